/*
 * Keeps a skinned form's window region in step with its size. CalcMetrics derives the frame
 * metrics from the skin data and the cached width and height. UpdateRegion builds the mask region
 * from those metrics and sets it on the window. It clears the region instead when the form has no
 * border, is a maximized child or the skin has no mask.
 */
#include "skin/form/frame/FrameGeometry.h"

#include "platform/gfx/Gdi.h"
#include "skin/core/SkinData.h"
#include "skin/core/SkinGdi.h"
#include "skin/core/SkinGeometry.h"
#include "skin/core/SkinMaskRegion.h"
#include "skin/form/frame/FrameStates.h"
#include "skin/form/frame/SkinFormHelpers.h"

namespace vd {

using namespace frameparts;

void TskFrameGeometry::TakeFormSize() {
    FWidth = FFrame.Form()->Width();
    FHeight = FFrame.Form()->Height();
}

void TskFrameGeometry::ClearRegion() {
    TCustomForm* form = FFrame.Form();
    // Only a region this object set is removed from the window.
    if (FRegionSet && form->HandleAllocated()) SetWindowRgn(form->WindowHandle(), nullptr, TRUE);
    FRegionSet = false;
    FShape.reset();
}

void TskFrameGeometry::CalcMetrics() {
    if (!FFrame.SkinInUse()) return;
    // Both sizes at zero mean nothing has been cached yet, so the form's own size is taken.
    if (FWidth == 0 && FHeight == 0) TakeFormSize();
    FMetrics = FrameMetricsFor(*FFrame.SkinData(), FWidth, FHeight);
}

TRect TskFrameGeometry::MapSkinRect(const TRect& r) const {
    if (!FFrame.SkinInUse()) return r;
    return MapFrameSkinRect(*FFrame.SkinData(), FWidth, FHeight, r);
}

void TskFrameGeometry::UpdateRegion(bool Relayout) {
    if ((FFrame.ComponentState() & csDesigning) || !FFrame.SkinInUse() || !FFrame.Form()->HandleAllocated())
        return;
    CalcMetrics();
    // Metrics come first because LayoutObjects places the frame objects by them.
    if (Relayout) FFrame.LayoutObjects();
    HWND h = FFrame.Form()->WindowHandle();
    const TskSkinData& s = *FFrame.SkinData();
    const bool none = !FFrame.HasBorder() || (FFrame.States().IsMaximizedChild()) || s.Mask.Empty();
    std::optional<TskRegion> shape;
    // The masks are always composed for the current size, so the region fits the window.
    if (!none) shape = BuildSkinRegion(SkinCorners(s), FrameCorners(FMetrics), FWidth, s.Mask);
    // The mask area is added whole, so that rectangle always lies inside the region.
    if (shape && !IsEmptySkinRect(FMetrics.MaskArea)) shape->AddRect(FMetrics.MaskArea);
    if (!shape) {
        ClearRegion();
        // The frame is repainted after clearing, since without a region the window shows its full
        // rectangle.
        FFrame.FrameRepaint();
        return;
    }
    UniqueRegion rgn = CreateSkinRegionHandle(*shape);
    FShape = std::move(shape);
    // The window keeps its own reference to the region.
    SetWindowRgn(h, rgn.Get(), TRUE);
    FRegionSet = true;
}

} // namespace vd
