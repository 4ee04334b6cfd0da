/*
 * Places a glyph and a caption inside a rectangle and draws them, with the glyph taken either from
 * an image list or from one frame of a glyph strip. DrawImageAndText and DrawGlyphAndText work the
 * same way. Each measures the caption, lets CalcGlyphAndTextPos work out the four coordinates, and
 * shifts everything one pixel right and down when pressed. Each then draws the caption, then the
 * glyph, then an optional focus mark. The focus mark is three one-pixel lines under the glyph, or
 * under the caption when there is no glyph, or a filled inset rectangle when there is neither.
 */
#include "skin/controls/SkinButtonLayout.h"

#include "platform/gfx/Gdi.h"
#include "platform/vcl/ImageList.h"
#include "skin/core/SkinGdi.h"
#include "skin/core/SkinGlyphs.h"
#include "skin/store/SkinBitmap.h"

namespace vd {

// Centred example: r is 0..100 wide, gw 16, tw 40, spacing 4. Then cx is 50 and half is 30, so
// blGlyphLeft puts the glyph at x 20..36 and the text at x 40..80, with the 4-pixel gap between
// them.
TskGlyphTextPos CalcGlyphAndTextPos(TskButtonLayout layout, const TRect& r, int gw, int gh, int tw, int th,
                                    int spacing, int margin) {
    const int cx = r.Left + r.Width() / 2, cy = r.Top + r.Height() / 2;
    TskGlyphTextPos p;
    // Centred mode treats glyph, spacing and text as one block centred on cx (left and right
    // layouts) or cy (top and bottom layouts); on the other axis each item is centred on its own.
    // Integer halving can move the block by a pixel.
    if (margin == -1) {
        const int half = (gw + tw + spacing) / 2, halfV = (th + gh + spacing) / 2;
        switch (layout) {
        case blGlyphLeft:
            p = {cx + half - tw, cy - th / 2, cx - half, cy - gh / 2};
            break;
        case blGlyphRight:
            p = {cx - half, cy - th / 2, cx + half - gw, cy - gh / 2};
            break;
        case blGlyphTop:
            p = {cx - tw / 2, cy + halfV - th, cx - gw / 2, cy - halfV};
            break;
        case blGlyphBottom:
            p = {cx - tw / 2, cy - halfV, cx - gw / 2, cy + halfV - gh};
            break;
        }
        return p;
    }
    // Margin mode puts the glyph margin pixels in from its own edge, and the caption follows
    // spacing pixels away on the glyph's inner side. Example for blGlyphRight with r.Right 100, gw
    // 16, margin 4, spacing 4, tw 40: GlyphX is 80 and TextX is 36.
    switch (layout) {
    case blGlyphLeft:
        p.GlyphX = r.Left + margin;
        p.GlyphY = cy - gh / 2;
        p.TextX = p.GlyphX + gw + spacing;
        p.TextY = cy - th / 2;
        break;
    case blGlyphRight:
        p.GlyphX = r.Right - gw - margin;
        p.GlyphY = cy - gh / 2;
        p.TextX = p.GlyphX - spacing - tw;
        p.TextY = cy - th / 2;
        break;
    case blGlyphTop:
        p.GlyphX = cx - gw / 2;
        p.GlyphY = r.Top + margin;
        p.TextX = cx - tw / 2;
        p.TextY = p.GlyphY + gh + spacing;
        break;
    case blGlyphBottom:
        p.GlyphX = cx - gw / 2;
        p.GlyphY = r.Bottom - gh - margin;
        p.TextX = cx - tw / 2;
        p.TextY = p.GlyphY - spacing - th;
        break;
    }
    return p;
}

namespace {

// The rectangle the caption was drawn in is kept so that a glyphless button can underline it as
// its focus mark.
struct Placed {
    TskGlyphTextPos Pos;
    TRect TextRect;
};

// Measures, lays out and draws the caption; returns where glyph and caption went.
Placed DrawCaption(TCanvas& canvas, const TRect& r, int margin, int spacing, TskButtonLayout layout,
                   const String& caption, int gw, int gh, bool pressed) {
    // An empty caption is not measured, so it counts as 0 by 0 in the layout and only the glyph is
    // placed.
    TRect m{0, 0, 0, 0};
    if (!caption.empty()) canvas.DrawText(caption, m, DT_CALCRECT);
    // A clear brush lets the caption draw over the button face without painting a background.
    canvas.Brush().Style = bsClear;
    Placed out;
    out.Pos = CalcGlyphAndTextPos(layout, r, gw, gh, m.Width(), m.Height(), spacing, margin);
    // For the pressed look, glyph and caption both move one pixel right and one pixel down.
    if (pressed) {
        out.Pos.TextX++;
        out.Pos.TextY++;
        out.Pos.GlyphX++;
        out.Pos.GlyphY++;
    }
    // The caption is measured a second time from its final top-left corner, then drawn centred in
    // that rectangle after widening it by two pixels.
    TRect t{out.Pos.TextX, out.Pos.TextY, out.Pos.TextX, out.Pos.TextY};
    if (!caption.empty()) {
        canvas.DrawText(caption, t, DT_CALCRECT);
        t.Right += 2;
        canvas.DrawText(caption, t, DT_CENTER | DT_VCENTER);
    }
    out.TextRect = t;
    return out;
}

// Draws three stacked one-pixel lines from row y downward, each running from x1 towards x2.
void FocusLines(TCanvas& canvas, int x1, int x2, int y, TColor color) {
    canvas.Pen().Color = color;
    canvas.Pen().Style = psSolid;
    canvas.Pen().Width = 1;
    for (int i = 0; i < 3; ++i) {
        canvas.MoveTo(x1, y + i);
        canvas.LineTo(x2, y + i);
    }
}

// With a caption, the lines start on the last row of its text rectangle. Without a caption, the
// button rectangle inset by 2 on every side is filled solid.
void CaptionFocus(TCanvas& canvas, const TRect& r, const String& caption, const TRect& t, TColor color) {
    if (!caption.empty()) {
        FocusLines(canvas, t.Left, t.Right, t.Bottom - 1, color);
        return;
    }
    canvas.Brush().Style = bsSolid;
    canvas.Brush().Color = color;
    canvas.FillRect({r.Left + 2, r.Top + 2, r.Right - 2, r.Bottom - 2});
}

} // namespace

void DrawImageAndText(TCanvas& canvas, const TRect& r, int margin, int spacing, TskButtonLayout layout,
                      const String& caption, int imageIndex, TCustomImageList* images, bool pressed,
                      bool enabled, bool drawFocus, TColor focusColor) {
    // An image counts only when the list is non-null and the index lies in 0..Count-1. Otherwise
    // the glyph size is 0 and the caption alone is laid out.
    const bool has = images && imageIndex >= 0 && imageIndex < images->Count();
    const int gw = has ? images->Width() : 0, gh = has ? images->Height() : 0;
    const Placed p = DrawCaption(canvas, r, margin, spacing, layout, caption, gw, gh, pressed);
    if (has) {
        images->Draw(canvas, p.Pos.GlyphX, p.Pos.GlyphY, imageIndex, enabled);
        // The lines start two rows above the glyph's bottom edge, so they cover its last two rows
        // and one row below it.
        if (drawFocus) FocusLines(canvas, p.Pos.GlyphX, p.Pos.GlyphX + gw, p.Pos.GlyphY + gh - 2, focusColor);
    } else if (drawFocus) {
        CaptionFocus(canvas, r, caption, p.TextRect, focusColor);
    }
}

// A greyed frame is drawn only for an index in 1..count and a frame at least one pixel wide. Frame
// k spans x (k-1)*w to k*w; for example, a strip 64 wide with 4 frames gives frame 3 at x 32..48.
// The frame's bottom-left pixel is split with bits 16-23 as red, 8-15 as green and 0-7 as blue,
// and repacked with RGB to give the colour that is left out.
void DrawStripGlyph(TCanvas& canvas, int x, int y, const TBitmap& glyph, int index, int count, bool greyed) {
    if (glyph.Empty() || !canvas.Handle()) return;
    if (greyed) {
        if (count < 1 || index < 1 || index > count || glyph.Width() / count < 1) return;
        const int gw = glyph.Width() / count;
        const TRect frame{(index - 1) * gw, 0, index * gw, glyph.Height()};
        const DWord corner = glyph.Handle()->PixelBgr(frame.Left, frame.Bottom - 1);
        DrawEtched(canvas, x, y, glyph, frame,
                   static_cast<TColor>(RGB((corner >> 16) & 0xFF, (corner >> 8) & 0xFF, corner & 0xFF)));
        return;
    }
    // In colour, the strip is wrapped as a skin bitmap and DrawGlyphFromStrip picks the frame by
    // index and count.
    const TskBitmap strip = SkinBitmapFromHandle(glyph.Handle());
    DrawGlyphFromStrip(canvas.Handle(), x, y, index, count, strip);
}

void DrawGlyphAndText(TCanvas& canvas, const TRect& r, int margin, int spacing, TskButtonLayout layout,
                      const String& caption, const TBitmap* glyph, int numGlyphs, int glyphIndex,
                      bool pressed, bool drawFocus, TColor focusColor, bool greyed) {
    // A glyph counts only when it is non-null, non-empty and has at least one frame. Its frame
    // width is the strip width divided by numGlyphs, so 64 pixels with 4 frames gives 16.
    const bool has = glyph && !glyph->Empty() && numGlyphs > 0;
    const int gw = has ? glyph->Width() / numGlyphs : 0, gh = has ? glyph->Height() : 0;
    const Placed p = DrawCaption(canvas, r, margin, spacing, layout, caption, gw, gh, pressed);
    if (has) {
        DrawStripGlyph(canvas, p.Pos.GlyphX, p.Pos.GlyphY, *glyph, glyphIndex, numGlyphs, greyed);
        if (drawFocus) FocusLines(canvas, p.Pos.GlyphX, p.Pos.GlyphX + gw, p.Pos.GlyphY + gh - 2, focusColor);
    } else if (drawFocus) {
        CaptionFocus(canvas, r, caption, p.TextRect, focusColor);
    }
}

} // namespace vd
