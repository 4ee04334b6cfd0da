#pragma once
// Plain geometry and integer types shared by every layer.
#include <cstdint>

namespace vd {

using Byte = std::uint8_t;
using Word = std::uint16_t;
using DWord = std::uint32_t;

struct TPoint {
    int X = 0;
    int Y = 0;
    TPoint Offset(int Dx, int Dy) const { return {X + Dx, Y + Dy}; }
    friend bool operator==(const TPoint&, const TPoint&) = default;
};

struct TSize {
    int cx = 0;
    int cy = 0;
    friend bool operator==(const TSize&, const TSize&) = default;
};

// Right and bottom are exclusive.
struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    TPoint TopLeft() const { return {Left, Top}; }
    TPoint BottomRight() const { return {Right, Bottom}; }
    // No area: nothing is inside it and it overlaps nothing.
    bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
    bool Contains(int X, int Y) const { return X >= Left && X < Right && Y >= Top && Y < Bottom; }
    bool Contains(TPoint P) const { return Contains(P.X, P.Y); }
    // A copy moved by (Dx, Dy).
    TRect Offset(int Dx, int Dy) const { return {Left + Dx, Top + Dy, Right + Dx, Bottom + Dy}; }
    // The part both cover; an empty TRect{} when they do not overlap.
    TRect Intersection(const TRect& B) const {
        const TRect r{Left > B.Left ? Left : B.Left, Top > B.Top ? Top : B.Top,
                      Right < B.Right ? Right : B.Right, Bottom < B.Bottom ? Bottom : B.Bottom};
        return r.IsEmpty() ? TRect{} : r;
    }
    bool Intersects(const TRect& B) const { return !Intersection(B).IsEmpty(); }
    // The smallest rectangle that holds both; an empty one adds nothing.
    TRect Union(const TRect& B) const {
        if (B.IsEmpty()) return *this;
        if (IsEmpty()) return B;
        return {Left < B.Left ? Left : B.Left, Top < B.Top ? Top : B.Top, Right > B.Right ? Right : B.Right,
                Bottom > B.Bottom ? Bottom : B.Bottom};
    }
    friend bool operator==(const TRect&, const TRect&) = default;
};

inline TPoint Point(int x, int y) {
    return {x, y};
}
inline TRect Rect(int left, int top, int right, int bottom) {
    return {left, top, right, bottom};
}
inline TRect Bounds(int left, int top, int width, int height) {
    return {left, top, left + width, top + height};
}

} // namespace vd
