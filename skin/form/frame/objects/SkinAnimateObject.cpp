#include "skin/form/frame/objects/SkinAnimateObject.h"

#include "skin/form/frame/base/CaptionHost.h"
#include "skin/form/frame/base/FrameHost.h"

#include "platform/vcl/Menus.h"
#include "skin/core/SkinGeometry.h"
#include "skin/form/strip/ObjectStrip.h"
#include "skin/store/SkinObjectRecords.h"

namespace vd {

TskSkinAnimateObject::TskSkinAnimateObject(TskFrameHost& host, TskCaptionHost& parts, TskObjectStrip& strip,
                                           const TskDataSkinAnimate* record)
    : TskActiveSkinObject(host, parts, strip, record) {
    MorphEnabled = false;
    if (!record) return;
    timerinterval = record->timerinterval < 25 ? 25 : record->timerinterval;
    countframes = record->countframes;
    cycle = record->cycle;
    buttonstyle = record->buttonstyle;
    command = record->command;
    downskinrect = record->downskinrect;
    restorerect = record->restorerect;
    restoreactiverect = record->restoreactiverect;
    restoreinactiverect = record->restoreinactiverect;
    restoredownrect = record->restoredownrect;
}

bool TskSkinAnimateObject::InRestoredState() const {
    return (command == cmMaximize && OwnerParts.WindowState() == skwsMaximized) ||
           (command == cmMinimize && OwnerParts.WindowState() == skwsMinimized) ||
           (command == cmRollUp && OwnerParts.RolledUp());
}

void TskSkinAnimateObject::Draw(HDC dc, bool UpdateNow) {
    (void)UpdateNow;
    TRect normal = skinrect, hot = activeskinrect, down = downskinrect, inactive = inactiveskinrect;
    if (InRestoredState() && !IsEmptySkinRect(restorerect)) {
        normal = restorerect;
        hot = restoreactiverect;
        down = restoredownrect;
        inactive = restoreinactiverect;
    }
    const int w = normal.Width(), h = normal.Height();
    auto frameRect = [&](int n) {
        return TRect{hot.Left + (n - 1) * w, hot.Top, hot.Left + n * w, hot.Top + h};
    };
    TRect src;
    if (MenuTracking) {
        if (!IsEmptySkinRect(down)) {
            src = down;
        } else {
            FrameIndex = countframes;
            src = frameRect(FrameIndex);
        }
    } else if (!OwnerHost.IsFormActive() && !IsEmptySkinRect(inactive)) {
        src = inactive;
    } else if (PressedDown && MouseInside && !IsEmptySkinRect(down)) {
        src = down;
    } else {
        src = frameRect(FrameIndex);
    }
    CopyPicture(dc, ObjectPicture, src);
}

void TskSkinAnimateObject::DblClick() {
    if (command == cmSysMenu) OwnerParts.RunCommand(cmClose);
}

void TskSkinAnimateObject::TrackMenu() {
    if (!PopupItem || PopupItem->Count() == 0) return;
    MenuTracking = true;
    OwnerParts.PopupObjectMenu(PopupItem, FrameToScreenRect(&OwnerHost.HostForm(), ObjectRect), OpenUpward);
}

void TskSkinAnimateObject::ExecuteCommand() {
    switch (command) {
    case cmSysMenu:
        PopupItem = OwnerParts.SystemMenuItems();
        TrackMenu();
        break;
    case cmDefault:
        if (PopupItem) TrackMenu();
        break;
    default:
        OwnerParts.RunCommand(command);
        break;
    }
}

void TskSkinAnimateObject::MouseDown(int X, int Y, TMouseButton Button) {
    TskActiveSkinObject::MouseDown(X, Y, Button);
    if (!IsEmptySkinRect(downskinrect) && Button == mbLeft) {
        FrameIndex = countframes;
        PressedDown = true;
        Repaint();
    }
    if (command == cmSysMenu && MouseInside && buttonstyle && Button == mbLeft) ExecuteCommand();
}

void TskSkinAnimateObject::MouseUp(int X, int Y, TMouseButton Button) {
    TskActiveSkinObject::MouseUp(X, Y, Button);
    if (MenuTracking) return;
    if (!IsEmptySkinRect(downskinrect) && Button == mbLeft) {
        PressedDown = false;
        Repaint();
        Strip().StartAnimationTimer();
    }
    if (command != cmSysMenu && MouseInside && buttonstyle && Button == mbLeft) ExecuteCommand();
}

void TskSkinAnimateObject::MouseEnter() {
    MouseInside = true;
    if (MenuTracking) return;
    if (buttonstyle) {
        IsActive = true;
        Forward = true;
        if (PressedDown && !IsEmptySkinRect(downskinrect))
            Repaint();
        else
            Strip().StartAnimationTimer();
    }
    OwnerParts.ObjectMouseEnter(*this);
}

void TskSkinAnimateObject::MouseLeave() {
    if (!MouseInside) return;
    MouseInside = false;
    if (MenuTracking) return;
    if (buttonstyle) {
        IsActive = true;
        Forward = false;
        if (PressedDown && !IsEmptySkinRect(downskinrect))
            Repaint();
        else
            Strip().StartAnimationTimer();
    }
    OwnerParts.ObjectMouseLeave(*this);
}

void TskSkinAnimateObject::SetFrame(int N) {
    if (Forward)
        FrameIndex = N > countframes ? 1 : N;
    else
        FrameIndex = N <= 0 ? countframes : N;
    Repaint();
}

bool TskSkinAnimateObject::AnimationStep() {
    if (!IsActive || (PressedDown && !IsEmptySkinRect(downskinrect)) || MenuTracking) return false;
    DoAnimationStep();
    return true;
}

void TskSkinAnimateObject::DoAnimationStep() {
    if (ElapsedTime < timerinterval) {
        ElapsedTime += 25;
        return;
    }
    if (Forward) {
        SetFrame(FrameIndex + 1);
        if (!cycle && FrameIndex == countframes) IsActive = false;
    } else {
        SetFrame(FrameIndex - 1);
        if (FrameIndex == 1) IsActive = false;
    }
    ElapsedTime = 25;
}

} // namespace vd
