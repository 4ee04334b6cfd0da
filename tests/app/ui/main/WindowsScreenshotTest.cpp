// The settings window (each page), the plug-in chooser and the wait window with the program's
// own skin on a private Xvfb; each is kept as artefacts/console-*.ppm to be judged by eye.
#include <gtest/gtest.h>

#include "app/core/ConsoleSettings.h"
#include "app/core/Language.h"
#include "app/core/ProgramPaths.h"
#include "app/core/SettingsChanges.h"
#include "app/plugins/VDPlugIns.h"
#include "app/streams/Mailer.h"
#include "app/ui/AppSkin.h"
#include "app/ui/WaitMessage.h"
#include "app/ui/WaitMessageForm.h"
#include "app/ui/plugins/PluginsWindow.h"
#include "app/ui/settings/SettingsWindow.h"
#include "platform/rtl/FileUtils.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Screen.h"
#include "platform/win/x11/X11Backend.h"
#include "skin/boxes/SkinBoxes.h"
#include "skin/controls/SkinCheckRadioBox.h"
#include "skin/controls/SkinLabel.h"
#include "skin/core/SkinData.h"
#include "skin/core/SkinStoredSkin.h"
#include "tests/support/OwnSkin.h"
#include "tests/support/TempDir.h"
#include "tests/support/X11Screen.h"

#include "tests/support/DefaultSkinPixels.h"

#include <cstdio>
#include <string>

namespace vd::test {
namespace {

// Each test opens one console window with the program's own skin as the main stored skin and saves
// a grab of it through Keep; SetUp prepares a one-line language file and the settings that window
// reads.
class ConsoleScreenshots : public X11ScreenTest {
protected:
    void SetUp() override {
        // The base SetUp runs first, and a fatal failure there ends this SetUp before the skin is
        // read.
        ASSERT_NO_FATAL_FAILURE(X11ScreenTest::SetUp());
        ASSERT_NO_FATAL_FAILURE(ReadOwnSkin(Stored));
        // Set before any window is created, so every window made in a test takes this skin.
        SetMainStoredSkin(&Stored);
        // The file holds only the language's name, which is enough for SelectFile to find and
        // select it.
        std::FILE* lng = std::fopen(Folder.File("vendrill.English.lng").c_str(), "w");
        ASSERT_NE(lng, nullptr);
        std::fputs("[Constants]\nLanguage=English\n", lng);
        std::fclose(lng);
        Language = std::make_unique<TLanguage>("vendrill.", Folder.Path());
        ASSERT_TRUE(Language->SelectFile("English.lng"));
        TAppSettings s;
        s.Device = 0;
        s.DeviceName = "Built-in Audio Analog Stereo";
        s.InfoName = "Radio Tarvolin";
        // 48000 is not 44100, so the plug-in chooser shows its warning strip in its screenshot.
        s.Sample = 48000;
        // The settings' Path is the chooser's plug-in folder, so the files that PluginChooser
        // creates in Folder are the ones it lists.
        s.Path = Folder.Path();
        Settings.Assign(s);
    }
    void TearDown() override {
        // Forms(0) is taken each time because freeing a form removes it from the list; the loop
        // stops only when FormCount falls to zero.
        while (Screen->FormCount() > 0)
            Screen->Forms(0)->Free();
        // The pointer to Stored is cleared here, before the member is destroyed with the fixture.
        SetMainStoredSkin(nullptr);
        X11ScreenTest::TearDown();
    }
    // Waits until the window is drawn (its middle no longer black) and, when given, differs from
    // the last grab, and keeps it; true when it was drawn in the default skin's frame and kept.
    bool Keep(TCustomForm& form, const char* file, Grabbed* last = nullptr) {
        // The rectangle is in screen coordinates, so the grab covers the window with its frame.
        const TRect r = GetWindowRect(form.Handle());
        const int w = r.Right - r.Left, h = r.Bottom - r.Top;
        Grabbed image;
        const bool drawn = PumpUntil(
            [&] {
                image = GrabScreen(r);
                if (image.Empty()) return false;
                // Every third pixel of a grid inset by 5 is sampled. For a 510x420 window that
                // gives 167 columns by 137 rows, 22879 samples, and the window counts as drawn
                // only below 1144 black ones, under 1 in 20.
                int black = 0, all = 0;
                for (int y = 5; y < h - 5; y += 3)
                    for (int x = 5; x < w - 5; x += 3, ++all)
                        black += image.At(x, y) == 0;
                // A window 10 pixels or less across leaves no samples and never counts as drawn.
                if (all == 0 || black * 20 >= all) return false;
                if (!last) return true;
                // A grab equal to the previous one means the new page is not painted yet, so
                // polling goes on. A new grab replaces it, so the next call compares with this
                // page.
                if (image == *last) return false;
                *last = image;
                return true;
            },
            15000);
        if (!drawn) {
            ADD_FAILURE() << file << " was not drawn in time";
            return false;
        }
        const bool skinned = ShowsDefaultSkinFrame(image, 0, 0, w, h);
        EXPECT_TRUE(skinned) << file << " lacks the default skin's frame";
        ForceDirectories("artefacts");
        // True only when the frame matched and the file was written; callers add the result as a
        // count.
        return skinned && image.SavePpm(String("artefacts/") + file);
    }

    TskCompressedStoredSkin Stored;
    TTempDir Folder;
    // Declared after Folder because it is built from a path inside it.
    const TProgramPaths Paths{Folder.File("vendrill")};
    std::unique_ptr<TLanguage> Language;
    TConsoleSettings Settings;
    TPluginHost Plugins;
};

// The hook runs inside the settings window's modal loop, grabs the four pages and then the title
// page again with two options checked; 5 kept grabs are expected.
TEST_F(ConsoleScreenshots, SettingsWindowEveryPage) {
    const char* files[] = {"console-settings-main.ppm", "console-settings-info.ppm",
                           "console-settings-title.ppm", "console-settings-email.ppm"};
    int grabbed = 0;
    {
        TModalLoopHookScope hook([&](TCustomForm& f) {
            auto& w = dynamic_cast<TFSettings&>(f);
            EXPECT_GT(ExpectSkinnedEdits(w), 0);
            w.EMailRes->SetCaption("The test message sended. Check EMail");
            // Shared by all five grabs, so each one must differ from the one before it.
            Grabbed last;
            for (int page = 0; page < 4; ++page) {
                w.Pages->SetActivePageIndex(page);
                grabbed += Keep(w, files[page], &last);
            }
            w.UTPort->SetChecked(true);
            w.UTOnlyIP->SetChecked(true);
            // After the email page, the title page with the port options looks different from the
            // last grab, so Keep waits for it to repaint.
            w.Pages->SetActivePageIndex(2);
            grabbed += Keep(w, "console-settings-title-port.ppm", &last);
            // Cancel ends the modal loop so that ShowSettings returns and nothing is stored.
            w.SetModalResult(mrCancel);
        });
        TMailQueue mail;
        TMailStatus status;
        TSettingsChanges changes;
        ShowSettings({[] {
                          return std::vector<String>{"Built-in Audio Analog Stereo", "USB Audio Line In"};
                      },
                      {},
                      mail,
                      status,
                      changes,
                      *Language,
                      Settings,
                      Paths});
    }
    EXPECT_EQ(grabbed, 5);
}

TEST_F(ConsoleScreenshots, PluginChooser) {
    // The skin data needs an owning component; the skin is loaded from the same Stored skin.
    auto* owner = new TForm(Application);
    auto* skin = new TskSkinData(owner);
    skin->LoadStoredSkin(&Stored);
    ASSERT_FALSE(skin->Empty());
    for (const char* name : {"dsp_echo.so", "dsp_limiter.so", "dsp_stereo.so"})
        std::fclose(std::fopen(Folder.File(name).c_str(), "w"));
    // One file is in use, so both lists have entries.
    Settings.PluginFiles = {"dsp_limiter.so"};
    bool grabbed = false;
    {
        TModalLoopHookScope hook([&](TCustomForm& f) {
            EXPECT_GT(ExpectSkinnedEdits(f), 0) << "the folder edit";
            grabbed = Keep(f, "console-plugins.ppm");
            f.SetModalResult(mrCancel);
        });
        ShowPluginsWindow(*Language, Settings, Paths, Plugins, skin);
    }
    EXPECT_TRUE(grabbed);
}

TEST_F(ConsoleScreenshots, WaitWindow) {
    // The wait window is not modal, so Keep pumps messages itself until it is drawn.
    TWaitMessage wait;
    ASSERT_TRUE(wait.Show("Waiting for the device USB Audio Line In"));
    ASSERT_NE(wait.Window(), nullptr);
    EXPECT_TRUE(Keep(*wait.Window(), "console-wait.ppm"));
    wait.Close();
}

} // namespace
} // namespace vd::test
