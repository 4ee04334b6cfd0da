// When the real encoder programs' output reaches the engine: oggenc's whole stream header at
// once, before any audio, and from every encoder a steady flow while the input is digital
// silence (a paced PulseAudio source with nothing playing), since a server drops a source that
// sends nothing for its source time-out (10 s by default) and a listener starves long before;
// and a flow near the stream's rate, since icecast2 hands a stream on in blocks of 1,400 bytes
// and a listener who joins waits for the next.
#include "platform/audio/AudioEngine.h"
#include "platform/audio/EncodedSink.h"
#include "platform/audio/cast/OggHeaderScan.h"
#include "tests/platform/audio/AudioFixture.h"
#include "tests/platform/audio/EncodedOutput.h"
#include "tests/platform/audio/PulseServer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <vector>

namespace vd::audio {
namespace {

using Clock = std::chrono::steady_clock;

class TKeepingSink : public TEncodedSink {
public:
    void Deliver(const std::uint8_t* data, std::size_t size) override {
        std::lock_guard lock(Lock);
        Bytes.insert(Bytes.end(), data, data + size);
    }
    std::vector<std::uint8_t> Take() {
        std::lock_guard lock(Lock);
        return Bytes;
    }
    std::mutex Lock;
    std::vector<std::uint8_t> Bytes;
};

bool HeaderComplete(const std::vector<std::uint8_t>& ogg) {
    TOggHeaderScan scan;
    return scan.Feed(ogg.data(), ogg.size());
}

// When each piece of output came.
struct TFlow {
    std::mutex Lock;
    std::vector<Clock::time_point> Times;
    std::vector<std::size_t> Sizes; // of each piece
    std::size_t Bytes = 0;
    std::size_t BytesBetween(Clock::time_point from, Clock::time_point to) {
        std::lock_guard lock(Lock);
        std::size_t bytes = 0;
        for (std::size_t i = 0; i < Times.size(); ++i)
            if (Times[i] > from && Times[i] <= to) bytes += Sizes[i];
        return bytes;
    }
    // The longest stretch from `from` to `to` without output.
    Clock::duration LongestGap(Clock::time_point from, Clock::time_point to) {
        std::lock_guard lock(Lock);
        Clock::duration longest{};
        Clock::time_point last = from;
        for (Clock::time_point t : Times) {
            if (t <= from || t > to) continue;
            longest = std::max(longest, t - last);
            last = t;
        }
        return std::max(longest, to - last);
    }
};

void TimeOutput(std::uint32_t, std::uint32_t, const void*, std::uint32_t length, void* user) {
    auto* f = static_cast<TFlow*>(user);
    std::lock_guard lock(f->Lock);
    f->Times.push_back(Clock::now());
    f->Sizes.push_back(length);
    f->Bytes += length;
}

} // namespace

// The header (identification, comment and setup: 4,253 bytes at 128 kbit/s) comes out whole
// before the program has read a single sample; and a sink that attaches after it came still
// gets the stream from its first byte.
TEST(EncoderTiming, OggencHandsOverItsWholeHeaderBeforeAnyAudio) {
    test::InstallAlsaFixture();
    test::TCaptureRun run;
    run.Limit = ~0ull;
    ASSERT_TRUE(test::StartFixtureCapture(run)); // paused: no block ever reaches the program
    test::TEncodedOutput out;
    const HENCODE enc = AE_Encode_Start(run.Handle, "oggenc -r -R 44100 -b 128  --utf8 -", 0x40001,
                                        test::CollectEncoded, &out);
    ASSERT_NE(enc, 0u) << AE_ErrorGetCode();
    std::vector<std::uint8_t> seen;
    const bool whole = test::WaitUntil(
        [&] {
            std::lock_guard lock(out.Lock);
            seen = out.Bytes;
            return HeaderComplete(seen);
        },
        5000);
    EXPECT_TRUE(whole) << seen.size() << " bytes of the header came";
    auto sink = std::make_shared<TKeepingSink>();
    ASSERT_TRUE(AE_Encode_AttachSink(enc, sink));
    EXPECT_EQ(sink->Take(), seen);
    AE_Encode_Stop(enc);
    test::EndFixtureCapture(run);
}

TEST(EncoderTiming, DigitalSilenceKeepsEveryEncoderWritingAtAFifthOfItsRateOrMore) {
    test::TPulseServer pulse;
    ASSERT_TRUE(pulse.Running()) << "no PulseAudio server could be started";
    pulse.UseInThisProcess();
    ASSERT_TRUE(test::ChooseDevice(test::TPulseServer::DeviceName));
    const HRECORD channel = AE_RecordStart(44100, 2, 0x8000, nullptr, nullptr);
    ASSERT_NE(channel, 0u) << AE_ErrorGetCode();

    // The console's lines at the lowest and the highest bit rates a user picks for each.
    struct TLine {
        const char* Text;
        int Kbps;
    };
    const TLine lines[] = {
        {"oggenc -r -R 44100 -b 48   -", 48},
        {"oggenc -r -R 44100 -b 128  --utf8 -", 128},
        {"lame -r  -s 44100 --cbr -b 8 -", 8},
        {"lame -r  -s 44100 --cbr -b 320 -", 320},
        {"ffmpeg -hide_banner -nostdin -loglevel error -f s16le -ar 44100 -ac 2 -i - -c:a aac -b:a 32k "
         "-f adts -flush_packets 1 -",
         32},
        {"ffmpeg -hide_banner -nostdin -loglevel error -f s16le -ar 44100 -ac 2 -i - -c:a aac -b:a 128k "
         "-f adts -flush_packets 1 -",
         128},
    };
    constexpr std::size_t N = std::size(lines);
    TFlow flows[N];
    struct TStopAll { // before the flows go, however the test ends: no callback after it
        std::vector<HENCODE> Encoders;
        ~TStopAll() {
            for (HENCODE e : Encoders)
                AE_Encode_Stop(e);
        }
    } started;
    for (std::size_t i = 0; i < N; ++i) {
        started.Encoders.push_back(AE_Encode_Start(channel, lines[i].Text, 0x40001, TimeOutput, &flows[i]));
        ASSERT_NE(started.Encoders.back(), 0u) << lines[i].Text << ": " << AE_ErrorGetCode();
    }
    ASSERT_TRUE(AE_ChannelPlay(channel, false));
    // Once the capture runs (its first blocks take a moment), long enough to see more than one
    // page of Vorbis silence (about every 6 s at 128 kbit/s, 12 s at 48).
    const auto from = Clock::now() + std::chrono::seconds(3), to = from + std::chrono::seconds(9);
    (void)test::WaitUntil([&] { return Clock::now() >= to; }, 20000);
    for (std::size_t i = 0; i < N; ++i) {
        SCOPED_TRACE(lines[i].Text);
        EXPECT_TRUE(AE_Encode_IsActive(started.Encoders[i]));
        const auto ms =
            std::chrono::duration_cast<std::chrono::milliseconds>(flows[i].LongestGap(from, to)).count();
        const double kbps = flows[i].BytesBetween(from, to) * 8.0 / 9 / 1000;
        std::printf("%s: %zu bytes, longest gap %lld ms, %.1f kbit/s\n", lines[i].Text, flows[i].Bytes,
                    static_cast<long long>(ms), kbps);
        // A listener's player keeps a few seconds; the server waits 10 s.
        EXPECT_LT(ms, 3500);
        // True silence made AAC frames of 13 bytes: 4.5 kbit/s whatever the rate.
        EXPECT_GT(kbps, lines[i].Kbps / 5.0);
    }
    AE_ChannelStop(channel);
    AE_RecordFree();
}

} // namespace vd::audio
