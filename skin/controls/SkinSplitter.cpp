/*
 * Sizes and paints a splitter from a skin control record. GetSkinData finds the record named by
 * FSkinDataName and the picture it points at; ChangeSkinData sets the splitter's thickness from
 * the record's skin rect, or DefaultSize when unskinned or transparent; Paint stretches the
 * picture along the splitter's length and centres the gripper on it.
 */
#include "skin/controls/SkinSplitter.h"

#include "skin/controls/SkinKeptRecord.h"
#include "skin/controls/SkinPaint.h"
#include "skin/core/SkinCompose.h"
#include "skin/core/SkinData.h"
#include "skin/core/SkinGeometry.h"
#include "skin/store/SkinBitmap.h"
#include "skin/store/SkinControlRecords.h"

namespace vd {

TskSkinSplitter::TskSkinSplitter(TComponent* AOwner) : TSplitter(AOwner) {
    // Opaque by default, matching FTransparent starting false.
    SetControlStyle(ControlStyle() | csOpaque);
}

void TskSkinSplitter::SetSkinData(TskSkinData* Value) {
    FSkinData = Value;
    ChangeSkinData();
}

void TskSkinSplitter::SetTransparent(bool Value) {
    if (Value == FTransparent) return;
    FTransparent = Value;
    SetControlStyle(Value ? ControlStyle() & ~csOpaque : ControlStyle() | csOpaque);
    Repaint();
}

void TskSkinSplitter::GetSkinData() {
    FSkinIndex = !FSkinData || FSkinData->Empty() ? -1 : FSkinData->IndexOfControlRecord(FSkinDataName);
    FSkinBitmap = nullptr;
    // When the record is not kept, FSkinBitmap stays null and Paint falls back to the plain
    // splitter.
    if (FSkinIndex == -1 || !KeepRecord(FSkinData->ControlRecord(FSkinIndex), FRecord)) return;
    FSkinBitmap = FSkinData->ActivePicture(FRecord.pictureindex);
}

void TskSkinSplitter::ChangeSkinData() {
    GetSkinData();
    // Top and bottom splitters take the rect's height, all others its width; a skin rect 6 high
    // makes a top splitter 6 high.
    const bool plain = FSkinIndex == -1 || FTransparent;
    if (Align() == alTop || Align() == alBottom)
        SetHeight(plain ? DefaultSize : FRecord.skinrect.Height());
    else
        SetWidth(plain ? DefaultSize : FRecord.skinrect.Width());
    Repaint();
}

void TskSkinSplitter::Paint() {
    // A transparent splitter draws nothing at all.
    if (FTransparent || Width() < 1 || Height() < 1) return;
    GetSkinData();
    // Without a picture there is nothing to compose from: the plain splitter.
    if (FSkinIndex == -1 || !FSkinBitmap || Align() == alNone || Align() == alClient) {
        TSplitter::Paint();
        return;
    }
    TskBitmap bar;
    // The end parts keep their size and the middle fills the length: a 40-wide rect with
    // lefttoppoint.X 5 and righttoppoint.X 35 gives fixed ends of 5 and 5.
    if (Align() == alTop || Align() == alBottom)
        ComposeHorzSkinPicture(FRecord.lefttoppoint.X, FRecord.skinrect.Width() - FRecord.righttoppoint.X,
                               bar, FRecord.stretcheffect, Width(), FRecord.skinrect, *FSkinBitmap);
    else
        ComposeVertSkinPicture(FRecord.lefttoppoint.Y, FRecord.skinrect.Height() - FRecord.leftbottompoint.Y,
                               bar, FRecord.stretcheffect, Height(), FRecord.skinrect, *FSkinBitmap);
    TBitmap b(bar.Width(), bar.Height());
    DrawSkin(b.Canvas(), 0, 0, bar);
    // An empty gripper rect leaves the bar plain.
    if (!IsEmptySkinRect(FRecord.gripperrect))
        DrawSkinPiece(b.Canvas(), bar.Width() / 2 - FRecord.gripperrect.Width() / 2,
                      bar.Height() / 2 - FRecord.gripperrect.Height() / 2, *FSkinBitmap, FRecord.gripperrect,
                      FRecord.grippertransparent, FRecord.grippertransparentcolor);
    Canvas().Draw(0, 0, &b);
}

} // namespace vd
