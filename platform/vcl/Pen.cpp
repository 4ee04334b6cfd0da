/*
 * TPen creates its GDI pen lazily and caches it, rebuilding only when Color, Style or Width differ
 * from the values the cached handle was made with.
 */
#include "platform/vcl/Pen.h"

#include "platform/gfx/Gdi.h"
#include "platform/vcl/GraphicsHandles.h"

namespace vd {

TPen::~TPen() {
    // Drop nulls the variable it is given; working on a copy leaves FHandle unchanged, which costs
    // nothing in the destructor.
    HGDIOBJ h = FHandle;
    vclgfx::Drop(h);
}

HPEN TPen::Handle() {
    // Mode is not part of the cache key, because CreatePen takes no mode.
    if (FHandle && FMadeColor == Color && FMadeStyle == Style && FMadeWidth == Width) return FHandle;
    HGDIOBJ old = FHandle;
    vclgfx::Drop(old);
    // psClear, psDot and psDash map to their GDI styles; every other style draws solid.
    const int style = Style == psClear  ? PS_NULL
                      : Style == psDot  ? PS_DOT
                      : Style == psDash ? PS_DASH
                                        : PS_SOLID;
    FHandle = CreatePen(style, Width, RgbOf(Color));
    FMadeColor = Color;
    FMadeStyle = Style;
    FMadeWidth = Width;
    return FHandle;
}

void TPen::Assign(const TPersistent& source) {
    if (auto* p = dynamic_cast<const TPen*>(&source)) {
        Color = p->Color;
        Style = p->Style;
        Mode = p->Mode;
        Width = p->Width;
        Changed();
        return;
    }
    TPersistent::Assign(source);
}

} // namespace vd
