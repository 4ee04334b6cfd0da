/*
 * Replaces a block in which every frame repeats with that frame plus low-bit noise in the caller's
 * buffer, and passes any other block back unchanged. Flat decides whether a block qualifies and
 * Apply picks the shape. The generator state and the sparse countdown carry over between calls, so
 * the noise continues across blocks.
 */
#include "platform/audio/SilenceNoise.h"

#include <algorithm>
#include <cstring>

namespace vd::audio {

bool TSilenceNoise::Flat(const std::int16_t* data, std::size_t size) const {
    const std::size_t frame = std::size_t(FChannels) * 2;
    // No channels, more than MaxChannels, a block shorter than one frame, or a partial trailing
    // frame all count as not flat, so Apply passes the data through.
    if (FChannels == 0 || FChannels > MaxChannels || size < frame || size % frame != 0) return false;
    // Each frame equals the one before it: the block against itself a frame on, in one compare.
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(data);
    return std::memcmp(bytes, bytes + frame, size - frame) == 0;
}

const std::int16_t* TSilenceNoise::Apply(const std::int16_t* data, std::size_t size, std::int16_t* out) {
    if (!Flat(data, size)) return data;
    std::int16_t level[MaxChannels];
    std::memcpy(level, data, std::size_t(FChannels) * 2);
    // For example, 4096 bytes of stereo is 4096 / 2 / 2 = 1024 frames.
    const std::size_t frames = size / 2 / FChannels;
    if (FShape == ENoiseShape::Held)
        FillHeld(level, frames, out);
    else
        FillSparse(level, frames, out);
    return out;
}

void TSilenceNoise::Frame(const std::int16_t* level, int offset, std::int16_t* out) const {
    for (unsigned c = 0; c < FChannels; ++c)
        out[c] = static_cast<std::int16_t>(std::clamp(level[c] + offset, -32768, 32767));
}

void TSilenceNoise::FillHeld(const std::int16_t* level, std::size_t frames, std::int16_t* out) {
    // Two bits a value, sixteen values from each step of the generator.
    std::uint32_t bits = 0;
    unsigned left = 0;
    for (std::size_t f = 0; f < frames; f += HoldFrames) {
        if (left == 0) {
            FState ^= FState << 13;
            FState ^= FState >> 17;
            FState ^= FState << 5;
            bits = FState;
            left = 16;
        }
        std::int16_t* first = out + f * FChannels;
        // Bit 0 minus bit 1: the bits 10 give 0 - 1 = -1.
        Frame(level, int(bits & 1) - int((bits >> 1) & 1), first);
        bits >>= 2;
        --left;
        // The last hold may be cut short: with 1020 frames, the final value covers only frames
        // 1016 to 1019.
        for (std::size_t k = 1; k < HoldFrames && f + k < frames; ++k)
            std::memcpy(first + k * FChannels, first, std::size_t(FChannels) * 2);
    }
}

void TSilenceNoise::FillSparse(const std::int16_t* level, std::size_t frames, std::int16_t* out) {
    // The spacing runs on across blocks, whatever their length.
    for (std::size_t f = 0; f < frames; ++f) {
        int offset = 0;
        // The countdown starts at 0, so the first flat frame gets +1. The next 255 frames keep the
        // plain level, and then -1 follows.
        if (FToSparse == 0) {
            offset = FSparseSign;
            FSparseSign = -FSparseSign;
            FToSparse = SparseFrames;
        }
        --FToSparse;
        Frame(level, offset, out + f * FChannels);
    }
}

} // namespace vd::audio
