// Resolved() of the records the edits, lists, combo boxes, tabs and grids read: each fallback
// the controls draw with, as a table of records with and without the parts it stands in for.
#include "skin/store/SkinControlRecords.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

// Three distinct, non-empty rectangles, so every result shows which field it came from.
const TRect A{1, 2, 11, 12}, B{20, 0, 30, 10}, C{40, 5, 45, 9};
// Resolved treats a rectangle with zero width the same as an empty one.
const TRect Flat{3, 3, 3, 9}; // no width: the skin lacks the part

// A missing select cell takes the focus cell and a missing focus cell takes the select cell.
// fixedcellrect and IDName pass through unchanged.
TEST(BoxRecordsResolved, GridCellsStandInForEachOther) {
    struct Case {
        const char* Name;
        TRect Select, Focus, WantSelect, WantFocus;
    } cases[] = {
        {"both given", A, B, A, B},   {"focus only", {}, B, B, B},
        {"select only", A, {}, A, A}, {"a flat select is none", Flat, B, B, B},
        {"neither", {}, {}, {}, {}},
    };
    for (const Case& c : cases) {
        TskDataSkinGridControl r("grid");
        r.selectcellrect = c.Select;
        r.focuscellrect = c.Focus;
        r.fixedcellrect = C;
        // Resolved returns a new record; only that copy is checked.
        const TskDataSkinGridControl got = r.Resolved();
        EXPECT_EQ(got.selectcellrect, c.WantSelect) << c.Name;
        EXPECT_EQ(got.focuscellrect, c.WantFocus) << c.Name;
        EXPECT_EQ(got.fixedcellrect, C) << c.Name;
        EXPECT_EQ(got.IDName, "grid") << c.Name;
    }
}

// A missing active tab takes the plain tabrect; a missing focus tab takes activetabrect as it was
// given.
TEST(BoxRecordsResolved, TabPicturesFallBackInTurn) {
    const TRect tab{0, 0, 20, 10}, active{20, 0, 40, 12}, focus{40, 0, 60, 12};
    struct Case {
        const char* Name;
        TRect Active, Focus, WantActive, WantFocus;
    } cases[] = {
        {"all given", active, focus, active, focus},
        {"no active: the plain tab", {}, focus, tab, focus},
        {"no focus: the active tab", active, {}, active, active},
        // The focused tab falls back to the active picture as given, never on to the plain tab.
        {"neither: no focus picture", {}, {}, tab, {}},
        {"a flat active is none", Flat, focus, tab, focus},
    };
    for (const Case& c : cases) {
        TskDataSkinTabControl r("tab");
        r.tabrect = tab;
        r.activetabrect = c.Active;
        r.focustabrect = c.Focus;
        const TskDataSkinTabControl got = r.Resolved();
        EXPECT_EQ(got.tabrect, tab) << c.Name;
        EXPECT_EQ(got.activetabrect, c.WantActive) << c.Name;
        EXPECT_EQ(got.focustabrect, c.WantFocus) << c.Name;
    }
}

// ClientPiece is clientrect moved by skinrect's top-left corner: {3 + 100, 4 + 50, 15 + 100, 12 +
// 50} = {103, 54, 115, 62}. A missing or flat tabsbgrect becomes that piece.
TEST(BoxRecordsResolved, TabRowBackgroundIsTheClientPieceWhenMissing) {
    struct Case {
        const char* Name;
        TRect TabsBg, Want;
    } cases[] = {
        {"given", A, A},
        {"missing: the client piece in the picture", {}, {103, 54, 115, 62}},
        {"flat: the client piece", Flat, {103, 54, 115, 62}},
    };
    for (const Case& c : cases) {
        TskDataSkinTabControl r("tab");
        r.skinrect = {100, 50, 120, 70};
        r.clientrect = {3, 4, 15, 12};
        r.tabsbgrect = c.TabsBg;
        EXPECT_EQ(r.ClientPiece(), (TRect{103, 54, 115, 62})) << c.Name;
        EXPECT_EQ(r.Resolved().tabsbgrect, c.Want) << c.Name;
    }
}

// A missing or flat hot item, or focused item, each becomes itemrect (A); itemrect itself stays as
// given.
TEST(BoxRecordsResolved, ListItemsFallBackToThePlainItem) {
    struct Case {
        const char* Name;
        TRect Active, Focus, WantActive, WantFocus;
    } cases[] = {
        {"both given", B, C, B, C},
        {"no hot item", {}, C, A, C},
        {"no focused item", B, {}, B, A},
        {"a flat focused item is none", B, Flat, B, A},
    };
    for (const Case& c : cases) {
        TskDataSkinListBox r("listbox");
        r.itemrect = A;
        r.activeitemrect = c.Active;
        r.focusitemrect = c.Focus;
        const TskDataSkinListBox got = r.Resolved();
        EXPECT_EQ(got.itemrect, A) << c.Name;
        EXPECT_EQ(got.activeitemrect, c.WantActive) << c.Name;
        EXPECT_EQ(got.focusitemrect, c.WantFocus) << c.Name;
    }
}

// Each caption button's pressed picture is its hot one when missing, never another button's.
TEST(BoxRecordsResolved, ListCaptionButtonsPressLikeTheirHotPicture) {
    // Three different hot rectangles, so a pressed picture taken from the wrong button would show.
    const TRect hot[] = {A, B, C};
    for (bool missing : {true, false}) {
        TskDataSkinCheckListBox r("checklistbox");
        r.activeupbuttonrect = hot[0];
        r.activedownbuttonrect = hot[1];
        r.activecheckbuttonrect = hot[2];
        const TRect pressed = missing ? TRect{} : TRect{7, 7, 9, 9};
        // All three pressed pictures are either given the same rectangle or left empty, case by
        // case.
        r.downupbuttonrect = r.downdownbuttonrect = r.downcheckbuttonrect = pressed;
        r.itemrect = A;
        r.itemcheckrect = B;
        const TskDataSkinCheckListBox got = r.Resolved();
        EXPECT_EQ(got.downupbuttonrect, missing ? hot[0] : pressed) << missing;
        EXPECT_EQ(got.downdownbuttonrect, missing ? hot[1] : pressed) << missing;
        EXPECT_EQ(got.downcheckbuttonrect, missing ? hot[2] : pressed) << missing;
        // The check list's copy carries the list's fallbacks and its own pictures as given.
        EXPECT_EQ(got.focusitemrect, A) << missing;
        EXPECT_EQ(got.itemcheckrect, B) << missing;
        EXPECT_EQ(got.IDName, "checklistbox") << missing;
    }
}

// A missing or flat focused item becomes itemrect (A).
TEST(BoxRecordsResolved, ComboFocusedItemIsThePlainItemWhenMissing) {
    struct Case {
        const char* Name;
        TRect Focus, WantFocus;
    } cases[] = {
        {"given", C, C},
        {"missing", {}, A},
        {"flat", Flat, A},
    };
    for (const Case& c : cases) {
        TskDataSkinComboBox r("combobox");
        r.itemrect = A;
        r.focusitemrect = c.Focus;
        const TskDataSkinComboBox got = r.Resolved();
        EXPECT_EQ(got.focusitemrect, c.WantFocus) << c.Name;
        // The hot item has no fallback: the combo draws it only when the skin gives it.
        EXPECT_EQ(got.activeitemrect, TRect{}) << c.Name;
    }
}

// The spin edit's and the up-down's arrows: a missing pressed picture is the arrow's hot one.
template <class Record> void CheckArrowsPressLikeHot(const char* Kind) {
    // Runs the same table for both arrow records. In the first case the flat pressed-down arrow
    // counts as missing and takes its hot picture B.
    struct Case {
        const char* Name;
        TRect DownUp, DownDown, WantDownUp, WantDownDown;
    } cases[] = {
        {"given, and a flat one is none", C, Flat, C, B},
        {"missing", {}, {}, A, B},
        {"up only", C, {}, C, B},
    };
    for (const Case& c : cases) {
        Record r(Kind);
        // The plain arrows are set so the test can check that they pass through unchanged.
        r.upbuttonrect = r.downbuttonrect = {0, 0, 4, 4};
        r.activeupbuttonrect = A;
        r.activedownbuttonrect = B;
        r.downupbuttonrect = c.DownUp;
        r.downdownbuttonrect = c.DownDown;
        const Record got = r.Resolved();
        EXPECT_EQ(got.downupbuttonrect, c.WantDownUp) << Kind << ": " << c.Name;
        EXPECT_EQ(got.downdownbuttonrect, c.WantDownDown) << Kind << ": " << c.Name;
        EXPECT_EQ(got.upbuttonrect, (TRect{0, 0, 4, 4})) << Kind << ": " << c.Name;
    }
}

TEST(BoxRecordsResolved, ArrowsPressLikeTheirHotPicture) {
    CheckArrowsPressLikeHot<TskDataSkinSpinEditControl>("spinedit");
    CheckArrowsPressLikeHot<TskDataSkinUpDownControl>("updown");
}

// A missing or flat hot face becomes skinrect, and a missing or flat pressed button becomes
// activebuttonrect.
TEST(BoxRecordsResolved, EditHotFaceAndPressedButtonFallBack) {
    const TRect face{0, 0, 40, 20}, button{30, 4, 36, 16};
    struct Case {
        const char* Name;
        TRect Active, Down, WantActive, WantDown;
    } cases[] = {
        {"both given", A, B, A, B},
        {"no hot face: the plain face", {}, B, face, B},
        {"no pressed button: the hot button", A, {}, A, button},
        {"flat ones are none", Flat, Flat, face, button},
    };
    for (const Case& c : cases) {
        TskDataSkinEditControl r("edit");
        r.skinrect = face;
        r.activebuttonrect = button;
        r.activeskinrect = c.Active;
        r.downbuttonrect = c.Down;
        const TskDataSkinEditControl got = r.Resolved();
        EXPECT_EQ(got.activeskinrect, c.WantActive) << c.Name;
        EXPECT_EQ(got.downbuttonrect, c.WantDown) << c.Name;
        EXPECT_EQ(got.buttonrect, TRect{}) << c.Name << ": the plain button has no fallback";
    }
}

} // namespace
} // namespace vd
