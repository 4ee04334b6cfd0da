/*
 * Keeps the size the frame is laid out for, the skin metrics for that size, and the window region
 * built from the skin's mask. Measure checks the form can be skinned and then calls CalcMetrics;
 * UpdateRegion reads those metrics, so it needs a Measure or CalcMetrics first. ClearRegion
 * removes the region and forgets the saved shape.
 */
#include "skin/form/frame/parts/FrameGeometry.h"

#include "platform/gfx/Gdi.h"
#include "skin/core/SkinData.h"
#include "skin/core/SkinGdi.h"
#include "skin/core/SkinGeometry.h"
#include "skin/core/SkinMaskRegion.h"
#include "skin/form/frame/parts/FrameStates.h"

namespace vd {

void TskFrameGeometry::TakeFormSize() {
    FWidth = FHost.HostForm().Width();
    FHeight = FHost.HostForm().Height();
}

void TskFrameGeometry::ClearRegion() {
    TCustomForm* form = &FHost.HostForm();
    // The window's region is reset only if one was set and the window exists; the flag and shape
    // are cleared either way.
    if (FRegionSet && form->HandleAllocated()) SetWindowRgn(form->WindowHandle(), nullptr, TRUE);
    FRegionSet = false;
    FShape.reset();
}

void TskFrameGeometry::CalcMetrics() {
    if (!FHost.SkinInUse()) return;
    // A size still 0 by 0 means none was given yet, so the form's own size is used.
    if (FWidth == 0 && FHeight == 0) TakeFormSize();
    FMetrics = FrameMetricsFor(*FHost.SkinData(), FWidth, FHeight);
    ++FMeasures;
}

TRect TskFrameGeometry::MapSkinRect(const TRect& r) const {
    if (!FHost.SkinInUse()) return r;
    return MapFrameSkinRect(*FHost.SkinData(), FWidth, FHeight, r);
}

bool TskFrameGeometry::Measure() {
    if ((FHost.HostComponent().ComponentState() & csDesigning) || !FHost.SkinInUse() ||
        !FHost.HostForm().HandleAllocated())
        return false;
    CalcMetrics();
    return true;
}

void TskFrameGeometry::UpdateRegion() {
    HWND h = FHost.HostForm().WindowHandle();
    const TskSkinData& s = *FHost.SkinData();
    // A borderless form, a maximized child or an empty mask gets no region.
    const bool none = !HasFrameBorder(&FHost.HostForm()) || FStates.IsMaximizedChild() || s.Mask.Empty();
    std::optional<TskRegion> shape;
    // The masks are always composed for the current size, so the region fits the window.
    if (!none) shape = BuildSkinRegion(SkinCorners(s), FrameCorners(FMetrics), FWidth, s.Mask);
    if (shape && !IsEmptySkinRect(FMetrics.MaskArea)) shape->AddRect(FMetrics.MaskArea);
    // With no shape, the window goes back to a plain rectangle and the frame is repainted.
    if (!shape) {
        ClearRegion();
        FHost.FrameRepaint();
        return;
    }
    UniqueRegion rgn = CreateSkinRegionHandle(*shape);
    FShape = std::move(shape);
    // The window keeps its own reference to the region.
    SetWindowRgn(h, rgn.Get(), TRUE);
    FRegionSet = true;
}

} // namespace vd
