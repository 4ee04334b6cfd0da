#include "platform/win/x11/X11WmState.h"

#include "platform/win/Windows.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <time.h>

namespace vd {

namespace {

// A window manager that does not answer a state request in this time never will.
constexpr std::uint64_t AnswerMs = 3000;
// A window manager moves and sizes a window in a burst (openbox may move it to the corner before
// it sizes it for a maximize): the window's place is taken once the burst has been quiet this long.
constexpr std::uint64_t SettleMs = 150;

bool StyleMaximized(HWND hwnd) {
    return (GetWindowLong(hwnd, GWL_STYLE) & WS_MAXIMIZE) != 0;
}

std::uint64_t NowMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<std::uint64_t>(ts.tv_sec) * 1000u + static_cast<std::uint64_t>(ts.tv_nsec) / 1000000u;
}

} // namespace

X11WmState::X11WmState(X11Connection& conn, X11WmHints& hints)
    : FConn(conn), FHints(hints), FNetState(conn.Intern("_NET_WM_STATE")),
      FMaxVert(conn.Intern("_NET_WM_STATE_MAXIMIZED_VERT")),
      FMaxHorz(conn.Intern("_NET_WM_STATE_MAXIMIZED_HORZ")) {}

void X11WmState::Created(HWND hwnd, XId w, const TRect& bounds) {
    Track& t = FTracks[hwnd];
    t.window = w;
    t.geometry = bounds;
}

void X11WmState::Configure(HWND hwnd, XId w, const TRect& bounds, bool force) {
    Track& t = FTracks[hwnd];
    t.window = w;
    if (!force && t.geometry == bounds) return;
    t.geometry = bounds;
    t.serial = NextRequest(FConn.Dpy());
    XMoveResizeWindow(FConn.Dpy(), w, bounds.Left, bounds.Top,
                      static_cast<unsigned>(std::max(1, bounds.Width())),
                      static_cast<unsigned>(std::max(1, bounds.Height())));
}

void X11WmState::ApplyMaximized(HWND hwnd, XId w, bool mapped) {
    Track& t = FTracks[hwnd];
    t.window = w;
    const bool on = StyleMaximized(hwnd);
    if (on == t.wmMaximized) return;
    t.wmMaximized = on;
    const bool ask = mapped && FHints.Running();
    if (ask) {
        t.asking = true;
        t.askedAt = NowMs();
        t.askSerial = NextRequest(FConn.Dpy());
    }
    FHints.SetMaximized(w, ask, on);
    if (!ask) return;
    // A window manager puts a window it restores back where it found it when it maximized,
    // which may not be where the program had it: the program's bounds go out after the request.
    Configure(hwnd, w, GetWindowRect(hwnd), true);
}

bool X11WmState::WmSaysMaximized(XId w) const {
    return WmMaximizedAxes(w) == 2;
}

int X11WmState::WmMaximizedAxes(XId w) const {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    bool vert = false, horz = false;
    if (XGetWindowProperty(FConn.Dpy(), w, FNetState, 0, 32, False, XA_ATOM, &type, &format, &count, &after,
                           &data) == Success &&
        data) {
        if (format == 32)
            for (unsigned long i = 0; i < count; ++i) {
                const Atom a = reinterpret_cast<Atom*>(data)[i];
                vert = vert || a == FMaxVert;
                horz = horz || a == FMaxHorz;
            }
        XFree(data);
    }
    return int(vert) + int(horz);
}

// Our request is answered once the property shows what was asked (changes made before the
// window manager took it show the old state). From then on a state that differs from the one
// last known is the window manager's own (its keys, a pager), and the program carries it out as
// if its own button had been pressed. A window manager that changed the state again before we
// saw the answer is followed once the wait for the answer expires (Idle).
void X11WmState::StateChanged(HWND hwnd, XId w, unsigned long serial) {
    Track& t = FTracks[hwnd];
    t.window = w;
    if (t.asking) {
        if (serial < t.askSerial || WmSaysMaximized(w) != t.wmMaximized) return;
        t.asking = false;
    }
    Follow(hwnd, t);
}

bool X11WmState::Expired(const Track& t) const {
    return t.asking && NowMs() - t.askedAt > AnswerMs;
}

void X11WmState::Follow(HWND hwnd, Track& t) {
    if (t.asking) return;
    const bool wm = WmSaysMaximized(t.window);
    if (wm == t.wmMaximized) return;
    t.wmMaximized = wm;
    t.followPending = true;
    PostMessage(hwnd, WM_SYSCOMMAND, wm ? SC_MAXIMIZE : SC_RESTORE, 0);
}

bool X11WmState::ReadGeometry(XId w, TRect& out) const {
    Display* dpy = FConn.Dpy();
    ::Window root = 0, child = 0;
    int x = 0, y = 0, rx = 0, ry = 0;
    unsigned width = 0, height = 0, border = 0, depth = 0;
    if (!XGetGeometry(dpy, w, &root, &x, &y, &width, &height, &border, &depth)) return false;
    if (!XTranslateCoordinates(dpy, w, root, 0, 0, &rx, &ry, &child)) return false;
    out = {rx, ry, rx + static_cast<int>(width), ry + static_cast<int>(height)};
    return true;
}

// The X window moved or changed size. An answer to a request older than the last one is passed
// over. Otherwise the window's place is taken once the window manager's burst of changes is over
// (Settle): a place seen in the middle of it (the corner before the maximized size) is no place
// of the program's.
void X11WmState::WindowConfigured(HWND hwnd, XId w, const XEvent& e) {
    Track& t = FTracks[hwnd];
    t.window = w;
    if (e.xconfigure.serial < t.serial) return;
    t.moved = true;
    t.movedAt = NowMs();
}

// Everything is passed over while a change of state is on its way, either way. Otherwise the
// window takes the X window's bounds, as they are now (a window manager places the window inside
// its own frame, so the event's coordinates may not be the screen's).
void X11WmState::Settle(HWND hwnd, Track& t) {
    t.moved = false;
    // The window manager may have changed the state with this move (its maximize): the
    // program follows first, and takes the bounds once it has.
    Follow(hwnd, t);
    if (t.asking || t.wmMaximized != StyleMaximized(hwnd)) return;
    // A window manager that maximizes one axis at a time (a pager's request names both) sizes
    // the window for the first before it says the second: those bounds are not the program's.
    if (!t.wmMaximized && WmMaximizedAxes(t.window) > 0) return;
    TRect now;
    if (!ReadGeometry(t.window, now) || now.Width() <= 0 || now.Height() <= 0) return;
    t.geometry = now;
    if (now == GetWindowRect(hwnd)) return;
    SetWindowPos(hwnd, nullptr, now.Left, now.Top, now.Width(), now.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

int X11WmState::SettleWaitMs() const {
    int wait = -1;
    const std::uint64_t now = NowMs();
    for (const auto& [hwnd, t] : FTracks) {
        if (!t.moved) continue;
        const int left = now - t.movedAt >= SettleMs ? 0 : int(SettleMs - (now - t.movedAt));
        wait = wait < 0 ? left : std::min(wait, left);
    }
    return wait;
}

void X11WmState::Idle() {
    const std::uint64_t now = NowMs();
    for (auto& [hwnd, t] : FTracks) {
        if (t.moved && now - t.movedAt >= SettleMs && IsWindow(hwnd)) Settle(hwnd, t);
        // A window manager that never writes the state (no state requests) is not waited for.
        if (Expired(t)) {
            t.asking = false;
            if (IsWindow(hwnd)) Follow(hwnd, t);
        }
        if (!t.followPending) continue;
        t.followPending = false;
        if (!IsWindow(hwnd) || StyleMaximized(hwnd) == t.wmMaximized) continue;
        // The program kept its state (a window that cannot be maximized): the window manager
        // is told so, and the window keeps its bounds.
        ApplyMaximized(hwnd, t.window, IsWindowVisible(hwnd));
    }
}

} // namespace vd
