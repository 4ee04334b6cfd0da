// The encoder's output as the cast follows its Ogg pages: any bytes, fed whole or in two pieces
// split where the first byte says, must give the same answer.
#include <cstddef>
#include <cstdint>

#include "platform/audio/cast/OggHeaderScan.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vd::audio::TOggHeaderScan whole, pieces;
    whole.Feed(data, size);
    const std::size_t split = size ? data[0] * size / 256 : 0;
    pieces.Feed(data, split);
    pieces.Feed(data + split, size - split);
    if (whole.Complete() != pieces.Complete() || whole.Failed() != pieces.Failed()) __builtin_trap();
    return 0;
}
