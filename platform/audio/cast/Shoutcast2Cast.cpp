/*
 * Acts as a Shoutcast v2 source client. Every setup step goes through Exchange: it sends one
 * Ultravox message and reads exactly one answer, which must have the same type and start with
 * "ACK". Open uses the key returned by the first exchange to encipher the user and password, then
 * runs the remaining steps in a fixed order. Frame wraps the audio in data messages of the type
 * picked from the content type at construction. Titles and statistics are separate HTTP requests
 * that carry the stream ID and only the password part of the credentials.
 */
#include "platform/audio/cast/Shoutcast2Cast.h"

#include "platform/audio/AudioErrors.h"
#include "platform/audio/cast/CastConfig.h"
#include "platform/audio/cast/CastText.h"
#include "platform/audio/cast/Ultravox.h"
#include "platform/net/HttpClient.h"
#include "platform/net/TextCodec.h"

namespace vd::audio {

TShoutcast2Cast::TShoutcast2Cast(TCastParams params, TServerAddress address)
    : TCast(std::move(params), std::move(address)), FDataType(uvox::DataType(FParams.ContentType)) {
    // "user:password"; without a colon it is all password.
    std::size_t colon = FParams.Password.find(':');
    // Split at the first colon, so the password may itself contain colons: "a:b:c" gives user "a"
    // and password "b:c". With no colon the user stays empty.
    if (colon == std::string::npos) {
        FPassword = FParams.Password;
    } else {
        FUser = FParams.Password.substr(0, colon);
        FPassword = FParams.Password.substr(colon + 1);
    }
}

bool TShoutcast2Cast::Exchange(net::TSocket& socket, std::uint16_t type, const std::string& payload,
                               std::string& answer, int& error) {
    net::TNetError e = net::TNetError::None;
    if (!socket.SendAll(uvox::Message(type, payload), NetTimeoutMs(), &e)) {
        error = NetErrorCode(e);
        return false;
    }
    std::string buffer;
    uvox::TMessage m;
    for (;;) {
        int r = uvox::Parse(buffer, m);
        // A negative result means the bytes are no valid message; they are passed on as the
        // refusal text.
        if (r < 0) {
            error = RefusalCode(0, buffer, "");
            return false;
        }
        if (r > 0) break;
        char c[512];
        // Exactly the bytes of one message: read the head, then the rest it announces.
        std::size_t want =
            buffer.size() < 6
                ? 6 - buffer.size()
                : 7 + ((static_cast<unsigned char>(buffer[4]) << 8) | static_cast<unsigned char>(buffer[5])) -
                      buffer.size();
        // A whole message is 7 bytes longer than the payload length held big-endian in bytes 4 and
        // 5. With a length of 10 and 6 bytes read, want is 11. Reading no further leaves the next
        // message's bytes in the socket. Reads are capped at 512 bytes and the loop goes on.
        if (want > sizeof c) want = sizeof c;
        long n = socket.Recv(c, want, NetTimeoutMs(), &e);
        // Zero means the peer closed; both zero and an error end the exchange.
        if (n <= 0) {
            error = NetErrorCode(e);
            return false;
        }
        buffer.append(c, static_cast<std::size_t>(n));
    }
    answer = m.Payload;
    // An answer to a different message type is a refusal even when it starts with "ACK".
    if (m.Type != type || answer.rfind("ACK", 0) != 0) {
        error = RefusalCode(0, answer, "");
        if (answer.find("Auth") != std::string::npos || answer.find("Password") != std::string::npos)
            error = AE_ERROR_ILLPARAM;
        return false;
    }
    return true;
}

bool TShoutcast2Cast::Open(net::TSocket& socket, int& error) {
    socket = ConnectTo(FAddress.Port, error);
    if (!socket.Valid()) return false;
    std::string answer;
    if (!Exchange(socket, uvox::kCipherKey, "2.1", answer, error)) return false;
    // An answer of four bytes or fewer leaves the key empty.
    std::string key = answer.size() > 4 ? answer.substr(4) : std::string(); // "ACK:<key>"
    std::string auth = "2.1:" + FAddress.StreamId + ":" + uvox::XteaEncryptHex(FUser, key) + ":" +
                       uvox::XteaEncryptHex(FPassword, key);
    int kbps = FParams.Bitrate;
    // The bit rate is sent in bits per second: 128 kbps gives "128000:128000".
    std::string bits = std::to_string(kbps * 1000);
    struct Step {
        std::uint16_t Type;
        std::string Payload;
    } steps[] = {
        {uvox::kAuthenticate, auth},
        {uvox::kMimeType, FParams.ContentType},
        {uvox::kSetupBroadcast, bits + ":" + bits},
        {uvox::kNegotiateBuffer, "64:32"},
        {uvox::kNegotiatePayload, std::to_string(uvox::kMaxPayload) + ":4096"},
    };
    // The steps must run in this order; the first one that fails ends Open, and its error is the
    // one reported.
    for (const auto& s : steps)
        if (!Exchange(socket, s.Type, s.Payload, answer, error)) return false;
    // Ultravox 2.1 carries UTF-8 text.
    if (FParams.Name && !Exchange(socket, uvox::kIcyName, AsUtf8(*FParams.Name), answer, error)) return false;
    if (FParams.Genre && !Exchange(socket, uvox::kIcyGenre, AsUtf8(*FParams.Genre), answer, error))
        return false;
    // The URL is always sent, even when it is empty. Name and genre are sent only when set.
    if (!Exchange(socket, uvox::kIcyUrl, AsUtf8(FParams.Url), answer, error)) return false;
    if (!Exchange(socket, uvox::kIcyPub, FParams.Public ? "1" : "0", answer, error)) return false;
    // Standby comes last; once it is acknowledged, Frame's data messages can follow.
    return Exchange(socket, uvox::kStandby, "", answer, error);
}

void TShoutcast2Cast::Frame(const std::uint8_t* data, std::size_t size, std::string& out) {
    out.clear();
    // Splits the data into messages of at most kMaxPayload bytes each: 2.5 times that size gives
    // three messages. A size of 0 leaves out empty.
    for (std::size_t at = 0; at < size; at += uvox::kMaxPayload) {
        std::size_t n = size - at < uvox::kMaxPayload ? size - at : uvox::kMaxPayload;
        out += uvox::Message(FDataType, std::string(reinterpret_cast<const char*>(data) + at, n));
    }
}

// Only the password part of the credentials goes into the query, next to the stream ID.
bool TShoutcast2Cast::SetTitle(const std::string& title, bool /*utf8*/) { // always UTF-8
    std::string path = "/admin.cgi?sid=" + FAddress.StreamId + "&pass=" + net::UrlEncode(FPassword) +
                       "&mode=updinfo&song=" + net::UrlEncode(AsUtf8(title));
    auto r = net::HttpGet(FAddress.Host, FAddress.Port, path, kShoutcastAdminAgent, NetTimeoutMs(), 4096);
    return r.Ok && r.Status == 200;
}

std::string TShoutcast2Cast::GetStats() {
    auto r = net::HttpGet(FAddress.Host, FAddress.Port,
                          "/admin.cgi?sid=" + FAddress.StreamId + "&pass=" + net::UrlEncode(FPassword) +
                              "&mode=viewxml",
                          kShoutcastAdminAgent, NetTimeoutMs());
    // Empty on any failure, the same as an empty body.
    return r.Ok && r.Status == 200 ? r.Body : std::string();
}

} // namespace vd::audio
