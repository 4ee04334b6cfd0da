/*
 * Drives mouse, key and wheel input and checks, with MessageSpy, which windows get which messages
 * and in what order. Each test builds its windows with Top and Child and often answers
 * WM_NCHITTEST through handlers to choose a hit code. It then feeds presses, moves or keys and
 * calls Pump, so the queued input is dispatched before the spy is read. The input points are
 * screen points; the checks convert them to each window's client or screen frame.
 */
#include "WinFixture.h"

namespace vd::test {
namespace {

using Msgs = std::vector<UINT>;

TEST_F(WinTest, APressRunsThePipelineInOrder) {
    HWND other = Top({400, 0, 500, 100}, WS_POPUP | WS_VISIBLE);
    HWND form = Top({0, 0, 200, 200}, WS_POPUP | WS_VISIBLE);
    HWND child = Child(form, {10, 10, 110, 110});
    // Activating the other window first makes the press on the child an activating click, so
    // WM_MOUSEACTIVATE and both WM_ACTIVATE messages appear.
    SetActiveWindow(other);
    MessageSpy spy;
    hb->ButtonDown(RawButton::Left, {20, 30});
    Pump();
    std::vector<std::pair<HWND, UINT>> seq;
    // Only entries at depth 0 are kept, which leaves out the same messages sent from inside
    // another handler, so the sequence shows the top-level pipeline alone.
    for (const auto& e : spy.Entries())
        if (e.msg == WM_NCHITTEST || e.msg == WM_MOUSEACTIVATE || e.msg == WM_SETCURSOR ||
            e.msg == WM_PARENTNOTIFY || e.msg == WM_LBUTTONDOWN || e.msg == WM_ACTIVATE)
            if (e.depth == 0) seq.push_back({e.hwnd, e.msg});
    const std::vector<std::pair<HWND, UINT>> expected{
        {child, WM_NCHITTEST}, {child, WM_MOUSEACTIVATE}, {other, WM_ACTIVATE},   {form, WM_ACTIVATE},
        {child, WM_SETCURSOR}, {form, WM_PARENTNOTIFY},   {child, WM_LBUTTONDOWN}};
    EXPECT_EQ(seq, expected);
    EXPECT_EQ(GetActiveWindow(), form);
    EXPECT_EQ(spy.Of(form, WM_ACTIVATE).at(0).wParam, static_cast<WPARAM>(WA_CLICKACTIVE));
    const auto down = spy.Of(child, WM_LBUTTONDOWN).at(0);
    // The child starts at 10,10 in the form at 0,0, so the press at 20,30 reaches it as 10,20,
    // while the parent notification carries the form's own 20,30.
    EXPECT_EQ(LParamToPoint(down.lParam), (TPoint{10, 20}));
    EXPECT_TRUE(down.posted);
    EXPECT_EQ(LParamToPoint(spy.Of(form, WM_PARENTNOTIFY).at(0).lParam), (TPoint{20, 30}));
    EXPECT_EQ(LoWord(spy.Of(form, WM_PARENTNOTIFY).at(0).wParam), WM_LBUTTONDOWN);
    const auto cursor = spy.Of(child, WM_SETCURSOR).at(0);
    // WM_SETCURSOR packs the hit code into the low word of lParam and the mouse message that
    // caused it into the high word.
    EXPECT_EQ(LoWord(static_cast<std::uintptr_t>(cursor.lParam)), HTCLIENT);
    EXPECT_EQ(HiWord(static_cast<std::uintptr_t>(cursor.lParam)), WM_LBUTTONDOWN);
}

// Inside the active window, a press on a child still asks it (a multiple-document child
// activates on it) without activating anything again; a press on the active window itself does not.
TEST_F(WinTest, APressOnAChildOfTheActiveWindowAsksTheChild) {
    HWND form = Top({0, 0, 200, 200}, WS_POPUP | WS_VISIBLE);
    HWND child = Child(form, {10, 10, 110, 110});
    SetActiveWindow(form);
    Pump();
    MessageSpy spy;
    hb->Click(RawButton::Left, {20, 30});
    hb->Click(RawButton::Left, {150, 150});
    Pump();
    const auto asked = spy.Of(child, WM_MOUSEACTIVATE);
    ASSERT_EQ(asked.size(), 1u);
    // The wParam of WM_MOUSEACTIVATE names the top-level window, here the form.
    EXPECT_EQ(asked[0].wParam, reinterpret_cast<WPARAM>(form));
    EXPECT_EQ(HiWord(static_cast<std::uintptr_t>(asked[0].lParam)), WM_LBUTTONDOWN);
    // The child's default passed it up to the form once; the form's own press asked nothing.
    EXPECT_EQ(spy.Of(form, WM_MOUSEACTIVATE).size(), 1u);
    EXPECT_TRUE(spy.Of(form, WM_ACTIVATE).empty());
    EXPECT_EQ(spy.Messages(child, {WM_LBUTTONDOWN, WM_LBUTTONUP}), (Msgs{WM_LBUTTONDOWN, WM_LBUTTONUP}));
}

TEST_F(WinTest, NoActivateAnswerKeepsActivationAndFocus) {
    HWND form = Top({0, 0, 200, 200}, WS_POPUP | WS_VISIBLE);
    // pop is created hidden and then shown topmost with SWP_NOACTIVATE, so showing it leaves
    // activation where it was before the click.
    HWND pop = Top({300, 0, 400, 100}, WS_POPUP, WS_EX_TOOLWINDOW | WS_EX_TOPMOST);
    SetWindowPos(pop, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW | SWP_NOACTIVATE);
    // Answering MA_NOACTIVATE lets the press through to pop while activation and focus stay on the
    // form.
    handlers[pop] = [](HWND, UINT m, WPARAM, LPARAM, LRESULT& r) {
        if (m != WM_MOUSEACTIVATE) return false;
        r = MA_NOACTIVATE;
        return true;
    };
    MessageSpy spy;
    hb->Click(RawButton::Left, {310, 10});
    Pump();
    EXPECT_EQ(GetActiveWindow(), form);
    EXPECT_EQ(GetFocus(), form);
    EXPECT_EQ(spy.Messages(pop, {WM_LBUTTONDOWN, WM_LBUTTONUP}), (Msgs{WM_LBUTTONDOWN, WM_LBUTTONUP}));
}

TEST_F(WinTest, NonClientCodesPickNonClientMessages) {
    HWND form = Top({0, 0, 200, 200}, WS_POPUP | WS_VISIBLE);
    // code starts as HTCAPTION but is switched to HTOBJECT before any input, so only the HTOBJECT
    // path runs here.
    int code = HTCAPTION;
    handlers[form] = [&](HWND, UINT m, WPARAM w, LPARAM, LRESULT& r) {
        if (m == WM_NCHITTEST) {
            r = code;
            return true;
        }
        // An HTOBJECT press goes on to default handling, so the last check can show that the
        // default sends no WM_SYSCOMMAND for it.
        if (m == WM_NCLBUTTONDOWN && w == HTOBJECT) return false;
        return m == WM_NCLBUTTONDOWN || m == WM_NCLBUTTONUP; // no move loop here
    };
    MessageSpy spy;
    spy.Watch(form);
    code = HTOBJECT;
    hb->MouseMove({50, 5});
    hb->Click(RawButton::Left, {50, 5});
    Pump();
    EXPECT_EQ(
        spy.Messages(form, {WM_NCMOUSEMOVE, WM_NCLBUTTONDOWN, WM_NCLBUTTONUP, WM_MOUSEMOVE, WM_LBUTTONDOWN}),
        (Msgs{WM_NCMOUSEMOVE, WM_NCLBUTTONDOWN, WM_NCLBUTTONUP}));
    const auto down = spy.Of(form, WM_NCLBUTTONDOWN).at(0);
    EXPECT_EQ(down.wParam, static_cast<WPARAM>(HTOBJECT));
    // Non-client mouse messages carry screen coordinates; with the form at 0,0 they match the
    // client point.
    EXPECT_EQ(LParamToPoint(down.lParam), (TPoint{50, 5}));
    EXPECT_TRUE(spy.Of(form, WM_SYSCOMMAND).empty()) << "HTOBJECT presses do nothing by default";
}

TEST_F(WinTest, DefaultCursorFollowsTheHitCode) {
    HWND form = Top({0, 0, 200, 200}, WS_POPUP | WS_VISIBLE);
    int code = 0;
    handlers[form] = [&](HWND, UINT m, WPARAM, LPARAM, LRESULT& r) {
        if (m != WM_NCHITTEST) return false;
        r = code;
        return true;
    };
    struct Case {
        int code;
        CursorShape shape;
    } cases[] = {{HTLEFT, CursorShape::SizeWE},       {HTRIGHT, CursorShape::SizeWE},
                 {HTTOP, CursorShape::SizeNS},        {HTBOTTOM, CursorShape::SizeNS},
                 {HTTOPLEFT, CursorShape::SizeNWSE},  {HTBOTTOMRIGHT, CursorShape::SizeNWSE},
                 {HTTOPRIGHT, CursorShape::SizeNESW}, {HTBOTTOMLEFT, CursorShape::SizeNESW},
                 {HTCAPTION, CursorShape::Arrow},     {HTCLIENT, CursorShape::Arrow}};
    for (const Case& c : cases) {
        code = c.code;
        // Each case starts from Wait, so no case can pass on a shape left by the previous one.
        hb->CursorChanged(CursorShape::Wait);
        hb->MouseMove({50, 50});
        Pump();
        EXPECT_EQ(hb->LastCursor(), c.shape) << c.code;
    }
}

TEST_F(WinTest, CaptureRedirectsEveryMouseMessageAsClientMessage) {
    HWND form = Top({100, 100, 300, 300}, WS_POPUP | WS_VISIBLE);
    HWND other = Top({400, 100, 500, 200}, WS_POPUP | WS_VISIBLE);
    SetActiveWindow(form);
    // With the capture set, every mouse message goes to the form whatever lies under the pointer,
    // and no hit test is asked.
    SetCapture(form);
    Pump();
    MessageSpy spy;
    hb->MouseMove({450, 150});
    hb->Click(RawButton::Left, {50, 40});
    Pump();
    for (UINT m : spy.Messages(other))
        ADD_FAILURE() << "other got " << m;
    EXPECT_TRUE(spy.Of(form, WM_NCHITTEST).empty());
    EXPECT_EQ(spy.Messages(form, {WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP}),
              (Msgs{WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP}));
    // The form's client starts at 100,100, so the move at 450,150 over the other window arrives as
    // 350,50 and the press at 50,40 as -50,-60, left of and above the client.
    EXPECT_EQ(LParamToPoint(spy.Of(form, WM_MOUSEMOVE).at(0).lParam), (TPoint{350, 50}));
    EXPECT_EQ(LParamToPoint(spy.Of(form, WM_LBUTTONDOWN).at(0).lParam), (TPoint{-50, -60}));
    ReleaseCapture();
    EXPECT_EQ(GetCapture(), nullptr);
    spy.Clear();
    // The capture is set again so WM_CANCELMODE has one to release, and the spy, cleared just
    // before, counts only the WM_CAPTURECHANGED from that release.
    SetCapture(form);
    SendMessage(form, WM_CANCELMODE);
    EXPECT_EQ(GetCapture(), nullptr) << "WM_CANCELMODE releases the capture";
    EXPECT_EQ(spy.Of(form, WM_CAPTURECHANGED).size(), 1u);
}

TEST_F(WinTest, DoubleClicksNeedTheClassStyleInTheClientButNotInTheFrame) {
    // Each case clicks, waits gapMs, presses again dx pixels to the right, and names what the
    // second press must become. In the client only TestDbl windows pair the presses, and neither a
    // 600 ms gap nor a 5 pixel shift counts. In the frame a TestWnd window pairs presses 2 pixels
    // apart but not 501 ms apart.
    struct Case {
        const char* cls;
        int code;
        unsigned gapMs;
        int dx;
        UINT second;
    } cases[] = {
        {"TestDbl", HTCLIENT, 100, 0, WM_LBUTTONDBLCLK},   {"TestWnd", HTCLIENT, 100, 0, WM_LBUTTONDOWN},
        {"TestDbl", HTCLIENT, 600, 0, WM_LBUTTONDOWN},     {"TestDbl", HTCLIENT, 100, 5, WM_LBUTTONDOWN},
        {"TestWnd", HTOBJECT, 100, 0, WM_NCLBUTTONDBLCLK}, {"TestWnd", HTOBJECT, 100, 2, WM_NCLBUTTONDBLCLK},
        {"TestWnd", HTOBJECT, 501, 0, WM_NCLBUTTONDOWN},
    };
    for (const Case& c : cases) {
        HWND h = Top({0, 0, 200, 200}, WS_POPUP | WS_VISIBLE, 0, c.cls);
        handlers[h] = [&](HWND, UINT m, WPARAM, LPARAM, LRESULT& r) {
            if (m != WM_NCHITTEST) return false;
            r = c.code;
            return true;
        };
        MessageSpy spy;
        spy.Watch(h);
        hb->Click(RawButton::Left, {50, 50});
        Pump();
        hb->Advance(c.gapMs);
        hb->ButtonDown(RawButton::Left, {50 + c.dx, 50});
        Pump();
        auto downs =
            spy.Messages(h, {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, WM_NCLBUTTONDOWN, WM_NCLBUTTONDBLCLK});
        ASSERT_EQ(downs.size(), 2u) << c.cls << " " << c.gapMs;
        EXPECT_EQ(downs[1], c.second) << c.cls << " code " << c.code << " gap " << c.gapMs << " dx " << c.dx;
        hb->ButtonUp(RawButton::Left, {50, 50});
        Pump();
        // Advancing 1000 ms keeps any click of the next case from being taken as the second of
        // this one's.
        hb->Advance(1000);
        DestroyWindow(h);
    }
}

TEST_F(WinTest, PointsOutsideTheRegionReachTheWindowBehind) {
    HWND back = Top({0, 0, 200, 200}, WS_POPUP | WS_VISIBLE);
    HWND front = Top({0, 0, 200, 200}, WS_POPUP | WS_VISIBLE);
    // front keeps only its 100 by 100 top-left corner, so points beyond it belong to back,
    // although both cover 0,0 to 200,200.
    SetWindowRgnRects(front, {{0, 0, 100, 100}}, TRUE);
    EXPECT_EQ(WindowFromPoint({50, 50}), front);
    EXPECT_EQ(WindowFromPoint({150, 150}), back);
    std::vector<TRect> rects;
    ASSERT_TRUE(GetWindowRgnRects(front, rects));
    EXPECT_EQ(rects.size(), 1u);
    ClearWindowRgn(front, FALSE);
    EXPECT_EQ(WindowFromPoint({150, 150}), front);
    SetWindowRgnRects(front, {{0, 0, 100, 100}}, TRUE);
    MessageSpy spy;
    hb->Click(RawButton::Left, {150, 150});
    Pump();
    EXPECT_TRUE(spy.Messages(front, {WM_LBUTTONDOWN}).empty());
    EXPECT_EQ(spy.Messages(back, {WM_LBUTTONDOWN}).size(), 1u);
}

TEST_F(WinTest, InputToDisabledWindowsIsBlocked) {
    HWND form = Top({0, 0, 200, 200}, WS_POPUP | WS_VISIBLE);
    HWND child = Child(form, {0, 0, 100, 100});
    SetFocus(child);
    ASSERT_EQ(GetFocus(), child);
    // told is created before the window is disabled, so it records the WM_ENABLE from disabling
    // and, later, from enabling again.
    MessageSpy told;
    EnableWindow(form, FALSE);
    EXPECT_EQ(GetFocus(), nullptr) << "a disabled window gives up the focus of its children";
    EXPECT_EQ(told.Messages(form, {WM_ENABLE}).size(), 1u) << "and is told";
    MessageSpy spy;
    // The click at 50,50 lands on both the child and the disabled form, and neither may get the
    // press.
    hb->Click(RawButton::Left, {50, 50});
    Pump();
    EXPECT_TRUE(spy.Messages(child, {WM_LBUTTONDOWN}).empty());
    EXPECT_TRUE(spy.Messages(form, {WM_LBUTTONDOWN}).empty());
    EnableWindow(form, TRUE);
    EXPECT_EQ(told.Messages(form, {WM_ENABLE}).size(), 2u);
}

TEST_F(WinTest, KeysAreTranslatedAndAltAloneOpensTheKeyMenu) {
    HWND form = Top({0, 0, 200, 200}, WS_POPUP | WS_VISIBLE);
    handlers[form] = [](HWND, UINT m, WPARAM w, LPARAM, LRESULT& r) {
        // The low four bits of the WM_SYSCOMMAND wParam are masked off before the comparison with
        // SC_CLOSE.
        if (m == WM_SYSCOMMAND && (w & 0xFFF0) == SC_CLOSE) {
            r = 0;
            return true; // keep the window for the test
        }
        return false;
    };
    MessageSpy spy;
    spy.Watch(form);
    hb->KeyPress('A', 'a');
    Pump();
    EXPECT_EQ(spy.Messages(form, {WM_KEYDOWN, WM_CHAR, WM_KEYUP}), (Msgs{WM_KEYDOWN, WM_CHAR, WM_KEYUP}));
    EXPECT_EQ(spy.Of(form, WM_CHAR).at(0).wParam, static_cast<WPARAM>('a'));
    spy.Clear();
    // Alt pressed and released with nothing between opens the key menu as SC_KEYMENU.
    hb->KeyDown(VK_MENU);
    hb->KeyUp(VK_MENU);
    Pump();
    ASSERT_EQ(spy.Of(form, WM_SYSCOMMAND).size(), 1u);
    EXPECT_EQ(spy.Of(form, WM_SYSCOMMAND)[0].wParam, SC_KEYMENU);
    spy.Clear();
    hb->KeyDown(VK_MENU);
    hb->KeyPress(VK_SPACE, ' ');
    hb->KeyUp(VK_MENU);
    Pump();
    EXPECT_TRUE(spy.Of(form, WM_SYSCOMMAND).empty()) << "Alt with another key is no key menu";
    // With Alt held, both the Alt and the Space presses come as WM_SYSKEYDOWN, the second carrying
    // VK_SPACE, and the space character comes as WM_SYSCHAR.
    EXPECT_EQ(spy.Of(form, WM_SYSKEYDOWN).size(), 2u);
    EXPECT_EQ(spy.Of(form, WM_SYSKEYDOWN).at(1).wParam, static_cast<WPARAM>(VK_SPACE));
    EXPECT_EQ(spy.Of(form, WM_SYSCHAR).size(), 1u);
    spy.Clear();
    hb->KeyDown(VK_MENU);
    hb->KeyPress(VK_F4);
    hb->KeyUp(VK_MENU);
    Pump();
    ASSERT_EQ(spy.Of(form, WM_SYSCOMMAND).size(), 1u);
    EXPECT_EQ(spy.Of(form, WM_SYSCOMMAND)[0].wParam, SC_CLOSE);
}

// The wheel turns what is under the pointer, whichever window has the focus; a window answering
// transparent passes it to its parent, a capture keeps it, a disabled window takes none, and
// over none of ours the focused window has it.
TEST_F(WinTest, WheelGoesToTheWindowUnderThePointer) {
    HWND form = Top({0, 0, 200, 200}, WS_POPUP | WS_VISIBLE);
    HWND focused = Child(form, {0, 0, 50, 50});
    HWND under = Child(form, {100, 100, 150, 150});
    // glass answers HTTRANSPARENT, so a wheel over it passes to the form behind.
    HWND glass = Child(form, {60, 0, 90, 30});
    handlers[glass] = [](HWND, UINT m, WPARAM, LPARAM, LRESULT& r) {
        if (m != WM_NCHITTEST) return false;
        r = HTTRANSPARENT;
        return true;
    };
    HWND other = Top({300, 0, 400, 100}, WS_POPUP | WS_VISIBLE);
    HWND blocked = Top({500, 0, 600, 100}, WS_POPUP | WS_VISIBLE);
    // blocked stays disabled for the whole test, so the case over it expects no window at all.
    EnableWindow(blocked, FALSE);
    SetActiveWindow(form);
    SetFocus(focused);
    ASSERT_EQ(GetFocus(), focused);
    struct Case {
        const char* what;
        TPoint at;
        bool capture;
        HWND expected; // null: no window
    };
    const Case cases[] = {
        {"over an unfocused child", {120, 120}, false, under},
        {"over the form between its children", {150, 20}, false, form},
        {"over a child that lets the pointer through", {70, 10}, false, form},
        {"over another, inactive form", {350, 50}, false, other},
        {"over a disabled form", {550, 50}, false, nullptr},
        {"over none of our windows", {900, 900}, false, focused},
        {"captured, over another form", {350, 50}, true, under},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The capture goes to under, which lies nowhere near 350,50, so the captured case shows
        // the capture overriding the window under the pointer.
        if (c.capture) SetCapture(under);
        MessageSpy spy;
        hb->Wheel(-120, c.at);
        Pump();
        std::vector<HWND> first;
        // Only posted entries are kept, naming the window that first received the wheel and
        // leaving out any it was passed on to.
        for (const auto& e : spy.Entries())
            if (e.msg == WM_MOUSEWHEEL && e.posted) first.push_back(e.hwnd);
        EXPECT_EQ(first, c.expected ? std::vector<HWND>{c.expected} : std::vector<HWND>{});
        if (c.capture) ReleaseCapture();
        if (!c.expected) continue;
        const auto wheel = spy.Of(c.expected, WM_MOUSEWHEEL);
        ASSERT_EQ(wheel.size(), 1u);
        // The delta sits in the high word of wParam as a signed 16-bit value; both the cast of
        // that word and an arithmetic shift of the whole wParam must give -120.
        EXPECT_EQ(static_cast<std::int16_t>(HiWord(wheel[0].wParam)), -120);
        EXPECT_EQ(static_cast<int>(static_cast<std::intptr_t>(wheel[0].wParam)) >> 16, -120);
        EXPECT_EQ(LParamToPoint(wheel[0].lParam), c.at) << "the pointer in screen coordinates";
    }
    EXPECT_EQ(GetFocus(), focused) << "the wheel moves no focus";
    EXPECT_EQ(GetActiveWindow(), form) << "nor activates";
}

// A child that does not take the wheel passes it up to its parent.
TEST_F(WinTest, AnUnhandledWheelGoesUpToTheParent) {
    HWND form = Top({0, 0, 200, 200}, WS_POPUP | WS_VISIBLE);
    HWND child = Child(form, {0, 0, 50, 50});
    MessageSpy spy;
    // The point 10,10 lies inside the child at 0,0 to 50,50, so the child gets the wheel first;
    // its default handling then hands it to the form with the same +120 delta.
    hb->Wheel(120, {10, 10});
    Pump();
    ASSERT_EQ(spy.Of(child, WM_MOUSEWHEEL).size(), 1u);
    ASSERT_EQ(spy.Of(form, WM_MOUSEWHEEL).size(), 1u);
    EXPECT_EQ(static_cast<std::int16_t>(HiWord(spy.Of(form, WM_MOUSEWHEEL)[0].wParam)), 120);
}

} // namespace
} // namespace vd::test

namespace vd::test {
namespace {

TEST_F(WinTest, PressOutsideOurWindowsDuringAMenuCancelsIt) {
    HWND form = Top({0, 0, 200, 200}, WS_POPUP | WS_VISIBLE);
    HWND menu =
        Top({50, 50, 150, 150}, WS_POPUP | WS_VISIBLE, WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE | WS_EX_TOPMOST);
    Pump();
    // SetMenuGrab(form) makes form the window told when a press lands outside every window of
    // ours.
    SetMenuGrab(form);
    EXPECT_EQ(GetMenuGrab(), form);
    MessageSpy spy;
    hb->Click(RawButton::Left, {100, 100}); // on the menu: an ordinary press
    Pump();
    EXPECT_TRUE(spy.Of(form, WM_CANCELMODE).empty());
    EXPECT_EQ(spy.Of(menu, WM_LBUTTONDOWN).size(), 1u);
    // 900,900 lies outside both windows, so the press cancels the mode with a WM_CANCELMODE to
    // form.
    hb->Click(RawButton::Left, {900, 900}); // outside every window of ours
    Pump();
    EXPECT_EQ(spy.Of(form, WM_CANCELMODE).size(), 1u);
    // With the grab cleared, the same outside press sends no further WM_CANCELMODE, and the count
    // stays at one.
    SetMenuGrab(nullptr);
    hb->Click(RawButton::Left, {900, 900});
    Pump();
    EXPECT_EQ(spy.Of(form, WM_CANCELMODE).size(), 1u);
    DestroyWindow(form);
    EXPECT_EQ(GetMenuGrab(), nullptr);
}

} // namespace
} // namespace vd::test
