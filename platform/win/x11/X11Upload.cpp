/*
 * Copies rectangles of a 24-bit bitmap into X windows, either as client-side images sent with
 * XPutImage or, once a probe shows it works, through a MIT-SHM shared image kept per window.
 * AddDamage merges dirty rectangles into a short list for callers to pass to Put. Put clips the
 * parts, sums their area, and uses shared memory only when that area reaches FSharedFrom and the
 * mode and probe allow it; before writing into a shared image again it waits for earlier shared
 * puts. A window's segment lives until its size changes, Forget is called, or the object is
 * destroyed.
 */
#include "platform/win/x11/X11Upload.h"

#include "platform/gfx/Bitmap.h"
#include "platform/win/x11/X11Errors.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>

namespace vd {

namespace {

// 24-bit surface rows (B, G, R) to 32-bit X pixels (0x00RRGGBB). On little-endian machines four
// bytes are read at once (B, G, R land where X wants them) and the next pixel's byte is masked
// off; the last pixel is read bytewise, as its row may end the bitmap.
void ConvertRow(const Byte* from, std::uint32_t* to, int n) {
    // On big-endian targets wide is 0 and every pixel takes the bytewise loop; on little-endian, n
    // = 3 reads pixels 0 and 1 as four bytes each and pixel 2 as three.
    if (n <= 0) return;
    const int wide = std::endian::native == std::endian::little ? n - 1 : 0;
    for (int x = 0; x < wide; ++x, from += 3) {
        std::uint32_t v;
        // The fourth byte belongs to the next pixel, which exists because x < n - 1; the mask
        // drops it.
        std::memcpy(&v, from, 4);
        to[x] = v & 0xFFFFFFu;
    }
    for (int x = wide; x < n; ++x, from += 3)
        to[x] = std::uint32_t(from[0]) | std::uint32_t(from[1]) << 8 | std::uint32_t(from[2]) << 16;
}

// Clamps to the bitmap; a rectangle wholly outside comes back with Right below Left or Bottom
// below Top, and callers skip it by IsEmpty.
TRect Clipped(const TRect& r, int w, int h) {
    return {std::max(r.Left, 0), std::max(r.Top, 0), std::min(r.Right, w), std::min(r.Bottom, h)};
}

// Inclusive comparisons: rectangles that only share an edge, such as one with Right 10 and one
// with Left 10, count as touching and get merged.
bool Touch(const TRect& a, const TRect& b) {
    return a.Left <= b.Right && b.Left <= a.Right && a.Top <= b.Bottom && b.Top <= a.Bottom;
}

} // namespace

// Merges r with every rectangle it touches, so a list whose rectangles did not touch stays that
// way. Past limit, the whole list collapses into one bounding rectangle: with limit 2, (0,0,10,10)
// and (50,0,60,10) plus (100,0,110,10) give three entries, hence one (0,0,110,10).
void AddDamage(std::vector<TRect>& damage, const TRect& r, std::size_t limit) {
    if (r.IsEmpty()) return;
    TRect add = r;
    // A merged rectangle may now touch others: merge until nothing changes.
    for (bool merged = true; merged;) {
        merged = false;
        for (auto it = damage.begin(); it != damage.end(); ++it)
            if (Touch(*it, add)) {
                add = it->Union(add);
                // Erasing invalidates the iterator, hence the break and a new scan from the start.
                damage.erase(it);
                merged = true;
                break;
            }
    }
    damage.push_back(add);
    if (damage.size() > limit) {
        TRect all = damage.front();
        for (const TRect& d : damage)
            all = all.Union(d);
        damage.assign(1, all);
    }
}

// One per window: the segment info, the XImage over that memory and the size it was made for.
struct X11Upload::TShared {
    XShmSegmentInfo Info{};
    XImage* Image = nullptr;
    int W = 0, H = 0;
};

// sharedFrom is the smallest clipped area, in pixels, of one Put that goes through shared memory.
X11Upload::X11Upload(X11Connection& conn, Mode mode, std::uint64_t sharedFrom)
    : FConn(conn), FMode(mode), FSharedFrom(sharedFrom) {
    Display* dpy = FConn.Dpy();
    FGc = XCreateGC(dpy, FConn.Root(), 0, nullptr);
}

X11Upload::~X11Upload() {
    // Forget erases the entry, so the loop ends once every segment is detached.
    while (!FShared.empty())
        Forget(FShared.begin()->first);
    if (FGc) XFreeGC(FConn.Dpy(), static_cast<GC>(FGc));
}

bool X11Upload::SharedMemory() {
    // FShm is -1 until the first call, then 0 or 1: the probe runs at most once per object, and
    // only in Auto mode.
    if (FShm < 0) FShm = FMode == Mode::Auto && Probe() ? 1 : 0;
    return FShm == 1;
}

// One pixel through a shared image into a pixmap and back: attach errors arrive late and may be
// ignored on this connection, so only a read-back shows that the server sees our memory.
bool X11Upload::Probe() {
    Display* dpy = FConn.Dpy();
    int major = 0, minor = 0;
    Bool pixmaps = False;
    const int screen = FConn.Screen();
    // Requires a default depth of 24, matching the 24-bit pixmap and the 0x00RRGGBB words
    // ConvertRow writes.
    if (!XShmQueryVersion(dpy, &major, &minor, &pixmaps) || DefaultDepth(dpy, screen) != 24) return false;
    TShared probe;
    x11::IgnoreErrorsOn(dpy);
    bool ok = false;
    const Pixmap pm = XCreatePixmap(dpy, FConn.Root(), 1, 1, 24);
    probe.Image = XShmCreateImage(dpy, DefaultVisual(dpy, screen), 24, ZPixmap, nullptr, &probe.Info, 1, 1);
    // Only 32 bits per pixel are accepted, the layout ConvertRow fills.
    if (probe.Image && probe.Image->bits_per_pixel == 32) {
        probe.Info.shmid = shmget(IPC_PRIVATE, 4, IPC_CREAT | 0600);
        if (probe.Info.shmid >= 0) {
            probe.Info.shmaddr = probe.Image->data = static_cast<char*>(shmat(probe.Info.shmid, nullptr, 0));
            if (probe.Info.shmaddr != reinterpret_cast<char*>(-1)) {
                probe.Info.readOnly = True;
                const bool attached = XShmAttach(dpy, &probe.Info);
                // Makes the server finish the attach before the segment is marked for removal.
                XSync(dpy, False);
                shmctl(probe.Info.shmid, IPC_RMID, nullptr);
                const std::uint32_t mark = 0x00A55A3C;
                std::memcpy(probe.Image->data, &mark, 4);
                // The pixel is cleared to 0 first, so without a working shared put the read-back
                // cannot show the mark.
                XSetForeground(dpy, static_cast<GC>(FGc), 0);
                XFillRectangle(dpy, pm, static_cast<GC>(FGc), 0, 0, 1, 1);
                if (attached)
                    XShmPutImage(dpy, pm, static_cast<GC>(FGc), probe.Image, 0, 0, 0, 0, 1, 1, False);
                if (XImage* back = XGetImage(dpy, pm, 0, 0, 1, 1, AllPlanes, ZPixmap)) {
                    // Only the low 24 bits count, as the pixmap has depth 24.
                    ok = (XGetPixel(back, 0, 0) & 0xFFFFFF) == mark;
                    XDestroyImage(back);
                }
                if (attached) XShmDetach(dpy, &probe.Info);
                XSync(dpy, False);
                shmdt(probe.Info.shmaddr);
            } else {
                shmctl(probe.Info.shmid, IPC_RMID, nullptr);
            }
        }
    }
    if (probe.Image) {
        // The memory was detached above and is not the image's; clearing data keeps XDestroyImage
        // from freeing it.
        probe.Image->data = nullptr;
        XDestroyImage(probe.Image);
    }
    XFreePixmap(dpy, pm);
    XSync(dpy, False);
    x11::StopIgnoringErrorsOn(dpy);
    return ok;
}

// Reuses the window's shared image while the size matches; another size detaches the old one
// first. Returns null, keeping no entry, when the image or segment cannot be made or the image is
// not 32 bits per pixel, and Put then sends plain images.
X11Upload::TShared* X11Upload::SharedFor(XId window, int w, int h) {
    auto it = FShared.find(window);
    if (it != FShared.end() && it->second->W == w && it->second->H == h) return it->second.get();
    if (it != FShared.end()) Forget(window);
    Display* dpy = FConn.Dpy();
    auto s = std::make_unique<TShared>();
    s->W = w;
    s->H = h;
    s->Image = XShmCreateImage(dpy, DefaultVisual(dpy, FConn.Screen()), 24, ZPixmap, nullptr, &s->Info,
                               unsigned(w), unsigned(h));
    if (!s->Image) return nullptr;
    // Whole image: 600 rows of 3200 bytes need 1,920,000 bytes.
    const std::size_t bytes = std::size_t(s->Image->bytes_per_line) * std::size_t(h);
    s->Info.shmid = s->Image->bits_per_pixel == 32 ? shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600) : -1;
    void* at = s->Info.shmid >= 0 ? shmat(s->Info.shmid, nullptr, 0) : reinterpret_cast<void*>(-1);
    if (at == reinterpret_cast<void*>(-1)) {
        if (s->Info.shmid >= 0) shmctl(s->Info.shmid, IPC_RMID, nullptr);
        XDestroyImage(s->Image);
        return nullptr;
    }
    s->Info.shmaddr = s->Image->data = static_cast<char*>(at);
    s->Info.readOnly = True;
    XShmAttach(dpy, &s->Info);
    XSync(dpy, False);
    // Marked for removal at once: the segment goes with the last detach, even after a crash.
    shmctl(s->Info.shmid, IPC_RMID, nullptr);
    return (FShared[window] = std::move(s)).get();
}

// Detaches and syncs before shmdt so the server is done with the memory; the sync also completes
// every earlier put, hence FPutPending is cleared.
void X11Upload::Forget(XId window) {
    auto it = FShared.find(window);
    if (it == FShared.end()) return;
    TShared& s = *it->second;
    Display* dpy = FConn.Dpy();
    XShmDetach(dpy, &s.Info);
    XSync(dpy, False);
    FPutPending = false;
    shmdt(s.Info.shmaddr);
    s.Image->data = nullptr;
    XDestroyImage(s.Image);
    FShared.erase(it);
}

// The server reads a shared image after the request is sent: before we write into one again,
// every put sent earlier must be done.
void X11Upload::WaitServerDone() {
    if (!FPutPending) return;
    XSync(FConn.Dpy(), False);
    FPutPending = false;
}

// Sums the clipped area first so one choice, shared or plain, covers every part of this call:
// parts (0,0,100,100) and (50,50,300,300) on a 200x200 surface give 10,000 + 22,500 = 32,500
// pixels, also added to FPixelsSent. Surfaces not 24 bits per pixel are ignored.
void X11Upload::Put(XId window, const GdiBitmap& surface, const std::vector<TRect>& parts) {
    if (surface.Empty() || surface.BitCount() != 24) return;
    const int w = surface.Width(), h = surface.Height();
    std::uint64_t area = 0;
    for (const TRect& p : parts) {
        const TRect r = Clipped(p, w, h);
        if (!r.IsEmpty()) area += std::uint64_t(r.Right - r.Left) * std::uint64_t(r.Bottom - r.Top);
    }
    if (area == 0) return;
    TShared* shared = area >= FSharedFrom && SharedMemory() ? SharedFor(window, w, h) : nullptr;
    // Waits once per call, before any write into the shared image.
    if (shared) WaitServerDone();
    FPixelsSent += area;
    for (const TRect& p : parts) {
        const TRect r = Clipped(p, w, h);
        if (r.IsEmpty()) continue;
        if (shared)
            PutShared(window, *shared, surface, r);
        else
            PutPlain(window, surface, r);
    }
}

// Converts the rectangle's rows into the full-size shared image at the same offsets as in the
// window and sends only that rectangle; the server reads the memory later, which FPutPending
// records.
void X11Upload::PutShared(XId window, TShared& s, const GdiBitmap& surface, const TRect& r) {
    for (int y = r.Top; y < r.Bottom; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(s.Image->data +
                                                     std::size_t(y) * std::size_t(s.Image->bytes_per_line));
        ConvertRow(surface.Row(y) + 3 * r.Left, row + r.Left, r.Right - r.Left);
    }
    XShmPutImage(FConn.Dpy(), window, static_cast<GC>(FGc), s.Image, r.Left, r.Top, r.Left, r.Top,
                 unsigned(r.Right - r.Left), unsigned(r.Bottom - r.Top), False);
    FPutPending = true;
}

// Converts the rectangle into FScratch, reused across calls, as a packed w by h image; XPutImage
// copies the pixels into the request, so the scratch may be overwritten once this returns.
void X11Upload::PutPlain(XId window, const GdiBitmap& surface, const TRect& r) {
    Display* dpy = FConn.Dpy();
    const int w = r.Right - r.Left, h = r.Bottom - r.Top;
    FScratch.resize(std::size_t(w) * std::size_t(h));
    for (int y = 0; y < h; ++y)
        ConvertRow(surface.Row(r.Top + y) + 3 * r.Left, FScratch.data() + std::size_t(y) * std::size_t(w), w);
    XImage* img =
        XCreateImage(dpy, DefaultVisual(dpy, FConn.Screen()), unsigned(DefaultDepth(dpy, FConn.Screen())),
                     ZPixmap, 0, reinterpret_cast<char*>(FScratch.data()), unsigned(w), unsigned(h), 32, 0);
    if (!img) return;
    XPutImage(dpy, window, static_cast<GC>(FGc), img, 0, 0, r.Left, r.Top, unsigned(w), unsigned(h));
    // The pixels are ours, not the image's.
    img->data = nullptr;
    XDestroyImage(img);
}

} // namespace vd
