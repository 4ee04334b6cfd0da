// The skinned frame on a real X server (a private Xvfb): an undecorated window shaped by the
// skin's mask, kept as a screenshot to be judged by eye; and the tray icon docking with a tray
// manager the test plays, then bringing the hidden window back when that manager goes away.
#include "FrameFixture.h"
#include "OwnSkinFrame.h"
#include "platform/rtl/FileUtils.h"
#include "platform/shell/NotifyIcon.h"
#include "platform/shell/X11TrayHost.h"
#include "platform/vcl/Screen.h"
#include "platform/win/x11/X11Backend.h"
#include "skin/form/frame/SkinTrayIcon.h"
#include "skin/form/frame/parts/FrameStates.h"
#include "tests/support/OwnSkin.h"
#include "tests/support/TrayManager.h"
#include "tests/support/X11Screen.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/shape.h>

#include <functional>
#include <memory>

namespace vd::test {
namespace {

class FrameX11Test : public X11ScreenTest {
protected:
    void TearDown() override {
        Application->OnMinimize = nullptr; // a failed test may leave its handler
        while (Screen->FormCount() > 0)
            Screen->Forms(0)->Free();
        Application->SetMainForm(nullptr);
        InstallTrayHost(nullptr);
        Tray.reset();
        X11ScreenTest::TearDown();
    }
    // The frame hears the pointer over the button before the press.
    void ClickAt(TPoint p) {
        HoverAt(p);
        PressAndRelease();
    }
    // A form with the program's own skin, shown and painted.
    TForm* SkinnedForm(TRect r) {
        return OwnSkinFrameForm(
            r, skbiSystemMenu | skbiMinimize | skbiMaximize | skbiRollUp | skbiMinimizeToTray, Stored, Skin);
    }

    std::unique_ptr<X11TrayHost> Tray;
    TskSkinData* Skin = nullptr;
    TskCompressedStoredSkin Stored;
};

TEST_F(FrameX11Test, UndecoratedShapedSkinnedWindow) {
    TForm* f = SkinnedForm({40, 40, 400, 260});
    f->Show();
    const ::Window w = static_cast<::Window>(Backend->XWindowOf(f->Handle()));
    ASSERT_TRUE(WaitViewable(w));
    // No decorations from the window manager.
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const Atom motif = XInternAtom(Observer, "_MOTIF_WM_HINTS", False);
    ASSERT_EQ(XGetWindowProperty(Observer, w, motif, 0, 5, False, AnyPropertyType, &type, &format, &count,
                                 &after, &data),
              Success);
    ASSERT_NE(data, nullptr);
    ASSERT_GE(count, 3u);
    EXPECT_EQ(reinterpret_cast<long*>(data)[2], 0) << "decorations";
    XFree(data);
    // The window's shape is the frame's region.
    std::vector<TRect> ours;
    ASSERT_TRUE(GetWindowRgnRects(f->Handle(), ours));
    int n = 0, ordering = 0;
    XRectangle* rects = nullptr;
    ASSERT_TRUE(PumpUntil(
        [&] {
            if (rects) XFree(rects);
            rects = XShapeGetRectangles(Observer, w, ShapeBounding, &n, &ordering);
            return n == int(ours.size());
        },
        5000));
    if (rects) XFree(rects);
    // Painted from the skin: grab once the caption and the client are no longer black.
    Grabbed image;
    ASSERT_TRUE(PumpUntil(
        [&] {
            image = Grab(w);
            if (image.Empty()) return false;
            int lit = 0;
            for (int x = 10; x < image.Width() - 10; x += 4)
                lit += image.At(x, 10) != 0;
            const bool client = image.At(image.Width() / 2, image.Height() / 2) != 0;
            return client && lit > (image.Width() - 20) / 8;
        },
        10000));
    ForceDirectories("artefacts");
    EXPECT_TRUE(image.SavePpm("artefacts/skinned-frame.ppm"));
}

// Real clicks, no window manager: every caption button acts on its first click, and a
// minimize that nobody can show again leaves the window working.
TEST_F(FrameX11Test, CaptionButtonsActOnTheirFirstClick) {
    TForm* f = SkinnedForm({40, 40, 400, 260});
    Application->SetMainForm(f);
    f->Show();
    const ::Window w = static_cast<::Window>(Backend->XWindowOf(f->Handle()));
    ASSERT_TRUE(WaitViewable(w));
    TskSkinForm* frame = GetSkinForm(f);
    ASSERT_TRUE(PumpUntil([&] { return frame->IsFormActive(); }, 5000));
    const TRect normal = f->BoundsRect();

    ClickAt(ObjectCentre(f, "maximizebutton"));
    EXPECT_TRUE(PumpUntil([&] { return frame->States().WindowState() == skwsMaximized; }, 5000));
    ClickAt(ObjectCentre(f, "maximizebutton"));
    EXPECT_TRUE(PumpUntil([&] { return frame->States().WindowState() == skwsNormal; }, 5000));
    EXPECT_EQ(f->BoundsRect(), normal);

    int minimizes = 0;
    Application->OnMinimize = [&](TObject*) { ++minimizes; };
    ClickAt(ObjectCentre(f, "minimizebutton"));
    ASSERT_TRUE(PumpUntil([&] { return minimizes > 0 || IsIconic(Application->Handle()); }, 5000));
    // Nobody can iconify: the application comes back by itself, mapped and taking input.
    EXPECT_TRUE(
        PumpUntil([&] { return !IsIconic(Application->Handle()) && IsWindowVisible(f->Handle()); }, 5000));
    EXPECT_TRUE(Viewable(w));
    Application->OnMinimize = nullptr;

    // Not the main form any more, so that its close does not end the test's application.
    Application->SetMainForm(nullptr);
    ClickAt(ObjectCentre(f, "closebutton"));
    EXPECT_TRUE(PumpUntil([&] { return !f->Visible(); }, 5000));
}

TEST_F(FrameX11Test, TrayDockAndBackWhenTheManagerGoes) {
    Tray = X11TrayHost::Open(Server.Display());
    ASSERT_TRUE(Tray);
    InstallTrayHost(Tray.get());
    TForm* f = SkinnedForm({40, 40, 400, 260});
    f->Show();
    const ::Window w = static_cast<::Window>(Backend->XWindowOf(f->Handle()));
    ASSERT_TRUE(WaitViewable(w));
    TskSkinForm* frame = GetSkinForm(f);
    auto* icon = new TskTrayIcon(f);
    frame->SetTrayIcon(icon);

    // No tray manager: the window stays reachable.
    frame->MinimizeToTray();
    Pump();
    EXPECT_FALSE(icon->IconShown());
    EXPECT_TRUE(f->Visible());
    Application->Restore();
    Pump();

    TrayManager manager(Observer);
    manager.Start();
    frame->MinimizeToTray();
    Pump();
    EXPECT_TRUE(icon->IconShown());
    EXPECT_NE(manager.WaitDock([&] { Pump(); }), 0u);
    // Hidden in the tray: the form's X window is withdrawn.
    ASSERT_TRUE(PumpUntil([&] { return !Viewable(w); }, 5000));
    EXPECT_FALSE(f->Visible());

    // The manager goes away: the window comes back.
    manager.Stop();
    ASSERT_TRUE(PumpUntil([&] { return !icon->IconShown(); }, 5000));
    const bool back = PumpUntil([&] { return f->Visible() && Viewable(w); }, 5000);
    ASSERT_TRUE(back) << f->Visible() << Viewable(w) << IsWindowVisible(f->Handle())
                      << IsWindowVisible(Application->Handle()) << IsIconic(Application->Handle());
    EXPECT_FALSE(icon->IconShown());
}

} // namespace
} // namespace vd::test
