/*
 * Drives the stream tool bar from the grid's selection. SGStreamsClick reads the selected row,
 * enables Edit and Delete, sets the Play/Stop glyph and shows that stream's log. Each action ends
 * by calling it, so the buttons and the log follow the new state. Play and Stop change the stream
 * and rewrite its row at once. Delete asks first and rewrites the settings file.
 */
#include "app/ui/console/StreamActions.h"

#include "app/core/Engine.h"
#include "app/core/Language.h"
#include "app/streams/StreamConsole.h"
#include "app/streams/StreamTexts.h"
#include "app/ui/console/LogView.h"
#include "app/ui/console/StreamGridView.h"
#include "skin/controls/SkinSpeedButton.h"
#include "skin/extra/dialogs/SkinMessage.h"

namespace vd {

TStreamActions::TStreamActions(const TStreamButtons& buttons, TStreamGridView& streams, TLogView& logs,
                               const TLanguage& language, String settingsFile, TEditStation editStation,
                               TConfirm confirm)
    : FButtons(buttons), FStreams(streams), FLogs(logs), FLanguage(language),
      FSettingsFile(std::move(settingsFile)), FEditStation(std::move(editStation)),
      FConfirm(std::move(confirm)) {
    // The glyph is copied here although FShowsStop is already false, because SetPlayStop also
    // copies it whenever the button's glyph is empty.
    SetPlayStop(false);
}

void TStreamActions::SetPlayStop(bool stop) {
    TskSkinSpeedButton* button = FButtons.PlayStop;
    if (!button) return;
    TskSkinSpeedButton* holder = stop ? FButtons.Stop : FButtons.Play;
    // Copying only on a change keeps the tick's FollowSelectedState from reassigning the glyph
    // every time; a missing holder leaves the glyph as it is.
    if (holder && (FShowsStop != stop || button->Glyph().Empty())) {
        button->SetNumGlyphs(holder->NumGlyphs());
        button->SetGlyph(holder->Glyph());
    }
    FShowsStop = stop;
}

void TStreamActions::SGStreamsClick() {
    const int index = FStreams.SelectedIndex();
    const TStationPtr station = index < 0 ? nullptr : FStreams.Stations().Items(index);
    if (FButtons.Edit) FButtons.Edit->SetEnabled(station != nullptr);
    // Nothing selected: Delete is disabled, and a stream's log stays shown only while that stream
    // is still in the list.
    if (!station) {
        if (FButtons.Delete) FButtons.Delete->SetEnabled(false);
        // A deleted stream's log is not shown on.
        if (!FLogs.ShowsMainLog() && FStreams.Stations().IndexOf(FLogs.ActiveStation().get()) < 0)
            FLogs.ShowMainLog();
        return;
    }
    const bool stopped = station->State == ssStop;
    SetPlayStop(!stopped);
    if (FButtons.Delete) FButtons.Delete->SetEnabled(stopped);
    FLogs.ShowStationLog(station);
}

void TStreamActions::FollowSelectedState() {
    const TStationPtr station = FStreams.Selected();
    if (!station) return;
    const bool stopped = station->State == ssStop;
    // Equal values mean the button shows the wrong action: showing Stop (true) on a stopped stream
    // switches it to Play.
    if (FShowsStop == stopped) SetPlayStop(!stopped);
    if (FButtons.Delete && FButtons.Delete->Enabled() != stopped) FButtons.Delete->SetEnabled(stopped);
}

void TStreamActions::SBAddClick() {
    // A false result (cancelled, or no editor) leaves the grid and selection as they are.
    if (!FEditStation || !FEditStation(-1)) return;
    FStreams.ShowStations();
    SGStreamsClick();
}

void TStreamActions::SBEditClick() {
    const int index = FStreams.SelectedIndex();
    if (index < 0) return;
    // The grid is redrawn even when the edit was cancelled or no editor is set.
    if (FEditStation) FEditStation(index);
    FStreams.ShowStations();
    SGStreamsClick();
}

void TStreamActions::SBDeleteClick() {
    const TStationPtr station = FStreams.Selected();
    if (!station) return;
    if (!FConfirm || !FConfirm(DeleteQuestion)) return;
    // The ticks went on while the question was open: the stream is found again, and one that
    // was started meanwhile stays.
    const int index = FStreams.Stations().IndexOf(station.get());
    // An index below 0 means the stream left the list while the question was open, and nothing is
    // deleted.
    if (index >= 0) DeleteStream(FSettingsFile, FStreams.Stations(), index);
    FStreams.ShowStations();
    SGStreamsClick();
}

void TStreamActions::SBPlayStopClick() {
    // One handler that runs the one the button shows: replacing OnClick from inside a click
    // would free the handler that is running.
    if (FShowsStop)
        OnStopClick();
    else
        OnPlayClick();
}

void TStreamActions::OnPlayClick() {
    if (const TStationPtr station = FStreams.Selected()) {
        OnPlay(*station, FStreams.Clock().Milliseconds());
        // Without capture the stream waits in Connect until a device runs; the user is told why.
        const String problem = FCaptureProblem ? FCaptureProblem() : String();
        // With no problem callback, or an empty problem, no line is written.
        if (!problem.empty())
            FLogs.OutLog(StreamMessageText(*FLanguage.Texts(), "NoCaptureDevice", NoCaptureText) + " " +
                             problem,
                         station->Log());
        ShowRow(station);
    }
    SGStreamsClick();
}

void TStreamActions::OnStopClick() {
    if (const TStationPtr station = FStreams.Selected()) {
        OnStop(*FLanguage.Texts(), *station);
        // The grid is rewritten only if the shown log's change count moved.
        FLogs.RefreshIfChanged();
        ShowRow(station);
    }
    SGStreamsClick();
}

void TStreamActions::ShowRow(const TStationPtr& station) {
    // At once: the tick that rewrites rows does not run while no capture ever started.
    const int index = FStreams.Stations().IndexOf(station.get());
    if (index >= 0) FStreams.WriteRow(index, StationRowTexts(*FLanguage.Texts(), *station));
}

TStreamActions::TConfirm ConfirmWithMessageBox(TskSkinMessage* msg) {
    return [msg](const String& text) {
        // A null message box makes every question answer false; otherwise only a dialog result of
        // 6 gives true.
        return msg && msg->ShowMessageDialog(text, skmtConfirmation, SkBtn(skmbYes) | SkBtn(skmbNo), 0) == 6;
    };
}

} // namespace vd
