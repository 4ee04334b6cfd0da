// The parts that reach the application do so only through the frame, here a fake: minimizing the
// main form, the menu-bar mode's message hook, the icon of a form without one.
#include "skin/form/frame/parts/FrameGeometry.h"
#include "skin/form/frame/parts/FrameMenuMode.h"
#include "skin/form/frame/parts/FramePainter.h"
#include "skin/form/frame/parts/FrameStates.h"
#include "skin/form/frame/parts/FrameSystemMenu.h"
#include "tests/skin/form/frame/objects/FakeFrameHost.h"

namespace vd::test {
namespace {

// The parts that need the application, made with the fake as the real frame makes them.
class FramePartsHostTest : public FrameObjectsHostTest {
protected:
    void SetUp() override {
        FrameObjectsHostTest::SetUp();
        States = std::make_unique<TskFrameStates>(*Frame);
        Geometry = std::make_unique<TskFrameGeometry>(*Frame, *States);
        Painter = std::make_unique<TskFramePainter>(*Frame, *Objects, *Geometry, *States);
        SystemMenu = std::make_unique<TskFrameSystemMenu>(*Frame, *States);
        Menus = std::make_unique<TskFrameMenuMode>(*Frame, *Objects, *SystemMenu);
    }
    void TearDown() override {
        Menus.reset();
        SystemMenu.reset();
        Painter.reset();
        Geometry.reset();
        States.reset();
        FrameObjectsHostTest::TearDown();
    }

    std::unique_ptr<TskFrameStates> States;
    std::unique_ptr<TskFrameGeometry> Geometry;
    std::unique_ptr<TskFramePainter> Painter;
    std::unique_ptr<TskFrameSystemMenu> SystemMenu;
    std::unique_ptr<TskFrameMenuMode> Menus;
};

// The fake's form is the main form: minimizing it minimizes the application and nothing else (the
// form's own OnMinimize stays quiet: the application's tells of it), and the frame keeps its
// state and its place.
TEST_F(FramePartsHostTest, MinimizingTheMainFormMinimizesTheApplicationThroughTheFrame) {
    const TRect bounds = Form->BoundsRect();
    Frame->Options.OnMinimize = [this](TObject*) { Frame->Events.push_back("form minimized"); };
    States->SetWindowState(skwsMinimized);
    EXPECT_EQ(Frame->Events, Log{"minimize application"});
    EXPECT_EQ(States->WindowState(), skwsNormal);
    EXPECT_EQ(Form->BoundsRect(), bounds);
}

// The menu-bar mode sees the application's messages through the hook it gave the frame: the wheel
// is dropped, Escape leaves the mode, and the hook goes with it.
TEST_F(FramePartsHostTest, MenuBarModeHooksTheApplicationsMessagesThroughTheFrame) {
    Menus->EnterMenuBarMode(nullptr);
    ASSERT_EQ(Frame->Events, Log{"hook"});
    ASSERT_TRUE(Frame->AppHook);
    // A copy: the hook takes itself away while it runs.
    const std::function<void(MSG&, bool&)> hook = Frame->AppHook;
    MSG wheel{};
    wheel.message = WM_MOUSEWHEEL;
    bool handled = false;
    hook(wheel, handled);
    EXPECT_TRUE(handled);
    EXPECT_TRUE(Menus->MenuBarMode());
    MSG escape{};
    escape.message = WM_KEYDOWN;
    escape.wParam = VK_ESCAPE;
    handled = false;
    hook(escape, handled);
    EXPECT_TRUE(handled);
    EXPECT_FALSE(Menus->MenuBarMode());
    EXPECT_EQ(Frame->Events, (Log{"hook", "unhook"}));
    EXPECT_FALSE(Frame->AppHook);
}

// A form without an icon of its own shows the application's, as the frame gives it, else the
// system's.
TEST_F(FramePartsHostTest, AFormWithoutAnIconShowsTheApplicationsIconFromTheFrame) {
    Frame->AppIcon = LoadIcon(nullptr, IDI_QUESTION);
    EXPECT_EQ(Painter->SmallFormIcon(), Frame->AppIcon);
    Frame->AppIcon = nullptr;
    EXPECT_EQ(Painter->SmallFormIcon(), LoadIcon(nullptr, IDI_APPLICATION));
}

} // namespace
} // namespace vd::test
