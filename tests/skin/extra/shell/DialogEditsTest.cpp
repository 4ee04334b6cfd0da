// The directory and file edits: read from a form resource with their dialog settings, and the
// directory edit's button through the select-folder dialog.
#include "ShellDialogFixture.h"
#include "platform/rtl/Exception.h"
#include "platform/vcl/FormReader.h"
#include "skin/boxes/SkinEdit.h"
#include "skin/controls/SkinBevel.h"
#include "skin/controls/SkinButton.h"
#include "skin/controls/SkinControl.h"
#include "skin/controls/SkinGraphicControl.h"
#include "skin/controls/SkinListView.h"
#include "skin/controls/SkinStdLabel.h"
#include "skin/controls/SkinTreeView.h"
#include "skin/core/SkinData.h"
#include "skin/core/SkinProperties.h"
#include "skin/extra/shell/SkinDialogEdits.h"
#include "skin/extra/shell/SkinOpenDialog.h"
#include "skin/extra/shell/SkinOpenDlgForm.h"
#include "skin/extra/shell/SkinSelDirForm.h"
#include "skin/extra/shell/SkinSelectDirDialog.h"
#include "skin/extra/shell/SkinShellClasses.h"
#include "skin/extra/shell/SkinShellComboBox.h"
#include "skin/extra/shell/SkinShellListView.h"
#include "skin/extra/shell/SkinShellNotifier.h"
#include "skin/extra/shell/SkinShellTreeView.h"

#include <functional>
#include <vector>

namespace vd::test {
namespace {

// Both edits name the form's Skin component for both dialog skins; the file edit also gives its
// dialog a filter, a start folder and a list header skin name.
const char* kForm = R"(object Chooser: TForm
  Width = 400
  Height = 300
  object Skin: TskSkinData
  end
  object DEPlugins: TskSkinDirectoryEdit
    Left = 8
    Top = 8
    Width = 200
    Text = '/usr/lib'
    DialogTitle = 'Plug-in folder'
    DlgSkinData = Skin
    DlgCtrlSkinData = Skin
  end
  object EFileName: TskSkinFileEdit
    Left = 8
    Top = 40
    Width = 200
    Filter = 'All files|*.*'
    InitialDir = '/tmp'
    DialogTitle = 'Title file'
    DlgSkinData = Skin
    DlgCtrlSkinData = Skin
    LVHeaderSkinDataName = 'resizebutton'
  end
end
)";

using DialogEdits = ShellDialogTest;

TEST_F(DialogEdits, FormResourceSetsTheDialogsAndTheirSkins) {
    // The loop checks that the registrations also cover these shell views and dialog classes, none
    // of which the resource names.
    RegisterSkinCoreClasses();
    RegisterSkinShellClasses();
    for (const char* name :
         {"TskSkinDirTreeView", "TskSkinFileListView", "TskSkinShellComboBox", "TskShellChangeNotifier",
          "TskSkinFileListBox", "TskSkinFilterComboBox", "TskSkinSelectDirectoryDialog", "TskSkinOpenDialog"})
        EXPECT_TRUE(TFormReader::IsRegistered(name)) << name;
    auto* form = new TForm(Application);
    // Named like the root object of the resource text that is read into it.
    form->SetName("Chooser");
    TFormReader::ReadRoot(kForm, form);
    auto* skin = dynamic_cast<TskSkinData*>(form->FindComponent("Skin"));
    ASSERT_NE(skin, nullptr);
    auto* de = dynamic_cast<TskSkinDirectoryEdit*>(form->FindComponent("DEPlugins"));
    ASSERT_NE(de, nullptr);
    EXPECT_EQ(de->Text(), "/usr/lib");
    EXPECT_EQ(de->Dialog()->Title(), "Plug-in folder");
    EXPECT_EQ(de->DlgSkinData(), skin);
    EXPECT_EQ(de->DlgCtrlSkinData(), skin);
    // Button mode and the "buttonedit" skin name are not in the resource, so they come from the
    // directory edit itself.
    EXPECT_TRUE(de->ButtonMode());
    EXPECT_EQ(de->SkinDataName(), "buttonedit");
    auto* fe = dynamic_cast<TskSkinFileEdit*>(form->FindComponent("EFileName"));
    ASSERT_NE(fe, nullptr);
    EXPECT_EQ(fe->Filter(), "All files|*.*");
    // InitialDir is read as a field of the dialog, Title through an accessor.
    EXPECT_EQ(fe->Dialog()->InitialDir, "/tmp");
    EXPECT_EQ(fe->Dialog()->Title(), "Title file");
    EXPECT_EQ(fe->DlgCtrlSkinData(), skin);
    // The skin is deleted while both edits still point at it; each must drop that pointer, so both
    // read null afterwards.
    delete skin;
    EXPECT_EQ(de->DlgSkinData(), nullptr) << "a freed skin is forgotten";
    EXPECT_EQ(fe->DlgCtrlSkinData(), nullptr);
    // Freeing the form frees the edits it owns.
    form->Free();
}

// The resource sets each link from one side only; the checks on list->ShellTreeView and
// combo->ShellTreeView pass only if setting a link also sets the reverse one.
TEST_F(DialogEdits, FormResourceLinksTheShellViews) {
    RegisterSkinShellClasses();
    // Both roots are built from Home, so the list's root is the music folder under it and the
    // notifier watches Home itself.
    const String text = "object Browser: TForm\n"
                        "  Width = 500\n"
                        "  Height = 400\n"
                        "  object Tree: TskSkinDirTreeView\n"
                        "    Width = 150\n"
                        "    Height = 300\n"
                        "    ObjectTypes = [otFolders, otHidden]\n"
                        "    ShellListView = List\n"
                        "    ShellComboBox = Combo\n"
                        "  end\n"
                        "  object List: TskSkinFileListView\n"
                        "    Left = 150\n"
                        "    Width = 300\n"
                        "    Height = 300\n"
                        "    Mask = '*.txt'\n"
                        "    Root = '" +
                        Home +
                        "/music'\n"
                        "  end\n"
                        "  object Combo: TskSkinShellComboBox\n"
                        "    Top = 310\n"
                        "    Width = 200\n"
                        "    ShellListView = List\n"
                        "  end\n"
                        "  object Watch: TskShellChangeNotifier\n"
                        "    Root = '" +
                        Home +
                        "'\n"
                        "    WatchSubTree = False\n"
                        "    NotifyFilters = [nfFileNameChange, nfSizeChange]\n"
                        "  end\n"
                        "end\n";
    auto* form = new TForm(Application);
    form->SetName("Browser");
    TFormReader::ReadRoot(text, form);
    auto* tree = dynamic_cast<TskSkinDirTreeView*>(form->FindComponent("Tree"));
    auto* list = dynamic_cast<TskSkinFileListView*>(form->FindComponent("List"));
    auto* combo = dynamic_cast<TskSkinShellComboBox*>(form->FindComponent("Combo"));
    auto* watch = dynamic_cast<TskShellChangeNotifier*>(form->FindComponent("Watch"));
    ASSERT_TRUE(tree && list && combo && watch);
    // Each value of ObjectTypes and NotifyFilters is a bit index: [otFolders, otHidden] reads as
    // the bit at otFolders or'ed with the bit at otHidden.
    EXPECT_EQ(tree->ObjectTypes(), (1u << otFolders) | (1u << otHidden));
    EXPECT_EQ(tree->ShellListView(), list);
    EXPECT_EQ(list->ShellTreeView(), tree);
    EXPECT_EQ(combo->ShellListView(), list);
    EXPECT_EQ(tree->ShellComboBox(), combo);
    EXPECT_EQ(combo->ShellTreeView(), tree);
    EXPECT_EQ(list->Mask(), "*.txt");
    EXPECT_FALSE(watch->WatchSubTree());
    EXPECT_EQ(watch->NotifyFilters(), (1u << nfFileNameChange) | (1u << nfSizeChange));
    // A tree view given only otFiles is refused while the resource is read, with an EReadError.
    EXPECT_THROW(
        TFormReader::ReadComponent("object X: TskSkinDirTreeView\n  ObjectTypes = [otFiles]\nend\n", Owner),
        EReadError);
    // Shown and pumped before the path changes.
    form->Show();
    Pump();
    // Moving the list moves the tree through the link read from the resource.
    list->SetPath(Home + "/music");
    EXPECT_EQ(tree->GetPath(), Home + "/music") << "linked from the resource";
    form->Free();
}

// Each hook scope lasts for one button click, so its lambda handles only the modal dialog that
// click brings up, acting in place of a user and closing it by a button.
TEST_F(DialogEdits, DirectoryButtonWritesTheChosenFolderOnlyOnOK) {
    auto* edit = new TskSkinDirectoryEdit(Owner);
    edit->SetParent(Owner);
    edit->SetText(Home + "/music");
    int changes = 0;
    // Counts OnChange calls, so a write on Cancel shows even when the text comes out the same.
    edit->OnChange = [&](TObject*) { ++changes; };
    {
        TModalLoopHookScope hook([&](TCustomForm& f) {
            // The cast takes the form the hook receives to be the select-folder dialog form.
            auto& dlg = static_cast<TskSelDirDlgForm&>(f);
            EXPECT_EQ(dlg.Caption(), "Select folder");
            EXPECT_EQ(dlg.Tree->GetPath(), Home + "/music") << "starts at the edit's folder";
            dlg.Tree->SetPath(Home + "/docs");
            // The tree is moved first, so a Cancel that still wrote the tree's folder would leave
            // docs in the edit.
            dlg.CancelButton->ButtonClick();
        });
        edit->ButtonClick();
    }
    EXPECT_EQ(edit->Text(), Home + "/music") << "Cancel leaves the text";
    EXPECT_EQ(changes, 0);
    {
        TModalLoopHookScope hook([&](TCustomForm& f) {
            auto& dlg = static_cast<TskSelDirDlgForm&>(f);
            dlg.Tree->SetPath(Home + "/docs");
            dlg.OKButton->ButtonClick();
        });
        edit->ButtonClick();
    }
    EXPECT_EQ(edit->Text(), Home + "/docs");
    EXPECT_EQ(changes, 1);
    // The form count back at one shows the dialog form was freed once closed.
    EXPECT_EQ(Screen->FormCount(), 1) << "the dialog's window is gone";
}

TEST_F(DialogEdits, FileButtonWritesTheChosenFileOnlyOnOK) {
    auto* edit = new TskSkinFileEdit(Owner);
    edit->SetParent(Owner);
    edit->SetFilter("Texts|*.txt");
    edit->LVHeaderSkinDataName = "header";
    edit->SetText(Home + "/music/b.txt");
    // Installs a hook for a single click; the hook ends when showWith returns, and the cast takes
    // the shown form to be an open-dialog form.
    auto showWith = [&](std::function<void(TskOpenDlgForm&)> action) {
        TModalLoopHookScope hook([&](TCustomForm& f) { action(static_cast<TskOpenDlgForm&>(f)); });
        edit->ButtonClick();
    };
    showWith([&](TskOpenDlgForm& f) {
        EXPECT_EQ(f.FileList->GetPath(), Home + "/music") << "starts at the edit's folder";
        EXPECT_EQ(f.FileList->HeaderSkinDataName, "header");
        EXPECT_EQ(f.FileNameEdit->Text(), "b.txt");
        EXPECT_EQ(f.FileList->Items().Count(), 2) << "live and b.txt under the edit's filter";
        f.CancelButton->ButtonClick();
    });
    EXPECT_EQ(edit->Text(), Home + "/music/b.txt");
    showWith([&](TskOpenDlgForm& f) {
        f.FileList->SetPath(Home + "/docs");
        // Selecting the first item of docs and opening gives docs/c.txt, so c.txt is that folder's
        // first item under the edit's filter.
        f.FileList->SetSelected(f.FileList->Items().Item(0));
        f.OpenClick();
    });
    EXPECT_EQ(edit->Text(), Home + "/docs/c.txt");
}

// The skin a control of the dialogs draws from; Unknown for a control of no skinned kind.
TskSkinData* const Unknown = reinterpret_cast<TskSkinData*>(1);
// Tries each skinned base in turn and returns the skin of the first it matches; Unknown, the
// non-null pointer 1, keeps a control of none of these kinds from passing where a null skin is
// expected.
TskSkinData* SkinOf(TControl* c) {
    if (auto* s = dynamic_cast<TskSkinControl*>(c)) return s->SkinData();
    if (auto* g = dynamic_cast<TskGraphicSkinControl*>(c)) return g->SkinData();
    if (auto* e = dynamic_cast<TskSkinCustomEdit*>(c)) return e->SkinData();
    if (auto* t = dynamic_cast<TskSkinCustomTreeView*>(c)) return t->SkinData();
    if (auto* l = dynamic_cast<TskSkinCustomListView*>(c)) return l->SkinData();
    if (auto* t = dynamic_cast<TskSkinStdLabel*>(c)) return t->SkinData();
    if (auto* b = dynamic_cast<TskSkinBevel*>(c)) return b->SkinData();
    return Unknown;
}

// Checks every control below root; how many it checked.
int ExpectEverySkinned(TWinControl* root, TskSkinData* skin) {
    // Counts each child, graphic ones too, but descends only into windowed controls: a panel
    // holding three buttons counts four.
    int checked = 0;
    for (int i = 0; i < root->ControlCount(); ++i) {
        TControl* c = root->Controls(i);
        EXPECT_EQ(SkinOf(c), skin) << c->Name();
        ++checked;
        if (auto* w = dynamic_cast<TWinControl*>(c)) checked += ExpectEverySkinned(w, skin);
    }
    return checked;
}

// Each dialog is given only the controls skin, and every control of both must end up drawing from
// it.
TEST_F(DialogEdits, EveryControlOfBothDialogsTakesTheControlsSkin) {
    auto* skin = new TskSkinData(Owner);
    auto* folders = new TskSkinSelectDirectoryDialog(Owner);
    folders->SetCtrlSkinData(skin);
    // The tool bar is turned on so its controls are walked too.
    folders->ShowToolBar = true;
    std::vector<int> checked; // per dialog shown
    // One hook serves both dialogs, since it stays in scope for both Show calls; it closes each
    // form after the walk so each Show call returns.
    TModalLoopHookScope hook([&](TCustomForm& f) {
        checked.push_back(ExpectEverySkinned(&f, skin));
        f.Close();
    });
    folders->ShowSelectForm();
    auto* files = new TskSkinOpenDialog(Owner);
    files->SetCtrlSkinData(skin);
    files->ShowOpenForm();
    // The walk reached every control: as many as the dialogs have today, at least.
    ASSERT_EQ(checked.size(), 2u) << "both dialogs came up";
    // Lower bounds, so a dialog gaining controls still passes while a walk that stopped early
    // fails.
    EXPECT_GE(checked[0], 11) << "the select-folder dialog with its tool bar";
    EXPECT_GE(checked[1], 21) << "the open dialog";
}

} // namespace
} // namespace vd::test
