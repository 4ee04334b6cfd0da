#pragma once
// The main window on the headless back end, in a program folder of its own: the English
// language file beside a program file that does not exist, the settings file written by the
// test, and the fake notification area.
#include "app/core/Language.h"
#include "app/core/ProgramPaths.h"
#include "app/core/StationList.h"
#include "app/ui/main/ConsoleRuntime.h"
#include "app/ui/main/MainWindow.h"
#include "platform/shell/FakeTray.h"
#include "platform/vcl/Application.h"
#include "tests/support/TempDir.h"

#include "EnglishLanguage.h"
#include "tests/support/VclFixture.h"

namespace vd::test {

class MainWindowTest : public VclTest {
protected:
    void SetUp() override {
        VclTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(CopyEnglishLanguage(Dir));
        hb->SetMonitors({{{0, 0, 1920, 1080}, {0, 0, 1920, 1080}}});
        InstallTrayHost(&Tray);
    }
    void TearDown() override {
        VclTest::TearDown();
        InstallTrayHost(nullptr);
        Application->OnMinimize = nullptr;
        Application->OnRestore = nullptr;
        Application->SetMainForm(nullptr);
    }
    void WriteSettings(const std::string& text) { Dir.Write("vendrill.ini", text); }
    // The window as the program makes it: the application's main form, shown.
    TFVendrill* Open(std::string_view storedSkin = {}) {
        auto* w = new TFVendrill(Application, Paths, storedSkin);
        Application->SetMainForm(w);
        w->Show();
        Pump();
        return w;
    }
    TTempDir Dir;
    const TProgramPaths Paths{Dir.File("vendrill")}; // the window's settings and language files
    FakeTray Tray;
};

} // namespace vd::test
