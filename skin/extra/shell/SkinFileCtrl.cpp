/*
 * Path helpers and the two file-dialog controls. Typed text passes through SplitFileSpec and
 * ResolveTypedPath into an absolute, lexically normalised directory and a file name. The file list
 * rereads its folder whenever the directory, mask or file type changes. Each reread or changing
 * click runs Change, which mirrors the selection, or the mask when nothing is selected, into the
 * linked edit. The filter combo parses its "description|mask" pairs into items and a parallel mask
 * list and pushes the chosen mask into the paired list. The combo and the list point at each
 * other, and each destructor clears the other's pointer.
 */
#include "skin/extra/shell/SkinFileCtrl.h"

#include "platform/rtl/Exception.h"
#include "platform/rtl/FileSearch.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/shell/FileSystem.h"
#include "platform/vcl/StdCtrls/Edit.h"

#include <cerrno>
#include <vector>

namespace vd {

namespace {

// Lexical normalisation of an absolute path: no "//", ".", ".." or trailing "/".
String NormalisePath(const String& Path) {
    std::vector<String> parts;
    std::size_t i = 0;
    // The "<=" visits the piece after the last slash too. For example, "/a/./b/../c/" yields "",
    // "a", ".", "b", "..", "c", "", which leaves a and c and gives "/a/c".
    while (i <= Path.size()) {
        std::size_t e = Path.find('/', i);
        if (e == String::npos) e = Path.size();
        const String seg = Path.substr(i, e - i);
        i = e + 1;
        if (seg.empty() || seg == ".") continue;
        if (seg == "..") {
            // A ".." at the root is dropped, so "/.." stays "/".
            if (!parts.empty()) parts.pop_back();
            continue;
        }
        parts.push_back(seg);
    }
    String out;
    for (const String& p : parts)
        out += "/" + p;
    // When no parts are left, the result is the root.
    return out.empty() ? String("/") : out;
}

[[noreturn]] void RaiseDirectoryError(int err) {
    throw EInOutError(SysErrorMessage(err));
}

bool HasWildcards(const String& Name) {
    // A "*" or "?" makes the name a pattern rather than a file name.
    return Name.find_first_of("*?") != String::npos;
}

// The list's attribute bits of a found entry: the run time's find attributes carry the same
// numbers (read-only, hidden, system, directory, archive); a link has its target's.
std::uint8_t EntryAttributes(const TSearchRec& Found) {
    // Bits outside these five, such as volume ID, are dropped, so they never take part in the type
    // filter.
    return static_cast<std::uint8_t>(Found.Attr &
                                     (skftReadOnly | skftHidden | skftSystem | skftDirectory | skftArchive));
}

std::vector<String> SplitMask(const String& Mask) {
    std::vector<String> patterns;
    std::size_t i = 0;
    // For example, "*.txt; ;*.doc" gives "*.txt" and "*.doc", because pieces that are empty after
    // trimming are skipped. An empty mask gives no patterns at all, so AnyMaskMatches rejects
    // every name.
    while (i <= Mask.size()) {
        std::size_t e = Mask.find(';', i);
        if (e == String::npos) e = Mask.size();
        const String p = Trim(Mask.substr(i, e - i));
        if (!p.empty()) patterns.push_back(p);
        i = e + 1;
    }
    return patterns;
}

bool AnyMaskMatches(const std::vector<String>& Patterns, const String& Name) {
    for (const String& p : Patterns)
        if (FileMaskMatches(p, Name)) return true;
    return false;
}

} // namespace

bool IsExistingFolder(const String& Path) {
    // An empty path is rejected without asking the file system.
    return !Path.empty() && DirectoryExists(Path);
}

String JoinFileName(const String& Directory, const String& Name) {
    // For example, "/" with "a" gives "/a" and "/home" with "a" gives "/home/a". An empty
    // directory also gives "/a".
    if (!Directory.empty() && Directory.back() == '/') return Directory + Name;
    return Directory + "/" + Name;
}

String ResolveTypedPath(const String& Typed, const String& Base) {
    // An absolute typed path ignores Base entirely.
    if (!Typed.empty() && Typed[0] == '/') return NormalisePath(Typed);
    return NormalisePath(JoinFileName(Base.empty() ? CurrentFolder() : Base, Typed));
}

bool FileMaskMatches(const String& Pattern, const String& Name) {
    // These two patterns match at once, so a name with no dot still matches "*.*".
    if (Pattern == "*.*" || Pattern == "*") return true;
    return MatchesMask(Name, Pattern, false);
}

void SplitFileSpec(const String& Text, const String& Base, String& Directory, String& FileName) {
    String text = Text;
    // This strips the brackets the list puts around directory entries, so "[sub]" becomes "sub".
    if (text.size() >= 2 && text.front() == '[' && text.back() == ']') text = text.substr(1, text.size() - 2);
    const String base = Base.empty() ? CurrentFolder() : Base;
    const std::size_t slash = text.rfind('/');
    if (slash == String::npos) {
        Directory = NormalisePath(base);
        FileName = text;
    } else {
        // A slash at position 0 keeps the root: "/etc" gives directory "/" and name "etc".
        Directory = ResolveTypedPath(slash == 0 ? String("/") : text.substr(0, slash), base);
        FileName = text.substr(slash + 1);
    }
    // A "." or ".." name is a folder step. For example, "a/.." first gives directory base/a with
    // name "..", which then resolves back to base with an empty name.
    if (FileName == "." || FileName == "..") {
        Directory = ResolveTypedPath(FileName, Directory);
        FileName.clear();
    }
    // The directory must exist before the name is examined.
    if (!IsExistingFolder(Directory)) RaiseDirectoryError(ENOENT);
    // A plain name that is not an existing file must be an existing folder, which then becomes the
    // directory. Otherwise ENOENT is raised. Wildcard names and existing files pass unchanged.
    if (!FileName.empty() && !HasWildcards(FileName) && !FileExists(JoinFileName(Directory, FileName))) {
        const String sub = JoinFileName(Directory, FileName);
        if (!IsExistingFolder(sub)) RaiseDirectoryError(ENOENT);
        Directory = sub;
        FileName.clear();
    }
}

// ---- TskSkinFileListBox ----

TskSkinFileListBox::TskSkinFileListBox(TComponent* AOwner) : TskSkinListBox(AOwner) {
    // A new list starts in the process's current folder.
    FDirectory = CurrentFolder();
    SetWidth(145);
    SetMultiSelect(false);
    SetSorted(true);
}

TskSkinFileListBox::~TskSkinFileListBox() {
    // This clears the combo's pointer back, so the combo no longer refers to a freed list.
    if (FFilterCombo) FFilterCombo->FFileList = nullptr;
}

void TskSkinFileListBox::SetDirectory(const String& Value) {
    // Value is resolved before the comparison, so "dir/" and "dir" both equal FDirectory and cause
    // no reread.
    const String dir = ResolveTypedPath(Value, FDirectory);
    if (dir == FDirectory) return;
    // The check comes before the assignment, so a failure leaves the directory and the items
    // unchanged.
    if (!IsExistingFolder(dir)) RaiseDirectoryError(ENOENT);
    FDirectory = dir;
    ReadFileNames();
}

void TskSkinFileListBox::SetMask(const String& Value) {
    if (Value == FMask) return;
    FMask = Value;
    ReadFileNames();
}

void TskSkinFileListBox::SetFileType(TskFileType Value) {
    if (Value == FFileType) return;
    FFileType = Value;
    ReadFileNames();
}

void TskSkinFileListBox::SetFileEdit(TCustomEdit* Value) {
    FFileEdit = Value;
    if (!FFileEdit) return;
    const String name = SelectedName();
    FFileEdit->SetText(name.empty() ? FMask : name);
}

String TskSkinFileListBox::SelectedName() {
    const int i = ItemIndex();
    // Nothing selected, an index out of range, or an unselected item all give an empty string.
    if (i < 0 || i >= Items().Count() || !Selected(i)) return String();
    return Items().Strings(i);
}

void TskSkinFileListBox::SelectName(const String& Name) {
    if (Name == SelectedName()) return;
    // Exact match: the file system tells "a.txt" from "A.TXT" (IndexOf would not).
    int found = -1;
    // The loop stops at the first exact match. With no match, -1 clears the selection, and Change
    // still runs.
    for (int i = 0; i < Items().Count() && found < 0; ++i)
        if (Items().Strings(i) == Name) found = i;
    SetItemIndex(found);
    Change();
}

String TskSkinFileListBox::GetFileName() {
    const String name = SelectedName();
    // With nothing selected the result is empty rather than the bare directory.
    return name.empty() ? String() : JoinFileName(FDirectory, name);
}

void TskSkinFileListBox::SetFileName(const String& Value) {
    // An empty value, or one equal to the current file name, changes nothing.
    if (Value.empty() || Value == GetFileName()) return;
    String dir, name;
    SplitFileSpec(Value, FDirectory, dir, name);
    // SplitFileSpec raises before anything changes when the directory is missing.
    SetDirectory(dir);
    if (name.empty()) return;
    // A wildcard name becomes the mask instead of a selection.
    if (HasWildcards(name)) {
        SetMask(name);
        return;
    }
    SelectName(name);
    // A file the mask hides is shown by making its name the mask.
    if (SelectedName() != name && FileExists(JoinFileName(FDirectory, name))) {
        SetMask(name);
        SelectName(name);
    }
}

void TskSkinFileListBox::ReadFileNames() {
    // While the list is loading or being destroyed, nothing is read and Change is not fired.
    if (ComponentState() & (csLoading | csDestroying)) return;
    // The low six bits are attribute bits. skftNormal (0x80) lies outside them and is tested on
    // its own.
    const std::uint8_t attr = FFileType & 0x3F;
    // As a find with an attribute mask: hidden, system and directory entries only when asked.
    const std::uint8_t excluded =
        static_cast<std::uint8_t>(~attr & (skftHidden | skftSystem | skftDirectory));
    Items().BeginUpdate();
    Clear();
    const std::vector<String> patterns = SplitMask(FMask);
    TSearchRec found;
    // Every entry is fetched and all filtering is done below.
    for (int r = FindFirst(JoinFileName(FDirectory, "*"), faAnyFile, found); r == 0; r = FindNext(found)) {
        const String& name = found.Name;
        if (name == "." || name == "..") continue;
        const std::uint8_t a = EntryAttributes(found);
        if (a & excluded) continue;
        // Without skftNormal, an entry must carry one of the requested bits. skftDirectory alone
        // lists only folders, and files without attributes are skipped.
        if (!(FFileType & skftNormal) && !(a & attr)) continue;
        if (!AnyMaskMatches(patterns, name)) continue;
        // The brackets mark folders and are the ones SplitFileSpec strips.
        Items().Add((a & skftDirectory) ? "[" + name + "]" : name);
    }
    FindClose(found);
    Items().EndUpdate();
    // Change runs after each reread, so the edit and OnChange see the new contents.
    Change();
}

void TskSkinFileListBox::ListBoxClick() {
    TskSkinListBox::ListBoxClick();
    // A click that keeps the selection Change last recorded does not fire Change.
    if (ItemIndex() != FLastSel) Change();
}

void TskSkinFileListBox::Change() {
    FLastSel = ItemIndex();
    if (FFileEdit) {
        const String name = SelectedName();
        FFileEdit->SetText(name.empty() ? FMask : name);
        FFileEdit->SelectAll();
    }
    if (OnChange) OnChange(this);
}

void TskSkinFileListBox::Notification(TComponent* AComponent, TOperation Operation) {
    TskSkinListBox::Notification(AComponent, Operation);
    if (Operation != opRemove) return;
    // Not a link: the combo sets it and keeps the pair's notification.
    if (AComponent == FFilterCombo) FFilterCombo = nullptr;
}

// ---- TskSkinFilterComboBox ----

TskSkinFilterComboBox::TskSkinFilterComboBox(TComponent* AOwner) : TskSkinComboBox(AOwner) {
    // The default filter has one entry, whose mask is "*.*".
    FFilter = "All files (*.*)|*.*";
    BuildLists();
}

TskSkinFilterComboBox::~TskSkinFilterComboBox() {
    // This mirrors the list's destructor.
    if (FFileList) FFileList->FFilterCombo = nullptr;
}

void TskSkinFilterComboBox::SetFilter(const String& Value) {
    if (Value == FFilter) return;
    FFilter = Value;
    BuildLists();
    // Change pushes the mask of the newly selected first entry into the list.
    Change();
}

void TskSkinFilterComboBox::SetFileList(TskSkinFileListBox* Value) {
    // The old list is unhooked first. A null Value only unhooks.
    if (FFileList) FFileList->FFilterCombo = nullptr;
    FFileList = Value;
    if (FFileList) FFileList->FFilterCombo = this;
}

String TskSkinFilterComboBox::Mask() {
    // With items present but none chosen, this selects the last item, so a call to Mask can change
    // the selection.
    if (ItemIndex() < 0 && Items().Count() > 0) SetItemIndex(Items().Count() - 1);
    const int i = ItemIndex();
    // With an empty filter the result is "*.*".
    if (i < 0 || i >= FMasks.Count()) return "*.*";
    return FMasks.Strings(i);
}

void TskSkinFilterComboBox::Change() {
    // The list's mask is set before the inherited Change runs, so it is already reread by then.
    if (FFileList) FFileList->SetMask(Mask());
    TskSkinComboBox::Change();
}

void TskSkinFilterComboBox::BuildLists() {
    Items().Clear();
    FMasks.Clear();
    String rest = FFilter;
    std::size_t bar;
    // For example, "Text|*.txt|All|*.*" gives the items "Text" and "All" with the masks "*.txt"
    // and "*.*". A trailing description with no "|" is dropped, and "A|" gives item "A" with an
    // empty mask.
    while ((bar = rest.find('|')) != String::npos) {
        const String description = rest.substr(0, bar);
        rest = rest.substr(bar + 1);
        const std::size_t next = rest.find('|');
        const String mask = next == String::npos ? rest : rest.substr(0, next);
        rest = next == String::npos ? String() : rest.substr(next + 1);
        Items().Add(description);
        FMasks.Add(mask);
    }
    // After a rebuild the first description is chosen. An empty filter leaves no selection.
    if (Items().Count() > 0) SetItemIndex(0);
}

} // namespace vd
