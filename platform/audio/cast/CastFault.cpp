#include "platform/audio/cast/CastFault.h"

#include "platform/audio/AudioErrors.h"

namespace vd::audio {

namespace {

// The longest answer a log line carries whole with the error's text and ", attempt N".
constexpr std::size_t kAnswerChars = 40;
// The longest server name a cause shows: a line of a name that does not resolve keeps its words.
constexpr std::size_t kNameChars = 32;

// One line of printable ASCII, blanks folded, cut to at most maxChars; cut says whether anything
// but blanks was left out.
std::string Printable(const std::string& text, std::size_t maxChars = kAnswerChars, bool* cut = nullptr) {
    std::string out;
    for (char c : text) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (c == '\r' || c == '\n') break;
        const char shown = u < 0x20 || u >= 0x7F ? ' ' : c;
        if (shown == ' ' && (out.empty() || out.back() == ' ')) continue;
        if (out.size() >= maxChars) {
            if (shown == ' ') continue;
            if (cut) *cut = true;
            break;
        }
        out += shown;
    }
    while (!out.empty() && out.back() == ' ')
        out.pop_back();
    return out;
}

// A server name as the user typed it, a long one cut with "…".
std::string ShownName(const std::string& host) {
    bool cut = false;
    const std::string shown = Printable(host, kNameChars, &cut);
    return cut ? shown + "\xE2\x80\xA6" : shown;
}

std::string Seconds(int ms) {
    return std::to_string((ms + 999) / 1000) + " s";
}

bool Contains(const std::string& text, const std::string& lowerWord) {
    std::string lower = text;
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower.find(lowerWord) != std::string::npos;
}

} // namespace

int ConnectFaultCode(net::TNetError error, const net::TConnectFault& fault, const std::string& host,
                     const std::string& where, int timeoutMs, std::string& cause) {
    switch (fault.Kind) {
    case net::TConnectFault::UnknownHost:
        // The address in the stream's settings names no server.
        cause = "the server name \"" + ShownName(host) + "\" is not known";
        return AE_ERROR_ILLPARAM;
    case net::TConnectFault::LookupFailed:
        cause =
            "the server name \"" + ShownName(host) + "\" could not be looked up: " + Printable(fault.Text);
        return AE_ERROR_NONET;
    case net::TConnectFault::Refused:
        // Reached, but nothing listens there: the server is down (or the port is wrong).
        cause = where + ": " + fault.Text;
        return AE_ERROR_FILEFORM;
    case net::TConnectFault::Unreachable:
        cause = where + ": " + fault.Text;
        return AE_ERROR_NONET;
    case net::TConnectFault::Other:
        cause = where + ": " + fault.Text;
        return error == net::TNetError::Timeout ? AE_ERROR_TIMEOUT : AE_ERROR_NONET;
    case net::TConnectFault::None:
        break;
    }
    return HandshakeFaultCode(error, where, timeoutMs, cause);
}

int HandshakeFaultCode(net::TNetError error, const std::string& where, int timeoutMs, std::string& cause) {
    switch (error) {
    case net::TNetError::Timeout:
        cause = where + ": no answer within " + Seconds(timeoutMs);
        return AE_ERROR_TIMEOUT;
    case net::TNetError::Closed:
        cause = where + " closed the connection";
        return AE_ERROR_FILEFORM;
    case net::TNetError::Resolve:
    case net::TNetError::Connect:
        cause = where + ": " + net::NetErrorText(error);
        return AE_ERROR_NONET;
    default:
        cause = where + ": " + net::NetErrorText(error);
        return AE_ERROR_FILEFORM;
    }
}

std::string ServerAnswerText(const std::string& startLine, const std::string& body) {
    std::string line = Printable(startLine);
    // "HTTP/1.0 401 Authentication Required" -> "401 Authentication Required"
    if (line.rfind("HTTP/", 0) == 0 || line.rfind("ICY ", 0) == 0) {
        const std::size_t blank = line.find(' ');
        line = blank == std::string::npos ? std::string() : line.substr(blank + 1);
    }
    std::size_t start = 0;
    while (start < body.size() && (body[start] == '\r' || body[start] == '\n' || body[start] == ' '))
        ++start;
    const std::string first = Printable(body.substr(start));
    // The status says it; the body's sentence only where it still fits, so that a log line with
    // the cause keeps room for its attempt count.
    std::string answer = line.empty() ? first : line;
    if (!line.empty() && !first.empty() && line.size() + 2 + first.size() <= kAnswerChars)
        answer = line + ": " + first;
    return answer.substr(0, kAnswerChars);
}

int HttpRefusalCode(int status, const std::string& startLine, const std::string& body, std::string& cause) {
    const std::string answer = ServerAnswerText(startLine, body);
    cause = answer.empty() ? "the server gave no answer" : "the server answered \"" + answer + "\"";
    if (status == 401) return AE_ERROR_ILLPARAM; // the password
    // The stream's format is what the server refuses.
    if (status == 415 || (status == 403 && Contains(body, "content-type"))) return AE_ERROR_FILEFORM;
    // A mount in use, too many sources: the server is up but will not take this stream now.
    if (status == 403) return AE_ERROR_FILEOPEN;
    return AE_ERROR_FILEFORM;
}

} // namespace vd::audio
