/*
 * Draws a bar of tabs, one per MDI child form, in one of three looks: plain colours, the skin's
 * tab record, or buttons from the skin's "resizebutton" record. Tab rectangles are laid out again
 * across the bar's width before each paint or hit test. FTabs owns the tabs in display order.
 * FHotTab and FLastHotTab index the tab under the mouse, FDragIndex and FDragOffset index a tab
 * being dragged, and these indexes are kept in step when tabs are removed or reordered. A left
 * click shows and activates the child and may start a drag, and release reorders FTabs by
 * DropTarget. A right click opens the child's system menu through the linked skin form's menus.
 */
#include "skin/form/frame/SkinMDITabsBar.h"

#include "platform/gfx/Gdi.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/FontFaces.h"
#include "platform/vcl/Form.h"
#include "platform/win/Windows.h"
#include "skin/controls/SkinPaint.h"
#include "skin/core/SkinCompose.h"
#include "skin/core/SkinData.h"
#include "skin/core/SkinGdi.h"
#include "skin/core/SkinGeometry.h"
#include "skin/form/frame/SkinForm.h"
#include "skin/form/frame/parts/FrameMenuMode.h"
#include "skin/form/frame/parts/FrameStates.h"
#include "skin/form/frame/parts/FrameSystemMenu.h"
#include "skin/form/menus/SkinMenu.h"
#include "skin/store/SkinControlRecords.h"
#include "skin/store/SkinDraw.h"
#include "skin/store/SkinEffectBmp.h"

#include <algorithm>

namespace vd {

namespace {
// Fill colour of the active child's tab in the plain look, used when that tab is not hot.
constexpr TColor kActiveTabFill = 0xB59385;

// Looks at the application's main form, not at the bar's own owner. Returns null when there is no
// application, no main form or no active child.
TCustomForm* ActiveChildOfMainForm() {
    TCustomForm* main = Application ? Application->MainForm() : nullptr;
    return main ? main->ActiveMDIChild() : nullptr;
}
} // namespace

// Starts at 150 by 21 pixels until the skin or DefaultHeight sets the height.
TskSkinMDITabsBar::TskSkinMDITabsBar(TComponent* AOwner) : TskSkinControl(AOwner) {
    SetDefaultFace(FDefaultFont);
    SetBounds(Left(), Top(), 150, 21);
    FSkinDataName = "tab";
}

TskSkinMDITabsBar::~TskSkinMDITabsBar() = default;

// A null child is ignored. New tabs are added at the end of the bar.
void TskSkinMDITabsBar::AddTab(TCustomForm* Child) {
    if (!Child) return;
    FTabs.push_back(std::make_unique<TskMDITab>(this, Child));
    Repaint();
}

// Keeps the hot and drag indexes pointing at the same tabs. With tabs 0 to 4, FHotTab 3 and
// FLastHotTab 2, removing tab 1 leaves 2 and 1. Removing the hot tab fires OnTabMouseLeave before
// the erase, so the handler still gets a live tab. Removing the dragged tab cancels the drag.
void TskSkinMDITabsBar::DeleteTab(TCustomForm* Child) {
    const auto it = std::find_if(FTabs.begin(), FTabs.end(), [&](auto& t) { return t->ChildForm == Child; });
    if (it == FTabs.end()) return;
    const int index = static_cast<int>(it - FTabs.begin());
    if (FHotTab == index) {
        if (OnTabMouseLeave) OnTabMouseLeave(it->get());
        FHotTab = FLastHotTab = -1;
    } else {
        // Indexes after the removed tab move down by one.
        if (FHotTab > index) --FHotTab;
        if (FLastHotTab == index)
            FLastHotTab = -1;
        else if (FLastHotTab > index)
            --FLastHotTab;
    }
    if (FDragIndex == index) {
        FDragIndex = -1;
        FDragging = FTabPressed = false;
        FDragOffset = 0;
    } else if (FDragIndex > index) {
        --FDragIndex;
    }
    FTabs.erase(it);
    Repaint();
}

// With no active child, the previous marks are kept and nothing repaints.
void TskSkinMDITabsBar::UpdateActiveTab() {
    TCustomForm* active = ActiveChildOfMainForm();
    if (!active) return;
    for (auto& t : FTabs)
        t->IsActiveChild = t->ChildForm == active;
    Repaint();
}

int TskSkinMDITabsBar::TabIndexOf(const TCustomForm* Child) const {
    for (size_t i = 0; i < FTabs.size(); ++i)
        if (FTabs[i]->ChildForm == Child) return static_cast<int>(i);
    return -1;
}

// A child without a tab is ignored.
void TskSkinMDITabsBar::DrawMDITab(TCustomForm* Child) {
    const int i = TabIndexOf(Child);
    if (i >= 0) RedrawTab(*FTabs[static_cast<size_t>(i)]);
}

void TskSkinMDITabsBar::SetTabKind(TskSkinMDITabKind Value) {
    if (FTabKind == Value) return;
    FTabKind = Value;
    // The plain look ignores the tab kind, so a repaint is only needed when a skin record is in
    // use.
    if (FSkinIndex != -1) Repaint();
}

void TskSkinMDITabsBar::SetSkinForm(TskSkinForm* Value) {
    FSkinForm = Value;
}

// The height is applied here only in the plain look. With a skin record, ChangeSkinData chooses
// the height.
void TskSkinMDITabsBar::SetDefaultHeight(int Value) {
    FDefaultHeight = Value;
    if (FSkinIndex == -1 && Value > 0) SetBounds(Left(), Top(), Width(), Value);
}

void TskSkinMDITabsBar::Notification(TComponent* AComponent, TOperation Operation) {
    TskSkinControl::Notification(AComponent, Operation);
    if (Operation != opRemove) return;
    // A child freed without the frame removing its tab must not leave a dangling tab.
    for (auto& t : FTabs)
        if (t->ChildForm == AComponent) {
            // DeleteTab erases from FTabs, which invalidates this loop, so the loop stops at once.
            DeleteTab(t->ChildForm);
            break;
        }
}

void TskSkinMDITabsBar::GetSkinData() {
    TskSkinControl::GetSkinData();
    FPicture = nullptr;
    if (FSkinIndex == -1) return;
    // The record must be a tab control record with a non-empty picture. Otherwise FSkinIndex is
    // reset to -1, and every later check treats the bar as plain.
    auto* r = dynamic_cast<const TskDataSkinTabControl*>(SkinRecord());
    const TskBitmap* pic = r ? FSkinData->ActivePicture(r->pictureindex) : nullptr;
    // Without its picture the record cannot compose anything: the bar keeps the plain look.
    if (!pic || pic->Empty()) {
        FSkinIndex = -1;
        return;
    }
    FPicture = pic;
    FRecord = *r;
}

void TskSkinMDITabsBar::ChangeSkinData() {
    TskSkinControl::ChangeSkinData();
    // With a skin and UseSkinSize, the bar takes the height of the skin's tab piece; a tabrect 24
    // pixels high makes the bar 24 high. Otherwise a positive DefaultHeight is used, and a zero
    // one keeps the current height.
    if (FSkinIndex != -1 && UseSkinSize) {
        if (FRecord.tabrect.Height() > 0) SetBounds(Left(), Top(), Width(), FRecord.tabrect.Height());
    } else if (FDefaultHeight > 0) {
        SetBounds(Left(), Top(), Width(), FDefaultHeight);
    }
}

// Tabs get equal widths capped at DefaultTabWidth. With W 500, 3 tabs and a cap of 120, the tabs
// sit at 0, 120 and 240, and the rest of the bar stays empty. With W 301 and 3 tabs, w is 100, and
// the last tab is stretched to 200..301 to take the remainder. The dragged tab is then shifted by
// the offset and pushed back inside the bar.
void TskSkinMDITabsBar::CalcTabRects() {
    const int n = TabCount();
    if (n == 0) return;
    const int W = Width(), H = Height();
    const int w = std::min(W / n, DefaultTabWidth);
    for (int i = 0; i < n; ++i)
        FTabs[size_t(i)]->TabRect = {i * w, 0, (i + 1) * w, H};
    if (w < DefaultTabWidth) FTabs.back()->TabRect.Right = W;
    if (FDragging && FDragIndex >= 0 && FDragIndex < n) {
        TRect& r = FTabs[size_t(FDragIndex)]->TabRect;
        r = r.Offset(FDragOffset, 0);
        if (r.Right > W) r = r.Offset(W - r.Right, 0);
        if (r.Left < 0) r = r.Offset(-r.Left, 0);
    }
}

// Both edges count, so a point on a shared edge hits the lower index. The (-1,-1) sent on mouse
// leave misses every tab because each tab starts at row 0.
int TskSkinMDITabsBar::TabAtPos(int X, int Y) const {
    for (int i = 0; i < TabCount(); ++i) {
        const TRect& r = FTabs[size_t(i)]->TabRect;
        if (X >= r.Left && X <= r.Right && Y >= r.Top && Y <= r.Bottom) return i;
    }
    return -1;
}

// Dragging right, the target is the last tab to the right whose centre lies left of the dragged
// tab's right edge. With 100-pixel tabs, dragging tab 0 by +60 gives the rectangle 60..160; tab
// 1's centre at 150 qualifies and tab 2's at 250 does not, so the target is 1. Dragging left, the
// target is the first tab whose centre lies right of the dragged tab's left edge. An offset of 0
// gives -1.
int TskSkinMDITabsBar::DropTarget() const {
    if (!FDragging || FDragIndex < 0 || FDragIndex >= TabCount()) return -1;
    const TRect& d = FTabs[size_t(FDragIndex)]->TabRect;
    auto centre = [&](int i) {
        const TRect& r = FTabs[size_t(i)]->TabRect;
        return r.Left + r.Width() / 2;
    };
    int target = -1;
    if (FDragOffset >= 1) {
        for (int i = FDragIndex + 1; i < TabCount(); ++i)
            if (centre(i) < d.Right) target = i;
    } else if (FDragOffset < 0) {
        for (int i = 0; i < FDragIndex; ++i)
            if (centre(i) > d.Left) {
                target = i;
                break;
            }
    }
    return target;
}

// The inverting pen keeps the marker visible on any background: a three-pixel-wide line with a
// small triangle on each side, each with its tip toward the line. The old pen mode is restored
// afterwards.
void TskSkinMDITabsBar::DrawDropMarker(TCanvas& Canvas, int X) {
    const int H = Height(), c = H / 2;
    TPenMode old = Canvas.Pen().Mode;
    Canvas.Pen().Mode = pmNot;
    for (int x = X - 1; x <= X + 1; ++x) {
        Canvas.MoveTo(x, 0);
        Canvas.LineTo(x, H);
    }
    const TPoint right[] = {{X + 2, c}, {X + 5, c - 3}, {X + 5, c + 3}, {X + 2, c}};
    const TPoint left[] = {{X - 2, c}, {X - 5, c - 3}, {X - 5, c + 3}, {X - 2, c}};
    Canvas.Polyline(right, 4);
    Canvas.Polyline(left, 4);
    Canvas.Pen().Mode = old;
}

// The button look; false when the skin lacks what it needs.
bool TskSkinMDITabsBar::DrawButtonTab(TCanvas& c, const TskMDITab& Tab, bool hot, TRect& text) {
    const int w = Tab.TabRect.Width(), h = Tab.TabRect.Height();
    // The button look needs the "resizebutton" record; without it the tab stays undrawn.
    const int bi = FSkinData->IndexOfControlRecord("resizebutton");
    auto* r = bi >= 0 ? dynamic_cast<const TskDataSkinButtonControl*>(FSkinData->ControlRecord(bi)) : nullptr;
    const TskBitmap* pic = r ? FSkinData->ActivePicture(r->pictureindex) : nullptr;
    // Returning false makes DrawTab give up before copying anything, so the tab's area keeps
    // whatever the background drew.
    if (!pic || pic->Empty() || IsEmptySkinRect(r->skinrect)) return false;
    // The active child is pressed, the hot tab active, as the button record's fallbacks give them.
    const TskDataSkinButtonControl b = r->Resolved();
    const TRect src = Tab.IsActiveChild ? b.downskinrect : hot ? b.activeskinrect : b.skinrect;
    const TskColor color = Tab.IsActiveChild ? b.downfontcolor : hot ? b.activefontcolor : b.fontcolor;
    const TskSkinCorners old{r->lefttoppoint, r->righttoppoint, r->leftbottompoint, r->rightbottompoint,
                             r->clientrect};
    const TskSkinCorners neu = FitSkinCorners(old, r->skinrect, w, h);
    TskBitmap face;
    ComposeSkinPicture(old, neu, face, *pic, src, w, h, true,
                       {r->leftstretch, r->topstretch, r->rightstretch, r->bottomstretch}, r->stretcheffect);
    DrawSkin(c, 0, 0, face);
    c.Font().Assign(FDefaultFont);
    c.Font().SetColor(static_cast<TColor>(color));
    c.Font().SetCharset(SkinCharSet(FSkinData, FDefaultFont));
    text = neu.Client;
    SelectObject(c.Handle(), reinterpret_cast<HGDIOBJ>(c.Font().Handle()));
    const int th = WideTextHeight(c.Handle(), "Wg");
    if (text.Height() < th) {
        text.Top = h / 2 - th / 2;
        text.Bottom = text.Top + th;
    }
    return true;
}

// Each tab is drawn into an off-screen bitmap its own size, then copied to its rectangle. A tab is
// hot only when the mouse is over it and it is not the active child.
void TskSkinMDITabsBar::DrawTab(TCanvas& Canvas, TskMDITab& Tab) {
    const int w = Tab.TabRect.Width(), h = Tab.TabRect.Height();
    if (w <= 0 || h <= 0) return;
    const bool hot = Tab.MouseOver && !Tab.IsActiveChild;
    TBitmap b(w, h);
    TCanvas& c = b.Canvas();
    TRect text{2, 0, w - 2, h};
    if (FSkinIndex == -1) {
        FillColor(c, {0, 0, w, h}, hot ? clskHotFill : Tab.IsActiveChild ? kActiveTabFill : clBtnFace);
        c.Font().Assign(FDefaultFont);
        c.Font().SetCharset(SkinCharSet(FSkinData, FDefaultFont));
    } else if (FTabKind == sktkButton) {
        if (!DrawButtonTab(c, Tab, hot, text)) return;
    } else {
        // An empty hot or active tab picture is the plain one.
        const TRect& plain = FRecord.tabrect;
        const TRect& given = hot ? FRecord.mouseintabrect : Tab.IsActiveChild ? FRecord.activetabrect : plain;
        const TRect piece = IsEmptySkinRect(given) ? plain : given;
        TskBitmap face;
        if (UseSkinSize)
            ComposeHorzSkinPicture(FRecord.tableftoffset, FRecord.tabrightoffset, face,
                                   FRecord.tabstretcheffect, w, piece, *FPicture);
        else
            ComposeHorzSkinPicture(FRecord.tableftoffset, FRecord.tabrightoffset, face, false, w, piece,
                                   *FPicture);
        // A bottom-aligned bar flips the composed face vertically.
        if (Align() == alBottom && !face.Empty()) {
            TskEffectBmp e = TskEffectBmp::CreateFromBitmap(face);
            TskEffectBmp m = TskEffectBmp::CreateSize(e.Width(), e.Height());
            e.CopyFlippedVert(m);
            face = m.ToBitmap();
        }
        FillColor(c, {0, 0, w, h}, clBtnFace);
        if (!face.Empty()) StretchSkinPiece(c, {0, 0, w, h}, face, {0, 0, face.Width(), face.Height()});
        const TskColor color = hot                 ? FRecord.mouseinfontcolor
                               : Tab.IsActiveChild ? FRecord.focusfontcolor
                                                   : FRecord.fontcolor;
        if (UseSkinFont) {
            SetSkinFont(c.Font(), FRecord.fontname, FRecord.fontheight, FRecord.fontstyle,
                        static_cast<TColor>(color));
        } else {
            c.Font().Assign(FDefaultFont);
            c.Font().SetColor(static_cast<TColor>(color));
        }
        c.Font().SetCharset(SkinCharSet(FSkinData, FDefaultFont));
        // The caption is inset by the record's left and right offsets, so it stays off the tab's
        // edges.
        text = {FRecord.tableftoffset, 0, w - FRecord.tabrightoffset, h};
    }
    HDC dc = c.Handle();
    SelectObject(dc, reinterpret_cast<HGDIOBJ>(c.Font().Handle()));
    SetTextColor(dc, static_cast<COLORREF>(ColorToRGB(c.Font().Color())));
    SetBkMode(dc, TRANSPARENT);
    String caption = Tab.ChildForm ? Tab.ChildForm->Caption() : String();
    // The caption is shortened to the text width before it is drawn centred on a single line.
    FitWideTextToWidth(dc, caption, text.Width());
    DrawTextWide(dc, caption, text, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    Canvas.Draw(Tab.TabRect.Left, Tab.TabRect.Top, &b);
}

// The dragged tab is drawn last, so it lies over its neighbours. The drop marker goes on the
// target's left edge when dragging left and on its right edge when dragging right.
void TskSkinMDITabsBar::DrawTabs(TCanvas& Canvas) {
    CalcTabRects();
    for (int i = 0; i < TabCount(); ++i)
        if (!(FDragging && i == FDragIndex)) DrawTab(Canvas, *FTabs[size_t(i)]);
    if (FDragging && FDragIndex >= 0 && FDragIndex < TabCount()) {
        DrawTab(Canvas, *FTabs[size_t(FDragIndex)]);
        const int target = DropTarget();
        if (target >= 0) {
            const TRect& r = FTabs[size_t(target)]->TabRect;
            DrawDropMarker(Canvas, FDragOffset <= 0 ? r.Left : r.Right);
        }
    }
}

// Plain look: a face-coloured background, then the tabs.
void TskSkinMDITabsBar::CreateControlDefaultImage(TBitmap& Bitmap) {
    FillColor(Bitmap.Canvas(), {0, 0, Bitmap.Width(), Bitmap.Height()}, clBtnFace);
    DrawTabs(Bitmap.Canvas());
}

// Repeats the skin's background piece across the bar. With W 250 and a tile 100 wide, pieces start
// at 0, 100 and 200 with widths 100, 100 and 50, and each is stretched vertically from sh rows to
// the full height H.
void TskSkinMDITabsBar::CreateControlSkinImage(TBitmap& Bitmap) {
    TCanvas& c = Bitmap.Canvas();
    const int W = Bitmap.Width(), H = Bitmap.Height();
    const TRect bg = FRecord.tabsbgrect;
    const int tw = bg.Width(), th = bg.Height();
    // An empty tile or one outside the picture would never advance: the plain fill instead.
    if (tw <= 0 || th <= 0 || bg.Left < 0 || bg.Top < 0 || bg.Right > FPicture->Width() ||
        bg.Bottom > FPicture->Height()) {
        FillColor(c, {0, 0, W, H}, clBtnFace);
    } else {
        // The tile taken out once: each piece then reads a few pixels, not the whole picture.
        const int sh = H < th ? H : th;
        TskBitmap tile(tw, sh);
        CopyRect(tile, {0, 0, tw, sh}, *FPicture, {bg.Left, bg.Top, bg.Right, bg.Top + sh});
        for (int x = 0; x < W; x += tw) {
            const int cw = std::min(tw, W - x);
            StretchSkinPiece(c, {x, 0, x + cw, H}, tile, {0, 0, cw, sh});
        }
    }
    DrawTabs(c);
}

// The whole control repaints, so the tab argument is not needed. Nothing is painted while there is
// no window or the bar has no area.
void TskSkinMDITabsBar::RedrawTab(TskMDITab& Tab) {
    (void)Tab;
    if (!HandleAllocated() || Width() <= 0 || Height() <= 0) return;
    Repaint();
}

// The leave event for the old tab fires before the enter event for the new one. Nothing happens
// while the mouse stays over the same tab, or over none.
void TskSkinMDITabsBar::TrackTab(int X, int Y) {
    CalcTabRects();
    FHotTab = TabAtPos(X, Y);
    if (FHotTab == FLastHotTab) return;
    if (FLastHotTab >= 0 && FLastHotTab < TabCount()) {
        TskMDITab& old = *FTabs[size_t(FLastHotTab)];
        old.MouseOver = false;
        RedrawTab(old);
        if (OnTabMouseLeave) OnTabMouseLeave(&old);
    }
    FLastHotTab = FHotTab;
    if (FHotTab >= 0) {
        TskMDITab& neu = *FTabs[size_t(FHotTab)];
        neu.MouseOver = true;
        RedrawTab(neu);
        if (OnTabMouseEnter) OnTabMouseEnter(&neu);
    }
}

void TskSkinMDITabsBar::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TskSkinControl::MouseDown(Button, Shift, X, Y);
    CalcTabRects();
    const int i = TabAtPos(X, Y);
    if (i < 0) return;
    TskMDITab* tab = FTabs[size_t(i)].get();
    TCustomForm* child = tab->ChildForm;
    const TskFrameParts frame = FramePartsOf(child);
    // A minimized skinned child is restored through its frame states, and a plain one through
    // ShowWindow. After that, the MDI client is asked to activate the child.
    if (Button == mbLeft) {
        if (child) {
            child->Show();
            if (frame && frame.States->WindowState() == skwsMinimized)
                frame.States->SetWindowState(skwsNormal);
            else if (!frame && child->WindowState() == wsMinimized && child->HandleAllocated())
                ShowWindow(child->Handle(), SW_RESTORE);
            // Shown already: the click makes it the active child.
            if (child->FormStyle() == fsMDIChild && child->HandleAllocated())
                if (HWND client = GetParent(child->Handle()))
                    SendMessage(client, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(child->Handle()), 0);
        }
        FTabPressed = true;
        // FTabPressed is set on every left press, but a drag can only start when MoveTabs is on.
        if (MoveTabs) FDragIndex = i;
        FDragStartX = X;
        FDragOffset = 0;
    } else if (Button == mbRight && SupportChildMenus && frame && FSkinForm &&
               FSkinForm->Menus().SkinMenu()) {
        if (TMenuItem* items = frame.SystemMenu->Items()) {
            const TPoint p = ClientToScreen({X, Y});
            FSkinForm->Menus().Open();
            TskSkinData* data = FSkinForm->Menus().MenusSkinData() ? FSkinForm->Menus().MenusSkinData()
                                                                   : FSkinForm->SkinData();
            // A menu that shows nothing sends no close: the menu mode ends here, or the frame's
            // key hook would keep every key.
            if (!FSkinForm->Menus().SkinMenu()->Popup(Parent(), data, 0, {p.X, p.Y, p.X, p.Y}, items, false))
                FSkinForm->Menus().Close();
            else
                FSkinForm->Menus().HoldMenuGrab(); // a click outside the program closes it
        }
    }
    // The popup may have closed the child and taken its tab.
    if (i < TabCount() && FTabs[size_t(i)].get() == tab && OnTabMouseDown) OnTabMouseDown(Button, Shift, tab);
}

void TskSkinMDITabsBar::MouseMove(TShiftState Shift, int X, int Y) {
    TskSkinControl::MouseMove(Shift, X, Y);
    // A drag starts at the first horizontal move after a press on a movable tab; a purely vertical
    // move does not start one.
    if (FTabPressed && FDragIndex >= 0 && !FDragging && X != FDragStartX) FDragging = true;
    if (FDragging) {
        FDragOffset = X - FDragStartX;
        Repaint();
    } else {
        TrackTab(X, Y);
    }
}

// After a drag, the dragged tab is moved to the drop target. For example, dragging A onto target 2
// in [A, B, C] gives [B, C, A]. Hot marks are then cleared, so the next move finds the hot tab
// again. Without a drag, OnTabMouseUp fires for the tab under the release point, which may not be
// the tab that was pressed.
void TskSkinMDITabsBar::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TskSkinControl::MouseUp(Button, Shift, X, Y);
    FTabPressed = false;
    if (FDragging) {
        CalcTabRects();
        const int target = DropTarget();
        if (target >= 0 && target != FDragIndex) {
            auto moved = std::move(FTabs[size_t(FDragIndex)]);
            FTabs.erase(FTabs.begin() + FDragIndex);
            FTabs.insert(FTabs.begin() + target, std::move(moved));
        }
        FDragging = false;
        FDragIndex = -1;
        FDragOffset = 0;
        FHotTab = FLastHotTab = -1;
        for (auto& t : FTabs)
            t->MouseOver = false;
        Repaint();
        return;
    }
    FDragIndex = -1;
    CalcTabRects();
    const int i = TabAtPos(X, Y);
    if (i >= 0 && OnTabMouseUp) OnTabMouseUp(Button, Shift, FTabs[size_t(i)].get());
}

void TskSkinMDITabsBar::WndProc(TMessage& Message) {
    // Mouse leave clears the hot tab by tracking a point outside every tab. During a drag the hot
    // state is left as it is.
    if (Message.Msg == CM_MOUSELEAVE && !FDragging) TrackTab(-1, -1);
    TskSkinControl::WndProc(Message);
}

} // namespace vd
