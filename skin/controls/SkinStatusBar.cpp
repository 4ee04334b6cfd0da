/*
 * A bottom-docked status bar that can reserve a size grip at its right end. AdjustClientRect
 * narrows the client area by the grip's width, so aligned children stay clear of it; GripRect
 * places the grip just right of that narrowed area; both image paths draw the grip there, and
 * Dispatch answers the hit test with HTBOTTOMRIGHT over it, so the window is resized from it.
 */
#include "skin/controls/SkinStatusBar.h"

#include "platform/win/MouseMessage.h"
#include "platform/win/Windows.h"
#include "skin/controls/SkinPaint.h"
#include "skin/core/SkinData.h"
#include "skin/core/SkinGeometry.h"
#include "skin/store/SkinControlRecords.h"
#include "skin/store/SkinWindowRecords.h"

namespace vd {

TskSkinStatusBar::TskSkinStatusBar(TComponent* AOwner) : TskSkinPanel(AOwner) {
    SetSkinDataName("statusbar");
    SetAlign(alBottom);
    SetHeight(21);
    SetBorderStyle(bvNone);
    FForceBackground = false;
}

void TskSkinStatusBar::SetSizeGrip(bool Value) {
    FSizeGrip = Value;
    Repaint();
    // Realign is needed because the client width depends on whether the grip is shown.
    Realign();
}

void TskSkinStatusBar::SetGripVisible(bool Value) {
    FGripVisible = Value;
    Repaint();
    Realign();
}

void TskSkinStatusBar::SetSkinData(TskSkinData* Value) {
    TskSkinPanel::SetSkinData(Value);
    // Only children that are skin controls receive the skin; others are left as they are.
    for (int i = 0; i < ControlCount(); ++i)
        if (auto* c = dynamic_cast<TskSkinControl*>(Controls(i))) c->SetSkinData(Value);
}

void TskSkinStatusBar::AdjustClientRect(TRect& Rect) {
    TskSkinPanel::AdjustClientRect(Rect);
    if (!GripShown()) return;
    // Without a skin gripper the grip is square: a bar 21 high gives up 21 pixels on the right.
    if (FSkinIndex == -1 || IsEmptySkinRect(FRecord.gripperrect))
        Rect.Right -= Rect.Height();
    else
        Rect.Right -= FRecord.gripperrect.Width();
}

TRect TskSkinStatusBar::GripRect() {
    const TRect r = GetAdjustedClientRect(this);
    if (FSkinIndex == -1 || IsEmptySkinRect(FRecord.gripperrect))
        return {r.Right + 2, r.Top, r.Right + r.Height(), r.Bottom - 2};
    // Skinned grip: the picture's own size, bottom-aligned just right of the client area.
    return {r.Right, r.Bottom - FRecord.gripperrect.Height(), r.Right + FRecord.gripperrect.Width(),
            r.Bottom};
}

void TskSkinStatusBar::DrawGripLines(TCanvas& c, const TRect& R, TColor Light, TColor Dark) {
    c.Pen().Style = psSolid;
    c.Pen().Width = 1;
    // Lines are spaced 3 pixels apart, and the break stops before they pass the right edge: a grip
    // 12 wide draws pairs at offsets 3, 6 and 9, since at 12 the test 14 > 12 stops it.
    const int most = R.Width() / 3 + 1;
    for (int i = 1; i <= most; ++i) {
        const int o = 3 * i;
        if (R.Left + o + 2 > R.Right) break;
        // Each pair is a dark diagonal from the bottom edge to the right edge, and a light one a
        // pixel beside it.
        c.Pen().Color = Dark;
        c.MoveTo(R.Left + o, R.Bottom);
        c.LineTo(R.Right, R.Top + o);
        c.Pen().Color = Light;
        c.MoveTo(R.Left + o + 1, R.Bottom);
        c.LineTo(R.Right, R.Top + o + 1);
    }
}

void TskSkinStatusBar::CreateControlDefaultImage(TBitmap& Bitmap) {
    TskSkinPanel::CreateControlDefaultImage(Bitmap);
    if (GripShown()) DrawGripLines(Bitmap.Canvas(), GripRect(), clBtnHighlight, clBtnShadow);
}

void TskSkinStatusBar::CreateControlSkinImage(TBitmap& Bitmap) {
    TskSkinPanel::CreateControlSkinImage(Bitmap);
    if (!GripShown()) return;
    const TRect g = GripRect();
    // A skin without a gripper picture gets drawn lines in the skin's colours.
    if (IsEmptySkinRect(FRecord.gripperrect)) {
        const TskSkinColors& colors = FSkinData->SkinColors();
        DrawGripLines(Bitmap.Canvas(), g, colors.cbtnhighlight, colors.cbtnshadow);
    } else {
        DrawSkinPiece(Bitmap.Canvas(), g.Left, g.Top, *FFace.SkinBitmap, FRecord.gripperrect,
                      FRecord.grippertransparent, FRecord.grippertransparentcolor);
    }
}

void TskSkinStatusBar::Dispatch(TMessage& Message) {
    // GetSkinData refreshes the record before GripRect reads it; the point counts edges as inside,
    // and everywhere else the bar answers HTCLIENT without asking the panel.
    if (Message.Msg == WM_NCHITTEST && !Designing() && GripShown()) {
        const TPoint screen = TMouseMessage(Message).Point();
        const TPoint p = ScreenToClient(screen);
        GetSkinData();
        Message.Result = PointInRectIncl(GripRect(), p) ? HTBOTTOMRIGHT : HTCLIENT;
        return;
    }
    TskSkinPanel::Dispatch(Message);
}

} // namespace vd
