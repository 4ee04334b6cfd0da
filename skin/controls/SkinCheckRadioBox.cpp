/*
 * Implements the check and radio box. Setters store a property and repaint. The state writers
 * SetChecked and SetState also fire OnClick or the linked action, unless FClicksDisabled is set.
 * Mouse, keyboard and accelerator input arrives through MouseDown, MouseUp, WndProc and Dispatch,
 * and ends in DoClick, which picks the next state. Paint first refreshes FRecord through
 * GetSkinData, then draws one of three looks: the flat look over the parent's background, the base
 * paint when no record is found, or the skinned face laid out by CalcSize. Hover and focus changes
 * go through StateChanged, which starts the FMorph blend when allowed and otherwise repaints.
 */
#include "skin/controls/SkinCheckRadioBox.h"

#include "platform/vcl/ActnList.h"
#include "platform/vcl/ImageList.h"
#include "platform/vcl/Menus.h"
#include "skin/controls/SkinActions.h"
#include "skin/controls/SkinHoverLook.h"
#include "skin/controls/SkinKeptRecord.h"
#include "skin/controls/SkinPaint.h"
#include "skin/core/SkinData.h"
#include "skin/core/SkinGeometry.h"
#include "skin/core/SkinGlyphs.h"
#include "skin/core/SkinParentBackground.h"
#include "skin/store/SkinBitmap.h"
#include "skin/store/SkinControlRecords.h"
#include "skin/store/SkinEffectBmp.h"
#include "skin/store/SkinWindowRecords.h"

namespace vd {

// FMorph gets three callbacks: the active condition (mouse inside or focused look), whether
// morphing applies (a record is found and CanMorph holds), and the repaint for each step.
TskSkinCheckRadioBox::TskSkinCheckRadioBox(TComponent* AOwner)
    : TskSkinCustomControl(AOwner),
      FMorph([this] { return FMouseIn || FocusedLook(); }, [this] { return Skinned() && CanMorph(); },
             [this] { Repaint(); }) {
    // The record name searched in the skin; radio boxes use the same name unless it is changed.
    SetSkinDataName("checkbox");
    SetBounds(0, 0, 150, 25);
    SetTabStop(false);
}

void TskSkinCheckRadioBox::SetAllowGrayed(bool Value) {
    FAllowGrayed = Value;
    Repaint();
}

void TskSkinCheckRadioBox::SetChecked(bool Value) {
    FChecked = Value;
    // FState follows Value, except that unchecking leaves cbGrayed untouched: from grayed,
    // SetChecked(false) keeps cbGrayed with FChecked false.
    if (Value)
        FState = cbChecked;
    else if (FState == cbChecked)
        FState = cbUnchecked;
    Repaint();
    // Only a checked box with a nonzero GroupIndex clears its siblings; each sibling's
    // SetChecked(false) fires that sibling's click when it is a check box.
    if (FChecked && GroupIndex != 0) UncheckGroup();
    // A radio box fires only when it becomes checked, a check box on both values; the old value is
    // not compared, so repeating a value fires again.
    if (!FRadio || FChecked) FireClick();
}

void TskSkinCheckRadioBox::SetState(TCheckBoxState Value) {
    FState = Value;
    // Every state but cbChecked clears FChecked, so grayed reads as unchecked; unlike SetChecked,
    // no group is cleared and radio boxes fire for any state.
    FChecked = Value == cbChecked;
    Repaint();
    FireClick();
}

void TskSkinCheckRadioBox::FireClick() {
    if (!FClicksDisabled) ClickOrExecute(this, OnClick, Action());
}

void TskSkinCheckRadioBox::ActionChange(TBasicAction* Sender) {
    TskSkinCustomControl::ActionChange(Sender);
    auto* action = dynamic_cast<TCustomAction*>(Sender);
    // Only custom actions carry a Checked value to copy; other actions stop after the base
    // handling.
    if (!action) return;
    // The action's own state coming in is no click: it must not execute the action again.
    FClicksDisabled = true;
    SetChecked(action->Checked());
    FClicksDisabled = false;
}

void TskSkinCheckRadioBox::SetRadio(bool Value) {
    FRadio = Value;
    Repaint();
}

void TskSkinCheckRadioBox::SetImages(TCustomImageList* Value) {
    FImages = Value;
    Repaint();
}

void TskSkinCheckRadioBox::SetImageIndex(int Value) {
    FImageIndex = Value;
    Repaint();
}

void TskSkinCheckRadioBox::SetFlat(bool Value) {
    FFlat = Value;
    // A face of its own has the skin's size and shape, which the flat look ignored.
    if (!Value && Skinned())
        ChangeSkinData();
    else
        Repaint();
}

void TskSkinCheckRadioBox::SetCanFocused(bool Value) {
    FCanFocused = Value;
    SetTabStop(Value);
}

void TskSkinCheckRadioBox::DoClick() {
    // A grayed check box has FChecked false, so it goes to checked; a radio box only checks itself
    // and is unchecked through its group.
    if (!FRadio)
        SetChecked(!FChecked);
    else if (!FChecked)
        SetChecked(true);
}

void TskSkinCheckRadioBox::UncheckGroup() {
    // Only direct children of the same parent are searched, and nothing happens without a parent.
    TWinControl* p = Parent();
    if (!p) return;
    for (int i = 0; i < p->ControlCount(); ++i) {
        auto* b = dynamic_cast<TskSkinCheckRadioBox*>(p->Controls(i));
        if (b && b != this && b->GroupIndex == GroupIndex && b->FChecked) b->SetChecked(false);
    }
}

bool TskSkinCheckRadioBox::CanMorph() const {
    // Besides the record's morphing flag, a non-empty skin with effects switched on is required.
    return FRecord.morphing && FSkinData && !FSkinData->Empty() && FSkinData->EnableSkinEffects;
}

void TskSkinCheckRadioBox::StateChanged() {
    // Hover and focus changes blend between the faces when morphing is possible; otherwise the new
    // look is painted at once.
    if (CanMorph() && Skinned()) {
        FMorph.Start();
    } else {
        Repaint();
    }
}

void TskSkinCheckRadioBox::GetSkinData() {
    TskSkinCustomControl::GetSkinData();
    // Only when KeepRecord accepts the looked-up record are the flat adjustments applied to
    // FRecord.
    if (!KeepRecord(SkinRecord(), FRecord)) return;
    // A flat box draws no face, so it drops morphing and the face's mask.
    if (FFlat) {
        FRecord.morphing = false;
        FFace.MaskBitmap = nullptr;
    }
}

void TskSkinCheckRadioBox::ChangeSkinData() {
    if (!FFlat) {
        TskSkinCustomControl::ChangeSkinData();
        return;
    }
    GetSkinData();
    Repaint();
}

void TskSkinCheckRadioBox::CalcSize(int& W, int& H) {
    if (FFlat) return;
    TskSkinCustomControl::CalcSize(W, H);
    // g is the extra width beyond the skin face: a face 100 wide on a 150-wide box gives g 50, so
    // the caption's right edge moves right by 50.
    const int g = W - FFace.skinrect.Width();
    FCaptionRect = FRecord.textarea;
    FCaptionRect.Right += g;
    TRect area = FRecord.checkimagearea;
    // The check area shifts by g only when it lies right of the text area, so a right-hand check
    // image stays at the right edge.
    if (area.Right > FRecord.textarea.Right) area = {area.Left + g, area.Top, area.Right + g, area.Bottom};
    const int iw = FRecord.checkimagerect.Width(), ih = FRecord.checkimagerect.Height();
    // Centers the check image in its area: an area starting at 2 and 20 wide with a 13-wide image
    // gives Left 2 + 10 - 6 = 6.
    FCheckImageRect.Left = area.Left + area.Width() / 2 - iw / 2;
    FCheckImageRect.Top = area.Top + area.Height() / 2 - ih / 2;
    FCheckImageRect.Right = FCheckImageRect.Left + iw;
    FCheckImageRect.Bottom = FCheckImageRect.Top + ih;
}

TRect TskSkinCheckRadioBox::CheckImage() const {
    // Grayed counts as on and takes the checked picture, which DrawCheckImage then lightens;
    // disabled wins over hover.
    const bool on = FState != cbUnchecked;
    if (!Enabled()) return on ? FRecord.unenabledcheckimagerect : FRecord.unenableduncheckimagerect;
    if (FMouseIn) return on ? FRecord.activecheckimagerect : FRecord.activeuncheckimagerect;
    return on ? FRecord.checkimagerect : FRecord.uncheckimagerect;
}

namespace {

// The check image with its bottom-left colour left out; lightened for the grayed state.
void DrawCheckImage(TCanvas& c, int x, int y, const TskBitmap& picture, const TRect& src, bool grayed) {
    TskBitmap piece = CutSkin(picture, src);
    if (piece.Empty()) return;
    if (grayed) {
        const TskColor key = piece.TransparentColor();
        TskEffectBmp e = TskEffectBmp::CreateFromBitmap(piece);
        e.Brightness(0.5);
        TskBitmap light = e.ToBitmap();
        // Every pixel of the key colour stays transparent, not only the one that names it.
        for (int py = 0; py < piece.Height(); ++py)
            for (int px = 0; px < piece.Width(); ++px)
                if (piece.Pixel(px, py) != key) piece.SetPixel(px, py, light.Pixel(px, py));
    }
    TBitmap b(piece.Width(), piece.Height());
    DrawSkin(b.Canvas(), 0, 0, piece);
    b.TransparentMode = tmAuto;
    b.SetTransparent(true);
    c.Draw(x, y, &b);
}

} // namespace

void TskSkinCheckRadioBox::CaptionFont(TCanvas& c) {
    // The skin font applies only when a record is found and FUseSkinFont is set; the charset is
    // set either way.
    if (Skinned() && FUseSkinFont)
        SetSkinFont(c.Font(), FRecord, FRecord.fontcolor);
    else
        c.Font().Assign(FDefaultFont);
    c.Font().SetCharset(SkinCharSet(FSkinData, FDefaultFont));
}

void TskSkinCheckRadioBox::DrawSkinFace(TBitmap& Bitmap, const TRect& Face, bool Active) {
    // Paints the stretched face, the check image centered vertically on FCheckImageRect by the
    // picture's own height, and the caption in FCaptionRect; CalcSize must run first so both rects
    // fit the current width.
    CreateResizedSkinImage(Bitmap, *FFace.SkinBitmap, Face);
    TCanvas& c = Bitmap.Canvas();
    const TRect img = CheckImage();
    DrawCheckImage(c, FCheckImageRect.Left,
                   FCheckImageRect.Top + FCheckImageRect.Height() / 2 - img.Height() / 2, *FFace.SkinBitmap,
                   img, FState == cbGrayed);
    CaptionFont(c);
    c.Font().SetColor(!Enabled() ? FRecord.unenabledfontcolor
                      : Active   ? FRecord.activefontcolor
                                 : FRecord.fontcolor);
    c.Brush().Style = bsClear;
    TRect r = FCaptionRect;
    c.DrawText(Caption(), r, DT_SINGLELINE | DT_VCENTER);
}

void TskSkinCheckRadioBox::DrawBoxAndMark(TCanvas& c, int H) {
    // A 14-pixel-high frame from x 3 to 17, centered on H/2: a height of 25 gives top 5 and bottom
    // 19. It is navy while hovered.
    FrameColor(c, {3, H / 2 - 7, 17, H / 2 + 7}, FMouseIn ? clskNavy : clBtnShadow);
    // A grayed radio box shows no mark; a grayed check box shows a gray check.
    if (FState == cbGrayed && !FRadio) {
        DrawCheckMark(c.Handle(), 7, H / 2 - 4, clGrayText);
    } else if (FState == cbChecked) {
        const TColor col = Enabled() ? clBlack : clBtnShadow;
        if (FRadio)
            DrawRadioMark(c.Handle(), 7, H / 2 - 3, col);
        else
            DrawCheckMark(c.Handle(), 7, H / 2 - 4, col);
    }
}

void TskSkinCheckRadioBox::DrawFlat(TCanvas& c) {
    const int H = Height();
    const bool skinned = Skinned();
    CaptionFont(c);
    c.Brush().Style = bsClear;
    TRect m{0, 0, 0, 0};
    // An empty caption is not measured, so m keeps its zero size and cap is zero-wide.
    if (!Caption().empty()) c.DrawText(Caption(), m, DT_CALCRECT | DT_SINGLELINE);
    // The caption starts right of the check image: the skin picture's width plus 7, or 22 for the
    // drawn box.
    const int x = skinned ? FRecord.checkimagerect.Width() + 7 : 22;
    TRect cap{x, H / 2 - m.Height() / 2, x + m.Width(), H / 2 - m.Height() / 2 + m.Height()};
    if (cap.Right > Width() - 2) cap.Right = Width() - 2;
    TRect imageRect;
    // A valid image index draws the image where the caption would start and pushes the caption
    // right by the image width plus 5: a 16-wide list with x 22 moves it to 43.
    if (FImages && FImageIndex >= 0 && FImageIndex < FImages->Count()) {
        imageRect = {cap.Left, H / 2 - FImages->Height() / 2, cap.Left + FImages->Width(),
                     H / 2 - FImages->Height() / 2 + FImages->Height()};
        FImages->Draw(c, imageRect.Left, imageRect.Top, FImageIndex, Enabled());
        cap.Left += FImages->Width() + 5;
        cap.Right += FImages->Width() + 5;
    }
    if (skinned) {
        const TRect img = CheckImage();
        DrawCheckImage(c, 3, H / 2 - FRecord.checkimagerect.Height() / 2, *FFace.SkinBitmap, img,
                       FState == cbGrayed);
        c.Font().SetColor(Enabled() ? FRecord.framefontcolor : FRecord.unenabledfontcolor);
    } else {
        if (!Enabled()) c.Font().SetColor(clBtnShadow);
        DrawBoxAndMark(c, H);
    }
    c.Brush().Style = bsClear;
    c.DrawText(Caption(), cap, DT_SINGLELINE | DT_VCENTER);
    // The focus rectangle surrounds the caption, or the drawn image when the caption is empty.
    if (FocusedLook()) {
        c.Brush().Style = bsSolid;
        c.Brush().Color = skinned ? FSkinData->SkinColors().cbtnface : clBtnFace;
        if (!Caption().empty())
            c.DrawFocusRect({cap.Left - 2, cap.Top - 1, cap.Right + 3, cap.Bottom + 1});
        else if (imageRect.Width() != 0)
            c.DrawFocusRect(
                {imageRect.Left - 1, imageRect.Top - 1, imageRect.Right + 1, imageRect.Bottom + 1});
    }
}

void TskSkinCheckRadioBox::CreateControlDefaultImage(TBitmap& Bitmap) {
    // The plain look without a record: a frame while focused or hovered, the drawn box and mark,
    // and the caption from x 19.
    TskSkinCustomControl::CreateControlDefaultImage(Bitmap);
    TCanvas& c = Bitmap.Canvas();
    if (FocusedLook() || FMouseIn) FrameColor(c, {0, 0, Width(), Height()}, clBtnShadow);
    CaptionFont(c);
    if (!Enabled()) c.Font().SetColor(clBtnShadow);
    DrawBoxAndMark(c, Height());
    c.Brush().Style = bsClear;
    TRect r{19, 0, Width(), Height()};
    c.DrawText(Caption(), r, DT_SINGLELINE | DT_VCENTER);
}

void TskSkinCheckRadioBox::Paint() {
    // The lookup runs first so Skinned() and FRecord are current for this paint.
    GetSkinData();
    if (Width() < 1 || Height() < 1) return;
    TBitmap b(Width(), Height());
    if (FFlat) {
        // The flat look has no face, so the parent's background is copied in first.
        PaintParentBackground(this, b.Canvas().Handle());
        DrawFlat(b.Canvas());
    } else if (!Skinned()) {
        TskSkinCustomControl::Paint();
        return;
    } else {
        int w = Width(), h = Height();
        CalcSize(w, h);
        // During a morph both faces are drawn in full and blended by FMorph.Factor() straight onto
        // the control's canvas, so the final Draw is skipped.
        if (CanMorph() && FMorph.Between()) {
            TBitmap active(Width(), Height());
            DrawSkinFace(b, FFace.skinrect, false);
            DrawSkinFace(active, FRecord.activeskinrect, true);
            TskEffectBmp from = TskEffectBmp::CreateFromBitmapHandle(b.Handle());
            from.MorphByKind(FRecord.morphkind, TskEffectBmp::CreateFromBitmapHandle(active.Handle()),
                             FMorph.Factor());
            from.Draw(Canvas().Handle(), 0, 0);
            return;
        }
        const bool active = FMouseIn || FocusedLook();
        DrawSkinFace(b, active ? FRecord.activeskinrect : FFace.skinrect, active);
    }
    Canvas().Draw(0, 0, &b);
}

void TskSkinCheckRadioBox::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    // A press counts as hover even without a mouse-enter, so the MouseUp check accepts it.
    if (!FMouseIn) {
        FMouseIn = true;
        StateChanged();
    }
    TskSkinCustomControl::MouseDown(Button, Shift, X, Y);
}

void TskSkinCheckRadioBox::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TskSkinCustomControl::MouseUp(Button, Shift, X, Y);
    // Only a left release with the pointer counted inside acts. With AllowGrayed a check box
    // cycles unchecked, grayed, checked: unchecked goes to grayed here, DoClick takes grayed to
    // checked and checked to unchecked.
    if (Button != mbLeft || !FMouseIn) return;
    if (FAllowGrayed && !FRadio && FState == cbUnchecked)
        SetState(cbGrayed);
    else
        DoClick();
}

void TskSkinCheckRadioBox::WndProc(TMessage& Message) {
    if (FCanFocused) {
        if (Message.Msg == WM_KEYUP && Message.WParam == VK_SPACE && Focused()) DoClick();
        if ((Message.Msg == WM_LBUTTONDOWN || Message.Msg == WM_LBUTTONDBLCLK) && !Focused() &&
            !Designing()) {
            FClickFocusing = true;
            SetFocus();
            FClickFocusing = false;
            // If focus is refused, the press is dropped and the base class never sees it.
            if (!Focused()) return;
        }
    }
    TskSkinCustomControl::WndProc(Message);
}

void TskSkinCheckRadioBox::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case CM_DIALOGCHAR:
        // A caption accelerator focuses and clicks the box, and Result 1 marks the key as handled.
        if (IsAccel(unsigned(Message.WParam), Caption()) && CanFocus() && FCanFocused) {
            SetFocus();
            DoClick();
            Message.Result = 1;
            return;
        }
        break;
    case CM_MOUSEENTER:
    case CM_MOUSELEAVE:
        TskSkinCustomControl::Dispatch(Message);
        if (Designing()) return;
        FMouseIn = Message.Msg == CM_MOUSEENTER;
        StateChanged();
        return;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        TskSkinCustomControl::Dispatch(Message);
        if (FCanFocused) {
            // A flat box only redraws for its focus rectangle; a skinned one may morph.
            if (FFlat)
                Invalidate();
            else
                StateChanged();
        }
        return;
    case CM_ENABLEDCHANGED:
    case CM_TEXTCHANGED:
        TskSkinCustomControl::Dispatch(Message);
        HoverLookChanged(*this, Message.Msg, FMorph, CanMorph(), FMouseIn);
        return;
    case WM_MOVE:
        TskSkinCustomControl::Dispatch(Message);
        // The flat look shows the parent's background at the box's position, so a move repaints
        // it.
        if (FFlat) Invalidate();
        return;
    default:
        break;
    }
    TskSkinCustomControl::Dispatch(Message);
}

} // namespace vd
