/*
 * Helpers for tests that watch a private X server over their own Xlib connection. They turn the
 * loop until a deadline, ask about mapping, stacking and the window manager's client list, and
 * grab pixels into Grabbed images that can be saved as PPM. Grab checks the window's attributes
 * before XGetImage so the request cannot raise an X error. The whole-window and one-pixel grabs
 * both go through it.
 */
#include "tests/support/X11Kit.h"

#include "platform/win/Backend.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdio>

namespace vd::test {

bool PumpUntil(const std::function<bool()>& done, int ms, const LoopTurn& turn) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < deadline) {
        turn();
        if (done()) return true;
        // Sleeps up to 10 ms or until input arrives, so the loop neither spins nor sleeps past an
        // event.
        CurrentBackend().WaitForInput(10);
    }
    // One last turn after the deadline, so a condition met during the final wait still counts.
    turn();
    return done();
}

bool Viewable(_XDisplay* dpy, unsigned long window) {
    XWindowAttributes a{};
    // Window 0 and a failed query read as not viewable. IsViewable also needs every ancestor
    // mapped.
    return window && XGetWindowAttributes(dpy, window, &a) && a.map_state == IsViewable;
}

bool WaitViewable(_XDisplay* dpy, unsigned long window, const LoopTurn& turn, int ms) {
    return PumpUntil([&] { return Viewable(dpy, window); }, ms, turn);
}

unsigned long TopLevelOf(_XDisplay* dpy, unsigned long window) {
    // Climbs parents until the one whose parent is the root. The 16-step bound makes a deeper tree
    // give 0.
    for (int depth = 0; window && depth < 16; ++depth) {
        ::Window root = 0, parent = 0, *kids = nullptr;
        unsigned n = 0;
        // A window the server no longer knows gives 0.
        if (!XQueryTree(dpy, window, &root, &parent, &kids, &n)) return 0;
        if (kids) XFree(kids);
        // A client inside a window manager's frame climbs to the frame, whose parent is the root.
        if (parent == root) return window;
        window = parent;
    }
    return 0;
}

bool StackedAbove(_XDisplay* dpy, unsigned long a, unsigned long b) {
    const unsigned long ta = TopLevelOf(dpy, a), tb = TopLevelOf(dpy, b);
    ::Window root = 0, parent = 0, *kids = nullptr;
    unsigned n = 0;
    if (!XQueryTree(dpy, DefaultRootWindow(dpy), &root, &parent, &kids, &n)) return false;
    // XQueryTree lists the children in stacking order, so a higher index is higher on screen; a
    // that is not found (-1) never counts as above.
    int ia = -1, ib = -1; // the root's children, bottom first
    for (unsigned i = 0; i < n; ++i) {
        if (kids[i] == ta) ia = int(i);
        if (kids[i] == tb) ib = int(i);
    }
    if (kids) XFree(kids);
    return ib >= 0 && ia > ib;
}

std::vector<unsigned long> ManagedWindows(_XDisplay* dpy) {
    std::vector<unsigned long> managed;
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const Atom list = XInternAtom(dpy, "_NET_CLIENT_LIST", False);
    // Asks for up to 1024 window ids; an absent property leaves data null and the list empty.
    if (XGetWindowProperty(dpy, DefaultRootWindow(dpy), list, 0, 1024, False, XA_WINDOW, &type, &format,
                           &count, &after, &data) != Success ||
        !data)
        return managed;
    // Format 32 comes as longs, whatever their size.
    if (format == 32)
        managed.assign(reinterpret_cast<const unsigned long*>(data),
                       reinterpret_cast<const unsigned long*>(data) + count);
    XFree(data);
    return managed;
}

bool Grabbed::SavePpm(const std::string& path) const {
    if (Empty()) return false;
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    // P6: a text header of width, height and maxval 255, then raw RGB triples row by row, as
    // FPixels holds them.
    std::fprintf(f, "P6 %d %d 255\n", FWidth, FHeight);
    for (unsigned long p : FPixels) {
        const unsigned char rgb[3] = {static_cast<unsigned char>(p >> 16), static_cast<unsigned char>(p >> 8),
                                      static_cast<unsigned char>(p)};
        std::fwrite(rgb, 1, 3, f);
    }
    // fclose's result also reports a write that failed only when the buffer was flushed.
    return std::fclose(f) == 0;
}

Grabbed Grab(_XDisplay* dpy, unsigned long window, const TRect& part) {
    // The server refuses a window not on the screen or a part beyond its edges with an error
    // that would end the test: asked only for what it can show.
    XWindowAttributes a{};
    if (!window || !XGetWindowAttributes(dpy, window, &a) || a.map_state != IsViewable) return {};
    // Right and Bottom are exclusive: {0, 0, width, height} is the whole window and passes.
    if (part.Left < 0 || part.Top < 0 || part.Right > a.width || part.Bottom > a.height) return {};
    // An empty or inverted rectangle gives no image.
    if (part.Width() <= 0 || part.Height() <= 0) return {};
    XImage* image = XGetImage(dpy, window, part.Left, part.Top, unsigned(part.Width()),
                              unsigned(part.Height()), AllPlanes, ZPixmap);
    if (!image) return {};
    std::vector<unsigned long> pixels;
    pixels.reserve(std::size_t(part.Width()) * std::size_t(part.Height()));
    for (int y = 0; y < part.Height(); ++y)
        for (int x = 0; x < part.Width(); ++x)
            pixels.push_back(XGetPixel(image, x, y) & 0xFFFFFF);
    XDestroyImage(image);
    return Grabbed(part.Width(), part.Height(), std::move(pixels));
}

Grabbed Grab(_XDisplay* dpy, unsigned long window) {
    XWindowAttributes a{};
    if (!window || !XGetWindowAttributes(dpy, window, &a)) return {};
    return Grab(dpy, window, TRect{0, 0, a.width, a.height});
}

unsigned long GrabPixel(_XDisplay* dpy, unsigned long window, int x, int y) {
    const Grabbed one = Grab(dpy, window, TRect{x, y, x + 1, y + 1});
    // ~0 has bits above 24 and can never be a masked pixel, so it marks failure unambiguously.
    return one.Empty() ? ~0ul : one.At(0, 0);
}

} // namespace vd::test
