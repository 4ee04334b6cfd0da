/*
 * Puts an icon in the shell notification area for its owner and turns the area's callback messages
 * into click, double-click, mouse, popup-menu and balloon events. A hidden message window receives
 * the callbacks along with the notices that a notification area appeared or was lost. The
 * application window is subclassed so that a minimize can hide the main form in the tray, and the
 * owner window is watched so it can be brought forward when shown and get its focus back on
 * activation. FIconVisible holds what was asked for, while FIconShown holds whether the shell
 * accepted the icon, and only a shown icon is modified. One timer cycles icons from an image list;
 * the other tells single clicks from double clicks.
 */
#include "skin/form/frame/SkinTrayIcon.h"

#include "platform/rtl/SysUtils.h"
#include "platform/shell/MessageWindow.h"
#include "platform/shell/NotifyIcon.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/ImageList.h"
#include "platform/vcl/PropertyTable.h"
#include "platform/vcl/Screen.h"
#include "platform/vcl/Timer.h"
#include "platform/win/TrayCallback.h"
#include "skin/controls/SkinMenuLink.h"

#include <algorithm>

namespace vd {

// Both timers are owned by this component and start disabled; the icon comes from the application
// only outside design time.
TskTrayIcon::TskTrayIcon(TComponent* AOwner) : TComponent(AOwner) {
    FAnimateTimer = new TTimer(this);
    FAnimateTimer->SetEnabled(false);
    FAnimateTimer->SetInterval(FAnimateTimerInterval);
    FAnimateTimer->SetOnTimer([this](TObject*) { AnimateTimerTick(); });
    FClickTimer = new TTimer(this);
    FClickTimer->SetEnabled(false);
    // Clicks are told from double clicks by the desktop's time, as in every other window.
    FClickTimer->SetInterval(GetDoubleClickTime());
    FClickTimer->SetOnTimer([this](TObject*) { ClickTimerTick(); });
    if (!Designing() && Application && !Application->Icon().Empty() && UseAppIcon())
        FIcon.Assign(Application->Icon());
    // Messages sent while the window is still being created arrive before FHandle holds its
    // handle, fail the comparison and go to the default procedure.
    FHandle = CreateMessageWindow([this](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
        if (h != FHandle) return DefWindowProc(h, m, w, l);
        return HiddenWndProc(m, w, l);
    });
    WatchTaskbarCreated(FHandle);
    if (!Designing()) {
        HookWindows();
        HookOwner();
    }
}

// Only hWnd and uID are filled for the delete, since those two identify the icon; it is deleted
// when it was either accepted or requested.
TskTrayIcon::~TskTrayIcon() {
    Destroying();
    UnhookWindows();
    if (FOwnerWindow) {
        FOwnerWindow->RemoveMessageWatcher(this);
        FOwnerWindow = nullptr;
    }
    if (FIconShown || FIconVisible) {
        NOTIFYICONDATA d;
        d.hWnd = FHandle;
        d.uID = 1;
        Shell_NotifyIcon(NIM_DELETE, d);
    }
    FIconShown = false;
    UnwatchTaskbarCreated(FHandle);
    if (FHandle && IsWindow(FHandle)) DestroyWindow(FHandle);
    FHandle = nullptr;
}

// AppMessage only observes: every message still reaches the saved procedure afterwards, so nothing
// is swallowed.
void TskTrayIcon::HookWindows() {
    if (!Application) return;
    FAppWindow = Application->Handle();
    FSavedAppProc =
        SetWindowProc(FAppWindow, MakeWndProc([this](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
                          TMessage msg{m, w, l, 0};
                          if (h == FAppWindow) AppMessage(msg);
                          return CallWindowProc(FSavedAppProc, h, m, w, l);
                      }));
}

// The saved procedure is put back only while the window still exists, and it is reset so a second
// call restores nothing.
void TskTrayIcon::UnhookWindows() {
    if (FAppWindow && IsWindow(FAppWindow) && FSavedAppProc) SetWindowProc(FAppWindow, FSavedAppProc);
    FAppWindow = nullptr;
    FSavedAppProc.reset();
}

// Called from both the constructor and Loaded; the comparison with FOwnerWindow keeps the watcher
// from being added twice.
void TskTrayIcon::HookOwner() {
    if (Designing()) return;
    auto* owner = dynamic_cast<TWinControl*>(Owner());
    if (!owner || owner == FOwnerWindow) return;
    // Followed by a link: the owner tells the icon before it frees it.
    FOwnerWindow = owner;
    owner->AddMessageWatcher(this, [this](TMessage& Message) { OwnerMessage(Message); });
}

void TskTrayIcon::OwnerMessage(TMessage& Message) {
    if (Message.Msg == WM_SHOWWINDOW) {
        // WParam 1 means the owner is being shown and LParam 0 means a ShowWindow call; the flag
        // is armed only when OwnerShown had to restore the application window.
        FBringOwner = Message.WParam == 1 && Message.LParam == 0 && OwnerShown();
        return;
    }
    if (Message.Msg == WM_WINDOWPOSCHANGED) {
        const auto* pos = reinterpret_cast<const WINDOWPOS*>(Message.LParam);
        // The show has now taken effect, so the owner can be brought in front.
        if (FBringOwner && pos && (pos->flags & SWP_SHOWWINDOW)) {
            FBringOwner = false;
            BringOwnerForward();
        }
        return;
    }
    // FFixingFocus stops the activation that SetFocus itself may cause from re-entering this code.
    if (Message.Msg != WM_ACTIVATE || FFixingFocus) return;
    const auto how = LoWord(static_cast<std::uintptr_t>(Message.WParam));
    TWinControl* active = Screen ? Screen->ActiveControl() : nullptr;
    if ((how != WA_ACTIVE && how != WA_CLICKACTIVE) || !active || !active->HandleAllocated()) return;
    // Only a control of the owner window: giving the focus to another window's control would
    // activate that window in the middle of this activation.
    if (!FOwnerWindow || (active != FOwnerWindow && !FOwnerWindow->ContainsControl(active))) return;
    // Coming back from another window: the control that had the focus gets it again.
    TWinControl* home = active->Parent() ? active->Parent() : active;
    // For WM_ACTIVATE, LParam is the window that lost activation; when that is the control's own
    // parent, the focus never left and nothing is restored.
    const HWND from = reinterpret_cast<HWND>(Message.LParam);
    if (home->HandleAllocated() && from == home->WindowHandle()) return;
    FFixingFocus = true;
    SetFocus(active->WindowHandle());
    FFixingFocus = false;
}

void TskTrayIcon::Loaded() {
    TComponent::Loaded();
    // MinimizedOnStart applies only with a window owner: the icon is forced visible, minimizing
    // goes to the tray, and the application window is hidden before the main form appears.
    if (dynamic_cast<TWinControl*>(Owner()) && MinimizedOnStart && !Designing()) {
        FIconVisible = true;
        FMinimizeToTray = true;
        if (Application) {
            Application->ShowMainForm = false;
            ShowWindow(Application->Handle(), SW_HIDE);
        }
    }
    // ModifyIcon does nothing until the icon is shown, so the NIM_ADD issued by SetIconVisible is
    // what actually carries the loaded icon and hint.
    ModifyIcon();
    SetIconVisible(FIconVisible);
    HookOwner();
}

bool TskTrayIcon::FillData(NOTIFYICONDATA& d) const {
    // At design time the shell is touched only while a preview is being set or is on; a false
    // return makes every caller skip the shell call.
    if (Designing() && !FSettingPreview && !FDesignPreview) return false;
    d.hWnd = FHandle;
    d.uID = 1;
    d.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    d.uCallbackMessage = CallbackMessage;
    d.hIcon = FIcon.Handle();
    // With ShowHint off, or an empty hint, the tip is sent empty; otherwise CutTrayTip shortens it
    // first.
    d.szTip = !FHint.empty() && FShowHint ? CutTrayTip(FHint) : String();
    return true;
}

void TskTrayIcon::ShowIcon() {
    // While SetDesignPreview runs, FIconVisible keeps its stored value, so a preview never changes
    // the property.
    if (!FSettingPreview) FIconVisible = true;
    if (Designing() && !FSettingPreview) return;
    NOTIFYICONDATA d;
    if (FillData(d)) FIconShown = Shell_NotifyIcon(NIM_ADD, d) != FALSE;
}

void TskTrayIcon::HideIcon() {
    if (!FSettingPreview) FIconVisible = false;
    if (Designing() && !FSettingPreview) return;
    NOTIFYICONDATA d;
    // FIconShown is cleared even when FillData refused, so later modifies stay off.
    if (FillData(d)) Shell_NotifyIcon(NIM_DELETE, d);
    FIconShown = false;
}

void TskTrayIcon::ModifyIcon() {
    NOTIFYICONDATA d;
    // Setters called while the icon is hidden only store their values, and FillData picks them up
    // at the next add.
    if (FIconShown && FillData(d)) Shell_NotifyIcon(NIM_MODIFY, d);
}

void TskTrayIcon::SetIconVisible(bool Value) {
    if (Value)
        ShowIcon();
    else
        HideIcon();
}

void TskTrayIcon::SetIcon(const TIcon& Value) {
    FIcon.Assign(Value);
    ModifyIcon();
}

void TskTrayIcon::SetHint(const String& Value) {
    FHint = Value;
    ModifyIcon();
}

void TskTrayIcon::SetShowHint(bool Value) {
    FShowHint = Value;
    ModifyIcon();
}

void TskTrayIcon::SetPopupMenu(TskSkinPopupMenu* Value) {
    FPopupMenu = Value;
}

void TskTrayIcon::SetIconList(TCustomImageList* Value) {
    FIconList = Value;
    // The index goes back to 0 but the current icon stays until SetIconIndex or the animation
    // reads the list.
    FIconIndex = 0;
}

void TskTrayIcon::SetIconIndex(int Value) {
    // An empty list keeps index 0 and the icon; negative indexes count as 0.
    if (FIconList && FIconList->Count() > 0) {
        // With 3 icons, 7 becomes 2 and -1 becomes 0.
        FIconIndex = std::clamp(Value, 0, FIconList->Count() - 1);
        TIcon icon;
        if (FIconList->GetIcon(FIconIndex, icon)) FIcon.Assign(icon);
    } else {
        FIconIndex = 0;
    }
    ModifyIcon();
}

void TskTrayIcon::SetCycleIcons(bool Value) {
    FCycleIcons = Value;
    // Turning cycling on restarts at the first icon; the timer follows the flag either way.
    if (Value) FIconIndex = 0;
    FAnimateTimer->SetEnabled(Value);
}

void TskTrayIcon::SetAnimateTimerInterval(unsigned Value) {
    FAnimateTimerInterval = Value;
    FAnimateTimer->SetInterval(Value);
}

void TskTrayIcon::SetDesignPreview(bool Value) {
    FDesignPreview = Value;
    // FSettingPreview lets ShowIcon and HideIcon reach the shell at design time without touching
    // FIconVisible.
    FSettingPreview = true;
    SetIconVisible(Value);
    FSettingPreview = false;
}

void TskTrayIcon::AnimateTimerTick() {
    if (!FIconList || FIconList->Count() == 0) return;
    const int count = FIconList->Count();
    // An index past the end, for instance after the list shrank, starts over at 0.
    if (FIconIndex >= count) FIconIndex = 0;
    TIcon icon;
    if (FIconList->GetIcon(FIconIndex, icon)) FIcon.Assign(icon);
    // OnCycle hears the index that comes next: with 3 icons and index 2, icon 2 is shown, Cycle(0)
    // fires, and the index wraps to 0.
    Cycle(FIconIndex >= count - 1 ? 0 : FIconIndex + 1);
    ModifyIcon();
    FIconIndex = FIconIndex >= count - 1 ? 0 : FIconIndex + 1;
}

TShiftState TskTrayIcon::ShiftState() const {
    TShiftState s = 0;
    // A negative result means the key is down right now, not when the callback was queued.
    if (GetAsyncKeyState(VK_SHIFT) < 0) s |= ssShift;
    if (GetAsyncKeyState(VK_MENU) < 0) s |= ssAlt;
    if (GetAsyncKeyState(VK_CONTROL) < 0) s |= ssCtrl;
    return s;
}

LRESULT TskTrayIcon::HiddenWndProc(UINT Msg, WPARAM wParam, LPARAM lParam) {
    if (Msg == CallbackMessage) {
        // With Enabled off, the callbacks are swallowed and no events fire.
        if (Enabled) TrayNotify(lParam);
        return 0;
    }
    if (Msg == TaskbarCreatedMessage()) {
        // A notification area appeared: the icon goes back in.
        if (FIconVisible) ShowIcon();
        return 0;
    }
    if (Msg == TrayLostMessage()) {
        TrayLost();
        return 0;
    }
    switch (Msg) {
    case WM_DESTROY:
    case WM_CLOSE:
    case WM_QUERYENDSESSION:
    case WM_QUIT:
    case WM_USERCHANGED:
    case WM_NCDESTROY:
        return 1;
    default:
        return DefWindowProc(FHandle, Msg, wParam, lParam);
    }
}

void TskTrayIcon::TrayLost() {
    // The application is shown again only if this component had hidden it, and OnTrayLost fires
    // only in that case.
    FIconShown = false;
    // A window hidden in the notification area must not stay out of reach.
    if (FHidApplication) {
        FHidApplication = false;
        ShowMainForm();
        if (Application) Application->Restore();
        if (OnTrayLost) OnTrayLost(this);
    }
}

void TskTrayIcon::TrayNotify(LPARAM mouse) {
    TPoint p;
    // The host's point of the event; the cursor only when it gave none.
    if (!TrayCallbackPoint(mouse, p)) GetCursorPos(p);
    const TShiftState shift = ShiftState();
    switch (TrayCallbackMessage(mouse)) {
    case WM_MOUSEMOVE:
        MouseMove(shift, p.X, p.Y);
        break;
    case WM_LBUTTONDOWN:
        // Each press restarts the timer with the current desktop double-click time.
        FClickTimer->SetEnabled(false);
        FClickTimer->SetInterval(GetDoubleClickTime());
        FClickTimer->SetEnabled(true);
        MouseDown(mbLeft, shift | ssLeft, p.X, p.Y);
        FClickStart = true;
        if (PopupByLeftButton) PopupAt(p);
        break;
    case WM_LBUTTONUP:
        // A quick release only marks the click as ready; ClickTimerTick fires it once the
        // double-click time has passed without a double click.
        if (FClickStart) FClickReady = true;
        if (FClickStart && !FClickTimer->Enabled()) {
            // The press outlasted the double-click time.
            FClickStart = FClickReady = false;
            Click();
        }
        FClickStart = false;
        MouseUp(mbLeft, shift | ssLeft, p.X, p.Y);
        break;
    case WM_LBUTTONDBLCLK:
        // In the double-click sequence the second press arrives as this message, so FClickStart
        // stays false; FIsDblClick makes the pending timer tick fire no Click.
        FClickReady = false;
        FIsDblClick = true;
        DblClick();
        // A double click runs the first default item of the menu, but only when the left button is
        // not what opens the menu.
        if (FPopupMenu && FPopupMenu->AutoPopup() && !PopupByLeftButton) {
            TMenuItem* items = FPopupMenu->Items();
            for (int i = 0; i < items->Count(); ++i)
                if (items->Items(i)->Default) {
                    items->Items(i)->Click();
                    break;
                }
        }
        break;
    case WM_RBUTTONDOWN:
        MouseDown(mbRight, shift | ssRight, p.X, p.Y);
        PopupAt(p);
        break;
    case WM_RBUTTONUP:
        MouseUp(mbRight, shift | ssRight, p.X, p.Y);
        break;
    case WM_MBUTTONDOWN:
        MouseDown(mbMiddle, shift | ssMiddle, p.X, p.Y);
        break;
    case WM_MBUTTONUP:
        MouseUp(mbMiddle, shift | ssMiddle, p.X, p.Y);
        break;
    case BalloonClickMessage:
        if (OnBalloonHintClick) OnBalloonHintClick(this);
        break;
    default:
        break;
    }
}

void TskTrayIcon::ClickTimerTick() {
    // One-shot: the timer stops itself, and FIsDblClick is cleared for the next click.
    FClickTimer->SetEnabled(false);
    if (!FIsDblClick && FClickReady) {
        FClickReady = false;
        Click();
    }
    FIsDblClick = false;
}

void TskTrayIcon::Click() {
    if (OnClick) OnClick(this);
}
void TskTrayIcon::DblClick() {
    if (OnDblClick) OnDblClick(this);
}
void TskTrayIcon::Cycle(int NextIndex) {
    if (OnCycle) OnCycle(this, NextIndex);
}
void TskTrayIcon::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (OnMouseDown) OnMouseDown(this, Button, Shift, X, Y);
}
void TskTrayIcon::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (OnMouseUp) OnMouseUp(this, Button, Shift, X, Y);
}
void TskTrayIcon::MouseMove(TShiftState Shift, int X, int Y) {
    if (OnMouseMove) OnMouseMove(this, Shift, X, Y);
}

void TskTrayIcon::MinimizeToTray() {
    // Hidden only when the icon really is in a notification area; otherwise the application
    // stays iconified in the task bar, where the user can reach it.
    SetIconVisible(true);
    // SetIconVisible sets FIconShown from the shell's answer to NIM_ADD.
    if (FIconShown) HideMainForm();
}

void TskTrayIcon::AppMessage(TMessage& Message) {
    // Only a minimize of the application window while minimize-to-tray is on sends it to the tray.
    if (Message.Msg == WM_SIZE && Message.WParam == SIZE_MINIMIZED && FMinimizeToTray) {
        MinimizeToTray();
        return;
    }
    // After the first position change with a main form, an MDI main form under MinimizedOnStart
    // gets the application window hidden again, and the flag is cleared.
    if (Message.Msg == WM_WINDOWPOSCHANGED && FSettingMDIForm && Application && Application->MainForm()) {
        if (Application->MainForm()->FormStyle() == fsMDIForm && MinimizedOnStart)
            ShowWindow(Application->Handle(), SW_HIDE);
        FSettingMDIForm = false;
    }
}

void TskTrayIcon::ShowMainForm() {
    // Needs a window owner and a main form; a form left minimized is restored after it is made
    // visible.
    if (!dynamic_cast<TWinControl*>(Owner()) || !Application || !Application->MainForm()) return;
    FHidApplication = false;
    HWND app = Application->Handle();
    ShowWindow(app, SW_RESTORE);
    TCustomForm* main = Application->MainForm();
    main->SetVisible(true);
    if (main->HandleAllocated() && IsIconic(main->WindowHandle()))
        ShowWindow(main->WindowHandle(), SW_RESTORE);
}

bool TskTrayIcon::OwnerShown() {
    if (!Application) return false;
    HWND app = Application->Handle();
    // Returns false when the application window is already on screen and not minimized; a true
    // return arms the bring-forward in OwnerMessage.
    if (IsWindowVisible(app) && !IsIconic(app)) return false;
    FHidApplication = false;
    ShowWindow(app, SW_RESTORE);
    SetForegroundWindow(app);
    return true;
}

// Once on the screen the owner comes in front of the application window, also when its show
// does not activate (SW_SHOWNOACTIVATE, SW_SHOWNA): else the application window, which has no
// place on the screen, stays the foreground window and takes the keys. A disabled owner is left
// where it is: a modal window of the program is up, and that one belongs in front.
void TskTrayIcon::BringOwnerForward() {
    if (!FOwnerWindow || !FOwnerWindow->HandleAllocated()) return;
    const HWND owner = FOwnerWindow->WindowHandle();
    // GA_ROOT takes the top-level window, so an owner that is a child control still brings its
    // form forward.
    const HWND root = GetAncestor(owner, GA_ROOT);
    if (!root || !IsWindowVisible(owner) || !IsWindowEnabled(root) || GetForegroundWindow() == root) return;
    SetForegroundWindow(root);
}

void TskTrayIcon::HideMainForm() {
    if (!dynamic_cast<TWinControl*>(Owner()) || !Application || !Application->MainForm()) return;
    Application->MainForm()->SetVisible(false);
    ShowWindow(Application->Handle(), SW_HIDE);
    // FHidApplication tells TrayLost that the application must be shown again if the notification
    // area disappears.
    FHidApplication = true;
}

void TskTrayIcon::PopupAt(TPoint p) {
    if (!FPopupMenu || !FPopupMenu->AutoPopup()) return;
    // ProcessMessages can run handlers that clear the menu, hence the second check.
    if (Application) Application->ProcessMessages();
    if (!FPopupMenu) return;
    // A menu opened from a notification icon closes on an outside click only when one of the
    // program's windows is in the foreground; the WM_NULL posted afterwards lets the menu finish
    // closing.
    SetForegroundWindow(FHandle);
    auto* owner = dynamic_cast<TWinControl*>(Owner());
    if (owner && owner->HandleAllocated()) SetForegroundWindow(owner->WindowHandle());
    FPopupMenu->SetPopupComponent(this);
    FPopupMenu->Popup(p.X, p.Y);
    if (owner && owner->HandleAllocated()) PostMessage(owner->WindowHandle(), WM_NULL, 0, 0);
}

const TPropertyTable<TskTrayIcon>& TskTrayIcon::Properties() {
    using namespace props;
    using C = TskTrayIcon;
    constexpr auto FromBool = &TPropValue::FromBool;
    // Built once and shared by every instance; property names match whatever their case.
    static const TPropertyTable<C> table{
        TNameMatch::IgnoreCase,
        {
            {"Enabled", Store(&C::Enabled, AsBool)},
            {"IconVisible",
             [](C& c, const TPropValue& v) {
                 c.FIconVisible = v.AsBool();
                 // While loading, only the flag is stored; Loaded shows or hides the icon once
                 // loading ends.
                 if (!(c.ComponentState() & csLoading)) c.SetIconVisible(c.FIconVisible);
             },
             Unless(&C::FIconVisible, true, FromBool)},
            {"Hint", Call(&C::SetHint, AsText), Unless(&C::FHint, String(), &TPropValue::FromString)},
            {"ShowHint", Call(&C::SetShowHint, AsBool)},
            {"PopupByLeftButton", Store(&C::PopupByLeftButton, AsBool),
             Unless(&C::PopupByLeftButton, false, FromBool)},
            {"MinimizedOnStart", Store(&C::MinimizedOnStart, AsBool),
             Unless(&C::MinimizedOnStart, false, FromBool)},
            {"MinimizeToTray", Store(&C::FMinimizeToTray, AsBool)},
            {"CycleIcons", Call(&C::SetCycleIcons, AsBool)},
            {"AnimateTimerInterval",
             [](C& c, const TPropValue& v) { c.SetAnimateTimerInterval(static_cast<unsigned>(v.AsInt())); }},
            {"IconIndex", Call(&C::SetIconIndex, AsInt)},
            {"DesignPreview", Store(&C::FDesignPreview, AsBool)},
            {"PopupMenu", LinkAny<TskSkinPopupMenu>(&C::SetPopupMenu),
             [](const C& c) { return LinkName(c.PopupMenu()); }},
            {"IconList", LinkAny<TCustomImageList>(&C::SetIconList)},
        }};
    return table;
}

VD_TABLE_PROPERTIES(TskTrayIcon, TComponent, Properties)

void TskTrayIcon::GetProperties(TPropList& out) const {
    // Base-class properties come first, then this table's entries.
    TComponent::GetProperties(out);
    Properties().Get(*this, out);
}

} // namespace vd
