// The device list changes while the program runs: a device is plugged in or out between the
// capture's last list and the settings window's, or between the choice and its start. The
// program opens, shows and awaits the device the user chose, whatever number it has by then.
// Each device is a real PulseAudio sink's monitor; the server tells which one is recorded.
#include "PulseStarterFixture.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>

namespace vd {
namespace {

class DeviceChoiceTest : public test::PulseStarterTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(PulseStarterTest::SetUp());
        for (const char* probe : {"probeA", "probeB", "probeC"})
            ASSERT_TRUE(Pulse.LoadNamedSink(probe));
        ConfigFile = audio::test::TempDir() + "/asound.conf";
        Plugged({"A", "B"});
        ::setenv("ALSA_CONFIG_PATH", ConfigFile.c_str(), 1);
        MakeStarter();
    }
    // The ALSA devices "Probe X" in this order, each capturing its sink's monitor. The file's
    // time moves on, so that ALSA reads it again at its next listing.
    void Plugged(const std::vector<std::string>& probes) {
        std::string conf;
        for (const std::string& p : probes)
            conf += Pulse.PcmDefinition("probe" + p, "probe" + p + ".monitor", "Probe " + p);
        audio::test::WriteFile(ConfigFile, conf.data(), conf.size());
        static int generation = 0;
        std::filesystem::last_write_time(ConfigFile, std::filesystem::file_time_type::clock::now() +
                                                         std::chrono::seconds(10 * ++generation));
    }
    // What the settings window's Save does with the device picked from its list.
    void Choose(const std::vector<String>& list, const String& name) {
        TAppSettings s = Settings.AppSettings;
        s.Device = -1;
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i] == name) s.Device = static_cast<int>(i);
        ASSERT_GE(s.Device, 0) << name << " is not listed";
        s.DeviceName = name;
        Settings.Assign(s);
        Changes.DeviceChanged = true;
    }
    // The device on air, as the server sees it: the one source that is recorded.
    [[nodiscard]] bool Recording(const std::string& probe) {
        const std::vector<std::string> want = {"probe" + probe + ".monitor"};
        return audio::test::WaitUntil([&] { return Pulse.RecordedSources() == want; }, 10000);
    }

    std::string ConfigFile;
};

TEST_F(DeviceChoiceTest, TheChosenDeviceIsOpenedShownAndAwaitedAfterTheListChanged) {
    TAppSettings s;
    s.Device = 1;
    s.DeviceName = "Probe B";
    Settings.Assign(s);
    Starter->StartDevice();
    ASSERT_EQ(Starter->Mode(), TDeviceMode::dmRunning) << LabDevice->Caption();
    ASSERT_EQ(LabDevice->Caption(), "Probe B");
    ASSERT_TRUE(Recording("B"));

    // C is plugged in; the settings window lists afresh and the user picks it.
    Plugged({"A", "C", "B"});
    const std::vector<String> list = Starter->Capture().ListForChoice();
    ASSERT_EQ(list, (std::vector<String>{"Probe A", "Probe C", "Probe B"}));
    Choose(list, "Probe C");
    // A is unplugged before the tick applies the choice, and the list is made again meanwhile:
    // C now has A's number.
    Plugged({"C", "B"});
    Starter->Capture().Init();
    Starter->RestartDevice();
    ASSERT_EQ(Starter->Mode(), TDeviceMode::dmRunning) << LabDevice->Caption();
    EXPECT_EQ(LabDevice->Caption(), "Probe C");
    EXPECT_TRUE(Recording("C"));

    // The server dies and comes back with the other devices first: it is C that is said lost,
    // awaited by its name and opened again once it is there, and nothing else meanwhile.
    Pulse.Kill();
    ASSERT_TRUE(TickUntil([&] { return Starter->Mode() == TDeviceMode::dmLost; })) << LabDevice->Caption();
    const String lost = "The input device is lost; waiting for it to return: Probe C";
    EXPECT_EQ(LabDevice->Caption(), lost);
    ASSERT_TRUE(Pulse.Restart());
    ASSERT_TRUE(Pulse.LoadNamedSink("probeA"));
    ASSERT_TRUE(Pulse.LoadNamedSink("probeB"));
    for (int i = 0; i < 3; ++i) {
        Clock.Advance(TDeviceStarter::LostRetryMs);
        Tick();
    }
    EXPECT_EQ(Starter->Mode(), TDeviceMode::dmLost);
    EXPECT_EQ(LabDevice->Caption(), lost);
    EXPECT_EQ(Pulse.RecordedSources(), std::vector<std::string>{}) << "nothing is opened in its place";
    ASSERT_TRUE(Pulse.LoadNamedSink("probeC"));
    ASSERT_TRUE(TickUntil([&] { return Starter->Mode() == TDeviceMode::dmRunning; })) << LabDevice->Caption();
    EXPECT_EQ(LabDevice->Caption(), "Probe C");
    EXPECT_TRUE(Recording("C"));
}

// Nothing runs yet: the choice is started by the timer once the settings are confirmed, after
// a device was plugged in before the chosen one.
TEST_F(DeviceChoiceTest, AChoiceStartedLaterOpensTheChosenDevice) {
    Starter->StartDevice(); // no device chosen yet: the device message, nothing retries
    ASSERT_EQ(Starter->Mode(), TDeviceMode::dmOff);
    Choose(Starter->Capture().ListForChoice(), "Probe B");
    Plugged({"A", "C", "B"});
    Starter->SettingsConfirmed();
    Starter->StartDevice(); // what the timer runs
    ASSERT_EQ(Starter->Mode(), TDeviceMode::dmRunning) << LabDevice->Caption();
    EXPECT_EQ(LabDevice->Caption(), "Probe B");
    EXPECT_TRUE(Recording("B"));
}

} // namespace
} // namespace vd
