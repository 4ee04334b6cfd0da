#pragma once
// One idea of a window's place, size and maximized state between the program and the window
// manager. The program's changes go out as requests; what the window manager does by itself
// (its keys, a pager's request, its answer to a request) comes back: a changed maximized
// state as WM_SYSCOMMAND SC_MAXIMIZE / SC_RESTORE for the program to carry out, and a moved
// or resized X window as the window's new bounds, so that clicks land where the user sees them.
#include "platform/win/WinTypes.h"
#include "platform/win/x11/X11Connection.h"
#include "platform/win/x11/X11WmHints.h"

#include <cstdint>
#include <unordered_map>

union _XEvent;

namespace vd {

class X11WmState {
public:
    X11WmState(X11Connection& conn, X11WmHints& hints);

    // A new X window, made at these bounds.
    void Created(HWND hwnd, XId w, const TRect& bounds);

    // Sends the window's bounds unless the X window has them already (or Force).
    void Configure(HWND hwnd, XId w, const TRect& bounds, bool force = false);
    // The WS_MAXIMIZE style stands for the maximized state: tells the window manager when it
    // changed (Mapped: a running one is asked, else the property is set for one to read).
    void ApplyMaximized(HWND hwnd, XId w, bool mapped);
    void WindowConfigured(HWND hwnd, XId w, const _XEvent& e);
    // The state property changed (Serial: the event's).
    void StateChanged(HWND hwnd, XId w, unsigned long serial);
    // The program is idle: a window manager's change the program did not follow is undone, and
    // a window moved by it takes its place once the window manager is done moving it.
    void Idle();
    // How long the program may wait before Idle has a place to take: -1 for as long as it likes.
    int SettleWaitMs() const;
    void Forget(HWND hwnd) { FTracks.erase(hwnd); }

private:
    struct Track {
        XId window = 0;
        TRect geometry;              // the X window's, as last asked or seen
        unsigned long serial = 0;    // the last request that moved or sized it
        bool wmMaximized = false;    // the window manager's state, as last asked or seen
        bool asking = false;         // asked, and the window manager has not shown it yet
        std::uint64_t askedAt = 0;   // when (ms): one that never answers is not waited for
        unsigned long askSerial = 0; // the request's number
        bool followPending = false;  // the program was asked to follow the window manager
        bool moved = false;          // moved or sized by the window manager, not yet taken
        std::uint64_t movedAt = 0;   // when last (ms)
    };
    bool WmSaysMaximized(XId w) const;
    int WmMaximizedAxes(XId w) const; // how many of the two the window manager says (0..2)
    bool Expired(const Track& t) const;
    // Takes the window manager's state when it differs from the one last known.
    void Follow(HWND hwnd, Track& t);
    bool ReadGeometry(XId w, TRect& out) const;
    void Settle(HWND hwnd, Track& t); // takes the place the window manager gave the window

    X11Connection& FConn;
    X11WmHints& FHints;
    std::unordered_map<HWND, Track> FTracks;
    XId FNetState, FMaxVert, FMaxHorz;
};

} // namespace vd
