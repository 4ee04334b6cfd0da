// The main tick step by step with a manual clock: threads resumed once, restarts the settings
// asked for, the stream state machine, pending log lines and mails, titles, rows and the
// mailer's status.
#include "app/ui/console/ConsoleTick.h"
#include "app/streams/Connector.h"
#include "app/streams/Mailer.h"
#include "app/streams/StreamTexts.h"
#include "app/streams/Titles.h"
#include "app/ui/console/LogView.h"
#include "app/ui/console/StreamActions.h"
#include "app/ui/console/StreamGridView.h"

#include "ConsoleFixture.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>

namespace vd {
namespace {

// A port nobody listens on right now.
int FreePort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) != 0) {
        if (fd >= 0) close(fd);
        return -1;
    }
    close(fd);
    return ntohs(a.sin_port);
}

class ConsoleTickTest : public test::ConsoleTest {
protected:
    void SetUp() override {
        ConsoleTest::SetUp();
        Streams = std::make_unique<TStreamGridView>(SGStreams, StationList, Language, MailQueue, Clock);
        Logs = std::make_unique<TLogView>(SGLog, Language);
        Logs->ShowMainLog();
        Actions = std::make_unique<TStreamActions>(
            Buttons, *Streams, *Logs, Language, SettingsFile, [](int) { return false; },
            [](const String&) { return false; });
        TConsoleTickLinks links;
        links.Streams = Streams.get();
        links.Actions = Actions.get();
        links.Logs = Logs.get();
        links.Titles = &Titles;
        links.StatusPan = StatusPan;
        links.MailStatus = &MailStatus;
        links.Changes = &Changes;
        links.ResumeThreads = [this] { ++Resumed; };
        links.WakeConnector = [this] { ++ConnectorWakes; };
        links.MinimizeToTray = [this] { ++Minimized; };
        Tick = std::make_unique<TConsoleTick>(StationList, Language, Settings, Clock, links);
    }
    void TearDown() override {
        Titles.ClosePort();
        ConsoleTest::TearDown();
    }
    void TickAfter(std::uint64_t ms) {
        Clock.Advance(ms);
        Tick->TimerWork();
    }

    TTitleSource Titles;
    TMailQueue MailQueue;
    TMailStatus MailStatus;
    std::unique_ptr<TStreamGridView> Streams;
    std::unique_ptr<TLogView> Logs;
    std::unique_ptr<TStreamActions> Actions;
    std::unique_ptr<TConsoleTick> Tick;
    int Resumed = 0, Minimized = 0, ConnectorWakes = 0;
};

TEST_F(ConsoleTickTest, FirstTickResumesTheThreadsAndHidesInTheTrayWhenAsked) {
    for (bool toTray : {false, true}) {
        TAppSettings s;
        s.ToTray = toTray;
        s.TitleFile = Dir.File("none.txt");
        Settings.Assign(s);
        Resumed = Minimized = 0;
        TConsoleTickLinks links;
        links.ResumeThreads = [this] { ++Resumed; };
        links.MinimizeToTray = [this] { ++Minimized; };
        TConsoleTick tick(StationList, Language, Settings, Clock, links);
        EXPECT_TRUE(tick.FirstTickPending());
        for (int i = 0; i < 3; ++i)
            tick.TimerWork();
        EXPECT_FALSE(tick.FirstTickPending());
        EXPECT_EQ(Resumed, 1) << toTray;
        EXPECT_EQ(Minimized, toTray ? 1 : 0);
    }
}

TEST_F(ConsoleTickTest, StreamsMoveThroughDelayAndConnect) {
    const std::uint64_t start = Clock.Milliseconds();
    TStationPtr delayed = AddStation("a", 8000, smShoutcast1, ssDelay);
    delayed->ReconnectTime = start + 100;
    TStationPtr lost = AddStation("b", 8000, smShoutcast1, ssOnline);
    lost->Lost = true;
    TStationPtr stopped = AddStation("c", 8000, smShoutcast1, ssStop);
    stopped->NextPoll = 123;
    Streams->ShowStations();

    TickAfter(99);
    EXPECT_EQ(delayed->State, ssDelay);
    EXPECT_EQ(lost->State, ssDelay); // lost: a second's pause
    EXPECT_EQ(lost->ReconnectTime, start + 99 + 1000);
    EXPECT_FALSE(lost->Lost);
    EXPECT_EQ(stopped->NextPoll, 0u);
    TickAfter(1);
    EXPECT_EQ(delayed->State, ssConnect);
    TickAfter(998);
    EXPECT_EQ(lost->State, ssDelay);
    TickAfter(1);
    EXPECT_EQ(lost->State, ssConnect);
    // The rows: written at ShowStations, then every 500 ms by the tick.
    TickAfter(500);
    EXPECT_EQ(Column(SGStreams, 6), (std::vector<String>{"Connect", "Connect", "Stop"}));
}

// The connector sleeps until the tick hands it a due stream: woken on every tick with one (also
// the tick that moved it out of Delay), never for streams that wait, run or stopped.
TEST_F(ConsoleTickTest, WakesTheConnectorOnlyWhileAStreamInConnectIsDue) {
    const std::uint64_t start = Clock.Milliseconds();
    TStationPtr delayed = AddStation("a", 8000, smShoutcast1, ssDelay);
    delayed->ReconnectTime = start + 200;
    TStationPtr waiting = AddStation("b", 8000, smShoutcast1, ssConnect);
    waiting->ReconnectTime = start + 100;
    AddStation("c", 8000, smShoutcast1, ssOnline);
    AddStation("d", 8000, smShoutcast1, ssStop);

    TickAfter(99);
    EXPECT_EQ(ConnectorWakes, 0);
    TickAfter(1);
    EXPECT_EQ(ConnectorWakes, 1);
    waiting->State = ssOnline; // the connector did its work
    TickAfter(50);
    EXPECT_EQ(ConnectorWakes, 1);
    TickAfter(50);
    EXPECT_EQ(delayed->State, ssConnect);
    EXPECT_EQ(ConnectorWakes, 2);
    TickAfter(30); // not connected yet: asked again
    EXPECT_EQ(ConnectorWakes, 3);
}

TEST_F(ConsoleTickTest, RowsFollowEvery500MillisecondsNotEveryTick) {
    TStationPtr s = AddStation("a", 8000, smShoutcast1, ssOnline);
    Streams->ShowStations();
    s->BytesSent = 5000;
    s->Listeners = 3;
    for (int i = 0; i < 16; ++i) // 480 ms of ticks
        TickAfter(30);
    EXPECT_EQ(SGStreams->GetCellText(4, 1), "0 (0)");
    TickAfter(30);
    EXPECT_EQ(SGStreams->GetCellText(4, 1), "3 (0)");
    EXPECT_EQ(SGStreams->GetCellText(5, 1), "    5 kB");
}

TEST_F(ConsoleTickTest, PendingLinesReachTheShownLogAndDueMailsTheQueue) {
    TStationPtr s = AddStation("a", 8000, smShoutcast1, ssDelay);
    s->ReconnectTime = Clock.Milliseconds() + 100000;
    Streams->ShowStations();
    Logs->ShowStationLog(s);
    s->LastError = 258;
    s->LogPending = true;
    s->MailText.Set("stream a failed");
    s->MailDeadline = Clock.Milliseconds() + 60;
    TickAfter(30);
    EXPECT_EQ(SGLog->GetCellText(1, 1), ErrorCodeText(*Language.Texts(), 258));
    EXPECT_FALSE(s->LogPending);
    EXPECT_EQ(MailQueue.Count(), 0);
    TickAfter(30);
    EXPECT_EQ(MailQueue.Count(), 1);
    EXPECT_EQ(s->MailDeadline, 0u);
    TickAfter(30);
    EXPECT_EQ(MailQueue.Count(), 1); // queued once
    s->LastError = 0;
    s->LogPending = true;
    TickAfter(30);
    EXPECT_EQ(Column(SGLog, 1),
              (std::vector<String>{"Stream started successfully", ErrorCodeText(*Language.Texts(), 258)}));
}

TEST_F(ConsoleTickTest, SettingsChangesRestartTheStreams) {
    TStationPtr online = AddStation("a", 8000, smShoutcast1, ssOnline);
    TStationPtr stopped = AddStation("b", 8000, smShoutcast1, ssStop);
    TickAfter(30);
    EXPECT_EQ(online->State, ssOnline);
    Changes.StreamInfoChanged = true;
    TickAfter(30);
    EXPECT_FALSE(Changes.StreamInfoChanged);
    EXPECT_EQ(online->State, ssConnect);
    EXPECT_EQ(online->ReconnectTime, Clock.Milliseconds());
    EXPECT_EQ(stopped->State, ssStop);
}

TEST_F(ConsoleTickTest, TitleFromTheFileGoesToOnlineStreams) {
    TStationPtr online = AddStation("a", 8000, smShoutcast1, ssOnline);
    TStationConfig c = online->Config();
    c.Title = stmUtf8;
    online->SetConfig(c);
    TStationPtr silent = AddStation("b", 8000, smShoutcast1, ssOnline); // title mode Disable
    TStationPtr stopped = AddStation("c", 8000, smShoutcast1, ssStop);
    Dir.Write("title.txt", "Artist - Song\nnext line\n");
    TAppSettings s;
    s.TitleMode = 0;
    s.TitleFile = Dir.File("title.txt");
    Settings.Assign(s);
    Logs->ShowStationLog(online);
    TickAfter(30);
    EXPECT_EQ(online->PendingTitle.Get(), "Artist - Song");
    EXPECT_EQ(silent->PendingTitle.Get(), "Artist - Song");
    EXPECT_EQ(stopped->PendingTitle.Get(), "");
    EXPECT_EQ(SGLog->GetCellText(1, 1), "Title: Artist - Song");
    EXPECT_FALSE(silent->HasLog() && silent->Log().Count() > 0);
    online->PendingTitle.Set("");
    TickAfter(600); // the same title again: nothing new
    EXPECT_EQ(online->PendingTitle.Get(), "");
}

// Every connect and reconnect gets the current title at once, without waiting for the title
// file to change; a stream that stays online gets it once, Disable never.
TEST_F(ConsoleTickTest, EachNewConnectionGetsTheCurrentTitle) {
    Dir.Write("title.txt", "Artist - Song\n");
    TAppSettings s;
    s.TitleFile = Dir.File("title.txt");
    Settings.Assign(s);
    TStationPtr titled = AddStation("a", 8000, smIcecast, ssConnect);
    TStationConfig c = titled->Config();
    c.Title = stmAnsi;
    titled->SetConfig(c);
    TStationPtr silent = AddStation("b", 8000, smIcecast, ssConnect); // title mode Disable
    TickAfter(30); // the file is read while no stream is online
    EXPECT_EQ(titled->PendingTitle.Get(), "");
    auto connect = [](TStationRecord& r) { // what the connector does on success
        r.Connects.fetch_add(1);
        r.State = ssOnline;
    };
    Logs->ShowStationLog(titled);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        connect(*titled);
        connect(*silent);
        titled->LogPending = true; // the start's line, as the connector leaves it
        TickAfter(30);
        EXPECT_EQ(titled->PendingTitle.Get(), "Artist - Song");
        EXPECT_EQ(silent->PendingTitle.Get(), "");
        EXPECT_EQ(SGLog->GetCellText(1, 1), "Title: Artist - Song");
        EXPECT_EQ(SGLog->GetCellText(1, 2), "Stream started successfully") << "the start comes first";
        titled->PendingTitle.Clear(); // sent
        TickAfter(600);
        EXPECT_EQ(titled->PendingTitle.Get(), "") << "once per connection";
        // The connection dies and the stream comes back (Delay, Connect, Online again).
        titled->State = ssDelay;
        silent->State = ssDelay;
        TickAfter(30);
    }
    EXPECT_FALSE(silent->HasLog() && silent->Log().Count() > 0);
}

TEST_F(ConsoleTickTest, TitlePortOpensReportsFailureOnceAndClosesWhenSwitchedOff) {
    TAppSettings s;
    s.TitleMode = 1;
    s.TitlePort = 0; // no port to open
    Settings.Assign(s);
    for (int i = 0; i < 200; ++i) // 6 s: tried again every 3 s
        TickAfter(30);
    EXPECT_EQ(Column(SGLog, 1), std::vector<String>{"Title port 0: invalid"});

    const int port = FreePort();
    ASSERT_GT(port, 0);
    s.TitlePort = port;
    Settings.Assign(s);
    TickAfter(3000);
    EXPECT_TRUE(Titles.PortActive());
    EXPECT_EQ(Titles.Port(), port);
    s.TitleMode = 0;
    s.TitleFile = Dir.File("none.txt");
    Settings.Assign(s);
    TickAfter(30);
    EXPECT_FALSE(Titles.PortActive());
}

// The connector stops a stream by itself when its encoder program is missing (never installed
// for AAC+ here): the tool bar shows Play for the selected stream at the next tick, without a
// click on its row, and a Play started again shows Stop.
TEST_F(ConsoleTickTest, PlayStopFollowsAStreamTheConnectorStops) {
    TStationPtr s = AddStation("127.0.0.1", FreePort(), smIcecast, ssStop);
    TStationConfig c = s->Config();
    c.Type = scAacPlus;
    s->SetConfig(c);
    Streams->ShowStations();
    Select(0);
    Actions->SGStreamsClick();
    Actions->SBPlayStopClick();
    ASSERT_EQ(s->State, ssConnect);
    ASSERT_EQ(GlyphColor(Buttons.PlayStop), clRed);
    TConnector connector(StationList, Language, Settings, [] { return 1u; }); // a channel that runs
    connector.ConnectStation(*s, Clock.Milliseconds());
    ASSERT_EQ(s->State, ssStop) << s->LastError;
    TickAfter(30);
    EXPECT_FALSE(Actions->ShowsStop());
    EXPECT_EQ(GlyphColor(Buttons.PlayStop), clLime);
    EXPECT_TRUE(Buttons.Delete->Enabled()) << "a stopped stream may go";

    s->State = ssConnect; // in Connect again: the button offers Stop
    TickAfter(30);
    EXPECT_EQ(GlyphColor(Buttons.PlayStop), clRed);
    EXPECT_FALSE(Buttons.Delete->Enabled());
    s->State = ssStop;
}

TEST_F(ConsoleTickTest, TheStatusBarShowsTheNotificationsStatusNeverTheTests) {
    MailStatus.Set("Error: connection refused");
    TickAfter(30);
    EXPECT_EQ(StatusPan->Caption(), "Error: connection refused");
    MailStatus.Set("The test message sended. Check EMail", true);
    TickAfter(30);
    EXPECT_EQ(StatusPan->Caption(), "Error: connection refused") << "the settings window's";
    MailStatus.Set(""); // a notification went out while the settings window was open
    TickAfter(30);
    EXPECT_EQ(StatusPan->Caption(), "");
}

} // namespace
} // namespace vd
