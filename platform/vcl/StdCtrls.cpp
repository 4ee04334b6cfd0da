/*
 * Implements a graphic control that draws its caption with the label's font, alignment, vertical
 * layout, word wrap and accelerator prefix. The same flags are used both to measure and to draw
 * the text. When auto-sizing, the control is resized to the measured text, and the edge that
 * alignment implies stays in place. Text, font and parent-font messages trigger that resize. An
 * accelerator keystroke moves focus to the linked control. A property table reads and writes the
 * published properties by name.
 */
#include "platform/vcl/StdCtrls.h"

#include "platform/gfx/Gdi.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/PropertyTable.h"
#include "platform/vcl/WinControl.h"

namespace vd {

TCustomLabel::TCustomLabel(TComponent* AOwner) : TGraphicControl(AOwner) {
    // A label takes click events and a caption, but never focus.
    FControlStyle = csSetCaption | csReplicatable | csClickEvents | csDoubleClicks;
    FWidth = 65;
    FHeight = 17;
    FColor = clBtnFace;
}

void TCustomLabel::SetAutoSize(bool v) {
    FAutoSize = v;
    // This resizes even when the value is unchanged. It does not repaint, and SetBounds is relied
    // on to show the new size.
    AdjustBounds();
}

void TCustomLabel::SetWordWrap(bool v) {
    if (v == FWordWrap) return;
    FWordWrap = v;
    AdjustBounds();
    Invalidate();
}

void TCustomLabel::SetAlignment(TAlignment v) {
    if (v == FAlignment) return;
    FAlignment = v;
    Invalidate();
}

void TCustomLabel::SetLayout(TTextLayout v) {
    if (v == FLayout) return;
    FLayout = v;
    Invalidate();
}

void TCustomLabel::SetShowAccelChar(bool v) {
    if (v == FShowAccelChar) return;
    FShowAccelChar = v;
    AdjustBounds();
    Invalidate();
}

void TCustomLabel::SetTransparent(bool v) {
    // Transparency is kept only as the absence of csOpaque in the control style.
    if (v)
        FControlStyle &= ~csOpaque;
    else
        FControlStyle |= csOpaque;
    Invalidate();
}

void TCustomLabel::SetFocusControl(TWinControl* v) {
    FFocusControl = v;
}

void TCustomLabel::Loaded() {
    TGraphicControl::Loaded();
    // Sizing that AdjustBounds skipped while csLoading was set is attempted here, after the base
    // class's Loaded.
    AdjustBounds();
}

UINT TCustomLabel::TextFlags() const {
    // DT_LEFT is zero, so left justification adds no flag.
    UINT f = DT_EXPANDTABS;
    if (FWordWrap) f |= DT_WORDBREAK;
    if (!FShowAccelChar) f |= DT_NOPREFIX;
    if (FAlignment == taRightJustify) f |= DT_RIGHT;
    if (FAlignment == taCenter) f |= DT_CENTER;
    return f;
}

void TCustomLabel::DoDrawText(TRect& Rect, UINT Flags) {
    String text = FText;
    // Measuring empty text, or a lone "&" that the prefix rule hides, would give zero height. A
    // space keeps auto-size at one line.
    if ((Flags & DT_CALCRECT) && (text.empty() || (FShowAccelChar && text == "&"))) text += ' ';
    TCanvas& c = Canvas();
    c.Font().Assign(FFont);
    if (!FEnabled) c.Font().SetColor(clGrayText);
    // A clear brush keeps text from painting over the background that Paint filled or left
    // transparent.
    c.Brush().Style = bsClear;
    c.DrawText(text, Rect, Flags);
}

void TCustomLabel::Paint() {
    TCanvas& c = Canvas();
    if (!Transparent()) {
        c.Brush().Color = FColor;
        c.Brush().Style = bsSolid;
        c.FillRect(ClientRect());
    }
    TRect r = ClientRect();
    UINT flags = TextFlags();
    // Centre and bottom layouts measure the text first. For example, with a client height of 17
    // and text 13 high, dy is 4, so tlBottom moves the text down 4 and tlCenter moves it down 2.
    if (FLayout != tlTop) {
        TRect calc = r;
        DoDrawText(calc, flags | DT_CALCRECT);
        const int dy = r.Height() - calc.Height();
        r.Top += FLayout == tlBottom ? dy : dy / 2;
    }
    DoDrawText(r, flags);
}

void TCustomLabel::AdjustBounds() {
    if (!FAutoSize || (ComponentState() & csLoading)) return;
    // A memory context measures the same as the window's would.
    HDC dc = CreateCompatibleDC(nullptr);
    Canvas().SetHandle(dc);
    // With word wrap the current width is kept, so only the height follows the text. Width 0 lets
    // DT_CALCRECT widen the rectangle to fit a single line.
    TRect r{0, 0, FWordWrap ? FWidth : 0, 0};
    DoDrawText(r, TextFlags() | DT_CALCRECT);
    // The canvas drops the handle before the context is deleted, so it never holds a deleted
    // context.
    Canvas().SetHandle(nullptr);
    DeleteDC(dc);
    int x = FLeft;
    // The right edge or centre is kept in place. For example, with Left 10, Width 65 and text 40
    // wide, right justification gives x = 35 and centring gives x = 22.
    if (FAlignment == taRightJustify) x = FLeft + FWidth - r.Width();
    if (FAlignment == taCenter) x = FLeft + (FWidth - r.Width()) / 2;
    SetBounds(x, FTop, r.Width(), r.Height());
}

void TCustomLabel::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case CM_PARENTFONTCHANGED:
        // The base class handles the parent font change first, and the label then measures with
        // the result.
        TGraphicControl::Dispatch(Message);
        AdjustBounds();
        Invalidate();
        return;
    case CM_TEXTCHANGED:
    case CM_FONTCHANGED:
        AdjustBounds();
        Invalidate();
        return;
    case CM_DIALOGCHAR:
        if (FFocusControl && FEnabled && FShowAccelChar &&
            IsAccel(static_cast<unsigned>(Message.WParam), FText) && FFocusControl->CanFocus()) {
            FFocusControl->SetFocus();
            // A result of 1 marks the key as used. An unmatched key leaves Result as it was and is
            // not passed to the base class.
            Message.Result = 1;
        }
        return;
    default:
        TGraphicControl::Dispatch(Message);
    }
}

namespace {

TAlignment ReadLabelAlignment(const TPropValue& v) {
    const String& s = v.AsIdent();
    // Any other identifier, including taLeftJustify, reads as left justification.
    return s == "taRightJustify" ? taRightJustify : s == "taCenter" ? taCenter : taLeftJustify;
}

TTextLayout ReadLabelLayout(const TPropValue& v) {
    const String& s = v.AsIdent();
    return s == "tlCenter" ? tlCenter : s == "tlBottom" ? tlBottom : tlTop;
}

const TPropertyTable<TCustomLabel>& LabelProperties() {
    using namespace props;
    using C = TCustomLabel;
    static const TPropertyTable<C> table{
        {"AutoSize", Call(&C::SetAutoSize, AsBool), Unless(&C::AutoSize, true, &TPropValue::FromBool)},
        {"WordWrap", Call(&C::SetWordWrap, AsBool), Unless(&C::WordWrap, false, &TPropValue::FromBool)},
        {"Transparent", Call(&C::SetTransparent, AsBool),
         Unless(&C::Transparent, true, &TPropValue::FromBool)},
        {"Alignment", Call(&C::SetAlignment, ReadLabelAlignment),
         Unless(&C::Alignment, taLeftJustify,
                [](TAlignment a) {
                    // Only non-default values reach this lambda, so anything other than centre is
                    // right justification.
                    return TPropValue::FromIdent(a == taCenter ? "taCenter" : "taRightJustify");
                })},
        {"Layout", Call(&C::SetLayout, ReadLabelLayout),
         Unless(
             &C::Layout, tlTop,
             [](TTextLayout l) { return TPropValue::FromIdent(l == tlCenter ? "tlCenter" : "tlBottom"); })},
        {"ShowAccelChar", Call(&C::SetShowAccelChar, AsBool)},
        {"FocusControl", Link<TWinControl>(&C::SetFocusControl)},
    };
    return table;
}

} // namespace

VD_TABLE_PROPERTIES(TCustomLabel, TGraphicControl, LabelProperties)

void TCustomLabel::GetProperties(TPropList& out) const {
    // The base class's properties come first, followed by the label's in table order.
    TGraphicControl::GetProperties(out);
    LabelProperties().Get(*this, out);
}

} // namespace vd
