// The multiple-document main form's client window: its chained procedure, its background and
// what transparent controls see of it; a child's system menu through the main form's frame.
#include "tests/skin/form/frame/MDIFrameFixture.h"

namespace vd::test {
namespace {

// A child shows its system menu through the main form's frame; with no such frame, none at all.
TEST_F(MDIFrameTest, AChildWithoutAMainFrameShowsNoSystemMenu) {
    MakeMain(false);
    TForm* c = NewChild("Child1", "One");
    TskSkinForm* childFrame = GetSkinForm(c);
    childFrame->Menus().PopupSystemMenu(c->Left() + 30, c->Top() + 30);
    Pump();
    EXPECT_TRUE(MainFrame->Menus().SkinMenu()->MenuVisible());
    EXPECT_FALSE(childFrame->Menus().SkinMenu()->MenuVisible());
    MainFrame->Menus().SkinMenu()->CloseMenu();
    Pump();
    MainFrame->Free();
    MainFrame = nullptr;
    childFrame->Menus().PopupSystemMenu(c->Left() + 30, c->Top() + 30);
    Pump();
    EXPECT_FALSE(childFrame->Menus().SkinMenu()->MenuVisible());
    EXPECT_FALSE(childFrame->Menus().MenuOpen());
    FreeMain();
}

TEST_F(MDIFrameTest, ClientWindowBackgroundFollowsTheWallpaperIndex) {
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
    EXPECT_EQ(SendMessage(client, WM_NCCALCSIZE, 0, reinterpret_cast<LPARAM>(&r)), 0);
    EXPECT_EQ(r, (TRect{0, 0, 100, 80}));
    EXPECT_EQ(SendMessage(client, WM_NCACTIVATE, 0, 0), 1);
    EXPECT_EQ(SendMessage(client, WM_NCPAINT, 1, 0), 0);
    // Activation is still the class library's.
    Main->Next();
    EXPECT_EQ(Active(), a);
    // A frame that goes gives the client its procedure back: the plain workspace again.
    EXPECT_EQ(ClientPixel(400, 300), Rgb(kClientPiece));
    MainFrame->Free();
    MainFrame = nullptr;
    RedrawWindow(client, nullptr, RDW_ERASE | RDW_INVALIDATE);
    EXPECT_EQ(ClientPixel(400, 300), Rgb(clAppWorkSpace));
    Main->Next();
    EXPECT_EQ(Active(), b);
}

TEST_F(MDIFrameTest, TransparentControlsOnAMultipleDocumentFormSeeTheClientBackground) {
    MakeMain(true, "mdibgpictureindex=0\r\n");
    // Any control on the form: its parent background is the client window's.
    auto* panel = new TskSkinMDITabsBar(Main);
    panel->SetParent(Main);
    panel->SetBounds(0, 0, 40, 20);
    UniqueDC dc(CreateCompatibleDC(nullptr));
    UniqueBitmap bmp(new GdiBitmap(20, 10, 24));
    SelectObject(dc.Get(), bmp.Get());
    PaintParentBackground(panel, dc.Get());
    EXPECT_EQ(GetPixel(dc.Get(), 5, 5) & 0xFFFFFF, Rgb(kBtnNormal));
}

} // namespace
} // namespace vd::test
