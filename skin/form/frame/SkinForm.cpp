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
    return GetSkinForm(MaximizedMDIChild(Application ? Application->MainForm() : nullptr));
}

TskSkinForm* GetActiveChildSkinForm() {
    TCustomForm* main = Application ? Application->MainForm() : nullptr;
    if (!main) return nullptr;
    TCustomForm* child = main->ActiveMDIChild();
    return child ? GetSkinForm(child) : nullptr;
}

TskSkinForm::TskSkinForm(TComponent* AOwner)
    : TComponent(AOwner), FObjects(std::make_unique<TskFrameObjects>(*this, *this)),
      FStates(std::make_unique<TskFrameStates>(*this)), FFade(std::make_unique<TskFrameFade>(*this)),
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
        // The system-menu button takes the icon's size.
        Relayout();
        FrameRepaint();
    }
}

void TskSkinForm::CaptionTracking(bool On) {
    FObjects->EnableTrackTimer(On);
    if (!On) FObjects->ClearHot();
}

TCustomForm* TskSkinForm::MainForm() const {
    return Application ? Application->MainForm() : nullptr;
}

// The frame is laid out here and nowhere else: for each size it takes and whenever something
// the layout reads changes (the skin, the border icons, the icon shown). Paint and the hit test
// only read the last layout.
void TskSkinForm::Relayout() {
    if (!FSkinInUse) {
        // The plain look's buttons, where it paints them: only a frame with a border has any.
        if (HasFrameBorder(FForm) && FForm->Width() > 6 && FForm->Height() > 6)
            FObjects->LayoutDefaultButtons();
        return;
    }
    if (!FGeometry->Measure()) return;
    FObjects->Layout();
    FGeometry->UpdateRegion();
}

void TskSkinForm::LayOutForSize() {
    // Below the minimum size nothing is painted: the metrics follow the size, for the hit test,
    // and the objects and the region keep the last size that fitted.
    if (FSkinInUse &&
        (FGeometry->Width() < FStates->MinWidth() || FGeometry->Height() < FStates->MinHeight()))
        FGeometry->Measure();
    else
        Relayout();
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
