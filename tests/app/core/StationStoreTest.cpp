/*
 * Checks how stream records move between an INI file and the station list. ReadStations fills the
 * list from the file's stream sections in a fixed order and applies defaults, cuts and a buffer
 * clamp. WriteStation and DeleteStation write back or remove one record by index, renumber the
 * stream sections and leave other sections alone. Each test writes a file into a temporary folder,
 * then checks both the list and the file as TSettingsIni reads it. Further tests cover the server
 * address and password texts, the allowed-address check, and records that outlive their removal
 * from the list.
 */
#include "app/core/StationStore.h"
#include "app/core/SettingsIni.h"
#include "app/core/StationList.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

class StationStoreTest : public ::testing::Test {
protected:
    TSettingsIni Ini() const { return TSettingsIni(IniPath); }
    std::vector<String> Urls() const {
        std::vector<String> urls;
        for (const TStationPtr& r : StationList.Snapshot())
            urls.push_back(r->URL);
        return urls;
    }
    // Port, buffer, bitrate and allowed list here equal the defaults a read gives an empty
    // section, so a saved and reloaded record compares equal.
    static TStationPtr Record(std::int32_t mode, const String& url) {
        auto r = std::make_shared<TStationRecord>();
        TStationConfig c;
        c.Mode = mode;
        c.URL = url;
        c.Port = 8000;
        c.Buffer = 64;
        c.Bitrate = 128;
        c.AllowIP = "*.*.*.*";
        r->SetConfig(c);
        return r;
    }

    test::TTempFolder Folder;
    // Folder is declared before this member, so it already exists when File builds the path.
    const String IniPath = Folder.File("vendrill.ini");
    TStationList StationList;
};

TEST_F(StationStoreTest, SectionOrder) {
    struct Case {
        const char* file;
        std::vector<String> order;
    };
    // Sections with three digits after the name come first in number order; the rest follow. So
    // Stream099 and Stream101 come before Stream1000, and Stream003 before Stream0002 and Stream1.
    // Setting is not a stream.
    const Case cases[] = {
        {"[Stream002]\nURL=b\n[Stream001]\nURL=a\n[Setting]\nX=1\n", {"a", "b"}},
        {"[streamX]\nURL=x\n[STREAM001]\nURL=a\n", {"a", "x"}}, // any letter case, any text after
        {"[Stream1000]\nURL=k\n[Stream101]\nURL=h\n[Stream099]\nURL=n\n", {"n", "h", "k"}},
        {"[Stream1]\nURL=odd\n[Stream0002]\nURL=odder\n[Stream003]\nURL=c\n", {"c", "odder", "odd"}},
        {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Folder.Write("vendrill.ini", c.file);
        // The list is not cleared between rounds, so each expected order also shows that a read
        // replaces what an earlier round left.
        ReadStations(IniPath, StationList);
        EXPECT_EQ(Urls(), c.order);
    }
}

TEST_F(StationStoreTest, ReadingAppliesDefaultsCutsAndOnlyTheBufferClamp) {
    Folder.Write("vendrill.ini", "[Stream001]\n"
                                 "[Stream002]\nBuffer=8\nMode=9\nTitle=-1\nType=7\nChannels=2\nAuto=1\n"
                                 "[Stream003]\nBuffer=2000\nURL=" +
                                     String(200, 'u') + "\nPassword=222a3124243a\nUser=" + String(70, 'n') +
                                     "\n");
    ReadStations(IniPath, StationList);
    ASSERT_EQ(StationList.Count(), 3);
    const TStationPtr a = StationList.Items(0), b = StationList.Items(1), c = StationList.Items(2);
    EXPECT_EQ(a->Mode, 0);
    EXPECT_EQ(a->Port, 8000);
    EXPECT_EQ(a->Bitrate, 128);
    EXPECT_EQ(a->Buffer, 64);
    EXPECT_EQ(a->AllowIP, "*.*.*.*");
    EXPECT_EQ(a->State, ssStop);
    // The buffer is clamped into 16..512 (8 becomes 16, 2000 becomes 512), while URL and User are
    // cut to 192 and 64 characters.
    EXPECT_EQ(b->Buffer, 16);
    // Choices out of range stay as stored (not an own-port stream, not AAC+): their users decide.
    EXPECT_EQ(b->Mode, 9);
    EXPECT_EQ(b->Title, -1);
    EXPECT_EQ(b->Type, 7);
    EXPECT_EQ(b->Channels, 2);
    // With no URL and the default port, the address is the empty host followed by ":8000".
    EXPECT_EQ(StationServerAddress(*b), ":8000") << "an unknown mode is a server cast";
    EXPECT_EQ(b->State, ssConnect); // Auto streams start at once
    EXPECT_EQ(c->Buffer, 512);
    EXPECT_EQ(c->URL, String(192, 'u'));
    EXPECT_EQ(c->User, String(64, 'n'));
    EXPECT_EQ(c->Password, "secret");
    // An index past the end yields a null pointer rather than failing.
    EXPECT_EQ(StationList.Items(3), nullptr);
}

TEST_F(StationStoreTest, ConfigurationSurvivesASaveAndReload) {
    for (std::int32_t mode : {0, 1, 2, 3}) {
        SCOPED_TRACE(mode);
        // Clearing the list and rewriting the file keeps each mode's round apart; the Setting
        // section must survive the write.
        StationList.Clear();
        Folder.Write("vendrill.ini", "[Setting]\nLanguage=English.lng\n");
        TStationConfig c;
        c.Mode = mode;
        c.URL = "example.org";
        c.Port = 8010;
        c.User = "dj";
        c.Password = "password123";
        c.AllowIP = "192.168.1.*;10.*.*.*";
        c.ID = "live";
        c.Title = 2;
        c.Type = 1;
        c.Buffer = 256;
        c.Bitrate = 96;
        c.Channels = 1;
        c.Public = true;
        c.Auto = true;
        c.LockFreq = true;
        auto r = std::make_shared<TStationRecord>();
        r->SetConfig(c);
        StationList.Add(r);
        ASSERT_TRUE(WriteStation(IniPath, StationList, 0));
        // The file never holds the password as given.
        EXPECT_EQ(Ini().ReadString("Stream001", "Password", ""), "212e212536212621607d61");
        // Only an own-port stream keeps its allowed list and buffer.
        EXPECT_EQ(Ini().ValueExists("Stream001", "AllowIP"), mode == 3);
        EXPECT_EQ(Ini().ValueExists("Stream001", "Buffer"), mode == 3);
        EXPECT_EQ(Ini().ReadString("Setting", "Language", ""), "English.lng");

        ReadStations(IniPath, StationList);
        ASSERT_EQ(StationList.Count(), 1);
        TStationConfig expected = c;
        // Modes other than 3 write no AllowIP or Buffer, so the reload brings back the defaults.
        if (mode != 3) {
            expected.AllowIP = "*.*.*.*";
            expected.Buffer = 64;
        }
        EXPECT_EQ(StationList.Items(0)->Config(), expected);
    }
}

TEST_F(StationStoreTest, DeletingRenumbersTheSections) {
    Folder.Write("vendrill.ini",
                 "[Stream001]\nURL=a\n[Stream002]\nURL=b\n[Stream003]\nURL=c\n[Setting]\nX=1\n");
    ReadStations(IniPath, StationList);
    // Deleting index 1 moves the third record's section from Stream003 to Stream002.
    ASSERT_TRUE(DeleteStation(IniPath, StationList, 1));
    EXPECT_EQ(Urls(), (std::vector<String>{"a", "c"}));
    const TSettingsIni ini = Ini();
    EXPECT_EQ(ini.ReadString("Stream001", "URL", ""), "a");
    EXPECT_EQ(ini.ReadString("Stream002", "URL", ""), "c");
    EXPECT_FALSE(ini.SectionExists("Stream003"));
    EXPECT_EQ(ini.ReadString("Setting", "X", ""), "1");
    // Only two records remain, so index 2 is out of range for both delete and write, as is -1.
    EXPECT_FALSE(DeleteStation(IniPath, StationList, 2));
    EXPECT_FALSE(DeleteStation(IniPath, StationList, -1));
    EXPECT_FALSE(WriteStation(IniPath, StationList, 2));
}

TEST_F(StationStoreTest, RecordsFromOddSectionsAreNotLeftTwice) {
    Folder.Write("vendrill.ini", "[Stream001]\nURL=a\n[Stream005]\nURL=e\n[streamx]\nURL=x\n");
    ReadStations(IniPath, StationList);
    ASSERT_EQ(Urls(), (std::vector<String>{"a", "e", "x"}));
    TStationConfig changed = StationList.Items(1)->Config();
    changed.URL = "e2";
    StationList.Items(1)->SetConfig(changed);
    // Writing one record rewrites all stream sections as Stream001..Stream003, so the odd names
    // Stream005 and streamx don't remain beside their renumbered copies.
    ASSERT_TRUE(WriteStation(IniPath, StationList, 1));
    EXPECT_EQ(StationSections(Ini()), (std::vector<String>{"Stream001", "Stream002", "Stream003"}));
    ReadStations(IniPath, StationList);
    EXPECT_EQ(Urls(), (std::vector<String>{"a", "e2", "x"}));
}

TEST_F(StationStoreTest, ANewStreamIsAppended) {
    Folder.Write("vendrill.ini", "[Stream001]\nURL=a\n");
    ReadStations(IniPath, StationList);
    StationList.Add(Record(0, "b"));
    ASSERT_TRUE(WriteStation(IniPath, StationList, 1));
    ReadStations(IniPath, StationList);
    EXPECT_EQ(Urls(), (std::vector<String>{"a", "b"}));
    // Index n names section n+1: index 0 is Stream001, and index 999 grows past three digits to
    // Stream1000.
    EXPECT_EQ(StationSectionName(999), "Stream1000");
}

TEST(StationTextTest, ServerAddressAndPassword) {
    struct Case {
        std::int32_t mode;
        const char* id;
        const char* address;
    };
    // Mode 1 adds the ID after a comma and mode 2 after a slash, without doubling a leading one.
    // An empty ID adds nothing. Modes 0 and 3 ignore the ID.
    const Case cases[] = {
        {1, "1", "example.org:8000,1"},        {1, ",1", "example.org:8000,1"},
        {1, "", "example.org:8000"},           {2, "live", "example.org:8000/live"},
        {2, "/live", "example.org:8000/live"}, {0, "1", "example.org:8000"},
        {3, "x", "example.org:8000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        TStationRecord r;
        r.Mode = c.mode;
        r.URL = "example.org";
        r.Port = 8000;
        r.ID = c.id;
        EXPECT_EQ(StationServerAddress(r), c.address);
    }
    TStationRecord r;
    r.Password = "pw";
    r.User = "dj";
    EXPECT_EQ(StationServerPassword(r), "pw");
    // Only smShoutcast2 puts the user and a colon before the password, even when the user is
    // empty.
    r.Mode = smShoutcast2;
    EXPECT_EQ(StationServerPassword(r), "dj:pw");
    r.User = "";
    EXPECT_EQ(StationServerPassword(r), ":pw");
}

TEST(StationTextTest, AllowedAddressLists) {
    struct Case {
        const char* list;
        bool valid;
    };
    // Parts are separated by semicolons, and empty parts pass. Each part needs four dot-separated
    // fields, each a number 0..255 or a star, with blanks allowed around them. The cases show that
    // 0255 counts as 255 and that an overlong number fails.
    const Case cases[] = {
        {"", true},
        {";;", true},
        {"*.*.*.*", true},
        {"192.168.1.*;10.*.*.*", true},
        {" 192.168.1.1 ;", true},
        {"1. 2.3.4", true}, // leading blanks inside a part
        {"192.168.1", false},
        {"1.2.3.256", false},
        {"1.2.3.4.5", false},
        {"1..3.4", false},
        {"1.2.3.4x", false},
        {"1.2.3.-1", false},
        {"1.2.3.4;bad", false},
        {"a.b.c.d", false},
        {"1.2.3.0255", true},
        {"1.2.3.99999999999999", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        EXPECT_EQ(CheckCorrectIP(c.list), c.valid);
    }
}

TEST(StationRecordTest, ClearGroupsAndSnapshotsKeepRecordsAlive) {
    TStationList list;
    list.Add(std::make_shared<TStationRecord>());
    // The snapshot holds its own shared pointers, so the record stays alive after Delete takes it
    // out of the list.
    std::vector<TStationPtr> walk = list.Snapshot();
    walk[0]->RetryCount = 3;
    walk[0]->Lost = true;
    walk[0]->MailText.Set("down");
    walk[0]->MailDeadline = 10;
    walk[0]->BytesSent = 99;
    list.Delete(0);
    EXPECT_EQ(list.Count(), 0);
    // The walk still holds the removed record.
    walk[0]->ClearReconnect();
    walk[0]->ClearMail();
    walk[0]->ClearRefresh();
    EXPECT_EQ(walk[0]->RetryCount, 0);
    EXPECT_FALSE(walk[0]->Lost);
    EXPECT_TRUE(walk[0]->MailText.Empty());
    EXPECT_EQ(walk[0]->MailDeadline, 0u);
    EXPECT_EQ(walk[0]->BytesSent, 0u);
    // A removed record is no longer found by address in the list.
    EXPECT_EQ(list.IndexOf(walk[0].get()), -1);
}

} // namespace
} // namespace vd
