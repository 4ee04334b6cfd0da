// The notification-area icon on the in-process fake tray: click timing, the icon's place in
// the tray, its menu through the frame and from a form resource, hiding the application and
// getting it back when the tray goes away.
#include "FrameFixture.h"
#include "TrayShowAgain.h"

#include "platform/shell/FakeTray.h"
#include "platform/vcl/FormReader.h"
#include "platform/vcl/ImageList.h"
#include "platform/vcl/Screen.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/TrayCallback.h"
#include "skin/controls/SkinMenuLink.h"
#include "skin/form/frame/SkinTrayIcon.h"
#include "skin/form/frame/parts/FrameMenuMode.h"
#include "skin/form/frame/parts/FrameStates.h"
#include "skin/form/menus/SkinMenu.h"
#include "skin/form/menus/SkinMenuItem.h"
#include "skin/form/menus/SkinPopupWindow.h"

namespace vd::test {
namespace {

class TrayTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        InstallTrayHost(&Tray);
        hb->SetDoubleClickTime(300);
        hb->SetAutoAdvance(false);
    }
    void TearDown() override {
        hb->SetAutoAdvance(true);
        hb->SetDoubleClickTime(500);
        FrameTest::TearDown();
        InstallTrayHost(nullptr);
    }
    void Send(TskTrayIcon* icon, UINT mouse) {
        ASSERT_TRUE(Tray.Click(icon->Handle(), 1, mouse));
        Pump();
    }
    FakeTray Tray;
};

TEST_F(TrayTest, ClickWaitsForTheDoubleClickTime) {
    TForm* f = NewFrameForm(false);
    auto* icon = new TskTrayIcon(f);
    icon->SetIconVisible(true);
    ASSERT_TRUE(icon->IconShown());
    std::vector<String> events;
    icon->OnClick = [&](TObject*) { events.push_back("click"); };
    icon->OnDblClick = [&](TObject*) { events.push_back("dbl"); };

    Send(icon, WM_LBUTTONDOWN);
    Send(icon, WM_LBUTTONUP);
    EXPECT_TRUE(events.empty());
    hb->Advance(299);
    Pump();
    EXPECT_TRUE(events.empty());
    hb->Advance(2);
    Pump();
    EXPECT_EQ(events, (std::vector<String>{"click"}));

    // A double click: no click at all.
    events.clear();
    Send(icon, WM_LBUTTONDOWN);
    Send(icon, WM_LBUTTONUP);
    Send(icon, WM_LBUTTONDBLCLK);
    Send(icon, WM_LBUTTONUP);
    hb->Advance(400);
    Pump();
    EXPECT_EQ(events, (std::vector<String>{"dbl"}));

    // A press held past the double-click time clicks on release.
    events.clear();
    Send(icon, WM_LBUTTONDOWN);
    hb->Advance(350);
    Pump();
    Send(icon, WM_LBUTTONUP);
    EXPECT_EQ(events, (std::vector<String>{"click"}));
}

// The icon's menu opens where the click on the icon was, as the tray host gives it with the
// message: the pointer last seen over a window of the program is elsewhere (it jumped onto the
// icon, as on a touch screen). A host that gives no point leaves the cursor's.
TEST_F(TrayTest, TheMenuOpensAtTheClickOnTheIcon) {
    TForm* f = NewFrameForm(true);
    auto* icon = new TskTrayIcon(f);
    Frame->SetTrayIcon(icon);
    ShowForm(f);
    icon->SetIconVisible(true);
    struct {
        const char* Name;
        bool HostGivesPoint;
        TPoint Expected;
    } cases[] = {{"the host's point", true, {600, 500}}, {"no point: the cursor", false, {40, 30}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        hb->MouseMove({40, 30});
        Pump();
        const LPARAM l =
            c.HostGivesPoint ? MakeTrayCallbackLParam(WM_RBUTTONDOWN, {600, 500}) : LPARAM(WM_RBUTTONDOWN);
        ASSERT_TRUE(PostMessage(icon->Handle(), TskTrayIcon::CallbackMessage, 1, l));
        Pump();
        TskSkinMenu* engine = Frame->Menus().SkinMenu();
        ASSERT_TRUE(engine && engine->MenuVisible());
        const TRect r = GetWindowRect(engine->Level(0)->Handle());
        EXPECT_EQ(r.TopLeft(), c.Expected) << "the menu at " << r.Left << "," << r.Top;
        engine->CloseMenu();
        Pump();
    }
}

TEST_F(TrayTest, IconTipIndexAndRestart) {
    TForm* f = NewFrameForm(false);
    auto* icon = new TskTrayIcon(f);
    icon->SetHint(String(200, 'h'));
    icon->SetIconVisible(true);
    TrayIconState state;
    ASSERT_TRUE(Tray.Find(icon->Handle(), 1, state));
    EXPECT_EQ(state.tip.size(), 127u);
    EXPECT_EQ(state.callbackMessage, TskTrayIcon::CallbackMessage);
    // An empty or missing image list keeps index 0; negative indexes count as 0.
    TCustomImageList list(nullptr);
    icon->SetIconList(&list);
    icon->SetIconIndex(5);
    EXPECT_EQ(icon->IconIndex(), 0);
    icon->SetIconIndex(-3);
    EXPECT_EQ(icon->IconIndex(), 0);
    icon->SetIconList(nullptr);
    // A new notification area: the icon goes back in.
    Tray.Restart();
    EXPECT_FALSE(Tray.Find(icon->Handle(), 1, state));
    Pump();
    EXPECT_TRUE(Tray.Find(icon->Handle(), 1, state));
    EXPECT_TRUE(icon->IconShown());
    icon->SetIconVisible(false);
    EXPECT_FALSE(Tray.Find(icon->Handle(), 1, state));
    EXPECT_FALSE(icon->IconShown());
}

TEST_F(TrayTest, MinimizeToTrayHidesOnlyWhenTheIconIsShown) {
    TForm* f = NewFrameForm(true);
    Application->SetMainForm(f);
    ShowForm(f);
    auto* icon = new TskTrayIcon(f);
    icon->SetIconVisible(false);
    Frame->SetTrayIcon(icon);
    EXPECT_FALSE(icon->IconVisible());

    // No notification area: the application stays minimized in the task bar, the form visible.
    Tray.SetAvailable(false);
    Frame->MinimizeToTray();
    Pump();
    EXPECT_FALSE(icon->IconShown());
    EXPECT_TRUE(f->Visible());
    EXPECT_TRUE(IsIconic(Application->Handle()));
    Application->Restore();
    Pump();

    // With a notification area: hidden in it, and back from it.
    Tray.SetAvailable(true);
    Frame->MinimizeToTray();
    Pump();
    EXPECT_TRUE(icon->IconShown());
    EXPECT_FALSE(f->Visible());
    EXPECT_FALSE(IsWindowVisible(Application->Handle()));
    Frame->RestoreFromTray();
    Pump();
    EXPECT_TRUE(f->Visible());
    EXPECT_FALSE(IsIconic(Application->Handle()));
    EXPECT_FALSE(icon->IconVisible());
}

TEST_F(TrayTest, ShowingTheFormBringsTheApplicationBackFromTheTray) {
    TForm* f = NewFrameForm(true);
    Application->SetMainForm(f);
    ShowForm(f);
    auto* icon = new TskTrayIcon(f);
    Frame->SetTrayIcon(icon);
    Frame->MinimizeToTray();
    Pump();
    ASSERT_FALSE(IsWindowVisible(Application->Handle()));
    f->Show();
    Pump();
    EXPECT_TRUE(IsWindowVisible(Application->Handle()));
    EXPECT_FALSE(IsIconic(Application->Handle()));
    EXPECT_TRUE(IsWindowVisible(f->Handle()));
}

TEST_F(TrayTest, AWindowHiddenInTheTrayComesBackWhenTheTrayGoesAway) {
    TForm* f = NewFrameForm(true);
    Application->SetMainForm(f);
    ShowForm(f);
    auto* icon = new TskTrayIcon(f);
    Frame->SetTrayIcon(icon);
    int lost = 0;
    icon->OnTrayLost = [&](TObject*) { ++lost; };
    Frame->MinimizeToTray();
    Pump();
    ASSERT_FALSE(f->Visible());
    Tray.Vanish();
    Pump();
    EXPECT_EQ(lost, 1);
    EXPECT_TRUE(f->Visible());
    EXPECT_FALSE(icon->IconShown());
    EXPECT_FALSE(IsIconic(Application->Handle()));
}

// The icon watches any windowed owner, framed or not: shown again by the program while hidden in
// the tray, the owner comes back in front of the application's windows with the focus where it
// was: the screen's active control, also when the form no longer names one of its own (the
// program cleared its ActiveControl while it sat in the tray). The watch never calls back into a
// window that is being activated, and it goes with whichever of the icon and the frame goes first.
TEST_F(TrayTest, ShowingTheOwnerFromTheTrayGivesTheFocusBackToTheActiveControl) {
    struct Case {
        const char* Name;
        bool Framed, IconFirst, Cleared;
    } cases[] = {
        {"a framed owner; the icon goes first", true, true, false},
        {"a framed owner; the frame goes first", true, false, false},
        {"a plain form", false, true, false},
        {"a framed owner whose active control was cleared", true, true, true},
        {"a plain form whose active control was cleared", false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TForm* f = NewFrameForm(false);
        if (!c.Framed) {
            Frame->Free();
            Frame = nullptr;
        }
        Application->SetMainForm(f);
        auto* icon = new TskTrayIcon(f);
        if (c.Framed) Frame->SetTrayIcon(icon);
        auto* first = new TEdit(f);
        first->SetParent(f);
        first->SetBounds(10, 10, 80, 20);
        auto* second = new TEdit(f);
        second->SetParent(f);
        second->SetBounds(10, 40, 80, 20);
        ShowForm(f);
        second->SetFocus();
        Pump();
        ASSERT_EQ(Screen->ActiveControl(), second);
        // Hidden in the tray, then shown by the program (a later start of it, say).
        if (c.Framed)
            Frame->MinimizeToTray();
        else
            Application->Minimize();
        Pump();
        ASSERT_FALSE(IsWindowVisible(f->Handle()));
        ASSERT_FALSE(IsWindowVisible(Application->Handle()));
        if (c.Cleared) {
            f->SetActiveControl(nullptr);
            ASSERT_EQ(Screen->ActiveControl(), second);
        }
        f->Show();
        Pump();
        EXPECT_TRUE(IsWindowVisible(Application->Handle()));
        EXPECT_TRUE(IsWindowVisible(f->Handle()));
        EXPECT_EQ(GetForegroundWindow(), f->Handle());
        ASSERT_FALSE(GetTopLevelWindows().empty());
        EXPECT_EQ(GetTopLevelWindows().front(), f->Handle()) << "the application window is in front";
        EXPECT_EQ(GetFocus(), second->Handle());
        // The active control on another window (a modal dialog's) is left alone: taking it
        // from here would activate that window in the middle of this activation.
        auto* dialog = new TForm(Application);
        dialog->SetBounds(500, 100, 200, 120);
        auto* other = new TEdit(dialog);
        other->SetParent(dialog);
        dialog->Show();
        other->SetFocus();
        Pump();
        ASSERT_EQ(Screen->ActiveControl(), other);
        SendMessage(f->Handle(), WM_ACTIVATE, WA_ACTIVE, 0);
        Pump();
        // Reached without the two activations calling each other without end.
        EXPECT_TRUE(IsWindowVisible(f->Handle()));
        dialog->Free();
        Pump();
        if (c.IconFirst) {
            icon->Free();
        } else {
            Frame->Free();
            Frame = nullptr;
        }
        // The other one goes with the form, without a dangling watch.
        SendMessage(f->Handle(), WM_ACTIVATE, WA_ACTIVE, 0);
        Application->SetMainForm(nullptr);
        f->Free();
        Pump();
    }
}

TEST_F(TrayTest, DestroyingTheIconRemovesItAndItsHook) {
    TForm* f = NewFrameForm(false);
    auto* icon = new TskTrayIcon(f);
    icon->SetIconVisible(true);
    const HWND hidden = icon->Handle();
    icon->Free();
    TrayIconState state;
    EXPECT_FALSE(Tray.Find(hidden, 1, state));
    EXPECT_FALSE(IsWindow(hidden));
    // The application window still works without the icon's procedure.
    Application->Minimize();
    Application->Restore();
    EXPECT_FALSE(IsIconic(Application->Handle()));
}

} // namespace
} // namespace vd::test

namespace vd::test {
namespace {

TEST_F(TrayTest, CycleReportsTheNextIndexAndWraps) {
    TForm* f = NewFrameForm(false);
    auto* icon = new TskTrayIcon(f);
    auto* list = new TImageList(f);
    TBitmap strip(48, 16);
    list->SetSize(16, 16);
    list->Add(strip);
    ASSERT_EQ(list->Count(), 3);
    icon->SetIconList(list);
    std::vector<int> next;
    icon->OnCycle = [&](TObject*, int n) { next.push_back(n); };
    icon->SetAnimateTimerInterval(100);
    icon->SetCycleIcons(true);
    for (int i = 0; i < 4; ++i) {
        hb->Advance(100);
        Pump();
    }
    EXPECT_EQ(next, (std::vector<int>{1, 2, 0, 1}));
    // An empty list: the timer's tick does nothing.
    list->Clear();
    hb->Advance(100);
    Pump();
    EXPECT_EQ(next.size(), 4u);
}

} // namespace
} // namespace vd::test

namespace vd::test {
namespace {

// However the program shows the owner again while the application is hidden in the tray, the
// owner ends in front of the application window (which has no place on the screen) as the
// foreground window, and the keys reach its control: also when the show itself does not
// activate, with a skinned frame or without one, and with the frame's fade-in armed.
TEST_F(TrayTest, AnOwnerShownFromTheTrayComesInFrontOfTheApplicationWindow) {
    struct Case {
        const char* Name;
        bool Skinned;
        TShow How;
    } cases[] = {
        {"skinned, Show", true, TShow::Show},
        {"plain, Show", false, TShow::Show},
        {"skinned, SW_SHOWNOACTIVATE", true, TShow::NoActivate},
        {"plain, SW_SHOWNOACTIVATE", false, TShow::NoActivate},
        {"skinned, SW_SHOWNA", true, TShow::ShowNA},
        {"skinned, fading in from alpha 0", true, TShow::FadeIn},
        {"skinned, RestoreFromTray", true, TShow::RestoreFromTray},
        {"skinned, the tray menu's Restore", true, TShow::TrayMenu},
        {"plain, the tray menu's Restore", false, TShow::TrayMenu},
        {"skinned, a double click on the icon", true, TShow::IconDoubleClick},
        {"skinned, the application restored, the main form shown", true, TShow::AppRestore},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TForm* f = NewFrameForm(c.Skinned);
        Application->SetMainForm(f);
        auto* icon = new TskTrayIcon(f);
        Frame->SetTrayIcon(icon);
        if (c.How == TShow::FadeIn) Frame->AlphaBlendAnimation = true;
        auto* edit = new TEdit(f);
        edit->SetParent(f);
        edit->SetBounds(10, 10, 80, 20);
        ShowForm(f);
        edit->SetFocus();
        Pump();
        Frame->MinimizeToTray();
        Pump();
        ASSERT_FALSE(IsWindowVisible(Application->Handle()));
        ASSERT_FALSE(IsWindowVisible(f->Handle()));
        if (!ShowAgainByProgram(f, Frame, c.How)) switch (c.How) {
            case TShow::TrayMenu: {
                ASSERT_TRUE(Tray.Click(icon->Handle(), 1, WM_RBUTTONDOWN));
                Pump();
                TskSkinMenu* engine = Frame->Menus().SkinMenu();
                ASSERT_TRUE(engine && engine->MenuVisible());
                TskSkinPopupWindow* level = engine->Level(0);
                const TRect r = level->Item(0)->ItemRect;
                hb->Click(RawButton::Left,
                          level->ClientToScreen({(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}));
                break;
            }
            case TShow::IconDoubleClick:
                Send(icon, WM_LBUTTONDOWN);
                Send(icon, WM_LBUTTONUP);
                // Restored: the icon leaves the tray, which takes no release then.
                Send(icon, WM_LBUTTONDBLCLK);
                break;
            case TShow::AppRestore:
                // As the program's own Restore item does: the application first, then its form.
                Application->OnRestore = [icon](TObject*) { icon->ShowMainForm(); };
                Application->Restore();
                Application->OnRestore = nullptr;
                break;
            default:
                break;
            }
        Pump();
        EXPECT_TRUE(IsWindowVisible(Application->Handle()));
        EXPECT_TRUE(IsWindowVisible(f->Handle()));
        EXPECT_EQ(GetForegroundWindow(), f->Handle()) << "the application window is the foreground window";
        ASSERT_FALSE(GetTopLevelWindows().empty());
        EXPECT_EQ(GetTopLevelWindows().front(), f->Handle()) << "the application window is in front";
        EXPECT_EQ(GetAncestor(GetFocus(), GA_ROOT), f->Handle());
        // The window shown around the form's Visible (ShowWindow itself) has no control the
        // form would focus; a form shown as forms are gives the keys to its control.
        if (c.How != TShow::NoActivate && c.How != TShow::ShowNA) {
            EXPECT_EQ(GetFocus(), edit->Handle());
            hb->KeyPress('A', 'a');
            Pump();
            EXPECT_EQ(edit->Text(), "a");
        }
        Application->SetMainForm(nullptr);
        f->Free();
        Frame = nullptr;
        Pump();
    }
}

// A framed form that is not the main form and owns the tray icon: with the icon's
// MinimizeToTray on, its minimize (the caption button, the system menu) hides the application
// in the tray as the main form's does, instead of parking the form as a caption at the bottom of
// the screen; back from the tray it has its bounds and state again. Without the flag it parks.
TEST_F(TrayTest, AnotherFormOwningTheIconHidesInTheTrayOnItsMinimize) {
    for (const bool toTray : {true, false}) {
        SCOPED_TRACE(toTray ? "the icon's MinimizeToTray on" : "the icon's MinimizeToTray off");
        auto* main = new TForm(Application);
        main->SetBounds(10, 10, 200, 150);
        Application->SetMainForm(main);
        ShowForm(main);
        TForm* f = NewFrameForm(true);
        ShowForm(f);
        const TRect bounds = f->BoundsRect();
        auto* icon = new TskTrayIcon(f);
        Frame->SetTrayIcon(icon);
        icon->SetMinimizeToTray(toTray);
        Frame->States().SetWindowState(skwsMinimized);
        Pump();
        if (toTray) {
            EXPECT_TRUE(icon->IconShown());
            EXPECT_FALSE(IsWindowVisible(f->Handle()));
            EXPECT_FALSE(IsWindowVisible(main->Handle()));
            EXPECT_EQ(Frame->States().WindowState(), skwsNormal);
            Frame->RestoreFromTray();
            Pump();
            EXPECT_TRUE(IsWindowVisible(f->Handle()));
            EXPECT_TRUE(IsWindowVisible(main->Handle()));
            EXPECT_EQ(f->BoundsRect(), bounds);
        } else {
            EXPECT_TRUE(IsWindowVisible(f->Handle()));
            EXPECT_EQ(Frame->States().WindowState(), skwsMinimized);
            EXPECT_NE(f->BoundsRect(), bounds);
        }
        Application->SetMainForm(nullptr);
        f->Free();
        main->Free();
        Frame = nullptr;
        Pump();
    }
}

std::vector<String> Captions(TMenuItem* root) {
    std::vector<String> out;
    for (int i = 0; i < root->Count(); ++i)
        out.push_back(root->Items(i)->Caption());
    return out;
}

TEST_F(FrameTest, TrayRightClickOpensItsMenuThroughTheFrame) {
    FakeTray tray;
    InstallTrayHost(&tray);
    TForm* f = NewFrameForm(true);
    ShowForm(f);
    auto* icon = new TskTrayIcon(f);
    Frame->SetTrayIcon(icon);
    // The frame gives an icon without a menu its own tray menu.
    ASSERT_EQ(icon->PopupMenu(), Frame->Menus().TrayMenu());
    EXPECT_EQ(Captions(Frame->Menus().TrayMenu()->Items()), (std::vector<String>{"&Restore", "-", "&Close"}));
    icon->SetIconVisible(true);
    ASSERT_TRUE(tray.Click(icon->Handle(), 1, WM_RBUTTONDOWN));
    Pump();
    EXPECT_TRUE(Frame->Menus().SkinMenu()->MenuVisible());
    Frame->Menus().SkinMenu()->CloseMenu();
    icon->SetIconVisible(false);
    InstallTrayHost(nullptr);
}

// The console's windows carry their frame, tray icon and tray menu in their form resources.
TEST_F(FrameTest, FrameTrayIconAndMenuFromAFormResource) {
    RegisterSkinFormClasses();
    FakeTray tray;
    InstallTrayHost(&tray);
    auto* f = new TForm(Application);
    TFormReader::ReadRoot(R"(object Main: TForm
  Left = 50
  Top = 50
  Width = 300
  Height = 200
  object skSkinForm1: TskSkinForm
    PositionInMonitor = skpScreenCenter
    BorderIcons = [biSystemMenu, biMinimize, biMinimizeToTray]
    TrayIcon = Tray
    Magnetic = True
  end
  object skSkinPopupMenu1: TskSkinPopupMenu
    object Restore1: TMenuItem
      Caption = 'Restore'
    end
    object N1: TMenuItem
      Caption = '-'
    end
    object Exit1: TMenuItem
      Caption = 'Exit'
    end
  end
  object Tray: TskTrayIcon
    IconVisible = False
    Hint = 'Console'
    PopupMenu = skSkinPopupMenu1
  end
end
)",
                          f);
    TskSkinForm* frame = GetSkinForm(f);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->PositionInMonitor, skpScreenCenter);
    EXPECT_TRUE(frame->Magnetic);
    EXPECT_EQ(frame->BorderIcons(), skbiSystemMenu | skbiMinimize | skbiMinimizeToTray);
    auto* icon = dynamic_cast<TskTrayIcon*>(f->FindComponent("Tray"));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(frame->TrayIcon(), icon);
    ASSERT_NE(icon->PopupMenu(), nullptr);
    EXPECT_EQ(Captions(icon->PopupMenu()->Items()), (std::vector<String>{"Restore", "-", "Exit"}));
    EXPECT_FALSE(icon->IconVisible());
    // Shown centred on the whole monitor (1024 x 768).
    f->Show();
    Pump();
    EXPECT_EQ(f->BoundsRect(), (TRect{362, 284, 662, 484}));
    f->Free();
    InstallTrayHost(nullptr);
}

} // namespace
} // namespace vd::test
