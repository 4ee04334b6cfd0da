#pragma once
// What ISO-8859-1 can show for a character it cannot hold: the closest readable text of its
// own characters ("–" as "-", "€" as "EUR", "ł" as "l", Cyrillic letters spelled in Latin ones).
#include <string>

namespace vd::audio {

// The stand-in in UTF-8 (every character of it within ISO-8859-1; empty for a character that
// shows nothing, such as a zero-width space); false when there is none.
bool Latin1StandIn(char32_t cp, std::string& standIn);

// The UTF-8 text with every character beyond ISO-8859-1 replaced by its stand-in, '?' where
// there is none; the result is still UTF-8.
std::string Utf8WithLatin1StandIns(const std::string& utf8);

} // namespace vd::audio
