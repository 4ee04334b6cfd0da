#pragma once
// Short-cuts: a key with its shift keys in one word, as menu items and actions keep it, and its
// text ("Ctrl+F4") as form resources and menus write it.
#include "platform/rtl/String.h"
#include "platform/rtl/Types.h"
#include "platform/vcl/VclTypes.h"

namespace vd {

struct TPropValue;

using TShortCut = Word;
inline constexpr TShortCut scShift = 0x2000;
inline constexpr TShortCut scCtrl = 0x4000;
inline constexpr TShortCut scAlt = 0x8000;
inline constexpr TShortCut scNone = 0;

// 0 for a key outside the low byte.
TShortCut ShortCut(Word Key, TShiftState Shift);
String ShortCutToText(TShortCut ShortCut); // "Ctrl+F4", "Alt+F4", "Shift+A"; empty for an unnamed key
// Names in any case; 0 for a text that names no key.
TShortCut TextToShortCut(const String& Text);
// A form resource's ShortCut: its text, or the number itself.
TShortCut ReadShortCut(const TPropValue& Value);

} // namespace vd
