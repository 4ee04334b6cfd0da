/*
 * Opens a Shoutcast v1 source connection and keeps its station texts and title in step with the
 * server. Open connects one port above the server port, sends the password line, requires an
 * answer that starts with "OK2", and only then sends the head that HeaderBlock builds. SetTitle
 * and GetStats don't use the source socket: each makes its own HTTP request to the server port.
 */
#include "platform/audio/cast/Shoutcast1Cast.h"

#include "platform/audio/AudioErrors.h"
#include "platform/audio/cast/CastConfig.h"
#include "platform/audio/cast/CastText.h"
#include "platform/net/HttpClient.h"
#include "platform/net/TextCodec.h"

namespace vd::audio {

std::string TShoutcast1Cast::HeaderBlock() const {
    std::string h = "content-type:" + net::OneLine(FParams.ContentType) + "\r\n";
    // One text set for the whole head: every text line goes through the lambda below, which
    // converts it into this set and makes it a single line.
    const TTextSet set = StreamTextSet(FParams.ContentType, FParams.Utf8Texts);
    auto text = [set](const std::string& s) { return net::OneLine(TextInSet(s, set)); };
    if (FParams.Name) h += "icy-name:" + text(*FParams.Name) + "\r\n";
    if (FParams.Genre) h += "icy-genre:" + text(*FParams.Genre) + "\r\n";
    h += "icy-url:" + text(FParams.Url) + "\r\n";
    if (FParams.Description) h += "icy-description:" + text(*FParams.Description) + "\r\n";
    h += std::string("icy-pub:") + (FParams.Public ? "1" : "0") + "\r\n";
    h += "icy-br:" + std::to_string(FParams.Bitrate) + "\r\n";
    // The console's extra lines (irc, icq, aim), each ending CR LF; a stray blank line in them
    // would end the head early, so only non-empty lines pass.
    std::size_t pos = 0;
    const std::string& x = FParams.Headers;
    while (pos < x.size()) {
        std::size_t end = x.find('\n', pos);
        // For example, Headers "irc:#x\n\nicq:1" gives "irc:#x", then an empty piece that is
        // skipped, then "icq:1". A final '\n' puts pos at x.size(), so no empty last piece is
        // read.
        std::string line = text(x.substr(pos, end == std::string::npos ? std::string::npos : end - pos));
        if (!line.empty()) h += line + "\r\n";
        pos = end == std::string::npos ? x.size() : end + 1;
    }
    // The blank line that ends the head; the stream bytes follow it.
    return h + "\r\n";
}

bool TShoutcast1Cast::Open(net::TSocket& socket, int& error) {
    net::TNetError e = net::TNetError::None;
    const auto sourcePort = static_cast<std::uint16_t>(FAddress.Port + 1);
    socket = ConnectTo(sourcePort, error);
    if (!socket.Valid()) return false;
    std::string answer;
    if (!socket.SendAll(net::OneLine(FParams.Password) + "\r\n", NetTimeoutMs(), &e)) {
        error = NetErrorCode(e, sourcePort);
        return false;
    }
    if (!socket.RecvLine(answer, 1024, NetTimeoutMs(), &e)) {
        error = NetErrorCode(e, sourcePort);
        // Some servers hang up on a wrong password without a word.
        if (e == net::TNetError::Closed) {
            // Reported as a bad parameter with its own cause rather than as a network error, since
            // a silent hang-up here most likely means a wrong password.
            SetCause(Where(sourcePort) + " closed the connection after the password");
            error = AE_ERROR_ILLPARAM;
        }
        return false;
    }
    // rfind from position 0 only tests whether the answer starts with "OK2".
    if (answer.rfind("OK2", 0) != 0) {
        // "invalid password" and its relatives
        error = RefusalCode(0, answer, "");
        // "assword" matches both "Password" and "password".
        if (answer.find("assword") != std::string::npos) error = AE_ERROR_ILLPARAM;
        return false;
    }
    if (!socket.SendAll(HeaderBlock(), NetTimeoutMs(), &e)) {
        error = NetErrorCode(e, sourcePort);
        return false;
    }
    return true;
}

bool TShoutcast1Cast::SetTitle(const std::string& title, bool utf8) {
    // The update cannot name its set: the stream's own it is, or the one the user named.
    const std::string song = TextInSet(title, StreamTextSet(FParams.ContentType, utf8));
    std::string path =
        "/admin.cgi?pass=" + net::UrlEncode(FParams.Password) + "&mode=updinfo&song=" + net::UrlEncode(song);
    auto r = net::HttpGet(FAddress.Host, FAddress.Port, path, kShoutcastAdminAgent, NetTimeoutMs(), 4096);
    // Anything but status 200 counts as failure, even when the request itself went through.
    return r.Ok && r.Status == 200;
}

std::string TShoutcast1Cast::GetStats() {
    auto r = net::HttpGet(FAddress.Host, FAddress.Port,
                          "/admin.cgi?pass=" + net::UrlEncode(FParams.Password) + "&mode=viewxml",
                          kShoutcastAdminAgent, NetTimeoutMs());
    // An empty string stands for every failure, so the caller cannot tell it from an empty body.
    return r.Ok && r.Status == 200 ? r.Body : std::string();
}

} // namespace vd::audio
