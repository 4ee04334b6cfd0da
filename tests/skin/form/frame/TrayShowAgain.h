#pragma once
// The ways a form hidden in the tray is shown again, shared by the headless and the
// window-manager tray tests.
#include "platform/vcl/Forms.h"
#include "skin/form/frame/SkinForm.h"

namespace vd::test {

enum class TShow { Show, NoActivate, ShowNA, FadeIn, RestoreFromTray, TrayMenu, IconDoubleClick, AppRestore };

// Shows the form again by one of the program's own calls; false for a path the user drives.
inline bool ShowAgainByProgram(TForm* f, TskSkinForm* frame, TShow how) {
    switch (how) {
    case TShow::Show:
    case TShow::FadeIn:
        f->Show();
        return true;
    case TShow::NoActivate:
    case TShow::ShowNA:
        ShowWindow(f->Handle(), how == TShow::ShowNA ? SW_SHOWNA : SW_SHOWNOACTIVATE);
        return true;
    case TShow::RestoreFromTray:
        frame->RestoreFromTray();
        return true;
    default:
        return false;
    }
}

} // namespace vd::test
