// The frame's window states as the form sees them: showing, sizing, the notification area and
// the application the parts reach through the frame; the states themselves are kept in
// FrameStates.cpp, the fade-in in FrameFade.cpp.
#include "platform/vcl/Application.h"
#include "skin/core/SkinPlatform.h"
#include "skin/form/frame/SkinForm.h"
#include "skin/form/frame/SkinTrayIcon.h"
#include "skin/form/frame/parts/FrameFade.h"
#include "skin/form/frame/parts/FrameGeometry.h"
#include "skin/form/frame/parts/FrameMDI.h"
#include "skin/form/frame/parts/FrameMenuMode.h"
#include "skin/form/frame/parts/FramePainter.h"
#include "skin/form/frame/parts/FrameStates.h"

namespace vd {

void TskSkinForm::WMShowWindow(TMessage& Message) {
    CallDefault(Message);
    if (Message.WParam == 0) {
        FFade->Hidden();
        FMDI->ChildHidden();
        return;
    }
    FStates->Shown();
    FFade->Start();
    FMDI->HookClient();
    FStates->NudgeSize();
    FMDI->ChildShown();
    // No system menu bar: menus are skinned.
    if (FForm->Menu()) FForm->SetMenu(nullptr);
}

void TskSkinForm::WMSize(TMessage& Message) {
    // Inside a full-window size loop WM_SIZING has already laid the skinned frame out; the plain
    // one follows the form's width.
    if (FStates->InSizeMove() && FStates->FullDrag() && GetCapture() == FForm->WindowHandle()) {
        if (!FPainter->Logo().Empty()) FForm->Invalidate();
        CallDefault(Message);
        if (!FSkinInUse) Relayout();
        return;
    }
    CallDefault(Message);
    FStates->Unstick();
    FGeometry->TakeFormSize();
    LayOutForSize();
    if (!FSkinInUse) FrameRepaint();
    if (FFade->Translucent() && IsLayeredWindowOS() && FForm->HandleAllocated())
        RedrawWindow(FForm->WindowHandle(), nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ERASE);
    if (!FPainter->Logo().Empty() && FForm->FormStyle() != fsMDIForm) FForm->Invalidate();
}

void TskSkinForm::WMSizing(TMessage& Message) {
    FStates->Unstick();
    CallDefault(Message);
    const auto* r = reinterpret_cast<const TRect*>(Message.LParam);
    if (!r || !FStates->FullDrag()) return;
    const int w = r->Width(), h = r->Height();
    const bool changed = w != FGeometry->Width() || h != FGeometry->Height();
    FGeometry->SetSize(w, h);
    if (FSkinInUse && changed) LayOutForSize();
}

// ---- the application

void TskSkinForm::MinimizeApplication() {
    if (Application) Application->Minimize();
}

HICON TskSkinForm::ApplicationIcon() const {
    return Application ? Application->Icon().Handle() : nullptr;
}

// Keyed by the frame, so a frame has one hook at most and takes its own away.
bool TskSkinForm::AddAppMessageHook(std::function<void(MSG& Msg, bool& Handled)> Hook) {
    if (!Application) return false;
    Application->AddMessageHook(this, std::move(Hook));
    return true;
}

void TskSkinForm::RemoveAppMessageHook() {
    if (Application) Application->RemoveMessageHook(this);
}

// ---- notification area

void TskSkinForm::MinimizeToTray() {
    if (!FTrayIcon) return;
    FTrayIcon->SetMinimizeToTray(true);
    MinimizeApplication();
    if (OnMinimizeToTray) OnMinimizeToTray(this);
}

void TskSkinForm::RestoreFromTray() {
    if (!FTrayIcon) return;
    FTrayIcon->SetMinimizeToTray(false);
    FTrayIcon->ShowMainForm();
    Application->Restore();
    if (!AlwaysShowInTray) FTrayIcon->SetIconVisible(false);
    if (OnRestoreFromTray) OnRestoreFromTray(this);
}

bool TskSkinForm::MinimizesToTray() const {
    return FTrayIcon && FTrayIcon->MinimizeToTrayFlag();
}

void TskSkinForm::SetTrayIcon(TskTrayIcon* Value) {
    FTrayIcon = Value;
    if (Value) {
        if (!AlwaysShowInTray) Value->SetIconVisible(false);
        Value->SetMinimizeToTray(false);
        if (!(ComponentState() & csDesigning)) {
            if (!Value->PopupMenu() && FMenuMode->TrayMenu()) Value->SetPopupMenu(FMenuMode->TrayMenu());
            if (!Value->OnDblClick) Value->OnDblClick = [this](TObject*) { RestoreFromTray(); };
        }
    }
}

} // namespace vd
