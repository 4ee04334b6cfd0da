// The frame's multiple-document side: the client window's chained procedure and background,
// maximized children (no frame, the main form told through 1231 and 1232), fitting them to the
// client area, the window menu and the tabs bar.
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls/Edit.h"
#include "skin/core/SkinParentBackground.h"
#include "skin/form/frame/SkinMDITabsBar.h"
#include "skin/form/frame/parts/FrameMDI.h"
#include "skin/form/frame/parts/FrameMenuMode.h"
#include "skin/form/frame/parts/FrameStates.h"
#include "skin/form/menubar/SkinMainMenuBar.h"
#include "skin/form/menus/SkinMenu.h"
#include "tests/skin/form/frame/FrameFixture.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace vd::test {
namespace {

// Fixture for one multiple-document main form with its frame and the children made for it.
// Children lists every child that NewChild created, so FreeMain and Free can release them before
// the main form and keep the list in step with the live windows.
class MDIFrameTest : public FrameTest {
protected:
    // A multiple-document main form with a frame, skinned from the frame skin when Skinned.
    void MakeMain(bool Skinned, const std::string& extraForm = "") {
        Main = new TForm(Application);
        Main->SetName("MainForm");
        Main->SetCaption("Main");
        Main->SetFormStyle(fsMDIForm);
        Main->SetBoundsRect({50, 50, 650, 500});
        Application->SetMainForm(Main);
        MainFrame = new TskSkinForm(Main);
        // Skin is reset on each call because NewChild skins a child only when Skin is set. A test
        // that calls MakeMain once per case, as the background test does, gets children that match
        // the latest main form.
        Skin = nullptr;
        if (Skinned) {
            Skin = new TskSkinData(Main);
            // extraForm goes into FrameSkinIni, so a case can add keys such as mdibgpictureindex
            // to the form record. Stored owns the stored skin that LoadStoredSkin reads.
            Stored = FrameStoredSkin(FrameSkinIni(extraForm));
            Skin->LoadStoredSkin(Stored.get());
            EXPECT_FALSE(Skin->Empty()) << Skin->LastLoadError();
            MainFrame->SetSkinData(Skin);
        }
        // Shown and pumped before returning, so a test can read ClientHandle and make children
        // right away; the background test asserts the handle is non-null at that point.
        Main->Show();
        Pump();
    }
    // Children are freed first, then the main form. The list is cleared so the next MakeMain in a
    // loop starts empty, and Main is nulled so no helper reaches the freed form.
    void FreeMain() {
        for (TForm* c : Children)
            c->Free();
        Children.clear();
        Main->Free();
        Main = nullptr;
        Pump();
    }
    TForm* NewChild(const String& name, const String& caption, bool show = true) {
        auto* c = new TForm(Application);
        c->SetName(name);
        c->SetCaption(caption);
        c->SetFormStyle(fsMDIChild);
        // Each child is placed 20 pixels further right than the one before. With two children
        // already listed, the third gets left 10 + 20 * 2 = 50, top 10 and a size of 240 by 170.
        c->SetBounds(10 + 20 * int(Children.size()), 10, 240, 170);
        // Each child gets its own frame, which shares the main form's skin when one was loaded.
        // GetSkinForm later finds this frame through the form.
        auto* f = new TskSkinForm(c);
        if (Skin) f->SetSkinData(Skin);
        Children.push_back(c);
        // With show false the child stays hidden, so a test can give it a menu, or add a tabs bar,
        // before the child first appears.
        if (show) {
            c->Show();
            Pump();
        }
        return c;
    }
    // The dynamic_cast gives null when no child is active or when the active child is not a TForm.
    TForm* Active() const { return dynamic_cast<TForm*>(Main->ActiveMDIChild()); }
    void Activate(TForm* c) {
        // WM_MDIACTIVATE is sent to the client window, which is where Win32 handles MDI
        // activation. The pump then lets frames, menus and tabs react before the caller checks
        // anything.
        SendMessage(Main->ClientHandle(), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(c->Handle()), 0);
        Pump();
    }
    // A pixel of the client window, by its own client coordinates.
    COLORREF ClientPixel(int x, int y) {
        // Pending paints land first. The point is then moved from client-window coordinates to the
        // screen, and from there to main-window coordinates for GetWindowPixel. For example,
        // client (5,5) at screen (70,120) with the window at (50,50) is sampled at (20,70).
        Pump();
        TPoint p{x, y};
        ClientToScreen(Main->ClientHandle(), p);
        const TRect w = GetWindowRect(Main->Handle());
        return GetWindowPixel(Main->Handle(), p.X - w.Left, p.Y - w.Top);
    }
    // Precondition: c was made by NewChild and not freed yet. It is erased from Children before
    // Free, so the list never holds a freed form.
    void Free(TForm* c) {
        Children.erase(std::find(Children.begin(), Children.end(), c));
        c->Free();
        Pump();
    }
    // Gives names rather than captions, which lets the window-menu tests tell the frame's own
    // suffixed items from the user's items.
    std::vector<String> ItemNames(TMenuItem* menu) const {
        std::vector<String> out;
        for (int i = 0; i < menu->Count(); ++i)
            out.push_back(menu->Items(i)->Name());
        return out;
    }

    TForm* Main = nullptr;
    TskSkinForm* MainFrame = nullptr;
    std::vector<TForm*> Children;
};

COLORREF Rgb(TColor c) {
    // ColorToRGB turns system colours such as clAppWorkSpace into a real RGB value. The mask drops
    // the top byte so the result compares equal to a COLORREF read back from a pixel.
    return COLORREF(ColorToRGB(c)) & 0xFFFFFF;
}

// A child shows its system menu through the main form's frame; with no such frame, none at all.
TEST_F(MDIFrameTest, AChildWithoutAMainFrameShowsNoSystemMenu) {
    MakeMain(false);
    TForm* c = NewChild("Child1", "One");
    TskSkinForm* childFrame = GetSkinForm(c);
    // The request is made of the child's frame, yet the menu appears in the main frame's skin
    // menu, as the next two expectations check.
    childFrame->Menus().PopupSystemMenu(c->Left() + 30, c->Top() + 30);
    Pump();
    EXPECT_TRUE(MainFrame->Menus().SkinMenu()->MenuVisible());
    EXPECT_FALSE(childFrame->Menus().SkinMenu()->MenuVisible());
    MainFrame->Menus().SkinMenu()->CloseMenu();
    Pump();
    // Once the main frame is freed, the child's request has no frame to show through. Afterwards
    // the menu is neither visible nor counted as open.
    MainFrame->Free();
    MainFrame = nullptr;
    childFrame->Menus().PopupSystemMenu(c->Left() + 30, c->Top() + 30);
    Pump();
    EXPECT_FALSE(childFrame->Menus().SkinMenu()->MenuVisible());
    EXPECT_FALSE(childFrame->Menus().MenuOpen());
    FreeMain();
}

TEST_F(MDIFrameTest, ClientWindowBackgroundFollowsTheWallpaperIndex) {
    // Each case builds a fresh main form. With no index, a skinned client uses the form's client
    // piece. Index 0 tiles picture 0. An index past the pictures, or a negative one, falls back to
    // the workspace colour, as the unskinned form does.
    struct Case {
        const char* name;
        bool skinned;
        std::string extra;
        COLORREF at5, at69;
    } cases[] = {
        {"no skin", false, "", Rgb(clAppWorkSpace), Rgb(clAppWorkSpace)},
        {"index -1: the form's client piece", true, "", Rgb(kClientPiece), Rgb(kClientPiece)},
        {"index 0: the picture tiled from the corner", true, "mdibgpictureindex=0\r\n", Rgb(kBtnNormal),
         Rgb(kBtnNormal)},
        {"index past the pictures: plain", true, "mdibgpictureindex=7\r\n", Rgb(clAppWorkSpace),
         Rgb(clAppWorkSpace)},
        {"negative index: plain", true, "mdibgpictureindex=-3\r\n", Rgb(clAppWorkSpace), Rgb(clAppWorkSpace)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeMain(c.skinned, c.extra);
        ASSERT_NE(Main->ClientHandle(), nullptr);
        EXPECT_EQ(ClientPixel(5, 5), c.at5);
        EXPECT_EQ(ClientPixel(69, 5), c.at69) << "the next tile starts at the picture's width";
        // Point 20 lies in the first tile, but in another part of picture 0 than point 5. So only
        // the tiled case expects a different colour there, kBtnHot; every other case is one flat
        // colour across the client.
        EXPECT_EQ(ClientPixel(20, 5), c.extra == "mdibgpictureindex=0\r\n" ? Rgb(kBtnHot) : c.at5);
        FreeMain();
    }
}

TEST_F(MDIFrameTest, ClientProcedureAnswersTheFrameMessagesAndChainsTheRest) {
    MakeMain(true);
    const HWND client = Main->ClientHandle();
    TForm* a = NewChild("ChildA", "Alpha");
    TForm* b = NewChild("ChildB", "Beta");
    ASSERT_EQ(Active(), b);
    // No border of its own: the whole window stays client, activation is answered at once.
    TRect r{0, 0, 100, 80};
    // Returning 0 with the rectangle unchanged means the client window keeps no nonclient border.
    EXPECT_EQ(SendMessage(client, WM_NCCALCSIZE, 0, reinterpret_cast<LPARAM>(&r)), 0);
    EXPECT_EQ(r, (TRect{0, 0, 100, 80}));
    // Answering 1 lets the activation go ahead. WM_NCPAINT is then answered 0 as handled, with
    // nothing drawn.
    EXPECT_EQ(SendMessage(client, WM_NCACTIVATE, 0, 0), 1);
    EXPECT_EQ(SendMessage(client, WM_NCPAINT, 1, 0), 0);
    // Activation is still the class library's.
    Main->Next();
    EXPECT_EQ(Active(), a);
    // A frame that goes gives the client its procedure back: the plain workspace again.
    EXPECT_EQ(ClientPixel(400, 300), Rgb(kClientPiece));
    // Freeing the frame has to hand the client window its original procedure back. The redraw with
    // RDW_ERASE makes the client repaint its background, which is now the plain workspace.
    MainFrame->Free();
    MainFrame = nullptr;
    RedrawWindow(client, nullptr, RDW_ERASE | RDW_INVALIDATE);
    EXPECT_EQ(ClientPixel(400, 300), Rgb(clAppWorkSpace));
    Main->Next();
    EXPECT_EQ(Active(), b);
}

TEST_F(MDIFrameTest, AMaximizedChildLosesItsFrameAndTheMainFormShowsItsCaption) {
    // The same walk is run without a skin and with one; only the skinned run checks the drawn main
    // caption.
    for (bool skinned : {false, true}) {
        SCOPED_TRACE(skinned ? "skinned" : "plain");
        MakeMain(skinned);
        TForm* a = NewChild("ChildA", "Alpha");
        TForm* b = NewChild("ChildB", "Beta");
        TskSkinForm* fa = GetSkinForm(a);
        // The client window's client rectangle, taken once. A maximized child is expected to fill
        // it exactly from its origin.
        const TRect area = GetClientRect(Main->ClientHandle());
        // The text of the first caption object in the main frame's list. The "-" result stands for
        // no caption object and is compared only in the skinned run.
        auto captionText = [&]() -> String {
            for (TskActiveSkinObject* o : MainFrame->Objects().List())
                if (auto* c = dynamic_cast<TskSkinCaptionObject*>(o)) return c->CaptionText();
            return "-";
        };
        struct Step {
            const char* what;
            std::function<void()> act;
            bool childMaximized; // the main form's flag
            bool framed;         // the child has its own frame
        } steps[] = {
            {"maximize", [&] { fa->States().SetWindowState(skwsMaximized); }, true, false},
            {"restore", [&] { fa->States().SetWindowState(skwsNormal); }, false, true},
            {"maximize again", [&] { fa->States().SetWindowState(skwsMaximized); }, true, false},
            {"minimize", [&] { fa->States().SetWindowState(skwsMinimized); }, false, true},
            {"maximize from minimized", [&] { fa->States().SetWindowState(skwsMaximized); }, true, false},
            {"hide", [&] { a->Hide(); }, false, false},
            {"show again", [&] { a->Show(); }, true, false},
        };
        for (const Step& s : steps) {
            SCOPED_TRACE(s.what);
            s.act();
            Pump();
            EXPECT_EQ(MainFrame->MDI().ChildMaximized(), s.childMaximized);
            EXPECT_EQ(GetMaximizedChildSkinForm() != nullptr, s.childMaximized);
            // A hidden child has no bounds worth checking; for that step only the main form's flag
            // and the caption are compared.
            if (!a->Visible()) continue;
            const TRect client = GetClientRect(a->Handle());
            // A framed child's client is narrower than its window because the frame's borders take
            // width. Equal widths mean the frame is gone.
            EXPECT_EQ(client.Width() < a->Width(), s.framed);
            if (!s.framed) {
                EXPECT_EQ(a->BoundsRect(), (TRect{0, 0, area.Width(), area.Height()}));
                // A point one pixel inside the client origin hit-tests as HTCLIENT, so no border
                // zone of the removed frame is left at the edge.
                EXPECT_EQ(SendMessage(a->Handle(), WM_NCHITTEST, 0,
                                      MakeLParam(a->ClientOrigin().X + 1, a->ClientOrigin().Y + 1)),
                          HTCLIENT);
            }
            if (skinned) {
                // The child's caption appears in brackets only while the child is maximized:
                // "Main" and "Alpha" give "Main - [Alpha]".
                EXPECT_EQ(captionText(), s.childMaximized ? "Main - [Alpha]" : "Main");
            }
        }
        // A maximized child that goes takes the caption with it.
        Free(a);
        EXPECT_FALSE(MainFrame->MDI().ChildMaximized());
        if (skinned) {
            EXPECT_EQ(captionText(), "Main");
        }
        (void)b;
        FreeMain();
    }
}

TEST_F(MDIFrameTest, AMaximizedChildFollowsTheClientArea) {
    MakeMain(true);
    TForm* a = NewChild("ChildA", "Alpha");
    GetSkinForm(a)->States().SetWindowState(skwsMaximized);
    Pump();
    // The main form is set larger and then smaller. After each change the maximized child has to
    // match the client window's new client rectangle.
    for (TRect bounds : {TRect{50, 50, 750, 560}, TRect{40, 40, 500, 400}}) {
        Main->SetBoundsRect(bounds);
        Pump();
        const TRect area = GetClientRect(Main->ClientHandle());
        EXPECT_EQ(a->BoundsRect(), (TRect{0, 0, area.Width(), area.Height()}));
    }
    // A tabs bar on top makes the client area lower: the child follows.
    auto* bar = new TskSkinMDITabsBar(Main);
    bar->SetParent(Main);
    bar->SetAlign(alTop);
    Pump();
    const TRect area = GetClientRect(Main->ClientHandle());
    // The tabs bar's height comes out of the main form's client, so the MDI client is shorter by
    // exactly that height.
    EXPECT_EQ(area.Height(), Main->ClientHeight() - bar->Height());
    EXPECT_EQ(a->BoundsRect(), (TRect{0, 0, area.Width(), area.Height()}));
}

TEST_F(MDIFrameTest, MinimizedChildrenAreParkedAgainWhenTheClientAreaChanges) {
    MakeMain(false);
    TForm* a = NewChild("ChildA", "Alpha");
    TForm* b = NewChild("ChildB", "Beta");
    GetSkinForm(a)->States().SetWindowState(skwsMinimized);
    GetSkinForm(b)->States().SetWindowState(skwsMinimized);
    Pump();
    auto bottom = [&] { return GetClientRect(Main->ClientHandle()).Height(); };
    // Minimized children rest with their bottom edge on the client's bottom, at different left
    // positions. After the main form grows by 60 pixels the same must hold against the new bottom.
    EXPECT_EQ(a->Top() + a->Height(), bottom());
    EXPECT_EQ(b->Top() + b->Height(), bottom());
    EXPECT_NE(a->Left(), b->Left());
    Main->SetHeight(Main->Height() + 60);
    Pump();
    EXPECT_EQ(a->Top() + a->Height(), bottom());
    EXPECT_EQ(b->Top() + b->Height(), bottom());
    EXPECT_NE(a->Left(), b->Left());
}

TEST_F(MDIFrameTest, WindowMenuListsChildrenAndDeletesOnlyItsOwnItems) {
    MakeMain(false);
    auto* menu = new TMainMenu(Main);
    auto* window = new TMenuItem(Main);
    window->SetName("WindowItem");
    window->SetCaption("&Window");
    menu->Items()->Add(window);
    auto* cascade = new TMenuItem(Main);
    cascade->SetName("CascadeItem");
    window->Add(cascade);
    // The user's own item that happens to carry the suffix, checked: never touched.
    auto* own = new TMenuItem(Main);
    // This item carries the same suffix the frame gives its own items, and it is checked. The test
    // shows that the frame goes by the items it made itself, not by their names.
    own->SetName("Own_SKFCHILDITEM");
    own->Checked = true;
    window->Add(own);
    Main->SetWindowMenu(window);

    TForm* a = NewChild("ChildA", "Alpha");
    TForm* b = NewChild("ChildB", "Beta");
    // The frame's items are named after the child plus _SKFCHILDITEM and are appended after the
    // user's items in the order the children were created.
    const std::vector<String> both{"CascadeItem", "Own_SKFCHILDITEM", "ChildA_SKFCHILDITEM",
                                   "ChildB_SKFCHILDITEM"};
    EXPECT_EQ(ItemNames(window), both);
    TMenuItem* ia = window->Items(2);
    TMenuItem* ib = window->Items(3);
    EXPECT_EQ(ia->Caption(), "Alpha");
    EXPECT_EQ(GetSkinForm(a)->MDI().WindowMenuItem(), ia);
    struct Check {
        TForm* activate;
        bool a, b;
    } checks[] = {{nullptr, false, true}, {a, true, false}, {b, false, true}};
    for (const Check& c : checks) {
        if (c.activate) Activate(c.activate);
        EXPECT_EQ(ia->Checked, c.a);
        EXPECT_EQ(ib->Checked, c.b);
        EXPECT_TRUE(own->Checked);
    }
    a->SetCaption("Alpha 2");
    EXPECT_EQ(ia->Caption(), "Alpha 2");

    // The item of a minimized child restores it and makes it the active child.
    GetSkinForm(a)->States().SetWindowState(skwsMinimized);
    Activate(b);
    ia->Click();
    Pump();
    EXPECT_EQ(GetSkinForm(a)->States().WindowState(), skwsNormal);
    EXPECT_EQ(Active(), a);

    // Hidden and shown again: the item goes and comes back.
    a->Hide();
    Pump();
    EXPECT_EQ(ItemNames(window),
              (std::vector<String>{"CascadeItem", "Own_SKFCHILDITEM", "ChildB_SKFCHILDITEM"}));
    a->Show();
    Pump();
    EXPECT_EQ(ItemNames(window), (std::vector<String>{"CascadeItem", "Own_SKFCHILDITEM",
                                                      "ChildB_SKFCHILDITEM", "ChildA_SKFCHILDITEM"}));
    // The last child gone: the user's items stay, the suffixed one too.
    Free(a);
    Free(b);
    EXPECT_EQ(ItemNames(window), (std::vector<String>{"CascadeItem", "Own_SKFCHILDITEM"}));
    EXPECT_TRUE(own->Checked);
}

// Two unnamed children would get the same suffixed name. Clicking the second item while a is
// active has to give b, so each item is tied to its own form, not to a name.
TEST_F(MDIFrameTest, ChildrenWithoutNamesEachKeepTheirOwnItem) {
    MakeMain(false);
    auto* window = new TMenuItem(Main);
    Main->SetWindowMenu(window);
    TForm* a = NewChild("", "First");
    TForm* b = NewChild("", "Second");
    ASSERT_EQ(window->Count(), 2);
    Activate(a);
    window->Items(1)->Click();
    Pump();
    EXPECT_EQ(Active(), b) << "the item shows its own child, whatever the names";
}

TEST_F(MDIFrameTest, TabsBarFollowsTheChildren) {
    MakeMain(false);
    auto* bar = new TskSkinMDITabsBar(Main);
    bar->SetParent(Main);
    bar->SetAlign(alTop);
    // The bar is handed over before any child exists, so every tab below comes from children shown
    // later.
    MainFrame->MDI().SetTabsBar(bar);
    auto tabs = [&] {
        std::vector<TCustomForm*> out;
        for (int i = 0; i < bar->TabCount(); ++i)
            out.push_back(bar->Tab(i)->ChildForm);
        return out;
    };
    auto activeTab = [&]() -> TCustomForm* {
        for (int i = 0; i < bar->TabCount(); ++i)
            if (bar->Tab(i)->IsActiveChild) return bar->Tab(i)->ChildForm;
        return nullptr;
    };
    TForm* a = NewChild("ChildA", "Alpha");
    TForm* b = NewChild("ChildB", "Beta");
    EXPECT_EQ(tabs(), (std::vector<TCustomForm*>{a, b}));
    EXPECT_EQ(activeTab(), b);
    Activate(a);
    EXPECT_EQ(activeTab(), a);
    a->Hide();
    Pump();
    EXPECT_EQ(tabs(), (std::vector<TCustomForm*>{b}));
    EXPECT_EQ(activeTab(), b);
    a->Show();
    Pump();
    // Shown again, a's tab goes to the end, after b's tab.
    EXPECT_EQ(tabs(), (std::vector<TCustomForm*>{b, a}));
    Free(b);
    EXPECT_EQ(tabs(), (std::vector<TCustomForm*>{a}));
    EXPECT_EQ(activeTab(), a);
    // A bar given later gets the tabs of the children on the screen.
    TForm* c = NewChild("ChildC", "Gamma", false);
    auto* later = new TskSkinMDITabsBar(Main);
    later->SetParent(Main);
    later->SetAlign(alBottom);
    MainFrame->MDI().SetTabsBar(later);
    ASSERT_EQ(later->TabCount(), 1);
    EXPECT_EQ(later->Tab(0)->ChildForm, a);
    c->Show();
    Pump();
    EXPECT_EQ(later->TabCount(), 2);
    // The bar that goes is forgotten.
    later->Free();
    Free(c);
    EXPECT_EQ(MainFrame->MDI().TabsBar(), nullptr);
}

TEST_F(MDIFrameTest, TransparentControlsOnAMultipleDocumentFormSeeTheClientBackground) {
    // The index 0 key makes the client background picture 0 tiled, the same setup as the tiled
    // case of the background test.
    MakeMain(true, "mdibgpictureindex=0\r\n");
    // Any control on the form: its parent background is the client window's.
    auto* panel = new TskSkinMDITabsBar(Main);
    panel->SetParent(Main);
    panel->SetBounds(0, 0, 40, 20);
    UniqueDC dc(CreateCompatibleDC(nullptr));
    UniqueBitmap bmp(new GdiBitmap(20, 10, 24));
    SelectObject(dc.Get(), bmp.Get());
    // The panel's parent background is painted into a 20 by 10 bitmap. Its pixel at 5,5 has to
    // match the tiled client, not the main form's own face.
    PaintParentBackground(panel, dc.Get());
    EXPECT_EQ(GetPixel(dc.Get(), 5, 5) & 0xFFFFFF, Rgb(kBtnNormal));
}

TEST_F(MDIFrameTest, ChildFramesFollowActivation) {
    MakeMain(true);
    TForm* a = NewChild("ChildA", "Alpha");
    TForm* b = NewChild("ChildB", "Beta");
    TskSkinForm* fa = GetSkinForm(a);
    TskSkinForm* fb = GetSkinForm(b);
    struct Step {
        const char* what;
        std::function<void()> act;
        bool aActive, bActive;
    } steps[] = {
        {"the last shown child is active", [] {}, false, true},
        {"another child activated", [&] { Activate(a); }, true, false},
        // The main form's caption going inactive takes the active child's with it.
        {"main form inactive", [&] { SendMessage(Main->Handle(), WM_NCACTIVATE, FALSE, 0); }, false, false},
        {"a click on the active child", [&] { SendMessage(a->Handle(), WM_MOUSEACTIVATE, 0, 0); }, true,
         false},
        {"main form inactive again", [&] { SendMessage(Main->Handle(), WM_NCACTIVATE, FALSE, 0); }, false,
         false},
        {"main form active", [&] { SendMessage(Main->Handle(), WM_NCACTIVATE, TRUE, 0); }, true, false},
        {"the active child closed", [&] { Free(a); }, false, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        Pump();
        // a is checked only while it is still listed in Children. After the last step frees it,
        // its frame is gone too.
        if (std::find(Children.begin(), Children.end(), a) != Children.end()) {
            EXPECT_EQ(fa->IsFormActive(), s.aActive);
        }
        EXPECT_EQ(fb->IsFormActive(), s.bActive);
    }
}

// A click anywhere on an inactive child switches to it: its caption, its client area, a control
// on it; the control takes the click too.
TEST_F(MDIFrameTest, AClickOnAnInactiveChildActivatesIt) {
    MakeMain(true);
    TForm* a = NewChild("ChildA", "Alpha");
    TForm* b = NewChild("ChildB", "Beta");
    b->SetBounds(300, 10, 240, 170);
    auto* edit = new TEdit(a);
    edit->SetParent(a);
    edit->SetBounds(10, 40, 80, 20);
    Pump();
    // Turns a point relative to a child's window rectangle into screen coordinates for the click.
    auto at = [](TForm* c, int x, int y) {
        const TRect r = GetWindowRect(c->Handle());
        return TPoint{r.Left + x, r.Top + y};
    };
    struct Case {
        const char* where;
        TPoint a, b; // the window points of each child clicked
    } cases[] = {
        {"caption", {100, 12}, {100, 12}},
        {"client area", {150, 120}, {150, 120}},
        {"a control", {4 + 10 + 5, 24 + 40 + 5}, {150, 120}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        // Each case starts with b active, so a's click has to switch. A click on b then switches
        // back, ready for the next case.
        Activate(b);
        ASSERT_EQ(Active(), b);
        hb->Click(RawButton::Left, at(a, c.a.X, c.a.Y));
        Pump();
        EXPECT_EQ(Active(), a);
        EXPECT_TRUE(GetSkinForm(a)->IsFormActive());
        EXPECT_FALSE(GetSkinForm(b)->IsFormActive());
        hb->Click(RawButton::Left, at(b, c.b.X, c.b.Y));
        Pump();
        EXPECT_EQ(Active(), b);
    }
    // The control's own click arrived: it has the focus once its child is active.
    Activate(b);
    // The edit is clicked again while b is active. The focus lands in the edit only if the click
    // reached the control once a was activated.
    hb->Click(RawButton::Left, at(a, 4 + 10 + 5, 24 + 40 + 5));
    Pump();
    EXPECT_EQ(GetFocus(), edit->Handle());
    Free(a);
    Free(b);
}

TEST_F(MDIFrameTest, TheMainFormsSkinMessagesFitAMaximizedChildAgain) {
    MakeMain(true);
    // A second skin that is never loaded; only its pointer is compared, to tell a settle of
    // another skin from one of the form's own skin.
    TskSkinData* other = new TskSkinData(Main);
    TForm* a = NewChild("ChildA", "Alpha");
    GetSkinForm(a)->States().SetWindowState(skwsMaximized);
    Pump();
    const TRect area = GetClientRect(Main->ClientHandle());
    const TRect fitted{0, 0, area.Width(), area.Height()};
    struct Case {
        const char* what;
        UINT msg;
        TskSkinData* skin;
        bool refits;
    } cases[] = {
        {"its own skin settled", WM_SKINSETTLED, Skin, true},
        {"another skin settled", WM_SKINSETTLED, other, false},
        {"fit asked of the child", WM_SKINMDIFIT, nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The child is moved out of its fitted place first, so that a refit shows as a change of
        // bounds.
        a->SetBounds(5, 5, 300, 200);
        Pump();
        // WM_SKINMDIFIT goes to the child and WM_SKINSETTLED to the main form, with the skin in
        // wParam. Only the main form's own skin makes the settle refit.
        const HWND to = c.msg == WM_SKINMDIFIT ? a->Handle() : Main->Handle();
        SendMessage(to, c.msg, reinterpret_cast<WPARAM>(c.skin), 1000);
        Pump();
        EXPECT_EQ(a->BoundsRect() == fitted, c.refits);
    }
    // A child that is not maximized stays where it is.
    GetSkinForm(a)->States().SetWindowState(skwsNormal);
    a->SetBounds(5, 5, 300, 200);
    SendMessage(a->Handle(), WM_SKINMDIFIT, 0, 0);
    // Not maximized, the child ignores the fit request: SetBounds(5, 5, 300, 200) still gives the
    // rectangle 5,5,305,205.
    EXPECT_EQ(a->BoundsRect(), (TRect{5, 5, 305, 205}));
}

// Counts the cancel-mode requests its form sends, with the sender.
class TCancelRecorder : public TCustomEdit {
public:
    using TCustomEdit::TCustomEdit;
    void WndProc(TMessage& Message) override {
        // The sender in LParam is recorded before the normal handling runs, so the edit otherwise
        // behaves as usual.
        if (Message.Msg == CM_CANCELMODE) Senders.push_back(reinterpret_cast<TObject*>(Message.LParam));
        TCustomEdit::WndProc(Message);
    }
    std::vector<TObject*> Senders;
};

TEST_F(MDIFrameTest, ClicksOnTheMainFormCloseItsControlsDropDowns) {
    for (bool mdi : {true, false}) {
        SCOPED_TRACE(mdi ? "multiple-document main form" : "plain form");
        TForm* f = nullptr;
        if (mdi) {
            MakeMain(false);
            f = Main;
        } else {
            f = NewFrameForm(false);
            ShowForm(f);
        }
        auto edit = [&](int x, bool visible, bool enabled) {
            auto* e = new TCancelRecorder(f);
            e->SetParent(f);
            e->SetBounds(x, 4, 40, 20);
            e->SetVisible(visible);
            e->SetEnabled(enabled);
            return e;
        };
        TCancelRecorder* shown = edit(0, true, true);
        TCancelRecorder* hidden = edit(50, false, true);
        TCancelRecorder* disabled = edit(100, true, false);
        Pump();
        // Requests made while the edits were created and shown are dropped, so only the three
        // messages sent below count.
        for (TCancelRecorder* e : {shown, hidden, disabled})
            e->Senders.clear();
        // WM_SETTEXT gets a pointer to its text as lParam; the other two messages carry zero.
        for (UINT msg : {UINT(WM_CANCELMODE), UINT(WM_MOUSEACTIVATE), UINT(WM_SETTEXT)})
            SendMessage(f->Handle(), msg, 0, msg == WM_SETTEXT ? reinterpret_cast<LPARAM>("x") : 0);
        // Closing messages only: the cancel and the activation, not the text.
        const std::vector<TObject*> expected = mdi ? std::vector<TObject*>{f, f} : std::vector<TObject*>{};
        // On the multiple-document form the visible, enabled edit receives two requests, each
        // naming the form as sender. The plain form sends none, and the hidden and disabled edits
        // receive none in either run.
        EXPECT_EQ(shown->Senders, expected);
        EXPECT_TRUE(hidden->Senders.empty());
        EXPECT_TRUE(disabled->Senders.empty());
        if (mdi) FreeMain();
    }
}

TEST_F(MDIFrameTest, TheMenuBarMergesTheActiveChildsMenuAndTakesAMaximizedChildsButtons) {
    MakeMain(false);
    auto* menu = new TMainMenu(Main);
    // Name and caption are set to the same text. GroupIndex drives the merge: Edit at group 1
    // lands between File at 0 and Window at 9.
    auto item = [](TMenu* m, const char* name, int group) {
        auto* i = new TMenuItem(m);
        i->SetName(name);
        i->SetCaption(name);
        i->GroupIndex = group;
        m->Items()->Add(i);
    };
    item(menu, "File", 0);
    item(menu, "Window", 9);
    auto* bar = new TskSkinMainMenuBar(Main);
    bar->SetParent(Main);
    bar->SetAlign(alTop);
    bar->SetSkinForm(MainFrame);
    bar->SetMainMenu(menu);
    // SetMainMenuBar links the bar to the main frame; the steps below check the merged items and
    // the child buttons that follow from it.
    MainFrame->Menus().SetMainMenuBar(bar);
    TForm* plain = NewChild("Plain", "No menu");
    // Created hidden, so that its own menu exists before it is shown and becomes the active child.
    TForm* withMenu = NewChild("WithMenu", "Own menu", false);
    auto* childMenu = new TMainMenu(withMenu);
    item(childMenu, "Edit", 1);
    withMenu->Show();
    Pump();
    auto captions = [&] {
        std::vector<String> out;
        for (int i = 0; i < bar->ItemCount(); ++i)
            out.push_back(bar->Item(i)->MenuItem->Caption());
        return out;
    };
    struct Step {
        const char* what;
        std::function<void()> act;
        std::vector<String> items;
        bool buttons;
    } steps[] = {
        {"a child with a menu shown last", [] {}, {"File", "Edit", "Window"}, false},
        {"a child without one activated", [&] { Activate(plain); }, {"File", "Window"}, false},
        {"the one with a menu again", [&] { Activate(withMenu); }, {"File", "Edit", "Window"}, false},
        {"maximized",
         [&] { GetSkinForm(withMenu)->States().SetWindowState(skwsMaximized); },
         {"File", "Edit", "Window"},
         true},
        {"restored",
         [&] { GetSkinForm(withMenu)->States().SetWindowState(skwsNormal); },
         {"File", "Edit", "Window"},
         false},
        {"maximized and closed",
         [&] {
             // Maximized and then freed at once: the bar has to drop both the merged Edit item and
             // the child buttons.
             GetSkinForm(withMenu)->States().SetWindowState(skwsMaximized);
             Free(withMenu);
         },
         {"File", "Window"},
         false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        Pump();
        EXPECT_EQ(captions(), s.items);
        EXPECT_EQ(bar->ChildButtonsVisible(), s.buttons);
    }
}

} // namespace
} // namespace vd::test
