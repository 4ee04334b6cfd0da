// Activation and focus, and the order within a window's family: owned windows stay in front of
// their owner, and what would activate a disabled window activates the pop-up that takes its
// family's input instead (a modal dialog), so the dialog never ends up behind it without keys.
#include "platform/win/core/WinCore.h"

#include <algorithm>

namespace vd {
namespace wincore {
namespace {

// Owner chains are short; the bound keeps a loop made through GWL_HWNDPARENT finite.
constexpr int kMaxOwnerDepth = 32;

bool Owns(const Window& owner, const Window& w) {
    HWND o = w.owner;
    for (int i = 0; o && i < kMaxOwnerDepth; ++i) {
        if (o == owner.Handle()) return true;
        const Window* ow = Get(o);
        o = ow ? ow->owner : nullptr;
    }
    return false;
}

Window* RootOwner(Window& w) {
    Window* r = &w;
    for (int i = 0; r->owner && i < kMaxOwnerDepth; ++i) {
        Window* o = Get(r->owner);
        if (!o) break;
        r = o;
    }
    return r;
}

bool TakesActivation(const Window& c) {
    return c.alive && !c.destroying && !c.IsChild() && EffectivelyVisible(c) && EffectivelyEnabled(c) &&
           !(c.exStyle & WS_EX_NOACTIVATE) && !c.iconic;
}

} // namespace

// The family's last active pop-up, the modal dialog beside the disabled form under the
// application's window; else an enabled window the disabled one owns, else the front one of
// its family.
Window* EnabledPopup(Window& w) {
    Window* root = RootOwner(w);
    auto takes = [&](Window* c) { return c && c != &w && c->queue == w.queue && TakesActivation(*c); };
    if (Window* last = Get(root->lastActivePopup); last != root && takes(last)) return last;
    for (Window* t : TopLevels())
        if (takes(t) && Owns(w, *t)) return t;
    for (Window* t : TopLevels())
        if (takes(t) && Owns(*root, *t)) return t;
    return nullptr;
}

std::vector<HWND> KeepInFront(Window& w) {
    if (w.IsChild()) return {};
    Window* popup = EffectivelyEnabled(w) ? nullptr : EnabledPopup(w);
    if (popup && Owns(*popup, w)) popup = nullptr;
    auto& list = TopLevels();
    auto at = std::find(list.begin(), list.end(), &w);
    if (at == list.end()) return {};
    std::vector<Window*> moving;
    for (auto it = at + 1; it != list.end(); ++it)
        if (Owns(w, **it) || *it == popup || (popup && Owns(*popup, **it))) moving.push_back(*it);
    if (moving.empty()) return {};
    auto moves = [&](Window* x) { return std::find(moving.begin(), moving.end(), x) != moving.end(); };
    list.erase(std::remove_if(list.begin(), list.end(), moves), list.end());
    list.insert(std::find(list.begin(), list.end(), &w), moving.begin(), moving.end());
    std::stable_partition(list.begin(), list.end(),
                          [](Window* x) { return (x->exStyle & WS_EX_TOPMOST) != 0; });
    std::vector<HWND> out;
    for (auto it = moving.rbegin(); it != moving.rend(); ++it)
        out.push_back((*it)->Handle());
    return out;
}

void ZOrderChanged(const std::vector<HWND>& moved) {
    for (HWND h : moved)
        CurrentBackend().TopLevelChanged(h, wcZOrder);
}

void Activate(Window* w, int how) {
    if (w && !w->IsChild() && !EffectivelyEnabled(*w)) {
        // A disabled window is never the active one.
        w = EnabledPopup(*w);
        if (!w) return;
        if (w->queue->active == w->Handle()) {
            ZOrderInsert(*w, (w->exStyle & WS_EX_TOPMOST) ? HWND_TOPMOST : HWND_TOP);
            CurrentBackend().TopLevelChanged(w->Handle(), wcZOrder);
            ZOrderChanged(KeepInFront(*w));
            return;
        }
    }
    auto qp = w ? w->queue : CurrentQueue();
    ThreadQueue& q = *qp;
    const HWND newH = w ? w->Handle() : nullptr;
    const HWND oldH = q.active;
    if (oldH == newH) return;
    WindowRef neu = Lookup(newH);
    WindowRef old = Lookup(oldH);
    q.active = newH;
    if (old) {
        CallProc(*old, WM_NCACTIVATE, FALSE, 0);
        if (old->alive)
            CallProc(*old, WM_ACTIVATE, MakeWParam(WA_INACTIVE, old->iconic ? 1 : 0),
                     reinterpret_cast<LPARAM>(newH));
    }
    if (neu && neu->alive && q.active == newH) {
        RootOwner(*neu)->lastActivePopup = newH;
        ZOrderInsert(*neu, (neu->exStyle & WS_EX_TOPMOST) ? HWND_TOPMOST : HWND_TOP);
        CurrentBackend().TopLevelChanged(newH, wcZOrder);
        ZOrderChanged(KeepInFront(*neu));
        CallProc(*neu, WM_NCACTIVATE, TRUE, 0);
        if (neu->alive)
            CallProc(*neu, WM_ACTIVATE, MakeWParam(how, neu->iconic ? 1 : 0), reinterpret_cast<LPARAM>(oldH));
        if (neu->alive && q.active == newH && !q.settingFocus &&
            !(q.focus && (q.focus == newH || IsChild(newH, q.focus))))
            SetFocus(newH);
    } else if (!neu && q.focus) {
        SetFocus(nullptr);
    }
}

void ActivateAnother(Window& leaving) {
    auto ok = [&](Window* c) {
        return c && c != &leaving && c->alive && !c->destroying && EffectivelyVisible(*c) &&
               EffectivelyEnabled(*c) && !(c->exStyle & WS_EX_NOACTIVATE) && !c->iconic;
    };
    Window* next = nullptr;
    if (leaving.owner && ok(Get(leaving.owner))) next = Get(leaving.owner);
    if (!next)
        for (Window* t : TopLevels())
            if (t->queue == leaving.queue && ok(t) && !(t->exStyle & WS_EX_TOOLWINDOW)) {
                next = t;
                break;
            }
    if (leaving.queue->active == leaving.Handle()) Activate(next, WA_ACTIVE);
}

void FocusLostBy(Window& w) {
    (void)w;
    SetFocus(nullptr);
}

} // namespace wincore

using namespace wincore;

HWND SetFocus(HWND hwnd) {
    auto qp = CurrentQueue();
    ThreadQueue& q = *qp;
    const HWND old = q.focus;
    if (hwnd) {
        Window* w = Get(hwnd);
        if (!w) return nullptr;
        Window* root = Get(GetAncestor(hwnd, GA_ROOT));
        // Pop-ups that refuse activation never take the keyboard either.
        if (!root || (root->exStyle & WS_EX_NOACTIVATE)) return nullptr;
        if (!EffectivelyEnabled(*root)) {
            // The keys stay with the dialog that holds them, which comes forward.
            Activate(root, WA_ACTIVE);
            return nullptr;
        }
        if (q.active != root->Handle()) {
            q.settingFocus = true; // activation must not move the focus elsewhere first
            Activate(root, WA_ACTIVE);
            q.settingFocus = false;
            if (!Get(hwnd)) return nullptr;
        }
    }
    const HWND cur = q.focus;
    if (cur == hwnd) return old;
    q.focus = hwnd;
    if (WindowRef c = Lookup(cur)) CallProc(*c, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
    if (q.focus != hwnd) return old; // the losing window moved the focus itself
    if (WindowRef n = Lookup(hwnd)) CallProc(*n, WM_SETFOCUS, reinterpret_cast<WPARAM>(cur), 0);
    return old;
}

HWND GetFocus() {
    return CurrentQueue()->focus;
}

HWND SetActiveWindow(HWND hwnd) {
    auto q = CurrentQueue();
    const HWND old = q->active;
    Window* w = hwnd ? Get(GetAncestor(hwnd, GA_ROOT)) : nullptr;
    if (hwnd && !w) return nullptr;
    if (w && (w->exStyle & WS_EX_NOACTIVATE)) return old;
    Activate(w, WA_ACTIVE);
    return old;
}

HWND GetActiveWindow() {
    return CurrentQueue()->active;
}
BOOL SetForegroundWindow(HWND hwnd) {
    return SetActiveWindow(hwnd) || GetActiveWindow() == hwnd ? TRUE : FALSE;
}
HWND GetForegroundWindow() {
    return GetActiveWindow();
}

} // namespace vd
