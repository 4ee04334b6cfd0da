// Digital silence from a paced PulseAudio source with nothing playing: the record and DSP
// callbacks (and with them the level meter and the plug-ins) see it as it is; only an encoder
// that writes an Ogg or AAC stream gets it with noise at the lowest bit, since Ogg pages stall and
// AAC frames shrink to a few bytes on true silence. Plain programs stand in for the encoders so
// that the test sees exactly what each was fed: cat hands its input back, and the same after
// "OggS", an ADTS header or an MP3 frame header passes for that kind of encoder.
#include "platform/audio/AudioEngine.h"
#include "tests/platform/audio/AudioFixture.h"
#include "tests/platform/audio/EncodedOutput.h"
#include "tests/platform/audio/PulseServer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace vd::audio {
namespace {

constexpr std::size_t SecondBytes = 44100 * 4;

// What a callback saw: blocks, and samples that were not zero.
struct TSeen {
    std::atomic<std::uint64_t> Blocks{0};
    std::atomic<std::uint64_t> Loud{0};
    void Count(const void* buffer, std::uint32_t length) {
        const auto* s = static_cast<const std::int16_t*>(buffer);
        std::uint64_t loud = 0;
        for (std::uint32_t i = 0; i < length / 2; ++i)
            loud += s[i] != 0;
        Loud.fetch_add(loud, std::memory_order_relaxed);
        Blocks.fetch_add(1, std::memory_order_relaxed);
    }
};

bool Record(HRECORD, const void* buffer, std::uint32_t length, void* user) {
    static_cast<TSeen*>(user)->Count(buffer, length);
    return true;
}

void Dsp(HDSP, HRECORD, void* buffer, std::uint32_t length, void* user) {
    static_cast<TSeen*>(user)->Count(buffer, length);
}

struct TFed {
    std::size_t Samples = 0;
    std::size_t Loud = 0; // not zero
    int Largest = 0;      // the largest distance from zero
};

// The samples an encoder handed back, from `skip` bytes on.
TFed Fed(const std::vector<std::uint8_t>& out, std::size_t skip) {
    TFed f;
    for (std::size_t at = skip; at + 2 <= out.size(); at += 2) {
        std::int16_t v;
        std::memcpy(&v, out.data() + at, 2);
        ++f.Samples;
        f.Loud += v != 0;
        f.Largest = std::max(f.Largest, std::abs(int(v)));
    }
    return f;
}

} // namespace

TEST(SilentInput, OnlyOggAndAacEncodersGetNoiseAndTheCallbacksSeeTheBlockAsItIs) {
    test::TPulseServer pulse;
    ASSERT_TRUE(pulse.Running()) << "no PulseAudio server could be started";
    pulse.UseInThisProcess();
    ASSERT_TRUE(test::ChooseDevice(test::TPulseServer::DeviceName));
    TSeen recorded, processed;
    const HRECORD channel = AE_RecordStart(44100, 2, AE_RECORD_PAUSE, Record, &recorded);
    ASSERT_NE(channel, 0u) << AE_ErrorGetCode();
    ASSERT_NE(AE_ChannelSetDSP(channel, Dsp, &processed, 0), 0u);

    struct TCase {
        const char* Line;
        std::size_t Header; // bytes before the samples
        bool Noise;
    };
    const TCase cases[] = {
        {"cat", 0, false},
        {"sh -c 'printf OggS; exec cat'", 4, true},
        {"sh -c 'printf Og; sleep 1; printf gS; exec cat'", 4, true},    // told in two pieces
        {"sh -c 'printf \"\\377\\361\\120\\200\"; exec cat'", 4, true},  // ADTS, MPEG-4 AAC
        {"sh -c 'printf \"\\377\\371\\120\\200\"; exec cat'", 4, true},  // ADTS, MPEG-2 AAC
        {"sh -c 'printf \"\\377\\373\\220\\144\"; exec cat'", 4, false}, // MPEG-1 layer III
        {"sh -c 'printf \"\\377\\343\\030\\304\"; exec cat'", 4, false}, // MPEG-2.5 layer III
    };
    constexpr std::size_t N = std::size(cases);
    test::TEncodedOutput outs[N];
    struct TStopAll { // before the outputs go, however the test ends: no callback after it
        std::vector<HENCODE> Encoders;
        ~TStopAll() {
            for (HENCODE e : Encoders)
                AE_Encode_Stop(e);
        }
    } started;
    for (std::size_t i = 0; i < N; ++i) {
        started.Encoders.push_back(
            AE_Encode_Start(channel, cases[i].Line, 0x40001, test::CollectEncoded, &outs[i]));
        ASSERT_NE(started.Encoders.back(), 0u) << cases[i].Line << ": " << AE_ErrorGetCode();
    }
    ASSERT_TRUE(AE_ChannelPlay(channel, false));
    // Two seconds each: the noise starts once the encoder's first output told its kind.
    EXPECT_TRUE(test::WaitUntil(
        [&] {
            for (auto& o : outs)
                if (o.Size.load() < 2 * SecondBytes) return false;
            return true;
        },
        20000));
    AE_ChannelStop(channel);
    for (std::size_t i = 0; i < N; ++i) {
        SCOPED_TRACE(cases[i].Line);
        // What came in the first second may predate the first output.
        const TFed f = Fed(outs[i].Take(), cases[i].Header + SecondBytes);
        ASSERT_GT(f.Samples, SecondBytes / 4);
        if (cases[i].Noise) {
            EXPECT_GT(f.Loud, f.Samples / 4);
            EXPECT_EQ(f.Largest, 1);
        } else {
            EXPECT_EQ(f.Loud, 0u);
        }
    }
    for (const TSeen* seen : {&recorded, &processed}) {
        EXPECT_GT(seen->Blocks.load(), 10u);
        EXPECT_EQ(seen->Loud.load(), 0u) << (seen == &recorded ? "record callback" : "DSP");
    }
    AE_RecordFree();
}

} // namespace vd::audio
