// Each box draws from its record as resolved: a picture the skin leaves out is drawn as the one
// it falls back to, not as nothing. The records here lack one picture each; the piece they fall
// back to has a colour of its own.
#include "BoxesFixture.h"
#include "skin/boxes/SkinComboBox.h"
#include "skin/boxes/SkinEdit.h"
#include "skin/boxes/SkinListBox.h"
#include "skin/boxes/SkinSpinEdit.h"
#include "skin/boxes/SkinUpDown.h"

#include <string>

namespace vd::test {
namespace {

// The boxes' skin with the keys of one record taken out and others added to it.
std::string Edited(const std::string& section, std::initializer_list<std::string> without,
                   const std::string& with = {}) {
    std::string ini = BoxSkinIni();
    const std::size_t start = ini.find("[" + section + "]\r\n");
    if (start == std::string::npos) return ini;
    const std::size_t body = start + section.size() + 4;
    std::size_t end = ini.find("\r\n[", body);
    end = end == std::string::npos ? ini.size() : end + 2;
    std::string record = ini.substr(body, end - body);
    for (const std::string& key : without) {
        const std::size_t at = record.find(key + "=");
        if (at != std::string::npos) record.erase(at, record.find("\r\n", at) + 2 - at);
    }
    return ini.substr(0, body) + with + record + ini.substr(end);
}

class Fallbacks : public BoxTest {
protected:
    void Load(const std::string& ini) {
        Stored = TestStoredSkin(ini);
        Skin->LoadStoredSkin(Stored.get());
        ASSERT_FALSE(Skin->Empty()) << Skin->LastLoadError();
    }
    // The arrow at (x, y) of a record without its pressed picture: hot, then pressed, it shows
    // the hot colour.
    void ExpectPressedLooksHot(TControl* c, int x, int y, const char* hot) {
        MoveTo(c, x, y);
        EXPECT_EQ(Probe(c, x, y), kClient[1]) << hot;
        Press(c, x, y);
        EXPECT_EQ(Probe(c, x, y), kClient[1]) << "pressed: the hot picture";
        Release(c, x, y);
    }
};

TEST_F(Fallbacks, APressedArrowWithoutItsPictureIsTheHotOne) {
    hb->SetAutoAdvance(false);
    // The up-down's record has no pressed down arrow: pressed, it looks hot (24,4,34,14).
    auto* u = Put<TskSkinUpDown>({10, 10, 30, 30}, Skin);
    Show();
    ExpectPressedLooksHot(u, 5, 10, "the up-down's hot down arrow");
    // The spin edit's record has no pressed arrows at all.
    auto* s = Put<TskSkinSpinEdit>({10, 60, 130, 80}, Skin);
    Show();
    ExpectPressedLooksHot(s, 118, 5, "the spin edit's hot up arrow");
}

TEST_F(Fallbacks, AnEditWithoutAnActiveFaceKeepsItsFaceWhenFocused) {
    Load(Edited("edit", {"activeskinrect"}));
    auto* e = Put<TskSkinEdit>({10, 10, 100, 30}, Skin);
    Show();
    e->SetFocus();
    Pump();
    EXPECT_EQ(Probe(e, 10, 5), kClient[0]) << "the plain face behind the text";
    EXPECT_EQ(Probe(e, -4, -4), kRed);
}

// The item pictures: a plain item of its own colour (the scroll thumb's), no hot or focused one.
TEST_F(Fallbacks, ItemsWithoutTheirStatePicturesUseThePlainItem) {
    Load(Edited("combobox", {"focusitemrect", "itemrect"}, "itemrect=44,20,54,30\r\n"));
    auto* c = Put<TskSkinComboBox>({10, 10, 170, 30}, Skin);
    for (const char* item : {"one", "two"})
        c->Items().Add(item);
    c->SetItemIndex(1);
    Show();
    c->SetFocus();
    Pump();
    EXPECT_EQ(Probe(c, 100, 10), kThumb) << "the combo's focused item";

    Load(Edited("listbox", {"activeitemrect", "focusitemrect", "itemrect"}, "itemrect=44,20,54,30\r\n"));
    auto* l = Put<TskSkinListBox>({10, 60, 130, 180}, Skin);
    for (const char* item : {"one", "two", "three"})
        l->Items().Add(item);
    l->SetItemIndex(1);
    Show();
    ::vd::SetFocus(Form->Handle());
    Pump();
    EXPECT_EQ(Probe(l->ListBox(), 100, 6), kThumb) << "a plain item";
    EXPECT_EQ(Probe(l->ListBox(), 100, 18), kThumb) << "the selected item";
    l->ListBox()->SetFocus();
    EXPECT_EQ(Probe(l->ListBox(), 100, 18), kThumb) << "focused and selected";
}

} // namespace
} // namespace vd::test
