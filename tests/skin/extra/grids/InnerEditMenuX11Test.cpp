// The context menus of inner edits (a spin edit's, an edit-style combo box's and the grid's
// in-place editor) on a real X server with the real form frame: a right click on the edit maps
// the frame's skinned menu window. Their menus are owned by the edit, the edit by its host
// control, so the frame is found through the edit's form.
#include <gtest/gtest.h>

#include "platform/vcl/Application.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/Screen.h"
#include "platform/win/x11/X11Backend.h"
#include "skin/boxes/SkinComboBox.h"
#include "skin/boxes/SkinEdit.h"
#include "skin/boxes/SkinSpinEdit.h"
#include "skin/core/SkinData.h"
#include "skin/core/SkinStoredSkin.h"
#include "skin/extra/grids/SkinDrawGrid.h"
#include "skin/extra/grids/SkinInplaceEdit.h"
#include "skin/form/frame/SkinForm.h"
#include "skin/form/frame/parts/FrameMenuMode.h"
#include "skin/form/menus/SkinMenu.h"
#include "skin/form/menus/SkinPopupWindow.h"
#include "tests/support/OwnSkin.h"
#include "tests/support/X11Screen.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <functional>
#include <memory>

namespace vd::test {
namespace {

// Each test gets one form at 40,40 to 520,400 with a skinned frame and a loaded skin; Skin lets
// the controls a test adds draw from the same skin as the frame.
class InnerEditMenuX11Test : public X11ScreenTest {
protected:
    void SetUp() override {
        // Wrapped so that a fatal failure in the base setup ends this setup before the application
        // is used.
        ASSERT_NO_FATAL_FAILURE(X11ScreenTest::SetUp());
        Form = Application->CreateForm<TForm>();
        Form->SetCaption("Inner edits");
        Form->SetBoundsRect({40, 40, 520, 400});
        // The frame and the skin data both take the form as owner, so freeing the form in TearDown
        // frees them too.
        Frame = new TskSkinForm(Form);
        auto* skin = new TskSkinData(Form);
        ASSERT_NO_FATAL_FAILURE(LoadOwnSkin(*skin, Stored));
        Frame->SetSkinData(skin);
        // Set only once the skin has loaded; a failed load returns from SetUp with Skin still
        // null.
        Skin = skin;
    }
    void TearDown() override {
        // Always frees form 0 and loops on the count, so the loop ends only as each free takes its
        // form off the screen's list; the check is made against the windows FormWindows lists
        // before the forms go.
        EXPECT_TRUE(DestroyedBy(FormWindows(), [] {
            while (Screen->FormCount() > 0)
                Screen->Forms(0)->Free();
        })) << "the forms' windows are gone from the server";
        // Cleared after the forms are freed, so the application keeps no pointer to a freed main
        // form.
        Application->SetMainForm(nullptr);
        X11ScreenTest::TearDown();
    }
    // Asks both sides: the engine must report the menu visible with at least one level, and the
    // window of level 0 must be viewable on the X server itself.
    bool MenuMapped() {
        TskSkinMenu* engine = Frame->Menus().SkinMenu();
        return engine && engine->MenuVisible() && engine->LevelCount() > 0 &&
               Viewable(Backend->XWindowOf(engine->Level(0)->Handle()));
    }
    void RightClick(TWinControl* c) {
        // The centre of the control in screen coordinates: for an edit 140 wide and 21 high,
        // client point (70, 10).
        const TPoint p = c->ClientToScreen({c->Width() / 2, c->Height() / 2});
        // Screen -1 tells XTest to use the current screen.
        XTestFakeMotionEvent(Observer, -1, p.X, p.Y, CurrentTime);
        // Button 3 is the right button, pressed and then released.
        XTestFakeButtonEvent(Observer, 3, True, CurrentTime);
        XTestFakeButtonEvent(Observer, 3, False, CurrentTime);
        // Waits until the server has handled the fake events, so the pumping that follows sees
        // them.
        XSync(Observer, False);
    }
    void PressEscape() {
        const KeyCode esc = XKeysymToKeycode(Observer, XK_Escape);
        XTestFakeKeyEvent(Observer, esc, True, CurrentTime);
        XTestFakeKeyEvent(Observer, esc, False, CurrentTime);
        XSync(Observer, False);
    }

    TForm* Form = nullptr;
    TskSkinForm* Frame = nullptr;
    TskSkinData* Skin = nullptr;
    TskCompressedStoredSkin Stored;
};

TEST_F(InnerEditMenuX11Test, ARightClickOnAnInnerEditMapsTheFramesMenu) {
    auto* spin = new TskSkinSpinEdit(Form);
    spin->SetParent(Form);
    spin->SetBoundsRect({20, 20, 160, 41});
    spin->SetSkinData(Skin);
    auto* combo = new TskSkinComboBox(Form);
    combo->SetParent(Form);
    combo->SetStyle(skcbEditStyle);
    combo->SetBoundsRect({20, 60, 200, 81});
    combo->SetSkinData(Skin);
    auto* grid = new TskSkinStringGrid(Form);
    grid->SetParent(Form);
    grid->SetBoundsRect({20, 100, 400, 260});
    grid->SetSkinData(Skin);
    Form->Show();
    ASSERT_TRUE(WaitViewable(Backend->XWindowOf(Form->Handle())));
    // The editor is set to show always and the grid takes focus; the pump waits until the editor
    // exists, has a window and that window is visible.
    grid->SetOptions(grid->Options() | goEditing | goAlwaysShowEditor);
    grid->SetFocus();
    ASSERT_TRUE(PumpUntil([&] {
        auto* e = grid->InplaceEditor();
        return e && e->HandleAllocated() && IsWindowVisible(e->Handle());
    }));

    // Taken only once the grid's editor is up, so its entry is not null.
    const struct {
        const char* Name;
        TWinControl* Edit;
    } edits[] = {{"spin edit", spin->Edit()}, {"combo box", combo->Edit()}, {"grid", grid->InplaceEditor()}};
    for (const auto& e : edits) {
        ASSERT_NE(e.Edit, nullptr) << e.Name;
        ASSERT_TRUE(IsWindowVisible(e.Edit->Handle())) << e.Name;
        RightClick(e.Edit);
        EXPECT_TRUE(PumpUntil([&] { return MenuMapped(); })) << e.Name << ": no menu window was mapped";
        // Escape closes the menu, and waiting for it to hide keeps the next edit's check from
        // passing on this edit's menu.
        PressEscape();
        EXPECT_TRUE(PumpUntil([&] { return !Frame->Menus().SkinMenu()->MenuVisible(); })) << e.Name;
    }
}

} // namespace
} // namespace vd::test
