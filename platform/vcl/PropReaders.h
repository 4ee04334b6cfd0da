#pragma once
// The one reader of colours and fonts in form resources, for the class library's own tables and
// for the skinned controls' alike.
#include "platform/rtl/Exception.h"
#include "platform/rtl/String.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Font.h"
#include "platform/vcl/PropValue.h"
#include "platform/vcl/PropertyTable.h"

#include <initializer_list>
#include <utility>
#include <vector>

namespace vd {

// The value given by one of the names (in any case); any other name is an error.
template <typename E>
E ReadNamed(const TPropValue& v, std::initializer_list<std::pair<const char*, E>> names) {
    for (const auto& [n, e] : names)
        if (SameText(v.AsIdent(), n)) return e;
    throw EReadError("Invalid property value " + v.Str);
}

// A number, or one of the colour names the resources use (in any case).
TColor ReadColor(const TPropValue& v);
// A set as a resource gives it: the names, from (name, bit) pairs, of the bits it holds, in order.
template <class Names> TPropValue NamedSetValue(unsigned bits, const Names& names) {
    std::vector<String> set;
    for (const auto& [name, bit] : names)
        if (bits & bit) set.push_back(name);
    return TPropValue::FromSet(set);
}

// A set of fsBold, fsItalic, fsUnderline and fsStrikeOut (in any case).
TFontStyles ReadFontStyles(const TPropValue& v);
// The set as a resource gives it: the same names, in that order.
TPropValue FontStylesValue(TFontStyles style);
// "<Prefix>.Name", ".Height", ".Size", ".Style", ".Color", ".Charset" into Font; false for any
// other name. Match says whether the name's case counts, as for the table that holds the font.
bool ReadFontField(TFont& Font, const char* Prefix, const String& name, const TPropValue& v,
                   TNameMatch Match = TNameMatch::Exact);

} // namespace vd
