#include "app/ui/main/ConsoleRuntime.h"

#include "app/capture/Capture.h"
#include "app/core/ProgramPaths.h"
#include "app/ui/station/StationWindow.h"
#include "platform/vcl/Application.h"
#include "skin/form/frame/SkinTrayIcon.h"

namespace vd {

TConsoleRuntime::TConsoleRuntime(const TConsoleComponents& components, const TProgramPaths& paths)
    : FComponents(components), FPaths(paths), FLanguage(FPaths.BaseName() + ".", FPaths.Folder()),
      FMeter(components.Led), FLogs(components.SGLog, FLanguage),
      FStreams(components.SGStreams, FStationList, FLanguage, FMailQueue, FClock),
      FDevice(components.Timer, components.LabDevice, FMeter, FLogs, FLanguage, FSettings, FStationList,
              FChanges, FPlugins, FClock,
              [this] {
                  if (FTick) FTick->TimerWork();
              }),
      FActions(
          components.Buttons, FStreams, FLogs, FLanguage, FPaths.SettingsFile(),
          [this](int index) {
              return EditStation(FStationList, FLanguage, FPaths.SettingsFile(), FStoredSkin, index);
          },
          ConfirmWithMessageBox(components.MSG)) {
    FActions.SetCaptureProblem([this] { return FDevice.CaptureProblem(); });
    // Plug-ins get the program's window as the parent of their own windows.
    FPlugins.SetParentWindow(Application->Handle());
}

TConsoleRuntime::~TConsoleRuntime() {
    FPlugins.SetParentWindow(nullptr);
    // Normally nothing is left: Stop took everything down in order.
    FTitleSource.ClosePort();
    FEmailer.reset();
    FListeners.reset();
    FConnector.reset();
    FTitleSender.reset();
}

void TConsoleRuntime::CreateWorkers() {
    FTitleSender = std::make_unique<TTitleSender>(FStationList);
    FConnector = std::make_unique<TConnector>(FStationList, FLanguage, FSettings, [this] {
        return static_cast<std::uint32_t>(FDevice.Capture().CaptureChannel.load());
    });
    FListeners = std::make_unique<TListeners>(FStationList);
    FEmailer = std::make_unique<TEmailer>(FMailQueue, FMailStatus, FSettings);
    TConsoleTickLinks links;
    links.Device = &FDevice;
    links.Streams = &FStreams;
    links.Actions = &FActions;
    links.Logs = &FLogs;
    links.Titles = &FTitleSource;
    links.TitleSender = FTitleSender.get();
    links.StatusPan = FComponents.StatusPan;
    links.MailStatus = &FMailStatus;
    links.Changes = &FChanges;
    links.ResumeThreads = [this] { StartWorkers(); };
    links.WakeConnector = [this] {
        if (FConnector) FConnector->Wake();
    };
    links.MinimizeToTray = [this] { HideInTrayAtStart(); };
    FTick = std::make_unique<TConsoleTick>(FStationList, FLanguage, FSettings, FClock, std::move(links));
}

void TConsoleRuntime::SetStoredSkin(const TskCompressedStoredSkin* skin) {
    FStoredSkin = skin;
    FDevice.SetWaitSkin(skin);
}

TSettingsServices TConsoleRuntime::SettingsServices() {
    return TSettingsServices{
        // The capture keeps the list the user chooses from, to open what was chosen.
        .DeviceNames = [this] { return FDevice.Capture().ListForChoice(); },
        // The mail test, already queued, goes out at once: not after the wait of a failed send,
        // and not only once the first tick (which needs a running device) has started the
        // mailer. A waiting notification is tried right after it.
        .MailTestStarted =
            [this] {
                if (!FEmailer) return;
                FEmailer->NextTry = 0;
                FEmailer->Start();
                FEmailer->Wake();
            },
        .MailQueue = FMailQueue,
        .MailStatus = FMailStatus,
        .Changes = FChanges,
        .Language = FLanguage,
        .Settings = FSettings,
        .Paths = FPaths,
        .Skin = FStoredSkin,
    };
}

void TConsoleRuntime::HideInTrayAtStart() {
    // Only the start hides the window, and only into an icon that really is in a notification
    // area: a first tick that comes after the user confirmed the settings, or a desktop without
    // a notification area, leaves the window where the user works with it.
    if (!FStartHidePending) return;
    FStartHidePending = false;
    TskTrayIcon* icon = FComponents.TrayIcon;
    if (!icon) return;
    icon->SetIconVisible(true);
    if (icon->IconShown())
        Application->Minimize();
    else
        icon->SetIconVisible(false);
}

void TConsoleRuntime::StartWorkers() {
    if (FConnector) FConnector->Start();
    if (FListeners) FListeners->Start();
    if (FEmailer) FEmailer->Start();
    if (FTitleSender) FTitleSender->Start();
}

} // namespace vd
