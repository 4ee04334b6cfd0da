// The main menu bar driven by the user: the keyboard's menu mode through the frame (Alt, the
// arrows, Down), accelerators, and the mouse opening menus and sliding from menu to menu.
#include "MenuBarFixture.h"

#include "platform/vcl/FormReader.h"
#include "skin/form/frame/parts/FrameMenuMode.h"
#include "skin/form/frame/parts/FrameStates.h"

#include <cstring>

namespace vd::test {
namespace {

TEST_F(MenuBarTest, AltEntersMenuModeAndTheArrowsWalkTheItems) {
    TForm* f = NewBarForm(false);
    Add("&File", {"Open", "Save"});
    Add("&Edit", {"Copy"});
    Add("&View", {"Zoom"})->Enabled = false;
    Add("&Help", {"About"});
    Bar->SetMainMenu(Menu);
    ShowForm(f);
    std::vector<TObject*> entered;
    int exits = 0;
    Frame->OnMainMenuEnter = [&](TObject* s) { entered.push_back(s); };
    Frame->OnMainMenuExit = [&](TObject*) { ++exits; };
    AltAlone();
    EXPECT_TRUE(Frame->Menus().MenuBarMode());
    EXPECT_TRUE(Bar->KeyboardMode());
    EXPECT_EQ(entered, (std::vector<TObject*>{Bar}));
    EXPECT_EQ(HotItem(), 0);
    // Each step from the state the last one left; the disabled item is passed over both ways.
    struct Step {
        int key;
        int hot, pressed;
        bool menu;
    } steps[] = {
        {VK_RIGHT, 1, -1, false},
        {VK_RIGHT, 3, -1, false},
        {VK_RIGHT, 0, -1, false},
        {VK_LEFT, 3, -1, false},
        {VK_LEFT, 1, -1, false},
        {VK_DOWN, 1, 1, true},
        // With the menu open the arrows go from menu to menu.
        {VK_RIGHT, 3, 3, true},
        {VK_RIGHT, 0, 0, true},
        {VK_LEFT, 3, 3, true},
        // Escape closes the menu and keeps its item highlighted; Enter opens it again.
        {VK_ESCAPE, 3, -1, false},
        {VK_RETURN, 3, 3, true},
        {VK_ESCAPE, 3, -1, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << "key " << s.key << " to " << s.hot);
        Key(s.key);
        EXPECT_EQ(HotItem(), s.hot);
        EXPECT_EQ(PressedItem(), s.pressed);
        EXPECT_EQ(Frame->Menus().SkinMenu()->MenuVisible(), s.menu);
        EXPECT_EQ(Frame->Menus().MenuOpen(), s.menu);
        EXPECT_TRUE(Frame->Menus().MenuBarMode());
        if (s.menu) {
            EXPECT_EQ(OpenMenu().front(), Bar->Item(s.pressed)->MenuItem->Items(0)->Caption());
        }
    }
    EXPECT_EQ(exits, 0);
    Key(VK_ESCAPE);
    EXPECT_FALSE(Frame->Menus().MenuBarMode());
    EXPECT_FALSE(Bar->KeyboardMode());
    EXPECT_EQ(HotItem(), -1);
    EXPECT_EQ(exits, 1);
    EXPECT_FALSE(Application->HasMessageHook(Frame));
    // Alt again enters, Alt once more leaves.
    AltAlone();
    EXPECT_TRUE(Frame->Menus().MenuBarMode());
    AltAlone();
    EXPECT_FALSE(Frame->Menus().MenuBarMode());
    EXPECT_EQ(HotItem(), -1);
}

TEST_F(MenuBarTest, DownOpensTheHighlightedItemsOwnMenu) {
    TForm* f = NewBarForm(false);
    Add("&File", {"Open", "Save"});
    Add("&Edit", {"Copy", "Paste", "Cut"});
    Bar->SetMainMenu(Menu);
    ShowForm(f);
    AltAlone();
    Key(VK_RIGHT);
    Key(VK_DOWN);
    EXPECT_EQ(OpenMenu(), (std::vector<String>{"Copy", "Paste", "Cut"}));
    // The menu opens below the item.
    const TPoint below =
        Bar->ClientToScreen({Bar->Item(1)->ObjectRect.Left, Bar->Item(1)->ObjectRect.Bottom});
    EXPECT_EQ(Frame->Menus().SkinMenu()->Level(0)->ShowPos(), below);
    // Down inside the menu walks its items; Enter runs the chosen one and ends the menu mode.
    int pasted = 0;
    Menu->Items()->Items(1)->Items(1)->OnClick = [&](TObject*) { ++pasted; };
    Key(VK_DOWN);
    Key(VK_RETURN);
    EXPECT_EQ(pasted, 1);
    EXPECT_FALSE(Frame->Menus().SkinMenu()->MenuVisible());
    EXPECT_FALSE(Frame->Menus().MenuBarMode());
    EXPECT_EQ(HotItem(), -1);
}

// Alt alone while a menu is open only ends the frame's bookkeeping of that menu: the menu stays
// and the bar takes the keyboard; Alt again leaves the bar's mode and closes the menu.
TEST_F(MenuBarTest, AltAloneKeepsAnOpenMenuForTheBar) {
    TForm* f = NewBarForm(false);
    Add("&File", {"Open", "Save"});
    Add("&Edit", {"Copy"});
    Bar->SetMainMenu(Menu);
    ShowForm(f);
    Frame->Menus().PopupSystemMenu(f->Left() + 200, f->Top() + 100);
    Pump();
    ASSERT_TRUE(Frame->Menus().SkinMenu()->MenuVisible());
    ASSERT_TRUE(Frame->Menus().MenuOpen());
    SendMessage(f->Handle(), WM_SYSCOMMAND, SC_KEYMENU, 0);
    Pump();
    EXPECT_TRUE(Frame->Menus().SkinMenu()->MenuVisible());
    EXPECT_FALSE(Frame->Menus().MenuOpen());
    EXPECT_TRUE(Frame->Menus().MenuBarMode());
    SendMessage(f->Handle(), WM_SYSCOMMAND, SC_KEYMENU, 0);
    Pump();
    EXPECT_FALSE(Frame->Menus().MenuBarMode());
    EXPECT_FALSE(Frame->Menus().SkinMenu()->MenuVisible());
}

TEST_F(MenuBarTest, TheWalkEndsWhenNoItemIsEnabled) {
    TForm* f = NewBarForm(false);
    Add("&File", {"Open"})->Enabled = false;
    Add("&Edit", {"Copy"})->Enabled = false;
    Bar->SetMainMenu(Menu);
    ShowForm(f);
    // Nothing to highlight: Alt leaves the keys with the form.
    AltAlone();
    EXPECT_FALSE(Frame->Menus().MenuBarMode());
    // Asked directly, the walk goes round once and stops.
    Bar->SelectNextItem();
    Bar->SelectPreviousItem();
    EXPECT_EQ(HotItem(), -1);
    EXPECT_FALSE(Bar->OpenHotItem());
    // An empty bar as well.
    Menu->Items()->Clear();
    Bar->SetMainMenu(Menu);
    Bar->SelectNextItem();
    Bar->EnterMenuMode();
    EXPECT_FALSE(Frame->Menus().MenuBarMode());
}

TEST_F(MenuBarTest, AcceleratorsOpenMenusAndRunCommands) {
    TForm* f = NewBarForm(false);
    Add("&File", {"Open"});
    TMenuItem* save = Add("&Save");
    Add("Fo&ur", {"Four"});
    Add("&Disabled", {"x"})->Enabled = false;
    Bar->SetMainMenu(Menu);
    ShowForm(f);
    int saves = 0, opens = 0;
    save->OnClick = [&](TObject*) { ++saves; };
    // The bar's menu is no menu of the form: its shortcuts reach it through the frame.
    TMenuItem* open = Menu->Items()->Items(0)->Items(0);
    open->ShortCut = TextToShortCut("Ctrl+O");
    open->OnClick = [&](TObject*) { ++opens; };
    hb->KeyDown(VK_CONTROL);
    hb->KeyPress('O');
    hb->KeyUp(VK_CONTROL);
    Pump();
    EXPECT_EQ(opens, 1);
    EXPECT_FALSE(Frame->Menus().MenuBarMode());
    // Alt+F opens File's menu at once.
    AltKey('F');
    EXPECT_EQ(PressedItem(), 0);
    EXPECT_EQ(OpenMenu(), (std::vector<String>{"Open"}));
    EXPECT_TRUE(Frame->Menus().MenuBarMode());
    // In menu mode the letter alone moves to another menu.
    Key('U');
    EXPECT_EQ(PressedItem(), 2);
    EXPECT_EQ(OpenMenu(), (std::vector<String>{"Four"}));
    // A command item runs and the mode ends.
    Key('S');
    EXPECT_EQ(saves, 1);
    EXPECT_FALSE(Frame->Menus().MenuBarMode());
    EXPECT_FALSE(Frame->Menus().SkinMenu()->MenuVisible());
    EXPECT_EQ(HotItem(), -1);
    AltKey('S');
    EXPECT_EQ(saves, 2);
    // A disabled item's accelerator does nothing; so do keys that are no letter or digit.
    EXPECT_FALSE(Bar->AcceleratorKey('D'));
    EXPECT_FALSE(Bar->AcceleratorKey(VK_UP)); // '&'
    EXPECT_FALSE(Bar->AcceleratorKey(VK_F4)); // 's'
    EXPECT_FALSE(Frame->Menus().MenuBarMode());
    // Hidden forms take no accelerators.
    f->Hide();
    EXPECT_FALSE(Bar->AcceleratorKey('F'));
}

TEST_F(MenuBarTest, AltF4IsNeverAnAccelerator) {
    TForm* f = NewBarForm(false);
    Add("&s", {"x"}); // VK_F4 is the character code of 's'
    Bar->SetMainMenu(Menu);
    ShowForm(f);
    bool closed = false;
    f->OnClose = [&](TObject*, TCloseAction&) { closed = true; };
    AltKey(VK_F4);
    EXPECT_EQ(PressedItem(), -1);
    EXPECT_FALSE(Frame->Menus().MenuBarMode());
    EXPECT_TRUE(closed);
}

TEST_F(MenuBarTest, MouseOpensMenusAndSlidesFromMenuToMenu) {
    TForm* f = NewBarForm(false);
    Add("&File", {"Open"});
    Add("&Edit", {"Copy", "Paste"});
    TMenuItem* run = Add("&Run");
    Bar->SetMainMenu(Menu);
    ShowForm(f);
    int runs = 0;
    run->OnClick = [&](TObject*) { ++runs; };
    // Hover: the plain hot look.
    hb->MouseMove(ItemCenter(0));
    Pump();
    EXPECT_EQ(HotItem(), 0);
    EXPECT_EQ(BarPixel(Bar->Item(0)->ObjectRect.Left + 2, 4), ColorToRGB(clskHotFill));
    EXPECT_EQ(BarPixel(Bar->Item(0)->ObjectRect.Left, 4), ColorToRGB(clskNavy));
    // Moving off the bar takes the look away (no keyboard mode).
    hb->MouseMove(Bar->ClientToScreen({Bar->Width() / 2, 100}));
    Pump();
    hb->Advance(60);
    Pump();
    EXPECT_EQ(HotItem(), -1);
    // A click opens the menu and the item stays down.
    hb->Click(RawButton::Left, ItemCenter(0));
    Pump();
    EXPECT_EQ(PressedItem(), 0);
    EXPECT_EQ(OpenMenu(), (std::vector<String>{"Open"}));
    EXPECT_TRUE(Frame->Menus().MenuBarMode());
    EXPECT_EQ(BarPixel(Bar->Item(0)->ObjectRect.Left + 2, 4), ColorToRGB(clskPressedFill));
    // Moving to the next item switches menus without a click.
    hb->MouseMove(ItemCenter(1));
    Pump();
    EXPECT_EQ(PressedItem(), 1);
    EXPECT_EQ(OpenMenu(), (std::vector<String>{"Copy", "Paste"}));
    // The mouse leaving the bar keeps the open menu's item down.
    hb->MouseMove(Bar->ClientToScreen({Bar->Width() - 5, 100}));
    Pump();
    hb->Advance(60);
    Pump();
    EXPECT_EQ(PressedItem(), 1);
    // Onto the command item: the menu closes, the item is only hot.
    hb->MouseMove(ItemCenter(2));
    Pump();
    EXPECT_FALSE(Frame->Menus().SkinMenu()->MenuVisible());
    EXPECT_EQ(PressedItem(), -1);
    EXPECT_EQ(HotItem(), 2);
    EXPECT_TRUE(Frame->Menus().MenuBarMode());
    // A click on a command item runs it and leaves the menu mode.
    hb->Click(RawButton::Left, ItemCenter(2));
    Pump();
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(Frame->Menus().MenuBarMode());
    // A click on the item whose menu is open closes it.
    hb->Click(RawButton::Left, ItemCenter(1));
    Pump();
    ASSERT_TRUE(Frame->Menus().SkinMenu()->MenuVisible());
    hb->Click(RawButton::Left, ItemCenter(1));
    Pump();
    EXPECT_FALSE(Frame->Menus().SkinMenu()->MenuVisible());
    EXPECT_FALSE(Frame->Menus().MenuBarMode());
    EXPECT_EQ(PressedItem(), -1);
    // A click into the form's client area closes an open menu and ends the mode.
    hb->Click(RawButton::Left, ItemCenter(0));
    Pump();
    ASSERT_TRUE(Frame->Menus().SkinMenu()->MenuVisible());
    hb->Click(RawButton::Left, Bar->ClientToScreen({100, 100}));
    Pump();
    EXPECT_FALSE(Frame->Menus().SkinMenu()->MenuVisible());
    EXPECT_FALSE(Frame->Menus().MenuBarMode());
    EXPECT_EQ(HotItem(), -1);
}

TEST_F(MenuBarTest, KeyboardModeKeepsTheItemWhenTheMouseLeaves) {
    TForm* f = NewBarForm(false);
    Add("&File", {"Open"});
    Add("&Edit", {"Copy"});
    Bar->SetMainMenu(Menu);
    ShowForm(f);
    hb->MouseMove(ItemCenter(1));
    Pump();
    AltAlone();
    EXPECT_EQ(HotItem(), 1);
    hb->MouseMove(Bar->ClientToScreen({Bar->Width() - 5, 100}));
    Pump();
    hb->Advance(60);
    Pump();
    EXPECT_EQ(HotItem(), 1);
    EXPECT_TRUE(Bar->KeyboardMode());
}

} // namespace
} // namespace vd::test
