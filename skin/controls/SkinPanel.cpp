/*
 * Implements a skinned panel and a group box that is the same panel in caption mode. The client
 * rect comes from the skin face, or from plain bevels and a caption height when there is no skin
 * or in design mode. Painting either tiles a skin piece or wallpaper, or uses the base skin image
 * with a caption that can carry a check box, a picture and a roll-up arrow. A left click on the
 * caption toggles the check and the roll-up, and rolling up hides the visible children and shrinks
 * the panel to its caption bar. GetSkinData is called again at the start of AdjustClientRect and
 * Paint, so the record and wallpaper index match the current skin.
 */
#include "skin/controls/SkinPanel.h"

#include "platform/gfx/Gdi.h"
#include "platform/vcl/ImageList.h"
#include "skin/controls/SkinButtonLayout.h"
#include "skin/controls/SkinKeptRecord.h"
#include "skin/controls/SkinPaint.h"
#include "skin/core/SkinCompose.h"
#include "skin/core/SkinData.h"
#include "skin/core/SkinGeometry.h"
#include "skin/core/SkinGlyphs.h"
#include "skin/store/SkinBitmap.h"
#include "skin/store/SkinControlRecords.h"

#include <algorithm>

namespace vd {

// Starts from the control's full size and lets its AdjustClientRect shrink it, which for a panel
// is the override below.
TRect GetAdjustedClientRect(TWinControl* Control) {
    TRect r{0, 0, Control->Width(), Control->Height()};
    Control->AdjustClientRect(r);
    return r;
}

TskSkinPanel::TskSkinPanel(TComponent* AOwner) : TskSkinCustomControl(AOwner) {
    SetControlStyle(csAcceptsControls | csCaptureMouse | csClickEvents | csSetCaption | csOpaque |
                    csDoubleClicks | csReplicatable);
    // With this set, Paint tiles the client piece of a plain tiled skin and does not hand a record
    // with a stretch effect to the base paint.
    FForceBackground = true;
    SetBounds(0, 0, 150, 150);
    FFace.CurClientRect = {};
    SetSkinDataName("panel");
}

TskSkinPanel::~TskSkinPanel() = default;

// A panel read from the "groupbox" record with caption mode turned on.
TskSkinGroupBox::TskSkinGroupBox(TComponent* AOwner) : TskSkinPanel(AOwner) {
    SetSkinDataName("groupbox");
    SetCaptionMode(true);
}

void TskSkinPanel::SetCaptionMode(bool Value) {
    FCaptionMode = Value;
    Repaint();
    Realign();
}

// The default caption height only shapes the unskinned look, so a skinned panel is not repainted
// or realigned.
void TskSkinPanel::SetDefaultCaptionHeight(int Value) {
    FDefaultCaptionHeight = Value;
    if (!Skinned() && FCaptionMode) {
        Repaint();
        Realign();
    }
}

void TskSkinPanel::SetDefaultAlignment(TAlignment Value) {
    FDefaultAlignment = Value;
    if (!Skinned() && FCaptionMode) Repaint();
}

void TskSkinPanel::SetBorderStyle(TskSkinBorderStyle Value) {
    FBorderStyle = Value;
    if (!Skinned()) {
        Repaint();
        Realign();
    }
}

void TskSkinPanel::SetGlyph(const TBitmap& Value) {
    FGlyph.Assign(Value);
    Repaint();
}

// The glyph strip holds one or two frames, the second being the disabled face; 5 becomes 2 and 0
// becomes 1, which also keeps the frame width division in PictureOf from dividing by zero.
void TskSkinPanel::SetNumGlyphs(int Value) {
    FNumGlyphs = std::clamp(Value, 1, 2);
    Repaint();
}

void TskSkinPanel::SetSpacing(int Value) {
    FSpacing = Value;
    Repaint();
}

void TskSkinPanel::SetCaptionImageList(TCustomImageList* Value) {
    FCaptionImageList = Value;
    Repaint();
}

void TskSkinPanel::SetCaptionImageIndex(int Value) {
    if (Value == FCaptionImageIndex) return;
    FCaptionImageIndex = Value;
    Repaint();
}

void TskSkinPanel::SetCheckedMode(bool Value) {
    FCheckedMode = Value;
    Repaint();
}

void TskSkinPanel::SetRollUpMode(bool Value) {
    FRollUpMode = Value;
    if (!Skinned() && FCaptionMode) Repaint();
}

// There is no early return, so OnChecked fires even when the value does not change. Children
// follow the check only when AutoEnabledControls and checked mode are both on.
void TskSkinPanel::SetChecked(bool Value) {
    FChecked = Value;
    if (FCheckedMode) Repaint();
    if (AutoEnabledControls && FCheckedMode)
        for (int i = 0; i < ControlCount(); ++i)
            Controls(i)->SetEnabled(FChecked);
    if (OnChecked) OnChecked(this);
}

void TskSkinPanel::GetSkinData() {
    TskSkinCustomControl::GetSkinData();
    // Reset first, so a skin whose record is not kept leaves no wallpaper index from the previous
    // skin.
    FBgPictureIndex = -1;
    if (!KeepRecord(SkinRecord(), FRecord)) return;
    // An index outside the picture list means no wallpaper, for the client rect and the paint alike.
    FBgPictureIndex = FSkinData->ActivePicture(FRecord.bgpictureindex) ? FRecord.bgpictureindex : -1;
}

// Unskinned or designing: any border takes one pixel per side and caption mode takes the caption
// height from the top, so {0,0,150,150} with a raised border and a caption of 20 becomes
// {1,21,149,149}. Skinned: CalcSize fits the face to the current size, then the skin's client rect
// is used unless there is wallpaper or the panel is plain tiled.
void TskSkinPanel::AdjustClientRect(TRect& Rect) {
    TskSkinCustomControl::AdjustClientRect(Rect);
    GetSkinData();
    if (FSkinIndex == -1 || Designing()) {
        if (FBorderStyle != bvNone) Rect = {Rect.Left + 1, Rect.Top + 1, Rect.Right - 1, Rect.Bottom - 1};
        if (FCaptionMode) Rect.Top += FDefaultCaptionHeight;
        return;
    }
    int w = Width(), h = Height();
    FFace.CalcSize(w, h);
    if (FBgPictureIndex != -1) return;
    if (FBorderStyle == bvNone && !FCaptionMode && FFace.SkinResizeKind == 1) return;
    Rect = FFace.CurClientRect;
}

// True when the whole control is to be covered by repeating the record's client piece: resize kind
// 1, no border and no caption.
bool TskSkinPanel::PlainTiled() const {
    return FBorderStyle == bvNone && FFace.SkinResizeKind == 1 && !FCaptionMode;
}

void TskSkinPanel::TileClientPiece(TCanvas& Canvas, const TskBitmap& Tile, int W, int H) {
    const int pw = Tile.Width(), ph = Tile.Height();
    if (pw <= 0 || ph <= 0) {
        // Nothing to tile with: the plain fill, never a division by an empty step.
        FillColor(Canvas, {0, 0, W, H}, clBtnFace);
        return;
    }
    // The bounds are inclusive, so a partial last tile covers the remainder; W=100 with pw=30
    // draws at 0, 30, 60 and 90.
    for (int i = 0; i <= W / pw; ++i)
        for (int j = 0; j <= H / ph; ++j)
            DrawSkin(Canvas, i * pw, j * ph, Tile);
}

// The cases are checked in this order: no skin or a deferred stretch effect uses the base paint,
// then a plain tiled skin is tiled, then no wallpaper uses the base paint, and otherwise the
// wallpaper is tiled.
void TskSkinPanel::Paint() {
    GetSkinData();
    if (FSkinIndex == -1 || (!FForceBackground && FFace.stretcheffect)) {
        TskSkinCustomControl::Paint();
        return;
    }
    if (PlainTiled() && FForceBackground) {
        const TRect& s = FFace.skinrect;
        const TRect& c = FFace.clientrect;
        // The client rect is relative to the skin rect, so a skin rect at left 10 and a client
        // rect spanning 5 to 25 cut picture columns 15 to 35.
        TskBitmap tile =
            CutSkin(*FFace.SkinBitmap, {s.Left + c.Left, s.Top + c.Top, s.Left + c.Right, s.Top + c.Bottom});
        TileClientPiece(Canvas(), tile, Width(), Height());
        return;
    }
    if (FBgPictureIndex == -1) {
        TskSkinCustomControl::Paint();
        return;
    }
    // With an empty size there is nothing to tile.
    if (Width() < 1 || Height() < 1) return;
    TileClientPiece(Canvas(), *FSkinData->ActivePicture(FBgPictureIndex), Width(), Height());
}

void TskSkinPanel::CreateControlSkinImage(TBitmap& Bitmap) {
    if (PlainTiled() && !FFace.stretcheffect) {
        const TRect& s = FFace.skinrect;
        const TRect& c = FFace.clientrect;
        TskBitmap tile =
            CutSkin(*FFace.SkinBitmap, {s.Left + c.Left, s.Top + c.Top, s.Left + c.Right, s.Top + c.Bottom});
        TileClientPiece(Bitmap.Canvas(), tile, Bitmap.Width(), Bitmap.Height());
        return;
    }
    TskSkinCustomControl::CreateControlSkinImage(Bitmap);
    // The caption rect is used as it stands for resize kinds below 1 and mapped to the current
    // size otherwise. It is kept for the caption hit test in MouseUp.
    FCaptionArea = FFace.SkinResizeKind < 1 ? FRecord.captionrect : MapSkinRect(FRecord.captionrect);
    if (!Caption().empty() && !IsEmptySkinRect(FRecord.captionrect))
        DrawSkinCaption(Bitmap.Canvas(), FCaptionArea);
}

namespace {

struct CaptionPicture {
    bool FromList = false, FromGlyph = false;
    int W = 0, H = 0;
};

// The glyph wins over the image list, which is used only when no glyph is set and the index is in
// range. A glyph's width is one frame of the strip, so 32 pixels with two glyphs gives 16.
CaptionPicture PictureOf(TCustomImageList* list, int index, const TBitmap& glyph, int numGlyphs) {
    CaptionPicture p;
    if (list && index >= 0 && index < list->Count() && glyph.Empty()) {
        p.FromList = true;
        p.W = list->Width();
        p.H = list->Height();
    } else if (!glyph.Empty()) {
        p.FromGlyph = true;
        p.W = glyph.Width() / numGlyphs;
        p.H = glyph.Height();
    }
    return p;
}

} // namespace

void TskSkinPanel::DrawSkinCaption(TCanvas& c, TRect R) {
    const TskBitmap& src = *FFace.SkinBitmap;
    // Leaves room at the right for the roll-up arrow, which is drawn in the 10 pixels just past R.
    if (FRollUpMode) R.Right -= 12;
    if (FCheckedMode) {
        const int w = FRecord.checkimagerect.Width(), h = FRecord.checkimagerect.Height();
        const int x = R.Left, y = R.Top + R.Height() / 2 - h / 2;
        DrawSkinPiece(c, x, y, src, FChecked ? FRecord.checkimagerect : FRecord.uncheckimagerect, true, 0,
                      true);
        // The check image rect is stored for the MouseUp hit test, and the text starts after it
        // plus 2 pixels.
        FCheckImageArea = {x, y, x + w, y + h};
        R.Left += w + 2;
    }
    if (FUseSkinFont)
        SetSkinFont(c.Font(), FRecord, FRecord.fontcolor);
    else
        c.Font().Assign(FDefaultFont);
    c.Font().SetCharset(SkinCharSet(FSkinData, FDefaultFont));
    // The record's font colour is applied even when the default font was assigned.
    c.Font().SetColor(FRecord.fontcolor);
    const CaptionPicture pic = PictureOf(FCaptionImageList, FCaptionImageIndex, FGlyph, FNumGlyphs);
    const int tw = c.TextWidth(Caption());
    const int content = tw + (pic.FromGlyph ? pic.W + FSpacing : 0);
    const int ty = R.Top + R.Height() / 2 - c.TextHeight(Caption()) / 2;
    const TskAlignment alignment = FRecord.alignment;
    // Centred text in an R spanning 0 to 200 with content 80 starts at 0 + 100 - 40 = 60.
    int tx = alignment == TskAlignment::LeftJustify    ? R.Left
             : alignment == TskAlignment::RightJustify ? R.Right - content
                                                       : R.Left + R.Width() / 2 - content / 2;
    c.Brush().Style = bsClear;
    int px = tx;
    const int py = R.Top + R.Height() / 2 - pic.H / 2;
    // The picture sits at px and the text follows it after the picture width plus the spacing.
    if (pic.FromList || pic.FromGlyph) tx += pic.W + FSpacing;
    if (FRollUpMode) {
        const TRect a{R.Right, R.Top, R.Right + 10, R.Bottom};
        if (!IsEmptySkinRect(FRecord.markframerect))
            StretchSkinPiece(c,
                             {a.Left, a.Top, a.Left + FRecord.markframerect.Width(),
                              FRecord.captionrect.Top + FRecord.markframerect.Height()},
                             src, FRecord.markframerect);
        DrawArrowGlyph(c.Handle(), a, FRecord.fontcolor, FRollUpState ? 4 : 3);
    }
    // The frame behind the text is composed to the text width plus f, the frame's margin beyond
    // its text area. A frame rect 30 wide with a text rect 20 wide gives f = 10, so text 50 wide
    // gets a frame 60 wide. Each alignment then moves the frame, text and picture x positions by
    // this margin.
    if (!IsEmptySkinRect(FRecord.framerect)) {
        const int f = FRecord.framerect.Width() - FRecord.frametextrect.Width();
        TskBitmap frame;
        ComposeHorzSkinPicture(FRecord.frameleftoffset, FRecord.framerightoffset, frame, false, tw + f,
                               FRecord.framerect, src);
        int fx = tx;
        if (alignment == TskAlignment::LeftJustify) {
            tx += FRecord.frametextrect.Left;
        } else if (alignment == TskAlignment::RightJustify) {
            fx = tx - f;
            tx = fx + FRecord.frametextrect.Left;
            px -= f;
        } else {
            fx = tx - FRecord.frametextrect.Left - 2;
            px -= FRecord.frametextrect.Left;
            tx -= 2;
        }
        DrawSkin(c, fx, FRecord.captionrect.Top, frame);
    }
    c.Brush().Style = bsClear;
    c.TextRect(R, tx, ty, Caption());
    if (pic.FromList)
        FCaptionImageList->Draw(c, px, py, FCaptionImageIndex, Enabled());
    else if (pic.FromGlyph)
        DrawStripGlyph(c, px, py, FGlyph, !Enabled() && FNumGlyphs == 2 ? 2 : 1, FNumGlyphs);
}

// This is the unskinned look: a border bevel, then the caption bar, check box, picture, text and
// arrow.
void TskSkinPanel::CreateControlDefaultImage(TBitmap& Bitmap) {
    TskSkinCustomControl::CreateControlDefaultImage(Bitmap);
    TCanvas& c = Bitmap.Canvas();
    const TRect all{0, 0, Width(), Height()};
    switch (FBorderStyle) {
    case bvFrame:
        DrawFrame3D(c, all, clBtnShadow, clBtnShadow);
        break;
    case bvRaised:
        DrawFrame3D(c, all, clBtnHighlight, clBtnShadow);
        break;
    case bvLowered:
        DrawFrame3D(c, all, clBtnShadow, clBtnHighlight);
        break;
    case bvNone:
        break;
    }
    if (!FCaptionMode) return;
    TRect R;
    // Without a frame border the caption bar is two nested bevels inside the one-pixel border.
    // With a frame border it starts at the panel's edge.
    if (FBorderStyle != bvFrame) {
        R = {1, 1, Width() - 1, FDefaultCaptionHeight};
        DrawFrame3D(c, R, clBtnShadow, clBtnHighlight);
        R = {R.Left + 1, R.Top + 1, R.Right - 1, R.Bottom - 1};
        DrawFrame3D(c, R, clBtnHighlight, clBtnShadow);
    } else {
        R = {0, 0, Width(), FDefaultCaptionHeight};
        DrawFrame3D(c, R, clBtnShadow, clBtnShadow);
        R = {R.Left + 1, R.Top + 1, R.Right - 1, R.Bottom - 1};
        DrawFrame3D(c, R, clBtnHighlight, clBtnFace);
    }
    R = {R.Left + 1, R.Top + 1, R.Right - 1, R.Bottom - 1};
    // The 20 pixels hold the 14-pixel check box, drawn from x 5 to 19 and centred 7 pixels either
    // side of the bar's middle.
    if (FCheckedMode) R.Left += 20;
    if (FRollUpMode) R.Right -= 10;
    c.Font().Assign(FDefaultFont);
    if (FSkinData && FSkinData->ResourceStrData()) c.Font().SetCharset(SkinCharSet(FSkinData, FDefaultFont));
    const CaptionPicture pic = PictureOf(FCaptionImageList, FCaptionImageIndex, FGlyph, FNumGlyphs);
    const int content = c.TextWidth(Caption()) + (pic.FromGlyph ? pic.W + FSpacing : 0);
    const int ty = R.Top + R.Height() / 2 - c.TextHeight(Caption()) / 2;
    // Any alignment other than right or centre is drawn as left aligned with a 2-pixel indent.
    int tx = FDefaultAlignment == taRightJustify ? R.Right - content
             : FDefaultAlignment == taCenter     ? R.Left + 2 + R.Width() / 2 - content / 2
                                                 : R.Left + 2;
    if (FCheckedMode) {
        const int t = R.Top + R.Height() / 2 - 7;
        FrameColor(c, {5, t, 19, t + 14}, clBtnShadow);
        if (FChecked) DrawCheckMark(c.Handle(), 9, t + 3, clBtnText);
    }
    const int px = tx, py = R.Top + R.Height() / 2 - pic.H / 2;
    if (pic.FromList || pic.FromGlyph) tx += pic.W + FSpacing;
    c.Brush().Style = bsClear;
    c.TextRect(R, tx, ty, Caption());
    if (pic.FromList)
        FCaptionImageList->Draw(c, px, py, FCaptionImageIndex, Enabled());
    else if (pic.FromGlyph)
        DrawStripGlyph(c, px, py, FGlyph, !Enabled() && FNumGlyphs == 2 ? 2 : 1, FNumGlyphs);
    if (FRollUpMode)
        DrawArrowGlyph(c.Handle(), {R.Right, R.Top, R.Right + 10, R.Bottom}, clBtnText, FRollUpState ? 4 : 3);
}

void TskSkinPanel::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    TskSkinCustomControl::SetBounds(ALeft, ATop, AWidth, AHeight);
    // The unskinned image is drawn to the current size, so a new size needs a repaint.
    if (!Skinned()) Repaint();
}

void TskSkinPanel::ChangeSkinData() {
    TskSkinCustomControl::ChangeSkinData();
    if (!FRollUpState) {
        Realign();
        return;
    }
    // Only the rolled height follows the new skin: the children stay hidden and the alignment
    // stays off, so the roll-down turns it on again exactly once.
    if (FRealHeight != -1) SetHeight(RolledHeight());
}

// The caption bar alone: the skinned frame without its client area, or the plain caption bar.
int TskSkinPanel::RolledHeight() {
    GetSkinData();
    // A skinned height of 150 with a client height of 120 rolls to 30. Unskinned with a caption
    // height of 20 it rolls to 21.
    return Skinned() ? Height() - FFace.CurClientRect.Height() : FDefaultCaptionHeight + 1;
}

void TskSkinPanel::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    // Only a left click in caption mode counts. The skinned hit areas are the ones kept by the
    // last skinned caption paint. When both modes are on, a single click toggles both the check
    // and the roll-up.
    if ((FRollUpMode || FCheckedMode) && FCaptionMode && Button == mbLeft) {
        const TPoint p{X, Y};
        const bool hit = Skinned() ? PointInRectIncl(FCaptionArea, p) || PointInRectIncl(FCheckImageArea, p)
                                   : PointInRectIncl({1, 1, Width() - 1, FDefaultCaptionHeight}, p);
        if (hit) {
            if (FCheckedMode) SetChecked(!FChecked);
            if (FRollUpMode) SetRollUpState(!FRollUpState);
        }
    }
    TskSkinCustomControl::MouseUp(Button, Shift, X, Y);
}

void TskSkinPanel::SetRollUpState(bool Value) {
    // The same value does nothing. Outside roll-up mode the state is forced off and no event
    // fires.
    if (Value == FRollUpState) return;
    if (!FRollUpMode) {
        FRollUpState = false;
        return;
    }
    FRollUpState = Value;
    ApplyRollUp(Value);
    if (OnChangeRollUpState) OnChangeRollUpState(this);
}

void TskSkinPanel::ApplyRollUp(bool Up) {
    // FRealHeight of -1 means not rolled up, so a repeated roll-up or roll-down does nothing. The
    // constraints are cleared so a minimum height cannot hold the panel above its caption height.
    if (Up && FRealHeight == -1) {
        // Saved only when rolling up, so rolling down gives the user's constraints back.
        FSavedConstraints = Constraints();
        Constraints() = {};
        FRealHeight = Height();
        // Alignment stays off while the children are hidden and is turned back on only by the
        // roll-down branch.
        DisableAlign();
        FRolledHidden.clear();
        for (int i = 0; i < ControlCount(); ++i)
            if (Controls(i)->Visible()) {
                FRolledHidden.push_back(Controls(i));
                Controls(i)->SetVisible(false);
            }
        SetHeight(RolledHeight());
    } else if (!Up && FRealHeight != -1) {
        SetHeight(FRealHeight);
        FRealHeight = -1;
        // Only the children that were visible at the roll-up come back.
        for (TControl* c : FRolledHidden)
            for (int i = 0; i < ControlCount(); ++i)
                if (Controls(i) == c) c->SetVisible(true);
        FRolledHidden.clear();
        EnableAlign();
        Constraints() = FSavedConstraints;
    }
}

void TskSkinPanel::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    // The base handles the change first, then the repaint redraws the list image or the disabled
    // glyph frame for the new enabled state.
    case CM_ENABLEDCHANGED:
        TskSkinCustomControl::Dispatch(Message);
        Repaint();
        return;
    case CM_TEXTCHANGED:
        // A caption change repaints only in caption mode and is not passed on to the base.
        if (FCaptionMode) Repaint();
        return;
    default:
        TskSkinCustomControl::Dispatch(Message);
    }
}

} // namespace vd
