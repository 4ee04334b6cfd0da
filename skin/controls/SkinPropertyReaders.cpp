/*
 * Turns form-resource property values into a colour or into one field of a font. ReadColor takes
 * either a raw integer or one of a fixed table of colour identifiers. ReadFontField claims only
 * names of the form "<Prefix>.<Field>", writes that field into the font it is given, and returns
 * false for any other name so the caller can offer the name to other readers.
 */
#include "skin/controls/SkinPropertyReaders.h"

#include "platform/gfx/Color.h"

namespace vd::skinprops {

TColor ReadColor(const TPropValue& v) {
    // An integer value is used as the colour bits unchanged; every other kind of value goes
    // through the identifier table.
    if (v.Kind == TPropValue::vkInt) return static_cast<TColor>(v.Int);
    return Ident<TColor>(v, {{"clBlack", clBlack},         {"clMaroon", clMaroon},
                             {"clGreen", clGreen},         {"clOlive", clOlive},
                             {"clNavy", clNavy},           {"clPurple", clPurple},
                             {"clTeal", clTeal},           {"clGray", clGray},
                             {"clSilver", clSilver},       {"clRed", clRed},
                             {"clLime", clLime},           {"clYellow", clYellow},
                             {"clBlue", clBlue},           {"clFuchsia", clFuchsia},
                             {"clAqua", clAqua},           {"clWhite", clWhite},
                             {"clNone", clNone},           {"clDefault", clDefault},
                             {"clBtnFace", clBtnFace},     {"clBtnShadow", clBtnShadow},
                             {"clBtnText", clBtnText},     {"clBtnHighlight", clBtnHighlight},
                             {"clWindow", clWindow},       {"clWindowText", clWindowText},
                             {"clHighlight", clHighlight}, {"clHighlightText", clHighlightText},
                             {"clGrayText", clGrayText},   {"clInfoBk", clInfoBk},
                             {"clInfoText", clInfoText},   {"clHotLight", clHotLight}});
}

bool ReadFontField(TFont& Font, const char* Prefix, const String& name, const TPropValue& v) {
    const String prefix = String(Prefix) + ".";
    // The dot is part of the match, so with prefix "TitleFont" the name "TitleFont.Size" gives the
    // field "Size", while "TitleFont" alone or "TitleFontX.Size" returns false.
    if (name.compare(0, prefix.size(), prefix) != 0) return false;
    const String field = name.substr(prefix.size());
    if (field == "Name")
        Font.SetName(v.AsString());
    else if (field == "Height")
        Font.SetHeight(Int(v));
    else if (field == "Size")
        Font.SetSize(Int(v));
    else if (field == "Charset")
        Font.SetCharset(static_cast<Byte>(v.AsInt()));
    else if (field == "Color")
        Font.SetColor(ReadColor(v));
    else if (field == "Style") {
        // Style must be written as a set; any other kind of value raises EReadError instead of
        // returning false.
        if (v.Kind != TPropValue::vkSet) throw EReadError("Invalid property value");
        // Starting from no styles makes the set replace the font's current styles rather than add
        // to them, so an empty set clears bold, italic and the rest.
        TFontStyles style = 0;
        for (const String& s : v.Set)
            style |= Ident<TFontStyles>(TPropValue::FromIdent(s), {{"fsBold", fsBold},
                                                                   {"fsItalic", fsItalic},
                                                                   {"fsUnderline", fsUnderline},
                                                                   {"fsStrikeOut", fsStrikeOut}});
        Font.SetStyle(style);
    } else
        return false;
    // Reached only for a recognised field, so true means the name was consumed.
    return true;
}

} // namespace vd::skinprops
