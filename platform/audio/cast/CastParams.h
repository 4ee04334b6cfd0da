#pragma once
// What a cast announces to its server.
#include <optional>
#include <string>

namespace vd::audio {

struct TCastParams {
    std::string Server;              // see ServerAddress.h
    std::string Password;            // Shoutcast v2: "user:password"
    std::string ContentType;         // "audio/mpeg", "audio/ogg", "audio/aacp"
    std::optional<std::string> Name; // absent: not announced
    std::string Url;
    std::optional<std::string> Genre;
    std::optional<std::string> Description;
    std::string Headers; // extra header lines, each ending CR LF (Shoutcast v1)
    int Bitrate = 128;   // kbit/s
    bool Public = false;
    // The user said the server reads this stream's texts in UTF-8 (a server can be set so for
    // any mount): they go in UTF-8 instead of the set the stream's type implies.
    bool Utf8Texts = false;
    // Each connection's own time-outs in ms; 0 takes the engine's (AE_CONFIG_NET_TIMEOUT,
    // AE_CONFIG_ENCODE_CAST_TIMEOUT), so one caller's choice never changes another's casts.
    int NetTimeoutMs = 0;  // connecting, the handshake as a whole, titles and statistics
    int SendTimeoutMs = 0; // stream data the server takes nothing of
};

} // namespace vd::audio
