/*
 * Tests form lifetime and window behaviour through the VclTest fixture. The fixture supplies
 * NewForm, Pump to run pending messages, the harness hb for input, idle handlers and clock
 * advances, and MessageSpy to record messages. The tests cover screen registration, icons, showing
 * and activation, the close query and action, deferred release and name reuse, modal loops and
 * their hook, and application minimize, restore and bring-to-front. Timers and the conversion of
 * session-end signals into end-session messages are covered too. Tests that change Application
 * handlers, the program icon, signal handlers or a window procedure reset them before finishing,
 * so later tests start clean.
 */
#include "tests/support/VclFixture.h"

#include "platform/rtl/Exception.h"
#include "platform/vcl/Icon.h"
#include "platform/vcl/Timer.h"

#include <csignal>

#include <string>
#include <vector>

namespace vd::test {
namespace {

using Msgs = std::vector<UINT>;

TEST_F(VclTest, FormsAreListedOnTheScreenUntilFreed) {
    TForm* a = NewForm();
    TForm* b = NewForm();
    // Forms join Screen when created; Forms(0) is the first one made.
    EXPECT_EQ(Screen->FormCount(), 2);
    EXPECT_EQ(Screen->Forms(0), a);
    b->Free();
    EXPECT_EQ(Screen->FormCount(), 1);
    EXPECT_GT(Screen->Width(), 0);
}

// Every form window carries the program's icon for the desktop to show.
TEST_F(VclTest, FormsTakeTheProgramsIcon) {
    TForm* before = NewForm();
    // WM_GETICON answers 0 while no program icon is set.
    EXPECT_EQ(SendMessage(before->Handle(), WM_GETICON, ICON_BIG, 0), 0) << "no program icon yet";
    // Only forms created after this call are expected to carry the icon.
    Application->Icon().SetHandle(LoadIcon(nullptr, IDI_APPLICATION));
    TForm* form = NewForm();
    EXPECT_EQ(reinterpret_cast<HICON>(SendMessage(form->Handle(), WM_GETICON, ICON_BIG, 0)),
              Application->Icon().Handle());
    before->Free();
    form->Free();
    // Resets the program icon so that later tests see none.
    Application->Icon().SetHandle(nullptr);
}

TEST_F(VclTest, ShowingAFormActivatesItAndTellsItFirst) {
    TForm* form = NewForm();
    bool visibleInShow = true;
    // Records visibility from inside OnShow; it must be false, so OnShow runs before the window
    // appears.
    form->OnShow = [&](TObject*) { visibleInShow = IsWindowVisible(form->Handle()); };
    // The spy records only from here, so it sees only the messages that Show causes.
    MessageSpy spy;
    form->Show();
    const HWND h = form->Handle();
    EXPECT_FALSE(visibleInShow);
    // Filtered to these two kinds: WM_SHOWWINDOW must arrive before WM_ACTIVATE.
    EXPECT_EQ(spy.Messages(h, {WM_SHOWWINDOW, WM_ACTIVATE}), (Msgs{WM_SHOWWINDOW, WM_ACTIVATE}));
    EXPECT_TRUE(form->Active());
    EXPECT_EQ(Screen->ActiveForm(), form);
    EXPECT_EQ(GetParent(h), Application->Handle()) << "the application window owns every form";
}

// Each row gives the OnCloseQuery answer, the action OnClose chooses and the expected outcome. A
// refused query keeps the form shown whatever the action. caNone keeps it, caHide hides it, and
// only caFree frees it.
TEST_F(VclTest, CloseFollowsQueryAndAction) {
    struct Case {
        bool canClose;
        TCloseAction action;
        bool visibleAfter;
        bool freed;
    } cases[] = {{false, caHide, true, false},
                 {true, caNone, true, false},
                 {true, caHide, false, false},
                 {true, caFree, false, true}};
    for (const Case& c : cases) {
        // A second shown form makes the count 2, so a count of 2 after closing means the tested
        // form still exists.
        TForm* other = NewForm();
        other->Show();
        TForm* form = NewForm();
        form->Show();
        form->OnCloseQuery = [&](TObject*, bool& can) { can = c.canClose; };
        form->OnClose = [&](TObject*, TCloseAction& a) { a = c.action; };
        form->Close();
        // Lets a deferred free run before the forms are counted.
        Pump();
        const bool alive = Screen->FormCount() == 2;
        EXPECT_EQ(!alive, c.freed);
        if (alive) {
            EXPECT_EQ(form->Visible(), c.visibleAfter);
        }
        // Frees every remaining form so the next case starts from zero.
        while (Screen->FormCount())
            Screen->Forms(0)->Free();
    }
}

TEST_F(VclTest, ReleaseFromInsideTheFormsOwnHandlerIsDeferred) {
    TForm* form = NewForm({0, 0, 100, 100});
    bool stillThere = false;
    form->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) {
        // Release only schedules the free. The nested ProcessMessages must not perform it while
        // this handler still uses the form.
        form->Release();
        Application->ProcessMessages(); // a nested pump must not free it under our feet
        stillThere = Screen->FormCount() == 1;
        form->SetCaption("used after Release");
    };
    form->Show();
    Pump();
    hb->Click(RawButton::Left, {10, 10});
    // After the handler returns, the outer pump performs the free and the count reaches zero.
    Pump();
    EXPECT_TRUE(stillThere);
    EXPECT_EQ(Screen->FormCount(), 0);
}

TEST_F(VclTest, AReleasedFormLeavesItsNameToTheNextWindowOfItsKind) {
    TForm* first = NewForm({0, 0, 100, 100});
    first->SetName("Settings");
    first->Show();
    Pump();
    first->OnClose = [](TObject*, TCloseAction& a) { a = caFree; };
    first->Close(); // released, not yet freed
    ASSERT_EQ(Screen->FormCount(), 1);
    TForm* second = NewForm({0, 0, 100, 100});
    // The released form has already given up its name, so reusing the name raises no duplicate
    // error even before the free.
    EXPECT_NO_THROW(second->SetName("Settings"));
    // The pump frees the first form; one form remains and the name now finds the second.
    Pump();
    EXPECT_EQ(Screen->FormCount(), 1);
    EXPECT_EQ(Application->FindComponent("Settings"), second);
}

TEST_F(VclTest, WindowCloseMessageOnTheMainFormEndsTheProgram) {
    TForm* main = NewForm();
    Application->SetMainForm(main);
    main->Show();
    Pump();
    // A close command sent to the main form's window must end the program.
    SendMessage(main->Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
    Pump();
    EXPECT_TRUE(Application->Terminated());
}

TEST_F(VclTest, ShowModalRunsUntilAResultAndDisablesOtherForms) {
    TForm* main = NewForm();
    main->Show();
    TForm* dialog = NewForm({10, 10, 110, 110});
    bool mainDisabled = false;
    int step = 0;
    // Runs inside the modal loop. On the first call it records whether main is disabled, then sets
    // the dialog's result, which ends the loop.
    hb->SetIdleHandler([&] {
        ++step;
        if (step == 1) {
            mainDisabled = !IsWindowEnabled(main->Handle());
            dialog->SetModalResult(mrOk);
            return true;
        }
        return false;
    });
    EXPECT_EQ(dialog->ShowModal(), mrOk);
    EXPECT_TRUE(mainDisabled);
    // After the loop, main is enabled again, the dialog is hidden and activation returns to main.
    EXPECT_TRUE(IsWindowEnabled(main->Handle()));
    EXPECT_FALSE(dialog->Visible());
    EXPECT_EQ(GetActiveWindow(), main->Handle());
    // Close inside a modal loop only sets the result.
    step = 0;
    // Closes the dialog on the first idle call; the loop then returns mrCancel.
    hb->SetIdleHandler([&] {
        if (++step == 1) dialog->Close();
        return step == 1;
    });
    EXPECT_EQ(dialog->ShowModal(), mrCancel);
}

// The main form hidden in the tray when the question comes, and shown again while it waits: it
// comes back disabled under the question, and usable once that is answered.
TEST_F(VclTest, AFormHiddenWhenAModalLoopStartsComesBackDisabled) {
    TForm* main = NewForm();
    Application->SetMainForm(main);
    main->Show();
    main->Hide();
    TForm* dialog = NewForm({10, 10, 110, 110});
    bool shownDisabled = false, dialogEnabled = false;
    {
        TModalLoopHookScope scope([&](TCustomForm& f) {
            // Shows main from inside the loop: main must come up disabled while the dialog stays
            // enabled; the hook's result then ends the loop.
            main->Show();
            shownDisabled = IsWindowVisible(main->Handle()) && !IsWindowEnabled(main->Handle());
            dialogEnabled = IsWindowEnabled(f.Handle());
            f.SetModalResult(mrNo);
        });
        EXPECT_EQ(dialog->ShowModal(), mrNo);
    }
    EXPECT_TRUE(shownDisabled);
    EXPECT_TRUE(dialogEnabled);
    EXPECT_TRUE(IsWindowEnabled(main->Handle()));
}

TEST_F(VclTest, ModalLoopHookRunsOnceTheDialogIsUpAndItsResultEndsTheLoop) {
    TForm* main = NewForm();
    main->Show();
    TForm* dialog = NewForm({10, 10, 110, 110});
    int calls = 0;
    bool upAndModal = false, mainDisabled = false;
    {
        // The hook gets the dialog once it is visible and modal with other forms disabled; setting
        // a result from inside it ends the loop at once.
        TModalLoopHookScope scope([&](TCustomForm& f) {
            ++calls;
            upAndModal = &f == dialog && f.IsModal() && IsWindowVisible(f.Handle());
            mainDisabled = !IsWindowEnabled(main->Handle());
            f.SetModalResult(mrYes);
        });
        EXPECT_EQ(dialog->ShowModal(), mrYes);
        EXPECT_EQ(calls, 1);
        EXPECT_TRUE(upAndModal);
        EXPECT_TRUE(mainDisabled);
        // Once per loop: a second showing calls it again.
        EXPECT_EQ(dialog->ShowModal(), mrYes);
        EXPECT_EQ(calls, 2);
    }
    // Gone with its scope; a throwing hook ends the loop and leaves the other forms usable.
    {
        // The exception leaves ShowModal, yet the loop's cleanup still hides the dialog, clears
        // its modal state and re-enables main.
        TModalLoopHookScope scope([](TCustomForm&) { throw Exception("hook failed"); });
        EXPECT_THROW(dialog->ShowModal(), Exception);
    }
    EXPECT_FALSE(dialog->IsModal());
    EXPECT_FALSE(dialog->Visible());
    EXPECT_TRUE(IsWindowEnabled(main->Handle()));
    // With no hook set, an idle handler ends this loop; calls stays at 2, so the earlier hook left
    // with its scope.
    hb->SetIdleHandler([&] {
        dialog->SetModalResult(mrNo);
        return true;
    });
    EXPECT_EQ(dialog->ShowModal(), mrNo);
    EXPECT_EQ(calls, 2);
}

TEST_F(VclTest, ApplicationMinimizeHidesFormsAndRestoreBringsThemBack) {
    TForm* main = NewForm();
    Application->SetMainForm(main);
    main->Show();
    Pump();
    int minimized = 0, restored = 0;
    Application->OnMinimize = [&](TObject*) { ++minimized; };
    Application->OnRestore = [&](TObject*) { ++restored; };
    MessageSpy spy;
    // The window is hidden with SW_PARENTCLOSING, yet Visible stays true, and Restore shows the
    // form again.
    Application->Minimize();
    EXPECT_TRUE(IsIconic(Application->Handle()));
    EXPECT_FALSE(IsWindowVisible(main->Handle()));
    EXPECT_TRUE(main->Visible());
    ASSERT_EQ(spy.Of(main->Handle(), WM_SHOWWINDOW).size(), 1u);
    EXPECT_EQ(spy.Of(main->Handle(), WM_SHOWWINDOW)[0].lParam, SW_PARENTCLOSING);
    // The application window receives WM_SIZE with SIZE_MINIMIZED.
    EXPECT_EQ(spy.Of(Application->Handle(), WM_SIZE).at(0).wParam, static_cast<WPARAM>(SIZE_MINIMIZED));
    Application->Minimize();
    EXPECT_EQ(minimized, 1) << "minimizing twice does nothing";
    Application->Restore();
    EXPECT_FALSE(IsIconic(Application->Handle()));
    EXPECT_TRUE(IsWindowVisible(main->Handle()));
    EXPECT_EQ(restored, 1);
    // Clears the handlers so later tests do not run these lambdas.
    Application->OnMinimize = nullptr;
    Application->OnRestore = nullptr;
}

// A later start of the program brings it forward, or a restore brings it back, while a modal
// dialog (nested in another) is up: the dialog that takes input comes forward, in front of the
// main form and the dialog beneath, and keeps the keys; the disabled forms would cover it and
// swallow them.
TEST_F(VclTest, BringingTheApplicationForwardBringsItsModalDialog) {
    TForm* main = NewForm();
    Application->SetMainForm(main);
    main->Show();
    TForm* outer = NewForm({10, 10, 210, 210});
    TForm* inner = NewForm({20, 20, 120, 120});
    HWND active = nullptr, front = nullptr, restoredActive = nullptr;
    bool innerHookRan = false;
    {
        // The hook runs once per loop. For outer it opens inner modally, nesting a second loop,
        // then ends outer. For inner it checks that bring-to-front and a minimize then restore
        // both put inner in front and active.
        TModalLoopHookScope scope([&](TCustomForm& f) {
            if (&f == outer) {
                (void)inner->ShowModal();
                f.SetModalResult(mrOk);
                return;
            }
            innerHookRan = true;
            Application->BringToFront();
            active = GetActiveWindow();
            // The first window in GetTopLevelWindows is taken as the frontmost one.
            front = GetTopLevelWindows().front();
            // Back from the task bar or the tray, the dialog is the active window again.
            Application->Minimize();
            Application->Restore();
            restoredActive = GetActiveWindow();
            f.SetModalResult(mrOk);
        });
        EXPECT_EQ(outer->ShowModal(), mrOk);
    }
    ASSERT_TRUE(innerHookRan);
    EXPECT_EQ(active, inner->Handle());
    EXPECT_EQ(front, inner->Handle());
    EXPECT_EQ(restoredActive, inner->Handle());
    // Without a modal dialog the main form comes forward.
    outer->Show();
    Application->BringToFront();
    EXPECT_EQ(GetActiveWindow(), main->Handle());
    EXPECT_EQ(GetTopLevelWindows().front(), main->Handle());
}

TEST_F(VclTest, TimerTicksOnTheVirtualClockAndMayFreeItself) {
    auto* timer = new TTimer(nullptr);
    timer->SetInterval(50);
    int ticks = 0;
    timer->OnTimer = [&](TObject*) {
        // The timer frees itself from its own handler on the third tick; the two advances left
        // after that must not tick it again.
        if (++ticks == 3) timer->Free();
    };
    for (int i = 0; i < 5; ++i) {
        // Each 50 ms advance reaches one interval, so one tick per loop pass until the free.
        hb->Advance(50);
        Pump();
    }
    EXPECT_EQ(ticks, 3);
    auto* off = new TTimer(nullptr);
    int offTicks = 0;
    off->OnTimer = [&](TObject*) { ++offTicks; };
    // A disabled timer gets no tick, even after 5000 ms.
    off->SetEnabled(false);
    hb->Advance(5000);
    Pump();
    EXPECT_EQ(offTicks, 0);
    off->Free();
}

} // namespace
} // namespace vd::test

namespace vd::test {
namespace {

TEST_F(VclTest, SessionEndSignalBecomesQueryEndSession) {
    TForm* main = NewForm();
    Application->SetMainForm(main);
    main->Show();
    Pump();
    bool allow = false;
    int queries = 0;
    // 99 means no WM_ENDSESSION has been seen yet.
    WPARAM ended = 99;
    TWndMethod saved = main->WindowProc;
    // Answers WM_QUERYENDSESSION with allow, records WM_ENDSESSION's wParam, and passes every
    // other message to the saved procedure.
    main->WindowProc = [&](TMessage& m) {
        if (m.Msg == WM_QUERYENDSESSION) {
            ++queries;
            m.Result = allow ? 1 : 0;
            return;
        }
        if (m.Msg == WM_ENDSESSION) ended = m.WParam;
        saved(m);
    };
    // From here on, SIGTERM and SIGHUP turn into a session-end query that is delivered by the next
    // Pump.
    Application->HandleSessionEndSignals();
    std::raise(SIGTERM);
    Pump();
    EXPECT_EQ(queries, 1);
    // A refused query is followed by WM_ENDSESSION with wParam 0.
    EXPECT_EQ(ended, 0u);
    EXPECT_FALSE(Application->Terminated()) << "a refused session end keeps running";
    allow = true;
    std::raise(SIGHUP);
    Pump();
    EXPECT_EQ(queries, 2);
    EXPECT_EQ(ended, 1u);
    EXPECT_TRUE(Application->Terminated());
    // Restores default signal handling and the original window procedure so later tests are
    // unaffected.
    signal(SIGTERM, SIG_DFL);
    signal(SIGHUP, SIG_DFL);
    main->WindowProc = saved;
}

} // namespace
} // namespace vd::test
