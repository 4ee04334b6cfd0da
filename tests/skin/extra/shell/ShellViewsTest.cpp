// The folder tree and the file list on temporary folder trees, on the headless window system.
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/StringList.h"
#include "skin/extra/shell/SkinShellComboBox.h"
#include "skin/extra/shell/SkinShellListView.h"
#include "skin/extra/shell/SkinShellMenu.h"
#include "skin/extra/shell/SkinShellTreeView.h"
#include "tests/support/TempDir.h"
#include "tests/support/VclFixture.h"

#include <algorithm>
#include <iostream>
#include <sys/stat.h>
#include <unistd.h>

namespace vd::test {
namespace {

// Each test gets a fresh temporary folder with a "home" folder and a "tree" folder, a shell
// namespace built over them and installed globally, and an empty form. Views made by MakeTree and
// MakeList are owned by that form.
class ShellViews : public VclTest {
protected:
    // Folders are created before files, and every test's expected listings depend on this exact
    // set. "x.zip" is a folder and "real.zip" is a file, so the views must class entries by kind
    // rather than by name.
    void SetUp() override {
        VclTest::SetUp();
        Home = Dir.File("home");
        Tree = Dir.File("tree");
        // mkdir does not create parents, so the list order matters: Tree comes before its
        // children, and "b" comes before "b/inner".
        for (const String& d :
             {Home, Tree, Tree + "/b", Tree + "/A", Tree + "/b/inner", Tree + "/empty", Tree + "/x.zip"})
            ::mkdir(d.c_str(), 0755);
        // Each file holds the five bytes "12345", which is why the report view later shows a Size
        // of "5" for a.txt.
        for (const char* f : {"a.txt", "B.LOG", "c.dat", "noext", "real.zip"})
            Dir.Write(String("tree/") + f, "12345");
        ShellEnvironment env;
        env.Home = Home;
        // A single mount line for the root file system; the tests expect it to appear as the one
        // "File System" entry under "Computer".
        env.MountInfo = "27 1 8:2 / / rw - ext4 /dev/sda2 rw\n";
        Ns = std::make_unique<TShellNamespace>(env);
        // The namespace must be installed before any view is created, because the views read
        // folders through it from their first paint.
        SetShellNamespace(Ns.get());
        Form = NewForm({100, 100, 500, 400});
    }
    void TearDown() override {
        // The base teardown runs while the namespace is still installed. The global pointer is
        // then cleared before the fixture's Ns member, which owns the namespace, is destroyed.
        VclTest::TearDown();
        SetShellNamespace(nullptr);
    }
    // Showing the form and pumping messages lets the tree create its window and fill its first
    // level before the test looks at it. That is why a fresh tree already has "Desktop" selected.
    TskSkinDirTreeView* MakeTree() {
        auto* t = new TskSkinDirTreeView(Form);
        t->SetParent(Form);
        t->SetBounds(0, 0, 200, 300);
        Form->Show();
        Pump();
        return t;
    }
    // The list sits to the right of the tree so that both can be shown at once. The view style is
    // set before the first show, so the first fill already uses it.
    TskSkinFileListView* MakeList(TViewStyle style = vsList) {
        auto* l = new TskSkinFileListView(Form);
        l->SetParent(Form);
        l->SetBounds(200, 0, 200, 300);
        l->SetViewStyle(style);
        Form->Show();
        Pump();
        return l;
    }
    // Collects the captions of all rows in display order; the tests compare these to whole
    // expected listings.
    static std::vector<String> Names(TskCustomShellListView* l) {
        std::vector<String> out;
        for (int i = 0; i < l->Items().Count(); ++i)
            out.push_back(l->Items().Item(i)->Caption());
        return out;
    }
    // Reads only direct children that are already loaded, so a node that has not been opened yet
    // gives an empty vector.
    static std::vector<String> Children(TTreeNode* n) {
        std::vector<String> out;
        for (int i = 0; i < n->Count(); ++i)
            out.push_back(n->Item(i)->Text());
        return out;
    }
    TTempDir Dir;
    String Home, Tree;
    std::unique_ptr<TShellNamespace> Ns;
    TForm* Form = nullptr;
};

// The top node is selected, and "Computer" shows an expand mark before its children have been
// read. A non-recursive Expand reads one level, and the selection stays on "Desktop".
TEST_F(ShellViews, TreeFillsFoldersOnTheirFirstExpand) {
    auto* t = MakeTree();
    TTreeNode* top = t->Items().GetFirstNode();
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->Text(), "Desktop");
    EXPECT_EQ(t->Selected(), top);
    EXPECT_EQ(Children(top), (std::vector<String>{"Home", "Computer"}));
    TTreeNode* computer = top->Item(1);
    EXPECT_TRUE(computer->HasChildren());
    EXPECT_EQ(computer->Count(), 0) << "not read before it is opened";
    computer->Expand(false);
    EXPECT_EQ(Children(computer), (std::vector<String>{"File System"}));
    EXPECT_EQ(t->GetPath(), "Desktop");
}

TEST_F(ShellViews, TreeSetPathSelectsAndExpandsTheChain) {
    auto* t = MakeTree();
    t->SetPath(Tree + "/b");
    ASSERT_NE(t->Selected(), nullptr);
    EXPECT_EQ(t->Selected()->Text(), "b");
    EXPECT_EQ(t->GetPath(), Tree + "/b");
    EXPECT_TRUE(t->Selected()->Expanded());
    // Folders sort ahead of nothing here because the tree lists no files. "A" before "b" shows the
    // name order, and the folder "x.zip" is listed while the file "real.zip" is not.
    EXPECT_EQ(Children(t->Selected()->Parent()), (std::vector<String>{"A", "b", "empty", "x.zip"}))
        << "folders only, in name order";
    // Index 2 is "empty" by the order asserted just above.
    TTreeNode* empty = t->Selected()->Parent()->Item(2);
    EXPECT_TRUE(empty->HasChildren() == false) << "an empty folder has no mark";
    // Neither a non-path nor a missing folder moves the selection; the path checked afterwards is
    // still "b".
    EXPECT_THROW(t->SetPath("not a path"), EInvalidPath);
    EXPECT_THROW(t->SetPath(Tree + "/missing"), EInvalidPath);
    EXPECT_EQ(t->GetPath(), Tree + "/b");
}

// Setting the same root again keeps the same root folder object. A named root is compared without
// regard to letter case, and the stored Root keeps the spelling first given. A rejected root
// raises with the quoted text and leaves the previous root and its nodes in place.
TEST_F(ShellViews, TreeRootChanges) {
    auto* t = MakeTree();
    t->SetRoot(Tree);
    EXPECT_EQ(t->Items().GetFirstNode()->Text(), "tree");
    TskShellFolder* root = t->RootFolder();
    t->SetRoot(Tree); // the same
    EXPECT_EQ(t->RootFolder(), root);
    t->SetRoot("RFDESKTOP");
    EXPECT_EQ(t->Items().GetFirstNode()->Text(), "Desktop");
    t->SetRoot("rfdesktop"); // same name, other letters: nothing
    EXPECT_EQ(t->Root(), "RFDESKTOP");
    try {
        t->SetRoot("nonsense");
        ADD_FAILURE() << "a bad root was taken";
    } catch (const EInvalidPath& e) {
        EXPECT_EQ(e.Message(), "Error setting path: \"nonsense\"");
    }
    EXPECT_EQ(t->Root(), "RFDESKTOP");
    EXPECT_EQ(t->Items().GetFirstNode()->Text(), "Desktop") << "the previous root stays";
}

// RefreshNode re-reads the node's children, so the new folder appears in its sorted place between
// "empty" and "x.zip". The selection two levels below and the opened parent survive the re-read.
TEST_F(ShellViews, TreeRefreshKeepsWhatWasOpenAndSelected) {
    auto* t = MakeTree();
    t->SetPath(Tree + "/b/inner");
    TTreeNode* treeNode = t->Selected()->Parent()->Parent();
    ASSERT_EQ(treeNode->Text(), "tree");
    ::mkdir((Tree + "/new").c_str(), 0755);
    t->RefreshNode(treeNode);
    EXPECT_EQ(Children(treeNode), (std::vector<String>{"A", "b", "empty", "new", "x.zip"}));
    ASSERT_NE(t->Selected(), nullptr);
    EXPECT_EQ(t->GetPath(), Tree + "/b/inner");
    EXPECT_TRUE(t->Selected()->Parent()->Expanded());
}

TEST_F(ShellViews, TreeDeleteCompletionRemovesOnlyWhatIsGone) {
    auto* t = MakeTree();
    t->SetPath(Tree + "/empty");
    // The completion only drops nodes whose folder is really gone, so while "empty" still exists
    // the selection stays on it.
    t->CommandCompleted("delete", true); // the folder is still there
    ASSERT_NE(t->Selected(), nullptr);
    EXPECT_EQ(t->GetPath(), Tree + "/empty");
    ::rmdir((Tree + "/empty").c_str());
    t->CommandCompleted("delete", true);
    EXPECT_EQ(Children(t->Items().GetFirstNode()->Item(1)->Item(0)->Item(0)).size(), 0u);
    t->SetPath(Tree);
    // After the real rmdir and a second completion, the tree's own children of Tree no longer
    // include "empty".
    EXPECT_EQ(Children(t->Selected()), (std::vector<String>{"A", "b", "x.zip"}));
}

TEST_F(ShellViews, TreeRenameByLabelEditing) {
    auto* t = MakeTree();
    t->SetPath(Tree + "/A");
    bool handled = false;
    // The rename command answers through handled and starts label editing on the selected node.
    // EndEdit(false) commits the edit and renames the folder on disk.
    t->ExecuteCommand("rename", handled);
    ASSERT_TRUE(handled);
    ASSERT_TRUE(t->IsEditing());
    t->EditControl()->SetText("Alpha");
    t->EndEdit(false);
    EXPECT_EQ(t->Selected()->Text(), "Alpha");
    EXPECT_TRUE(DirectoryExists(Tree + "/Alpha"));
    t->StartEdit(t->Selected());
    // A name already taken by a sibling is refused: the label and the folder keep the name
    // "Alpha".
    t->EditControl()->SetText("b"); // taken: refused
    t->EndEdit(false);
    EXPECT_EQ(t->Selected()->Text(), "Alpha");
    EXPECT_TRUE(DirectoryExists(Tree + "/Alpha"));
}

// A folder renamed in the tree: every item below it, in the tree, in a linked list and in a
// linked combo, names the new place; so does the path the tree applies to a new window.
TEST_F(ShellViews, ARenamedFolderTakesEveryPathBelowItAlong) {
    auto* t = MakeTree();
    auto* l = MakeList();
    auto* c = new TskSkinShellComboBox(Form);
    c->SetParent(Form);
    c->SetBounds(0, 300, 200, 24);
    t->SetShellListView(l);
    t->SetShellComboBox(c);
    // Visiting "b/inner" first loads b's child node, so b->Item(0) exists later when the test
    // selects it.
    t->SetPath(Tree + "/b/inner");
    t->SetPath(Tree + "/b");
    TTreeNode* b = t->Selected();
    t->StartEdit(b);
    t->EditControl()->SetText("bee");
    t->EndEdit(false);
    ASSERT_TRUE(DirectoryExists(Tree + "/bee"));
    EXPECT_EQ(t->GetPath(), Tree + "/bee");
    EXPECT_EQ(l->GetPath(), Tree + "/bee") << "the linked list";
    EXPECT_EQ(Names(l), std::vector<String>{"inner"});
    TskShellFolder* chosen = c->GetFolder(c->ItemIndex());
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->FileSystemPath(), Tree + "/bee") << "the linked combo";
    EXPECT_EQ(c->Text(), "bee");
    t->SetSelected(b->Item(0));
    EXPECT_EQ(t->GetPath(), Tree + "/bee/inner");
    EXPECT_EQ(l->GetPath(), Tree + "/bee/inner");
    EXPECT_EQ(Names(l), std::vector<String>{});
    // The path applied after recreating the window is the last SetPath target, rewritten by the
    // rename. Selecting "inner" with SetSelected did not replace it, which is why "bee" is
    // expected rather than "bee/inner".
    t->RecreateWnd(); // the remembered path applied again
    Pump();
    EXPECT_EQ(t->GetPath(), Tree + "/bee");
}

// SetPath to a folder the tree cannot show (outside its root, hidden while hidden folders are
// left out, a file) raises; the selection and the linked list stay.
TEST_F(ShellViews, TreeSetPathToAFolderItCannotShowRaisesAndMovesNothing) {
    ::mkdir((Tree + "/.hidden").c_str(), 0755);
    // The hidden folder is made before the tree first reads Tree, so leaving it out is the tree's
    // choice and not a stale listing.
    auto* t = MakeTree();
    auto* l = MakeList();
    t->SetRoot(Tree);
    t->SetShellListView(l);
    t->SetPath(Tree + "/A");
    int changes = 0;
    // The handler is attached after the last successful SetPath, so any count here could only come
    // from a failed one moving the list.
    l->OnPathChange = [&](TObject*) { ++changes; };
    for (const String& path : {Home, Tree + "/.hidden", Tree + "/a.txt"}) {
        SCOPED_TRACE(path);
        try {
            t->SetPath(path);
            ADD_FAILURE() << "taken";
        } catch (const EInvalidPath& e) {
            EXPECT_EQ(e.Message(), "Error setting path: \"" + path + "\"");
        }
        EXPECT_EQ(t->GetPath(), Tree + "/A");
        EXPECT_EQ(l->GetPath(), Tree + "/A");
    }
    EXPECT_EQ(changes, 0);
    t->RecreateWnd(); // the remembered path is the last one shown
    Pump();
    EXPECT_EQ(t->GetPath(), Tree + "/A");
}

// Reading a folder shows the hourglass, and the pointer comes back after.
TEST_F(ShellViews, ReadingAFolderShowsTheHourglass) {
    auto* t = MakeTree();
    auto* l = MakeList();
    std::vector<CursorShape> seen;
    // Every OnAddFolder call records the cursor last set on the headless system while the folder
    // is being read.
    auto look = [&](TObject*, TskShellFolder*, bool&) { seen.push_back(hb->LastCursor()); };
    t->OnAddFolder = look;
    l->OnAddFolder = look;
    t->SetPath(Tree);
    l->SetPath(Tree);
    ASSERT_FALSE(seen.empty());
    // std::count returns a signed difference type, hence the cast; every recorded cursor must be
    // the wait cursor.
    EXPECT_EQ(std::count(seen.begin(), seen.end(), CursorShape::Wait), static_cast<long>(seen.size()));
    EXPECT_EQ(hb->LastCursor(), CursorShape::Arrow);
}

TEST_F(ShellViews, UserTreeHandlersRunBesideTheTreesOwn) {
    auto* t = MakeTree();
    std::vector<String> edited, deleted;
    // The handler sees the edited text and can change it, and the tree renames the folder to the
    // changed text ("Alpha2").
    t->OnEdited = [&](TObject*, TTreeNode*, String& text) {
        edited.push_back(text);
        text += "2";
    };
    t->OnDeletion = [&](TObject*, TTreeNode* n) {
        // The node's item is still there for the handler.
        if (TskShellFolder* f = TskCustomShellTreeView::FolderOf(n)) deleted.push_back(f->DisplayName());
    };
    t->SetPath(Tree + "/A");
    ASSERT_TRUE(t->StartEdit(t->Selected()));
    t->EditControl()->SetText("Alpha");
    t->EndEdit(false);
    EXPECT_EQ(edited, std::vector<String>{"Alpha"});
    EXPECT_TRUE(DirectoryExists(Tree + "/Alpha2")) << "renamed to the handler's text";
    EXPECT_EQ(t->Selected()->Text(), "Alpha2");
    t->SetPath(Tree + "/b");
    ASSERT_EQ(Children(t->Selected()), std::vector<String>{"inner"});
    // Refresh rebuilds the nodes below the selection. The deletion handler still reaches the
    // folder through the node, and only "inner" is reported.
    t->Refresh();
    EXPECT_EQ(deleted, std::vector<String>{"inner"});
    // The handlers capture this test's locals by reference, and the form is destroyed after they
    // go out of scope.
    t->OnDeletion = nullptr; // the form's teardown outlives this test's locals
    t->OnEdited = nullptr;
}

TEST_F(ShellViews, UserListHandlersRunBesideTheListsOwn) {
    auto* l = MakeList();
    std::vector<String> fetched;
    std::vector<int> found;
    l->OnData = [&](TObject*, TListItem* item) { fetched.push_back(item->Caption()); };
    l->OnDataFind = [&](TObject*, const String&, int, int& index) { found.push_back(index); };
    l->OnEdited = [&](TObject*, TListItem*, String& text) { text = "z.txt"; };
    l->SetPath(Tree);
    l->SetMask("*.txt");
    // Folders are listed first and are not filtered by the mask; only a.txt passes "*.txt". That
    // puts it at row 4, the row FindCaption returns below.
    EXPECT_EQ(Names(l), (std::vector<String>{"A", "b", "empty", "x.zip", "a.txt"}));
    EXPECT_FALSE(fetched.empty());
    EXPECT_EQ(fetched.back(), "a.txt") << "the user's OnData sees the row the list filled";
    EXPECT_EQ(l->FindCaption(0, "a.", true), 4);
    EXPECT_EQ(found, std::vector<int>{4}) << "the user's OnDataFind sees the list's answer";
    // OnEdited replaces the typed "y.txt", so the file ends up renamed to "z.txt".
    l->SetSelected(l->Items().Item(4));
    ASSERT_TRUE(l->StartEdit(l->Selected()));
    l->EditControl()->SetText("y.txt");
    l->EndEdit(false);
    EXPECT_TRUE(FileExists(Tree + "/z.txt")) << "renamed to the handler's text";
    EXPECT_FALSE(FileExists(Tree + "/a.txt"));
    l->OnData = nullptr; // the form's teardown outlives this test's locals
    l->OnDataFind = nullptr;
}

TEST_F(ShellViews, ListUnsortedKeepsTheFoldersOwnOrderAndRefreshReportsThePath) {
    auto* l = MakeList();
    l->SetPath(Tree);
    std::vector<String> raw;
    // The raw enumeration order from the namespace is the order an unsorted list must keep.
    ASSERT_TRUE(Ns->Enumerate(*Ns->ParseDisplayName(Tree), SHCONTF_FOLDERS | SHCONTF_NONFOLDERS, raw));
    const std::vector<String> sorted = Names(l);
    l->SetSorted(false);
    EXPECT_EQ(Names(l), raw);
    // When the file system already returns sorted names, the unsorted check cannot tell the two
    // modes apart, so the run prints a note.
    if (raw == sorted) std::cout << "note: this file system lists the folder in sorted order\n";
    l->SetSorted(true);
    EXPECT_EQ(Names(l), sorted);
    int changes = 0;
    l->OnPathChange = [&](TObject*) { ++changes; };
    // Refresh reports a path change even though the path is the same, unlike a repeated SetPath,
    // which reports nothing.
    l->Refresh();
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(l->GetPath(), Tree);
}

TEST_F(ShellViews, ListMasksAndOrder) {
    auto* l = MakeList();
    l->SetPath(Tree);
    struct Case {
        const char* Mask;
        std::vector<String> Files;
    };
    // Patterns are separated by ";", and in a "label|pattern" entry only the part after "|" is
    // used. Matching ignores letter case: "*.TXT" finds a.txt and "*.log" finds B.LOG. "*.*" also
    // takes "noext".
    const Case cases[] = {
        {"*.txt;*.log", {"a.txt", "B.LOG"}},
        {"*", {}},
        {"", {}},
        {"*.*", {"a.txt", "B.LOG", "c.dat", "noext", "real.zip"}},
        {"All files|*.*", {"a.txt", "B.LOG", "c.dat", "noext", "real.zip"}},
        {"Text files (*.txt)|*.TXT", {"a.txt"}},
    };
    for (const Case& c : cases) {
        l->SetMask(c.Mask);
        // The four folders lead every case in name order, whatever the mask.
        std::vector<String> want{"A", "b", "empty", "x.zip"};
        want.insert(want.end(), c.Files.begin(), c.Files.end());
        EXPECT_EQ(Names(l), want) << c.Mask;
    }
}

TEST_F(ShellViews, ListNavigationAndRefresh) {
    auto* l = MakeList();
    int changes = 0;
    l->OnPathChange = [&](TObject*) { ++changes; };
    l->SetPath(Tree);
    EXPECT_EQ(changes, 1);
    l->SetPath(Tree);
    EXPECT_EQ(changes, 1) << "the same folder: nothing";
    // The last row keeps its selection over a refresh.
    const int last = l->Items().Count() - 1;
    l->SetSelected(l->Items().Item(last));
    l->Refresh();
    ASSERT_NE(l->Selected(), nullptr);
    EXPECT_EQ(l->Selected()->Index(), last);
    // Enter goes into a folder (a dialog's Enter reaches the list as a key of its own), Backspace
    // back up.
    l->SetSelected(l->Items().Item(1));
    l->SetFocus();
    // Row 1 is the folder "b". The Enter key is sent straight to the list, while Backspace goes
    // through the headless keyboard, so both routes are covered.
    l->Perform(WM_KEYDOWN, VK_RETURN, 0);
    Pump();
    EXPECT_EQ(l->GetPath(), Tree + "/b");
    hb->KeyDown(VK_BACK);
    hb->KeyUp(VK_BACK);
    Pump();
    EXPECT_EQ(l->GetPath(), Tree);
    // Not while a name is being edited.
    l->SetSelected(l->Items().Item(4));
    ASSERT_TRUE(l->StartEdit(l->Selected()));
    // While a name is being edited, Backspace belongs to the edit box and the list must not go up.
    hb->KeyDown(VK_BACK);
    hb->KeyUp(VK_BACK);
    Pump();
    EXPECT_EQ(l->GetPath(), Tree);
    // EndEdit(true) cancels the edit, so no rename happens.
    l->EndEdit(true);
    l->SetPath("Desktop");
    l->GoUp();
    EXPECT_EQ(l->GetPath(), "Desktop") << "nothing above the desktop";
    EXPECT_EQ(Names(l), (std::vector<String>{"Home", "Computer"}));
}

// OwnerDataFind takes a prefix, a start row and a wrap flag, and matches without regard to case.
// With "*.*" the rows are A, b, empty, x.zip, a.txt, B.LOG, c.dat, noext, real.zip, so last is 8.
TEST_F(ShellViews, ListTypeAhead) {
    auto* l = MakeList();
    EXPECT_EQ(l->OwnerDataFind("a", 0, true), -1) << "an empty list";
    l->SetPath(Tree);
    l->SetMask("*.*");
    const int last = l->Items().Count() - 1;
    ASSERT_EQ(Names(l)[static_cast<std::size_t>(last)], "real.zip");
    EXPECT_EQ(l->OwnerDataFind("RE", 0, false), last) << "the last item is found";
    // From row 5 nothing starts with "a" up to row 8. Wrapping reaches row 0 ("A"); without
    // wrapping the result is -1.
    EXPECT_EQ(l->OwnerDataFind("a", 5, true), 0) << "round to the start";
    EXPECT_EQ(l->OwnerDataFind("a", 5, false), -1) << "no way round";
    EXPECT_EQ(l->OwnerDataFind("A", 3, false), 4) << "a.txt after the folder A";
    EXPECT_EQ(l->OwnerDataFind("zz", 2, true), -1);
    // A start past the end still wraps to the beginning, so the first "b" is found at row 1.
    EXPECT_EQ(l->OwnerDataFind("b", 99, true), 1);
}

TEST_F(ShellViews, ListReportColumnsAndDetails) {
    auto* l = MakeList(vsReport);
    l->SetPath(Tree);
    // Report view on a file-system folder gives four columns, and the Size column is
    // right-aligned.
    EXPECT_EQ(l->Columns().Count(), 4);
    EXPECT_EQ(l->Columns().Items(1)->Caption(), "Size");
    EXPECT_EQ(l->Columns().Items(1)->Alignment(), taRightJustify);
    const int aTxt = l->OwnerDataFind("a.txt", 0, false);
    ASSERT_GE(aTxt, 0);
    TListItem* item = l->Items().Item(aTxt);
    ASSERT_GE(item->SubItems().Count(), 2);
    EXPECT_EQ(item->SubItems().Strings(0), "5");
    EXPECT_EQ(item->SubItems().Strings(1), ".txt");
    // A file gone after listing: empty details, and painting goes on.
    ::unlink((Tree + "/c.dat").c_str());
    const int cDat = l->OwnerDataFind("c.dat", 0, false);
    ASSERT_GE(cDat, 0);
    EXPECT_EQ(l->Items().Item(cDat)->SubItems().Count(), 0);
    l->Invalidate();
    Pump();
    // Outside the file system, only the name column is kept.
    l->SetPath("Computer");
    EXPECT_EQ(l->Columns().Count(), 1) << "names only outside the file system";
}

TEST_F(ShellViews, TreeAndListFollowEachOther) {
    auto* t = MakeTree();
    auto* l = MakeList();
    int changes = 0;
    l->OnPathChange = [&](TObject*) { ++changes; };
    t->SetShellListView(l);
    // Linking from the tree also links the list back to the tree. The counter is reset because
    // linking alone may already move the list.
    EXPECT_EQ(l->ShellTreeView(), t);
    changes = 0;
    t->SetPath(Tree + "/b");
    EXPECT_EQ(l->GetPath(), Tree + "/b");
    EXPECT_EQ(changes, 1) << "the list moved once";
    l->SetPath(Tree + "/A");
    EXPECT_EQ(t->GetPath(), Tree + "/A") << "the tree follows the list";
    EXPECT_EQ(changes, 2);
    // Selecting the path that is already selected does not move the linked list again.
    t->SetPath(Tree + "/A");
    EXPECT_EQ(changes, 2) << "the selected path again: the list stays";
    // Freeing the list clears the tree's link, so the SetPath after it must not reach the freed
    // list.
    l->Free();
    EXPECT_EQ(t->ShellListView(), nullptr);
    t->SetPath(Tree); // no list any more
}

TEST_F(ShellViews, ListFollowsTheFolderOfASelectedFile) {
    auto* t = MakeTree();
    // A bit set of object types; with non-folders included, files appear as tree nodes.
    t->SetObjectTypes((1u << otFolders) | (1u << otNonFolders));
    auto* l = MakeList();
    t->SetShellListView(l);
    t->SetPath(Tree);
    TTreeNode* file = nullptr;
    for (int i = 0; i < t->Selected()->Count(); ++i)
        if (t->Selected()->Item(i)->Text() == "a.txt") file = t->Selected()->Item(i);
    ASSERT_NE(file, nullptr);
    EXPECT_FALSE(file->HasChildren());
    // Selecting a file node shows its containing folder in the list. The node has no children and
    // cannot be opened.
    t->SetSelected(file);
    EXPECT_EQ(l->GetPath(), Tree) << "the file's folder";
    EXPECT_FALSE(file->Expanded());
    file->Expand(false); // never runs the file
    EXPECT_FALSE(file->Expanded());
}

TEST_F(ShellViews, ListContextMenuOffersTheSelectedItemsVerbs) {
    auto* l = MakeList();
    l->SetPath(Tree);
    auto menus = [&] {
        std::vector<TskSkinPopupMenu*> out;
        for (int i = 0; i < l->ComponentCount(); ++i)
            if (auto* m = dynamic_cast<TskSkinPopupMenu*>(l->Components(i))) out.push_back(m);
        return out;
    };
    // An lParam of all ones is the Windows convention for a context menu asked for from the
    // keyboard rather than at a mouse point.
    l->Perform(WM_CONTEXTMENU, 0, static_cast<LPARAM>(0xFFFFFFFFu));
    EXPECT_TRUE(menus().empty()) << "nothing selected: no menu";
    int file = -1;
    // The test relies on Folders(i) naming the item shown in row i.
    for (int i = 0; i < l->FolderCount(); ++i)
        if (l->Folders(i)->DisplayName() == "a.txt") file = i;
    ASSERT_GE(file, 0);
    l->SetSelected(l->Items().Item(file));
    l->Perform(WM_CONTEXTMENU, 0, static_cast<LPARAM>(0xFFFFFFFFu));
    // Asking twice must still leave a single popup menu among the list's components.
    l->Perform(WM_CONTEXTMENU, 0, static_cast<LPARAM>(0xFFFFFFFFu));
    const auto shown = menus();
    ASSERT_EQ(shown.size(), 1u) << "one menu at a time";
    EXPECT_NE(shown[0]->Items()->Find("Open"), nullptr);
    EXPECT_NE(shown[0]->Items()->Find("Rename"), nullptr);
    l->AutoContextMenus = false;
}

TEST_F(ShellViews, TreeContextMenuOffersTheSelectedFoldersVerbs) {
    auto* t = MakeTree();
    t->SetPath(Tree + "/b");
    // The verbs for the selected folder have no "Open" entry but do have "Delete".
    t->Perform(WM_CONTEXTMENU, 0, static_cast<LPARAM>(0xFFFFFFFFu));
    TskSkinPopupMenu* menu = nullptr;
    for (int i = 0; i < t->ComponentCount(); ++i)
        if (auto* m = dynamic_cast<TskSkinPopupMenu*>(t->Components(i))) menu = m;
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->Items()->Find("Open"), nullptr) << "a folder is never run";
    EXPECT_NE(menu->Items()->Find("Delete"), nullptr);
}

} // namespace
} // namespace vd::test
