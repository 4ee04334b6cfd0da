// The menus and the tabs bar of a multiple-document main form: the window menu's items for the
// children, and the tabs bar.
#include "tests/skin/form/frame/MDIFrameFixture.h"

namespace vd::test {
namespace {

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

} // namespace
} // namespace vd::test
