// A worker's TThread::Synchronize while the GUI thread does nothing but run the application's
// message loop on the X11 back end: each call runs on the GUI thread as it comes, not when the
// GUI thread next waits for a thread or the loop's next timer fires.
#include "tests/platform/win/x11/Xvfb.h"

#include "platform/rtl/Thread.h"
#include "platform/vcl/Forms.h"
#include "platform/win/x11/X11Backend.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace vd::test {
namespace {

TEST(SynchronizeX11Test, AWorkersCallsRunInTheWaitingLoop) {
    XvfbServer server;
    ASSERT_TRUE(server.Running()) << "no X server could be started (Xvfb missing?)";
    auto backend = X11Backend::Open(server.Display());
    ASSERT_TRUE(backend);
    InstallBackend(backend.get());
    Application->ProcessMessages();

    constexpr int Calls = 20;
    int served = 0, onMain = 0; // written by the calls, on the GUI thread
    std::atomic<int> returned{0};
    // A bound for the test only: without a wake the loop would sleep until this fires.
    std::atomic<bool> timedOut{false};
    const auto guard =
        SetTimer(nullptr, 0, 10000, [&](HWND, UINT, std::uintptr_t, DWord) { timedOut = true; });
    std::thread worker([&] {
        for (int i = 0; i < Calls; ++i) {
            TThread::Synchronize([&] {
                ++served;
                onMain += TThread::IsMainThread();
            });
            ++returned;
        }
    });
    const auto start = std::chrono::steady_clock::now();
    while (served < Calls && !timedOut.load())
        Application->HandleMessage();
    const auto took = std::chrono::steady_clock::now() - start;
    const int servedByTheLoop = served;
    // Whatever the loop left waits here, so the worker can end.
    while (returned.load() < Calls)
        TThread::CheckSynchronize();
    worker.join();
    KillTimer(nullptr, guard);
    EXPECT_EQ(servedByTheLoop, Calls) << "served by the loop before its only timer fired";
    EXPECT_EQ(onMain, Calls) << "every call ran on the GUI thread";
    EXPECT_LT(took, std::chrono::seconds(10));
    std::printf("%d calls served by the loop in %.1f ms\n", servedByTheLoop,
                std::chrono::duration<double, std::milli>(took).count());
    InstallBackend(nullptr);
}

} // namespace
} // namespace vd::test
