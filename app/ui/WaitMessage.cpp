/*
 * Follows the wait window through FState, which the window itself moves to 1 when made and to -1
 * when closed. This lets Show report a user's close exactly once.
 */
#include "app/ui/WaitMessage.h"

#include "app/ui/WaitMessageForm.h"
#include "platform/vcl/Application.h"
#include "skin/controls/SkinLabel.h"

namespace vd {

TWaitMessage::~TWaitMessage() {
    if (FWindow) FWindow->Detach();
}

bool TWaitMessage::Show(const String& text) {
    // A close by the user is reported once and reset to 0, so the next Show builds a fresh window.
    if (FState == -1) {
        FState = 0;
        return false;
    }
    if (FState == 0 || !FWindow) {
        FWindow = new TFShowMSG(Application, this);
        FWindow->Show();
    }
    FWindow->Txt->SetCaption(text);
    return true;
}

void TWaitMessage::Close() {
    if (FState > 0 && FWindow) FWindow->Close();
    // If the window's close handler runs inside Close, its -1 is overwritten here, so a close by
    // the program is never reported as a close by the user.
    FState = 0;
}

void TWaitMessage::Closing(TFShowMSG* window) {
    FState = -1;
    Gone(window);
}

void TWaitMessage::Gone(TFShowMSG* window) {
    if (FWindow == window) FWindow = nullptr;
}

} // namespace vd
