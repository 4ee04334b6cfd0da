// The settings window's e-mail test against a real SMTP server: what its result field says.
#include "tests/app/ui/settings/SettingsWindowFixture.h"
#include "tests/platform/net/TestKit.h"

#include <gtest/gtest.h>

using namespace vd;
using namespace vd::testkit;

// With "Send to" empty nothing can be sent: the field says so, on a first test and after a
// test that succeeded, instead of showing nothing or the earlier success.
TEST_F(SettingsWindowTest, ATestWithoutARecipientSaysSo) {
    TTempDir dir;
    std::filesystem::create_directories(dir.File("mail"));
    TChildProcess smtp;
    ASSERT_TRUE(smtp.Start({"/usr/bin/python3", SourceDir() + "/tests/platform/net/smtp_server.py",
                            dir.File("mail"), "--port-below", "4096"}));
    std::string ready;
    ASSERT_TRUE(smtp.ReadLine(ready, SmtpReadyTimeoutMs));
    TAppSettings a = Settings.Copy();
    a.Host = "127.0.0.1";
    a.Port = static_cast<std::int16_t>(std::atoi(ready.c_str() + 6));
    a.From = "console@example.org";
    Settings.Assign(a);
    TEmailer mailer(MailQueue, MailStatus, Settings);
    mailer.Start();
    TFSettings* w = Open();
    const auto result = [&](const String& expected) {
        return WaitUntil([&] { return w->EMailRes->Caption() == expected; }, 15000,
                         [&] { w->StatusTimerTimer(w->StatusTimer); });
    };
    const auto stored = [&](int n) { return dir.File("mail/" + std::to_string(n) + ".eml"); };

    w->SBEMailTestClick(w->SBEMailTest);
    EXPECT_TRUE(result(MailNoRecipientText)) << "a first test: " << w->EMailRes->Caption();

    w->ESMTPSend->SetText("ops@example.org");
    w->SBEMailTestClick(w->SBEMailTest);
    ASSERT_TRUE(result("The test message sended. Check EMail")) << w->EMailRes->Caption();
    ASSERT_TRUE(WaitUntil([&] { return std::filesystem::exists(stored(1)); }, 5000));

    w->ESMTPSend->SetText("");
    w->SBEMailTestClick(w->SBEMailTest);
    EXPECT_TRUE(result(MailNoRecipientText)) << "after a success: " << w->EMailRes->Caption();
    EXPECT_TRUE(WaitUntil([&] { return MailQueue.Count() == 0; }, 5000)) << "the test is done with";
    EXPECT_FALSE(std::filesystem::exists(stored(2))) << "nothing was sent";
    mailer.Terminate();
    mailer.WaitFor();
    w->Close();
    Pump();
}
