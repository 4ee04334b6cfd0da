/*
 * Sizes and paints the skinned box that holds an inner edit. With UseSkinSize set, the base
 * control's sizing, region and composed face are used. Without it, CalcSize only moves the right
 * end and the client area by the width difference, no region is set, and DrawFace stretches the
 * whole face over the box. PaintEditBackground renders the box's image off screen and copies the
 * part under the inner edit, so a transparent edit shows the box behind its text.
 */
#include "skin/boxes/SkinEditBox.h"

#include "platform/gfx/Gdi.h"
#include "platform/vcl/PropertyTable.h"
#include "skin/controls/SkinPaint.h"
#include "skin/core/SkinCompose.h"
#include "skin/core/SkinGeometry.h"
#include "skin/store/SkinBitmap.h"

namespace vd {

void TskSkinEditBox::SetUseSkinSize(bool Value) {
    FUseSkinSize = Value;
    // Reapplying the skin recomputes the size and face for the new mode; with no skin data there
    // is nothing to redo.
    if (FSkinData) ChangeSkinData();
}

// At any height only the width moves the right end and the client area.
void TskSkinEditBox::CalcSize(int& W, int& H) {
    if (FUseSkinSize) {
        TskSkinCustomControl::CalcSize(W, H);
        return;
    }
    // Example: a face 100 wide in a box 160 wide gives dw 60, so the right-top point and the
    // client area's right edge move 60 to the right; H is not used.
    const int dw = W - FFace.skinrect.Width();
    FFace.CurRightTopPoint = {FFace.righttoppoint.X + dw, FFace.righttoppoint.Y};
    FFace.CurClientRect = FFace.clientrect;
    FFace.CurClientRect.Right += dw;
}

void TskSkinEditBox::SetControlRegion() {
    if (FUseSkinSize) TskSkinCustomControl::SetControlRegion();
}

void TskSkinEditBox::Invalidate() {
    TskSkinCustomControl::Invalidate();
    // The inner edit paints this box's picture behind its text, so it is repainted with the box,
    // but only while a skin record is found.
    if (TskCustomEdit* e = InnerEdit(); FSkinIndex != -1 && e) e->Invalidate();
}

void TskSkinEditBox::DrawFace(TBitmap& Bitmap) {
    const TskBitmap& pic = *FFace.SkinBitmap;
    const TRect& activeFace = ActiveSkinRect();
    // Hot counts only when the record has an active face; otherwise the plain face is drawn.
    const bool active = Hot() && !IsEmptySkinRect(activeFace);
    if (!FUseSkinSize) {
        TskBitmap face(Width(), Height());
        StretchSkinPicture(face, pic, active ? activeFace : FFace.skinrect, FFace.clientrect, true);
        DrawSkin(Bitmap.Canvas(), 0, 0, face);
    } else if (active) {
        TskBitmap face;
        // The left end up to lefttoppoint.X and the right end from righttoppoint.X keep their
        // size, and the middle fills Width().
        ComposeHorzSkinPicture(FFace.lefttoppoint.X, activeFace.Width() - FFace.righttoppoint.X, face,
                               FFace.stretcheffect, Width(), activeFace, pic);
        DrawSkin(Bitmap.Canvas(), 0, 0, face);
    } else {
        TskSkinCustomControl::CreateControlSkinImage(Bitmap);
    }
}

void TskSkinEditBox::PaintEditBackground(HDC DC, const TRect& R) {
    TskCustomEdit* e = InnerEdit();
    // With an empty size or no inner edit there is nothing to copy.
    if (Width() <= 0 || Height() <= 0 || !e) return;
    TBitmap b(Width(), Height());
    // Refreshes FSkinIndex, which chooses between the default image and the skin image.
    GetSkinData();
    if (FSkinIndex == -1)
        CreateControlDefaultImage(b);
    else
        CreateControlSkinImage(b);
    // R is in the edit's coordinates, so the source is shifted by the edit's place: with the edit
    // at (3,2), R starting at (0,0) copies the box's pixels from (3,2).
    BitBlt(DC, R.Left, R.Top, R.Width(), R.Height(), b.Canvas().Handle(), e->Left() + R.Left,
           e->Top() + R.Top, SRCCOPY);
}

} // namespace vd
