/*
 * One X server as a test fixture sees it. Open points DISPLAY and a new X11Backend at the server
 * and installs that back end. It then opens a second observer connection, which the grab, focus
 * and pointer calls use. Pump runs the application's messages and flushes the back end's requests;
 * every wait here turns it through PumpUntil. GrabSettled, DestroyedBy and ClickOnce wait on the
 * observer's view of the server, so tests judge what the server really shows.
 */
#include "tests/support/X11Screen.h"

#include "platform/vcl/Application.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/Screen.h"
#include "platform/win/Windows.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <cstdlib>

namespace vd::test {

void X11Screen::Open() {
    ASSERT_TRUE(Server.Running()) << "no X server could be started (scripts/install-deps installs Xvfb)";
    ::setenv("DISPLAY", Server.Display().c_str(), 1);
    Backend = X11Backend::Open(Server.Display());
    ASSERT_TRUE(Backend);
    InstallBackend(Backend.get());
    // The back end is uninstalled in Close only when this fixture installed it, even when a later
    // assertion stops Open.
    FInstalled = true;
    // A separate connection sees the server's state, not the back end's own queued requests.
    Observer = XOpenDisplay(Server.Display().c_str());
    ASSERT_NE(Observer, nullptr);
}

void X11Screen::Close() {
    if (Observer) XCloseDisplay(Observer);
    Observer = nullptr;
    if (FInstalled) InstallBackend(nullptr);
    FInstalled = false;
}

void X11Screen::Pump() {
    Application->ProcessMessages();
    // Sync sends the back end's requests to the server, so the observer sees their effect.
    Backend->Sync();
}

void X11Screen::PumpWaiting() {
    Pump();
    Backend->WaitForInput(10);
}

bool X11Screen::PumpUntil(const std::function<bool()>& done, int ms) {
    return test::PumpUntil(done, ms, [this] { Pump(); });
}

bool X11Screen::Viewable(unsigned long window) const {
    return test::Viewable(Observer, window);
}

bool X11Screen::WaitViewable(unsigned long window, int ms) {
    return test::WaitViewable(
        Observer, window, [this] { Pump(); }, ms);
}

Grabbed X11Screen::Grab(unsigned long window) const {
    return test::Grab(Observer, window);
}

Grabbed X11Screen::GrabScreen(const TRect& part) const {
    return test::Grab(Observer, DefaultRootWindow(Observer), part);
}

unsigned long X11Screen::GrabScreenPixel(TPoint at) const {
    return GrabPixel(Observer, DefaultRootWindow(Observer), at.X, at.Y);
}

// Two waits in turn: first for the X window to be mapped at the size GetWindowRect reports, then
// for its pixels to stop changing.
Grabbed X11Screen::GrabSettled(HWND window, const std::string& what) {
    const TRect r = GetWindowRect(window);
    const auto x = static_cast<::Window>(Backend->XWindowOf(window));
    EXPECT_TRUE(PumpUntil(
        [&] {
            XWindowAttributes a{};
            return XGetWindowAttributes(Observer, x, &a) && a.map_state == IsViewable &&
                   a.width == r.Width() && a.height == r.Height();
        },
        10000))
        << what << ": the X window did not take the size";
    // Each grab is compared with the one before it. It needs five matches in a row, six equal
    // grabs in all, each after a pump. An empty grab keeps waiting without resetting same.
    Grabbed image, last;
    int same = 0;
    EXPECT_TRUE(PumpUntil(
        [&] {
            // r is in screen coordinates, so the grab is of the root: what the screen shows there,
            // window manager frame and overlaps included.
            image = GrabScreen(r);
            if (image.Empty()) return false;
            same = image == last ? same + 1 : 0;
            last = image;
            return same >= 5;
        },
        10000))
        << what << ": the window did not settle";
    return image;
}

std::vector<unsigned long> X11Screen::FormWindows() const {
    std::vector<unsigned long> windows;
    if (!Backend) return windows;
    for (int i = 0; i < Screen->FormCount(); ++i)
        if (TCustomForm* f = Screen->Forms(i); f->HandleAllocated() && Backend->XWindowOf(f->Handle()))
            windows.push_back(Backend->XWindowOf(f->Handle()));
    return windows;
}

bool X11Screen::DestroyedBy(const std::vector<unsigned long>& windows, const std::function<void()>& destroy) {
    if (!Backend || !Observer) {
        // No screen (Open said why): the forms go, and there is no window to watch.
        destroy();
        return windows.empty();
    }
    Backend->Sync(); // each of them exists on the server before the observer watches it
    for (unsigned long w : windows)
        XSelectInput(Observer, w, StructureNotifyMask);
    XSync(Observer, False);
    destroy();
    std::size_t destroyed = 0;
    return PumpUntil([&] {
        XEvent e;
        for (unsigned long w : windows)
            while (XCheckWindowEvent(Observer, w, StructureNotifyMask, &e))
                destroyed += e.type == DestroyNotify;
        // Every listed window must report its destruction; an empty list is done at once.
        return destroyed == windows.size();
    });
}

unsigned long X11Screen::Focus() const {
    ::Window w = 0;
    int revert = 0;
    XGetInputFocus(Observer, &w, &revert);
    return w;
}

void X11Screen::MovePointer(TPoint p) {
    // Screen -1 moves the pointer on the screen it is on now.
    XTestFakeMotionEvent(Observer, -1, p.X, p.Y, CurrentTime);
    XSync(Observer, False);
}

void X11Screen::HoverAt(TPoint p) {
    MovePointer(p);
    // Three pump-and-wait turns give the back end time to receive and handle the motion.
    for (int i = 0; i < 3; ++i)
        PumpWaiting();
}

void X11Screen::PressAndRelease() {
    XTestFakeButtonEvent(Observer, 1, True, CurrentTime);
    XTestFakeButtonEvent(Observer, 1, False, CurrentTime);
    XSync(Observer, False);
}

void X11Screen::ClickOnce() {
    // Waits until a double-click interval and 50 ms have passed since the last ClickOnce, so two
    // calls never make a double-click.
    const DWord after = LastClick + GetDoubleClickTime() + 50;
    EXPECT_TRUE(PumpUntil([&] { return GetWindowTickCount() > after; }, 5000));
    PressAndRelease();
    LastClick = GetWindowTickCount();
}

} // namespace vd::test
