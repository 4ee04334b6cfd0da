#pragma once
// What the main window runs and shows besides its components: the language, the views of the
// meter, the device, the stream and log grids, the tool bar and the tick, and the worker threads
// with the title port and sender (owned here, built here in order by Start and stopped here in
// order by Stop).
#include "app/core/ConsoleSettings.h"
#include "app/core/Engine.h"
#include "app/core/Language.h"
#include "app/core/ProgramPaths.h"
#include "app/core/SettingsChanges.h"
#include "app/plugins/VDPlugIns.h"
#include "app/streams/Connector.h"
#include "app/streams/Listeners.h"
#include "app/streams/Mailer.h"
#include "app/streams/Titles.h"
#include "app/ui/console/ConsoleTick.h"
#include "app/ui/console/DeviceStarter.h"
#include "app/ui/console/LogView.h"
#include "app/ui/console/MeterView.h"
#include "app/ui/console/StreamActions.h"
#include "app/ui/console/StreamGridView.h"
#include "app/ui/settings/SettingsWindow.h"

#include <functional>
#include <memory>

namespace vd {

class TskSkinMessage;
class TskSkinProgressDialog;
class TskSkinStringGrid;
class TskTrayIcon;

// The window's components the console shows on and reads; they outlive the runtime.
struct TConsoleComponents {
    TImage* Led = nullptr;             // the level meter
    TskSkinLabel* LabDevice = nullptr; // the device's name or trouble
    TTimer* Timer = nullptr;           // the device start's retries, then the tick
    TskSkinStringGrid* SGStreams = nullptr;
    TskSkinStringGrid* SGLog = nullptr;
    TStreamButtons Buttons;                  // the stream tool bar
    TskSkinMessage* MSG = nullptr;           // the tool bar's questions
    TskSkinStatusPanel* StatusPan = nullptr; // the mailer's status
    TskTrayIcon* TrayIcon = nullptr;         // the settings' hide-in-tray at the start
};

// The window's own steps in the middle of the console's start.
struct TConsoleStartHooks {
    std::function<void()> Open;      // its caption and the application's handlers, once there is a language
    std::function<void()> Translate; // its texts, once the settings chose the language
    std::function<void()> Place;     // its place and size, once the workers are made
};

class TConsoleRuntime {
public:
    // The views take the window's components, which must exist; paths: the program's files.
    TConsoleRuntime(const TConsoleComponents& components, const TProgramPaths& paths);
    ~TConsoleRuntime();
    TConsoleRuntime(const TConsoleRuntime&) = delete;
    TConsoleRuntime& operator=(const TConsoleRuntime&) = delete;

    // Where the program's settings and language files are; fixed for the run.
    const TProgramPaths& Paths() const { return FPaths; }
    // The program's language files; Start chooses one. Every part that shows a
    // text gets it from here; workers read its texts' snapshots.
    TLanguage& Language() { return FLanguage; }
    // The settings of the run: read by Start from the file, changed by the settings and
    // plug-in windows; the GUI thread reads them directly, workers through copies.
    TConsoleSettings& Settings() { return FSettings; }
    // The streams: membership and configuration change on the GUI thread, the workers walk
    // snapshots.
    TStationList& StationList() { return FStationList; }
    // The DSP plug-ins: loaded and unloaded on the GUI thread (the start, the chooser, the
    // close), their chain run by the capture thread.
    TPluginHost& Plugins() { return FPlugins; }
    TMeterView& Meter() { return FMeter; }
    TLogView& Logs() { return FLogs; }
    TStreamGridView& Streams() { return FStreams; }
    TDeviceStarter& Device() { return FDevice; }
    TStreamActions& Actions() { return FActions; }
    // Notifications: queued by the tick and the settings window's test, sent by the mailer,
    // whose status the tick and the settings window show.
    TMailQueue& MailQueue() { return FMailQueue; }
    TMailStatus& MailStatus() { return FMailStatus; }
    // Raised by a confirmed settings window, taken by the tick.
    TSettingsChanges& Changes() { return FChanges; }
    // What a settings window opened now needs of the console.
    TSettingsServices SettingsServices();
    // The main window's stored skin, which the windows opened from here load (nullptr until the
    // main window's skin is read: they stay unskinned).
    void SetStoredSkin(const TskCompressedStoredSkin* skin);
    // Made with the workers (the tick resumes them).
    TConsoleTick* Tick() const { return FTick.get(); }

    // The workers: made idle by Start, started by the first tick.
    void CreateWorkers();
    void StartWorkers();
    // The settings' hide-in-tray belongs to the start: once the user opened the settings, the
    // first tick that their confirmation brings leaves the window alone.
    void CancelStartHide() { FStartHidePending = false; }
    bool StartHidePending() const { return FStartHidePending; }
    TConnector* Connector() const { return FConnector.get(); }
    TListeners* Listeners() const { return FListeners.get(); }
    TEmailer* Emailer() const { return FEmailer.get(); }
    TTitleSender* TitleSender() const { return FTitleSender.get(); }
    TTitleSource& TitleSource() { return FTitleSource; }

    // Builds the console in the order its parts need, each step told to OnStartStep: the
    // language (false when there is no language file: nothing else is done, and the caller ends
    // the program), the window's own opening, the views (main log, meter, stream columns), the plug-in list,
    // the settings (which scan the plug-in folder), the streams, the window's translation, the idle workers,
    // the window's placement, the rows, the plug-in chain, the device, the main log shown. The
    // window calls it once.
    bool Start(const TConsoleStartHooks& window);
    std::function<void(const char* Step)> OnStartStep;

    // Takes the console down in the order the threads need: the title port, the listener and
    // mailer threads (progress 30..70), the connector and title sender (70..90), every encoder,
    // the capture (100), then the streams, plug-ins, main log and mail queue. The workers are
    // awaited with messages answered and the progress shown in `progress`; nullptr: the program
    // goes without its loop, so nothing is shown or answered meanwhile. Once only.
    void Stop(TskSkinProgressDialog* progress);
    bool Stopped() const { return FStopped; }
    // Called after each step of Stop with its name (tests follow the order with it).
    std::function<void(const char* Step)> OnStopStep;

private:
    void HideInTrayAtStart();
    class TStopProgress;
    void StopListenersAndMailer(TStopProgress& progress);
    void StopConnector(TStopProgress& progress);
    void FreeConsole(TStopProgress& progress);
    void StopStep(const char* step);
    void StartStep(const char* step);

    const TConsoleComponents FComponents;
    const TProgramPaths FPaths;
    const TMonotonicClock FClock{}; // the tick's, the device start's and the stream rows' time
    TLanguage FLanguage;            // first: every part below reads them
    TConsoleSettings FSettings;
    bool FStartHidePending = true;
    bool FStopped = false;
    const TskCompressedStoredSkin* FStoredSkin = nullptr;
    TStationList FStationList; // before everything that reads it
    TPluginHost FPlugins;      // before the capture, which runs its chain
    TTitleSource FTitleSource;
    TMailQueue FMailQueue;
    TMailStatus FMailStatus;
    TSettingsChanges FChanges;
    TMeterView FMeter;
    TLogView FLogs;
    TStreamGridView FStreams;
    TDeviceStarter FDevice;
    TStreamActions FActions;
    std::unique_ptr<TConsoleTick> FTick;
    // Last: they stop before anything they read goes.
    std::unique_ptr<TTitleSender> FTitleSender;
    std::unique_ptr<TConnector> FConnector;
    std::unique_ptr<TListeners> FListeners;
    std::unique_ptr<TEmailer> FEmailer;
};

} // namespace vd
