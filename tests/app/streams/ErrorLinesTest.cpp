// The lines a stream's log and mail get when it cannot start, as the program's English texts
// give them: the real connector with real lame on the fixture capture, a real icecast2, real
// ports the system refuses.
#include <gtest/gtest.h>

#include "app/core/ConsoleSettings.h"
#include "app/core/Engine.h"
#include "app/core/Language.h"
#include "app/core/StationList.h"
#include "app/streams/Connector.h"
#include "app/streams/Mailer.h"
#include "app/streams/StreamConsole.h"
#include "platform/net/Socket.h"
#include "tests/app/streams/FailedAttempt.h"
#include "tests/platform/audio/AudioFixture.h"
#include "tests/platform/audio/cast/IcecastServer.h"
#include "tests/support/TempDir.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

using namespace vd;

namespace {

// This thread without the right to bind a port below the system's unprivileged start, for the
// test's scope: capabilities are a thread's own, so the connector's attempt, made on this thread,
// meets the refusal any user meets. Nothing when the thread never had the right.
class TWithoutPortBinding {
public:
    TWithoutPortBinding() {
        ::syscall(SYS_capget, &FHeader, FSaved);
        __user_cap_data_struct without[2] = {FSaved[0], FSaved[1]};
        without[0].effective &= ~(1u << CAP_NET_BIND_SERVICE);
        FDropped = ::syscall(SYS_capset, &FHeader, without) == 0;
    }
    ~TWithoutPortBinding() { ::syscall(SYS_capset, &FHeader, FSaved); }
    bool Dropped() const { return FDropped; }

private:
    __user_cap_header_struct FHeader{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct FSaved[2]{};
    bool FDropped = false;
};

// The first port that needs the right to bind it, 0 when the system gives every port to anyone.
int PrivilegedPort() {
    int start = 1024;
    std::ifstream("/proc/sys/net/ipv4/ip_unprivileged_port_start") >> start;
    return start > 1 ? start - 1 : 0;
}

class ErrorLinesTest : public ::testing::Test {
protected:
    void SetUp() override {
        audio::test::InstallAlsaFixture();
        Run.Limit = ~0ull;
        ASSERT_TRUE(audio::test::StartFixtureCapture(Run)); // paused: lame waits for input
        std::filesystem::copy_file(VD_ENGLISH_LNG, Dir.File("vendrill.English.lng"));
        ASSERT_TRUE(Language.SelectFile("English.lng"));
        Station = std::make_shared<TStationRecord>();
        Stations.Add(Station);
    }
    void TearDown() override {
        StopStationEncoder(*Station);
        audio::test::EndFixtureCapture(Run);
    }
    void Set(std::int32_t mode, const std::string& host, int port, const std::string& mount) {
        TStationConfig c;
        c.Mode = mode;
        c.URL = host;
        c.Port = port;
        c.ID = mount;
        c.Password = "hackme";
        c.Bitrate = 128;
        Station->SetConfig(c);
        OnPlay(*Station, MillisecondClock());
    }
    // The line one failed attempt leaves in the log ("" when it left none).
    std::string FailedAttemptLine() { return test::FailedAttemptLine(Connector, Language, *Station, Mail); }
    std::string WhyNotOnline() const {
        const std::int32_t code = Station->LastError;
        return std::to_string(code) + " (" + Station->ErrorCause(code) + ")";
    }

    audio::test::TCaptureRun Run;
    test::TTempDir Dir;
    TLanguage Language{"vendrill.", Dir.Path()};
    TStationList Stations;
    TStationPtr Station;
    TMailQueue Mail;
    TConsoleSettings Settings; // the defaults: an error arms its mail
    TConnector Connector{Stations, Language, Settings, [this] { return Run.Handle; }};
};

} // namespace

// An own port that another program holds, or that only a privileged program may open: the line
// and the mail say which port and what the system said.
TEST_F(ErrorLinesTest, AnOwnPortThatCannotBeOpenedIsNamedWithTheSystemsReason) {
    net::TListenSocket holder;
    std::string error;
    ASSERT_TRUE(holder.Listen("", 0, 4, error)) << error;
    struct Case {
        int port;
        bool privileged;
        std::string reason;
    };
    std::vector<Case> cases{{holder.Port(), false, "Address already in use"}};
    if (const int port = PrivilegedPort(); port != 0)
        cases.push_back({port, true, "Permission denied"});
    else
        std::printf("every port is open to every user here: only the taken port is tried\n");
    for (const Case& k : cases) {
        SCOPED_TRACE(k.port);
        Set(smDirect, "", k.port, "");
        std::string line;
        {
            TWithoutPortBinding unprivileged;
            ASSERT_TRUE(!k.privileged || unprivileged.Dropped());
            line = FailedAttemptLine();
        }
        const std::string cause = "port " + std::to_string(k.port) + ": " + k.reason;
        EXPECT_EQ(line, "Error 32. No internet connection could be opened (" + cause + ")");
        EXPECT_NE(Station->MailText.Get().find(cause), std::string::npos) << Station->MailText.Get();
    }
}

// A server name that does not resolve shows its first characters and "…", so that its line keeps
// its words and its attempt count, however long the retries go on.
TEST_F(ErrorLinesTest, ALongServerNameIsCutAndTheAttemptCountStays) {
    const std::string host = "a-server-name-longer-than-any-line-could-carry.radio.nosuch.invalid";
    Set(smIcecast, host, 8000, "live.mp3");
    const std::string line = "Error 20. An illegal parameter was specified (the server name \"" +
                             host.substr(0, 32) + "\xE2\x80\xA6\" is not known)";
    EXPECT_EQ(FailedAttemptLine(), line);
    EXPECT_EQ(FailedAttemptLine(), line + ", attempt 2");
    Station->FailedStarts = 16383; // a month of retries
    EXPECT_EQ(FailedAttemptLine(), line + ", attempt 16384");
}

// An Icecast stream with no mount goes as a Shoutcast 1 source to the server's port + 1: where
// icecast2 has a Shoutcast socket there it plays; where it has none the line says what was tried.
TEST_F(ErrorLinesTest, AnIcecastStreamWithoutAMountSaysItWentAsShoutcast1) {
    vd::testkit::TIcecastServer withSocket;
    ASSERT_TRUE(withSocket.Start());
    Set(smIcecast, "127.0.0.1", withSocket.Port(), "");
    Connector.ConnectStation(*Station, MillisecondClock());
    ASSERT_EQ(Station->State, ssOnline) << WhyNotOnline();
    StopStationEncoder(*Station);
    withSocket.Stop();

    vd::testkit::TIcecastServer withoutSocket(false);
    ASSERT_TRUE(withoutSocket.Start());
    Set(smIcecast, "127.0.0.1", withoutSocket.Port(), "");
    const std::string cause =
        "no mount, so Shoutcast 1 on 127.0.0.1:" + std::to_string(withoutSocket.Port() + 1) +
        ": Connection refused";
    EXPECT_EQ(FailedAttemptLine(), "Error 41. Server down or unsupported file format (" + cause + ")");
    EXPECT_NE(Station->MailText.Get().find(cause), std::string::npos) << Station->MailText.Get();
    // Where the line would pass the log's 128 characters, the cause gives way, never the count.
    Station->FailedStarts = 1023;
    EXPECT_EQ(FailedAttemptLine(),
              "Error 41. Server down or unsupported file format (" + cause + "), attempt 1024");
    Station->FailedStarts = 16383;
    EXPECT_EQ(FailedAttemptLine(), "Error 41. Server down or unsupported file format (" +
                                       cause.substr(0, 61) + "\xE2\x80\xA6), attempt 16384");
}
