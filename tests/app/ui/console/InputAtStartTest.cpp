// The chosen input is missing or fails when the program starts, as after an unattended reboot
// with the interface unplugged or its sound server not ready. The streams that start by
// themselves are off air as for an input lost later: each one's log says so, its error mail goes
// after its delay, and once the device opens they go on air by themselves. The window's timer
// runs what it runs in the program: the wait window's look and the main tick.
#include "DeviceLossFixture.h"

#include <chrono>
#include <filesystem>

namespace vd {
namespace {

const String LateName = "Late Input";
const String LateLost = "The input device is lost; waiting for it to return: " + LateName;

class InputAtStartTest : public test::DeviceMailTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(DeviceMailTest::SetUp());
        // A device of the user's own that ALSA lists whatever it leads to.
        LateConfig = audio::test::TempDir() + "/late.conf";
        Plug(tlAbsent);
        ::setenv("ALSA_CONFIG_PATH",
                 (std::string(std::getenv("ALSA_CONFIG_PATH")) + ":" + LateConfig).c_str(), 1);
        // The starter on the window's timer with the console's own tick, as the program has it.
        Starter.reset();
        Starter =
            std::make_unique<TDeviceStarter>(Timer, LabDevice, *Meter, *Logs, Language, Settings, StationList,
                                             Changes, Plugins, Clock, [this] { Tick->TimerWork(); });
        Starter->SetWaitWindow({[this](const String& text) {
                                    WaitShown = text;
                                    return true;
                                },
                                [this] { WaitShown.clear(); }});
        Links.Device = Starter.get();
        Tick = std::make_unique<TConsoleTick>(StationList, Language, Settings, Clock, Links);
    }
    // "Late Input": not defined, a card that is not there (listed, fails to open), or the
    // server's source.
    enum TLate { tlAbsent, tlBroken, tlWorking };
    void Plug(TLate late) {
        const std::string conf =
            late == tlWorking ? Pulse.PcmDefinition("vdlate", "vdnull.monitor", LateName)
            : late == tlBroken
                ? "pcm.vdlate { type hw card 29 hint { show on description \"" + LateName + "\" } }\n"
                : std::string("\n");
        audio::test::WriteFile(LateConfig, conf.data(), conf.size());
        static int generation = 0;
        std::filesystem::last_write_time(LateConfig, std::filesystem::file_time_type::clock::now() +
                                                         std::chrono::seconds(10 * ++generation));
    }
    // The device awaited by its name alone.
    void Await(const String& name) {
        TAppSettings s = Settings.AppSettings;
        s.Device = 0;
        s.DeviceName = name;
        s.WaitMode = true;
        Settings.Assign(s);
    }
    // A stream that starts with the program: in Connect before the device starts.
    TStationPtr AutoStream(int port) {
        TStationPtr station = AddStation("", port, smDirect, ssConnect);
        TStationConfig c = station->Config();
        c.Buffer = 64;
        c.Auto = true;
        station->SetConfig(c);
        return station;
    }
    // Runs the window's timer, a tenth of a second of the manual clock at a time, until the
    // condition holds or 30 s passed.
    [[nodiscard]] bool RunUntil(const std::function<bool()>& done) {
        return audio::test::WaitUntil(
            [&] {
                Clock.Advance(100);
                hb->Advance(100);
                Pump();
                return done();
            },
            30000);
    }
    static String LastLine(TStationRecord& s) {
        return s.Log().Count() > 0 ? s.Log().Items(s.Log().Count() - 1).Text : String();
    }
    int MainLogCount(const String& text) {
        int n = 0;
        for (const String& line : MainLog())
            n += line == text;
        return n;
    }

    std::string LateConfig;
    String WaitShown;
};

TEST_F(InputAtStartTest, AnAbsentDeviceIsMailedWhileItsWaitWindowIsUpAndItsStreamsStartWhenItComes) {
    Await(LateName);
    const int port = testkit::FreePort();
    TStationPtr station = AutoStream(port);
    TStationPtr stopped = AddStation("", testkit::FreePort(), smDirect, ssStop);

    Starter->StartDevice();
    ASSERT_EQ(Starter->Mode(), TDeviceMode::dmWaiting);
    EXPECT_EQ(WaitShown, "Waiting for the device " + LateName);
    EXPECT_EQ(LastLine(*station), LateLost);
    EXPECT_EQ(stopped->Log().Count(), 0);
    const std::uint64_t toldAt = Clock.Milliseconds();
    ASSERT_TRUE(RunUntil([&] { return std::filesystem::exists(MailFile(1)); })) << "no error mail";
    EXPECT_GE(Clock.Milliseconds(), toldAt + 5000) << "the error mail waits its delay";
    const std::string error = testkit::ReadFile(MailFile(1));
    EXPECT_NE(error.find("Subject: Directly on port " + std::to_string(port) + "\r\n"), std::string::npos)
        << error;
    EXPECT_NE(error.find("\r\n" + LateLost + "\r\n"), std::string::npos) << error;
    EXPECT_EQ(Starter->Mode(), TDeviceMode::dmWaiting);
    EXPECT_EQ(WaitShown, "Waiting for the device " + LateName) << "the wait window stays";
    EXPECT_EQ(station->Log().Count(), 1) << "told once";

    Plug(tlWorking);
    ASSERT_TRUE(RunUntil([&] { return Starter->Mode() == TDeviceMode::dmRunning; })) << LabDevice->Caption();
    EXPECT_EQ(WaitShown, "");
    EXPECT_EQ(LabDevice->Caption(), LateName);
    Connector.ConnectStation(*station, Clock.Milliseconds());
    EXPECT_EQ(station->State, ssOnline) << station->LastError;
}

// Listed but failing to open: said once, then awaited like a lost device, at its pace, until a
// device of that name opens.
TEST_F(InputAtStartTest, ADeviceThatFailsToOpenIsMailedRetriedAndOpenedOnceItWorks) {
    Plug(tlBroken);
    Await(LateName);
    const int port = testkit::FreePort();
    TStationPtr station = AutoStream(port);

    Starter->StartDevice();
    ASSERT_EQ(Starter->Mode(), TDeviceMode::dmLost) << LabDevice->Caption();
    const std::vector<String> log = MainLog();
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[log.size() - 2], "Can't init device");
    EXPECT_EQ(log.back(), LateLost);
    EXPECT_EQ(LabDevice->Caption(), LateLost);
    EXPECT_EQ(LastLine(*station), LateLost);
    EXPECT_TRUE(Timer->Enabled()) << "the tick runs";
    EXPECT_EQ(Timer->Interval(), TDeviceStarter::TickIntervalMs);

    const std::uint64_t toldAt = Clock.Milliseconds();
    const std::uint64_t listings = Starter->Capture().Listings();
    ASSERT_TRUE(RunUntil([&] { return std::filesystem::exists(MailFile(1)); })) << "no error mail";
    EXPECT_GE(Clock.Milliseconds(), toldAt + 5000);
    EXPECT_NE(testkit::ReadFile(MailFile(1)).find("\r\n" + LateLost + "\r\n"), std::string::npos);
    ASSERT_TRUE(RunUntil([&] { return Clock.Milliseconds() >= toldAt + 12000; }));
    // Tried every 3 s, as the lost-device wait does; the failure is logged once.
    EXPECT_GE(Starter->Capture().Listings() - listings, 3u);
    EXPECT_LE(Starter->Capture().Listings() - listings, 5u);
    EXPECT_EQ(MainLogCount("Can't init device"), 1);
    EXPECT_EQ(MainLogCount(LateLost), 1);
    EXPECT_EQ(Starter->Mode(), TDeviceMode::dmLost);
    EXPECT_EQ(LabDevice->Caption(), LateLost);

    Plug(tlWorking);
    ASSERT_TRUE(RunUntil([&] { return Starter->Mode() == TDeviceMode::dmRunning; })) << LabDevice->Caption();
    EXPECT_EQ(LabDevice->Caption(), LateName);
    Connector.ConnectStation(*station, Clock.Milliseconds());
    EXPECT_EQ(station->State, ssOnline) << station->LastError;
}

} // namespace
} // namespace vd
