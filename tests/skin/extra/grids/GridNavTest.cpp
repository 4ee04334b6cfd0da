// The grid's keyboard and scroll rules over a shape, without a grid: each row of a table is a key
// or a scroll code, a shape and a current cell, and the cell and top-left the rules must give,
// worked out by hand from the rules as the grid's users see them.
#include "platform/win/WinTypes.h"
#include "skin/extra/grids/SkinGridNav.h"

#include <gtest/gtest.h>

#include <set>

namespace vd {

// gtest prints a failing cell through this.
void PrintTo(const TGridCoord& c, std::ostream* os) {
    *os << "(" << c.X << "," << c.Y << ")";
}

namespace {

// 10 columns and 20 rows, one fixed of each; columns 3..6 and rows 5..12 shown whole; the last
// column and row are shown whole from a top-left of (7,14).
TGridNavShape Shape(bool rowSelect = false) {
    return {.ColCount = 10,
            .RowCount = 20,
            .FixedCols = 1,
            .FixedRows = 1,
            .TopLeft = {3, 5},
            .LastFull = {6, 12},
            .MaxTopLeft = {7, 14},
            .RowSelect = rowSelect};
}

bool EveryColumn(int) {
    return true;
}

TEST(GridKeyMove, KeysMoveTheCellAndTheViewWithinTheGrid) {
    struct Case {
        const char* name;
        Word key;
        TShiftState shift;
        bool rowSelect;
        TGridCoord from, cell, topLeft;
    };
    const Case cases[] = {
        {"up", VK_UP, 0, false, {4, 8}, {4, 7}, {3, 5}},
        {"down", VK_DOWN, 0, false, {4, 8}, {4, 9}, {3, 5}},
        {"left", VK_LEFT, 0, false, {4, 8}, {3, 8}, {3, 5}},
        {"right", VK_RIGHT, 0, false, {4, 8}, {5, 8}, {3, 5}},
        {"up on the first row stays", VK_UP, 0, false, {4, 1}, {4, 1}, {3, 5}},
        {"down on the last row stays", VK_DOWN, 0, false, {4, 19}, {4, 19}, {3, 5}},
        {"left never enters the fixed column", VK_LEFT, 0, false, {1, 8}, {1, 8}, {3, 5}},
        // A page is the rows shown whole below the top-left: 12 - 5 = 7.
        {"page up", VK_PRIOR, 0, false, {4, 8}, {4, 1}, {3, 1}},
        {"page down", VK_NEXT, 0, false, {4, 8}, {4, 15}, {3, 12}},
        {"page down near the end", VK_NEXT, 0, false, {4, 16}, {4, 19}, {3, 12}},
        {"home", VK_HOME, 0, false, {4, 8}, {1, 8}, {3, 5}},
        {"end", VK_END, 0, false, {4, 8}, {9, 8}, {3, 5}},
        {"F2 moves nothing", VK_F2, 0, false, {4, 8}, {4, 8}, {3, 5}},
        {"a letter moves nothing", 'A', 0, false, {4, 8}, {4, 8}, {3, 5}},
        // With whole rows selected, left and right scroll and Home and End go up and down.
        {"row select: left scrolls", VK_LEFT, 0, true, {4, 8}, {4, 8}, {2, 5}},
        {"row select: right scrolls", VK_RIGHT, 0, true, {4, 8}, {4, 8}, {4, 5}},
        {"row select: home", VK_HOME, 0, true, {4, 8}, {4, 1}, {3, 5}},
        {"row select: end", VK_END, 0, true, {4, 8}, {4, 19}, {3, 5}},
        // Ctrl: up and down scroll; left and right page sideways by the columns shown whole past
        // the top-left (6 - 3 = 3).
        {"ctrl up", VK_UP, ssCtrl, false, {4, 8}, {4, 8}, {3, 4}},
        {"ctrl down", VK_DOWN, ssCtrl, false, {4, 8}, {4, 8}, {3, 6}},
        {"ctrl left", VK_LEFT, ssCtrl, false, {4, 8}, {1, 8}, {1, 5}},
        {"ctrl right", VK_RIGHT, ssCtrl, false, {4, 8}, {7, 8}, {6, 5}},
        {"ctrl right with row select", VK_RIGHT, ssCtrl, true, {4, 8}, {4, 8}, {3, 5}},
        {"ctrl page up: first row shown", VK_PRIOR, ssCtrl, false, {4, 8}, {4, 5}, {3, 5}},
        {"ctrl page down: last whole row shown", VK_NEXT, ssCtrl, false, {4, 8}, {4, 12}, {3, 5}},
        {"ctrl home", VK_HOME, ssCtrl, false, {4, 8}, {1, 1}, {3, 5}},
        {"ctrl end", VK_END, ssCtrl, false, {4, 8}, {9, 19}, {3, 5}},
        // Tab walks the rows like lines of text and wraps round the grid.
        {"tab", VK_TAB, 0, false, {4, 8}, {5, 8}, {3, 5}},
        {"tab at a row's end", VK_TAB, 0, false, {9, 8}, {1, 9}, {3, 5}},
        {"tab at the grid's end", VK_TAB, 0, false, {9, 19}, {1, 1}, {3, 5}},
        {"shift tab", VK_TAB, ssShift, false, {4, 8}, {3, 8}, {3, 5}},
        {"shift tab at a row's start", VK_TAB, ssShift, false, {1, 8}, {9, 7}, {3, 5}},
        {"shift tab at the grid's start", VK_TAB, ssShift, false, {1, 1}, {9, 19}, {3, 5}},
        {"alt tab", VK_TAB, ssAlt, false, {4, 8}, {4, 8}, {3, 5}},
    };
    for (const Case& c : cases) {
        const TGridKeyMove m = GridKeyMove(c.key, c.shift, Shape(c.rowSelect), c.from, EveryColumn);
        EXPECT_EQ(m.Current, c.cell) << c.name;
        EXPECT_EQ(m.TopLeft, c.topLeft) << c.name;
    }
    // The view never scrolls onto the fixed row.
    TGridNavShape top = Shape();
    top.TopLeft = {3, 1};
    EXPECT_EQ(GridKeyMove(VK_UP, ssCtrl, top, {4, 8}, EveryColumn).TopLeft, (TGridCoord{3, 1}));
}

TEST(GridKeyMove, TabStopsAtTheNextTabStopAndNeverExtendsTheSelection) {
    const std::set<int> stops{2, 7};
    auto isStop = [&](int col) { return stops.count(col) > 0; };
    struct Case {
        const char* name;
        TShiftState shift;
        TGridCoord from, cell;
    };
    const Case cases[] = {
        {"forward to the next stop", 0, {4, 8}, {7, 8}},
        {"back to the previous stop", ssShift, {4, 8}, {2, 8}},
        {"forward past the row's end", 0, {8, 8}, {2, 9}},
        {"back past the row's start", ssShift, {1, 8}, {7, 7}},
    };
    for (const Case& c : cases) {
        const TGridKeyMove m = GridKeyMove(VK_TAB, c.shift, Shape(), c.from, isStop);
        EXPECT_EQ(m.Current, c.cell) << c.name;
        EXPECT_EQ(m.Shift & ssShift, 0u) << c.name;
    }
    // No stop at all: one round of the grid, ending in the start column one row on.
    const TGridKeyMove none = GridKeyMove(VK_TAB, 0, Shape(), {4, 8}, [](int) { return false; });
    EXPECT_EQ(none.Current, (TGridCoord{4, 9}));
    // Other keys keep Shift, so that Shift with an arrow extends the selection.
    EXPECT_EQ(GridKeyMove(VK_DOWN, ssShift, Shape(), {4, 8}, EveryColumn).Shift, ssShift);
}

TEST(GridScrollStep, ScrollCodesMoveTheTopLeftWithinItsRange) {
    // Rows 1..14 may be the top row; row 5 is on top, 12 the last shown whole, and with row 5
    // shown last the top row would be 2.
    const TGridScrollAxis axis{.Min = 1, .Max = 14, .TopLeft = 5, .LastFull = 12, .PageBack = 2};
    auto shown = [](int) { return 20; };
    struct Case {
        const char* name;
        int code, position;
        bool tracking;
        int topLeft;
    };
    const Case cases[] = {
        {"line up", SB_LINEUP, 0, false, 4},
        {"line down", SB_LINEDOWN, 0, false, 6},
        {"page up: the rows above fill the view", SB_PAGEUP, 0, false, 2},
        {"page down: the last whole row goes on top", SB_PAGEDOWN, 0, false, 12},
        {"top", SB_TOP, 0, false, 1},
        {"bottom", SB_BOTTOM, 0, false, 14},
        {"thumb at 0", SB_THUMBPOSITION, 0, false, 1},
        {"thumb at 127", SB_THUMBPOSITION, 127, false, 14},
        {"thumb half way: 1 + 13 * 64 / 127 rounded", SB_THUMBPOSITION, 64, false, 8},
        {"thumb tracking off", SB_THUMBTRACK, 127, false, 5},
        {"thumb tracking on", SB_THUMBTRACK, 127, true, 14},
        {"end scroll", SB_ENDSCROLL, 0, false, 5},
    };
    for (const Case& c : cases) {
        TGridScrollAxis a = axis;
        a.ThumbTracking = c.tracking;
        EXPECT_EQ(GridScrollStep(c.code, c.position, a, shown), c.topLeft) << c.name;
    }
    TGridScrollAxis atEnd = axis;
    atEnd.TopLeft = 14;
    EXPECT_EQ(GridScrollStep(SB_LINEDOWN, 0, atEnd, shown), 14);
    TGridScrollAxis atStart = axis;
    atStart.TopLeft = 1;
    EXPECT_EQ(GridScrollStep(SB_LINEUP, 0, atStart, shown), 1);
}

TEST(GridScrollStep, LineAndPageStepsSkipHiddenCellsAndTheThumbDoesNot) {
    const TGridScrollAxis axis{.Min = 1, .Max = 14, .TopLeft = 5, .LastFull = 12, .PageBack = 2};
    auto hidden67 = [](int cell) { return cell == 6 || cell == 7 ? 0 : 20; };
    EXPECT_EQ(GridScrollStep(SB_LINEDOWN, 0, axis, hidden67), 8);
    TGridScrollAxis below = axis;
    below.TopLeft = 8;
    EXPECT_EQ(GridScrollStep(SB_LINEUP, 0, below, hidden67), 5);
    // Page up from 5 by 5 - 2 = 3 rows lands on hidden row 2 and pages on, to the first row.
    auto hidden2 = [](int cell) { return cell == 2 ? 0 : 20; };
    EXPECT_EQ(GridScrollStep(SB_PAGEUP, 0, axis, hidden2), 1);
    // The thumb goes where it is put, hidden or not: 1 + 13 * 49 / 127 = 1 + 5.02 -> 6.
    EXPECT_EQ(GridScrollStep(SB_THUMBPOSITION, 49, axis, hidden67), 6);
}

TEST(GridColumnOffsetStep, OneColumnScrollsByPixelsWithinItsOverhang) {
    // A column of 300 pixels in 100 pixels of room: offsets 0..200; a line is one character of 7.
    struct Case {
        const char* name;
        int code, position;
        bool tracking;
        int offset, want;
    };
    const Case cases[] = {
        {"line up", SB_LINEUP, 0, false, 50, 43},
        {"line down", SB_LINEDOWN, 0, false, 50, 57},
        {"line up at the start", SB_LINEUP, 0, false, 3, 0},
        {"page up", SB_PAGEUP, 0, false, 150, 50},
        {"page up past the start", SB_PAGEUP, 0, false, 50, 0},
        {"page down", SB_PAGEDOWN, 0, false, 50, 150},
        {"page down past the end", SB_PAGEDOWN, 0, false, 150, 200},
        {"thumb", SB_THUMBPOSITION, 120, false, 50, 120},
        {"thumb past the end", SB_THUMBPOSITION, 500, false, 50, 200},
        {"thumb tracking off", SB_THUMBTRACK, 120, false, 50, 50},
        {"thumb tracking on", SB_THUMBTRACK, 120, true, 50, 120},
        // Top and bottom are the other way round from the cell mode's.
        {"top", SB_TOP, 0, false, 50, 200},
        {"bottom", SB_BOTTOM, 0, false, 50, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GridColumnOffsetStep(c.code, c.position, c.tracking, c.offset, 300, 100, 7), c.want)
            << c.name;
    // A column that fits never scrolls.
    EXPECT_EQ(GridColumnOffsetStep(SB_PAGEDOWN, 0, false, 0, 80, 100, 7), 0);
}

TEST(GridTopLeftShowing, TheViewMovesAsLittleAsItCanToShowTheCell) {
    struct Case {
        const char* name;
        TGridCoord cell, maxTopLeft, want;
    };
    const Case cases[] = {
        {"shown whole: nothing moves", {4, 8}, {1, 1}, {3, 5}},
        {"left of the view: it becomes the first column", {2, 8}, {1, 1}, {2, 5}},
        {"right of the view: it becomes the last whole column", {8, 8}, {5, 1}, {5, 5}},
        {"above the view: it becomes the top row", {4, 2}, {1, 1}, {3, 2}},
        {"below the view: it becomes the last whole row", {4, 15}, {1, 9}, {3, 9}},
        {"both ways", {9, 19}, {7, 14}, {7, 14}},
        {"a fixed cell: the first scrolling cell goes on top", {0, 0}, {0, 0}, {1, 1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GridTopLeftShowing(c.cell, Shape(), c.maxTopLeft), c.want) << c.name;
}

} // namespace
} // namespace vd
