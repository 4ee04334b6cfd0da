/*
 * Reads the shell controls' and dialogs' properties from form resources and registers their
 * classes by name. Each class gets a static table pairing a property name with a setter or field
 * and a value reader; set-valued properties are turned into bit masks by SetBits, and the shell
 * views' link entries let a tree, list and combo name one another. The macro lines bind each table
 * to its class alongside the parent class.
 */
#include "skin/extra/shell/SkinShellClasses.h"

#include "platform/rtl/Exception.h"
#include "platform/vcl/FormReader.h"
#include "platform/vcl/PropValue.h"
#include "platform/vcl/PropertyTable.h"
#include "platform/vcl/StdCtrls/Edit.h"
#include "skin/controls/SkinPropertyReaders.h"
#include "skin/extra/shell/SkinDialogEdits.h"
#include "skin/extra/shell/SkinFileCtrl.h"
#include "skin/extra/shell/SkinOpenDialog.h"
#include "skin/extra/shell/SkinSelectDirDialog.h"
#include "skin/extra/shell/SkinShellComboBox.h"
#include "skin/extra/shell/SkinShellListView.h"
#include "skin/extra/shell/SkinShellNotifier.h"
#include "skin/extra/shell/SkinShellTreeView.h"

namespace vd {

namespace {

// A set property of named bits: bit i for Names[i].
template <std::size_t N> unsigned SetBits(const TPropValue& v, const char* const (&Names)[N]) {
    // Only a set value is accepted, and each member must equal one of Names or reading fails with
    // EReadError naming it. Example: [otFolders, otHidden] against kObjectTypes gives bit 0 | bit
    // 2 = 5; an empty set gives 0, and a repeated member sets the same bit again.
    if (v.Kind != TPropValue::vkSet) throw EReadError("Invalid property value");
    unsigned bits = 0;
    for (const String& m : v.Set) {
        std::size_t i = 0;
        while (i < N && m != Names[i])
            ++i;
        if (i == N) throw EReadError("Invalid property value " + m);
        bits |= 1u << i;
    }
    return bits;
}

// A name's position is its bit, so reordering these names changes what every stored set reads as.
constexpr const char* kObjectTypes[] = {"otFolders", "otNonFolders", "otHidden"};
constexpr const char* kNotifyFilters[] = {"nfFileNameChange", "nfDirNameChange", "nfAttributeChange",
                                          "nfSizeChange",     "nfWriteChange",   "nfSecurityChange"};

using namespace props;

unsigned ReadObjectTypes(const TPropValue& v) {
    return SetBits(v, kObjectTypes);
}

using Tree = TskCustomShellTreeView;
// Tree, list and combo share the Root and ObjectTypes readers; their link entries connect the
// views to each other through their own setters.
const TPropertyTable<Tree>& TreeProperties() {
    static const TPropertyTable<Tree> table{
        {"Root", Call(&Tree::SetRoot, AsText)},
        {"ObjectTypes", Call(&Tree::SetObjectTypes, ReadObjectTypes)},
        {"AutoRefresh", Call(&Tree::SetAutoRefresh, AsBool)},
        {"AutoContextMenus", Store(&Tree::AutoContextMenus, AsBool)},
        {"UseShellImages", Call(&Tree::SetUseShellImages, AsBool)},
        {"ShellComboBox", LinkOrNone<TskCustomShellComboBox>(&Tree::SetShellComboBox)},
        {"ShellListView", LinkOrNone<TskCustomShellListView>(&Tree::SetShellListView)},
    };
    return table;
}

using List = TskCustomShellListView;
const TPropertyTable<List>& ListProperties() {
    static const TPropertyTable<List> table{
        {"Root", Call(&List::SetRoot, AsText)},
        {"Mask", Call(&List::SetMask, AsText)},
        {"ObjectTypes", Call(&List::SetObjectTypes, ReadObjectTypes)},
        {"Sorted", Call(&List::SetSorted, AsBool)},
        {"AutoRefresh", Call(&List::SetAutoRefresh, AsBool)},
        {"AutoNavigate", Store(&List::AutoNavigate, AsBool)},
        {"AutoContextMenus", Store(&List::AutoContextMenus, AsBool)},
        {"ShellComboBox", LinkOrNone<TskCustomShellComboBox>(&List::SetShellComboBox)},
        {"ShellTreeView", LinkOrNone<TskCustomShellTreeView>(&List::SetShellTreeView)},
    };
    return table;
}

using Combo = TskCustomShellComboBox;
const TPropertyTable<Combo>& ComboProperties() {
    static const TPropertyTable<Combo> table{
        {"Root", Call(&Combo::SetRoot, AsText)},
        {"ObjectTypes", Call(&Combo::SetObjectTypes, ReadObjectTypes)},
        {"UseShellImages", Call(&Combo::SetUseShellImages, AsBool)},
        {"ShellTreeView", LinkOrNone<TskCustomShellTreeView>(&Combo::SetShellTreeView)},
        {"ShellListView", LinkOrNone<TskCustomShellListView>(&Combo::SetShellListView)},
    };
    return table;
}

using Notifier = TskCustomShellChangeNotifier;
// NotifyFilters has no ready-made reader, so a lambda turns the set into bits with kNotifyFilters:
// [nfFileNameChange, nfSizeChange] gives 1 + 8 = 9.
const TPropertyTable<Notifier>& NotifierProperties() {
    static const TPropertyTable<Notifier> table{
        {"Root", Call(&Notifier::SetRoot, AsText)},
        {"WatchSubTree", Call(&Notifier::SetWatchSubTree, AsBool)},
        {"NotifyFilters",
         [](Notifier& n, const TPropValue& v) { n.SetNotifyFilters(SetBits(v, kNotifyFilters)); }},
    };
    return table;
}

using FileList = TskSkinFileListBox;
const TPropertyTable<FileList>& FileListProperties() {
    static const TPropertyTable<FileList> table{
        {"Mask", Call(&FileList::SetMask, AsText)},
        {"FileType",
         [](FileList& l, const TPropValue& v) {
             // Positions give the bits: skftReadOnly is bit 0 and skftNormal bit 7, so
             // [skftHidden, skftDirectory] gives 2 + 16 = 18 before the cast to TskFileType.
             constexpr const char* kAttrs[] = {"skftReadOnly",  "skftHidden",  "skftSystem", "skftVolumeID",
                                               "skftDirectory", "skftArchive", "",           "skftNormal"};
             l.SetFileType(static_cast<TskFileType>(SetBits(v, kAttrs)));
         }},
        {"FileEdit", LinkOrNone<TCustomEdit>(&FileList::SetFileEdit)},
    };
    return table;
}

using FilterCombo = TskSkinFilterComboBox;
const TPropertyTable<FilterCombo>& FilterComboProperties() {
    static const TPropertyTable<FilterCombo> table{
        {"Filter", Call(&FilterCombo::SetFilter, AsText)},
        {"FileList", LinkOrNone<TskSkinFileListBox>(&FilterCombo::SetFileList)},
    };
    return table;
}

} // namespace

// VD_TABLE_PROPERTIES serves every table here with a component link; the notifier's table has none
// and takes VD_TABLE_PROPERTY.
VD_TABLE_PROPERTIES(TskSkinFileListBox, TskSkinListBox, FileListProperties)

VD_TABLE_PROPERTIES(TskSkinFilterComboBox, TskSkinComboBox, FilterComboProperties)

VD_TABLE_PROPERTIES(TskCustomShellTreeView, TskSkinCustomTreeView, TreeProperties)

VD_TABLE_PROPERTIES(TskCustomShellListView, TskSkinCustomListView, ListProperties)

VD_TABLE_PROPERTIES(TskCustomShellComboBox, TskSkinCustomComboBox, ComboProperties)

VD_TABLE_PROPERTY(TskCustomShellChangeNotifier, TComponent, NotifierProperties)

void RegisterSkinShellClasses() {
    using skinprops::Register;
    // Only the concrete classes are registered; the TskCustom bases get property tables above but
    // no name of their own.
    Register<TskSkinDirTreeView>("TskSkinDirTreeView");
    Register<TskSkinFileListView>("TskSkinFileListView");
    Register<TskSkinShellComboBox>("TskSkinShellComboBox");
    Register<TskShellChangeNotifier>("TskShellChangeNotifier");
    Register<TskSkinFileListBox>("TskSkinFileListBox");
    Register<TskSkinFilterComboBox>("TskSkinFilterComboBox");
    Register<TskSkinDirectoryEdit>("TskSkinDirectoryEdit");
    Register<TskSkinFileEdit>("TskSkinFileEdit");
    Register<TskSkinSelectDirectoryDialog>("TskSkinSelectDirectoryDialog");
    Register<TskSkinOpenDialog>("TskSkinOpenDialog");
}

} // namespace vd
