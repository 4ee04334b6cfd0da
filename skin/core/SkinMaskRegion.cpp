/*
 * Turns the black pixels of a skin mask into a window region, and builds the region of a skinned
 * window at any size. ScanMaskRegionData encodes each horizontal run of black pixels as a one-row
 * rectangle after a 32-byte header. RegionFromRegionData reads that encoding back into a
 * TskRegion, and RegionFromMaskBitmap chains the two. For a resized window, ComposeSkinMask cuts
 * and tiles the mask's border into four pieces laid out like the new face. BuildSkinRegion then
 * unites the new client rectangle with the scanned region of each piece, each moved to its place
 * in the window.
 */
#include "skin/core/SkinMaskRegion.h"

#include "skin/core/SkinCompose.h"
#include "skin/core/SkinFBitmap.h"
#include "skin/core/SkinGeometry.h"
#include "skin/store/SkinBitmap.h"
#include "skin/store/SkinDraw.h"

#include <algorithm>
#include <cstdint>

namespace vd {

namespace {

// The header holds 32-bit fields at offsets 0 (its own size), 4 (type), 8 (rectangle count) and 16
// to 28 (bounds), and offset 12 stays zero. Each rectangle after it takes 16 bytes: left, top,
// right and bottom.
constexpr int kHeaderSize = 32;
constexpr int kRectSize = 16;

// The border pieces of one window region hold at most this many pixels (a window 16384 pixels
// wide with a caption of 128 rows takes half of it); their runs and rows are what the region
// stores.
constexpr std::int64_t kMaxRegionPiecePixels = std::int64_t(1) << 22;

// Writes V little-endian, lowest byte first; bytes AT to AT + 3 must already exist in D.
void Put32(std::vector<Byte>& d, size_t at, std::int32_t v) {
    for (int i = 0; i < 4; ++i)
        d[at + size_t(i)] = Byte(std::uint32_t(v) >> (8 * i));
}

// Reads the four bytes at AT as a little-endian value, the inverse of Put32; callers check that
// the span is long enough first.
std::int32_t Get32(std::span<const Byte> d, size_t at) {
    return static_cast<std::int32_t>(std::uint32_t(d[at]) | std::uint32_t(d[at + 1]) << 8 |
                                     std::uint32_t(d[at + 2]) << 16 | std::uint32_t(d[at + 3]) << 24);
}

// A fresh mask piece: everything outside until a piece of the skin's mask is copied in.
bool NewPiece(TskBitmap& piece, int w, int h) {
    if (!piece.SetSize(w, h)) return false;
    // White stands for outside because the scan counts only pixels whose three bytes sum to zero.
    // A false result, from a refused size or a piece that is still empty, makes the caller skip
    // the piece.
    piece.Fill(skRGB(255, 255, 255));
    return !piece.Empty();
}

// The vertical border of a mask: columns [SrcLeft, SrcRight), variable rows [From, To) tiled,
// fixed rows [Cl.Top, From) above and [To, Cl.Bottom) below.
void SideMask(TskBitmap& out, const TskBitmap& mask, int srcLeft, int srcRight, int lh, int clTop, int from,
              int to, int clBottom) {
    const int lw = srcRight - srcLeft;
    if (!NewPiece(out, lw, lh)) return;
    // The variable rows are tiled over the whole height first, and the fixed rows then overwrite
    // its ends. With ClTop 10, From 14, To 20, ClBottom 30 and LH 50, steps of 6 fill rows 0 to
    // 49. Mask rows 10 to 13 then go to rows 0 to 3, and mask rows 20 to 29 go to rows 40 to 49.
    TileColumn(out, mask, from, srcLeft, srcRight, to - from, 0, lh, 0, lw);
    if (from - clTop > 0) CopyRect(out, {0, 0, lw, from - clTop}, mask, {srcLeft, clTop, srcRight, from});
    if (clBottom - to > 0)
        CopyRect(out, {0, lh - (clBottom - to), lw, lh}, mask, {srcLeft, to, srcRight, clBottom});
}

// Whether the region of a window of this geometry stays within what a window can be: the client
// rectangle (one stored row each) no larger than the largest picture, the border pieces within
// their pixel bound.
bool RegionFits(const TskSkinCorners& o, const TskSkinCorners& n, int w, const TskBitmap& mask) {
    using Int64 = std::int64_t;
    // Sizes and products are taken in 64 bits, so large values cannot overflow before the
    // comparisons.
    const Int64 side = TskBitmap::MaxSide;
    const Int64 clientW = Int64(n.Client.Right) - n.Client.Left,
                clientH = Int64(n.Client.Bottom) - n.Client.Top;
    if (w > side || clientW > side || clientH > side) return false;
    const Int64 mw = mask.Width(), mh = mask.Height();
    auto positive = [](Int64 v) { return std::max<Int64>(v, 0); };
    // Side pieces are the mask's left and right border widths times the new client height, with
    // negative widths counted as 0. End pieces are W times the top and bottom border heights. For
    // example, W 16384 with a 128-row top and no other border gives 2^21, half the bound.
    const Int64 sides = (positive(o.Client.Left) + positive(mw - o.Client.Right)) * positive(clientH);
    const Int64 ends = Int64(positive(w)) * (positive(o.Client.Top) + positive(mh - o.Client.Bottom));
    return sides + ends <= kMaxRegionPiecePixels;
}

} // namespace

// Returns the byte count of Data, or 0 with Data empty for an empty mask. A mask with no black
// pixel still yields a 32-byte header with count 0. X and Y shift every rectangle and the bounds.
int ScanMaskRegionData(const TskBitmap& mask, int x, int y, std::vector<Byte>& data) {
    data.clear();
    if (mask.Empty()) return 0;
    std::vector<TRect> runs; // grows as needed: a mask may hold any number of runs
    {
        const TskFBitmap fast(mask);
        for (int row = 0; row < fast.Height(); ++row) {
            const Byte* p = fast.Row(row);
            // Each row is read as three bytes per pixel, and black means all three bytes are zero.
            auto black = [p](int col) { return p[3 * col] + p[3 * col + 1] + p[3 * col + 2] == 0; };
            int col = 0;
            while (col < fast.Width()) {
                if (!black(col)) {
                    ++col;
                    continue;
                }
                // END stops at the first non-black pixel, so a run is [col, end). For example,
                // black pixels 2 to 4 in row 0 give the rectangle (2+X, Y, 5+X, 1+Y).
                int end = col;
                while (end < fast.Width() && black(end))
                    ++end;
                runs.push_back({col + x, row + y, end + x, row + y + 1});
                col = end;
            }
        }
    }
    const size_t size = size_t(kHeaderSize) + size_t(kRectSize) * runs.size();
    // assign fills Data with zeros, which leaves offset 12 zero.
    data.assign(size, 0);
    Put32(data, 0, kHeaderSize);
    Put32(data, 4, 1); // RDH_RECTANGLES
    Put32(data, 8, std::int32_t(runs.size()));
    Put32(data, 16, x);
    Put32(data, 20, y);
    Put32(data, 24, mask.Width() + x);
    Put32(data, 28, mask.Height() + y);
    for (size_t i = 0; i < runs.size(); ++i) {
        const size_t at = size_t(kHeaderSize) + i * size_t(kRectSize);
        Put32(data, at, runs[i].Left);
        Put32(data, at + 4, runs[i].Top);
        Put32(data, at + 8, runs[i].Right);
        Put32(data, at + 12, runs[i].Bottom);
    }
    return int(size);
}

std::optional<TskRegion> RegionFromRegionData(std::span<const Byte> data) {
    // Rejects data shorter than the header, a header of another size, or a type other than 1.
    if (data.size() < size_t(kHeaderSize) || Get32(data, 0) != kHeaderSize || Get32(data, 4) != 1)
        return std::nullopt;
    const std::int32_t count = Get32(data, 8);
    // Divides the room after the header instead of multiplying the count, so a huge count cannot
    // overflow; 80 bytes allow at most 3 rectangles. Bytes past the last rectangle are ignored.
    if (count < 0 || size_t(count) > (data.size() - size_t(kHeaderSize)) / size_t(kRectSize))
        return std::nullopt;
    TskRegion region;
    for (std::int32_t i = 0; i < count; ++i) {
        const size_t at = size_t(kHeaderSize) + size_t(i) * size_t(kRectSize);
        // Rectangles are not checked against the stored bounds, and empty ones add nothing.
        region.AddRect({Get32(data, at), Get32(data, at + 4), Get32(data, at + 8), Get32(data, at + 12)});
    }
    return region;
}

std::optional<TskRegion> RegionFromMaskBitmap(const TskBitmap& mask) {
    std::vector<Byte> data;
    // Only an empty mask gives no region; a mask without black pixels gives an empty region.
    if (ScanMaskRegionData(mask, 0, 0, data) == 0) return std::nullopt;
    return RegionFromRegionData(data);
}

// A piece is built only when its border has both width and height; otherwise the caller's bitmap
// stays as it was.
void ComposeSkinMask(const TskSkinCorners& o, const TskSkinCorners& n, int w, const TskBitmap& mask,
                     TskBitmap& topMask, TskBitmap& bottomMask, TskBitmap& leftMask, TskBitmap& rightMask) {
    const int mw = mask.Width(), mh = mask.Height();
    const TRect& cl = o.Client;
    const int lh = HeightOfRect(n.Client);
    // The left piece uses mask columns 0 to Cl.Left, and the right piece uses columns Cl.Right to
    // the mask's width. Both are as tall as the new client area and tile the rows between the old
    // corner points.
    if (cl.Left > 0 && lh > 0)
        SideMask(leftMask, mask, 0, cl.Left, lh, cl.Top, o.LeftTop.Y, o.LeftBottom.Y, cl.Bottom);
    if (mw - cl.Right > 0 && lh > 0)
        SideMask(rightMask, mask, cl.Right, mw, lh, cl.Top, o.RightTop.Y, o.RightBottom.Y, cl.Bottom);
    const int th = cl.Top;
    if (w > 0 && th > 0 && NewPiece(topMask, w, th)) {
        // Tiles the mask columns between the old top corner points across the new span between
        // them, then copies the left corner to x 0 and the right corner from the new right point
        // to W. For example, old points 10 and 30 on a 40-wide mask, with W 100 and new points 10
        // and 90: steps of 20 fill columns 10 to 89, and mask columns 30 to 39 go to 90 to 99.
        TileRow(topMask, mask, o.LeftTop.X, 0, th, o.RightTop.X - o.LeftTop.X, n.LeftTop.X, n.RightTop.X, 0,
                th);
        CopyRect(topMask, {0, 0, o.LeftTop.X, th}, mask, {0, 0, o.LeftTop.X, th});
        CopyRect(topMask, {n.RightTop.X, 0, w, th}, mask, {o.RightTop.X, 0, mw, th});
    }
    const int bh = mh - cl.Bottom;
    if (w > 0 && bh > 0 && NewPiece(bottomMask, w, bh)) {
        // The bottom band works the same way, taking mask rows from Cl.Bottom to the mask's
        // height.
        TileRow(bottomMask, mask, o.LeftBottom.X, cl.Bottom, mh, o.RightBottom.X - o.LeftBottom.X,
                n.LeftBottom.X, n.RightBottom.X, 0, bh);
        CopyRect(bottomMask, {0, 0, o.LeftBottom.X, bh}, mask, {0, cl.Bottom, o.LeftBottom.X, mh});
        CopyRect(bottomMask, {n.RightBottom.X, 0, w, bh}, mask, {o.RightBottom.X, cl.Bottom, mw, mh});
    }
}

std::optional<TskRegion> BuildSkinRegion(const TskSkinCorners& o, const TskSkinCorners& n, int w,
                                         const TskBitmap& mask) {
    // Rejects crossed corner points, an empty client area and sizes that are too large before any
    // bitmap is made.
    if (n.RightTop.X < n.LeftTop.X || n.LeftBottom.Y < n.LeftTop.Y) return std::nullopt;
    if (IsEmptySkinRect(n.Client)) return std::nullopt;
    if (!RegionFits(o, n, w, mask)) return std::nullopt;
    TskBitmap top, bottom, left, right;
    ComposeSkinMask(o, n, w, mask, top, bottom, left, right);
    // The client rectangle is always inside the region; only the border pieces are cut by the
    // mask.
    TskRegion result = TskRegion::FromRect(n.Client);
    auto join = [&](const TskBitmap& piece, int x, int y) {
        std::vector<Byte> data;
        // A piece left empty scans to 0 bytes and adds nothing.
        if (ScanMaskRegionData(piece, x, y, data) == 0) return;
        if (auto r = RegionFromRegionData(data)) result.Union(*r);
    };
    // Top and bottom start at x 0 and span the full width. Left and right start at the new
    // client's top, and the right piece starts at the client's right edge.
    join(top, 0, 0);
    join(bottom, 0, n.Client.Bottom);
    join(left, 0, n.Client.Top);
    join(right, n.Client.Right, n.Client.Top);
    return result;
}

} // namespace vd
