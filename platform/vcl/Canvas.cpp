/*
 * Wraps a device context in a canvas. Most calls start with RequiredState, which creates the
 * context if a subclass can. It then reselects the current pen, brush and font, and sets the text
 * colour, background and raster mode from them. As a result, property changes made between calls
 * take effect on the next drawing call. Graphics draw themselves through Draw and StretchDraw, and
 * CopyRect blits between two canvases.
 */
#include "platform/vcl/Canvas.h"

#include "platform/gfx/Gdi.h"
#include "platform/rtl/Exception.h"
#include "platform/vcl/Graphic.h"
#include "platform/vcl/GraphicsHandles.h"

namespace vd {

TCanvas::TCanvas() {
    // A new canvas fills with white until Brush.Color is changed.
    FBrush.Color = clWhite;
}

TCanvas::~TCanvas() = default;

void TCanvas::SetHandle(HDC dc) {
    // Only stores the context; pen, brush and font are selected into it at the next RequiredState.
    FHandle = dc;
}

void TCanvas::RequiredState() {
    // CreateHandle lets a subclass make its context on demand. If it still has none, drawing
    // throws EInvalidOperation instead of calling GDI with a null context.
    if (!FHandle) CreateHandle();
    if (!FHandle) throw EInvalidOperation("Canvas does not allow drawing");
    // The objects are reselected on every call because their handles can change between calls;
    // TBrush::Handle, for example, drops and recreates its brush when Color changes.
    SelectObject(FHandle, FPen.Handle());
    SelectObject(FHandle, FBrush.Handle());
    SelectObject(FHandle, FFont.Handle());
    SetTextColor(FHandle, RgbOf(FFont.Color()));
    SetBkColor(FHandle, RgbOf(FBrush.Color));
    // With a clear brush, text and pattern backgrounds are left unpainted.
    SetBkMode(FHandle, FBrush.Style == bsClear ? TRANSPARENT : OPAQUE);
    // Any pen mode without a case below draws with R2_COPYPEN.
    int rop = R2_COPYPEN;
    switch (FPen.Mode) {
    case pmXor:
        rop = R2_XORPEN;
        break;
    case pmNot:
        rop = R2_NOT;
        break;
    case pmBlack:
        rop = R2_BLACK;
        break;
    case pmWhite:
        rop = R2_WHITE;
        break;
    case pmNop:
        rop = R2_NOP;
        break;
    default:
        break;
    }
    SetROP2(FHandle, rop);
}

TPoint TCanvas::PenPos() const {
    TPoint p;
    // Unlike the drawing calls, this one creates no context; without one it returns a default
    // point.
    if (FHandle) GetCurrentPositionEx(FHandle, &p);
    return p;
}

void TCanvas::FillRect(const TRect& r) {
    RequiredState();
    // A clear brush fills nothing.
    if (FBrush.Style != bsClear) ::vd::FillRect(FHandle, &r, FBrush.Handle());
}

void TCanvas::FrameRect(const TRect& r) {
    RequiredState();
    ::vd::FrameRect(FHandle, &r, FBrush.Handle());
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2) {
    RequiredState();
    ::vd::Rectangle(FHandle, x1, y1, x2, y2);
}

void TCanvas::MoveTo(int x, int y) {
    RequiredState();
    MoveToEx(FHandle, x, y, nullptr);
}

void TCanvas::LineTo(int x, int y) {
    RequiredState();
    ::vd::LineTo(FHandle, x, y);
}

void TCanvas::Polyline(const TPoint* points, int count) {
    RequiredState();
    ::vd::Polyline(FHandle, points, count);
}

void TCanvas::Polygon(const TPoint* points, int count) {
    RequiredState();
    ::vd::Polygon(FHandle, points, count);
}

void TCanvas::Ellipse(int x1, int y1, int x2, int y2) {
    RequiredState();
    ::vd::Ellipse(FHandle, x1, y1, x2, y2);
}

void TCanvas::RoundRect(int x1, int y1, int x2, int y2, int cornerW, int cornerH) {
    RequiredState();
    ::vd::RoundRect(FHandle, x1, y1, x2, y2, cornerW, cornerH);
}

TRect TCanvas::ClipRect() {
    RequiredState();
    TRect r{};
    if (FHandle) GetClipBox(FHandle, &r);
    return r;
}

void TCanvas::DrawFocusRect(const TRect& r) {
    RequiredState();
    ::vd::DrawFocusRect(FHandle, &r);
}

void TCanvas::TextOut(int x, int y, const String& text) {
    RequiredState();
    TextOutA(FHandle, x, y, text.data(), static_cast<int>(text.size()));
    // The pen moves to the end of the text, so a following LineTo or TextOut continues there; text
    // 40 pixels wide drawn at x 10 leaves the pen at x 50.
    MoveToEx(FHandle, x + TextExtent(text).cx, y, nullptr);
}

void TCanvas::TextRect(const TRect& r, int x, int y, const String& text) {
    RequiredState();
    // A clear brush draws the text clipped to r without filling it. Otherwise r is first filled
    // with the background colour that RequiredState set from the brush.
    const UINT opts = FBrush.Style == bsClear ? ETO_CLIPPED : (ETO_CLIPPED | ETO_OPAQUE);
    ExtTextOutA(FHandle, x, y, opts, &r, text.data(), static_cast<UINT>(text.size()), nullptr);
}

TSize TCanvas::TextExtent(const String& text) {
    RequiredState();
    return ::vd::TextExtent(FHandle, text);
}

int TCanvas::DrawText(const String& text, TRect& r, UINT format) {
    RequiredState();
    // r is passed through, so DrawTextA may write measured bounds back into it depending on
    // format.
    return DrawTextA(FHandle, text.data(), static_cast<int>(text.size()), &r, format);
}

void TCanvas::Draw(int x, int y, TGraphic* graphic) {
    if (!graphic || graphic->Empty()) return;
    // Draws at the graphic's natural size from (x, y); a null or empty graphic draws nothing.
    graphic->Draw(*this, Bounds(x, y, graphic->Width(), graphic->Height()));
}

void TCanvas::StretchDraw(const TRect& r, TGraphic* graphic) {
    if (graphic && !graphic->Empty()) graphic->Draw(*this, r);
}

void TCanvas::CopyRect(const TRect& dest, TCanvas& source, const TRect& src) {
    RequiredState();
    // Both canvases are prepared, so the source needs, or must be able to create, a context too;
    // src is scaled into dest.
    source.RequiredState();
    StretchBlt(FHandle, dest.Left, dest.Top, dest.Width(), dest.Height(), source.FHandle, src.Left, src.Top,
               src.Width(), src.Height(), SRCCOPY);
}

TColor TCanvas::Pixel(int x, int y) {
    RequiredState();
    // The raw colour value from GetPixel is returned as a TColor.
    return static_cast<TColor>(GetPixel(FHandle, x, y));
}

void TCanvas::SetPixel(int x, int y, TColor color) {
    RequiredState();
    ::vd::SetPixel(FHandle, x, y, RgbOf(color));
}

} // namespace vd
