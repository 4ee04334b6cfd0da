// Window states of the frame: parking of minimized forms, maximizing against the work area,
// roll-up, magnetic edges, the caption buttons the border icons leave, dragging the caption.
#include "tests/skin/form/frame/FrameFixture.h"

#include "skin/form/frame/parts/FrameGeometry.h"
#include "skin/form/frame/parts/FrameStates.h"

#include <algorithm>

namespace vd::test {
namespace {

TEST_F(FrameTest, MinimizedFormsParkInRowsAndFallBackToTheFirstPlace) {
    hb->SetMonitors({{{0, 0, 300, 100}, {0, 0, 300, 60}}});
    std::vector<TPoint> places;
    TRect before;
    for (int i = 0; i < 5; ++i) {
        TForm* f = NewFrameForm(false, {10, 10, 210, 50});
        ShowForm(f);
        before = f->BoundsRect();
        Frame->States().SetWindowState(skwsMinimized);
        Pump();
        places.push_back({f->Left(), f->Top()});
        EXPECT_EQ(f->Width(), 120);
        EXPECT_EQ(f->Height(), 25);
    }
    // Two places a row (120 wide in 300), two rows (25 high in 60), then the first place again.
    const std::vector<TPoint> expected{{0, 35}, {120, 35}, {0, 10}, {120, 10}, {0, 35}};
    EXPECT_EQ(places, expected);
    // Restoring gives the form its old bounds back.
    Frame->States().SetWindowState(skwsNormal);
    EXPECT_EQ(Frame->Form()->BoundsRect(), before);
    EXPECT_EQ(before, (TRect{10, 10, 210, 50}));
}

TEST_F(FrameTest, ParkingWithAZeroMinimumHeightEnds) {
    // A skin whose client rectangle covers the whole picture: the minimized height is 0.
    hb->SetMonitors({{{0, 0, 300, 100}, {0, 0, 300, 60}}});
    std::vector<TPoint> places;
    for (int i = 0; i < 3; ++i) {
        TForm* f = NewFrameForm(false, {10, 10, 210, 110});
        Skin = new TskSkinData(f);
        std::string ini = FrameSkinIni();
        ini.replace(ini.find("clientrect=4,24,96,56"), 21, "clientrect=0,0,100,60");
        auto stored = FrameStoredSkin(ini);
        Skin->LoadStoredSkin(stored.get());
        Frame->SetSkinData(Skin);
        ShowForm(f);
        Frame->States().SetWindowState(skwsMinimized);
        places.push_back({f->Left(), f->Top()});
    }
    EXPECT_EQ(places[0], (TPoint{0, 60}));
    EXPECT_EQ(places[1], (TPoint{100, 60}));
    EXPECT_EQ(places[2], (TPoint{200, 60}));
}

TEST_F(FrameTest, MaximizeTakesTheWorkAreaOrOnePixelLessThanABareMonitor) {
    TForm* f = NewFrameForm(true);
    ShowForm(f);
    Frame->States().SetWindowState(skwsMaximized);
    EXPECT_EQ(f->BoundsRect(), (TRect{0, 0, 1024, 740}));
    Frame->States().SetWindowState(skwsNormal);
    EXPECT_EQ(f->BoundsRect(), (TRect{100, 100, 400, 300}));
    // No task bar: the window stays one pixel inside the monitor on every side.
    hb->SetMonitors({{{0, 0, 1024, 768}, {0, 0, 1024, 768}}});
    Frame->States().SetWindowState(skwsMaximized);
    EXPECT_EQ(f->BoundsRect(), (TRect{1, 1, 1023, 767}));
    Frame->MaximizeOnFullScreen = true;
    Frame->States().SetWindowState(skwsNormal);
    Frame->States().SetWindowState(skwsMaximized);
    EXPECT_EQ(f->BoundsRect(), (TRect{1, 1, 1023, 767}));
}

// First shown maximized, then restored: the first placement of a window whose size does not
// change still lays the frame out again (the nudge), as every other restore does.
TEST_F(FrameTest, TheFirstRestoreLaysTheFrameOutAtTheSameSize) {
    TForm* f = NewFrameForm(true, {0, 0, 1024, 740});
    Frame->PositionInMonitor = skpScreenCenter;
    Frame->States().SetWindowState(skwsMaximized);
    ShowForm(f);
    ASSERT_EQ(f->BoundsRect(), (TRect{0, 0, 1024, 740}));
    int resizes = 0;
    f->OnResize = [&](TObject*) { ++resizes; };
    Frame->States().SetWindowState(skwsNormal);
    Pump();
    EXPECT_GT(resizes, 0);
    EXPECT_EQ(f->Width(), 1024);
    EXPECT_EQ(f->Height(), 740);
    // Placed in the middle of the monitor.
    EXPECT_EQ(f->Top(), (768 - 740) / 2);
    f->OnResize = nullptr;
}

TEST_F(FrameTest, MinimizingTheMainFormMinimizesTheApplication) {
    TForm* f = NewFrameForm(true);
    Application->SetMainForm(f);
    ShowForm(f);
    Frame->States().SetWindowState(skwsMinimized);
    EXPECT_EQ(Frame->States().WindowState(), skwsNormal);
    EXPECT_TRUE(IsIconic(Application->Handle()));
    Application->Restore();
    EXPECT_FALSE(IsIconic(Application->Handle()));
}

TEST_F(FrameTest, RollUpRules) {
    TForm* f = NewFrameForm(true);
    ShowForm(f);
    int changes = 0;
    Frame->OnChangeRollUpState = [&](TObject*) { ++changes; };
    Frame->States().RollUp(true);
    EXPECT_TRUE(Frame->States().RolledUp());
    EXPECT_EQ(f->Height(), 28); // the frame without client: 60 - 32
    Frame->States().RollUp(false);
    EXPECT_EQ(f->Height(), 200);
    EXPECT_EQ(changes, 2);
    // Minimized forms do not roll up.
    Frame->States().SetWindowState(skwsMinimized);
    Frame->States().RollUp(true);
    EXPECT_FALSE(Frame->States().RolledUp());
    Frame->States().SetWindowState(skwsNormal);
    // Rolled up only while maximized: restoring unrolls it.
    Frame->States().SetWindowState(skwsMaximized);
    Frame->States().RollUp(true);
    EXPECT_TRUE(Frame->States().RolledUp());
    Frame->States().SetWindowState(skwsNormal);
    EXPECT_FALSE(Frame->States().RolledUp());
    EXPECT_EQ(f->BoundsRect(), (TRect{100, 100, 400, 300}));
    // Without the roll-up icon nothing happens.
    Frame->SetBorderIcons(skbiSystemMenu);
    Frame->States().RollUp(true);
    EXPECT_FALSE(Frame->States().RolledUp());
}

// A window that is rolled up by its flag but shows its client area takes clicks there: one
// maximized from rolled up, and a maximized one rolled up while a window manager kept its size.
// Rolled up to the caption, only the caption and frame answer.
TEST_F(FrameTest, AFullSizeRolledUpWindowsClientTakesClicks) {
    TForm* f = NewFrameForm(true);
    ShowForm(f);
    Frame->States().RollUp(true);
    EXPECT_EQ(HitAt(f, 150, 12), HTCAPTION);
    EXPECT_EQ(HitAt(f, 1, 1), HTOBJECT);
    Frame->States().SetWindowState(skwsMaximized);
    Pump();
    ASSERT_TRUE(Frame->States().RolledUp());
    ASSERT_EQ(f->Height(), 740);
    EXPECT_EQ(HitAt(f, 500, 300), HTCLIENT);
    EXPECT_EQ(HitAt(f, 500, 12), HTCAPTION);
    // Restored, it is the caption strip again.
    Frame->States().SetWindowState(skwsNormal);
    Pump();
    ASSERT_TRUE(Frame->States().RolledUp());
    EXPECT_EQ(HitAt(f, 150, 20), HTCAPTION);
    Frame->States().RollUp(false);
    Frame->States().SetWindowState(skwsMaximized);
    Frame->States().RollUp(true);
    // The window manager keeps a maximized window's size.
    f->SetBounds(0, 0, 1024, 740);
    Pump();
    ASSERT_TRUE(Frame->States().RolledUp());
    EXPECT_EQ(HitAt(f, 500, 300), HTCLIENT);
}

TEST_F(FrameTest, MagneticEdgesHoldUntilThePointerMovesOn) {
    TForm* f = NewFrameForm(true);
    ShowForm(f);
    Frame->Magnetic = true;
    hb->MouseMove({200, 200});
    int x = 3, y = 100;
    Frame->States().SnapToEdges(x, y, 200, 300);
    EXPECT_EQ(x, 0);
    // Three pixels further: still held at the edge.
    hb->MouseMove({203, 200});
    x = 4;
    Frame->States().SnapToEdges(x, y, 200, 300);
    EXPECT_EQ(x, 0);
    // Six pixels: released, following the pointer.
    hb->MouseMove({206, 200});
    x = 4;
    Frame->States().SnapToEdges(x, y, 200, 300);
    EXPECT_EQ(x, 6);
    // The right and the bottom edge of the work area (a size change forgets the left snap).
    Frame->States().NudgeSize();
    hb->MouseMove({500, 500});
    x = 1024 - 300 - 2;
    y = 740 - 200 + 4;
    Frame->States().SnapToEdges(x, y, 200, 300);
    EXPECT_EQ(x, 724);
    EXPECT_EQ(y, 540);
    // A maximized form does not move.
    Frame->States().SetWindowState(skwsMaximized);
    TRect r{50, 50, 50 + 1024, 50 + 740};
    SendMessage(f->Handle(), WM_MOVING, 0, reinterpret_cast<LPARAM>(&r));
    EXPECT_EQ(r.TopLeft(), (TPoint{0, 0}));
}

TEST_F(FrameTest, BorderIconsHideAndDisableButtons) {
    TForm* f = NewFrameForm(true);
    ShowForm(f);
    Frame->SetBorderIcons(skbiSystemMenu | skbiMinimize);
    Frame->SetSkinData(Skin);
    TskActiveSkinObject* max = Frame->Objects().FindObject("maxbutton");
    ASSERT_NE(max, nullptr);
    EXPECT_FALSE(max->Enabled);
    EXPECT_FALSE(max->Visible);
    // The hidden button leaves its place to the next one.
    EXPECT_EQ(Frame->Objects().FindObject("minbutton")->ObjectRect, (TRect{261, 4, 277, 20}));
    EXPECT_EQ(Frame->Objects().FindObject("closebutton")->HintText, "Close");
    Frame->HideCaptionButtons = true;
    Frame->SetSkinData(Skin);
    EXPECT_FALSE(Frame->Objects().FindObject("closebutton")->Enabled);
}

// Hidden caption buttons: those of the button row go, one the frame picture draws stays in view;
// none of them reacts.
TEST_F(FrameTest, HiddenCaptionButtonsLeaveTheRowAndTakeNoClicks) {
    TForm* f = NewFrameForm(false);
    Skin = new TskSkinData(f);
    std::string ini = FrameSkinIni();
    const std::string inRow = "[rollupbutton]\r\nskinrectinapicture=1";
    ini.replace(ini.find(inRow), inRow.size(), "[rollupbutton]\r\nskinrectinapicture=0");
    Stored = FrameStoredSkin(ini);
    Skin->LoadStoredSkin(Stored.get());
    Frame->HideCaptionButtons = true;
    Frame->SetSkinData(Skin);
    ShowForm(f);
    for (const char* name : {"closebutton", "maxbutton", "minbutton", "rollupbutton", "sysmenubutton"}) {
        SCOPED_TRACE(name);
        const TskActiveSkinObject* o = Frame->Objects().FindObject(name);
        ASSERT_NE(o, nullptr);
        EXPECT_FALSE(o->Enabled);
        EXPECT_EQ(o->Visible, std::string(name) == "rollupbutton");
    }
    hb->MouseMove(ScreenOf(f, 285, 12));
    hb->Click(RawButton::Left, ScreenOf(f, 285, 12));
    Pump();
    EXPECT_TRUE(f->Visible());
    EXPECT_FALSE(Frame->Objects().FindObject("closebutton")->IsActive) << "no hover face";
}

} // namespace
} // namespace vd::test

namespace vd::test {
namespace {

TEST_F(FrameTest, DraggingTheCaptionMovesAndSnapsWithoutPressingAnObject) {
    TForm* f = NewFrameForm(true, {100, 100, 400, 300});
    ShowForm(f);
    Frame->Magnetic = true;
    hb->MouseMove(ScreenOf(f, 100, 12));
    Pump();
    hb->ButtonDown(RawButton::Left, {200, 112});
    hb->MouseMove({150, 112});
    hb->MouseMove({103, 112}); // the left edge 3 pixels from the work area's: snapped
    hb->ButtonUp(RawButton::Left, {103, 112});
    Pump();
    EXPECT_EQ(f->Left(), 0);
    EXPECT_EQ(f->Top(), 100);
    EXPECT_EQ(Frame->Objects().PressedIndex(), -1);
    EXPECT_EQ(GetCapture(), nullptr);
    // A maximized form does not move.
    Frame->States().SetWindowState(skwsMaximized);
    hb->ButtonDown(RawButton::Left, {100, 12});
    hb->MouseMove({300, 200});
    hb->ButtonUp(RawButton::Left, {300, 200});
    Pump();
    EXPECT_EQ(f->BoundsRect(), (TRect{0, 0, 1024, 740}));
}

} // namespace
} // namespace vd::test
