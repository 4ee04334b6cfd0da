/*
 * Tests PackSkinFolder, WriteSknFile, ReadSknFile and ReadWholeFile on files the fixture writes
 * into its temporary folder. A packed folder's compressed bytes are checked, unpacked into the
 * container layout and taken through a .skn file and back. Failing packs must leave the stream's
 * earlier bytes in place. A .skn file whose header or count is bad must fail and leave the stream
 * empty.
 */
#include "skin/store/SkinPacker.h"

#include "skin/store/SkinBmpFile.h"
#include "skin/store/SkinStoredStream.h"
#include "tests/skin/store/SkinPackerFixture.h"
#include "tests/skin/store/StoreTestUtil.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace vd {
namespace {

namespace fs = std::filesystem;
using test::CoordBitmap;
using test::kSkinIni;
using test::SkinPackerTest;

TEST_F(SkinPackerTest, PacksAFolderIntoAContainer) {
    const TskBitmap mask = WriteSkinFolder();

    TskStoredSkinStream stored;
    TskPackResult r = PackSkinFolder(Path("skin.ini"), stored);
    ASSERT_TRUE(r.Ok) << r.Error;
    // The bytes 0x78, 0xDA form a zlib header, the one written for the highest compression level.
    ASSERT_GE(stored.CompressedStream().size(), 2u);
    EXPECT_EQ(stored.CompressedStream()[0], 0x78);
    EXPECT_EQ(stored.CompressedStream()[1], 0xDA);

    std::vector<Byte> container;
    stored.UnpackToStream(container);
    // Version 3, then the main picture's flag 0; the empty inactive picture is flagged 1.
    EXPECT_EQ(std::vector<Byte>(container.begin(), container.begin() + 5),
              (std::vector<Byte>{3, 0, 0, 0, 0}));
    // The next flag follows the 4-byte version, the 1-byte flag and the main picture's bytes, so
    // it sits at offset 5 plus their length. That length is rebuilt from the same 8 by 6 bitmap
    // the fixture wrote.
    const size_t mainSize = WriteBmpImage(CoordBitmap(8, 6)).size();
    EXPECT_EQ(container[5 + mainSize], 1);

    // Through a ".skn" file and back.
    ASSERT_TRUE(WriteSknFile(Path("out.skn"), stored).Ok);
    // A successful write must not leave its .tmp file behind.
    EXPECT_FALSE(fs::exists(Path("out.skn.tmp")));
    TskStoredSkinStream again;
    ASSERT_TRUE(ReadSknFile(Path("out.skn"), again).Ok);
    // Comparing the compressed bytes checks the round trip without unpacking again.
    EXPECT_EQ(again.CompressedStream(), stored.CompressedStream());
}

TEST_F(SkinPackerTest, FailuresKeepTheStoredSkin) {
    TskStoredSkinStream stored;
    // Seeds the stream with three bytes so that any failed pack which touched it would show.
    stored.SetCompressedStream({1, 2, 3});
    // This ini holds only a [VERSION] section.
    WriteText("notskin.ini", "[VERSION]\nskinname=x\n");
    EXPECT_FALSE(PackSkinFolder(Path("notskin.ini"), stored).Ok);
    EXPECT_EQ(stored.CompressedStream(), (std::vector<Byte>{1, 2, 3}));

    WriteText("skin.ini", kSkinIni); // its pictures are missing
    TskPackResult r = PackSkinFolder(Path("skin.ini"), stored);
    EXPECT_FALSE(r.Ok);
    // The error text must name the missing picture file.
    EXPECT_NE(r.Error.find("main.bmp"), String::npos);
    EXPECT_EQ(stored.CompressedStream(), (std::vector<Byte>{1, 2, 3}));

    // A main.bmp that starts with BM but is far too short to be a bitmap fails too, and so does an
    // ini path that does not exist.
    WriteText("main.bmp", "BM but not really a bitmap at all, far too short....");
    EXPECT_FALSE(PackSkinFolder(Path("skin.ini"), stored).Ok);
    EXPECT_FALSE(PackSkinFolder(Path("missing.ini"), stored).Ok);
    EXPECT_EQ(stored.CompressedStream(), (std::vector<Byte>{1, 2, 3}));
}

TEST_F(SkinPackerTest, SknFiles) {
    // Builds .skn bytes from a version and a count, each written by test::PutInt32, followed by
    // the body bytes.
    auto skn = [](int version, int n, std::vector<Byte> body) {
        std::vector<Byte> b;
        test::PutInt32(b, version);
        test::PutInt32(b, n);
        b.insert(b.end(), body.begin(), body.end());
        return b;
    };
    TskStoredSkinStream stored;
    WriteFile("v3.skn", skn(3, 3, {7, 8, 9, 10}));
    ASSERT_TRUE(ReadSknFile(Path("v3.skn"), stored).Ok);
    // The count 3 limits the read to the first three of the four body bytes.
    EXPECT_EQ(stored.CompressedStream(), (std::vector<Byte>{7, 8, 9}));

    WriteFile("v4.skn", skn(4, 3, {7, 8, 9}));
    EXPECT_TRUE(ReadSknFile(Path("v4.skn"), stored).Ok);
    // Version 4 is read as a success but leaves the stream with no data.
    EXPECT_TRUE(stored.IsDataEmpty());

    // Three bad files: a count of 10 with a 2-byte body, a count of -1, and a 2-byte file too
    // short for its header. Each gives the same error and empties the stream.
    for (auto bad : {skn(3, 10, {1, 2}), skn(3, -1, {}), std::vector<Byte>{3, 0}}) {
        WriteFile("bad.skn", bad);
        TskPackResult r = ReadSknFile(Path("bad.skn"), stored);
        EXPECT_FALSE(r.Ok);
        EXPECT_EQ(r.Error, "Stream read error");
        EXPECT_TRUE(stored.IsDataEmpty());
    }
    EXPECT_FALSE(ReadSknFile(Path("nothere.skn"), stored).Ok);
}

TEST_F(SkinPackerTest, AFailedReadIsAnErrorNotAnEmptyFile) {
    // Reads of this regular file fail with EIO.
    fs::create_symlink("/proc/self/mem", Dir / "failing.bmp");
    // bytes starts non-empty, so the empty-file case below proves that ReadWholeFile cleared it.
    std::vector<Byte> bytes{1};
    // A failed read must return false rather than report an empty file.
    EXPECT_FALSE(ReadWholeFile(Path("failing.bmp"), bytes));
    WriteText("empty.bmp", "");
    EXPECT_TRUE(ReadWholeFile(Path("empty.bmp"), bytes));
    EXPECT_TRUE(bytes.empty());
}

} // namespace
} // namespace vd
