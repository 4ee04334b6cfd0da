#pragma once
// TskFrameMenuMode: the frame's menu engine and its mode. It owns the engine, the tray menu and
// the link to the main menu bar, knows whether one of the frame's menus is open and whether the
// keyboard drives the bar (menu-bar mode), and takes the program's keys while either lasts.
#include "platform/vcl/ComponentLink.h"
#include "platform/vcl/Forward.h"
#include "platform/vcl/Menus.h"
#include "platform/win/Messages.h"
#include "skin/controls/Forward.h"
#include "skin/core/Forward.h"
#include "skin/form/frame/base/FrameHost.h"

namespace vd {

class TskSkinMenu;
class TskMenuBarLink;
class TskFrameObjects;
class TskFrameSystemMenu;

class TskFrameMenuMode {
public:
    // Objects: the system-menu button (Alt+Space) and the button a menu was opened from;
    // SystemMenu: its items and texts.
    TskFrameMenuMode(TskFrameHost& Host, TskFrameObjects& Objects, TskFrameSystemMenu& SystemMenu);
    ~TskFrameMenuMode();
    TskFrameMenuMode(const TskFrameMenuMode&) = delete;
    TskFrameMenuMode& operator=(const TskFrameMenuMode&) = delete;

    // Makes the menu engine and the tray menu (once the frame's form is known).
    void CreateMenus();
    TskSkinMenu* SkinMenu() const { return FSkinMenu; }
    TskSkinPopupMenu* TrayMenu() const { return FTrayMenu; }
    TskSkinData* MenusSkinData() const;
    void SetMenusSkinData(TskSkinData* Value);
    // The skin a menu of this frame takes: the menus' own, else the frame's.
    TskSkinData* MenuSkin() const;
    void SetTrayMenuSkin(TskSkinData* Skin);

    // The engine's settings, passed on whenever one changes.
    bool UseSkinFont() const { return FUseSkinFont; }
    void SetUseSkinFont(bool Value);
    int DefItemHeight() const { return FDefItemHeight; }
    void SetDefItemHeight(int Value);
    int MaxItemsInWindow() const { return FMaxItemsInWindow; }
    void SetMaxItemsInWindow(int Value);
    bool AlphaBlend() const { return FAlphaBlend; }
    void SetAlphaBlend(bool Value);
    bool AlphaBlendAnimation() const { return FAlphaBlendAnimation; }
    void SetAlphaBlendAnimation(bool Value);
    Byte AlphaBlendValue() const { return FAlphaBlendValue; }
    void SetAlphaBlendValue(Byte Value);
    void SettingsChanged();
    // The unskinned items' font, kept by the engine (a copy is taken).
    const TFont& DefItemFont() const;
    void SetDefItemFont(const TFont& Value);

    TComponent* MainMenuBar() const { return FMainMenuBar; }
    TskMenuBarLink* MenuBar() const;
    void SetMainMenuBar(TComponent* Value);

    bool MenuOpen() const { return FMenuOpen; }
    bool MenuBarMode() const { return FMenuBarMode; }
    void Open();
    void Close();
    void EnterMenuBarMode(TObject* Sender);
    void LeaveMenuBarMode();
    void EndSkinMenu();
    // A message that closes menus arrived at the form.
    void CloseForMessage();
    // Alt alone (SC_KEYMENU).
    void KeyMenu();
    // The form's short-cut keys: the frame's OnShortCut first, then the menus.
    void HandleShortCut(TMessage& Msg, bool& Handled);
    // Opens Item's sub-items at a screen rectangle for a caption object.
    void PopupObjectMenu(TMenuItem* Item, const TRect& ScreenRect, bool Upward);
    // The system menu at a screen point or below a screen rectangle.
    void PopupSystemMenu(int X, int Y);
    void PopupSystemMenuAtRect(const TRect& R);
    void HoldMenuGrab();
    void ReleaseMenuGrab();
    void RemoveAppHook();

private:
    void ShortCut(TMessage& Msg, bool& Handled);
    void InstallAppHook();
    void AppMessageHook(MSG& Msg, bool& Handled);
    void MenuKey(WPARAM Key);
    bool EngineVisible() const;

    TCustomForm& Form() const { return FHost.HostForm(); }
    TComponent* Owner() const { return &FHost.HostComponent(); }
    void Raise(const TNotifyEvent& Event) const;

    TskFrameHost& FHost;
    TskFrameObjects& FObjects;
    TskFrameSystemMenu& FSystemMenu;
    TComponentLink<TskSkinMenu> FSkinMenu;
    TComponentLink<TskSkinPopupMenu> FTrayMenu;
    TComponentLink<TskSkinData> FMenusSkinData;
    TComponentLink<TComponent> FMainMenuBar;
    bool FMenuOpen = false;
    bool FMenuBarMode = false;
    bool FAppHookInstalled = false;
    bool FUseSkinFont = true;
    int FDefItemHeight = 20;
    int FMaxItemsInWindow = 0;
    bool FAlphaBlend = false;
    bool FAlphaBlendAnimation = false;
    Byte FAlphaBlendValue = 200;
};

} // namespace vd
