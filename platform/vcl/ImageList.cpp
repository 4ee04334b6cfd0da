/*
 * Keeps an image list as one horizontal strip bitmap of frames FWidth wide, plus a parallel vector
 * FMasks holding each frame's transparent colour. Frame i lives at x = i * FWidth, and FMasks[i]
 * belongs to it. Add grows the strip and appends masks; Insert calls Add and then rotates the new
 * frames into place; Delete rebuilds the strip without one slot; Replace overwrites one slot. Each
 * of these fires OnChange when it changes the list. Draw, GetBitmap and GetIcon read one frame
 * back through the strip's canvas, and a list's handle is its own address, which FromHandle checks
 * against a per-thread set of live lists.
 */
#include "platform/vcl/ImageList.h"

#include "platform/gfx/Gdi.h"

#include <algorithm>
#include <set>

namespace vd {

namespace {

// The lists alive on this thread, so a stale handle is answered with null.
std::set<const TCustomImageList*>& Live() {
    // Being thread_local, each thread has its own set, so FromHandle recognises a handle only on
    // the thread that constructed the list.
    thread_local std::set<const TCustomImageList*> live;
    return live;
}

} // namespace

TCustomImageList::TCustomImageList(TComponent* AOwner) : TComponent(AOwner), FStrip(new TBitmap) {
    // Registering here and erasing in the destructor is what lets FromHandle tell a live list from
    // a destroyed one.
    Live().insert(this);
}

TCustomImageList::~TCustomImageList() {
    Live().erase(this);
    // The strip is allocated in the constructor and freed only here; the list owns it.
    delete FStrip;
}

// The handle is the list's own address, as Handle() makes it. Looking it up in Live() before
// returning it means a handle to a destroyed list, or any other pointer, gives null.
TCustomImageList* TCustomImageList::FromHandle(HIMAGELIST handle) {
    auto* list = reinterpret_cast<TCustomImageList*>(handle);
    return Live().count(list) ? list : nullptr;
}

// Samples the bottom row of the frame's left column, at x = frame * FWidth and y = min(FHeight,
// picture height) - 1. For frame 2 of a 16x16 list that is pixel (32, 15). The shifts treat bits
// 16 to 23 of PixelBgr as red and the low byte as blue when rebuilding the colour.
TColor TCustomImageList::MaskOf(TBitmap& image, int frame, TColor transparent) const {
    // Any explicit colour, clNone included, is kept; only the clDefault sentinel makes the list
    // sample the picture.
    if (transparent != clDefault) return transparent;
    const DWord bgr = image.Handle()->PixelBgr(frame * FWidth, std::min(FHeight, image.Height()) - 1);
    return static_cast<TColor>(RGB((bgr >> 16) & 0xFF, (bgr >> 8) & 0xFF, bgr & 0xFF));
}

int TCustomImageList::Insert(int index, TBitmap& image, TColor transparent) {
    // index == FCount is accepted and means append.
    if (index < 0 || index > FCount) return -1;
    const int oldCount = FCount;
    const int first = Add(image, transparent);
    if (first < 0) return -1;
    // n is how many frames Add appended; a 48-pixel-wide picture with FWidth 16 gives n = 3.
    const int n = FCount - oldCount;
    // Appending needs no rotation, and Add has already fired OnChange; the rotating path below
    // fires it a second time.
    if (index == oldCount) return index;
    // Rotate the new images from the end to index.
    TBitmap rotated(FStrip->Width(), FHeight);
    HDC dst = rotated.Canvas().Handle(), src = FStrip->Canvas().Handle();
    // Builds the new strip from three copies: frames [0, index) unchanged, the n new frames taken
    // from oldCount, then the old frames [index, oldCount) shifted right by n. With oldCount 4,
    // index 1 and n 2, the order becomes old 0, new 4 and 5, old 1 to 3.
    BitBlt(dst, 0, 0, index * FWidth, FHeight, src, 0, 0, SRCCOPY);
    BitBlt(dst, index * FWidth, 0, n * FWidth, FHeight, src, oldCount * FWidth, 0, SRCCOPY);
    BitBlt(dst, (index + n) * FWidth, 0, (oldCount - index) * FWidth, FHeight, src, index * FWidth, 0,
           SRCCOPY);
    FStrip->Assign(rotated);
    // Applies the same reordering to the masks, so FMasks[i] stays paired with frame i.
    std::rotate(FMasks.begin() + index, FMasks.begin() + oldCount, FMasks.end());
    if (OnChange) OnChange(this);
    return index;
}

void TCustomImageList::Replace(int index, TBitmap& image, TColor transparent) {
    // Only FWidth columns from x 0 of the picture are copied, so a wider picture contributes its
    // first frame, and the mask is sampled from frame 0.
    if (index < 0 || index >= FCount || image.Empty()) return;
    BitBlt(FStrip->Canvas().Handle(), index * FWidth, 0, FWidth, FHeight, image.Canvas().Handle(), 0, 0,
           SRCCOPY);
    FMasks[static_cast<std::size_t>(index)] = MaskOf(image, 0, transparent);
    if (OnChange) OnChange(this);
}

bool TCustomImageList::GetIcon(int index, TIcon& out) {
    if (index < 0 || index >= FCount) return false;
    UniqueBitmap color(CreateBitmap(FWidth, FHeight, 1, 24, nullptr));
    UniqueBitmap mask(CreateBitmap(FWidth, FHeight, 1, 1, nullptr));
    // The mask is white where a pixel equals the frame's transparent colour and black elsewhere;
    // with clNone every pixel is opaque.
    const TColor t = FTransparent(index);
    const COLORREF trgb = RgbOf(t);
    {
        UniqueDC cdc(CreateCompatibleDC(nullptr)), mdc(CreateCompatibleDC(nullptr));
        SelectObject(cdc.Get(), reinterpret_cast<HGDIOBJ>(color.Get()));
        SelectObject(mdc.Get(), reinterpret_cast<HGDIOBJ>(mask.Get()));
        BitBlt(cdc.Get(), 0, 0, FWidth, FHeight, FStrip->Canvas().Handle(), index * FWidth, 0, SRCCOPY);
        for (int y = 0; y < FHeight; ++y)
            for (int x = 0; x < FWidth; ++x) {
                // GetPixel's top byte is masked off so the pixel compares with trgb on its colour
                // bytes alone.
                const bool clear = t != clNone && (GetPixel(cdc.Get(), x, y) & 0xFFFFFF) == trgb;
                SetPixel(mdc.Get(), x, y, clear ? RGB(255, 255, 255) : RGB(0, 0, 0));
                // Icons draw as (screen AND mask) XOR colour: clear pixels must be black.
                if (clear) SetPixel(cdc.Get(), x, y, RGB(0, 0, 0));
            }
    }
    ICONINFO info;
    info.hbmColor = color.Get();
    info.hbmMask = mask.Get();
    HICON icon = CreateIconIndirect(&info);
    // On failure out is not touched and the caller gets false.
    if (!icon) return false;
    out.SetHandle(icon);
    return true;
}

void TCustomImageList::SetSize(int w, int h) {
    // Clamping to at least 1 keeps the division in Add from dividing by zero. Changing the size
    // drops all frames, because the strip's layout depends on FWidth.
    FWidth = std::max(1, w);
    FHeight = std::max(1, h);
    Clear();
}

void TCustomImageList::Clear() {
    // Count, masks and strip are reset together so they stay in step; OnChange fires even if the
    // list was already empty.
    FCount = 0;
    FMasks.clear();
    FStrip->SetSize(0, 0);
    if (OnChange) OnChange(this);
}

int TCustomImageList::Add(TBitmap& image, TColor transparent) {
    // A picture narrower than one frame is rejected. Columns beyond a whole number of frames are
    // dropped: a width of 40 with FWidth 16 gives n = 2.
    if (image.Empty() || image.Width() < FWidth) return -1;
    const int n = image.Width() / FWidth;
    const int first = FCount;
    FStrip->SetSize((FCount + n) * FWidth, FHeight);
    // The copy lands at x = FCount * FWidth, just past the existing frames, because FCount is
    // raised only afterwards.
    BitBlt(FStrip->Canvas().Handle(), FCount * FWidth, 0, n * FWidth, FHeight, image.Canvas().Handle(), 0, 0,
           SRCCOPY);
    for (int i = 0; i < n; ++i)
        FMasks.push_back(MaskOf(image, i, transparent));
    FCount += n;
    if (OnChange) OnChange(this);
    return first;
}

void TCustomImageList::Delete(int index) {
    if (index < 0 || index >= FCount) return;
    // Rebuilds the strip one frame narrower. Frames before index are copied unchanged, and those
    // after it move one slot left: deleting frame 1 of 4 copies x 0 to 15, then x 32 to 63 into x
    // 16 to 47.
    TBitmap rest(FStrip->Width() - FWidth, FHeight);
    HDC src = FStrip->Canvas().Handle();
    BitBlt(rest.Canvas().Handle(), 0, 0, index * FWidth, FHeight, src, 0, 0, SRCCOPY);
    BitBlt(rest.Canvas().Handle(), index * FWidth, 0, (FCount - index - 1) * FWidth, FHeight, src,
           (index + 1) * FWidth, 0, SRCCOPY);
    FStrip->Assign(rest);
    FMasks.erase(FMasks.begin() + index);
    --FCount;
    if (OnChange) OnChange(this);
}

// Draws only pixels of part that are neither the transparent colour nor light. Luminance weights
// red 30%, green 59% and blue 11%, with a cutoff of 192, so white (255) is skipped and mid grey
// (128) is drawn. The shadow pass runs second, so it covers the highlight where the two overlap.
void DrawEtched(TCanvas& canvas, int x, int y, const TBitmap& source, const TRect& part, TColor transparent) {
    if (source.Empty() || !canvas.Handle()) return;
    HBITMAP bits = source.Handle();
    const COLORREF transparentRgb = RgbOf(transparent);
    auto drawShape = [&](int dx, int dy, TColor color) {
        const COLORREF c = static_cast<COLORREF>(ColorToRGB(color));
        for (int py = part.Top; py < part.Bottom; ++py)
            for (int px = part.Left; px < part.Right; ++px) {
                const DWord bgr = bits->PixelBgr(px, py);
                const COLORREF rgb = RGB((bgr >> 16) & 0xFF, (bgr >> 8) & 0xFF, bgr & 0xFF);
                if (transparent != clNone && rgb == transparentRgb) continue;
                // Light pixels stay out of the etched shape, as in the class library.
                const int lum = (GetRValue(rgb) * 30 + GetGValue(rgb) * 59 + GetBValue(rgb) * 11) / 100;
                if (lum > 192) continue;
                // Source pixel (px, py) lands at (x, y) plus its offset inside part plus the
                // pass's shift.
                SetPixel(canvas.Handle(), x + px - part.Left + dx, y + py - part.Top + dy, c);
            }
    };
    drawShape(1, 1, clBtnHighlight);
    drawShape(0, 0, clBtnShadow);
}

void TCustomImageList::Draw(TCanvas& canvas, int x, int y, int index, bool enabled) {
    if (index < 0 || index >= FCount || !canvas.Handle()) return;
    HDC src = FStrip->Canvas().Handle();
    const TColor mask = FTransparent(index);
    // Enabled frames are copied straight when there is no mask colour, and otherwise keyed on the
    // mask colour after ColorToRGB.
    if (enabled) {
        if (mask == clNone)
            BitBlt(canvas.Handle(), x, y, FWidth, FHeight, src, index * FWidth, 0, SRCCOPY);
        else
            TransparentBlt(canvas.Handle(), x, y, FWidth, FHeight, src, index * FWidth, 0, FWidth, FHeight,
                           static_cast<UINT>(ColorToRGB(mask)));
        return;
    }
    // Disabled frames are etched; the rectangle is frame index's column span within the strip.
    DrawEtched(canvas, x, y, *FStrip, {index * FWidth, 0, (index + 1) * FWidth, FHeight}, mask);
}

bool TCustomImageList::GetBitmap(int index, TBitmap& out) {
    if (index < 0 || index >= FCount) return false;
    out.SetSize(FWidth, FHeight);
    // The background is painted before the frame is drawn enabled, so transparent pixels show
    // BkColor, or white when BkColor is clNone.
    out.Canvas().Brush().Color = BkColor == clNone ? clWhite : BkColor;
    out.Canvas().FillRect({0, 0, FWidth, FHeight});
    Draw(out.Canvas(), 0, 0, index, true);
    return true;
}

} // namespace vd
