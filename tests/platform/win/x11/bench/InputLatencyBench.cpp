// Input-to-paint latency under Xvfb: an XTest click until its new colour is on the screen.
#include "tests/platform/win/x11/Xvfb.h"
#include "tests/support/X11Kit.h"

#include "platform/gfx/Gdi.h"
#include "platform/win/Windows.h"
#include "platform/win/x11/X11Backend.h"

#include <benchmark/benchmark.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <chrono>

namespace {

using namespace vd;
using test::GrabPixel;

// Flipped by the window procedure on each left press, and read both by the paint handler and by
// the timing loop to know which colour the next click must bring; the lambda has no captures, so
// it reaches this state through a global.
bool gRed = false;

void BM_InputToPaintLatency(benchmark::State& state) {
    vd::test::XvfbServer server;
    if (!server.Running()) {
        state.SkipWithError("no X server");
        return;
    }
    auto backend = X11Backend::Open(server.Display());
    ::Display* observer = XOpenDisplay(server.Display().c_str());
    InstallBackend(backend.get());
    WNDCLASS wc;
    wc.lpszClassName = "LatencyWnd";
    wc.lpfnWndProc = MakeWndProc([](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
        if (m == WM_LBUTTONDOWN) {
            gRed = !gRed;
            InvalidateRect(h, nullptr, FALSE);
            return 0;
        }
        if (m == WM_PAINT) {
            PAINTSTRUCT ps;
            BeginPaint(h, ps);
            HBRUSH b = CreateSolidBrush(gRed ? RGB(255, 0, 0) : RGB(0, 0, 255));
            const TRect c = GetClientRect(h);
            FillRect(ps.hdc, &c, b);
            DeleteObject(b);
            EndPaint(h, ps);
            return 0;
        }
        return DefWindowProc(h, m, w, l);
    });
    RegisterClass(wc);
    HWND h = CreateWindowEx(0, "LatencyWnd", "latency", WS_POPUP | WS_VISIBLE, 0, 0, 200, 200, nullptr);
    // Pumping and syncing first lets the window be created and mapped, so XWindowOf has a window
    // and the first click lands on it.
    PumpWaitingMessages();
    backend->Sync();
    const ::Window xw = backend->XWindowOf(h);
    for (auto _ : state) {
        // Read before the click: the handler flips gRed, so the wanted colour is the opposite of
        // the current one.
        const bool want = !gRed;
        const auto start = std::chrono::steady_clock::now();
        XTestFakeMotionEvent(observer, 0, 100, 100, CurrentTime);
        XTestFakeButtonEvent(observer, 1, True, CurrentTime);
        XTestFakeButtonEvent(observer, 1, False, CurrentTime);
        XFlush(observer);
        // Each round waits briefly for input, dispatches messages, syncs and reads the clicked
        // pixel; if the colour never shows, the loop gives up after 10000 rounds and the iteration
        // still records its time.
        for (int tries = 0; tries < 10000; ++tries) {
            backend->WaitForInput(1);
            PumpWaitingMessages();
            backend->Sync();
            if (GrabPixel(observer, xw, 100, 100) == (want ? 0xFF0000ul : 0x0000FFul)) break;
        }
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    DestroyWindow(h);
    InstallBackend(nullptr);
    XCloseDisplay(observer);
}
// Fifty iterations, each timed by SetIterationTime (manual time) and reported in milliseconds;
// successive iterations alternate red and blue.
BENCHMARK(BM_InputToPaintLatency)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50);

} // namespace
