#pragma once
// TskFramePainter: draws the frame. The skinned look composes the skin's border pictures for
// the current size with the caption objects on them; the plain look is a grooved caption strip
// in three-pixel borders. It also paints the client background, the logo in its corner and the
// multiple-document wallpaper, and keeps the plain caption's fonts.
#include "platform/vcl/Forward.h"
#include "platform/vcl/Graphics.h"
#include "skin/form/frame/base/FrameHost.h"

namespace vd {

class TskActiveSkinObject;
class TskFrameObjects;
class TskFrameGeometry;
class TskFrameStates;

class TskFramePainter {
public:
    // Objects and Geometry as the frame laid them out: the painter only reads them.
    TskFramePainter(TskFrameHost& Host, const TskFrameObjects& Objects, const TskFrameGeometry& Geometry,
                    const TskFrameStates& States);
    TskFramePainter(const TskFramePainter&) = delete;
    TskFramePainter& operator=(const TskFramePainter&) = delete;

    TBitmap& Logo() { return FLogo; }
    TFont& CaptionFont() { return FCaptionFont; }
    TFont& InactiveCaptionFont() { return FInactiveCaptionFont; }
    // While a skin loads the plain look is not painted either.
    void Suspend(bool On) { FSuspended = On; }
    bool Suspended() const { return FSuspended; }

    // A null context: the window's own.
    void PaintSkin(HDC dc = nullptr);
    void PaintDefault(HDC dc = nullptr);
    void PaintClient(HDC dc);
    // The client window's background: the skin's MDI wallpaper, else the form's client
    // background; the plain workspace colour without a skin or for a missing wallpaper.
    void PaintMDIClient(HDC dc);
    void DrawObject(TskActiveSkinObject* Object);
    HICON SmallFormIcon() const;
    static int SmallIconWidth();
    static int SmallIconHeight();

private:
    TCustomForm* Form() const;
    void PaintBackground(HDC dc, const TRect& client);
    void DrawLogo(HDC dc, const TRect& client);
    void DrawDefaultCaption(HDC c, int l, int space, int ch);

    TskFrameHost& FHost;
    const TskFrameObjects& FObjects;
    const TskFrameGeometry& FGeometry;
    const TskFrameStates& FStates;
    TBitmap FLogo;
    TFont FCaptionFont, FInactiveCaptionFont;
    bool FSuspended = false;
};

} // namespace vd
