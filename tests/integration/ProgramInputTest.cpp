// The program itself when its input fails as an unattended station meets it: the sound server
// stops (SIGSTOP) under a running capture, or the chosen input is missing or fails to open when
// the program starts. The real binary under a private Xvfb, a real PulseAudio, a real icecast2
// and a real SMTP server on loopback: the error mail arrives while the input is away, the window
// keeps answering, and the stream is back on the server by itself once the input works.
#include "app/core/Engine.h"
#include "tests/platform/audio/PulseServer.h"
#include "tests/platform/audio/cast/IcecastServer.h"
#include "tests/platform/net/TestKit.h"
#include "tests/platform/win/x11/Xvfb.h"

#include <gtest/gtest.h>

// Xlib's macros (None, Bool, Status) after the test framework.
#include "tests/integration/ProgramDriver.h"

#include <chrono>
#include <filesystem>

namespace vd::test {
namespace {

using testkit::TIcecastServer;

const std::string PulseName = audio::test::TPulseServer::DeviceName;
const std::string LostLine = "The input device is lost; waiting for it to return: ";

class ProgramInput : public ::testing::Test {
protected:
    static void SetUpTestSuite() { Peers = new TPeers; }
    static void TearDownTestSuite() {
        delete Peers;
        Peers = nullptr;
    }
    void SetUp() override {
        ASSERT_TRUE(Peers->X.Running()) << "no X server could be started (Xvfb missing?)";
        ASSERT_TRUE(Peers->Pulse.Running()) << "no PulseAudio server could be started";
        ASSERT_TRUE(Peers->IcecastUp) << "icecast2 did not start";
        ASSERT_NE(Peers->Desktop.Dpy(), nullptr);
        std::filesystem::create_directories(Mail.File("mail"));
        ASSERT_TRUE(
            Smtp.Start({"/usr/bin/python3", testkit::SourceDir() + "/tests/platform/net/smtp_server.py",
                        Mail.File("mail")}));
        std::string ready;
        ASSERT_TRUE(Smtp.ReadLine(ready, testkit::SmtpReadyTimeoutMs));
        SmtpPort = std::atoi(ready.c_str() + 6);
    }

    struct TPeers {
        XvfbServer X;
        audio::test::TPulseServer Pulse;
        TIcecastServer Icecast;
        bool IcecastUp = Icecast.Start();
        TDesktop Desktop{X.Display()};
    };
    static TPeers* Peers;
    static TDesktop& Desk() { return Peers->Desktop; }
    static TIcecastServer& Icecast() { return Peers->Icecast; }

    // One MP3 stream to /live.mp3 that starts with the program, the input chosen by its name,
    // and mail on: the error mail after 3 s of failure, the restore mail after 3 s back.
    std::string Settings(const std::string& device, bool waitMode) const {
        const std::string port = std::to_string(Icecast().Port());
        return "[Setting]\nLanguage=English\nDevice=0\nDeviceName=" + device +
               "\nWaitMode=" + (waitMode ? "1" : "0") +
               "\nSample=44100\nPosX=40\nPosY=30\nPosW=510\nPosH=420\nTitleMode=0\nInfoName=Input\n"
               "TimeError=3\nTimeRestore=3\n"
               "[E-mail]\nEMail=1\nHost=127.0.0.1\nPort=" +
               std::to_string(static_cast<std::int16_t>(SmtpPort)) + // as the file keeps it
               "\nFrom=station@example.org\nSendTo=ops@example.org\n"
               "[Stream001]\nMode=2\nURL=127.0.0.1\nPort=" +
               port + "\nPassword=" + ScramblePassword(Icecast().SourcePassword()) +
               "\nID=live.mp3\nTitle=0\nType=0\nBitrate=128\nChannels=0\nAuto=1\n";
    }
    static bool MountUp(const std::string& mount) {
        return Icecast()
                   .PublicGet("/status-json.xsl")
                   .find("127.0.0.1:" + std::to_string(Icecast().Port()) + mount + "\"") != std::string::npos;
    }
    std::string MailFile(int n) const { return Mail.File("mail/" + std::to_string(n) + ".eml"); }
    // The first mail, once it came within the deadline (the server stores it whole); empty
    // when none did.
    std::string WaitMail(int timeoutMs) const {
        if (!WaitUntil([&] { return std::filesystem::exists(MailFile(1)); }, timeoutMs)) return {};
        return testkit::ReadFile(MailFile(1));
    }
    // The Pulse server's environment with ALSA reading `extra` too.
    static std::vector<std::string> Environment(const std::string& extra) {
        std::vector<std::string> env = Peers->Pulse.Environment();
        for (std::string& e : env)
            if (e.starts_with("ALSA_CONFIG_PATH=")) e += ":" + extra;
        return env;
    }
    [[nodiscard]] static bool WaitMain(TTopWindow& main) {
        return WaitUntil(
            [&] {
                const auto found = Desk().WindowsStartingWith(MainTitle);
                for (const TTopWindow& w : found)
                    if (w.Width >= 500 && Desk().Painted(w)) return main = w, true;
                return false;
            },
            30000);
    }
    static void Close(pid_t pid, const TProgram& program) {
        ::kill(pid, SIGTERM);
        EXPECT_EQ(TProgram::WaitExit(pid, 20000), 0) << program.Dir().Read("run0.log");
    }

    TTempDir Mail;
    testkit::TChildProcess Smtp;
    int SmtpPort = 0;
};

ProgramInput::TPeers* ProgramInput::Peers = nullptr;

TEST_F(ProgramInput, AStoppedSoundServerIsMailedWhileStoppedAndTheMountReturnsWhenItGoesOn) {
    TProgram program(Peers->X.Display());
    program.Dir().Write("vendrill.ini", Settings(PulseName, false));
    const pid_t pid = program.Start(Peers->Pulse.Environment());
    TTopWindow main;
    ASSERT_TRUE(WaitMain(main)) << Desk().Titles() << program.Dir().Read("run0.log");
    ASSERT_TRUE(WaitUntil([] { return MountUp("/live.mp3"); }, 20000)) << program.Dir().Read("run0.log");

    Peers->Pulse.Pause();
    const std::string mail = WaitMail(40000);
    EXPECT_NE(mail.find("\r\n" + LostLine + PulseName + "\r\n"), std::string::npos)
        << "no error mail while the server is stopped: " << mail;
    EXPECT_FALSE(MountUp("/live.mp3")) << "the stream is off air while its input is lost";
    // The window answers meanwhile: a click on the stream's row shows its log.
    const TFrame f{(main.Width - 510) / 2, main.Height - 420 - (main.Width - 510) / 2};
    const unsigned long before = Desk().Checksum(main);
    Desk().Click(main, f.Left + 100, f.Top + 178);
    EXPECT_TRUE(Desk().WaitRedrawn(main, before)) << "the window does not answer";
    EXPECT_TRUE(Desk().Screenshot(main, "input-stopped-server"));

    Peers->Pulse.Resume();
    EXPECT_TRUE(WaitUntil([] { return MountUp("/live.mp3"); }, 30000)) << "the stream is not back on air";
    Close(pid, program);
}

// "Late Input" is not defined when the program starts: the wait window is up, and the mail goes
// all the same; once ALSA lists it (the server's source), the stream goes on air.
TEST_F(ProgramInput, AnInputAbsentAtTheStartIsMailedAndItsStreamGoesOnAirWhenItComes) {
    const std::string late = Mail.File("late.conf");
    Mail.Write("late.conf", "\n");
    TProgram program(Peers->X.Display());
    program.Dir().Write("vendrill.ini", Settings("Late Input", true));
    const pid_t pid = program.Start(Environment(late));
    const std::string mail = WaitMail(40000);
    EXPECT_NE(mail.find("\r\n" + LostLine + "Late Input\r\n"), std::string::npos)
        << "no error mail: " << mail;
    EXPECT_EQ(Desk().WindowsStartingWith("Message").size(), 1u)
        << "the wait window stays: " << Desk().Titles();

    Mail.Write("late.conf", Peers->Pulse.PcmDefinition("vdlate", "vdnull.monitor", "Late Input"));
    std::filesystem::last_write_time(late, std::filesystem::file_time_type::clock::now() +
                                               std::chrono::seconds(10));
    EXPECT_TRUE(WaitUntil([] { return MountUp("/live.mp3"); }, 30000)) << program.Dir().Read("run0.log");
    EXPECT_TRUE(Desk().WindowsStartingWith("Message").empty()) << Desk().Titles();
    Close(pid, program);
}

// The server's device is listed but its source is not there yet: the open fails, is said once,
// mailed, and tried again until the source comes.
TEST_F(ProgramInput, AnInputFailingToOpenAtTheStartIsMailedRetriedAndOnAirOnceItOpens) {
    ASSERT_TRUE(Peers->Pulse.UnloadSink());
    TProgram program(Peers->X.Display());
    program.Dir().Write("vendrill.ini", Settings(PulseName, false));
    const pid_t pid = program.Start(Peers->Pulse.Environment());
    const std::string mail = WaitMail(40000);
    EXPECT_NE(mail.find("\r\n" + LostLine + PulseName + "\r\n"), std::string::npos)
        << "no error mail: " << mail;

    ASSERT_TRUE(Peers->Pulse.LoadSink());
    EXPECT_TRUE(WaitUntil([] { return MountUp("/live.mp3"); }, 30000)) << program.Dir().Read("run0.log");
    Close(pid, program);
}

} // namespace
} // namespace vd::test
