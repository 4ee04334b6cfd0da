// A drop-down under a real window manager (openbox on a private Xvfb) when another program takes
// the keyboard focus.
// Before Xlib, whose macros take some of their names.
#include "skin/boxes/SkinComboBox.h"

#include "tests/skin/form/frame/FrameWmFixture.h"

namespace vd::test {
namespace {

// Another program taking the keyboard deactivates the window as on any desktop: an open
// drop-down list or menu closes.
TEST_F(FrameWmTest, AnotherProgramTakingTheFocusClosesDropDownsAndMenus) {
    TForm* f = SkinnedMainForm({60, 60, 560, 460});
    auto* combo = new TskSkinComboBox(f);
    combo->SetParent(f);
    combo->SetBounds(20, 20, 200, 24);
    for (const char* item : {"one", "two", "three"})
        combo->Items().Add(item);
    TskFrameMenuMode& menus = GetSkinForm(f)->Menus();
    struct TCase {
        const char* Name;
        std::function<void()> Open;
        std::function<bool()> Closed;
    };
    const TCase cases[] = {
        {"drop-down",
         [&] {
             combo->SetFocus();
             combo->DropDown();
         },
         [&] { return !combo->DroppedDown(); }},
        {"system menu", [&] { ClickObject(f, "sysmenubutton"); }, [&] { return !MenuShown(menus); }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        c.Open();
        ASSERT_TRUE(PumpUntil([&] { return !c.Closed(); }, 5000)) << "it did not open";
        // Another program's window: the window manager gives it the focus.
        const ::Window other =
            XCreateSimpleWindow(Observer, DefaultRootWindow(Observer), 600, 500, 200, 150, 0, 0, 0xFFFFFF);
        XMapWindow(Observer, other);
        XSync(Observer, False);
        EXPECT_TRUE(PumpUntil([&] { return Focus() == other; }, 5000));
        EXPECT_TRUE(PumpUntil([&] { return c.Closed() && GetActiveWindow() == nullptr; }, 3000))
            << "still open, or the window still active";
        EXPECT_FALSE(GetSkinForm(f)->IsFormActive());
        XDestroyWindow(Observer, other);
        XSync(Observer, False);
        if (!c.Closed()) {
            combo->CloseUp(false);
            menus.CloseForMessage();
        }
        // A click brings the window back.
        ClickAt(CaptionPoint(f));
        EXPECT_TRUE(PumpUntil([&] { return Focus() == Win && GetActiveWindow() == f->Handle(); }, 5000));
    }
}

} // namespace
} // namespace vd::test
