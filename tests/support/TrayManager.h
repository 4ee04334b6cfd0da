#pragma once
// A minimal system-tray manager that a test plays on its own X connection: it owns the tray
// selection, takes the dock requests and embeds the icon windows; the only one the tests have.
// Header-only: the tests that include it link Xlib already.
#include "tests/support/WaitUntil.h"

#include <X11/Xlib.h>
#include <poll.h>

#include <functional>

namespace vd::test {

class TrayManager {
public:
    // A display that could not be opened (no X server) leaves the manager idle: the test's own
    // check reports it.
    explicit TrayManager(Display* d) : FDpy(d) {
        if (!d) return;
        FSel = XInternAtom(d, "_NET_SYSTEM_TRAY_S0", False);
        FOpcode = XInternAtom(d, "_NET_SYSTEM_TRAY_OPCODE", False);
    }
    ~TrayManager() { Stop(); }
    // The manager goes away.
    void Stop() {
        if (!FDpy) return;
        if (FWin) XDestroyWindow(FDpy, FWin);
        FWin = 0;
        XSync(FDpy, False);
    }
    // As a panel (dock): a window manager keeps it above the other windows, as a desktop's is.
    void Start(bool panel = false) {
        const ::Window root = DefaultRootWindow(FDpy);
        FWin = XCreateSimpleWindow(FDpy, root, 0, 0, 200, 100, 0, 0, 0);
        XSelectInput(FDpy, FWin, SubstructureNotifyMask);
        if (panel) {
            const Atom dock = XInternAtom(FDpy, "_NET_WM_WINDOW_TYPE_DOCK", False);
            XChangeProperty(FDpy, FWin, XInternAtom(FDpy, "_NET_WM_WINDOW_TYPE", False),
                            XInternAtom(FDpy, "ATOM", False), 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(&dock), 1);
            // The top band is the panel's: windows are placed below it.
            const long strut[4] = {0, 0, 100, 0};
            XChangeProperty(FDpy, FWin, XInternAtom(FDpy, "_NET_WM_STRUT", False),
                            XInternAtom(FDpy, "CARDINAL", False), 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(strut), 4);
        }
        XMapWindow(FDpy, FWin);
        XSetSelectionOwner(FDpy, FSel, FWin, CurrentTime);
        XEvent ev{};
        ev.xclient.type = ClientMessage;
        ev.xclient.window = root;
        ev.xclient.message_type = XInternAtom(FDpy, "MANAGER", False);
        ev.xclient.format = 32;
        ev.xclient.data.l[0] = CurrentTime;
        ev.xclient.data.l[1] = long(FSel);
        ev.xclient.data.l[2] = long(FWin);
        XSendEvent(FDpy, root, False, StructureNotifyMask, &ev);
        XSync(FDpy, False);
    }
    // The window of the next dock request, 0 when none came in time. A program on this thread
    // needs its loop turned meanwhile: `turn` does that, instead of waiting on the connection.
    ::Window WaitDock(const std::function<void()>& turn = {}) {
        ::Window docked = 0;
        const bool came = Next(
            [&](const XEvent& ev) {
                if (ev.type == ClientMessage && ev.xclient.message_type == FOpcode &&
                    ev.xclient.data.l[1] == 0)
                    docked = ::Window(ev.xclient.data.l[2]);
                return docked != 0;
            },
            turn);
        return came ? docked : 0;
    }
    [[nodiscard]] bool WaitDestroyed(::Window w) {
        return Next(
            [&](const XEvent& ev) { return ev.type == DestroyNotify && ev.xdestroywindow.window == w; });
    }
    void Embed(::Window icon, int x) {
        XReparentWindow(FDpy, icon, FWin, x, 10);
        XResizeWindow(FDpy, icon, 32, 32);
        XMapWindow(FDpy, icon);
        XSync(FDpy, False);
    }

private:
    [[nodiscard]] bool Next(const std::function<bool(const XEvent&)>& match,
                            const std::function<void()>& turn = {}) {
        const auto matched = [&] {
            while (XPending(FDpy) > 0) {
                XEvent ev;
                XNextEvent(FDpy, &ev);
                if (match(ev)) return true;
            }
            return false;
        };
        // A program on a busy machine may take seconds to hand its icon over; the bound only
        // catches one that never does.
        if (turn) return WaitUntil(matched, 30000, turn);
        return WaitUntil(matched, 30000, [&] {
            pollfd fd{ConnectionNumber(FDpy), POLLIN, 0};
            poll(&fd, 1, 50);
        });
    }

    Display* FDpy;
    Atom FSel = 0;
    Atom FOpcode = 0;
    ::Window FWin = 0;
};

} // namespace vd::test
