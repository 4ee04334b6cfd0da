#pragma once
// TskSkinButtonObject: a caption button with down and disabled looks and an optional menu.
#include "skin/form/frame/objects/SkinActiveObject.h"

namespace vd {

class TskSkinButtonObject : public TskActiveSkinObject {
public:
    TskSkinButtonObject(TskFrameHost& host, TskCaptionHost& parts, TskObjectStrip& strip,
                        const TskDataSkinButton* record);

    bool IsMorphing() const override;
    void Draw(HDC dc, bool UpdateNow) override;
    void MouseDown(int X, int Y, TMouseButton Button) override;
    void MouseUp(int X, int Y, TMouseButton Button) override;
    void MouseEnter() override;
    void MouseLeave() override;

    void SetPressed(bool Value);
    // Opens PopupItem's sub-items below (or above) the object.
    virtual void TrackMenu();

    TRect disableskinrsect; // the key is spelled so
    TMenuItem* PopupItem = nullptr;
    bool OpenUpward = false;

protected:
    void ButtonDraw(HDC dc, bool UpdateNow);
    bool MenuOpenFromHere() const { return PopupItem && Pressed; }
};

} // namespace vd
