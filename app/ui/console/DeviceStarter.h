#pragma once
// Starting the recording device for the main window: the device label, the wait window while a
// named device is missing (retried on the window's timer every 50 ms, the main tick beside it),
// then the timer becomes the 30 ms main tick. A device missing or failing at the start keeps its
// streams off air as a lost one does. A restart that fails keeps the tick and retries the device
// from it. GUI thread only.
#include "app/capture/Capture.h"
#include "app/core/StationList.h"
#include "app/ui/WaitMessage.h"
#include "platform/rtl/String.h"
#include "platform/vcl/Forward.h"
#include "skin/controls/Forward.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace vd {

class TConsoleSettings;
class TLanguage;
class TLogView;
class TMeterView;
class TStationList;
struct TSettingsChanges;

enum class TDeviceMode {
    dmOff,      // no capture, nothing retries (no device chosen, or none to open)
    dmWaiting,  // the timer runs StartDevice every 50 ms (the wait window is up, or the
                // settings were confirmed), and the tick after it while the wait window is up
    dmRunning,  // capture runs; the timer is the main tick
    dmRetrying, // a restart failed: the tick runs on and tries the device again
    dmNoDevice, // the tick runs without capture: no device chosen or the wait was cancelled
    dmLost,     // the device failed, running or at its start: the streams wait, the tick
                // looks for it by name
};

class TDeviceStarter final : private TCaptureView {
public:
    static constexpr unsigned WaitIntervalMs = 50;
    static constexpr unsigned TickIntervalMs = 30;
    static constexpr std::uint64_t RetryMs = 1000; // after a failed restart
    // A lost device is looked for as often as the device list may be made again.
    static constexpr std::uint64_t LostRetryMs = TCapture::ListIntervalMs;

    struct TWaitWindow {
        std::function<bool(const String&)> Show; // false when the user closed the window
        std::function<void()> Close;
    };

    // tick: the main tick, run by the timer once capture runs; the language gives the messages,
    // the settings the device.
    // stations: the console's streams, which a restart or a lost device sends back to Connect.
    // changes: the console's restart flags, whose DeviceChanged a (re)start clears.
    // plugins: the console's plug-in host, whose chain the capture runs.
    // clock: times the retries, the restarted streams and the capture's device list. All outlive
    // the starter.
    TDeviceStarter(TTimer* timer, TskSkinLabel* labDevice, TMeterView& meter, TLogView& logs,
                   const TLanguage& language, const TConsoleSettings& settings, TStationList& stations,
                   TSettingsChanges& changes, TPluginHost& plugins, const TClockSource& clock,
                   std::function<void()> tick);
    ~TDeviceStarter() override;

    TCapture& Capture() { return FCapture; }
    TDeviceMode Mode() const { return FMode; }
    // Why streams cannot start now: the device's last message; empty while capture runs.
    String CaptureProblem() const;

    // StartDevice: at start-up and on the timer until the capture runs.
    void StartDevice();
    // SBSettingClick after a confirmed settings window: starts again when nothing runs or waits.
    void SettingsConfirmed();
    // The tick: DeviceChanged set (clears it, restarts device and streams).
    void RestartDevice();
    // The tick, every time: a running device that failed is given up, the streams wait for it
    // (in Connect) and it is looked for by name from then on.
    void WatchDevice(std::uint64_t now);
    // The tick, every time: after a failed restart or a lost device, the next try when its
    // time has come.
    void RetryIfDue(std::uint64_t now);

    void LedClick() { FCapture.LedClick(); }
    void ShowIndicator() { FCapture.ShowIndicator(); }
    // PanLedResize: the picture takes the new size and the scale is drawn again.
    void ResizeMeter(int width, int height);
    void DrawMeterScale();
    void StopRecord() { FCapture.StopRecord(); }

    // The label's text (the running device's name or the last device message); the window
    // shows it again after a translation rewrote the label.
    const String& DeviceLabel() const { return FLabelText; }
    void ReapplyDeviceLabel();

    // Tests replace the wait window (the starter's own TWaitMessage by default).
    void SetWaitWindow(TWaitWindow window) { FWait = std::move(window); }
    // The stored skin the default wait window loads.
    void SetWaitSkin(const TskCompressedStoredSkin* skin) { FWaitMessage.SetSkin(skin); }
    const TWaitMessage& WaitMessage() const { return FWaitMessage; }

private:
    // TCaptureView
    void SetDeviceLabel(const String& text) override;
    void WriteMainLog(const String& text) override;
    bool ShowWaitMessage(const String& text) override;
    void CloseWaitMessage() override;
    TSize MeterSize() override;
    void PaintMeter(const TMeterPaint& paint) override;

    void SetTimer(bool enabled, unsigned interval);
    // The device of that name is missing: label, main log, and every stream not stopped off air
    // with its line and error mail; it is looked for again after LostRetryMs.
    void TellLost(const String& name, std::uint64_t now);
    void RetryLost(std::uint64_t now);
    // The Online streams on the given capture channel.
    std::vector<TStationPtr> OnlineStreams(std::uint32_t channel) const;
    // Every stream the user has not stopped: the ones a lost device keeps off air.
    std::vector<TStationPtr> StreamsNotStopped() const;
    // Streams the lost device keeps off air: error mail, log line, the Online ones back to Connect.
    void TakeOffAir(const std::vector<TStationPtr>& streams, std::uint64_t now);

    TTimer* FTimer;
    TskSkinLabel* FLabel;
    TMeterView& FMeter;
    TLogView& FLogs;
    const TLanguage& FLanguage;
    const TConsoleSettings& FSettings;
    TStationList& FStations;
    TSettingsChanges& FChanges;
    const TClockSource& FClock;
    std::function<void()> FTick;
    TWaitMessage FWaitMessage; // the default wait window's state
    TWaitWindow FWait;
    TCapture FCapture;
    TDeviceMode FMode = TDeviceMode::dmOff;
    String FLabelText;
    std::uint64_t FRetryAt = 0;
    String FLostName;               // the lost device, looked for by this name
    String FLostText;               // what the label and the log say about it
    std::uint32_t FLostChannel = 0; // the lost device's capture channel
    bool FFreshList = false;        // the next StartDevice lists afresh (the settings were confirmed)
    bool FRetrying = false;         // while retrying the same failure is logged once
    String FLastRetryLine;
    bool FClosing = false;
    bool FTickRuns = false;   // the main tick has run once
    bool FAbsentTold = false; // the streams were told that the awaited device is absent
};

} // namespace vd
