#pragma once
// Digital silence goes to the encoders with noise at the lowest bit (about -93 dBFS, not
// audible): a Vorbis encoder makes almost nothing of true silence and writes a page only every
// 6 to 12 s, longer than a server waits before it drops a source as gone, and an AAC encoder's
// frames shrink to a few bytes that a server hands on seconds apart. Made at most once per block
// on the capture thread, and only for the encoders that write Ogg or AAC: MP3 frames keep their
// size on true silence, and the noise only made lame work harder.
#include <cstddef>
#include <cstdint>

namespace vd::audio {

class TSilenceNoise {
public:
    static constexpr unsigned MaxChannels = 8;
    // Each value holds for this many frames, which keeps the noise's energy below 11 kHz: oggenc
    // spends a third fewer bits on it than on white noise, and less work (at 128 kbit/s about 1.3
    // times what a tone costs it, where white noise cost 1.45), and its pages still come as often.
    static constexpr std::size_t HoldFrames = 4;

    explicit TSilenceNoise(unsigned channels) : FChannels(channels) {}

    // The block the encoders get: data itself, or, when every frame of it is the same, out
    // (which holds size bytes) filled with that frame plus triangular noise (-1, 0, 0 or +1)
    // on each channel, held for HoldFrames frames. Never allocates.
    const std::int16_t* Apply(const std::int16_t* data, std::size_t size, std::int16_t* out);

private:
    bool Flat(const std::int16_t* data, std::size_t size) const;

    unsigned FChannels;
    std::uint32_t FState = 0x9E3779B9u; // xorshift32
};

} // namespace vd::audio
