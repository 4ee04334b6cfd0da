// The capture thread against a device that keeps failing: its reads are paced and, when the
// failures go on, the device is released and reported lost; a device that fails a few times and
// recovers goes on recording, and Stop ends a pause at once.
#include "platform/audio/AudioEngine.h"
#include "platform/audio/CaptureChannel.h"
#include "platform/audio/CaptureSource.h"
#include "tests/platform/audio/AudioFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <ctime>
#include <thread>

namespace vd::audio {
namespace {

using Clock = std::chrono::steady_clock;

bool CountBlocks(HRECORD, const void*, std::uint32_t, void* user) {
    static_cast<std::atomic<int>*>(user)->fetch_add(1);
    return true;
}

// A device whose failures the source recovers from, as ALSA reports an overrun or a sound
// server's plug-in reports each read against a server that is gone. No real device here fails
// that way on demand, so this stand-in plays it: `FailFor` failed reads, then periods of data.
class TFailingSource final : public TCaptureSource {
public:
    explicit TFailingSource(int failFor) : FFailFor(failFor) {}
    int Configure(unsigned, unsigned, unsigned) override { return AE_OK; }
    std::size_t PeriodFrames() const override { return 441; }
    std::size_t BufferFrames() const override { return 4 * 441; }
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
    const double cpuBefore = test::ProcessCpuSeconds();
    const auto start = Clock::now();
    channel.Play();
    ASSERT_TRUE(test::WaitUntil([&] { return channel.Lost(); }, 10000)) << source->Reads.load() << " reads";
    const auto tookMs = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
    EXPECT_TRUE(test::WaitUntil([&] { return !channel.Running(); }, 5000));
    EXPECT_TRUE(source->Released());
    EXPECT_LE(source->Reads.load(), 12) << "each failure waits before the next read";
    EXPECT_GE(tookMs, 1000) << "the device gets seconds to come back before it counts as lost";
    EXPECT_LT(test::ProcessCpuSeconds() - cpuBefore, 0.5);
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
