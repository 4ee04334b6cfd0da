// The main window with the program's own skin on a private Xvfb, made larger and then shrunk back
// past its smallest size by a drag of its frame's corner: the groups' captions, and every other
// pixel, are what a full repaint shows. Each picture is kept as artefacts/main-resize-*.ppm to
// be judged by eye.
#include <gtest/gtest.h>

#include "app/core/Language.h"
#include "app/ui/main/ConsoleRuntime.h"
#include "platform/rtl/FileUtils.h"
#include "platform/win/x11/X11Backend.h"
#include "skin/controls/SkinPanel.h"
#include "tests/support/X11Kit.h"

#include "MainWindowScreenFixture.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

// After Xlib: its macros clash with the window system's names.

#include <set>

namespace vd::test {
namespace {

class MainWindowResizeX11Test : public MainWindowScreenTest {
protected:
    // The window's settled picture, kept under artefacts/.
    Grabbed Shot(const char* file) {
        Grabbed image = GrabSettled(Window->Handle(), file);
        ForceDirectories("artefacts");
        if (!image.Empty()) {
            EXPECT_TRUE(image.SavePpm(String("artefacts/") + file));
        }
        return image;
    }
    // The user drags the window's bottom-right corner by (dx, dy) in a few steps. The frame's
    // sizing loop runs inside the pump: the whole drag is queued on the server first.
    void DragCorner(int dx, int dy) {
        const TRect r = GetWindowRect(Window->Handle());
        const TPoint from{r.Right - 2, r.Bottom - 2};
        HoverAt(from);
        XTestFakeButtonEvent(Observer, 1, True, CurrentTime);
        for (int step = 1; step <= 8; ++step)
            XTestFakeMotionEvent(Observer, -1, from.X + dx * step / 8, from.Y + dy * step / 8, CurrentTime);
        XTestFakeButtonEvent(Observer, 1, False, CurrentTime);
        XSync(Observer, False);
        for (int i = 0; i < 5; ++i)
            PumpWaiting();
    }
    // The caption strip of a group (its top 20 rows, its left 80 columns) as the window shows it.
    static std::vector<unsigned long> Caption(const Grabbed& image, TWinControl* form, TskSkinPanel* group) {
        const TPoint o = group->ClientToScreen({0, 0});
        const TRect w = GetWindowRect(form->Handle());
        const TRect bar = group->CaptionArea();
        std::vector<unsigned long> pixels;
        for (int y = bar.Top; y < bar.Bottom; ++y)
            for (int x = bar.Left; x < std::min<int>(bar.Right, bar.Left + 80); ++x)
                pixels.push_back(image.At(o.X - w.Left + x, o.Y - w.Top + y) & 0xFFFFFF);
        return pixels;
    }
};

TEST_F(MainWindowResizeX11Test, GrowingThenShrinkingRepaintsTheGroupCaptions) {
    ASSERT_NO_FATAL_FAILURE(OpenWindow());
    // The windows the console opens (settings, wait window) load the main window's skin.
    const TskCompressedStoredSkin* skin = Window->skCompressedStoredSkin1;
    EXPECT_EQ(Window->Runtime().SettingsServices().Skin, skin);
    EXPECT_EQ(Window->Runtime().Device().WaitMessage().Skin(), skin);
    // Room to grow on the 1024 x 768 screen.
    Window->SetBounds(20, 20, Window->Width(), Window->Height());
    const TRect start = GetWindowRect(Window->Handle());
    const Grabbed before = Shot("main-resize-start.ppm");
    ASSERT_FALSE(before.Empty());
    const auto logBefore = Caption(before, Window, Window->Pan_Log);
    const auto streamsBefore = Caption(before, Window, Window->Pan_Streams);
    ASSERT_GT(std::set<unsigned long>(logBefore.begin(), logBefore.end()).size(), 1u) << "the text shows";

    DragCorner(300, 250);
    (void)Shot("main-resize-large.ppm");
    DragCorner(-500, -450);
    const Grabbed after = Shot("main-resize-back.ppm");
    ASSERT_FALSE(after.Empty());
    EXPECT_EQ(GetWindowRect(Window->Handle()), start);
    EXPECT_EQ(Caption(after, Window, Window->Pan_Log), logBefore) << "the \"Log\" caption";
    EXPECT_EQ(Caption(after, Window, Window->Pan_Streams), streamsBefore) << "the \"Streams\" caption";

    // Nothing else is left of an earlier size either: a full repaint changes no pixel.
    RedrawWindow(Window->Handle(), nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    const Grabbed redrawn = Shot("main-resize-redrawn.ppm");
    ASSERT_FALSE(redrawn.Empty());
    int stale = 0;
    for (int y = 0; y < start.Height(); ++y)
        for (int x = 0; x < start.Width(); ++x)
            stale += after.At(x, y) != redrawn.At(x, y);
    EXPECT_EQ(stale, 0) << "pixels that only the full repaint put right";
}

} // namespace
} // namespace vd::test
