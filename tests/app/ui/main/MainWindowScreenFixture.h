#pragma once
// The main window with the program's own skin on a private Xvfb, in a program folder of its own
// (the English language file copied in, the settings file written by the test), with openbox
// for the tests that want a window manager. The window and every form go before the server.
#include "app/core/ProgramPaths.h"
#include "app/ui/main/MainWindow.h"
#include "platform/rtl/Resources.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Screen.h"
#include "tests/platform/win/x11/Openbox.h"
#include "tests/support/TempDir.h"
#include "tests/support/X11Screen.h"

#include "EnglishLanguage.h"

#include <memory>
#include <string>

namespace vd::test {

class MainWindowScreenTest : public X11ScreenTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(X11ScreenTest::SetUp());
        ASSERT_NO_FATAL_FAILURE(CopyEnglishLanguage(Dir));
    }
    void TearDown() override {
        if (Window) {
            Window->Close();
            Pump();
            Window->Free();
        }
        while (Screen->FormCount() > 0)
            Screen->Forms(0)->Free();
        Application->OnMinimize = nullptr;
        Application->OnRestore = nullptr;
        Application->SetMainForm(nullptr);
        Wm.reset();
        X11ScreenTest::TearDown();
    }
    // Fails fatally when openbox cannot be started: call it under ASSERT_NO_FATAL_FAILURE.
    void StartWindowManager() {
        Wm = std::make_unique<OpenboxServer>(Server.Display());
        ASSERT_TRUE(Wm->Running()) << "openbox could not be started (scripts/install-deps installs it)";
    }
    // The window as the program makes it with its own skin and these settings (none by
    // default): the application's main form, shown. Fails fatally when it has no window.
    void OpenWindow(const std::string& settings = "") {
        Dir.Write("vendrill.ini", settings);
        Window = new TFVendrill(Application, Paths, FindResource("SKIN", "QUILLMARSH"));
        Application->SetMainForm(Window);
        Window->Show();
        ASSERT_TRUE(Window->Created());
    }

    TTempDir Dir;
    const TProgramPaths Paths{Dir.File("vendrill")};
    TFVendrill* Window = nullptr;
    std::unique_ptr<OpenboxServer> Wm;
};

} // namespace vd::test
