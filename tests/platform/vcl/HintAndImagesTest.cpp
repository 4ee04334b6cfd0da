/*
 * Checks hint timing, placement and activation, and how the image list draws masked and disabled
 * images. Hint timing runs on the harness clock with auto-advance turned off, so only the explicit
 * Advance calls move time.
 */
#include "tests/support/VclFixture.h"

#include "platform/gfx/Gdi.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/HintWindow.h"
#include "platform/vcl/ImageList.h"

namespace vd::test {
namespace {

TEST_F(VclTest, HintShowsAfterThePauseAndHidesAfterTheHidePause) {
    TForm* form = NewForm({0, 0, 200, 200});
    auto* bevel = new TBevel(form);
    bevel->SetParent(form);
    bevel->SetBounds(10, 10, 50, 50);
    bevel->SetHint("Level meter");
    bevel->SetShowHint(true);
    form->Show();
    Pump();
    // With auto-advance off, the pumps do not move time on their own.
    hb->SetAutoAdvance(false);
    hb->MouseMove({20, 20});
    Pump();
    // At 499 ms no hint is up yet; the next millisecond crosses the 500 ms pause.
    hb->Advance(499);
    Pump();
    EXPECT_TRUE(!Application->HintWindow() || !Application->HintWindow()->IsShowing());
    hb->Advance(1);
    Pump();
    ASSERT_NE(Application->HintWindow(), nullptr);
    THintWindow* hint = Application->HintWindow();
    EXPECT_TRUE(hint->IsShowing());
    EXPECT_EQ(hint->Caption(), "Level meter");
    EXPECT_NE(GetActiveWindow(), hint->Handle()) << "a hint never takes activation";
    EXPECT_EQ(GetActiveWindow(), form->Handle());
    EXPECT_TRUE(GetWindowLong(hint->Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST);
    // After 2500 ms more the hint must be hidden again.
    hb->Advance(2500);
    Pump();
    EXPECT_FALSE(hint->IsShowing());
    // Refused by OnShowHint: nothing shown.
    Application->OnShowHint = [](String&, bool& can, TControl*) { can = false; };
    // Leaving the bevel and coming back restarts the hint wait.
    hb->MouseMove({150, 150});
    hb->MouseMove({20, 20});
    Pump();
    hb->Advance(600);
    Pump();
    EXPECT_FALSE(hint->IsShowing());
    Application->OnShowHint = nullptr;
    hb->SetAutoAdvance(true);
}

TEST_F(VclTest, HintRectFitsTheTextAndStaysOnScreen) {
    auto* hint = new THintWindow(nullptr);
    const TRect r = hint->CalcHintRect(300, "Hint");
    EXPECT_GT(r.Width(), 6);
    EXPECT_GT(r.Height(), 2);
    // Requested 10 pixels from the right edge: the hint must be moved left to fit while keeping
    // its width.
    hint->ActivateHint(Bounds(Screen->Width() - 10, 100, r.Width(), r.Height()), "Hint");
    const TRect placed = GetWindowRect(hint->Handle());
    EXPECT_LE(placed.Right, Screen->Width());
    EXPECT_EQ(placed.Width(), r.Width());
    hint->Free();
}

TEST_F(VclTest, ImageListDrawsMaskedAndDisabled) {
    TImageList list(nullptr);
    list.SetSize(4, 4);
    // An 8x4 strip in a 4x4 list yields two images: index 0 holds the red square, index 1 the blue
    // one.
    TBitmap strip(8, 4);
    strip.Canvas().Brush().Color = clFuchsia;
    strip.Canvas().FillRect({0, 0, 8, 4});
    strip.Canvas().Brush().Color = clRed;
    strip.Canvas().FillRect({1, 1, 3, 3});
    strip.Canvas().Brush().Color = clBlue;
    strip.Canvas().FillRect({5, 0, 7, 2});
    EXPECT_EQ(list.Add(strip), 0);
    EXPECT_EQ(list.Count(), 2);
    TBitmap target(10, 10);
    target.Canvas().Brush().Color = clWhite;
    target.Canvas().FillRect({0, 0, 10, 10});
    list.Draw(target.Canvas(), 0, 0, 0, true);
    EXPECT_EQ(target.Canvas().Pixel(0, 0), clWhite) << "the bottom-left colour is transparent";
    EXPECT_EQ(target.Canvas().Pixel(1, 1), clRed);
    // Image 1 drawn disabled shows the button shadow and highlight colours instead of its own.
    list.Draw(target.Canvas(), 5, 5, 1, false);
    EXPECT_EQ(target.Canvas().Pixel(6, 5), static_cast<TColor>(ColorToRGB(clBtnShadow)));
    EXPECT_EQ(target.Canvas().Pixel(8, 7), static_cast<TColor>(ColorToRGB(clBtnHighlight)));
    // Deleting index 0 moves the blue image down to index 0.
    list.Delete(0);
    EXPECT_EQ(list.Count(), 1);
    TBitmap one;
    ASSERT_TRUE(list.GetBitmap(0, one));
    EXPECT_EQ(one.Canvas().Pixel(1, 0), clBlue);
    EXPECT_FALSE(list.GetBitmap(5, one));
}

} // namespace
} // namespace vd::test
