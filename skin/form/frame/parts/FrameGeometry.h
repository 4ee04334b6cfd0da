#pragma once
// TskFrameGeometry: the frame's shape for the current size. It keeps the size the frame was
// laid out for, the layout for that size (FrameLayout.h) and the window region built from the
// skin's mask, which the hit test reads as the window's shape.
#include "skin/core/SkinRegion.h"
#include "skin/form/frame/base/FrameHost.h"
#include "skin/form/frame/base/FrameLayout.h"

#include <optional>

namespace vd {

class TskFrameStates;

class TskFrameGeometry {
public:
    // States tells a maximized child, which has no region.
    TskFrameGeometry(TskFrameHost& Host, const TskFrameStates& States) : FHost(Host), FStates(States) {}
    TskFrameGeometry(const TskFrameGeometry&) = delete;
    TskFrameGeometry& operator=(const TskFrameGeometry&) = delete;

    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    void SetSize(int Width, int Height) {
        FWidth = Width;
        FHeight = Height;
    }
    // The form's own size.
    void TakeFormSize();

    const TskFrameMetrics& Metrics() const { return FMetrics; }
    void CalcMetrics();
    // How many times the metrics were worked out.
    int MeasureCount() const { return FMeasures; }
    // A rectangle of the skin's picture moved and stretched with the corners it lies in.
    TRect MapSkinRect(const TRect& r) const;
    // The shape the last region was built with; null without one.
    const TskRegion* Shape() const { return FShape ? &*FShape : nullptr; }

    bool HasRegion() const { return FRegionSet; }
    // The metrics for the current size, as the region wants them; false, and nothing done, while
    // designing, without a skin or before the window exists. The frame lays its caption objects
    // out between the two.
    bool Measure();
    // The region for the metrics Measure took.
    void UpdateRegion();
    // Back to a plain rectangle (no skin).
    void ClearRegion();

private:
    TskFrameHost& FHost;
    const TskFrameStates& FStates;
    int FWidth = 0, FHeight = 0;
    TskFrameMetrics FMetrics;
    int FMeasures = 0;
    bool FRegionSet = false;
    std::optional<TskRegion> FShape; // the window's shape for hit tests
};

} // namespace vd
