/*
 * Keeps the look-in combo's strings in step with a vector of items, each owning a shell folder
 * with its caption, indent and icons, and keeps a linked tree and list view on the same folder.
 * CreateRootItems rebuilds the vector from the root, ShowPath rebuilds it and adds the chosen
 * folder's ancestor chain, and RefreshStrings copies the captions into the combo's strings.
 * FItemsUpdating silences Change while strings are rebuilt, and FUpdating stops a selection that
 * came from a linked view from being sent back to the views.
 */
#include "skin/extra/shell/SkinShellComboBox.h"

#include "platform/rtl/SysUtils.h"
#include "platform/shell/namespace/ShellNamespace.h"
#include "platform/vcl/Canvas.h"
#include "skin/extra/shell/SkinShellIcons.h"
#include "skin/extra/shell/SkinShellListView.h"
#include "skin/extra/shell/SkinShellTreeView.h"

#include <algorithm>

namespace vd {

namespace {

// Sets a flag for a scope, leaving it as it was afterwards (exceptions included).
class TFlagScope {
public:
    // The old value is saved before setting, so nested scopes on one flag unwind correctly: an
    // inner scope leaves it true for the outer one.
    explicit TFlagScope(bool& Flag) : FFlag(Flag), FOld(Flag) { FFlag = true; }
    ~TFlagScope() { FFlag = FOld; }
    TFlagScope(const TFlagScope&) = delete;
    TFlagScope& operator=(const TFlagScope&) = delete;

private:
    bool& FFlag;
    bool FOld;
};

} // namespace

TskCustomShellComboBox::TskCustomShellComboBox(TComponent* AOwner)
    : TskSkinCustomComboBox(AOwner),
      FRenames([this](const ItemIdList&, const ItemIdList&) { RenamedItems(); }) {
    SetUseShellImages(true);
    SetOnListBoxDrawItem(
        [this](TCanvas* c, int index, int, int h, TRect&, TOwnerDrawState) { DrawItem(*c, index, h, true); });
    OnComboBoxDrawItem = [this](TCanvas* c, int index, int, int h, TRect&, TOwnerDrawState) {
        DrawItem(*c, index, h, false);
    };
    // Outside loading the items are built at once; while a form resource is read CreateRootItems
    // returns and Loaded builds them.
    CreateRootItems();
}

TskCustomShellComboBox::~TskCustomShellComboBox() {
    // Each linked view is told to drop its link to this combo before the combo goes.
    if (FTreeView) FTreeView->LinkCombo(nullptr);
    if (FListView) FListView->LinkCombo(nullptr);
    FItems.clear();
}

void TskCustomShellComboBox::CreateWnd() {
    TskSkinCustomComboBox::CreateWnd();
    // Items built before the window existed are kept; the new window's strings are filled from
    // them either way.
    if (FItems.empty()) CreateRootItems();
    RefreshStrings();
}

void TskCustomShellComboBox::Loaded() {
    TskSkinCustomComboBox::Loaded();
    CreateRootItems();
}

void TskCustomShellComboBox::ClearItems() {
    {
        TFlagScope scope(FItemsUpdating);
        FItems.clear();
    }
    RefreshStrings();
}

void TskCustomShellComboBox::RefreshStrings() {
    TFlagScope scope(FItemsUpdating);
    Items().BeginUpdate();
    Items().Clear();
    for (const auto& item : FItems)
        Items().Add(item->Caption);
    Items().EndUpdate();
}

// The items' folders follow a rename themselves; their texts are read again, the choice kept.
void TskCustomShellComboBox::RenamedItems() {
    for (const auto& item : FItems)
        item->Caption = item->Folder->DisplayName();
    // The choice is read before RefreshStrings clears the strings and set again after, with
    // FUpdating held so restoring it doesn't move the linked views.
    const int chosen = ItemIndex();
    TFlagScope scope(FUpdating);
    RefreshStrings();
    {
        TFlagScope items(FItemsUpdating);
        SetItemIndex(chosen);
    }
}

void TskCustomShellComboBox::SetRoot(const TRoot& Value) {
    // SameText ignores letter case, so "RFDESKTOP" after "rfDesktop" changes nothing; FOldRoot
    // hands the previous root to CreateRootFolder.
    if (SameText(Value, FRoot)) return;
    FOldRoot = FRoot;
    FRoot = Value;
    RootChanged();
}

void TskCustomShellComboBox::SetObjectTypes(TShellObjectTypes Value) {
    // Any assignment rebuilds the items, even when Value equals the current types.
    FObjectTypes = Value;
    RootChanged();
}

void TskCustomShellComboBox::RootChanged() {
    // FUpdating is held so the root choice made by CreateRootItems isn't sent to the views; they
    // are given the new root directly instead.
    TFlagScope scope(FUpdating);
    ClearItems();
    CreateRootItems();
    if (FTreeView) FTreeView->SetRoot(FRoot);
    if (FListView) FListView->SetRoot(FRoot);
}

std::unique_ptr<TskItemEx> TskCustomShellComboBox::MakeItem(std::unique_ptr<TskShellFolder> Folder) const {
    auto item = std::make_unique<TskItemEx>();
    item->Caption = Folder->DisplayName();
    // Indent is depth below the root: a folder four IDs deep under a root one ID deep gets 3;
    // anything not below the root is clamped to 0.
    const int rootDepth = FRootFolder ? ItemIdCount(FRootFolder->AbsoluteIdList()) : 0;
    item->Indent = std::max(0, ItemIdCount(Folder->AbsoluteIdList()) - rootDepth);
    item->ImageIndex = GetItemImage(Folder.get(), false);
    item->SelectedImageIndex = GetItemImage(Folder.get(), true);
    item->Folder = std::move(Folder);
    return item;
}

void TskCustomShellComboBox::CreateRootItems() {
    // Loaded calls this again once the form resource has been read.
    if (ComponentState() & csLoading) return;
    TFlagScope scope(FItemsUpdating);
    ClearItems();
    TskShellFolder::CreateRootFolder(FRootFolder, FOldRoot, FRoot);
    // Item 0 is the root itself; LoadRootItems then inserts the children right after it.
    FItems.push_back(MakeItem(CreateFolderFromIdList(FRootFolder->AbsoluteIdList())));
    LoadRootItems();
    RefreshStrings();
    // Index 0 is chosen while FItemsUpdating is held, so picking the root raises no Change.
    SetItemIndex(0);
}

void TskCustomShellComboBox::LoadRootItems() {
    AddChildItems(0, FItems[0]->Folder.get());
    // Only a desktop root also gets the computer's children, inserted right after the computer's
    // own item; a missing computer, or one not among the root's children, adds nothing more.
    if (RootFolderIndex(FRoot) != rfDesktop) return;
    const auto computer = ShellNamespace().SpecialFolder(CSIDL_DRIVES);
    if (!computer) return;
    const int i = FindItem(*computer);
    if (i >= 0) AddChildItems(i, FItems[static_cast<std::size_t>(i)]->Folder.get());
}

void TskCustomShellComboBox::AddChildItems(int Index, TskShellFolder* Folder) {
    // Children are inserted right after Index in enumeration order; a failed enumeration throws
    // EskShellError naming the folder before anything is inserted, so FItems stays as it was.
    std::vector<ItemIdList> children;
    if (!EnumerateShellFolder(Folder, ShellObjectTypesToFlags(FObjectTypes), children))
        throw EskShellError("Unable to list \"" + Folder->DisplayName() + "\"");
    int at = Index + 1;
    for (const ItemIdList& rel : children) {
        auto item = MakeItem(std::make_unique<TskShellFolder>(Folder, rel));
        FItems.insert(FItems.begin() + at, std::move(item));
        ++at;
    }
}

int TskCustomShellComboBox::FindItem(const ItemIdList& AbsoluteList) const {
    // Searching from the end returns the last match when a folder is listed more than once.
    for (int i = ItemCount() - 1; i >= 0; --i)
        if (SameItemIdList(FItems[static_cast<std::size_t>(i)]->Folder->AbsoluteIdList(), AbsoluteList))
            return i;
    return -1;
}

TskShellFolder* TskCustomShellComboBox::GetFolder(int Index) const {
    if (Index < 0 || FItems.empty()) return nullptr;
    // An index past the end is clamped: with 5 items, index 9 gives item 4's folder.
    Index = std::min(Index, ItemCount() - 1);
    return FItems[static_cast<std::size_t>(Index)]->Folder.get();
}

int TskCustomShellComboBox::GetItemImage(const TskShellFolder* Folder, bool Open) const {
    // -1 means no image, and DrawItem then draws the caption without an icon.
    if (!FUseShellImages || !Folder) return -1;
    return static_cast<int>(ShellNamespace().Icon(Folder->AbsoluteIdList(), Open));
}

void TskCustomShellComboBox::SetUseShellImages(bool Value) {
    FUseShellImages = Value;
    FIconWidth = FIconHeight = 16;
}

void TskCustomShellComboBox::SelectFolder(const ItemIdList& AbsoluteList) {
    // A call made while this combo is itself updating, or for the folder already chosen, is
    // ignored, so the combo and a view don't bounce one selection back and forth.
    if (FUpdating) return;
    if (TskShellFolder* f = GetFolder(ItemIndex()); f && SameItemIdList(f->AbsoluteIdList(), AbsoluteList))
        return;
    TFlagScope scope(FUpdating);
    ShowPath(AbsoluteList);
}

void TskCustomShellComboBox::ShowPath(const ItemIdList& AbsoluteList) {
    const ItemIdList list = AbsoluteList; // the items it may come from are rebuilt below
    int chosen = 0;
    {
        TFlagScope scope(FItemsUpdating);
        CreateRootItems();
        // chain runs from the top ancestor down to list; the loop walks it from the end to find
        // the nearest entry already listed. Example: with C: at index 3 and list for C:\A\B, found
        // is 3; A is inserted at 4 and B at 5, each as a child of the one before, and 5 is chosen.
        const std::vector<ItemIdList> chain = CreateItemIdChain(list);
        int found = -1;
        std::size_t at = chain.size();
        while (at > 0 && found < 0) {
            --at;
            found = FindItem(chain[at]);
        }
        // A path equal to the root chooses item 0 and adds nothing, whatever the chain search
        // found.
        if (SameItemIdList(list, FRootFolder->AbsoluteIdList())) found = 0, at = chain.size();
        if (found >= 0) {
            for (std::size_t k = at + 1; k < chain.size(); ++k) {
                TskShellFolder* parent = FItems[static_cast<std::size_t>(found)]->Folder.get();
                auto item = MakeItem(std::make_unique<TskShellFolder>(parent, LastItemId(chain[k])));
                FItems.insert(FItems.begin() + found + 1, std::move(item));
                ++found;
            }
            // With no listed ancestor chosen stays 0, so the root is picked.
            chosen = found;
        }
        RefreshStrings();
    }
    // The choice is made after FItemsUpdating is released, so it passes through Change; both
    // callers hold FUpdating, which keeps it from reaching the views.
    SetItemIndex(chosen);
}

void TskCustomShellComboBox::Change() {
    // During a rebuild nothing is reported; with the list dropped down or during an update the
    // base event still fires but the views aren't moved, so browsing the list doesn't move them.
    if (FItemsUpdating) return;
    TskSkinCustomComboBox::Change();
    TskShellFolder* folder = GetFolder(ItemIndex());
    if (!folder || FUpdating || DroppedDown()) return;
    TFlagScope scope(FUpdating);
    const ItemIdList list = folder->AbsoluteIdList();
    if (FTreeView) FTreeView->SelectFolder(list);
    if (FListView) FListView->ShowFolder(list);
}

void TskCustomShellComboBox::Click() {
    // A picked item replaces the former chain with its own; the ID list is copied first because
    // ShowPath frees the item it came from.
    if (!FUpdating && !FItemsUpdating)
        if (TskShellFolder* folder = GetFolder(ItemIndex())) {
            TFlagScope scope(FUpdating);
            ShowPath(ItemIdList(folder->AbsoluteIdList())); // the items are rebuilt
        }
    TskSkinCustomComboBox::Click();
}

void TskCustomShellComboBox::LinkTree(TskCustomShellTreeView* Tree) {
    if (Tree == FTreeView) return;
    // A different tree already linked is unlinked through SetShellTreeView(nullptr); the new tree
    // gets no root or LinkCombo call here, as it linked itself.
    if (FTreeView) SetShellTreeView(nullptr);
    FTreeView = Tree;
}

void TskCustomShellComboBox::LinkList(TskCustomShellListView* List) {
    if (List == FListView) return;
    if (FListView) SetShellListView(nullptr);
    FListView = List;
}

void TskCustomShellComboBox::SetShellTreeView(TskCustomShellTreeView* Value) {
    if (Value == FTreeView) return;
    // Unlike LinkTree, this side starts the link: the new tree takes this combo's root, then links
    // back.
    if (FTreeView) FTreeView->LinkCombo(nullptr);
    FTreeView = Value;
    if (!Value) return;
    Value->SetRoot(FRoot);
    Value->LinkCombo(this);
}

void TskCustomShellComboBox::SetShellListView(TskCustomShellListView* Value) {
    if (Value == FListView) return;
    if (FListView) FListView->LinkCombo(nullptr);
    FListView = Value;
    if (!Value) return;
    Value->SetRoot(FRoot);
    Value->LinkCombo(this);
}

void TskCustomShellComboBox::DrawItem(TCanvas& Canvas, int Index, int Height, bool Indented) {
    if (Index < 0 || Index >= ItemCount()) return;
    const TskItemEx& item = ItemEx(Index);
    // Half an icon per level in the drop-down list only: depth 3 with 16-pixel icons starts at 24.
    const int indent = Indented ? item.Indent * FIconWidth / 2 : 0;
    int x = indent;
    if (FUseShellImages && item.ImageIndex >= 0) {
        if (TCustomImageList* images = ShellSmallImages())
            images->Draw(Canvas, indent, (Height - FIconHeight) / 2, item.ImageIndex);
        // The caption starts 4 pixels past the icon: at indent 24, x = 16 + 24 + 4 = 44; without
        // an icon it starts at the indent.
        x = FIconWidth + indent + 4;
    }
    Canvas.Brush().Style = bsClear;
    Canvas.TextOut(x, Height / 2 - Canvas.TextHeight("Wg") / 2, item.Caption);
}

void TskCustomShellComboBox::ClearTreeLink() {
    // Only the pointer is dropped; nothing is called back on the departing view.
    FTreeView = nullptr;
}

void TskCustomShellComboBox::ClearListLink() {
    FListView = nullptr;
}

} // namespace vd
