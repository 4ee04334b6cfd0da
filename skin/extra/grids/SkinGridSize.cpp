// Size and order: column and row counts, fixed counts, defaults and options, moving, deleting and
// inserting columns and rows, and the published properties form resources read and write.
#include "platform/vcl/PropValue.h"
#include "platform/vcl/PropertyTable.h"
#include "skin/controls/SkinPropertyReaders.h"
#include "skin/controls/SkinScrollBar.h"
#include "skin/core/SkinData.h"
#include "skin/extra/grids/SkinGrid.h"
#include "skin/extra/grids/SkinInplaceEdit.h"

#include <algorithm>

namespace vd {

namespace {
// Checks and takes a new fixed count; false when it is the one there already.
bool TakeFixedCount(int& fixed, int v, int count, const char* tooBig) {
    // Returns false when v is already the fixed count. Otherwise v must be in 0..count-1, so at
    // least one index past the fixed ones remains. For example, with count 5, v 5 raises tooBig
    // and v 4 is taken.
    if (v == fixed) return false;
    if (v < 0) RaiseGridError(grid_msg::IndexOutOfRange);
    if (v >= count) RaiseGridError(tooBig);
    fixed = v;
    return true;
}

// A new default size drops the sizes set one by one; gives the default, never below 0.
int ResetToDefault(TGridExtents& extents, int v) {
    // Swapping with an empty vector drops every per-index size and frees the storage. An empty
    // array then means every index uses the default. The clamp turns -5 into 0.
    TGridExtents().swap(extents);
    return std::max(v, 0);
}

// Where index v goes when the cell at From moves to To and the cells between close up.
void FollowMove(int& v, int From, int To) {
    // With From 2 and To 5, index 2 becomes 5 and indices 3..5 become 2..4. With From 5 and To 2,
    // index 5 becomes 2 and 2..4 become 3..5. Other indices stay as they are.
    if (v == From)
        v = To;
    else if (From < To && v > From && v <= To)
        --v;
    else if (From > To && v >= To && v < From)
        ++v;
}
} // namespace

// Counts of 0 or less become 1, and counts above kMaxGridCells raise before anything changes. The
// fixed count is lowered first, so it stays below the new count.
void TskSkinCustomGrid::SetColCount(int Value) {
    if (Value == FColCount) return;
    if (Value <= 0) Value = 1;
    if (Value > kMaxGridCells) RaiseGridError(grid_msg::TooLarge);
    // This is valid against the old count too: FFixedCols is below FColCount, so Value - 1 is as
    // well.
    if (FFixedCols >= Value) SetFixedCols(Value - 1);
    ResizeGrid(Value, FRowCount);
    if (FOptions & goRowSelect) {
        // In row-select mode the anchor's column is moved to the new last column.
        FAnchor.X = FColCount - 1;
        Invalidate();
    }
}

void TskSkinCustomGrid::SetRowCount(int Value) {
    if (Value == FRowCount) return;
    if (Value <= 0) Value = 1;
    if (Value > kMaxGridCells) RaiseGridError(grid_msg::TooLarge);
    if (FFixedRows >= Value) SetFixedRows(Value - 1);
    ResizeGrid(FColCount, Value);
}

// Brings the per-index arrays to the new counts and clamps the current cell, anchor and top-left
// into range. It then repaints as much as the change needs. ResizeGrid calls it once with the new
// counts and, after a failure, again with the old ones.
void TskSkinCustomGrid::ResizeGridSteps(int Cols, int Rows, const TGridLayout& OldLayout,
                                        TGridCoord OldTopLeft, bool HadWindow) {
    // Arrays are resized only when they exist. An empty array stands for all defaults. New
    // tab-stop entries get 1, and new width or height entries get the current default.
    if (!FColWidths.empty()) SetExtentCount(FColWidths, Cols, FDefaultColWidth);
    if (!FTabStops.empty()) SetExtentCount(FTabStops, Cols, 1);
    if (!FRowHeights.empty()) SetExtentCount(FRowHeights, Rows, FDefaultRowHeight);
    // When set, the hook runs after the arrays are resized. Whatever it throws reaches
    // ResizeGrid's rollback.
    if (ResizeFaultHook) ResizeFaultHook();
    // For example, a current cell (7,3) with Cols 5 becomes (4,3).
    TGridCoord cur = FCurrent;
    if (cur.Y >= Rows) cur.Y = Rows - 1;
    if (cur.X >= Cols) cur.X = Cols - 1;
    if (!(cur == FCurrent)) MoveCurrentCell(cur.X, cur.Y, true, true);
    // The anchor is set to the current cell whenever they differ, even when the current cell did
    // not move. So a range selection collapses on every resize.
    if (!(FAnchor == cur)) SetAnchorCell(cur);
    // The top-left stays inside the grid.
    FTopLeft.X = std::max(FFixedCols, std::min(FTopLeft.X, Cols - 1));
    FTopLeft.Y = std::max(FFixedRows, std::min(FTopLeft.Y, Rows - 1));
    // A whole repaint happens when WholeRepaint is set or the top-left moved. Otherwise only two
    // bands are redrawn: from the smaller last fully visible column rightwards, and from the
    // smaller last fully visible row downwards. For example, old last column 6 and new 4 repaint
    // from column 4's left edge.
    if (WholeRepaint || !(FTopLeft == OldTopLeft)) {
        InvalidateWholeGrid();
    } else if (HadWindow && HandleAllocated()) {
        const TGridLayout l = CalcLayout();
        const int col = std::min(OldLayout.Horz.LastFullCell, l.Horz.LastFullCell);
        const int row = std::min(OldLayout.Vert.LastFullCell, l.Vert.LastFullCell);
        TRect r = CellBounds(col, 0);
        // The cell's left and top edges are stretched to the control's full width and height.
        r = {r.Left, r.Top, Width(), Height()};
        InvalidateRect(Handle(), &r, FALSE);
        r = CellBounds(0, row);
        r = {r.Left, r.Top, Width(), Height()};
        InvalidateRect(Handle(), &r, FALSE);
    }
    ShowNeededScrollBars(true);
}

// Takes a snapshot of counts, fixed counts, extents, layout and top-left, then applies the new
// counts. On any exception it restores the snapshot, reruns the steps with the old counts and
// repaints everything. It then rethrows the first exception.
void TskSkinCustomGrid::ResizeGrid(int NewColCount, int NewRowCount) {
    const bool hadWindow = HandleAllocated();
    const TGridLayout oldLayout = hadWindow ? CalcLayout() : TGridLayout{};
    const TGridCoord oldTopLeft = FTopLeft;
    const int oldCols = FColCount, oldRows = FRowCount;
    const int oldFixedCols = FFixedCols, oldFixedRows = FFixedRows;
    // Kept whole: cutting the arrays back to the old counts would lose the cut entries.
    TGridExtents oldWidths = FColWidths, oldTabs = FTabStops, oldHeights = FRowHeights;
    FColCount = NewColCount;
    FRowCount = NewRowCount;
    // The fixed counts are clamped directly rather than through SetFixedCols, so ResetPositions
    // does not run here. For example, FixedCols 3 with new count 2 becomes 1.
    if (FColCount <= FFixedCols) FFixedCols = FColCount - 1;
    if (FRowCount <= FFixedRows) FFixedRows = FRowCount - 1;
    try {
        ResizeGridSteps(NewColCount, NewRowCount, oldLayout, oldTopLeft, hadWindow);
        GridSizeChanged(oldCols, oldRows);
    } catch (...) {
        FColCount = oldCols;
        FRowCount = oldRows;
        FFixedCols = oldFixedCols;
        FFixedRows = oldFixedRows;
        FColWidths.swap(oldWidths);
        FTabStops.swap(oldTabs);
        FRowHeights.swap(oldHeights);
        // The hook is taken out so the restoring pass runs without it. It is put back once that
        // pass is over.
        auto hook = std::move(ResizeFaultHook);
        ResizeFaultHook = nullptr;
        // A failure while restoring is swallowed, so that the original exception is the one that
        // leaves.
        try {
            ResizeGridSteps(oldCols, oldRows, oldLayout, oldTopLeft, hadWindow);
            GridSizeChanged(oldCols, oldRows);
        } catch (...) {
        }
        ResizeFaultHook = std::move(hook);
        InvalidateWholeGrid();
        throw;
    }
}

void TskSkinCustomGrid::SetFixedCols(int v) {
    if (!TakeFixedCount(FFixedCols, v, FColCount, grid_msg::FixedColsTooBig)) return;
    // ResetPositions runs only when the count really changed.
    ResetPositions();
    InvalidateWholeGrid();
}

void TskSkinCustomGrid::SetFixedRows(int v) {
    if (!TakeFixedCount(FFixedRows, v, FRowCount, grid_msg::FixedRowsTooBig)) return;
    ResetPositions();
    InvalidateWholeGrid();
}

void TskSkinCustomGrid::SetDefaultColWidth(int v) {
    // This runs even for an unchanged value, so every call drops the individual column widths.
    FDefaultColWidth = ResetToDefault(FColWidths, v);
    ColumnWidthsChangedHook();
    InvalidateWholeGrid();
}

void TskSkinCustomGrid::SetDefaultRowHeight(int v) {
    FDefaultRowHeight = ResetToDefault(FRowHeights, v);
    RowHeightsChangedHook();
    InvalidateWholeGrid();
}

// The value is always stored. GetSkinData runs before FSkinIndex is tested, and only when it is -1
// does the value also become the default row height.
void TskSkinCustomGrid::SetDefaultCellHeight(int v) {
    FDefaultCellHeight = v;
    GetSkinData();
    if (FSkinIndex == -1) SetDefaultRowHeight(v);
}

// The color is always stored, but a repaint happens only when FSkinIndex is -1 after GetSkinData.
void TskSkinCustomGrid::SetGridLineColor(TColor v) {
    FGridLineColor = v;
    GetSkinData();
    if (FSkinIndex == -1) Invalidate();
}

void TskSkinCustomGrid::SetFixedColor(TColor v) {
    if (v == FFixedColor) return;
    FFixedColor = v;
    InvalidateWholeGrid();
}

void TskSkinCustomGrid::SetGridLineWidth(int v) {
    // Negatives are clamped before the comparison, so -3 when the width is already 0 changes
    // nothing.
    if (v < 0) v = 0;
    if (v == FGridLineWidth) return;
    FGridLineWidth = v;
    InvalidateWholeGrid();
}

void TskSkinCustomGrid::SetBorderStyle(TGridBorderStyle v) {
    if (v == FBorderStyle) return;
    FBorderStyle = v;
    // The new style is applied by recreating an existing window. Without a handle, only the field
    // changes.
    if (HandleAllocated()) RecreateWnd();
}

void TskSkinCustomGrid::SetDefaultDrawing(bool v) {
    if (v == FDefaultDrawing) return;
    FDefaultDrawing = v;
    Invalidate();
}

// The equality test uses v before masking. If goRowSelect is set, goAlwaysShowEditor is removed:
// row select plus always-show-editor is stored as row select alone.
void TskSkinCustomGrid::SetOptions(TGridOptions v) {
    if (v == FOptions) return;
    if (v & goRowSelect) v &= ~goAlwaysShowEditor;
    FOptions = v;
    // Outside edit mode, the editor is opened or closed to match goAlwaysShowEditor.
    if (!FEditMode) {
        if (FOptions & goAlwaysShowEditor)
            EnterEditMode();
        else
            LeaveEditMode();
    }
    // In row-select mode the current cell is moved again through MoveCurrentCell, onto the same
    // cell.
    if (FOptions & goRowSelect) MoveCurrentCell(FCurrent.X, FCurrent.Y, true, false);
    InvalidateWholeGrid();
}

// Order: validate, shift widths and tab stops, make the current, anchor and editor columns follow,
// repaint the columns between From and To, notify, then re-place the editor.
void TskSkinCustomGrid::MoveColumn(int From, int To) {
    if (From == To) return;
    if (From < 0 || To < 0 || From >= FColCount || To >= FColCount) RaiseGridError(grid_msg::IndexOutOfRange);
    if (!FColWidths.empty()) {
        // ShiftExtent counts positions from 1, hence the +1. An empty tab-stop array is left alone
        // by ShiftExtent.
        ShiftExtent(FColWidths, From + 1, To + 1);
        ShiftExtent(FTabStops, From + 1, To + 1);
    }
    FollowMove(FCurrent.X, From, To);
    FollowMove(FAnchor.X, From, To);
    if (FEditorCol != -1) FollowMove(FEditorCol, From, To);
    // The repainted rows run from 0 to VisibleRowCount() + FFixedRows.
    InvalidateCellRange({std::min(From, To), 0, std::max(From, To), VisibleRowCount() + FFixedRows});
    ColumnWasMoved(From, To);
    if (!FColWidths.empty()) ColumnWidthsChangedHook();
    PlaceEditor();
}

void TskSkinCustomGrid::MoveRow(int From, int To) {
    if (From == To) return;
    if (From < 0 || To < 0 || From >= FRowCount || To >= FRowCount) RaiseGridError(grid_msg::IndexOutOfRange);
    // Row heights move with the row only when individual heights exist.
    if (!FRowHeights.empty()) ShiftExtent(FRowHeights, From + 1, To + 1);
    FollowMove(FCurrent.Y, From, To);
    FollowMove(FAnchor.Y, From, To);
    if (FEditorRow != -1) FollowMove(FEditorRow, From, To);
    // The moved rows show their new contents at once, as moved columns do.
    InvalidateCellRange({0, std::min(From, To), FColCount - 1, std::max(From, To)});
    RowWasMoved(From, To);
    if (!FRowHeights.empty()) RowHeightsChangedHook();
    PlaceEditor();
}

// Moving the column to the end before dropping the last one means widths, current cell and anchor
// follow the deletion. For example, deleting column 1 of 5 turns a current column 3 into 2. With
// one column the count stays 1, since SetColCount lifts 0 to 1.
void TskSkinCustomGrid::DeleteColumn(int ACol) {
    MoveColumn(ACol, FColCount - 1);
    SetColCount(FColCount - 1);
}

void TskSkinCustomGrid::DeleteRow(int ARow) {
    MoveRow(ARow, FRowCount - 1);
    SetRowCount(FRowCount - 1);
}

// Inserts (Amount > 0) or deletes (Amount < 0) |Amount| rows or columns at Index. It then scrolls
// the affected window area by the pixel size of that band. The count checks are done in 64 bits,
// so a huge Amount cannot wrap.
void TskSkinCustomGrid::ResizeAt(int Index, int Amount, bool Rows) {
    if (Amount == 0) return;
    TGridCoord cur = FCurrent;
    TGridRect area{FFixedCols, FFixedRows, FColCount - 1, FRowCount - 1};
    const int oldCols = FColCount, oldRows = FRowCount;
    int& count = Rows ? FRowCount : FColCount;
    TGridExtents& ext = Rows ? FRowHeights : FColWidths;
    const int def = Rows ? FDefaultRowHeight : FDefaultColWidth;
    const long long newCount = static_cast<long long>(count) + Amount;
    if (newCount < Index) RaiseGridError(grid_msg::TooManyDeleted);
    if (newCount < 1) RaiseGridError(grid_msg::TooManyDeleted);
    if (newCount > kMaxGridCells) RaiseGridError(grid_msg::TooLarge);
    // For an insertion, or when all sizes are default, the distance is Amount times the default.
    // For a deletion with individual sizes, the sizes are summed before ResizeExtents changes
    // them. For example, deleting 2 at Index 3 with heights 20 and 30 gives a move of -50.
    long long move = static_cast<long long>(Amount) * def;
    if (Amount < 0 && !ext.empty()) {
        move = 0;
        for (int i = Index; i < Index - Amount; ++i)
            move -= Rows ? GetRowHeights(i) : GetColWidths(i);
    }
    if (!ext.empty()) ResizeExtents(ext, Index, Amount, def);
    count = static_cast<int>(newCount);
    int& c = Rows ? cur.Y : cur.X;
    // Deleting 2 at Index 3 (3 and 4): current 4 becomes 3, 6 becomes 4, and 2 stays. Inserting 2
    // at 3: current 3 becomes 5.
    if (c >= Index) {
        if (Amount < 0 && c < Index - Amount)
            c = Index;
        else
            c += Amount;
    }
    c = std::max(0, std::min(c, count - 1));
    int& aFrom = Rows ? area.Top : area.Left;
    int& aTo = Rows ? area.Bottom : area.Right;
    aFrom = Index;
    const int tl = Rows ? FTopLeft.Y : FTopLeft.X;
    // The scrolled area starts at Index and runs to the old last index. When the whole band lies
    // before the top-left, it ends at tl - 1 instead.
    if (Index + std::abs(Amount) <= tl) aTo = tl - 1;
    if (HandleAllocated()) {
        const TRect r = CellRangeRect(area, true);
        if (!r.IsEmpty()) {
            // The distance is clamped to half the int range before ScrollWindow takes it as int.
            const int m =
                static_cast<int>(std::max<long long>(INT_MIN / 2, std::min<long long>(move, INT_MAX / 2)));
            ScrollWindow(Handle(), Rows ? 0 : m, Rows ? m : 0, &r, &r);
            Update();
        }
    }
    GridSizeChanged(oldCols, oldRows);
    // The current cell is moved only after GridSizeChanged has seen the new counts.
    if (!(cur == FCurrent)) MoveCurrentCell(cur.X, cur.Y, true, true);
}

// ---- form resources

namespace {
// Only a list is accepted. Each item is clamped into 0..INT_MAX/4, so -5 is read as 0.
std::vector<int> IntList(const TPropValue& v) {
    std::vector<int> out;
    if (v.Kind != TPropValue::vkList) throw EReadError("Invalid property value");
    for (const TPropValue& item : v.List) {
        const long long n = item.AsInt();
        out.push_back(static_cast<int>(std::max<long long>(0, std::min<long long>(n, INT_MAX / 4))));
    }
    return out;
}

// Every index is written through the getters, so entries without an individual size carry the
// default.
TPropValue ListOf(const TskSkinCustomGrid& g, bool rows) {
    TPropValue v;
    v.Kind = TPropValue::vkList;
    const int n = rows ? g.RowCount() : g.ColCount();
    for (int i = 0; i < n; ++i)
        v.List.push_back(TPropValue::FromInt(rows ? g.GetRowHeights(i) : g.GetColWidths(i)));
    return v;
}

// A name's position in kGridOptionNames is its bit. For example, goRangeSelect at position 4 gives
// 1 << 4 = 16. An unknown name raises EReadError.
TGridOptions OptionsFrom(const TPropValue& v) {
    if (v.Kind != TPropValue::vkSet) throw EReadError("Invalid property value");
    TGridOptions o = 0;
    for (const String& s : v.Set) {
        auto it = std::find_if(kGridOptionNames.begin(), kGridOptionNames.end(),
                               [&](const char* n) { return s == n; });
        if (it == kGridOptionNames.end()) throw EReadError("Invalid property value");
        o |= static_cast<TGridOptions>(1u << (it - kGridOptionNames.begin()));
    }
    return o;
}

// Values above kMaxGridCells raise, and negatives become 0. SetColCount and SetRowCount then lift
// 0 to 1.
int Count(const TPropValue& v) {
    const long long n = v.AsInt();
    if (n > kMaxGridCells) RaiseGridError(grid_msg::TooLarge);
    return static_cast<int>(std::max<long long>(n, 0));
}
} // namespace

namespace {

using namespace props;
using Grid = TskSkinCustomGrid;

// Does the reverse of OptionsFrom: each set bit i writes kGridOptionNames[i].
TPropValue OptionsValue(TGridOptions options) {
    std::vector<String> names;
    for (size_t i = 0; i < kGridOptionNames.size(); ++i)
        if (options & (1u << i)) names.emplace_back(kGridOptionNames[i]);
    return TPropValue::FromSet(std::move(names));
}

// Read after the counts; values past the count are dropped.
template <bool Rows> void SetExtents(Grid& g, const TPropValue& v) {
    const std::vector<int> list = IntList(v);
    // A list shorter than the count leaves the remaining indices unchanged.
    const int n = std::min(static_cast<int>(list.size()), Rows ? g.RowCount() : g.ColCount());
    for (int i = 0; i < n; ++i) {
        if (Rows)
            g.SetRowHeights(i, list[static_cast<size_t>(i)]);
        else
            g.SetColWidths(i, list[static_cast<size_t>(i)]);
    }
}

// Individual extents, only when there are any (no ancestor to compare with here).
template <bool Rows> std::optional<TPropValue> Extents(const Grid& g) {
    // Nothing is written when SaveExtents is false.
    if (!g.SaveExtents || !(Rows ? g.HasRowHeights() : g.HasColWidths())) return std::nullopt;
    return ListOf(g, Rows);
}

// The counts stand before FixedCols and FixedRows, which TakeFixedCount checks against the current
// count. They also stand before ColWidths and RowHeights, which SetExtents cuts to the count.
const TPropertyTable<Grid>& GridProperties() {
    constexpr auto FromInt = &TPropValue::FromInt;
    constexpr auto FromBool = &TPropValue::FromBool;
    static const TPropertyTable<Grid> table{
        {"ColCount", Call(&Grid::SetColCount, Count), Unless(&Grid::ColCount, 5, FromInt)},
        {"RowCount", Call(&Grid::SetRowCount, Count), Unless(&Grid::RowCount, 5, FromInt)},
        {"FixedCols", Call(&Grid::SetFixedCols, AsInt), Unless(&Grid::FixedCols, 1, FromInt)},
        {"FixedRows", Call(&Grid::SetFixedRows, AsInt), Unless(&Grid::FixedRows, 1, FromInt)},
        {"DefaultColWidth", Call(&Grid::SetDefaultColWidth, AsInt),
         Unless(&Grid::DefaultColWidth, 64, FromInt)},
        {"DefaultRowHeight", Call(&Grid::SetDefaultRowHeight, AsInt),
         Unless(&Grid::DefaultRowHeight, 20, FromInt)},
        {"DefaultCellHeight", Call(&Grid::SetDefaultCellHeight, AsInt),
         Unless(&Grid::DefaultCellHeight, 20, FromInt)},
        {"GridLineWidth", Call(&Grid::SetGridLineWidth, AsInt), Unless(&Grid::GridLineWidth, 1, FromInt)},
        {"Options", Call(&Grid::SetOptions, OptionsFrom),
         Unless(&Grid::Options,
                TGridOptions(goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRangeSelect),
                OptionsValue)},
        {"UseSkinFont", Call(&Grid::SetUseSkinFont, AsBool), Unless(&Grid::UseSkinFont, true, FromBool)},
        {"UseSkinCellHeight", Call(&Grid::SetUseSkinCellHeight, AsBool),
         Unless(&Grid::UseSkinCellHeight, true, FromBool)},
        {"DefaultDrawing", Call(&Grid::SetDefaultDrawing, AsBool),
         Unless(&Grid::DefaultDrawing, true, FromBool)},
        {"BorderStyle",
         [](Grid& g, const TPropValue& v) {
             // Any identifier other than bsNone gives gbsSingle.
             g.SetBorderStyle(v.AsIdent() == "bsNone" ? gbsNone : gbsSingle);
         },
         [](const Grid& g) -> std::optional<TPropValue> {
             // Only bsNone is written; gbsSingle is left out.
             if (g.BorderStyle() != gbsNone) return std::nullopt;
             return TPropValue::FromIdent("bsNone");
         }},
        {"GridLineColor", Call(&Grid::SetGridLineColor, ReadColor),
         Unless(&Grid::GridLineColor, clWindowText, FromInt)},
        {"FixedColor", Call(&Grid::SetFixedColor, ReadColor), Unless(&Grid::FixedColor, clBtnFace, FromInt)},
        {"SkinDataName", Call(&Grid::SetSkinDataName, AsText),
         Unless(&Grid::SkinDataName, String("grid"), &TPropValue::FromString)},
        {"HScrollBar", Link<TskSkinScrollBar>(&Grid::SetHScrollBar),
         [](const Grid& g) { return LinkName(g.HScrollBar()); }},
        {"VScrollBar", Link<TskSkinScrollBar>(&Grid::SetVScrollBar),
         [](const Grid& g) { return LinkName(g.VScrollBar()); }},
        {"ColWidths", SetExtents<false>, Extents<false>},
        {"RowHeights", SetExtents<true>, Extents<true>},
    };
    return table;
}

} // namespace

VD_TABLE_PROPERTIES(TskSkinCustomGrid, TskSkinControl, GridProperties)

void TskSkinCustomGrid::GetProperties(TPropList& out) const {
    // The base control's properties come first, then the grid's own.
    TskSkinControl::GetProperties(out);
    GridProperties().Get(*this, out);
}

} // namespace vd
