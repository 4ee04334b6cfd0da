#pragma once
// TskSkinAnimateObject: a caption object that steps through frames of its picture, as a button
// or on its own.
#include "skin/form/frame/objects/SkinActiveObject.h"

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
    int Command() const override { return command; }

    void ExecuteCommand();
    void TrackMenu();
    void SetFrame(int N);
    void DoAnimationStep();
    bool InRestoredState() const;

    bool MenuTracking = false;
    bool PressedDown = false;
    int FrameIndex = 1;
    int ElapsedTime = 25;
    int timerinterval = 50;
    int countframes = 1;
    bool cycle = false;
    bool buttonstyle = false;
    bool Forward = true;
    TskStdCommand command = cmDefault;
    TRect downskinrect, restorerect, restoreactiverect, restoreinactiverect, restoredownrect;
    TMenuItem* PopupItem = nullptr;
    bool OpenUpward = false;
};

} // namespace vd
