/*
 * Sets up each settings-window test in a folder of its own. SetUp saves HOME and XDG_CONFIG_HOME
 * and points them into the folder. It writes an English and a Deutsch language file and selects
 * English. It stores device 1 "USB Audio", which is the middle entry of ThreeDevices, so a fresh
 * window selects index 1. Services hands the window the Devices list, a wake callback that counts
 * MailTests and notes whether a test message leads the queue, and the shared queue, status, change
 * flags, language, settings and paths; Open builds a window on them. TearDown restores both
 * variables after the base teardown.
 */
#pragma once
// The settings window on the headless back end, in a folder of the test's own (its settings file,
// two language files, HOME and XDG_CONFIG_HOME pointed there), with three capture devices and the
// window's services counted.
#include "app/core/ConsoleSettings.h"
#include "app/core/Language.h"
#include "app/core/ProgramPaths.h"
#include "app/core/SettingsChanges.h"
#include "app/core/SettingsFile.h"
#include "app/streams/Mailer.h"
#include "app/ui/ErrorDisplay.h"
#include "app/ui/settings/SettingsWindow.h"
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

#include "tests/app/core/TempFolder.h"
#include "tests/app/ui/LayoutChecks.h"
#include "tests/support/KeyScript.h"
#include "tests/support/VclFixture.h"

#include <cstdlib>
#include <filesystem>
#include <map>

namespace vd {

// Index 1 here matches the Device and DeviceName that SetUp stores, so a window opened on this
// list shows the device in use at the same number.
inline const std::vector<String> ThreeDevices = {"Built-in Mic", "USB Audio", "Line In"};

class SettingsWindowTest : public test::VclTest {
protected:
    void SetUp() override {
        VclTest::SetUp();
        // Saved before setenv overwrites them, so TearDown can put back the old values or unset a
        // variable that was not there.
        SaveEnv("XDG_CONFIG_HOME", SavedXdg, HadXdg);
        SaveEnv("HOME", SavedHome, HadHome);
        ::setenv("XDG_CONFIG_HOME", Folder.File("xdg").c_str(), 1);
        ::setenv("HOME", Folder.Path().c_str(), 1);
        // The English file supplies the title-file dialog's title that the show test checks. The
        // Deutsch file overrides the window caption, the OK button and the first tab, for tests
        // that switch language.
        Folder.Write("vendrill.English.lng",
                     "[Constants]\nLanguage=English\nDialog.OpenFile=Choose the title file\n");
        Folder.Write("vendrill.Deutsch.lng", "[Constants]\nLanguage=Deutsch\n"
                                             "[FSettings]\nCaption=Einstellungen\nSBOK=Sichern\n"
                                             "TabMain=Allgemein\n");
        // The prefix plus the name passed to SelectFile gives the file on disk: "vendrill." with
        // "English.lng" is the file written above.
        Language = std::make_unique<TLanguage>("vendrill.", Folder.Path());
        ASSERT_TRUE(Language->SelectFile("English.lng"));
        TAppSettings s;
        s.Device = 1;
        s.DeviceName = "USB Audio";
        s.Language = "English.lng";
        Settings.Assign(s);
        Devices = ThreeDevices;
        MailTests = 0;
    }
    void TearDown() override {
        VclTest::TearDown();
        RestoreEnv("XDG_CONFIG_HOME", SavedXdg, HadXdg);
        RestoreEnv("HOME", SavedHome, HadHome);
    }
    // had is kept apart from value so that a variable that was missing is unset again, rather than
    // restored as an empty string.
    static void SaveEnv(const char* name, std::string& value, bool& had) {
        const char* v = std::getenv(name);
        had = v != nullptr;
        value = v ? v : "";
    }
    static void RestoreEnv(const char* name, const std::string& value, bool had) {
        if (had)
            ::setenv(name, value.c_str(), 1);
        else
            ::unsetenv(name);
    }
    TSettingsServices Services(TLanguage& language) {
        // The list is read when the window asks for it, so a test that changes Devices before Open
        // or FillParms sees the new list in the box.
        return {[this] { return Devices; },
                [this] {
                    ++MailTests;
                    String text;
                    std::uint64_t id = 0;
                    bool test = false;
                    // True only when the queue's front is a test message at the moment of the
                    // wake. This lets a test prove the test mail was queued before the mailer was
                    // woken.
                    MailTestQueuedAtWake = MailQueue.Front(text, id, &test) && test;
                },
                MailQueue,
                MailStatus,
                Changes,
                language,
                Settings,
                Paths};
    }
    TSettingsServices Services() { return Services(*Language); }
    TFSettings* Open(TLanguage& language) { return new TFSettings(Application, Services(language)); }
    TFSettings* Open() { return Open(*Language); }
    // As the user picks an item: through the open list, which is what fires OnChange.
    static void Choose(TskSkinComboBox* combo, int index) {
        // Opening the list and closing it with true accepts the pick, as a click would, so
        // OnChange runs. Setting ItemIndex on the box alone would not fire it.
        combo->DropDown();
        combo->ListBox()->SetItemIndex(index);
        combo->CloseUp(true);
    }
    String SettingsText() const { return test::TTempFolder::ReadFile(Paths.SettingsFile()); }

    test::TTempFolder Folder;
    // Every file path a test checks, SettingsFile() among them, derives from this entry inside the
    // test folder, so nothing outside it is touched.
    const TProgramPaths Paths{Folder.File("vendrill")};
    std::unique_ptr<TLanguage> Language;
    TConsoleSettings Settings;
    std::vector<String> Devices;
    int MailTests = 0;
    bool MailTestQueuedAtWake = false; // the test message led the queue when the mailer was woken
    TMailQueue MailQueue;
    TMailStatus MailStatus;
    TSettingsChanges Changes;
    std::string SavedXdg, SavedHome;
    bool HadXdg = false, HadHome = false;
};

} // namespace vd
