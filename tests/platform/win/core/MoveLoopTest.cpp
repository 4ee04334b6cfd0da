/*
 * Drags on non-client hit codes and checks the modal move and size loop the drag starts: its
 * message order, the rectangles it produces and how it ends. Frame builds a thick-frame window at
 * 100,100 to 300,250 that answers every hit test with one code. Its handler enforces a 150 by 100
 * minimum track size and, when snapX is set, rewrites the left edge of each WM_MOVING rectangle.
 */
#include "WinFixture.h"

namespace vd::test {
namespace {

using Msgs = std::vector<UINT>;

class MoveLoopTest : public WinTest {
protected:
    HWND Frame(int code) {
        HWND h = Top({100, 100, 300, 250}, WS_POPUP | WS_VISIBLE | WS_THICKFRAME);
        handlers[h] = [this, code](HWND, UINT m, WPARAM, LPARAM l, LRESULT& r) {
            if (m == WM_NCHITTEST) {
                r = code;
                return true;
            }
            // A negative snapX leaves WM_MOVING alone; any other value forces the proposed
            // rectangle's left edge, and the window then takes that edge.
            if (m == WM_MOVING && snapX >= 0) reinterpret_cast<TRect*>(l)->Left = snapX;
            if (m == WM_GETMINMAXINFO) {
                reinterpret_cast<MINMAXINFO*>(l)->ptMinTrackSize = {150, 100};
                return true;
            }
            return false;
        };
        return h;
    }
    int snapX = -1;
};

TEST_F(MoveLoopTest, CaptionDragMovesTheWindowInsideTheCall) {
    HWND h = Frame(HTCAPTION);
    MessageSpy spy;
    spy.Watch(h);
    hb->ButtonDown(RawButton::Left, {150, 110});
    hb->MouseMove({160, 115});
    hb->MouseMove({170, 130});
    hb->ButtonUp(RawButton::Left, {170, 130});
    Pump();
    // The drag from 150,110 to 170,130 moves the window by 20,20, taking 100,100,300,250 to
    // 120,120,320,270.
    EXPECT_EQ(GetWindowRect(h), (TRect{120, 120, 320, 270}));
    // The loop consumes the release, so neither WM_NCLBUTTONUP nor WM_LBUTTONUP reaches the
    // window; each of the two moves gives one WM_MOVING.
    EXPECT_EQ(
        spy.Messages(h, {WM_NCLBUTTONDOWN, WM_SYSCOMMAND, WM_ENTERSIZEMOVE, WM_MOVING, WM_EXITSIZEMOVE,
                         WM_NCLBUTTONUP, WM_LBUTTONUP}),
        (Msgs{WM_NCLBUTTONDOWN, WM_SYSCOMMAND, WM_ENTERSIZEMOVE, WM_MOVING, WM_MOVING, WM_EXITSIZEMOVE}));
    // The command carries SC_MOVE with the caption hit code, 2, in its low bits.
    EXPECT_EQ(spy.Of(h, WM_SYSCOMMAND).at(0).wParam, SC_MOVE | 2);
    EXPECT_EQ(spy.Of(h, WM_MOVE).size(), 2u) << "full-window dragging moves at each step";
    // The loop runs nested inside the handling of the press, so WM_ENTERSIZEMOVE is seen at a
    // greater depth than WM_NCLBUTTONDOWN.
    EXPECT_GT(spy.Of(h, WM_ENTERSIZEMOVE).at(0).depth, spy.Of(h, WM_NCLBUTTONDOWN).at(0).depth);
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(MoveLoopTest, ClickWithoutMovementStillEntersAndLeavesTheLoop) {
    HWND h = Frame(HTCAPTION);
    MessageSpy spy;
    hb->Click(RawButton::Left, {150, 110});
    Pump();
    EXPECT_EQ(spy.Messages(h, {WM_ENTERSIZEMOVE, WM_EXITSIZEMOVE, WM_NCLBUTTONUP}),
              (Msgs{WM_ENTERSIZEMOVE, WM_EXITSIZEMOVE}));
    EXPECT_EQ(GetWindowRect(h), (TRect{100, 100, 300, 250}));
}

TEST_F(MoveLoopTest, MovingRectangleMayBeChangedByTheWindow) {
    HWND h = Frame(HTCAPTION);
    snapX = 0;
    hb->ButtonDown(RawButton::Left, {150, 110});
    hb->MouseMove({153, 111});
    hb->ButtonUp(RawButton::Left, {153, 111});
    Pump();
    // A move of 3,1 would give left 103 and top 101; the handler forces the left edge to 0, and
    // the top keeps 101.
    EXPECT_EQ(GetWindowRect(h).Left, 0);
    EXPECT_EQ(GetWindowRect(h).Top, 101);
}

TEST_F(MoveLoopTest, EdgeDragSizesWithinTheLimits) {
    // edge is the WMSZ value expected in WM_SIZING and in the low bits of SC_SIZE: 1 left, 2
    // right, 3 top, 8 bottom right. Dragging the left edge 100 to the right would leave 100 wide,
    // so it stops at 150; dragging the top edge 100 down would leave 50 high, so it stops at 150.
    struct Case {
        int code;
        int dx, dy;
        TRect expected;
        WPARAM edge;
    } cases[] = {
        {HTRIGHT, 10, 0, {100, 100, 310, 250}, 2},
        {HTLEFT, 100, 0, {150, 100, 300, 250}, 1}, // at least 150 wide
        {HTBOTTOMRIGHT, 20, 40, {100, 100, 320, 290}, 8},
        {HTTOP, 0, 100, {100, 150, 300, 250}, 3}, // at least 100 high
    };
    for (const Case& c : cases) {
        HWND h = Frame(c.code);
        MessageSpy spy;
        spy.Watch(h);
        hb->ButtonDown(RawButton::Left, {200, 150});
        hb->MouseMove({200 + c.dx, 150 + c.dy});
        hb->ButtonUp(RawButton::Left, {200 + c.dx, 150 + c.dy});
        Pump();
        ASSERT_FALSE(spy.Of(h, WM_SIZING).empty()) << c.code;
        EXPECT_EQ(spy.Of(h, WM_SIZING)[0].wParam, c.edge);
        EXPECT_EQ(spy.Of(h, WM_SYSCOMMAND).at(0).wParam, SC_SIZE | c.edge);
        EXPECT_EQ(GetWindowRect(h), c.expected) << c.code;
        DestroyWindow(h);
    }
}

TEST_F(MoveLoopTest, EscapeRestoresTheStartingRectangle) {
    HWND h = Frame(HTCAPTION);
    hb->ButtonDown(RawButton::Left, {150, 110});
    hb->MouseMove({250, 210});
    // Escape, pressed while the button is still down, cancels the drag and puts the window back at
    // its starting rectangle.
    hb->KeyPress(VK_ESCAPE);
    Pump();
    EXPECT_EQ(GetWindowRect(h), (TRect{100, 100, 300, 250}));
    hb->ButtonUp(RawButton::Left, {250, 210});
    Pump();
}

// The release may be taken before the loop sees it: by a handler that pumps the queue before
// the press's default handling, or by one that pumps inside the loop (a timer's). The loop
// must not then wait for a release that already came: the program would sit in it, the window
// following the pointer, until the next press.
TEST_F(MoveLoopTest, AReleaseTakenByANestedPumpEndsTheLoop) {
    struct Case {
        const char* name;
        UINT pumpOn; // the message whose handler pumps the queue
    } cases[] = {{"before the loop", WM_NCLBUTTONDOWN}, {"inside the loop", WM_TIMER}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND h = Top({100, 100, 300, 250}, WS_POPUP | WS_VISIBLE | WS_THICKFRAME);
        bool pumped = false;
        handlers[h] = [&](HWND, UINT m, WPARAM, LPARAM, LRESULT& r) {
            if (m == WM_NCHITTEST) {
                r = HTCAPTION;
                return true;
            }
            if (m == WM_ENTERSIZEMOVE && c.pumpOn == WM_TIMER) SetTimer(h, 1, 10, nullptr);
            if (m == c.pumpOn && !pumped) {
                pumped = true;
                KillTimer(h, 1);
                // The user lets go while the handler works.
                if (m == WM_TIMER) hb->ButtonUp(RawButton::Left, {150, 110});
                PumpWaitingMessages();
            }
            return false;
        };
        MessageSpy spy;
        hb->SetStarvationLimitMs(200);
        hb->ButtonDown(RawButton::Left, {150, 110});
        // In the early case the release is queued along with the press; in the timer case it is
        // only sent from inside the timer handler.
        if (c.pumpOn != WM_TIMER) hb->ButtonUp(RawButton::Left, {150, 110});
        Pump();
        hb->SetStarvationLimitMs(3000);
        EXPECT_TRUE(pumped);
        EXPECT_EQ(spy.Messages(h, {WM_ENTERSIZEMOVE, WM_EXITSIZEMOVE}),
                  (Msgs{WM_ENTERSIZEMOVE, WM_EXITSIZEMOVE}));
        EXPECT_EQ(GetCapture(), nullptr);
        DestroyWindow(h);
    }
}

TEST_F(MoveLoopTest, SecondPressAfterAMoveLoopIsADoubleClick) {
    HWND h = Frame(HTCAPTION);
    MessageSpy spy;
    spy.Watch(h);
    hb->Click(RawButton::Left, {150, 110});
    Pump();
    // The second press comes 100 ms after the first click at the same point, so it pairs into
    // WM_NCLBUTTONDBLCLK although the first click ran a whole move loop.
    hb->Advance(100);
    hb->ButtonDown(RawButton::Left, {150, 110});
    hb->ButtonUp(RawButton::Left, {150, 110});
    Pump();
    EXPECT_EQ(spy.Of(h, WM_NCLBUTTONDBLCLK).size(), 1u);
}

} // namespace
} // namespace vd::test
