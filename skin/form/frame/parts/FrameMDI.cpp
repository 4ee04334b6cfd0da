#include "skin/form/frame/parts/FrameMDI.h"

#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls/Edit.h"
#include "platform/win/Messages.h"
#include "platform/win/Windows.h"
#include "skin/controls/SkinCustomControl.h"
#include "skin/core/SkinParentBackground.h"
#include "skin/form/frame/base/SkinMDITabsLink.h"
#include "skin/form/frame/base/SkinMenuBarLink.h"
#include "skin/form/frame/parts/FrameMenuMode.h"
#include "skin/form/frame/parts/FramePainter.h"
#include "skin/form/frame/parts/FrameStates.h"
#include "skin/form/menus/SkinMenu.h"

#include <algorithm>
#include <vector>

namespace vd {

namespace {

bool EndsWith(const String& s, const String& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// The child of a window-menu item a child's frame added: owned by that frame and named with the
// suffix; null for any other item.
TCustomForm* ItemChild(TMenuItem* item) {
    TComponent* owner = item->Owner();
    if (!owner || !EndsWith(item->Name(), skChildItemSuffix)) return nullptr;
    const TskFrameParts frame = FramePartsOf(owner->Owner());
    return frame && &frame.Host->HostComponent() == owner ? &frame.Host->HostForm() : nullptr;
}

void NotifyMain(const TskFrameHost& host, UINT msg) {
    if (TCustomForm* main = host.MDIMainForm(); main && main->HandleAllocated())
        SendMessage(main->WindowHandle(), msg, 0, 0);
}

// Off the menu at once; freed once the message that removed it has unwound, so a click
// handler running on it never sees it go.
void DropItem(TMenuItem* item) {
    if (item->Parent()) item->Parent()->Remove(item);
    item->DeferFree();
}

} // namespace

TskFrameMDI::TskFrameMDI(TskFrameHost& Host, TskFrameStates& States, TskFrameMenuMode& Menus,
                         TskFramePainter& Painter)
    : FHost(Host), FStates(States), FMenus(Menus), FPainter(Painter), FTabsBar(&Host.HostComponent()),
      FWindowMenuItem(&Host.HostComponent()) {}

TskFrameMDI::~TskFrameMDI() {
    UnhookClient();
}

TskMDITabsLink* TskFrameMDI::Tabs() const {
    return dynamic_cast<TskMDITabsLink*>(FTabsBar.Get());
}

void TskFrameMDI::SetTabsBar(TComponent* Value) {
    auto* tabs = dynamic_cast<TskMDITabsLink*>(Value);
    if (!tabs) Value = nullptr;
    if (Value == FTabsBar) return;
    FTabsBar = Value;
    if (!tabs) return;
    // Children already on the screen get their tabs now.
    if (!IsMDIForm() || !Form()->ClientHandle()) return;
    for (int i = Form()->MDIChildCount() - 1; i >= 0; --i) {
        TCustomForm* child = Form()->MDIChildren(i);
        if (child && child->Visible() && tabs->TabIndexOf(child) < 0) tabs->AddTab(child);
    }
    tabs->UpdateActiveTab();
}

void TskFrameMDI::SendToChildren(UINT Msg) {
    if (!IsMDIForm() || !Form()->ClientHandle()) return;
    std::vector<HWND> children;
    for (int i = 0; i < Form()->MDIChildCount(); ++i)
        if (TCustomForm* c = Form()->MDIChildren(i); c && c->HandleAllocated())
            children.push_back(c->WindowHandle());
    for (HWND h : children)
        if (IsWindow(h)) SendMessage(h, Msg, 0, 0);
}

void TskFrameMDI::ReparkMinimizedChildren() {
    if (!IsMDIForm() || !Form()->ClientHandle()) return;
    std::vector<TCustomForm*> minimized;
    for (int i = 0; i < Form()->MDIChildCount(); ++i)
        if (TCustomForm* c = Form()->MDIChildren(i); c && c->Visible())
            if (TskFrameStates* f = FramePartsOf(c).States; f && f->WindowState() == skwsMinimized)
                minimized.push_back(c);
    for (auto it = minimized.rbegin(); it != minimized.rend(); ++it)
        if (TskFrameStates* f = FramePartsOf(*it).States) {
            const TPoint p = f->MinimizedPosition();
            (*it)->SetBounds(p.X, p.Y, f->MinWidth(), f->MinHeight());
        }
}

// The client window's procedure is chained in front of the class library's, which still does
// activation and arrangement; a frame that goes leaves a procedure that only passes on.
void TskFrameMDI::HookClient() {
    if (!IsMDIForm() || !Form()->HandleAllocated()) return;
    const HWND client = Form()->ClientHandle();
    if (!client || client == FHookedClient) return;
    FHookedClient = client;
    auto next = std::make_shared<WNDPROC>();
    FClientNext = next;
    std::weak_ptr<bool> alive = FAlive;
    FClientProc = MakeWndProc([this, alive, next](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
        if (alive.expired()) return *next ? CallWindowProc(*next, h, m, w, l) : DefWindowProc(h, m, w, l);
        return ClientWndProc(h, m, w, l);
    });
    *next = SetWindowProc(client, FClientProc);
}

void TskFrameMDI::UnhookClient() {
    const HWND client = FHookedClient;
    FHookedClient = nullptr;
    if (!client || !IsWindow(client) || !FClientNext) return;
    // Someone chained after us: our procedure stays and passes everything on.
    if (GetWindowProc(client) == FClientProc) SetWindowProc(client, *FClientNext);
}

LRESULT TskFrameMDI::ClientWndProc(HWND h, UINT msg, WPARAM w, LPARAM l) {
    auto next = [&] {
        return FClientNext && *FClientNext ? CallWindowProc(*FClientNext, h, msg, w, l)
                                           : DefWindowProc(h, msg, w, l);
    };
    switch (msg) {
    case WM_SIZE: {
        const LRESULT r = next();
        SendToChildren(WM_SKINMDIFIT);
        ReparkMinimizedChildren();
        if (!FPainter.Logo().Empty()) RedrawWindow(h, nullptr, RDW_ERASE | RDW_INVALIDATE);
        return r;
    }
    case WM_ERASEBKGND:
        FPainter.PaintMDIClient(reinterpret_cast<HDC>(w));
        return 1;
    case WM_NCCALCSIZE:
    case WM_NCPAINT:
        // No border: the whole window is client.
        return 0;
    case WM_NCACTIVATE:
        return 1;
    default:
        return next();
    }
}

void TskFrameMDI::Message(TMessage& Message) {
    Message.Result = 0;
    switch (Message.Msg) {
    case WM_SKINMDIFIT:
        if (FStates.IsMaximizedChild()) {
            const TRect a = FHost.MDIClientArea();
            Form()->SetBounds(0, 0, a.Width(), a.Height());
        }
        return;
    case WM_SKINMDIMAXIMIZED:
        if (!IsMDIForm()) return;
        FChildMaximized = true;
        FHost.FrameRepaint();
        MenuBarChildButtons(true);
        return;
    case WM_SKINMDIRESTORED:
        if (!IsMDIForm()) return;
        if (!MaximizedMDIChild(FHost.MainForm())) FChildMaximized = false;
        FHost.FrameRepaint();
        MenuBarChildButtons(false);
        return;
    default:
        return;
    }
}

void TskFrameMDI::ChildShown() {
    if (!IsMDIChild()) return;
    AddWindowMenuItem();
    if (TskFrameMDI* main = FramePartsOf(FHost.MDIMainForm()).MDI;
        main && main->Tabs() && main->Tabs()->TabIndexOf(Form()) < 0)
        main->Tabs()->AddTab(Form());
    if (FStates.WindowState() == skwsMaximized) NotifyMain(FHost, WM_SKINMDIMAXIMIZED);
}

void TskFrameMDI::ChildHidden() {
    if (!IsMDIChild()) return;
    RemoveWindowMenuItem();
    if (TskFrameMDI* main = FramePartsOf(FHost.MDIMainForm()).MDI; main && main->Tabs())
        main->Tabs()->DeleteTab(Form());
    // A hidden maximized child no longer holds the main form's caption and buttons.
    if (FStates.WindowState() == skwsMaximized) NotifyMain(FHost, WM_SKINMDIRESTORED);
}

void TskFrameMDI::ChildCaptionChanged() {
    if (FWindowMenuItem) FWindowMenuItem->SetCaption(Form()->Caption());
    const TskFrameParts main = FramePartsOf(FHost.MDIMainForm());
    if (!main) return;
    if (main.MDI->Tabs()) main.MDI->Tabs()->DrawMDITab(Form());
    if (FStates.WindowState() == skwsMaximized) main.Host->FrameRepaint();
}

void TskFrameMDI::ChildActivationChanged() {
    TCustomForm* main = FHost.MDIMainForm();
    if (!main) return;
    if (TMenuItem* menu = main->WindowMenu()) {
        TCustomForm* active = main->ActiveMDIChild();
        for (int i = 0; i < menu->Count(); ++i)
            if (TCustomForm* child = ItemChild(menu->Items(i))) menu->Items(i)->Checked = child == active;
    }
    const TskFrameParts mainFrame = FramePartsOf(main);
    if (!mainFrame) return;
    if (FStates.WindowState() == skwsMaximized) mainFrame.Host->FrameRepaint();
    RefreshMainBars(true);
}

void TskFrameMDI::AddWindowMenuItem() {
    TCustomForm* main = FHost.MDIMainForm();
    TMenuItem* menu = main ? main->WindowMenu() : nullptr;
    if (!menu) return;
    if (FWindowMenuItem) {
        FWindowMenuItem->SetCaption(Form()->Caption());
        return;
    }
    // Owned by the frame: the item never outlives the child it shows.
    auto* item = new TMenuItem(&FHost.HostComponent());
    item->SetName(Form()->Name() + skChildItemSuffix);
    item->SetCaption(Form()->Caption());
    item->OnClick = [this](TObject*) { WindowMenuItemClick(); };
    menu->Add(item);
    FWindowMenuItem = item;
}

void TskFrameMDI::RemoveWindowMenuItem() {
    if (TMenuItem* item = FWindowMenuItem) {
        FWindowMenuItem = nullptr;
        DropItem(item);
    }
    TCustomForm* main = FHost.MDIMainForm();
    TMenuItem* menu = main ? main->WindowMenu() : nullptr;
    if (!menu) return;
    // The last child gone: any item a child's frame left behind goes too, and nothing else.
    for (int i = 0; i < main->MDIChildCount(); ++i)
        if (TCustomForm* c = main->MDIChildren(i); c && c != Form() && c->Visible()) return;
    for (int i = menu->Count() - 1; i >= 0; --i)
        if (ItemChild(menu->Items(i))) DropItem(menu->Items(i));
}

void TskFrameMDI::WindowMenuItemClick() {
    if (FStates.WindowState() == skwsMinimized) FStates.SetWindowState(skwsNormal);
    Form()->Show();
    // Shown already: bring it forward as the active child.
    if (Form()->HandleAllocated())
        if (HWND client = GetParent(Form()->WindowHandle()))
            SendMessage(client, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(Form()->WindowHandle()), 0);
}

void TskFrameMDI::RefreshMainBars(bool AndTabs) {
    TskFrameMDI* main = IsMDIForm() ? this : FramePartsOf(FHost.MDIMainForm()).MDI;
    if (!main) return;
    main->MenuBarUpdateItems();
    if (AndTabs && main->Tabs()) main->Tabs()->UpdateActiveTab();
}

// A click or an activation on a multiple-document main form reaches no drop-down of its own
// controls the way a focus change would: their lists are told to close (the form is the sender).
void TskFrameMDI::CancelChildDropDowns() {
    if (!IsMDIForm() || !Form()->Visible() ||
        (FHost.HostComponent().ComponentState() & (csLoading | csDesigning)))
        return;
    std::vector<TWinControl*> targets;
    for (int i = 0; i < Form()->ComponentCount(); ++i) {
        auto* c = dynamic_cast<TWinControl*>(Form()->Components(i));
        if (!c || !c->Visible() || !c->Enabled()) continue;
        if (dynamic_cast<TskSkinCustomControl*>(c) || dynamic_cast<TCustomEdit*>(c)) targets.push_back(c);
    }
    for (TWinControl* c : targets)
        c->Perform(CM_CANCELMODE, 0, reinterpret_cast<LPARAM>(Form()));
}

// The main menu bar shows a maximized child's buttons; it decides itself whether any child is
// still maximized.
void TskFrameMDI::MenuBarChildButtons(bool Show) {
    TskMenuBarLink* bar = FMenus.MenuBar();
    if (!bar) return;
    if (Show)
        bar->ShowChildButtons();
    else
        bar->HideChildButtons();
}

// The bar merges the active child's menu: rebuilt while it shows a child's menu or buttons, and
// also when the child that became active brings a menu of its own, which a bar showing none
// would otherwise never take up.
void TskFrameMDI::MenuBarUpdateItems() {
    TskMenuBarLink* bar = FMenus.MenuBar();
    if (bar &&
        (bar->HasChildMenu() || bar->ChildButtonsVisible() || ActiveChildMainMenu(FHost.MDIMainForm())))
        bar->UpdateItems();
}

} // namespace vd
