/*
 * Stores a picture as rows of blue, green and red bytes, each row padded to a multiple of four
 * bytes, so one buffer can be filled from a bitmap handle and drawn to a device as a 24-bit DIB.
 * Pictures come in through CreateSize, a TskBitmap or an HBITMAP, and go out to a device context
 * or a TskBitmap. The morph methods blend, wipe, slide or push another picture of the same size
 * into this one by a fraction K, and MorphByKind picks one by number. The image effects change the
 * picture in place, and ApplyImageEffect picks one with a fixed strength. On bad input these
 * functions return an empty picture or leave the picture unchanged; none of them reports an error.
 */
#include "skin/store/SkinEffectBmp.h"

#include "platform/gfx/Gdi.h"
#include "platform/gfx/Rounding.h"
#include "skin/store/SkinBitmap.h"
#include "skin/store/SkinBitmapHandle.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>

namespace vd {

namespace {

// Rounds half to even, so 2.5 becomes 2 and 3.5 becomes 4; every blend and effect below rounds
// through this.
int R(double v) {
    return RoundHalfEven(v);
}
// Saturates instead of wrapping: 250 + 24 stores 255.
Byte Clamp(int v) {
    return Byte(std::clamp(v, 0, 255));
}
double Limit01(double k) {
    return k < 0 ? 0 : (k > 1 ? 1 : k);
}

// One generator per thread with a fixed seed, so each thread replays the same noise sequence from
// its start and no state is shared between threads.
std::minstd_rand& NoiseGenerator() {
    thread_local std::minstd_rand generator(20061210u);
    return generator;
}

} // namespace

// A side below 1 or above TskBitmap::MaxSide gives an empty picture. The padding 3 × width needs
// equals width % 4: width 5 gives 15 + 1 = 16 bytes, width 6 gives 18 + 2 = 20. Pixels start as
// zero bytes.
TskEffectBmp TskEffectBmp::CreateSize(int width, int height) {
    TskEffectBmp b;
    if (width < 1 || height < 1 || width > TskBitmap::MaxSide || height > TskBitmap::MaxSide) return b;
    b.FWidth = width;
    b.FHeight = height;
    b.FStride = width * 3 + width % 4;
    b.FBits.assign(size_t(b.FStride) * size_t(height), 0);
    return b;
}

// A source whose size CreateSize rejects yields an empty picture, and the loops then do nothing.
TskEffectBmp TskEffectBmp::CreateFromBitmap(const TskBitmap& bitmap) {
    TskEffectBmp b = CreateSize(bitmap.Width(), bitmap.Height());
    for (int y = 0; y < b.FHeight; ++y)
        for (int x = 0; x < b.FWidth; ++x) {
            const TskColor c = bitmap.Pixel(x, y);
            Byte* p = b.Px(x, y);
            p[0] = Byte(skGetB(c));
            p[1] = Byte(skGetG(c));
            p[2] = Byte(skGetR(c));
        }
    return b;
}

// Read straight into the effect's rows: their layout is a top-down 24-bit DIB's.
TskEffectBmp TskEffectBmp::CreateFromBitmapHandle(HBITMAP bitmap) {
    BITMAP bm;
    if (!bitmap || !GetObjectA(bitmap, sizeof bm, &bm)) return {};
    // A negative height marks a top-down bitmap; only its size is used here.
    const int h = bm.bmHeight < 0 ? -bm.bmHeight : bm.bmHeight;
    TskEffectBmp b = CreateSize(bm.bmWidth, h);
    if (b.Empty()) return b;
    BITMAPINFO info = SkinBitmapInfo(bm.bmWidth, h, 24);
    // Copying fewer lines than the full height counts as failure and discards the partial copy.
    if (GetDIBits(nullptr, bitmap, 0, UINT(h), b.FBits.data(), &info, DIB_RGB_COLORS) != h) return {};
    return b;
}

void DrawEffectBmp(HDC dc, int x, int y, const TskEffectBmp& bitmap) {
    if (bitmap.Empty()) return;
    const BITMAPINFO info = SkinBitmapInfo(bitmap.Width(), bitmap.Height(), 24);
    SetDIBitsToDevice(dc, x, y, DWord(bitmap.Width()), DWord(bitmap.Height()), 0, 0, 0, UINT(bitmap.Height()),
                      bitmap.ScanLine(0), &info, DIB_RGB_COLORS);
}

void TskEffectBmp::Draw(HDC dc, int x, int y) const {
    DrawEffectBmp(dc, x, y, *this);
}

// Only pixels that land inside DEST are written, so a picture placed partly outside is clipped
// pixel by pixel.
void TskEffectBmp::Draw(TskBitmap& dest, int x, int y) const {
    for (int sy = 0; sy < FHeight; ++sy)
        for (int sx = 0; sx < FWidth; ++sx)
            if (dest.Contains(x + sx, y + sy)) {
                const Byte* p = Px(sx, sy);
                dest.SetPixel(x + sx, y + sy, skRGB(p[2], p[1], p[0]));
            }
}

TskBitmap TskEffectBmp::ToBitmap() const {
    TskBitmap b(FWidth, FHeight);
    Draw(b, 0, 0);
    return b;
}

// BUFFER must hold width × 3 bytes; the row padding is neither read nor written.
void TskEffectBmp::GetRow(int y, Byte* buffer) const {
    std::memcpy(buffer, ScanLine(y), size_t(FWidth) * 3);
}
void TskEffectBmp::SetRow(int y, const Byte* buffer) {
    std::memcpy(ScanLine(y), buffer, size_t(FWidth) * 3);
}

// Blue goes in the low byte and red in bits 16 to 23; SetPixel unpacks the same order.
std::uint32_t TskEffectBmp::GetPixel(int x, int y) const {
    const Byte* p = Px(x, y);
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16;
}

void TskEffectBmp::SetPixel(int x, int y, std::uint32_t value) {
    Byte* p = Px(x, y);
    p[0] = Byte(value);
    p[1] = Byte(value >> 8);
    p[2] = Byte(value >> 16);
}

// W is the share kept from OWN: 0 gives OTHER's colour, 1 keeps OWN, and 0.25 on 100 against 200
// gives 175.
void TskEffectBmp::BlendPixel(Byte* own, const Byte* other, double w) {
    for (int c = 0; c < 3; ++c)
        own[c] = Clamp(R(w * own[c] + (1 - w) * other[c]));
}

// Pictures of different sizes are left untouched; own 100, other 200 at k 0.25 gives 125.
void TskEffectBmp::Morph(const TskEffectBmp& other, double k) {
    if (!SameSize(other)) return;
    k = Limit01(k);
    for (int y = 0; y < FHeight; ++y) {
        Byte* own = ScanLine(y);
        const Byte* oth = other.ScanLine(y);
        for (int i = 0; i < FWidth * 3; ++i)
            own[i] = Clamp(R((1 - k) * own[i] + k * oth[i]));
    }
}

// Wipes along the longer side; a square wipes horizontally.
void TskEffectBmp::MorphGradient(const TskEffectBmp& other, double k) {
    if (FWidth < FHeight)
        MorphGradientVert(other, k);
    else
        MorphGradientHorz(other, k);
}

void TskEffectBmp::MorphGradientHorz(const TskEffectBmp& other, double k) {
    GradientAlong(other, k, false);
}
void TskEffectBmp::MorphGradientVert(const TskEffectBmp& other, double k) {
    GradientAlong(other, k, true);
}

void TskEffectBmp::GradientAlong(const TskEffectBmp& other, double k, bool vertical) {
    if (!SameSize(other) || std::isnan(k)) return;
    const int length = vertical ? FHeight : FWidth, across = vertical ? FWidth : FHeight;
    const int band = R(std::clamp(length * k, -1e9, 1e9));
    const int edge = (length - band) / 2;
    const double step = edge != 0 ? 1.0 / edge : 1.0;
    // Indexes stay inside the picture whatever K is.
    const int first = std::clamp(length / 2 - band / 2, 0, length - 1);
    const int last = std::clamp(band / 2 + length / 2, 0, length - 1);
    auto line = [&](int i, double w, bool copy) {
        for (int j = 0; j < across; ++j) {
            const int x = vertical ? j : i, y = vertical ? i : j;
            if (copy)
                std::memcpy(Px(x, y), other.Px(x, y), 3);
            else
                BlendPixel(Px(x, y), other.Px(x, y), w);
        }
    };
    for (int i = first; i <= last; ++i)
        line(i, 0, true);
    double w = 0;
    // Starting at the band's edge with weight 0 repeats that line's full copy; the weight then
    // climbs by step, capped at 1.
    for (int i = first; i >= 0; --i) {
        line(i, w, false);
        w = std::min(w + step, 1.0);
    }
    w = 0;
    for (int i = last; i < length; ++i) {
        line(i, w, false);
        w = std::min(w + step, 1.0);
    }
}

void TskEffectBmp::MorphLeftGradient(const TskEffectBmp& other, double k) {
    // One column would make G 0 and the step 1 / 0: such a picture is left as it is.
    if (!SameSize(other) || FWidth < 2 || std::isnan(k)) return;
    // Width 8, k 0.5: g is 4 and step 0.25, so column 0 becomes OTHER, columns 1 to 3 keep a
    // quarter, a half and three quarters of their own, and columns from 4 on are unchanged.
    const int g = std::clamp(R(std::clamp(FWidth * k, -1e9, 1e9)), 1, FWidth - 1);
    const double step = 1.0 / g;
    for (int y = 0; y < FHeight; ++y) {
        double w = 0;
        for (int x = 0; x <= g; ++x) {
            BlendPixel(Px(x, y), other.Px(x, y), w);
            w = std::min(w + step, 1.0);
        }
    }
}

void TskEffectBmp::MorphRightGradient(const TskEffectBmp& other, double k) {
    if (!SameSize(other) || FWidth < 1 || std::isnan(k)) return;
    // The mirror from the right edge: width 8, k 0.5 gives h 4, so column 7 becomes OTHER and
    // columns 6, 5 and 4 keep a quarter, a half and three quarters of their own.
    const int h = std::clamp(FWidth - R(std::clamp(FWidth * k, -1e9, 1e9)), 0, FWidth - 1);
    const double step = FWidth - h < 1 ? 1.0 : 1.0 / (FWidth - h);
    for (int y = 0; y < FHeight; ++y) {
        double w = 0;
        for (int x = FWidth - 1; x >= h; --x) {
            BlendPixel(Px(x, y), other.Px(x, y), w);
            w = std::min(w + step, 1.0);
        }
    }
}

void TskEffectBmp::MorphLeftSlide(const TskEffectBmp& other, double k) {
    // One column leaves C at 0: nothing slides.
    if (!SameSize(other) || FWidth < 2 || std::isnan(k)) return;
    // OTHER's rightmost c columns replace this picture's leftmost ones; width 10, k 0.3 gives c 3,
    // so columns 0 to 2 receive OTHER's columns 7 to 9.
    const int c = std::clamp(R(std::clamp(FWidth * k, -1e9, 1e9)), 1, FWidth - 1);
    for (int y = 0; y < FHeight; ++y)
        std::memcpy(Px(0, y), other.Px(FWidth - c, y), size_t(c) * 3);
}

void TskEffectBmp::MorphRightSlide(const TskEffectBmp& other, double k) {
    if (!SameSize(other) || FWidth < 2 || std::isnan(k)) return;
    // The mirror: OTHER's leftmost c columns replace the rightmost ones.
    const int c = std::clamp(R(std::clamp(FWidth * k, -1e9, 1e9)), 1, FWidth - 1);
    for (int y = 0; y < FHeight; ++y)
        std::memcpy(Px(FWidth - c, y), other.Px(0, y), size_t(c) * 3);
}

void TskEffectBmp::MorphPush(const TskEffectBmp& other, double k) {
    if (!SameSize(other) || FWidth < 1 || std::isnan(k)) return;
    // This picture moves right by b + 1 columns and OTHER's last b + 1 columns fill the gap. Width
    // 6, k 0.5: b is 3, columns 4 and 5 take the old columns 0 and 1, and columns 0 to 3 take
    // OTHER's columns 2 to 5.
    const int b = std::clamp(R(std::clamp(FWidth * k, -1e9, 1e9)), 0, FWidth - 1);
    for (int y = 0; y < FHeight; ++y) {
        // Walking from the right reads each source column before it is overwritten; column b's
        // copy of column 0 is then replaced by the fill.
        for (int x = FWidth - 1; x >= b; --x)
            std::memcpy(Px(x, y), Px(std::max(x - b - 1, 0), y), 3);
        std::memcpy(Px(0, y), other.Px(FWidth - b - 1, y), size_t(b + 1) * 3);
    }
}

// Any number outside 0 to 6 leaves the picture unchanged.
void TskEffectBmp::MorphByKind(int kind, const TskEffectBmp& other, double k) {
    switch (kind) {
    case 0:
        Morph(other, k);
        break;
    case 1:
        MorphGradient(other, k);
        break;
    case 2:
        MorphLeftGradient(other, k);
        break;
    case 3:
        MorphRightGradient(other, k);
        break;
    case 4:
        MorphLeftSlide(other, k);
        break;
    case 5:
        MorphRightSlide(other, k);
        break;
    case 6:
        MorphPush(other, k);
        break;
    default:
        break;
    }
}

// Moves each byte toward white: 100 at k 0.5 gives 177.5, rounded to 178.
void TskEffectBmp::Brightness(double k) {
    k = Limit01(k);
    for (int y = 0; y < FHeight; ++y) {
        Byte* p = ScanLine(y);
        for (int i = 0; i < FWidth * 3; ++i)
            p[i] = Clamp(R((1 - k) * p[i] + k * 255));
    }
}

// Scales each byte toward black: 200 at k 0.3 gives 140.
void TskEffectBmp::Darkness(double k) {
    k = Limit01(k);
    for (int y = 0; y < FHeight; ++y) {
        Byte* p = ScanLine(y);
        for (int i = 0; i < FWidth * 3; ++i)
            p[i] = Clamp(R((1 - k) * p[i]));
    }
}

void TskEffectBmp::GrayScale() {
    for (int y = 0; y < FHeight; ++y)
        for (int x = 0; x < FWidth; ++x) {
            Byte* p = Px(x, y);
            // Pure red 255 gives 76.5, rounded to 76.
            const Byte g = Clamp(R(0.3 * p[2] + 0.59 * p[1] + 0.11 * p[0]));
            p[0] = p[1] = p[2] = g;
        }
}

void TskEffectBmp::Noise(int amount) {
    if (amount < 1) return;
    std::uniform_int_distribution<int> pick(0, amount - 1);
    for (int y = 0; y < FHeight; ++y)
        for (int x = 0; x < FWidth; ++x) {
            // One offset per pixel, shared by its three channels, changes brightness without
            // tinting; amount 50 gives offsets from -25 to 24.
            const int d = pick(NoiseGenerator()) - amount / 2;
            Byte* p = Px(x, y);
            for (int c = 0; c < 3; ++c)
                p[c] = Clamp(p[c] + d);
        }
}

void TskEffectBmp::SplitBlur(int amount) {
    // A distance that reaches past the picture has no four neighbours to average.
    if (amount <= 0 || amount >= FWidth || amount >= FHeight) return;
    for (int y = 0; y < FHeight; ++y) {
        const int up = y - amount < 0 ? y : y - amount;
        const int down = y + amount >= FHeight ? FHeight - y : y + amount;
        for (int x = 0; x < FWidth; ++x) {
            const int left = x - amount < 0 ? x : x - amount;
            const int right = x + amount >= FWidth ? FWidth - x : x + amount;
            Byte* p = Px(x, y);
            // Each channel becomes the truncated mean of four diagonal neighbours; their sum is at
            // most 1020, so the shift by 2 fits a byte.
            for (int c = 0; c < 3; ++c)
                p[c] =
                    Byte((Px(left, up)[c] + Px(left, down)[c] + Px(right, up)[c] + Px(right, down)[c]) >> 2);
        }
    }
}

// XOR with 255 equals 255 minus the value: 200 becomes 55.
void TskEffectBmp::Invert() {
    for (int y = 0; y < FHeight; ++y) {
        Byte* p = ScanLine(y);
        for (int i = 0; i < FWidth * 3; ++i)
            p[i] ^= 255;
    }
}

// Numbers outside 0 to 5 do nothing.
void TskEffectBmp::ApplyImageEffect(int effect) {
    switch (effect) {
    case 0:
        Brightness(0.5);
        break;
    case 1:
        Darkness(0.3);
        break;
    case 2:
        GrayScale();
        break;
    case 3:
        Noise(50);
        break;
    case 4:
        SplitBlur(1);
        break;
    case 5:
        Invert();
        break;
    default:
        break;
    }
}

// DEST must already be height × width, or nothing is written. Source (x, y) lands at (y,
// width-1-x), a quarter turn anticlockwise: the top-right pixel becomes DEST's top-left.
void TskEffectBmp::CopyRotatedLeft(TskEffectBmp& dest) const {
    if (Empty() || dest.FWidth != FHeight || dest.FHeight != FWidth) return;
    for (int y = 0; y < FHeight; ++y)
        for (int x = 0; x < FWidth; ++x)
            dest.SetPixel(y, FWidth - 1 - x, GetPixel(x, y));
}

// Source (x, y) lands at (height-1-y, x), a quarter turn clockwise: the top-left pixel becomes
// DEST's top-right.
void TskEffectBmp::CopyRotatedRight(TskEffectBmp& dest) const {
    if (Empty() || dest.FWidth != FHeight || dest.FHeight != FWidth) return;
    for (int y = 0; y < FHeight; ++y)
        for (int x = 0; x < FWidth; ++x)
            dest.SetPixel(FHeight - 1 - y, x, GetPixel(x, y));
}

// DEST must have this size; row y lands in row height-1-y.
void TskEffectBmp::CopyFlippedVert(TskEffectBmp& dest) const {
    if (Empty() || dest.FWidth != FWidth || dest.FHeight != FHeight) return;
    for (int y = 0; y < FHeight; ++y)
        for (int x = 0; x < FWidth; ++x)
            dest.SetPixel(x, FHeight - 1 - y, GetPixel(x, y));
}

} // namespace vd
