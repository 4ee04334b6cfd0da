// A capture whose device goes away under it: a real PulseAudio server killed, or its null sink
// unloaded, while the engine records from it. The capture must give the device up and say so,
// without spinning on the dead device or growing while it is gone. (Not run under
// ThreadSanitizer: PulseAudio's own threads are not instrumented; CaptureFailureTest.cpp has
// the capture thread's side.)
#include "platform/audio/AudioEngine.h"
#include "tests/platform/audio/AudioFixture.h"
#include "tests/platform/audio/PulseServer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

namespace vd::audio {
namespace {

using Clock = std::chrono::steady_clock;

long ResidentKb() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return resident * 4;
}

bool CountBlocks(HRECORD, const void*, std::uint32_t, void* user) {
    static_cast<std::atomic<int>*>(user)->fetch_add(1);
    return true;
}

// Records from the test's PulseAudio; each test has a server of its own.
class PulseCaptureLoss : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Pulse.Running()) << "no PulseAudio server could be started";
        Pulse.UseInThisProcess();
        ASSERT_TRUE(test::ChooseDevice(test::TPulseServer::DeviceName));
        Channel = AE_RecordStart(44100, 2, 0, CountBlocks, &Blocks);
        ASSERT_NE(Channel, 0u) << AE_ErrorGetCode();
        ASSERT_TRUE(test::WaitUntil([&] { return Blocks.load() >= 2; }, 10000));
    }
    void TearDown() override {
        if (Channel) AE_ChannelStop(Channel);
        AE_RecordFree();
    }
    // Active, or lost with the code that says so.
    bool ReportedLost() {
        const bool active = AE_ChannelIsActive(Channel);
        return !active && AE_ErrorGetCode() == AE_ERROR_DEVICE;
    }

    test::TPulseServer Pulse;
    std::atomic<int> Blocks{0};
    HRECORD Channel = 0;
};

TEST_F(PulseCaptureLoss, AKilledServerIsReportedLostWithoutSpinningOrGrowing) {
    const long rssBefore = ResidentKb();
    Pulse.Kill();
    const double cpuAtKill = test::ProcessCpuSeconds();
    const auto killed = Clock::now();
    EXPECT_TRUE(test::WaitUntil([&] { return ReportedLost(); }, 10000)) << "the loss is reported";
    // While the server stays away the capture costs nothing: a spin on the dead device would
    // burn a core (and, with some servers' plug-ins, memory) for as long as this wait lasts.
    const auto quietUntil = killed + std::chrono::seconds(4);
    (void)test::WaitUntil([&] { return Clock::now() >= quietUntil; }, 10000);
    const double cpu = test::ProcessCpuSeconds() - cpuAtKill;
    EXPECT_LT(cpu, 0.5) << "CPU seconds spent while the server was gone";
    EXPECT_LT(ResidentKb() - rssBefore, 20 * 1024) << "kB grown while the server was gone";
    EXPECT_TRUE(ReportedLost());
}

TEST_F(PulseCaptureLoss, AnUnloadedSinkIsReportedLostAndReopensWhenItReturns) {
    ASSERT_TRUE(Pulse.UnloadSink());
    EXPECT_TRUE(test::WaitUntil([&] { return ReportedLost(); }, 10000)) << "the loss is reported";
    EXPECT_EQ(Pulse.CaptureStreams(), 0) << "the lost device is released";

    // Back: the same device opens again once the lost channel is stopped.
    ASSERT_TRUE(Pulse.LoadSink());
    EXPECT_TRUE(AE_ChannelStop(Channel));
    Channel = 0;
    EXPECT_TRUE(AE_RecordFree());
    ASSERT_TRUE(test::ChooseDevice(test::TPulseServer::DeviceName));
    Blocks = 0;
    Channel = AE_RecordStart(44100, 2, 0, CountBlocks, &Blocks);
    ASSERT_NE(Channel, 0u) << AE_ErrorGetCode();
    EXPECT_TRUE(test::WaitUntil([&] { return Blocks.load() >= 2; }, 10000));
    EXPECT_TRUE(AE_ChannelIsActive(Channel));
}

// The user chose this source: when it goes away the capture is lost, not moved by the server to
// another input (which would put the wrong sound on the air without a word).
TEST_F(PulseCaptureLoss, AChosenSourceThatGoesAwayIsNotReplacedByAnother) {
    ASSERT_TRUE(Pulse.LoadNamedSink("other"));
    ASSERT_TRUE(Pulse.UnloadSink());
    EXPECT_TRUE(test::WaitUntil([&] { return ReportedLost(); }, 10000)) << "the loss is reported";
    EXPECT_EQ(Pulse.RecordedSources(), std::vector<std::string>{});
}

} // namespace
} // namespace vd::audio
