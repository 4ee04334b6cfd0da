/*
 * Copies pixels between TskBitmap and device-independent bitmaps, both ways through top-down
 * headers from SkinBitmapInfo: out as a 24-bit DIB section, in through GetDIBits at 32 bits.
 */
#include "skin/store/SkinBitmapHandle.h"

#include "platform/gfx/Gdi.h"
#include "skin/store/SkinBitmap.h"

#include <cstdint>
#include <vector>

namespace vd {

BITMAPINFO SkinBitmapInfo(int w, int h, int bitCount) {
    BITMAPINFO info{};
    // 40 is the size of BITMAPINFOHEADER.
    info.bmiHeader.biSize = 40;
    info.bmiHeader.biWidth = w;
    // A negative height makes row 0 the top row, matching the y loops on both sides.
    info.bmiHeader.biHeight = -h;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = Word(bitCount);
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

UniqueBitmap CreateSkinBitmapHandle(const TskBitmap& bitmap) {
    if (bitmap.Empty()) return UniqueBitmap();
    BITMAPINFO info = SkinBitmapInfo(bitmap.Width(), bitmap.Height(), 24);
    void* bits = nullptr;
    UniqueBitmap handle(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!handle || !bits) return UniqueBitmap();
    // 24-bit rows pad to 4 bytes, e.g. width 5 gives 15 bytes, rounded up to 16.
    const size_t stride = (size_t(bitmap.Width()) * 3 + 3) / 4 * 4;
    for (int y = 0; y < bitmap.Height(); ++y) {
        Byte* row = static_cast<Byte*>(bits) + size_t(y) * stride;
        for (int x = 0; x < bitmap.Width(); ++x) {
            const TskColor c = bitmap.Pixel(x, y);
            // DIB pixels store blue, green, red in that byte order.
            row[3 * x] = Byte(skGetB(c));
            row[3 * x + 1] = Byte(skGetG(c));
            row[3 * x + 2] = Byte(skGetR(c));
        }
    }
    return handle;
}

TskBitmap SkinBitmapFromHandle(HBITMAP bitmap) {
    TskBitmap out;
    BITMAP bm;
    if (!bitmap || !GetObjectA(bitmap, sizeof bm, &bm) || bm.bmWidth <= 0 || bm.bmHeight <= 0) return out;
    const int h = bm.bmHeight < 0 ? -bm.bmHeight : bm.bmHeight;
    if (!out.SetSize(bm.bmWidth, h)) return out;
    BITMAPINFO info = SkinBitmapInfo(bm.bmWidth, h, 32);
    std::vector<std::uint32_t> px(size_t(bm.bmWidth) * size_t(h));
    // GetDIBits returns the scan lines it copied; any shortfall leaves the picture empty.
    if (GetDIBits(nullptr, bitmap, 0, UINT(h), px.data(), &info, DIB_RGB_COLORS) != h) {
        out.Clear();
        return out;
    }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < bm.bmWidth; ++x) {
            const std::uint32_t p = px[size_t(y) * size_t(bm.bmWidth) + size_t(x)];
            // Read as a 32-bit word, each pixel holds red in bits 16 to 23, green in 8 to 15 and
            // blue in 0 to 7.
            out.SetPixel(x, y, skRGB(int(p >> 16 & 255), int(p >> 8 & 255), int(p & 255)));
        }
    return out;
}

} // namespace vd
