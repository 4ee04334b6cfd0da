// Focus and keys: the form learns of the focus, key messages become KeyDown, KeyUp and KeyPress.
#include "platform/vcl/Application.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/WinControl.h"

namespace vd {

// The form learns of the new focus inside the inherited handling, so a control's own
// WM_SETFOCUS code around it runs before and after as it chooses.
void TWinControl::WMSetFocus(TMessage& Message) {
    // A form that gets the focus itself is not recorded as its own focused control.
    DefaultHandler(Message);
    if (TCustomForm* form = GetParentForm(this); form && form != this) form->SetFocusedControl(this);
}
void TWinControl::WMKillFocus(TMessage& Message) {
    DefaultHandler(Message);
}

void TWinControl::WMNCDestroy(TMessage& Message) {
    DefaultHandler(Message);
    // Once the window is gone the handle is cleared, so Focused and later uses of FHandle see no
    // window.
    FHandle = nullptr;
}

void TWinControl::CNKeyDown(TMessage& Message) {
    // Result 1 reports the key as consumed; a form shortcut ends handling with that value.
    Message.Result = 1;
    TCustomForm* form = GetParentForm(this);
    if (form && form->IsShortCut(Message)) return;
    LRESULT mask = 0;
    // Each navigation key is paired with the dialog code a control returns to keep it; for
    // example, VK_TAB stays with the control only if WM_GETDLGCODE includes DLGC_WANTTAB.
    switch (Message.WParam) {
    case VK_TAB:
        mask = DLGC_WANTTAB;
        break;
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
        mask = DLGC_WANTARROWS;
        break;
    case VK_RETURN:
    case VK_ESCAPE:
    case VK_CANCEL:
        mask = DLGC_WANTALLKEYS;
        break;
    default:
        break;
    }
    // The key goes to the form as a dialog key only if all of these hold: it is one of the keys
    // above, the control claims it neither through CM_WANTSPECIALKEY nor through its dialog code,
    // and a form exists. If the form handles it, Result stays 1.
    if (mask && Perform(CM_WANTSPECIALKEY, Message.WParam, 0) == 0 &&
        (Perform(WM_GETDLGCODE, 0, 0) & mask) == 0 && form &&
        form->Perform(CM_DIALOGKEY, Message.WParam, Message.LParam) != 0)
        return;
    // Result 0 reports the key as not consumed here.
    Message.Result = 0;
}

void TWinControl::CNChar(TMessage& Message) {
    Message.Result = 0;
    TCustomForm* form = GetParentForm(this);
    // A system character goes to the form as a dialog character whatever the control wants; a
    // plain one goes only when the control does not ask for characters.
    const bool alt = Message.Msg == CN_SYSCHAR;
    if (form && (alt || (Perform(WM_GETDLGCODE, 0, 0) & DLGC_WANTCHARS) == 0) &&
        form->Perform(CM_DIALOGCHAR, Message.WParam, Message.LParam) != 0)
        Message.Result = 1;
}

void TWinControl::WMKeyDown(TMessage& Message) {
    Word key = static_cast<Word>(Message.WParam);
    TCustomForm* form = GetParentForm(this);
    const TShiftState shift = KeyDataToShiftState(Message.LParam);
    // With KeyPreview the form's KeyDown sees the key first and can clear it to zero, which stops
    // the control's own KeyDown and the default handling.
    if (form && form != this && form->KeyPreview()) {
        static_cast<TWinControl*>(form)->KeyDown(key, shift);
        if (key == 0) return;
    }
    KeyDown(key, shift);
    if (key == 0) return;
    // A handler may also replace the key, and the replacement is what the default handler
    // receives.
    Message.WParam = key;
    DefaultHandler(Message);
}

void TWinControl::WMKeyUp(TMessage& Message) {
    Word key = static_cast<Word>(Message.WParam);
    KeyUp(key, KeyDataToShiftState(Message.LParam));
    // A zero key left by KeyUp skips the default handling.
    if (key == 0) return;
    DefaultHandler(Message);
}

void TWinControl::WMChar(TMessage& Message) {
    TKeyChar ch = static_cast<TKeyChar>(Message.WParam);
    KeyPress(ch);
    // KeyPress can swallow the character by zeroing it, or change it, as with keys.
    if (ch == 0) return;
    Message.WParam = ch;
    DefaultHandler(Message);
}

void TWinControl::KeyDown(Word& Key, TShiftState Shift) {
    if (OnKeyDown) OnKeyDown(this, Key, Shift);
}

void TWinControl::KeyUp(Word& Key, TShiftState Shift) {
    if (OnKeyUp) OnKeyUp(this, Key, Shift);
}

void TWinControl::KeyPress(TKeyChar& Key) {
    if (OnKeyPress) OnKeyPress(this, Key);
}

void TWinControl::DoEnter() {
    if (OnEnter) OnEnter(this);
}

void TWinControl::DoExit() {
    if (OnExit) OnExit(this);
}

} // namespace vd
