// The caption objects' part against a fake frame, with no other part: without a skin it makes the
// default buttons the border icons allow and lays them out on the plain caption; a click on a
// button hands the frame its command, the system-menu button opens the frame's system menu, and
// the buttons show what the frame tells them of its state.
#include "tests/skin/form/frame/objects/FakeFrameHost.h"

namespace vd::test {
namespace {

TEST_F(FrameObjectsHostTest, AClickOnAButtonHandsTheFrameItsCommand) {
    const std::string close = "command " + std::to_string(cmClose);
    // The close button runs its command after its release event: closing may free the form.
    const struct {
        const char* name;
        Log events;
    } buttons[] = {{"closebutton", {"up closebutton", close}},
                   {"maxbutton", {"command " + std::to_string(cmMaximize), "up maxbutton"}},
                   {"minbutton", {"command " + std::to_string(cmMinimize), "up minbutton"}},
                   {"rollupbutton", {"command " + std::to_string(cmRollUp), "up rollupbutton"}},
                   {"traybutton", {"command " + std::to_string(cmMinimizeToTray), "up traybutton"}}};
    for (const auto& b : buttons) {
        Frame->Events.clear();
        Click(CentreOf(b.name));
        EXPECT_EQ(Frame->Events, b.events) << b.name;
    }
}

TEST_F(FrameObjectsHostTest, APressReleasedElsewhereRunsNothing) {
    Send(WM_NCMOUSEMOVE, CentreOf("maxbutton"));
    Send(WM_NCLBUTTONDOWN, CentreOf("maxbutton"));
    // The track timer's tick finds the pointer off the button.
    Objects->Track(150, 100, true);
    Send(WM_NCLBUTTONUP, {150, 100});
    EXPECT_EQ(Frame->Events, Log{});
}

TEST_F(FrameObjectsHostTest, TheSystemMenuButtonOpensTheFramesSystemMenuAndADoubleClickCloses) {
    Click(CentreOf("sysmenubutton"));
    EXPECT_EQ(Frame->Events, (Log{"system menu", "up sysmenubutton"}));
    Objects->MenuClosed();
    Frame->Events.clear();
    Send(WM_NCLBUTTONDBLCLK, CentreOf("sysmenubutton"));
    ASSERT_FALSE(Frame->Events.empty());
    EXPECT_EQ(Frame->Events.back(), "command " + std::to_string(cmClose));
}

// The buttons follow the border icons the frame gives, and lie right to left from the close
// button on the plain caption, the system-menu button at the left.
TEST_F(FrameObjectsHostTest, TheBorderIconsChooseTheButtonsAndTheirPlaces) {
    Frame->Icons = skbiSystemMenu | skbiMaximize;
    Objects->ApplyBorderIcons();
    Objects->LayoutDefaultButtons();
    auto visible = [&](const char* name) {
        TskActiveSkinObject* o = Objects->FindObject(name);
        return o && o->Visible && o->Enabled;
    };
    EXPECT_TRUE(visible("closebutton"));
    EXPECT_TRUE(visible("maxbutton"));
    EXPECT_FALSE(visible("minbutton"));
    EXPECT_FALSE(visible("rollupbutton"));
    EXPECT_FALSE(visible("traybutton"));
    const TRect close = Objects->FindObject("closebutton")->ObjectRect;
    const TRect max = Objects->FindObject("maxbutton")->ObjectRect;
    EXPECT_EQ(close.Right, Form->Width() - 3);
    EXPECT_EQ(max.Right, close.Left);
    EXPECT_EQ(Objects->FindObject("sysmenubutton")->ObjectRect.Left, 3);
    // A hidden button is no target.
    Frame->Events.clear();
    Click(CentreOf("minbutton"));
    EXPECT_EQ(Frame->Events, Log{});
}

} // namespace
} // namespace vd::test
