/*
 * Checks how the headless window layer places, sizes, shows, activates and minimizes windows by
 * recording the messages each call sends with MessageSpy and comparing them, and the resulting
 * rectangles, with expected values. Each test builds windows with the fixture's Top and Child
 * helpers and installs answers through handlers or anyHandler before the call whose messages they
 * must catch. Then it drives the public calls such as SetWindowPos and ShowWindow. The fixture
 * destroys whatever is left, so only windows reused inside a loop are destroyed here.
 */
#include "WinFixture.h"

namespace vd::test {
namespace {

using Msgs = std::vector<UINT>;
// The positioning messages the first test compares. Spy.Messages keeps only these, so any other
// recorded message does not affect that comparison.
const std::initializer_list<UINT> kPosMsgs{WM_WINDOWPOSCHANGING, WM_GETMINMAXINFO, WM_NCCALCSIZE,
                                           WM_WINDOWPOSCHANGED,  WM_MOVE,          WM_SIZE};

TEST_F(WinTest, SetWindowPosSendsItsSequence) {
    // Every case starts from a 100 by 100 popup at the origin. So "same size" asks for no change
    // and expects only WM_WINDOWPOSCHANGING, and SWP_NOSIZE in "move only" leaves out
    // WM_NCCALCSIZE and WM_SIZE. WM_GETMINMAXINFO is expected only in the WS_THICKFRAME case.
    struct Case {
        const char* name;
        DWord style;
        int x, y, cx, cy;
        UINT flags;
        Msgs expected;
    } cases[] = {
        {"move only",
         WS_POPUP,
         50,
         60,
         0,
         0,
         SWP_NOSIZE | SWP_NOZORDER,
         {WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_MOVE}},
        {"size only",
         WS_POPUP,
         0,
         0,
         300,
         200,
         SWP_NOMOVE | SWP_NOZORDER,
         {WM_WINDOWPOSCHANGING, WM_NCCALCSIZE, WM_WINDOWPOSCHANGED, WM_SIZE}},
        {"thick frame asks limits",
         WS_POPUP | WS_THICKFRAME,
         0,
         0,
         300,
         200,
         SWP_NOMOVE | SWP_NOZORDER,
         {WM_WINDOWPOSCHANGING, WM_GETMINMAXINFO, WM_NCCALCSIZE, WM_WINDOWPOSCHANGED, WM_SIZE}},
        {"move and size",
         WS_POPUP,
         5,
         6,
         300,
         200,
         SWP_NOZORDER,
         {WM_WINDOWPOSCHANGING, WM_NCCALCSIZE, WM_WINDOWPOSCHANGED, WM_MOVE, WM_SIZE}},
        {"frame changed",
         WS_POPUP,
         0,
         0,
         0,
         0,
         SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED,
         {WM_WINDOWPOSCHANGING, WM_NCCALCSIZE, WM_WINDOWPOSCHANGED}},
        {"same size", WS_POPUP, 0, 0, 100, 100, SWP_NOMOVE | SWP_NOZORDER, {WM_WINDOWPOSCHANGING}},
    };
    for (const Case& c : cases) {
        // A fresh window per case keeps one case's geometry out of the next. Creating the spy
        // after the window keeps creation messages out of its record.
        HWND h = Top({0, 0, 100, 100}, c.style);
        MessageSpy spy;
        spy.Watch(h);
        SetWindowPos(h, nullptr, c.x, c.y, c.cx, c.cy, c.flags);
        EXPECT_EQ(spy.Messages(h, kPosMsgs), c.expected) << c.name;
        // The equality demands that the five listed kinds arrive at depth 0, directly from
        // SetWindowPos, and that every other message is nested. So WM_MOVE and WM_SIZE must come
        // from inside another message's handling, and a top-level WM_MOVE fails.
        for (const auto& e : spy.Entries())
            EXPECT_EQ(e.depth == 0, e.msg == WM_WINDOWPOSCHANGING || e.msg == WM_GETMINMAXINFO ||
                                        e.msg == WM_NCCALCSIZE || e.msg == WM_WINDOWPOSCHANGED ||
                                        e.msg == WM_NCPAINT)
                << c.name << " " << e.msg;
        DestroyWindow(h);
    }
}

TEST_F(WinTest, NcCalcSizeAnswerDefinesTheClientArea) {
    int inset = 3;
    anyHandler = [&](HWND, UINT m, WPARAM w, LPARAM l, LRESULT& r) {
        // Only the nonzero-wParam form, which carries NCCALCSIZE_PARAMS, is answered; the other
        // form goes to the default procedure.
        if (m != WM_NCCALCSIZE || !w) return false;
        auto* p = reinterpret_cast<NCCALCSIZE_PARAMS*>(l);
        p->rgrc[0].Left += inset;
        p->rgrc[0].Top += inset + 19;
        p->rgrc[0].Right -= inset;
        p->rgrc[0].Bottom -= inset;
        r = 0;
        return true;
    };
    // Worked example: the window is 200 by 150, so the client is 200 - 3 - 3 = 194 wide and 150 -
    // 22 - 3 = 125 high. Its origin lands at screen (103, 122), and a child at client (10, 10)
    // lands at screen (113, 132).
    HWND h = Top({100, 100, 300, 250});
    EXPECT_EQ(GetClientRect(h), (TRect{0, 0, 194, 125}));
    TPoint p{0, 0};
    ClientToScreen(h, p);
    EXPECT_EQ(p, (TPoint{103, 122}));
    HWND child = Child(h, {10, 10, 20, 20});
    EXPECT_EQ(GetWindowRect(child), (TRect{113, 132, 123, 142}));
    inset = 200; // more than the window: a zero-size client, never negative
    // SWP_FRAMECHANGED with no move or size still sends WM_NCCALCSIZE, as the "frame changed" case
    // above expects, so the larger inset is applied.
    SetWindowPos(h, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    EXPECT_EQ(GetClientRect(h), (TRect{0, 0, 0, 0}));
}

// WM_GETMINMAXINFO is sent only for thick frames, as the first test shows. So the 10 by 900
// request is clamped to the minimum width 150 and the maximum height 300 on one window, and taken
// as is on the other.
TEST_F(WinTest, SizeLimitsFromMinMaxInfoAreEnforcedForThickFrames) {
    anyHandler = [](HWND, UINT m, WPARAM, LPARAM l, LRESULT&) {
        if (m != WM_GETMINMAXINFO) return false;
        auto* mmi = reinterpret_cast<MINMAXINFO*>(l);
        mmi->ptMinTrackSize = {150, 80};
        mmi->ptMaxTrackSize = {400, 300};
        return true;
    };
    HWND thick = Top({0, 0, 200, 200}, WS_POPUP | WS_THICKFRAME);
    HWND plain = Top({0, 0, 200, 200}, WS_POPUP);
    SetWindowPos(thick, nullptr, 0, 0, 10, 900, SWP_NOMOVE | SWP_NOZORDER);
    SetWindowPos(plain, nullptr, 0, 0, 10, 900, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(GetWindowRect(thick), (TRect{0, 0, 150, 300}));
    EXPECT_EQ(GetWindowRect(plain), (TRect{0, 0, 10, 900}));
}

TEST_F(WinTest, ShowWindowTellsTheWindowBeforeItIsVisible) {
    HWND h = Top({0, 0, 100, 100});
    bool visibleInside = true;
    // Starts at -1 so the later check for 0 also proves the handler ran.
    LPARAM lp = -1;
    handlers[h] = [&](HWND w, UINT m, WPARAM, LPARAM l, LRESULT&) {
        if (m == WM_SHOWWINDOW) {
            visibleInside = IsWindowVisible(w);
            lp = l;
        }
        return false;
    };
    MessageSpy spy;
    spy.Watch(h);
    // ShowWindow returns the previous visibility: FALSE before the first show and TRUE before the
    // hide.
    EXPECT_FALSE(ShowWindow(h, SW_SHOW));
    EXPECT_FALSE(visibleInside);
    // An lParam of 0 marks a direct ShowWindow call, unlike the SW_PARENTCLOSING and
    // SW_PARENTOPENING values used when an owner changes state.
    EXPECT_EQ(lp, 0);
    EXPECT_TRUE(IsWindowVisible(h));
    ASSERT_FALSE(spy.Of(h, WM_SHOWWINDOW).empty());
    EXPECT_EQ(spy.Of(h, WM_SHOWWINDOW)[0].wParam, 1u);
    spy.Clear();
    EXPECT_TRUE(ShowWindow(h, SW_HIDE));
    EXPECT_EQ(spy.Of(h, WM_SHOWWINDOW).at(0).wParam, 0u);
    EXPECT_FALSE(IsWindowVisible(h));
    // Hiding the window must also hand activation away from it.
    EXPECT_NE(GetActiveWindow(), h);
}

// A is visible at creation, so it becomes active. Showing b moves activation: first a is
// deactivated, then b is activated, then focus leaves a and reaches b. Each message's parameter
// names the other window. This spy is never given Watch, yet it records both windows.
TEST_F(WinTest, ActivationMovesInTheFixedOrder) {
    HWND a = Top({0, 0, 100, 100}, WS_POPUP | WS_VISIBLE);
    HWND b = Top({200, 0, 300, 100}, WS_POPUP);
    ASSERT_EQ(GetActiveWindow(), a);
    MessageSpy spy;
    ShowWindow(b, SW_SHOW);
    std::vector<std::pair<HWND, UINT>> seq;
    for (const auto& e : spy.Entries())
        if (e.msg == WM_NCACTIVATE || e.msg == WM_ACTIVATE || e.msg == WM_KILLFOCUS || e.msg == WM_SETFOCUS)
            seq.push_back({e.hwnd, e.msg});
    const std::vector<std::pair<HWND, UINT>> expected{{a, WM_NCACTIVATE}, {a, WM_ACTIVATE},
                                                      {b, WM_NCACTIVATE}, {b, WM_ACTIVATE},
                                                      {a, WM_KILLFOCUS},  {b, WM_SETFOCUS}};
    EXPECT_EQ(seq, expected);
    EXPECT_EQ(spy.Of(a, WM_NCACTIVATE).at(0).wParam, 0u);
    EXPECT_EQ(spy.Of(a, WM_ACTIVATE).at(0).wParam, static_cast<WPARAM>(WA_INACTIVE));
    EXPECT_EQ(spy.Of(a, WM_ACTIVATE).at(0).lParam, reinterpret_cast<LPARAM>(b));
    EXPECT_EQ(spy.Of(b, WM_ACTIVATE).at(0).wParam, static_cast<WPARAM>(WA_ACTIVE));
    EXPECT_EQ(spy.Of(b, WM_ACTIVATE).at(0).lParam, reinterpret_cast<LPARAM>(a));
    EXPECT_EQ(spy.Of(b, WM_SETFOCUS).at(0).wParam, reinterpret_cast<WPARAM>(a));
    EXPECT_EQ(spy.Of(a, WM_KILLFOCUS).at(0).wParam, reinterpret_cast<WPARAM>(b));
}

// WS_EX_NOACTIVATE together with SWP_NOACTIVATE keeps form active when pop is shown. SetFocus on
// pop is refused and returns null, and focus stays on form.
TEST_F(WinTest, PopupsThatRefuseActivationNeverTakeFocus) {
    HWND form = Top({0, 0, 100, 100}, WS_POPUP | WS_VISIBLE);
    HWND pop = Top({10, 10, 50, 50}, WS_POPUP, WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE | WS_EX_TOPMOST);
    SetWindowPos(pop, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW | SWP_NOACTIVATE);
    EXPECT_EQ(GetActiveWindow(), form);
    EXPECT_EQ(SetFocus(pop), nullptr);
    EXPECT_EQ(GetFocus(), form);
}

// App is a hidden zero-size owner of one visible popup and one hidden popup. Minimizing it sends
// WM_SHOWWINDOW with wParam 0 and SW_PARENTCLOSING only to the visible owned window. That window's
// WS_VISIBLE style bit stays set, which is what lets the restore show it again with
// SW_PARENTOPENING. The owner itself gets exactly one WM_SIZE, with SIZE_MINIMIZED.
TEST_F(WinTest, MinimizingTheOwnerHidesOwnedWindowsWithoutChangingTheirVisibleFlag) {
    HWND app = Top({0, 0, 0, 0}); // hidden, like the application window
    HWND form = Top({0, 0, 100, 100}, WS_POPUP | WS_VISIBLE, 0, "TestWnd", app);
    HWND hidden = Top({0, 0, 100, 100}, WS_POPUP, 0, "TestWnd", app);
    MessageSpy spy;
    ShowWindow(app, SW_MINIMIZE);
    EXPECT_TRUE(IsIconic(app));
    ASSERT_EQ(spy.Of(form, WM_SHOWWINDOW).size(), 1u);
    EXPECT_EQ(spy.Of(form, WM_SHOWWINDOW)[0].wParam, 0u);
    EXPECT_EQ(spy.Of(form, WM_SHOWWINDOW)[0].lParam, SW_PARENTCLOSING);
    EXPECT_TRUE(spy.Of(hidden, WM_SHOWWINDOW).empty());
    EXPECT_FALSE(IsWindowVisible(form));
    EXPECT_TRUE(GetWindowLong(form, GWL_STYLE) & WS_VISIBLE);
    ASSERT_EQ(spy.Of(app, WM_SIZE).size(), 1u);
    EXPECT_EQ(spy.Of(app, WM_SIZE)[0].wParam, static_cast<WPARAM>(SIZE_MINIMIZED));
    spy.Clear();
    ShowWindow(app, SW_RESTORE);
    EXPECT_FALSE(IsIconic(app));
    ASSERT_EQ(spy.Of(form, WM_SHOWWINDOW).size(), 1u);
    EXPECT_EQ(spy.Of(form, WM_SHOWWINDOW)[0].lParam, SW_PARENTOPENING);
    EXPECT_TRUE(IsWindowVisible(form));
}

} // namespace
} // namespace vd::test
