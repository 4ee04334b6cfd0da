/*
 * Tests TskSkinToolBar. Bar() builds a scrolling bar holding speed buttons 25 pixels wide placed
 * every 30 pixels, sizes it, and shows the form. Nc sends non-client messages at a client-relative
 * x to stand in for hit tests and presses on the scroll buttons. The tests cover defaults, images,
 * overflow, clamped steps, timer and hover scrolling, widening, and skinned scroll buttons and
 * faces.
 */
#include "skin/controls/SkinToolBar.h"
#include "SkinFixture.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/ImageList.h"
#include "skin/controls/SkinSpeedButton.h"

namespace vd::test {
namespace {

class ToolBars : public SkinTest {
protected:
    // For n buttons the content ends at (n - 1) * 30 + 25. With 3 buttons that is 85, which fits
    // 100 pixels; with 8 it is 235, which does not.
    TskSkinToolBar* Bar(int width, int buttons) {
        auto* bar = new TskSkinToolBar(Form);
        bar->SetParent(Form);
        bar->CanScroll = true;
        for (int i = 0; i < buttons; ++i) {
            auto* b = new TskSkinSpeedButton(Form);
            b->SetParent(bar);
            b->SetBounds(i * 30, 0, 25, 25);
        }
        bar->SetBounds(0, 0, width, 30);
        Show();
        return bar;
    }
    // A hit test packs the screen point with x in the low word and y in the high word of lParam.
    // Other messages pass a hit code in wParam: 119 left of the client area and 120 otherwise, the
    // codes the bar returns for its two scroll buttons.
    LRESULT Nc(TskSkinToolBar* bar, UINT msg, int x) {
        const TPoint s = bar->ClientToScreen({x, 5});
        if (msg == WM_NCHITTEST) return bar->Perform(msg, 0, LPARAM((s.Y & 0xFFFF) << 16 | (s.X & 0xFFFF)));
        return bar->Perform(msg, WPARAM(x < 0 ? 119 : 120), 0);
    }
};

// A timer interval of zero or below is refused and the interval stays at 50; a negative offset
// becomes 0. A plain child is centred vertically: 41 / 2 - 9 / 2 = 20 - 4 = 16.
TEST_F(ToolBars, NewToolBarDefaults) {
    auto* bar = new TskSkinToolBar(Form);
    bar->SetParent(Form);
    EXPECT_EQ(bar->Height(), 25);
    EXPECT_EQ(bar->BorderStyle(), bvNone);
    EXPECT_TRUE(bar->AdjustControls());
    EXPECT_FALSE(bar->ScrollButtonsShown());
    bar->SetScrollTimerInterval(0);
    bar->SetScrollTimerInterval(-5);
    EXPECT_EQ(bar->ScrollTimerInterval(), 50);
    bar->SetScrollOffset(-1);
    EXPECT_EQ(bar->ScrollOffset(), 0);
    auto* plain = new TBevel(Form);
    plain->SetParent(bar);
    plain->SetBounds(5, 0, 10, 9);
    bar->SetBounds(0, 0, 200, 41);
    EXPECT_EQ(plain->Top(), 41 / 2 - 9 / 2) << "plain children are centred";
}

// A button takes its image from the bar's list: Margin pixels from its left edge, or centred
// while the margin is -1.
TEST_F(ToolBars, AButtonsImageFromTheBarSitsAtItsMargin) {
    // An 8x8 lime image. imageLeft scans row 12 of the button for the first lime pixel, which
    // gives the image's left edge.
    auto* images = new TImageList(Form);
    images->SetSize(8, 8);
    TBitmap picture;
    picture.SetSize(8, 8);
    picture.Canvas().Brush().Color = clLime;
    picture.Canvas().FillRect({0, 0, 8, 8});
    picture.Canvas().SetPixel(0, 7, clBlue); // the transparent colour
    images->Add(picture);
    TskSkinToolBar* bar = Bar(200, 1);
    bar->SetImages(images);
    auto* b = static_cast<TskSkinSpeedButton*>(bar->Controls(0));
    b->SetBounds(0, 0, 40, 25);
    b->SetImageIndex(0);
    auto imageLeft = [&] {
        for (int x = 0; x < 40; ++x)
            if (Probe(b, x, 12) == ColorToRGB(clLime)) return x;
        return -1;
    };
    EXPECT_EQ(imageLeft(), 16) << "centred: (40 - 8) / 2";
    b->SetMargin(3);
    EXPECT_EQ(imageLeft(), 3);
}

// Eight buttons overflow, so 24 pixels become scroll buttons, leaving a client width of 76.
// ScrollMax is the content's last pixel, 8 * 30 - 5 - 1 = 234.
TEST_F(ToolBars, OverflowShowsScrollButtonsThatAnswerTheirHitCodes) {
    auto* bar = Bar(100, 3);
    EXPECT_FALSE(bar->ScrollButtonsShown()) << "three buttons fit";
    bar->Free();
    bar = Bar(100, 8);
    ASSERT_TRUE(bar->ScrollButtonsShown());
    EXPECT_EQ(bar->ClientWidth(), 100 - 24);
    EXPECT_EQ(Nc(bar, WM_NCHITTEST, -5), 119);
    EXPECT_EQ(Nc(bar, WM_NCHITTEST, 80), 120);
    EXPECT_EQ(bar->ScrollMax(), 8 * 30 - 5 - 1);
}

// A click on the right scroll button scrolls by one client width (76) when the button is released,
// and the children shift left by the same amount. Forward steps stop at 234 - 76 + 1 = 159. With
// an offset of 10, each backward step moves 10, and thirty such steps end at 0 with the first
// button back in place.
TEST_F(ToolBars, StepsAreClampedAndAClickScrollsOnRelease) {
    auto* bar = Bar(100, 8);
    auto* first = bar->Controls(0);
    const int left0 = first->Left();
    Nc(bar, WM_NCLBUTTONDOWN, 80);
    Nc(bar, WM_NCLBUTTONUP, 80);
    EXPECT_EQ(bar->ScrollPosition(), 76) << "one client width";
    EXPECT_EQ(first->Left(), left0 - 76);
    for (int i = 0; i < 5; ++i)
        bar->ScrollStep(2);
    EXPECT_EQ(bar->ScrollPosition(), bar->ScrollMax() - bar->ClientWidth() + 1) << "never past the last page";
    bar->SetScrollOffset(10);
    bar->ScrollStep(1);
    EXPECT_EQ(bar->ScrollPosition(), bar->ScrollMax() - bar->ClientWidth() + 1 - 10);
    for (int i = 0; i < 30; ++i)
        bar->ScrollStep(1);
    EXPECT_EQ(bar->ScrollPosition(), 0);
    EXPECT_EQ(first->Left(), left0);
}

// The press itself does not scroll; each 50 ms tick moves 10, giving 30 after three ticks. Release
// adds one more step and stops the timer. With HotScroll on, hovering the left scroll button
// scrolls back 10 per tick until a client-area mouse move stops it.
TEST_F(ToolBars, HeldAndHotButtonsScrollByTheTimer) {
    auto* bar = Bar(100, 8);
    bar->SetScrollOffset(10);
    hb->SetAutoAdvance(false);
    Nc(bar, WM_NCLBUTTONDOWN, 80);
    for (int i = 0; i < 3; ++i) {
        hb->Advance(50);
        Pump();
    }
    EXPECT_EQ(bar->ScrollPosition(), 30);
    Nc(bar, WM_NCLBUTTONUP, 80);
    EXPECT_EQ(bar->ScrollPosition(), 40) << "one more step on release";
    hb->Advance(200);
    Pump();
    EXPECT_EQ(bar->ScrollPosition(), 40);
    bar->HotScroll = true;
    Nc(bar, WM_NCMOUSEMOVE, -5);
    for (int i = 0; i < 2; ++i) {
        hb->Advance(50);
        Pump();
    }
    EXPECT_EQ(bar->ScrollPosition(), 20) << "hovering scrolls";
    bar->Perform(WM_MOUSEMOVE, 0, 0);
    hb->Advance(200);
    Pump();
    EXPECT_EQ(bar->ScrollPosition(), 20) << "back in the client area it stops";
}

// Widening to 300 lets all 235 pixels of content fit, so the scroll buttons go away and the
// position returns to 0.
TEST_F(ToolBars, WideningWhileScrolledBringsTheContentBack) {
    auto* bar = Bar(100, 8);
    bar->SetScrollOffset(40);
    bar->ScrollStep(2);
    EXPECT_EQ(bar->ScrollPosition(), 40);
    bar->SetBounds(0, 0, 300, 30);
    EXPECT_FALSE(bar->ScrollButtonsShown()) << "everything fits";
    EXPECT_EQ(bar->ScrollPosition(), 0);
    EXPECT_EQ(bar->Controls(0)->Left(), 0);
}

// The probe at x=-6 reads the non-client area left of the client area, where a scroll button is
// drawn. The 22 characters replaced are exactly "10=resizebutton:button", so the record becomes a
// bevel and the plain button face is drawn instead.
TEST_F(ToolBars, ScrollButtonsUseTheResizeButtonOnlyWhenItIsAButtonRecord) {
    auto* bar = Bar(100, 8);
    bar->SetSkinData(Skin);
    bar->UpdateScrollRange();
    ASSERT_TRUE(bar->ScrollButtonsShown());
    bar->Perform(WM_NCPAINT, 1, 0);
    EXPECT_EQ(Probe(bar, -6, 3), kEdge[0]) << "composed from the resize-button record";
    std::string ini = TestSkinIni();
    ini.replace(ini.find("10=resizebutton:button"), 22, "10=resizebutton:bevel\r\n");
    auto other = TestStoredSkin(ini);
    Skin->LoadStoredSkin(other.get());
    ASSERT_FALSE(Skin->Empty());
    bar->Perform(WM_NCPAINT, 1, 0);
    EXPECT_EQ(Probe(bar, -6, 3), ColorToRGB(clBtnFace)) << "a record of another kind: the plain button";
}

// A three-part face drops its ends while the content scrolls, and gets them back when it fits.
TEST_F(ToolBars, ScrollingThreePartFaceShowsOnlyItsMiddle) {
    // Adds a 32nd record, a panel face with left and right points at 4 and 16. That gives the face
    // three parts, which the bar reports as resize kind 2. The buttons start at x=10, so the probe
    // at x=1 reads the face itself rather than a button.
    std::string ini = TestSkinIni();
    ini.replace(ini.find("count=31\r\n"), 10, "count=32\r\n31=htoolpanel:panel\r\n");
    ini += "[htoolpanel]\r\npictureindex=0\r\nskinrect=0,0,20,20\r\nlefttoppoint=4,0\r\n"
           "righttoppoint=16,0\r\nclientrect=4,0,16,20\r\n";
    auto stored = TestStoredSkin(ini);
    Skin->LoadStoredSkin(stored.get());
    ASSERT_FALSE(Skin->Empty()) << Skin->LastLoadError();
    auto* bar = new TskSkinToolBar(Form);
    bar->SetParent(Form);
    bar->CanScroll = true;
    for (int i = 0; i < 8; ++i) {
        auto* b = new TskSkinSpeedButton(Form);
        b->SetParent(bar);
        b->SetBounds(10 + i * 30, 0, 25, 25);
    }
    bar->SetBounds(0, 0, 100, 30);
    Show();
    bar->SetSkinDataName("htoolpanel");
    bar->SetSkinData(Skin);
    bar->UpdateScrollRange();
    ASSERT_TRUE(bar->ScrollButtonsShown());
    ASSERT_EQ(bar->SkinResizeKind(), 2);
    bar->Repaint();
    EXPECT_EQ(Probe(bar, 1, 2), kEdge[0]) << "the middle, not the left end";
    bar->SetBounds(0, 0, 400, 30);
    ASSERT_FALSE(bar->ScrollButtonsShown());
    bar->Repaint();
    EXPECT_EQ(Probe(bar, 1, 2), kRed) << "the whole face again";
}

} // namespace
} // namespace vd::test
