#pragma once
// Helpers of the skin store tests: coordinate-encoded pictures and little-endian fields.
#include "skin/store/SkinBitmap.h"

#include <vector>

namespace vd::test {

// Pixel (x, y) = RGB(x, y, tag): every composed pixel names its source pixel.
inline TskBitmap CoordBitmap(int w, int h, int tag = 7) {
    TskBitmap b(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b.SetPixel(x, y, skRGB(x, y, tag));
    return b;
}

inline void PutInt32(std::vector<Byte>& out, int v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(Byte(unsigned(v) >> (8 * i)));
}

} // namespace vd::test
