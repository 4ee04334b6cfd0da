/*
 * Paints a form's frame in one of two looks, and its client area. The skinned look has the skin's
 * border pictures cut into four strips for the current size. Each strip is composed off screen
 * with the caption objects on the top and bottom strips, dimmed with the inactive effect where the
 * skin asks, then copied around the excluded client rectangle. The plain look builds a grooved
 * caption strip off screen, with centred text and the objects, then draws three nested 3D rings as
 * a three-pixel border. Objects, geometry and states come in by const reference, so painting only
 * reads the layout the frame made.
 */
#include "skin/form/frame/parts/FramePainter.h"

#include "platform/gfx/Gdi.h"
#include "platform/vcl/FontFaces.h"
#include "platform/vcl/Icon.h"
#include "skin/core/SkinData.h"
#include "skin/core/SkinGdi.h"
#include "skin/core/SkinGeometry.h"
#include "skin/core/SkinGlyphs.h"
#include "skin/core/SkinMaskRegion.h"
#include "skin/core/SkinStrings.h"
#include "skin/form/frame/objects/FrameObjects.h"
#include "skin/form/frame/objects/SkinCaptionObject.h"
#include "skin/form/frame/objects/SkinFormHelpers.h"
#include "skin/form/frame/objects/SkinFormObjects.h"
#include "skin/form/frame/parts/FrameGeometry.h"
#include "skin/form/frame/parts/FrameStates.h"
#include "skin/store/SkinDraw.h"
#include "skin/store/SkinEffectBmp.h"

namespace vd {

using namespace frameparts;

namespace {

// A new solid brush on each call; UniqueBrush frees it when the call ends.
void Fill(HDC dc, const TRect& r, TColor c) {
    UniqueBrush b(CreateSolidBrush(RgbOf(c)));
    FillRect(dc, &r, b.Get());
}

// A context with its own bitmap, for painting off screen.
class TOffscreen {
public:
    // The bitmap is selected only when both handles exist, and FOld remembers what it replaced.
    // The destructor puts that back before the members free the context and then the bitmap.
    explicit TOffscreen(const TskBitmap& picture)
        : FBitmap(CreateSkinBitmapHandle(picture)), FDC(CreateCompatibleDC(nullptr)), FW(picture.Width()),
          FH(picture.Height()) {
        if (FBitmap && FDC) FOld = SelectObject(FDC.Get(), FBitmap.Get());
    }
    ~TOffscreen() {
        if (FOld) SelectObject(FDC.Get(), FOld);
    }
    TOffscreen(const TOffscreen&) = delete;
    TOffscreen& operator=(const TOffscreen&) = delete;
    // Null whenever the selection did not happen, so callers test DC() rather than the handles.
    HDC DC() const { return FOld ? FDC.Get() : nullptr; }
    HBITMAP Bitmap() const { return FBitmap.Get(); }
    int Width() const { return FW; }
    int Height() const { return FH; }

private:
    UniqueBitmap FBitmap;
    UniqueDC FDC;
    int FW, FH;
    HGDIOBJ FOld = nullptr;
};

// Tiles Src of Picture over R of the context from R's top-left corner.
void TileOver(HDC dc, const TRect& r, const TskBitmap& picture, const TRect& src) {
    // The source rectangle is first copied into a bitmap of its own, so tiling starts at the
    // tile's top-left wherever src lies in the picture.
    const int tw = src.Width(), th = src.Height();
    if (tw <= 0 || th <= 0) return;
    TskBitmap tile(tw, th);
    CopyRect(tile, {0, 0, tw, th}, picture, src);
    UniqueBitmap bmp = CreateSkinBitmapHandle(tile);
    UniqueDC mem(CreateCompatibleDC(nullptr));
    if (!bmp || !mem) return;
    SelectGuard guard(mem.Get(), bmp.Get());
    // One extra tile per row and column covers the remainder. For example, r 100 wide with tiles
    // 30 wide gives 100/30+1 = 4 tiles, and the last runs 20 pixels past r's right edge.
    const int nx = r.Width() / tw + 1, ny = r.Height() / th + 1;
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i)
            BitBlt(dc, r.Left + i * tw, r.Top + j * th, tw, th, mem.Get(), 0, 0, SRCCOPY);
}

} // namespace

// The active caption font is the default face in bold and button-text colour. The inactive one
// copies it with the shadow colour. DrawDefaultCaption picks between them by whether the form is
// active.
TskFramePainter::TskFramePainter(TskFrameHost& Host, const TskFrameObjects& Objects,
                                 const TskFrameGeometry& Geometry, const TskFrameStates& States)
    : FHost(Host), FObjects(Objects), FGeometry(Geometry), FStates(States) {
    SetDefaultFace(FCaptionFont, fsBold);
    FCaptionFont.SetColor(clBtnText);
    FInactiveCaptionFont.Assign(FCaptionFont);
    FInactiveCaptionFont.SetColor(clBtnShadow);
}

TCustomForm* TskFramePainter::Form() const {
    return &FHost.HostForm();
}

// Falls back to the caption button size when the small-icon metric is zero.
int TskFramePainter::SmallIconWidth() {
    const int w = GetSystemMetrics(SM_CXSMICON);
    return w > 0 ? w : GetSystemMetrics(SM_CXSIZE);
}

int TskFramePainter::SmallIconHeight() {
    const int h = GetSystemMetrics(SM_CYSMICON);
    return h > 0 ? h : GetSystemMetrics(SM_CYSIZE);
}

HICON TskFramePainter::SmallFormIcon() const {
    // The form's icon, else the program's, else the system's.
    if (Form() && Form()->Icon() && !Form()->Icon()->Empty()) return Form()->Icon()->Handle();
    if (HICON icon = FHost.ApplicationIcon()) return icon;
    return LoadIcon(nullptr, IDI_APPLICATION);
}

void TskFramePainter::PaintSkin(HDC dc) {
    if (!FHost.SkinInUse() || !Form()->HandleAllocated()) return;
    const int width = FGeometry.Width(), height = FGeometry.Height();
    // Below the frame's minimum size nothing is painted. With a skin, that minimum is at least the
    // skin's own minimum or picture width.
    if (width < FStates.MinWidth() || height < FStates.MinHeight()) return;
    // The frame laid itself out for this size; paint only reads that layout.
    const TskFrameMetrics& metrics = FGeometry.Metrics();
    const TskSkinData& s = *FHost.SkinData();
    const bool active = FHost.IsFormActive();
    // The inactive picture is used only for an inactive form and only when the skin has one.
    // skinRect always takes Picture's size, even when InactivePicture is the source.
    const TskBitmap& source = !active && !s.InactivePicture.Empty() ? s.InactivePicture : s.Picture;
    const TRect skinRect{0, 0, s.Picture.Width(), s.Picture.Height()};
    TskBitmap top, bottom, left, right;
    SplitSkinBorderPictures(SkinCorners(s), FrameCorners(metrics), source, skinRect, width, height, top,
                            bottom, left, right,
                            {s.leftstretch, s.topstretch, s.rightstretch, s.bottomstretch});
    HWND h = Form()->WindowHandle();
    // A null context means the painter takes the window's context and releases it at the end. A
    // context the caller passes is left to the caller.
    const bool own = dc == nullptr;
    if (own) dc = GetWindowDC(h);
    if (!dc) return;
    {
        SaveGuard save(dc);
        const TRect& cl = metrics.ClientRect;
        // The client rectangle is clipped out so no strip can paint over the client. SaveGuard
        // restores the clip before the context is released.
        ExcludeClipRect(dc, cl.Left, cl.Top, cl.Right, cl.Bottom);
        const bool effect = !active && s.autorenderinginactiveimage;
        // objects chooses whether FObjects draws on the strip: 1 for the top strip, -1 for the
        // bottom with dy set to the client bottom, and 0 for the sides. Its sign becomes DrawOn's
        // flag.
        auto border = [&](const TskBitmap& b, int x, int y, int objects, int dy) {
            if (b.Empty()) return;
            TOffscreen off(b);
            if (!off.DC()) return;
            if (objects != 0) FObjects.DrawOn(off.DC(), dy, objects > 0);
            // The effect is applied after the objects are drawn, so they are dimmed along with the
            // border.
            if (effect) {
                TskEffectBmp e = TskEffectBmp::CreateFromBitmapHandle(off.Bitmap());
                e.ApplyImageEffect(s.inactiveeffect);
                e.Draw(dc, x, y);
            } else {
                BitBlt(dc, x, y, off.Width(), off.Height(), off.DC(), 0, 0, SRCCOPY);
            }
        };
        border(top, 0, 0, 1, 0);
        // The sides start below the top strip, and the right one sits flush with the right edge.
        // For example, width 400 and a strip 8 wide put it at x = 392.
        border(left, 0, top.Height(), 0, 0);
        border(right, width - right.Width(), top.Height(), 0, 0);
        border(bottom, 0, height - bottom.Height(), -1, cl.Bottom);
    }
    if (own) ReleaseDC(h, dc);
}

// The caption text in the default look, centred over its grooves.
void TskFramePainter::DrawDefaultCaption(HDC c, int l, int space, int ch) {
    String text = Form()->Caption();
    // A multiple-document main form adds its maximized child's caption, giving for example "Main -
    // [Doc1]".
    if (Form()->FormStyle() == fsMDIForm)
        if (TCustomForm* child = MaximizedMDIChild(FHost.MainForm())) text += " - [" + child->Caption() + "]";
    TFont font;
    font.Assign(FHost.IsFormActive() ? FCaptionFont : FInactiveCaptionFont);
    if (FHost.SkinData() && FHost.SkinData()->ResourceStrData())
        font.SetCharset(FHost.SkinData()->ResourceStrData()->CharSet());
    SelectGuard fontGuard(c, font.Handle());
    // The text is first shortened to fit the space between the grooves.
    FitWideTextToWidth(c, text, space);
    if (!text.empty() && space > 0) {
        const int tw = WideTextWidth(c, text), th = WideTextHeight(c, text);
        // The text, widened by 5 pixels, is centred in the space from l, and centred vertically in
        // ch. For example, l 20, space 200 and width 60 give x = 20+100-32 = 88.
        const int x = l + space / 2 - (tw + 5) / 2, y = ch / 2 - th / 2;
        TRect tr{x - 2, y - 2, x + tw + 2, y + th + 2};
        // A face-coloured patch two pixels larger than the text hides the grooves behind it.
        Fill(c, tr, clBtnFace);
        SetBkMode(c, TRANSPARENT);
        SetTextColor(c, RgbOf(font.Color()));
        TRect at{x, y, x + tw, y + th};
        DrawTextWide(c, text, at, DT_NOPREFIX | DT_SINGLELINE);
    }
}

void TskFramePainter::PaintDefault(HDC dc) {
    if (!Form()->HandleAllocated() || !HasFrameBorder(Form())) return;
    // While the skin data is changing, the plain look is not painted.
    if (FHost.SkinData() && FHost.SkinData()->Changing()) return;
    const int w = Form()->Width(), h = Form()->Height(), ch = FrameCaptionHeight(Form());
    // Six pixels are the two three-pixel borders, so a smaller form has no room inside them.
    if (w <= 6 || h <= 6) return;
    const TRect cap = FObjects.DefaultCaptionRect();
    HWND hwnd = Form()->WindowHandle();
    const bool own = dc == nullptr;
    if (own) dc = GetWindowDC(hwnd);
    if (!dc) return;
    {
        // The strip lies inside the left and right borders and is copied to (3,3) below.
        TskBitmap plain(w - 6, ch);
        TOffscreen off(plain);
        if (HDC c = off.DC()) {
            Fill(c, {0, 0, w - 6, ch}, clBtnFace);
            // The caption rectangle is in window coordinates; moving it 3 pixels left puts it in
            // the strip's coordinates.
            const int l = cap.Left - 3, r = cap.Right - 3;
            // The grooves alternate from a highlight row at y=2 down to ch-4. For example, ch 18
            // gives rows 2 to 14: 7 highlight and 6 shadow.
            for (int y = 2; y <= ch - 4; ++y) {
                UniquePen pen(CreatePen(PS_SOLID, 1, RgbOf((y - 2) % 2 == 0 ? clBtnHighlight : clBtnShadow)));
                SelectGuard g(c, pen.Get());
                MoveToEx(c, l, y, nullptr);
                LineTo(c, r, y);
            }
            DrawDefaultCaption(c, l, r - l, ch);
            for (TskActiveSkinObject* o : FObjects.List()) {
                if (!o->Visible) continue;
                SaveGuard save(c);
                // The objects draw in window coordinates, so the origin moves by the border to
                // land them in the strip. The guard restores it for each object.
                SetViewportOrgEx(c, -3, -3, nullptr);
                o->Draw(c, true);
            }
            SaveGuard save(dc);
            const int top = ch + 3;
            // Only the client area is clipped out, so the rings and the strip below the caption
            // can still be painted.
            ExcludeClipRect(dc, 3, top, w - 3, h - 3);
            BitBlt(dc, 3, 3, w - 6, ch, c, 0, 0, SRCCOPY);
            // The strip between the caption and the client area.
            Fill(dc, {3, 3 + ch, w - 3, top}, clBtnFace);
            TRect ring{0, 0, w, h};
            // Three rings from the outside in, each one pixel smaller, fill the three-pixel
            // border: light and dark shadow, then highlight and shadow, then face.
            const TColor colours[3][2] = {
                {cl3DLight, cl3DDkShadow}, {clBtnHighlight, clBtnShadow}, {clBtnFace, clBtnFace}};
            for (const auto& c2 : colours) {
                DrawFrame3D(dc, ring, TskColor(RgbOf(c2[0])), TskColor(RgbOf(c2[1])));
                ring = {ring.Left + 1, ring.Top + 1, ring.Right - 1, ring.Bottom - 1};
            }
        }
    }
    if (own) ReleaseDC(hwnd, dc);
}

void TskFramePainter::PaintBackground(HDC dc, const TRect& client) {
    if (FHost.SkinInUse()) {
        const TskSkinData& s = *FHost.SkinData();
        // Index -1 means the skin's client rectangle in Picture is the tile. Otherwise the indexed
        // picture is tiled whole. An empty or missing tile falls through to the face colour.
        if (s.bgpictureindex == -1) {
            if (!IsEmptySkinRect(s.clientrect) && !s.Picture.Empty()) {
                TileOver(dc, client, s.Picture, s.clientrect);
                return;
            }
        } else if (const TskBitmap* bg = s.ActivePicture(s.bgpictureindex); bg && !bg->Empty()) {
            TileOver(dc, client, *bg, {0, 0, bg->Width(), bg->Height()});
            return;
        }
    }
    // No skin, or a missing or empty tile: the plain face.
    Fill(dc, client, clBtnFace);
}

void TskFramePainter::DrawLogo(HDC dc, const TRect& client) {
    if (FLogo.Empty()) return;
    // The logo sits in the client's bottom-right corner, or at 0 on an axis where it is larger.
    // For example, a client 300 wide and a logo 100 wide give x = 200.
    const int x = IntMax(0, client.Width() - FLogo.Width()), y = IntMax(0, client.Height() - FLogo.Height());
    // Transparent drawing uses the logo's own transparent colour as the key.
    if (FHost.HostOptions().LogoBitMapTransparent) {
        TransparentBlt(dc, x, y, FLogo.Width(), FLogo.Height(), FLogo.Canvas().Handle(), 0, 0, FLogo.Width(),
                       FLogo.Height(), UINT(RgbOf(FLogo.TransparentColor())));
    } else {
        BitBlt(dc, x, y, FLogo.Width(), FLogo.Height(), FLogo.Canvas().Handle(), 0, 0, SRCCOPY);
    }
}

void TskFramePainter::PaintClient(HDC dc) {
    if (!dc || !Form()) return;
    const TRect client{0, 0, Form()->ClientWidth(), Form()->ClientHeight()};
    // The background goes first so the logo lands on top of it.
    PaintBackground(dc, client);
    DrawLogo(dc, client);
}

void TskFramePainter::PaintMDIClient(HDC dc) {
    if (!dc || !Form() || !Form()->ClientHandle()) return;
    // The rectangle comes from the multiple-document client window, not from the form.
    const TRect client = GetClientRect(Form()->ClientHandle());
    bool filled = false;
    if (FHost.SkinInUse()) {
        const TskSkinData& s = *FHost.SkinData();
        // With index -1 there is no wallpaper of its own, so the form's client background is used,
        // and that may itself fall back to the face colour.
        if (s.mdibgpictureindex == -1) {
            PaintBackground(dc, client);
            filled = true;
        } else if (const TskBitmap* bg = s.ActivePicture(s.mdibgpictureindex); bg && !bg->Empty()) {
            TileOver(dc, client, *bg, {0, 0, bg->Width(), bg->Height()});
            filled = true;
        }
    }
    // No skin, or a wallpaper index that names no picture: the plain workspace.
    if (!filled) Fill(dc, client, clAppWorkSpace);
    DrawLogo(dc, client);
}

void TskFramePainter::DrawObject(TskActiveSkinObject* Object) {
    if (!Object || !Form() || !Form()->HandleAllocated() || !HasFrameBorder(Form())) return;
    if (!IsWindowVisible(Form()->WindowHandle())) return;
    // A maximized child gets no frame painting of its own.
    if (FStates.IsMaximizedChild()) return;
    HWND h = Form()->WindowHandle();
    HDC dc = GetWindowDC(h);
    if (!dc) return;
    {
        SaveGuard save(dc);
        // This is the same client rectangle the full paints exclude: the skinned layout's, or the
        // plain look's three-pixel borders under the caption.
        const TRect cl = FHost.SkinInUse() ? FGeometry.Metrics().ClientRect
                                           : TRect{3, FrameCaptionHeight(Form()) + 3, Form()->Width() - 3,
                                                   Form()->Height() - 3};
        ExcludeClipRect(dc, cl.Left, cl.Top, cl.Right, cl.Bottom);
        Object->Draw(dc, true);
    }
    ReleaseDC(h, dc);
}

} // namespace vd
