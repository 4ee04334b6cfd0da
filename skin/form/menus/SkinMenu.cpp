/*
 * Drives a cascade of skinned popup levels. FLevels is a stack: level 0 is the root opened by
 * Popup or PopupMerged, and each deeper entry is a submenu that ItemClick opens under the clicked
 * item. Hovering an item with children arms FSubmenuTimer with that item as FPendingItem, and the
 * tick replays the hover as a click. CloseLevels pops from the top, retiring each level and
 * deferring its free. Only a close down to level 0 of a visible menu notifies the opener and fires
 * OnMenuClose. Commands run after CloseMenu, first through the item's parent TMenu and then as a
 * message to the remembered command control.
 */
#include "skin/form/menus/SkinMenu.h"

#include "platform/vcl/FontFaces.h"

#include "platform/vcl/Form.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/Timer.h"
#include "platform/vcl/WinControl.h"
#include "platform/win/Messages.h"
#include "platform/win/Windows.h"
#include "skin/core/SkinData.h"
#include "skin/core/SkinPlatform.h"
#include "skin/form/menus/SkinMenuItem.h"
#include "skin/form/menus/SkinPopupWindow.h"

#include <algorithm>

namespace vd {

// Groups moves, sizes, activation and focus changes, cancel-mode and client or non-client mouse
// button presses; every other message gives false.
bool IsMenuCloseMessage(UINT Msg) {
    switch (Msg) {
    case WM_MOVE:
    case WM_SIZE:
    case WM_ACTIVATE:
    case WM_KILLFOCUS:
    case WM_CANCELMODE:
    case WM_MOUSEACTIVATE:
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
    case WM_NCMBUTTONDOWN:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_PARENTNOTIFY:
        return true;
    default:
        return false;
    }
}

namespace {
// SendMessage to a windowed control that has a window, Perform otherwise.
void Notify(TControl* control, UINT msg) {
    // A null control is ignored. SendMessage and Perform both deliver synchronously, so the
    // receiver has handled the message before Notify returns.
    if (!control) return;
    auto* win = dynamic_cast<TWinControl*>(control);
    if (win && win->HandleAllocated())
        SendMessage(win->WindowHandle(), msg, 0, 0);
    else
        control->Perform(msg, 0, 0);
}
} // namespace

TskSkinMenu::TskSkinMenu(TComponent* AOwner, TCustomForm* Form) : TComponent(AOwner) {
    FOwnerForm = Form;
    SetDefaultFace(FDefaultItemFont);
    // The timer starts disabled. ItemClick enables it when the pointer rests on an item with
    // children, and after the interval (500 ms) SubmenuTimerTick opens that submenu.
    FSubmenuTimer = new TTimer(this);
    FSubmenuTimer->SetEnabled(false);
    FSubmenuTimer->SetInterval(500);
    FSubmenuTimer->OnTimer = [this](TObject*) { SubmenuTimerTick(); };
}

TskSkinMenu::~TskSkinMenu() {
    // A close from level 0 also runs the closing notifications when the menu was still visible.
    CloseLevels(0);
    // The deferred levels are owned components: they go with the engine.
}

void TskSkinMenu::Notification(TComponent* AComponent, TOperation Operation) {
    TComponent::Notification(AComponent, Operation);
    if (Operation != opRemove) return;
    auto it = std::find(FLevels.begin(), FLevels.end(), AComponent);
    if (it != FLevels.end()) {
        // A level freed behind the engine's back: forget it and everything above it.
        const auto index = static_cast<int>(it - FLevels.begin());
        FLevels.erase(it);
        // After the erase, the entries from index up are the levels that sat above the freed one,
        // and CloseLevels pops them. Example: with 3 levels and level 1 freed, FLevels holds 2, 1
        // < 2, so the old level 2 closes.
        if (index < LevelCount()) CloseLevels(index);
        // If the freed level was the last one, the stack is already empty and CloseLevels(0) runs
        // only its visible-menu closing part.
        if (FLevels.empty() && FMenuVisible) CloseLevels(0);
    }
}

TskSkinPopupWindow* TskSkinMenu::Level(int Index) const {
    if (Index < 0 || Index >= LevelCount()) return nullptr;
    return FLevels[static_cast<size_t>(Index)];
}

int TskSkinMenu::IndexOfLevel(const TskSkinPopupWindow* Level) const {
    // A level not in the stack gives LevelCount(), so callers test the result with >= LevelCount()
    // to spot a level that has already closed.
    auto it = std::find(FLevels.begin(), FLevels.end(), Level);
    return static_cast<int>(it - FLevels.begin());
}

void TskSkinMenu::SetOpener(TControl* Control) {
    if (FOpenerControl == Control) return;
    FOpenerControl = Control;
}

bool TskSkinMenu::BeginPopup(TskSkinData* SkinData) {
    // This is read before CloseLevels can clear FMenuVisible, so it records whether any menu was
    // showing before this popup.
    FFirstLevel = !FMenuVisible;
    if (!FLevels.empty() || FMenuVisible) CloseLevels(0);
    // The work area is reset, then taken from the owner form's window, or from the desktop when
    // the form has no window.
    FWorkArea = {};
    if (FOwnerForm && FOwnerForm->HandleAllocated())
        WindowWorkArea(FOwnerForm->WindowHandle(), true, FWorkArea);
    else
        DesktopWorkArea(true, FWorkArea);
    FSkinData = SkinData;
    return true;
}

bool TskSkinMenu::Popup(TControl* Control, TskSkinData* SkinData, int StartIndex, const TRect& R,
                        TMenuItem* Item, bool Above) {
    BeginPopup(SkinData);
    // BeginPopup has already closed any earlier menu, so a missing Item or an out-of-range
    // StartIndex leaves nothing open and no close notification is sent.
    if (!Item || StartIndex < 0 || StartIndex >= Item->Count()) return false;
    FMenuVisible = true;
    OpenLevel(R, Item, StartIndex, false, Above);
    FFirstLevel = false;
    // A root with no visible items goes through AbandonLevels, so the opener, not yet set, hears
    // no close message.
    if (FLevels.empty() || FLevels.front()->ItemCount() == 0) {
        AbandonLevels();
        return false;
    }
    SetOpener(Control);
    return true;
}

bool TskSkinMenu::PopupMerged(TControl* Control, TskSkinData* SkinData, int StartIndex, const TRect& R,
                              TMenuItem* First, TMenuItem* Second, bool Above) {
    BeginPopup(SkinData);
    // Counts the items of both parts. Example: First with 4 and Second with 3 give 7, so
    // StartIndex 0..6 is accepted.
    const int total = (First ? First->Count() : 0) + (Second ? Second->Count() : 0);
    // A missing or empty First refuses the popup even when Second has items.
    if (!First || First->Count() == 0 || StartIndex < 0 || StartIndex >= total) return false;
    FMenuVisible = true;
    auto* level = new TskSkinPopupWindow(this);
    FLevels.push_back(level);
    level->ShowMergedLevel(R, First, Second, StartIndex, Above);
    FFirstLevel = false;
    if (level->ItemCount() == 0) {
        AbandonLevels();
        return false;
    }
    SetOpener(Control);
    return true;
}

// Nothing visible to show: the menu never opened, so nobody hears that it closed.
void TskSkinMenu::AbandonLevels() {
    while (!FLevels.empty()) {
        TskSkinPopupWindow* level = FLevels.back();
        FLevels.pop_back();
        // The level is not deleted here: it is retired and its free deferred, so a call made from
        // inside the level's own handlers can still return through it.
        level->Retire();
        level->DeferFree();
    }
    FMenuVisible = false;
    FSubmenuTimer->SetEnabled(false);
    FPendingItem = nullptr;
}

TskSkinPopupWindow* TskSkinMenu::OpenLevel(const TRect& R, TMenuItem* Item, int StartIndex, bool SubLevel,
                                           bool Above) {
    auto* level = new TskSkinPopupWindow(this);
    FLevels.push_back(level);
    level->ShowLevel(R, Item, StartIndex, SubLevel, Above);
    return level;
}

void TskSkinMenu::CloseLevels(int From) {
    // A negative From counts as 0. Levels pop from the top, so deeper submenus close before their
    // parents.
    From = std::max(From, 0);
    while (LevelCount() > From) {
        TskSkinPopupWindow* level = FLevels.back();
        FLevels.pop_back();
        // A hover still pending on a closing level is cancelled, so the timer cannot open a
        // submenu from a level that is gone.
        if (FPendingItem && FPendingItem->Level == level) {
            FPendingItem = nullptr;
            FSubmenuTimer->SetEnabled(false);
        }
        level->Retire();
        level->DeferFree();
    }
    // Partial closes, and closes of a menu that is not visible, stop here without notifying
    // anyone.
    if (From != 0 || !FMenuVisible) return;
    FMenuVisible = false;
    FSubmenuTimer->SetEnabled(false);
    FPendingItem = nullptr;
    // The opener is kept for RunCommand, which sends it the command message after CloseMenu. It is
    // read here, before FOpenerControl is cleared.
    FCommandControl = FOpenerControl.Get();
    TControl* opener = FOpenerControl;
    FOpenerControl = nullptr;
    Notify(opener, WM_SKINMENUCLOSED);
    if (OnMenuClose) {
        // The handler is moved out and the event cleared before the call, so it fires once per
        // popup and keeps any OnMenuClose that the handler itself assigns.
        TNotifyEvent handler = std::move(OnMenuClose);
        OnMenuClose = nullptr;
        handler(this);
    }
}

void TskSkinMenu::CloseMenu() {
    // When the menu was visible, CloseLevels(0) has already notified and cleared the opener, so
    // the opener block below runs only for a menu that was not visible.
    CloseLevels(0);
    FSubmenuTimer->SetEnabled(false);
    FPendingItem = nullptr;
    if (FOwnerForm && FOwnerForm->HandleAllocated())
        SendMessage(FOwnerForm->WindowHandle(), WM_SKINMENUCLOSED, 0, 0);
    if (FOpenerControl) {
        TControl* opener = FOpenerControl;
        FOpenerControl = nullptr;
        Notify(opener, WM_SKINMENUCLOSED);
    }
}

void TskSkinMenu::ProcessKey(int Key) {
    if (!FMenuVisible) return;
    // Keys go only to the deepest open level.
    if (TskSkinPopupWindow* top = TopLevel()) top->ProcessKey(Key);
}

void TskSkinMenu::MenuItemGone() {
    if (FMenuVisible) CloseMenu();
}

void TskSkinMenu::SubmenuTimerTick() {
    FSubmenuTimer->SetEnabled(false);
    TskSkinMenuItem* item = FPendingItem;
    // The pending item's level may have closed since the timer was armed; IndexOfLevel then
    // returns LevelCount() and the tick does nothing.
    if (!item || IndexOfLevel(item->Level) >= LevelCount()) return;
    ItemClick(item->Level, item, true, false);
}

// Every level closes before the command runs, and the opener hears 1228 before 1229. Handlers
// on the way (1228, OnMenuClose) may free the menu: the command then does not run.
void TskSkinMenu::RunCommand(TMenuItem* Item) {
    // The command id is read while the item still exists, before CloseMenu retires its level.
    FDispatchMenu = Item ? Item->GetParentMenu() : nullptr;
    const UINT command = Item ? Item->Command() : 0;
    CloseMenu();
    if (FDispatchMenu) {
        TMenu* menu = FDispatchMenu;
        FDispatchMenu = nullptr;
        menu->DispatchCommand(command);
    }
    if (FCommandControl) {
        TControl* target = FCommandControl;
        FCommandControl = nullptr;
        Notify(target, WM_SKINMENUCOMMAND);
    }
}

void TskSkinMenu::ItemClick(TskSkinPopupWindow* Level, TskSkinMenuItem* Item, bool Click, bool KeySel) {
    if (!Level || !Item || !Item->MenuItem) return;
    // Calls from a level that has already left the stack are ignored.
    const int index = IndexOfLevel(Level);
    if (index >= LevelCount()) return;
    const bool children = Item->HasChildren();
    // Leaf item: a hover only closes submenus opened below this level, and a click runs the item's
    // command.
    if (!children) {
        FSubmenuTimer->SetEnabled(false);
        FPendingItem = nullptr;
        if (!Click) {
            CloseLevels(index + 1);
            return;
        }
        RunCommand(Item->MenuItem);
        return;
    }
    // Hover over a parent: deeper levels close and the timer is rearmed with this item, so
    // sweeping across several parents opens only the one the pointer rests on.
    if (!Click) {
        if (KeySel) return; // a key-selected item opens only by Right, Enter or a click
        FSubmenuTimer->SetEnabled(false);
        CloseLevels(index + 1);
        FPendingItem = Item;
        FSubmenuTimer->SetEnabled(true);
        return;
    }
    // A click on a parent first dispatches the parent's own command. The checks after the call
    // detect a handler that cleared FDispatchMenu or closed this level, and then no submenu opens.
    if (TMenu* menu = Item->MenuItem->GetParentMenu()) {
        FDispatchMenu = menu;
        menu->DispatchCommand(Item->MenuItem->Command());
        if (!FDispatchMenu || IndexOfLevel(Level) >= LevelCount() || !Item->MenuItem) {
            FDispatchMenu = nullptr;
            return; // the handler closed or freed the menu
        }
        FDispatchMenu = nullptr;
    }
    FSubmenuTimer->SetEnabled(false);
    FPendingItem = nullptr;
    CloseLevels(index + 1);
    // Down marks the item as the owner of the open submenu; Enter relies on it to keep that
    // submenu when the pointer returns.
    Item->Down = true;
    const TPoint o = Level->ShowPos();
    const TRect r = Item->ItemRect;
    // ItemRect is relative to the level, so offsetting it by the level's show position anchors the
    // sublevel. Example: an item at (0,40)-(120,60) in a level at (300,200) gives
    // (300,240)-(420,260).
    TskSkinPopupWindow* sub = OpenLevel(r.Offset(o.X, o.Y), Item->MenuItem, 0, true, false);
    if (sub->ItemCount() == 0) {
        // Every child is hidden: no level to show.
        CloseLevels(index + 1);
        Item->Down = false;
        Level->RedrawItem(Item);
    }
}

} // namespace vd
