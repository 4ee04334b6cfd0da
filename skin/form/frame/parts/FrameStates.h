#pragma once
// TskFrameStates: the frame's own window states. It keeps whether the window is normal,
// minimized to a strip, maximized or rolled up, the bounds to restore, the first placement in
// the monitor, the magnetic edges and the size-move loop, and makes the moves each change needs.
// The size limits follow the state, so they are kept here too.
#include "platform/rtl/Types.h"
#include "platform/vcl/Forward.h"
#include "platform/win/Messages.h"
#include "skin/form/frame/base/FrameHost.h"

namespace vd {

class TskFrameObjects;

// The visible maximized child of the application's multiple-document main form; null for none.
TCustomForm* MaximizedMDIChild();

class TskFrameStates {
public:
    // Objects: the caption objects, whose tracking stops while a child maximizes.
    TskFrameStates(TskFrameHost& Host, TskFrameObjects& Objects) : FHost(Host), FObjects(Objects) {}
    TskFrameStates(const TskFrameStates&) = delete;
    TskFrameStates& operator=(const TskFrameStates&) = delete;

    int WindowState() const { return FWindowState; }
    // A maximized child has no frame of its own: its whole window is client.
    bool IsMaximizedChild() const;
    void SetWindowState(int State);
    bool RolledUp() const { return FRolledUp; }
    void RollUp(bool Value);
    // The system menu's Restore: unrolls, or restores the window state.
    void Restore();
    void CaptionDblClick();
    TRect RestoreRect() const { return FRestoreRect; }
    // A child's window went: it no longer counts as maximized.
    void ChildDestroyed() { FWindowState = skwsNormal; }

    // The size limits: the skin's frame or the plain one, the published limits, the work area.
    int MinWidth() const;
    int MinHeight() const;
    int MaxWidth() const;
    int MaxHeight() const;

    TPoint MinimizedPosition() const;
    void PositionInMonitorNow();
    // The first show places the window in its monitor when asked to.
    void Shown();
    // Two size changes that end where they began, so that the frame lays itself out again.
    void NudgeSize();

    // The size-move loop: the magnetic edges hold while it lasts.
    void EnterSizeMove();
    bool InSizeMove() const { return FInSizeMove; }
    bool FullDrag() const { return FFullDrag; }
    // A press that ends a size-move loop goes no further; true when it did end one.
    bool EndSizeMoveOnPress();
    void Unstick() { FStuckLeft = FStuckTop = FStuckRight = FStuckBottom = false; }
    void Moving(TMessage& Message);
    void SnapToEdges(int& X, int& Y, int Height, int Width);

private:
    TCustomForm* Form() const { return &FHost.HostForm(); }
    const TskFrameOptions& Options() const { return FHost.HostOptions(); }
    void Raise(const TNotifyEvent& Event) const;
    void DoMinimize();
    void DoMaximize();
    void DoRestore();
    void ShowMaximizedStyle();

    TskFrameHost& FHost;
    TskFrameObjects& FObjects;
    int FWindowState = skwsNormal;
    bool FRolledUp = false;
    bool FRolledUpWhenMaximized = false; // rolled up while maximized
    bool FRollUpBeforeMaximize = false;  // rolled up when the form was maximized
    int FHeightBeforeRollUp = 0;
    TRect FRestoreRect;
    bool FNotPositioned = true;
    bool FInSizeMove = false;
    bool FFullDrag = false;
    bool FStuckLeft = false, FStuckTop = false, FStuckRight = false, FStuckBottom = false;
    TPoint FSnapCursor;
};

} // namespace vd
