// Painting, probed pixel by pixel: the plain look, lines, the skin strips of a small synthetic
// skin, the area beyond the cells, the text position, and repaints after moves.
#include "GridFixture.h"

#include <string>
#include <vector>

namespace vd::test {
namespace {

inline constexpr TColor kBg = 0x305070, kLines = 0x103050;

std::string GridSkinIni(const std::string& gridKeys) {
    // One more control record after those of the shared test skin, whatever their number.
    std::string ini = TestSkinIni();
    const auto at = ini.find("count=", ini.find("[SKINCONTROLS]"));
    const auto end = ini.find("\r\n", at);
    // Adding 6 skips the "count=" prefix to reach the number.
    const int count = std::stoi(ini.substr(at + 6, end - at - 6));
    ini.replace(at, end - at, "count=" + std::to_string(count + 1));
    // The line end is searched again after the replace, because the count can gain a digit (9 to
    // 10). Adding 2 steps past \r\n so the record starts on its own line.
    ini.insert(ini.find("\r\n", at) + 2, std::to_string(count) + "=grid:grid\r\n");
    // The [grid] section uses picture 0 and the caller's keys. The colours are written in decimal
    // and end the section.
    return ini + "[grid]\r\npictureindex=0\r\n" + gridKeys + "bgcolor=" + std::to_string(kBg) +
           "\r\nlinescolor=" + std::to_string(kLines) + "\r\n";
}

// Defines three 20x20 faces side by side in picture 0: fixed, selected and focus. The tests expect
// kClient[0], kClient[1] and kClient[2] inside them. Each face has 4 pixels of offset at both
// sides.
inline const std::string kFaces =
    "fixedcellrect=0,0,20,20\r\nselectcellrect=20,0,40,20\r\nfocuscellrect=40,0,60,20\r\n"
    "fixedcellleftoffset=4\r\nfixedcellrightoffset=4\r\ncellleftoffset=4\r\n"
    "cellrightoffset=4\r\n";

class GridPaintTest : public GridTest {
protected:
    // Pumps first so pending paints land. It then maps the control's client point through the
    // screen into form coordinates and reads the form window's pixel there.
    TColor Probe(TControl* c, int x, int y) {
        Pump();
        const TPoint f = Form->ScreenToClient(c->ClientToScreen({x, y}));
        return TColor(GetWindowPixel(Form->Handle(), f.X, f.Y));
    }
    // Like the program's lists: whole rows, no lines, no fixed column.
    TskSkinStringGrid* MakeList() {
        // Probes at x 250 and y 90 fall beyond this grid's cells.
        auto* g = MakeGrid({0, 0, 300, 100}, 3, 4, goRowSelect);
        g->SetFixedCols(0);
        return g;
    }
    // ASSERT_FALSE here returns only from this helper, not from the calling test. Stored is a
    // fixture member, so the stored skin lives for the whole test.
    void LoadSkin(const std::string& gridKeys) {
        Skin = new TskSkinData(Form);
        Stored = TestStoredSkin(GridSkinIni(gridKeys));
        Skin->LoadStoredSkin(Stored.get());
        ASSERT_FALSE(Skin->Empty()) << Skin->LastLoadError();
    }
    TskSkinData* Skin = nullptr;
    std::unique_ptr<TskCompressedStoredSkin> Stored;
};

TEST_F(GridPaintTest, ThePlainLookHighlightsTheRowAndRaisesTheHeader) {
    auto* g = MakeList();
    g->SetColor(0x123456);
    Show();
    g->SetFocus();
    Pump();
    // ColorToRGB turns the system colour into the RGB value the probed pixels hold.
    const TColor highlight = ColorToRGB(clHighlight);
    EXPECT_EQ(Probe(g, 100, 30), highlight) << "every cell of the selected row";
    EXPECT_EQ(Probe(g, 160, 30), highlight);
    EXPECT_EQ(Probe(g, 100, 50), 0x123456) << "other rows in the grid's colour";
    // Header cells: raised frame, face colour inside.
    EXPECT_EQ(Probe(g, 0, 0), ColorToRGB(clBtnHighlight));
    // (63,19) is the bottom-right pixel of the first 64x20 header cell.
    EXPECT_EQ(Probe(g, 63, 19), ColorToRGB(clBtnShadow));
    EXPECT_EQ(Probe(g, 30, 10), ColorToRGB(clBtnFace));
    // No line options: the cells touch; beyond them the grid's colour.
    EXPECT_EQ(Probe(g, 63, 50), 0x123456);
    // x 64 is the first pixel of the next column, with no line between the two.
    EXPECT_EQ(Probe(g, 64, 50), 0x123456);
    EXPECT_EQ(Probe(g, 250, 50), 0x123456);
    EXPECT_EQ(Probe(g, 100, 90), 0x123456);
}

// Without default drawing the grid leaves a cell's text to its owner: the cell looks the same
// with its text as without.
TEST_F(GridPaintTest, DefaultDrawingOffLeavesTheCellsText) {
    auto* g = MakeList();
    g->SetColor(clWhite);
    Show();
    // Sets the text, then returns every pixel of cell (1,2). Each call sets its own text first, so
    // the order in which a comparison evaluates its two calls does not matter.
    auto cell = [&](const char* text) {
        g->SetCellText(1, 2, text);
        const TRect r = g->CellBounds(1, 2);
        std::vector<TColor> pixels;
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x)
                pixels.push_back(Probe(g, x, y));
        return pixels;
    };
    EXPECT_NE(cell("WWWW"), cell("")) << "drawn by default";
    g->SetDefaultDrawing(false);
    EXPECT_EQ(cell("WWWW"), cell(""));
}

TEST_F(GridPaintTest, LinesTakeTheLineColourButGreyOnASilverGrid) {
    auto* g = MakeGrid({0, 0, 300, 100}, 3, 3, goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine);
    g->SetColor(clWhite);
    g->SetGridLineColor(clRed);
    Show();
    // Column 0 covers x 0..63, so its line is at 64. The next line is at 64 + 1 + 64 = 129.
    EXPECT_EQ(Probe(g, 64, 50), clRed) << "the line after the fixed column";
    EXPECT_EQ(Probe(g, 129, 50), clRed);
    EXPECT_EQ(Probe(g, 100, 20), clRed) << "the line below the header";
    EXPECT_EQ(Probe(g, 100, 50), clWhite);
    // On a silver grid the lines are expected grey (0x808080) even though the line colour is red.
    g->SetColor(clSilver);
    g->Invalidate();
    EXPECT_EQ(Probe(g, 129, 50), 0x808080);
    EXPECT_EQ(Probe(g, 64, 10), 0x808080);
    // A wide line is drawn flat across its width.
    g->SetGridLineWidth(3);
    g->SetColor(clWhite);
    g->Invalidate();
    // With width 3 the line covers x 64..66. The header cell's shadow stays at 63 and column 1
    // starts at 67.
    for (int x = 64; x < 67; ++x)
        EXPECT_EQ(Probe(g, x, 50), clRed) << x;
    EXPECT_EQ(Probe(g, 63, 50), ColorToRGB(clBtnShadow)) << "the header cell's frame";
    EXPECT_EQ(Probe(g, 67, 50), clWhite);
}

TEST_F(GridPaintTest, TheSkinDrawsFixedAndSelectedCellsFromItsStrips) {
    auto* g = MakeList();
    // This height of 18 is expected to be replaced by the skin face height of 20.
    g->SetDefaultRowHeight(18);
    LoadSkin(kFaces);
    Show();
    g->SetSkinData(Skin);
    EXPECT_EQ(g->DefaultRowHeight(), 20) << "the cell height comes from the skin";
    g->SetFocus();
    Pump();
    // Header: face A; the selected row (whole-row select): the focus face C in every cell.
    EXPECT_EQ(Probe(g, 30, 10), kClient[0]);
    // y 1 lies in the face's edge, and x 1 lies in the 4-pixel left part of the strip.
    EXPECT_EQ(Probe(g, 30, 1), kEdge[0]);
    EXPECT_EQ(Probe(g, 1, 1), kRed) << "the strip's left part";
    EXPECT_EQ(Probe(g, 100, 30), kClient[2]);
    EXPECT_EQ(Probe(g, 170, 30), kClient[2]);
    EXPECT_EQ(Probe(g, 100, 50), kBg) << "plain cells in the skin's background";
    EXPECT_EQ(Probe(g, 250, 50), kBg) << "beyond the cells the skin's background";
    // Range selection without whole rows: a selected cell that is not current takes face B.
    g->SetOptions(goRangeSelect);
    g->MoveCurrentCell(0, 1, true, false);
    g->MoveCurrentCell(1, 2, false, false);
    Pump();
    EXPECT_EQ(Probe(g, 30, 30), kClient[1]);
    EXPECT_EQ(Probe(g, 100, 50), kClient[2]) << "the current cell has the focus face";
}

TEST_F(GridPaintTest, OneCellFaceServesBothAndAFaceLessRecordPaintsPlain) {
    auto* g = MakeList();
    g->SetOptions(goRangeSelect);
    LoadSkin("fixedcellrect=0,0,20,20\r\nfocuscellrect=40,0,60,20\r\n");
    Show();
    g->SetSkinData(Skin);
    g->MoveCurrentCell(0, 1, true, false);
    g->MoveCurrentCell(1, 2, false, false);
    g->SetFocus();
    Pump();
    EXPECT_EQ(Probe(g, 30, 30), kClient[2]) << "selected cells use the focus face";
    // With no selectcellrect key, the record takes the focus face's rectangle.
    EXPECT_EQ(g->Record().selectcellrect, (TRect{40, 0, 60, 20}));

    delete Skin;
    g->SetDefaultCellHeight(24);
    g->SetDefaultRowHeight(30);
    // Without fixedcellrect the record does not skin the grid. The test expects the row height to
    // fall back to the default cell height of 24, not 30, and the plain highlight to be used.
    LoadSkin("selectcellrect=20,0,40,20\r\n"); // no fixed-cell picture
    g->SetSkinData(Skin);
    EXPECT_FALSE(g->Skinned());
    EXPECT_EQ(g->DefaultRowHeight(), 24);
    EXPECT_EQ(Probe(g, 30, 30), ColorToRGB(clHighlight));
}

TEST_F(GridPaintTest, WithoutTheSkinCellHeightStripsStretchToTheRow) {
    auto* g = MakeList();
    g->SetUseSkinCellHeight(false);
    LoadSkin(kFaces);
    Show();
    g->SetSkinData(Skin);
    g->SetDefaultRowHeight(40);
    Pump();
    EXPECT_EQ(g->DefaultRowHeight(), 40);
    EXPECT_EQ(Probe(g, 30, 20), kClient[0]);
    // The 20-pixel strip is stretched to the 40-pixel row. The middle (y 20) shows the face's
    // inside, and both ends (y 1 and y 39) show its edge.
    EXPECT_EQ(Probe(g, 30, 39), kEdge[0]);
    EXPECT_EQ(Probe(g, 30, 1), kEdge[0]);
}

TEST_F(GridPaintTest, CellTextSitsTwoPixelsInAndCentredVertically) {
    auto* g = MakeGrid({0, 0, 300, 100}, 3, 3, 0);
    g->SetColor(clWhite);
    g->SetRowHeights(1, 40);
    g->Font().SetColor(clBlack);
    g->Font().SetHeight(-14);
    g->SetCellText(1, 1, "H");
    // Moving the current cell away from (1,1) keeps the highlight off the probed cell. The probe
    // also ignores the highlight colour.
    g->MoveCurrentCell(2, 2, true, false);
    Show();
    const TRect r = g->CellBounds(1, 1);
    // Tracks the box around the text's pixels. A bottom of -1 means no text pixel was found.
    int left = INT_MAX, top = INT_MAX, bottom = -1;
    for (int y = r.Top; y < r.Bottom; ++y)
        for (int x = r.Left; x < r.Right; ++x)
            if (Probe(g, x, y) != clWhite && Probe(g, x, y) != ColorToRGB(clHighlight)) {
                left = std::min(left, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    ASSERT_NE(bottom, -1) << "the text is drawn";
    // The first text pixel may sit up to 2 pixels past the 2-pixel indent, allowing for the
    // glyph's own side space.
    EXPECT_GE(left, r.Left + 2);
    EXPECT_LE(left, r.Left + 4);
    EXPECT_NEAR((top + bottom) / 2.0, r.Top + r.Height() / 2.0, 3.0);
}

TEST_F(GridPaintTest, MovedRowsOfADrawGridRepaintAtOnce) {
    auto* g = new TskSkinDrawGrid(Form);
    g->SetParent(Form);
    g->SetBorderStyle(gbsNone);
    g->SetBoundsRect({0, 0, 300, 100});
    g->SetColCount(2);
    g->SetRowCount(4);
    g->SetOptions(0);
    std::vector<TColor> colours{clBtnFace, clRed, clGreen, clBlue};
    // Each row paints the colour at its index in colours.
    g->OnDrawCell = [&](TObject*, int, int row, const TRect& r, TGridDrawState) {
        g->Canvas().Brush().Color = colours[static_cast<size_t>(row)];
        g->Canvas().FillRect(r);
    };
    // Mirrors each move in colours so a row keeps its colour. MoveRow(1,3) leaves btnface, green,
    // blue, red, so row 1 is green and row 3 (y 60..79) is red.
    g->OnRowMoved = [&](TObject*, int from, int to) {
        const TColor c = colours[static_cast<size_t>(from)];
        colours.erase(colours.begin() + from);
        colours.insert(colours.begin() + to, c);
    };
    Show();
    EXPECT_EQ(Probe(g, 100, 30), clRed);
    g->MoveRow(1, 3);
    EXPECT_EQ(Probe(g, 100, 30), clGreen);
    EXPECT_EQ(Probe(g, 100, 70), clRed);
}

// Passing means painting wide lines over a million zero-width columns finishes. All 999999
// non-fixed columns count as visible.
TEST_F(GridPaintTest, ManyHiddenColumnsPaintWithoutBoundlessBuffers) {
    // Horizontal lines over a million columns of width 0, all of them in view.
    auto* g = MakeGrid({0, 0, 300, 100}, 3, 3, goFixedHorzLine | goHorzLine);
    g->SetColCount(1000000);
    g->SetDefaultColWidth(0);
    g->SetGridLineWidth(2);
    Show();
    g->Invalidate();
    Pump();
    EXPECT_EQ(g->VisibleColCount(), 1000000 - 1);
}

} // namespace
} // namespace vd::test
