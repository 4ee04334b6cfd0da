#include "skin/form/frame/parts/FrameFade.h"

#include "platform/vcl/Form.h"
#include "skin/core/SkinPlatform.h"

#include <algorithm>

namespace vd {

namespace {

// Ids of the fade's own, out of the way of the small ones a form picks for its timers.
constexpr std::uintptr_t kFadeStartTimer = 0x5F5A0001;
constexpr std::uintptr_t kFadeStepTimer = 0x5F5A0002;
// The fade raises the alpha by this much each time more than 5 ms passed.
constexpr int kFadeStep = 10;
constexpr UINT kFadeStepMs = 6;

void SetLayered(HWND h, bool On) {
    const LONG_PTR ex = GetWindowLong(h, GWL_EXSTYLE);
    SetWindowLong(h, GWL_EXSTYLE, On ? ex | LONG_PTR(WS_EX_LAYERED) : ex & ~LONG_PTR(WS_EX_LAYERED));
}

} // namespace

bool TskFrameFade::Loading() const {
    return FHost.HostComponent().ComponentState() & (csLoading | csDesigning);
}

void TskFrameFade::SetAlphaBlend(bool Value) {
    if (Value == FAlphaBlend) return;
    FAlphaBlend = Value;
    if (Loading() || !IsLayeredWindowOS() || !Form().HandleAllocated()) return;
    HWND h = Form().WindowHandle();
    SetLayered(h, Value);
    if (Value) SetWindowAlpha(h, FAlphaBlendValue);
}

void TskFrameFade::SetAlphaBlendValue(Byte Value) {
    if (Value == FAlphaBlendValue) return;
    FAlphaBlendValue = Value;
    if (FAlphaBlend && IsLayeredWindowOS() && Form().HandleAllocated() && !Loading())
        SetWindowAlpha(Form().WindowHandle(), Value);
}

void TskFrameFade::Start() {
    if (!(FAlphaBlend || FHost.HostOptions().AlphaBlendAnimation) || !IsLayeredWindowOS() ||
        !Form().HandleAllocated())
        return;
    HWND h = Form().WindowHandle();
    SetLayered(h, true);
    SetWindowAlpha(h, 0);
    SetTimer(h, kFadeStartTimer, 1);
}

void TskFrameFade::Hidden() {
    if (FAlphaBlend && Form().HandleAllocated()) SetLayered(Form().WindowHandle(), false);
}

// The fade runs from a timer, a step of 10 each time more than 5 ms passed, so the program
// keeps handling its messages while the window fades in.
bool TskFrameFade::Timer(WPARAM Id) {
    if (Id != kFadeStartTimer && Id != kFadeStepTimer) return false;
    HWND h = Form().WindowHandle();
    if (Id == kFadeStartTimer) {
        KillTimer(h, kFadeStartTimer);
        FTarget = FAlphaBlend ? FAlphaBlendValue : 255;
        if (FHost.HostOptions().AlphaBlendAnimation) {
            FAlpha = 0;
            Step();
            if (FAlpha < FTarget) SetTimer(h, kFadeStepTimer, kFadeStepMs);
            return true;
        }
        if (FTarget != 255) SetWindowAlpha(h, FTarget);
        if (FTarget == 255) SetLayered(h, false);
        return true;
    }
    Step();
    if (FAlpha >= FTarget) KillTimer(h, kFadeStepTimer);
    return true;
}

void TskFrameFade::Step() {
    HWND h = Form().WindowHandle();
    FAlpha = std::min(FTarget, FAlpha + kFadeStep);
    SetWindowAlpha(h, FAlpha);
    if (FAlpha >= FTarget && FTarget == 255) SetLayered(h, false);
}

} // namespace vd
