/*
 * Keeps the log grid in step with the active log: a line written to the shown log, or a switch of
 * log, rewrites the grid. RefreshIfChanged compares the log's change count with the count last
 * shown.
 */
#include "app/ui/console/LogView.h"

#include "app/core/Language.h"
#include "app/streams/StreamConsole.h"
#include "app/ui/GridHelpers.h"

namespace vd {

void TLogView::OutLog(const String& text, TLog& log) {
    vd::OutLog(text, log);
    if (&log == &ActiveLog()) RefreshIfChanged();
}

void TLogView::ShowMainLog() {
    FStation.reset();
    ShowLog();
}

void TLogView::ShowStationLog(const TStationPtr& station) {
    if (!station) {
        ShowMainLog();
        return;
    }
    FStation = station;
    ShowLog();
}

void TLogView::ShowLog() {
    TLog& log = ActiveLog();
    ShowLogInGrid(FGrid, &log, *FLanguage.Texts());
    FShownChanges = log.Changes();
    FShown = true;
}

void TLogView::AutoSizeColumns() {
    static constexpr int Percentages[] = {0, 100};
    AutoSizeGridColumns(FGrid, Percentages);
}

void TLogView::RefreshIfChanged() {
    // Until ShowLog has run once the grid shows nothing, so the first call writes it whatever the
    // count.
    if (!FShown || ActiveLog().Changes() != FShownChanges) ShowLog();
}

} // namespace vd
