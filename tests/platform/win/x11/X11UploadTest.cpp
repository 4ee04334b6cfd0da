// Surfaces reach their X windows part by part: through shared memory where the server offers
// it (Xvfb does), through plain image requests otherwise; pixels outside the parts are never sent.
#include "X11Fixture.h"

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Gdi.h"
#include "platform/win/x11/X11Connection.h"
#include "platform/win/x11/X11Upload.h"

#include <X11/Xutil.h>

namespace vd::test {
namespace {

// 0x00RRGGBB of a surface pixel, from its place and a tag.
DWord Coded(int x, int y, int tag) {
    return DWord(x * 3 & 255) << 16 | DWord(y * 5 & 255) << 8 | DWord(tag & 255);
}

void Paint(GdiBitmap& s, int tag) {
    for (int y = 0; y < s.Height(); ++y)
        for (int x = 0; x < s.Width(); ++x)
            s.SetPixelBgr(x, y, Coded(x, y, tag));
}

TEST(X11Upload, OnlyThePartsReachTheWindowOnBothPaths) {
    XvfbServer server;
    ASSERT_TRUE(server.Running()) << "no X server could be started (Xvfb missing?)";
    auto conn = X11Connection::Open(server.Display());
    ASSERT_TRUE(conn);
    ::Display* dpy = conn->Dpy();
    constexpr unsigned long kBackground = 0x123456;
    for (X11Upload::Mode mode : {X11Upload::Mode::Auto, X11Upload::Mode::Plain}) {
        SCOPED_TRACE(mode == X11Upload::Mode::Auto ? "shared memory" : "plain");
        const ::Window w = XCreateSimpleWindow(dpy, conn->Root(), 0, 0, 64, 48, 0, 0, kBackground);
        XMapWindow(dpy, w);
        XSync(dpy, False);
        X11Upload upload(*conn, mode, 0); // every size through the shared image where it is used
        EXPECT_EQ(upload.SharedMemory(), mode == X11Upload::Mode::Auto);
        GdiBitmap surface(64, 48, 24);
        // Each round paints the whole surface anew and sends a few parts of it: only those parts
        // may show the round's tag, everything else the round before (or the background).
        const std::vector<std::vector<TRect>> rounds = {
            {{5, 6, 20, 30}, {40, 10, 64, 48}},
            {{-10, -10, 3, 3}, {60, 40, 100, 100}, {30, 30, 30, 40}}, // clipped; the last one empty
            {{0, 0, 64, 48}},
            {{10, 10, 11, 11}},
        };
        std::vector<unsigned long> want(64 * 48, kBackground);
        for (std::size_t r = 0; r < rounds.size(); ++r) {
            const int tag = int(r) + 1;
            Paint(surface, tag);
            const std::uint64_t before = upload.PixelsSent();
            upload.Put(w, surface, rounds[r]);
            std::uint64_t area = 0;
            for (const TRect& p : rounds[r]) {
                const TRect c{std::max(p.Left, 0), std::max(p.Top, 0), std::min(p.Right, 64),
                              std::min(p.Bottom, 48)};
                if (c.Right <= c.Left || c.Bottom <= c.Top) continue;
                area += std::uint64_t(c.Width()) * std::uint64_t(c.Height());
                for (int y = c.Top; y < c.Bottom; ++y)
                    for (int x = c.Left; x < c.Right; ++x)
                        want[std::size_t(y * 64 + x)] = Coded(x, y, tag);
            }
            EXPECT_EQ(upload.PixelsSent() - before, area) << "round " << r;
            XSync(dpy, False);
            const Grabbed img = Grab(dpy, w);
            ASSERT_FALSE(img.Empty());
            int wrong = 0;
            for (int y = 0; y < 48; ++y)
                for (int x = 0; x < 64; ++x)
                    wrong += img.At(x, y) != want[std::size_t(y * 64 + x)];
            EXPECT_EQ(wrong, 0) << "round " << r;
        }
        upload.Forget(w);
        XDestroyWindow(dpy, w);
        XSync(dpy, False);
    }
}

// A meter's or a cell's update must not wait for the server to finish reading the shared image;
// a large one after it writes the shared image only once the server is done with it.
TEST(X11Upload, ASmallPartWaitsForNoReplyALargeOneForTheServer) {
    XvfbServer server;
    ASSERT_TRUE(server.Running()) << "no X server could be started (Xvfb missing?)";
    auto conn = X11Connection::Open(server.Display());
    ASSERT_TRUE(conn);
    ::Display* dpy = conn->Dpy();
    const ::Window w = XCreateSimpleWindow(dpy, conn->Root(), 0, 0, 256, 256, 0, 0, 0);
    XMapWindow(dpy, w);
    XSync(dpy, False);
    X11Upload upload(*conn);
    ASSERT_TRUE(upload.SharedMemory());
    GdiBitmap surface(256, 256, 24);
    const TRect whole{0, 0, 256, 256}, small{10, 10, 40, 30};
    Paint(surface, 1);
    upload.Put(w, surface, {whole});
    const unsigned long seen = XLastKnownRequestProcessed(dpy);
    Paint(surface, 2);
    upload.Put(w, surface, {small});
    EXPECT_EQ(XLastKnownRequestProcessed(dpy), seen) << "a small part waited for a reply";
    Paint(surface, 3);
    upload.Put(w, surface, {whole});
    EXPECT_GT(XLastKnownRequestProcessed(dpy), seen)
        << "the shared image was written before the server read it";
    Paint(surface, 4);
    upload.Put(w, surface, {small});
    XSync(dpy, False);
    const Grabbed img = Grab(dpy, w);
    ASSERT_FALSE(img.Empty());
    int wrong = 0;
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            const bool inSmall = x >= small.Left && x < small.Right && y >= small.Top && y < small.Bottom;
            wrong += img.At(x, y) != Coded(x, y, inSmall ? 4 : 3);
        }
    EXPECT_EQ(wrong, 0);
    upload.Forget(w);
    XDestroyWindow(dpy, w);
    XSync(dpy, False);
}

TEST(X11Upload, DamageMergesTouchingPartsAndFoldsAManyPartList) {
    std::vector<TRect> d;
    AddDamage(d, {0, 0, 10, 10});
    AddDamage(d, {10, 0, 20, 10}); // touches: one part
    AddDamage(d, {50, 50, 60, 60});
    AddDamage(d, {5, 5, 5, 20}); // empty: nothing
    EXPECT_EQ(d, (std::vector<TRect>{{0, 0, 20, 10}, {50, 50, 60, 60}}));
    AddDamage(d, {15, 8, 55, 52}); // bridges the two
    EXPECT_EQ(d, (std::vector<TRect>{{0, 0, 60, 60}}));
    std::vector<TRect> many;
    for (int i = 0; i < 9; ++i)
        AddDamage(many, {i * 10, i * 10, i * 10 + 5, i * 10 + 5}, 8);
    EXPECT_EQ(many, (std::vector<TRect>{{0, 0, 85, 85}})) << "past the limit, one bounding box";
}

// Through the back end: a repaint of a small part of a shown window sends that part alone.
TEST_F(X11Test, ARepaintSendsOnlyItsPart) {
    HWND h = Make({30, 30, 130, 90}, WS_POPUP);
    COLORREF colour = RGB(10, 200, 30);
    handler = [h, &colour](HWND w, UINT m, WPARAM, LPARAM, LRESULT& r) {
        if (w != h || m != WM_PAINT) return false;
        PAINTSTRUCT ps;
        BeginPaint(w, ps);
        HBRUSH b = CreateSolidBrush(colour);
        const TRect c = GetClientRect(w);
        FillRect(ps.hdc, &c, b);
        DeleteObject(b);
        EndPaint(w, ps);
        r = 0;
        return true;
    };
    ShowWindow(h, SW_SHOW);
    const ::Window xw = backend->XWindowOf(h);
    auto pixel = [&](int x, int y) {
        Sync();
        return GrabPixel(observer, xw, x, y);
    };
    ASSERT_TRUE(PumpUntil([&] { return pixel(50, 30) == 0x0AC81E; }));
    EXPECT_TRUE(backend->SharedMemoryUpload()) << "Xvfb offers MIT-SHM";
    HandleSentEvents(); // the map's expose, and what it painted, are in before the count
    const std::uint64_t before = backend->PixelsSent();
    colour = RGB(200, 20, 40);
    const TRect part{10, 20, 20, 25};
    InvalidateRect(h, &part, FALSE);
    UpdateWindow(h);
    ASSERT_TRUE(PumpUntil([&] { return pixel(12, 22) == 0xC81428; }));
    EXPECT_EQ(pixel(50, 30), 0x0AC81Eu) << "outside the part: the old paint";
    EXPECT_EQ(backend->PixelsSent() - before, std::uint64_t(part.Width() * part.Height()));
}

} // namespace
} // namespace vd::test
