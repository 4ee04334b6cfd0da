// Routing of mouse and key input, and the capture.
#include "platform/win/core/WinCore.h"

#include <array>
#include <atomic>
#include <cstdlib>

namespace vd {
namespace wincore {
namespace {

// Holds the down state per virtual key, indexed 1 to 255. gAsyncDown follows raw input as
// UpdateAsyncKeys sees it, and gSyncDown follows it as RouteInput hands each event out.
// GetKeyState, MouseKeys and RouteKey read gSyncDown.
std::array<std::atomic<bool>, 256> gAsyncDown{};
std::array<std::atomic<bool>, 256> gSyncDown{};

// Buttons other than the three map to 0, which ApplyKeys takes as no key to change.
int ButtonVk(RawButton b) {
    switch (b) {
    case RawButton::Left:
        return VK_LBUTTON;
    case RawButton::Right:
        return VK_RBUTTON;
    case RawButton::Middle:
        return VK_MBUTTON;
    default:
        return 0;
    }
}

// Button and key events set or clear one entry each, and keys only within 1 to 255. A key-state
// snapshot rewrites every entry except the three buttons, so index 0 is never written.
void ApplyKeys(std::array<std::atomic<bool>, 256>& keys, const RawInput& in) {
    switch (in.kind) {
    case RawInput::ButtonDown:
    case RawInput::ButtonUp:
        if (int vk = ButtonVk(in.button)) keys[vk] = in.kind == RawInput::ButtonDown;
        break;
    case RawInput::KeyDown:
    case RawInput::KeyUp:
        if (in.vk > 0 && in.vk < 256) keys[in.vk] = in.kind == RawInput::KeyDown;
        break;
    case RawInput::KeyState:
        // The buttons are the pointer's: their state comes with its own events.
        for (int vk = 1; vk < 256; ++vk)
            if (vk != VK_LBUTTON && vk != VK_RBUTTON && vk != VK_MBUTTON) keys[vk] = in.keysDown[vk];
        break;
    default:
        break;
    }
}

// The MK_ flags come from the routed state, so they describe the moment this event is delivered,
// including this event's own button.
WPARAM MouseKeys() {
    WPARAM mk = 0;
    if (gSyncDown[VK_LBUTTON]) mk |= MK_LBUTTON;
    if (gSyncDown[VK_RBUTTON]) mk |= MK_RBUTTON;
    if (gSyncDown[VK_MBUTTON]) mk |= MK_MBUTTON;
    if (gSyncDown[VK_SHIFT]) mk |= MK_SHIFT;
    if (gSyncDown[VK_CONTROL]) mk |= MK_CONTROL;
    return mk;
}

// A release ignores dbl, and a button other than the three is treated as a move.
UINT ClientMessage(const RawInput& in, bool dbl) {
    if (in.kind == RawInput::MouseMove) return WM_MOUSEMOVE;
    const bool down = in.kind == RawInput::ButtonDown;
    switch (in.button) {
    case RawButton::Left:
        return down ? (dbl ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN) : WM_LBUTTONUP;
    case RawButton::Right:
        return down ? (dbl ? WM_RBUTTONDBLCLK : WM_RBUTTONDOWN) : WM_RBUTTONUP;
    case RawButton::Middle:
        return down ? (dbl ? WM_MBUTTONDBLCLK : WM_MBUTTONDOWN) : WM_MBUTTONUP;
    default:
        return WM_MOUSEMOVE;
    }
}

// Non-client messages sit at the client number minus 0x160.
UINT NcMessage(UINT client) {
    // WM_LBUTTONDOWN (0x201) becomes WM_NCLBUTTONDOWN (0xA1), and the same offset holds for each
    // button message up to WM_MBUTTONDBLCLK.
    return client - (WM_MOUSEMOVE - WM_NCMOUSEMOVE);
}

// A press counts as a double click when the last recorded press was on the same window with the
// same message, within the backend's double-click time and within 2 pixels on each axis. A match
// clears the record, so a third press starts a new pair; any other press is recorded. With a 500
// ms time, presses at 1000 ms on (10,10) and 1300 ms on (11,12) pair up.
bool IsDoubleClick(ThreadQueue& q, HWND h, UINT downMsg, const MSG& m) {
    ClickState& c = q.click;
    const bool dbl = c.valid && c.hwnd == h && c.downMsg == downMsg &&
                     m.time - c.time <= CurrentBackend().DoubleClickTime() &&
                     std::abs(m.pt.X - c.pt.X) <= 2 && std::abs(m.pt.Y - c.pt.Y) <= 2;
    if (dbl) {
        c.valid = false;
    } else {
        c = ClickState{h, downMsg, m.time, m.pt, true};
    }
    return dbl;
}

Window* EnabledTarget(HWND h) {
    Window* w = Get(h);
    // Input to a disabled window, or to a child of one, is blocked.
    return w && EffectivelyEnabled(*w) ? w : nullptr;
}

// The wheel turns what is under the pointer, as the desktop's other programs do, so that it never
// moves a selection the user is not looking at; over none of our windows, the focused one.
// A captured pointer keeps the wheel with the capture, and a disabled window (a form behind a
// dialog) takes none.
HWND WheelTarget(ThreadQueue& q, TPoint screen) {
    if (Get(q.capture)) return q.capture;
    WindowRef w = Lookup(WindowFromPoint(screen));
    if (!w) {
        const HWND fallback = q.focus ? q.focus : q.active;
        return Get(fallback) ? fallback : nullptr;
    }
    // Children that answer HTTRANSPARENT hand the wheel to their parent, up to a top-level window.
    // A handler that destroys the window ends the walk with no target.
    while (w->IsChild() && w->alive &&
           CallProc(*w, WM_NCHITTEST, 0, PointToLParam(screen)) == HTTRANSPARENT) {
        w = Lookup(w->parent->Handle());
        if (!w) return nullptr;
    }
    if (!w->alive || !EnabledTarget(w->Handle())) return nullptr;
    return w->Handle();
}

// Turns one pointer event into at most one message and returns false when none is delivered. The
// steps run in order: wheel, capture, hit-testing, activation, WM_SETCURSOR, mode cancel,
// double-click, then parent notices. Each step may call handlers that destroy the target, hence
// the alive checks.
bool RouteMouse(ThreadQueue& q, const RawInput& in, MSG& msg) {
    msg = MSG{};
    msg.time = static_cast<DWord>(CurrentBackend().NowMs());
    msg.pt = in.screen;
    const bool down = in.kind == RawInput::ButtonDown;
    // A press between Alt's down and up means Alt was not pressed alone.
    if (down) q.altArmed = false;
    if (in.kind == RawInput::Wheel) {
        const HWND target = WheelTarget(q, in.screen);
        if (!target) return false;
        msg.hwnd = target;
        msg.message = WM_MOUSEWHEEL;
        // The delta goes to the high word and the MK_ flags to the low word. Going through int32
        // before intptr keeps a negative delta negative, so -120 still reads as -120 from the high
        // word.
        const std::int32_t packed = static_cast<std::int32_t>(
            (static_cast<std::uint32_t>(in.wheelDelta) << 16) | (MouseKeys() & 0xFFFF));
        msg.wParam = static_cast<WPARAM>(static_cast<std::intptr_t>(packed));
        msg.lParam = PointToLParam(in.screen);
        return true;
    }
    if (WindowRef cap = Lookup(q.capture)) {
        // Captured: a client message in the capture window's coordinates, whatever is under it.
        UINT m = ClientMessage(in, false);
        // Under capture, the double-click test runs only for classes with CS_DBLCLKS and only
        // against the capture window, whatever lies under the pointer.
        if (down && (cap->cls->style & CS_DBLCLKS) && IsDoubleClick(q, cap->Handle(), m, msg))
            m = ClientMessage(in, true);
        TPoint p = in.screen;
        ScreenToClient(cap->Handle(), p);
        msg.hwnd = cap->Handle();
        msg.message = m;
        msg.wParam = MouseKeys();
        msg.lParam = PointToLParam(p);
        return true;
    }
    WindowRef w = Lookup(WindowFromPoint(in.screen));
    if (!w) {
        // Outside our windows while a menu is open: the opener closes it.
        if (down && q.menuGrab) {
            if (WindowRef opener = Lookup(q.menuGrab)) CallProc(*opener, WM_CANCELMODE, 0, 0);
        }
        return false;
    }
    int ht = HTNOWHERE;
    // Children answering HTTRANSPARENT pass the hit test to their parent; a top-level window's
    // answer stands even if it is transparent.
    for (;;) {
        ht = static_cast<int>(CallProc(*w, WM_NCHITTEST, 0, PointToLParam(in.screen)));
        if (ht != HTTRANSPARENT || !w->IsChild() || !w->alive) break;
        w = Lookup(w->parent->Handle());
        if (!w) return false;
    }
    // HTERROR drops the event.
    if (!w->alive || ht == HTERROR) return false;
    // Activate redirects a disabled root to the pop-up that takes its family's input.
    if (!EnabledTarget(w->Handle())) {
        // A press on a disabled form brings forward the dialog it waits for.
        if (Window* root = Get(GetAncestor(w->Handle(), GA_ROOT)); down && root && !EffectivelyEnabled(*root))
            Activate(root, WA_CLICKACTIVE);
        return false;
    }
    const HWND h = w->Handle();
    const UINT clientMsg = ClientMessage(in, false);
    if (down) {
        const HWND root = GetAncestor(h, GA_ROOT);
        // Any window but the active one hears of the press: a child of the active window too,
        // so a multiple-document child under it activates.
        if (h != q.active) {
            // MA_ACTIVATE, MA_ACTIVATEANDEAT and 0 activate the root unless it is already active
            // or refuses activation. After that, the two eating answers drop the press; otherwise
            // the press is still delivered.
            const LRESULT ma =
                CallProc(*w, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(root), MakeLParam(ht, clientMsg));
            Window* r = Get(root);
            if (root != q.active && (ma == MA_ACTIVATE || ma == MA_ACTIVATEANDEAT || ma == 0) && r &&
                !(r->exStyle & WS_EX_NOACTIVATE))
                Activate(r, WA_CLICKACTIVE);
            if (ma == MA_ACTIVATEANDEAT || ma == MA_NOACTIVATEANDEAT || !w->alive) return false;
        }
    }
    // Every routed event sends WM_SETCURSOR first, with the hit code in the low word and the mouse
    // message in the high word.
    CallProc(*w, WM_SETCURSOR, reinterpret_cast<WPARAM>(h), MakeLParam(ht, clientMsg));
    if (!w->alive) return false;
    const bool client = ht == HTCLIENT;
    // Outside the client area, the message becomes its non-client twin.
    UINT m = client ? clientMsg : NcMessage(clientMsg);
    if (down && !client && q.focus && q.focus != h) {
        // A press on a frame or caption ends the focused window's mode (an open drop-down list).
        if (WindowRef f = Lookup(q.focus)) CallProc(*f, WM_CANCELMODE, 0, 0);
        if (!w->alive) return false;
    }
    if (down) {
        // Non-client double-clicks are always allowed, while client ones need CS_DBLCLKS.
        // IsDoubleClick runs first either way, so the press is still recorded as the first of a
        // pair.
        const bool allowDbl = !client || (w->cls->style & CS_DBLCLKS);
        if (IsDoubleClick(q, h, m, msg) && allowDbl)
            m = client ? ClientMessage(in, true) : NcMessage(ClientMessage(in, true));
        if (w->IsChild() && !(w->exStyle & WS_EX_NOPARENTNOTIFY)) {
            // Ancestors hear of the press before the child's own message.
            for (Window* p = w->parent; p; p = p->IsChild() ? p->parent : nullptr) {
                TPoint pp = in.screen;
                ScreenToClient(p->Handle(), pp);
                // keepP holds the ancestor while its handler runs. The walk notifies the top-level
                // parent too, and stops after notifying an ancestor marked WS_EX_NOPARENTNOTIFY.
                WindowRef keepP = Lookup(p->Handle());
                if (!keepP) break;
                CallProc(*p, WM_PARENTNOTIFY, MakeWParam(clientMsg, 0), PointToLParam(pp));
                if (!w->alive || !p->alive || (p->exStyle & WS_EX_NOPARENTNOTIFY)) break;
            }
            if (!w->alive) return false;
        }
    }
    msg.hwnd = h;
    msg.message = m;
    // Client messages carry client coordinates and MK_ flags, while non-client ones carry the hit
    // code and screen coordinates.
    if (client) {
        TPoint p = in.screen;
        ScreenToClient(h, p);
        msg.wParam = MouseKeys();
        msg.lParam = PointToLParam(p);
    } else {
        msg.wParam = static_cast<WPARAM>(ht);
        msg.lParam = PointToLParam(in.screen);
    }
    return true;
}

// Keys go to the focus, or to the active window when nothing has the focus. A first Alt down arms
// the Alt-alone state, and any other key down or any key up disarms it. Releasing Alt while armed
// sets altAloneUp for DefWindowProc's WM_SYSKEYUP.
bool RouteKey(ThreadQueue& q, const RawInput& in, MSG& msg) {
    msg = MSG{};
    msg.time = static_cast<DWord>(CurrentBackend().NowMs());
    msg.pt = CurrentBackend().CursorPos();
    const HWND target = q.focus ? q.focus : q.active;
    // The state already includes this event, so Alt's own down reads alt as true.
    const bool alt = gSyncDown[VK_MENU];
    const bool ctrl = gSyncDown[VK_CONTROL];
    const bool down = in.kind == RawInput::KeyDown;
    q.altAloneUp = false;
    if (down) {
        if (in.vk == VK_MENU) {
            if (!in.repeat) q.altArmed = true;
        } else {
            q.altArmed = false;
        }
    } else {
        q.altAloneUp = in.vk == VK_MENU && q.altArmed;
        q.altArmed = false;
    }
    // The Alt tracking above runs even when no window takes the key.
    if (!Get(target)) return false;
    // Alt held without Ctrl makes a system key, so a Ctrl+Alt combination stays an ordinary key.
    // Alt itself and F10 are always system keys.
    const bool sys = (alt && !ctrl) || in.vk == VK_MENU || in.vk == VK_F10;
    msg.hwnd = target;
    msg.message = down ? (sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys ? WM_SYSKEYUP : WM_KEYUP);
    msg.wParam = static_cast<WPARAM>(in.vk);
    // The lParam carries a repeat count of 1, bit 29 for Alt, bit 30 for a key already down (a
    // repeat or a release), and bit 31 for a release.
    LPARAM lp = 1;
    if (alt) lp |= LPARAM(1) << 29;
    if (in.repeat || !down) lp |= LPARAM(1) << 30;
    if (!down) lp |= LPARAM(1) << 31;
    msg.lParam = lp;
    // Only a press carries the character.
    msg.keyChar = down ? in.ch : 0;
    return true;
}

} // namespace

// Only the async table changes here, and no message is made.
void UpdateAsyncKeys(const RawInput& in) {
    ApplyKeys(gAsyncDown, in);
}

// The routed key state is updated before routing, so handlers and GetKeyState see this event's
// effect.
bool RouteInput(ThreadQueue& q, const RawInput& in, MSG& msg) {
    ApplyKeys(gSyncDown, in);
    // A snapshot only resets the tables and yields no message.
    if (in.kind == RawInput::KeyState) {
        // Alt released where we could not see it is no Alt pressed alone.
        if (!in.keysDown[VK_MENU]) q.altArmed = false;
        return false;
    }
    if (in.kind == RawInput::KeyDown || in.kind == RawInput::KeyUp) return RouteKey(q, in, msg);
    return RouteMouse(q, in, msg);
}

} // namespace wincore

using namespace wincore;

HWND SetCapture(HWND hwnd) {
    auto q = CurrentQueue();
    const HWND old = q->capture;
    // An unknown window leaves the capture unchanged, and a null one releases it. The old holder
    // hears WM_CAPTURECHANGED after the switch, so its handler already sees the new capture.
    if (hwnd && !Get(hwnd)) return old;
    q->capture = hwnd;
    if (old && old != hwnd)
        if (WindowRef o = Lookup(old)) CallProc(*o, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hwnd));
    CurrentBackend().CaptureChanged(hwnd);
    return old;
}

BOOL ReleaseCapture() {
    auto q = CurrentQueue();
    const HWND old = q->capture;
    // Releasing with no capture sends nothing and still reports success.
    if (!old) return TRUE;
    q->capture = nullptr;
    if (WindowRef o = Lookup(old)) CallProc(*o, WM_CAPTURECHANGED, 0, 0);
    CurrentBackend().CaptureChanged(nullptr);
    return TRUE;
}

HWND GetCapture() {
    return CurrentQueue()->capture;
}

void SetMenuGrab(HWND opener) {
    auto q = CurrentQueue();
    // A handle that names no window is stored as none.
    if (opener && !Get(opener)) opener = nullptr;
    q->menuGrab = opener;
    CurrentBackend().MenuGrabChanged(opener);
}

HWND GetMenuGrab() {
    auto q = CurrentQueue();
    // A grab whose window is gone is cleared when read.
    if (q->menuGrab && !Get(q->menuGrab)) q->menuGrab = nullptr;
    return q->menuGrab;
}

BOOL GetCursorPos(TPoint& pt) {
    pt = CurrentBackend().CursorPos();
    return TRUE;
}

// Reports the raw-input table, 0x8000 while the key is down and 0 when it is up or out of range.
// GetKeyState below gives the routed state instead, which changes only as each event is routed.
short GetAsyncKeyState(int vk) {
    if (vk <= 0 || vk >= 256) return 0;
    return gAsyncDown[vk] ? static_cast<short>(0x8000) : 0;
}

short GetKeyState(int vk) {
    if (vk <= 0 || vk >= 256) return 0;
    return gSyncDown[vk] ? static_cast<short>(0x8000) : 0;
}

UINT GetDoubleClickTime() {
    return CurrentBackend().DoubleClickTime();
}

void SetCursorShape(CursorShape shape) {
    CurrentBackend().CursorChanged(shape);
}

} // namespace vd
