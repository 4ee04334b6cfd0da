/*
 * Implements the frame's window procedure. Each message first passes PreWndProc, which hides the
 * hint and closes menus on menu-closing messages. A static table then maps the message to a
 * handler; a handler that returns true has finished the message, and otherwise the form's saved
 * procedure runs, followed by the mouse routing to the caption objects. The handlers keep the
 * drawn frame in step with the system: they strip the system caption, size the client area from
 * the skin's client rectangle, answer hit tests from the last layout, paint the non-client area,
 * turn system commands into the frame's own window states and merge the size limits with the
 * form's own.
 */
#include "skin/form/frame/SkinForm.h"
#include "skin/form/frame/objects/FrameObjects.h"
#include "skin/form/frame/parts/FrameFade.h"
#include "skin/form/frame/parts/FrameGeometry.h"
#include "skin/form/frame/parts/FrameMDI.h"
#include "skin/form/frame/parts/FrameMenuMode.h"
#include "skin/form/frame/parts/FramePainter.h"
#include "skin/form/frame/parts/FrameStates.h"

#include "platform/gfx/Gdi.h"
#include "platform/rtl/Exception.h"
#include "platform/vcl/Screen.h"
#include "platform/vcl/Timer.h"
#include "platform/win/Messages.h"
#include "platform/win/MouseMessage.h"
#include "skin/controls/SkinMenuLink.h"
#include "skin/controls/SkinStatusBar.h"
#include "skin/core/SkinData.h"
#include "skin/core/SkinGeometry.h"
#include "skin/core/SkinPlatform.h"
#include "skin/form/frame/SkinFormMDI.h"
#include "skin/form/frame/SkinTrayIcon.h"
#include "skin/form/frame/objects/SkinCaptionObject.h"
#include "skin/form/frame/objects/SkinFormHelpers.h"
#include "skin/form/frame/objects/SkinFormObjects.h"
#include "skin/form/menus/SkinHintWindow.h"
#include "skin/form/menus/SkinMenu.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>

namespace vd {

using namespace frameparts;

// ---- window procedure

void TskSkinForm::CallDefault(TMessage& Message) {
    // This prefers the procedure saved when the frame hooked the form; with none saved, the form's
    // own WndProc runs.
    if (FSavedWindowProc)
        FSavedWindowProc(Message);
    else if (FForm)
        FForm->WndProc(Message);
}

void TskSkinForm::FormWndProc(TMessage& Message) {
    PreWndProc(Message);
    // A handler that finishes the message also skips RouteNcMouse, which is why the WM_SIZE entry
    // routes the mouse itself.
    if (const TMessageHandler handler = FindHandler(Message.Msg); handler && handler(*this, Message)) return;
    CallDefault(Message);
    RouteNcMouse(Message);
}

// A handler answers true when it finished the message; false passes it on to the form's own
// procedure and then to the caption objects.
TskSkinForm::TMessageHandler TskSkinForm::FindHandler(UINT Msg) {
    using F = TskSkinForm;
    using M = TMessage;
    // The table is built once, on the first call; captureless lambdas convert to plain function
    // pointers. Entries written "f.X(m), true" run a void handler and always claim the message, so
    // the form's default never sees it.
    static const std::unordered_map<UINT, TMessageHandler> handlers = {
        {WM_NCCREATE, [](F& f, M& m) { return f.WMCreate(m); }},
        {WM_CREATE, [](F& f, M& m) { return f.WMCreate(m); }},
        {WM_DESTROY, [](F& f, M&) { return f.WMDestroy(); }},
        {WM_SIZE, [](F& f, M& m) { return f.WMSize(m), f.RouteNcMouse(m), true; }},
        {WM_ACTIVATE, [](F& f, M& m) { return f.WMActivate(m); }},
        {WM_SETTEXT, [](F& f, M& m) { return f.WMSetText(m); }},
        {WM_ERASEBKGND, [](F& f, M& m) { return f.WMEraseBkgnd(m); }},
        {WM_SHOWWINDOW, [](F& f, M& m) { return f.WMShowWindow(m), true; }},
        {WM_SETCURSOR, [](F& f, M& m) { return f.WMSetCursor(m); }},
        {WM_MOUSEACTIVATE, [](F& f, M&) { return f.WMMouseActivate(); }},
        {WM_GETMINMAXINFO, [](F& f, M& m) { return f.WMGetMinMaxInfo(m), true; }},
        {WM_NCCALCSIZE, [](F& f, M& m) { return f.NcCalcSize(m), true; }},
        {WM_NCHITTEST, [](F& f, M& m) { return f.WMNcHitTest(m); }},
        {WM_NCPAINT, [](F& f, M&) { return f.WMNcPaint(); }},
        {WM_NCACTIVATE, [](F& f, M& m) { return f.WMNcActivate(m), true; }},
        {WM_SYNCPAINT, [](F& f, M& m) { return f.WMSyncPaint(m); }},
        {WM_SYSCOMMAND, [](F& f, M& m) { return f.WMSysCommand(m); }},
        {WM_TIMER, [](F& f, M& m) { return f.FFade->Timer(m.WParam); }},
        {WM_SIZING, [](F& f, M& m) { return f.WMSizing(m), true; }},
        {WM_MOVING, [](F& f, M& m) { return f.FStates->Moving(m), true; }},
        {WM_ENTERSIZEMOVE, [](F& f, M&) { return f.WMEnterSizeMove(); }},
        {WM_EXITSIZEMOVE, [](F& f, M&) { return f.WMExitSizeMove(); }},
        {WM_SKINLOADING, [](F& f, M& m) { return f.SkinMessage(m), true; }},
        {WM_SKINLOADED, [](F& f, M& m) { return f.SkinMessage(m), true; }},
        {WM_SKINSETTLED, [](F& f, M& m) { return f.SkinMessage(m), true; }},
        {WM_SKINSTRINGSCHANGED, [](F& f, M& m) { return f.SkinMessage(m), true; }},
        {WM_SKINMENUCLOSED, [](F& f, M&) { return f.FMenuMode->Close(), true; }},
        {WM_SKINMDIFIT, [](F& f, M& m) { return f.FMDI->Message(m), true; }},
        {WM_SKINMDIMAXIMIZED, [](F& f, M& m) { return f.FMDI->Message(m), true; }},
        {WM_SKINMDIRESTORED, [](F& f, M& m) { return f.FMDI->Message(m), true; }},
        {WM_PAINTFRAMEINTO, [](F& f, M& m) { return f.WMFramePaint(m); }},
    };
    // A message not in the table gets no handler and goes straight to the default.
    const auto it = handlers.find(Msg);
    return it == handlers.end() ? nullptr : it->second;
}

bool TskSkinForm::WMCreate(TMessage& Message) {
    // The handle as the message arrived: the frame draws the caption itself.
    HWND h = FForm->WindowHandle();
    // Default processing runs first, and WS_CAPTION is removed after it so the system draws no
    // caption. Both WM_NCCREATE and WM_CREATE come here, and a zero handle skips the style change.
    CallDefault(Message);
    if (h) SetWindowLong(h, GWL_STYLE, GetWindowLong(h, GWL_STYLE) & ~LONG_PTR(WS_CAPTION));
    return true;
}

// The handler returns false so the form's default destruction still runs after the frame's
// cleanup.
bool TskSkinForm::WMDestroy() {
    FObjects->StopTimers();
    if (IsMDIChild()) {
        FStates->ChildDestroyed();
        FMDI->ChildHidden();
        // The main form is told the child is gone only when it has frame parts and a handle to
        // send to.
        if (TCustomForm* main = MDIMainForm(); main && FramePartsOf(main) && main->HandleAllocated())
            SendMessage(main->WindowHandle(), WM_SKINMDIRESTORED, 0, 0);
        FMDI->RefreshMainBars(true);
    }
    return false;
}

bool TskSkinForm::WMActivate(TMessage& Message) {
    // Default processing runs first, so the form's own activation is done before the frame
    // repaints and sets the object states.
    CallDefault(Message);
    FrameRepaint();
    // A maximized MDI child's objects are set inactive; any other frame's objects are reset and
    // set active.
    if (FStates->IsMaximizedChild()) {
        FObjects->SetActiveState(false);
    } else {
        FObjects->ResetStates();
        FObjects->SetActiveState(true);
    }
    if (IsMDIForm()) FMDI->RefreshMainBars(false);
    return true;
}

bool TskSkinForm::WMSetText(TMessage& Message) {
    CallDefault(Message);
    if (HasFrameBorder(FForm) && !FStates->IsMaximizedChild()) FrameRepaint();
    if (IsMDIChild()) FMDI->ChildCaptionChanged();
    return true;
}

bool TskSkinForm::WMEraseBkgnd(TMessage& Message) {
    // The client window covers a multiple-document main form's client area.
    if (IsMDIForm()) return false;
    // A result of 1 tells the system the background is already erased.
    FPainter->PaintClient(reinterpret_cast<HDC>(Message.WParam));
    Message.Result = 1;
    return true;
}

bool TskSkinForm::WMSetCursor(TMessage& Message) {
    if (UseFormCursorInNCArea) {
        const int ht = TMouseMessage(Message).HitCode();
        // With UseFormCursorInNCArea on, every non-client hit other than a sizing edge is reported
        // as client, so the form's cursor shows over the caption; the default then sets the cursor
        // from the changed code.
        if (ht != HTCLIENT && !IsSizingHit(ht)) Message.LParam = WithHitCode(Message.LParam, HTCLIENT);
    }
    return false;
}

bool TskSkinForm::WMMouseActivate() {
    // The active child clicked while its frame still looks inactive.
    if (IsMDIChild() && !FFrameActive) {
        TCustomForm* main = MainForm();
        // Only a child that the main form already names as active is made to look active here.
        if (main && main->ActiveMDIChild() == FForm) {
            FFrameActive = true;
            FrameRepaint();
            FObjects->SetActiveState(!FStates->IsMaximizedChild());
        }
    }
    return false;
}

bool TskSkinForm::WMNcHitTest(TMessage& Message) {
    // A maximized child has no frame of its own, so its whole window counts as client.
    if (FStates->IsMaximizedChild()) {
        Message.Result = HTCLIENT;
        return true;
    }
    const TPoint p = ScreenToFramePoint(FForm, TMouseMessage(Message).Point());
    // The hit test reads the layout the frame made for its last size.
    Message.Result = FrameHitTest(HitInput(), p);
    // Pointing at an object makes it hot; the hit test itself changes nothing.
    if (!FObjects->TrackTimerRunning() && Message.Result == HTOBJECT) {
        FObjects->Track(p.X, p.Y, true);
        FObjects->EnableTrackTimer(true);
    }
    return true;
}

bool TskSkinForm::WMNcPaint() {
    // Returning true without painting keeps the default from drawing a system frame on a
    // borderless form or a maximized child.
    if (!HasFrameBorder(FForm) || FStates->IsMaximizedChild()) return true;
    if (FSkinInUse)
        FPainter->PaintSkin();
    else if (!FPainter->Suspended())
        FPainter->PaintDefault();
    return true;
}

bool TskSkinForm::WMSyncPaint(TMessage& Message) {
    // Only a rolled-up window takes this message over; any other goes to the default.
    if (!FStates->RolledUp()) return false;
    FrameRepaint();
    Message.Result = 0;
    return true;
}

bool TskSkinForm::WMSysCommand(TMessage& Message) {
    // The system uses the low four bits of WParam, so the command is masked with 0xFFF0 before it
    // is compared.
    if ((Message.WParam & 0xFFF0) == SC_KEYMENU) {
        FMenuMode->KeyMenu();
        return true;
    }
    // The window manager maximized or restored the window (its keys, a pager): the frame's
    // own states do it, as the caption button would.
    if ((Message.WParam & 0xFFF0) == SC_MAXIMIZE) {
        // Maximize is claimed even when the window is already maximized or lacks the maximize
        // icon, so the system never maximizes the window on its own.
        if (FStates->WindowState() != skwsMaximized && (BorderIcons() & skbiMaximize))
            FStates->SetWindowState(skwsMaximized);
        return true;
    }
    // Only a restore from maximized is done by the frame; any other restore fires OnRestore and
    // still reaches the default.
    if ((Message.WParam & 0xFFF0) == SC_RESTORE && FStates->WindowState() == skwsMaximized) {
        FStates->SetWindowState(skwsNormal);
        return true;
    }
    if ((Message.WParam & 0xFFF0) == SC_RESTORE && OnRestore) OnRestore(this);
    return false;
}

bool TskSkinForm::WMEnterSizeMove() {
    // Starting a drag clears hot and pressed objects and stops tracking, so no button stays lit
    // during the drag.
    FStates->EnterSizeMove();
    FObjects->ResetStates();
    FObjects->EnableTrackTimer(false);
    FObjects->ResetTracking();
    return false;
}

bool TskSkinForm::WMExitSizeMove() {
    FObjects->EnableTrackTimer(false);
    FObjects->ResetTracking();
    // A skinned frame is repainted after the drag so the object states reset during it are shown.
    if (FSkinInUse) FrameRepaint();
    return false;
}

bool TskSkinForm::WMFramePaint(TMessage& Message) {
    // Only requests carrying the magic LParam are answered, and others go to the default. The
    // result is set to the magic value even for a null DC, so the sender can tell that the frame
    // answered.
    if (Message.LParam != PAINTINTO_MAGIC) return false;
    if (Message.WParam && HasFrameBorder(FForm) && !FStates->IsMaximizedChild()) {
        HDC dc = reinterpret_cast<HDC>(Message.WParam);
        if (FSkinInUse)
            FPainter->PaintSkin(dc);
        else
            FPainter->PaintDefault(dc);
    }
    Message.Result = PAINTINTO_MAGIC;
    return true;
}

// Whatever closes menus also hides the object hint and the main form's own drop-downs.
void TskSkinForm::PreWndProc(TMessage& Message) {
    if (!IsMenuCloseMessage(Message.Msg)) return;
    // A press on a control of the window that is active already activates nothing: the control
    // judges its own click (the menu bar's item closes its own open menu).
    if (Message.Msg == WM_MOUSEACTIVATE && Message.WParam &&
        reinterpret_cast<HWND>(Message.WParam) == GetActiveWindow())
        return;
    if (ShowObjectHint && FSkinHint) FSkinHint->HideHint();
    FMenuMode->CloseForMessage();
    FMDI->CancelChildDropDowns();
}

// A pressed button captured the mouse, so releases reach the objects too.
void TskSkinForm::RouteNcMouse(TMessage& Message) {
    // Routing happens only while the form's procedure is hooked; the destructor clears FHooked
    // when it unhooks.
    if (FHooked) FObjects->RouteMouse(Message);
}

// The frame's limits, narrowed by the form's own (its constraints and OnConstrainedResize,
// which the default answer holds): a frame drag must not make the form smaller than any
// other way of sizing it may.
void TskSkinForm::WMGetMinMaxInfo(TMessage& Message) {
    auto* mmi = reinterpret_cast<MINMAXINFO*>(Message.LParam);
    if (!mmi) {
        CallDefault(Message);
        return;
    }
    // The values are copied before the default runs, so the fields the form's default changes can
    // be told apart.
    const MINMAXINFO before = *mmi;
    CallDefault(Message);
    const TPoint formMin = mmi->ptMinTrackSize, formMax = mmi->ptMaxTrackSize;
    mmi->ptMinTrackSize = {FStates->MinWidth(), FStates->MinHeight()};
    mmi->ptMaxTrackSize = {FStates->MaxWidth(), FStates->MaxHeight()};
    // Only limits the form's default changed are merged. Example: with a frame minimum width of
    // 200, a form minimum of 250 gives max(200, 250) = 250 and one of 150 gives 200; an unchanged
    // field keeps the frame's 200.
    if (formMin.X != before.ptMinTrackSize.X)
        mmi->ptMinTrackSize.X = std::max(mmi->ptMinTrackSize.X, formMin.X);
    if (formMin.Y != before.ptMinTrackSize.Y)
        mmi->ptMinTrackSize.Y = std::max(mmi->ptMinTrackSize.Y, formMin.Y);
    if (formMax.X != before.ptMaxTrackSize.X)
        mmi->ptMaxTrackSize.X = std::min(mmi->ptMaxTrackSize.X, formMax.X);
    if (formMax.Y != before.ptMaxTrackSize.Y)
        mmi->ptMaxTrackSize.Y = std::min(mmi->ptMaxTrackSize.Y, formMax.Y);
}

void TskSkinForm::WMNcActivate(TMessage& Message) {
    // Any open skin menu is closed when activation changes.
    if (FMenuMode->MenuOpen()) FMenuMode->Close();
    FFrameActive = Message.WParam != 0;
    FrameRepaint();
    FObjects->SetActiveState(HasFrameBorder(FForm) && !FStates->IsMaximizedChild());
    if (IsMDIChild()) FMDI->ChildActivationChanged();
    // The main form's default passes its state on to the active child.
    if (IsMDIForm() || IsMDIChild()) CallDefault(Message);
    Message.Result = 1;
}

void TskSkinForm::NcCalcSize(TMessage& Message) {
    // The result is 0 whatever happens below, and the client area is whatever the rectangle holds
    // after this handler.
    Message.Result = 0;
    if (!HasFrameBorder(FForm) || FStates->IsMaximizedChild()) return;
    TRect* r = nullptr;
    // With WParam nonzero, LParam points to NCCALCSIZE_PARAMS and the first rectangle is the
    // proposed window; otherwise it points to a plain rectangle.
    if (Message.WParam)
        r = &reinterpret_cast<NCCALCSIZE_PARAMS*>(Message.LParam)->rgrc[0];
    else
        r = reinterpret_cast<TRect*>(Message.LParam);
    if (!r) return;
    if (FSkinInUse) {
        // The metrics are recalculated before the skin's client rectangle is applied.
        FGeometry->CalcMetrics();
        const TskSkinData& s = *FSkinData;
        r->Left += s.clientrect.Left;
        r->Top += s.clientrect.Top;
        // Example: a picture 400 wide with clientrect.Right at 390 takes a 10-pixel right border
        // off the window.
        r->Right -= s.Picture.Width() - s.clientrect.Right;
        r->Bottom -= s.Picture.Height() - s.clientrect.Bottom;
    } else {
        r->Left += 3;
        // The plain look takes a 3-pixel border off each side and, at the top, the caption height
        // as well.
        r->Top += FrameCaptionHeight(FForm) + 3;
        r->Right -= 3;
        r->Bottom -= 3;
    }
    // The rectangle is clamped so that a window smaller than its frame gets an empty client area
    // rather than an inverted one.
    if (r->Right < r->Left) r->Right = r->Left;
    if (r->Bottom < r->Top) r->Bottom = r->Top;
}

} // namespace vd
