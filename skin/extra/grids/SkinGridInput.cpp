// Keys, mouse, wheel and the selection timer: navigation, range selection with timed scrolling,
// sizing columns and rows by their lines and moving them by their fixed cells.
#include "platform/gfx/Gdi.h"
#include "platform/vcl/Application.h"
#include "platform/win/MouseMessage.h"
#include "skin/controls/SkinScrollBar.h"
#include "skin/extra/grids/SkinGrid.h"
#include "skin/extra/grids/SkinGridNav.h"
#include "skin/extra/grids/SkinInplaceEdit.h"

#include <algorithm>
#include <optional>

namespace vd {

namespace {
// The id of the grid's one timer; WM_TIMER in Dispatch runs TimerTick only for this id.
constexpr std::uintptr_t kSelectionTimer = 1;
// The period handed to SetTimer. Each tick moves the anchor or the move target by at most one
// cell, so it sets how fast a held mouse scrolls.
constexpr UINT kSelectionInterval = 60;

// End points of an inverted line in the grid's client coordinates.
struct TXorLine {
    TPoint From, To;
};

// Inverts a dotted line straight on the window, so drawing it again takes it away; the pen is
// left solid, copying and one pixel wide, with or without a line.
void DrawXorLine(TCanvas& c, HWND wnd, int penWidth, const std::optional<TXorLine>& line) {
    // The canvas is pointed at a DC of the window itself, not a paint DC, so the line can be drawn
    // and taken away between paints. The canvas is detached again before the DC is released.
    HDC dc = GetDC(wnd);
    c.SetHandle(dc);
    c.Pen().Style = psDot;
    c.Pen().Mode = pmXor;
    c.Pen().Width = penWidth;
    c.Pen().Color = clWhite;
    if (line) {
        c.MoveTo(line->From.X, line->From.Y);
        c.LineTo(line->To.X, line->To.Y);
    }
    // The pen is put back so later painting through the same canvas draws normally and not by
    // inversion.
    c.Pen().Width = 1;
    c.Pen().Style = psSolid;
    c.Pen().Mode = pmCopy;
    c.SetHandle(nullptr);
    ReleaseDC(wnd, dc);
}
} // namespace

// FTimerOn records whether SetTimer succeeded, so StopTimer kills only a timer that exists.
// Without a window handle the timer stays off and nothing scrolls by time.
void TskSkinCustomGrid::StartTimer() {
    if (HandleAllocated()) FTimerOn = SetTimer(Handle(), kSelectionTimer, kSelectionInterval) != 0;
}

void TskSkinCustomGrid::StopTimer() {
    if (FTimerOn && HandleAllocated()) KillTimer(Handle(), kSelectionTimer);
    // Cleared even without a handle, so a later StartTimer starts from a known state.
    FTimerOn = false;
}

void TskSkinCustomGrid::KeyDown(Word& Key, TShiftState Shift) {
    // From the editor or, while its cell is scrolled out of view, from the grid itself.
    if (Key == VK_ESCAPE) RestoreEditorText();
    // The base handler runs first, so the control's key event can change Key or zero it before the
    // grid acts on it.
    TskSkinControl::KeyDown(Key, Shift);
    // A refused key becomes 0, so neither F2 nor navigation below reacts to it.
    if (!AcceptsGridKey(Key, Shift)) Key = 0;
    // SetEditMode(true) also puts the caret at the end of the editor's text, not selecting it all.
    if (Key == VK_F2 && !(Shift & ssCtrl)) SetEditMode(true);
    // The key's move is computed from the layout's shape, with IsTabStop deciding which columns
    // Tab may land on. The result holds the new current cell, the new top-left cell and the shift
    // state to apply.
    const TGridKeyMove m =
        GridKeyMove(Key, Shift, NavShape(CalcLayout()), FCurrent, [this](int Col) { return IsTabStop(Col); });
    // An editor that refuses to let go keeps the cell, and the view stays with it.
    if (!(m.Current == FCurrent) && !EditorMayClose()) return;
    // The view moves first, then the cell. The anchor stays put when the move's shift state has
    // Shift, which extends the selection.
    if (!(m.TopLeft == FTopLeft)) SetTopLeft(m.TopLeft.X, m.TopLeft.Y);
    if (!(m.Current == FCurrent)) MoveToCell(m.Current.X, m.Current.Y, !(m.Shift & ssShift));
}

void TskSkinCustomGrid::KeyPress(TKeyChar& Key) {
    TskSkinControl::KeyPress(Key);
    // With goAlwaysShowEditor the editor never closes on Enter, so char 13 is left alone.
    // Otherwise Enter opens the editor, or closes it when the editor lets go.
    if (!(FOptions & goAlwaysShowEditor) && Key == 13) {
        if (!FEditMode)
            EnterEditMode();
        else if (EditorMayClose())
            LeaveEditMode();
        // Consumed whether the editor closed or refused, so nothing after this handler sees the
        // Enter.
        Key = 0;
    }
}

// At design time both sizing options count as on, so columns and rows can be sized there whatever
// FOptions holds.
TskSkinCustomGrid::TSizingHit TskSkinCustomGrid::FindSizingEdge(int X, int Y, const TGridLayout& L) const {
    TSizingHit hit;
    TGridOptions opts = FOptions;
    if (Designing()) opts |= goRowSizing | goColSizing;
    if (!(opts & (goColSizing | goRowSizing))) return hit;
    auto test = [&](const TGridAxisLayout& a, int p, TskGridState state) {
        int range = a.LineWidth, back = 0;
        if (range < 7) {
            range = 7;
            back = (7 - a.LineWidth) / 2;
        }
        // The sum is kept in 64 bits so many large extents cannot overflow before the GridEnd test
        // stops the walk.
        long long line = a.FixedEnd;
        for (int i = a.FirstCell; i < a.CellCount; ++i) {
            line += a.Extent(i);
            if (line > a.GridEnd) break;
            if (line - back <= p && p <= line - back + range) {
                hit = {state, i, static_cast<int>(line), static_cast<int>(line - p)};
                return;
            }
            line += a.LineWidth;
        }
        // When the grid exactly fills the client area, the cell cut by the edge can be sized from
        // the last few pixels before GridEnd.
        if (a.GridEnd == a.ClientExtent && a.GridEnd - back <= p && p <= a.GridEnd)
            hit = {state, a.LastFullCell + 1, a.GridEnd, a.GridEnd - p};
    };
    // Columns size only from the band of the fixed rows, and rows only from the band of the fixed
    // columns. A point right of the fixed columns with column sizing on is never tested for rows.
    if (X >= L.Horz.FixedEnd && (opts & goColSizing)) {
        if (Y < L.Vert.FixedEnd) test(L.Horz, X, gsColSizing);
    } else if (Y >= L.Vert.FixedEnd && (opts & goRowSizing) && X < L.Horz.FixedEnd) {
        test(L.Vert, Y, gsRowSizing);
    }
    return hit;
}

// The line spans the whole client area at FSizingPos. Drawing it inverts pixels, so callers draw
// once to erase the old position, change FSizingPos, then draw again.
void TskSkinCustomGrid::DrawSizingLine(const TGridLayout& L) {
    if (!HandleAllocated()) return;
    std::optional<TXorLine> line;
    if (FGridState == gsRowSizing)
        line = TXorLine{{0, FSizingPos}, {L.Horz.ClientExtent, FSizingPos}};
    else if (FGridState == gsColSizing)
        line = TXorLine{{FSizingPos, 0}, {FSizingPos, L.Vert.ClientExtent}};
    DrawXorLine(Canvas(), Handle(), 1, line);
}

// A 5-pixel line marks where the moved row or column will land. It goes at the far edge of the
// target cell when moving forward (FMoveIndex < FMovePos) and at the near edge otherwise.
void TskSkinCustomGrid::DrawMoveLine() {
    if (!HandleAllocated()) return;
    std::optional<TXorLine> line;
    if (FGridState == gsRowMoving) {
        const TRect r = CellBounds(0, FMovePos);
        const int y = FMoveIndex < FMovePos ? r.Bottom : r.Top;
        line = TXorLine{{0, y}, {ClientWidth(), y}};
    } else if (FGridState == gsColMoving) {
        const TRect r = CellBounds(FMovePos, 0);
        const int x = FMoveIndex < FMovePos ? r.Right : r.Left;
        line = TXorLine{{x, 0}, {x, ClientHeight()}};
    }
    DrawXorLine(Canvas(), Handle(), 5, line);
    // Each call flips this flag, which tracks whether the line is on screen so cleanup erases it
    // only when it is shown.
    FMoveLineDrawn = !FMoveLineDrawn;
}

void TskSkinCustomGrid::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    // An editor that refuses to be left keeps the focus; the mouse capture is dropped and the
    // click is ignored.
    if (!EditorMayClose()) {
        SetMouseCapture(false);
        return;
    }
    CloseEditor();
    // The grid takes the focus first; if it is still not the active grid after that, the click
    // goes no further.
    if (!Designing() && (CanFocus() || !GetParentForm(this))) {
        if (HandleAllocated() && GetFocus() != Handle()) SetFocus();
        if (!IsActiveGrid()) {
            SetMouseCapture(false);
            return;
        }
    }
    if (Button == mbLeft && (Shift & ssDouble)) {
        DblClick();
    } else if (Button == mbLeft) {
        // One layout serves both the sizing test and the cell under the mouse, so both see the
        // same geometry.
        TGridLayout l = CalcLayout();
        const TSizingHit hit = FindSizingEdge(X, Y, l);
        // A sizing edge wins over the cell beneath it. The hit's index, edge position and cursor
        // offset are kept for MouseMove and MouseUp, and the first inverted line is drawn.
        if (hit.State != gsNormal) {
            FGridState = hit.State;
            FSizingIndex = hit.Index;
            FSizingPos = hit.Pos;
            FSizingOfs = hit.Offset;
            DrawSizingLine(l);
            return;
        }
        const TGridCoord cell = CellAtPoint(X, Y, l);
        const bool fixedCol = cell.X >= 0 && cell.X < FFixedCols;
        const bool fixedRow = cell.Y >= 0 && cell.Y < FFixedRows;
        if (fixedCol || fixedRow) {
            // A body row's cell in a fixed column starts a row move, and a body column's cell in a
            // fixed row starts a column move. The MayBegin hooks may refuse or change FMovePos by
            // reference.
            if ((FOptions & goRowMoving) && fixedCol && cell.Y >= FFixedRows) {
                FMoveIndex = cell.Y;
                FMovePos = cell.Y;
                if (MayBeginRowMove(FMoveIndex, FMovePos, {X, Y})) {
                    FGridState = gsRowMoving;
                    // Pending paints are done before the inverted line is drawn, so no later paint
                    // lands on top of it. The flag is cleared so the draw's flip leaves it true.
                    Update();
                    FMoveLineDrawn = false;
                    DrawMoveLine();
                    StartTimer();
                }
            } else if ((FOptions & goColMoving) && fixedRow && cell.X >= FFixedCols) {
                FMoveIndex = cell.X;
                FMovePos = cell.X;
                if (MayBeginColumnMove(FMoveIndex, FMovePos, {X, Y})) {
                    FGridState = gsColMoving;
                    Update();
                    FMoveLineDrawn = false;
                    DrawMoveLine();
                    StartTimer();
                }
            }
        } else if (cell.X >= 0 && cell.Y >= 0) {
            // With editing on, a click on the current cell opens the editor; a click elsewhere
            // moves there with the anchor following and places the editor.
            if (FOptions & goEditing) {
                if (cell == FCurrent) {
                    EnterEditMode();
                } else {
                    MoveCurrentCell(cell.X, cell.Y, true, true);
                    PlaceEditor();
                }
                Click();
            } else {
                // Without editing a drag selects. Shift-click moves only the anchor, extending the
                // selection from the current cell.
                FGridState = gsSelecting;
                StartTimer();
                if (Shift & ssShift)
                    SetAnchorCell(cell);
                else
                    MoveCurrentCell(cell.X, cell.Y, true, true);
            }
        }
    }
    // If the base handler's mouse event throws a std::exception, any move line is erased and the
    // exception goes no further; other exceptions pass on.
    try {
        TskSkinControl::MouseDown(Button, Shift, X, Y);
    } catch (const std::exception&) {
        if (FMoveLineDrawn) DrawMoveLine();
    }
}

// M is the mouse coordinate on the moving axis, and Cell is the cell under it, negative when there
// is none.
void TskSkinCustomGrid::MoveAdjust(int M, int Cell, bool Horizontal, TPoint P) {
    TGridLayout l = CalcLayout();
    const TGridAxisLayout* a = Horizontal ? &l.Horz : &l.Vert;
    const int count = Horizontal ? FColCount : FRowCount;
    if (Cell == FMovePos) return;
    if (FMovePos == a->FirstCell && M < a->FixedEnd) return;
    if (FMovePos == count - 1 && M > a->GridEnd) return;
    // The line is erased before any scroll or change of FMovePos and redrawn at the end, so
    // exactly one line remains.
    DrawMoveLine();
    // Over the fixed area the view scrolls back one line and the target becomes the first visible
    // cell. Past the full cells it scrolls forward only from the last full cell, when more cells
    // follow.
    if (M < a->FixedEnd) {
        if (FMovePos > a->FirstCell) {
            HandleScroll(Horizontal, SB_LINEUP, 0, false);
            Update();
            // The layout is taken again because the scroll changed FirstCell and LastFullCell.
            l = CalcLayout();
            a = Horizontal ? &l.Horz : &l.Vert;
        }
        Cell = a->FirstCell;
    } else if (M >= a->FullCellsEnd) {
        if (FMovePos == a->LastFullCell && FMovePos < count - 1) {
            HandleScroll(Horizontal, SB_LINEDOWN, 0, false);
            Update();
            l = CalcLayout();
            a = Horizontal ? &l.Horz : &l.Vert;
        }
        Cell = a->LastFullCell;
    } else if (Cell < 0) {
        Cell = FMovePos;
    }
    // A refusal by the hook leaves FMovePos unchanged, and the line is redrawn where it was.
    const bool ok = Horizontal ? MayMoveColumnTo(FMoveIndex, Cell, P) : MayMoveRowTo(FMoveIndex, Cell, P);
    if (ok) FMovePos = Cell;
    DrawMoveLine();
}

void TskSkinCustomGrid::MouseMove(TShiftState Shift, int X, int Y) {
    const TGridLayout l = CalcLayout();
    switch (FGridState) {
    case gsSelecting:
    case gsRowMoving:
    case gsColMoving: {
        const TGridCoord cell = CellAtPoint(X, Y, l);
        // Only body cells count, up to the one partly shown after the last full cell, so the fixed
        // area never becomes an anchor or a move target.
        if (cell.X >= FFixedCols && cell.Y >= FFixedRows && cell.X <= l.Horz.LastFullCell + 1 &&
            cell.Y <= l.Vert.LastFullCell + 1) {
            if (FGridState == gsSelecting) {
                if (!(cell == FAnchor)) SetAnchorCell(cell);
            } else if (FGridState == gsColMoving) {
                MoveAdjust(X, cell.X, true, {X, Y});
            } else {
                MoveAdjust(Y, cell.Y, false, {X, Y});
            }
        }
        break;
    }
    case gsRowSizing:
    case gsColSizing:
        DrawSizingLine(l);
        // The stored offset keeps the line at the same distance from the cursor as when the drag
        // began.
        FSizingPos = (FGridState == gsRowSizing ? Y : X) + FSizingOfs;
        DrawSizingLine(l);
        break;
    default:
        break;
    }
    TskSkinControl::MouseMove(Shift, X, Y);
}

void TskSkinCustomGrid::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    try {
        switch (FGridState) {
        case gsSelecting:
            // A final move takes the anchor to the release point before the timer stops.
            MouseMove(Shift, X, Y);
            StopTimer();
            PlaceEditor();
            Click();
            break;
        case gsRowSizing:
        case gsColSizing: {
            const TGridLayout l = CalcLayout();
            DrawSizingLine(l);
            const bool rows = FGridState == gsRowSizing;
            const TGridAxisLayout& a = rows ? l.Vert : l.Horz;
            // The sized cell's start is FixedEnd plus the extent and line of each visible cell
            // before it. Example: FixedEnd 65, FirstCell 1, FSizingIndex 2, widths 64, LineWidth 1
            // gives start 130. Releasing at 200 sets width 70.
            long long start = a.FixedEnd;
            for (int i = a.FirstCell; i < FSizingIndex && i < a.CellCount; ++i)
                start += static_cast<long long>(a.Extent(i)) + a.LineWidth;
            const long long size = FSizingPos - start;
            // Sizes of 1 pixel or less are ignored, and large ones are capped at INT_MAX / 4.
            if (size > 1 && FSizingIndex < a.CellCount) {
                const int v = static_cast<int>(std::min<long long>(size, INT_MAX / 4));
                if (rows)
                    SetRowHeights(FSizingIndex, v);
                else
                    SetColWidths(FSizingIndex, v);
                NotifyDesigner();
            }
            break;
        }
        case gsRowMoving:
        case gsColMoving: {
            if (FMoveLineDrawn) DrawMoveLine();
            StopTimer();
            const bool rows = FGridState == gsRowMoving;
            const bool ok = rows ? MayEndRowMove(FMoveIndex, FMovePos, {X, Y})
                                 : MayEndColumnMove(FMoveIndex, FMovePos, {X, Y});
            // A move to the same place, or one refused by MayEnd hooks, changes nothing.
            if (ok && FMoveIndex != FMovePos) {
                if (rows)
                    MoveRow(FMoveIndex, FMovePos);
                else
                    MoveColumn(FMoveIndex, FMovePos);
                NotifyDesigner();
            }
            PlaceEditor();
            break;
        }
        default:
            PlaceEditor();
            break;
        }
    } catch (...) {
        FGridState = gsNormal;
        StopTimer();
        throw;
    }
    FGridState = gsNormal;
    TskSkinControl::MouseUp(Button, Shift, X, Y);
}

// The cursor is read from the screen, so a mouse held still outside the cells keeps scrolling on
// every tick.
void TskSkinCustomGrid::TimerTick() {
    if (FGridState != gsSelecting && FGridState != gsRowMoving && FGridState != gsColMoving) return;
    TPoint p;
    GetCursorPos(p);
    p = ScreenToClient(p);
    const TGridLayout l = CalcLayout();
    const TGridCoord cell = CellAtPoint(p.X, p.Y, l);
    if (FGridState == gsSelecting) {
        unsigned dirs = 0;
        // Each side the cursor is past adds one direction bit; corners set two, moving the anchor
        // diagonally.
        if (p.X < l.Horz.FixedEnd) dirs |= sdLeft;
        if (p.X > l.Horz.FullCellsEnd) dirs |= sdRight;
        if (p.Y < l.Vert.FixedEnd) dirs |= sdUp;
        if (p.Y > l.Vert.FullCellsEnd) dirs |= sdDown;
        if (dirs) SelectionTimerStep(dirs);
    } else if (FGridState == gsRowMoving) {
        MoveAdjust(p.Y, cell.Y, false, p);
    } else {
        MoveAdjust(p.X, cell.X, true, p);
    }
}

// The anchor moves one cell per direction and never into fixed cells or beyond the last column or
// row.
void TskSkinCustomGrid::SelectionTimerStep(unsigned Directions) {
    TGridCoord a = FAnchor;
    if ((Directions & sdLeft) && a.X > FFixedCols) --a.X;
    if ((Directions & sdRight) && a.X < FColCount - 1) ++a.X;
    if ((Directions & sdUp) && a.Y > FFixedRows) --a.Y;
    if ((Directions & sdDown) && a.Y < FRowCount - 1) ++a.Y;
    if (!(a == FAnchor)) SetAnchorCell(a);
}

// Undoes what each state drew or started: the sizing line is erased by drawing it again, and a
// shown move line is erased. No width, height or order changes.
void TskSkinCustomGrid::CancelGridState() {
    switch (FGridState) {
    case gsSelecting:
        StopTimer();
        break;
    case gsRowSizing:
    case gsColSizing:
        DrawSizingLine(CalcLayout());
        break;
    case gsRowMoving:
    case gsColMoving:
        if (FMoveLineDrawn) DrawMoveLine();
        StopTimer();
        break;
    default:
        break;
    }
    FGridState = gsNormal;
}

// The control's own wheel handler goes first; if it did not handle the wheel, the current row
// moves down one when the editor lets go. True is returned either way.
bool TskSkinCustomGrid::DoMouseWheelDown(TShiftState Shift, TPoint MousePos) {
    if (!TskSkinControl::DoMouseWheelDown(Shift, MousePos) && FCurrent.Y < FRowCount - 1 && EditorMayClose())
        SetCurrentRow(FCurrent.Y + 1);
    return true;
}

bool TskSkinCustomGrid::DoMouseWheelUp(TShiftState Shift, TPoint MousePos) {
    // Moving up stops at the first body row.
    if (!TskSkinControl::DoMouseWheelUp(Shift, MousePos) && FCurrent.Y > FFixedRows && EditorMayClose())
        SetCurrentRow(FCurrent.Y - 1);
    return true;
}

void TskSkinCustomGrid::DoExit() {
    TskSkinControl::DoExit();
    // Losing the focus closes the editor unless it always shows or refuses to be left.
    if (!(FOptions & goAlwaysShowEditor) && EditorMayClose()) LeaveEditMode();
}

void TskSkinCustomGrid::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    // Arrows are always wanted. Tabs and characters are wanted only without row select, and then
    // only with their options.
    case WM_GETDLGCODE:
        Message.Result = DLGC_WANTARROWS;
        if (!(FOptions & goRowSelect)) {
            if (FOptions & goTabs) Message.Result |= DLGC_WANTTAB;
            if (FOptions & goEditing) Message.Result |= DLGC_WANTCHARS;
        }
        return;
    case CM_WANTSPECIALKEY:
        TskSkinControl::Dispatch(Message);
        // With editing on, a result of 1 claims Return for the grid, so KeyPress can open and
        // close the editor with it.
        if ((FOptions & goEditing) && Message.WParam == VK_RETURN) Message.Result = 1;
        return;
    case WM_CHAR: {
        const auto ch = static_cast<TKeyChar>(Message.WParam);
        // Backspace or any printable char opens the editor and is posted on to it, so the first
        // key typed reaches the editor.
        if ((FOptions & goEditing) && (ch == 8 || ch >= 32)) {
            EnterEditModeWithChar(ch);
            Message.Result = 0;
            return;
        }
        TskSkinControl::Dispatch(Message);
        return;
    }
    case WM_SETFOCUS:
        TskSkinControl::Dispatch(Message);
        // Focus coming back from the grid's own editor is skipped, so the editor is not placed and
        // reloaded again.
        if (!FEditor || !FEditor->HandleAllocated() ||
            reinterpret_cast<HWND>(Message.WParam) != FEditor->Handle()) {
            InvalidateCellRange(GetSelectionRect());
            Invalidate(); // the row focus rectangle shows with the focus
            PlaceEditor();
        }
        return;
    case WM_KILLFOCUS:
        TskSkinControl::Dispatch(Message);
        Invalidate();
        // Focus going to the grid's own editor does not close it.
        if (FEditor &&
            (!FEditor->HandleAllocated() || reinterpret_cast<HWND>(Message.WParam) != FEditor->Handle()) &&
            EditorMayClose())
            CloseEditor();
        return;
    case WM_REFOCUSEDITOR:
        RefocusEditor();
        return;
    case WM_LBUTTONDOWN:
        if (FEditor) FEditor->NoteGridClick(static_cast<std::uint32_t>(GetMessageTime()));
        TskSkinControl::Dispatch(Message);
        return;
    case WM_NCHITTEST:
        TskSkinControl::Dispatch(Message);
        // Remembered because WM_SETCURSOR carries no coordinates.
        FHitTest = ScreenToClient(TMouseMessage(Message).Point());
        return;
    case WM_SETCURSOR:
        if (TMouseMessage(Message).HitCode() == HTCLIENT) {
            TskGridState state = FGridState;
            // During sizing the split cursor stays; otherwise it shows while the remembered point
            // is over a sizing edge.
            if (state == gsNormal) state = FindSizingEdge(FHitTest.X, FHitTest.Y, CalcLayout()).State;
            if (state == gsRowSizing || state == gsColSizing) {
                SetCursorShape(CursorToShape(state == gsRowSizing ? crVSplit : crHSplit));
                Message.Result = 1;
                return;
            }
        }
        TskSkinControl::Dispatch(Message);
        return;
    case WM_CANCELMODE:
        TskSkinControl::Dispatch(Message);
        CancelGridState();
        return;
    case CM_CANCELMODE:
        // The editor hears the cancel too, so its own mouse state ends with the grid's.
        if (FEditor && FEditor->HandleAllocated())
            FEditor->Perform(Message.Msg, Message.WParam, Message.LParam);
        TskSkinControl::Dispatch(Message);
        CancelGridState();
        return;
    case CM_FONTCHANGED:
        if (FEditor) FEditor->Font().Assign(Font());
        TskSkinControl::Dispatch(Message);
        return;
    case CM_VISIBLECHANGED:
        TskSkinControl::Dispatch(Message);
        // The external bars are separate controls and follow the grid's visibility here.
        if (FVScrollBar) FVScrollBar->SetVisible(Visible());
        if (FHScrollBar) FHScrollBar->SetVisible(Visible());
        return;
    case WM_TIMER:
        TskSkinControl::Dispatch(Message);
        if (Message.WParam == kSelectionTimer) TimerTick();
        return;
    case WM_HSCROLL:
    case WM_VSCROLL:
        HandleScroll(Message.Msg == WM_HSCROLL, ScrollCode(Message.WParam), ScrollPos(Message.WParam), true);
        Message.Result = 0;
        return;
    case WM_SIZE: {
        // A smaller view keeps the current cell in sight when it was before.
        const bool wasInView = FViewSize.cx > 0 && FViewSize.cy > 0 &&
                               CellInView(FCurrent, CalcLayout(FViewSize.cx, FViewSize.cy));
        TskSkinControl::Dispatch(Message);
        if (FSkinIndex == -1 && (FOptions & goRowSelect)) InvalidateWholeGrid();
        if (!FInScrollRange) ShowNeededScrollBars(true);
        const TRect client = GetClientRect();
        FViewSize = {client.Width(), client.Height()};
        if (wasInView) ScrollIntoView(FCurrent);
        return;
    }
    case WM_PAINT:
        // The bars first: one that shows or hides resizes the grid, and whatever that makes it
        // paint again (its columns fitted to the new width) is painted now; an area made invalid
        // after this paint has begun is dropped with the paint's end.
        if (!FInScrollRange && !FBarsBeforePaint) {
            // The flag stops ShowNeededScrollBars from deciding the bars again if it makes the
            // grid paint, and it is cleared on failure too.
            FBarsBeforePaint = true;
            try {
                ShowNeededScrollBars(true);
            } catch (...) {
                FBarsBeforePaint = false;
                throw;
            }
            FBarsBeforePaint = false;
        }
        TskSkinControl::Dispatch(Message);
        return;
    case WM_COMMAND:
        // Each change in the editor's text is stored in its cell at once; other WM_COMMAND
        // messages are not passed on.
        if (FEditor && FEditor->HandleAllocated() &&
            reinterpret_cast<HWND>(Message.LParam) == FEditor->Handle() &&
            HiWord(static_cast<std::uintptr_t>(Message.WParam)) == EN_CHANGE) {
            // The editor takes its text from the window first.
            FEditor->Perform(CN_COMMAND, Message.WParam, Message.LParam);
            StoreEditorText();
        }
        return;
    default:
        TskSkinControl::Dispatch(Message);
    }
}

} // namespace vd
