#include "skin/form/frame/SkinForm.h"
#include "skin/form/frame/objects/FrameObjects.h"
#include "skin/form/frame/parts/FrameFade.h"
#include "skin/form/frame/parts/FrameGeometry.h"
#include "skin/form/frame/parts/FrameMDI.h"
#include "skin/form/frame/parts/FrameMenuMode.h"
#include "skin/form/frame/parts/FramePainter.h"
#include "skin/form/frame/parts/FrameStates.h"
#include "skin/form/frame/parts/FrameSystemMenu.h"

#include "platform/gfx/Gdi.h"
#include "platform/rtl/Exception.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/FontFaces.h"
#include "platform/vcl/Screen.h"
#include "platform/vcl/Timer.h"
#include "skin/controls/SkinMenuLink.h"
#include "skin/controls/SkinStatusBar.h"
#include "skin/core/SkinData.h"
#include "skin/core/SkinGeometry.h"
#include "skin/core/SkinPlatform.h"
#include "skin/form/frame/SkinFormMDI.h"
#include "skin/form/frame/SkinTrayIcon.h"
#include "skin/form/frame/objects/SkinCaptionObject.h"
#include "skin/form/frame/objects/SkinFormHelpers.h"
#include "skin/form/frame/objects/SkinFormObjects.h"
#include "skin/form/menus/SkinHintWindow.h"
#include "skin/form/menus/SkinMenu.h"

#include <algorithm>

namespace vd {

using namespace frameparts;

TskSkinForm* GetSkinForm(const TComponent* form) {
    return dynamic_cast<TskSkinForm*>(FramePartsOf(form).Host);
}

TskSkinForm* GetMaximizedChildSkinForm() {
    return GetSkinForm(MaximizedMDIChild());
}

TskSkinForm* GetActiveChildSkinForm() {
    TCustomForm* main = Application ? Application->MainForm() : nullptr;
    if (!main) return nullptr;
    TCustomForm* child = main->ActiveMDIChild();
    return child ? GetSkinForm(child) : nullptr;
}

TskSkinForm::TskSkinForm(TComponent* AOwner)
    : TComponent(AOwner), FObjects(std::make_unique<TskFrameObjects>(*this, *this)),
      FStates(std::make_unique<TskFrameStates>(*this, *FObjects)),
      FFade(std::make_unique<TskFrameFade>(*this)),
      FGeometry(std::make_unique<TskFrameGeometry>(*this, *FStates)),
      FPainter(std::make_unique<TskFramePainter>(*this, *FObjects, *FGeometry, *FStates)) {
    FForm = dynamic_cast<TCustomForm*>(AOwner);
    if (!FForm) throw EInvalidCast("Invalid class typecast");

    FForm->SetBorderIcons(0);
    FForm->OnShortCut = [this](TMessage& Msg, bool& Handled) { FMenuMode->HandleShortCut(Msg, Handled); };
    FForm->SetAutoScroll(false);
    FSystemMenu = std::make_unique<TskFrameSystemMenu>(*this, *FStates);
    FMenuMode = std::make_unique<TskFrameMenuMode>(*this, *FObjects, *FSystemMenu);
    FMDI = std::make_unique<TskFrameMDI>(*this, *FStates, *FMenuMode, *FPainter);
    FMenuMode->CreateMenus();
    RegisterMDIParentBackground();

    if (!(ComponentState() & csDesigning)) {
        FSavedWindowProc = FForm->WindowProc;
        FForm->WindowProc = [this](TMessage& m) { FormWndProc(m); };
        FHooked = true;
        if (FForm->HandleAllocated()) FForm->RecreateWnd();
    }
    FObjects->CreateDefaultButtons();
}

TskSkinForm::~TskSkinForm() {
    // The form gets its own procedure back before anything of the frame goes.
    if (FHooked && FForm) FForm->WindowProc = FSavedWindowProc;
    FHooked = false;
    FMDI->UnhookClient();
    FMenuMode->RemoveAppHook();
    FObjects->StopTimers();
    Destroying();
    if (FForm && FForm->HandleAllocated() && IsWindow(FForm->WindowHandle())) {
        KillTimer(FForm->WindowHandle(), 1);
        KillTimer(FForm->WindowHandle(), 2);
        if (FGeometry->HasRegion()) SetWindowRgn(FForm->WindowHandle(), nullptr, FALSE);
    }
    FObjects->Clear();
}

TskFrameParts TskSkinForm::FrameParts() {
    return {this, FStates.get(), FMenuMode.get(), FMDI.get(), FSystemMenu.get()};
}

void TskSkinForm::Notification(TComponent* AComponent, TOperation Operation) {
    TComponent::Notification(AComponent, Operation);
    if (Operation != opRemove) return;
    if (AComponent != FSkinData) return;
    // Emptied before the frame falls back to its plain look.
    FSkinData.Clear();
    if (FSkinInUse && !(ComponentState() & csDestroying)) ChangeSkinData();
}

void TskSkinForm::Loaded() {
    TComponent::Loaded();
    if (FSkinData) ChangeSkinData();
}

void TskSkinForm::SetStatusBar(TskSkinStatusBar* Value) {
    FStatusBar = Value;
}

void TskSkinForm::SetSkinHint(TskSkinHint* Value) {
    FSkinHint = Value;
}

void TskSkinForm::SetShowIcon(bool Value) {
    if (Value == FShowIcon) return;
    FShowIcon = Value;
    if (!(ComponentState() & (csDesigning | csLoading))) {
        if (FSkinInUse) FObjects->Layout();
        FrameRepaint();
    }
}

void TskSkinForm::Relayout() {
    if (!FGeometry->Measure()) return;
    FObjects->Layout();
    FGeometry->UpdateRegion();
}

bool TskSkinForm::IsFormActive() const {
    if (FForm && (FForm->FormStyle() == fsMDIForm || FForm->FormStyle() == fsMDIChild)) return FFrameActive;
    return FForm && FForm->Active();
}

// ---- painting

void TskSkinForm::FrameRepaint() {
    if (FForm && FForm->HandleAllocated()) SendMessage(FForm->WindowHandle(), WM_NCPAINT, 1, 0);
}

} // namespace vd
