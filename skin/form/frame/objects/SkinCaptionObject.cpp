/*
 * Draws a frame's caption. A bitmap the size of ObjectRect is cut from a skin picture, its ends
 * kept at the frame's corner points. The caption text is written onto it through a memory context,
 * an effect may be applied, and the result is drawn to the target. Draw chooses among an
 * activation animation frame, a fade between the inactive strip from the frame picture and the
 * active strip from the object picture, text alone, or one plain strip. Mouse events pass straight
 * to the caption host, and DoAnimationStep moves AnimationFrame up or down on the strip's timer.
 */
#include "skin/form/frame/objects/SkinCaptionObject.h"

#include "skin/form/frame/base/CaptionHost.h"
#include "skin/form/frame/base/FrameHost.h"

#include "platform/gfx/Gdi.h"
#include "platform/vcl/Form.h"
#include "skin/controls/SkinPaint.h"
#include "skin/core/SkinCompose.h"
#include "skin/core/SkinData.h"
#include "skin/core/SkinGdi.h"
#include "skin/core/SkinGeometry.h"
#include "skin/store/SkinDraw.h"
#include "skin/store/SkinEffectBmp.h"
#include "skin/store/SkinObjectRecords.h"

namespace vd {

namespace {

// A bitmap selected into a memory context for drawing text on a skin picture, read back after.
class TStripCanvas {
public:
    // Both handles are owned. The bitmap is selected only when both were created, and FOld records
    // that the selection happened.
    explicit TStripCanvas(const TskBitmap& picture)
        : FBitmap(CreateSkinBitmapHandle(picture)), FDC(CreateCompatibleDC(nullptr)) {
        if (FBitmap && FDC) FOld = SelectObject(FDC.Get(), FBitmap.Get());
    }
    // Puts the old object back before the owned context and bitmap are released.
    ~TStripCanvas() {
        if (FOld) SelectObject(FDC.Get(), FOld);
    }
    TStripCanvas(const TStripCanvas&) = delete;
    TStripCanvas& operator=(const TStripCanvas&) = delete;
    // A null context means the selection failed, and every caller checks for it before drawing.
    HDC DC() const { return FOld ? FDC.Get() : nullptr; }
    // Reads the bitmap back, together with whatever text has been drawn into it.
    TskEffectBmp Effect() const { return TskEffectBmp::CreateFromBitmapHandle(FBitmap.Get()); }

private:
    UniqueBitmap FBitmap;
    UniqueDC FDC;
    HGDIOBJ FOld = nullptr;
};

} // namespace

TskSkinCaptionObject::TskSkinCaptionObject(TskFrameHost& host, TskCaptionHost& parts, TskObjectStrip& strip,
                                           const TskDataSkinCaption* record)
    : TskActiveSkinObject(host, parts, strip, record) {
    if (record) Record = *record;
}

void TskSkinCaptionObject::MouseDown(int X, int Y, TMouseButton Button) {
    OwnerParts.ObjectMouseDown(*this, X, Y, Button);
}

void TskSkinCaptionObject::MouseUp(int X, int Y, TMouseButton Button) {
    OwnerParts.ObjectMouseUp(*this, X, Y, Button);
}

void TskSkinCaptionObject::MouseEnter() {
    MouseInside = true;
    OwnerParts.ObjectMouseEnter(*this);
}

void TskSkinCaptionObject::MouseLeave() {
    MouseInside = false;
    OwnerParts.ObjectMouseLeave(*this);
}

// Animation needs a loaded skin with effects on, an animation rectangle and at least one frame.
bool TskSkinCaptionObject::CanAnimate() const {
    const TskSkinData* skin = OwnerHost.SkinData();
    return skin && !skin->Empty() && skin->EnableSkinEffects && !IsEmptySkinRect(Record.animateskinrect) &&
           Record.framecount > 0;
}

bool TskSkinCaptionObject::DoAnimationStep() {
    if (!CanAnimate()) return false;
    // A call that only counts toward the interval still returns true.
    if (AnimationElapsed < Record.animateinterval) {
        AnimationElapsed += 25;
        return true;
    }
    bool stepped = false;
    // While active, the frame climbs to one past framecount, where Draw's range check stops using
    // frames and shows the active strip. With framecount 4 it goes 0, 1, 2, 3, 4, 5. While
    // inactive it falls back to 0.
    if (IsActive && AnimationFrame <= Record.framecount) {
        ++AnimationFrame;
        stepped = true;
    } else if (!IsActive && AnimationFrame > 0) {
        --AnimationFrame;
        stepped = true;
    }
    // Returns false once the frame no longer moves in the current direction.
    if (!stepped) return false;
    Repaint();
    AnimationElapsed = 25;
    return true;
}

String TskSkinCaptionObject::CaptionText() const {
    return OwnerParts.CaptionText();
}

TRect TskSkinCaptionObject::AnimationFrameRect(int N) const {
    const TRect& a = Record.animateskinrect;
    if (Record.framecount <= 0) return TRect();
    // Frames are stacked down the animation rectangle when it is taller than the caption, else
    // laid side by side. With a rectangle 400 wide and 4 frames, frame 2 spans x 100 to 200.
    if (skinrect.Height() < a.Height()) {
        const int h = a.Height() / Record.framecount;
        return {a.Left, a.Top + (N - 1) * h, a.Right, a.Top + N * h};
    }
    const int w = a.Width() / Record.framecount;
    return {a.Left + (N - 1) * w, a.Top, a.Left + N * w, a.Bottom};
}

TRect TskSkinCaptionObject::TextRect() const {
    TRect r = Record.textrect;
    // The text's right edge keeps its distance from the object's right edge: with an object 300
    // wide, a skinrect 200 wide and textrect.Right 180, r.Right becomes 280.
    if (!IsEmptySkinRect(r)) r.Right = ObjectRect.Width() - (skinrect.Width() - Record.textrect.Right);
    // A picture behind the text narrows the text area by the picture's own left, top and right
    // margins.
    if (!IsEmptySkinRect(Record.framerect)) {
        r.Left += Record.frametextrect.Left;
        r.Top += Record.frametextrect.Top;
        r.Right -= Record.framerect.Width() - Record.frametextrect.Right;
    }
    return r;
}

void TskSkinCaptionObject::SelectCaptionFont(TFont& font) const {
    font.SetName(Record.fontname);
    font.SetHeight(Record.fontheight);
    font.SetStyle(Record.fontstyle);
    // The skin's character set (its string table's), else the unskinned caption font's.
    font.SetCharset(SkinCharSet(OwnerHost.SkinData(), OwnerParts.CaptionFont()));
}

void TskSkinCaptionObject::DrawCaptionText(HDC dc, int X0, int Y0, bool ActiveColours) const {
    String text = CaptionText();
    if (text.empty() || IsEmptySkinRect(Record.textrect)) return;
    const TRect tr = TextRect();
    TFont font;
    SelectCaptionFont(font);
    SelectGuard fontGuard(dc, font.Handle());
    // The text is shortened to fit the width before it is measured, so the alignment uses the
    // fitted width.
    FitWideTextToWidth(dc, text, tr.Width());
    const int tw = WideTextWidth(dc, text), th = WideTextHeight(dc, text);
    int y = tr.Top + tr.Height() / 2 - th / 2;
    // Left, right or centred; with a width of 200 at Left 10 and text 80 wide, centred text starts
    // at x 70.
    int x = Record.alignment == TskAlignment::LeftJustify    ? tr.Left
            : Record.alignment == TskAlignment::RightJustify ? tr.Right - tw
                                                             : tr.Left + tr.Width() / 2 - tw / 2;
    x += X0;
    y += Y0;
    SetBkMode(dc, TRANSPARENT);
    if (!IsEmptySkinRect(Record.framerect) && ObjectPicture) {
        const TRect& src = ActiveColours && !IsEmptySkinRect(Record.activeframerect) ? Record.activeframerect
                                                                                     : Record.framerect;
        // The picture behind the text spans the whole caption between the button offsets, or only
        // the text width plus the picture's side margins.
        const int w = Record.fullframe ? ObjectRect.Width() - 2 * OwnerParts.FrameMetrics().ButtonsOffset
                                       : Record.framerect.Width() + tw - Record.frametextrect.Width();
        if (w > 0) {
            TskBitmap pic;
            ComposeHorzSkinPicture(Record.frameleftoffset, Record.framerightoffset, pic, false, w, src,
                                   *ObjectPicture);
            const int px = Record.fullframe ? X0 + OwnerParts.FrameMetrics().ButtonsOffset
                                            : x - Record.frametextrect.Left;
            DrawSkinBitmap(dc, px, y - Record.frametextrect.Top, pic);
        }
    }
    auto out = [&](int dx, int dy, TskColor colour) {
        SetTextColor(dc, RgbOf(colour));
        // DT_CALCRECT grows the empty rectangle to the text's size, and the second call draws into
        // it.
        TRect r{x + dx, y + dy, x + dx, y + dy};
        DrawTextWide(dc, text, r, DT_CALCRECT | DT_NOPREFIX | DT_SINGLELINE);
        DrawTextWide(dc, text, r, DT_VCENTER | DT_NOPREFIX | DT_SINGLELINE);
    };
    // The light copy goes up-left and the shadow down-right before the main text, so the main text
    // lies on top of both.
    if (Record.light) out(-1, -1, ActiveColours ? Record.activelightcolor : Record.lightcolor);
    if (Record.shadow) out(1, 1, ActiveColours ? Record.activeshadowcolor : Record.shadowcolor);
    out(0, 0, ActiveColours ? Record.activefontcolor : Record.fontcolor);
}

TskBitmap TskSkinCaptionObject::Strip(const TskBitmap* picture, const TRect& src) const {
    const int w = ObjectRect.Width(), h = ObjectRect.Height();
    TskBitmap b(w, h);
    // A missing picture or empty source gives a blank bitmap of the object's size.
    if (!picture || IsEmptySkinRect(src) || w <= 0 || h <= 0) return b;
    const TskSkinData* skin = OwnerHost.SkinData();
    // The fixed ends are the skin's corner points measured from the caption's source edges: with
    // lefttoppoint.X 30 and skinrect.Left 10, the left 20 pixels are kept unscaled.
    const int left = skin ? IntMax(0, skin->lefttoppoint.X - skinrect.Left) : 0;
    const int right = skin ? IntMax(0, skinrect.Right - skin->righttoppoint.X) : 0;
    if (left != 0 || right != 0) {
        TskBitmap composed;
        ComposeHorzSkinPicture(left, right, composed, Record.stretcheffect, w, src, *picture);
        CopyRect(b, {0, 0, w, h}, composed, {0, 0, composed.Width(), composed.Height()});
    } else {
        CopyRect(b, {0, 0, w, h}, *picture, src);
    }
    return b;
}

void TskSkinCaptionObject::DrawStrip(HDC dc, TskBitmap& strip, bool ActiveColours,
                                     bool inactiveEffect) const {
    if (strip.Empty()) return;
    TStripCanvas canvas(strip);
    if (!canvas.DC()) return;
    DrawCaptionText(canvas.DC(), 0, 0, ActiveColours);
    TskEffectBmp e = canvas.Effect();
    const TskSkinData* skin = OwnerHost.SkinData();
    // The inactive effect is applied only when the caller asks for it and the skin renders
    // inactive images itself.
    if (inactiveEffect && skin && skin->autorenderinginactiveimage) e.ApplyImageEffect(skin->inactiveeffect);
    e.Draw(dc, ObjectRect.Left, ObjectRect.Top);
}

void TskSkinCaptionObject::Draw(HDC dc, bool UpdateNow) {
    (void)UpdateNow;
    if (ObjectRect.Width() <= 0 || ObjectRect.Height() <= 0) return;
    // A frame within 1 to framecount overrides every other look.
    if (CanAnimate() && AnimationFrame > 0 && AnimationFrame <= Record.framecount) {
        TskBitmap s = Strip(ObjectPicture, AnimationFrameRect(AnimationFrame));
        DrawStrip(dc, s, !IsActive, false);
        return;
    }
    // A fade is still in progress when MorphFactor has not yet reached 1 while active, or 0 while
    // inactive.
    const bool morphing = CanMorph() && ((MorphFactor > 0 && !IsActive) || (MorphFactor < 1 && IsActive));
    if (morphing) {
        TskBitmap normal = Strip(FramePicture, skinrect), active = Strip(ObjectPicture, activeskinrect);
        TStripCanvas a(normal), b(active);
        if (!a.DC() || !b.DC()) return;
        // Each side gets its own text colours, so the text fades along with the strip.
        DrawCaptionText(a.DC(), 0, 0, false);
        DrawCaptionText(b.DC(), 0, 0, true);
        TskEffectBmp e = a.Effect();
        e.MorphByKind(morphkind, b.Effect(), MorphFactor);
        const TskSkinData* skin = OwnerHost.SkinData();
        if (skin && skin->autorenderinginactiveimage && !IsActive) e.ApplyImageEffect(skin->inactiveeffect);
        e.Draw(dc, ObjectRect.Left, ObjectRect.Top);
        return;
    }
    // With no active look, or when inactive with no fade, stretch or animation, only the text is
    // drawn, at the object's offset and with no strip.
    if (IsEmptySkinRect(activeskinrect) ||
        (!IsActive && !CanMorph() && !Record.stretcheffect && !CanAnimate())) {
        DrawCaptionText(dc, ObjectRect.Left, ObjectRect.Top, IsActive);
        return;
    }
    if (!IsActive) {
        TskBitmap s = Strip(FramePicture, skinrect);
        DrawStrip(dc, s, false, true);
        return;
    }
    TskBitmap s = Strip(ObjectPicture, activeskinrect);
    DrawStrip(dc, s, true, false);
}

} // namespace vd
