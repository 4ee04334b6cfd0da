/*
 * Implements a skinned list box whose items each carry a check state. The inner TskCheckListBox
 * keeps the states, toggles one on a click inside the item's check area or on space, repaints only
 * that item, and then passes the pointer and keys on to its owner. The owner, TskSkinCheckListBox,
 * keeps a check-list skin record, works out where the check sits inside an item, and paints each
 * item either from the skin picture or in a plain look with a drawn box. A state of 1 is checked;
 * toggling swaps 0 and 1 and turns any other state into 2.
 */
#include "skin/boxes/SkinCheckListBox.h"

#include "platform/vcl/PropValue.h"
#include "platform/vcl/PropertyTable.h"
#include "skin/boxes/BoxPaint.h"
#include "skin/controls/SkinKeptRecord.h"
#include "skin/controls/SkinPaint.h"
#include "skin/core/SkinCompose.h"
#include "skin/core/SkinGeometry.h"
#include "skin/core/SkinGlyphs.h"
#include "skin/store/SkinBitmap.h"
#include "skin/store/SkinControlRecords.h"

#include <algorithm>

namespace vd {

TskSkinCheckListBox* TskCheckListBox::CheckOwner() const {
    return static_cast<TskSkinCheckListBox*>(OwnerList);
}

int TskCheckListBox::State(int Index) const {
    return ItemState(Index);
}

void TskCheckListBox::SetState(int Index, int Value) {
    // An unchanged state does nothing, so there is no redraw.
    if (State(Index) == Value) return;
    SetItemState(Index, Value);
    if (HandleAllocated()) {
        // Only the item's rectangle is invalidated, without erasing, because DrawListItem paints
        // the whole item from a bitmap.
        const TRect r = ItemRect(Index);
        InvalidateRect(WindowHandle(), &r, FALSE);
    }
}

void TskCheckListBox::SetChecked(int Index, bool Value) {
    if (Checked(Index) == Value) return;
    SetState(Index, Value ? 1 : 0);
}

void TskCheckListBox::ToggleState(int Index) {
    // An index out of range, such as -1 with no selection, is ignored, and no event fires.
    if (Index < 0 || Index >= Count()) return;
    const int s = State(Index);
    // For example, 1 becomes 0 and 2 stays 2. The event still fires when the state stays 2.
    SetState(Index, s == 0 ? 1 : s == 1 ? 0 : 2);
    if (OnClickCheck) OnClickCheck(this);
}

void TskCheckListBox::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    // The base handler runs first, so the click selects the item before its check is toggled.
    TListBox::MouseDown(Button, Shift, X, Y);
    if (!OwnerList) return;
    // Passing true makes ItemAtPos give -1 outside every item. A click toggles only inside the
    // item's CheckRect, so a click on the text just selects.
    const int i = ItemAtPos({X, Y}, true);
    if (i >= 0 && CheckOwner()->CheckRect(ItemRect(i)).Contains(X, Y)) ToggleState(i);
    CheckOwner()->ListBoxMouseDown(Button, Shift, X, Y);
}

void TskCheckListBox::KeyPress(TKeyChar& Key) {
    // Space is noted before the base handler runs, since that handler takes Key by reference.
    const bool space = Key == U' ';
    TListBox::KeyPress(Key);
    if (space) ToggleState(ItemIndex());
    if (OwnerList) CheckOwner()->ListBoxKeyPress(Key);
}

TskSkinCheckListBox::TskSkinCheckListBox(TComponent* AOwner)
    : TskSkinCustomListBox(AOwner, [](TskSkinCustomListBox* o) { return new TskCheckListBox(o); }) {
    SetSkinDataName("checklistbox");
}

void TskSkinCheckListBox::SetOnClickCheck(TNotifyEvent Value) {
    // The handler is kept here for caption button 2 and also handed to the inner list, which fires
    // it on clicks and on space.
    FOnClickCheck = Value;
    CheckList()->OnClickCheck = std::move(Value);
}

void TskSkinCheckListBox::KeepFound(const TskDataSkinControl* Found) {
    // A record KeepRecord accepts is kept whole. Otherwise the check rectangles are cleared so
    // drawing falls back to the plain box, and a plain list box record still supplies its list
    // fields.
    if (KeepRecord(Found, FCheckRecord)) return;
    // No record, or one without check pictures: the plain box shows the state.
    FCheckRecord.itemcheckrect = FCheckRecord.checkimagerect = FCheckRecord.uncheckimagerect = {};
    if (auto* r = dynamic_cast<const TskDataSkinListBox*>(Found))
        static_cast<TskDataSkinListBox&>(FCheckRecord) = r->Resolved();
}

TRect TskSkinCheckListBox::CheckRect(const TRect& R) const {
    const TskDataSkinCheckListBox& rec = Record();
    // With no skin or no check rectangle, the check area is the item's first 20 pixels, matching
    // the 20-pixel column of the plain drawing.
    if (FSkinIndex == -1 || IsEmptySkinRect(rec.itemcheckrect)) return {R.Left, R.Top, R.Left + 20, R.Bottom};
    TRect c = rec.itemcheckrect;
    // A check placed right of the text follows the item's right edge. For example, with a skin
    // item 100 wide and an item 160 wide, the check moves 60 to the right.
    if (c.Left >= rec.itemtextrect.Right) c = c.Offset(R.Width() - rec.itemrect.Width(), 0);
    c = c.Offset(R.Left, R.Top);
    // When items do not take the skin's height, the check area grows by the difference in height.
    if (!FUseSkinItemHeight) c.Bottom += R.Height() - rec.itemrect.Height();
    return c;
}

void TskSkinCheckListBox::DrawPlainCheck(TCanvas& c, int State, int H) {
    // The 13-pixel box is centred on the item height; with H = 20 it spans from 4 to 17.
    FrameColor(c, {3, H / 2 - 6, 16, H / 2 + 7}, clBtnShadow);
    if (State == 1) DrawCheckMark(c.Handle(), 6, H / 2 - 4, ColorToRGB(clWindowText));
}

void TskSkinCheckListBox::DrawListItem(TCanvas& Canvas, int Index, TOwnerDrawState State, const TRect& R) {
    if (Index < 0 || Index >= FListBox->Count() || R.Width() <= 0 || R.Height() <= 0) return;
    const int state = CheckList()->State(Index);
    const bool selected = (State & odSelected) != 0, focused = (State & odFocused) != 0;
    const int w = R.Width();
    // The plain look has a window-coloured 20-pixel check column and a highlight only over the
    // text part.
    if (!ItemSkinned()) {
        const int h = R.Height();
        TBitmap b(w, h);
        TCanvas& c = b.Canvas();
        FillColor(c, {0, 0, 20, h}, clWindow);
        FillColor(c, {20, 0, w, h}, selected ? clHighlight : clWindow);
        DrawPlainCheck(c, state, h);
        SetItemFont(c, selected ? clHighlightText : FFont.Color());
        DrawItemContents(c, Index, {22, 0, w - 2, h}, State, w, h, false);
        if (focused) c.DrawFocusRect({20, 0, w, h});
        Canvas.Draw(R.Left, R.Top, &b);
        return;
    }
    const TskBitmap& pic = *FFace.SkinBitmap;
    const TskDataSkinCheckListBox& rec = Record();
    // With the skin's item height, the bitmap is the skin item's height, at least 1; otherwise it
    // is the item's height.
    const int h = FUseSkinItemHeight ? std::max(1, rec.itemrect.Height()) : R.Height();
    TBitmap b(w, h);
    TCanvas& c = b.Canvas();
    // The text area widens with the item: its right edge moves by the difference in width.
    TRect text{rec.itemtextrect.Left, rec.itemtextrect.Top, rec.itemtextrect.Right + w - rec.itemrect.Width(),
               rec.itemtextrect.Bottom};
    if (FUseSkinItemHeight) {
        TskBitmap face;
        // Selected and focused uses the focus piece. Focused alone uses the normal piece plus a
        // focus rectangle, and selected alone uses the active piece.
        const TRect piece = focused ? (selected ? rec.focusitemrect : rec.itemrect)
                                    : (selected ? rec.activeitemrect : rec.itemrect);
        ComposeHorzSkinPicture(rec.itemleftoffset, rec.itemrightoffset, face,
                               (focused || selected) && FFace.stretcheffect, w, piece, pic);
        DrawSkin(c, 0, 0, face);
        if (focused && !selected) c.DrawFocusRect({0, 0, w, h});
        SetItemFont(c, selected && focused ? rec.focusfontcolor
                       : selected          ? rec.activefontcolor
                                           : rec.fontcolor);
    } else {
        TskBitmap face(w, h);
        const TRect piece = focused ? rec.focusitemrect : selected ? rec.activeitemrect : rec.itemrect;
        StretchSkinPicture(face, pic, piece,
                           {rec.itemtextrect.Left + 1, rec.itemtextrect.Top + 1, rec.itemtextrect.Right - 1,
                            rec.itemtextrect.Bottom - 1},
                           true);
        DrawSkin(c, 0, 0, face);
        // The text area also grows by the extra height of the stretched item.
        text.Bottom += h - rec.itemrect.Height();
        SetItemFont(c, focused ? rec.focusfontcolor : selected ? rec.activefontcolor : rec.fontcolor);
    }
    // Any state other than 1, the third state included, shows the unchecked picture.
    const TRect image = state == 1 ? rec.checkimagerect : rec.uncheckimagerect;
    if (!IsEmptySkinRect(image) && !IsEmptySkinRect(rec.itemcheckrect)) {
        TRect box = CheckRect({0, 0, w, h});
        TRect place = {0, 0, image.Width(), image.Height()};
        // The picture is centred in the check area of an item laid out at 0,0.
        CenterRectIn(place, box, place);
        DrawSkinPiece(c, place.Left, place.Top, pic, image, true, 0, true);
    } else {
        // A plain list box record has no check pictures: the plain box shows the state.
        DrawPlainCheck(c, state, h);
        // The text starts at 20 or later so it clears the drawn check box.
        text.Left = std::max(text.Left, 20);
    }
    DrawItemContents(c, Index, text, State, w, h, true);
    Canvas.Draw(R.Left, R.Top, &b);
}

void TskSkinCheckListBox::CaptionButtonAction(int I) {
    // Caption button 2 toggles the selected item; the other buttons keep the list's own action.
    if (I != 2) {
        TskSkinCustomListBox::CaptionButtonAction(I);
        return;
    }
    const int index = ItemIndex();
    if (index < 0) return;
    CheckList()->SetChecked(index, !CheckList()->Checked(index));
    // SetChecked fires no event, so the box's handler is called here once.
    if (FOnClickCheck) FOnClickCheck(this);
}

} // namespace vd
