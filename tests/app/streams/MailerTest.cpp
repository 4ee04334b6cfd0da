// Notifications: arming and cancelling, and the mailer thread against a real SMTP server.
#include <array>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <thread>

#include "app/core/ConsoleSettings.h"
#include "app/core/Engine.h"
#include "app/core/Language.h"
#include "app/core/ManualClock.h"
#include "app/streams/Mailer.h"
#include "app/streams/StreamConsole.h"
#include "app/streams/StreamTexts.h"
#include "platform/net/Socket.h"
#include "platform/rtl/Utf8.h"
#include "tests/platform/net/TestKit.h"

using namespace vd;
using namespace vd::testkit;

TEST(ScheduleMail, ErrorAndRestoreArmAndCancelEachOther) {
    const TLanguageTexts none; // no language file: the texts' defaults
    TAppSettings a;
    a.TimeError = 20;
    a.TimeRestore = 30;
    TStationRecord s;
    TStationConfig c;
    c.URL = "radio.example.org";
    c.Port = 8000;
    s.SetConfig(c);

    s.LastError = 258;
    ScheduleMail(s, 1000, a, none);
    EXPECT_EQ(s.MailDeadline, 1000u + 30000) << "the error notification waits TimeRestore";
    std::string text = s.MailText.Get();
    EXPECT_NE(text.find("\r 258. "), std::string::npos) << text;
    EXPECT_NE(text.find("\rradio.example.org:8000"), std::string::npos);
    ScheduleMail(s, 2000, a, none);
    EXPECT_EQ(s.MailDeadline, 31000u) << "a second failure changes nothing";

    s.LastError = 0;
    ScheduleMail(s, 3000, a, none);
    EXPECT_EQ(s.MailDeadline, 0u) << "healed before it went: no mail at all";
    EXPECT_FALSE(s.MailErrorState);

    s.LastError = 40;
    ScheduleMail(s, 4000, a, none);
    s.MailDeadline = 0; // the tick queued it
    s.LastError = 0;
    ScheduleMail(s, 5000, a, none);
    EXPECT_EQ(s.MailDeadline, 5000u + 20000) << "the restore notification waits TimeError";
    EXPECT_NE(s.MailText.Get().find("\rRestore stream\r"), std::string::npos);

    a.TimeRestore = 0;
    TStationRecord quiet;
    quiet.LastError = 258;
    ScheduleMail(quiet, 1000, a, none);
    EXPECT_EQ(quiet.MailDeadline, 0u);
    EXPECT_TRUE(quiet.MailErrorState);
    quiet.LastError = 0;
    ScheduleMail(quiet, 2000, a, none);
    EXPECT_EQ(quiet.MailDeadline, 22000u) << "a later success still arms the restore mail";
}

// An error mail says what the stream's log line says, cut as the log cuts it: a cause too long
// for a line loses its end inside its brackets, never its code or the closing bracket.
TEST(ScheduleMail, AnErrorMailSaysTheLogLine) {
    const TLanguageTexts none;
    TAppSettings a;
    a.TimeRestore = 30;
    TStationRecord s;
    TStationConfig c;
    c.Mode = smIcecast;
    c.URL = "radio.example.org";
    c.Port = 8000;
    c.ID = "live.mp3";
    s.SetConfig(c);
    const String cause = "the server name " + String(150, 'h') + ".example.org is not known";
    s.SetErrorCause(2, cause);
    s.LastError = 2;
    ScheduleMail(s, 1000, a, none);
    const String text = s.MailText.Get();
    const String line = StationErrorLine(none, 2, cause, 1);
    EXPECT_EQ(Utf8Length(line), 128u);
    EXPECT_EQ(GetToken(text, 2, '\r'), line) << text;
    EXPECT_EQ(GetToken(text, 3, '\r'), "radio.example.org:8000/live.mp3");
}

// The connector arms and cancels a stream's notifications on its thread while the tick takes
// the due ones on another: many hand-offs, failures and successes in turn. Whatever the
// interleaving, the queued mails alternate error and restore from an error on, none doubled or
// dropped, and once the last event has stood past its delay the last mail is about it. With the
// tick's clock short of every delay, each outage heals in time and nothing goes.
TEST(ScheduleMail, HandOffsBetweenTheConnectorAndTheTickKeepTheMailsInTurn) {
    const TLanguageTexts none;
    TAppSettings a;
    a.TimeError = 1;
    a.TimeRestore = 1;
    constexpr std::uint64_t ArmedAt = 1000, DueAt = ArmedAt + 1000;
    constexpr int Events = 40000;
    const struct Case {
        const char* what;
        std::uint64_t tickAt;
        bool mailsGo;
    } cases[] = {{"each mail due at once", DueAt, true}, {"each outage heals in time", DueAt - 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TStationRecord s;
        TMailQueue queue;
        std::atomic<bool> done{false};
        std::atomic<unsigned> passes{0};
        std::thread connector([&] {
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            for (int i = 0; i < Events; ++i) {
                s.LastError = i % 2 == 0 ? 258 : 0; // fails, then works again, ...
                ScheduleMail(s, ArmedAt, a, none);
                // Every so often the tick gets a pass in after a failure and after the success
                // that follows it, so that a slow machine, whose scheduler may run every event
                // before the tick's first pass, still hands both kinds of mail over.
                if (i % 64 >= 62)
                    for (const unsigned seen = passes;
                         passes == seen && std::chrono::steady_clock::now() < deadline;)
                        std::this_thread::yield();
            }
            done = true;
        });
        std::array<String, 7> row;
        while (!done) {
            ShowStation(none, s, c.tickAt, row, queue);
            ++passes;
        }
        connector.join();
        ShowStation(none, s, c.tickAt, row, queue); // the last event has stood past its delay
        std::string kinds;                          // E: error, R: restore
        String text;
        std::uint64_t id = 0;
        while (queue.Front(text, id)) {
            kinds += GetToken(text, 2, '\r') == "Restore stream" ? 'R' : 'E';
            queue.Remove(id);
        }
        if (!c.mailsGo) {
            EXPECT_EQ(kinds, "");
            continue;
        }
        ASSERT_FALSE(kinds.empty()) << "the tick took no mail at all";
        for (std::size_t i = 0; i < kinds.size(); ++i)
            ASSERT_EQ(kinds[i], i % 2 == 0 ? 'E' : 'R')
                << "mail " << i << " of " << kinds.size() << ": ..." << kinds.substr(i < 6 ? 0 : i - 6, 12);
        EXPECT_EQ(kinds.back(), 'R') << "the last event, a success, stood past its delay";
    }
}

// The subject names the stream: where it goes and the station's name. The cause is what a mail
// is for: it stays whole, as long as a log line at most, and a stream too long for the room left
// gives way at its end, the name in brackets first. The address with its mount stays whole unless
// it alone would leave the cause less than its floor. The message is never empty.
TEST(ComposeMailText, TheCauseStaysWholeAndTheStreamGivesWayNameFirst) {
    const TLanguageTexts none;
    const String cause = " 20. An illegal parameter was specified (the server answered \"401 Authentication "
                         "Required\")";
    // A log line's worth: the code's text and a cause cut inside its brackets.
    const String fullLine = " 2. Can't open the stream (" + String(99, 'c') + "\u2026)";
    const String lost = "The input device is lost; waiting for it to return: alsa_input.usb-Burr-Brown_USB_"
                        "Audio_CODEC-00.analog-stereo";
    const String longName(300, 'n'), longUrl(192, 'u'), longCause(300, 'c'), url94(94, 'w');
    const String mount = "radio.example.org:8000/live.mp3";
    const String mount94 = url94 + ":8000/live.mp3";
    const struct Case {
        const char* what;
        std::int32_t mode;
        String url, id, name, message;
        String subjectStart, subjectEnd; // what the subject begins and ends with ("": it is whole)
        String expectedMessage;          // "": the message whole
    } cases[] = {
        {"mount and name", smIcecast, "radio.example.org", "live.mp3", "Radio", "Restore stream",
         mount + " (Radio)", "", ""},
        {"own port, no name", smDirect, "radio.example.org", "", "", "Restore stream",
         "Directly on port 8000", "", ""},
        {"a cause longer than a log line", smIcecast, "radio.example.org", "live.mp3", "Radio", longCause,
         mount + " (Radio)", "", Utf8Left(longCause, 128)},
        {"long name, a cause", smIcecast, "radio.example.org", "live.mp3", longName, cause, mount + " (nnn",
         "n)", ""},
        {"long name, a log line's cause", smIcecast, "radio.example.org", "live.mp3", longName, fullLine,
         mount + " (nnn", "n)", ""},
        {"long name, the lost input", smIcecast, "radio.example.org", "live.mp3", longName, lost,
         mount + " (nnn", "n)", ""},
        {"long name, restore", smIcecast, "radio.example.org", "live.mp3", longName, "Restore stream",
         mount + " (nnn", "n)", ""},
        {"an address that fills the room with a whole log line", smIcecast, url94, "live.mp3", longName,
         fullLine, mount94, "", ""},
        {"address too long for the cause", smIcecast, longUrl, "live.mp3", longName, cause, "uuu", "uuu",
         Utf8Left(cause, MailCauseMinLength)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TStationRecord s;
        TStationConfig config;
        config.Mode = c.mode;
        config.URL = c.url;
        config.Port = 8000;
        config.ID = c.id;
        s.SetConfig(config);
        ComposeMailText(none, c.message, s, c.name);
        const String text = s.MailText.Get();
        EXPECT_LE(Utf8Length(text), 255u);
        ASSERT_EQ(CountTokens(text, '\r'), 3) << text;
        const String message = GetToken(text, 2, '\r'), subject = GetToken(text, 3, '\r');
        EXPECT_EQ(message, c.expectedMessage.empty() ? c.message : c.expectedMessage);
        EXPECT_EQ(subject.rfind(c.subjectStart, 0), 0u) << subject;
        if (c.subjectEnd.empty()) {
            EXPECT_EQ(subject, c.subjectStart) << "the stream whole";
        } else {
            EXPECT_GT(subject.size(), c.subjectEnd.size());
            EXPECT_EQ(subject.substr(subject.size() - std::min(subject.size(), c.subjectEnd.size())),
                      c.subjectEnd);
            EXPECT_EQ(Utf8Length(text), 255u) << "room left unused";
        }
    }
}

TEST(MailQueue, RemovesTheTextItSentNotTheHead) {
    TMailQueue q;
    q.Append("a");
    std::string t;
    std::uint64_t id;
    ASSERT_TRUE(q.Front(t, id));
    q.Clear(); // the settings window's test clears and appends meanwhile
    q.Append("test");
    q.Remove(id);
    ASSERT_TRUE(q.Front(t, id));
    EXPECT_EQ(t, "test");
}

// The connector composes notification texts on its own thread while the settings window may
// switch the language: every text must come whole from one language, and no lookup may share
// state with another thread (the ThreadSanitizer run checks the latter).
TEST(ScheduleMail, TextsComposedWhileTheLanguageChangesComeFromOneLanguage) {
    TTempDir dir;
    // References in the date pattern and the texts make every lookup expand constants.
    WriteFile(dir.File("vendrill.A.lng"), "[Constants]\nLang=English\nError=Error\n"
                                          "FormatDateTime=DD.MM.YY HH:NN:SS\n"
                                          "Error.ConnectionDied=Connection died (.Lang)\n");
    WriteFile(dir.File("vendrill.B.lng"), "[Constants]\nLang=Deutsch\nError=Fehler\n"
                                          "FormatDateTime=YY.MM.DD\n"
                                          "Error.ConnectionDied=Verbindung weg (.Lang)\n");
    TLanguage language("vendrill.", dir.Path());
    ASSERT_EQ(language.Files().size(), 2u);
    ASSERT_TRUE(language.SelectByIndex(0));
    const String english = "Error 258. Connection died (English)";
    const String german = "Fehler 258. Verbindung weg (Deutsch)";

    TAppSettings a;
    a.TimeRestore = 30;
    std::atomic<bool> done{false};
    std::atomic<int> composed{0}, mixed{0}, switches{0};
    String firstMixed;
    // Composes until enough switches fell among the texts, however the scheduler shares the
    // cores out; the deadline only ends a run that cannot switch at all.
    std::thread connector([&] {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        TStationRecord s;
        TStationConfig c;
        c.URL = "radio.example.org";
        c.Port = 8000;
        s.SetConfig(c);
        for (int i = 0; i < 1500 || (switches < 20 && std::chrono::steady_clock::now() < deadline); ++i) {
            s.LastError = 258;
            s.MailErrorState = false;
            s.MailDeadline = 0;
            ScheduleMail(s, 1000, a, *language.Texts());
            const String text = s.MailText.Get();
            const String message = GetToken(text, 2, '\r');
            if (message != english && message != german && mixed++ == 0) firstMixed = text;
            ++composed;
        }
        done = true;
    });
    while (!done || switches < 2)
        language.SelectByIndex(++switches % 2);
    connector.join();
    EXPECT_GE(composed, 1500);
    EXPECT_EQ(mixed, 0) << firstMixed;
    EXPECT_GT(switches, 10) << "the language changed while the texts were composed";
}

namespace {

class MailerThread : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(Dir.File("mail"));
        ASSERT_TRUE(Server.Start({"/usr/bin/python3", SourceDir() + "/tests/platform/net/smtp_server.py",
                                  Dir.File("mail"), "--auth", "u", "p"}));
        std::string line;
        ASSERT_TRUE(Server.ReadLine(line, SmtpReadyTimeoutMs));
        Port = std::atoi(line.c_str() + 6);
        TAppSettings a;
        a.EMail = true;
        a.Auth = true;
        a.User = "u";
        a.Password = "p";
        a.Host = "127.0.0.1";
        a.Port = static_cast<std::int16_t>(Port);
        a.From = "console@example.org";
        a.SendTo = "ops@example.org";
        Settings.Assign(a);
    }
    TTempDir Dir;
    TConsoleSettings Settings;
    TMailQueue MailQueue;
    TMailStatus MailStatus;
    TChildProcess Server;
    int Port = 0;
};

} // namespace

TEST_F(MailerThread, SendsTheQueueAndRetriesWithGrowingWaits) {
    TEmailer mailer(MailQueue, MailStatus, Settings);
    mailer.Start();
    MailQueue.Append("12:00:00 10.12.26\r 258. Connection died\rradio.example.org:8000");
    ASSERT_TRUE(WaitUntil([&] { return std::filesystem::exists(Dir.File("mail/1.eml")); }, 10000));
    std::string mail = ReadFile(Dir.File("mail/1.eml"));
    EXPECT_NE(mail.find("Subject: radio.example.org:8000"), std::string::npos) << mail;
    EXPECT_NE(mail.find("\r\n 258. Connection died\r\n"), std::string::npos);
    EXPECT_TRUE(WaitUntil([&] { return MailQueue.Count() == 0; }, 3000));

    // A refused login: the text stays and waits 5 s before its next try.
    TAppSettings a = Settings.Copy();
    a.Password = "wrong";
    Settings.Assign(a);
    MailQueue.Append("one part only");
    ASSERT_TRUE(WaitUntil([&] { return mailer.NextTry != 0; }, 10000));
    std::uint64_t wait = mailer.NextTry - MillisecondClock();
    EXPECT_GT(wait, 4000u);
    EXPECT_LE(wait, 5000u);
    EXPECT_EQ(MailQueue.Count(), 1);
    String status;
    ASSERT_TRUE(MailStatus.TakeChanged(status));
    EXPECT_EQ(status.rfind("Error: ", 0), 0u) << status;
    mailer.Terminate();
    mailer.WaitFor();
    EXPECT_FALSE(mailer.Running());
}

// A test's status is the test's own: the settings window shows it, the status bar never does.
TEST_F(MailerThread, TestMessageReportsSuccessOnlyWhenSentAndIsNeverRetried) {
    String status;
    EXPECT_TRUE(SendMail("Test message", Settings.Copy(), MailStatus, true));
    ASSERT_TRUE(MailStatus.TakeTestChanged(status));
    EXPECT_EQ(status, "The test message sended. Check EMail");
    EXPECT_FALSE(MailStatus.TakeChanged(status)) << "not the notifications' status";
    ASSERT_TRUE(WaitUntil([&] { return std::filesystem::exists(Dir.File("mail/1.eml")); }, 5000));
    EXPECT_NE(ReadFile(Dir.File("mail/1.eml")).find("Subject: Vendrill notification"), std::string::npos);

    TAppSettings a = Settings.Copy();
    a.Port = static_cast<std::int16_t>(FreePort());
    EXPECT_TRUE(SendMail("Test message", a, MailStatus, true)) << "removed whatever the outcome";
    ASSERT_TRUE(MailStatus.TakeTestChanged(status));
    EXPECT_EQ(status.rfind("Error: ", 0), 0u) << status;

    a.EMail = false;
    EXPECT_TRUE(SendMail("dropped", a, MailStatus));
}

// The status says why the server could not be reached; "Timeout" only for a connection that did
// not come up in time. Nothing here leaves the machine: the name cannot even be put into a
// query (a label longer than 63 characters), and the slow server is a full listen queue.
TEST_F(MailerThread, AConnectionFailureSaysWhy) {
    net::TListenSocket full;
    std::string error;
    ASSERT_TRUE(full.Listen("127.0.0.1", 0, 0, error)) << error;
    // Fills the queue of a listener that never accepts: further handshakes go unanswered.
    std::vector<net::TSocket> waiting;
    for (int i = 0; i < 4; ++i) {
        net::TNetError e;
        net::TSocket s = net::TSocket::Connect("127.0.0.1", full.Port(), 200, e);
        if (!s.Valid()) break;
        waiting.push_back(std::move(s));
    }
    const std::string unknown = std::string(64, 'x') + ".invalid";
    const struct Case {
        const char* what;
        std::string host;
        int port;
        std::string status;
    } cases[] = {
        {"refused", "127.0.0.1", FreePort(), "Error: connection refused"},
        {"unknown host", unknown, 25, "Error: host name not found"},
        {"no answer in time", "127.0.0.1", full.Port(), "Timeout"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TAppSettings a = Settings.Copy();
        a.Host = c.host;
        a.Port = static_cast<std::int16_t>(c.port);
        std::atomic<bool> done{false};
        bool result = true;
        std::thread mailer([&] {
            const net::TDeadlineScope bound(1500); // the connect's own time-out is 10 s
            result = SendMail("text", a, MailStatus);
            done = true;
        });
        EXPECT_TRUE(WaitUntil([&] { return done.load(); }, 5000));
        mailer.join();
        EXPECT_FALSE(result) << "tried again later";
        String status;
        ASSERT_TRUE(MailStatus.TakeChanged(status));
        EXPECT_EQ(status, c.status);
    }
}

// While the settings window is open after a test, the test message is tried once, but a real
// notification that fails stays at the head of the queue and goes out later.
TEST_F(MailerThread, ANotificationThatFailsDuringATestIsTriedAgain) {
    TAppSettings a = Settings.Copy();
    a.Password = "wrong";
    Settings.Assign(a);
    MailQueue.AddTest("This is test message from Vendrill.");
    MailQueue.Append("12:00:00 10.12.26\r 258. Connection died\rradio.example.org:8000");
    TEmailer mailer(MailQueue, MailStatus, Settings);
    mailer.Start();
    ASSERT_TRUE(WaitUntil([&] { return mailer.NextTry != 0; }, 10000)) << "the notification waits";
    EXPECT_EQ(MailQueue.Count(), 1);
    String text;
    std::uint64_t id = 0;
    ASSERT_TRUE(MailQueue.Front(text, id));
    EXPECT_EQ(GetToken(text, 3, '\r'), "radio.example.org:8000");

    a.Password = "p";
    Settings.Assign(a);
    mailer.NextTry = 0;
    mailer.Wake();
    ASSERT_TRUE(WaitUntil([&] { return std::filesystem::exists(Dir.File("mail/1.eml")); }, 10000));
    EXPECT_NE(ReadFile(Dir.File("mail/1.eml")).find("Subject: radio.example.org:8000"), std::string::npos);
    EXPECT_TRUE(WaitUntil([&] { return MailQueue.Count() == 0; }, 3000));
    mailer.Terminate();
    mailer.WaitFor();
}

// A notification waiting for its retry after wrong SMTP settings: the test message that the
// user sends then goes at once, ahead of it; the notification keeps its place, its wait and its
// attempt count, and goes out when its wait is over.
TEST_F(MailerThread, ATestGoesFirstAndTheWaitingNotificationKeepsItsRetries) {
    TAppSettings a = Settings.Copy();
    a.Password = "wrong";
    Settings.Assign(a);
    const String notification = "12:00:00 10.12.26\r 258. Connection died\rradio.example.org:8000/a.mp3";
    MailQueue.Append(notification);
    TEmailer mailer(MailQueue, MailStatus, Settings);
    mailer.Start();
    ASSERT_TRUE(WaitUntil([&] { return mailer.NextTry != 0; }, 10000)) << "the notification waits";
    const std::uint64_t nextTry = mailer.NextTry;

    a.Password = "p";
    Settings.Assign(a);
    MailQueue.AddTest("This is test message from Vendrill.");
    mailer.Wake();
    ASSERT_TRUE(WaitUntil([&] { return std::filesystem::exists(Dir.File("mail/1.eml")); }, 3000))
        << "the test does not wait for the notification's retry";
    EXPECT_NE(ReadFile(Dir.File("mail/1.eml")).find("Subject: Vendrill notification"), std::string::npos);
    ASSERT_TRUE(WaitUntil([&] { return MailQueue.Count() == 1; }, 3000));
    String text;
    std::uint64_t id = 0;
    ASSERT_TRUE(MailQueue.Front(text, id));
    EXPECT_EQ(text, notification);
    EXPECT_EQ(mailer.NextTry, nextTry) << "its wait is its own";

    ASSERT_TRUE(WaitUntil([&] { return std::filesystem::exists(Dir.File("mail/2.eml")); }, 10000));
    EXPECT_GE(MillisecondClock(), nextTry) << "not before its wait was over";
    EXPECT_NE(ReadFile(Dir.File("mail/2.eml")).find("Subject: radio.example.org:8000/a.mp3"),
              std::string::npos);
    EXPECT_TRUE(WaitUntil([&] { return MailQueue.Count() == 0; }, 3000));
    mailer.Terminate();
    mailer.WaitFor();
}

// A second test click while the first still waits: tests go in the order clicked, both ahead.
TEST(MailQueue, TestsGoAheadOfNotificationsInTheOrderAdded) {
    TMailQueue q;
    q.Append("n1");
    q.AddTest("t1");
    q.Append("n2");
    q.AddTest("t2");
    std::vector<std::string> order;
    std::string t;
    std::uint64_t id;
    bool test = false;
    while (q.Front(t, id, &test)) {
        order.push_back(t + (test ? " (test)" : ""));
        q.Remove(id);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"t1 (test)", "t2 (test)", "n1", "n2"}));
}

// A server that takes the connection but never greets (no real server does that on purpose).
TEST_F(MailerThread, StatusShowsSendingOnceConnectedThenTheError) {
    net::TListenSocket silent;
    std::string error;
    ASSERT_TRUE(silent.Listen("127.0.0.1", 0, 4, error)) << error;
    TAppSettings a = Settings.Copy();
    a.Port = static_cast<std::int16_t>(silent.Port());
    std::atomic<bool> done{false};
    bool result = true;
    std::thread mailer([&] {
        result = SendMail("text", a, MailStatus);
        done = true;
    });
    std::vector<String> seen;
    String status;
    EXPECT_TRUE(WaitUntil(
        [&] {
            while (MailStatus.TakeChanged(status))
                seen.push_back(status);
            return done || (!seen.empty() && seen.back() == "Sending");
        },
        3000));
    const std::vector<String> whileWaiting = seen;
    mailer.join();
    while (MailStatus.TakeChanged(status))
        seen.push_back(status);
    EXPECT_FALSE(result) << "tried again later";
    ASSERT_FALSE(whileWaiting.empty());
    EXPECT_EQ(whileWaiting.back(), "Sending");
    EXPECT_EQ(seen.back().rfind("Error: ", 0), 0u) << seen.back();
}
