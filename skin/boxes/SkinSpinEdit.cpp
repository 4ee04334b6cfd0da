/*
 * Implements a numeric spin box: a button box with up and down buttons that repeat while held,
 * around an inner numeric edit that takes the typing. The value is a double in FValue, clamped to
 * the range only while MaxValue is not below MinValue. SetValue writes the value back as text, and
 * typed text reaches TextChanged through the control's own text and CM_TEXTCHANGED. FInChange
 * marks text the control writes itself so it is not parsed back, and FCopying marks text from the
 * inner edit so it is not copied into it again. CalcLayout places both buttons and the edit,
 * unskinned or from the skin record.
 */
#include "skin/boxes/SkinSpinEdit.h"

#include "platform/gfx/Gdi.h"
#include "platform/rtl/FloatText.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/FontFaces.h"
#include "platform/vcl/PropValue.h"
#include "platform/vcl/PropertyTable.h"
#include "skin/boxes/BoxPaint.h"
#include "skin/controls/SkinKeptRecord.h"
#include "skin/controls/SkinPaint.h"
#include "skin/core/SkinCompose.h"
#include "skin/core/SkinData.h"
#include "skin/core/SkinGeometry.h"
#include "skin/core/SkinGlyphs.h"
#include "skin/store/SkinBitmap.h"
#include "skin/store/SkinControlRecords.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vd {

TskSkinSpinEdit::TskSkinSpinEdit(TComponent* AOwner)
    : TskButtonBox(AOwner, 2, // up and down: every press repeats
                   {.Repaint = [this] { Repaint(); },
                    .Repeats = [](int) { return true; },
                    .Step = [this](int I) { Step(I); },
                    .Released =
                        [this](int I, bool Over) {
                            if (Over) Step(I);
                        }}) {
    FControlStyle = csAcceptsControls | csCaptureMouse | csOpaque | csDoubleClicks;
    FEdit = new TskSkinNumEdit(this);
    FEdit->SetParent(this);
    FEdit->Font().Assign(FDefaultFont);
    FEdit->SetColor(FDefaultColor);
    FEdit->SetAutoSize(false);
    FEdit->OnChange = [this](TObject*) {
        // Text typed in the inner edit becomes the control's text; FCopying stops TextChanged from
        // writing that text straight back into the edit.
        FCopying = true;
        SetText(FEdit->Text());
        FCopying = false;
    };
    FEdit->OnUpKey = [this](TObject*) { StepUp(); };
    FEdit->OnDownKey = [this](TObject*) { StepDown(); };
    FEdit->OnKeyDown = [this](TObject*, Word& k, TShiftState s) { EditKeyDown(k, s); };
    FEdit->OnKeyUp = [this](TObject*, Word& k, TShiftState s) { EditKeyUp(k, s); };
    FEdit->OnKeyPress = [this](TObject*, TKeyChar& k) { EditKeyPress(k); };
    FEdit->OnEnter = [this](TObject*) { EditEnter(); };
    FEdit->OnExit = [this](TObject*) { EditExit(); };
    // The pointer moving onto the inner edit changes the hot look and font color only while the
    // edit is not focused, since focus already shows the active look.
    FEdit->OnMouseEnter = [this](TObject*) {
        FMouseIn = true;
        if (!FFocused) {
            if (FSkinIndex != -1 && !IsEmptySkinRect(FRecord.activeskinrect)) Repaint();
            ApplyFontColor();
        }
    };
    FEdit->OnMouseLeave = [this](TObject*) {
        FMouseIn = false;
        if (!FFocused) {
            if (FSkinIndex != -1 && !IsEmptySkinRect(FRecord.activeskinrect)) Repaint();
            ApplyFontColor();
        }
    };
    FEdit->OnPaintBackground = [this](TObject*, HDC dc, const TRect& r) { PaintEditBackground(dc, r); };
    FEdit->SetVisible(true);
    // The initial text is written with FInChange set, so it is neither parsed nor reported as a
    // change.
    FInChange = true;
    SetText("0");
    FInChange = false;
    SetSkinDataName("spinedit");
    SetBounds(0, 0, 120, 20);
}

TskSkinSpinEdit::~TskSkinSpinEdit() {
    // The repeat timer is stopped first so no step fires into a control being torn down.
    KillButtonTimer();
    Destroying();
}

double TskSkinSpinEdit::ClampValue(double X) const {
    // A range with MaxValue below MinValue means no limits: MinValue 10 and MaxValue 5 let any
    // value through, while equal bounds pin every value to them.
    if (FMaxValue >= FMinValue) {
        if (X < FMinValue) return FMinValue;
        if (X > FMaxValue) return FMaxValue;
    }
    return X;
}

String TskSkinSpinEdit::ValueText(double X) const {
    if (std::isnan(X)) X = 0;
    // A float shows the number it is, however large; only an integer needs to fit in 64 bits,
    // so one beyond that range is shown at the range's end.
    if (FValueType == vtFloat) return FloatToStrF(X, TFloatFormat::ffFixed, 15, std::clamp(Decimal, 0, 18));
    // 9.2e18 lies inside the int64 range, so the cast after rounding is defined; nearbyint rounds
    // to the nearest integer under the current rounding mode.
    constexpr double kLimit = 9.2e18;
    return IntToStr(static_cast<std::int64_t>(std::nearbyint(std::clamp(X, -kLimit, kLimit))));
}

bool TskSkinSpinEdit::IsValidText(const String& T) const {
    // Checks only the shape of a number: an optional leading minus, digits, and for floats one
    // decimal separator that is not first. With '.' as separator, "-.5" and "5." pass, while "",
    // "-", ".5" and "1-" fail.
    if (T.empty() || T == "-") return false;
    int seps = 0;
    for (std::size_t i = 0; i < T.size(); ++i) {
        const char c = T[i];
        if (c == '-') {
            if (i != 0) return false;
        } else if (FValueType == vtFloat && c == DecimalSeparator) {
            if (i == 0 || ++seps > 1) return false;
        } else if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

void TskSkinSpinEdit::SetInnerText(const String& S) {
    // FInChange is set so the edit's resulting change is not parsed back, and it is restored
    // rather than cleared so a nested call keeps an outer call's guard.
    const bool was = FInChange;
    FInChange = true;
    FEdit->SetText(S);
    FInChange = was;
}

void TskSkinSpinEdit::SetValue(double X) {
    FValue = ClampValue(X);
    const bool was = FInChange;
    FInChange = true;
    // A nested call, such as one from an OnChange handler, only rewrites the inner edit and fires
    // no Change. An outer call sets the control's text, which TextChanged copies into the edit,
    // then fires Change even when the clamped value equals the old one.
    if (was)
        FEdit->SetText(ValueText(FValue));
    else
        SetText(ValueText(FValue));
    FInChange = false;
    if (!was) Change();
    FInChange = was;
}

void TskSkinSpinEdit::Change() {
    const bool was = FInChange;
    // OnChange runs with FInChange set, so a SetValue inside the handler updates only the text and
    // cannot fire Change again.
    FInChange = true;
    if (OnChange) OnChange(this);
    FInChange = was;
}

void TskSkinSpinEdit::SetMinValue(double V) {
    FMinValue = V;
    // Raising MinValue pulls a lower value up into the range and fires Change through SetValue;
    // the max setter mirrors this.
    if (FValue < FMinValue) SetValue(FMinValue);
}

void TskSkinSpinEdit::SetMaxValue(double V) {
    FMaxValue = V;
    if (FValue > FMaxValue) SetValue(FMaxValue);
}

void TskSkinSpinEdit::SetValueType(TskValueType V) {
    if (V != FValueType) {
        FValueType = V;
        if (V == vtInteger) {
            // An integer type rounds the increment, and one that rounds to 0, such as 0.4, becomes
            // 1 so stepping still moves.
            FIncrement = std::nearbyint(FIncrement);
            if (FIncrement == 0) FIncrement = 1.0;
        }
    }
    // The edit's float flag is synced even when the type did not change.
    FEdit->Float = FValueType == vtFloat;
}

void TskSkinSpinEdit::SetDefaultColor(TColor V) {
    FDefaultColor = V;
    if (FSkinIndex == -1) FEdit->SetColor(V);
}

void TskSkinSpinEdit::StepUp() {
    SetValue(FValue + FIncrement);
}

void TskSkinSpinEdit::StepDown() {
    SetValue(FValue - FIncrement);
}

// The typed text: checked, parsed, clamped into Value; a text that cannot come back into range
// by typing more is rewritten at once.
void TskSkinSpinEdit::TextChanged() {
    // Text set on the control is copied into the inner edit unless it came from there; the edit
    // text is then parsed unless the control wrote it itself.
    if (!FCopying) SetInnerText(Text());
    if (FInChange) return;
    const String t = FEdit->Text();
    // Incomplete text such as "" or "-" is left as typed and keeps the old value.
    if (!IsValidText(t)) return;
    double p = 0;
    std::int64_t i = 0;
    // An integer type parses as int64 first; text beyond that range falls back to the float parse.
    if (FValueType == vtInteger && TryStrToInt64(t, i))
        p = static_cast<double>(i);
    else if (!TryStrToFloat(t, p) || !std::isfinite(p))
        return; // a text that does not parse is left as typed, like invalid text
    const double c = ClampValue(p);
    if (c != FValue) {
        FValue = c;
        Change();
    }
    // Text is rewritten only when more typing could not bring it back into range. With MaxValue
    // 100, "150" becomes "100"; with MinValue -100, "-150" becomes "-100". A negative text under a
    // positive minimum, or a positive one under a negative maximum, is also rewritten. With
    // MinValue 10, "1" stays because "15" may follow, though Value already holds 10.
    const bool rewrite = (!(c < 0 && p < 0) && c < p) || (c < 0 && p < 0 && c > p) ||
                         (FMinValue > 0 && p < 0) || (FMaxValue < 0 && p > 0);
    if (rewrite) {
        SetInnerText(ValueText(c));
        // The caret goes to the end of the rewritten text so typing continues after it.
        FEdit->SetSelStart(static_cast<int>(FEdit->Text().size()));
    }
}

void TskSkinSpinEdit::EditKeyDown(Word& Key, TShiftState Shift) {
    if (OnEditKeyDown) OnEditKeyDown(this, Key, Shift);
}
void TskSkinSpinEdit::EditKeyUp(Word& Key, TShiftState Shift) {
    if (OnEditKeyUp) OnEditKeyUp(this, Key, Shift);
}
void TskSkinSpinEdit::EditKeyPress(TKeyChar& Key) {
    if (OnEditKeyPress) OnEditKeyPress(this, Key);
}

void TskSkinSpinEdit::EditEnter() {
    if (OnEditEnter) OnEditEnter(this);
    FFocused = true;
    if (FSkinIndex != -1 && !IsEmptySkinRect(FRecord.activeskinrect)) Repaint();
    ApplyFontColor();
}

void TskSkinSpinEdit::EditExit() {
    if (OnEditExit) OnEditExit(this);
    FFocused = false;
    if (FSkinIndex != -1 && !IsEmptySkinRect(FRecord.activeskinrect)) Repaint();
    ApplyFontColor();
    // Leaving the edit replaces whatever was typed, incomplete or out of range, with the text of
    // the clamped value.
    SetInnerText(ValueText(FValue));
}

void TskSkinSpinEdit::ApplyFontColor() {
    TColor c;
    if (!Enabled())
        c = FSkinIndex == -1 ? clGrayText : FRecord.disabledfontcolor;
    else if (FSkinIndex == -1)
        c = FDefaultFont.Color();
    else
        c = Hot() || FHover ? FRecord.activefontcolor : FRecord.fontcolor;
    // The color is assigned only when it differs, so repeated hover events do not reassign the
    // font.
    if (FEdit->Font().Color() != c) FEdit->Font().SetColor(c);
}

void TskSkinSpinEdit::GetSkinData() {
    TskSkinCustomControl::GetSkinData();
    KeepRecord(SkinRecord(), FRecord);
}

void TskSkinSpinEdit::CalcLayout() {
    // Layout can be asked for before the inner edit exists.
    if (!FEdit) return;
    const int w = Width(), h = Height();
    const int eh = FontCellHeight(FEdit->Font());
    if (FSkinIndex == -1) {
        // Unskinned, the buttons share a 15-pixel column inside the 2-pixel frame, split at half
        // the height, and the edit is centred vertically at its font's cell height.
        FButtons[0].R = {w - 17, 2, w - 2, h / 2};
        FButtons[1].R = {w - 17, h / 2, w - 2, h - 2};
        FEdit->SetBounds(2, h / 2 - eh / 2, w - 19, eh);
        return;
    }
    const TskSkinFace& f = FFace;
    const int dx = w - f.skinrect.Width();
    TRect up = FRecord.upbuttonrect, down = FRecord.downbuttonrect;
    // Buttons right of the skin's right cap point move with the right edge as the control grows by
    // dx.
    if (up.Left > f.righttoppoint.X) up = up.Offset(dx, 0);
    if (down.Left > f.righttoppoint.X) down = down.Offset(dx, 0);
    TRect r = f.clientrect;
    r.Right += dx;
    if (!FUseSkinSize) {
        const int dy = h - f.skinrect.Height();
        r.Bottom += dy;
        // Without the skin size the buttons are stretched vertically. If the up button reaches
        // lower, both bottoms grow by dy. Otherwise their union is stretched and split evenly: a
        // column from 2 to 18 with dy 10 becomes 2 to 15 and 15 to 28.
        if (up.Bottom > down.Bottom) {
            up.Bottom += dy;
            down.Bottom += dy;
        } else {
            TRect u = up.Union(down);
            u.Bottom += dy;
            const int mid = u.Top + u.Height() / 2;
            up = {u.Left, u.Top, u.Right, mid};
            down = {u.Left, mid, u.Right, u.Bottom};
        }
    }
    FButtons[0].R = up;
    FButtons[1].R = down;
    FEdit->SetBounds(r.Left, r.Top + r.Height() / 2 - eh / 2, r.Width(), eh);
}

void TskSkinSpinEdit::ChangeSkinData() {
    TskSkinCustomControl::ChangeSkinData();
    TFont& f = FEdit->Font();
    if (FSkinIndex == -1) {
        f.Assign(FDefaultFont);
    } else if (FUseSkinFont) {
        SetSkinFont(f, FRecord, FRecord.fontcolor);
    } else {
        f.Assign(FDefaultFont);
        f.SetColor(FRecord.fontcolor);
    }
    f.SetCharset(SkinCharSet(FSkinData, FDefaultFont));
    FEdit->SetEditTransparent(FSkinIndex != -1);
    if (FSkinIndex == -1) FEdit->SetColor(FDefaultColor);
    // With the skin size, the height is forced to the skin picture's.
    if (FSkinIndex != -1 && FUseSkinSize) SetHeight(FFace.skinrect.Height());
    CalcLayout();
    ApplyFontColor();
    Repaint();
}

void TskSkinSpinEdit::DefaultFontChanged() {
    // A skin font overrides the default font, so a change of the default one is ignored then.
    if (FSkinIndex != -1 && FUseSkinFont) return;
    FEdit->Font().Assign(FDefaultFont);
    CalcLayout();
}

void TskSkinSpinEdit::CreateControlDefaultImage(TBitmap& Bitmap) {
    TCanvas& c = Bitmap.Canvas();
    const TRect all{0, 0, Width(), Height()};
    FillColor(c, all, FDefaultColor);
    FrameColor(c, all, clBtnShadow);
    FrameColor(c, {1, 1, Width() - 1, Height() - 1}, clBtnFace);
    CalcLayout();
    for (int i = 0; i < 2; ++i) {
        const Button& b = FButtons[i];
        // A button looks pressed only while it is down and the pointer is over it.
        DrawPlainSmallButton(c, b.R, b.Down && b.MouseIn, b.MouseIn, false);
        DrawArrowGlyph(c.Handle(), b.R, 0, i == 0 ? 3 : 4);
    }
}

void TskSkinSpinEdit::CreateControlSkinImage(TBitmap& Bitmap) {
    CalcLayout();
    DrawFace(Bitmap);
    TCanvas& c = Bitmap.Canvas();
    for (int i = 0; i < 2; ++i) {
        const Button& b = FButtons[i];
        // Without the skin size the button rects no longer match the skin's pictures, so resizable
        // button pictures are drawn instead.
        if (!FUseSkinSize)
            DrawSkinResizeButton(c, FSkinData, {"editbutton", "resizebutton"}, b.R, b.Down, b.MouseIn,
                                 i == 0 ? 3 : 4);
        else
            ArrowPictures(FRecord)[i].Draw(c, b.R, *FFace.SkinBitmap, b.Down, b.MouseIn);
    }
}

void TskSkinSpinEdit::Dispatch(TMessage& Message) {
    TskButtonBox::Dispatch(Message);
    switch (Message.Msg) {
    case WM_SIZE:
        CalcLayout();
        break;
    case CM_TEXTCHANGED:
        TextChanged();
        break;
    case CM_FOCUSCHANGED:
        // Focus given to the spin box is passed on to the inner edit, which does the typing.
        if (HandleAllocated() && Focused() && FEdit->HandleAllocated()) FEdit->SetFocus();
        break;
    case WM_SETFOCUS:
        if (FEdit->CanFocus()) FEdit->SetFocus();
        break;
    case CM_ENABLEDCHANGED:
        // The inner edit is enabled and disabled along with the control.
        FEdit->SetEnabled(Enabled());
        ApplyFontColor();
        Repaint();
        break;
    case CM_MOUSEENTER:
        FHover = true;
        if (!FFocused && FSkinIndex != -1 && !IsEmptySkinRect(FRecord.activeskinrect)) {
            FMouseIn = true;
            Repaint();
        }
        if (!FFocused) ApplyFontColor();
        break;
    case CM_MOUSELEAVE: {
        TPoint p;
        GetCursorPos(p);
        // Moving onto the inner edit also sends a leave; it is ignored while the pointer is over
        // the edit, whose own enter and leave handlers then track it.
        if (WindowFromPoint(p) != FEdit->WindowHandle()) {
            FMouseIn = false;
            FHover = false;
            if (!FFocused) {
                Repaint();
                ApplyFontColor();
            }
        }
        break;
    }
    default:
        break;
    }
}

} // namespace vd
