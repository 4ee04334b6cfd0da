/*
 * Draws a caption object whose hot look is a row of equal frames and plays them through on the
 * strip's shared 25 ms timer. Each frame is as wide as the normal look and is read from the hot
 * rectangle. Entering starts the frames forward and leaving starts them backward. A press with a
 * down look, or an open menu, holds the picture still. AnimationStep skips the step in those
 * cases, and DoAnimationStep counts ticks against the record's interval before SetFrame moves and
 * wraps FrameIndex. The system-menu command runs on press and every other command on release.
 */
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
    Record = *record;
    // DoAnimationStep counts time in whole 25 ms ticks, so the interval is raised to at least one
    // tick.
    if (Record.timerinterval < 25) Record.timerinterval = 25;
}

void TskSkinAnimateObject::Draw(HDC dc, bool UpdateNow) {
    (void)UpdateNow;
    TRect normal = skinrect, hot = activeskinrect, down = Record.downskinrect, inactive = inactiveskinrect;
    // When the window is maximized, minimized or rolled up to match the command, and the skin
    // gives restore looks, those four rectangles replace the usual ones.
    if (InRestoredState() && !IsEmptySkinRect(Record.restorerect)) {
        normal = Record.restorerect;
        hot = Record.restoreactiverect;
        down = Record.restoredownrect;
        inactive = Record.restoreinactiverect;
    }
    const int w = normal.Width(), h = normal.Height();
    // Frame n sits n-1 frame widths right of the hot look's left edge: with hot.Left 100 and w 20,
    // frame 3 spans 140 to 160.
    auto frameRect = [&](int n) {
        return TRect{hot.Left + (n - 1) * w, hot.Top, hot.Left + n * w, hot.Top + h};
    };
    TRect src;
    // The order gives priority to the open menu, then the inactive form, then a held press with
    // the pointer inside, and last the current frame.
    if (MenuTracking) {
        if (!IsEmptySkinRect(down)) {
            src = down;
        } else {
            // With no down look, an open menu shows the last frame and stores it in FrameIndex, so
            // stepping later starts from there.
            FrameIndex = Record.countframes;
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
    if (Record.command == cmSysMenu) OwnerParts.RunCommand(cmClose);
}

void TskSkinAnimateObject::TrackMenu() {
    if (!PopupItem || PopupItem->Count() == 0) return;
    MenuTracking = true;
    OwnerParts.PopupObjectMenu(PopupItem, FrameToScreenRect(&OwnerHost.HostForm(), ObjectRect), OpenUpward);
}

void TskSkinAnimateObject::ExecuteCommand() {
    switch (Record.command) {
    case cmSysMenu:
        PopupItem = OwnerParts.SystemMenuItems();
        TrackMenu();
        break;
    case cmDefault:
        if (PopupItem) TrackMenu();
        break;
    default:
        OwnerParts.RunCommand(Record.command);
        break;
    }
}

void TskSkinAnimateObject::MouseDown(int X, int Y, TMouseButton Button) {
    TskActiveSkinObject::MouseDown(X, Y, Button);
    // A left press with a down look jumps to the last frame, so the backward run after release
    // starts from the full hot frame.
    if (!IsEmptySkinRect(Record.downskinrect) && Button == mbLeft) {
        FrameIndex = Record.countframes;
        PressedDown = true;
        Repaint();
    }
    // The system menu opens on press; other commands wait for the release at MouseUp.
    if (Record.command == cmSysMenu && MouseInside && Record.buttonstyle && Button == mbLeft)
        ExecuteCommand();
}

void TskSkinAnimateObject::MouseUp(int X, int Y, TMouseButton Button) {
    TskActiveSkinObject::MouseUp(X, Y, Button);
    // While the menu is open, a release neither clears the press nor runs a command.
    if (MenuTracking) return;
    if (!IsEmptySkinRect(Record.downskinrect) && Button == mbLeft) {
        PressedDown = false;
        Repaint();
        Strip().StartAnimationTimer();
    }
    if (Record.command != cmSysMenu && MouseInside && Record.buttonstyle && Button == mbLeft)
        ExecuteCommand();
}

void TskSkinAnimateObject::MouseEnter() {
    MouseInside = true;
    if (MenuTracking) return;
    if (Record.buttonstyle) {
        IsActive = true;
        // IsActive here means the frames are running; Forward picks their direction, forward
        // toward the last frame on enter.
        Forward = true;
        if (PressedDown && !IsEmptySkinRect(Record.downskinrect))
            Repaint();
        else
            Strip().StartAnimationTimer();
    }
    OwnerParts.ObjectMouseEnter(*this);
}

void TskSkinAnimateObject::MouseLeave() {
    // A repeated leave with the pointer already outside does nothing.
    if (!MouseInside) return;
    MouseInside = false;
    if (MenuTracking) return;
    if (Record.buttonstyle) {
        // Leaving also sets the frames running, but backward toward frame 1.
        IsActive = true;
        Forward = false;
        if (PressedDown && !IsEmptySkinRect(Record.downskinrect))
            Repaint();
        else
            Strip().StartAnimationTimer();
    }
    OwnerParts.ObjectMouseLeave(*this);
}

// Stepping wraps: with 5 frames, forward SetFrame(6) shows frame 1 and backward SetFrame(0) shows
// frame 5.
void TskSkinAnimateObject::SetFrame(int N) {
    if (Forward)
        FrameIndex = N > Record.countframes ? 1 : N;
    else
        FrameIndex = N <= 0 ? Record.countframes : N;
    Repaint();
}

bool TskSkinAnimateObject::AnimationStep() {
    // Returns false without stepping when the frames are stopped, a down look is held or the menu
    // is open.
    if (!IsActive || (PressedDown && !IsEmptySkinRect(Record.downskinrect)) || MenuTracking) return false;
    DoAnimationStep();
    return true;
}

void TskSkinAnimateObject::DoAnimationStep() {
    // Each call adds 25 until the interval is reached. With an interval of 100 and ElapsedTime
    // reset to 25, calls go 25 to 50 to 75 to 100, and the fourth call steps.
    if (ElapsedTime < Record.timerinterval) {
        ElapsedTime += 25;
        return;
    }
    if (Forward) {
        SetFrame(FrameIndex + 1);
        // Without cycle, the forward run stops on the last frame. With cycle, SetFrame wraps to
        // frame 1 and the run keeps going. The backward run always stops on frame 1.
        if (!Record.cycle && FrameIndex == Record.countframes) IsActive = false;
    } else {
        SetFrame(FrameIndex - 1);
        if (FrameIndex == 1) IsActive = false;
    }
    ElapsedTime = 25;
}

} // namespace vd
