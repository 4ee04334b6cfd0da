/*
 * Draws a label's text in the font and colours of the skin control record named by SkinDataName,
 * or in the label's own or default font when there is no such record. DoDrawText reads the record
 * on each call, sets the canvas font, and hands the text to DrawLabelText, which draws it once, or
 * twice offset for the disabled look.
 */
#include "skin/controls/SkinStdLabel.h"

#include "skin/controls/SkinKeptRecord.h"
#include "skin/controls/SkinPaint.h"
#include "skin/core/SkinData.h"
#include "skin/store/SkinControlRecords.h"
#include "skin/store/SkinWindowRecords.h"

namespace vd {

void DrawLabelText(TCanvas& c, const String& Text, TRect& R, UINT Flags, bool Enabled, TColor Highlight,
                   TColor Shadow) {
    c.Brush().Style = bsClear;
    // Measuring or an enabled label draws once; a disabled one draws a highlight copy moved by (1,
    // 1), then the text in the shadow colour at R.
    if (Enabled || (Flags & DT_CALCRECT)) {
        c.DrawText(Text, R, Flags);
        return;
    }
    TRect moved = R.Offset(1, 1);
    c.Font().SetColor(Highlight);
    c.DrawText(Text, moved, Flags);
    c.Font().SetColor(Shadow);
    c.DrawText(Text, R, Flags);
}

TskSkinStdLabel::TskSkinStdLabel(TComponent* AOwner) : TCustomLabel(AOwner) {
    SetTransparent(true);
}

void TskSkinStdLabel::SetSkinData(TskSkinData* Value) {
    FSkinData = Value;
    // A null skin is stored but triggers no refresh.
    if (Value) ChangeSkinData();
}

void TskSkinStdLabel::GetSkinData() {
    FSkinIndex = SkinUsable(FSkinData) ? FSkinData->IndexOfControlRecord(SkinDataName) : -1;
    if (FSkinIndex == -1) return;
    // Another kind of record: the plain drawing.
    if (!KeepRecord(FSkinData->ControlRecord(FSkinIndex), FRecord)) FSkinIndex = -1;
}

void TskSkinStdLabel::ChangeSkinData() {
    GetSkinData();
    if (AutoSize()) AdjustBounds();
    Repaint();
}

void TskSkinStdLabel::DoDrawText(TRect& Rect, UINT Flags) {
    GetSkinData();
    String text = Caption();
    // When measuring, an empty caption or a lone & becomes a space, so the measured size covers a
    // character rather than nothing.
    if ((Flags & DT_CALCRECT) && (text.empty() || (ShowAccelChar() && text == "&"))) text += ' ';
    if (!ShowAccelChar()) Flags |= DT_NOPREFIX;
    TCanvas& c = Canvas();
    if (FSkinIndex == -1) {
        // Unskinned, UseSkinFont selects the default font rather than the label's own.
        c.Font().Assign(UseSkinFont ? FDefaultFont : Font());
    } else {
        if (UseSkinFont) {
            SetSkinFontFace(c.Font(), FRecord);
        } else {
            c.Font().Assign(Font());
        }
        // The skin's font colour is used only with UseSkinColor; otherwise the label's own colour
        // is kept.
        c.Font().SetColor(UseSkinColor ? FRecord.fontcolor : Font().Color());
    }
    c.Font().SetCharset(SkinCharSet(FSkinData, FDefaultFont));
    const bool skinned = FSkinIndex != -1;
    DrawLabelText(c, text, Rect, Flags, Enabled(),
                  skinned ? FSkinData->SkinColors().cbtnhighlight : clBtnHighlight,
                  skinned ? FSkinData->SkinColors().cbtnshadow : clBtnShadow);
}

} // namespace vd
