// Every published property of the skin object, the stored skin and the skin strings reads from
// a form resource.
#include "platform/vcl/FormReader.h"
#include "skin/core/SkinData.h"
#include "skin/core/SkinProperties.h"
#include "skin/core/SkinStoredSkin.h"
#include "skin/core/SkinStrings.h"
#include "tests/support/PublishedProperties.h"
#include "tests/support/VclFixture.h"

#include <string>
#include <vector>

namespace vd::test {
namespace {

// Each test here reads form text in which every object it names is created from the registered
// class names.
class SkinCorePublished : public VclTest {
protected:
    // The base setup runs first. The skin core classes are then registered before any test hands
    // form text naming them to the reader.
    void SetUp() override {
        VclTest::SetUp();
        RegisterSkinCoreClasses();
    }

    // Every form text is prefixed with an empty strings object RS and an empty stored skin St.
    // Rows such as "CompressedStoredSkin = St" and "ResourceStrData = RS" therefore name objects
    // that exist in the same form.
    TForm* Read(const std::string& objects) {
        return ReadTestForm("  object RS: TskResourceStrData\n  end\n"
                            "  object St: TskCompressedStoredSkin\n  end\n" +
                            objects);
    }
};

using Skin = TskSkinData;
using Stored = TskCompressedStoredSkin;
using Strings = TskResourceStrData;

TEST_F(SkinCorePublished, EveryPublishedPropertyIsRead) {
    // Each row gives the class to test, the property line as written in form text, and the check
    // applied to the read object. The string table has no plain getter here, so its row looks up
    // one key instead, and CharSet 204 is compared as a Byte.
    const std::vector<TPublished> rows{
        {"TskSkinData", "EnableSkinEffects = False", Is(&Skin::EnableSkinEffects, false)},
        {"TskSkinData", "CompressedStoredSkin = St", Names(&Skin::CompressedStoredSkin, "St")},
        {"TskSkinData", "ResourceStrData = RS", Names(&Skin::ResourceStrData, "RS")},
        {"TskCompressedStoredSkin", "FileName = 'a.ini'", Is(&Stored::FileName, "a.ini")},
        {"TskCompressedStoredSkin", "CompressedFileName = 'a.skn'", Is(&Stored::CompressedFileName, "a.skn")},
        {"TskCompressedStoredSkin", "Description = 'd'", Is(&Stored::Description, "d")},
        {"TskResourceStrData", "ResStrings = ('MI_CLOSECAPTION=Shut')",
         IsBy<Strings>([](Strings& s) { return s.LookupResString("MI_CLOSECAPTION"); }, "Shut")},
        {"TskResourceStrData", "CharSet = 204", Is(&Strings::CharSet, Byte(204))},
    };
    // CheckPublished returns one message per failing row. Each becomes a separate non-fatal
    // failure, so one bad row never hides the rest.
    for (const std::string& f : CheckPublished(rows, [this](const std::string& text) { return Read(text); }))
        ADD_FAILURE() << f;
}

} // namespace
} // namespace vd::test
