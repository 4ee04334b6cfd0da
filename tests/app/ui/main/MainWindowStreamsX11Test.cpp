// The main window's streams and log with the program's own skin on a private Xvfb, driven by the
// user's input through XTest: the wheel turns the grid under the pointer and leaves the other
// one's selection alone, with and without a window manager; the Delete button of a started
// stream shows its glyph greyed (kept as artefacts/main-delete-*.ppm to be judged by eye).
#include <gtest/gtest.h>

#include "app/core/StationRecord.h"
#include "app/ui/console/LogView.h"
#include "app/ui/console/StreamActions.h"
#include "app/ui/main/ConsoleRuntime.h"
#include "platform/rtl/FileUtils.h"
#include "skin/controls/SkinSpeedButton.h"
#include "skin/extra/grids/SkinDrawGrid.h"
#include "tests/support/X11Kit.h"

#include "MainWindowScreenFixture.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

// After Xlib: its macros clash with the window system's names.

#include <string>

namespace vd::test {
namespace {

class MainWindowStreamsX11Test : public MainWindowScreenTest {
protected:
    // The window as the program makes it, with Streams streams in its settings.
    void OpenWithStreams(int streams) {
        std::string ini;
        for (int i = 1; i <= streams; ++i)
            ini += "[Stream00" + std::to_string(i) + "]\nMode=2\nURL=127.0.0.1/s" + std::to_string(i) +
                   "\nPort=9\nAuto=0\n";
        Dir.Write("vendrill.ini", ini);
        Window = new TFVendrill(Application, Paths, FindResource("SKIN", "QUILLMARSH"));
        Application->SetMainForm(Window);
        Window->Show();
        ASSERT_TRUE(Window->Created());
        Window->SetBounds(20, 20, Window->Width(), Window->Height());
        ASSERT_TRUE(WaitViewable(Backend->XWindowOf(Window->Handle())));
        ASSERT_EQ(Window->Runtime().StationList().Count(), streams);
    }
    // The middle of a control on the screen.
    static TPoint Middle(TControl* c) { return c->ClientToScreen({c->Width() / 2, c->Height() / 2}); }
    // A click on a row of the stream grid, as the user picks a stream.
    void ClickStreamRow(int row) {
        TskSkinStringGrid* grid = Window->SGStreams;
        const TRect cell = grid->CellBounds(1, row);
        HoverAt(grid->ClientToScreen({cell.Left + cell.Width() / 2, cell.Top + cell.Height() / 2}));
        ClickOnce();
        // The pick is the click's, on the release: the log then shows the stream's own.
        const TStationPtr picked = Window->Runtime().StationList().Items(row - 1);
        EXPECT_TRUE(PumpUntil([&] {
            return grid->Row() == row && GetFocus() == grid->Handle() &&
                   Window->Runtime().Logs().ActiveStation() == picked;
        })) << "row "
            << grid->Row();
    }
    // Notches of the wheel where the pointer is: X buttons 4 (away from the user) and 5.
    void Wheel(int notches) {
        for (int i = 0; i < std::abs(notches); ++i) {
            const unsigned button = notches > 0 ? 4 : 5;
            XTestFakeButtonEvent(Observer, button, True, CurrentTime);
            XTestFakeButtonEvent(Observer, button, False, CurrentTime);
        }
        XSync(Observer, False);
    }
    // The screen's picture of a control once it stayed the same for a few turns of the loop.
    Grabbed Settled(TControl* c, const char* file) {
        const TPoint o = c->ClientToScreen({0, 0});
        const TRect r{o.X, o.Y, o.X + c->Width(), o.Y + c->Height()};
        Grabbed image, last;
        int same = 0;
        EXPECT_TRUE(PumpUntil([&] {
            image = GrabScreen(r);
            if (image.Empty()) return false;
            same = image == last ? same + 1 : 0;
            last = image;
            return same >= 5;
        })) << file;
        ForceDirectories("artefacts");
        if (!image.Empty()) {
            // The whole window, for the eye.
            EXPECT_TRUE(Grab(Backend->XWindowOf(Window->Handle())).SavePpm(String("artefacts/") + file));
        }
        return image;
    }
    static int Count(const Grabbed& image, unsigned long rgb) {
        int n = 0;
        for (int y = 0; y < image.Height(); ++y)
            for (int x = 0; x < image.Width(); ++x)
                n += (image.At(x, y) & 0xFFFFFF) == rgb;
        return n;
    }
};

class MainWindowWheelX11Test : public MainWindowStreamsX11Test, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(MainWindowStreamsX11Test::SetUp());
        if (GetParam()) {
            ASSERT_NO_FATAL_FAILURE(StartWindowManager());
        }
    }
};

// The stream grid has the focus with the second stream picked; the wheel over the log scrolls
// the log and leaves the pick, so the next Play or Stop acts on the stream the user chose.
TEST_P(MainWindowWheelX11Test, TheWheelTurnsTheGridUnderThePointer) {
    ASSERT_NO_FATAL_FAILURE(OpenWithStreams(7));
    const TStationPtr second = Window->Runtime().StationList().Items(1);
    for (int i = 0; i < 60; ++i)
        Window->Runtime().Logs().OutLog("line " + std::to_string(i), second->Log());
    ASSERT_NO_FATAL_FAILURE(ClickStreamRow(2));
    TskSkinStringGrid* log = Window->SGLog;
    ASSERT_GT(log->RowCount(), log->VisibleRowCount() + 4) << "the second stream's log fills the grid";
    // The log's selection on its last whole row: each notch down scrolls it by a row.
    log->SetCurrentRow(log->TopRow() + log->VisibleRowCount() - 1);
    const int row = log->Row(), top = log->TopRow();

    HoverAt(Middle(log));
    Wheel(-3);
    EXPECT_TRUE(PumpUntil([&] { return log->Row() == row + 3; })) << "the log's row " << log->Row();
    EXPECT_EQ(log->TopRow(), top + 3) << "the log scrolled";
    EXPECT_EQ(Window->SGStreams->Row(), 2) << "the picked stream stays picked";
    EXPECT_EQ(GetFocus(), Window->SGStreams->Handle()) << "the wheel moves no focus";
    Wheel(3);
    EXPECT_TRUE(PumpUntil([&] { return log->Row() == row; })) << "and back up: " << log->Row();

    // Over the stream grid, the wheel moves its pick as before.
    HoverAt(Middle(Window->SGStreams));
    Wheel(-1);
    EXPECT_TRUE(PumpUntil([&] { return Window->SGStreams->Row() == 3; })) << Window->SGStreams->Row();
}

// Values, not Bool: Xlib defines Bool as a macro.
INSTANTIATE_TEST_SUITE_P(WindowManager, MainWindowWheelX11Test, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& p) {
                             return p.param ? "Openbox" : "None";
                         });

// The Delete button's red cross, as the button's pixels on the screen.
constexpr unsigned long kCrossRed = 0xC81E1E;

// Delete does nothing for a stream that is not stopped: its cross is greyed while the stream
// is started and red again once it is stopped.
TEST_F(MainWindowStreamsX11Test, DeleteShowsItsGlyphGreyedWhileTheStreamIsStarted) {
    ASSERT_NO_FATAL_FAILURE(OpenWithStreams(1));
    ASSERT_NO_FATAL_FAILURE(ClickStreamRow(1));
    TskSkinSpeedButton* del = Window->SBDelete;
    ASSERT_TRUE(del->Enabled());
    const Grabbed stopped = Settled(del, "main-delete-enabled.ppm");
    const int red = Count(stopped, kCrossRed);
    EXPECT_GT(red, 30) << "the stopped stream's Delete shows its red cross";

    HoverAt(Middle(Window->SBPlayStop));
    ClickOnce();
    const TStationPtr station = Window->Runtime().StationList().Items(0);
    ASSERT_TRUE(PumpUntil([&] { return station->State.load() != ssStop && !del->Enabled(); }));
    HoverAt(Middle(Window->SGLog)); // no hover look on the buttons
    const Grabbed started = Settled(del, "main-delete-disabled.ppm");
    EXPECT_EQ(Count(started, kCrossRed), 0) << "no red is left of the cross";
    const COLORREF shadow = static_cast<COLORREF>(ColorToRGB(clBtnShadow));
    const unsigned long shadowRgb = (GetRValue(shadow) << 16) | (GetGValue(shadow) << 8) | GetBValue(shadow);
    EXPECT_GE(Count(started, shadowRgb), red) << "the cross's shape, greyed";

    HoverAt(Middle(Window->SBPlayStop));
    ClickOnce();
    ASSERT_TRUE(PumpUntil([&] { return station->State.load() == ssStop && del->Enabled(); }));
    HoverAt(Middle(Window->SGLog));
    EXPECT_EQ(Count(Settled(del, "main-delete-enabled-again.ppm"), kCrossRed), red) << "red again";
}

} // namespace
} // namespace vd::test
