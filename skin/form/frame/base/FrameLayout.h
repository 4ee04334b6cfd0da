#pragma once
// The frame's layout for one size, as values: the skin's points and rectangles moved to that
// size, and the hit test over them, the window's state and the caption objects' rectangles.
// Nothing here keeps state or touches a window, so the same inputs always give the same answer.
#include "platform/rtl/Types.h"
#include "skin/core/Forward.h"
#include "skin/core/SkinCompose.h"

#include <vector>

namespace vd {

class TskRegion;

// The frame geometry for one size.
struct TskFrameMetrics {
    TPoint LeftTop, RightTop, LeftBottom, RightBottom;
    TRect ClientRect, CaptionRect, ButtonsRect, MaskArea;
    int ButtonsOffset = 0;
    bool ButtonsInLeft = false;
    TPoint HitLeftTop, HitRightTop, HitLeftBottom, HitRightBottom;
};

// The skin picture's corners, and the same corners moved to the frame's size.
TskSkinCorners SkinCorners(const TskSkinData& Skin);
TskSkinCorners FrameCorners(const TskFrameMetrics& Metrics);

// The skin's frame moved to Width x Height: what lies right of or below the picture's corner
// points moves with the size; the buttons move when they lie in the picture's right half.
TskFrameMetrics FrameMetricsFor(const TskSkinData& Skin, int Width, int Height);

// A rectangle of the skin's picture moved and stretched with the corners it lies in.
TRect MapFrameSkinRect(const TskSkinData& Skin, int Width, int Height, const TRect& R);

// A visible caption object as the hit test sees it.
struct TskFrameObjectArea {
    TRect Rect;
    bool Caption = false; // the caption strip; anything else is a button
    bool Enabled = true;
};

// Over the caption strip and over no enabled button: buttons drawn over the strip take the point.
bool OverCaptionStrip(const std::vector<TskFrameObjectArea>& Objects, TPoint P);

// What a hit test reads besides the point.
struct TskFrameHitInput {
    // The skinned frame's layout; without Skinned the plain frame of CaptionHeight.
    bool Skinned = false;
    int Width = 0, Height = 0;
    TskFrameMetrics Metrics;
    int BorderWidth = 0;
    // The skin has a mask, and the window's shape built from it (null: none built yet).
    bool Masked = false;
    const TskRegion* Shape = nullptr;
    int CaptionHeight = 19;
    TRect PlainCaption; // the plain frame's caption strip between its buttons

    bool Minimized = false, Maximized = false, RolledUp = false, Sizeable = true, InSizeMove = false;
    // Some object is hot; HotButton: one that is not the caption strip.
    bool HotObject = false, HotButton = false;
    std::vector<TskFrameObjectArea> Objects; // the visible ones
};

// HTCLIENT, HTCAPTION, HTOBJECT (a caption object or the frame outside the client) or an edge.
int FrameHitTest(const TskFrameHitInput& In, TPoint P);

} // namespace vd
