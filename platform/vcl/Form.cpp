/*
 * Implements top-level forms on top of the windowed control. CreateParams turns the border style,
 * border icons and form style into window styles and a parent; CreateWnd adds the MDI client and
 * the icon. Dispatch handles visibility, activation, MDI, closing and dialog keys before passing
 * anything else to the base class. Two fields track focus: FActiveControl is the control the form
 * wants focused and FFocusedControl is the one that really has focus. SetFocusedControl,
 * DefocusControl and Notification keep the two in step. ShowModal disables the other enabled
 * windows, pumps messages until a modal result survives the close protocol, and re-enables only
 * the windows it disabled.
 */
#include "platform/vcl/Form.h"

#include "platform/gfx/Gdi.h"
#include "platform/rtl/Exception.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Icon.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/Screen.h"

#include <algorithm>
#include <vector>

namespace vd {

// FormMDI.cpp: a minimized child hands activation on.
void MDIChildMinimized(TCustomForm& child);

// A new form starts hidden, at 320 by 240. It registers with Screen so that it is listed among the
// forms that DisableOtherWindows walks.
TCustomForm::TCustomForm(TComponent* AOwner) : TWinControl(AOwner) {
    FVisible = false;
    FColor = clBtnFace;
    FControlStyle = csAcceptsControls | csCaptureMouse | csClickEvents | csSetCaption | csDoubleClicks;
    FWidth = 320;
    FHeight = 240;
    if (Screen) Screen->AddForm(this);
}

TCustomForm::~TCustomForm() {
    Destroying();
}

// Once FBeforeDestroyHandled is set, everything below is skipped, including the base class step.
// Otherwise the form leaves the screen list and stops being the application's main form, so
// neither keeps a pointer to it.
void TCustomForm::Destroying() {
    if (FBeforeDestroyHandled) return;
    if (OnDestroy) OnDestroy(this);
    if (Screen) Screen->RemoveForm(this);
    if (Application && Application->MainForm() == this) Application->SetMainForm(nullptr);
    TWinControl::Destroying();
}

// Both focus pointers are cleared when their component is removed, so they never point at a freed
// control.
void TCustomForm::Notification(TComponent* AComponent, TOperation Operation) {
    TWinControl::Notification(AComponent, Operation);
    if (Operation != opRemove) return;
    if (AComponent == FActiveControl) FActiveControl = nullptr;
    if (AComponent == FFocusedControl) FFocusedControl = nullptr;
}

void TCustomForm::SetMenu(TMainMenu* v) {
    FMenu = v;
}

void TCustomForm::SetWindowMenu(TMenuItem* v) {
    FWindowMenu = v;
}

// Entering or leaving an MDI style changes the parent window and WS_CHILD in CreateParams, which
// only a new window can pick up. Any other change only alters the z-order, for example fsNormal to
// fsStayOnTop moves the existing window to HWND_TOPMOST.
void TCustomForm::SetFormStyle(TFormStyle v) {
    if (v == FFormStyle) return;
    const bool mdiChange =
        v == fsMDIChild || v == fsMDIForm || FFormStyle == fsMDIChild || FFormStyle == fsMDIForm;
    FFormStyle = v;
    if (mdiChange)
        RecreateWnd();
    else if (HandleAllocated())
        SetWindowPos(FHandle, v == fsStayOnTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TCustomForm::SetBorderStyle(TFormBorderStyle v) {
    if (v == FBorderStyle) return;
    FBorderStyle = v;
    RecreateWnd();
}

// Edits the live style bits in place instead of recreating the window. SWP_FRAMECHANGED makes
// Windows redraw the caption buttons. With no handle yet, CreateParams reads the new icons later.
void TCustomForm::SetBorderIcons(TBorderIcons v) {
    if (v == FBorderIcons) return;
    FBorderIcons = v;
    if (!HandleAllocated()) return;
    DWord style = static_cast<DWord>(GetWindowLong(FHandle, GWL_STYLE)) &
                  ~(WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX);
    if (v & biSystemMenu) style |= WS_SYSMENU;
    if (v & biMinimize) style |= WS_MINIMIZEBOX;
    if (v & biMaximize) style |= WS_MAXIMIZEBOX;
    SetWindowLong(FHandle, GWL_STYLE, static_cast<LONG_PTR>(style));
    SetWindowPos(FHandle, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

// Style is assigned, not OR-ed, so the style bits set by the base class are replaced. The border
// icons only apply to framed styles.
void TCustomForm::CreateParams(TCreateParams& Params) {
    TWinControl::CreateParams(Params);
    Params.Style = WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
    switch (FBorderStyle) {
    case bsNone:
        Params.Style |= WS_POPUP;
        break;
    case bsSingle:
    case bsToolWindow:
        Params.Style |= WS_CAPTION | WS_BORDER;
        break;
    case bsSizeable:
    case bsSizeToolWin:
        Params.Style |= WS_CAPTION | WS_THICKFRAME;
        break;
    case bsDialog:
        Params.Style |= WS_POPUP | WS_CAPTION;
        Params.ExStyle |= WS_EX_DLGMODALFRAME;
        break;
    }
    if (FBorderStyle == bsToolWindow || FBorderStyle == bsSizeToolWin) Params.ExStyle |= WS_EX_TOOLWINDOW;
    if (FBorderStyle != bsNone) {
        if (FBorderIcons & biSystemMenu) Params.Style |= WS_SYSMENU;
        if (FBorderIcons & biMinimize) Params.Style |= WS_MINIMIZEBOX;
        if (FBorderIcons & biMaximize) Params.Style |= WS_MAXIMIZEBOX;
    }
    if (FFormStyle == fsStayOnTop) Params.ExStyle |= WS_EX_TOPMOST;
    if (!FEnabled) Params.Style |= WS_DISABLED;
    Params.WndParent = Application ? Application->Handle() : nullptr;
    // An MDI child needs the main form to be an MDI frame. The frame's handle must exist first so
    // that FClientHandle is valid, and WS_POPUP is swapped for WS_CHILD under that client window.
    if (FFormStyle == fsMDIChild) {
        TCustomForm* frame = Application ? Application->MainForm() : nullptr;
        if (!frame || frame->FFormStyle != fsMDIForm) throw EInvalidOperation("No MDI parent form is active");
        frame->HandleNeeded();
        Params.Style = (Params.Style & ~WS_POPUP) | WS_CHILD;
        Params.WndParent = frame->FClientHandle;
    }
    Params.ClassStyle = CS_DBLCLKS;
    Params.WinClassName = "VclForm";
}

// The MDI client is made after the base window because it is a child of FHandle.
void TCustomForm::CreateWnd() {
    TWinControl::CreateWnd();
    if (FFormStyle == fsMDIForm) CreateMDIClient();
    // The desktop shows the form's own icon, else the program's.
    const TIcon* icon = FIcon && !FIcon->Empty() ? FIcon : Application ? &Application->Icon() : nullptr;
    // Child windows, which includes MDI children, are given no big icon.
    if (icon && !icon->Empty() && !(GetWindowLong(FHandle, GWL_STYLE) & WS_CHILD))
        SendMessage(FHandle, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon->Handle()));
}

void TCustomForm::PaintWindow(std::uintptr_t DC) {
    (void)DC;
    if (OnPaint) OnPaint(this);
}

// Runs only on the first show (FShown), so later shows keep any bounds the user set. The work area
// leaves out the taskbar; poDesktopCenter uses the whole monitor. Example: a work area of width
// 1920 and FWidth 320 gives Left = 0 + (1920 - 320) / 2 = 800. Any other position, a missing
// centre form, or the form itself as the centre leaves the bounds unchanged.
void TCustomForm::ApplyPosition() {
    if (FShown) return;
    FShown = true;
    TRect area;
    switch (FPosition) {
    case poScreenCenter:
    case poDesktopCenter: {
        MONITORINFO mi;
        GetMonitorInfo(MonitorFromPoint({FLeft, FTop}, MONITOR_DEFAULTTOPRIMARY), mi);
        area = FPosition == poScreenCenter ? mi.rcWork : mi.rcMonitor;
        break;
    }
    case poMainFormCenter:
    case poOwnerFormCenter: {
        TCustomForm* other = Application ? Application->MainForm() : nullptr;
        if (FPosition == poOwnerFormCenter) other = dynamic_cast<TCustomForm*>(Owner());
        if (!other || other == this) return;
        area = other->BoundsRect();
        break;
    }
    default:
        return;
    }
    SetBounds(area.Left + (area.Width() - FWidth) / 2, area.Top + (area.Height() - FHeight) / 2, FWidth,
              FHeight);
}

// After the visibility change, the window is raised to the top of the z-order without being moved
// or resized.
void TCustomForm::Show() {
    SetVisible(true);
    if (HandleAllocated()) SetWindowPos(FHandle, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

// Read from the live window, not stored. Without a handle the state is always wsNormal.
TWindowState TCustomForm::WindowState() const {
    if (FHandle && IsIconic(FHandle)) return wsMinimized;
    if (FHandle && IsZoomed(FHandle)) return wsMaximized;
    return wsNormal;
}

void TCustomForm::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    // On showing, the handle comes first so that ApplyPosition can set bounds. OnShow then runs
    // before the window appears, and an MDI child asks its client window to activate it. On
    // hiding, MDIChildLeaving runs while the child is still visible.
    case CM_VISIBLECHANGED:
        if (FVisible) {
            HandleNeeded();
            ApplyPosition();
            if (OnShow) OnShow(this);
            ShowWindow(Handle(), SW_SHOW);
            if (FFormStyle == fsMDIChild)
                SendMessage(GetParent(FHandle), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(FHandle), 0);
        } else {
            if (OnHide) OnHide(this);
            if (FHandle && FFormStyle == fsMDIChild) MDIChildLeaving();
            if (FHandle) ShowWindow(FHandle, SW_HIDE);
        }
        return;
    case WM_MDIACTIVATE:
        // LParam holds the child being activated, so the form is active only when that handle is
        // its own.
        if (FFormStyle == fsMDIChild) MDIActivated(reinterpret_cast<HWND>(Message.LParam) == FHandle);
        return;
    case WM_MOUSEACTIVATE:
        // A click on a child of the client brings that child forward first.
        if (FFormStyle == fsMDIChild)
            SendMessage(GetParent(FHandle), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(FHandle), 0);
        break;
    case WM_SIZE:
        if (FFormStyle == fsMDIChild && Message.WParam == SIZE_MINIMIZED && FHandle) MDIChildMinimized(*this);
        break;
    case WM_NCACTIVATE:
        // The active child's caption follows the frame's.
        if (FFormStyle == fsMDIForm && FActiveMDIChild && IsWindow(FActiveMDIChild))
            SendMessage(FActiveMDIChild, WM_NCACTIVATE, Message.WParam, 0);
        break;
    case WM_ACTIVATE:
        SetActive(LoWord(Message.WParam) != WA_INACTIVE);
        return;
    // Closing goes through Close so the close query and the close action apply. The message is not
    // passed to the base class.
    case WM_CLOSE:
        Close();
        return;
    case WM_QUERYENDSESSION:
        // A result of 0 vetoes the end of the session.
        Message.Result = CloseQuery() ? 1 : 0;
        return;
    case CM_RELEASE:
        // Posted by Release, so the free happens only after the messages already queued for this
        // window.
        DeferFree();
        return;
    case WM_SYSCOMMAND:
        // The low four bits of a system command are used by the system, hence the mask. Minimizing
        // the main form minimizes the whole application.
        if ((Message.WParam & 0xFFF0) == SC_MINIMIZE && Application && Application->MainForm() == this) {
            Application->Minimize();
            return;
        }
        break;
    case CM_DIALOGKEY:
        // A negative GetKeyState value means the key is down, so these keys are taken only without
        // Alt. Tab moves forward, or backward with Shift, and is left alone with Ctrl.
        if (GetKeyState(VK_MENU) >= 0) {
            if (Message.WParam == VK_TAB && GetKeyState(VK_CONTROL) >= 0) {
                SelectNext(FActiveControl, GetKeyState(VK_SHIFT) >= 0, true);
                Message.Result = 1;
                return;
            }
            // VK_LEFT to VK_DOWN covers all four arrows; Right and Down move forward. An arrow is
            // kept from the base class even when there is no active control to move from.
            if (Message.WParam >= VK_LEFT && Message.WParam <= VK_DOWN) {
                if (FActiveControl && FActiveControl->Parent()) {
                    FActiveControl->Parent()->SelectNext(
                        FActiveControl, Message.WParam == VK_RIGHT || Message.WParam == VK_DOWN, false);
                    Message.Result = 1;
                }
                return;
            }
        }
        break;
    default:
        break;
    }
    TWinControl::Dispatch(Message);
}

// On activation, the first focusable control becomes active if none is set. The form is made
// Screen's active form and focus is moved before OnActivate runs.
void TCustomForm::SetActive(bool value) {
    FActive = value;
    if (value) {
        if (!FActiveControl) FActiveControl = FindNextControl(nullptr, true, true, false);
        if (Screen) Screen->SetActiveForm(this);
        SetWindowFocus();
        Activate();
    } else {
        Deactivate();
    }
}

void TCustomForm::MDIActivated(bool on) {
    FActive = on;
    if (!on) {
        Deactivate();
        return;
    }
    if (!FActiveControl) FActiveControl = FindNextControl(nullptr, true, true, false);
    TCustomForm* frame = Application ? Application->MainForm() : nullptr;
    // Focus is moved only while the frame is the active window, so activating a child inside an
    // inactive frame does not take focus from another program.
    if (frame && frame->HandleAllocated() && GetActiveWindow() == frame->WindowHandle()) SetWindowFocus();
    Activate();
}

void TCustomForm::Activate() {
    if (OnActivate) OnActivate(this);
}

void TCustomForm::Deactivate() {
    if (OnDeactivate) OnDeactivate(this);
}

// An active MDI child takes the focus instead of its frame. The form itself is focused when its
// active control cannot be, and SetFocus is skipped when the target already has focus.
void TCustomForm::SetWindowFocus() {
    if (!HandleAllocated()) return;
    if (TCustomForm* child = ActiveMDIChild()) {
        child->SetWindowFocus();
        return;
    }
    HWND target = FActiveControl && FActiveControl->CanFocus() ? FActiveControl->Handle() : FHandle;
    if (GetFocus() != target) ::vd::SetFocus(target);
}

void TCustomForm::SetActiveControl(TWinControl* control) {
    if (control == FActiveControl) return;
    // Null clears the active control. Any other control must lie inside this form and not be the
    // form itself.
    if (control && (!ContainsControl(control) || control == this)) throw EInvalidOperation("Invalid control");
    // A resource names it before the form is shown: nothing can be focused yet.
    if (control && !(ComponentState() & csLoading) && !control->CanFocus())
        throw EInvalidOperation("Cannot focus a disabled or invisible window");
    FActiveControl = control;
    if (FActive) SetWindowFocus();
}

// Unlike SetActiveControl this never throws: a control that cannot be focused is ignored. Focus
// moves only when the form is active or showing.
void TCustomForm::FocusControl(TWinControl* control) {
    if (control && !control->CanFocus()) return;
    const bool wasActive = FActive;
    FActiveControl = control;
    if (HandleAllocated() && (wasActive || Showing())) SetWindowFocus();
}

bool TCustomForm::SetFocusedControl(TWinControl* control) {
    if (Screen) {
        Screen->SetActiveControl(control);
        Screen->SetFocusedForm(this);
    }
    // The control with the focus is the active one, even when it had the focus before (the
    // program may have cleared ActiveControl meanwhile).
    if (control != this) FActiveControl = control;
    if (FFocusedControl == control) return true;
    TWinControl* old = FFocusedControl;
    FFocusedControl = control;
    TWinControl* common = old;
    // CM_EXIT goes from the old control up through its parents until one contains the new control
    // or the form is reached. Example: moving from Edit1 in Panel1 to Edit2 in Panel2 sends exit
    // to Edit1, then Panel1, and stops at the form.
    while (common && common != this && !common->ContainsControl(control)) {
        common->Perform(CM_EXIT, 0, 0);
        common = common->Parent();
    }
    std::vector<TWinControl*> enter;
    // CM_ENTER is sent outermost first, down to the new control. In the example above Panel2
    // enters, then Edit2.
    for (TWinControl* c = control; c && c != this && c != common; c = c->Parent())
        enter.push_back(c);
    for (auto it = enter.rbegin(); it != enter.rend(); ++it)
        (*it)->Perform(CM_ENTER, 0, 0);
    // An enter handler may have moved the focus elsewhere. In that case the change is reported as
    // failed and no CM_FOCUSCHANGED is sent.
    if (FFocusedControl != control) return false;
    Perform(CM_FOCUSCHANGED, 0, reinterpret_cast<LPARAM>(control));
    return true;
}

// When the control is being removed, focus falls back to its parent. Active-control pointers into
// its subtree are cleared in the form and in Screen.
void TCustomForm::DefocusControl(TWinControl* control, bool removing) {
    if (removing && FFocusedControl && control->ContainsControl(FFocusedControl))
        FFocusedControl = control->Parent();
    if (FActiveControl && control->ContainsControl(FActiveControl)) FActiveControl = nullptr;
    if (Screen && Screen->ActiveControl() && control->ContainsControl(Screen->ActiveControl()))
        Screen->SetActiveControl(nullptr);
}

// OnShortCut runs first; the main menu is asked only when the handler left the message unhandled.
bool TCustomForm::IsShortCut(TMessage& Message) {
    bool handled = false;
    if (OnShortCut) OnShortCut(Message, handled);
    if (!handled && FMenu) handled = FMenu->IsShortCut(Message);
    return handled;
}

bool TCustomForm::CloseQuery() {
    bool can = true;
    if (OnCloseQuery) OnCloseQuery(this, can);
    return can;
}

void TCustomForm::DoClose(TCloseAction& Action) {
    if (OnClose) OnClose(this, Action);
}

void TCustomForm::Close() {
    // A modal form only sets a result here. ShowModal's loop then runs the close protocol.
    if (FModal) {
        FModalResult = mrCancel;
        return;
    }
    if (!CloseQuery()) return;
    // A child of a multiple-document form is minimized by default, or kept when it cannot be.
    TCloseAction action = FFormStyle != fsMDIChild      ? caHide
                          : (FBorderIcons & biMinimize) ? caMinimize
                                                        : caNone;
    DoClose(action);
    if (action == caNone) return;
    // Closing the main form ends the application, whatever action other than caNone was chosen.
    if (Application && Application->MainForm() == this) {
        Application->Terminate();
        return;
    }
    switch (action) {
    case caHide:
        Hide();
        break;
    case caMinimize:
        if (FHandle) ShowWindow(FHandle, SW_MINIMIZE);
        break;
    // This covers caFree, which frees the form through Release.
    default:
        Release();
        break;
    }
}

// Posting CM_RELEASE delays the free until the messages already queued for this window are
// handled. Without a window there is nothing to wait for.
void TCustomForm::Release() {
    // Going away: the next window of its kind may take the name before this one is freed.
    SetName(String());
    if (HandleAllocated())
        PostMessage(FHandle, CM_RELEASE, 0, 0);
    else
        DeferFree();
}

namespace {
// A single hook for the whole program, held in a function-local static.
TModalLoopHook& ModalLoopHookSlot() {
    static TModalLoopHook hook;
    return hook;
}
} // namespace

// Returns the previous hook so the caller can put it back.
TModalLoopHook SetModalLoopHook(TModalLoopHook Hook) {
    TModalLoopHook old = std::move(ModalLoopHookSlot());
    ModalLoopHookSlot() = std::move(Hook);
    return old;
}

namespace {

// The other forms take no input while a modal one is up, nor does the application's window: a
// show of the application (from the tray) activates the modal form instead. Hidden forms too: one
// shown meanwhile (the main form back from the tray) would take clicks behind the modal form.
std::vector<HWND> DisableOtherWindows(const TCustomForm* self) {
    // Records only the windows this call disabled, so the restore step does not enable windows
    // that were disabled for other reasons.
    std::vector<HWND> disabled;
    if (Application)
        if (HWND app = Application->Handle(); IsWindowEnabled(app)) {
            disabled.push_back(app);
            EnableWindow(app, FALSE);
        }
    if (Screen)
        for (int i = 0; i < Screen->FormCount(); ++i) {
            TCustomForm* f = Screen->Forms(i);
            if (f != self && f->HandleAllocated() && IsWindowEnabled(f->WindowHandle())) {
                disabled.push_back(f->WindowHandle());
                EnableWindow(f->WindowHandle(), FALSE);
            }
        }
    return disabled;
}

} // namespace

TModalResult TCustomForm::ShowModal() {
    // Throws if the form is visible, disabled or already modal.
    if (FVisible || !FEnabled || FModal) throw EInvalidOperation("Cannot make a visible window modal");
    // Mouse capture and the focused control's modes (such as a drag) are cancelled so they do not
    // carry into the modal form.
    if (HWND cap = GetCapture()) {
        SendMessage(cap, WM_CANCELMODE, 0, 0);
        ReleaseCapture();
    }
    if (HWND focus = GetFocus()) SendMessage(focus, WM_CANCELMODE, 0, 0);
    const HWND previous = GetActiveWindow();
    std::vector<HWND> disabled = DisableOtherWindows(this);
    // An outer modal loop disabled this form with the other hidden ones: it takes input now.
    const bool wasDisabled = HandleAllocated() && !IsWindowEnabled(FHandle);
    if (wasDisabled) EnableWindow(FHandle, TRUE);
    if (Application) Application->ModalStarted();
    FModal = true;
    FModalResult = mrNone;
    // Shared by the normal exit and the exception path. It clears FModal, disables this form again
    // only if it was disabled on entry, and re-enables the recorded windows that still exist.
    auto restore = [&] {
        FModal = false;
        if (wasDisabled && HandleAllocated()) EnableWindow(FHandle, FALSE);
        for (HWND h : disabled)
            if (IsWindow(h)) EnableWindow(h, TRUE);
        if (Application) Application->ModalFinished();
    };
    TModalResult result = mrNone;
    try {
        Show();
        // The hook runs once, on the first pass, after pending messages have been handled, and
        // only if a hook was set on entry. Every later pass waits for a single message.
        bool hookPending = static_cast<bool>(ModalLoopHookSlot());
        while (FModalResult == mrNone) {
            if (hookPending) {
                hookPending = false;
                Application->ProcessMessages();
                // A copy: the hook may replace itself.
                if (TModalLoopHook hook = ModalLoopHookSlot()) hook(*this);
            } else {
                Application->HandleMessage();
            }
            // Termination ends the loop with mrCancel and skips the close protocol. If the close
            // query refuses, or the action is left as caNone, the result is reset to mrNone and
            // the loop continues. caFree also schedules the free.
            if (Application->Terminated()) {
                FModalResult = mrCancel;
            } else if (FModalResult != mrNone) {
                // The close protocol may keep the form up.
                TCloseAction action = caNone;
                if (CloseQuery()) {
                    action = caHide;
                    DoClose(action);
                }
                if (action == caNone) FModalResult = mrNone;
                if (action == caFree) Release();
            }
        }
        result = FModalResult;
        Hide();
    } catch (...) {
        // A modal form is never left up without its loop.
        FModalResult = mrNone;
        try {
            Hide();
        } catch (...) {
        }
        restore();
        throw;
    }
    restore();
    // The window that was active before is reactivated only if it still exists and is visible.
    if (previous && IsWindow(previous) && IsWindowVisible(previous)) SetActiveWindow(previous);
    return result;
}

} // namespace vd
