// The tray icon under a real window manager (openbox on a private Xvfb) with a tray manager
// that docks the icon: a skinned form hidden in the tray while another program's window takes
// its place comes back in front of it, as the program's foreground window, and takes the keys,
// however the program or the user brings it back; real pointer and key input (XTest).
#include "FrameWmFixture.h"
#include "TrayShowAgain.h"
#include "platform/shell/X11TrayHost.h"
#include "skin/form/frame/SkinTrayIcon.h"
#include "tests/support/TrayManager.h"

#include <algorithm>

namespace vd::test {
namespace {

class TrayWmTest : public FrameWmTest {
protected:
    void SetUp() override {
        FrameWmTest::SetUp();
        if (HasFatalFailure()) return;
        TrayHost = X11TrayHost::Open(Server.Display());
        ASSERT_TRUE(TrayHost);
        InstallTrayHost(TrayHost.get());
        TrayDpy = XOpenDisplay(Server.Display().c_str());
        ASSERT_NE(TrayDpy, nullptr);
        Manager = std::make_unique<TrayManager>(TrayDpy);
        Manager->Start();
    }
    void TearDown() override {
        while (Screen->FormCount() > 0)
            Screen->Forms(0)->Free();
        Application->SetMainForm(nullptr);
        InstallTrayHost(nullptr);
        TrayHost.reset();
        Manager.reset();
        if (TrayDpy) XCloseDisplay(TrayDpy);
        if (Cover) XDestroyWindow(Observer, Cover);
        XSync(Observer, False);
        FrameWmTest::TearDown();
    }
    // Another program's window over the form's place, which the window manager focuses.
    void MapCover(const TRect& r) {
        if (!Cover)
            Cover = XCreateSimpleWindow(Observer, DefaultRootWindow(Observer), r.Left, r.Top,
                                        unsigned(r.Width()), unsigned(r.Height()), 0, 0, 0xFFFFFF);
        XMapRaised(Observer, Cover);
        XSync(Observer, False);
        ASSERT_TRUE(WaitViewable(Cover));
        XSetInputFocus(Observer, Cover, RevertToParent, CurrentTime);
        XSync(Observer, False);
        ASSERT_TRUE(PumpUntil([&] { return Focus() == Cover; }, 5000)) << "the program kept the keyboard";
    }
    // The X stacking: a above b.
    bool Over(::Window a, ::Window b) const { return StackedAbove(Observer, a, b); }
    // The window's WM_STATE as the window manager set it: -1 when it set none (not managed).
    long WmState(::Window w) const {
        const Atom atom = XInternAtom(Observer, "WM_STATE", False);
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        long state = -1;
        if (XGetWindowProperty(Observer, w, atom, 0, 2, False, atom, &type, &format, &count, &after, &data) ==
                Success &&
            data) {
            if (format == 32 && count > 0) state = reinterpret_cast<long*>(data)[0];
            XFree(data);
        }
        return state;
    }
    // Where w stands in the window manager's list of the windows it manages, oldest first (it
    // adds a window as it takes it on); -1 when the list lacks it.
    int ManagedOrder(::Window w) const {
        const auto managed = ManagedWindows(Observer);
        const auto at = std::find(managed.begin(), managed.end(), w);
        return at == managed.end() ? -1 : int(at - managed.begin());
    }
    TPoint IconCentre(::Window icon) const {
        int x = 0, y = 0;
        ::Window child = 0;
        XTranslateCoordinates(Observer, icon, DefaultRootWindow(Observer), 16, 16, &x, &y, &child);
        return {x, y};
    }
    // The form's tray icon, docked by the tray manager and kept there between the cases.
    ::Window DockIcon(TForm* f) {
        TskSkinForm* frame = GetSkinForm(f);
        auto* icon = new TskTrayIcon(f);
        frame->AlwaysShowInTray = true;
        frame->SetTrayIcon(icon);
        icon->SetIconVisible(true);
        const ::Window docked = Manager->WaitDock([&] { Pump(); });
        if (!docked) return 0;
        Manager->Embed(docked, 0);
        return PumpUntil([&] { return Viewable(docked); }, 5000) ? docked : 0;
    }
    void DoubleClick(TPoint p) {
        MovePointer(p);
        for (int i = 0; i < 2; ++i) {
            XTestFakeButtonEvent(Observer, 1, True, CurrentTime);
            XTestFakeButtonEvent(Observer, 1, False, CurrentTime);
        }
        XSync(Observer, False);
        LastClick = GetWindowTickCount();
    }

    std::unique_ptr<X11TrayHost> TrayHost;
    _XDisplay* TrayDpy = nullptr;
    std::unique_ptr<TrayManager> Manager;
    ::Window Cover = 0;
};

// A modal question over a form other than the main form, whose tray icon the program minimizes
// into: the application hides, and that form stays shown to the program, as does the question.
// Brought back, the form is mapped before the question, so the window manager takes the
// question on as the dialog of a window it shows (one of a window it does not show yet openbox
// maps iconic when that window is an icon), and the question comes back in front with the X
// focus.
TEST_F(TrayWmTest, UnderAModalQuestionTheFormOwningTheIconComesBackBeforeTheQuestion) {
    SkinnedMainForm({60, 60, 460, 360});
    auto* f = Application->CreateForm<TForm>();
    f->SetCaption("Second");
    f->SetBoundsRect({500, 100, 900, 400});
    auto* frame = new TskSkinForm(f);
    frame->SetSkinData(Skin);
    f->Show();
    const auto second = static_cast<::Window>(Backend->XWindowOf(f->Handle()));
    ASSERT_TRUE(PumpUntil([&] { return Viewable(second); }, 8000));
    const ::Window docked = DockIcon(f);
    ASSERT_NE(docked, 0u);
    auto* question = Application->CreateForm<TForm>();
    question->SetBorderStyle(bsDialog);
    question->SetCaption("Exit");
    question->SetBoundsRect({560, 160, 820, 280});
    bool asked = false;
    auto ask = [&] {
        asked = true;
        const auto qWin = static_cast<::Window>(Backend->XWindowOf(question->Handle()));
        ASSERT_TRUE(PumpUntil([&] { return Viewable(qWin) && Focus() == qWin; }, 8000));
        frame->MinimizeToTray();
        ASSERT_TRUE(PumpUntil(
            [&] {
                return !Viewable(second) && !Viewable(qWin) && WmState(second) <= WithdrawnState &&
                       WmState(qWin) <= WithdrawnState;
            },
            5000))
            << "form viewable " << Viewable(second) << ", question viewable " << Viewable(qWin)
            << ", application minimized " << IsIconic(Application->Handle()) << ", shown "
            << IsWindowVisible(Application->Handle()) << ", icon shown " << frame->TrayIcon()->IconShown()
            << ", form shown " << IsWindowVisible(f->Handle()) << ", window manager states "
            << WmState(second) << ", " << WmState(qWin);
        frame->RestoreFromTray();
        EXPECT_TRUE(PumpUntil([&] { return Viewable(second) && Viewable(qWin) && Focus() == qWin; }, 8000))
            << "form viewable " << Viewable(second) << ", question viewable " << Viewable(qWin)
            << ", X focus on the question " << (Focus() == qWin);
        // The question can be mapped and focused before openbox has written it into its list of
        // managed windows, a root property it updates on its own time: read the order once the
        // list holds both.
        EXPECT_TRUE(PumpUntil([&] { return ManagedOrder(second) >= 0 && ManagedOrder(qWin) >= 0; }, 5000))
            << "managed: form " << ManagedOrder(second) << ", question " << ManagedOrder(qWin);
        EXPECT_LT(ManagedOrder(second), ManagedOrder(qWin))
            << "the window manager took the question on before the form it belongs to";
    };
    {
        TModalLoopHookScope scope([&](TCustomForm& m) {
            ask();
            m.SetModalResult(mrOk);
        });
        question->ShowModal();
    }
    ASSERT_TRUE(asked);
}

// Hidden in the tray by the frame's MinimizeToTray while another window was mapped over its
// place and given the keyboard, the skinned main form is shown again: by the program (Show, a
// show that does not activate, a show with the fade-in armed, the frame's RestoreFromTray) or
// by the user's double click on the docked icon. Each time it ends above the other window, the
// program's foreground window and the first of its windows, and a key typed reaches its field.
TEST_F(TrayWmTest, AFormShownFromTheTrayComesInFrontAndTakesTheKeys) {
    struct TCase {
        const char* Name;
        TShow How;
    } cases[] = {
        {"Show", TShow::Show},
        {"SW_SHOWNOACTIVATE", TShow::NoActivate},
        {"Show with the fade-in", TShow::FadeIn},
        {"RestoreFromTray", TShow::RestoreFromTray},
        {"a double click on the icon", TShow::IconDoubleClick},
    };
    TForm* f = SkinnedMainForm({60, 60, 460, 360});
    TskSkinForm* frame = GetSkinForm(f);
    auto* edit = new TEdit(f);
    edit->SetParent(f);
    edit->SetBounds(20, 20, 200, 24);
    const ::Window docked = DockIcon(f);
    ASSERT_NE(docked, 0u);
    ClickAt({f->ClientOrigin().X + 40, f->ClientOrigin().Y + 30});
    ASSERT_TRUE(PumpUntil([&] { return GetFocus() == edit->Handle(); }, 5000));
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        frame->AlphaBlendAnimation = c.How == TShow::FadeIn;
        frame->MinimizeToTray();
        ASSERT_TRUE(PumpUntil([&] { return !Viewable(Win) && !IsWindowVisible(f->Handle()); }, 5000));
        ASSERT_NO_FATAL_FAILURE(MapCover(f->BoundsRect()));
        if (!ShowAgainByProgram(f, frame, c.How)) DoubleClick(IconCentre(docked));
        // Shown by the program, the form is its foreground window at once, before the window
        // manager has said anything.
        if (c.How != TShow::IconDoubleClick) {
            EXPECT_EQ(GetForegroundWindow(), f->Handle());
        }
        const bool front = PumpUntil(
            [&] {
                const auto tops = GetTopLevelWindows();
                return Viewable(Win) && GetForegroundWindow() == f->Handle() && !tops.empty() &&
                       tops.front() == f->Handle() && Over(Win, Cover) && Focus() == Win;
            },
            8000);
        EXPECT_TRUE(front) << "viewable " << Viewable(Win) << ", foreground is the form "
                           << (GetForegroundWindow() == f->Handle()) << ", the application "
                           << (GetForegroundWindow() == Application->Handle())
                           << ", first window is the form "
                           << (!GetTopLevelWindows().empty() && GetTopLevelWindows().front() == f->Handle())
                           << ", above the cover " << Over(Win, Cover) << ", X focus on it "
                           << (Focus() == Win);
        if (c.How != TShow::NoActivate) {
            EXPECT_TRUE(PumpUntil([&] { return GetFocus() == edit->Handle(); }, 3000));
            edit->SetText("");
            Key(XK_a);
            EXPECT_TRUE(PumpUntil([&] { return edit->Text() == "a"; }, 3000))
                << "typed \"" << edit->Text() << "\"";
        }
        if (!f->Visible()) f->Show();
        Pump();
        XUnmapWindow(Observer, Cover);
        XSync(Observer, False);
        ASSERT_TRUE(PumpUntil([&] { return !Viewable(Cover); }, 5000));
    }
}

// The program asks a question (a modal dialog, the Exit question) over the main form, which the
// question disables; the tray icon hides the main form meanwhile and the form is shown again: by
// the program (Show, a show that does not activate, the frame's RestoreFromTray) or by the
// user's double click on the icon. The form shows, and the question stays in front of it as the
// program's foreground window with the X focus: a key typed reaches the question's field.
TEST_F(TrayWmTest, AFormShownAgainUnderAModalQuestionLeavesTheQuestionInFrontWithTheKeys) {
    struct TCase {
        const char* Name;
        TShow How;
    } cases[] = {
        {"Show", TShow::Show},
        {"SW_SHOWNOACTIVATE", TShow::NoActivate},
        {"Show with the fade-in", TShow::FadeIn},
        {"RestoreFromTray", TShow::RestoreFromTray},
        {"a double click on the icon", TShow::IconDoubleClick},
    };
    TForm* f = SkinnedMainForm({60, 60, 460, 360});
    TskSkinForm* frame = GetSkinForm(f);
    auto* edit = new TEdit(f);
    edit->SetParent(f);
    edit->SetBounds(20, 20, 200, 24);
    const ::Window docked = DockIcon(f);
    ASSERT_NE(docked, 0u);
    auto* question = Application->CreateForm<TForm>();
    question->SetBorderStyle(bsDialog);
    question->SetCaption("Exit");
    question->SetBoundsRect({160, 140, 420, 260});
    auto* field = new TEdit(question);
    field->SetParent(question);
    field->SetBounds(20, 20, 150, 24);
    bool asked = false;
    auto ask = [&] {
        asked = true;
        field->SetFocus();
        const auto qWin = static_cast<::Window>(Backend->XWindowOf(question->Handle()));
        ASSERT_TRUE(PumpUntil(
            [&] { return Viewable(qWin) && Focus() == qWin && GetFocus() == field->Handle(); }, 8000));
        for (const TCase& c : cases) {
            SCOPED_TRACE(c.Name);
            frame->AlphaBlendAnimation = c.How == TShow::FadeIn;
            frame->TrayIcon()->HideMainForm();
            ASSERT_TRUE(PumpUntil([&] { return !Viewable(Win) && !IsWindowVisible(f->Handle()); }, 5000));
            ASSERT_FALSE(IsWindowEnabled(f->Handle()));
            if (ShowAgainByProgram(f, frame, c.How)) {
                // At once, before the window manager has said anything.
                EXPECT_EQ(GetForegroundWindow(), question->Handle());
                EXPECT_EQ(GetTopLevelWindows().front(), question->Handle());
                EXPECT_EQ(GetFocus(), field->Handle());
            } else {
                DoubleClick(IconCentre(docked));
            }
            const bool front = PumpUntil(
                [&] {
                    const auto tops = GetTopLevelWindows();
                    return Viewable(Win) && Viewable(qWin) && GetForegroundWindow() == question->Handle() &&
                           !tops.empty() && tops.front() == question->Handle() && Over(qWin, Win) &&
                           Focus() == qWin && GetFocus() == field->Handle();
                },
                8000);
            EXPECT_TRUE(front) << "form viewable " << Viewable(Win) << ", question viewable "
                               << Viewable(qWin) << ", foreground is the question "
                               << (GetForegroundWindow() == question->Handle()) << ", the form "
                               << (GetForegroundWindow() == f->Handle()) << ", the application "
                               << (GetForegroundWindow() == Application->Handle())
                               << ", first window is the question "
                               << (GetTopLevelWindows().front() == question->Handle())
                               << ", question above the form " << Over(qWin, Win)
                               << ", X focus on the question " << (Focus() == qWin) << ", on the form "
                               << (Focus() == Win) << ", focus in the field "
                               << (GetFocus() == field->Handle());
            field->SetText("");
            Key(XK_a);
            EXPECT_TRUE(PumpUntil([&] { return field->Text() == "a"; }, 3000))
                << "typed \"" << field->Text() << "\"";
            EXPECT_EQ(edit->Text(), "");
            // A show of the handle alone leaves the form's own idea of it behind.
            if (!f->Visible()) f->Show();
            Pump();
        }
    };
    {
        TModalLoopHookScope scope([&](TCustomForm& m) {
            ask();
            m.SetModalResult(mrOk);
        });
        question->ShowModal();
    }
    ASSERT_TRUE(asked);
    EXPECT_TRUE(IsWindowEnabled(f->Handle()));
}

// The program asks a question over the main form and the user minimizes the program into the
// tray meanwhile (the frame's MinimizeToTray: the application minimizes, then hides): every
// window goes. Brought back by the frame's RestoreFromTray or by a double click on the docked
// icon, the form and the question come back on the screen, the question above the form with the
// X focus (the window manager shows it as the active one, another program sees it focused), and
// the program stays restored: a key typed reaches the question's field.
TEST_F(TrayWmTest, AProgramMinimizedIntoTheTrayUnderAModalQuestionComesBackWithTheQuestionFocused) {
    struct TCase {
        const char* Name;
        TShow How;
    } cases[] = {
        {"RestoreFromTray", TShow::RestoreFromTray},
        {"a double click on the icon", TShow::IconDoubleClick},
        {"RestoreFromTray again", TShow::RestoreFromTray},
    };
    TForm* f = SkinnedMainForm({60, 60, 460, 360});
    TskSkinForm* frame = GetSkinForm(f);
    const ::Window docked = DockIcon(f);
    ASSERT_NE(docked, 0u);
    auto* question = Application->CreateForm<TForm>();
    question->SetBorderStyle(bsDialog);
    question->SetCaption("Exit");
    question->SetBoundsRect({160, 140, 420, 260});
    auto* field = new TEdit(question);
    field->SetParent(question);
    field->SetBounds(20, 20, 150, 24);
    bool asked = false;
    auto ask = [&] {
        asked = true;
        field->SetFocus();
        const auto qWin = static_cast<::Window>(Backend->XWindowOf(question->Handle()));
        ASSERT_TRUE(PumpUntil(
            [&] { return Viewable(qWin) && Focus() == qWin && GetFocus() == field->Handle(); }, 8000));
        for (const TCase& c : cases) {
            SCOPED_TRACE(c.Name);
            frame->MinimizeToTray();
            // Until the window manager has let both go: the user comes back later.
            ASSERT_TRUE(PumpUntil(
                [&] {
                    return !Viewable(Win) && !Viewable(qWin) && !IsWindowVisible(f->Handle()) &&
                           !IsWindowVisible(question->Handle()) && WmState(Win) <= WithdrawnState &&
                           WmState(qWin) <= WithdrawnState;
                },
                5000))
                << "form viewable " << Viewable(Win) << ", question viewable " << Viewable(qWin)
                << ", application minimized " << IsIconic(Application->Handle()) << ", shown "
                << IsWindowVisible(Application->Handle()) << ", window manager states " << WmState(Win)
                << ", " << WmState(qWin);
            if (!ShowAgainByProgram(f, frame, c.How)) DoubleClick(IconCentre(docked));
            const auto back = [&] {
                return Viewable(Win) && Viewable(qWin) && !IsIconic(Application->Handle()) &&
                       GetForegroundWindow() == question->Handle() && Over(qWin, Win) && Focus() == qWin &&
                       GetFocus() == field->Handle();
            };
            const auto describe = [&] {
                std::ostringstream o;
                o << "form viewable " << Viewable(Win) << ", question viewable " << Viewable(qWin)
                  << ", application minimized " << IsIconic(Application->Handle())
                  << ", foreground is the question " << (GetForegroundWindow() == question->Handle())
                  << ", question above the form " << Over(qWin, Win) << ", X focus on the question "
                  << (Focus() == qWin) << ", on the form " << (Focus() == Win) << ", focus in the field "
                  << (GetFocus() == field->Handle());
                return o.str();
            };
            EXPECT_TRUE(PumpUntil(back, 8000)) << describe();
            field->SetText("");
            Key(XK_b);
            EXPECT_TRUE(PumpUntil([&] { return field->Text() == "b"; }, 3000))
                << "typed \"" << field->Text() << "\"";
            // The window manager has answered every map by now: nothing took the program away again.
            EXPECT_TRUE(back()) << describe();
        }
    };
    {
        TModalLoopHookScope scope([&](TCustomForm& m) {
            ask();
            m.SetModalResult(mrOk);
        });
        question->ShowModal();
    }
    ASSERT_TRUE(asked);
    EXPECT_TRUE(IsWindowEnabled(f->Handle()));
}

// A skinned form other than the main form owns the icon, whose MinimizeToTray is on: its own
// minimize button hides the application in the tray (no caption parked at the bottom of the
// screen), and a double click on the icon brings both forms back where they were.
TEST_F(TrayWmTest, AnotherFormOwningTheIconHidesInTheTrayOnItsMinimizeButton) {
    TForm* main = SkinnedMainForm({60, 60, 460, 360});
    auto* f = Application->CreateForm<TForm>();
    f->SetCaption("Second");
    f->SetBoundsRect({500, 100, 900, 400});
    auto* frame = new TskSkinForm(f);
    frame->SetSkinData(Skin);
    frame->SetBorderIcons(skbiSystemMenu | skbiMinimize | skbiMaximize);
    f->Show();
    const auto second = static_cast<::Window>(Backend->XWindowOf(f->Handle()));
    ASSERT_TRUE(PumpUntil([&] { return Viewable(second) && frame->IsFormActive(); }, 8000));
    const TRect bounds = f->BoundsRect();
    auto* icon = new TskTrayIcon(f);
    frame->SetTrayIcon(icon);
    icon->SetMinimizeToTray(true);
    ClickObject(f, "minimizebutton");
    ASSERT_TRUE(PumpUntil([&] { return icon->IconShown(); }, 5000))
        << "state " << frame->States().WindowState() << ", the form at " << Text(f->BoundsRect());
    const ::Window docked = Manager->WaitDock([&] { Pump(); });
    ASSERT_NE(docked, 0u);
    Manager->Embed(docked, 0);
    EXPECT_TRUE(PumpUntil([&] { return !Viewable(second) && !Viewable(Win); }, 5000))
        << "the form shows at " << Text(XBounds(second)) << ", the main form viewable " << Viewable(Win);
    EXPECT_EQ(frame->States().WindowState(), skwsNormal);
    ASSERT_TRUE(PumpUntil([&] { return Viewable(docked); }, 5000));
    DoubleClick(IconCentre(docked));
    EXPECT_TRUE(PumpUntil([&] { return Viewable(second) && Viewable(Win); }, 8000));
    EXPECT_EQ(f->BoundsRect(), bounds);
    EXPECT_TRUE(main->Visible());
}

} // namespace
} // namespace vd::test
