/*
 * Draws and drives the windowless skinned push button. Paint reads the skin record afresh through
 * GetSkinData, picks one face and composes it off-screen through CreateButtonImage, which draws
 * the face and then DrawContent's caption and image. DrawContent takes its picture from the first
 * source that applies: a linked images menu's selected item, the parent toolbar's image lists, the
 * button's own image list, then the glyph. State changes go through ChangeState, which starts the
 * morph cross-fade when the skin allows it and otherwise just repaints. The shared FSelf cell,
 * cleared in the destructor, lets images-menu callbacks tell whether the button still exists.
 */
#include "skin/controls/SkinSpeedButton.h"

#include "platform/vcl/ActnList.h"
#include "platform/vcl/ImageList.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/WinControl.h"
#include "skin/controls/SkinActions.h"
#include "skin/controls/SkinKeptRecord.h"
#include "skin/controls/SkinMenuLink.h"
#include "skin/controls/SkinPaint.h"
#include "skin/controls/SkinToolBar.h"
#include "skin/core/SkinCompose.h"
#include "skin/core/SkinData.h"
#include "skin/core/SkinGdi.h"
#include "skin/core/SkinGeometry.h"
#include "skin/store/SkinBitmap.h"
#include "skin/store/SkinControlRecords.h"
#include "skin/store/SkinEffectBmp.h"
#include "skin/store/SkinWindowRecords.h"

namespace vd {

TskSkinSpeedButton::TskSkinSpeedButton(TComponent* AOwner) : TskSkinButtonBase(AOwner) {
    SetControlStyle(csCaptureMouse | csOpaque | csDoubleClicks);
    SetBounds(0, 0, 25, 25);
    FSkinDataName = "toolbutton";
}

TskSkinSpeedButton::~TskSkinSpeedButton() {
    *FSelf = nullptr;
    FRepeat.Stop();
    FAnimation.Stop();
    FMorph.Stop();
}

void TskSkinSpeedButton::SetShowCaption(bool Value) {
    if (Value == FShowCaption) return;
    FShowCaption = Value;
    // The stored widths apply only when both are positive; otherwise the width stays as it is and
    // only the drawing changes.
    if (WidthWithCaption > 0 && WidthWithoutCaption > 0)
        SetWidth(Value ? WidthWithCaption : WidthWithoutCaption);
    else
        Repaint();
}

void TskSkinSpeedButton::SetImageIndex(int Value) {
    FImageIndex = Value;
    // Repaints only when the parent is a toolbar, whose image lists DrawContent reads FImageIndex
    // from.
    if (dynamic_cast<TskSkinToolBar*>(Parent())) Repaint();
}

void TskSkinSpeedButton::SetLayout(TskButtonLayout Value) {
    if (Value == FLayout) return;
    FLayout = Value;
    Repaint();
}

void TskSkinSpeedButton::SetMargin(int Value) {
    // -1 is the lowest margin accepted; anything below it is ignored and the old margin kept.
    if (Value == FMargin || Value < -1) return;
    FMargin = Value;
    Repaint();
}

void TskSkinSpeedButton::SetSpacing(int Value) {
    if (Value == FSpacing) return;
    FSpacing = Value;
    Repaint();
}

void TskSkinSpeedButton::SetFlat(bool Value) {
    FFlat = Value;
    // Flat also sets transparency, so turning flat off makes the button opaque again.
    SetTransparent(Value);
    Repaint();
}

void TskSkinSpeedButton::SetTransparent(bool Value) {
    // Transparency exists only as a missing csOpaque flag; Transparent() reads it back from the
    // control style.
    SetControlStyle(Value ? ControlStyle() & ~csOpaque : ControlStyle() | csOpaque);
    Repaint();
}

void TskSkinSpeedButton::SetSkinImagesMenu(TskImagesMenuLink* Value) {
    FSkinImagesMenu = Value;
    // The handler is wrapped by ImagesMenuCallback, so change notices the menu sends after this
    // button is freed do nothing.
    if (Value) Value->OnInternalChange = ImagesMenuCallback([this] { ImagesMenuChanged(); });
    Repaint();
}

TNotifyEvent TskSkinSpeedButton::ImagesMenuCallback(std::function<void()> Handler) {
    // The lambda captures the shared FSelf cell rather than this; the destructor nulls the cell,
    // and the check then stops the handler.
    return [self = FSelf, handler = std::move(Handler)](TObject*) {
        if (*self) handler();
    };
}

bool TskSkinSpeedButton::EffectsEnabled() const {
    // A null or empty skin gives false before the effects flag is read.
    return FSkinData && !FSkinData->Empty() && FSkinData->EnableSkinEffects;
}

void TskSkinSpeedButton::ActionChange(TBasicAction* Sender) {
    TskSkinButtonBase::ActionChange(Sender);
    // The graphic button has no csSetCaption, so the caption is taken here.
    if (auto* a = dynamic_cast<TCustomAction*>(Sender)) SetCaption(a->Caption());
    // Repaints only when TakeActionGlyph reports true.
    if (TakeActionGlyph(Sender, FGlyph)) Repaint();
}

void TskSkinSpeedButton::GetSkinData() {
    TskSkinButtonBase::GetSkinData();
    // With no record for this button the active face rect is emptied, and the morph and animation
    // steps below are skipped.
    if (FSkinIndex == -1) {
        FRecord.activeskinrect = {};
        return;
    }
    // If the record is not kept, the morph flag and animation frame are left untouched.
    if (!KeepRecord(SkinRecord(), FRecord)) return;
    // A transparent button shows its parent through the face: no morph between two faces.
    FRecord.morphing = FRecord.morphing && !Transparent();
    if (EffectsEnabled()) ShowAnimationFrame(FAnimation, FFace.skinrect);
}

void TskSkinSpeedButton::ChangeSkinData() {
    FAnimation.Stop();
    FMorph.Reset();
    TskSkinButtonBase::ChangeSkinData();
    // If the pointer is already over a skinned, opaque button, the morph is set to its full
    // factor, so Paint shows the hot face at once without fading in.
    if (CanMorph() && Skinned() && FHot && !Transparent()) FMorph.SetFactor(1.0);
}

void TskSkinSpeedButton::DrawContent(TCanvas& c, const TRect& R, bool Pressed, bool IsDown, bool IsActive,
                                     bool HotList) {
    // ShowCaption off gives an empty caption, but an images-menu caption set below replaces it
    // even then.
    String caption = FShowCaption ? Caption() : String();
    if (FSkinImagesMenu && UseImagesMenuImage) {
        if (const TskImagesMenuItem* item = FSkinImagesMenu->GetSelectedItem()) {
            if (UseImagesMenuCaption) caption = item->Caption;
            DrawImageAndText(c, R, FMargin, FSpacing, FLayout, caption, item->ImageIndex,
                             FSkinImagesMenu->Images, Pressed, Enabled());
            return;
        }
    }
    auto* bar = dynamic_cast<TskSkinToolBar*>(Parent());
    // Toolbar image lists are used only when there is no glyph, and this branch always returns.
    if (FGlyph.Empty() && bar) {
        // A disabled button draws from the toolbar's disabled list, passing true as the enabled
        // flag; without such a list the hot or normal list is drawn with the real enabled state.
        if (Enabled() || !bar->DisabledImages()) {
            TCustomImageList* list = HotList && bar->HotImages() ? bar->HotImages() : bar->Images();
            DrawImageAndText(c, R, FMargin, FSpacing, FLayout, caption, FImageIndex, list, Pressed,
                             Enabled());
        } else {
            DrawImageAndText(c, R, FMargin, FSpacing, FLayout, caption, FImageIndex, bar->DisabledImages(),
                             Pressed, true);
        }
        return;
    }
    // The button's own list is used only for an index inside its count; otherwise drawing falls
    // through to the glyph.
    if (FGlyph.Empty() && FImageList && FImageIndex >= 0 && FImageIndex < FImageList->Count()) {
        DrawImageAndText(c, R, FMargin, FSpacing, FLayout, caption, FImageIndex, FImageList, Pressed,
                         Enabled());
        return;
    }
    DrawGlyphAndText(c, R, FMargin, FSpacing, FLayout, caption, &FGlyph, FNumGlyphs,
                     GlyphFrame(IsDown, IsActive), Pressed, false, clBlack, GlyphGreyed());
}

void TskSkinSpeedButton::CreateButtonImage(TBitmap& Bitmap, const TRect& SourceRect, bool IsDown,
                                           bool IsActive) {
    const TRect content = DrawButtonFace(Bitmap, SourceRect, IsDown, IsActive);
    // The content is drawn pressed only when both down and active; the toolbar's hot list is asked
    // for whenever the face is active or down.
    DrawContent(Bitmap.Canvas(), content, IsDown && IsActive, IsDown, IsActive, IsActive || IsDown);
}

void TskSkinSpeedButton::Paint() {
    if (Width() <= 0 || Height() <= 0) return;
    GetSkinData();
    TCanvas& c = Canvas();
    // Unskinned: a transparent button that is neither down-looking nor hot draws only its content
    // with the plain font over its parent; every other case uses the base paint.
    if (FSkinIndex == -1) {
        if (DownLook() || FHot || !Transparent()) {
            TskSkinButtonBase::Paint();
            return;
        }
        SetPlainFont(c.Font());
        DrawContent(c, ClientRect(), false, false, false, false);
        return;
    }
    // While a cross-fade is under way the morph paints the blend of the two faces instead.
    if (CanMorph() && FMorph.Between() && !Transparent()) {
        PaintMorph();
        return;
    }
    TBitmap b(Width(), Height());
    // Face order: down look, then hot or a finished morph (factor 1.0), then transparent content
    // only, then the disabled face if the skin has one, else the normal face. Example: a disabled,
    // not hot, opaque button whose skin has an empty disabled rect uses FFace.skinrect.
    if (DownLook()) {
        CreateButtonImage(b, FRecord.downskinrect, true, true);
    } else if (FHot || (CanMorph() && FMorph.Factor() == 1.0)) {
        CreateButtonImage(b, FRecord.activeskinrect, false, true);
    } else if (Transparent()) {
        if (FUseSkinFont) {
            SetSkinFontFace(c.Font(), FRecord);
        } else {
            c.Font().Assign(FDefaultFont);
        }
        c.Font().SetCharset(SkinCharSet(FSkinData, FDefaultFont));
        const TskSkinColors& colors = FSkinData->SkinColors();
        // Disabled text takes the skin's button shadow colour whatever UseSkinFontColor says.
        c.Font().SetColor(!Enabled()         ? colors.cbtnshadow
                          : UseSkinFontColor ? colors.cbtntext
                                             : FDefaultFont.Color());
        DrawContent(c, FFace.CurClientRect, false, false, false, false);
        return;
    } else if (!Enabled() && !IsEmptySkinRect(FRecord.disabledskinrect)) {
        CreateButtonImage(b, FRecord.disabledskinrect, false, false);
    } else {
        CreateButtonImage(b, FFace.skinrect, false, false);
    }
    // The composed face and content reach the canvas in one Draw.
    c.Draw(0, 0, &b);
}

void TskSkinSpeedButton::CreateControlDefaultImage(TBitmap& Bitmap) {
    TCanvas& c = Bitmap.Canvas();
    const TRect r{0, 0, Bitmap.Width(), Bitmap.Height()};
    const bool downLook = DownLook();
    // Background order: down look, hot, then a framed face at design time or when not flat; a flat
    // transparent button at run time gets no background at all.
    if (downLook)
        FrameAndFill(c, r, clskNavy, clskPressedFill);
    else if (FHot)
        FrameAndFill(c, r, clskNavy, clskHotFill);
    else if (Designing() || !FFlat)
        FrameAndFill(c, r, clBtnShadow, clBtnFace);
    else if (!Transparent())
        FillColor(c, r, clBtnFace);
    SetPlainFont(c.Font());
    const bool hasGlyph = !FGlyph.Empty();
    // A glyph button draws pressed with the down look; an image or caption button draws pressed
    // only when down and hot together.
    const bool pressed = hasGlyph ? downLook : FDown && FHot;
    DrawContent(c, r, pressed, FDown, FHot, FHot || FDown);
}

void TskSkinSpeedButton::ChangeState() {
    // The morph runs only for skinned, opaque buttons whose skin allows it; every other state
    // change repaints at once.
    if (!CanMorph() || !Skinned() || Transparent())
        Repaint();
    else
        FMorph.Start();
}

bool TskSkinSpeedButton::CanAnimate() const {
    // Animation needs a skin, skin effects turned on, and a non-empty animation rect in the
    // record.
    return Skinned() && EffectsEnabled() && !IsEmptySkinRect(FRecord.animateskinrect);
}

bool TskSkinSpeedButton::FollowsHover() {
    if (!Enabled() || Designing()) return false;
    GetSkinData();
    return true;
}

void TskSkinSpeedButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TskSkinButtonBase::MouseUp(Button, Shift, X, Y);
    // Release follows the base handling, and only for the left button.
    if (Button == mbLeft) Release();
}

void TskSkinSpeedButton::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case CM_DIALOGCHAR:
        // The accelerator clicks only an enabled, visible button whose parent is showing; Result 1
        // marks the key handled, and any other case goes to the base.
        if (IsAccel(unsigned(Message.WParam), Caption()) && Enabled() && Visible() && Parent() &&
            Parent()->Showing()) {
            ButtonClick();
            Message.Result = 1;
            return;
        }
        TskSkinButtonBase::Dispatch(Message);
        return;
    default:
        TskSkinButtonBase::Dispatch(Message);
    }
}

void TskSkinSpeedButton::DrawMenuMarker(TCanvas& c, const TRect& R, bool IsActive, bool IsDown, bool IsFlat) {
    // Without a skin picture there is nothing to cut the marker from.
    if (!FFace.SkinBitmap) return;
    // Down takes precedence over active, active over flat.
    const TRect src = IsDown     ? FRecord.menumarkerdownrect
                      : IsActive ? FRecord.menumarkeractiverect
                      : IsFlat   ? FRecord.menumarkerflatrect
                                 : FRecord.menumarkerrect;
    if (IsEmptySkinRect(src)) return;
    // Centred in R: with R from 0 to 25 wide and a 7-wide marker, the left edge is 12 - 3 = 9.
    DrawSkinPiece(c, R.Left + R.Width() / 2 - src.Width() / 2, R.Top + R.Height() / 2 - src.Height() / 2,
                  *FFace.SkinBitmap, src, true, FRecord.menumarkertransparentcolor);
}

} // namespace vd
