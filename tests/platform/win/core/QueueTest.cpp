/*
 * Exercises the message queue on the headless back end's virtual clock: timers, the order in which
 * posted messages, input and timers are retrieved, quitting, starvation and calls from other
 * threads. Tests move time with hb->Advance, and GetMessage advances it by itself while it waits
 * for a timer. So each test states exactly how many milliseconds pass before Pump or GetMessage
 * drains the queue.
 */
#include "WinFixture.h"

#include <atomic>
#include <thread>

namespace vd::test {
namespace {

using Msgs = std::vector<UINT>;

TEST_F(WinTest, TimersFireWhenDueAreCoalescedAndReplaced) {
    HWND h = Top({0, 0, 10, 10});
    // Drains creation-time messages before the spy starts, so only WM_TIMER is counted.
    Pump();
    MessageSpy spy;
    spy.Watch(h);
    SetTimer(h, 1, 100);
    hb->Advance(99);
    Pump();
    EXPECT_TRUE(spy.Of(h, WM_TIMER).empty());
    hb->Advance(1);
    Pump();
    EXPECT_EQ(spy.Of(h, WM_TIMER).size(), 1u);
    // WM_TIMER is coalesced: however many periods have passed, a pending timer yields one message.
    hb->Advance(1000); // ten periods late: still one message
    Pump();
    EXPECT_EQ(spy.Of(h, WM_TIMER).size(), 2u);
    // Setting the same id again restarts the count from now. Nothing fires 100 ms later, and the
    // third message comes at 500 ms.
    SetTimer(h, 1, 500); // replaced: new interval, restarted
    hb->Advance(100);
    Pump();
    EXPECT_EQ(spy.Of(h, WM_TIMER).size(), 2u);
    hb->Advance(400);
    Pump();
    EXPECT_EQ(spy.Of(h, WM_TIMER).size(), 3u);
    EXPECT_EQ(spy.Of(h, WM_TIMER)[2].wParam, 1u);
    KillTimer(h, 1);
    hb->Advance(1000);
    Pump();
    EXPECT_EQ(spy.Of(h, WM_TIMER).size(), 3u);
}

TEST_F(WinTest, TimersComeAfterPostedMessagesAndInput) {
    HWND h = Top({0, 0, 10, 10}, WS_POPUP | WS_VISIBLE);
    Pump();
    SetTimer(h, 7, 10);
    // The timer is already due (20 > 10) before the post and the mouse move, yet the spy must see
    // it last. Timers rank below posted messages and input. The point (5, 5) lies inside the
    // visible 10 by 10 window, so the move is delivered to h.
    hb->Advance(20);
    PostMessage(h, WM_USER + 1);
    hb->MouseMove({5, 5});
    MessageSpy spy;
    spy.Watch(h);
    Pump();
    EXPECT_EQ(spy.Messages(h, {WM_USER + 1, WM_MOUSEMOVE, WM_TIMER}),
              (Msgs{WM_USER + 1, WM_MOUSEMOVE, WM_TIMER}));
    KillTimer(h, 7);
}

TEST_F(WinTest, TimerDestroyedWithItsWindowAndCallbackTimers) {
    HWND h = Top({0, 0, 10, 10});
    SetTimer(h, 1, 10);
    DestroyWindow(h);
    int calls = 0;
    // A timer with no window and a callback. The returned id is the only handle for killing it.
    const auto id = SetTimer(nullptr, 0, 50, [&](HWND, UINT, std::uintptr_t, DWord) { ++calls; });
    hb->Advance(60);
    MSG m;
    int deadTimers = 0;
    // Drains and dispatches every waiting message, which lets the callback timer run. DeadTimers
    // counts only messages still addressed to the destroyed window.
    while (PeekMessage(m, PM_REMOVE)) {
        if (m.message == WM_TIMER && m.hwnd == h) ++deadTimers;
        DispatchMessage(m);
    }
    EXPECT_EQ(deadTimers, 0) << "the window's timer went with it";
    EXPECT_FALSE(KillTimer(h, 1)) << "nothing left to kill";
    EXPECT_EQ(calls, 1);
    KillTimer(nullptr, id);
}

TEST_F(WinTest, AnotherThreadCannotSetOrKillAWindowsTimer) {
    HWND h = Top({0, 0, 10, 10});
    ASSERT_EQ(SetTimer(h, 2, 30), 1u);
    // Both start at values the worker must overwrite, so the checks show that its calls returned 0
    // and FALSE.
    std::uintptr_t set = 99;
    BOOL killed = TRUE;
    std::thread worker([&] {
        set = SetTimer(h, 1, 10);
        killed = KillTimer(h, 2);
    });
    worker.join();
    EXPECT_EQ(set, 0u);
    EXPECT_FALSE(killed);
    MessageSpy spy;
    spy.Watch(h);
    hb->Advance(30);
    Pump();
    // After 30 ms only the owner's timer 2 fires; the worker's timer 1 at 10 ms never existed.
    ASSERT_EQ(spy.Of(h, WM_TIMER).size(), 1u) << "only the owner's timer runs";
    EXPECT_EQ(spy.Of(h, WM_TIMER)[0].wParam, 2u);
    KillTimer(h, 2);
}

TEST_F(WinTest, GetMessageWaitsForTheNextTimerOnTheVirtualClock) {
    HWND h = Top({0, 0, 10, 10});
    Pump();
    const DWord start = GetWindowTickCount();
    SetTimer(h, 3, 250);
    MSG m;
    // With the queue empty and one timer pending, GetMessage moves the virtual clock forward by
    // exactly the 250 ms interval instead of blocking.
    ASSERT_TRUE(GetMessage(m));
    EXPECT_EQ(m.message, WM_TIMER);
    EXPECT_EQ(GetWindowTickCount() - start, 250u);
    KillTimer(h, 3);
}

TEST_F(WinTest, QuitEndsTheLoopAfterPostedMessages) {
    PostThreadMessage(WM_USER);
    // The quit is queued after WM_USER. GetMessage returns WM_USER first, then FALSE with exit
    // code 3 in wParam.
    PostQuitMessage(3);
    MSG m;
    ASSERT_TRUE(GetMessage(m));
    EXPECT_EQ(m.message, WM_USER);
    EXPECT_FALSE(GetMessage(m));
    EXPECT_EQ(m.wParam, 3u);
}

TEST_F(WinTest, StarvedLoopFailsInsteadOfHanging) {
    hb->SetStarvationLimitMs(50);
    MSG m;
    // With nothing queued and no timer pending, GetMessage throws once the 50 ms limit passes. The
    // limit is then put back for the tests that follow.
    EXPECT_THROW(GetMessage(m), std::runtime_error);
    hb->SetStarvationLimitMs(3000);
}

TEST_F(WinTest, OtherThreadsPostAndSendToTheGuiThread) {
    HWND h = Top({0, 0, 10, 10});
    Pump();
    std::atomic<LRESULT> sendResult{0};
    std::atomic<bool> wrongThread{false};
    const auto gui = std::this_thread::get_id();
    // The handler doubles wParam, so the worker's send of 21 must return 42. It flags any call
    // that runs off the GUI thread.
    handlers[h] = [&](HWND, UINT m, WPARAM w, LPARAM, LRESULT& r) {
        if (m != WM_USER + 5 && m != WM_USER + 6) return false;
        if (std::this_thread::get_id() != gui) wrongThread = true;
        r = static_cast<LRESULT>(w * 2);
        return true;
    };
    std::thread worker([&] {
        PostMessage(h, WM_USER + 5, 1);
        sendResult = SendMessage(h, WM_USER + 6, 21);
        PostMessage(h, WM_USER + 7); // a sent message does not end GetMessage: this does
    });
    MessageSpy spy;
    spy.Watch(h);
    for (;;) {
        MSG m;
        try {
            GetMessage(m);
        } catch (...) {
            // Joins before rethrowing, because destroying a joinable std::thread calls
            // std::terminate.
            worker.join();
            throw;
        }
        if (m.message == WM_USER + 7) break;
        DispatchMessage(m);
    }
    worker.join();
    // Delivers anything still queued after the loop stopped on WM_USER + 7.
    Pump();
    EXPECT_EQ(sendResult.load(), 42);
    EXPECT_FALSE(wrongThread.load());
    EXPECT_EQ(spy.Of(h, WM_USER + 5).size(), 1u);
}

} // namespace
} // namespace vd::test
