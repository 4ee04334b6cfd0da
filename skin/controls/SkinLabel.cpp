/*
 * Draws a one-line label either from the skin's label record or as a plain framed box, and can
 * widen itself to fit its caption. GetSkinData copies the record into FRecord and turns auto-size
 * off when the skin face cannot resize. CalcWidthOffset measures the caption with the same font
 * choice the painter uses, and AdjustWidth and CalcSize apply that offset. Both image builders
 * share DrawLabelText, which centres the caption vertically and places it by FAlignment inside the
 * rectangle it is given. A text change refits the width before the repaint.
 */
#include "skin/controls/SkinLabel.h"

#include "skin/controls/SkinKeptRecord.h"
#include "skin/controls/SkinPaint.h"
#include "skin/core/SkinCompose.h"
#include "skin/core/SkinData.h"
#include "skin/store/SkinBitmap.h"
#include "skin/store/SkinControlRecords.h"

namespace vd {

TskSkinLabel::TskSkinLabel(TComponent* AOwner) : TskSkinCustomControl(AOwner) {
    SetSkinDataName("label");
    SetBounds(0, 0, 75, 21);
}

void TskSkinLabel::SetAlignment(TAlignment Value) {
    if (Value == FAlignment) return;
    FAlignment = Value;
    Repaint();
}

void TskSkinLabel::SetAutoSize(bool Value) {
    FAutoSize = Value;
    // Turning auto-size on fits the width at once; turning it off keeps whatever width the label
    // has.
    if (Value) AdjustWidth();
}

void TskSkinLabel::SetBorderStyle(TskSkinBorderStyle Value) {
    FBorderStyle = Value;
    // A skinned label takes its frame from the skin and ignores FBorderStyle, so only the plain
    // look needs a redraw and realign.
    if (!Skinned()) {
        Repaint();
        Realign();
    }
}

void TskSkinLabel::AdjustWidth() {
    // Under top, bottom or client alignment the parent sets the width, so nothing is fitted here.
    if (Align() == alTop || Align() == alBottom || Align() == alClient) return;
    const int d = CalcWidthOffset();
    if (d != 0) SetWidth(Width() + d);
}

void TskSkinLabel::MeasureFont(TCanvas& c) {
    if (FSkinIndex != -1 && FUseSkinFont)
        SetSkinFont(c.Font(), FRecord, FRecord.fontcolor);
    else
        c.Font().Assign(FDefaultFont);
}

int TskSkinLabel::CalcWidthOffset() {
    // Reads the skin first, so FSkinIndex, FRecord and FFace match the current skin; the 1x1
    // bitmap only lends a canvas to measure on.
    GetSkinData();
    TBitmap probe(1, 1);
    MeasureFont(probe.Canvas());
    const int tw = probe.Canvas().TextWidth(Caption());
    // The text area is inset by 3 on each side, so the box is the text plus 6.
    if (FSkinIndex == -1) return tw - Width() + 6;
    // A skinned label compares against the current client rect: text 120 wide in a 100-wide client
    // rect gives +20. A face that cannot resize (kind 0) never changes width, so it gives 0.
    // Unskinned, a 75-wide box with 80-pixel text gives 80-75+6 = 11.
    return FFace.SkinResizeKind != 0 ? tw - FFace.CurClientRect.Width() : 0;
}

void TskSkinLabel::GetSkinData() {
    TskSkinCustomControl::GetSkinData();
    // When the skin record is not a label record, FRecord and FAutoSize stay as they were.
    if (!KeepRecord(SkinRecord(), FRecord)) return;
    // A face that cannot be resized cannot grow to the caption, so auto-size is switched off.
    if (FFace.SkinResizeKind == 0) FAutoSize = false;
}

void TskSkinLabel::CalcSize(int& W, int& H) {
    // With skin size or resize kind 1 the base lays out the corners. Otherwise only the width
    // stretches: the right-top point and the client rect's right edge move by the width
    // difference, and the heights stay the skin's.
    if (UseSkinSize || FFace.SkinResizeKind == 1) {
        TskSkinCustomControl::CalcSize(W, H);
    } else {
        const int dw = W - FFace.skinrect.Width();
        FFace.CurLeftTopPoint = FFace.lefttoppoint;
        FFace.CurRightTopPoint = {FFace.righttoppoint.X + dw, FFace.righttoppoint.Y};
        FFace.CurClientRect = FFace.clientrect;
        FFace.CurClientRect.Right += dw;
    }
    if (FAutoSize) {
        // The whole content against the client rect just laid out: a status panel's picture
        // counts as well as the caption.
        const int d = CalcWidthOffset();
        // Only growth: a caption shorter than the client rect does not shrink the width here,
        // unlike AdjustWidth.
        if (d > 0) W += d;
    }
}

void TskSkinLabel::SetControlRegion() {
    // Only a skin-sized label gets the base's region; otherwise no region is set here.
    if (UseSkinSize) TskSkinCustomControl::SetControlRegion();
}

void TskSkinLabel::DrawLabelText(TCanvas& c, const TRect& R) {
    if (FSkinIndex != -1 && FUseSkinFont) {
        SetSkinFont(c.Font(), FRecord, FRecord.fontcolor);
    } else {
        c.Font().Assign(FDefaultFont);
        if (FSkinIndex != -1) c.Font().SetColor(FRecord.fontcolor);
    }
    c.Font().SetCharset(SkinCharSet(FSkinData, FDefaultFont));
    const String& text = Caption();
    const int tw = c.TextWidth(text);
    // Vertical centring: R.Top 3, height 15 and text height 13 give y = 3 + 7 - 6 = 4.
    const int y = R.Top + R.Height() / 2 - c.TextHeight(text) / 2;
    const int x = FAlignment == taLeftJustify    ? R.Left
                  : FAlignment == taRightJustify ? R.Right - tw
                                                 : R.Left + R.Width() / 2 - tw / 2;
    c.Brush().Style = bsClear;
    // With UseSkinFontColor off, the default font's colour wins over every colour chosen above.
    if (!UseSkinFontColor) c.Font().SetColor(FDefaultFont.Color());
    c.TextRect(R, x, y, text);
}

void TskSkinLabel::DrawPlainFrame(TCanvas& c) {
    const TRect r{0, 0, Width(), Height()};
    FillColor(c, r, clBtnFace);
    switch (FBorderStyle) {
    case bvFrame:
        DrawFrame3D(c, r, clBtnShadow, clBtnShadow);
        break;
    case bvRaised:
        DrawFrame3D(c, r, clBtnHighlight, clBtnShadow);
        break;
    case bvLowered:
        DrawFrame3D(c, r, clBtnShadow, clBtnHighlight);
        break;
    case bvNone:
        break;
    }
}

void TskSkinLabel::CreateControlDefaultImage(TBitmap& Bitmap) {
    DrawPlainFrame(Bitmap.Canvas());
    // The 3-pixel inset on each side matches the 6 that CalcWidthOffset adds to the text width.
    DrawLabelText(Bitmap.Canvas(), {3, 3, Width() - 3, Height() - 3});
}

void TskSkinLabel::CreateControlSkinImage(TBitmap& Bitmap) {
    if (UseSkinSize || FFace.SkinResizeKind == 1) {
        TskSkinCustomControl::CreateControlSkinImage(Bitmap);
        DrawLabelText(Bitmap.Canvas(), FFace.CurClientRect);
        return;
    }
    TskBitmap face(Width(), Height());
    StretchSkinPicture(face, *FFace.SkinBitmap, FFace.skinrect, FFace.clientrect, true);
    DrawSkin(Bitmap.Canvas(), 0, 0, face);
    TRect r = FFace.CurClientRect;
    // The client rect grows downward by as much as the control is taller than the skin face, so
    // the caption centres in the stretched face.
    r.Bottom += Height() - FFace.skinrect.Height();
    DrawLabelText(Bitmap.Canvas(), r);
}

void TskSkinLabel::Dispatch(TMessage& Message) {
    if (Message.Msg == CM_TEXTCHANGED) {
        // Refits before the repaint, so the new caption draws at its new width.
        if (FAutoSize) AdjustWidth();
        Repaint();
        return;
    }
    TskSkinCustomControl::Dispatch(Message);
}

} // namespace vd
