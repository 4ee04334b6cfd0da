/*
 * Shows the station list in the stream grid. ShowStations sizes the grid to a snapshot of the list
 * and writes every row, while ShowStation writes one row only when the shared row builder returns
 * true. Both go through WriteRow, which maps list index i to grid row i plus the fixed rows and
 * ignores rows and columns the grid lacks. SelectedIndex reverses that mapping.
 */
#include "app/ui/console/StreamGridView.h"

#include "app/core/Engine.h"
#include "app/core/Language.h"
#include "app/streams/StreamConsole.h"
#include "app/streams/StreamTexts.h"
#include "app/ui/GridHelpers.h"
#include "skin/extra/grids/SkinDrawGrid.h"

#include <algorithm>
#include <vector>

namespace vd {

void TStreamGridView::SetColumnWidths() {
    if (!FGrid) return;
    for (int c = 1; c < ColumnCount && c < FGrid->ColCount(); ++c)
        FGrid->SetColWidths(c, FixedWidths[c]);
    FitSentColumn();
}

// From 10 MB up the byte count did not fit its column at the default width ("36.64 ME").
void TStreamGridView::FitSentColumn() {
    constexpr int sent = 5;
    if (!FGrid || sent >= FGrid->ColCount()) return;
    int width = FixedWidths[sent];
    for (const char* widest : {"1024.00 MB", "1024.00 GB"})
        width = std::max(width, FGrid->CellWidthFor(widest));
    if (width != FGrid->GetColWidths(sent)) FGrid->SetColWidths(sent, width);
}

void TStreamGridView::AutoSizeColumns() {
    AutoSizeGridColumns(FGrid, Percentages);
}

void TStreamGridView::ShowStations() {
    if (!FGrid) return;
    const std::vector<TStationPtr> stations = FStations.Snapshot();
    if (stations.empty()) {
        ClearGrid(FGrid);
    } else {
        // For example, 3 stations under 1 fixed row give 4 rows.
        FGrid->SetRowCount(static_cast<int>(stations.size()) + FGrid->FixedRows());
        const std::uint64_t now = FClock.Milliseconds();
        const std::shared_ptr<const TLanguageTexts> texts = FLanguage.Texts();
        for (std::size_t i = 0; i < stations.size(); ++i) {
            TStationRecord& s = *stations[i];
            // Each row written here puts its station's next refresh 500 ms after now.
            s.NextRefresh = now + 500;
            WriteRow(static_cast<int>(i), StationRowTexts(*texts, s));
        }
    }
    FitSentColumn();
    AutoSizeColumns();
}

void TStreamGridView::ShowStation(TStationRecord& station, int index, std::uint64_t now) {
    std::array<String, ColumnCount> row;
    // The row is written only when the builder returns true.
    if (vd::ShowStation(*FLanguage.Texts(), station, now, row, FMail)) WriteRow(index, row);
}

void TStreamGridView::WriteRow(int index, const std::array<String, ColumnCount>& row) {
    if (!FGrid || index < 0) return;
    const int r = index + FGrid->FixedRows();
    // An index past the grid's last row is ignored.
    if (r >= FGrid->RowCount()) return;
    const int columns = std::min(ColumnCount, FGrid->ColCount());
    for (int c = 0; c < columns; ++c) {
        const String& text = row[static_cast<std::size_t>(c)];
        // An unchanged cell is not repainted: most rows change only their byte count.
        if (FGrid->GetCellText(c, r) != text) FGrid->SetCellText(c, r, text);
    }
}

int TStreamGridView::SelectedIndex() const {
    if (!FGrid) return -1;
    // With 1 fixed row, a selection whose Top is 1 gives index 0.
    const int index = FGrid->GetSelectionRect().Top - FGrid->FixedRows();
    // A selection on a fixed row or beyond the list's end gives -1.
    return index >= 0 && index < FStations.Count() ? index : -1;
}

TStationPtr TStreamGridView::Selected() const {
    const int index = SelectedIndex();
    return index < 0 ? nullptr : FStations.Items(index);
}

} // namespace vd
