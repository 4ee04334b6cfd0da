#pragma once
// The caption text strip of a skinned frame: active and inactive looks with a fade between
// them, an optional activation animation, an optional picture behind the text and light and
// shadow copies of the text.
#include "platform/vcl/Forward.h"
#include "skin/form/frame/objects/SkinActiveObject.h"
#include "skin/store/Forward.h"
#include "skin/store/SkinObjectRecords.h"

namespace vd {

class TskSkinCaptionObject : public TskActiveSkinObject {
public:
    TskSkinCaptionObject(TskFrameHost& host, TskCaptionHost& parts, TskObjectStrip& strip,
                         const TskDataSkinCaption* record);

    void Draw(HDC dc, bool UpdateNow) override;
    void MouseDown(int X, int Y, TMouseButton Button) override;
    void MouseUp(int X, int Y, TMouseButton Button) override;
    void MouseEnter() override;
    void MouseLeave() override;
    bool AnimationStep() override { return DoAnimationStep(); }
    // A press on the caption moves the window: no capture, and buttons over it come first.
    bool CapturesMouse() const override { return false; }
    bool Underlay() const override { return true; }

    bool CanAnimate() const;
    // One 25 ms step of the activation animation; true when a frame was shown.
    bool DoAnimationStep();
    // The text drawn: the form's caption (with a maximized child's for a multiple-document form).
    String CaptionText() const;
    // The record's font for the caption text, in the skin's character set.
    void SelectCaptionFont(TFont& font) const;
    // The rectangle of frame N (1-based) of the activation animation.
    TRect AnimationFrameRect(int N) const;

    // The skin's record, kept whole: the skin can go before the object hears of it.
    TskDataSkinCaption Record{""};
    int AnimationFrame = 0;
    int AnimationElapsed = 0;

private:
    // The strip of ObjectRect's size from Src of Picture, its ends fixed at the frame's corners.
    TskBitmap Strip(const TskBitmap* picture, const TRect& src) const;
    // The text (and its picture) onto DC at the offset; ActiveColours picks the active colours.
    void DrawCaptionText(HDC dc, int X0, int Y0, bool ActiveColours) const;
    void DrawStrip(HDC dc, TskBitmap& strip, bool ActiveColours, bool inactiveEffect) const;
    TRect TextRect() const;
};

} // namespace vd
