#pragma once
// The grid's keyboard and scroll rules as pure functions over its shape: which cell a key makes
// current, and where a key, a scroll-bar code or a cell to show puts the top-left cell. The grid
// gathers the shape from its layout and applies the answer (SkinGridInput.cpp, SkinGridScroll.cpp).
#include "platform/vcl/VclTypes.h"
#include "skin/extra/grids/SkinGridTypes.h"

#include <functional>

namespace vd {

// What the rules see of a grid: its counts, the view and the view's limits.
struct TGridNavShape {
    int ColCount = 0, RowCount = 0;
    int FixedCols = 0, FixedRows = 0;
    TGridCoord TopLeft;    // the first scrolling cell shown on each axis
    TGridCoord LastFull;   // the last cell shown whole on each axis
    TGridCoord MaxTopLeft; // the top-left that shows the last column and row whole
    bool RowSelect = false;
};

struct TGridKeyMove {
    TGridCoord Current, TopLeft; // both clamped to the grid
    TShiftState Shift;           // Tab drops Shift: a tab move never extends the selection
};

// A navigation key with Shift from the current cell. IsTabStop says whether a column is a tab
// stop. Keys that do not navigate leave the cell and the top-left as they are.
TGridKeyMove GridKeyMove(Word Key, TShiftState Shift, const TGridNavShape& S, TGridCoord Current,
                         const std::function<bool(int)>& IsTabStop);

// One axis as a scroll bar sees it, in cells.
struct TGridScrollAxis {
    int Min = 0;      // the first scrolling cell (the fixed count)
    int Max = 0;      // the largest top-left
    int TopLeft = 0;  // the present top-left
    int LastFull = 0; // the last cell shown whole
    int PageBack = 0; // the top-left one screen back, with the present top-left shown last
    bool ThumbTracking = false;
};

// The top-left after a scroll-bar Code (SB_*) on one axis; Position is the bar's, 0..127.
// Extent gives a cell's width or height: line and page steps skip hidden (0) cells.
int GridScrollStep(int Code, int Position, const TGridScrollAxis& A, const std::function<int(int)>& Extent);

// A grid of one column scrolls by pixels: the column's new offset after Code. Space is the room
// beside the fixed columns, CharWidth a line step.
int GridColumnOffsetStep(int Code, int Position, bool ThumbTracking, int Offset, int Width, int Space,
                         int CharWidth);

// The top-left that shows Cell whole, moving as little as it can. MaxTopLeft is the top-left
// that shows Cell as the last whole cell.
TGridCoord GridTopLeftShowing(TGridCoord Cell, const TGridNavShape& S, TGridCoord MaxTopLeft);

} // namespace vd
