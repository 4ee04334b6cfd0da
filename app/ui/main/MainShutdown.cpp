// The main window's close: the question while streams run, then the runtime's ordered shut-down
// with the window's progress dialog.
#include "app/core/ConsoleSettings.h"
#include "app/core/Language.h"
#include "app/core/SettingsFile.h"
#include "app/core/StationList.h"
#include "app/ui/ErrorDisplay.h"
#include "app/ui/main/ConsoleRuntime.h"
#include "app/ui/main/MainWindow.h"
#include "skin/extra/dialogs/SkinMessage.h"

#include <algorithm>

namespace vd {

namespace {

bool AnyStreamRunning(const TStationList& list) {
    const auto stations = list.Snapshot();
    return std::any_of(stations.begin(), stations.end(),
                       [](const TStationPtr& s) { return s->State.load() != ssStop; });
}

} // namespace

void TFVendrill::FormClose(TObject*, TCloseAction& Action) {
    if (FClosed) {
        // Asked again while the shut-down runs (it pumps messages): that close goes on.
        Action = caNone;
        return;
    }
    if (!FCreated) {
        Action = caFree;
        return;
    }
    WriteWindowPos(FRuntime->Paths(), FRuntime->Settings(), Left(), Top(), ClientWidth(), ClientHeight());
    if (AnyStreamRunning(FRuntime->StationList()) && !SystemShutdown) {
        const unsigned yesNo = SkBtn(skmbYes) | SkBtn(skmbNo);
        const int answer = FRuntime->Language().MessageBox(
            "Exit", std::bind_front(&TFVendrill::ShowMessageBox, this), nullptr, yesNo, skmtConfirmation);
        // The session may have ended while the question was up: that close has run already.
        if (answer != mrYes || FClosed) {
            Action = caNone;
            return;
        }
    }
    Action = caFree;
    FClosed = true;
    SetEnabled(false); // no click on the window while it goes
    TakeConsoleDown(SPDClose);
}

void TFVendrill::TakeConsoleDown(TskSkinProgressDialog* progress) {
    FRuntime->Stop(progress);
    AppMessageBox = nullptr;
    ShowUnansweredErrors({}); // the window that answered them goes
}

} // namespace vd
