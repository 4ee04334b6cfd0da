// The stream grid, the log grid and the stream tool bar: row texts per state, the Play/Stop
// button following the selection, a delete rewriting every row, and the log the grid shows.
#include "app/core/Log.h"
#include "app/core/SettingsIni.h"
#include "app/core/StationStore.h"
#include "app/streams/Mailer.h"
#include "app/streams/StreamTexts.h"
#include "app/ui/console/LogView.h"
#include "app/ui/console/StreamActions.h"
#include "app/ui/console/StreamGridView.h"
#include "platform/vcl/Bitmap.h"
#include "platform/vcl/Canvas.h"

#include "ConsoleFixture.h"

#include <algorithm>
#include <memory>

namespace vd {
namespace {

// Each test gets a stream grid, a log grid and tool bar actions over the fixture's controls, and
// stubs in place of the editor and the Yes/No question.
class StreamViewsTest : public test::ConsoleTest {
protected:
    void SetUp() override {
        ConsoleTest::SetUp();
        Streams = std::make_unique<TStreamGridView>(SGStreams, StationList, Language, Mail, Clock);
        Logs = std::make_unique<TLogView>(SGLog, Language);
        Streams->SetColumnWidths();
        // The editor stub records the index it was called with and returns EditResult; the
        // question stub records the question text and returns Answer, so a test picks the outcome
        // before it clicks.
        Actions = std::make_unique<TStreamActions>(
            Buttons, *Streams, *Logs, Language, SettingsFile,
            [this](int index) {
                Edited.push_back(index);
                return EditResult;
            },
            [this](const String& q) {
                Questions.push_back(q);
                return Answer;
            });
    }
    void ClickButton(TskSkinSpeedButton* b) {
        // The left click lands 12 pixels inside the button's top left corner, in screen
        // coordinates; Pump then lets the click's messages be handled before the test checks
        // anything.
        hb->Click(RawButton::Left, b->ClientToScreen({12, 12}));
        Pump();
    }
    std::vector<TskSkinSpeedButton*> ToolButtons() const {
        return {Buttons.Add, Buttons.Edit, Buttons.Delete, Buttons.PlayStop};
    }

    TMailQueue Mail;
    std::unique_ptr<TStreamGridView> Streams;
    std::unique_ptr<TLogView> Logs;
    std::unique_ptr<TStreamActions> Actions;
    std::vector<int> Edited;
    std::vector<String> Questions;
    bool EditResult = true;
    bool Answer = true;
};

// Each case sets one state with its listener counts and bytes sent, and gives all seven cells of
// the stream's row. For example, 1536 bytes is 1.5 kB and shows as "    2 kB", 3 << 20 bytes shows
// as " 3.00 MB", and the listeners read as current and maximum, "12 (30)".
TEST_F(StreamViewsTest, RowTextsPerState) {
    struct Case {
        TStationState state;
        int listeners, maxListeners;
        std::uint64_t bytes;
        std::array<String, 7> row;
    } cases[] = {
        {ssStop, 0, 0, 0, {"radio.example:8000/live", "Ice", "MP3", "128", "0 (0)", "    0 b", "Stop"}},
        {ssConnect,
         0,
         0,
         1536,
         {"radio.example:8000/live", "Ice", "MP3", "128", "0 (0)", "    2 kB", "Connect"}},
        {ssDelay, 1, 4, 0, {"radio.example:8000/live", "Ice", "MP3", "128", "1 (4)", "    0 b", "Delay"}},
        {ssOnline,
         12,
         30,
         3ull << 20,
         {"radio.example:8000/live", "Ice", "MP3", "128", "12 (30)", " 3.00 MB", "Online"}},
    };
    for (const Case& c : cases) {
        // The list is emptied for each case so the grid holds the header plus this one row, and
        // row 1 is always the case's stream.
        StationList.Clear();
        TStationPtr s = AddStation("radio.example", 8000, smIcecast, c.state);
        TStationConfig config = s->Config();
        config.ID = "live";
        s->SetConfig(config);
        s->Listeners = c.listeners;
        s->MaxListeners = c.maxListeners;
        s->BytesSent = c.bytes;
        Streams->ShowStations();
        ASSERT_EQ(SGStreams->RowCount(), 2);
        for (int col = 0; col < 7; ++col)
            EXPECT_EQ(SGStreams->GetCellText(col, 1), c.row[static_cast<std::size_t>(col)])
                << "state " << int(c.state) << " column " << col;
    }
    // A stream on its own port, mono.
    StationList.Clear();
    // An empty host with the direct mode gives the "Directly on port" caption, and one channel
    // adds "(M)" after the bitrate.
    TStationPtr direct = AddStation("", 8100, smDirect, ssStop);
    TStationConfig config = direct->Config();
    config.Channels = 1;
    config.Type = scOgg;
    direct->SetConfig(config);
    Streams->ShowStations();
    EXPECT_EQ(SGStreams->GetCellText(0, 1), "Directly on port 8100");
    EXPECT_EQ(SGStreams->GetCellText(1, 1), "DIR");
    EXPECT_EQ(SGStreams->GetCellText(2, 1), "OGG");
    EXPECT_EQ(SGStreams->GetCellText(3, 1), "128(M)");
}

TEST_F(StreamViewsTest, ShowStationsSizesTheGridAndItsColumns) {
    // An empty list still leaves a blank row under the header, so the row count is 2, not 1.
    Streams->ShowStations(); // no streams: one empty row
    EXPECT_EQ(SGStreams->RowCount(), 2);
    EXPECT_EQ(SGStreams->GetCellText(0, 1), "");
    for (int i = 0; i < 3; ++i)
        AddStation("host" + std::to_string(i), 8000, smShoutcast1, ssStop);
    Streams->ShowStations();
    EXPECT_EQ(SGStreams->RowCount(), 4);
    EXPECT_EQ(Column(SGStreams, 0), (std::vector<String>{"host0:8000", "host1:8000", "host2:8000"}));
    // The byte count's column takes its widest text in the grid's font, text offset included.
    TBitmap probe(1, 1);
    probe.Canvas().Font().Assign(SGStreams->Font());
    // The byte count's column is at least 60 pixels, widened to the wider of the two longest texts
    // plus 3.
    const int sent = std::max(
        {60, probe.Canvas().TextWidth("1024.00 MB") + 3, probe.Canvas().TextWidth("1024.00 GB") + 3});
    const int widths[] = {40, 45, 55, 65, sent, 70};
    // Column 0 takes what the six fixed columns and their one-pixel lines leave of the 700 pixels.
    // For example, with the byte column at 60 the fixed columns sum to 335, plus 6 lines gives
    // 341, and column 0 is 700 - 341 - 1 = 358.
    int fixed = 0;
    for (int c = 1; c < 7; ++c) {
        EXPECT_EQ(SGStreams->GetColWidths(c), widths[c - 1]);
        fixed += widths[c - 1] + 1;
    }
    EXPECT_EQ(SGStreams->GetColWidths(0), 700 - fixed - 1); // the rest of the width
    // Each byte text must fit the column with 2 pixels to spare.
    for (const char* text : {"36.64 MB", "1024.00 MB", "1024.00 GB"})
        EXPECT_LE(probe.Canvas().TextWidth(text) + 2, SGStreams->GetColWidths(5)) << text;
}

TEST_F(StreamViewsTest, TickRewritesARowEvery500Milliseconds) {
    TStationPtr s = AddStation("host", 8000, smShoutcast1, ssOnline);
    Streams->ShowStations();
    s->BytesSent = 2048;
    // 499 ms after the grid was written the row keeps its old byte count; from 500 ms on it is
    // rewritten with the 2048 bytes.
    Streams->ShowStation(*s, 0, Clock.Milliseconds() + 499);
    EXPECT_EQ(SGStreams->GetCellText(5, 1), "    0 b");
    Streams->ShowStation(*s, 0, Clock.Milliseconds() + 500);
    EXPECT_EQ(SGStreams->GetCellText(5, 1), "    2 kB");
}

TEST_F(StreamViewsTest, DeleteRewritesEveryRowAtOnce) {
    for (int i = 0; i < 4; ++i)
        AddStation("host" + std::to_string(i), 8000 + i, smShoutcast1, i == 2 ? ssOnline : ssStop);
    Streams->ShowStations();
    // Selecting row 1 and clicking makes host1 the active stream, so a line written to its log
    // shows in the log grid.
    Select(1);
    Actions->SGStreamsClick();
    Logs->OutLog("line of host1", StationList.Items(1)->Log());
    EXPECT_EQ(SGLog->GetCellText(1, 1), "line of host1");
    ASSERT_TRUE(Buttons.Delete->Enabled());

    // With No the question is still asked once, but the list keeps all four streams.
    Answer = false; // the user says No
    Actions->SBDeleteClick();
    EXPECT_EQ(Questions, std::vector<String>{"Delete current stream?"});
    EXPECT_EQ(StationList.Count(), 4);

    Answer = true;
    Actions->SBDeleteClick();
    // Deleting row 1 removes host1, and every remaining row is rewritten at once with its own port
    // and state.
    ASSERT_EQ(StationList.Count(), 3);
    // Every row at once, though no row's refresh time has come.
    EXPECT_EQ(Column(SGStreams, 0), (std::vector<String>{"host0:8000", "host2:8002", "host3:8003"}));
    EXPECT_EQ(Column(SGStreams, 6), (std::vector<String>{"Stop", "Online", "Stop"}));
    // The settings file the console was given holds the streams that are left.
    const TSettingsIni ini(SettingsFile);
    EXPECT_EQ(StationSections(ini), (std::vector<String>{"Stream001", "Stream002", "Stream003"}));
    EXPECT_EQ(ini.ReadString("Stream002", "URL", ""), "host2");
    // The selected row now holds the Online stream: its log, no delete, the Stop glyph.
    EXPECT_EQ(Logs->ActiveStation(), StationList.Items(1));
    EXPECT_FALSE(Buttons.Delete->Enabled());
    EXPECT_TRUE(Actions->ShowsStop());
    EXPECT_EQ(GlyphColor(Buttons.PlayStop), clRed);

    // The last stream of the list deleted: the selection falls off, the main log shows.
    StationList.Items(1)->State = ssStop;
    Select(2);
    Actions->SGStreamsClick();
    Actions->SBDeleteClick();
    EXPECT_EQ(StationList.Count(), 2);
    EXPECT_EQ(Column(SGStreams, 0), (std::vector<String>{"host0:8000", "host2:8002"}));
}

// Deleting the only stream goes back to the empty grid and the main log, with Edit and Delete both
// disabled.
TEST_F(StreamViewsTest, DeleteOfTheOnlyStreamLeavesAnEmptyGridAndTheMainLog) {
    AddStation("host", 8000, smShoutcast1, ssStop);
    Streams->ShowStations();
    Logs->WriteMainLog("main line");
    Select(0);
    Actions->SGStreamsClick();
    EXPECT_FALSE(Logs->ShowsMainLog());
    Actions->SBDeleteClick();
    EXPECT_EQ(StationList.Count(), 0);
    EXPECT_EQ(SGStreams->RowCount(), 2);
    EXPECT_EQ(SGStreams->GetCellText(0, 1), "");
    EXPECT_TRUE(Logs->ShowsMainLog());
    EXPECT_EQ(SGLog->GetCellText(1, 1), "main line");
    EXPECT_FALSE(Buttons.Edit->Enabled());
    EXPECT_FALSE(Buttons.Delete->Enabled());
}

TEST_F(StreamViewsTest, AStreamStartedWhileTheQuestionIsOpenStays) {
    TStationPtr s = AddStation("host", 8000, smShoutcast1, ssStop);
    Streams->ShowStations();
    Select(0);
    Actions->SGStreamsClick();
    // The question stub moves the stream to Connect while the question is open. Delete must check
    // the state again after the answer: the stream stays, its row shows Connect, and Delete is
    // disabled.
    Actions = std::make_unique<TStreamActions>(
        Buttons, *Streams, *Logs, Language, SettingsFile, [](int) { return false; },
        [&](const String&) {
            s->State = ssConnect; // the tick and the threads run on meanwhile
            return true;
        });
    Actions->SBDeleteClick();
    EXPECT_EQ(StationList.Count(), 1);
    EXPECT_EQ(SGStreams->GetCellText(6, 1), "Connect");
    EXPECT_FALSE(Buttons.Delete->Enabled());
}

TEST_F(StreamViewsTest, SelectionDrivesTheToolBar) {
    // Before any selection the button shows the lime Play glyph.
    EXPECT_EQ(GlyphColor(Buttons.PlayStop), clLime); // Play from the start
    const TStationState states[] = {ssStop, ssConnect, ssDelay, ssOnline};
    for (TStationState st : states)
        AddStation("host", 8000, smShoutcast1, st);
    Streams->ShowStations();
    // For every state Edit is enabled, Delete is enabled only when stopped, and any state other
    // than Stop shows the red Stop glyph; the clicked row's stream also becomes the active log.
    for (int i = 0; i < 4; ++i) {
        Select(i);
        Actions->SGStreamsClick();
        const bool stopped = states[i] == ssStop;
        EXPECT_TRUE(Buttons.Edit->Enabled()) << i;
        EXPECT_EQ(Buttons.Delete->Enabled(), stopped) << i;
        EXPECT_EQ(Actions->ShowsStop(), !stopped) << i;
        EXPECT_EQ(GlyphColor(Buttons.PlayStop), stopped ? clLime : clRed) << i;
        EXPECT_EQ(Logs->ActiveStation(), StationList.Items(i)) << i;
    }
}

TEST_F(StreamViewsTest, PlayAndStopThroughTheButton) {
    TStationPtr s = AddStation("host", 8000, smShoutcast1, ssStop);
    // A leftover mail deadline is set so the test can check that Play clears it.
    s->MailDeadline = 5;
    Streams->ShowStations();
    Select(0);
    Actions->SGStreamsClick();
    // Play moves the stream to Connect with its reconnect time set to now, so it connects on the
    // next pass.
    Actions->SBPlayStopClick();
    EXPECT_EQ(s->State, ssConnect);
    EXPECT_EQ(s->ReconnectTime, Clock.Milliseconds());
    EXPECT_EQ(s->MailDeadline, 0u);
    EXPECT_EQ(GlyphColor(Buttons.PlayStop), clRed);
    EXPECT_FALSE(Buttons.Delete->Enabled());

    // Stop from Delay clears the armed mail and the pending log flag, enables Delete again and
    // writes the stop line to the shown log at once.
    s->State = ssDelay; // waiting to reconnect; a notification armed
    s->MailDeadline = 7;
    s->LastError = 40;
    s->LogPending = true;
    Actions->SBPlayStopClick();
    EXPECT_EQ(s->State, ssStop);
    EXPECT_EQ(s->MailDeadline, 0u);
    EXPECT_FALSE(s->LogPending);
    EXPECT_EQ(GlyphColor(Buttons.PlayStop), clLime);
    EXPECT_TRUE(Buttons.Delete->Enabled());
    EXPECT_EQ(SGLog->GetCellText(1, 1), "Stream stopped by user"); // shown at once
}

// The window binds the tool bar's clicks, once: the actions leave a button's own handler alone.
TEST_F(StreamViewsTest, TheActionsBindNoButton) {
    // The test's handlers are set before the actions are made, and each click must reach only
    // them. The stream stays stopped, so the actions started nothing through the buttons.
    std::vector<TskSkinSpeedButton*> clicked;
    for (TskSkinSpeedButton* b : ToolButtons())
        b->OnClick = [&clicked, b](TObject*) { clicked.push_back(b); };
    Actions = std::make_unique<TStreamActions>(
        Buttons, *Streams, *Logs, Language, SettingsFile, [](int) { return false; },
        [](const String&) { return false; });
    AddStation("host", 8000, smShoutcast1, ssStop);
    Streams->ShowStations();
    Select(0);
    Actions->SGStreamsClick();
    for (TskSkinSpeedButton* b : ToolButtons())
        ClickButton(b);
    EXPECT_EQ(clicked, ToolButtons());
    EXPECT_EQ(StationList.Items(0)->State, ssStop);
}

TEST_F(StreamViewsTest, AddAndEditGoThroughTheEditor) {
    // A cancelled Add calls the editor with -1 and leaves the grid empty.
    EditResult = false; // cancelled: nothing to show
    Actions->SBAddClick();
    EXPECT_EQ(Edited, std::vector<int>{-1});
    EXPECT_EQ(SGStreams->GetCellText(0, 1), "");

    EditResult = true;
    // The test adds the stream itself, as a saved edit would. With the row selected, the next Add
    // shows it and updates Edit and the Play/Stop glyph for the Connect state.
    AddStation("added", 9000, smShoutcast1, ssConnect); // what the editor would have saved
    Select(0);
    Actions->SBAddClick();
    EXPECT_EQ(SGStreams->GetCellText(0, 1), "added:9000");
    EXPECT_TRUE(Buttons.Edit->Enabled());
    EXPECT_EQ(GlyphColor(Buttons.PlayStop), clRed);

    // Edit shows the rows again whatever the editor answers.
    EditResult = false;
    TStationConfig c = StationList.Items(0)->Config();
    c.URL = "edited";
    StationList.Items(0)->SetConfig(c);
    Actions->SBEditClick();
    EXPECT_EQ(Edited.back(), 0);
    EXPECT_EQ(SGStreams->GetCellText(0, 1), "edited:9000");

    // Without a selected stream Edit and Delete do nothing.
    StationList.Clear();
    Streams->ShowStations();
    Actions->SBEditClick();
    Actions->SBDeleteClick();
    // Three editor calls in all (-1, -1, 0): with no stream selected, Edit neither calls the
    // editor nor asks a question.
    EXPECT_EQ(Edited.size(), 3u);
    EXPECT_EQ(Questions.size(), 0u);
}

TEST_F(StreamViewsTest, LogGridFollowsTheActiveLogOnly) {
    TStationPtr s = AddStation("host", 8000, smShoutcast1, ssStop);
    Logs->ShowMainLog();
    Logs->WriteMainLog("one");
    Logs->WriteMainLog("two");
    // The log grid lists the newest line first.
    EXPECT_EQ(Column(SGLog, 1), (std::vector<String>{"two", "one"}));
    // Writing to a log that is not shown leaves the grid as it was.
    Logs->OutLog("stream line", s->Log()); // not the shown log: the grid stays
    EXPECT_EQ(Column(SGLog, 1), (std::vector<String>{"two", "one"}));
    Logs->ShowStationLog(s);
    EXPECT_EQ(Column(SGLog, 1), (std::vector<String>{"stream line"}));
    // A line written behind the view's back (the tick's pending lines) shows on the next refresh.
    s->Log().Add("pending");
    // RefreshIfChanged picks up a line added straight to the log, not through OutLog.
    Logs->RefreshIfChanged();
    EXPECT_EQ(Column(SGLog, 1), (std::vector<String>{"pending", "stream line"}));
    // A full log keeps 255 rows.
    for (int i = 0; i < 300; ++i)
        Logs->OutLog("line " + std::to_string(i), s->Log());
    EXPECT_EQ(SGLog->RowCount(), 256);
    EXPECT_EQ(SGLog->GetCellText(1, 1), "line 299");
}

} // namespace
} // namespace vd
