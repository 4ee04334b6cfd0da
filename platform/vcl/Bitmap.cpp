/*
 * Implements a 24-bit bitmap whose pixels stay selected into one memory context for the bitmap's
 * whole life. SetSize resizes the pixel object in place, and Assign and the loaders copy into it
 * through that context. Draw blits from the context onto another canvas, either stretched or with
 * one colour keyed out. The canvas is made on first use over the same context, so drawing on it
 * writes straight into the pixels. Resizing, assigning and loading call OnChange after the pixels
 * change.
 */
#include "platform/vcl/Bitmap.h"

#include "platform/gfx/Gdi.h"
#include "platform/gfx/GdiError.h"
#include "platform/vcl/Canvas.h"
#include "platform/vcl/GraphicsHandles.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>

namespace vd {

// A canvas on a bitmap: the context is made when first drawn on.
class TBitmapCanvas : public TCanvas {
public:
    // The canvas takes the bitmap's own context as its handle; the bitmap deletes that context in
    // its destructor.
    explicit TBitmapCanvas(HDC dc) { FHandle = dc; }
};

// An empty bitmap still gets a real zero-sized pixel object and context, so a later SetSize can
// resize it in place.
TBitmap::TBitmap() : TBitmap(0, 0) {}

// Sizes as SetSize takes them: a negative side is 0, one beyond the largest picture an error
// (never a bitmap without pixels that the next SetSize would trip over).
TBitmap::TBitmap(int width, int height) {
    // Example: TBitmap(-5, 10) makes a 0 x 10 bitmap. If creation fails, the throw happens before
    // any context exists, and a constructor that throws never reaches the destructor.
    FBitmap = CreateBitmap(std::max(0, width), std::max(0, height), 1, 24, nullptr);
    if (!FBitmap) throw EOutOfResources();
    FDC = CreateCompatibleDC(nullptr);
    // Selecting the pixel object is what makes FDC, and any canvas over it, draw into this bitmap.
    SelectObject(FDC, FBitmap);
}

// The canvas goes before the context it draws on, and the context before the pixel object selected
// into it.
TBitmap::~TBitmap() {
    delete FCanvas;
    DeleteDC(FDC);
    DeleteObject(FBitmap);
}

int TBitmap::Width() const {
    return FBitmap ? FBitmap->Width() : 0;
}
int TBitmap::Height() const {
    return FBitmap ? FBitmap->Height() : 0;
}

void TBitmap::SetSize(int w, int h) {
    // An unchanged size does nothing and does not call OnChange.
    if (w == Width() && h == Height()) return;
    FBitmap->Resize(std::max(0, w), std::max(0, h));
    SelectObject(FDC, FBitmap); // the context sees the new size
    if (OnChange) OnChange(this);
}

TCanvas& TBitmap::Canvas() {
    if (!FCanvas) FCanvas = new TBitmapCanvas(FDC);
    return *FCanvas;
}

// In any mode but tmFixed the key colour comes from the pixel in column 0 of row Height() - 1. The
// stored value is packed as BGR and repacked into a colour; for example, bgr 0xFF8000 gives
// RGB(0xFF, 0x80, 0x00).
TColor TBitmap::TransparentColor() const {
    if (TransparentMode == tmFixed) return FTransparentColor;
    if (Empty()) return clNone;
    const DWord bgr = FBitmap->PixelBgr(0, Height() - 1);
    return static_cast<TColor>(RGB((bgr >> 16) & 0xFF, (bgr >> 8) & 0xFF, bgr & 0xFF));
}

void TBitmap::SetTransparentColor(TColor c) {
    FTransparentColor = c;
    // Setting a colour also fixes the mode, so the pixel is no longer read.
    TransparentMode = tmFixed;
}

void TBitmap::Draw(TCanvas& canvas, const TRect& r) {
    HDC dst = canvas.Handle();
    // Nothing is drawn on a canvas without a context or from an empty bitmap.
    if (!dst || Empty()) return;
    // The whole bitmap is scaled into r; when FTransparent is set, pixels of TransparentColor are
    // left out.
    if (FTransparent)
        TransparentBlt(dst, r.Left, r.Top, r.Width(), r.Height(), FDC, 0, 0, Width(), Height(),
                       static_cast<UINT>(RgbOf(TransparentColor())));
    else
        StretchBlt(dst, r.Left, r.Top, r.Width(), r.Height(), FDC, 0, 0, Width(), Height(), SRCCOPY);
}

void TBitmap::Assign(const TPersistent& source) {
    if (auto* b = dynamic_cast<const TBitmap*>(&source)) {
        // Assigning a bitmap to itself is a no-op. Otherwise the size comes first, so the blit
        // copies the full source, and the transparency settings follow.
        if (b == this) return;
        SetSize(b->Width(), b->Height());
        BitBlt(FDC, 0, 0, Width(), Height(), b->FDC, 0, 0, SRCCOPY);
        FTransparent = b->FTransparent;
        TransparentMode = b->TransparentMode;
        FTransparentColor = b->FTransparentColor;
        if (OnChange) OnChange(this);
        return;
    }
    TPersistent::Assign(source);
}

bool TBitmap::LoadFromMemory(const void* data, std::size_t size) {
    // Undecodable data returns false and leaves the bitmap as it was.
    BmpReadResult r = ReadBmp(data, size);
    if (!r.Bitmap) return false;
    SetSize(r.Bitmap->Width(), r.Bitmap->Height());
    // The decoded pixels go through a temporary context that is deleted, together with the decoded
    // object, right after the copy.
    HDC src = CreateCompatibleDC(nullptr);
    SelectObject(src, r.Bitmap);
    BitBlt(FDC, 0, 0, Width(), Height(), src, 0, 0, SRCCOPY);
    DeleteDC(src);
    DeleteObject(r.Bitmap);
    if (OnChange) OnChange(this);
    return true;
}

bool TBitmap::LoadFromFile(const String& path) {
    // A file that cannot be opened gives false; otherwise the whole file is read into memory and
    // decoded as BMP data.
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::vector<char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return LoadFromMemory(data.data(), data.size());
}

} // namespace vd
