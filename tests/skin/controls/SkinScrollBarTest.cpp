/*
 * Tests TskSkinScrollBar through the SkinTest fixture. Each test makes a bar on the fixture's form
 * with Bar(), then drives it through setters, window messages or simulated mouse input sent
 * through hb and Pump. It then checks the position, page size, part rectangles or probed pixels.
 * Geometry checks call CalcRects before reading PartAt or TrackRect, so the rectangles match the
 * current bounds and range. Tests that depend on the repeat timer turn off automatic time advance,
 * so each Advance call decides exactly when a tick fires.
 */
#include "skin/controls/SkinScrollBar.h"
#include "SkinFixture.h"

#include <climits>
#include <functional>

namespace vd::test {
namespace {

class ScrollBars : public SkinTest {
protected:
    // The default rectangle gives a horizontal bar 200 pixels wide and 19 high. Every bar made
    // here adds to the same Changes counter, and tests that make several bars Free each one before
    // making the next.
    TskSkinScrollBar* Bar(TRect r = {10, 10, 210, 29}) {
        auto* b = new TskSkinScrollBar(Form);
        b->SetParent(Form);
        b->SetBoundsRect(r);
        b->OnChange = [this](TObject*) { ++Changes; };
        return b;
    }
    // Counts OnChange calls from bars made by Bar(); it is never reset between bars.
    int Changes = 0;
};

// With the corner marker on, the parts end at x=180 of the 200-pixel width and the rest is left
// for the marker. The down button sits at the left end, the up button at the right end, and the
// track fills the space between them.
TEST_F(ScrollBars, PlainGeometryWithTheCornerMarker) {
    auto* b = Bar();
    b->SetBoth(true);
    b->CalcRects();
    EXPECT_EQ(b->PartAt(TskSkinScrollBar::ptDown).R, (TRect{1, 1, 17, 18}));
    EXPECT_EQ(b->TrackRect(), (TRect{17, 1, 164, 18}));
    EXPECT_EQ(b->PartAt(TskSkinScrollBar::ptUp).R, (TRect{164, 1, 180, 18}));
}

TEST_F(ScrollBars, WritersKeepThePositionInRange) {
    struct Case {
        const char* What;
        TScrollRange Start;
        std::function<void(TskSkinScrollBar*)> Do;
        int Position, PageSize;
    };
    // Position stays within [Min, Max - PageSize + 1] when there is a page, and within [Min, Max]
    // when there is none. For example, Max 99 with a page of 10 gives 99 - 10 + 1 = 90, and Max 90
    // with a page of 20 gives 71. A new page of 15 at 81 ends at 95, which is within Max 100, so
    // it is taken; a page of 25 would end at 105, so it is refused. When the page is larger than
    // the whole range, the position falls back to Min.
    const Case cases[] = {
        {"SetRange clamps to the last page", {0, 99, 95, 10}, [](auto*) {}, 90, 10},
        {"Max rewritten keeps a valid position", {10, 100, 81, 20}, [](auto* b) { b->SetMax(100); }, 81, 20},
        {"Max lowered moves to the last page", {10, 100, 81, 20}, [](auto* b) { b->SetMax(90); }, 71, 20},
        {"a page that fits after the position is taken",
         {10, 100, 81, 20},
         [](auto* b) { b->SetPageSize(15); },
         81,
         15},
        {"a page that does not fit is refused",
         {10, 100, 81, 20},
         [](auto* b) { b->SetPageSize(25); },
         81,
         20},
        {"a page larger than the range never goes below Min",
         {0, 9, 5, 20},
         [](auto* b) { b->SetPosition(7); },
         0,
         20},
        {"SetRange with a large page", {0, 9, 5, 20}, [](auto*) {}, 0, 20},
        {"Min raises the position", {0, 100, 5, 0}, [](auto* b) { b->SetMin(30); }, 30, 0},
        {"without a page the position stops at Max",
         {0, 100, 5, 0},
         [](auto* b) { b->SetPosition(500); },
         100,
         0},
    };
    // Each case gets a fresh bar that is freed afterwards, so the range set in one case never
    // leaks into the next.
    for (const Case& c : cases) {
        auto* b = Bar();
        b->SetRange(c.Start);
        c.Do(b);
        EXPECT_EQ(b->Position(), c.Position) << c.What;
        EXPECT_EQ(b->PageSize(), c.PageSize) << c.What;
        b->Free();
    }
}

// SetRange does not raise OnChange. SetPosition raises it only when the clamped result differs
// from the current position. SimpleSetPosition moves the bar without raising it at all.
TEST_F(ScrollBars, OnChangeOnlyWhenThePositionChanges) {
    auto* b = Bar();
    b->SetRange({.Min = 0, .Max = 99, .Position = 95, .PageSize = 10});
    EXPECT_EQ(Changes, 0);
    b->SetPosition(95);
    EXPECT_EQ(Changes, 0) << "clamps to 90, the position it already has";
    b->SetPosition(3);
    EXPECT_EQ(Changes, 1);
    b->SimpleSetPosition(9);
    EXPECT_EQ(Changes, 1);
}

// The page of 20 is larger than the range 0..9, so the thumb has no room to travel. The test
// expects the thumb to be clamped inside the track, and every offset to map to Min.
TEST_F(ScrollBars, ThumbNeverLongerThanTheTrack) {
    auto* b = Bar({10, 10, 60, 29}); // a track of 14 pixels
    b->SetRange({.Min = 0, .Max = 9, .Position = 0, .PageSize = 20});
    b->CalcRects();
    const TRect t = b->PartAt(TskSkinScrollBar::ptThumb).R;
    EXPECT_LE(t.Width(), b->TrackRect().Width());
    EXPECT_GE(t.Left, b->TrackRect().Left);
    EXPECT_LE(t.Right, b->TrackRect().Right);
    EXPECT_EQ(b->OffsetToPosition(100), 0) << "an empty span maps to Min";
}

// A press on the up button, at x=190 near the right end, steps once at once. Nothing more happens
// for 500 ms. The tick at 500 ms only switches the timer to 50 ms, and each later tick steps by
// one. After release, further time moves nothing.
TEST_F(ScrollBars, ButtonRepeatsAfter500ThenEvery50) {
    auto* b = Bar();
    Show();
    hb->SetAutoAdvance(false);
    hb->ButtonDown(RawButton::Left, At(b, 190, 9)); // the up button
    Pump();
    EXPECT_EQ(b->Position(), 1);
    hb->Advance(499);
    Pump();
    EXPECT_EQ(b->Position(), 1);
    hb->Advance(1);
    Pump();
    EXPECT_EQ(b->Position(), 1) << "the first tick only changes the rate";
    hb->Advance(50);
    Pump();
    EXPECT_EQ(b->Position(), 2);
    for (int i = 0; i < 2; ++i) {
        hb->Advance(50);
        Pump();
    }
    EXPECT_EQ(b->Position(), 4);
    hb->ButtonUp(RawButton::Left, At(b, 190, 9));
    hb->Advance(200);
    Pump();
    EXPECT_EQ(b->Position(), 4);
}

// Pressing the track at x=60 pages towards the mouse by LargeChange on each tick, and stops once
// the thumb covers x=60, even though 40 ticks (2000 ms) pass. Paging never raises OnLastChange.
// Only releasing a dragged thumb does.
TEST_F(ScrollBars, PagingStopsAtTheThumbAndDragMovesThePosition) {
    auto* b = Bar();
    b->SetLargeChange(10);
    int lastChanges = 0, downs = 0;
    b->OnLastChange = [&](TObject*) { ++lastChanges; };
    b->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { ++downs; };
    Show();
    hb->SetAutoAdvance(false);
    hb->MouseMove(At(b, 60, 9));
    hb->ButtonDown(RawButton::Left, At(b, 60, 9));
    for (int i = 0; i < 40; ++i) {
        hb->Advance(50);
        Pump();
    }
    hb->ButtonUp(RawButton::Left, At(b, 60, 9));
    Pump();
    b->CalcRects();
    const TRect t = b->PartAt(TskSkinScrollBar::ptThumb).R;
    EXPECT_GT(b->Position(), 10);
    EXPECT_GE(t.Right, 60) << "paging stopped once the thumb reached the mouse";
    EXPECT_LT(t.Left, 60 + 1);
    EXPECT_EQ(lastChanges, 0) << "only a thumb release";
    const int before = b->Position();
    // Grabs the thumb at its centre and drags it 40 pixels towards Max.
    const TPoint grab = At(b, (t.Left + t.Right) / 2, 9);
    hb->ButtonDown(RawButton::Left, grab);
    hb->MouseMove({grab.X + 40, grab.Y});
    Pump();
    EXPECT_GT(b->Position(), before);
    hb->ButtonUp(RawButton::Left, {grab.X + 40, grab.Y});
    Pump();
    EXPECT_EQ(lastChanges, 1);
    const int pos = b->Position();
    downs = 0;
    // A right click reaches OnMouseDown but neither steps nor pages the bar.
    hb->Click(RawButton::Right, At(b, 190, 9));
    Pump();
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(b->Position(), pos) << "the right button only fires OnMouseDown";
}

// Keys are ignored until SetCanFocused(true). After that, right, right, left gives 1. The wheel
// message carries a delta of -120 in the high word of wParam, and that moves the position one step
// towards Max, to 2.
TEST_F(ScrollBars, KeysAndWheelOnlyWhenFocusable) {
    auto* b = Bar();
    Show();
    b->SetFocus();
    Word key = VK_RIGHT;
    b->Perform(WM_KEYDOWN, key, 0);
    EXPECT_EQ(b->Position(), 0);
    b->SetCanFocused(true);
    b->SetFocus();
    b->Perform(WM_KEYDOWN, VK_RIGHT, 0);
    b->Perform(WM_KEYDOWN, VK_RIGHT, 0);
    b->Perform(WM_KEYDOWN, VK_LEFT, 0);
    EXPECT_EQ(b->Position(), 1);
    b->Perform(WM_MOUSEWHEEL, WPARAM(std::uint32_t(-120) << 16), 0);
    EXPECT_EQ(b->Position(), 2);
}

// Min..Max may span every int: steps stop at the ends instead of wrapping, and the thumb's
// size and place come from the whole span.
TEST_F(ScrollBars, ExtremeRangesStopAtTheirEnds) {
    // At INT_MAX a step of INT_MAX to the right stays at INT_MAX, and at INT_MIN a left step stays
    // at INT_MIN. With a step of INT_MIN, a left step from INT_MIN gives INT_MIN - INT_MIN = 0.
    // The next left step from 0 would be 2^31, past INT_MAX, so it stops at INT_MAX.
    auto* b = Bar();
    Show();
    b->SetCanFocused(true);
    b->SetFocus();
    b->SetRange({.Min = INT_MIN, .Max = INT_MAX, .Position = INT_MAX, .PageSize = 0});
    b->SetSmallChange(INT_MAX);
    b->Perform(WM_KEYDOWN, VK_RIGHT, 0);
    EXPECT_EQ(b->Position(), INT_MAX);
    b->SetPosition(INT_MIN);
    b->Perform(WM_KEYDOWN, VK_LEFT, 0);
    EXPECT_EQ(b->Position(), INT_MIN);
    b->SetSmallChange(INT_MIN);
    b->Perform(WM_KEYDOWN, VK_LEFT, 0);
    EXPECT_EQ(b->Position(), 0) << "a negative step moves the other way";
    b->Perform(WM_KEYDOWN, VK_LEFT, 0);
    EXPECT_EQ(b->Position(), INT_MAX) << "and stops at the end";
    b->CalcRects();
    const TRect track = b->TrackRect();
    // Offsets far outside the track clamp to the ends of the span rather than wrapping.
    EXPECT_EQ(b->OffsetToPosition(10000), INT_MAX);
    EXPECT_EQ(b->OffsetToPosition(-10000), INT_MIN);
    EXPECT_GE(b->PartAt(TskSkinScrollBar::ptThumb).R.Right, track.Right - 1) << "at the end";

    // A page of a quarter of the span: a quarter of the track, and paging stops at the ends.
    const int quarter = 1 << 30;
    b->SetRange({.Min = INT_MIN, .Max = INT_MAX, .Position = 0, .PageSize = quarter});
    b->SetLargeChange(INT_MAX);
    b->SetPosition(INT_MAX);
    // The last page starts at Max - PageSize + 1, which is INT_MAX - 2^30 + 1.
    const int last = INT_MAX - quarter + 1;
    EXPECT_EQ(b->Position(), last);
    b->SetPageSize(INT_MAX);
    EXPECT_EQ(b->PageSize(), quarter) << "a page that would end past Max is refused";
    b->CalcRects();
    const int len = b->PartAt(TskSkinScrollBar::ptThumb).R.Width();
    // The thumb length follows PageSize over the whole span of 2^32 values, so a page of 2^30
    // gives about a quarter of the track, within 2 pixels.
    EXPECT_NEAR(len, track.Width() / 4, 2);
    EXPECT_EQ(b->OffsetToPosition(10000), last);
    b->SetMax(INT_MAX);
    EXPECT_EQ(b->Position(), last);
    hb->Click(RawButton::Left, At(b, track.Left + 2, 9)); // a page towards Min
    Pump();
    // A click on the track left of the thumb pages towards Min by LargeChange: last - INT_MAX = 1
    // - 2^30. A second page would pass INT_MIN, so it stops there.
    EXPECT_EQ(b->Position(), last - INT_MAX);
    hb->Advance(1000);
    hb->Click(RawButton::Left, At(b, track.Left + 2, 9));
    Pump();
    EXPECT_EQ(b->Position(), INT_MIN);
}

// The test skin's face only stretches in width, so skinning sets the bar's height to the face's 20
// pixels. The track is then 4..96, and the thumb is 10 wide. Hovering the thumb switches it to the
// active picture.
TEST_F(ScrollBars, SkinnedFaceAndThumb) {
    auto* b = Bar({10, 10, 110, 29});
    b->SetSkinData(Skin);
    Show();
    EXPECT_EQ(b->Height(), 20) << "width-only face";
    b->CalcRects();
    EXPECT_EQ(b->TrackRect(), (TRect{4, 0, 96, 20}));
    EXPECT_EQ(Probe(b, 50, 2), kEdge[0]);
    const TRect t = b->PartAt(TskSkinScrollBar::ptThumb).R;
    EXPECT_EQ(t.Width(), 10);
    EXPECT_EQ(Probe(b, t.Left + 2, t.Top + 2), kThumb);
    hb->MouseMove(At(b, t.Left + 2, t.Top + 2));
    EXPECT_EQ(Probe(b, t.Left + 2, t.Top + 2), kActiveThumb);
}

// Grids set the range, steps and position on every paint of theirs: a bar whose look did not
// change must not paint again. Black painted over the bar stays until something visible changes.
TEST_F(ScrollBars, OnlyAVisibleChangeRepaints) {
    struct Case {
        const char* What;
        std::function<void(TskSkinScrollBar*)> Do;
        bool Repaints;
    };
    const Case cases[] = {
        {"the same range",
         [](auto* b) { b->SetRange({.Min = 0, .Max = 127, .Position = 40, .PageSize = 0}); }, false},
        {"the steps", [](auto* b) { b->SetSmallChange(9), b->SetLargeChange(30); }, false},
        {"the same position", [](auto* b) { b->SimpleSetPosition(40); }, false},
        {"the same bounds", [](auto* b) { b->SetMin(0), b->SetMax(127), b->SetPageSize(0); }, false},
        {"another position", [](auto* b) { b->SimpleSetPosition(90); }, true},
        {"another range", [](auto* b) { b->SetRange({.Min = 0, .Max = 60, .Position = 40, .PageSize = 0}); },
         true},
        {"another maximum", [](auto* b) { b->SetMax(300); }, true},
        {"another page", [](auto* b) { b->SetPageSize(20); }, true},
    };
    for (const Case& c : cases) {
        for (bool skinned : {false, true}) {
            // Each case runs twice, unskinned and skinned, each time on a fresh bar set to the
            // same starting range 0..127 at position 40.
            auto* b = Bar({10, 40, 210, 59});
            if (skinned) b->SetSkinData(Skin);
            b->SetRange({.Min = 0, .Max = 127, .Position = 40, .PageSize = 0});
            Show();
            Pump();
            {
                HDC dc = GetDC(b->Handle());
                // Paints black straight into the window's DC, so the bar's own state still treats
                // its look as up to date.
                PatBlt(dc, 0, 0, b->Width(), b->Height(), BLACKNESS);
                ReleaseDC(b->Handle(), dc);
            }
            c.Do(b);
            // The thumb is read after the action, so a moved thumb is probed at its new place. A
            // repaint counts if either the thumb's centre or a point on the top row at mid-width
            // is no longer black.
            const TRect t = b->PartAt(TskSkinScrollBar::ptThumb).R;
            const bool painted = Probe(b, t.Left + t.Width() / 2, t.Top + t.Height() / 2) != clBlack ||
                                 Probe(b, b->Width() / 2, 2) != clBlack;
            EXPECT_EQ(painted, c.Repaints) << c.What << (skinned ? " (skinned)" : " (plain)");
            b->Free();
        }
    }
}

// Faces are composed once per size and state; a new size, another state or a new skin load makes
// them again, so the bar never shows the pictures of a skin that is gone.
TEST_F(ScrollBars, FacesAreKeptPerSizeStateAndSkinLoad) {
    auto* b = Bar({10, 10, 110, 29});
    b->SetSkinData(Skin);
    b->SetRange({.Min = 0, .Max = 100, .Position = 0, .PageSize = 0});
    Show();
    // The first show composes two faces, one for the track and one for the thumb. Later counts are
    // compared with this one.
    const unsigned first = b->FaceCompositions();
    EXPECT_EQ(first, 2u) << "the track and the thumb";
    for (int p : {10, 20, 30}) {
        b->SimpleSetPosition(p);
        Pump();
    }
    b->Invalidate();
    Pump();
    EXPECT_EQ(b->FaceCompositions(), first) << "moving the thumb composes nothing";
    b->CalcRects();
    const TRect moved = b->PartAt(TskSkinScrollBar::ptThumb).R;
    EXPECT_EQ(Probe(b, moved.Left + 2, moved.Top + 2), kThumb);

    // A wider bar needs a new track face, while the thumb keeps its size and so keeps its face.
    b->SetBounds(10, 10, 150, 20);
    Pump();
    EXPECT_EQ(b->FaceCompositions(), first + 1) << "a new track; the thumb keeps its size";
    b->CalcRects();
    const TRect t = b->PartAt(TskSkinScrollBar::ptThumb).R;

    hb->MouseMove(At(b, t.Left + 2, t.Top + 2));
    EXPECT_EQ(Probe(b, t.Left + 2, t.Top + 2), kActiveThumb);
    // The first hover composes the active thumb face, adding one more composition.
    const unsigned hot = b->FaceCompositions();
    EXPECT_EQ(hot, first + 2) << "the hot face";

    // Loading a stored skin makes every face again, even at the same size and state. The hot thumb
    // still shows the active picture afterwards.
    Skin->LoadStoredSkin(Stored.get());
    b->Invalidate();
    Pump();
    EXPECT_GT(b->FaceCompositions(), hot) << "a load makes every face again";
    EXPECT_EQ(Probe(b, t.Left + 2, t.Top + 2), kActiveThumb);
}

// With OnUpButtonClick assigned, the handler runs in place of the step. It runs on the press and
// on the ticks at 550 and 600 ms; the tick at 500 ms only changes the rate. The position stays at
// 0.
TEST_F(ScrollBars, AssignedButtonEventReplacesTheStep) {
    auto* b = Bar();
    int ups = 0;
    b->OnUpButtonClick = [&](TObject*) { ++ups; };
    Show();
    hb->SetAutoAdvance(false);
    hb->ButtonDown(RawButton::Left, At(b, 190, 9));
    Pump();
    for (int i = 0; i < 3; ++i) {
        hb->Advance(i == 0 ? 500 : 50);
        Pump();
    }
    hb->ButtonUp(RawButton::Left, At(b, 190, 9));
    Pump();
    EXPECT_EQ(ups, 3) << "the press and two ticks after the rate change";
    EXPECT_EQ(b->Position(), 0);
}

// Both swaps the skin record name between "bothhscrollbar" and "hscrollbar". A name the skin lacks
// leaves the bar unskinned. A negative marker width is not kept: the bar reports 19.
TEST_F(ScrollBars, BothSwitchesTheRecordAndBack) {
    auto* b = Bar();
    b->SetSkinData(Skin);
    b->SetBoth(true);
    EXPECT_EQ(b->SkinDataName(), "bothhscrollbar");
    EXPECT_FALSE(b->Skinned()) << "the test skin has no corner record";
    b->SetBoth(false);
    EXPECT_EQ(b->SkinDataName(), "hscrollbar");
    EXPECT_TRUE(b->Skinned());
    b->SetBothMarkerWidth(-3);
    EXPECT_EQ(b->BothMarkerWidth(), 19);
}

} // namespace
} // namespace vd::test
