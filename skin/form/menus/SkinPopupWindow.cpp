/*
 * Shows one level of a skinned pop-up menu and runs it until it is retired. ShowLevel or
 * ShowMergedLevel collects the visible children and builds one item per child. Place then sizes
 * the level (width, height, fitted skin geometry, item layout and mask region), positions it with
 * CalcMenuShowPosition and shows it without activation. Three component timers drive the level: a
 * cursor poll that stands in for mouse capture, item morph and frame effects, and a first-level
 * fade-in. A separate window timer drives scrolling. A non-null FItemRecord means skinned
 * geometry, and it is only ever set together with FSkin, FWindowRecord and FLevelPicture.
 */
#include "skin/form/menus/SkinPopupWindow.h"

#include "platform/gfx/Gdi.h"
#include "platform/vcl/ActnList.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/ImageList.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/Timer.h"
#include "platform/win/Messages.h"
#include "platform/win/Windows.h"
#include "skin/controls/SkinPaint.h"
#include "skin/core/SkinData.h"
#include "skin/core/SkinGdi.h"
#include "skin/core/SkinGeometry.h"
#include "skin/core/SkinGlyphs.h"
#include "skin/core/SkinMaskRegion.h"
#include "skin/core/SkinPlatform.h"
#include "skin/form/menus/SkinMenu.h"
#include "skin/form/menus/SkinMenuItem.h"
#include "skin/store/SkinObjectRecords.h"
#include "skin/store/SkinWindowRecords.h"

#include <algorithm>

namespace vd {

namespace {
// The children of Item from Start on that a level shows: visible ones, and with line
// reduction no leading, trailing or doubled separators (the menu itself is left alone).
void CollectChildren(TMenuItem* item, int start, std::vector<TMenuItem*>& out) {
    if (!item) return;
    TMenu* menu = item->GetParentMenu();
    const bool reduce = menu && menu->AutoLineReduction;
    // Marks where this call's output begins, so a merged second call judges its own leading and
    // trailing separators without looking at items the first call added.
    const size_t first = out.size();
    for (int i = std::max(start, 0); i < item->Count(); ++i) {
        TMenuItem* child = item->Items(i);
        // Updating the action first lets it change Visible before the check below.
        if (TBasicAction* action = child->Action()) action->Update();
        if (!child->Visible) continue;
        // Example: children [line, A, line, line, B, line] give [A, line, B]; the trailing line is
        // removed by the loop below.
        if (reduce && child->IsLine() && (out.size() == first || out.back()->IsLine())) continue;
        out.push_back(child);
    }
    if (reduce)
        while (out.size() > first && out.back()->IsLine())
            out.pop_back();
}

// Returns the first menu-item record in the skin's object records, or nullptr, in which case
// BuildItems keeps the level plain.
const TskDataSkinMenuItem* FirstMenuItemRecord(const TskSkinData& skin) {
    for (const auto& r : skin.ObjectRecords())
        if (auto* m = dynamic_cast<const TskDataSkinMenuItem*>(r.get())) return m;
    return nullptr;
}
} // namespace

// Example: work area 0..768 (mid 384), anchor {100,700,180,720}, height 200, no flags. Here
// 720+200 exceeds 768 and the top 700 is not above mid. Since 700-200 >= 0, y is 500, the level is
// not moved, and x is 100.
TPoint CalcMenuShowPosition(const TskMenuPlacement& P) {
    const TRect& r = P.Anchor;
    const TRect& a = P.WorkArea;
    const int w = P.Width, h = P.Height, t = P.ItemsTop;
    const int mid = a.Top + a.Height() / 2;
    bool moved = false;
    int y;
    if (P.FullHeight) {
        y = a.Top;
    } else if (P.SubLevel) {
        // ItemsTop is subtracted so the first item row lines up with the anchor. When it would run
        // past the bottom, an anchor in the upper half pins the level to the bottom edge.
        // Otherwise its last row aligns with the anchor's bottom, clamped to the top.
        if (r.Top + h - t > a.Bottom)
            y = r.Top < mid ? a.Bottom - h : std::max(r.Bottom - h + t, a.Top);
        else
            y = r.Top - t;
    } else if (P.Above) {
        if (r.Top - h < a.Top) {
            if (r.Top < mid) {
                y = r.Bottom;
                if (r.Bottom + h > a.Bottom) {
                    y = a.Bottom - h;
                    moved = true;
                }
            } else {
                y = a.Top;
                moved = true;
            }
        } else {
            y = r.Top - h;
        }
    } else if (r.Bottom + h > a.Bottom) {
        if (r.Top < mid) {
            y = a.Bottom - h;
            moved = true;
        } else if (r.Top - h < a.Top) {
            y = a.Top;
            moved = true;
        } else {
            y = r.Top - h;
        }
    } else {
        y = r.Bottom;
    }
    int x;
    // Opens beside the anchor. Example: w 150, a.Right 1024, r.Right 900: since 900+151 exceeds
    // 1024, x becomes r.Left-151.
    if (P.SubLevel || P.FullHeight || moved)
        x = r.Right + w + 1 > a.Right ? r.Left - w - 1 : r.Right + 1;
    else if (r.Left + w > a.Right)
        x = a.Right - w;
    else if (r.Left < a.Left)
        x = a.Left;
    else
        x = r.Left;
    return {x, y};
}

// The timers are owned by this control and start disabled. Place enables the poll timer (50 ms)
// and, when fading, the fade timer (6 ms). The effect timer (20 ms) stops itself once a tick
// changes nothing.
TskSkinPopupWindow::TskSkinPopupWindow(TskSkinMenu* Menu) : TCustomControl(Menu), FMenu(Menu) {
    FVisible = false;
    FPollTimer = new TTimer(this);
    FPollTimer->SetEnabled(false);
    FPollTimer->SetInterval(50);
    FPollTimer->OnTimer = [this](TObject*) { PollTimerTick(); };
    FEffectTimer = new TTimer(this);
    FEffectTimer->SetEnabled(false);
    FEffectTimer->SetInterval(20);
    FEffectTimer->OnTimer = [this](TObject*) { EffectTimerTick(); };
    FFadeTimer = new TTimer(this);
    FFadeTimer->SetEnabled(false);
    FFadeTimer->SetInterval(6);
    FFadeTimer->OnTimer = [this](TObject*) { FadeTimerTick(); };
}

void TskSkinPopupWindow::CreateParams(TCreateParams& Params) {
    TCustomControl::CreateParams(Params);
    Params.Style = WS_POPUP;
    // Never activated: the menu leaves the focus where it was (and is override-redirect on X11).
    Params.ExStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE;
    // CS_SAVEBITS lets the system restore the pixels under the pop-up when it hides, instead of
    // repainting the windows below.
    Params.ClassStyle |= CS_SAVEBITS;
    if (IsWindowsXPVersion()) Params.ClassStyle |= CS_DROPSHADOW;
    Params.WndParent = nullptr;
    Params.WinClassName = "TskSkinPopupWindow";
}

// Clicks return MA_NOACTIVATE so the level never takes activation. Painting goes straight to
// PaintLevel. Only the scroll window timer is handled here; other timer ids fall through to the
// base class.
void TskSkinPopupWindow::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case WM_MOUSEACTIVATE:
        Message.Result = MA_NOACTIVATE;
        return;
    case WM_ERASEBKGND:
        Message.Result = 1; // the paint covers the whole level
        return;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        BeginPaint(Handle(), ps);
        PaintLevel(ps.hdc);
        EndPaint(Handle(), ps);
        Message.Result = 0;
        return;
    }
    case WM_TIMER:
        if (Message.WParam == ScrollTimerId) {
            ScrollTimerTick();
            return;
        }
        break;
    default:
        break;
    }
    TCustomControl::Dispatch(Message);
}

void TskSkinPopupWindow::Notification(TComponent* AComponent, TOperation Operation) {
    TCustomControl::Notification(AComponent, Operation);
    // Only removals matter: a menu item that goes away must not stay referenced by an item of this
    // level.
    if (Operation != opRemove) return;
    if (auto* mi = dynamic_cast<TMenuItem*>(AComponent)) ForgetMenuItem(mi);
}

// Nulls the references instead of removing items, so indexes such as FHotIndex and FFirstShown
// stay valid. The engine is told once, however many items matched.
void TskSkinPopupWindow::ForgetMenuItem(const TMenuItem* Item) {
    bool found = false;
    for (auto& item : FItems)
        if (item->MenuItem == Item) {
            item->MenuItem = nullptr;
            found = true;
        }
    if (found) FMenu->MenuItemGone();
}

// Linear search by identity; returns -1 when the item is not in this level.
int TskSkinPopupWindow::IndexOfItem(const TskSkinMenuItem* Item) const {
    for (int i = 0; i < ItemCount(); ++i)
        if (FItems[static_cast<size_t>(i)].get() == Item) return i;
    return -1;
}

// Both fonts take the skin's character set (its string table's), else the default font's.
void TskSkinPopupWindow::SelectDefaultFont(TCanvas& C) const {
    C.Font().Assign(FMenu->DefaultItemFont());
    C.Font().SetCharset(SkinCharSet(FMenu->SkinData(), FMenu->DefaultItemFont()));
}

void TskSkinPopupWindow::SelectItemFont(TCanvas& C) const {
    // The record's font is used only on a skinned level whose engine has UseSkinFont set.
    if (FItemRecord && FMenu->UseSkinFont) {
        SetSkinFont(C.Font(), *FItemRecord, clWindowText);
        C.Font().SetCharset(SkinCharSet(FMenu->SkinData(), FMenu->DefaultItemFont()));
    } else {
        SelectDefaultFont(C);
    }
}

// Every skin field is cleared first, so a level is either fully skinned (all four set) or fully
// plain.
void TskSkinPopupWindow::BuildItems(const std::vector<TMenuItem*>& Children, TComponent* Images) {
    FSkin = nullptr;
    FWindowRecord = nullptr;
    FItemRecord = nullptr;
    FLevelPicture = FLevelMask = nullptr;
    TskSkinData* skin = FMenu->SkinData();
    if (skin && !skin->Empty() && skin->PopupWindow().windowpictureindex != -1) {
        const TskDataSkinPopupWindow& rec = skin->PopupWindow();
        const TskBitmap* picture = skin->ActivePicture(rec.windowpictureindex);
        const TskDataSkinMenuItem* itemRecord = FirstMenuItemRecord(*skin);
        // Without its picture or a menu-item record to size the items, the level is plain.
        if (picture && !picture->Empty() && itemRecord) {
            FSkin = skin;
            FWindowRecord = &rec;
            FItemRecord = itemRecord;
            FLevelPicture = picture;
            // The mask may be null; SizeLevel then skips the window region.
            FLevelMask = skin->ActivePicture(rec.maskpictureindex);
        }
    }
    auto* images = dynamic_cast<TCustomImageList*>(Images);
    FImages = images;
    // Example: 16-pixel images give a 21-pixel glyph column; without an image list it is 19.
    FGlyphColumnWidth = images ? images->Width() + 5 : 19;
    for (TMenuItem* child : Children)
        FItems.push_back(std::make_unique<TskSkinMenuItem>(this, FItemRecord, child));
}

int TskSkinPopupWindow::ItemHeight(const TskSkinMenuItem& Item) const {
    // Separators use the divider rectangle's height (4 when plain); other items use their skin
    // rectangle or the engine's DefaultItemHeight.
    if (Item.IsSeparator()) return FItemRecord ? HeightOfRect(FItemRecord->dividerrect) : 4;
    return FItemRecord ? HeightOfRect(Item.SkinRect()) : FMenu->DefaultItemHeight;
}

int TskSkinPopupWindow::ItemTextWidth(TCanvas& C, const TskSkinMenuItem& Item) const {
    // An item whose menu item was forgotten counts as 2 pixels wide.
    if (!Item.MenuItem) return 2;
    String text = Item.MenuItem->Caption();
    if (Item.MenuItem->ShortCut != 0) text += "  " + ShortCutToText(Item.MenuItem->ShortCut);
    TRect r{0, 0, 0, 0};
    // DT_CALCRECT only measures with the canvas's current font and draws nothing, so the caller
    // must select the item font first.
    C.DrawText(text, r, DT_CALCRECT | DT_SINGLELINE);
    return r.Width() + 2;
}

// Measures on a 1x1 scratch bitmap so no window handle is needed.
int TskSkinPopupWindow::LevelWidth() const {
    TBitmap scratch(1, 1);
    TCanvas& c = scratch.Canvas();
    SelectItemFont(c);
    int a = 0;
    for (const auto& item : FItems)
        a = std::max(a, ItemTextWidth(c, *item));
    // Example: glyph column 21 and widest text 100 give b = 140; a plain level is then 150 wide.
    const int b = FGlyphColumnWidth + a + 19;
    if (!FItemRecord) return b + 10;
    const TskDataSkinMenuItem& r = *FItemRecord;
    // A skinned level adds the item record's margins outside textrect within skinrect. It also
    // adds the picture's margin around itemsrect.
    const int itemWidth = b + r.textrect.Left + (WidthOfRect(r.skinrect) - r.textrect.Right);
    return itemWidth + (FLevelPicture->Width() - WidthOfRect(FWindowRecord->itemsrect));
}

// Not const: when MaxItemsInWindow caps the rows, it sets FScrolling and FLimitedByCount, which
// Place reads as "scroll, but not full height".
int TskSkinPopupWindow::LevelHeight() {
    int s = 0;
    for (const auto& item : FItems)
        s += ItemHeight(*item);
    const int plainExtra = FMerged ? 6 : 4;
    const int skinExtra = FItemRecord ? FLevelPicture->Height() - HeightOfRect(FWindowRecord->itemsrect) : 0;
    const int max = FMenu->MaxItemsInWindow;
    if (max > 0 && ItemCount() > max) {
        // The first item's row height stands for every row.
        const int rowHeight = FItemRecord && !FItems.empty() ? HeightOfRect(FItems.front()->SkinRect())
                                                             : FMenu->DefaultItemHeight;
        const int limited = max * rowHeight;
        FScrolling = FLimitedByCount = true;
        // Example: a cap of 10, 25 plain items of 20 pixels, not merged: 200 + 4 + 2*10 = 224,
        // leaving room for both marker bands.
        return (FItemRecord ? limited + skinExtra : limited + plainExtra) + 2 * MarkerBand;
    }
    return FItemRecord ? s + skinExtra : s + plainExtra;
}

void TskSkinPopupWindow::SizeLevel() {
    // Resets the scroll state before LevelHeight may set it again.
    FFirstShown = 0;
    FShownCount = ItemCount();
    FScrolling = FLimitedByCount = false;
    // A skin whose items rectangle exceeds its picture must not give a window of no size.
    const int w = std::max(LevelWidth(), 1);
    int h = std::max(LevelHeight(), 1);
    const TRect& wa = FMenu->WorkArea();
    // When the level is taller than the work area, it is clipped and scrolls with FLimitedByCount
    // false, which makes Place open it at full height. A work area of zero height is ignored.
    if (wa.Height() > 0 && h > wa.Height()) {
        h = wa.Height();
        FScrolling = true;
        FLimitedByCount = false;
    }
    // Bounds must be set first: FitToSize reads Width and Height, LayoutItems uses the fitted
    // rectangle, and the region uses the fitted corners.
    SetBounds(Left(), Top(), w, h);
    FitToSize();
    LayoutItems();
    if (FLevelMask) SetLevelRegion();
}

// Keeps each corner point's and the items rectangle's distance from the right and bottom edges as
// in the picture. Example: picture 200 wide, itemsrect.Right 190, window 300: fitted right is 290.
// A plain level uses a 2-pixel inset.
void TskSkinPopupWindow::FitToSize() {
    const int w = Width(), h = Height();
    if (!FItemRecord) {
        FFittedItemsRect = {2, 2, w - 2, h - 2};
        return;
    }
    const TskDataSkinPopupWindow& rec = *FWindowRecord;
    const int pw = FLevelPicture->Width(), ph = FLevelPicture->Height();
    FFitted.LeftTop = rec.lefttoppoint;
    FFitted.RightTop = {w - (pw - rec.righttoppoint.X), rec.righttoppoint.Y};
    FFitted.LeftBottom = {rec.leftbottompoint.X, h - (ph - rec.leftbottompoint.Y)};
    FFitted.RightBottom = {w - (pw - rec.rightbottompoint.X), h - (ph - rec.rightbottompoint.Y)};
    FFittedItemsRect = {rec.itemsrect.Left, rec.itemsrect.Top, w - (pw - rec.itemsrect.Right),
                        h - (ph - rec.itemsrect.Bottom)};
    FFitted.Client = FFittedItemsRect;
}

void TskSkinPopupWindow::SetLevelRegion() {
    const TskDataSkinPopupWindow& rec = *FWindowRecord;
    const TskSkinCorners old{rec.lefttoppoint, rec.righttoppoint, rec.leftbottompoint, rec.rightbottompoint,
                             rec.itemsrect};
    // Maps the mask from the picture's corner points to the fitted ones; when no region results,
    // the window keeps its rectangle.
    auto region = BuildSkinRegion(old, FFitted, Width(), *FLevelMask);
    if (!region) return;
    UniqueRegion handle = CreateSkinRegionHandle(*region);
    if (handle) SetWindowRgn(Handle(), handle.Release(), TRUE); // the window owns it now
}

// Stacks items downward from FFirstShown, each as wide as the fitted rectangle. The first item
// that does not fit still gets its rectangle but is not marked shown, and the loop stops there.
void TskSkinPopupWindow::LayoutItems() {
    int top = FFittedItemsRect.Top, bottom = FFittedItemsRect.Bottom;
    if (FScrolling) {
        // Example: items rectangle 2..222 while scrolling leaves 12..212, so ten 20-pixel rows are
        // shown.
        top += MarkerBand;
        bottom -= MarkerBand;
    }
    FShownCount = 0;
    int i = FFirstShown;
    for (; i < ItemCount(); ++i) {
        TskSkinMenuItem& item = *FItems[static_cast<size_t>(i)];
        const int h = ItemHeight(item);
        item.ItemRect = {FFittedItemsRect.Left, top, FFittedItemsRect.Right, top + h};
        if (top + h > bottom) break;
        item.Shown = true;
        ++FShownCount;
        top += h;
    }
    // Only a scrolling level clears Shown on items outside the page.
    if (FScrolling) {
        for (int k = 0; k < ItemCount(); ++k)
            if (k < FFirstShown || k >= FFirstShown + FShownCount)
                FItems[static_cast<size_t>(k)]->Shown = false;
    }
}

void TskSkinPopupWindow::Place(const TRect& R, bool SubLevel, bool Above) {
    // Sizing comes first because the placement needs the final size, the fitted items top and the
    // scroll flags.
    SizeLevel();
    TskMenuPlacement p;
    p.Anchor = R;
    p.WorkArea = FMenu->WorkArea();
    p.Width = Width();
    p.Height = Height();
    p.ItemsTop = FFittedItemsRect.Top;
    // Only a level scrolling because of the work area opens at full height; one capped by
    // MaxItemsInWindow is placed normally.
    p.FullHeight = FScrolling && !FLimitedByCount;
    p.SubLevel = SubLevel;
    p.Above = Above;
    FShowPos = CalcMenuShowPosition(p);
    SetBounds(FShowPos.X, FShowPos.Y, Width(), Height());
    HWND h = Handle();
    // Only a first level on a layered-window OS fades in, starting at alpha 0; other layered
    // levels start at AlphaBlendValue.
    const bool layered = IsLayeredWindowOS() && FMenu->AlphaBlend;
    const bool fade = layered && FMenu->AlphaBlendAnimation && FMenu->FirstLevel();
    if (layered) {
        SetWindowLong(h, GWL_EXSTYLE, GetWindowLong(h, GWL_EXSTYLE) | WS_EX_LAYERED);
        FAlpha = fade ? 0 : FMenu->AlphaBlendValue;
        SetWindowAlpha(h, FAlpha);
    }
    // SWP_SHOWWINDOW with SWP_NOACTIVATE shows the level top-most without taking the focus.
    SetWindowPos(h, HWND_TOPMOST, FShowPos.X, FShowPos.Y, 0, 0, SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOSIZE);
    FVisible = true;
    Invalidate();
    // The fade runs from a timer: the loop goes on while the level appears.
    if (fade) FFadeTimer->SetEnabled(true);
    FPollTimer->SetEnabled(true);
    EnterFirstItem();
}

// Searches every item, not just the shown page, for the first enabled non-separator. It marks that
// item KeySelected and enters it; FHotIndex stays -1 when there is none.
void TskSkinPopupWindow::EnterFirstItem() {
    FHotIndex = -1;
    for (int i = 0; i < ItemCount(); ++i) {
        TskSkinMenuItem& item = *FItems[static_cast<size_t>(i)];
        if (item.IsEnabled() && !item.IsSeparator()) {
            item.KeySelected = true;
            FHotIndex = i;
            item.Enter(true);
            return;
        }
    }
}

// StartIndex skips earlier children. Images come from the item's parent menu, and an empty level
// returns before Place, so its window is never shown.
void TskSkinPopupWindow::ShowLevel(const TRect& R, TMenuItem* Item, int StartIndex, bool SubLevel,
                                   bool Above) {
    std::vector<TMenuItem*> children;
    CollectChildren(Item, StartIndex, children);
    TMenu* menu = Item ? Item->GetParentMenu() : nullptr;
    BuildItems(children, menu ? menu->Images() : nullptr);
    if (FItems.empty()) return; // nothing to show: the engine closes the level
    Place(R, SubLevel, Above);
}

void TskSkinPopupWindow::ShowMergedLevel(const TRect& R, TMenuItem* First, TMenuItem* Second, int StartIndex,
                                         bool Above) {
    // Set before BuildItems so LevelHeight uses the larger plain extra of 6.
    FMerged = true;
    std::vector<TMenuItem*> children;
    CollectChildren(First, StartIndex, children);
    const int firstCount = First ? First->Count() : 0;
    // StartIndex counts across both items. Example: First has 5 children and StartIndex is 7, so
    // First yields nothing and Second starts at 2.
    CollectChildren(Second, std::max(StartIndex - firstCount, 0), children);
    TMenu* menu = First ? First->GetParentMenu() : nullptr;
    BuildItems(children, menu ? menu->Images() : nullptr);
    if (FItems.empty()) return;
    Place(R, false, Above);
}

void TskSkinPopupWindow::FadeTimerTick() {
    // Adds 10 per tick up to AlphaBlendValue. Example: a value of 200 is reached after 20 ticks,
    // about 120 ms at 6 ms.
    FAlpha = std::min(FAlpha + 10, static_cast<int>(FMenu->AlphaBlendValue));
    if (HandleAllocated()) SetWindowAlpha(WindowHandle(), FAlpha);
    if (FAlpha >= FMenu->AlphaBlendValue) FFadeTimer->SetEnabled(false);
}

void TskSkinPopupWindow::Retire() {
    FFadeTimer->SetEnabled(false);
    FPollTimer->SetEnabled(false);
    FEffectTimer->SetEnabled(false);
    if (HandleAllocated()) {
        // The scroll timer is a window timer, so it can only be killed while the handle exists.
        if (FScrollTimerOn) KillTimer(WindowHandle(), ScrollTimerId);
        SetWindowPos(WindowHandle(), nullptr, 0, 0, 0, 0,
                     SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    FScrollTimerOn = false;
    // Clearing FVisible makes any poll tick that still arrives return at once.
    FVisible = false;
}

void TskSkinPopupWindow::RedrawItem(TskSkinMenuItem* Item) {
    // Skips items off the page or hidden, and invalidates without erase because PaintLevel covers
    // the whole rectangle.
    if (!HandleAllocated() || !Item || !Item->Shown) return;
    InvalidateRect(WindowHandle(), &Item->ItemRect, FALSE);
}

// Mouse ---------------------------------------------------------------------------------------

void TskSkinPopupWindow::PollTimerTick() {
    // Stands in for mouse capture: ticks where the cursor has not moved do nothing. FLastMousePos
    // starts at -1,-1 so the first tick always tracks.
    if (!HandleAllocated() || !FVisible) return;
    TPoint screen;
    if (!GetCursorPos(screen)) return;
    const TPoint p = ScreenToClient(screen);
    if (p == FLastMousePos) return;
    if (WindowFromPoint(screen) == WindowHandle()) {
        TrackMouse(p.X, p.Y);
    } else if (FScrolling) {
        FScrollDirection = 0;
        InvalidateRect(WindowHandle(), nullptr, FALSE);
    }
    FLastMousePos = p;
}

// Both bands sit inside the fitted items rectangle, MarkerBand high, matching the rows LayoutItems
// reserves.
TRect TskSkinPopupWindow::UpBand() const {
    const TRect& r = FFittedItemsRect;
    return {r.Left, r.Top, r.Right, r.Top + MarkerBand};
}

TRect TskSkinPopupWindow::DownBand() const {
    const TRect& r = FFittedItemsRect;
    return {r.Left, r.Bottom - MarkerBand, r.Right, r.Bottom};
}

void TskSkinPopupWindow::TrackMouse(int X, int Y) {
    const TPoint p{X, Y};
    if (FScrolling) {
        const bool inUp = UpBand().Contains(p), inDown = DownBand().Contains(p);
        // Direction 1 scrolls up and 2 down. A scroll starts only on entering a band while idle
        // and only if CanScroll allows it; leaving both bands stops it.
        if (inUp && FScrollDirection == 0 && CanScroll(1)) {
            FScrollDirection = 1;
            StartScrollTimer();
        } else if (inDown && FScrollDirection == 0 && CanScroll(2)) {
            FScrollDirection = 2;
            StartScrollTimer();
        } else if (!inUp && !inDown && FScrollDirection != 0) {
            StopScroll();
        }
    }
    FPrevHotIndex = FHotIndex;
    // When the point is over no shown item, FHotIndex keeps its previous value.
    for (int i = 0; i < ItemCount(); ++i) {
        const TskSkinMenuItem& item = *FItems[static_cast<size_t>(i)];
        if (item.Shown && item.ItemRect.Contains(p)) {
            FHotIndex = i;
            break;
        }
    }
    // Guards an index set through SetHotIndex or left from an earlier item list.
    if (FHotIndex >= ItemCount()) FHotIndex = -1;
    if (FHotIndex == -1) return;
    TskSkinMenuItem& hot = *FItems[static_cast<size_t>(FHotIndex)];
    if (FHotIndex == FPrevHotIndex) {
        // The mouse takes over a key-selected item: the flag is cleared, and an item with children
        // is entered again as a mouse entry.
        if (hot.KeySelected) {
            hot.KeySelected = false;
            if (hot.HasChildren()) hot.Enter(false);
        }
        return;
    }
    if (FPrevHotIndex >= 0 && FPrevHotIndex < ItemCount()) {
        TskSkinMenuItem& old = *FItems[static_cast<size_t>(FPrevHotIndex)];
        if (old.IsEnabled() && !old.IsSeparator()) old.Leave();
    }
    if (hot.IsEnabled() && !hot.IsSeparator()) hot.Enter(false);
}

void TskSkinPopupWindow::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TCustomControl::MouseUp(Button, Shift, X, Y);
    // Tracking first makes the hot item follow the release point. A click then needs the left
    // button released inside that item's rectangle.
    TrackMouse(X, Y);
    if (Button != mbLeft || FHotIndex < 0 || FHotIndex >= ItemCount()) return;
    TskSkinMenuItem& hot = *FItems[static_cast<size_t>(FHotIndex)];
    if (hot.Shown && hot.ItemRect.Contains(X, Y) && !hot.IsSeparator()) hot.Click();
}

// Effects -------------------------------------------------------------------------------------

void TskSkinPopupWindow::EffectTimerTick() {
    // Effects run only on skinned levels.
    if (!FSkin) {
        FEffectTimer->SetEnabled(false);
        return;
    }
    bool changed = false;
    for (auto& p : FItems) {
        TskSkinMenuItem& item = *p;
        if (item.CanMorph() && item.IsMorphing()) {
            item.MorphStep();
            changed = true;
        } else if (item.CanAnimate()) {
            const int frames = item.ItemRecord()->framecount;
            // Frames rise while hot up to framecount + 1 (the test is <=) and fall back to 0 when
            // not hot.
            if (item.Hot && item.AnimFrame <= frames) {
                ++item.AnimFrame;
                RedrawItem(&item);
                changed = true;
            } else if (!item.Hot && item.AnimFrame > 0) {
                --item.AnimFrame;
                RedrawItem(&item);
                changed = true;
            }
        }
    }
    // The timer stops itself once no item changed.
    if (!changed) FEffectTimer->SetEnabled(false);
}

// Painting ------------------------------------------------------------------------------------

void TskSkinPopupWindow::DrawBackground(TskBitmap& B) const {
    const TskDataSkinPopupWindow& rec = *FWindowRecord;
    const TskSkinCorners old{rec.lefttoppoint, rec.righttoppoint, rec.leftbottompoint, rec.rightbottompoint,
                             rec.itemsrect};
    const TRect whole{0, 0, FLevelPicture->Width(), FLevelPicture->Height()};
    // Stretches the picture to the window size between the picture's corner points and the fitted
    // ones, using the record's stretch flags.
    ComposeWindowSkinPicture(old, FFitted, B, *FLevelPicture, whole, Width(), Height(), FScrolling,
                             {rec.leftstretch, rec.topstretch, rec.rightstretch, rec.bottomstretch});
}

void TskSkinPopupWindow::DrawMarkers(HDC DC) const {
    if (!FScrolling) return;
    TRect up, down;
    TskColor normal, active;
    if (FItemRecord) {
        up = UpBand();
        down = DownBand();
        normal = FWindowRecord->scrollmarkercolor;
        active = FWindowRecord->scrollmarkeractivecolor;
    } else {
        // Plain levels use fixed bands inset 3 pixels with system colours; skinned levels use the
        // record's colours.
        up = {3, 3, Width() - 3, 13};
        down = {3, Height() - 10, Width() - 3, Height() - 3};
        normal = static_cast<TskColor>(ColorToRGB(clBtnShadow));
        active = static_cast<TskColor>(ColorToRGB(clBtnText));
    }
    DrawArrowGlyph(DC, up, FScrollDirection == 1 ? active : normal, 3);
    DrawArrowGlyph(DC, down, FScrollDirection == 2 ? active : normal, 4);
}

void TskSkinPopupWindow::PaintLevel(HDC DC) {
    const int w = Width(), h = Height();
    if (w <= 0 || h <= 0) return;
    // Draws everything into one buffer and copies it with a single BitBlt; together with the
    // suppressed erase, this avoids flicker.
    TBitmap buffer(w, h);
    TCanvas& c = buffer.Canvas();
    if (FItemRecord) {
        TskBitmap b;
        DrawBackground(b);
        if (!b.Empty()) DrawSkin(c, 0, 0, b);
    } else {
        // The plain glyph column is the image column plus 2, or 21 without images.
        const int g = FImages ? FGlyphColumnWidth + 2 : 21;
        FillColor(c, {0, 0, g, h}, clBtnFace);
        FillColor(c, {g, 0, w, h}, clWindow);
        FrameColor(c, {0, 0, w, h}, clBtnShadow);
        FrameColor(c, {1, 1, w - 1, h - 1}, clWindow);
    }
    // Only the current page is drawn, and the markers go on top of the items.
    for (int i = FFirstShown; i < FFirstShown + FShownCount && i < ItemCount(); ++i)
        FItems[static_cast<size_t>(i)]->Draw(c);
    DrawMarkers(c.Handle());
    BitBlt(DC, 0, 0, w, h, c.Handle(), 0, 0, SRCCOPY);
}

} // namespace vd
