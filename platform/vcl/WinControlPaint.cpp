// Painting: the window's own picture, then its windowless children over it.
#include "platform/gfx/Gdi.h"
#include "platform/vcl/WinControl.h"

#include <algorithm>

namespace vd {

void TWinControl::WMPaint(TMessage& Message) {
    PaintHandler(Message);
}

void TWinControl::PaintHandler(TMessage& Message) {
    HDC dc = reinterpret_cast<HDC>(Message.WParam);
    PAINTSTRUCT ps;
    // WParam may carry a DC to paint into; only without one does the handler call BeginPaint here
    // and EndPaint at the end.
    if (!dc) {
        BeginPaint(FHandle, ps);
        dc = ps.hdc;
    }
    // The clip exclusions apply only to the window's own painting; RestoreDC lifts them before the
    // windowless children are drawn.
    const int saved = SaveDC(dc);
    // Opaque windowless children cover their part: the parent leaves it alone.
    for (TControl* c : FControls)
        if (!c->HasWindow() && c->Visible() && (c->ControlStyle() & csOpaque))
            ExcludeClipRect(dc, c->Left(), c->Top(), c->Left() + c->Width(), c->Top() + c->Height());
    PaintWindow(reinterpret_cast<std::uintptr_t>(dc));
    RestoreDC(dc, saved);
    PaintControls(reinterpret_cast<std::uintptr_t>(dc), nullptr);
    if (!Message.WParam) EndPaint(FHandle, ps);
}

void TWinControl::PaintWindow(std::uintptr_t DC) {
    // The window's own picture is the default handling of a WM_PAINT whose WParam is the DC.
    TMessage m{WM_PAINT, DC, 0, 0};
    DefaultHandler(m);
}

void TWinControl::PaintControls(std::uintptr_t DCValue, TControl* First) {
    HDC dc = reinterpret_cast<HDC>(DCValue);
    auto start = FControls.begin();
    if (First) {
        start = std::find(FControls.begin(), FControls.end(), First);
        // A First that is not among the children paints them all.
        if (start == FControls.end()) start = FControls.begin();
    }
    for (auto it = start; it != FControls.end(); ++it) {
        TControl* c = *it;
        if (c->HasWindow() || !c->Visible()) continue;
        const TRect r = c->BoundsRect();
        // Children outside the DC's clip region are skipped.
        if (!RectVisible(dc, &r)) continue;
        const int saved = SaveDC(dc);
        TPoint org;
        GetViewportOrgEx(dc, &org);
        // Each child paints in its own coordinates: the origin moves to its top-left corner and
        // clipping is limited to its size, both undone by RestoreDC.
        SetViewportOrgEx(dc, org.X + c->Left(), org.Y + c->Top(), nullptr);
        IntersectClipRect(dc, 0, 0, c->Width(), c->Height());
        c->Perform(WM_PAINT, reinterpret_cast<WPARAM>(dc), 0);
        RestoreDC(dc, saved);
    }
}

} // namespace vd
