#pragma once
// The program's windows on a private X server, as the tests that look at them set it up: the
// server, the window system's back end on it and a second connection, the observer, that sees
// the screen as a user would and plays the user's input. No X header is visible from here.
#include "platform/win/x11/X11Backend.h"
#include "tests/platform/win/x11/Xvfb.h"
#include "tests/support/X11Kit.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

struct _XDisplay; // Xlib's Display

namespace vd::test {

class X11Screen {
public:
    X11Screen() = default;
    ~X11Screen() { Close(); }
    X11Screen(const X11Screen&) = delete;
    X11Screen& operator=(const X11Screen&) = delete;

    // Starts it all and points DISPLAY at the server; a fatal failure when a part cannot be had
    // (call it under ASSERT_NO_FATAL_FAILURE).
    void Open();
    // The observer closed and the back end no longer installed; once is enough.
    void Close();

    // The application's messages, then the back end's requests out to the server.
    void Pump();
    // The same, then up to 10 ms for the server's input, as the program's loop waits for it.
    void PumpWaiting();
    // Pumps, waiting for input, until done holds or ms passed; true when it held.
    [[nodiscard]] bool PumpUntil(const std::function<bool()>& done, int ms = 10000);
    // The X window is mapped and seen on the screen.
    bool Viewable(unsigned long window) const;
    // Pumps until the X window is viewable; true when it became so in ms.
    [[nodiscard]] bool WaitViewable(unsigned long window, int ms = 10000);
    // What the observer sees: a window's pixels, a part of the screen, one pixel of it.
    Grabbed Grab(unsigned long window) const;
    Grabbed GrabScreen(const TRect& part) const;
    unsigned long GrabScreenPixel(TPoint at) const;
    // The screen's picture of a top-level window once its X window has the window's size and
    // nothing is left to paint (the picture stays the same for five pumps); what names the
    // picture in a failure.
    Grabbed GrabSettled(HWND window, const std::string& what);
    // The X windows of the application's forms that have one.
    std::vector<unsigned long> FormWindows() const;
    // Runs destroy, then pumps until the server destroyed each of windows; true when it did.
    [[nodiscard]] bool DestroyedBy(const std::vector<unsigned long>& windows,
                                   const std::function<void()>& destroy);

    // The user's input, played by the observer through XTest. The X window with the input focus.
    unsigned long Focus() const;
    // The pointer moved to p on the screen.
    void MovePointer(TPoint p);
    // The same, then a few turns of the loop: the program hears the pointer there before what follows.
    void HoverAt(TPoint p);
    // A press and release of the first button where the pointer is.
    void PressAndRelease();
    // The same, never taken with the click before for a double click: the double-click time
    // since LastClick goes by first.
    void ClickOnce();

    XvfbServer Server;
    std::unique_ptr<X11Backend> Backend;
    _XDisplay* Observer = nullptr;
    // The program's tick count at the last click (or the release that ends a drag).
    DWord LastClick = 0;

private:
    bool FInstalled = false;
};

// A test fixture on its own private X server.
class X11ScreenTest : public ::testing::Test, public X11Screen {
protected:
    void SetUp() override { Open(); }
    void TearDown() override { Close(); }
};

} // namespace vd::test
