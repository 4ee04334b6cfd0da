#pragma once
// TskActiveSkinObject: the base of a skinned caption's live pieces, on the frame's object strip.
// The form frame makes one per object record of its skin, lays them out, hit-tests them and
// calls their mouse and drawing operations; they draw themselves onto the frame's device context
// from the skin's pictures.
#include "platform/gfx/GdiTypes.h"
#include "platform/rtl/String.h"
#include "platform/vcl/Forward.h"
#include "platform/vcl/VclTypes.h"
#include "skin/core/Forward.h"
#include "skin/form/strip/StripObject.h"
#include "skin/store/Forward.h"
#include "skin/store/SkinTypes.h"

namespace vd {

class TskFrameHost;
class TskCaptionHost;

// A caption object: a piece of the frame's object strip drawn from the frame's pictures, whose
// mouse calls raise the frame's object events.
class TskActiveSkinObject : public TskStripObject {
public:
    // Copies what it needs of Record; null makes an object without a record (no pictures).
    TskActiveSkinObject(TskFrameHost& host, TskCaptionHost& parts, TskObjectStrip& strip,
                        const TskDataSkinObject* record);

    // Draws at ObjectRect of DC. UpdateNow false: the frame picture was just painted, so a
    // normal picture that is part of it need not be drawn again.
    virtual void Draw(HDC dc, bool UpdateNow);
    void MouseDown(int X, int Y, TMouseButton Button) override;
    void MouseUp(int X, int Y, TMouseButton Button) override;
    void MouseMove(int X, int Y) override;
    void MouseEnter() override;
    void MouseLeave() override;
    // Caption buttons carry a command; -1 for objects without one.
    virtual int Command() const { return -1; }

    // The frame the object belongs to: its form and skin, and the parts it acts through.
    TskFrameHost& OwnerHost;
    TskCaptionHost& OwnerParts;
    const TskBitmap* FramePicture = nullptr;
    TskSkinData* Skin = nullptr;
    String HintText;
    TRect inactiveskinrect;
    bool skinrectinapicture = false;

protected:
    // Src of Picture copied (scaled when sizes differ) to ObjectRect.
    void CopyPicture(HDC dc, const TskBitmap* picture, const TRect& src) const;
    // The normal picture morphed toward the hot one by MorphFactor, at ObjectRect.
    void DrawMorph(HDC dc, const TskBitmap* normalPicture, const TRect& normal, const TskBitmap* hotPicture,
                   const TRect& hot) const;
    void BaseDraw(HDC dc, bool UpdateNow);
    // The button's command is in force (maximized, minimized, rolled up): it shows its restore
    // picture.
    bool InRestoredState() const;
};

} // namespace vd
