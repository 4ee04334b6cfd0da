// The settings window's e-mail test in the running program, against a real SMTP server on
// loopback: a fresh install, where no device runs and so no tick has started the console's
// threads.
#include "MainWindowFixture.h"

#include "app/core/ConsoleSettings.h"
#include "app/streams/Mailer.h"
#include "app/ui/console/ConsoleTick.h"
#include "app/ui/settings/SettingsWindow.h"
#include "skin/boxes/SkinBoxes.h"
#include "skin/boxes/SkinSpinEdit.h"
#include "skin/controls/SkinCheckRadioBox.h"
#include "skin/controls/SkinLabel.h"
#include "skin/controls/SkinSpeedButton.h"
#include "skin/controls/SkinStatusPanel.h"
#include "tests/platform/net/TestKit.h"

#include <filesystem>
#include <functional>

namespace vd::test {
namespace {

const String TestSent = "The test message sended. Check EMail";

class MainMailTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        std::filesystem::create_directories(Dir.File("mail"));
        ASSERT_TRUE(
            Smtp.Start({"/usr/bin/python3", testkit::SourceDir() + "/tests/platform/net/smtp_server.py",
                        Dir.File("mail"), "--auth", "u", "p", "--port-below", "4096"}));
        std::string line;
        ASSERT_TRUE(Smtp.ReadLine(line, testkit::SmtpReadyTimeoutMs));
        SmtpPort = std::atoi(line.c_str() + 6);
    }
    // The program with its settings window open, its mail fields filled in for the server (on a
    // port the window's field takes).
    TFSettings* OpenSettings() {
        Window = Open();
        EXPECT_TRUE(Window->Runtime().Tick()->FirstTickPending()) << "no device runs: no tick yet";
        auto* s = new TFSettings(Application, Window->Runtime().SettingsServices());
        s->ESMTPSend->SetText("ops@example.org");
        s->ESMTPFrom->SetText("console@example.org");
        s->ESMTPHost->SetText("127.0.0.1");
        s->ESMTPPort->SetValue(SmtpPort);
        s->CBSMTPAuth->SetChecked(true);
        s->ESMTPUser->SetText("u");
        s->ESMTPPass->SetText("p");
        return s;
    }
    void Close(TFSettings* settings) {
        settings->Free();
        Window->Close();
        Pump();
        Window->Free();
    }
    // Runs the windows' timers on the headless clock until done, for at most 10 s of real time.
    [[nodiscard]] bool PumpUntil(const std::function<bool()>& done) {
        return WaitUntil(
            [&] {
                hb->Advance(100);
                Pump();
                return done();
            },
            10000);
    }
    std::string Mail(int n) { return Dir.File("mail/" + std::to_string(n) + ".eml"); }

    testkit::TChildProcess Smtp;
    int SmtpPort = 0;
    TFVendrill* Window = nullptr;
};

// The test button works at once, and its result says why the server could not be reached.
TEST_F(MainMailTest, TheTestWorksBeforeAnyCaptureRanAndSaysWhyItFailed) {
    TFSettings* s = OpenSettings();
    s->ESMTPPort->SetValue(testkit::FreePort());
    s->SBEMailTestClick(s->SBEMailTest);
    ASSERT_TRUE(PumpUntil([&] {
        return !s->EMailRes->Caption().empty() && s->EMailRes->Caption() != "Connect";
    })) << "the mailer never ran";
    EXPECT_EQ(s->EMailRes->Caption(), "Error: connection refused");
    EXPECT_EQ(Window->Runtime().MailQueue().Count(), 0) << "a test message is tried once";

    s->ESMTPPort->SetValue(SmtpPort);
    s->SBEMailTestClick(s->SBEMailTest);
    ASSERT_TRUE(PumpUntil([&] { return s->EMailRes->Caption() == TestSent; })) << s->EMailRes->Caption();
    ASSERT_TRUE(std::filesystem::exists(Mail(1)));
    EXPECT_NE(testkit::ReadFile(Mail(1)).find("This is test message from Vendrill."), std::string::npos);
    Close(s);
}

// With the window still open after a test, a notification whose send fails stays in the queue
// and goes out on a later try.
TEST_F(MainMailTest, ANotificationThatFailsWhileTheWindowIsOpenIsTriedAgain) {
    TFSettings* s = OpenSettings();
    s->SBEMailTestClick(s->SBEMailTest);
    ASSERT_TRUE(PumpUntil([&] { return s->EMailRes->Caption() == TestSent; })) << s->EMailRes->Caption();

    TConsoleSettings& settings = Window->Runtime().Settings();
    TAppSettings a = settings.Copy();
    a.Password = "changed on the server";
    settings.Assign(a);
    TMailQueue& queue = Window->Runtime().MailQueue();
    TEmailer& mailer = *Window->Runtime().Emailer();
    queue.Append("12:00:00 12.12.26\r 258. Connection died\rradio.example.org:8000"); // as the tick does
    mailer.Wake();
    ASSERT_TRUE(PumpUntil([&] { return mailer.NextTry.load() != 0; })) << s->EMailRes->Caption();
    EXPECT_EQ(queue.Count(), 1) << "kept for the next try";
    EXPECT_EQ(s->EMailRes->Caption(), TestSent) << "a notification's outcome is the status bar's";

    a.Password = "p";
    settings.Assign(a);
    mailer.NextTry = 0; // the next try without its wait
    mailer.Wake();
    ASSERT_TRUE(PumpUntil([&] { return std::filesystem::exists(Mail(2)); }));
    EXPECT_NE(testkit::ReadFile(Mail(2)).find("Subject: radio.example.org:8000"), std::string::npos);
    EXPECT_TRUE(PumpUntil([&] { return queue.Count() == 0; }));
    Close(s);
}

// A notification waits for its retry after the SMTP server refused the program's old password,
// and the status bar says so. The user tests the corrected settings: the test goes first, the
// waiting notification right after it, and each outcome goes where it belongs: the test's stays
// in its field, the notification's clears the status bar's error.
TEST_F(MainMailTest, TheTestGoesFirstAndEachOutcomeStaysInItsOwnPlace) {
    TFSettings* s = OpenSettings();
    TConsoleSettings& settings = Window->Runtime().Settings();
    TAppSettings a = settings.Copy();
    a.EMail = true;
    a.SendTo = "ops@example.org";
    a.From = "console@example.org";
    a.Host = "127.0.0.1";
    a.Port = static_cast<std::int16_t>(SmtpPort);
    a.Auth = true;
    a.User = "u";
    a.Password = "old";
    settings.Assign(a);
    TMailQueue& queue = Window->Runtime().MailQueue();
    TEmailer& mailer = *Window->Runtime().Emailer();
    queue.Append("12:00:00 12.12.26\r 258. Connection died\rradio.example.org:8000"); // as the tick does
    TConsoleTick& tick = *Window->Runtime().Tick();
    // The main tick, as a running device would drive it: it starts the mailer and shows its status.
    const auto tickUntil = [&](const std::function<bool()>& done) {
        return PumpUntil([&] {
            tick.TimerWork();
            return done();
        });
    };
    ASSERT_TRUE(tickUntil([&] { return mailer.NextTry.load() != 0; }));
    ASSERT_TRUE(tickUntil([&] { return Window->StatusPan->Caption().rfind("Error: ", 0) == 0; }))
        << Window->StatusPan->Caption();

    s->SBEMailTestClick(s->SBEMailTest); // the window holds the right password
    ASSERT_TRUE(tickUntil([&] { return queue.Count() == 0 && std::filesystem::exists(Mail(2)); }))
        << queue.Count() << " " << s->EMailRes->Caption();
    EXPECT_NE(testkit::ReadFile(Mail(1)).find("This is test message from Vendrill."), std::string::npos)
        << "the test goes first";
    EXPECT_NE(testkit::ReadFile(Mail(2)).find("Subject: radio.example.org:8000"), std::string::npos);
    EXPECT_TRUE(tickUntil([&] { return Window->StatusPan->Caption().empty(); }))
        << "the status bar keeps " << Window->StatusPan->Caption();
    EXPECT_EQ(s->EMailRes->Caption(), TestSent) << "the notification's send took the test's field";
    Close(s);
}

} // namespace
} // namespace vd::test
