#pragma once
// The device starter over a real PulseAudio server whose capture device is the first of the list
// ("Vendrill Paced Capture"), beside a file-backed device of the user's own ("Studio Mic"); and
// the same with e-mail on: a real SMTP server on loopback, the main tick that queues due mails,
// the mailer that sends them, a connector on the starter's capture, and own-port streams.
#include "app/streams/Connector.h"
#include "app/streams/Mailer.h"
#include "app/streams/StreamConsole.h"
#include "app/ui/console/ConsoleTick.h"
#include "app/ui/console/StreamGridView.h"
#include "tests/platform/net/TestKit.h"

#include "PulseStarterFixture.h"

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace vd::test {

inline const String PulseName = audio::test::TPulseServer::DeviceName;
inline const String LostText = "The input device is lost; waiting for it to return: " + PulseName;

class DeviceLossTest : public PulseStarterTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(PulseStarterTest::SetUp());
        // A device of the user's own after the server's: the server's device comes first.
        const std::string dir = audio::test::TempDir();
        const std::vector<std::int16_t> silence(44100 * 2, 0);
        audio::test::WriteFile(dir + "/mic.raw", silence.data(), silence.size() * sizeof(std::int16_t));
        const std::string conf =
            "pcm.vdmic { type plug slave.pcm { type file slave.pcm { type null } "
            "file \"/dev/null\" infile \"" +
            dir + "/mic.raw\" format \"raw\" } hint { show on description \"Studio Mic\" } }\n";
        audio::test::WriteFile(dir + "/asound.conf", conf.data(), conf.size());
        ::setenv("ALSA_CONFIG_PATH", (Pulse.AlsaConfig() + ":" + dir + "/asound.conf").c_str(), 1);
        Logs->ShowMainLog();
        MakeStarter();
    }
    // The server's device chosen, by its number (the first of the list) and its name, and started.
    void StartServerDevice() {
        TAppSettings s;
        s.Device = 0;
        s.DeviceName = PulseName;
        Settings.Assign(s);
        Starter->StartDevice();
    }
    std::vector<String> MainLog() {
        std::vector<String> out;
        for (int i = Logs->MainLog().Count() - 1; i >= 0; --i)
            out.push_back(Logs->MainLog().Items(i).Text);
        return out;
    }
};

// The mail settings are made, the device is not started yet.
class DeviceMailTest : public DeviceLossTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(DeviceLossTest::SetUp());
        std::filesystem::create_directories(Dir.File("mail"));
        ASSERT_TRUE(
            Smtp.Start({"/usr/bin/python3", testkit::SourceDir() + "/tests/platform/net/smtp_server.py",
                        Dir.File("mail")}));
        std::string ready;
        ASSERT_TRUE(Smtp.ReadLine(ready, testkit::SmtpReadyTimeoutMs));
        TAppSettings s;
        s.Device = 0;
        s.DeviceName = PulseName;
        s.EMail = true;
        s.Host = "127.0.0.1";
        s.Port = static_cast<std::int16_t>(std::atoi(ready.c_str() + 6));
        s.From = "console@example.org";
        s.SendTo = "ops@example.org";
        s.TimeRestore = 5;
        s.TimeError = 8;
        Settings.Assign(s);
        Links.Device = Starter.get();
        Streams = std::make_unique<TStreamGridView>(SGStreams, StationList, Language, Queue, Clock);
        Links.Streams = Streams.get();
        Tick = std::make_unique<TConsoleTick>(StationList, Language, Settings, Clock, Links);
        Mailer.Start();
    }
    void TearDown() override {
        for (const TStationPtr& s : StationList.Snapshot())
            OnStop(*Language.Texts(), *s);
        Mailer.Terminate();
        Mailer.WaitFor();
        DeviceLossTest::TearDown();
    }
    // A stream on its own port, started by the connector on the running capture.
    TStationPtr StartOwnPortStream(int port) {
        TStationPtr station = AddStation("", port, smDirect, ssStop);
        TStationConfig c = station->Config();
        c.Buffer = 64;
        station->SetConfig(c);
        OnPlay(*station, Clock.Milliseconds());
        Connector.ConnectStation(*station, Clock.Milliseconds());
        EXPECT_EQ(station->State, ssOnline) << station->LastError;
        return station;
    }
    bool TickUntil(const std::function<bool()>& done) {
        return audio::test::WaitUntil(
            [&] {
                Clock.Advance(1000);
                Tick->TimerWork();
                return done();
            },
            30000);
    }
    // The device chosen by its name (first in the list), as the settings file has it.
    void ChooseDevice(const String& name) {
        TAppSettings s = Settings.AppSettings;
        s.Device = 0;
        s.DeviceName = name;
        Settings.Assign(s);
    }
    String MailFile(int n) const { return Dir.File("mail/" + std::to_string(n) + ".eml"); }

    testkit::TChildProcess Smtp;
    TMailQueue Queue;
    TMailStatus Status;
    std::unique_ptr<TStreamGridView> Streams;
    TConsoleTickLinks Links;
    std::unique_ptr<TConsoleTick> Tick;
    TEmailer Mailer{Queue, Status, Settings};
    TConnector Connector{StationList, Language, Settings, [this] {
                             return static_cast<std::uint32_t>(Starter->Capture().CaptureChannel.load());
                         }};
};

} // namespace vd::test
