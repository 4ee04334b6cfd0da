// Scrolling: the top-left cell (or a pixel offset for a single column) and the external skinned
// scroll bars, which always run 0..127 in cell mode.
#include "platform/vcl/Application.h"
#include "skin/controls/SkinScrollBar.h"
#include "skin/extra/grids/SkinGrid.h"
#include "skin/extra/grids/SkinGridNav.h"
#include "skin/extra/grids/SkinInplaceEdit.h"

#include <algorithm>

namespace vd {

void TskSkinCustomGrid::UnwireScrollBar(TskSkinScrollBar* Bar) {
    // A detached bar keeps no handlers, so it no longer sends its scroll events to this grid.
    if (!Bar) return;
    // Its events point at this grid.
    Bar->OnChange = Bar->OnLastChange = Bar->OnUpButtonClick = Bar->OnDownButtonClick = Bar->OnPageUp =
        Bar->OnPageDown = nullptr;
}

void TskSkinCustomGrid::SetHScrollBar(TskSkinScrollBar* Bar) {
    // The previous bar is unwired only when it is being replaced, so setting the same bar again
    // keeps its handlers.
    if (FHScrollBar && FHScrollBar != Bar) UnwireScrollBar(FHScrollBar);
    FHScrollBar = Bar;
    if (!Bar) return;
    Bar->SetEnabled(true);
    // The bar starts hidden; ShowNeededScrollBars decides whether the grid needs it and schedules
    // it to be shown.
    Bar->SetVisible(false);
    WireScrollBarEvents(Bar, true);
    ShowNeededScrollBars(true);
}

void TskSkinCustomGrid::SetVScrollBar(TskSkinScrollBar* Bar) {
    if (FVScrollBar && FVScrollBar != Bar) UnwireScrollBar(FVScrollBar);
    FVScrollBar = Bar;
    if (!Bar) return;
    Bar->SetEnabled(true);
    Bar->SetVisible(false);
    WireScrollBarEvents(Bar, false);
    ShowNeededScrollBars(true);
}

void TskSkinCustomGrid::WireScrollBarEvents(TskSkinScrollBar* Bar, bool Horizontal) {
    // Bar events become the window's own WM_HSCROLL or WM_VSCROLL messages, and only while the
    // grid has a handle.
    auto send = [this, Horizontal](int code, int pos) {
        if (HandleAllocated())
            SendMessage(Handle(), Horizontal ? WM_HSCROLL : WM_VSCROLL, MakeScrollWParam(code, pos), 0);
    };
    if (Horizontal) {
        // In cell mode the horizontal buttons move the bar's 0..127 position by SmallChange and
        // report it as a thumb position, so the view follows the bar.
        Bar->OnUpButtonClick = [Bar, send](TObject*) {
            Bar->SetPosition(Bar->Position() + Bar->SmallChange());
            send(SB_THUMBPOSITION, Bar->Position());
        };
        Bar->OnDownButtonClick = [Bar, send](TObject*) {
            Bar->SetPosition(Bar->Position() - Bar->SmallChange());
            send(SB_THUMBPOSITION, Bar->Position());
        };
    } else {
        // The bar's up button scrolls down: its buttons are named for the value, not the view.
        Bar->OnUpButtonClick = [send](TObject*) { send(SB_LINEDOWN, 0); };
        Bar->OnDownButtonClick = [send](TObject*) { send(SB_LINEUP, 0); };
    }
    Bar->OnPageUp = [send](TObject*) { send(SB_PAGEUP, 0); };
    Bar->OnPageDown = [send](TObject*) { send(SB_PAGEDOWN, 0); };
    auto thumb = [Bar, send](TObject*) { send(SB_THUMBPOSITION, Bar->Position()); };
    // With thumb tracking, every position change scrolls the view; otherwise only the change that
    // ends a drag does.
    if (FOptions & goThumbTracking) {
        Bar->OnChange = thumb;
        Bar->OnLastChange = nullptr;
    } else {
        Bar->OnLastChange = thumb;
        Bar->OnChange = nullptr;
    }
}

void TskSkinCustomGrid::SetBarPosition(bool Horizontal, int Value) {
    TskSkinScrollBar* bar = Horizontal ? FHScrollBar : FVScrollBar;
    if (bar) bar->SimpleSetPosition(Value);
}

void TskSkinCustomGrid::UpdateScrollBars(bool IncludeVertical) {
    if (!HandleAllocated()) return;
    const TGridLayout l = CalcLayout();
    const TGridCoord mx = MaxTopLeftFor({FColCount - 1, FRowCount - 1}, l);
    // A one-column grid scrolls by pixels. For example, width 500, room 300 and offset 250 would
    // leave 50 blank pixels at the right (500 - 250 < 300), so the view is scrolled back to offset
    // 200.
    if (FColCount == 1) {
        const int width = GetColWidths(0);
        const int space = l.Horz.ClientExtent - l.Horz.FixedEnd;
        if (FColOffset > 0 && width - FColOffset < space)
            HandleScroll(true, SB_THUMBPOSITION, width - space, true);
        else
            SetBarPosition(true, FColOffset);
    } else {
        // A zero divisor gives -1, which the bar clamps to its minimum.
        SetBarPosition(true, MulDiv(FTopLeft.X - FFixedCols, 127, mx.X - FFixedCols));
    }
    if (IncludeVertical) SetBarPosition(false, MulDiv(FTopLeft.Y - FFixedRows, 127, mx.Y - FFixedRows));
}

void TskSkinCustomGrid::HandleScroll(bool Horizontal, int Code, int Position, bool UseRightToLeft) {
    (void)UseRightToLeft;
    const int factor = 1; // no right-to-left reading here
    // Scrolling takes focus first if the grid can accept it.
    if (Visible() && CanFocus() && TabStop() && !Designing() && HandleAllocated() && GetFocus() != Handle())
        SetFocus();
    TGridLayout l = CalcLayout();
    if (Horizontal && FColCount == 1) {
        const int width = GetColWidths(0);
        const int space = l.Horz.ClientExtent - l.Horz.FixedEnd;
        // The line step is the canvas width of "0", and the room is the client width beside the
        // fixed columns.
        const int ofs = GridColumnOffsetStep(Code, Position, (FOptions & goThumbTracking) != 0, FColOffset,
                                             width, space, Canvas().TextWidth("0") * factor);
        if (ofs != FColOffset) {
            const int old = FColOffset;
            FColOffset = ofs;
            // The old offset minus the new one moves the pixels the opposite way to the offset.
            // The fixed-row cells of column 0 are then invalidated and painted at once, before the
            // bar positions are refreshed.
            ScrollCells(old - ofs, 0, l);
            InvalidateCellRange({0, 0, 0, FFixedRows});
            Update();
            UpdateScrollBars(true);
        }
        return;
    }
    const TGridCoord mx = MaxTopLeftFor({FColCount - 1, FRowCount - 1}, l);
    // This is the top-left that shows the present top-left as its last cell, which gives the
    // page-up distance.
    const TGridCoord back = MaxTopLeftFor(FTopLeft, l);
    const TGridScrollAxis axis{.Min = Horizontal ? FFixedCols : FFixedRows,
                               .Max = Horizontal ? mx.X : mx.Y,
                               .TopLeft = Horizontal ? FTopLeft.X : FTopLeft.Y,
                               .LastFull = Horizontal ? l.Horz.LastFullCell : l.Vert.LastFullCell,
                               .PageBack = Horizontal ? back.X : back.Y,
                               .ThumbTracking = (FOptions & goThumbTracking) != 0};
    TGridCoord neu = FTopLeft;
    (Horizontal ? neu.X : neu.Y) = GridScrollStep(Code, Position, axis, [&](int Cell) {
        return Horizontal ? GetColWidths(Cell) : GetRowHeights(Cell);
    });
    // After the axis step, both axes are clamped once more so that an out-of-range value on the
    // other axis is corrected as well.
    neu = ClampCell(neu, FFixedCols, FFixedRows, mx.X, mx.Y);
    if (!(neu == FTopLeft)) SetTopLeft(neu.X, neu.Y);
}

void TskSkinCustomGrid::SetTopLeft(int ACol, int ARow) {
    if (FTopLeft.X == ACol && FTopLeft.Y == ARow) return;
    // Update flushes pending painting before the window pixels are scrolled, so the scrolled
    // pixels are up to date.
    Update();
    const TGridCoord old = FTopLeft;
    FTopLeft = {ACol, ARow};
    AfterTopLeftMoved(old);
}

void TskSkinCustomGrid::AfterTopLeftMoved(TGridCoord Old) {
    UpdateScrollBars(true);
    const TGridLayout l = CalcLayout();
    bool whole = WholeRepaint;
    // The distance is the sum of the cell extents plus lines between the old and the new first
    // cell. It is negative when moving forward, because the content moves left or up. For example,
    // going from column 2 to 4 over 64-pixel cells with 1-pixel lines gives -130.
    auto distance = [&](const TGridAxisLayout& a, int oldFirst, int newFirst) -> long long {
        const int lo = std::min(oldFirst, newFirst), hi = std::max(oldFirst, newFirst);
        long long d = 0;
        for (int i = lo; i < hi; ++i) {
            d += static_cast<long long>(a.Extent(i)) + a.LineWidth;
            // Once the distance exceeds the scrolling area, no old pixels stay in view, so the
            // whole grid is repainted instead of scrolled.
            if (d > static_cast<long long>(a.GridEnd) - a.FixedEnd) {
                whole = true;
                return 0;
            }
        }
        return newFirst > oldFirst ? -d : d;
    };
    const long long dx = distance(l.Horz, Old.X, FTopLeft.X);
    const long long dy = whole ? 0 : distance(l.Vert, Old.Y, FTopLeft.Y);
    if (whole)
        InvalidateWholeGrid();
    else
        ScrollCells(static_cast<int>(dx), static_cast<int>(dy), l);
    TopLeftWasChanged();
    if (HandleAllocated()) {
        // The strip right of the grid end is repainted; the min keeps at least the last pixel
        // column in it.
        const TRect strip{std::min(l.Horz.GridEnd, Width() - 1), 0, Width(), Height()};
        InvalidateRect(Handle(), &strip, TRUE);
    }
}

void TskSkinCustomGrid::TopLeftWasChanged() {
    if (FEditMode && FEditor) FEditor->MoveTo(CellBounds(FCurrent.X, FCurrent.Y), false);
}

void TskSkinCustomGrid::ScrollCells(int DX, int DY, const TGridLayout& L) {
    if (!HandleAllocated() || (DX == 0 && DY == 0)) return;
    const UINT flags = SW_INVALIDATE | (FDefaultDrawing ? 0u : SW_ERASE);
    const int hf = L.Horz.FixedEnd, vf = L.Vert.FixedEnd, hc = L.Horz.ClientExtent, vc = L.Vert.ClientExtent;
    // A purely horizontal scroll moves everything right of the fixed columns, fixed rows included.
    // A purely vertical scroll moves everything below the fixed rows. A diagonal scroll moves
    // three regions separately so the fixed corner stays put.
    if (DY == 0) {
        const TRect r{hf, 0, hc, vc};
        ScrollWindowEx(Handle(), DX, 0, &r, &r, nullptr, nullptr, flags);
    } else if (DX == 0) {
        const TRect r{0, vf, hc, vc};
        ScrollWindowEx(Handle(), 0, DY, &r, &r, nullptr, nullptr, flags);
    } else {
        const TRect cols{hf, 0, hc, vf};
        ScrollWindowEx(Handle(), DX, 0, &cols, &cols, nullptr, nullptr, flags);
        const TRect rows{0, vf, hf, vc};
        ScrollWindowEx(Handle(), 0, DY, &rows, &rows, nullptr, nullptr, flags);
        const TRect data{hf, vf, hc, vc};
        ScrollWindowEx(Handle(), DX, DY, &data, &data, nullptr, nullptr, flags);
    }
    // In row-select mode the selection is invalidated, so its focus rectangle is redrawn whole.
    if (FOptions & goRowSelect) {
        const TRect s = CellRangeRect(GetSelectionRect(), true);
        if (!s.IsEmpty()) InvalidateRect(Handle(), &s, FALSE);
    }
}

bool TskSkinCustomGrid::CellInView(TGridCoord Cell, const TGridLayout& L) const {
    // Only cells from the top-left through the last whole cell on both axes count as in view; a
    // partly shown cell does not.
    return Cell.X >= FTopLeft.X && Cell.X <= L.Horz.LastFullCell && Cell.Y >= FTopLeft.Y &&
           Cell.Y <= L.Vert.LastFullCell;
}

void TskSkinCustomGrid::ScrollIntoView(TGridCoord Cell) {
    if (!HandleAllocated()) return;
    const TGridLayout l = CalcLayout();
    if (CellInView(Cell, l)) return;
    const TGridCoord old = FTopLeft;
    const TGridCoord mx = MaxTopLeftFor(Cell, l);
    Update();
    // FTopLeft is set directly, and AfterTopLeftMoved then scrolls or repaints from the old
    // position.
    FTopLeft = GridTopLeftShowing(Cell, NavShape(l), mx);
    if (!(FTopLeft == old)) AfterTopLeftMoved(old);
}

void TskSkinCustomGrid::AxisBarStep(bool Horizontal, TskSkinScrollBar* Bar, int& Schedule, bool& Updated,
                                    TGridCoord OldTopLeft) {
    (void)OldTopLeft;
    const TGridLayout l = CalcLayout();
    const TGridCoord mx = MaxTopLeftFor({FColCount - 1, FRowCount - 1}, l);
    const int maxv = Horizontal ? mx.X : mx.Y;
    const int fixed = Horizontal ? FFixedCols : FFixedRows;
    if (Bar) {
        // A bar is needed only when the largest top-left is past the fixed count. Visibility is
        // scheduled through Schedule, not changed here.
        if (maxv > fixed) {
            Bar->SetRange({.Min = 0, .Max = 127, .Position = Bar->Position(), .PageSize = 0});
            const int count = Horizontal ? FColCount : FRowCount;
            const int visible =
                Horizontal ? l.Horz.LastFullCell - FTopLeft.X + 1 : l.Vert.LastFullCell - FTopLeft.Y + 1;
            // A line step is 127 over the number of cells that can scroll. For example, 10 rows, 5
            // visible and 1 fixed give 127 / 4 = 31; the max keeps the step at least 1.
            const int div = std::max(1, count - visible - fixed);
            const int small = std::max(1, 127 / div);
            Bar->SetSmallChange(small);
            Bar->SetLargeChange(small);
            if (!Bar->Visible()) Schedule = 1;
        } else {
            Bar->SetRange({.Min = 0, .Max = 0, .Position = 0, .PageSize = 0});
            if (Bar->Visible()) Schedule = -1;
        }
    }
    int& tl = Horizontal ? FTopLeft.X : FTopLeft.Y;
    // When the grid shrinks or grows its view, a top-left past the new maximum is pulled back.
    // Update runs once, before the first such change on either axis.
    if (maxv < tl) {
        if (!Updated) {
            Update();
            Updated = true;
        }
        tl = std::max(maxv, fixed);
    }
}

void TskSkinCustomGrid::ShowNeededScrollBars(bool IncludeVertical) {
    // FInScrollRange stops a nested call, such as one made while a parent realigns, from running
    // again.
    if (!HandleAllocated() || !Showing() || FInScrollRange) return;
    const int cw = ClientWidth();
    const TGridCoord oldTopLeft = FTopLeft;
    int hSchedule = 0, vSchedule = 0; // 1 show, -1 hide
    bool updated = false;
    auto horizontal = [&] {
        if (FColCount == 1) {
            // In a one-column grid, the bar's range is the pixels of the column that do not fit in
            // the client width.
            const int range = std::max(0, GetColWidths(0) - ClientWidth());
            if (!FHScrollBar) return;
            if (range == 0) {
                if (FHScrollBar->Visible()) hSchedule = -1;
                return;
            }
            FHScrollBar->SetRange(
                {.Min = 0, .Max = range, .Position = FHScrollBar->Position(), .PageSize = 0});
            const int div = std::max(1, FColCount - VisibleColCount() - FFixedCols);
            const int small = std::max(1, FHScrollBar->Max() / div);
            FHScrollBar->SetSmallChange(small);
            FHScrollBar->SetLargeChange(small);
            if (!FHScrollBar->Visible()) hSchedule = 1;
        } else {
            AxisBarStep(true, FHScrollBar, hSchedule, updated, oldTopLeft);
        }
    };
    horizontal();
    if (IncludeVertical) AxisBarStep(false, FVScrollBar, vSchedule, updated, oldTopLeft);
    // The horizontal bar is checked again when the client width changed after the first check.
    if (ClientWidth() != cw) horizontal();
    UpdateScrollBars(true);
    // AfterTopLeftMoved runs only when the checks above moved FTopLeft, and only after the bar
    // positions have been updated.
    if (!(FTopLeft == oldTopLeft)) AfterTopLeftMoved(oldTopLeft);
    bool changed = false;
    FInScrollRange = true;
    try {
        if (FVScrollBar && vSchedule != 0) {
            FVScrollBar->SetVisible(vSchedule > 0);
            changed = true;
        }
        if (FHScrollBar && hSchedule != 0) {
            FHScrollBar->SetVisible(hSchedule > 0);
            changed = true;
        }
        // The horizontal bar's Both is kept in step with whether the vertical bar is shown.
        if (FHScrollBar && FVScrollBar) {
            const bool both = FVScrollBar->Visible();
            if (FHScrollBar->Both() != both) FHScrollBar->SetBoth(both);
        }
        // A shown or hidden bar changes the layout of an aligned grid, so the parent realigns and
        // the grid repaints.
        if (changed && Align() != alNone && Parent()) {
            Parent()->Realign();
            Invalidate();
        }
    } catch (...) {
        // The guard is cleared even when showing a bar or realigning throws, so later calls still
        // work.
        FInScrollRange = false;
        throw;
    }
    FInScrollRange = false;
}

} // namespace vd
