#pragma once
// Pixels that only the program's default skin paints: a screenshot test checks them, so that a
// black, half-drawn or unskinned window fails it. The colours come from the skin generator's
// own table.
#include "tests/support/X11Kit.h"
#include "tools/skingen/SkinLook.h"

namespace vd::test {

// A colour of the default skin as the X server shows it (0xRRGGBB).
inline unsigned long ScreenRgb(TskColor c) {
    const auto v = static_cast<unsigned long>(c);
    return (v & 0xFF) << 16 | (v & 0xFF00) | (v >> 16 & 0xFF);
}

// The default skin's frame around an active window at (Left, Top), Width x Height, in Image: at
// mid-height on both sides the outline, the accent border and its deep inner line; in the
// middle of the top the outline over the caption band.
inline bool ShowsDefaultSkinFrame(const Grabbed& image, int left, int top, int width, int height) {
    using namespace skingen::look;
    const unsigned long side[] = {ScreenRgb(FrameOutline), ScreenRgb(Accent), ScreenRgb(Accent),
                                  ScreenRgb(AccentDeep)};
    const int middle = top + height / 2;
    for (int i = 0; i < 4; ++i)
        if (image.At(left + i, middle) != side[i] || image.At(left + width - 1 - i, middle) != side[i])
            return false;
    return image.At(left + width / 2, top) == ScreenRgb(FrameOutline) &&
           image.At(left + width / 2, top + 1) == ScreenRgb(AccentHi);
}

// How many pixels of the rectangle (every other one each way) show the default skin's colour C.
inline int CountSkinPixels(const Grabbed& image, int left, int top, int right, int bottom, TskColor c) {
    int n = 0;
    for (int y = top; y < bottom; y += 2)
        for (int x = left; x < right; x += 2)
            n += image.At(x, y) == ScreenRgb(c);
    return n;
}

} // namespace vd::test
