/*
 * Checks the UTF-8 helpers on Mixed, one character each of one to four bytes: counting, stepping
 * forward and back, cutting by bytes or by characters, validating, encoding and decoding, and
 * converting to and from ISO-8859-1. Each malformed byte counts as one character, so every helper
 * keeps going over bad input instead of stopping.
 */
#include "platform/rtl/Utf8.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

// "a", "ä" (2 bytes), "€" (3 bytes), "𝄞" (4 bytes)
const String Mixed = "a\xC3\xA4\xE2\x82\xAC\xF0\x9D\x84\x9E";

TEST(Utf8, CountsAndStepsOverWholeCharacters) {
    EXPECT_EQ(Utf8Length(Mixed), 4u);
    EXPECT_EQ(Utf8Length(""), 0u);
    std::size_t pos = 0;
    std::vector<std::size_t> starts;
    while (pos < Mixed.size()) {
        starts.push_back(pos);
        pos = Utf8NextChar(Mixed, pos);
    }
    // Each start sits after the lengths before it: 0, then 0+1, 1+2 and 3+3.
    EXPECT_EQ(starts, (std::vector<std::size_t>{0, 1, 3, 6}));
    EXPECT_EQ(Utf8PrevChar(Mixed, Mixed.size()), 6u);
    EXPECT_EQ(Utf8PrevChar(Mixed, 6), 3u);
    EXPECT_EQ(Utf8PrevChar(Mixed, 3), 1u);
    EXPECT_EQ(Utf8PrevChar(Mixed, 1), 0u);
    // Stepping back from 0 stays at 0.
    EXPECT_EQ(Utf8PrevChar(Mixed, 0), 0u);
}

TEST(Utf8, CutsNeverSplitASequence) {
    struct TCase {
        std::size_t MaxBytes;
        const char* Want;
    };
    // Each cut keeps the longest run of whole characters that fits. With 2 bytes, "a" takes 1 and
    // "ä" would need 2 more, so only "a" is kept.
    const TCase cases[] = {{0, ""},
                           {1, "a"},
                           {2, "a"},
                           {3, "a\xC3\xA4"},
                           {5, "a\xC3\xA4"},
                           {6, "a\xC3\xA4\xE2\x82\xAC"},
                           {9, "a\xC3\xA4\xE2\x82\xAC"},
                           {10, "a\xC3\xA4\xE2\x82\xAC\xF0\x9D\x84\x9E"},
                           {99, "a\xC3\xA4\xE2\x82\xAC\xF0\x9D\x84\x9E"}};
    for (const TCase& c : cases)
        EXPECT_EQ(Utf8CutBytes(Mixed, c.MaxBytes), c.Want) << c.MaxBytes;
    EXPECT_EQ(Utf8Left(Mixed, 2), "a\xC3\xA4");
    // Utf8Copy counts characters from 0, so (1, 2) takes "ä" and "€". A count past the end stops
    // at the end, and a start past the end gives "".
    EXPECT_EQ(Utf8Copy(Mixed, 1, 2), "\xC3\xA4\xE2\x82\xAC");
    EXPECT_EQ(Utf8Copy(Mixed, 3, 9), "\xF0\x9D\x84\x9E");
    EXPECT_EQ(Utf8Copy(Mixed, 9, 1), "");
}

TEST(Utf8, MalformedBytesCountAsOneCharacterEach) {
    // Each string is invalid in its own way, and each is made only of bytes that count as single
    // characters.
    const String bad[] = {"\xC3",     "\xE2\x82",     "\xF0\x9D\x84",     "\x80\x80",
                          "\xC0\xAF", "\xED\xA0\x80", "\xF5\x80\x80\x80", "\xFF"};
    for (const String& s : bad) {
        EXPECT_FALSE(IsValidUtf8(s));
        EXPECT_EQ(Utf8Length(s), s.size());
        EXPECT_EQ(Utf8PrevChar(s, s.size()), s.size() - 1);
    }
    EXPECT_TRUE(IsValidUtf8(Mixed));
    // A truncated sequence at the end of otherwise good text.
    const String cut = Mixed.substr(0, 8);
    // Six bytes give three characters, and the two left over from the cut four-byte character
    // count one each: 3 + 2 = 5.
    EXPECT_EQ(Utf8Length(cut), 5u);
    // Since no whole sequence is split, nothing is dropped from the cut text.
    EXPECT_EQ(Utf8CutBytes(cut, 8), cut);
}

TEST(Utf8, EncodeAndDecodeRoundTrip) {
    for (char32_t cp : {U'A', U'\u00E4', U'\u20AC', U'\U0001D11E', U'\uFFFD'}) {
        const String s = Utf8Encode(cp);
        std::size_t n = 0;
        // Utf8Decode also reports through n how many bytes it used.
        EXPECT_EQ(Utf8Decode(s, 0, &n), cp);
        EXPECT_EQ(n, s.size());
    }
    // A surrogate cannot be encoded, so the bytes of U+FFFD come out instead.
    EXPECT_EQ(Utf8Encode(0xD800), "\xEF\xBF\xBD");
}

TEST(Utf8, Latin1KeepsWhatItCarriesAndShowsWhatItLoses) {
    struct {
        String Utf8, Latin1;
    } const cases[] = {
        {"Radio", "Radio"},
        {"\xC3\x9Cn\xC3\xAF c\xC3\xB8 \xC3\xBF", "\xDCn\xEF c\xF8 \xFF"}, // Ü ï ø ÿ: the last one carried
        {"a \xE2\x80\x93 \xE2\x82\xAC", "a ? ?"},                         // – and € are beyond U+00FF
        {"\xF0\x9D\x84\x9E!", "?!"},                                      // four bytes, one character
        {"x\xC3", "x?"},                                                  // a cut sequence
        {"\xFF\xFE", "??"},                                               // malformed bytes
    };
    for (const auto& c : cases) {
        // Characters up to U+00FF become one byte. Any other character, and each malformed byte,
        // becomes one '?'.
        EXPECT_EQ(Utf8ToLatin1(c.Utf8), c.Latin1) << c.Utf8;
    }
    EXPECT_EQ(Latin1ToUtf8("\xDCn\xEF ?"), "\xC3\x9Cn\xC3\xAF ?");
    String all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    // All 256 byte values survive the trip through UTF-8 and back.
    EXPECT_EQ(Utf8ToLatin1(Latin1ToUtf8(all)), all) << "every ISO-8859-1 text comes back";
}

} // namespace
} // namespace vd
