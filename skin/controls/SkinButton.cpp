/*
 * Paints the skinned push button over the shared button base: picks the skin state rectangle from
 * enabled, down, focus, hover and morph state, then adds a focus rectangle and image-list or glyph
 * content. Keyboard use is handled here: space presses and releases, Enter clicks, and dialog keys
 * serve the default and cancel buttons and accelerators. Each button hears CM_FOCUSCHANGED with
 * the newly focused control and sets FActiveDefault, so Enter goes to the focused button or to the
 * default when a non-button has focus. The base's morph, repeat and animation timers are stopped
 * on destruction.
 */
#include "skin/controls/SkinButton.h"

#include "platform/vcl/ActnList.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/ImageList.h"
#include "platform/vcl/Menus.h"
#include "skin/controls/SkinActions.h"
#include "skin/controls/SkinKeptRecord.h"
#include "skin/controls/SkinPaint.h"
#include "skin/core/SkinCompose.h"
#include "skin/core/SkinData.h"
#include "skin/core/SkinGeometry.h"
#include "skin/store/SkinBitmap.h"
#include "skin/store/SkinControlRecords.h"
#include "skin/store/SkinEffectBmp.h"
#include "skin/store/SkinWindowRecords.h"

namespace vd {

TskSkinButton::TskSkinButton(TComponent* AOwner) : TskSkinButtonBase(AOwner) {
    SetSkinDataName("button");
    SetBounds(0, 0, 75, 25);
    SetTabStop(true);
}

TskSkinButton::~TskSkinButton() {
    // All three timers are stopped because their callbacks capture this.
    FMorph.Stop();
    FRepeat.Stop();
    FAnimation.Stop();
}

void TskSkinButton::SetImageIndex(int Value) {
    if (Value == FImageIndex) return;
    FImageIndex = Value;
    Repaint();
}

void TskSkinButton::SetLayout(TskButtonLayout Value) {
    if (Value == FLayout) return;
    FLayout = Value;
    Repaint();
}

void TskSkinButton::SetSpacing(int Value) {
    if (Value == FSpacing) return;
    FSpacing = Value;
    Repaint();
}

void TskSkinButton::SetMargin(int Value) {
    // -1 is the lowest margin accepted; lower values are ignored.
    if (Value < -1 || Value == FMargin) return;
    FMargin = Value;
    Repaint();
}

void TskSkinButton::SetGroupIndex(int Value) {
    FGroupIndex = Value;
    // A grouped button loses focus and tab stop; setting the index back to 0 does not restore
    // them.
    if (Value != 0) SetCanFocused(false);
}

void TskSkinButton::SetCanFocused(bool Value) {
    FCanFocused = Value;
    SetTabStop(Value);
}

bool TskSkinButton::CanAnimate() const {
    // Animation needs a skin, skin effects switched on and a nonempty animation rectangle in the
    // record.
    return Skinned() && FSkinData && FSkinData->EnableSkinEffects &&
           !IsEmptySkinRect(FRecord.animateskinrect);
}

bool TskSkinButton::FocusedLook() const {
    return FCanFocused && HandleAllocated() && Focused();
}

bool TskSkinButton::DownLook() const {
    // The pressed look shows when down and either hovered, or focused without a mouse press (a
    // held space), or grouped. Pressing the mouse and dragging off clears FHot, so the button
    // looks up while still down.
    return FDown && ((FHot || (FocusedLook() && !FMousePressed)) || FGroupIndex != 0);
}

bool TskSkinButton::React() const {
    // A grouped button reacts to hover only while up; a plain one reacts when unfocused or down,
    // so a focused up button skips the hover change.
    return FGroupIndex != 0 ? !FDown : (!FocusedLook() || FDown);
}

bool TskSkinButton::StaysHot() const {
    return FDefault && FCanFocused && FActiveDefault && !Focused();
}

void TskSkinButton::SetDefault(bool Value) {
    FDefault = Value;
    // The parent form is sent CM_FOCUSCHANGED with its active control, the same message this
    // button's Dispatch uses to set FActiveDefault.
    if (!HandleAllocated() || !FCanFocused) return;
    if (TCustomForm* f = GetParentForm(this))
        f->Perform(CM_FOCUSCHANGED, 0, LPARAM(reinterpret_cast<std::intptr_t>(f->ActiveControl())));
}

void TskSkinButton::ButtonClick() {
    // Only a focusable button sets the form's ModalResult before the click runs.
    if (FCanFocused)
        if (auto* f = dynamic_cast<TCustomForm*>(GetParentForm(this))) f->SetModalResult(ModalResult);
    TskSkinButtonBase::ButtonClick();
}

void TskSkinButton::ActionChange(TBasicAction* Sender) {
    TskSkinButtonBase::ActionChange(Sender);
    if (TakeActionGlyph(Sender, FGlyph)) Repaint();
}

void TskSkinButton::CreateWnd() {
    TskSkinButtonBase::CreateWnd();
    // FActiveDefault starts from Default when the window is created, before any focus message
    // arrives.
    FActiveDefault = FDefault;
}

void TskSkinButton::GetSkinData() {
    TskSkinButtonBase::GetSkinData();
    if (FSkinIndex == -1) {
        // Clearing the animation rectangle keeps CanAnimate false while no record is found.
        FRecord.animateskinrect = {};
        return;
    }
    if (!KeepRecord(SkinRecord(), FRecord)) return;
    if (!UseSkinSize) FFace.MaskBitmap = nullptr;
    if (FSkinData->EnableSkinEffects) ShowAnimationFrame(FAnimation, FFace.skinrect);
}

void TskSkinButton::ChangeSkinData() {
    // The fade is reset and the animation stopped before the skin reloads, so neither carries
    // state from the old skin; a focused or hovered button then jumps straight to the full active
    // factor.
    FMorph.Reset();
    FAnimation.Stop();
    TskSkinButtonBase::ChangeSkinData();
    if (CanMorph() && Skinned() && (FocusedLook() || FHot)) FMorph.SetFactor(1.0);
}

void TskSkinButton::DrawContent(TCanvas& c, const TRect& R, bool Pressed, bool IsDown, bool IsActive) {
    // The image list is used only when the index is in range; otherwise the glyph draws with the
    // frame GlyphFrame chooses.
    if (FImageList && FImageIndex >= 0 && FImageIndex < FImageList->Count())
        DrawImageAndText(c, R, FMargin, FSpacing, FLayout, Caption(), FImageIndex, FImageList, Pressed,
                         Enabled());
    else
        DrawGlyphAndText(c, R, FMargin, FSpacing, FLayout, Caption(), &FGlyph, FNumGlyphs,
                         GlyphFrame(IsDown, IsActive), Pressed);
}

void TskSkinButton::CreateButtonImage(TBitmap& Bitmap, const TRect& StateRect, bool IsDown, bool IsActive) {
    TCanvas& c = Bitmap.Canvas();
    const TRect content = DrawButtonFace(Bitmap, StateRect, IsDown, IsActive);
    // The focus rectangle is drawn only when the record asks for it and the control really has
    // focus, over a brush in the skin's face colour.
    if (FRecord.showfocus && HandleAllocated() && Focused()) {
        c.Brush().Style = bsSolid;
        c.Brush().Color = FSkinData->SkinColors().cbtnface;
        c.DrawFocusRect(content);
    }
    // Content shows pressed only when the button is both down and active.
    DrawContent(c, content, IsDown && IsActive, IsDown, IsActive);
}

void TskSkinButton::Paint() {
    // The skin data is read again on every paint, so the record matches the current skin.
    GetSkinData();
    if (FSkinIndex == -1) {
        TskSkinButtonBase::Paint();
        return;
    }
    if (Width() < 1 || Height() < 1) return;
    // While a fade is between its ends on an enabled button, the blended image replaces the single
    // state image.
    if (CanMorph() && FMorph.Between() && Enabled()) {
        PaintMorph();
        return;
    }
    // The image is built off-screen and drawn in one step. Precedence is disabled (only if the
    // skin has that rectangle), then pressed, then active for focus, hover or a finished fade,
    // then the normal face.
    TBitmap b(Width(), Height());
    if (!Enabled() && !IsEmptySkinRect(FRecord.disabledskinrect))
        CreateButtonImage(b, FRecord.disabledskinrect, false, false);
    else if (DownLook())
        CreateButtonImage(b, FRecord.downskinrect, true, true);
    else if (FocusedLook() || FHot || (CanMorph() && FMorph.Factor() == 1.0))
        CreateButtonImage(b, FRecord.activeskinrect, false, true);
    else
        CreateButtonImage(b, FFace.skinrect, false, false);
    Canvas().Draw(0, 0, &b);
}

void TskSkinButton::CreateControlDefaultImage(TBitmap& Bitmap) {
    TCanvas& c = Bitmap.Canvas();
    const TRect r{0, 0, Bitmap.Width(), Bitmap.Height()};
    const bool down = DownLook();
    // Without a skin the three looks are framed fills: pressed, hot or focused, and normal.
    if (down)
        FrameAndFill(c, r, clskNavy, clskPressedFill);
    else if (FHot || FocusedLook())
        FrameAndFill(c, r, clskNavy, clskHotFill);
    else
        FrameAndFill(c, r, clBtnShadow, clBtnFace);
    SetPlainFont(c.Font());
    if (FImageList && FImageIndex >= 0 && FImageIndex < FImageList->Count())
        DrawImageAndText(c, r, FMargin, FSpacing, FLayout, Caption(), FImageIndex, FImageList, FDown && FHot,
                         Enabled());
    else
        DrawGlyphAndText(c, r, FMargin, FSpacing, FLayout, Caption(), &FGlyph, FNumGlyphs,
                         GlyphFrame(FDown, FHot), down);
}

void TskSkinButton::ChangeState() {
    // With fading available the change runs as a timed cross-fade; otherwise the button repaints
    // at once.
    if (CanMorph() && Skinned())
        FMorph.Start();
    else
        Repaint();
}

void TskSkinButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    // Only the left button ends the press; Release decides whether it is a click.
    if (Button == mbLeft) Release();
    // A click may have closed the form.
    if (HandleAllocated() && Visible()) TskSkinButtonBase::MouseUp(Button, Shift, X, Y);
}

void TskSkinButton::WndProc(TMessage& Message) {
    // A button that can't take focus skips the keyboard and focus handling below.
    if (!FCanFocused) {
        TskSkinButtonBase::WndProc(Message);
        return;
    }
    switch (Message.Msg) {
    case WM_KEYDOWN:
        // Space presses on key-down, clicking at once in repeat mode, and releases and clicks on
        // key-up; Enter clicks on key-down.
        if (Message.WParam == VK_SPACE) {
            GetSkinData();
            if (CanAnimate()) FAnimation.Stop();
            SetDown(true);
            if (RepeatMode) ButtonClick();
        } else if (Message.WParam == VK_RETURN) {
            ButtonClick();
        }
        break;
    case WM_KEYUP:
        if (Message.WParam == VK_SPACE) {
            SetDown(false);
            ButtonClick();
        }
        break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        // A click first takes focus; if focus still isn't gained, the message is dropped and no
        // press starts.
        if (!Designing() && !Focused()) {
            FTakingFocus = true;
            SetFocus();
            FTakingFocus = false;
            if (!Focused()) return;
        }
        break;
    default:
        break;
    }
    TskSkinButtonBase::WndProc(Message);
}

void TskSkinButton::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case CM_DIALOGKEY:
        // Enter goes only to the active default button. Escape goes to a focusable cancel button
        // while Shift is up, since GetKeyState is negative only for a key held down.
        if (Message.WParam == VK_RETURN && FActiveDefault && Enabled()) {
            ButtonClick();
            Message.Result = 1;
            return;
        }
        if (Message.WParam == VK_ESCAPE && Cancel && FCanFocused && GetKeyState(VK_SHIFT) >= 0 &&
            CanFocus()) {
            ButtonClick();
            Message.Result = 1;
            return;
        }
        TskSkinButtonBase::Dispatch(Message);
        return;
    case CM_DIALOGCHAR:
        // An accelerator both focuses the button and clicks it.
        if (IsAccel(unsigned(Message.WParam), Caption()) && CanFocus() && FCanFocused) {
            SetFocus();
            ButtonClick();
            Message.Result = 1;
            return;
        }
        TskSkinButtonBase::Dispatch(Message);
        return;
    case CM_FOCUSCHANGED: {
        // LParam carries the control taking focus. With a default OK and a Cancel button, focusing
        // Cancel makes only Cancel the active default; focusing an edit makes OK active again.
        auto* sender = reinterpret_cast<TControl*>(Message.LParam);
        auto* senderButton = dynamic_cast<TskSkinButton*>(sender);
        FActiveDefault = senderButton ? senderButton == this : FDefault;
        // A focusable default button lights when focus goes to a non-button and unlights when
        // another skinned button takes focus.
        if (FCanFocused && FDefault) {
            if (senderButton && senderButton != this && FHot) {
                FHot = false;
                ChangeState();
            } else if (!senderButton && !FHot) {
                if (CanMorph()) FMorph.SetFactor(1.0);
                FHot = true;
                ChangeState();
            }
        }
        TskSkinButtonBase::Dispatch(Message);
        return;
    }
    case WM_SETFOCUS:
        TskSkinButtonBase::Dispatch(Message);
        if (FCanFocused) {
            StartAnimation(true);
            ChangeState();
        }
        return;
    case WM_KILLFOCUS:
        if (RepeatMode) FRepeat.Stop();
        // Losing focus while space is held lifts a non-group button and stops any repeat before
        // the base handles the message.
        if (FGroupIndex == 0 && FDown) FDown = false;
        TskSkinButtonBase::Dispatch(Message);
        if (FCanFocused) {
            StartAnimation(false);
            ChangeState();
        }
        return;
    default:
        TskSkinButtonBase::Dispatch(Message);
    }
}

} // namespace vd
