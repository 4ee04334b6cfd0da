// Skin messages: the loading skin's controls reset before the load and re-skinned after it, the
// caption objects rebuilt, the minimum size taken and a failed load leaving the plain frame.
#include "FrameFixture.h"

#include "skin/controls/SkinControl.h"
#include "skin/form/frame/base/SkinComponent.h"
#include "skin/form/frame/parts/FrameGeometry.h"

#include <vector>

namespace vd::test {
namespace {

class CountingControl : public TskSkinControl {
public:
    using TskSkinControl::TskSkinControl;
    void ChangeSkinData() override {
        ++Changes;
        TskSkinControl::ChangeSkinData();
    }
    void ResetSkinIndex() override {
        ++Resets;
        TskSkinControl::ResetSkinIndex();
    }
    int Changes = 0, Resets = 0;
};

class CountingComponent : public TskSkinComponent {
public:
    using TskSkinComponent::TskSkinComponent;
    void BeforeChangeSkinData() override { ++Before; }
    void ChangeSkinData() override { ++After; }
    int Before = 0, After = 0;
};

TEST_F(FrameTest, SkinMessagesRebuildObjectsAndReskinControls) {
    TForm* f = NewFrameForm(true);
    ShowForm(f);
    auto* mine = new CountingControl(f);
    mine->SetParent(f);
    mine->SetSkinData(Skin);
    auto* panel = new TskSkinControl(f);
    panel->SetParent(f);
    auto* nested = new CountingControl(f);
    nested->SetParent(panel);
    auto* comp = new CountingComponent(f);
    // Another skin object owned by another form: this frame keeps its objects, but its controls
    // that use the loading skin are re-skinned.
    TForm* other = NewFrameForm(false, {500, 100, 700, 300});
    auto* otherSkin = new TskSkinData(other);
    nested->SetSkinData(otherSkin);
    mine->Changes = mine->Resets = nested->Changes = nested->Resets = 0;
    const size_t objects = GetSkinForm(f)->Objects().Count();
    ASSERT_EQ(objects, 6u);
    auto stored = FrameStoredSkin();
    otherSkin->LoadStoredSkin(stored.get());
    TskSkinForm* frame = GetSkinForm(f);
    EXPECT_EQ(frame->Objects().Count(), objects);
    EXPECT_EQ(nested->Resets, 0); // only a frame's own skin resets its controls first
    EXPECT_EQ(nested->Changes, 1);
    EXPECT_EQ(mine->Changes, 0);
    EXPECT_EQ(comp->Before, 0);
    EXPECT_EQ(comp->After, 1);
    // Its own skin: objects rebuilt, every control using it re-skinned.
    int before = 0, after = 0;
    frame->OnBeforeChangeSkinData = [&](TObject*) { ++before; };
    frame->OnAfterChangeSkinData = [&](TObject*) { ++after; };
    Skin->LoadStoredSkin(Stored.get());
    EXPECT_EQ(before, 1);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(mine->Resets, 1);
    EXPECT_EQ(mine->Changes, 1);
    EXPECT_EQ(comp->Before, 1);
    EXPECT_EQ(frame->Objects().Count(), objects);
    EXPECT_TRUE(frame->SkinInUse());
}

TEST_F(FrameTest, SkinLoadGrowsAFormToTheMinimumAndKeepsARolledUpCaption) {
    TForm* f = NewFrameForm(false, {100, 100, 150, 110});
    ShowForm(f);
    Skin = new TskSkinData(f);
    Stored = FrameStoredSkin();
    Skin->LoadStoredSkin(Stored.get());
    Frame->SetSkinData(Skin);
    EXPECT_EQ(f->Width(), 120); // the plain frame's minimum, above the skin's 100
    EXPECT_EQ(f->Height(), 28);
    // A failed load leaves an empty skin: the plain frame with its six default buttons.
    auto broken = std::make_unique<TskCompressedStoredSkin>();
    broken->SetCompressedStream({1, 2, 3});
    Skin->LoadStoredSkin(broken.get());
    EXPECT_FALSE(Frame->SkinInUse());
    EXPECT_EQ(Frame->Objects().Count(), 6u);
    EXPECT_FALSE(Frame->Geometry().HasRegion());
}

// A control of the loading skin holds no record of it from the moment the load starts: the
// records and pictures it names are the old skin's, freed by the load, until the re-skin after
// it looks its record up again. Straight on the form and inside a plain panel.
TEST_F(FrameTest, ControlsOfTheLoadingSkinHoldNoRecordWhileItLoads) {
    TForm* f = NewFrameForm(true);
    ShowForm(f);
    Stored = FrameStoredSkin(FrameSkinIni() +
                             "[SKINCONTROLS]\r\ncount=1\r\n0=probe:panel\r\n[probe]\r\npictureindex=0\r\n"
                             "skinrect=0,0,20,20\r\n");
    Skin->LoadStoredSkin(Stored.get());
    auto* direct = new TskSkinControl(f);
    direct->SetParent(f);
    auto* panel = new TskSkinControl(f);
    panel->SetParent(f);
    auto* nested = new TskSkinControl(f);
    nested->SetParent(panel);
    for (TskSkinControl* c : {direct, nested}) {
        c->SetSkinDataName("probe");
        c->SetSkinData(Skin);
        ASSERT_TRUE(c->Skinned());
    }
    std::vector<int> loading;
    Frame->OnBeforeChangeSkinData = [&](TObject*) { loading = {direct->SkinIndex(), nested->SkinIndex()}; };
    Skin->LoadStoredSkin(Stored.get());
    EXPECT_EQ(loading, (std::vector<int>{-1, -1}));
    EXPECT_TRUE(direct->Skinned());
    EXPECT_TRUE(nested->Skinned());
}
} // namespace
} // namespace vd::test
