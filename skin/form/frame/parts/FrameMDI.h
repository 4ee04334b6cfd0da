#pragma once
// TskFrameMDI: the multiple-document side of a form frame. On a main form it chains the client
// window's procedure, keeps whether a child is maximized and passes changes on to the tabs bar
// and the menu bar; on a child it keeps the item the child added to the main form's window menu.
#include "platform/vcl/ComponentLink.h"
#include "platform/vcl/Forward.h"
#include "platform/win/Messages.h"
#include "platform/win/Windows.h"
#include "skin/form/frame/base/FrameHost.h"

#include <memory>

namespace vd {

class TskMDITabsLink;
class TskFrameStates;
class TskFrameMenuMode;
class TskFramePainter;

class TskFrameMDI {
public:
    // States: a child's state goes to the main form; Menus: the main form's menu bar follows the
    // children; Painter: the client window's wallpaper.
    TskFrameMDI(TskFrameHost& Host, TskFrameStates& States, TskFrameMenuMode& Menus,
                TskFramePainter& Painter);
    ~TskFrameMDI();
    TskFrameMDI(const TskFrameMDI&) = delete;
    TskFrameMDI& operator=(const TskFrameMDI&) = delete;

    // The main form's tabs bar: its children's frames add, remove and mark their tabs.
    // A component that is no tabs bar (no TskMDITabsLink) is not kept.
    TComponent* TabsBar() const { return FTabsBar; }
    TskMDITabsLink* Tabs() const;
    void SetTabsBar(TComponent* Value);
    // On the main form: some child is maximized (1231 sets it, 1232 clears it).
    bool ChildMaximized() const { return FChildMaximized; }
    // On a child: the item it added to the main form's window menu, null when none.
    TMenuItem* WindowMenuItem() const { return FWindowMenuItem; }

    // Sends Msg to every child of a multiple-document main form.
    void SendToChildren(UINT Msg);
    // Puts the minimized children back in their rows (after the client area changed).
    void ReparkMinimizedChildren();
    void HookClient();
    void UnhookClient();
    // WM_SKINMDIFIT, WM_SKINMDIMAXIMIZED and WM_SKINMDIRESTORED.
    void Message(TMessage& Message);

    // A child's frame: shown, hidden, renamed, activated or deactivated.
    void ChildShown();
    void ChildHidden();
    void ChildCaptionChanged();
    void ChildActivationChanged();
    // The main form's menu bar and (with AndTabs) its tabs bar follow the active child.
    void RefreshMainBars(bool AndTabs);
    void CancelChildDropDowns();

private:
    LRESULT ClientWndProc(HWND h, UINT msg, WPARAM w, LPARAM l);
    void AddWindowMenuItem();
    void RemoveWindowMenuItem();
    void WindowMenuItemClick();
    void MenuBarChildButtons(bool Show);
    void MenuBarUpdateItems();

    TCustomForm* Form() const { return &FHost.HostForm(); }
    bool IsMDIForm() const { return IsMDIMainForm(FHost.HostForm()); }
    bool IsMDIChild() const { return IsMDIChildForm(FHost.HostForm()); }

    TskFrameHost& FHost;
    TskFrameStates& FStates;
    TskFrameMenuMode& FMenus;
    TskFramePainter& FPainter;
    TComponentLink<TComponent> FTabsBar;
    TComponentLink<TMenuItem> FWindowMenuItem;
    bool FChildMaximized = false;
    // The client window of a multiple-document main form, its saved procedure, and a token the
    // chained procedure checks, so a procedure left in the chain after the frame went passes on.
    HWND FHookedClient = nullptr;
    std::shared_ptr<WNDPROC> FClientNext;
    WNDPROC FClientProc;
    std::shared_ptr<bool> FAlive = std::make_shared<bool>(true);
};

} // namespace vd
