/*
 * Checks TIniFile and TMemIniFile against real files in a fresh temporary folder per test. The
 * tests cover how reading treats sections, keys, quotes and malformed lines, how numbers and
 * booleans fall back to defaults, and how writes change only the lines they must. Each test writes
 * raw text with WriteText, opens an ini object on Path, then compares what it reads or the whole
 * file through ReadText. The later tests cover saving: replacement by rename with mode 0600,
 * writing through a symlink, and failures that raise EFCreateError or EFOpenError and leave the
 * old file as it was. TIniFile puts each change in the file at once, while TMemIniFile keeps
 * changes in memory until UpdateFile.
 */
#include "TempDir.h"
#include "tests/support/InChild.h"

#include "platform/rtl/Exception.h"
#include "platform/rtl/IniFile.h"
#include "platform/rtl/StringList.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace vd {
namespace {

using test::ReadText;
using test::WriteText;
using V = std::vector<String>;

class IniFileTest : public ::testing::Test {
protected:
    test::TTempDir Dir;
    // Members are built in declaration order, so Dir exists before Path is made from it; swapping
    // the two lines would call File on an unbuilt folder.
    String Path = Dir.File("vendrill.ini");

    // Copies a list into a vector so gtest can compare whole lists and print both sides on a
    // mismatch.
    V Strings(const TStrings& s) {
        V out;
        for (int i = 0; i < s.Count(); ++i)
            out.push_back(s[i]);
        return out;
    }
};

// One quirk per line: a duplicate section that differs only in case, keys repeated in another
// case, each quote form, a line without '=', a line with an empty key, an indented header, a '#'
// line and an unclosed header.
const char* const Sample = "; settings\n"
                           "[Setting]\n"
                           "Language = English.lng \n"
                           "Device=2\n"
                           "Quoted=\"  spaced  \"\n"
                           "Single='x'\n"
                           "Mixed=\"x'\n"
                           "Empty=\n"
                           "stray text\n"
                           "=nokey\n"
                           "[ stream001 ]\n"
                           "URL=example.org\n"
                           "url=second\n"
                           "[SETTING]\n"
                           "Device=9\n"
                           "Extra=1\n"
                           "  [E-mail]  \n"
                           "  Port  =  25  \n"
                           "# hash comment=1\n"
                           "[broken\n"
                           "Host=after broken\n";

TEST_F(IniFileTest, ReadingFollowsTheProfileRules) {
    WriteText(Path, Sample);
    TIniFile ini(Path);
    struct TCase {
        const char* Section;
        const char* Key;
        const char* Want;
    };
    // "<default>" in Want means the lookup found nothing. Extra appears only in the second
    // [SETTING], which reads never reach. Host is still found under E-mail because "[broken" is
    // skipped rather than starting a section.
    const TCase cases[] = {
        {"Setting", "Language", "English.lng"}, // trimmed
        {"setting", "LANGUAGE", "English.lng"}, // no case
        {"Setting", "Device", "2"},             // first section wins
        {"Setting", "Extra", "<default>"},      // ... and only the first is read
        {"Setting", "Quoted", "  spaced  "},    // one pair of quotes removed
        {"Setting", "Single", "x"},
        {"Setting", "Mixed", "\"x'"}, // quotes must match
        {"Setting", "Empty", ""},
        {"Setting", "stray text", "<default>"}, // malformed lines are ignored
        {"Setting", "", "<default>"},
        {"Stream001", "URL", "example.org"}, // section names trimmed
        {"stream001", "Url", "example.org"}, // first key wins
        {"E-mail", "Port", "25"},
        {"E-mail", "# hash comment", "<default>"},
        {"E-mail", "Host", "after broken"}, // "[broken" is no header
        {"Missing", "Device", "<default>"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(ini.ReadString(c.Section, c.Key, "<default>"), c.Want) << c.Section << "/" << c.Key;
    // SectionExists ignores case, and the unclosed "[broken" line creates no section.
    EXPECT_TRUE(ini.SectionExists("STREAM001"));
    EXPECT_FALSE(ini.SectionExists("broken"));
    // An empty value still counts as present, but a key from the shadowed duplicate section does
    // not.
    EXPECT_TRUE(ini.ValueExists("Setting", "Empty"));
    EXPECT_FALSE(ini.ValueExists("Setting", "Extra"));
}

TEST_F(IniFileTest, NumbersAndBooleansFallBackToTheDefault) {
    WriteText(Path, "[S]\nA=12\nB=-3\nC=$1F\nD=0x1F\nE=12a\nF=1.5\nG=\nH=99999999999\nT=1\nZ=0\nN=2\nW=true\n"
                    "R=2.5\nQ=\"7\"\n");
    TIniFile ini(Path);
    struct TCase {
        const char* Key;
        int Want;
    };
    // Both "$1F" and "0x1F" read as hex 31. "12a", "1.5", an empty value and the eleven-digit H
    // all give the default 77. The quotes around "7" are removed before parsing.
    const TCase ints[] = {{"A", 12}, {"B", -3}, {"C", 31}, {"D", 31}, {"E", 77},
                          {"F", 77}, {"G", 77}, {"H", 77}, {"Q", 7},  {"Missing", 77}};
    for (const TCase& c : ints)
        EXPECT_EQ(ini.ReadInteger("S", c.Key, 77), c.Want) << c.Key;
    // ReadBool parses the value as an integer: 0 is false and any other number is true. The text
    // "true" is no number, so each call returns its own default, as the two W checks show.
    EXPECT_TRUE(ini.ReadBool("S", "T", false));
    EXPECT_FALSE(ini.ReadBool("S", "Z", true));
    EXPECT_TRUE(ini.ReadBool("S", "N", false));  // any non-zero number
    EXPECT_FALSE(ini.ReadBool("S", "W", false)); // not a number: the default
    EXPECT_TRUE(ini.ReadBool("S", "W", true));
    EXPECT_DOUBLE_EQ(ini.ReadFloat("S", "R", 0), 2.5);
    // "12a" is no float, so the default 4.5 comes back.
    EXPECT_DOUBLE_EQ(ini.ReadFloat("S", "E", 4.5), 4.5);
}

TEST_F(IniFileTest, EnumerationIsInFileOrder) {
    WriteText(Path, Sample);
    TIniFile ini(Path);
    TStringList list;
    // The stale entry shows that ReadSections clears the list before it fills it.
    list.Add("stale");
    ini.ReadSections(list);
    // Each section is named once, by its first spelling: "Setting" and not "SETTING", and
    // "stream001" with the brackets' spaces trimmed.
    EXPECT_EQ(Strings(list), (V{"Setting", "stream001", "E-mail"}));
    ini.ReadSection("setting", list);
    // Only the first Setting section supplies keys, and the malformed lines "stray text" and
    // "=nokey" are left out.
    EXPECT_EQ(Strings(list), (V{"Language", "Device", "Quoted", "Single", "Mixed", "Empty"}));
    ini.ReadSectionValues("Stream001", list);
    // ReadSectionValues gives "name=value" lines, and only the first URL, since the lowercase
    // "url" repeats it.
    EXPECT_EQ(Strings(list), (V{"URL=example.org"}));
    // A missing section gives an empty list, which also shows the list is cleared.
    ini.ReadSection("Missing", list);
    EXPECT_EQ(list.Count(), 0);
}

TEST_F(IniFileTest, WritingChangesOnlyWhatItMust) {
    WriteText(Path, "; keep me\n[Setting]\nDevice=1\nodd line\n\n[Stream001]\nURL=a\n");
    TIniFile ini(Path);
    ini.WriteInteger("SETTING", "device", 5);  // replaced in place, key spelling kept
    ini.WriteBool("Setting", "ToTray", true);  // appended after the section's last key
    ini.WriteString("E-mail", "Host", "smtp"); // new section at the end
    // The new key goes right after Device=5, before "odd line" and the blank line. The comment
    // line and the blank line survive.
    EXPECT_EQ(ReadText(Path), "; keep me\n[Setting]\nDevice=5\nToTray=1\nodd line\n\n[Stream001]\nURL=a\n"
                              "[E-mail]\nHost=smtp\n");
    ini.DeleteKey("Setting", "ToTray");
    ini.EraseSection("stream001");
    // EraseSection matches "stream001" without case and removes both the header and its key. The
    // blank line above it belonged to Setting and stays.
    EXPECT_EQ(ReadText(Path), "; keep me\n[Setting]\nDevice=5\nodd line\n\n[E-mail]\nHost=smtp\n");
}

TEST_F(IniFileTest, EraseAndDeleteLeaveNoDuplicateBehind) {
    // [A] holds K twice, and [a] is a second spelling of the same section.
    WriteText(Path, "[A]\nK=1\nK=2\n[B]\nX=1\n[a]\nK=3\n");
    TIniFile ini(Path);
    ini.DeleteKey("A", "k");
    // The default comes back, so both K lines in the first [A] were deleted; deleting only K=1
    // would expose K=2.
    EXPECT_EQ(ini.ReadString("A", "K", "none"), "none");
    ini.EraseSection("A");
    EXPECT_FALSE(ini.SectionExists("A"));
    // Erasing A also removed "[a]" and its key, so neither spelling is left.
    EXPECT_EQ(ReadText(Path), "[B]\nX=1\n");
}

TEST_F(IniFileTest, ValuesRoundTripExactly) {
    // Each value would be damaged by a naive reader that trims, strips quotes or treats ';', '['
    // or '=' as syntax. The writer has to encode them so a later read restores the exact bytes.
    const String values[] = {"",         "plain", "  lead",        "trail  ",   "\"quoted\"",
                             "'single'", "a=b=c", "; not comment", "[Section]", "\xC3\xA4\xE2\x82\xAC",
                             "'",        "\"x'",  "\t tab"};
    {
        // This writer goes out of scope before the read, so the values must come back from the
        // file and not from memory.
        TIniFile ini(Path);
        for (std::size_t i = 0; i < std::size(values); ++i)
            ini.WriteString("Values", "K" + std::to_string(i), values[i]);
    }
    TIniFile ini(Path);
    for (std::size_t i = 0; i < std::size(values); ++i)
        EXPECT_EQ(ini.ReadString("Values", "K" + std::to_string(i), "<none>"), values[i]) << i;
    EXPECT_EQ(ini.ReadString("Values", "K1", ""), "plain");
    TStringList sections;
    ini.ReadSections(sections);
    // No value, not even "[Section]", became a section of its own.
    EXPECT_EQ(Strings(sections), V{"Values"});
}

TEST_F(IniFileTest, LineBreaksInAValueCannotForgeLines) {
    TIniFile ini(Path);
    ini.WriteString("Setting", "InfoName", "Radio\r\n[Evil]\nPassword=x");
    // CR and LF each become one space, so "\r\n" turns into two spaces and "\n" into one. The
    // value stays on one line, and no [Evil] header reaches the file.
    EXPECT_EQ(ini.ReadString("Setting", "InfoName", ""), "Radio  [Evil] Password=x");
    EXPECT_FALSE(ini.SectionExists("Evil"));
}

TEST_F(IniFileTest, KeepsTheFilesLineBreaksAndByteOrderMark) {
    WriteText(Path, "\xEF\xBB\xBF[Setting]\r\nA=1\r\n");
    TIniFile ini(Path);
    // The byte order mark is not taken as part of the first section's name.
    EXPECT_EQ(ini.ReadString("Setting", "A", ""), "1");
    ini.WriteString("Setting", "B", "2");
    // The mark stays at the start, and the appended line ends with the file's own "\r\n".
    EXPECT_EQ(ReadText(Path), "\xEF\xBB\xBF[Setting]\r\nA=1\r\nB=2\r\n");
}

TEST_F(IniFileTest, SectionsCanBeSortedByStreamNumber) {
    WriteText(
        Path,
        "; top\n[Setting]\nA=1\n[Stream1000]\nN=1000\n[Stream101]\nN=101\n[Stream002]\nN=2\n[Plugins]\n");
    TIniFile ini(Path);
    const auto number = [](const String& s) { return std::stoi(s.substr(6)); };
    // The length check keeps a section named plain "Stream" out of number, where stoi on an empty
    // string would throw.
    const auto isStream = [](const String& s) { return s.size() > 6 && s.compare(0, 6, "Stream") == 0; };
    ini.SortSections([&](const String& a, const String& b) {
        // When exactly one name is a stream, a sorts first only if b is the stream. Two
        // non-streams compare equal and keep their file order, Setting before Plugins.
        if (isStream(a) != isStream(b)) return isStream(b); // streams last
        // Numbers decide the order: 2 < 101 < 1000. Text order would put Stream1000 before
        // Stream101.
        return isStream(a) && number(a) < number(b);
    });
    TStringList list;
    ini.ReadSections(list);
    EXPECT_EQ(Strings(list), (V{"Setting", "Plugins", "Stream002", "Stream101", "Stream1000"}));
    // A comment above the first section stays at the top after sorting.
    EXPECT_EQ(ReadText(Path).substr(0, 6), "; top\n");
    // Keys move with their section header.
    EXPECT_EQ(ini.ReadInteger("Stream101", "N", 0), 101);
}

TEST_F(IniFileTest, SeesChangesMadeByAnotherWriter) {
    TIniFile a(Path), b(Path);
    EXPECT_EQ(a.ReadString("S", "K", "none"), "none");
    b.WriteString("S", "K", "from b");
    // a sees b's write without being reopened, so a read picks up the file's current contents.
    EXPECT_EQ(a.ReadString("S", "K", "none"), "from b");
    a.WriteString("S", "L", "from a");
    EXPECT_EQ(b.ReadString("S", "K", ""), "from b");
    EXPECT_EQ(b.ReadString("S", "L", ""), "from a");
    // Every change is in the file at once; UpdateFile only flushes it to disk.
    EXPECT_EQ(ReadText(Path), "[S]\nK=from b\nL=from a\n");
    a.UpdateFile();
    b.UpdateFile();
    EXPECT_EQ(ReadText(Path), "[S]\nK=from b\nL=from a\n");
}

TEST_F(IniFileTest, MemIniFileWritesOnlyOnUpdateFile) {
    WriteText(Path, "[S]\nA=1\n");
    // Unlike TIniFile, this object works on its own copy taken when it is constructed.
    TMemIniFile ini(Path);
    ini.WriteString("S", "B", "2");
    EXPECT_EQ(ReadText(Path), "[S]\nA=1\n");
    ini.UpdateFile();
    EXPECT_EQ(ReadText(Path), "[S]\nA=1\nB=2\n");
    // A change made behind its back goes unseen until Reload.
    WriteText(Path, "[S]\nA=9\n");
    EXPECT_EQ(ini.ReadString("S", "A", ""), "1");
    ini.Reload();
    EXPECT_EQ(ini.ReadString("S", "A", ""), "9");
}

// Saving: a new file replaces the old one whole, readable by its owner only.
TEST_F(IniFileTest, SavesAtomicallyWithOwnerOnlyMode) {
    // The file starts at 0644, so the later 0600 comes from the save and is not the old mode kept.
    WriteText(Path, "[S]\nA=1\n");
    ::chmod(Path.c_str(), 0644);
    struct stat before {};
    ::stat(Path.c_str(), &before);
    TIniFile ini(Path);
    ini.WriteString("S", "Password", "6a6b");
    struct stat after {};
    ASSERT_EQ(::stat(Path.c_str(), &after), 0);
    EXPECT_EQ(after.st_mode & 0777, 0600u);
    // A new inode means a new file was renamed over the path.
    EXPECT_NE(after.st_ino, before.st_ino); // renamed over, never rewritten in place
    std::size_t files = 0;
    for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(Dir.Path()))
        ++files;
    EXPECT_EQ(files, 1u); // no temporary left behind
    // A file created fresh gets the same owner-only mode.
    const String fresh = Dir.File("new.ini");
    TIniFile(fresh).WriteString("S", "A", "1");
    ::stat(fresh.c_str(), &after);
    EXPECT_EQ(after.st_mode & 0777, 0600u);
}

TEST_F(IniFileTest, WritingThroughASymlinkUpdatesItsTarget) {
    const String real = Dir.File("real.ini");
    WriteText(real, "[S]\nA=1\n");
    ASSERT_EQ(::symlink(real.c_str(), Path.c_str()), 0);
    TIniFile(Path).WriteString("S", "A", "2");
    // The target changed and Path is still a symlink, so the save replaced the link's target and
    // not the link.
    EXPECT_EQ(ReadText(real), "[S]\nA=2\n");
    struct stat st {};
    ::lstat(Path.c_str(), &st);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
}

TEST_F(IniFileTest, AFolderThatCannotTakeTheFileGivesAClearError) {
    // A regular file where the folder should be fails for every user, root included.
    const String blocker = Dir.File("notadir");
    WriteText(blocker, "x");
    // The parent of this path is a regular file, so no file can be created there.
    TIniFile ini(blocker + "/vendrill.ini");
    EXPECT_EQ(ini.ReadString("S", "A", "def"), "def");
    try {
        ini.WriteString("S", "A", "1");
        ADD_FAILURE();
    } catch (const EFCreateError& e) {
        // The message holds the full path and the system's error text.
        EXPECT_EQ(e.Message(), "Cannot create file \"" + blocker + "/vendrill.ini\". Not a directory");
    }
    EXPECT_EQ(ini.ReadString("S", "A", "def"), "def"); // the failed change is not kept
    // A missing folder is not created for the file.
    TIniFile missing(Dir.File("missing/vendrill.ini"));
    EXPECT_THROW(missing.WriteString("S", "A", "1"), EFCreateError);
}

// Root ignores folder permissions: the write runs in a child that gave up root's powers.
TEST_F(IniFileTest, ReadOnlyFolderKeepsTheOldSettings) {
    // 0555 leaves the folder readable but not writable. The mode is set back to 0755 before the
    // file is checked.
    WriteText(Path, "[S]\nA=1\n");
    ::chmod(Dir.Path().c_str(), 0555);
    test::RunInChild(test::GiveUpCapabilities, [&] {
        TIniFile ini(Path);
        EXPECT_THROW(ini.WriteString("S", "A", "2"), EFCreateError);
    });
    ::chmod(Dir.Path().c_str(), 0755);
    // The old contents are intact.
    EXPECT_EQ(ReadText(Path), "[S]\nA=1\n");
}

TEST_F(IniFileTest, AFileThatCannotBeReadIsNeverOverwritten) {
    // A folder in place of the file: it exists but reading it fails, for root too.
    ASSERT_EQ(::mkdir(Path.c_str(), 0700), 0);
    TIniFile ini(Path);
    // Reading a folder gives the default instead of an error.
    EXPECT_EQ(ini.ReadInteger("S", "A", 3), 3);
    try {
        // Since the existing entry could not be read, the write refuses with EFOpenError rather
        // than replacing it with a file holding only the new key.
        ini.WriteString("S", "A", "2");
        ADD_FAILURE();
    } catch (const EFOpenError& e) {
        EXPECT_EQ(e.Message(), "Cannot open file \"" + Path + "\". Is a directory");
    }
    EXPECT_TRUE(std::filesystem::is_directory(Path));
}

TEST_F(IniFileTest, ANamedPipeIsNeitherReadNorReplaced) {
    ASSERT_EQ(::mkfifo(Path.c_str(), 0600), 0);
    TIniFile ini(Path); // must not block waiting for a writer
    // The pipe is treated as unreadable, so the read gives the default.
    EXPECT_EQ(ini.ReadString("S", "A", "def"), "def");
    EXPECT_THROW(ini.WriteString("S", "A", "1"), EFOpenError);
    EXPECT_TRUE(std::filesystem::is_fifo(Path));
}

} // namespace
} // namespace vd
