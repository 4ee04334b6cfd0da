// The file-type box, the plain-directory file list and the path helpers, on temporary folders.
#include "platform/rtl/Exception.h"
#include "platform/rtl/FileUtils.h"
#include "platform/vcl/StdCtrls/Edit.h"
#include "skin/extra/shell/SkinFileCtrl.h"
#include "tests/support/TempDir.h"
#include "tests/support/VclFixture.h"

#include <sys/stat.h>
#include <unistd.h>

namespace vd::test {
namespace {

// Fixture that builds a "files" folder in a temporary directory and a form to hold the list. The
// folder holds the folders sub, x.zip and Case, and the files b.txt, A.TXT, c.log, noext, .hidden,
// ?1? and sub/inner.txt. gtest runs SetUp before each TEST_F, so every test starts from this same
// tree.
class FileCtrl : public VclTest {
protected:
    void SetUp() override {
        VclTest::SetUp();
        Root = Dir.File("files");
        // Root comes first in the list because mkdir makes no missing parents; the return values
        // are not checked.
        for (const String& d : {Root, Root + "/sub", Root + "/x.zip", Root + "/Case"})
            ::mkdir(d.c_str(), 0755);
        // sub/inner.txt can be written only because the sub folder was made just above.
        for (const char* f : {"b.txt", "A.TXT", "c.log", "noext", ".hidden", "?1?", "sub/inner.txt"})
            Dir.Write(String("files/") + f, "x");
        Form = NewForm({100, 100, 400, 300});
    }
    // The form is shown and its messages pumped before SetDirectory. The test list therefore fills
    // only after it has a parent, a size and a visible form.
    TskSkinFileListBox* MakeList() {
        auto* l = new TskSkinFileListBox(Form);
        l->SetParent(Form);
        l->SetBounds(0, 0, 200, 200);
        Form->Show();
        Pump();
        l->SetDirectory(Root);
        return l;
    }
    // Captions are kept in list order, so comparing with a vector checks the sort order as well as
    // the set of names.
    static std::vector<String> Names(TskSkinFileListBox* l) {
        std::vector<String> out;
        for (int i = 0; i < l->Items().Count(); ++i)
            out.push_back(l->Items().Strings(i));
        return out;
    }
    TTempDir Dir;
    String Root;
    TForm* Form = nullptr;
};

// A base that ends in "/" or is the root gets no doubled separator. IsExistingFolder is true only
// for a folder: a file, a missing name and the empty string all give false.
TEST(FileHelpers, JoinAndFolderTest) {
    TTempDir dir;
    EXPECT_EQ(JoinFileName("/", "a"), "/a");
    EXPECT_EQ(JoinFileName("/data", "a"), "/data/a");
    EXPECT_EQ(JoinFileName("/data/", "a"), "/data/a");
    dir.Write("file", "x");
    EXPECT_TRUE(IsExistingFolder(dir.Path()));
    EXPECT_FALSE(IsExistingFolder(dir.File("file")));
    EXPECT_FALSE(IsExistingFolder(dir.File("missing")));
    EXPECT_FALSE(IsExistingFolder(""));
}

// "*.*" must also take names with no dot and dot-files, and "*.txt" must match the whole name, so
// "a.txt.bak" fails. In "?1?" each "?" takes any one character, so the name "?1?" itself matches.
TEST(FileHelpers, MasksIgnoreCaseAndStarDotStarTakesEverything) {
    struct Case {
        const char* pattern;
        const char* name;
        bool match;
    } cases[] = {{"*.*", "noext", true},        {"*.*", ".hidden", true}, {"*.txt", "A.TXT", true},
                 {"*.txt", "a.txt.bak", false}, {"?1?", "?1?", true},     {"a?", "ab", true}};
    for (const Case& c : cases)
        EXPECT_EQ(FileMaskMatches(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
}

// Each case is resolved against base. A bracketed "[sub]" is read as a list's folder entry, a
// wildcard part stays as the name, and "." and ".." are folded away. The folder before ".." is
// ExtractFileDir(base).
TEST(FileHelpers, SplitFileSpecResolvesAgainstTheBaseNeverTheProcess) {
    TTempDir dir;
    const String base = dir.Path();
    ::mkdir(dir.File("sub").c_str(), 0755);
    dir.Write("sub/f.txt", "x");
    // getcwd returns null when the path does not fit in the buffer, so the assertion stops the
    // test rather than comparing garbage.
    char before[4096];
    ASSERT_NE(::getcwd(before, sizeof before), nullptr);
    struct Case {
        String text, dir, name;
    } cases[] = {
        {"sub/f.txt", base + "/sub", "f.txt"},
        {base + "/sub/f.txt", base + "/sub", "f.txt"},
        {"sub", base + "/sub", ""},   // an existing folder becomes the directory
        {"[sub]", base + "/sub", ""}, // a directory entry of the list
        {"sub/*.txt", base + "/sub", "*.txt"},
        {"sub/../sub/./f.txt", base + "/sub", "f.txt"},
        {"/", "/", ""},
        {"..", ExtractFileDir(base), ""},
    };
    for (const Case& c : cases) {
        String d, n;
        SplitFileSpec(c.text, base, d, n);
        EXPECT_EQ(d, c.dir) << c.text;
        EXPECT_EQ(n, c.name) << c.text;
    }
    String d, n;
    // A path through a missing folder throws, and so does a bare name that is neither a file nor a
    // folder under base.
    EXPECT_THROW(SplitFileSpec("missing/f.txt", base, d, n), EInOutError);
    EXPECT_THROW(SplitFileSpec("missing", base, d, n), EInOutError) << "neither a file nor a folder";
    // Comparing getcwd before and after proves that resolution never calls chdir, even on the
    // throwing cases.
    char after[4096];
    ASSERT_NE(::getcwd(after, sizeof after), nullptr);
    EXPECT_STREQ(before, after) << "the process's directory is never changed";
}

// What a user types for a folder, read by the list's directory and by the split of a file edit's
// text: one folder however it is typed.
TEST_F(FileCtrl, ATypedFolderNamesOneFolderInEveryPlace) {
    ::mkdir((Root + "/~").c_str(), 0755);
    // This is read for the "." case, whose empty base resolves against the process's folder.
    char cwd[4096];
    ASSERT_NE(::getcwd(cwd, sizeof cwd), nullptr);
    // Each typed text must give the same Folder through ResolveTypedPath, through SplitFileSpec
    // with an empty name, and through the list's SetDirectory. For example, "/../.." from Root
    // ends at "/", because ".." at the root stays at the root.
    struct Case {
        String Typed, Base, Folder;
    } cases[] = {
        {"..", Root + "/sub", Root},
        {"sub/", Root, Root + "/sub"},
        {"sub//./", Root, Root + "/sub"},
        {"~", Root, Root + "/~"}, // a name, never the home folder
        {Root + "/sub/", "/", Root + "/sub"},
        {"/../..", Root, "/"},
        {".", "", cwd}, // an empty base is the process's folder
    };
    auto* l = MakeList();
    for (const Case& c : cases) {
        EXPECT_EQ(ResolveTypedPath(c.Typed, c.Base), c.Folder) << c.Typed << " in " << c.Base;
        String dir, name;
        SplitFileSpec(c.Typed, c.Base, dir, name);
        EXPECT_EQ(dir, c.Folder) << "split " << c.Typed << " in " << c.Base;
        EXPECT_EQ(name, "") << "split " << c.Typed << " in " << c.Base;
        // The list step needs a base folder to list first, so the empty-base case checks only the
        // two helpers.
        if (c.Base.empty()) continue;
        // The base is listed first so that a relative Typed resolves against the listed folder,
        // not against Root or the process.
        l->SetDirectory(c.Base);
        l->SetDirectory(c.Typed);
        EXPECT_EQ(l->Directory(), c.Folder) << "list " << c.Typed << " in " << c.Base;
    }
}

// By default only normal files are listed: the folders and ".hidden" are left out. "?1?" sorts
// before "A.TXT", which sorts before "b.txt".
TEST_F(FileCtrl, ListsFilesByMaskSortedAndShowsNamesAsTheyAre) {
    auto* l = MakeList();
    EXPECT_EQ(Names(l), (std::vector<String>{"?1?", "A.TXT", "b.txt", "c.log", "noext"}))
        << "files only, hidden left out, \"?\" kept";
    // ";" separates several patterns, and a file is listed when any pattern matches it.
    l->SetMask("*.txt;*.log");
    EXPECT_EQ(Names(l), (std::vector<String>{"A.TXT", "b.txt", "c.log"}));
    l->SetMask("*.*");
    // Folders are shown in brackets. x.zip is listed as a folder despite its extension.
    l->SetFileType(skftDirectory);
    EXPECT_EQ(Names(l), (std::vector<String>{"[Case]", "[sub]", "[x.zip]"}));
    // 9 = the five visible files + .hidden + the three folders; no "." or ".." rows are added.
    l->SetFileType(skftNormal | skftDirectory | skftHidden);
    EXPECT_EQ(Names(l).size(), 9u);
}

TEST_F(FileCtrl, FileNameSelectsAndFollowsDirectories) {
    auto* l = MakeList();
    auto* edit = new TEdit(Form);
    edit->SetParent(Form);
    l->SetFileEdit(edit);
    // With no selection the attached edit shows the current mask.
    EXPECT_EQ(edit->Text(), "*.*") << "nothing selected: the mask";
    l->SetFileName(Root + "/c.log");
    EXPECT_EQ(l->SelectedName(), "c.log");
    EXPECT_EQ(l->GetFileName(), Root + "/c.log");
    EXPECT_EQ(edit->Text(), "c.log");
    // A mask that hides the selected file clears the selection, so GetFileName returns "".
    l->SetMask("*.txt");
    EXPECT_EQ(l->GetFileName(), "");
    // This test expects SetFileName of a name the mask hides to make that name the mask, which
    // both lists and selects the file.
    l->SetFileName("c.log"); // hidden by the mask: the name becomes the mask
    EXPECT_EQ(l->Mask(), "c.log");
    EXPECT_EQ(l->SelectedName(), "c.log");
    l->SetFileName("sub/*.txt");
    EXPECT_EQ(l->Directory(), Root + "/sub");
    EXPECT_EQ(l->Mask(), "*.txt");
    EXPECT_EQ(Names(l), (std::vector<String>{"inner.txt"}));
    // A failed SetDirectory throws and leaves the directory that was listed before.
    EXPECT_THROW(l->SetDirectory(Root + "/missing"), EInOutError);
    EXPECT_EQ(l->Directory(), Root + "/sub");
    // Root + "/case" differs from the folder Case only in case, and it is rejected.
    EXPECT_THROW(l->SetDirectory(Root + "/case"), EInOutError) << "paths compare exactly";
    // The listed folder is Root/sub at this point, so "../Case" resolves to Root/Case.
    l->SetDirectory("../Case");
    EXPECT_EQ(l->Directory(), Root + "/Case") << "relative to the listed folder";
}

TEST_F(FileCtrl, SelectNameMatchesTheExactName) {
    Dir.Write("files/readme", "x");
    Dir.Write("files/README", "x");
    auto* l = MakeList();
    // Cases run in order on one list. An empty expectation shows that a name with no exact match
    // leaves nothing selected, even after an earlier selection.
    struct Case {
        const char* name;
        const char* selected;
    } cases[] = {
        {"readme", "readme"}, {"README", "README"}, {"a.txt", ""}, {"A.TXT", "A.TXT"}, {"ReadMe", ""}};
    // "a.txt" and "ReadMe" differ from existing names only in case, and neither is selected.
    for (const Case& c : cases) {
        l->SelectName(c.name);
        EXPECT_EQ(l->SelectedName(), c.selected) << c.name;
    }
}

TEST_F(FileCtrl, ClickingAnItemReportsOnce) {
    auto* l = MakeList();
    int changes = 0;
    l->OnChange = [&](TObject*) { ++changes; };
    // Index 1 of the sorted list is "A.TXT", the entry after "?1?".
    l->SetItemIndex(1);
    l->ListBoxClick();
    // A second click on the item already reported must not raise OnChange again, so the count
    // stays at 1.
    l->ListBoxClick(); // the same item again
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(l->SelectedName(), "A.TXT");
}

// A new combo holds one entry whose mask is "*.*". The filter text alternates description and mask
// separated by "|".
TEST_F(FileCtrl, FilterComboBuildsDescriptionsAndDrivesTheList) {
    auto* c = new TskSkinFilterComboBox(Form);
    c->SetParent(Form);
    EXPECT_EQ(c->Items().Count(), 1);
    EXPECT_EQ(c->Mask(), "*.*");
    // "Dangling" has no mask after it, so 2 entries remain, and the first entry's mask becomes the
    // current one.
    c->SetFilter("Text|*.txt|Logs|*.log;*.txt|Dangling");
    EXPECT_EQ(c->Items().Count(), 2) << "a last description without a mask is dropped";
    EXPECT_EQ(c->Items().Strings(1), "Logs");
    EXPECT_EQ(c->Mask(), "*.txt");
    auto* l = MakeList();
    // Once linked, choosing an entry passes its mask, with ";" kept, to the list.
    c->SetFileList(l);
    c->SetItemIndex(1);
    EXPECT_EQ(l->Mask(), "*.log;*.txt");
    EXPECT_EQ(Names(l), (std::vector<String>{"A.TXT", "b.txt", "c.log"}));
    // An empty filter brings back the single "*.*" entry, and the linked list follows it.
    c->SetFilter("");
    EXPECT_EQ(c->Mask(), "*.*");
    EXPECT_EQ(l->Mask(), "*.*");
    // Deleting the list clears the combo's FileList pointer, so the next SetFilter does not reach
    // a freed list.
    delete l;
    EXPECT_EQ(c->FileList(), nullptr);
    c->SetFilter("Logs|*.log"); // no list left to drive
    EXPECT_EQ(c->Mask(), "*.log");
}

} // namespace
} // namespace vd::test
