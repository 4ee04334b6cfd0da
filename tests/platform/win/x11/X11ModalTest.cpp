// A modal window over a disabled form, against a window manager the test plays itself (it
// redirects the root's structure requests, so it maps each window when it chooses): the order of
// the maps, which window carries the application's icon, the X focus once the modal window is
// viewable, and states the window manager gives a dialog because of the window it belongs to.
#include "X11Fixture.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <chrono>

namespace vd::test {
namespace {

class X11ModalTest : public X11Test {
protected:
    void SetUp() override {
        X11Test::SetUp();
        if (HasFatalFailure()) return;
        App = Make({0, 0, 0, 0}); // the hidden application window
        ShowWindow(App, SW_SHOW);
        Form = CreateWindowEx(0, "X11Test", "form", WS_POPUP | WS_VISIBLE, 20, 20, 200, 150, App);
        windows.push_back(Form);
        Dialog = CreateWindowEx(0, "X11Test", "dialog", WS_POPUP, 60, 60, 100, 60, App);
        windows.push_back(Dialog);
        // The dialog is modal: shown once the form takes no input.
        EnableWindow(Form, FALSE);
        ShowWindow(Dialog, SW_SHOW);
        SetActiveWindow(Dialog);
        Sync();
        XForm = backend->XWindowOf(Form);
        XDialog = backend->XWindowOf(Dialog);
        ASSERT_TRUE(XForm && XDialog);
    }
    void TearDown() override {
        XSelectInput(observer, DefaultRootWindow(observer), 0);
        XSync(observer, False);
        X11Test::TearDown();
    }
    // From now on the test is the window manager.
    void ManageScreen() {
        XSelectInput(observer, DefaultRootWindow(observer),
                     SubstructureRedirectMask | SubstructureNotifyMask);
        XSync(observer, False);
    }
    // Runs the program until an event for the window manager matches; false at the deadline.
    bool Await(const std::function<bool(const XEvent&)>& match) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        while (std::chrono::steady_clock::now() < deadline) {
            backend->Sync();
            while (XPending(observer)) {
                XEvent e;
                XNextEvent(observer, &e);
                if (match(e)) return true;
            }
            PumpWaitingMessages();
            backend->WaitForInput(10);
        }
        return false;
    }
    // The windows whose maps the program asks for, in the order asked, until Count came.
    std::vector<::Window> MapRequests(std::size_t count) {
        std::vector<::Window> asked;
        EXPECT_TRUE(Await([&](const XEvent& e) {
            if (e.type == MapRequest) asked.push_back(e.xmaprequest.window);
            return asked.size() == count;
        }));
        return asked;
    }
    ::Window TransientFor(::Window w) const {
        ::Window owner = 0;
        return XGetTransientForHint(observer, w, &owner) ? owner : 0;
    }
    ::Window Focus() const {
        ::Window focus = 0;
        int revert = 0;
        XGetInputFocus(observer, &focus, &revert);
        return focus;
    }
    void SetWmState(::Window w, long state) {
        const Atom atom = XInternAtom(observer, "WM_STATE", False);
        long data[2] = {state, 0};
        XChangeProperty(observer, w, atom, atom, 32, PropModeReplace, reinterpret_cast<unsigned char*>(data),
                        2);
        XSync(observer, False);
    }

    HWND App = nullptr, Form = nullptr, Dialog = nullptr;
    ::Window XForm = 0, XDialog = 0;
};

// Shown again (from the tray), the form is mapped before its modal dialog, which belongs to it
// when it is mapped: a window manager never sees the dialog of a window it does not show. The
// window manager focuses the form first and maps the dialog later: the X focus goes on to the
// dialog once it is viewable, not only when the form was focused.
TEST_F(X11ModalTest, ShownAgainTheFormComesFirstAndTheDialogTakesTheFocusOnceViewable) {
    ShowWindow(App, SW_HIDE);
    Sync();
    ASSERT_FALSE(Viewable(observer, XForm));
    ASSERT_FALSE(Viewable(observer, XDialog));
    ManageScreen();
    ShowWindow(App, SW_SHOW);
    const std::vector<::Window> asked = MapRequests(2);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0], XForm);
    EXPECT_EQ(asked[1], XDialog);
    EXPECT_EQ(TransientFor(XDialog), XForm);

    XMapWindow(observer, XForm);
    XSetInputFocus(observer, XForm, RevertToParent, CurrentTime);
    XSync(observer, False);
    HandleSentEvents();
    EXPECT_EQ(GetActiveWindow(), Dialog);
    ASSERT_EQ(Focus(), XForm); // the dialog is not viewable: nothing can take the focus yet
    // As a reparenting window manager does: the dialog is mapped in its frame, which is mapped
    // after (the dialog becomes viewable with no event of its own but its visibility).
    const ::Window frame =
        XCreateSimpleWindow(observer, DefaultRootWindow(observer), 60, 60, 100, 60, 0, 0, 0);
    XReparentWindow(observer, XDialog, frame, 0, 0);
    XMapWindow(observer, XDialog);
    XSync(observer, False);
    HandleSentEvents();
    EXPECT_EQ(Focus(), XForm);
    XMapRaised(observer, frame);
    XSync(observer, False);
    EXPECT_TRUE(PumpUntil([&] { return Focus() == XDialog; })) << "the X focus stayed on the disabled form";
    XReparentWindow(observer, XDialog, DefaultRootWindow(observer), 60, 60);
    XDestroyWindow(observer, frame);
    XSync(observer, False);
}

// The user goes to another program before the dialog is viewable: the dialog, viewable later,
// does not take the keys back.
TEST_F(X11ModalTest, ADialogViewableAfterTheUserWentElsewhereLeavesTheFocusThere) {
    ShowWindow(App, SW_HIDE);
    Sync();
    ManageScreen();
    ShowWindow(App, SW_SHOW);
    ASSERT_EQ(MapRequests(2).size(), 2u);
    XMapWindow(observer, XForm);
    XSetInputFocus(observer, XForm, RevertToParent, CurrentTime);
    XSync(observer, False);
    HandleSentEvents();
    const ::Window other =
        XCreateSimpleWindow(observer, DefaultRootWindow(observer), 400, 300, 50, 50, 0, 0, 0);
    XMapWindow(observer, other);
    XSetInputFocus(observer, other, RevertToParent, CurrentTime);
    XSync(observer, False);
    HandleSentEvents();
    XMapRaised(observer, XDialog);
    XSync(observer, False);
    HandleSentEvents();
    EXPECT_EQ(Focus(), other);
    XDestroyWindow(observer, other);
    XSync(observer, False);
}

// The program shows the dialog while its form is hidden (the tray shows the application, then
// the main form): the dialog belongs to no window until the form is shown, then to the form, so
// the window manager keeps it in front of the form and iconifies it with the form.
TEST_F(X11ModalTest, ADialogShownBeforeItsFormBelongsToTheFormOnceThatIsShown) {
    ShowWindow(Form, SW_HIDE);
    ShowWindow(Dialog, SW_HIDE);
    ShowWindow(Dialog, SW_SHOW);
    Sync();
    EXPECT_EQ(TransientFor(XDialog), 0u);
    ShowWindow(Form, SW_SHOWNOACTIVATE);
    Sync();
    EXPECT_EQ(TransientFor(XDialog), XForm);
}

// The application minimizes with the modal dialog up: the form carries the icon, the dialog is
// withdrawn (a window manager iconifies a dialog with the window it belongs to). A window manager
// that then gives the dialog an iconic state because of its form (openbox does when the dialog
// is mapped while its form is iconic) is no minimize of the user's: the program stays, and the
// dialog is asked on the screen again.
TEST_F(X11ModalTest, TheFormCarriesTheIconAndADialogIconifiedWithItsFormIsNoMinimize) {
    const Atom changeState = XInternAtom(observer, "WM_CHANGE_STATE", False);
    ManageScreen();
    ShowWindow(App, SW_MINIMIZE);
    ::Window iconified = 0;
    ASSERT_TRUE(Await([&](const XEvent& e) {
        if (e.type == ClientMessage && e.xclient.message_type == changeState &&
            e.xclient.data.l[0] == IconicState)
            iconified = e.xclient.window;
        return iconified != 0;
    }));
    EXPECT_EQ(iconified, XForm);
    EXPECT_FALSE(Viewable(observer, XDialog));
    XUnmapWindow(observer, iconified);
    SetWmState(iconified, IconicState);
    HandleSentEvents();
    ShowWindow(App, SW_RESTORE);
    ASSERT_EQ(MapRequests(2).size(), 2u);
    XMapWindow(observer, XForm);
    XMapWindow(observer, XDialog);
    SetWmState(XForm, NormalState);
    SetWmState(XDialog, NormalState);
    HandleSentEvents();
    ASSERT_FALSE(IsIconic(App));

    // The window manager iconifies the dialog alone, as for a form still iconic.
    XUnmapWindow(observer, XDialog);
    SetWmState(XDialog, IconicState);
    HandleSentEvents();
    PumpWaitingMessages();
    EXPECT_FALSE(IsIconic(App)) << "the program minimized";
    EXPECT_TRUE(IsWindowVisible(Form));
    EXPECT_TRUE(Await([&](const XEvent& e) {
        return e.type == MapRequest && e.xmaprequest.window == XDialog;
    })) << "the dialog was left iconic";
}

// The program hides a form (into the tray) that the window manager iconified meanwhile: the form
// is unmapped already, so only a withdraw (the synthetic unmap on the root) tells the manager
// to let it go; otherwise it keeps the form as an icon in its task bar.
TEST_F(X11ModalTest, AFormHiddenAfterTheWindowManagerIconifiedItIsWithdrawn) {
    ManageScreen();
    XUnmapWindow(observer, XForm);
    SetWmState(XForm, IconicState);
    HandleSentEvents();
    ShowWindow(Form, SW_HIDE);
    EXPECT_TRUE(Await([&](const XEvent& e) {
        return e.type == UnmapNotify && e.xunmap.send_event && e.xunmap.window == XForm;
    })) << "the window manager was not told";
}

} // namespace
} // namespace vd::test
