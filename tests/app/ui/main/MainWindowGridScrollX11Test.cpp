// The main window's stream list and log on a private Xvfb, each with its scroll bar aligned
// beside it as the window's form lays them out: the user grows the window, shrinks it back,
// drags the splitter and streams are added. Whenever a grid's rows do not all fit, its bar is
// on the screen beside it and scrolls it; when they fit, the grid has the bar's strip back. The
// columns end where the grid does, from the first paint on (the bar then takes its strip from
// the grid, not from the panel). The selected stream stays in sight. The pictures are kept as
// artefacts/grid-scroll-*.ppm.
#include <gtest/gtest.h>

#include "app/core/StationList.h"
#include "app/ui/console/LogView.h"
#include "app/ui/console/StreamGridView.h"
#include "app/ui/main/ConsoleRuntime.h"
#include "platform/rtl/FileUtils.h"
#include "platform/win/x11/X11Backend.h"
#include "skin/controls/SkinPanel.h"
#include "skin/controls/SkinScrollBar.h"
#include "skin/controls/SkinSplitter.h"
#include "skin/extra/grids/SkinDrawGrid.h"
#include "tests/support/DefaultSkinPixels.h"
#include "tests/support/X11Kit.h"

#include "MainWindowScreenFixture.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

// After Xlib: its macros clash with the window system's names.

#include <functional>
#include <memory>
#include <string>

namespace vd::test {
namespace {

std::string Streams(int count) {
    std::string ini;
    for (int i = 1; i <= count; ++i)
        ini += "[Stream00" + std::to_string(i) + "]\nMode=2\nURL=stream" + std::to_string(i) +
               ".example/live\nPort=9\nAuto=0\n";
    return ini;
}

class MainWindowGridScrollX11Test : public MainWindowScreenTest {
protected:
    // The screen's picture of the window once its X window has the window's size and nothing is
    // left to paint, kept under artefacts/.
    Grabbed Shot(const std::string& file) {
        Grabbed image = GrabSettled(Window->Handle(), file);
        ForceDirectories("artefacts");
        if (!image.Empty()) {
            EXPECT_TRUE(image.SavePpm("artefacts/grid-scroll-" + file + ".ppm"));
        }
        return image;
    }
    // The user presses the first button at from, moves by (dx, dy) in one go and lets go, so
    // the new size comes at once, as a window manager gives a drag's end or a tool sets it; done
    // once moved holds.
    void Drag(TPoint from, int dx, int dy, const std::function<bool()>& moved, const char* what) {
        HoverAt(from);
        XTestFakeButtonEvent(Observer, 1, True, CurrentTime);
        XTestFakeMotionEvent(Observer, -1, from.X + dx, from.Y + dy, CurrentTime);
        XTestFakeButtonEvent(Observer, 1, False, CurrentTime);
        XSync(Observer, False);
        EXPECT_TRUE(PumpUntil(moved, 10000)) << what;
    }
    // The frame's bottom-right corner; the window ends up w x h.
    void DragCornerTo(int w, int h) {
        const TRect r = GetWindowRect(Window->Handle());
        Drag(
            {r.Right - 2, r.Bottom - 2}, w - r.Width(), h - r.Height(),
            [&] { return Window->Width() == w && Window->Height() == h; }, "the window's new size");
    }
    void DragSplitter(int dy) {
        const int log = Window->Pan_Log->Height();
        Drag(
            Window->Splitter->ClientToScreen({40, Window->Splitter->Height() / 2}), 0, dy,
            [&] { return Window->Pan_Log->Height() == log - dy; }, "the log's new height");
    }

    static bool RowsOverflow(const TskSkinStringGrid* g) {
        return g->TopRow() > g->FixedRows() || g->TopRow() + g->VisibleRowCount() < g->RowCount();
    }
    // The grid's bar, in the image: beside the grid, the grid's height, at the panel's right
    // edge, exactly when the rows do not all fit; else the grid reaches that edge itself.
    void ExpectBarBeside(const Grabbed& image, TskSkinStringGrid* g, const char* name) {
        SCOPED_TRACE(name);
        TskSkinScrollBar* bar = g->VScrollBar();
        ASSERT_NE(bar, nullptr);
        TWinControl* panel = g->Parent();
        TRect area = panel->ClientRect();
        panel->AdjustClientRect(area);
        const bool overflow = RowsOverflow(g);
        ASSERT_EQ(bar->Visible() && IsWindowVisible(bar->Handle()), overflow)
            << "rows " << g->RowCount() << ", top " << g->TopRow() << ", in view " << g->VisibleRowCount();
        const int edge = overflow ? bar->Left() + bar->Width() : g->Left() + g->Width();
        EXPECT_EQ(edge, area.Right) << (overflow ? "the bar off the panel's edge"
                                                 : "a strip beside the grid");
        if (overflow) {
            EXPECT_EQ(bar->Left(), g->Left() + g->Width()) << "the grid over its bar";
            EXPECT_EQ(bar->Top(), g->Top());
            EXPECT_EQ(bar->Height(), g->Height());
        }
        EXPECT_LE(g->Top() + g->Height(), area.Bottom);
        // On the screen, beside the rows below the header, in the panel's last 16 columns: the
        // bar's thumb and arrows, or the grid's cells; never the panel's bare face.
        using namespace skingen::look;
        const TRect win = GetWindowRect(Window->Handle());
        const TPoint origin = panel->ClientToScreen({0, 0});
        int thumb = 0, arrow = 0, face = 0;
        for (int y = g->Top() + g->GetRowHeights(0) + 1; y < g->Top() + g->Height(); ++y)
            for (int x = area.Right - 16; x < area.Right; ++x) {
                const unsigned long pixel = image.At(origin.X - win.Left + x, origin.Y - win.Top + y);
                thumb += pixel == ScreenRgb(Thumb);
                arrow += pixel == ScreenRgb(Glyph);
                face += pixel == ScreenRgb(Face);
            }
        if (overflow) {
            EXPECT_TRUE(thumb > 0 && arrow > 0) << "no bar on the screen";
        } else {
            EXPECT_EQ(face, 0) << "an empty strip on the screen";
        }
    }
    // The columns end at the grid's client edge: none runs under the bar, no gap after the last.
    static void ExpectColumnsFillTheGrid(TskSkinStringGrid* g, const char* name) {
        const int line = (g->Options() & goVertLine) != 0 ? 1 : 0;
        int right = 0;
        for (int c = 0; c < g->ColCount(); ++c)
            right += g->GetColWidths(c) + line;
        EXPECT_LE(right, g->ClientWidth()) << name << ": the last column runs under the bar";
        EXPECT_GE(right, g->ClientWidth() - 1) << name << ": a gap after the last column";
    }
    // The grid on the screen is what it paints when asked to paint all of it again: nothing
    // it changed since its last paint is left unpainted.
    void ExpectPaintedAsItIs(const Grabbed& image, TskSkinStringGrid* g, const std::string& shot) {
        g->Invalidate();
        const Grabbed again = GrabSettled(Window->Handle(), shot + " painted again");
        ASSERT_FALSE(again.Empty());
        const TRect win = GetWindowRect(Window->Handle());
        const TPoint origin = g->ClientToScreen({0, 0});
        int stale = 0;
        for (int y = 0; y < g->Height(); ++y)
            for (int x = 0; x < g->Width(); ++x) {
                const int wx = origin.X - win.Left + x, wy = origin.Y - win.Top + y;
                stale += image.At(wx, wy) != again.At(wx, wy);
            }
        EXPECT_EQ(stale, 0) << g->Name() << ": pixels of an earlier paint left on the screen";
    }
    void ExpectSelectedInView() {
        TskSkinStringGrid* g = Window->SGStreams;
        const int row = g->GetSelectionRect().Top;
        EXPECT_GE(row, g->TopRow()) << "the selected stream above the view";
        EXPECT_LT(row, g->TopRow() + g->VisibleRowCount()) << "the selected stream below the view";
    }
    void ExpectBothBars(const std::string& shot) {
        SCOPED_TRACE(shot);
        const Grabbed image = Shot(shot);
        ASSERT_FALSE(image.Empty());
        ExpectBarBeside(image, Window->SGStreams, "streams");
        ExpectBarBeside(image, Window->SGLog, "log");
        ExpectColumnsFillTheGrid(Window->SGStreams, "streams");
        ExpectColumnsFillTheGrid(Window->SGLog, "log");
        ExpectPaintedAsItIs(image, Window->SGStreams, shot);
        ExpectPaintedAsItIs(image, Window->SGLog, shot);
        ExpectSelectedInView();
    }
    // The bar's own buttons scroll the rows: a row one way and back.
    void ExpectTheBarScrolls(TskSkinStringGrid* g) {
        TskSkinScrollBar* bar = g->VScrollBar();
        ASSERT_TRUE(bar->Visible());
        const int top = g->TopRow();
        const TPoint upButton = bar->ClientToScreen({bar->Width() / 2, 4});
        const TPoint downButton = bar->ClientToScreen({bar->Width() / 2, bar->Height() - 4});
        const bool upFirst = top > g->FixedRows();
        HoverAt(upFirst ? upButton : downButton);
        ClickOnce();
        EXPECT_TRUE(PumpUntil([&] { return g->TopRow() == top + (upFirst ? -1 : 1); }, 5000))
            << "top row " << g->TopRow() << " after " << (upFirst ? "up" : "down");
        HoverAt(upFirst ? downButton : upButton);
        ClickOnce();
        EXPECT_TRUE(PumpUntil([&] { return g->TopRow() == top; }, 5000)) << "top row " << g->TopRow();
    }

    void GrowShrinkDragAndAdd(const std::string& wm) {
        ASSERT_NO_FATAL_FAILURE(OpenWindow(Streams(7)));
        // The bar comes with the first paint, the panel keeps its size.
        ASSERT_NO_FATAL_FAILURE(ExpectBothBars(wm + "first"));
        ASSERT_TRUE(RowsOverflow(Window->SGStreams)) << "the 7 streams fit at the first show";
        // The first stream's log, with lines until they outgrow the log's panel.
        TLogView& logs = Window->Runtime().Logs();
        logs.ShowStationLog(Window->Runtime().StationList().Items(0));
        for (int i = 1; !RowsOverflow(Window->SGLog); ++i) {
            ASSERT_LT(i, 40) << "the log never outgrew its panel";
            logs.OutLog("line " + std::to_string(i), logs.ActiveLog());
        }
        // Room to grow on the 1024 x 768 screen.
        Window->SetBounds(20, 20, Window->Width(), Window->Height());
        const int width = Window->Width(), height = Window->Height();
        TskSkinStringGrid* streams = Window->SGStreams;
        streams->MoveCurrentCell(0, 3, true, true);
        ASSERT_NO_FATAL_FAILURE(ExpectBothBars(wm + "start"));
        ASSERT_TRUE(RowsOverflow(streams)) << "the 7 streams fit at the start";

        DragCornerTo(width + 300, height + 250);
        ASSERT_NO_FATAL_FAILURE(ExpectBothBars(wm + "large"));
        ASSERT_FALSE(RowsOverflow(streams)) << "the 7 streams do not fit in the large window";
        // The last stream selected in the large window stays in sight when it shrinks.
        streams->MoveCurrentCell(0, 7, true, true);
        DragCornerTo(width, height);
        ASSERT_NO_FATAL_FAILURE(ExpectBothBars(wm + "back"));
        ASSERT_TRUE(RowsOverflow(streams));
        ASSERT_NO_FATAL_FAILURE(ExpectTheBarScrolls(streams));
        ASSERT_NO_FATAL_FAILURE(ExpectTheBarScrolls(Window->SGLog));

        // The streams taller and the log shorter, then the other way until the log's lines fit.
        DragSplitter(40);
        ASSERT_NO_FATAL_FAILURE(ExpectBothBars(wm + "splitter-down"));
        DragSplitter(-100);
        ASSERT_NO_FATAL_FAILURE(ExpectBothBars(wm + "splitter-up"));
        EXPECT_FALSE(RowsOverflow(Window->SGLog)) << "the log's lines do not fit its taller panel";

        // Streams added to a window where all fit until the list outgrows it.
        DragCornerTo(width + 300, height + 250);
        ASSERT_NO_FATAL_FAILURE(ExpectBothBars(wm + "large-again"));
        TStationList& list = Window->Runtime().StationList();
        while (!RowsOverflow(streams)) {
            ASSERT_LT(list.Count(), 40) << "the list never outgrew the window";
            list.Add(std::make_shared<TStationRecord>());
            Window->Runtime().Streams().ShowStations();
            ASSERT_NO_FATAL_FAILURE(ExpectBothBars(wm + "added"));
        }
    }
};

TEST_F(MainWindowGridScrollX11Test, BarsFollowEveryResizeAndAddedStreams) {
    GrowShrinkDragAndAdd("");
}

TEST_F(MainWindowGridScrollX11Test, BarsFollowEveryResizeAndAddedStreamsUnderAWindowManager) {
    ASSERT_NO_FATAL_FAILURE(StartWindowManager());
    GrowShrinkDragAndAdd("wm-");
}

} // namespace
} // namespace vd::test
