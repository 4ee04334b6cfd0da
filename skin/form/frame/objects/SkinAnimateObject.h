#pragma once
// TskSkinAnimateObject: a caption object that steps through frames of its picture, as a button
// or on its own.
#include "skin/form/frame/objects/SkinActiveObject.h"
#include "skin/store/SkinObjectRecords.h"

namespace vd {

class TskSkinAnimateObject : public TskActiveSkinObject {
public:
    TskSkinAnimateObject(TskFrameHost& host, TskCaptionHost& parts, TskObjectStrip& strip,
                         const TskDataSkinAnimate* record);

    void Draw(HDC dc, bool UpdateNow) override;
    // Steps while the object runs, unless it shows its down look or its menu.
    bool AnimationStep() override;
    void DblClick() override;
    void MouseDown(int X, int Y, TMouseButton Button) override;
    void MouseUp(int X, int Y, TMouseButton Button) override;
    void MouseEnter() override;
    void MouseLeave() override;
    int Command() const override { return Record.command; }

    void ExecuteCommand();
    void TrackMenu();
    void SetFrame(int N);
    void DoAnimationStep();

    bool MenuTracking = false;
    bool PressedDown = false;
    int FrameIndex = 1;
    int ElapsedTime = 25;
    bool Forward = true;
    // The skin's record, kept whole (the interval at least 25 ms).
    TskDataSkinAnimate Record{""};
    TMenuItem* PopupItem = nullptr;
    bool OpenUpward = false;
};

} // namespace vd
