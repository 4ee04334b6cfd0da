// Keys, wheel and mouse: navigation tables, range selection, timed scrolling while dragging,
// column sizing by the line in the header.
#include "GridFixture.h"
#include "tests/support/KeyScript.h"

namespace vd::test {
namespace {

class GridInputTest : public GridTest {
protected:
    // 6 columns of 64 and 20 rows of 20 in 200 x 100: columns 1-2 and rows 1-3 fully in view.
    void Make(TGridOptions options) {
        // With grid lines, column 1 spans x 65 to 128 with its line at 129, and row 1 spans y 21
        // to 40, which the later tests' pixel positions follow.
        Grid = MakeGrid({0, 0, 200, 100}, 6, 20, options);
        Grid->OnClick = [this](TObject*) { ++Clicks; };
        Show();
        Grid->SetFocus();
        Pump();
    }
    void Keys(const std::string& script) {
        TypeKeys(hb, script);
        Pump();
    }
    TskSkinStringGrid* Grid = nullptr;
    int Clicks = 0;
};

constexpr TGridOptions kLines = goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine;

TEST_F(GridInputTest, KeysMoveTheCurrentCellAndTheTopLeft) {
    struct Case {
        TGridOptions Options;
        const char* Keys;
        TGridCoord Current, Anchor, TopLeft;
    };
    // Each case gives the options, a key script and the expected current cell, anchor and
    // top-left. For example, Ctrl+End reaches (5, 19); with three rows and two columns in view,
    // the top-left becomes (4, 17). Five Tabs from column 1 pass columns 2 to 5 and wrap to (1,
    // 2), and Shift+Tab from (1, 1) wraps back to (5, 19).
    const Case cases[] = {
        {kLines, "{Right}{Right}{Down}", {3, 2}, {3, 2}, {2, 1}},
        {kLines, "{End}", {5, 1}, {5, 1}, {4, 1}},
        {kLines, "{C-End}", {5, 19}, {5, 19}, {4, 17}},
        {kLines, "{C-End}{C-Home}", {1, 1}, {1, 1}, {1, 1}},
        {kLines, "{PgDn}", {1, 3}, {1, 3}, {1, 3}},
        {kLines, "{C-Down}{C-Down}", {1, 1}, {1, 1}, {1, 3}},
        {kLines | goTabs, "{Tab}{Tab}{Tab}{Tab}{Tab}", {1, 2}, {1, 2}, {1, 1}},
        {kLines | goTabs, "{S-Tab}", {5, 19}, {5, 19}, {4, 17}},
        {kLines, "{Up}{Left}", {1, 1}, {1, 1}, {1, 1}},
        // Without range select Shift moves the anchor too; with it the anchor stays.
        {kLines, "{S-Down}{S-Right}", {2, 2}, {2, 2}, {1, 1}},
        {kLines | goRangeSelect, "{S-Down}{S-Right}", {2, 2}, {1, 1}, {1, 1}},
        // Whole rows: Left and Right scroll, Home and End go to the first and the last row.
        {kLines | goRowSelect, "{Right}{Right}", {1, 1}, {5, 1}, {3, 1}},
        {kLines | goRowSelect, "{End}", {1, 19}, {5, 19}, {1, 17}},
        {kLines | goRowSelect, "{End}{Home}", {1, 1}, {5, 1}, {1, 1}},
        {kLines | goRowSelect | goRangeSelect, "{S-Down}{S-Down}", {1, 3}, {5, 1}, {1, 1}},
        {kLines | goRowSelect | goRangeSelect, "{Down}{Down}", {1, 3}, {5, 3}, {1, 1}},
    };
    // Every case starts from a new grid: Grid is cleared first so that no pointer to a deleted
    // grid remains, and the loop keeps deleting component 0 until the form has none left.
    for (const Case& c : cases) {
        Clicks = 0;
        Grid = nullptr;
        while (Form->ComponentCount() > 0)
            delete Form->Components(0);
        Make(c.Options);
        Keys(c.Keys);
        EXPECT_EQ(Grid->Current(), c.Current) << c.Keys << " options " << c.Options;
        EXPECT_EQ(Grid->Anchor(), c.Anchor) << c.Keys << " options " << c.Options;
        EXPECT_EQ(Grid->TopLeft(), c.TopLeft) << c.Keys << " options " << c.Options;
    }
}

// One notch down (-120) moves from row 1 to row 2 and fires OnClick once. Four notches up stop at
// row 1, the first row below the header, and at row 19 a notch down leaves the row where it is.
TEST_F(GridInputTest, TheWheelMovesTheRowButNeverIntoTheHeader) {
    Make(kLines | goRowSelect);
    const TPoint p = At(Grid, 100, 50);
    hb->Wheel(-120, p);
    Pump();
    EXPECT_EQ(Grid->Row(), 2);
    EXPECT_EQ(Clicks, 1);
    for (int i = 0; i < 4; ++i)
        hb->Wheel(120, p);
    Pump();
    EXPECT_EQ(Grid->Row(), 1);
    Keys("{End}");
    hb->Wheel(-120, p);
    Pump();
    EXPECT_EQ(Grid->Row(), 19);
}

// Without grid lines rows are exactly 20 pixels, so y 50 lies in row 2 and y 5 in the header row.
TEST_F(GridInputTest, AClickSelectsTheRowAndFiresOnClickOnce) {
    Make(goRowSelect);
    hb->Click(RawButton::Left, At(Grid, 100, 50)); // row 2
    Pump();
    EXPECT_EQ(Grid->GetSelectionRect().Top, 2);
    EXPECT_EQ(Clicks, 1);
    // A click in the header selects nothing.
    hb->Click(RawButton::Left, At(Grid, 100, 5));
    Pump();
    EXPECT_EQ(Grid->GetSelectionRect().Top, 2);
}

// The press at y 30 picks row 1 and the move goes to y 140, below the 100-pixel grid. Each 60 ms
// step moves the anchor one row while the current cell stays at the pressed row, and with three
// rows in view the top row stays two above the anchor.
TEST_F(GridInputTest, DraggingBelowTheLastRowScrollsOneRowEverySixtyMilliseconds) {
    Make(kLines | goRowSelect | goRangeSelect);
    hb->ButtonDown(RawButton::Left, At(Grid, 100, 30)); // row 1
    Pump();
    hb->MouseMove(At(Grid, 100, 140)); // below the grid
    Pump();
    const int anchor = Grid->Anchor().Y;
    for (int i = 1; i <= 3; ++i) {
        hb->Advance(60);
        Pump();
        EXPECT_EQ(Grid->Anchor().Y, anchor + i);
    }
    EXPECT_EQ(Grid->Current().Y, 1);
    EXPECT_EQ(Grid->TopRow(), Grid->Anchor().Y - 2) << "the anchor row is scrolled into view";
    hb->ButtonUp(RawButton::Left, At(Grid, 100, 140));
    Pump();
    const int end = Grid->Anchor().Y;
    hb->Advance(600);
    Pump();
    EXPECT_EQ(Grid->Anchor().Y, end) << "the timer ends with the drag";
    EXPECT_EQ(Grid->GridState(), gsNormal);
}

// FindSizingEdge is checked directly against a layout computed once: x 125 and 134 miss, 126 to
// 133 hit, and y 50 lies below the fixed rows.
TEST_F(GridInputTest, TheColumnLineInTheHeaderSizesTheColumn) {
    Make(kLines | goColSizing);
    // The line after column 1 lies at 65 + 64 = 129: hit from 3 before to 4 after.
    const TGridLayout l = Grid->CalcLayout();
    struct Case {
        int X;
        bool Hit;
    };
    for (const Case c :
         {Case{125, false}, Case{126, true}, Case{129, true}, Case{133, true}, Case{134, false}}) {
        const auto hit = Grid->FindSizingEdge(c.X, 5, l);
        EXPECT_EQ(hit.State == gsColSizing, c.Hit) << c.X;
        if (c.Hit) {
            EXPECT_EQ(hit.Index, 1);
        }
    }
    EXPECT_EQ(Grid->FindSizingEdge(129, 50, l).State, gsNormal) << "only on the fixed rows";
    // Dragging the line from 130 to 100 shortens column 1 by 30, from 64 to 34, which moves its
    // line to 65 + 34 = 99.
    hb->ButtonDown(RawButton::Left, At(Grid, 130, 5));
    Pump();
    EXPECT_EQ(Grid->GridState(), gsColSizing);
    hb->MouseMove(At(Grid, 100, 5));
    hb->ButtonUp(RawButton::Left, At(Grid, 100, 5));
    Pump();
    EXPECT_EQ(Grid->GetColWidths(1), 34);
    // Released at a width of one pixel or less: unchanged.
    hb->ButtonDown(RawButton::Left, At(Grid, 99, 5));
    hb->MouseMove(At(Grid, 66, 5));
    hb->ButtonUp(RawButton::Left, At(Grid, 66, 5));
    Pump();
    EXPECT_EQ(Grid->GetColWidths(1), 34);
    EXPECT_EQ(Grid->GridState(), gsNormal);
}

TEST_F(GridInputTest, TheSizingLineIsInvertedOnTheWindowAndFollowsTheMouse) {
    Make(kLines | goColSizing);
    // The grid's pixels at x below the header, after the queued paints.
    auto column = [&](int x) {
        Pump();
        std::vector<COLORREF> out;
        for (int y = 30; y < 90; ++y)
            out.push_back(GetWindowPixel(Grid->Handle(), x, y));
        return out;
    };
    const std::vector<COLORREF> at129 = column(129), at99 = column(99);
    hb->ButtonDown(RawButton::Left, At(Grid, 130, 5));
    Pump();
    ASSERT_EQ(Grid->GridState(), gsColSizing);
    EXPECT_NE(column(129), at129) << "drawn on the line that was hit";
    hb->MouseMove(At(Grid, 100, 5));
    Pump();
    EXPECT_EQ(column(129), at129) << "drawn again where it was, it is gone";
    // The press at 130 hit the line at 129, one pixel left of the mouse, so the line drawn for the
    // mouse at 100 is at 99.
    EXPECT_NE(column(99), at99) << "kept one pixel left of the mouse, as it was hit";
    hb->ButtonUp(RawButton::Left, At(Grid, 100, 5));
    Pump();
}

TEST_F(GridInputTest, CancelModeEndsADrag) {
    Make(kLines | goRangeSelect);
    hb->ButtonDown(RawButton::Left, At(Grid, 100, 30));
    Pump();
    EXPECT_EQ(Grid->GridState(), gsSelecting);
    // SendMessage is handled at once, so the state is checked without a Pump; the ButtonUp
    // afterwards releases the button the input back end still holds down.
    SendMessage(Grid->Handle(), WM_CANCELMODE, 0, 0);
    EXPECT_EQ(Grid->GridState(), gsNormal);
    hb->ButtonUp(RawButton::Left, At(Grid, 100, 30));
    Pump();
}

TEST_F(GridInputTest, DraggingAHeaderCellMovesItsColumnOrRow) {
    Make(kLines | goColMoving | goRowMoving);
    Grid->SetCellText(1, 1, "col1");
    Grid->SetCellText(3, 3, "row3");
    int moved = 0;
    Grid->OnColumnMoved = [&](TObject*, int from, int to) { moved = from * 10 + to; };
    // Column 1's header, dropped over column 2.
    hb->ButtonDown(RawButton::Left, At(Grid, 90, 5));
    Pump();
    EXPECT_EQ(Grid->GridState(), gsColMoving);
    hb->MouseMove(At(Grid, 150, 50));
    Pump();
    hb->ButtonUp(RawButton::Left, At(Grid, 150, 50));
    Pump();
    EXPECT_EQ(moved, 12);
    EXPECT_EQ(Grid->GetCellText(2, 1), "col1");
    EXPECT_EQ(Grid->GetCellText(1, 1), "");
    // Row 3's header cell, dropped over row 1.
    hb->ButtonDown(RawButton::Left, At(Grid, 30, 70));
    Pump();
    EXPECT_EQ(Grid->GridState(), gsRowMoving);
    hb->MouseMove(At(Grid, 100, 30));
    hb->ButtonUp(RawButton::Left, At(Grid, 100, 30));
    Pump();
    EXPECT_EQ(Grid->GetCellText(3, 1), "row3");
    EXPECT_EQ(Grid->GridState(), gsNormal);
}

TEST_F(GridInputTest, ShiftClickSpansARangeAndOnSelectCellCanRefuse) {
    Make(kLines | goRangeSelect);
    hb->Click(RawButton::Left, At(Grid, 90, 30)); // (1, 1)
    Pump();
    hb->KeyDown(VK_SHIFT);
    // (1, 1) is at 90, 30 and (2, 3) at 150, 70; with Shift held, the second click spans the range
    // from the first.
    hb->Click(RawButton::Left, At(Grid, 150, 70)); // (2, 3)
    hb->KeyUp(VK_SHIFT);
    Pump();
    EXPECT_EQ(Grid->GetSelectionRect(), (TGridRect{1, 1, 2, 3}));
    // The handler refuses every cell in column 2, so the click at (2, 1) leaves the current cell
    // at (1, 1).
    Grid->OnSelectCell = [](TObject*, int col, int, bool& can) { can = col != 2; };
    hb->Click(RawButton::Left, At(Grid, 150, 30)); // (2, 1): refused
    Pump();
    EXPECT_EQ(Grid->Current(), (TGridCoord{1, 1}));
    int topLeftChanges = 0;
    Grid->OnTopLeftChanged = [&](TObject*) { ++topLeftChanges; };
    // Ctrl+Down scrolls without moving the current cell, so the top-left changes once and
    // OnTopLeftChanged fires once.
    Keys("{C-Down}");
    EXPECT_EQ(topLeftChanges, 1);
}

} // namespace
} // namespace vd::test
