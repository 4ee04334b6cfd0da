// The plug-in chooser with the test plug-ins (tests/fixtures/audio/plugins): the lists, adding
// and removing on the running chain, entries bound to their plug-ins by name, the folder edit,
// the warning strip and Save.
#include "app/ui/plugins/PluginsWindow.h"
#include "app/core/ConsoleSettings.h"
#include "app/core/Language.h"
#include "app/core/ProgramPaths.h"
#include "app/core/SettingsFile.h"
#include "app/plugins/VDPlugIns.h"
#include "skin/boxes/SkinEdit.h"
#include "skin/boxes/SkinListBox.h"
#include "skin/controls/SkinPanel.h"
#include "skin/controls/SkinSpeedButton.h"
#include "skin/controls/SkinStdLabel.h"
#include "skin/extra/dialogs/SkinMessage.h"
#include "skin/extra/shell/SkinDialogEdits.h"
#include "skin/extra/shell/SkinSelectDirDialog.h"

#include "tests/app/core/TempFolder.h"
#include "tests/app/ui/LayoutChecks.h"
#include "tests/support/VclFixture.h"

#include <cstdlib>
#include <filesystem>
#include <map>

namespace vd {
namespace {

// The folder with the five test plug-ins that the tests' lists expect.
const String PluginDir = VD_TEST_DSP_DIR;

class PluginsWindowTest : public test::VclTest {
protected:
    void SetUp() override {
        VclTest::SetUp();
        ::setenv("VD_DSP_TEST_LOG", Folder.File("dsp_events").c_str(), 1);
        TAppSettings s;
        // The settings' Path is the folder the window shows and scans.
        s.Path = PluginDir;
        Settings.Assign(s);
        // The host's available list is what the window's LBPlugin shows.
        Plugins.ScanPlugins(PluginDir);
    }
    void TearDown() override {
        // The base tear-down runs while the log variable is still set.
        VclTest::TearDown();
        ::unsetenv("VD_DSP_TEST_LOG");
    }
    TFr_Filters* Open(const TLanguage& language) {
        // The window is owned by Application and gets no skin.
        return new TFr_Filters(Application, language, Settings, Paths, Plugins, nullptr);
    }
    TFr_Filters* Open() { return Open(NoLanguage); }
    static std::vector<String> Lines(TskSkinListBox* list) {
        std::vector<String> out;
        for (int i = 0; i < list->Items().Count(); ++i)
            out.push_back(list->Items()[i]);
        return out;
    }
    // Names in the host's chain order, which the tests compare with the in-use list.
    std::vector<String> Loaded() const {
        std::vector<String> out;
        for (int i = 0; i < Plugins.LoadedCount(); ++i)
            out.push_back(Plugins.Loaded(i).Name);
        return out;
    }
    static void Add(TFr_Filters* w, const String& name) {
        // The entry is selected by its text, then the Add button's handler is called with the
        // button as sender, as a click would.
        w->LBPlugin->SetItemIndex(w->LBPlugin->Items().IndexOf(name));
        w->SBFilterAddClick(w->SBFilterAdd);
    }
    static void Remove(TFr_Filters* w, int index) {
        w->LBUsePlugin->SetItemIndex(index);
        w->SBFilterDelClick(w->SBFilterDel);
    }
    String Events() const { return Folder.Read("dsp_events"); }

    test::TTempFolder Folder;
    const TProgramPaths Paths{Folder.File("vendrill")};
    TConsoleSettings Settings;
    TPluginHost Plugins;                                     // unloads what a test left loaded
    const TLanguage NoLanguage{"vendrill.", "/nonexistent"}; // no language file: the layout's texts
};

// An in-use entry whose file does not exist is still shown. The available list has only the five
// test plug-ins, in name order.
TEST_F(PluginsWindowTest, ShowsTheFolderAndBothLists) {
    Settings.PluginFiles = {"dsp_swap.so", "dsp_missing.so"};
    TFr_Filters* w = Open();
    EXPECT_EQ(w->Caption(), "Edit plugins");
    EXPECT_EQ(w->ClientWidth(), 488);
    EXPECT_EQ(w->ClientHeight(), 565);
    EXPECT_EQ(w->DEPlugins->Text(), PluginDir);
    EXPECT_EQ(Lines(w->LBPlugin), (std::vector<String>{"dsp_failinit.so", "dsp_half.so", "dsp_noentry.so",
                                                       "dsp_nomodule.so", "dsp_swap.so"}));
    EXPECT_EQ(Lines(w->LBUsePlugin), Settings.PluginFiles);
    EXPECT_TRUE(w->DEPlugins->Enabled()) << "checked after add and remove only";
    EXPECT_EQ(w->PanL->Width(), 200);
    EXPECT_EQ(w->PanUse->Width(), 200);
}

TEST_F(PluginsWindowTest, TheFolderDialogTakesItsTitleFromTheLanguageFile) {
    Folder.Write("vendrill.English.lng", "[Constants]\nDialog.SelectFolder=Choose the plugins folder\n");
    TLanguage language("vendrill.", Folder.Path());
    ASSERT_TRUE(language.SelectFile("English.lng"));
    TFr_Filters* w = Open(language);
    EXPECT_EQ(w->DEPlugins->Dialog()->Title(), "Choose the plugins folder");
}

// The program's English file gives every text the window already has.
TEST_F(PluginsWindowTest, TheEnglishFileKeepsTheDesignTexts) {
    // Maps each control's name to its caption and hint, so that two windows can be compared text
    // by text.
    auto texts = [](TComponent* window) {
        std::map<String, String> out;
        for (int i = 0; i < window->ComponentCount(); ++i)
            if (auto* c = dynamic_cast<TControl*>(window->Components(i)))
                out[c->Name()] = c->Caption() + "|" + c->Hint();
        return out;
    };
    TFr_Filters* plain = Open();
    const auto design = texts(plain);
    // The first window is freed before the translated one is opened.
    plain->Free();
    std::filesystem::copy_file(VD_ENGLISH_LNG, Folder.File("vendrill.English.lng"));
    TLanguage language("vendrill.", Folder.Path());
    ASSERT_TRUE(language.SelectFile("English.lng"));
    TFr_Filters* w = Open(language);
    EXPECT_EQ(texts(w), design);
    EXPECT_EQ(w->Caption(), "Edit plugins");
}

TEST_F(PluginsWindowTest, WarningStripOnlyForOtherRatesThan44100) {
    for (int rate : {44100, 48000, 22050, 96000}) {
        TAppSettings s = Settings.AppSettings;
        s.Sample = rate;
        Settings.Assign(s);
        TFr_Filters* w = Open();
        // The strip is hidden only at 44100.
        EXPECT_EQ(w->PanMsg->Visible(), rate != 44100) << rate;
        w->Free();
    }
}

TEST_F(PluginsWindowTest, AddLoadsAtOnceAndDuplicatesDoNothing) {
    // The upper-case entry is listed but not loaded, so the host's chain starts empty.
    Settings.PluginFiles = {"DSP_SWAP.so"};
    TFr_Filters* w = Open();
    Add(w, "dsp_half.so");
    EXPECT_EQ(Lines(w->LBUsePlugin), (std::vector<String>{"DSP_SWAP.so", "dsp_half.so"}));
    ASSERT_EQ(Loaded(), std::vector<String>{"dsp_half.so"});
    // An entry that loads is made active at once.
    EXPECT_TRUE(Plugins.Loaded(0).Active);
    EXPECT_FALSE(w->DEPlugins->Enabled()) << "the folder is fixed while plug-ins are in use";

    Add(w, "dsp_half.so");
    Add(w, "dsp_swap.so"); // differs from an entry in letter case only
    EXPECT_EQ(Lines(w->LBUsePlugin), (std::vector<String>{"DSP_SWAP.so", "dsp_half.so"}));
    EXPECT_EQ(Loaded(), std::vector<String>{"dsp_half.so"});

    // No selection: nothing.
    w->LBPlugin->SetItemIndex(-1);
    // With no selection the handler adds nothing.
    w->SBFilterAddClick(w->SBFilterAdd);
    EXPECT_EQ(w->LBUsePlugin->Items().Count(), 2);
}

// A plug-in that does not start (Init fails, no module, no entry point) is listed all the same,
// with an inactive record, and each is said once in a box and in the log; one that runs is not.
TEST_F(PluginsWindowTest, APluginThatDoesNotStartIsListedAndReported) {
    TFr_Filters* w = Open();
    std::vector<String> logged, boxes;
    w->OnLog = [&](const String& text) { logged.push_back(text); };
    {
        // Each message box is answered with OK; its text is kept in the order shown.
        TModalLoopHookScope hook([&](TCustomForm& f) {
            auto& box = dynamic_cast<TskMessageForm&>(f);
            boxes.push_back(box.MessageLabel->Caption());
            box.SetModalResult(mrOk);
        });
        for (const char* name : {"dsp_failinit.so", "dsp_half.so", "dsp_nomodule.so", "dsp_noentry.so"})
            Add(w, name);
    }
    // The messages give the folder and file name joined with a slash, in the order the plug-ins
    // were added.
    const std::vector<String> expected = {"Can't load the plugin " + PluginDir + "/dsp_failinit.so",
                                          "Can't load the plugin " + PluginDir + "/dsp_nomodule.so",
                                          "Can't load the plugin " + PluginDir + "/dsp_noentry.so"};
    EXPECT_EQ(boxes, expected);
    EXPECT_EQ(logged, expected);
    EXPECT_EQ(Lines(w->LBUsePlugin),
              (std::vector<String>{"dsp_failinit.so", "dsp_half.so", "dsp_nomodule.so", "dsp_noentry.so"}));
    // Every added plug-in has a record; only dsp_half.so, the second one, is active.
    ASSERT_EQ(Plugins.LoadedCount(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Plugins.Loaded(i).Active, i == 1) << i;
}

TEST_F(PluginsWindowTest, RemoveUnloadsTheEntrysOwnPluginAndFreesTheFolder) {
    TFr_Filters* w = Open();
    Add(w, "dsp_half.so");
    Add(w, "dsp_swap.so");
    // Removing dsp_half.so unloads it, and the plug-in logs its quit. The folder stays fixed while
    // dsp_swap.so is in use.
    Remove(w, 0);
    EXPECT_EQ(Lines(w->LBUsePlugin), std::vector<String>{"dsp_swap.so"});
    EXPECT_EQ(Loaded(), std::vector<String>{"dsp_swap.so"});
    EXPECT_NE(Events().find("quit dsp_half"), String::npos);
    EXPECT_FALSE(w->DEPlugins->Enabled());

    w->LBUsePlugin->SetItemIndex(-1);
    w->SBFilterDelClick(w->SBFilterDel);
    EXPECT_EQ(w->LBUsePlugin->Items().Count(), 1) << "no selection: nothing";

    Remove(w, 0);
    EXPECT_TRUE(w->LBUsePlugin->Items().Count() == 0);
    EXPECT_TRUE(Loaded().empty());
    // Only an empty in-use list frees the folder edit again.
    EXPECT_TRUE(w->DEPlugins->Enabled());
}

// The in-use list from the settings file and the loaded chain can differ (a missing file gets no
// record, the start-up loads in its own order): each entry still acts on its own plug-in.
TEST_F(PluginsWindowTest, EntriesAreBoundToTheirPluginsByName) {
    // Loaded straight through the host: dsp_swap.so at position 0, dsp_half.so at 1, the reverse
    // of the list below.
    ASSERT_TRUE(Plugins.LoadPlugin(PluginDir, "dsp_swap.so"));
    ASSERT_TRUE(Plugins.LoadPlugin(PluginDir, "dsp_half.so"));
    Settings.PluginFiles = {"dsp_missing.so", "dsp_half.so", "dsp_swap.so"};
    TFr_Filters* w = Open();

    w->LBUsePlugin->SetItemIndex(2); // dsp_swap.so, held by the host at position 0
    // A double click asks the selected entry's plug-in to configure itself; only dsp_swap logs it.
    w->LBUsePluginDblClick(w->LBUsePlugin);
    EXPECT_NE(Events().find("config dsp_swap"), String::npos);
    EXPECT_EQ(Events().find("config dsp_half"), String::npos);

    Remove(w, 0); // dsp_missing.so has no record: by position this would unload dsp_swap.so
    EXPECT_EQ(Loaded(), (std::vector<String>{"dsp_swap.so", "dsp_half.so"}));
    Remove(w, 1); // dsp_swap.so
    EXPECT_EQ(Loaded(), std::vector<String>{"dsp_half.so"});
    EXPECT_EQ(Lines(w->LBUsePlugin), std::vector<String>{"dsp_half.so"});
    Remove(w, 0);
    EXPECT_TRUE(Loaded().empty());
}

// Two entries share one record; the first removal must not unload it, while the second does.
TEST_F(PluginsWindowTest, ARepeatedEntryKeepsItsPluginUntilTheLastOneGoes) {
    ASSERT_TRUE(Plugins.LoadPlugin(PluginDir, "dsp_half.so"));
    Settings.PluginFiles = {"dsp_half.so", "dsp_half.so"};
    TFr_Filters* w = Open();
    Remove(w, 0);
    EXPECT_EQ(Loaded(), std::vector<String>{"dsp_half.so"});
    Remove(w, 0);
    EXPECT_TRUE(Loaded().empty());
}

TEST_F(PluginsWindowTest, TheFolderEditRescans) {
    const test::TTempFolder other;
    // A .so file is listed even when it is not a library; readme.txt is not.
    other.Write("dsp_other.so", "not a library");
    other.Write("readme.txt", "");
    TFr_Filters* w = Open();
    w->DEPlugins->SetText(other.Path());
    EXPECT_EQ(Lines(w->LBPlugin), std::vector<String>{"dsp_other.so"});
    // A folder that does not exist leaves the list empty.
    w->DEPlugins->SetText(other.Path() + "/nowhere");
    EXPECT_TRUE(Lines(w->LBPlugin).empty());
    // A trailing slash still finds the five plug-ins.
    w->DEPlugins->SetText(PluginDir + "/");
    EXPECT_EQ(w->LBPlugin->Items().Count(), 5);
}

TEST_F(PluginsWindowTest, AClearedFolderEditIsNoFolder) {
    TFr_Filters* w = Open();
    ASSERT_EQ(w->LBPlugin->Items().Count(), 5);
    w->DEPlugins->SetText("");
    // An empty text stays empty and is not turned into the root folder. The host's available list
    // is emptied as well, so the edit rescans through the host.
    EXPECT_EQ(w->PluginFolder(), "") << "not the root";
    EXPECT_TRUE(Lines(w->LBPlugin).empty());
    EXPECT_TRUE(Plugins.AvailablePlugins().Count() == 0);
}

TEST_F(PluginsWindowTest, SaveWritesTheFolderAndTheList) {
    {
        TModalLoopHookScope hook([&](TCustomForm& f) {
            auto& w = dynamic_cast<TFr_Filters&>(f);
            Add(&w, "dsp_swap.so");
            Add(&w, "dsp_half.so");
            // A real click at (10,10) inside SBOk, in screen coordinates, goes through the
            // window's own Save path.
            hb->Click(RawButton::Left, w.SBOk->ClientToScreen({10, 10}));
        });
        ShowPluginsWindow(NoLanguage, Settings, Paths, Plugins, nullptr);
    }
    // Messages are pumped after the modal loop so that the window can free itself.
    Pump();
    EXPECT_EQ(Screen->FormCount(), 0) << "the window freed itself";
    EXPECT_EQ(Settings.PluginFiles, (std::vector<String>{"dsp_swap.so", "dsp_half.so"}));
    EXPECT_EQ(Settings.AppSettings.Path, PluginDir);
    // The settings file numbers the entries from 1 in list order and keeps the folder.
    const String text = test::TTempFolder::ReadFile(Paths.SettingsFile());
    EXPECT_NE(text.find("File1=dsp_swap.so"), String::npos) << text;
    EXPECT_NE(text.find("File2=dsp_half.so"), String::npos) << text;
    EXPECT_NE(text.find("Path=" + PluginDir), String::npos) << text;
    EXPECT_EQ(Loaded(), (std::vector<String>{"dsp_swap.so", "dsp_half.so"})) << "loads stay";
}

TEST_F(PluginsWindowTest, ClosingWithoutSaveKeepsTheLoadsAndWritesNothing) {
    {
        TModalLoopHookScope hook([&](TCustomForm& f) {
            auto& w = dynamic_cast<TFr_Filters&>(f);
            Add(&w, "dsp_half.so");
            // Closing without Save: the settings keep their empty list, and no settings file is
            // written.
            w.Close();
        });
        ShowPluginsWindow(NoLanguage, Settings, Paths, Plugins, nullptr);
    }
    Pump();
    EXPECT_TRUE(Settings.PluginFiles.empty());
    EXPECT_EQ(Loaded(), std::vector<String>{"dsp_half.so"});
    EXPECT_FALSE(std::filesystem::exists(Paths.SettingsFile()));
}

TEST_F(PluginsWindowTest, ButtonsFollowTheMiddlePanelsSize) {
    TFr_Filters* w = Open();
    // The panel is given 80x400, and its resize handler is called directly.
    w->PanC->SetBounds(w->PanC->Left(), w->PanC->Top(), 80, 400);
    w->PanCResize(w->PanC);
    const int cw = w->PanC->ClientWidth(), ch = w->PanC->ClientHeight();
    EXPECT_EQ(w->SBFilterAdd->Left(), (cw - w->SBFilterAdd->Width()) / 2);
    // The Add button is centred across the width and placed at 2 eighths of the height, the Del
    // button at 3 eighths; the division comes first. For a client height of 397, 397/8 is 49, so
    // the tops are 98 and 147.
    EXPECT_EQ(w->SBFilterAdd->Top(), 2 * (ch / 8));
    EXPECT_EQ(w->SBFilterDel->Left(), w->SBFilterAdd->Left());
    EXPECT_EQ(w->SBFilterDel->Top(), 3 * (ch / 8));
    w->PanTResize(w->PanT);
    // The folder edit fills the top panel and leaves 4 pixels on the right.
    EXPECT_EQ(w->DEPlugins->Width(), w->PanT->ClientWidth() - w->DEPlugins->Left() - 4);
}

TEST_F(PluginsWindowTest, Layout) {
    TAppSettings s = Settings.AppSettings;
    // 48000 shows the warning strip, so the layout check covers it.
    s.Sample = 48000;
    Settings.Assign(s);
    TFr_Filters* w = Open();
    // The window is shown and pumped so that the check sees the real geometry.
    w->Show();
    Pump();
    EXPECT_EQ(test::LayoutProblems(w), std::vector<std::string>{});
}

} // namespace
} // namespace vd
