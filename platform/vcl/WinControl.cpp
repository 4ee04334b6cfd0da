/*
 * Implements the windowed control, which owns a native window made on demand by CreateHandle and
 * CreateWnd from the parameters CreateParams fills. VclWindowProc ties each window to its control
 * on WM_NCCREATE through the create parameter and the window's user data. It then runs the message
 * watchers, then WindowProc or WndProc, and reports any exception instead of letting it cross the
 * window system. Dispatch sends mouse messages to windowless children, reflects child
 * notifications back as CN_* messages, and hands the rest to the class's own procedure through
 * DefaultHandler. A handle-to-control registry backs FromHandle and FindControl. Windows are made
 * parent first and destroyed children first.
 */
#include "platform/vcl/WinControl.h"

#include "platform/gfx/Gdi.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Form.h"
#include "platform/win/CommCtrl.h"
#include "platform/win/MouseMessage.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <unordered_map>

namespace vd {
namespace {

// Filled on WM_NCCREATE and emptied on WM_NCDESTROY or DestroyWnd. As a function-local static, the
// map exists from its first use.
std::unordered_map<HWND, TWinControl*>& Registry() {
    static std::unordered_map<HWND, TWinControl*> map;
    return map;
}

// Gives one cached class per class style, named from the style number and running VclWindowProc.
// Style 0 and style CS_DBLCLKS therefore give two different classes.
String ClassFor(UINT classStyle) {
    static std::map<UINT, String> registered;
    auto it = registered.find(classStyle);
    if (it != registered.end()) return it->second;
    WNDCLASS wc;
    wc.style = classStyle;
    wc.lpfnWndProc = MakeWndProc(VclWindowProc);
    wc.lpszClassName = "VclControl" + std::to_string(classStyle);
    RegisterClass(wc);
    registered[classStyle] = wc.lpszClassName;
    return wc.lpszClassName;
}

// An exception never unwinds through the window system, but it is never lost either: the
// message it cost is reported with the control and the message number.
void ReportWindowProcFailure(TWinControl* control, UINT msg, const char* what) {
    // The text holds the control's class name, the message number as four hex digits and the
    // exception's text.
    const Exception report(Format("%s: message 0x%.4X failed: %s", control->ClassName(), msg, String(what)));
    if (Application)
        Application->HandleException(report);
    else
        std::fprintf(stderr, "%s\n", report.what());
}

} // namespace

LRESULT VclWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // WM_NCCREATE carries the control, passed as the last argument of CreateWindowEx. Storing it
    // in the user data lets every later message find it. Setting FHandle here makes the handle
    // known to creation messages before CreateWindowEx returns.
    if (msg == WM_NCCREATE) {
        auto* cs = reinterpret_cast<CREATESTRUCT*>(lParam);
        auto* control = static_cast<TWinControl*>(cs->lpCreateParams);
        SetWindowLong(hwnd, GWL_USERDATA, reinterpret_cast<LONG_PTR>(control));
        if (control) {
            control->FHandle = hwnd;
            Registry()[hwnd] = control;
        }
    }
    // The registry entry goes, but the user data still names the control, so WM_NCDESTROY itself
    // still reaches WndProc.
    if (msg == WM_NCDESTROY) Registry().erase(hwnd);
    auto* control = reinterpret_cast<TWinControl*>(GetWindowLong(hwnd, GWL_USERDATA));
    // Messages that come before WM_NCCREATE, or after DestroyWnd has cleared the user data, get
    // the plain default.
    if (!control) return DefWindowProc(hwnd, msg, wParam, lParam);
    // Result starts at 0. If a handler throws, the message returns whatever was set before the
    // throw.
    TMessage m{msg, wParam, lParam, 0};
    try {
        if (!control->FMessageWatchers.empty()) {
            // A copy: a watcher may add or remove watchers.
            const auto watchers = control->FMessageWatchers;
            for (const auto& [owner, watch] : watchers)
                watch(m);
        }
        // A WindowProc set on the control replaces WndProc as the entry point.
        if (control->WindowProc)
            control->WindowProc(m);
        else
            control->WndProc(m);
    } catch (const std::exception& e) {
        ReportWindowProcFailure(control, msg, e.what());
    } catch (...) {
        ReportWindowProcFailure(control, msg, "unknown exception");
    }
    return m.Result;
}

// Removes the owner's watcher first, so each owner has at most one and a re-added owner moves to
// the end. An empty Watcher only removes.
void TWinControl::AddMessageWatcher(const void* Owner, TMessageWatcher Watcher) {
    RemoveMessageWatcher(Owner);
    if (Watcher) FMessageWatchers.emplace_back(Owner, std::move(Watcher));
}

void TWinControl::RemoveMessageWatcher(const void* Owner) {
    std::erase_if(FMessageWatchers, [Owner](const auto& w) { return w.first == Owner; });
}

// Matches exact handles only. FindControl walks up to ancestors.
TWinControl* TWinControl::FromHandle(HWND hwnd) {
    auto it = Registry().find(hwnd);
    return it == Registry().end() ? nullptr : it->second;
}

TWinControl* FindControl(HWND hwnd) {
    // Starts at the handle and goes up the parent chain, so a native window inside a control
    // resolves to that control.
    for (HWND h = hwnd; h; h = GetAncestor(h, GA_PARENT))
        if (auto* c = TWinControl::FromHandle(h)) return c;
    return nullptr;
}

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner) {}

TWinControl::~TWinControl() {
    Destroying();
}

void TWinControl::Destroying() {
    // Makes teardown run once, whether the destructor or a direct call reaches it first.
    if (FBeforeDestroyHandled) return;
    FBeforeDestroyHandled = true;
    if (TCustomForm* form = GetParentForm(this); form && form != this) form->DefocusControl(this, true);
    // Each SetParent(nullptr) has to take the child out of FControls for this loop to end.
    while (!FControls.empty())
        FControls.back()->SetParent(nullptr);
    DestroyHandle();
    TControl::Destroying();
}

// Starts from defaults each time, so a subclass calls this and then adjusts the fields. Handle()
// here makes the parent's window if it does not exist yet.
void TWinControl::CreateParams(TCreateParams& Params) {
    Params = TCreateParams{};
    Params.Caption = FText;
    Params.Style = WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
    if (FVisible) Params.Style |= WS_VISIBLE;
    if (!FEnabled) Params.Style |= WS_DISABLED;
    if (FTabStop) Params.Style |= WS_TABSTOP;
    Params.X = FLeft;
    Params.Y = FTop;
    Params.Width = FWidth;
    Params.Height = FHeight;
    Params.WndParent = FParent ? FParent->Handle() : nullptr;
    Params.ClassStyle = (FControlStyle & csDoubleClicks) ? CS_DBLCLKS : 0;
}

void TWinControl::CreateWnd() {
    TCreateParams p;
    CreateParams(p);
    if ((p.Style & WS_CHILD) && !p.WndParent)
        throw EInvalidOperation("Control '" + Name() + "' has no parent window");
    // With no class name, the shared per-style class is used. With a name, a class under that name
    // is registered the first time it is needed.
    const String cls = p.WinClassName.empty() ? ClassFor(p.ClassStyle) : p.WinClassName;
    // Reset so that a window made again without subclassing does not keep an earlier native
    // procedure.
    FDefWndProc = nullptr;
    WNDCLASS native;
    if (!p.SubClassOf.empty()) {
        if (!GetClassInfo(p.SubClassOf, native))
            throw EInvalidOperation("Window class '" + p.SubClassOf + "' not found");
        // Set before the window exists: its creation messages already reach the class procedure.
        FDefWndProc = native.lpfnWndProc;
    }
    if (!p.WinClassName.empty()) {
        WNDCLASS wc;
        // The class is registered once. A later window with the same name reuses it whatever its
        // ClassStyle is then. A subclass copies the native class and adds its style bits, but runs
        // VclWindowProc.
        if (!GetClassInfo(cls, wc)) {
            if (!p.SubClassOf.empty()) wc = native;
            wc.style = p.ClassStyle | (p.SubClassOf.empty() ? 0 : native.style);
            wc.lpfnWndProc = MakeWndProc(VclWindowProc);
            wc.lpszClassName = cls;
            RegisterClass(wc);
        }
    }
    HWND h =
        CreateWindowEx(p.ExStyle, cls, p.Caption, p.Style, p.X, p.Y, p.Width, p.Height, p.WndParent, this);
    if (!h) {
        FHandle = nullptr;
        throw EInvalidOperation("Error creating window");
    }
    FHandle = h;
}

// Example: SubClassOf "EDIT" with no name set gives WinClassName "VclEDIT".
void TWinControl::CreateSubClass(TCreateParams& Params, const String& ClassName) {
    Params.SubClassOf = ClassName;
    if (Params.WinClassName.empty()) Params.WinClassName = "Vcl" + ClassName;
}

void TWinControl::CreateHandle() {
    if (FHandle) return;
    // The parent's window comes first; making it makes ours too.
    if (FParent && !FParent->HandleAllocated()) {
        FParent->HandleNeeded();
        // Making the parent makes the windows of its listed children, so this control may already
        // have its window.
        if (FHandle) return;
    }
    // Marks the span of CreateWnd, and is cleared even when CreateWnd throws.
    FControlState |= csCreating;
    try {
        CreateWnd();
    } catch (...) {
        FControlState &= ~csCreating;
        throw;
    }
    FControlState &= ~csCreating;
    // Iterates a copy, so changes to FControls during a child's creation do not disturb the loop.
    for (TControl* c : std::vector<TControl*>(FControls))
        if (auto* w = dynamic_cast<TWinControl*>(c)) w->CreateHandle();
    // Aligns only once every child window exists.
    Realign();
}

// Reading the handle makes the window, and any parent windows it needs. WindowHandle and
// HandleAllocated look without creating.
HWND TWinControl::Handle() {
    if (!FHandle) CreateHandle();
    return FHandle;
}

void TWinControl::DestroyWnd() {
    HWND h = FHandle;
    if (!h) return;
    // Clearing the user data and the registry entry before DestroyWindow sends the destruction
    // messages to DefWindowProc, away from this control.
    SetWindowLong(h, GWL_USERDATA, 0);
    Registry().erase(h);
    FHandle = nullptr;
    DestroyWindow(h);
}

// Child windows go first, then this one.
void TWinControl::DestroyHandle() {
    if (!FHandle) return;
    for (TControl* c : FControls)
        if (auto* w = dynamic_cast<TWinControl*>(c)) w->DestroyHandle();
    DestroyWnd();
}

// Style changes are applied by building the window again; text, bounds and children stay.
void TWinControl::RecreateWnd() {
    if (!FHandle) return;
    // Read before destroying, since the new window starts without focus.
    const bool hadFocus = Focused();
    DestroyHandle();
    CreateHandle();
    UpdateShowing();
    if (hadFocus && CanFocus()) ::vd::SetFocus(FHandle);
}

bool TWinControl::Showing() const {
    return FHandle && IsWindowVisible(FHandle);
}

void TWinControl::InsertControl(TControl* AControl) {
    // Ignores null and a control that is already a child.
    if (!AControl || AControl->FParent == this) return;
    AControl->FParent = this;
    FControls.push_back(AControl);
    AControl->TakeParentLook();
    AControl->UpdateAnchorOrigin();
    // A windowed child gets its window only if this control already has one. A windowless child is
    // just repainted.
    if (auto* w = dynamic_cast<TWinControl*>(AControl)) {
        if (FHandle) w->CreateHandle();
    } else {
        AControl->Invalidate();
    }
    Realign();
}

void TWinControl::RemoveControl(TControl* AControl) {
    auto it = std::find(FControls.begin(), FControls.end(), AControl);
    // Not a child: nothing changes.
    if (it == FControls.end()) return;
    if (TCustomForm* form = GetParentForm(this))
        if (auto* w = dynamic_cast<TWinControl*>(AControl)) form->DefocusControl(w, true);
    // Erase what it covered even when it is opaque: nothing paints that area any more.
    if (AControl->Visible() && FHandle) {
        const TRect r = AControl->BoundsRect();
        InvalidateRect(FHandle, &r, TRUE);
    }
    // Its window goes while it is still in the list.
    if (auto* w = dynamic_cast<TWinControl*>(AControl)) w->DestroyHandle();
    FControls.erase(std::find(FControls.begin(), FControls.end(), AControl));
    AControl->FParent = nullptr;
    Realign();
}

// Also true for the control itself, and for any depth of nesting.
bool TWinControl::ContainsControl(const TControl* control) const {
    for (const TControl* c = control; c; c = c->Parent())
        if (c == this) return true;
    return false;
}

TControl* TWinControl::ControlAtPos(TPoint pos, bool allowDisabled, bool allowWinControls) const {
    // Walks from the top of the z order, so the last child wins where children overlap. The bounds
    // test is half-open: a child 20 wide at Left 10 takes X from 10 to 29.
    for (auto it = FControls.rbegin(); it != FControls.rend(); ++it) {
        TControl* c = *it;
        if (!allowWinControls && c->HasWindow()) continue;
        if (!c->Visible() || (!allowDisabled && !c->Enabled())) continue;
        const TRect r = c->BoundsRect();
        if (pos.X < r.Left || pos.Y < r.Top || pos.X >= r.Right || pos.Y >= r.Bottom) continue;
        // CM_HITTEST gets the point in the child's coordinates: pos (15, 12) over a child at (10,
        // 10) gives (5, 2). A zero answer lets the point through to the children below.
        if (c->Perform(CM_HITTEST, 0, PointToLParam({pos.X - r.Left, pos.Y - r.Top})) == 0) continue;
        return c;
    }
    return nullptr;
}

TRect TWinControl::GetClientRect() const {
    if (FHandle) return vd::GetClientRect(FHandle);
    // Without a window, the whole control is taken as its client area.
    return {0, 0, FWidth, FHeight};
}

TPoint TWinControl::ClientOrigin() const {
    if (FHandle) {
        TPoint p{0, 0};
        vd::ClientToScreen(FHandle, p);
        return p;
    }
    return TControl::ClientOrigin();
}

void TWinControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    // Without a window only the fields change, and children are realigned when the size changed.
    if (!FHandle) {
        const TSize before{FWidth, FHeight};
        TControl::SetBounds(ALeft, ATop, AWidth, AHeight);
        if (before != TSize{FWidth, FHeight}) Realign();
        return;
    }
    // Constrains first, so a size that becomes the current one returns early. WM_WINDOWPOSCHANGED
    // from SetWindowPos updates the fields.
    ConstrainSize(AWidth, AHeight);
    if (ALeft == FLeft && ATop == FTop && AWidth == FWidth && AHeight == FHeight) return;
    SetWindowPos(FHandle, nullptr, ALeft, ATop, AWidth, AHeight, SWP_NOZORDER | SWP_NOACTIVATE);
    // Unless FAnchorMove is set, the new position becomes the anchor origin.
    if (!FAnchorMove) UpdateAnchorOrigin();
    RequestAlign();
}

void TWinControl::SetText(const String& v) {
    if (v == FText) return;
    FText = v;
    if (FHandle) SetWindowText(FHandle, v);
    // Sent only on a real change, with or without a window.
    Perform(CM_TEXTCHANGED, 0, 0);
}

void TWinControl::Invalidate() {
    // An opaque control covers its whole area, so its background is not erased first.
    if (FHandle) InvalidateRect(FHandle, nullptr, (FControlStyle & csOpaque) ? FALSE : TRUE);
}

void TWinControl::Update() {
    if (FHandle) UpdateWindow(FHandle);
}

void TWinControl::Repaint() {
    Invalidate();
    Update();
}

void TWinControl::UpdateShowing() {
    if (!FHandle) return;
    const bool want = FVisible;
    const bool has = (GetWindowLong(FHandle, GWL_STYLE) & WS_VISIBLE) != 0;
    // SW_SHOWNA shows the window without activating it.
    if (want != has) ShowWindow(FHandle, want ? SW_SHOWNA : SW_HIDE);
}

void TWinControl::WndProc(TMessage& Message) {
    // Only mouse messages from WM_MOUSEMOVE through WM_MBUTTONDBLCLK that a windowless child takes
    // stop here.
    if (Message.Msg >= WM_MOUSEMOVE && Message.Msg <= WM_MBUTTONDBLCLK && IsControlMouseMsg(Message)) {
        // The window's own default still sees it (a right button-up becomes WM_CONTEXTMENU).
        if (Message.Result == 0 && FHandle)
            DefWindowProc(FHandle, Message.Msg, Message.WParam, Message.LParam);
        return;
    }
    TControl::WndProc(Message);
}

// Mouse messages for a windowless child under the point, or for the one holding the capture.
bool TWinControl::IsControlMouseMsg(TMessage& Message) {
    TControl* control = nullptr;
    const TPoint p = LParamToPoint(Message.LParam);
    // While this window holds the capture, messages go only to the capturing windowless child,
    // wherever the pointer is. Otherwise they go to the enabled child under the point.
    if (FHandle && GetCapture() == FHandle) {
        TControl* cap = GetCaptureControl();
        if (cap && cap != this && cap->Parent() == this) control = cap;
    } else {
        control = ControlAtPos(p, false);
    }
    if (!control) return false;
    // The point is shifted into the child's coordinates, and the child's answer becomes the
    // result.
    Message.Result = control->Perform(Message.Msg, Message.WParam,
                                      PointToLParam({p.X - control->Left(), p.Y - control->Top()}));
    return true;
}

void TWinControl::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case WM_PAINT:
        WMPaint(Message);
        return;
    case WM_MOUSEWHEEL:
        // The class library's wheel pipeline first; unhandled, the window's own handling.
        if (Perform(CM_MOUSEWHEEL, Message.WParam, Message.LParam) == 0) DefaultHandler(Message);
        return;
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_HSCROLL:
    case WM_VSCROLL:
        // A notification from a child window goes to that child. Only unreflected ones get the
        // usual dispatch.
        if (!ReflectNotification(Message)) TControl::Dispatch(Message);
        return;
    case WM_ERASEBKGND: {
        // The default erase fills with the control's colour.
        if (Message.WParam) {
            HBRUSH b = CreateSolidBrush(static_cast<COLORREF>(ColorToRGB(FColor)));
            const TRect r = ClientRect();
            FillRect(reinterpret_cast<HDC>(Message.WParam), &r, b);
            DeleteObject(b);
        }
        Message.Result = 1;
        return;
    }
    case WM_SIZE:
        WMSize(Message);
        return;
    case WM_WINDOWPOSCHANGED:
        WMWindowPosChanged(Message);
        return;
    case WM_GETMINMAXINFO:
        // The size limits hold for sizes the window system makes too (a user's edge drag).
        DefaultHandler(Message);
        if (auto* mmi = reinterpret_cast<MINMAXINFO*>(Message.LParam)) {
            // The constraints as OnConstrainedResize makes them, as every SetBounds sees them.
            int minW = FConstraints.MinWidth, minH = FConstraints.MinHeight;
            int maxW = FConstraints.MaxWidth, maxH = FConstraints.MaxHeight;
            ConstrainedResize(minW, minH, maxW, maxH);
            // A zero field leaves the system's default track size.
            if (minW > 0) mmi->ptMinTrackSize.X = minW;
            if (minH > 0) mmi->ptMinTrackSize.Y = minH;
            if (maxW > 0) mmi->ptMaxTrackSize.X = maxW;
            if (maxH > 0) mmi->ptMaxTrackSize.Y = maxH;
        }
        return;
    case WM_SETFOCUS:
        WMSetFocus(Message);
        return;
    case WM_KILLFOCUS:
        WMKillFocus(Message);
        return;
    case WM_NCDESTROY:
        WMNCDestroy(Message);
        return;
    case WM_SETCURSOR: {
        // In the client area, the capturing control, else the windowless child under the pointer,
        // else this control picks the cursor. With crDefault the message falls to the default
        // handler.
        if (TMouseMessage(Message).HitCode() == HTCLIENT) {
            TPoint p;
            GetCursorPos(p);
            p = ScreenToClient(p);
            TControl* c = GetCaptureControl();
            if (!c) c = ControlAtPos(p, false);
            if (!c) c = this;
            if (c->Cursor() != crDefault) {
                SetCursorShape(CursorToShape(c->Cursor()));
                Message.Result = 1;
                return;
            }
        }
        DefaultHandler(Message);
        return;
    }
    case CN_KEYDOWN:
    case CN_SYSKEYDOWN:
        CNKeyDown(Message);
        return;
    case CN_CHAR:
    case CN_SYSCHAR:
        CNChar(Message);
        return;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        WMKeyDown(Message);
        return;
    case WM_KEYUP:
    case WM_SYSKEYUP:
        WMKeyUp(Message);
        return;
    case WM_CHAR:
        WMChar(Message);
        return;
    case CM_ENTER:
        DoEnter();
        return;
    case CM_EXIT:
        DoExit();
        return;
    case CM_DIALOGKEY:
    case CM_DIALOGCHAR:
    case CM_FOCUSCHANGED:
        Broadcast(Message);
        return;
    case CM_FONTCHANGED:
    case CM_COLORCHANGED:
    case CM_PARENTFONTCHANGED:
    case CM_PARENTCOLORCHANGED: {
        // The new look is taken first, so children hear it already applied.
        if (Message.Msg == CM_PARENTFONTCHANGED || Message.Msg == CM_PARENTCOLORCHANGED) TakeParentLook();
        // Children that follow this control's look hear of it.
        TMessage m{Message.Msg == CM_FONTCHANGED || Message.Msg == CM_PARENTFONTCHANGED
                       ? CM_PARENTFONTCHANGED
                       : CM_PARENTCOLORCHANGED,
                   0, 0, 0};
        // Every child hears it, windowed or not, through a copy of the list.
        for (TControl* c : std::vector<TControl*>(FControls))
            c->WindowProc(m);
        Invalidate();
        return;
    }
    case CM_VISIBLECHANGED:
        UpdateShowing();
        return;
    case WM_CONTEXTMENU: {
        // A non-zero Result means the message is already answered.
        if (Message.Result) return;
        const TPoint p = LParamToPoint(Message.LParam);
        // (-1, -1) means the keyboard asked, so there is no point to look under. Otherwise the
        // windowless child under the point gets the first chance.
        if (p.X != -1 || p.Y != -1) {
            if (TControl* c = ControlAtPos(ScreenToClient(p), false)) {
                Message.Result = c->Perform(WM_CONTEXTMENU, Message.WParam, Message.LParam);
                if (Message.Result) return;
            }
        }
        WMContextMenu(Message);
        return;
    }
    case CM_ENABLEDCHANGED:
        if (FHandle) EnableWindow(FHandle, FEnabled ? TRUE : FALSE);
        Invalidate();
        return;
    default:
        TControl::Dispatch(Message);
    }
}

// Finds the sending child window: from the NMHDR, from the DRAWITEMSTRUCT, by id for measure
// requests, or from the LParam handle for WM_COMMAND and scroll messages. Only a direct child gets
// the message, as CN_BASE plus its number. A message from this window itself or from an unknown
// handle returns false.
bool TWinControl::ReflectNotification(TMessage& Message) {
    HWND from = nullptr;
    switch (Message.Msg) {
    case WM_NOTIFY:
        if (Message.LParam) from = reinterpret_cast<const NMHDR*>(Message.LParam)->hwndFrom;
        break;
    case WM_DRAWITEM:
        if (Message.LParam) from = reinterpret_cast<const DRAWITEMSTRUCT*>(Message.LParam)->hwndItem;
        break;
    case WM_MEASUREITEM: {
        // Measure requests name the child by its id only.
        const auto* mi = reinterpret_cast<const MEASUREITEMSTRUCT*>(Message.LParam);
        // The loop does not stop at a match, so the last child with the id wins.
        for (TControl* c : FControls)
            if (auto* w = dynamic_cast<TWinControl*>(c);
                w && mi && w->FHandle && static_cast<UINT>(GetWindowLong(w->FHandle, GWL_ID)) == mi->CtlID)
                from = w->FHandle;
        break;
    }
    default:
        from = reinterpret_cast<HWND>(Message.LParam);
    }
    TWinControl* child = from && from != FHandle ? FromHandle(from) : nullptr;
    if (!child || child->Parent() != this) return false;
    Message.Result = child->Perform(CN_BASE + Message.Msg, Message.WParam, Message.LParam);
    return true;
}

void TWinControl::DefaultHandler(TMessage& Message) {
    if (!FHandle) {
        TControl::DefaultHandler(Message);
        return;
    }
    // Sends the message to FDefWndProc, which CreateWnd sets to the native class's procedure when
    // subclassing and to null otherwise.
    Message.Result = CallWindowProc(FDefWndProc, FHandle, Message.Msg, Message.WParam, Message.LParam);
}

void TWinControl::WMSize(TMessage& Message) {
    DefaultHandler(Message);
    Realign();
    // Resize is skipped while the component is loading.
    if (!(ComponentState() & csLoading)) Resize();
}

void TWinControl::WMWindowPosChanged(TMessage& Message) {
    const auto* wp = reinterpret_cast<const WINDOWPOS*>(Message.LParam);
    if (FHandle && wp) {
        // Keeps the fields equal to the window's real rectangle, also after a move the user or the
        // system made.
        TRect r = vd::GetWindowRect(FHandle);
        // Relative to the parent window, also one that is not a control (a child form's
        // multiple-document client window).
        const HWND parent = FParent && FParent->HandleAllocated()            ? FParent->FHandle
                            : (GetWindowLong(FHandle, GWL_STYLE) & WS_CHILD) ? GetParent(FHandle)
                                                                             : nullptr;
        if (parent) {
            TPoint o{0, 0};
            vd::ClientToScreen(parent, o);
            // Example: a window at screen (300, 200) in a parent whose client origin is (100, 50)
            // gets Left 200 and Top 150.
            r = {r.Left - o.X, r.Top - o.Y, r.Right - o.X, r.Bottom - o.Y};
        }
        FLeft = r.Left;
        FTop = r.Top;
        FWidth = r.Width();
        FHeight = r.Height();
    }
    DefaultHandler(Message);
}

} // namespace vd
