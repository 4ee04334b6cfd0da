/*
 * Maps keys and scroll-bar codes to new grid positions as pure functions, holding no state.
 * GridKeyMove sends a key to the Ctrl or the plain handler, which edit working copies of the
 * current cell and the top-left, then clamps both to the grid. GridScrollStep gives a new top-left
 * index on one axis, and GridColumnOffsetStep gives a pixel offset for a one-column grid; each
 * result is clamped to its range. GridTopLeftShowing picks the top-left that brings a given cell
 * into view. The caller builds the shape from its layout and applies the answer.
 */
#include "skin/extra/grids/SkinGridNav.h"

#include "platform/win/Windows.h"

#include <algorithm>

namespace vd {

namespace {

// Ctrl with a key: arrows up and down scroll, left and right page sideways; Page Up and Page Down
// go to the first and last whole row shown, Home and End to the grid's first and last cell.
void CtrlKey(Word Key, const TGridNavShape& S, TGridCoord& cur, TGridCoord& tl) {
    // A sideways page is the count of scrolling columns in view. For example, TopLeft.X 3 and
    // LastFull.X 7 give 4, so Ctrl+Right moves the cell and the view 4 columns. When only one
    // column fits, the max keeps the step at 1 so the keys still move.
    const int pageW = std::max(1, S.LastFull.X - S.TopLeft.X);
    switch (Key) {
    case VK_UP:
        --tl.Y;
        break;
    case VK_DOWN:
        ++tl.Y;
        break;
    case VK_LEFT:
        // With row select the current column has no meaning, so Ctrl+Left and Ctrl+Right do
        // nothing.
        if (!S.RowSelect) {
            cur.X -= pageW;
            tl.X -= pageW;
        }
        break;
    case VK_RIGHT:
        if (!S.RowSelect) {
            cur.X += pageW;
            tl.X += pageW;
        }
        break;
    case VK_PRIOR:
        cur.Y = S.TopLeft.Y;
        break;
    case VK_NEXT:
        cur.Y = S.LastFull.Y;
        break;
    case VK_HOME:
        cur = {S.FixedCols, S.FixedRows};
        break;
    case VK_END:
        cur = {S.ColCount - 1, S.RowCount - 1};
        break;
    default:
        break;
    }
}

void PlainKey(Word Key, TShiftState& Shift, const TGridNavShape& S, TGridCoord& cur, TGridCoord& tl,
              const std::function<bool(int)>& IsTabStop) {
    // This is the vertical page, worked out the same way as the Ctrl page: with TopLeft.Y 10 and
    // LastFull.Y 25, Page Down moves both the cell and the view 15 rows.
    const int pageH = std::max(1, S.LastFull.Y - S.TopLeft.Y);
    switch (Key) {
    case VK_UP:
        --cur.Y;
        break;
    case VK_DOWN:
        ++cur.Y;
        break;
    case VK_LEFT:
        // With row select, Left and Right scroll the view by one column instead of moving the
        // current cell.
        if (S.RowSelect)
            tl.X -= 1;
        else
            cur.X -= 1;
        break;
    case VK_RIGHT:
        if (S.RowSelect)
            tl.X += 1;
        else
            cur.X += 1;
        break;
    case VK_PRIOR:
        cur.Y -= pageH;
        tl.Y -= pageH;
        break;
    case VK_NEXT:
        cur.Y += pageH;
        tl.Y += pageH;
        break;
    case VK_HOME:
        // With row select, Home and End jump to the first or last scrolling row, because the
        // column is not used.
        if (S.RowSelect)
            cur.Y = S.FixedRows;
        else
            cur.X = S.FixedCols;
        break;
    case VK_END:
        if (S.RowSelect)
            cur.Y = S.RowCount - 1;
        else
            cur.X = S.ColCount - 1;
        break;
    case VK_TAB:
        if (!(Shift & ssAlt)) {
            // The walk stops when it comes back to this column, so a grid with no tab stops ends
            // where it started.
            const int start = cur.X;
            // Every column is a tab stop unless a descendant says otherwise; the walk
            // ends after one round in any case.
            for (long long guard = 0; guard <= S.ColCount; ++guard) {
                if (Shift & ssShift) {
                    // Going backwards past the first scrolling column wraps to the last column of
                    // the row above, and then from the first row to the last.
                    if (--cur.X < S.FixedCols) {
                        cur.X = S.ColCount - 1;
                        if (--cur.Y < S.FixedRows) cur.Y = S.RowCount - 1;
                    }
                } else {
                    // For example, with 5 columns and 1 fixed column, Tab from column 4 wraps to
                    // column 1 of the next row, and from the last row back to the first scrolling
                    // row.
                    if (++cur.X >= S.ColCount) {
                        cur.X = S.FixedCols;
                        if (++cur.Y >= S.RowCount) cur.Y = S.FixedRows;
                    }
                }
                if (IsTabStop(cur.X) || cur.X == start) break;
            }
            // The Shift returned to the caller has Shift cleared, so the move is treated as a
            // plain move.
            Shift &= ~ssShift;
        }
        break;
    default:
        break;
    }
}

} // namespace

TGridKeyMove GridKeyMove(Word Key, TShiftState Shift, const TGridNavShape& S, TGridCoord Current,
                         const std::function<bool(int)>& IsTabStop) {
    // The handlers work on copies. Any value they push past a limit, including a negative one, is
    // only corrected by the clamps below.
    TGridCoord cur = Current, tl = S.TopLeft;
    if (Shift & ssCtrl)
        CtrlKey(Key, S, cur, tl);
    else
        PlainKey(Key, Shift, S, cur, tl, IsTabStop);
    // The current cell is kept within the scrolling cells. The top-left is kept between the fixed
    // counts and MaxTopLeft, so the view never scrolls past its last whole column or row.
    return {ClampCell(cur, S.FixedCols, S.FixedRows, S.ColCount - 1, S.RowCount - 1),
            ClampCell(tl, S.FixedCols, S.FixedRows, S.MaxTopLeft.X, S.MaxTopLeft.Y), Shift};
}

int GridScrollStep(int Code, int Position, const TGridScrollAxis& A, const std::function<int(int)>& Extent) {
    const int mn = A.Min, maxv = A.Max;
    auto step = [&](int v) {
        switch (Code) {
        case SB_LINEUP:
            return v - 1;
        case SB_LINEDOWN:
            return v + 1;
        case SB_PAGEUP:
            // This is one screen back. PageBack is the top-left that would show the present
            // top-left as the last cell, so the difference is the number of cells that fit before
            // it, and never less than 1.
            return v - std::max(1, A.TopLeft - A.PageBack);
        case SB_PAGEDOWN:
            return v + std::max(1, A.LastFull - A.TopLeft);
        case SB_THUMBTRACK:
            // Without thumb tracking, a drag in progress leaves the view where it is; only the
            // release code moves it.
            if (!A.ThumbTracking) return v;
            [[fallthrough]];
        case SB_THUMBPOSITION:
            // The bar's 0..127 is scaled onto the axis. For example, Min 1, Max 51 and Position 64
            // give 1 + MulDiv(64, 50, 127) = 1 + 25 = 26.
            return mn + MulDiv(Position, maxv - mn, 127);
        case SB_TOP:
            return mn;
        case SB_BOTTOM:
            return maxv;
        default:
            return v;
        }
    };
    int coord = A.TopLeft;
    // Hidden cells are skipped.
    for (;;) {
        const int before = coord;
        coord = step(coord);
        // The walk stops when the step does nothing or reaches either end, so it cannot spin on
        // hidden cells at the ends.
        if (coord == before || coord <= mn || coord >= maxv) break;
        // A cell with a non-zero extent is visible and ends the walk.
        if (Extent(coord) > 0) break;
        // Only line and page steps repeat to skip hidden cells. Thumb, top and bottom codes land
        // where they point, even on a hidden cell.
        if (Code != SB_LINEUP && Code != SB_LINEDOWN && Code != SB_PAGEUP && Code != SB_PAGEDOWN) break;
    }
    // Steps can overshoot, for example a page up near the start, so the result is clamped to
    // Min..Max.
    return std::max(mn, std::min(coord, maxv));
}

int GridColumnOffsetStep(int Code, int Position, bool ThumbTracking, int Offset, int Width, int Space,
                         int CharWidth) {
    int ofs = Offset;
    switch (Code) {
    case SB_LINEUP:
        ofs -= CharWidth;
        break;
    case SB_LINEDOWN:
        ofs += CharWidth;
        break;
    case SB_PAGEUP:
        ofs -= Space;
        break;
    case SB_PAGEDOWN:
        ofs += Space;
        break;
    case SB_THUMBTRACK:
        if (!ThumbTracking) break;
        [[fallthrough]];
    case SB_THUMBPOSITION:
        ofs = Position;
        break;
    case SB_TOP:
        ofs = Width - Space;
        break;
    case SB_BOTTOM:
        ofs = 0;
        break;
    default:
        break;
    }
    // The offset stays within 0..Width-Space. For example, Width 500 and Space 300 allow 0..200,
    // so a page down from 150 lands on 200. When the column fits (Width <= Space), the max gives
    // 0.
    return std::max(0, std::min(ofs, Width - Space));
}

TGridCoord GridTopLeftShowing(TGridCoord Cell, const TGridNavShape& S, TGridCoord MaxTopLeft) {
    TGridCoord tl = S.TopLeft;
    // A cell before the view becomes the new first cell. A cell past the last whole cell takes
    // MaxTopLeft, which shows it as the last whole cell. A cell already in range leaves that axis
    // alone.
    if (Cell.X < tl.X)
        tl.X = Cell.X;
    else if (Cell.X > S.LastFull.X)
        tl.X = MaxTopLeft.X;
    if (Cell.Y < tl.Y)
        tl.Y = Cell.Y;
    else if (Cell.Y > S.LastFull.Y)
        tl.Y = MaxTopLeft.Y;
    // A fixed cell is never a top-left.
    return {std::max(tl.X, S.FixedCols), std::max(tl.Y, S.FixedRows)};
}

} // namespace vd
