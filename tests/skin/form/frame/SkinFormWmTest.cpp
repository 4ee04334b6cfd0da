// The skinned frame under a real window manager (openbox on a private Xvfb), driven the three
// ways a user drives it: the frame's caption buttons, the window manager's keys, and the
// requests a pager or task bar sends. After every change the X window, the window manager's
// frame around it and the program's own bounds agree, and the window still takes clicks. A
// click on the owner of a modal dialog leaves the keyboard with the dialog.
#include "FrameWmFixture.h"

namespace vd::test {
namespace {

// Each sequence ends restored; the window then still takes clicks: its maximize button
// maximizes and restores it again.
TEST_F(FrameWmTest, StatesThroughButtonsKeysAndPagerKeepWindowAndFrameInStep) {
    const std::vector<TSequence> sequences = {
        {"buttons: maximize, restore",
         {{TAct::MaxButton, TAfter::Maximized}, {TAct::MaxButton, TAfter::Normal}}},
        {"keys: maximize, restore",
         {{TAct::KeyToggle, TAfter::Maximized}, {TAct::KeyToggle, TAfter::Normal}}},
        {"pager: maximize, restore",
         {{TAct::PagerMaximize, TAfter::Maximized}, {TAct::PagerRestore, TAfter::Normal}}},
        {"button maximize, key restore",
         {{TAct::MaxButton, TAfter::Maximized}, {TAct::KeyToggle, TAfter::Normal}}},
        {"pager maximize, button restore",
         {{TAct::PagerMaximize, TAfter::Maximized}, {TAct::MaxButton, TAfter::Normal}}},
        {"button minimize, task bar restore",
         {{TAct::MinButton, TAfter::Iconic}, {TAct::PagerActivate, TAfter::Normal}}},
        {"key minimize, task bar restore",
         {{TAct::KeyIconify, TAfter::Iconic}, {TAct::PagerActivate, TAfter::Normal}}},
        {"drag, button maximize, pager restore",
         {{TAct::Drag, TAfter::Normal},
          {TAct::MaxButton, TAfter::Maximized},
          {TAct::PagerRestore, TAfter::Normal}}},
        {"pager move, key maximize, button restore",
         {{TAct::PagerMove, TAfter::Normal},
          {TAct::KeyToggle, TAfter::Maximized},
          {TAct::MaxButton, TAfter::Normal}}},
    };
    TForm* f = SkinnedMainForm({120, 100, 520, 400});
    ASSERT_TRUE(Viewable(Win));
    ASSERT_TRUE(PumpUntil([&] { return Agree(f); }, 5000)) << Describe(f);
    TRect normal = f->BoundsRect();
    for (const TSequence& s : sequences) {
        SCOPED_TRACE(s.Name);
        for (const TStep& step : s.Steps) {
            Act(f, step.Act, normal);
            ASSERT_TRUE(Reached(f, step.After, normal)) << Describe(f) << ", normal " << Text(normal);
        }
        ClickObject(f, "maximizebutton");
        ASSERT_TRUE(Reached(f, TAfter::Maximized, normal)) << "no click after it: " << Describe(f);
        ClickObject(f, "maximizebutton");
        ASSERT_TRUE(Reached(f, TAfter::Normal, normal)) << Describe(f);
    }

    // The restored window as the user sees it, painted at its place.
    const Grabbed image = vd::test::Grab(Observer, Win);
    ASSERT_FALSE(image.Empty());
    ForceDirectories("artefacts");
    EXPECT_TRUE(image.SavePpm("artefacts/wm-restored-frame.ppm"));

    // And its close button closes it.
    Application->SetMainForm(nullptr); // its close must not end the test's application
    ClickObject(f, "closebutton");
    EXPECT_TRUE(PumpUntil([&] { return !f->Visible() && !Viewable(Win); }, 5000));
}

// Openbox gives the focus to a clicked window; a click on the owner of a modal dialog must
// leave the keyboard with the dialog, or what the user types next is lost.
TEST_F(FrameWmTest, ClickOnTheOwnerOfAModalDialogKeepsTheKeysInTheDialog) {
    TForm* main = SkinnedMainForm({60, 60, 560, 460});
    auto* dialog = new TForm(Application);
    dialog->SetCaption("Modal");
    dialog->SetBoundsRect({400, 300, 700, 460});
    auto* edit = new TEdit(dialog);
    edit->SetParent(dialog);
    edit->SetBounds(20, 20, 200, 24);
    String typed;
    ::Window focused = 0;
    const ::Window mainX = Win;
    TModalLoopHookScope scope([&](TCustomForm& modal) {
        const ::Window dialogX = static_cast<::Window>(Backend->XWindowOf(modal.Handle()));
        EXPECT_TRUE(PumpUntil([&] { return Viewable(dialogX) && Focus() == dialogX; }, 8000));
        EXPECT_TRUE(PumpUntil([&] { return GetFocus() == edit->Handle(); }, 5000));
        // A click on the main window's client area, away from the dialog: openbox focuses the
        // main window, and the program then hears of it.
        XSelectInput(Observer, mainX, FocusChangeMask);
        ClickAt({main->Left() + 100, main->Top() + 200});
        XEvent ev{};
        EXPECT_TRUE(
            PumpUntil([&] { return XCheckTypedWindowEvent(Observer, mainX, FocusIn, &ev) != 0; }, 5000));
        (void)PumpUntil([&] { return Focus() == dialogX; }, 3000);
        for (KeySym k : {XK_a, XK_b, XK_c})
            Key(k);
        (void)PumpUntil([&] { return edit->Text() == "abc"; }, 5000);
        typed = edit->Text();
        focused = Focus();
        modal.SetModalResult(mrCancel);
    });
    dialog->ShowModal();
    EXPECT_EQ(typed, "abc");
    EXPECT_NE(focused, mainX) << "the main window kept the focus";
}

} // namespace
} // namespace vd::test
