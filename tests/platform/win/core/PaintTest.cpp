/*
 * Paints windows through handlers that fill each client with one solid colour, then reads the
 * result back pixel by pixel together with the paint and erase messages behind it. PaintIn
 * installs such a handler and counts each window's WM_PAINT in paints. PaintedOverlap builds a red
 * top window with a green child and a blue child overlapping it, then invalidates all three and
 * pumps, so each test starts from painted pixels. Pixel points are in the top window's
 * coordinates.
 */
#include "WinFixture.h"

#include "platform/gfx/Gdi.h"

#include <functional>

namespace vd::test {
namespace {

using Msgs = std::vector<UINT>;

class PaintTest : public WinTest {
protected:
    // Each window paints its client in its own colour.
    void PaintIn(HWND h, COLORREF color) {
        handlers[h] = [this, color](HWND w, UINT m, WPARAM, LPARAM, LRESULT& r) {
            if (m != WM_PAINT) return false;
            PAINTSTRUCT ps;
            BeginPaint(w, ps);
            HBRUSH b = CreateSolidBrush(color);
            const TRect c = GetClientRect(w);
            FillRect(ps.hdc, &c, b);
            DeleteObject(b);
            EndPaint(w, ps);
            ++paints[w];
            r = 0;
            return true;
        };
    }
    // A red top window with a green child and a blue one over a part of it, painted.
    struct Overlap {
        HWND top, under, over;
    };
    Overlap PaintedOverlap() {
        HWND top = Top({10, 10, 110, 110}, WS_POPUP | WS_VISIBLE);
        HWND under = Child(top, {20, 20, 60, 60});
        HWND over = Child(top, {40, 40, 80, 80});
        PaintIn(top, RGB(255, 0, 0));
        PaintIn(under, RGB(0, 255, 0));
        PaintIn(over, RGB(0, 0, 255));
        // RDW_ALLCHILDREN carries the invalidation down to both children, so all three paint in
        // the pump that follows.
        RedrawWindow(top, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
        Pump();
        return {top, under, over};
    }
    std::map<HWND, int> paints;
};

TEST_F(PaintTest, InvalidationIsCoalescedAndErasedBeforePainting) {
    HWND h = Top({0, 0, 100, 100}, WS_POPUP | WS_VISIBLE);
    Pump();
    MessageSpy spy;
    spy.Watch(h);
    const TRect a{0, 0, 10, 10}, b{50, 50, 60, 60};
    InvalidateRect(h, &a, FALSE);
    InvalidateRect(h, &b, TRUE);
    TRect u;
    ASSERT_TRUE(GetUpdateRect(h, u, FALSE));
    // Both rectangles fold into one update area whose bounds are 0,0 to 60,60.
    EXPECT_EQ(u, (TRect{0, 0, 60, 60}));
    Pump();
    // The second call asked for erasing, so the single WM_PAINT brings one WM_ERASEBKGND with it.
    EXPECT_EQ(spy.Messages(h, {WM_PAINT, WM_ERASEBKGND}), (Msgs{WM_PAINT, WM_ERASEBKGND}));
    EXPECT_EQ(spy.Of(h, WM_ERASEBKGND)[0].depth, 1) << "erased inside BeginPaint";
    EXPECT_FALSE(GetUpdateRect(h, u, FALSE));
    spy.Clear();
    InvalidateRect(h, nullptr, FALSE);
    ValidateRect(h, nullptr);
    Pump();
    EXPECT_TRUE(spy.Messages(h, {WM_PAINT}).empty());
}

TEST_F(PaintTest, UpdateWindowPaintsAtOnceAndNothingWhenValid) {
    HWND h = Top({0, 0, 100, 100}, WS_POPUP | WS_VISIBLE);
    Pump();
    MessageSpy spy;
    InvalidateRect(h, nullptr, TRUE);
    UpdateWindow(h);
    EXPECT_EQ(spy.Messages(h, {WM_PAINT}).size(), 1u);
    // UpdateWindow sends WM_PAINT at once instead of leaving it to the queue, so the entry is not
    // posted.
    EXPECT_FALSE(spy.Of(h, WM_PAINT)[0].posted);
    // Nothing is invalid by now, so neither this call nor the pump produces a second paint.
    UpdateWindow(h);
    Pump();
    EXPECT_EQ(spy.Messages(h, {WM_PAINT}).size(), 1u);
}

TEST_F(PaintTest, PixelsOfParentsChildrenAndRegions) {
    const auto [top, under, over] = PaintedOverlap();
    // over lies in front of under where the two share 40 to 60, so 45,45 and 59,59 are blue; 79,79
    // is over's last pixel because right edges are exclusive, and 70,30 lies outside both
    // children.
    struct Case {
        int x, y;
        COLORREF color;
    } cases[] = {
        {5, 5, RGB(255, 0, 0)},   {25, 25, RGB(0, 255, 0)}, {45, 45, RGB(0, 0, 255)},
        {59, 59, RGB(0, 0, 255)}, {70, 30, RGB(255, 0, 0)}, {79, 79, RGB(0, 0, 255)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetWindowPixel(top, c.x, c.y), c.color) << c.x << "," << c.y;
    // A region on the upper child lets the one below show where it is cut away.
    SetWindowRgnRects(over, {{0, 0, 10, 10}}, TRUE);
    // With over cut down to its first 10 by 10, which is 40 to 50 in top's coordinates, 55,55
    // shows under and 70,70 shows top.
    RedrawWindow(top, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
    Pump();
    EXPECT_EQ(GetWindowPixel(top, 45, 45), RGB(0, 0, 255));
    EXPECT_EQ(GetWindowPixel(top, 55, 55), RGB(0, 255, 0));
    EXPECT_EQ(GetWindowPixel(top, 70, 70), RGB(255, 0, 0));
    EXPECT_EQ(GetWindowPixel(over, 5, 5), RGB(0, 0, 255));
}

// A child that moves, shrinks, hides, goes or is cut by a region uncovers part of a sibling
// below it, and of that sibling's own child, that painted while it lay over them: each paints
// that part again instead of keeping the child's old pixels.
TEST_F(PaintTest, WhatAChildUncoversOfTheSiblingsBelowIsPaintedAgain) {
    // Each case takes over off part of the 40 to 60 square that inner fills in top's coordinates.
    // A move puts over at 70,70, a shrink or a region leaves its 40 to 45 corner, and hiding or
    // destroying removes it. In each case 45,45, 55,50 and 50,58 must show inner's yellow and
    // 65,65 top's red.
    struct Case {
        const char* name;
        std::function<void(HWND)> uncover;
    } cases[] = {
        {"move", [](HWND h) { SetWindowPos(h, nullptr, 70, 70, 30, 30, SWP_NOZORDER | SWP_NOACTIVATE); }},
        {"shrink",
         [](HWND h) { SetWindowPos(h, nullptr, 0, 0, 5, 5, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE); }},
        {"hide", [](HWND h) { ShowWindow(h, SW_HIDE); }},
        {"destroy", [](HWND h) { DestroyWindow(h); }},
        {"region",
         [](HWND h) {
             SetWindowRgnRects(h, {{0, 0, 5, 5}}, TRUE);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND top = Top({10, 10, 110, 110}, WS_POPUP | WS_VISIBLE);
        HWND under = Child(top, {20, 20, 60, 60});
        HWND inner = Child(under, {20, 20, 40, 40}); // at 40,40 in the top window
        HWND over = Child(top, {40, 40, 80, 80});
        PaintIn(top, RGB(255, 0, 0));
        PaintIn(under, RGB(0, 255, 0));
        PaintIn(inner, RGB(255, 255, 0));
        PaintIn(over, RGB(0, 0, 255));
        RedrawWindow(top, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
        Pump();
        ASSERT_EQ(GetWindowPixel(top, 50, 50), RGB(0, 0, 255));
        c.uncover(over);
        Pump();
        EXPECT_EQ(GetWindowPixel(top, 45, 45), RGB(255, 255, 0)) << "the sibling's child";
        EXPECT_EQ(GetWindowPixel(top, 55, 50), RGB(255, 255, 0));
        EXPECT_EQ(GetWindowPixel(top, 50, 58), RGB(255, 255, 0));
        EXPECT_EQ(GetWindowPixel(top, 65, 65), RGB(255, 0, 0)) << "the parent";
        DestroyWindow(top);
    }
}

// A child brought in front of a sibling paints over it; sent behind it, the sibling shows again
// where they overlap. A child that keeps its place paints nothing again.
TEST_F(PaintTest, AChildThatChangesPlacesPaintsWhereItNowShows) {
    const auto [top, back, front] = PaintedOverlap();
    ASSERT_EQ(GetWindowPixel(top, 50, 50), RGB(0, 0, 255));
    const UINT keep = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
    // Raising back puts its green over the shared 40 to 60 area, while 70,70 lies in front alone
    // and stays blue.
    SetWindowPos(back, HWND_TOP, 0, 0, 0, 0, keep);
    Pump();
    EXPECT_EQ(GetWindowPixel(top, 50, 50), RGB(0, 255, 0)) << "raised";
    EXPECT_EQ(GetWindowPixel(top, 70, 70), RGB(0, 0, 255));
    // HWND_BOTTOM puts back behind front again, so the overlap turns blue and 30,30, covered only
    // by back, stays green.
    SetWindowPos(back, HWND_BOTTOM, 0, 0, 0, 0, keep);
    Pump();
    EXPECT_EQ(GetWindowPixel(top, 50, 50), RGB(0, 0, 255)) << "lowered";
    EXPECT_EQ(GetWindowPixel(top, 30, 30), RGB(0, 255, 0));
    // paints is cleared so the check below counts only what raising a child already in front
    // repaints.
    paints.clear();
    SetWindowPos(front, HWND_TOP, 0, 0, 0, 0, keep);
    Pump();
    EXPECT_TRUE(paints.empty()) << "in front already";
    DestroyWindow(top);
}

TEST_F(PaintTest, WindowDcCoversTheFrameAndClientDcOnlyTheClient) {
    // The handler shrinks the client by 3 on the left, right and bottom and by 22 on top, which
    // gives a client of 3,22 to 97,97, and it answers WM_NCPAINT without default frame painting.
    anyHandler = [](HWND, UINT m, WPARAM w, LPARAM l, LRESULT& r) {
        if (m == WM_NCCALCSIZE && w) {
            auto* p = reinterpret_cast<NCCALCSIZE_PARAMS*>(l);
            p->rgrc[0].Left += 3;
            p->rgrc[0].Top += 22;
            p->rgrc[0].Right -= 3;
            p->rgrc[0].Bottom -= 3;
            r = 0;
            return true;
        }
        if (m == WM_NCPAINT) {
            HDC dc = GetWindowDC(reinterpret_cast<HWND>(0)); // a dead handle gives no DC
            EXPECT_EQ(dc, nullptr);
            r = 0;
            return true;
        }
        return false;
    };
    HWND h = Top({0, 0, 100, 100}, WS_POPUP | WS_VISIBLE);
    Pump();
    HDC wdc = GetWindowDC(h);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    const TRect all{0, 0, 100, 100};
    // The client rectangle is excluded from the window DC, so the red fill reaches only the frame.
    ExcludeClipRect(wdc, 3, 22, 97, 97);
    FillRect(wdc, &all, red);
    ReleaseDC(h, wdc);
    HDC cdc = GetDC(h);
    HBRUSH green = CreateSolidBrush(RGB(0, 255, 0));
    FillRect(cdc, &all, green); // clipped to the client
    ReleaseDC(h, cdc);
    DeleteObject(red);
    DeleteObject(green);
    // 96,96 is the client's last pixel and 97,97 the first frame pixel past it; 100,5 lies beyond
    // the 100-wide window and reads as 0xFFFFFFFF.
    EXPECT_EQ(GetWindowPixel(h, 1, 1), RGB(255, 0, 0));
    EXPECT_EQ(GetWindowPixel(h, 50, 10), RGB(255, 0, 0));
    EXPECT_EQ(GetWindowPixel(h, 3, 22), RGB(0, 255, 0));
    EXPECT_EQ(GetWindowPixel(h, 96, 96), RGB(0, 255, 0));
    EXPECT_EQ(GetWindowPixel(h, 97, 97), RGB(255, 0, 0));
    EXPECT_EQ(GetWindowPixel(h, 100, 5), 0xFFFFFFFFu);
}

TEST_F(PaintTest, RegionHandleStaysValidForTheCallerThatReplacesIt) {
    HWND h = Top({0, 0, 100, 100}, WS_POPUP | WS_VISIBLE);
    HRGN first = CreateRectRgn(0, 0, 50, 50);
    SetWindowRgn(h, first, TRUE);
    HRGN second = CreateRectRgn(0, 0, 60, 60);
    SetWindowRgn(h, second, TRUE);
    EXPECT_TRUE(PtInRegion(first, 10, 10)); // the caller still owns and deletes it
    DeleteObject(first);
    DeleteObject(second); // the window keeps its own reference
    HRGN copy = CreateRectRgn(0, 0, 0, 0);
    // GetWindowRgn copies the window's region into copy and reports its type; the 60 by 60
    // rectangle holds 59,59 but not 60,60.
    EXPECT_EQ(GetWindowRgn(h, copy), SIMPLEREGION);
    EXPECT_TRUE(PtInRegion(copy, 59, 59));
    EXPECT_FALSE(PtInRegion(copy, 60, 60));
    DeleteObject(copy);
    // A null region removes the window's region, after which GetWindowRgnRects reports none.
    SetWindowRgn(h, nullptr, FALSE);
    std::vector<TRect> rects;
    EXPECT_FALSE(GetWindowRgnRects(h, rects));
}

TEST_F(PaintTest, FrameIsPaintedOnShowAndOnFrameRedraw) {
    HWND h = Top({0, 0, 100, 100}, WS_POPUP);
    MessageSpy spy;
    spy.Watch(h);
    ShowWindow(h, SW_SHOW);
    // The frame is painted within ShowWindow itself, before any pump.
    EXPECT_EQ(spy.Messages(h, {WM_NCPAINT}).size(), 1u);
    Pump();
    EXPECT_EQ(spy.Messages(h, {WM_NCPAINT}).size(), 1u) << "no second frame paint for the same show";
    spy.Clear();
    RedrawWindow(h, nullptr, RDW_FRAME | RDW_INVALIDATE);
    Pump();
    EXPECT_EQ(spy.Messages(h, {WM_NCPAINT, WM_PAINT}), (Msgs{WM_NCPAINT, WM_PAINT}));
    spy.Clear();
    // Widening from 100 to 120 repaints both the frame and the client.
    SetWindowPos(h, nullptr, 0, 0, 120, 100, SWP_NOMOVE | SWP_NOZORDER);
    Pump();
    EXPECT_EQ(spy.Messages(h, {WM_NCPAINT, WM_PAINT}), (Msgs{WM_NCPAINT, WM_PAINT}));
}

} // namespace
} // namespace vd::test
