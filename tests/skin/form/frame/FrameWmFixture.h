#pragma once
// The skinned frame under a real window manager (openbox on a private Xvfb): a skinned main
// form, and the user's three ways to drive it (the frame's caption buttons, the window manager's
// keys, a pager's or task bar's requests) as real input through XTest.
#include "FrameFixture.h"
#include "OwnSkinFrame.h"
#include "platform/rtl/FileUtils.h"
#include "platform/vcl/Screen.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/x11/X11Backend.h"
#include "skin/form/frame/parts/FrameMenuMode.h"
#include "skin/form/frame/parts/FrameStates.h"
#include "skin/form/menus/SkinMenu.h"
#include "skin/form/menus/SkinPopupWindow.h"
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
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace vd::test {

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
        // The application window outlives a test, and this test's back end would never see one
        // shown under an earlier one: hiding it into the tray would withdraw none of the forms.
        // A new one is made under this back end, as the program makes its own at its start.
        DestroyWindow(Application->Handle());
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
        TForm* f = OwnSkinFrameForm(r, skbiSystemMenu | skbiMinimize | skbiMaximize, Stored, Skin);
        TskSkinForm* frame = GetSkinForm(f);
        Application->SetMainForm(f);
        f->Show();
        Win = static_cast<::Window>(Backend->XWindowOf(f->Handle()));
        EXPECT_TRUE(PumpUntil([&] { return Viewable(Win) && frame->IsFormActive(); }, 10000)) << [&] {
            XWindowAttributes a{};
            XGetWindowAttributes(Observer, Win, &a);
            ::Window root = 0, parent = 0, *kids = nullptr;
            unsigned n = 0;
            XQueryTree(Observer, Win, &root, &parent, &kids, &n);
            if (kids) XFree(kids);
            XWindowAttributes pa{};
            if (parent != root) XGetWindowAttributes(Observer, parent, &pa);
            std::ostringstream o;
            o << "X window map state " << a.map_state << ", parent "
              << (parent == root ? "the root" : "a frame") << ", its map state " << pa.map_state
              << ", active " << frame->IsFormActive() << ", at " << a.x << "," << a.y << " " << a.width << "x"
              << a.height;
            return o.str();
        }();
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

    // A skinned menu of the frame is on the screen.
    static bool MenuShown(const TskFrameMenuMode& menus) {
        return menus.SkinMenu() && menus.SkinMenu()->MenuVisible();
    }

    // A click, never taken with the one before for a double click (a double click on a caption
    // button is no click on it).
    void ClickAt(TPoint p, const std::function<bool()>& ready = nullptr) {
        HoverAt(p);
        if (ready) {
            EXPECT_TRUE(PumpUntil(ready, 5000)) << "the program did not see the pointer there";
        }
        ClickOnce();
    }
    // A click on a caption button, once the frame has seen the pointer over it (on a loaded
    // machine the motion may not have reached the program yet when the press does).
    void ClickObject(TForm* f, const char* name) {
        TskActiveSkinObject* o = GetSkinForm(f)->Objects().FindObject(name);
        ASSERT_NE(o, nullptr) << name;
        ClickAt(ObjectCentre(f, name), [o] { return o->MouseInside; });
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
        HoverAt(from);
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
            ClickObject(f, "maximizebutton");
            break;
        case TAct::MinButton:
            ClickObject(f, "minimizebutton");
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
    TskSkinData* Skin = nullptr;
    TskCompressedStoredSkin Stored;
};

} // namespace vd::test
