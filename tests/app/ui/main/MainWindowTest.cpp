// The main window's life: made from its form resource, its creation in order, its layout, and
// a close without streams.
#include "MainWindowFixture.h"

#include "app/core/ConsoleSettings.h"
#include "app/core/Engine.h"
#include "app/core/SettingsChanges.h"
#include "app/plugins/DspPluginApi.h"
#include "app/ui/main/WindowPlacement.h"
#include "app/ui/plugins/PluginsWindow.h"
#include "app/ui/settings/SettingsWindow.h"
#include "platform/rtl/Resources.h"
#include "platform/vcl/Canvas.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Screen.h"
#include "platform/vcl/Timer.h"
#include "skin/boxes/SkinEdit.h"
#include "skin/boxes/SkinListBox.h"
#include "skin/controls/SkinLabel.h"
#include "skin/controls/SkinPanel.h"
#include "skin/controls/SkinSpeedButton.h"
#include "skin/controls/SkinSplitter.h"
#include "skin/controls/SkinStatusBar.h"
#include "skin/controls/SkinStatusPanel.h"
#include "skin/controls/SkinStdLabel.h"
#include "skin/controls/SkinToolBar.h"
#include "skin/core/SkinData.h"
#include "skin/core/SkinStrings.h"
#include "skin/extra/dialogs/SkinMessage.h"
#include "skin/extra/grids/SkinDrawGrid.h"
#include "skin/form/frame/SkinForm.h"
#include "skin/form/frame/SkinTrayIcon.h"
#include "skin/form/frame/objects/FrameObjects.h"
#include "skin/form/frame/objects/SkinFormObjects.h"
#include "skin/store/SkinControlRecords.h"
#include "skin/store/SkinTypes.h"
#include "tests/support/WaitUntil.h"

namespace vd::test {
namespace {

TEST(WindowPlacementTest, StoredPlacesArePulledOntoTheScreen) {
    struct Case {
        TWindowPlacement stored;
        TSize screen;
        TWindowPlacement expected;
    };
    const Case cases[] = {
        {{-50, 5000, 300, 200}, {1920, 1080}, {0, 1060, 510, 420}},
        {{100, 80, 800, 600}, {1920, 1080}, {100, 80, 800, 600}},
        {{1900, 1060, 510, 420}, {1920, 1080}, {1900, 1060, 510, 420}},
        {{1901, 1061, 510, 420}, {1920, 1080}, {1900, 1060, 510, 420}},
        {{INT32_MAX, INT32_MIN, INT32_MIN, INT32_MAX}, {1920, 1080}, {1900, 0, 510, INT32_MAX}},
        // A screen smaller than the grab margin puts the window at its corner.
        {{40, 40, 510, 420}, {10, 10}, {0, 0, 510, 420}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClampWindowPlacement(c.stored, c.screen), c.expected)
            << c.stored.Left << "," << c.stored.Top << " " << c.stored.Width << "x" << c.stored.Height;
}

TEST_F(MainWindowTest, OpensFromItsResourceAndClosesCleanly) {
    TFVendrill* w = Open();
    ASSERT_TRUE(w->Created());
    EXPECT_EQ(w->Caption().rfind("Tarvolin Vendrill ", 0), 0u) << w->Caption();
    EXPECT_EQ(w->Runtime().Language().FileName(), Dir.File("vendrill.English.lng"));
    // The creation logged its steps, newest first.
    ASSERT_GE(w->Runtime().Logs().MainLog().Count(), 3);
    EXPECT_EQ(w->Runtime().Logs().MainLog().Items(w->Runtime().Logs().MainLog().Count() - 1).Text,
              "Program started");
    EXPECT_TRUE(w->Runtime().Logs().ShowsMainLog());
    EXPECT_EQ(w->SGStreams->ColCount(), 7);
    // The columns keep their laid-out widths at least, and every title fits.
    const int widths[] = {40, 45, 55, 65, 60, 70};
    for (int c = 1; c < 7; ++c) {
        const String title = w->SGStreams->GetCellText(c, 0);
        EXPECT_FALSE(title.empty());
        EXPECT_GE(w->SGStreams->GetColWidths(c), widths[c - 1]) << title;
        EXPECT_GT(w->SGStreams->GetColWidths(c), w->SGStreams->Canvas().TextWidth(title)) << title;
    }
    EXPECT_FALSE(w->TrayIcon->IconVisible());
    ASSERT_NE(w->Runtime().Tick(), nullptr);
    EXPECT_TRUE(w->Runtime().Tick()->FirstTickPending());
    // No device is set: the device message stays until the settings are saved.
    EXPECT_FALSE(w->Timer->Enabled());
    EXPECT_FALSE(w->Runtime().Changes().DeviceChanged) << "the start asks for no restart";
    EXPECT_FALSE(w->Runtime().Changes().StreamInfoChanged);

    w->Close();
    Pump();
    EXPECT_TRUE(Application->Terminated());
    EXPECT_EQ(w->Runtime().Emailer(), nullptr) << "the console is down to its last step";
    EXPECT_EQ(w->Runtime().StationList().Count(), 0);
    w->Free();
    EXPECT_EQ(Screen->FormCount(), 0) << "no window of the console is left";
}

// After a failed send the mailer waits up to a minute; the settings window's test button of the
// running program drops that wait, and a closed program's hook is gone.
TEST_F(MainWindowTest, TheMailTestButtonDropsTheMailersWait) {
    TFVendrill* w = Open();
    TEmailer* mailer = w->Runtime().Emailer();
    ASSERT_NE(mailer, nullptr);
    mailer->NextTry = MillisecondClock() + 60000;
    auto* settings = new TFSettings(Application, w->Runtime().SettingsServices());
    settings->SBEMailTestClick(settings->SBEMailTest);
    EXPECT_EQ(mailer->NextTry.load(), 0u);
    EXPECT_EQ(w->Runtime().MailQueue().Count(), 1) << "the test message waits in the console's queue";
    settings->Free();
    w->Close();
    Pump();
    w->Free();
}

// A settings window of the running program raises the runtime's restart flags, and the runtime's
// tick takes them.
TEST_F(MainWindowTest, ASavedSettingsWindowRaisesTheRestartsTheTickTakes) {
    TFVendrill* w = Open();
    TSettingsServices services = w->Runtime().SettingsServices();
    services.DeviceNames = [] { return std::vector<String>{"Studio Mic"}; };
    auto* settings = new TFSettings(Application, services);
    settings->EIName->SetText("Another Radio");
    ASSERT_TRUE(settings->StoreSetting());
    settings->Free();
    TSettingsChanges& changes = w->Runtime().Changes();
    EXPECT_TRUE(changes.DeviceChanged) << "a device was chosen";
    EXPECT_TRUE(changes.StreamInfoChanged) << "the station's name changed";
    w->Runtime().Tick()->TimerWork();
    EXPECT_FALSE(changes.DeviceChanged);
    EXPECT_FALSE(changes.StreamInfoChanged);
    w->Close();
    Pump();
    w->Free();
}

// A device restart sends the console's online streams back to Connect, to start again on the
// new capture (here a device that does not exist: the streams wait).
TEST_F(MainWindowTest, ADeviceRestartSendsTheConsolesOnlineStreamsToConnect) {
    WriteSettings("[Setting]\nDevice=99\n[Stream001]\nMode=2\nURL=stream.example\nPort=9\nAuto=0\n");
    TFVendrill* w = Open();
    ASSERT_EQ(w->Runtime().StationList().Count(), 1);
    const TStationPtr station = w->Runtime().StationList().Items(0);
    station->State = ssOnline;
    w->Runtime().Device().RestartDevice();
    EXPECT_EQ(w->Runtime().Device().Mode(), TDeviceMode::dmRetrying);
    EXPECT_EQ(station->State.load(), ssConnect);
    station->State = ssStop; // no question at the close
    w->Close();
    Pump();
    w->Free();
}

// The runtime's listener poll walks the runtime's streams: a stopped stream's stale count is
// cleared at its first poll.
TEST_F(MainWindowTest, TheListenerPollWalksTheConsolesStreams) {
    WriteSettings("[Stream001]\nMode=2\nURL=stream.example\nPort=9\nAuto=0\n");
    TFVendrill* w = Open();
    ASSERT_EQ(w->Runtime().StationList().Count(), 1);
    const TStationPtr station = w->Runtime().StationList().Items(0);
    station->MaxListeners = 5;
    ASSERT_NE(w->Runtime().Listeners(), nullptr);
    w->Runtime().Listeners()->Start();
    EXPECT_TRUE(
        WaitUntil([&] { return station->NextPoll.load() != 0 && station->MaxListeners.load() == 0; }));
    w->Close();
    Pump();
    w->Free();
}

// The runtime's tick has the tool bar follow the selected stream: one the connector stopped by
// itself shows Play without a click on its row.
TEST_F(MainWindowTest, TheTickKeepsPlayStopWithTheSelectedStream) {
    WriteSettings("[Stream001]\nMode=2\nURL=stream.example\nPort=9\nAuto=0\n");
    TFVendrill* w = Open();
    const TStationPtr station = w->Runtime().StationList().Items(0);
    station->State = ssConnect;
    w->SGStreams->SetCurrentRow(1);
    w->Runtime().Actions().SGStreamsClick();
    ASSERT_TRUE(w->Runtime().Actions().ShowsStop());
    station->State = ssStop; // as the connector leaves a stream whose encoder is missing
    w->Runtime().Tick()->TimerWork();
    EXPECT_FALSE(w->Runtime().Actions().ShowsStop());
    w->Close();
    Pump();
    w->Free();
}

// The runtime's tick shows the status of the runtime's mailer.
TEST_F(MainWindowTest, TheTickShowsTheMailersStatus) {
    TFVendrill* w = Open();
    w->Runtime().MailStatus().Set("E-mail sended");
    w->Runtime().Tick()->TimerWork();
    EXPECT_EQ(w->StatusPan->Caption(), "E-mail sended");
    w->Close();
    Pump();
    w->Free();
}

// The program's start scans the plug-in folder of the settings and gives the plug-ins it loads
// the application's window as their parent.
TEST_F(MainWindowTest, TheStartListsThePluginFolderAndParentsThePlugins) {
    WriteSettings("[Plugins]\nPath=" VD_TEST_DSP_DIR "\nFile1=dsp_half.so\n");
    TFVendrill* w = Open();
    TPluginHost& plugins = w->Runtime().Plugins();
    EXPECT_EQ(plugins.AvailablePlugins().Count(), 5);
    ASSERT_EQ(plugins.LoadedCount(), 1);
    ASSERT_TRUE(plugins.Loaded(0).Active);
    EXPECT_EQ(plugins.Loaded(0).Module->ParentWindow, static_cast<void*>(Application->Handle()));
    w->Close();
    Pump();
    EXPECT_EQ(plugins.LoadedCount(), 0); // the close unloads them
    w->Free();
}

// A plug-in added in the chooser whose start fails stays in the list, and the user reads why in
// the chooser and in the main log.
TEST_F(MainWindowTest, APluginThatDoesNotStartIsReportedInTheChooserAndTheLog) {
    WriteSettings("[Plugins]\nPath=" VD_TEST_DSP_DIR "\n");
    TFVendrill* w = Open();
    const String expected = "Can't load the plugin " VD_TEST_DSP_DIR "/dsp_failinit.so";
    std::vector<String> boxes, inUse;
    TskSkinData* chooserSkin = nullptr;
    {
        TModalLoopHookScope hook([&](TCustomForm& form) {
            if (auto* box = dynamic_cast<TskMessageForm*>(&form)) {
                boxes.push_back(box->MessageLabel->Caption());
                box->SetModalResult(mrOk);
                return;
            }
            auto& chooser = dynamic_cast<TFr_Filters&>(form);
            chooserSkin = chooser.LBPlugin->SkinData();
            for (const char* name : {"dsp_half.so", "dsp_failinit.so"}) {
                chooser.LBPlugin->SetItemIndex(chooser.LBPlugin->Items().IndexOf(name));
                hb->Click(RawButton::Left, chooser.SBFilterAdd->ClientToScreen({10, 10}));
                Pump();
            }
            for (int i = 0; i < chooser.LBUsePlugin->Items().Count(); ++i)
                inUse.push_back(chooser.LBUsePlugin->Items()[i]);
            chooser.Close();
        });
        hb->Click(RawButton::Left, w->SBPlugins->ClientToScreen({w->SBPlugins->Width() / 2, 8}));
        Pump();
    }
    EXPECT_EQ(boxes, std::vector<String>{expected});
    EXPECT_EQ(inUse, (std::vector<String>{"dsp_half.so", "dsp_failinit.so"}));
    EXPECT_EQ(chooserSkin, w->skSkinData1) << "the chooser shares the main window's skin";
    EXPECT_EQ(w->Runtime().Logs().MainLog().Items(0).Text, expected);
    ASSERT_EQ(w->Runtime().Plugins().LoadedCount(), 2);
    EXPECT_FALSE(w->Runtime().Plugins().Loaded(1).Active);
    w->Close();
    Pump();
    w->Free();
}

TEST_F(MainWindowTest, WithoutALanguageFileTheCreationStops) {
    ASSERT_EQ(::unlink(Dir.File("vendrill.English.lng").c_str()), 0);
    auto* w = new TFVendrill(Application, Paths);
    EXPECT_FALSE(w->Created());
    Pump();
    EXPECT_TRUE(Application->Terminated()) << "the program ends";
    EXPECT_TRUE(w->Runtime().Language().FileName().empty()) << "no language was chosen";
    w->Free();
}

TEST_F(MainWindowTest, TheStoredPlaceIsUsedWithinTheScreen) {
    struct Case {
        const char* settings;
        TRect expected; // left, top, client width, client height
        bool wholeScreen;
    };
    const Case cases[] = {
        {"PosX=-50\nPosY=5000\nPosW=300\nPosH=200\n", {0, 1060, 510, 420}, false},
        {"PosX=200\nPosY=100\nPosW=700\nPosH=500\n", {200, 100, 700, 500}, false},
        // Larger than the screen: the window is cut to the screen's size.
        {"PosX=0\nPosY=0\nPosW=5000\nPosH=3000\n", {0, 0, 0, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        WriteSettings(std::string("[Setting]\n") + c.settings);
        TFVendrill* w = Open();
        EXPECT_EQ(w->Left(), c.expected.Left);
        EXPECT_EQ(w->Top(), c.expected.Top);
        if (c.wholeScreen) {
            EXPECT_EQ(w->Width(), 1920);
            EXPECT_EQ(w->Height(), 1080);
        } else {
            EXPECT_EQ(w->ClientWidth(), c.expected.Right);
            EXPECT_EQ(w->ClientHeight(), c.expected.Bottom);
        }
        w->Free();
    }
}

// The caption buttons' hints follow the language, which the frame reads only when told.
TEST_F(MainWindowTest, ALanguageChangeRereadsTheFrameHints) {
    Dir.Write("vendrill.Other.lng", "[Constants]\nLanguage=Other\nCLOSEBUTTON_HINT=Shut\n"
                                    "[FVendrill]\nSBSetting.Hint=Settings (other)\n");
    WriteSettings("[Setting]\nLanguage=Other.lng\n");
    TFVendrill* w = Open(FindResource("SKIN", "QUILLMARSH"));
    ASSERT_FALSE(w->skSkinData1->Empty());
    auto closeHint = [&] {
        for (const TskActiveSkinObject* o : w->skSkinForm1->Objects().List())
            if (o->Command() == cmClose) return o->HintText;
        return String("no close button");
    };
    struct Step {
        const char* file;
        const char* hint;
        const char* settingHint;
    };
    const Step steps[] = {{nullptr, "Shut", "Settings (other)"},
                          {"English.lng", "Close", "Edit settings"},
                          {"Other.lng", "Shut", "Settings (other)"}};
    for (const Step& step : steps) {
        if (step.file) {
            ASSERT_TRUE(w->Runtime().Language().SelectFile(step.file));
            w->Language_Change();
        }
        EXPECT_EQ(closeHint(), step.hint);
        EXPECT_EQ(w->SBSetting->Hint(), step.settingHint);
    }
    // The device label keeps the device message whatever the file says of it.
    EXPECT_EQ(w->LabDevice->Caption(), w->Runtime().Device().DeviceLabel());
}

// The grids as the program loads them from its form: row selection without grid lines, the
// log's time column 111 pixels wide and sizable by the user, the stream list's columns not.
TEST_F(MainWindowTest, TheGridsAsTheFormGivesThem) {
    TFVendrill* w = Open();
    struct Case {
        TskSkinStringGrid* Grid;
        TGridOptions Options;
    } cases[] = {{w->SGStreams, goRowSelect}, {w->SGLog, goRangeSelect | goColSizing | goRowSelect}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Grid->Name());
        EXPECT_EQ(c.Grid->Options(), c.Options);
        EXPECT_EQ(c.Grid->BorderStyle(), gbsNone);
        EXPECT_EQ(c.Grid->Color(), clGrayText);
        EXPECT_EQ(c.Grid->GridLineColor(), clWindowText);
        EXPECT_EQ(c.Grid->FixedCols(), 0);
        EXPECT_EQ(c.Grid->FixedRows(), 1);
        EXPECT_EQ(c.Grid->DefaultCellHeight(), 20);
        EXPECT_TRUE(c.Grid->UseSkinCellHeight());
        EXPECT_TRUE(c.Grid->UseSkinFont());
        EXPECT_EQ(c.Grid->SkinDataName(), "grid");
        EXPECT_EQ(c.Grid->DefaultRowHeight(), 20) << "no skin: the form's cell height";
    }
    ASSERT_EQ(w->SGLog->GetColWidths(0), 111);
    // The line after the time column, in the header row: dragged 40 pixels to the right.
    hb->ButtonDown(RawButton::Left, w->SGLog->ClientToScreen({111, 5}));
    Pump();
    EXPECT_EQ(w->SGLog->GridState(), gsColSizing);
    hb->MouseMove(w->SGLog->ClientToScreen({151, 5}));
    hb->ButtonUp(RawButton::Left, w->SGLog->ClientToScreen({151, 5}));
    Pump();
    EXPECT_EQ(w->SGLog->GetColWidths(0), 151);
    w->Runtime().Logs().WriteMainLog("one more line");
    EXPECT_EQ(w->SGLog->GetColWidths(0), 151) << "a new log line keeps the user's width";

    const int first = w->SGStreams->GetColWidths(0);
    hb->ButtonDown(RawButton::Left, w->SGStreams->ClientToScreen({first, 5}));
    Pump();
    EXPECT_NE(w->SGStreams->GridState(), gsColSizing);
    hb->ButtonUp(RawButton::Left, w->SGStreams->ClientToScreen({first, 5}));
    Pump();
    w->Free();

    // With a skin the rows take the height of the skin's grid cell. The program's skin draws
    // that cell as high as the form's default: a skin with a taller one tells them apart.
    w = Open(FindResource("SKIN", "QUILLMARSH"));
    ASSERT_FALSE(w->skSkinData1->Empty());
    const int index = w->skSkinData1->IndexOfControlRecord("grid");
    ASSERT_NE(index, -1);
    auto* grid = dynamic_cast<TskDataSkinGridControl*>(w->skSkinData1->ControlRecord(index));
    ASSERT_NE(grid, nullptr);
    for (TskSkinStringGrid* g : {w->SGStreams, w->SGLog})
        EXPECT_EQ(g->DefaultRowHeight(), grid->selectcellrect.Height()) << g->Name();
    grid->selectcellrect.Bottom = grid->selectcellrect.Top + 27;
    w->skSkinData1->BroadcastSkinMessage(WM_SKINLOADED);
    Pump();
    for (TskSkinStringGrid* g : {w->SGStreams, w->SGLog}) {
        EXPECT_EQ(g->DefaultRowHeight(), 27) << g->Name();
        EXPECT_EQ(g->GetRowHeights(1), 27) << g->Name();
    }
}

// A language with wider column titles: the first column gives up the room at once, so the
// columns still fill the grid exactly, before any resize.
TEST_F(MainWindowTest, ALanguageChangeSharesTheStreamColumnsOutAgain) {
    Dir.Write("vendrill.Wide.lng", "[Constants]\nLanguage=Wide\n"
                                   "[FVendrill]\nSGStreams.3.1=Codec type\n");
    TFVendrill* w = Open();
    auto spread = [&] {
        int sum = 0;
        for (int c = 0; c < w->SGStreams->ColCount(); ++c)
            sum += w->SGStreams->GetColWidths(c);
        return sum;
    };
    ASSERT_EQ(spread(), w->SGStreams->Width() - 1);
    const int before = w->SGStreams->GetColWidths(2);
    ASSERT_TRUE(w->Runtime().Language().SelectFile("Wide.lng"));
    w->Language_Change();
    EXPECT_GT(w->SGStreams->GetColWidths(2), before) << "the wider title widened its column";
    EXPECT_EQ(spread(), w->SGStreams->Width() - 1);
}

// The layout handlers at the smallest size and at a large one: panels keep their minimum, the
// device panel's buttons stay at its right edge, the tool bar is shared out to its end.
TEST_F(MainWindowTest, TheLayoutFollowsTheWindowSize) {
    TFVendrill* w = Open();
    for (const TSize client : {TSize{510, 420}, TSize{1200, 800}, TSize{300, 200}}) {
        SCOPED_TRACE(std::to_string(client.cx) + "x" + std::to_string(client.cy));
        w->SetClientWidth(client.cx);
        w->SetClientHeight(client.cy);
        Pump();
        EXPECT_GE(w->ClientWidth(), 510);
        EXPECT_GE(w->ClientHeight(), 420);
        EXPECT_GE(w->Pan_Streams->ClientHeight(), 60);
        EXPECT_GE(w->Pan_Log->Height(), 55);
        EXPECT_EQ(w->SBPlugins->Left() + w->SBPlugins->Width(), w->Pan_Work->ClientWidth() - 4);
        EXPECT_EQ(w->SBSetting->Left() + w->SBSetting->Width(), w->SBPlugins->Left() - 4);
        EXPECT_EQ(w->LabDevice->Left() + w->LabDevice->Width(), w->SBSetting->Left() - 4);
        EXPECT_EQ(w->PanLed->Left() + w->PanLed->Width(), w->SBPlugins->Left() + w->SBPlugins->Width());
        EXPECT_EQ(w->Led->Picture().Width(), w->Led->Width());
        EXPECT_EQ(w->SBPlayStop->Left() + w->SBPlayStop->Width(), w->TB_Streams->ClientWidth() - 2);
        EXPECT_EQ(w->SBAdd->Width(), w->TB_Streams->ClientWidth() / 7);
    }
    // The splitter gives the log no more room than leaves the streams their 90 pixels.
    int size = w->ClientHeight();
    bool accept = true;
    w->SplitterCanResize(w->Splitter, size, accept);
    EXPECT_FALSE(accept);
    size = 60;
    w->SplitterCanResize(w->Splitter, size, accept);
    EXPECT_TRUE(accept);
}

// A log made tall (as the splitter lets it) and then a window made small: the log gives way, so
// the streams keep their room and the device panel stays uncovered.
TEST_F(MainWindowTest, ShrinkingAWindowWithATallLogKeepsTheStreamsAndTheDevicePanel) {
    TFVendrill* w = Open();
    w->SetClientWidth(1200);
    w->SetClientHeight(800);
    Pump();
    // The user drags the splitter up until the log is 600 pixels high.
    const TPoint grab = w->Splitter->ClientToScreen({20, w->Splitter->Height() / 2});
    const int rise = 600 - w->Pan_Log->Height();
    hb->MouseMove(grab);
    hb->ButtonDown(RawButton::Left, grab);
    hb->MouseMove({grab.X, grab.Y - rise / 2});
    hb->MouseMove({grab.X, grab.Y - rise});
    hb->ButtonUp(RawButton::Left, {grab.X, grab.Y - rise});
    Pump();
    ASSERT_EQ(w->Pan_Log->Height(), 600);
    EXPECT_EQ(w->Pan_Log->Top() + w->Pan_Log->Height(), w->skSkinStatusBar1->Top()) << "above the status bar";
    for (const TSize client : {TSize{800, 600}, TSize{510, 420}, TSize{300, 200}}) {
        SCOPED_TRACE(std::to_string(client.cx) + "x" + std::to_string(client.cy));
        w->SetClientWidth(client.cx);
        w->SetClientHeight(client.cy);
        Pump();
        const int work = w->Pan_Work->Top() + w->Pan_Work->Height();
        EXPECT_EQ(w->Pan_Streams->Top(), work);
        EXPECT_GE(w->Pan_Streams->ClientHeight(), 90) << "the streams keep their rows";
        EXPECT_LE(w->Pan_Streams->Top() + w->Pan_Streams->Height(), w->Splitter->Top());
        EXPECT_GE(w->Pan_Log->Top(), work) << "the log covers the device panel";
        EXPECT_GE(w->Pan_Log->Top(), w->Splitter->Top() + w->Splitter->Height());
        EXPECT_GE(w->Pan_Log->Height(), 55);
        EXPECT_LE(w->Pan_Log->Top() + w->Pan_Log->Height(), w->skSkinStatusBar1->Top());
    }
    // Dragged far down, the log keeps its smallest height.
    const TPoint from = w->Splitter->ClientToScreen({20, w->Splitter->Height() / 2});
    hb->ButtonDown(RawButton::Left, from);
    hb->MouseMove({from.X, from.Y + 150});
    hb->ButtonUp(RawButton::Left, {from.X, from.Y + 150});
    Pump();
    EXPECT_EQ(w->Pan_Log->Height(), 55);
    EXPECT_EQ(w->Pan_Log->Top() + w->Pan_Log->Height(), w->skSkinStatusBar1->Top());
}

// The user drags the skinned frame's corner far inwards and back out: the form's and the
// panels' limits hold during the drag as for every other size, and the log keeps its rows.
TEST_F(MainWindowTest, AFrameDragKeepsTheWindowsLimits) {
    TFVendrill* w = Open();
    w->SetBounds(100, 100, 900, 700);
    Pump();
    const int logHeight = w->Pan_Log->Height();
    const TPoint corner{w->Left() + w->Width() - 1, w->Top() + w->Height() - 1};
    ASSERT_EQ(SendMessage(w->Handle(), WM_NCHITTEST, 0, MakeLParam(corner.X, corner.Y)), HTBOTTOMRIGHT);
    auto drag = [&](TPoint from, TPoint to) {
        hb->MouseMove(from);
        Pump();
        hb->ButtonDown(RawButton::Left, from);
        hb->MouseMove({(from.X + to.X) / 2, (from.Y + to.Y) / 2});
        hb->MouseMove(to);
        hb->ButtonUp(RawButton::Left, to);
        Pump();
    };
    drag(corner, {w->Left() + 200, w->Top() + 43});
    EXPECT_GE(w->ClientWidth(), 510);
    EXPECT_GE(w->ClientHeight(), 420);
    EXPECT_GE(w->Pan_Streams->ClientHeight(), 60);
    EXPECT_LE(w->Pan_Streams->Top() + w->Pan_Streams->Height(), w->Pan_Log->Top()) << "panels overlap";
    // Back to the first size: the log has its rows again.
    drag({w->Left() + w->Width() - 1, w->Top() + w->Height() - 1}, corner);
    EXPECT_EQ(w->Width(), 900);
    EXPECT_EQ(w->Height(), 700);
    EXPECT_EQ(w->Pan_Log->Height(), logHeight);
}

} // namespace
} // namespace vd::test
