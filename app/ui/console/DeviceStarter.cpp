#include "app/ui/console/DeviceStarter.h"

#include "app/core/ConsoleSettings.h"
#include "app/core/Engine.h"
#include "app/core/Language.h"
#include "app/core/SettingsChanges.h"
#include "app/core/StationList.h"
#include "app/streams/Mailer.h"
#include "app/streams/StreamConsole.h"
#include "app/streams/StreamTexts.h"
#include "app/ui/WaitMessage.h"
#include "app/ui/console/LogView.h"
#include "app/ui/console/MeterView.h"
#include "platform/vcl/Timer.h"
#include "skin/controls/SkinLabel.h"

#include <utility>

namespace vd {

TDeviceStarter::TDeviceStarter(TTimer* timer, TskSkinLabel* labDevice, TMeterView& meter, TLogView& logs,
                               const TLanguage& language, const TConsoleSettings& settings,
                               TStationList& stations, TSettingsChanges& changes, TPluginHost& plugins,
                               const TClockSource& clock, std::function<void()> tick)
    : FTimer(timer), FLabel(labDevice), FMeter(meter), FLogs(logs), FLanguage(language), FSettings(settings),
      FStations(stations), FChanges(changes), FClock(clock),
      FTick(std::move(tick)), FWait{[this](const String& text) { return FWaitMessage.Show(text); },
                                    [this] { FWaitMessage.Close(); }},
      FCapture(*this, language, settings, plugins, clock) {
    if (FTimer) {
        FTimer->SetEnabled(false);
        FTimer->SetInterval(WaitIntervalMs);
        // One handler for both uses of the timer; what it runs follows the mode.
        FTimer->SetOnTimer([this](TObject*) {
            // While a named device is awaited the tick runs too: its streams are off air, their
            // mails are due, and the threads that send them start with the first tick.
            if (FMode == TDeviceMode::dmWaiting) {
                StartDevice();
                if (FMode != TDeviceMode::dmWaiting) return; // the tick follows at its own pace
            }
            if (FTick) {
                FTickRuns = true;
                FTick();
            }
        });
    }
}

TDeviceStarter::~TDeviceStarter() {
    FClosing = true;
    if (FTimer) {
        FTimer->SetEnabled(false);
        FTimer->SetOnTimer(nullptr);
    }
    FCapture.StopRecord();
}

void TDeviceStarter::SetTimer(bool enabled, unsigned interval) {
    if (!FTimer) return;
    FTimer->SetInterval(interval);
    FTimer->SetEnabled(enabled);
}

void TDeviceStarter::StartDevice() {
    SetTimer(false, WaitIntervalMs);
    // While waiting, the window's close is seen within 50 ms, but the list is made again only
    // at its own pace.
    const bool freshList = FMode != TDeviceMode::dmWaiting || FFreshList;
    FFreshList = false;
    // A failure here is the first of the retries that follow it, and logged once with them.
    FLastRetryLine.clear();
    FRetrying = true;
    const TStartDeviceResult result = FCapture.StartDevice(freshList);
    FRetrying = false;
    const std::uint64_t now = FClock.Milliseconds();
    switch (result) {
    case TStartDeviceResult::sdStarted:
        FMode = TDeviceMode::dmRunning;
        FAbsentTold = false;
        SetTimer(true, TickIntervalMs);
        break;
    case TStartDeviceResult::sdWaiting:
        // An absent device keeps its streams off air as a lost one does, told once.
        if (!FAbsentTold) TellLost(FSettings.AppSettings.DeviceName, now);
        FAbsentTold = true;
        FMode = TDeviceMode::dmWaiting;
        SetTimer(true, WaitIntervalMs);
        break;
    case TStartDeviceResult::sdFailed:
        // A device that is there but does not open is awaited like a lost one: the tick runs
        // and tries it again by name.
        if (!FCapture.RunningDeviceName().empty()) {
            TellLost(FCapture.RunningDeviceName(), now);
            FMode = TDeviceMode::dmLost;
            SetTimer(true, TickIntervalMs);
            break;
        }
        FMode = TDeviceMode::dmOff;
        break;
    case TStartDeviceResult::sdMessage:
        // The user closed the wait window: once the tick runs it goes on without a device;
        // before, nothing runs until the settings window is confirmed.
        FMode = FTickRuns ? TDeviceMode::dmNoDevice : TDeviceMode::dmOff;
        if (FTickRuns) SetTimer(true, TickIntervalMs);
        break;
    }
}

void TDeviceStarter::SettingsConfirmed() {
    switch (FMode) {
    case TDeviceMode::dmOff:
        FChanges.DeviceChanged = false;
        FMode = TDeviceMode::dmWaiting; // the timer runs StartDevice again
        FFreshList = true;
        SetTimer(true, WaitIntervalMs);
        break;
    case TDeviceMode::dmNoDevice:
        FMode = TDeviceMode::dmRetrying; // the tick tries at once
        FRetryAt = 0;
        FFreshList = true;
        break;
    case TDeviceMode::dmWaiting:
    case TDeviceMode::dmRunning:
    case TDeviceMode::dmRetrying:
    case TDeviceMode::dmLost:
        break;
    }
}

void TDeviceStarter::RestartDevice() {
    if (FMode == TDeviceMode::dmWaiting) return; // the wait reads the settings anew each time
    FChanges.DeviceChanged = false;
    const String label = FLabelText;
    FLastRetryLine.clear();
    FRetrying = true; // a failure here is the first of the retries that follow
    // The device chosen in the settings, wherever the list holds it now; stops the running
    // capture first.
    const bool started = FCapture.StartRecord(FCapture.ChosenIndex(true));
    FRetrying = false;
    RestartStreams(FStations.Snapshot(), FClock.Milliseconds());
    if (started) {
        FMode = TDeviceMode::dmRunning;
        return;
    }
    // The tick goes on (streams, logs, titles); the device is tried again from it.
    FMode = TDeviceMode::dmRetrying;
    FRetryAt = FClock.Milliseconds() + RetryMs;
    const String text = StreamMessageText(*FLanguage.Texts(), "DeviceRetry",
                                          "The input device could not be restarted; trying again");
    FLogs.WriteMainLog(text);
    if (FLabelText == label) SetDeviceLabel(text); // the old device's name no longer holds
}

void TDeviceStarter::WatchDevice(std::uint64_t now) {
    // A stream the connector brought online on the lost capture after the loss was handled.
    if (FLostChannel != 0) TakeOffAir(OnlineStreams(FLostChannel), now);
    if (FMode != TDeviceMode::dmRunning || !FCapture.DeviceLost()) return;
    FLostChannel = FCapture.CaptureChannel.load();
    // Nothing new starts on the dead capture; the streams on it stop their encoders and wait
    // in Connect, without a connection, until a capture runs again.
    FCapture.Unpublish();
    TellLost(FCapture.RunningDeviceName(), now);
    FCapture.StopRecord();
    FMode = TDeviceMode::dmLost;
    FLastRetryLine.clear();
}

void TDeviceStarter::TellLost(const String& name, std::uint64_t now) {
    FLostName = name;
    FLostText = StreamMessageText(*FLanguage.Texts(), "DeviceLost",
                                  "The input device is lost; waiting for it to return:") +
                " " + FLostName;
    TakeOffAir(StreamsNotStopped(), now);
    SetDeviceLabel(FLostText);
    FLogs.WriteMainLog(FLostText);
    FRetryAt = now + LostRetryMs;
}

std::vector<TStationPtr> TDeviceStarter::OnlineStreams(std::uint32_t channel) const {
    std::vector<TStationPtr> online;
    for (const TStationPtr& s : FStations.Snapshot())
        if (s->State == ssOnline && s->Channel == channel) online.push_back(s);
    return online;
}

std::vector<TStationPtr> TDeviceStarter::StreamsNotStopped() const {
    std::vector<TStationPtr> streams;
    for (const TStationPtr& s : FStations.Snapshot())
        if (s->State != ssStop) streams.push_back(s);
    return streams;
}

void TDeviceStarter::TakeOffAir(const std::vector<TStationPtr>& streams, std::uint64_t now) {
    // Each stream kept off air has failed, whatever its state: one whose connection died a
    // moment before is in Delay or Connect, and no attempt of it will fail without a capture.
    // Its error mail is armed unless one for this outage already is or went (the arming is one
    // step with the connector's, under the stream's mail lock); its next connection arms the
    // restore mail.
    for (const TStationPtr& s : streams)
        ScheduleFailureMail(*s, now, FSettings.AppSettings, *FLanguage.Texts(), FLostText);
    RestartStreams(streams, now);
    for (const TStationPtr& s : streams)
        FLogs.OutLog(FLostText, s->Log());
}

void TDeviceStarter::RetryLost(std::uint64_t now) {
    FRetrying = true;
    const TStartDeviceResult result = FCapture.ReopenByName(FLostName);
    FRetrying = false;
    FRetryAt = now + LostRetryMs;
    if (result == TStartDeviceResult::sdStarted)
        FMode = TDeviceMode::dmRunning;
    else
        SetDeviceLabel(FLostText); // listed but not ready yet: still the lost device
}

void TDeviceStarter::RetryIfDue(std::uint64_t now) {
    if (now < FRetryAt) return;
    if (FMode == TDeviceMode::dmLost) return RetryLost(now);
    if (FMode != TDeviceMode::dmRetrying) return;
    FRetrying = true;
    const TStartDeviceResult result = FCapture.StartDevice(std::exchange(FFreshList, false));
    FRetrying = false;
    switch (result) {
    case TStartDeviceResult::sdStarted:
        FMode = TDeviceMode::dmRunning;
        break;
    case TStartDeviceResult::sdWaiting:
        FRetryAt = now + WaitIntervalMs;
        break;
    case TStartDeviceResult::sdFailed:
        FRetryAt = now + RetryMs;
        break;
    case TStartDeviceResult::sdMessage:
        FMode = TDeviceMode::dmNoDevice; // no device chosen, or the user closed the wait window
        break;
    }
}

String TDeviceStarter::CaptureProblem() const {
    if (FCapture.CaptureChannel.load() != 0) return String();
    if (!FLabelText.empty()) return FLabelText;
    return StreamMessageText(*FLanguage.Texts(), "ErrorStartDevice",
                             "Error start record device. Change settings");
}

void TDeviceStarter::ResizeMeter(int width, int height) {
    FMeter.Resize(width, height);
    DrawMeterScale();
}

void TDeviceStarter::DrawMeterScale() {
    const TSize size = FMeter.Size();
    FMeter.Paint(FCapture.Meter().DrawMeterScale(size.cx, size.cy));
}

void TDeviceStarter::ReapplyDeviceLabel() {
    if (FLabel && FLabel->Caption() != FLabelText) FLabel->SetCaption(FLabelText);
}

void TDeviceStarter::SetDeviceLabel(const String& text) {
    FLabelText = text;
    ReapplyDeviceLabel();
}

void TDeviceStarter::WriteMainLog(const String& text) {
    if (FRetrying) {
        // Retries repeat their failure every second: the log gets it once.
        if (text == FLastRetryLine) return;
        FLastRetryLine = text;
    }
    FLogs.WriteMainLog(text);
}

bool TDeviceStarter::ShowWaitMessage(const String& text) {
    return FWait.Show ? FWait.Show(text) : false;
}

void TDeviceStarter::CloseWaitMessage() {
    if (FWait.Close) FWait.Close();
}

TSize TDeviceStarter::MeterSize() {
    return FClosing ? TSize{0, 0} : FMeter.Size();
}

void TDeviceStarter::PaintMeter(const TMeterPaint& paint) {
    if (!FClosing) FMeter.Paint(paint);
}

} // namespace vd
