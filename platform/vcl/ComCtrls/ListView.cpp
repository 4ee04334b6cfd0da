/*
 * Implements a list view painted by hand, with its geometry worked out from a cell grid. The
 * report style draws rows under a header child window, and the list style fills columns downward
 * and then across. The other styles fill a grid across and then down. Scrolling lives in FTop (the
 * first row in report, the first column in list) and in the pixel offsets FOffsetX and FOffsetY.
 * ItemsChanged and Scroll both clamp these offsets, push ranges to the scroll bars and repaint.
 * The widest caption is cached in FCaptionWidth (-1 when unknown) because every cell-size query
 * needs it. Owner-data mode gets its captions and searches from OnData and OnDataFind.
 */
#include "platform/vcl/ComCtrls/ListView.h"

#include "platform/gfx/Gdi.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/FontFaces.h"
#include "platform/win/controls/HeaderWindow.h"

#include <algorithm>

namespace vd {
namespace {

// Whole units covering a pixel distance, away from zero.
int Units(int px, int unit) {
    // Example: Units(25, 10) is 3, Units(-25, 10) is -3 and Units(0, 10) is 0; a unit below 1
    // counts as 1.
    unit = std::max(1, unit);
    return px >= 0 ? (px + unit - 1) / unit : -((-px + unit - 1) / unit);
}

} // namespace

TCustomListView::TCustomListView(TComponent* AOwner) : TWinControl(AOwner), FColumns(this), FItems(this) {
    FWidth = 250;
    FHeight = 150;
    FTabStop = true;
    FColor = clWindow;
}

TCustomListView::~TCustomListView() {
    // The items are released here, inside the view's destructor body, before the base destructor
    // runs.
    Destroying();
    FItems.FItems.clear();
}

void TCustomListView::CreateWnd() {
    // The header and the scroll bars need the window, so they are synced once it exists; before
    // that, UpdateHeader and UpdateScrollState return at once.
    TWinControl::CreateWnd();
    UpdateHeader();
    UpdateScrollState();
}

void TCustomListView::DestroyWnd() {
    FHeader = nullptr; // destroyed with the list's window
    TWinControl::DestroyWnd();
}

void TCustomListView::Notification(TComponent* AComponent, TOperation Operation) {
    TWinControl::Notification(AComponent, Operation);
    if (Operation != opRemove) return;
    // Drops the link when the editor component goes, so FEditor is never left pointing at a freed
    // edit.
    if (AComponent == FEditor) FEditor = nullptr;
}

void TCustomListView::SetLargeImages(TCustomImageList* v) {
    FLargeImages = v;
    ItemsChanged();
}

void TCustomListView::SetSmallImages(TCustomImageList* v) {
    FSmallImages = v;
    ItemsChanged();
}

void TCustomListView::SetViewStyle(TViewStyle v) {
    if (v == FViewStyle) return;
    FViewStyle = v;
    // FTop counts rows in one style and columns in another, so every style change starts
    // unscrolled.
    FTop = FOffsetX = FOffsetY = 0;
    UpdateHeader();
    // Caption widths do not depend on the style, so the cache stays.
    ItemsChanged(false);
}

void TCustomListView::SetShowColumnHeaders(bool v) {
    FShowColumnHeaders = v;
    UpdateHeader();
    ItemsChanged();
}

void TCustomListView::SetOwnerData(bool v) {
    if (v == FOwnerData) return;
    // Switching mode drops the stored items, the count and the owner-data selection; no OnDeletion
    // is raised.
    FItems.FItems.clear();
    FItems.FVirtualCount = 0;
    FVirtualSelected.clear();
    FOwnerData = v;
    ItemsChanged();
}

// The report view has a header child: created, filled from the columns, placed on top.
void TCustomListView::UpdateHeader() {
    // Does nothing without a window; CreateWnd calls it again once there is one.
    if (!FHandle) return;
    const bool want = FViewStyle == vsReport;
    if (!want) {
        if (FHeader) DestroyWindow(FHeader);
        FHeader = nullptr;
        return;
    }
    if (!FHeader) {
        RegisterHeaderClass();
        FHeader = CreateWindowEx(0, WC_HEADER, "", WS_CHILD | WS_VISIBLE, 0, 0, ClientWidth(), HeaderHeight(),
                                 FHandle);
    }
    // While this flag is set, ColumnsChanged returns at once, so column notifications during the
    // rebuild do not start another UpdateHeader.
    FSyncingHeader = true;
    // The header is rebuilt from scratch: all its items are removed, then one is added per column
    // in column order.
    while (SendMessage(FHeader, HDM_GETITEMCOUNT) > 0)
        SendMessage(FHeader, HDM_DELETEITEM, 0);
    for (int i = 0; i < FColumns.Count(); ++i) {
        const TListColumn* c = FColumns.Items(i);
        HDITEM it;
        it.mask = HDI_WIDTH | HDI_TEXT | HDI_FORMAT | HDI_IMAGE;
        it.cxy = c->Width();
        it.text = c->Caption();
        it.fmt = c->Alignment() == taRightJustify ? HDF_RIGHT
                 : c->Alignment() == taCenter     ? HDF_CENTER
                                                  : HDF_LEFT;
        it.iImage = c->ImageIndex();
        SendMessage(FHeader, HDM_INSERTITEM, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&it));
    }
    FSyncingHeader = false;
    LayoutHeader();
}

void TCustomListView::LayoutHeader() {
    if (!FHeader) return;
    const int h = HeaderHeight();
    // A height of 0 (headers off) hides the header but keeps its window.
    ShowWindow(FHeader, h > 0 ? SW_SHOWNA : SW_HIDE);
    // Shifting the header left by FOffsetX and widening it by the same amount makes it scroll with
    // the rows. Example: offset 30, content 400 and client 300 give x -30 and width 430. The
    // height is at least 1.
    SetWindowPos(FHeader, nullptr, -FOffsetX, 0, std::max(ContentWidth(), ClientWidth()) + FOffsetX,
                 std::max(h, 1), SWP_NOZORDER | SWP_NOACTIVATE);
}

void TCustomListView::ColumnsChanged() {
    if (FSyncingHeader) return;
    UpdateHeader();
    ItemsChanged();
}

void TCustomListView::ItemsChanged(bool Captions) {
    // Passing false is for changes that leave captions as they were, so the cached widest caption
    // survives.
    if (Captions) FCaptionWidth = -1;
    // The owner-data selection follows the count: new entries start unselected, and shrinking
    // drops the tail.
    if (FOwnerData) FVirtualSelected.resize(static_cast<std::size_t>(FItems.Count()), false);
    // The focus index is pulled back to the last item; an empty list gives -1.
    if (FFocused >= FItems.Count()) FFocused = FItems.Count() - 1;
    ClampOffsets();
    UpdateScrollState();
    Invalidate();
}

void TCustomListView::Delete(TListItem* item) {
    if (OnDeletion) OnDeletion(this, item);
}

void TCustomListView::Edit(TListItem* item, String& text) {
    if (OnEdited) OnEdited(this, item, text);
}

void TCustomListView::OwnerDataFetch(TListItem& item) {
    if (OnData) OnData(this, &item);
}

String TCustomListView::OwnerDataCaption(int index) {
    return FItems.Item(index)->Caption();
}

// A longer caption widens the cells at once; the widest one shortened means measuring them all.
void TCustomListView::CaptionChanged(const String& Before, const String& After) {
    // Example: with a cache of 80, a new caption of 90 sets 90. Shortening the 80-wide caption to
    // 50 sets -1 and forces a full re-measure. Shortening a 60-wide caption leaves 80.
    if (FCaptionWidth >= 0) {
        const int after = CaptionWidth(After);
        if (after >= FCaptionWidth)
            FCaptionWidth = after;
        else if (CaptionWidth(Before) >= FCaptionWidth)
            FCaptionWidth = -1;
    }
    ItemsChanged(false);
}

int TCustomListView::OwnerDataFind(const String& text, int start) {
    int index = -1;
    if (OnDataFind) OnDataFind(this, text, start, index);
    return index;
}

void TCustomListView::ItemDeleting(TListItem* item) {
    Delete(item);
    // Editing of the item being deleted is cancelled, and the focus index follows the items that
    // shift up.
    if (FEditIndex == item->Index()) EndEdit(true);
    if (FFocused > item->Index())
        --FFocused;
    else if (FFocused == item->Index())
        FFocused = -1;
}

void TCustomListView::FetchItem(TListItem& item) {
    OwnerDataFetch(item);
}

int TCustomListView::RowHeight() {
    // A row is the font's cell height plus 2, or taller if the small images need it.
    int h = FontCellHeight(FFont) + 2;
    if (FSmallImages) h = std::max(h, FSmallImages->Height() + 2);
    return h;
}

int TCustomListView::HeaderHeight() {
    // Only the report view with headers shown has a header band; ItemRect, GetItemAt and the
    // scroll ranges all count from it.
    return FViewStyle == vsReport && FShowColumnHeaders ? FontCellHeight(FFont) + 6 : 0;
}

TSize TCustomListView::CellSize() {
    if (FViewStyle == vsIcon) {
        const int ih = FLargeImages ? FLargeImages->Height() : 32;
        const int iw = FLargeImages ? FLargeImages->Width() : 32;
        // Example: 48 x 48 large images and a 16-pixel font give a 75 x 72 cell. The width is
        // never below 75, and without a large image list a 32 x 32 image is assumed.
        return {std::max(75, iw + 8), ih + 8 + FontCellHeight(FFont)};
    }
    // Small icons and list columns: as wide as the widest caption.
    return {WidestCaption() + 10 + (FSmallImages ? FSmallImages->Width() + 2 : 0), RowHeight()};
}

int TCustomListView::CaptionWidth(const String& caption) {
    // Measured on a scratch memory context with the view's font, so it also works without a
    // window.
    HDC dc = CreateCompatibleDC(nullptr);
    SelectObject(dc, reinterpret_cast<HGDIOBJ>(FFont.Handle()));
    const int w = TextExtent(dc, caption).cx;
    DeleteDC(dc);
    return w;
}

// Every layout question asks for the cell size: the captions are measured once per change, not
// per question.
int TCustomListView::WidestCaption() {
    // Returns the cached width when there is one; otherwise every caption is measured, each
    // fetched through OnData in owner-data mode, starting from a floor of 20.
    if (FCaptionWidth >= 0) return FCaptionWidth;
    HDC dc = CreateCompatibleDC(nullptr);
    SelectObject(dc, reinterpret_cast<HGDIOBJ>(FFont.Handle()));
    int widest = 20;
    const int n = FItems.Count();
    for (int i = 0; i < n; ++i)
        widest =
            std::max(widest, TextExtent(dc, FOwnerData ? OwnerDataCaption(i)
                                                       : FItems.FItems[static_cast<std::size_t>(i)]->FCaption)
                                 .cx);
    DeleteDC(dc);
    FCaptionWidth = widest;
    return widest;
}

// first is inclusive and last exclusive, both clamped to the count. Example in the report view:
// client 200, header 20 and rows 18 give 180 / 18 + 1 = 11 items from FTop, counting the partly
// shown row.
void TCustomListView::VisibleRange(int& first, int& last) {
    const int count = FItems.Count();
    const TRect client = ClientRect();
    if (FViewStyle == vsReport) {
        first = FTop;
        last = FTop + std::max(0, client.Height() - HeaderHeight()) / std::max(1, RowHeight()) + 1;
    } else if (FViewStyle == vsList) {
        const int per = PerLine();
        first = FTop * per;
        last = first + (client.Width() / std::max(1, CellSize().cx) + 1) * per;
    } else {
        const int per = PerLine(), cy = std::max(1, CellSize().cy);
        first = FOffsetY / cy * per;
        last = ((FOffsetY + std::max(0, client.Height() - 1)) / cy + 1) * per;
    }
    first = std::clamp(first, 0, count);
    last = std::clamp(last, first, count);
}

// Items per line (icons) or per column (list).
int TCustomListView::PerLine() {
    const TSize cell = CellSize();
    // The list view counts items per column by how many rows fit the client height; the others
    // count per line by width.
    if (FViewStyle == vsList) return std::max(1, ClientHeight() / std::max(1, cell.cy));
    return std::max(1, ClientWidth() / std::max(1, cell.cx));
}

int TCustomListView::ContentWidth() {
    if (FViewStyle == vsReport) {
        int w = 0;
        for (int i = 0; i < FColumns.Count(); ++i)
            w += FColumns.Items(i)->Width();
        return w;
    }
    const TSize cell = CellSize();
    const int count = FItems.Count();
    // Example: 25 items at 10 per column make 3 columns.
    if (FViewStyle == vsList) return Units(count, PerLine()) * cell.cx;
    // The icon views are one line wide, narrower when there are fewer items than fit on a line.
    return std::min(count, PerLine()) * cell.cx;
}

int TCustomListView::ContentHeight() {
    if (FViewStyle == vsReport) return HeaderHeight() + FItems.Count() * RowHeight();
    if (FViewStyle == vsList) return PerLine() * RowHeight();
    return Units(FItems.Count(), PerLine()) * CellSize().cy;
}

int TCustomListView::CountPerPage() {
    switch (FViewStyle) {
    case vsReport:
        return std::max(0, (ClientHeight() - HeaderHeight()) / std::max(1, RowHeight()));
    case vsList:
        return PerLine() * std::max(1, ClientWidth() / std::max(1, CellSize().cx));
    default:
        // The icon views report their whole count as the page.
        return FItems.Count();
    }
}

void TCustomListView::ClampOffsets() {
    const int count = FItems.Count();
    if (FViewStyle == vsReport) {
        // FTop stops at count minus a page, so the last page is always full.
        FTop = std::clamp(FTop, 0, std::max(0, count - CountPerPage()));
        FOffsetX = std::clamp(FOffsetX, 0, std::max(0, ContentWidth() - ClientWidth()));
    } else if (FViewStyle == vsList) {
        const int cols = Units(count, PerLine());
        const int fit = std::max(1, ClientWidth() / std::max(1, CellSize().cx));
        // The list view clamps FTop in columns, stopping where the last columns just fill the
        // client width.
        FTop = std::clamp(FTop, 0, std::max(0, cols - fit));
    } else {
        FOffsetX = std::clamp(FOffsetX, 0, std::max(0, ContentWidth() - ClientWidth()));
        FOffsetY = std::clamp(FOffsetY, 0, std::max(0, ContentHeight() - ClientHeight()));
    }
}

// Report: rows vertically, pixels across. List: columns across. Icons: pixels both ways.
void TCustomListView::UpdateScrollState() {
    // Without a window there are no scroll bars to set; CreateWnd calls this again.
    if (!FHandle) return;
    SCROLLINFO v, h;
    v.fMask = h.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    const int count = FItems.Count();
    if (FViewStyle == vsReport) {
        // The report view's vertical range and page are in rows, and its horizontal ones in
        // pixels.
        v.nMax = std::max(0, count - 1);
        v.nPage = static_cast<UINT>(CountPerPage());
        v.nPos = FTop;
        h.nMax = ContentWidth();
        h.nPage = static_cast<UINT>(ClientWidth());
        h.nPos = FOffsetX;
    } else if (FViewStyle == vsList) {
        // The list view's range is in columns and has no vertical part.
        h.nMax = std::max(0, Units(count, PerLine()) - 1);
        h.nPage = static_cast<UINT>(ClientWidth() / std::max(1, CellSize().cx));
        h.nPos = FTop;
    } else {
        v.nMax = ContentHeight();
        v.nPage = static_cast<UINT>(ClientHeight());
        v.nPos = FOffsetY;
        h.nMax = ContentWidth();
        h.nPage = static_cast<UINT>(ClientWidth());
        h.nPos = FOffsetX;
    }
    // FALSE skips the scroll bar redraw; the callers invalidate afterwards. The header is re-laid
    // out because the offsets move it.
    SetScrollInfo(FHandle, SB_VERT, v, FALSE);
    SetScrollInfo(FHandle, SB_HORZ, h, FALSE);
    LayoutHeader();
}

TRect TCustomListView::ItemRect(int index) {
    // An index out of range gives an empty rect.
    if (index < 0 || index >= FItems.Count()) return {};
    if (FViewStyle == vsReport) {
        const int rh = RowHeight();
        const int top = HeaderHeight() + (index - FTop) * rh;
        // A report row spans the full column width, shifted by FOffsetX; rows above FTop get
        // negative tops.
        return {-FOffsetX, top, std::max(ContentWidth(), 1) - FOffsetX, top + rh};
    }
    const TSize cell = CellSize();
    const int per = PerLine();
    if (FViewStyle == vsList) {
        // Example: 5 per column, FTop 1 and index 12 give column 1, row 2.
        const int col = index / per - FTop, row = index % per;
        return {col * cell.cx, row * cell.cy, (col + 1) * cell.cx, (row + 1) * cell.cy};
    }
    const int line = index / per, k = index % per;
    const int x = k * cell.cx - FOffsetX, y = line * cell.cy - FOffsetY;
    return {x, y, x + cell.cx, y + cell.cy};
}

// Worked out from the cell grid, as ItemRect places the cells.
TListItem* TCustomListView::GetItemAt(int X, int Y) {
    int i = -1;
    if (FViewStyle == vsReport) {
        // Points in the header band or beside the columns hit nothing.
        if (Y < HeaderHeight() || X + FOffsetX < 0 || X + FOffsetX >= ContentWidth()) return nullptr;
        i = FTop + (Y - HeaderHeight()) / std::max(1, RowHeight());
    } else {
        const TSize cell = CellSize();
        const int per = PerLine(), cx = std::max(1, cell.cx), cy = std::max(1, cell.cy);
        if (FViewStyle == vsList) {
            // Below the last whole row of a column hits nothing; past the last column the index
            // runs beyond the count and gives null below.
            if (X < 0 || Y < 0 || Y / cy >= per) return nullptr;
            i = (X / cx + FTop) * per + Y / cy;
        } else {
            const int x = X + FOffsetX, y = Y + FOffsetY;
            if (x < 0 || y < 0 || x / cx >= per) return nullptr;
            i = y / cy * per + x / cx;
        }
    }
    // In owner-data mode the result is the shared scratch item.
    return i >= 0 && i < FItems.Count() ? FItems.Item(i) : nullptr;
}

TListItem* TCustomListView::TopItem() {
    if (FItems.Count() == 0) return nullptr;
    if (FViewStyle == vsReport) return FItems.Item(FTop);
    if (FViewStyle == vsList) return FItems.Item(std::min(FItems.Count() - 1, FTop * PerLine()));
    // The icon views return the item at the client origin, which may be null.
    return GetItemAt(0, 0);
}

// dx, dy in pixels; the report view moves whole rows and the list view whole columns.
void TCustomListView::Scroll(int dx, int dy) {
    if (FViewStyle == vsReport) {
        // Rounding away from zero means any nonzero request moves at least one row: dy 5 with
        // 18-pixel rows moves one row.
        FTop += Units(dy, RowHeight());
        FOffsetX += dx;
    } else if (FViewStyle == vsList) {
        FTop += Units(dx, CellSize().cx);
    } else {
        FOffsetX += dx;
        FOffsetY += dy;
    }
    ClampOffsets();
    UpdateScrollState();
    Invalidate();
}

std::vector<int> TCustomListView::ColumnOrder() {
    std::vector<int> order(static_cast<std::size_t>(FColumns.Count()));
    for (int i = 0; i < FColumns.Count(); ++i)
        order[static_cast<std::size_t>(i)] = i;
    // Without a header the order is the identity; with one, the header overwrites it.
    if (FHeader && !order.empty())
        SendMessage(FHeader, HDM_GETORDERARRAY, order.size(), reinterpret_cast<LPARAM>(order.data()));
    return order;
}

void TCustomListView::SetColumnOrder(const std::vector<int>& order) {
    // Without a header the order is not stored anywhere; only a repaint happens.
    if (FHeader)
        SendMessage(FHeader, HDM_SETORDERARRAY, order.size(), reinterpret_cast<LPARAM>(order.data()));
    Invalidate();
}

int TCustomListView::FindCaption(int start, const String& text, bool partial) {
    if (FOwnerData) return OwnerDataFind(text, start);
    // The match is case-insensitive, starts at start and does not wrap; -1 means none. With
    // partial set, the text is a prefix, so an empty text matches the first item searched.
    const String want = AnsiUpperCase(text);
    for (int i = std::max(0, start); i < FItems.Count(); ++i) {
        const String c = AnsiUpperCase(FItems.Item(i)->Caption());
        if (partial ? c.compare(0, want.size(), want) == 0 : c == want) return i;
    }
    return -1;
}

} // namespace vd
