// The settings window's Save: the restart flags, the values stored, the checks that refuse it, the
// file it writes (and what a failed write tells the user), the settings that apply at once and the
// e-mail controls and test.
#include "SettingsWindowFixture.h"

namespace vd {
namespace {

// Each case changes the window the way a user would and saves.
TEST_F(SettingsWindowTest, RestartFlags) {
    // One row per user change: the change applied to a fresh window, and the values that
    // DeviceChanged (device) and StreamInfoChanged (info) must hold after StoreSetting.
    struct Case {
        const char* what;
        std::function<void(TFSettings&)> change;
        bool device, info;
    } cases[] = {
        {"nothing changed", [](TFSettings&) {}, false, false},
        {"another device", [](TFSettings& w) { w.CBDevice->SetItemIndex(2); }, true, false},
        {"same index, the list now names another device",
         [&](TFSettings& w) {
             // Renaming item 1 while keeping index 1 checks that the device comparison looks at
             // the name as well as the number. The stored name is "USB Audio" and the list now
             // says "USB Headset" at that index, so DeviceChanged must be set.
             w.CBDevice->Items().SetStrings(1, "USB Headset");
             w.CBDevice->SetItemIndex(1);
         },
         true, false},
        {"another rate", [](TFSettings& w) { w.CBFreq->SetItemIndex(4); }, true, false},
        {"open by name", [](TFSettings& w) { w.RGDevice->SetItemIndex(1); }, false, false},
        {"station name", [](TFSettings& w) { w.EIName->SetText("Radio Two"); }, false, true},
        {"description", [](TFSettings& w) { w.EIDesc->SetText("d"); }, false, true},
        {"URL", [](TFSettings& w) { w.EIURL->SetText("http://x"); }, false, true},
        {"genre", [](TFSettings& w) { w.EIGenre->SetText("Jazz"); }, false, true},
        {"AIM", [](TFSettings& w) { w.EIAIM->SetText("a"); }, false, true},
        {"IRC", [](TFSettings& w) { w.EIIRC->SetText("#r"); }, false, true},
        {"ICQ", [](TFSettings& w) { w.EIICQ->SetText("1"); }, false, true},
        {"blanks around the old name", [](TFSettings& w) { w.EIName->SetText(" Radio\t"); }, false, false},
        {"device and name",
         [](TFSettings& w) {
             // A rate change and a genre change in one save, so both flags must come out true
             // together.
             w.CBFreq->SetItemIndex(0);
             w.EIGenre->SetText("Pop");
         },
         true, true},
        // The box decides the set the servers get the station texts in.
        {"station texts in UTF-8", [](TFSettings& w) { w.RBInfoUTF8->SetChecked(true); }, false, true},
        {"title, tray and mail settings",
         [](TFSettings& w) {
             // None of these title, tray or mail settings counts as a device or station-info
             // change, so both flags stay false.
             w.UTPort->SetChecked(true);
             w.CBTray->SetChecked(true);
             w.GBEMail->SetChecked(true);
             w.ETimeError->SetValue(5);
         },
         false, false},
    };
    // Every case first restores the same stored state and clears both flags, so each row sees only
    // its own change. The state is device 1 "USB Audio", 44100 Hz, the name "Radio" and the other
    // station texts empty. That is also why " Radio\t" expects no info change: the name is
    // compared after trimming.
    for (const auto& c : cases) {
        TAppSettings s = Settings.AppSettings;
        s.Device = 1;
        s.DeviceName = "USB Audio";
        s.Sample = 44100;
        s.InfoName = "Radio";
        s.InfoDesc = s.InfoURL = s.InfoGenre = s.InfoAIM = s.InfoIRC = s.InfoICQ = "";
        Settings.Assign(s);
        Changes.DeviceChanged = false;
        Changes.StreamInfoChanged = false;
        TFSettings* w = Open();
        c.change(*w);
        EXPECT_TRUE(w->StoreSetting()) << c.what;
        EXPECT_EQ(Changes.DeviceChanged.load(), c.device) << c.what;
        EXPECT_EQ(Changes.StreamInfoChanged.load(), c.info) << c.what;
        // Freed so the next case's Open builds a window from the freshly reset settings.
        w->Free();
    }
}

TEST_F(SettingsWindowTest, SaveStoresTheWindowsValues) {
    TAppSettings s = Settings.AppSettings;
    // Start values differ from what the window will store, so each check proves the value came
    // from the window.
    s.TitlePort = 7999;
    s.Port = 25;
    Settings.Assign(s);
    TFSettings* w = Open();
    // Index 2 of ThreeDevices is "Line In", the DeviceName checked below. RGDevice index 1 is
    // stored as WaitMode true.
    w->CBDevice->SetItemIndex(2);
    w->RGDevice->SetItemIndex(1);
    // Rate index 3 is stored as 88200.
    w->CBFreq->SetItemIndex(3);
    // The padded name is stored trimmed as "Radio", as are the title host and title password. The
    // title file and every SMTP field are stored as typed.
    w->EIName->SetText("  Radio  ");
    w->CBTray->SetChecked(true);
    w->UTPort->SetChecked(true);
    w->EFileName->SetText(" /tmp/title.txt ");
    w->EPort->SetValue(9000);
    w->UTOnlyIP->SetChecked(true);
    w->EHost->SetText(" 10.1.1.1 ");
    w->EPass->SetText(" pw ");
    w->CBTitle_String->SetChecked(true);
    w->CB_TextUTF8->SetChecked(true);
    // ETimeError's 12 lands in TimeRestore and ETimeRestore's 34 in TimeError: the crossed keys
    // the next test explains.
    w->ETimeError->SetValue(12);
    w->ETimeRestore->SetValue(34);
    w->GBEMail->SetChecked(true);
    w->CBSMTPAuth->SetChecked(true);
    w->ESMTPSend->SetText(" to@example.org ");
    w->ESMTPHost->SetText("smtp.example.org");
    w->ESMTPFrom->SetText("from@example.org");
    w->ESMTPUser->SetText("user");
    w->ESMTPPass->SetText(" spaced ");
    // Ticking Use SSL rewrites the SMTP port field to 465, so Port ends at 465 though it started
    // at 25.
    w->CBSMTPUseSSL->SetChecked(true);
    ASSERT_TRUE(w->StoreSetting());
    const TAppSettings& a = Settings.AppSettings;
    EXPECT_EQ(a.Device, 2);
    EXPECT_EQ(a.DeviceName, "Line In");
    EXPECT_TRUE(a.WaitMode);
    EXPECT_EQ(a.Sample, 88200);
    EXPECT_EQ(a.InfoName, "Radio");
    EXPECT_TRUE(a.ToTray);
    EXPECT_EQ(a.TitleMode, 1);
    EXPECT_EQ(a.TitleFile, " /tmp/title.txt ") << "taken as it stands";
    EXPECT_EQ(a.TitlePort, 9000);
    EXPECT_TRUE(a.TitleIPOnly);
    EXPECT_EQ(a.TitleIP, "10.1.1.1");
    EXPECT_EQ(a.TitlePass, "pw");
    EXPECT_TRUE(a.TitleAsString);
    EXPECT_TRUE(a.TextUTF8);
    EXPECT_EQ(a.TimeRestore, 12) << "the error mail's delay";
    EXPECT_EQ(a.TimeError, 34) << "the restore mail's delay";
    EXPECT_TRUE(a.EMail);
    EXPECT_TRUE(a.Auth);
    EXPECT_EQ(a.SendTo, " to@example.org ") << "the SMTP fields as typed";
    EXPECT_EQ(a.Password, " spaced ");
    EXPECT_TRUE(a.SSL);
    EXPECT_EQ(a.Port, 465) << "Use SSL set the port";

    // An emptied port field keeps the old title port.
    w->EPort->Edit()->SetText("");
    // With the port edit emptied, the save still passes and TitlePort keeps its previous value,
    // 9000.
    ASSERT_TRUE(w->StoreSetting());
    EXPECT_EQ(Settings.AppSettings.TitlePort, 9000);
}

// The field beside each label sets the delay of the mail the label names, while the file keeps
// its keys as they always were: TimeRestore holds the error mail's delay, TimeError the
// restore mail's (a file written before gives the same delays).
TEST_F(SettingsWindowTest, EachDelayFieldSetsTheMailItsLabelNames) {
    // Distinct values, so the crossing shows: the error mail's field must show 90 and the restore
    // mail's 45.
    TAppSettings s = Settings.AppSettings;
    s.TimeError = 45;   // the restore mail's delay
    s.TimeRestore = 90; // the error mail's delay
    Settings.Assign(s);
    TFSettings* w = Open();
    // Finds the label on the same row as a field: one of the two labels whose Top is within one
    // field height of the field's Top. It returns an empty String when neither is, which makes the
    // find checks below fail.
    auto labelBeside = [&](TControl* field) {
        for (const char* name : {"Lab_ErrConnect", "Lab_RestConnect"}) {
            auto* label = dynamic_cast<TskSkinStdLabel*>(w->FindComponent(name));
            if (label && std::abs(label->Top() - field->Top()) < field->Height()) return label->Caption();
        }
        return String();
    };
    ASSERT_NE(labelBeside(w->ETimeError).find("\"Error connection\""), String::npos);
    ASSERT_NE(labelBeside(w->ETimeRestore).find("\"Restore connection\""), String::npos);
    EXPECT_EQ(w->ETimeError->Value(), 90) << "the stored error mail's delay";
    EXPECT_EQ(w->ETimeRestore->Value(), 45) << "the stored restore mail's delay";

    w->ETimeError->SetValue(6);
    w->ETimeRestore->SetValue(12);
    ASSERT_TRUE(w->StoreSetting());
    w->Free();
    const TLanguageTexts texts;
    TStationRecord station;
    station.LastError = 41;
    // A nonzero LastError makes this the error mail. Its deadline is now plus the error field's
    // seconds in milliseconds: 1000 + 6 × 1000 = 7000.
    ScheduleMail(station, 1000, Settings.AppSettings, texts);
    EXPECT_EQ(station.MailDeadline, 1000u + 6000) << "the error mail waits what \"Error connection\" says";
    // Clearing the deadline stands for the tick having queued the error mail, so the next call can
    // schedule again. LastError 0 makes it the restore mail: 50000 + 12 × 1000.
    station.MailDeadline = 0; // the tick queued it
    station.LastError = 0;
    ScheduleMail(station, 50000, Settings.AppSettings, texts);
    EXPECT_EQ(station.MailDeadline, 50000u + 12000)
        << "the restore mail waits what \"Restore connection\" says";

    // The written file then shows the crossed keys: the error field's 6 under TimeRestore and the
    // restore field's 12 under TimeError.
    ASSERT_TRUE(WriteSettings(Paths, Settings));
    const String saved = SettingsText();
    EXPECT_NE(saved.find("TimeRestore=6"), String::npos) << saved;
    EXPECT_NE(saved.find("TimeError=12"), String::npos) << saved;
}

TEST_F(SettingsWindowTest, UseSslSetsTheSmtpPort) {
    TFSettings* w = Open();
    // 2525 before each tick shows that the checkbox overrides whatever port was typed: on gives
    // 465, off gives 25.
    w->ESMTPPort->SetValue(2525);
    w->CBSMTPUseSSL->SetChecked(true);
    EXPECT_EQ(w->ESMTPPort->Value(), 465);
    w->ESMTPPort->SetValue(2525);
    w->CBSMTPUseSSL->SetChecked(false);
    EXPECT_EQ(w->ESMTPPort->Value(), 25);
}

// The SMTP port field holds 0..4096; a port typed into the settings file beyond it shows clamped,
// and a Save of another page (the e-mail page never opened) or the e-mail test leaves it as the
// file has it. A port the user sets goes in as set.
TEST_F(SettingsWindowTest, AnSmtpPortTheUserLeavesStaysAsTheFileHasIt) {
    // inFile is the text after "Port=" in the file. shown is what the 0..4096 field displays. kept
    // is the port the test mail uses and the file holds after the save.
    struct Case {
        const char* what;
        const char* inFile;
        std::function<void(TFSettings&)> change;
        int shown, kept;
    } cases[] = {
        {"5000 left alone", "5000", [](TFSettings&) {}, 4096, 5000},
        {"32767 left alone", "32767", [](TFSettings&) {}, 4096, 32767},
        {"-1 left alone", "-1", [](TFSettings&) {}, 0, -1},
        {"587 left alone", "587", [](TFSettings&) {}, 587, 587},
        {"5000, 2525 typed", "5000", [](TFSettings& w) { w.ESMTPPort->SetValue(2525); }, 4096, 2525},
        {"5000, Use SSL ticked", "5000", [](TFSettings& w) { w.CBSMTPUseSSL->SetChecked(true); }, 4096, 465},
        // Beyond 16 bits the record keeps its default: what the window shows is what is in force.
        {"40000, not a 16-bit port", "40000", [](TFSettings&) {}, 25, 25},
    };
    for (const auto& c : cases) {
        // Each case writes a fresh file holding only the language, the device and the port, so
        // ReadSettings starts from defaults plus that port.
        const std::string device = "[Setting]\nLanguage=English.lng\nDevice=1\nDeviceName=USB Audio\n";
        Folder.Write("vendrill.ini", device + "[E-mail]\nPort=" + c.inFile + "\n");
        ReadSettings(Paths, Settings, TSize{1024, 768});
        double shown = -1;
        int tested = -1;
        {
            // Runs while ShowSettings' modal loop has the window. It reads the displayed port,
            // applies the case's change, and runs the e-mail test, which copies the window's SMTP
            // values into the settings; Port is read right after. It then sets the station name
            // and presses OK.
            TModalLoopHookScope hook([&](TCustomForm& f) {
                auto& w = dynamic_cast<TFSettings&>(f);
                shown = w.ESMTPPort->Value();
                c.change(w);
                w.SBEMailTestClick(w.SBEMailTest);
                tested = Settings.AppSettings.Port;
                // The name change makes the saved file show InfoName=Radio, which proves the save
                // went through.
                w.EIName->SetText("Radio");
                w.SBOKClick(w.SBOK);
            });
            ASSERT_TRUE(ShowSettings(Services())) << c.what;
        }
        Pump();
        EXPECT_EQ(shown, c.shown) << c.what;
        EXPECT_EQ(tested, c.kept) << c.what << ": the port the test mail goes to";
        const String saved = SettingsText();
        EXPECT_NE(saved.find("InfoName=Radio"), String::npos) << c.what << "\n" << saved;
        // The newline before "Port=" keeps it from matching TitlePort=, and the one after keeps 25
        // from matching a longer number such as 2525.
        const String portLine = "\nPort=" + std::to_string(c.kept) + "\n";
        EXPECT_NE(saved.find(portLine), String::npos) << c.what << "\n" << saved;
        // Reading the file back proves the kept port survives a round trip, including -1 and
        // 32767.
        ReadSettings(Paths, Settings, TSize{1024, 768});
        EXPECT_EQ(Settings.AppSettings.Port, c.kept) << c.what;
    }
}

// Save with a missing choice: the message, the window stays open, nothing is stored.
TEST_F(SettingsWindowTest, ValidationMessages) {
    // devices is the list the window gets. sample is the stored rate; 12345 is not in the rate
    // list, so no rate is selected. message is the only box expected.
    struct Case {
        const char* what;
        std::vector<String> devices;
        int sample;
        const char* message;
    } cases[] = {
        {"no device in the list", {}, 44100, "Please select input device"},
        {"no rate chosen", ThreeDevices, 12345, "Please select sample frequence"},
        {"neither", {}, 12345, "Please select input device"},
    };
    // The "neither" row expects only the device message: the checks stop at the first missing
    // choice.
    for (const auto& c : cases) {
        Devices = c.devices;
        TAppSettings s = Settings.AppSettings;
        s.Sample = c.sample;
        Settings.Assign(s);
        const TAppSettings before = Settings.AppSettings;
        std::vector<String> shown;
        int boxType = -1;
        bool stillOpen = false;
        bool saved = true;
        {
            // The hook sees two kinds of form. For the message box it records the text and whether
            // the box is titled "Error", then closes it with OK. For the settings window it
            // changes the name, presses OK, notes whether the window stayed open (ModalResult
            // still mrNone), then cancels so ShowSettings can return.
            TModalLoopHookScope hook([&](TCustomForm& f) {
                if (auto* box = dynamic_cast<TskMessageForm*>(&f)) {
                    shown.push_back(box->MessageLabel->Caption());
                    boxType = box->Caption() == "Error" ? 1 : 0;
                    f.SetModalResult(mrOk);
                    return;
                }
                auto& w = dynamic_cast<TFSettings&>(f);
                w.EIName->SetText("changed");
                w.SBOKClick(w.SBOK);
                stillOpen = w.ModalResult() == mrNone;
                w.SetModalResult(mrCancel);
            });
            saved = ShowSettings(Services());
        }
        EXPECT_FALSE(saved) << c.what;
        EXPECT_TRUE(stillOpen) << c.what;
        EXPECT_EQ(shown, std::vector<String>{c.message}) << c.what;
        EXPECT_EQ(boxType, 1) << c.what;
        // A refused save changes no setting, sets no flag and writes no file, even with the name
        // edited.
        EXPECT_EQ(Settings.AppSettings, before) << c.what;
        EXPECT_FALSE(Changes.DeviceChanged) << c.what;
        EXPECT_FALSE(std::filesystem::exists(Paths.SettingsFile())) << c.what;
    }
}

TEST_F(SettingsWindowTest, SaveWritesTheFileAndCancelLeavesIt) {
    {
        TModalLoopHookScope hook([&](TCustomForm& f) {
            auto& w = dynamic_cast<TFSettings&>(f);
            w.EIName->SetText("Radio Saved");
            w.ESMTPPass->SetText("mail secret");
            // A real left click at (10, 10) inside the OK button, through the same path a user's
            // mouse takes.
            hb->Click(RawButton::Left, w.SBOK->ClientToScreen({10, 10}));
        });
        EXPECT_TRUE(ShowSettings(Services()));
    }
    Pump();
    EXPECT_EQ(Screen->FormCount(), 0) << "the window freed itself";
    const String saved = SettingsText();
    EXPECT_NE(saved.find("InfoName=Radio Saved"), String::npos) << saved;
    // The password is absent from the file as plain text, yet reading the file back gives it
    // whole.
    EXPECT_EQ(saved.find("mail secret"), String::npos) << "the password is stored scrambled";
    // The settings are reset to defaults before reading, so every checked value must come from the
    // file.
    Settings.Assign(TAppSettings());
    ReadSettings(Paths, Settings, TSize{1024, 768});
    EXPECT_EQ(Settings.AppSettings.InfoName, "Radio Saved");
    EXPECT_EQ(Settings.AppSettings.Password, "mail secret");
    EXPECT_EQ(Settings.AppSettings.DeviceName, "USB Audio");

    {
        TModalLoopHookScope hook([&](TCustomForm& f) {
            auto& w = dynamic_cast<TFSettings&>(f);
            w.EIName->SetText("Radio Cancelled");
            hb->Click(RawButton::Left, w.SBCancel->ClientToScreen({10, 10}));
        });
        EXPECT_FALSE(ShowSettings(Services()));
    }
    Pump();
    // After Cancel, the file is byte for byte what Save wrote, and the in-memory name is still the
    // saved one.
    EXPECT_EQ(SettingsText(), saved);
    EXPECT_EQ(Settings.AppSettings.InfoName, "Radio Saved");
    EXPECT_EQ(Screen->FormCount(), 0);
}

// A file that cannot be replaced: the user is told, the new settings stay for this run.
TEST_F(SettingsWindowTest, ASaveThatFailsIsReported) {
    // A directory at the settings file's path makes the write fail.
    std::filesystem::create_directories(Paths.SettingsFile()); // a folder where the file should go
    std::vector<String> shown;
    bool saved = false;
    {
        TModalLoopHookScope hook([&](TCustomForm& f) {
            if (auto* box = dynamic_cast<TskMessageForm*>(&f)) {
                shown.push_back(box->MessageLabel->Caption());
                f.SetModalResult(mrOk);
                return;
            }
            auto& w = dynamic_cast<TFSettings&>(f);
            w.EIName->SetText("Radio Unsaved");
            w.SBOKClick(w.SBOK);
        });
        saved = ShowSettings(Services());
    }
    // ShowSettings still returns true: the new values stay in force for the run, and the one
    // message box starts with the failure text.
    EXPECT_TRUE(saved);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].rfind("The settings could not be saved", 0), 0u) << shown[0];
    EXPECT_EQ(Settings.AppSettings.InfoName, "Radio Unsaved");
    EXPECT_TRUE(Changes.StreamInfoChanged);
}

TEST_F(SettingsWindowTest, TheEmailTestSendsWithTheWindowsValuesAndLeavesMailOn) {
    TFSettings* w = Open();
    // A notification already waiting shows that the test message goes ahead of it without dropping
    // it.
    MailQueue.Append("an old notification");
    ASSERT_FALSE(w->GBEMail->Checked());
    w->ESMTPSend->SetText("to@example.org");
    w->ESMTPHost->SetText("smtp.example.org");
    w->ESMTPFrom->SetText("from@example.org");
    w->ESMTPUser->SetText("user");
    w->ESMTPPass->SetText("pw");
    w->CBSMTPAuth->SetChecked(true);
    w->CBSMTPUseSSL->SetChecked(true);
    w->SBEMailTestClick(w->SBEMailTest);

    // The test turns mail on in the stored settings even though the group box was never checked.
    EXPECT_TRUE(Settings.AppSettings.EMail) << "even with the group unchecked";
    EXPECT_EQ(Settings.AppSettings.SendTo, "to@example.org");
    EXPECT_EQ(Settings.AppSettings.Host, "smtp.example.org");
    EXPECT_EQ(Settings.AppSettings.From, "from@example.org");
    EXPECT_EQ(Settings.AppSettings.User, "user");
    EXPECT_EQ(Settings.AppSettings.Password, "pw");
    EXPECT_TRUE(Settings.AppSettings.Auth);
    EXPECT_TRUE(Settings.AppSettings.SSL);
    EXPECT_EQ(Settings.AppSettings.Port, 465);
    EXPECT_EQ(MailTests, 1);
    EXPECT_TRUE(MailTestQueuedAtWake) << "the mailer was woken before the test was queued";
    String text;
    std::uint64_t id = 0;
    bool test = false;
    ASSERT_EQ(MailQueue.Count(), 2) << "the waiting notification stays";
    // Front yields the text, the id and whether the message is a test. Removing by id reaches the
    // next message.
    ASSERT_TRUE(MailQueue.Front(text, id, &test));
    EXPECT_EQ(text, "This is test message from Vendrill.") << "the test goes first";
    EXPECT_TRUE(test) << "tried once";
    MailQueue.Remove(id);
    ASSERT_TRUE(MailQueue.Front(text, id, &test));
    EXPECT_EQ(text, "an old notification");
    EXPECT_FALSE(test);
    EXPECT_FALSE(std::filesystem::exists(Paths.SettingsFile())) << "nothing written";

    // The test's status reaches the window's label on the next timer tick; a notification's
    // never does, it is the main window's.
    MailStatus.Set("The test message sended. Check EMail", true);
    // Each timer tick copies a test's status into EMailRes. A status set without the second
    // argument true, here "Sending" and then "", leaves the label as it was.
    w->StatusTimerTimer(w->StatusTimer);
    EXPECT_EQ(w->EMailRes->Caption(), "The test message sended. Check EMail");
    MailStatus.Set("Sending");
    MailStatus.Set("");
    w->StatusTimerTimer(w->StatusTimer);
    EXPECT_EQ(w->EMailRes->Caption(), "The test message sended. Check EMail");

    // Cancel does not take mail back off.
    w->SBCancelClick(w->SBCancel);
    w->Close();
    Pump();
    EXPECT_TRUE(Settings.AppSettings.EMail);
}

TEST_F(SettingsWindowTest, StartAtLoginIsWrittenAtOnce) {
    ASSERT_FALSE(ReadAutoStart(Paths));
    TFSettings* w = Open();
    EXPECT_FALSE(w->CBAutoStart->Checked());
    // Ticking the box writes the autostart entry at once; Cancel and a fresh window do not undo
    // it, and unticking removes it again.
    w->CBAutoStart->SetChecked(true);
    EXPECT_TRUE(ReadAutoStart(Paths));
    w->SBCancelClick(w->SBCancel);
    w->Free();
    EXPECT_TRUE(ReadAutoStart(Paths)) << "Cancel does not undo it";
    w = Open();
    EXPECT_TRUE(w->CBAutoStart->Checked());
    w->CBAutoStart->SetChecked(false);
    EXPECT_FALSE(ReadAutoStart(Paths));
}

TEST_F(SettingsWindowTest, GroupCheckEnablesTheSmtpControls) {
    TFSettings* w = Open();
    ASSERT_FALSE(w->GBEMail->Checked());
    EXPECT_FALSE(w->ESMTPHost->Enabled());
    EXPECT_FALSE(w->ESMTPPort->Enabled());
    // The SMTP fields follow the group's check, but the test button stays enabled either way.
    EXPECT_TRUE(w->SBEMailTest->Enabled()) << "the test works with the group off";
    w->GBEMail->SetChecked(true);
    EXPECT_TRUE(w->ESMTPHost->Enabled());
    EXPECT_TRUE(w->ESMTPPort->Enabled());
}

} // namespace
} // namespace vd
