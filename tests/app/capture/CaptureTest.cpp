// The console's capture on the fixture device: device choice, start and stop, peaks, and the
// way from the device through two real plug-ins into two real encoders.
#include "app/capture/Capture.h"
#include "app/core/ConsoleSettings.h"
#include "app/core/Engine.h"
#include "app/core/Language.h"
#include "app/plugins/VDPlugIns.h"
#include "platform/audio/AudioErrors.h"
#include "tests/platform/audio/AudioFixture.h"
#include "tests/platform/audio/EncodedOutput.h"

#include <gtest/gtest.h>

#include <cmath>
#include <mutex>
#include <thread>

namespace vd {
namespace {

using audio::test::TCaptureRun;
const String FixtureName = "Vendrill Test Capture";

// Each case sets an index, a name and the wait flag against a three-name list. An in-range index
// opens that device unless wait mode is on. Wait mode and out-of-range or negative indexes fall
// back to the name, matched without regard to case. A name that matches nothing gives dcWait, and
// no name gives dcMessage. Index 0 with an empty name counts as nothing configured, yet index 0
// with a name still opens device 0, not the named one. Every kind other than dcOpen carries index
// -1.
TEST(ChooseDevice, FollowsTheSettings) {
    const std::vector<String> names = {"Built-in Mic", "USB Audio", "Line In"};
    using K = TDeviceChoice;
    struct Case {
        const char* what;
        int device;
        String name;
        bool wait;
        TDeviceChoice::TKind kind;
        int index;
    } cases[] = {
        {"nothing configured", 0, "", false, K::dcMessage, -1},
        {"device 0 with a name opens device 0", 0, "Line In", false, K::dcOpen, 0},
        {"index in range", 2, "", false, K::dcOpen, 2},
        {"index beyond the list falls back to the name", 7, "usb audio", false, K::dcOpen, 1},
        {"negative index falls back to the name", -1, "LINE IN", false, K::dcOpen, 2},
        {"index beyond the list without a name", 7, "", false, K::dcMessage, -1},
        {"wait mode goes by name", 2, "Built-in Mic", true, K::dcOpen, 0},
        {"wait mode without a name", 2, "", true, K::dcMessage, -1},
        {"wait mode, name absent: wait", 0, "Headset", true, K::dcWait, -1},
        {"name absent, index out of range: wait", 9, "Headset", false, K::dcWait, -1},
    };
    for (const auto& c : cases) {
        const TDeviceChoice choice = ChooseDevice(c.device, c.name, c.wait, names);
        EXPECT_EQ(choice.Kind, c.kind) << c.what;
        EXPECT_EQ(choice.Index, c.index) << c.what;
    }
}

// The main window's side, recorded (the window itself is another area's).
class TRecordingView : public TCaptureView {
public:
    void SetDeviceLabel(const String& text) override { Label = text; }
    void WriteMainLog(const String& text) override { Log.push_back(text); }
    // The returned flag says whether the wait window is still up; with false, the "wait window
    // closed" case below expects waiting to end in a message instead of sdWaiting.
    bool ShowWaitMessage(const String& text) override {
        WaitText = text;
        return WaitWindowUp;
    }
    // Counted so a start by name can check that the wait window is closed exactly once.
    void CloseWaitMessage() override { ++WaitClosed; }
    TSize MeterSize() override { return {250, 40}; }
    void PaintMeter(const TMeterPaint& paint) override { Paints.push_back(paint); }

    String Label, WaitText;
    std::vector<String> Log;
    std::vector<TMeterPaint> Paints;
    bool WaitWindowUp = true;
    int WaitClosed = 0;
};

// The ALSA fixture is installed before each test, and teardown stops recording so no capture
// outlives a test. Members are built in declaration order, so Capture, declared last, receives a
// view, language, settings, plug-in host and clock that already exist.
class ConsoleCaptureTest : public ::testing::Test {
protected:
    void SetUp() override { audio::test::InstallAlsaFixture(); }
    void TearDown() override { Capture.StopRecord(); }
    // Replaces the whole settings record, so every field other than device, name, wait mode and
    // sample rate is back at its default.
    void Configure(int device, const String& name, bool wait, int sample = 44100) {
        TAppSettings s;
        s.Device = device;
        s.DeviceName = name;
        s.WaitMode = wait;
        s.Sample = sample;
        Settings.Assign(s);
    }
    TRecordingView View;
    TLanguage Language{"vendrill.", "/nonexistent"}; // no language file: every text its default
    TConsoleSettings Settings;
    TPluginHost Plugins;
    const TMonotonicClock Clock{};
    TCapture Capture{View, Language, Settings, Plugins, Clock};
};

TEST_F(ConsoleCaptureTest, StartDeviceByNameCapturesAndMeasuresPeaksUntilStopped) {
    // Index 0 in wait mode with a lower-cased name: the device is found by its name, ignoring
    // case.
    Configure(0, "vendrill test capture", true);
    ASSERT_EQ(Capture.StartDevice(), TStartDeviceResult::sdStarted);
    // A non-zero channel means the recording handle has been published for other threads to read.
    EXPECT_NE(Capture.CaptureChannel.load(), 0u);
    EXPECT_TRUE(Capture.HasDsp());
    EXPECT_EQ(View.Label, FixtureName);
    EXPECT_EQ(View.Log.back(), "Device started");
    EXPECT_EQ(View.WaitClosed, 1);
    // The fixture's left channel peaks at 16000, the right at 8000.
    ASSERT_TRUE(audio::test::WaitUntil([&] { return Capture.Peaks().Peak(0) >= 15990; }));
    EXPECT_NEAR(Capture.Peaks().Peak(1), 8000, 10);
    // With signal present, painting the indicator must give the view at least one rectangle.
    Capture.ShowIndicator();
    ASSERT_FALSE(View.Paints.empty());
    EXPECT_FALSE(View.Paints.back().Rects.empty());
    Capture.StopRecord();
    EXPECT_EQ(Capture.CaptureChannel.load(), 0u);
    EXPECT_TRUE(View.Paints.back().ClearBlack); // the scale is drawn afresh
}

// The connector reads the channel on its own thread: while the device stops, the handle it reads
// is either 0 or one the engine still knows.
TEST_F(ConsoleCaptureTest, AStoppingDeviceIsUnpublishedBeforeTheEngineForgetsIt) {
    Configure(0, "vendrill test capture", true);
    ASSERT_EQ(Capture.StartDevice(), TStartDeviceResult::sdStarted);
    // The result is only checked after the stop, so a failed wait still lets the reader thread and
    // StopRecord run.
    const bool capturing = audio::test::WaitUntil([&] { return Capture.Peaks().Peak(0) > 0; });
    std::atomic<bool> done{false};
    std::atomic<int> reads{0}, stale{0};
    // A read counts as stale only when the engine rejects the handle with AE_ERROR_HANDLE while
    // that same handle is still published. The second load rules out a handle that was cleared
    // between the first read and the check.
    std::thread connector([&] {
        while (!done.load()) {
            const audio::HRECORD channel = Capture.CaptureChannel.load();
            if (channel == 0) continue;
            ++reads;
            if (!audio::AE_ChannelIsActive(channel) && audio::AE_ErrorGetCode() == audio::AE_ERROR_HANDLE &&
                Capture.CaptureChannel.load() == channel)
                ++stale; // published, yet the engine no longer knows it
        }
    });
    // More than 100 reads show the reader is busy before the stop begins.
    EXPECT_TRUE(audio::test::WaitUntil([&] { return reads.load() > 100; }));
    Capture.StopRecord();
    // Set only after StopRecord returns, so the reader keeps polling through the whole stop.
    done = true;
    connector.join();
    EXPECT_TRUE(capturing);
    EXPECT_EQ(Capture.CaptureChannel.load(), 0u);
    EXPECT_EQ(stale.load(), 0);
}

TEST_F(ConsoleCaptureTest, StartDeviceShowsWhyItDoesNotCapture) {
    struct Case {
        const char* what;
        int device;
        String name;
        bool wait;
        bool waitWindowUp;
        TStartDeviceResult result;
        String label;
    } cases[] = {
        {"nothing configured", 0, "", false, true, TStartDeviceResult::sdMessage,
         "Please enter input device ->"},
        {"named device absent", 0, "Headset", true, true, TStartDeviceResult::sdWaiting, ""},
        {"wait window closed", 0, "Headset", true, false, TStartDeviceResult::sdMessage,
         "Please enter input device ->"},
        {"device cannot be opened", 0, "Vendrill Broken Device", true, true, TStartDeviceResult::sdFailed,
         "Can't init device"},
        {"capture cannot start", 0, FixtureName, true, true, TStartDeviceResult::sdFailed,
         "Error start record device. Change settings"},
    };
    for (const auto& c : cases) {
        // A fresh recording view for each case keeps labels and wait text from carrying over.
        // Capture keeps referring to the same View member, which is assigned to, not replaced.
        View = TRecordingView{};
        View.WaitWindowUp = c.waitWindowUp;
        // Only "capture cannot start" uses a sample rate of 1. The device is found by name, but
        // the start of recording fails.
        Configure(c.device, c.name, c.wait, String(c.what) == "capture cannot start" ? 1 : 44100);
        EXPECT_EQ(Capture.StartDevice(), c.result) << c.what;
        EXPECT_EQ(View.Label, c.label) << c.what;
        EXPECT_EQ(Capture.CaptureChannel.load(), 0u) << c.what;
        // Only the cases naming the absent "Headset" show a wait message, including the one whose
        // wait window then reports closed.
        EXPECT_EQ(View.WaitText, c.name == "Headset" ? "Waiting for the device Headset" : "") << c.what;
    }
}

TEST_F(ConsoleCaptureTest, StartPluginsLogsMissingAndFailingFiles) {
    TAppSettings s;
    // Plug-in files are looked up in the Path setting, joined with "/" as the logged names below
    // show.
    s.Path = VD_TEST_DSP_DIR;
    Settings.Assign(s);
    // One file loads, one does not exist and one fails its initialisation. Each failure adds one
    // log line, in list order.
    Settings.PluginFiles = {"dsp_half.so", "dsp_gone.so", "dsp_failinit.so"};
    Capture.StartPlugins();
    const String folder = String(VD_TEST_DSP_DIR) + "/";
    EXPECT_EQ(View.Log, (std::vector<String>{"Plug-in file does not exist " + folder + "dsp_gone.so",
                                             "Error loading plug-in " + folder + "dsp_failinit.so"}));
    EXPECT_EQ(Plugins.LoadedCount(), 2);
}

// From the fixture device through dsp_half and dsp_swap (and the failing plug-in, skipped) into
// real lame and oggenc; the decoded streams carry the changed levels.
TEST_F(ConsoleCaptureTest, EndToEndPluginsChangeWhatTheEncodersDeliver) {
    ASSERT_TRUE(Plugins.LoadPlugin(VD_TEST_DSP_DIR, "dsp_half.so"));
    // A plug-in whose initialisation fails is refused and takes no place in the chain.
    ASSERT_FALSE(Plugins.LoadPlugin(VD_TEST_DSP_DIR, "dsp_failinit.so"));
    ASSERT_TRUE(Plugins.LoadPlugin(VD_TEST_DSP_DIR, "dsp_swap.so"));

    TCaptureRun run;
    // The run's limit in bytes: 44100 frames per second, 4 bytes per stereo frame, times the
    // fixture signal's length in seconds.
    run.Limit = static_cast<std::uint64_t>(44100 * 4 * audio::test::FixtureSignal().Seconds);
    ASSERT_TRUE(audio::test::StartFixtureCapture(run));
    // DspCallback gets the Capture as its user pointer and runs the loaded plug-ins on each block.
    // A zero return would mean no DSP was set.
    ASSERT_NE(audio::AE_ChannelSetDSP(run.Handle, DspCallback, &Capture, 0), 0u);
    audio::test::TEncodedOutput mp3, ogg;
    // Both encoders are attached before playback starts, so each sees the stream from its first
    // sample.
    const auto lame = audio::AE_Encode_Start(run.Handle, "lame -r  -s 44100 --cbr -b 128 -", 0x40001,
                                             audio::test::CollectEncoded, &mp3);
    const auto oggenc = audio::AE_Encode_Start(run.Handle, "oggenc -r -R 44100 -b 128   -", 0x40001,
                                               audio::test::CollectEncoded, &ogg);
    ASSERT_TRUE(lame && oggenc);
    ASSERT_TRUE(audio::AE_ChannelPlay(run.Handle, false));
    // The channel goes inactive once the byte limit is reached.
    ASSERT_TRUE(audio::test::WaitUntil([&] { return !audio::AE_ChannelIsActive(run.Handle); }));
    // Each encoder's input is ended first, and then it gets up to 30000 ms to flush before it is
    // stopped.
    for (auto enc : {lame, oggenc}) {
        audio::AE_Encode_EndInput(enc);
        ASSERT_TRUE(audio::test::WaitUntil([&] { return !audio::AE_Encode_IsActive(enc); }, 30000));
        audio::AE_Encode_Stop(enc);
    }
    audio::test::EndFixtureCapture(run);

    // Left 16000 and right 8000 before; halved and swapped: left 4000, right 8000.
    const double sineRms = 1.0 / std::sqrt(2.0);
    // A sine's RMS is its peak divided by the square root of 2: 4000 gives about 2828, and 8000
    // about 5657.
    const double expectLeft = 4000 * sineRms, expectRight = 8000 * sineRms;
    const auto decodedMp3 = audio::test::DecodeMp3(mp3.Take());
    const auto decodedOgg = audio::test::DecodeOgg(ogg.Take());
    for (const auto* d : {&decodedMp3, &decodedOgg}) {
        ASSERT_EQ(d->Channels, 2u);
        ASSERT_EQ(d->Rate, 44100u);
        ASSERT_GT(d->Samples.size(), 44100u * 2 * 2); // more than two of the three seconds
        // lame itself decodes about 5 % quieter; the ratio of the channels is exact.
        const double left = audio::test::Rms(d->Samples, 0, 2, 8820);
        const double right = audio::test::Rms(d->Samples, 1, 2, 8820);
        // The 8 % tolerance covers lame's roughly 5 % quieter decode; the channel ratio below is
        // held to 0.01.
        EXPECT_NEAR(left, expectLeft, expectLeft * 0.08);
        EXPECT_NEAR(right, expectRight, expectRight * 0.08);
        EXPECT_NEAR(left / right, 0.5, 0.01);
    }
}

} // namespace
} // namespace vd
