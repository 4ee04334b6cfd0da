// The program's stream list and log as string grids with the program's own skin on a real X
// server (a private Xvfb); the window is kept as artefacts/default-skin-grid.ppm to be judged by
// eye.
#include <gtest/gtest.h>

#include "platform/rtl/FileUtils.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/Screen.h"
#include "platform/win/x11/X11Backend.h"
#include "skin/controls/SkinScrollBar.h"
#include "skin/core/SkinData.h"
#include "skin/core/SkinStoredSkin.h"
#include "skin/extra/grids/SkinDrawGrid.h"
#include "tests/support/OwnSkin.h"
#include "tests/support/X11Screen.h"

#include <cstdio>
#include <cstdlib>

namespace vd::test {
namespace {

// Builds a string grid with no fixed column and 2 rows. It sets the given width on each column,
// row height 18 and cell height 20. A skinned vertical scroll bar, 17 pixels wide and as tall as
// the grid, is attached at the grid's right edge. The skin is applied to the grid last, after the
// bar is attached.
TskSkinStringGrid* MakeGrid(TForm* form, TskSkinData* skin, TRect r, std::vector<int> widths,
                            TGridOptions options) {
    auto* g = new TskSkinStringGrid(form);
    g->SetParent(form);
    g->SetBoundsRect(r);
    g->SetBorderStyle(gbsNone);
    g->SetColCount(static_cast<int>(widths.size()));
    g->SetFixedCols(0);
    g->SetRowCount(2);
    g->SetOptions(options);
    g->SetDefaultRowHeight(18);
    g->SetDefaultCellHeight(20);
    g->SetGridLineColor(clWindowText);
    g->SetColor(clGrayText);
    for (size_t i = 0; i < widths.size(); ++i)
        g->SetColWidths(static_cast<int>(i), widths[i]);
    auto* bar = new TskSkinScrollBar(form);
    bar->SetParent(form);
    bar->SetKind(sbVertical);
    bar->SetBounds(r.Right, r.Top, 17, r.Height());
    bar->SetSkinDataName("vscrollbar");
    bar->SetSkinData(skin);
    g->SetVScrollBar(bar);
    g->SetSkinData(skin);
    return g;
}

TEST(GridScreenshot, TheStreamListAndTheLogWithTheDefaultSkin) {
    X11Screen screen;
    // Stops the test if the private X server cannot be opened.
    ASSERT_NO_FATAL_FAILURE(screen.Open());
    Grabbed image;
    {
        TForm* form = Application->CreateForm<TForm>();
        form->SetCaption("Grids");
        form->SetBounds(20, 20, 520, 330);
        auto* skin = new TskSkinData(form);
        TskCompressedStoredSkin stored;
        ASSERT_NO_FATAL_FAILURE(LoadOwnSkin(*skin, stored));

        auto* streams = MakeGrid(form, skin, {8, 8, 471, 150}, {128, 46, 38, 41, 81, 48, 64}, goRowSelect);
        const char* head[] = {"Name", "State", "Kbps", "Lst", "Server", "Peak", "Uptime"};
        for (int c = 0; c < 7; ++c)
            streams->SetCellText(c, 0, head[c]);
        const char* rows[][7] = {
            {"Morning show", "Online", "128", "14", "radio.example:8000", "21", "02:14:09"},
            {"Night jazz", "Delay", "96", "0", "jazz.example/live", "3", "00:00:00"},
            {"Talk", "Stop", "64", "", "talk.example:8010,1", "", ""},
            {"Backup feed", "Connect", "192", "", "backup.example/feed", "", ""},
            {"Weekend", "Online", "128", "6", "weekend.example/", "9", "11:03:44"},
            {"Sports", "Online", "64", "33", "sports.example:9000", "40", "00:48:31"},
            {"Local news", "Stop", "48", "", "news.example/", "", ""}};
        // One header row plus the seven data rows; row 0 already exists for the header text.
        streams->SetRowCount(8);
        for (int r = 0; r < 7; ++r)
            for (int c = 0; c < 7; ++c)
                streams->SetCellText(c, r + 1, rows[r][c]);
        // Makes row 2 (Night jazz) current and selected, the row probed below as selected.
        streams->MoveCurrentCell(0, 2, true, true);

        auto* log =
            MakeGrid(form, skin, {8, 166, 471, 290}, {111, 365}, goRangeSelect | goColSizing | goRowSelect);
        log->SetCellText(0, 0, "Time");
        log->SetCellText(1, 0, "Event");
        log->SetRowCount(4);
        const char* lines[][2] = {{"2026-12-11 00:21", "Morning show: connected to radio.example:8000"},
                                  {"2026-12-11 00:22", "Night jazz: no answer from the server, retrying"},
                                  {"2026-12-11 00:23", "Weekend: 6 listeners"}};
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 2; ++c)
                log->SetCellText(c, r + 1, lines[r][c]);
        form->Show();
        streams->SetFocus();

        const unsigned long w = screen.Backend->XWindowOf(form->Handle());
        // Grabs the window repeatedly. It samples every fourth pixel from a quarter of the height
        // down to 10 pixels from the bottom, 10 pixels in from the sides. The window counts as
        // drawn once under a tenth of the samples are black.
        const bool drawn = screen.PumpUntil(
            [&] {
                image = screen.Grab(w);
                if (image.Empty()) return false;
                // Drawn once hardly any black is left (the grids have none of their own).
                int black = 0, all = 0;
                for (int y = image.Height() / 4; y < image.Height() - 10; y += 4)
                    for (int x = 10; x < image.Width() - 10; x += 4, ++all)
                        black += image.At(x, y) == 0;
                return black * 10 < all;
            },
            15000);
        ASSERT_TRUE(drawn) << "the grids were not drawn";
        // Header, selected row and plain rows are drawn from different skin parts.
        const TRect winRect = GetWindowRect(form->Handle());
        auto pixel = [&](TControl* c, int x, int y) {
            const TPoint p = c->ClientToScreen({x, y});
            return image.At(p.X - winRect.Left, p.Y - winRect.Top);
        };
        // Samples 2 pixels into the header, the selected row and a plain row, all at x 60.
        const unsigned long head0 = pixel(streams, 60, 2);
        const unsigned long selected = pixel(streams, 60, streams->CellBounds(0, 2).Top + 2);
        const unsigned long plain = pixel(streams, 60, streams->CellBounds(0, 3).Top + 2);
        EXPECT_NE(head0, selected);
        EXPECT_NE(selected, plain);
        // Creates the artefacts directory before the image is saved into it.
        ForceDirectories("artefacts");
        EXPECT_TRUE(image.SavePpm("artefacts/default-skin-grid.ppm"));
        // VD_GRID_SCREENSHOT, when set, names a second place to save the image.
        const char* out = std::getenv("VD_GRID_SCREENSHOT");
        if (out) image.SavePpm(out);
    }
    // Frees the forms one at a time, always the first, until none are left, then closes the X
    // server.
    while (Screen->FormCount() > 0)
        Screen->Forms(0)->Free();
    screen.Close();
}

} // namespace
} // namespace vd::test
