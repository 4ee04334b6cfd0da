// Resolved() of the records the edits, lists, combo boxes, tabs and grids read: each fallback
// the controls draw with, as a table of records with and without the parts it stands in for.
#include "skin/store/SkinControlRecords.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

const TRect A{1, 2, 11, 12}, B{20, 0, 30, 10}, C{40, 5, 45, 9};
const TRect Flat{3, 3, 3, 9}; // no width: the skin lacks the part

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
        const TskDataSkinGridControl got = r.Resolved();
        EXPECT_EQ(got.selectcellrect, c.WantSelect) << c.Name;
        EXPECT_EQ(got.focuscellrect, c.WantFocus) << c.Name;
        EXPECT_EQ(got.fixedcellrect, C) << c.Name;
        EXPECT_EQ(got.IDName, "grid") << c.Name;
    }
}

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

} // namespace
} // namespace vd
