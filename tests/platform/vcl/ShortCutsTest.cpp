/*
 * Tests how a short-cut, which ShortCut packs from a key and a shift state, is turned into text
 * and back, and how it is read from a form resource value. The cases show modifiers written before
 * the key name, with Shift ahead of Ctrl and of Alt. A menu item and an action both take the value
 * either as that text or as the packed number, and both throw EReadError on a value of another
 * kind.
 */
#include "platform/vcl/ShortCuts.h"
#include "platform/rtl/Exception.h"
#include "platform/vcl/ActnList.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/PropValue.h"
#include "platform/win/Windows.h"

#include <gtest/gtest.h>

#include <string>

namespace vd::test {
namespace {

TEST(ShortCutsTest, TextsRoundTrip) {
    struct Case {
        Word key;
        TShiftState shift;
        const char* text;
    } cases[] = {{VK_F4, ssAlt, "Alt+F4"}, {VK_F4, ssCtrl, "Ctrl+F4"},
                 {'O', ssCtrl, "Ctrl+O"},  {'S', ssCtrl | ssShift, "Shift+Ctrl+S"},
                 {VK_DELETE, 0, "Del"},    {VK_RETURN, ssAlt, "Alt+Enter"}};
    for (const Case& c : cases) {
        const TShortCut sc = ShortCut(c.key, c.shift);
        EXPECT_EQ(ShortCutToText(sc), c.text);
        EXPECT_EQ(TextToShortCut(c.text), sc) << c.text;
    }
    // Parsing ignores case. Text that names no key gives 0, and so does a key code too large for
    // ShortCut to pack.
    EXPECT_EQ(TextToShortCut("ctrl+o"), ShortCut('O', ssCtrl)) << "names are case-insensitive";
    EXPECT_EQ(TextToShortCut("Ctrl+"), 0);
    EXPECT_EQ(TextToShortCut("Bogus"), 0);
    EXPECT_EQ(ShortCut(0x1234, 0), 0);
}

// A form resource gives a short-cut as its text or as the number; a menu item and an action read
// either alike, and a value of another kind is refused by both.
TEST(ShortCutsTest, MenuItemsAndActionsReadAResourceValueAlike) {
    // 16463 is the number that the round trip expects for Ctrl+O. "Bogus" parses to 0, yet
    // SetProperty still returns true, because the name "ShortCut" is known.
    struct Case {
        TPropValue value;
        TShortCut expected;
    } cases[] = {{TPropValue::FromString("Ctrl+O"), ShortCut('O', ssCtrl)},
                 {TPropValue::FromString("shift+alt+f4"), ShortCut(VK_F4, ssShift | ssAlt)},
                 {TPropValue::FromInt(16463), ShortCut('O', ssCtrl)},
                 {TPropValue::FromString("Bogus"), 0}};
    for (const Case& c : cases) {
        TMenuItem item(nullptr);
        TAction action(nullptr);
        EXPECT_TRUE(item.SetProperty("ShortCut", c.value));
        EXPECT_TRUE(action.SetProperty("ShortCut", c.value));
        // Only for the failure message: the value as it was given, text or number.
        const String given = c.value.Kind == TPropValue::vkString ? c.value.Str : std::to_string(c.value.Int);
        EXPECT_EQ(item.ShortCut, c.expected) << "menu item given " << given;
        EXPECT_EQ(action.ShortCut(), c.expected) << "action given " << given;
    }
    // An identifier is neither text nor a number, so both readers throw.
    const TPropValue ident = TPropValue::FromIdent("Ctrl");
    TMenuItem item(nullptr);
    TAction action(nullptr);
    EXPECT_THROW(item.SetProperty("ShortCut", ident), EReadError);
    EXPECT_THROW(action.SetProperty("ShortCut", ident), EReadError);
}

} // namespace
} // namespace vd::test
