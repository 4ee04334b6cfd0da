// The main window with the program's own skin under a real window manager (openbox on a private
// Xvfb): minimized with its caption button and brought back the way a task bar does it
// (_NET_ACTIVE_WINDOW), it comes back active, with the keyboard, every time.
#include <gtest/gtest.h>

#include "app/core/ProgramPaths.h"
#include "app/ui/main/MainWindow.h"
#include "platform/rtl/Resources.h"
#include "platform/shell/NotifyIcon.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Screen.h"
#include "platform/win/x11/X11Backend.h"
#include "skin/form/frame/SkinForm.h"
#include "skin/form/frame/objects/FrameObjects.h"
#include "tests/platform/win/x11/Openbox.h"
#include "tests/support/TempDir.h"
#include "tests/support/X11Kit.h"
#include "tests/support/X11Screen.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

// After Xlib: its macros clash with the window system's names.

#include <fstream>
#include <memory>
#include <sstream>
#include <unistd.h>

namespace vd::test {
namespace {

// A desktop without a notification area: a minimized program stays in the task bar.
class NoTray : public TrayHost {
public:
    bool Add(const TrayIconState&) override { return false; }
    bool Modify(const TrayIconState&) override { return false; }
    bool Remove(HWND, UINT) override { return false; }
};

class MainWindowWmX11Test : public X11ScreenTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(X11ScreenTest::SetUp());
        InstallTrayHost(&Tray);
        Wm = std::make_unique<OpenboxServer>(Server.Display());
        ASSERT_TRUE(Wm->Running()) << "openbox could not be started (scripts/install-deps installs it)";
        char cwd[4096];
        ASSERT_NE(::getcwd(cwd, sizeof cwd), nullptr);
        std::ifstream english(std::string(cwd) + "/vendrill.English.lng", std::ios::binary);
        ASSERT_TRUE(english.good()) << "the build puts the language file beside the programs";
        std::stringstream text;
        text << english.rdbuf();
        Dir.Write("vendrill.English.lng", text.str());
    }
    void TearDown() override {
        if (Window) {
            Window->Close();
            Pump();
            Window->Free();
        }
        while (Screen->FormCount() > 0)
            Screen->Forms(0)->Free();
        Application->OnMinimize = nullptr;
        Application->OnRestore = nullptr;
        Application->SetMainForm(nullptr);
        Wm.reset();
        X11ScreenTest::TearDown();
        InstallTrayHost(nullptr);
    }
    ::Window XFocus() const {
        ::Window w = 0;
        int revert = 0;
        XGetInputFocus(Observer, &w, &revert);
        return w;
    }
    void MoveTo(TPoint p) {
        XTestFakeMotionEvent(Observer, -1, p.X, p.Y, CurrentTime);
        XSync(Observer, False);
        for (int i = 0; i < 3; ++i)
            PumpWaiting();
    }
    // Never taken with the one before for a double click (no click on a caption button).
    void Click(TPoint p, TskActiveSkinObject* button) {
        MoveTo(p);
        // On a loaded machine the motion may reach the program after the press would.
        EXPECT_TRUE(PumpUntil([&] { return button->MouseInside; }, 5000));
        const DWord after = LastClick + GetDoubleClickTime() + 50;
        EXPECT_TRUE(PumpUntil([&] { return GetWindowTickCount() > after; }, 5000));
        XTestFakeButtonEvent(Observer, 1, True, CurrentTime);
        XTestFakeButtonEvent(Observer, 1, False, CurrentTime);
        XSync(Observer, False);
        LastClick = GetWindowTickCount();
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
    DWord LastClick = 0;
    std::unique_ptr<OpenboxServer> Wm;
    TTempDir Dir;
    const TProgramPaths Paths{Dir.File("vendrill")};
    TFVendrill* Window = nullptr;
};

TEST_F(MainWindowWmX11Test, RestoredFromTheTaskBarItIsActiveEveryTime) {
    Dir.Write("vendrill.ini", "");
    Window = new TFVendrill(Application, Paths, FindResource("SKIN", "QUILLMARSH"));
    Application->SetMainForm(Window);
    Window->Show();
    ASSERT_TRUE(Window->Created());
    TskSkinForm* frame = GetSkinForm(Window);
    ASSERT_NE(frame, nullptr);
    const auto x = static_cast<::Window>(Backend->XWindowOf(Window->Handle()));
    ASSERT_TRUE(PumpUntil([&] { return Viewable(x) && XFocus() == x && frame->IsFormActive(); }, 10000));
    int grey = 0;
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE("restore " + std::to_string(i + 1));
        TskActiveSkinObject* button = frame->Objects().FindObject("minimizebutton");
        ASSERT_NE(button, nullptr);
        const TRect r = button->ObjectRect;
        Click({Window->Left() + (r.Left + r.Right) / 2, Window->Top() + (r.Top + r.Bottom) / 2}, button);
        ASSERT_TRUE(PumpUntil([&] { return IsIconic(Application->Handle()) && !Viewable(x); }, 8000));
        // The task bar is elsewhere: the pointer is not over the window when it comes back.
        MoveTo({1020, 760});
        TaskBarActivate(IconicWindow());
        ASSERT_TRUE(
            PumpUntil([&] { return !IsIconic(Application->Handle()) && Viewable(x) && XFocus() == x; }, 8000))
            << "iconic " << IsIconic(Application->Handle()) << ", viewable " << Viewable(x)
            << ", focus on it " << (XFocus() == x);
        // Once the program is idle the window is active: its caption, and the keys.
        (void)PumpUntil([&] { return frame->IsFormActive() && GetActiveWindow() == Window->Handle(); }, 2000);
        grey += !(frame->IsFormActive() && GetActiveWindow() == Window->Handle() &&
                  IsChild(Window->Handle(), GetFocus()));
    }
    EXPECT_EQ(grey, 0) << "restores that left the window inactive, of 9";
}

} // namespace
} // namespace vd::test
