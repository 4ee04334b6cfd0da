/*
 * Tests the skinned check and radio box and the radio and check groups built from it. The Checks
 * fixture makes boxes that log themselves in OnClick, so a test can see which boxes fired and in
 * what order. The fixture can also load the program's own stored skin from a linked resource for
 * the tests that need its real images. The tests cover the click and state matrix, exclusive
 * groups by GroupIndex, flat and grayed drawing against the parent colour, morphing, and the radio
 * group's grid and ItemIndex rules. They also cover key forwarding, a group that refuses changes,
 * and the font a check group passes to its buttons.
 */
#include "SkinFixture.h"
#include "platform/rtl/Resources.h"
#include "skin/controls/SkinCheckRadioBox.h"
#include "skin/controls/SkinGroups.h"
#include "skin/core/SkinStoredSkin.h"

namespace vd::test {
namespace {

class Checks : public SkinTest {
protected:
    TskSkinCheckRadioBox* Box(TRect r, bool radio = false, int group = 0) {
        auto* b = new TskSkinCheckRadioBox(Form);
        b->SetParent(Form);
        b->SetBoundsRect(r);
        b->SetRadio(radio);
        b->GroupIndex = group;
        b->SetCaption("Box");
        // The lambda captures b, so each entry in Log names the box whose OnClick fired.
        b->OnClick = [this, b](TObject*) { Log.push_back(b); };
        return b;
    }
    // The program's own skin (the test links its resource), loaded from stored.
    TskSkinData* OwnSkin(TskCompressedStoredSkin& stored) {
        const std::string_view bytes = FindResource("SKIN", "QUILLMARSH");
        stored.ReadCompressedData({reinterpret_cast<const Byte*>(bytes.data()), bytes.size()});
        auto* skin = new TskSkinData(Form);
        skin->LoadStoredSkin(&stored);
        return skin;
    }
    std::vector<TskSkinCheckRadioBox*> Log;
};

TEST_F(Checks, ClickMatrix) {
    struct Case {
        bool Radio, AllowGrayed;
        std::vector<TCheckBoxState> States; // after each left click
    };
    // A plain box toggles between checked and unchecked. With AllowGrayed it goes from unchecked
    // to grayed, then checked, then unchecked. A radio box stays checked on every click.
    const Case cases[] = {
        {false, false, {cbChecked, cbUnchecked, cbChecked}},
        {false, true, {cbGrayed, cbChecked, cbUnchecked}},
        {true, false, {cbChecked, cbChecked, cbChecked}},
        {true, true, {cbChecked, cbChecked, cbChecked}},
    };
    for (const Case& c : cases) {
        auto* b = Box({10, 10, 160, 35}, c.Radio);
        b->SetAllowGrayed(c.AllowGrayed);
        Show();
        for (TCheckBoxState want : c.States) {
            hb->Advance(1000);
            hb->Click(RawButton::Left, At(b, 10, 12));
            Pump();
            EXPECT_EQ(b->State(), want) << "radio " << c.Radio << " grayed " << c.AllowGrayed;
            // Checked is true only in cbChecked; a grayed box reads as not checked.
            EXPECT_EQ(b->Checked(), want == cbChecked);
        }
        const TCheckBoxState before = b->State();
        hb->Advance(1000);
        hb->Click(RawButton::Right, At(b, 10, 12));
        Pump();
        EXPECT_EQ(b->State(), before) << "the right button never toggles";
        b->Free();
    }
}

TEST_F(Checks, GroupsAreExclusiveByGroupIndex) {
    auto* a = Box({10, 10, 160, 35}, false, 4);
    auto* b = Box({10, 40, 160, 65}, false, 4);
    auto* c = Box({10, 70, 160, 95}, false, 0);
    a->SetChecked(true);
    c->SetChecked(true);
    Log.clear();
    // Checking b in group 4 unchecks a, and a's OnClick fires before b's own; c, in group 0, stays
    // checked.
    b->SetChecked(true);
    EXPECT_FALSE(a->Checked());
    EXPECT_TRUE(c->Checked()) << "group 0 is never affected";
    EXPECT_EQ(Log, (std::vector<TskSkinCheckRadioBox*>{a, b}))
        << "the sibling's OnClick fires as it is unchecked";
    auto* r = Box({10, 100, 160, 125}, true, 1);
    r->SetChecked(true);
    Log.clear();
    // DoClick on a radio box that is already checked changes nothing and fires nothing, but
    // writing Checked true again still fires OnClick.
    r->DoClick();
    EXPECT_TRUE(Log.empty()) << "a checked radio box ignores a click";
    r->SetChecked(true);
    EXPECT_EQ(Log.size(), 1u) << "the writer still fires";
    a->SetState(cbGrayed);
    // Writing Checked false does not clear the grayed state.
    a->SetChecked(false);
    EXPECT_EQ(a->State(), cbGrayed);
}

TEST_F(Checks, FlatBoxShowsTheParentColour) {
    Form->SetColor(0x336699);
    auto* b = Box({10, 10, 160, 35});
    Show();
    EXPECT_EQ(Probe(b, 100, 2), 0x336699);
    b->SetSkinData(Skin);
    EXPECT_EQ(Probe(b, 100, 2), 0x336699);
    EXPECT_EQ(Probe(b, 8, 12), kUncheck);
    b->SetChecked(true);
    EXPECT_EQ(Probe(b, 8, 12), kCheck);
    EXPECT_EQ(Probe(b, 3, 12 + 6 - 1 - 0), 0x336699) << "the image's key colour shows the parent";
}

// The program's skin gives the check box a face of fixed height: turning the flat look off after
// the skin arrived must take that height, as turning it off first does.
TEST_F(Checks, ABoxLeavingTheFlatLookTakesItsFaceSize) {
    TskCompressedStoredSkin stored;
    TskSkinData* skin = OwnSkin(stored);
    // Skin has data, so the resource was found and loaded.
    ASSERT_FALSE(skin->Empty());
    auto* before = Box({10, 10, 160, 35});
    before->SetFlat(false);
    before->SetSkinData(skin);
    auto* after = Box({10, 40, 160, 65});
    after->SetSkinData(skin);
    after->SetFlat(false);
    // 25 is the height both boxes were built with, so any other height shows the face's own height
    // took over.
    EXPECT_NE(before->Height(), 25) << "the face's own height";
    EXPECT_EQ(after->Height(), before->Height());
}

TEST_F(Checks, GrayedImageIsLightened) {
    Form->SetColor(0x336699);
    auto* b = Box({10, 10, 160, 35});
    b->SetSkinData(Skin);
    b->SetState(cbGrayed);
    Show();
    EXPECT_EQ(Probe(b, 3, 17), 0x336699) << "the key colour stays transparent";
    const TColor c = Probe(b, 8, 12);
    EXPECT_NE(c, kCheck);
    // TColor holds red in the low byte and blue in the third: red above 0xC0 and blue above 0x40
    // mean the image was lightened.
    EXPECT_GT(c & 0xFF, 0xC0) << "every channel moved towards white";
    EXPECT_GT((c >> 16) & 0xFF, 0x40);
    b->SetEnabled(false);
    // Even disabled, a grayed box keeps the check image and does not switch to the unchecked one.
    EXPECT_NE(Probe(b, 8, 12), kUncheck) << "still the check image while grayed";
}

// A flat box draws on its parent without a face, so a morphing record does not morph it: the
// hover's check image shows at once, not after the morph's steps.
TEST_F(Checks, AFlatBoxNeverMorphs) {
    std::string ini = TestSkinIni();
    // Raises the skin's count from 31 to 32 and adds entry 31 for the new record; 10 is the length
    // of "count=31\r\n", the text being replaced.
    ini.replace(ini.find("count=31\r\n"), 10, "count=32\r\n31=morphcheck:checkradio\r\n");
    ini += "[morphcheck]\r\nmorphing=1\r\npictureindex=0\r\nskinrect=0,0,20,20\r\n"
           "activeskinrect=20,0,40,20\r\ncheckimagerect=20,20,32,32\r\nuncheckimagerect=32,20,44,32\r\n"
           "activeuncheckimagerect=20,20,32,32\r\ncheckimagearea=0,0,16,20\r\ntextarea=16,0,20,20\r\n" +
           std::string(kFacePoints);
    auto stored = TestStoredSkin(ini);
    Skin->LoadStoredSkin(stored.get());
    // On failure, the message shows the load error.
    ASSERT_FALSE(Skin->Empty()) << Skin->LastLoadError();
    auto* b = Box({10, 10, 160, 35});
    b->SetSkinDataName("morphcheck");
    b->SetSkinData(Skin);
    Show();
    hb->SetAutoAdvance(false);
    ASSERT_TRUE(b->Flat());
    EXPECT_FALSE(b->CanMorph());
    EXPECT_EQ(Probe(b, 8, 12), kUncheck);
    hb->MouseMove(At(b, 60, 12));
    Pump();
    ASSERT_TRUE(b->MouseIn());
    EXPECT_EQ(Probe(b, 8, 12), kCheck) << "the hover's image without waiting";
    b->SetFlat(false);
    Pump();
    EXPECT_TRUE(b->CanMorph()) << "with a face the record morphs";
}

// The program's skin draws its boxes with many pixels of the key colour: grayed, each of them
// must still show the parent, as it does checked.
TEST_F(Checks, GrayedImageKeepsItsTransparency) {
    TskCompressedStoredSkin stored;
    TskSkinData* skin = OwnSkin(stored);
    ASSERT_FALSE(skin->Empty());
    const TColor back = 0x336699;
    Form->SetColor(back);
    for (bool radio : {false, true}) {
        auto* b = Box({10, 10, 160, 35}, radio);
        b->SetSkinData(skin);
        Show();
        auto pixels = [&](TCheckBoxState s) {
            b->SetState(s);
            b->Repaint();
            // Reads the box's leftmost 22 columns, over its full height, straight from the form.
            return FormPixels({b->Left(), b->Top(), b->Left() + 22, b->Top() + b->Height()});
        };
        const std::vector<TColor> checked = pixels(cbChecked), grayed = pixels(cbGrayed);
        int parent = 0, lost = 0, lightened = 0;
        // Each pixel that shows the parent when checked must still show it when grayed. Any other
        // pixel that differs between the two states counts as lightened.
        for (size_t i = 0; i < checked.size(); ++i) {
            if (checked[i] == back) {
                ++parent;
                if (grayed[i] != back) ++lost;
            } else if (grayed[i] != checked[i]) {
                ++lightened;
            }
        }
        // More than 100 parent pixels in the area confirms the skin really uses the key colour, so
        // the check that follows has something to test.
        EXPECT_GT(parent, 100) << "radio " << radio;
        EXPECT_EQ(lost, 0) << "radio " << radio << ": the parent shows around the grayed image";
        EXPECT_GT(lightened, 0) << "radio " << radio;
        b->Free();
    }
}

TEST_F(Checks, RadioGroupLayoutAndItemIndex) {
    auto* g = new TskSkinRadioGroup(Form);
    g->SetParent(Form);
    g->SetBounds(10, 10, 302, 100);
    int clicks = 0;
    g->OnClick = [&](TObject*) { ++clicks; };
    for (int i = 0; i < 7; ++i)
        g->Items().Add("Item " + std::to_string(i));
    g->SetColumns(3);
    ASSERT_EQ(g->ButtonCount(), 7);
    const TRect r = GetAdjustedClientRect(g);
    // Three columns over 7 items gives 3 rows per column, filled one column at a time. Item 2 is
    // therefore the third row of column 0, and items 3 and 6 start columns 1 and 2; each column is
    // a third of the width less 2, offset by 1.
    const int cw = r.Width() / 3 - 2, rh = r.Height() / 3;
    EXPECT_EQ(g->Buttons(2)->Top(), r.Top + 2 * rh);
    EXPECT_EQ(g->Buttons(3)->Left(), cw + r.Left + 1);
    EXPECT_EQ(g->Buttons(3)->Top(), r.Top);
    EXPECT_EQ(g->Buttons(6)->Left(), 2 * cw + r.Left + 1);
    EXPECT_EQ(g->Buttons(6)->Top(), r.Top);
    // 99 is clamped to the last item, 6, and the selection change fires OnClick.
    g->SetItemIndex(99);
    EXPECT_EQ(g->ItemIndex(), 6);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(g->Buttons(6)->Checked());
    g->SetItemIndex(2);
    EXPECT_FALSE(g->Buttons(6)->Checked());
    g->SetItemIndex(-1);
    EXPECT_EQ(clicks, 2) << "clearing the selection fires nothing";
    g->SetItemIndex(6);
    // Deleting the selected last item moves the selection to the new last item, 5.
    g->Items().Delete(6);
    EXPECT_EQ(g->ItemIndex(), 5);
    // Columns is kept between 1 and 16: 0 and -4 become 1, and 40 becomes 16.
    for (int v : {0, -4}) {
        g->SetColumns(v);
        EXPECT_EQ(g->Columns(), 1);
    }
    g->SetColumns(40);
    EXPECT_EQ(g->Columns(), 16);
    // Bounds too small for the grid still give every button a width and height of at least 0.
    g->SetBounds(10, 10, 20, 3);
    for (int i = 0; i < g->ButtonCount(); ++i) {
        EXPECT_GE(g->Buttons(i)->Width(), 0);
        EXPECT_GE(g->Buttons(i)->Height(), 0);
    }
}

TEST_F(Checks, CheckGroupRemembersTheLastClickedItem) {
    auto* g = new TskSkinCheckGroup(Form);
    g->SetParent(Form);
    g->SetBounds(10, 10, 200, 100);
    int clicks = 0;
    g->OnClick = [&](TObject*) { ++clicks; };
    g->Items().Add("One");
    g->Items().Add("Two");
    Show();
    for (int i = 0; i < 2; ++i) {
        hb->Advance(1000);
        hb->Click(RawButton::Left, At(g->Buttons(1), 10, g->Buttons(1)->Height() / 2));
        Pump();
    }
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(g->ItemIndex(), 1);
    // Two clicks leave item 1 unchecked, yet ItemIndex keeps pointing at the last item clicked.
    EXPECT_FALSE(g->ItemChecked(1));
}

// A radio group that refuses changes, as a data-aware group would while its data cannot be edited.
class LockedRadioGroup : public TskSkinRadioGroup {
public:
    using TskSkinRadioGroup::TskSkinRadioGroup;
    // Replaces the group's permission check with the Locked field, which starts true.
    bool CanModify() override { return !Locked; }
    bool Locked = true;
};

TEST_F(Checks, GroupButtonsPassKeysOnAndChangeOnlyWhenTheGroupAllows) {
    auto* g = new LockedRadioGroup(Form);
    g->SetParent(Form);
    g->SetBounds(10, 10, 200, 100);
    std::vector<int> downs;
    std::u32string presses;
    g->OnKeyDown = [&](TObject*, Word& k, TShiftState) { downs.push_back(k); };
    g->OnKeyPress = [&](TObject*, TKeyChar& k) { presses += k; };
    g->Items().Add("One");
    g->Items().Add("Two");
    Show();
    // The keys go to the focused button, and the checks below show the group's handlers receive
    // them.
    g->Buttons(1)->SetFocus();
    Pump();
    hb->KeyPress('A', U'a');
    Pump();
    EXPECT_EQ(downs, std::vector<int>{'A'}) << "the group hears the button's keys";
    EXPECT_EQ(presses, U"a");
    // Neither a click nor Space changes a locked group.
    hb->Click(RawButton::Left, At(g->Buttons(1), 10, g->Buttons(1)->Height() / 2));
    hb->KeyPress(VK_SPACE, U' ');
    Pump();
    EXPECT_EQ(g->ItemIndex(), -1) << "a locked group keeps its selection";
    EXPECT_FALSE(g->Buttons(1)->Checked());
    g->Locked = false;
    // Time is moved on before unlocking, and then a single click selects item 1.
    hb->Advance(1000);
    hb->Click(RawButton::Left, At(g->Buttons(1), 10, g->Buttons(1)->Height() / 2));
    Pump();
    EXPECT_EQ(g->ItemIndex(), 1);
}

TEST_F(Checks, ButtonDefaultFontReachesTheGroupAndEveryButton) {
    auto* g = new TskSkinCheckGroup(Form);
    g->SetParent(Form);
    g->Items().Add("One");
    // Before any change, the group's default button font is Arial.
    EXPECT_EQ(g->ButtonDefaultFont().Name(), "Arial");
    TFont f;
    f.SetName("Serif");
    f.SetHeight(20);
    g->SetButtonDefaultFont(f);
    // This item is added after the font was set, and it gets Serif as well; the loop checks both
    // buttons and the group's own Font.
    g->Items().Add("Two");
    EXPECT_EQ(g->Font().Name(), "Serif");
    for (int i = 0; i < g->ButtonCount(); ++i) {
        EXPECT_EQ(g->Buttons(i)->DefaultFont().Name(), "Serif") << i;
        EXPECT_EQ(g->Buttons(i)->DefaultFont().Height(), 20) << i;
    }
}

} // namespace
} // namespace vd::test
