/*
 * Shows an image grid as a popup for TskSkinImagesMenu, one cell per image item in rows of
 * ColumnsCount, with button items spanning a whole row. PopupFromRect creates a
 * TskSkinImagesMenuPopupWindow and calls Show. Show lays out the cells, sizes the window from the
 * skin's popup picture or plain margins, places it beside the given rectangle on that rectangle's
 * monitor, optionally fades it in, hooks application messages and captures the mouse. The mouse
 * handlers track hot and pressed cells and show per-cell hints through the menu's TskSkinHint.
 * HideGrid undoes the hook and capture and calls CloseGrid, which frees the grid later and fires
 * close, click and change events.
 */
#include "skin/form/menus/SkinImagesMenu.h"

#include "platform/gfx/Color.h"
#include "platform/gfx/Gdi.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/FontFaces.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/ImageList.h"
#include "platform/vcl/PropertyTable.h"
#include "platform/vcl/Timer.h"
#include "platform/win/Messages.h"
#include "platform/win/Windows.h"
#include "skin/controls/SkinPaint.h"
#include "skin/controls/SkinPropertyReaders.h"
#include "skin/core/SkinData.h"
#include "skin/core/SkinGdi.h"
#include "skin/core/SkinGeometry.h"
#include "skin/core/SkinMaskRegion.h"
#include "skin/core/SkinPlatform.h"
#include "skin/form/menus/SkinHintWindow.h"
#include "skin/form/menus/SkinMenu.h"
#include "skin/store/SkinControlRecords.h"
#include "skin/store/SkinObjectRecords.h"
#include "skin/store/SkinWindowRecords.h"

#include <algorithm>

namespace vd {

namespace {
constexpr TColor kGridPressedFill = 0xB59285; // as the palette has always drawn it
constexpr TColor kGridHotFill = 0xD2BDB6;

// What closes a menu closes the grid, but a left click: the grid holds the mouse and judges its
// own clicks (a pick inside, a close outside). It has no keyboard, so any key closes it too.
bool IsGridCloseMessage(UINT m) {
    // Returns true for messages that should close the grid; the hook uses it for every message the
    // application sees.
    switch (m) {
    case WM_LBUTTONDOWN:
        return false;
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
    case WM_SYSKEYDOWN:
    case WM_SYSCHAR:
        return true;
    default:
        return IsMenuCloseMessage(m);
    }
}

// Picks the first of the two named control records that is a button record with an available
// picture. It returns null when neither qualifies, and DrawCell then draws no cell face on a
// skinned grid.
const TskDataSkinButtonControl* CellRecord(const TskSkinData& skin) {
    for (const char* name : {"menuitembutton", "resizebutton"}) {
        const int i = skin.IndexOfControlRecord(name);
        if (i < 0) continue;
        auto* r = dynamic_cast<const TskDataSkinButtonControl*>(skin.ControlRecord(i));
        if (r && skin.ActivePicture(r->pictureindex)) return r;
    }
    return nullptr;
}

// Looks up the menu-item object record under either spelling of its name. Only its font colour is
// used, for captions in their normal state.
const TskDataSkinMenuItem* TextRecord(const TskSkinData& skin) {
    for (const char* name : {"menuitem", "MENUITEM"}) {
        const int i = skin.IndexOfObjectRecord(name);
        if (i >= 0)
            if (auto* r = dynamic_cast<const TskDataSkinMenuItem*>(skin.ObjectRecord(i))) return r;
    }
    return nullptr;
}

// Maps the popup record's corners, with itemsrect as the inner rectangle, which is where the cells
// are laid out.
TskSkinCorners PopupCorners(const TskDataSkinPopupWindow& r) {
    return {r.lefttoppoint, r.righttoppoint, r.leftbottompoint, r.rightbottompoint, r.itemsrect};
}
} // namespace

// Grid window ----------------------------------------------------------------------------------

TskSkinImagesMenuPopupWindow::TskSkinImagesMenuPopupWindow(TskSkinImagesMenu* Menu)
    : TCustomControl(Menu), FMenu(Menu) {
    // The grid starts hidden until Show positions it.
    FVisible = false;
}

TskSkinImagesMenuPopupWindow::~TskSkinImagesMenuPopupWindow() {
    // The hook captures this window, so it must be removed before the object dies.
    Application->RemoveMessageHook(this);
}

void TskSkinImagesMenuPopupWindow::CreateParams(TCreateParams& Params) {
    TCustomControl::CreateParams(Params);
    // A parentless WS_POPUP with WS_EX_NOACTIVATE floats above everything without taking focus
    // from the form that opened it.
    Params.Style = WS_POPUP;
    Params.ExStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE;
    Params.ClassStyle |= CS_SAVEBITS;
    if (IsWindowsXPVersion()) Params.ClassStyle |= CS_DROPSHADOW;
    Params.WndParent = nullptr;
    Params.WinClassName = "TskSkinImagesMenuPopupWindow";
}

void TskSkinImagesMenuPopupWindow::LayoutCells(const std::vector<TskImagesMenuItem>& Items, int CellW,
                                               int CellH, int Columns, TPoint Origin,
                                               std::vector<TRect>& Cells) {
    // Produces exactly one rectangle per item, in item order, so cell indices and ImagesItems
    // indices match.
    Cells.clear();
    const int l = Origin.X, rowWidth = Columns * CellW;
    int x = l, y = Origin.Y;
    for (const TskImagesMenuItem& item : Items) {
        if (item.Button) {
            // With Columns = 3, 26x26 cells and origin (5,5), two cells fill {5,5,31,31} and
            // {31,5,57,31}. A following button moves to y = 32 and spans {5,32,83,58}; the next
            // item starts at y = 59. Rows are separated by a one-pixel gap.
            if (x != l) y += CellH + 1; // the row holds cells: the button starts its own
            Cells.push_back({l, y, l + rowWidth, y + CellH});
            y += CellH + 1;
            x = l;
            continue;
        }
        Cells.push_back({x, y, x + CellW, y + CellH});
        x += CellW;
        // The row wraps once another cell would pass the row width. The third cell above ends at
        // 83, and 83 + 26 > 83, so the next cell starts a new row.
        if (x + CellW > l + rowWidth) {
            x = l;
            y += CellH + 1;
        }
    }
}

// Returns the first cell containing P, or -1 for the gaps between rows and the area outside any
// cell.
int TskSkinImagesMenuPopupWindow::CellAt(TPoint P) const {
    for (size_t i = 0; i < FCells.size(); ++i)
        if (FCells[i].Contains(P)) return static_cast<int>(i);
    return -1;
}

void TskSkinImagesMenuPopupWindow::Show(const TRect& R) {
    TCustomImageList* images = FMenu->Images;
    TskSkinData* skin = FMenu->FSkinData;
    FSkinned = false;
    // The skinned look needs both a window picture index and a non-empty picture; otherwise the
    // plain frame is used.
    if (skin && !skin->Empty() && skin->PopupWindow().windowpictureindex != -1) {
        FLevelPicture = skin->ActivePicture(skin->PopupWindow().windowpictureindex);
        FLevelMask = skin->ActivePicture(skin->PopupWindow().maskpictureindex);
        FSkinned = FLevelPicture && !FLevelPicture->Empty();
    }
    // Each cell is the image size plus 10, leaving the 5-pixel inset Paint uses for the image on
    // each side.
    const int cw = images->Width() + 10, ch = images->Height() + 10;
    const int rowWidth = FMenu->FColumnsCount * cw;
    const TskDataSkinPopupWindow* rec = FSkinned ? &skin->PopupWindow() : nullptr;
    const TPoint origin = rec ? rec->itemsrect.TopLeft() : TPoint{5, 5};
    LayoutCells(FMenu->ImagesItems, cw, ch, FMenu->FColumnsCount, origin, FCells);
    // FCells is non-empty here because PopupFromRect refuses to show with no items.
    const int content = FCells.back().Bottom - FCells.front().Top;
    int w, h;
    if (rec) {
        const int pw = FLevelPicture->Width(), ph = FLevelPicture->Height();
        // The skin's outer margins are kept around the cell area. With a 100x80 picture, a 60x40
        // itemsrect, rowWidth 78 and content 53: w = 100 - 60 + 78 = 118 and h = 80 - 40 + 53 =
        // 93.
        w = std::max(pw - WidthOfRect(rec->itemsrect) + rowWidth, 1);
        h = std::max(ph - HeightOfRect(rec->itemsrect) + content, 1);
        FFitted = FitSkinCorners(PopupCorners(*rec), {0, 0, pw, ph}, w, h);
    } else {
        // The plain grid has a 5-pixel margin on each side, matching the default origin (5,5).
        w = rowWidth + 10;
        h = content + 10;
    }
    // The monitor nearest the button, not the one the new window happens to start on.
    TRect area{0, 0, 0, 0};
    // The desktop work area is the fallback when no monitor information is found.
    DesktopWorkArea(true, area);
    const TPoint centre{(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2};
    if (HMONITOR monitor = MonitorFromPoint(centre, MONITOR_DEFAULTTONEAREST)) {
        MONITORINFO info;
        if (GetMonitorInfo(monitor, info)) area = info.rcWork;
    }
    int x = R.Left, y = R.Bottom;
    // The grid opens below the rectangle; if it would overflow the work area, it opens above. y -
    // h - R.Height() equals R.Top - h.
    if (y + h > area.Bottom) y = y - h - R.Height();
    if (x + w > area.Right) x = area.Right - w;
    // The left and top clamps come last, so a grid larger than the area stays anchored at the
    // area's top-left.
    x = std::max(x, area.Left);
    y = std::max(y, area.Top);
    SetBounds(x, y, w, h);
    HWND hw = Handle();
    if (rec && FLevelMask) {
        if (auto region = BuildSkinRegion(PopupCorners(*rec), FFitted, w, *FLevelMask))
            if (UniqueRegion rgn = CreateSkinRegionHandle(*region)) SetWindowRgn(hw, rgn.Release(), TRUE);
    }
    const bool layered = IsLayeredWindowOS() && FMenu->AlphaBlend;
    const bool fade = layered && FMenu->AlphaBlendAnimation;
    if (layered) {
        SetWindowLong(hw, GWL_EXSTYLE, GetWindowLong(hw, GWL_EXSTYLE) | WS_EX_LAYERED);
        // With the fade-in on, the window starts fully transparent and FadeTick raises it;
        // otherwise it takes AlphaBlendValue at once.
        FAlpha = fade ? 0 : FMenu->AlphaBlendValue;
        SetWindowAlpha(hw, FAlpha);
    }
    SetWindowPos(hw, HWND_TOPMOST, x, y, 0, 0, SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOSIZE);
    FVisible = true;
    Invalidate();
    if (fade) {
        // From a timer: the grid takes clicks while it fades in.
        FFadeTimer = new TTimer(this);
        FFadeTimer->SetInterval(6);
        FFadeTimer->OnTimer = [this](TObject*) { FadeTick(); };
    }
    // The hook sees every application message while the grid is open. Capture routes all mouse
    // input to the grid, including clicks outside it, which WndProc then treats as a close.
    Application->AddMessageHook(this, [this](MSG& m, bool& handled) { Hook(m, handled); });
    FHooked = true;
    SetCapture(hw);
}

// Closes the grid on the messages that end a popup; the message itself goes on.
void TskSkinImagesMenuPopupWindow::Hook(MSG& Msg, bool& Handled) {
    (void)Handled;
    // Handled is left untouched, so the closing message still reaches its target.
    if (IsGridCloseMessage(Msg.message)) HideGrid(false);
}

void TskSkinImagesMenuPopupWindow::FadeTick() {
    // Alpha rises by 10 per 6 ms tick and is capped at AlphaBlendValue. For 255 that takes 26
    // ticks (250 after 25, then 255).
    FAlpha = std::min(FAlpha + 10, static_cast<int>(FMenu->AlphaBlendValue));
    if (HandleAllocated()) SetWindowAlpha(WindowHandle(), FAlpha);
    if (FAlpha >= FMenu->AlphaBlendValue) FFadeTimer->SetEnabled(false);
}

void TskSkinImagesMenuPopupWindow::HideCellHint() {
    if (FMenu->FSkinHint) FMenu->FSkinHint->HideHint();
}

void TskSkinImagesMenuPopupWindow::HideGrid(bool Chosen) {
    // FClosing makes a second call a no-op, because closing releases capture and fires menu events
    // that can arrive back here.
    if (FClosing) return;
    FClosing = true;
    if (FFadeTimer) FFadeTimer->SetEnabled(false);
    HideCellHint();
    if (HandleAllocated()) {
        SetWindowPos(WindowHandle(), nullptr, 0, 0, 0, 0,
                     SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        // Capture is released only if this window still holds it.
        if (GetCapture() == WindowHandle()) ReleaseCapture();
    }
    FVisible = false;
    if (FHooked) Application->RemoveMessageHook(this);
    FHooked = false;
    // Must stay last: CloseGrid schedules this object to be freed and runs user events.
    FMenu->CloseGrid(Chosen);
}

void TskSkinImagesMenuPopupWindow::WndProc(TMessage& Message) {
    TCustomControl::WndProc(Message);
    // Under capture, clicks anywhere land here. The window under the cursor tells a click outside
    // the grid, which closes it without a pick, from one inside.
    if ((Message.Msg == WM_LBUTTONDOWN || Message.Msg == WM_LBUTTONDBLCLK) && !FClosing &&
        HandleAllocated()) {
        TPoint p;
        GetCursorPos(p);
        if (WindowFromPoint(p) != WindowHandle()) HideGrid(false);
    }
    // Leaving the grid clears the hot cell and its hint so no cell keeps its highlight.
    if (Message.Msg == CM_MOUSELEAVE && !FClosing) {
        HideCellHint();
        FHotCell = FPrevHotCell = -1;
        Invalidate();
    }
}

void TskSkinImagesMenuPopupWindow::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TCustomControl::MouseDown(Button, Shift, X, Y);
    HideCellHint();
    // FPressed marks that a press began inside the grid, which MouseUp needs in order to ignore
    // the opening click's release.
    FPressed = true;
    FCellPressed = CellAt({X, Y}) >= 0;
    Invalidate();
}

void TskSkinImagesMenuPopupWindow::MouseMove(TShiftState Shift, int X, int Y) {
    TCustomControl::MouseMove(Shift, X, Y);
    FPrevHotCell = FHotCell;
    FHotCell = CellAt({X, Y});
    // Repainting and re-hinting happen only when the hot cell changes, so each cell entry restarts
    // the hint delay once.
    if (FHotCell == FPrevHotCell) return;
    Invalidate();
    if (FMenu->ShowHints && FMenu->FSkinHint) {
        FMenu->FSkinHint->HideHint();
        if (FHotCell >= 0) {
            // FHotCell indexes ImagesItems directly because LayoutCells produces one cell per
            // item. Items with an empty hint show none.
            const String& hint = FMenu->ImagesItems[static_cast<size_t>(FHotCell)].Hint;
            if (!hint.empty()) FMenu->FSkinHint->ActivateHint2(hint);
        }
    }
}

void TskSkinImagesMenuPopupWindow::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TCustomControl::MouseUp(Button, Shift, X, Y);
    if (FClosing) return;
    if (!FPressed) {
        // The release of the click that opened the grid: keep the mouse.
        if (HandleAllocated()) {
            // Releasing and retaking capture keeps the grid receiving the mouse after the button
            // that opened it goes up.
            ReleaseCapture();
            SetCapture(WindowHandle());
        }
        return;
    }
    const int cell = CellAt({X, Y});
    if (cell >= 0) FMenu->ItemIndex = cell;
    // A release over a cell counts as a choice. Over a gap or outside, the grid closes with no
    // choice and ItemIndex unchanged.
    HideGrid(cell >= 0);
}

void TskSkinImagesMenuPopupWindow::DrawCell(TCanvas& C, int Index, bool Pressed) {
    const TRect r = FCells[static_cast<size_t>(Index)];
    TskSkinData* skin = FMenu->FSkinData;
    // A skinned grid with no usable button record draws no cell face; only the unskinned grid
    // falls back to the framed fill.
    const TskDataSkinButtonControl* rec = FSkinned ? CellRecord(*skin) : nullptr;
    if (rec) {
        // A drawn cell is hot: pressed or active, as the button record's fallbacks give them.
        const TskDataSkinButtonControl faces = rec->Resolved();
        const TRect src = Pressed ? faces.downskinrect : faces.activeskinrect;
        const TskSkinCorners old{rec->lefttoppoint, rec->righttoppoint, rec->leftbottompoint,
                                 rec->rightbottompoint, rec->clientrect};
        // The button picture's corners are refitted to this cell's size before composing, so one
        // record serves any image size.
        const TskSkinCorners neu = FitSkinCorners(old, src, r.Width(), r.Height());
        TskBitmap face;
        ComposeSkinPicture(
            old, neu, face, *skin->ActivePicture(rec->pictureindex), src, r.Width(), r.Height(), true,
            {rec->leftstretch, rec->topstretch, rec->rightstretch, rec->bottomstretch}, rec->stretcheffect);
        if (!face.Empty()) DrawSkin(C, r.Left, r.Top, face);
    } else if (!FSkinned) {
        FrameAndFill(C, r, clNavy, Pressed ? kGridPressedFill : kGridHotFill);
    }
}

void TskSkinImagesMenuPopupWindow::Paint() {
    const int w = Width(), h = Height();
    if (w <= 0 || h <= 0) return;
    TBitmap buffer(w, h);
    TCanvas& c = buffer.Canvas();
    TskSkinData* skin = FMenu->FSkinData;
    if (FSkinned) {
        const TskDataSkinPopupWindow& rec = skin->PopupWindow();
        TskBitmap face;
        ComposeWindowSkinPicture(PopupCorners(rec), FFitted, face, *FLevelPicture,
                                 {0, 0, FLevelPicture->Width(), FLevelPicture->Height()}, w, h, true,
                                 {rec.leftstretch, rec.topstretch, rec.rightstretch, rec.bottomstretch});
        if (!face.Empty()) DrawSkin(c, 0, 0, face);
    } else {
        c.Pen().Color = clBtnShadow;
        c.Brush().Color = clWindow;
        c.Rectangle(0, 0, w, h);
    }
    // ShowSelectedItem off means no cell gets the selected look.
    const int selected = FMenu->ShowSelectedItem ? FMenu->ItemIndex : -1;
    TCustomImageList* images = FMenu->Images;
    const TskDataSkinButtonControl* buttonRec = FSkinned ? CellRecord(*skin) : nullptr;
    const TskDataSkinMenuItem* textRec = FSkinned ? TextRecord(*skin) : nullptr;
    for (int i = 0; i < static_cast<int>(FCells.size()); ++i) {
        const TskImagesMenuItem& item = FMenu->ImagesItems[static_cast<size_t>(i)];
        // The selected cell shows pressed, except while a press is under way, so only the cell
        // being pressed looks pressed.
        const bool isSelected = i == selected && !FPressed;
        const bool isHot = i == FHotCell;
        if (isSelected)
            DrawCell(c, i, true);
        else if (isHot)
            DrawCell(c, i, FCellPressed);
        const TRect r = FCells[static_cast<size_t>(i)];
        int textLeft = r.Left;
        // Out-of-range image indices draw no image, and the caption then starts at the cell's left
        // edge.
        if (images && item.ImageIndex >= 0 && item.ImageIndex < images->Count()) {
            images->Draw(c, r.Left + 5, r.Top + 5, item.ImageIndex);
            textLeft = r.Left + 5 + images->Width() + 5;
        }
        // Only button items have captions; image cells draw the image alone.
        if (!item.Button || item.Caption.empty()) continue;
        if (buttonRec && textRec) {
            if (FMenu->UseSkinFont)
                SetSkinFont(c.Font(), *buttonRec, clWindowText);
            else
                c.Font().Assign(FMenu->FDefaultFont);
            const bool pressedLook = isSelected || (isHot && FCellPressed);
            // Pressed or selected use the button's down colour, hot uses its active colour, and
            // anything else uses the menu item's normal text colour.
            c.Font().SetColor(TColor(pressedLook ? buttonRec->downfontcolor
                                     : isHot     ? buttonRec->activefontcolor
                                                 : textRec->fontcolor));
        } else {
            c.Font().Assign(FMenu->FDefaultFont);
            c.Font().SetColor(clWindowText);
        }
        c.Font().SetCharset(SkinCharSet(FMenu->SkinData(), FMenu->FDefaultFont));
        c.Brush().Style = bsClear;
        TRect room{textLeft, r.Top, r.Right, r.Bottom};
        TRect m{0, 0, 0, 0};
        c.DrawText(item.Caption, m, DT_CALCRECT | DT_SINGLELINE);
        // A caption wider than the space after the image is left-aligned so its start stays
        // visible; otherwise it is centred.
        const UINT align = m.Width() > room.Width() ? DT_LEFT : DT_CENTER;
        c.DrawText(item.Caption, room, DT_SINGLELINE | DT_VCENTER | align);
        c.Brush().Style = bsSolid;
    }
    Canvas().Draw(0, 0, &buffer);
}

// Menu -----------------------------------------------------------------------------------------

TskSkinImagesMenu::TskSkinImagesMenu(TComponent* AOwner) : TskImagesMenuLink(AOwner) {
    SetDefaultFace(FDefaultFont);
}

TskSkinImagesMenu::~TskSkinImagesMenu() {
    // If the grid still exists, its hook and capture are undone here because it may outlive this
    // menu's events.
    if (FGrid) {
        Application->RemoveMessageHook(FGrid);
        if (FGrid->HandleAllocated() && GetCapture() == FGrid->WindowHandle()) ReleaseCapture();
    }
}

void TskSkinImagesMenu::Notification(TComponent* AComponent, TOperation Operation) {
    TskImagesMenuLink::Notification(AComponent, Operation);
    if (Operation != opRemove) return;
    // Clears FGrid once the grid object is removed.
    if (AComponent == FGrid) FGrid = nullptr;
}

namespace {

const TPropertyTable<TskSkinImagesMenu>& ImagesMenuProperties() {
    using namespace props;
    using M = TskSkinImagesMenu;
    static const TPropertyTable<M> table{
        {"ColumnsCount", Call(&M::SetColumnsCount, AsInt)},
        {"ItemIndex", Store(&M::ItemIndex, AsInt)},
        {"ShowSelectedItem", Store(&M::ShowSelectedItem, AsBool)},
        {"ShowHints", Store(&M::ShowHints, AsBool)},
        {"AlphaBlend", Store(&M::AlphaBlend, AsBool)},
        {"AlphaBlendAnimation", Store(&M::AlphaBlendAnimation, AsBool)},
        {"AlphaBlendValue", Store(&M::AlphaBlendValue, AsByte)},
        {"UseSkinFont", Store(&M::UseSkinFont, AsBool)},
        {"DefaultFont.", skinprops::FontFieldsCopy("DefaultFont", &M::DefaultFont, &M::SetDefaultFont)},
        {"Images", Link<TCustomImageList>(&M::SetImages)},
        {"SkinData", Link<TskSkinData>(&M::SetSkinData)},
        {"SkinHint", Link<TskSkinHint>(&M::SetSkinHint)},
    };
    return table;
}

} // namespace

VD_TABLE_PROPERTIES(TskSkinImagesMenu, TskImagesMenuLink, ImagesMenuProperties)

void TskSkinImagesMenu::SetColumnsCount(int Value) {
    // Values outside 1..50 are ignored and leave the current column count.
    if (Value >= 1 && Value <= 50) FColumnsCount = Value;
}

void TskSkinImagesMenu::SetSkinData(TskSkinData* Value) {
    FSkinData = Value;
}

void TskSkinImagesMenu::SetSkinHint(TskSkinHint* Value) {
    FSkinHint = Value;
}

void TskSkinImagesMenu::SetImages(TCustomImageList* Value) {
    Images = Value;
}

bool TskSkinImagesMenu::PopupFromRect(const TRect& R) {
    // Any open grid is closed first, firing close events with no choice, before OnMenuPopup and
    // the new grid.
    if (FGrid) FGrid->HideGrid(false);
    if (OnMenuPopup) OnMenuPopup(this);
    // No images or no items: nothing to show.
    if (!Images || Images->Count() < 1 || ImagesItems.empty()) return false;
    // The index at open time is kept so CloseGrid fires change events only when a pick actually
    // changes it.
    FOldItemIndex = ItemIndex;
    FGrid = new TskSkinImagesMenuPopupWindow(this);
    FGrid->Show(R);
    return true;
}

void TskSkinImagesMenu::CloseGrid(bool Chosen) {
    if (FGrid) {
        // Freeing is deferred, so the grid may still be running the handler that led here.
        FGrid->DeferFree(); // we may be inside one of its handlers
        FGrid = nullptr;
    }
    if (OnInternalMenuClose) OnInternalMenuClose(this);
    if (OnMenuClose) OnMenuClose(this);
    // Close events always fire. Click and change events need a choice and an index within
    // ImagesItems.
    if (!Chosen || ItemIndex < 0 || ItemIndex >= static_cast<int>(ImagesItems.size())) return;
    // The item's own click handler runs before the menu-wide OnItemClick.
    if (TNotifyEvent click = ImagesItems[static_cast<size_t>(ItemIndex)].OnClick) click(this);
    if (OnItemClick) OnItemClick(this);
    // Picking the item that was already selected fires click events but no change events.
    if (ItemIndex != FOldItemIndex) {
        if (OnInternalChange) OnInternalChange(this);
        if (OnChange) OnChange(this);
    }
}

} // namespace vd
