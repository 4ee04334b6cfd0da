/*
 * Keeps a region as rectangles in banded order: sorted by Top, the rectangles of one band share
 * Top and Bottom and run left to right without overlap. FromRects and Combine both sweep the
 * sorted distinct y edges. For each strip between two edges they build the x-spans covering it and
 * hand them to RegionBuilder, which writes rectangles into the result and stretches the band above
 * when a strip repeats it. Contains, IntersectsRect and Box rely on that order to search or stop
 * early. The exported functions wrap these methods behind region handles, rejecting null handles
 * and returning the region's complexity.
 */
#include "platform/gfx/Region.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace vd {

// A half-open horizontal interval [l, r) inside one band.
struct RegionSpan {
    int l;
    int r;
    friend bool operator==(const RegionSpan&, const RegionSpan&) = default;
};

// Appends bands from top to bottom and merges a band into the one above when they touch and
// hold the same spans.
class RegionBuilder {
public:
    // Binds to the target's rectangle list and empties it, so the builder writes the whole result;
    // out must outlive the builder.
    explicit RegionBuilder(GdiRegion& out) : FOut(out.FRects) { FOut.clear(); }

    // Bands must arrive with non-decreasing tops. Empty spans or an empty strip add nothing, which
    // also leaves a gap, so a later band merges only if its top equals the last written Bottom.
    void AddBand(int top, int bottom, const std::vector<RegionSpan>& spans) {
        if (spans.empty() || bottom <= top) return;
        // FPrevStart marks the first rectangle of the last band written; everything from there to
        // the end belongs to that band.
        const std::size_t prevCount = FOut.size() - FPrevStart;
        // Merge only when the strip starts exactly where the last band ends and has as many spans,
        // e.g. {[0,10)} for y 0..5 and again for 5..8 gives one rectangle 0,0,10,8.
        if (FPrevStart < FOut.size() && FOut[FPrevStart].Bottom == top && prevCount == spans.size()) {
            bool same = true;
            for (std::size_t i = 0; i < spans.size() && same; ++i)
                same = FOut[FPrevStart + i].Left == spans[i].l && FOut[FPrevStart + i].Right == spans[i].r;
            if (same) {
                // Stretching Bottom in place keeps one rectangle per span instead of adding an
                // identical band below.
                for (std::size_t i = FPrevStart; i < FOut.size(); ++i)
                    FOut[i].Bottom = bottom;
                return;
            }
        }
        // A new band starts here; the next call compares against it.
        FPrevStart = FOut.size();
        for (const RegionSpan& s : spans)
            FOut.push_back({s.l, top, s.r, bottom});
    }

private:
    // Refers to the target region's FRects, so results land directly in that region.
    std::vector<TRect>& FOut;
    std::size_t FPrevStart = 0;
};

namespace {

// Membership rule for one elementary x interval, given whether it lies in a and in b; any other
// mode keeps a.
bool Apply(int mode, bool a, bool b) {
    switch (mode) {
    case RGN_AND:
        return a && b;
    case RGN_OR:
        return a || b;
    case RGN_XOR:
        return a != b;
    case RGN_DIFF:
        return a && !b;
    default:
        return a;
    }
}

// Both inputs are sorted, non-overlapping span lists of one strip. All their edges cut the line
// into elementary intervals; each is tested against a and b, kept per mode, and kept neighbours
// are joined.
void CombineSpans(const std::vector<RegionSpan>& a, const std::vector<RegionSpan>& b, int mode,
                  std::vector<RegionSpan>& out) {
    out.clear();
    std::vector<int> xs;
    xs.reserve(2 * (a.size() + b.size()));
    for (const RegionSpan& s : a) {
        xs.push_back(s.l);
        xs.push_back(s.r);
    }
    std::vector<int> xb;
    xb.reserve(2 * b.size());
    for (const RegionSpan& s : b) {
        xb.push_back(s.l);
        xb.push_back(s.r);
    }
    // Each edge list is already ascending because the spans are sorted and apart, so a merge plus
    // unique yields the sorted distinct cut points.
    std::vector<int> merged(xs.size() + xb.size());
    std::merge(xs.begin(), xs.end(), xb.begin(), xb.end(), merged.begin());
    merged.erase(std::unique(merged.begin(), merged.end()), merged.end());
    std::size_t ia = 0, ib = 0;
    for (std::size_t i = 0; i + 1 < merged.size(); ++i) {
        const int x0 = merged[i], x1 = merged[i + 1];
        // The cursors only move forward: a span ending at or before x0 cannot cover any later
        // interval.
        while (ia < a.size() && a[ia].r <= x0)
            ++ia;
        while (ib < b.size() && b[ib].r <= x0)
            ++ib;
        // No edge falls strictly between x0 and x1, so the interval is wholly inside or outside
        // each span and testing its left end is enough.
        const bool inA = ia < a.size() && a[ia].l <= x0;
        const bool inB = ib < b.size() && b[ib].l <= x0;
        if (!Apply(mode, inA, inB)) continue;
        // Touching kept intervals join, e.g. XOR of [0,10) and [5,15) keeps [0,5) and [10,15)
        // apart, while OR keeps [0,5), [5,10), [10,15) and joins them into [0,15).
        if (!out.empty() && out.back().r == x0)
            out.back().r = x1;
        else
            out.push_back({x0, x1});
    }
}

// The spans of the band of r that covers [y0, y1), starting the search at index *pos.
void SpansAt(const std::vector<TRect>& r, std::size_t& pos, int y0, std::vector<RegionSpan>& out) {
    out.clear();
    // pos persists across calls; since y0 only grows during a sweep, skipping bands that end at or
    // before y0 never needs to back up.
    while (pos < r.size() && r[pos].Bottom <= y0)
        ++pos;
    // y0 is past the last band or in a gap between bands: out stays empty, meaning the strip is
    // outside r.
    if (pos >= r.size() || r[pos].Top > y0) return;
    const int top = r[pos].Top;
    // A band is the run of rectangles sharing its first rectangle's Top.
    for (std::size_t i = pos; i < r.size() && r[i].Top == top; ++i)
        out.push_back({r[i].Left, r[i].Right});
}

} // namespace

GdiRegion::GdiRegion(const TRect& r) : GdiObject(Kind::Region) {
    SetRect(r);
}

// An empty rectangle leaves no rectangles, so Complexity reports NULLREGION.
void GdiRegion::SetRect(const TRect& r) {
    FRects.clear();
    if (!r.IsEmpty()) FRects.push_back(r);
}

// Builds the banded union of any rectangles, overlapping or unordered; empty ones are skipped.
// rects must hold count entries.
GdiRegion GdiRegion::FromRects(const TRect* rects, std::size_t count) {
    std::vector<TRect> live;
    live.reserve(count);
    std::vector<int> ys;
    for (std::size_t i = 0; i < count; ++i) {
        if (rects[i].IsEmpty()) continue;
        live.push_back(rects[i]);
        ys.push_back(rects[i].Top);
        ys.push_back(rects[i].Bottom);
    }
    GdiRegion result;
    if (live.empty()) return result;
    // Sorting by Top lets the sweep admit rectangles with one forward index, next.
    std::sort(live.begin(), live.end(), [](const TRect& a, const TRect& b) { return a.Top < b.Top; });
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
    RegionBuilder builder(result);
    std::vector<TRect> active;
    std::vector<RegionSpan> spans;
    std::size_t next = 0;
    for (std::size_t i = 0; i + 1 < ys.size(); ++i) {
        const int y0 = ys[i], y1 = ys[i + 1];
        // Drop rectangles ending at or before the strip's top, then admit those starting at or
        // before it; since all edges are cut points, each strip lies wholly inside or outside
        // every active rectangle.
        active.erase(
            std::remove_if(active.begin(), active.end(), [y0](const TRect& r) { return r.Bottom <= y0; }),
            active.end());
        while (next < live.size() && live[next].Top <= y0)
            active.push_back(live[next++]);
        spans.clear();
        for (const TRect& r : active)
            spans.push_back({r.Left, r.Right});
        std::sort(spans.begin(), spans.end(),
                  [](const RegionSpan& a, const RegionSpan& b) { return a.l < b.l; });
        std::vector<RegionSpan> merged;
        // Spans sorted by l fold together when they overlap or touch, e.g. [0,5), [3,8), [8,9)
        // become [0,9).
        for (const RegionSpan& s : spans) {
            if (!merged.empty() && s.l <= merged.back().r)
                merged.back().r = std::max(merged.back().r, s.r);
            else
                merged.push_back(s);
        }
        // A strip with no active rectangle passes empty spans, which AddBand ignores.
        builder.AddBand(y0, y1, merged);
    }
    return result;
}

// Applies mode strip by strip; RGN_COPY returns a unchanged.
GdiRegion GdiRegion::Combine(const GdiRegion& a, const GdiRegion& b, int mode) {
    if (mode == RGN_COPY) return a;
    // The cut points are every top and bottom of both regions, so each strip lies inside one band
    // of each region or inside none.
    std::vector<int> ys;
    ys.reserve(2 * (a.FRects.size() + b.FRects.size()));
    for (const TRect& r : a.FRects) {
        ys.push_back(r.Top);
        ys.push_back(r.Bottom);
    }
    for (const TRect& r : b.FRects) {
        ys.push_back(r.Top);
        ys.push_back(r.Bottom);
    }
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
    GdiRegion result;
    RegionBuilder builder(result);
    std::vector<RegionSpan> sa, sb, out;
    // SpansAt cursors for a and b; they only advance because ys ascends.
    std::size_t pa = 0, pb = 0;
    for (std::size_t i = 0; i + 1 < ys.size(); ++i) {
        SpansAt(a.FRects, pa, ys[i], sa);
        SpansAt(b.FRects, pb, ys[i], sb);
        CombineSpans(sa, sb, mode, out);
        builder.AddBand(ys[i], ys[i + 1], out);
    }
    return result;
}

void GdiRegion::Offset(int dx, int dy) {
    // Saturating, so that a far offset cannot overflow; a rectangle squeezed flat at the
    // limit is dropped.
    auto add = [](int v, int d) {
        const std::int64_t s = std::int64_t(v) + d;
        return int(std::clamp<std::int64_t>(s, INT_MIN, INT_MAX));
    };
    // Adding the same amount to every rectangle keeps the band order, and clamping, being
    // monotonic, keeps it too.
    for (TRect& r : FRects) {
        r.Left = add(r.Left, dx);
        r.Right = add(r.Right, dx);
        r.Top = add(r.Top, dy);
        r.Bottom = add(r.Bottom, dy);
    }
    std::erase_if(FRects, [](const TRect& r) { return r.IsEmpty(); });
}

// Binary search for the first rectangle whose Bottom is below y; valid because Bottom never
// decreases along the sorted list. Returns FRects.size() when y is in a gap or outside.
std::size_t GdiRegion::BandAt(int y) const {
    auto it =
        std::partition_point(FRects.begin(), FRects.end(), [y](const TRect& r) { return r.Bottom <= y; });
    if (it == FRects.end() || it->Top > y) return FRects.size();
    return std::size_t(it - FRects.begin());
}

// Walks the band left to right: reaching a Left beyond x means x sits in a gap, e.g. spans
// [0,10),[20,30) and x 15 stop at the second with false.
bool GdiRegion::Contains(int x, int y) const {
    for (std::size_t i = BandAt(y); i < FRects.size() && FRects[i].Top <= y; ++i) {
        if (x < FRects[i].Left) return false;
        if (x < FRects[i].Right) return true;
    }
    return false;
}

bool GdiRegion::IntersectsRect(const TRect& r) const {
    if (r.IsEmpty()) return false;
    for (const TRect& q : FRects) {
        // Later rectangles start no higher, so none of them can reach into r either.
        if (q.Top >= r.Bottom) break;
        if (q.Bottom > r.Top && q.Left < r.Right && q.Right > r.Left) return true;
    }
    return false;
}

TRect GdiRegion::Box() const {
    if (FRects.empty()) return {};
    // Top and bottom come from the first and last bands; left and right need the scan because any
    // band may stick out.
    TRect box{INT_MAX, FRects.front().Top, INT_MIN, FRects.back().Bottom};
    for (const TRect& r : FRects) {
        box.Left = std::min(box.Left, r.Left);
        box.Right = std::max(box.Right, r.Right);
    }
    return box;
}

int GdiRegion::Complexity() const {
    if (FRects.empty()) return NULLREGION;
    return FRects.size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
    // Like the system call, a rectangle given the wrong way round is normalised.
    if (right < left) std::swap(left, right);
    // Each pair is swapped independently, so for example (10,0,0,5) becomes (0,0,10,5).
    if (bottom < top) std::swap(top, bottom);
    return new GdiRegion(TRect{left, top, right, bottom});
}

HRGN CreateRectRgnIndirect(const TRect* r) {
    return r ? CreateRectRgn(r->Left, r->Top, r->Right, r->Bottom) : nullptr;
}

static_assert(std::is_trivially_copyable_v<RGNDATAHEADER>, "copied as bytes");

// Only a null transform and rectangle data are accepted; count is the buffer size in bytes, and
// dwSize, which may exceed the header struct, says where the rectangles begin.
HRGN ExtCreateRegion(const void* xform, DWord count, const RGNDATA* data) {
    if (xform || !data || count < sizeof(RGNDATAHEADER)) return nullptr;
    RGNDATAHEADER h;
    std::memcpy(static_cast<void*>(&h), data, sizeof h); // the caller's bytes may be unaligned
    if (h.dwSize < sizeof(RGNDATAHEADER) || h.iType != RDH_RECTANGLES || h.dwSize > count) return nullptr;
    // Room is measured after the declared header, e.g. count 64 with dwSize 32 and 16-byte
    // rectangles fits two, so nCount 3 is refused.
    const std::size_t room = (count - h.dwSize) / sizeof(TRect);
    if (h.nCount > room) return nullptr;
    std::vector<TRect> rects(h.nCount);
    // Copied into an aligned vector for the same reason as the header.
    if (h.nCount)
        std::memcpy(rects.data(), reinterpret_cast<const char*>(data) + h.dwSize, h.nCount * sizeof(TRect));
    // FromRects re-bands the data, so the caller's rectangles may be unordered or overlap.
    auto* rgn = new GdiRegion(GdiRegion::FromRects(rects.data(), rects.size()));
    return rgn;
}

int CombineRgn(HRGN dest, HRGN a, HRGN b, int mode) {
    // b may be null only for RGN_COPY; dest may equal a or b because Combine builds a new region
    // before the assignment.
    if (!dest || !a || mode < RGN_AND || mode > RGN_COPY || (mode != RGN_COPY && !b)) return ERROR;
    *dest = GdiRegion::Combine(*a, mode == RGN_COPY ? *a : *b, mode);
    return dest->Complexity();
}

int OffsetRgn(HRGN rgn, int dx, int dy) {
    if (!rgn) return ERROR;
    rgn->Offset(dx, dy);
    return rgn->Complexity();
}

bool PtInRegion(HRGN rgn, int x, int y) {
    return rgn && rgn->Contains(x, y);
}

bool RectInRegion(HRGN rgn, const TRect* r) {
    return rgn && r && rgn->IntersectsRect(*r);
}

int GetRgnBox(HRGN rgn, TRect* box) {
    if (!rgn || !box) return ERROR;
    *box = rgn->Box();
    return rgn->Complexity();
}

bool EqualRgn(HRGN a, HRGN b) {
    return a && b && *a == *b;
}

// Corners are sorted, so reversed coordinates give the same rectangle.
bool SetRectRgn(HRGN rgn, int left, int top, int right, int bottom) {
    if (!rgn) return false;
    rgn->SetRect(
        {std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)});
    return true;
}

// Returns the byte size required; with no buffer or too small a count nothing is written, so a
// caller can ask for the size first.
DWord GetRegionData(HRGN rgn, DWord count, RGNDATA* data) {
    if (!rgn) return 0;
    const auto& rects = rgn->Rects();
    const DWord need = DWord(sizeof(RGNDATAHEADER) + rects.size() * sizeof(TRect));
    if (!data || count < need) return need;
    RGNDATAHEADER h;
    h.nCount = DWord(rects.size());
    h.nRgnSize = DWord(rects.size() * sizeof(TRect));
    h.rcBound = rgn->Box();
    std::memcpy(static_cast<void*>(data), &h, sizeof h);
    if (!rects.empty()) std::memcpy(reinterpret_cast<char*>(data) + sizeof h, rects.data(), h.nRgnSize);
    return need;
}

} // namespace vd
