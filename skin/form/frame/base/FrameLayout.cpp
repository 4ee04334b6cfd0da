/*
 * Turns a skin picture's geometry into a frame's geometry at any size and runs the hit test over
 * it. FrameMetricsFor and MapFrameSkinRect shift whatever lies right of or below the picture's
 * corner points by the difference between frame size and picture size. FrameHitTest picks the
 * skinned or the plain test; each first settles caption, client or object, and looks for sizing
 * edges only on a sizeable window that is neither minimized nor maximized.
 */
#include "skin/form/frame/base/FrameLayout.h"

#include "platform/win/WinTypes.h"
#include "skin/core/SkinData.h"
#include "skin/core/SkinGeometry.h"
#include "skin/core/SkinRegion.h"

namespace vd {

namespace {

// Sizing edges: within the border width of the window's outline (the mask's shape, or the
// window's rectangle without a mask), outside the mask's solid area.
bool AtSkinEdge(const TskFrameHitInput& in, TPoint p) {
    const TskFrameMetrics& m = in.Metrics;
    const int b = in.BorderWidth;
    // Probes one border width away in each of the four directions; any probe outside the outline
    // makes the point an edge. With b = 4 in a 200-wide unmasked window, x = 197 probes 201, which
    // is outside.
    const TPoint probes[4] = {{p.X - b, p.Y}, {p.X, p.Y - b}, {p.X + b, p.Y}, {p.X, p.Y + b}};
    if (!in.Masked) {
        const TRect all{0, 0, in.Width, in.Height};
        for (const TPoint& q : probes)
            if (!all.Contains(q)) return true;
        return false;
    }
    // A point inside the mask's solid area is never an edge, however close it is to the outline.
    if (m.MaskArea.Contains(p)) return false;
    auto inShape = [&](TPoint q) {
        // Until a shape is built, the mask area alone forms the outline.
        return m.MaskArea.Contains(q) || (in.Shape && in.Shape->Contains(q.X, q.Y));
    };
    for (const TPoint& q : probes)
        if (!inShape(q)) return true;
    return false;
}

int SkinnedHitTest(const TskFrameHitInput& in, TPoint p) {
    const TskFrameMetrics& m = in.Metrics;
    const TRect& cl = m.ClientRect;
    const bool overCaption = OverCaptionStrip(in.Objects, p);
    // Rolled up is the caption alone; a window the flag finds at a size with a client area
    // (maximized from rolled up, or kept full size by a window manager) takes clicks there.
    const bool strip = in.Minimized || (in.RolledUp && cl.Bottom <= cl.Top);
    // A minimized or caption-only window has no client area and cannot be sized, so only caption
    // versus object is decided.
    if (strip) return overCaption ? HTCAPTION : HTOBJECT;
    // Outside a size-move, a hot button keeps a point beside the client reported as an object
    // rather than an edge.
    if (in.HotButton && !overCaption && !cl.Contains(p) && !in.InSizeMove) return HTOBJECT;
    auto notAtEdge = [&] {
        if (cl.Contains(p)) return HTCLIENT;
        return overCaption ? HTCAPTION : HTOBJECT;
    };
    if (in.Maximized || !in.Sizeable || !AtSkinEdge(in, p)) return notAtEdge();
    // Corners are tested before sides, using the skin's hit points moved with the size.
    if (p.X <= m.HitLeftTop.X && p.Y <= m.HitLeftTop.Y) return HTTOPLEFT;
    if (p.X >= m.HitRightTop.X && p.Y <= m.HitRightTop.Y) return HTTOPRIGHT;
    if (p.X <= m.HitLeftBottom.X && p.Y >= m.HitLeftBottom.Y) return HTBOTTOMLEFT;
    if (p.X >= m.HitRightBottom.X && p.Y >= m.HitRightBottom.Y) return HTBOTTOMRIGHT;
    // Side bands run between the hit points out to the client rectangle; a point near the outline
    // but in no band falls back to caption, client or object.
    if (TRect{m.HitLeftTop.X, 0, m.HitRightTop.X, cl.Top}.Contains(p)) return HTTOP;
    if (TRect{m.HitLeftBottom.X, cl.Bottom, m.HitRightBottom.X, in.Height}.Contains(p)) return HTBOTTOM;
    if (TRect{0, m.HitLeftTop.Y, cl.Left, m.HitLeftBottom.Y}.Contains(p)) return HTLEFT;
    if (TRect{cl.Right, m.HitRightTop.Y, in.Width, m.HitRightBottom.Y}.Contains(p)) return HTRIGHT;
    return notAtEdge();
}

int PlainHitTest(const TskFrameHitInput& in, TPoint p) {
    const int w = in.Width, h = in.Height;
    const TRect client{3, in.CaptionHeight + 3, w - 3, h - 3};
    auto plain = [&] {
        if (in.PlainCaption.Contains(p)) return HTCAPTION;
        if (client.Contains(p)) return HTCLIENT;
        return HTOBJECT;
    };
    if (in.Minimized || in.Maximized || in.RolledUp || !in.Sizeable) return plain();
    // Any hot object, even the caption strip, turns edges off here, whereas the skinned test
    // yields only to a hot button.
    if (in.HotObject) return HTOBJECT;
    // Three columns and rows count as the left and top edges, two as the right and bottom ones.
    if (p.X <= 2 && p.Y <= 2) return HTTOPLEFT;
    if (p.X >= w - 2 && p.Y <= 2) return HTTOPRIGHT;
    if (p.X <= 2 && p.Y >= h - 2) return HTBOTTOMLEFT;
    if (p.X >= w - 2 && p.Y >= h - 2) return HTBOTTOMRIGHT;
    if (p.Y <= 2) return HTTOP;
    if (p.X <= 2) return HTLEFT;
    if (p.Y >= h - 2) return HTBOTTOM;
    if (p.X >= w - 2) return HTRIGHT;
    return plain();
}

} // namespace

TskSkinCorners SkinCorners(const TskSkinData& s) {
    return {s.lefttoppoint, s.righttoppoint, s.leftbottompoint, s.rightbottompoint, s.clientrect};
}

TskSkinCorners FrameCorners(const TskFrameMetrics& m) {
    return {m.LeftTop, m.RightTop, m.LeftBottom, m.RightBottom, m.ClientRect};
}

TskFrameMetrics FrameMetricsFor(const TskSkinData& s, int Width, int Height) {
    const int pw = s.Picture.Width(), ph = s.Picture.Height();
    // dx and dy are how much bigger the frame is than the picture, negative when it is smaller: a
    // 120-wide picture in a 300-wide frame gives dx = 180, so a right-top X of 100 becomes 280.
    const int dx = Width - pw, dy = Height - ph;
    TskFrameMetrics m;
    m.LeftTop = s.lefttoppoint;
    m.RightTop = {s.righttoppoint.X + dx, s.righttoppoint.Y};
    m.LeftBottom = {s.leftbottompoint.X, s.leftbottompoint.Y + dy};
    m.RightBottom = {s.rightbottompoint.X + dx, s.rightbottompoint.Y + dy};
    m.ClientRect = {s.clientrect.Left, s.clientrect.Top, s.clientrect.Right + dx, s.clientrect.Bottom + dy};
    m.CaptionRect = s.captionrect;
    // An empty caption rectangle stays empty instead of growing into a strip.
    if (!IsEmptySkinRect(m.CaptionRect)) m.CaptionRect.Right += dx;
    m.ButtonsRect = s.buttonsrect;
    // Buttons starting in the picture's right half follow the right edge without stretching. With
    // pw = 120, a Left of 60 already counts as the right half.
    if (s.buttonsrect.Left >= pw / 2) m.ButtonsRect = m.ButtonsRect.Offset(dx, 0);
    m.ButtonsOffset = s.buttonsoffset;
    m.ButtonsInLeft = s.buttonsinleft;
    m.HitLeftTop = s.hittestlefttoppoint;
    m.HitRightTop = {s.hittestrighttoppoint.X + dx, s.hittestrighttoppoint.Y};
    m.HitLeftBottom = {s.hittestleftbottompoint.X, s.hittestleftbottompoint.Y + dy};
    m.HitRightBottom = {s.hittestrightbottompoint.X + dx, s.hittestrightbottompoint.Y + dy};
    m.MaskArea = {s.maskrectarea.Left, s.maskrectarea.Top, s.maskrectarea.Right + dx,
                  s.maskrectarea.Bottom + dy};
    return m;
}

TRect MapFrameSkinRect(const TskSkinData& s, int Width, int Height, const TRect& r) {
    const int pw = s.Picture.Width(), ph = s.Picture.Height();
    const int dx = Width - pw, dy = Height - ph;
    const TRect lt{0, 0, s.lefttoppoint.X, s.lefttoppoint.Y};
    const TRect rt{s.righttoppoint.X, 0, pw, s.righttoppoint.Y};
    const TRect lb{0, s.leftbottompoint.Y, s.leftbottompoint.X, ph};
    const TRect rb{s.rightbottompoint.X, s.rightbottompoint.Y, pw, ph};
    const TPoint a = r.TopLeft(), b = r.BottomRight();
    auto within = [&](const TRect& from, const TRect& to) {
        return PointInRectIncl(from, a) && PointInRectIncl(to, b);
    };
    // Cases are tried in order: a rectangle wholly inside one corner moves with that corner, and
    // one spanning two corners stretches between them.
    if (within(lt, lt)) return r;
    if (within(rt, rt)) return r.Offset(dx, 0);
    if (within(lb, lb)) return r.Offset(0, dy);
    if (within(rb, rb)) return r.Offset(dx, dy);
    if (within(lt, rb)) return {r.Left, r.Top, r.Right + dx, r.Bottom + dy};
    if (within(lt, rt)) return {r.Left, r.Top, r.Right + dx, r.Bottom};
    if (within(lb, rb)) return {r.Left, r.Top + dy, r.Right + dx, r.Bottom + dy};
    if (within(lt, lb)) return {r.Left, r.Top, r.Right, r.Bottom + dy};
    if (within(rt, rb)) return {r.Left + dx, r.Top, r.Right + dx, r.Bottom + dy};
    return r;
}

bool OverCaptionStrip(const std::vector<TskFrameObjectArea>& Objects, TPoint P) {
    bool caption = false;
    for (const TskFrameObjectArea& o : Objects) {
        if (!o.Rect.Contains(P)) continue;
        // An enabled button under the point beats the caption strip wherever it is in the list,
        // while disabled buttons are ignored.
        if (!o.Caption) {
            if (o.Enabled) return false;
        } else {
            caption = true;
        }
    }
    return caption;
}

int FrameHitTest(const TskFrameHitInput& In, TPoint P) {
    return In.Skinned ? SkinnedHitTest(In, P) : PlainHitTest(In, P);
}

} // namespace vd
