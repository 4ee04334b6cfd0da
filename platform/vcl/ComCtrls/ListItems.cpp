/*
 * Implements the list view's columns and items as thin collections that report each change back to
 * the owning view, which then re-measures, clamps scrolling and repaints. Each item keeps its
 * position in FIndex, renumbered after every insert and delete, and asks the view for its
 * selection, focus and rectangle by that index. In owner-data mode the items collection stores
 * only a count, and Item fills one reused scratch item through the view's FetchItem. BeginUpdate
 * and EndUpdate nest: they turn redraw off and hold back the insert and delete notifications until
 * the outermost EndUpdate.
 */
#include "platform/vcl/ComCtrls/ListItems.h"

#include "platform/rtl/Exception.h"
#include "platform/vcl/ComCtrls/ListView.h"

#include <algorithm>
#include <utility>

namespace vd {

// Columns.

void TListColumn::SetCaption(const String& v) {
    FCaption = v;
    FOwner->ColumnsChanged();
}

void TListColumn::SetWidth(int v) {
    // Negative widths become 0.
    FWidth = std::max(0, v);
    FOwner->ColumnsChanged();
}

void TListColumn::SetAlignment(TAlignment v) {
    FAlignment = v;
    FOwner->ColumnsChanged();
}

void TListColumn::SetImageIndex(int v) {
    FImageIndex = v;
    FOwner->ColumnsChanged();
}

int TListColumn::Index() const {
    // Found by a linear search of the owner's columns; a column not among them gives -1.
    const auto& cols = FOwner->Columns();
    for (int i = 0; i < cols.Count(); ++i)
        if (cols.Items(i) == this) return i;
    return -1;
}

TListColumn* TListColumns::Add() {
    FItems.push_back(std::make_unique<TListColumn>(FOwner));
    FOwner->ColumnsChanged();
    return FItems.back().get();
}

void TListColumns::Delete(int index) {
    if (index < 0 || index >= Count()) RaiseListError(index);
    FItems.erase(FItems.begin() + index);
    FOwner->ColumnsChanged();
}

void TListColumns::Clear() {
    FItems.clear();
    FOwner->ColumnsChanged();
}

// Items.

// In owner-data mode the item is the scratch copy being filled while the view draws: no change
// of the list, and no repaint that would fetch it again.
void TListItem::SetCaption(const String& v) {
    if (FOwner->OwnerData()) {
        FCaption = v;
        return;
    }
    // The old caption is kept so the view can tell whether the widest caption just got shorter.
    const String before = std::exchange(FCaption, v);
    FOwner->CaptionChanged(before, FCaption);
}

void TListItem::SetImageIndex(int v) {
    FImageIndex = v;
    // false keeps the view's cached caption width, since captions did not change.
    if (!FOwner->OwnerData()) FOwner->ItemsChanged(false);
}

bool TListItem::Selected() const {
    return FOwner->ItemSelected(FIndex);
}

void TListItem::SetSelected(bool v) {
    FOwner->SelectItem(this, v);
}

bool TListItem::Focused() const {
    // Focus is compared by index through the view, so this also works for the owner-data scratch
    // item.
    return FOwner->ItemFocused() && FOwner->ItemFocused()->Index() == FIndex;
}

void TListItem::SetFocused(bool v) {
    // Clearing focus acts only when this item holds it; SetFocused(false) on another item leaves
    // the focus alone.
    if (v)
        FOwner->SetItemFocused(this);
    else if (Focused())
        FOwner->SetItemFocused(nullptr);
}

TRect TListItem::DisplayRect() const {
    return FOwner->ItemRect(FIndex);
}

bool TListItem::EditCaption() {
    return FOwner->StartEdit(this);
}

// Scrolls by the pixels that bring the item in; the view rounds to rows or columns.
void TListItem::MakeVisible() {
    // Example in the report view: header 20, and the item's top at 10, gives dy = -10. Scroll then
    // rounds that away from zero to one row up. A bottom overrun overrides a top one.
    const TRect r = DisplayRect();
    const TRect c = FOwner->ClientRect();
    const int top = FOwner->ViewStyle() == vsReport ? FOwner->HeaderHeight() : 0;
    int dx = 0, dy = 0;
    if (r.Left < 0) dx = r.Left;
    // Scrolling right is capped at r.Left so that the item's left edge stays in view.
    if (r.Right > c.Right && r.Left > 0) dx = std::min(r.Right - c.Right, r.Left);
    if (r.Top < top) dy = r.Top - top;
    if (r.Bottom > c.Bottom) dy = r.Bottom - c.Bottom;
    // The report view brings items in only vertically here, and the list view only horizontally.
    if (FOwner->ViewStyle() == vsReport) dx = 0;
    if (FOwner->ViewStyle() == vsList) dy = 0;
    if (dx || dy) FOwner->Scroll(dx, dy);
}

void TListItems::Renumber(int from) {
    // A negative from starts at 0.
    for (int i = std::max(0, from); i < static_cast<int>(FItems.size()); ++i)
        FItems[static_cast<std::size_t>(i)]->FIndex = i;
}

TListItem* TListItems::Add() {
    return Insert(Count());
}

TListItem* TListItems::Insert(int index) {
    // Owner data has no stored items, so this returns null and callers must check.
    if (FOwner->OwnerData()) return nullptr; // owner data has no items of its own
    // Out-of-range positions are clamped: Insert(-3) puts the item first, and Insert(100) on 5
    // items appends it.
    index = std::clamp(index, 0, Count());
    FItems.insert(FItems.begin() + index, std::make_unique<TListItem>(FOwner));
    Renumber(index);
    if (FUpdateCount == 0) FOwner->ItemsChanged(false); // no caption yet
    return FItems[static_cast<std::size_t>(index)].get();
}

void TListItems::Delete(int index) {
    if (index < 0 || index >= Count()) RaiseListError(index);
    if (FOwner->OwnerData()) {
        // An owner-data delete only shrinks the count; ItemDeleting, and so OnDeletion, is not
        // called.
        SetCount(Count() - 1);
        return;
    }
    // Notified before the erase, so handlers still see the item and its index.
    FOwner->ItemDeleting(FItems[static_cast<std::size_t>(index)].get());
    FItems.erase(FItems.begin() + index);
    Renumber(index);
    if (FUpdateCount == 0) FOwner->ItemsChanged();
}

void TListItems::Clear() {
    BeginUpdate();
    // Deleting from the end makes each Renumber a no-op, and the update bracket turns the per-item
    // notifications into a single ItemsChanged.
    while (Count() > 0)
        Delete(Count() - 1);
    EndUpdate();
}

int TListItems::Count() const {
    return FOwner->OwnerData() ? FVirtualCount : static_cast<int>(FItems.size());
}

void TListItems::SetCount(int v) {
    FVirtualCount = std::max(0, v);
    FOwner->ItemsChanged();
}

TListItem* TListItems::Item(int index) {
    if (index < 0 || index >= Count()) RaiseListError(index);
    if (!FOwner->OwnerData()) return FItems[static_cast<std::size_t>(index)].get();
    // Owner data returns the same scratch object every time, reset and then filled by FetchItem. A
    // pointer kept from an earlier call therefore shows the item fetched last.
    if (!FScratch) FScratch = std::make_unique<TListItem>(FOwner);
    TListItem& s = *FScratch;
    s.FCaption.clear();
    s.FImageIndex = -1;
    s.FSubItems.Clear();
    s.Data = nullptr;
    s.FIndex = index;
    FOwner->FetchItem(s);
    return &s;
}

void TListItems::SetUpdateState(bool updating) {
    // Without a window no redraw message is sent, but the update count is still kept.
    if (!FOwner->HandleAllocated()) return;
    SendMessage(FOwner->Handle(), WM_SETREDRAW, updating ? FALSE : TRUE, 0);
}

void TListItems::BeginUpdate() {
    if (FUpdateCount++ == 0) SetUpdateState(true);
}

void TListItems::EndUpdate() {
    // An EndUpdate with no matching BeginUpdate is ignored.
    if (FUpdateCount > 0 && --FUpdateCount == 0) {
        SetUpdateState(false);
        FOwner->ItemsChanged();
    }
}

} // namespace vd
