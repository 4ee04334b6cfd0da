/*
 * Shows the shell namespace as a tree. Each node's Data points to a TskShellFolder owned in
 * FItems. A node is filled by PopulateNode the first time CanExpand opens it. CreateRoot resolves
 * the root and adds its single node. CanChange, SetPath and SelectFolder pass the new folder to a
 * linked list view and combo box. While they do, FUpdating is set so that a link's own change
 * event does not bounce a selection back. RefreshNode reads a node again and then restores the
 * expanded nodes, the selection and the top row. FRememberedPath is applied again to each new
 * window and follows renames.
 */
#include "skin/extra/shell/SkinShellTreeView.h"

#include "platform/rtl/Format.h"
#include "platform/rtl/SysUtils.h"
#include "platform/shell/FileSystem.h"
#include "skin/extra/shell/SkinShellComboBox.h"
#include "skin/extra/shell/SkinShellIcons.h"
#include "skin/extra/shell/SkinShellListView.h"
#include "skin/extra/shell/SkinWaitCursor.h"

#include <set>

namespace vd {

TskCustomShellTreeView::TskCustomShellTreeView(TComponent* AOwner)
    : TskShellViewBase(AOwner), FRenames([this](const ItemIdList& Old, const ItemIdList& New) {
          // The path applied again with a new window names the folder where it now is.
          const String before = ShellNamespace().FileSystemPath(Old);
          // The remembered path moves only when it equals the old folder's path or lies below it.
          // The character after the prefix must be a slash. With before "C:/a", both "C:/a" and
          // "C:/a/b" follow, but "C:/ab" does not.
          if (before.empty() || FRememberedPath.compare(0, before.size(), before) != 0 ||
              (FRememberedPath.size() > before.size() && FRememberedPath[before.size()] != '/'))
              return;
          // The part after the old prefix is kept. So "C:/a/b", renamed from "C:/a" to "C:/x",
          // becomes "C:/x/b".
          FRememberedPath = ShellNamespace().FileSystemPath(New) + FRememberedPath.substr(before.size());
      }) {
    ShowRoot = false;
}

void TskCustomShellTreeView::Delete(TTreeNode* Node) {
    TskSkinCustomTreeView::Delete(Node);
    if (TskShellFolder* f = FolderOf(Node)) FItems.erase(f);
    // Data is cleared so that a later FolderOf on this node returns null and never a freed item.
    Node->Data = nullptr;
}

void TskCustomShellTreeView::Edit(TTreeNode* Node, String& Text) {
    TskSkinCustomTreeView::Edit(Node, Text);
    LabelEdited(Node, Text);
}

TskCustomShellTreeView::~TskCustomShellTreeView() {
    Destroying();
    // The list is unlinked first, so it keeps no pointer to this tree.
    if (FListView) FListView->ClearTreeLink();
    DropComboAndNotifier();
    // The items go with this object; the base's clearing must not show them to a handler.
    OnDeletion = nullptr;
}

TskShellFolder* TskCustomShellTreeView::Own(std::unique_ptr<TskShellFolder> Folder) {
    TskShellFolder* raw = Folder.get();
    // Items are keyed by their raw pointer, which is also what the node's Data holds, so Delete
    // can find and free the item.
    FItems[raw] = std::move(Folder);
    return raw;
}

void TskCustomShellTreeView::CreateWnd() {
    TskSkinCustomTreeView::CreateWnd();
    // A new window starts empty, and the nodes and items are built again from the root.
    ClearItems();
    // The image list is sent to the new window again, unless the caller set a list of its own.
    if (!FImages || FImages == ShellSmallImages()) SetUseShellImages(FUseShellImages);
    // While CreateRoot is adding the root node, a window made meanwhile must not clear the items
    // and start the root a second time.
    if (FBuildingRoot) return;
    try {
        CreateRoot();
        // Applying the remembered path again reopens the same folder in the new window.
        if (!FRememberedPath.empty()) SetPath(FRememberedPath);
    } catch (const EskShellError&) {
        // A window is made whatever its root says; the tree shows the root it could resolve.
    }
}

void TskCustomShellTreeView::DestroyWnd() {
    // The nodes and their items are dropped before the window goes.
    ClearItems();
    TskSkinCustomTreeView::DestroyWnd();
}

void TskCustomShellTreeView::Loaded() {
    TskSkinCustomTreeView::Loaded();
    // CreateRoot does nothing while csLoading is set, so the root is built here once the
    // properties have been read.
    CreateRoot();
}

void TskCustomShellTreeView::ClearItems() {
    Items().BeginUpdate();
    Items().Clear();
    Items().EndUpdate();
    // Each deleted node has already freed its own item. Clearing the map also frees any item still
    // held here.
    FItems.clear();
}

void TskCustomShellTreeView::SetRoot(const TRoot& Value) {
    // The links get the root only when it actually changed and was rebuilt. They do not get it
    // while the tree is already updating.
    if (!ChangeRoot(Value) || !RebuildRoot()) return;
    if (FListView) FListView->SetRoot(FRoot);
    if (FComboBox) FComboBox->SetRoot(FRoot);
}

void TskCustomShellTreeView::SetObjectTypes(TShellObjectTypes Value) {
    FObjectTypes = Value;
    RebuildRoot();
}

bool TskCustomShellTreeView::RebuildRoot() {
    // A rebuild started while another one is running returns false and does nothing.
    if (FUpdating) return false;
    FUpdating = true;
    try {
        CreateRoot();
    } catch (...) {
        // The flag is cleared before rethrowing, so a failed rebuild does not block later
        // rebuilds.
        FUpdating = false;
        throw;
    }
    FUpdating = false;
    return true;
}

void TskCustomShellTreeView::InitNode(TTreeNode* Node, TskShellFolder* Folder) {
    // Shell icon indexes refer to the shell's small image list, so they are used only when the
    // tree uses that list.
    if (FUseShellImages && (!FImages || FImages == ShellSmallImages())) {
        Node->SetImageIndex(GetShellImageIndex(Folder->AbsoluteIdList(), false, false));
        Node->SetSelectedIndex(GetShellImageIndex(Folder->AbsoluteIdList(), false, true));
    }
    bool mark = Folder->SubFolders();
    // When files are listed too, the expand button shows whether the folder holds any listed item
    // at all, not just subfolders.
    if ((FObjectTypes & (1u << otNonFolders)) && Folder->HasShellFolder())
        mark = FolderHasItems(Folder, ShellObjectTypesToFlags(FObjectTypes));
    Node->SetHasChildren(mark);
}

void TskCustomShellTreeView::CreateRoot() {
    // While loading, nothing happens here; Loaded calls this again afterwards.
    if (ComponentState() & csLoading) return;
    String error;
    try {
        // The error is kept until the end. If FRootFolder is still set, the tree is built from it
        // before the error is raised.
        TskShellFolder::CreateRootFolder(FRootFolder, FOldRoot, FRoot);
    } catch (const EskShellError& e) {
        error = e.Message();
    }
    if (FRootFolder) {
        // FBuildingRoot stops CreateWnd from clearing and rebuilding the tree while the root node
        // is being added.
        FBuildingRoot = true;
        ClearItems();
        // The root node gets its own item, which has no parent and is owned in FItems like any
        // other node's item.
        TskShellFolder* item = Own(std::make_unique<TskShellFolder>(nullptr, FRootFolder->AbsoluteIdList()));
        TTreeNode* node =
            Items().AddObject(nullptr, GetDisplayName(nullptr, item->AbsoluteIdList(), SHGDN_NORMAL), item);
        InitNode(node, item);
        // Expanding goes through CanExpand, which fills the root's first level.
        node->Expand(false);
        FUpdating = true; // the root is no change of folder for the links
        SetSelected(node);
        FUpdating = false;
        FBuildingRoot = false;
    }
    // The error is raised only after the tree is built, so the caller gets it with a tree it can
    // use.
    if (!error.empty()) throw EInvalidPath(error);
}

void TskCustomShellTreeView::PopulateNode(TTreeNode* Node) {
    TskShellFolder* folder = FolderOf(Node);
    if (!folder) return;
    TShellWaitCursor wait;
    std::vector<ItemIdList> children;
    std::vector<bool> folders;
    // A failed enumeration leaves the node as it was. folders[i] tells whether children[i] is a
    // folder.
    if (!EnumerateShellFolder(folder, ShellObjectTypesToFlags(FObjectTypes), children, true, &folders))
        return;
    Items().BeginUpdate();
    for (std::size_t i = 0; i < children.size(); ++i) {
        // Each item is owned here before OnAddFolder sees it. An item the handler refuses is freed
        // at once and gets no node.
        TskShellFolder* item = Own(std::make_unique<TskShellFolder>(folder, children[i], folders[i]));
        bool add = true;
        if (OnAddFolder) OnAddFolder(this, item, add);
        if (!add) {
            FItems.erase(item);
            continue;
        }
        InitNode(Items().AddChildObject(Node, item->DisplayName(), item), item);
    }
    Items().EndUpdate();
}

// Filled on the first expand; nothing is ever run from here.
bool TskCustomShellTreeView::CanExpand(TTreeNode* Node) {
    bool allow = TskSkinCustomTreeView::CanExpand(Node);
    if (!allow || !Node) return allow;
    TskShellFolder* folder = FolderOf(Node);
    // Only a node that is marked as having children but is still empty gets filled, so it is read
    // at most once until RefreshNode.
    if (folder && Node->HasChildren() && Node->Count() == 0 && folder->HasShellFolder()) PopulateNode(Node);
    // A node that turned out to be empty loses its expand button.
    if (Node->Count() == 0 && Node->HasChildren()) Node->SetHasChildren(false);
    return allow;
}

bool TskCustomShellTreeView::CanChange(TTreeNode* Node) {
    const bool allow = TskSkinCustomTreeView::CanChange(Node);
    // A change made by the tree itself, or coming in from a link, is not passed on again.
    if (!allow || FUpdating || !Node) return allow;
    TskShellFolder* item = FolderOf(Node);
    if (!item) return allow;
    // A file's folder is what the list shows.
    const ItemIdList target =
        item->IsFolder() || item->IsDesktop()
            ? item->AbsoluteIdList()
            : ItemIdList(item->AbsoluteIdList().begin(), item->AbsoluteIdList().end() - 1);
    // The links are set while FUpdating is on, so their own change events do not come back here as
    // a SelectFolder.
    FUpdating = true;
    if (FListView) FListView->ShowFolder(target);
    if (FComboBox) FComboBox->SelectFolder(target);
    FUpdating = false;
    // While the notifier starts, Selected still names the old node. FSelecting lets WatchedFolder
    // report the node being selected instead.
    FSelecting = Node;
    if (FAutoRefresh) StartNotifier(item->PathName());
    FSelecting = nullptr;
    return allow;
}

String TskCustomShellTreeView::GetPath() {
    TskShellFolder* f = FolderOf(Selected());
    return f ? f->PathName() : String();
}

void TskCustomShellTreeView::SetPath(const String& Path) {
    const String before = FRememberedPath;
    FRememberedPath = Path;
    const auto list = ShellNamespace().ParseDisplayName(Path);
    if (!list) throw EInvalidPath(Format(shell_msg::ErrorSettingPath, Path));
    // SelectFolder expands the chain toward the target. It selects only a node it actually finds.
    SelectFolder(*list);
    // A folder the tree cannot show (outside its root, hidden, not a folder): the selection and
    // the linked views stay where they were, and the caller hears why.
    if (!FolderOf(Selected()) || !SameItemIdList(FolderOf(Selected())->AbsoluteIdList(), *list)) {
        // The remembered path returns to its previous value, so a new window does not reopen a
        // path that failed.
        FRememberedPath = before;
        throw EInvalidPath(Format(shell_msg::ErrorSettingPath, Path));
    }
    if (TTreeNode* node = Selected()) {
        // Expanding fills the folder's first level so its children show.
        node->Expand(false);
        if (!FUpdating) {
            const ItemIdList shown = FolderOf(node)->AbsoluteIdList();
            FUpdating = true;
            if (FListView) FListView->ShowFolder(shown);
            if (FComboBox) FComboBox->SelectFolder(shown);
            FUpdating = false;
        }
    }
    FRememberedPath = Path;
}

// StartNode itself or one of its descendants, in tree order.
TTreeNode* TskCustomShellTreeView::FindNodeFromIdList(const ItemIdList& AbsoluteList, TTreeNode* StartNode) {
    // The search is depth first, so the first match in tree order wins. It reads only nodes
    // already filled and never expands anything.
    if (!StartNode) return nullptr;
    if (TskShellFolder* f = FolderOf(StartNode); f && SameItemIdList(f->AbsoluteIdList(), AbsoluteList))
        return StartNode;
    for (int i = 0; i < StartNode->Count(); ++i)
        if (TTreeNode* found = FindNodeFromIdList(AbsoluteList, StartNode->Item(i))) return found;
    return nullptr;
}

void TskCustomShellTreeView::SelectFolder(const ItemIdList& AbsoluteList) {
    if (ComponentState() & csLoading) return;
    if (TskShellFolder* f = FolderOf(Selected()); f && SameItemIdList(f->AbsoluteIdList(), AbsoluteList))
        return;
    const bool wasUpdating = FUpdating;
    FUpdating = true;
    Items().BeginUpdate();
    TTreeNode* start = Items().GetFirstNode();
    // Each prefix of the target that has a node is expanded, which fills its children. The search
    // for the next prefix then starts from that node. A prefix with no node is passed over.
    for (const ItemIdList& prefix : CreateItemIdChain(AbsoluteList))
        if (TTreeNode* node = FindNodeFromIdList(prefix, start)) {
            node->Expand(false);
            start = node;
        }
    TTreeNode* found = FindNodeFromIdList(AbsoluteList, start);
    if (found) {
        SetSelected(found);
        // The links are told only when this call started the update. A call made under FUpdating,
        // such as one from ListFolderChanged, leaves the links alone.
        if (FListView && !wasUpdating) FListView->ShowFolder(AbsoluteList);
        if (FComboBox && !wasUpdating) FComboBox->SelectFolder(AbsoluteList);
    }
    Items().EndUpdate();
    FUpdating = wasUpdating;
    if (found) ScrollIntoView(found);
}

void TskCustomShellTreeView::SelectMyComputer() {
    SelectFolder(*ShellNamespace().SpecialFolder(CSIDL_DRIVES));
    // Expanding My Computer shows its drives.
    if (Selected()) Selected()->Expand(false);
}

void TskCustomShellTreeView::Refresh() {
    if (Selected()) RefreshNode(Selected());
}

// Reads the node's folder again, keeping what was expanded, the selection and the top row.
void TskCustomShellTreeView::RefreshNode(TTreeNode* Node) {
    TskShellFolder* folder = FolderOf(Node);
    if (!folder || !folder->HasShellFolder()) return;
    // Expanded folders are saved as item lists, not node pointers, because the children are
    // deleted and made anew.
    std::set<ItemIdList> expanded;
    auto collect = [&](const auto& self, TTreeNode* n) -> void {
        for (int i = 0; i < n->Count(); ++i) {
            TTreeNode* c = n->Item(i);
            if (c->Expanded() && FolderOf(c)) expanded.insert(FolderOf(c)->AbsoluteIdList());
            self(self, c);
        }
    };
    collect(collect, Node);
    const bool nodeExpanded = Node->Expanded();
    const std::optional<ItemIdList> selected =
        FolderOf(Selected()) ? std::optional<ItemIdList>(FolderOf(Selected())->AbsoluteIdList())
                             : std::nullopt;
    const std::optional<ItemIdList> top =
        FolderOf(TopItem()) ? std::optional<ItemIdList>(FolderOf(TopItem())->AbsoluteIdList()) : std::nullopt;
    const bool wasUpdating = FUpdating;
    // FUpdating stops the reselection below from moving the links.
    FUpdating = true;
    Items().BeginUpdate();
    Node->DeleteChildren();
    PopulateNode(Node);
    // The expand button follows what the new read found.
    Node->SetHasChildren(Node->Count() > 0);
    if (nodeExpanded) Node->Expand(false);
    // Only the children of reopened folders are visited. Expanding a node fills it before its own
    // children are checked.
    auto reopen = [&](const auto& self, TTreeNode* n) -> void {
        for (int i = 0; i < n->Count(); ++i) {
            TTreeNode* c = n->Item(i);
            if (FolderOf(c) && expanded.count(FolderOf(c)->AbsoluteIdList())) {
                c->Expand(false);
                self(self, c);
            }
        }
    };
    reopen(reopen, Node);
    // The selection and the top row are searched from the first node, because either may lie
    // outside Node.
    TTreeNode* first = Items().GetFirstNode();
    if (selected)
        if (TTreeNode* s = FindNodeFromIdList(*selected, first)) SetSelected(s);
    if (top)
        if (TTreeNode* t = FindNodeFromIdList(*top, first)) SetTopItem(t);
    Items().EndUpdate();
    FUpdating = wasUpdating;
}

void TskCustomShellTreeView::ExecuteCommand(const String& Verb, bool& Handled) {
    if (SameText(Verb, "rename") && Selected()) {
        StartEdit(Selected());
        // Handled tells the context menu that the verb was carried out here.
        Handled = true;
    }
}

TskShellFolder* TskCustomShellTreeView::SelectedFolder() {
    return FolderOf(Selected());
}

TskShellFolder* TskCustomShellTreeView::WatchedFolder() {
    // The folder being selected is preferred, so that a notifier started during CanChange watches
    // the new folder.
    TskShellFolder* f = FolderOf(FSelecting ? FSelecting : Selected());
    return f ? f : FRootFolder.get();
}

// A delete that did not happen (refused, cancelled, partly done) leaves the node, read again.
void TskCustomShellTreeView::CommandCompleted(const String& Verb, bool Succeeded) {
    TTreeNode* node = Selected();
    if (!Succeeded || !node) return;
    if (SameText(Verb, "delete")) {
        // A node with no file-system path is never removed directly; its parent is read again
        // instead.
        const String path = FolderOf(node) ? FolderOf(node)->FileSystemPath() : String();
        if (!path.empty() && !PathOccupied(path))
            Items().Delete(node);
        else if (node->Parent())
            RefreshNode(node->Parent());
    } else if (SameText(Verb, "paste")) {
        // A paste into the selected folder may add children, so that node is read again.
        RefreshNode(node);
    }
}

void TskCustomShellTreeView::LabelEdited(TTreeNode* Node, String& Text) {
    TskShellFolder* f = FolderOf(Node);
    // Empty text, or the same text, renames nothing.
    if (!f || Text.empty() || Text == Node->Text()) return;
    // A refused rename raises: the node keeps its name and the user is told why.
    if (!f->Rename(Text)) Text = Node->Text();
}

void TskCustomShellTreeView::SetUseShellImages(bool Value) {
    FUseShellImages = Value;
    if (FImages && FImages != ShellSmallImages()) return; // the caller's own list stays
    // Passing 0 removes the image list when shell images are turned off.
    Perform(TVM_SETIMAGELIST, TVSIL_NORMAL,
            Value ? reinterpret_cast<LPARAM>(ShellSmallImages()->Handle()) : 0);
}

void TskCustomShellTreeView::SetShellListView(TskCustomShellListView* Value) {
    if (Value == FListView) return;
    // The old list is unlinked first, so it stops reporting to this tree.
    if (FListView) FListView->ClearTreeLink();
    FListView = Value;
    if (!Value) return;
    Value->LinkTree(this);
    // The new list learns about this tree and takes its root, so both show the same namespace.
    Value->SetRoot(FRoot);
}

void TskCustomShellTreeView::ListFolderChanged(const ItemIdList& AbsoluteList) {
    // A list change that this tree set off itself is ignored. The flag also stops SelectFolder
    // from telling the list back.
    if (FUpdating) return;
    FUpdating = true;
    SelectFolder(AbsoluteList);
    FUpdating = false;
}

void TskCustomShellTreeView::ClearListLink() {
    FListView = nullptr;
}

} // namespace vd
