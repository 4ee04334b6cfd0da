// Both file dialogs on a private Xvfb with the program's own skin over a temporary folder tree,
// driven by simulated pointer input: the select-folder dialog picks a folder, the open-file
// dialog goes into a folder and picks a file. Each is kept as an artefact to be judged by eye:
// artefacts/select-folder-dialog.ppm, artefacts/open-file-dialog.ppm and the details view,
// artefacts/open-file-dialog-details.ppm, and the dialog on a folder of 10,000 files,
// artefacts/open-file-dialog-big-folder.ppm.
#include <gtest/gtest.h>

#include "platform/rtl/FileUtils.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/Screen.h"
#include "platform/win/x11/X11Backend.h"
#include "skin/boxes/SkinEdit.h"
#include "skin/controls/SkinButton.h"
#include "skin/core/SkinData.h"
#include "skin/core/SkinStoredSkin.h"
#include "skin/extra/shell/SkinOpenDialog.h"
#include "skin/extra/shell/SkinOpenDlgForm.h"
#include "skin/extra/shell/SkinSelDirForm.h"
#include "skin/extra/shell/SkinSelectDirDialog.h"
#include "skin/extra/shell/SkinShellListView.h"
#include "skin/extra/shell/SkinShellTreeView.h"
#include "tests/support/OwnSkin.h"
#include "tests/support/TempDir.h"
#include "tests/support/X11Screen.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include "tests/support/DefaultSkinPixels.h"

#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace vd::test {
namespace {

// Fixture for the dialog screenshot tests. It builds a Music tree with Live sets and Studio
// subfolders and a few small files, installs a namespace over that home, and loads the program's
// own skin onto a TskSkinData owned by a hidden owner form. SetUp stops early when the X11 base
// setup or the skin load fails fatally.
class ShellDialogScreenshot : public X11ScreenTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(X11ScreenTest::SetUp());

        Home = Dir.File("home");
        for (const String& d : {Home, Home + "/Documents", Home + "/Music", Home + "/Music/Live sets",
                                Home + "/Music/Studio", Home + "/Pictures"})
            ::mkdir(d.c_str(), 0755);
        for (const char* f : {"Music/now-playing.txt", "Music/station.ogg", "Music/title",
                              "Music/Live sets/friday.txt", "Music/Live sets/saturday.txt"})
            Dir.Write(String("home/") + f, "Tarvolin live");
        ShellEnvironment env;
        env.Home = Home;
        env.MountInfo = "27 1 8:2 / / rw - ext4 /dev/sda2 rw\n";
        Ns = std::make_unique<TShellNamespace>(env);
        SetShellNamespace(Ns.get());

        Owner = Application->CreateForm<TForm>();
        Skin = new TskSkinData(Owner);
        TskCompressedStoredSkin stored;
        ASSERT_NO_FATAL_FAILURE(LoadOwnSkin(*Skin, stored));
    }
    void TearDown() override {
        // Forms(0) is freed again and again until none are left. This ends only because freeing a
        // form drops it from the screen's list.
        while (Screen->FormCount() > 0)
            Screen->Forms(0)->Free();
        SetShellNamespace(nullptr);
        // The X11 base is torn down last, after every form is gone and the namespace is cleared.
        X11ScreenTest::TearDown();
    }
    // Placed, mapped and focused, as a user would find it.
    void Ready(TCustomForm& Form) {
        // Moves the window to 60,40. SWP_NOSIZE keeps its size and SWP_NOZORDER keeps its stacking
        // order.
        SetWindowPos(Form.Handle(), nullptr, 60, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        ASSERT_TRUE(WaitViewable(Backend->XWindowOf(Form.Handle())));
        // Focus is set through the observer connection so that the simulated pointer and key input
        // reaches this window. XSync makes sure the request is processed before the pending
        // messages are pumped.
        XSetInputFocus(Observer, Backend->XWindowOf(Form.Handle()), RevertToParent, CurrentTime);
        XSync(Observer, False);
        PumpWaiting();
    }
    // Records the failure and cancels the modal form so that Show*Form returns instead of waiting
    // forever. The hooks use it as "return Abandon(...)" because the hook returns void.
    static void Abandon(TCustomForm& Form, const char* Why) {
        ADD_FAILURE() << Why;
        Form.SetModalResult(mrCancel);
    }
    // Whatever happened, the dialog ends.
    void Finish(TCustomForm& Form) {
        // Waits up to the 10000 bound for the dialog to set a modal result. If that does not
        // happen, the dialog is cancelled so the modal loop still ends.
        if (PumpUntil([&] { return Form.ModalResult() != mrNone; }, 10000)) return;
        ADD_FAILURE() << "the dialog did not end";
        Form.SetModalResult(mrCancel);
    }
    // Waits until the window's middle is drawn (no black), keeps the window as Path; true when it
    // was drawn in the default skin's frame and kept.
    bool Keep(TCustomForm& Form, const char* Path) {
        const TRect r = GetWindowRect(Form.Handle());
        Grabbed image;
        const bool drawn = PumpUntil(
            [&] {
                image = GrabScreen(r);
                if (image.Empty()) return false;
                int black = 0, all = 0;
                // Samples every third pixel, skipping 30 rows at the top and bottom and 10 columns
                // at each side. The image counts as drawn when under a tenth of the samples are
                // black: with 1000 samples, 99 black passes (990 < 1000) and 100 black fails.
                for (int y = 30; y < r.Height() - 30; y += 3)
                    for (int x = 10; x < r.Width() - 10; x += 3, ++all)
                        black += image.At(x, y) == 0;
                // all > 0 rejects a window too small to leave any sample inside the margins, for
                // example one 60 pixels high or less.
                return all > 0 && black * 10 < all;
            },
            15000);
        if (!drawn) {
            ADD_FAILURE() << Path << " was not drawn in time";
            return false;
        }
        // A missing frame is recorded as a failure, but the test goes on. The image is saved only
        // when the frame is found, and Keep returns false if SavePpm fails.
        const bool skinned = ShowsDefaultSkinFrame(image, 0, 0, r.Width(), r.Height());
        EXPECT_TRUE(skinned) << Path << " lacks the default skin's frame";
        ForceDirectories("artefacts");
        return skinned && image.SavePpm(Path);
    }
    // A simulated click (or double click) at a point of Control.
    void Click(TControl* Control, TPoint At, int Count = 1) {
        // XTest wants screen coordinates, so the client point is converted first. Screen -1 in the
        // motion event means the current screen.
        const TPoint p = Control->ClientToScreen(At);
        XTestFakeMotionEvent(Observer, -1, p.X, p.Y, CurrentTime);
        // Count press/release pairs are sent back to back at the same spot, so a count of 2 makes
        // a double click.
        for (int i = 0; i < Count; ++i) {
            XTestFakeButtonEvent(Observer, 1, True, CurrentTime);
            XTestFakeButtonEvent(Observer, 1, False, CurrentTime);
        }
        XSync(Observer, False);
    }
    static TPoint Middle(const TRect& R) { return {(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2}; }

    TTempDir Dir;
    String Home;
    std::unique_ptr<TShellNamespace> Ns;
    TForm* Owner = nullptr;
    TskSkinData* Skin = nullptr;
};

TEST_F(ShellDialogScreenshot, SelectFolderPicksAFolderByPointer) {
    auto* dlg = new TskSkinSelectDirectoryDialog(Owner);
    dlg->SetSkinData(Skin);
    dlg->SetCtrlSkinData(Skin);
    dlg->SetTitle("Path to plugins");
    dlg->Directory = Home;
    bool kept = false;
    TModalLoopHookScope hook([&](TCustomForm& f) {
        // The hook runs once the modal loop has the form. The dialog's Directory is Home, so the
        // selected node is Home and Music is looked for among its children.
        auto& d = static_cast<TskSelDirDlgForm&>(f);
        Ready(f);
        TTreeNode* music = nullptr;
        for (int i = 0; i < d.Tree->Selected()->Count(); ++i)
            if (d.Tree->Selected()->Item(i)->Text() == "Music") music = d.Tree->Selected()->Item(i);
        if (!music) return Abandon(f, "no Music node");
        Click(d.Tree, Middle(d.Tree->NodeRect(music, true)));
        // The click is only queued, so the selection is polled while messages are pumped.
        EXPECT_TRUE(PumpUntil([&] { return d.Tree->Selected() == music; }, 10000));
        music->Expand(false);
        kept = Keep(f, "artefacts/select-folder-dialog.ppm");
        Click(d.OKButton, {d.OKButton->Width() / 2, d.OKButton->Height() / 2});
        Finish(f);
    });
    EXPECT_TRUE(dlg->ShowSelectForm());
    // The dialog returns the folder that was selected when OK was clicked.
    EXPECT_EQ(dlg->Directory, Home + "/Music");
    EXPECT_TRUE(kept);
}

TEST_F(ShellDialogScreenshot, OpenFileGoesIntoAFolderAndPicksAFile) {
    auto* dlg = new TskSkinOpenDialog(Owner);
    dlg->SetSkinData(Skin);
    dlg->SetCtrlSkinData(Skin);
    dlg->SetTitle("Title file");
    dlg->InitialDir = Home + "/Music";
    bool kept = false;
    TModalLoopHookScope hook([&](TCustomForm& f) {
        auto& d = static_cast<TskOpenDlgForm&>(f);
        Ready(f);
        // Returns the row whose caption matches the name, or -1. Rows are looked up again after
        // each navigation because entering a folder refills the list.
        auto row = [&](const String& name) {
            for (int i = 0; i < d.FileList->Items().Count(); ++i)
                if (d.FileList->Items().Item(i)->Caption() == name) return i;
            return -1;
        };
        const int live = row("Live sets");
        if (live < 0) return Abandon(f, "no Live sets row");
        // A double click on the folder's row enters it. The wait then checks the list's path
        // rather than the selection.
        Click(d.FileList, Middle(d.FileList->ItemRect(live)), 2);
        EXPECT_TRUE(PumpUntil([&] { return d.FileList->GetPath() == Home + "/Music/Live sets"; }, 10000));
        const int friday = row("friday.txt");
        if (friday < 0) return Abandon(f, "no friday.txt row");
        Click(d.FileList, Middle(d.FileList->ItemRect(friday)));
        EXPECT_TRUE(PumpUntil([&] { return d.FileNameEdit->Text() == "friday.txt"; }, 10000));
        kept = Keep(f, "artefacts/open-file-dialog.ppm");
        // The details view: its column header covers the list's top row once drawn.
        const TPoint top = d.FileList->ClientToScreen({d.FileList->Width() / 2, 4});
        // One pixel near the top of the list is sampled first. A change of that pixel after the
        // view switch shows that the new view has been drawn.
        const unsigned long before = GrabScreenPixel(top);
        d.ViewItems[3]->Click();
        EXPECT_TRUE(PumpUntil([&] { return GrabScreenPixel(top) != before; }, 10000));
        // Keep runs before the && so the second image is always taken. kept stays true only when
        // both images were kept.
        kept = Keep(f, "artefacts/open-file-dialog-details.ppm") && kept;
        Click(d.OpenButton, {d.OpenButton->Width() / 2, d.OpenButton->Height() / 2});
        Finish(f);
    });
    EXPECT_TRUE(dlg->ShowOpenForm());
    // The file name is the list's folder joined with the name that the click put into the edit.
    EXPECT_EQ(dlg->FileName(), Home + "/Music/Live sets/friday.txt");
    EXPECT_TRUE(kept);
}

// The dialog on a folder of 10,000 files in the list view, as a user meets it: it shows, and a
// row clicked by pointer fills the name edit, each well within the waits (it took minutes).
// Kept as artefacts/open-file-dialog-big-folder.ppm.
TEST_F(ShellDialogScreenshot, OpenFileOnAFolderOfTenThousandFiles) {
    const String big = Home + "/Recordings";
    ::mkdir(big.c_str(), 0755);
    // Makes 10000 empty files, each created and closed at once. An ASSERT inside the loop ends the
    // test at the first file that cannot be made.
    for (int i = 0; i < 10000; ++i) {
        const String name = big + "/take " + std::to_string(i) + ".ogg";
        const int fd = ::open(name.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
        ASSERT_GE(fd, 0) << name;
        ::close(fd);
    }
    auto* dlg = new TskSkinOpenDialog(Owner);
    dlg->SetSkinData(Skin);
    dlg->SetCtrlSkinData(Skin);
    dlg->SetTitle("Title file");
    dlg->InitialDir = big;
    bool kept = false;
    TModalLoopHookScope hook([&](TCustomForm& f) {
        auto& d = static_cast<TskOpenDlgForm&>(f);
        Ready(f);
        // All 10000 rows are expected once the dialog shows. The list must be in the vsList style.
        EXPECT_EQ(d.FileList->Items().Count(), 10000);
        EXPECT_EQ(d.FileList->ViewStyle(), vsList);
        Click(d.FileList, Middle(d.FileList->ItemRect(3)));
        // Expecting "take 3.ogg" in row 3 ties the test to the order in which the list gives its
        // rows.
        EXPECT_TRUE(PumpUntil([&] { return d.FileNameEdit->Text() == "take 3.ogg"; }, 10000));
        kept = Keep(f, "artefacts/open-file-dialog-big-folder.ppm");
        Click(d.OpenButton, {d.OpenButton->Width() / 2, d.OpenButton->Height() / 2});
        Finish(f);
    });
    EXPECT_TRUE(dlg->ShowOpenForm());
    EXPECT_EQ(dlg->FileName(), big + "/take 3.ogg");
    EXPECT_TRUE(kept);
}

} // namespace
} // namespace vd::test
