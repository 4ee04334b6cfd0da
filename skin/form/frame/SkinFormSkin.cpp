// Skin changes: the caption objects rebuilt from the skin, the minimum size, the border icons,
// the hints, and the walk that re-skins the form's controls.
#include "platform/vcl/Timer.h"
#include "skin/core/SkinData.h"
#include "skin/core/SkinStrings.h"
#include "skin/form/frame/SkinForm.h"
#include "skin/form/frame/base/SkinComponent.h"
#include "skin/form/frame/objects/FrameObjects.h"
#include "skin/form/frame/objects/SkinCaptionObject.h"
#include "skin/form/frame/objects/SkinFormObjects.h"
#include "skin/form/frame/parts/FrameGeometry.h"
#include "skin/form/frame/parts/FrameMDI.h"
#include "skin/form/frame/parts/FrameMenuMode.h"
#include "skin/form/frame/parts/FramePainter.h"
#include "skin/form/frame/parts/FrameStates.h"
#include "skin/store/SkinObjectRecords.h"

namespace vd {

// Stores the pointer only; nothing is re-skinned here.
void TskSkinComponent::SetSkinData(TskSkinData* Value) {
    FSkinData = Value;
}

// Stores the pointer only; the controls are not re-skinned by this call.
void TskSkinFrame::SetCtrlsSkinData(TskSkinData* Value) {
    FCtrlsSkinData = Value;
}

// The tray menu follows the new skin at once. The full frame rebuild in ChangeSkinData waits while
// the component is being designed or loaded.
void TskSkinForm::SetSkinData(TskSkinData* Value) {
    FSkinData = Value;
    FMenuMode->SetTrayMenuSkin(Value);
    if (!(ComponentState() & (csDesigning | csLoading))) ChangeSkinData();
}

// Walks the control tree depth first. Each control is offered to the registered handlers in order,
// and the first handler whose step returns true ends the offers for that control. Its children are
// walked either way. When reset is true the Reset step runs, as the skin unloads; otherwise the
// Change step runs, once the skin is loaded.
void TskSkinForm::ReskinWalk(TControl* control, TskSkinData* skin, bool reset) {
    if (!control) return;
    // A copy: a control made while a handler runs may register its class.
    for (const auto& h : std::vector<TskReskinHandler>(ReskinHandlers())) {
        const auto& step = reset ? h.Reset : h.Change;
        if (step && step(control, skin)) break;
    }
    if (auto* w = dynamic_cast<TWinControl*>(control))
        for (int i = 0; i < w->ControlCount(); ++i)
            ReskinWalk(w->Controls(i), skin, reset);
}

// WParam carries the skin data. Loading tears the frame's objects down only for the frame's own
// skin, and the painter stays suspended until the loaded message arrives. On loaded, the frame is
// rebuilt only for its own skin, but controls and skin components are walked for any skin. Settled
// then refits the MDI children.
void TskSkinForm::SkinMessage(TMessage& Message) {
    auto* skin = reinterpret_cast<TskSkinData*>(Message.WParam);
    Message.Result = 0;
    switch (Message.Msg) {
    case WM_SKINLOADING:
        // Another skin loading, or a null one, leaves the frame and its controls untouched.
        if (!skin || skin != FSkinData) return;
        FPainter->Suspend(true);
        FSkinInUse = false;
        FObjects->StopTimers();
        FObjects->Clear();
        for (int i = 0; i < FForm->ControlCount(); ++i)
            ReskinWalk(FForm->Controls(i), skin, true);
        for (int i = 0; i < FForm->ComponentCount(); ++i)
            if (auto* c = dynamic_cast<TskSkinComponent*>(FForm->Components(i))) c->BeforeChangeSkinData();
        if (OnBeforeChangeSkinData) OnBeforeChangeSkinData(this);
        return;
    case WM_SKINLOADED:
        FPainter->Suspend(false);
        // Rebuilds the caption objects only when the loaded skin is this frame's own.
        if (skin && skin == FSkinData) ChangeSkinData();
        for (int i = 0; i < FForm->ControlCount(); ++i)
            ReskinWalk(FForm->Controls(i), skin, false);
        for (int i = 0; i < FForm->ComponentCount(); ++i)
            if (auto* c = dynamic_cast<TskSkinComponent*>(FForm->Components(i))) c->ChangeSkinData();
        return;
    case WM_SKINSETTLED:
        if (skin && skin == FSkinData && IsMDIForm()) {
            FMDI->SendToChildren(WM_SKINMDIFIT);
            FMDI->ReparkMinimizedChildren();
        }
        if (OnAfterChangeSkinData) OnAfterChangeSkinData(this);
        return;
    case WM_SKINSTRINGSCHANGED:
        FObjects->UpdateHints();
        return;
    default:
        return;
    }
}

// Without a skin, the default caption buttons are rebuilt for the new set. With a skin, the
// tracking state is reset first, then the skin's objects are recreated and filtered by the icons.
void TskSkinForm::SetBorderIcons(TskBorderIcons Value) {
    FBorderIcons = Value;
    if (!FSkinInUse) {
        FObjects->CreateDefaultButtons();
        Relayout();
        FrameRepaint();
        return;
    }
    // The default buttons have no place in a skinned frame (no rectangle in its picture): the
    // skin's own objects are made again and take the new set, and the frame keeps its skin.
    FObjects->ResetTracking();
    FObjects->CreateFromSkin();
    FObjects->ApplyBorderIcons();
    Relayout();
    FrameRepaint();
}

// Grows the form to the minimum size. For example, 100x50 with a minimum of 120x60 gets SetBounds
// to 120x60; if only the height is short, only the height changes; if neither is short, NudgeSize
// runs instead. After that, a rolled-up or minimized frame is forced down to the minimum height,
// and a minimized one also to the minimum width.
void TskSkinForm::ApplyMinimumSize() {
    const int mw = FStates->MinWidth(), mh = FStates->MinHeight();
    const int w = FForm->Width(), h = FForm->Height();
    if (w < mw && h < mh)
        FForm->SetBounds(FForm->Left(), FForm->Top(), mw, mh);
    else if (h < mh)
        FForm->SetHeight(mh);
    else if (w < mw)
        FForm->SetWidth(mw);
    else
        FStates->NudgeSize();
    if (FStates->RolledUp() || FStates->WindowState() == skwsMinimized)
        FForm->SetHeight(FStates->MinHeight());
    if (FStates->WindowState() == skwsMinimized) FForm->SetWidth(FStates->MinWidth());
}

// A skin counts as in use only when skin data is set and not empty. The form size is taken before
// the objects are built and again after ApplyMinimumSize, because that call may resize the form.
// The requested client size is applied last, after the frame change, unless the frame is rolled
// up.
void TskSkinForm::ChangeSkinData() {
    FObjects->ResetTracking();
    FSkinInUse = FSkinData && !FSkinData->Empty();
    FGeometry->TakeFormSize();
    if (FSkinInUse) {
        FObjects->CreateFromSkin();
        FObjects->ApplyBorderIcons();
    } else {
        FObjects->CreateDefaultButtons();
        FGeometry->ClearRegion();
    }
    // A new frame: the client rectangle moves.
    if (FForm->HandleAllocated())
        SetWindowPos(FForm->WindowHandle(), nullptr, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    ApplyMinimumSize();
    FGeometry->TakeFormSize();
    Relayout();
    if (IsMDIForm() && FForm->ClientHandle()) {
        RedrawWindow(FForm->ClientHandle(), nullptr, RDW_ERASE | RDW_INVALIDATE);
        FMDI->SendToChildren(WM_SKINMDIFIT);
        FMDI->ReparkMinimizedChildren();
    } else {
        FForm->Invalidate();
    }
    FObjects->SetActiveState(!FStates->IsMaximizedChild());
    if (FForm->HandleAllocated() && IsWindowVisible(FForm->WindowHandle())) FObjects->EnableTrackTimer(true);
    if (OnChangeSkinData) OnChangeSkinData(this);
    if (!FStates->RolledUp()) {
        if (ClientWidth > 0) FForm->SetClientWidth(ClientWidth);
        if (ClientHeight > 0) FForm->SetClientHeight(ClientHeight);
    }
}

} // namespace vd
