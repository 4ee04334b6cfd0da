/*
 * Wraps a GDI font. Each setter stores a logical attribute and calls Changed; when the attribute
 * shapes the glyphs it also drops the cached handle. Handle() builds a font from the current
 * values on first use and keeps it until the next reset.
 */
#include "platform/vcl/Font.h"

#include "platform/gfx/Gdi.h"
#include "platform/vcl/GraphicsHandles.h"
#include "platform/win/Windows.h"

#include <cstring>

namespace vd {

TFont::TFont() = default;

TFont::~TFont() {
    Reset();
}

// Releases the cached GDI object and clears the field, so the next Handle() call builds a fresh
// font from the current attributes.
void TFont::Reset() {
    HGDIOBJ h = FHandle;
    vclgfx::Drop(h);
    FHandle = nullptr;
}

void TFont::SetName(const String& v) {
    if (v == FName) return;
    FName = v;
    Reset();
    Changed();
}

void TFont::SetHeight(int v) {
    if (v == FHeight) return;
    FHeight = v;
    Reset();
    Changed();
}

// Converts the stored pixel height to points at 96 pixels per inch, for example FHeight -16 gives
// -MulDiv(-16, 72, 96) = 12.
int TFont::Size() const {
    return -MulDiv(FHeight, 72, 96);
}

// The inverse of Size: 12 points gives a height of -MulDiv(12, 96, 72) = -16. The negative value
// asks GDI to match the character height.
void TFont::SetSize(int points) {
    SetHeight(-MulDiv(points, 96, 72));
}

void TFont::SetStyle(TFontStyles v) {
    if (v == FStyle) return;
    FStyle = v;
    Reset();
    Changed();
}

// Colour is applied when text is drawn, not stored in the GDI font, so the cached handle is kept.
void TFont::SetColor(TColor v) {
    if (v == FColor) return;
    FColor = v;
    Changed();
}

void TFont::SetCharset(Byte v) {
    if (v == FCharset) return;
    FCharset = v;
    Reset();
    Changed();
}

void TFont::SetOrientation(int v) {
    if (v == FOrientation) return;
    FOrientation = v;
    Reset();
    Changed();
}

HFONT TFont::Handle() {
    if (FHandle) return FHandle;
    LOGFONTA lf;
    lf.lfHeight = FHeight;
    lf.lfWeight = (FStyle & fsBold) ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = (FStyle & fsItalic) ? 1 : 0;
    lf.lfUnderline = (FStyle & fsUnderline) ? 1 : 0;
    lf.lfStrikeOut = (FStyle & fsStrikeOut) ? 1 : 0;
    lf.lfCharSet = FCharset;
    lf.lfEscapement = lf.lfOrientation = FOrientation;
    std::strncpy(lf.lfFaceName, FName.c_str(), LF_FACESIZE - 1);
    FHandle = CreateFontIndirectA(&lf);
    return FHandle;
}

// Copies every attribute, including colour, and drops the handle. Sources that are not fonts go to
// the base class.
void TFont::Assign(const TPersistent& source) {
    if (auto* f = dynamic_cast<const TFont*>(&source)) {
        FName = f->FName;
        FHeight = f->FHeight;
        FStyle = f->FStyle;
        FColor = f->FColor;
        FCharset = f->FCharset;
        FOrientation = f->FOrientation;
        Reset();
        Changed();
        return;
    }
    TPersistent::Assign(source);
}

} // namespace vd
