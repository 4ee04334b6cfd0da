// Colours and fonts in form resources are read by one reader, for plain and skinned controls.
#include "platform/vcl/PropReaders.h"
#include "platform/gfx/Color.h"
#include "platform/rtl/Exception.h"

#include <gtest/gtest.h>

namespace vd::test {
namespace {

// A whole number is used as the colour as it is. An identifier is matched against the colour names
// in any case, so "CLWINDOWTEXT" is read. An unknown name throws EReadError, and so does a known
// name given as a string, because a string is not an identifier.
TEST(PropReaders, ColourIsANumberOrANameInAnyCase) {
    const struct {
        TPropValue Value;
        TColor Colour;
    } cases[] = {
        {TPropValue::FromInt(0x123456), TColor(0x123456)},
        {TPropValue::FromIdent("clBtnFace"), clBtnFace},
        {TPropValue::FromIdent("CLWINDOWTEXT"), clWindowText},
        {TPropValue::FromIdent("clMaroon"), clMaroon},
        {TPropValue::FromIdent("clInactiveCaptionText"), clInactiveCaptionText},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadColor(c.Value), c.Colour) << c.Value.Str;
    EXPECT_THROW(ReadColor(TPropValue::FromIdent("clNoSuchColour")), EReadError);
    EXPECT_THROW(ReadColor(TPropValue::FromString("clRed")), EReadError);
}

// ReadFontField returns true only for a name made of the given prefix and a known font field, and
// it writes that field. Style items also match in any case, as "FSITALIC" shows.
TEST(PropReaders, FontFieldsGoUnderTheirPrefixOnly) {
    TFont font;
    EXPECT_TRUE(ReadFontField(font, "Font", "Font.Name", TPropValue::FromString("Sans")));
    EXPECT_TRUE(ReadFontField(font, "Font", "Font.Height", TPropValue::FromInt(-13)));
    EXPECT_TRUE(ReadFontField(font, "Font", "Font.Color", TPropValue::FromIdent("clRed")));
    EXPECT_TRUE(ReadFontField(font, "Font", "Font.Style", TPropValue::FromSet({"fsBold", "FSITALIC"})));
    EXPECT_EQ(font.Name(), "Sans");
    EXPECT_EQ(font.Height(), -13);
    EXPECT_EQ(font.Color(), clRed);
    EXPECT_EQ(font.Style(), TFontStyles(fsBold | fsItalic));

    // A name under another prefix, or an unknown field such as Pitch, returns false and leaves the
    // font alone, so Name stays "Sans". A style item nobody knows throws EReadError instead of
    // being dropped.
    EXPECT_FALSE(ReadFontField(font, "Font", "DefaultFont.Name", TPropValue::FromString("Serif")));
    EXPECT_FALSE(ReadFontField(font, "Font", "Font.Pitch", TPropValue::FromInt(1)));
    EXPECT_EQ(font.Name(), "Sans");
    EXPECT_THROW(ReadFontField(font, "Font", "Font.Style", TPropValue::FromSet({"fsWide"})), EReadError);
}

// With Exact, the prefix and the field must match in case too. IgnoreCase relaxes only the case:
// the whole name must still match, so "Font.Heights" and "Fon" are refused. The height starts at
// -10, so a refused name is proved to have written nothing.
TEST(PropReaders, FontFieldNamesTakeAnyCaseOnlyWhenAsked) {
    const struct {
        const char* Name;
        TNameMatch Match;
        bool Read;
    } cases[] = {
        {"Font.Height", TNameMatch::Exact, true},      {"font.Height", TNameMatch::Exact, false},
        {"Font.HEIGHT", TNameMatch::Exact, false},     {"font.height", TNameMatch::IgnoreCase, true},
        {"FONT.Height", TNameMatch::IgnoreCase, true}, {"Font.Heights", TNameMatch::IgnoreCase, false},
        {"Fon", TNameMatch::IgnoreCase, false},        {"DefaultFont.Height", TNameMatch::IgnoreCase, false},
    };
    for (const auto& c : cases) {
        TFont font;
        font.SetHeight(-10);
        EXPECT_EQ(ReadFontField(font, "Font", c.Name, TPropValue::FromInt(-20), c.Match), c.Read) << c.Name;
        EXPECT_EQ(font.Height(), c.Read ? -20 : -10) << c.Name;
    }
}

} // namespace
} // namespace vd::test
