#include "app/capture/Capture.h"

#include "app/core/ConsoleSettings.h"
#include "app/core/Engine.h"
#include "app/core/Language.h"
#include "app/plugins/VDPlugIns.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/SysUtils.h"

#include <utility>

namespace vd {

String TCapture::Message(const String& name, const String& fallback) const {
    const String text = FLanguage.GetMessage(name);
    return text.empty() ? fallback : text;
}

String TCapture::MsgText(const String& key, const String& fallback) const {
    return FLanguage.GetText("MSG", key, fallback);
}

TDeviceChoice ChooseDevice(int device, const String& deviceName, bool waitMode,
                           const std::vector<String>& names) {
    const int count = static_cast<int>(names.size());
    if (!waitMode) {
        if (device == 0 && deviceName.empty()) return {TDeviceChoice::dcMessage, -1};
        if (device >= 0 && device < count) return {TDeviceChoice::dcOpen, device};
    }
    if (deviceName.empty()) return {TDeviceChoice::dcMessage, -1};
    const String wanted = UpperCase(deviceName);
    for (int i = 0; i < count; ++i)
        if (UpperCase(names[static_cast<std::size_t>(i)]) == wanted) return {TDeviceChoice::dcOpen, i};
    return {TDeviceChoice::dcWait, -1};
}

void TCapture::Init() {
    // The pace counts from the listing's start: a listing that takes long (a sound server asked
    // with its deadline) must not put the next one off by a whole interval.
    const std::uint64_t started = FClock.Milliseconds();
    FDevices.clear();
    audio::AE_DEVICEINFO info{};
    for (std::uint32_t i = 0; audio::AE_RecordGetDeviceInfo(i, &info); ++i)
        FDevices.push_back(info);
    FListed = true;
    FListedAt = started;
    ++FListings;
}

std::vector<String> TCapture::ListForChoice() {
    Init();
    FChoiceList = FDevices;
    return DeviceNames();
}

namespace {
bool SameDevice(const audio::AE_DEVICEINFO& a, const audio::AE_DEVICEINFO& b) {
    const auto text = [](const char* s) { return String(s ? s : ""); };
    return text(a.driver) == text(b.driver) && text(a.name) == text(b.name);
}
} // namespace

int TCapture::ChosenIndex(bool relist) {
    const int device = FSettings.AppSettings.Device;
    if (device < 0 || device >= static_cast<int>(FChoiceList.size())) return device;
    const audio::AE_DEVICEINFO& chosen = FChoiceList[static_cast<std::size_t>(device)];
    if (String(chosen.name ? chosen.name : "") != FSettings.AppSettings.DeviceName)
        return device; // not chosen from that list
    for (int pass = 0; pass < (relist ? 2 : 1); ++pass) {
        if (pass > 0) Init();
        for (int i = 0; i < DeviceCount(); ++i)
            if (SameDevice(Device(i), chosen)) return i;
    }
    return -1;
}

void TCapture::ListDevices(bool fresh) {
    if (fresh || !FListed || FClock.Milliseconds() - FListedAt >= ListIntervalMs) Init();
}

std::vector<String> TCapture::DeviceNames() const {
    std::vector<String> names;
    for (const auto& d : FDevices)
        names.emplace_back(d.name ? d.name : "");
    return names;
}

void TCapture::ShowDeviceMessage() {
    const String text = MsgText("EnterInputDevice", "Please enter input device") + " ->";
    FView.SetDeviceLabel(text);
    FView.WriteMainLog(text);
}

TStartDeviceResult TCapture::StartDevice(bool freshList) {
    ListDevices(freshList);
    const TDeviceChoice choice = ChooseDevice(ChosenIndex(false), FSettings.AppSettings.DeviceName,
                                              FSettings.AppSettings.WaitMode, DeviceNames());
    if (choice.Kind == TDeviceChoice::dcMessage) {
        ShowDeviceMessage();
        return TStartDeviceResult::sdMessage;
    }
    if (choice.Kind == TDeviceChoice::dcWait) {
        if (FView.ShowWaitMessage(Message("WaitForEnable", "Waiting for the device") + " " +
                                  FSettings.AppSettings.DeviceName))
            return TStartDeviceResult::sdWaiting;
        ShowDeviceMessage();
        return TStartDeviceResult::sdMessage;
    }
    FView.CloseWaitMessage();
    return StartRecord(choice.Index) ? TStartDeviceResult::sdStarted : TStartDeviceResult::sdFailed;
}

bool TCapture::StartRecord(int index) {
    StopRecord();
    FRunningName.clear();
    if (index < 0 || index >= DeviceCount()) return false;
    FRunningName = Device(index).name ? Device(index).name : "";
    if (!audio::AE_RecordInit(index)) {
        const String text = Message("CantInitDevice", "Can't init device");
        FView.SetDeviceLabel(text);
        FView.WriteMainLog(text);
        return false;
    }
    audio::AE_RecordSetDevice(static_cast<std::uint32_t>(index));
    const int rate = FSettings.AppSettings.Sample;
    FSampleRate.store(rate, std::memory_order_relaxed); // before the capture thread starts
    const audio::HRECORD channel = audio::AE_RecordStart(static_cast<std::uint32_t>(rate), 2,
                                                         audio::AE_RECORD_PAUSE, RecordCallback, this);
    if (channel == 0) {
        // The device is released again, so that it is not held busy while nothing records.
        audio::AE_RecordFree();
        FView.SetDeviceLabel(MsgText("ErrorStartDevice", "Error start record device. Change settings"));
        return false;
    }
    FChannel = channel;
    CaptureChannel.store(channel);
    FDsp = audio::AE_ChannelSetDSP(channel, DspCallback, this, 0);
    if (FDsp == 0) FView.WriteMainLog("Error start DSP");
    audio::AE_ChannelPlay(channel, false);
    FView.WriteMainLog(Message("StartDeviceSucc", "Device started"));
    FView.SetDeviceLabel(FRunningName);
    return true;
}

bool TCapture::DeviceLost() const {
    return FChannel != 0 && !audio::AE_ChannelIsActive(FChannel);
}

TStartDeviceResult TCapture::ReopenByName(const String& name) {
    ListDevices(false);
    const std::vector<String> names = DeviceNames();
    const TDeviceChoice choice = ChooseDevice(-1, name, true, names);
    if (choice.Kind != TDeviceChoice::dcOpen) return TStartDeviceResult::sdWaiting;
    return StartRecord(choice.Index) ? TStartDeviceResult::sdStarted : TStartDeviceResult::sdFailed;
}

void TCapture::StopRecord() {
    // Unpublished before it stops: a stream in Connect then waits for the next channel instead
    // of starting on one that is going away.
    CaptureChannel.store(0);
    const audio::HRECORD channel = std::exchange(FChannel, 0);
    if (channel == 0) return;
    if (FDsp != 0) audio::AE_ChannelRemoveDSP(channel, FDsp);
    FDsp = 0;
    audio::AE_ChannelStop(channel);
    audio::AE_RecordFree();
    DrawMeterScale();
}

void TCapture::StartPlugins() {
    const String folder = IncludeTrailingPathDelimiter(FSettings.AppSettings.Path);
    for (const String& name : FSettings.PluginFiles) {
        if (!FileExists(folder + name))
            FView.WriteMainLog(Message("PlugFileDNTExist", "Plug-in file does not exist") + " " + folder +
                               name);
        else if (!FPlugins.LoadPlugin(FSettings.AppSettings.Path, name))
            FView.WriteMainLog(Message("PlugErrorLoad", "Error loading plug-in") + " " + folder + name);
    }
}

void TCapture::DrawMeterScale() {
    const TSize size = FView.MeterSize();
    FView.PaintMeter(FMeter.DrawMeterScale(size.cx, size.cy));
}

void TCapture::ShowIndicator() {
    int left = 0, right = 0;
    FPeaks.ReadAndDecay(left, right);
    const TSize size = FView.MeterSize();
    FView.PaintMeter(FMeter.DrawMeterBars(size.cx, size.cy, Get_Level(left), Get_Level(right)));
}

void TCapture::LedClick() {
    FMeter.NextRange();
    DrawMeterScale();
}

bool RecordCallback(audio::HRECORD, const void* buffer, std::uint32_t length, void* user) {
    auto* capture = static_cast<TCapture*>(user);
    if (!capture) return true;
    int left[TPeakLevels::MaxSlices], right[TPeakLevels::MaxSlices];
    const int rate = capture->SampleRate();
    const int slices = SlicePeaks(static_cast<const std::int16_t*>(buffer), length / 4,
                                  static_cast<unsigned>(rate > 0 ? rate : 44100), left, right);
    capture->Peaks().StoreSlices(left, right, slices);
    return true;
}

void DspCallback(audio::HDSP, audio::HRECORD, void* buffer, std::uint32_t length, void* user) {
    const auto* capture = static_cast<const TCapture*>(user);
    if (!capture) return;
    capture->Plugins().ProcessPlugins(buffer, static_cast<int>(length), capture->SampleRate(), 16, 2);
}

} // namespace vd
