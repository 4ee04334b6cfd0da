// The open-file dialog: its decisions as tables (start folder, what Open answers, the saved name),
// and the window through the modal-loop hook: size and view style kept, file types, typed masks
// and folders, Back, New Folder and the answer.
#include "ShellDialogFixture.h"
#include "platform/rtl/FileUtils.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Menus.h"
#include "skin/boxes/SkinEdit.h"
#include "skin/controls/SkinButton.h"
#include "skin/controls/SkinMenuLink.h"
#include "skin/controls/SkinSpeedButton.h"
#include "skin/extra/shell/SkinFileCtrl.h"
#include "skin/extra/shell/SkinOpenDialog.h"
#include "skin/extra/shell/SkinOpenDialogRules.h"
#include "skin/extra/shell/SkinOpenDlgForm.h"
#include "skin/extra/shell/SkinShellComboBox.h"
#include "skin/extra/shell/SkinShellListView.h"
#include "skin/form/frame/SkinForm.h"
#include "skin/form/frame/parts/FrameMenuMode.h"
#include "skin/form/menus/SkinMenu.h"
#include "skin/form/menus/SkinPopupWindow.h"
#include "tests/support/KeyScript.h"

#include <functional>
#include <stdexcept>
#include <unistd.h>

namespace vd::test {
namespace {

// Fixture for the open dialog. It uses the fixture's Home tree, as the cases show: music holds the
// folder live and a.mp3, b.txt and title, and docs holds c.txt.
class OpenDialog : public ShellDialogTest {
protected:
    void SetUp() override {
        ShellDialogTest::SetUp();
        Dlg = new TskSkinOpenDialog(Owner);
    }
    // Shows the dialog with Action run inside it; the answer. A dialog that never came up fails.
    bool Show(std::function<void(TskOpenDlgForm&)> Action) {
        // The hook counts its calls, so a dialog whose modal loop never started fails the count
        // check below instead of passing silently.
        int shown = 0;
        TModalLoopHookScope hook([&](TCustomForm& f) {
            ++shown;
            // The cast assumes that the only form shown modally during Dlg->ShowOpenForm is the
            // dialog's own TskOpenDlgForm.
            Action(static_cast<TskOpenDlgForm&>(f));
        });
        // Action runs inside the modal loop and must end it, by Open, Cancel or Close, before this
        // call returns the answer.
        const bool answer = Dlg->ShowOpenForm();
        EXPECT_EQ(shown, 1) << "the dialog's modal loop ran its hook";
        return answer;
    }
    void Type(const std::string& Keys) {
        TypeKeys(hb, Keys);
        // Pumping after the keys lets the handlers they trigger run before the test asserts.
        Pump();
    }
    // Rows are read as the file list view's captions in view order, so folders and files appear as
    // the dialog shows them.
    static std::vector<String> Names(TskOpenDlgForm& f) {
        std::vector<String> out;
        for (int i = 0; i < f.FileList->Items().Count(); ++i)
            out.push_back(f.FileList->Items().Item(i)->Caption());
        return out;
    }
    // Finds a row by exact caption and selects it. A missing row is a non-fatal failure, so the
    // test goes on.
    static void Select(TskOpenDlgForm& f, const String& Name) {
        for (int i = 0; i < f.FileList->Items().Count(); ++i)
            if (f.FileList->Items().Item(i)->Caption() == Name) {
                f.FileList->SetSelected(f.FileList->Items().Item(i));
                return;
            }
        // ADD_FAILURE is non-fatal; the failure is recorded and Action goes on without a
        // selection.
        ADD_FAILURE() << "no row " << Name;
    }
    TskSkinOpenDialog* Dlg = nullptr;
};

// OpenDialogStartFolder tries FileName's folder first (the file itself may be missing), then
// InitialDir, then Home. Each step is taken only for an existing absolute folder, so a stale path
// or "." falls through to the next.
TEST_F(OpenDialog, StartFolderChain) {
    const String music = Home + "/music";
    struct Case {
        String FileName, InitialDir, Expected;
    } cases[] = {
        {music + "/a.mp3", Home + "/docs", music},
        {music + "/gone.txt", Home + "/docs", music}, // the file may be gone, its folder is not
        {Home + "/stale/title.txt", Home + "/docs", Home + "/docs"},
        {Home + "/stale/title.txt", Home + "/missing", Home},
        {"", Home + "/missing", Home},
        {"", "", Home},
        {"title.txt", "", Home}, // no folder part
        {".", ".", Home},        // relative folders would depend on the process's directory
    };
    for (const Case& c : cases)
        EXPECT_EQ(OpenDialogStartFolder(c.FileName, c.InitialDir, Home), c.Expected)
            << c.FileName << " | " << c.InitialDir;
}

// OpenClickResult decides the answer of Open, and nullopt means the dialog stays open. A selected
// file that exists wins over the typed text. With CheckExists off, a typed name is joined to the
// folder. An empty Folder stands for a virtual folder and gives no place to a relative name,
// though an absolute one such as "/tmp/t.txt" is still accepted.
TEST_F(OpenDialog, OpenClickDecisions) {
    const String music = Home + "/music", a = Home + "/music/a.mp3";
    // The fields are passed to TOpenClickState in this same order.
    struct Case {
        bool CheckExists, SaveMode;
        String Typed, Selected, Folder;
        std::optional<String> Expected;
    } cases[] = {
        {true, false, "a.mp3", a, music, a},
        {true, false, "a.mp3", "", music, a},                     // typed: an existing file
        {true, false, "gone.mp3", "", music, std::nullopt},       // nothing selected, no such file
        {true, false, "", a, music, std::nullopt},                // empty edit
        {true, false, "x", music + "/gone", music, std::nullopt}, // vanished meanwhile
        {false, false, "new.txt", "", music, music + "/new.txt"},
        {false, false, "new.txt", a, music, a},
        {false, false, "new.txt", "", "", std::nullopt}, // a virtual folder has no place
        {false, false, "/tmp/t.txt", "", "", String("/tmp/t.txt")},
        {true, true, "out", "", music, music + "/out"},
        {true, true, "out", "", "", std::nullopt},
        {false, false, "x", "", "/", String("/x")}, // no "//" under the root
    };
    // SaveMode takes a name that does not exist even with CheckExists on, as the "out" row shows,
    // but still needs a real folder.
    for (const Case& c : cases) {
        TOpenClickState s{c.CheckExists, c.SaveMode, c.Typed, c.Selected, c.Folder};
        EXPECT_EQ(OpenClickResult(s), c.Expected)
            << c.CheckExists << c.SaveMode << " typed " << c.Typed << " sel " << c.Selected;
    }
}

// What a user types in the name edit names the same path as in the file list's folder box: a
// folder with or without a trailing "/" is one path; "~" is a name.
TEST_F(OpenDialog, ATypedPathResolvesAsTheFileListResolvesIt) {
    // SaveMode is on and CheckExists is off, so a path that does not exist, such as music/~, is
    // still answered. The check therefore compares resolution alone.
    const String music = Home + "/music";
    struct Case {
        String Typed, Folder;
        std::optional<String> Expected;
    } cases[] = {
        {"..", music, Home},
        {"live/", music, music + "/live"},
        {"live//./", music, music + "/live"},
        {"~", music, music + "/~"},
        {music + "/live/", "", music + "/live"}, // absolute: the virtual folder does not count
        {"//tmp/../x", music, String("/x")},
        {"live", "", std::nullopt}, // a relative name in a virtual folder has no place
    };
    for (const Case& c : cases) {
        // The same typed text goes through OpenClickResult and ResolveTypedPath, which keeps the
        // name edit and the file list resolving a path one way.
        const TOpenClickState s{false, true, c.Typed, "", c.Folder};
        EXPECT_EQ(OpenClickResult(s), c.Expected) << c.Typed << " in " << c.Folder;
        // Only the answered cases are compared with ResolveTypedPath; a relative name in a virtual
        // folder has no path to compare.
        if (c.Expected) {
            EXPECT_EQ(*c.Expected, ResolveTypedPath(c.Typed, c.Folder)) << c.Typed;
        }
    }
}

// SaveFileName adds an extension only to a name that has none. The first mask's extension is used
// ("*.txt;*.log" gives .txt); "*.*" falls back to DefaultExt, which is given without its dot. A
// name that already has an extension, such as out.csv, is kept.
TEST_F(OpenDialog, SavedNameTakesTheMaskOrDefaultExtension) {
    struct Case {
        String Name, Mask, DefaultExt, Expected;
    } cases[] = {
        {"/d/out", "*.txt;*.log", "", "/d/out.txt"},
        {"/d/out", "*.*", "dat", "/d/out.dat"},
        {"/d/out", "*.*", "", "/d/out"},
        {"/d/out.csv", "*.txt", "dat", "/d/out.csv"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SaveFileName(c.Name, c.Mask, c.DefaultExt), c.Expected) << c.Name << " " << c.Mask;
}

// The first show is 450 by 290, in list view, with focus on the name edit. FilterIndex counts from
// 1, so 2 picks "*.mp3". Folders are listed before files.
TEST_F(OpenDialog, FirstShowAndTheKeptSizeViewAndFileType) {
    Dlg->InitialDir = Home + "/music";
    Dlg->Filter = "Texts|*.txt|Music|*.mp3";
    Dlg->FilterIndex = 2;
    EXPECT_FALSE(Show([&](TskOpenDlgForm& f) {
        EXPECT_EQ(f.ClientWidth(), 450);
        EXPECT_EQ(f.ClientHeight(), 290);
        EXPECT_EQ(f.Caption(), "Open file");
        EXPECT_EQ(f.FileList->ViewStyle(), vsList);
        // ViewItems is indexed from 0, and in this test index 2 is List and index 3 is details.
        EXPECT_TRUE(f.ViewItems[2]->Checked) << "List";
        EXPECT_EQ(f.ActiveControl(), f.FileNameEdit);
        EXPECT_EQ(Names(f), (std::vector<String>{"live", "a.mp3"})) << "the second mask";
        EXPECT_EQ(f.FileList->ItemFocused(), f.FileList->Items().Item(0));
        // Picking details also unchecks List, so only one view item is checked at a time.
        f.ViewItems[3]->Click(); // details
        EXPECT_EQ(f.FileList->ViewStyle(), vsReport);
        EXPECT_TRUE(f.ViewItems[3]->Checked);
        EXPECT_FALSE(f.ViewItems[2]->Checked);
        // CloseUp(true) commits the drop-down choice, which refilters the list to "*.txt".
        f.FileTypeBox->DropDown(); // the user picks the first type from the list
        f.FileTypeBox->ListBox()->SetItemIndex(0);
        f.FileTypeBox->CloseUp(true);
        EXPECT_EQ(Names(f), (std::vector<String>{"live", "b.txt"}));
        // This width, the view and the file type are stored even though the dialog is then
        // cancelled.
        f.SetClientWidth(500);
        f.CancelButton->ButtonClick();
    }));
    // The picked list row was 0, and FilterIndex, which counts from 1, reports 1.
    EXPECT_EQ(Dlg->FilterIndex, 1);
    EXPECT_EQ(Dlg->DialogWidth, 500);
    EXPECT_EQ(Dlg->ViewStyle, 3);
    // The second show reopens with the stored width and details view.
    EXPECT_FALSE(Show([&](TskOpenDlgForm& f) {
        EXPECT_EQ(f.ClientWidth(), 500);
        EXPECT_EQ(f.FileList->ViewStyle(), vsReport);
        EXPECT_TRUE(f.ViewItems[3]->Checked);
        // Details view shows 4 columns here.
        EXPECT_EQ(f.FileList->Columns().Count(), 4);
        f.Close();
    }));
}

// With no filter every file is listed; "title" has no extension. The edit starts with the name
// part of the given FileName.
TEST_F(OpenDialog, AllFilesListsNamesWithoutExtensionAndOpenAnswersTheSelectedFile) {
    Dlg->SetFileName(Home + "/music/b.txt");
    int selected = 0;
    Dlg->OnFileSelected = [&](TObject*) { ++selected; };
    EXPECT_TRUE(Show([&](TskOpenDlgForm& f) {
        EXPECT_EQ(Names(f), (std::vector<String>{"live", "a.mp3", "b.txt", "title"}));
        EXPECT_EQ(f.FileNameEdit->Text(), "b.txt");
        // No row is selected and gone.txt does not exist, so OpenClick leaves the dialog visible.
        f.FileNameEdit->SetText("gone.txt");
        f.OpenClick(); // nothing selected and no such file
        EXPECT_TRUE(f.Visible());
        // Selecting a row copies its caption into the name edit.
        Select(f, "title");
        EXPECT_EQ(f.FileNameEdit->Text(), "title") << "the selection fills the edit";
        f.OpenButton->ButtonClick();
    }));
    EXPECT_EQ(Dlg->FileName(), Home + "/music/title");
    EXPECT_EQ(selected, 1);
    // Files holds the one selected file, and OnFileSelected fired once, for the Open that closed
    // the dialog.
    ASSERT_EQ(Dlg->Files().Count(), 1);
    EXPECT_EQ(Dlg->Files().Strings(0), Home + "/music/title");
}

// In save mode Open is captioned "&Save". A bare typed name gets the folder and the first mask's
// extension: "*.m3u;*.pls" gives tonight.m3u.
TEST_F(OpenDialog, SaveModeNamesANewFileWithTheMaskExtension) {
    Dlg->SaveMode = true;
    Dlg->InitialDir = Home + "/docs";
    Dlg->Filter = "Playlists|*.m3u;*.pls";
    EXPECT_TRUE(Show([&](TskOpenDlgForm& f) {
        EXPECT_EQ(f.OpenButton->Caption(), "&Save");
        f.FileNameEdit->SetText("tonight");
        f.OpenClick();
    }));
    EXPECT_EQ(Dlg->FileName(), Home + "/docs/tonight.m3u");
    // The name was typed, not chosen from the list, so Files stays empty.
    EXPECT_EQ(Dlg->Files().Count(), 0) << "no file was selected";
}

TEST_F(OpenDialog, TypedMaskFiltersAndTypedFolderNavigates) {
    Dlg->InitialDir = Home + "/music";
    EXPECT_FALSE(Show([&](TskOpenDlgForm& f) {
        f.FileNameEdit->SetFocus();
        Type("*.TXT{Enter}");
        EXPECT_TRUE(f.Visible());
        EXPECT_EQ(Names(f), (std::vector<String>{"live", "b.txt"}));
        f.FileNameEdit->SetText(Home + "/docs");
        Type("{Enter}");
        EXPECT_EQ(f.FileList->GetPath(), Home + "/docs");
        // "../music/live" is resolved against docs, the folder listed at that moment.
        f.FileNameEdit->SetText("../music/live");
        Type("{Enter}");
        EXPECT_EQ(f.FileList->GetPath(), Home + "/music/live") << "relative to the listed folder";
        f.FileNameEdit->SetText(Home + "/nowhere/");
        Type("{Enter}");
        EXPECT_TRUE(f.Visible()) << "a missing folder is ignored";
        f.CancelButton->ButtonClick();
    }));
}

// Each SetPath pushes the folder left on the history, while Refresh pushes nothing. Two Backs
// therefore undo the two SetPath calls in reverse order.
TEST_F(OpenDialog, BackReturnsToTheFolderBeforeAndRefreshAddsNoHistory) {
    Dlg->InitialDir = Home;
    EXPECT_FALSE(Show([&](TskOpenDlgForm& f) {
        f.FileList->SetPath(Home + "/music");
        f.FileList->SetPath(Home + "/music/live");
        // The history depth is taken before Refresh, so that Refresh pushing nothing shows as an
        // equal size.
        const std::size_t depth = f.History().size();
        f.FileList->Refresh();
        EXPECT_EQ(f.History().size(), depth);
        f.BackClick();
        EXPECT_EQ(f.FileList->GetPath(), Home + "/music");
        f.BackClick();
        EXPECT_EQ(f.FileList->GetPath(), Home);
        // Home lies directly under Dir.Path(), so Up from Home lists Dir.Path().
        f.UpClick(); // absolute paths hang below the computer
        EXPECT_EQ(f.FileList->GetPath(), Dir.Path());
        f.CancelButton->ButtonClick();
    }));
}

// CheckFileExists is off, so a typed name would normally be answered. The later refusal therefore
// comes from the virtual folder alone.
TEST_F(OpenDialog, NewFolderInTheListedFolderOnlyAndVirtualFoldersAnswerNothing) {
    Dlg->InitialDir = Home + "/docs";
    Dlg->CheckFileExists = false;
    char cwd[4096];
    ASSERT_NE(::getcwd(cwd, sizeof cwd), nullptr);
    EXPECT_FALSE(Show([&](TskOpenDlgForm& f) {
        f.NewFolderClick();
        EXPECT_TRUE(IsExistingFolder(Home + "/docs/New Folder"));
        EXPECT_EQ(Names(f), (std::vector<String>{"New Folder", "c.txt"}));
        f.NewFolderClick();               // once only
        // Up is repeated until ListedFolder is empty, the mark of a virtual folder with no
        // file-system path.
        while (!f.ListedFolder().empty()) // up to a virtual folder
            f.UpClick();
        f.NewFolderClick();
        f.FileNameEdit->SetText("typed.txt");
        f.OpenClick();
        EXPECT_TRUE(f.Visible()) << "no path for a name typed in a virtual folder";
        f.CancelButton->ButtonClick();
    }));
    // The New Folder click in the virtual folder made nothing beside the process either.
    EXPECT_FALSE(IsExistingFolder(String(cwd) + "/New Folder"));
}

// What "Look in:" names: the folder of its chosen item and the text it shows.
String LookIn(TskOpenDlgForm& f) {
    // A "(none)" result means the combo's chosen index has no folder. Otherwise the combo's text
    // must match that folder's display name.
    TskShellFolder* folder = f.LookInCombo->GetFolder(f.LookInCombo->ItemIndex());
    if (!folder) return "(none)";
    EXPECT_EQ(f.LookInCombo->Text(), folder->DisplayName()) << "the box shows its chosen folder";
    return folder->FileSystemPath();
}

// The look-in box must track the listed folder after each kind of change: a typed absolute folder,
// a typed relative one, Up and Back.
TEST_F(OpenDialog, LookInNamesTheListedFolderAfterATypedFolderUpAndBack) {
    Dlg->InitialDir = Home + "/music";
    int shown = 0;
    EXPECT_FALSE(Show([&](TskOpenDlgForm& f) {
        ++shown;
        EXPECT_EQ(LookIn(f), Home + "/music");
        f.FileNameEdit->SetFocus();
        f.FileNameEdit->SetText(Home + "/docs");
        Type("{Enter}");
        EXPECT_EQ(f.FileList->GetPath(), Home + "/docs");
        EXPECT_EQ(LookIn(f), Home + "/docs") << "a typed folder";
        f.FileNameEdit->SetText("../music/live");
        Type("{Enter}");
        EXPECT_EQ(LookIn(f), Home + "/music/live") << "a typed folder below another";
        f.UpButton->ButtonClick();
        EXPECT_EQ(f.FileList->GetPath(), Home + "/music");
        EXPECT_EQ(LookIn(f), Home + "/music") << "Up";
        f.UpButton->ButtonClick();
        EXPECT_EQ(LookIn(f), Home) << "Up again";
        f.BackButton->ButtonClick();
        EXPECT_EQ(f.FileList->GetPath(), Home + "/music");
        EXPECT_EQ(LookIn(f), Home + "/music") << "Back";
        f.CancelButton->ButtonClick();
    }));
    EXPECT_EQ(shown, 1);
}

TEST_F(OpenDialog, ATypedFilePathOpensByEnterAndByOpen) {
    struct Case {
        const char* How;
        String Typed, Expected;
    } cases[] = {
        {"Enter", Home + "/docs/c.txt", Home + "/docs/c.txt"},
        {"Open", Home + "/docs/c.txt", Home + "/docs/c.txt"},
        {"Enter", "../docs/c.txt", Home + "/docs/c.txt"}, // beside the listed folder
        {"Open", "b.txt", Home + "/music/b.txt"},         // in the listed folder, none selected
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(String(c.How) + " " + c.Typed);
        // The FileName and InitialDir are reset each round. Otherwise the previous answer's folder
        // would win the start-folder chain and the round would start in docs instead of music.
        Dlg->SetFileName("");
        Dlg->InitialDir = Home + "/music";
        int shown = 0;
        EXPECT_TRUE(Show([&](TskOpenDlgForm& f) {
            ++shown;
            // A selected row would win over the typed text, so the test requires that none is
            // selected.
            ASSERT_EQ(f.FileList->Selected(), nullptr);
            f.FileNameEdit->SetFocus();
            f.FileNameEdit->SetText(c.Typed);
            if (String(c.How) == "Enter")
                Type("{Enter}");
            else
                f.OpenButton->ButtonClick();
            // When the typed path did not open the file, Cancel ends the modal loop. The failure
            // then shows in the answer and in FileName.
            if (f.ModalResult() == mrNone) f.CancelButton->ButtonClick(); // not opened
        }));
        EXPECT_EQ(shown, 1);
        EXPECT_EQ(Dlg->FileName(), c.Expected);
    }
    // A typed name of no file leaves the dialog open.
    Dlg->InitialDir = Home + "/music";
    // gone.txt does not exist, so Open leaves the dialog visible and the answer is false.
    int shown = 0;
    EXPECT_FALSE(Show([&](TskOpenDlgForm& f) {
        ++shown;
        f.FileNameEdit->SetText(Home + "/music/gone.txt");
        f.OpenButton->ButtonClick();
        EXPECT_TRUE(f.Visible());
        f.CancelButton->ButtonClick();
    }));
    EXPECT_EQ(shown, 1);
}

TEST_F(OpenDialog, ARefusedRenameInTheListIsReportedAndTheRowKeepsItsName) {
    Dlg->InitialDir = Home + "/music";
    std::vector<String> reported;
    // Exceptions that reach the application are collected as messages. The Reset guard's
    // destructor clears the handler when the test leaves, even after a failed assertion.
    Application->OnException = [&](TObject*, const std::exception& e) { reported.push_back(e.what()); };
    struct Reset {
        ~Reset() { Application->OnException = nullptr; }
    } reset;
    int shown = 0;
    EXPECT_FALSE(Show([&](TskOpenDlgForm& f) {
        ++shown;
        // The rename helper selects the row, starts editing with F2, checks that the editor holds
        // the row's current name, then commits the new name with Enter.
        auto rename = [&](const String& from, const String& to) {
            Select(f, from);
            f.FileList->SetFocus();
            Type("{F2}");
            // Inside the lambda, ASSERT only returns from the lambda, so the test goes on with the
            // next rename.
            ASSERT_TRUE(f.FileList->IsEditing());
            ASSERT_EQ(f.FileList->EditControl()->Text(), from) << "the selected row is edited";
            f.FileList->EditControl()->SetText(to);
            Type("{Enter}");
            EXPECT_FALSE(f.FileList->IsEditing());
        };
        // Renaming to a taken file name or to a folder's name fails and is reported through
        // OnException. The rows keep their names, as the next Names check shows.
        rename("b.txt", "a.mp3"); // a name that is taken
        rename("a.mp3", "live");  // a folder's name
        EXPECT_TRUE(f.Visible());
        EXPECT_EQ(Names(f), (std::vector<String>{"live", "a.mp3", "b.txt", "title"}));
        // A free name renames the file with no report, so only the two failures are collected.
        rename("title", "titles"); // a free one: nothing to tell
        f.CancelButton->ButtonClick();
    }));
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(reported, (std::vector<String>{"Rename to a.mp3 failed", "Rename to live failed"}));
    EXPECT_TRUE(FileExists(Home + "/music/a.mp3"));
    EXPECT_TRUE(FileExists(Home + "/music/b.txt"));
    EXPECT_TRUE(FileExists(Home + "/music/titles"));
}

// F2 and Enter with the label as it was rename nothing, also for a name that is no UTF-8 and
// shows with a stand-in (it was renamed to its shown form, and its real name was lost); a new
// name still renames.
TEST_F(OpenDialog, AnUnchangedLabelRenamesNothing) {
    // raw is the file's name on disk. The list is expected to show the row as shown, a different
    // string.
    const String raw = Home + "/music/caf\xE9.txt";
    Dir.Write("home/music/caf\xE9.txt", "12345");
    Dlg->InitialDir = Home + "/music";
    EXPECT_FALSE(Show([&](TskOpenDlgForm& f) {
        auto edit = [&](const String& from, const String& to) {
            Select(f, from);
            f.FileList->SetFocus();
            Type("{F2}");
            ASSERT_TRUE(f.FileList->IsEditing());
            ASSERT_EQ(f.FileList->EditControl()->Text(), from);
            f.FileList->EditControl()->SetText(to);
            Type("{Enter}");
            EXPECT_FALSE(f.FileList->IsEditing());
        };
        const String shown = "caf\xEF\xBF\xBD.txt";
        // Committing the label as shown must rename nothing, so the file keeps its real name and
        // no file named like the label appears.
        edit(shown, shown);
        EXPECT_TRUE(FileExists(raw)) << "the real name is kept";
        EXPECT_FALSE(FileExists(Home + "/music/" + shown));
        edit("b.txt", "b.txt");
        EXPECT_TRUE(FileExists(Home + "/music/b.txt"));
        // A really new name renames the raw file itself.
        edit(shown, "cafe.txt");
        EXPECT_FALSE(FileExists(raw));
        EXPECT_TRUE(FileExists(Home + "/music/cafe.txt"));
        // After the rename the name edit shows the file's new name.
        EXPECT_EQ(f.FileNameEdit->Text(), "cafe.txt") << "the name edit follows the selected file";
        f.CancelButton->ButtonClick();
    }));
}

// The dialog's menus take its controls' alpha settings: the view menu opens translucent.
TEST_F(OpenDialog, TheMenusTakeTheControlsAlphaSettings) {
    Dlg->InitialDir = Home + "/music";
    // The alpha settings are made on the dialog component before it is shown.
    Dlg->CtrlAlphaBlend = true;
    Dlg->CtrlAlphaBlendValue = 130;
    EXPECT_FALSE(Show([&](TskOpenDlgForm& f) {
        TskSkinMenu* engine = f.Frame->Menus().SkinMenu();
        ASSERT_NE(engine, nullptr);
        const TPoint p = f.ClientToScreen({20, 20});
        // The view menu is popped up at a client point turned into screen coordinates.
        f.ViewMenu->Popup(p.X, p.Y);
        Pump();
        ASSERT_TRUE(engine->MenuVisible());
        Byte alpha = 0;
        // The menu's first-level window must be layered with the alpha given above, 130.
        EXPECT_TRUE(GetLayeredAlpha(engine->Level(0)->Handle(), alpha));
        EXPECT_EQ(alpha, 130);
        engine->CloseMenu();
        f.CancelButton->ButtonClick();
    }));
}

// A folder renamed in the list: the Back history and the look-in box name it where it now is.
TEST_F(OpenDialog, BackAfterARenameGoesToTheNewName) {
    // The history and the look-in box are checked after renaming a folder that is already in the
    // history.
    Dlg->InitialDir = Home + "/music";
    EXPECT_FALSE(Show([&](TskOpenDlgForm& f) {
        f.FileList->SetPath(Home + "/music/live");
        // After SetPath and Up the history holds music, live and music, so Back would return to
        // live.
        f.UpClick(); // history: music, live, music
        Select(f, "live");
        f.FileList->SetFocus();
        Type("{F2}");
        ASSERT_TRUE(f.FileList->IsEditing());
        f.FileList->EditControl()->SetText("concerts");
        Type("{Enter}");
        ASSERT_TRUE(IsExistingFolder(Home + "/music/concerts"));
        // After live was renamed to concerts, Back goes to the new path, and the look-in box names
        // it too.
        f.BackClick();
        EXPECT_EQ(f.FileList->GetPath(), Home + "/music/concerts");
        EXPECT_EQ(LookIn(f), Home + "/music/concerts");
        f.CancelButton->ButtonClick();
    }));
}

// The dialog on a folder of a few thousand files, in each view: a paint fetches the rows that
// show and a click the row under it (the list and small-icon views fetched, and asked the file
// system about, up to 2,000 rows for every row they placed). Past the bound a fetch fails, so
// the old cost shows at once instead of after minutes.
TEST_F(OpenDialog, AFolderOfThousandsOfFilesCostsWhatItsVisibleRowsCost) {
    // There are 3000 files, far more than any view shows at once.
    constexpr int kFiles = 3000;
    const String big = Home + "/big";
    ::mkdir(big.c_str(), 0755);
    for (int i = 0; i < kFiles; ++i)
        Dir.Write("home/big/track " + std::to_string(i) + ".mp3", "");
    // A fetch past the limit throws from OnData. The exception reaches Application->OnException
    // and is collected here, so at the end any excess shows up as a non-empty list.
    std::vector<String> reported;
    Application->OnException = [&](TObject*, const std::exception& e) { reported.push_back(e.what()); };
    struct Reset {
        ~Reset() { Application->OnException = nullptr; }
    } reset;
    // ViewStyle 0 to 3 covers each view of the list.
    for (int view = 0; view < 4; ++view) {
        SCOPED_TRACE(view);
        Dlg->InitialDir = big;
        Dlg->ViewStyle = view;
        EXPECT_FALSE(Show([&](TskOpenDlgForm& f) {
            ASSERT_EQ(f.FileList->Items().Count(), kFiles);
            // The first row's rectangle gives the cell size that the bound on visible rows is
            // computed from.
            const TRect cell = f.FileList->ItemRect(0);
            // shows = (columns that fit + 2) * (rows that fit + 2), which allows a partly visible
            // cell at each edge. For example, 200 by 160 client pixels with 100 by 20 cells gives
            // 4 * 10 = 40. max(1, ...) keeps a zero-sized cell from dividing by zero.
            const int shows = (f.FileList->ClientWidth() / std::max(1, cell.Width()) + 2) *
                              (f.FileList->ClientHeight() / std::max(1, cell.Height()) + 2);
            int fetched = 0, limit = shows;
            // Each fetch of a row's data counts, and the handler throws once the count passes
            // limit.
            f.FileList->OnData = [&](TObject*, TListItem*) {
                if (++fetched > limit) throw std::runtime_error("fetched more than the window shows");
            };
            f.FileList->Invalidate();
            Pump();
            EXPECT_GT(fetched, 0) << "a paint";
            EXPECT_LE(fetched, shows);
            // The rectangle is taken before the count is reset, so that fetch is not charged to
            // the click.
            const TRect third = f.FileList->ItemRect(2);
            fetched = 0;
            // A click may fetch at most 4 rows, enough for the row under the pointer.
            limit = 4;
            const LPARAM at = MakeLParam(third.Left + 3, third.Top + 3);
            f.FileList->Perform(WM_LBUTTONDOWN, MK_LBUTTON, at);
            f.FileList->Perform(WM_LBUTTONUP, 0, at);
            EXPECT_LE(fetched, 4) << "a click fetches the row under it";
            limit = shows;
            EXPECT_EQ(f.FileNameEdit->Text(), "track 2.mp3");
            // OnData is cleared before Cancel, so rows fetched while the dialog closes are not
            // counted.
            f.FileList->OnData = nullptr;
            f.CancelButton->ButtonClick();
        }));
    }
    EXPECT_EQ(reported, std::vector<String>{});
}

} // namespace
} // namespace vd::test
