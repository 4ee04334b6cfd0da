// The frame as the caption objects' host: the values they read and the commands they hand over,
// each passed to the part it concerns.
#include "platform/vcl/Form.h"
#include "skin/form/frame/SkinForm.h"
#include "skin/form/frame/objects/FrameObjects.h"
#include "skin/form/frame/parts/FrameGeometry.h"
#include "skin/form/frame/parts/FrameMenuMode.h"
#include "skin/form/frame/parts/FramePainter.h"
#include "skin/form/frame/parts/FrameStates.h"
#include "skin/form/frame/parts/FrameSystemMenu.h"

namespace vd {

int TskSkinForm::WindowState() const {
    return FStates->WindowState();
}

bool TskSkinForm::RolledUp() const {
    return FStates->RolledUp();
}

bool TskSkinForm::InSizeMove() const {
    return FStates->InSizeMove();
}

HICON TskSkinForm::SmallFormIcon() const {
    return FPainter->SmallFormIcon();
}

TSize TskSkinForm::SmallIconSize() const {
    // The size comes from the painter's static values, so every frame reports the same small-icon
    // size.
    return {TskFramePainter::SmallIconWidth(), TskFramePainter::SmallIconHeight()};
}

const TskFrameMetrics& TskSkinForm::FrameMetrics() const {
    return FGeometry->Metrics();
}

TRect TskSkinForm::MapSkinRect(const TRect& R) const {
    return FGeometry->MapSkinRect(R);
}

const TFont& TskSkinForm::CaptionFont() const {
    return FPainter->CaptionFont();
}

// Example: an MDI main form captioned "Editor" with maximized child "Doc1" gives "Editor -
// [Doc1]"; without a maximized child the form's caption is returned alone.
String TskSkinForm::CaptionText() const {
    String text = FForm->Caption();
    if (IsMDIForm())
        if (TCustomForm* child = MaximizedMDIChild(MainForm())) text += " - [" + child->Caption() + "]";
    return text;
}

TMenuItem* TskSkinForm::SystemMenuItems() const {
    // FSystemMenu rebuilds its items on each call, so they reflect the current window state.
    return FSystemMenu->Items();
}

void TskSkinForm::RunCommand(int Command) {
    TskFrameStates& states = *FStates;
    switch (Command) {
    case cmClose:
        FForm->Close();
        break;
    case cmMaximize:
        // Maximize toggles: a maximized window goes back to normal, and any other state, including
        // minimized, goes to maximized.
        states.SetWindowState(states.WindowState() == skwsMaximized ? skwsNormal : skwsMaximized);
        break;
    case cmMinimize:
        // With AlwaysMinimizeToTray set, this goes to the tray every time, even from a minimized
        // window; otherwise it toggles between minimized and normal.
        if (AlwaysMinimizeToTray)
            MinimizeToTray();
        else
            states.SetWindowState(states.WindowState() == skwsMinimized ? skwsNormal : skwsMinimized);
        break;
    case cmSysMenu:
    // These two commands do nothing here.
    case cmDefault:
        break;
    case cmRollUp:
        // Roll-up toggles on the current rolled-up state.
        states.RollUp(!states.RolledUp());
        break;
    // Every command code not listed above minimizes to the tray.
    default:
        MinimizeToTray();
        break;
    }
}

void TskSkinForm::PopupObjectMenu(TMenuItem* Item, const TRect& ScreenRect, bool Upward) {
    FMenuMode->PopupObjectMenu(Item, ScreenRect, Upward);
}

void TskSkinForm::PopupSystemMenu(int X, int Y) {
    FMenuMode->PopupSystemMenu(X, Y);
}

bool TskSkinForm::EndSizeMoveOnPress() {
    // The states part decides whether a press ends a size or move in progress.
    return FStates->EndSizeMoveOnPress();
}

void TskSkinForm::CaptionDblClick() {
    FStates->CaptionDblClick();
}

void TskSkinForm::DrawObject(TskActiveSkinObject& Object) {
    // The painter takes the object by pointer, so the reference is passed as its address.
    FPainter->DrawObject(&Object);
}

void TskSkinForm::ObjectMouseDown(const TskActiveSkinObject& O, int X, int Y, TMouseButton Button) {
    FObjects->ObjectMouseDown(O, X, Y, Button);
}

void TskSkinForm::ObjectMouseUp(const TskActiveSkinObject& O, int X, int Y, TMouseButton Button) {
    FObjects->ObjectMouseUp(O, X, Y, Button);
}

void TskSkinForm::ObjectMouseMove(const TskActiveSkinObject& O, int X, int Y) {
    FObjects->ObjectMouseMove(O, X, Y);
}

void TskSkinForm::ObjectMouseEnter(const TskActiveSkinObject& O) {
    FObjects->ObjectMouseEnter(O);
}

void TskSkinForm::ObjectMouseLeave(const TskActiveSkinObject& O) {
    FObjects->ObjectMouseLeave(O);
}

void TskSkinForm::ObjectPaint(const TskActiveSkinObject& O, HDC DC) {
    FObjects->ObjectPaint(O, DC);
}

} // namespace vd
