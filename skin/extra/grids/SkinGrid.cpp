/*
 * Implements the base skinned grid: per-column and per-row extents with defaults, the current
 * cell, the selection anchor, the top-left scroll position, and the pixel layout derived from
 * them. CalcLayout builds a fresh TGridLayout for the client size on each call, describing both
 * axes through TGridAxisLayout. Hit testing, cell rectangles, visible counts and scroll limits all
 * read that layout, so one layout can serve several queries in a single step. Moves of the current
 * cell go through MoveCurrentCell, which applies row and range selection and repaints only the
 * changed areas. Skin data with a usable fixed-cell picture replaces the plain look and can set
 * the row height.
 */
#include "skin/extra/grids/SkinGrid.h"
#include "skin/extra/grids/SkinGridNav.h"

#include "platform/vcl/Application.h"
#include "skin/controls/SkinKeptRecord.h"
#include "skin/controls/SkinScrollBar.h"
#include "skin/core/SkinData.h"
#include "skin/core/SkinGeometry.h"
#include "skin/extra/grids/SkinInplaceEdit.h"
#include "skin/store/SkinControlRecords.h"

#include <algorithm>
#include <climits>

namespace vd {

namespace {
// Pixel sums are kept in 64 bits and saturated, so no width or count can wrap them.
int Sat(long long v) {
    // Clamps to half the int range; e.g. a 64-bit sum of 5,000,000,000 becomes 1,073,741,823.
    if (v > INT_MAX / 2) return INT_MAX / 2;
    if (v < INT_MIN / 2) return INT_MIN / 2;
    return static_cast<int>(v);
}
} // namespace

int TGridAxisLayout::Extent(int Index) const {
    // Rows selects row heights, otherwise column widths, so one axis routine serves both
    // directions.
    return Rows ? Grid->GetRowHeights(Index) : Grid->GetColWidths(Index);
}

TskSkinCustomGrid::TskSkinCustomGrid(TComponent* AOwner) : TskSkinControl(AOwner) {
    FControlStyle = csCaptureMouse | csOpaque | csDoubleClicks;
    SetColor(clWindow);
    SetParentColor(false);
    SetTabStop(true);
    // The initial size is the default cell size times the column and row counts.
    SetBounds(Left(), Top(), FColCount * FDefaultColWidth, FRowCount * FDefaultRowHeight);
    ResetPositions();
    FSkinDataName = "grid";
}

TskSkinCustomGrid::~TskSkinCustomGrid() {
    // The editor is a child component; it goes first so that it never calls back into a grid
    // that is half gone.
    delete FEditor.Get();
    // Bars outlive the grid; they must not call into it afterwards.
    UnwireScrollBar(FHScrollBar);
    UnwireScrollBar(FVScrollBar);
    FHScrollBar = nullptr;
    FVScrollBar = nullptr;
}

// ---- extents

int TskSkinCustomGrid::GetColWidths(int Index) const {
    // Until widths are stored the vector is empty and every column has the default; an index
    // outside the column count or the stored size also gets the default.
    if (!FColWidths.empty() && Index >= 0 && Index < FColCount && Index < static_cast<int>(FColWidths.size()))
        return FColWidths[static_cast<size_t>(Index)];
    return FDefaultColWidth;
}

int TskSkinCustomGrid::GetRowHeights(int Index) const {
    if (!FRowHeights.empty() && Index >= 0 && Index < FRowCount &&
        Index < static_cast<int>(FRowHeights.size()))
        return FRowHeights[static_cast<size_t>(Index)];
    return FDefaultRowHeight;
}

bool TskSkinCustomGrid::IsTabStop(int Index) const {
    if (FTabStops.empty() || Index < 0 || Index >= static_cast<int>(FTabStops.size())) return true;
    // Only the low byte of an entry counts; an index with no entry is a tab stop.
    return (FTabStops[static_cast<size_t>(Index)] & 0xFF) != 0;
}

void TskSkinCustomGrid::SetColWidths(int Index, int Value) {
    // A negative size becomes 0, a zero-width column.
    if (Value < 0) Value = 0;
    // The first stored width fills the vector with the default for all FColCount columns, before
    // the index is checked.
    if (FColWidths.empty()) ResizeExtents(FColWidths, 0, FColCount, FDefaultColWidth);
    if (Index < 0 || Index >= FColCount) RaiseGridError(grid_msg::IndexOutOfRange);
    if (FColWidths[static_cast<size_t>(Index)] != Value) {
        // The grid is invalidated before the change; the hook then reshows scroll bars and moves
        // the editor.
        InvalidateWholeGrid();
        FColWidths[static_cast<size_t>(Index)] = Value;
        ColumnWidthsChangedHook();
    }
}

void TskSkinCustomGrid::SetRowHeights(int Index, int Value) {
    if (Value < 0) Value = 0;
    if (FRowHeights.empty()) ResizeExtents(FRowHeights, 0, FRowCount, FDefaultRowHeight);
    if (Index < 0 || Index >= FRowCount) RaiseGridError(grid_msg::IndexOutOfRange);
    if (FRowHeights[static_cast<size_t>(Index)] != Value) {
        InvalidateWholeGrid();
        FRowHeights[static_cast<size_t>(Index)] = Value;
        RowHeightsChangedHook();
    }
}

void TskSkinCustomGrid::ColumnWidthsChangedHook() {
    ShowNeededScrollBars(true);
    PlaceEditor();
}

void TskSkinCustomGrid::RowHeightsChangedHook() {
    ShowNeededScrollBars(true);
    PlaceEditor();
}

// ---- current cell and selection

void TskSkinCustomGrid::ResetPositions() {
    // Current cell, anchor and top-left all start at the first non-fixed cell.
    FCurrent = {FFixedCols, FFixedRows};
    FAnchor = FCurrent;
    FTopLeft = FCurrent;
    // With row selection the anchor sits on the last column, so the selection spans whole rows.
    if (FOptions & goRowSelect) FAnchor.X = FColCount - 1;
}

void TskSkinCustomGrid::MoveCurrentCell(int ACol, int ARow, bool AnchorFollows, bool Show) {
    if (ACol < 0 || ARow < 0 || ACol >= FColCount || ARow >= FRowCount)
        RaiseGridError(grid_msg::IndexOutOfRange);
    // SelectCell can veto the move; then nothing changes and no exception is raised.
    if (!SelectCell(ACol, ARow)) return;
    const TGridRect oldSel = GetSelectionRect();
    const TGridCoord oldCur = FCurrent;
    FCurrent = {ACol, ARow};
    if (!(FOptions & goAlwaysShowEditor)) LeaveEditMode();
    // Without range selection the anchor always follows; with it, AnchorFollows false extends the
    // selection from the old anchor.
    if (AnchorFollows || !(FOptions & goRangeSelect)) {
        FAnchor = FCurrent;
        if (FOptions & goRowSelect) FAnchor.X = FColCount - 1;
    }
    // In row-select mode the current column is pinned to the first scrollable column after the
    // anchor is set, while the repaint below still uses ACol.
    if (FOptions & goRowSelect) FCurrent.X = FFixedCols;
    if (Show) ScrollIntoView(FCurrent);
    InvalidateSelectionChange(oldSel);
    InvalidateCellRange({oldCur.X, oldCur.Y, oldCur.X, oldCur.Y});
    InvalidateCellRange({ACol, ARow, ACol, ARow});
}

void TskSkinCustomGrid::MoveToCell(int ACol, int ARow, bool AnchorFollows) {
    // Always scrolls the new cell into view, then moves the editor and fires Click.
    MoveCurrentCell(ACol, ARow, AnchorFollows, true);
    PlaceEditor();
    Click();
}

void TskSkinCustomGrid::SetCurrentRow(int ARow) {
    if (ARow != FCurrent.Y) MoveToCell(FCurrent.X, ARow, true);
}

void TskSkinCustomGrid::SetAnchorCell(TGridCoord Cell) {
    // Only range selection without editing moves the anchor alone; otherwise the given cell
    // becomes the current cell.
    if ((FOptions & goRangeSelect) && !(FOptions & goEditing)) {
        const TGridRect oldSel = GetSelectionRect();
        FAnchor = Cell;
        if (FOptions & goRowSelect) FAnchor.X = FColCount - 1;
        ScrollIntoView(Cell);
        InvalidateSelectionChange(oldSel);
    } else {
        MoveCurrentCell(Cell.X, Cell.Y, true, true);
    }
}

void TskSkinCustomGrid::InvalidateSelectionChange(const TGridRect& OldSel) {
    if (!HandleAllocated()) return;
    const TGridLayout l = CalcLayout();
    const TRect a = CellRangeRect(OldSel, true, l);
    const TRect b = CellRangeRect(GetSelectionRect(), true, l);
    // Each non-empty rectangle that RectSymmetricDifference gives for the old and new selection
    // bounds is repainted, instead of both whole selections.
    for (const TRect& r : RectSymmetricDifference(a, b))
        if (!r.IsEmpty()) InvalidateRect(Handle(), &r, FALSE);
}

bool TskSkinCustomGrid::IsActiveGrid() const {
    auto* self = const_cast<TskSkinCustomGrid*>(this);
    // Inside a form the grid is active only as the form's active control; without a form, window
    // focus on the grid or one of its children decides.
    if (TCustomForm* f = GetParentForm(self)) return f->ActiveControl() == self;
    if (!HandleAllocated()) return false;
    const HWND focus = GetFocus();
    return focus && (focus == FHandle || IsChild(FHandle, focus));
}

// ---- layout

TGridLayout TskSkinCustomGrid::CalcLayout() const {
    const TRect r = GetClientRect();
    return CalcLayout(r.Width(), r.Height());
}

TGridLayout TskSkinCustomGrid::CalcLayout(int ClientW, int ClientH) const {
    TGridLayout l;
    auto axis = [&](TGridAxisLayout& a, bool rows) {
        a.Grid = this;
        a.Rows = rows;
        const TGridOptions lines = rows ? (goFixedHorzLine | goHorzLine) : (goFixedVertLine | goVertLine);
        // Lines count only when one of the axis's line options is on; then each cell takes its
        // extent plus FGridLineWidth.
        a.LineWidth = (FOptions & lines) ? FGridLineWidth : 0;
        a.FixedCount = rows ? FFixedRows : FFixedCols;
        a.FirstCell = rows ? FTopLeft.Y : FTopLeft.X;
        a.CellCount = rows ? FRowCount : FColCount;
        a.ClientExtent = rows ? ClientH : ClientW;
        long long fixedEnd = 0;
        // Totals the fixed cells, stopping once the sum passes half the int range.
        for (int i = 0; i < a.FixedCount && fixedEnd <= INT_MAX / 2; ++i)
            fixedEnd += static_cast<long long>(a.Extent(i)) + a.LineWidth;
        a.FixedEnd = Sat(fixedEnd);
        long long gridEnd = a.FixedEnd;
        a.GridEnd = a.FixedEnd;
        a.FullCellsEnd = a.FixedEnd;
        // If no scrollable cell fits, LastFullCell stays at FirstCell even though that cell is
        // only partly shown.
        a.LastFullCell = a.FirstCell;
        for (int i = a.FirstCell; i < a.CellCount; ++i) {
            gridEnd += static_cast<long long>(a.Extent(i)) + a.LineWidth;
            if (gridEnd > static_cast<long long>(a.ClientExtent) + a.LineWidth) {
                a.GridEnd = a.ClientExtent;
                break;
            }
            a.GridEnd = Sat(gridEnd);
            a.LastFullCell = i;
            a.FullCellsEnd = a.GridEnd;
        }
    };
    axis(l.Horz, false);
    axis(l.Vert, true);
    return l;
}

TGridCoord TskSkinCustomGrid::MaxTopLeftFor(TGridCoord Cell, const TGridLayout& L) const {
    auto axis = [](const TGridAxisLayout& a, int i) {
        int result = i;
        long long line = static_cast<long long>(a.ClientExtent) + a.LineWidth;
        for (int j = i; j >= a.FixedCount; --j) {
            const int e = a.Extent(j);
            line -= static_cast<long long>(e) + a.LineWidth;
            if (line < a.FixedEnd) break;
            if (e > 0) result = j;
        }
        return result;
    };
    return {axis(L.Horz, Cell.X), axis(L.Vert, Cell.Y)};
}

TGridNavShape TskSkinCustomGrid::NavShape(const TGridLayout& L) const {
    // MaxTopLeft is computed for the last cell, which gives the furthest top-left scrolling may
    // reach.
    return {.ColCount = FColCount,
            .RowCount = FRowCount,
            .FixedCols = FFixedCols,
            .FixedRows = FFixedRows,
            .TopLeft = FTopLeft,
            .LastFull = {L.Horz.LastFullCell, L.Vert.LastFullCell},
            .MaxTopLeft = MaxTopLeftFor({FColCount - 1, FRowCount - 1}, L),
            .RowSelect = (FOptions & goRowSelect) != 0};
}

TGridCoord TskSkinCustomGrid::CellAtPoint(int X, int Y) const {
    return CellAtPoint(X, Y, CalcLayout());
}

TGridCoord TskSkinCustomGrid::CellAtPoint(int X, int Y, const TGridLayout& L) const {
    auto axis = [](const TGridAxisLayout& a, int p) {
        long long end;
        int i;
        int last;
        // A point in the fixed band is searched among the fixed cells from 0, any other point
        // among scrollable cells from the top-left; the first cell whose end passes the point is
        // returned, and -1 means none.
        if (p < a.FixedEnd) {
            end = 0;
            i = 0;
            last = a.FixedCount;
        } else {
            end = a.FixedEnd;
            i = a.FirstCell;
            last = a.CellCount;
        }
        for (; i < last; ++i) {
            end += static_cast<long long>(a.Extent(i)) + a.LineWidth;
            if (end > p) return i;
            // For a non-negative point the walk stops past the client edge plus one line, so
            // points beyond the drawn cells give -1.
            if (end > static_cast<long long>(a.ClientExtent) + a.LineWidth && p >= 0) break;
        }
        return -1;
    };
    return {axis(L.Horz, X), axis(L.Vert, Y)};
}

TRect TskSkinCustomGrid::CellBounds(int ACol, int ARow) const {
    return CellRangeRect({ACol, ARow, ACol, ARow}, false);
}

TRect TskSkinCustomGrid::CellRangeRect(const TGridRect& Range, bool IncludeLines) const {
    return CellRangeRect(Range, IncludeLines, CalcLayout());
}

TRect TskSkinCustomGrid::CellRangeRect(const TGridRect& Range, bool IncludeLines,
                                       const TGridLayout& L) const {
    TRect r{};
    // An inverted range, or one starting more than one cell past the last full cell, yields an
    // empty rectangle.
    if (Range.Right < Range.Left || Range.Bottom < Range.Top) return r;
    if (Range.Left > L.Horz.LastFullCell + 1 || Range.Top > L.Vert.LastFullCell + 1) return r;
    // Position of a cell on an axis; 0 for a scrollable cell before the top-left or past the
    // client extent.
    auto position = [](const TGridAxisLayout& a, int i) -> long long {
        long long pos = 0;
        int from = 0;
        if (i >= a.FixedCount) {
            if (i < a.FirstCell) return 0;
            pos = a.FixedEnd;
            from = a.FirstCell;
        }
        for (int k = from; k < i; ++k) {
            pos += static_cast<long long>(a.Extent(k)) + a.LineWidth;
            if (pos > a.ClientExtent) return 0;
        }
        return pos;
    };
    auto axis = [&](const TGridAxisLayout& a, int mn, int mx, int& start, int& end) {
        // A range beginning among cells scrolled out of view is clipped to start at the top-left,
        // and is empty if it also ends before it.
        if (mn >= a.FixedCount && mn < a.FirstCell) {
            if (mx < a.FirstCell) return false;
            mn = a.FirstCell;
        }
        // An end past the last full cell is cut to the partly shown cell after it when one exists,
        // and stepped back if that cell has no position.
        if (mx > a.LastFullCell) {
            mx = a.LastFullCell;
            if (mx < a.CellCount - 1) ++mx;
            if (position(a, mx) == 0 && mx > mn) --mx;
        }
        const long long s = position(a, mn);
        const long long pm = position(a, mx);
        // The end is the last cell's position plus its extent, or the first cell's when that
        // position is 0; it is then clamped to the client extent and widened by one line when
        // lines are included.
        long long e = pm != 0 ? pm + a.Extent(mx) : s + a.Extent(mn);
        if (e > a.ClientExtent) e = a.ClientExtent;
        if (IncludeLines) e += a.LineWidth;
        start = Sat(s);
        end = Sat(e);
        return true;
    };
    int l, rt, t, b;
    if (!axis(L.Horz, Range.Left, Range.Right, l, rt)) return r;
    if (!axis(L.Vert, Range.Top, Range.Bottom, t, b)) return r;
    return {l, t, rt, b};
}

int TskSkinCustomGrid::VisibleColCount() const {
    const TGridLayout l = CalcLayout();
    // Counts the fully shown cells from the top-left; fixed cells are not included.
    return l.Horz.LastFullCell - FTopLeft.X + 1;
}

int TskSkinCustomGrid::VisibleRowCount() const {
    const TGridLayout l = CalcLayout();
    return l.Vert.LastFullCell - FTopLeft.Y + 1;
}

void TskSkinCustomGrid::InvalidateCellRange(const TGridRect& Range) {
    if (!HandleAllocated()) return;
    const TRect r = CellRangeRect(Range, true);
    // An empty rectangle, as for a range wholly out of view, invalidates nothing.
    if (!r.IsEmpty()) InvalidateRect(Handle(), &r, FALSE);
}

void TskSkinCustomGrid::RepaintCell(int ACol, int ARow) {
    InvalidateCellRange({ACol, ARow, ACol, ARow});
}

void TskSkinCustomGrid::InvalidateWholeGrid() {
    // FALSE skips background erasing, in line with csOpaque and the other invalidations here.
    if (HandleAllocated()) InvalidateRect(Handle(), nullptr, FALSE);
}

void TskSkinCustomGrid::NotifyDesigner() {
    // Nothing designs forms at run time.
}

// ---- window

void TskSkinCustomGrid::CreateParams(TCreateParams& Params) {
    TskSkinControl::CreateParams(Params);
    Params.Style |= WS_TABSTOP;
    // The grid has separate skinned scroll bar controls, so the window's own bars are removed.
    Params.Style &= ~(WS_VSCROLL | WS_HSCROLL);
    if (FBorderStyle == gbsSingle) Params.Style |= WS_BORDER;
    // Replaces any class style from the base, keeping only CS_DBLCLKS so the window receives
    // double clicks, matching csDoubleClicks.
    Params.ClassStyle = CS_DBLCLKS;
}

void TskSkinCustomGrid::Notification(TComponent* AComponent, TOperation Operation) {
    TskSkinControl::Notification(AComponent, Operation);
    if (Operation != opRemove) return;
    // Once the editor is removed, no cell is marked as being edited.
    if (AComponent == FEditor) FEditorCol = FEditorRow = -1;
}

// ---- skin

void TskSkinCustomGrid::GetSkinData() {
    // Cleared first so that a failed lookup leaves the grid unskinned.
    FPicture = nullptr;
    FSkinIndex = -1;
    TskSkinControl::GetSkinData();
    if (FSkinIndex != -1) {
        // A record that KeepRecord rejects leaves the grid unskinned; an accepted one with a
        // picture index also fetches the active picture.
        if (!KeepRecord(FSkinData->ControlRecord(FSkinIndex), FRecord))
            FSkinIndex = -1;
        else if (FRecord.pictureindex != -1)
            FPicture = FSkinData->ActivePicture(FRecord.pictureindex);
    }
    if (FSkinIndex == -1) return;
    // Without a fixed-cell picture (or any picture) the grid keeps its plain look.
    if (IsEmptySkinRect(FRecord.fixedcellrect) || !FPicture) {
        FSkinIndex = -1;
        FPicture = nullptr;
    }
}

void TskSkinCustomGrid::ChangeSkinData() {
    GetSkinData();
    // Unskinned grids go back to FDefaultCellHeight rows; skinned ones with FUseSkinCellHeight
    // take the selected-cell picture's height when it differs.
    if (FSkinIndex == -1) {
        SetDefaultRowHeight(FDefaultCellHeight);
        Invalidate();
    } else if (FUseSkinCellHeight && FDefaultRowHeight != FRecord.selectcellrect.Height()) {
        SetDefaultRowHeight(FRecord.selectcellrect.Height());
    } else {
        Invalidate();
    }
    ShowNeededScrollBars(true);
    if (FVScrollBar) FVScrollBar->SetAlign(FVScrollBar->Align());
    if (FHScrollBar) FHScrollBar->SetAlign(FHScrollBar->Align());
}

TRect TskSkinCustomGrid::GetCellTextRect(const TRect& CellRect, TGridDrawState State) const {
    // Unskinned grids, and cells whose skin has no text rectangle, draw text over the whole cell.
    if (FSkinIndex == -1) return CellRect;
    const bool fixed = (State & gdFixed) != 0;
    const TRect& skin = fixed ? FRecord.fixedcellrect : FRecord.selectcellrect;
    const TRect& text = fixed ? FRecord.fixedcelltextrect : FRecord.celltextrect;
    if (IsEmptySkinRect(text)) return CellRect;
    TRect r;
    r.Left = CellRect.Left + text.Left;
    r.Top = CellRect.Top + text.Top;
    // The text rectangle keeps its offset in the skin picture and grows with the cell; e.g. a skin
    // cell 64 wide holding text 50 wide at left 4, drawn in a 100-wide cell at left 0, gives text
    // from 4 to 4 + 50 + 36 = 90.
    r.Right = r.Left + text.Width() + (CellRect.Width() - skin.Width());
    // The height grows the same way unless FUseSkinCellHeight is on, in which case the skin's text
    // height is used as it is.
    const int d = FUseSkinCellHeight ? 0 : CellRect.Height() - skin.Height();
    r.Bottom = r.Top + text.Height() + d;
    return r;
}

// ---- messages

void TskSkinCustomGrid::WndProc(TMessage& Message) {
    TskSkinControl::WndProc(Message);
}

} // namespace vd
