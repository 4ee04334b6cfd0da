// The bar in the frame's keyboard menu mode: walking the items, opening the hot one, the
// accelerators.
#include "platform/vcl/Form.h"
#include "skin/form/frame/SkinForm.h"
#include "skin/form/frame/parts/FrameMenuMode.h"
#include "skin/form/menubar/SkinMainMenuBar.h"
#include "skin/form/menus/SkinMenu.h"

namespace vd {

// Skips items that are disabled, hidden by the overflow or without a menu item. The walk visits n
// items at most, so From itself is the answer when it is the only usable item. Callers start from
// -1 with Step 1 to reach item 0 first, and from ItemCount() with Step -1 to reach the last item
// first.
int TskSkinMainMenuBar::StepItem(int From, int Step) const {
    const int n = ItemCount();
    if (n == 0) return -1;
    int i = From;
    // One full round at most: with no usable item the walk ends.
    for (int k = 0; k < n; ++k) {
        // C++ % keeps the sign of a negative left side, so adding n and taking the remainder again
        // keeps i in 0..n-1. With n 5: From 4 and Step 1 gives 0; From 0 and Step -1 gives ((-1 %
        // 5) + 5) % 5 = 4.
        i = ((i + Step) % n + n) % n;
        const TskSkinMainMenuBarItem* item = Item(i);
        if (item->Enabled && item->ShownOnBar && item->MenuItem) return i;
    }
    return -1;
}

// The current item is the first usable one that is hot or pressed. With none, the walk starts just
// outside the row. When next equals hot there is only one usable item, so nothing changes.
void TskSkinMainMenuBar::SelectItem(int Step) {
    int hot = -1;
    for (int i = 0; i < ItemCount() && hot < 0; ++i) {
        const TskSkinMainMenuBarItem* item = Item(i);
        if (item->Enabled && item->ShownOnBar && (item->IsActive || item->Pressed)) hot = i;
    }
    const int next = hot >= 0 ? StepItem(hot, Step) : StepItem(Step > 0 ? -1 : ItemCount(), Step);
    if (next < 0 || next == hot) return;
    // An item whose menu is open stays Pressed through MouseLeave. The next item's MouseEnter then
    // finds it pressed, closes it and opens its own menu, so the arrows move from menu to menu.
    FStrip.Call([&] {
        if (hot >= 0) Item(hot)->MouseLeave();
        Item(next)->MouseEnter();
    });
}

void TskSkinMainMenuBar::SelectNextItem() {
    SelectItem(1);
}

void TskSkinMainMenuBar::SelectPreviousItem() {
    SelectItem(-1);
}

// An item the mouse has already made hot keeps the highlight; otherwise the first usable item
// takes it. FKeyboardMode is set only after an item is found, and before that item's MouseEnter
// and the frame's switch into bar mode.
void TskSkinMainMenuBar::EnterMenuMode() {
    if (!FSkinForm || !Visible() || !HandleAllocated()) return;
    int index = -1;
    for (int i = 0; i < ItemCount() && index < 0; ++i)
        if (Item(i)->IsActive && Item(i)->Enabled && Item(i)->ShownOnBar) index = i;
    if (index < 0) index = StepItem(-1, 1);
    // Nothing to highlight: the keys stay with the form.
    if (index < 0) return;
    FKeyboardMode = true;
    FStrip.Call([&] { Item(index)->MouseEnter(); });
    FSkinForm->Menus().EnterMenuBarMode(this);
}

// Only items that are pressed or hot change. An animated item that does not animate out jumps to
// frame 0 and is drawn at once. The others go through ReDraw, which may animate or morph them
// back.
void TskSkinMainMenuBar::LeaveMenuMode() {
    FKeyboardMode = false;
    for (int i = 0; i < ItemCount(); ++i) {
        TskSkinMainMenuBarItem* item = Item(i);
        if (!item->Pressed && !item->IsActive) continue;
        item->Pressed = item->IsActive = item->MouseInside = false;
        if (item->CanAnimate() && !item->Record.inactiveanimation) {
            item->AnimationFrame = 0;
            DrawObject(item);
        } else {
            item->ReDraw();
        }
    }
    FStrip.ClearHot();
}

// The item whose menu closed returns to the hot look rather than the normal one, so keyboard
// navigation carries on from it.
void TskSkinMainMenuBar::MenuClosed() {
    if (TskSkinMainMenuBarItem* item = PressedItem()) {
        item->Pressed = false;
        item->IsActive = true;
        DrawObject(item);
    }
}

// Opens the first usable item that is either pressed without sub-items (a command) or hot while no
// menu is open. MouseDown then runs the command or opens the menu; its coordinates are ignored.
bool TskSkinMainMenuBar::OpenHotItem() {
    if (!FSkinForm) return false;
    for (int i = 0; i < ItemCount(); ++i) {
        TskSkinMainMenuBarItem* item = Item(i);
        if (!item->Enabled || !item->ShownOnBar) continue;
        if ((item->Pressed && !item->HasSubItems()) || (item->IsActive && !FSkinForm->Menus().MenuOpen())) {
            item->IsActive = false;
            FStrip.Call([&] { item->MouseDown(0, 0, mbLeft); });
            return true;
        }
    }
    return false;
}

bool TskSkinMainMenuBar::AcceleratorKey(unsigned Key) {
    if (!FSkinForm || !FSkinForm->Form() || !FSkinForm->Form()->Visible()) return false;
    // Letters and digits only: the arrows, Enter and Escape share their codes with punctuation.
    if (!((Key >= 'A' && Key <= 'Z') || (Key >= '0' && Key <= '9'))) return false;
    for (int i = 0; i < ItemCount(); ++i) {
        TskSkinMainMenuBarItem* item = Item(i);
        if (!item->Enabled || !item->ShownOnBar || !item->MenuItem ||
            !IsAccel(Key, item->MenuItem->Caption()))
            continue;
        // Read before MouseEnter runs. While a menu is open and this item has sub-items,
        // MouseEnter alone slides the open menu over to it. Otherwise MouseDown opens its menu or
        // runs its command. The first item whose caption matches Key wins.
        const bool menuOpen = FSkinForm->Menus().SkinMenu() && FSkinForm->Menus().SkinMenu()->MenuVisible();
        FStrip.Call([&] {
            const bool sub = item->HasSubItems();
            item->MouseEnter();
            if (!(menuOpen && sub)) item->MouseDown(0, 0, mbLeft);
        });
        return true;
    }
    return false;
}

} // namespace vd
