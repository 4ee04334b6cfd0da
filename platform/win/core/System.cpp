// Screens, system metrics, the clipboard and small helpers.
#include "platform/win/core/WinCore.h"
#include "platform/win/headless/HeadlessBackend.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>

namespace vd {
namespace {

// Null means the headless default is used; InstallBackend replaces it.
std::atomic<Backend*> gBackend{nullptr};

HeadlessBackend& DefaultBackend() {
    static HeadlessBackend* b = new HeadlessBackend; // lives as long as any window might
    return *b;
}

// If the back end reports no monitors, a single 1024×768 one stands in. Callers can therefore
// always use front().
std::vector<MonitorDesc> MonitorsOrDefault() {
    auto m = CurrentBackend().Monitors();
    if (m.empty()) m.push_back({{0, 0, 1024, 768}, {0, 0, 1024, 768}});
    return m;
}

int Overlap(const TRect& a, const TRect& b) {
    const TRect common = a.Intersection(b);
    return common.Width() * common.Height();
}

// Squared distance from a point to the rectangle, with Right and Bottom exclusive; 0 means inside.
// For {0,0,100,100}, the point (105,50) gives dx = 105−100+1 = 6 and a result of 36, while
// (100,50) gives 1.
long long Distance(const TRect& r, TPoint p) {
    const long long dx = p.X < r.Left ? r.Left - p.X : (p.X >= r.Right ? p.X - r.Right + 1 : 0);
    const long long dy = p.Y < r.Top ? r.Top - p.Y : (p.Y >= r.Bottom ? p.Y - r.Bottom + 1 : 0);
    return dx * dx + dy * dy;
}

// Handles are index plus one, so a null handle never names a monitor. GetMonitorInfo subtracts the
// one again.
HMONITOR ToHandle(std::size_t index) {
    return reinterpret_cast<HMONITOR>(index + 1);
}

} // namespace

Backend& CurrentBackend() {
    Backend* b = gBackend.load();
    return b ? *b : DefaultBackend();
}

void InstallBackend(Backend* backend) {
    gBackend.store(backend);
}

void WakeFromSignal() {
    if (Backend* b = gBackend.load()) b->WakeFromSignal();
}

// The first monitor containing the point wins outright. Otherwise the nearest wins, with ties
// going to the earlier monitor. Flags other than the null and primary cases return the nearest.
HMONITOR MonitorFromPoint(TPoint pt, DWord flags) {
    const auto mons = MonitorsOrDefault();
    std::size_t best = 0;
    long long bestD = -1;
    for (std::size_t i = 0; i < mons.size(); ++i) {
        const long long d = Distance(mons[i].bounds, pt);
        if (d == 0) return ToHandle(i);
        if (bestD < 0 || d < bestD) bestD = d, best = i;
    }
    if (flags == MONITOR_DEFAULTTONULL) return nullptr;
    return ToHandle(flags == MONITOR_DEFAULTTOPRIMARY ? 0 : best);
}

// The monitor with the largest overlap wins, with ties going to the earlier one. Without any
// overlap, the window's centre point decides.
HMONITOR MonitorFromWindow(HWND hwnd, DWord flags) {
    TRect r;
    if (!GetWindowRect(hwnd, r)) return flags == MONITOR_DEFAULTTONULL ? nullptr : ToHandle(0);
    const auto mons = MonitorsOrDefault();
    int bestArea = 0;
    std::size_t best = 0;
    for (std::size_t i = 0; i < mons.size(); ++i) {
        const int a = Overlap(mons[i].bounds, r);
        if (a > bestArea) bestArea = a, best = i;
    }
    if (bestArea > 0) return ToHandle(best);
    return MonitorFromPoint({r.Left + r.Width() / 2, r.Top + r.Height() / 2}, flags);
}

// The first monitor in the list is reported as primary.
BOOL GetMonitorInfo(HMONITOR monitor, MONITORINFO& info) {
    const auto mons = MonitorsOrDefault();
    const auto index = reinterpret_cast<std::uintptr_t>(monitor);
    if (index == 0 || index > mons.size()) return FALSE;
    info.rcMonitor = mons[index - 1].bounds;
    info.rcWork = mons[index - 1].work;
    info.dwFlags = index == 1 ? MONITORINFOF_PRIMARY : 0;
    return TRUE;
}

BOOL SystemParametersInfo(UINT action, UINT, void* pv, UINT) {
    switch (action) {
    case SPI_GETWORKAREA:
        if (!pv) return FALSE;
        *static_cast<TRect*>(pv) = MonitorsOrDefault().front().work;
        return TRUE;
    case SPI_GETDRAGFULLWINDOWS:
        if (pv) *static_cast<BOOL*>(pv) = TRUE; // our move loop always drags the whole window
        return TRUE;
    default:
        return FALSE;
    }
}

// Screen sizes come from the first monitor. Indices not listed return 0.
int GetSystemMetrics(int index) {
    const auto mons = MonitorsOrDefault();
    switch (index) {
    case SM_CXSCREEN:
        return mons.front().bounds.Width();
    case SM_CYSCREEN:
        return mons.front().bounds.Height();
    case SM_CXSIZE:
    case SM_CYSIZE:
        return 18;
    case SM_CXSMICON:
    case SM_CYSMICON:
        return 16;
    case SM_CYCURSOR:
        return 32;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK:
        return 4;
    case SM_CMONITORS:
        return static_cast<int>(mons.size());
    case SM_CXVIRTUALSCREEN:
    case SM_CYVIRTUALSCREEN:
    case SM_XVIRTUALSCREEN:
    case SM_YVIRTUALSCREEN: {
        // The virtual screen is the bounding box of all monitors. For {0,0,1920,1080} and
        // {1920,0,3200,1024}, this gives x 0, cx 3200 and cy 1080.
        TRect all = mons.front().bounds;
        for (const auto& m : mons)
            all = {std::min(all.Left, m.bounds.Left), std::min(all.Top, m.bounds.Top),
                   std::max(all.Right, m.bounds.Right), std::max(all.Bottom, m.bounds.Bottom)};
        return index == SM_XVIRTUALSCREEN    ? all.Left
               : index == SM_YVIRTUALSCREEN  ? all.Top
               : index == SM_CXVIRTUALSCREEN ? all.Width()
                                             : all.Height();
    }
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
        return 32;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
        return 16;
    case SM_CXEDGE:
    case SM_CYEDGE:
        return 2;
    case SM_CXBORDER:
    case SM_CYBORDER:
        return 1;
    default:
        return 0;
    }
}

bool ClipboardHasText() {
    return CurrentBackend().ClipboardHasText();
}
String ClipboardGetText() {
    return CurrentBackend().ClipboardText();
}
void ClipboardSetText(const String& text) {
    CurrentBackend().SetClipboardText(text);
}

void MessageBeep(UINT) {}

// The product is taken in 64 bits, so a·b cannot overflow. A zero divisor, or a result outside
// int, returns −1.
int MulDiv(int a, int b, int c) {
    if (c == 0) return -1;
    long long num = static_cast<long long>(a) * b;
    const bool neg = (num < 0) != (c < 0);
    unsigned long long n = static_cast<unsigned long long>(num < 0 ? -num : num);
    const unsigned long long d = static_cast<unsigned long long>(c < 0 ? -static_cast<long long>(c) : c);
    // For example, MulDiv(7,1,2) gives (7+1)/2 = 4, and MulDiv(−7,1,2) gives −4.
    unsigned long long q = (n + d / 2) / d; // halves away from zero
    // A negative result may reach one past INT_MAX in magnitude, which is INT_MIN.
    if (q > 0x7FFFFFFFull + (neg ? 1 : 0)) return -1;
    return neg ? static_cast<int>(-static_cast<long long>(q)) : static_cast<int>(q);
}

} // namespace vd
