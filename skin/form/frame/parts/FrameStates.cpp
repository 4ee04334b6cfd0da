/*
 * Keeps a framed form's own window state (normal, minimized or maximized) and its roll-up state,
 * and carries out the changes by moving and sizing the form itself. SetWindowState is the entry
 * point: it records the state, runs DoMinimize, DoMaximize or DoRestore, and mirrors maximized
 * into the WS_MAXIMIZE style. FRestoreRect holds the bounds to return to: the first minimize or
 * maximize fills it and a restore empties it. Minimum and maximum sizes come from the skin and the
 * options. Minimized frames are laid in rows from the bottom-left, and a magnetic drag snaps to
 * the edges of the work area.
 */
#include "skin/form/frame/parts/FrameStates.h"

#include "platform/vcl/Screen.h"
#include "skin/controls/SkinStatusBar.h"
#include "skin/core/SkinData.h"
#include "skin/core/SkinGeometry.h"
#include "skin/core/SkinPlatform.h"

#include <algorithm>

namespace vd {

namespace {

bool IsMainForm(const TskFrameHost& host, const TCustomForm* f) {
    return f && host.MainForm() == f;
}

// The main form, or another top-level form whose tray icon hides the application on a minimize,
// minimizes the whole application instead of parking itself.
bool MinimizesApplication(const TskFrameHost& host, const TCustomForm* f) {
    return IsMainForm(host, f) || (f && f->FormStyle() != fsMDIChild && host.MinimizesToTray());
}

// Tells a multiple-document main form that one of its children changed state.
void TellMainForm(const TskFrameHost& host, UINT msg) {
    // Sent only to a multiple-document main form with a window; otherwise nothing is told.
    TCustomForm* main = host.MainForm();
    if (main && main->FormStyle() == fsMDIForm && main->HandleAllocated())
        SendMessage(main->WindowHandle(), msg, 0, 0);
}

} // namespace

// Returns the first visible child whose frame is maximized. Children without frame parts are
// skipped, and a form that is not an MDI main form gives null.
TCustomForm* MaximizedMDIChild(const TCustomForm* main) {
    if (!main || main->FormStyle() != fsMDIForm) return nullptr;
    for (int i = 0; i < main->MDIChildCount(); ++i)
        if (TCustomForm* child = main->MDIChildren(i))
            if (const TskFrameParts frame = FramePartsOf(child);
                frame && frame.States->WindowState() == skwsMaximized && child->Visible())
                return child;
    return nullptr;
}

void TskFrameStates::SetWindowState(int State) {
    // A state equal to the current one, or out of range, is ignored.
    if (State == FWindowState || State < skwsNormal || State > skwsMaximized) return;
    const int old = FWindowState;
    // Minimizing the main form (or a form whose tray icon hides the application) minimizes the
    // whole application: the frame stays normal.
    if (!(State == skwsMinimized && MinimizesApplication(FHost, Form()))) FWindowState = State;
    switch (State) {
    case skwsNormal:
        // The roll-up was made while maximized. The state is set back to maximized for the call so
        // RollUp applies its maximized rules and clears FRolledUpWhenMaximized; then the state is
        // normal again.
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
        // Remembers whether the form was already rolled up before maximizing, so leaving maximize
        // does not unroll it.
        FRollUpBeforeMaximize = FRolledUp;
        // The desktop hears of the state before the window grows: a window manager keeps the
        // bounds it finds then as the ones to restore.
        ShowMaximizedStyle();
        DoMaximize();
        break;
    default:
        break;
    }
    // This runs again after every change, so the style also matches when a minimize that went to
    // the application left the state as it was.
    ShowMaximizedStyle();
}

// The frame keeps the state itself; the maximize box style tells the desktop (a window manager
// keeps a maximized window out of its placement and shows the state in its task bar).
void TskFrameStates::ShowMaximizedStyle() {
    if (!Form() || !Form()->HandleAllocated() || Form()->FormStyle() == fsMDIChild) return;
    HWND h = Form()->WindowHandle();
    const LONG_PTR style = GetWindowLong(h, GWL_STYLE);
    const LONG_PTR want =
        FWindowState == skwsMaximized ? style | LONG_PTR(WS_MAXIMIZE) : style & ~LONG_PTR(WS_MAXIMIZE);
    if (want != style) SetWindowLong(h, GWL_STYLE, want);
}

void TskFrameStates::DoMinimize() {
    // The application's minimize is the application's event: its OnMinimize tells of it, and
    // the form's would fire without an OnRestore to match it (the restore is the application's).
    if (MinimizesApplication(FHost, Form())) {
        FHost.MinimizeApplication();
        return;
    }
    // Bounds are recorded only when none are held, so a form minimized from maximized keeps its
    // pre-maximize bounds.
    if (IsEmptySkinRect(FRestoreRect)) FRestoreRect = Form()->BoundsRect();
    const TPoint p = MinimizedPosition();
    // The minimized frame shrinks to its minimum size, in the first free slot.
    Form()->SetBounds(p.X, p.Y, MinWidth(), MinHeight());
    if (IsMDIChildForm(*Form())) TellMainForm(FHost, WM_SKINMDIRESTORED);
    Raise(Options().OnMinimize);
}

TPoint TskFrameStates::MinimizedPosition() const {
    // A child's slots lie in the client area counted from its own origin; a top-level form's lie
    // in its work area.
    const bool child = Form()->FormStyle() == fsMDIChild;
    TRect area;
    if (child) {
        const TRect c = FHost.MDIClientArea();
        area = {0, 0, c.Width(), c.Height()};
    } else {
        area = FormWorkArea(Form(), true);
    }
    const int mw = MinWidth(), mh = MinHeight();
    // A zero minimum would never leave its place: step by at least one pixel.
    const int stepX = std::max(1, mw), stepY = std::max(1, mh);
    const TPoint first{area.Left, area.Bottom - mh};
    // A slot is taken by another visible form of the same kind (child or top-level), minimized in
    // its frame, at exactly that corner. For top-level forms, the main form is never counted.
    auto taken = [&](TPoint p) {
        if (!Screen) return false;
        for (int i = 0; i < Screen->FormCount(); ++i) {
            TCustomForm* f = Screen->Forms(i);
            if (f == Form() || !f->Visible() || (!child && IsMainForm(FHost, f))) continue;
            if (child != (f->FormStyle() == fsMDIChild)) continue;
            const TskFrameParts frame = FramePartsOf(f);
            if (frame && frame.States->WindowState() == skwsMinimized && f->Left() == p.X && f->Top() == p.Y)
                return true;
        }
        return false;
    };
    TPoint p = first;
    // Bounded: at most one try per place of the area, then the first place.
    const long long places = (long long)(std::max(1, area.Width() / stepX) + 1) *
                             (long long)(std::max(1, area.Height() / stepY) + 1);
    // For example, an area of 1000x700 with minimums 160x30 gives (6+1)*(23+1) = 168 tries at
    // most. The count is also capped at 100000.
    for (long long n = 0; n < places && n < 100000; ++n) {
        if (!taken(p)) return p;
        p.X += stepX;
        // Slots go right by the minimum width. When the next one would pass the right edge, they
        // go up a row, and above the top the first slot is used.
        if (p.X + mw > area.Right) {
            p.X = area.Left;
            p.Y -= stepY;
            if (p.Y < area.Top) return first;
        }
    }
    return first;
}

void TskFrameStates::NudgeSize() {
    if (!Form()) return;
    const int w = Form()->Width(), h = Form()->Height();
    // The width changes by one pixel and back, so there are two real size changes even though the
    // bounds end equal. It grows rather than shrinks when shrinking would pass MinWidth: for
    // example, w 120 with MinWidth 120 goes to 121.
    const int other = w - 1 < MinWidth() ? w + 1 : w - 1;
    Form()->SetBounds(Form()->Left(), Form()->Top(), other, h);
    Form()->SetBounds(Form()->Left(), Form()->Top(), w, h);
}

void TskFrameStates::DoMaximize() {
    if (IsEmptySkinRect(FRestoreRect)) FRestoreRect = Form()->BoundsRect();
    // A child fills the client area. Caption tracking stays off until DoRestore turns it back on.
    if (Form()->FormStyle() == fsMDIChild) {
        FHost.CaptionTracking(false);
        const TRect a = FHost.MDIClientArea();
        const bool same = Form()->Width() == a.Width() && Form()->Height() == a.Height();
        Form()->SetBounds(0, 0, a.Width(), a.Height());
        if (same) NudgeSize();
        TellMainForm(FHost, WM_SKINMDIMAXIMIZED);
    } else {
        // MaximizeOnFullScreen chooses the whole monitor instead of its work area.
        TRect r = FormWorkArea(Form(), !Options().MaximizeOnFullScreen);
        const TRect monitor = FormWorkArea(Form(), false);
        const TRect desktop{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
        // When the area, the monitor and the primary screen all coincide, it is inset by one pixel
        // per side. For example, 0,0,1920,1080 becomes 1,1,1919,1079.
        if (r == monitor && monitor == desktop) r = {r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1};
        Form()->SetBounds(r.Left, r.Top, r.Width(), r.Height());
    }
    // The status bar's grip is hidden while maximized; DoRestore shows it again.
    if (FHost.StatusBar()) FHost.StatusBar()->SetGripVisible(false);
    Raise(Options().OnMaximize);
}

void TskFrameStates::DoRestore() {
    FRolledUpWhenMaximized = false;
    const int oldWidth = Form()->Width(), oldHeight = Form()->Height();
    // The first restore of a form not yet positioned places it: the restore bounds, or the current
    // ones, centred in the work area or desktop when PositionInMonitor asks. For example, an area
    // of 1920x1040 and a form of 800x600 give left 560 and top 220.
    if (FNotPositioned) {
        FNotPositioned = false;
        TRect r = FRestoreRect;
        if (IsEmptySkinRect(r)) r = Form()->BoundsRect();
        if (Options().PositionInMonitor != skpDefault) {
            const TRect a = FormWorkArea(Form(), Options().PositionInMonitor == skpDesktopCenter);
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
    FHost.CaptionTracking(true);
    Form()->Invalidate();
    // Emptied so the next minimize or maximize records fresh bounds.
    FRestoreRect = TRect();
    if (IsMDIChildForm(*Form()) && FWindowState != skwsMaximized) TellMainForm(FHost, WM_SKINMDIRESTORED);
    if (FHost.StatusBar()) FHost.StatusBar()->SetGripVisible(true);
    Raise(Options().OnRestore);
}

void TskFrameStates::RollUp(bool Value) {
    // Roll-up needs the roll-up border icon and is refused while minimized.
    if (!(FHost.BorderIcons() & skbiRollUp) || FWindowState == skwsMinimized) return;
    // A roll-up made before maximizing is kept while maximized.
    if (FRolledUp && FWindowState == skwsMaximized && !FRolledUpWhenMaximized) return;
    if (FWindowState == skwsMaximized) FRolledUpWhenMaximized = Value;
    if (Value == FRolledUp) return;
    // FRolledUp is set before the resize, so MinHeight already ignores Options().MinHeight and the
    // form shrinks to the frame's own height.
    FRolledUp = Value;
    if (Value) {
        FHeightBeforeRollUp = Form()->Height();
        Form()->SetHeight(MinHeight());
    } else if (Options().ClientHeight != 0) {
        Form()->SetClientHeight(Options().ClientHeight);
    } else {
        Form()->SetHeight(FHeightBeforeRollUp);
    }
    Raise(Options().OnChangeRollUpState);
}

void TskFrameStates::PositionInMonitorNow() {
    const TRect a = FormWorkArea(Form(), Options().PositionInMonitor == skpDesktopCenter);
    Form()->SetBounds(a.Left + a.Width() / 2 - Form()->Width() / 2,
                      a.Top + a.Height() / 2 - Form()->Height() / 2, Form()->Width(), Form()->Height());
}

void TskFrameStates::CaptionDblClick() {
    // A form that cannot be sized only toggles its roll-up.
    if (!IsSizeableForm(Form())) {
        RollUp(!FRolledUp);
        return;
    }
    // Minimized restores. Normal and unrolled maximizes when the box allows it. Maximized, without
    // a roll-up made while maximized, restores. Any other case toggles the roll-up.
    if (FWindowState == skwsMinimized)
        SetWindowState(skwsNormal);
    else if (FWindowState != skwsMaximized && !FRolledUp && (FHost.BorderIcons() & skbiMaximize))
        SetWindowState(skwsMaximized);
    else if (FWindowState == skwsMaximized && !FRolledUpWhenMaximized)
        SetWindowState(skwsNormal);
    else
        RollUp(!FRolledUp);
}

void TskFrameStates::Moving(TMessage& Message) {
    // LParam carries the proposed drag rectangle, which is changed in place; Result 1 reports it
    // handled.
    auto* r = reinterpret_cast<TRect*>(Message.LParam);
    if (!r) return;
    // A maximized top-level form keeps its position and only takes the rectangle's size.
    if (FWindowState == skwsMaximized && Form()->FormStyle() != fsMDIChild) {
        *r = {Form()->Left(), Form()->Top(), Form()->Left() + r->Width(), Form()->Top() + r->Height()};
        Message.Result = 1;
        return;
    }
    if (!Options().Magnetic) {
        FHost.CallDefault(Message);
        return;
    }
    int x = r->Left, y = r->Top;
    const int w = r->Width(), h = r->Height();
    // SnapToEdges takes the height before the width.
    SnapToEdges(x, y, h, w);
    *r = {x, y, x + w, y + h};
    Message.Result = 1;
}

void TskFrameStates::SnapToEdges(int& X, int& Y, int Height, int Width) {
    TRect area;
    if (Form()->FormStyle() == fsMDIChild) {
        const TRect c = FHost.MDIClientArea();
        TCustomForm* main = FHost.MainForm();
        // A child's client area is turned into screen coordinates through the main form, to match
        // the dragged rectangle.
        const TPoint o = main ? main->ClientToScreen({c.Left, c.Top}) : TPoint{c.Left, c.Top};
        area = {o.X, o.Y, o.X + c.Width(), o.Y + c.Height()};
    } else {
        area = FormWorkArea(Form(), true);
    }
    const int m = Options().MagneticSize;
    TPoint cursor;
    GetCursorPos(cursor);
    // probe is the near or far side of the window. Within m of the line it snaps, and the cursor
    // is stored. While it is stuck, it stays snapped until the cursor moves more than m from the
    // stored point, then follows by that distance. For example, with m 10, a move of 12 places it
    // 12 past the line.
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
        stuck = nearEdge;
    };
    edge(X, Width, area.Left, FStuckLeft, cursor.X, FSnapCursor.X, false);
    edge(Y, Height, area.Top, FStuckTop, cursor.Y, FSnapCursor.Y, false);
    // The far edges are checked after the near ones with the same stored cursor, so a right or
    // bottom snap overrides a left or top one.
    edge(X, Width, area.Right, FStuckRight, cursor.X, FSnapCursor.X, true);
    edge(Y, Height, area.Bottom, FStuckBottom, cursor.Y, FSnapCursor.Y, true);
}

void TskFrameStates::Raise(const TNotifyEvent& Event) const {
    // Fired only when set, with the host component as the sender.
    if (Event) Event(&FHost.HostComponent());
}

bool TskFrameStates::IsMaximizedChild() const {
    return IsMDIChildForm(*Form()) && FWindowState == skwsMaximized;
}

// Without a skin the minimum is the option, else 120. With a skin it is the option when that
// exceeds the picture width (unless minimized), else the skin's minimum, else the picture width.
// For example, picture 200 and option 300 give 300.
int TskFrameStates::MinWidth() const {
    if (!FHost.SkinInUse()) return Options().MinWidth > 0 ? Options().MinWidth : 120;
    const TskSkinData& s = *FHost.SkinData();
    const int pw = s.Picture.Width();
    if (pw < Options().MinWidth && FWindowState != skwsMinimized) return Options().MinWidth;
    if (s.formminwidth > 0) return s.formminwidth;
    return pw;
}

int TskFrameStates::MinHeight() const {
    const TskSkinData* s = FHost.SkinInUse() ? FHost.SkinData() : nullptr;
    // The frame height is the skin picture's height minus its client rectangle, or the plain
    // caption plus its 6 border pixels.
    const int frame = s ? s->Picture.Height() - s->clientrect.Height() : FrameCaptionHeight(Form()) + 6;
    if (Options().MinHeight > frame && !FRolledUp && FWindowState != skwsMinimized)
        return Options().MinHeight;
    return frame;
}

int TskFrameStates::MaxWidth() const {
    const int w = FormWorkArea(Form(), !Options().MaximizeOnFullScreen).Width();
    // The option caps the area only when it is nonzero.
    return Options().MaxWidth != 0 ? std::min(w, Options().MaxWidth) : w;
}

int TskFrameStates::MaxHeight() const {
    const int h = FormWorkArea(Form(), !Options().MaximizeOnFullScreen).Height();
    return Options().MaxHeight != 0 ? std::min(h, Options().MaxHeight) : h;
}

void TskFrameStates::Restore() {
    // A roll-up that belongs to the current state is undone; otherwise the form returns to normal.
    if ((FWindowState == skwsMaximized && FRolledUpWhenMaximized) ||
        (FWindowState == skwsNormal && FRolledUp))
        RollUp(false);
    else
        SetWindowState(skwsNormal);
}

void TskFrameStates::Shown() {
    if (!FNotPositioned) return;
    // Without a position option the form counts as placed. With one, it is placed now only in the
    // normal state; otherwise the first DoRestore places it.
    if (Options().PositionInMonitor == skpDefault) {
        FNotPositioned = false;
    } else if (FWindowState == skwsNormal) {
        FNotPositioned = false;
        PositionInMonitorNow();
    }
}

void TskFrameStates::EnterSizeMove() {
    // The cursor is recorded for snapping, and the full-window drag setting is read from the
    // system.
    GetCursorPos(FSnapCursor);
    FInSizeMove = true;
    BOOL full = FALSE;
    FFullDrag = SystemParametersInfo(SPI_GETDRAGFULLWINDOWS, 0, &full, 0) && full;
}

// Returns true once per size-move, clearing the flag, and false when none is in progress.
bool TskFrameStates::EndSizeMoveOnPress() {
    if (!FInSizeMove) return false;
    FInSizeMove = false;
    return true;
}

} // namespace vd
