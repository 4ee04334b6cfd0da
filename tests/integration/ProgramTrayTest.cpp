// The program itself in a desktop's notification area: the real binary under a private Xvfb with
// a window manager (openbox) and a tray manager that docks its icon, a stream running to a real
// icecast2 on loopback. Driven by simulated input (XTest) as a user would: the icon's menu opens
// where the click on the icon was, and its Exit asks first, in front of everything, whether the
// window is in the tray or on the screen.
#include "app/core/Engine.h"
#include "tests/platform/audio/PulseServer.h"
#include "tests/platform/audio/cast/IcecastServer.h"
#include "tests/platform/win/x11/Openbox.h"
#include "tests/platform/win/x11/Xvfb.h"

#include <gtest/gtest.h>

// Xlib's macros (None, Bool, Status) after the test framework.
#include "tests/integration/ProgramDriver.h"
#include "tests/support/TrayManager.h"
#include "tests/support/X11Kit.h"

#include <X11/Xatom.h>

#include <memory>

namespace vd::test {
namespace {

using testkit::TIcecastServer;

struct TAt {
    int X, Y;
};
// Places in the default skin's windows (window coordinates, frame included), as the screenshots
// show them: the main window's minimize and close buttons, the question's No button, and the
// Add button in the main window's client area.
constexpr TAt MainMinimize{455, 15}, MainClose{498, 15}, QuestionNo{228, 96}, ClientAdd{108, 133};

class ProgramTray : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(X.Running()) << "no X server could be started (Xvfb missing?)";
        ASSERT_TRUE(Wm.Running()) << "openbox did not start";
        ASSERT_TRUE(Pulse.Running()) << "no PulseAudio server could be started";
        ASSERT_TRUE(IcecastUp) << "icecast2 did not start";
        ASSERT_NE(Desk.Dpy(), nullptr);
        ASSERT_NE(TrayDpy, nullptr);
    }

    // The windows the window manager manages (its client list), with their places on the screen.
    std::vector<TTopWindow> Clients() {
        std::vector<TTopWindow> found;
        ::Display* d = Desk.Dpy();
        XSync(d, False);
        for (const unsigned long id : ManagedWindows(d)) {
            XWindowAttributes a{};
            char* name = nullptr;
            ::Window child = 0;
            TTopWindow w;
            w.Id = id;
            if (!XGetWindowAttributes(d, w.Id, &a) || a.map_state != IsViewable ||
                !XFetchName(d, w.Id, &name) || !name)
                continue;
            w.Title = name;
            XFree(name);
            XTranslateCoordinates(d, w.Id, DefaultRootWindow(d), 0, 0, &w.X, &w.Y, &child);
            w.Width = a.width;
            w.Height = a.height;
            found.push_back(w);
        }
        return found;
    }
    std::vector<TTopWindow> ClientsStartingWith(const std::string& title) {
        std::vector<TTopWindow> found;
        for (const TTopWindow& w : Clients())
            if (w.Title.rfind(title, 0) == 0) found.push_back(w);
        return found;
    }
    std::string Titles() {
        std::string all;
        for (const TTopWindow& w : Clients())
            all += "'" + w.Title + "' ";
        return all;
    }
    [[nodiscard]] bool WaitClient(const std::string& title, TTopWindow& out, int timeoutMs = 15000) {
        return WaitUntil(
            [&] {
                const auto found = ClientsStartingWith(title);
                if (found.size() != 1 || !Desk.Painted(found.front())) return false;
                out = found.front();
                return true;
            },
            timeoutMs);
    }
    [[nodiscard]] bool WaitNoClient(::Window w, int timeoutMs = 15000) {
        return WaitUntil(
            [&] {
                for (const TTopWindow& c : Clients())
                    if (c.Id == w) return false;
                return true;
            },
            timeoutMs);
    }
    // The pop-up menu: a viewable window of the root that bypasses the window manager.
    [[nodiscard]] bool WaitMenu(TTopWindow& out, int timeoutMs = 10000) {
        ::Display* d = Desk.Dpy();
        return WaitUntil(
            [&] {
                ::Window root = 0, parent = 0, *kids = nullptr;
                unsigned n = 0;
                XSync(d, False);
                if (!XQueryTree(d, DefaultRootWindow(d), &root, &parent, &kids, &n)) return false;
                bool found = false;
                for (unsigned i = 0; i < n && !found; ++i) {
                    XWindowAttributes a{};
                    if (!XGetWindowAttributes(d, kids[i], &a) || a.map_state != IsViewable ||
                        !a.override_redirect || a.width < 40 || a.height < 30)
                        continue;
                    out = {kids[i], "menu", a.x, a.y, a.width, a.height};
                    found = Desk.Painted(out);
                }
                if (kids) XFree(kids);
                return found;
            },
            timeoutMs);
    }
    // The window with the keyboard, or the client window inside which it is.
    bool HasFocus(::Window w) {
        ::Window focus = 0;
        int revert = 0;
        XGetInputFocus(Desk.Dpy(), &focus, &revert);
        for (int depth = 0; focus && depth < 8; ++depth) {
            if (focus == w) return true;
            ::Window root = 0, parent = 0, *kids = nullptr;
            unsigned n = 0;
            if (!XQueryTree(Desk.Dpy(), focus, &root, &parent, &kids, &n)) return false;
            if (kids) XFree(kids);
            focus = parent == root ? 0 : parent;
        }
        return false;
    }
    // The docked icon's centre on the screen.
    TAt IconCentre() {
        int x = 0, y = 0;
        ::Window child = 0;
        XTranslateCoordinates(Desk.Dpy(), Icon, DefaultRootWindow(Desk.Dpy()), 16, 16, &x, &y, &child);
        return {x, y};
    }
    // A jump of the pointer to the icon (a touch screen's) and a click there.
    void ClickIcon(unsigned button, int times = 1) {
        const TAt at = IconCentre();
        XTestFakeMotionEvent(Desk.Dpy(), 0, at.X, at.Y, CurrentTime);
        for (int i = 0; i < times; ++i) {
            XTestFakeButtonEvent(Desk.Dpy(), button, True, CurrentTime);
            XTestFakeButtonEvent(Desk.Dpy(), button, False, CurrentTime);
        }
        XSync(Desk.Dpy(), False);
    }
    // The panel comes: once the window manager has placed it (it maps it there), the points of
    // its icons hold still.
    [[nodiscard]] bool StartPanel() {
        Tray.Start(true);
        ::Display* d = Desk.Dpy();
        const ::Window panel = XGetSelectionOwner(d, XInternAtom(d, "_NET_SYSTEM_TRAY_S0", False));
        return panel && WaitUntil(
                            [&] {
                                XWindowAttributes a{};
                                return XGetWindowAttributes(d, panel, &a) && a.map_state == IsViewable;
                            },
                            5000);
    }
    // The minimize button: the icon docks, the window goes.
    [[nodiscard]] bool MinimizeIntoTheTray(const TTopWindow& main) {
        Desk.Click(main, MainMinimize.X, MainMinimize.Y);
        Icon = Tray.WaitDock();
        if (!Icon) return false;
        Tray.Embed(Icon, 0);
        return WaitNoClient(main.Id);
    }
    // The icon's menu, opened by a right click on the icon; its last item is Exit.
    [[nodiscard]] bool ExitFromTheIconsMenu(const std::string& shot) {
        ClickIcon(3);
        TTopWindow menu;
        if (!WaitMenu(menu)) {
            ADD_FAILURE() << "no menu; windows: " << Titles();
            return false;
        }
        const TAt at = IconCentre();
        EXPECT_TRUE(at.X >= menu.X - 2 && at.X <= menu.X + menu.Width + 2 && at.Y >= menu.Y - 2 &&
                    at.Y <= menu.Y + menu.Height + 2)
            << "the click was at " << at.X << "," << at.Y << ", the menu opened at " << menu.X << ","
            << menu.Y << " (" << menu.Width << " x " << menu.Height << ")";
        EXPECT_TRUE(Desk.Screenshot(menu, shot));
        Desk.Click(menu, menu.Width / 2, menu.Height - 12);
        return true;
    }
    std::string Settings() {
        return "[Setting]\nLanguage=English\nDevice=0\nDeviceName=" +
               std::string(audio::test::TPulseServer::DeviceName) +
               "\nSample=44100\nPosX=240\nPosY=200\nPosW=510\nPosH=420\nInfoName=Tray\n"
               "[Stream001]\nMode=2\nURL=127.0.0.1\nPort=" +
               std::to_string(Icecast.Port()) + "\nPassword=" + ScramblePassword(Icecast.SourcePassword()) +
               "\nID=tray.mp3\nType=0\nBitrate=128\nChannels=0\nAuto=1\n";
    }
    // The program started with its stream: its main window is on the screen and the stream on
    // the air.
    [[nodiscard]] bool StartOnTheAir(TProgram& program, pid_t& pid, TTopWindow& main) {
        program.Dir().Write("vendrill.ini", Settings());
        pid = program.Start(Pulse.Environment());
        if (!WaitClient(MainTitle, main, 30000)) {
            ADD_FAILURE() << "no main window: " << Titles() << program.Dir().Read("run0.log");
            return false;
        }
        if (!WaitUntil([&] { return MountUp(); }, 20000)) {
            ADD_FAILURE() << "the stream is not on the air: " << program.Dir().Read("run0.log");
            return false;
        }
        return true;
    }
    bool MountUp() {
        return Icecast.PublicGet("/status-json.xsl")
                   .find("127.0.0.1:" + std::to_string(Icecast.Port()) + "/tray.mp3\"") != std::string::npos;
    }

    XvfbServer X;
    OpenboxServer Wm{X.Display()};
    audio::test::TPulseServer Pulse;
    TIcecastServer Icecast;
    bool IcecastUp = Icecast.Start();
    TDesktop Desk{X.Display()};
    // The test plays the desktop's panel with its notification area, on a connection of its own.
    std::unique_ptr<::Display, int (*)(::Display*)> TrayDpy{XOpenDisplay(X.Display().c_str()), XCloseDisplay};
    TrayManager Tray{TrayDpy.get()};
    ::Window Icon = 0;
};

// Minimized into the tray with a stream on the air, the program is asked to end from its icon's
// menu: the question is on the screen at once with the keys. Brought back meanwhile by a double
// click on the icon, the main window is under the question and takes no clicks (its Add and its
// close button do nothing); No leaves the stream on the air. Minimized and asked again, Return
// takes the default Yes, and the program ends.
TEST_F(ProgramTray, ExitFromTheIconsMenuAsksInFrontAndNothingElseTakesInput) {
    TProgram program(X.Display());
    pid_t pid = 0;
    TTopWindow main;
    ASSERT_TRUE(StartOnTheAir(program, pid, main));

    ASSERT_TRUE(StartPanel());
    ASSERT_TRUE(MinimizeIntoTheTray(main));
    ASSERT_TRUE(ExitFromTheIconsMenu("tray-menu"));
    TTopWindow question;
    ASSERT_TRUE(WaitClient("Confirm", question, 10000)) << "no question on the screen: " << Titles();
    EXPECT_TRUE(WaitUntil([&] { return HasFocus(question.Id); }, 5000)) << "the question has not the keys";
    EXPECT_TRUE(Desk.Screenshot(question, "tray-question"));

    // Back from the tray while it waits: under the question, which keeps the keys.
    ClickIcon(1, 2);
    ASSERT_TRUE(WaitClient(MainTitle, main)) << Titles() << program.Dir().Read("run0.log");
    EXPECT_TRUE(WaitUntil(
        [&] { return StackedAbove(Desk.Dpy(), question.Id, main.Id) && HasFocus(question.Id); }, 5000))
        << "question above the main window " << StackedAbove(Desk.Dpy(), question.Id, main.Id)
        << ", with the keys " << HasFocus(question.Id);
    EXPECT_TRUE(Desk.Screenshot(main, "tray-main-under-question"));
    const int border = (main.Width - 510) / 2;
    Desk.Click(main, border + ClientAdd.X, main.Height - 420 - border + ClientAdd.Y);
    Desk.Click(main, MainClose.X, MainClose.Y);
    Desk.Click(question, QuestionNo.X, QuestionNo.Y);
    EXPECT_TRUE(WaitNoClient(question.Id)) << Titles();
    EXPECT_TRUE(ClientsStartingWith("Stream settings").empty()) << Titles();
    EXPECT_TRUE(ClientsStartingWith("Confirm").empty()) << Titles();
    EXPECT_EQ(TProgram::WaitExit(pid, 0), -1) << "No ended the program";
    EXPECT_TRUE(MountUp());

    // Asked again from the tray: Return takes Yes.
    ASSERT_TRUE(MinimizeIntoTheTray(main));
    ASSERT_TRUE(ExitFromTheIconsMenu("tray-menu-again"));
    ASSERT_TRUE(WaitClient("Confirm", question, 10000)) << Titles();
    EXPECT_TRUE(WaitUntil([&] { return HasFocus(question.Id); }, 5000));
    Desk.Key("Return");
    EXPECT_EQ(TProgram::WaitExit(pid, 30000), 0) << Titles() << program.Dir().Read("run0.log");
    EXPECT_TRUE(WaitUntil([&] { return !MountUp(); }, 15000));
}

// Minimized with no notification area, the window stays an icon of the window manager's; a panel
// with a notification area comes later and the program's icon docks in it. Exit from its menu
// asks on the screen at once, with the keys, and Return ends the program.
TEST_F(ProgramTray, ExitFromTheIconOfAProgramMinimizedBeforeThePanelCameAsksOnTheScreen) {
    TProgram program(X.Display());
    pid_t pid = 0;
    TTopWindow main;
    ASSERT_TRUE(StartOnTheAir(program, pid, main));
    Desk.Click(main, MainMinimize.X, MainMinimize.Y);
    ASSERT_TRUE(WaitNoClient(main.Id)) << Titles();

    ASSERT_TRUE(StartPanel());
    Icon = Tray.WaitDock();
    ASSERT_NE(Icon, 0u);
    Tray.Embed(Icon, 0);
    ASSERT_TRUE(ExitFromTheIconsMenu("tray-menu-minimized"));
    TTopWindow question;
    ASSERT_TRUE(WaitClient("Confirm", question, 10000)) << "no question on the screen: " << Titles();
    EXPECT_TRUE(WaitUntil([&] { return HasFocus(question.Id); }, 5000)) << "the question has not the keys";
    EXPECT_TRUE(Desk.Screenshot(question, "tray-question-minimized"));
    Desk.Key("Return");
    EXPECT_EQ(TProgram::WaitExit(pid, 30000), 0) << Titles() << program.Dir().Read("run0.log");
}

} // namespace
} // namespace vd::test
