// A folder packed by the packer loads as a skin, each picture and record in its place.
#include "skin/core/SkinData.h"
#include "skin/core/SkinStoredSkin.h"
#include "skin/store/SkinBmpFile.h"
#include "skin/store/SkinPacker.h"

#include "SkinTestUtil.h"
#include "tests/skin/store/SkinPackerFixture.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

using test::CoordBitmap;
using test::SkinPackerTest;

TEST_F(SkinPackerTest, APackedFolderLoadsAsASkin) {
    const TskBitmap mask = WriteSkinFolder();

    TskCompressedStoredSkin stored;
    TskPackResult r = PackSkinFolder(Path("skin.ini"), stored);
    ASSERT_TRUE(r.Ok) << r.Error;
    TskSkinData skin;
    skin.LoadStoredSkin(&stored);
    ASSERT_FALSE(skin.Empty()) << skin.LastLoadError();
    EXPECT_EQ(skin.Picture, CoordBitmap(8, 6));
    EXPECT_TRUE(skin.InactivePicture.Empty());
    EXPECT_EQ(skin.Mask, mask);
    EXPECT_EQ(*skin.ActivePicture(0), CoordBitmap(3, 3, 9));
    EXPECT_EQ(skin.IndexOfControlRecord("button"), 0);
    EXPECT_EQ(skin.skinname, "Packed");
}

} // namespace
} // namespace vd
