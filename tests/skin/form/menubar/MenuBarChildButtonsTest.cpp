// The main menu bar of a multiple-document main form with a maximized child: the child's buttons
// at the bar's ends and what they do, the child's menu merged into the bar and the child's keys
// reaching the bar, plain and skinned.
#include "MenuBarFixture.h"

#include "platform/vcl/FormReader.h"
#include "skin/form/frame/parts/FrameMenuMode.h"
#include "skin/form/frame/parts/FrameStates.h"

#include <cstring>

namespace vd::test {
namespace {

class ChildButtonsTest : public MenuBarTest, public testing::WithParamInterface<bool> {
protected:
    // A multiple-document main form with the bar and one maximized child without a minimize icon.
    void SetUpForms() {
        Main = NewBarForm(GetParam(), {50, 50, 650, 450});
        Main->SetFormStyle(fsMDIForm);
        Application->SetMainForm(Main);
        Add("&File", {"Open"});
        Add("&Edit", {"Copy"});
        Bar->SetMainMenu(Menu);
        ShowForm(Main);
        Child = new TForm(Application);
        Child->SetFormStyle(fsMDIChild);
        Child->SetCaption("Doc");
        Child->SetBounds(10, 10, 200, 150);
        ChildFrame = new TskSkinForm(Child);
        ChildFrame->SetBorderIcons(skbiSystemMenu | skbiMaximize);
        Child->OnClose = [this](TObject*, TCloseAction& a) {
            ++Closes;
            a = caFree;
        };
        Child->Show();
        Pump();
        ChildFrame->States().SetWindowState(skwsMaximized);
        Pump();
        ASSERT_EQ(GetMaximizedChildSkinForm(), ChildFrame);
        Bar->ShowChildButtons();
        Pump();
    }
    TskSkinMainMenuBarButton* Button(int i) { return static_cast<TskSkinMainMenuBarButton*>(Bar->Object(i)); }

    TForm* Main = nullptr;
    TForm* Child = nullptr;
    TskSkinForm* ChildFrame = nullptr;
    int Closes = 0;
};

TEST_P(ChildButtonsTest, ButtonsSitAtTheEndsInTheirOrder) {
    SetUpForms();
    ASSERT_EQ(Bar->ChildButtonCount(), 4);
    EXPECT_TRUE(Bar->ChildButtonsVisible());
    // The list: system menu, close, maximize, minimize; commands by place even where the skin
    // has no record for a button.
    const int commands[] = {3, 0, 1, 2};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Button(i)->command, commands[i]) << i;
    EXPECT_EQ(Button(0)->HasSkinRecord, GetParam());
    EXPECT_FALSE(Button(3)->HasSkinRecord);
    // Minimize is disabled: the child has no minimize icon.
    EXPECT_FALSE(Button(3)->Enabled);
    EXPECT_TRUE(Button(0)->Enabled && Button(1)->Enabled && Button(2)->Enabled);
    // System menu at the left end; close outermost at the right, then maximize, then minimize.
    const int outer = Bar->Width() - 2;
    EXPECT_EQ(Button(0)->ObjectRect.Left, 2);
    EXPECT_EQ(Button(1)->ObjectRect.Right, outer);
    EXPECT_EQ(Button(2)->ObjectRect.Right, Button(1)->ObjectRect.Left - 2);
    EXPECT_EQ(Button(3)->ObjectRect.Right, Button(2)->ObjectRect.Left - 2);
    EXPECT_EQ(Bar->Item(0)->ObjectRect.Left, Button(0)->ObjectRect.Right + 2);
    EXPECT_EQ(Bar->ItemArea().Right, Button(3)->ObjectRect.Left - 2);
    // Skinned buttons keep their record's size, centred; plain ones are squares of the item height.
    const int side = GetParam() ? 16 : Bar->ItemArea().Height();
    EXPECT_EQ(Button(1)->ObjectRect.Width(), side);
    EXPECT_EQ(Button(1)->ObjectRect.Height(), side);
    EXPECT_EQ(Button(3)->ObjectRect.Width(), Bar->ItemArea().Height());
    if (GetParam()) {
        EXPECT_EQ(BarPixel(Button(1)->ObjectRect.Left + 3, Button(1)->ObjectRect.Top + 3), kBtnNormal);
    }
    // Showing them again changes nothing; the items were built again with the buttons in front.
    Bar->ShowChildButtons();
    Bar->UpdateItems();
    EXPECT_EQ(Bar->ChildButtonCount(), 4);
    EXPECT_EQ(Bar->ItemCount(), 2);
    EXPECT_EQ(Button(0)->command, 3);
}

TEST_P(ChildButtonsTest, RestoreAndCloseActOnTheChild) {
    SetUpForms();
    hb->Click(RawButton::Left, ObjectCenter(Button(2)));
    Pump();
    EXPECT_EQ(ChildFrame->States().WindowState(), skwsNormal);
    // The frame tells the bar when no child is maximized any more.
    Bar->HideChildButtons();
    EXPECT_EQ(Bar->ChildButtonCount(), 0);
    EXPECT_EQ(Bar->Item(0)->ObjectRect.Left, 2);
    ChildFrame->States().SetWindowState(skwsMaximized);
    Bar->ShowChildButtons();
    Pump();
    // The disabled minimize button does nothing.
    hb->Click(RawButton::Left, ObjectCenter(Button(3)));
    Pump();
    EXPECT_EQ(ChildFrame->States().WindowState(), skwsMaximized);
    // Pressing close and letting go outside it does nothing; a full click closes the child.
    hb->MouseMove(ObjectCenter(Button(1)));
    hb->ButtonDown(RawButton::Left, ObjectCenter(Button(1)));
    Pump();
    EXPECT_TRUE(Button(1)->Pressed);
    hb->MouseMove(Bar->ClientToScreen({100, 100}));
    hb->ButtonUp(RawButton::Left, Bar->ClientToScreen({100, 100}));
    Pump();
    EXPECT_FALSE(Button(1)->Pressed);
    EXPECT_EQ(Closes, 0);
    hb->Click(RawButton::Left, ObjectCenter(Button(1)));
    Pump();
    EXPECT_EQ(Closes, 1);
    // With the child gone the buttons go.
    Bar->HideChildButtons();
    EXPECT_EQ(Bar->ChildButtonCount(), 0);
    EXPECT_EQ(GetMaximizedChildSkinForm(), nullptr);
}

TEST_P(ChildButtonsTest, SystemMenuButtonOpensTheChildsMenuAndADoubleClickClosesIt) {
    SetUpForms();
    hb->Click(RawButton::Left, ObjectCenter(Button(0)));
    Pump();
    EXPECT_TRUE(Button(0)->Pressed);
    const std::vector<String> menu = OpenMenu();
    ASSERT_FALSE(menu.empty());
    EXPECT_EQ(menu.back(), "&Close");
    EXPECT_TRUE(Frame->Menus().MenuOpen());
    // Closing the menu lets the button up.
    Key(VK_ESCAPE);
    EXPECT_FALSE(Frame->Menus().SkinMenu()->MenuVisible());
    EXPECT_FALSE(Button(0)->Pressed);
    EXPECT_FALSE(Frame->Menus().MenuOpen());
    // A double click closes the menu and the child (the first click above is long past, so it
    // does not pair with the first of these: the child would close at once and the second click
    // land on the item that takes the buttons' place).
    hb->Advance(1000);
    hb->Click(RawButton::Left, ObjectCenter(Button(0)));
    hb->Click(RawButton::Left, ObjectCenter(Button(0)));
    Pump();
    EXPECT_EQ(Closes, 1);
    EXPECT_FALSE(Frame->Menus().SkinMenu()->MenuVisible());
    EXPECT_FALSE(Frame->Menus().MenuOpen());
}

TEST_P(ChildButtonsTest, TheActiveChildsMenuIsMergedIntoTheBar) {
    SetUpForms();
    auto* childMenu = new TMainMenu(Child);
    Add("&Doc", {"Print"}, nullptr, childMenu)->GroupIndex = 1;
    Menu->Items()->Items(1)->GroupIndex = 1;
    Bar->UpdateItems();
    EXPECT_TRUE(Bar->MergedWithChild());
    EXPECT_FALSE(Bar->ScrollMenu);
    EXPECT_EQ(Captions(), (std::vector<String>{"&File", "&Doc"}));
    EXPECT_EQ(Bar->ChildButtonCount(), 4);
    // The child going takes its menu off the bar.
    Child->Free();
    Pump();
    EXPECT_EQ(Captions(), (std::vector<String>{"&File", "&Edit"}));
}

TEST_P(ChildButtonsTest, KeysInTheChildReachTheMainFormsBar) {
    SetUpForms();
    int opens = 0;
    TMenuItem* open = Menu->Items()->Items(0)->Items(0);
    open->ShortCut = TextToShortCut("Ctrl+O");
    open->OnClick = [&](TObject*) { ++opens; };
    SetFocus(Child->Handle());
    Pump();
    ASSERT_EQ(GetFocus(), Child->Handle());
    // Alt alone: the main form's bar takes the keys; the walk passes over the child's buttons.
    AltAlone();
    EXPECT_TRUE(Frame->Menus().MenuBarMode());
    EXPECT_EQ(HotItem(), 0);
    Key(VK_LEFT);
    EXPECT_EQ(HotItem(), 1);
    Key(VK_DOWN);
    EXPECT_EQ(OpenMenu(), (std::vector<String>{"Copy"}));
    Key(VK_ESCAPE);
    Key(VK_ESCAPE);
    EXPECT_FALSE(Frame->Menus().MenuBarMode());
    // Alt+letter and the bar menu's shortcuts from inside the child.
    SetFocus(Child->Handle());
    AltKey('F');
    EXPECT_EQ(PressedItem(), 0);
    EXPECT_EQ(OpenMenu(), (std::vector<String>{"Open"}));
    Key(VK_ESCAPE);
    Key(VK_ESCAPE);
    SetFocus(Child->Handle());
    hb->KeyDown(VK_CONTROL);
    hb->KeyPress('O');
    hb->KeyUp(VK_CONTROL);
    Pump();
    EXPECT_EQ(opens, 1);
}

INSTANTIATE_TEST_SUITE_P(PlainAndSkinned, ChildButtonsTest, testing::Bool());

} // namespace
} // namespace vd::test
