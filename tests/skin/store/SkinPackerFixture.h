/*
 * Gives each packer test its own temporary folder and helpers that write files under it. The
 * fixture holds a TTempDir and the path of its folder. Its helpers write raw bytes or text there
 * and build the full paths passed to the calls under test. A test calls WriteSkinFolder before
 * packing so that the pictures named by kSkinIni and skin.ini itself are all present.
 */
#pragma once
// A skin folder in a temporary folder, written file by file, for the packer's tests.
#include "platform/rtl/String.h"
#include "platform/rtl/Types.h"
#include "skin/store/SkinBmpFile.h"
#include "tests/skin/store/StoreTestUtil.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace vd::test {

namespace fs = std::filesystem;

class SkinPackerTest : public ::testing::Test {
protected:
    // Dir is built from Temp.Path(), so this works only because Temp is declared before Dir and is
    // therefore constructed first.
    SkinPackerTest() : Dir(Temp.Path()) {}

    // Writes in binary mode and replaces any file of that name. The stream is a temporary, so it
    // is closed and flushed at the end of the statement, before the test reads the file back.
    void WriteFile(const std::string& name, const std::vector<Byte>& bytes) {
        std::ofstream(Dir / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), long(bytes.size()));
    }
    // Text goes through the byte writer unchanged, so each \n stays a single byte with no
    // line-ending translation.
    void WriteText(const std::string& name, const std::string& text) {
        WriteFile(name, std::vector<Byte>(text.begin(), text.end()));
    }
    String Path(const std::string& name) const { return (Dir / name).string(); }

    // The folder of kSkinIni: its main picture, mask and one active picture; returns the mask.
    TskBitmap WriteSkinFolder();

    TTempDir Temp;
    fs::path Dir;
};

// The empty inactivepicture value is the one the packer test later finds flagged as absent in the
// unpacked container.
inline const std::string kSkinIni =
    "[VERSION]\nskinname=Packed\n"
    "[PICTURES]\npicture=main.bmp\ninactivepicture=\nmask=mask.bmp\nactivepicturescount=1\n0=pic0.bmp\n"
    "[FORMINFO]\nclientrect=1,1,5,5\n"
    "[SKINOBJECTS]\ncount=0\n"
    "[SKINCONTROLS]\ncount=1\n0=button:button\n"
    "[button]\nskinrect=0,0,3,3\n";

// The main picture is 8 by 6 and pic0 3 by 3, both from CoordBitmap. The mask is 4 by 4, filled
// white, and written with the extra argument 1.
inline TskBitmap SkinPackerTest::WriteSkinFolder() {
    TskBitmap mask(4, 4);
    mask.Fill(skRGB(255, 255, 255));
    WriteFile("main.bmp", WriteBmpImage(CoordBitmap(8, 6)));
    WriteFile("mask.bmp", WriteBmpImage(mask, 1));
    WriteFile("pic0.bmp", WriteBmpImage(CoordBitmap(3, 3, 9)));
    WriteText("skin.ini", kSkinIni);
    return mask;
}

} // namespace vd::test
