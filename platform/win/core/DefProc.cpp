// The default window procedure: the duties callers leave to it.
#include "platform/gfx/Gdi.h"
#include "platform/win/MouseMessage.h"
#include "platform/win/core/WinCore.h"

#include <algorithm>
#include <cstring>

namespace vd {
namespace wincore {

// Works in window-relative coordinates, the same space as w.client: a point outside the window
// rectangle is HTNOWHERE, and one inside the client rectangle is HTCLIENT before any frame test.
// For a 200x100 window at (50,50), the screen point (248,52) becomes (198,2). Outside the client
// area, that point lies in both the right band and the top band and gives HTTOPRIGHT.
LRESULT DefNcHitTest(Window& w, TPoint screen) {
    const TRect wr = WindowRectOnScreen(w);
    const TPoint p{screen.X - wr.Left, screen.Y - wr.Top};
    if (p.X < 0 || p.Y < 0 || p.X >= wr.Width() || p.Y >= wr.Height()) return HTNOWHERE;
    const TRect& c = w.client;
    if (c.Contains(p)) return HTCLIENT;
    if (w.style & WS_THICKFRAME) {
        // Only a thick frame is sizable, and its sizing band is 4 pixels wide along each edge
        // whatever the frame's drawn width.
        const int b = 4;
        const bool left = p.X < b, right = p.X >= wr.Width() - b, top = p.Y < b,
                   bottom = p.Y >= wr.Height() - b;
        // Corners are tested first, so a point in two bands at once gets the diagonal code rather
        // than the first edge that matches.
        if (top && left) return HTTOPLEFT;
        if (top && right) return HTTOPRIGHT;
        if (bottom && left) return HTBOTTOMLEFT;
        if (bottom && right) return HTBOTTOMRIGHT;
        if (left) return HTLEFT;
        if (right) return HTRIGHT;
        if (top) return HTTOP;
        if (bottom) return HTBOTTOM;
    }
    // Every WS_CAPTION bit must be set; any other non-client point above the client area is
    // caption, and the rest falls through to HTBORDER.
    if ((w.style & WS_CAPTION) == WS_CAPTION && p.Y < c.Top) return HTCAPTION;
    return HTBORDER;
}

namespace {

// Sizing hit codes get the matching double-headed arrow and the client area gets the class cursor;
// every other code, the caption included, gets the plain arrow.
CursorShape CursorForHit(int ht, const Window& w) {
    switch (ht) {
    case HTLEFT:
    case HTRIGHT:
        return CursorShape::SizeWE;
    case HTTOP:
    case HTBOTTOM:
        return CursorShape::SizeNS;
    case HTTOPLEFT:
    case HTBOTTOMRIGHT:
        return CursorShape::SizeNWSE;
    case HTTOPRIGHT:
    case HTBOTTOMLEFT:
        return CursorShape::SizeNESW;
    case HTCLIENT:
        return w.cls->cursor;
    default:
        return CursorShape::Arrow;
    }
}

// edge follows the codes made from ht - 9: 1 left, 2 right, 3 top, 6 bottom, and 4, 5, 7, 8 the
// corners. Each step starts again from start, keeps the opposite edge fixed and clamps the new
// size. With a width of 300, a left edge dragged dx = 250 asks for 50, and a minimum of 100 puts
// Left at start.Right - 100.
void ApplySizeEdge(TRect& r, const TRect& start, int edge, int dx, int dy, const MINMAXINFO& mmi) {
    const bool left = edge == 1 || edge == 4 || edge == 7;
    const bool right = edge == 2 || edge == 5 || edge == 8;
    const bool top = edge == 3 || edge == 4 || edge == 5;
    const bool bottom = edge == 6 || edge == 7 || edge == 8;
    r = start;
    // The upper bound is raised to the minimum when the maximum is smaller, which keeps
    // std::clamp's lo <= hi precondition.
    auto clampW = [&](int wdt) {
        return std::clamp(wdt, mmi.ptMinTrackSize.X, std::max(mmi.ptMinTrackSize.X, mmi.ptMaxTrackSize.X));
    };
    auto clampH = [&](int hgt) {
        return std::clamp(hgt, mmi.ptMinTrackSize.Y, std::max(mmi.ptMinTrackSize.Y, mmi.ptMaxTrackSize.Y));
    };
    if (left) r.Left = start.Right - clampW(start.Width() - dx);
    if (right) r.Right = start.Left + clampW(start.Width() + dx);
    if (top) r.Top = start.Bottom - clampH(start.Height() - dy);
    if (bottom) r.Bottom = start.Top + clampH(start.Height() + dy);
}

// Covers mouse, non-client mouse and key messages. The size/move loop drops these instead of
// dispatching them, so no window acts on them during the drag.
bool IsInput(UINT m) {
    return (m >= WM_MOUSEMOVE && m <= WM_MOUSEWHEEL) || (m >= WM_NCMOUSEMOVE && m <= WM_NCMBUTTONDBLCLK) ||
           (m >= WM_KEYDOWN && m <= WM_SYSCHAR);
}

// A plain frame: a dark line round the window, a face-coloured border, a caption bar.
void DefNcPaint(Window& w) {
    // A client area covering the whole window leaves no frame to draw.
    if (w.client == TRect{0, 0, w.rect.Width(), w.rect.Height()}) return;
    HDC dc = GetWindowDC(w.Handle());
    // Clipping the client out lets the whole-window fill below paint the frame without touching
    // client pixels.
    ExcludeClipRect(dc, w.client.Left, w.client.Top, w.client.Right, w.client.Bottom);
    const TRect all{0, 0, w.rect.Width(), w.rect.Height()};
    HBRUSH face = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
    HBRUSH dark = CreateSolidBrush(GetSysColor(COLOR_3DDKSHADOW));
    FillRect(dc, &all, face);
    FrameRect(dc, &all, dark);
    // The bar needs the full caption style and a client top below row 2, so that it fits between
    // the outer line and the client.
    if ((w.style & WS_CAPTION) == WS_CAPTION && w.client.Top > 2) {
        const bool active = w.queue->active == w.Handle();
        HBRUSH bar = CreateSolidBrush(GetSysColor(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
        // The bar is 16 rows high for tool windows and 19 otherwise. It stops one row above the
        // client and never starts above row 1, inside the dark outline.
        TRect cap{w.client.Left, std::max(1, w.client.Top - ((w.exStyle & WS_EX_TOOLWINDOW) ? 16 : 19)),
                  w.client.Right, w.client.Top - 1};
        FillRect(dc, &cap, bar);
        DeleteObject(bar);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
        cap.Left += 4;
        DrawTextUtf8(dc, w.text, cap, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    }
    // Every brush created here is deleted and the window DC released on each paint, so nothing
    // lives on between calls.
    DeleteObject(face);
    DeleteObject(dark);
    ReleaseDC(w.Handle(), dc);
}

} // namespace

// Runs a modal loop bracketed by WM_ENTERSIZEMOVE and WM_EXITSIZEMOVE; it holds the capture and
// drives the window from mouse moves. The loop ends when the capture is lost, the left button is
// up, a WM_LBUTTONUP arrives or Escape is pressed. Any handler it calls may destroy the window, so
// alive is checked after each call and the loop returns 0 as soon as the window is gone.
LRESULT SizeMoveLoop(Window& win, UINT command, LPARAM startPt) {
    WindowRef w = Lookup(win.Handle());
    if (!w) return 0;
    const HWND h = w->Handle();
    // The low four bits carry the edge, 0 for a keyboard start. The caption sends SC_MOVE | 2, so
    // a move begun by a press has a nonzero edge and ends on release.
    const bool move = (command & 0xFFF0) == SC_MOVE;
    const int edge = static_cast<int>(command & 0x0F);
    // Started by a press (a caption or an edge code): it lasts while the button is down. A
    // handler that pumped the queue may have taken the release already, before the loop or
    // inside it, and no other release comes.
    const auto released = [edge] { return edge != 0 && GetKeyState(VK_LBUTTON) >= 0; };
    // The press that started the loop, not where the pointer is by now.
    TPoint start = LParamToPoint(startPt);
    if (startPt == 0) GetCursorPos(start);
    // Each step is computed from this rectangle plus the pointer's total offset, so handler
    // changes do not accumulate, and Escape restores it.
    const TRect startRect = w->rect;
    CallProc(*w, WM_ENTERSIZEMOVE, 0, 0);
    if (!w->alive) return 0;
    // Holding the capture routes the pointer's moves to this window wherever the pointer is;
    // losing it to anyone else ends the loop.
    SetCapture(h);
    auto q = w->queue;
    while (q->capture == h && !released()) {
        MSG m;
        NextMessage(*q, m, true, true);
        // WM_QUIT is posted again so the outer message loop still sees it after this one returns.
        if (m.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(m.wParam));
            break;
        }
        if (!w->alive) return 0;
        // The capture went away while the message was fetched; a non-input message is still
        // dispatched before leaving so it is not lost.
        if (q->capture != h) {
            if (!IsInput(m.message)) DispatchMessage(m);
            break;
        }
        // Only moves addressed to this window drive it. dx and dy come from m.pt in screen
        // coordinates, which stay valid while the window moves under the pointer.
        if (m.hwnd == h && m.message == WM_MOUSEMOVE) {
            const int dx = m.pt.X - start.X, dy = m.pt.Y - start.Y;
            TRect r;
            if (move) {
                r = startRect.Offset(dx, dy);
                // The handler may rewrite r, and its version is what gets placed.
                CallProc(*w, WM_MOVING, 0, reinterpret_cast<LPARAM>(&r));
                if (!w->alive) return 0;
                SetWindowPos(h, nullptr, r.Left, r.Top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            } else {
                // The limits are asked for on every move. The WM_SIZING handler may still change r
                // after clamping, and its answer is applied as it stands.
                const MINMAXINFO mmi = QueryMinMax(*w);
                if (!w->alive) return 0;
                ApplySizeEdge(r, startRect, edge, dx, dy, mmi);
                CallProc(*w, WM_SIZING, static_cast<WPARAM>(edge), reinterpret_cast<LPARAM>(&r));
                if (!w->alive) return 0;
                SetWindowPos(h, nullptr, r.Left, r.Top, r.Width(), r.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
            }
            if (!w->alive) return 0;
            continue;
        }
        if (m.message == WM_LBUTTONUP) break; // consumed: no button-up reaches the window
        // Escape puts the window back at its start rectangle, size included, even for a move.
        if (m.message == WM_KEYDOWN && m.wParam == VK_ESCAPE) {
            SetWindowPos(h, nullptr, startRect.Left, startRect.Top, startRect.Width(), startRect.Height(),
                         SWP_NOZORDER | SWP_NOACTIVATE);
            break;
        }
        // Paint, timers and other non-input traffic keep flowing during the drag, while pointer
        // and key messages are dropped.
        if (!IsInput(m.message)) DispatchMessage(m);
    }
    if (!w->alive) return 0;
    // The capture is released only if it is still this window's, so a capture taken by another
    // window is left alone.
    if (q->capture == h) ReleaseCapture();
    CallProc(*w, WM_EXITSIZEMOVE, 0, 0);
    return 0;
}

} // namespace wincore

using namespace wincore;

// A handle that names no window gives 0 for every message. The cases chain into each other: a
// caption press becomes WM_SYSCOMMAND, which runs SizeMoveLoop or sends WM_CLOSE, which destroys
// the window.
LRESULT DefWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    WindowRef w = Lookup(hwnd);
    if (!w) return 0;
    switch (msg) {
    case WM_NCCREATE:
        return TRUE;
    case WM_NCCALCSIZE:
        // A nonzero wParam means an NCCALCSIZE_PARAMS whose first rectangle is adjusted; zero
        // means lParam is a bare rectangle.
        if (wParam)
            DefNcCalcSize(*w, reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0]);
        else
            DefNcCalcSize(*w, *reinterpret_cast<TRect*>(lParam));
        return 0;
    case WM_NCHITTEST:
        return DefNcHitTest(*w, LParamToPoint(lParam));
    case WM_NCACTIVATE:
        return TRUE;
    case WM_SETCURSOR: {
        // A child first asks its parent, and a nonzero answer from any ancestor settles the
        // cursor. Otherwise the hit code in lParam's low word picks it.
        if (w->IsChild() && SendMessage(w->parent->Handle(), WM_SETCURSOR, wParam, lParam)) return TRUE;
        SetCursorShape(CursorForHit(TMouseMessage(msg, wParam, lParam).HitCode(), *w));
        return TRUE;
    }
    case WM_MOUSEACTIVATE:
        // A parent's nonzero answer is passed down as the child's own; with no answer the press
        // activates.
        if (w->IsChild()) {
            const LRESULT r = SendMessage(w->parent->Handle(), WM_MOUSEACTIVATE, wParam, lParam);
            if (r) return r;
        }
        return MA_ACTIVATE;
    case WM_NCLBUTTONDOWN: {
        // Sizing codes become edges as ht - 9, so HTLEFT (10) gives 1 and HTBOTTOMRIGHT (17) gives
        // 8, the numbers ApplySizeEdge reads.
        const int ht = TMouseMessage(msg, wParam, lParam).HitCode();
        if (ht == HTCAPTION) return SendMessage(hwnd, WM_SYSCOMMAND, SC_MOVE | 2, lParam);
        // A child answering a sizing code (a status bar's grip) sizes its top-level window.
        if (IsSizingHit(ht))
            return SendMessage(w->IsChild() ? GetAncestor(hwnd, GA_ROOT) : hwnd, WM_SYSCOMMAND,
                               SC_SIZE | (ht - 9), lParam);
        return 0;
    }
    case WM_NCLBUTTONDBLCLK:
        // A caption double-click toggles between maximized and restored, but only for windows with
        // both a system menu and a maximize box.
        if (wParam == HTCAPTION && (w->style & WS_SYSMENU) && (w->style & WS_MAXIMIZEBOX))
            return SendMessage(hwnd, WM_SYSCOMMAND, w->zoomed ? SC_RESTORE : SC_MAXIMIZE, lParam);
        return 0;
    case WM_RBUTTONUP: {
        // The right button's release is turned into WM_CONTEXTMENU at the screen point, with the
        // window itself in wParam.
        TPoint p = LParamToPoint(lParam);
        ClientToScreen(hwnd, p);
        SendMessage(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), PointToLParam(p));
        return 0;
    }
    case WM_CONTEXTMENU:
        // Context menu requests and wheel turns climb from child to parent until they reach a
        // top-level window, which answers 0 here.
        if (w->IsChild()) return SendMessage(w->parent->Handle(), WM_CONTEXTMENU, wParam, lParam);
        return 0;
    case WM_MOUSEWHEEL:
        if (w->IsChild()) return SendMessage(w->parent->Handle(), WM_MOUSEWHEEL, wParam, lParam);
        return 0;
    case WM_SYSCOMMAND:
        switch (wParam & 0xFFF0) {
        case SC_MOVE:
        case SC_SIZE:
            // The full wParam goes on, edge bits included.
            return SizeMoveLoop(*w, static_cast<UINT>(wParam), lParam);
        case SC_CLOSE:
            return SendMessage(hwnd, WM_CLOSE, 0, 0);
        case SC_MINIMIZE:
            ShowWindow(hwnd, SW_MINIMIZE);
            return 0;
        case SC_RESTORE:
            // A minimized window is left to ShowWindow. A maximized one is shown normal and its
            // zoomed flag cleared, and a plain window is left as it is.
            if (w->iconic)
                ShowWindow(hwnd, SW_RESTORE);
            else if (w->zoomed)
                ShowWindow(hwnd, SW_SHOWNORMAL), w->zoomed = false;
            return 0;
        case SC_MAXIMIZE: {
            MONITORINFO mi;
            GetMonitorInfo(MonitorFromWindow(hwnd, MONITOR_DEFAULTTONEAREST), mi);
            // zoomed is set before the window is placed because the WM_WINDOWPOSCHANGED case below
            // reads it to report SIZE_MAXIMIZED. The window fills the nearest monitor's work area.
            w->zoomed = true;
            SetWindowPos(hwnd, nullptr, mi.rcWork.Left, mi.rcWork.Top, mi.rcWork.Width(), mi.rcWork.Height(),
                         SWP_NOZORDER);
            return 0;
        }
        default:
            return 0;
        }
    case WM_CLOSE:
        DestroyWindow(hwnd);
        return 0;
    case WM_SYSKEYDOWN:
        // Bit 29 is the Alt flag RouteKey sets, so only Alt+F4 closes. It closes the top-level
        // window even when a child holds the keys.
        if (wParam == VK_F4 && (lParam & (LPARAM(1) << 29)))
            return SendMessage(GetAncestor(hwnd, GA_ROOT), WM_SYSCOMMAND, SC_CLOSE, 0);
        // Shift+F10 asks for the context menu at the keyboard's place.
        if (wParam == VK_F10 && GetKeyState(VK_SHIFT) < 0)
            SendMessage(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), MakeLParam(-1, -1));
        return 0;
    case WM_KEYUP:
        if (wParam == VK_APPS)
            SendMessage(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), MakeLParam(-1, -1));
        return 0;
    case WM_SYSKEYUP:
        // RouteKey sets altAloneUp when Alt is released with nothing pressed in between. Clearing
        // it before sending makes one release open the menu once.
        if (wParam == VK_MENU && w->queue->altAloneUp) {
            w->queue->altAloneUp = false;
            return SendMessage(GetAncestor(hwnd, GA_ROOT), WM_SYSCOMMAND, SC_KEYMENU, 0);
        }
        return 0;
    case WM_CANCELMODE:
        // Ending a mode gives up the capture only when this window holds it, which also stops a
        // running SizeMoveLoop.
        if (w->queue->capture == hwnd) ReleaseCapture();
        return 0;
    case WM_WINDOWPOSCHANGED: {
        const auto* wp = reinterpret_cast<const WINDOWPOS*>(lParam);
        // WM_MOVE reports the client origin, the window position plus the client offset.
        if (!(wp->flags & SWP_NOMOVE))
            SendMessage(hwnd, WM_MOVE, 0,
                        MakeLParam(w->rect.Left + w->client.Left, w->rect.Top + w->client.Top));
        // Get is checked again because a WM_MOVE handler may have destroyed the window. The size
        // sent is the client's, flagged maximized while zoomed.
        if (!(wp->flags & SWP_NOSIZE) && Get(hwnd))
            SendMessage(hwnd, WM_SIZE, w->zoomed ? SIZE_MAXIMIZED : SIZE_RESTORED,
                        MakeLParam(w->client.Width(), w->client.Height()));
        return 0;
    }
    case WM_SETICON: {
        // The previous handle is read before replacement and returned as the message's answer. For
        // top-level windows, the backend is told so it can show the new icon.
        HICON previous = w->icon.Get();
        w->icon = GdiRef<GdiIcon>(reinterpret_cast<HICON>(lParam));
        if (!w->IsChild()) CurrentBackend().TopLevelChanged(hwnd, wcIcon);
        return reinterpret_cast<LRESULT>(previous);
    }
    case WM_GETICON:
        return reinterpret_cast<LRESULT>(w->icon.Get());
    case WM_SETREDRAW:
        // wParam 0 turns redrawing off and any nonzero value turns it back on; either way painting
        // is flagged as possibly due.
        w->noRedraw = wParam == 0;
        PaintMayBeDue();
        return 0;
    case WM_SETTEXT:
        // A null lParam clears the text.
        w->text = lParam ? reinterpret_cast<const char*>(lParam) : "";
        if (!w->IsChild()) CurrentBackend().TopLevelChanged(hwnd, wcText);
        return TRUE;
    case WM_GETTEXT: {
        // wParam is the buffer size counting the terminator, so the text is cut to wParam - 1
        // bytes: "hello" in a 4-byte buffer copies "hel" and returns 3. A zero size or a null
        // buffer copies nothing and returns 0.
        if (!wParam || !lParam) return 0;
        const std::size_t n = std::min<std::size_t>(w->text.size(), wParam - 1);
        std::memcpy(reinterpret_cast<char*>(lParam), w->text.data(), n);
        reinterpret_cast<char*>(lParam)[n] = 0;
        return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH:
        // The length counts bytes of the stored text, without the terminator.
        return static_cast<LRESULT>(w->text.size());
    case WM_ACTIVATE:
        // Activation of a window that is not minimized gives it the focus. This is skipped when
        // the focus is already on it or inside it, or when SetFocus is the caller; SetFocus sets
        // settingFocus so it can place the focus itself.
        if (LoWord(wParam) != WA_INACTIVE && !w->iconic) {
            auto& q = *w->queue;
            if (!q.settingFocus && !(q.focus && (q.focus == hwnd || IsChild(hwnd, q.focus)))) SetFocus(hwnd);
        }
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        // Beginning and ending with nothing drawn answers the pending paint.
        BeginPaint(hwnd, ps);
        EndPaint(hwnd, ps);
        return 0;
    }
    case WM_QUERYENDSESSION:
        return TRUE;
    case WM_ERASEBKGND: {
        // wParam is the target HDC. With no class brush or no DC, nothing is erased and 0 is
        // returned; otherwise the client area is filled from its own origin and 1 is returned.
        HBRUSH brush = w->cls->background;
        if (!brush || !wParam) return 0;
        const TRect r{0, 0, w->client.Width(), w->client.Height()};
        FillRect(reinterpret_cast<HDC>(wParam), &r, brush);
        return 1;
    }
    case WM_NCPAINT:
        DefNcPaint(*w);
        return 0;
    default:
        return 0;
    }
}

} // namespace vd
