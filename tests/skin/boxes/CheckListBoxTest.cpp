/*
 * Checks the check list box on the boxes fixture: toggling by mouse in the check column, by Space
 * and by the caption check button, the three states 0, 1 and 2, and how states stay apart from
 * item data and survive renaming and window recreation. Each test builds its list through List,
 * which counts OnClickCheck calls and remembers the last sender; plain and skinned lists are then
 * told apart by probed pixels.
 */
#include "BoxesFixture.h"
#include "skin/boxes/SkinCheckListBox.h"

namespace vd::test {
namespace {

class CheckLists : public BoxTest {
protected:
    // Puts a three-item list at 10,10 to 130,130, optionally skinned, and shows the form so it has
    // windows.
    TskSkinCheckListBox* List(TskSkinData* skin = nullptr) {
        auto* l = Put<TskSkinCheckListBox>({10, 10, 130, 130}, skin);
        for (const char* s : {"One", "Two", "Three"})
            l->Items().Add(s);
        l->SetOnClickCheck([this](TObject* s) {
            ++Checks;
            Sender = s;
        });
        Show();
        return l;
    }
    // Counts OnClickCheck calls over the whole test; Sender holds the last one's sender.
    int Checks = 0;
    TObject* Sender = nullptr;
};

TEST_F(CheckLists, AClickInTheCheckColumnTogglesAndTheThirdStateStays) {
    auto* l = List();
    // x 19 is the last pixel of the plain 20-pixel check column in row 0; the click at x 20 below
    // does not toggle or fire.
    Click(l->ListBox(), 19, 5);
    EXPECT_EQ(l->State(0), 1);
    EXPECT_EQ(Checks, 1);
    EXPECT_EQ(Sender, l->ListBox()) << "a toggle by mouse names the inner list";
    Click(l->ListBox(), 20, 5);
    EXPECT_EQ(l->State(0), 1) << "x 20 is the text, not the box";
    EXPECT_EQ(Checks, 1);
    // Clicks at x 19, x 5 and x 5 in row 1 fire; the x 20 click does not, which gives the count of
    // 3 below.
    Click(l->ListBox(), 5, 5);
    EXPECT_EQ(l->State(0), 0);
    l->SetState(1, 2);
    Click(l->ListBox(), 5, 25);
    EXPECT_EQ(l->State(1), 2) << "state 2 stays 2";
    EXPECT_EQ(Checks, 3) << "and still fires OnClickCheck";
}

TEST_F(CheckLists, SpaceTogglesTheCurrentItem) {
    auto* l = List();
    l->SetItemIndex(2);
    l->ListBox()->SetFocus();
    Pump();
    Key(VK_SPACE, U' ');
    EXPECT_TRUE(l->Checked(2));
    EXPECT_EQ(Checks, 1);
    EXPECT_EQ(l->ItemIndex(), 2);
}

TEST_F(CheckLists, StatesAreKeptApartFromDataAndSurviveRecreation) {
    auto* l = List();
    // -1 stored as item data must not be read as a check state.
    l->Items().SetObjects(0, reinterpret_cast<TObject*>(static_cast<std::intptr_t>(-1)));
    EXPECT_EQ(l->State(0), 0) << "item data -1 is just data";
    l->SetState(0, 1);
    l->SetState(2, 2);
    EXPECT_EQ(reinterpret_cast<std::intptr_t>(l->Items().Objects(0)), -1) << "the data is kept";
    // The inner list's window is destroyed and made again; the states read afterwards must be the
    // ones set before.
    l->ListBox()->RecreateWnd();
    Pump();
    EXPECT_EQ(l->State(0), 1);
    EXPECT_EQ(l->State(1), 0);
    EXPECT_EQ(l->State(2), 2);
    EXPECT_ANY_THROW(l->SetState(7, 1)) << "a bad index is the list's index error";
    // Toggling index 7 of a three-item list fires nothing, unlike SetState, which throws.
    l->CheckList()->ToggleState(7);
    EXPECT_EQ(Checks, 0) << "toggling a bad index is ignored";
}

// A new text for an item is the same item: its state and data stay, with or without a window.
TEST_F(CheckLists, RenamingAnItemKeepsItsState) {
    // Once with a shown list that has a window, once with an unparented list that never gets one;
    // the handle assertion proves which case runs.
    for (bool windowed : {true, false}) {
        TskSkinCheckListBox* l = windowed ? List() : new TskSkinCheckListBox(Form);
        if (!windowed)
            for (const char* t : {"One", "Two", "Three"})
                l->Items().Add(t);
        ASSERT_EQ(l->ListBox()->HandleAllocated(), windowed);
        l->SetState(1, 1);
        l->SetState(2, 2);
        l->Items().SetObjects(2, reinterpret_cast<TObject*>(static_cast<std::intptr_t>(7)));
        for (int i = 0; i < 3; ++i)
            l->Items().SetStrings(i, "Item " + std::to_string(i) + (windowed ? "a" : "b"));
        EXPECT_EQ(l->State(0), 0) << windowed;
        EXPECT_EQ(l->State(1), 1) << windowed;
        EXPECT_EQ(l->State(2), 2) << windowed;
        EXPECT_EQ(reinterpret_cast<std::intptr_t>(l->Items().Objects(2)), 7) << windowed;
        EXPECT_EQ(l->Items().Strings(2), windowed ? "Item 2a" : "Item 2b");
    }
}

TEST_F(CheckLists, TheCaptionCheckButtonChecksTheCurrentItem) {
    auto* l = List();
    l->SetCaptionMode(true);
    l->SetState(1, 2);
    l->SetItemIndex(1);
    Pump();
    // The caption button at index 2 is the check button.
    const TRect check = l->CaptionButtons(2).R;
    Click(l, check.Left + 3, check.Top + 3);
    EXPECT_EQ(l->State(1), 1) << "state 2 becomes 1";
    EXPECT_EQ(Sender, l) << "a toggle by the caption button names the check list";
}

TEST_F(CheckLists, PlainAndSkinnedCheckBoxes) {
    auto* plain = List();
    plain->SetState(0, 1);
    Pump();
    EXPECT_EQ(Probe(plain->ListBox(), 3, 4), Rgb(clBtnShadow)) << "the plain box's frame";
    auto* skinned = List(Skin);
    skinned->SetState(0, 1);
    Pump();
    // The skinned record's check rect is 0,0 to 12,12, so pixel 1,1 of row 0 is its checked
    // picture and 1,14 in row 1 the unchecked one.
    EXPECT_EQ(Probe(skinned->ListBox(), 1, 1), kCheck) << "the checked picture centred in the check rect";
    EXPECT_EQ(Probe(skinned->ListBox(), 1, 14), kUncheck);
    // x 5, y 17 lies in row 1's skin check rect; x 30 is past it, so the second click leaves the
    // state at 1.
    Click(skinned->ListBox(), 5, 17);
    EXPECT_EQ(skinned->State(1), 1) << "a click in the skin's check rect toggles";
    Click(skinned->ListBox(), 30, 17);
    EXPECT_EQ(skinned->State(1), 1);
}

// Named after a plain list record, a check list keeps the list's look but has no check pictures
// of its own: the plain box shows the state, and the plain 20-pixel column toggles it.
TEST_F(CheckLists, APlainListRecordDropsTheCheckPictures) {
    auto* l = List(Skin);
    l->SetState(0, 1);
    Pump();
    ASSERT_EQ(Probe(l->ListBox(), 1, 1), kCheck);
    // Switching the record name and reloading keeps the control skinned, but from a record with no
    // check pictures.
    l->SetSkinDataName("listbox");
    l->ChangeSkinData();
    Pump();
    ASSERT_TRUE(l->Skinned());
    EXPECT_NE(Probe(l->ListBox(), 1, 1), kCheck) << "the check record's pictures are gone";
    EXPECT_EQ(Probe(l->ListBox(), 3, 0), Rgb(clBtnShadow)) << "the plain box's frame";
    // x 18 is inside the plain 20-pixel column, wider than the skin's 12-pixel check rect.
    Click(l->ListBox(), 18, 17);
    EXPECT_EQ(l->State(1), 1) << "the plain check column";
}

} // namespace
} // namespace vd::test
