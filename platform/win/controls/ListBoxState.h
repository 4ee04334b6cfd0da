#pragma once
// The list box window's state and the helpers its message handling (ListBoxWindow.cpp) shares
// with its input handling (ListBoxInput.cpp). Internal to the window class.
#include "platform/rtl/String.h"
#include "platform/win/CommCtrl.h"
#include "platform/win/Windows.h"

#include <cstdint>
#include <vector>

namespace vd::listbox {

struct Item {
    String text;
    std::uintptr_t data = 0;
    int state = 0;
    bool selected = false;
};

struct ListState {
    std::vector<Item> items;
    int cur = -1;    // single selection: the selected item; multi: the caret
    int anchor = -1; // extended selection: where a Shift range starts
    int top = 0;
    int itemHeight = 16;
    int columnWidth = 0;
    bool focused = false;
    bool tracking = false;
    DWord style = 0;
    bool noFocus = false;
    int wheelRest = 0;

    bool Multi() const { return (style & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0; }
    bool Extended() const { return (style & LBS_EXTENDEDSEL) != 0; }
    bool Columns() const { return (style & LBS_MULTICOLUMN) != 0; }
    int Count() const { return static_cast<int>(items.size()); }
};

int PageRows(HWND hwnd, const ListState& s);
// Full rows that fit: the page of the scroll state (0 when not even one fits).
int FullRows(HWND hwnd, const ListState& s);
// Multi-column lists: items run down a column of full rows, then into the next column.
int Rows(HWND hwnd, const ListState& s);
int VisibleColumns(HWND hwnd, const ListState& s);
int UsedColumns(HWND hwnd, const ListState& s);
void SetTop(HWND hwnd, ListState& s, int top);
void Notify(HWND hwnd, Word code);
void Select(HWND hwnd, ListState& s, int index);
// Extended selection: the items from the anchor to Index, added to the others when Keep.
void SelectRange(HWND hwnd, ListState& s, int index, bool keep);
void Toggle(HWND hwnd, ListState& s, int index);
// Moves the caret of a multiple-selection list: plain lists move it alone (Space toggles), extended
// ones select the new item, or the range from the anchor with Shift.
void MoveMultiCaret(HWND hwnd, ListState& s, int index);
int ItemFromPoint(HWND hwnd, const ListState& s, TPoint p);

// Input (ListBoxInput.cpp).
void OnKey(HWND hwnd, ListState& s, int vk);
void OnButtonDown(HWND hwnd, ListState& s, WPARAM keys, LPARAM lParam, bool dbl);
void OnMouseMove(HWND hwnd, ListState& s, LPARAM lParam);
void OnButtonUp(HWND hwnd, ListState& s);
void OnScroll(HWND hwnd, ListState& s, WPARAM wParam);
// Multi-column lists scroll across by columns.
void OnColumnScroll(HWND hwnd, ListState& s, WPARAM wParam);
// Three lines per notch, at most a page.
void OnWheel(HWND hwnd, ListState& s, WPARAM wParam);

} // namespace vd::listbox
