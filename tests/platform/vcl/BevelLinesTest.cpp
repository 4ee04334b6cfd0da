/*
 * Draws each bevel shape onto a white 10x8 bitmap with DrawBevelLines and compares every pixel
 * with the expected picture. The line shapes must produce exactly two full-length lines in red
 * then lime on their edge, and every other shape must leave the bitmap untouched.
 */
#include "tests/support/VclFixture.h"

#include "platform/vcl/BevelLines.h"
#include "platform/vcl/Bitmap.h"

#include <vector>

namespace vd::test {
namespace {

// Small enough to check every pixel. The right and bottom lines sit at kW-2 and kH-2 so that the
// second line ends on the last column or row.
constexpr int kW = 10, kH = 8;

// Colour of every pixel after drawing shape on white, row by row.
std::vector<TColor> Drawn(TBevelShape shape) {
    // The white fill gives a known background, so any pixel the bevel drawing did not touch reads
    // clWhite.
    TBitmap bmp(kW, kH);
    bmp.Canvas().Brush().Color = clWhite;
    bmp.Canvas().FillRect({0, 0, kW, kH});
    DrawBevelLines(bmp.Canvas(), shape, kW, kH, clRed, clLime);
    // Row-major, so pixel (x, y) is at index y * kW + x.
    std::vector<TColor> out;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            out.push_back(bmp.Canvas().Pixel(x, y));
    return out;
}

// Across means a horizontal line, so a row index is compared with At; otherwise a column index is.
// For example, bsBottomLine expects red on row 6 and lime on row 7 across all 10 columns.
TEST(BevelLinesTest, EachLineShapeDrawsTwoFullLinesOnItsSide) {
    // The first colour on the line given, the second on the one after it.
    struct Case {
        TBevelShape Shape;
        bool Across;
        int At;
    } const cases[] = {{bsTopLine, true, 0},
                       {bsBottomLine, true, kH - 2},
                       {bsLeftLine, false, 0},
                       {bsRightLine, false, kW - 2}};
    for (const Case& k : cases) {
        const std::vector<TColor> px = Drawn(k.Shape);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const int along = k.Across ? y : x;
                // Red on the At line, lime on the line after it, white everywhere else.
                const TColor want = along == k.At ? clRed : along == k.At + 1 ? clLime : clWhite;
                EXPECT_EQ(px[static_cast<size_t>(y * kW + x)], want)
                    << "shape " << k.Shape << " at " << x << "," << y;
            }
    }
}

// These shapes draw nothing through DrawBevelLines, so the bitmap must stay all white.
TEST(BevelLinesTest, OtherShapesAreLeftToTheirBevel) {
    for (TBevelShape shape : {bsBox, bsFrame, bsSpacer})
        EXPECT_EQ(Drawn(shape), std::vector<TColor>(kW * kH, clWhite)) << "shape " << shape;
}

} // namespace
} // namespace vd::test
