/*
 * Helpers that give a font a fixed default face and size, and that read a font's cell height
 * through a temporary memory device context.
 */
#include "platform/vcl/FontFaces.h"

#include "platform/gfx/Gdi.h"
#include "platform/win/Windows.h"

namespace vd {

void SetDefaultFace(TFont& font, TFontStyles style) {
    font.SetName("Arial");
    font.SetHeight(14);
    font.SetStyle(style);
}

int FontCellHeight(TFont& font) {
    HDC dc = CreateCompatibleDC(nullptr);
    SelectObject(dc, reinterpret_cast<HGDIOBJ>(font.Handle()));
    TEXTMETRICA tm;
    GetTextMetricsA(dc, &tm);
    DeleteDC(dc);
    return tm.tmHeight;
}

} // namespace vd
