// The main menu bar on a real X server (a private Xvfb), drawn with the program's own skin: a
// framed form with its bar, one item's menu open and a hidden item behind the overflow mark, kept
// as artefacts/main-menu-bar.ppm to be judged by eye.
#include <gtest/gtest.h>

#include "platform/rtl/FileUtils.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/Screen.h"
#include "platform/win/Windows.h"
#include "platform/win/x11/X11Backend.h"
#include "skin/core/SkinData.h"
#include "skin/core/SkinStoredSkin.h"
#include "skin/form/frame/SkinForm.h"
#include "skin/form/frame/parts/FrameMenuMode.h"
#include "skin/form/frame/parts/FrameStates.h"
#include "skin/form/menubar/SkinMainMenuBar.h"
#include "skin/form/menus/SkinMenu.h"
#include "skin/form/menus/SkinMenuItem.h"
#include "skin/form/menus/SkinPopupWindow.h"
#include "tests/support/OwnSkin.h"
#include "tests/support/X11Screen.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <functional>
#include <memory>

namespace vd::test {
namespace {

// Tests on a real X server, where the pointer and the grabbed screen are real.
class MenuBarX11Test : public X11ScreenTest {
protected:
    // Forms(0) is freed each time because each free lowers FormCount. The main form is cleared
    // before the base TearDown.
    void TearDown() override {
        while (Screen->FormCount() > 0)
            Screen->Forms(0)->Free();
        Application->SetMainForm(nullptr);
        X11ScreenTest::TearDown();
    }
    void ClickAt(TPoint p) {
        MovePointer(p);
        PressAndRelease();
    }
    // Items and sub-items are all owned by the menu; the sub-items are added under the new top
    // item, and that item is returned for further set-up.
    TMenuItem* Add(TMainMenu* menu, const char* caption, std::initializer_list<const char*> subs) {
        auto* item = new TMenuItem(menu);
        item->SetCaption(caption);
        menu->Items()->Add(item);
        for (const char* s : subs) {
            auto* sub = new TMenuItem(menu);
            sub->SetCaption(s);
            item->Add(sub);
        }
        return item;
    }

    // A shown form with the program's skin, its frame and a bar over Menu.
    TForm* SkinnedBarForm(TMainMenu*& Menu, TskSkinMainMenuBar*& Bar) {
        auto* f = Application->CreateForm<TForm>();
        f->SetCaption("Main menu bar");
        f->SetBoundsRect({40, 40, 420, 300});
        Frame = new TskSkinForm(f);
        auto* skin = new TskSkinData(f);
        EXPECT_NO_FATAL_FAILURE(LoadOwnSkin(*skin, Stored));
        Frame->SetSkinData(skin);
        Menu = new TMainMenu(f);
        Bar = new TskSkinMainMenuBar(f);
        Bar->SetParent(f);
        Bar->SetSkinForm(Frame);
        Bar->SetSkinData(skin);
        return f;
    }

    // Set by SkinnedBarForm; null until it runs.
    TskSkinForm* Frame = nullptr;
    // Passed to LoadOwnSkin with each skin data object the tests load.
    TskCompressedStoredSkin Stored;
};

// Builds the same form as SkinnedBarForm inline, with ASSERT, then saves a screen grab of the bar
// with a menu open and the overflow mark in use.
TEST_F(MenuBarX11Test, SkinnedBarWithAnOpenMenu) {
    auto* f = Application->CreateForm<TForm>();
    f->SetCaption("Main menu bar");
    f->SetBoundsRect({40, 40, 420, 300});
    auto* frame = new TskSkinForm(f);
    auto* skin = new TskSkinData(f);
    ASSERT_NO_FATAL_FAILURE(LoadOwnSkin(*skin, Stored));
    frame->SetSkinData(skin);
    auto* menu = new TMainMenu(f);
    Add(menu, "&File", {"&New", "&Open...", "&Save", "-", "E&xit"});
    Add(menu, "&Edit", {"&Copy", "&Paste"});
    Add(menu, "&View", {"&Log"})->Enabled = false;
    Add(menu, "&Streams", {"&Start all", "S&top all"});
    Add(menu, "&Tools", {"&Options"});
    Add(menu, "&Window", {"&Cascade", "&Tile"});
    Add(menu, "&Help", {"&About"});
    auto* bar = new TskSkinMainMenuBar(f);
    bar->SetParent(f);
    bar->SetSkinForm(frame);
    bar->SetSkinData(skin);
    bar->SetMainMenu(menu);
    ASSERT_TRUE(bar->SkinRecordInUse()) << "the default skin has a menu bar record";
    f->Show();
    const unsigned long w = Backend->XWindowOf(f->Handle());
    ASSERT_TRUE(WaitViewable(w));
    // Narrow enough that the last item hides behind the mark.
    f->SetClientWidth(bar->Item(5)->ObjectRect.Left + 20);
    Pump();
    // Item 4 must stay on the bar and item 5 must be hidden, so the picture shows both items and
    // the mark.
    ASSERT_TRUE(bar->Overflow());
    ASSERT_TRUE(bar->Item(4)->ShownOnBar);
    ASSERT_FALSE(bar->Item(5)->ShownOnBar);
    // "F" is the accelerator of "&File", so the key opens that item's menu without the pointer.
    EXPECT_TRUE(bar->AcceleratorKey('F'));
    ASSERT_TRUE(frame->Menus().SkinMenu()->MenuVisible());
    const unsigned long level = Backend->XWindowOf(frame->Menus().SkinMenu()->Level(0)->Handle());
    ASSERT_TRUE(WaitViewable(level));
    // The form and its menu from the screen, once the bar's items are painted.
    const TRect r{f->Left(), f->Top(), f->Left() + 400, f->Top() + 280};
    Grabbed shot;
    // Grabs until the bar's centre and a point 30,10 inside the menu's show position are both
    // non-zero, taken as both windows being painted.
    ASSERT_TRUE(PumpUntil([&] {
        shot = GrabScreen(r);
        if (shot.Empty()) return false;
        const TPoint p = bar->ClientToScreen({bar->Width() / 2, bar->Height() / 2});
        const TPoint m = frame->Menus().SkinMenu()->Level(0)->ShowPos();
        return shot.At(p.X - r.Left, p.Y - r.Top) != 0 && shot.At(m.X - r.Left + 30, m.Y - r.Top + 10) != 0;
    }));
    ForceDirectories("artefacts");
    EXPECT_TRUE(shot.SavePpm("artefacts/main-menu-bar.ppm"));
    // Menu-bar mode is left explicitly so the open menu is closed before TearDown frees the forms.
    frame->Menus().LeaveMenuBarMode();
    Pump();
    EXPECT_FALSE(frame->Menus().SkinMenu()->MenuVisible());
}

// The real pointer: a click opens a menu, moving along the bar switches menus, a click on an
// item runs it; a click outside every window of ours ends the menu mode.
TEST_F(MenuBarX11Test, PointerOpensSlidesAndChooses) {
    TMainMenu* menu = nullptr;
    TskSkinMainMenuBar* bar = nullptr;
    TForm* f = SkinnedBarForm(menu, bar);
    Add(menu, "&File", {"&New", "&Open..."});
    TMenuItem* edit = Add(menu, "&Edit", {"&Copy", "&Paste"});
    int pastes = 0;
    edit->Items(1)->OnClick = [&](TObject*) { ++pastes; };
    bar->SetMainMenu(menu);
    f->Show();
    ASSERT_TRUE(WaitViewable(Backend->XWindowOf(f->Handle())));
    // The form gets input focus through X, and the test waits until the server reports it.
    XSetInputFocus(Observer, Backend->XWindowOf(f->Handle()), RevertToParent, CurrentTime);
    XSync(Observer, False);
    ASSERT_TRUE(PumpUntil([&] { return Focus() == Backend->XWindowOf(f->Handle()); }));
    auto centre = [&](int i) {
        const TRect r = bar->Item(i)->ObjectRect;
        return bar->ClientToScreen({(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
    };
    TskSkinMenu* engine = Frame->Menus().SkinMenu();
    ClickAt(centre(0));
    // A click opens the first menu and leaves item 0 pressed.
    ASSERT_TRUE(PumpUntil([&] { return engine->MenuVisible() && bar->Item(0)->Pressed; }));
    MovePointer(centre(1));
    // Moving alone, with no click, must switch to item 1's menu, still with a single open level.
    ASSERT_TRUE(PumpUntil([&] { return bar->Item(1)->Pressed && engine->LevelCount() == 1; }));
    TskSkinPopupWindow* level = engine->Level(0);
    ASSERT_TRUE(WaitViewable(Backend->XWindowOf(level->Handle())));
    // "&Paste" is item 1 of the open level; it is clicked at its centre in screen coordinates.
    const TRect paste = level->Item(1)->ItemRect;
    ClickAt(level->ClientToScreen({(paste.Left + paste.Right) / 2, (paste.Top + paste.Bottom) / 2}));
    ASSERT_TRUE(PumpUntil([&] { return pastes == 1; }));
    EXPECT_FALSE(engine->MenuVisible());
    EXPECT_FALSE(Frame->Menus().MenuBarMode());
    // Open again, then a click on the bare screen closes it.
    ClickAt(centre(0));
    ASSERT_TRUE(PumpUntil([&] { return engine->MenuVisible(); }));
    // The form spans 40..420 by 40..300, so 700,500 lies outside it and outside the menu near its
    // top.
    ClickAt({700, 500});
    ASSERT_TRUE(PumpUntil([&] { return !engine->MenuVisible() && !Frame->Menus().MenuBarMode(); }));
    // The outside click closed the menu without choosing anything, so the count is still 1.
    EXPECT_EQ(pastes, 1);
}

// A maximized multiple-document child: its buttons at the bar's ends, kept as
// artefacts/main-menu-bar-child.ppm.
TEST_F(MenuBarX11Test, MaximizedChildButtons) {
    TMainMenu* menu = nullptr;
    TskSkinMainMenuBar* bar = nullptr;
    TForm* f = SkinnedBarForm(menu, bar);
    f->SetFormStyle(fsMDIForm);
    Add(menu, "&File", {"&New"});
    Add(menu, "&Window", {"&Cascade"});
    bar->SetMainMenu(menu);
    f->Show();
    ASSERT_TRUE(WaitViewable(Backend->XWindowOf(f->Handle())));
    auto* child = new TForm(Application);
    child->SetFormStyle(fsMDIChild);
    child->SetCaption("Stream 1");
    child->SetBounds(10, 10, 200, 120);
    auto* childFrame = new TskSkinForm(child);
    childFrame->SetSkinData(Frame->SkinData());
    childFrame->SetBorderIcons(skbiSystemMenu | skbiMaximize);
    child->Show();
    Pump();
    // The child is maximized through its frame, and the bar is then asked to show the child's
    // buttons.
    childFrame->States().SetWindowState(skwsMaximized);
    bar->ShowChildButtons();
    Pump();
    // Four objects are expected on the bar for the child's buttons.
    ASSERT_EQ(bar->ChildButtonCount(), 4);
    const TRect r{f->Left(), f->Top(), f->Left() + 380, f->Top() + 120};
    Grabbed shot;
    // Grabs until a pixel 2,2 inside Object(1)'s rect is non-zero, then saves the shot.
    ASSERT_TRUE(PumpUntil([&] {
        shot = GrabScreen(r);
        if (shot.Empty()) return false;
        const TRect b = bar->Object(1)->ObjectRect;
        const TPoint p = bar->ClientToScreen({b.Left + 2, b.Top + 2});
        return shot.At(p.X - r.Left, p.Y - r.Top) != 0;
    }));
    ForceDirectories("artefacts");
    EXPECT_TRUE(shot.SavePpm("artefacts/main-menu-bar-child.ppm"));
}

} // namespace
} // namespace vd::test
