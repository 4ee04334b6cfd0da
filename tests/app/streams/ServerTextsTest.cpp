// What a real icecast2 shows of MP3 streams the connector starts (real lame on the fixture
// capture), to its Icecast port and to its shoutcast-compat socket (a Shoutcast v1 peer that
// feeds /sc.mp3): the station's texts whatever the title mode, and texts and titles in the set
// an MP3 stream's server reads by default (neither a header nor a Shoutcast v1 title update can
// name another), or in UTF-8 to a mount set to read it when the settings say UTF-8.
#include <gtest/gtest.h>

#include "app/core/ConsoleSettings.h"
#include "app/core/Engine.h"
#include "app/core/Language.h"
#include "app/core/StationList.h"
#include "app/streams/Connector.h"
#include "app/streams/StreamConsole.h"
#include "app/streams/Titles.h"
#include "platform/audio/AudioEngine.h"
#include "platform/rtl/Utf8.h"
#include "tests/platform/audio/AudioFixture.h"
#include "tests/platform/audio/cast/IcecastServer.h"

using namespace vd;
using vd::testkit::WaitUntil;

namespace {

// A field of the mount's node in the server's XML statistics, with the character references
// the server writes for everything beyond ASCII turned back into UTF-8.
std::string StatsField(const std::string& xml, const std::string& tag) {
    const std::size_t at = xml.find("<" + tag + ">");
    if (at == std::string::npos) return "(absent)";
    const std::size_t from = at + tag.size() + 2;
    const std::string raw = xml.substr(from, xml.find("</" + tag + ">", from) - from);
    std::string out;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw.compare(i, 3, "&#x") == 0) {
            const std::size_t end = raw.find(';', i);
            out += Utf8Encode(static_cast<char32_t>(std::stoul(raw.substr(i + 3, end - i - 3), nullptr, 16)));
            i = end;
        } else {
            out += raw[i];
        }
    }
    return out;
}

} // namespace

TEST(ServerTexts, StationTextsWhateverTheTitleModeAndTitlesInTheServersSet) {
    audio::test::InstallAlsaFixture();
    audio::test::TCaptureRun run;
    run.Limit = ~0ull;
    ASSERT_TRUE(audio::test::StartFixtureCapture(run));
    vd::testkit::TIcecastServer server;
    ASSERT_TRUE(server.Start());
    TConsoleSettings consoleSettings;
    TAppSettings settings;
    settings.InfoName = "Ünïcødé Радио €";
    settings.InfoGenre = "Jazz – Blues";
    settings.InfoDesc = "Straße, Café und Ära";
    TStationList stations;
    auto station = std::make_shared<TStationRecord>();
    stations.Add(station);
    const TLanguage language("vendrill.", "/nonexistent");
    TConnector connector(stations, language, consoleSettings, [&] { return run.Handle; });
    bool playing = false;

    // By default what ISO-8859-1 cannot hold comes as its closest readable stand-in; with the
    // Station info "UTF-8" box and the UTF-8 title mode, to a mount set to read UTF-8, intact.
    const char* const title = "Ünïcødé – Title € Песня";
    struct {
        TStationMode Mode;
        TStationTitleMode Title;
        const char* Mount;
        bool InfoUtf8;
        const char* Name;
        const char* Genre;
        const char* ShownTitle;
    } const cases[] = {
        // the stream editor's default title mode
        {smShoutcast1, stmDisable, "/sc.mp3", false, "Ünïcødé Radio EUR", "Jazz - Blues", "(absent)"},
        {smShoutcast1, stmAnsi, "/sc.mp3", false, "Ünïcødé Radio EUR", "Jazz - Blues",
         "Ünïcødé - Title EUR Pesnya"},
        {smIcecast, stmDisable, "/texts.mp3", false, "Ünïcødé Radio EUR", "Jazz - Blues", "(absent)"},
        {smIcecast, stmAnsi, "/texts.mp3", false, "Ünïcødé Radio EUR", "Jazz - Blues",
         "Ünïcødé - Title EUR Pesnya"},
        {smIcecast, stmUtf8, "/utf8.mp3", true, "Ünïcødé Радио €", "Jazz – Blues", title},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.Mount) + " title mode " + std::to_string(k.Title));
        settings.InfoUTF8 = k.InfoUtf8;
        consoleSettings.Assign(settings);
        TStationConfig c;
        c.Mode = k.Mode;
        c.URL = "127.0.0.1";
        c.Port = server.Port();
        c.ID = k.Mount + 1;
        c.Password = server.SourcePassword();
        c.Title = k.Title;
        c.Bitrate = 128;
        station->SetConfig(c);
        OnPlay(*station, MillisecondClock());
        connector.ConnectStation(*station, MillisecondClock());
        ASSERT_EQ(station->State, ssOnline)
            << station->LastError << " " << station->ErrorCause(station->LastError);
        // The server takes a title into an MP3 stream with its next data: the fixture's tone,
        // then its silence, unpaced.
        if (!playing) playing = audio::AE_ChannelPlay(run.Handle, false);
        ASSERT_TRUE(playing);
        station->PendingTitle.Set(title);
        TTitleSender sender(stations);
        EXPECT_TRUE(sender.TitleSender(*station, MillisecondClock()));

        std::string stats;
        const bool shown = WaitUntil(
            [&] {
                stats = server.AdminGet("/admin/stats?mount=" + std::string(k.Mount));
                return StatsField(stats, "server_name") != "(absent)" &&
                       (k.Title == stmDisable || StatsField(stats, "title") != "(absent)");
            },
            5000);
        EXPECT_TRUE(shown) << stats;
        EXPECT_EQ(StatsField(stats, "server_name"), k.Name);
        EXPECT_EQ(StatsField(stats, "genre"), k.Genre);
        EXPECT_EQ(StatsField(stats, "server_description"), "Straße, Café und Ära");
        EXPECT_EQ(StatsField(stats, "title"), k.ShownTitle);
        OnStop(*language.Texts(), *station);
        // The mount is gone before the next case takes it.
        EXPECT_TRUE(WaitUntil(
            [&] {
                return server.AdminGet("/admin/stats?mount=" + std::string(k.Mount)).find("<source ") ==
                       std::string::npos;
            },
            5000));
    }
    audio::test::EndFixtureCapture(run);
}
