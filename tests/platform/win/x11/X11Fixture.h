#pragma once
// The X11 back end against a real X server (Xvfb, started once for the suite) with a second
// connection that observes, as another program would.
#include "Xvfb.h"
#include "tests/support/X11Kit.h"

#include "platform/win/Spy.h"
#include "platform/win/Windows.h"
#include "platform/win/x11/X11Backend.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <functional>
#include <vector>

namespace vd::test {

class X11Test : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        server = new XvfbServer();
        if (!server->Running()) return;
        backend = X11Backend::Open(server->Display()).release();
        observer = XOpenDisplay(server->Display().c_str());
        if (backend) InstallBackend(backend);
        WNDCLASS wc;
        wc.lpszClassName = "X11Test";
        wc.lpfnWndProc = MakeWndProc([](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
            if (handler) {
                LRESULT r = 0;
                if (handler(h, m, w, l, r)) return r;
            }
            return DefWindowProc(h, m, w, l);
        });
        RegisterClass(wc);
    }
    static void TearDownTestSuite() {
        InstallBackend(nullptr);
        if (observer) XCloseDisplay(observer);
        delete backend;
        delete server;
    }
    void SetUp() override {
        // Xvfb is installed with the other test peers: without it the set-up is broken.
        ASSERT_TRUE(backend && observer) << "no X server could be started (Xvfb missing?)";
    }
    void TearDown() override {
        handler = nullptr; // it may refer to the test's locals
        // The next test starts on a screen without these windows and hears nothing of them.
        std::vector<::Window> shown;
        for (HWND h : windows)
            if (IsWindow(h) && backend->XWindowOf(h)) shown.push_back(backend->XWindowOf(h));
        backend->Sync(); // each of them exists on the server before the observer watches it
        for (::Window w : shown)
            XSelectInput(observer, w, StructureNotifyMask);
        XSync(observer, False);
        for (HWND h : windows)
            if (IsWindow(h)) DestroyWindow(h);
        windows.clear();
        ReleaseCapture();
        std::size_t destroyed = 0;
        const bool gone = PumpUntil([&] {
            XEvent e;
            for (::Window w : shown)
                while (XCheckWindowEvent(observer, w, StructureNotifyMask, &e))
                    destroyed += e.type == DestroyNotify;
            return destroyed == shown.size();
        });
        EXPECT_TRUE(gone) << destroyed << " of " << shown.size() << " X windows destroyed";
        HandleSentEvents();
    }

    HWND Make(TRect r, DWord style = WS_POPUP, DWord ex = 0) {
        HWND h = CreateWindowEx(ex, "X11Test", "x11", style, r.Left, r.Top, r.Width(), r.Height(), nullptr);
        windows.push_back(h);
        return h;
    }
    // Runs the loop until the condition holds or the deadline passes.
    [[nodiscard]] static bool PumpUntil(const std::function<bool()>& done, int ms = 3000) {
        return test::PumpUntil(done, ms, [] { PumpWaitingMessages(); });
    }
    // Every event the server sent before now is handled: the round trip puts them all in the
    // back end's queue, which the loop then empties without waiting.
    static void HandleSentEvents() {
        Sync();
        PumpWaitingMessages();
        backend->WaitForInput(0);
        PumpWaitingMessages();
    }
    // Pumps until the window is mapped and seen on the screen; true when it was in time.
    [[nodiscard]] static bool WaitViewable(HWND h) {
        return PumpUntil([h] {
            backend->Sync(); // the window exists on the server before the observer asks of it
            return Viewable(observer, backend->XWindowOf(h));
        });
    }
    static void Sync() {
        backend->Sync();
        XSync(observer, False);
    }

    static XvfbServer* server;
    static X11Backend* backend;
    static ::Display* observer;
    static std::function<bool(HWND, UINT, WPARAM, LPARAM, LRESULT&)> handler;
    std::vector<HWND> windows;
};

inline XvfbServer* X11Test::server = nullptr;
inline X11Backend* X11Test::backend = nullptr;
inline ::Display* X11Test::observer = nullptr;
inline std::function<bool(HWND, UINT, WPARAM, LPARAM, LRESULT&)> X11Test::handler;

} // namespace vd::test
