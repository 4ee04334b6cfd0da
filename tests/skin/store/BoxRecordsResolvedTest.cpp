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

} // namespace
} // namespace vd
