/*
 * Keeps a list box's items in a native window when one exists, and otherwise in FSaved (text,
 * data, selection flag and state word per item), with FSavedIndex and FSavedTop standing in for
 * the selection and scroll position. Each TListBoxStrings operation checks FHandle and either
 * sends an LB_ message or edits FSaved. DestroyWnd copies everything out before the window goes,
 * and CreateWnd feeds it back, so setters that call RecreateWnd keep the content. Items are always
 * owner-drawn: CN_DRAWITEM builds the draw state, and DrawItem either paints the text or hands the
 * item to OnDrawItem. KeyPress adds prefix search when AutoComplete is set.
 */
#include "platform/vcl/StdCtrls/ListBox.h"

#include "platform/gfx/Gdi.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Utf8.h"
#include "platform/vcl/PropValue.h"
#include "platform/vcl/PropertyTable.h"
#include "platform/win/controls/ListBoxWindow.h"

#include <algorithm>

namespace vd {

// Strings over the window, or over the saved copy while there is none.

int TListBoxStrings::Add(const String& s) {
    TCustomListBox& lb = *FListBox;
    // With a window, the result is the index the window gave the new item.
    if (lb.FHandle) return static_cast<int>(lb.Send(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s.c_str())));
    int index = static_cast<int>(lb.FSaved.size());
    if (lb.FSorted) {
        // A linear scan steps past every item that compares case-insensitively less than or equal.
        // With ["apple", "Cherry"], Add("banana") lands at 1, and Add("APPLE") also lands at 1,
        // after the equal "apple".
        index = 0;
        while (index < static_cast<int>(lb.FSaved.size()) &&
               AnsiCompareText(lb.FSaved[static_cast<std::size_t>(index)].Text, s) <= 0)
            ++index;
    }
    // New items start with data 0, not selected, and state 0.
    lb.FSaved.insert(lb.FSaved.begin() + index, {s, 0, false, 0});
    return index;
}

void TListBoxStrings::Insert(int index, const String& s) {
    TCustomListBox& lb = *FListBox;
    // An index equal to Count is accepted as an append. The index is used as given in both
    // branches, with no sorted placement.
    if (index < 0 || index > Count()) RaiseListError(index);
    if (lb.FHandle) {
        lb.Send(LB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(s.c_str()));
        return;
    }
    lb.FSaved.insert(lb.FSaved.begin() + index, {s, 0, false, 0});
}

void TListBoxStrings::Delete(int index) {
    TCustomListBox& lb = *FListBox;
    if (index < 0 || index >= Count()) RaiseListError(index);
    if (lb.FHandle)
        lb.Send(LB_DELETESTRING, static_cast<WPARAM>(index));
    else
        lb.FSaved.erase(lb.FSaved.begin() + index);
}

void TListBoxStrings::Clear() {
    TCustomListBox& lb = *FListBox;
    if (lb.FHandle)
        lb.Send(LB_RESETCONTENT);
    else
        lb.FSaved.clear();
}

int TListBoxStrings::IndexOf(const String& s) const {
    const TCustomListBox& lb = *FListBox;
    if (lb.FHandle)
        return static_cast<int>(
            lb.Send(LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(s.c_str())));
    return TStrings::IndexOf(s);
}

String TListBoxStrings::Get(int index) const {
    const TCustomListBox& lb = *FListBox;
    if (index < 0 || index >= Count()) RaiseListError(index);
    if (!lb.FHandle) return lb.FSaved[static_cast<std::size_t>(index)].Text;
    // The reported length excludes the terminator. The buffer has one more byte for it, and s is
    // used only for its size.
    String s(static_cast<std::size_t>(lb.Send(LB_GETTEXTLEN, static_cast<WPARAM>(index))), '\0');
    std::vector<char> buf(s.size() + 1);
    lb.Send(LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buf.data()));
    return String(buf.data(), s.size());
}

int TListBoxStrings::GetCount() const {
    const TCustomListBox& lb = *FListBox;
    return lb.FHandle ? static_cast<int>(lb.Send(LB_GETCOUNT)) : static_cast<int>(lb.FSaved.size());
}

TObject* TListBoxStrings::GetObject(int index) const {
    const TCustomListBox& lb = *FListBox;
    if (index < 0 || index >= Count()) RaiseListError(index);
    const std::uintptr_t data =
        lb.FHandle ? static_cast<std::uintptr_t>(lb.Send(LB_GETITEMDATA, static_cast<WPARAM>(index)))
                   : lb.FSaved[static_cast<std::size_t>(index)].Data;
    // The pointer is kept as a plain integer in the item data; nothing in this file deletes the
    // object.
    return reinterpret_cast<TObject*>(data);
}

void TListBoxStrings::PutObject(int index, TObject* object) {
    TCustomListBox& lb = *FListBox;
    if (index < 0 || index >= Count()) RaiseListError(index);
    const auto data = reinterpret_cast<std::uintptr_t>(object);
    if (lb.FHandle)
        lb.Send(LB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(data));
    else
        lb.FSaved[static_cast<std::size_t>(index)].Data = data;
}

// A new text for the same item: its data and its state word (a check list's check) stay.
void TListBoxStrings::Put(int index, const String& s) {
    // The selection, data and state are read before Delete, which removes them with the item. They
    // are put back in that order once the new text is in place.
    const int selected = FListBox->ItemIndex();
    TObject* data = GetObject(index);
    const int state = FListBox->ItemState(index);
    Delete(index);
    InsertObject(index, s, data);
    FListBox->SetItemState(index, state);
    FListBox->SetItemIndex(selected);
}

// Redraw stays off while the items change; one repaint at the end.
void TListBoxStrings::SetUpdateState(bool updating) {
    // Without a window there is nothing to suspend: FSaved does not paint.
    if (!FListBox->FHandle) return;
    SendMessage(FListBox->FHandle, WM_SETREDRAW, updating ? FALSE : TRUE, 0);
    if (!updating) FListBox->Invalidate();
}

// The control.

TCustomListBox::TCustomListBox(TComponent* AOwner) : TWinControl(AOwner), FItems(this) {
    FWidth = 121;
    FHeight = 97;
    FTabStop = true;
    FColor = clWindow;
    // Click and DblClick come from the window's notifications, not from the mouse messages.
    FControlStyle = csSetCaption | csDoubleClicks;
}

TCustomListBox::~TCustomListBox() {
    Destroying();
}

LRESULT TCustomListBox::Send(UINT msg, WPARAM w, LPARAM l) const {
    // Without a window this returns 0. That lets SetItemHeight call it unconditionally, with
    // CreateWnd applying FItemHeight later.
    return FHandle ? SendMessage(FHandle, msg, w, l) : 0;
}

void TCustomListBox::CreateParams(TCreateParams& Params) {
    RegisterListBoxClass();
    TWinControl::CreateParams(Params);
    CreateSubClass(Params, WC_LISTBOX);
    // Owner draw is always on, so every item is painted through CN_DRAWITEM. LBS_HASSTRINGS keeps
    // the text in the window for LB_GETTEXT.
    Params.Style |= LBS_NOTIFY | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT;
    if (FSorted) Params.Style |= LBS_SORT;
    // ExtendedSelect only matters when MultiSelect is set.
    if (FMultiSelect) Params.Style |= FExtendedSelect ? LBS_EXTENDEDSEL : LBS_MULTIPLESEL;
    if (FColumns > 0) Params.Style |= LBS_MULTICOLUMN;
    if (FNoFocus) Params.ExStyle |= WS_EX_NOACTIVATE;
}

void TCustomListBox::CreateWnd() {
    TWinControl::CreateWnd();
    Send(LB_SETITEMHEIGHT, 0, FItemHeight);
    // Width 300 and Columns 4 give 75 per column. A width below Columns gives 1, not 0.
    if (FColumns > 0) Send(LB_SETCOLUMNWIDTH, static_cast<WPARAM>(std::max(1, FWidth / FColumns)));
    std::vector<SavedItem> saved;
    // The swap empties FSaved before refilling, so the stored copy is not kept alongside the
    // window's items.
    saved.swap(FSaved);
    for (const SavedItem& it : saved) {
        // Sorted lists let the window choose the place. Otherwise, inserting at -1 appends in
        // saved order. The returned i is used for data, selection and state because a sorted place
        // can differ from the saved one.
        const int i = static_cast<int>(Send(FSorted ? LB_ADDSTRING : LB_INSERTSTRING, static_cast<WPARAM>(-1),
                                            reinterpret_cast<LPARAM>(it.Text.c_str())));
        Send(LB_SETITEMDATA, static_cast<WPARAM>(i), static_cast<LPARAM>(it.Data));
        if (FMultiSelect && it.Selected) Send(LB_SETSEL, 1, i);
        Send(LB_SETITEMSTATE, static_cast<WPARAM>(i), it.State);
    }
    // An FSavedIndex of -1 leaves nothing selected.
    if (FMultiSelect)
        Send(LB_SETCARETINDEX, static_cast<WPARAM>(FSavedIndex));
    else
        Send(LB_SETCURSEL, static_cast<WPARAM>(FSavedIndex));
    Send(LB_SETTOPINDEX, static_cast<WPARAM>(FSavedTop));
}

void TCustomListBox::DestroyWnd() {
    if (FHandle) {
        // Cleared first, so a copy from an earlier window cannot be added twice.
        FSaved.clear();
        const int n = static_cast<int>(Send(LB_GETCOUNT));
        for (int i = 0; i < n; ++i)
            FSaved.push_back({FItems.Strings(i),
                              static_cast<std::uintptr_t>(Send(LB_GETITEMDATA, static_cast<WPARAM>(i))),
                              FMultiSelect && Send(LB_GETSEL, static_cast<WPARAM>(i)) > 0,
                              static_cast<int>(Send(LB_GETITEMSTATE, static_cast<WPARAM>(i)))});
        // Read while FHandle is still set, so both come from the window rather than the old saved
        // values.
        FSavedIndex = ItemIndex();
        FSavedTop = TopIndex();
    }
    TWinControl::DestroyWnd();
}

int TCustomListBox::ItemIndex() const {
    if (!FHandle) return FSavedIndex;
    return static_cast<int>(Send(FMultiSelect ? LB_GETCARETINDEX : LB_GETCURSEL));
}

void TCustomListBox::SetItemIndex(int v) {
    if (!FHandle) {
        FSavedIndex = v;
        return;
    }
    if (FMultiSelect) {
        // Index -1 clears every item first; v = -1 then leaves nothing selected.
        Send(LB_SETSEL, 0, -1);
        if (v >= 0) Send(LB_SETSEL, 1, v);
        Send(LB_SETCARETINDEX, static_cast<WPARAM>(v));
    } else {
        Send(LB_SETCURSEL, static_cast<WPARAM>(v));
    }
}

bool TCustomListBox::Selected(int index) const {
    if (index < 0 || index >= Count()) RaiseListError(index);
    if (!FHandle)
        return FMultiSelect ? FSaved[static_cast<std::size_t>(index)].Selected : index == FSavedIndex;
    return Send(LB_GETSEL, static_cast<WPARAM>(index)) > 0;
}

void TCustomListBox::SetSelected(int index, bool v) {
    if (index < 0 || index >= Count()) RaiseListError(index);
    if (!FMultiSelect) {
        // Clearing an item that is not the current one changes nothing.
        if (v)
            SetItemIndex(index);
        else if (ItemIndex() == index)
            SetItemIndex(-1);
        return;
    }
    if (FHandle)
        Send(LB_SETSEL, v ? 1 : 0, index);
    else
        FSaved[static_cast<std::size_t>(index)].Selected = v;
}

int TCustomListBox::ItemState(int index) const {
    if (index < 0 || index >= Count()) RaiseListError(index);
    return FHandle ? static_cast<int>(Send(LB_GETITEMSTATE, static_cast<WPARAM>(index)))
                   : FSaved[static_cast<std::size_t>(index)].State;
}

void TCustomListBox::SetItemState(int index, int state) {
    if (index < 0 || index >= Count()) RaiseListError(index);
    if (FHandle)
        Send(LB_SETITEMSTATE, static_cast<WPARAM>(index), state);
    else
        FSaved[static_cast<std::size_t>(index)].State = state;
}

int TCustomListBox::SelCount() const {
    // Single-selection lists answer -1.
    if (!FMultiSelect) return -1;
    if (FHandle) return static_cast<int>(Send(LB_GETSELCOUNT));
    return static_cast<int>(
        std::count_if(FSaved.begin(), FSaved.end(), [](const SavedItem& s) { return s.Selected; }));
}

int TCustomListBox::TopIndex() const {
    return FHandle ? static_cast<int>(Send(LB_GETTOPINDEX)) : FSavedTop;
}

void TCustomListBox::SetTopIndex(int v) {
    if (FHandle)
        Send(LB_SETTOPINDEX, static_cast<WPARAM>(v));
    else
        FSavedTop = v;
}

TRect TCustomListBox::ItemRect(int index) const {
    // Returned as constructed for indexes that are neither present nor equal to Count.
    TRect r;
    const int count = Count();
    if (FHandle && index >= 0 && index < count) {
        Send(LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
        return r;
    }
    // The place a new last item would take, as the class library answers for Count.
    if (index == count) {
        // With TopIndex 3, Count 10 and ItemHeight 16: top = (10 - 3) * 16 = 112, giving a
        // rectangle from 112 to 128.
        const int top = (index - TopIndex()) * FItemHeight;
        return {0, top, ClientWidth(), top + FItemHeight};
    }
    return r;
}

int TCustomListBox::ItemAtPos(TPoint p, bool Existing) const {
    const int count = Count();
    // Multi-column lists ask the window for the hit, because column layout cannot be computed from
    // the rows alone.
    if (FHandle && FColumns > 0) {
        const int i = static_cast<int>(Send(LB_ITEMFROMPOINT, 0, PointToLParam(p)));
        return i >= 0 ? i : (Existing ? -1 : count);
    }
    const TRect client = ClientRect();
    if (p.X >= client.Left && p.X < client.Right && p.Y >= 0) {
        // With TopIndex 5, ItemHeight 16 and p.Y 40: 5 + 40 / 16 = 7. std::max keeps a zero height
        // from dividing by zero.
        const int i = TopIndex() + p.Y / std::max(1, FItemHeight);
        if (i < count && p.Y < client.Bottom) return i;
    }
    // Points past the last item or outside the client area give -1, or Count when Existing is
    // false.
    return Existing ? -1 : count;
}

void TCustomListBox::SetSorted(bool v) {
    if (v == FSorted) return;
    FSorted = v;
    if (!FHandle) {
        // Without a window FSaved is sorted in place. The stable sort keeps items with equal text
        // in their current order. Turning Sorted off keeps the present order.
        if (v)
            std::stable_sort(FSaved.begin(), FSaved.end(), [](const SavedItem& a, const SavedItem& b) {
                return AnsiCompareText(a.Text, b.Text) < 0;
            });
        return;
    }
    RecreateWnd(); // the items go back in through LB_ADDSTRING, sorted
}

void TCustomListBox::SetColumns(int v) {
    if (v == FColumns) return;
    // The comparison uses v before clamping. Negative values become 0, which is a single column.
    FColumns = std::max(0, v);
    RecreateWnd();
}

void TCustomListBox::SetMultiSelect(bool v) {
    if (v == FMultiSelect) return;
    FMultiSelect = v;
    RecreateWnd();
}

void TCustomListBox::SetExtendedSelect(bool v) {
    if (v == FExtendedSelect) return;
    FExtendedSelect = v;
    RecreateWnd();
}

void TCustomListBox::SetItemHeight(int v) {
    // Non-positive heights are ignored.
    if (v <= 0) return;
    FItemHeight = v;
    Send(LB_SETITEMHEIGHT, 0, v);
}

void TCustomListBox::SetNoFocus(bool v) {
    if (v == FNoFocus) return;
    FNoFocus = v;
    RecreateWnd();
}

void TCustomListBox::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case CN_COMMAND:
        // Only selection change and double click are passed on; other notifications stop here.
        if (HiWord(Message.WParam) == LBN_SELCHANGE) Click();
        if (HiWord(Message.WParam) == LBN_DBLCLK) DblClick();
        return;
    case CN_DRAWITEM: {
        const auto& di = *reinterpret_cast<const DRAWITEMSTRUCT*>(Message.LParam);
        TOwnerDrawState state = 0;
        if (di.itemState & ODS_SELECTED) state |= odSelected;
        if (di.itemState & ODS_FOCUS) state |= odFocused;
        if (di.itemState & ODS_DISABLED) state |= odDisabled;
        // SaveDC and RestoreDC undo whatever DrawItem or OnDrawItem selects into the DC. The
        // canvas handle is cleared afterwards so the canvas does not keep a DC it does not own.
        const int saved = SaveDC(di.hDC);
        FCanvas.SetHandle(di.hDC);
        DrawItem(static_cast<int>(di.itemID), di.rcItem, state);
        FCanvas.SetHandle(nullptr);
        RestoreDC(di.hDC, saved);
        // A result of 1 marks the draw request as handled.
        Message.Result = 1;
        return;
    }
    case WM_SIZE:
        // The class library keeps the columns as wide as Width div Columns.
        if (FColumns > 0) Send(LB_SETCOLUMNWIDTH, static_cast<WPARAM>(std::max(1, Width() / FColumns)));
        TWinControl::Dispatch(Message);
        return;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        // A click moves the focus here before the base handling, unless NoFocus is set.
        if (!FNoFocus && CanFocus() && !Focused()) SetFocus();
        TWinControl::Dispatch(Message);
        return;
    default:
        TWinControl::Dispatch(Message);
    }
}

// Plain text on the item's background when nobody draws the items.
void TCustomListBox::DrawItem(int Index, const TRect& Rect, TOwnerDrawState State) {
    if (OnDrawItem) {
        // The handler takes over the whole item, including its background and focus rectangle.
        OnDrawItem(this, Index, Rect, State);
        return;
    }
    HDC dc = FCanvas.Handle();
    const bool sel = (State & odSelected) != 0;
    UniqueBrush b(
        CreateSolidBrush(sel ? GetSysColor(COLOR_HIGHLIGHT) : static_cast<COLORREF>(ColorToRGB(FColor))));
    FillRect(dc, &Rect, b.Get());
    SelectObject(dc, reinterpret_cast<HGDIOBJ>(FFont.Handle()));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc,
                 sel ? GetSysColor(COLOR_HIGHLIGHTTEXT) : static_cast<COLORREF>(ColorToRGB(FFont.Color())));
    const String text = FItems.Strings(Index);
    // The text sits 2 pixels in from the left, at the top of the item.
    TextOutA(dc, Rect.Left + 2, Rect.Top, text.c_str(), static_cast<int>(text.size()));
    if (State & odFocused) DrawFocusRect(dc, &Rect);
}

// Typed characters gather into a prefix (reset after half a second without a key) that
// selects the first matching item.
void TCustomListBox::KeyPress(TKeyChar& Key) {
    TWinControl::KeyPress(Key);
    // Zero, Enter and Escape pass through without being consumed.
    if (!AutoComplete || Key == 0 || Key == 13 || Key == 27) return;
    const DWord now = GetWindowTickCount();
    // Keys at 1000 ms and 1300 ms build "ab"; a key at 1900 ms is 600 ms after the last one, so it
    // starts a new prefix.
    if (now - FLastKeyTime > 500) FFilter.clear();
    FLastKeyTime = now;
    if (Key == 8) {
        // Backspace drops the last byte of the prefix. When the prefix becomes empty, the first
        // item is selected and Click fires.
        if (!FFilter.empty()) FFilter.pop_back();
        if (FFilter.empty()) {
            SetItemIndex(0);
            Click();
        }
        return;
    }
    // Other control characters are left for other handlers.
    if (Key < 32) return;
    FFilter += Utf8Encode(Key);
    const int found = static_cast<int>(
        Send(LB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(FFilter.c_str())));
    if (found >= 0) {
        SetItemIndex(found);
        Click();
    }
    // The key is consumed whether or not a match was found.
    Key = 0;
}

namespace {

const TPropertyTable<TCustomListBox>& ListBoxProperties() {
    using namespace props;
    using C = TCustomListBox;
    static const TPropertyTable<C> table{
        {"Sorted", Call(&C::SetSorted, AsBool)},
        {"ItemHeight", Call(&C::SetItemHeight, AsInt)},
        {"Columns", Call(&C::SetColumns, AsInt)},
        {"MultiSelect", Call(&C::SetMultiSelect, AsBool)},
        {"ExtendedSelect", Call(&C::SetExtendedSelect, AsBool)},
        {"Style",
         [](C& c, const TPropValue& v) {
             // Any identifier other than lbOwnerDrawFixed becomes lbStandard.
             c.SetStyle(v.AsIdent() == "lbOwnerDrawFixed" ? lbOwnerDrawFixed : lbStandard);
         }},
        {"IntegralHeight", Ignored},
        {"AutoComplete", Store(&C::AutoComplete, AsBool)},
    };
    return table;
}

} // namespace

VD_TABLE_PROPERTY(TCustomListBox, TWinControl, ListBoxProperties)

} // namespace vd
