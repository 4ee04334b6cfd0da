#pragma once
// What every test on a private X server needs, in one place: the loop turned until a condition
// holds, a window's pixels as the server shows them, the wait for a window on the screen.
// No X header is visible from here.
#include "platform/rtl/Types.h"

#include <functional>
#include <string>
#include <vector>

struct _XDisplay; // Xlib's Display

namespace vd::test {

// One turn of the program's loop: its messages, then its requests out to the server.
using LoopTurn = std::function<void()>;

// Turns the loop, then gives the server's input up to 10 ms, until done holds or ms passed;
// true when it held. A caller that drops the verdict passes on a timeout: the compiler refuses.
[[nodiscard]] bool PumpUntil(const std::function<bool()>& done, int ms, const LoopTurn& turn);

// The window is mapped and seen on the screen, as dpy sees it.
bool Viewable(_XDisplay* dpy, unsigned long window);
// Turns the loop until the window is viewable; true when it became so in ms.
[[nodiscard]] bool WaitViewable(_XDisplay* dpy, unsigned long window, const LoopTurn& turn, int ms = 5000);

// The window manager's arrangement, as dpy sees it. The root's child that holds the window (the
// window manager's frame around it, or the window itself); 0 when the server knows none.
unsigned long TopLevelOf(_XDisplay* dpy, unsigned long window);
// a is stacked above b (their top-level windows); false when b is not on the screen's root.
bool StackedAbove(_XDisplay* dpy, unsigned long a, unsigned long b);
// The windows the window manager manages (_NET_CLIENT_LIST), in the order it took them on.
std::vector<unsigned long> ManagedWindows(_XDisplay* dpy);

// A window's pixels as the server showed them, 0xRRGGBB each; empty when it showed none.
class Grabbed {
public:
    Grabbed() = default;
    Grabbed(int Width, int Height, std::vector<unsigned long> Pixels)
        : FWidth(Width), FHeight(Height), FPixels(std::move(Pixels)) {}
    bool Empty() const { return FPixels.empty(); }
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    unsigned long At(int x, int y) const {
        return FPixels[std::size_t(y) * std::size_t(FWidth) + std::size_t(x)];
    }
    // Kept as a binary PPM file: the tests' screenshots, artefacts to look at.
    bool SavePpm(const std::string& path) const;
    bool operator==(const Grabbed&) const = default;

private:
    int FWidth = 0, FHeight = 0;
    std::vector<unsigned long> FPixels;
};

// The whole window; of the root window, the whole screen.
Grabbed Grab(_XDisplay* dpy, unsigned long window);
// The part of the window (of the root: of the screen).
Grabbed Grab(_XDisplay* dpy, unsigned long window, const TRect& part);
// One pixel; ~0 when the server showed none.
unsigned long GrabPixel(_XDisplay* dpy, unsigned long window, int x, int y);

} // namespace vd::test
