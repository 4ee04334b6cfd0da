#include "app/ui/main/ProgramStart.h"

#include "app/core/ProgramPaths.h"
#include "app/core/StartupMessage.h"
#include "app/ui/ErrorDisplay.h"
#include "app/ui/FormResource.h"
#include "app/ui/main/MainWindow.h"
#include "app/ui/main/ProgramIcon.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Screen.h"
#include "skin/extra/dialogs/SkinMessage.h"

namespace vd {

std::unique_ptr<TSingleInstance> ClaimProgramInstance(const TProgramPaths& paths) {
    TSingleInstance::TClaim claim = TSingleInstance::TClaim::First;
    return TSingleInstance::Claim(paths.File(), paths.SettingsFile(), claim);
}

void ShowPlainErrorBox(const String& text) {
    // No skin and no texts yet: the box as the system draws it, with its built-in captions.
    TskSkinMessage box(nullptr);
    String shown = text;
    for (char& c : shown)
        if (c == '\r') c = '\n';
    box.ShowMessageDialog(shown, skmtError, SkBtn(skmbOK), 0);
}

void ServeLaterStarts(TSingleInstance& instance, TFVendrill& window) {
    const HWND handle = window.Handle();
    instance.SetOnShow([handle] { PostMessage(handle, WM_SHOWINSTANCE, 0, 0); });
}

int RunMainWindow(TSingleInstance& instance, const TProgramPaths& paths, std::string_view storedSkin) {
    Application->Initialize();
    RegisterConsoleClasses();
    Application->SetTitle("Tarvolin Vendrill");
    // Before any window exists: every form and the tray icon take the program's icon.
    Application->Icon().SetHandle(MakeProgramIcon());
    Application->HandleSessionEndSignals();
    ShowUnansweredErrors({}); // until the main window shows its own box
    // The display is open: a start that cannot go on says why on the screen.
    SetFatalStartupMessageProc(ShowPlainErrorBox);
    auto* window = new TFVendrill(Application, paths, storedSkin);
    SetFatalStartupMessageProc(nullptr);
    if (!Application->MainForm()) Application->SetMainForm(window);
    int status = 0;
    if (window->Created()) {
        ServeLaterStarts(instance, *window);
        Application->Run();
        instance.SetOnShow(nullptr);
    } else {
        status = 1; // a window that could not start (no language file) ends the run at once
        instance.RemoveLockFile();
    }
    while (Screen->FormCount() > 0)
        Screen->Forms(0)->Free();
    return status;
}

} // namespace vd
