// Digital silence from a paced PulseAudio source, before and after a tone: the record and DSP
// callbacks (and with them the level meter and the plug-ins) see it as it is; an encoder that
// writes an Ogg or AAC stream gets it with noise at the lowest bit always (Ogg pages stall and
// AAC frames shrink to a few bytes on true silence), an MP3 encoder only once it has had sound
// (lame's filters would decay into denormal floats) and then sparse, any other none. Plain
// programs stand in for the encoders so that the test sees exactly what each was fed: cat hands
// its input back, and the same after "OggS", an ADTS header or an MP3 frame header passes for
// that kind of encoder. What an MP3 encoder was fed after a tone then goes to lame's own library.
#include "platform/audio/AudioEngine.h"
#include "tests/platform/audio/AudioFixture.h"
#include "tests/platform/audio/EncodedOutput.h"
#include "tests/platform/audio/LameFloats.h"
#include "tests/platform/audio/PulseServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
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

enum class ENoise { None, Always, AfterSound };

struct TCase {
    const char* Line;
    std::size_t Header; // bytes before the samples
    ENoise Noise;
};

// The first frame at or after `at` of samples that follow `header` bytes.
std::size_t FrameStart(std::size_t at, std::size_t header) {
    return header + (at - header + 3) / 4 * 4;
}

// What the encoder was fed over a stretch of silence: the dense noise, the sparse one or none.
void ExpectFed(const TCase& c, const TFed& f, bool afterSound) {
    ASSERT_GT(f.Samples, SecondBytes / 4);
    if (c.Noise == ENoise::Always) {
        EXPECT_GT(f.Loud, f.Samples / 4);
        EXPECT_EQ(f.Largest, 1);
    } else if (c.Noise == ENoise::AfterSound && afterSound) {
        EXPECT_GT(f.Loud, 0u);
        EXPECT_LE(f.Loud, f.Samples / 100);
        EXPECT_EQ(f.Largest, 1);
    } else {
        EXPECT_EQ(f.Loud, 0u);
    }
}

} // namespace

TEST(SilentInput, OggAndAacGetNoiseAlwaysMp3OnlyAfterSoundAndTheCallbacksSeeTheBlockAsItIs) {
    test::TPulseServer pulse;
    ASSERT_TRUE(pulse.Running()) << "no PulseAudio server could be started";
    pulse.UseInThisProcess();
    ASSERT_TRUE(test::ChooseDevice(test::TPulseServer::DeviceName));
    TSeen recorded, processed;
    const HRECORD channel = AE_RecordStart(44100, 2, AE_RECORD_PAUSE, Record, &recorded);
    ASSERT_NE(channel, 0u) << AE_ErrorGetCode();
    ASSERT_NE(AE_ChannelSetDSP(channel, Dsp, &processed, 0), 0u);

    const TCase cases[] = {
        {"cat", 0, ENoise::None},
        {"sh -c 'printf OggS; exec cat'", 4, ENoise::Always},
        {"sh -c 'printf Og; sleep 1; printf gS; exec cat'", 4, ENoise::Always},       // told in two pieces
        {"sh -c 'printf \"\\377\\361\\120\\200\"; exec cat'", 4, ENoise::Always},     // ADTS, MPEG-4 AAC
        {"sh -c 'printf \"\\377\\371\\120\\200\"; exec cat'", 4, ENoise::Always},     // ADTS, MPEG-2 AAC
        {"sh -c 'printf \"\\377\\373\\220\\144\"; exec cat'", 4, ENoise::AfterSound}, // MPEG-1 layer III
        {"sh -c 'printf \"\\377\\343\\030\\304\"; exec cat'", 4, ENoise::AfterSound}, // MPEG-2.5 layer III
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
    // Until every encoder was handed `bytes` more than `from` had.
    const auto waitFed = [&](const std::vector<std::size_t>& from, std::size_t bytes) {
        return test::WaitUntil(
            [&] {
                for (std::size_t i = 0; i < N; ++i)
                    if (outs[i].Size.load() < from[i] + bytes) return false;
                return true;
            },
            20000);
    };
    const std::vector<std::size_t> none(N, 0);
    // Two seconds of silence from the start: the noise starts once the first output told the kind.
    ASSERT_TRUE(waitFed(none, 2 * SecondBytes));
    std::vector<std::size_t> silentEnd(N);
    for (std::size_t i = 0; i < N; ++i)
        silentEnd[i] = outs[i].Size.load();
    EXPECT_EQ(recorded.Loud.load(), 0u);

    // A tone for a moment, then silence again.
    const std::string server = "unix:" + pulse.Dir() + "/native";
    ASSERT_EQ(test::RunProgram(
                  {"pactl", "-s", server, "load-module", "module-sine", "sink=vdnull", "frequency=440"}),
              0);
    const bool toned = test::WaitUntil([&] { return recorded.Loud.load() > SecondBytes / 4; }, 10000);
    EXPECT_EQ(test::RunProgram({"pactl", "-s", server, "unload-module", "module-sine"}), 0);
    ASSERT_TRUE(toned) << "the tone never reached the capture";
    std::vector<std::size_t> toneEnd(N);
    for (std::size_t i = 0; i < N; ++i)
        toneEnd[i] = outs[i].Size.load();
    // A second for the tone to drain from the server, then two of silence after it, through which
    // the callbacks see nothing but zeros.
    ASSERT_TRUE(waitFed(toneEnd, SecondBytes));
    const std::uint64_t loud[] = {recorded.Loud.load(), processed.Loud.load()};
    const std::uint64_t blocks[] = {recorded.Blocks.load(), processed.Blocks.load()};
    ASSERT_TRUE(waitFed(toneEnd, 3 * SecondBytes));
    AE_ChannelStop(channel);

    for (std::size_t i = 0; i < N; ++i) {
        SCOPED_TRACE(cases[i].Line);
        const auto out = outs[i].Take();
        // What came in the first second may predate the first output.
        const std::size_t start = cases[i].Header + SecondBytes;
        const std::vector<std::uint8_t> before(out.begin(), out.begin() + long(silentEnd[i]));
        ExpectFed(cases[i], Fed(before, start), false);
        ExpectFed(cases[i], Fed(out, FrameStart(toneEnd[i] + SecondBytes, cases[i].Header)), true);
    }
    const TSeen* seen[] = {&recorded, &processed};
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(k == 0 ? "record callback" : "DSP");
        EXPECT_GT(seen[k]->Blocks.load(), blocks[k] + 10);
        EXPECT_EQ(seen[k]->Loud.load(), loud[k]);
    }
    AE_RecordFree();
}

// lame's loudness filters decay into denormal floats on digital silence after sound, which some
// CPUs work on many times slower (lame cost 5 to 6 times its tone there, and 2.6 times with a
// noise value only every 1,024 frames): the MP3 encoder's sparse noise keeps them out of that
// range. What the engine fed an MP3 encoder through a tone and the silence after it goes to
// lame's own library, block by block, and lame meets no denormal float in the silence; the same
// with that silence made zeros meets them throughout, which shows that the check sees the fault
// on this machine.
TEST(SilentInput, TheSilenceAfterAToneKeepsLameOutOfDenormalFloats) {
    test::TPulseServer pulse;
    ASSERT_TRUE(pulse.Running()) << "no PulseAudio server could be started";
    pulse.UseInThisProcess();
    ASSERT_TRUE(test::ChooseDevice(test::TPulseServer::DeviceName));
    TSeen recorded;
    const HRECORD channel = AE_RecordStart(44100, 2, AE_RECORD_PAUSE, Record, &recorded);
    ASSERT_NE(channel, 0u) << AE_ErrorGetCode();
    test::TEncodedOutput out;
    constexpr std::size_t Header = 4; // an MPEG-1 layer III frame header: the engine's MP3 encoder
    struct TStop {
        HENCODE Encoder = 0;
        ~TStop() {
            if (Encoder) AE_Encode_Stop(Encoder);
        }
    } started;
    started.Encoder = AE_Encode_Start(channel, "sh -c 'printf \"\\377\\373\\220\\144\"; exec cat'", 0x40001,
                                      test::CollectEncoded, &out);
    ASSERT_NE(started.Encoder, 0u) << AE_ErrorGetCode();
    ASSERT_TRUE(AE_ChannelPlay(channel, false));
    ASSERT_TRUE(test::WaitUntil([&] { return out.Size.load() >= Header + SecondBytes; }, 20000));

    const std::string server = "unix:" + pulse.Dir() + "/native";
    ASSERT_EQ(test::RunProgram(
                  {"pactl", "-s", server, "load-module", "module-sine", "sink=vdnull", "frequency=440"}),
              0);
    const bool toned = test::WaitUntil([&] { return recorded.Loud.load() > SecondBytes / 2; }, 10000);
    EXPECT_EQ(test::RunProgram({"pactl", "-s", server, "unload-module", "module-sine"}), 0);
    ASSERT_TRUE(toned) << "the tone never reached the capture";
    const std::size_t toneEnd = out.Size.load();
    ASSERT_TRUE(test::WaitUntil([&] { return out.Size.load() >= toneEnd + 5 * SecondBytes; }, 20000));
    AE_Encode_Stop(started.Encoder);
    started.Encoder = 0;
    AE_ChannelStop(channel);
    AE_RecordFree();

    const auto bytes = out.Take();
    std::vector<std::int16_t> pcm((bytes.size() - Header) / 4 * 2);
    std::memcpy(pcm.data(), bytes.data() + Header, pcm.size() * 2);
    // The tone ends at its last sample beyond the noise's reach; the silence is looked at from
    // half a second on, past what lame still holds of the tone.
    std::size_t last = pcm.size();
    while (last > 0 && std::abs(int(pcm[last - 1])) <= 1)
        --last;
    ASSERT_GT(last, 0u) << "no tone was fed";
    const std::size_t from = last / 2 + 44100 / 2;
    ASSERT_GT(pcm.size() / 2, from + 3 * 44100) << "three seconds of silence after the tone";
    std::vector<std::int16_t> zeros = pcm;
    std::fill(zeros.begin() + long(last), zeros.end(), std::int16_t(0));

    constexpr std::size_t FrameSamples = 1152; // an MP3 frame: a block of lame's work
    const test::TLameFloats fed = test::LameDenormalBlocks(pcm, FrameSamples, from);
    const test::TLameFloats bare = test::LameDenormalBlocks(zeros, FrameSamples, from);
    ASSERT_EQ(fed.Error, "");
    ASSERT_EQ(bare.Error, "");
    std::printf("silence after the tone: lame met denormal floats in %d of %d frames as fed, in %d of %d as "
                "zeros\n",
                fed.Denormal, fed.Blocks, bare.Denormal, bare.Blocks);
    EXPECT_GE(bare.Denormal, bare.Blocks * 3 / 4) << "zeros after a tone: lame's filters go denormal";
    EXPECT_LE(fed.Denormal, fed.Blocks / 20) << "the noise fed after the tone keeps them up";
}

} // namespace vd::audio
