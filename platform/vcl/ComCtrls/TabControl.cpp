/*
 * Implements a tab strip whose captions live in the owned FTabs string list. Any edit to that list
 * calls TabsChanged, which keeps FTabIndex and FFirstVisible in range and relayouts. Tab geometry
 * is computed on demand: RowThickness and TabSize measure text with the control's font, TabRect
 * lays tabs end to end from FFirstVisible along the edge named by FTabPosition, and DisplayRect is
 * the client area minus that row. User input (mouse, arrows, Ctrl+Tab) goes through SelectTab,
 * which asks CanChange before and calls Change after. Tab-control messages are answered from the
 * same state.
 */
#include "platform/vcl/ComCtrls/TabControl.h"

#include "platform/gfx/Gdi.h"
#include "platform/vcl/PropValue.h"
#include "platform/vcl/PropertyTable.h"

#include <algorithm>

namespace vd {
namespace {

constexpr int kPadding = 6;  // each side of a caption
constexpr int kImageGap = 3; // between an image and the caption

} // namespace

TCustomTabControl::TCustomTabControl(TComponent* AOwner)
    : TWinControl(AOwner), FTabs(std::make_unique<TStringList>()) {
    // Default size for a new control; properties read later can override it.
    FWidth = 289;
    FHeight = 193;
    FTabStop = true;
    FColor = clBtnFace;
    FControlStyle |= csAcceptsControls;
    // Every edit to the caption list, from any caller, goes through TabsChanged.
    FTabs->OnChange = [this](TObject*) { TabsChanged(); };
}

TCustomTabControl::~TCustomTabControl() {
    // The list outlives this body as a member, so its callback is cleared to keep it from reaching
    // a control already being destroyed.
    FTabs->OnChange = nullptr;
    Destroying();
}

void TCustomTabControl::TabsChanged() {
    // Keeps the selection valid after the list changes: shrinking from 5 tabs to 3 with index 4
    // gives 2, an empty list gives -1, and -1 with tabs present becomes 0.
    if (FTabIndex >= FTabs->Count()) FTabIndex = FTabs->Count() - 1;
    if (FTabIndex < 0 && FTabs->Count() > 0) FTabIndex = 0;
    FFirstVisible = std::clamp(FFirstVisible, 0, std::max(0, FTabs->Count() - 1));
    Realign();
    Invalidate();
}

void TCustomTabControl::SetTabIndex(int v) {
    // -1 is allowed and clears the selection; out-of-range values are ignored. Unlike SelectTab,
    // no CanChange or Change fires.
    if (v < -1 || v >= FTabs->Count() || v == FTabIndex) return;
    FTabIndex = v;
    ScrollIntoView(v);
    Invalidate();
}

void TCustomTabControl::SetTabPosition(TTabPosition v) {
    FTabPosition = v;
    TabsChanged();
}

void TCustomTabControl::SetTabHeight(int v) {
    FTabHeight = std::max(0, v);
    TabsChanged();
}

void TCustomTabControl::SetTabWidth(int v) {
    FTabWidth = std::max(0, v);
    TabsChanged();
}

void TCustomTabControl::SetImages(TCustomImageList* v) {
    FImages = v;
    TabsChanged();
}

void TCustomTabControl::SetFirstVisible(int v) {
    v = std::clamp(v, 0, std::max(0, FTabs->Count() - 1));
    if (v == FFirstVisible) return;
    FFirstVisible = v;
    Invalidate();
}

int TCustomTabControl::GetImageIndex(int TabIndex) {
    int index = TabIndex;
    if (OnGetImageIndex) OnGetImageIndex(this, TabIndex, index);
    return index;
}

int TCustomTabControl::RowThickness() {
    // A positive TabHeight overrides the measured height.
    if (FTabHeight > 0) return FTabHeight;
    // A memory DC with the control's font selected is used to read the text height without a
    // window DC.
    HDC dc = CreateCompatibleDC(nullptr);
    SelectObject(dc, reinterpret_cast<HGDIOBJ>(FFont.Handle()));
    TEXTMETRICA tm;
    GetTextMetricsA(dc, &tm);
    DeleteDC(dc);
    int h = tm.tmHeight + kPadding;
    // e.g. a text height of 13 gives 19, and a 16-pixel image list raises it to max(19, 22) = 22.
    if (FImages) h = std::max(h, FImages->Height() + kPadding);
    return h;
}

TSize TCustomTabControl::TabSize(int index) {
    const int thick = RowThickness();
    // A positive TabWidth makes every tab that wide.
    if (FTabWidth > 0) return {FTabWidth, thick};
    HDC dc = CreateCompatibleDC(nullptr);
    SelectObject(dc, reinterpret_cast<HGDIOBJ>(FFont.Handle()));
    int w = TextExtent(dc, FTabs->Strings(index)).cx + 2 * kPadding;
    DeleteDC(dc);
    // GetImageIndex is virtual, so a subclass decides per tab whether an image adds room: text 40
    // wide with 16-pixel images gives 40 + 12 + 16 + 3 = 71.
    if (FImages && GetImageIndex(index) >= 0) w += FImages->Width() + kImageGap;
    return {w, thick};
}

TRect TCustomTabControl::TabRect(int index) {
    if (index < 0 || index >= FTabs->Count()) return {};
    int start = 0;
    // Offsets are measured from the first visible tab, so tabs scrolled off before it get negative
    // starts: with FFirstVisible 2, tab 0 starts at -(width0 + width1).
    for (int i = FFirstVisible; i < index; ++i)
        start += TabSize(i).cx;
    for (int i = index; i < FFirstVisible; ++i)
        start -= TabSize(i).cx;
    const TSize size = TabSize(index);
    const TRect c = ClientRect();
    switch (FTabPosition) {
    case tpTop:
        return {start, 0, start + size.cx, size.cy};
    case tpBottom:
        return {start, c.Bottom - size.cy, start + size.cx, c.Bottom};
    // Side tabs swap axes: the row thickness becomes the x extent and the tab's length runs down.
    case tpLeft:
        return {0, start, size.cy, start + size.cx};
    case tpRight:
        return {c.Right - size.cy, start, c.Right, start + size.cx};
    }
    return {};
}

TRect TCustomTabControl::DisplayRect() {
    TRect r = ClientRect();
    // With no tabs there is no tab row, so the whole client area is available.
    if (FTabs->Count() == 0) return r;
    const int t = RowThickness();
    switch (FTabPosition) {
    case tpTop:
        r.Top += t;
        break;
    case tpBottom:
        r.Bottom -= t;
        break;
    case tpLeft:
        r.Left += t;
        break;
    case tpRight:
        r.Right -= t;
        break;
    }
    return r;
}

void TCustomTabControl::AdjustClientRect(TRect& Rect) {
    Rect = DisplayRect();
}

int TCustomTabControl::IndexOfTabAt(int X, int Y) {
    for (int i = 0; i < FTabs->Count(); ++i) {
        // Tabs are tested in list order; -1 when the point misses every tab.
        if (TabRect(i).Contains(X, Y)) return i;
    }
    return -1;
}

void TCustomTabControl::ScrollIntoView(int index) {
    // A negative index, meaning no selection, leaves the scroll position alone.
    if (index < 0) return;
    // A tab before the first visible one becomes the first visible one.
    if (index < FFirstVisible) {
        SetFirstVisible(index);
        return;
    }
    const TRect c = ClientRect();
    const int limit = Vertical() ? c.Bottom : c.Right;
    // Otherwise the strip advances one tab at a time until the tab's far edge fits within the
    // client area, or until the tab is itself the first visible one.
    while (FFirstVisible < index && (Vertical() ? TabRect(index).Bottom : TabRect(index).Right) > limit)
        SetFirstVisible(FFirstVisible + 1);
}

bool TCustomTabControl::FocusInside() const {
    // True when the focused window is this control or one of its children.
    const TWinControl* f = FindControl(GetFocus());
    return f && ContainsControl(f);
}

bool TCustomTabControl::CanChange() {
    bool allow = true;
    // An OnChanging handler can clear allow to veto the switch.
    if (OnChanging) OnChanging(this, allow);
    return allow;
}

void TCustomTabControl::Change() {
    if (OnChange) OnChange(this);
}

bool TCustomTabControl::SelectTab(int index) {
    // Returns false for an index out of range, the current tab or a vetoed change. CanChange runs
    // before FTabIndex moves, so handlers still see the old tab.
    if (index < 0 || index >= FTabs->Count() || index == FTabIndex) return false;
    if (!CanChange()) return false;
    FTabIndex = index;
    ScrollIntoView(index);
    Invalidate();
    Change();
    return true;
}

void TCustomTabControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (Button == mbLeft) {
        if (CanFocus() && !Focused()) SetFocus();
        // A click outside every tab gives -1, which SelectTab rejects.
        SelectTab(IndexOfTabAt(X, Y));
    }
    TWinControl::MouseDown(Button, Shift, X, Y);
}

void TCustomTabControl::KeyDown(Word& Key, TShiftState Shift) {
    TWinControl::KeyDown(Key, Shift);
    // Up and Down act only for side tabs. The key is cleared even at either end, so arrows are
    // consumed there too.
    if (Key == VK_LEFT || (Key == VK_UP && Vertical())) {
        if (FTabIndex > 0) SelectTab(FTabIndex - 1);
        Key = 0;
    } else if (Key == VK_RIGHT || (Key == VK_DOWN && Vertical())) {
        if (FTabIndex + 1 < FTabs->Count()) SelectTab(FTabIndex + 1);
        Key = 0;
    }
}

void TCustomTabControl::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case CM_DIALOGKEY:
        // Ctrl+Tab cycles the tabs while the focus is inside the control.
        if (Message.WParam == VK_TAB && GetKeyState(VK_CONTROL) < 0 && FTabs->Count() > 0 && FocusInside()) {
            const int n = FTabs->Count();
            // Shift steps back by n-1 mod n: with n=4 at tab 0 it goes to 3. With no selection, -1
            // counts as 0, so forward lands on tab 1.
            const int step = GetKeyState(VK_SHIFT) < 0 ? n - 1 : 1;
            SelectTab((std::max(FTabIndex, 0) + step) % n);
            Message.Result = 1;
            return;
        }
        TWinControl::Dispatch(Message);
        return;
    case WM_GETDLGCODE:
        // Asking for arrow keys keeps dialog navigation from taking them before KeyDown sees them.
        Message.Result = DLGC_WANTARROWS;
        return;
    case WM_HSCROLL:
    case WM_VSCROLL:
        // Only the final thumb position scrolls the strip.
        if (ScrollCode(Message.WParam) == SB_THUMBPOSITION) SetFirstVisible(ScrollPos(Message.WParam));
        return;
    case TCM_GETITEMCOUNT:
        Message.Result = FTabs->Count();
        return;
    case TCM_GETCURSEL:
        Message.Result = FTabIndex;
        return;
    case TCM_SETCURSEL: {
        const int old = FTabIndex;
        // Narrowing through int32 turns a -1 sent in a wide WPARAM back into -1. The previous
        // index is returned.
        SetTabIndex(static_cast<int>(static_cast<std::int32_t>(Message.WParam)));
        Message.Result = old;
        return;
    }
    case TCM_GETITEMRECT:
        if (Message.LParam)
            *reinterpret_cast<TRect*>(Message.LParam) = TabRect(static_cast<int>(Message.WParam));
        Message.Result = TRUE;
        return;
    case TCM_HITTEST: {
        // A null point tests (0, 0).
        const TPoint p = Message.LParam ? *reinterpret_cast<const TPoint*>(Message.LParam) : TPoint{};
        Message.Result = IndexOfTabAt(p.X, p.Y);
        return;
    }
    case TCM_SETITEMSIZE:
        // The low word carries the width and the high word the height.
        SetTabWidth(LoWord(static_cast<std::uintptr_t>(Message.LParam)));
        SetTabHeight(HiWord(static_cast<std::uintptr_t>(Message.LParam)));
        return;
    case TCM_ADJUSTRECT:
        // Only the FALSE direction is answered, replacing the rect with the display area.
        if (Message.LParam && !Message.WParam) *reinterpret_cast<TRect*>(Message.LParam) = DisplayRect();
        return;
    default:
        TWinControl::Dispatch(Message);
    }
}

// A plain look for hosts that draw nothing themselves.
void TCustomTabControl::PaintWindow(std::uintptr_t DC) {
    HDC dc = reinterpret_cast<HDC>(DC);
    SelectObject(dc, reinterpret_cast<HGDIOBJ>(FFont.Handle()));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, static_cast<COLORREF>(ColorToRGB(FFont.Color())));
    for (int i = 0; i < FTabs->Count(); ++i) {
        TRect r = TabRect(i);
        // The selected tab gets the window color and the rest the button face; each tab is framed
        // in the shadow color.
        UniqueBrush b(CreateSolidBrush(GetSysColor(i == FTabIndex ? COLOR_WINDOW : COLOR_BTNFACE)));
        FillRect(dc, &r, b.Get());
        FrameRect(dc, &r, GetSysColorBrush(COLOR_BTNSHADOW));
        const String text = FTabs->Strings(i);
        DrawTextUtf8(dc, text, r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
}

namespace {

const TPropertyTable<TCustomTabControl>& TabControlLinks() {
    using namespace props;
    static const TPropertyTable<TCustomTabControl> table{
        {"Images", Link<TCustomImageList>(&TCustomTabControl::SetImages)},
    };
    return table;
}

const TPropertyTable<TCustomTabControl>& TabControlProperties() {
    using namespace props;
    using C = TCustomTabControl;
    static const TPropertyTable<C> table{
        {"TabHeight", Call(&C::SetTabHeight, AsInt)},
        {"TabWidth", Call(&C::SetTabWidth, AsInt)},
        {"TabIndex", Call(&C::SetTabIndex, AsInt)},
        {"TabPosition",
         [](C& c, const TPropValue& v) {
             const String& s = v.AsIdent();
             // Any unrecognized identifier falls back to tpTop.
             c.SetTabPosition(s == "tpBottom"  ? tpBottom
                              : s == "tpLeft"  ? tpLeft
                              : s == "tpRight" ? tpRight
                                               : tpTop);
         }},
        {"MultiLine", Ignored},
        {"RaggedRight", Ignored},
        {"ScrollOpposite", Ignored},
        {"HotTrack", Ignored},
        {"OwnerDraw", Ignored},
        {"Style", Ignored},
    };
    return table;
}

} // namespace

VD_TABLE_COMPONENT_PROPERTY(TCustomTabControl, TWinControl, TabControlLinks)

VD_TABLE_PROPERTY(TCustomTabControl, TWinControl, TabControlProperties)

} // namespace vd
