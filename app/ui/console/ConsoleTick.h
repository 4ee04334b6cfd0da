#pragma once
// The main window's 30 ms tick (TimerWork): the first tick resumes the worker threads, then every
// tick restarts what the settings changed, steps the meter and every stream, serves the title
// source, hands a new title to the streams, refreshes the stream rows and the log, and shows the
// mailer's status. GUI thread only.
#include "skin/controls/Forward.h"
#include <functional>

namespace vd {

class TClockSource;
class TConsoleSettings;
class TDeviceStarter;
class TLanguage;
class TLogView;
class TMailStatus;
class TStationList;
struct TSettingsChanges;
class TStreamActions;
class TStreamGridView;
class TTitleSender;
class TTitleSource;

struct TConsoleTickLinks {
    TDeviceStarter* Device = nullptr;
    TStreamGridView* Streams = nullptr;
    TStreamActions* Actions = nullptr; // the tool bar follows the selected stream's state
    TLogView* Logs = nullptr;
    TTitleSource* Titles = nullptr;
    TTitleSender* TitleSender = nullptr; // woken for Online streams with a title waiting
    TskSkinStatusPanel* StatusPan = nullptr;
    TMailStatus* MailStatus = nullptr;    // the mailer's status, shown in StatusPan
    TSettingsChanges* Changes = nullptr;  // what a confirmed settings window asks to restart
    std::function<void()> ResumeThreads;  // connector, listener thread, mailer (and title sender)
    std::function<void()> WakeConnector;  // a stream in Connect is due
    std::function<void()> MinimizeToTray; // the settings' ToTray, on the first tick
};

class TConsoleTick {
public:
    // stations: the console's list; the language gives the lines the streams log; the settings
    // the tray and title choices; the clock times every tick. All outlive the tick.
    TConsoleTick(TStationList& stations, const TLanguage& language, const TConsoleSettings& settings,
                 const TClockSource& clock, TConsoleTickLinks links)
        : FStations(stations), FLanguage(language), FSettings(settings), FClock(clock),
          FLinks(std::move(links)) {}

    void TimerWork();
    bool FirstTickPending() const { return FFirstTickPending; }

private:
    TStationList& FStations;
    const TLanguage& FLanguage;
    const TConsoleSettings& FSettings;
    const TClockSource& FClock;
    TConsoleTickLinks FLinks;
    bool FFirstTickPending = true;
};

} // namespace vd
