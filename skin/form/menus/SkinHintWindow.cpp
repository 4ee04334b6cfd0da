/*
 * Replaces the application's hint window with one drawn either from a skin's hint-window picture
 * or as a plain framed tooltip, and adds a timed hint that other components can raise below the
 * cursor. Creating a TskSkinHint registers TskSkinHintWindow as the application's hint window
 * class and claims the application's show-hint event through one file-level owner pointer. Each
 * ActivateHint looks up the active form's active TskSkinHint, sizes the window around the measured
 * text, and applies layering, alpha and a mask region. It then shows the window without activating
 * it, and Paint draws everything through an off-screen bitmap. ActivateHint2 arms a timer whose
 * first tick shows the hint and whose second tick hides it.
 */
#include "skin/form/menus/SkinHintWindow.h"

#include "platform/gfx/Gdi.h"
#include "platform/vcl/FontFaces.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/PropertyTable.h"
#include "platform/vcl/Screen.h"
#include "platform/vcl/Timer.h"
#include "platform/win/Messages.h"
#include "platform/win/Windows.h"
#include "skin/controls/SkinPaint.h"
#include "skin/controls/SkinPropertyReaders.h"
#include "skin/core/SkinData.h"
#include "skin/core/SkinGdi.h"
#include "skin/core/SkinGeometry.h"
#include "skin/core/SkinMaskRegion.h"
#include "skin/core/SkinPlatform.h"
#include "skin/store/SkinWindowRecords.h"

#include <algorithm>

namespace vd {

namespace {
// The hint that receives the application's show-hint event; cleared when it goes away.
TskSkinHint* gShowHintOwner = nullptr;

// The lambda captures nothing and reads gShowHintOwner when the event fires, so whichever hint
// installed itself last receives the event. Each call also replaces whatever OnShowHint handler
// the application had.
void InstallShowHint(TskSkinHint* hint) {
    gShowHintOwner = hint;
    // The hint is shown as the class library prepared it; only the component's own event hears it.
    Application->OnShowHint = [](String& text, bool& canShow, TControl* control) {
        if (gShowHintOwner && gShowHintOwner->OnShowHint) gShowHintOwner->OnShowHint(text, canShow, control);
    };
}

// Returns the hint-window record's active picture. It returns null when there is no skin, the skin
// is empty, the record's index is -1, or the picture is missing or empty. Callers treat a non-null
// result as the signal to draw skinned.
const TskBitmap* HintPicture(const TskSkinData* skin) {
    if (!skin || skin->Empty() || skin->HintWindow().windowpictureindex == -1) return nullptr;
    const TskBitmap* p = skin->ActivePicture(skin->HintWindow().windowpictureindex);
    return p && !p->Empty() ? p : nullptr;
}

// Packs the record's four corner points and client rect in the order TskSkinCorners expects. This
// is the unstretched geometry that fitted corners are compared against.
TskSkinCorners RecordCorners(const TskDataSkinHintWindow& r) {
    return {r.lefttoppoint, r.righttoppoint, r.leftbottompoint, r.rightbottompoint, r.clientrect};
}
} // namespace

// Window ---------------------------------------------------------------------------------------

TskSkinHintWindow::TskSkinHintWindow(TComponent* AOwner) : THintWindow(AOwner) {}

// Drops the component link before the window goes away.
TskSkinHintWindow::~TskSkinHintWindow() {
    SetHintComponent(nullptr);
}

// The border style is removed because Paint draws the whole face, including any frame. A drop
// shadow is added only on systems where IsWindowsXPVersion holds.
void TskSkinHintWindow::CreateParams(TCreateParams& Params) {
    THintWindow::CreateParams(Params);
    Params.Style &= ~static_cast<DWord>(WS_BORDER);
    if (IsWindowsXPVersion()) Params.ClassStyle |= CS_DROPSHADOW;
    Params.WinClassName = "TskSkinHintWindow";
}

// Skipping WM_NCPAINT and reporting WM_ERASEBKGND as handled leaves every pixel to Paint, which
// blits a complete bitmap, so the background is never erased first.
void TskSkinHintWindow::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case WM_NCPAINT:
        return;
    case WM_ERASEBKGND:
        Message.Result = 1;
        return;
    default:
        THintWindow::Dispatch(Message);
    }
}

void TskSkinHintWindow::SetHintComponent(TskSkinHint* Value) {
    FHintComponent = Value;
}

void TskSkinHintWindow::Notification(TComponent* AComponent, TOperation Operation) {
    THintWindow::Notification(AComponent, Operation);
    if (Operation != opRemove) return;
    // The skin was the hint component's: it is not followed on its own.
    if (AComponent == FHintComponent || AComponent == FSkin) FSkin = nullptr;
}

// Expects FHintComponent to be set; both callers return or bail out before this when it is null.
// The skin font is used only when a skin is active and UseSkinFont is on. The charset is applied
// in both cases.
void TskSkinHintWindow::SelectHintFont(TCanvas& C) const {
    if (FSkin && FHintComponent->UseSkinFont) {
        const TskDataSkinHintWindow& r = FSkin->HintWindow();
        SetSkinFont(C.Font(), r, TColor(r.fontcolor));
    } else {
        C.Font().Assign(FHintComponent->DefaultFont());
        C.Font().SetColor(clInfoText);
    }
    C.Font().SetCharset(SkinCharSet(FSkin, FHintComponent->DefaultFont()));
}

void TskSkinHintWindow::ActivateHint(TRect Rect, const String& AHint) {
    // Only the active form's hint component shows hints; an inactive application shows none.
    TskSkinHint* component = nullptr;
    // Takes the first TskSkinHint among the active form's components that is Active. Without a
    // screen or an active form, no component is found and nothing is shown.
    if (TCustomForm* form = Screen ? Screen->ActiveForm() : nullptr)
        for (int i = 0; i < form->ComponentCount() && !component; ++i)
            if (auto* h = dynamic_cast<TskSkinHint*>(form->Components(i)); h && h->Active()) component = h;
    SetHintComponent(component);
    if (!component) return;
    // FSkin stays null unless the hint picture is usable, so the rest of this method and Paint
    // take the plain branch.
    FSkin = HintPicture(component->SkinData()) ? component->SkinData() : nullptr;
    SetCaption(AHint);

    // A 1x1 bitmap is enough because DT_CALCRECT only measures the text into the rectangle and
    // draws nothing.
    TBitmap scratch(1, 1);
    SelectHintFont(scratch.Canvas());
    TRect text{0, 0, 0, 0};
    scratch.Canvas().DrawText(AHint, text, DT_CALCRECT);
    int w = text.Width(), h = text.Height();
    if (FSkin) {
        const TskDataSkinHintWindow& r = FSkin->HintWindow();
        const TskBitmap& pic = *HintPicture(FSkin);
        const TRect& c = r.clientrect;
        const int pw = pic.Width(), ph = pic.Height();
        // The margins around the client rect are kept and the picture size is a floor. With 80x14
        // text, a 40x30 picture and clientrect {5,5,35,25}: w = max(80+5+5, 40) = 90 and h =
        // max(14+5+5, 30) = 30, so dw = 50, dh = 0 and the fitted client rect is {5,5,85,25}.
        w = std::max(w + c.Left + (pw - c.Right), pw);
        h = std::max(h + c.Top + (ph - c.Bottom), ph);
        const int dw = w - pw, dh = h - ph;
        FFittedClientRect = {c.Left, c.Top, c.Right + dw, c.Bottom + dh};
        FFitted = {r.lefttoppoint,
                   {r.righttoppoint.X + dw, r.righttoppoint.Y},
                   {r.leftbottompoint.X, r.leftbottompoint.Y + dh},
                   {r.rightbottompoint.X + dw, r.rightbottompoint.Y + dh},
                   FFittedClientRect};
    } else {
        // The plain tooltip keeps a 2-pixel margin on each side of the text.
        w += 4;
        h += 4;
        FFittedClientRect = {2, 2, w - 2, h - 2};
    }
    TRect R{Rect.Left, Rect.Top, Rect.Left + w, Rect.Top + h};
    // A fixed 1024x768 is assumed when no Screen object exists.
    const int sw = Screen ? Screen->Width() : 1024, sh = Screen ? Screen->Height() : 768;
    // When the window would overflow, it flips to the other side of the point with a 2-pixel gap.
    // With sw = 1024, Rect.Left = 1000 and w = 90: R.Right = 1090 > 1024, so R becomes {908, …,
    // 998}. Its right edge then sits 2 pixels left of the point.
    if (R.Right > sw) R = {R.Left - w - 2, R.Top, R.Right - w - 2, R.Bottom};
    if (R.Bottom > sh) R = {R.Left, R.Top - h - 2, R.Right, R.Bottom - h - 2};
    SetBounds(R.Left, R.Top, w, h);
    HWND hw = Handle();

    if (IsLayeredWindowOS()) {
        const bool alpha = component->AlphaBlend;
        // The extended style is rewritten only when AlphaBlend changes. The cached alpha is reset
        // to 255 alongside it, so a later value comparison starts fresh.
        if (alpha != FLastAlphaBlend) {
            const long ex = GetWindowLong(hw, GWL_EXSTYLE);
            SetWindowLong(hw, GWL_EXSTYLE,
                          alpha ? (ex | WS_EX_LAYERED) : (ex & ~static_cast<long>(WS_EX_LAYERED)));
            FLastAlphaBlend = alpha;
            FLastAlphaValue = 255;
        }
        // SetWindowAlpha is called only when the component's value differs from the cached one.
        if (alpha && component->AlphaBlendValue != FLastAlphaValue) {
            SetWindowAlpha(hw, component->AlphaBlendValue);
            FLastAlphaValue = component->AlphaBlendValue;
        }
    }

    const TskBitmap* mask = FSkin ? FSkin->ActivePicture(FSkin->HintWindow().maskpictureindex) : nullptr;
    std::optional<TskRegion> region;
    // The mask is mapped from the record's corners to the fitted ones for width w.
    if (mask) region = BuildSkinRegion(RecordCorners(FSkin->HintWindow()), FFitted, w, *mask);
    if (region) {
        if (UniqueRegion rgn = CreateSkinRegionHandle(*region)) {
            SetWindowRgn(hw, rgn.Release(), FALSE); // the window owns it now
            FHasRegion = true;
        }
    } else if (FHasRegion) {
        SetWindowRgn(hw, nullptr, FALSE);
        FHasRegion = false;
    }
    // HWND_TOPMOST with SWP_NOACTIVATE puts the hint above other windows without taking focus from
    // the form.
    SetWindowPos(hw, HWND_TOPMOST, R.Left, R.Top, 0, 0, SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOSIZE);
    FVisible = true;
    Invalidate();
}

void TskSkinHintWindow::Paint() {
    const int w = Width(), h = Height();
    // Without a hint component the window has not been activated for any TskSkinHint, so nothing
    // is drawn.
    if (w <= 0 || h <= 0 || !FHintComponent) return;
    TBitmap buffer(w, h);
    TCanvas& c = buffer.Canvas();
    const String text = Caption();
    if (FSkin) {
        const TskDataSkinHintWindow& r = FSkin->HintWindow();
        const TskBitmap& pic = *HintPicture(FSkin);
        TskBitmap face;
        // Stretches the picture from the record's corners to the fitted ones computed in
        // ActivateHint for the current size.
        ComposeWindowSkinPicture(RecordCorners(r), FFitted, face, pic, {0, 0, pic.Width(), pic.Height()}, w,
                                 h, true, {r.leftstretch, r.topstretch, r.rightstretch, r.bottomstretch});
        if (!face.Empty()) DrawSkin(c, 0, 0, face);
        SelectHintFont(c);
        c.Font().SetColor(TColor(r.fontcolor));
        c.Brush().Style = bsClear;
        TRect m{0, 0, 0, 0};
        c.DrawText(text, m, DT_CALCRECT);
        const TRect& f = FFittedClientRect;
        // The text is centred in the fitted client rect. With f = {5,5,85,25} and a 60x14 caption:
        // x = 5 + 40 - 30 = 15 and y = 5 + 10 - 7 = 8.
        const int x = f.Left + f.Width() / 2 - m.Width() / 2, y = f.Top + f.Height() / 2 - m.Height() / 2;
        TRect t{x, y, x + m.Width(), y + m.Height()};
        c.DrawText(text, t, 0);
    } else {
        // The plain look uses the system tooltip colours and a one-colour frame. Text is inset by
        // the same 2 pixels that ActivateHint added.
        FillColor(c, {0, 0, w, h}, clInfoBk);
        FrameColor(c, {0, 0, w, h}, clBtnShadow);
        SelectHintFont(c);
        c.Brush().Style = bsClear;
        TRect t{2, 2, w - 2, h - 2};
        c.DrawText(text, t, 0);
    }
    // One blit of the finished buffer avoids drawing in visible stages.
    Canvas().Draw(0, 0, &buffer);
}

// Component ------------------------------------------------------------------------------------

TskSkinHint::TskSkinHint(TComponent* AOwner) : TComponent(AOwner) {
    SetDefaultFace(FDefaultFont);
    // The window is owned by this component, and Notification clears FHintWindow when the window
    // is removed.
    FHintWindow = new TskSkinHintWindow(this);
    // From now on, every hint window the application creates is a TskSkinHintWindow.
    Application->HintWindowClass = [](TComponent* owner) -> THintWindow* {
        return new TskSkinHintWindow(owner);
    };
    // Toggling makes the application create its hint window again, in the new class.
    Application->SetShowHint(!Application->ShowHint());
    Application->SetShowHint(!Application->ShowHint());
    InstallShowHint(this);
    // HintShortPause is set to 100 ms for every application using this component.
    Application->HintShortPause = 100;
}

TskSkinHint::~TskSkinHint() {
    DropTimer();
    // The application event is cleared only if this hint still owns it; otherwise another hint's
    // handler would be removed.
    if (gShowHintOwner == this) {
        gShowHintOwner = nullptr;
        Application->OnShowHint = nullptr;
    }
}

namespace {

const TPropertyTable<TskSkinHint>& HintProperties() {
    using namespace props;
    using H = TskSkinHint;
    // Built once and shared. Each entry maps a stored property name to a setter or field.
    // "DefaultFont." covers the font's sub-fields.
    static const TPropertyTable<H> table{
        {"Active", Call(&H::SetActive, AsBool)},
        {"SkinData", Link<TskSkinData>(&H::SetSkinData)},
        {"AlphaBlend", Store(&H::AlphaBlend, AsBool)},
        {"AlphaBlendValue", Store(&H::AlphaBlendValue, AsByte)},
        {"DefaultFont.",
         skinprops::FontFields("DefaultFont", [](H& h) -> TFont& { return h.DefaultFont(); })},
        {"UseSkinFont", Store(&H::UseSkinFont, AsBool)},
    };
    return table;
}

} // namespace

VD_TABLE_PROPERTIES(TskSkinHint, TComponent, HintProperties)

void TskSkinHint::Notification(TComponent* AComponent, TOperation Operation) {
    TComponent::Notification(AComponent, Operation);
    if (Operation != opRemove) return;
    // Removed links are nulled so that HideHint and DropTimer skip objects that are gone.
    if (AComponent == FHintWindow) FHintWindow = nullptr;
    if (AComponent == FHintTimer) FHintTimer = nullptr;
}

void TskSkinHint::SetSkinData(TskSkinData* Value) {
    FSkinData = Value;
}

void TskSkinHint::SetActive(bool Value) {
    FActive = Value;
    // Switching on deactivates every other active TskSkinHint on the main form and takes over the
    // show-hint event. Switching off only clears the flag and leaves the event installed.
    if (Value) {
        if (TCustomForm* main = Application->MainForm())
            for (int i = 0; i < main->ComponentCount(); ++i)
                if (auto* other = dynamic_cast<TskSkinHint*>(main->Components(i));
                    other && other != this && other->Active())
                    other->SetActive(false);
        InstallShowHint(this);
    }
}

// The timer may be the one whose tick is running: it is stopped now and freed later.
void TskSkinHint::DropTimer() {
    if (!FHintTimer) return;
    FHintTimer->SetEnabled(false);
    FHintTimer->OnTimer = nullptr;
    // Deferred freeing lets DropTimer run from inside the timer's own tick, as HideHint does.
    FHintTimer->DeferFree();
    FHintTimer = nullptr;
}

void TskSkinHint::ActivateHint2(const String& Text) {
    // Any earlier pending or shown timed hint is cancelled, so the newest text wins.
    DropTimer();
    FPendingText = Text;
    FHintShown = false;
    FHintTimer = new TTimer(this);
    // The first tick fires after the application's HintPause, clamped to at least 1 ms.
    FHintTimer->SetInterval(static_cast<unsigned>(std::max(1, Application->HintPause)));
    FHintTimer->OnTimer = [this](TObject*) { HintTimerTick(); };
    FHintTimer->SetEnabled(true);
}

void TskSkinHint::HintTimerTick() {
    // The second tick ends the hint: HideHint also drops this timer.
    if (FHintShown) {
        HideHint();
        return;
    }
    // The timer is stopped while the window is shown, then rearmed below with the hide pause.
    FHintTimer->SetEnabled(false);
    TPoint p;
    GetCursorPos(p);
    // The hint is placed one cursor height below the hot spot so the pointer does not cover it.
    p.Y += GetSystemMetrics(SM_CYCURSOR);
    if (FHintWindow) FHintWindow->ActivateHint({p.X, p.Y, p.X, p.Y}, FPendingText);
    FHintShown = true;
    // If the timer was dropped while the window was being shown, no hide tick is scheduled.
    if (!FHintTimer) return;
    FHintTimer->SetInterval(static_cast<unsigned>(std::max(1, Application->HintHidePause)));
    FHintTimer->SetEnabled(true);
}

void TskSkinHint::HideHint() {
    DropTimer();
    FHintShown = false;
    // The window is hidden only when its handle exists and is visible. The timer and the shown
    // flag are reset either way.
    if (FHintWindow && FHintWindow->HandleAllocated() && IsWindowVisible(FHintWindow->WindowHandle())) {
        FHintWindow->SetVisible(false);
        SetWindowPos(FHintWindow->WindowHandle(), HWND_TOPMOST, 0, 0, 0, 0,
                     SWP_HIDEWINDOW | SWP_NOACTIVATE | SWP_NOSIZE | SWP_NOMOVE);
    }
}

} // namespace vd
