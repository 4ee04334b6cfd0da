/*
 * Tests two things: that a caption's hotkey letter matches a character, and that a popup menu
 * passes commands and short-cuts to the right item. IsAccel compares the character with the letter
 * after a single ampersand, in any case, and StripHotkey turns the markers back into plain text.
 * The second test builds a File item holding an enabled Open and a disabled item, then reaches
 * Open first by its command id and then by a Ctrl+O key-down message while Ctrl is held through
 * the headless back end.
 */
#include "tests/support/VclFixture.h"

#include "platform/vcl/Menus.h"

namespace vd::test {
namespace {

// A doubled ampersand is plain text, not a marker, so '&' never matches "A && B" while 'b' matches
// "A && &B". A marker with no letter after it, as in "Exit&", matches nothing.
TEST(MenusTest, AcceleratorsFollowTheAmpersand) {
    struct Case {
        unsigned ch;
        const char* caption;
        bool accel;
    } cases[] = {{'o', "&Open", true},    {'O', "&open", true},   {'p', "&Open", false},
                 {'a', "Save &As", true}, {'&', "A && B", false}, {'b', "A && &B", true},
                 {'x', "Exit&", false},   {'e', "", false}};
    for (const Case& c : cases)
        EXPECT_EQ(IsAccel(c.ch, c.caption), c.accel) << c.caption << " " << char(c.ch);
    EXPECT_EQ(StripHotkey("Save && &Exit"), "Save & Exit");
}

TEST_F(VclTest, MenuCommandsAndShortCutsClickTheirItems) {
    auto* menu = new TPopupMenu(nullptr);
    auto* file = new TMenuItem(menu);
    file->SetCaption("&File");
    menu->Items()->Add(file);
    auto* open = new TMenuItem(menu);
    open->SetCaption("&Open");
    open->ShortCut = ShortCut('O', ssCtrl);
    file->Add(open);
    auto* off = new TMenuItem(menu);
    off->ShortCut = ShortCut('Q', ssCtrl);
    off->Enabled = false;
    file->Add(off);
    int clicks = 0;
    open->OnClick = [&](TObject*) { ++clicks; };
    off->OnClick = [&](TObject*) { clicks += 100; };
    EXPECT_EQ(open->GetParentMenu(), menu);
    EXPECT_TRUE(menu->DispatchCommand(open->Command()));
    EXPECT_FALSE(menu->DispatchCommand(0xFFFFFF));
    EXPECT_EQ(clicks, 1);
    // The key messages carry only the letter, so Ctrl is pressed through the back end and
    // processed before the short-cut checks, and released after them.
    hb->KeyDown(VK_CONTROL);
    Application->ProcessMessages();
    TMessage key{WM_KEYDOWN, 'O', 0, 0};
    EXPECT_TRUE(menu->IsShortCut(key));
    TMessage disabled{WM_KEYDOWN, 'Q', 0, 0};
    EXPECT_FALSE(menu->IsShortCut(disabled)) << "a disabled item's shortcut does nothing";
    hb->KeyUp(VK_CONTROL);
    Application->ProcessMessages();
    // One click from the command and one from Ctrl+O; a click on the disabled item would have
    // added 100.
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(file->Find("open"), open);
    open->Free(); // an item freed on its own leaves its parent
    // Only the disabled item is left under File.
    EXPECT_EQ(file->Count(), 1);
    menu->Free();
}

} // namespace
} // namespace vd::test
