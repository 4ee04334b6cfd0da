// The combo box's drop-down: the pop-up list window, and the combo's side of it (opening,
// closing, and tracking the mouse over the list while the button is held).
#include "platform/vcl/Form.h"
#include "skin/boxes/SkinComboBox.h"
#include "skin/controls/SkinScrollBar.h"
#include "skin/core/SkinPlatform.h"

#include <algorithm>

namespace vd {

namespace {

// Timer id for the fade-in, shared by Show, Hide, the destructor and Dispatch. Each tick raises
// the alpha by 10, so a target of 200 takes 20 ticks of kFadeStepMs, about 200 ms.
constexpr std::uintptr_t kFadeTimer = 2;
constexpr unsigned kFadeStepMs = 10;

} // namespace

// The drop-down list.

TskPopupListBox::TskPopupListBox(TskSkinCustomComboBox* AOwner) : TskSkinListBox(AOwner), FCombo(AOwner) {
    FControlStyle |= csAcceptsControls;
    FVisible = false;
    ListBox()->SetNoFocus(true);
    ListBox()->SetTabStop(false);
}

TskPopupListBox::~TskPopupListBox() {
    // A fade that is still running is stopped while the window still exists.
    if (HandleAllocated()) KillTimer(WindowHandle(), kFadeTimer);
    Destroying();
}

void TskPopupListBox::CreateParams(TCreateParams& Params) {
    TskSkinListBox::CreateParams(Params);
    // A borderless pop-up tool window that is not activated when shown. Its owner is the combo's
    // form, or none when the combo has no form, so it floats over that form without taking
    // activation from it.
    Params.Style = WS_POPUP | WS_CLIPCHILDREN;
    Params.ExStyle = WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE;
    Params.ClassStyle |= CS_SAVEBITS;
    if (IsWindowsXPVersion()) Params.ClassStyle |= CS_DROPSHADOW;
    TCustomForm* form = GetParentForm(FCombo);
    Params.WndParent = form ? form->Handle() : nullptr;
}

void TskPopupListBox::Hide() {
    if (HandleAllocated()) {
        KillTimer(WindowHandle(), kFadeTimer);
        // Hiding stops an unfinished fade, and SWP_NOACTIVATE leaves activation where it is.
        SetWindowPos(WindowHandle(), nullptr, 0, 0, 0, 0,
                     SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_HIDEWINDOW);
    }
    SetVisible(false);
}

void TskPopupListBox::Show(TPoint P) {
    HWND h = Handle();
    const TskSkinCustomComboBox& c = *FCombo;
    // The layered style is added or removed only when AlphaBlend differs from what was applied
    // last time. An animated opening starts the alpha at 0 and a plain one sets the target
    // directly; nothing is set when the alpha already equals the target.
    if (IsLayeredWindowOS()) {
        const LONG_PTR ex = GetWindowLong(h, GWL_EXSTYLE);
        if (c.AlphaBlend && !FAlphaApplied) SetWindowLong(h, GWL_EXSTYLE, ex | WS_EX_LAYERED);
        if (!c.AlphaBlend && FAlphaApplied)
            SetWindowLong(h, GWL_EXSTYLE, ex & ~static_cast<LONG_PTR>(WS_EX_LAYERED));
        FAlphaApplied = c.AlphaBlend;
        if (c.AlphaBlend && FCurrentAlpha != c.AlphaBlendValue) {
            FCurrentAlpha = c.AlphaBlendAnimation ? 0 : c.AlphaBlendValue;
            SetWindowAlpha(h, FCurrentAlpha);
        }
    }
    SetBounds(P.X, P.Y, Width(), Height());
    // HWND_TOPMOST keeps the list above other windows, and SWP_NOACTIVATE keeps the form active.
    SetWindowPos(h, HWND_TOPMOST, P.X, P.Y, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    SetVisible(true);
    // The fade-in runs from a timer, so the message loop and the clock move on meanwhile.
    if (IsLayeredWindowOS() && c.AlphaBlend && c.AlphaBlendAnimation) {
        FFadeAlpha = 0;
        SetWindowAlpha(h, 0);
        FCurrentAlpha = 0;
        SetTimer(h, kFadeTimer, kFadeStepMs);
    }
}

void TskPopupListBox::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case WM_MOUSEACTIVATE:
        // Clicks on the list never activate it, so the form stays active while the list is open.
        Message.Result = MA_NOACTIVATE;
        return;
    case WM_TIMER:
        if (Message.WParam == kFadeTimer) {
            // std::min clamps the last step onto the target. With a target of 195 the alpha goes
            // 10, 20, … 190, 195, and the timer stops at 195.
            FFadeAlpha = std::min(FFadeAlpha + 10, FCombo->AlphaBlendValue);
            SetWindowAlpha(Handle(), FFadeAlpha);
            // The present alpha stays what the window shows, so a later opening without the
            // animation sets its own value; an animated one starts from 0 again anyway.
            FCurrentAlpha = FFadeAlpha;
            if (FFadeAlpha >= FCombo->AlphaBlendValue) KillTimer(Handle(), kFadeTimer);
            return;
        }
        break;
    default:
        break;
    }
    TskSkinListBox::Dispatch(Message);
}

// Opening and closing.

void TskSkinCustomComboBox::DropDown() {
    TStrings& items = FListBox->Items();
    // An empty list never opens.
    if (items.Count() == 0) return;
    // Tracking starts off. It turns on only after the pointer has been inside the list
    // (TrackCapturedMouse) or pressed on it (ListWindowProc), and only then may dragging past the
    // list's edges scroll it.
    FTracking = false;
    if (FScrollDirection) StopScrollTimer();
    if (OnDropDown) OnDropDown(this);
    FListBox->SetSkinData(FSkinData);
    // At most FDropDownCount rows show; fewer items make the list shorter.
    FListBox->SetRowCount(std::min(items.Count(), FDropDownCount));
    // A positive ListBoxWidth replaces the combo's width, and ListBoxFitsItems can only widen the
    // list, never narrow it.
    const int width = ListBoxWidth > 0 ? ListBoxWidth : Width();
    FListBox->SetWidth(width);
    if (ListBoxFitsItems) FListBox->SetWidth(std::max(width, FListBox->WidthForItems()));
    TPoint p =
        Parent() ? Parent()->ClientToScreen({Left(), Top() + Height()}) : TPoint{Left(), Top() + Height()};
    TRect work{0, 0, 0, 0};
    DesktopWorkArea(true, work);
    WindowWorkArea(Handle(), true, work);
    // The list opens below the combo. If its bottom would pass the work area's bottom, it opens
    // above instead, with its bottom at the combo's top.
    if (p.Y + FListBox->Height() > work.Bottom) p.Y = p.Y - Height() - FListBox->Height();
    // Only a list widened past its combo (a device name longer than the box) moves sideways, by
    // at most its extra width: one of the combo's width stays under it wherever the combo is.
    const int extra = FListBox->Width() - Width();
    const int past = p.X + FListBox->Width() - work.Right;
    // With a combo 100 wide and a list 160 wide, extra is 60. A list overrunning the right edge by
    // 40 moves 40 left; one overrunning by 90 moves only 60, so its right edge meets the combo's.
    // It never goes left of the work area.
    if (extra > 0 && past > 0) p.X = std::max(p.X - std::min(past, extra), work.Left);
    if (FEdit && FEdit->CanFocus()) FEdit->SetFocus();
    // CloseUp restores this index when the list is cancelled or closed with no selection.
    FRememberedIndex = FListBox->ItemIndex();
    // With the first of several items selected, the selection steps to 1 and back, ending on 0 as
    // before.
    if (FRememberedIndex == 0 && items.Count() > 1) {
        FListBox->SetItemIndex(1);
        FListBox->SetItemIndex(0);
    }
    FListBox->Show(p);
    // Scrolls so the selected row is the top row.
    FListBox->SetTopIndex(FListBox->ItemIndex());
}

void TskSkinCustomComboBox::CloseUp(bool Accept) {
    if (FScrollDirection) StopScrollTimer();
    // The scroll timer stops even when the list is already closed.
    if (!FListBox->Visible()) return;
    FListBox->Hide();
    const int i = FListBox->ItemIndex();
    if (i < 0) {
        FListBox->SetItemIndex(FRememberedIndex);
    } else if (i < FListBox->Items().Count() && Accept) {
        const String item = FListBox->Items().Strings(i);
        if (FEdit) {
            FEdit->SetText(item);
            FEdit->SelectAll();
        } else {
            SetText(item);
            Repaint();
        }
        Click();
        Change();
    } else {
        FListBox->SetItemIndex(FRememberedIndex);
    }
    Repaint();
    // OnCloseUp fires only for accepted closes.
    if (Accept && OnCloseUp) OnCloseUp(this);
}

// Runs while the combo holds the capture. With a scroll bar and tracking on, a pointer above the
// list gives direction 1 and one below gives 2; the scroll timer restarts only when the direction
// changes. Inside the list, the row under the pointer is selected. Outside it, without tracking or
// a scroll bar, nothing happens.
void TskSkinCustomComboBox::TrackCapturedMouse() {
    if (!FListBox->Visible()) return;
    TskListBox* lb = FListBox->ListBox();
    TPoint p;
    GetCursorPos(p);
    p = lb->ScreenToClient(p);
    int dir = 0;
    const bool bar = FListBox->VScrollBar() != nullptr;
    if (p.Y < 0 && bar && FTracking)
        dir = 1;
    else if (p.Y > lb->Height() && bar && FTracking)
        dir = 2;
    else if (p.Y >= 0 && p.Y <= lb->Height()) {
        if (FScrollDirection) StopScrollTimer();
        // X is fixed at 1, so only the height decides the row.
        ListMouseMove(1, p.Y);
        FTracking = true;
        return;
    } else {
        return;
    }
    if (dir != FScrollDirection) {
        FScrollDirection = dir;
        StartScrollTimer();
    }
}

void TskSkinCustomComboBox::ListMouseMove(int X, int Y) {
    const int i = FListBox->ListBox()->ItemAtPos({X, Y}, true);
    // A negative index from ItemAtPos leaves the selection as it is.
    if (i >= 0 && i != FListBox->ItemIndex()) FListBox->SetItemIndex(i);
}

// The inner list chooses on release, through the combo's own MouseUp.
void TskSkinCustomComboBox::ListWindowProc(TMessage& Message) {
    switch (Message.Msg) {
    case WM_MOUSEACTIVATE:
        // The old procedure still runs, but its result is replaced so a click never activates the
        // list.
        FOldListProc(Message);
        Message.Result = MA_NOACTIVATE;
        return;
    case WM_LBUTTONDOWN:
        // A press starts tracking and hands the capture to the combo, so later moves and the
        // release reach the combo rather than the list.
        FPressed = FTracking = true;
        SetCapture(Handle());
        return;
    case WM_LBUTTONUP:
    // Releases and the other buttons' messages never reach the list itself.
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
        return;
    default:
        FOldListProc(Message);
    }
}

} // namespace vd
