// Geometry, z-order, SetWindowPos and ShowWindow with their message sequences.
#include "platform/win/core/WinCore.h"

#include <algorithm>

namespace vd {
namespace wincore {

// This function and WindowRectOnScreen call each other to walk up the parent chain. For example, a
// top-level window at {100,100,...} with client left/top {4,23} has its client origin at
// (104,123). A child at {10,10,...} then starts at (114,133) on screen.
TPoint ClientOriginOnScreen(const Window& w) {
    TRect r = WindowRectOnScreen(w);
    return {r.Left + w.client.Left, r.Top + w.client.Top};
}

TRect WindowRectOnScreen(const Window& w) {
    // A top-level window's rect is already in screen coordinates. A child's rect is relative to
    // its parent's client area.
    if (!w.IsChild()) return w.rect;
    const TPoint o = ClientOriginOnScreen(*w.parent);
    return {w.rect.Left + o.X, w.rect.Top + o.Y, w.rect.Right + o.X, w.rect.Bottom + o.Y};
}

bool EffectivelyVisible(const Window& w) {
    // The walk follows parents only. An owner is not followed, but hiddenByOwner on any window in
    // the chain counts as hidden.
    for (const Window* a = &w; a; a = a->IsChild() ? a->parent : nullptr) {
        if (!(a->style & WS_VISIBLE) || a->hiddenByOwner) return false;
    }
    return true;
}

bool EffectivelyEnabled(const Window& w) {
    for (const Window* a = &w; a; a = a->IsChild() ? a->parent : nullptr)
        if (a->style & WS_DISABLED) return false;
    return true;
}

void ZOrderRemove(Window& w) {
    auto& t = TopLevels();
    // Only the top-level list is searched, so a child is left where it is.
    t.erase(std::remove(t.begin(), t.end(), &w), t.end());
}

// Top-most windows stay in front of the others.
void ZOrderInsert(Window& w, HWND insertAfter) {
    // W is removed first so that it never appears twice. HWND_TOPMOST and HWND_NOTOPMOST set the
    // style bit on children too, but a child is never treated as top-most.
    auto& list = w.IsChild() ? w.parent->children : TopLevels();
    list.erase(std::remove(list.begin(), list.end(), &w), list.end());
    if (insertAfter == HWND_TOPMOST) w.exStyle |= WS_EX_TOPMOST;
    if (insertAfter == HWND_NOTOPMOST) w.exStyle &= ~WS_EX_TOPMOST;
    const bool topmost = !w.IsChild() && (w.exStyle & WS_EX_TOPMOST);
    auto firstNonTopmost = [&] {
        return std::find_if(list.begin(), list.end(),
                            [](Window* x) { return !(x->exStyle & WS_EX_TOPMOST); });
    };
    if (insertAfter == HWND_BOTTOM) {
        list.push_back(&w);
    } else if (insertAfter == HWND_TOP || insertAfter == HWND_TOPMOST || insertAfter == HWND_NOTOPMOST) {
        if (w.IsChild() || topmost)
            list.insert(list.begin(), &w);
        else
            list.insert(firstNonTopmost(), &w);
    } else {
        auto it =
            std::find_if(list.begin(), list.end(), [&](Window* x) { return x->Handle() == insertAfter; });
        // An insertAfter handle not in the list is treated like HWND_TOP.
        if (it == list.end())
            list.insert(w.IsChild() || topmost ? list.begin() : firstNonTopmost(), &w);
        else
            list.insert(it + 1, &w);
        // After inserting behind a top-most window, the stable partition moves all top-most
        // windows back in front while keeping the order inside each band.
        if (!w.IsChild() && !topmost) { // keep the top-most band in front
            std::stable_partition(list.begin(), list.end(),
                                  [](Window* x) { return (x->exStyle & WS_EX_TOPMOST) != 0; });
        }
    }
}

// For example, a 200x100 rect at the origin with WS_THICKFRAME and WS_CAPTION becomes
// {4,23,196,96}: 4 on each side, plus 19 for the caption. The final clamps keep width and height
// from going negative for tiny windows.
void DefNcCalcSize(Window& w, TRect& r) {
    int border = 0;
    if (w.style & WS_THICKFRAME)
        border = 4;
    else if (w.style & (WS_BORDER | WS_DLGFRAME))
        border = 1;
    r.Left += border;
    r.Right -= border;
    r.Bottom -= border;
    r.Top += border;
    // The caption is added only when every bit of WS_CAPTION is present.
    if ((w.style & WS_CAPTION) == WS_CAPTION) r.Top += (w.exStyle & WS_EX_TOOLWINDOW) ? 16 : 19;
    r.Right = std::max(r.Right, r.Left);
    r.Bottom = std::max(r.Bottom, r.Top);
}

// The answer to WM_NCCALCSIZE (parent coordinates) becomes the client rectangle.
void ApplyNcCalcSize(Window& w, const TRect& newRect, bool sendCalc) {
    NCCALCSIZE_PARAMS p;
    p.rgrc[0] = newRect;
    // rgrc[0] holds the proposed window rect, rgrc[1] the old window rect and rgrc[2] the old
    // client area, all in parent coordinates. The handler writes the new client area into rgrc[0].
    p.rgrc[1] = w.rect;
    p.rgrc[2] = {w.rect.Left + w.client.Left, w.rect.Top + w.client.Top, w.rect.Left + w.client.Right,
                 w.rect.Top + w.client.Bottom};
    if (sendCalc) CallProc(w, WM_NCCALCSIZE, TRUE, reinterpret_cast<LPARAM>(&p));
    TRect c = p.rgrc[0];
    c.Right = std::max(c.Right, c.Left);
    c.Bottom = std::max(c.Bottom, c.Top);
    // The client rect is stored relative to the window's top-left corner. For example, newRect
    // {10,10,210,110} with the answer {14,33,206,106} gives {4,23,196,96}. Without sendCalc, the
    // client area covers the whole window. w.rect itself is not assigned here.
    w.client = {c.Left - newRect.Left, c.Top - newRect.Top, c.Right - newRect.Left, c.Bottom - newRect.Top};
}

namespace {

MINMAXINFO DefaultMinMax(Window& w) {
    MINMAXINFO mmi;
    HMONITOR mon = MonitorFromWindow(w.Handle(), MONITOR_DEFAULTTONEAREST);
    MONITORINFO mi;
    GetMonitorInfo(mon, mi);
    // The maximized size is the nearest monitor's work area. Only resizable windows get a minimum
    // tracking size, 112x27. The maximum tracking size is the monitor plus 12 in each direction.
    mmi.ptMaxSize = {mi.rcWork.Width(), mi.rcWork.Height()};
    mmi.ptMaxPosition = {0, 0};
    mmi.ptMinTrackSize = {(w.style & WS_THICKFRAME) ? 112 : 0, (w.style & WS_THICKFRAME) ? 27 : 0};
    mmi.ptMaxTrackSize = {mi.rcMonitor.Width() + 12, mi.rcMonitor.Height() + 12};
    return mmi;
}

} // namespace

MINMAXINFO QueryMinMax(Window& w) {
    MINMAXINFO mmi = DefaultMinMax(w);
    // The handler edits the defaults in place through the pointer, and the result is returned as
    // edited.
    CallProc(w, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
    return mmi;
}

} // namespace wincore

using namespace wincore;

BOOL GetWindowRect(HWND hwnd, TRect& rect) {
    Window* w = Get(hwnd);
    if (!w) return FALSE;
    rect = WindowRectOnScreen(*w);
    return TRUE;
}

BOOL GetClientRect(HWND hwnd, TRect& rect) {
    Window* w = Get(hwnd);
    if (!w) return FALSE;
    rect = {0, 0, w->client.Width(), w->client.Height()};
    return TRUE;
}

// A failed lookup is not reported; the default-constructed TRect is returned as it is.
TRect GetWindowRect(HWND hwnd) {
    TRect r;
    GetWindowRect(hwnd, r);
    return r;
}

TRect GetClientRect(HWND hwnd) {
    TRect r;
    GetClientRect(hwnd, r);
    return r;
}

BOOL ClientToScreen(HWND hwnd, TPoint& pt) {
    Window* w = Get(hwnd);
    if (!w) return FALSE;
    const TPoint o = ClientOriginOnScreen(*w);
    pt.X += o.X;
    pt.Y += o.Y;
    return TRUE;
}

BOOL ScreenToClient(HWND hwnd, TPoint& pt) {
    Window* w = Get(hwnd);
    if (!w) return FALSE;
    const TPoint o = ClientOriginOnScreen(*w);
    pt.X -= o.X;
    pt.Y -= o.Y;
    return TRUE;
}

// A null from means the points are already in screen coordinates, and a null to leaves them in
// screen coordinates. An invalid handle skips its step silently.
void MapWindowPoints(HWND from, HWND to, TPoint* pts, int count) {
    for (int i = 0; i < count; ++i) {
        if (from) ClientToScreen(from, pts[i]);
        if (to) ScreenToClient(to, pts[i]);
    }
}

BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
    WindowRef w = Lookup(hwnd);
    if (!w) return FALSE;
    WINDOWPOS wp{hwnd, insertAfter, x, y, cx, cy, flags};
    // The current position and size are filled in, so the WM_WINDOWPOSCHANGING handler sees a
    // complete rect.
    if (flags & SWP_NOMOVE) {
        wp.x = w->rect.Left;
        wp.y = w->rect.Top;
    }
    if (flags & SWP_NOSIZE) {
        wp.cx = w->rect.Width();
        wp.cy = w->rect.Height();
    }
    // The handler may rewrite wp, flags included. From here on only wp.flags is read, never flags.
    if (!(flags & SWP_NOSENDCHANGING)) CallProc(*w, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&wp));
    if (!w->alive) return FALSE;
    const bool sizeAsked =
        !(wp.flags & SWP_NOSIZE) && (wp.cx != w->rect.Width() || wp.cy != w->rect.Height());
    if (sizeAsked && (w->style & WS_THICKFRAME) && !w->IsChild()) {
        const MINMAXINFO mmi = QueryMinMax(*w);
        if (!w->alive) return FALSE;
        // Only resizable top-level windows are clamped. The upper bound is raised to the minimum
        // so the clamp's bounds stay ordered. For example, min 112, max 1932 and cx 50 give 112.
        wp.cx = std::clamp(wp.cx, mmi.ptMinTrackSize.X, std::max(mmi.ptMinTrackSize.X, mmi.ptMaxTrackSize.X));
        wp.cy = std::clamp(wp.cy, mmi.ptMinTrackSize.Y, std::max(mmi.ptMinTrackSize.Y, mmi.ptMaxTrackSize.Y));
    }
    wp.cx = std::max(wp.cx, 0);
    wp.cy = std::max(wp.cy, 0);
    const TRect oldRect = w->rect;
    const TRect newRect = (wp.flags & SWP_NOMOVE) && (wp.flags & SWP_NOSIZE)
                              ? oldRect
                              : Bounds((wp.flags & SWP_NOMOVE) ? oldRect.Left : wp.x,
                                       (wp.flags & SWP_NOMOVE) ? oldRect.Top : wp.y,
                                       (wp.flags & SWP_NOSIZE) ? oldRect.Width() : wp.cx,
                                       (wp.flags & SWP_NOSIZE) ? oldRect.Height() : wp.cy);
    const bool sized = newRect.Width() != oldRect.Width() || newRect.Height() != oldRect.Height();
    const bool moved = newRect.Left != oldRect.Left || newRect.Top != oldRect.Top;
    const TRect oldClient = w->client;
    const bool wasVisible = EffectivelyVisible(*w);
    unsigned change = 0;
    if (sized || (wp.flags & SWP_FRAMECHANGED)) {
        ApplyNcCalcSize(*w, newRect, true);
        if (!w->alive) return FALSE;
    }
    // The old area is invalidated in the parent while w.rect still holds the old rect.
    // InvalidateParentArea reads w.rect, so this has to happen before the assignment below.
    if ((sized || moved) && wasVisible && w->IsChild()) InvalidateParentArea(*w);
    // The surface follows the size at its next use: a window sized several times before it
    // paints (a form while its resource is read) allocates it once.
    w->rect = newRect;
    if (sized || moved) change |= wcBounds;
    std::vector<HWND> movedInFront;
    if (!(wp.flags & SWP_NOZORDER)) {
        // The sibling order is copied before the move so it can be compared and restored. A
        // top-level window gets an empty list, which the code below never reads.
        std::vector<Window*> before = w->IsChild() ? w->parent->children : std::vector<Window*>{};
        ZOrderInsert(*w, wp.hwndInsertAfter);
        movedInFront = KeepInFront(*w);
        change |= wcZOrder;
        // A child that changes places among its siblings paints over the ones it now covers,
        // and those it lay over (in the old order) show again where it went below them.
        if (w->IsChild() && wasVisible && !(wp.flags & SWP_NOREDRAW) && before != w->parent->children) {
            auto& siblings = w->parent->children;
            // The old order is swapped in for the call, so the parent area marks the siblings that
            // lay below W before the move. It is swapped back before anything else reads the list.
            std::swap(siblings, before);
            InvalidateParentArea(*w);
            std::swap(siblings, before);
            // W is invalidated whole so it paints over the siblings it now covers.
            InvalidateWhole(*w, true, true);
        }
    }
    if ((wp.flags & SWP_SHOWWINDOW) && !(w->style & WS_VISIBLE)) {
        w->style |= WS_VISIBLE;
        change |= wcVisible;
        // Showing only sets the bit and bumps the change count; the invalidation below supplies
        // the update.
        PaintMayBeDue();
    }
    if ((wp.flags & SWP_HIDEWINDOW) && (w->style & WS_VISIBLE)) {
        // The parent area is invalidated only if W was actually on screen, and before the bit is
        // cleared.
        if (EffectivelyVisible(*w) && w->IsChild()) InvalidateParentArea(*w);
        w->style &= ~WS_VISIBLE;
        change |= wcVisible;
    }
    const bool nowVisible = EffectivelyVisible(*w);
    if (nowVisible && !(wp.flags & SWP_NOREDRAW)) {
        // Showing, resizing, a frame change or moving a child repaints the whole window. A
        // top-level window that only moved repaints only if its client offsets changed.
        if (!wasVisible || sized || (wp.flags & SWP_FRAMECHANGED) || (moved && w->IsChild()))
            InvalidateWhole(*w, true, true);
        else if (w->client != oldClient)
            InvalidateWhole(*w, true, true);
    }
    if (nowVisible && !wasVisible) {
        // The flag is cleared before the call, so NextPaint does not send the same frame paint
        // again.
        w->ncPending = false; // the frame is drawn now, before anyone looks at the window
        CallProc(*w, WM_NCPAINT, 1, 0);
        if (!w->alive) return FALSE;
    }
    // The backend hears only about top-level windows. The z-order bit is set whenever SWP_NOZORDER
    // is absent, even if the order did not change.
    if (!w->IsChild() && change) CurrentBackend().TopLevelChanged(hwnd, change);
    ZOrderChanged(movedInFront);

    WINDOWPOS done = wp;
    done.x = w->rect.Left;
    done.y = w->rect.Top;
    done.cx = w->rect.Width();
    done.cy = w->rect.Height();
    // The flags of the reported WINDOWPOS gain SWP_NOSIZE or SWP_NOMOVE when size or position did
    // not change, whatever was asked.
    if (!sized) done.flags |= SWP_NOSIZE;
    if (!moved) done.flags |= SWP_NOMOVE;
    if ((sized || moved || change || (wp.flags & SWP_FRAMECHANGED))) {
        CallProc(*w, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&done));
        // Destruction inside WM_WINDOWPOSCHANGED still returns TRUE, unlike destruction in the
        // earlier handlers, which returns FALSE.
        if (!w->alive) return TRUE;
    }
    auto& q = *w->queue;
    // A top-level window is activated when it is shown or reordered, unless SWP_NOACTIVATE,
    // WS_EX_NOACTIVATE or an already-active window prevents it.
    if (!w->IsChild() && !(wp.flags & SWP_NOACTIVATE) && nowVisible && !(w->exStyle & WS_EX_NOACTIVATE) &&
        ((change & wcVisible) || !(wp.flags & SWP_NOZORDER)) && q.active != hwnd)
        Activate(w.get(), WA_ACTIVE);
    // Hiding the active window passes activation on. Focus inside the hidden subtree is taken
    // away.
    if ((change & wcVisible) && !nowVisible && q.active == hwnd) ActivateAnother(*w);
    if ((change & wcVisible) && !nowVisible && q.focus && (q.focus == hwnd || IsChild(hwnd, q.focus)))
        FocusLostBy(*w);
    return TRUE;
}

// With repaint FALSE, the window itself is not invalidated, but a visible child still marks its
// old area in the parent.
BOOL MoveWindow(HWND hwnd, int x, int y, int cx, int cy, BOOL repaint) {
    return SetWindowPos(hwnd, nullptr, x, y, cx, cy,
                        SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

namespace {

void SetOwnedShown(Window& owner, bool show) {
    // Handles are collected first because the WM_SHOWWINDOW handlers may change the top-level
    // list. Each handle is looked up again, and only windows owned directly by owner are handled.
    std::vector<HWND> owned;
    for (Window* o : TopLevels())
        if (o->owner == owner.Handle()) owned.push_back(o->Handle());
    for (HWND h : owned) {
        WindowRef o = Lookup(h);
        // A window that is not visible, or is already in the wanted state, is skipped.
        if (!o || !(o->style & WS_VISIBLE) || o->hiddenByOwner == !show) continue;
        CallProc(*o, WM_SHOWWINDOW, show ? 1 : 0, show ? SW_PARENTOPENING : SW_PARENTCLOSING);
        if (!o->alive) continue;
        o->hiddenByOwner = !show;
        if (show) InvalidateWhole(*o, true, true);
        CurrentBackend().TopLevelChanged(h, wcVisible);
    }
}

void Minimize(WindowRef w, bool activate) {
    (void)activate;
    // A second minimize does nothing. The window's rect and visibility are left as they are; only
    // the owned windows are hidden.
    if (w->iconic) return;
    w->iconic = true;
    w->style |= WS_MINIMIZE;
    if (!w->IsChild()) SetOwnedShown(*w, false);
    if (!w->alive) return;
    CallProc(*w, WM_SIZE, SIZE_MINIMIZED, 0);
    auto& q = *w->queue;
    // Activation moves on when W or a window it owns is active.
    if (w->alive && q.active && (q.active == w->Handle() || GetWindow(q.active, GW_OWNER) == w->Handle()))
        ActivateAnother(*Get(q.active));
    if (w->alive && !w->IsChild()) CurrentBackend().TopLevelChanged(w->Handle(), wcVisible);
}

void Restore(WindowRef w) {
    if (!w->iconic) return;
    w->iconic = false;
    w->style &= ~WS_MINIMIZE;
    if (!w->IsChild()) SetOwnedShown(*w, true);
    if (!w->alive) return;
    // lParam carries the current client size, which minimizing did not change.
    CallProc(*w, WM_SIZE, SIZE_RESTORED, MakeLParam(w->client.Width(), w->client.Height()));
    if (w->alive && !w->IsChild()) CurrentBackend().TopLevelChanged(w->Handle(), wcVisible);
}

} // namespace

BOOL ShowWindow(HWND hwnd, int cmd) {
    WindowRef w = Lookup(hwnd);
    if (!w) return FALSE;
    // The result is W's own previous WS_VISIBLE bit, not whether it was effectively visible.
    const BOOL wasVisible = (w->style & WS_VISIBLE) ? TRUE : FALSE;
    const UINT keep = SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER;
    switch (cmd) {
    case SW_HIDE:
        if (!wasVisible) return FALSE;
        // WM_SHOWWINDOW is sent before the hide, while the window is still visible.
        CallProc(*w, WM_SHOWWINDOW, 0, 0);
        if (w->alive) SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, keep | SWP_HIDEWINDOW | SWP_NOACTIVATE);
        return wasVisible;
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
    case SW_SHOWMINNOACTIVE:
        // Minimizing does not show a hidden window and does not fall through to the show path.
        Minimize(w, cmd == SW_SHOWMINIMIZED);
        return wasVisible;
    case SW_RESTORE:
    case SW_SHOWNORMAL:
        if (w->iconic) Restore(w);
        if (!w->alive) return wasVisible;
        break;
    default:
        break;
    }
    // An already visible window gets no WM_SHOWWINDOW but still goes through SetWindowPos, which
    // may raise and activate it.
    if (!wasVisible) {
        CallProc(*w, WM_SHOWWINDOW, 1, 0);
        if (!w->alive) return FALSE;
    }
    // Hidden while its owner was minimized, shown again once the owner is back: no longer held.
    if (w->hiddenByOwner && !wasVisible) {
        WindowRef owner = w->owner ? Lookup(w->owner) : WindowRef();
        if (!owner || !owner->iconic) {
            w->hiddenByOwner = false;
            PaintMayBeDue();
        }
    }

    // A child is never activated. A top-level window shown with activation is also raised, because
    // SWP_NOZORDER is removed.
    const bool noActivate = cmd == SW_SHOWNA || cmd == SW_SHOWNOACTIVATE || w->IsChild();
    UINT flags = keep | SWP_SHOWWINDOW | (noActivate ? SWP_NOACTIVATE : 0);
    if (!noActivate && !w->IsChild()) flags &= ~SWP_NOZORDER;
    SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, flags);
    return wasVisible;
}

BOOL IsWindowVisible(HWND hwnd) {
    Window* w = Get(hwnd);
    return w && EffectivelyVisible(*w) ? TRUE : FALSE;
}

BOOL IsIconic(HWND hwnd) {
    Window* w = Get(hwnd);
    return w && w->iconic ? TRUE : FALSE;
}

BOOL IsZoomed(HWND hwnd) {
    Window* w = Get(hwnd);
    return w && w->zoomed ? TRUE : FALSE;
}

BOOL EnableWindow(HWND hwnd, BOOL enable) {
    WindowRef w = Lookup(hwnd);
    if (!w) return FALSE;
    const BOOL wasDisabled = (w->style & WS_DISABLED) ? TRUE : FALSE;
    // If the state is already as asked, the call returns at once without sending WM_ENABLE.
    if (static_cast<bool>(enable) == !wasDisabled) return wasDisabled;
    auto& q = *w->queue;
    if (!enable) {
        w->style |= WS_DISABLED;
        if (q.capture && (q.capture == hwnd || IsChild(hwnd, q.capture))) {
            // The capture holder gets WM_CANCELMODE before the capture is released, so it can end
            // its mode while it still holds the capture.
            if (WindowRef c = Lookup(q.capture)) CallProc(*c, WM_CANCELMODE, 0, 0);
            ReleaseCapture();
        }
        if (q.focus && (q.focus == hwnd || IsChild(hwnd, q.focus))) SetFocus(nullptr);
    } else {
        w->style &= ~WS_DISABLED;
    }
    // WM_ENABLE is sent after the style, capture and focus have all changed.
    if (w->alive) CallProc(*w, WM_ENABLE, enable ? 1 : 0, 0);
    return wasDisabled;
}

BOOL IsWindowEnabled(HWND hwnd) {
    Window* w = Get(hwnd);
    return w && !(w->style & WS_DISABLED) ? TRUE : FALSE;
}

namespace {

bool InRegion(const Window& w, TPoint windowPt) {
    // The region is a list of rects in window coordinates. A window without a region accepts its
    // whole rect.
    if (!w.hasRegion) return true;
    for (const TRect& r : w.region)
        if (r.Contains(windowPt)) return true;
    return false;
}

bool Hits(const Window& w, TPoint screen) {
    if (!EffectivelyVisible(w)) return false;
    const TRect r = WindowRectOnScreen(w);
    // The test is half-open: points on the right and bottom edges are outside.
    if (screen.X < r.Left || screen.X >= r.Right || screen.Y < r.Top || screen.Y >= r.Bottom) return false;
    return InRegion(w, {screen.X - r.Left, screen.Y - r.Top});
}

Window* DeepestAt(Window& w, TPoint screen) {
    const TPoint o = ClientOriginOnScreen(w);
    // A point on W's frame, outside its client area, resolves to W itself. Otherwise the first
    // child that hits, front first, is descended into.
    if (screen.X < o.X || screen.Y < o.Y || screen.X >= o.X + w.client.Width() ||
        screen.Y >= o.Y + w.client.Height())
        return &w;
    for (Window* c : w.children)
        if (Hits(*c, screen)) return DeepestAt(*c, screen);
    return &w;
}

} // namespace

HWND WindowFromPoint(TPoint screenPt) {
    // Top-level windows are tried in z-order, front first. Disabled windows are still returned.
    for (Window* t : TopLevels())
        if (Hits(*t, screenPt)) return DeepestAt(*t, screenPt)->Handle();
    return nullptr;
}

HWND ChildWindowFromPoint(HWND parent, TPoint clientPt) {
    Window* p = Get(parent);
    if (!p) return nullptr;
    TPoint s = clientPt;
    ClientToScreen(parent, s);
    // Only direct, effectively visible children are tried. A point on the parent's frame gives
    // null, not parent.
    for (Window* c : p->children)
        if (Hits(*c, s)) return c->Handle();
    if (clientPt.X < 0 || clientPt.Y < 0 || clientPt.X >= p->client.Width() ||
        clientPt.Y >= p->client.Height())
        return nullptr;
    return parent;
}

} // namespace vd
