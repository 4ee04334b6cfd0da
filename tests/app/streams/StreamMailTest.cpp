// The mails a stream's failure and recovery send, from the connection attempts against a real
// icecast2 to the messages a real SMTP server stores: each names its stream and says why.
#include <gtest/gtest.h>

#include "app/core/ConsoleSettings.h"
#include "app/core/Engine.h"
#include "app/core/Language.h"
#include "app/core/StationList.h"
#include "app/streams/Connector.h"
#include "app/streams/Mailer.h"
#include "app/streams/StreamConsole.h"
#include "app/streams/StreamTexts.h"
#include "platform/audio/cast/CreateCast.h"
#include "platform/net/Socket.h"
#include "tests/platform/audio/AudioFixture.h"
#include "tests/platform/audio/cast/IcecastServer.h"
#include "tests/platform/net/TestKit.h"

#include <filesystem>
#include <map>

using namespace vd;
using namespace vd::testkit;

namespace {

class StreamMailTest : public ::testing::Test {
protected:
    void SetUp() override {
        audio::test::InstallAlsaFixture();
        Run.Limit = ~0ull;
        ASSERT_TRUE(audio::test::StartFixtureCapture(Run)); // paused: lame waits for input
        ASSERT_TRUE(Server.Start());
        std::filesystem::create_directories(Dir.File("mail"));
        ASSERT_TRUE(Smtp.Start(
            {"/usr/bin/python3", SourceDir() + "/tests/platform/net/smtp_server.py", Dir.File("mail")}));
        std::string line;
        ASSERT_TRUE(Smtp.ReadLine(line, SmtpReadyTimeoutMs));
        TAppSettings a;
        a.EMail = true;
        a.Host = "127.0.0.1";
        a.Port = static_cast<std::int16_t>(std::atoi(line.c_str() + 6));
        a.From = "console@example.org";
        a.SendTo = "ops@example.org";
        a.TimeRestore = 1; // the error mail's delay
        a.TimeError = 1;   // the restore mail's
        a.InfoName = "Radio Test";
        Settings.Assign(a);
    }
    void TearDown() override {
        for (auto& s : Stations.Snapshot())
            StopStationEncoder(*s);
        audio::test::EndFixtureCapture(Run);
    }
    TStationPtr AddStream(std::int32_t mode, int port, const char* mount, const char* password) {
        auto s = std::make_shared<TStationRecord>();
        TStationConfig c;
        c.Mode = mode;
        c.URL = "127.0.0.1";
        c.Port = port;
        c.ID = mount;
        c.Password = password;
        c.Bitrate = 128;
        c.Buffer = 64;
        s->SetConfig(c);
        Stations.Add(s);
        return s;
    }
    // One attempt as the connector thread makes it, then the tick once the mail's delay is over.
    void Attempt(TStationRecord& s) {
        s.ReconnectTime = 0;
        s.State = ssConnect;
        Connector.ConnectStation(s, MillisecondClock());
        std::array<String, 7> row;
        ShowStation(*Language.Texts(), s, MillisecondClock() + 1500, row, Mail);
    }
    // The stored messages by subject, once there are count of them.
    std::map<std::string, std::string> Mails(int count) {
        const auto path = [&](int n) { return Dir.File("mail/" + std::to_string(n) + ".eml"); };
        EXPECT_TRUE(WaitUntil([&] { return std::filesystem::exists(path(count)); }, 20000)) << count;
        std::map<std::string, std::string> mails;
        for (int n = 1; n <= count; ++n) {
            const std::string mail = ReadFile(path(n));
            const std::size_t at = mail.find("Subject: ");
            const std::size_t end = mail.find("\r\n", at);
            if (at != std::string::npos) mails[mail.substr(at + 9, end - at - 9)] += mail;
        }
        return mails;
    }

    audio::test::TCaptureRun Run;
    TIcecastServer Server;
    TTempDir Dir;
    TChildProcess Smtp;
    TStationList Stations;
    TLanguage Language{"vendrill.", "/nonexistent"}; // no language file: the texts' defaults
    TConsoleSettings Settings;
    TMailQueue Mail;
    TMailStatus MailStatus;
    TConnector Connector{Stations, Language, Settings, [this] { return Run.Handle; }};
};

} // namespace

// Three streams of one station fail for three reasons; one of them then comes back. Each mail
// names its stream in the subject and the body, and an error mail says why as the log does.
TEST_F(StreamMailTest, EachMailNamesItsStreamAndCause) {
    const std::string server = "127.0.0.1:" + std::to_string(Server.Port());
    audio::TCastParams holder;
    holder.Server = server + "/busy.mp3";
    holder.Password = "hackme";
    holder.ContentType = "audio/mpeg";
    int error = 0;
    auto busy = audio::CreateCast(holder, error);
    ASSERT_TRUE(busy->Start(error)) << error << " " << busy->Cause();
    net::TListenSocket taken;
    std::string why;
    ASSERT_TRUE(taken.Listen("0.0.0.0", 0, 4, why)) << why;

    TStationPtr wrong = AddStream(smIcecast, Server.Port(), "a.mp3", "wrong");
    TStationPtr inUse = AddStream(smIcecast, Server.Port(), "busy.mp3", "hackme");
    TStationPtr own = AddStream(smDirect, taken.Port(), "", "");
    for (const TStationPtr& s : Stations.Snapshot()) {
        OnPlay(*s, MillisecondClock());
        Attempt(*s);
        EXPECT_NE(s->State, ssOnline);
    }
    ASSERT_EQ(Mail.Count(), 3);
    TEmailer mailer(Mail, MailStatus, Settings);
    mailer.Start();
    std::map<std::string, std::string> mails = Mails(3);
    const std::string ownPort = "Directly on port " + std::to_string(taken.Port()) + " (Radio Test)";
    const struct {
        std::string subject, message;
    } expected[] = {
        {server + "/a.mp3 (Radio Test)",
         " 20. An illegal parameter was specified (the server answered \"401 Authentication Required\")"},
        {server + "/busy.mp3 (Radio Test)",
         " 2. Can't open the stream (the server answered \"403 Forbidden: Mountpoint in use\")"},
        {ownPort, StationErrorText(*Language.Texts(), own->LastError, own->ErrorCause(own->LastError), 1)},
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(e.subject);
        ASSERT_EQ(mails.count(e.subject), 1u) << mails.begin()->second;
        const std::string& mail = mails[e.subject];
        EXPECT_NE(mail.find("\r\n" + e.message + "\r\n" + e.subject + "\r\n"), std::string::npos) << mail;
    }

    TStationConfig c = wrong->Config();
    c.Password = "hackme";
    wrong->SetConfig(c);
    Attempt(*wrong);
    ASSERT_EQ(wrong->State, ssOnline);
    mails = Mails(4);
    ASSERT_EQ(mails.size(), 3u) << "the restore mail has the failed stream's subject";
    EXPECT_NE(mails[server + "/a.mp3 (Radio Test)"].find("\r\nRestore stream\r\n" + server +
                                                         "/a.mp3 (Radio Test)\r\n"),
              std::string::npos)
        << mails[server + "/a.mp3 (Radio Test)"];
    mailer.Terminate();
    mailer.WaitFor();
}

// A station with a very long name: the stream's text alone would fill the mail. The mail still
// says why the stream failed, whole as the log line has it, and its subject is the stream with
// its address and mount, cut at the end of the name.
TEST_F(StreamMailTest, ALongStationNameLeavesTheCauseWholeInTheMail) {
    TAppSettings a = Settings.Copy();
    a.InfoName = "Radio " + std::string(232, 'L');
    Settings.Assign(a);
    TStationPtr wrong = AddStream(smIcecast, Server.Port(), "a.mp3", "wrong");
    OnPlay(*wrong, MillisecondClock());
    Attempt(*wrong);
    ASSERT_EQ(Mail.Count(), 1);
    TEmailer mailer(Mail, MailStatus, Settings);
    mailer.Start();
    const std::map<std::string, std::string> mails = Mails(1);
    mailer.Terminate();
    mailer.WaitFor();
    ASSERT_EQ(mails.size(), 1u);
    const std::string& subject = mails.begin()->first;
    const std::string& mail = mails.begin()->second;
    const std::string stream = "127.0.0.1:" + std::to_string(Server.Port()) + "/a.mp3 (Radio LLL";
    EXPECT_EQ(subject.rfind(stream, 0), 0u) << mail;
    EXPECT_EQ(subject.back(), ')') << subject;
    const std::string cause =
        " 20. An illegal parameter was specified (the server answered \"401 Authentication Required\")";
    EXPECT_NE(mail.find("\r\n" + cause + "\r\n" + subject + "\r\n"), std::string::npos)
        << "the cause whole, the stream ends the body: " << mail;
}
