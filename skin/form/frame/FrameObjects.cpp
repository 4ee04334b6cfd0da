/*
 * Keeps the caption objects of a skinned form frame and decides which one is hot (under the
 * pointer) and which one is pressed, using indexes into the object list. Non-client mouse messages
 * come in through RouteMouse and are handed to those objects. Buttons that are pressed capture the
 * mouse, so their release arrives as a client message and ends the press. Three timers, made by
 * CreateTimers, poll the pointer, step morphing and step animation, and each turns itself off once
 * it has nothing left to do. SetActiveState carries the form's activation to the caption objects
 * and raises the frame's activate or deactivate event.
 */
#include "skin/form/frame/FrameObjects.h"

#include "platform/vcl/Form.h"
#include "platform/vcl/Timer.h"
#include "skin/core/SkinGeometry.h"
#include "skin/form/frame/FrameGeometry.h"
#include "skin/form/frame/FramePainter.h"
#include "skin/form/frame/FrameStates.h"
#include "skin/form/frame/SkinForm.h"
#include "skin/form/frame/SkinFormHelpers.h"
#include "skin/form/menus/SkinHintWindow.h"

namespace vd {

using namespace frameparts;

TskFrameObjects::TskFrameObjects(TskSkinForm& Frame)
    : FFrame(Frame), FTrackTimer(&Frame), FMorphTimer(&Frame), FAnimationTimer(&Frame) {}

TskFrameObjects::~TskFrameObjects() = default;

TCustomForm* TskFrameObjects::Form() const {
    return FFrame.Form();
}

// Returns null for -1 and for any index outside the list, so callers can pass the hot or pressed
// index without checking it first.
TskActiveSkinObject* TskFrameObjects::ObjectAt(int Index) const {
    return Index >= 0 && Index < int(FObjects.size()) ? FObjects[size_t(Index)].get() : nullptr;
}

// Tracking is reset along with the list, so the hot and pressed indexes cannot point into objects
// that are gone.
void TskFrameObjects::Clear() {
    FObjects.clear();
    ResetTracking();
}

// Every timer starts disabled, is owned by the frame component and calls back into a member tick.
// Tracking polls every 50 ms; morphing and animation step every 25 ms.
void TskFrameObjects::CreateTimers() {
    auto makeTimer = [this](unsigned interval, void (TskFrameObjects::*tick)()) {
        auto* t = new TTimer(&FFrame);
        t->SetEnabled(false);
        t->SetInterval(interval);
        t->SetOnTimer([this, tick](TObject*) { (this->*tick)(); });
        return t;
    };
    FTrackTimer = makeTimer(50, &TskFrameObjects::TrackTimerTick);
    FMorphTimer = makeTimer(25, &TskFrameObjects::MorphTimerTick);
    FAnimationTimer = makeTimer(25, &TskFrameObjects::AnimationTimerTick);
}

void TskFrameObjects::HideHint() {
    if (TskSkinHint* hint = FFrame.SkinHint()) hint->HideHint();
}

TskActiveSkinObject* TskFrameObjects::FindObject(const String& IDName) const {
    for (auto& o : FObjects)
        if (o->IDName == IDName) return o.get();
    return nullptr;
}

bool TskFrameObjects::TrackTimerRunning() const {
    return FTrackTimer && FTrackTimer->Enabled();
}

// With Allow false, no object can be hot, so the current hot object is left. While one object is
// pressed, only that object can become hot: with index 2 pressed and the pointer over index 3, the
// result is -1.
void TskFrameObjects::Track(int X, int Y, bool Allow) {
    if (FObjects.empty() || !FFrame.IsFormActive()) return;
    int next = -1;
    if (Allow) {
        // Buttons lie over the caption strip: they come first.
        int caption = -1;
        for (int i = 0; i < int(FObjects.size()); ++i) {
            const auto& o = FObjects[size_t(i)];
            if (!o->Enabled || !o->Visible || !Inside(o->ObjectRect, {X, Y})) continue;
            if (!dynamic_cast<TskSkinCaptionObject*>(o.get())) {
                next = i;
                break;
            }
            if (caption < 0) caption = i;
        }
        if (next < 0) next = caption;
        // A drag that leaves the pressed object makes nothing hot, rather than lighting up a
        // neighbour.
        if (FPressedIndex >= 0 && next != FPressedIndex) next = -1;
    }
    // Nothing changes when the hot object stays the same, so repeated moves over one object raise
    // neither enter nor leave events.
    if (next == FHotIndex) return;
    FPrevHotIndex = FHotIndex;
    FHotIndex = next;
    // The old index is checked against the current list size before it is used.
    if (FPrevHotIndex >= 0 && FPrevHotIndex < int(FObjects.size())) {
        TskActiveSkinObject* old = FObjects[size_t(FPrevHotIndex)].get();
        if (old->Enabled && old->Visible) old->MouseLeave();
        if (FFrame.ShowObjectHint && FFrame.SkinHint()) HideHint();
    }
    if (TskActiveSkinObject* hot = HotObject()) {
        hot->MouseEnter();
        if (FFrame.ShowObjectHint && FFrame.SkinHint() && !hot->HintText.empty())
            FFrame.SkinHint()->ActivateHint2(hot->HintText);
    }
}

// While the form is inactive the tick does nothing. During a size or move the timer is also
// stopped, and it is started again later, for example by DoRestore.
void TskFrameObjects::TrackTimerTick() {
    if (!FFrame.IsFormActive() || FFrame.FStates->InSizeMove()) {
        if (FFrame.FStates->InSizeMove()) EnableTrackTimer(false);
        return;
    }
    TPoint c;
    GetCursorPos(c);
    const TPoint p = FFrame.ScreenToFrame(c);
    // Without a skin, the client area is taken as the window less a 3-pixel border and the caption
    // height.
    const TRect client =
        FFrame.SkinInUse() ? FFrame.Geometry().Metrics().ClientRect
                           : TRect{3, FFrame.CaptionHeight() + 3, Form()->Width() - 3, Form()->Height() - 3};
    const bool overWindow =
        WindowFromPoint(c) == Form()->WindowHandle() || GetCapture() == Form()->WindowHandle();
    // Objects become hot only when the pointer is over this window, or the window holds the
    // capture, and the pointer lies outside the client area.
    Track(p.X, p.Y, overWindow && !Inside(client, p));
    // Polling stops once no object is hot or pressed; the next non-client press or move runs Track
    // again.
    if (FHotIndex < 0 && FPressedIndex < 0) EnableTrackTimer(false);
}

void TskFrameObjects::ResetStates() {
    // No object is under the pointer any more: the next hit test enters the one it finds, even
    // where the pointer has not moved (a window brought back under it).
    FHotIndex = -1;
    for (auto& o : FObjects) {
        // Caption objects are skipped: their active state follows the form's activation through
        // SetActiveState, not the pointer.
        if (dynamic_cast<TskSkinCaptionObject*>(o.get())) continue;
        o->IsActive = false;
        o->MouseInside = false;
        o->MorphFactor = 0;
        if (auto* a = dynamic_cast<TskSkinAnimateObject*>(o.get())) a->FrameIndex = 1;
    }
}

// Only caption objects whose active flag differs from the form's activation are changed. The
// activate or deactivate event is raised on every call, even when no object changed.
void TskFrameObjects::SetActiveState(bool Animate) {
    const bool active = FFrame.IsFormActive();
    for (auto& o : FObjects) {
        auto* c = dynamic_cast<TskSkinCaptionObject*>(o.get());
        if (!c || c->IsActive == active) continue;
        c->IsActive = active;
        if (Animate) {
            if (c->CanAnimate()) {
                c->AnimationElapsed = 25;
                // An object going active starts from frame 1. One going inactive starts from
                // framecount when it has an inactive animation, and from 0 otherwise.
                c->AnimationFrame = active ? 1 : c->inactiveanimation ? c->framecount : 0;
                StartAnimationTimer();
            }
            FFrame.FrameRepaint();
            if (c->CanMorph()) StartMorphTimer();
        } else {
            // Without animation, the morph jumps straight to its end: 1 when active, 0 when
            // inactive.
            c->MorphFactor = active ? 1 : 0;
        }
    }
    if (active) {
        if (FFrame.OnActivate) FFrame.OnActivate(&FFrame);
    } else if (FFrame.OnDeActivate) {
        FFrame.OnDeActivate(&FFrame);
    }
}

void TskFrameObjects::EnableTrackTimer(bool On) {
    if (FTrackTimer) FTrackTimer->SetEnabled(On);
}

void TskFrameObjects::StartMorphTimer() {
    if (FMorphTimer && !FMorphTimer->Enabled()) FMorphTimer->SetEnabled(true);
}

void TskFrameObjects::StartAnimationTimer() {
    if (FAnimationTimer && !FAnimationTimer->Enabled()) FAnimationTimer->SetEnabled(true);
}

void TskFrameObjects::StopTimers() {
    for (TTimer* t : {FTrackTimer.Get(), FMorphTimer.Get(), FAnimationTimer.Get()})
        if (t) t->SetEnabled(false);
}

void TskFrameObjects::MorphTimerTick() {
    bool any = false;
    for (size_t i = 0; i < FObjects.size(); ++i) {
        TskActiveSkinObject* o = FObjects[i].get();
        if (o->CanMorph() && o->IsMorphing()) {
            o->DoMorph();
            any = true;
        }
    }
    // The timer switches itself off on the first tick where no object is still morphing.
    if (!any) FMorphTimer->SetEnabled(false);
}

void TskFrameObjects::AnimationTimerTick() {
    bool any = false;
    for (size_t i = 0; i < FObjects.size(); ++i) {
        TskActiveSkinObject* o = FObjects[i].get();
        if (auto* a = dynamic_cast<TskSkinAnimateObject*>(o)) {
            // An animated object steps only while it is active, is not shown pressed with its own
            // down image, and has no menu open.
            if (a->IsActive && !(a->PressedDown && !IsEmptySkinRect(a->downskinrect)) && !a->MenuTracking) {
                a->DoAnimationStep();
                any = true;
            }
        } else if (auto* c = dynamic_cast<TskSkinCaptionObject*>(o)) {
            // For a caption object, DoAnimationStep reports whether it still has frames to play.
            if (c->DoAnimationStep()) any = true;
        }
    }
    if (!any) FAnimationTimer->SetEnabled(false);
}

void TskFrameObjects::RouteMouse(TMessage& Message) {
    const UINT m = Message.Msg;
    if (m == WM_LBUTTONUP || m == WM_RBUTTONUP) {
        // A pressed button captured the mouse, so its release comes here: the press ends as a
        // non-client release would end it, or every other object stays refused.
        ReleasePressed({-1, -1}, m == WM_LBUTTONUP ? mbLeft : mbRight);
        return;
    }
    // For non-client messages, LParam holds screen coordinates and WParam holds the hit-test code.
    const TPoint p = FFrame.ScreenToFrame(PointFromLParam(Message.LParam));
    const int ht = static_cast<int>(Message.WParam);
    switch (m) {
    case WM_NCMOUSEMOVE:
        // Moves go to the pressed object if there is one, so it keeps following a drag; otherwise
        // they go to the hot object.
        if (auto* o = ObjectAt(FPressedIndex))
            o->MouseMove(p.X, p.Y);
        else if (auto* hot = ObjectAt(FHotIndex))
            hot->MouseMove(p.X, p.Y);
        break;
    case WM_NCLBUTTONDOWN:
        NcLButtonDown(p, ht);
        break;
    case WM_NCLBUTTONDBLCLK:
        NcLButtonDblClk(p, ht);
        break;
    case WM_NCLBUTTONUP:
    case WM_NCRBUTTONUP:
        ReleasePressed(p, m == WM_NCLBUTTONUP ? mbLeft : mbRight);
        break;
    case WM_NCRBUTTONDOWN:
    case WM_NCRBUTTONDBLCLK:
        NcRButtonDown(p, ht, m == WM_NCRBUTTONDOWN);
        break;
    default:
        break;
    }
}

// The pressed index is cleared before MouseUp runs, so whatever the object does on release sees no
// press in progress. Only objects that are not caption objects took the capture, so only they
// release it.
void TskFrameObjects::ReleasePressed(TPoint p, TMouseButton Button) {
    TskActiveSkinObject* o = ObjectAt(FPressedIndex);
    FPressedIndex = -1;
    if (!o) return;
    if (!IsCaptionObject(o) && GetCapture() == Form()->WindowHandle()) ReleaseCapture();
    o->MouseUp(p.X, p.Y, Button);
}

void TskFrameObjects::NcLButtonDown(TPoint p, int ht) {
    // A press that ends a size or move is used up by that and reaches no object.
    if (FFrame.FStates->EndSizeMoveOnPress()) return;
    Track(p.X, p.Y, true);
    // Nothing under the pointer: nothing pressed, nothing captured.
    TskActiveSkinObject* hot = ObjectAt(FHotIndex);
    if (!hot) return;
    FPressedIndex = FHotIndex;
    hot->MouseDown(p.X, p.Y, mbLeft);
    // The capture makes the button's release arrive even when the pointer has left the frame, and
    // RouteMouse then ends the press.
    if (!IsCaptionObject(hot) && Form()->HandleAllocated()) SetCapture(Form()->WindowHandle());
    // On the caption hit area the object still gets MouseDown, but it is not kept as pressed, so
    // the system's caption drag does not lock out the other objects.
    if (ht == HTCAPTION) FPressedIndex = -1;
}

void TskFrameObjects::NcLButtonDblClk(TPoint p, int ht) {
    Track(p.X, p.Y, true);
    if (TskActiveSkinObject* hot = ObjectAt(FHotIndex)) {
        hot->MouseDown(p.X, p.Y, mbLeft);
        hot->DblClick();
    }
    // A double click on the caption hit area also goes to the state logic, which maximizes,
    // restores or rolls up the frame.
    if (ht == HTCAPTION) FFrame.FStates->CaptionDblClick();
    FPressedIndex = -1;
}

void TskFrameObjects::NcRButtonDown(TPoint p, int ht, bool Popup) {
    Track(p.X, p.Y, true);
    if (TskActiveSkinObject* hot = ObjectAt(FHotIndex)) hot->MouseDown(p.X, p.Y, mbRight);
    if (ht != HTCAPTION) return;
    FPressedIndex = -1;
    // Only a right press on the caption, not a right double click, opens the system menu, and it
    // opens at the pointer.
    if (Popup) {
        TPoint cursor;
        GetCursorPos(cursor);
        FFrame.PopupSystemMenu(cursor.X, cursor.Y);
    }
}

// Picks the first enabled object with the system-menu command, whether it is visible or not.
bool TskFrameObjects::SysMenuButtonRect(TRect& R) const {
    for (auto& o : FObjects)
        if (o->Command() == cmSysMenu && o->Enabled) {
            R = o->ObjectRect;
            return true;
        }
    return false;
}

// Only the first match is reset: either a pressed button that has a popup, or an animated object
// with a menu open. The animated object goes back to frame 1 and is redrawn, and its animation
// starts again.
void TskFrameObjects::MenuClosed() {
    for (auto& o : FObjects) {
        if (auto* b = dynamic_cast<TskSkinButtonObject*>(o.get()); b && b->PopupItem && b->Pressed) {
            b->SetPressed(false);
            return;
        }
        if (auto* a = dynamic_cast<TskSkinAnimateObject*>(o.get()); a && a->MenuTracking) {
            a->MenuTracking = false;
            a->FrameIndex = 1;
            FFrame.Painter().DrawObject(a);
            StartAnimationTimer();
            return;
        }
    }
}

} // namespace vd
