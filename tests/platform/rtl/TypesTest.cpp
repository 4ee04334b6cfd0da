/*
 * Checks that TRect is half-open, with Right and Bottom just outside, across Bounds, Contains,
 * Intersection and Offset, and that Exception hands its message to what().
 */
#include "platform/rtl/Types.h"
#include "platform/rtl/Exception.h"

#include <gtest/gtest.h>

namespace vd {

TEST(Rect, ExtentsAreExclusiveOfRightAndBottom) {
    // Bounds takes a width and a height: 3 + 10 = 13 and 4 + 20 = 24.
    const TRect r = Bounds(3, 4, 10, 20);
    EXPECT_EQ(r, Rect(3, 4, 13, 24));
    EXPECT_EQ(r.Width(), 10);
    EXPECT_EQ(r.Height(), 20);
}

TEST(Rect, ContainsHoldsTheLeftAndTopEdgesButNotTheRightAndBottom) {
    const TRect r = Rect(2, 3, 6, 8);
    const struct {
        TPoint P;
        bool Inside;
    } cases[] = {
        {{2, 3}, true},  {{5, 7}, true},  {{6, 3}, false}, {{2, 8}, false},
        {{1, 4}, false}, {{3, 2}, false}, {{4, 5}, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(r.Contains(c.P), c.Inside) << c.P.X << "," << c.P.Y;
        EXPECT_EQ(r.Contains(c.P.X, c.P.Y), c.Inside) << c.P.X << "," << c.P.Y;
    }
    // Left equals Right, so no x satisfies 4 <= x < 4.
    EXPECT_FALSE(Rect(4, 4, 4, 9).Contains(4, 5)) << "an empty rectangle holds no point";
}

TEST(Rect, IntersectionIsTheCommonPartOrEmpty) {
    const struct {
        TRect A, B, Common;
    } cases[] = {
        {Rect(0, 0, 10, 10), Rect(5, 5, 20, 20), Rect(5, 5, 10, 10)},
        {Rect(5, 5, 20, 20), Rect(0, 0, 10, 10), Rect(5, 5, 10, 10)},
        {Rect(0, 0, 10, 10), Rect(2, 3, 4, 5), Rect(2, 3, 4, 5)},
        {Rect(0, 0, 10, 10), Rect(10, 0, 20, 10), TRect{}}, // touching edges share nothing
        {Rect(0, 0, 10, 10), Rect(20, 20, 30, 30), TRect{}},
        {Rect(0, 0, 10, 10), Rect(3, 3, 3, 8), TRect{}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.A.Intersection(c.B), c.Common);
        // The order of the two rectangles doesn't matter, and every empty result equals TRect{}.
        // Intersects is true exactly when the common part is not empty.
        EXPECT_EQ(c.A.Intersects(c.B), !c.Common.IsEmpty());
    }
}

TEST(Rect, OffsetMovesACopy) {
    const TRect r = Rect(1, 2, 3, 4);
    EXPECT_EQ(r.Offset(10, -2), Rect(11, 0, 13, 2));
    EXPECT_EQ(r, Rect(1, 2, 3, 4));
    EXPECT_EQ(r.TopLeft().Offset(10, -2), r.Offset(10, -2).TopLeft());
}

TEST(Exception, CarriesItsMessage) {
    try {
        throw Exception("Stream read error");
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Stream read error");
    }
}

} // namespace vd
