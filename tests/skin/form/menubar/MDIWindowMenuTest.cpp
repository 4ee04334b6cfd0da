// The menus and the tabs bar of a multiple-document main form: the window menu's items for the
// children, the tabs bar, and the menu bar that merges the active child's menu.
#include "MDIFrameFixture.h"

namespace vd::test {
namespace {

// The window menu gets one item per shown child, named after the child with the suffix and added
// after the user's items; freeing children removes only those items.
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
    own->SetName("Own_SKFCHILDITEM");
    own->Checked = true;
    window->Add(own);
    Main->SetWindowMenu(window);

    TForm* a = NewChild("ChildA", "Alpha");
    TForm* b = NewChild("ChildB", "Beta");
    // Child items follow the user's two items in creation order, so ChildA's item sits at index 2
    // and ChildB's at 3.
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
    // A caption change reaches the same item object, ia, so the item is updated in place rather
    // than rebuilt.
    a->SetCaption("Alpha 2");
    EXPECT_EQ(ia->Caption(), "Alpha 2");

    // The item of a minimized child restores it and makes it the active child.
    GetSkinForm(a)->States().SetWindowState(skwsMinimized);
    // b is made active first, so the click on a's item must both restore a and switch the active
    // child to it.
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
    // Shown again, a's item is appended at the end after ChildB's, not put back at its old place.
    EXPECT_EQ(ItemNames(window), (std::vector<String>{"CascadeItem", "Own_SKFCHILDITEM",
                                                      "ChildB_SKFCHILDITEM", "ChildA_SKFCHILDITEM"}));
    // The last child gone: the user's items stay, the suffixed one too.
    Free(a);
    Free(b);
    // The user's item named with the suffix survives, so removal does not go by the suffix alone.
    EXPECT_EQ(ItemNames(window), (std::vector<String>{"CascadeItem", "Own_SKFCHILDITEM"}));
    EXPECT_TRUE(own->Checked);
}

// Two children with empty names share the same item name, yet each item still leads to its own
// child.
TEST_F(MDIFrameTest, ChildrenWithoutNamesEachKeepTheirOwnItem) {
    MakeMain(false);
    auto* window = new TMenuItem(Main);
    Main->SetWindowMenu(window);
    TForm* a = NewChild("", "First");
    TForm* b = NewChild("", "Second");
    ASSERT_EQ(window->Count(), 2);
    Activate(a);
    // Items(1) belongs to the second child, so with a active the click must make b active.
    window->Items(1)->Click();
    Pump();
    EXPECT_EQ(Active(), b) << "the item shows its own child, whatever the names";
}

TEST_F(MDIFrameTest, TabsBarFollowsTheChildren) {
    MakeMain(false);
    auto* bar = new TskSkinMDITabsBar(Main);
    bar->SetParent(Main);
    bar->SetAlign(alTop);
    MainFrame->MDI().SetTabsBar(bar);
    // Lists the children in the bar's tab order.
    auto tabs = [&] {
        std::vector<TCustomForm*> out;
        for (int i = 0; i < bar->TabCount(); ++i)
            out.push_back(bar->Tab(i)->ChildForm);
        return out;
    };
    // Returns the child of the first tab flagged active, or nullptr when no tab is.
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
    // A child shown again gets its tab appended at the end, as with the window menu items.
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

TEST_F(MDIFrameTest, TheMenuBarMergesTheActiveChildsMenuAndTakesAMaximizedChildsButtons) {
    MakeMain(false);
    auto* menu = new TMainMenu(Main);
    // Each item's name doubles as its caption. GroupIndex orders the merge, so the child's Edit
    // (group 1) lands between File (0) and Window (9).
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
    MainFrame->Menus().SetMainMenuBar(bar);
    TForm* plain = NewChild("Plain", "No menu");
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
    // Each step runs its action and pumps. It then checks the bar's captions and whether the child
    // buttons show, which is true only while withMenu is maximized.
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
             // Maximizing and then freeing in one step checks that closing a maximized child takes
             // away both its Edit item and the buttons.
             GetSkinForm(withMenu)->States().SetWindowState(skwsMaximized);
             Free(withMenu);
         },
         {"File", "Window"},
         false},
    };
    for (const Step& s : steps) {
        // Tags any failure with the step's description, since the steps share one loop.
        SCOPED_TRACE(s.what);
        s.act();
        Pump();
        EXPECT_EQ(captions(), s.items);
        EXPECT_EQ(bar->ChildButtonsVisible(), s.buttons);
    }
}

} // namespace
} // namespace vd::test
