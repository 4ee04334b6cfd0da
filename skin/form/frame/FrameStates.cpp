/*
 * Keeps a skinned form's window state (normal, minimized or maximized) and its rolled-up state,
 * and moves and sizes the form itself instead of leaving that to the system. Before a minimize or
 * maximize it saves the normal bounds in FRestoreRect, and restoring brings them back and clears
 * them. The maximized state is mirrored in the WS_MAXIMIZE style. A multiple-document child
 * reports maximize and restore to the main form by message. Minimized forms are laid out in rows
 * from the bottom-left, and a magnetic form sticks to the edges of its area while it is moved.
 */
#include "skin/form/frame/FrameStates.h"

#include "platform/vcl/Application.h"
#include "platform/vcl/Screen.h"
#include "skin/controls/SkinStatusBar.h"
#include "skin/core/SkinGeometry.h"
#include "skin/core/SkinPlatform.h"
#include "skin/form/frame/FrameMDI.h"
#include "skin/form/frame/FrameObjects.h"

#include <algorithm>

namespace vd {

namespace {

// Null-safe: a missing application object or form counts as not the main form.
bool IsMainForm(const TCustomForm* f) {
    return Application && f && Application->MainForm() == f;
}

// Tells a multiple-document main form that one of its children changed state.
void TellMainForm(UINT msg) {
    // The message is sent synchronously, and only to a multiple-document main form whose window
    // exists.
    TCustomForm* main = Application ? Application->MainForm() : nullptr;
    if (main && main->FormStyle() == fsMDIForm && main->HandleAllocated())
        SendMessage(main->WindowHandle(), msg, 0, 0);
}

} // namespace

void TskFrameStates::SetWindowState(int State) {
    // Values outside normal to maximized, and the state the frame already has, are ignored.
    if (State == FWindowState || State < skwsNormal || State > skwsMaximized) return;
    const int old = FWindowState;
    // Minimizing the main form minimizes the whole application: the frame stays normal.
    if (!(State == skwsMinimized && IsMainForm(Form()))) FWindowState = State;
    switch (State) {
    case skwsNormal:
        // Leaving maximized while rolled up, when the roll-up was made during the maximize,
        // unrolls first. The state is set back to maximized for that call so RollUp applies its
        // maximized rules.
        if (old == skwsMaximized && FRolledUp && !FRollUpBeforeMaximize) {
            FWindowState = old;
            RollUp(false);
            FWindowState = skwsNormal;
        }
        FRollUpBeforeMaximize = false;
        DoRestore();
        break;
    case skwsMinimized:
        DoMinimize();
        break;
    case skwsMaximized:
        FRollUpBeforeMaximize = FRolledUp;
        // The desktop hears of the state before the window grows: a window manager keeps the
        // bounds it finds then as the ones to restore.
        ShowMaximizedStyle();
        DoMaximize();
        break;
    default:
        break;
    }
    ShowMaximizedStyle();
}

// The frame keeps the state itself; the maximize box style tells the desktop (a window manager
// keeps a maximized window out of its placement and shows the state in its task bar).
void TskFrameStates::ShowMaximizedStyle() {
    // Multiple-document children are skipped; their maximize is reported to the main form instead.
    if (!Form() || !Form()->HandleAllocated() || Form()->FormStyle() == fsMDIChild) return;
    HWND h = Form()->WindowHandle();
    const LONG_PTR style = GetWindowLong(h, GWL_STYLE);
    const LONG_PTR want =
        FWindowState == skwsMaximized ? style | LONG_PTR(WS_MAXIMIZE) : style & ~LONG_PTR(WS_MAXIMIZE);
    if (want != style) SetWindowLong(h, GWL_STYLE, want);
}

void TskFrameStates::DoMinimize() {
    if (IsMainForm(Form())) {
        Application->Minimize();
        if (FFrame.OnMinimize) FFrame.OnMinimize(&FFrame);
        return;
    }
    // The bounds are saved only if none are saved yet, so minimizing a maximized form still keeps
    // its earlier normal bounds.
    if (IsEmptySkinRect(FRestoreRect)) FRestoreRect = Form()->BoundsRect();
    const TPoint p = MinimizedPosition();
    Form()->SetBounds(p.X, p.Y, FFrame.GetMinWidth(), FFrame.GetMinHeight());
    // A child that is minimized sends the same message as a restore.
    if (FFrame.IsMDIChild()) TellMainForm(WM_SKINMDIRESTORED);
    if (FFrame.OnMinimize) FFrame.OnMinimize(&FFrame);
}

// For a child the area is its main form's client area with the origin at 0,0; for other forms it
// is the work area. Places are scanned left to right from the bottom-left, moving one row up after
// each row. Example: in an 800 by 600 area with a 160 by 24 minimum, the first place is (0,576);
// (640,576) still fits, and the place after it wraps to (0,552).
TPoint TskFrameStates::MinimizedPosition() const {
    const bool child = Form()->FormStyle() == fsMDIChild;
    TRect area;
    if (child) {
        const TRect c = TskFrameMDI::ClientArea();
        area = {0, 0, c.Width(), c.Height()};
    } else {
        area = FFrame.WorkAreaOfForm(true);
    }
    const int mw = FFrame.GetMinWidth(), mh = FFrame.GetMinHeight();
    // A zero minimum would never leave its place: step by at least one pixel.
    const int stepX = std::max(1, mw), stepY = std::max(1, mh);
    const TPoint first{area.Left, area.Bottom - mh};
    auto taken = [&](TPoint p) {
        if (!Screen) return false;
        for (int i = 0; i < Screen->FormCount(); ++i) {
            TCustomForm* f = Screen->Forms(i);
            // Only visible, minimized frames of the same kind (child or top-level) that sit
            // exactly on the place count as taking it, and the main form is ignored for top-level
            // forms.
            if (f == Form() || !f->Visible() || (!child && IsMainForm(f))) continue;
            if (child != (f->FormStyle() == fsMDIChild)) continue;
            TskSkinForm* frame = GetSkinForm(f);
            if (frame && frame->WindowState() == skwsMinimized && f->Left() == p.X && f->Top() == p.Y)
                return true;
        }
        return false;
    };
    TPoint p = first;
    // Bounded: at most one try per place of the area, then the first place.
    const long long places = (long long)(std::max(1, area.Width() / stepX) + 1) *
                             (long long)(std::max(1, area.Height() / stepY) + 1);
    for (long long n = 0; n < places && n < 100000; ++n) {
        if (!taken(p)) return p;
        p.X += stepX;
        if (p.X + mw > area.Right) {
            p.X = area.Left;
            p.Y -= stepY;
            // Once the rows run above the area, every place is taken, so the form shares the first
            // place.
            if (p.Y < area.Top) return first;
        }
    }
    return first;
}

// Changes the width by one pixel and back, so a resize happens even when the size has not changed.
// It goes one narrower unless that falls below the minimum: a width of 100 with a minimum of 100
// goes to 101 and back.
void TskFrameStates::NudgeSize() {
    if (!Form()) return;
    const int w = Form()->Width(), h = Form()->Height();
    const int other = w - 1 < FFrame.GetMinWidth() ? w + 1 : w - 1;
    Form()->SetBounds(Form()->Left(), Form()->Top(), other, h);
    Form()->SetBounds(Form()->Left(), Form()->Top(), w, h);
}

void TskFrameStates::DoMaximize() {
    if (IsEmptySkinRect(FRestoreRect)) FRestoreRect = Form()->BoundsRect();
    if (Form()->FormStyle() == fsMDIChild) {
        // Hover tracking stops and the hot object is cleared before the child fills the client
        // area.
        FFrame.EnableTrackTimer(false);
        FFrame.FObjects->ClearHot();
        const TRect a = TskFrameMDI::ClientArea();
        const bool same = Form()->Width() == a.Width() && Form()->Height() == a.Height();
        Form()->SetBounds(0, 0, a.Width(), a.Height());
        if (same) NudgeSize();
        TellMainForm(WM_SKINMDIMAXIMIZED);
    } else {
        // The work area is used, or the whole monitor when MaximizeOnFullScreen is set.
        TRect r = FFrame.WorkAreaOfForm(!FFrame.MaximizeOnFullScreen);
        const TRect monitor = FFrame.WorkAreaOfForm(false);
        const TRect desktop{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
        // If that rectangle equals both the monitor and the primary screen, it is shrunk by one
        // pixel on each side: a 1920 by 1080 screen gives (1,1,1919,1079).
        if (r == monitor && monitor == desktop) r = {r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1};
        Form()->SetBounds(r.Left, r.Top, r.Width(), r.Height());
    }
    if (FFrame.StatusBar()) FFrame.StatusBar()->SetGripVisible(false);
    if (FFrame.OnMaximize) FFrame.OnMaximize(&FFrame);
}

void TskFrameStates::DoRestore() {
    FRolledUpWhenMaximized = false;
    const int oldWidth = Form()->Width(), oldHeight = Form()->Height();
    // The first restore of a form not yet placed takes the saved bounds, or the current ones if
    // none are saved, and centers them unless the default placement is chosen. Example: an
    // 800-wide form in a 1920-wide area gets a left edge of 960 - 400 = 560.
    if (FNotPositioned) {
        FNotPositioned = false;
        TRect r = FRestoreRect;
        if (IsEmptySkinRect(r)) r = Form()->BoundsRect();
        if (FFrame.PositionInMonitor != skpDefault) {
            const TRect a = FFrame.WorkAreaOfForm(FFrame.PositionInMonitor == skpDesktopCenter);
            const int w = r.Width(), h = r.Height();
            r = {a.Left + a.Width() / 2 - w / 2, a.Top + a.Height() / 2 - h / 2, 0, 0};
            r.Right = r.Left + w;
            r.Bottom = r.Top + h;
        }
        Form()->SetBoundsRect(r);
    } else if (!IsEmptySkinRect(FRestoreRect)) {
        Form()->SetBoundsRect(FRestoreRect);
    }
    // The same size brings no WM_SIZE: the frame lays itself out anyway.
    if (Form()->Width() == oldWidth && Form()->Height() == oldHeight) NudgeSize();
    FFrame.EnableTrackTimer(true);
    Form()->Invalidate();
    // The saved bounds are cleared, so the next minimize or maximize saves fresh ones.
    FRestoreRect = TRect();
    if (FFrame.IsMDIChild() && FWindowState != skwsMaximized) TellMainForm(WM_SKINMDIRESTORED);
    if (FFrame.StatusBar()) FFrame.StatusBar()->SetGripVisible(true);
    if (FFrame.OnRestore) FFrame.OnRestore(&FFrame);
}

void TskFrameStates::RollUp(bool Value) {
    // Roll-up needs the roll-up border icon and is refused while minimized. A roll-up made before
    // maximizing cannot be changed while maximized.
    if (!(FFrame.BorderIcons() & skbiRollUp) || FWindowState == skwsMinimized) return;
    if (FRolledUp && FWindowState == skwsMaximized && !FRolledUpWhenMaximized) return;
    if (FWindowState == skwsMaximized) FRolledUpWhenMaximized = Value;
    if (Value == FRolledUp) return;
    FRolledUp = Value;
    if (Value) {
        FHeightBeforeRollUp = Form()->Height();
        // Rolling up keeps the full height and shrinks the form to its minimum height. Unrolling
        // uses the ClientHeight property when it is not zero, and the kept height otherwise.
        Form()->SetHeight(FFrame.GetMinHeight());
    } else if (FFrame.ClientHeight != 0) {
        Form()->SetClientHeight(FFrame.ClientHeight);
    } else {
        Form()->SetHeight(FHeightBeforeRollUp);
    }
    if (FFrame.OnChangeRollUpState) FFrame.OnChangeRollUpState(&FFrame);
}

void TskFrameStates::PositionInMonitorNow() {
    const TRect a = FFrame.WorkAreaOfForm(FFrame.PositionInMonitor == skpDesktopCenter);
    Form()->SetBounds(a.Left + a.Width() / 2 - Form()->Width() / 2,
                      a.Top + a.Height() / 2 - Form()->Height() / 2, Form()->Width(), Form()->Height());
}

void TskFrameStates::CaptionDblClick() {
    // A form that cannot be resized only toggles roll-up. A resizable form goes from minimized to
    // normal, from normal to maximized (when not rolled up and it has a maximize box), from
    // maximized to normal, and otherwise toggles roll-up.
    if (!FFrame.Sizeable()) {
        RollUp(!FRolledUp);
        return;
    }
    if (FWindowState == skwsMinimized)
        SetWindowState(skwsNormal);
    else if (FWindowState != skwsMaximized && !FRolledUp && (FFrame.BorderIcons() & skbiMaximize))
        SetWindowState(skwsMaximized);
    else if (FWindowState == skwsMaximized && !FRolledUpWhenMaximized)
        SetWindowState(skwsNormal);
    else
        RollUp(!FRolledUp);
}

void TskFrameStates::Moving(TMessage& Message) {
    // LParam points at the proposed window rectangle, which this code may change.
    auto* r = reinterpret_cast<TRect*>(Message.LParam);
    if (!r) return;
    // A maximized top-level form is held at its current position; only the proposed size is kept.
    if (FWindowState == skwsMaximized && Form()->FormStyle() != fsMDIChild) {
        *r = {Form()->Left(), Form()->Top(), Form()->Left() + r->Width(), Form()->Top() + r->Height()};
        Message.Result = 1;
        return;
    }
    if (!FFrame.Magnetic) {
        FFrame.CallDefault(Message);
        return;
    }
    int x = r->Left, y = r->Top;
    const int w = r->Width(), h = r->Height();
    SnapToEdges(x, y, h, w);
    *r = {x, y, x + w, y + h};
    Message.Result = 1;
}

void TskFrameStates::SnapToEdges(int& X, int& Y, int Height, int Width) {
    TRect area;
    if (Form()->FormStyle() == fsMDIChild) {
        const TRect c = TskFrameMDI::ClientArea();
        TCustomForm* main = Application ? Application->MainForm() : nullptr;
        const TPoint o = main ? main->ClientToScreen({c.Left, c.Top}) : TPoint{c.Left, c.Top};
        area = {o.X, o.Y, o.X + c.Width(), o.Y + c.Height()};
    } else {
        area = FFrame.WorkAreaOfForm(true);
    }
    const int m = FFrame.MagneticSize;
    TPoint cursor;
    GetCursorPos(cursor);
    // An edge counts as near when the form's side lies strictly within MagneticSize of it, and
    // then the form snaps to that edge. While stuck, the form stays snapped until the pointer has
    // moved more than MagneticSize from where the snap began. Example: with a size of 10, a snap
    // starting at pointer x 100 and the pointer now at 115, the form moves to the edge plus 15.
    auto edge = [&](int& v, int size, int line, bool& stuck, int cursorV, int& stored, bool far) {
        const int probe = far ? v + size : v;
        const bool nearEdge = line - m < probe && probe < line + m;
        const int snapped = far ? line - size : line;
        if (nearEdge && !stuck) {
            v = snapped;
            stored = cursorV;
        } else if (stuck) {
            // Held until the pointer has moved more than the magnetic size from the snap.
            v = std::abs(cursorV - stored) > m ? snapped + (cursorV - stored) : snapped;
        }
        // The stuck flag comes from the position as proposed, before any snapping on this call.
        stuck = nearEdge;
    };
    edge(X, Width, area.Left, FStuckLeft, cursor.X, FSnapCursor.X, false);
    edge(Y, Height, area.Top, FStuckTop, cursor.Y, FSnapCursor.Y, false);
    edge(X, Width, area.Right, FStuckRight, cursor.X, FSnapCursor.X, true);
    edge(Y, Height, area.Bottom, FStuckBottom, cursor.Y, FSnapCursor.Y, true);
}

TCustomForm* TskFrameStates::Form() const {
    return FFrame.Form();
}

// If the form is rolled up in its current state, restoring unrolls it; otherwise it goes to the
// normal state.
void TskFrameStates::Restore() {
    if ((FWindowState == skwsMaximized && FRolledUpWhenMaximized) ||
        (FWindowState == skwsNormal && FRolledUp))
        RollUp(false);
    else
        SetWindowState(skwsNormal);
}

void TskFrameStates::Shown() {
    // Centering on first show happens only in the normal state. A form shown minimized or
    // maximized stays unplaced until DoRestore places it.
    if (!FNotPositioned) return;
    if (FFrame.PositionInMonitor == skpDefault) {
        FNotPositioned = false;
    } else if (FWindowState == skwsNormal) {
        FNotPositioned = false;
        PositionInMonitorNow();
    }
}

void TskFrameStates::EnterSizeMove() {
    // Taking the pointer position here gives the edge snap a starting point for the first move.
    GetCursorPos(FSnapCursor);
    FInSizeMove = true;
    BOOL full = FALSE;
    FFullDrag = SystemParametersInfo(SPI_GETDRAGFULLWINDOWS, 0, &full, 0) && full;
}

// Reports whether a size or move was in progress and clears that flag, so the first press after it
// counts once.
bool TskFrameStates::EndSizeMoveOnPress() {
    if (!FInSizeMove) return false;
    FInSizeMove = false;
    return true;
}

} // namespace vd
