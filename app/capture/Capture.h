#pragma once
// The capture part of the main window: the device list, choosing and opening the device,
// the record and DSP callbacks, and the level meter's tick.
#include "app/capture/LevelMeter.h"
#include "app/capture/PeakLevels.h"
#include "platform/audio/AudioEngine.h"

#include <atomic>
#include <cstdint>
#include <vector>

namespace vd {

class TClockSource;
class TConsoleSettings;
class TLanguage;
class TPluginHost;

// What the capture shows; the main window implements it (LabDevice, the main log, the wait
// window, the image Led).
class TCaptureView {
public:
    virtual ~TCaptureView() = default;
    virtual void SetDeviceLabel(const String& text) = 0;
    virtual void WriteMainLog(const String& text) = 0;
    // True when the wait window is up; false when the user closed it.
    virtual bool ShowWaitMessage(const String& text) = 0;
    virtual void CloseWaitMessage() = 0;
    virtual TSize MeterSize() = 0;
    virtual void PaintMeter(const TMeterPaint& paint) = 0;
};

// Which device StartDevice opens, from the settings and the names of the device list.
struct TDeviceChoice {
    enum TKind { dcMessage, dcWait, dcOpen } Kind = dcMessage;
    int Index = -1;
};
TDeviceChoice ChooseDevice(int device, const String& deviceName, bool waitMode,
                           const std::vector<String>& names);

enum class TStartDeviceResult {
    sdMessage, // the device message is shown; the timer stays off until the settings are saved
    sdWaiting, // the wait window is up: run StartDevice again after 50 ms
    sdStarted, // capture runs: the timer becomes the 30 ms main tick
    sdFailed,  // the device could not be opened or started; it is awaited as a lost one
};

class TCapture {
public:
    // While a device is awaited the list is rebuilt at most this often: a listing asks every
    // sound server and loads their plug-ins (some 15 ms of a core each time), which costs far
    // more than looking at the last list again.
    static constexpr std::uint64_t ListIntervalMs = 3000;

    // The language gives the device messages; the settings choose the device, the rate and the
    // plug-ins, which are loaded into the plug-in host whose chain the capture thread runs; the
    // clock ages the device list. All outlive the capture.
    TCapture(TCaptureView& view, const TLanguage& language, const TConsoleSettings& settings,
             TPluginHost& plugins, const TClockSource& clock)
        : FView(view), FLanguage(language), FSettings(settings), FPlugins(plugins), FClock(clock) {}
    ~TCapture() { StopRecord(); }
    TCapture(const TCapture&) = delete;
    TCapture& operator=(const TCapture&) = delete;

    // The one capture channel every stream's encoder reads; 0 while no device runs. Written by
    // the GUI thread, read by the connector thread.
    std::atomic<audio::HRECORD> CaptureChannel{0};

    // Rebuilds the device list. Every listing of the program goes through here (the settings
    // window's too), so the list is always the engine's and its numbers are the ones it opens.
    void Init();
    // The settings window's list, made afresh: the device chosen from it is the one opened,
    // shown and awaited, whatever the list holds by then.
    std::vector<String> ListForChoice();
    // The number in the current list of the device the settings chose: the device the settings'
    // number and name gave in the list they were chosen from, -1 when it is no longer listed
    // (relisted once first when `relist`). Without such a list, the settings' number as it is.
    int ChosenIndex(bool relist);
    // freshList false: the last list serves when it is younger than ListIntervalMs.
    TStartDeviceResult StartDevice(bool freshList = true);
    bool StartRecord(int index);
    void StopRecord();
    // CaptureChannel := 0, so that nothing new starts on the running capture; it still runs.
    void Unpublish() { CaptureChannel.store(0); }
    // The running capture ended by itself: its device failed and was released.
    bool DeviceLost() const;
    // The name the running (or lost) device had in the list, or the one the last failed
    // StartRecord tried; empty when it had no device to try.
    const String& RunningDeviceName() const { return FRunningName; }
    // Opens the first device of that name (in any letter case) once it is listed again:
    // sdWaiting while it is not, sdFailed when it cannot be opened. Lists at the paced rate.
    TStartDeviceResult ReopenByName(const String& name);
    // Device lists made so far, for tests of the pace.
    std::uint64_t Listings() const { return FListings; }
    void StartPlugins();
    void ShowIndicator(); // one meter step of the main tick
    void LedClick();

    int DeviceCount() const { return static_cast<int>(FDevices.size()); }
    const audio::AE_DEVICEINFO& Device(int index) const { return FDevices[static_cast<std::size_t>(index)]; }
    TPeakLevels& Peaks() { return FPeaks; }
    // The rate the capture was last started at (the settings may change meanwhile); the capture
    // thread's callbacks read it.
    int SampleRate() const { return FSampleRate.load(std::memory_order_relaxed); }
    TLevelMeter& Meter() { return FMeter; }
    bool HasDsp() const { return FDsp != 0; }
    TPluginHost& Plugins() const { return FPlugins; }

private:
    void ShowDeviceMessage();
    void DrawMeterScale();
    void ListDevices(bool fresh);
    std::vector<String> DeviceNames() const;
    String Message(const String& name, const String& fallback) const;
    String MsgText(const String& key, const String& fallback) const;

    TCaptureView& FView;
    const TLanguage& FLanguage;
    const TConsoleSettings& FSettings;
    TPluginHost& FPlugins;
    const TClockSource& FClock;
    std::vector<audio::AE_DEVICEINFO> FDevices;
    std::vector<audio::AE_DEVICEINFO> FChoiceList; // the settings window's last list
    bool FListed = false;
    std::uint64_t FListedAt = 0;
    std::uint64_t FListings = 0;
    audio::HRECORD FChannel = 0; // ours, also while CaptureChannel is unpublished
    String FRunningName;
    audio::HDSP FDsp = 0;
    std::atomic<int> FSampleRate{44100}; // set before the capture thread starts
    TPeakLevels FPeaks;
    TLevelMeter FMeter;
};

// The engine's callbacks; user is the TCapture that started the channel (they touch only its
// peaks, its rate and its plug-in host). RecordCallback stores the block's peaks and keeps
// recording; DspCallback runs the host's plug-in chain on the block in place, at the capture's
// rate.
bool RecordCallback(audio::HRECORD handle, const void* buffer, std::uint32_t length, void* user);
void DspCallback(audio::HDSP handle, audio::HRECORD channel, void* buffer, std::uint32_t length, void* user);

} // namespace vd
