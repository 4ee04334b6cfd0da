/*
 * A scroll bar with two arrow buttons, a track and a thumb, drawn either as plain frames and
 * arrows or from the skin's scroll-bar record. Clamp keeps Position within Min..LastPosition, and
 * CalcRects lays out every part from the range, the page and the control's size; it runs again
 * before drawing and on mouse down. A press picks either a part or one side of the track and
 * starts FRepeat in one of four modes, whose timer ticks come back through RepeatStep. Dragging
 * the thumb maps its offset back to a position through OffsetToPosition. The skinned track and
 * thumb faces are cached under keys built by FaceKey.
 */
#include "skin/controls/SkinScrollBar.h"

#include "platform/gfx/Gdi.h"
#include "skin/controls/SkinKeptRecord.h"
#include "skin/controls/SkinPaint.h"
#include "skin/core/SkinCompose.h"
#include "skin/core/SkinData.h"
#include "skin/core/SkinGeometry.h"
#include "skin/core/SkinGlyphs.h"
#include "skin/store/SkinBitmap.h"
#include "skin/store/SkinControlRecords.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

namespace vd {

namespace {

// WM_TIMER messages carry this id; Dispatch forwards each one to FRepeat.Tick.
constexpr std::uintptr_t kTimerId = 1;

// Halves to the even neighbour; kept inside int so a huge ratio cannot overflow the cast.
int Nearest(double x) {
    return static_cast<int>(std::nearbyint(std::clamp(x, double(INT_MIN), double(INT_MAX))));
}

// Range arithmetic is done in 64 bits: Min..Max may span every int.
using Wide = std::int64_t;

} // namespace

TskSkinScrollBar::TskSkinScrollBar(TComponent* AOwner)
    : TskSkinCustomControl(AOwner), FRepeat([this] { RepeatStep(); }, this, kTimerId) {
    // Holding a button waits 500 ms before the first repeat, then repeats every 50 ms. The press
    // itself has already taken one step in PartDown or MouseDown before StartRepeat runs.
    FRepeat.Timing = {.FirstDelay = 500, .Interval = 50, .Resume = 50, .FirstTickSteps = false};
    SetSkinDataName("hscrollbar");
    // A horizontal bar by default, using the skin's "hscrollbar" record.
    SetBounds(0, 0, 200, 19);
    FDefaultHeight = 19;
    SetTabStop(false);
}

TskSkinScrollBar::~TskSkinScrollBar() {
    // Stopped here so that no timer tick can call RepeatStep on a control being destroyed.
    FRepeat.Stop();
}

int TskSkinScrollBar::Clamp(std::int64_t Value) const {
    // The upper bound first, then the lower, so a page larger than the range never gives a
    // position below Min.
    const Wide last = std::min<Wide>(LastPosition(), INT_MAX);
    // Capping last at INT_MAX keeps the result inside int. For example, with Min 0, Max 99 and
    // PageSize 10 the last position is 90, so Clamp(150) is 90 and Clamp(-5) is 0.
    return static_cast<int>(std::max<Wide>(std::min(Value, last), FMin));
}

std::int64_t TskSkinScrollBar::LastPosition() const {
    // With a page, the last position is the one whose page ends exactly at Max: Max 99 and
    // PageSize 10 give 90, and that page covers 90..99.
    return FPageSize == 0 ? Wide(FMax) : Wide(FMax) - FPageSize + 1;
}

// A step past either end stops at it, however large the step.
void TskSkinScrollBar::Step(std::int64_t Delta) {
    // The sum is taken in 64 bits, so a position near INT_MAX plus a large step cannot overflow
    // before it is clamped.
    SetPosition(Clamp(Wide(FPosition) + Delta));
}

void TskSkinScrollBar::SetPosition(int Value) {
    Value = Clamp(Value);
    if (Value == FPosition) return;
    FPosition = Value;
    Repaint();
    // OnChange fires only when the position really changes; SimpleSetPosition below does the same
    // update without raising the event.
    if (OnChange) OnChange(this);
}

void TskSkinScrollBar::SimpleSetPosition(int Value) {
    Value = Clamp(Value);
    if (Value == FPosition) return;
    FPosition = Value;
    Repaint();
}

// Grids set the whole range on every paint of theirs: an unchanged bar is not painted again.
void TskSkinScrollBar::SetRange(const TScrollRange& r) {
    const TScrollRange old{FMin, FMax, FPosition, FPageSize};
    FMin = r.Min;
    FMax = r.Max;
    FPageSize = r.PageSize;
    // Unlike SetPageSize, this accepts any page size, and the position is clamped against the new
    // values in one pass.
    FPosition = Clamp(r.Position);
    if (old.Min != FMin || old.Max != FMax || old.Position != FPosition || old.PageSize != FPageSize)
        Repaint();
}

void TskSkinScrollBar::SetMin(int Value) {
    // Returns early only when Min is unchanged and the position is already inside it; Max is not
    // checked against the new Min.
    if (Value == FMin && FPosition >= FMin) return;
    FMin = Value;
    if (FPosition < FMin) FPosition = FMin;
    Repaint();
}

void TskSkinScrollBar::SetMax(int Value) {
    const int oldMax = FMax, oldPosition = FPosition;
    FMax = Value;
    if (FPageSize == 0) {
        // Without a page the position is simply capped at Max.
        if (FPosition > FMax) FPosition = FMax;
    } else {
        // Positions, not counts: the last position whose page still ends at Max.
        if (FPosition > LastPosition()) FPosition = static_cast<int>(LastPosition());
        // Applied after the upper cap, so Min wins whenever the page is larger than the whole
        // range.
        if (FPosition < FMin) FPosition = FMin;
    }
    if (FMax != oldMax || FPosition != oldPosition) Repaint();
}

void TskSkinScrollBar::SetPageSize(int Value) {
    // Refused silently if the page would run past Max from the current position. For example,
    // Position 95 with Max 99 makes a page of 10 end at 104, so the change is ignored.
    if (Wide(FPosition) + Value - 1 > FMax || Value == FPageSize) return;
    FPageSize = Value;
    Repaint();
}

// The steps change nothing that is drawn.
void TskSkinScrollBar::SetSmallChange(int Value) {
    FSmallChange = Value;
}

void TskSkinScrollBar::SetLargeChange(int Value) {
    FLargeChange = Value;
}

void TskSkinScrollBar::SetKind(TScrollBarKind Value) {
    if (Value == FKind) return;
    FKind = Value;
    Repaint();
}

void TskSkinScrollBar::SetBoth(bool Value) {
    if (Value == FBoth) return;
    FBoth = Value;
    // At design time the skin data name stays as it is. At run time the name in use is saved,
    // swapped for BothSkinDataName, and restored when the flag is cleared.
    if (!Designing()) {
        if (Value) {
            FSavedSkinDataName = SkinDataName();
            SetSkinDataName(BothSkinDataName);
        } else if (!FSavedSkinDataName.empty()) {
            SetSkinDataName(FSavedSkinDataName);
        }
    }
    // Rereads the skin under the possibly new name so that the record and face match it before
    // anything is drawn.
    GetSkinData();
    if (Skinned())
        ChangeSkinData();
    else
        Repaint();
}

void TskSkinScrollBar::SetBothMarkerWidth(int Value) {
    if (Value < 0) return;
    FBothMarkerWidth = Value;
    // CalcRects reads the marker width only in the plain layout, so a skinned bar has nothing to
    // redraw.
    if (!Skinned()) Repaint();
}

void TskSkinScrollBar::SetCanFocused(bool Value) {
    FCanFocused = Value;
    // Keys, the mouse wheel and click-to-focus all check FCanFocused as well.
    SetTabStop(Value);
}

void TskSkinScrollBar::GetSkinData() {
    TskSkinCustomControl::GetSkinData();
    // FRecord is refreshed here from the skin record, and CalcRects and the drawing code read it.
    KeepRecord(SkinRecord(), FRecord);
}

void TskSkinScrollBar::CalcSize(int& W, int& H) {
    TskSkinCustomControl::CalcSize(W, H);
    // Every size computation is followed by a fresh layout, so the parts always fit the new size.
    CalcRects();
}

void TskSkinScrollBar::CalcRects() {
    const bool skinned = Skinned();
    const bool horz = Horizontal();
    int minThumb = 16, cross = 0;
    if (!skinned) {
        if (horz) {
            // ptDown is the left or top button. In the plain layout each button is 16 pixels
            // inside a 1-pixel border, and FBothMarkerWidth is left free at the right.
            const int w = FBoth ? Width() - FBothMarkerWidth : Width();
            FParts[ptDown].R = {1, 1, 17, Height() - 1};
            FParts[ptUp].R = {w - 17, 1, w - 1, Height() - 1};
            FTrackRect = {17, 1, w - 17, Height() - 1};
        } else {
            FParts[ptDown].R = {1, 1, Width() - 1, 17};
            FParts[ptUp].R = {1, Height() - 17, Width() - 1, Height() - 1};
            FTrackRect = {1, 17, Width() - 1, Height() - 17};
        }
    } else {
        const TskSkinFace& f = FFace;
        // g is how much larger the control is than the skin picture along the bar. The track grows
        // by g, and any button lying past the picture's stretch point moves by g.
        const int g = horz ? Width() - f.skinrect.Width() : Height() - f.skinrect.Height();
        FTrackRect = FRecord.trackarea;
        (horz ? FTrackRect.Right : FTrackRect.Bottom) += g;
        FParts[ptUp].R = FRecord.upbuttonrect;
        FParts[ptDown].R = FRecord.downbuttonrect;
        for (int i : {ptUp, ptDown}) {
            TRect& r = FParts[i].R;
            if (horz && r.Left > f.righttoppoint.X) r = {r.Left + g, r.Top, r.Right + g, r.Bottom};
            if (!horz && r.Top > f.leftbottompoint.Y) r = {r.Left, r.Top + g, r.Right, r.Bottom + g};
        }
        const TRect& thumb = FRecord.thumbrect;
        minThumb = horz ? thumb.Width() : thumb.Height();
        // The skinned thumb takes its minimum length and its thickness from the record's thumb
        // picture.
        cross = horz ? thumb.Height() : thumb.Width();
    }
    const int trackStart = horz ? FTrackRect.Left : FTrackRect.Top;
    const int trackEnd = horz ? FTrackRect.Right : FTrackRect.Bottom;
    const int tl = trackEnd - trackStart;
    int len = minThumb;
    if (FPageSize != 0) {
        const Wide n = Wide(FMax) - FMin + 1;
        // The thumb length is proportional to the page. For example, a track of 160 with page 10
        // over Min 0..Max 99 (100 positions) gives 16, which is then raised to at least minThumb.
        len = n == 0 ? 0 : Nearest(double(tl) * FPageSize / double(n));
        len = std::max(len, minThumb);
    }
    // Never longer than the track, so the thumb stays between the buttons.
    len = std::max(0, std::min(len, tl));
    double ratio;
    if (FPageSize == 0) {
        ratio = FMax == FMin ? 0.0 : double(Wide(FPosition) - FMin) / double(Wide(FMax) - FMin);
    } else {
        const Wide last = LastPosition();
        // When the page covers the whole range, a horizontal thumb sits at the far end and a
        // vertical one at the start.
        ratio = last > FMin ? double(Wide(FPosition) - FMin) / double(last - FMin) : (horz ? 1.0 : 0.0);
    }
    FThumbMin = trackStart + len / 2;
    FThumbMax = trackEnd - len / 2;
    // FThumbMin and FThumbMax are the extreme centres of the thumb. For example, track 17..177
    // with length 16 gives 25..169, so Position 45 of last 90 (ratio 0.5) gives offset 72, centre
    // 97 and a thumb from 89 to 105.
    FThumbOffset = Nearest((FThumbMax - FThumbMin) * ratio);
    const int c = FThumbMin + FThumbOffset;
    int a0, a1;
    if (!skinned) {
        a0 = horz ? FTrackRect.Top : FTrackRect.Left;
        a1 = horz ? FTrackRect.Bottom : FTrackRect.Right;
    } else {
        const int ts = horz ? FTrackRect.Top : FTrackRect.Left;
        const int tsz = horz ? FTrackRect.Height() : FTrackRect.Width();
        // A skinned thumb is centred across the track at its picture's thickness; a plain one
        // fills the track's full width.
        a0 = ts + tsz / 2 - cross / 2;
        a1 = a0 + cross;
    }
    FParts[ptThumb].R =
        horz ? TRect{c - len / 2, a0, c + len / 2, a1} : TRect{a0, c - len / 2, a1, c + len / 2};
}

int TskSkinScrollBar::OffsetToPosition(int Offset) {
    if (FPageSize != 0) {
        const TRect& t = FParts[ptThumb].R;
        const int len = Horizontal() ? t.Width() : t.Height();
        // With a page, the span is recomputed from the thumb as actually drawn, so a drag moves
        // the thumb exactly under the pointer.
        FThumbMin = (Horizontal() ? FTrackRect.Left : FTrackRect.Top) + len / 2;
        FThumbMax = (Horizontal() ? FTrackRect.Right : FTrackRect.Bottom) - len / 2;
    }
    const int span = FThumbMax - FThumbMin;
    double ratio = span > 0 ? double(Offset) / span : 0.0;
    ratio = std::clamp(ratio, 0.0, 1.0);
    const Wide positions = FPageSize == 0 ? Wide(FMax) - FMin : std::max<Wide>(0, LastPosition() - FMin);
    // The ratio is clamped, so a drag past either end gives Min or the last position. For example,
    // offset 72 over a span of 144 is 0.5, which gives 45 of 90 positions.
    return Clamp(FMin + std::llrint(ratio * double(positions)));
}

void TskSkinScrollBar::CreateControlDefaultImage(TBitmap& Bitmap) {
    // The layout is refreshed first because every part is drawn from the rects it produces. The
    // thumb is not drawn at all while the control is disabled.
    CalcRects();
    FillColor(Bitmap.Canvas(), {0, 0, Bitmap.Width(), Bitmap.Height()}, clBtnFace);
    if (Enabled()) DrawPart(Bitmap.Canvas(), ptThumb);
    DrawPart(Bitmap.Canvas(), ptUp);
    DrawPart(Bitmap.Canvas(), ptDown);
}

void TskSkinScrollBar::CreateControlSkinImage(TBitmap& Bitmap) {
    // The track is drawn first so the buttons and the thumb paint over it.
    DrawSkinTrack(Bitmap);
    CalcRects();
    DrawPart(Bitmap.Canvas(), ptUp);
    DrawPart(Bitmap.Canvas(), ptDown);
    if (Enabled()) DrawPart(Bitmap.Canvas(), ptThumb);
}

unsigned TskSkinScrollBar::FaceCompositions() const {
    // Counts the compositions across the track cache and the caches of all the thumb states.
    unsigned n = FTrackFace.Compositions();
    for (const TskFaceCache& c : FThumbFaces)
        n += c.Compositions();
    return n;
}

TskFaceKey TskSkinScrollBar::FaceKey(const TRect& Face, const TRect& Glyph, int W, int H, int Variant) const {
    const TskSkinData* skin = SkinData();
    // The key includes the skin's generation, so a reloaded skin never reuses old bitmaps; a null
    // skin uses generation 0.
    return {skin, skin ? skin->Generation() : 0u, FSkinIndex, FFace.SkinBitmap, Face, Glyph, W, H, Variant};
}

// The track as the base composes it, from the cache while the size and the skin stay.
void TskSkinScrollBar::DrawSkinTrack(TBitmap& Bitmap) {
    // For resize kind 0, and for kind 1 when FForceBackground is set, the base class paints the
    // background directly without the cache.
    if (FFace.SkinResizeKind == 0 || (FFace.SkinResizeKind == 1 && FForceBackground)) {
        TskSkinCustomControl::CreateControlSkinImage(Bitmap);
        return;
    }
    TBitmap& track = FTrackFace.Get(FaceKey(FFace.skinrect, {}, Width(), Height(), 0), [this](TBitmap& b) {
        TskBitmap face;
        FFace.CreateResizedSkinImage(face, *FFace.SkinBitmap, FFace.skinrect, Width(), Height());
        DrawSkin(b.Canvas(), 0, 0, face);
    });
    Bitmap.Canvas().Draw(0, 0, &track);
}

void TskSkinScrollBar::DrawSkinThumb(TCanvas& c) {
    const Part& p = FParts[ptThumb];
    const bool down = p.Down || FocusedLook();
    // Each state has its own cache: 2 for pressed or focused-look, 1 for hot, 0 for plain.
    const int state = down ? 2 : p.Hot ? 1 : 0;
    const auto pick = [&](const TskButtonPictures& q) { return down ? q.Pressed : p.Hot ? q.Hot : q.Plain; };
    const TskDataSkinScrollBarControl& r = FRecord;
    const TRect face = pick({r.thumbrect, r.activethumbrect, r.downthumbrect}),
                glyph = pick({r.glyphrect, r.activeglyphrect, r.downglyphrect});
    const int w = p.R.Width(), h = p.R.Height();
    if (w <= 0 || h <= 0 || IsEmptySkinRect(face)) return;
    // Stretched without a page, else composed along the bar.
    const int variant = FPageSize == 0 ? 0 : Horizontal() ? 1 : 2;
    TBitmap& thumb = FThumbFaces[state].Get(FaceKey(face, glyph, w, h, variant), [&](TBitmap& b) {
        if (FPageSize == 0) {
            StretchSkinPiece(b.Canvas(), {0, 0, w, h}, *FFace.SkinBitmap, face);
        } else {
            TskBitmap t;
            if (Horizontal())
                ComposeHorzSkinPicture(FRecord.thumboffset1, FRecord.thumboffset2, t, false, w, face,
                                       *FFace.SkinBitmap);
            else
                ComposeVertSkinPicture(FRecord.thumboffset1, FRecord.thumboffset2, t, false, h, face,
                                       *FFace.SkinBitmap);
            DrawSkin(b.Canvas(), 0, 0, t);
        }
        if (!IsEmptySkinRect(glyph))
            DrawSkinPiece(b.Canvas(), w / 2 - glyph.Width() / 2, h / 2 - glyph.Height() / 2,
                          *FFace.SkinBitmap, glyph);
        if (FRecord.thumbtransparent) {
            b.TransparentMode = tmFixed;
            b.SetTransparentColor(FRecord.thumbtransparentcolor);
            b.SetTransparent(true);
        }
    });
    c.Draw(p.R.Left, p.R.Top, &thumb);
}

void TskSkinScrollBar::DrawPart(TCanvas& c, int Index) {
    const Part& p = FParts[Index];
    if (Skinned()) {
        if (Index == ptThumb) {
            DrawSkinThumb(c);
            return;
        }
        const TskDataSkinScrollBarControl& r = FRecord;
        const TskButtonPictures arrow =
            Index == ptUp ? TskButtonPictures{r.upbuttonrect, r.activeupbuttonrect, r.downupbuttonrect}
                          : TskButtonPictures{r.downbuttonrect, r.activedownbuttonrect, r.downdownbuttonrect};
        arrow.Draw(c, p.R, *FFace.SkinBitmap, p.Down, p.Hot);
        return;
    }
    // A plain arrow looks pressed only while it is held with the pointer still over it; the thumb
    // looks pressed whenever it is held or has the focused look.
    const bool pressed = (p.Down && p.Hot) || (Index == ptThumb && (p.Down || FocusedLook()));
    if (pressed)
        FrameAndFill(c, p.R, clskNavy, clskPressedFill);
    else if (p.Hot)
        FrameAndFill(c, p.R, clskNavy, clskHotFill);
    else
        FrameAndFill(c, p.R, clBtnShadow, clBtnFace);
    const TRect inner{p.R.Left + 1, p.R.Top + 1, p.R.Right - 1, p.R.Bottom - 1};
    if (Index == ptUp) DrawArrowGlyph(c.Handle(), inner, clBlack, Horizontal() ? 2 : 4);
    if (Index == ptDown) DrawArrowGlyph(c.Handle(), inner, clBlack, Horizontal() ? 1 : 3);
}

void TskSkinScrollBar::TestActivePart(int X, int Y) {
    const int old = FHotPart;
    int hot = -1;
    // Only the first three parts are tested, and the first part that contains the point wins.
    for (int i = 0; i < 3 && hot == -1; ++i)
        if (FParts[i].R.Contains(X, Y)) hot = i;
    // While a part is held, only that part can be hot.
    if (FPressedPart != -1 && hot != FPressedPart) hot = -1;
    if (hot == old) return;
    FHotPart = hot;
    if (old != -1) {
        FParts[old].Hot = false;
        Repaint();
        // Moving off a held arrow pauses its repeat, and moving back onto it resumes it; the thumb
        // has no repeat to pause.
        if (old != ptThumb && FParts[old].Down) FRepeat.Pause();
    }
    if (hot != -1) {
        FParts[hot].Hot = true;
        Repaint();
        if (hot != ptThumb && FParts[hot].Down) FRepeat.Resume();
    }
}

void TskSkinScrollBar::StartRepeat(int Mode) {
    FRepeatMode = Mode;
    FRepeat.Start();
}

void TskSkinScrollBar::StopRepeat() {
    FRepeat.Stop();
    FRepeatMode = 0;
}

void TskSkinScrollBar::PartDown(int Index, int X, int Y) {
    FParts[Index].Down = true;
    Repaint();
    // The up button steps towards Max (+SmallChange, mode 2) and the down button towards Min (mode
    // 1). A click handler, if set, replaces the default step.
    if (Index == ptUp) {
        if (OnUpButtonClick)
            OnUpButtonClick(this);
        else
            Step(FSmallChange);
        StartRepeat(2);
    } else if (Index == ptDown) {
        if (OnDownButtonClick)
            OnDownButtonClick(this);
        else
            Step(-Wide(FSmallChange));
        StartRepeat(1);
    } else {
        FDragStartCoord = Horizontal() ? X : Y;
        // The drag is measured from the pointer and thumb offset at the moment of the press;
        // MouseMove adds the pointer's movement to this offset.
        FDragStartOffset = FThumbOffset;
        FDragging = true;
        Repaint();
    }
}

void TskSkinScrollBar::PartUp(int Index) {
    FParts[Index].Down = false;
    // Hot is kept if the pointer is still over the part, so it stays highlighted after release.
    if (Index != FHotPart) FParts[Index].Hot = false;
    Repaint();
    if (Index == ptThumb)
        FDragging = false;
    else
        StopRepeat();
}

void TskSkinScrollBar::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TskSkinCustomControl::MouseDown(Button, Shift, X, Y);
    if (Button != mbLeft) return;
    FMouseIsDown = true;
    // The skin and layout are refreshed so that hit-testing uses the current rects.
    GetSkinData();
    CalcRects();
    FRepeatMode = 0;
    for (int i = 0; i < 3; ++i)
        if (FParts[i].R.Contains(X, Y)) {
            FPressedPart = i;
            PartDown(i, X, Y);
            return;
        }
    if (!FTrackRect.Contains(X, Y)) return;
    const TRect& t = FParts[ptThumb].R;
    // A press on the track pages towards the side of the thumb it is on: before the thumb steps
    // -LargeChange in mode 3, otherwise +LargeChange in mode 4.
    if (Horizontal() ? X < t.Left : Y < t.Top) {
        Step(-Wide(FLargeChange));
        StartRepeat(3);
        if (OnPageUp) OnPageUp(this);
    } else {
        Step(FLargeChange);
        StartRepeat(4);
        if (OnPageDown) OnPageDown(this);
    }
}

void TskSkinScrollBar::MouseMove(TShiftState Shift, int X, int Y) {
    FLastMouseX = X;
    FLastMouseY = Y;
    TestActivePart(X, Y);
    if (FDragging) {
        // For example, a press at X 97 with offset 72, followed by a move to X 133, gives offset
        // 108, ratio 0.75 of 144, and 67.5 rounded half-to-even to position 68.
        const int offset = FDragStartOffset + (Horizontal() ? X : Y) - FDragStartCoord;
        SetPosition(OffsetToPosition(offset));
    }
    TskSkinCustomControl::MouseMove(Shift, X, Y);
}

void TskSkinScrollBar::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TskSkinCustomControl::MouseUp(Button, Shift, X, Y);
    FMouseIsDown = false;
    // Only the paging modes stop here; an arrow's repeat stops in PartUp.
    if (FRepeatMode > 2) StopRepeat();
    const int pressed = FPressedPart;
    if (pressed != -1) PartUp(pressed);
    // OnLastChange fires once, when a left-button thumb drag ends.
    if (Button == mbLeft && pressed == ptThumb && OnLastChange) OnLastChange(this);
    FPressedPart = -1;
}

void TskSkinScrollBar::RepeatStep() {
    // t refers to the thumb rect as last laid out, so each paging tick compares the pointer
    // against where the thumb is now.
    const TRect& t = FParts[ptThumb].R;
    switch (FRepeatMode) {
    case 1:
        if (OnDownButtonClick)
            OnDownButtonClick(this);
        else
            Step(-Wide(FSmallChange));
        break;
    case 2:
        if (OnUpButtonClick)
            OnUpButtonClick(this);
        else
            Step(FSmallChange);
        break;
    case 3:
        TestActivePart(FLastMouseX, FLastMouseY);
        // Paging continues only while the pointer is still beyond the thumb, so it stops once the
        // thumb reaches the pointer.
        if (Horizontal() ? FLastMouseX < t.Left : FLastMouseY < t.Top) {
            Step(-Wide(FLargeChange));
            if (OnPageUp) OnPageUp(this);
        } else {
            StopRepeat();
        }
        break;
    case 4:
        TestActivePart(FLastMouseX, FLastMouseY);
        if (Horizontal() ? FLastMouseX > t.Right : FLastMouseY > t.Bottom) {
            Step(FLargeChange);
            if (OnPageDown) OnPageDown(this);
        } else {
            StopRepeat();
        }
        break;
    default:
        break;
    }
}

void TskSkinScrollBar::KeyDown(Word& Key, TShiftState Shift) {
    TskSkinCustomControl::KeyDown(Key, Shift);
    if (!FCanFocused) return;
    // Left and Up step towards Min; Right and Down step towards Max.
    if (Key == VK_LEFT || Key == VK_UP) Step(-Wide(FSmallChange));
    if (Key == VK_RIGHT || Key == VK_DOWN) Step(FSmallChange);
}

void TskSkinScrollBar::WndProc(TMessage& Message) {
    if (FCanFocused && !Designing()) {
        if ((Message.Msg == WM_LBUTTONDOWN || Message.Msg == WM_LBUTTONDBLCLK) && !Focused()) {
            FClickFocusing = true;
            SetFocus();
            FClickFocusing = false;
            // A click on a focusable bar that is not focused first takes the focus. If the focus
            // is refused, the click is dropped.
            if (!Focused()) return;
        }
    }
    TskSkinCustomControl::WndProc(Message);
}

void TskSkinScrollBar::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case WM_TIMER:
        TskSkinCustomControl::Dispatch(Message);
        FRepeat.Tick();
        return;
    case WM_MOUSEWHEEL:
        if (FCanFocused && Focused()) {
            // The wheel delta is in the high word of WParam, so the sign of the 32-bit value is
            // its sign; rolling forward steps towards Min. The message never reaches the base
            // class.
            if (static_cast<std::int32_t>(Message.WParam) > 0)
                Step(-Wide(FSmallChange));
            else
                Step(FSmallChange);
        }
        return;
    case CM_WANTSPECIALKEY:
        TskSkinCustomControl::Dispatch(Message);
        // VK_LEFT..VK_DOWN are the four consecutive arrow codes; claiming them here lets them
        // reach KeyDown instead of moving the focus.
        if (Message.WParam >= VK_LEFT && Message.WParam <= VK_DOWN) Message.Result = 1;
        return;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        TskSkinCustomControl::Dispatch(Message);
        if (FCanFocused) Repaint();
        return;
    case CM_ENABLEDCHANGED:
        TskSkinCustomControl::Dispatch(Message);
        Repaint();
        return;
    case CM_MOUSELEAVE:
        TskSkinCustomControl::Dispatch(Message);
        if (Designing()) return;
        // The hot highlight is cleared on leave only when no part is held and no drag is running.
        if (FHotPart != -1 && FPressedPart == -1 && !FDragging) {
            FParts[FHotPart].Hot = false;
            Repaint();
            FHotPart = -1;
        }
        // Paging towards Min keeps going outside the bar; only paging towards Max stops.
        if (FMouseIsDown && FRepeatMode == 4) StopRepeat();
        return;
    default:
        TskSkinCustomControl::Dispatch(Message);
    }
}

} // namespace vd
