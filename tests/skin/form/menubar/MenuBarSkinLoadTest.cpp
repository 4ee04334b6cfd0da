// The main menu bar across a load of its skin: rebuilt from the new records, and nothing drawn
// from the old skin's pictures while the load is under way.
#include "MenuBarFixture.h"

#include <vector>

namespace vd::test {
namespace {

TEST_F(MenuBarTest, ASkinLoadRebuildsTheBar) {
    TForm* f = NewBarForm(true);
    Add("&File", {"Open"});
    Add("&Edit", {"Copy"});
    Bar->SetMainMenu(Menu);
    ShowForm(f);
    ASSERT_TRUE(Bar->Item(0)->HasSkinRecord);
    // The same skin again: new objects from the new records, the same items.
    Skin->LoadStoredSkin(Stored.get());
    Pump();
    EXPECT_EQ(Captions(), (std::vector<String>{"&File", "&Edit"}));
    EXPECT_TRUE(Bar->Item(0)->HasSkinRecord);
    EXPECT_EQ(Bar->Height(), 24);
    EXPECT_EQ(BarPixel(Bar->Item(1)->ObjectRect.Left + 1, 3), kItemNormal);
    // A skin without a bar record: the plain look at the default height.
    auto plain = FrameStoredSkin();
    Skin->LoadStoredSkin(plain.get());
    Pump();
    EXPECT_FALSE(Bar->SkinRecordInUse());
    EXPECT_FALSE(Bar->Item(0)->HasSkinRecord);
    EXPECT_EQ(Bar->Height(), 22);
    EXPECT_EQ(BarPixel(Bar->Width() - 10, 10), ColorToRGB(clBtnFace));
    // The height setters apply only to the plain look.
    Bar->SetDefaultHeight(30);
    EXPECT_EQ(Bar->Height(), 30);
    EXPECT_EQ(Bar->Item(0)->ObjectRect.Bottom, 28);
    Skin->LoadStoredSkin(Stored.get());
    Pump();
    EXPECT_EQ(Bar->Height(), 24);
    Bar->SetDefaultHeight(40);
    EXPECT_EQ(Bar->Height(), 24);
}

// The frame tells of its new skin before the controls hear of it; a handler that lets the
// program's messages run then (a wait window, say) has the bar paint. The items of the old skin
// are gone with its pictures: the bar shows its face alone until it re-skins.
TEST_F(MenuBarTest, APaintWhileItsSkinLoadsDrawsNoItemOfTheOldSkin) {
    TForm* f = NewBarForm(true);
    Add("&File", {"Open"});
    Add("&Edit", {"Copy"});
    Bar->SetMainMenu(Menu);
    ShowForm(f);
    const TPoint item{Bar->Item(1)->ObjectRect.Left + 1, 3};
    ASSERT_EQ(BarPixel(item.X, item.Y), kItemNormal);
    std::vector<TColor> during;
    Frame->OnChangeSkinData = [&](TObject*) {
        Bar->Invalidate();
        during.push_back(BarPixel(item.X, item.Y));
    };
    Skin->LoadStoredSkin(Stored.get());
    Frame->OnChangeSkinData = nullptr;
    ASSERT_EQ(during.size(), 1u);
    EXPECT_EQ(during[0], kBarFace) << "an item drawn from the pictures the load freed";
    Bar->Invalidate();
    EXPECT_EQ(BarPixel(item.X, item.Y), kItemNormal) << "re-skinned, the bar shows its items again";
}

} // namespace
} // namespace vd::test
