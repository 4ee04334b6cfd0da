// The select-folder dialog through the modal-loop hook: its size, where it starts, what OK
// answers (never a folder without a file-system path), the new-folder button and the path edit.
#include "ShellDialogFixture.h"
#include "platform/rtl/Resources.h"
#include "platform/vcl/Application.h"
#include "skin/boxes/SkinEdit.h"
#include "skin/controls/SkinButton.h"
#include "skin/controls/SkinSpeedButton.h"
#include "skin/core/SkinData.h"
#include "skin/core/SkinStoredSkin.h"
#include "skin/extra/shell/SkinDialogParts.h"
#include "skin/extra/shell/SkinFileCtrl.h"
#include "skin/extra/shell/SkinSelDirForm.h"
#include "skin/extra/shell/SkinSelectDirDialog.h"
#include "skin/extra/shell/SkinShellTreeView.h"
#include "skin/form/frame/SkinForm.h"
#include "skin/form/frame/parts/FrameStates.h"
#include "tests/support/KeyScript.h"

#include <functional>
#include <unistd.h>

namespace vd::test {
namespace {

// Fixture for the select-folder dialog, on the same Home tree as the open-dialog tests.
class SelectDir : public ShellDialogTest {
protected:
    void SetUp() override {
        ShellDialogTest::SetUp();
        Dlg = new TskSkinSelectDirectoryDialog(Owner);
    }
    // Shows the dialog with Action run inside it; the answer. A dialog that never came up fails.
    bool Show(std::function<void(TskSelDirDlgForm&)> Action) {
        // The hook counts its calls, so a dialog whose modal loop never ran fails the count check
        // below.
        int shown = 0;
        TModalLoopHookScope hook([&](TCustomForm& f) {
            ++shown;
            // The cast assumes that the only modal form shown during ShowSelectForm is a
            // TskSelDirDlgForm.
            Action(static_cast<TskSelDirDlgForm&>(f));
        });
        // Action must end the modal loop before ShowSelectForm returns the answer.
        const bool answer = Dlg->ShowSelectForm();
        EXPECT_EQ(shown, 1) << "the dialog's modal loop ran its hook";
        return answer;
    }
    TskSkinSelectDirectoryDialog* Dlg = nullptr;
};

// The first show is 280 by 280 with focus on the tree. Without ShowToolBar there is no path edit.
TEST_F(SelectDir, FirstShowIs280SquareAndTheSizeIsKeptAfterCancel) {
    EXPECT_FALSE(Show([](TskSelDirDlgForm& f) {
        EXPECT_EQ(f.ClientWidth(), 280);
        EXPECT_EQ(f.ClientHeight(), 280);
        EXPECT_EQ(f.Caption(), "Select folder");
        EXPECT_EQ(f.ActiveControl(), f.Tree);
        EXPECT_EQ(f.PathEdit, nullptr) << "no tool bar unless asked";
        // A size changed by the user is stored in DialogWidth and DialogHeight even on Cancel, and
        // the next show opens at it.
        f.SetClientWidth(360);
        f.SetClientHeight(300);
        f.CancelButton->ButtonClick();
    }));
    EXPECT_EQ(Dlg->DialogWidth, 360);
    EXPECT_EQ(Dlg->DialogHeight, 300);
    // SetTitle replaces the caption.
    Dlg->SetTitle("Plug-ins");
    EXPECT_FALSE(Show([](TskSelDirDlgForm& f) {
        EXPECT_EQ(f.ClientWidth(), 360);
        EXPECT_EQ(f.ClientHeight(), 300);
        EXPECT_EQ(f.Caption(), "Plug-ins");
        f.Close();
    }));
    // Only one form remains afterwards, so the dialog's form does not outlive its shows.
    EXPECT_EQ(Screen->FormCount(), 1);
}

// With a loaded skin the frame's minimum size, 420 by 330 here, raises the first size above the
// 280 default.
TEST_F(SelectDir, ALoadedSkinRaisesTheFirstSizeToTheFramesMinimum) {
    auto* skin = new TskSkinData(Owner);
    TskCompressedStoredSkin stored;
    // The skin data is read from a resource and must be non-empty before the dialog uses it.
    const std::string_view bytes = FindResource("SKIN", "QUILLMARSH");
    ASSERT_FALSE(bytes.empty());
    stored.ReadCompressedData({reinterpret_cast<const Byte*>(bytes.data()), bytes.size()});
    skin->LoadStoredSkin(&stored);
    ASSERT_FALSE(skin->Empty());
    Dlg->SetSkinData(skin);
    // The minimums are set after the skin is attached and before the show.
    Dlg->DialogMinWidth = 420;
    Dlg->DialogMinHeight = 330;
    EXPECT_FALSE(Show([](TskSelDirDlgForm& f) {
        EXPECT_EQ(f.Frame->States().MinWidth(), 420);
        EXPECT_EQ(f.ClientWidth(), 420);
        EXPECT_EQ(f.ClientHeight(), 330);
        f.Close();
    }));
}

// DialogClientExtent uses the remembered extent when it is above zero, else the default, so 0 and
// -5 both give 280. A minimum counts only with a skin: with no skin, (0, 400) gives 280, and with
// a skin it gives 400. A remembered 300 above a skin minimum of 250 stays 300.
TEST_F(SelectDir, ClientExtentRules) {
    struct Case {
        int Remembered, Default;
        bool Skin;
        int Minimum, Expected;
    } cases[] = {
        {0, 280, false, 400, 280},  {-5, 280, false, 0, 280},    {0, 280, true, 400, 400},
        {300, 280, true, 250, 300}, {300, 280, false, 500, 300},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DialogClientExtent(c.Remembered, c.Default, c.Skin, c.Minimum), c.Expected)
            << c.Remembered << " " << c.Skin << " " << c.Minimum;
}

// The tree starts at Directory only if that is an existing absolute folder. Otherwise it starts at
// "Computer", which has no file-system path, so OK is disabled.
TEST_F(SelectDir, StartsAtAnExistingDirectoryElseAtTheComputer) {
    struct Case {
        String Directory;
        String Path; // the tree's path at the start
        bool OkEnabled;
    } cases[] = {
        {Home + "/music/live", Home + "/music/live", true},
        {Home + "/gone", "Computer", false},
        {Home + "/music/a.mp3", "Computer", false}, // a file is no folder
        {"", "Computer", false},
        {"music", "Computer", false}, // relative: nothing to resolve it against
    };
    // Each case opens and cancels the dialog, and Cancel leaves Directory as it was set.
    for (const Case& c : cases) {
        Dlg->Directory = c.Directory;
        EXPECT_FALSE(Show([&](TskSelDirDlgForm& f) {
            EXPECT_EQ(f.Tree->GetPath(), c.Path) << c.Directory;
            EXPECT_EQ(f.OKButton->Enabled(), c.OkEnabled) << c.Directory;
            f.CancelButton->ButtonClick();
        }));
        EXPECT_EQ(Dlg->Directory, c.Directory) << "Cancel keeps Directory";
    }
}

// OK answers only a folder with a file-system path. When it does, Directory is set and
// OnFolderSelected fires once.
TEST_F(SelectDir, OkAnswersOnlyARealFolder) {
    int selected = 0;
    Dlg->OnFolderSelected = [&](TObject*) { ++selected; };
    Dlg->Directory = Home + "/music";
    EXPECT_TRUE(Show([&](TskSelDirDlgForm& f) {
        // The computer has no path: OK is disabled and an OK result does not close.
        f.Tree->SelectMyComputer();
        EXPECT_FALSE(f.OKButton->Enabled());
        // The modal result is forced directly, because the disabled OK button cannot be clicked.
        // Processing messages then shows that the dialog refuses to close on "Computer".
        f.SetModalResult(mrOk);
        Application->ProcessMessages();
        EXPECT_TRUE(f.Visible()) << "still open";
        // Choosing a real folder enables OK again.
        f.Tree->SetPath(Home + "/docs");
        EXPECT_TRUE(f.OKButton->Enabled());
        f.OKButton->ButtonClick();
    }));
    EXPECT_EQ(Dlg->Directory, Home + "/docs");
    EXPECT_EQ(selected, 1);
}

// ShowToolBar adds the New Folder button and the path edit. A new folder is made only in the
// selected real folder, never while "Computer" is selected.
TEST_F(SelectDir, NewFolderIsMadeOnceAndNeverInAVirtualFolder) {
    Dlg->ShowToolBar = true;
    Dlg->Directory = Home;
    char cwd[4096];
    ASSERT_NE(::getcwd(cwd, sizeof cwd), nullptr);
    EXPECT_FALSE(Show([&](TskSelDirDlgForm& f) {
        ASSERT_NE(f.NewFolderButton, nullptr);
        EXPECT_EQ(f.PathEdit->Text(), Home) << "the path edit follows the tree";
        // Clicking New Folder makes "New Folder" under Home and reloads the selected node, so the
        // new child is listed under it.
        f.NewFolderClick();
        EXPECT_TRUE(IsExistingFolder(Home + "/New Folder"));
        TTreeNode* node = f.Tree->Selected();
        bool listed = false;
        for (int i = 0; i < node->Count(); ++i)
            listed |= node->Item(i)->Text() == "New Folder";
        EXPECT_TRUE(listed) << "the selected node was read again";
        // "New Folder" exists now, so this click makes no second folder.
        f.NewFolderClick(); // exists: nothing, nothing reported
        // "Computer" has no path, so New Folder must make nothing, in particular not in the
        // process's folder.
        f.Tree->SelectMyComputer();
        f.NewFolderClick();
        f.CancelButton->ButtonClick();
    }));
    // The process's folder must be unchanged after the clicks.
    char after[4096];
    ASSERT_NE(::getcwd(after, sizeof after), nullptr);
    EXPECT_STREQ(cwd, after);
    EXPECT_FALSE(IsExistingFolder(String(cwd) + "/New Folder")) << "nothing made beside the process";
}

// Enter in the path edit moves the tree to an existing folder and keeps the dialog open; it does
// not act as OK.
TEST_F(SelectDir, EnterInThePathEditShowsAnExistingFolderAndStaysOpen) {
    Dlg->ShowToolBar = true;
    Dlg->Directory = Home;
    EXPECT_FALSE(Show([&](TskSelDirDlgForm& f) {
        f.PathEdit->SetFocus();
        f.PathEdit->SetText(Home + "/music/live");
        TypeKeys(hb, "{Enter}");
        Pump();
        EXPECT_TRUE(f.Visible());
        EXPECT_EQ(f.Tree->GetPath(), Home + "/music/live");
        // A folder that does not exist leaves the tree where it was.
        f.PathEdit->SetText(Home + "/nowhere");
        TypeKeys(hb, "{Enter}");
        Pump();
        EXPECT_EQ(f.Tree->GetPath(), Home + "/music/live") << "a missing folder is ignored";
        f.CancelButton->ButtonClick();
    }));
}

// Renaming the selected node to "docs", an existing folder, fails. The failure is reported once,
// and the node keeps both its text and its path.
TEST_F(SelectDir, ARefusedRenameInTheTreeIsReportedAndTheNodeKeepsItsName) {
    Dlg->Directory = Home + "/music";
    std::vector<String> reported;
    // The Reset guard clears the exception handler when the test ends, even after a failed
    // assertion.
    Application->OnException = [&](TObject*, const std::exception& e) { reported.push_back(e.what()); };
    struct Reset {
        ~Reset() { Application->OnException = nullptr; }
    } reset;
    int shown = 0;
    EXPECT_FALSE(Show([&](TskSelDirDlgForm& f) {
        ++shown;
        ASSERT_EQ(f.Tree->GetPath(), Home + "/music");
        f.Tree->SetFocus();
        TypeKeys(hb, "{F2}");
        Pump();
        ASSERT_TRUE(f.Tree->IsEditing());
        // "docs" already exists beside music, so this rename must fail.
        f.Tree->EditControl()->SetText("docs"); // taken
        TypeKeys(hb, "{Enter}");
        Pump();
        EXPECT_FALSE(f.Tree->IsEditing());
        EXPECT_TRUE(f.Visible());
        EXPECT_EQ(f.Tree->Selected()->Text(), "music");
        EXPECT_EQ(f.Tree->GetPath(), Home + "/music");
        f.CancelButton->ButtonClick();
    }));
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(reported, std::vector<String>{"Rename to docs failed"});
    EXPECT_TRUE(IsExistingFolder(Home + "/music"));
}

// The case: the expanded folder renamed in the tree, then its child chosen. OK answers
// the child where it now is.
TEST_F(SelectDir, AFolderRenamedInTheTreeTakesItsSubFoldersAlong) {
    // The music node starts expanded with one child, live. After music is renamed, the child's
    // path must follow the new name.
    Dlg->Directory = Home + "/music";
    Dlg->ShowToolBar = true;
    EXPECT_TRUE(Show([&](TskSelDirDlgForm& f) {
        TTreeNode* music = f.Tree->Selected();
        ASSERT_TRUE(music->Expanded());
        ASSERT_EQ(music->Count(), 1);
        f.Tree->SetFocus();
        TypeKeys(hb, "{F2}");
        Pump();
        ASSERT_TRUE(f.Tree->IsEditing());
        f.Tree->EditControl()->SetText("songs");
        TypeKeys(hb, "{Enter}");
        Pump();
        // The tree path and the path edit both show the renamed folder.
        EXPECT_EQ(f.Tree->GetPath(), Home + "/songs");
        EXPECT_EQ(f.PathEdit->Text(), Home + "/songs");
        // The same child node is chosen after the rename, and its path is now under songs.
        f.Tree->SetSelected(music->Item(0));
        EXPECT_EQ(f.Tree->GetPath(), Home + "/songs/live");
        f.OKButton->ButtonClick();
    }));
    EXPECT_EQ(Dlg->Directory, Home + "/songs/live");
    EXPECT_TRUE(IsExistingFolder(Dlg->Directory));
}

} // namespace
} // namespace vd::test
