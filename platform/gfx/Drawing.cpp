/*
 * Draws lines, outlined and filled shapes, polygons, focus rectangles and regions onto a device
 * context's bitmap with its pen, brush, colours and mix mode. Logical coordinates are converted to
 * device positions first, through DevX, DevY or DevRect. The raster helpers Plot, FillSpan and
 * FillRect do the writing. Lines pass through PenWalker, which cuts them to the clip, walks them
 * with Bresenham and applies dashes and width. Rectangles, rounded rectangles and ellipses are
 * built row by row from SpanShape by DrawShape. LineTo reads and moves the context's current
 * position.
 */
#include "platform/gfx/Drawing.h"

#include "platform/gfx/Raster.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace vd {

using raster::ToBgr;

namespace {

// PenWalker dereferences the pen, so callers build one only when this is true.
bool PenVisible(const GdiDC& dc) {
    return dc.State().Pen && (dc.State().Pen->Style & PS_STYLE_MASK) != PS_NULL;
}
bool BrushVisible(const GdiDC& dc) {
    return dc.State().Brush && dc.State().Brush->Style != BS_NULL;
}

// Pen pixels along a line, with the pen's dash pattern; a gap is painted in the background
// colour when the background mode is opaque.
class PenWalker {
public:
    // Copies pen and context state once; later state changes do not reach an existing walker. Dots
    // run 3 steps on and 3 off, dashes 18 on and 6 off, and every other style is solid.
    explicit PenWalker(GdiDC& dc) : FDc(dc) {
        const GdiPen& pen = *dc.State().Pen.Get();
        FColor = ToBgr(pen.Color);
        FBk = ToBgr(dc.State().BkColor);
        FOpaque = dc.State().BkMode == OPAQUE;
        FWidth = std::max(1, pen.Width);
        FFlat = (pen.Style & PS_TYPE_MASK) == PS_GEOMETRIC && (pen.Style & PS_ENDCAP_MASK) == PS_ENDCAP_FLAT;
        switch (pen.Style & PS_STYLE_MASK) {
        case PS_DOT:
            FOn = 3, FOff = 3;
            break;
        case PS_DASH:
            FOn = 18, FOff = 6;
            break;
        default:
            FOn = 1, FOff = 0;
            break;
        }
        FRop = dc.State().Rop2;
    }
    void Pixel(int x, int y) {
        // FStep counts every pixel across all Line calls on this walker. With a dash pattern,
        // steps 0 to 17 draw, 18 to 23 are gaps, and 24 starts again.
        const bool on = FOff == 0 || (FStep % (FOn + FOff)) < FOn;
        ++FStep;
        if (!on && !FOpaque) return;
        const DWord c = on ? FColor : FBk;
        if (FWidth == 1) {
            raster::Plot(FDc, x, y, c, FRop);
            return;
        }
        // The span runs from h before the line to width - h - 1 after it; width 4 at y covers y-2
        // to y+1.
        const int h = FWidth / 2;
        // A flat end adds nothing along the line: one span across it at every step.
        if (FFlat && FMajorX) {
            for (int yy = y - h; yy < y - h + FWidth; ++yy)
                raster::Plot(FDc, x, yy, c, FRop);
            return;
        }
        if (FFlat) {
            raster::FillSpan(FDc, y, x - h, x - h + FWidth, c, FRop);
            return;
        }
        // Other pens stamp a full width-by-width square at every step.
        for (int yy = y - h; yy < y - h + FWidth; ++yy)
            raster::FillSpan(FDc, yy, x - h, x - h + FWidth, c, FRop);
    }
    // Bresenham from a to b (surface coordinates), b itself excluded. A line reaching far
    // outside the clip is first cut to it, so its length costs nothing.
    void Line(int x0, int y0, int x1, int y1) {
        const TRect box = FDc.Clip().Box();
        if (box.Right <= box.Left) return;
        // Keeps wide pens drawing right up to the clip edge. Points within 4096 of this box are
        // walked without cutting.
        const int margin = FWidth + 2;
        const TRect reach{box.Left - margin, box.Top - margin, box.Right + margin, box.Bottom + margin};
        const auto outside = [&](int x, int y) {
            return x < reach.Left - 4096 || x > reach.Right + 4096 || y < reach.Top - 4096 ||
                   y > reach.Bottom + 4096;
        };
        if (outside(x0, y0) || outside(x1, y1)) {
            // t0 and t1 are the fractions of the segment that enter and leave the reach box; a
            // segment parallel to an edge and beyond it draws nothing. For a clip box 0..100, a
            // pen width of 1 and a line from (-10000, 0) to (100, 0), t0 is 9997/10100, so walking
            // starts at x = -3.
            double t0 = 0, t1 = 1;
            const double dx = double(x1) - x0, dy = double(y1) - y0;
            const double p[4] = {-dx, dx, -dy, dy};
            const double q[4] = {double(x0) - reach.Left, double(reach.Right) - x0, double(y0) - reach.Top,
                                 double(reach.Bottom) - y0};
            for (int k = 0; k < 4; ++k) {
                if (p[k] == 0) {
                    if (q[k] < 0) return;
                    continue;
                }
                const double t = q[k] / p[k];
                if (p[k] < 0)
                    t0 = std::max(t0, t);
                else
                    t1 = std::min(t1, t);
            }
            if (t0 > t1) return;
            const int cx1 = int(std::lround(x0 + t1 * dx)), cy1 = int(std::lround(y0 + t1 * dy));
            const int cx0 = int(std::lround(x0 + t0 * dx)), cy0 = int(std::lround(y0 + t0 * dy));
            // Walk leaves out its end point, so a cut end is plotted here. An uncut end stays
            // excluded, as in the plain case.
            const bool cutEnd = t1 < 1;
            Walk(cx0, cy0, cx1, cy1);
            if (cutEnd) Pixel(cx1, cy1);
            return;
        }
        Walk(x0, y0, x1, y1);
    }

    // Covers all octants. Equal end points draw nothing. FMajorX tells Pixel which way a flat
    // cap's span runs.
    void Walk(int x0, int y0, int x1, int y1) {
        const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
        FMajorX = dx >= -dy;
        const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
        int err = dx + dy;
        while (x0 != x1 || y0 != y1) {
            Pixel(x0, y0);
            const int e2 = 2 * err;
            if (e2 >= dy) {
                err += dy;
                x0 += sx;
            }
            if (e2 <= dx) {
                err += dx;
                y0 += sy;
            }
        }
    }

private:
    GdiDC& FDc;
    DWord FColor = 0;
    DWord FBk = 0;
    bool FOpaque = false;
    int FWidth = 1;
    bool FFlat = false;
    bool FMajorX = true;
    int FOn = 1;
    int FOff = 0;
    int FStep = 0;
    int FRop = R2_COPYPEN;
};

// Row spans of a shape inside a box, in surface coordinates: [x0, x1) or empty.
struct SpanShape {
    TRect box;
    int cornerW = 0; // 0: a plain rectangle; box width and height: an ellipse
    int cornerH = 0;

    // Corner sizes are limited to the box. Rows in the straight middle band are full width. For a
    // 10x10 ellipse, row 0 has fy 0.9 and inset 2.82, which rounds to 3, giving the span [3, 7).
    bool Span(int y, int& x0, int& x1) const {
        if (y < box.Top || y >= box.Bottom || box.Right <= box.Left) return false;
        x0 = box.Left;
        x1 = box.Right;
        const int cw = int(std::min<std::int64_t>(cornerW, std::int64_t(box.Right) - box.Left));
        const int ch = int(std::min<std::int64_t>(cornerH, std::int64_t(box.Bottom) - box.Top));
        if (cw <= 1 || ch <= 1) return true;
        // Row centre against the corner ellipse of size cw x ch.
        const double ry = ch / 2.0, rx = cw / 2.0;
        double fy;
        if (y + 0.5 < box.Top + ry)
            fy = (box.Top + ry - (y + 0.5)) / ry;
        else if (y + 0.5 > box.Bottom - ry)
            fy = ((y + 0.5) - (box.Bottom - ry)) / ry;
        else
            return true;
        if (fy >= 1.0) return false;
        const double inset = rx - rx * std::sqrt(1.0 - fy * fy);
        // Rounds the inset to the nearest pixel; the 1e-9 pushes an exact half upward.
        const int in = int(std::ceil(inset - 0.5 + 1e-9));
        x0 = box.Left + in;
        x1 = box.Right - in;
        return x1 > x0;
    }
};

// Outline with the pen (outer shape less the shape one pixel inside) and inside with the brush.
bool DrawShape(HDC dc, TRect r, int cw, int ch) {
    if (!dc) return false;
    // Swapped edges are put in order, so a rectangle given right-to-left draws the same.
    if (r.Right < r.Left) std::swap(r.Left, r.Right);
    if (r.Bottom < r.Top) std::swap(r.Top, r.Bottom);
    const bool pen = PenVisible(*dc);
    TRect box = dc->DevRect(r);
    // Without a pen the filled area loses one column and one row. Rectangle(0,0,10,10) with a null
    // pen fills device pixels [0,9).
    if (!pen) {
        box.Right -= 1;
        box.Bottom -= 1;
    }
    const SpanShape outer{box, cw, ch};
    // The inner shape sits one pixel in with corners 2 smaller, so the outline is always one pixel
    // wide, whatever the pen width.
    const SpanShape inner{{box.Left + 1, box.Top + 1, box.Right - 1, box.Bottom - 1}, cw - 2, ch - 2};
    const bool brush = BrushVisible(*dc);
    const DWord brushColor = brush ? ToBgr(dc->State().Brush->Color) : 0;
    const DWord penColor = pen ? ToBgr(dc->State().Pen->Color) : 0;
    const int rop = dc->State().Rop2;
    const TRect clip = dc->Clip().Box();
    for (int y = std::max(box.Top, clip.Top); y < std::min(box.Bottom, clip.Bottom); ++y) {
        int o0, o1;
        if (!outer.Span(y, o0, o1)) continue;
        if (!pen) {
            if (brush) raster::FillSpan(*dc, y, o0, o1, brushColor, rop);
            continue;
        }
        int i0, i1;
        // Rows where the inner shape has no span, such as the top and bottom edges, are pen colour
        // across their full width.
        if (!inner.Span(y, i0, i1)) {
            raster::FillSpan(*dc, y, o0, o1, penColor, rop);
            continue;
        }
        raster::FillSpan(*dc, y, o0, i0, penColor, rop);
        raster::FillSpan(*dc, y, i1, o1, penColor, rop);
        if (brush) raster::FillSpan(*dc, y, i0, i1, brushColor, rop);
    }
    return true;
}

// Adds the device position of logical (0,0) to each region rectangle, so the mapping is treated as
// a plain offset.
void FillRegionDevice(HDC dc, const GdiRegion& rgn, DWord bgr, int rop2) {
    const int dx = dc->DevX(0), dy = dc->DevY(0);
    for (const TRect& r : rgn.Rects())
        raster::FillRect(*dc, r.Offset(dx, dy), bgr, rop2);
}

} // namespace

// Returns 0 for a null argument and 1 otherwise, even when a BS_NULL brush draws nothing. It
// always uses R2_COPYPEN, whatever the context's mix.
int FillRect(HDC dc, const TRect* r, HBRUSH brush) {
    if (!dc || !r || !brush) return 0;
    if (brush->Style != BS_NULL) raster::FillRect(*dc, dc->DevRect(*r), ToBgr(brush->Color), R2_COPYPEN);
    return 1;
}

// One pixel wide. The top and bottom rows span the full width; the sides fill only the rows
// between them, so no pixel is written twice.
int FrameRect(HDC dc, const TRect* r, HBRUSH brush) {
    if (!dc || !r || !brush) return 0;
    if (r->Right <= r->Left || r->Bottom <= r->Top || brush->Style == BS_NULL) return 1;
    const TRect d = dc->DevRect(*r);
    const DWord c = ToBgr(brush->Color);
    raster::FillRect(*dc, {d.Left, d.Top, d.Right, d.Top + 1}, c, R2_COPYPEN);
    raster::FillRect(*dc, {d.Left, d.Bottom - 1, d.Right, d.Bottom}, c, R2_COPYPEN);
    raster::FillRect(*dc, {d.Left, d.Top + 1, d.Left + 1, d.Bottom - 1}, c, R2_COPYPEN);
    raster::FillRect(*dc, {d.Right - 1, d.Top + 1, d.Right, d.Bottom - 1}, c, R2_COPYPEN);
    return 1;
}

bool InvertRect(HDC dc, const TRect* r) {
    if (!dc || !r) return false;
    // With R2_NOT the colour is ignored and each pixel is inverted.
    raster::FillRect(*dc, dc->DevRect(*r), 0, R2_NOT);
    return true;
}

bool Rectangle(HDC dc, int left, int top, int right, int bottom) {
    return DrawShape(dc, {left, top, right, bottom}, 0, 0);
}

bool RoundRect(HDC dc, int left, int top, int right, int bottom, int cornerW, int cornerH) {
    return DrawShape(dc, {left, top, right, bottom}, std::abs(cornerW), std::abs(cornerH));
}

// Corners as large as the box make every row follow the ellipse.
bool Ellipse(HDC dc, int left, int top, int right, int bottom) {
    return DrawShape(dc, {left, top, right, bottom}, std::abs(right - left), std::abs(bottom - top));
}

// The current position moves even when the pen draws nothing. The end pixel is left out, and each
// call starts a new walker, so dashes restart.
bool LineTo(HDC dc, int x, int y) {
    if (!dc) return false;
    const TPoint from = dc->State().CurrentPos;
    if (PenVisible(*dc)) {
        PenWalker pen(*dc);
        pen.Line(dc->DevX(from.X), dc->DevY(from.Y), dc->DevX(x), dc->DevY(y));
    }
    dc->State().CurrentPos = {x, y};
    return true;
}

// One walker for all segments lets the dash pattern run on through the joints. Each segment leaves
// out its end, so the final point is not drawn.
bool Polyline(HDC dc, const TPoint* points, int count) {
    if (!dc || !points || count < 2) return false;
    if (!PenVisible(*dc)) return true;
    PenWalker pen(*dc);
    for (int i = 0; i + 1 < count; ++i)
        pen.Line(dc->DevX(points[i].X), dc->DevY(points[i].Y), dc->DevX(points[i + 1].X),
                 dc->DevY(points[i + 1].Y));
    return true;
}

bool PolyPolyline(HDC dc, const TPoint* points, const DWord* counts, DWord polylines) {
    if (!dc || !points || !counts) return false;
    for (DWord i = 0; i < polylines; ++i) {
        // The pointer advances by each count even when Polyline refuses a count below 2; the
        // results are ignored.
        Polyline(dc, points, int(counts[i]));
        points += counts[i];
    }
    return true;
}

bool Polygon(HDC dc, const TPoint* points, int count) {
    if (!dc || !points || count < 2) return false;
    std::vector<TPoint> p(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        p[std::size_t(i)] = {dc->DevX(points[i].X), dc->DevY(points[i].Y)};
    // Alternate filling: on each row, crossings with every edge (the last closing to the first)
    // are sorted and paired.
    if (BrushVisible(*dc)) {
        int top = p[0].Y, bottom = p[0].Y;
        for (const TPoint& q : p) {
            top = std::min(top, q.Y);
            bottom = std::max(bottom, q.Y);
        }
        const DWord c = ToBgr(dc->State().Brush->Color);
        std::vector<double> xs;
        const TRect clip = dc->Clip().Box();
        for (int y = std::max(top, clip.Top); y < std::min(bottom, clip.Bottom); ++y) {
            // Alternate rule at pixel centres.
            const double yc = y + 0.5;
            xs.clear();
            for (std::size_t i = 0; i < p.size(); ++i) {
                const TPoint a = p[i], b = p[(i + 1) % p.size()];
                // The half-open test counts a vertex shared by two edges once and gives horizontal
                // edges no crossing.
                if ((a.Y <= yc) == (b.Y <= yc)) continue;
                xs.push_back(a.X + (yc - a.Y) * double(b.X - a.X) / double(b.Y - a.Y));
            }
            std::sort(xs.begin(), xs.end());
            // Each pair covers the pixels whose centres lie between them: crossings 2.3 and 7.6
            // fill [2, 8).
            for (std::size_t i = 0; i + 1 < xs.size(); i += 2)
                raster::FillSpan(*dc, y, int(std::ceil(xs[i] - 0.5)), int(std::ceil(xs[i + 1] - 0.5)), c,
                                 dc->State().Rop2);
        }
    }
    // The outline is drawn after the fill, with the closing edge included, so the pen lies on top.
    if (PenVisible(*dc)) {
        PenWalker pen(*dc);
        for (std::size_t i = 0; i < p.size(); ++i) {
            const TPoint a = p[i], b = p[(i + 1) % p.size()];
            pen.Line(a.X, a.Y, b.X, b.Y);
        }
    }
    return true;
}

bool DrawFocusRect(HDC dc, const TRect* r) {
    if (!dc || !r) return false;
    const TRect d = dc->DevRect(*r);
    if (d.IsEmpty()) return true;
    const DWord fg = ToBgr(dc->State().TextColor), bg = ToBgr(dc->State().BkColor);
    // XOR dots alternate by parity; drawing the same rectangle twice restores the pixels.
    auto dot = [&](int x, int y) { raster::Plot(*dc, x, y, ((x + y) & 1) ? fg : bg, R2_XORPEN); };
    const TRect clip = dc->Clip().Box();
    for (int x = std::max(d.Left, clip.Left); x < std::min(d.Right, clip.Right); ++x) {
        dot(x, d.Top);
        if (d.Bottom - 1 > d.Top) dot(x, d.Bottom - 1);
    }
    // Side dots skip the top and bottom rows, which the loop above has already drawn.
    for (int y = std::max(d.Top + 1, clip.Top); y < std::min(d.Bottom - 1, clip.Bottom); ++y) {
        dot(d.Left, y);
        if (d.Right - 1 > d.Left) dot(d.Right - 1, y);
    }
    return true;
}

bool FillRgn(HDC dc, HRGN rgn, HBRUSH brush) {
    if (!dc || !rgn || !brush) return false;
    if (brush->Style != BS_NULL) FillRegionDevice(dc, *rgn, ToBgr(brush->Color), R2_COPYPEN);
    return true;
}

bool PaintRgn(HDC dc, HRGN rgn) {
    // A context without a brush gives false through FillRgn's null check.
    return dc && FillRgn(dc, rgn, dc->State().Brush.Get());
}

bool InvertRgn(HDC dc, HRGN rgn) {
    if (!dc || !rgn) return false;
    FillRegionDevice(dc, *rgn, 0, R2_NOT);
    return true;
}

bool FrameRgn(HDC dc, HRGN rgn, HBRUSH brush, int w, int h) {
    if (!dc || !rgn || !brush || w < 0 || h < 0) return false;
    // The frame is the region less itself shrunk by w and h on every side.
    GdiRegion inner = *rgn;
    // A pixel stays in inner only if it is still in the region after shifts of w and h both ways.
    // A 10x10 square with w = h = 2 keeps [2, 8), leaving a 2-pixel frame; w = h = 0 draws
    // nothing.
    for (int s : {-1, 1}) {
        GdiRegion moved = *rgn;
        moved.Offset(s * w, 0);
        inner = GdiRegion::Combine(inner, moved, RGN_AND);
        moved = *rgn;
        moved.Offset(0, s * h);
        inner = GdiRegion::Combine(inner, moved, RGN_AND);
    }
    if (brush->Style != BS_NULL)
        FillRegionDevice(dc, GdiRegion::Combine(*rgn, inner, RGN_DIFF), ToBgr(brush->Color), R2_COPYPEN);
    return true;
}

} // namespace vd
