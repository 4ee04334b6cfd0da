#include "platform/audio/cast/Latin1StandIns.h"

#include <algorithm>
#include <iterator>
#include <string_view>

#include "platform/rtl/Utf8.h"

namespace vd::audio {

namespace {

// The stand-ins of the code points First, First + 1, ..., separated by '|'.
struct TStandInRun {
    // Runs must ascend by First across kRuns, because the upper_bound in Latin1StandIn relies on
    // that order.
    char32_t First;
    const char* StandIns;
};

// Letters with marks lose them, ligatures and compatibility forms are spelled out, punctuation
// and symbols become their plain relatives, Cyrillic is spelled in Latin letters. Sorted.
const TStandInRun kRuns[] = {
    {0x0100, "A|a|A|a|A|a|C|c|C|c|C|c|C|c|D|d|D|d|E|e|E|e|E|e|E|e|E|e|G|g|G|g|G|g|G|g|H|h|H|h|I|i|I|i|"
             "I|i|I|i|I|i|IJ|ij|J|j|K|k|k|L|l|L|l|L|l|L\xC2\xB7|l\xC2\xB7|L|l|N|n|N|n|N|n"},
    {0x014A, "N|n|O|o|O|o|O|o|OE|oe|R|r|R|r|R|r|S|s|S|s|S|s|S|s|T|t|T|t|T|t|U|u|U|u|U|u|U|u|U|u|U|u|W|"
             "w|Y|y|Y|Z|z|Z|z|Z|z|s|b"},
    {0x0189, "D"},
    {0x0192, "f"},
    {0x0197, "I"},
    {0x01A0, "O|o"},
    {0x01A4, "P"},
    {0x01AF, "U|u"},
    {0x01B5, "Z|z"},
    {0x01C4, "DZ|Dz|dz|LJ|Lj|lj|NJ|Nj|nj|A|a|I|i|O|o|U|u|U|u|U|u|U|u|U|u"},
    {0x01DE, "A|a|A|a|\xC3\x86|\xC3\xA6"},
    {0x01E6, "G|g|K|k|O|o|O|o"},
    {0x01F0, "j|DZ|Dz|dz|G|g"},
    {0x01F8, "N|n|A|a|\xC3\x86|\xC3\xA6|\xC3\x98|\xC3\xB8|A|a|A|a|E|e|E|e|I|i|I|i|O|o|O|o|R|r|R|r|U|u|"
             "U|u|S|s|T|t"},
    {0x021E, "H|h"},
    {0x0226, "A|a|E|e|O|o|O|o|O|o|O|o|Y|y"},
    {0x02B9, "'"},
    {0x02BC, "'"},
    {0x02C6, "^"},
    {0x02DC, "~"},
    {0x0401, "Yo|Dj|Gj|Ye|Dz|I|Yi|J|Lj|Nj|C|Kj"},
    {0x040E, "U|Dz|A|B|V|G|D|E|Zh|Z|I|Y|K|L|M|N|O|P|R|S|T|U|F|Kh|Ts|Ch|Sh|Shch||Y||E|Yu|Ya|a|b|v|g|d|"
             "e|zh|z|i|y|k|l|m|n|o|p|r|s|t|u|f|kh|ts|ch|sh|shch||y||e|yu|ya"},
    {0x0451, "yo|dj|gj|ye|dz|i|yi|j|lj|nj|c|kj"},
    {0x045E, "u|dz"},
    {0x0490, "G|g"},
    {0x1E00, "A|a|B|b|B|b|B|b|C|c|D|d|D|d|D|d|D|d|D|d|E|e|E|e|E|e|E|e|E|e|F|f|G|g|H|h|H|h|H|h|H|h|H|h|"
             "I|i|I|i|K|k|K|k|K|k|L|l|L|l|L|l|L|l|M|m|M|m|M|m|N|n|N|n|N|n|N|n|O|o|O|o|O|o|O|o|P|p|P|p|"
             "R|r|R|r|R|r|R|r|S|s|S|s|S|s|S|s|S|s|T|t|T|t|T|t|T|t|U|u|U|u|U|u|U|u|U|u|V|v|V|v|W|w|W|w|"
             "W|w|W|w|W|w|X|x|X|x|Y|y|Z|z|Z|z|Z|z|h|t|w|y"},
    {0x1E9B, "s"},
    {0x1EA0, "A|a|A|a|A|a|A|a|A|a|A|a|A|a|A|a|A|a|A|a|A|a|A|a|E|e|E|e|E|e|E|e|E|e|E|e|E|e|E|e|I|i|I|i|"
             "O|o|O|o|O|o|O|o|O|o|O|o|O|o|O|o|O|o|O|o|O|o|O|o|U|u|U|u|U|u|U|u|U|u|U|u|U|u|Y|y|Y|y|Y|y|"
             "Y|y"},
    {0x2000, " | | | | | | | | | | |||"},
    {0x2010, "-|-|-|-|-|-"},
    {0x2017, " |'|'|'|'|\"|\"|\"|\"|+|+|\xC2\xB7"},
    {0x2024, ".|..|...|\xC2\xB7"},
    {0x202F, " |%"},
    {0x2032, "'|\""},
    {0x2039, "<|>"},
    {0x203C, "!!"},
    {0x203E, " "},
    {0x2044, "/"},
    {0x2047, "??|?!|!?"},
    {0x205F, " |"},
    {0x2070, "0|i"},
    {0x2074, "4|5|6|7|8|9|+"},
    {0x207C, "=|(|)|n|0|1|2|3|4|5|6|7|8|9|+"},
    {0x208C, "=|(|)"},
    {0x2090, "a|e|o|x"},
    {0x2095, "h|k|l|m|n|p|s|t"},
    {0x20A4, "\xC2\xA3"},
    {0x20A8, "Rs|KRW"},
    {0x20AC, "EUR"},
    {0x20B4, "UAH"},
    {0x20B9, "INR"},
    {0x20BD, "RUB"},
    {0x2100, "a/c|a/s|C|\xC2\xB0"
             "C"},
    {0x2105, "c/o|c/u"},
    {0x2109, "\xC2\xB0"
             "F|g|H|H|H|h"},
    {0x2110, "I|I|L|l"},
    {0x2115, "N|No"},
    {0x2119, "P|Q|R|R|R"},
    {0x2120, "SM|TEL|TM"},
    {0x2124, "Z"},
    {0x2128, "Z"},
    {0x212A, "K|A|B|C"},
    {0x212F, "e|E|F"},
    {0x2133, "M|o"},
    {0x2139, "i"},
    {0x213B, "FAX"},
    {0x2145, "D|d|e|i|j"},
    {0x2190, "<-"},
    {0x2192, "->"},
    {0x2194, "<->"},
    {0x2212, "-"},
    {0x2248, "~"},
    {0x2260, "!="},
    {0x2264, "<=|>="},
    {0x2605, "*|*"},
    {0x2665, "<3"},
    {0x266A, "*|*"},
    {0x2713, "v"},
    {0xFB00, "ff|fi|fl|ffi|ffl|st|st"},
    {0xFEFF, ""},
    {0xFF01, "!|\"|#|$|%|&|'|(|)|*|+|,|-|.|/|0|1|2|3|4|5|6|7|8|9|:|;|<|=|>|?|@|A|B|C|D|E|F|G|H|I|J|K|"
             "L|M|N|O|P|Q|R|S|T|U|V|W|X|Y|Z|[|\\|]|^|_|`|a|b|c|d|e|f|g|h|i|j|k|l|m|n|o|p|q|r|s|t|u|v|"
             "w|x|y|z|{|||}|~"},
};

} // namespace

bool Latin1StandIn(char32_t cp, std::string& standIn) {
    // The last run that starts at or before cp.
    const auto next = std::upper_bound(std::begin(kRuns), std::end(kRuns), cp,
                                       [](char32_t c, const TStandInRun& r) { return c < r.First; });
    // A cp below every run's First has no candidate.
    if (next == std::begin(kRuns)) return false;
    const TStandInRun& run = *std::prev(next);
    std::string_view rest = run.StandIns;
    // For example, with StandIns "A|a|B" and First F, cp F+1 skips "A|" and returns "a". For cp
    // F+3, the walk reaches the last entry, finds no bar and returns false.
    for (char32_t at = run.First;; ++at) {
        const std::size_t bar = rest.find('|');
        if (at == cp) {
            // substr(0, npos) takes the whole rest when the entry is the last one.
            standIn.assign(rest.substr(0, bar));
            return true;
        }
        if (bar == std::string_view::npos) return false;
        rest.remove_prefix(bar + 1);
    }
}

std::string Utf8WithLatin1StandIns(const std::string& utf8) {
    std::string out, standIn;
    out.reserve(utf8.size());
    for (std::size_t pos = 0; pos < utf8.size();) {
        std::size_t size = 0;
        const char32_t cp = Utf8Decode(utf8, pos, &size);
        // A step that consumes no bytes ends the loop, so the text from there on is dropped
        // instead of being looped on forever.
        if (size == 0) break;
        if (cp <= 0xFF) {
            // Characters up to U+00FF keep their own UTF-8 bytes; only characters above U+00FF are
            // replaced.
            out.append(utf8, pos, size);
        } else if (Latin1StandIn(cp, standIn)) {
            out += standIn;
        } else {
            out += '?';
        }
        pos += size;
    }
    return out;
}

} // namespace vd::audio
