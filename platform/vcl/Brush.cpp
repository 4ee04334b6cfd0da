/*
 * Gives a brush a solid GDI brush that is made when first asked for and made again when Color
 * changes; a clear style uses the stock null brush.
 */
#include "platform/vcl/Brush.h"

#include "platform/gfx/Gdi.h"
#include "platform/vcl/GraphicsHandles.h"

namespace vd {

TBrush::~TBrush() {
    HGDIOBJ h = FHandle;
    vclgfx::Drop(h);
}

HBRUSH TBrush::Handle() {
    if (Style == bsClear) return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
    // The cached handle is reused only while Color equals the colour it was made from; any other
    // colour drops it and creates a new one.
    if (FHandle && FMadeColor == Color) return FHandle;
    HGDIOBJ old = FHandle;
    vclgfx::Drop(old);
    FHandle = CreateSolidBrush(RgbOf(Color));
    FMadeColor = Color;
    return FHandle;
}

void TBrush::Assign(const TPersistent& source) {
    if (auto* b = dynamic_cast<const TBrush*>(&source)) {
        Color = b->Color;
        Style = b->Style;
        Changed();
        return;
    }
    TPersistent::Assign(source);
}

} // namespace vd
