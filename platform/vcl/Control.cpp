/*
 * Implements the base visual control: it holds bounds, visibility and text, lets font, colour and
 * ShowHint follow the parent, and routes messages. Perform packs a message into a TMessage and
 * sends it through WindowProc. WindowProc starts as WndProc, which adjusts mouse messages and then
 * hands them to Dispatch. Dispatch turns messages into mouse handlers, change notifications and
 * repaints, and passes the rest to DefaultHandler. A windowless control holds mouse capture
 * through its parent's window and is remembered in gCaptureControl. Bounds changes run through
 * ConstrainSize, repaint the old and new areas, then call Resize and ask the parent to realign.
 */
#include "platform/vcl/Control.h"

#include "platform/vcl/ActionClient.h"
#include "platform/vcl/ActnList.h"

#include "platform/vcl/Form.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/WinControl.h"

#include <algorithm>

namespace vd {
namespace {

// The windowless control that holds capture through its parent's window. GetCaptureControl trusts
// it only while Win32 capture still sits on that parent's handle, and Destroying clears it.
TControl* gCaptureControl = nullptr;

} // namespace

// Any cursor without a case here, including custom values, falls back to Arrow.
CursorShape CursorToShape(TCursor cursor) {
    switch (cursor) {
    case crIBeam:
        return CursorShape::IBeam;
    case crCross:
        return CursorShape::Cross;
    case crSizeNESW:
        return CursorShape::SizeNESW;
    case crSizeNS:
        return CursorShape::SizeNS;
    case crSizeNWSE:
        return CursorShape::SizeNWSE;
    case crSizeWE:
        return CursorShape::SizeWE;
    case crHourGlass:
        return CursorShape::Wait;
    case crNo:
        return CursorShape::No;
    case crHSplit:
        return CursorShape::HSplit;
    case crVSplit:
        return CursorShape::VSplit;
    case crHandPoint:
        return CursorShape::Hand;
    default:
        return CursorShape::Arrow;
    }
}

// Mouse-message key flags carry no Alt bit. Alt is read from the live keyboard state instead,
// where a negative GetKeyState value means the key is down.
TShiftState KeysToShiftState(WPARAM keys) {
    TShiftState s = 0;
    if (keys & MK_SHIFT) s |= ssShift;
    if (keys & MK_CONTROL) s |= ssCtrl;
    if (keys & MK_LBUTTON) s |= ssLeft;
    if (keys & MK_RBUTTON) s |= ssRight;
    if (keys & MK_MBUTTON) s |= ssMiddle;
    if (GetKeyState(VK_MENU) < 0) s |= ssAlt;
    return s;
}

// For key messages, bit 29 of the key data is the context code that is set while Alt is held.
// Shift and Ctrl come from the live keyboard state.
TShiftState KeyDataToShiftState(LPARAM keyData) {
    TShiftState s = 0;
    if (GetKeyState(VK_SHIFT) < 0) s |= ssShift;
    if (GetKeyState(VK_CONTROL) < 0) s |= ssCtrl;
    if (keyData & (LPARAM(1) << 29)) s |= ssAlt;
    return s;
}

// A stale gCaptureControl is ignored here rather than cleared, for example when another window
// took capture. In that case the capture window is mapped back to a control through FindControl.
TControl* GetCaptureControl() {
    if (gCaptureControl && gCaptureControl->Parent() && gCaptureControl->Parent()->HandleAllocated() &&
        GetCapture() == gCaptureControl->Parent()->WindowHandle())
        return gCaptureControl;
    if (auto* w = FindControl(GetCapture())) return w;
    return nullptr;
}

// Capture is always released and the pointer reset first, so passing null only releases. A
// windowed control captures on its own handle. A windowless one captures through its parent's
// handle, and only while that parent is showing; otherwise nothing captures.
void SetCaptureControl(TControl* control) {
    ReleaseCapture();
    gCaptureControl = nullptr;
    if (!control) return;
    if (auto* w = dynamic_cast<TWinControl*>(control)) {
        SetCapture(w->Handle());
        return;
    }
    if (control->Parent() && control->Parent()->Showing()) {
        SetCapture(control->Parent()->Handle());
        gCaptureControl = control;
    }
}

// Walks to the top of the parent chain and returns that control only if it is a TCustomForm. A
// control not yet placed on a form, or a null input, yields null.
TCustomForm* GetParentForm(TControl* control) {
    while (control && control->Parent())
        control = control->Parent();
    return dynamic_cast<TCustomForm*>(control);
}

// Outside code may replace WindowProc to hook messages. Perform falls back to WndProc if
// WindowProc is left empty.
TControl::TControl(TComponent* AOwner) : TComponent(AOwner) {
    WindowProc = [this](TMessage& m) { WndProc(m); };
    // A font change made anywhere but TakeParentLook turns ParentFont off, so a font set directly
    // stops following the parent.
    FFont.OnChange = [this](TObject*) {
        if (!FTakingParentLook) FParentFont = false;
        Perform(CM_FONTCHANGED, 0, 0);
    };
}

// Font and colour follow the parent while ParentFont / ParentColor hold.
void TControl::TakeParentLook() {
    // Without a parent there is nothing to follow, and the Parent* flags stay as they are.
    if (!FParent) return;
    // This flag keeps the Font.OnChange fired by Assign from clearing FParentFont.
    FTakingParentLook = true;
    if (FParentFont) FFont.Assign(FParent->Font());
    // ShowHintChanged runs only on a real change, so children are not notified needlessly.
    if (FParentShowHint && FShowHint != FParent->ShowHint()) {
        FShowHint = FParent->ShowHint();
        ShowHintChanged();
    }
    if (FParentColor && FColor != FParent->Color()) {
        FColor = FParent->Color();
        Perform(CM_COLORCHANGED, 0, 0);
    }
    FTakingParentLook = false;
}

void TControl::SetShowHint(bool v) {
    // Setting ShowHint directly detaches it from the parent even when the value is unchanged.
    FParentShowHint = false;
    if (v == FShowHint) return;
    FShowHint = v;
    ShowHintChanged();
}

void TControl::SetParentShowHint(bool v) {
    FParentShowHint = v;
    // Turning the flag on copies the parent's current values at once. TakeParentLook also
    // re-applies the font and colour if those still follow the parent. Turning it off keeps the
    // present values.
    if (v) TakeParentLook();
}

// Children that follow this control's ShowHint take the new value.
void TControl::ShowHintChanged() {
    Perform(CM_SHOWHINTCHANGED, 0, 0);
    // Only windowed controls have children. Each child decides in its Dispatch whether it follows,
    // and passes the change further down through its own ShowHintChanged.
    if (auto* w = dynamic_cast<TWinControl*>(this))
        for (int i = 0; i < w->ControlCount(); ++i)
            w->Controls(i)->Perform(CM_PARENTSHOWHINTCHANGED, 0, 0);
}

void TControl::SetParentFont(bool v) {
    FParentFont = v;
    if (v) TakeParentLook();
}

void TControl::SetParentColor(bool v) {
    FParentColor = v;
    if (v) TakeParentLook();
}

TControl::~TControl() {
    // Because this runs from the destructor, the TControl version of Destroying runs even for
    // derived classes.
    Destroying();
}

void TControl::Destroying() {
    if (gCaptureControl == this) gCaptureControl = nullptr;
    if (FParent) FParent->RemoveControl(this);
}

void TControl::SetParent(TWinControl* AParent) {
    // Setting the same parent again does nothing.
    if (AParent == FParent) return;
    // Walks up from the new parent. If this control is one of its ancestors, the call is dropped
    // without any change.
    for (TWinControl* p = AParent; p; p = p->Parent())
        if (p == this) return; // a control cannot sit inside itself
    // The control is removed from the old parent before being inserted into the new one; a null
    // parent only detaches it.
    if (FParent) FParent->RemoveControl(this);
    if (AParent) AParent->InsertControl(this);
}

bool TControl::CanResize(int& NewWidth, int& NewHeight) {
    // The result starts as true. The handler may veto the resize or change the proposed size
    // through the references.
    bool ok = true;
    if (OnCanResize) OnCanResize(this, NewWidth, NewHeight, ok);
    return ok;
}

void TControl::ConstrainedResize(int& MinWidth, int& MinHeight, int& MaxWidth, int& MaxHeight) {
    if (OnConstrainedResize) OnConstrainedResize(this, MinWidth, MinHeight, MaxWidth, MaxHeight);
}

// Constraints, as OnConstrainedResize may adjust them for this resize (0: no limit).
void TControl::DoConstraints(int& AWidth, int& AHeight) {
    // Working copies let OnConstrainedResize adjust the limits for this resize only, leaving
    // FConstraints untouched.
    int minW = FConstraints.MinWidth, minH = FConstraints.MinHeight;
    int maxW = FConstraints.MaxWidth, maxH = FConstraints.MaxHeight;
    ConstrainedResize(minW, minH, maxW, maxH);
    // A zero limit means none. Min is applied before max, so max wins if they conflict: min 200,
    // max 150 and width 100 give 200, then 150.
    if (minW > 0) AWidth = std::max(AWidth, minW);
    if (maxW > 0) AWidth = std::min(AWidth, maxW);
    if (minH > 0) AHeight = std::max(AHeight, minH);
    if (maxH > 0) AHeight = std::min(AHeight, maxH);
}

void TControl::ConstrainSize(int& AWidth, int& AHeight) {
    DoConstraints(AWidth, AHeight);
    // CanResize is asked only if the size still differs after the constraints. A veto restores the
    // current size, but SetBounds can still move the control.
    if ((AWidth != FWidth || AHeight != FHeight) && !CanResize(AWidth, AHeight)) {
        AWidth = FWidth;
        AHeight = FHeight;
    }
}

void TControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    ConstrainSize(AWidth, AHeight);
    // Returns early only after constraining, so a request that is clamped back to the current
    // bounds does nothing.
    if (ALeft == FLeft && ATop == FTop && AWidth == FWidth && AHeight == FHeight) return;
    const bool sized = AWidth != FWidth || AHeight != FHeight;
    // Invalidating before and after the change repaints both the vacated area and the new one on
    // the parent.
    InvalidateControl(FVisible, false);
    FLeft = ALeft;
    FTop = ATop;
    FWidth = AWidth;
    FHeight = AHeight;
    InvalidateControl(FVisible, false);
    // While FAnchorMove is set, the stored anchor origin is left as it was.
    if (!FAnchorMove) UpdateAnchorOrigin();
    // Resize fires only on a size change, but the parent realigns on any change.
    if (sized) Resize();
    RequestAlign();
}

void TControl::UpdateAnchorOrigin() {
    // Records the parent's client size and this control's bounds as the reference for anchoring.
    // Without a parent they stay as they were.
    if (!FParent) return;
    const TRect c = FParent->ClientRect();
    FAnchorParentSize = {c.Width(), c.Height()};
    FAnchorRect = BoundsRect();
}

TRect TControl::GetClientRect() const {
    // A windowless control's client area is its whole rectangle at the origin.
    return {0, 0, FWidth, FHeight};
}

void TControl::SetClientWidth(int v) {
    // Keeps the difference between full and client size: width 120, client 100 and a new client
    // width of 150 give SetWidth(170).
    SetWidth(FWidth - ClientWidth() + v);
}
void TControl::SetClientHeight(int v) {
    SetHeight(FHeight - ClientHeight() + v);
}

TPoint TControl::ClientOrigin() const {
    // Sums Left/Top up the parent chain; a parentless control's Left/Top is taken as its screen
    // position.
    if (!FParent) return {FLeft, FTop};
    const TPoint p = FParent->ClientOrigin();
    return {p.X + FLeft, p.Y + FTop};
}

TPoint TControl::ClientToScreen(TPoint p) const {
    const TPoint o = ClientOrigin();
    return {p.X + o.X, p.Y + o.Y};
}

TPoint TControl::ScreenToClient(TPoint p) const {
    const TPoint o = ClientOrigin();
    return {p.X - o.X, p.Y - o.Y};
}

void TControl::SetVisible(bool v) {
    if (v == FVisible) return;
    // Hiding invalidates while the control is still marked visible, and showing invalidates after
    // it is marked. In both cases the control's area on the parent gets repainted.
    if (!v) InvalidateControl(true, false);
    FVisible = v;
    if (v) InvalidateControl(true, false);
    // WParam carries the new state as 1 or 0.
    Perform(CM_VISIBLECHANGED, v ? 1 : 0, 0);
    RequestAlign();
}

void TControl::SetEnabled(bool v) {
    if (v == FEnabled) return;
    FEnabled = v;
    Perform(CM_ENABLEDCHANGED, 0, 0);
}

void TControl::SetAlign(TAlign v) {
    const TAlign old = FAlign;
    FAlign = v;
    // Moving from alNone to an alignment records the anchor origin first. The parent realigns on
    // every call, even when the value is unchanged.
    if (old == alNone && v != alNone && FParent) UpdateAnchorOrigin();
    RequestAlign();
}

void TControl::SetAnchors(TAnchors v) {
    FAnchors = v;
    // Re-recording the origin makes the new anchors measure from the current position.
    UpdateAnchorOrigin();
}

void TControl::SetText(const String& v) {
    if (v == FText) return;
    FText = v;
    Perform(CM_TEXTCHANGED, 0, 0);
}

void TControl::SetColor(TColor v) {
    // Setting Color directly detaches it from the parent's colour, even when the value is
    // unchanged.
    FParentColor = false;
    if (v == FColor) return;
    FColor = v;
    Perform(CM_COLORCHANGED, 0, 0);
}

void TControl::SetPopupMenu(TPopupMenu* v) {
    FPopupMenu = v;
}

LRESULT TControl::Perform(UINT Msg, WPARAM WParam, LPARAM LParam) {
    // Result starts at 0 and is whatever the handler leaves in it.
    TMessage m{Msg, WParam, LParam, 0};
    if (WindowProc)
        WindowProc(m);
    else
        WndProc(m);
    return m.Result;
}

void TControl::WndProc(TMessage& Message) {
    // This range covers the client-area mouse messages from move to middle double-click.
    if (Message.Msg >= WM_MOUSEMOVE && Message.Msg <= WM_MBUTTONDBLCLK) {
        // Without csDoubleClicks a double click is a plain press.
        if (!(FControlStyle & csDoubleClicks) &&
            (Message.Msg == WM_LBUTTONDBLCLK || Message.Msg == WM_RBUTTONDBLCLK ||
             Message.Msg == WM_MBUTTONDBLCLK))
            Message.Msg -= WM_LBUTTONDBLCLK - WM_LBUTTONDOWN;
        // csLButtonDown is set on a left press or double-click and cleared on the left release.
        if (Message.Msg == WM_LBUTTONDOWN || Message.Msg == WM_LBUTTONDBLCLK) FControlState |= csLButtonDown;
        if (Message.Msg == WM_LBUTTONUP) FControlState &= ~csLButtonDown;
    }
    Dispatch(Message);
}

bool TControl::DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) {
    // OnMouseWheel runs first. Only if it leaves the wheel unhandled does the sign pick a side:
    // negative goes to Down, zero or positive to Up.
    bool handled = false;
    if (OnMouseWheel) OnMouseWheel(this, Shift, WheelDelta, MousePos, handled);
    if (!handled)
        handled = WheelDelta < 0 ? DoMouseWheelDown(Shift, MousePos) : DoMouseWheelUp(Shift, MousePos);
    return handled;
}

bool TControl::DoMouseWheelDown(TShiftState Shift, TPoint MousePos) {
    bool handled = false;
    if (OnMouseWheelDown) OnMouseWheelDown(this, Shift, MousePos, handled);
    return handled;
}

bool TControl::DoMouseWheelUp(TShiftState Shift, TPoint MousePos) {
    bool handled = false;
    if (OnMouseWheelUp) OnMouseWheelUp(this, Shift, MousePos, handled);
    return handled;
}

void TControl::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case CM_PARENTSHOWHINTCHANGED:
        // A child follows only while ParentShowHint holds. ShowHintChanged then passes the change
        // on to its own children.
        if (FParentShowHint && FParent && FShowHint != FParent->ShowHint()) {
            FShowHint = FParent->ShowHint();
            ShowHintChanged();
        }
        return;
    case CM_MOUSEWHEEL:
        // The low word of WParam holds key flags and the high word a signed wheel delta, so 0xFF88
        // read as int16 is -120, a downward turn. Result is 1 when handled.
        Message.Result =
            DoMouseWheel(KeysToShiftState(LoWord(Message.WParam)),
                         static_cast<std::int16_t>(HiWord(Message.WParam)), LParamToPoint(Message.LParam))
                ? 1
                : 0;
        return;
    case WM_LBUTTONDOWN:
        WMMouseDown(Message, mbLeft, 0);
        return;
    case WM_LBUTTONDBLCLK:
        WMMouseDown(Message, mbLeft, ssDouble);
        return;
    case WM_RBUTTONDOWN:
        WMMouseDown(Message, mbRight, 0);
        return;
    case WM_RBUTTONDBLCLK:
        WMMouseDown(Message, mbRight, ssDouble);
        return;
    case WM_MBUTTONDOWN:
        WMMouseDown(Message, mbMiddle, 0);
        return;
    case WM_MBUTTONDBLCLK:
        WMMouseDown(Message, mbMiddle, ssDouble);
        return;
    case WM_LBUTTONUP:
        WMMouseUp(Message, mbLeft);
        return;
    case WM_RBUTTONUP:
        WMMouseUp(Message, mbRight);
        return;
    case WM_MBUTTONUP:
        WMMouseUp(Message, mbMiddle);
        return;
    case WM_MOUSEMOVE:
        WMMouseMove(Message);
        return;
    case WM_CONTEXTMENU:
        WMContextMenu(Message);
        return;
    case CM_MOUSEENTER:
        if (OnMouseEnter) OnMouseEnter(this);
        return;
    case CM_MOUSELEAVE:
        if (OnMouseLeave) OnMouseLeave(this);
        return;
    case CM_PARENTFONTCHANGED:
    case CM_PARENTCOLORCHANGED:
        // Both notices re-run TakeParentLook, which copies every property that still follows the
        // parent.
        TakeParentLook();
        return;
    case CM_ENABLEDCHANGED:
    case CM_COLORCHANGED:
    case CM_TEXTCHANGED:
    case CM_FONTCHANGED:
        // These state changes only need a repaint.
        Invalidate();
        return;
    case CM_HITTEST:
        // A windowless control claims its whole area as client for hit testing.
        Message.Result = HTCLIENT;
        return;
    case CM_CHANGED:
        return;
    default:
        // Everything else goes to DefaultHandler.
        DefaultHandler(Message);
    }
}

void TControl::DefaultHandler(TMessage& Message) {
    // Only paint and erase get an explicit 0; every other message keeps the Result it already has.
    if (Message.Msg == WM_PAINT || Message.Msg == WM_ERASEBKGND) Message.Result = 0;
}

void TControl::WMMouseDown(TMessage& Message, TMouseButton Button, TShiftState Shift) {
    DefaultHandler(Message);
    // With csCaptureMouse the press takes capture, so moves and the release still arrive after the
    // pointer leaves the control.
    if (FControlStyle & csCaptureMouse) SetMouseCapture(true);
    if (Button == mbLeft) {
        // A double-click fires DblClick but does not mark csClicked, so the release that follows
        // produces no Click.
        if (Shift & ssDouble) {
            if (FControlStyle & csClickEvents) DblClick();
        } else if (FControlStyle & csClickEvents) {
            FControlState |= csClicked;
        }
    }
    const TPoint p = LParamToPoint(Message.LParam);
    // The button and key flags from WParam are combined with ssDouble for double-clicks.
    MouseDown(Button, KeysToShiftState(Message.WParam) | Shift, p.X, p.Y);
}

void TControl::WMMouseUp(TMessage& Message, TMouseButton Button) {
    DefaultHandler(Message);
    // Capture is released before Click runs.
    if (FControlStyle & csCaptureMouse) SetMouseCapture(false);
    const TPoint p = LParamToPoint(Message.LParam);
    // Click fires only if the release lands inside the client area. Press, drag out and release
    // gives no Click, and the flag is cleared either way.
    if (Button == mbLeft && (FControlState & csClicked)) {
        FControlState &= ~csClicked;
        if (ClientRect().Contains(p)) Click();
    }
    MouseUp(Button, KeysToShiftState(Message.WParam), p.X, p.Y);
}

void TControl::WMMouseMove(TMessage& Message) {
    DefaultHandler(Message);
    const TPoint p = LParamToPoint(Message.LParam);
    MouseMove(KeysToShiftState(Message.WParam), p.X, p.Y);
}

void TControl::DoContextPopup(TPoint MousePos, bool& Handled) {
    if (OnContextPopup) OnContextPopup(this, MousePos, Handled);
}

void TControl::WMContextMenu(TMessage& Message) {
    const TPoint screen = LParamToPoint(Message.LParam);
    // The LParam holds screen coordinates, and (-1,-1) marks a menu request from the keyboard. In
    // that case the point is passed to the handler unchanged rather than converted to client
    // coordinates.
    const bool keyboard = screen.X == -1 && screen.Y == -1;
    bool handled = false;
    DoContextPopup(keyboard ? screen : ScreenToClient(screen), handled);
    if (handled) {
        Message.Result = 1;
        return;
    }
    // The popup needs screen coordinates; a keyboard request opens it at the control's top-left
    // corner on screen.
    if (FPopupMenu && FPopupMenu->AutoPopup()) {
        TPoint p = LParamToPoint(Message.LParam);
        if (p.X == -1 && p.Y == -1) p = ClientToScreen({0, 0});
        FPopupMenu->SetPopupComponent(this);
        FPopupMenu->Popup(p.X, p.Y);
        Message.Result = 1;
        return;
    }
    DefaultHandler(Message);
}

void TControl::Click() {
    ClickOrExecute(OnClick, this, FActionLink);
}

TBasicAction* TControl::Action() const {
    return LinkedAction(FActionLink);
}

void TControl::SetAction(TBasicAction* action) {
    LinkAction(FActionLink, action, [this](TBasicAction* a) { ActionChange(a); });
}

void TControl::ActionChange(TBasicAction* Sender) {
    auto* a = dynamic_cast<TCustomAction*>(Sender);
    // Only a TCustomAction is copied; other actions are ignored. The caption is copied only under
    // csSetCaption, and each setter sends its own notification when the value changes.
    if (!a) return;
    if (FControlStyle & csSetCaption) SetCaption(a->Caption());
    SetEnabled(a->Enabled());
    SetHint(a->Hint());
    SetVisible(a->Visible());
}

void TControl::DblClick() {
    if (OnDblClick) OnDblClick(this);
}

void TControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (OnMouseDown) OnMouseDown(this, Button, Shift, X, Y);
}

void TControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (OnMouseUp) OnMouseUp(this, Button, Shift, X, Y);
}

void TControl::MouseMove(TShiftState Shift, int X, int Y) {
    if (OnMouseMove) OnMouseMove(this, Shift, X, Y);
}

void TControl::Resize() {
    if (OnResize) OnResize(this);
}

void TControl::RequestAlign() {
    // A windowless control realigns through its parent; without a parent nothing happens.
    if (FParent) FParent->Realign();
}

bool TControl::IsControlVisibleOnScreen() const {
    // A parentless control never counts as on screen, even when Visible is true.
    if (!FVisible) return false;
    if (!FParent) return false;
    return FParent->Showing();
}

void TControl::InvalidateControl(bool isVisible, bool isOpaque) {
    // Painting happens on the parent's window, so nothing is invalidated until the parent has a
    // handle.
    if (!isVisible || !FParent || !FParent->HandleAllocated()) return;
    const TRect r = BoundsRect();
    // The bounds are in the parent's client coordinates. The background is erased unless the
    // control is opaque, either by the argument or by csOpaque.
    InvalidateRect(FParent->WindowHandle(), &r, !(isOpaque || (FControlStyle & csOpaque)) ? TRUE : FALSE);
}

void TControl::Invalidate() {
    // Passing FVisible makes hidden controls skip invalidation.
    InvalidateControl(FVisible, (FControlStyle & csOpaque) != 0);
}

void TControl::Update() {
    if (FParent) FParent->Update();
}

// Opaque windowless controls paint at once on the parent's surface; transparent ones let the
// parent and the siblings below paint first.
void TControl::Repaint() {
    // Hidden or parentless controls, and those whose parent has no handle, are not repainted.
    if (!FVisible || !FParent || !FParent->HandleAllocated()) return;
    // The parent's Update then paints the invalidated area now instead of waiting for the next
    // paint message.
    Invalidate();
    FParent->Update();
}

void TControl::BringToFront() {
    if (!FParent) return;
    auto& v = FParent->FControls;
    // Removing before inserting keeps a single entry. The parent's FControls order is the order
    // among windowless siblings, and this call moves the control to the end.
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
    v.push_back(this);
    Invalidate();
}

void TControl::SendToBack() {
    if (!FParent) return;
    auto& v = FParent->FControls;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
    // The same move, but to the front of the list.
    v.insert(v.begin(), this);
    Invalidate();
}

bool TControl::MouseCapture() const {
    // True only when GetCaptureControl resolves to this control.
    return GetCaptureControl() == this;
}

void TControl::SetMouseCapture(bool v) {
    // Nothing happens when the state already matches, so releasing clears capture only when this
    // control holds it.
    if (MouseCapture() == v) return;
    SetCaptureControl(v ? this : nullptr);
}

} // namespace vd
