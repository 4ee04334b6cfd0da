#pragma once
// The character set a server reads a stream's texts (name, genre, description, title) in. The
// program holds them in UTF-8. Icecast and the Shoutcast v1 protocol read Ogg streams' texts as
// UTF-8 and every other stream's as ISO-8859-1 (the ICY tradition; a header cannot name another
// set, and a Shoutcast v1 title update cannot either), unless the server was set to read UTF-8.
// Shoutcast v2 carries UTF-8 throughout.
#include <string>

namespace vd::audio {

enum class TTextSet { Latin1, Utf8 };

// The set of an Icecast mount or a Shoutcast v1 stream of this content type; UTF-8 for every
// type when the user said the server reads UTF-8.
TTextSet StreamTextSet(const std::string& contentType, bool utf8 = false);

// The text as UTF-8: text that is not valid UTF-8 came from an 8-bit source and is read as
// ISO-8859-1.
std::string AsUtf8(const std::string& text);
// The text's bytes in the set; a character the set cannot carry becomes its closest readable
// stand-in ("–" as "-", "€" as "EUR"), '?' where there is none.
std::string TextInSet(const std::string& text, TTextSet set);
// As UTF-8, with what the set cannot carry made its stand-in: for an update that declares UTF-8 to a
// server that stores the set.
std::string Utf8CarriedBy(const std::string& text, TTextSet set);

} // namespace vd::audio
