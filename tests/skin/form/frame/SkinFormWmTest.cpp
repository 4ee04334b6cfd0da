// The skinned frame under a real window manager (openbox on a private Xvfb), driven the three
// ways a user drives it: the frame's caption buttons, the window manager's keys, and the
// requests a pager or task bar sends. After every change the X window, the window manager's
// frame around it and the program's own bounds agree, and the window still takes clicks. A
// click on the owner of a modal dialog leaves the keyboard with the dialog.
#include "FrameFixture.h"
#include "platform/rtl/FileUtils.h"
#include "platform/vcl/Screen.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/x11/X11Backend.h"
#include "skin/form/frame/parts/FrameStates.h"
#include "tests/platform/win/x11/Openbox.h"
#include "tests/support/OwnSkin.h"
#include "tests/support/WaitUntil.h"
#include "tests/support/X11Kit.h"
#include "tests/support/X11Screen.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

// After Xlib: its macros clash with the window system's names.

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace vd::test {
namespace {

// How each change is asked for.
enum class TAct {
    MaxButton,     // the frame's maximize button (maximize and restore)
    MinButton,     // the frame's minimize button
    Drag,          // the caption dragged: the frame's own move loop
    KeyToggle,     // the window manager's key: toggle maximize
    KeyIconify,    // the window manager's key: iconify
    PagerMaximize, // _NET_WM_STATE add, from a pager
    PagerRestore,  // _NET_WM_STATE remove, from a pager
    PagerActivate, // _NET_ACTIVE_WINDOW, from a task bar: brings an icon back
    PagerMove,     // _NET_MOVERESIZE_WINDOW, from a pager
};

// What the window shows after the step.
enum class TAfter { Maximized, Normal, Iconic };

struct TStep {
    TAct Act;
    TAfter After;
};

struct TSequence {
    const char* Name;
    std::vector<TStep> Steps;
};

class FrameWmTest : public X11ScreenTest {
protected:
    void SetUp() override {
        X11ScreenTest::SetUp();
        Wm = std::make_unique<OpenboxServer>(Server.Display());
        ASSERT_TRUE(Wm->Running()) << "openbox could not be started (scripts/install-deps installs it)";
    }
    void TearDown() override {
        while (Screen->FormCount() > 0)
            Screen->Forms(0)->Free();
        Application->SetMainForm(nullptr);
        Wm.reset();
        X11ScreenTest::TearDown();
    }

    // A main form with the program's own skin, shown, painted and active.
    TForm* SkinnedMainForm(TRect r) {
        auto* f = Application->CreateForm<TForm>();
        f->SetCaption("Skinned frame");
        f->SetBoundsRect(r);
        auto* frame = new TskSkinForm(f);
        Skin = new TskSkinData(f);
        EXPECT_NO_FATAL_FAILURE(LoadOwnSkin(*Skin, Stored));
        frame->SetSkinData(Skin);
        frame->SetBorderIcons(skbiSystemMenu | skbiMinimize | skbiMaximize);
        Application->SetMainForm(f);
        f->Show();
        Win = static_cast<::Window>(Backend->XWindowOf(f->Handle()));
        EXPECT_TRUE(PumpUntil([&] { return Viewable(Win) && frame->IsFormActive(); }, 10000));
        return f;
    }

    // The X window's bounds on the screen.
    TRect XBounds(::Window w) const {
        ::Window root = 0, child = 0;
        int x = 0, y = 0, rx = 0, ry = 0;
        unsigned width = 0, height = 0, border = 0, depth = 0;
        if (!XGetGeometry(Observer, w, &root, &x, &y, &width, &height, &border, &depth)) return {};
        XTranslateCoordinates(Observer, w, root, 0, 0, &rx, &ry, &child);
        return {rx, ry, rx + int(width), ry + int(height)};
    }
    // The window manager's frame around the X window.
    TRect FrameBounds(::Window w) const {
        ::Window root = 0, parent = 0, *kids = nullptr;
        unsigned n = 0;
        if (!XQueryTree(Observer, w, &root, &parent, &kids, &n)) return {};
        if (kids) XFree(kids);
        return parent == root ? TRect{} : XBounds(parent);
    }
    static std::string Text(const TRect& r) {
        std::ostringstream s;
        s << r.Left << "," << r.Top << " " << r.Width() << "x" << r.Height();
        return s.str();
    }
    // The X window, the window manager's frame and the program's bounds agree (the frame draws
    // no decorations of its own for our undecorated window).
    bool Agree(TForm* f) const {
        const TRect x = XBounds(Win);
        return x == f->BoundsRect() && FrameBounds(Win) == x;
    }
    std::string Describe(TForm* f) const {
        return "program " + Text(f->BoundsRect()) + ", X window " + Text(XBounds(Win)) + ", frame " +
               Text(FrameBounds(Win)) + ", state " + std::to_string(GetSkinForm(f)->States().WindowState());
    }

    void MovePointer(TPoint p) {
        XTestFakeMotionEvent(Observer, -1, p.X, p.Y, CurrentTime);
        XSync(Observer, False);
        // The frame hears the pointer over a button before the press.
        for (int i = 0; i < 3; ++i)
            PumpWaiting();
    }
    // A click, never taken with the one before for a double click (a double click on a caption
    // button is no click on it).
    void ClickAt(TPoint p) {
        MovePointer(p);
        const DWord after = LastClick + GetDoubleClickTime() + 50;
        EXPECT_TRUE(PumpUntil([&] { return GetWindowTickCount() > after; }, 5000));
        XTestFakeButtonEvent(Observer, 1, True, CurrentTime);
        XTestFakeButtonEvent(Observer, 1, False, CurrentTime);
        XSync(Observer, False);
        LastClick = GetWindowTickCount();
    }
    TPoint ObjectCentre(TForm* f, const char* name) {
        TskActiveSkinObject* o = GetSkinForm(f)->Objects().FindObject(name);
        EXPECT_NE(o, nullptr) << name;
        if (!o) return {};
        const TRect r = o->ObjectRect;
        return {f->Left() + (r.Left + r.Right) / 2, f->Top() + (r.Top + r.Bottom) / 2};
    }
    // A point of the caption that is no button: where a drag moves the window.
    TPoint CaptionPoint(TForm* f) {
        for (int x = f->Left() + 20; x < f->Left() + f->Width() - 20; x += 4) {
            const TPoint p{x, f->Top() + 8};
            if (SendMessage(f->Handle(), WM_NCHITTEST, 0, MakeLParam(p.X, p.Y)) == HTCAPTION) return p;
        }
        ADD_FAILURE() << "no caption point";
        return {};
    }
    // The whole drag goes out before the program reads any of it: the frame's move loop runs
    // on this thread and returns only at the release.
    void Drag(TPoint from, TPoint by) {
        MovePointer(from);
        XTestFakeButtonEvent(Observer, 1, True, CurrentTime);
        for (int i = 1; i <= 4; ++i)
            XTestFakeMotionEvent(Observer, -1, from.X + by.X * i / 4, from.Y + by.Y * i / 4, CurrentTime);
        XTestFakeButtonEvent(Observer, 1, False, CurrentTime);
        XSync(Observer, False);
        LastClick = GetWindowTickCount();
    }
    void Key(KeySym sym, KeySym modifier = 0) {
        const KeyCode mod = modifier ? XKeysymToKeycode(Observer, modifier) : 0;
        const KeyCode key = XKeysymToKeycode(Observer, sym);
        if (mod) XTestFakeKeyEvent(Observer, mod, True, CurrentTime);
        XTestFakeKeyEvent(Observer, key, True, CurrentTime);
        XTestFakeKeyEvent(Observer, key, False, CurrentTime);
        if (mod) XTestFakeKeyEvent(Observer, mod, False, CurrentTime);
        XSync(Observer, False);
    }
    // A request to the window manager as a pager sends it (source indication 2).
    void PagerMessage(const char* type, long a, long b = 0, long c = 0, long d = 0) {
        XEvent ev{};
        ev.xclient.type = ClientMessage;
        ev.xclient.window = Win;
        ev.xclient.message_type = XInternAtom(Observer, type, False);
        ev.xclient.format = 32;
        ev.xclient.data.l[0] = a;
        ev.xclient.data.l[1] = b;
        ev.xclient.data.l[2] = c;
        ev.xclient.data.l[3] = d;
        XSendEvent(Observer, DefaultRootWindow(Observer), False,
                   SubstructureRedirectMask | SubstructureNotifyMask, &ev);
        XSync(Observer, False);
    }
    void PagerState(bool maximize) {
        PagerMessage("_NET_WM_STATE", maximize ? 1 : 0,
                     long(XInternAtom(Observer, "_NET_WM_STATE_MAXIMIZED_VERT", False)),
                     long(XInternAtom(Observer, "_NET_WM_STATE_MAXIMIZED_HORZ", False)), 2);
    }

    // Does one step; Normal is where the window goes back to when it is restored.
    void Act(TForm* f, TAct act, TRect& normal) {
        switch (act) {
        case TAct::MaxButton:
            ClickAt(ObjectCentre(f, "maximizebutton"));
            break;
        case TAct::MinButton:
            ClickAt(ObjectCentre(f, "minimizebutton"));
            break;
        case TAct::Drag:
            Drag(CaptionPoint(f), {-70, 45});
            normal = {normal.Left - 70, normal.Top + 45, normal.Right - 70, normal.Bottom + 45};
            break;
        case TAct::KeyToggle:
            Key(XK_F10, XK_Alt_L);
            break;
        case TAct::KeyIconify:
            Key(XK_F9, XK_Alt_L);
            break;
        case TAct::PagerMaximize:
            PagerState(true);
            break;
        case TAct::PagerRestore:
            PagerState(false);
            break;
        case TAct::PagerActivate:
            PagerMessage("_NET_ACTIVE_WINDOW", 2, CurrentTime);
            break;
        case TAct::PagerMove:
            // Position given (bits 8, 9), from a pager (2 << 12), north-west gravity.
            PagerMessage("_NET_MOVERESIZE_WINDOW", 1 | (1 << 8) | (1 << 9) | (2 << 12), normal.Left + 90,
                         normal.Top - 25);
            normal = {normal.Left + 90, normal.Top - 25, normal.Right + 90, normal.Bottom - 25};
            break;
        }
    }
    // Waits for what the step should leave; true when it came.
    bool Reached(TForm* f, TAfter after, const TRect& normal) {
        TskSkinForm* frame = GetSkinForm(f);
        switch (after) {
        case TAfter::Maximized:
            return PumpUntil(
                [&] {
                    return frame->States().WindowState() == skwsMaximized && Agree(f) && f->Width() >= 1022 &&
                           f->Height() >= 766;
                },
                8000);
        case TAfter::Normal:
            return PumpUntil(
                [&] {
                    return frame->States().WindowState() == skwsNormal && !IsIconic(Application->Handle()) &&
                           Viewable(Win) && Agree(f) && f->BoundsRect() == normal;
                },
                8000);
        case TAfter::Iconic:
            return PumpUntil([&] { return IsIconic(Application->Handle()) && !Viewable(Win); }, 8000);
        }
        return false;
    }

    std::unique_ptr<OpenboxServer> Wm;
    ::Window Win = 0;
    DWord LastClick = 0;
    TskSkinData* Skin = nullptr;
    TskCompressedStoredSkin Stored;
};

// Each sequence ends restored; the window then still takes clicks: its maximize button
// maximizes and restores it again.
TEST_F(FrameWmTest, StatesThroughButtonsKeysAndPagerKeepWindowAndFrameInStep) {
    const std::vector<TSequence> sequences = {
        {"buttons: maximize, restore",
         {{TAct::MaxButton, TAfter::Maximized}, {TAct::MaxButton, TAfter::Normal}}},
        {"keys: maximize, restore",
         {{TAct::KeyToggle, TAfter::Maximized}, {TAct::KeyToggle, TAfter::Normal}}},
        {"pager: maximize, restore",
         {{TAct::PagerMaximize, TAfter::Maximized}, {TAct::PagerRestore, TAfter::Normal}}},
        {"button maximize, key restore",
         {{TAct::MaxButton, TAfter::Maximized}, {TAct::KeyToggle, TAfter::Normal}}},
        {"pager maximize, button restore",
         {{TAct::PagerMaximize, TAfter::Maximized}, {TAct::MaxButton, TAfter::Normal}}},
        {"button minimize, task bar restore",
         {{TAct::MinButton, TAfter::Iconic}, {TAct::PagerActivate, TAfter::Normal}}},
        {"key minimize, task bar restore",
         {{TAct::KeyIconify, TAfter::Iconic}, {TAct::PagerActivate, TAfter::Normal}}},
        {"drag, button maximize, pager restore",
         {{TAct::Drag, TAfter::Normal},
          {TAct::MaxButton, TAfter::Maximized},
          {TAct::PagerRestore, TAfter::Normal}}},
        {"pager move, key maximize, button restore",
         {{TAct::PagerMove, TAfter::Normal},
          {TAct::KeyToggle, TAfter::Maximized},
          {TAct::MaxButton, TAfter::Normal}}},
    };
    TForm* f = SkinnedMainForm({120, 100, 520, 400});
    ASSERT_TRUE(Viewable(Win));
    ASSERT_TRUE(PumpUntil([&] { return Agree(f); }, 5000)) << Describe(f);
    TRect normal = f->BoundsRect();
    for (const TSequence& s : sequences) {
        SCOPED_TRACE(s.Name);
        for (const TStep& step : s.Steps) {
            Act(f, step.Act, normal);
            ASSERT_TRUE(Reached(f, step.After, normal)) << Describe(f) << ", normal " << Text(normal);
        }
        ClickAt(ObjectCentre(f, "maximizebutton"));
        ASSERT_TRUE(Reached(f, TAfter::Maximized, normal)) << "no click after it: " << Describe(f);
        ClickAt(ObjectCentre(f, "maximizebutton"));
        ASSERT_TRUE(Reached(f, TAfter::Normal, normal)) << Describe(f);
    }

    // The restored window as the user sees it, painted at its place.
    const Grabbed image = vd::test::Grab(Observer, Win);
    ASSERT_FALSE(image.Empty());
    ForceDirectories("artefacts");
    EXPECT_TRUE(image.SavePpm("artefacts/wm-restored-frame.ppm"));

    // And its close button closes it.
    Application->SetMainForm(nullptr); // its close must not end the test's application
    ClickAt(ObjectCentre(f, "closebutton"));
    EXPECT_TRUE(PumpUntil([&] { return !f->Visible() && !Viewable(Win); }, 5000));
}

// Openbox gives the focus to a clicked window; a click on the owner of a modal dialog must
// leave the keyboard with the dialog, or what the user types next is lost.
TEST_F(FrameWmTest, ClickOnTheOwnerOfAModalDialogKeepsTheKeysInTheDialog) {
    TForm* main = SkinnedMainForm({60, 60, 560, 460});
    auto* dialog = new TForm(Application);
    dialog->SetCaption("Modal");
    dialog->SetBoundsRect({400, 300, 700, 460});
    auto* edit = new TEdit(dialog);
    edit->SetParent(dialog);
    edit->SetBounds(20, 20, 200, 24);
    String typed;
    ::Window focused = 0;
    const ::Window mainX = Win;
    TModalLoopHookScope scope([&](TCustomForm& modal) {
        const ::Window dialogX = static_cast<::Window>(Backend->XWindowOf(modal.Handle()));
        auto xFocus = [&] {
            ::Window w = 0;
            int revert = 0;
            XGetInputFocus(Observer, &w, &revert);
            return w;
        };
        EXPECT_TRUE(PumpUntil([&] { return Viewable(dialogX) && xFocus() == dialogX; }, 8000));
        EXPECT_TRUE(PumpUntil([&] { return GetFocus() == edit->Handle(); }, 5000));
        // A click on the main window's client area, away from the dialog: openbox focuses the
        // main window, and the program then hears of it.
        XSelectInput(Observer, mainX, FocusChangeMask);
        ClickAt({main->Left() + 100, main->Top() + 200});
        XEvent ev{};
        EXPECT_TRUE(
            PumpUntil([&] { return XCheckTypedWindowEvent(Observer, mainX, FocusIn, &ev) != 0; }, 5000));
        (void)PumpUntil([&] { return xFocus() == dialogX; }, 3000);
        for (KeySym k : {XK_a, XK_b, XK_c})
            Key(k);
        (void)PumpUntil([&] { return edit->Text() == "abc"; }, 5000);
        typed = edit->Text();
        focused = xFocus();
        modal.SetModalResult(mrCancel);
    });
    dialog->ShowModal();
    EXPECT_EQ(typed, "abc");
    EXPECT_NE(focused, mainX) << "the main window kept the focus";
}

} // namespace
} // namespace vd::test
