// The main window with the program's own skin under a real window manager (openbox on a private
// Xvfb): minimized with its caption button and brought back the way a task bar does it
// (_NET_ACTIVE_WINDOW), it comes back active, with the keyboard, every time.
#include <gtest/gtest.h>

#include "platform/shell/NotifyIcon.h"
#include "platform/win/x11/X11Backend.h"
#include "skin/form/frame/SkinForm.h"
#include "skin/form/frame/objects/FrameObjects.h"
#include "tests/support/X11Kit.h"

#include "MainWindowScreenFixture.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

// After Xlib: its macros clash with the window system's names.

#include <string>

namespace vd::test {
namespace {

// A desktop without a notification area: a minimized program stays in the task bar.
class NoTray : public TrayHost {
public:
    bool Add(const TrayIconState&) override { return false; }
    bool Modify(const TrayIconState&) override { return false; }
    bool Remove(HWND, UINT) override { return false; }
};

class MainWindowWmX11Test : public MainWindowScreenTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(MainWindowScreenTest::SetUp());
        InstallTrayHost(&Tray);
        ASSERT_NO_FATAL_FAILURE(StartWindowManager());
    }
    void TearDown() override {
        MainWindowScreenTest::TearDown();
        InstallTrayHost(nullptr);
    }
    // On a loaded machine the motion may reach the program after the press would.
    void Click(TPoint p, TskActiveSkinObject* button) {
        HoverAt(p);
        EXPECT_TRUE(PumpUntil([&] { return button->MouseInside; }, 5000));
        ClickOnce();
    }
    // _NET_ACTIVE_WINDOW from a task bar (source indication 2).
    void TaskBarActivate(::Window w) {
        XEvent ev{};
        ev.xclient.type = ClientMessage;
        ev.xclient.window = w;
        ev.xclient.message_type = XInternAtom(Observer, "_NET_ACTIVE_WINDOW", False);
        ev.xclient.format = 32;
        ev.xclient.data.l[0] = 2;
        ev.xclient.data.l[1] = CurrentTime;
        XSendEvent(Observer, DefaultRootWindow(Observer), False,
                   SubstructureRedirectMask | SubstructureNotifyMask, &ev);
        XSync(Observer, False);
    }

    // The form the task bar shows for the minimized program: the one in the iconic state.
    ::Window IconicWindow() const {
        const Atom wmState = XInternAtom(Observer, "WM_STATE", False);
        for (unsigned long w : FormWindows()) {
            Atom type = 0;
            int format = 0;
            unsigned long n = 0, after = 0;
            unsigned char* data = nullptr;
            long state = 0;
            if (XGetWindowProperty(Observer, w, wmState, 0, 2, False, wmState, &type, &format, &n, &after,
                                   &data) == Success &&
                data) {
                if (format == 32 && n > 0) state = reinterpret_cast<long*>(data)[0];
                XFree(data);
            }
            if (state == IconicState) return w;
        }
        ADD_FAILURE() << "no form is iconic";
        return 0;
    }

    NoTray Tray;
};

TEST_F(MainWindowWmX11Test, RestoredFromTheTaskBarItIsActiveEveryTime) {
    ASSERT_NO_FATAL_FAILURE(OpenWindow());
    TskSkinForm* frame = GetSkinForm(Window);
    ASSERT_NE(frame, nullptr);
    const auto x = static_cast<::Window>(Backend->XWindowOf(Window->Handle()));
    ASSERT_TRUE(PumpUntil([&] { return Viewable(x) && Focus() == x && frame->IsFormActive(); }, 10000));
    int grey = 0;
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE("restore " + std::to_string(i + 1));
        TskActiveSkinObject* button = frame->Objects().FindObject("minimizebutton");
        ASSERT_NE(button, nullptr);
        const TRect r = button->ObjectRect;
        Click({Window->Left() + (r.Left + r.Right) / 2, Window->Top() + (r.Top + r.Bottom) / 2}, button);
        ASSERT_TRUE(PumpUntil([&] { return IsIconic(Application->Handle()) && !Viewable(x); }, 8000));
        // The task bar is elsewhere: the pointer is not over the window when it comes back.
        HoverAt({1020, 760});
        TaskBarActivate(IconicWindow());
        ASSERT_TRUE(
            PumpUntil([&] { return !IsIconic(Application->Handle()) && Viewable(x) && Focus() == x; }, 8000))
            << "iconic " << IsIconic(Application->Handle()) << ", viewable " << Viewable(x)
            << ", focus on it " << (Focus() == x);
        // Once the program is idle the window is active: its caption, and the keys.
        (void)PumpUntil([&] { return frame->IsFormActive() && GetActiveWindow() == Window->Handle(); }, 2000);
        grey += !(frame->IsFormActive() && GetActiveWindow() == Window->Handle() &&
                  IsChild(Window->Handle(), GetFocus()));
    }
    EXPECT_EQ(grey, 0) << "restores that left the window inactive, of 9";
}

} // namespace
} // namespace vd::test
