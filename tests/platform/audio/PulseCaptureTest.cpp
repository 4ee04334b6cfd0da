// Capture from a PulseAudio PCM, read from a real server by the capture thread itself: no thread
// of a library between the server and the capture, blocks of a period whoever else records the
// source, and a stopped capture that leaves the server at once. (Not run under ThreadSanitizer:
// PulseAudio's library is not instrumented.)
#include "platform/audio/AudioEngine.h"
#include "tests/platform/audio/AudioFixture.h"
#include "tests/platform/audio/PulseServer.h"
#include "tests/platform/net/TestKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace vd::audio {
namespace {

struct TBlocks {
    std::mutex Lock;
    std::vector<std::uint32_t> Bytes;
    std::size_t Count() {
        std::lock_guard lock(Lock);
        return Bytes.size();
    }
};

bool KeepBlock(HRECORD, const void*, std::uint32_t bytes, void* user) {
    auto* blocks = static_cast<TBlocks*>(user);
    std::lock_guard lock(blocks->Lock);
    blocks->Bytes.push_back(bytes);
    return true;
}

class PulseCapture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Pulse.Running()) << "no PulseAudio server could be started";
        Pulse.UseInThisProcess();
        ASSERT_NO_FATAL_FAILURE(StartOn(test::TPulseServer::DeviceName));
    }
    void StartOn(const std::string& device) {
        (void)AE_GetConfig(AE_CONFIG_RECORD_PERIOD); // the engine's own threads are there
        Before = test::ThreadNames();
        ASSERT_TRUE(test::ChooseDevice(device));
        Channel = AE_RecordStart(44100, 2, 0, KeepBlock, &Blocks);
        ASSERT_NE(Channel, 0u) << AE_ErrorGetCode();
    }
    void TearDown() override {
        if (Channel) AE_ChannelStop(Channel);
        AE_RecordFree();
    }
    // The threads this process has now that it had not before the capture, but the engine's.
    std::multiset<std::string> ForeignThreads() const {
        std::multiset<std::string> added = test::ThreadNames();
        for (const std::string& name : Before)
            if (auto it = added.find(name); it != added.end()) added.erase(it);
        std::erase_if(added, [](const std::string& name) { return name.starts_with("vd-"); });
        return added;
    }

    test::TPulseServer Pulse;
    std::multiset<std::string> Before;
    TBlocks Blocks;
    HRECORD Channel = 0;
};

TEST_F(PulseCapture, TheCaptureThreadReadsTheServerItselfAPeriodAtATime) {
    // Another program records the same source with a latency of 5 ms: the server then sends
    // every client what the source has in pieces that small.
    testkit::TChildProcess other;
    ASSERT_TRUE(other.Start({"/bin/sh", "-c",
                             "exec parec -s unix:" + Pulse.Dir() +
                                 "/native -d vdnull.monitor --raw --latency-msec=5 > /dev/null"}));
    ASSERT_TRUE(test::WaitUntil([&] { return Pulse.CaptureStreams() == 2; }, 10000));
    {
        std::lock_guard lock(Blocks.Lock);
        Blocks.Bytes.clear();
    }
    ASSERT_TRUE(test::WaitUntil([&] { return Blocks.Count() >= 13; }, 10000));
    // The engine's threads are the only new ones: ALSA's plug-in would add one that receives
    // each block from the server and hands it over, a second wake-up for every block.
    EXPECT_EQ(test::ThreadNames().count("vd-capture"), Before.count("vd-capture") + 1);
    EXPECT_EQ(ForeignThreads(), std::multiset<std::string>{});

    // A block is a period of 16-bit stereo, not the pieces the server sent: each block costs a
    // round of every encoder.
    std::vector<std::uint32_t> bytes;
    {
        std::lock_guard lock(Blocks.Lock);
        bytes = Blocks.Bytes;
    }
    std::nth_element(bytes.begin(), bytes.begin() + bytes.size() / 2, bytes.end());
    const std::uint32_t period = 44100 * AE_GetConfig(AE_CONFIG_RECORD_PERIOD) / 1000 * 4;
    EXPECT_EQ(bytes[bytes.size() / 2], period) << "the median block, in bytes";
}

TEST_F(PulseCapture, AStoppedCaptureLeavesTheServerAndTheOpenDeviceRecordsAgain) {
    ASSERT_TRUE(test::WaitUntil([&] { return Blocks.Count() >= 2; }, 10000));
    ASSERT_EQ(Pulse.CaptureStreams(), 1);
    ASSERT_TRUE(AE_ChannelStop(Channel));
    Channel = 0;
    // The device stays open, and nobody reads the server until the next start: its stream must
    // not stay there meanwhile, recording for nobody.
    EXPECT_TRUE(test::WaitUntil([&] { return Pulse.CaptureStreams() == 0; }, 5000));

    const std::size_t before = Blocks.Count();
    Channel = AE_RecordStart(44100, 2, 0, KeepBlock, &Blocks);
    ASSERT_NE(Channel, 0u) << AE_ErrorGetCode();
    EXPECT_TRUE(test::WaitUntil([&] { return Blocks.Count() >= before + 2; }, 10000));
    EXPECT_EQ(Pulse.CaptureStreams(), 1);
    EXPECT_TRUE(AE_ChannelIsActive(Channel));
}

// Debian's "pulse" PCM takes its source as an argument with a default: opened by its name, it
// is read from the server directly too, not through ALSA's plug-in and its thread.
class PulseCaptureOfAnArgumentPcm : public PulseCapture {
protected:
    void SetUp() override {
        ASSERT_TRUE(Pulse.Running()) << "no PulseAudio server could be started";
        Pulse.UseInThisProcess();
        const std::string dir = test::TempDir();
        const std::string conf =
            "pcm.vdpulseargs {\n @args [ DEVICE ]\n @args.DEVICE { type string default \"\" }\n"
            " type pulse\n server \"unix:" +
            Pulse.Dir() + "/native\"\n device $DEVICE\n hint { show on description \"" + ArgumentPcmName +
            "\" }\n}\n";
        test::WriteFile(dir + "/asound.conf", conf.data(), conf.size());
        ::setenv("ALSA_CONFIG_PATH", (dir + "/asound.conf").c_str(), 1);
        ASSERT_NO_FATAL_FAILURE(StartOn(ArgumentPcmName));
    }
    static constexpr const char* ArgumentPcmName = "PulseAudio Sound Server";
};

TEST_F(PulseCaptureOfAnArgumentPcm, IsReadByTheCaptureThreadItself) {
    ASSERT_TRUE(test::WaitUntil([&] { return Blocks.Count() >= 2; }, 10000));
    EXPECT_EQ(Pulse.RecordedSources(), std::vector<std::string>{"vdnull.monitor"});
    EXPECT_EQ(ForeignThreads(), std::multiset<std::string>{});
}

} // namespace
} // namespace vd::audio
