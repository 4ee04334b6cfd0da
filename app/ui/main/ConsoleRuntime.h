#pragma once
// What the main window runs and shows besides its components: the language, the views of the
// meter, the device, the stream and log grids, the tool bar and the tick, and the worker threads
// with the title port and sender (owned here; the window's close stops them in order).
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

#include <memory>

namespace vd {

class TFVendrill;

class TConsoleRuntime {
public:
    // The views take the window's components, which must exist; paths: the program's files.
    TConsoleRuntime(TFVendrill& form, const TProgramPaths& paths);
    ~TConsoleRuntime();
    TConsoleRuntime(const TConsoleRuntime&) = delete;
    TConsoleRuntime& operator=(const TConsoleRuntime&) = delete;

    // Where the program's settings and language files are; fixed for the run.
    const TProgramPaths& Paths() const { return FPaths; }
    // The program's language files; the window's creation chooses one. Every part that shows a
    // text gets it from here; workers read its texts' snapshots.
    TLanguage& Language() { return FLanguage; }
    // The settings of the run: read by the creation from the file, changed by the settings and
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
    // Made with the workers (the tick resumes them).
    TConsoleTick* Tick() const { return FTick.get(); }

    // The workers: made idle by the window's creation, started by the first tick.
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
    void FreeListeners() { FListeners.reset(); }
    void FreeConnector() { FConnector.reset(); }
    void FreeEmailer() { FEmailer.reset(); }
    void FreeTitleSender() { FTitleSender.reset(); }

private:
    void HideInTrayAtStart();

    TFVendrill& FForm;
    const TProgramPaths FPaths;
    const TMonotonicClock FClock{}; // the tick's, the device start's and the stream rows' time
    TLanguage FLanguage;            // first: every part below reads them
    TConsoleSettings FSettings;
    bool FStartHidePending = true;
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
