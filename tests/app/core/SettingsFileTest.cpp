/*
 * Tests the settings file. ReadSettings fills TConsoleSettings from the file or from defaults and
 * hands the plug-in folder to an optional callback. WriteSettings, WriteWindowPos and WritePlugins
 * each write only their own keys, and their output into an empty file must equal a golden file
 * byte for byte. TProgramPaths decides where the file lives: beside the program, or in the user's
 * config folder when the program's folder cannot be written.
 */
#include "app/core/SettingsFile.h"
#include "app/core/ConsoleSettings.h"
#include "app/core/ProgramPaths.h"
#include "app/core/SettingsIni.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

class SettingsFileTest : public ::testing::Test {
protected:
    // A new reader on each call, so every check sees what the writers last saved.
    TSettingsIni Ini() const { return TSettingsIni(Folder.File("vendrill.ini")); }

    test::TTempFolder Folder;
    // The program path lies in the temp folder, so the settings file sits beside it there.
    const TProgramPaths Paths{Folder.File("vendrill")};
    TConsoleSettings Settings;
};

TEST_F(SettingsFileTest, NoFileGivesTheDefaults) {
    String scanned = "not called";
    // A stale plug-in list must be cleared by a read that finds no file.
    Settings.PluginFiles = {"stale.so"};
    ReadSettings(Paths, Settings, TSize{1920, 1080}, [&](const String& folder) { scanned = folder; });

    TAppSettings expected;
    expected.Path = Folder.Path();
    // The window is centred: (1920 - 510) / 2 = 705 and (1080 - 420) / 2 = 330.
    expected.PosX = (1920 - 510) / 2;
    expected.PosY = (1080 - 420) / 2;
    EXPECT_EQ(Settings.AppSettings, expected);
    EXPECT_TRUE(Settings.PluginFiles.empty());
    // The callback gets the default plug-in folder, the program's own folder.
    EXPECT_EQ(scanned, Folder.Path());
    // A screen narrower than the window: the division rounds toward zero.
    ReadSettings(Paths, Settings, TSize{500, 419});
    // (500 - 510) / 2 = -5, and (419 - 420) / 2 is -1 / 2, which truncates to 0.
    EXPECT_EQ(Settings.AppSettings.PosX, -5);
    EXPECT_EQ(Settings.AppSettings.PosY, 0);
}

TEST_F(SettingsFileTest, EverySettingSurvivesASaveAndReload) {
    // Every field is set away from its default, so a field that is not saved or not read shows up
    // in the comparison.
    TAppSettings s;
    s.Language = "Deutsch.lng";
    s.Device = 3;
    s.DeviceName = "USB Audio: Line In";
    s.WaitMode = true;
    s.Sample = 48000;
    s.ToTray = true;
    s.InfoName = "Radio Tarvolin";
    s.InfoDesc = "Talk = music; all day";
    s.InfoURL = "http://example.org/";
    s.InfoGenre = "Jazz";
    s.InfoAIM = "aim";
    s.InfoIRC = "#radio";
    s.InfoICQ = "1234";
    s.InfoUTF8 = true;
    s.TitleMode = 1;
    s.TitleFile = "/var/tmp/title.txt";
    s.TitlePort = 8123;
    s.TitleIPOnly = true;
    s.TitleIP = "10.0.0.2";
    s.TitlePass = "secret";
    s.TitleAsString = true;
    s.Path = "/opt/plugins";
    s.PosX = -3;
    s.PosY = 40;
    s.PosW = 800;
    s.PosH = 600;
    s.TimeError = 0;
    s.TimeRestore = 600;
    s.EMail = true;
    s.Auth = true;
    s.SendTo = "to@example.org";
    s.Host = "smtp.example.org";
    s.From = "from@example.org";
    s.User = "mailer";
    s.Password = "password123";
    s.Port = 587;
    s.SSL = true;
    s.TextUTF8 = true;
    Settings.Assign(s);
    Settings.PluginFiles = {"gain.so", "limiter.so"};
    // All three writers run, since each saves only part of the record.
    ASSERT_TRUE(WriteSettings(Paths, Settings));
    ASSERT_TRUE(WriteWindowPos(Paths, Settings, s.PosX, s.PosY, s.PosW, s.PosH));
    ASSERT_TRUE(WritePlugins(Paths, Settings));

    Settings.Assign(TAppSettings());
    Settings.PluginFiles.clear();
    ReadSettings(Paths, Settings, TSize{1920, 1080});
    EXPECT_EQ(Settings.AppSettings, s);
    EXPECT_EQ(Settings.PluginFiles, (std::vector<String>{"gain.so", "limiter.so"}));

    // The passwords are stored scrambled, as lower-case hex.
    const TSettingsIni ini = Ini();
    // The same hex forms the scrambling test expects, so the file and ScramblePassword agree.
    EXPECT_EQ(ini.ReadString("Setting", "TitlePass", ""), "222a3124243a");
    EXPECT_EQ(ini.ReadString("E-mail", "Password", ""), "212e212536212621607d61");
    EXPECT_EQ(Folder.Read("vendrill.ini").find("secret"), String::npos);
}

// The golden file holds every key of the three sections, in the writers' order, the passwords
// scrambled by hand; the record below is what it means.
TAppSettings GoldenSettings() {
    TAppSettings s;
    s.Language = "Deutsch.lng";
    s.Device = 2;
    s.DeviceName = "USB Audio: Line In";
    s.WaitMode = true;
    s.Sample = 48000;
    s.ToTray = true;
    s.InfoName = "Radio Tarvolin";
    s.InfoDesc = "Live from the studio";
    s.InfoURL = "http://radio.example.org/";
    s.InfoGenre = "Jazz & Blues";
    s.InfoAIM = "tarvolinaim";
    s.InfoIRC = "#tarvolin";
    s.InfoICQ = "123456";
    s.InfoUTF8 = true;
    s.TitleMode = 1;
    s.TitleFile = "/var/lib/radio/title.txt";
    s.TitlePort = 8123;
    s.TitleIPOnly = true;
    s.TitleIP = "192.168.1.10";
    s.TitlePass = "t\xC3\xADtle pass";
    s.TitleAsString = true;
    s.Path = "/opt/vendrill/plugins";
    s.PosX = 100;
    s.PosY = -20;
    s.PosW = 640;
    s.PosH = 480;
    s.TimeError = 45;
    s.TimeRestore = 600;
    s.EMail = true;
    s.Auth = true;
    s.SendTo = "ops@example.org";
    s.Host = "smtp.example.org";
    s.From = "radio@example.org";
    s.User = "mailer";
    s.Password = "smtp secret";
    s.Port = 465;
    s.SSL = true;
    s.TextUTF8 = true;
    return s;
}

TEST_F(SettingsFileTest, TheGoldenFileIsReadAndWrittenKeyForKey) {
    const String golden = test::TTempFolder::ReadFile(VD_SETTINGS_GOLDEN);
    ASSERT_FALSE(golden.empty());
    Folder.Write("vendrill.ini", golden);
    String scanned;
    ReadSettings(Paths, Settings, TSize{1920, 1080}, [&](const String& folder) { scanned = folder; });
    EXPECT_EQ(Settings.AppSettings, GoldenSettings());
    // A plug-in file name with a space survives the read.
    EXPECT_EQ(Settings.PluginFiles, (std::vector<String>{"dsp_one.so", "dsp two.so"}));
    EXPECT_EQ(scanned, "/opt/vendrill/plugins");

    // Written into an empty file by the three writers, as the program does it.
    Folder.Write("vendrill.ini", "");
    const TAppSettings s = GoldenSettings();
    Settings.Assign(s);
    ASSERT_TRUE(WriteSettings(Paths, Settings));
    ASSERT_TRUE(WriteWindowPos(Paths, Settings, s.PosX, s.PosY, s.PosW, s.PosH));
    ASSERT_TRUE(WritePlugins(Paths, Settings));
    EXPECT_EQ(Folder.Read("vendrill.ini"), golden);
}

// WriteSettings leaves the window position and the plug-in list alone. WritePlugins replaces its
// whole section, so the stale File2 disappears, and an unrelated section survives both writers.
TEST_F(SettingsFileTest, WritersLeaveTheirOwnKeysAlone) {
    Folder.Write("vendrill.ini",
                 "[Setting]\nPosX=11\n[Plugins]\nFile1=a.so\nFile2=b.so\n[Stream001]\nURL=x\n");
    Settings.AppSettings.Path = "/p";
    ASSERT_TRUE(WriteSettings(Paths, Settings));
    EXPECT_EQ(Ini().ReadInteger("Setting", "PosX", 0), 11); // not the window position
    EXPECT_EQ(Ini().ReadString("Plugins", "File2", ""), "b.so");
    Settings.PluginFiles = {"c.so"};
    ASSERT_TRUE(WritePlugins(Paths, Settings)); // the whole section is rewritten
    EXPECT_EQ(Ini().ReadString("Plugins", "File1", ""), "c.so");
    EXPECT_FALSE(Ini().ValueExists("Plugins", "File2"));
    EXPECT_EQ(Ini().ReadString("Stream001", "URL", ""), "x");
}

// A Language longer than 64 characters is cut to 64. A value that is not a number, or is empty,
// gives the default. A Port outside 16 signed bits gives 25, while -32768 is in range and kept.
// Plug-in names are read from File1 upward and stop at the first missing number, so File3 is never
// reached.
TEST_F(SettingsFileTest, OddValuesAreReadSafely) {
    Folder.Write("vendrill.ini", "[Setting]\nLanguage=" + String(70, 'L') +
                                     "\nSample=fast\nDevice=\n"
                                     "[E-mail]\nPort=70000\n"
                                     "[Plugins]\nFile1=one.so\nFile3=three.so\n");
    ReadSettings(Paths, Settings, TSize{1024, 768});
    EXPECT_EQ(Settings.AppSettings.Language, String(64, 'L'));
    EXPECT_EQ(Settings.AppSettings.Sample, 44100); // not a number: the default
    EXPECT_EQ(Settings.AppSettings.Device, 0);
    EXPECT_EQ(Settings.AppSettings.Port, 25);                         // beyond 16 bits: the default
    EXPECT_EQ(Settings.PluginFiles, (std::vector<String>{"one.so"})); // the list ends at the gap

    Folder.Write("vendrill.ini", "[E-mail]\nPort=-32768\n");
    ReadSettings(Paths, Settings, TSize{1024, 768});
    EXPECT_EQ(Settings.AppSettings.Port, -32768);
}

// When the program's folder cannot be written, the file goes under XDG_CONFIG_HOME if that is an
// absolute path, and otherwise under HOME/.config. The environment is saved first and restored at
// the end.
TEST(SettingsPathTest, UnwritableProgramFolderUsesTheUserConfigFolder) {
    test::TTempFolder home;
    const char* oldXdg = std::getenv("XDG_CONFIG_HOME");
    const String savedXdg = oldXdg ? oldXdg : "";
    const char* oldHome = std::getenv("HOME");
    const String savedHome = oldHome ? oldHome : "";

    const TProgramPaths installed(home.File("installed/bin/vendrill")); // a folder we cannot write to
    ::setenv("XDG_CONFIG_HOME", home.File("xdg").c_str(), 1);
    EXPECT_EQ(installed.SettingsFile(), home.File("xdg/vendrill/vendrill.ini"));
    ::setenv("XDG_CONFIG_HOME", "relative/ignored", 1);
    ::setenv("HOME", home.Path().c_str(), 1);
    EXPECT_EQ(installed.SettingsFile(), home.File(".config/vendrill/vendrill.ini"));

    // Saving creates the folder.
    TConsoleSettings settings;
    // Saving there creates the missing config folders.
    ASSERT_TRUE(WriteWindowPos(installed, settings, 1, 2, 600, 500));
    EXPECT_EQ(TSettingsIni(home.File(".config/vendrill/vendrill.ini")).ReadInteger("Setting", "PosW", 0),
              600);

    // A program whose folder can be written keeps the file beside itself.
    EXPECT_EQ(TProgramPaths(home.File("vendrill")).SettingsFile(), home.File("vendrill.ini"));

    if (oldXdg)
        ::setenv("XDG_CONFIG_HOME", savedXdg.c_str(), 1);
    else
        ::unsetenv("XDG_CONFIG_HOME");
    ::setenv("HOME", savedHome.c_str(), 1);
}

} // namespace
} // namespace vd
