/*
 * Holds the parts of a button's look that come from its glyph, its image list and the skin's
 * button record copy FRecord. Each setter ends in LookChanged, so the owning button repaints.
 * Static helpers choose the glyph strip frame. The drawing helpers read FRecord: the hover
 * animation writes a frame rectangle into it, the caption font takes its colours from it, and the
 * cross-fade takes its kind from it.
 */
#include "skin/controls/SkinButtonLook.h"

#include "platform/vcl/Graphics.h"
#include "platform/vcl/ImageList.h"
#include "skin/controls/SkinEffects.h"
#include "skin/controls/SkinFace.h"
#include "skin/controls/SkinPaint.h"
#include "skin/core/SkinCompose.h"
#include "skin/core/SkinGeometry.h"
#include "skin/store/SkinBitmap.h"
#include "skin/store/SkinControlRecords.h"
#include "skin/store/SkinEffectBmp.h"

#include <algorithm>

namespace vd {

void TskButtonLook::SetGlyph(const TBitmap& Value) {
    FGlyph.Assign(Value);
    LookChanged();
}

void TskButtonLook::SetNumGlyphs(int Value) {
    // A value of 0 or below becomes 1, and 5 or more becomes 4.
    FNumGlyphs = std::clamp(Value, 1, 4);
    LookChanged();
}

void TskButtonLook::SetImageList(TCustomImageList* Value) {
    FImageList = Value;
    LookChanged();
}

// The order of the tests matters. With 4 frames, down and hot gives 3 while hot alone gives 4.
// Disabled with 1 frame gives 1, which GlyphGreyedOf then greys. Disabled with 2 or more frames
// gives 2 unless one of the hot tests matched first.
int TskButtonLook::GlyphFrameOf(int NumGlyphs, bool Enabled, bool IsDown, bool IsActive) {
    if (IsDown && IsActive && NumGlyphs > 2) return 3;
    if (IsActive && NumGlyphs > 3) return 4;
    if (Enabled || NumGlyphs < 2) return 1;
    return 2;
}

void TskButtonLook::ShowAnimationFrame(const TskFrameAnimation& Animation, TRect& Normal) {
    if (!Animation.Showing()) return;
    // The frame is cut from animateskinrect at Normal's size. When the animation runs forward it
    // is written into FRecord.activeskinrect, so the record copy keeps it after this call.
    const TRect frame = TskFrameAnimation::FrameOfStrip(FRecord.animateskinrect, Normal, FRecord.framecount,
                                                        Animation.Frame());
    if (Animation.Forward())
        FRecord.activeskinrect = frame;
    else
        Normal = frame;
}

TRect TskButtonLook::DrawFreeSizeFace(TBitmap& Bitmap, const TskSkinFace& Face, const TRect& State) {
    TCanvas& c = Bitmap.Canvas();
    // Resize kind 0 stretches the whole state piece. A positive kind composes the picture around
    // clientrect. A negative kind draws nothing here.
    if (Face.SkinResizeKind == 0) {
        StretchSkinPiece(c, {0, 0, Bitmap.Width(), Bitmap.Height()}, *Face.SkinBitmap, State);
    } else if (Face.SkinResizeKind > 0) {
        TskBitmap face(Bitmap.Width(), Bitmap.Height());
        StretchSkinPicture(face, *Face.SkinBitmap, State, Face.clientrect, true);
        DrawSkin(c, 0, 0, face);
    }
    // The content area grows by the size difference. Example: clientrect 4,4,60,20 with a state of
    // 64 by 24 and a bitmap of 100 by 30 gives 4,4,96,26.
    TRect content = Face.clientrect;
    content.Right += Bitmap.Width() - State.Width();
    content.Bottom += Bitmap.Height() - State.Height();
    return content;
}

void TskButtonLook::SetCaptionFont(TFont& Font, const TFont& Default, const TskSkinData* Skin,
                                   TCaptionState S) const {
    if (S.UseSkinFont)
        SetSkinFont(Font, FRecord, FRecord.fontcolor);
    else
        Font.Assign(Default);
    Font.SetCharset(SkinCharSet(Skin, Default));
    // Disabled colour wins over everything else. Next, UseSkinFontColor off keeps Default's
    // colour. Then down-and-active takes the down colour, then active alone takes the active
    // colour.
    Font.SetColor(!S.Enabled               ? FRecord.disabledfontcolor
                  : !S.UseSkinFontColor    ? Default.Color()
                  : S.IsDown && S.IsActive ? FRecord.downfontcolor
                  : S.IsActive             ? FRecord.activefontcolor
                                           : FRecord.fontcolor);
}

void TskButtonLook::DrawMorph(TCanvas& Target, TBitmap& Normal, TBitmap& Active, double Factor) const {
    // The normal bitmap's copy is morphed in place towards the active one by Factor, then drawn at
    // 0,0 of Target.
    TskEffectBmp from = TskEffectBmp::CreateFromBitmapHandle(Normal.Handle());
    const TskEffectBmp to = TskEffectBmp::CreateFromBitmapHandle(Active.Handle());
    from.MorphByKind(FRecord.morphkind, to, Factor);
    from.Draw(Target.Handle(), 0, 0);
}

} // namespace vd
