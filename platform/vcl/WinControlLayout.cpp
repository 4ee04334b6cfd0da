// Tab order, focus navigation, broadcasting and the alignment of children.
#include "platform/vcl/Form.h"
#include "platform/vcl/WinControl.h"

#include <algorithm>

namespace vd {

// Counts only windowed siblings before this one. With children [label, edit, button], where the
// label has no window, the button's TabOrder is 1. Returns -1 without a parent or when this is not
// in the list.
int TWinControl::TabOrder() const {
    if (!FParent) return -1;
    int i = 0;
    for (TControl* c : FParent->FControls) {
        if (c == this) return i;
        if (c->HasWindow()) ++i;
    }
    return -1;
}

void TWinControl::SetTabOrder(int v) {
    // The control is removed and reinserted before the windowed child now at index v, so
    // windowless siblings keep their places. A negative v, or one past the last windowed child,
    // puts it at the end.
    if (!FParent) return;
    auto& list = FParent->FControls;
    list.erase(std::find(list.begin(), list.end(), this));
    int i = 0;
    auto pos = list.begin();
    for (; pos != list.end(); ++pos) {
        if (!(*pos)->HasWindow()) continue;
        if (i == v) break;
        ++i;
    }
    list.insert(pos, this);
}

// Depth first, each control before its own children, in FControls order; children that are not
// TWinControl are skipped.
void TWinControl::GetTabOrderList(std::vector<TWinControl*>& list) {
    for (TControl* c : FControls) {
        auto* w = dynamic_cast<TWinControl*>(c);
        if (!w) continue;
        list.push_back(w);
        w->GetTabOrderList(list);
    }
}

TWinControl* TWinControl::FindNextControl(TWinControl* cur, bool goForward, bool checkTabStop,
                                          bool checkParent) {
    std::vector<TWinControl*> list;
    GetTabOrderList(list);
    if (list.empty()) return nullptr;
    const int n = static_cast<int>(list.size());
    // The last occurrence of cur is taken. When cur is absent, starting at n-1 going forward (or 0
    // going backward) makes the first step land on index 0 (or n-1).
    int start = -1;
    for (int i = 0; i < n; ++i)
        if (list[i] == cur) start = i;
    if (start < 0) start = goForward ? n - 1 : 0;
    int i = start;
    // At most n steps go once around the list; meeting cur again means no other control qualified,
    // so nullptr is returned.
    for (int k = 0; k < n; ++k) {
        i = goForward ? (i + 1) % n : (i - 1 + n) % n;
        TWinControl* c = list[i];
        if (c == cur) break;
        if (c->CanFocus() && (!checkTabStop || c->TabStop()) && (!checkParent || c->Parent() == this))
            return c;
    }
    return nullptr;
}

void TWinControl::SelectNext(TWinControl* cur, bool goForward, bool checkTabStop) {
    // When tab stops are ignored, only direct children of this control qualify.
    if (TWinControl* next = FindNextControl(cur, goForward, checkTabStop, !checkTabStop)) next->SetFocus();
}

bool TWinControl::CanFocus() const {
    TCustomForm* form = GetParentForm(const_cast<TWinControl*>(this));
    // Without a parent form only this control's own flags count; inside a form every ancestor up
    // the parent chain must also be visible and enabled.
    if (!form) return FVisible && FEnabled;
    for (const TControl* c = this; c; c = c->Parent())
        if (!c->Visible() || !c->Enabled()) return false;
    return true;
}

bool TWinControl::Focused() const {
    // A control without a handle is never focused.
    return FHandle && GetFocus() == FHandle;
}

void TWinControl::SetFocus() {
    TCustomForm* form = GetParentForm(this);
    // Inside a form, focus goes through the form's FocusControl. A form focusing itself first
    // clears its focused control, then takes the window focus directly.
    if (form && form != this)
        form->FocusControl(this);
    else if (form)
        form->FocusControl(nullptr), ::vd::SetFocus(Handle());
    else
        ::vd::SetFocus(Handle());
}

void TWinControl::Broadcast(TMessage& Message) {
    // Iterating a copy lets handlers add or remove children; each child is checked against the
    // live list, so one removed earlier in the broadcast gets no message. The first nonzero Result
    // stops the broadcast.
    for (TControl* c : std::vector<TControl*>(FControls)) {
        if (std::find(FControls.begin(), FControls.end(), c) == FControls.end()) continue;
        c->WindowProc(Message);
        if (Message.Result != 0) return;
    }
}

void TWinControl::DisableAlign() {
    ++FAlignLevel;
}

void TWinControl::EnableAlign() {
    // DisableAlign and EnableAlign nest; only the call that brings the level back to zero
    // realigns, and requests made in between were only marked pending.
    if (--FAlignLevel == 0) Realign();
}

void TWinControl::Realign() {
    // A control being destroyed is not aligned.
    if (ComponentState() & csDestroying) return;
    if (FAlignLevel > 0 || FInAlign) {
        // A child that shows, hides or resizes a sibling while it is being placed (a grid and
        // its scroll bar) asks here; the pass under way was planned without that change.
        FAlignPending = true;
        return;
    }
    // FInAlign turns Realign calls made during AlignControls into pending requests instead of
    // reentering.
    FInAlign = true;
    try {
        // Bounded: controls that keep changing each other must not hang the loop.
        for (int pass = 0; pass < MaxAlignPasses; ++pass) {
            // Cleared before each pass, so only requests made during this pass cause another, up
            // to MaxAlignPasses passes.
            FAlignPending = false;
            TRect r = GetClientRect();
            AdjustClientRect(r);
            AlignControls(nullptr, r);
            if (!FAlignPending) break;
        }
    } catch (...) {
        // The flag is cleared on an exception too, or every later Realign would only be marked
        // pending.
        FInAlign = false;
        throw;
    }
    // A request still pending after the last allowed pass is dropped.
    FAlignPending = false;
    FInAlign = false;
}

void TWinControl::AdjustClientRect(TRect& Rect) {
    (void)Rect;
}

namespace {

// Within one alignment the control nearest the edge being filled goes first; among alBottom
// controls, for example, the one whose bottom edge is lowest.
bool Before(const TControl* a, const TControl* b, TAlign align) {
    switch (align) {
    case alTop:
        return a->Top() < b->Top();
    case alBottom:
        return a->Top() + a->Height() > b->Top() + b->Height();
    case alLeft:
        return a->Left() < b->Left();
    case alRight:
        return a->Left() + a->Width() > b->Left() + b->Width();
    default:
        return false;
    }
}

} // namespace

void TWinControl::AlignControls(TControl* AControl, TRect& Rect) {
    (void)AControl;
    // Edges are filled in a fixed order (top, bottom, left, right), with alClient last taking what
    // is left; each placed control shrinks Rect from its side. For a client of 0,0,200,100 with a
    // 20-high top bar, the bar gets 0,0,200,20 and Rect.Top becomes 20, so a left panel 50 wide
    // then gets left 0, top 20, 50 wide, 80 high.
    for (TAlign align : {alTop, alBottom, alLeft, alRight, alClient}) {
        std::vector<TControl*> list;
        for (TControl* c : FControls)
            if (c->Align() == align && c->Visible()) list.push_back(c);
        // stable_sort keeps FControls order among ties.
        std::stable_sort(list.begin(), list.end(),
                         [align](TControl* a, TControl* b) { return Before(a, b, align); });
        for (TControl* c : list) {
            // Width and height are clamped at zero when earlier controls have used up more than
            // the space.
            const int w = std::max(0, Rect.Width()), h = std::max(0, Rect.Height());
            c->FAnchorMove = true;
            switch (align) {
            case alTop:
                c->SetBounds(Rect.Left, Rect.Top, w, c->Height());
                Rect.Top += c->Height();
                break;
            case alBottom:
                c->SetBounds(Rect.Left, Rect.Bottom - c->Height(), w, c->Height());
                Rect.Bottom -= c->Height();
                break;
            case alLeft:
                c->SetBounds(Rect.Left, Rect.Top, c->Width(), h);
                Rect.Left += c->Width();
                break;
            case alRight:
                c->SetBounds(Rect.Right - c->Width(), Rect.Top, c->Width(), h);
                Rect.Right -= c->Width();
                break;
            default:
                c->SetBounds(Rect.Left, Rect.Top, w, h);
                break;
            }
            c->FAnchorMove = false;
        }
    }
    // Anchored controls follow the parent's size.
    const TRect client = GetClientRect();
    for (TControl* c : FControls) {
        // Only unaligned controls with a recorded parent size are adjusted. The size difference is
        // applied to the recorded FAnchorRect, not to the current bounds, so repeated passes do
        // not accumulate.
        if (c->Align() != alNone || c->FAnchorParentSize == TSize{}) continue;
        const int dw = client.Width() - c->FAnchorParentSize.cx,
                  dh = client.Height() - c->FAnchorParentSize.cy;
        const TRect o = c->FAnchorRect;
        const TAnchors a = c->Anchors();
        int l = o.Left, t = o.Top, wd = o.Width(), ht = o.Height();
        // Anchored on both sides, the control stretches with the parent; anchored on the far side
        // only, it moves. For a recorded parent width of 300 that is now 340, akLeft with akRight
        // adds 40 to the width, while akRight alone adds 40 to Left.
        if ((a & akRight) && (a & akLeft))
            wd += dw;
        else if (a & akRight)
            l += dw;
        if ((a & akBottom) && (a & akTop))
            ht += dh;
        else if (a & akBottom)
            t += dh;
        c->FAnchorMove = true;
        c->SetBounds(l, t, wd, ht);
        c->FAnchorMove = false;
    }
}

} // namespace vd
