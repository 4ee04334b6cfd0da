// The tab record and the tab background, the sheets and the two controls made of the shared base
// (SkinTabs.cpp).
#include "platform/gfx/Gdi.h"
#include "platform/vcl/PropValue.h"
#include "skin/boxes/BoxPaint.h"
#include "skin/boxes/SkinTabs.h"
#include "skin/controls/SkinPaint.h"
#include "skin/controls/SkinPropertyReaders.h"
#include "skin/core/SkinData.h"
#include "skin/core/SkinGdi.h"
#include "skin/core/SkinGeometry.h"
#include "skin/core/SkinParentBackground.h"
#include "skin/store/SkinBitmap.h"
#include "skin/store/SkinControlRecords.h"
#include "skin/store/SkinWindowRecords.h"

namespace vd {

namespace {

// Tiles from the canvas origin in steps of the tile size; the last row and column may run past w
// and h. An empty tile returns first, which also avoids a zero-sized step.
void TileBitmap(TCanvas& c, int w, int h, const TskBitmap& tile) {
    if (tile.Empty()) return;
    for (int x = 0; x < w; x += tile.Width())
        for (int y = 0; y < h; y += tile.Height())
            DrawSkin(c, x, y, tile);
}

} // namespace

void RegisterTabBackgroundPainter() {
    // The function-local static runs the lambda once, so each sheet and tab control constructor
    // can call this while the painter is added a single time.
    static const bool done = [] {
        AddParentBackgroundPainter([](TWinControl* parent, HDC dc) {
            // Returns false for any other parent, so this painter paints only skinned sheets and
            // tab controls.
            if (auto* sheet = dynamic_cast<TskSkinCustomTabSheet*>(parent)) {
                sheet->PaintBackground(dc);
                return true;
            }
            if (auto* tabs = dynamic_cast<TskSkinTabControl*>(parent)) {
                tabs->PaintBackground(dc);
                return true;
            }
            return false;
        });
        return true;
    }();
    (void)done;
}

void TskTabSkin::Load(const TskSkinData* skin, const String& name) {
    // Cleared first, so a failed load leaves Skinned() false instead of keeping the previous skin.
    Index = -1;
    Picture = Background = nullptr;
    if (!SkinUsable(skin)) return;
    const int i = skin->IndexOfControlRecord(name);
    auto* r = i >= 0 ? dynamic_cast<const TskDataSkinTabControl*>(skin->ControlRecord(i)) : nullptr;
    // The record is used only when it is a tab record and its main picture exists; Background may
    // still be null.
    if (!r || !skin->ActivePicture(r->pictureindex)) return;
    Index = i;
    Picture = skin->ActivePicture(r->pictureindex);
    Background = skin->ActivePicture(r->bgpictureindex);
    Record = r->Resolved();
}

// Wallpaper wins over everything, even on an unskinned control. A zero-sized area draws nothing.
void PaintTabBackground(HDC DC, int W, int H, const TskTabSkin& Skin, const TBitmap* Wallpaper) {
    if (W < 1 || H < 1) return;
    TCanvas c;
    c.SetHandle(DC);
    const TRect all{0, 0, W, H};
    if (Wallpaper && !Wallpaper->Empty()) {
        TskBitmap tile = SkinBitmapFromHandle(Wallpaper->Handle());
        TileBitmap(c, W, H, tile);
    } else if (Skin.Skinned() && Skin.Background) {
        TileBitmap(c, W, H, *Skin.Background);
    } else if (!Skin.Skinned() || !TileSkinPiece(c, all, *Skin.Picture, Skin.Record.ClientPiece())) {
        // No skin, or an empty client piece that cannot be tiled.
        FillColor(c, all, clBtnFace);
    }
    // The DC belongs to the caller; the canvas only borrows it and is detached before returning.
    c.SetHandle(nullptr);
}

// Sheets.

TskSkinCustomTabSheet::TskSkinCustomTabSheet(TComponent* AOwner) : TTabSheet(AOwner) {
    // Lets transparent children of this sheet receive the skinned background.
    RegisterTabBackgroundPainter();
    SetAlign(alClient);
}

void TskSkinCustomTabSheet::SetWallPaper(const TBitmap& Value) {
    FWallPaper.Assign(Value);
    if (ComponentState() & csDesigning) Repaint();
}

bool TskSkinCustomTabSheet::SetProperty(const String& name, const TPropValue& v) {
    if (name != "WallPaper") return TTabSheet::SetProperty(name, v);
    skinprops::ReadGlyph(v, [this](const TBitmap& b) { SetWallPaper(b); });
    return true;
}

void TskSkinCustomTabSheet::CreateParams(TCreateParams& Params) {
    TTabSheet::CreateParams(Params);
    // Without the class redraw styles a resize does not repaint the whole sheet; WM_SIZE below
    // invalidates instead.
    Params.ClassStyle &= ~(CS_HREDRAW | CS_VREDRAW);
}

void TskSkinCustomTabSheet::PaintBackground(HDC DC) {
    // The page control's skin is reloaded so the sheet matches its current record. A sheet outside
    // a skinned page control paints with an empty TskTabSkin, giving wallpaper or button face.
    if (Width() < 1 || Height() < 1 || !Parent()) return;
    auto* pages = dynamic_cast<TskSkinPageControl*>(PageControl());
    TskTabSkin none;
    if (pages) pages->GetSkinData();
    PaintTabBackground(DC, Width(), Height(), pages ? pages->TabSkin() : none, &FWallPaper);
}

void TskSkinCustomTabSheet::PaintWindow(std::uintptr_t DC) {
    PaintBackground(reinterpret_cast<HDC>(DC));
}

void TskSkinCustomTabSheet::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case WM_ERASEBKGND:
        // Result 1 reports the background as erased even when WParam carries no DC, so nothing
        // else erases over the skinned background.
        if (Message.WParam) PaintBackground(reinterpret_cast<HDC>(Message.WParam));
        Message.Result = 1;
        return;
    case WM_SIZE:
        TTabSheet::Dispatch(Message);
        // Invalidates after the base handles the size, since the class redraw styles were removed.
        Invalidate();
        return;
    default:
        TTabSheet::Dispatch(Message);
    }
}

// Page control.

void TskSkinPageControl::ChangeSkinData() {
    TskSkinTabsBase<TPageControl>::ChangeSkinData();
    // Sheets paint from the page control's skin, so the active page is redrawn after the skin
    // changes.
    if (ActivePage()) ActivePage()->Invalidate();
}

void TskSkinPageControl::Dispatch(TMessage& Message) {
    // With no pages nothing covers the client area, so the control paints the tab background
    // itself. Otherwise the base answers the message with 1 and paints nothing there.
    if (Message.Msg == WM_ERASEBKGND && PageCount() == 0 && Message.WParam) {
        GetSkinData();
        PaintTabBackground(reinterpret_cast<HDC>(Message.WParam), Width(), Height(), FSkin, nullptr);
        Message.Result = 1;
        return;
    }
    TskSkinTabsBase<TPageControl>::Dispatch(Message);
}

void TskSkinPageControl::Change() {
    TskSkinTabsBase<TPageControl>::Change();
    if (ActivePage()) ActivePage()->Invalidate();
}

int TskSkinPageControl::TabImage(int Tab) {
    return GetImageIndex(Tab);
}

bool TskSkinPageControl::TabEnabled(int Tab) {
    TTabSheet* page = PageForTab(Tab);
    // A tab with no page counts as enabled.
    return !page || page->Enabled();
}

// Tab control.

void TskSkinTabControl::PaintBackground(HDC DC) {
    if (Width() < 1 || Height() < 1) return;
    // Reloads the skin so the background follows the current record.
    GetSkinData();
    PaintTabBackground(DC, Width(), Height(), FSkin, nullptr);
}

void TskSkinTabControl::ChangeSkinData() {
    Repaint();
    TskSkinTabsBase<TTabControl>::ChangeSkinData();
}

void TskSkinTabControl::PaintClientArea(TCanvas& Canvas, const TRect& Display) {
    // The background picture tiles over the whole control from its corner, not just Display;
    // BackgroundInsets is false then, so no skin frame is drawn over it.
    if (FSkin.Background) {
        TileBitmap(Canvas, Width(), Height(), *FSkin.Background);
        return;
    }
    // Tiled from the control's corner, like the sheet backgrounds, so a pattern lines up behind
    // transparent children.
    if (!TileSkinPiece(Canvas, Display, *FSkin.Picture, FSkin.Record.ClientPiece(), {0, 0}))
        FillColor(Canvas, Display, clBtnFace);
}

} // namespace vd
