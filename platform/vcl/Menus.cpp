/*
 * Models menus as a tree: each TMenuItem holds pointers to its children and one back to its
 * parent. A TMenu creates a root item whose FMenu points back at the menu, so GetParentMenu climbs
 * to the root to find it. Each item takes the next value of a process-wide counter as its command
 * number at construction. DispatchCommand finds an item by that number and IsShortCut finds one by
 * key; both end in Click, which runs OnClick or the linked action. Caption helpers handle '&'
 * hotkey marks, where "&&" stands for a literal ampersand.
 */
#include "platform/vcl/Menus.h"

#include "platform/vcl/ActionClient.h"
#include "platform/vcl/ActnList.h"

#include "platform/rtl/SysUtils.h"
#include "platform/win/Windows.h"

#include <algorithm>
#include <atomic>
#include <cctype>

namespace vd {
namespace {

// Starts at 1 and only increments, so an item never gets command 0 until the counter wraps. Being
// atomic, it gives distinct numbers to items made on different threads.
std::atomic<UINT> gNextCommand{1};

} // namespace

// Only the first single '&' decides the answer. "Save &As" matches 'a' or 'A', while "R&&D" has no
// mark and gives false. A Char of 256 or more never matches, and a trailing '&' has no letter to
// test.
bool IsAccel(unsigned Char, const String& Caption) {
    for (std::size_t i = 0; i + 1 < Caption.size(); ++i) {
        if (Caption[i] != '&') continue;
        if (Caption[i + 1] == '&') {
            ++i;
            continue;
        }
        return std::toupper(static_cast<unsigned char>(Caption[i + 1])) ==
                   std::toupper(static_cast<int>(Char & 0xFF)) &&
               Char < 256;
    }
    return false;
}

// "&&" becomes one '&' and a single '&' is dropped, so "&File && Edit" becomes "File & Edit".
String StripHotkey(const String& Caption) {
    String r;
    for (std::size_t i = 0; i < Caption.size(); ++i) {
        if (Caption[i] == '&') {
            if (i + 1 < Caption.size() && Caption[i + 1] == '&') r += '&', ++i;
            continue;
        }
        r += Caption[i];
    }
    return r;
}

TMenuItem::TMenuItem(TComponent* AOwner) : TComponent(AOwner), FCommand(gNextCommand++) {}

TMenuItem::~TMenuItem() {
    // Children are freed first, then the item detaches itself so its parent's list never holds a
    // pointer to it.
    Clear();
    if (FParent) FParent->Remove(this);
}

void TMenuItem::SetCaption(const String& v) {
    FCaption = v;
}

void TMenuItem::Add(TMenuItem* item) {
    Insert(Count(), item);
}

void TMenuItem::Insert(int index, TMenuItem* item) {
    if (!item || item == this) return;
    // Detaching first keeps each item in at most one list. If the old parent is this item, Count()
    // has already shrunk by one when index is clamped.
    if (item->FParent) item->FParent->Remove(item);
    // An out-of-range index goes to the start or the end instead of failing.
    index = std::clamp(index, 0, Count());
    FItems.insert(FItems.begin() + index, item);
    item->FParent = this;
}

void TMenuItem::Remove(TMenuItem* item) {
    auto it = std::find(FItems.begin(), FItems.end(), item);
    if (it == FItems.end()) return;
    FItems.erase(it);
    item->FParent = nullptr;
}

void TMenuItem::Delete(int index) {
    // Items uses at(), so a bad index throws before anything is removed or freed.
    TMenuItem* item = Items(index);
    Remove(item);
    item->Free();
}

void TMenuItem::Clear() {
    // Deletes from the end, so each step erases the vector's last element.
    while (!FItems.empty())
        Delete(Count() - 1);
}

int TMenuItem::IndexOf(const TMenuItem* item) const {
    auto it = std::find(FItems.begin(), FItems.end(), item);
    return it == FItems.end() ? -1 : static_cast<int>(it - FItems.begin());
}

TMenu* TMenuItem::GetParentMenu() const {
    const TMenuItem* i = this;
    while (i->FParent)
        i = i->FParent;
    // Only a root made by TMenu has FMenu set, so the result is null for any item not under a
    // menu's root.
    return i->FMenu;
}

TMenuItem* TMenuItem::Find(const String& caption) const {
    for (TMenuItem* i : FItems)
        if (SameText(StripHotkey(i->FCaption), StripHotkey(caption))) return i;
    return nullptr;
}

void TMenuItem::Click() {
    // Disabled items ignore every click, including those coming from DispatchCommand and
    // IsShortCut.
    if (!Enabled) return;
    ClickOrExecute(OnClick, this, FActionLink);
}

TBasicAction* TMenuItem::Action() const {
    return LinkedAction(FActionLink);
}

void TMenuItem::SetAction(TBasicAction* action) {
    LinkAction(FActionLink, action, [this](TBasicAction* a) { ActionChange(a); });
}

void TMenuItem::ActionChange(TBasicAction* Sender) {
    auto* a = dynamic_cast<TCustomAction*>(Sender);
    // Only TCustomAction carries these properties; any other action leaves the item unchanged.
    if (!a) return;
    SetCaption(a->Caption());
    Enabled = a->Enabled();
    Checked = a->Checked();
    Hint = a->Hint();
    ImageIndex = a->ImageIndex();
    Visible = a->Visible();
    ShortCut = a->ShortCut();
}

// The root item has no owner component; the menu frees it in its destructor.
TMenu::TMenu(TComponent* AOwner) : TComponent(AOwner), FItems(new TMenuItem(nullptr)) {
    FItems->FMenu = this;
}

TMenu::~TMenu() {
    FItems->Free();
}

void TMenu::SetImages(TComponent* v) {
    FImages = v;
}

// Searches depth-first from item itself, parent before children, and returns the first match.
static TMenuItem* FindCommand(TMenuItem* item, UINT command) {
    if (item->Command() == command) return item;
    for (int i = 0; i < item->Count(); ++i)
        if (TMenuItem* r = FindCommand(item->Items(i), command)) return r;
    return nullptr;
}

TMenuItem* TMenu::FindItem(UINT Command) const {
    return FindCommand(FItems, Command);
}

bool TMenu::DispatchCommand(UINT Command) {
    TMenuItem* item = FindItem(Command);
    if (!item) return false;
    item->Click();
    return true;
}

static TMenuItem* FindShortCut(TMenuItem* item, TShortCut sc) {
    for (int i = 0; i < item->Count(); ++i) {
        TMenuItem* c = item->Items(i);
        // A disabled item is skipped together with its whole subtree, since continue comes before
        // the recursion.
        if (!c->Enabled) continue;
        // Only leaf items match a shortcut; an item with children is searched through instead.
        if (c->ShortCut == sc && c->Count() == 0) return c;
        if (TMenuItem* r = FindShortCut(c, sc)) return r;
    }
    return nullptr;
}

bool TMenu::IsShortCut(const TMessage& Message) {
    TShiftState shift = KeyDataToShiftState(Message.LParam);
    const TShortCut sc = ShortCut(static_cast<Word>(Message.WParam), shift);
    // A key and shift state that form no shortcut give 0, which no item's default ShortCut can
    // match.
    if (sc == 0) return false;
    TMenuItem* item = FindShortCut(FItems, sc);
    if (!item) return false;
    item->Click();
    return true;
}

TPopupMenu::TPopupMenu(TComponent* AOwner) : TMenu(AOwner) {}

void TPopupMenu::Popup(int X, int Y) {
    FPopupPoint = {X, Y};
    if (OnPopup) OnPopup(this);
}

void TPopupMenu::Notification(TComponent* AComponent, TOperation Operation) {
    TComponent::Notification(AComponent, Operation);
    // Forgets the popup component when notified of its removal, so PopupComponent does not return
    // a freed object.
    if (Operation == opRemove && AComponent == FPopupComponent) FPopupComponent = nullptr;
}

} // namespace vd
