/*
 * Holds the mouse and state logic shared by skinned buttons, compiled for both the windowed and
 * windowless base controls. FDown, FHot and FMousePressed record the press and hover; the morph
 * fade, frame animation and repeat timer run from them. MouseDown starts a press and Release,
 * called from a subclass's mouse-up, decides whether it was a click. Enter and leave messages
 * update hover and drive the fade, animation and repeat. Pressing a grouped button releases its
 * same-group siblings under the same parent unless AllowAllUp is set.
 */
#include "skin/controls/SkinButtonBase.h"

#include "platform/vcl/WinControl.h"
#include "skin/controls/SkinActions.h"
#include "skin/controls/SkinHoverLook.h"
#include "skin/controls/SkinPaint.h"
#include "skin/core/SkinData.h"

#include <algorithm>
#include <type_traits>

namespace vd {

// The fade is given its target, a check that fading is allowed, and a repaint callback; this-> is
// needed because the base is a template parameter.
template <class TBase>
TskSkinButtonBase<TBase>::TskSkinButtonBase(TComponent* AOwner)
    : TBase(AOwner), TskButtonLook(this),
      FMorph([this] { return MorphTarget(); }, [this] { return this->Skinned() && CanMorph(); },
             [this] { this->Repaint(); }),
      FAnimation([this] { this->Repaint(); }) {}

template <class TBase> bool TskSkinButtonBase<TBase>::CanMorph() const {
    const TskSkinData* skin = this->FSkinData;
    // Fading needs the record's morphing flag, a nonempty skin and skin effects switched on.
    return FRecord.morphing && skin && !skin->Empty() && skin->EnableSkinEffects;
}

template <class TBase> int TskSkinButtonBase<TBase>::GlyphFrame(bool IsDown, bool IsActive) const {
    return GlyphFrameOf(FNumGlyphs, this->Enabled(), IsDown, IsActive);
}

template <class TBase> void TskSkinButtonBase<TBase>::SetDown(bool Value) {
    FDown = Value;
    // The fade factor jumps to 1: a press holds it there, and a release fades from full back
    // toward the current target.
    if (CanMorph()) {
        FMorph.SetFactor(1.0);
        if (Value)
            FMorph.Stop();
        else
            FMorph.Start();
    }
    this->Repaint();
    // Siblings are released only when this button goes down in a group without AllowAllUp.
    if (Group() != 0 && FDown && !AllowAllUp) ReleaseGroup();
}

template <class TBase> void TskSkinButtonBase<TBase>::ReleaseGroup() {
    TWinControl* p = this->Parent();
    if (!p) return;
    for (int i = 0; i < p->ControlCount(); ++i) {
        // The cast names this template instance, so only siblings built on the same base kind are
        // found and released.
        auto* b = dynamic_cast<TskSkinButtonBase*>(p->Controls(i));
        if (b && b != this && b->Group() == Group() && b->FDown) b->SetDown(false);
    }
}

template <class TBase> void TskSkinButtonBase<TBase>::ButtonClick() {
    ClickOrExecute(this, this->OnClick, this->Action());
}

template <class TBase> void TskSkinButtonBase<TBase>::CalcSize(int& W, int& H) {
    // The skin's size applies at skin size or when the face's resize kind is 1.
    if (UseSkinSize || this->FFace.SkinResizeKind == 1) TBase::CalcSize(W, H);
}

template <class TBase>
TRect TskSkinButtonBase<TBase>::DrawButtonFace(TBitmap& Bitmap, const TRect& StateRect, bool IsDown,
                                               bool IsActive) {
    TRect content = this->FFace.CurClientRect;
    // A free-size face returns its own content rectangle; at skin size the face's current client
    // rectangle is kept.
    if (!UseSkinSize && this->FFace.SkinResizeKind != 1)
        content = DrawFreeSizeFace(Bitmap, this->FFace, StateRect);
    else
        this->CreateResizedSkinImage(Bitmap, *this->FFace.SkinBitmap, StateRect);
    SetCaptionFont(Bitmap.Canvas().Font(), this->FDefaultFont, this->FSkinData,
                   {this->FUseSkinFont, UseSkinFontColor, this->Enabled(), IsDown, IsActive});
    return content;
}

template <class TBase> void TskSkinButtonBase<TBase>::PaintMorph() {
    // Two whole images, normal and active, are built and blended by the current fade factor.
    TBitmap normal(this->Width(), this->Height()), active(this->Width(), this->Height());
    CreateButtonImage(normal, this->FFace.skinrect, false, false);
    CreateButtonImage(active, FRecord.activeskinrect, false, true);
    DrawMorph(this->Canvas(), normal, active, FMorph.Factor());
}

template <class TBase> void TskSkinButtonBase<TBase>::SetPlainFont(TFont& Font) const {
    Font.Assign(this->FDefaultFont);
    Font.SetCharset(SkinCharSet(this->FSkinData, this->FDefaultFont));
    // A disabled plain button writes in the shadow colour.
    if (!this->Enabled()) Font.SetColor(clBtnShadow);
}

template <class TBase> void TskSkinButtonBase<TBase>::StartAnimation(bool Entering) {
    if (CanAnimate()) FAnimation.Start(Entering, FRecord.framecount, FRecord.animateinterval);
}

template <class TBase> void TskSkinButtonBase<TBase>::StartRepeat() {
    // The interval is at least 1 ms and serves as first delay, interval and resume: a
    // RepeatInterval of 0 gives 1 ms.
    const unsigned ms = unsigned(std::max(1, RepeatInterval));
    FRepeat.Timing = {.FirstDelay = ms, .Interval = ms, .Resume = ms, .FirstTickSteps = true};
    FRepeat.Start();
}

template <class TBase>
void TskSkinButtonBase<TBase>::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TBase::MouseDown(Button, Shift, X, Y);
    if (Button != mbLeft) return;
    this->GetSkinData();
    if (CanAnimate()) FAnimation.Stop();
    FMousePressed = true;
    // Pressing an up button makes it hot and down, then starts repeat for a non-group button in
    // repeat mode or clicks a grouped one at once. Pressing an already-down grouped button sets
    // FPressedWhileDown so its release can lift it.
    if (!FDown) {
        FHot = true;
        SetDown(true);
        if (RepeatMode && Group() == 0)
            StartRepeat();
        else if (Group() != 0)
            ButtonClick();
        FPressedWhileDown = false;
    } else if (Group() != 0) {
        FPressedWhileDown = true;
    }
}

template <class TBase> void TskSkinButtonBase<TBase>::StopRepeatOnRelease() {
    // The windowed button stops its repeat on any release, the windowless one in repeat mode.
    if (std::is_base_of_v<TWinControl, TBase> || RepeatMode) FRepeat.Stop();
}

template <class TBase> void TskSkinButtonBase<TBase>::Release() {
    FMousePressed = false;
    const bool wasDown = FDown;
    // A non-group button clicks only when released over itself after being down; released away,
    // FDown is cleared without repaint or fade. A grouped button lifts only with AllowAllUp, a
    // second press and a release over it.
    if (Group() == 0) {
        if (FHot) {
            SetDown(false);
            StopRepeatOnRelease();
            if (wasDown) ButtonClick();
        } else {
            FDown = false;
            StopRepeatOnRelease();
        }
    } else if (wasDown && AllowAllUp && FPressedWhileDown && FHot) {
        SetDown(false);
        ButtonClick();
    }
}

template <class TBase> void TskSkinButtonBase<TBase>::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case CM_MOUSEENTER:
        TBase::Dispatch(Message);
        // Hover changes are followed only when FollowsHover allows them.
        if (!FollowsHover()) return;
        FHot = true;
        if (React()) {
            if (FDown) {
                if (CanMorph()) FMorph.SetFactor(1.0);
                this->Repaint();
            } else {
                StartAnimation(true);
                ChangeState();
            }
        }
        // Coming back over a held button restarts its repeat, and leaving stops it.
        if (FDown && RepeatMode && Group() == 0) StartRepeat();
        return;
    case CM_MOUSELEAVE:
        TBase::Dispatch(Message);
        if (!FollowsHover()) return;
        if (!StaysHot()) FHot = false;
        if (React()) {
            StartAnimation(false);
            ChangeState();
        }
        if (FDown && RepeatMode && FRepeat.Running() && Group() == 0) FRepeat.Stop();
        return;
    case CM_ENABLEDCHANGED:
    case CM_TEXTCHANGED:
        TBase::Dispatch(Message);
        HoverLookChanged(*this, Message.Msg, FMorph, CanMorph(), FHot);
        return;
    default:
        TBase::Dispatch(Message);
    }
}

// Both instances are built here because the template's members are defined in this file.
template class TskSkinButtonBase<TskSkinCustomControl>;
template class TskSkinButtonBase<TskGraphicSkinCustomControl>;

} // namespace vd
