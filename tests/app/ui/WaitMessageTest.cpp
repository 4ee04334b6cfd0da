// The wait message window and the state its owner keeps.
#include "app/ui/WaitMessage.h"
#include "app/ui/WaitMessageForm.h"
#include "skin/controls/SkinButton.h"
#include "skin/controls/SkinLabel.h"
#include "skin/controls/SkinPanel.h"

#include "LayoutChecks.h"
#include "tests/support/VclFixture.h"

namespace vd {
namespace {

// Clicks 10,10 inside the window's close button, converted to screen coordinates. The pump that
// follows lets the click and the window's closing run.
class WaitMessageTest : public test::VclTest {
protected:
    void PressClose() { PressCloseOf(Wait.Window()); }
    void PressCloseOf(TFShowMSG* w) {
        TskSkinButton* b = w->BTNClose;
        hb->Click(RawButton::Left, b->ClientToScreen({10, 10}));
        Pump();
    }

    // Per these tests, State() reads 1 while the window is up, -1 after the user closed it, and 0
    // otherwise.
    TWaitMessage Wait;
};

// A second Show reuses the open window and only replaces its text; the size and texts come from
// the form resource.
TEST_F(WaitMessageTest, TwoCallsShowOneWindowWithTheSecondText) {
    EXPECT_TRUE(Wait.Show("Waiting for the device"));
    TFShowMSG* first = Wait.Window();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(Wait.Show("Still waiting"));
    EXPECT_EQ(Wait.Window(), first);
    EXPECT_EQ(first->Txt->Caption(), "Still waiting");
    EXPECT_EQ(Wait.State(), 1);
    EXPECT_TRUE(first->Visible());
    EXPECT_EQ(first->Caption(), "Message");
    EXPECT_EQ(first->ClientWidth(), 521);
    EXPECT_EQ(first->ClientHeight(), 126);
    EXPECT_EQ(first->BTNClose->Caption(), "Close");
}

// A user's close is reported once. The next Show returns false, shows nothing and resets State to
// 0; the Show after that opens a new window.
TEST_F(WaitMessageTest, ClosedByTheUserEndsTheWaitingOnce) {
    ASSERT_TRUE(Wait.Show("Waiting"));
    PressClose();
    EXPECT_EQ(Wait.State(), -1);
    EXPECT_EQ(Wait.Window(), nullptr);
    EXPECT_EQ(Screen->FormCount(), 0); // the window freed itself

    EXPECT_FALSE(Wait.Show("Waiting again"));
    EXPECT_EQ(Wait.Window(), nullptr);
    EXPECT_EQ(Wait.State(), 0);

    EXPECT_TRUE(Wait.Show("A new wait"));
    ASSERT_NE(Wait.Window(), nullptr);
    EXPECT_EQ(Wait.Window()->Txt->Caption(), "A new wait");
}

// Close with no window only resets the state. With a window, the form count drops only after Pump,
// so the window is freed while messages are processed.
TEST_F(WaitMessageTest, CloseTakesTheWindowAway) {
    Wait.Close(); // no window: only the state
    EXPECT_EQ(Wait.State(), 0);

    ASSERT_TRUE(Wait.Show("Waiting"));
    Wait.Close();
    Pump();
    EXPECT_EQ(Wait.State(), 0);
    EXPECT_EQ(Wait.Window(), nullptr);
    EXPECT_EQ(Screen->FormCount(), 0);
    EXPECT_TRUE(Wait.Show("Next")); // closed by the program: not a user's cancel
}

// The window lives on when its owner goes first, and its close then touches nothing of the owner.
TEST_F(WaitMessageTest, AWindowOutlivesItsOwner) {
    TFShowMSG* w = nullptr;
    {
        TWaitMessage owner;
        ASSERT_TRUE(owner.Show("Waiting"));
        w = owner.Window();
    }
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->Visible());
    PressCloseOf(w);
    EXPECT_EQ(Screen->FormCount(), 0);
}

// Pump lets the layout settle before the sizes taken from the form resource are checked, and the
// layout check must then find no problems.
TEST_F(WaitMessageTest, LayoutFromItsFormResource) {
    ASSERT_TRUE(Wait.Show("Waiting"));
    Pump();
    TFShowMSG* w = Wait.Window();
    EXPECT_EQ(w->Name(), "FShowMSG");
    EXPECT_EQ(w->Txt->Width(), 502);
    EXPECT_EQ(w->Txt->Height(), 49);
    EXPECT_EQ(w->BottomPanel->Height(), 42);
    EXPECT_EQ(test::LayoutProblems(w), std::vector<std::string>{});
}

} // namespace
} // namespace vd
