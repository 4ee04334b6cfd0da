/*
 * Checks the shell namespace: item id list helpers, the filtering of a kernel mount table, the
 * virtual tree of Desktop, home and computer over the file system, parsing names, XDG special
 * folders, listing and ordering, rename, file details and moves to the trash. The fixture builds a
 * fake home with an XDG config and data home in a temporary folder and hands the namespace a
 * ShellEnvironment that supplies that home, kMountInfo in place of the live table, variables and
 * two device callbacks. Tree() builds a folder of awkward names on demand. ShellTrashVolume runs
 * its bodies in a forked child that enters its own user and mount namespaces and mounts a tmpfs,
 * so a second volume exists without root.
 */
#include "platform/shell/namespace/ShellNamespace.h"
#include "platform/rtl/SysUtils.h"
#include "tests/support/InChild.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <functional>
#include <sched.h>
#include <string>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vd::test {
namespace {

// A mount table as the kernel writes it: the root, pseudo file systems, volumes in the places
// that count, a bind mount of a folder, a loop image, a device mounted twice and one elsewhere.
const char* const kMountInfo = "27 1 8:2 / / rw,relatime shared:1 - ext4 /dev/sda2 rw\n"
                               "21 27 0:20 / /proc rw,relatime - proc proc rw\n"
                               "22 27 0:21 / /sys rw,relatime - sysfs sysfs rw\n"
                               "30 27 0:25 / /run rw,nosuid - tmpfs tmpfs rw\n"
                               "31 27 8:3 / /home rw,relatime shared:2 - ext4 /dev/sda3 rw\n"
                               "32 30 8:17 / /media/ann/USB\\040STICK rw shared:3 - vfat /dev/sdb1 rw\n"
                               "33 27 8:2 /srv /mnt/bind rw - ext4 /dev/sda2 rw\n"
                               "34 27 7:0 / /snap/core/1 ro - squashfs /dev/loop0 ro\n"
                               "35 27 8:33 / /mnt/data rw - xfs /dev/sdc1 rw\n"
                               "36 27 8:33 / /mnt/again rw - xfs /dev/sdc1 rw\n"
                               "37 27 8:49 / /data rw - ext4 /dev/sdd1 rw\n"
                               "38 27 0:40 / /mnt/net rw - nfs4 server:/export rw\n"
                               "39 27 8:2 / /mnt/rootagain rw - ext4 /dev/sda2 rw\n"
                               "broken line\n";

// CreateItemIdChain returns every prefix of the list, shortest first, so three items give three
// chains, the last being the list itself.
TEST(ShellItemIds, ListRoutines) {
    const ItemIdList abc{"a", "b", "c"};
    const auto chain = CreateItemIdChain(abc);
    ASSERT_EQ(chain.size(), 3u);
    EXPECT_EQ(chain[0], (ItemIdList{"a"}));
    EXPECT_EQ(chain[1], (ItemIdList{"a", "b"}));
    EXPECT_EQ(chain[2], abc);
    // An empty list yields no chain at all, not one empty chain.
    EXPECT_TRUE(CreateItemIdChain({}).empty());
    EXPECT_EQ(ConcatItemIdLists({}, abc), abc);
    EXPECT_EQ(ConcatItemIdLists({"x"}, {"y"}), (ItemIdList{"x", "y"}));
    ItemIdList empty;
    // Stripping an empty list leaves it empty instead of failing.
    StripLastItemId(empty);
    EXPECT_TRUE(empty.empty());
    ItemIdList l = abc;
    StripLastItemId(l);
    EXPECT_EQ(l, (ItemIdList{"a", "b"}));
    // LastItemId gives a one-element list, and an empty list on empty input.
    EXPECT_EQ(LastItemId(abc), (ItemIdList{"c"}));
    EXPECT_TRUE(LastItemId({}).empty());
    EXPECT_EQ(ItemIdCount(abc), 3);
    EXPECT_TRUE(SameItemIdList(abc, ItemIdList{"a", "b", "c"}));
    EXPECT_FALSE(SameItemIdList(abc, ItemIdList{"a", "B", "c"})) << "names differing in case differ";
}

// Of the table's lines only the root, /home, the volume under /media and /mnt/data survive; the
// pseudo file systems, the bind mount of /srv, the loop image, the second mount of /dev/sdc1,
// /data, the network mount, the second root mount and the unparsable line are all left out.
TEST(ShellMounts, OnlyVolumesWorthShowing) {
    const auto v = ParseMountInfo(kMountInfo);
    std::vector<String> points;
    for (const auto& m : v)
        points.push_back(m.MountPoint);
    // The kernel's "\040" escape in the mount point comes back as a space.
    EXPECT_EQ(points, (std::vector<String>{"/", "/home", "/media/ann/USB STICK", "/mnt/data"}));
    // The device is read from the field after the " - " separator.
    EXPECT_EQ(v[0].Device, "/dev/sda2");
    // Index 2 is the /media volume and index 3 is /mnt/data, by the order checked above.
    EXPECT_TRUE(v[2].Removable) << "mounted under /media";
    EXPECT_FALSE(v[3].Removable);
    // Even with no lines the root is listed, so the computer folder is never empty.
    EXPECT_EQ(ParseMountInfo("").size(), 1u) << "the root is always there";
}

// Each test gets a fresh temporary folder; the namespace reads its home, mounts and variables from
// Env, never from the process.
class ShellNamespaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Home lies inside the temporary folder, so its volume depends on where that folder is;
        // the parsing test allows for this.
        Home = Dir.File("home");
        ::mkdir(Home.c_str(), 0755);
        ::mkdir((Home + "/.config").c_str(), 0755);
        ::mkdir((Home + "/Schreibtisch").c_str(), 0755);
        ::mkdir((Home + "/data").c_str(), 0755);
        ::mkdir((Home + "/data/fonts").c_str(), 0755);
        // The desktop is moved to a folder of its own name, and the templates entry points at home
        // itself, which the special-folder test reads as disabled.
        Dir.Write("home/.config/user-dirs.dirs",
                  "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n"
                  "XDG_TEMPLATES_DIR=\"$HOME/\"\n");
        Env.Home = Home;
        Env.MountInfo = kMountInfo;
        // Fonts resolve under this data home and the home trash lies in data/Trash.
        Env.Variables["XDG_DATA_HOME"] = Home + "/data";
        // Only /dev/sdc1 has a label, so /mnt/data is shown as "Archive"; other devices return
        // empty and fall back to the name checks below.
        Env.Label = [](const String& dev) { return dev == "/dev/sdc1" ? String("Archive") : String(); };
        // Always false, so the /media volume counts as removable by its place alone.
        Env.Removable = [](const String&) { return false; };
    }
    // The fixture tree: folders, files, hidden ones, links, odd names.
    String Tree() {
        // The names probe natural order (A, a9, a10), hidden entries, a folder named like an
        // archive, a '?' in a name and bytes that are not UTF-8; each file holds five bytes, which
        // FileDetails reports as the size.
        const String t = Dir.File("tree");
        for (const char* d : {"", "/b", "/A", "/a10", "/a9", "/.hidden", "/x.zip", "/b/inner", "/empty"})
            ::mkdir((t + d).c_str(), 0755);
        for (const char* f : {"c.TXT", "d.txt", "noext", ".dot", "q?1", "\xff\xfe.bin", "real.zip"})
            Dir.Write(String("tree/") + f, "12345");
        // EXPECT, not ASSERT: gtest's ASSERT macros return from the function and only compile in
        // functions returning void.
        EXPECT_EQ(::symlink((t + "/b").c_str(), (t + "/linkdir").c_str()), 0);
        // "gone" is never created, so "broken" dangles and "gone" later serves as a name with
        // nothing there.
        EXPECT_EQ(::symlink((t + "/gone").c_str(), (t + "/broken").c_str()), 0);
        return t;
    }
    TTempDir Dir;
    String Home;
    ShellEnvironment Env;
};

// The Desktop lists home before computer and holds no files; the computer lists the mount points
// of the filtered table in its order.
TEST_F(ShellNamespaceTest, DesktopHoldsHomeAndComputer) {
    TShellNamespace ns(Env);
    std::vector<String> c;
    ASSERT_TRUE(ns.Enumerate({}, SHCONTF_FOLDERS, c));
    EXPECT_EQ(c, (std::vector<String>{"home", "computer"}));
    ASSERT_TRUE(ns.Enumerate({}, SHCONTF_NONFOLDERS, c));
    EXPECT_TRUE(c.empty());
    ASSERT_TRUE(ns.Enumerate({"computer"}, SHCONTF_FOLDERS, c));
    EXPECT_EQ(c, (std::vector<String>{"/", "/home", "/media/ann/USB STICK", "/mnt/data"}));
    // An item with its expected in-folder and parsing names.
    struct Name {
        ItemIdList Item;
        String Normal, Parsing;
    };
    // The root volume shows as "File System", a labelled volume by its label, an unlabelled one by
    // its last component; virtual folders parse by their shown word, file system items by absolute
    // path, and a name below a volume is joined to its mount point, as "/" and "usr" give "/usr".
    const Name names[] = {
        {{}, "Desktop", "Desktop"},
        {{"home"}, "Home", Home},
        {{"computer"}, "Computer", "Computer"},
        {{"computer", "/"}, "File System", "/"},
        {{"computer", "/mnt/data"}, "Archive", "/mnt/data"},
        {{"computer", "/media/ann/USB STICK"}, "USB STICK", "/media/ann/USB STICK"},
        {{"computer", "/", "usr"}, "usr", "/usr"},
        {{"home", "data"}, "data", Home + "/data"},
    };
    for (const Name& n : names) {
        EXPECT_EQ(ns.DisplayName(n.Item, SHGDN_INFOLDER), n.Normal);
        EXPECT_EQ(ns.DisplayName(n.Item, SHGDN_FORPARSING), n.Parsing);
    }
    // Virtual folders have no file system path and give an empty string.
    EXPECT_EQ(ns.FileSystemPath({}), "");
    EXPECT_EQ(ns.FileSystemPath({"computer"}), "");
    EXPECT_EQ(ns.FileSystemPath({"computer", "/", "tmp"}), "/tmp");
    // A path that is no filtered mount point, a ".." component and an unknown top-level name are
    // all invalid.
    EXPECT_EQ(ns.KindOf({"computer", "/nowhere"}), TShellItemKind::Invalid);
    EXPECT_EQ(ns.KindOf({"home", ".."}), TShellItemKind::Invalid);
    EXPECT_EQ(ns.KindOf({"elsewhere"}), TShellItemKind::Invalid);
    // The computer is a folder but not part of the file system; home is.
    EXPECT_EQ(ns.Attributes({"computer"}) & (SFGAO_FOLDER | SFGAO_FILESYSTEM), SFGAO_FOLDER);
    EXPECT_NE(ns.Attributes({"home"}) & SFGAO_FILESYSTEM, 0u);
    // The volume path does not exist on the test machine, yet the flag is still reported.
    EXPECT_NE(ns.Attributes({"computer", "/media/ann/USB STICK"}, SFGAO_REMOVABLE), 0u)
        << "even when missing here";
}

// Paths only reach items through the computer and the mount point that holds them.
TEST_F(ShellNamespaceTest, PathsParseThroughTheComputer) {
    TShellNamespace ns(Env);
    const String tree = Tree();
    struct Case {
        String Text;
        std::optional<ItemIdList> Item;
    };
    // The temporary folder lies on the root file system, or on the fixture's /home.
    const bool onHome = tree.compare(0, 6, "/home/") == 0;
    // The expected item is computer, the mount point, then each component after it; a tree at
    // "/tmp/x/tree" on the root gives {"computer", "/", "tmp", "x", "tree"}.
    ItemIdList treeItem{"computer", onHome ? "/home" : "/"};
    // The start skips the leading slash, or "/home/" when on /home; e is set before it is read,
    // and e + 1 steps past each slash.
    for (std::size_t i = onHome ? 6 : 1, e; i < tree.size(); i = e + 1) {
        e = tree.find('/', i);
        if (e == String::npos) e = tree.size();
        treeItem.push_back(tree.substr(i, e - i));
    }
    // Only the exact words "Desktop" and "Computer" parse, so "desktop" and "Home" fail; relative
    // and missing paths fail; doubled slashes, "." and ".." are resolved, so "//b/./inner/..//"
    // lands on b.
    const Case cases[] = {
        {"Desktop", ItemIdList{}},
        {"Computer", ItemIdList{"computer"}},
        {"/", ItemIdList{"computer", "/"}},
        {"/home", ItemIdList{"computer", "/home"}},
        {tree, treeItem},
        {tree + "//b/./inner/..//", ConcatItemIdLists(treeItem, {"b"})},
        {tree + "/../tree/q?1", ConcatItemIdLists(treeItem, {"q?1"})},
        {tree + "/missing", std::nullopt},
        {"tree/b", std::nullopt},
        {"Home", std::nullopt},
        {"rfDesktop", std::nullopt},
        {"", std::nullopt},
        {"desktop", std::nullopt},
    };
    // The text is streamed so a failure names its case.
    for (const Case& c : cases)
        EXPECT_EQ(ns.ParseDisplayName(c.Text), c.Item) << c.Text;
    // Every item's parsing name parses back to an item with the same parsing name.
    for (const ItemIdList& item :
         {ItemIdList{}, ItemIdList{"computer"}, ItemIdList{"home"}, ConcatItemIdLists(treeItem, {"b"})}) {
        // Round trip: each parsing name must parse to an item with that same parsing name.
        const auto back = ns.ParseDisplayName(ns.DisplayName(item, SHGDN_FORPARSING));
        ASSERT_TRUE(back) << ns.DisplayName(item, SHGDN_FORPARSING);
        EXPECT_EQ(ns.DisplayName(*back, SHGDN_FORPARSING), ns.DisplayName(item, SHGDN_FORPARSING));
    }
}

TEST_F(ShellNamespaceTest, SpecialFoldersMapToXdgPlacesOrNothing) {
    TShellNamespace ns(Env);
    // Renders a special folder as its parsing name, or "(none)" when there is none, so both
    // outcomes compare as strings.
    const auto at = [&](int csidl) {
        const auto item = ns.SpecialFolder(csidl);
        return item ? ns.DisplayName(*item, SHGDN_FORPARSING) : String("(none)");
    };
    EXPECT_EQ(at(CSIDL_DESKTOP), "Desktop");
    EXPECT_EQ(at(CSIDL_DRIVES), "Computer");
    // Personal is the virtual home item itself, not a path through the computer.
    EXPECT_EQ(at(CSIDL_PERSONAL), Home);
    EXPECT_EQ(ns.SpecialFolder(CSIDL_PERSONAL), (ItemIdList{"home"}));
    EXPECT_EQ(at(CSIDL_DESKTOPDIRECTORY), Home + "/Schreibtisch") << "from user-dirs.dirs";
    // XDG_CONFIG_HOME is unset here, so the config folder under home is used; fonts come from the
    // data home.
    EXPECT_EQ(at(CSIDL_APPDATA), Home + "/.config");
    EXPECT_EQ(at(CSIDL_FONTS), Home + "/data/fonts");
    EXPECT_EQ(at(CSIDL_TEMPLATES), "(none)") << "set to the home folder: disabled";
    // Each of these ids must give none in this environment.
    for (int csidl :
         {0x01, 0x02, 0x03, 0x04, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0x12, 0x16, 0x17, 0x18, 0x19, 0x1B})
        EXPECT_EQ(at(csidl), "(none)") << csidl;
    // A variable wins over the file; a place that does not exist is none.
    Env.Variables["XDG_DESKTOP_DIR"] = Home + "/data";
    Env.Variables["XDG_CONFIG_HOME"] = Home + "/missing";
    TShellNamespace other(Env);
    EXPECT_EQ(other.DisplayName(*other.SpecialFolder(CSIDL_DESKTOPDIRECTORY), SHGDN_FORPARSING),
              Home + "/data");
    // A config home that does not exist gives none; there is no fallback to home/.config.
    EXPECT_FALSE(other.SpecialFolder(CSIDL_APPDATA));
    // Without a home there is no Personal folder and the Desktop holds only the computer.
    Env.Home.clear();
    TShellNamespace homeless(Env);
    EXPECT_FALSE(homeless.SpecialFolder(CSIDL_PERSONAL));
    std::vector<String> c;
    homeless.Enumerate({}, SHCONTF_FOLDERS, c);
    EXPECT_EQ(c, (std::vector<String>{"computer"}));
}

TEST_F(ShellNamespaceTest, EnumerationFlagsOrderAndAttributes) {
    TShellNamespace ns(Env);
    const String tree = Tree();
    const ItemIdList folder = *ns.ParseDisplayName(tree);
    // Lists the folder and sorts with CompareIds, so the order checked is the namespace's own and
    // not the order in which entries were read.
    auto list = [&](unsigned flags) {
        std::vector<String> c;
        EXPECT_TRUE(ns.Enumerate(folder, flags, c));
        std::sort(c.begin(), c.end(),
                  [&](const String& a, const String& b) { return ns.CompareIds(folder, a, b) < 0; });
        return c;
    };
    // .hidden is left out; linkdir counts as a folder because it links to one, and x.zip because
    // it is a folder.
    EXPECT_EQ(list(SHCONTF_FOLDERS),
              (std::vector<String>{"A", "a9", "a10", "b", "empty", "linkdir", "x.zip"}));
    // The dangling link is listed as a file; .dot is hidden; the name with stray bytes sorts last.
    EXPECT_EQ(list(SHCONTF_NONFOLDERS),
              (std::vector<String>{"broken", "c.TXT", "d.txt", "noext", "q?1", "real.zip", "\xff\xfe.bin"}));
    // 16 is the eight folders, .hidden and linkdir included, plus the eight files, .dot and broken
    // included; b/inner lies deeper and is not counted.
    EXPECT_EQ(list(SHCONTF_FOLDERS | SHCONTF_NONFOLDERS | SHCONTF_INCLUDEHIDDEN).size(), 16u);
    EXPECT_EQ(list(SHCONTF_FOLDERS | SHCONTF_INCLUDEHIDDEN).front(), ".hidden");

    // Attributes of a direct child of the tree, by name.
    auto attrs = [&](const char* name) { return ns.Attributes(ConcatItemIdLists(folder, {name})); };
    EXPECT_NE(attrs("x.zip") & SFGAO_FOLDER, 0u) << "a folder with an archive's name is a folder";
    EXPECT_EQ(attrs("real.zip") & SFGAO_FOLDER, 0u);
    // A link to a folder carries both bits.
    EXPECT_EQ(attrs("linkdir") & (SFGAO_FOLDER | SFGAO_LINK), SFGAO_FOLDER | SFGAO_LINK);
    EXPECT_EQ(attrs("broken") & (SFGAO_FOLDER | SFGAO_LINK), SFGAO_LINK) << "a broken link is a file";
    EXPECT_NE(attrs(".dot") & SFGAO_HIDDEN, 0u);
    EXPECT_EQ(attrs("d.txt") & SFGAO_HIDDEN, 0u);
    EXPECT_NE(attrs("d.txt") & SFGAO_CANRENAME, 0u);
    EXPECT_NE(attrs("b") & SFGAO_HASSUBFOLDER, 0u);
    EXPECT_EQ(attrs("empty") & SFGAO_HASSUBFOLDER, 0u);
    // A name with nothing behind it gets no attribute bits at all.
    EXPECT_EQ(attrs("gone"), 0u) << "nothing there";
    EXPECT_EQ(ns.Attributes({"computer", "/"}) & SFGAO_CANRENAME, 0u) << "volumes are not renamed";
    // The second argument asks for the open form, which a folder answers with siFolderOpen.
    EXPECT_EQ(ns.Icon(ConcatItemIdLists(folder, {"b"}), true), siFolderOpen);
    EXPECT_EQ(ns.Icon(ConcatItemIdLists(folder, {"d.txt"}), false), siFile);
    EXPECT_EQ(ns.Icon({"computer", "/"}, false), siDrive);

    // Names are shown as they are; bytes that are no UTF-8 are shown replaced and kept in the path.
    EXPECT_EQ(ns.DisplayName(ConcatItemIdLists(folder, {"q?1"}), SHGDN_INFOLDER), "q?1");
    // The shown name carries one replacement sequence per stray byte, while the parsing name below
    // keeps the raw bytes so the path still reaches the file.
    EXPECT_EQ(ns.DisplayName(ConcatItemIdLists(folder, {"\xff\xfe.bin"}), SHGDN_INFOLDER),
              "\xEF\xBF\xBD\xEF\xBF\xBD.bin");
    EXPECT_EQ(ns.DisplayName(ConcatItemIdLists(folder, {"\xff\xfe.bin"}), SHGDN_FORPARSING),
              tree + "/\xff\xfe.bin");

    std::vector<String> none;
    // Listing fails on a file and on a name that does not exist.
    EXPECT_FALSE(ns.Enumerate(ConcatItemIdLists(folder, {"d.txt"}), SHCONTF_NONFOLDERS, none))
        << "not a folder";
    EXPECT_FALSE(ns.Enumerate(ConcatItemIdLists(folder, {"gone"}), SHCONTF_NONFOLDERS, none));
}

// Root reads every folder: the check runs in a child that gave up root's powers.
TEST_F(ShellNamespaceTest, UnreadableFolders) {
    // The namespace is built in the parent and used in the child.
    TShellNamespace ns(Env);
    const String tree = Tree();
    ::chmod((tree + "/b").c_str(), 0);
    // The child drops its capabilities first, so the zeroed mode of b really denies reading.
    RunInChild(GiveUpCapabilities, [&] {
        const ItemIdList b = ConcatItemIdLists(*ns.ParseDisplayName(tree), {"b"});
        std::vector<String> c;
        // A folder that cannot be read fails to list and does not claim subfolders.
        EXPECT_FALSE(ns.Enumerate(b, SHCONTF_FOLDERS, c));
        EXPECT_EQ(ns.Attributes(b) & SFGAO_HASSUBFOLDER, 0u);
    });
    ::chmod((tree + "/b").c_str(), 0755);
}

// CompareNames must be a strict total order over these names: zero only with itself, antisymmetric
// and transitive over all triples, so "1" and "01", or "a1" and "a01", never tie though their
// numbers match.
TEST_F(ShellNamespaceTest, NaturalOrderIsTotal) {
    const String names[] = {"a", "A",  "a1", "a01",      "a2", "a10", "B",
                            "b", "_x", "~",  "\xc3\xa9", "1",  "01",  "10"};
    for (const String& x : names) {
        EXPECT_EQ(TShellNamespace::CompareNames(x, false, x, false), 0);
        for (const String& y : names) {
            const int xy = TShellNamespace::CompareNames(x, false, y, false);
            EXPECT_EQ(xy, -TShellNamespace::CompareNames(y, false, x, false)) << x << " " << y;
            if (x != y) {
                EXPECT_NE(xy, 0) << x << " " << y;
            }
            for (const String& z : names) {
                if (xy < 0 && TShellNamespace::CompareNames(y, false, z, false) < 0) {
                    EXPECT_LT(TShellNamespace::CompareNames(x, false, z, false), 0)
                        << x << " " << y << " " << z;
                }
            }
        }
    }
    // Digit runs compare by value, so 9 comes before 10.
    EXPECT_LT(TShellNamespace::CompareNames("a9", false, "a10", false), 0);
    // The folder flag outranks the name.
    EXPECT_LT(TShellNamespace::CompareNames("zz", true, "aa", false), 0) << "folders first";
}

TEST_F(ShellNamespaceTest, RenameNeverReplacesAndRefusesBadNames) {
    TShellNamespace ns(Env);
    const String tree = Tree();
    const ItemIdList folder = *ns.ParseDisplayName(tree);
    const ItemIdList d = ConcatItemIdLists(folder, {"d.txt"});
    int err = 0;
    // On success the new item is returned; on failure err receives an errno value.
    const auto renamed = ns.Rename(d, "e.txt", &err);
    ASSERT_TRUE(renamed) << err;
    EXPECT_EQ(*renamed, ConcatItemIdLists(folder, {"e.txt"}));
    // The content moved with the name and the old name is gone.
    EXPECT_TRUE(Dir.Read("tree/e.txt") == "12345");
    EXPECT_FALSE(::access((tree + "/d.txt").c_str(), F_OK) == 0);

    Dir.Write("tree/keep.txt", "keep");
    // An existing target is never replaced: the call fails with EEXIST and both files keep their
    // content.
    EXPECT_FALSE(ns.Rename(*renamed, "keep.txt", &err));
    EXPECT_EQ(err, EEXIST);
    EXPECT_EQ(Dir.Read("tree/keep.txt"), "keep") << "never replaced";
    EXPECT_EQ(Dir.Read("tree/e.txt"), "12345");
    // Empty, dot names and anything with a slash are refused with EINVAL before touching the disk.
    for (const char* bad : {"", ".", "..", "a/b", "../e.txt"}) {
        EXPECT_FALSE(ns.Rename(*renamed, bad, &err)) << bad;
        EXPECT_EQ(err, EINVAL) << bad;
    }
    // Built with an explicit length so the NUL stays inside; only the refusal is checked here.
    EXPECT_FALSE(ns.Rename(*renamed, String("a\0b", 3), &err));
    // Virtual items and volumes cannot be renamed.
    for (const ItemIdList& item :
         {ItemIdList{}, ItemIdList{"home"}, ItemIdList{"computer"}, ItemIdList{"computer", "/"}})
        EXPECT_FALSE(ns.Rename(item, "x", &err));
    // After all the refused attempts the file is unchanged.
    EXPECT_EQ(Dir.Read("tree/e.txt"), "12345");
}

// TZ is fixed to UTC so the local time that FileDetails prints does not depend on the machine's
// zone.
TEST_F(ShellNamespaceTest, FileDetails) {
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    TShellNamespace ns(Env);
    const String tree = Tree();
    const ItemIdList folder = *ns.ParseDisplayName(tree);
    // Access and modification time are both set to this second.
    const timespec times[2] = {{1700000000, 0}, {1700000000, 0}}; // 2023-11-14 22:13:20 UTC
    ASSERT_EQ(::utimensat(AT_FDCWD, (tree + "/c.TXT").c_str(), times, 0), 0);
    std::vector<String> d;
    ASSERT_TRUE(ns.FileDetails(ConcatItemIdLists(folder, {"c.TXT"}), d));
    // The fields are size, extension with its dot and case as written, modification time, and a
    // last field that differs for a plain file, a folder and a hidden file.
    EXPECT_EQ(d, (std::vector<String>{"5", ".TXT", "2023-11-14 22:13:20", "128"}));
    ASSERT_TRUE(ns.FileDetails(ConcatItemIdLists(folder, {"noext"}), d));
    // A name without a dot has an empty extension.
    EXPECT_EQ(d[1], "");
    ASSERT_TRUE(ns.FileDetails(ConcatItemIdLists(folder, {"b"}), d));
    EXPECT_EQ(d, (std::vector<String>{"", "", "", "16"})) << "folders have no size and no date";
    ASSERT_TRUE(ns.FileDetails(ConcatItemIdLists(folder, {".dot"}), d));
    EXPECT_EQ(d[3], "2");
    int err = 0;
    // err is optional; a missing entry sets ENOENT, and a virtual item has no details.
    EXPECT_FALSE(ns.FileDetails(ConcatItemIdLists(folder, {"gone"}), d, &err));
    EXPECT_EQ(err, ENOENT);
    EXPECT_FALSE(ns.FileDetails({"computer"}, d));
}

// A moment as the trash's info file writes it: "YYYY-MM-DDThh:mm:ss", local time.
String TrashDate(std::time_t t) {
    std::tm tm{};
    ::localtime_r(&t, &tm);
    char text[32];
    return String(text, std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &tm));
}

// The home trash lies in the data home; each item gets a file in files and a .trashinfo in info.
TEST_F(ShellNamespaceTest, DeleteMovesToTheTrash) {
    TShellNamespace ns(Env);
    const String tree = Tree();
    const ItemIdList folder = *ns.ParseDisplayName(tree);
    const String trash = Home + "/data/Trash"; // XDG_DATA_HOME of the fixture
    int err = 0;
    // The clock the trash reads: time() runs on the kernel's coarse clock, which can still show
    // the last second for a few milliseconds after the fine one turned.
    const auto now = [] { return std::chrono::system_clock::to_time_t(std::chrono::system_clock::now()); };
    // before and after bracket the move, so the recorded date must lie between them.
    const String before = TrashDate(now());
    ASSERT_TRUE(ns.MoveToTrash(ConcatItemIdLists(folder, {"c.TXT"}), &err)) << err;
    const String after = TrashDate(now());
    EXPECT_NE(::access((tree + "/c.TXT").c_str(), F_OK), 0);
    EXPECT_EQ(Dir.Read("home/data/Trash/files/c.TXT"), "12345");
    const String info = Dir.Read("home/data/Trash/info/c.TXT.trashinfo");
    const String head = "[Trash Info]\nPath=" + tree + "/c.TXT\nDeletionDate=";
    // rfind at position 0 is a prefix check.
    ASSERT_EQ(info.rfind(head, 0), 0u) << info;
    // The date in local time, to the byte as the trash's readers parse it; text of one width
    // sorts as time does.
    const String date = info.substr(head.size());
    // The date has the fixed width of TrashDate's form plus one newline.
    EXPECT_EQ(date.size(), before.size() + 1) << date;
    EXPECT_EQ(date.back(), '\n');
    // Fixed-width dates compare as text in time order, so the string bounds suffice.
    EXPECT_TRUE(date.substr(0, before.size()) >= before && date.substr(0, before.size()) <= after)
        << before << " <= " << date << " <= " << after;
    // A second item of the same name takes a free one; the first stays.
    Dir.Write("tree/c.TXT", "second");
    ASSERT_TRUE(ns.MoveToTrash(ConcatItemIdLists(folder, {"c.TXT"}), &err));
    EXPECT_EQ(Dir.Read("home/data/Trash/files/c.TXT"), "12345");
    // The second copy takes the name with ".2" appended, leaving the first untouched.
    EXPECT_EQ(Dir.Read("home/data/Trash/files/c.TXT.2"), "second");
    // Odd bytes are escaped in the info file; folders go whole.
    ASSERT_TRUE(ns.MoveToTrash(ConcatItemIdLists(folder, {"q?1"})));
    // The '?' is percent-escaped as %3F in the Path line.
    EXPECT_NE(Dir.Read("home/data/Trash/info/q?1.trashinfo").find("/q%3F1\n"), String::npos);
    ASSERT_TRUE(ns.MoveToTrash(ConcatItemIdLists(folder, {"b"})));
    // A folder goes with its contents: b/inner is found inside the trash.
    EXPECT_TRUE(::access((trash + "/files/b/inner").c_str(), F_OK) == 0);
    // Nothing that is not a plain entry, nothing that is gone.
    EXPECT_FALSE(ns.MoveToTrash({"home"}, &err));
    EXPECT_FALSE(ns.MoveToTrash({"computer", "/"}, &err));
    EXPECT_FALSE(ns.MoveToTrash(ConcatItemIdLists(folder, {"gone"}), &err));
}

// Succeeds only when the file opens and one write takes the whole text; O_CLOEXEC keeps the
// descriptor out of programs the child may exec.
bool WriteProcFile(const char* path, const std::string& text) {
    const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::write(fd, text.data(), text.size()) == ssize_t(text.size());
    ::close(fd);
    return ok;
}

// A second file system beside the home trash's: a tmpfs mounted in a user and mount namespace of
// the test's own, where no root is needed. Each test's body runs in a forked child inside them;
// where the system refuses the namespaces, the test fails and names what was refused.
class ShellTrashVolume : public ShellNamespaceTest {
protected:
    // Only the empty mount point is made here; the tmpfs is mounted in the child.
    void SetUp() override {
        ShellNamespaceTest::SetUp();
        Volume = Dir.File("volume");
        ASSERT_EQ(::mkdir(Volume.c_str(), 0755), 0);
    }
    // RunInChild runs the setup first; the body runs only when it returns empty text.
    void OnTheVolume(const std::function<void()>& Body) {
        RunInChild([&] { return EnterNamespacesAndMount(); }, Body);
    }
    // The path must parse; the result is dereferenced unchecked.
    ItemIdList Item(const TShellNamespace& ns, const String& path) { return *ns.ParseDisplayName(path); }
    // Volume trash folders are named by the numeric user id.
    String Uid() const { return IntToStr(static_cast<std::int64_t>(::getuid())); }
    String Volume;

private:
    // In the child: the namespaces with the user's own ids mapped, the tmpfs with a song on it;
    // what the system refused, or empty.
    std::string EnterNamespacesAndMount() {
        // Reads errno at once, so it must be called straight after the failing call.
        const auto refused = [](const std::string& what) {
            return what + " refused: " + std::strerror(errno);
        };
        const uid_t uid = ::getuid();
        const gid_t gid = ::getgid();
        // A new user namespace lets an unprivileged process mount in the new mount namespace.
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
            return refused("unshare(CLONE_NEWUSER | CLONE_NEWNS)");
        // The kernel requires setgroups to be denied before an unprivileged process may write
        // gid_map.
        if (!WriteProcFile("/proc/self/setgroups", "deny")) return refused("writing /proc/self/setgroups");
        // Maps the user's id to itself, one id wide, so getuid and file owners read the same
        // inside as outside.
        if (!WriteProcFile("/proc/self/uid_map", std::to_string(uid) + " " + std::to_string(uid) + " 1"))
            return refused("mapping the user id in /proc/self/uid_map");
        if (!WriteProcFile("/proc/self/gid_map", std::to_string(gid) + " " + std::to_string(gid) + " 1"))
            return refused("mapping the group id in /proc/self/gid_map");
        // A one-megabyte tmpfs over Volume, seen only in the child's mount namespace.
        if (::mount("tmpfs", Volume.c_str(), "tmpfs", 0, "size=1m") != 0)
            return refused("mounting a tmpfs on " + Volume + " in the user namespace");
        ::mkdir((Volume + "/sub").c_str(), 0755);
        // Written after the mount, so the song lands on the tmpfs rather than the folder beneath.
        Dir.Write("volume/sub/song.mp3", "abc");
        return {};
    }
};

TEST_F(ShellTrashVolume, AnItemOnAnotherVolumeGoesToThatVolumesTrash) {
    OnTheVolume([&] {
        TShellNamespace ns(Env);
        // A folder on the tmpfs has its mount point as top, while the data home shares the
        // temporary folder's volume.
        EXPECT_EQ(TrashTopDir(Volume + "/sub"), Volume);
        EXPECT_EQ(TrashTopDir(Home + "/data"), TrashTopDir(Dir.Path())) << "the home trash's own volume";
        int err = 0;
        ASSERT_TRUE(ns.MoveToTrash(Item(ns, Volume + "/sub/song.mp3"), &err)) << std::strerror(err);
        // Without a shared trash the volume gets .Trash-uid at its top.
        const String trash = Volume + "/.Trash-" + Uid();
        EXPECT_EQ(Dir.Read("volume/.Trash-" + Uid() + "/files/song.mp3"), "abc");
        const String info = Dir.Read("volume/.Trash-" + Uid() + "/info/song.mp3.trashinfo");
        // The Path line is relative to the volume's top, not absolute.
        EXPECT_EQ(info.rfind("[Trash Info]\nPath=sub/song.mp3\nDeletionDate=", 0), 0u)
            << "relative to the volume's top: " << info;
        struct stat st {};
        ASSERT_EQ(::stat(trash.c_str(), &st), 0);
        // The per-user trash is created with mode 0700.
        EXPECT_EQ(st.st_mode & 0777, 0700u) << "the user's own";
        // Nothing reaches the home trash.
        EXPECT_NE(::access((Home + "/data/Trash/files/song.mp3").c_str(), F_OK), 0);
        // A whole folder too.
        ASSERT_TRUE(ns.MoveToTrash(Item(ns, Volume + "/sub"), &err)) << std::strerror(err);
        EXPECT_EQ(::access((trash + "/files/sub").c_str(), F_OK), 0);
    });
}

TEST_F(ShellTrashVolume, AnAdministratorsStickyTrashIsUsedOnlyWhenSafe) {
    OnTheVolume([&] {
        TShellNamespace ns(Env);
        const String shared = Volume + "/.Trash";
        // mkdir's mode is masked by the umask, so chmod sets 0777 for sure.
        ASSERT_EQ(::mkdir(shared.c_str(), 0777), 0);
        ASSERT_EQ(::chmod(shared.c_str(), 0777), 0);
        // Without the sticky bit the shared .Trash is passed over for .Trash-uid.
        EXPECT_EQ(VolumeTrashFolder(Volume, ::getuid()), Volume + "/.Trash-" + Uid())
            << "no sticky bit: passed over";
        ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
        // With the sticky bit the user's folder inside it, named by uid, is used.
        EXPECT_EQ(VolumeTrashFolder(Volume, ::getuid()), shared + "/" + Uid());
        int err = 0;
        ASSERT_TRUE(ns.MoveToTrash(Item(ns, Volume + "/sub/song.mp3"), &err)) << std::strerror(err);
        EXPECT_EQ(Dir.Read("volume/.Trash/" + Uid() + "/files/song.mp3"), "abc");
        // A link named .Trash is never followed.
        ASSERT_EQ(::rename(shared.c_str(), (Volume + "/elsewhere").c_str()), 0);
        ASSERT_EQ(::symlink((Volume + "/elsewhere").c_str(), shared.c_str()), 0);
        EXPECT_EQ(VolumeTrashFolder(Volume, ::getuid()), Volume + "/.Trash-" + Uid());
    });
}

} // namespace
} // namespace vd::test
