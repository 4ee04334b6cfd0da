/*
 * Implements a masked single-line edit that holds its text as UTF-32 code points, so caret,
 * selection and scroll positions count whole characters, and paints one mask glyph per character
 * instead of the text. Every text change goes through SetTextU, which applies the character case,
 * clamps the selection and fires Change. Every caret move goes through SetCaretPosition, which
 * scrolls FFirst (the 1-based first visible character) and moves the system caret. Painting
 * (CharX) and hit testing (CharAtX) share GetEditRect and one fixed cell width. Keyboard and mouse
 * handlers keep the selection as a signed length whose sign tells which end is the anchor.
 */
#include "skin/boxes/SkinPasswordEdit.h"

#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Utf8.h"
#include "platform/vcl/PropValue.h"
#include "platform/vcl/PropertyTable.h"
#include "skin/boxes/BoxPaint.h"
#include "skin/controls/SkinKeptRecord.h"
#include "skin/controls/SkinPaint.h"
#include "skin/core/SkinCompose.h"
#include "skin/core/SkinData.h"
#include "skin/core/SkinGeometry.h"
#include "skin/store/SkinBitmap.h"
#include "skin/store/SkinControlRecords.h"

#include <algorithm>

namespace vd {

namespace {

// Walks the UTF-8 bytes one code point at a time; advancing by at least one byte keeps the loop
// finite even when the decoder reports a length of zero.
std::u32string Decode(const String& s) {
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
        std::size_t n = 1;
        out.push_back(Utf8Decode(s, i, &n));
        i += std::max<std::size_t>(1, n);
    }
    return out;
}

String Encode(const std::u32string& s) {
    String out;
    for (char32_t c : s)
        out += Utf8Encode(c);
    return out;
}

// Case mapping goes through the UTF-8 String that AnsiUpperCase and AnsiLowerCase take; ecNormal
// and empty text come back unchanged.
std::u32string ApplyCase(const std::u32string& s, TEditCharCase c) {
    if (c == ecNormal || s.empty()) return s;
    const String e = Encode(s);
    return Decode(c == ecUpperCase ? AnsiUpperCase(e) : AnsiLowerCase(e));
}

} // namespace

TskSkinPasswordEdit::TskSkinPasswordEdit(TComponent* AOwner) : TskSkinCustomControl(AOwner) {
    SetSkinDataName("edit");
    SetBounds(0, 0, 121, 21);
    SetTabStop(true);
    // Clearing csSetCaption keeps the VCL from copying the component name into the text; mouse
    // capture lets a drag keep selecting outside the control.
    FControlStyle = (FControlStyle & ~csSetCaption) | csCaptureMouse | csDoubleClicks;
    SetCursor(crIBeam);
}

String TskSkinPasswordEdit::Text() const {
    return Encode(FText);
}

void TskSkinPasswordEdit::SetText(const String& Value) {
    SetTextU(Decode(Value));
}

// Change is judged against the value as passed, before the case is applied; the selection is
// clamped before Change so an OnChange handler sees positions inside the new text.
void TskSkinPasswordEdit::SetTextU(std::u32string Value) {
    const bool changed = Value != FText;
    FText = ApplyCase(Value, FCharCase);
    ClampSelection();
    Invalidate();
    if (changed) Change();
}

void TskSkinPasswordEdit::Change() {
    // Re-placing the caret at its own position rescrolls FFirst for the new text; this runs only
    // for an enabled control with a window handle.
    if (Enabled() && HandleAllocated()) SetCaretPosition(FCaret);
    if (OnChange) OnChange(this);
}

void TskSkinPasswordEdit::SetDefaultColor(TColor Value) {
    FDefaultColor = Value;
    // Only CreateControlDefaultImage paints the default color, so a skinned control needs no
    // repaint.
    if (FSkinIndex == -1) Invalidate();
}

void TskSkinPasswordEdit::SetCharCase(TEditCharCase Value) {
    if (Value == FCharCase) return;
    FCharCase = Value;
    // Existing text is converted to the new case; switching back to ecNormal leaves it as it is,
    // since the earlier case is not kept.
    if (!FText.empty() && Value != ecNormal) SetTextU(ApplyCase(FText, Value));
}

void TskSkinPasswordEdit::SetHideSelection(bool Value) {
    if (Value == FHideSelection) return;
    FHideSelection = Value;
    Invalidate();
}

void TskSkinPasswordEdit::SetPasswordKind(TskPasswordKind Value) {
    if (Value == FKind) return;
    FKind = Value;
    Invalidate();
}

void TskSkinPasswordEdit::SetTextAlignment(TAlignment Value) {
    if (Value == FAlignment) return;
    FAlignment = Value;
    Invalidate();
}

int TskSkinPasswordEdit::SelStart() const {
    // FSelLength is signed: positive runs right from FSelStart, negative runs left of it, and zero
    // means no selection, with the caret as the start. Example: FSelStart 5 and FSelLength -3 give
    // SelStart 2 and SelLength 3.
    return FSelLength > 0 ? FSelStart : FSelLength == 0 ? FCaret : FSelStart + FSelLength;
}

int TskSkinPasswordEdit::SelLength() const {
    return std::abs(FSelLength);
}

void TskSkinPasswordEdit::SetSelLength(int N) {
    if (N == FSelLength) return;
    FSelLength = N;
    ClampSelection();
    Invalidate();
}

void TskSkinPasswordEdit::SetSelStart(int S) {
    if (S == FSelStart) return;
    // Collapsing the selection first means the new start is clamped against a zero length, and
    // SetCaretPosition then moves FSelStart along with the caret.
    SetSelLength(0);
    FSelStart = S;
    ClampSelection();
    SetCaretPosition(S);
    Invalidate();
}

// The caret and both ends of the selection stay inside the text, whatever shortened it: every
// edit erases from SelStart.
void TskSkinPasswordEdit::ClampSelection() {
    const int len = static_cast<int>(FText.size());
    const int from = std::clamp(FSelStart, 0, len);
    // The end is summed in 64 bits so a huge FSelLength cannot overflow int. Example with 4
    // characters: FSelStart 6 and FSelLength -3 become 4 and -1; FSelStart 2 and FSelLength 10
    // become 2 and 2.
    const auto to = std::clamp<long long>(static_cast<long long>(FSelStart) + FSelLength, 0, len);
    FSelStart = from;
    FSelLength = static_cast<int>(to) - from;
    FCaret = std::clamp(FCaret, 0, len);
}

TRect TskSkinPasswordEdit::GetEditRect() {
    // Unskinned, the edit area is the control inset by the 2-pixel frame; skinned, it is the
    // face's client rect for the current size.
    if (FSkinIndex == -1) return {2, 2, Width() - 2, Height() - 2};
    int w = Width(), h = Height();
    FFace.CalcSize(w, h);
    TRect r = FFace.CurClientRect;
    // Without the skin font the height is not forced to the skin's (see CalcSize), so the client
    // rect grows by the extra height.
    if (!FUseSkinFont) r.Bottom += Height() - FFace.skinrect.Height();
    return r;
}

int TskSkinPasswordEdit::CellWidth() {
    // Every mask cell has the same width, half the edit height plus 3: a 17-pixel-high edit gives
    // 11-pixel cells.
    return GetEditRect().Height() / 2 + 3;
}

int TskSkinPasswordEdit::CharX(int I) {
    const TRect r = GetEditRect();
    const int cw = CellWidth(), len = static_cast<int>(FText.size());
    int x = I > 0 ? r.Left + (std::min(I, len) - FFirst + 1) * cw : r.Left;
    // Alignment shifts the glyphs only while the whole text fits; once it overflows, the text is
    // laid out from the left and scrolled.
    if (len * cw < r.Width()) {
        if (FAlignment == taRightJustify) x += r.Width() - len * cw;
        if (FAlignment == taCenter) x += (r.Width() - len * cw) / 2;
    }
    return x;
}

// Inverts CharX: it undoes the same alignment shift, then counts whole cells from FFirst. Example:
// FFirst 1, 11-pixel cells and X 25 pixels past the left edge give position 2.
int TskSkinPasswordEdit::CharAtX(int X) {
    const TRect r = GetEditRect();
    // A floor of 1 keeps the division defined when the edit rect is tiny.
    const int cw = std::max(1, CellWidth()), len = static_cast<int>(FText.size());
    if (len * cw < r.Width()) {
        if (FAlignment == taRightJustify) X -= r.Width() - len * cw;
        if (FAlignment == taCenter) X -= (r.Width() - len * cw) / 2;
    }
    // With no text the result is FFirst - 1, which is 0 while nothing is scrolled.
    if (len == 0) return FFirst - 1;
    const int i = (X - r.Left) / cw + FFirst - 1;
    return std::clamp(i, 0, len);
}

void TskSkinPasswordEdit::ScrollToCaret() {
    const int len = static_cast<int>(FText.size());
    const int width = GetEditRect().Width(), cw = CellWidth();
    // When the caret is right of the first visible character, FFirst advances until the cells from
    // it through the caret fit: width 100, 11-pixel cells and caret 12 move FFirst from 1 to 4 (9
    // cells, 99 pixels). Otherwise the caret's character becomes the first one shown.
    if (FFirst < FCaret + 1) {
        while ((FCaret - FFirst + 1) * cw > width && FFirst < len)
            ++FFirst;
    } else {
        FFirst = std::max(1, FCaret);
    }
    Invalidate();
}

void TskSkinPasswordEdit::SetCaretPosition(int P) {
    FCaret = std::clamp(P, 0, static_cast<int>(FText.size()));
    ScrollToCaret();
    // Without a selection FSelStart follows the caret; SelStart reports this, and KeyDown's shift
    // arithmetic builds on it.
    if (FSelLength == 0) FSelStart = FCaret;
    // The system caret exists only while focused (see Dispatch), so it is moved only then, to the
    // top of the edit rect.
    if (HasFocus()) SetCaretPos(CharX(FCaret), GetEditRect().Top);
}

void TskSkinPasswordEdit::SelectAll() {
    const int len = static_cast<int>(FText.size());
    SetCaretPosition(len);
    SetSelStart(0);
    // Ends with FSelStart 0 and FSelLength equal to the length, so the whole text is selected
    // forward.
    SetSelLength(len);
    Invalidate();
}

// Ctrl+Right target: it runs over the word and the spaces after it, stopping on the next word's
// first character, or after the word if no spaces follow. In "ab cd" from 0 it returns 3; in "abc"
// from 0 it returns 3. The scan never inspects the last character, so from len - 1 the result is
// len.
int TskSkinPasswordEdit::NextWordPos(int P) const {
    const int len = static_cast<int>(FText.size());
    bool space = false, other = false;
    while (P + 2 <= len) {
        const char32_t c = FText[static_cast<std::size_t>(P)];
        if (c != U' ' && space && other) break;
        if (c == U' ')
            space = true;
        else {
            other = true;
            space = false;
        }
        ++P;
    }
    if (!space) ++P;
    return std::min(P, len);
}

// Ctrl+Left target: it skips spaces left of P, then the word before them, stopping at that word's
// first character; in "ab cd" it returns 3 from 5 and 0 from 3.
int TskSkinPasswordEdit::PrevWordPos(int P) const {
    bool other = false;
    while (P > 0) {
        const char32_t c = FText[static_cast<std::size_t>(P - 1)];
        if (c == U' ' && other) break;
        if (c != U' ') other = true;
        --P;
    }
    return P;
}

void TskSkinPasswordEdit::SelectWord() {
    SetSelStart(PrevWordPos(FCaret));
    // The selection runs from the start of the word at the caret to NextWordPos, so it takes in
    // the spaces after the word; the caret goes to its end.
    SetSelLength(NextWordPos(SelStart()) - SelStart());
    SetCaretPosition(SelStart() + SelLength());
}

void TskSkinPasswordEdit::InsertText(const std::u32string& S) {
    if (ReadOnly) return;
    // The edit is built on a copy, so a result longer than MaxLength leaves the text untouched and
    // only drops the selection; a MaxLength of 0 means no limit.
    std::u32string t = FText;
    const int start = SelStart();
    t.erase(static_cast<std::size_t>(start), static_cast<std::size_t>(SelLength()));
    t.insert(static_cast<std::size_t>(start), S);
    if (MaxLength > 0 && static_cast<int>(t.size()) > MaxLength) {
        SetSelLength(0);
        return;
    }
    // SetTextU runs first so the caret is clamped against the new length. Example: "abcd" with
    // "bc" selected and "X" typed becomes "aXd" with the caret at 2.
    SetTextU(t);
    SetCaretPosition(start + static_cast<int>(S.size()));
    SetSelLength(0);
}

void TskSkinPasswordEdit::ClearSelection() {
    if (ReadOnly) return;
    const int start = SelStart();
    std::u32string t = FText;
    t.erase(static_cast<std::size_t>(start), static_cast<std::size_t>(SelLength()));
    SetTextU(t);
    SetCaretPosition(start);
    SetSelLength(0);
}

// Typing never enters a control character, so neither does a paste: it stops at the first line
// break and drops the control characters before it.
void TskSkinPasswordEdit::PasteFromClipboard() {
    if (ReadOnly) return;
    std::u32string s;
    for (char32_t c : Decode(ClipboardGetText())) {
        if (c == U'\r' || c == U'\n') break;
        if (c >= 32) s.push_back(c);
    }
    InsertText(s);
}

void TskSkinPasswordEdit::ReCreateCaret() {
    GetSkinData();
    // Unskinned, the caret spans the control minus the 2-pixel frame on each side; skinned, it
    // spans the edit rect, or the skin's client rect when the skin font sets the height.
    // GetSkinData runs first because both heights read the face.
    int h = Height() - 4;
    if (FSkinIndex != -1) {
        h = GetEditRect().Height();
        if (FUseSkinFont) h = FFace.CurClientRect.Height();
    }
    // A width of 0 makes Windows use the system window-border width for the caret.
    CreateCaret(Handle(), 0, h);
    SetCaretPosition(FCaret);
    ShowCaret(Handle());
}

void TskSkinPasswordEdit::GetSkinData() {
    TskSkinCustomControl::GetSkinData();
    KeepRecord(SkinRecord(), FRecord);
}

void TskSkinPasswordEdit::CalcSize(int& W, int& H) {
    // Without the skin font the control keeps the height it was asked for, so it can be taller or
    // shorter than the skin picture; the base decides the width.
    const int asked = H;
    TskSkinCustomControl::CalcSize(W, H);
    if (!FUseSkinFont) H = asked;
}

void TskSkinPasswordEdit::DrawPasswordChar(TCanvas& c, TRect Cell, bool Selected) {
    TColor color;
    if (!Enabled())
        color = FSkinIndex == -1 ? clGrayText : FRecord.disabledfontcolor;
    else if (Selected)
        color = clHighlightText;
    else if (FSkinIndex == -1)
        color = FDefaultFont.Color();
    else
        color = (FMouseIn || HasFocus()) ? FRecord.activefontcolor : FRecord.fontcolor;
    // Cells are narrower than tall, so dy is negative and the box shrinks vertically toward a
    // square: an 11 by 17 cell gives dy -5 and a 7 by 7 box.
    const int dy = (Cell.Width() - Cell.Height()) / 2 - 2;
    TRect box{Cell.Left + 2, Cell.Top - dy, Cell.Right - 2, Cell.Bottom + dy};
    c.Pen().Color = color;
    c.Brush().Style = bsSolid;
    c.Brush().Color = color;
    switch (FKind) {
    case pkRoundRect:
        c.RoundRect(box.Left, box.Top, box.Right, box.Bottom, box.Width() / 2, box.Height() / 2);
        break;
    case pkRect:
        c.FillRect(box);
        break;
    case pkTriangle: {
        int w = box.Width();
        // An odd width gives the triangle a centre column for its apex; the square is centred in
        // the whole cell, not in the box.
        if (w % 2 == 0) ++w;
        TRect sq{0, 0, w, w};
        CenterRectIn(sq, Cell, sq);
        const TPoint pts[3] = {{sq.Left + w / 2 + 1, sq.Top}, {sq.Right, sq.Bottom}, {sq.Left, sq.Bottom}};
        c.Polygon(pts, 3);
        break;
    }
    }
}

TRect TskSkinPasswordEdit::GetSelectionRect() {
    const TRect e = GetEditRect();
    // The selection spans from the right edge of the character before it to the right edge of its
    // last character, clipped to the edit rect so scrolled-off parts are not filled.
    TRect r{CharX(SelStart()), e.Top, CharX(SelStart() + SelLength()), e.Bottom};
    r.Left = std::max(r.Left, e.Left);
    r.Right = std::min(r.Right, e.Right);
    return r;
}

void TskSkinPasswordEdit::PaintText(TCanvas& c) {
    const TRect e = GetEditRect();
    const int cw = CellWidth(), len = static_cast<int>(FText.size());
    const bool showSel = HasFocus() || !FHideSelection;
    if (showSel && SelLength() > 0) FillColor(c, GetSelectionRect(), clHighlight);
    const int x0 = CharX(0);
    // Draws characters FFirst through the end, one per cell from CharX(0), and stops at the first
    // cell that would cross the right edge.
    for (int i = 0; i <= len - FFirst; ++i) {
        const TRect cell{x0 + i * cw, e.Top, x0 + (i + 1) * cw, e.Bottom};
        if (cell.Right > e.Right) break;
        DrawPasswordChar(c, cell, false);
    }
    if (!showSel || SelLength() == 0) return;
    const TRect s = GetSelectionRect();
    // Selected glyphs are redrawn over the highlight in the highlight text color, starting at the
    // clipped left edge, so characters scrolled off to the left are not counted. Example: FFirst
    // 4, SelStart 1 and SelLength 5 leave 3 visible selected characters.
    const int visible = SelStart() + 1 >= FFirst ? SelLength() : SelLength() - (FFirst - 1 - SelStart());
    for (int i = 0; i < visible; ++i) {
        const TRect cell{s.Left + i * cw, e.Top, s.Left + (i + 1) * cw, e.Bottom};
        if (cell.Right > s.Right) break;
        DrawPasswordChar(c, cell, true);
    }
}

void TskSkinPasswordEdit::CreateControlDefaultImage(TBitmap& Bitmap) {
    TCanvas& c = Bitmap.Canvas();
    FillColor(c, {0, 0, Width(), Height()}, FDefaultColor);
    FrameColor(c, {0, 0, Width(), Height()}, clBtnShadow);
    FrameColor(c, {1, 1, Width() - 1, Height() - 1}, clBtnFace);
    PaintText(c);
}

void TskSkinPasswordEdit::CreateControlSkinImage(TBitmap& Bitmap) {
    TCanvas& c = Bitmap.Canvas();
    // The active picture is used while hot or focused. The face is stretched to the control width,
    // keeping its left and right caps, then drawn at its own height with the skin font or
    // stretched to the control height without it.
    const TRect src = (FMouseIn || HasFocus()) ? FRecord.activeskinrect : FFace.skinrect;
    TskBitmap face;
    ComposeHorzSkinPicture(FFace.lefttoppoint.X, FFace.skinrect.Width() - FFace.righttoppoint.X, face,
                           FFace.stretcheffect, Width(), src, *FFace.SkinBitmap);
    if (FUseSkinFont)
        DrawSkin(c, 0, 0, face);
    else if (!face.Empty())
        StretchSkinPiece(c, {0, 0, Width(), Height()}, face, {0, 0, face.Width(), face.Height()});
    PaintText(c);
}

void TskSkinPasswordEdit::KeyDown(Word& Key, TShiftState Shift) {
    TskSkinCustomControl::KeyDown(Key, Shift);
    // The caret position before the key is kept for the shift-selection arithmetic below.
    const int old = FCaret, len = static_cast<int>(FText.size());
    const bool shift = (Shift & ssShift) != 0, ctrl = (Shift & ssCtrl) != 0;
    bool moved = false;
    switch (Key) {
    case VK_BACK:
    case VK_DELETE:
        if (ReadOnly) break;
        if (SelLength() > 0) {
            ClearSelection();
        } else if (!FText.empty()) {
            std::u32string t = FText;
            if (Key == VK_DELETE && FCaret < len) {
                t.erase(static_cast<std::size_t>(FCaret), 1);
            } else if (Key == VK_BACK && FCaret > 0) {
                // Backspace moves the caret before the text shrinks, while it is still inside the
                // old text; Delete leaves it where it is.
                t.erase(static_cast<std::size_t>(FCaret - 1), 1);
                SetCaretPosition(FCaret - 1);
            }
            SetTextU(t);
        }
        break;
    case VK_END:
        SetCaretPosition(len);
        moved = true;
        break;
    case VK_HOME:
        SetCaretPosition(0);
        moved = true;
        break;
    case VK_LEFT:
        SetCaretPosition(ctrl ? PrevWordPos(old) : old - 1);
        moved = true;
        break;
    case VK_RIGHT:
        SetCaretPosition(ctrl ? NextWordPos(old) : old + 1);
        moved = true;
        break;
    case VK_INSERT:
        // Only Shift+Insert and Ctrl+V paste; the exact shift-state comparison excludes
        // combinations with other modifiers.
        if (Shift == ssShift) PasteFromClipboard();
        break;
    case 'V':
        if (Shift == ssCtrl) PasteFromClipboard();
        break;
    default:
        break;
    }
    if (moved) {
        if (shift) {
            // Shift moves keep FSelStart at the caret and the anchor at FSelStart + FSelLength.
            // Example: caret 3, no selection, Shift+Right: the caret and FSelStart go to 4 and
            // FSelLength to -1, selecting from 3 to 4.
            FSelStart = FCaret;
            FSelLength = FSelLength - (FCaret - old);
        } else {
            // A plain move only zeroes the length; the final SetCaretPosition then moves FSelStart
            // to the caret.
            FSelLength = 0;
        }
        Invalidate();
    }
    // Runs after every key, so scrolling and the system caret follow whatever the key changed.
    SetCaretPosition(FCaret);
}

void TskSkinPasswordEdit::KeyPress(TKeyChar& Key) {
    TskSkinCustomControl::KeyPress(Key);
    // Control characters such as backspace and enter arrive here too and are ignored; only
    // printable characters are inserted.
    if (Key >= 32 && !ReadOnly) InsertText(std::u32string(1, Key));
}

void TskSkinPasswordEdit::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TskSkinCustomControl::MouseDown(Button, Shift, X, Y);
    if (Button == mbLeft) FMouseSelecting = true;
    // Focus is taken before the caret is placed because gaining focus resets the caret to 0 and
    // may select all; the click then overrides both.
    if (CanFocus() && !HasFocus()) SetFocus();
    if (Button == mbLeft) {
        SetCaretPosition(CharAtX(X));
        SetSelLength(0);
    }
}

void TskSkinPasswordEdit::MouseMove(TShiftState Shift, int X, int Y) {
    TskSkinCustomControl::MouseMove(Shift, X, Y);
    if (!FMouseSelecting) return;
    int p = CharAtX(X);
    // Dragging past the right edge asks for one more character, so SetCaretPosition scrolls the
    // text along; the selection uses the same arithmetic as Shift with the arrow keys.
    if (X > GetEditRect().Right) ++p;
    const int old = FCaret;
    SetCaretPosition(p);
    FSelStart = FCaret;
    FSelLength = FSelLength - (FCaret - old);
    Invalidate();
}

void TskSkinPasswordEdit::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TskSkinCustomControl::MouseUp(Button, Shift, X, Y);
    FMouseSelecting = false;
}

void TskSkinPasswordEdit::DblClick() {
    TskSkinCustomControl::DblClick();
    // Ending the drag keeps later mouse moves from changing the word selection.
    FMouseSelecting = false;
    SelectWord();
}

void TskSkinPasswordEdit::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case WM_GETDLGCODE:
        // Arrow keys and characters are claimed from dialog navigation so they reach KeyDown and
        // KeyPress.
        Message.Result = DLGC_WANTARROWS | DLGC_WANTCHARS;
        return;
    case WM_SETFOCUS:
        TskSkinCustomControl::Dispatch(Message);
        // The caret is created on gaining focus and destroyed on losing it, which is why
        // SetCaretPosition moves it only while focused.
        ReCreateCaret();
        SetCaretPosition(0);
        if (AutoSelect) SelectAll();
        return;
    case WM_KILLFOCUS:
        TskSkinCustomControl::Dispatch(Message);
        DestroyCaret();
        Invalidate();
        return;
    case CM_MOUSEENTER:
    case CM_MOUSELEAVE:
        TskSkinCustomControl::Dispatch(Message);
        FMouseIn = Message.Msg == CM_MOUSEENTER;
        // A focused control already shows the active look, so only an unfocused one repaints on
        // hover.
        if (!HasFocus()) Invalidate();
        return;
    case CM_ENABLEDCHANGED:
        TskSkinCustomControl::Dispatch(Message);
        if (HandleAllocated()) Invalidate();
        return;
    case CM_FONTCHANGED:
        TskSkinCustomControl::Dispatch(Message);
        if (HasFocus()) ReCreateCaret();
        return;
    default:
        TskSkinCustomControl::Dispatch(Message);
    }
}

} // namespace vd
