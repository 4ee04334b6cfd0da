// The folder combo over a namespace of temporary folders, linked to a file list.
#include "skin/extra/shell/SkinShellComboBox.h"
#include "skin/extra/shell/SkinShellListView.h"
#include "skin/extra/shell/SkinShellTreeView.h"
#include "tests/support/TempDir.h"
#include "tests/support/VclFixture.h"

#include <sys/stat.h>

namespace vd::test {
namespace {

// Fixture for the combo tests: each test gets a temporary home with music, music/live and docs,
// plus a namespace over it. The namespace has a single mount line whose mount point is /, and it
// is installed as the global one before a form is made.
class ShellCombo : public VclTest {
protected:
    void SetUp() override {
        VclTest::SetUp();
        Home = Dir.File("home");
        // mkdir does not create parents, so each parent comes before its children in this list.
        // Return values are ignored, so a folder that cannot be made only shows up later as a
        // missing row.
        for (const String& d : {Home, Home + "/music", Home + "/music/live", Home + "/docs"})
            ::mkdir(d.c_str(), 0755);
        ShellEnvironment env;
        env.Home = Home;
        env.MountInfo = "27 1 8:2 / / rw - ext4 /dev/sda2 rw\n";
        // The fixture owns the namespace and only a raw pointer is installed globally, so the
        // pointer is cleared in TearDown before Ns is destroyed with the fixture.
        Ns = std::make_unique<TShellNamespace>(env);
        SetShellNamespace(Ns.get());
        Form = NewForm({100, 100, 500, 400});
    }
    void TearDown() override {
        VclTest::TearDown();
        // The global pointer is cleared only after the base teardown, so whatever the base
        // teardown runs still finds the namespace installed.
        SetShellNamespace(nullptr);
    }
    // The form owns the combo, so the tests never delete it except to test unlinking. The form is
    // shown and messages are pumped before returning, so queued work has run before the caller
    // reads the items.
    TskSkinShellComboBox* MakeCombo() {
        auto* c = new TskSkinShellComboBox(Form);
        c->SetParent(Form);
        c->SetBounds(0, 0, 200, 24);
        Form->Show();
        Pump();
        return c;
    }
    // Collects each item's caption and indent as a pair for comparison with a RowList. On every
    // call it also checks that the plain Items() strings match the extended captions index by
    // index.
    static std::vector<std::pair<String, int>> Rows(TskCustomShellComboBox* c) {
        std::vector<std::pair<String, int>> out;
        for (int i = 0; i < c->ItemCount(); ++i) {
            out.emplace_back(c->ItemEx(i).Caption, c->ItemEx(i).Indent);
            EXPECT_EQ(c->Items().Strings(i), c->ItemEx(i).Caption) << "strings follow the items";
        }
        return out;
    }
    ItemIdList Parse(const String& path) { return *Ns->ParseDisplayName(path); }
    TTempDir Dir;
    String Home;
    std::unique_ptr<TShellNamespace> Ns;
    TForm* Form = nullptr;
};

using RowList = std::vector<std::pair<String, int>>;

TEST_F(ShellCombo, DesktopRootHoldsItsChildrenAndTheComputers) {
    auto* c = MakeCombo();
    // With the default root, Desktop is at indent 0, its children Home and Computer are at 1, and
    // the computer's File System child is at 2.
    EXPECT_EQ(Rows(c), (RowList{{"Desktop", 0}, {"Home", 1}, {"Computer", 1}, {"File System", 2}}));
    EXPECT_EQ(c->ItemIndex(), 0);
    EXPECT_EQ(c->GetFolder(-1), nullptr) << "nothing chosen: no folder";
    // There are four items, so any index past the end is clipped to index 3, the last one.
    EXPECT_EQ(c->GetFolder(99), c->GetFolder(3)) << "clipped to the last item";
    c->SetRoot(Home);
    // After SetRoot the root row takes the folder's own name "home". Its subfolders follow at
    // indent 1 in the order docs, music. music/live is not listed because only one level is
    // expanded.
    EXPECT_EQ(Rows(c), (RowList{{"home", 0}, {"docs", 1}, {"music", 1}})) << "no computer children";
}

TEST_F(ShellCombo, ShowPathInsertsTheChainBelowTheNearestItem) {
    auto* c = MakeCombo();
    c->SelectFolder(Parse(Home + "/music/live"));
    // Absolute paths resolve through the computer: the chain hangs below "File System".
    RowList expected{{"Desktop", 0}, {"Home", 1}, {"Computer", 1}, {"File System", 2}};
    // The chain starts one level below File System (indent 2). The "computer" and "/" segments are
    // skipped, and each remaining path segment gets the next indent: 3, then 4, and so on down to
    // "live".
    int indent = 3;
    for (const String& seg : Parse(Home + "/music/live"))
        if (seg != "computer" && seg != "/") expected.emplace_back(seg, indent++);
    EXPECT_EQ(Rows(c), expected);
    EXPECT_EQ(c->ItemIndex(), c->ItemCount() - 1);
    EXPECT_EQ(c->GetFolder(c->ItemIndex())->FileSystemPath(), Home + "/music/live");
    c->SelectFolder(DesktopItemIdList());
    // Selecting Desktop removes the inserted chain, leaving the four base rows.
    EXPECT_EQ(c->ItemCount(), 4) << "back to the base items";
    EXPECT_EQ(c->ItemIndex(), 0);
    c->SetRoot(Home + "/docs");
    c->SelectFolder(Parse(Home + "/music")); // outside the root
    // A folder outside the root inserts nothing, and the selection falls back to the root row.
    EXPECT_EQ(Rows(c), (RowList{{"docs", 0}}));
    EXPECT_EQ(c->ItemIndex(), 0);
}

TEST_F(ShellCombo, ChoosingMovesTheListAndTheListMovesTheCombo) {
    auto* c = MakeCombo();
    auto* l = new TskSkinFileListView(Form);
    l->SetParent(Form);
    l->SetBounds(0, 30, 200, 200);
    c->SetShellListView(l);
    // Row 1 is Home, so choosing it moves the linked list to the home folder.
    c->SetItemIndex(1);
    EXPECT_EQ(l->GetPath(), Home);
    l->SetPath(Home + "/music/live");
    // The combo follows the list by inserting a row for live and selecting it.
    EXPECT_EQ(c->GetFolder(c->ItemIndex())->DisplayName(), "live");
    delete l;
    // Deleting the list clears the combo's link, so the next SetItemIndex does not reach the freed
    // view.
    EXPECT_EQ(c->ShellListView(), nullptr);
    c->SetItemIndex(0); // nothing linked any more
    EXPECT_EQ(c->ItemIndex(), 0);
}

TEST_F(ShellCombo, TreeListAndComboMoveEachOtherOnce) {
    auto* c = MakeCombo();
    auto* t = new TskSkinDirTreeView(Form);
    t->SetParent(Form);
    t->SetBounds(0, 30, 150, 200);
    auto* l = new TskSkinFileListView(Form);
    l->SetParent(Form);
    l->SetBounds(150, 30, 200, 200);
    c->SetShellTreeView(t);
    c->SetShellListView(l);
    t->SetShellListView(l);
    Pump();
    // The counters show that each move reaches the other views exactly once: listChanges rises by
    // one per step, never more.
    int comboChanges = 0, listChanges = 0;
    c->OnChange = [&](TObject*) { ++comboChanges; };
    l->OnPathChange = [&](TObject*) { ++listChanges; };
    auto comboPath = [&] { return c->GetFolder(c->ItemIndex())->PathName(); };

    t->SetPath(Home + "/music");
    EXPECT_EQ(comboPath(), Home + "/music") << "the combo follows the tree";
    EXPECT_EQ(l->GetPath(), Home + "/music");
    EXPECT_EQ(listChanges, 1);
    // A change that comes from the tree does not fire the combo's OnChange, which is kept for
    // changes made in the combo.
    EXPECT_EQ(comboChanges, 0) << "following the tree is no change of the user's";

    c->SetItemIndex(1); // Home
    EXPECT_EQ(t->GetPath(), Home);
    EXPECT_EQ(l->GetPath(), Home);
    EXPECT_EQ(listChanges, 2);

    l->SetPath(Home + "/docs");
    EXPECT_EQ(t->GetPath(), Home + "/docs");
    EXPECT_EQ(comboPath(), Home + "/docs");
    EXPECT_EQ(listChanges, 3);
    delete t;
    c->SetItemIndex(0); // the tree is gone; nothing dangles
    // With the tree deleted, choosing row 0 still reaches the list, which then reports the path
    // "Desktop".
    EXPECT_EQ(l->GetPath(), "Desktop");
}

TEST_F(ShellCombo, PickingAnAncestorDropsTheDeeperEntries) {
    auto* c = MakeCombo();
    c->SelectFolder(Parse(Home + "/music/live"));
    // Guards that the chain below File System was actually inserted, so the trimming checked below
    // has something to remove.
    ASSERT_GT(c->ItemCount(), 4);
    // The user picks "File System" from the open list.
    c->DropDown();
    c->ListBox()->SetItemIndex(3);
    // CloseUp(true) accepts the list box's choice. Picking index 3 trims every deeper row and
    // keeps the four base rows.
    c->CloseUp(true);
    EXPECT_EQ(Rows(c), (RowList{{"Desktop", 0}, {"Home", 1}, {"Computer", 1}, {"File System", 2}}));
    EXPECT_EQ(c->ItemIndex(), 3);
    EXPECT_EQ(c->GetFolder(3)->FileSystemPath(), "/");
}

TEST_F(ShellCombo, TreeAndListLinkACombo) {
    auto* c = MakeCombo();
    auto* t = new TskSkinDirTreeView(Form);
    t->SetParent(Form);
    t->SetBounds(0, 30, 150, 200);
    t->SetRoot(Home);
    Pump();
    t->SetShellComboBox(c);
    EXPECT_EQ(c->ShellTreeView(), t) << "linked both ways";
    // Linking takes over the tree's root: the combo's root becomes Home.
    EXPECT_EQ(c->Root(), Home) << "the combo takes the tree's root";
    auto comboPath = [&] { return c->GetFolder(c->ItemIndex())->FileSystemPath(); };
    t->SetPath(Home + "/music/live");
    EXPECT_EQ(comboPath(), Home + "/music/live") << "SetPath moves the combo";
    t->SelectFolder(Parse(Home + "/docs"));
    EXPECT_EQ(comboPath(), Home + "/docs") << "SelectFolder moves the combo";
    c->SetItemIndex(0);
    // Row 0 of a combo rooted at Home is Home itself, so the tree moves there.
    EXPECT_EQ(t->GetPath(), Home) << "and the combo moves the tree";

    auto* l = new TskSkinFileListView(Form);
    l->SetParent(Form);
    l->SetBounds(150, 30, 200, 200);
    l->SetRoot(Home + "/music");
    l->SetShellComboBox(c);
    EXPECT_EQ(c->ShellListView(), l);
    // Linking the list passes its root to the combo, and the combo passes it on to the already
    // linked tree.
    EXPECT_EQ(c->Root(), Home + "/music") << "the combo takes the list's root";
    EXPECT_EQ(t->Root(), Home + "/music") << "and hands it on";
    l->SetPath(Home + "/music/live");
    EXPECT_EQ(comboPath(), Home + "/music/live");

    t->SetShellComboBox(nullptr);
    EXPECT_EQ(c->ShellTreeView(), nullptr);
    delete c;
    // Deleting the combo clears the list's back-link. The SetPath calls that follow then run with
    // no combo to update.
    EXPECT_EQ(l->ShellComboBox(), nullptr) << "a freed combo leaves no link behind";
    l->SetPath(Home + "/docs");
    t->SetPath(Home + "/music");
}

} // namespace
} // namespace vd::test
