/*
 * Builds the window menu that the frame's system-menu button shows. BuildBuiltIn fills a private
 * popup with the window commands that the current state and border icons allow, then a separator,
 * then Close. Items returns either that list or the user's menu; when UseDefaultSysMenu is on, the
 * built-in commands are moved into the user's menu around the user's own items. Captions come from
 * the skin's resource strings when the skin has any, and from the built-in text otherwise. Each
 * call rebuilds the items, so the menu matches the window state at the moment it is asked for.
 */
#include "skin/form/frame/FrameSystemMenu.h"

#include "platform/rtl/SysUtils.h"
#include "skin/core/SkinData.h"
#include "skin/core/SkinStrings.h"
#include "skin/form/frame/FrameStates.h"
#include "skin/form/frame/SkinForm.h"

namespace vd {

namespace {

// PrepareUserMenu matches these names case-insensitively to strip items left over from an earlier
// merge before it moves new ones in.
const char* const kSysItemNames[] = {"SKF_MINITEM",   "SKF_MAXITEM", "SKF_CLOSE",
                                     "SKF_MINTOTRAY", "SKF_ROLLUP",  "SKF_RESTORE"};

// The name set here is what PrepareUserMenu matches on when it moves built items into the user's
// menu.
TMenuItem* NewItem(TComponent* owner, const char* name, const String& caption, TNotifyEvent click) {
    auto* item = new TMenuItem(owner);
    item->SetName(name);
    item->SetCaption(caption);
    item->OnClick = std::move(click);
    return item;
}

} // namespace

TskFrameSystemMenu::TskFrameSystemMenu(TskSkinForm& Frame)
    : FFrame(Frame), FDefaultMenu(new TPopupMenu(&Frame)), FUserMenu(&Frame) {}

// The built-in text is used only when there is no skin or the skin has no resource strings;
// otherwise the lookup result is returned for the key, whatever it holds.
String TskFrameSystemMenu::Caption(const char* key, const char* builtIn) const {
    const TskSkinData* skin = FFrame.SkinData();
    if (skin && skin->ResourceStrData()) return skin->ResourceStrData()->LookupResString(key);
    return builtIn;
}

void TskFrameSystemMenu::BuildBuiltIn() {
    TMenuItem* root = FDefaultMenu->Items();
    // Every call starts from an empty list, so repeated calls do not pile up duplicate items.
    root->Clear();
    TskSkinForm& f = FFrame;
    const bool child = f.IsMDIChild();
    const int state = f.States().WindowState();
    const bool rolledUp = f.States().RolledUp();
    const TskBorderIcons icons = f.BorderIcons();
    bool any = false;
    // any records that at least one window command was added, which decides whether a separator
    // goes before Close.
    auto add = [&](const char* name, const char* key, const char* text, TNotifyEvent click) {
        root->Add(NewItem(&f, name, Caption(key, text), std::move(click)));
        any = true;
    };
    // Example: a normal, not rolled-up window with the default icons (minimize, maximize, roll-up)
    // gets Minimize, Maximize, RollUp, then the separator and Close; it gets no Restore.
    if (state != skwsMinimized && (icons & skbiMinimize))
        add("SKF_MINITEM", "MI_MINCAPTION", "Mi&nimize", [&f](TObject*) {
            // AlwaysMinimizeToTray is read at click time, so a change made after the menu was
            // built still takes effect.
            if (f.AlwaysMinimizeToTray)
                f.MinimizeToTray();
            else
                f.States().SetWindowState(skwsMinimized);
        });
    if (state != skwsMaximized && (icons & skbiMaximize))
        add("SKF_MAXITEM", "MI_MAXCAPTION", "Ma&ximize",
            [&f](TObject*) { f.States().SetWindowState(skwsMaximized); });
    // Restore is offered for minimized, maximized or rolled-up windows whatever the border icons
    // say.
    if (state != skwsNormal || rolledUp)
        add("SKF_RESTORE", "MI_RESTORECAPTION", "&Restore", [&f](TObject*) { f.FStates->Restore(); });
    // Roll-up is offered only to a window that is neither minimized nor already rolled up, and
    // never to a maximized MDI child.
    if (!(child && state == skwsMaximized) && !rolledUp && state != skwsMinimized && (icons & skbiRollUp))
        add("SKF_ROLLUP", "MI_ROLLUPCAPTION", "Ro&llUp", [&f](TObject*) { f.States().RollUp(true); });
    if (icons & skbiMinimizeToTray)
        add("SKF_MINTOTRAY", "MI_MINTOTRAYCAPTION", "Minimize to &Tray",
            [&f](TObject*) { f.MinimizeToTray(); });
    if (any) {
        auto* line = new TMenuItem(&f);
        line->SetCaption("-");
        root->Add(line);
    }
    TMenuItem* close = NewItem(&f, "SKF_CLOSE", Caption("MI_CLOSECAPTION", "&Close"),
                               [form = f.Form()](TObject*) { form->Close(); });
    // An MDI child shows Ctrl+F4 as its close key, and any other form shows Alt+F4.
    close->ShortCut = TextToShortCut(child ? "Ctrl+F4" : "Alt+F4");
    root->Add(close);
}

void TskFrameSystemMenu::PrepareUserMenu() {
    TMenuItem* root = FUserMenu->Items();
    // With UseDefaultSysMenu off, the user's menu is returned untouched.
    if (!FFrame.UseDefaultSysMenu) return;
    // The loop walks backwards so that Delete(i) does not shift the items still to be checked.
    for (int i = root->Count() - 1; i >= 0; --i)
        for (const char* n : kSysItemNames)
            if (SameText(root->Items(i)->Name(), n)) {
                root->Delete(i);
                break;
            }
    // This refills FDefaultMenu, from which the items below are moved.
    BuildBuiltIn();
    // Minimize, Restore, Maximize, RollUp, Minimize to Tray first, the user's items, Close last.
    TMenuItem* built = FDefaultMenu->Items();
    // at counts the inserted items, so the five commands keep the listed order at the top, ahead
    // of the user's items; any command the state left out is skipped.
    int at = 0;
    for (const char* n : {"SKF_MINITEM", "SKF_RESTORE", "SKF_MAXITEM", "SKF_ROLLUP", "SKF_MINTOTRAY"})
        for (int i = 0; i < built->Count(); ++i)
            if (built->Items(i)->Name() == n) {
                TMenuItem* item = built->Items(i);
                // The item leaves the built list before it joins the user's menu; removing it
                // shifts the indexes of the built list, hence the break.
                built->Remove(item);
                root->Insert(at++, item);
                break;
            }
    // Close goes after all the user's items. The unnamed separator stays in the built-in menu, so
    // the merged menu has no separator from here.
    for (int i = 0; i < built->Count(); ++i)
        if (built->Items(i)->Name() == "SKF_CLOSE") {
            TMenuItem* item = built->Items(i);
            built->Remove(item);
            root->Add(item);
            break;
        }
}

TMenuItem* TskFrameSystemMenu::Items() {
    // When a user menu is linked it takes precedence over the built-in popup.
    if (FUserMenu) {
        PrepareUserMenu();
        return FUserMenu->Items();
    }
    BuildBuiltIn();
    return FDefaultMenu->Items();
}

} // namespace vd
