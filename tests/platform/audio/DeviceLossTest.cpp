// A capture whose device goes away under it: a real PulseAudio server killed, or its null sink
// unloaded, while the engine records from it. The capture must give the device up and say so,
// without spinning on the dead device or growing while it is gone; a device that fails now and
// then and recovers must go on recording.
#include "platform/audio/AudioEngine.h"
#include "platform/audio/CaptureChannel.h"
#include "platform/audio/CaptureSource.h"
#include "tests/platform/audio/AudioFixture.h"
#include "tests/platform/audio/PulseServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>
#include <thread>

namespace vd::audio {
namespace {

using Clock = std::chrono::steady_clock;

double ProcessCpuSeconds() {
    timespec ts{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

long ResidentKb() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return resident * 4;
}

int FindPulseDevice() {
    return test::FindDevice(test::TPulseServer::DeviceName);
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
        const int index = FindPulseDevice();
        ASSERT_GE(index, 0);
        ASSERT_TRUE(AE_RecordInit(index));
        ASSERT_TRUE(AE_RecordSetDevice(static_cast<std::uint32_t>(index)));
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
    const double cpuAtKill = ProcessCpuSeconds();
    const auto killed = Clock::now();
    EXPECT_TRUE(test::WaitUntil([&] { return ReportedLost(); }, 10000)) << "the loss is reported";
    // While the server stays away the capture costs nothing: a spin on the dead device would
    // burn a core (and, with some servers' plug-ins, memory) for as long as this wait lasts.
    const auto quietUntil = killed + std::chrono::seconds(4);
    (void)test::WaitUntil([&] { return Clock::now() >= quietUntil; }, 10000);
    const double cpu = ProcessCpuSeconds() - cpuAtKill;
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
    const int index = FindPulseDevice();
    ASSERT_GE(index, 0);
    ASSERT_TRUE(AE_RecordInit(index));
    ASSERT_TRUE(AE_RecordSetDevice(static_cast<std::uint32_t>(index)));
    Blocks = 0;
    Channel = AE_RecordStart(44100, 2, 0, CountBlocks, &Blocks);
    ASSERT_NE(Channel, 0u) << AE_ErrorGetCode();
    EXPECT_TRUE(test::WaitUntil([&] { return Blocks.load() >= 2; }, 10000));
    EXPECT_TRUE(AE_ChannelIsActive(Channel));
}

// A device whose failures the source recovers from, as ALSA reports an overrun or a sound
// server's plug-in reports each read against a server that is gone. No real device here fails
// that way on demand, so this stand-in plays it: `FailFor` failed reads, then periods of data.
class TFailingSource final : public TCaptureSource {
public:
    explicit TFailingSource(int failFor) : FFailFor(failFor) {}
    int Configure(unsigned, unsigned, unsigned) override { return AE_OK; }
    std::size_t PeriodFrames() const override { return 441; }
    long Read(std::int16_t* buffer, std::size_t frames, int) override {
        if (FReleased) return -AE_ERROR_DEVICE;
        const int n = Reads.fetch_add(1) + 1;
        if (FFailFor < 0 || n <= FFailFor) return -AE_ERROR_BUFLOST;
        std::fill(buffer, buffer + frames * 2, std::int16_t{0});
        std::this_thread::sleep_for(std::chrono::milliseconds(10)); // the device's own pace
        return static_cast<long>(frames);
    }
    void Halt() override {}
    void Release() override { FReleased = true; }
    bool Released() const override { return FReleased; }

    std::atomic<int> Reads{0};

private:
    int FFailFor;
    std::atomic<bool> FReleased{false};
};

TEST(CaptureChannelFailures, ReadsThatKeepFailingArePacedThenTheDeviceIsReleasedAsLost) {
    auto source = std::make_shared<TFailingSource>(-1);
    std::atomic<int> blocks{0};
    TCaptureChannel channel(1, source, 44100, 2, CountBlocks, &blocks);
    const double cpuBefore = ProcessCpuSeconds();
    const auto start = Clock::now();
    channel.Play();
    ASSERT_TRUE(test::WaitUntil([&] { return channel.Lost(); }, 10000)) << source->Reads.load() << " reads";
    const auto tookMs = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
    EXPECT_TRUE(test::WaitUntil([&] { return !channel.Running(); }, 5000));
    EXPECT_TRUE(source->Released());
    EXPECT_LE(source->Reads.load(), 12) << "each failure waits before the next read";
    EXPECT_GE(tookMs, 1000) << "the device gets seconds to come back before it counts as lost";
    EXPECT_LT(ProcessCpuSeconds() - cpuBefore, 0.5);
    EXPECT_EQ(blocks.load(), 0);
    EXPECT_FALSE(channel.Play()) << "a released device reads no more";
}

TEST(CaptureChannelFailures, AFewFailuresThenDataKeepRecordingAndStopEndsAPauseAtOnce) {
    auto source = std::make_shared<TFailingSource>(4);
    std::atomic<int> blocks{0};
    {
        TCaptureChannel channel(1, source, 44100, 2, CountBlocks, &blocks);
        channel.Play();
        EXPECT_TRUE(test::WaitUntil([&] { return blocks.load() >= 20; }, 10000));
        EXPECT_FALSE(channel.Lost());
        EXPECT_TRUE(channel.Running());
        EXPECT_FALSE(source->Released());
    }
    // Stop during a long pause returns at once.
    auto failing = std::make_shared<TFailingSource>(-1);
    TCaptureChannel channel(2, failing, 44100, 2, CountBlocks, &blocks);
    channel.Play();
    ASSERT_TRUE(
        test::WaitUntil([&] { return failing->Reads.load() >= 7; }, 10000)); // pauses of 320 ms and more
    const auto start = Clock::now();
    channel.Stop();
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(200));
    EXPECT_FALSE(channel.Lost());
}

} // namespace
} // namespace vd::audio
