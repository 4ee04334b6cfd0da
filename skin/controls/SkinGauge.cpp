/*
 * Draws a skinned or plain progress bar whose filled part follows a value between a minimum and a
 * maximum. The setters keep the value in range and repaint. Ratio turns a value into a 0..1 share,
 * CalcProgressRect turns that share into the filled rectangle, and DrawFilled builds that
 * rectangle from the record's fixed ends and its stretched or tiled middle. CalcSize sets the
 * progress area at the present size, so it must run before the fill is placed. With UseSkinSize
 * off, the face is composed at the skin's size and stretched onto the control, and the text is
 * drawn after the stretch.
 */
#include "skin/controls/SkinGauge.h"

#include "platform/rtl/SysUtils.h"
#include "skin/controls/SkinKeptRecord.h"
#include "skin/controls/SkinPaint.h"
#include "skin/core/SkinData.h"
#include "skin/core/SkinGeometry.h"
#include "skin/store/SkinBitmap.h"
#include "skin/store/SkinControlRecords.h"
#include "skin/store/SkinDraw.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace vd {

TskSkinGauge::TskSkinGauge(TComponent* AOwner) : TskSkinCustomControl(AOwner) {
    SetSkinDataName("gauge");
    SetBounds(0, 0, 100, 20);
}

void TskSkinGauge::SetMinValue(int Value) {
    FMinValue = Value;
    // Only the value is pulled up; a minimum above the maximum is kept as given.
    if (FValue < FMinValue) FValue = FMinValue;
    Repaint();
}

void TskSkinGauge::SetMaxValue(int Value) {
    FMaxValue = Value;
    if (FValue > FMaxValue) FValue = FMaxValue;
    Repaint();
}

void TskSkinGauge::SetValue(int Value) {
    // Above the maximum is tested first, so with MinValue above MaxValue any out-of-range value
    // ends at MaxValue.
    if (Value > FMaxValue)
        Value = FMaxValue;
    else if (Value < FMinValue)
        Value = FMinValue;
    // An unchanged value skips painting; a change only invalidates, so the redraw waits for the
    // next paint.
    if (Value == FValue) return;
    FValue = Value;
    Invalidate();
}

void TskSkinGauge::SetProgressText(const String& Value) {
    FProgressText = Value;
    Repaint();
}

void TskSkinGauge::SetShowProgressText(bool Value) {
    FShowProgressText = Value;
    Repaint();
}

void TskSkinGauge::SetShowPercent(bool Value) {
    FShowPercent = Value;
    Repaint();
}

double TskSkinGauge::Ratio(int Value) const {
    // 64 bits: a range as wide as the integers must not overflow. MinValue above MaxValue is
    // allowed as written, so the drawn share is clamped.
    const std::int64_t span = std::int64_t(FMaxValue) - FMinValue;
    // An empty range draws nothing filled. Example: with 0..200 and value 50 the share is 0.25.
    if (span == 0) return 0.0;
    return std::clamp(double(std::int64_t(Value) - FMinValue) / double(span), 0.0, 1.0);
}

int TskSkinGauge::Percent(int Value) const {
    // Truncated, so 99.9 percent shows as 99, and 100 appears only at the top of the range.
    return static_cast<int>(std::trunc(Ratio(Value) * 100.0));
}

bool TskSkinGauge::DrawnVertical() const {
    // A skin's record says the direction itself, whatever Vertical is.
    return FSkinIndex != -1 ? FRecord.vertical : FVertical;
}

TRect TskSkinGauge::CalcProgressRect(const TRect& Area, int Value) const {
    const double r = Ratio(Value);
    TRect p = Area;
    // A vertical fill grows up from the bottom and a horizontal one to the right. Example: an area
    // 98 wide at share 0.5 fills 49 pixels.
    if (DrawnVertical())
        p.Top = Area.Bottom - static_cast<int>(std::trunc(Area.Height() * r));
    else
        p.Right = Area.Left + static_cast<int>(std::trunc(Area.Width() * r));
    return p;
}

String TskSkinGauge::ProgressCaption(int Value) const {
    String s = FShowProgressText ? FProgressText : String();
    // The percent follows the text with nothing between: "Done " and 45 give "Done 45%".
    if (FShowPercent) s += IntToStr(Percent(Value)) + "%";
    return s;
}

void TskSkinGauge::GetSkinData() {
    TskSkinCustomControl::GetSkinData();
    // When no record is kept, a skinned gauge draws horizontally instead of following the record's
    // vertical flag.
    if (!KeepRecord(SkinRecord(), FRecord)) {
        FRecord.vertical = false;
        return;
    }
    // A face stretched to any size keeps no mask, so SetControlRegion finds none and leaves the
    // window its full rectangle.
    if (!UseSkinSize) FFace.MaskBitmap = nullptr;
}

void TskSkinGauge::CalcSize(int& W, int& H) {
    // The asked size is saved because the base CalcSize may change it to what the face allows.
    const int askedW = W, askedH = H;
    TskSkinCustomControl::CalcSize(W, H);
    FProgressArea = FRecord.progressarea;
    // The area grows in the drawn direction by what the laid-out size adds to the skin rect: a
    // skin rect 100 wide laid out at 160 adds 60 to the area's right edge. A fixed face keeps the
    // record's area.
    if (FFace.SkinResizeKind > 0) {
        if (DrawnVertical())
            FProgressArea.Bottom += H - FFace.skinrect.Height();
        else
            FProgressArea.Right += W - FFace.skinrect.Width();
    }
    // The control keeps the asked size, while the progress area stays at the face's laid-out size,
    // because Paint stretches the face onto the control.
    if (!UseSkinSize) {
        W = askedW;
        H = askedH;
    }
}

void TskSkinGauge::DrawFilled(TCanvas& c, const TRect& P) {
    const TskBitmap& src = *FFace.SkinBitmap;
    const TRect& s = FRecord.progressrect;
    const bool vert = DrawnVertical();
    const int len = vert ? P.Height() : P.Width();
    const int b = FRecord.beginoffset, e = FRecord.endoffset;
    TskBitmap out(P.Width(), P.Height());
    // The begin and end offsets are fixed ends; only the source between them is stretched or tiled
    // into the space between them in P.
    const int srcMid = (vert ? s.Height() : s.Width()) - b - e;
    const int dstMid = len - b - e;
    if (dstMid > 0 && srcMid > 0) {
        if (vert) {
            const TRect sm{s.Left, s.Top + b, s.Right, s.Bottom - e};
            if (FRecord.progressstretch) {
                CopyRect(out, {0, b, P.Width(), b + dstMid}, src, sm);
            } else {
                // Tiles run from the bottom up; a cut tile keeps the bottom of the source.
                for (int k = 0; k * srcMid < dstMid; ++k) {
                    const int bottom = b + dstMid - k * srcMid;
                    const int top = std::max(b, bottom - srcMid);
                    CopyRect(out, {0, top, P.Width(), bottom}, src,
                             {sm.Left, sm.Bottom - (bottom - top), sm.Right, sm.Bottom});
                }
            }
        } else {
            const TRect sm{s.Left + b, s.Top, s.Right - e, s.Bottom};
            if (FRecord.progressstretch) {
                CopyRect(out, {b, 0, b + dstMid, P.Height()}, src, sm);
            } else {
                // Example: a 10-pixel source middle tiled over 25 pixels gives pieces at b..b+10
                // and b+10..b+20, then a cut piece at b+20..b+25 that holds the source's first 5
                // columns.
                for (int k = 0; k * srcMid < dstMid; ++k) {
                    const int left = b + k * srcMid;
                    const int right = std::min(b + dstMid, left + srcMid);
                    CopyRect(out, {left, 0, right, P.Height()}, src,
                             {sm.Left, sm.Top, sm.Left + (right - left), sm.Bottom});
                }
            }
        }
    }
    // The ends are drawn even when there is no middle to tile.
    if (vert) {
        // The source's first b pixels go to the start of P and its last e pixels to the end; when
        // P is shorter than both together, the end piece overlaps the begin piece.
        CopyRect(out, {0, 0, P.Width(), b}, src, {s.Left, s.Top, s.Right, s.Top + b});
        CopyRect(out, {0, P.Height() - e, P.Width(), P.Height()}, src,
                 {s.Left, s.Bottom - e, s.Right, s.Bottom});
    } else {
        CopyRect(out, {0, 0, b, P.Height()}, src, {s.Left, s.Top, s.Left + b, s.Bottom});
        CopyRect(out, {P.Width() - e, 0, P.Width(), P.Height()}, src,
                 {s.Right - e, s.Top, s.Right, s.Bottom});
    }
    // With no middle in P, the two ends together cover it whenever the offsets are not negative,
    // so the whole bitmap is drawn.
    if (dstMid <= 0 || srcMid > 0) {
        DrawFilledPiece(c, P.Left, P.Top, out);
        return;
    }
    // Without a middle only the ends are drawn: the face shows between them, not the new
    // bitmap's black.
    const TRect first = vert ? TRect{0, 0, P.Width(), b} : TRect{0, 0, b, P.Height()};
    const TRect last = vert ? TRect{0, P.Height() - e, P.Width(), P.Height()}
                            : TRect{P.Width() - e, 0, P.Width(), P.Height()};
    for (const TRect& r : {first, last}) {
        if (r.Width() <= 0 || r.Height() <= 0) continue;
        TskBitmap piece(r.Width(), r.Height());
        CopyRect(piece, {0, 0, r.Width(), r.Height()}, out, r);
        DrawFilledPiece(c, P.Left + r.Left, P.Top + r.Top, piece);
    }
}

void TskSkinGauge::DrawFilledPiece(TCanvas& c, int X, int Y, const TskBitmap& Piece) {
    if (!FRecord.progresstransparent) {
        DrawSkin(c, X, Y, Piece);
        return;
    }
    TBitmap tb(Piece.Width(), Piece.Height());
    DrawSkin(tb.Canvas(), 0, 0, Piece);
    // Pixels in the record's transparent colour are left out, so the face shows through them.
    tb.TransparentMode = tmFixed;
    tb.SetTransparentColor(FRecord.progresstransparentcolor);
    tb.SetTransparent(true);
    c.Draw(X, Y, &tb);
}

void TskSkinGauge::CreateControlSkinImage(TBitmap& Bitmap) {
    TskSkinCustomControl::CreateControlSkinImage(Bitmap);
    int w = Width(), h = Height();
    CalcSize(w, h);
    // When painted as a copy (csPaintCopy) the value comes from the virtual GetValue; otherwise it
    // comes from FValue.
    const int value = (ControlState() & csPaintCopy) ? GetValue() : FValue;
    const TRect p = CalcProgressRect(FProgressArea, value);
    if (p.Width() > 0 && p.Height() > 0) DrawFilled(Bitmap.Canvas(), p);
    // With UseSkinSize off, Paint draws the text after the stretch, so the text is not stretched
    // with the face.
    if (UseSkinSize) DrawProgressText(Bitmap.Canvas(), value, Bitmap.Width(), Bitmap.Height());
}

void TskSkinGauge::CreateControlDefaultImage(TBitmap& Bitmap) {
    TCanvas& c = Bitmap.Canvas();
    FrameAndFill(c, {0, 0, Width(), Height()}, clBtnShadow, clWindow);
    // The fill sits inside the one-pixel frame.
    const TRect p = CalcProgressRect({1, 1, Width() - 1, Height() - 1}, FValue);
    if (p.Width() > 0 && p.Height() > 0) FillColor(c, p, clskHotFill);
    DrawProgressText(c, FValue, Width(), Height());
}

void TskSkinGauge::Paint() {
    GetSkinData();
    if (FSkinIndex == -1 || UseSkinSize) {
        TskSkinCustomControl::Paint();
        return;
    }
    if (Width() < 1 || Height() < 1) return;
    int w = Width(), h = Height();
    // This is the base CalcSize, not the gauge's. The gauge's would hand back the control's size
    // when UseSkinSize is off, and the face must be composed at the size the skin allows.
    TskSkinCustomControl::CalcSize(w, h);
    TBitmap face(w, h);
    TskBitmap composed;
    FFace.CreateResizedSkinImage(composed, *FFace.SkinBitmap, FFace.skinrect, w, h);
    DrawSkin(face.Canvas(), 0, 0, composed);
    // The same progress area that CalcSize works out, computed here because the gauge's own
    // CalcSize is not called.
    FProgressArea = FRecord.progressarea;
    if (FFace.SkinResizeKind > 0) {
        if (DrawnVertical())
            FProgressArea.Bottom += h - FFace.skinrect.Height();
        else
            FProgressArea.Right += w - FFace.skinrect.Width();
    }
    const TRect p = CalcProgressRect(FProgressArea, FValue);
    if (p.Width() > 0 && p.Height() > 0) DrawFilled(face.Canvas(), p);
    TBitmap b(Width(), Height());
    // The composed face, fill included, is scaled onto the control; the text goes on afterwards at
    // the control's size, so it is not scaled.
    b.Canvas().StretchDraw({0, 0, Width(), Height()}, &face);
    DrawProgressText(b.Canvas(), FValue, Width(), Height());
    Canvas().Draw(0, 0, &b);
}

void TskSkinGauge::DrawProgressText(TCanvas& c, int Value, int W, int H) {
    if (FSkinIndex == -1) {
        c.Font().Assign(FDefaultFont);
    } else if (FUseSkinFont) {
        SetSkinFont(c.Font(), FRecord, FRecord.fontcolor);
    } else {
        c.Font().Assign(FDefaultFont);
        c.Font().SetColor(FRecord.fontcolor);
    }
    c.Font().SetCharset(SkinCharSet(FSkinData, FDefaultFont));
    const String text = ProgressCaption(Value);
    if (text.empty()) return;
    // A clear brush keeps the fill visible behind the text.
    c.Brush().Style = bsClear;
    if (DrawnVertical()) {
        // 900 tenths of a degree turn the text to run upward. It starts TextWidth/2 below the
        // middle so it ends the same distance above it, and the orientation goes back to 0 for
        // later drawing on the canvas.
        c.Font().SetOrientation(900);
        c.TextOut(W / 2 - c.TextHeight(text) / 2, c.TextWidth(text) / 2 + H / 2, text);
        c.Font().SetOrientation(0);
    } else {
        // Example: W 100 and a text 40 wide start at x 30.
        c.TextOut(W / 2 - c.TextWidth(text) / 2, H / 2 - c.TextHeight(text) / 2, text);
    }
}

} // namespace vd
