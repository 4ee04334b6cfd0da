// The list box window's keys, mouse, scroll bar messages and wheel.
#include "platform/win/controls/ListBoxState.h"

#include <algorithm>

namespace vd::listbox {

namespace {

// Multiple selection: a plain list toggles the item; an extended one selects it alone, the range
// from the anchor with Shift, and toggles it with Ctrl (Ctrl+Shift adds the range).
void MultiClick(HWND hwnd, ListState& s, int i, WPARAM keys) {
    // Ctrl without Shift, or any click in a non-extended list, toggles the item. Ctrl+Shift takes
    // the range branch with keep set.
    if (!s.Extended() || (keys & (MK_SHIFT | MK_CONTROL)) == MK_CONTROL) {
        Toggle(hwnd, s, i);
    } else if (keys & MK_SHIFT) {
        SelectRange(hwnd, s, i, (keys & MK_CONTROL) != 0);
    } else {
        Select(hwnd, s, i);
        // Only a plain click moves the anchor here. Toggle sets the anchor itself.
        s.anchor = i;
    }
}

} // namespace

void OnKey(HWND hwnd, ListState& s, int vk) {
    // A page is one row less than the rows shown, but at least 1. With 10 rows it moves 9.
    const int page = std::max(1, PageRows(hwnd, s) - 1);
    int i = s.cur;
    switch (vk) {
    case VK_UP:
        // With no caret (-1), Up and Left start at item 0, and Down reaches 0 as -1 + 1.
        i = i < 0 ? 0 : i - 1;
        break;
    case VK_LEFT:
        // In multi-column lists, Left and Right jump a whole column. With 8 rows per column, item
        // 10 goes to 2.
        i = i < 0 ? 0 : i - (s.Columns() ? Rows(hwnd, s) : 1);
        break;
    case VK_DOWN:
        i = i + 1;
        break;
    case VK_RIGHT:
        i = i + (s.Columns() ? Rows(hwnd, s) : 1);
        break;
    case VK_PRIOR:
        i = i - page;
        break;
    case VK_NEXT:
        i = i + page;
        break;
    case VK_HOME:
        i = 0;
        break;
    case VK_END:
        i = s.Count() - 1;
        break;
    case VK_SPACE:
        // Space only toggles in multiple-selection lists with a caret. min keeps a caret past the
        // end on the last item.
        if (!s.Multi() || s.cur < 0 || s.Count() == 0) return;
        Toggle(hwnd, s, std::min(s.cur, s.Count() - 1));
        Notify(hwnd, LBN_SELCHANGE);
        return;
    default:
        return;
    }
    if (s.Count() == 0) return;
    // Moves are clamped to the list. PageDown by 9 from item 95 of 100 lands on 99.
    i = std::clamp(i, 0, s.Count() - 1);
    // Multiple-selection lists notify even when the caret did not move.
    if (s.Multi()) {
        MoveMultiCaret(hwnd, s, i);
        Notify(hwnd, LBN_SELCHANGE);
        return;
    }
    // changed is taken before Select, because Select overwrites cur.
    const bool changed = i != s.cur;
    Select(hwnd, s, i);
    if (changed) Notify(hwnd, LBN_SELCHANGE);
}

void OnButtonDown(HWND hwnd, ListState& s, WPARAM keys, LPARAM lParam, bool dbl) {
    if (!s.noFocus && GetFocus() != hwnd) SetFocus(hwnd);
    // SetFocus runs focus handlers synchronously, so the window may be gone by the time it
    // returns.
    if (!IsWindow(hwnd)) return;
    const int i = ItemFromPoint(hwnd, s, LParamToPoint(lParam));
    // A double click selects the item alone, even in a multiple-selection list.
    if (i >= 0 && s.Multi() && !dbl)
        MultiClick(hwnd, s, i, keys);
    else if (i >= 0)
        Select(hwnd, s, i);
    // A double click notifies the parent and does not start tracking.
    if (dbl) {
        Notify(hwnd, LBN_DBLCLK);
        return;
    }
    s.tracking = true;
    SetCapture(hwnd);
}

void OnMouseMove(HWND hwnd, ListState& s, LPARAM lParam) {
    if (!s.tracking) return;
    const TPoint p = LParamToPoint(lParam);
    const int rows = std::max(1, FullRows(hwnd, s));
    // Above the list gives the row before top, and below the last full row gives the row after it.
    // Select or SelectRange then scrolls that item into view, so holding the button outside
    // scrolls the list. With top 5, 10 rows and a height of 16, y = -3 gives 4 and y = 170 gives
    // 15.
    int i = s.top + (p.Y < 0 ? -1 : p.Y / std::max(1, s.itemHeight));
    if (p.Y >= rows * s.itemHeight) i = s.top + rows;
    if (s.Count() == 0) return;
    i = std::clamp(i, 0, s.Count() - 1);
    // A drag over a plain multiple list moves nothing; over an extended one it stretches the range.
    if (s.Multi()) {
        // The range is redone only when the pointer reaches a different item.
        if (s.Extended() && i != s.cur) SelectRange(hwnd, s, i, false);
        return;
    }
    Select(hwnd, s, i);
}

void OnButtonUp(HWND hwnd, ListState& s) {
    if (!s.tracking) return;
    s.tracking = false;
    if (GetCapture() == hwnd) ReleaseCapture();
    // The release always notifies, whether or not the selection changed.
    Notify(hwnd, LBN_SELCHANGE);
}

void OnScroll(HWND hwnd, ListState& s, WPARAM wParam) {
    const int page = std::max(1, FullRows(hwnd, s));
    switch (ScrollCode(wParam)) {
    case SB_LINEUP:
        SetTop(hwnd, s, s.top - 1);
        break;
    case SB_LINEDOWN:
        SetTop(hwnd, s, s.top + 1);
        break;
    case SB_PAGEUP:
        SetTop(hwnd, s, s.top - page);
        break;
    case SB_PAGEDOWN:
        SetTop(hwnd, s, s.top + page);
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        SetTop(hwnd, s, ScrollPos(wParam));
        break;
    case SB_TOP:
        SetTop(hwnd, s, 0);
        break;
    case SB_BOTTOM:
        // SetTop clamps this to the last full page.
        SetTop(hwnd, s, s.Count());
        break;
    default:
        break;
    }
}

// Multi-column lists scroll across by columns.
void OnColumnScroll(HWND hwnd, ListState& s, WPARAM wParam) {
    const int rows = Rows(hwnd, s), col = s.top / rows, page = VisibleColumns(hwnd, s);
    // Entry k is the target column for scroll code k: LINEUP, LINEDOWN, PAGEUP, PAGEDOWN,
    // THUMBPOSITION, THUMBTRACK, TOP, BOTTOM. SB_ENDSCROLL and higher codes do nothing. The target
    // column times rows gives the first item to show, and SetTop clamps it.
    const int to[] = {col - 1,           col + 1,           col - page, col + page,
                      ScrollPos(wParam), ScrollPos(wParam), 0,          UsedColumns(hwnd, s)};
    const int code = ScrollCode(wParam);
    if (code >= 0 && code <= SB_BOTTOM) SetTop(hwnd, s, to[code] * rows);
}

// Three lines per notch, at most a page.
void OnWheel(HWND hwnd, ListState& s, WPARAM wParam) {
    // The signed delta accumulates, so small deltas add up. Three deltas of 40 make one notch. The
    // remainder keeps its sign: -200 gives -1 notch with -80 left over.
    s.wheelRest += static_cast<std::int16_t>(HiWord(wParam));
    const int notches = s.wheelRest / WHEEL_DELTA;
    s.wheelRest %= WHEEL_DELTA;
    const int lines = std::min(3, std::max(1, FullRows(hwnd, s)));
    // A positive delta (wheel away from the user) lowers top and shows earlier items.
    SetTop(hwnd, s, s.top - notches * lines);
}

} // namespace vd::listbox
