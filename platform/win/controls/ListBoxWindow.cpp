/*
 * Implements the list box window class and the helpers its input handling shares. Each window's
 * ListState lives in a thread-local map from WM_NCCREATE to WM_NCDESTROY. Messages pass from
 * WindowMessages to SelectionMessages to ItemMessages, and reach DefWindowProc when none of these
 * handles them. top is the index of the first item shown. In multi-column lists items fill columns
 * of Rows() items each, and top is kept on a column start. SetTop, ScrollIntoView and UpdateScroll
 * keep top and the scroll bar consistent. The list paints nothing itself: it asks the parent to
 * draw each visible item with WM_DRAWITEM.
 */
#include "platform/win/controls/ListBoxWindow.h"
#include "platform/win/controls/ListBoxState.h"

#include "platform/gfx/Gdi.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <unordered_map>
#include <vector>

namespace vd {
namespace {

using namespace listbox;

// Each state sits behind a unique_ptr, so its address survives map rehashes.
thread_local std::unordered_map<HWND, std::unique_ptr<ListState>> tLists;

ListState* FindList(HWND hwnd) {
    auto it = tLists.find(hwnd);
    return it == tLists.end() ? nullptr : it->second.get();
}

} // namespace

namespace listbox {

int PageRows(HWND hwnd, const ListState& s) {
    // Unlike FullRows, this counts a partial row's height rounded down but never returns less than
    // 1.
    return std::max(1, GetClientRect(hwnd).Height() / std::max(1, s.itemHeight));
}

// Full rows that fit: the page of the scroll state (0 when not even one fits).
int FullRows(HWND hwnd, const ListState& s) {
    return GetClientRect(hwnd).Height() / std::max(1, s.itemHeight);
}

// Multi-column lists: items run down a column of full rows, then into the next column.
int Rows(HWND hwnd, const ListState& s) {
    return std::max(1, FullRows(hwnd, s));
}

int ColumnWidth(HWND hwnd, const ListState& s) {
    // A width of 0 or less means one column as wide as the client area.
    return s.columnWidth > 0 ? s.columnWidth : std::max(1, GetClientRect(hwnd).Width());
}

int VisibleColumns(HWND hwnd, const ListState& s) {
    return std::max(1, GetClientRect(hwnd).Width() / ColumnWidth(hwnd, s));
}

int UsedColumns(HWND hwnd, const ListState& s) {
    // Rounds up: 25 items in 8-row columns use 4 columns.
    return (s.Count() + Rows(hwnd, s) - 1) / Rows(hwnd, s);
}

void UpdateScroll(HWND hwnd, ListState& s) {
    // Multi-column lists scroll horizontally in columns, and their position is the column index of
    // top.
    if (s.Columns()) {
        SCROLLINFO h;
        h.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        h.nMax = std::max(0, UsedColumns(hwnd, s) - 1);
        h.nPage = static_cast<UINT>(VisibleColumns(hwnd, s));
        h.nPos = s.top / Rows(hwnd, s);
        SetScrollInfo(hwnd, SB_HORZ, h, FALSE);
        return;
    }
    SCROLLINFO si;
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    si.nMin = 0;
    si.nMax = std::max(0, s.Count() - 1);
    si.nPage = static_cast<UINT>(FullRows(hwnd, s));
    si.nPos = s.top;
    SetScrollInfo(hwnd, SB_VERT, si, FALSE);
}

void SetTop(HWND hwnd, ListState& s, int top) {
    // This is the highest top that still fills the view. 100 items with 10 full rows allow 90.
    // With 5 used columns, 2 visible and 8 rows, it is 24.
    const int maxTop = s.Columns()
                           ? std::max(0, UsedColumns(hwnd, s) - VisibleColumns(hwnd, s)) * Rows(hwnd, s)
                           : std::max(0, s.Count() - FullRows(hwnd, s));
    top = std::clamp(top, 0, maxTop);
    // Snaps to a column start, so top 13 with 8 rows becomes 8.
    if (s.Columns()) top -= top % Rows(hwnd, s);
    if (top != s.top) {
        s.top = top;
        InvalidateRect(hwnd, nullptr, TRUE);
    }
    // The scroll bar is refreshed even when top is unchanged, because the item count or the size
    // may have changed.
    UpdateScroll(hwnd, s);
}

void ScrollIntoView(HWND hwnd, ListState& s, int index) {
    if (index < 0) return;
    if (s.Columns()) {
        // With 8 rows, 2 visible columns and top 0, index 20 is in column 2, which is past the
        // view, so top becomes (2 - 2 + 1) * 8 = 8.
        const int rows = Rows(hwnd, s), col = index / rows, first = s.top / rows;
        const int visible = VisibleColumns(hwnd, s);
        if (col < first)
            SetTop(hwnd, s, col * rows);
        else if (col >= first + visible)
            SetTop(hwnd, s, (col - visible + 1) * rows);
        return;
    }
    const int rows = std::max(1, FullRows(hwnd, s));
    if (index < s.top)
        SetTop(hwnd, s, index);
    else if (index >= s.top + rows)
        SetTop(hwnd, s, index - rows + 1);
}

TRect ItemRect(HWND hwnd, const ListState& s, int i) {
    if (s.Columns()) {
        const int rows = Rows(hwnd, s), cw = ColumnWidth(hwnd, s);
        // The column is counted from the first visible one, so items left of the view get negative
        // x.
        const int col = i / rows - s.top / rows, row = i % rows;
        return {col * cw, row * s.itemHeight, (col + 1) * cw, (row + 1) * s.itemHeight};
    }
    const int w = GetClientRect(hwnd).Width();
    return {0, (i - s.top) * s.itemHeight, w, (i - s.top + 1) * s.itemHeight};
}

void Notify(HWND hwnd, Word code) {
    // The control ID goes in the low word and the code in the high word. Without a parent, nothing
    // is sent.
    if (HWND parent = GetParent(hwnd))
        SendMessage(parent, WM_COMMAND, MakeWParam(static_cast<int>(GetWindowLong(hwnd, GWL_ID)), code),
                    reinterpret_cast<LPARAM>(hwnd));
}

void Select(HWND hwnd, ListState& s, int index) {
    // An index out of range is clamped, so 200 in a 10-item list picks 9. -1 clears the selection,
    // and an empty list always gives -1.
    index = s.Count() == 0 ? -1 : std::clamp(index, -1, s.Count() - 1);
    if (s.Multi()) {
        for (auto& it : s.items)
            it.selected = false;
        if (index >= 0) s.items[static_cast<std::size_t>(index)].selected = true;
    }
    s.cur = index;
    ScrollIntoView(hwnd, s, index);
    InvalidateRect(hwnd, nullptr, TRUE);
}

// Extended selection: the items from the anchor to Index, added to the others when Keep.
void SelectRange(HWND hwnd, ListState& s, int index, bool keep) {
    // With no valid anchor, the range is just the item.
    if (s.anchor < 0 || s.anchor >= s.Count()) s.anchor = index;
    const int lo = std::min(s.anchor, index), hi = std::max(s.anchor, index);
    for (int k = 0; k < s.Count(); ++k) {
        bool& sel = s.items[static_cast<std::size_t>(k)].selected;
        // keep adds the range to the items already selected.
        sel = (k >= lo && k <= hi) || (keep && sel);
    }
    s.cur = index;
    ScrollIntoView(hwnd, s, index);
    InvalidateRect(hwnd, nullptr, TRUE);
}

void Toggle(HWND hwnd, ListState& s, int index) {
    bool& sel = s.items[static_cast<std::size_t>(index)].selected;
    sel = !sel;
    // The toggled item becomes both the caret and the anchor of later Shift ranges.
    s.cur = s.anchor = index;
    ScrollIntoView(hwnd, s, index);
    InvalidateRect(hwnd, nullptr, TRUE);
}

// Moves the caret of a multiple-selection list: plain lists move it alone (Space toggles), extended
// ones select the new item, or the range from the anchor with Shift.
void MoveMultiCaret(HWND hwnd, ListState& s, int index) {
    if (!s.Extended()) {
        s.cur = index;
        ScrollIntoView(hwnd, s, index);
        InvalidateRect(hwnd, nullptr, TRUE);
        return;
    }
    // GetKeyState is negative while Shift is down, as of the message being handled.
    if (GetKeyState(VK_SHIFT) < 0) {
        SelectRange(hwnd, s, index, false);
        return;
    }
    Select(hwnd, s, index);
    s.anchor = index;
}

int FindPrefix(const ListState& s, int start, const String& prefix, bool exact) {
    const int n = s.Count();
    if (n == 0) return -1;
    const String want = AnsiUpperCase(prefix);
    // The search begins after start and wraps round. Start 3 in 5 items checks 4, 0, 1, 2, 3. An
    // invalid start searches from 0.
    const int first = start < 0 || start >= n ? 0 : start + 1;
    for (int k = 0; k < n; ++k) {
        const int i = (first + k) % n;
        const String t = AnsiUpperCase(s.items[static_cast<std::size_t>(i)].text);
        if (exact ? t == want : t.compare(0, want.size(), want) == 0) return i;
    }
    return -1;
}

int Insert(HWND hwnd, ListState& s, int index, const char* text, bool sortedAdd) {
    Item item;
    item.text = text ? text : "";
    if (sortedAdd && (s.style & LBS_SORT)) {
        // Case-insensitive order; equal strings go after the ones already there.
        index = 0;
        while (index < s.Count() &&
               AnsiCompareText(s.items[static_cast<std::size_t>(index)].text, item.text) <= 0)
            ++index;
    } else if (index < 0 || index > s.Count()) {
        // Without LBS_SORT, LB_ADDSTRING's -1 lands here and appends.
        index = s.Count();
    }
    s.items.insert(s.items.begin() + index, std::move(item));
    // Keeps cur on the same item after the items below it shift.
    if (s.cur >= index) ++s.cur;
    UpdateScroll(hwnd, s);
    InvalidateRect(hwnd, nullptr, TRUE);
    return index;
}

LRESULT Delete(HWND hwnd, ListState& s, int index) {
    if (index < 0 || index >= s.Count()) return LB_ERR;
    s.items.erase(s.items.begin() + index);
    // Deleting the current item clears it, and a later current item shifts up by one.
    if (s.cur == index)
        s.cur = -1;
    else if (s.cur > index)
        --s.cur;
    // Re-clamps top to the shorter list and refreshes the scroll bar.
    SetTop(hwnd, s, s.top);
    InvalidateRect(hwnd, nullptr, TRUE);
    return s.Count();
}

int ItemFromPoint(HWND hwnd, const ListState& s, TPoint p) {
    if (p.Y < 0 || p.X < 0) return -1;
    int i = s.top + p.Y / std::max(1, s.itemHeight);
    if (s.Columns()) {
        const int row = p.Y / std::max(1, s.itemHeight);
        if (row >= Rows(hwnd, s)) return -1;
        // With a height of 16, 8 rows, 100 px columns and top 8, the point (150, 40) is row 2 in
        // the second visible column, which gives 8 + 8 + 2 = 18.
        i = s.top + p.X / ColumnWidth(hwnd, s) * Rows(hwnd, s) + row;
    }
    return i < s.Count() ? i : -1;
}

} // namespace listbox

namespace {

void OnPaint(HWND hwnd, ListState& s, HDC given) {
    PAINTSTRUCT ps;
    HDC dc = given;
    if (!dc) {
        BeginPaint(hwnd, ps);
        dc = ps.hdc;
    }
    // One extra row or column is drawn to cover a partly visible one.
    const int rows = s.Columns() ? (VisibleColumns(hwnd, s) + 1) * Rows(hwnd, s) : PageRows(hwnd, s) + 1;
    for (int i = s.top; i < s.Count() && i < s.top + rows; ++i) {
        DRAWITEMSTRUCT di;
        di.CtlType = ODT_LISTBOX;
        di.CtlID = static_cast<UINT>(GetWindowLong(hwnd, GWL_ID));
        di.itemID = static_cast<UINT>(i);
        di.itemAction = ODA_DRAWENTIRE;
        const Item& it = s.items[static_cast<std::size_t>(i)];
        // Multiple-selection lists use each item's flag, and single-selection lists use cur.
        if (s.Multi() ? it.selected : i == s.cur) di.itemState |= ODS_SELECTED;
        if (s.focused && i == s.cur) di.itemState |= ODS_FOCUS;
        if (!IsWindowEnabled(hwnd)) di.itemState |= ODS_DISABLED;
        di.hwndItem = hwnd;
        di.hDC = dc;
        di.rcItem = ItemRect(hwnd, s, i);
        di.itemData = it.data;
        // The parent does all item drawing from this struct.
        SendMessage(GetParent(hwnd), WM_DRAWITEM, di.CtlID, reinterpret_cast<LPARAM>(&di));
    }
    if (!given) EndPaint(hwnd, ps);
}

LRESULT ItemMessages(HWND hwnd, ListState& s, UINT msg, WPARAM wParam, LPARAM lParam, bool& handled) {
    const int index = static_cast<int>(static_cast<std::int32_t>(wParam));
    const bool valid = index >= 0 && index < s.Count();
    Item* item = valid ? &s.items[static_cast<std::size_t>(index)] : nullptr;
    switch (msg) {
    case LB_ADDSTRING:
        return Insert(hwnd, s, -1, reinterpret_cast<const char*>(lParam), true);
    case LB_INSERTSTRING:
        return Insert(hwnd, s, index, reinterpret_cast<const char*>(lParam), false);
    case LB_DELETESTRING:
        return Delete(hwnd, s, index);
    case LB_RESETCONTENT:
        s.items.clear();
        s.cur = -1;
        s.top = 0;
        UpdateScroll(hwnd, s);
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case LB_GETCOUNT:
        return s.Count();
    case LB_GETTEXT:
        if (!item) return LB_ERR;
        // The caller's buffer must hold the text plus its terminator. The result is the length
        // without the terminator.
        if (lParam) std::memcpy(reinterpret_cast<char*>(lParam), item->text.c_str(), item->text.size() + 1);
        return static_cast<LRESULT>(item->text.size());
    case LB_GETTEXTLEN:
        return item ? static_cast<LRESULT>(item->text.size()) : LB_ERR;
    case LB_GETITEMDATA:
        return item ? static_cast<LRESULT>(item->data) : LB_ERR;
    case LB_GETITEMSTATE:
        return item ? item->state : LB_ERR;
    case LB_SETITEMSTATE:
        if (!item) return LB_ERR;
        item->state = static_cast<int>(lParam);
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case LB_SETITEMDATA:
        if (!item) return LB_ERR;
        item->data = static_cast<std::uintptr_t>(lParam);
        return 0;
    case LB_FINDSTRING:
    case LB_FINDSTRINGEXACT:
        // A null string searches as an empty one.
        return FindPrefix(s, index, lParam ? reinterpret_cast<const char*>(lParam) : "",
                          msg == LB_FINDSTRINGEXACT);
    case LB_GETITEMRECT:
        if (!item || !lParam) return LB_ERR;
        *reinterpret_cast<TRect*>(lParam) = ItemRect(hwnd, s, index);
        return 0;
    case LB_ITEMFROMPOINT: // our own answer: the index, or -1 outside every item
        return ItemFromPoint(hwnd, s, LParamToPoint(lParam));
    default:
        handled = false;
        return 0;
    }
}

LRESULT SelectionMessages(HWND hwnd, ListState& s, UINT msg, WPARAM wParam, LPARAM lParam, bool& handled) {
    const int index = static_cast<int>(static_cast<std::int32_t>(wParam));
    switch (msg) {
    case LB_SETCURSEL:
        // Only for single-selection lists. Returns the clamped index actually selected.
        if (s.Multi()) return LB_ERR;
        Select(hwnd, s, index);
        return s.cur;
    case LB_GETCURSEL:
        return s.cur;
    case LB_SETSEL: {
        const int i = static_cast<int>(static_cast<std::int32_t>(lParam));
        if (!s.Multi()) return LB_ERR;
        for (int k = 0; k < s.Count(); ++k)
            if (i == -1 || k == i) s.items[static_cast<std::size_t>(k)].selected = wParam != 0;
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    }
    case LB_GETSEL:
        if (index < 0 || index >= s.Count()) return LB_ERR;
        return s.Multi() ? s.items[static_cast<std::size_t>(index)].selected : index == s.cur;
    case LB_GETSELCOUNT:
        if (!s.Multi()) return LB_ERR;
        return std::count_if(s.items.begin(), s.items.end(), [](const Item& it) { return it.selected; });
    case LB_SETCARETINDEX:
        // -1 is accepted and removes the caret.
        if (index < -1 || index >= s.Count()) return LB_ERR;
        s.cur = index;
        ScrollIntoView(hwnd, s, index);
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case LB_GETCARETINDEX:
        return s.cur;
    case LB_SETTOPINDEX:
        SetTop(hwnd, s, index);
        return 0;
    case LB_GETTOPINDEX:
        return s.top;
    case LB_SETITEMHEIGHT: {
        const int h =
            static_cast<int>(static_cast<std::int16_t>(LoWord(static_cast<std::uintptr_t>(lParam))));
        if (h <= 0) return LB_ERR; // a height of 0 or less is ignored
        s.itemHeight = h;
        SetTop(hwnd, s, s.top);
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    }
    case LB_GETITEMHEIGHT:
        return s.itemHeight;
    case LB_SETCOLUMNWIDTH:
        // The width comes from wParam, and ColumnWidth treats 0 or less as the client width.
        s.columnWidth = index;
        SetTop(hwnd, s, s.top);
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    default:
        return ItemMessages(hwnd, s, msg, wParam, lParam, handled);
    }
}

LRESULT WindowMessages(HWND hwnd, ListState& s, UINT msg, WPARAM wParam, LPARAM lParam, bool& handled) {
    switch (msg) {
    case WM_PAINT:
        OnPaint(hwnd, s, reinterpret_cast<HDC>(wParam));
        return 0;
    case WM_SIZE:
        // A new size changes the rows per page, so top is re-clamped.
        SetTop(hwnd, s, s.top);
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        s.focused = msg == WM_SETFOCUS;
        // Only the caret's item is repainted, where the focus mark changes.
        if (s.cur >= 0) {
            const TRect r = ItemRect(hwnd, s, s.cur);
            InvalidateRect(hwnd, &r, TRUE);
        }
        return 0;
    case WM_MOUSEACTIVATE:
        // Lists created with WS_EX_NOACTIVATE refuse activation on a click. Any other list gets
        // the default answer.
        if (s.noFocus) return MA_NOACTIVATE;
        handled = false;
        return 0;
    case WM_GETDLGCODE:
        // Asks a dialog to pass arrow keys and characters to the list.
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_KEYDOWN:
        OnKey(hwnd, s, static_cast<int>(wParam));
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        OnButtonDown(hwnd, s, wParam, lParam, msg == WM_LBUTTONDBLCLK);
        return 0;
    case WM_MOUSEMOVE:
        OnMouseMove(hwnd, s, lParam);
        return 0;
    case WM_LBUTTONUP:
        OnButtonUp(hwnd, s);
        return 0;
    case WM_CANCELMODE:
    case WM_CAPTURECHANGED:
        s.tracking = false;
        return 0;
    case WM_VSCROLL:
        if (!s.Columns()) OnScroll(hwnd, s, wParam);
        return 0;
    case WM_HSCROLL:
        if (s.Columns()) OnColumnScroll(hwnd, s, wParam);
        return 0;
    case WM_MOUSEWHEEL:
        OnWheel(hwnd, s, wParam);
        return 0;
    default:
        return SelectionMessages(hwnd, s, msg, wParam, lParam, handled);
    }
}

LRESULT ListBoxProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NCCREATE) {
        // The style and the no-activate flag are taken from the CREATESTRUCT when the window is
        // created.
        auto& s = *tLists.emplace(hwnd, std::make_unique<ListState>()).first->second;
        const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
        s.style = cs ? cs->style : 0;
        s.noFocus = cs && (cs->dwExStyle & WS_EX_NOACTIVATE);
        return DefWindowProc(hwnd, msg, wParam, lParam);
    }
    ListState* s = FindList(hwnd);
    // Messages that come before WM_NCCREATE or after WM_NCDESTROY go to DefWindowProc.
    if (!s) return DefWindowProc(hwnd, msg, wParam, lParam);
    if (msg == WM_NCDESTROY) {
        tLists.erase(hwnd);
        return DefWindowProc(hwnd, msg, wParam, lParam);
    }
    bool handled = true;
    // The message goes through the chain of handlers, and any of them can clear handled to let
    // DefWindowProc answer.
    const LRESULT r = WindowMessages(hwnd, *s, msg, wParam, lParam, handled);
    return handled ? r : DefWindowProc(hwnd, msg, wParam, lParam);
}

} // namespace

void RegisterListBoxClass() {
    // The static initializer runs the registration once.
    static const bool done = [] {
        WNDCLASS wc;
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = MakeWndProc(ListBoxProc);
        wc.lpszClassName = WC_LISTBOX;
        RegisterClass(wc);
        return true;
    }();
    (void)done;
}

} // namespace vd
