// The skinned list box's items: their font, text, image and picture, and the list's background.
#include "platform/gfx/Gdi.h"
#include "skin/boxes/BoxPaint.h"
#include "skin/boxes/SkinListBox.h"
#include "skin/controls/SkinPaint.h"
#include "skin/core/SkinCompose.h"
#include "skin/core/SkinData.h"
#include "skin/core/SkinGdi.h"
#include "skin/core/SkinGeometry.h"
#include "skin/store/SkinBitmap.h"
#include "skin/store/SkinControlRecords.h"
#include "skin/store/SkinWindowRecords.h"

#include <algorithm>

namespace vd {

void TskSkinCustomListBox::SetItemFont(TCanvas& Canvas, TColor Color) {
    TFont& f = Canvas.Font();
    // A skin with its own font wins. A skin without it falls back to the default font. Without a
    // skin, only the control font's name, style and height are copied.
    if (FSkinIndex != -1 && FUseSkinFont) {
        SetSkinFontFace(f, Record());
    } else if (FSkinIndex != -1) {
        f.Assign(FDefaultFont);
    } else {
        f.SetName(FFont.Name());
        f.SetStyle(FFont.Style());
        f.SetHeight(FFont.Height());
    }
    // Charset and colour are set after every branch, so the caller's colour always applies.
    f.SetCharset(SkinCharSet(FSkinData, FDefaultFont));
    f.SetColor(Color);
}

int TskSkinCustomListBox::ItemImageOffset(TCanvas& Canvas, int Index, const TRect& TextRect) {
    if (!FImages) return 0;
    // A non-negative FImageIndex shows the same image on every item; otherwise each item shows the
    // image at its own index.
    const int image = FImageIndex >= 0 ? FImageIndex : Index;
    if (image < FImages->Count())
        FImages->Draw(Canvas, TextRect.Left - FListBox->HorizontalOffset,
                      TextRect.Top + TextRect.Height() / 2 - FImages->Height() / 2, image);
    // The offset is returned even when no image exists at that index, so text stays aligned across
    // items. With 16-pixel images it is 18.
    return FImages->Width() + 2;
}

void TskSkinCustomListBox::DrawItemText(TCanvas& Canvas, int Index, const TRect& TextRect, int Offset) {
    const String text = Items().Strings(Index);
    Canvas.Brush().Style = bsClear;
    // Tab stops apply only to a single-column list. That path ignores the horizontal scroll
    // offset, which the plain path subtracts.
    if (FTabWidths.Count() > 0 && Columns() == 0) {
        const std::vector<int> stops = ParseTabWidths(FTabWidths);
        const int y = TextRect.Top + TextRect.Height() / 2 - Canvas.TextHeight(text) / 2;
        TabbedTextOutA(TextDC(Canvas), TextRect.Left + Offset + 2, y, text.c_str(),
                       static_cast<int>(text.size()), static_cast<int>(stops.size()), stops.data(), 0);
        return;
    }
    TextRectVCenteredOffset(TextDC(Canvas), text, TextRect, Offset - FListBox->HorizontalOffset);
}

void TskSkinCustomListBox::DrawItemContents(TCanvas& Canvas, int Index, TRect TextRect, TOwnerDrawState State,
                                            int W, int H, bool SkinFocus) {
    // An OnDrawItem handler replaces all default contents: the focus mark, the image and the text.
    if (OnDrawItem) {
        OnDrawItem(&Canvas, Index, W, H, TextRect, State);
        return;
    }
    // The skin's focus rectangle is drawn only by the skinned painters, and only when the record
    // asks for it.
    if (SkinFocus && Record().showfocus && (State & odFocused)) {
        Canvas.Brush().Style = bsSolid;
        Canvas.Brush().Color = SkinColorToColor(FSkinData->SkinColors().cbtnface);
        Canvas.DrawFocusRect({0, 0, W, H});
        Canvas.Brush().Style = bsClear;
    }
    const int offset = ItemImageOffset(Canvas, Index, TextRect);
    DrawItemText(Canvas, Index, TextRect, offset);
}

void TskSkinCustomListBox::DrawListItem(TCanvas& Canvas, int Index, TOwnerDrawState State, const TRect& R) {
    // Out-of-range indices and empty rects draw nothing.
    if (Index < 0 || Index >= FListBox->Count() || R.Width() <= 0 || R.Height() <= 0) return;
    const bool selected = (State & odSelected) != 0, focused = (State & odFocused) != 0;
    if (!ItemSkinned()) {
        // Each painter draws into an off-screen bitmap of the item's size and then copies it to
        // Canvas at R.
        TBitmap b(R.Width(), R.Height());
        TCanvas& c = b.Canvas();
        FillColor(c, {0, 0, R.Width(), R.Height()}, selected ? clHighlight : clWindow);
        SetItemFont(c, selected ? clHighlightText : FFont.Color());
        DrawItemContents(c, Index, {2, 0, R.Width() - 2, R.Height()}, State, R.Width(), R.Height(), false);
        if (focused) c.DrawFocusRect({0, 0, R.Width(), R.Height()});
        Canvas.Draw(R.Left, R.Top, &b);
        return;
    }
    const TskBitmap& pic = *FFace.SkinBitmap;
    const TskDataSkinListBox& rec = Record();
    const int w = R.Width();
    // With the skin's item height, the bitmap is itemrect's height (at least 1) rather than R's
    // height. Focused and selected takes focusitemrect, selected alone takes activeitemrect, and
    // focused alone takes itemrect plus a focus rectangle.
    if (FUseSkinItemHeight) {
        const int h = std::max(1, rec.itemrect.Height());
        TBitmap b(w, h);
        TCanvas& c = b.Canvas();
        TskBitmap face;
        const TRect piece = focused ? (selected ? rec.focusitemrect : rec.itemrect)
                                    : (selected ? rec.activeitemrect : rec.itemrect);
        // Only focused or selected pieces may stretch; the plain piece is composed untouched.
        const bool stretch = (focused || selected) ? FFace.stretcheffect : false;
        ComposeHorzSkinPicture(rec.itemleftoffset, rec.itemrightoffset, face, stretch, w, piece, pic);
        DrawSkin(c, 0, 0, face);
        if (focused && !selected) c.DrawFocusRect({0, 0, w, h});
        // The text rect grows with the item's width. With itemrect 100 wide, a text right edge of
        // 90 and w 150, the right edge becomes 140.
        const TRect text{rec.itemtextrect.Left, rec.itemtextrect.Top,
                         rec.itemtextrect.Right + w - rec.itemrect.Width(), rec.itemtextrect.Bottom};
        SetItemFont(c, selected && focused ? rec.focusfontcolor
                       : selected          ? rec.activefontcolor
                                           : rec.fontcolor);
        DrawItemContents(c, Index, text, State, w, h, true);
        Canvas.Draw(R.Left, R.Top, &b);
        return;
    }
    // Otherwise the piece fills R in both directions, stretched around the text rect shrunk by 1.
    // Here focus alone picks focusitemrect and sets the focus font colour.
    const int h = R.Height();
    TBitmap b(w, h);
    TCanvas& c = b.Canvas();
    TskBitmap face(w, h);
    const TRect piece = focused ? rec.focusitemrect : selected ? rec.activeitemrect : rec.itemrect;
    const TRect centre{rec.itemtextrect.Left + 1, rec.itemtextrect.Top + 1, rec.itemtextrect.Right - 1,
                       rec.itemtextrect.Bottom - 1};
    StretchSkinPicture(face, pic, piece, centre, true);
    DrawSkin(c, 0, 0, face);
    const TRect text{rec.itemtextrect.Left, rec.itemtextrect.Top,
                     rec.itemtextrect.Right + w - rec.itemrect.Width(),
                     rec.itemtextrect.Bottom + h - rec.itemrect.Height()};
    SetItemFont(c, focused ? rec.focusfontcolor : selected ? rec.activefontcolor : rec.fontcolor);
    DrawItemContents(c, Index, text, State, w, h, true);
    Canvas.Draw(R.Left, R.Top, &b);
}

void TskSkinCustomListBox::PaintListBackground(TCanvas& Canvas, const TRect& Area) {
    // The skin data is re-read first, so FSkinIndex and FFace describe the current skin.
    GetSkinData();
    if (FSkinIndex != -1 && FFace.SkinBitmap) {
        // clientrect is relative to the skin rect, so it is shifted by skinrect's top-left into
        // the bitmap.
        const TRect piece{
            FFace.skinrect.Left + FFace.clientrect.Left, FFace.skinrect.Top + FFace.clientrect.Top,
            FFace.skinrect.Left + FFace.clientrect.Right, FFace.skinrect.Top + FFace.clientrect.Bottom};
        // An empty client piece cannot be tiled: the plain fill stays.
        if (TileSkinPiece(Canvas, Area, *FFace.SkinBitmap, piece)) return;
    }
    FillColor(Canvas, Area, clWindow);
}

} // namespace vd
