// The settings window on the headless back end: what it shows, the restart flags and checks of
// Save, the file it writes, the language list, the title and password controls and the e-mail test.
#include "app/ui/settings/SettingsWindow.h"
#include "app/core/ConsoleSettings.h"
#include "app/core/Language.h"
#include "app/core/ProgramPaths.h"
#include "app/core/SettingsChanges.h"
#include "app/core/SettingsFile.h"
#include "app/streams/Mailer.h"
#include "app/ui/ErrorDisplay.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Timer.h"
#include "skin/boxes/SkinBoxes.h"
#include "skin/controls/SkinButton.h"
#include "skin/controls/SkinCheckRadioBox.h"
#include "skin/controls/SkinGroups.h"
#include "skin/controls/SkinLabel.h"
#include "skin/controls/SkinSpeedButton.h"
#include "skin/controls/SkinStdLabel.h"
#include "skin/core/SkinData.h"
#include "skin/core/SkinStrings.h"
#include "skin/extra/dialogs/SkinMessage.h"
#include "skin/extra/shell/SkinDialogEdits.h"
#include "skin/extra/shell/SkinOpenDialog.h"
#include "skin/extra/shell/SkinOpenDlgForm.h"

#include "../../../platform/vcl/KeyScript.h"
#include "../../../platform/vcl/VclFixture.h"
#include "../../core/TempFolder.h"
#include "../LayoutChecks.h"

#include <cstdlib>
#include <filesystem>
#include <map>

namespace vd {
namespace {

// Three device names the fixture hands the window by default. Index 1, "USB Audio", matches the
// Device and DeviceName that SetUp stores, so a freshly opened window starts with a consistent
// selection.
const std::vector<String> ThreeDevices = {"Built-in Mic", "USB Audio", "Line In"};

// Each test gets its own temp folder as HOME and XDG_CONFIG_HOME, two language files, an English
// selection and settings that name device 1. The window reaches devices, mail, change flags,
// language, settings and paths only through the TSettingsServices built here. The tests then read
// its effects back from these members.
class SettingsWindowTest : public test::VclTest {
protected:
    // The base setup runs first. The environment is then saved before it is pointed at the temp
    // folder, so anything written under the config location lands inside Folder.
    void SetUp() override {
        VclTest::SetUp();
        // Both the value and whether the variable was set are kept. That way TearDown can unset a
        // variable that was absent instead of leaving it set to an empty string.
        SaveEnv("XDG_CONFIG_HOME", SavedXdg, HadXdg);
        SaveEnv("HOME", SavedHome, HadHome);
        ::setenv("XDG_CONFIG_HOME", Folder.File("xdg").c_str(), 1);
        ::setenv("HOME", Folder.Path().c_str(), 1);
        // The English file gives only the language name and the file dialog's title. The German
        // one also translates the window's caption, its OK button and its first tab, which the
        // language tests look for.
        Folder.Write("vendrill.English.lng",
                     "[Constants]\nLanguage=English\nDialog.OpenFile=Choose the title file\n");
        Folder.Write("vendrill.Deutsch.lng", "[Constants]\nLanguage=Deutsch\n"
                                             "[FSettings]\nCaption=Einstellungen\nSBOK=Sichern\n"
                                             "TabMain=Allgemein\n");
        // Files are found by their shared prefix in the temp folder. SelectFile takes the part of
        // the name after that prefix.
        Language = std::make_unique<TLanguage>("vendrill.", Folder.Path());
        ASSERT_TRUE(Language->SelectFile("English.lng"));
        // Starts from TAppSettings' defaults. Each test overrides what it needs and calls Assign
        // again before it opens a window.
        TAppSettings s;
        s.Device = 1;
        s.DeviceName = "USB Audio";
        s.Language = "English.lng";
        Settings.Assign(s);
        Devices = ThreeDevices;
        // Reset so that each test counts only its own e-mail test calls.
        MailTests = 0;
    }
    // The reverse of SetUp: the base teardown runs, then the environment goes back.
    void TearDown() override {
        VclTest::TearDown();
        RestoreEnv("XDG_CONFIG_HOME", SavedXdg, HadXdg);
        RestoreEnv("HOME", SavedHome, HadHome);
    }
    // had records whether the variable exists. value gets an empty string when it does not, so
    // getenv's null result is never copied.
    static void SaveEnv(const char* name, std::string& value, bool& had) {
        const char* v = std::getenv(name);
        had = v != nullptr;
        value = v ? v : "";
    }
    // setenv with overwrite 1 puts back the earlier value. unsetenv removes a variable that
    // existed only because of the test.
    static void RestoreEnv(const char* name, const std::string& value, bool had) {
        if (had)
            ::setenv(name, value.c_str(), 1);
        else
            ::unsetenv(name);
    }
    // The device lambda returns Devices at call time, so a test that changes Devices after opening
    // sees the new list on the window's next refill, as FillParms does in the drop-down test. The
    // mail-test lambda only counts calls.
    TSettingsServices Services(TLanguage& language) {
        return {[this] { return Devices; },
                [this] { ++MailTests; },
                MailQueue,
                MailStatus,
                Changes,
                language,
                Settings,
                Paths};
    }
    TSettingsServices Services() { return Services(*Language); }
    // Application is passed as owner. The window takes its values from the settings at creation,
    // so every test Assigns its settings before it calls Open.
    TFSettings* Open(TLanguage& language) { return new TFSettings(Application, Services(language)); }
    TFSettings* Open() { return Open(*Language); }
    // As the user picks an item: through the open list, which is what fires OnChange.
    static void Choose(TskSkinComboBox* combo, int index) {
        combo->DropDown();
        // The index is set on the popup list, not on the combo, so the combo takes the value only
        // when the list closes up.
        combo->ListBox()->SetItemIndex(index);
        combo->CloseUp(true);
    }
    // Tests compare this text before and after a Cancel to show that nothing was written.
    String SettingsText() const { return test::TTempFolder::ReadFile(Paths.SettingsFile()); }

    // Folder is declared before Paths, and members initialise in declaration order. So Folder
    // exists when Paths is built from one of its entries.
    test::TTempFolder Folder;
    // SettingsFile() under this root is what Save writes. Several tests check whether it exists to
    // tell a saved run from an unsaved one.
    const TProgramPaths Paths{Folder.File("vendrill")};
    // Held by pointer because it is built in SetUp, after the language files it scans have been
    // written.
    std::unique_ptr<TLanguage> Language;
    TConsoleSettings Settings;
    std::vector<String> Devices;
    // Bumped by the mail-test callback each time the window asks for a test mail.
    int MailTests = 0;
    TMailQueue MailQueue;
    TMailStatus MailStatus;
    // The flags StoreSetting raises. Tests read DeviceChanged and StreamInfoChanged through
    // load(), or directly in a boolean check.
    TSettingsChanges Changes;
    std::string SavedXdg, SavedHome;
    bool HadXdg = false, HadHome = false;
};

// Each stored value should reach its own control when the window opens.
TEST_F(SettingsWindowTest, ShowsTheSettings) {
    TAppSettings s = Settings.AppSettings;
    s.WaitMode = true;
    s.Sample = 48000;
    s.InfoName = "Radio";
    s.TitleMode = 1;
    s.TitlePort = 8123;
    s.TitleIPOnly = true;
    s.TitleIP = "10.0.0.2";
    s.TitlePass = "secret";
    s.TimeError = 45;
    s.TimeRestore = 90;
    s.EMail = true;
    s.SSL = true;
    s.Port = 587;
    s.Password = "smtp pass";
    Settings.Assign(s);
    TFSettings* w = Open();
    EXPECT_EQ(w->Caption(), "Settings");
    EXPECT_EQ(w->ClientWidth(), 369);
    EXPECT_EQ(w->ClientHeight(), 308);
    EXPECT_EQ(w->Pages->ActivePageIndex(), 0);
    EXPECT_TRUE(w->StatusTimer->Enabled());
    ASSERT_EQ(w->CBDevice->Items().Count(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(w->CBDevice->Items()[i], ThreeDevices[static_cast<std::size_t>(i)]);
    EXPECT_EQ(w->CBDevice->ItemIndex(), 1);
    // RGDevice mirrors WaitMode: true shows as item 1. The Save test checks the reverse mapping,
    // where item 1 stores WaitMode true.
    EXPECT_EQ(w->RGDevice->ItemIndex(), 1);
    EXPECT_EQ(w->CBFreq->Items().Count(), 5);
    // 48000 sits at index 2 of the five rates, and the combo's text is the rate itself.
    EXPECT_EQ(w->CBFreq->ItemIndex(), 2);
    EXPECT_EQ(w->CBFreq->Text(), "48000");
    EXPECT_EQ(w->EIName->Text(), "Radio");
    // TitleMode 1 checks the port radio and hides the file edit. TitleIPOnly makes the host edit
    // visible.
    EXPECT_TRUE(w->UTPort->Checked());
    EXPECT_FALSE(w->UTFile->Checked());
    EXPECT_EQ(w->EPort->Value(), 8123);
    EXPECT_TRUE(w->EHost->Visible());
    EXPECT_EQ(w->EHost->Text(), "10.0.0.2");
    EXPECT_EQ(w->EPass->Text(), "secret");
    EXPECT_FALSE(w->EFileName->Visible());
    EXPECT_EQ(w->EFileName->Filter(), "All files|*.*");
    // This title comes from the Dialog.OpenFile key in the English file written by SetUp.
    EXPECT_EQ(w->EFileName->Dialog()->Title(), "Choose the title file");
    EXPECT_EQ(w->ETimeError->Value(), 45);
    EXPECT_EQ(w->ETimeRestore->Value(), 90);
    EXPECT_TRUE(w->GBEMail->Checked());
    EXPECT_TRUE(w->CBSMTPUseSSL->Checked());
    // SSL is stored as set, yet the port shows 587. Loading the flag must not apply the port that
    // a user's click on Use SSL applies, as UseSslSetsTheSmtpPort shows.
    EXPECT_EQ(w->ESMTPPort->Value(), 587) << "the stored port, not the SSL default";
    EXPECT_EQ(w->ESMTPPass->Text(), "smtp pass");
}

// With Device 3 the device combo is expected to stay unselected. 32000 is not among the five
// rates, so the rate combo stays unselected too.
TEST_F(SettingsWindowTest, NoSelectionForADeviceOrRateOutsideTheLists) {
    TAppSettings s = Settings.AppSettings;
    s.Device = 3;
    s.Sample = 32000;
    Settings.Assign(s);
    TFSettings* w = Open();
    EXPECT_EQ(w->CBDevice->ItemIndex(), -1);
    EXPECT_EQ(w->CBFreq->ItemIndex(), -1);
}

// A device plugged in or out since the choice moves the one in use in the fresh list: it is
// that one that shows selected, not the one that took its number.
TEST_F(SettingsWindowTest, TheDeviceInUseIsSelectedWhereverTheListHoldsItNow) {
    // Each case gives the list as it is now and the index expected to show. In "it is gone", "USB
    // Audio" is missing from {"Built-in Mic", "Line In"}, so the stored index 1 is kept and lands
    // on "Line In".
    const struct {
        const char* Case;
        std::vector<String> Devices;
        int Selected;
    } cases[] = {
        {"a device plugged in before it", {"Built-in Mic", "Probe C", "USB Audio", "Line In"}, 2},
        {"a device before it unplugged", {"USB Audio", "Line In"}, 0},
        {"it is gone", {"Built-in Mic", "Line In"}, 1},
        {"the list as it was", ThreeDevices, 1},
    };
    // A fresh window for each case, because the device list is read when the window is created.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        Devices = c.Devices;
        TFSettings* w = Open();
        EXPECT_EQ(w->CBDevice->ItemIndex(), c.Selected);
        w->Close();
        // Pump runs the queued events, so the closed window is dealt with before the next case
        // opens another.
        Pump();
    }
}

// Device names outgrow the box: its drop-down widens until the longest shows whole (the list's
// own measure: a cut item would bring up its horizontal scroll bar), and short names keep the
// box's width.
TEST_F(SettingsWindowTest, TheDeviceDropDownIsAsWideAsItsLongestName) {
    // The third name is far wider than the combo, and "USB" is short. The list must fit the widest
    // name.
    Devices = {"Default input (PipeWire Media Server)", "USB",
               "Built-in Audio Analog Stereo, Monitor of Family 17h (Models 10h-1fh) HD Audio Controller"};
    TFSettings* w = Open();
    w->CBDevice->DropDown();
    TskPopupListBox* list = w->CBDevice->ListBox();
    ASSERT_TRUE(list->Visible());
    EXPECT_GT(list->Width(), w->CBDevice->Width());
    list->SetHorizontalExtent(true);
    EXPECT_EQ(list->HScrollBar(), nullptr) << "the longest name is cut at width " << list->Width();
    w->CBDevice->CloseUp(false);

    // FillParms refills the list from the services, which now return only short names. The
    // drop-down must shrink back to the combo's width rather than keep the width of the earlier
    // fill.
    Devices = {"USB", "Line"};
    w->FillParms();
    w->CBDevice->DropDown();
    EXPECT_EQ(w->CBDevice->ListBox()->Width(), w->CBDevice->Width());
    w->CBDevice->CloseUp(false);
}

// Each case changes the window the way a user would and saves.
TEST_F(SettingsWindowTest, RestartFlags) {
    // Each case holds a change to apply to an open window and the two flags StoreSetting should
    // raise. device stands for DeviceChanged and info for StreamInfoChanged.
    struct Case {
        const char* what;
        std::function<void(TFSettings&)> change;
        bool device, info;
    } cases[] = {
        {"nothing changed", [](TFSettings&) {}, false, false},
        {"another device", [](TFSettings& w) { w.CBDevice->SetItemIndex(2); }, true, false},
        {"same index, the list now names another device",
         [&](TFSettings& w) {
             // The index stays 1, but the entry now reads another name. The change has to be seen
             // through the device name, not only the index.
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
             // One change from each group raises both flags at once.
             w.CBFreq->SetItemIndex(0);
             w.EIGenre->SetText("Pop");
         },
         true, true},
        {"title, tray, UTF-8 and mail settings",
         [](TFSettings& w) {
             // All of these change stored settings, but none touches the device, the rate or the
             // stream info, so both flags stay false.
             w.UTPort->SetChecked(true);
             w.CBTray->SetChecked(true);
             w.RBInfoUTF8->SetChecked(true);
             w.GBEMail->SetChecked(true);
             w.ETimeError->SetValue(5);
         },
         false, false},
    };
    for (const auto& c : cases) {
        // Every case starts from the same baseline. "Radio" is stored without blanks, so "
        // Radio\t" trims to an equal name and raises nothing. The other stream fields are emptied,
        // so any text typed into them counts as a change.
        TAppSettings s = Settings.AppSettings;
        s.Device = 1;
        s.DeviceName = "USB Audio";
        s.Sample = 44100;
        s.InfoName = "Radio";
        s.InfoDesc = s.InfoURL = s.InfoGenre = s.InfoAIM = s.InfoIRC = s.InfoICQ = "";
        Settings.Assign(s);
        // A true left over from an earlier case would otherwise be read as this case's result.
        Changes.DeviceChanged = false;
        Changes.StreamInfoChanged = false;
        TFSettings* w = Open();
        c.change(*w);
        EXPECT_TRUE(w->StoreSetting()) << c.what;
        EXPECT_EQ(Changes.DeviceChanged.load(), c.device) << c.what;
        EXPECT_EQ(Changes.StreamInfoChanged.load(), c.info) << c.what;
        // Each case opens its own window, so the previous one is freed first.
        w->Free();
    }
}

TEST_F(SettingsWindowTest, SaveStoresTheWindowsValues) {
    TAppSettings s = Settings.AppSettings;
    s.TitlePort = 7999;
    s.Port = 25;
    Settings.Assign(s);
    TFSettings* w = Open();
    // Index 2 is "Line In" in the fixture's list, and that name is saved next to the index.
    w->CBDevice->SetItemIndex(2);
    w->RGDevice->SetItemIndex(1);
    // Index 3 of the rate list stores 88200, per the expectation below.
    w->CBFreq->SetItemIndex(3);
    // The station name is trimmed on save, so InfoName stays "Radio".
    w->EIName->SetText("  Radio  ");
    w->CBTray->SetChecked(true);
    w->UTPort->SetChecked(true);
    // The title file path is kept as typed, blanks included. The title host and password, by
    // contrast, are trimmed.
    w->EFileName->SetText(" /tmp/title.txt ");
    w->EPort->SetValue(9000);
    w->UTOnlyIP->SetChecked(true);
    w->EHost->SetText(" 10.1.1.1 ");
    w->EPass->SetText(" pw ");
    w->CBTitle_String->SetChecked(true);
    w->CB_TextUTF8->SetChecked(true);
    w->ETimeError->SetValue(12);
    w->ETimeRestore->SetValue(34);
    w->GBEMail->SetChecked(true);
    w->CBSMTPAuth->SetChecked(true);
    // Like the SMTP password below, this field is stored untrimmed.
    w->ESMTPSend->SetText(" to@example.org ");
    w->ESMTPHost->SetText("smtp.example.org");
    w->ESMTPFrom->SetText("from@example.org");
    w->ESMTPUser->SetText("user");
    w->ESMTPPass->SetText(" spaced ");
    // Checking Use SSL replaces the stored port 25 with 465 in the port edit, and Save then stores
    // it.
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
    EXPECT_EQ(a.TimeError, 12);
    EXPECT_EQ(a.TimeRestore, 34);
    EXPECT_TRUE(a.EMail);
    EXPECT_TRUE(a.Auth);
    EXPECT_EQ(a.SendTo, " to@example.org ") << "the SMTP fields as typed";
    EXPECT_EQ(a.Password, " spaced ");
    EXPECT_TRUE(a.SSL);
    EXPECT_EQ(a.Port, 465) << "Use SSL set the port";

    // An emptied port field keeps the old title port.
    w->EPort->Edit()->SetText("");
    // An empty port edit falls back to the TitlePort stored by the save just above.
    ASSERT_TRUE(w->StoreSetting());
    EXPECT_EQ(Settings.AppSettings.TitlePort, 9000);
}

// Use SSL overwrites whatever port was typed, such as 2525. Checking it gives 465 and unchecking
// it gives 25, the usual SMTP-over-SSL and plain SMTP ports.
TEST_F(SettingsWindowTest, UseSslSetsTheSmtpPort) {
    TFSettings* w = Open();
    w->ESMTPPort->SetValue(2525);
    w->CBSMTPUseSSL->SetChecked(true);
    EXPECT_EQ(w->ESMTPPort->Value(), 465);
    w->ESMTPPort->SetValue(2525);
    w->CBSMTPUseSSL->SetChecked(false);
    EXPECT_EQ(w->ESMTPPort->Value(), 25);
}

// Save with a missing choice: the message, the window stays open, nothing is stored.
TEST_F(SettingsWindowTest, ValidationMessages) {
    // Each case gives a device list and a stored rate. "neither" expects only the device message,
    // so the check stops at its first problem and looks at the device before the rate.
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
    for (const auto& c : cases) {
        Devices = c.devices;
        TAppSettings s = Settings.AppSettings;
        s.Sample = c.sample;
        Settings.Assign(s);
        // A snapshot used to show that a refused Save leaves the settings untouched.
        const TAppSettings before = Settings.AppSettings;
        std::vector<String> shown;
        int boxType = -1;
        bool stillOpen = false;
        bool saved = true;
        {
            // The hook runs for each modal form. For the message box it records the text and type,
            // then closes the box. For the settings window it makes a change and presses OK. It
            // then notes whether the window stayed open (ModalResult still mrNone) and cancels, so
            // that ShowSettings returns.
            TModalLoopHookScope hook([&](TCustomForm& f) {
                if (auto* box = dynamic_cast<TskMessageForm*>(&f)) {
                    shown.push_back(box->MessageLabel->Caption());
                    // Caption "Error" maps to 1, which tells an error box from any other kind.
                    boxType = box->Caption() == "Error" ? 1 : 0;
                    f.SetModalResult(mrOk);
                    return;
                }
                auto& w = dynamic_cast<TFSettings&>(f);
                w.EIName->SetText("changed");
                // The refusal's message box comes up through this same hook, in its first branch.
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
        // The change typed into the name must not have reached the stored settings.
        EXPECT_EQ(Settings.AppSettings, before) << c.what;
        EXPECT_FALSE(Changes.DeviceChanged) << c.what;
        // No settings file means the refusal wrote nothing to disk.
        EXPECT_FALSE(std::filesystem::exists(Paths.SettingsFile())) << c.what;
    }
}

TEST_F(SettingsWindowTest, SaveWritesTheFileAndCancelLeavesIt) {
    {
        TModalLoopHookScope hook([&](TCustomForm& f) {
            auto& w = dynamic_cast<TFSettings&>(f);
            w.EIName->SetText("Radio Saved");
            w.ESMTPPass->SetText("mail secret");
            // A real left click at a point 10,10 inside the OK button, sent through the headless
            // back end, so the button's own click path runs.
            hb->Click(RawButton::Left, w.SBOK->ClientToScreen({10, 10}));
        });
        EXPECT_TRUE(ShowSettings(Services()));
    }
    Pump();
    // Once the modal loop ended and Pump ran, no form is left.
    EXPECT_EQ(Screen->FormCount(), 0) << "the window freed itself";
    const String saved = SettingsText();
    EXPECT_NE(saved.find("InfoName=Radio Saved"), String::npos) << saved;
    // The password's plain text must not appear anywhere in the file.
    EXPECT_EQ(saved.find("mail secret"), String::npos) << "the password is stored scrambled";
    // The settings are reset to defaults, then read back, so the values below come only from the
    // file. That includes the password, decoded again.
    Settings.Assign(TAppSettings());
    ReadSettings(Paths, Settings, TSize{1024, 768});
    EXPECT_EQ(Settings.AppSettings.InfoName, "Radio Saved");
    EXPECT_EQ(Settings.AppSettings.Password, "mail secret");
    // The fixture's device name is saved too, though nothing in the window touched it.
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
    // After Cancel the file text is unchanged, and the in-memory settings keep the saved name.
    EXPECT_EQ(SettingsText(), saved);
    EXPECT_EQ(Settings.AppSettings.InfoName, "Radio Saved");
    EXPECT_EQ(Screen->FormCount(), 0);
}

// A file that cannot be replaced: the user is told, the new settings stay for this run.
TEST_F(SettingsWindowTest, ASaveThatFailsIsReported) {
    // A directory standing at the file's path makes writing the file fail.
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
            // OK is pressed. The failure's message box then arrives through the hook's first
            // branch.
            w.SBOKClick(w.SBOK);
        });
        saved = ShowSettings(Services());
    }
    // ShowSettings still reports a save, because the values were taken into memory even though the
    // file was not written.
    EXPECT_TRUE(saved);
    ASSERT_EQ(shown.size(), 1u);
    // rfind with position 0 tests only that the message starts with this text, whatever detail
    // follows.
    EXPECT_EQ(shown[0].rfind("The settings could not be saved", 0), 0u) << shown[0];
    EXPECT_EQ(Settings.AppSettings.InfoName, "Radio Unsaved");
    // The change flags go up as they would for a save that worked.
    EXPECT_TRUE(Changes.StreamInfoChanged);
}

TEST_F(SettingsWindowTest, LanguageListAndALanguageChosenInTheWindow) {
    TFSettings* w = Open();
    ASSERT_EQ(w->CB_Language->Items().Count(), 2);
    std::vector<String> names = {w->CB_Language->Items()[0], w->CB_Language->Items()[1]};
    // Sorted because the test does not fix the order in which the files are found. Each name comes
    // from the file's Language= key.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<String>{"Deutsch", "English"}));
    EXPECT_EQ(w->CB_Language->Text(), "English");
    EXPECT_EQ(Language->FileName(), Folder.File("vendrill.English.lng"))
        << "opening the window changes no language";

    const int deutsch = w->CB_Language->Items().IndexOf("Deutsch");
    // Setting the index from code fires no change handler, so the active language stays English.
    w->CB_Language->SetItemIndex(deutsch);
    EXPECT_EQ(Language->FileName(), Folder.File("vendrill.English.lng"))
        << "the program's own selection is no choice of the user";
    // Moving away first makes choosing Deutsch a real change of item.
    w->CB_Language->SetItemIndex(1 - deutsch);
    Choose(w->CB_Language, deutsch);
    EXPECT_EQ(Language->FileName(), Folder.File("vendrill.Deutsch.lng"));
    // The [FSettings] section of the German file retranslates the open window at once.
    EXPECT_EQ(w->Caption(), "Einstellungen");
    EXPECT_EQ(w->SBOK->Caption(), "Sichern");
    EXPECT_EQ(w->TabMain->Caption(), "Allgemein");
    EXPECT_EQ(w->CB_Language->Text(), "Deutsch");

    // Cancel keeps the language for this run without saving it.
    w->SBCancelClick(w->SBCancel);
    EXPECT_EQ(Language->FileName(), Folder.File("vendrill.Deutsch.lng"));
    // Cancel keeps the language active, but the stored choice is still the English file.
    EXPECT_EQ(Settings.AppSettings.Language, "English.lng");
    w->Free();

    // A new window opens in the active language; Save stores the file's name.
    w = Open();
    EXPECT_EQ(w->Caption(), "Einstellungen");
    // Save stores the selected file's name after the prefix: "Deutsch.lng".
    w->CB_Language->SetItemIndex(deutsch);
    ASSERT_TRUE(w->StoreSetting());
    EXPECT_EQ(Settings.AppSettings.Language, "Deutsch.lng");
}

// The window's message box and file dialog read the window's own skin strings: they speak the
// active language when the window opens and follow the user's pick of another one.
TEST_F(SettingsWindowTest, TheWindowsSkinStringsFollowTheLanguage) {
    // The German file is rewritten with skin strings: the error box caption, the OK button and a
    // label of the file dialog.
    Folder.Write("vendrill.Deutsch.lng", "[Constants]\nLanguage=Deutsch\nDialog.ERROR=Fehler\n"
                                         "Button.OK=Gut\nFLV_LOOKIN=Suchen in:\n");
    // With no devices, every Save refuses with a message box, which is how refusal makes the
    // window show one.
    Devices = {};
    // Tries a save that must fail and captures the box's caption and its first skin button's
    // caption, joined with "|". An empty button list gives an empty second part.
    auto refusal = [&](TFSettings* w) {
        String caption;
        std::vector<String> buttons;
        TModalLoopHookScope hook([&](TCustomForm& f) {
            caption = f.Caption();
            for (int i = 0; i < f.ComponentCount(); ++i)
                if (auto* b = dynamic_cast<TskSkinButton*>(f.Components(i))) buttons.push_back(b->Caption());
            f.SetModalResult(mrOk);
        });
        EXPECT_FALSE(w->StoreSetting());
        return caption + "|" + (buttons.empty() ? String() : buttons[0]);
    };
    TFSettings* w = Open();
    // The string component of the window's skin data. It is read again after the language change
    // to show that the file dialog's label was translated.
    TskResourceStrData* strings = w->SKSD->ResourceStrData();
    ASSERT_NE(strings, nullptr) << "the window's skin object has a string component of its own";
    EXPECT_EQ(refusal(w), "Error|OK");
    Choose(w->CB_Language, w->CB_Language->Items().IndexOf("Deutsch"));
    EXPECT_EQ(refusal(w), "Fehler|Gut");
    EXPECT_EQ(strings->LookupResString("FLV_LOOKIN"), "Suchen in:") << "the file dialog's label";
    w->Free();

    // A second window is opened while German is active and should start with the German strings.
    w = Open();
    EXPECT_EQ(refusal(w), "Fehler|Gut") << "a window opened in the active language";
}

// The program's English file gives every text the window already has.
TEST_F(SettingsWindowTest, TheEnglishFileKeepsTheDesignTexts) {
    // Maps each control's name to its caption and hint and, for radio groups, every item, all
    // joined with "|". CB_Language is skipped because its contents depend on which language is
    // selected.
    auto texts = [](TComponent* window) {
        std::map<String, String> out;
        for (int i = 0; i < window->ComponentCount(); ++i)
            if (auto* c = dynamic_cast<TControl*>(window->Components(i))) {
                String text = c->Caption() + "|" + c->Hint();
                if (auto* group = dynamic_cast<TskSkinRadioGroup*>(c))
                    for (int j = 0; j < group->Items().Count(); ++j)
                        text += "|" + group->Items()[j];
                if (c != static_cast<TFSettings*>(window)->CB_Language) out[c->Name()] = text;
            }
        return out;
    };
    TLanguage unchosen("vendrill.", Folder.Path()); // the files are there, none is chosen: no translation
    TFSettings* plain = Open(unchosen);
    // The texts the window shows with no translation applied.
    const auto design = texts(plain);
    plain->Free();
    // The short English file from SetUp is replaced with the program's own English file, named by
    // this macro.
    std::filesystem::copy_file(VD_ENGLISH_LNG, Folder.File("vendrill.English.lng"),
                               std::filesystem::copy_options::overwrite_existing);
    ASSERT_TRUE(Language->SelectFile("English.lng"));
    TFSettings* w = Open();
    for (const auto& [name, text] : texts(w))
        EXPECT_EQ(text, design.at(name)) << name;
    EXPECT_EQ(w->Caption(), "Settings");
}

TEST_F(SettingsWindowTest, ALanguageNameIsCutTo64Characters) {
    // An 80-character name part. The whole file name part is "LLL…L.lng", 84 characters.
    const std::string longName(80, 'L');
    Folder.Write("vendrill." + longName + ".lng", "[Constants]\nLanguage=Long\n");
    Language->ScanLanguageFiles();
    TFSettings* w = Open();
    // The entry is listed as "Long", taken from its Language= key, not from the file name.
    Choose(w->CB_Language, w->CB_Language->Items().IndexOf("Long"));
    ASSERT_TRUE(w->StoreSetting());
    // Only the first 64 characters are kept: 84 characters cut to 64 Ls, so the ".lng" ending is
    // lost as well.
    EXPECT_EQ(Settings.AppSettings.Language, String(64, 'L'));
}

TEST_F(SettingsWindowTest, TitleSourceControls) {
    TFSettings* w = Open();
    // The default title source is the file.
    ASSERT_TRUE(w->UTFile->Checked());
    EXPECT_TRUE(w->EFileName->Visible());
    EXPECT_TRUE(w->CB_TextUTF8->Visible());
    EXPECT_FALSE(w->EPort->Visible());
    EXPECT_FALSE(w->EPass->Visible());
    // Both title sources use the same rows. The file edit and its label sit where the port edit
    // and its label do.
    EXPECT_EQ(w->EFileName->Top(), w->EPort->Top());
    EXPECT_EQ(w->LabFile->Top(), w->LPort->Top());

    w->UTPort->SetChecked(true);
    EXPECT_FALSE(w->UTFile->Checked()) << "one group";
    EXPECT_FALSE(w->EFileName->Visible());
    EXPECT_TRUE(w->EPort->Visible());
    EXPECT_TRUE(w->EPass->Visible());
    // The plain password edit shows only while Show password is checked.
    EXPECT_FALSE(w->EPassView->Visible());
    EXPECT_FALSE(w->EHost->Visible());
    w->UTOnlyIP->SetChecked(true);
    EXPECT_TRUE(w->EHost->Visible());
    w->UTOnlyIP->SetChecked(false);
    EXPECT_FALSE(w->EHost->Visible());

    // Show password: the plain edit takes the text and every change goes back.
    w->EPass->SetText("hidden");
    w->CBSHowPass->SetChecked(true);
    EXPECT_TRUE(w->EPassView->Visible());
    EXPECT_FALSE(w->EPass->Visible());
    EXPECT_EQ(w->EPassView->Text(), "hidden");
    // The plain edit lies exactly over the hidden one, so switching does not move the field.
    EXPECT_EQ(w->EPassView->BoundsRect(), w->EPass->BoundsRect());
    w->EPassView->SetText("shown");
    EXPECT_EQ(w->EPass->Text(), "shown");
    w->CBSHowPass->SetChecked(false);
    EXPECT_FALSE(w->EPassView->Visible());
    EXPECT_TRUE(w->EPass->Visible());
    EXPECT_EQ(w->EPass->Text(), "shown");

    // Back in file mode, the port controls and the plain password edit hide again.
    w->UTFile->SetChecked(true);
    EXPECT_TRUE(w->EFileName->Visible());
    EXPECT_FALSE(w->EPort->Visible());
    EXPECT_FALSE(w->EPassView->Visible());
}

TEST_F(SettingsWindowTest, TheEmailTestSendsWithTheWindowsValuesAndLeavesMailOn) {
    TFSettings* w = Open();
    // A notification already waiting. The test must clear it so that only the test message
    // remains.
    MailQueue.Append("an old notification");
    ASSERT_FALSE(w->GBEMail->Checked());
    w->ESMTPSend->SetText("to@example.org");
    w->ESMTPHost->SetText("smtp.example.org");
    w->ESMTPFrom->SetText("from@example.org");
    w->ESMTPUser->SetText("user");
    w->ESMTPPass->SetText("pw");
    w->CBSMTPAuth->SetChecked(true);
    w->CBSMTPUseSSL->SetChecked(true);
    // Test is clicked with the mail group still unchecked.
    w->SBEMailTestClick(w->SBEMailTest);

    EXPECT_TRUE(Settings.AppSettings.EMail) << "even with the group unchecked";
    EXPECT_EQ(Settings.AppSettings.SendTo, "to@example.org");
    EXPECT_EQ(Settings.AppSettings.Host, "smtp.example.org");
    EXPECT_EQ(Settings.AppSettings.From, "from@example.org");
    EXPECT_EQ(Settings.AppSettings.User, "user");
    EXPECT_EQ(Settings.AppSettings.Password, "pw");
    EXPECT_TRUE(Settings.AppSettings.Auth);
    EXPECT_TRUE(Settings.AppSettings.SSL);
    // Use SSL was checked, so the port edit held 465, and the test copied it.
    EXPECT_EQ(Settings.AppSettings.Port, 465);
    EXPECT_EQ(MailTests, 1);
    // The status is put in test mode while the window is open. Closing it clears the mode, as
    // shown at the end.
    EXPECT_TRUE(MailStatus.TestMode);
    String text;
    std::uint64_t id = 0;
    // One item: the old notification was removed before the test message was queued.
    ASSERT_EQ(MailQueue.Count(), 1) << "the queue was cleared first";
    ASSERT_TRUE(MailQueue.Front(text, id));
    EXPECT_EQ(text, "This is test message from Vendrill.");
    // The test changes the settings in memory only.
    EXPECT_FALSE(std::filesystem::exists(Paths.SettingsFile())) << "nothing written";

    // The mailer's status reaches the window's label on the next timer tick.
    MailStatus.Set("The test message sended. Check EMail");
    // Calling the handler runs one tick without waiting on the timer. The label copies the status
    // text.
    w->StatusTimerTimer(w->StatusTimer);
    EXPECT_EQ(w->EMailRes->Caption(), "The test message sended. Check EMail");

    // Cancel does not take mail back off; closing ends the test mode.
    w->SBCancelClick(w->SBCancel);
    w->Close();
    // Close, then Pump, so the window's closing runs before the checks.
    Pump();
    EXPECT_TRUE(Settings.AppSettings.EMail);
    EXPECT_FALSE(MailStatus.TestMode);
}

TEST_F(SettingsWindowTest, StartAtLoginIsWrittenAtOnce) {
    // Nothing in the fresh temp home starts the program at login.
    ASSERT_FALSE(ReadAutoStart(Paths));
    TFSettings* w = Open();
    EXPECT_FALSE(w->CBAutoStart->Checked());
    // The check box writes the login start at once, without Save.
    w->CBAutoStart->SetChecked(true);
    EXPECT_TRUE(ReadAutoStart(Paths));
    w->SBCancelClick(w->SBCancel);
    w->Free();
    EXPECT_TRUE(ReadAutoStart(Paths)) << "Cancel does not undo it";
    w = Open();
    // A new window reads the current login-start state back.
    EXPECT_TRUE(w->CBAutoStart->Checked());
    w->CBAutoStart->SetChecked(false);
    EXPECT_FALSE(ReadAutoStart(Paths));
}

TEST_F(SettingsWindowTest, GroupCheckEnablesTheSmtpControls) {
    TFSettings* w = Open();
    ASSERT_FALSE(w->GBEMail->Checked());
    EXPECT_FALSE(w->ESMTPHost->Enabled());
    EXPECT_FALSE(w->ESMTPPort->Enabled());
    // The Test button stays enabled while the group is off, unlike the SMTP fields.
    EXPECT_TRUE(w->SBEMailTest->Enabled()) << "the test works with the group off";
    w->GBEMail->SetChecked(true);
    EXPECT_TRUE(w->ESMTPHost->Enabled());
    EXPECT_TRUE(w->ESMTPPort->Enabled());
}

// Each page and each title mode at the window's size: inside, apart, tabbed in reading order.
TEST_F(SettingsWindowTest, LayoutOfEveryPage) {
    TFSettings* w = Open();
    // The window is shown and given a Pump so it lays out before anything is measured.
    w->Show();
    Pump();
    for (int page = 0; page < 4; ++page) {
        w->Pages->SetActivePageIndex(page);
        Pump();
        // An empty list from LayoutProblems means no problem was found. Otherwise the list
        // describes each one.
        EXPECT_EQ(test::LayoutProblems(w), std::vector<std::string>{}) << "page " << page;
    }
    // Page 2 is set to port mode with host and plain password visible, the state the test labels
    // "title port", and checked on its own.
    w->Pages->SetActivePageIndex(2);
    w->UTPort->SetChecked(true);
    w->UTOnlyIP->SetChecked(true);
    w->CBSHowPass->SetChecked(true);
    Pump();
    EXPECT_EQ(test::LayoutProblems(w), std::vector<std::string>{}) << "title port";
}

// The title-file dialog's list refuses a rename to a name that is taken: the program's message
// box says so, as an error.
TEST_F(SettingsWindowTest, ARefusedRenameInTheTitleFileDialogIsShownInTheMessageBox) {
    // Two files, so renaming one to the other's name collides.
    Folder.Write("titles/now.txt", "a");
    Folder.Write("titles/next.txt", "b");
    std::vector<std::pair<String, int>> boxes;
    // Records each error message and its type, and returns 1 for every box.
    ShowUnansweredErrors([&](const String& text, int type, unsigned) { // as the main window does
        boxes.emplace_back(text, type);
        return 1;
    });
    // Reset's destructor clears Application->OnException when the test leaves scope, even on an
    // early return from a failed assertion.
    struct Reset {
        ~Reset() { Application->OnException = nullptr; }
    } reset;
    TFSettings* w = Open();
    // Starting from now.txt, whose row the dialog's list shows second.
    w->EFileName->SetText(Folder.File("titles/now.txt"));
    int shown = 0;
    {
        TModalLoopHookScope hook([&](TCustomForm& form) {
            ++shown;
            // The dialog is the only modal form expected here. shown counts the forms to confirm
            // that.
            auto& f = static_cast<TskOpenDlgForm&>(form);
            // As the user does it: the second row of the list, F2, the new name, Enter.
            auto* list = dynamic_cast<TWinControl*>(f.FindComponent("FileList"));
            ASSERT_NE(list, nullptr);
            list->SetFocus();
            test::TypeKeys(hb, "{Home}{Down}");
            Pump();
            ASSERT_EQ(f.FileNameEdit->Text(), "now.txt");
            test::TypeKeys(hb, "{F2}");
            Pump();
            // After F2, the in-place name editor holds the focus.
            auto* label = dynamic_cast<TCustomEdit*>(TWinControl::FromHandle(GetFocus()));
            ASSERT_NE(label, nullptr) << "the label is being edited";
            label->SetText("next.txt");
            test::TypeKeys(hb, "{Enter}");
            Pump();
            // Cancel closes the dialog, so ButtonClick returns.
            f.CancelButton->ButtonClick();
        });
        w->EFileName->ButtonClick();
    }
    EXPECT_EQ(shown, 1);
    // Exactly one box, reporting the refused rename as an error.
    EXPECT_EQ(boxes, (std::vector<std::pair<String, int>>{{"Rename to next.txt failed", DialogTypeError}}));
    // now.txt keeps its content "a", so the rename did not happen.
    EXPECT_EQ(test::TTempFolder::ReadFile(Folder.File("titles/now.txt")), "a");
}

} // namespace
} // namespace vd
