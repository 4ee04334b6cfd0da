#pragma once
// The MP3 encoder's own library (the one the lame program runs on), loaded at run time, encoding
// PCM as the program's lame command line has it: 44.1 kHz stereo at a constant 128 kbit/s, with
// the loudness (ReplayGain) analysis the lame program does by default. After each block the
// processor's sticky "denormal operand" flag tells whether lame worked on a denormal float in it:
// the cause of the cost of silence after sound on CPUs that take such a float many times slower,
// and seen on every x86 CPU, whatever its speed or load.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vd::audio::test {

struct TLameFloats {
    int Blocks = 0;   // blocks looked at
    int Denormal = 0; // of which lame met a denormal float in
    std::string Error;
};

// Encodes interleaved 16-bit stereo `pcm` in blocks of blockFrames frames, and looks at those
// that start at fromFrame or later.
TLameFloats LameDenormalBlocks(const std::vector<std::int16_t>& pcm, std::size_t blockFrames,
                               std::size_t fromFrame);

} // namespace vd::audio::test
