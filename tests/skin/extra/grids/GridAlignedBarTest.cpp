// A grid aligned to its window's client area with its bar aligned right, as the program's stream
// list and log are laid out: the bar comes and goes as the rows stop or start fitting, and the
// grid gives it room or takes its strip back, whatever changed the fit.
#include "GridFixture.h"

#include <memory>
#include <string>

namespace vd::test {
namespace {

class GridAlignedBarTest : public GridTest {
protected:
    // Seven rows of 20 pixels below the header: they fit in 160 pixels.
    void SetUp() override {
        GridTest::SetUp();
        Form->SetBounds(100, 100, 300, 100);
        Bar = MakeBar(sbVertical, {284, 0, 300, 100});
        Bar->SetAlign(alRight);
        Grid = MakeGrid({0, 0, 284, 100}, 2, 8, goRowSelect);
        Grid->SetFixedCols(0);
        Grid->SetAlign(alClient);
        Grid->SetVScrollBar(Bar);
        Show();
    }
    void SetFormHeight(int h) {
        Form->SetBounds(100, 100, 300, h);
        Pump();
    }
    // The bar shows exactly when the rows do not fit, beside the grid; else the grid has the
    // whole width.
    void ExpectLayout() {
        const int h = Form->ClientHeight();
        const bool overflow = Grid->RowCount() * 20 > h;
        ASSERT_EQ(Bar->Visible(), overflow);
        if (overflow) {
            EXPECT_EQ(Bar->BoundsRect(), (TRect{284, 0, 300, h})) << "the bar off its place";
            EXPECT_EQ(Grid->BoundsRect(), (TRect{0, 0, 284, h})) << "the grid over its bar";
        } else {
            EXPECT_EQ(Grid->BoundsRect(), (TRect{0, 0, 300, h})) << "a strip left where the bar was";
        }
    }
    bool RowInView(int row) const {
        const TRect r = Grid->CellBounds(0, row);
        return !r.IsEmpty() && r.Top >= 20 && r.Bottom <= Grid->ClientHeight();
    }
    TskSkinStringGrid* Grid = nullptr;
    TskSkinScrollBar* Bar = nullptr;
};

TEST_F(GridAlignedBarTest, TheBarFollowsTheWindowGrowingAndShrinking) {
    ASSERT_NO_FATAL_FAILURE(ExpectLayout());
    for (int h : {300, 100, 400, 159, 160, 120, 161, 60}) {
        SCOPED_TRACE("height " + std::to_string(h));
        SetFormHeight(h);
        ASSERT_NO_FATAL_FAILURE(ExpectLayout());
    }
}

TEST_F(GridAlignedBarTest, TheBarFollowsRowsAddedAndRemoved) {
    SetFormHeight(200);
    for (int rows : {12, 3, 10, 8, 11}) {
        SCOPED_TRACE("rows " + std::to_string(rows));
        Grid->SetRowCount(rows);
        Pump();
        ASSERT_NO_FATAL_FAILURE(ExpectLayout());
    }
}

// The selected row stays in sight when the window shrinks under it; a row the user scrolled
// away from stays where it was.
TEST_F(GridAlignedBarTest, AShrinkingViewKeepsTheSelectedRowInSight) {
    SetFormHeight(300);
    Grid->MoveCurrentCell(0, 7, true, true);
    for (int h : {120, 70, 200, 45}) {
        SCOPED_TRACE("height " + std::to_string(h));
        SetFormHeight(h);
        EXPECT_TRUE(RowInView(7)) << "top row " << Grid->TopRow();
        if (Bar->Visible()) {
            EXPECT_EQ(Bar->Position(), 127) << "the thumb shows the last row";
        }
    }
    SetFormHeight(100);
    Grid->MoveCurrentCell(0, 1, true, true);
    ASSERT_TRUE(RowInView(1));
    SendMessage(Grid->Handle(), WM_VSCROLL, MakeScrollWParam(SB_BOTTOM, 0), 0);
    Pump();
    const int top = Grid->TopRow();
    ASSERT_FALSE(RowInView(1));
    SetFormHeight(90);
    EXPECT_EQ(Grid->TopRow(), top);
}

// The owner fits the last column to the grid's width whenever the grid's size changes, as the
// program's windows do. The bar that shows at the first paint narrows the grid; that paint
// draws the column up to the bar, not under it (nothing paints the grid again by itself).
TEST_F(GridAlignedBarTest, TheFirstPaintDrawsTheColumnsFittedBesideTheBar) {
    Form = NewForm({100, 300, 400, 400});
    TskSkinScrollBar* bar = MakeBar(sbVertical, {284, 0, 300, 100});
    bar->SetAlign(alRight);
    bar->SetVisible(false);
    TskSkinStringGrid* grid = MakeGrid({0, 0, 300, 100}, 2, 8, goRowSelect);
    grid->SetFixedCols(0);
    grid->SetColWidths(0, 100);
    grid->SetAlign(alClient);
    grid->SetVScrollBar(bar);
    grid->OnResize = [grid](TObject*) { grid->SetColWidths(1, grid->ClientWidth() - 100); };
    // The grid outlives the test's body: it paints again as the fixture ends.
    auto drawnRight = std::make_shared<int>(0);
    grid->OnDrawCell = [drawnRight](TObject*, int col, int, const TRect& r, TGridDrawState) {
        if (col == 1) *drawnRight = r.Right;
    };
    grid->OnResize(grid);
    ASSERT_EQ(grid->ClientWidth(), 300) << "the bar before the first paint";
    Form->Show();
    Pump();
    ASSERT_TRUE(bar->Visible()) << "the rows fit";
    ASSERT_EQ(grid->ClientWidth(), 284);
    EXPECT_EQ(*drawnRight, 284) << "the last paint drew the column as it was before the bar showed";
}

} // namespace
} // namespace vd::test
