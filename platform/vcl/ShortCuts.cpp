/*
 * Converts short-cuts between a key plus shift state, the packed word, and text such as "Ctrl+F4".
 * Text is built from a fixed table of key names, from digits and letters as themselves, and from
 * F1 to F24. Parsing peels off modifier prefixes and then scans key codes for one whose name
 * matches the rest. That keeps both directions on the same names.
 */
#include "platform/vcl/ShortCuts.h"

#include "platform/rtl/SysUtils.h"
#include "platform/vcl/PropValue.h"
#include "platform/win/Windows.h"

namespace vd {
namespace {

struct KeyName {
    Word key;
    const char* name;
};
const KeyName kKeyNames[] = {
    {VK_BACK, "BkSp"},  {VK_TAB, "Tab"},     {VK_RETURN, "Enter"}, {VK_ESCAPE, "Esc"}, {VK_SPACE, "Space"},
    {VK_PRIOR, "PgUp"}, {VK_NEXT, "PgDn"},   {VK_END, "End"},      {VK_HOME, "Home"},  {VK_LEFT, "Left"},
    {VK_UP, "Up"},      {VK_RIGHT, "Right"}, {VK_DOWN, "Down"},    {VK_INSERT, "Ins"}, {VK_DELETE, "Del"}};

String KeyToText(Word key) {
    for (const auto& k : kKeyNames)
        if (k.key == key) return k.name;
    // Digit and letter virtual-key codes equal their upper-case characters, so the code itself is
    // the name.
    if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z')) return String(1, static_cast<char>(key));
    // Gives function keys F1 through F24; for example, VK_F1 + 4 gives "F5".
    if (key >= VK_F1 && key <= VK_F1 + 23) return "F" + std::to_string(key - VK_F1 + 1);
    return String();
}

} // namespace

TShortCut ShortCut(Word Key, TShiftState Shift) {
    // A packed word keeps only the low byte for the key, because the high bits are the modifiers.
    // For example, 'A' with ssCtrl gives 0x4041.
    if (Key & 0xFF00) return 0;
    TShortCut r = Key;
    if (Shift & ssShift) r |= scShift;
    if (Shift & ssCtrl) r |= scCtrl;
    if (Shift & ssAlt) r |= scAlt;
    return r;
}

String ShortCutToText(TShortCut sc) {
    // A key outside the names above makes the whole short-cut textless, whatever its modifiers.
    const String name = KeyToText(sc & 0xFF);
    if (name.empty()) return String();
    String r;
    if (sc & scShift) r += "Shift+";
    if (sc & scCtrl) r += "Ctrl+";
    if (sc & scAlt) r += "Alt+";
    return r + name;
}

TShortCut TextToShortCut(const String& Text) {
    TShortCut shift = 0;
    String rest = Text;
    for (;;) {
        auto take = [&](const char* prefix, TShortCut bit) {
            const String p(prefix);
            // The prefix must be followed by something. A bare "Ctrl+" therefore stays in rest and
            // matches no key, giving 0.
            if (rest.size() > p.size() && SameText(rest.substr(0, p.size()), p)) {
                rest = rest.substr(p.size());
                shift |= bit;
                return true;
            }
            return false;
        };
        // Prefixes may come in any order or repeat, and a repeat only sets its bit again.
        if (!take("Shift+", scShift) && !take("Ctrl+", scCtrl) && !take("Alt+", scAlt)) break;
    }
    if (rest.empty()) return 0;
    // The first key whose name equals rest in any case wins. Unnamed keys give empty text and
    // never match, because rest is non-empty here.
    for (Word key = 8; key < 255; ++key)
        if (SameText(KeyToText(key), rest)) return static_cast<TShortCut>(key | shift);
    return 0;
}

TShortCut ReadShortCut(const TPropValue& Value) {
    // A number is used as the packed word itself, cut to its low 16 bits.
    return static_cast<TShortCut>(Value.Kind == TPropValue::vkString ? TextToShortCut(Value.Str)
                                                                     : Value.AsInt());
}

} // namespace vd
