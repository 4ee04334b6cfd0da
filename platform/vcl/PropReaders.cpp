/*
 * Turns form-resource property values into colours and font settings and back. ReadColor accepts a
 * number or a colour name, and font styles go through one name table in both directions, so
 * reading and writing use the same names in the same order. ReadFontField takes a name of the form
 * "Prefix.Field" and calls the matching TFont setter. Bad values surface as EReadError.
 */
#include "platform/vcl/PropReaders.h"

#include "platform/gfx/Color.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"

#include <initializer_list>
#include <string_view>
#include <utility>

namespace vd {

namespace {

// The one table for both directions: ReadFontStyles looks names up in it, and FontStylesValue
// writes set bits in this order.
const std::initializer_list<std::pair<const char*, TFontStyles>> kFontStyles = {
    {"fsBold", fsBold}, {"fsItalic", fsItalic}, {"fsUnderline", fsUnderline}, {"fsStrikeOut", fsStrikeOut}};

} // namespace

TColor ReadColor(const TPropValue& v) {
    // Integers pass through without any range check; any other value must be one of the names
    // below, matched in any case.
    if (v.Kind == TPropValue::vkInt) return static_cast<TColor>(v.Int);
    return ReadNamed<TColor>(v, {{"clBlack", clBlack},
                                 {"clMaroon", clMaroon},
                                 {"clGreen", clGreen},
                                 {"clOlive", clOlive},
                                 {"clNavy", clNavy},
                                 {"clPurple", clPurple},
                                 {"clTeal", clTeal},
                                 {"clGray", clGray},
                                 {"clSilver", clSilver},
                                 {"clRed", clRed},
                                 {"clLime", clLime},
                                 {"clYellow", clYellow},
                                 {"clBlue", clBlue},
                                 {"clFuchsia", clFuchsia},
                                 {"clAqua", clAqua},
                                 {"clWhite", clWhite},
                                 {"clNone", clNone},
                                 {"clDefault", clDefault},
                                 {"clBtnFace", clBtnFace},
                                 {"clBtnShadow", clBtnShadow},
                                 {"clBtnText", clBtnText},
                                 {"clBtnHighlight", clBtnHighlight},
                                 {"clWindow", clWindow},
                                 {"clWindowText", clWindowText},
                                 {"clHighlight", clHighlight},
                                 {"clHighlightText", clHighlightText},
                                 {"clGrayText", clGrayText},
                                 {"clInfoBk", clInfoBk},
                                 {"clInfoText", clInfoText},
                                 {"clHotLight", clHotLight},
                                 {"clCaptionText", clCaptionText},
                                 {"clInactiveCaptionText", clInactiveCaptionText}});
}

TFontStyles ReadFontStyles(const TPropValue& v) {
    if (v.Kind != TPropValue::vkSet) throw EReadError("Invalid property value");
    // Starts from no styles and ORs in each member, so an empty set gives 0 and an unknown member
    // throws.
    TFontStyles style = 0;
    for (const String& s : v.Set)
        style |= ReadNamed<TFontStyles>(TPropValue::FromIdent(s), kFontStyles);
    return style;
}

TPropValue FontStylesValue(TFontStyles style) {
    return NamedSetValue(style, kFontStyles);
}

bool ReadFontField(TFont& Font, const char* Prefix, const String& name, const TPropValue& v,
                   TNameMatch Match) {
    // Exact compares bytes, while any other Match ignores case through SameText.
    const auto same = [Match](std::string_view a, std::string_view b) {
        return Match == TNameMatch::Exact ? a == b : SameText(a, b);
    };
    const String prefix = String(Prefix) + ".";
    // Requires the prefix plus a dot: with Prefix "Font", "Font.Color" yields field "Color", and
    // "Fonts" or "Font" alone gives false.
    if (name.size() < prefix.size() || !same(std::string_view(name).substr(0, prefix.size()), prefix))
        return false;
    const std::string_view field = std::string_view(name).substr(prefix.size());
    if (same(field, "Name"))
        Font.SetName(v.AsString());
    else if (same(field, "Height"))
        Font.SetHeight(static_cast<int>(v.AsInt()));
    else if (same(field, "Size"))
        Font.SetSize(static_cast<int>(v.AsInt()));
    else if (same(field, "Charset"))
        Font.SetCharset(static_cast<Byte>(v.AsInt()));
    else if (same(field, "Color"))
        Font.SetColor(ReadColor(v));
    else if (same(field, "Style"))
        Font.SetStyle(ReadFontStyles(v));
    else
        return false;
    // True means the name was handled; false lets the caller try other tables.
    return true;
}

} // namespace vd
