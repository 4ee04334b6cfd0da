/*
 * Implements the frame's caption-object part on top of its object strip: lookups, tracking and
 * timers are passed to the strip, and the part in turn serves as the strip's host. Through that
 * host role the strip gets the form's window, whether effects run, repaints drawn by the caption
 * part, and hint show/hide when the hot object changes. Object events become the frame options'
 * callbacks, and the frame's mouse messages are routed to the strip as moves, presses and
 * releases. Host, caption part and options are read on every call.
 */
#include "skin/form/frame/objects/FrameObjects.h"

#include "platform/vcl/Form.h"
#include "platform/win/MouseMessage.h"
#include "skin/core/SkinGeometry.h"
#include "skin/form/frame/objects/SkinFormHelpers.h"
#include "skin/form/menus/SkinHintWindow.h"

namespace vd {

using namespace frameparts;

TskFrameObjects::TskFrameObjects(TskFrameHost& Host, TskCaptionHost& Caption)
    : FHost(Host), FCaption(Caption), FStrip(Host.HostComponent(), *this, true) {}

TskFrameObjects::~TskFrameObjects() = default;

TCustomForm* TskFrameObjects::Form() const {
    return &FHost.HostForm();
}

TskActiveSkinObject* TskFrameObjects::ObjectAt(int Index) const {
    // The cast holds because only TskActiveSkinObject subclasses are added to the strip.
    return static_cast<TskActiveSkinObject*>(FStrip.At(Index));
}

void TskFrameObjects::Clear() {
    FStrip.Clear();
}

TskActiveSkinObject* TskFrameObjects::FindObject(const String& IDName) const {
    return static_cast<TskActiveSkinObject*>(FStrip.Find(IDName));
}

void TskFrameObjects::Track(int X, int Y, bool Allow) {
    FStrip.Track(X, Y, Allow);
}

// ---- the strip's host

HWND TskFrameObjects::StripWindow() const {
    // Null while the form has no window handle yet.
    return Form()->HandleAllocated() ? Form()->WindowHandle() : nullptr;
}

bool TskFrameObjects::StripEffectsOn() const {
    const TskSkinData* skin = FHost.SkinData();
    // Effects stay off without skin data, with an empty skin, or with EnableSkinEffects unset.
    return skin && !skin->Empty() && skin->EnableSkinEffects;
}

void TskFrameObjects::StripRepaint(TskStripObject& Object) {
    // The caption part draws the object.
    FCaption.DrawObject(static_cast<TskActiveSkinObject&>(Object));
}

bool TskFrameObjects::StripTracking() const {
    return FHost.IsFormActive();
}

void TskFrameObjects::StripHotLeft(TskStripObject& Old) {
    (void)Old;
    // Old is unused: leaving any object hides the hint, if object hints are on and a hint window
    // exists.
    if (Options().ShowObjectHint && FCaption.SkinHint()) FCaption.SkinHint()->HideHint();
}

void TskFrameObjects::StripHotEntered(TskStripObject& Hot) {
    const String& hint = static_cast<TskActiveSkinObject&>(Hot).HintText;
    // An object with empty HintText shows no hint.
    if (Options().ShowObjectHint && FCaption.SkinHint() && !hint.empty())
        FCaption.SkinHint()->ActivateHint2(hint);
}

void TskFrameObjects::StripTrackTick() {
    // Nothing to track on a form that is inactive (hidden too) or being moved: the timer stops,
    // the next hit test over an object starts it again.
    if (!FHost.IsFormActive() || FCaption.InSizeMove()) {
        EnableTrackTimer(false);
        return;
    }
    TPoint c;
    GetCursorPos(c);
    const TPoint p = ScreenToFramePoint(Form(), c);
    // Without a skin, the client area is the form inset by 3 pixels below the caption. For
    // example, a 400x300 form with a caption height of 22 gives {3, 25, 397, 297}.
    const TRect client = FHost.SkinInUse() ? FCaption.FrameMetrics().ClientRect
                                           : TRect{3, FrameCaptionHeight(Form()) + 3, Form()->Width() - 3,
                                                   Form()->Height() - 3};
    // Capture counts as over the window, so a pressed button keeps tracking when the pointer
    // leaves it.
    const bool overWindow =
        WindowFromPoint(c) == Form()->WindowHandle() || GetCapture() == Form()->WindowHandle();
    // Tracking is allowed only on this window and outside the client area. A pointer over the
    // client or over another window is tracked with Allow false.
    Track(p.X, p.Y, overWindow && !client.Contains(p));
    // The timer runs only while some object is hot or pressed.
    if (FStrip.HotIndex() < 0 && FStrip.PressedIndex() < 0) EnableTrackTimer(false);
}

// ---- the objects' events

void TskFrameObjects::ObjectMouseDown(const TskActiveSkinObject& o, int X, int Y, TMouseButton Button) {
    // Each event is raised only when assigned, with the object's IDName and ObjectRect.
    if (Options().OnMouseDownEvent) Options().OnMouseDownEvent(o.IDName, X, Y, o.ObjectRect, Button);
}

void TskFrameObjects::ObjectMouseUp(const TskActiveSkinObject& o, int X, int Y, TMouseButton Button) {
    if (Options().OnMouseUpEvent) Options().OnMouseUpEvent(o.IDName, X, Y, o.ObjectRect, Button);
}

void TskFrameObjects::ObjectMouseMove(const TskActiveSkinObject& o, int X, int Y) {
    if (Options().OnMouseMoveEvent) Options().OnMouseMoveEvent(o.IDName, X, Y, o.ObjectRect);
}

void TskFrameObjects::ObjectMouseEnter(const TskActiveSkinObject& o) {
    if (Options().OnMouseEnterEvent) Options().OnMouseEnterEvent(o.IDName);
}

void TskFrameObjects::ObjectMouseLeave(const TskActiveSkinObject& o) {
    if (Options().OnMouseLeaveEvent) Options().OnMouseLeaveEvent(o.IDName);
}

void TskFrameObjects::ObjectPaint(const TskActiveSkinObject& o, HDC dc) {
    if (!Options().OnPaintEvent) return;
    // The temporary canvas wraps the caller's DC only for the callback; its handle is set back to
    // null before the canvas is destroyed.
    TCanvas canvas;
    canvas.SetHandle(dc);
    Options().OnPaintEvent(o.IDName, &canvas, o.ObjectRect);
    canvas.SetHandle(nullptr);
}

// ---- states

void TskFrameObjects::ResetStates() {
    // No object is under the pointer any more: the next hit test enters the one it finds, even
    // where the pointer has not moved (a window brought back under it).
    FStrip.ClearHot();
    for (TskActiveSkinObject* o : List()) {
        // Caption objects keep their active state, which follows the form through SetActiveState.
        if (IsCaptionObject(o)) continue;
        o->IsActive = false;
        o->MouseInside = false;
        o->MorphFactor = 0;
        // Animations restart from frame 1.
        if (auto* a = dynamic_cast<TskSkinAnimateObject*>(o)) a->FrameIndex = 1;
    }
}

void TskFrameObjects::SetActiveState(bool Animate) {
    const bool active = FHost.IsFormActive();
    for (TskActiveSkinObject* o : List()) {
        auto* c = dynamic_cast<TskSkinCaptionObject*>(o);
        // Only caption objects whose IsActive differs from the form's are touched.
        if (!c || c->IsActive == active) continue;
        c->IsActive = active;
        if (Animate) {
            if (c->CanAnimate()) {
                c->AnimationElapsed = 25;
                // Activating starts the animation at frame 1. Deactivating starts at the last
                // frame when the record animates inactively, else at frame 0.
                c->AnimationFrame = active ? 1 : c->Record.inactiveanimation ? c->Record.framecount : 0;
                StartAnimationTimer();
            }
            FHost.FrameRepaint();
            if (c->CanMorph()) StartMorphTimer();
        } else {
            // Without animation, the morph jumps straight to its end value.
            c->MorphFactor = active ? 1 : 0;
        }
    }
    // OnActivate or OnDeActivate is raised on every call, even when no caption object changed.
    if (active) {
        if (Options().OnActivate) Options().OnActivate(&FHost.HostComponent());
    } else if (Options().OnDeActivate) {
        Options().OnDeActivate(&FHost.HostComponent());
    }
}

// ---- the mouse

void TskFrameObjects::RouteMouse(TMessage& Message) {
    const UINT m = Message.Msg;
    const TMouseMessage mouse(Message);
    if (m == WM_LBUTTONUP || m == WM_RBUTTONUP) {
        // A pressed button captured the mouse, so its release comes here: the press ends as a
        // non-client release would end it, or every other object stays refused.
        FStrip.Release(-1, -1, *mouse.Button());
        return;
    }
    // Mouse points arrive in screen coordinates and are converted to frame coordinates.
    const TPoint p = ScreenToFramePoint(Form(), mouse.Point());
    const int ht = mouse.HitCode();
    switch (m) {
    case WM_NCMOUSEMOVE:
        FStrip.Move(p.X, p.Y);
        break;
    case WM_NCLBUTTONDOWN:
        NcLButtonDown(p, ht);
        break;
    case WM_NCLBUTTONDBLCLK:
        NcLButtonDblClk(p, ht);
        break;
    case WM_NCLBUTTONUP:
    case WM_NCRBUTTONUP:
        FStrip.Release(p.X, p.Y, *mouse.Button());
        break;
    case WM_NCRBUTTONDOWN:
    case WM_NCRBUTTONDBLCLK:
        // A right double click acts as a right press but opens no system menu.
        NcRButtonDown(p, ht, m == WM_NCRBUTTONDOWN);
        break;
    default:
        break;
    }
}

void TskFrameObjects::NcLButtonDown(TPoint p, int ht) {
    // A press that ends a size or move is consumed there.
    if (FCaption.EndSizeMoveOnPress()) return;
    // Nothing under the pointer: nothing pressed, nothing captured.
    Track(p.X, p.Y, true);
    // Track with Allow true sets the hot object; PressHot fails when nothing is hot.
    if (!FStrip.PressHot(p.X, p.Y, mbLeft)) return;
    // On the caption hit code the press is cancelled at once, so the strip holds no press there.
    if (ht == HTCAPTION) FStrip.CancelPress();
}

void TskFrameObjects::NcLButtonDblClk(TPoint p, int ht) {
    Track(p.X, p.Y, true);
    // The hot object gets a left press and then the double click.
    if (TskActiveSkinObject* hot = HotObject()) {
        hot->MouseDown(p.X, p.Y, mbLeft);
        hot->DblClick();
    }
    if (ht == HTCAPTION) FCaption.CaptionDblClick();
    // The press is cancelled in every case.
    FStrip.CancelPress();
}

void TskFrameObjects::NcRButtonDown(TPoint p, int ht, bool Popup) {
    Track(p.X, p.Y, true);
    if (TskActiveSkinObject* hot = HotObject()) hot->MouseDown(p.X, p.Y, mbRight);
    if (ht != HTCAPTION) return;
    FStrip.CancelPress();
    // The system menu opens at the cursor's screen position, only on a real right press over the
    // caption.
    if (Popup) {
        TPoint cursor;
        GetCursorPos(cursor);
        FCaption.PopupSystemMenu(cursor.X, cursor.Y);
    }
}

bool TskFrameObjects::SysMenuButtonRect(TRect& R) const {
    for (TskActiveSkinObject* o : List())
        if (o->Command() == cmSysMenu && o->Enabled) {
            R = o->ObjectRect;
            return true;
        }
    return false;
}

void TskFrameObjects::MenuClosed() {
    for (TskActiveSkinObject* o : List()) {
        // Only the first matching object is handled: a pressed button with a popup item, or an
        // animation tracking a menu.
        if (auto* b = dynamic_cast<TskSkinButtonObject*>(o); b && b->PopupItem && b->Pressed) {
            b->SetPressed(false);
            return;
        }
        if (auto* a = dynamic_cast<TskSkinAnimateObject*>(o); a && a->MenuTracking) {
            a->MenuTracking = false;
            // The animation restarts from frame 1 and needs its timer running.
            a->FrameIndex = 1;
            a->Repaint();
            StartAnimationTimer();
            return;
        }
    }
}

} // namespace vd
