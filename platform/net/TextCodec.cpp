/*
 * Small text helpers, each a single pass over its input that returns a new string: Base64 through
 * OpenSSL's EVP_EncodeBlock, percent-encoding, removal of CR and LF, and trimming of spaces and
 * tabs.
 */
#include "platform/net/TextCodec.h"

#include <openssl/evp.h>

namespace vd::net {

std::string Base64Encode(const std::string& in) {
    // Four output characters for every started group of three input bytes, plus one for the NUL
    // that EVP_EncodeBlock writes; 4 input bytes need 2 groups, so 8 + 1 = 9.
    std::string out(4 * ((in.size() + 2) / 3) + 1, '\0');
    const int n =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                        reinterpret_cast<const unsigned char*>(in.data()), static_cast<int>(in.size()));
    // n counts the encoded characters without the NUL, so this resize drops the terminator.
    out.resize(static_cast<std::size_t>(n));
    return out;
}

std::string UrlEncode(const std::string& in) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : in) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
            c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            // The high nibble comes first, then the low one, so a space (0x20) becomes "%20".
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::string OneLine(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (char c : s)
        if (c != '\r' && c != '\n') out += c;
    return out;
}

std::string TrimSpaces(const std::string& s) {
    std::size_t b = s.find_first_not_of(" \t"), e = s.find_last_not_of(" \t");
    // Both searches fail together on an empty or all-blank string, which gives an empty result.
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

} // namespace vd::net
