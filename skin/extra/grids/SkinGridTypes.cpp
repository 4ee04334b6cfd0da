/*
 * Holds helpers for the grid code: the option names whose positions are option bits, the grid
 * error, and the per-index size arrays. An array can be grown or cut to a count, resized at an
 * index, or have one entry moved using positions counted from 1. Small cell helpers normalise,
 * test and clamp coordinates. RectSymmetricDifference splits what lies in exactly one of two
 * rectangles into at most four pieces for partial repaints.
 */
#include "skin/extra/grids/SkinGridTypes.h"

#include <algorithm>

namespace vd {

// Position i is bit 1 << i in OptionsFrom and OptionsValue.
const std::array<const char*, 15> kGridOptionNames = {
    "goFixedVertLine",     "goFixedHorzLine", "goVertLine",  "goHorzLine",         "goRangeSelect",
    "goDrawFocusSelected", "goRowSizing",     "goColSizing", "goRowMoving",        "goColMoving",
    "goEditing",           "goTabs",          "goRowSelect", "goAlwaysShowEditor", "goThumbTracking"};

void RaiseGridError(const char* Text) {
    throw skEInvalidGridOperation(Text);
}

// Index may be 0..size. A result of zero frees the storage. After resizing, every entry from Index
// to the end is set to Default. For example, size 4 with Index 4 and Amount 2 gives size 6 with
// entries 4 and 5 at Default. Size 4 with Index 2 and Amount -1 gives size 3 with entry 2 reset.
void ResizeExtents(TGridExtents& Extents, int Index, int Amount, int Default) {
    if (Amount == 0) return;
    const long long oldCount = static_cast<long long>(Extents.size());
    if (Index < 0 || Index > oldCount) RaiseGridError(grid_msg::IndexOutOfRange);
    const long long newCount = oldCount + Amount;
    if (newCount < 0) RaiseGridError(grid_msg::TooManyDeleted);
    if (newCount > kMaxGridCells) RaiseGridError(grid_msg::TooLarge);
    if (newCount == 0) {
        TGridExtents().swap(Extents);
        return;
    }
    Extents.resize(static_cast<size_t>(newCount));
    if (Index < newCount) std::fill(Extents.begin() + Index, Extents.end(), Default);
}

void SetExtentCount(TGridExtents& Extents, int Count, int Default) {
    const int old = static_cast<int>(Extents.size());
    // Using the old size as Index means only new entries get Default. Going 3 to 5 fills 3 and 4.
    // Going 5 to 3 skips the fill.
    ResizeExtents(Extents, old, Count - old, Default);
}

void ShiftExtent(TGridExtents& Extents, int From, int To) {
    // Word positions: entry i is word i + 1.
    const int n = static_cast<int>(Extents.size());
    // Positions out of range, or an empty array, are ignored silently.
    if (n == 0 || From == To || From < 1 || To < 1 || From > n || To > n) return;
    auto first = Extents.begin();
    // Moves one entry and shifts the ones between. For example, From 2 and To 4 on a,b,c,d gives
    // a,c,d,b.
    if (From < To)
        std::rotate(first + (From - 1), first + From, first + To);
    else
        std::rotate(first + (To - 1), first + (From - 1), first + From);
}

bool ExtentsEqual(const TGridExtents& A, const TGridExtents& B) {
    return A == B;
}

TGridRect NormalizeCellRange(TGridCoord A, TGridCoord B) {
    // For example, (5,1) and (2,4) give Left 2, Top 1, Right 5, Bottom 4.
    return {std::min(A.X, B.X), std::min(A.Y, B.Y), std::max(A.X, B.X), std::max(A.Y, B.Y)};
}

bool CellInRange(int Col, int Row, const TGridRect& R) {
    return Col >= R.Left && Col <= R.Right && Row >= R.Top && Row <= R.Bottom;
}

TGridCoord ClampCell(TGridCoord C, int MinCol, int MinRow, int MaxCol, int MaxRow) {
    // Max is applied before min, so when MinCol exceeds MaxCol the result is MinCol.
    if (C.X > MaxCol) C.X = MaxCol;
    if (C.X < MinCol) C.X = MinCol;
    if (C.Y > MaxRow) C.Y = MaxRow;
    if (C.Y < MinRow) C.Y = MinRow;
    return C;
}

namespace {
// The parts of A outside I (I inside A): bands above and below, then left and right of I.
void Outside(const TRect& a, const TRect& i, std::array<TRect, 4>& out, int& n) {
    auto add = [&](TRect r) {
        // Empty pieces are skipped, and nothing is added after the fourth.
        if (!r.IsEmpty() && n < 4) out[static_cast<size_t>(n++)] = r;
    };
    add({a.Left, a.Top, a.Right, i.Top});
    add({a.Left, i.Bottom, a.Right, a.Bottom});
    add({a.Left, i.Top, i.Left, i.Bottom});
    add({i.Right, i.Top, a.Right, i.Bottom});
}
} // namespace

std::array<TRect, 4> RectSymmetricDifference(const TRect& A, const TRect& B) {
    std::array<TRect, 4> out{};
    const TRect i = A.Intersection(B);
    // Disjoint rectangles are returned whole. The other two slots stay value-initialised.
    if (i.IsEmpty()) {
        out[0] = A;
        out[1] = B;
        return out;
    }
    // Each side of the intersection is an edge of A or of B, so both parts together have at
    // most four pieces.
    int n = 0;
    Outside(A, i, out, n);
    Outside(B, i, out, n);
    return out;
}

} // namespace vd
