/*
 * Decodes, encodes and walks UTF-8 text in characters, with Utf8Decode at the core. Utf8Decode
 * returns a code point and its byte length, and gives U+FFFD with length 1 for any malformed byte.
 * The stepping, counting, copying and cutting helpers all move by Utf8Decode's length. Because
 * that length is never 0 inside the text, every loop advances. Latin-1 conversion goes through the
 * same decoder in one direction and Utf8Encode in the other.
 */
#include "platform/rtl/Utf8.h"

namespace vd {
namespace {

bool IsCont(unsigned char c) {
    // Continuation bytes have the bit pattern 10xxxxxx.
    return (c & 0xC0) == 0x80;
}

} // namespace

char32_t Utf8Decode(std::string_view s, std::size_t pos, std::size_t* size) {
    // A size of 0 marks a position at or past the end.
    if (size) *size = 0;
    if (pos >= s.size()) return 0;
    const auto b0 = static_cast<unsigned char>(s[pos]);
    std::size_t n = 1;
    char32_t cp = 0xFFFD;
    char32_t min = 0;
    if (b0 < 0x80) {
        cp = b0;
    } else if (b0 >= 0xC2 && b0 <= 0xDF) {
        n = 2, cp = b0 & 0x1F, min = 0x80;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        n = 3, cp = b0 & 0x0F, min = 0x800;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        n = 4, cp = b0 & 0x07, min = 0x10000;
    } else {
        if (size) *size = 1;
        return 0xFFFD;
    }
    if (n > 1) {
        // A sequence cut short by the end of the text is treated like a missing continuation byte.
        if (pos + n > s.size()) n = 0;
        for (std::size_t i = 1; n && i < n; ++i) {
            const auto b = static_cast<unsigned char>(s[pos + i]);
            if (!IsCont(b))
                n = 0;
            else
                cp = (cp << 6) | (b & 0x3F);
        }
        // min rejects overlong forms: E0 80 80 decodes to 0, which is below 0x800. Returning size
        // 1 on failure lets the next call start again on the following byte.
        if (n == 0 || cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            if (size) *size = 1;
            return 0xFFFD;
        }
    }
    if (size) *size = n;
    return cp;
}

std::size_t Utf8CharSize(std::string_view s, std::size_t pos) {
    std::size_t n = 0;
    Utf8Decode(s, pos, &n);
    return n;
}

std::size_t Utf8NextChar(std::string_view s, std::size_t pos) {
    if (pos >= s.size()) return s.size();
    return pos + Utf8CharSize(s, pos);
}

std::size_t Utf8PrevChar(std::string_view s, std::size_t pos) {
    if (pos > s.size()) pos = s.size();
    if (pos == 0) return 0;
    // A valid character ends exactly at pos when it starts at most 3 bytes back.
    for (std::size_t back = 2; back <= 4 && back <= pos; ++back) {
        if (!IsCont(static_cast<unsigned char>(s[pos - back + 1]))) break;
        // The candidate is accepted only if it ends exactly at pos, so a valid character that runs
        // past pos is not used.
        if (Utf8CharSize(s, pos - back) == back) return pos - back;
    }
    // A lone or malformed byte counts as one character.
    return pos - 1;
}

std::size_t Utf8Length(std::string_view s) {
    std::size_t count = 0;
    for (std::size_t pos = 0; pos < s.size(); pos = Utf8NextChar(s, pos))
        ++count;
    return count;
}

std::size_t Utf8CharOffset(std::string_view s, std::size_t index) {
    std::size_t pos = 0;
    while (index > 0 && pos < s.size()) {
        pos = Utf8NextChar(s, pos);
        --index;
    }
    return pos;
}

String Utf8Copy(std::string_view s, std::size_t start, std::size_t count) {
    const std::size_t from = Utf8CharOffset(s, start);
    // The offset is measured within the tail after from, so count is relative to start; a start
    // past the end gives an empty string.
    const std::size_t to = from + Utf8CharOffset(s.substr(from), count);
    return String(s.substr(from, to - from));
}

String Utf8Left(std::string_view s, std::size_t maxChars) {
    return Utf8Copy(s, 0, maxChars);
}

String Utf8CutBytes(std::string_view s, std::size_t maxBytes) {
    if (s.size() <= maxBytes) return String(s);
    std::size_t pos = 0;
    for (;;) {
        const std::size_t next = Utf8NextChar(s, pos);
        // For "aé" with maxBytes 2, the step past 'a' gives 1, and the step past 'é' gives 3,
        // which is greater than 2, so the result is "a".
        if (next > maxBytes || next == pos) break;
        pos = next;
    }
    return String(s.substr(0, pos));
}

bool IsValidUtf8(std::string_view s) {
    for (std::size_t pos = 0; pos < s.size();) {
        std::size_t n = 0;
        // A real U+FFFD in the input (three bytes) passes the check; only the size-1 replacement
        // means malformed input.
        if (Utf8Decode(s, pos, &n) == 0xFFFD && n == 1) return false;
        pos += n;
    }
    return true;
}

String Utf8Encode(char32_t cp) {
    // Code points above 0x10FFFF and surrogate code points are encoded as U+FFFD.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
    String out;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        // U+00E9 becomes C3 A9.
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

String Utf8ToLatin1(std::string_view s) {
    String out;
    out.reserve(s.size());
    for (std::size_t pos = 0; pos < s.size();) {
        std::size_t n = 0;
        const char32_t cp = Utf8Decode(s, pos, &n);
        const bool malformed = cp == 0xFFFD && n == 1;
        out += !malformed && cp <= 0xFF ? static_cast<char>(cp) : '?';
        // The loop steps at least one byte, so it always advances.
        pos += n == 0 ? 1 : n;
    }
    return out;
}

String Latin1ToUtf8(std::string_view s) {
    String out;
    // Each Latin-1 byte becomes at most two UTF-8 bytes.
    out.reserve(s.size() * 2);
    for (const char c : s)
        out += Utf8Encode(static_cast<unsigned char>(c));
    return out;
}

} // namespace vd
