// The running input device goes away and comes back: a real PulseAudio server whose null sink
// (the capture's source) is unloaded and loaded again, or which is stopped (SIGSTOP), beside a
// file-backed device of the user's own. The starter says the device is lost (label and main log), the online
// streams wait in Connect, and the device is opened again by its name, not by its old number. With e-mail on,
// a real SMTP server on loopback receives what the loss and the return tell.
#include "platform/audio/pulse/PulseServerCheck.h"

#include "DeviceLossFixture.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <unistd.h>

namespace vd {
namespace {

using test::DeviceLossTest;
using test::LostText;
using test::PulseName;

void CountBlock(audio::HDSP, audio::HRECORD, void*, std::uint32_t, void* user) {
    static_cast<std::atomic<int>*>(user)->fetch_add(1);
}

TEST_F(DeviceLossTest, ALostDeviceIsSaidLostItsStreamsWaitAndItReopensByNameWhenBack) {
    StartServerDevice();
    ASSERT_EQ(Starter->Mode(), TDeviceMode::dmRunning) << LabDevice->Caption();
    ASSERT_EQ(LabDevice->Caption(), PulseName);
    TStationPtr online = AddStation("a", 8000, smShoutcast1, ssOnline);
    TStationPtr stopped = AddStation("b", 8001, smShoutcast1, ssStop);

    ASSERT_TRUE(Pulse.UnloadSink());
    ASSERT_TRUE(TickUntil([&] { return Starter->Mode() == TDeviceMode::dmLost; })) << LabDevice->Caption();
    EXPECT_EQ(LabDevice->Caption(), LostText);
    EXPECT_EQ(MainLog().back(), LostText);
    EXPECT_EQ(Starter->Capture().CaptureChannel.load(), 0u);
    EXPECT_EQ(Starter->CaptureProblem(), LostText) << "what a Play is told";
    EXPECT_EQ(online->State, ssConnect) << "the stream waits for the device, without a connection";
    ASSERT_GE(online->Log().Count(), 1);
    EXPECT_EQ(online->Log().Items(online->Log().Count() - 1).Text, LostText);
    EXPECT_EQ(stopped->State, ssStop);
    EXPECT_EQ(stopped->Log().Count(), 0);
    EXPECT_EQ(Pulse.CaptureStreams(), 0) << "the lost device is released";

    // Still missing after a while: nothing else is opened in its place (the first device of the
    // list is now another one), and the label and log say nothing new.
    const std::size_t lines = MainLog().size();
    for (int i = 0; i < 5; ++i) {
        Clock.Advance(TDeviceStarter::LostRetryMs);
        Tick();
    }
    EXPECT_EQ(Starter->Mode(), TDeviceMode::dmLost);
    EXPECT_EQ(Starter->Capture().CaptureChannel.load(), 0u);
    EXPECT_EQ(LabDevice->Caption(), LostText);
    EXPECT_EQ(MainLog().size(), lines);

    ASSERT_TRUE(Pulse.LoadSink());
    ASSERT_TRUE(TickUntil([&] { return Starter->Mode() == TDeviceMode::dmRunning; })) << LabDevice->Caption();
    EXPECT_EQ(LabDevice->Caption(), PulseName);
    EXPECT_EQ(MainLog().back(), "Device started");
    EXPECT_NE(Starter->Capture().CaptureChannel.load(), 0u);
    EXPECT_TRUE(audio::test::WaitUntil([&] { return Pulse.CaptureStreams() == 1; }, 10000));
    EXPECT_TRUE(audio::AE_ChannelIsActive(Starter->Capture().CaptureChannel.load())) << "it records again";
}

// The sound server dies and a new one starts later. Meanwhile the server's device is no longer
// listed, so the user's own device takes its number: the program must not open that one, nor
// write anything to standard error while it looks for the lost device.
TEST_F(DeviceLossTest, AKilledServerIsAwaitedByNameWhileAnotherDeviceTakesItsNumber) {
    StartServerDevice();
    ASSERT_EQ(LabDevice->Caption(), PulseName);
    TStationPtr online = AddStation("a", 8000, smShoutcast1, ssOnline);

    audio::test::TStderrCapture err(Dir.File("stderr.txt"));
    Pulse.Kill();
    ASSERT_TRUE(TickUntil([&] { return Starter->Mode() == TDeviceMode::dmLost; })) << LabDevice->Caption();
    EXPECT_EQ(LabDevice->Caption(), LostText);
    EXPECT_EQ(online->State, ssConnect);
    for (int i = 0; i < 5; ++i) {
        Clock.Advance(TDeviceStarter::LostRetryMs);
        Tick();
    }
    EXPECT_EQ(audio::test::FindDevice("Studio Mic"), 0) << "the user's device now has the number";
    EXPECT_EQ(Starter->Mode(), TDeviceMode::dmLost);
    EXPECT_EQ(Starter->Capture().CaptureChannel.load(), 0u);
    EXPECT_EQ(LabDevice->Caption(), LostText);
    EXPECT_EQ(err.Restore(), "");

    ASSERT_TRUE(Pulse.Restart());
    ASSERT_TRUE(TickUntil([&] { return Starter->Mode() == TDeviceMode::dmRunning; })) << LabDevice->Caption();
    EXPECT_EQ(LabDevice->Caption(), PulseName);
    EXPECT_TRUE(audio::test::WaitUntil([&] { return Pulse.CaptureStreams() == 1; }, 10000));
}

// The sound server stops (SIGSTOP) under the running capture: no read fails, none is answered.
// Ten buffers' time (4.8 s) without a block makes it a lost input like any other, not a moment's
// stall; the tick that takes the loss does not wait for the stopped server, and once the server
// goes on the device runs again by itself.
TEST_F(DeviceLossTest, AStoppedServerUnderTheCaptureIsALostInput) {
    StartServerDevice();
    ASSERT_EQ(Starter->Mode(), TDeviceMode::dmRunning) << LabDevice->Caption();
    TStationPtr online = AddStation("a", 8000, smShoutcast1, ssOnline);
    const audio::HRECORD channel = Starter->Capture().CaptureChannel.load();
    std::atomic<int> blocks{0};
    ASSERT_NE(audio::AE_ChannelSetDSP(channel, CountBlock, &blocks, 1), 0u);
    ASSERT_TRUE(audio::test::WaitUntil([&] { return blocks.load() >= 2; }, 10000)) << "the capture runs";

    Pulse.Pause();
    const auto stopped = std::chrono::steady_clock::now();
    ASSERT_TRUE(audio::test::WaitUntil([&] { return !audio::AE_ChannelIsActive(channel); }, 30000))
        << "the capture waits for the stopped server for good";
    const auto after = std::chrono::steady_clock::now() - stopped;
    EXPECT_GE(after, std::chrono::seconds(4)) << "a short stall is no loss";
    EXPECT_EQ(Starter->Mode(), TDeviceMode::dmRunning) << "no tick yet";
    const long long took = Pulse.TimeCall([&] { Starter->WatchDevice(Clock.Milliseconds()); }, 10000);
    ASSERT_GE(took, 0) << "the tick waited for the stopped server";
    EXPECT_LT(took, 1000);
    EXPECT_EQ(Starter->Mode(), TDeviceMode::dmLost);
    EXPECT_EQ(LabDevice->Caption(), LostText);
    EXPECT_EQ(MainLog().back(), LostText);
    EXPECT_EQ(online->State, ssConnect) << "off air, waiting for the input";
    ASSERT_GE(online->Log().Count(), 1);
    EXPECT_EQ(online->Log().Items(online->Log().Count() - 1).Text, LostText);

    Pulse.Resume();
    ASSERT_TRUE(TickUntil([&] { return Starter->Mode() == TDeviceMode::dmRunning; })) << LabDevice->Caption();
    EXPECT_EQ(LabDevice->Caption(), PulseName);
    EXPECT_TRUE(audio::test::WaitUntil([&] { return Pulse.CaptureStreams() == 1; }, 10000));
}

// The program's clock: the manual clock plus the real time that passed, so that a retry takes
// its real time on it, as the program's retries do.
class TFollowingClock final : public TClockSource {
public:
    explicit TFollowingClock(const TManualClock& clock) : FClock(clock) {}
    std::uint64_t Milliseconds() const override {
        const auto passed = std::chrono::steady_clock::now() - FStart;
        return FClock.Milliseconds() +
               static_cast<std::uint64_t>(
                   std::chrono::duration_cast<std::chrono::milliseconds>(passed).count());
    }

private:
    const TManualClock& FClock;
    const std::chrono::steady_clock::time_point FStart = std::chrono::steady_clock::now();
};

// The sound server stops (SIGSTOP) while its device is awaited: it takes connections and answers
// none. Each retry of the wait lists the devices, and it and the settings window's list must
// come back within the deadline a server has to answer, and after the first only briefly, so that
// the wait keeps its rhythm and the window its life; once the server goes on and its sink is
// back, the device runs.
TEST_F(DeviceLossTest, AStoppedServerKeepsTheWaitForTheLostDeviceInItsRhythm) {
    const TFollowingClock clock(Clock);
    MakeStarter(clock);
    StartServerDevice();
    ASSERT_EQ(LabDevice->Caption(), PulseName);
    ASSERT_TRUE(Pulse.UnloadSink());
    ASSERT_TRUE(TickUntil([&] { return Starter->Mode() == TDeviceMode::dmLost; })) << LabDevice->Caption();
    Pulse.Pause();

    const int bound = audio::PulseAnswerTimeoutMs + 4000; // room for a loaded machine
    Clock.Advance(TDeviceStarter::LostRetryMs);
    for (int retry = 0; retry < 4; ++retry) {
        const std::uint64_t listings = Starter->Capture().Listings();
        const std::uint64_t start = clock.Milliseconds();
        const long long took = Pulse.TimeCall(
            [&] {
                Starter->WatchDevice(clock.Milliseconds());
                Starter->RetryIfDue(clock.Milliseconds());
            },
            bound);
        ASSERT_GE(took, 0) << "retry " << retry << " waited for the stopped server";
        if (retry > 0) {
            EXPECT_LT(took, audio::PulseAnswerTimeoutMs / 2) << "retry " << retry;
        }
        EXPECT_EQ(Starter->Capture().Listings(), listings + 1) << "each retry lists the devices";
        EXPECT_EQ(Starter->Mode(), TDeviceMode::dmLost);
        EXPECT_EQ(LabDevice->Caption(), LostText);
        // The main tick (30 ms) comes next just after the next retry is due.
        const std::uint64_t next = start + TDeviceStarter::LostRetryMs + 30, now = clock.Milliseconds();
        if (next > now) Clock.Advance(next - now);
    }
    std::vector<String> names;
    const long long listed = Pulse.TimeCall([&] { names = Starter->Capture().ListForChoice(); }, bound);
    ASSERT_GE(listed, 0) << "the settings window's list waited for the stopped server";
    EXPECT_LT(listed, audio::PulseAnswerTimeoutMs / 2);
    EXPECT_EQ(names, std::vector<String>{"Studio Mic"});

    Pulse.Resume();
    ASSERT_TRUE(Pulse.LoadSink());
    ASSERT_TRUE(TickUntil([&] { return Starter->Mode() == TDeviceMode::dmRunning; })) << LabDevice->Caption();
    EXPECT_EQ(LabDevice->Caption(), PulseName);
}

// A lost input takes its streams off air: each one's error mail, armed for TimeRestore seconds,
// says that the input device is lost and names it; once the device is back and the stream
// online again its restore mail follows after TimeError seconds. The manual clock runs past
// both delays while the sink is gone, and while the stream runs again.
// With e-mail on: a real SMTP server on loopback, the main tick that queues due mails, the
// mailer that sends them, a connector on the starter's capture, and own-port streams.
class DeviceLossMailTest : public test::DeviceMailTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(DeviceMailTest::SetUp());
        Starter->StartDevice();
        ASSERT_EQ(Starter->Mode(), TDeviceMode::dmRunning) << LabDevice->Caption();
    }
};

TEST_F(DeviceLossMailTest, ALostInputSendsTheErrorMailAndItsReturnTheRestoreMail) {
    const int port = testkit::FreePort();
    TStationPtr station = StartOwnPortStream(port);
    ASSERT_EQ(station->State, ssOnline);

    ASSERT_TRUE(Pulse.UnloadSink());
    ASSERT_TRUE(TickUntil([&] { return Starter->Mode() == TDeviceMode::dmLost; })) << LabDevice->Caption();
    const std::uint64_t lostAt = Clock.Milliseconds();
    EXPECT_EQ(station->State, ssConnect);
    ASSERT_TRUE(TickUntil([&] { return std::filesystem::exists(MailFile(1)); })) << "no error mail";
    EXPECT_GE(Clock.Milliseconds(), lostAt + 5000) << "the error mail waits TimeRestore";
    const std::string error = testkit::ReadFile(MailFile(1));
    EXPECT_NE(error.find("Subject: Directly on port " + std::to_string(port)), std::string::npos) << error;
    EXPECT_NE(error.find("\r\n" + LostText + "\r\n"), std::string::npos) << error;
    // The server keeps the mail before the mailer hears its answer and takes it off the queue.
    EXPECT_TRUE(audio::test::WaitUntil([&] { return Queue.Count() == 0; }, 10000)) << Queue.Count();
    EXPECT_FALSE(std::filesystem::exists(MailFile(2))) << "one error mail, not two";

    ASSERT_TRUE(Pulse.LoadSink());
    ASSERT_TRUE(TickUntil([&] { return Starter->Mode() == TDeviceMode::dmRunning; })) << LabDevice->Caption();
    EXPECT_FALSE(std::filesystem::exists(MailFile(2))) << "not while the stream is still off air";
    Connector.ConnectStation(*station, Clock.Milliseconds());
    ASSERT_EQ(station->State, ssOnline) << station->LastError;
    const std::uint64_t backAt = Clock.Milliseconds();
    ASSERT_TRUE(TickUntil([&] { return std::filesystem::exists(MailFile(2)); })) << "no restore mail";
    EXPECT_GE(Clock.Milliseconds(), backAt + 8000) << "the restore mail waits TimeError";
    const std::string restore = testkit::ReadFile(MailFile(2));
    EXPECT_NE(restore.find("\r\nRestore stream\r\n"), std::string::npos) << restore;
}

// The connector brings a stream online in the same instant its input is lost: the tick that
// handled the loss still read it in Connect. That stream is taken off air and mailed all the same.
TEST_F(DeviceLossMailTest, AStreamThatComesOnlineAsTheInputIsLostGetsItsMail) {
    const int earlyPort = testkit::FreePort();
    TStationPtr early = StartOwnPortStream(earlyPort);
    const int latePort = testkit::FreePort();
    TStationPtr late = StartOwnPortStream(latePort);
    ASSERT_EQ(late->State, ssOnline);
    late->State = ssConnect; // its encoder runs; the connector has not set Online yet

    ASSERT_TRUE(Pulse.UnloadSink());
    ASSERT_TRUE(TickUntil([&] { return Starter->Mode() == TDeviceMode::dmLost; })) << LabDevice->Caption();
    EXPECT_EQ(early->State, ssConnect);
    late->State = ssOnline; // the connector's last step lands now
    ASSERT_TRUE(TickUntil([&] { return late->State != ssOnline; })) << "left on air on a lost input";
    EXPECT_EQ(late->State, ssConnect) << "waits for the input like the others";
    EXPECT_EQ(late->Encoder, 0u);
    ASSERT_TRUE(TickUntil([&] { return std::filesystem::exists(MailFile(2)); })) << "a mail is missing";
    std::string both = testkit::ReadFile(MailFile(1)) + testkit::ReadFile(MailFile(2));
    for (const int port : {earlyPort, latePort})
        EXPECT_NE(both.find("Subject: Directly on port " + std::to_string(port) + "\r\n"), std::string::npos)
            << both;
    EXPECT_EQ(late->Log().Items(0).Text, LostText);
}

// A stopped sound server is mailed like any lost input, while it is still stopped; when it goes
// on, the stream goes online again and its restore mail follows.
TEST_F(DeviceLossMailTest, AStoppedServerSendsTheErrorMailWhileItIsStopped) {
    const int port = testkit::FreePort();
    TStationPtr station = StartOwnPortStream(port);
    ASSERT_EQ(station->State, ssOnline);

    Pulse.Pause();
    ASSERT_TRUE(TickUntil([&] { return Starter->Mode() == TDeviceMode::dmLost; })) << LabDevice->Caption();
    EXPECT_EQ(station->State, ssConnect);
    ASSERT_TRUE(TickUntil([&] { return std::filesystem::exists(MailFile(1)); })) << "no error mail";
    const std::string error = testkit::ReadFile(MailFile(1));
    EXPECT_NE(error.find("Subject: Directly on port " + std::to_string(port) + "\r\n"), std::string::npos)
        << error;
    EXPECT_NE(error.find("\r\n" + LostText + "\r\n"), std::string::npos) << error;

    Pulse.Resume();
    ASSERT_TRUE(TickUntil([&] { return Starter->Mode() == TDeviceMode::dmRunning; })) << LabDevice->Caption();
    Connector.ConnectStation(*station, Clock.Milliseconds());
    ASSERT_EQ(station->State, ssOnline) << station->LastError;
    ASSERT_TRUE(TickUntil([&] { return std::filesystem::exists(MailFile(2)); })) << "no restore mail";
    EXPECT_NE(testkit::ReadFile(MailFile(2)).find("\r\nRestore stream\r\n"), std::string::npos);
}

// The encoder processes this test process started with that program name.
std::vector<pid_t> EncoderProcesses(const std::string& program) {
    std::vector<pid_t> found;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string name = entry.path().filename();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        if (!std::getline(stat, line)) continue;
        // "pid (comm) state ppid ...": comm may hold spaces, so read from its closing bracket.
        const std::size_t close = line.rfind(')');
        const std::size_t open = line.find('(');
        if (close == std::string::npos || open == std::string::npos) continue;
        std::istringstream rest(line.substr(close + 2));
        char state = 0;
        pid_t parent = 0;
        rest >> state >> parent;
        if (parent == ::getpid() && line.substr(open + 1, close - open - 1) == program)
            found.push_back(static_cast<pid_t>(std::stoi(name)));
    }
    return found;
}

// A stream's connection dies a moment before its input is lost: the tick has moved it from
// Online to Delay, so it is not on air when the loss is found, and without a capture no attempt
// of it will fail. The lost input keeps it off air all the same: its log says so and its error
// mail goes, naming the lost input.
TEST_F(DeviceLossMailTest, AStreamWhoseConnectionDiedJustBeforeTheLossGetsItsLineAndMail) {
    const int port = testkit::FreePort();
    TStationPtr dropped = StartOwnPortStream(port);
    ASSERT_EQ(dropped->State, ssOnline);
    std::vector<pid_t> encoders; // lame once stdbuf has run it in its place
    ASSERT_TRUE(
        audio::test::WaitUntil([&] { return (encoders = EncoderProcesses("lame")).size() == 1; }, 10000));
    ASSERT_EQ(::kill(encoders[0], SIGKILL), 0);
    ASSERT_TRUE(audio::test::WaitUntil([&] { return dropped->Lost.load(); }, 10000))
        << "the engine saw no death";
    Tick->TimerWork();
    ASSERT_EQ(dropped->State, ssDelay) << "the tick took it off air for its retry";

    ASSERT_TRUE(Pulse.UnloadSink());
    ASSERT_TRUE(TickUntil([&] { return Starter->Mode() == TDeviceMode::dmLost; })) << LabDevice->Caption();
    bool said = false;
    for (int i = 0; i < dropped->Log().Count(); ++i)
        said = said || dropped->Log().Items(i).Text == LostText;
    EXPECT_TRUE(said) << "its log does not say why it stays off air";
    ASSERT_TRUE(TickUntil([&] { return std::filesystem::exists(MailFile(1)); })) << "no error mail";
    const std::string error = testkit::ReadFile(MailFile(1));
    EXPECT_NE(error.find("Subject: Directly on port " + std::to_string(port) + "\r\n"), std::string::npos)
        << error;
    EXPECT_NE(error.find("\r\n" + LostText + "\r\n"), std::string::npos) << error;
    EXPECT_EQ(dropped->State, ssConnect) << "it waits for the input";
}

// A sound server's capture delivers its first block about a second after each start. Until
// then the capture thread waits: it must not poll the device at full speed, at the start nor
// when the device or its server comes back.
TEST_F(DeviceLossTest, OpeningTheCaptureCostsNoMoreThanItsReads) {
    TAppSettings s;
    s.Device = 0;
    s.DeviceName = PulseName;
    Settings.Assign(s);
    // The capture thread's CPU time from its start until three blocks came (a third of a
    // second of audio after the first): a few milliseconds, against a second and more of a
    // core when the open spins. The bound leaves room for a loaded machine.
    constexpr double MaxOpenCpuSeconds = 0.2;
    std::atomic<int> blocks{0};
    const auto openCost = [&](const char* when) {
        SCOPED_TRACE(when);
        const audio::HRECORD channel = Starter->Capture().CaptureChannel.load();
        EXPECT_NE(channel, 0u);
        blocks = 0;
        EXPECT_NE(audio::AE_ChannelSetDSP(channel, CountBlock, &blocks, 1), 0u);
        EXPECT_TRUE(audio::test::WaitUntil([&] { return blocks.load() >= 3; }, 10000));
        const double cpu = audio::test::ThreadCpuSeconds("vd-capture");
        EXPECT_GE(cpu, 0.0) << "the capture thread runs";
        EXPECT_LT(cpu, MaxOpenCpuSeconds);
    };

    Starter->StartDevice();
    ASSERT_EQ(Starter->Mode(), TDeviceMode::dmRunning) << LabDevice->Caption();
    openCost("at the start");

    ASSERT_TRUE(Pulse.UnloadSink());
    ASSERT_TRUE(TickUntil([&] { return Starter->Mode() == TDeviceMode::dmLost; }));
    ASSERT_TRUE(Pulse.LoadSink());
    ASSERT_TRUE(TickUntil([&] { return Starter->Mode() == TDeviceMode::dmRunning; })) << LabDevice->Caption();
    openCost("when the device came back");

    Pulse.Kill();
    ASSERT_TRUE(TickUntil([&] { return Starter->Mode() == TDeviceMode::dmLost; }));
    ASSERT_TRUE(Pulse.Restart());
    ASSERT_TRUE(TickUntil([&] { return Starter->Mode() == TDeviceMode::dmRunning; })) << LabDevice->Caption();
    openCost("when the server came back");
}

} // namespace
} // namespace vd
