/*
 * Tests where a button places its glyph and caption, then the skinned speed button and the
 * windowed skinned button. The buttons are checked by probing pixels for each state's look and by
 * counting clicks under press, repeat and group rules. Other tests step through glyph strips,
 * greyed glyphs, morph and animation, and cover dialog keys and repaints on property writes. The
 * Buttons fixture counts OnClick calls in Clicks, and BothKinds runs the shared press, repeat and
 * group tests once for each of the two button classes. Tests that measure timing turn off
 * automatic advancing, so each Advance followed by Pump is one controlled tick.
 */
#include "SkinFixture.h"
#include "platform/vcl/Form.h"
#include "skin/controls/SkinButton.h"
#include "skin/controls/SkinButtonLayout.h"
#include "skin/controls/SkinPaint.h"
#include "skin/controls/SkinScrollBar.h"
#include "skin/controls/SkinSpeedButton.h"

#include <functional>
#include <type_traits>

namespace vd::test {
namespace {

TEST(SkinButtonLayoutTest, CentredAndMarginPositions) {
    const TRect r{0, 0, 100, 40}; // cx 50, cy 20
    struct Case {
        TskButtonLayout Layout;
        int Margin;
        TskGlyphTextPos Want;
    };
    // Glyph 16 x 16, text 30 x 14, spacing 4.
    const Case cases[] = {
        {blGlyphLeft, -1, {50 + 25 - 30, 20 - 7, 50 - 25, 20 - 8}},
        {blGlyphRight, -1, {50 - 25, 20 - 7, 50 + 25 - 16, 20 - 8}},
        {blGlyphTop, -1, {50 - 15, 20 + 17 - 14, 50 - 8, 20 - 17}},
        {blGlyphBottom, -1, {50 - 15, 20 - 17, 50 - 8, 20 + 17 - 16}},
        {blGlyphLeft, 3, {3 + 16 + 4, 13, 3, 12}},
        {blGlyphRight, 3, {100 - 16 - 3 - 4 - 30, 13, 100 - 16 - 3, 12}},
        {blGlyphTop, 3, {35, 3 + 16 + 4, 42, 3}},
        {blGlyphBottom, 3, {35, 40 - 16 - 3 - 4 - 14, 42, 40 - 16 - 3}},
    };
    // A worked case, blGlyphLeft centred: glyph, spacing and text are 16 + 4 + 30 = 50 wide, so
    // the glyph starts at 50 - 25 = 25 and the text ends at 75 and starts at 45. Vertically the
    // text goes to 20 - 7 = 13 and the glyph to 20 - 8 = 12. With a margin of 3 the glyph is
    // pinned 3 from its edge, and the text follows it after the 4 of spacing.
    for (const Case& c : cases)
        EXPECT_EQ(CalcGlyphAndTextPos(c.Layout, r, 16, 16, 30, 14, 4, c.Margin), c.Want)
            << int(c.Layout) << " margin " << c.Margin;
    // Without a glyph, a centred caption is offset by half the spacing.
    EXPECT_EQ(CalcGlyphAndTextPos(blGlyphLeft, r, 0, 0, 30, 14, 4, -1).TextX, 50 + 17 - 30);
    // With margin 0 and no glyph, the text starts one spacing (4) from the left edge.
    EXPECT_EQ(CalcGlyphAndTextPos(blGlyphLeft, r, 0, 0, 30, 14, 4, 0).TextX, 4);
}

// Adds an OnClick counter and a maker for speed buttons that are parented and placed but not
// skinned; each test attaches the skin itself where it needs one.
class Buttons : public SkinTest {
protected:
    TskSkinSpeedButton* Speed(const char* record = "toolbutton", TRect r = {10, 10, 50, 40}) {
        auto* b = new TskSkinSpeedButton(Form);
        b->SetSkinDataName(record);
        b->SetParent(Form);
        b->SetBoundsRect(r);
        // The lambda captures this, so each click lands in the running test's own counter.
        b->OnClick = [this](TObject*) { ++Clicks; };
        return b;
    }
    int Clicks = 0;
};

TEST_F(Buttons, SpeedButtonStateLooks) {
    auto* plain = Speed("toolbutton", {10, 10, 50, 40});
    auto* skinned = Speed("toolbutton", {60, 10, 100, 40});
    skinned->SetSkinData(Skin);
    Show();
    struct Case {
        const char* What;
        std::function<void()> Do;
        TColor Plain, Skinned;
    };
    // The cases run in order and each action builds on the earlier ones. The disabled case first
    // undoes the down state and moves the pointer away, so that neither down nor hot covers up the
    // disabled look.
    const Case cases[] = {
        {"normal", [] {}, ColorToRGB(clBtnFace), kClient[0]},
        {"hot",
         [&] {
             hb->MouseMove(At(skinned, 20, 15));
             // The pointer ends over plain, so only plain is hot; skinned, which is no longer
             // under the pointer, shows its normal face kClient[0].
             hb->MouseMove(At(plain, 20, 15));
         },
         clskHotFill, kClient[0]},
        {"down",
         [&] {
             plain->SetDown(true);
             plain->GroupIndex = 1;
             // Each button is given its own group index, so pressing one down never releases the
             // other.
             skinned->GroupIndex = 2;
             skinned->SetDown(true);
         },
         clskPressedFill, kClient[2]},
        {"disabled",
         [&] {
             plain->SetDown(false);
             skinned->SetDown(false);
             hb->MouseMove(At(plain, 100, 100));
             plain->SetEnabled(false);
             skinned->SetEnabled(false);
         },
         ColorToRGB(clBtnFace), kClient[3]},
    };
    for (const Case& c : cases) {
        c.Do();
        Pump();
        EXPECT_EQ(Probe(plain, 3, 3), c.Plain) << c.What;
        EXPECT_EQ(Probe(skinned, 20, 15), c.Skinned) << c.What;
    }
    skinned->SetEnabled(true);
    hb->MouseMove(At(skinned, 20, 15));
    EXPECT_EQ(Probe(skinned, 20, 15), kClient[1]) << "hot, skinned";
    EXPECT_EQ(Probe(skinned, 0, 0), kRed) << "the corner keeps its colour";
}

TEST_F(Buttons, PlainButtonClicksOnReleaseOverItAndNotOutside) {
    auto* b = Speed();
    Show();
    hb->Click(RawButton::Left, At(b, 5, 5));
    Pump();
    EXPECT_EQ(Clicks, 1);
    hb->Advance(1000);
    hb->ButtonDown(RawButton::Left, At(b, 5, 5));
    hb->MouseMove(At(b, 100, 100));
    Pump();
    // The button is still held but the pointer is outside it, so the face shows the normal fill
    // and not the pressed one.
    EXPECT_EQ(Probe(b, 3, 3), ColorToRGB(clBtnFace)) << "dragged off: not the down look";
    hb->ButtonUp(RawButton::Left, {5, 300});
    Pump();
    // A release far outside the button adds no click and leaves the button up.
    EXPECT_EQ(Clicks, 1);
    EXPECT_FALSE(b->Down());
    hb->Advance(1000);
    hb->ButtonDown(RawButton::Left, At(b, 5, 5));
    hb->MouseMove(At(b, 100, 100));
    // Moving back inside while still holding restores the pressed look, and releasing there counts
    // as the second click.
    hb->MouseMove(At(b, 6, 6));
    Pump();
    EXPECT_EQ(Probe(b, 3, 3), clskPressedFill) << "dragged back in";
    hb->ButtonUp(RawButton::Left, At(b, 6, 6));
    Pump();
    EXPECT_EQ(Clicks, 2);
}

// Press, repeat and group are one logic for the windowed push button and the windowless speed
// button; the windowed one is kept off the focus, which has looks of its own.
template <class T> class BothKinds : public Buttons {
protected:
    // The windowed TskSkinButton has focus turned off and takes its group through SetGroupIndex.
    // The speed button's GroupIndex is set directly as a field.
    T* Make(TRect r, int group = 0) {
        auto* b = new T(Form);
        b->SetParent(Form);
        b->SetBoundsRect(r);
        b->OnClick = [this](TObject*) { ++Clicks; };
        if constexpr (std::is_same_v<T, TskSkinButton>) {
            b->SetCanFocused(false);
            b->SetGroupIndex(group);
        } else {
            b->GroupIndex = group;
        }
        return b;
    }
};
using ButtonKinds = ::testing::Types<TskSkinSpeedButton, TskSkinButton>;
TYPED_TEST_SUITE(BothKinds, ButtonKinds);

// With an interval of 100 the press itself does not click, and each 100 held clicks once. The
// release adds one more click, and no time after the release adds any.
TYPED_TEST(BothKinds, RepeatClicksEveryIntervalWhileHeld) {
    auto* b = this->Make({10, 10, 50, 40});
    b->RepeatMode = true;
    b->RepeatInterval = 100;
    this->Show();
    auto* mouse = this->hb;
    // Time moves only through the explicit Advance calls, so the click count can be checked after
    // each tick.
    mouse->SetAutoAdvance(false);
    mouse->ButtonDown(RawButton::Left, this->At(b, 5, 5));
    this->Pump();
    EXPECT_EQ(this->Clicks, 0) << "not on the press";
    mouse->Advance(100);
    this->Pump();
    EXPECT_EQ(this->Clicks, 1);
    mouse->Advance(100);
    this->Pump();
    EXPECT_EQ(this->Clicks, 2);
    mouse->ButtonUp(RawButton::Left, this->At(b, 5, 5));
    this->Pump();
    EXPECT_EQ(this->Clicks, 3) << "plus one at the release";
    mouse->Advance(500);
    this->Pump();
    EXPECT_EQ(this->Clicks, 3);
}

TYPED_TEST(BothKinds, RepeatRestsWhileThePointerIsOutside) {
    auto* b = this->Make({10, 10, 50, 40});
    b->RepeatMode = true;
    this->Show();
    auto* mouse = this->hb;
    mouse->SetAutoAdvance(false);
    mouse->ButtonDown(RawButton::Left, this->At(b, 5, 5));
    this->Pump();
    mouse->Advance(100);
    this->Pump();
    EXPECT_EQ(this->Clicks, 1);
    mouse->MouseMove(this->At(b, 100, 100));
    this->Pump();
    // If the timer kept running outside, 300 here would have added more clicks.
    mouse->Advance(300);
    this->Pump();
    EXPECT_EQ(this->Clicks, 1) << "no repeat outside";
    mouse->MouseMove(this->At(b, 5, 5));
    this->Pump();
    mouse->Advance(100);
    this->Pump();
    EXPECT_EQ(this->Clicks, 2) << "repeats again over it";
    mouse->ButtonUp(RawButton::Left, this->At(b, 5, 5));
    this->Pump();
    EXPECT_EQ(this->Clicks, 3);
    EXPECT_FALSE(b->Down());
}

TYPED_TEST(BothKinds, GroupButtonsAndAllowAllUp) {
    auto* mouse = this->hb;
    // Each pass makes a fresh pair in group 3 and frees both at the end, so the second pass does
    // not start with the first pass's down state.
    for (bool allowAllUp : {false, true}) {
        this->Clicks = 0;
        auto* a = this->Make({10, 50, 40, 80}, 3);
        auto* b = this->Make({50, 50, 80, 80}, 3);
        for (auto* x : {a, b})
            x->AllowAllUp = allowAllUp;
        this->Show();
        mouse->Advance(1000);
        mouse->Click(RawButton::Left, this->At(a, 5, 5));
        mouse->Advance(1000);
        mouse->Click(RawButton::Left, this->At(b, 5, 5));
        this->Pump();
        EXPECT_EQ(this->Clicks, 2) << "a group button clicks on the press";
        // After clicking a and then b: without AllowAllUp, b's press releases a; with AllowAllUp,
        // a stays down as well.
        EXPECT_EQ(a->Down(), allowAllUp) << allowAllUp;
        EXPECT_TRUE(b->Down());
        mouse->Advance(1000);
        mouse->Click(RawButton::Left, this->At(b, 5, 5));
        this->Pump();
        EXPECT_EQ(b->Down(), !allowAllUp) << "a second press releases only with AllowAllUp";
        // A second press on a button that is already down releases it and counts as a click only
        // with AllowAllUp; otherwise nothing changes.
        EXPECT_EQ(this->Clicks, allowAllUp ? 3 : 2);
        a->Free();
        b->Free();
    }
}

TEST_F(Buttons, GlyphFrameByState) {
    auto* b = Speed();
    b->SetNumGlyphs(4);
    // Frames are numbered from 1. Going by the probes below, frame 4 is the hot look and frame 3
    // the pressed look, and a disabled button with no hot or press uses frame 2.
    EXPECT_EQ(b->GlyphFrame(true, true), 3);
    EXPECT_EQ(b->GlyphFrame(false, true), 4);
    EXPECT_EQ(b->GlyphFrame(false, false), 1);
    b->SetEnabled(false);
    EXPECT_EQ(b->GlyphFrame(false, false), 2);
    b->SetNumGlyphs(1);
    EXPECT_EQ(b->GlyphFrame(false, false), 1);
    b->SetNumGlyphs(0);
    EXPECT_EQ(b->NumGlyphs(), 1) << "a zero count is clamped, never divides";
    b->SetNumGlyphs(9);
    // The count is clamped to the range 1 to 4: 0 becomes 1 and 9 becomes 4.
    EXPECT_EQ(b->NumGlyphs(), 4);
    // The strip's frames by probe: four 8 x 8 frames red, green, blue, yellow.
    TBitmap strip(32, 8);
    const TColor frames[4] = {kRed, kGreen, kBlue, kYellow};
    for (int i = 0; i < 4; ++i) {
        strip.Canvas().Brush().Color = frames[i];
        strip.Canvas().FillRect({i * 8, 0, i * 8 + 8, 8});
    }
    for (int i = 0; i < 4; ++i)
        strip.Canvas().SetPixel(i * 8, 7, kMagenta); // each frame's transparent key
    b->SetEnabled(true);
    b->SetGlyph(strip);
    b->SetNumGlyphs(4);
    Show();
    EXPECT_EQ(Probe(b, 20, 15), kRed) << "frame 1";
    hb->MouseMove(At(b, 2, 2));
    EXPECT_EQ(Probe(b, 20, 15), kYellow) << "hot: frame 4";
    hb->ButtonDown(RawButton::Left, At(b, 2, 2));
    // The pressed glyph is drawn one pixel right and down, so (21, 16) is the point that was at
    // (20, 15).
    EXPECT_EQ(Probe(b, 21, 16), kBlue) << "pressed: frame 3, shifted by one";
    hb->ButtonUp(RawButton::Left, At(b, 2, 2));
}

// A disabled button greys a glyph that has no disabled frame of its own, the way the class
// library etches a disabled picture (its shape in shadow over the same shape in highlight one
// pixel down and right), so that a button that does nothing does not look as if it worked; a
// strip with a disabled frame shows that frame in its own colours.
TEST_F(Buttons, ADisabledButtonGreysAGlyphWithoutADisabledFrame) {
    // An 8 x 8 red square with the transparent key in its bottom-left corner; a second, green
    // frame for the strip that has a disabled one.
    auto strip = [](TBitmap& b, int frames) {
        b.SetSize(8 * frames, 8);
        const TColor colours[2] = {kRed, kGreen};
        for (int i = 0; i < frames; ++i) {
            b.Canvas().Brush().Color = colours[i];
            b.Canvas().FillRect({i * 8, 0, i * 8 + 8, 8});
            b.Canvas().SetPixel(i * 8, 7, kMagenta);
        }
    };
    TBitmap oneFrame, twoFrames;
    strip(oneFrame, 1);
    strip(twoFrames, 2);
    // System colours are turned into RGB so they compare equal to probed pixels.
    const TColor shadow = ColorToRGB(clBtnShadow), highlight = ColorToRGB(clBtnHighlight);
    // The same checks run on an unskinned and a skinned pair, and each pass frees its buttons.
    for (bool skinned : {false, true}) {
        SCOPED_TRACE(skinned ? "skinned" : "plain");
        auto* one = Speed("toolbutton", {10, 10, 50, 40});
        auto* two = Speed("toolbutton", {60, 10, 100, 40});
        if (skinned) {
            one->SetSkinData(Skin);
            two->SetSkinData(Skin);
        }
        one->SetGlyph(oneFrame);
        two->SetGlyph(twoFrames);
        two->SetNumGlyphs(2);
        Show();
        // The glyph is centred: its frame covers (16, 11) to (24, 19).
        EXPECT_EQ(Probe(one, 20, 15), kRed) << "enabled: the glyph's own colours";
        one->SetEnabled(false);
        two->SetEnabled(false);
        EXPECT_EQ(Probe(one, 20, 15), shadow) << "disabled: the shape in shadow";
        // The frame covers x 16 to 23, so x 24 can only come from the highlight copy shifted one
        // pixel right.
        EXPECT_EQ(Probe(one, 24, 15), highlight) << "and in highlight one pixel to the right";
        EXPECT_EQ(Probe(one, 20, 19), highlight) << "and one below";
        // Inside the glyph and its highlight only: the test skin's corners are red.
        int red = 0;
        // The scan covers the 8 x 8 frame plus the one extra column and row of the shifted
        // highlight, which is why it runs to 24 and 19.
        for (int y = 11; y < 20; ++y)
            for (int x = 16; x < 25; ++x)
                red += Probe(one, x, y) == kRed;
        EXPECT_EQ(red, 0) << "no pixel of the glyph's colour is left";
        // two has a second frame, which serves as its disabled frame, so it is drawn in its own
        // green with no etching.
        EXPECT_EQ(Probe(two, 20, 15), kGreen) << "a strip's own disabled frame, as drawn";
        one->SetEnabled(true);
        EXPECT_EQ(Probe(one, 20, 15), kRed) << "enabled again";
        one->Free();
        two->Free();
    }
}

TEST_F(Buttons, MorphBlendsStepByStepAndEndsExactly) {
    auto* b = Speed("morphbutton");
    b->SetSkinData(Skin);
    Show();
    hb->SetAutoAdvance(false);
    hb->MouseMove(At(b, 20, 15));
    Pump();
    // Starting below zero makes the first step's green count as a rise, whatever its value.
    int lastGreen = -1;
    for (int step = 1; step <= 4; ++step) {
        hb->Advance(20);
        Pump();
        const double k = b->MorphFactor();
        // Each 20 tick raises the factor by 0.2, so after step n it is 0.2 * n.
        EXPECT_NEAR(k, 0.2 * step, 1e-9);
        const TColor c = Probe(b, 20, 15);
        // TColor holds red in the low byte and green in the next one.
        const int green = (c >> 8) & 0xFF, red = c & 0xFF;
        EXPECT_GT(green, lastGreen) << "blends towards the active face";
        EXPECT_LT(red, 0x80);
        lastGreen = green;
    }
    // Three more ticks would take the factor to 1.4, so the check that follows shows it stops at
    // exactly 1.0.
    for (int i = 0; i < 3; ++i) {
        hb->Advance(20);
        Pump();
    }
    EXPECT_EQ(b->MorphFactor(), 1.0);
    EXPECT_EQ(Probe(b, 20, 15), kClient[1]);
    hb->MouseMove(At(b, 100, 100));
    // Eight ticks after leaving are more than the five steps needed, and the factor must come back
    // to exactly 0.
    for (int i = 0; i < 8; ++i) {
        hb->Advance(20);
        Pump();
    }
    EXPECT_EQ(b->MorphFactor(), 0.0);
    EXPECT_EQ(Probe(b, 20, 15), kClient[0]);
}

TEST_F(Buttons, AnimationPlaysTheStripForwardsOnEnter) {
    auto* b = Speed("animbutton");
    b->SetSkinData(Skin);
    Show();
    hb->SetAutoAdvance(false);
    hb->MouseMove(At(b, 20, 15));
    Pump();
    const TColor frames[] = {kClient[0], kClient[1], kClient[2]};
    // Frames are numbered from 1, and each 30 tick moves on by one frame. After frame 3
    // AnimateFrame drops to 0, and the active face kClient[1] is painted.
    for (int f = 0; f < 3; ++f) {
        EXPECT_EQ(b->AnimateFrame(), f + 1);
        EXPECT_EQ(Probe(b, 20, 15), frames[f]) << "frame " << f + 1;
        hb->Advance(30);
        Pump();
    }
    EXPECT_EQ(b->AnimateFrame(), 0) << "the strip ended";
    EXPECT_EQ(Probe(b, 20, 15), kClient[1]) << "the plain active face returns";
}

TEST_F(Buttons, FreeSizeFaceStretchesAFixedSkin) {
    auto* b = new TskSkinButton(Form);
    b->SetParent(Form);
    b->SetSkinDataName("fixed");
    // With UseSkinSize off, the 80 x 40 bounds stand instead of the fixed record's size; the
    // corners keep the skin's corner colours and the middle shows the face.
    b->UseSkinSize = false;
    b->SetCanFocused(false);
    b->SetSkinData(Skin);
    b->SetBounds(10, 10, 80, 40);
    Show();
    EXPECT_EQ(b->Width(), 80) << "any size";
    EXPECT_FALSE(b->RegionSet()) << "and no region";
    EXPECT_EQ(Probe(b, 2, 2), kRed);
    EXPECT_EQ(Probe(b, 77, 37), kYellow);
    EXPECT_EQ(Probe(b, 40, 20), kClient[0]);
}

TEST_F(Buttons, SkinnedButtonDialogKeysClickOnce) {
    Form->SetBounds(100, 100, 300, 200);
    auto* ok = new TskSkinButton(Form);
    ok->SetParent(Form);
    ok->SetCaption("OK");
    ok->ModalResult = mrOk;
    ok->SetDefault(true);
    auto* cancel = new TskSkinButton(Form);
    cancel->SetParent(Form);
    cancel->SetBounds(100, 0, 75, 25);
    cancel->Cancel = true;
    cancel->ModalResult = mrCancel;
    int okClicks = 0, cancelClicks = 0;
    ok->OnClick = [&](TObject*) { ++okClicks; };
    cancel->OnClick = [&](TObject*) { ++cancelClicks; };
    Show();
    // Perform returns 1 for a handled dialog key. Return goes to the default button and Escape to
    // the Cancel button; each clicks once and copies its ModalResult to the form.
    EXPECT_EQ(Form->Perform(CM_DIALOGKEY, VK_RETURN, 0), 1);
    EXPECT_EQ(okClicks, 1);
    EXPECT_EQ(Form->ModalResult(), mrOk);
    EXPECT_EQ(Form->Perform(CM_DIALOGKEY, VK_ESCAPE, 0), 1);
    EXPECT_EQ(cancelClicks, 1);
    EXPECT_EQ(Form->ModalResult(), mrCancel);
    ok->ModalResult = 0;
    // A mouse click also writes the button's ModalResult to the form, here 0, which replaces
    // mrCancel.
    hb->Click(RawButton::Left, At(ok, 5, 5));
    Pump();
    EXPECT_EQ(okClicks, 2);
    EXPECT_EQ(Form->ModalResult(), 0) << "written on every click, also 0";
}

TEST_F(Buttons, SkinnedButtonLooks) {
    auto* b = new TskSkinButton(Form);
    b->SetParent(Form);
    b->SetBounds(10, 10, 80, 30);
    b->SetCanFocused(false);
    b->SetSkinData(Skin);
    Show();
    // The middle shows the normal face, and the far corner (79, 29) shows the skin's corner
    // colour.
    EXPECT_EQ(Probe(b, 40, 15), kClient[0]);
    EXPECT_EQ(Probe(b, 79, 29), kYellow);
    hb->MouseMove(At(b, 40, 15));
    EXPECT_EQ(Probe(b, 40, 15), kClient[1]);
    hb->ButtonDown(RawButton::Left, At(b, 40, 15));
    EXPECT_EQ(Probe(b, 40, 15), kClient[2]);
    hb->ButtonUp(RawButton::Left, At(b, 40, 15));
    b->SetEnabled(false);
    EXPECT_EQ(Probe(b, 40, 15), kClient[3]);
}

// A program that changes the glyph layout or spacing sees the new look at once; writing the
// value it already has paints nothing. Black painted over the button stays until it repaints.
TEST_F(Buttons, LayoutAndSpacingRepaintOnAChange) {
    struct Case {
        const char* What;
        std::function<void(TskSkinButton*)> Do;
        bool Repaints;
    };
    // The false cases depend on blGlyphLeft and a spacing of 1 being the values a new button
    // already holds.
    const Case cases[] = {
        {"another layout", [](auto* b) { b->SetLayout(blGlyphTop); }, true},
        {"another spacing", [](auto* b) { b->SetSpacing(6); }, true},
        {"the same layout", [](auto* b) { b->SetLayout(blGlyphLeft); }, false},
        {"the same spacing", [](auto* b) { b->SetSpacing(1); }, false},
    };
    for (const Case& c : cases) {
        auto* b = new TskSkinButton(Form);
        b->SetParent(Form);
        b->SetBounds(10, 10, 80, 30);
        b->SetCanFocused(false);
        b->SetSkinData(Skin);
        Show();
        EXPECT_EQ(Probe(b, 40, 15), kClient[0]);
        {
            // The black is painted straight onto the window through its DC, outside the control's
            // own painting, so only a repaint caused by the setter can bring the face back.
            HDC dc = GetDC(b->Handle());
            PatBlt(dc, 0, 0, b->Width(), b->Height(), BLACKNESS);
            ReleaseDC(b->Handle(), dc);
        }
        c.Do(b);
        EXPECT_EQ(Probe(b, 40, 15) != clBlack, c.Repaints) << c.What;
        b->Free();
    }
}

TEST_F(Buttons, DefaultButtonGlowsWhileANonButtonHasTheFocus) {
    auto* ok = new TskSkinButton(Form);
    ok->SetParent(Form);
    ok->SetDefault(true);
    auto* other = new TskSkinButton(Form);
    other->SetParent(Form);
    other->SetBounds(100, 0, 75, 25);
    auto* bar = new TskSkinScrollBar(Form);
    bar->SetParent(Form);
    bar->SetBounds(0, 50, 200, 19);
    bar->SetCanFocused(true);
    ok->SetSkinData(Skin);
    other->SetSkinData(Skin);
    Show();
    // The focus is on the scroll bar, which is not a button, so the default button shows its hot
    // look.
    bar->SetFocus();
    Pump();
    EXPECT_TRUE(ok->Hot());
    EXPECT_EQ(Probe(ok, 37, 12), kClient[1]) << "the default button glows";
    // Moving the focus to another button gives that button the active look and takes the glow from
    // the default one; Return is still handled.
    other->SetFocus();
    Pump();
    EXPECT_FALSE(ok->Hot());
    EXPECT_EQ(Probe(ok, 37, 12), kClient[0]);
    EXPECT_EQ(Probe(other, 37, 12), kClient[1]) << "the focused button shows its active look";
    EXPECT_EQ(Form->Perform(CM_DIALOGKEY, VK_RETURN, 0), 1);
}

TEST_F(Buttons, SpeedButtonWriters) {
    auto* b = Speed();
    b->SetMargin(-2);
    // Writing -2 leaves the margin at -1, which shows -1 is the value before the write.
    EXPECT_EQ(b->Margin(), -1) << "below -1 is ignored";
    b->SetMargin(3);
    EXPECT_EQ(b->Margin(), 3);
    b->WidthWithCaption = 80;
    b->WidthWithoutCaption = 30;
    b->SetShowCaption(false);
    // Turning ShowCaption off and on switches Width between WidthWithoutCaption and
    // WidthWithCaption.
    EXPECT_EQ(b->Width(), 30);
    b->SetShowCaption(true);
    EXPECT_EQ(b->Width(), 80);
    b->SetCaption("&Go");
    Show();
    // 'g' matches the accelerator marked by & in "&Go", so the dialog character is handled and
    // clicks the button, which does not stay down.
    EXPECT_EQ(Form->Perform(CM_DIALOGCHAR, 'g', 0), 1);
    EXPECT_EQ(Clicks, 1) << "the accelerator clicks";
    EXPECT_FALSE(b->Down());
}

TEST_F(Buttons, FlatSpeedButtonIsTransparentUntilToldOtherwise) {
    Form->SetColor(0x336699);
    auto* b = Speed();
    b->SetFlat(true);
    // SetFlat(true) also turns Transparent on.
    EXPECT_TRUE(b->Transparent());
    Show();
    EXPECT_EQ(Probe(b, 3, 3), 0x336699) << "the parent shows through";
    b->SetTransparent(false);
    EXPECT_EQ(Probe(b, 3, 3), ColorToRGB(clBtnFace)) << "flat: no frame, a face fill";
    EXPECT_EQ(Probe(b, 0, 0), ColorToRGB(clBtnFace));
}

// A transparent button shows its parent through the face, so a morphing record does not morph
// it: clicked and left, it drops its active face at once instead of keeping it.
TEST_F(Buttons, ATransparentButtonNeverMorphs) {
    Form->SetColor(0x336699);
    auto* b = Speed("morphbutton");
    b->SetFlat(true);
    b->SetSkinData(Skin);
    Show();
    hb->SetAutoAdvance(false);
    ASSERT_TRUE(b->Transparent());
    // The record morphs, but CanMorph is false while the button is transparent.
    EXPECT_FALSE(b->CanMorph());
    hb->MouseMove(At(b, 20, 15));
    Pump();
    EXPECT_EQ(Probe(b, 20, 15), kClient[1]) << "hot: the active face at once";
    hb->ButtonDown(RawButton::Left, At(b, 20, 15));
    hb->ButtonUp(RawButton::Left, At(b, 20, 15));
    Pump();
    EXPECT_EQ(Clicks, 1);
    hb->MouseMove(At(b, 100, 100));
    Pump();
    EXPECT_EQ(Probe(b, 20, 15), 0x336699) << "left: the parent again, without waiting";
    for (int i = 0; i < 10; ++i) {
        hb->Advance(20);
        Pump();
    }
    EXPECT_EQ(Probe(b, 20, 15), 0x336699);
    // Opaque again, the same record morphs.
    b->SetTransparent(false);
    Pump();
    // The same button and record can morph again once it is opaque.
    EXPECT_TRUE(b->CanMorph());
}

TEST_F(Buttons, EraseOutsideThePaintDrawsTheButton) {
    auto* b = new TskSkinButton(Form);
    b->SetParent(Form);
    b->SetCanFocused(false); // else it takes the focus and shows its active look
    b->SetSkinData(Skin);
    Show();
    TBitmap target(75, 25);
    // The bitmap's DC is passed in wParam, and the whole button is drawn into it: the red skin
    // corner and the face in the middle, not only a background fill.
    b->Perform(WM_ERASEBKGND, WPARAM(target.Canvas().Handle()), 0);
    EXPECT_EQ(target.Canvas().Pixel(0, 0), kRed);
    EXPECT_EQ(target.Canvas().Pixel(37, 12), kClient[0]);
}

} // namespace
} // namespace vd::test
