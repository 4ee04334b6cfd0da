/*
 * Docks tray icons as small X windows into the system-tray manager over a private display
 * connection, and runs one background thread that reads that connection. The public methods take
 * Impl::lock, change the slot list and send requests on the display. The thread takes the same
 * lock to drain events: it tracks the manager window, resizes and repaints icons, and posts
 * pointer input to each icon's owner as callback messages. Wake writes to an eventfd so the
 * thread's poll returns at once instead of after its 200 ms timeout. The new-manager and
 * manager-gone callbacks run on that thread after the lock is released.
 */
#include "platform/win/x11/X11Tray.h"

#include "platform/win/TrayCallback.h"
#include "platform/win/Windows.h"
#include "platform/win/x11/X11Errors.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace vd {

namespace {

// Sent as data.l[1] of the _NET_SYSTEM_TRAY_OPCODE client message to ask the manager to dock a
// window.
constexpr long kSystemTrayRequestDock = 0;
constexpr long kXEmbedMapped = 1;
// Size of a new icon window until the manager's ConfigureNotify reports the real one.
constexpr int kDefaultIconSize = 24;
// The tray manager sizes our icon windows. Another program's size up to 65535 x 65535 is
// painted only this far: the rest of such a window shows its background.
constexpr int kMaxPaintedSide = 512;
// Pixels per axis that a second press may lie from the first and still count: presses at x 10 and
// 14 pair up, 10 and 15 do not.
constexpr int kDoubleClickDistance = 4;

// Maps X buttons 1 to 3 to the down or up message for left, middle and right; 0 tells
// HandlePointer to drop the event.
UINT MouseMessage(unsigned button, bool press) {
    switch (button) {
    case Button1:
        return press ? WM_LBUTTONDOWN : WM_LBUTTONUP;
    case Button2:
        return press ? WM_MBUTTONDOWN : WM_MBUTTONUP;
    case Button3:
        return press ? WM_RBUTTONDOWN : WM_RBUTTONUP;
    default:
        return 0; // wheel buttons
    }
}

// Turns a button-down message into its double-click message; any other message comes back
// unchanged.
UINT DoubleClickMessage(UINT down) {
    switch (down) {
    case WM_LBUTTONDOWN:
        return WM_LBUTTONDBLCLK;
    case WM_RBUTTONDOWN:
        return WM_RBUTTONDBLCLK;
    case WM_MBUTTONDOWN:
        return WM_MBUTTONDBLCLK;
    default:
        return down;
    }
}

// Per-icon state held in Impl::slots: the caller's icon, its X window (0 before one is made or
// after the manager destroyed it), the size the manager gave it, and the last press.
struct Slot {
    X11Tray::Icon icon;
    ::Window win = 0;
    // Kept in step with ConfigureNotify; Paint scales the icon's pixels to this size.
    int width = kDefaultIconSize;
    int height = kDefaultIconSize;
    // The last press, for our own double-click detection.
    unsigned lastButton = 0;
    // Server time stamp of the last press in milliseconds, compared against doubleClickMs.
    Time lastTime = 0;
    int lastX = 0;
    int lastY = 0;
    // Set after a press reported as a double click, so a third quick press starts a new pair
    // instead of making another double click.
    bool lastWasDouble = false;
};

} // namespace

// State shared by the caller's thread and the tray thread. The atoms, wakeFd and callbacks are set
// in Open before the thread starts; stop and doubleClickMs are atomics read without the lock;
// manager, slots and requests on dpy go under lock.
struct X11Tray::Impl {
    Display* dpy = nullptr;
    ::Window root = 0;
    Atom selection = 0;
    Atom opcode = 0;
    Atom managerAtom = 0;
    Atom xembedInfo = 0;
    Atom netWmName = 0;
    Atom utf8 = 0;
    int wakeFd = -1;
    std::function<void()> onNewManager;
    std::function<void()> onManagerGone;
    // Atomic because SetDoubleClickTime writes it without the lock while the thread reads it in
    // HandlePointer.
    std::atomic<unsigned> doubleClickMs{500};

    std::mutex lock; // guards the display and everything below
    ::Window manager = 0;
    // Searched linearly, by (owner, id) in Find and Remove or by X window in the event handlers.
    std::vector<Slot> slots;

    // Set by the destructor; Run checks it before each poll and between events.
    std::atomic<bool> stop{false};
    std::thread thread;

    // Returns a pointer into slots that stays valid only until the vector next changes, so callers
    // use it within one hold of the lock.
    Slot* Find(HWND owner, UINT id) {
        for (auto& s : slots)
            if (s.icon.owner == owner && s.icon.id == id) return &s;
        return nullptr;
    }
    // Adds 1 to the eventfd counter; a failed write only leaves the thread to its poll timeout.
    void Wake() {
        const std::uint64_t one = 1;
        [[maybe_unused]] auto n = write(wakeFd, &one, sizeof one);
    }
    ::Window CurrentManager();
    void UseManager(::Window w);
    void CreateIconWindow(Slot& s);
    void SendDock(::Window w);
    void SetTip(const Slot& s);
    void Paint(const Slot& s);
    bool Handle(XEvent& ev, bool& managerGone); // true when a new manager appeared
    void HandlePointer(const XEvent& ev);
    void Run();
};

// Records the manager and selects its StructureNotify events, so its destruction arrives here as
// DestroyNotify; 0 clears it without selecting anything.
void X11Tray::Impl::UseManager(::Window w) {
    manager = w;
    if (w) XSelectInput(dpy, w, StructureNotifyMask);
}

::Window X11Tray::Impl::CurrentManager() {
    // Asks the server only while no manager is known; once set, manager changes only through a
    // MANAGER message or the manager's DestroyNotify.
    if (!manager) {
        XGrabServer(dpy); // the owner must not vanish before we watch it
        UseManager(XGetSelectionOwner(dpy, selection));
        XUngrabServer(dpy);
        // Round trip so the ungrab and the event selection reach the server before the caller goes
        // on.
        XSync(dpy, False);
    }
    return manager;
}

// Creates the icon window unmapped on the root at the slot's size, selects the pointer, structure
// and expose events the thread handles, and marks it as an XEmbed client whose mapped flag asks
// the embedder to show it once docked.
void X11Tray::Impl::CreateIconWindow(Slot& s) {
    s.win = XCreateSimpleWindow(dpy, root, 0, 0, unsigned(s.width), unsigned(s.height), 0, 0, 0xC0C0C0);
    XSelectInput(dpy, s.win,
                 ButtonPressMask | ButtonReleaseMask | PointerMotionMask | StructureNotifyMask |
                     ExposureMask);
    const long info[2] = {0, kXEmbedMapped}; // version 0, map when docked
    XChangeProperty(dpy, s.win, xembedInfo, xembedInfo, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(info), 2);
    // Some trays size an embedded icon from its size hints alone: without them it is one pixel
    // wide there, and nobody can click it to bring the window back.
    XSizeHints hints{};
    hints.flags = PMinSize | PBaseSize;
    hints.min_width = hints.base_width = s.width;
    hints.min_height = hints.base_height = s.height;
    XSetWMNormalHints(dpy, s.win, &hints);
    // SetTip stores the tip as UTF-8 _NET_WM_NAME and as WM_NAME.
    SetTip(s);
}

// Dock request for window w as a 32-bit client message to the manager: time, opcode, window.
// Callers send it only once a manager is known; XFlush pushes it out without waiting for later
// requests.
void X11Tray::Impl::SendDock(::Window w) {
    XEvent ev{};
    ev.xclient.type = ClientMessage;
    ev.xclient.window = manager;
    ev.xclient.message_type = opcode;
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = CurrentTime;
    ev.xclient.data.l[1] = kSystemTrayRequestDock;
    ev.xclient.data.l[2] = long(w);
    XSendEvent(dpy, manager, False, NoEventMask, &ev);
    XFlush(dpy);
}

void X11Tray::Impl::SetTip(const Slot& s) {
    const auto* text = reinterpret_cast<const unsigned char*>(s.icon.tip.data());
    XChangeProperty(dpy, s.win, netWmName, utf8, 8, PropModeReplace, text, int(s.icon.tip.size()));
    XStoreName(dpy, s.win, s.icon.tip.c_str());
}

// Nearest-neighbour scaling of the icon's pixels to the window's size, capped at kMaxPaintedSide
// per side, then one XPutImage from a client-side image. Returns early for a window not yet made,
// an empty icon, or a default depth under 24 bits.
void X11Tray::Impl::Paint(const Slot& s) {
    const int screen = DefaultScreen(dpy);
    if (!s.win || s.icon.width <= 0 || s.icon.height <= 0 || DefaultDepth(dpy, screen) < 24) return;
    const int w = std::min(s.width, kMaxPaintedSide), h = std::min(s.height, kMaxPaintedSide);
    if (w <= 0 || h <= 0) return;
    std::vector<std::uint32_t> scaled(std::size_t(w) * std::size_t(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Integer scaling: a 16-pixel icon in a 24-pixel window maps x 0 and 1 to column 0, x
            // 2 to column 1, x 3 and 4 to column 2, up to x 23 giving 368/24 = 15, so each source
            // column fills one or two window columns.
            const int sx = x * s.icon.width / w, sy = y * s.icon.height / h;
            scaled[std::size_t(y) * std::size_t(w) + std::size_t(x)] =
                s.icon.pixels[std::size_t(sy) * std::size_t(s.icon.width) + std::size_t(sx)];
        }
    // The image borrows scaled's buffer at 32 bits per pixel; bytes_per_line 0 lets Xlib compute
    // packed rows of w * 4 bytes.
    XImage* image =
        XCreateImage(dpy, DefaultVisual(dpy, screen), unsigned(DefaultDepth(dpy, screen)), ZPixmap, 0,
                     reinterpret_cast<char*>(scaled.data()), unsigned(w), unsigned(h), 32, 0);
    if (!image) return;
    XPutImage(dpy, s.win, DefaultGC(dpy, screen), image, 0, 0, 0, 0, unsigned(w), unsigned(h));
    image->data = nullptr; // ours, freed by the vector
    XDestroyImage(image);
    XFlush(dpy);
}

// Finds the slot whose window got the event and posts callbackMessage to its owner with the icon
// id and an lParam from the mouse message and root coordinates. Events on unknown windows, icons
// without a callback message, and wheel buttons are dropped.
void X11Tray::Impl::HandlePointer(const XEvent& ev) {
    const ::Window w = ev.type == MotionNotify ? ev.xmotion.window : ev.xbutton.window;
    auto it = std::find_if(slots.begin(), slots.end(), [w](const Slot& s) { return s.win == w; });
    if (it == slots.end() || !it->icon.callbackMessage) return;
    UINT msg = WM_MOUSEMOVE;
    if (ev.type != MotionNotify) {
        msg = MouseMessage(ev.xbutton.button, ev.type == ButtonPress);
        if (!msg) return;
        if (ev.type == ButtonPress) {
            // With 500 ms: a left press at (3,3), time 1000, then one at (5,4), time 1400, gives
            // WM_LBUTTONDBLCLK; a third at 1600 gives WM_LBUTTONDOWN again because lastWasDouble
            // is set.
            const bool near = std::abs(ev.xbutton.x - it->lastX) <= kDoubleClickDistance &&
                              std::abs(ev.xbutton.y - it->lastY) <= kDoubleClickDistance;
            const bool twice = !it->lastWasDouble && it->lastButton == ev.xbutton.button && near &&
                               ev.xbutton.time - it->lastTime <= doubleClickMs.load();
            if (twice) msg = DoubleClickMessage(msg);
            it->lastWasDouble = twice;
            // Every press, double or not, becomes the reference for the next one.
            it->lastButton = ev.xbutton.button;
            it->lastTime = ev.xbutton.time;
            it->lastX = ev.xbutton.x;
            it->lastY = ev.xbutton.y;
        }
    }
    const TPoint at = ev.type == MotionNotify ? TPoint{ev.xmotion.x_root, ev.xmotion.y_root}
                                              : TPoint{ev.xbutton.x_root, ev.xbutton.y_root};
    PostMessage(it->icon.owner, it->icon.callbackMessage, it->icon.id, MakeTrayCallbackLParam(msg, at));
}

// Called with the lock held, once per queued event. Returns true only for a MANAGER announcement
// of our selection, and sets managerGone when the known manager is destroyed.
bool X11Tray::Impl::Handle(XEvent& ev, bool& managerGone) {
    switch (ev.type) {
    case ClientMessage:
        if (ev.xclient.window == root && ev.xclient.message_type == managerAtom &&
            Atom(ev.xclient.data.l[1]) == selection) {
            // A new manager: windows lost with the old one are made again, and every icon is
            // docked again, also those that still have a window.
            UseManager(::Window(ev.xclient.data.l[2]));
            for (auto& s : slots) {
                if (!s.win) CreateIconWindow(s);
                SendDock(s.win);
            }
            return true;
        }
        return false;
    case DestroyNotify:
        // Only the manager's own destruction clears it; CurrentManager asks the server again on
        // the next Add.
        if (manager && ev.xdestroywindow.window == manager) {
            manager = 0;
            managerGone = true;
        }
        for (auto& s : slots)
            if (s.win == ev.xdestroywindow.window) s.win = 0; // gone with its manager
        return false;
    case ConfigureNotify:
        for (auto& s : slots)
            if (s.win == ev.xconfigure.window &&
                (s.width != ev.xconfigure.width || s.height != ev.xconfigure.height)) {
                // Repainted only when the size changed; a move alone keeps the painted pixels.
                s.width = ev.xconfigure.width;
                s.height = ev.xconfigure.height;
                Paint(s);
            }
        return false;
    case Expose:
        // Count 0 marks the last Expose of a series, so each burst is painted once.
        if (ev.xexpose.count == 0)
            for (auto& s : slots)
                if (s.win == ev.xexpose.window) Paint(s);
        return false;
    case ButtonPress:
    case ButtonRelease:
    case MotionNotify:
        HandlePointer(ev);
        return false;
    default:
        return false;
    }
}

// Waits up to 200 ms for X input or a wake, drains the eventfd, handles every queued event under
// the lock, then runs the callbacks outside it, so a callback that calls Add or Modify does not
// wait on a lock this thread holds.
void X11Tray::Impl::Run() {
    while (!stop.load()) {
        pollfd fds[2] = {{ConnectionNumber(dpy), POLLIN, 0}, {wakeFd, POLLIN, 0}};
        poll(fds, 2, 200);
        if (fds[1].revents & POLLIN) {
            std::uint64_t n = 0;
            [[maybe_unused]] auto r = read(wakeFd, &n, sizeof n);
        }
        bool newManager = false, managerGone = false, hasManager = false;
        {
            std::lock_guard<std::mutex> guard(lock);
            // XPending also reads what the socket holds, so events that arrived during a caller's
            // round trips, which poll no longer reports as readable, are still handled here.
            while (!stop.load() && XPending(dpy) > 0) {
                XEvent ev;
                XNextEvent(dpy, &ev);
                // Accumulates over the pass, so several announcements lead to one new-manager
                // callback.
                newManager = Handle(ev, managerGone) || newManager;
            }
            hasManager = manager != 0;
        }
        // One pass may hold a manager's arrival and its departure (a thread that ran late): what
        // counts is whether a manager is there at its end, or a window hidden in the tray would
        // never come back.
        if (managerGone && !hasManager && onManagerGone) onManagerGone();
        if (newManager && hasManager && onNewManager) onNewManager();
    }
}

// Opens a separate connection, interns the protocol atoms for the default screen, watches the root
// for MANAGER messages and starts the thread; no manager is looked up until the first Add. The
// thread gets a raw Impl pointer, which stays valid because the destructor joins the thread before
// FImpl is freed.
std::unique_ptr<X11Tray> X11Tray::Open(const String& display, std::function<void()> onNewManager,
                                       std::function<void()> onManagerGone) {
    Display* dpy = XOpenDisplay(display.empty() ? nullptr : display.c_str());
    if (!dpy) return nullptr;
    // The tray manager may vanish between finding it and talking to it.
    x11::IgnoreErrorsOn(dpy);
    auto impl = std::make_unique<Impl>();
    impl->dpy = dpy;
    const int screen = DefaultScreen(dpy);
    impl->root = RootWindow(dpy, screen);
    // One selection per screen: screen 0 gives _NET_SYSTEM_TRAY_S0.
    const String selName = "_NET_SYSTEM_TRAY_S" + std::to_string(screen);
    impl->selection = XInternAtom(dpy, selName.c_str(), False);
    impl->opcode = XInternAtom(dpy, "_NET_SYSTEM_TRAY_OPCODE", False);
    impl->managerAtom = XInternAtom(dpy, "MANAGER", False);
    impl->xembedInfo = XInternAtom(dpy, "_XEMBED_INFO", False);
    impl->netWmName = XInternAtom(dpy, "_NET_WM_NAME", False);
    impl->utf8 = XInternAtom(dpy, "UTF8_STRING", False);
    // Nonblocking, so the thread's read after poll never waits; close-on-exec keeps it out of
    // child processes.
    impl->wakeFd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    impl->onNewManager = std::move(onNewManager);
    impl->onManagerGone = std::move(onManagerGone);
    XSelectInput(dpy, impl->root, StructureNotifyMask); // MANAGER announcements
    XFlush(dpy);
    Impl* raw = impl.get();
    impl->thread = std::thread([raw] { raw->Run(); });
    return std::unique_ptr<X11Tray>(new X11Tray(std::move(impl)));
}

X11Tray::X11Tray(std::unique_ptr<Impl> impl) : FImpl(std::move(impl)) {}

// Stops and joins the thread first, so afterwards only this thread touches the windows and the
// display.
X11Tray::~X11Tray() {
    FImpl->stop.store(true);
    FImpl->Wake();
    FImpl->thread.join();
    for (auto& s : FImpl->slots)
        if (s.win) XDestroyWindow(FImpl->dpy, s.win);
    XCloseDisplay(FImpl->dpy);
    x11::StopIgnoringErrorsOn(FImpl->dpy);
    close(FImpl->wakeFd);
}

void X11Tray::SetDoubleClickTime(unsigned ms) {
    FImpl->doubleClickMs.store(ms);
}

// An existing (owner, id) is updated in place and docked again if it lost its window and a manager
// exists now; otherwise its tip and pixels are refreshed. Returns whether the icon ends up with a
// window.
bool X11Tray::Add(const Icon& icon) {
    std::lock_guard<std::mutex> guard(FImpl->lock);
    if (Slot* s = FImpl->Find(icon.owner, icon.id)) {
        s->icon = icon;
        if (!s->win && FImpl->CurrentManager()) {
            FImpl->CreateIconWindow(*s);
            FImpl->SendDock(s->win);
        } else if (s->win) {
            FImpl->SetTip(*s);
            FImpl->Paint(*s);
        }
        FImpl->Wake();
        return s->win != 0;
    }
    // Without a manager a new icon is not kept, so a later manager will not dock it: the caller
    // must Add again.
    if (!FImpl->CurrentManager()) return false;
    Slot s;
    s.icon = icon;
    FImpl->CreateIconWindow(s);
    FImpl->SendDock(s.win);
    FImpl->slots.push_back(std::move(s));
    FImpl->Wake(); // our round trips may have queued events
    return true;
}

// With no window only the stored icon changes; it is painted once Add or a new manager gives it a
// window.
bool X11Tray::Modify(const Icon& icon) {
    std::lock_guard<std::mutex> guard(FImpl->lock);
    Slot* s = FImpl->Find(icon.owner, icon.id);
    if (!s) return false;
    s->icon = icon;
    if (s->win) {
        FImpl->SetTip(*s);
        FImpl->Paint(*s);
    }
    FImpl->Wake();
    return true;
}

bool X11Tray::Remove(HWND owner, UINT id) {
    std::lock_guard<std::mutex> guard(FImpl->lock);
    auto& slots = FImpl->slots;
    auto it = std::find_if(slots.begin(), slots.end(),
                           [&](const Slot& s) { return s.icon.owner == owner && s.icon.id == id; });
    if (it == slots.end()) return false;
    if (it->win) XDestroyWindow(FImpl->dpy, it->win);
    slots.erase(it);
    // Sends the destroy now instead of with the next request on this connection.
    XFlush(FImpl->dpy);
    return true;
}

// Takes the lock because the thread may clear s->win on DestroyNotify.
unsigned long X11Tray::IconWindow(HWND owner, UINT id) const {
    std::lock_guard<std::mutex> guard(FImpl->lock);
    const Slot* s = FImpl->Find(owner, id);
    return s ? s->win : 0;
}

} // namespace vd
