// The combo box's layout, skin data and painting: the closed box with its button and the shown
// item.
#include "platform/gfx/Gdi.h"
#include "platform/vcl/FontFaces.h"
#include "skin/boxes/BoxPaint.h"
#include "skin/boxes/SkinComboBox.h"
#include "skin/controls/SkinKeptRecord.h"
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

// Layout, skin and painting.

void TskSkinCustomComboBox::GetSkinData() {
    TskSkinCustomControl::GetSkinData();
    // Copies the combo record into FRecord, with its fallbacks filled in, after the base class has
    // looked the skin up.
    KeepRecord(SkinRecord(), FRecord);
}

void TskSkinCustomComboBox::CalcRects() {
    const int w = Width(), h = Height();
    if (FSkinIndex == -1) {
        // Unskinned, the button is 17 pixels wide inside a 2-pixel margin: at 120 by 20 the button
        // is {101,2,118,18} and the item {2,2,100,18}.
        FButtonRect = {w - 19, 2, w - 2, h - 2};
        FItemRect = {2, 2, FButtonRect.Left - 1, h - 2};
    } else {
        const TskSkinFace& f = FFace;
        const int dw = w - f.skinrect.Width();
        FButtonRect = FRecord.buttonrect;
        // A skin button lying in the right part of the picture moves with the right edge: a skin
        // 100 wide shown at 150 shifts it by 50.
        if (FRecord.buttonrect.Left >= f.skinrect.Width() - f.righttoppoint.X)
            FButtonRect = FButtonRect.Offset(dw, 0);
        FItemRect = f.clientrect;
        FItemRect.Right += dw;
        // The heights follow the control only when the skin's own size is not kept.
        if (!FUseSkinSize) {
            const int dh = h - f.skinrect.Height();
            FButtonRect.Bottom += dh;
            FItemRect.Bottom += dh;
        }
    }
    if (FEdit) {
        const int eh = FontCellHeight(FEdit->Font());
        // The edit is centred vertically in the item rect at the font's height: top 2, height 16,
        // cell 14 gives a top of 3.
        FEdit->SetBounds(FItemRect.Left, FItemRect.Top + FItemRect.Height() / 2 - eh / 2, FItemRect.Width(),
                         eh);
    }
}

// At any height the left end stays too.
void TskSkinCustomComboBox::CalcSize(int& W, int& H) {
    TskSkinEditBox::CalcSize(W, H);
    if (!FUseSkinSize) FFace.CurLeftTopPoint = FFace.lefttoppoint;
}

void TskSkinCustomComboBox::ChangeSkinData() {
    TskSkinCustomControl::ChangeSkinData();
    CalcRects();
    ApplyEditFont();
    Repaint();
    // A skinned combo passes its record's listbox name to the list; an unskinned one passes an
    // empty name.
    FListBox->SetSkinDataName(FSkinIndex != -1 ? FRecord.listboxname : String());
    FListBox->SetSkinData(FSkinData);
    FListBox->UpdateScrollBars();
    CalcRects();
}

void TskSkinCustomComboBox::DefaultFontChanged() {
    FFont.Assign(FDefaultFont);
}

TColor TskSkinCustomComboBox::DisabledFontColor() {
    if (FSkinIndex != -1 && FSkinData) {
        // The disabled colour comes from the skin's "edit" record when it exists and has that
        // type; otherwise it is clGrayText.
        const int i = FSkinData->IndexOfControlRecord("edit");
        if (auto* e = i >= 0 ? dynamic_cast<TskDataSkinEditControl*>(FSkinData->ControlRecord(i)) : nullptr)
            return SkinColorToColor(e->disabledfontcolor);
    }
    return clGrayText;
}

int TskSkinCustomComboBox::ShownIndex() const {
    // While the list is open the closed box keeps showing the remembered item as the list's
    // highlight moves.
    return FListBox->Visible() ? FRememberedIndex : FListBox->ItemIndex();
}

void TskSkinCustomComboBox::DrawButton(TCanvas& c) {
    if (FSkinIndex == -1) {
        DrawPlainSmallButton(c, FButtonRect, FButtonPressed && FButtonHot, FButtonHot, true);
        DrawArrowGlyph(c.Handle(), FButtonRect, Enabled() ? 0 : ColorToRGB(clBtnShadow), 4);
        return;
    }
    TRect piece;
    // Disabled comes first, then pressed (which counts only while hot), then hot; in the normal
    // state there is no piece, so the face's own button shows.
    if (!Enabled() && !IsEmptySkinRect(FRecord.unenabledbuttonrect))
        piece = FRecord.unenabledbuttonrect;
    else if (FButtonPressed && FButtonHot)
        piece = FRecord.downbuttonrect;
    else if (FButtonHot)
        piece = FRecord.activebuttonrect;
    if (!IsEmptySkinRect(piece)) StretchSkinPiece(c, FButtonRect, *FFace.SkinBitmap, piece);
}

void TskSkinCustomComboBox::DrawResizedButton(TCanvas& c) {
    // Used when the skin's size is not kept; the first button record found among these names
    // supplies the pictures and colours.
    const TskDataSkinButtonControl* b =
        FindButtonRecord(FSkinData, {"combobutton", "editbutton", "resizebutton"});
    if (!b) return;
    const bool pressed = FButtonPressed && FButtonHot;
    DrawSkinResizeButton(c, FSkinData, {"combobutton", "editbutton", "resizebutton"}, FButtonRect,
                         FButtonPressed, FButtonHot, 0);
    const TskColor color = pressed ? b->downfontcolor : FButtonHot ? b->activefontcolor : b->fontcolor;
    if (IsEmptySkinRect(b->menumarkerrect)) {
        // Without a marker picture the arrow is drawn only when enabled, and 2 pixels lower while
        // pressed.
        if (Enabled())
            DrawArrowGlyph(
                c.Handle(),
                pressed ? TRect{FButtonRect.Left, FButtonRect.Top + 2, FButtonRect.Right, FButtonRect.Bottom}
                        : FButtonRect,
                color, 4);
        return;
    }
    TRect g = b->menumarkerrect;
    if (pressed && !IsEmptySkinRect(b->menumarkerdownrect))
        g = b->menumarkerdownrect;
    else if (FButtonHot && !IsEmptySkinRect(b->menumarkeractiverect))
        g = b->menumarkeractiverect;
    // The marker is centred on the button and drops by 1 pixel while pressed: a 7-pixel glyph on a
    // 17-pixel button sits 5 pixels in.
    const int x = FButtonRect.Left + (FButtonRect.Width() - g.Width()) / 2;
    const int y = FButtonRect.Top + (FButtonRect.Height() - g.Height()) / 2 + (pressed ? 1 : 0);
    DrawSkinPiece(c, x, y, *FFace.SkinBitmap, g, true, b->menumarkertransparentcolor);
}

void TskSkinCustomComboBox::DrawItemContents(TCanvas& c, int Index, TRect TextRect, int W, int H,
                                             bool Focused, bool Skinned) {
    // Indexes out of range, -1 included, draw nothing.
    if (Index < 0 || Index >= FListBox->Items().Count()) return;
    const TOwnerDrawState state = Focused ? odFocused : 0;
    // A handler replaces all of the default drawing, focus rect included.
    if (OnComboBoxDrawItem) {
        OnComboBoxDrawItem(&c, Index, W, H, TextRect, state);
        return;
    }
    if (Skinned && Focused && FRecord.showfocus) {
        c.Brush().Style = bsSolid;
        c.Brush().Color = SkinColorToColor(FSkinData->SkinColors().cbtnface);
        c.DrawFocusRect({0, 0, W, H});
        c.Brush().Style = bsClear;
    }
    if (TCustomImageList* images = FListBox->Images()) {
        // An ImageIndex of 0 or more shows the same image for every item; otherwise each item's
        // own index picks its image.
        const int image = FListBox->ImageIndex() >= 0 ? FListBox->ImageIndex() : Index;
        if (image < images->Count())
            images->Draw(c, TextRect.Left, TextRect.Top + TextRect.Height() / 2 - images->Height() / 2,
                         image);
        // The text moves past the image width plus 2 even when the chosen image is out of range.
        TextRect.Left += images->Width() + 2;
    }
    c.Brush().Style = bsClear;
    TextRectVCentered(TextDC(c), FListBox->Items().Strings(Index), TextRect);
}

void TskSkinCustomComboBox::DrawDefaultItem(TCanvas& Canvas) {
    const int w = FItemRect.Width(), h = FItemRect.Height();
    if (w <= 0 || h <= 0) return;
    // The item is drawn off screen at the size of the item rect, then copied onto the canvas at
    // the rect's position.
    TBitmap b(w, h);
    TCanvas& c = b.Canvas();
    const bool focused = HandleAllocated() && Focused();
    c.Font().SetName(FFont.Name());
    c.Font().SetStyle(FFont.Style());
    c.Font().SetHeight(FFont.Height());
    c.Font().SetCharset(SkinCharSet(FSkinData, FDefaultFont));
    c.Font().SetColor(focused ? clHighlightText : FDefaultFont.Color());
    FillColor(c, {0, 0, w, h}, focused ? clHighlight : FDefaultColor);
    DrawItemContents(c, ShownIndex(), {2, 0, w - 2, h}, w, h, focused, false);
    if (focused) c.DrawFocusRect({0, 0, w, h});
    Canvas.Draw(FItemRect.Left, FItemRect.Top, &b);
}

void TskSkinCustomComboBox::DrawSkinItem(TCanvas& Canvas, bool Resized) {
    const int w = FItemRect.Width();
    if (w <= 0) return;
    const bool focused = HandleAllocated() && Focused();
    // The plain picture is used unless the skin has both active pictures and the mouse is inside.
    const bool plainState =
        IsEmptySkinRect(FRecord.activeitemrect) || IsEmptySkinRect(FRecord.activeskinrect) || !FMouseIn;
    const TskBitmap& pic = *FFace.SkinBitmap;
    // Resized, the item takes the rect's height; otherwise it takes the height of the item
    // picture, then of the focus picture, then of the rect.
    const int h = Resized ? FItemRect.Height()
                          : (!IsEmptySkinRect(FRecord.itemrect)        ? FRecord.itemrect.Height()
                             : !IsEmptySkinRect(FRecord.focusitemrect) ? FRecord.focusitemrect.Height()
                                                                       : FItemRect.Height());
    if (h <= 0) return;
    TBitmap b(w, h);
    TCanvas& c = b.Canvas();
    TRect piece;
    bool stretch = FRecord.itemstretcheffect;
    if (focused) {
        piece = FRecord.focusitemrect;
        stretch = FRecord.focusitemstretcheffect;
    } else if (plainState) {
        piece = FRecord.itemrect;
    } else {
        piece = FRecord.activeitemrect;
    }
    if (IsEmptySkinRect(piece)) {
        // No picture for the item: it is transparent over the face beneath.
        c.CopyRect({0, 0, w, h}, Canvas,
                   {FItemRect.Left, FItemRect.Top, FItemRect.Left + w, FItemRect.Top + h});
    } else if (!Resized) {
        TskBitmap face;
        // At the skin's size the picture is composed across to width w using the left and right
        // offsets.
        ComposeHorzSkinPicture(FRecord.itemleftoffset, FRecord.itemrightoffset, face, stretch, w, piece, pic);
        DrawSkin(c, 0, 0, face);
    } else {
        TskBitmap face(w, h);
        TRect centre = FRecord.itemtextrect;
        if (focused) centre = {centre.Left + 1, centre.Top + 1, centre.Right - 1, centre.Bottom - 1};
        // The stretched centre area shrinks by however much the chosen piece is smaller than the
        // item picture.
        if (piece.Width() < FRecord.itemrect.Width())
            centre.Right -= FRecord.itemrect.Width() - piece.Width();
        if (piece.Height() < FRecord.itemrect.Height())
            centre.Top -= FRecord.itemrect.Height() - piece.Height();
        StretchSkinPicture(face, pic, piece, centre, true);
        DrawSkin(c, 0, 0, face);
    }
    TRect text = FRecord.itemtextrect;
    // The text rect widens with the control: a skin item 80 wide shown at 130 moves the right edge
    // by 50.
    text.Right +=
        IsEmptySkinRect(FRecord.itemrect) ? -FFace.clientrect.Width() : w - FRecord.itemrect.Width();
    if (Resized) text.Bottom += Height() - FFace.skinrect.Height();
    TFont& f = c.Font();
    if (FUseSkinFont) {
        SetSkinFontFace(f, FRecord);
    } else {
        f.Assign(FDefaultFont);
    }
    f.SetCharset(SkinCharSet(FSkinData, FDefaultFont));
    f.SetColor(focused                                                  ? FRecord.focusfontcolor
               : (!FMouseIn || IsEmptySkinRect(FRecord.activeskinrect)) ? FRecord.fontcolor
                                                                        : FRecord.activefontcolor);
    // The disabled colour applies only at the skin's size.
    if (!Enabled() && !Resized) f.SetColor(DisabledFontColor());
    DrawItemContents(c, ShownIndex(), text, w, h, focused, true);
    Canvas.Draw(FItemRect.Left, FItemRect.Top, &b);
}

void TskSkinCustomComboBox::CreateControlDefaultImage(TBitmap& Bitmap) {
    // The rects are computed first because the painting below reads them.
    CalcRects();
    TCanvas& c = Bitmap.Canvas();
    FillColor(c, {0, 0, Width(), Height()}, clBtnFace);
    FrameColor(c, {0, 0, Width(), Height()}, clBtnShadow);
    FillColor(c, {1, 1, Width() - 1, Height() - 1}, FDefaultColor);
    DrawButton(c);
    // Only the fixed style paints the item; an inner edit draws its own text.
    if (!FEdit && FListBox) DrawDefaultItem(c);
}

void TskSkinCustomComboBox::CreateControlSkinImage(TBitmap& Bitmap) {
    CalcRects();
    DrawFace(Bitmap);
    TCanvas& c = Bitmap.Canvas();
    // When the skin's size is not kept, the button is drawn from a resizable button record instead
    // of the combo's own pieces.
    if (!FUseSkinSize)
        DrawResizedButton(c);
    else
        DrawButton(c);
    if (!FEdit && FListBox) DrawSkinItem(c, !FUseSkinSize);
}

} // namespace vd
