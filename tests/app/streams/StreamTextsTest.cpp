/*
 * Checks the text and command-building helpers of the stream module against fixed expectations,
 * almost all of them without a language file so that every message keeps its default wording. The
 * texts covered are error lines, byte counts, station table rows, encoder command lines, Shoutcast
 * headers, allowed-address matching and listener counts parsed from server stats. The console
 * helpers are driven by hand with explicit millisecond times to show how a station steps through
 * its states and how its log and mail are handed over. A few cases load a language section to show
 * which texts go through the message lookup and which are used as they stand.
 */
#include <gtest/gtest.h>

#include "app/core/Language.h"
#include "app/core/Log.h"
#include "app/streams/EncoderLine.h"
#include "app/streams/ListenerStats.h"
#include "app/streams/StreamTexts.h"
#include "platform/rtl/Utf8.h"
#include "tests/support/TempDir.h"

#include "ScopedPath.h"

#include <filesystem>

using namespace vd;

namespace {
const TLanguageTexts NoLanguage; // no language file: every text its default
} // namespace

// Each line is a leading space, the code, ". " and the code's default text; a code with no table
// entry keeps the prefix with nothing after it.
TEST(StreamTexts, ErrorCodeTextWithoutLanguageFile) {
    EXPECT_EQ(ErrorCodeText(NoLanguage, 258), " 258. \xD0\xA1onnection died");
    EXPECT_EQ(ErrorCodeText(NoLanguage, 40), " 40. Connection timed out");
    EXPECT_EQ(ErrorCodeText(NoLanguage, 10), " 10. ") << "a code outside the table";
    EXPECT_EQ(ErrorCodeText(NoLanguage, -1), " -1. Some other mystery problem");
    // EncoderMissingError maps each missing program to its own code, 262 to 265, so the error line
    // names the program that is absent.
    EXPECT_EQ(ErrorCodeText(NoLanguage, EncoderMissingError("enc_aacPlus")),
              " 262. AAC+ needs the HE-AAC encoder enc_aacPlus, which is not installed");
    EXPECT_EQ(ErrorCodeText(NoLanguage, EncoderMissingError("lame")),
              " 263. MP3 needs the encoder lame, which is not installed");
    EXPECT_EQ(ErrorCodeText(NoLanguage, EncoderMissingError("oggenc")),
              " 264. OGG needs the encoder oggenc, which is not installed");
    EXPECT_EQ(ErrorCodeText(NoLanguage, EncoderMissingError("ffmpeg")),
              " 265. AAC needs the encoder ffmpeg (or enc_aacPlus), which is not installed");
}

// Up to 1024 the count stays in bytes; kB is rounded to a whole number (1536 is 1.5 kB, shown as
// 2); from MB on, two decimals are shown, right-aligned. The largest 64-bit count, 2^64 - 1, is
// just under 16 EB and still prints as 16.00.
TEST(StreamTexts, BytesScaleBy1024) {
    struct Case {
        std::uint64_t bytes;
        const char* text;
    } cases[] = {
        {0, "    0 b"},           {1024, " 1024 b"},   {1536, "    2 kB"}, {3ull * 1024 * 1024, " 3.00 MB"},
        {5ull << 40, " 5.00 TB"}, {~0ull, "16.00 EB"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BytesSentText(c.bytes), c.text) << c.bytes;
}

TEST(StreamTexts, RowTexts) {
    TStationRecord s;
    TStationConfig c;
    c.Mode = smIcecast;
    c.URL = "radio.example.org";
    c.Port = 8000;
    c.ID = "live";
    c.Type = scAacPlus;
    c.Bitrate = 64;
    c.Channels = 1;
    s.SetConfig(c);
    s.Listeners = 3;
    s.MaxListeners = 7;
    s.State = ssDelay;
    // The row is read by index: 0 address, 1 server kind, 2 codec, 3 bitrate, 4 listeners, 6
    // state; index 5 is not checked here.
    auto row = StationRowTexts(NoLanguage, s);
    EXPECT_EQ(row[0], "radio.example.org:8000/live");
    EXPECT_EQ(row[1], "Ice");
    EXPECT_EQ(row[2], "AAC+");
    // "(M)" marks Channels 1 as mono next to the bitrate in kbit/s.
    EXPECT_EQ(row[3], "64(M)");
    EXPECT_EQ(row[4], "3 (7)");
    EXPECT_EQ(row[6], "Delay");
    c.Mode = smDirect;
    s.SetConfig(c);
    // In direct mode the address column shows the local port the stream serves, not the server
    // URL.
    EXPECT_EQ(StationRowTexts(NoLanguage, s)[0], "Directly on port 8000");
}

// Channels 0 leaves an empty slot in the lame line (hence the double space), Title 2 adds --utf8
// to oggenc, and the enc_aacPlus profile follows the bitrate: 128 gives --he, 160 --high and 12
// --lc. Unknown type 7 falls back to MP3.
TEST(EncoderLine, CommandLinesByCodec) {
    struct Case {
        std::int32_t type, bitrate, channels, title;
        bool lockFreq;
        const char* line;
        const char* content;
    } cases[] = {
        {scMp3, 128, 1, 1, false, "lame -r -a -m m -s 44100 --cbr -b 128 -", "audio/mpeg"},
        {scMp3, 128, 1, 1, true, "lame -r -a -m m --resample 44100 -s 44100 --cbr -b 128 -", "audio/mpeg"},
        {scMp3, 128, 0, 1, false, "lame -r  -s 44100 --cbr -b 128 -", "audio/mpeg"},
        {scOgg, 128, 0, 1, false, "oggenc -r -R 44100 -b 128   -", "audio/ogg"},
        {scOgg, 96, 1, 2, false, "oggenc -r -R 44100 -b 96 --downmix --utf8 -", "audio/ogg"},
        {scAac, 64, 0, 0, true, "enc_aacPlus - - --lc --ps --br 64000 --silent --rawpcm 44100 2 16",
         "audio/aacp"},
        {scAacPlus, 128, 1, 0, true,
         "enc_aacPlus - - --he --ps --mono --br 128000 --silent --mpeg2aac --rawpcm 44100 2 16",
         "audio/aacp"},
        {scAacPlus, 160, 0, 0, false,
         "enc_aacPlus - - --high --br 160000 --silent --mpeg2aac --rawpcm 44100 2 16", "audio/aacp"},
        {scAacPlus, 12, 0, 0, false,
         "enc_aacPlus - - --lc --br 12000 --silent --mpeg2aac --rawpcm 44100 2 16", "audio/aacp"},
        {7, 128, 0, 0, false, "lame -r  -s 44100 --cbr -b 128 -", "audio/mpeg"},
    };
    for (const auto& c : cases) {
        TStationConfig s;
        s.Type = c.type;
        s.Bitrate = c.bitrate;
        s.Channels = c.channels;
        s.Title = c.title;
        s.LockFreq = c.lockFreq;
        // The last argument marks enc_aacPlus as available, so no case reports a missing program.
        auto line = EncoderCommandLine(s, 44100, true);
        EXPECT_EQ(line.CommandLine, c.line);
        EXPECT_EQ(line.ContentType, c.content);
        EXPECT_EQ(line.MissingProgram, "");
    }
}

// Without enc_aacPlus: AAC-LC from ffmpeg, ADTS on standard output; AAC+ (HE-AAC) has no encoder
// and says which program it needs. MP3 and OGG do not care.
TEST(EncoderLine, WithoutEncAacPlus) {
    // The sample rate passed in, 48000, is what appears in every encoder line, including ffmpeg's
    // -ar.
    struct Case {
        std::int32_t type, bitrate, channels;
        bool lockFreq;
        const char* line;
        const char* missing;
    } cases[] = {
        {scAac, 64, 0, true,
         "ffmpeg -hide_banner -nostdin -loglevel error -f s16le -ar 48000 -ac 2 -i - -c:a aac -b:a 64k "
         "-f adts -flush_packets 1 -",
         ""},
        {scAac, 32, 1, false,
         "ffmpeg -hide_banner -nostdin -loglevel error -f s16le -ar 48000 -ac 2 -i - -ac 1 -c:a aac -b:a 32k "
         "-f adts -flush_packets 1 -",
         ""},
        {scAacPlus, 128, 0, false, "", "enc_aacPlus"},
        {scAacPlus, 48, 1, true, "", "enc_aacPlus"},
        {scMp3, 128, 0, false, "lame -r  -s 48000 --cbr -b 128 -", ""},
        {scOgg, 128, 0, false, "oggenc -r -R 48000 -b 128   -", ""},
    };
    for (const auto& c : cases) {
        TStationConfig s;
        s.Type = c.type;
        s.Bitrate = c.bitrate;
        s.Channels = c.channels;
        s.LockFreq = c.lockFreq;
        // With the last argument false, scAac switches to ffmpeg writing ADTS to standard output,
        // and scAacPlus yields an empty command together with the name of the program it needs.
        auto line = EncoderCommandLine(s, 48000, false);
        EXPECT_EQ(line.CommandLine, c.line);
        EXPECT_EQ(line.MissingProgram, c.missing);
        // Both AAC types keep the audio/aacp content type even when no program can make them.
        if (c.type >= scAac) {
            EXPECT_EQ(line.ContentType, "audio/aacp");
        }
    }
}

// A name counts only when it is a regular file with execute permission; a directory, or a file
// with only read and write permission, is not enough.
TEST(EncoderLine, EncAacPlusCountsWhenAnExecutableFileOnThePathHasItsName) {
    test::TTempDir dir;
    const std::string file = dir.File("bin/enc_aacPlus");
    dir.Write("bin/other", "");
    namespace fs = std::filesystem;
    // The first PATH entry does not exist, so the lookup has to move past it to the temporary bin
    // folder.
    test::TScopedPath path("/nonexistent:" + dir.File("bin"));
    EXPECT_FALSE(AacPlusEncoderInstalled()) << "absent";
    fs::create_directory(file);
    EXPECT_FALSE(AacPlusEncoderInstalled()) << "a folder of that name";
    fs::remove(file);
    dir.Write("bin/enc_aacPlus", "#!/bin/sh\n");
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_FALSE(AacPlusEncoderInstalled()) << "not executable";
    fs::permissions(file, fs::perms::owner_exec, fs::perm_options::add);
    EXPECT_TRUE(AacPlusEncoderInstalled());
    TStationConfig s;
    s.Type = scAacPlus;
    s.Bitrate = 128;
    // The two-argument call picks enc_aacPlus once the executable is found, shown by the line
    // starting with the HE profile.
    EXPECT_EQ(EncoderCommandLine(s, 44100).CommandLine.rfind("enc_aacPlus - - --he ", 0), 0u);
}

// Out-of-range Mode, Type and Title values behave like an MP3 cast to a server, and the row leaves
// the server kind and codec blank.
TEST(EncoderLine, UnknownChoicesFromTheSettingsFileGiveAnMp3ServerCast) {
    TStationConfig c;
    c.Mode = 9;
    c.Type = 7;
    c.Channels = 2;
    c.Title = -1;
    c.Bitrate = 128;
    c.URL = "radio.example.org";
    c.Port = 8000;
    TEncoderLine line = EncoderCommandLine(c, 44100, true);
    EXPECT_EQ(line.CommandLine.rfind("lame -r ", 0), 0u) << line.CommandLine;
    EXPECT_EQ(line.ContentType, "audio/mpeg");
    EXPECT_EQ(line.CommandLine.find("-m m"), String::npos) << "only Channels 1 is mono";
    TStationRecord s;
    s.SetConfig(c);
    auto row = StationRowTexts(NoLanguage, s);
    // With no ID set, no "/mount" part is appended after the port.
    EXPECT_EQ(row[0], "radio.example.org:8000") << "a server address, not an own port";
    EXPECT_EQ(row[1], "");
    EXPECT_EQ(row[2], "");
}

// Only Shoutcast 1 sends the extra headers, each as "icy-name:value" with CRLF, in the order irc,
// icq, aim; fields left empty are omitted.
TEST(EncoderLine, ShoutcastV1HeadersOnly) {
    TAppSettings a;
    a.InfoICQ = "12345";
    TStationConfig s;
    s.Mode = smShoutcast1;
    EXPECT_EQ(ShoutcastHeaders(s, a), "icy-icq:12345\r\n");
    a.InfoIRC = "#r";
    a.InfoAIM = "x";
    EXPECT_EQ(ShoutcastHeaders(s, a), "icy-irc:#r\r\nicy-icq:12345\r\nicy-aim:x\r\n");
    s.Mode = smShoutcast2;
    // Shoutcast 2 gets no such headers even when the fields are filled.
    EXPECT_EQ(ShoutcastHeaders(s, a), "");
    TAppSettings none;
    s.Mode = smShoutcast1;
    EXPECT_EQ(ShoutcastHeaders(s, none), "");
}

// The port after the client's colon is ignored. Entries are separated by ';', trimmed, and empty
// entries are skipped; '*' matches any part, and an empty list matches nothing. A missing part
// reads 0, so "10.0.0" matches only 10.0.0.0. "01x" reads as 1, from its leading digits, and a
// part too large to read never matches.
TEST(EncoderLine, AllowedAddresses) {
    struct Case {
        const char* client;
        const char* list;
        bool allowed;
    } cases[] = {
        {"192.168.1.20:51000", "192.168.*.*", true},
        {"10.0.0.1:51000", "192.168.*.*", false},
        {"10.0.0.1:51000", "*.*.*.*", true},
        {"10.0.0.1:51000", "", false},
        {"10.0.0.1:51000", " 192.168.*.* ; 10.0.0.1 ", true},
        {"10.0.0.1:51000", ";;10.0.0.*;", true},
        {"10.0.0.1:1", "10.0.0", false},
        {"10.0.0.0:1", "10.0.0", true}, // a missing part reads 0
        {"10.0.0.1:1", "10.0.0.01x", true},
        {"10.0.0.1:1", "99999999999999999999.0.0.1", false},
    };
    // The message shows the client and the list, so a failing case can be identified.
    for (const auto& c : cases)
        EXPECT_EQ(MatchAllowedAddress(c.client, c.list), c.allowed) << c.client << " " << c.list;
}

// The Icecast form reads "<Listeners>12" and "LISTENERS9" but gives 0 for "listeners: 5" and for
// non-digits. The Shoutcast form reads CURRENTLISTENERS in any case and allows a leading space,
// but does not accept a bare LISTENERS. All digits are read (12345), and the value is capped at
// 1000000000.
TEST(ListenerStats, EveryDigitOfTheStreamsOwnCount) {
    struct Case {
        const char* text;
        bool icecast;
        int count;
    } cases[] = {
        {"<icestats><source mount=\"/a\"><Listeners>12</Listeners></source></icestats>", true, 12},
        {"<SHOUTCASTSERVER><CURRENTLISTENERS>12345</CURRENTLISTENERS></SHOUTCASTSERVER>", false, 12345},
        {"<currentlisteners> 7</currentlisteners>", false, 7},
        {"listeners: 5", true, 0},
        {"LISTENERS9", true, 9},
        {"<Listeners>x</Listeners>", true, 0},
        {"", true, 0},
        {"<CURRENTLISTENERS>99999999999999999999", false, 1000000000},
        {"<LISTENERS>4", false, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ListenerCountFromStats(c.text, c.icecast), c.count) << c.text;
}

#include "app/streams/Mailer.h"
#include "app/streams/StreamConsole.h"

// Saving settings equal to the current config leaves Lost as it was; any changed field, here the
// bitrate, sets Lost so the stream reconnects.
TEST(StreamConsole, StateStepsAndEditorKeepsPendingLost) {
    TStationRecord s;
    s.State = ssOnline;
    s.Lost = true;
    TStationConfig same = s.Config();
    ApplyStationEdit(s, same);
    EXPECT_TRUE(s.Lost) << "saving unchanged settings keeps a pending Lost";
    s.Lost = false;
    ApplyStationEdit(s, same);
    EXPECT_FALSE(s.Lost);
    TStationConfig changed = same;
    changed.Bitrate = 64;
    ApplyStationEdit(s, changed);
    EXPECT_TRUE(s.Lost);

    // An Online stream marked Lost moves to Delay, with its reconnect time set to now plus 1000
    // (5000 gives 6000).
    DriverConnection(s, 5000);
    EXPECT_EQ(s.State, ssDelay);
    EXPECT_EQ(s.ReconnectTime, 6000u);
    // Delay lasts until the reconnect time is reached: 5999 stays in Delay, 6000 moves to Connect.
    DriverConnection(s, 5999);
    EXPECT_EQ(s.State, ssDelay);
    DriverConnection(s, 6000);
    EXPECT_EQ(s.State, ssConnect);
    DriverConnection(s, 7000);
    EXPECT_EQ(s.State, ssConnect) << "the connector moves it on";
    // Stopping clears the next poll time, and a stopped station can be deleted.
    s.State = ssStop;
    s.NextPoll = 123;
    DriverConnection(s, 8000);
    EXPECT_EQ(s.NextPoll, 0u);
    EXPECT_TRUE(CanDelete(s));
}

TEST(StreamConsole, LogHandOverAndMailQueueing) {
    TMailQueue mail;
    TStationRecord s;
    s.LastError = 258;
    s.LogPending = true;
    s.MailText.Set("mail text");
    s.MailDeadline = 1000;
    std::array<String, 7> row;
    // The first call refreshes the row and, because LogPending is set, writes the text of
    // LastError into the station log.
    EXPECT_TRUE(ShowStation(NoLanguage, s, 999, row, mail));
    ASSERT_EQ(s.Log().Count(), 1);
    EXPECT_EQ(s.Log().Items(0).Text, " 258. \xD0\xA1onnection died");
    // The row was refreshed at 999, so 1000 is too early for the next refresh; the mail deadline
    // of 1000 is reached, though, so the mail is queued and its deadline reset to 0.
    EXPECT_FALSE(ShowStation(NoLanguage, s, 1000, row, mail)) << "rows are refreshed every 500 ms";
    EXPECT_EQ(s.MailDeadline, 0u);
    std::string text;
    std::uint64_t id;
    ASSERT_TRUE(mail.Front(text, id));
    EXPECT_EQ(text, "mail text");
    EXPECT_EQ(mail.Count(), 1) << "queued once";
    EXPECT_EQ(s.Log().Count(), 1) << "one line per hand-over";
    TLog log;
    for (int i = 0; i < 300; ++i)
        OutLog("line " + std::to_string(i), log);
    OutLog("", log);
    EXPECT_EQ(log.Count(), 255);
    EXPECT_EQ(log.Items(0).Text, "line 299");
    // A 200-character line is cut to the log's 128-character limit.
    OutLog(std::string(200, 'x'), log);
    EXPECT_EQ(log.Items(0).Text.size(), 128u);
}

// Messages go through the message lookup, which turns "%%" into "%" like every other message.
TEST(StreamConsole, StateNamesAndLogMessagesAreLanguageMessages) {
    // No language file exists under this path, so only the constants set below override the
    // defaults.
    TLanguage language("vendrill.", "/nonexistent");
    language.SetConstants(ParseLanguageSection("[Constants]\n"
                                               "MSG.Online=On air 100%%\n"
                                               "MSG.Stop=Halt 0%%\n"
                                               "MSG.StreamStartSucc=Started 100%%\n"
                                               "MSG.ManualStop=Stopped 100%%\n"
                                               "MSG.Directly=Port 100%%\n",
                                               "Constants"));
    const TLanguageTexts& texts = *language.Texts();
    // State names go through the message lookup, so "%%" in the language text becomes "%".
    EXPECT_EQ(StateText(texts, ssOnline), "On air 100%");
    EXPECT_EQ(StateText(texts, ssStop), "Halt 0%");
    EXPECT_EQ(StateText(texts, ssDelay), "Delay") << "a missing message keeps its default";
    TStationRecord s;
    s.LogPending = true;
    // With LogPending set, the start message is logged; OnStop then logs the manual stop above it,
    // giving index 1 for start and index 0 for stop.
    SynhroLog(texts, s);
    OnStop(texts, s);
    TStationConfig c;
    c.Mode = smDirect;
    c.Port = 8000;
    s.SetConfig(c);
    const String direct = StationRowTexts(texts, s)[0];
    ASSERT_EQ(s.Log().Count(), 2);
    EXPECT_EQ(s.Log().Items(1).Text, "Started 100%");
    EXPECT_EQ(s.Log().Items(0).Text, "Stopped 100%");
    // The direct-mode label is used as plain text: its "%%" stays as written, and the port is
    // appended after a space.
    EXPECT_EQ(direct, "Port 100%% 8000") << "a text, not a message: kept as it stands";
}

// A failed start's line: the code's text, the cause in brackets, the count of failed starts in a
// row from the second on, in the language's words; a count text that does not format still
// leaves the number.
TEST(StreamTexts, StationErrorTextCarriesCauseAndAttempt) {
    // The cause goes in brackets after the code's text; with a failure count of 1 no attempt
    // number is shown.
    EXPECT_EQ(StationErrorText(NoLanguage, 41, "h:8000: Connection refused", 1),
              " 41. Server down or unsupported file format (h:8000: Connection refused)");
    // From the second failure on, ", attempt N" is appended; an empty cause adds no brackets.
    EXPECT_EQ(StationErrorText(NoLanguage, 40, "", 4), " 40. Connection timed out, attempt 4");
    const struct {
        const char* Attempt;
        const char* Line;
    } cases[] = {
        {"MSG.Attempt=Versuch %d\n", "Fehler 20. An illegal parameter was specified (why), Versuch 8"},
        {"MSG.Attempt=Versuch %s %s\n", "Fehler 20. An illegal parameter was specified (why), 8"},
    };
    for (const auto& c : cases) {
        TLanguage language("vendrill.", "/nonexistent");
        language.SetConstants(
            ParseLanguageSection(std::string("[Constants]\nError=Fehler\n") + c.Attempt, "Constants"));
        // The language's Error word goes before the code, and its Attempt text is used as a
        // printf-style format. A format it cannot apply ("%s %s") leaves just the number.
        EXPECT_EQ(StationErrorText(*language.Texts(), 20, "why", 8), c.Line);
    }
}

// The log's line of a failed start fits its 128 characters with the attempt count whole: a long
// cause is cut inside its brackets (by characters, not bytes), a code's text too long for any
// line gives way itself; a line that fits is the text as it stands.
TEST(StreamTexts, StationErrorLineKeepsTheAttemptCountInTheLogsLength) {
    const std::string e = "\xC3\xA9"; // é: two bytes, one character
    std::string accents;
    for (int i = 0; i < 100; ++i)
        accents += e;
    TLanguage wordy("vendrill.", "/nonexistent");
    wordy.SetConstants(
        ParseLanguageSection("[Constants]\nError=" + std::string(130, 'E') + "\n", "Constants"));
    // This prefix is 43 characters long; every case below adds up to at most the 128-character log
    // limit.
    const String fileForm = " 41. Server down or unsupported file format";
    const struct {
        const TLanguageTexts& texts;
        String cause;
        std::uint32_t failures;
        String line;
    } cases[] = {
        {NoLanguage, "h:8000: Connection refused", 7, fileForm + " (h:8000: Connection refused), attempt 7"},
        {NoLanguage, String(200, 'x'), 12, fileForm + " (" + String(69, 'x') + "\xE2\x80\xA6), attempt 12"},
        {NoLanguage, String(200, 'x'), 1, fileForm + " (" + String(81, 'x') + "\xE2\x80\xA6)"},
        {NoLanguage, accents, 12, fileForm + " (" + Utf8Left(accents, 69) + "\xE2\x80\xA6), attempt 12"},
        {*wordy.Texts(), "why", 3, String(116, 'E') + "\xE2\x80\xA6, attempt 3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // Worked lengths: 43 + " (" + 69 x + mark + ")" + ", attempt 12" (12 characters) is 128;
        // with no attempt text there is room for 81 x; 116 E + mark + ", attempt 3" (11
        // characters) is also 128. The 69 accented characters are 138 bytes, because the cut
        // counts characters.
        const String line = StationErrorLine(c.texts, 41, c.cause, c.failures);
        EXPECT_EQ(line, c.line);
        // The limit is checked in characters, not bytes, so multibyte causes can exceed 128 bytes.
        EXPECT_LE(Utf8Length(line), std::size_t(TLog::MaxTextLength));
    }
}

// An Icecast stream without a mount goes as a Shoutcast 1 source to the next port: its cause says
// so, whatever the cast said; any other stream's cause is the cast's own.
TEST(StreamTexts, AStreamWithoutAMountSaysItWentAsShoutcast1) {
    // An Icecast stream with no mount casts as Shoutcast 1 to port + 1 (8000 becomes 8001). A
    // cause that already starts with "h:8001" loses that prefix and is placed after "no mount, so
    // Shoutcast 1 on h:8001"; an empty cause leaves only that prefix.
    TStationConfig ice;
    ice.Mode = smIcecast;
    ice.URL = "h";
    ice.Port = 8000;
    TStationConfig mounted = ice;
    mounted.ID = "live.mp3";
    TStationConfig v1 = ice;
    v1.Mode = smShoutcast1;
    const struct {
        const TStationConfig& config;
        String cause, shown;
    } cases[] = {
        {ice, "h:8001: Connection refused", "no mount, so Shoutcast 1 on h:8001: Connection refused"},
        {ice, "h:8001 closed the connection after the password",
         "no mount, so Shoutcast 1 on h:8001: closed the connection after the password"},
        {ice, "the server answered \"invalid password\"",
         "no mount, so Shoutcast 1 on h:8001: the server answered \"invalid password\""},
        {ice, "", "no mount, so Shoutcast 1 on h:8001"},
        {mounted, "h:8000: Connection refused", "h:8000: Connection refused"},
        {v1, "h:8001: Connection refused", "h:8001: Connection refused"},
    };
    // A mounted Icecast stream and a real Shoutcast 1 stream pass their cause through unchanged.
    for (const auto& c : cases)
        EXPECT_EQ(StationCastCause(c.config, c.cause), c.shown);
}
