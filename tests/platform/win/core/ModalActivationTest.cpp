// A form disabled under a modal dialog never becomes the active window: however it is shown or
// brought forward, the dialog comes in front and keeps the keys.
#include "WinFixture.h"

#include <algorithm>

namespace vd::test {
namespace {

class ModalTest : public WinTest {
protected:
    void SetUp() override {
        WinTest::SetUp();
        // As the class library lays them out: the forms and the dialog are all owned by the
        // application's window, which shows with no size.
        app = Top({0, 0, 0, 0});
        ShowWindow(app, SW_SHOWNA);
        form = Top({0, 0, 400, 300}, WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, "TestWnd", app);
        formEdit = Child(form, {10, 10, 100, 30});
        SetFocus(formEdit);
        // The modal loop's start: the form takes no input, the dialog shows over it.
        EnableWindow(form, FALSE);
        dialog = Top({100, 100, 300, 200}, WS_POPUP | WS_CAPTION, 0, "TestWnd", app);
        field = Child(dialog, {10, 10, 100, 30});
        // A dialog gives its field the keys each time it is activated.
        handlers[dialog] = [this](HWND, UINT m, WPARAM w, LPARAM, LRESULT&) {
            if (m == WM_ACTIVATE && LoWord(w) != WA_INACTIVE) SetFocus(field);
            return false;
        };
        ShowWindow(dialog, SW_SHOW);
        SetFocus(field);
        Pump();
    }

    HWND app = nullptr, form = nullptr, formEdit = nullptr, dialog = nullptr, field = nullptr;
};

TEST_F(ModalTest, AFormShownAgainUnderAModalDialogLeavesTheDialogInFrontWithTheKeys) {
    struct TCase {
        const char* Name;
        std::function<void()> Before; // the form leaves the screen first
        std::function<void()> Bring;
    } cases[] = {
        {"SW_SHOW after a hide", [this] { ShowWindow(form, SW_HIDE); },
         [this] { ShowWindow(form, SW_SHOW); }},
        {"SW_SHOWNORMAL after a hide", [this] { ShowWindow(form, SW_HIDE); },
         [this] { ShowWindow(form, SW_SHOWNORMAL); }},
        {"SW_SHOW after the application's window was active",
         [this] {
             ShowWindow(form, SW_HIDE);
             SetActiveWindow(app);
         },
         [this] { ShowWindow(form, SW_SHOW); }},
        {"SW_RESTORE after a minimize", [this] { ShowWindow(form, SW_MINIMIZE); },
         [this] { ShowWindow(form, SW_RESTORE); }},
        {"SW_SHOW while shown", nullptr, [this] { ShowWindow(form, SW_SHOW); }},
        {"SW_SHOWNA after a hide", [this] { ShowWindow(form, SW_HIDE); },
         [this] { ShowWindow(form, SW_SHOWNA); }},
        {"raised to the top", nullptr,
         [this] { SetWindowPos(form, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); }},
        {"raised without activation", nullptr,
         [this] { SetWindowPos(form, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE); }},
        {"SetForegroundWindow", nullptr, [this] { SetForegroundWindow(form); }},
        {"SetActiveWindow", nullptr, [this] { SetActiveWindow(form); }},
        {"the focus set in the form", nullptr, [this] { SetFocus(formEdit); }},
        {"a click on the form while another program has the keys", [] { SetActiveWindow(nullptr); },
         [this] {
             hb->Click(RawButton::Left, {350, 250});
             Pump();
         }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        SetFocus(field);
        if (c.Before) c.Before();
        Pump();
        MessageSpy spy;
        c.Bring();
        Pump();
        EXPECT_TRUE(IsWindowVisible(form)) << "the form shows";
        EXPECT_EQ(GetForegroundWindow(), dialog);
        EXPECT_EQ(GetActiveWindow(), dialog);
        ASSERT_FALSE(GetTopLevelWindows().empty());
        EXPECT_EQ(GetTopLevelWindows().front(), dialog);
        EXPECT_EQ(GetFocus(), field);
        for (const auto& e : spy.Of(form, WM_ACTIVATE))
            EXPECT_EQ(LoWord(e.wParam), WA_INACTIVE) << "the disabled form was activated";
        MessageSpy keys;
        hb->KeyPress('A', 'a');
        Pump();
        EXPECT_EQ(keys.Of(field, WM_KEYDOWN).size(), 1u) << "the key reaches the dialog";
        EXPECT_TRUE(keys.Of(formEdit, WM_KEYDOWN).empty());
    }
}

// A window's owned windows stay in front of it, whichever comes forward; the application's
// restore brings the forms back in front of its own window too.
TEST_F(ModalTest, OwnedWindowsStayInFrontOfTheirOwner) {
    EnableWindow(form, TRUE);
    HWND tool = Top({20, 20, 80, 80}, WS_POPUP | WS_VISIBLE, 0, "TestWnd", form);
    auto before = [](HWND a, HWND b) {
        const auto tops = GetTopLevelWindows();
        return std::find(tops.begin(), tops.end(), a) < std::find(tops.begin(), tops.end(), b);
    };
    SetActiveWindow(form);
    EXPECT_TRUE(before(tool, form));
    SetWindowPos(form, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_TRUE(before(tool, form));
    ShowWindow(app, SW_MINIMIZE);
    ShowWindow(app, SW_RESTORE);
    EXPECT_TRUE(before(form, app));
    EXPECT_TRUE(before(tool, form));
}

} // namespace
} // namespace vd::test
