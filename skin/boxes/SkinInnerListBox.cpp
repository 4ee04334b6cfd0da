// The skinned list box's inner list: paints through its owner and forwards its input to the
// owner's hooks.
#include "platform/gfx/Gdi.h"
#include "platform/win/Messages.h"
#include "skin/boxes/SkinListBox.h"
#include "skin/controls/SkinScrollBar.h"

namespace vd {

// The inner list.

TskListBox::TskListBox(TComponent* AOwner) : TListBox(AOwner) {
    // Fixed owner draw sends every item through DrawItem and on to the owner.
    FControlStyle = csCaptureMouse | csOpaque | csDoubleClicks;
    FStyle = lbOwnerDrawFixed;
}

void TskListBox::CreateParams(TCreateParams& Params) {
    TListBox::CreateParams(Params);
    // The border and client edge are removed because the owner draws the frame; the class style is
    // replaced so that double clicks arrive and no redraw flags remain.
    Params.Style = (Params.Style & ~WS_BORDER) | WS_TABSTOP;
    Params.ExStyle &= ~WS_EX_CLIENTEDGE;
    Params.ClassStyle = CS_DBLCLKS;
}

void TskListBox::CreateWnd() {
    TListBox::CreateWnd();
    // The owner's hook runs only after the list's window exists.
    if (OwnerList) OwnerList->ListBoxCreateWnd();
}

void TskListBox::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    const int old = Width();
    TListBox::SetBounds(ALeft, ATop, AWidth, AHeight);
    // Example: shrinking from 200 to 150 with offset 30 gives offset 80; growing from 150 to 200
    // with offset 30 gives max(0, -20), which is 0.
    if (old != AWidth && HorizontalOffset > 0) {
        HorizontalOffset = std::max(0, HorizontalOffset + old - AWidth);
        Repaint();
    }
}

TOwnerDrawState TskListBox::ItemDrawState(int Index) const {
    // The focus mark is added only for ItemIndex, and only while a window exists and has the
    // focus.
    if (Index == ItemIndex()) return odSelected | (HandleAllocated() && Focused() ? odFocused : 0);
    // Other items count as selected only while SelCount reports a selection.
    if (SelCount() > 0 && Selected(Index)) return odSelected;
    return 0;
}

void TskListBox::PaintBackground(HDC DC) {
    if (!OwnerList || Width() <= 0 || Height() <= 0) return;
    TCanvas c;
    c.SetHandle(DC);
    OwnerList->PaintListBackground(c, {0, 0, Width(), Height()});
    c.SetHandle(nullptr);
}

void TskListBox::PaintWindow(std::uintptr_t DC) {
    if (Width() <= 0 || Height() <= 0 || !OwnerList) return;
    HDC dc = reinterpret_cast<HDC>(DC);
    SaveGuard save(dc);
    TCanvas c;
    c.SetHandle(dc);
    // An item height of at least 1 keeps the division safe.
    const int ih = std::max(1, ItemHeight());
    const int visible = Height() / ih;
    const int top = TopIndex();
    // The last item drawn is top plus the rows that fit (times the columns in multi-column mode),
    // capped at Count()-1. Example: height 100 and item height 16 give 6 rows; with top 10 and 12
    // items, last is 11. An empty list gives -1, so no item is drawn.
    int last = Columns() <= 0 ? std::min(top + visible, Count() - 1)
                              : std::min(top + visible * Columns(), Count() - 1);
    int bottom = 0;
    for (int i = top; i <= last; ++i) {
        const TRect r = ItemRect(i);
        OwnerList->DrawListItem(c, i, ItemDrawState(i), r);
        bottom = r.Bottom;
    }
    // Below the last item, the owner's background is painted only in single-column mode.
    if (Columns() <= 0 && bottom < Height())
        OwnerList->PaintListBackground(c, {0, bottom, Width(), Height()});
    // The canvas is detached before it goes out of scope, because the DC belongs to the caller.
    c.SetHandle(nullptr);
}

void TskListBox::DrawItem(int Index, const TRect& Rect, TOwnerDrawState State) {
    if (OwnerList)
        OwnerList->DrawListItem(Canvas(), Index, State, Rect);
    else
        TListBox::DrawItem(Index, Rect, State);
}

void TskListBox::WndProc(TMessage& Message) {
    if (OwnerList) {
        bool pass = true;
        // The owner's filter can swallow a message; then neither the base list nor the hooks below
        // see it.
        OwnerList->ListBoxWndProcFilter(Message, pass);
        if (!pass) return;
    }
    TListBox::WndProc(Message);
    if (!OwnerList) return;
    switch (Message.Msg) {
    case WM_LBUTTONDBLCLK:
        OwnerList->ListBoxDblClick();
        break;
    // These messages change the items or follow a redraw, so the owner's bars are brought in line
    // with the list after the base list has handled them.
    case WM_ERASEBKGND:
    case LB_ADDSTRING:
    case LB_INSERTSTRING:
    case LB_DELETESTRING:
    case LB_RESETCONTENT:
        OwnerList->UpdateScrollBars();
        break;
    case WM_MOUSEWHEEL:
        // With a vertical bar, the wheel scrolls one line by sending WM_VSCROLL, going up when
        // WParam read as a 32-bit value is positive. Otherwise a horizontal bar moves by its
        // SmallChange.
        if (TskSkinScrollBar* v = OwnerList->VScrollBar()) {
            (void)v;
            SendMessage(Handle(), WM_VSCROLL,
                        static_cast<std::int32_t>(Message.WParam) > 0 ? SB_LINEUP : SB_LINEDOWN, 0);
            OwnerList->UpdateScrollBars();
        } else if (TskSkinScrollBar* h = OwnerList->HScrollBar()) {
            h->SetPosition(h->Position() + (static_cast<std::int32_t>(Message.WParam) > 0
                                                ? -h->SmallChange()
                                                : h->SmallChange()));
        }
        break;
    case WM_PAINTBACKGROUNDINTO:
        // The background is painted into another DC only for an empty list; otherwise the message
        // is left unanswered.
        if (Message.LParam == PAINTINTO_MAGIC && Count() == 0) {
            if (Message.WParam) PaintBackground(reinterpret_cast<HDC>(Message.WParam));
            Message.Result = PAINTINTO_MAGIC;
        }
        break;
    default:
        break;
    }
}

void TskListBox::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case WM_NCCALCSIZE:
        Message.Result = 0; // no non-client area: the system bars never show
        return;
    case WM_ERASEBKGND:
        // The owner paints the erased background, and the result of 1 reports the background as
        // erased.
        if (Width() > 0 && Height() > 0 && Message.WParam)
            PaintBackground(reinterpret_cast<HDC>(Message.WParam));
        Message.Result = 1;
        return;
    case WM_PAINT:
        PaintHandler(Message);
        return;
    case CM_ENTER:
        TListBox::Dispatch(Message);
        if (OwnerList) OwnerList->ListBoxEnter();
        return;
    case CM_EXIT:
        TListBox::Dispatch(Message);
        if (OwnerList) OwnerList->ListBoxExit();
        return;
    default:
        TListBox::Dispatch(Message);
    }
}

void TskListBox::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    // Each owner hook runs before the base list's handling, so the owner sees the input first.
    if (OwnerList) OwnerList->ListBoxMouseDown(Button, Shift, X, Y);
    TListBox::MouseDown(Button, Shift, X, Y);
}

void TskListBox::MouseMove(TShiftState Shift, int X, int Y) {
    if (OwnerList) OwnerList->ListBoxMouseMove(Shift, X, Y);
    TListBox::MouseMove(Shift, X, Y);
}

void TskListBox::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (OwnerList) OwnerList->ListBoxMouseUp(Button, Shift, X, Y);
    TListBox::MouseUp(Button, Shift, X, Y);
}

void TskListBox::KeyDown(Word& Key, TShiftState Shift) {
    if (OwnerList) {
        OwnerList->ListBoxKeyDown(Key, Shift);
        // With a horizontal bar, Left and Right scroll it, and Key is cleared so the base list
        // does not move its selection.
        if (TskSkinScrollBar* h = OwnerList->HScrollBar()) {
            if (Key == VK_LEFT) {
                h->SetPosition(h->Position() - h->SmallChange());
                Key = 0;
            } else if (Key == VK_RIGHT) {
                h->SetPosition(h->Position() + h->SmallChange());
                Key = 0;
            }
        }
    }
    TListBox::KeyDown(Key, Shift);
}

void TskListBox::KeyUp(Word& Key, TShiftState Shift) {
    if (OwnerList) OwnerList->ListBoxKeyUp(Key, Shift);
    TListBox::KeyUp(Key, Shift);
}

void TskListBox::KeyPress(TKeyChar& Key) {
    if (OwnerList) OwnerList->ListBoxKeyPress(Key);
    TListBox::KeyPress(Key);
}

void TskListBox::Click() {
    // The owner's click hook fires before the base list's click.
    if (OwnerList) OwnerList->ListBoxClick();
    TListBox::Click();
}

} // namespace vd
