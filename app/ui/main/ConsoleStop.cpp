// The console's shut-down: the title port, the listener and mailer threads, the connector and
// title sender, the encoders, the capture, and only then the lists the threads read.
#include "app/core/StationList.h"
#include "app/ui/console/SleepAndPump.h"
#include "app/ui/main/ConsoleRuntime.h"
#include "platform/vcl/Timer.h"
#include "skin/extra/dialogs/SkinProgressDialog.h"

namespace vd {

// The close's progress: the dialog's gauge, shown at each step; without a dialog the workers
// are awaited without answering messages.
class TConsoleRuntime::TStopProgress {
public:
    explicit TStopProgress(TskSkinProgressDialog* dialog) : FDialog(dialog) {}
    bool Pumps() const { return FDialog != nullptr; }
    int Value() const { return FValue; }
    void Show(int value) {
        FValue = value;
        if (!FDialog) return;
        FDialog->SetValue(value);
        FDialog->ShowProgress();
    }
    // The gauge's last value, once the dialog is gone.
    void Finish(int value) {
        FValue = value;
        if (FDialog) FDialog->SetValue(value);
    }
    void Close() {
        if (FDialog) FDialog->CloseProgress();
    }
    // Waits for a worker's last pass with the GUI answering, raising the progress by one per
    // step up to `to`.
    template <class TWorker> void Await(TWorker* worker, int to) {
        if (!worker) return;
        while (Pumps() && worker->Running()) {
            SleepAndPump(10);
            if (FValue < to) Show(FValue + 1);
        }
        worker->WaitFor();
    }

private:
    TskSkinProgressDialog* FDialog;
    int FValue = 0;
};

namespace {

// A connection under way waits for its server up to the network time-out: ended now, as the
// Stop button ends it (the connector sees the stream stopped and gives the attempt up).
void AbortConnections(const TStationList& list) {
    for (const TStationPtr& station : list.Snapshot()) {
        TStationState expected = ssConnect;
        if (station->State.compare_exchange_strong(expected, ssStop)) StopStationEncoder(*station);
    }
}

} // namespace

void TConsoleRuntime::Stop(TskSkinProgressDialog* dialog) {
    if (FStopped) return;
    FStopped = true;
    FComponents.Timer->SetEnabled(false); // no tick may start anything again
    if (dialog) {
        dialog->LabelCaption = FLanguage.GetMessage("CloseTheProgram");
        dialog->SetValue(0);
        FDevice.DrawMeterScale();
    }
    TStopProgress progress(dialog);
    // The title port first: its clients write the title the tick reads, and a silent client
    // must not hold the close.
    FTitleSource.ClosePort();
    StopStep("TitlePort");
    StopListenersAndMailer(progress);
    StopStep("Listeners");
    StopConnector(progress);
    progress.Close();
    StopStep("Connector");
    FreeConsole(progress);
}

void TConsoleRuntime::StopListenersAndMailer(TStopProgress& progress) {
    try {
        if (FListeners) FListeners->Terminate();
        if (FEmailer) FEmailer->Terminate();
        progress.Await(FEmailer.get(), 0);
        progress.Show(30);
        progress.Await(FListeners.get(), 70);
        FListeners.reset();
    } catch (...) {
        // the shut-down goes on whatever a worker did
    }
}

void TConsoleRuntime::StopConnector(TStopProgress& progress) {
    try {
        if (FConnector) FConnector->Terminate();
        if (FTitleSender) FTitleSender->Terminate();
        AbortConnections(FStationList);
        progress.Show(70);
        progress.Await(FConnector.get(), 90);
        FConnector.reset();
        if (FTitleSender) FTitleSender->WaitFor();
        FTitleSender.reset();
        progress.Show(90);
    } catch (...) {
    }
}

void TConsoleRuntime::FreeConsole(TStopProgress& progress) {
    for (const TStationPtr& station : FStationList.Snapshot()) {
        StopStationEncoder(*station);
        station->FreeLog();
    }
    StopStep("Encoders");
    FDevice.StopRecord();
    progress.Finish(100);
    StopStep("Capture");
    FStationList.Clear();
    FPlugins.DonePlugins();
    FSettings.PluginFiles.clear();
    FLogs.ShowMainLog();
    FLogs.MainLog().Clear();
    progress.Close();
    FMailQueue.Clear();
    FEmailer.reset();
    StopStep("Lists");
}

void TConsoleRuntime::StopStep(const char* step) {
    if (OnStopStep) OnStopStep(step);
}

} // namespace vd
