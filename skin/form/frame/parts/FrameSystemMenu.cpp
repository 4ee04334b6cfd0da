/*
 * Builds the frame's system menu afresh each time its items are asked for. Items() either fills
 * the built-in popup from the window state, roll-up flag and border icons, or, when a user menu is
 * linked, builds the same items and moves them into that menu around the user's own entries. The
 * click handlers call back into the host and the states held by reference. Captions come from the
 * skin's resource strings when the skin has a string table, else from the built-in text.
 */
#include "skin/form/frame/parts/FrameSystemMenu.h"

#include "platform/rtl/SysUtils.h"
#include "skin/core/SkinData.h"
#include "skin/core/SkinStrings.h"
#include "skin/form/frame/parts/FrameStates.h"

namespace vd {

namespace {

// Names of the built-in items; PrepareUserMenu deletes any user item with one of these names
// (compared case-insensitively) before merging, so repeated merges do not pile up copies.
const char* const kSysItemNames[] = {"SKF_MINITEM",   "SKF_MAXITEM", "SKF_CLOSE",
                                     "SKF_MINTOTRAY", "SKF_ROLLUP",  "SKF_RESTORE"};

TMenuItem* NewItem(TComponent* owner, const char* name, const String& caption, TNotifyEvent click) {
    auto* item = new TMenuItem(owner);
    item->SetName(name);
    item->SetCaption(caption);
    item->OnClick = std::move(click);
    return item;
}

} // namespace

TskFrameSystemMenu::TskFrameSystemMenu(TskFrameHost& Host, TskFrameStates& States)
    : FHost(Host), FStates(States), FDefaultMenu(new TPopupMenu(&Host.HostComponent())),
      FUserMenu(&Host.HostComponent()) {}

String TskFrameSystemMenu::Caption(const char* key, const char* builtIn) const {
    const TskSkinData* skin = FHost.SkinData();
    // With a skin string table present, its lookup result is returned even if empty; the built-in
    // text is used only when there is no skin or no table.
    if (skin && skin->ResourceStrData()) return skin->ResourceStrData()->LookupResString(key);
    return builtIn;
}

void TskFrameSystemMenu::BuildBuiltIn() {
    TMenuItem* root = FDefaultMenu->Items();
    // Items left from the previous build are dropped, so each call reflects the current state
    // only.
    root->Clear();
    TskFrameHost& host = FHost;
    TskFrameStates& states = FStates;
    TComponent* owner = &host.HostComponent();
    // Child forms get Ctrl+F4 on Close and lose RollUp while maximized.
    const bool child = IsMDIChildForm(host.HostForm());
    const int state = states.WindowState();
    const bool rolledUp = states.RolledUp();
    const TskBorderIcons icons = host.BorderIcons();
    bool any = false;
    auto add = [&](const char* name, const char* key, const char* text, TNotifyEvent click) {
        root->Add(NewItem(owner, name, Caption(key, text), std::move(click)));
        any = true;
    };
    if (state != skwsMinimized && (icons & skbiMinimize))
        add("SKF_MINITEM", "MI_MINCAPTION", "Mi&nimize", [&host, &states](TObject*) {
            if (host.HostOptions().AlwaysMinimizeToTray)
                host.MinimizeToTray();
            else
                states.SetWindowState(skwsMinimized);
        });
    if (state != skwsMaximized && (icons & skbiMaximize))
        add("SKF_MAXITEM", "MI_MAXCAPTION", "Ma&ximize",
            [&states](TObject*) { states.SetWindowState(skwsMaximized); });
    // Restore appears for a minimized or maximized window, and for a normal one that is rolled up;
    // a normal, unrolled window never offers it.
    if (state != skwsNormal || rolledUp)
        add("SKF_RESTORE", "MI_RESTORECAPTION", "&Restore", [&states](TObject*) { states.Restore(); });
    // For example, a maximized top-level window with the roll-up icon offers RollUp, but a
    // maximized MDI child, a rolled-up window or a minimized one does not.
    if (!(child && state == skwsMaximized) && !rolledUp && state != skwsMinimized && (icons & skbiRollUp))
        add("SKF_ROLLUP", "MI_ROLLUPCAPTION", "Ro&llUp", [&states](TObject*) { states.RollUp(true); });
    if (icons & skbiMinimizeToTray)
        add("SKF_MINTOTRAY", "MI_MINTOTRAYCAPTION", "Minimize to &Tray",
            [&host](TObject*) { host.MinimizeToTray(); });
    // The separator is added only when some item precedes Close, so a window with no icons gets
    // Close alone.
    if (any) {
        auto* line = new TMenuItem(owner);
        line->SetCaption("-");
        root->Add(line);
    }
    TMenuItem* close = NewItem(owner, "SKF_CLOSE", Caption("MI_CLOSECAPTION", "&Close"),
                               [form = &host.HostForm()](TObject*) { form->Close(); });
    // Ctrl+F4 for an MDI child, Alt+F4 otherwise.
    close->ShortCut = TextToShortCut(child ? "Ctrl+F4" : "Alt+F4");
    root->Add(close);
}

void TskFrameSystemMenu::PrepareUserMenu() {
    TMenuItem* root = FUserMenu->Items();
    // With UseDefaultSysMenu off, the user's menu is returned untouched and no built-in items are
    // added.
    if (!FHost.HostOptions().UseDefaultSysMenu) return;
    // Walks backwards so that Delete does not shift indexes still to be visited.
    for (int i = root->Count() - 1; i >= 0; --i)
        for (const char* n : kSysItemNames)
            if (SameText(root->Items(i)->Name(), n)) {
                root->Delete(i);
                break;
            }
    BuildBuiltIn();
    // Minimize, Restore, Maximize, RollUp, Minimize to Tray first, the user's items, Close last.
    TMenuItem* built = FDefaultMenu->Items();
    // at counts only items actually found: for a maximized window with a minimize icon, Minimize
    // goes to 0 and Restore to 1, and the user's items follow.
    int at = 0;
    for (const char* n : {"SKF_MINITEM", "SKF_RESTORE", "SKF_MAXITEM", "SKF_ROLLUP", "SKF_MINTOTRAY"})
        for (int i = 0; i < built->Count(); ++i)
            if (built->Items(i)->Name() == n) {
                TMenuItem* item = built->Items(i);
                // Detached from the built-in root before insertion, so the item has a single
                // parent menu; the separator is not moved and stays behind.
                built->Remove(item);
                root->Insert(at++, item);
                break;
            }
    // Close is built on every call, so it is always found and appended after the user's items.
    for (int i = 0; i < built->Count(); ++i)
        if (built->Items(i)->Name() == "SKF_CLOSE") {
            TMenuItem* item = built->Items(i);
            built->Remove(item);
            root->Add(item);
            break;
        }
}

TMenuItem* TskFrameSystemMenu::Items() {
    // A linked user menu takes precedence over the built-in popup.
    if (FUserMenu) {
        PrepareUserMenu();
        return FUserMenu->Items();
    }
    BuildBuiltIn();
    return FDefaultMenu->Items();
}

} // namespace vd
