// Where the keyboard goes under a real window manager (openbox on a private Xvfb), with real
// key and pointer input: after the window manager's own menu, after a restore from the task
// bar, and in the frame's system menu.
#include "FrameWmFixture.h"
#include "platform/win/x11/X11Errors.h"

namespace vd::test {
namespace {

class FrameWmKeysTest : public FrameWmTest {
protected:
    // A window of the window manager's on the screen other than the frame around ours (the
    // program shows no other window then): its menu.
    bool WindowMenuShown() const {
        ::Window root = 0, parent = 0, *kids = nullptr;
        unsigned n = 0;
        if (!XQueryTree(Observer, DefaultRootWindow(Observer), &root, &parent, &kids, &n)) return false;
        const TRect frame = FrameBounds(Win);
        bool shown = false;
        // The window manager may destroy a window of the list before it is asked about.
        x11::IgnoreErrorsOn(Observer);
        for (unsigned i = 0; i < n && !shown; ++i) {
            XWindowAttributes a{};
            shown = XGetWindowAttributes(Observer, kids[i], &a) && a.map_state == IsViewable && a.width > 1 &&
                    XBounds(kids[i]) != frame;
        }
        XSync(Observer, False);
        x11::StopIgnoringErrorsOn(Observer);
        if (kids) XFree(kids);
        return shown;
    }
    void Press(KeySym sym, bool down) {
        XTestFakeKeyEvent(Observer, XKeysymToKeycode(Observer, sym), down ? True : False, CurrentTime);
        XSync(Observer, False);
    }
    // A dialog with two fields, shown and given the keyboard by the window manager.
    TForm* FieldsDialog(TEdit*& first, TEdit*& second) {
        auto* dialog = new TForm(Application);
        dialog->SetCaption("Fields");
        dialog->SetBoundsRect({300, 250, 620, 420});
        first = new TEdit(dialog);
        first->SetParent(dialog);
        first->SetBounds(20, 20, 200, 24);
        second = new TEdit(dialog);
        second->SetParent(dialog);
        second->SetBounds(20, 60, 200, 24);
        dialog->Show();
        const auto x = static_cast<::Window>(Backend->XWindowOf(dialog->Handle()));
        EXPECT_TRUE(PumpUntil([&] { return Viewable(x) && Focus() == x && dialog->Active(); }, 8000));
        return dialog;
    }
    // Alt+Space opens the window manager's menu on our window (which takes the keyboard and with
    // it Alt's release); PICK is the key pressed in it.
    void WindowMenu(KeySym pick) {
        Press(XK_Alt_L, true);
        Press(XK_space, true);
        Press(XK_space, false);
        ASSERT_TRUE(PumpUntil([&] { return WindowMenuShown(); }, 5000)) << "no window menu";
        Press(XK_Alt_L, false);
        Key(pick);
        ASSERT_TRUE(PumpUntil([&] { return !WindowMenuShown() && Focus() == Win; }, 5000));
    }
    // Text typed into the first field and a Tab: true when both arrived.
    bool TypesAndTabs(TForm* dialog, TEdit* first, TEdit* second) {
        ClickAt({dialog->Left() + first->Left() + 30, dialog->Top() + first->Top() + 10});
        EXPECT_TRUE(PumpUntil([&] { return GetFocus() == first->Handle(); }, 5000));
        for (KeySym k : {XK_a, XK_b, XK_c, XK_Tab})
            Key(k);
        return PumpUntil([&] { return first->Text() == "abc" && GetFocus() == second->Handle(); }, 5000);
    }
};

enum class TMenuPick { Escape, Maximize, MaximizeThenRestore };

// Alt+Space opens the window manager's menu, which takes the keyboard and with it Alt's release.
TEST_F(FrameWmKeysTest, AfterTheWindowManagersMenuDialogsTakeTextAndTab) {
    struct TCase {
        const char* Name;
        TMenuPick Pick;
    };
    const TCase cases[] = {
        {"escape", TMenuPick::Escape},
        {"maximize", TMenuPick::Maximize},
        {"maximize, then restore", TMenuPick::MaximizeThenRestore},
    };
    TForm* f = SkinnedMainForm({60, 60, 560, 460});
    TRect normal = f->BoundsRect();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        if (c.Pick == TMenuPick::Escape) {
            ASSERT_NO_FATAL_FAILURE(WindowMenu(XK_Escape));
        } else {
            ASSERT_NO_FATAL_FAILURE(WindowMenu(XK_x));
            ASSERT_TRUE(Reached(f, TAfter::Maximized, normal)) << Describe(f);
            if (c.Pick == TMenuPick::MaximizeThenRestore) {
                ASSERT_NO_FATAL_FAILURE(WindowMenu(XK_e));
                ASSERT_TRUE(Reached(f, TAfter::Normal, normal)) << Describe(f);
            }
        }
        EXPECT_TRUE(PumpUntil([&] { return GetKeyState(VK_MENU) >= 0; }, 3000)) << "Alt is still down";
        TEdit *first = nullptr, *second = nullptr;
        TForm* dialog = FieldsDialog(first, second);
        EXPECT_TRUE(TypesAndTabs(dialog, first, second))
            << "typed \"" << first->Text() << "\", focus on the second field "
            << (GetFocus() == second->Handle());
        dialog->Free();
        ASSERT_TRUE(PumpUntil([&] { return Focus() == Win && f->Active(); }, 5000));
        if (GetSkinForm(f)->States().WindowState() == skwsMaximized) {
            ClickObject(f, "maximizebutton");
            ASSERT_TRUE(Reached(f, TAfter::Normal, normal)) << Describe(f);
        }
    }
}

// Restored from the task bar, the window is the active one and takes the keys without a click.
TEST_F(FrameWmKeysTest, RestoredFromTheTaskBarTheWindowIsActiveAndTakesKeys) {
    TForm* f = SkinnedMainForm({60, 60, 560, 460});
    auto* edit = new TEdit(f);
    edit->SetParent(f);
    edit->SetBounds(20, 20, 200, 24);
    ClickAt({f->ClientOrigin().X + 40, f->ClientOrigin().Y + 30});
    ASSERT_TRUE(PumpUntil([&] { return GetFocus() == edit->Handle(); }, 5000));
    TRect normal = f->BoundsRect();
    TskSkinForm* frame = GetSkinForm(f);
    String expected;
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE("restore " + std::to_string(i + 1));
        Act(f, TAct::MinButton, normal);
        ASSERT_TRUE(Reached(f, TAfter::Iconic, normal)) << Describe(f);
        // The task bar is elsewhere: the pointer is not over the window when it comes back.
        HoverAt({1000, 740});
        Act(f, TAct::PagerActivate, normal);
        ASSERT_TRUE(Reached(f, TAfter::Normal, normal)) << Describe(f);
        ASSERT_TRUE(PumpUntil([&] { return Focus() == Win; }, 5000));
        EXPECT_TRUE(
            PumpUntil([&] { return frame->IsFormActive() && GetActiveWindow() == f->Handle(); }, 3000))
            << "the caption looks inactive";
        Key(XK_a);
        expected += "a";
        EXPECT_TRUE(PumpUntil([&] { return edit->Text() == expected; }, 3000))
            << "typed \"" << edit->Text() << "\"";
        edit->SetText(expected = "");
    }
}

// The frame's system menu takes Escape, Down and Enter, as it does with no window manager, and
// the keys never reach the list behind it. Under openbox Alt+Space, the program's own key for
// that menu, opens the window manager's menu instead: the user closes it and clicks the button.
TEST_F(FrameWmKeysTest, TheFramesSystemMenuTakesTheKeys) {
    TForm* f = SkinnedMainForm({60, 60, 560, 460});
    auto* list = new TListBox(f);
    list->SetParent(f);
    list->SetBounds(20, 20, 200, 120);
    for (const char* item : {"one", "two", "three", "four"})
        list->Items().Add(item);
    list->SetItemIndex(0);
    ClickAt({f->ClientOrigin().X + 40, f->ClientOrigin().Y + 30});
    ASSERT_TRUE(PumpUntil([&] { return GetFocus() == list->Handle(); }, 5000));
    TskFrameMenuMode& menus = GetSkinForm(f)->Menus();
    TRect normal = f->BoundsRect();
    const auto hot = [&] {
        const TskSkinPopupWindow* top = menus.SkinMenu()->TopLevel();
        return top ? top->HotIndex() : -1;
    };
    for (const bool afterWindowMenu : {false, true}) {
        SCOPED_TRACE(afterWindowMenu ? "after the window manager's menu" : "first use");
        if (afterWindowMenu) {
            ASSERT_NO_FATAL_FAILURE(WindowMenu(XK_Escape));
        }
        ClickObject(f, "sysmenubutton");
        ASSERT_TRUE(PumpUntil([&] { return MenuShown(menus); }, 5000)) << "no system menu";
        Key(XK_Escape);
        EXPECT_TRUE(PumpUntil([&] { return !MenuShown(menus); }, 3000)) << "Escape did not close it";
        if (MenuShown(menus)) menus.CloseForMessage();
        ASSERT_TRUE(PumpUntil([&] { return !MenuShown(menus); }, 3000));

        ClickObject(f, "sysmenubutton");
        ASSERT_TRUE(PumpUntil([&] { return MenuShown(menus); }, 5000)) << "no system menu";
        // Opened by a click, the menu has its first item (Minimize) hot; Down moves to Maximize.
        ASSERT_EQ(hot(), 0);
        Key(XK_Down);
        EXPECT_TRUE(PumpUntil([&] { return hot() == 1; }, 3000)) << "Down did not move in the menu";
        Key(XK_Return);
        EXPECT_TRUE(Reached(f, TAfter::Maximized, normal)) << Describe(f);
        if (MenuShown(menus)) menus.CloseForMessage();
        EXPECT_EQ(list->ItemIndex(), 0) << "the keys went to the list";
        if (GetSkinForm(f)->States().WindowState() == skwsMaximized) {
            ClickObject(f, "maximizebutton");
            ASSERT_TRUE(Reached(f, TAfter::Normal, normal)) << Describe(f);
        }
    }
}

} // namespace
} // namespace vd::test
