// Invalidation and the paint cycle; window regions and layered alpha.
#include "platform/win/core/WinCore.h"

#include <algorithm>
#include <atomic>
#include <cstdint>

namespace vd {
namespace wincore {
namespace {

// The update area is one rectangle, so each new part widens it to the bounding box of both. For
// example, an update of {0,0,10,10} plus {50,50,60,60} becomes {0,0,60,60}. The request is first
// clipped to the client area, in client coordinates. A window with noRedraw drops the request
// instead of storing it. The erase flag stays set until ValidateRect, UpdateWindow or BeginPaint
// clears it.
void AddUpdate(Window& w, const TRect& r, bool erase) {
    if (w.noRedraw) return;
    const TRect c = r.Intersection({0, 0, w.client.Width(), w.client.Height()});
    if (c.IsEmpty()) return;
    w.update = w.update.Union(c);
    if (erase) w.erasePending = true;
    // Bumping the change count makes NextPaint search again, even for a queue it had recorded as
    // having nothing to paint.
    PaintMayBeDue();
}

// W is visible with its ancestors: a child is too when it is shown itself, so each window is
// asked once instead of its whole chain at every step of the walk.
Window* FindPaintBelow(Window& w) {
    // A noRedraw window hides its whole subtree from the search, including children that have
    // updates waiting.
    if (w.noRedraw) return nullptr;
    // A pending frame counts as work even when the update area is empty. A parent is found before
    // its children, so painting goes from the top down.
    if (w.ncPending || !w.update.IsEmpty()) return &w;
    for (Window* c : w.children)
        if ((c->style & WS_VISIBLE) && !c->hiddenByOwner)
            if (Window* p = FindPaintBelow(*c)) return p;
    return nullptr;
}

Window* FindPaint(Window& w) {
    return EffectivelyVisible(w) ? FindPaintBelow(w) : nullptr;
}

} // namespace

// With frame set, every visible child is invalidated in the same way, down the whole subtree.
// Without it, only W's client area is marked.
void InvalidateWhole(Window& w, bool erase, bool frame) {
    AddUpdate(w, {0, 0, w.client.Width(), w.client.Height()}, erase);
    if (frame) {
        w.ncPending = true;
        PaintMayBeDue();
        for (Window* c : w.children)
            if (c->style & WS_VISIBLE) InvalidateWhole(*c, erase, true);
    }
}

namespace {

// AREA, in the coordinates of W's parent's client area, is to be painted again in W and in the
// children of W it reaches; a part outside W's client area marks its frame.
void InvalidateArea(Window& w, const TRect& area) {
    // AREA and w.rect are both in the parent's client coordinates, so they can be intersected
    // directly.
    const TRect hit = area.Intersection(w.rect);
    if (hit.IsEmpty() || w.noRedraw) return;
    const TRect inWindow = hit.Offset(-w.rect.Left, -w.rect.Top);
    // For example, with w.rect {10,10,110,110}, client {2,2,98,98} and area {0,0,20,20}, inWindow
    // is {0,0,10,10}. That sticks out of the client area, so the frame is marked. inClient is
    // {-2,-2,8,8}, which AddUpdate clips to {0,0,8,8}.
    if (inWindow.Intersection(w.client) != inWindow) {
        w.ncPending = true;
        PaintMayBeDue();
    }
    const TRect inClient = inWindow.Offset(-w.client.Left, -w.client.Top);
    AddUpdate(w, inClient, true);
    // inClient is in W's client coordinates, which are the coordinates of its children's rects, so
    // it can be passed down unchanged.
    for (Window* c : w.children)
        if (c->style & WS_VISIBLE) InvalidateArea(*c, inClient);
}

} // namespace

// Only a child marks anything here; a top-level window returns at once.
void InvalidateParentArea(Window& w) {
    if (!w.IsChild()) return;
    Window& parent = *w.parent;
    // w.rect is already in the parent's client coordinates, the same space as the parent's update
    // area.
    AddUpdate(parent, w.rect, true);
    // What W covered of its siblings below (front first: those after it) shows again too. A
    // sibling that painted while W still lay over it would otherwise keep W's old pixels there.
    bool below = false;
    for (Window* s : parent.children) {
        if (below && (s->style & WS_VISIBLE)) InvalidateArea(*s, w.rect);
        // The flag is set only after W itself is passed. W is never invalidated here, only the
        // siblings that come after it in the list.
        below = below || s == &w;
    }
}

namespace {
// The count only grows. NextPaint compares it for equality, so any invalidation since the last
// empty search starts a new one. Relaxed order is enough because the count is only a hint to look
// again.
std::atomic<std::uint64_t> PaintChangeCount{1};
} // namespace

void PaintMayBeDue() {
    PaintChangeCount.fetch_add(1, std::memory_order_relaxed);
}

std::uint64_t PaintChanges() {
    return PaintChangeCount.load(std::memory_order_relaxed);
}

bool NextPaint(ThreadQueue& q, MSG& msg) {
    for (;;) {
        // The count is read before the search. A change made during the search then differs from
        // the value stored as quiet, so the next call searches again.
        const std::uint64_t changes = PaintChanges();
        if (q.paintQuietAt == changes) return false;
        Window* found = nullptr;
        for (Window* t : TopLevels()) {
            if (t->queue.get() != &q) continue;
            if ((found = FindPaint(*t))) break;
        }
        if (!found) {
            q.paintQuietAt = changes;
            return false;
        }
        // keep is held over the handler call. alive is read afterwards because WM_NCPAINT may
        // destroy the window.
        WindowRef keep = Lookup(found->Handle());
        if (found->ncPending) {
            found->ncPending = false;
            CallProc(*found, WM_NCPAINT, 1, 0);
            if (!found->alive) continue;
        }
        // A window that needed only its frame, or whose update was validated in its WM_NCPAINT
        // handler, gets no WM_PAINT; the search starts over instead.
        if (found->update.IsEmpty()) continue;
        // The update area is not cleared here. A window whose WM_PAINT handler never calls
        // BeginPaint is found again on the next call.
        msg = MSG{};
        msg.hwnd = found->Handle();
        msg.message = WM_PAINT;
        msg.time = static_cast<DWord>(CurrentBackend().NowMs());
        return true;
    }
}

} // namespace wincore

using namespace wincore;

BOOL InvalidateRect(HWND hwnd, const TRect* rect, BOOL erase) {
    Window* w = Get(hwnd);
    if (!w) return FALSE;
    // A null rect means the whole client area. The call returns TRUE even when AddUpdate dropped
    // the request because of noRedraw or an empty clip.
    AddUpdate(*w, rect ? *rect : TRect{0, 0, w->client.Width(), w->client.Height()}, erase != FALSE);
    return TRUE;
}

BOOL ValidateRect(HWND hwnd, const TRect* rect) {
    Window* w = Get(hwnd);
    if (!w) return FALSE;
    if (!rect) {
        w->update = {};
        w->erasePending = false;
        return TRUE;
    }
    // The update area is one rectangle: only a cover of a whole side shrinks it.
    TRect& u = w->update;
    // For example, with u {0,0,100,50} and rect {0,0,100,20}, c shares Left, Right and Top, so u
    // becomes {0,20,100,50}. A band in the middle, such as {0,10,100,20}, leaves u unchanged.
    const TRect c = u.Intersection(*rect);
    if (c == u) {
        u = {};
        w->erasePending = false;
    } else if (c.Left == u.Left && c.Right == u.Right) {
        if (c.Top == u.Top)
            u.Top = c.Bottom;
        else if (c.Bottom == u.Bottom)
            u.Bottom = c.Top;
    } else if (c.Top == u.Top && c.Bottom == u.Bottom) {
        if (c.Left == u.Left)
            u.Left = c.Right;
        else if (c.Right == u.Right)
            u.Right = c.Left;
    }
    return TRUE;
}

bool GetUpdateRect(HWND hwnd, TRect& rect, BOOL erase) {
    Window* w = Get(hwnd);
    if (!w) return false;
    // The rectangle is copied before the erase, so the caller gets the area as it was before
    // WM_ERASEBKGND ran. The erase happens at most once per invalidation, because erasePending is
    // cleared first.
    rect = w->update;
    if (erase && !w->update.IsEmpty() && w->erasePending) {
        w->erasePending = false;
        HDC dc = MakeDC(*w, false, &w->update);
        SendMessage(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
        ReleaseDC(hwnd, dc);
    }
    return !rect.IsEmpty();
}

BOOL UpdateWindow(HWND hwnd) {
    WindowRef w = Lookup(hwnd);
    if (!w) return FALSE;
    // A hidden or noRedraw window keeps its update pending and still reports success.
    if (!EffectivelyVisible(*w) || w->noRedraw) return TRUE;
    if (w->ncPending) {
        w->ncPending = false;
        CallProc(*w, WM_NCPAINT, 1, 0);
    }
    // WM_PAINT is sent straight to this window only, bypassing the queue. The update is cleared
    // afterwards even if the handler never called BeginPaint, so NextPaint does not find it again.
    if (w->alive && !w->update.IsEmpty()) {
        CallProc(*w, WM_PAINT, 0, 0);
        if (w->alive) {
            w->update = {};
            w->erasePending = false;
        }
    }
    return TRUE;
}

BOOL RedrawWindow(HWND hwnd, const TRect* rect, UINT flags) {
    WindowRef w = Lookup(hwnd);
    if (!w) return FALSE;
    if (flags & RDW_INVALIDATE) {
        AddUpdate(*w, rect ? *rect : TRect{0, 0, w->client.Width(), w->client.Height()},
                  (flags & RDW_ERASE) && !(flags & RDW_NOERASE));
        if (flags & RDW_FRAME) {
            w->ncPending = true;
            PaintMayBeDue();
        }
        // Every child is invalidated, visible or not, over its whole client area. The
        // immediate-update flags are removed, so only hwnd is painted synchronously below and the
        // children paint through the queue.
        if (flags & RDW_ALLCHILDREN)
            for (Window* c : w->children)
                RedrawWindow(c->Handle(), nullptr, flags & ~(RDW_UPDATENOW | RDW_ERASENOW));
    }
    // Validation runs after invalidation, so passing both flags ends with the area validated.
    if (flags & RDW_VALIDATE) ValidateRect(hwnd, rect);
    if (flags & (RDW_UPDATENOW | RDW_ERASENOW)) UpdateWindow(hwnd);
    return TRUE;
}

void BeginPaint(HWND hwnd, PAINTSTRUCT& ps) {
    ps = PAINTSTRUCT{};
    WindowRef w = Lookup(hwnd);
    if (!w) return;
    // The update is taken and cleared before any painting. Invalidations made during WM_PAINT
    // therefore collect for the next round instead of being lost. If the lookup fails, ps stays
    // zeroed with no DC.
    ps.rcPaint = w->update;
    ps.caretHeld = CaretBeforePaint(hwnd);
    const bool erase = w->erasePending;
    w->update = {};
    w->erasePending = false;
    ps.hdc = MakeDC(*w, false, &ps.rcPaint);
    ps.fErase = FALSE;
    // fErase tells the painter the background still needs erasing: it is TRUE when the
    // WM_ERASEBKGND handler returned zero.
    if (erase) ps.fErase = CallProc(*w, WM_ERASEBKGND, reinterpret_cast<WPARAM>(ps.hdc), 0) ? FALSE : TRUE;
}

void EndPaint(HWND hwnd, const PAINTSTRUCT& ps) {
    ReleaseDC(hwnd, ps.hdc);
    // The caret is shown again only if BeginPaint reported that it was hidden.
    if (ps.caretHeld) CaretAfterPaint();
}

BOOL SetLayeredWindowAttributes(HWND hwnd, DWord colorKey, Byte alpha, DWord flags) {
    (void)colorKey;
    Window* w = Get(hwnd);
    if (!w || !(w->exStyle & WS_EX_LAYERED)) return FALSE;
    // colorKey and all flags other than LWA_ALPHA are ignored, yet the call still returns TRUE.
    // The alpha of a child is stored but not passed on to the backend.
    if (flags & LWA_ALPHA) {
        w->alpha = alpha;
        w->alphaSet = true;
        if (!w->IsChild()) CurrentBackend().TopLevelChanged(hwnd, wcAlpha);
    }
    return TRUE;
}

bool GetLayeredAlpha(HWND hwnd, Byte& alpha) {
    Window* w = Get(hwnd);
    if (!w || !(w->exStyle & WS_EX_LAYERED)) return false;
    // A layered window whose alpha was never set reports 255, fully opaque.
    alpha = w->alphaSet ? w->alpha : 255;
    return true;
}

bool IsLayeredWindowOS() {
    return CurrentBackend().LayeredWindowsAvailable();
}

} // namespace vd
