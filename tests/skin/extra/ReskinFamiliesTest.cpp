// A skin loaded after a window's controls exist reaches every family of skinned control through
// the frame's re-skin walk.
#include "platform/rtl/Resources.h"
#include "skin/boxes/SkinComboBox.h"
#include "skin/boxes/SkinEdit.h"
#include "skin/boxes/SkinPasswordEdit.h"
#include "skin/boxes/SkinSpinEdit.h"
#include "skin/boxes/SkinTabs.h"
#include "skin/controls/SkinBevel.h"
#include "skin/controls/SkinLinkLabel.h"
#include "skin/controls/SkinListView.h"
#include "skin/controls/SkinPanel.h"
#include "skin/controls/SkinSpeedButton.h"
#include "skin/controls/SkinSplitter.h"
#include "skin/controls/SkinStdLabel.h"
#include "skin/controls/SkinTreeView.h"
#include "skin/extra/grids/SkinDrawGrid.h"
#include "tests/skin/form/frame/FrameFixture.h"

#include <functional>

namespace vd::test {
namespace {

// A family is a name for failure messages, a factory that places one control of the kind, and a
// test of whether that control has taken the skin.
struct Family {
    const char* Name;
    std::function<TControl*(TWinControl* Parent, TskSkinData* Skin)> Make;
    std::function<bool(TControl*)> Skinned;
};

// The owner is the parent when the parent is a form, otherwise the parent's owner, so controls
// inside the panel belong to the form. The skin is set last, after parent and bounds.
template <class T> T* Place(TWinControl* parent, TskSkinData* skin, TRect r = {10, 10, 160, 90}) {
    TComponent* owner = dynamic_cast<TCustomForm*>(parent) ? parent : parent->Owner();
    auto* c = new T(owner);
    c->SetParent(parent);
    c->SetBoundsRect(r);
    c->SetSkinData(skin);
    return c;
}

// The edit takes the skin's font and height (a 33-pixel edit becomes the skin's 20).
bool EditSkinned(TControl* c) {
    // The edit is placed 33 pixels tall (43 - 10). Only the load can bring it to the record's
    // height and font name.
    auto* e = static_cast<TskSkinEdit*>(c);
    return e->Skinned() && e->Height() == e->Record().skinrect.Height() &&
           e->Font().Name() == e->Record().fontname;
}

// Page and tab controls read their record lazily when they paint; the re-skin gives them the
// skin's font.
template <class T> bool TabsSkinned(TControl* c) {
    // Skinned is true only when both the font colour and the font height match the tab record.
    auto* t = static_cast<T*>(c);
    const TskTabSkin& skin = t->TabSkin();
    return skin.Skinned() && t->Font().Color() == skin.Record.fontcolor &&
           t->Font().Height() == skin.Record.fontheight;
}

// There are fourteen families. Several share one test through the common TskSkinControl base, the
// views count as skinned once they have an index other than -1, and the page control is given one
// sheet.
const Family kFamilies[] = {
    {"edit",
     [](TWinControl* p, TskSkinData* s) {
         return Place<TskSkinEdit>(p, s, {10, 10, 160, 43});
     },
     EditSkinned},
    {"page control",
     [](TWinControl* p, TskSkinData* s) {
         auto* pages = Place<TskSkinPageControl>(p, s);
         auto* sheet = new TskSkinTabSheet(pages);
         sheet->SetPageControl(pages);
         return pages;
     },
     TabsSkinned<TskSkinPageControl>},
    {"tab control", [](TWinControl* p, TskSkinData* s) { return Place<TskSkinTabControl>(p, s); },
     TabsSkinned<TskSkinTabControl>},
    {"tree view", [](TWinControl* p, TskSkinData* s) { return Place<TskSkinTreeView>(p, s); },
     [](TControl* c) { return static_cast<TskSkinTreeView*>(c)->SkinIndex() != -1; }},
    {"list view", [](TWinControl* p, TskSkinData* s) { return Place<TskSkinListView>(p, s); },
     [](TControl* c) { return static_cast<TskSkinListView*>(c)->SkinIndex() != -1; }},
    {"link label", [](TWinControl* p, TskSkinData* s) { return Place<TskSkinLinkLabel>(p, s); },
     [](TControl* c) { return static_cast<TskSkinLinkLabel*>(c)->Skinned(); }},
    {"grid", [](TWinControl* p, TskSkinData* s) { return Place<TskSkinStringGrid>(p, s); },
     [](TControl* c) { return static_cast<TskSkinControl*>(c)->Skinned(); }},
    {"combo box", [](TWinControl* p, TskSkinData* s) { return Place<TskSkinComboBox>(p, s); },
     [](TControl* c) { return static_cast<TskSkinControl*>(c)->Skinned(); }},
    {"spin edit", [](TWinControl* p, TskSkinData* s) { return Place<TskSkinSpinEdit>(p, s); },
     [](TControl* c) { return static_cast<TskSkinControl*>(c)->Skinned(); }},
    {"password edit", [](TWinControl* p, TskSkinData* s) { return Place<TskSkinPasswordEdit>(p, s); },
     [](TControl* c) { return static_cast<TskSkinControl*>(c)->Skinned(); }},
    {"speed button", [](TWinControl* p, TskSkinData* s) { return Place<TskSkinSpeedButton>(p, s); },
     [](TControl* c) { return static_cast<TskSkinSpeedButton*>(c)->Skinned(); }},
    {"standard label", [](TWinControl* p, TskSkinData* s) { return Place<TskSkinStdLabel>(p, s); },
     [](TControl* c) { return static_cast<TskSkinStdLabel*>(c)->Skinned(); }},
    {"splitter", [](TWinControl* p, TskSkinData* s) { return Place<TskSkinSplitter>(p, s); },
     [](TControl* c) { return static_cast<TskSkinSplitter*>(c)->Skinned(); }},
    // Without its record the bevel has the system's light colour.
    {"bevel", [](TWinControl* p, TskSkinData* s) { return Place<TskSkinBevel>(p, s); },
     [](TControl* c) { return static_cast<TskSkinBevel*>(c)->LightColor() != clBtnHighlight; }},
};

class ReskinTest : public FrameTest {
protected:
    // Reads the built-in skin resource and loads it, failing if the resource or the load is empty.
    void LoadDefaultSkin(TskSkinData* skin) {
        const std::string_view bytes = FindResource("SKIN", "QUILLMARSH");
        ASSERT_FALSE(bytes.empty());
        Default.ReadCompressedData({reinterpret_cast<const Byte*>(bytes.data()), bytes.size()});
        skin->LoadStoredSkin(&Default);
        ASSERT_FALSE(skin->Empty()) << skin->LastLoadError();
    }
    // The stored skin is a fixture member, so it lives as long as the test rather than only for
    // the helper call.
    TskCompressedStoredSkin Default;
};

// The windows that load their skin after their controls exist: each family, placed on the form
// and inside a panel, is skinned by the load.
TEST_F(ReskinTest, ASkinLoadedLaterReachesEveryFamily) {
    // The skin belongs to the form and is set on the frame before any control exists.
    TForm* f = NewFrameForm(false, {100, 100, 700, 500});
    Skin = new TskSkinData(f);
    Frame->SetSkinData(Skin);
    auto* panel = new TskSkinPanel(f);
    panel->SetParent(f);
    panel->SetBoundsRect({0, 200, 600, 380});
    // The form is shown before the controls are made, so they exist on a live window when the skin
    // arrives.
    ShowForm(f);
    struct Placed {
        const Family* Kind;
        TControl *Direct, *Nested;
    };
    std::vector<Placed> placed;
    // Each family is made twice, once directly on the form and once inside the panel, which sits
    // 200 pixels down.
    for (const Family& k : kFamilies)
        placed.push_back({&k, k.Make(f, Skin), k.Make(panel, Skin)});
    for (const Placed& p : placed)
        ASSERT_FALSE(p.Kind->Skinned(p.Direct)) << p.Kind->Name << " is skinned before the load";

    LoadDefaultSkin(Skin);
    // Work that the load leaves in the message queue runs before the checks.
    Pump();
    for (const Placed& p : placed) {
        EXPECT_TRUE(p.Kind->Skinned(p.Direct)) << p.Kind->Name;
        EXPECT_TRUE(p.Kind->Skinned(p.Nested)) << p.Kind->Name << " inside a panel";
    }
}

} // namespace
} // namespace vd::test
