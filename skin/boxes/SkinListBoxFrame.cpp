// The skinned list box's frame: its pictures, the caption bar and the caption's up, down and
// check buttons.
#include "platform/gfx/Gdi.h"
#include "skin/boxes/BoxPaint.h"
#include "skin/boxes/SkinListBox.h"
#include "skin/controls/SkinPaint.h"
#include "skin/core/SkinCompose.h"
#include "skin/core/SkinData.h"
#include "skin/core/SkinGdi.h"
#include "skin/core/SkinGeometry.h"
#include "skin/core/SkinGlyphs.h"
#include "skin/store/SkinBitmap.h"
#include "skin/store/SkinControlRecords.h"
#include "skin/store/SkinWindowRecords.h"

namespace vd {

// Frame and caption.

void TskSkinCustomListBox::CalcCaptionButtons(bool Skinned) {
    // Without a skin the three buttons are squares of side b along the top-right, laid out right
    // to left: up (0) at the edge, then down, then check. With a caption height of 20 and a width
    // of 200, b is 17, so up spans 181..198, down 164..181 and check 147..164, each from 2 to 18.
    if (!Skinned) {
        const int b = std::min(17, FDefaultCaptionHeight - 3);
        FButtons[0].R = {Width() - b - 2, 2, Width() - 2, b + 1};
        FButtons[1].R = {FButtons[0].R.Left - b, 2, FButtons[0].R.Left, b + 1};
        FButtons[2].R = {FButtons[1].R.Left - b, 2, FButtons[1].R.Left, b + 1};
        return;
    }
    const TskSkinFace& f = FFace;
    // dw and dh are how much larger the control is than the skin's picture; pieces to the right of
    // a corner point follow the right edge by dw.
    const int dw = Width() - f.skinrect.Width(), dh = Height() - f.skinrect.Height();
    FScaledCaptionRect = Record().captionrect;
    // The caption rect widens with the control only when it reaches the top-right corner point;
    // otherwise it keeps the skin's width.
    if (Record().captionrect.Right >= f.righttoppoint.X) FScaledCaptionRect.Right += dw;
    for (int i = 0; i < 3; ++i) {
        TRect r = CaptionPictures(i).Plain;
        int limit = f.righttoppoint.X;
        // A button lying below the top-left corner's row belongs to the bottom band, so it moves
        // down by dh and is measured against the bottom-right corner point. For a skin 100 wide on
        // a control 160 wide (dw 60), a button at Left 90 past a limit of 80 moves to Left 150.
        if (r.Top > f.lefttoppoint.Y) {
            r = r.Offset(0, dh);
            limit = f.rightbottompoint.X;
        }
        if (r.Left > limit) r = r.Offset(dw, 0);
        FButtons[i].R = r;
    }
}

void TskSkinCustomListBox::DrawCaption(TCanvas& c, const TRect& R, bool Skinned) {
    TFont& f = c.Font();
    // The skinned caption takes the record's font; the plain caption takes the default caption
    // font. Either way the charset comes from the skin afterwards.
    if (Skinned)
        SetSkinFont(f, Record().captionfontname, Record().captionfontheight, Record().captionfontstyle,
                    Record().captionfontcolor);
    else
        f.Assign(FDefaultCaptionFont);
    f.SetCharset(SkinCharSet(FSkinData, FDefaultCaptionFont));
    c.Brush().Style = bsClear;
    const String& text = Caption();
    int w = c.TextWidth(text);
    const bool glyph = !FGlyph.Empty();
    // The glyph count is clamped in the field itself, so the frame width below never divides by
    // zero.
    if (FNumGlyphs < 1) FNumGlyphs = 1;
    const int gw = glyph ? FGlyph.Width() / FNumGlyphs : 0;
    // w counts the text plus one glyph frame and the spacing, and alignment places this whole
    // block. Centred in R 0..100 with pad 2 and w 40, x is 2 + 50 - 20 = 32.
    if (glyph) w += gw + FSpacing;
    const int pad = Skinned ? 2 : 0;
    int x = FAlignment == taLeftJustify    ? R.Left + pad
            : FAlignment == taRightJustify ? R.Right - w - pad
                                           : R.Left + pad + R.Width() / 2 - w / 2;
    // The plain caption centres its text in the default caption height rather than in R.
    const int y = Skinned ? R.Top + R.Height() / 2 - c.TextHeight(text) / 2
                          : (FDefaultCaptionHeight - 2) / 2 - c.TextHeight(text) / 2;
    if (glyph) {
        TskBitmap strip = SkinBitmapFromHandle(FGlyph.Handle());
        // The second frame of the strip is used only when the control is disabled and the strip
        // has exactly two frames.
        const int index = (!Enabled() && FNumGlyphs == 2) ? 2 : 1;
        DrawGlyphFromStrip(c.Handle(), x, R.Top + R.Height() / 2 - FGlyph.Height() / 2 - (Skinned ? 0 : 1),
                           index, FNumGlyphs, strip);
        x += gw + FSpacing;
    }
    c.TextRect(R, x, y, text);
}

void TskSkinCustomListBox::DrawCaptionButton(TCanvas& c, int I) {
    const CaptionButton& b = FButtons[I];
    // Without a skin, the button looks pressed only while it is held and the mouse is over it.
    // Button 2 gets a check mark, and the others get arrow glyphs 3 and 4.
    if (FSkinIndex == -1) {
        DrawPlainSmallButton(c, b.R, b.Down && b.MouseIn, b.MouseIn, false);
        if (I == 2)
            DrawCheckMark(c.Handle(), b.R.Left + 4, b.R.Top + 4, 0);
        else
            DrawArrowGlyph(c.Handle(), b.R, 0, I == 0 ? 3 : 4);
        return;
    }
    if (IsEmptySkinRect(b.R) || !FFace.SkinBitmap) return;
    const TskButtonPictures pictures = CaptionPictures(I);
    TRect src = pictures.For(b.Down, b.MouseIn);
    // If the skin has no picture for the current state, the plain picture is used, shifted by the
    // skin rect's top-left.
    if (IsEmptySkinRect(src)) src = pictures.Plain.Offset(FFace.skinrect.Left, FFace.skinrect.Top);
    StretchSkinPiece(c, b.R, *FFace.SkinBitmap, src);
}

void TskSkinCustomListBox::CreateControlDefaultImage(TBitmap& Bitmap) {
    TskSkinCustomControl::CreateControlDefaultImage(Bitmap);
    TCanvas& c = Bitmap.Canvas();
    // The default image is a shadow frame. In caption mode, a strip sits above a line at
    // FDefaultCaptionHeight - 1, and its text area stops short of the three buttons.
    FrameColor(c, {0, 0, Width(), Height()}, clBtnShadow);
    if (!FCaptionMode) return;
    CalcCaptionButtons(false);
    const int b = std::min(17, FDefaultCaptionHeight - 3);
    DrawCaption(c, {3, 2, Width() - 3 * b - 3, FDefaultCaptionHeight - 2}, false);
    c.Pen().Color = clBtnShadow;
    c.MoveTo(1, FDefaultCaptionHeight - 1);
    c.LineTo(Width() - 1, FDefaultCaptionHeight - 1);
    for (int i = 0; i < 3; ++i)
        DrawCaptionButton(c, i);
}

void TskSkinCustomListBox::CreateControlSkinImage(TBitmap& Bitmap) {
    TskSkinCustomControl::CreateControlSkinImage(Bitmap);
    // Buttons are laid out only in caption mode, but the caption text is drawn whenever the record
    // has a caption rect. It uses FScaledCaptionRect, which only CalcCaptionButtons(true)
    // refreshes.
    if (FCaptionMode) CalcCaptionButtons(true);
    TCanvas& c = Bitmap.Canvas();
    if (!IsEmptySkinRect(Record().captionrect)) DrawCaption(c, FScaledCaptionRect, true);
    if (FCaptionMode)
        for (int i = 0; i < 3; ++i)
            DrawCaptionButton(c, i);
}

// Caption buttons.

bool TskSkinCustomListBox::ButtonsLive() const {
    return FCaptionMode && (FSkinIndex == -1 || !IsEmptySkinRect(CaptionPictures(0).Plain) ||
                            !IsEmptySkinRect(CaptionPictures(1).Plain));
}

const TNotifyEvent& TskSkinCustomListBox::CaptionButtonEvent(int I) const {
    return I == 0 ? OnUpButtonClick : I == 1 ? OnDownButtonClick : OnCheckButtonClick;
}

void TskSkinCustomListBox::CaptionButtonAction(int I) {
    // Up stops at item 0 and down stops at the last item. With no selection (-1), down selects
    // item 0 and up does nothing. Check raises the inner list's click.
    const int index = ItemIndex();
    if (I == 0 && index > 0) SetItemIndex(index - 1);
    if (I == 1 && index < FListBox->Count() - 1) SetItemIndex(index + 1);
    if (I == 2) FListBox->DoClick();
}

// The event answers a release over the button; any other release, also one away from the
// button, runs the button's own action.
void TskSkinCustomListBox::CaptionButtonUp(int I, bool Over) {
    const TNotifyEvent& event = CaptionButtonEvent(I);
    // A release over the button with an event assigned fires the event instead of the default
    // move.
    if (Over && event)
        event(this);
    else
        CaptionButtonAction(I);
}

void TskSkinCustomListBox::CaptionButtonStep(int I) {
    // Moves the selection like the action does, but check does nothing here.
    if (I == 0 && ItemIndex() >= 1)
        SetItemIndex(ItemIndex() - 1);
    else if (I == 1 && ItemIndex() < FListBox->Count() - 1)
        SetItemIndex(ItemIndex() + 1);
}

} // namespace vd
