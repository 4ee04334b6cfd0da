/*
 * Builds a pair of arrow buttons on the shared button box and turns the box's callbacks into
 * Position changes and click events. The box tracks the pointer, repeats and reports releases
 * through the lambdas given in the constructor. Button 0 raises Position by Increment and button 1
 * lowers it, both through Step, which checks Min..Max before SetPosition fires OnChange. The
 * button rectangles come from the kept skin record when a skin is found and UseSkinSize is set,
 * otherwise from halving the client area, and are recomputed after skin loads, orientation changes
 * and WM_SIZE.
 */
#include "skin/boxes/SkinUpDown.h"

#include "platform/vcl/PropValue.h"
#include "platform/vcl/PropertyTable.h"
#include "skin/boxes/BoxPaint.h"
#include "skin/controls/SkinKeptRecord.h"
#include "skin/controls/SkinPaint.h"
#include "skin/core/SkinData.h"
#include "skin/core/SkinGeometry.h"
#include "skin/core/SkinGlyphs.h"
#include "skin/store/SkinControlRecords.h"

namespace vd {

// Box index 0 maps to Step direction 2 (up) and index 1 to direction 1 (down), and repeating is
// asked for only while Increment is nonzero.
TskSkinUpDown::TskSkinUpDown(TComponent* AOwner)
    : TskButtonBox(AOwner, 2,
                   {.Repaint = [this] { Repaint(); },
                    .Repeats = [this](int) { return FIncrement != 0; },
                    .Step = [this](int I) { Step(I == 0 ? 2 : 1); },
                    .Released = [this](int I, bool Over) { Released(I, Over); }}) {
    // The control keeps getting mouse messages after a press leaves it, so a release can still be
    // judged over or away from its button.
    FControlStyle |= csCaptureMouse;
    SetSkinDataName("hupdown");
    SetBounds(0, 0, 50, 25);
}

TskSkinUpDown::~TskSkinUpDown() {
    // The box's lambdas capture this, so the button timer is stopped before the control goes away.
    KillButtonTimer();
}

void TskSkinUpDown::SetUseSkinSize(bool Value) {
    FUseSkinSize = Value;
    // The skin is re-applied only when one is assigned, so size and button layout switch between
    // the record's and the free layout at once.
    if (FSkinData) ChangeSkinData();
}

void TskSkinUpDown::SetOrientation(TUDOrientation Value) {
    FOrientation = Value;
    // The skin name follows orientation only at design time and outside loading, so a loaded form
    // keeps its stored name.
    if (Designing() && !(ComponentState() & csLoading))
        SetSkinDataName(Value == udVertical ? "vupdown" : "hupdown");
    CalcButtonRects();
    Repaint();
}

void TskSkinUpDown::SetPosition(int Value) {
    // Both bounds are accepted: with 0..100, 100 is stored and 101 is ignored.
    if (Value > FMax || Value < FMin) return;
    FPosition = Value;
    if (!Designing() && OnChange) OnChange(this);
}

void TskSkinUpDown::SetMin(int Value) {
    FMin = Value;
    // Position is clamped directly, with no OnChange; with Position 5, setting Min to 10 leaves
    // Position at 10.
    if (FPosition < FMin) FPosition = FMin;
}

void TskSkinUpDown::SetMax(int Value) {
    FMax = Value;
    if (FPosition > FMax) FPosition = FMax;
}

void TskSkinUpDown::GetSkinData() {
    TskSkinCustomControl::GetSkinData();
    if (KeepRecord(SkinRecord(), FRecord)) {
        // The up-down's picture is drawn whole: no corners, no client area.
        FFace.lefttoppoint = FFace.righttoppoint = FFace.leftbottompoint = FFace.rightbottompoint = {};
        FFace.clientrect = {};
        FFace.SkinResizeKind = 0;
    }
    // Runs even when no record is kept, so the fallback layout always follows the current size.
    CalcButtonRects();
}

void TskSkinUpDown::CalcButtonRects() {
    // A skin index of -1 means no record was found, so the record's rectangles are used only with
    // a skin and at skin size.
    if (FSkinIndex != -1 && FUseSkinSize) {
        FButtons[0].R = FRecord.upbuttonrect;
        FButtons[1].R = FRecord.downbuttonrect;
    } else if (FOrientation == udVertical) {
        // Vertical halves use integer division: at 50x25 the up button covers rows 0..12 and the
        // down button rows 12..25.
        FButtons[0].R = {0, 0, Width(), Height() / 2};
        FButtons[1].R = {0, Height() / 2, Width(), Height()};
    } else {
        // Horizontally the down button takes the left half and the up button the right: at 50x25
        // these are 0..25 and 25..50.
        FButtons[1].R = {0, 0, Width() / 2, Height()};
        FButtons[0].R = {Width() / 2, 0, Width(), Height()};
    }
}

void TskSkinUpDown::CalcSize(int& W, int& H) {
    // Without skin size the requested width and height pass back unchanged.
    if (FUseSkinSize) TskSkinCustomControl::CalcSize(W, H);
}

void TskSkinUpDown::SetControlRegion() {
    if (FUseSkinSize) TskSkinCustomControl::SetControlRegion();
}

void TskSkinUpDown::DrawButton(TCanvas& c, int I) {
    const Button& b = FButtons[I];
    const bool vert = FOrientation == udVertical;
    // Each of the four index and orientation pairs picks its own arrow kind, shared by the plain
    // and resizable paths.
    const int arrow = I == 0 ? (vert ? 3 : 2) : (vert ? 4 : 1);
    if (FSkinIndex == -1) {
        // The plain button shows pressed only while it is down and the pointer is inside it.
        DrawPlainSmallButton(c, b.R, b.Down && b.MouseIn, b.MouseIn, true);
        DrawArrowGlyph(c.Handle(), b.R, 0, arrow);
        return;
    }
    if (FUseSkinSize) {
        ArrowPictures(FRecord)[I].Draw(c, b.R, *FFace.SkinBitmap, b.Down, b.MouseIn);
        return;
    }
    DrawSkinResizeButton(c, FSkinData, {"resizebutton"}, b.R, b.Down, b.MouseIn, arrow);
}

void TskSkinUpDown::CreateControlDefaultImage(TBitmap& Bitmap) {
    // The rectangles are recomputed first because an image can be built before any WM_SIZE or skin
    // load has set them.
    CalcButtonRects();
    FillColor(Bitmap.Canvas(), {0, 0, Bitmap.Width(), Bitmap.Height()}, clBtnFace);
    DrawButton(Bitmap.Canvas(), 0);
    DrawButton(Bitmap.Canvas(), 1);
}

void TskSkinUpDown::CreateControlSkinImage(TBitmap& Bitmap) {
    CalcButtonRects();
    if (FUseSkinSize)
        TskSkinCustomControl::CreateControlSkinImage(Bitmap);
    else
        FillColor(Bitmap.Canvas(), {0, 0, Bitmap.Width(), Bitmap.Height()}, clBtnFace);
    DrawButton(Bitmap.Canvas(), 0);
    DrawButton(Bitmap.Canvas(), 1);
}

// Position plus or minus Increment in 64 bits: a result outside Min..Max is ignored, never an
// overflow.
void TskSkinUpDown::Step(int Direction) {
    // Direction 2 adds Increment and any other value subtracts it. With Position 98, Increment 5
    // and Max 100, next is 103, so Position stays 98 rather than clamping to 100.
    const long long next = static_cast<long long>(FPosition) + (Direction == 2 ? 1LL : -1LL) * FIncrement;
    if (next < FMin || next > FMax) return;
    SetPosition(static_cast<int>(next));
}

// A release over the button steps once more and fires its event; one away from it does nothing.
void TskSkinUpDown::Released(int I, bool Over) {
    if (!Over) return;
    // The click event fires even when the step is rejected at Min or Max.
    if (FIncrement != 0) Step(I == 0 ? 2 : 1);
    if (I == 0 && OnUpButtonClick) OnUpButtonClick(this);
    if (I == 1 && OnDownButtonClick) OnDownButtonClick(this);
}

// The arrows follow the pointer before OnMouseMove sees it.
void TskSkinUpDown::MouseMove(TShiftState Shift, int X, int Y) {
    FButtons.Track(X, Y);
    TskSkinCustomControl::MouseMove(Shift, X, Y);
}

void TskSkinUpDown::Dispatch(TMessage& Message) {
    TskButtonBox::Dispatch(Message);
    // Runs after the box has handled the message, so Width and Height already hold the new size.
    if (Message.Msg == WM_SIZE) CalcButtonRects();
}

} // namespace vd
