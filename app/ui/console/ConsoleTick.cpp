/*
 * Runs one console tick on the GUI thread in a fixed order: device restarts and checks, stream
 * restarts after a settings change, stream updates, title intake and hand-out, view refreshes, and
 * last the mail status. One snapshot, taken after the restarts, serves every later step, so each
 * step of a tick sees the same streams in the same order.
 */
#include "app/ui/console/ConsoleTick.h"

#include "app/core/ConsoleSettings.h"
#include "app/core/Engine.h"
#include "app/core/Language.h"
#include "app/core/SettingsChanges.h"
#include "app/core/StationList.h"
#include "app/streams/Mailer.h"
#include "app/streams/StreamConsole.h"
#include "app/streams/Titles.h"
#include "app/ui/console/DeviceStarter.h"
#include "app/ui/console/LogView.h"
#include "app/ui/console/StreamActions.h"
#include "app/ui/console/StreamGridView.h"
#include "skin/controls/SkinStatusPanel.h"

namespace vd {

void TConsoleTick::TimerWork() {
    // This runs once: the worker threads resume and the tray setting is applied only when the
    // window's first tick comes.
    if (FFirstTickPending) {
        FFirstTickPending = false;
        if (FLinks.ResumeThreads) FLinks.ResumeThreads();
        if (FSettings.AppSettings.ToTray && FLinks.MinimizeToTray) FLinks.MinimizeToTray();
    }
    const std::uint64_t now = FClock.Milliseconds();
    TSettingsChanges* changes = FLinks.Changes;
    if (FLinks.Device) {
        if (changes && changes->DeviceChanged) FLinks.Device->RestartDevice();
        FLinks.Device->WatchDevice(now);
        FLinks.Device->RetryIfDue(now);
    }
    // exchange(false) reads and clears the flag in one step, so a change flagged again during the
    // restart stays set for the next tick.
    if (changes && changes->StreamInfoChanged.exchange(false)) RestartStreams(FStations.Snapshot(), now);
    if (FLinks.Device) FLinks.Device->ShowIndicator();
    // One walk of the list per tick; nothing below adds or removes a stream.
    const std::vector<TStationPtr> stations = FStations.Snapshot();
    TTitleSender* sender = FLinks.TitleSender;
    // The wake callback is empty when there is no title sender.
    UpdateStation(stations, now, sender ? std::function<void()>([sender] { sender->Wake(); }) : nullptr);
    if (FLinks.WakeConnector && ConnectDue(stations, now)) FLinks.WakeConnector();

    if (FLinks.Titles) {
        // A nonzero TitleMode takes titles from the port; zero closes the port and reads the title
        // file. The two sources never run in the same tick.
        if (FSettings.AppSettings.TitleMode != 0) {
            const String failure = FLinks.Titles->ServePort(now, FSettings.AppSettings);
            if (!failure.empty() && FLinks.Logs) FLinks.Logs->WriteMainLog(failure);
        } else {
            // A port the user switched off takes no more titles.
            if (FLinks.Titles->PortActive()) FLinks.Titles->ClosePort();
            FLinks.Titles->CheckUpdateTitle(now, FSettings.AppSettings);
        }
        // Stream lines go through the log view when there is one, and through the free OutLog when
        // there is not.
        auto logLine = [this](TStationRecord& s, const String& line) {
            if (FLinks.Logs)
                FLinks.Logs->OutLog(line, s.Log());
            else
                OutLog(line, s.Log());
        };
        String title;
        // The new title is handed out first. Every stream that took it, unless its titles are
        // disabled, then has TitledConnect equal to Connects, so SendTitleOnConnect skips it and
        // never hands it the same title twice.
        if (FLinks.Titles->TakeNewTitle(title)) SendToStation(stations, title, logLine);
        SendTitleOnConnect(stations, FLinks.Titles->CurrentTitle(), *FLanguage.Texts(), logLine);
    }

    if (FLinks.Streams)
        for (std::size_t i = 0; i < stations.size(); ++i)
            FLinks.Streams->ShowStation(*stations[i], static_cast<int>(i), now);
    if (FLinks.Actions) FLinks.Actions->FollowSelectedState();
    // Lines the streams left pending went into their logs just now.
    if (FLinks.Logs) FLinks.Logs->RefreshIfChanged();

    String status;
    TMailStatus* mail = FLinks.MailStatus;
    // The caption is set only when TakeChanged answers true, so an unchanged status is not written
    // again on every tick.
    if (mail && mail->TakeChanged(status) && FLinks.StatusPan) FLinks.StatusPan->SetCaption(status);
}

} // namespace vd
