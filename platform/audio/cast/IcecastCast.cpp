#include "platform/audio/cast/IcecastCast.h"

#include <algorithm>

#include "platform/audio/AudioErrors.h"
#include "platform/audio/cast/CastConfig.h"
#include "platform/audio/cast/CastText.h"
#include "platform/net/HttpAnswer.h"
#include "platform/net/HttpClient.h"
#include "platform/net/TextCodec.h"

namespace vd::audio {

std::string TIcecastCast::AuthHeader() const {
    return "Authorization: Basic " + net::Base64Encode("source:" + FParams.Password) + "\r\n";
}

std::string TIcecastCast::RequestHead(const std::string& method) const {
    std::string h = method + " " + FAddress.Mount + (method == "PUT" ? " HTTP/1.1\r\n" : " HTTP/1.0\r\n");
    h += "Host: " + FAddress.Host + ":" + std::to_string(FAddress.Port) + "\r\n";
    h += AuthHeader();
    h += "User-Agent: Vendrill/1.0\r\n";
    h += "Content-Type: " + net::OneLine(FParams.ContentType) + "\r\n";
    // The mount reads these in its own set (a header cannot name another), which the user may
    // have set to UTF-8.
    const TTextSet set = StreamTextSet(FParams.ContentType, FParams.Utf8Texts);
    auto text = [set](const std::string& s) { return net::OneLine(TextInSet(s, set)); };
    if (FParams.Name) h += "ice-name: " + text(*FParams.Name) + "\r\n";
    h += "ice-url: " + text(FParams.Url) + "\r\n";
    if (FParams.Genre) h += "ice-genre: " + text(*FParams.Genre) + "\r\n";
    if (FParams.Description) h += "ice-description: " + text(*FParams.Description) + "\r\n";
    h += std::string("ice-public: ") + (FParams.Public ? "1" : "0") + "\r\n";
    h += "ice-bitrate: " + std::to_string(FParams.Bitrate) + "\r\n";
    h += "ice-audio-info: bitrate=" + std::to_string(FParams.Bitrate) + "\r\n\r\n";
    return h;
}

int TIcecastCast::Try(const std::string& method, net::TSocket& socket, int& error) {
    net::TNetError e = net::TNetError::None;
    socket = ConnectTo(FAddress.Port, error);
    if (!socket.Valid()) return 0;
    std::string headText;
    if (!socket.SendAll(RequestHead(method), NetTimeoutMs(), &e) ||
        !net::ReadHttpHeadText(socket, headText, 8192, NetTimeoutMs(), &e)) {
        error = NetErrorCode(e);
        // A server that hangs up on an unknown method gets the older one.
        return e == net::TNetError::Closed && method == "PUT" ? -1 : 0;
    }
    net::THttpHead head;
    net::ParseHttpHead(headText, head);
    if (head.Status == 100) { // "Continue": the real answer follows
        if (!net::ReadHttpHeadText(socket, headText, 8192, NetTimeoutMs(), &e)) {
            error = NetErrorCode(e);
            return 0;
        }
        net::ParseHttpHead(headText, head);
    }
    if (head.Status >= 200 && head.Status < 300) return 1;
    // The refusal's body says why ("Mountpoint in use"); the server closes after it.
    std::string body;
    char buf[256];
    while (body.size() < sizeof buf) {
        const long n = socket.Recv(buf, sizeof buf - body.size(), std::min(NetTimeoutMs(), 1000));
        if (n <= 0) break;
        body.append(buf, static_cast<std::size_t>(n));
    }
    const std::string startLine = head.StartLine.empty() ? headText : head.StartLine;
    error = RefusalCode(head.Status, startLine, body);
    bool unknownMethod = head.Status == 400 || head.Status == 405 || head.Status == 501;
    return unknownMethod && method == "PUT" ? -1 : 0;
}

bool TIcecastCast::Open(net::TSocket& socket, int& error) {
    int r = Try("PUT", socket, error);
    if (r < 0) r = Try("SOURCE", socket, error);
    return r > 0;
}

bool TIcecastCast::SetTitle(const std::string& title, bool utf8) {
    // An Ogg mount rebuilds its stream header for a new title: one that comes while the header
    // is still partly on its way leaves the mount sending nothing more (icecast2 2.4). The title
    // is refused until then and sent again.
    if (!StreamHeaderSent()) return false;
    // Declared UTF-8; an MP3 or AAC mount stores ISO-8859-1 (unless its server was set to read
    // UTF-8, which the user tells) and would garble a character beyond it, so that one goes as
    // its stand-in.
    const std::string song = Utf8CarriedBy(title, StreamTextSet(FParams.ContentType, utf8));
    std::string path = "/admin/metadata?mount=" + net::UrlEncode(FAddress.Mount) +
                       "&mode=updinfo&song=" + net::UrlEncode(song) + "&charset=UTF-8";
    auto r = net::HttpGet(FAddress.Host, FAddress.Port, path, AuthHeader() + "User-Agent: Vendrill/1.0\r\n",
                          NetTimeoutMs(), 4096);
    // An Ogg mount whose stream has not shown its codec yet answers 200 but keeps no title.
    return r.Ok && r.Status == 200 && r.Body.find("will not accept") == std::string::npos;
}

std::string TIcecastCast::GetStats() {
    // The mount's own node: the server-wide figure counts every stream's listeners.
    auto r = net::HttpGet(FAddress.Host, FAddress.Port,
                          "/admin/listclients?mount=" + net::UrlEncode(FAddress.Mount),
                          AuthHeader() + "User-Agent: Vendrill/1.0\r\n", NetTimeoutMs());
    return r.Ok && r.Status == 200 ? r.Body : std::string();
}

} // namespace vd::audio
