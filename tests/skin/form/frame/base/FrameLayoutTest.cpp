// The frame's layout as values: metrics and skin rectangles for a size, the caption strip under
// the caption objects, and the hit test over a state, each checked against hand-worked answers.
#include "skin/form/frame/base/FrameLayout.h"
#include "platform/win/WinTypes.h"
#include "skin/core/SkinData.h"
#include "skin/core/SkinRegion.h"

#include <gtest/gtest.h>

namespace vd::test {
namespace {

// The 100 x 60 frame picture of FrameFixture.h: corners at (10, 24) and (90, 56), the client
// piece (4, 24, 96, 56), buttons in the right half, hit corners 8 pixels in, a 3-pixel border.
void FillFrameSkin(TskSkinData& s) {
    s.Picture = TskBitmap(100, 60);
    s.lefttoppoint = {10, 24};
    s.righttoppoint = {90, 24};
    s.leftbottompoint = {10, 56};
    s.rightbottompoint = {90, 56};
    s.clientrect = {4, 24, 96, 56};
    s.captionrect = {4, 2, 96, 22};
    s.buttonsrect = {60, 4, 94, 20};
    s.buttonsoffset = 1;
    s.borderwidth = 3;
    s.hittestlefttoppoint = {8, 8};
    s.hittestrighttoppoint = {92, 8};
    s.hittestleftbottompoint = {8, 52};
    s.hittestrightbottompoint = {92, 52};
    s.maskrectarea = {20, 30, 80, 50};
}

TEST(FrameLayoutTest, MetricsMoveWithTheSize) {
    TskSkinData s;
    FillFrameSkin(s);
    struct Case {
        int w, h;
        TPoint rightTop, leftBottom, rightBottom, hitRightBottom;
        TRect client, caption, buttons, mask;
    } cases[] = {
        {100,
         60,
         {90, 24},
         {10, 56},
         {90, 56},
         {92, 52},
         {4, 24, 96, 56},
         {4, 2, 96, 22},
         {60, 4, 94, 20},
         {20, 30, 80, 50}},
        {300,
         200,
         {290, 24},
         {10, 196},
         {290, 196},
         {292, 192},
         {4, 24, 296, 196},
         {4, 2, 296, 22},
         {260, 4, 294, 20},
         {20, 30, 280, 190}},
        {80,
         50,
         {70, 24},
         {10, 46},
         {70, 46},
         {72, 42},
         {4, 24, 76, 46},
         {4, 2, 76, 22},
         {40, 4, 74, 20},
         {20, 30, 60, 40}},
    };
    for (const Case& c : cases) {
        const TskFrameMetrics m = FrameMetricsFor(s, c.w, c.h);
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        EXPECT_EQ(m.LeftTop, (TPoint{10, 24}));
        EXPECT_EQ(m.RightTop, c.rightTop);
        EXPECT_EQ(m.LeftBottom, c.leftBottom);
        EXPECT_EQ(m.RightBottom, c.rightBottom);
        EXPECT_EQ(m.HitLeftTop, (TPoint{8, 8}));
        EXPECT_EQ(m.HitRightBottom, c.hitRightBottom);
        EXPECT_EQ(m.ClientRect, c.client);
        EXPECT_EQ(m.CaptionRect, c.caption);
        EXPECT_EQ(m.ButtonsRect, c.buttons);
        EXPECT_EQ(m.MaskArea, c.mask);
        EXPECT_EQ(m.ButtonsOffset, 1);
    }
    // Buttons in the picture's left half and an empty caption stay where the skin put them.
    s.buttonsrect = {4, 4, 40, 20};
    s.captionrect = {};
    const TskFrameMetrics m = FrameMetricsFor(s, 300, 200);
    EXPECT_EQ(m.ButtonsRect, (TRect{4, 4, 40, 20}));
    EXPECT_EQ(m.CaptionRect, TRect());
}

TEST(FrameLayoutTest, SkinRectsMoveAndStretchWithTheirCorners) {
    TskSkinData s;
    FillFrameSkin(s);
    // 300 x 200: the right corners move by 200, the bottom ones by 140.
    struct Case {
        TRect in, out;
        const char* where;
    } cases[] = {
        {{2, 2, 8, 20}, {2, 2, 8, 20}, "top left"},
        {{92, 2, 98, 20}, {292, 2, 298, 20}, "top right"},
        {{2, 57, 8, 59}, {2, 197, 8, 199}, "bottom left"},
        {{92, 57, 98, 59}, {292, 197, 298, 199}, "bottom right"},
        {{2, 2, 98, 59}, {2, 2, 298, 199}, "top left to bottom right"},
        {{2, 2, 98, 20}, {2, 2, 298, 20}, "across the top"},
        {{2, 57, 98, 59}, {2, 197, 298, 199}, "across the bottom"},
        {{2, 2, 8, 59}, {2, 2, 8, 199}, "down the left"},
        {{92, 2, 98, 59}, {292, 2, 298, 199}, "down the right"},
        {{30, 30, 50, 40}, {30, 30, 50, 40}, "in the middle"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MapFrameSkinRect(s, 300, 200, c.in), c.out) << c.where;
}

TEST(FrameLayoutTest, CaptionStripUnderTheButtons) {
    const std::vector<TskFrameObjectArea> objects = {
        {{0, 0, 100, 20}, true, true},   // the caption strip
        {{80, 0, 90, 20}, false, true},  // a button over it
        {{60, 0, 70, 20}, false, false}, // a disabled button over it
        {{200, 0, 210, 20}, false, true},
    };
    struct Case {
        TPoint p;
        bool caption;
    } cases[] = {
        {{10, 10}, true}, {{85, 10}, false}, {{65, 10}, true}, {{205, 10}, false}, {{150, 10}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OverCaptionStrip(objects, c.p), c.caption) << c.p.X;
}

// A skinned 300 x 200 frame with its caption strip (20, 2, 260, 22) and a close button at
// (278, 4, 294, 20); the mask leaves the window's corner pixels out.
TskFrameHitInput SkinnedInput(const TskSkinData& s, const TskRegion& shape) {
    TskFrameHitInput in;
    in.Skinned = true;
    in.Width = 300;
    in.Height = 200;
    in.Metrics = FrameMetricsFor(s, 300, 200);
    in.BorderWidth = s.borderwidth;
    in.Masked = true;
    in.Shape = &shape;
    in.Objects = {{{20, 2, 260, 22}, true, true}, {{278, 4, 294, 20}, false, true}};
    return in;
}

TskRegion CornerlessShape() {
    TskRegion r = TskRegion::FromRect({1, 0, 299, 200});
    r.AddRect({0, 1, 300, 199});
    return r;
}

TEST(FrameLayoutTest, SkinnedHitTestTable) {
    TskSkinData s;
    FillFrameSkin(s);
    const TskRegion shape = CornerlessShape();
    // A shape that is the mask's solid area alone, reaching into the caption band.
    const TRect solidArea{20, 10, 280, 190};
    const TskRegion solid = TskRegion::FromRect(solidArea);
    enum State {
        Normal,
        Maximized,
        Minimized,
        RolledUp,
        MaximizedRolledUp,
        Fixed,
        HotButton,
        HotInSizeMove,
        Unmasked,
        Solid
    };
    struct Case {
        State state;
        int x, y, ht;
    } cases[] = {
        {Normal, 1, 1, HTTOPLEFT},
        {Normal, 298, 1, HTTOPRIGHT},
        {Normal, 1, 198, HTBOTTOMLEFT},
        {Normal, 298, 198, HTBOTTOMRIGHT},
        {Normal, 150, 1, HTTOP},
        {Normal, 150, 198, HTBOTTOM},
        {Normal, 1, 100, HTLEFT},
        {Normal, 298, 100, HTRIGHT},
        {Normal, 150, 100, HTCLIENT},
        {Normal, 100, 12, HTCAPTION},
        {Normal, 285, 12, HTOBJECT},
        {Normal, 10, 12, HTOBJECT},
        // Inside the mask's solid area nothing is an edge, even at the border.
        {Normal, 25, 31, HTCLIENT},
        {Solid, 150, 12, HTCAPTION},
        {Solid, 150, 9, HTTOP},
        {Maximized, 1, 100, HTOBJECT},
        {Maximized, 150, 100, HTCLIENT},
        {Maximized, 100, 12, HTCAPTION},
        {Fixed, 1, 1, HTOBJECT},
        {Fixed, 298, 100, HTOBJECT},
        {Minimized, 150, 100, HTOBJECT},
        {Minimized, 100, 12, HTCAPTION},
        // Rolled up to the caption (28 high): no edges, no client.
        {RolledUp, 1, 1, HTOBJECT},
        {RolledUp, 100, 12, HTCAPTION},
        {RolledUp, 150, 26, HTOBJECT},
        // Rolled up but the window full size (maximized from rolled up): the client takes clicks.
        {MaximizedRolledUp, 150, 100, HTCLIENT},
        {MaximizedRolledUp, 100, 12, HTCAPTION},
        {MaximizedRolledUp, 1, 100, HTOBJECT},
        // A hot button keeps the frame outside the client area, but not the caption strip.
        {HotButton, 1, 100, HTOBJECT},
        {HotButton, 100, 12, HTCAPTION},
        {HotButton, 150, 100, HTCLIENT},
        {HotInSizeMove, 1, 100, HTLEFT},
        // Without a mask the edges are the window's own.
        {Unmasked, 2, 100, HTLEFT},
        {Unmasked, 3, 100, HTOBJECT},
        {Unmasked, 296, 100, HTOBJECT},
        {Unmasked, 297, 100, HTRIGHT},
    };
    for (const Case& c : cases) {
        TskFrameHitInput in = SkinnedInput(s, shape);
        in.Maximized = c.state == Maximized || c.state == MaximizedRolledUp;
        in.Minimized = c.state == Minimized;
        in.RolledUp = c.state == RolledUp || c.state == MaximizedRolledUp;
        if (c.state == RolledUp) {
            in.Height = 28;
            in.Metrics = FrameMetricsFor(s, 300, 28);
        }
        in.Sizeable = c.state != Fixed;
        in.HotObject = in.HotButton = c.state == HotButton || c.state == HotInSizeMove;
        in.InSizeMove = c.state == HotInSizeMove;
        in.Masked = c.state != Unmasked;
        if (c.state == Solid) {
            in.Metrics.MaskArea = solidArea;
            in.Shape = &solid;
        }
        EXPECT_EQ(FrameHitTest(in, {c.x, c.y}), c.ht) << "state " << c.state << " at " << c.x << "," << c.y;
    }
}

TEST(FrameLayoutTest, PlainHitTestTable) {
    enum State { Normal, Maximized, RolledUp, Fixed, Hot };
    struct Case {
        State state;
        int x, y, ht;
    } cases[] = {
        {Normal, 0, 0, HTTOPLEFT},      {Normal, 2, 2, HTTOPLEFT},         {Normal, 298, 0, HTTOPRIGHT},
        {Normal, 0, 198, HTBOTTOMLEFT}, {Normal, 299, 199, HTBOTTOMRIGHT}, {Normal, 150, 2, HTTOP},
        {Normal, 150, 198, HTBOTTOM},   {Normal, 2, 100, HTLEFT},          {Normal, 298, 100, HTRIGHT},
        {Normal, 150, 21, HTOBJECT},    {Normal, 150, 10, HTCAPTION},      {Normal, 150, 100, HTCLIENT},
        {Normal, 250, 10, HTOBJECT},    {Maximized, 0, 100, HTOBJECT},     {Maximized, 150, 10, HTCAPTION},
        {RolledUp, 0, 0, HTOBJECT},     {Fixed, 298, 100, HTOBJECT},       {Fixed, 150, 100, HTCLIENT},
        {Hot, 0, 100, HTOBJECT},        {Hot, 150, 100, HTOBJECT},
    };
    for (const Case& c : cases) {
        TskFrameHitInput in;
        in.Width = 300;
        in.Height = 200;
        in.CaptionHeight = 19;
        in.PlainCaption = {23, 3, 240, 19};
        in.Maximized = c.state == Maximized;
        in.RolledUp = c.state == RolledUp;
        in.Sizeable = c.state != Fixed;
        in.HotObject = c.state == Hot;
        EXPECT_EQ(FrameHitTest(in, {c.x, c.y}), c.ht) << "state " << c.state << " at " << c.x << "," << c.y;
    }
}

} // namespace
} // namespace vd::test
