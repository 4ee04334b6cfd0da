/*
 * Implements the base shared by the skinned page control and the skinned tab control. GetSkinData
 * copies the current tab record into FSkin before most layout and painting. ChangeSkinData then
 * reapplies the font, the tab height and the tab scroller. PaintWindow draws the client area, then
 * the skinned frame, then the tabs; DrawTab builds each tab upright in an offscreen bitmap and
 * turns it for left and right tabs. Mouse moves keep a hot tab that is redrawn straight onto the
 * window, and UpdateTabScroller creates or frees an up-down that scrolls the tab row by sending
 * WM_HSCROLL.
 */
#include "skin/boxes/SkinTabs.h"

#include "platform/gfx/Gdi.h"
#include "platform/vcl/FontFaces.h"
#include "platform/vcl/PropValue.h"
#include "platform/vcl/PropertyTable.h"
#include "skin/boxes/BoxPaint.h"
#include "skin/boxes/LinesProperty.h"
#include "skin/boxes/SkinUpDown.h"
#include "skin/controls/SkinPaint.h"
#include "skin/controls/SkinPropertyReaders.h"
#include "skin/controls/SkinReskin.h"
#include "skin/core/SkinCompose.h"
#include "skin/core/SkinData.h"
#include "skin/core/SkinGdi.h"
#include "skin/core/SkinGeometry.h"
#include "skin/core/SkinParentBackground.h"
#include "skin/store/SkinBitmap.h"
#include "skin/store/SkinControlRecords.h"
#include "skin/store/SkinEffectBmp.h"
#include "skin/store/SkinWindowRecords.h"

#include <algorithm>

namespace vd {

namespace {

// Page and tab controls take a loaded skin with the other controls of their form.
void RegisterTabsReskin() {
    // The function-local static runs the lambda once, so every constructor can call this while the
    // two handlers are registered a single time.
    static const bool done = [] {
        RegisterReskinHandler(ChangeSkinDataHandler<TskSkinPageControl>());
        RegisterReskinHandler(ChangeSkinDataHandler<TskSkinTabControl>());
        return true;
    }();
    (void)done;
}

// Shrinks r by a separate amount on each side; the right and bottom amounts are subtracted from
// the far edges.
TRect Deflate(const TRect& r, int l, int t, int rr, int b) {
    return {r.Left + l, r.Top + t, r.Right - rr, r.Bottom - b};
}

} // namespace

// The shared base.

template <class Base> TskSkinTabsBase<Base>::TskSkinTabsBase(TComponent* AOwner) : Base(AOwner) {
    RegisterTabBackgroundPainter();
    RegisterTabsReskin();
    // Both fonts start with the default face and button-text colour, so an unskinned control's
    // font matches DefaultFont from the start.
    for (TFont* f : {&FDefaultFont, &this->FFont}) {
        SetDefaultFace(*f);
        f->SetColor(clBtnText);
    }
    // FSkin is not loaded yet (Index is -1), so this takes ItemHeightWanted or FDefaultItemHeight.
    ApplyItemHeight();
}

template <class Base> TskSkinTabsBase<Base>::~TskSkinTabsBase() {
    this->Destroying();
}

template <class Base> void TskSkinTabsBase<Base>::Notification(TComponent* AComponent, TOperation Operation) {
    Base::Notification(AComponent, Operation);
    if (Operation != opRemove) return;
    // Clears the pointer when the scroller is destroyed elsewhere, so later calls never reach a
    // freed up-down.
    if (AComponent == FScroller) FScroller = nullptr;
}

template <class Base> void TskSkinTabsBase<Base>::SetSkinData(TskSkinData* Value) {
    FSkinData = Value;
    // At design time, or with an empty skin, the link is only stored and the look is applied
    // later.
    if (Value && !Value->Empty() && !(this->ComponentState() & csDesigning)) ChangeSkinData();
}

template <class Base> void TskSkinTabsBase<Base>::GetSkinData() {
    FSkin.Load(FSkinData, FSkinDataName);
}

template <class Base> void TskSkinTabsBase<Base>::ApplyItemHeight() {
    // Priority runs from the explicit TabHeight, to the skin's tab piece height (at least 1), to
    // DefaultItemHeight. For example, ItemHeightWanted 0 and a skinned tabrect 24 high give 24.
    const int h = ItemHeightWanted > 0 ? ItemHeightWanted
                  : FSkin.Skinned()    ? std::max(1, FSkin.Record.tabrect.Height())
                                       : FDefaultItemHeight;
    // Sets the height only when it differs, so an unchanged height causes no relayout.
    if (this->TabHeight() != h) this->SetTabHeight(h);
}

template <class Base> void TskSkinTabsBase<Base>::SetTabsBGTransparent(bool Value) {
    if (Value == FTabsBGTransparent) return;
    FTabsBGTransparent = Value;
    this->Invalidate();
}

template <class Base> void TskSkinTabsBase<Base>::SetDefaultItemHeight(int Value) {
    FDefaultItemHeight = Value;
    // Reloads the skin first because the default height matters only when no skin is in use;
    // skinned heights come from the record.
    GetSkinData();
    if (!FSkin.Skinned()) {
        ApplyItemHeight();
        // Tab sizes changed, so the scroller position is recounted to stay on the same first tab.
        if (FScroller) FScroller->SetPosition(FirstVisibleTab());
        this->Realign();
    }
}

template <class Base> void TskSkinTabsBase<Base>::ChangeSkinData() {
    GetSkinData();
    TFont& f = this->FFont;
    if (!FSkin.Skinned()) {
        // Unskinned controls take DefaultFont whole. Skinned ones take the record's font colour,
        // and the skin's face when UseSkinFont is set. The charset below applies in every case.
        f.Assign(FDefaultFont);
    } else {
        f.SetColor(FSkin.Record.fontcolor);
        if (UseSkinFont) {
            SetSkinFontFace(f, FSkin.Record);
        } else {
            f.Assign(FDefaultFont);
        }
    }
    f.SetCharset(SkinCharSet(FSkinData, FDefaultFont));
    ApplyItemHeight();
    this->Invalidate();
    this->Realign();
    // The old scroller is freed so UpdateTabScroller builds a new one with the new skin's up-down
    // name. FScroller is cleared before Free, so code reached during the free sees no scroller.
    if (FScroller) {
        TskSkinUpDown* old = FScroller;
        FScroller = nullptr;
        old->Free();
    }
    UpdateTabScroller();
}

template <class Base> void TskSkinTabsBase<Base>::Loaded() {
    Base::Loaded();
    GetSkinData();
    // Skinned controls get their height when the skin is applied in ChangeSkinData, so only
    // unskinned ones need it here.
    if (!FSkin.Skinned()) {
        ApplyItemHeight();
        this->Realign();
    }
}

template <class Base> bool TskSkinTabsBase<Base>::HasFocus() const {
    return this->HandleAllocated() && this->Focused();
}

// The display area: the frame below (beside) the tab row, less the skin's client insets (one
// pixel of frame line in the plain look).
template <class Base> TRect TskSkinTabsBase<Base>::DisplayRect() {
    const TRect c = this->ClientRect();
    // With no tabs there is no tab row, and the whole client area is the display area.
    if (this->TabCount() == 0) return c;
    GetSkinData();
    // The frame starts two pixels inside the tab row, so the tabs overlap its edge. For example,
    // with tabs on top and RowThickness 22, the frame's top is 20.
    const int row = std::max(0, this->RowThickness() - 2);
    TRect fr = c;
    switch (this->TabPosition()) {
    case tpTop:
        fr.Top = row;
        break;
    case tpBottom:
        fr.Bottom = c.Bottom - row;
        break;
    case tpLeft:
        fr.Left = row;
        break;
    case tpRight:
        fr.Right = c.Right - row;
        break;
    }
    // The plain look takes one pixel of frame line off each side. The skinned look takes
    // clientrect's left and top, plus the insets on the right and bottom. For example, skinrect
    // 100 wide with clientrect.Right 96 gives a right inset of 4.
    if (!FSkin.Skinned()) return Deflate(fr, 1, 1, 1, 1);
    if (!BackgroundInsets()) return fr;
    return Deflate(fr, FSkin.Record.clientrect.Left, FSkin.Record.clientrect.Top, FSkin.RightInset(),
                   FSkin.BottomInset());
}

// Undoes exactly the deflation that DisplayRect applied, so the frame fits tightly around the
// display area in each of the three cases.
template <class Base> TRect TskSkinTabsBase<Base>::FrameRect() {
    const TRect d = DisplayRect();
    if (!FSkin.Skinned()) return {d.Left - 1, d.Top - 1, d.Right + 1, d.Bottom + 1};
    if (!BackgroundInsets()) return d;
    return {d.Left - FSkin.Record.clientrect.Left, d.Top - FSkin.Record.clientrect.Top,
            d.Right + FSkin.RightInset(), d.Bottom + FSkin.BottomInset()};
}

// Tab scroller.

template <class Base> int TskSkinTabsBase<Base>::HiddenTabCount() {
    // Leaves 3 pixels and the scroller's own size, so a tab lying under the scroller counts as
    // hidden. For a vertical row the height is used instead.
    const int limit = this->Width() - 3 - (FScroller ? FScroller->Width() : 0);
    const bool vert = this->TabPosition() == tpLeft || this->TabPosition() == tpRight;
    const int lim = vert ? this->Height() - 3 - (FScroller ? FScroller->Height() : 0) : limit;
    int n = 0;
    for (int i = 0; i < this->TabCount(); ++i) {
        const TRect r = this->TabRect(i);
        const int end = vert ? r.Bottom : r.Right;
        // A tab counts as hidden when its far edge runs past the limit, or when that edge lies at
        // or before 0 because it has been scrolled off the start.
        if (end > lim || end <= 0) ++n;
    }
    return n;
}

// Counts the tabs scrolled off the start, that is, those whose far edge is at or before 0; this
// count is used as the scroller's position.
template <class Base> int TskSkinTabsBase<Base>::FirstVisibleTab() {
    int n = 0;
    const bool vert = this->TabPosition() == tpLeft || this->TabPosition() == tpRight;
    for (int i = 0; i < this->TabCount(); ++i) {
        const TRect r = this->TabRect(i);
        if ((vert ? r.Bottom : r.Right) <= 0) ++n;
    }
    return n;
}

template <class Base> void TskSkinTabsBase<Base>::UpdateTabScroller() {
    if (this->ComponentState() & csDesigning) return;
    // Wide enough again for every tab: the row scrolls back to the first one.
    if (this->FirstVisible() > 0 && this->TabCount() > 0) {
        const bool vert = this->TabPosition() == tpLeft || this->TabPosition() == tpRight;
        const TRect first = this->TabRect(0), last = this->TabRect(this->TabCount() - 1);
        const int span = vert ? last.Bottom - first.Top : last.Right - first.Left;
        // For example, in a row 300 wide, tabs spanning 280 pixels fit within 297, so the row
        // returns to tab 0 before hidden tabs are counted.
        if (span <= (vert ? this->Height() : this->Width()) - 3) this->SetFirstVisible(0);
    }
    const int n = HiddenTabCount();
    // The scroller is freed when nothing is hidden and created when something is; otherwise the
    // existing one is only updated below.
    if (n == 0 && FScroller) {
        TskSkinUpDown* old = FScroller;
        FScroller = nullptr;
        old->Free();
    } else if (n > 0 && !FScroller) {
        auto* s = new TskSkinUpDown(this);
        FScroller = s;
        const TSize size = ScrollerSize();
        s->SetBounds(0, 0, size.cx, size.cy);
        s->SetMin(0);
        // The range is 0..n, one step per hidden tab, starting at the number of tabs already
        // scrolled off.
        s->SetMax(n);
        s->SetPosition(FirstVisibleTab());
        s->SetIncrement(1);
        // Each click refreshes Max, because the hidden count shifts as the row scrolls. It then
        // asks the base control to scroll to the position through WM_HSCROLL with
        // SB_THUMBPOSITION.
        s->OnChange = [this](TObject*) {
            if (!FScroller) return;
            FScroller->SetMax(HiddenTabCount());
            this->Perform(WM_HSCROLL, MakeScrollWParam(SB_THUMBPOSITION, FScroller->Position()), 0);
        };
        GetSkinData();
        // Uses the up-down record named in the tab record; an unskinned control passes an empty
        // name.
        s->SetSkinDataName(FSkin.Skinned() ? FSkin.Record.updown : String());
        s->SetParent(this);
        s->SetSkinData(FSkinData);
        s->SetVisible(true);
    }
    if (FScroller) {
        // Max never drops below the current position, so a position reached earlier stays inside
        // the range.
        FScroller->SetMax(std::max(n, FScroller->Position()));
        // Sits at the top right for top tabs and at the bottom right for every other position.
        // BringToFront keeps it above the tabs it overlaps.
        const int top = this->TabPosition() == tpTop ? 0 : this->Height() - FScroller->Height();
        FScroller->SetBounds(this->Width() - FScroller->Width(), top, FScroller->Width(),
                             FScroller->Height());
        FScroller->BringToFront();
    }
}

template <class Base> void TskSkinTabsBase<Base>::Change() {
    // Syncs the scroller position before the base reports the change.
    if (FScroller) FScroller->SetPosition(FirstVisibleTab());
    Base::Change();
    this->Invalidate();
}

// Hot tracking.

template <class Base> void TskSkinTabsBase<Base>::TestHotTab(int X, int Y) {
    if (this->ComponentState() & csDesigning) return;
    // The previous hot tab is kept so CM_MOUSELEAVE can redraw it as well.
    FOldHotTab = FHotTab;
    FHotTab = this->IndexOfTabAt(X, Y);
    if (FHotTab != FOldHotTab) RedrawHotTabs(FOldHotTab, FHotTab);
}

// Only the two tabs concerned are drawn again, straight onto the window; the selected tab keeps
// its look.
template <class Base> void TskSkinTabsBase<Base>::RedrawHotTabs(int Old, int New) {
    if (!this->HandleAllocated()) return;
    // Reloads FSkin because DrawTab paints from it. The checks against count below skip indices
    // left over from tabs that have since been removed.
    GetSkinData();
    HDC dc = GetDC(this->WindowHandle());
    if (!dc) return;
    TCanvas c;
    c.SetHandle(dc);
    const int count = this->TabCount(), active = this->TabIndex();
    if (Old != -1 && Old != active && Old < count) DrawTab(c, Old, this->TabRect(Old), false, false);
    if (New != -1 && New != active && New < count) DrawTab(c, New, this->TabRect(New), true, false);
    c.SetHandle(nullptr);
    ReleaseDC(this->WindowHandle(), dc);
}

template <class Base> void TskSkinTabsBase<Base>::MouseMove(TShiftState Shift, int X, int Y) {
    Base::MouseMove(Shift, X, Y);
    TestHotTab(X, Y);
}

template <class Base>
void TskSkinTabsBase<Base>::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    Base::MouseDown(Button, Shift, X, Y);
    // Only a left press re-tests the hot tab.
    if (Button == mbLeft) TestHotTab(X, Y);
}

// Painting.

template <class Base>
void TskSkinTabsBase<Base>::DrawTab(TCanvas& Canvas, int Tab, TRect R, bool MouseIn, bool Active) {
    // Draws the tab into an upright bitmap. For left or right tabs, w is R's height and h its
    // width, so one path serves every position before the final turn. For example, a left tab 22
    // wide and 80 high is drawn 80 by 22.
    if (Tab < 0 || Tab >= this->TabCount()) return;
    const TTabPosition pos = this->TabPosition();
    const bool side = pos == tpLeft || pos == tpRight;
    const int w = side ? R.Height() : R.Width(), h = side ? R.Width() : R.Height();
    if (w <= 0 || h <= 0) return;
    const bool focused = HasFocus();
    TBitmap b(w, h);
    TCanvas& c = b.Canvas();
    TFont& f = c.Font();
    f.Assign(this->FFont);
    f.SetCharset(SkinCharSet(FSkinData, this->FFont));
    if (!FSkin.Skinned()) {
        // Plain looks: hot fill for a hovered inactive tab, navy frame with pressed fill for the
        // focused active tab, button face for other inactive tabs, and navy frame with hot fill
        // for the unfocused active tab.
        if (MouseIn && !Active)
            FillColor(c, {0, 0, w, h}, clskHotFill);
        else if (Active && focused)
            FrameAndFill(c, {0, 0, w, h}, clskNavy, clskPressedFill);
        else if (!Active)
            FillColor(c, {0, 0, w, h}, clBtnFace);
        else
            FrameAndFill(c, {0, 0, w, h}, clskNavy, clskHotFill);
    } else {
        // Filled first so the uncovered parts of the bitmap show button face.
        FillColor(c, {0, 0, w, h}, clBtnFace);
        // The hot piece is used only when the skin defines one; otherwise a hovered inactive tab
        // falls through to tabrect. The focused active tab takes focustabrect, and any other
        // active tab takes activetabrect.
        const TRect piece = (MouseIn && !Active && !IsEmptySkinRect(FSkin.Record.mouseintabrect))
                                ? FSkin.Record.mouseintabrect
                            : (Active && focused) ? FSkin.Record.focustabrect
                            : Active              ? FSkin.Record.activetabrect
                                                  : FSkin.Record.tabrect;
        if (!IsEmptySkinRect(piece)) {
            TskBitmap face;
            // Builds a face w pixels wide from the chosen piece, using the record's left and right
            // offsets and its stretch effect.
            ComposeHorzSkinPicture(FSkin.Record.tableftoffset, FSkin.Record.tabrightoffset, face,
                                   FSkin.Record.tabstretcheffect, w, piece, *FSkin.Picture);
            if (pos == tpBottom) {
                // Bottom tabs: the picture mirrored top to bottom, the caption upright.
                TskEffectBmp e = TskEffectBmp::CreateFromBitmap(face);
                TskEffectBmp m = TskEffectBmp::CreateSize(e.Width(), e.Height());
                e.CopyFlippedVert(m);
                face = m.ToBitmap();
            }
            // With an explicit tab height, the face is stretched over the whole tab. Otherwise it
            // keeps its own height, anchored to the bottom for bottom tabs.
            if (ItemHeightWanted > 0)
                StretchSkinPiece(c, {0, 0, w, h}, face, {0, 0, face.Width(), face.Height()});
            else
                DrawSkin(c, 0, pos == tpBottom ? h - face.Height() : 0, face);
        }
        // Unlike the piece, the hot font colour applies to a hovered inactive tab even when the
        // skin has no hot piece.
        f.SetColor((MouseIn && !Active)  ? FSkin.Record.mouseinfontcolor
                   : (Active && focused) ? FSkin.Record.focusfontcolor
                   : Active              ? FSkin.Record.activefontcolor
                                         : FSkin.Record.fontcolor);
        // The focus rectangle is inset by the record's offsets on both sides and drawn with a
        // brush in the skin's button-face colour.
        if (FSkin.Record.showfocus && focused && Active) {
            c.Brush().Style = bsSolid;
            c.Brush().Color = SkinColorToColor(FSkinData->SkinColors().cbtnface);
            c.DrawFocusRect({FSkin.Record.focusoffsetx, FSkin.Record.focusoffsety,
                             w - FSkin.Record.focusoffsetx, h - FSkin.Record.focusoffsety});
        }
    }
    // A clear brush lets the caption draw over the face without its own background.
    c.Brush().Style = bsClear;
    const String caption = this->Tabs().Strings(Tab);
    // A handler replaces all caption and image drawing, receiving the upright bitmap's canvas and
    // bounds.
    if (OnDrawSkinTab) {
        OnDrawSkinTab(Tab, {0, 0, w, h}, Active, MouseIn, &c);
    } else if (TCustomImageList* images = this->Images();
               images && TabImage(Tab) >= 0 && TabImage(Tab) < images->Count()) {
        // The image is drawn only when its index lies inside the list.
        TRect tr{0, 0, 0, 0};
        DrawTextUtf8(TextDC(c), caption, tr, DT_CALCRECT | DT_SINGLELINE);
        const int tw = tr.Width() + 2, th = tr.Height();
        // Centres image, gap and caption as one block. For example, w 100, image 16, and a caption
        // 40 wide give tw 42 and x = 50 - 60/2 = 20. The image then sits at 20 and the caption at
        // 38..80.
        const int x = w / 2 - (images->Width() + tw + 2) / 2;
        images->Draw(c, x, h / 2 - images->Height() / 2, TabImage(Tab), TabEnabled(Tab));
        TRect text{x + images->Width() + 2, h / 2 - th / 2, x + images->Width() + 2 + tw,
                   h / 2 - th / 2 + th};
        DrawTextUtf8(TextDC(c), caption, text, DT_CENTER | DT_SINGLELINE);
    } else {
        TRect text{0, 0, w, h};
        DrawTextUtf8(TextDC(c), caption, text, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    }
    // Top and bottom tabs are copied as drawn; side tabs are rotated first.
    if (!side) {
        Canvas.Draw(R.Left, R.Top, &b);
        return;
    }
    TskBitmap lying = SkinBitmapFromHandle(b.Handle());
    TskEffectBmp e = TskEffectBmp::CreateFromBitmap(lying);
    // The target is h by w, which is the tab rect's own size again; left tabs turn left and right
    // tabs turn right.
    TskEffectBmp turned = TskEffectBmp::CreateSize(h, w);
    if (pos == tpLeft)
        e.CopyRotatedLeft(turned);
    else
        e.CopyRotatedRight(turned);
    DrawSkin(Canvas, R.Left, R.Top, turned.ToBitmap());
}

template <class Base> void TskSkinTabsBase<Base>::PaintTabs(TCanvas& Canvas) {
    const int count = this->TabCount();
    if (count == 0) return;
    const int active = this->TabIndex();
    // Unskinned tabs go straight onto the canvas with no strip background.
    if (!FSkin.Skinned()) {
        for (int i = 0; i < count; ++i)
            DrawTab(Canvas, i, this->TabRect(i), i == FHotTab, i == active);
        return;
    }
    // The strip is the band outside the frame on the tab side. Its background and every tab are
    // composed offscreen in strip coordinates and copied in one draw.
    const TRect fr = FrameRect();
    const int W = this->Width(), H = this->Height();
    TRect strip;
    switch (this->TabPosition()) {
    case tpTop:
        strip = {0, 0, W, fr.Top};
        break;
    case tpBottom:
        strip = {0, fr.Bottom, W, H};
        break;
    case tpLeft:
        strip = {0, 0, fr.Left, H};
        break;
    case tpRight:
        strip = {fr.Right, 0, W, H};
        break;
    }
    if (strip.Width() > 0 && strip.Height() > 0) {
        TBitmap b(strip.Width(), strip.Height());
        TCanvas& c = b.Canvas();
        const TRect local{0, 0, strip.Width(), strip.Height()};
        const TRect& bg = FSkin.Record.tabsbgrect;
        // A transparent strip shows the parent's background; otherwise tabsbgrect is tiled, or
        // button face is used when that piece cannot be tiled.
        if (FTabsBGTransparent) {
            PaintParentBackgroundRect(this, strip, c.Handle());
        } else if (!TileSkinPiece(c, local, *FSkin.Picture, bg)) {
            FillColor(c, local, clBtnFace);
        }
        for (int i = 0; i < count; ++i)
            DrawTab(c, i, this->TabRect(i).Offset(-strip.Left, -strip.Top), i == FHotTab, i == active);
        Canvas.Draw(strip.Left, strip.Top, &b);
    }
    // The active tab is drawn again on the control's canvas, outside the strip, so it can reach
    // over the frame. When active and normal pieces differ in height, bottom and right tabs shift
    // one pixel toward the frame.
    if (active >= 0 && active < count) {
        TRect r = this->TabRect(active);
        const bool taller = FSkin.Record.tabrect.Height() != FSkin.Record.activetabrect.Height();
        if (taller && this->TabPosition() == tpBottom) r = r.Offset(0, -1);
        if (taller && this->TabPosition() == tpRight) r = r.Offset(-1, 0);
        DrawTab(Canvas, active, r, active == FHotTab, true);
    }
}

template <class Base> void TskSkinTabsBase<Base>::PaintSkinFrame(TCanvas& Canvas) {
    const TRect fr = FrameRect();
    const int w = fr.Width(), h = fr.Height();
    if (w <= 0 || h <= 0) return;
    // The skin frame grows to the frame rect: the right and bottom corner points and client edges
    // move by the growth. For example, a skinrect of 200 by 150 on a 400 by 300 frame gives dx 200
    // and dy 150.
    const int dx = w - FSkin.Record.skinrect.Width(), dy = h - FSkin.Record.skinrect.Height();
    TskSkinCorners old{FSkin.Record.lefttoppoint, FSkin.Record.righttoppoint, FSkin.Record.leftbottompoint,
                       FSkin.Record.rightbottompoint, FSkin.Record.clientrect};
    TskSkinCorners neu = old;
    neu.RightTop.X += dx;
    neu.LeftBottom.Y += dy;
    neu.RightBottom.X += dx;
    neu.RightBottom.Y += dy;
    neu.Client.Right += dx;
    neu.Client.Bottom += dy;
    TskBitmap top, bottom, left, right;
    SplitSkinBorderPictures(old, neu, *FSkin.Picture, FSkin.Record.skinrect, w, h, top, bottom, left, right,
                            {FSkin.Record.leftstretch, FSkin.Record.topstretch, FSkin.Record.rightstretch,
                             FSkin.Record.bottomstretch});
    // Only the four borders are drawn; the middle was painted by PaintClientArea.
    DrawSkin(Canvas, fr.Left, fr.Top, top);
    DrawSkin(Canvas, fr.Left, fr.Top + top.Height(), left);
    DrawSkin(Canvas, fr.Right - right.Width(), fr.Top + top.Height(), right);
    DrawSkin(Canvas, fr.Left, fr.Bottom - bottom.Height(), bottom);
}

template <class Base> void TskSkinTabsBase<Base>::PaintWindow(std::uintptr_t DC) {
    if (this->Width() <= 0 || this->Height() <= 0) return;
    GetSkinData();
    HDC dc = reinterpret_cast<HDC>(DC);
    SaveGuard save(dc);
    TCanvas c;
    c.SetHandle(dc);
    // Order matters: client area first, then frame, then tabs last, so the tabs overlap the frame
    // edge.
    if (!FSkin.Skinned()) {
        FillColor(c, this->ClientRect(), clBtnFace);
        const TRect d = DisplayRect();
        FrameColor(c, {d.Left - 1, d.Top - 1, d.Right + 1, d.Bottom + 1}, clBtnShadow);
    } else {
        PaintClientArea(c, DisplayRect());
        if (BackgroundInsets()) PaintSkinFrame(c);
    }
    PaintTabs(c);
    c.SetHandle(nullptr);
}

template <class Base> void TskSkinTabsBase<Base>::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case WM_SIZE:
        // The skin is reloaded before the base lays out, because layout goes through DisplayRect.
        // The scroller is placed after the new size is known.
        GetSkinData();
        Base::Dispatch(Message);
        UpdateTabScroller();
        return;
    case WM_ERASEBKGND:
        // Erasing is suppressed because PaintWindow covers the whole client area.
        Message.Result = 1;
        return;
    case WM_HSCROLL:
        Base::Dispatch(Message);
        // The row moved, so the control is repainted.
        this->Invalidate();
        return;
    case CM_MOUSELEAVE:
        Base::Dispatch(Message);
        // Both indices are reset first, then both remembered tabs are drawn plain, so the next
        // mouse move over either tab counts as a change.
        if (FHotTab != -1 || FOldHotTab != -1) {
            const int old = FOldHotTab, hot = FHotTab;
            FHotTab = FOldHotTab = -1;
            RedrawHotTabs(old, -1);
            RedrawHotTabs(hot, -1);
        }
        return;
    default:
        Base::Dispatch(Message);
    }
}

template <class Base> const TPropertyTable<TskSkinTabsBase<Base>>& TskSkinTabsBase<Base>::Properties() {
    using namespace props;
    using C = TskSkinTabsBase;
    static const TPropertyTable<C> table{
        {"Tabs", StringsFields("Tabs", &C::Tabs)},
        {"TabHeight",
         [](C& c, const TPropValue& v) {
             // Stores the requested height and applies it at once; 0 returns to the skin's height
             // or DefaultItemHeight.
             c.ItemHeightWanted = AsInt(v);
             c.ApplyItemHeight();
         }},
        {"DefaultItemHeight", Call(&C::SetDefaultItemHeight, AsInt)},
        {"TabsBGTransparent", Call(&C::SetTabsBGTransparent, AsBool)},
        {"UseSkinFont", Store(&C::UseSkinFont, AsBool)},
        {"DefaultFont.", skinprops::FontFields("DefaultFont", &C::DefaultFont)},
        {"SkinDataName", Store(&C::FSkinDataName, AsText)},
        {"SkinData", Link<TskSkinData>(&C::SetSkinData)},
    };
    return table;
}

template <class Base>
VD_TABLE_PROPERTY(TskSkinTabsBase<Base>, Base, Properties)

template <class Base>
VD_TABLE_COMPONENT_PROPERTY(TskSkinTabsBase<Base>, Base, Properties)

template class TskSkinTabsBase<TPageControl>;
// The template's members are defined only in this file, so both variants the controls use are
// instantiated here.
template class TskSkinTabsBase<TTabControl>;

} // namespace vd
