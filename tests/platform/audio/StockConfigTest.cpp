// A real PulseAudio under an ALSA configuration of Debian's stock shape: "default" is an alias of a
// card's PCM until the PulseAudio hook has run, which ALSA does when a PCM is first looked up.
// "Default input" must be read from the server by the capture thread itself from its first open
// in a process, so that a stopped server (SIGSTOP: it takes connections and answers none) fails
// the open within the deadline and never holds up a stop; and a server that stays stopped must
// not be offered one connection after another. The first test must stay first in this file: it
// is about the first open in a fresh process. (Not run under ThreadSanitizer: PulseAudio's
// library is not instrumented.)
#include "platform/audio/AudioEngine.h"
#include "platform/audio/pulse/PulseServerCheck.h"
#include "tests/platform/audio/AudioFixture.h"
#include "tests/platform/audio/PulseServer.h"
#include "tests/platform/audio/StoppedServerChecks.h"

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace vd::audio {
namespace {

using test::FirstAnswerBoundMs;
using test::LaterAnswerBoundMs;

const std::vector<std::string> ListedWhileRunning{"Default input", "PulseAudio Sound Server", "Card Input"};
const std::vector<std::string> ListedWhileStopped{"Default input", "Card Input"};

struct TBlocks {
    std::mutex Lock;
    std::size_t Count = 0;
};

bool CountBlock(HRECORD, const void*, std::uint32_t, void* user) {
    auto* blocks = static_cast<TBlocks*>(user);
    std::lock_guard lock(blocks->Lock);
    ++blocks->Count;
    return true;
}

class StockConfig : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Pulse.Running()) << "no PulseAudio server could be started";
        // A fresh folder per test: ALSA loads the configuration again, and its hooks have not run.
        const std::string dir = test::TempDir();
        const std::vector<std::int16_t> silence(44100 * 2, 0);
        test::WriteFile(dir + "/card.raw", silence.data(), silence.size() * sizeof(std::int16_t));
        Pulse.UseStockAlsaConfig(dir, "{ type plug slave.pcm { type file slave.pcm { type null } file "
                                      "\"/dev/null\" infile \"" +
                                          dir +
                                          "/card.raw\" format \"raw\" } hint { show on description "
                                          "\"Card Input\" } }");
    }
    void TearDown() override {
        Pulse.Resume();
        if (Channel) AE_ChannelStop(Channel);
        AE_RecordFree();
    }
    std::vector<std::string> DeviceNames() {
        std::vector<std::string> names;
        AE_DEVICEINFO info{};
        for (std::uint32_t i = 0; AE_RecordGetDeviceInfo(i, &info); ++i)
            names.emplace_back(info.name ? info.name : "");
        return names;
    }
    // A listing that must not wait for the stopped server: within `boundMs`.
    void ListQuickly(int boundMs, const std::string& what) {
        std::vector<std::string> names;
        const long long took = Pulse.TimeCall([&] { names = DeviceNames(); }, boundMs);
        ASSERT_GE(took, 0) << what << " waited for the stopped server";
        EXPECT_LT(took, boundMs) << what;
        EXPECT_EQ(names, ListedWhileStopped) << what;
    }
    void StartDefault() {
        Before = test::ThreadNames();
        ASSERT_TRUE(test::ChooseDevice("Default input")) << AE_ErrorGetCode();
        Channel = AE_RecordStart(44100, 2, 0, CountBlock, &Blocks);
        ASSERT_NE(Channel, 0u) << AE_ErrorGetCode();
        ASSERT_TRUE(test::WaitUntil([&] { return Delivered(2); }, 10000));
    }
    bool Delivered(std::size_t blocks) {
        std::lock_guard lock(Blocks.Lock);
        return Blocks.Count >= blocks;
    }

    test::TPulseServer Pulse;
    std::multiset<std::string> Before;
    TBlocks Blocks;
    HRECORD Channel = 0;
};

TEST_F(StockConfig, DefaultInputIsReadFromTheServerOnTheFirstOpenInAProcess) {
    ASSERT_EQ(DeviceNames(), ListedWhileRunning);
    ASSERT_NO_FATAL_FAILURE(StartDefault());
    // The server's default source, with no thread of ALSA's plug-in (threaded-ml) between the
    // server and the capture; the card's PCM would be read by no server at all.
    EXPECT_EQ(Pulse.RecordedSources(), std::vector<std::string>{"vdnull.monitor"});
    std::multiset<std::string> added = test::ThreadNames();
    for (const std::string& name : Before)
        if (auto it = added.find(name); it != added.end()) added.erase(it);
    std::erase_if(added, [](const std::string& name) { return name.starts_with("vd-"); });
    EXPECT_EQ(added, std::multiset<std::string>{});
}

TEST_F(StockConfig, OpeningDefaultInputFailsWithinTheDeadlineWhileTheServerIsStopped) {
    ASSERT_EQ(DeviceNames(), ListedWhileRunning);
    ASSERT_NO_FATAL_FAILURE(test::ExpectOpensTimeOutWhileStopped(Pulse));
}

TEST_F(StockConfig, StoppingACaptureOfDefaultInputNeverWaitsForAStoppedServer) {
    ASSERT_NO_FATAL_FAILURE(StartDefault());
    Pulse.Pause();
    const long long took = Pulse.TimeCall(
        [&] {
            AE_ChannelStop(Channel);
            AE_RecordFree();
        },
        FirstAnswerBoundMs);
    Channel = 0;
    EXPECT_GE(took, 0) << "the stop waited for the stopped server";
}

// Each listing and each open while the server stays stopped: none may leave another connection
// queued on it (the server takes five, then no client gets in at all).
TEST_F(StockConfig, AStoppedServerIsOfferedNoNewConnectionAfterTheFirstQuestions) {
    ASSERT_EQ(DeviceNames(), ListedWhileRunning);
    Pulse.Pause();
    ASSERT_NO_FATAL_FAILURE(ListQuickly(FirstAnswerBoundMs, "the first listing"));
    const int queued = Pulse.QueuedConnections();
    ASSERT_GE(queued, 1) << "the queue cannot be read, or the server was not asked";
    EXPECT_LE(queued, 2);
    for (int i = 0; i < 5; ++i) {
        ASSERT_NO_FATAL_FAILURE(ListQuickly(LaterAnswerBoundMs, "listing " + std::to_string(i + 2)));
        ASSERT_EQ(Pulse.QueuedConnections(), queued) << "after listing " << i + 2;
        bool opened = true;
        const long long took = Pulse.TimeCall([&] { opened = AE_RecordInit(0); }, FirstAnswerBoundMs);
        ASSERT_GE(took, 0) << "open " << i + 1 << " waited for the stopped server";
        EXPECT_FALSE(opened);
        ASSERT_EQ(Pulse.QueuedConnections(), queued) << "after open " << i + 1;
    }
    Pulse.Resume();
    EXPECT_TRUE(test::WaitUntil([&] { return DeviceNames() == ListedWhileRunning; }, 10000));
}

// The client library gives up on a connection that has had no answer for 30 s: the check's own
// must last for as long as the server stays stopped, or each later listing waits the whole
// deadline again and leaves one more connection behind.
TEST_F(StockConfig, ListingsKeepTheirPaceWhileTheServerStaysStoppedPastTheLibrarysTimeOut) {
    ASSERT_EQ(DeviceNames(), ListedWhileRunning);
    Pulse.Pause();
    ASSERT_NO_FATAL_FAILURE(ListQuickly(FirstAnswerBoundMs, "the first listing"));
    const int queued = Pulse.QueuedConnections();
    ASSERT_GE(queued, 1);
    // The lost-device wait's pace (a listing every 3 s), for longer than the library's 30 s.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(36);
    for (int i = 2; std::chrono::steady_clock::now() < end; ++i) {
        std::this_thread::sleep_for(std::chrono::seconds(3)); // a pace, not a synchronisation
        ASSERT_NO_FATAL_FAILURE(ListQuickly(LaterAnswerBoundMs, "listing " + std::to_string(i)));
        ASSERT_EQ(Pulse.QueuedConnections(), queued) << "after listing " << i;
    }
    Pulse.Resume();
    EXPECT_TRUE(test::WaitUntil([&] { return DeviceNames() == ListedWhileRunning; }, 10000));
}

} // namespace
} // namespace vd::audio
