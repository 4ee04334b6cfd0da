/*
 * Shows the children of one shell folder, FFolder, in an owner-data list. Populate enumerates the
 * folder, drops files the mask rejects, and keeps one TskShellFolder per row in FFolders, whose
 * index is the row index. Captions, icons and report details are read only when the list asks for
 * a row. Navigation through SetFolder, GoUp, Refresh, double clicks and keys replaces FFolder and
 * then calls UpdateList. UpdateList sets FUpdating, so the linked tree and combo, told of the new
 * folder in SyncLinks, cannot push a folder change back into this list. Label edits rename the
 * item through TskShellFolder::Rename.
 */
#include "skin/extra/shell/SkinShellListView.h"
#include "skin/extra/shell/SkinShellComboBox.h"

#include "platform/gfx/Gdi.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/SysUtils.h"
#include "skin/core/SkinData.h"
#include "skin/core/SkinStrings.h"
#include "skin/extra/shell/SkinShellIcons.h"
#include "skin/extra/shell/SkinWaitCursor.h"

#include <algorithm>

namespace vd {

// Patterns are split on ';' and '|', and the last one after a separator is still checked. For Mask
// "Text|*.txt;*.log" and "a.log", "Text" is skipped, "*.txt" fails and "*.log" matches. "*.*" also
// accepts names without a dot. An empty mask matches no file.
bool ShellMaskMatches(const String& Mask, const String& FileName) {
    std::size_t i = 0;
    while (i <= Mask.size()) {
        std::size_t e = Mask.find_first_of(";|", i);
        if (e == String::npos) e = Mask.size();
        const String pattern = Trim(Mask.substr(i, e - i));
        i = e + 1;
        if (pattern.find('.') == String::npos) continue; // a description, or a pattern without a dot
        if (pattern == "*.*" || MatchesMask(FileName, pattern, false)) return true;
    }
    return false;
}

TskCustomShellListView::TskCustomShellListView(TComponent* AOwner) : TskShellViewBase(AOwner) {
    // Owner data: the list holds only a count, and rows are fetched through OwnerDataFetch and
    // OwnerDataCaption.
    SetOwnerData(true);
    HideSelection = false;
}

void TskCustomShellListView::OwnerDataFetch(TListItem& Item) {
    Fetch(&Item);
    TskSkinCustomListView::OwnerDataFetch(Item);
}

String TskCustomShellListView::OwnerDataCaption(int Index) {
    TskShellFolder* f = Folders(Index);
    return f ? f->DisplayName() : String();
}

int TskCustomShellListView::OwnerDataFind(const String& Text, int Start) {
    // Searches with wrap-around, then lets OnDataFind replace the result.
    int index = OwnerDataFind(Text, Start, true);
    if (OnDataFind) OnDataFind(this, Text, Start, index);
    return index;
}

void TskCustomShellListView::Edit(TListItem* Item, String& Text) {
    // The base edit runs first; LabelEdited then renames, and a refused rename raises out of here.
    TskSkinCustomListView::Edit(Item, Text);
    LabelEdited(Item, Text);
}

TskCustomShellListView::~TskCustomShellListView() {
    Destroying();
    if (FTreeView) FTreeView->ClearListLink();
    DropComboAndNotifier();
    // Cleared in the destructor body, before any member is destroyed, because each row has FFolder
    // as its parent and a parent must outlive its items.
    FFolders.clear();
}

TskShellFolder* TskCustomShellListView::Folders(int Index) const {
    // Null outside 0..FolderCount()-1, so callers can pass an item's index without checking it.
    return Index >= 0 && Index < FolderCount() ? FFolders[static_cast<std::size_t>(Index)].get() : nullptr;
}

void TskCustomShellListView::CreateWnd() {
    TskSkinCustomListView::CreateWnd();
    SetSmallImages(ShellSmallImages());
    SetLargeImages(ShellLargeImages());
    try {
        CreateRoot();
    } catch (const EskShellError&) {
        // A window is made whatever its root says; the list shows the folder it could resolve.
    }
    UpdateList();
}

void TskCustomShellListView::DestroyWnd() {
    // Rows go with the window; CreateWnd's UpdateList rebuilds them when a window is made again.
    ClearFolders();
    TskSkinCustomListView::DestroyWnd();
}

void TskCustomShellListView::Loaded() {
    TskSkinCustomListView::Loaded();
    Populate();
    SetAutoRefresh(FAutoRefresh);
}

void TskCustomShellListView::ClearFolders() {
    // While the control is destroying, only the rows are dropped and the item list is left alone.
    if (!(ComponentState() & csDestroying)) Items().SetCount(0);
    FFolders.clear();
}

void TskCustomShellListView::CreateRoot() {
    TskShellFolder::CreateRootFolder(FFolder, FOldRoot, FRoot);
}

void TskCustomShellListView::SetRoot(const TRoot& Value) {
    // ChangeRoot decides whether Value is new. If CreateRoot raises, Root is already back to its
    // old value and FRootChanged stays as it was. FRootChanged makes the next SyncLinks hand the
    // root itself to the tree, rather than the listed folder.
    if (!ChangeRoot(Value)) return;
    CreateRoot();
    FRootChanged = true;
    // A linked combo keeps its own root: it shows the listed folder below it (UpdateList), so
    // that every folder the list goes to, above the new root too, is named there.
    UpdateList();
}

void TskCustomShellListView::SetMask(const String& Value) {
    if (Value == FMask) return;
    FMask = Value;
    UpdateList();
}

void TskCustomShellListView::SetObjectTypes(TShellObjectTypes Value) {
    FObjectTypes = Value;
    // While loading, no listing happens here; Loaded's Populate lists the folder with these types.
    if (!(ComponentState() & csLoading)) UpdateList();
}

void TskCustomShellListView::SetSorted(bool Value) {
    if (Value == FSorted) return;
    FSorted = Value;
    // Only the order changes, so the rows are rebuilt without syncing the linked controls.
    Populate();
}

void TskCustomShellListView::SetViewStyle(TViewStyle Value) {
    TskSkinCustomListView::SetViewStyle(Value);
    if (Value == vsReport) EnsureColumns();
}

String TskCustomShellListView::GetPath() {
    return FFolder ? FFolder->PathName() : String();
}

void TskCustomShellListView::SetPath(const String& Path) {
    const auto list = ShellNamespace().ParseDisplayName(Path);
    // A path the namespace cannot parse raises and leaves the listed folder unchanged.
    if (!list) throw EInvalidPath(Format(shell_msg::ErrorSettingPath, Path));
    SetFolder(*list);
}

String TskCustomShellListView::GetSelectedPath() {
    TListItem* item = Selected();
    TskShellFolder* f = item ? Folders(item->Index()) : nullptr;
    // A folder, or no selection, gives an empty string; GetSelectedPaths likewise skips folders.
    return f && !f->IsFolder() ? f->FileSystemPath() : String();
}

void TskCustomShellListView::GetSelectedPaths(TStrings& List) {
    List.Clear();
    for (int i = 0; i < FolderCount(); ++i)
        if (ItemSelected(i) && !FFolders[static_cast<std::size_t>(i)]->IsFolder())
            List.Add(FFolders[static_cast<std::size_t>(i)]->FileSystemPath());
}

void TskCustomShellListView::ShowFolder(const ItemIdList& AbsoluteList) {
    // Linked controls call this. Like SetFolder, it ignores calls made while this list is updating
    // and calls for the folder already shown.
    if (FUpdating || (FFolder && SameItemIdList(FFolder->AbsoluteIdList(), AbsoluteList))) return;
    SetFolder(AbsoluteList);
}

void TskCustomShellListView::SetFolder(const ItemIdList& AbsoluteList) {
    if (FUpdating || (FFolder && SameItemIdList(FFolder->AbsoluteIdList(), AbsoluteList))) return;
    // Clearing FRootChanged makes SyncLinks report this folder to the tree instead of a new root.
    FRootChanged = false;
    FFolder = CreateFolderFromIdList(AbsoluteList);
    UpdateList();
    if (OnPathChange) OnPathChange(this);
}

void TskCustomShellListView::GoUp() {
    // The desktop has nothing above it; otherwise the last item id is stripped from a copy of the
    // absolute list.
    if (!FFolder || FFolder->IsDesktop()) return;
    ItemIdList up = FFolder->AbsoluteIdList();
    StripLastItemId(up);
    SetFolder(up);
}

// The folder read again (a new listing: OnPathChange); the selected row stays selected while it
// still exists.
void TskCustomShellListView::Refresh() {
    TListItem* sel = Selected();
    const int index = sel ? sel->Index() : -1;
    SetSelected(nullptr);
    if (!FFolder) return;
    const ItemIdList list = FFolder->AbsoluteIdList();
    // Dropped first so that SetFolder's same-folder test does not skip the relisting. Selection is
    // restored by position: if rows before it vanished, the row now at that index is selected, and
    // an index past the new end selects nothing.
    FFolder.reset();
    SetFolder(list);
    if (index >= 0 && index < Items().Count()) SetSelected(Items().Item(index));
}

void TskCustomShellListView::EditSelected() {
    if (Selected()) StartEdit(Selected());
}

void TskCustomShellListView::UpdateList() {
    // FUpdating stops re-entry and makes ShowFolder and SetFolder ignore folder changes echoed by
    // the tree or combo during SyncLinks. Auto refresh is paused while listing; on a throw
    // FUpdating is cleared and the exception passes on.
    if (FUpdating) return;
    FUpdating = true;
    const bool refresh = FAutoRefresh;
    if (refresh) SetAutoRefresh(false);
    try {
        SyncLinks();
        Populate();
        if (FViewStyle == vsReport) EnsureColumns();
    } catch (...) {
        FUpdating = false;
        throw;
    }
    if (refresh) SetAutoRefresh(true);
    FUpdating = false;
}

void TskCustomShellListView::SyncLinks() {
    if (FTreeView) {
        // A root change hands the tree the root text; otherwise the tree is told the listed
        // folder. The combo always gets the listed folder, never the root.
        if (FRootChanged)
            FTreeView->SetRoot(FRoot);
        else if (FFolder)
            FTreeView->ListFolderChanged(FFolder->AbsoluteIdList());
    }
    FRootChanged = false;
    if (FComboBox && FFolder) FComboBox->SelectFolder(FFolder->AbsoluteIdList());
}

void TskCustomShellListView::Populate() {
    // While loading without a window nothing is listed; Loaded calls Populate again.
    if ((ComponentState() & csLoading) && !HandleAllocated()) return;
    TShellWaitCursor wait;
    Items().BeginUpdate();
    ClearFolders();
    std::vector<ItemIdList> children;
    std::vector<bool> folders;
    if (FFolder && EnumerateShellFolder(FFolder.get(), ShellObjectTypesToFlags(FObjectTypes), children,
                                        FSorted, &folders)) {
        FFolders.reserve(children.size());
        for (std::size_t i = 0; i < children.size(); ++i) {
            // folders[i] becomes the item's known folder flag, so IsFolder below needs no shell
            // query per row. Folders always pass, files must match FMask, and OnAddFolder may
            // overrule either way. A rejected item is destroyed at the end of its iteration.
            auto item = std::make_unique<TskShellFolder>(FFolder.get(), children[i], folders[i]);
            bool accept =
                item->IsFolder() || ShellMaskMatches(FMask, ExtractFileName(item->FileSystemPath()));
            if (OnAddFolder) OnAddFolder(this, item.get(), accept);
            if (accept) FFolders.push_back(std::move(item));
        }
    }
    // The count is set only after the rows exist, so each fetch the list makes finds its row.
    Items().SetCount(FolderCount());
    Items().EndUpdate();
}

void TskCustomShellListView::EnsureColumns() {
    if (!FFolder) return;
    FFolder->ViewHandle = HandleAllocated() ? FHandle : nullptr;
    Columns().Clear();
    // A folder outside the file system gets only the Name column.
    const bool fileSystem = (FFolder->Properties() & ipFileSystem) != 0;
    struct Column {
        const char* Key;
        const char* Text;
        TAlignment Align;
        int Chars;
    };
    const Column all[] = {{"FLV_NAME", "Name", taLeftJustify, 25},
                          {"FLV_SIZE", "Size", taRightJustify, 10},
                          {"FLV_TYPE", "Type", taLeftJustify, 10},
                          {"FLV_MODIFIED", "Modified", taLeftJustify, 14}};
    HDC dc = CreateCompatibleDC(nullptr);
    SelectObject(dc, reinterpret_cast<HGDIOBJ>(FFont.Handle()));
    // Widths are counted in characters of the list's font: with an X 7 pixels wide, Name is 175
    // and Size 70 pixels. The max keeps widths positive if the measure gives 0.
    const int x = std::max(1, static_cast<int>(TextExtent(dc, "X").cx));
    DeleteDC(dc);
    const TskResourceStrData* strings = SkinData() ? SkinData()->ResourceStrData() : nullptr;
    for (int i = 0; i < (fileSystem ? 4 : 1); ++i) {
        TListColumn* c = Columns().Add();
        // Skin strings supply the captions when skin data exists; otherwise the built-in English
        // text is used.
        c->SetCaption(strings ? strings->LookupResString(all[i].Key) : String(all[i].Text));
        c->SetAlignment(all[i].Align);
        c->SetWidth(x * all[i].Chars);
    }
}

// Caption, icon and, in the report view, the details of one row; a file gone meanwhile shows
// empty details.
void TskCustomShellListView::Fetch(TListItem* Item) {
    TskShellFolder* f = Item ? Folders(Item->Index()) : nullptr;
    if (!f) return;
    Item->SetCaption(f->DisplayName());
    // The large icon is asked for only in the icon view.
    Item->SetImageIndex(f->ImageIndex(FViewStyle == vsIcon));
    if (FViewStyle != vsReport) return;
    // Column 0 shows the caption, so sub items take details 1..columns-1. With 4 columns, Size,
    // Type and Modified get details 1, 2 and 3, and the fourth loaded text is not shown.
    const int columns = Columns().Count();
    try {
        f->LoadColumnDetails(FFolder.get(), HandleAllocated() ? FHandle : nullptr, columns);
    } catch (const EskShellError&) {
        return;
    }
    // No details means a non-file-system folder, where Details would raise.
    if (f->DetailCount() == 0) return;
    for (int c = 1; c < columns; ++c)
        Item->SubItems().Add(f->Details(c));
}

// Case-insensitive prefix match that visits each row at most once. With 5 rows, Start 3 and Wrap,
// it tries 3, 4, 0, 1, 2; without Wrap it tries 3 and 4. An out-of-range start restarts at 0 only
// with Wrap.
int TskCustomShellListView::OwnerDataFind(const String& Text, int StartIndex, bool Wrap) {
    const int count = FolderCount();
    if (count == 0) return -1;
    if (StartIndex < 0 || StartIndex >= count) {
        if (!Wrap) return -1;
        StartIndex = 0;
    }
    const String want = AnsiUpperCase(Text);
    int i = StartIndex;
    do {
        const String name = AnsiUpperCase(FFolders[static_cast<std::size_t>(i)]->DisplayName());
        if (name.compare(0, want.size(), want) == 0) return i;
        if (++i == count) {
            if (!Wrap) return -1;
            i = 0;
        }
    } while (i != StartIndex);
    return -1;
}

void TskCustomShellListView::DblClick() {
    TListItem* sel = Selected();
    TskShellFolder* f = sel ? Folders(sel->Index()) : nullptr;
    // Only folders navigate; the base handler still runs afterwards.
    if (AutoNavigate && f && f->IsFolder()) {
        const ItemIdList list = f->AbsoluteIdList(); // the item goes with the old listing
        SetFolder(list);
    }
    TskSkinCustomListView::DblClick();
}

void TskCustomShellListView::KeyDown(Word& Key, TShiftState Shift) {
    TskSkinCustomListView::KeyDown(Key, Shift);
    // A key of 0 was already handled; each branch below sets Key to 0 to mark it handled.
    if (!AutoNavigate || Key == 0) return;
    TListItem* sel = Selected();
    TskShellFolder* f = sel ? Folders(sel->Index()) : nullptr;
    // Backspace goes up only outside label editing, where it deletes text instead.
    if (Key == VK_BACK && !IsEditing()) {
        GoUp();
        Key = 0;
    } else if (Key == VK_RETURN && (Shift & ssAlt)) {
        Key = 0; // no properties sheet here
    } else if (Key == VK_RETURN && f && f->IsFolder()) {
        const ItemIdList list = f->AbsoluteIdList();
        SetFolder(list);
        Key = 0;
    } else if (Key == VK_F5) {
        Refresh();
        Key = 0;
    }
}

void TskCustomShellListView::LabelEdited(TListItem* Item, String& Text) {
    TskShellFolder* f = Item ? Folders(Item->Index()) : nullptr;
    // Empty text renames nothing.
    if (!f || Text.empty()) return;
    // A refusal raises: the row keeps its name and the user is told why. The label as shown
    // renames nothing (Rename).
    f->Rename(Text);
    ItemsChanged(); // the captions' width
    // The tree's selected node is refreshed so that it shows the renamed item.
    if (FTreeView && FTreeView->Selected()) FTreeView->RefreshNode(FTreeView->Selected());
}

void TskCustomShellListView::ExecuteCommand(const String& Verb, bool& Handled) {
    // A rename is handled by starting a label edit on the selected row; other verbs stay
    // unhandled.
    if (SameText(Verb, "rename")) {
        EditSelected();
        Handled = true;
    }
}

TskShellFolder* TskCustomShellListView::SelectedFolder() {
    TListItem* sel = Selected();
    return sel ? Folders(sel->Index()) : nullptr;
}

TskShellFolder* TskCustomShellListView::WatchedFolder() {
    return FFolder.get();
}

void TskCustomShellListView::CommandCompleted(const String& Verb, bool Succeeded) {
    // Only a successful delete or paste relists the folder.
    if (Succeeded && (SameText(Verb, "delete") || SameText(Verb, "paste"))) Refresh();
}

void TskCustomShellListView::SetShellTreeView(TskCustomShellTreeView* Value) {
    // FTreeView is not assigned here. The old tree is unlinked by passing it a null list, and the
    // new tree is linked through its SetShellListView.
    if (Value == FTreeView) return;
    if (FTreeView) FTreeView->SetShellListView(nullptr);
    if (Value) Value->SetShellListView(this); // links both ways and hands its root over
}

void TskCustomShellListView::LinkTree(TskCustomShellTreeView* Tree) {
    FTreeView = Tree;
}

void TskCustomShellListView::ClearTreeLink() {
    FTreeView = nullptr;
}

} // namespace vd
