// The list view's selection, painting, input, messages and label editing.
#include "platform/gfx/Gdi.h"
#include "platform/vcl/ComCtrls/ItemViewParts.h"
#include "platform/vcl/ComCtrls/ListView.h"

#include <algorithm>

namespace vd {

namespace {
// Large (the normal slot) first, then small.
constexpr TViewImageList<TCustomListView> kListImageLists[] = {
    {"LargeImages", &TCustomListView::LargeImages, &TCustomListView::SetLargeImages},
    {"SmallImages", &TCustomListView::SmallImages, &TCustomListView::SetSmallImages}};
} // namespace

bool TCustomListView::ItemSelected(int index) const {
    if (index < 0 || index >= FItems.Count()) return false;
    if (FOwnerData) return FVirtualSelected[static_cast<std::size_t>(index)];
    return FItems.FItems[static_cast<std::size_t>(index)]->FSelected;
}

void TCustomListView::SelectItem(TListItem* item, bool selected) {
    if (!item) return;
    const int index = item->Index();
    if (ItemSelected(index) == selected) return;
    if (selected && !MultiSelect)
        for (int i = 0; i < FItems.Count(); ++i)
            if (i != index && ItemSelected(i)) SelectItem(FItems.Item(i), false);
    if (FOwnerData)
        FVirtualSelected[static_cast<std::size_t>(index)] = selected;
    else
        FItems.FItems[static_cast<std::size_t>(index)]->FSelected = selected;
    Invalidate();
    if (OnSelectItem) OnSelectItem(this, FItems.Item(index), selected);
}

TListItem* TCustomListView::Selected() {
    for (int i = 0; i < FItems.Count(); ++i)
        if (ItemSelected(i)) return FItems.Item(i);
    return nullptr;
}

// By index: in owner-data mode the item is the scratch copy, which the loop fills again.
void TCustomListView::SetSelected(TListItem* item) {
    const int keep = item ? item->Index() : -1;
    for (int i = 0; i < FItems.Count(); ++i)
        if (ItemSelected(i) && i != keep) SelectItem(FItems.Item(i), false);
    if (keep >= 0 && keep < FItems.Count()) SelectItem(FItems.Item(keep), true);
}

int TCustomListView::SelCount() const {
    int n = 0;
    for (int i = 0; i < FItems.Count(); ++i)
        n += ItemSelected(i);
    return n;
}

TListItem* TCustomListView::ItemFocused() {
    return FFocused >= 0 && FFocused < FItems.Count() ? FItems.Item(FFocused) : nullptr;
}

void TCustomListView::SetItemFocused(TListItem* item) {
    FFocused = item ? item->Index() : -1;
    Invalidate();
}

// Clears the whole client area with the background, then draws only the items VisibleRange reports
// whose rectangles actually meet the client rectangle.
void TCustomListView::PaintWindow(std::uintptr_t DC) {
    HDC dc = reinterpret_cast<HDC>(DC);
    const TRect client = ClientRect();
    PaintViewBackground(dc, client, FColor, FFont);
    int first = 0, last = 0;
    VisibleRange(first, last);
    for (int i = first; i < last; ++i) {
        const TRect r = ItemRect(i);
        if (r.Intersects(client)) DrawItem(dc, i, r);
    }
}

// Image and caption, and in the report view the sub-items under their columns in order.
void TCustomListView::DrawItem(HDC dc, int index, const TRect& r) {
    TListItem* item = FItems.Item(index);
    // The highlight shows only while the control has focus, or always when HideSelection is false.
    // The item stays selected either way.
    const bool sel = ItemSelected(index) && (Focused() || !HideSelection);
    // The icon view draws from the large list. The small-icon, list and report views all draw from
    // the small list.
    TCustomImageList* images = FViewStyle == vsIcon ? FLargeImages : FSmallImages;
    TRect text = r;
    if (images && item->ImageIndex() >= 0) {
        TCanvas canvas;
        canvas.SetHandle(dc);
        if (FViewStyle == vsIcon) {
            // The image is centred over the cell and the caption is moved below it. For example, a
            // cell 80 wide with a 32-pixel image draws the image at Left + 24 and starts the text
            // at Top + image height + 4.
            images->Draw(canvas, r.Left + (r.Width() - images->Width()) / 2, r.Top + 2, item->ImageIndex());
            text.Top += images->Height() + 4;
        } else {
            images->Draw(canvas, r.Left + 2, r.Top + (r.Height() - images->Height()) / 2, item->ImageIndex());
            text.Left += images->Width() + 4;
        }
        canvas.SetHandle(nullptr);
    }
    // Outside the report view only column 0, the caption, is drawn, and it uses the whole cell
    // width. In the report view the columns follow the header's display order.
    std::vector<int> order = FViewStyle == vsReport ? ColumnOrder() : std::vector<int>{0};
    int x = r.Left;
    for (int col : order) {
        const int w =
            FViewStyle == vsReport && col < FColumns.Count() ? FColumns.Items(col)->Width() : r.Width();
        // Only the caption's cell starts after the image (text.Left). The other cells start at the
        // running x.
        TRect cell{std::max(x, col == 0 ? text.Left : x), text.Top, x + w, text.Bottom};
        // Column 0 shows the caption and column k shows sub-item k - 1. A column with no matching
        // sub-item draws an empty string.
        const String s = col == 0                             ? item->Caption()
                         : col - 1 < item->SubItems().Count() ? item->SubItems().Strings(col - 1)
                                                              : String();
        // Only the caption cell gets the selection colours; the sub-item cells keep the normal
        // colours.
        SetLabelColors(dc, cell, col == 0 && sel, FFont.Color());
        cell.Left += 2;
        const TAlignment a = FViewStyle == vsReport && col < FColumns.Count()
                                 ? FColumns.Items(col)->Alignment()
                                 : taLeftJustify;
        const UINT align = FViewStyle == vsIcon  ? DT_CENTER
                           : a == taRightJustify ? DT_RIGHT
                           : a == taCenter       ? DT_CENTER
                                                 : DT_LEFT;
        DrawTextUtf8(dc, s, cell,
                     align | DT_SINGLELINE | DT_END_ELLIPSIS | (FViewStyle == vsIcon ? DT_TOP : DT_VCENTER));
        x += w;
    }
}

void TCustomListView::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    // Focus is taken before selection changes, so the highlight test in DrawItem already sees the
    // control focused.
    if (CanFocus() && !Focused()) SetFocus();
    if (Button == mbLeft) {
        TListItem* item = GetItemAt(X, Y);
        // Ctrl-click toggles one item only with MultiSelect on. A plain click keeps only the hit
        // item selected. A click on empty space clears the selection unless it is a Ctrl-click in
        // a multi-select list.
        if (item && MultiSelect && (Shift & ssCtrl)) {
            SelectItem(item, !item->Selected());
        } else if (item) {
            SetSelected(item);
        } else if (!MultiSelect || !(Shift & ssCtrl)) {
            SetSelected(nullptr);
        }
        // The focus mark moves only when an item was hit.
        if (item) SetItemFocused(item);
    }
    TWinControl::MouseDown(Button, Shift, X, Y);
}

void TCustomListView::KeyDown(Word& Key, TShiftState Shift) {
    // The base handler runs first, so a key it sets to 0 is ignored here.
    TWinControl::KeyDown(Key, Shift);
    const int count = FItems.Count();
    if (count == 0 || Key == 0) return;
    // With no focused item, navigation starts from item 0.
    const int cur = std::max(FFocused, 0);
    const bool columns = FViewStyle == vsList;
    // The list view fills columns top to bottom, so Up and Down step by 1 and Left and Right step
    // by PerLine. The icon views fill rows, so the steps swap. For example, with 4 per line, Down
    // from 5 goes to 9. The report view has no sideways step, so Left and Right are ignored.
    const int across = FViewStyle == vsReport ? 0 : columns ? PerLine() : 1;
    const int down = FViewStyle == vsReport || columns ? 1 : PerLine();
    int to = cur;
    switch (Key) {
    case VK_UP:
        to = cur - (columns ? 1 : down);
        break;
    case VK_DOWN:
        to = cur + (columns ? 1 : down);
        break;
    case VK_LEFT:
        if (!across) return;
        to = cur - across;
        break;
    case VK_RIGHT:
        if (!across) return;
        to = cur + across;
        break;
    case VK_HOME:
        to = 0;
        break;
    case VK_END:
        to = count - 1;
        break;
    case VK_PRIOR:
        // A page step is one less than a page, but at least 1. With 10 items per page it moves 9.
        to = cur - std::max(1, CountPerPage() - 1);
        break;
    case VK_NEXT:
        to = cur + std::max(1, CountPerPage() - 1);
        break;
    case VK_F2:
        if (Selected()) StartEdit(Selected());
        Key = 0;
        return;
    default:
        return;
    }
    // Any step past either end stops at the first or last item.
    to = std::clamp(to, 0, count - 1);
    // Each use fetches the item by index again, because in owner-data mode the pointer is the
    // scratch copy, which selecting can refill.
    TListItem* item = FItems.Item(to);
    SetSelected(item);
    SetItemFocused(FItems.Item(to));
    FItems.Item(to)->MakeVisible();
    Key = 0;
}

void TCustomListView::OnScroll(int bar, WPARAM wParam) {
    const int code = ScrollCode(wParam);
    const int pos = ScrollPos(wParam);
    SCROLLINFO si;
    si.fMask = SIF_ALL;
    // The current position, page and range are read back from the window, which holds the scroll
    // state.
    GetScrollInfo(FHandle, bar, si);
    const int page = std::max(1, static_cast<int>(si.nPage));
    // The vertical report axis counts rows and the list view counts columns, so a line step is 1
    // there. Report horizontal scrolling moves 8 pixels per line. The icon views move half a cell
    // height plus 1, for example 36 pixels for a 70-pixel cell.
    const bool units = (FViewStyle == vsReport && bar == SB_VERT) || FViewStyle == vsList;
    const int line = units ? 1 : (FViewStyle == vsReport ? 8 : CellSize().cy / 2 + 1);
    int to = si.nPos;
    switch (code) {
    case SB_LINEUP:
        to -= line;
        break;
    case SB_LINEDOWN:
        to += line;
        break;
    case SB_PAGEUP:
        to -= page;
        break;
    case SB_PAGEDOWN:
        to += page;
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        to = pos;
        break;
    case SB_TOP:
        to = si.nMin;
        break;
    case SB_BOTTOM:
        to = si.nMax;
        break;
    default:
        return;
    }
    // Row and column positions go to FTop, and pixel positions go to FOffsetX or FOffsetY.
    if (units && bar == SB_VERT)
        FTop = to;
    else if (FViewStyle == vsList)
        FTop = to;
    else if (bar == SB_HORZ)
        FOffsetX = to;
    else
        FOffsetY = to;
    // The new position is clamped before it is written back to the window's scroll state, so a
    // thumb or page step past the range cannot stick.
    ClampOffsets();
    UpdateScrollState();
    Invalidate();
}

void TCustomListView::HeaderNotify(TMessage& Message) {
    const auto* nm = reinterpret_cast<const NMHEADER*>(Message.LParam);
    // A changed header width is read from the header and copied into the column. FSyncingHeader is
    // set only during that SetWidth call, which marks the width as coming from the header.
    // ItemsChanged then lays the rows out again.
    if (nm->hdr.code == HDN_ITEMCHANGED && nm->iItem >= 0 && nm->iItem < FColumns.Count()) {
        HDITEM it;
        it.mask = HDI_WIDTH;
        SendMessage(FHeader, HDM_GETITEM, static_cast<WPARAM>(nm->iItem), reinterpret_cast<LPARAM>(&it));
        FSyncingHeader = true;
        FColumns.Items(nm->iItem)->SetWidth(it.cxy);
        FSyncingHeader = false;
        ItemsChanged();
    } else if (nm->hdr.code == HDN_ENDDRAG) {
        // For HDN_ENDDRAG, a nonzero result keeps the header from reordering, so a drag only takes
        // effect when FullDrag is true.
        Message.Result = FullDrag ? 0 : 1;
        return;
    } else if (nm->hdr.code == HDN_ITEMCLICK && OnColumnClick && nm->iItem >= 0 &&
               nm->iItem < FColumns.Count()) {
        OnColumnClick(this, FColumns.Items(nm->iItem));
    }
    Message.Result = 0;
}

void TCustomListView::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case WM_NOTIFY:
        // Only notifications sent by this view's own header go to HeaderNotify. All others go
        // through the base dispatch.
        if (Message.LParam && FHeader &&
            reinterpret_cast<const NMHDR*>(Message.LParam)->hwndFrom == FHeader) {
            HeaderNotify(Message);
            return;
        }
        TWinControl::Dispatch(Message);
        return;
    case WM_VSCROLL:
    case WM_HSCROLL:
        OnScroll(Message.Msg == WM_VSCROLL ? SB_VERT : SB_HORZ, Message.WParam);
        return;
    case WM_SIZE:
        TWinControl::Dispatch(Message);
        // A resize changes only the area, so the measured caption width is kept. A font change
        // measures the captions again.
        ItemsChanged(false);
        return;
    case CM_FONTCHANGED:
        TWinControl::Dispatch(Message);
        ItemsChanged();
        return;
    case WM_GETDLGCODE:
        Message.Result = DLGC_WANTARROWS | DLGC_WANTCHARS;
        return;
    case WM_GETFONT:
        Message.Result = reinterpret_cast<LRESULT>(FFont.Handle());
        return;
    case LVM_GETITEMCOUNT:
        Message.Result = FItems.Count();
        return;
    case LVM_GETCOUNTPERPAGE:
        Message.Result = CountPerPage();
        return;
    case LVM_GETHEADER:
        Message.Result = reinterpret_cast<LRESULT>(FHeader);
        return;
    case LVM_SCROLL:
        // wParam goes through a 32-bit signed cast, so a negative dx survives a 64-bit WPARAM.
        Scroll(static_cast<int>(static_cast<std::int32_t>(Message.WParam)), static_cast<int>(Message.LParam));
        Message.Result = TRUE;
        return;
    case LVM_GETITEMRECT:
        if (Message.LParam)
            *reinterpret_cast<TRect*>(Message.LParam) = ItemRect(static_cast<int>(Message.WParam));
        // The result is TRUE only for an index inside the item range.
        Message.Result = Message.WParam < static_cast<WPARAM>(FItems.Count());
        return;
    case LVM_SETIMAGELIST:
        Message.Result =
            ReplaceImageList(*this, kListImageLists[Message.WParam == LVSIL_NORMAL ? 0 : 1], Message.LParam);
        return;
    default:
        TWinControl::Dispatch(Message);
    }
}

bool TCustomListView::SetComponentProperty(const String& name, TComponent* value) {
    // The two image-list names are handled here first. Every other property goes to the base
    // class.
    return SetImageListProperty(*this, kListImageLists, name, value) ||
           TWinControl::SetComponentProperty(name, value);
}

// Label editing over the caption; Enter or leaving commits, Esc cancels.
bool TCustomListView::StartEdit(TListItem* item) {
    // In owner-data mode item is the scratch copy, which laying out the items fills again: the
    // index is taken first and the item fetched again by it.
    const int index = item ? item->Index() : -1;
    // When editing is refused, the method returns false and leaves the editor state untouched.
    if (!MayEditLabel(this, item)) return false;
    // The item is scrolled into view before its rectangle is measured, so the editor opens over
    // the visible caption.
    FItems.Item(index)->MakeVisible();
    FEditIndex = index;
    OpenLabelEditor(this, FEditor, [&](TCustomEdit* editor) {
        TRect r = ItemRect(index);
        // In the report view the editor covers only the first column rather than the whole row.
        if (FViewStyle == vsReport && FColumns.Count() > 0) r.Right = r.Left + FColumns.Items(0)->Width();
        editor->SetBoundsRect(r);
        editor->SetText(FItems.Item(index)->Caption());
    });
    return true;
}

void TCustomListView::EndEdit(bool cancel) {
    // FEnding stops a nested call from closing the editor a second time while it is being closed.
    if (!FEditor || FEnding) return;
    FEnding = true;
    const int index = FEditIndex;
    FEditIndex = -1;
    String text = CloseLabelEditor(this, FEditor);
    // The index is checked again because items may have been deleted while the editor was open.
    if (!cancel && index >= 0 && index < FItems.Count())
        CommitLabelEdit([&] {
            TListItem* item = FItems.Item(index);
            // Edit may change the text. In owner-data mode the caption is left to the host, since
            // the item is only the scratch copy.
            Edit(item, text);
            if (!FOwnerData) item->SetCaption(text);
        });
    FEnding = false;
}

} // namespace vd
