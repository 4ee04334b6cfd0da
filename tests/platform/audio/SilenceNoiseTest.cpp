#include "platform/audio/SilenceNoise.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace vd::audio {
namespace {

std::vector<std::int16_t> Block(const std::vector<std::int16_t>& frame, std::size_t frames) {
    std::vector<std::int16_t> block;
    for (std::size_t f = 0; f < frames; ++f)
        block.insert(block.end(), frame.begin(), frame.end());
    return block;
}

// A block that holds one frame throughout gets -1, 0, 0 or +1 around each channel's own level
// (clamped at the ends of the range), the same on every channel, each value held for
// HoldFrames frames
// (the last run cut short by the block's end), and the next block other noise.
TEST(SilenceNoise, AFlatBlockGetsTriangularNoiseAroundEachChannelsLevelTheSameOnEveryChannelAndHeld) {
    const std::vector<std::vector<std::int16_t>> frames = {
        {0}, {1000, -32768}, {32767, 0, -5, 7, 100, -100}, {0, 0, 0, 0, 0, 0, 0, 0}};
    constexpr std::size_t Frames = 4410;
    for (const auto& frame : frames) {
        const auto channels = static_cast<unsigned>(frame.size());
        TSilenceNoise noise(channels);
        const auto block = Block(frame, Frames);
        std::vector<std::int16_t> out(block.size()), previous;
        for (int round = 0; round < 2; ++round) {
            ASSERT_EQ(noise.Apply(block.data(), block.size() * 2, out.data()), out.data()) << channels;
            for (unsigned c = 0; c < channels; ++c) {
                int counts[3] = {}; // below, at and above the level
                for (std::size_t f = 0; f < Frames; ++f) {
                    const int d = out[f * channels + c] - frame[c];
                    ASSERT_LE(std::abs(d), 1) << channels << " channels, frame " << f << ", channel " << c;
                    ASSERT_EQ(out[f * channels + c], out[(f - f % TSilenceNoise::HoldFrames) * channels + c])
                        << channels << " channels, frame " << f << ", channel " << c;
                    ++counts[d + 1];
                }
                // A quarter on either side, half at the level; the clamped side folds into it.
                const int quarter = int(Frames) / 4, slack = int(Frames) / 12;
                if (frame[c] > -32768) {
                    EXPECT_NEAR(counts[0], quarter, slack) << channels << "/" << c;
                }
                if (frame[c] < 32767) {
                    EXPECT_NEAR(counts[2], quarter, slack) << channels << "/" << c;
                }
            }
            // Where no channel is clamped, every channel moves by the same value.
            for (std::size_t f = 0; f < Frames; ++f)
                for (unsigned c = 1; c < channels; ++c)
                    if (std::abs(frame[c]) < 32767 && std::abs(frame[0]) < 32767) {
                        ASSERT_EQ(out[f * channels + c] - frame[c], out[f * channels] - frame[0])
                            << channels << " channels, frame " << f << ", channel " << c;
                    }
            EXPECT_NE(out, previous) << channels << " channels: the same noise twice";
            previous = out;
        }
    }
}

// The sparse shape puts +1, then -1, on every channel at one frame in SparseFrames and leaves the
// rest at the level; the spacing runs on across blocks of any length.
TEST(SilenceNoise, TheSparseShapeMarksOneFrameInSparseFramesWithAlternatingSigns) {
    const std::vector<std::int16_t> frame = {0, -200, 32767};
    const auto channels = static_cast<unsigned>(frame.size());
    TSilenceNoise noise(channels, ENoiseShape::Sparse);
    std::vector<int> offsets; // of channel 0, every frame of every block in order
    for (std::size_t frames : {1000u, 77u, 4410u, 1u, 3000u}) {
        const auto block = Block(frame, frames);
        std::vector<std::int16_t> out(block.size());
        ASSERT_EQ(noise.Apply(block.data(), block.size() * 2, out.data()), out.data()) << frames;
        for (std::size_t f = 0; f < frames; ++f) {
            const int d = out[f * channels] - frame[0];
            ASSERT_EQ(out[f * channels + 1] - frame[1], d) << "frame " << f << " of " << frames;
            ASSERT_EQ(out[f * channels + 2], d > 0 ? 32767 : 32767 + d) << "frame " << f << " of " << frames;
            offsets.push_back(d);
        }
    }
    int expected = 1;
    for (std::size_t at = 0; at < offsets.size(); ++at) {
        if (at % TSilenceNoise::SparseFrames != 0) {
            ASSERT_EQ(offsets[at], 0) << "frame " << at;
            continue;
        }
        ASSERT_EQ(offsets[at], expected) << "frame " << at;
        expected = -expected;
    }
}

// Anything but one frame throughout goes to the encoders as it is.
TEST(SilenceNoise, EveryOtherBlockIsLeftAsItIs) {
    struct TCase {
        const char* Name;
        unsigned Channels;
        std::vector<std::int16_t> Block;
    };
    auto lastDiffers = Block({3, 3}, 1000);
    lastDiffers.back() = 4;
    auto firstDiffers = Block({3, 3}, 1000);
    firstDiffers.front() = 4;
    const std::vector<TCase> cases = {
        {"the last sample differs", 2, lastDiffers},
        {"the first sample differs", 2, firstDiffers},
        {"a part frame at the end", 2, Block({3}, 2001)},
        {"an empty block", 2, {}},
        {"more channels than it takes", 9, Block({0, 0, 0, 0, 0, 0, 0, 0, 0}, 100)},
        {"no channels", 0, Block({0}, 100)},
    };
    for (const auto& c : cases)
        for (const auto shape : {ENoiseShape::Held, ENoiseShape::Sparse}) {
            TSilenceNoise noise(c.Channels, shape);
            std::vector<std::int16_t> out(c.Block.size());
            EXPECT_FALSE(noise.Flat(c.Block.data(), c.Block.size() * 2)) << c.Name;
            EXPECT_EQ(noise.Apply(c.Block.data(), c.Block.size() * 2, out.data()), c.Block.data()) << c.Name;
        }
}

} // namespace
} // namespace vd::audio
