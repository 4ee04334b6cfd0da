/*
 * Keeps one TskShellFolder per shell item a control shows, holding its parent, its relative and
 * absolute item lists, a folder flag the listing may supply and cached column texts. Names,
 * attributes, icons, renames and verbs are all answered by asking the current TShellNamespace
 * about the absolute list. Every item but the desktop is linked at construction into a global list
 * of live items, so a rename can rewrite every item at or below the renamed one before listeners
 * are told. Root names map through two parallel tables to shell numbers, and free routines list a
 * folder's children, sorting them unless the folder is the desktop or the computer.
 */
#include "skin/extra/shell/SkinShellFolder.h"

#include "platform/rtl/FileUtils.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/SysUtils.h"
#include "platform/shell/ShellExecute.h"
#include "skin/extra/shell/SkinShellRename.h"

#include <algorithm>

namespace vd {
namespace {

// Null means the process's default namespace; ShellNamespace falls back to
// TShellNamespace::Default.
TShellNamespace* gNamespace = nullptr;
// Head of the doubly linked list of live items, chained through FPrevLive and FNextLive; each new
// item is pushed at the front.
TskShellFolder* gLiveFolders = nullptr;

// Read-only access used by every query in this file, so each query follows a namespace swapped in
// by SetShellNamespace.
const TShellNamespace& Ns() {
    return ShellNamespace();
}

} // namespace

// Indexed by TRootFolder, in step with RootFolderNames; CreateRootFolder passes the entry at a
// name's index to SpecialFolder.
const int RootFolderCsidl[kRootFolderCount] = {0x00, 0x11, 0x12, 0x0A, 0x1A, 0x19, 0x17, 0x16,
                                               0x18, 0x03, 0x10, 0x06, 0x14, 0x01, 0x05, 0x04,
                                               0x1B, 0x02, 0x08, 0x09, 0x0B, 0x07, 0x15};

// Same order as the TRootFolder enum, so a name's position is its TRootFolder value.
const char* const RootFolderNames[kRootFolderCount] = {
    "rfDesktop",        "rfMyComputer",       "rfNetwork",
    "rfRecycleBin",     "rfAppData",          "rfCommonDesktopDirectory",
    "rfCommonPrograms", "rfCommonStartMenu",  "rfCommonStartup",
    "rfControlPanel",   "rfDesktopDirectory", "rfFavorites",
    "rfFonts",          "rfInternet",         "rfPersonal",
    "rfPrinters",       "rfPrintHood",        "rfPrograms",
    "rfRecent",         "rfSendTo",           "rfStartMenu",
    "rfStartup",        "rfTemplates"};

// Linear case-insensitive search: "RFFONTS" returns 12, the index of "rfFonts"; an empty or
// unknown name returns -1.
int RootFolderIndex(const String& Name) {
    for (int i = 0; i < kRootFolderCount; ++i)
        if (SameText(Name, RootFolderNames[i])) return i;
    return -1;
}

TShellNamespace& ShellNamespace() {
    return gNamespace ? *gNamespace : TShellNamespace::Default();
}

void SetShellNamespace(TShellNamespace* Namespace) {
    gNamespace = Namespace;
}

// Items.

TskShellFolder::TskShellFolder(DesktopTag) {}

// FParent is initialised before FAbsolute and FLevel, so both can read it. A null Parent falls
// back to the desktop item, whose absolute list is empty, so FAbsolute equals Relative and the
// level is 0. Children of the desktop are level 0 as well, which makes a grandchild of the desktop
// level 1.
TskShellFolder::TskShellFolder(TskShellFolder* Parent, const ItemIdList& Relative, std::optional<bool> Folder)
    : FParent(Parent ? Parent : DesktopShellFolder()), FRelative(Relative),
      FAbsolute(ConcatItemIdLists(FParent->FAbsolute, Relative)),
      FLevel(!Parent || Parent->IsDesktop() ? 0 : Parent->FLevel + 1), FFolder(Folder) {
    // The desktop constructor skips this push, which is why the destructor tests FParent before
    // unlinking.
    FNextLive = gLiveFolders;
    if (gLiveFolders) gLiveFolders->FPrevLive = this;
    gLiveFolders = this;
}

TskShellFolder::~TskShellFolder() {
    if (FParent == nullptr) return; // the desktop was never listed
    // Unlinks in constant time; when this item is the head, gLiveFolders moves on to the next
    // item.
    if (FPrevLive)
        FPrevLive->FNextLive = FNextLive;
    else
        gLiveFolders = FNextLive;
    if (FNextLive) FNextLive->FPrevLive = FPrevLive;
}

// Every item at or below Old (views, combos, lists of links) takes the new name; relative lists
// are cut again from their parents', whose depth a rename never changes.
void TskShellFolder::MoveItems(const ItemIdList& Old, const ItemIdList& New) {
    // Two passes: every absolute list is rewritten first, so that when relative lists are cut,
    // each moved parent already holds its new absolute list. FDetails is cleared so the column
    // texts are read again under the new name.
    std::vector<TskShellFolder*> moved;
    for (TskShellFolder* f = gLiveFolders; f; f = f->FNextLive)
        if (FollowShellRename(f->FAbsolute, Old, New)) {
            f->FDetails.clear();
            moved.push_back(f);
        }
    for (TskShellFolder* f : moved)
        f->FRelative.assign(f->FAbsolute.begin() + static_cast<std::ptrdiff_t>(f->FParent->FAbsolute.size()),
                            f->FAbsolute.end());
}

TskShellFolder* DesktopShellFolder() {
    // Function-local static, built on the first call; it has no parent and an empty absolute list,
    // and it never enters the live list.
    static TskShellFolder desktop{TskShellFolder::DesktopTag{}};
    return &desktop;
}

// With the desktop as parent, the new item's absolute list equals AbsoluteList and its level is 0;
// the caller owns it.
std::unique_ptr<TskShellFolder> CreateFolderFromIdList(const ItemIdList& AbsoluteList) {
    return std::make_unique<TskShellFolder>(nullptr, AbsoluteList);
}

bool TskShellFolder::HasShellFolder() const {
    return IsFolder();
}

String TskShellFolder::DisplayName() const {
    return Ns().DisplayName(FAbsolute, SHGDN_INFOLDER);
}

String TskShellFolder::PathName() const {
    return Ns().DisplayName(FAbsolute, SHGDN_FORPARSING);
}

String TskShellFolder::FileSystemPath() const {
    return Ns().FileSystemPath(FAbsolute);
}

bool TskShellFolder::IsFolder() const {
    // A flag given by the listing wins and is never read again; without one, the namespace is
    // asked on every call.
    if (FFolder) return *FFolder;
    return (Ns().Attributes(FAbsolute, SFGAO_FOLDER) & SFGAO_FOLDER) != 0;
}

bool TskShellFolder::SubFolders() const {
    return (Ns().Attributes(FAbsolute, SFGAO_HASSUBFOLDER) & SFGAO_HASSUBFOLDER) != 0;
}

unsigned TskShellFolder::Capabilities() const {
    // Maps the namespace's attribute bits one by one onto the cp* bits.
    const std::uint32_t a = Ns().Attributes(FAbsolute, 0x177);
    unsigned c = 0;
    if (a & SFGAO_CANCOPY) c |= cpCanCopy;
    if (a & SFGAO_CANDELETE) c |= cpCanDelete;
    if (a & SFGAO_CANLINK) c |= cpCanLink;
    if (a & SFGAO_CANMOVE) c |= cpCanMove;
    if (a & SFGAO_CANRENAME) c |= cpCanRename;
    if (a & SFGAO_DROPTARGET) c |= cpDropTarget;
    if (a & SFGAO_HASPROPSHEET) c |= cpHasPropSheet;
    return c;
}

unsigned TskShellFolder::Properties() const {
    // Asks for every attribute except SFGAO_HASSUBFOLDER, then maps eight of them onto the ip*
    // bits.
    const std::uint32_t a = Ns().Attributes(FAbsolute, ~SFGAO_HASSUBFOLDER);
    unsigned p = 0;
    if (a & SFGAO_HIDDEN) p |= ipHidden;
    if (a & SFGAO_LINK) p |= ipLink;
    if (a & SFGAO_READONLY) p |= ipReadOnly;
    if (a & SFGAO_SHARE) p |= ipShare;
    if (a & SFGAO_FILESYSTEM) p |= ipFileSystem;
    if (a & SFGAO_FILESYSANCESTOR) p |= ipFileSysAncestor;
    if (a & SFGAO_REMOVABLE) p |= ipRemovable;
    if (a & SFGAO_VALIDATE) p |= ipValidate;
    return p;
}

int TskShellFolder::ImageIndex(bool Large) const {
    // When the listing already said folder or not, and the item is a plain entry, the generic
    // folder or file icon is used without an icon lookup. Other items, and items without the flag,
    // ask the namespace.
    if (FFolder && Ns().KindOf(FAbsolute) == TShellItemKind::Entry) return *FFolder ? siFolder : siFile;
    return GetShellImageIndex(FAbsolute, Large, false);
}

void TskShellFolder::LoadColumnDetails(TskShellFolder* RootFolder, HWND AViewHandle, int ColumnCount) {
    // Cache check: details already loaded for at least ColumnCount columns are kept, so repeated
    // fetches of a row read the item once. ViewHandle is stored even when no details follow.
    if (static_cast<int>(FDetails.size()) >= ColumnCount) return;
    FDetails.clear();
    ViewHandle = AViewHandle;
    // Outside a file-system root FDetails stays empty; Details then raises, which Fetch avoids by
    // checking DetailCount first.
    if (!RootFolder || !(RootFolder->Properties() & ipFileSystem)) return;
    std::vector<String> d;
    int error = 0;
    if (!Ns().FileDetails(FAbsolute, d, &error))
        throw EInvalidPath(Format(shell_msg::NoFolderDetails, DisplayName(), error));
    // Pads with empty texts: with 4 columns and 2 texts returned, FDetails holds d[0], d[1], "",
    // "".
    for (int k = 1; k <= ColumnCount; ++k)
        FDetails.push_back(k <= static_cast<int>(d.size()) ? d[static_cast<std::size_t>(k - 1)] : String());
}

String TskShellFolder::Details(int Index) const {
    // Empty FDetails means never loaded, cleared by a rename, or a non-file-system root. An index
    // outside 1..DetailCount gives an empty string rather than an error.
    if (FDetails.empty()) throw EskShellError(Format(shell_msg::MissingLoadColumnDetails, DisplayName()));
    if (Index < 1 || Index > static_cast<int>(FDetails.size())) return {};
    return FDetails[static_cast<std::size_t>(Index - 1)];
}

bool TskShellFolder::Rename(const String& NewName) {
    if (!(Capabilities() & cpCanRename)) return false;
    // An unchanged name returns true without calling the namespace.
    if (NewName == DisplayName()) return true;
    // Copied because MoveItems also rewrites this item's own FAbsolute. Live items are moved
    // before listeners are notified, so listeners already find the new lists.
    const ItemIdList before = FAbsolute;
    const auto renamed = Ns().Rename(FAbsolute, NewName);
    if (!renamed) throw EskShellError(Format(shell_msg::RenameFailed, NewName));
    if (*renamed == before) return true;
    MoveItems(before, *renamed);
    NotifyShellRename(before, *renamed);
    return true;
}

bool TskShellFolder::ExecuteVerb(const String& Verb) {
    if (SameText(Verb, "delete")) return Ns().MoveToTrash(FAbsolute); // the caller asked the user first
    // Only "open" on a non-folder runs anything; any other verb returns false.
    if (!SameText(Verb, "open") || IsFolder()) return false;
    // An item without a file-system path, such as a virtual one, returns false. ShellExecute
    // counts as successful when it returns a value above 32.
    const String path = FileSystemPath();
    if (path.empty()) return false;
    // Started in the item's own folder; our own working folder never changes.
    return ShellExecute(nullptr, "open", path.c_str(), nullptr, ExtractFileDir(path).c_str(), 1) > 32;
}

void TskShellFolder::CreateRootFolder(std::unique_ptr<TskShellFolder>& Current, const TRoot& OldRoot,
                                      TRoot& Root) {
    std::optional<ItemIdList> list;
    // A name in RootFolderNames wins over a path. An empty Root that names no special folder
    // leaves list unset, and so fails.
    const int index = RootFolderIndex(Root);
    if (index >= 0)
        list = Ns().SpecialFolder(RootFolderCsidl[index]);
    else if (!Root.empty())
        list = Ns().ParseDisplayName(Root);
    if (!list) {
        // Copied before Root is restored, so the message names the rejected value; Current is left
        // unchanged on failure.
        const String failing = Root;
        Root = OldRoot;
        throw EInvalidPath(Format(shell_msg::ErrorSettingPath, failing));
    }
    Current = CreateFolderFromIdList(*list);
}

// Routines.

String GetDisplayName(const TskShellFolder* Parent, const ItemIdList& Relative, unsigned Flags) {
    // A null parent means the desktop, whose absolute list is empty, so Relative then serves as
    // the absolute list; the next two routines follow the same rule.
    const ItemIdList& base = Parent ? Parent->AbsoluteIdList() : DesktopShellFolder()->AbsoluteIdList();
    return Ns().DisplayName(ConcatItemIdLists(base, Relative), Flags);
}

bool IsShellFolderItem(const TskShellFolder* Parent, const ItemIdList& Relative) {
    const ItemIdList& base = Parent ? Parent->AbsoluteIdList() : DesktopShellFolder()->AbsoluteIdList();
    return (Ns().Attributes(ConcatItemIdLists(base, Relative), SFGAO_FOLDER) & SFGAO_FOLDER) != 0;
}

bool ShellItemHasSubFolders(const TskShellFolder* Parent, const ItemIdList& Relative) {
    const ItemIdList& base = Parent ? Parent->AbsoluteIdList() : DesktopShellFolder()->AbsoluteIdList();
    return (Ns().Attributes(ConcatItemIdLists(base, Relative), SFGAO_HASSUBFOLDER) & SFGAO_HASSUBFOLDER) != 0;
}

bool FolderHasItems(const TskShellFolder* Folder, unsigned EnumFlags) {
    if (!Folder) return false;
    std::vector<String> children;
    // Lists every name just to test for emptiness; a failed enumeration counts as empty.
    return Ns().Enumerate(Folder->AbsoluteIdList(), EnumFlags, children) && !children.empty();
}

int GetShellImageIndex(const ItemIdList& AbsoluteList, bool Large, bool Open) {
    (void)Large; // one index into the small and the large list alike
    return Ns().Icon(AbsoluteList, Open);
}

bool EnumerateShellFolder(const TskShellFolder* Folder, unsigned EnumFlags, std::vector<ItemIdList>& Children,
                          bool Sort, std::vector<bool>* Folders) {
    // Both outputs are cleared first, so every false return leaves them empty.
    Children.clear();
    if (Folders) Folders->clear();
    if (!Folder) return false;
    const TShellNamespace& ns = Ns();
    std::vector<String> names;
    std::vector<bool> isFolder;
    if (!ns.Enumerate(Folder->AbsoluteIdList(), EnumFlags, names, isFolder)) return false;
    // Sort keys taken once, so that a folder changing meanwhile cannot break the order.
    struct Key {
        String Name;
        bool Folder;
    };
    std::vector<Key> keys;
    keys.reserve(names.size());
    // The desktop and the computer keep the namespace's own order even when Sort is true.
    const bool fixed = ns.KindOf(Folder->AbsoluteIdList()) == TShellItemKind::Desktop ||
                       ns.KindOf(Folder->AbsoluteIdList()) == TShellItemKind::Computer;
    for (std::size_t i = 0; i < names.size(); ++i)
        keys.push_back({std::move(names[i]), static_cast<bool>(isFolder[i])});
    if (!fixed && Sort)
        std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
            return TShellNamespace::CompareNames(a.Name, a.Folder, b.Name, b.Folder) < 0;
        });
    for (Key& k : keys) {
        Children.push_back({std::move(k.Name)});
        if (Folders) Folders->push_back(k.Folder);
    }
    return true;
}

} // namespace vd
