/*
 * Draws a bevel in light and dark colours from a skin control record found by SkinDataName,
 * falling back to the system highlight and shadow when there is no skin or no record.
 * ChangeSkinData looks up and copies the record and repaints. Paint orders the two colours by
 * Style and draws either a centred divider or the usual bevel shapes. SetBounds passes the top
 * through SkinToolBarTop.
 */
#include "skin/controls/SkinBevel.h"

#include "platform/vcl/BevelLines.h"
#include "skin/controls/SkinKeptRecord.h"
#include "skin/controls/SkinToolBar.h"
#include "skin/core/SkinData.h"
#include "skin/store/SkinControlRecords.h"

namespace vd {

TskSkinBevel::TskSkinBevel(TComponent* AOwner) : TBevel(AOwner) {}

void TskSkinBevel::SetSkinData(TskSkinData* Value) {
    FSkinData = Value;
    ChangeSkinData();
}

void TskSkinBevel::SetDividerMode(bool Value) {
    FDividerMode = Value;
    Repaint();
}

TskDataSkinBevel TskSkinBevel::PlainRecord() {
    TskDataSkinBevel r;
    r.lightcolor = clBtnHighlight;
    r.darkcolor = clBtnShadow;
    return r;
}

void TskSkinBevel::ChangeSkinData() {
    // The index is -1 for no skin or an empty skin; otherwise it is whatever the lookup returns.
    FSkinIndex = !FSkinData || FSkinData->Empty() ? -1 : FSkinData->IndexOfControlRecord(FSkinDataName);
    if (FSkinIndex == -1)
        FRecord = PlainRecord();
    else
        KeepRecord(FSkinData->ControlRecord(FSkinIndex), FRecord);
    Repaint();
}

void TskSkinBevel::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    // Only the top goes through SkinToolBarTop, which is also given the height; left, width and
    // height pass as given.
    TBevel::SetBounds(ALeft, SkinToolBarTop(this, ATop, AHeight), AWidth, AHeight);
}

void TskSkinBevel::Paint() {
    TCanvas& c = Canvas();
    const int w = Width(), h = Height();
    // A lowered bevel puts the dark colour on the left and top edges and the light colour on the
    // right and bottom; every other style swaps them.
    const TColor first = FStyle == bsLowered ? FRecord.darkcolor : FRecord.lightcolor;
    const TColor second = FStyle == bsLowered ? FRecord.lightcolor : FRecord.darkcolor;
    c.Pen().Style = psSolid;
    c.Pen().Mode = pmCopy;
    c.Pen().Width = 1;
    // The first colour draws from bottom-left up to top-left and across the top; the second colour
    // draws down the right side and back along the bottom.
    auto edgeRect = [&](int l, int t, int r, int b, TColor c1, TColor c2) {
        c.Pen().Color = c1;
        c.MoveTo(l, b);
        c.LineTo(l, t);
        c.LineTo(r, t);
        c.Pen().Color = c2;
        c.LineTo(r, b);
        c.LineTo(l, b);
    };
    if (FDividerMode) {
        // Line shapes become a two-pixel horizontal band at mid-height, inset by 2: at h 10 it
        // covers rows 4 and 5. A spacer draws nothing, and every other shape gives a vertical band
        // at w/2-1..w/2.
        if (FShape == bsTopLine || FShape == bsBottomLine)
            edgeRect(2, h / 2 - 1, w - 2, h / 2, first, second);
        else if (FShape != bsSpacer)
            edgeRect(w / 2 - 1, 2, w / 2, h - 2, first, second);
        return;
    }
    switch (FShape) {
    case bsBox:
        edgeRect(0, 0, w - 1, h - 1, first, second);
        break;
    case bsFrame:
        // A frame is two rectangles, the second colour offset by one pixel and the first colour
        // drawn over it.
        edgeRect(1, 1, w - 1, h - 1, second, second);
        edgeRect(0, 0, w - 2, h - 2, first, first);
        break;
    default:
        DrawBevelLines(c, FShape, w, h, first, second);
        break;
    }
}

} // namespace vd
