/*
 * Checks the BMP reader and writer: a picture written at 24, 32 or 1 bits per pixel reads back
 * equal, and the writer gives no bytes for an empty picture. Paletted 4- and 8-bit images decode
 * through their palette, and top-down rows (negative height) keep their order. Headers with
 * out-of-range fields, and buffers cut short, are refused with a message and an empty output.
 * MakeBmp builds images by hand, field by field, so each case controls exactly one header value.
 */
#include "skin/store/SkinBmpFile.h"
#include "tests/skin/store/StoreTestUtil.h"

#include <gtest/gtest.h>

#include <cstring>
#include <span>

namespace vd {
namespace {

using test::CoordBitmap;

// Writes v little-endian into b[at] to b[at+3]; the caller must already have sized b to hold them.
void Put32At(std::vector<Byte>& b, size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b[at + size_t(i)] = Byte(v >> (8 * i));
}

// A BMP image with the given header fields and raw palette and pixel bytes.
std::vector<Byte> MakeBmp(int w, int h, int bpp, std::vector<Byte> palette, std::vector<Byte> pixels) {
    // 54 bytes are the 14-byte file header plus the 40-byte info header. Every field not set below
    // stays zero, so compression is none and biClrUsed is 0.
    std::vector<Byte> b(54, 0);
    b[0] = 'B';
    b[1] = 'M';
    // Offsets 2 and 10 are the file size and the pixel offset; both count the palette bytes that
    // sit between the header and the pixels.
    Put32At(b, 2, std::uint32_t(54 + palette.size() + pixels.size()));
    Put32At(b, 10, std::uint32_t(54 + palette.size()));
    Put32At(b, 14, 40);
    Put32At(b, 18, std::uint32_t(w));
    Put32At(b, 22, std::uint32_t(h));
    b[26] = 1;
    b[28] = Byte(bpp);
    b.insert(b.end(), palette.begin(), palette.end());
    b.insert(b.end(), pixels.begin(), pixels.end());
    return b;
}

TEST(BmpFile, RoundTripsAtEveryWrittenDepth) {
    TskBitmap src = CoordBitmap(5, 3);
    for (int bpp : {24, 32}) {
        std::vector<Byte> bytes = WriteBmpImage(src, bpp);
        // The extra byte after the image lets the test check that Consumed stops at the image's
        // end and does not swallow what follows it.
        bytes.push_back(0xAB); // the next item of a container
        TskBitmap back;
        TskBmpReadResult r = ReadBmpImage(bytes, back);
        ASSERT_TRUE(r.Ok) << r.Error;
        EXPECT_EQ(r.Consumed, bytes.size() - 1);
        EXPECT_EQ(back, src) << bpp;
    }
    TskBitmap mask(9, 2);
    mask.Fill(skRGB(255, 255, 255));
    mask.SetPixel(0, 0, 0);
    mask.SetPixel(8, 1, 0);
    TskBitmap back;
    // At 1 bit per pixel a white picture with two black pixels, at opposite corners, reads back
    // equal.
    ASSERT_TRUE(ReadBmpImage(WriteBmpImage(mask, 1), back).Ok);
    EXPECT_EQ(back, mask);
    // An empty picture has no image: a container stores it as its flag alone.
    EXPECT_TRUE(WriteBmpImage(TskBitmap()).empty());
}

TEST(BmpFile, PalettedDepthsAndTopDownRows) {
    // 4 bits: 3 x 1, indexes 1, 2, 0; palette entries are B, G, R, 0.
    std::vector<Byte> palette4 = {0, 0, 0, 0, 0, 0, 255, 0, 0, 255, 0, 0};
    palette4.resize(16 * 4, 0);
    TskBitmap b4;
    // The byte 0x12 holds pixel 0 in its high nibble (index 1, whose palette entry is red) and
    // pixel 1 in its low nibble (index 2, green). The next byte's high nibble gives index 0, and
    // the row is padded to four bytes.
    ASSERT_TRUE(ReadBmpImage(MakeBmp(3, 1, 4, palette4, {0x12, 0x00, 0, 0}), b4).Ok);
    EXPECT_EQ(b4.Pixel(0, 0), skRGB(255, 0, 0));
    EXPECT_EQ(b4.Pixel(1, 0), skRGB(0, 255, 0));
    EXPECT_EQ(b4.Pixel(2, 0), 0);

    // 8 bits, two rows top-down (negative height), with a short palette (biClrUsed = 2).
    std::vector<Byte> bytes = MakeBmp(1, -2, 8, {10, 20, 30, 0, 40, 50, 60, 0}, {0, 0, 0, 0, 1, 0, 0, 0});
    // Offset 46 is biClrUsed; setting it to 2 tells the reader that the palette has only the two
    // 4-byte entries actually present.
    Put32At(bytes, 46, 2);
    TskBitmap b8;
    ASSERT_TRUE(ReadBmpImage(bytes, b8).Ok);
    EXPECT_EQ(b8.Pixel(0, 0), skRGB(30, 20, 10));
    EXPECT_EQ(b8.Pixel(0, 1), skRGB(60, 50, 40));
}

// Each case patches one field of a valid 4 x 4 image. Every case must fail, give a non-empty
// Error, and leave out empty.
TEST(BmpFile, RejectsLyingHeadersWithoutReadingPastTheBuffer) {
    const std::vector<Byte> good = WriteBmpImage(CoordBitmap(4, 4));
    struct Case {
        const char* Name;
        size_t At;
        std::uint32_t Value;
    } cases[] = {
        {"width 0", 18, 0},
        {"width above 16384", 18, 16385},
        {"negative width", 18, 0xFFFFFFFF},
        {"height 0", 22, 0},
        {"height above 16384", 22, 16385},
        {"height below -16384", 22, std::uint32_t(-16385)},
        {"huge height", 22, 0x7FFFFFFF},
        {"depth 16", 28, 16},
        {"compressed", 30, 1},
        {"offset past end", 10, 100000},
        {"offset into header", 10, 20},
        {"info size", 14, 0xFFFFFFF0},
        {"huge palette", 46, 300},
    };
    for (const Case& c : cases) {
        std::vector<Byte> bad = good;
        // A palette count only matters for a paletted depth, so this case first switches the depth
        // byte to 8.
        if (std::strcmp(c.Name, "huge palette") == 0) bad[28] = 8;
        Put32At(bad, c.At, c.Value);
        TskBitmap out;
        TskBmpReadResult r = ReadBmpImage(bad, out);
        EXPECT_FALSE(r.Ok) << c.Name;
        EXPECT_FALSE(r.Error.empty()) << c.Name;
        EXPECT_TRUE(out.Empty()) << c.Name;
    }
    // Cut lengths: nothing at all, inside the signature, one byte short of the full header, and
    // one byte short of the whole image.
    for (size_t cut : {size_t(0), size_t(2), size_t(53), good.size() - 1}) {
        TskBitmap out;
        EXPECT_FALSE(ReadBmpImage(std::span<const Byte>(good.data(), cut), out).Ok) << cut;
    }
    std::vector<Byte> notBmp = good;
    notBmp[0] = 'X';
    TskBitmap out;
    EXPECT_FALSE(ReadBmpImage(notBmp, out).Ok);
}

} // namespace
} // namespace vd
