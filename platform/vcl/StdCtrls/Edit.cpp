/*
 * Wraps the native single-line edit window. CreateParams turns Alignment, HideSelection, CharCase
 * and ReadOnly into creation styles, and CreateWnd then sends the font, colours, length limit,
 * password character and transparency by message. While a window exists it holds the text:
 * SyncText copies its model's text into FText after DefaultHandler and after EN_CHANGE. Without a
 * window the setters only store fields, which CreateWnd applies later. Text set from code and
 * EN_CHANGE both end in CM_TEXTCHANGED, whose handling calls Change and so OnChange.
 */
#include "platform/vcl/StdCtrls/Edit.h"

#include "platform/rtl/SysUtils.h"
#include "platform/vcl/PropValue.h"
#include "platform/vcl/PropertyTable.h"
#include "platform/win/controls/EditModel.h"
#include "platform/win/controls/EditWindow.h"

namespace vd {

TCustomEdit::TCustomEdit(TComponent* AOwner) : TWinControl(AOwner) {
    FTabStop = true;
    FWidth = 121;
    FHeight = 21;
    FColor = clWindow;
    FCursor = crIBeam;
    FControlStyle = csClickEvents | csSetCaption | csDoubleClicks;
}

void TCustomEdit::CreateParams(TCreateParams& Params) {
    // Registration runs before the base CreateParams and CreateSubClass, and the style bits are
    // added only after them.
    RegisterEditClass();
    TWinControl::CreateParams(Params);
    CreateSubClass(Params, WC_EDIT);
    Params.Style |= ES_AUTOHSCROLL;
    // taLeftJustify adds no bit. These bits are read only at creation, which is why SetAlignment
    // recreates the window.
    if (FAlignment == taRightJustify) Params.Style |= ES_RIGHT;
    if (FAlignment == taCenter) Params.Style |= ES_CENTER;
    // With FHideSelection true, ES_NOHIDESEL stays off and the selection is hidden while the edit
    // is unfocused.
    if (!FHideSelection) Params.Style |= ES_NOHIDESEL;
    if (FCharCase == ecUpperCase) Params.Style |= ES_UPPERCASE;
    if (FCharCase == ecLowerCase) Params.Style |= ES_LOWERCASE;
    if (FReadOnly) Params.Style |= ES_READONLY;
}

void TCustomEdit::CreateWnd() {
    TWinControl::CreateWnd();
    // The base creates the handle first, because every message below needs FHandle.
    SendLook();
    // The limit goes through WindowLimit so the masked subclass can send its mask length instead
    // of FMaxLength.
    SendMessage(FHandle, EM_LIMITTEXT, static_cast<WPARAM>(WindowLimit()), 0);
    // A zero password character sends nothing here; clearing it later goes through
    // SetPasswordChar.
    if (FPasswordChar) SendMessage(FHandle, EM_SETPASSWORDCHAR, FPasswordChar, 0);
    if (FTransparent) SendMessage(FHandle, EM_SETTRANSPARENT, 1, 0);
    // Runs last, so FText matches what the new window holds after all the settings above.
    SyncText();
}

// Called from CreateWnd and from the font and colour messages. Without a window it does nothing,
// and the next CreateWnd sends the values.
void TCustomEdit::SendLook() {
    if (!FHandle) return;
    SendMessage(FHandle, WM_SETFONT, reinterpret_cast<WPARAM>(FFont.Handle()), 0);
    // ColorToRGB turns colour constants such as clWindow into plain RGB values before they reach
    // the window.
    SendMessage(FHandle, EM_SETCOLORS, static_cast<WPARAM>(ColorToRGB(FFont.Color())),
                static_cast<LPARAM>(ColorToRGB(FColor)));
}

// The window owns the text; the control's copy follows it after every message it handled.
void TCustomEdit::SyncText() {
    // If there is no window or no model, FText keeps its current value.
    if (const EditModel* m = FHandle ? EditWindowModel(FHandle) : nullptr) FText = m->Text();
}

void TCustomEdit::DefaultHandler(TMessage& Message) {
    TWinControl::DefaultHandler(Message);
    // Runs after the window has handled each message, so typing, pasting or EM_REPLACESEL already
    // shows in FText when the call returns.
    SyncText();
}

void TCustomEdit::SetText(const String& v) {
    // The comparison happens before any case folding. With ecUpperCase and no window,
    // SetText("abc") stores "ABC"; a second SetText("abc") does not equal "ABC", so CM_TEXTCHANGED
    // is sent again.
    if (v == FText) return;
    if (FHandle) {
        SetWindowText(FHandle, v);
        // Re-reads the text, so FText holds the window's version of it rather than v.
        SyncText();
    } else {
        // Without a window the case is applied here; once the window exists, the ES_UPPERCASE and
        // ES_LOWERCASE styles are set instead.
        FText = FCharCase == ecUpperCase ? AnsiUpperCase(v) : FCharCase == ecLowerCase ? AnsiLowerCase(v) : v;
    }
    Perform(CM_TEXTCHANGED, 0, 0);
}

void TCustomEdit::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case CN_COMMAND:
        // Notifications other than EN_CHANGE stop here and do not reach the base.
        if (HiWord(Message.WParam) == EN_CHANGE) {
            SyncText();
            Perform(CM_TEXTCHANGED, 0, 0);
        }
        return;
    case CM_TEXTCHANGED:
        TWinControl::Dispatch(Message);
        Change();
        return;
    case EM_PAINTHOSTBACKGROUND:
        // A null rectangle pointer skips the event. WParam carries the DC and LParam points to the
        // rectangle.
        if (OnPaintBackground && Message.LParam)
            OnPaintBackground(this, reinterpret_cast<HDC>(Message.WParam),
                              *reinterpret_cast<const TRect*>(Message.LParam));
        return;
    case CM_FONTCHANGED:
    case CM_COLORCHANGED:
    case CM_PARENTFONTCHANGED:
    case CM_PARENTCOLORCHANGED:
        // Base handling runs first, then SendLook pushes the current font and colours to the
        // window.
        TWinControl::Dispatch(Message);
        SendLook();
        return;
    default:
        TWinControl::Dispatch(Message);
    }
}

void TCustomEdit::Change() {
    if (OnChange) OnChange(this);
}

int TCustomEdit::SelStart() {
    if (!FHandle) return 0;
    std::uint32_t lo = 0, hi = 0;
    // EM_GETSEL writes the selection start into lo and its end into hi.
    SendMessage(FHandle, EM_GETSEL, reinterpret_cast<WPARAM>(&lo), reinterpret_cast<LPARAM>(&hi));
    return static_cast<int>(lo);
}

int TCustomEdit::SelLength() {
    if (!FHandle) return 0;
    std::uint32_t lo = 0, hi = 0;
    SendMessage(FHandle, EM_GETSEL, reinterpret_cast<WPARAM>(&lo), reinterpret_cast<LPARAM>(&hi));
    // A selection from 3 to 7 gives 7 - 3 = 4.
    return static_cast<int>(hi - lo);
}

void TCustomEdit::SetSelStart(int v) {
    // Start and end are both v, so any selection collapses to a caret at v.
    SendMessage(Handle(), EM_SETSEL, static_cast<WPARAM>(v), v);
}

void TCustomEdit::SetSelLength(int v) {
    const int start = SelStart();
    // Keeps the current start: with start 2 and v 5, positions 2 to 7 are selected.
    SendMessage(Handle(), EM_SETSEL, static_cast<WPARAM>(start), start + v);
}

String TCustomEdit::SelText() {
    const EditModel* m = FHandle ? EditWindowModel(FHandle) : nullptr;
    return m ? m->SelText() : String();
}

void TCustomEdit::SetSelText(const String& v) {
    SendMessage(Handle(), EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(v.c_str()));
}

void TCustomEdit::SelectAll() {
    // A range of 0 to -1 selects the whole text.
    if (FHandle) SendMessage(FHandle, EM_SETSEL, 0, -1);
}

void TCustomEdit::ClearSelection() {
    SendMessage(Handle(), WM_CLEAR, 0, 0);
}
void TCustomEdit::CutToClipboard() {
    SendMessage(Handle(), WM_CUT, 0, 0);
}
void TCustomEdit::CopyToClipboard() {
    SendMessage(Handle(), WM_COPY, 0, 0);
}
void TCustomEdit::PasteFromClipboard() {
    SendMessage(Handle(), WM_PASTE, 0, 0);
}
bool TCustomEdit::CanUndo() {
    return FHandle && SendMessage(FHandle, EM_CANUNDO, 0, 0) != 0;
}
void TCustomEdit::Undo() {
    if (FHandle) SendMessage(FHandle, WM_UNDO, 0, 0);
}
void TCustomEdit::ClearUndo() {
    if (FHandle) SendMessage(FHandle, EM_EMPTYUNDOBUFFER, 0, 0);
}
bool TCustomEdit::Modified() {
    return FHandle && SendMessage(FHandle, EM_GETMODIFY, 0, 0) != 0;
}
void TCustomEdit::SetModified(bool v) {
    if (FHandle) SendMessage(FHandle, EM_SETMODIFY, v ? 1 : 0, 0);
}

void TCustomEdit::SetHideSelection(bool v) {
    FHideSelection = v;
    // The message takes the inverse value: 1 keeps the selection visible.
    if (FHandle) SendMessage(FHandle, EM_SETNOHIDESEL, v ? 0 : 1, 0);
}

void TCustomEdit::SetCharCase(TEditCharCase v) {
    // The field is stored before the SetText calls below, so SetText's no-window branch folds with
    // the new case. ecNormal leaves the existing text unchanged.
    FCharCase = v;
    if (FHandle) SendMessage(FHandle, EM_SETCHARCASE, static_cast<WPARAM>(v), 0);
    // The class library applies the case to the text already there.
    if (v == ecUpperCase) SetText(AnsiUpperCase(FText));
    if (v == ecLowerCase) SetText(AnsiLowerCase(FText));
}

void TCustomEdit::SetMaxLength(int v) {
    // Negative values become 0, which means no limit.
    FMaxLength = v < 0 ? 0 : v;
    if (FHandle) SendMessage(FHandle, EM_LIMITTEXT, static_cast<WPARAM>(WindowLimit()), 0);
}

void TCustomEdit::SetPasswordChar(char32_t v) {
    FPasswordChar = v;
    if (FHandle) SendMessage(FHandle, EM_SETPASSWORDCHAR, v, 0);
}

void TCustomEdit::SetReadOnly(bool v) {
    FReadOnly = v;
    if (FHandle) SendMessage(FHandle, EM_SETREADONLY, v ? 1 : 0, 0);
}

void TCustomEdit::SetAlignment(TAlignment v) {
    // An unchanged value returns early and avoids rebuilding the window.
    if (v == FAlignment) return;
    FAlignment = v;
    RecreateWnd();
}

void TCustomEdit::SetTransparent(bool v) {
    FTransparent = v;
    if (FHandle) SendMessage(FHandle, EM_SETTRANSPARENT, v ? 1 : 0, 0);
}

namespace {

const TPropertyTable<TCustomEdit>& EditProperties() {
    using namespace props;
    using C = TCustomEdit;
    static const TPropertyTable<C> table{
        {"MaxLength", Call(&C::SetMaxLength, AsInt), Unless(&C::MaxLength, 0, &TPropValue::FromInt)},
        {"ReadOnly", Call(&C::SetReadOnly, AsBool), Unless(&C::ReadOnly, false, &TPropValue::FromBool)},
        {"AutoSelect", Call(&C::SetAutoSelect, AsBool)},
        {"AutoSize", Call(&C::SetAutoSize, AsBool)},
        {"HideSelection", Call(&C::SetHideSelection, AsBool)},
        {"CharCase",
         [](C& c, const TPropValue& v) {
             const String& s = v.AsIdent();
             // Any identifier other than the two named ones becomes ecNormal.
             c.SetCharCase(s == "ecUpperCase" ? ecUpperCase : s == "ecLowerCase" ? ecLowerCase : ecNormal);
         }},
        {"PasswordChar",
         [](C& c, const TPropValue& v) {
             const String& s = v.AsString();
             // Only the first byte is used, read as unsigned char so bytes above 127 are not
             // sign-extended. An empty string gives 0, which means no password character.
             c.SetPasswordChar(s.empty() ? 0 : static_cast<unsigned char>(s[0]));
         }},
        {"Text", Call(&C::SetText, AsText)},
        {"OEMConvert", Ignored},
        {"ImeMode", Ignored},
        {"ImeName", Ignored},
        {"BiDiMode", Ignored},
    };
    return table;
}

} // namespace

VD_TABLE_PROPERTY(TCustomEdit, TWinControl, EditProperties)

void TCustomEdit::GetProperties(TPropList& out) const {
    // Base properties are listed first, then the edit's own.
    TWinControl::GetProperties(out);
    EditProperties().Get(*this, out);
}

} // namespace vd
