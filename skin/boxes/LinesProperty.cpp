/*
 * Fills a string list from a form resource value. A list value replaces the lines with its string
 * items, one text is split into lines by SetText, and any other kind leaves the target alone and
 * returns false.
 */
#include "skin/boxes/LinesProperty.h"

#include "platform/vcl/PropValue.h"

namespace vd {

bool ReadStringsProperty(TStrings& Target, const TPropValue& Value) {
    if (Value.Kind == TPropValue::vkList) {
        Target.BeginUpdate();
        Target.Clear();
        // Items of other kinds are skipped, so a mixed list still returns true.
        for (const TPropValue& line : Value.List)
            if (line.Kind == TPropValue::vkString) Target.Add(line.AsString());
        Target.EndUpdate();
        return true;
    }
    if (Value.Kind == TPropValue::vkString) {
        Target.SetText(Value.AsString());
        return true;
    }
    return false;
}

} // namespace vd
