/*
 * Draws a skinned main-menu bar as a strip of objects: a run of child-window buttons
 * (FChildButtonCount of them) followed by one item per visible top-level menu item. RebuildItems
 * collects the items from the main menu, merged by group index with the active MDI child's menu,
 * and LayoutObjects places them left to right, disabling those past the right edge and flagging
 * overflow. Painting composes the skin picture or a plain face and then draws every visible
 * object; mouse input goes through the strip, and presses open submenus through the skin form's
 * menu engine. Objects freed during a message stay alive until WndProc returns, and a freed menu
 * item causes a posted rebuild.
 */
#include "skin/form/menubar/SkinMainMenuBar.h"

#include "platform/gfx/Gdi.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/FontFaces.h"
#include "platform/vcl/Form.h"
#include "platform/win/Windows.h"
#include "skin/controls/SkinKeptRecord.h"
#include "skin/controls/SkinPaint.h"
#include "skin/core/SkinCompose.h"
#include "skin/core/SkinData.h"
#include "skin/core/SkinGdi.h"
#include "skin/core/SkinGeometry.h"
#include "skin/core/SkinGlyphs.h"
#include "skin/form/frame/SkinForm.h"
#include "skin/form/frame/base/FrameHost.h"
#include "skin/form/frame/parts/FrameMenuMode.h"
#include "skin/form/menus/SkinMenu.h"
#include "skin/store/SkinControlRecords.h"
#include "skin/store/SkinObjectRecords.h"

#include <algorithm>

namespace vd {

namespace {

// A menu item that went away: the items are built again once the message being handled unwinds.
constexpr UINT kRebuildMessage = WM_USER + 0x4D42;

} // namespace

// The bar starts 100 pixels wide at FDefaultHeight and aligned to the top.
TskSkinMainMenuBar::TskSkinMainMenuBar(TComponent* AOwner) : TskSkinControl(AOwner) {
    SetDefaultFace(FDefItemFont);
    FDefItemFont.SetColor(clBtnText);
    FSkinDataName = "mainmenubar";
    SetBounds(Left(), Top(), 100, FDefaultHeight);
    SetAlign(alTop);
}

TskSkinMainMenuBar::~TskSkinMainMenuBar() {
    // Unregisters from the form only if it is the bar the form holds.
    if (FSkinForm && FSkinForm->Menus().MainMenuBar() == this) FSkinForm->Menus().SetMainMenuBar(nullptr);
    FStrip.Clear();
}

void TskSkinMainMenuBar::CreateParams(TCreateParams& Params) {
    TskSkinControl::CreateParams(Params);
    // The form would close an open menu on hearing of the press before the bar could tell
    // whether the press was on the item whose menu is open.
    Params.ExStyle |= WS_EX_NOPARENTNOTIFY;
}

// ---- properties

void TskSkinMainMenuBar::SetDefItemFont(const TFont& Value) {
    FDefItemFont.Assign(Value);
    if (!SkinRecordInUse()) {
        LayoutObjects();
        Invalidate();
    }
}

void TskSkinMainMenuBar::SetDefaultWidth(int Value) {
    FDefaultWidth = Value;
    if (!SkinRecordInUse() && Value > 0) SetBounds(Left(), Top(), Value, Height());
}

void TskSkinMainMenuBar::SetDefaultHeight(int Value) {
    FDefaultHeight = Value;
    if (!SkinRecordInUse() && Value > 0) SetBounds(Left(), Top(), Width(), Value);
}

void TskSkinMainMenuBar::SetSkinForm(TskSkinForm* Value) {
    if (FSkinForm == Value) return;
    // Only the form's registered bar unregisters; the new form takes this bar only when it has
    // none yet.
    if (FSkinForm && FSkinForm->Menus().MainMenuBar() == this) FSkinForm->Menus().SetMainMenuBar(nullptr);
    FSkinForm = Value;
    if (FSkinForm && !FSkinForm->Menus().MainMenuBar()) FSkinForm->Menus().SetMainMenuBar(this);
}

void TskSkinMainMenuBar::SetMainMenu(TMainMenu* Value) {
    FMainMenu = Value;
    RebuildItems();
    Invalidate();
}

void TskSkinMainMenuBar::SetChildMenuAssigned(TMainMenu* Value) {
    if (FChildMenuAssigned == Value) return;
    FChildMenuAssigned = Value;
    RebuildItems();
    Invalidate();
}

void TskSkinMainMenuBar::Notification(TComponent* AComponent, TOperation Operation) {
    TskSkinControl::Notification(AComponent, Operation);
    if (Operation != opRemove) return;
    // While the bar itself is being destroyed, the links are still cleared but no rebuild or
    // repaint is attempted.
    const bool destroying = (ComponentState() & csDestroying) != 0;
    // The rebuild below must not find the menu that goes, so these let go before their links do.
    if (AComponent == FChildMenuAssigned) FChildMenuAssigned = nullptr;
    if (AComponent == FMainMenu || AComponent == FChildMenu) {
        if (AComponent == FMainMenu) FMainMenu = nullptr;
        // The merge is no longer valid once either menu goes, so the child menu is dropped in both
        // cases.
        FChildMenu = nullptr;
        if (!destroying) {
            RebuildItems();
            Invalidate();
        }
        return;
    }
    // A menu item freed under the bar: its object forgets it and the items are built again
    // once the item has left its menu.
    for (auto& o : FStrip.Objects())
        if (auto* item = dynamic_cast<TskSkinMainMenuBarItem*>(o.get());
            item && item->MenuItem == AComponent) {
            // SavedEnabled is cleared too, so that LayoutObjects cannot re-enable the item when it
            // returns from overflow.
            item->Enabled = item->SavedEnabled = false;
            item->Visible = false;
            // Posting defers the rebuild until the freed item has left its menu; rebuilding here
            // would still list it.
            if (!destroying && HandleAllocated()) PostMessage(Handle(), kRebuildMessage, 0, 0);
        }
}

// ---- objects

TskMenuBarObject* TskSkinMainMenuBar::Object(int Index) const {
    return static_cast<TskMenuBarObject*>(FStrip.At(Index));
}

TskSkinMainMenuBarItem* TskSkinMainMenuBar::Item(int Index) const {
    // Item indexes skip the child buttons: with four buttons, Item(2) is Object(6).
    return dynamic_cast<TskSkinMainMenuBarItem*>(Object(Index + FChildButtonCount));
}

TskSkinMainMenuBarItem* TskSkinMainMenuBar::FindItem(const TMenuItem* MenuItem) const {
    for (int i = 0; i < ItemCount(); ++i)
        if (Item(i)->MenuItem == MenuItem) return Item(i);
    return nullptr;
}

TskSkinMainMenuBarButton* TskSkinMainMenuBar::ChildButton(int Command) const {
    for (int i = 0; i < FChildButtonCount; ++i)
        if (auto* b = dynamic_cast<TskSkinMainMenuBarButton*>(Object(i)); b && b->command == Command)
            return b;
    return nullptr;
}

TskSkinMainMenuBarItem* TskSkinMainMenuBar::PressedItem() const {
    for (int i = 0; i < ItemCount(); ++i)
        if (Item(i)->Pressed) return Item(i);
    return nullptr;
}

// Objects may be freed while one of them runs (a command closing the child rebuilds the bar):
// they stay alive until the bar's current message unwinds.
void TskSkinMainMenuBar::FreeObjects() {
    FStrip.Clear();
    FChildButtonCount = 0;
}

TMainMenu* TskSkinMainMenuBar::FindChildMenu() const {
    if (FChildMenuAssigned) return FChildMenuAssigned;
    // Without an explicitly assigned child menu, only an MDI main form looks for one.
    if (!FSkinForm || !FSkinForm->Form() || FSkinForm->Form()->FormStyle() != fsMDIForm) return nullptr;
    // A child or menu on its way out tells the bar while still listed: it must not come back.
    return ActiveChildMainMenu(FSkinForm->Form());
}

void TskSkinMainMenuBar::RebuildItems() {
    FreeObjects();
    // State is reset before the early return, so a bar with no main menu ends up empty.
    FChildMenu = nullptr;
    FMergedWithChild = false;
    FOverflow = FMarkHot = false;
    if (!FMainMenu) return;
    FChildMenu = FindChildMenu();
    // A child showing the form's own menu is not merged with it.
    if (FChildMenu == FMainMenu) FChildMenu = nullptr;
    const TskDataSkinMainMenuItem* record = nullptr;
    if (SkinRecordInUse() && !FRecord.menubaritem.empty()) {
        const int i = FSkinData->IndexOfObjectRecord(FRecord.menubaritem);
        // When the skin lacks the named item record, the items get a null record.
        record = i >= 0 ? dynamic_cast<const TskDataSkinMainMenuItem*>(FSkinData->ObjectRecord(i)) : nullptr;
    }
    FMergedWithChild = FChildMenu != nullptr;
    // The published ScrollMenu is switched off while merged, since the overflow mark is not used
    // then.
    if (FMergedWithChild) ScrollMenu = false;
    std::vector<TMenuItem*> items;
    TMenuItem* own = FMainMenu->Items();
    if (FMergedWithChild) {
        TMenuItem* child = FChildMenu->Items();
        // True when the child menu has an item in this group; such groups of the form are replaced
        // by the child's.
        auto inChild = [&](int group) {
            for (int i = 0; i < child->Count(); ++i)
                if (child->Items(i)->GroupIndex == group) return true;
            return false;
        };
        for (int i = 0; i < own->Count(); ++i)
            if (!inChild(own->Items(i)->GroupIndex)) items.push_back(own->Items(i));
        for (int i = 0; i < child->Count(); ++i)
            items.push_back(child->Items(i));
        // Equal group indexes keep their order: the form's items before the child's.
        std::stable_sort(items.begin(), items.end(), [](const TMenuItem* a, const TMenuItem* b) {
            return a->GroupIndex < b->GroupIndex;
        });
    } else {
        for (int i = 0; i < own->Count(); ++i)
            items.push_back(own->Items(i));
    }
    for (TMenuItem* m : items) {
        // Invisible or dying menu items get no object on the bar.
        if (!m->Visible || (m->ComponentState() & csDestroying)) continue;
        FStrip.Add(std::make_unique<TskSkinMainMenuBarItem>(this, record, m));
    }
    // The buttons were freed by FreeObjects, so they are created again and their enabled state
    // set.
    if (FChildButtonsShown) {
        CreateChildButtons();
        SetChildButtonsEnabled();
    }
    LayoutObjects();
}

void TskSkinMainMenuBar::UpdateItems() {
    RebuildItems();
    Invalidate();
    ResetIndexes();
    FStrip.EnableTrackTimer(true);
}

// ---- skin

void TskSkinMainMenuBar::GetSkinData() {
    TskSkinControl::GetSkinData();
    FPicture = nullptr;
    if (FSkinIndex == -1) return;
    TskDataSkinMainMenuBar r{String()};
    const TskBitmap* pic = KeepRecord(SkinRecord(), r) ? FSkinData->ActivePicture(r.pictureindex) : nullptr;
    // A record that cannot compose its picture leaves the bar in the plain look.
    if (!pic || pic->Empty() || IsEmptySkinRect(r.skinrect)) {
        FSkinIndex = -1;
        return;
    }
    FPicture = pic;
    FRecord = r;
}

void TskSkinMainMenuBar::ResetSkinIndex() {
    TskSkinControl::ResetSkinIndex();
    FPicture = nullptr;
    FreeObjects();
}

void TskSkinMainMenuBar::ChangeSkinData() {
    GetSkinData();
    RebuildItems();
    if (SkinRecordInUse())
        SetBounds(Left(), Top(), Width(), HeightOfRect(FRecord.skinrect));
    else if (FDefaultHeight > 0)
        SetBounds(Left(), Top(), Width(), FDefaultHeight);
    LayoutObjects();
    Invalidate();
}

void TskSkinMainMenuBar::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    if (SkinRecordInUse() && HeightOfRect(FRecord.skinrect) > 0) AHeight = HeightOfRect(FRecord.skinrect);
    TskSkinControl::SetBounds(ALeft, ATop, AWidth, AHeight);
}

void TskSkinMainMenuBar::Resize() {
    TskSkinControl::Resize();
    LayoutObjects();
    Invalidate();
}

bool TskSkinMainMenuBar::EffectsOn() const {
    return FSkinData && !FSkinData->Empty() && FSkinData->EnableSkinEffects;
}

TskSkinData* TskSkinMainMenuBar::MenuSkin() const {
    if (FSkinForm && FSkinForm->Menus().MenusSkinData()) return FSkinForm->Menus().MenusSkinData();
    return FSkinForm ? FSkinForm->SkinData() : FSkinData;
}

// ---- layout

void TskSkinMainMenuBar::CalcItemArea() {
    const int W = Width(), H = Height();
    // With a skin, the right edge keeps the picture's right margin: skinrect width 200 and
    // itemsrect.Right 180 leave 20, so a 500-wide bar ends items at 480.
    if (SkinRecordInUse())
        FItemArea = {FRecord.itemsrect.Left, FRecord.itemsrect.Top,
                     W - (WidthOfRect(FRecord.skinrect) - FRecord.itemsrect.Right), FRecord.itemsrect.Bottom};
    else
        FItemArea = {2, 2, W - 2, H - 2};
    // The buttons are placed only when exactly four exist.
    if (!FChildButtonsShown || FChildButtonCount != 4) return;
    // System menu at the left end; close outermost at the right, then maximize, then minimize.
    for (int i = 0; i < 4; ++i) {
        auto* b = static_cast<TskSkinMainMenuBarButton*>(Object(i));
        // Buttons default to squares of the item area's height; a skinned button with a picture
        // uses its own rect's size.
        int bw = FItemArea.Height(), bh = FItemArea.Height();
        if (b->HasSkinRecord && b->ObjectPicture && !IsEmptySkinRect(b->skinrect)) {
            bw = WidthOfRect(b->skinrect);
            bh = HeightOfRect(b->skinrect);
        }
        // Centred vertically: area top 2, height 20 and button height 16 give top 4.
        const int top = FItemArea.Top + FItemArea.Height() / 2 - bh / 2;
        // The first button goes at the left; the rest stack inward from the right, each taking its
        // width plus a 2-pixel gap off the item area.
        if (i == 0) {
            b->ObjectRect = {FItemArea.Left, top, FItemArea.Left + bw, top + bh};
            FItemArea.Left += bw + 2;
        } else {
            b->ObjectRect = {FItemArea.Right - bw, top, FItemArea.Right, top + bh};
            FItemArea.Right -= bw + 2;
        }
    }
}

void TskSkinMainMenuBar::LayoutObjects() {
    CalcItemArea();
    FOverflow = false;
    if (ItemCount() == 0) return;
    // The 1×1 bitmap only supplies a canvas for measuring text.
    TBitmap scratch(1, 1);
    // Keeps the 5 pixels that MarkRect uses free when the mark is shown.
    const int limit = FItemArea.Right - (MarkInUse() ? 5 : 0);
    int left = FItemArea.Left;
    for (int i = 0; i < ItemCount(); ++i) {
        TskSkinMainMenuBarItem* item = Item(i);
        const int w = item->MeasureWidth(scratch.Canvas());
        const int bottom =
            item->HasSkinRecord ? FItemArea.Top + HeightOfRect(item->skinrect) : FItemArea.Bottom;
        item->ObjectRect = {left, FItemArea.Top, left + w, bottom};
        left = item->ObjectRect.Right;
        // Since left accumulates, every item after the first overflowing one overflows too; its
        // Enabled is saved and cleared, and restored when a later layout fits it again.
        if (item->ObjectRect.Right > limit) {
            FOverflow = true;
            if (item->ShownOnBar) {
                item->SavedEnabled = item->Enabled;
                item->Enabled = false;
                item->ShownOnBar = false;
            }
        } else if (!item->ShownOnBar) {
            item->ShownOnBar = true;
            item->Enabled = item->SavedEnabled;
        }
    }
    // Without overflow the mark is not drawn, so it cannot stay hot.
    if (!FOverflow) FMarkHot = false;
}

bool TskSkinMainMenuBar::MarkInUse() const {
    // The engine lists a merged menu's hidden items in another order than the bar: no mark then.
    return ScrollMenu && !FMergedWithChild;
}

TRect TskSkinMainMenuBar::MarkRect() const {
    return {FItemArea.Right - 5, FItemArea.Top, FItemArea.Right, FItemArea.Bottom};
}

// ---- painting

void TskSkinMainMenuBar::DrawMark(TCanvas& Canvas) {
    TskColor color;
    if (SkinRecordInUse())
        color = FMarkHot ? FRecord.trackmarkactivecolor : FRecord.trackmarkcolor;
    else
        color = TskColor(RgbOf(FMarkHot ? clBtnText : clBtnShadow));
    DrawArrowGlyph(Canvas.Handle(), MarkRect(), color, 2);
}

void TskSkinMainMenuBar::PaintBar(TBitmap& Bitmap) {
    TCanvas& c = Bitmap.Canvas();
    const int W = Bitmap.Width(), H = Bitmap.Height();
    if (SkinRecordInUse()) {
        TskBitmap face;
        // The face is stretched to the bar's width, keeping the picture's left and right margins
        // unscaled.
        ComposeHorzSkinPicture(FRecord.itemsrect.Left,
                               WidthOfRect(FRecord.skinrect) - FRecord.itemsrect.Right, face, false, W,
                               FRecord.skinrect, *FPicture);
        // The fill first covers whatever the composed face does not.
        FillColor(c, {0, 0, W, H}, clBtnFace);
        if (!face.Empty()) DrawSkin(c, 0, 0, face);
    } else {
        FillColor(c, {0, 0, W, H}, clBtnFace);
    }
    // Layout is redone at paint time so object rects match the bitmap's current size.
    LayoutObjects();
    for (int i = 0; i < ObjectCount(); ++i)
        if (TskMenuBarObject* o = Object(i); o->Visible) o->Draw(c);
    if (FOverflow && MarkInUse()) DrawMark(c);
}

void TskSkinMainMenuBar::CreateControlDefaultImage(TBitmap& Bitmap) {
    PaintBar(Bitmap);
}

void TskSkinMainMenuBar::CreateControlSkinImage(TBitmap& Bitmap) {
    PaintBar(Bitmap);
}

void TskSkinMainMenuBar::DrawObject(TskStripObject* Object) {
    if (!Object || !HandleAllocated()) return;
    const TRect& r = Object->ObjectRect;
    // Only the object's rect is invalidated, without erasing; it is redrawn in the next paint.
    InvalidateRect(Handle(), &r, FALSE);
}

// ---- the strip's host

HWND TskSkinMainMenuBar::StripWindow() const {
    return HandleAllocated() ? WindowHandle() : nullptr;
}

void TskSkinMainMenuBar::StripTrackTick() {
    TPoint p;
    GetCursorPos(p);
    if (HandleAllocated()) p = ScreenToClient(p);
    // With the cursor off the bar, hot state is cleared and the timer stops; the timer exists to
    // notice the mouse leaving without a move message.
    if (!HandleAllocated() || !TRect{0, 0, Width(), Height()}.Contains(p)) {
        TrackMouse(-1, -1);
        FStrip.EnableTrackTimer(false);
        return;
    }
    TrackMouse(p.X, p.Y);
}

// ---- mouse

void TskSkinMainMenuBar::TrackMouse(int X, int Y) {
    // The keyboard keeps its item when the mouse leaves.
    FStrip.Track(X, Y, true, FKeyboardMode && FStrip.HotIndex() >= FChildButtonCount);
    if (FOverflow && MarkInUse()) {
        const bool hot = MarkRect().Contains(X, Y);
        if (hot != FMarkHot) {
            FMarkHot = hot;
            if (HandleAllocated()) {
                const TRect r = MarkRect();
                InvalidateRect(Handle(), &r, FALSE);
            }
        }
    }
}

void TskSkinMainMenuBar::OpenOverflowMenu() {
    // Requires the mark to be in use, so the bar is unmerged and its items match the form's own
    // menu.
    if (!FSkinForm || !FSkinForm->Menus().SkinMenu() || !FMainMenu || !MarkInUse()) return;
    const TskSkinMainMenuBarItem* first = nullptr;
    for (int i = 0; i < ItemCount() && !first; ++i)
        if (!Item(i)->ShownOnBar && Item(i)->MenuItem) first = Item(i);
    if (!first) return;
    // The engine counts every child, the invisible ones too: start at the first hidden item.
    const int start = FMainMenu->Items()->IndexOf(first->MenuItem);
    if (start < 0) return;
    const TRect m = MarkRect();
    const TPoint tl = ClientToScreen(m.TopLeft()), br = ClientToScreen(m.BottomRight());
    FSkinForm->Menus().Open();
    // On success the engine keeps the mouse grab; on failure the opening done by Open is undone.
    if (FSkinForm->Menus().SkinMenu()->Popup(this, FSkinData, start, {tl.X, tl.Y, br.X, br.Y},
                                             FMainMenu->Items(), false))
        FSkinForm->Menus().HoldMenuGrab();
    else
        FSkinForm->Menus().Close();
}

bool TskSkinMainMenuBar::PopupItemMenu(TskSkinMainMenuBarItem* Item) {
    if (!FSkinForm || !FSkinForm->Menus().SkinMenu() || !Item || !Item->MenuItem) return false;
    // Opening an item's menu enters menu-bar mode if it is not on yet.
    if (!FSkinForm->Menus().MenuBarMode()) FSkinForm->Menus().EnterMenuBarMode(this);
    const TPoint tl = ClientToScreen(Item->ObjectRect.TopLeft());
    const TPoint br = ClientToScreen(Item->ObjectRect.BottomRight());
    FSkinForm->Menus().Open();
    // The button stays down while the menu is open; the popup takes the mouse from here.
    FStrip.DropCapture();
    return FSkinForm->Menus().SkinMenu()->Popup(this, FSkinData, 0, {tl.X, tl.Y, br.X, br.Y}, Item->MenuItem,
                                                PopupToUp);
}

void TskSkinMainMenuBar::CloseMenuKeepMode() {
    if (!FSkinForm) return;
    // Visible levels are closed from the top, and the engine ends the skin menu, while the bar's
    // menu mode is left as it is.
    if (FSkinForm->Menus().SkinMenu() && FSkinForm->Menus().SkinMenu()->MenuVisible())
        FSkinForm->Menus().SkinMenu()->CloseLevels(0);
    FSkinForm->Menus().EndSkinMenu();
}

void TskSkinMainMenuBar::LeaveOtherItems(const TskMenuBarObject* Except) {
    for (int i = 0; i < ItemCount(); ++i)
        if (TskSkinMainMenuBarItem* item = Item(i); item != Except && item->IsActive) {
            item->MouseLeave();
            return;
        }
}

void TskSkinMainMenuBar::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TskSkinControl::MouseDown(Button, Shift, X, Y);
    TrackMouse(X, Y);
    // A press taken by the strip's hot object goes no further.
    if (FStrip.PressHot(X, Y, Button, (Shift & ssDouble) != 0)) return;
    if (Button != mbLeft) return;
    if (FOverflow && MarkInUse() && MarkRect().Contains(X, Y)) {
        OpenOverflowMenu();
        return;
    }
    // A press beside the items ends the menu mode, as a press anywhere else in the form does.
    if (FSkinForm && FSkinForm->Menus().MenuBarMode())
        FSkinForm->Menus().LeaveMenuBarMode();
    else if (FSkinForm && FSkinForm->Menus().SkinMenu() && FSkinForm->Menus().SkinMenu()->MenuVisible())
        FSkinForm->Menus().SkinMenu()->CloseMenu();
}

void TskSkinMainMenuBar::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TskSkinControl::MouseUp(Button, Shift, X, Y);
    // Release runs only for a pressed object; CancelPress always clears the press state
    // afterwards.
    if (FStrip.PressedObject()) {
        TrackMouse(X, Y);
        FStrip.Release(X, Y, Button);
    }
    FStrip.CancelPress();
}

void TskSkinMainMenuBar::MouseMove(TShiftState Shift, int X, int Y) {
    TskSkinControl::MouseMove(Shift, X, Y);
    TrackMouse(X, Y);
    // The timer is started so that the mouse leaving is noticed.
    FStrip.EnableTrackTimer(true);
}

void TskSkinMainMenuBar::WndProc(TMessage& Message) {
    // Objects that go while the bar handles a message live until it returns.
    TskObjectStrip::THold hold(FStrip);
    switch (Message.Msg) {
    // After the skin menu closes, a pressed button with command 3 pops up again, and also loses
    // its hot look unless the mouse is still over it.
    case WM_SKINMENUCLOSED:
        for (int i = 0; i < FChildButtonCount; ++i) {
            auto* b = static_cast<TskSkinMainMenuBarButton*>(Object(i));
            if (b->command != 3 || !b->Pressed) continue;
            b->Pressed = false;
            if (FStrip.HotIndex() != i) b->IsActive = b->MouseInside = false;
            DrawObject(b);
        }
        Message.Result = 0;
        return;
    // The rebuild posted from Notification, run once the freed item is out of its menu.
    case kRebuildMessage:
        RebuildItems();
        Invalidate();
        return;
    // Leaving clears the hot object and mark, then the base class handles the message too.
    case CM_MOUSELEAVE:
        TrackMouse(-1, -1);
        break;
    default:
        break;
    }
    TskSkinControl::WndProc(Message);
}

} // namespace vd
