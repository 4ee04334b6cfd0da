// Alignment when placing one child changes another: a view that wants a bar beside it once it
// is too short for its content, as the skinned grids do with their scroll bars.
#include "tests/support/VclFixture.h"

#include "platform/vcl/CustomControl.h"

#include <string>

namespace vd::test {
namespace {

class AlignmentTest : public VclTest {
protected:
    void SetUp() override {
        VclTest::SetUp();
        Form = NewForm({0, 0, 300, 200});
        Bar = new TCustomControl(Form);
        Bar->SetBounds(280, 0, 20, 200);
        Bar->SetAlign(alRight);
        Bar->SetParent(Form);
        View = new TCustomControl(Form);
        View->SetAlign(alClient);
        View->SetParent(Form);
    }
    TForm* Form = nullptr;
    TCustomControl* Bar = nullptr;
    TCustomControl* View = nullptr;
};

// The bar shown or hidden while the form places the view is placed in the same alignment, and
// the view gives it room or takes back its strip: growing and shrinking in turn, never a size
// that the next resize happens to put right.
TEST_F(AlignmentTest, ABarTheViewShowsOrHidesWhileBeingPlacedIsPlacedToo) {
    // The view's content is 150 pixels tall.
    View->OnResize = [this](TObject*) { Bar->SetVisible(View->Height() < 150); };
    Form->Show();
    Pump();
    for (int height : {100, 300, 120, 400, 149, 150, 60}) {
        SCOPED_TRACE("height " + std::to_string(height));
        Form->SetBounds(0, 0, 300, height);
        Pump();
        const bool wanted = height < 150;
        ASSERT_EQ(Bar->Visible(), wanted);
        if (wanted) {
            EXPECT_EQ(Bar->BoundsRect(), (TRect{280, 0, 300, height}))
                << "the bar where the view left it room";
            EXPECT_EQ(View->BoundsRect(), (TRect{0, 0, 280, height}));
        } else {
            EXPECT_EQ(View->BoundsRect(), (TRect{0, 0, 300, height})) << "a strip left where the bar was";
        }
    }
}

// Children that undo each other's change on every placing cannot keep the alignment going.
TEST_F(AlignmentTest, ChildrenThatKeepChangingEachOtherEndTheAlignment) {
    Form->Show();
    Pump();
    int toggles = 0;
    // Stops by itself after a while, so that a broken bound fails instead of hanging.
    View->OnResize = [&](TObject*) {
        if (++toggles < 1000) Bar->SetVisible(!Bar->Visible());
    };
    Form->SetBounds(0, 0, 300, 120);
    Pump();
    EXPECT_LT(toggles, 20);
    EXPECT_EQ(Form->ClientHeight(), 120);
}

} // namespace
} // namespace vd::test
