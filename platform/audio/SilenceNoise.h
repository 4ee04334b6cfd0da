#pragma once
// Digital silence goes to the encoders with noise at the lowest bit (about -93 dBFS, not
// audible): a Vorbis encoder makes almost nothing of true silence and writes a page only every
// 6 to 12 s, longer than a server waits before it drops a source as gone, and an AAC encoder's
// frames shrink to a few bytes that a server hands on seconds apart. An MP3 encoder keeps its
// frames on true silence, but once it has had sound, lame's filters decay into denormal floats,
// which some CPUs work on many times slower: it gets a sparse noise that keeps them up. Made at
// most once per block and shape on the capture thread.
#include <cstddef>
#include <cstdint>

namespace vd::audio {

enum class ENoiseShape : std::uint8_t {
    // Triangular noise (-1, 0, 0 or +1), the same on every channel, each value held for
    // HoldFrames frames: for Ogg and AAC, whose output must keep coming.
    Held,
    // +1 or -1 on every channel at one frame in SparseFrames, the sign alternating: for MP3,
    // which needs only its filters kept out of the denormal range.
    Sparse,
};

class TSilenceNoise {
public:
    static constexpr unsigned MaxChannels = 8;
    // Each value holds for this many frames, which keeps the noise's energy below 5.5 kHz, and
    // the same value on every channel leaves the stereo side channel empty: oggenc works on it
    // about as much as on a tone (white noise cost 1.35 to 1.5 times) and still fills a page
    // every 0.6 s at 128 kbit/s, 2.4 s at 48.
    static constexpr std::size_t HoldFrames = 8;
    // About 6 ms: the loudness filters' state, stored as floats, then stays above 1e-16 after a
    // tone (at 1,024 frames it still went denormal for a third of the time), and lame works on it
    // about as much as on the tone, where the dense noise cost it 1.6 times.
    static constexpr std::size_t SparseFrames = 256;

    explicit TSilenceNoise(unsigned channels, ENoiseShape shape = ENoiseShape::Held)
        : FChannels(channels), FShape(shape) {}

    // Every frame of the block is the same one: digital silence (or a constant level).
    bool Flat(const std::int16_t* data, std::size_t size) const;
    // The block the encoders get: data itself, or, when it is Flat, out (which holds size
    // bytes) filled with that frame plus the noise of this shape. Never allocates.
    const std::int16_t* Apply(const std::int16_t* data, std::size_t size, std::int16_t* out);

private:
    void FillHeld(const std::int16_t* level, std::size_t frames, std::int16_t* out);
    void FillSparse(const std::int16_t* level, std::size_t frames, std::int16_t* out);
    void Frame(const std::int16_t* level, int offset, std::int16_t* out) const;

    unsigned FChannels;
    ENoiseShape FShape;
    std::uint32_t FState = 0x9E3779B9u; // xorshift32
    std::size_t FToSparse = 0;          // frames before the next sparse value
    int FSparseSign = 1;
};

} // namespace vd::audio
