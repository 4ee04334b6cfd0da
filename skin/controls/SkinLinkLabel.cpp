/*
 * Draws a standard label as an underlined hyperlink that opens URL with the system opener when
 * clicked. Mouse enter and leave set FMouseIn and repaint, which switches to the active font
 * colour. DoDrawText chooses the font from the skin record or from the control, forces or removes
 * the underline, and then hands the drawing to the base's DrawLabelText. It passes the skin's
 * highlight and shadow colours when skinned, or the system's otherwise.
 */
#include "skin/controls/SkinLinkLabel.h"

#include "platform/shell/ShellExecute.h"
#include "skin/controls/SkinPaint.h"
#include "skin/core/SkinData.h"
#include "skin/store/SkinControlRecords.h"
#include "skin/store/SkinWindowRecords.h"

namespace vd {

TskSkinLinkLabel::TskSkinLinkLabel(TComponent* AOwner) : TskSkinStdLabel(AOwner) {
    // The default font is underlined, and the control's font starts as a copy of it.
    FDefaultFont.SetStyle(fsUnderline);
    Font().Assign(FDefaultFont);
    SetCursor(crHandPoint);
}

void TskSkinLinkLabel::SetUseUnderLine(bool Value) {
    if (Value == FUseUnderLine) return;
    FUseUnderLine = Value;
    Repaint();
}

void TskSkinLinkLabel::Click() {
    TskSkinStdLabel::Click();
    // The address goes to the opener as one argument, never through a shell; one that starts
    // with '-' would be read as an option and is refused.
    if (URL.empty() || URL[0] == '-') return;
    ShellExecute(nullptr, "open", URL.c_str(), nullptr, nullptr, 1);
}

void TskSkinLinkLabel::Dispatch(TMessage& Message) {
    // The base handles every message first; at design time the hover state is never touched.
    TskSkinStdLabel::Dispatch(Message);
    if (Designing()) return;
    if (Message.Msg == CM_MOUSEENTER || Message.Msg == CM_MOUSELEAVE) {
        FMouseIn = Message.Msg == CM_MOUSEENTER;
        Repaint();
    }
}

void TskSkinLinkLabel::DoDrawText(TRect& Rect, UINT Flags) {
    GetSkinData();
    String text = Caption();
    // When only measuring, an empty caption or a lone '&' (which shows no character as an
    // accelerator prefix) gets a trailing space, so something is measured.
    if ((Flags & DT_CALCRECT) && (text.empty() || (ShowAccelChar() && text == "&"))) text += ' ';
    if (!ShowAccelChar()) Flags |= DT_NOPREFIX;
    TCanvas& c = Canvas();
    const bool skinned = FSkinIndex != -1;
    if (!skinned) {
        c.Font().Assign(UseSkinFont ? FDefaultFont : Font());
        if (FMouseIn) c.Font().SetColor(DefaultActiveFontColor);
        c.Font().SetStyle(c.Font().Style() | fsUnderline);
    } else {
        if (UseSkinFont) {
            SetSkinFontFace(c.Font(), FRecord);
        } else {
            c.Font().Assign(Font());
        }
        // A skinned link always takes its colour from the record: the active colour while hovered,
        // the plain colour otherwise.
        c.Font().SetColor(FMouseIn ? FRecord.activefontcolor : FRecord.fontcolor);
    }
    c.Font().SetCharset(SkinCharSet(FSkinData, FDefaultFont));
    if (Enabled())
        c.Font().SetStyle(FUseUnderLine ? c.Font().Style() | fsUnderline : c.Font().Style() & ~fsUnderline);
    DrawLabelText(c, text, Rect, Flags, Enabled(),
                  skinned ? FSkinData->SkinColors().cbtnhighlight : clBtnHighlight,
                  skinned ? FSkinData->SkinColors().cbtnshadow : clBtnShadow);
}

} // namespace vd
