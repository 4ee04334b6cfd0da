// The console's start: the language, the window's opening, the views, the plug-in list, the settings and
// streams, the idle workers, the rows, the plug-in chain and the device, with the window's own steps between.
#include "app/capture/Capture.h"
#include "app/core/SettingsFile.h"
#include "app/core/StationStore.h"
#include "app/ui/main/ConsoleRuntime.h"
#include "platform/vcl/Screen.h"

namespace vd {

bool TConsoleRuntime::Start(const TConsoleStartHooks& window) {
    // The language first: without a file there is nothing to show, and nothing else starts.
    if (!FLanguage.SelectFromIni(FPaths.SettingsFile(), "Setting", "English")) return false;
    StartStep("Language");
    if (window.Open) window.Open();
    StartStep("Window");
    // The main log, which is shown; an unlit meter; the stream columns' widths.
    FLogs.MainLog().Clear();
    FLogs.ShowMainLog();
    FLogs.WriteMainLog(FLanguage.GetMessage("InitProg"));
    FDevice.DrawMeterScale();
    FStreams.SetColumnWidths();
    StartStep("Views");
    FPlugins.InitPlugins();
    StartStep("Plugins");
    FLogs.WriteMainLog(FLanguage.GetMessage("ReadSettings"));
    // The read lists the plug-in folder as soon as it knows it.
    ReadSettings(FPaths, FSettings, TSize{Screen->Width(), Screen->Height()},
                 [this](const String& folder) { FPlugins.ScanPlugins(folder); });
    StartStep("Settings");
    ReadStations(FPaths.SettingsFile(), FStationList);
    StartStep("Streams");
    // The window's texts follow the language the settings chose, the stream columns' titles too.
    if (window.Translate) window.Translate();
    StartStep("Translation");
    CreateWorkers(); // idle until the first tick
    StartStep("Workers");
    // The window's place and size, from the settings just read.
    if (window.Place) window.Place();
    StartStep("Placement");
    FStreams.ShowStations();
    StartStep("Rows");
    FDevice.Capture().StartPlugins();
    StartStep("PluginChain");
    FLogs.WriteMainLog(FLanguage.GetMessage("StartDevice"));
    FDevice.StartDevice();
    StartStep("Device");
    // The main log is shown first, whatever stream the grid selects.
    FActions.SGStreamsClick();
    FLogs.ShowMainLog();
    StartStep("MainLog");
    return true;
}

void TConsoleRuntime::StartStep(const char* step) {
    if (OnStartStep) OnStartStep(step);
}

} // namespace vd
