// The skinned menu engine driven by the user: keys that walk, choose and close, accelerators, the
// mouse hovering and clicking, marker bands that scroll, and a menu freed or destroyed while open;
// a level never takes the focus.
#include "MenuFixture.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Timer.h"

namespace vd::test {
namespace {

// Of the five items only 1 and 3 can be chosen: 0 and 4 are disabled and 2 is a separator. The
// table shows Down moving from 1 to 3 and wrapping back to 1, and Up wrapping from 1 to 3, so
// disabled items and separators are skipped in both directions.
TEST_F(MenuTest, KeysWalkTheEnabledItemsAndWrap) {
    Add("Zero")->Enabled = false;
    Add("One");
    Add("-");
    Add("Three");
    Add("Four")->Enabled = false;
    ASSERT_TRUE(Menu->Popup(nullptr, nullptr, 0, {10, 10, 10, 10}, Popup->Items(), false));
    TskSkinPopupWindow* level = Level(0);
    EXPECT_EQ(level->HotIndex(), 1) << "the first enabled item is highlighted when the level opens";
    EXPECT_TRUE(level->Item(1)->Hot);
    // Each pair is a key and the hot index expected after it. The inner loop also checks that
    // exactly that item has Hot set and that no other item kept the flag.
    const std::pair<int, int> steps[] = {{VK_DOWN, 3}, {VK_DOWN, 1}, {VK_UP, 3}, {VK_UP, 1}, {VK_UP, 3}};
    for (auto [key, want] : steps) {
        Menu->ProcessKey(key);
        EXPECT_EQ(level->HotIndex(), want);
        for (int i = 0; i < level->ItemCount(); ++i)
            EXPECT_EQ(level->Item(i)->Hot, i == want) << i;
    }
}

// The level has no item that can be chosen, so it opens with HotIndex -1 and every key must leave
// it at -1.
TEST_F(MenuTest, KeysOnALevelWithoutAnySelectableItemChangeNothing) {
    Add("One")->Enabled = false;
    Add("-");
    Add("Two")->Enabled = false;
    ASSERT_TRUE(Menu->Popup(nullptr, nullptr, 0, {10, 10, 10, 10}, Popup->Items(), false));
    TskSkinPopupWindow* level = Level(0);
    EXPECT_EQ(level->HotIndex(), -1);
    int clicks = 0;
    Popup->Items()->Items(0)->OnClick = [&](TObject*) { ++clicks; };
    // Return with nothing hot must not fall back to item 0, even though item 0 has a click
    // handler. Right and Left have no sub-level to open or close.
    for (int key : {VK_DOWN, VK_UP, VK_RETURN, VK_RIGHT, VK_LEFT}) {
        Menu->ProcessKey(key);
        EXPECT_EQ(level->HotIndex(), -1) << key;
    }
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(Menu->MenuVisible()) << "Left on the only level does nothing";
}

// Eight items with three in the window. Wrapping from 0 to 7 must scroll so that the last full
// page is shown. It must not scroll only until item 7 sits at the top of the window.
TEST_F(MenuTest, UpOnTheFirstItemOfAScrollingLevelShowsTheLastPageInFull) {
    for (int i = 0; i < 8; ++i)
        Add("Item " + IntToStr(i));
    Menu->MaxItemsInWindow = 3;
    ASSERT_TRUE(Menu->Popup(nullptr, nullptr, 0, {10, 10, 10, 10}, Popup->Items(), false));
    TskSkinPopupWindow* level = Level(0);
    ASSERT_EQ(level->HotIndex(), 0);
    Menu->ProcessKey(VK_UP);
    EXPECT_EQ(level->HotIndex(), 7);
    // 8 items minus 3 shown gives first shown 5, so the window holds items 5, 6 and 7. Down then
    // wraps to 0 and scrolls back to the start.
    EXPECT_EQ(level->FirstShown(), 5);
    EXPECT_EQ(level->ShownCount(), 3);
    EXPECT_TRUE(level->Item(7)->Shown);
    Menu->ProcessKey(VK_DOWN);
    EXPECT_EQ(level->HotIndex(), 0);
    EXPECT_EQ(level->FirstShown(), 0);
}

// The opener passed to Popup receives the closed message. The log checks that nothing else reaches
// it when the menu is only cancelled.
TEST_F(MenuTest, EscapeClosesTheTopLevelThenTheMenuOnce) {
    Log log;
    auto* opener = new Opener(Form, &log);
    opener->SetParent(Form);
    TMenuItem* parent = Add("More");
    Add(parent, "Deeper");
    ASSERT_TRUE(Menu->Popup(opener, nullptr, 0, {10, 10, 10, 10}, Popup->Items(), false));
    int closes = 0;
    Menu->OnMenuClose = [&](TObject* s) {
        EXPECT_EQ(s, Menu);
        ++closes;
    };
    // Return on the hot parent "More" opens its sub-level, which makes two levels.
    Menu->ProcessKey(VK_RETURN);
    ASSERT_EQ(Menu->LevelCount(), 2);
    Menu->ProcessKey(VK_ESCAPE);
    EXPECT_EQ(Menu->LevelCount(), 1);
    // The first Escape removes only the sub-level and clears Down on its parent item. The menu
    // stays open, so OnMenuClose has not run.
    EXPECT_FALSE(Level(0)->Item(0)->Down);
    EXPECT_EQ(closes, 0);
    Menu->ProcessKey(VK_ESCAPE);
    EXPECT_EQ(Menu->LevelCount(), 0);
    EXPECT_FALSE(Menu->MenuVisible());
    EXPECT_EQ(closes, 1);
    // The opener gets one closed message and no command message, because nothing was chosen.
    EXPECT_EQ(log, (Log{"opener 1228"}));
    Menu->ProcessKey(VK_ESCAPE);
    EXPECT_EQ(closes, 1) << "a closed menu takes no keys";
}

// 'D' finds the disabled item by its accelerator and makes it hot at index 2 without running it.
// 'S' runs Save's OnClick once and closes the menu.
TEST_F(MenuTest, AcceleratorChoosesItsItem) {
    int saved = 0;
    Add("&Open");
    Add("&Save")->OnClick = [&](TObject*) { ++saved; };
    Add("&Disabled")->Enabled = false;
    ASSERT_TRUE(Menu->Popup(nullptr, nullptr, 0, {10, 10, 10, 10}, Popup->Items(), false));
    Menu->ProcessKey('D');
    EXPECT_TRUE(Menu->MenuVisible()) << "a disabled item becomes hot but is not chosen";
    EXPECT_EQ(Level(0)->HotIndex(), 2);
    Menu->ProcessKey('S');
    EXPECT_EQ(saved, 1);
    EXPECT_FALSE(Menu->MenuVisible());
}

TEST_F(MenuTest, ChoosingALeafClosesEveryLevelBeforeTheCommand) {
    Log log;
    auto* opener = new Opener(Form, &log);
    opener->SetParent(Form);
    // The lambda wraps the form's window procedure and keeps the old one, so the form's closed
    // message lands in the same log as the other events.
    Form->WindowProc = [&, old = Form->WindowProc](TMessage& m) {
        if (m.Msg == WM_SKINMENUCLOSED) log.push_back("form 1228");
        old(m);
    };
    TMenuItem* parent = Add("More");
    TMenuItem* leaf = Add(parent, "Leaf");
    leaf->OnClick = [&](TObject*) {
        log.push_back("click, levels " + IntToStr(Menu->LevelCount()) +
                      (Menu->MenuVisible() ? " open" : " closed"));
    };
    ASSERT_TRUE(Menu->Popup(opener, nullptr, 0, {10, 10, 10, 10}, Popup->Items(), false));
    Menu->OnMenuClose = [&](TObject*) { log.push_back("OnMenuClose"); };
    // Right on the hot parent opens the sub-level and makes its leaf hot, so the following Return
    // chooses the leaf.
    Menu->ProcessKey(VK_RIGHT);
    ASSERT_EQ(Menu->LevelCount(), 2);
    // Only the handles are kept, because the level objects may be freed once the menu closes.
    // IsWindow checks on the handles stay valid after that.
    HWND sub = Level(1)->Handle(), top = Level(0)->Handle();
    Menu->ProcessKey(VK_RETURN);
    // The order checked is: every level closed and every close notification sent, then the click,
    // with no level left, and the command message to the opener last.
    EXPECT_EQ(log, (Log{"opener 1228", "OnMenuClose", "form 1228", "click, levels 0 closed", "opener 1229"}));
    EXPECT_FALSE(IsWindowVisible(sub));
    EXPECT_FALSE(IsWindowVisible(top));
    EXPECT_EQ(Menu->CommandControl(), nullptr);
    // The closed levels are destroyed only when queued messages run, so the pump must come before
    // the IsWindow checks.
    Pump();
    EXPECT_FALSE(IsWindow(sub)) << "closed levels are freed once the message unwinds";
    EXPECT_FALSE(IsWindow(top));
}

// The close handler frees the popup menu that owns the leaf. The engine must then skip the leaf's
// click, so the count stays 0.
TEST_F(MenuTest, AHandlerThatFreesTheMenuOnCloseStopsTheCommand) {
    int clicks = 0;
    Add("Leaf")->OnClick = [&](TObject*) { ++clicks; };
    ASSERT_TRUE(Menu->Popup(nullptr, nullptr, 0, {10, 10, 10, 10}, Popup->Items(), false));
    Menu->OnMenuClose = [&](TObject*) {
        Popup->Free();
        Popup = nullptr;
    };
    Menu->ProcessKey(VK_RETURN);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(Menu->MenuVisible());
}

// Freeing an item shown in an open level closes the whole menu at once. The level's window is gone
// only after the pump.
TEST_F(MenuTest, FreeingAShownMenuItemClosesTheMenu) {
    Add("One");
    TMenuItem* two = Add("Two");
    ASSERT_TRUE(Menu->Popup(nullptr, nullptr, 0, {10, 10, 10, 10}, Popup->Items(), false));
    HWND level = Level(0)->Handle();
    two->Free();
    EXPECT_FALSE(Menu->MenuVisible());
    Pump();
    EXPECT_FALSE(IsWindow(level));
}

// Each Hover call spends 60 ms so that the level's poll sees the pointer. The timer must not open
// the sub-level after 300 ms, nor after 450 ms more on a second visit, but must have opened it 100
// ms later.
TEST_F(MenuTest, HoverOpensASubLevelOnlyAfterHalfASecond) {
    TMenuItem* parent = Add("More");
    Add(parent, "Deeper");
    Add("Plain");
    ASSERT_TRUE(Menu->Popup(nullptr, nullptr, 0, {100, 100, 100, 100}, Popup->Items(), false));
    TskSkinPopupWindow* top = Level(0);
    // The first item was highlighted by the keyboard: the pointer resting on it starts the timer.
    Hover(ItemCentre(top, 0));
    // PendingItem is the item whose open timer is running.
    EXPECT_EQ(Menu->PendingItem(), top->Item(0));
    hb->Advance(300);
    Pump();
    EXPECT_EQ(Menu->LevelCount(), 1);
    Hover(ItemCentre(top, 1));
    EXPECT_EQ(Menu->PendingItem(), nullptr) << "leaving the item stops its timer";
    hb->Advance(600);
    Pump();
    EXPECT_EQ(Menu->LevelCount(), 1);

    Hover(ItemCentre(top, 0));
    hb->Advance(450);
    Pump();
    EXPECT_EQ(Menu->LevelCount(), 1);
    hb->Advance(100);
    Pump();
    ASSERT_EQ(Menu->LevelCount(), 2);
    EXPECT_TRUE(top->Item(0)->Down);
    Hover(ItemCentre(top, 1));
    // The pointer rests on the leaf "Plain" while level 1 is open. The test checks that this drops
    // the sub-level without any wait.
    EXPECT_EQ(Menu->LevelCount(), 1) << "hovering a leaf closes the levels above";
}

// A click opens the parent's sub-level at once, with no hover delay. A click on the leaf in level
// 1 then runs its OnClick and closes the menu.
TEST_F(MenuTest, ClickOpensASubLevelAtOnceAndChoosesALeaf) {
    TMenuItem* parent = Add("More");
    int clicks = 0;
    Add(parent, "Deeper")->OnClick = [&](TObject*) { ++clicks; };
    ASSERT_TRUE(Menu->Popup(nullptr, nullptr, 0, {100, 100, 100, 100}, Popup->Items(), false));
    TskSkinPopupWindow* top = Level(0);
    hb->Click(RawButton::Left, ItemCentre(top, 0));
    Pump();
    ASSERT_EQ(Menu->LevelCount(), 2);
    TskSkinPopupWindow* sub = Level(1);
    hb->Click(RawButton::Left, ItemCentre(sub, 0));
    Pump();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(Menu->MenuVisible());
}

// A left click on an item leaves the active window unchanged.
TEST_F(MenuTest, ALevelNeverTakesTheFocus) {
    HWND active = GetActiveWindow();
    Add("One");
    ASSERT_TRUE(Menu->Popup(nullptr, nullptr, 0, {100, 100, 100, 100}, Popup->Items(), false));
    hb->Click(RawButton::Left, ItemCentre(Level(0), 0));
    EXPECT_EQ(GetActiveWindow(), active);
}

// Freeing the engine while a level is shown still sends one closed message to the opener. The
// level window is destroyed after the pump.
TEST_F(MenuTest, DestroyingTheEngineWithAnOpenMenuTellsTheOpener) {
    Log log;
    auto* opener = new Opener(Form, &log);
    opener->SetParent(Form);
    Add("One");
    ASSERT_TRUE(Menu->Popup(opener, nullptr, 0, {100, 100, 100, 100}, Popup->Items(), false));
    HWND level = Level(0)->Handle();
    Menu->Free();
    Menu = nullptr;
    EXPECT_EQ(log, (Log{"opener 1228"}));
    Pump();
    EXPECT_FALSE(IsWindow(level));
}

// Six items with three in the window, so FirstShown can run from 0 to 3. The pointer is placed 3
// pixels above the bottom of the fitted items rect, inside the down band, which the test reports
// as ScrollDirection 2.
TEST_F(MenuTest, RestingOnAMarkerBandScrollsUntilTheEnd) {
    for (int i = 0; i < 6; ++i)
        Add("Item " + IntToStr(i));
    Menu->MaxItemsInWindow = 3;
    ASSERT_TRUE(Menu->Popup(nullptr, nullptr, 0, {100, 100, 100, 100}, Popup->Items(), false));
    TskSkinPopupWindow* level = Level(0);
    const TRect items = level->FittedItemsRect();
    Hover(ScreenOf(level, items.Left + 20, items.Bottom - 3));
    EXPECT_EQ(level->ScrollDirection(), 2);
    EXPECT_EQ(level->FirstShown(), 0);
    // Each 100 ms tick scrolls one item: 1, 2, 3. At 3, which is 6 minus 3, there is nothing more
    // to show, so the fourth tick leaves it at 3.
    for (int want : {1, 2, 3, 3}) {
        hb->Advance(100);
        Pump();
        EXPECT_EQ(level->FirstShown(), want);
    }
    EXPECT_EQ(level->ScrollDirection(), 0) << "the end stops the scroll";
    // The pixel 6 above the bottom centre is in the down marker. It is back to the button-shadow
    // colour once scrolling has stopped.
    EXPECT_EQ(Probe(level, level->Width() / 2, level->Height() - 6), ColorToRGB(clBtnShadow))
        << "the down marker is drawn inactive again";
    // A point 3 pixels below the items top is in the up band (direction 1). One tick moves
    // FirstShown from 3 to 2.
    Hover(ScreenOf(level, items.Left + 20, items.Top + 3));
    EXPECT_EQ(level->ScrollDirection(), 1);
    hb->Advance(100);
    Pump();
    EXPECT_EQ(level->FirstShown(), 2);
    // Moving onto an item clears the direction, so 300 ms later FirstShown has not moved.
    Hover(ItemCentre(level, 3));
    EXPECT_EQ(level->ScrollDirection(), 0) << "leaving the band stops";
    hb->Advance(300);
    Pump();
    EXPECT_EQ(level->FirstShown(), 2);
}

} // namespace
} // namespace vd::test
