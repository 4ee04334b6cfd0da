/*
 * Ties TTabSheet pages to a TPageControl. The control keeps the ordered FPages list and
 * FActivePage, and rebuilds its base class's tab string list from the pages whose TabVisible is
 * set, with each entry's object pointing back at its page. A sheet joins or leaves only through
 * SetPageControl, which calls InsertPage or RemovePage. Caption, visibility and order changes call
 * UpdateTabs, so tab indices stay in step with pages. Activation goes through SetActivePage, which
 * hides every other page and fits the active one to DisplayRect, and Change maps a tab the user
 * picked back to its page.
 */
#include "platform/vcl/ComCtrls/PageControl.h"

#include "platform/vcl/PropValue.h"
#include "platform/vcl/PropertyTable.h"

#include <algorithm>

namespace vd {

// Sheets start hidden; a sheet is shown only when ShowOnly makes it the active page.
TTabSheet::TTabSheet(TComponent* AOwner) : TWinControl(AOwner) {
    FVisible = false;
    FControlStyle |= csAcceptsControls;
    FParentColor = true;
}

// Detaching first takes the sheet out of its control's list, which also moves the active page on,
// before the window part is torn down.
TTabSheet::~TTabSheet() {
    SetPageControl(nullptr);
    Destroying();
}

// Order matters: the old control drops the page while FPageControl still names it, and the window
// parent is set before InsertPage, so a first page that becomes active at once is sized inside its
// new parent. Passing null detaches the sheet and clears its parent.
void TTabSheet::SetPageControl(TPageControl* v) {
    if (v == FPageControl) return;
    if (FPageControl) FPageControl->RemovePage(this);
    FPageControl = v;
    SetParent(v);
    if (v) v->InsertPage(this);
}

void TTabSheet::SetTabVisible(bool v) {
    if (v == FTabVisible) return;
    FTabVisible = v;
    if (FPageControl) FPageControl->UpdateTabs();
}

// Position among all pages, hidden tabs included; -1 while detached.
int TTabSheet::PageIndex() const {
    if (!FPageControl) return -1;
    const auto& p = FPageControl->FPages;
    return static_cast<int>(std::find(p.begin(), p.end(), this) - p.begin());
}

// Does nothing while detached; MovePage clamps the index.
void TTabSheet::SetPageIndex(int v) {
    if (FPageControl) FPageControl->MovePage(this, v);
}

// Counts only the visible tabs before this page: with A (visible), B (hidden), C (visible), C gets
// 1 and B gets -1.
int TTabSheet::TabIndex() const {
    if (!FPageControl || !FTabVisible) return -1;
    int n = 0;
    for (TTabSheet* p : FPageControl->FPages) {
        if (p == this) return n;
        if (p->FTabVisible) ++n;
    }
    return -1;
}

// The caption is the tab text, so the tab list is rebuilt after it changes.
void TTabSheet::SetText(const String& v) {
    TWinControl::SetText(v);
    if (FPageControl) FPageControl->UpdateTabs();
}

namespace {

// TabVisible and PageIndex go through setters so the control is updated; ImageIndex is stored
// directly and read later by GetImageIndex.
const TPropertyTable<TTabSheet>& TabSheetProperties() {
    using namespace props;
    static const TPropertyTable<TTabSheet> table{
        {"TabVisible", Call(&TTabSheet::SetTabVisible, AsBool)},
        {"ImageIndex", Store(&TTabSheet::ImageIndex, AsInt)},
        {"PageIndex", Call(&TTabSheet::SetPageIndex, AsInt)},
    };
    return table;
}

} // namespace

VD_TABLE_PROPERTY(TTabSheet, TWinControl, TabSheetProperties)

bool TPageControl::SetComponentProperty(const String& name, TComponent* value) {
    if (name == "ActivePage") {
        auto* page = dynamic_cast<TTabSheet*>(value);
        // Only a sheet already in this control is accepted; any other component, or null, returns
        // false.
        if (!page || page->PageControl() != this) return false;
        SetActivePage(page);
        return true;
    }
    return TCustomTabControl::SetComponentProperty(name, value);
}

TPageControl::TPageControl(TComponent* AOwner) : TCustomTabControl(AOwner) {
    OnGetImageIndex = nullptr;
}

TPageControl::~TPageControl() {
    // Sheets can outlive the control: with the back-pointer cleared, a sheet's later
    // SetPageControl(nullptr) finds both values null and returns at once instead of calling back
    // into this control.
    for (TTabSheet* p : std::vector<TTabSheet*>(FPages))
        p->FPageControl = nullptr;
    FPages.clear();
    FActivePage = nullptr;
    Destroying();
}

void TPageControl::InsertReadChild(TComponent* child) {
    // Sheets read from a stream become pages rather than plain children.
    if (auto* sheet = dynamic_cast<TTabSheet*>(child))
        sheet->SetPageControl(this);
    else
        TCustomTabControl::InsertReadChild(child);
}

int TPageControl::GetImageIndex(int TabIndex) {
    TTabSheet* page = PageForTab(TabIndex);
    // The page's ImageIndex is the default, the handler may replace it, and a tab with no page
    // gives -1.
    int index = page ? page->ImageIndex : -1;
    if (OnGetImageIndex) OnGetImageIndex(this, TabIndex, index);
    return index;
}

void TPageControl::InsertPage(TTabSheet* page) {
    FPages.push_back(page);
    UpdateTabs();
    // New pages go last; the first one added becomes active.
    if (!FActivePage) SetActivePage(page);
}

void TPageControl::RemovePage(TTabSheet* page) {
    // The replacement is chosen before the erase, while the page is still in FPages and
    // FindNextPage can start from its index. Removing active B from A, B, C picks C. If B is the
    // only visible tab, the search wraps back to B itself and next becomes null.
    TTabSheet* next = page == FActivePage ? FindNextPage(page, true, true) : FActivePage;
    if (next == page) next = nullptr;
    FPages.erase(std::remove(FPages.begin(), FPages.end(), page), FPages.end());
    // Cleared before UpdateTabs so the tab index is not taken from a page no longer in the list.
    if (page == FActivePage) FActivePage = nullptr;
    UpdateTabs();
    if (next != FActivePage) SetActivePage(next);
}

void TPageControl::MovePage(TTabSheet* page, int index) {
    auto it = std::find(FPages.begin(), FPages.end(), page);
    if (it == FPages.end()) return;
    FPages.erase(it);
    // Clamped after the erase: moving the first of three pages to 99 puts it at index 2, the end.
    index = std::clamp(index, 0, static_cast<int>(FPages.size()));
    FPages.insert(FPages.begin() + index, page);
    UpdateTabs();
}

// The tab captions follow the visible pages.
void TPageControl::UpdateTabs() {
    FTabs->BeginUpdate();
    FTabs->Clear();
    for (TTabSheet* p : FPages)
        if (p->TabVisible()) FTabs->AddObject(p->Caption(), p);
    FTabs->EndUpdate();
    // TabsChanged may have moved the tab index while the list was rebuilt; it is recomputed from
    // the active page, -1 when that page's tab is hidden or there is none.
    FTabIndex = FActivePage ? FActivePage->TabIndex() : -1;
    Invalidate();
}

TTabSheet* TPageControl::PageForTab(int tabIndex) const {
    for (TTabSheet* p : FPages)
        if (p->TabIndex() == tabIndex && tabIndex >= 0) return p;
    return nullptr;
}

void TPageControl::ShowOnly(TTabSheet* page) {
    // Every other page is hidden; with null, all pages are hidden.
    for (TTabSheet* p : FPages)
        if (p != page) p->SetVisible(false);
    if (page) {
        page->SetBoundsRect(DisplayRect());
        page->SetVisible(true);
        page->BringToFront();
    }
}

void TPageControl::SetActivePage(TTabSheet* page) {
    // A page owned by another control is ignored. No CanChange or Change fires here;
    // SelectNextPage and Change handle those.
    if (page && page->PageControl() != this) return;
    FActivePage = page;
    FTabIndex = page ? page->TabIndex() : -1;
    ScrollIntoView(FTabIndex);
    ShowOnly(page);
    Invalidate();
}

int TPageControl::ActivePageIndex() const {
    return FActivePage ? FActivePage->PageIndex() : -1;
}

void TPageControl::SetActivePageIndex(int v) {
    // Any index out of range, -1 included, deactivates all pages.
    SetActivePage(v >= 0 && v < PageCount() ? FPages[static_cast<std::size_t>(v)] : nullptr);
}

TTabSheet* TPageControl::FindNextPage(TTabSheet* cur, bool goForward, bool checkTabVisible) const {
    const int n = PageCount();
    if (n == 0) return nullptr;
    // With no current page the start is set one step before the first candidate: n-1 forward so
    // page 0 is tried first, 0 backward so page n-1 is.
    int i = cur ? cur->PageIndex() : (goForward ? n - 1 : 0);
    for (int k = 0; k < n; ++k) {
        // Adding n-1 steps back one without going negative: n=3, i=0 backward gives 2. The loop
        // checks n pages with cur last, so cur is returned when no other tab is visible.
        i = (i + (goForward ? 1 : n - 1)) % n;
        TTabSheet* p = FPages[static_cast<std::size_t>(i)];
        if (!checkTabVisible || p->TabVisible()) return p;
    }
    return nullptr;
}

void TPageControl::SelectNextPage(bool goForward) {
    TTabSheet* p = FindNextPage(FActivePage, goForward, true);
    // Nothing happens when no other page qualifies or an OnChanging handler vetoes.
    if (p && p != FActivePage && CanChange()) {
        SetActivePage(p);
        Change();
    }
}

bool TPageControl::CanChange() {
    return TCustomTabControl::CanChange();
}

// A tab picked by the user: the page behind it becomes active.
void TPageControl::Change() {
    // The base class has already set FTabIndex when the user picked a tab; here it is turned back
    // into a page before OnChange fires.
    TTabSheet* page = PageForTab(FTabIndex);
    if (page != FActivePage) SetActivePage(page);
    TCustomTabControl::Change();
}

void TPageControl::AlignControls(TControl* AControl, TRect& Rect) {
    TCustomTabControl::AlignControls(AControl, Rect);
    // The base layout runs first, then the active page is refitted, since the tab row's thickness
    // may have changed.
    if (FActivePage) FActivePage->SetBoundsRect(DisplayRect());
}

} // namespace vd
