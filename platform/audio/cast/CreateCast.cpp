/*
 * Turns a stream's server text into the cast object for its protocol. Only a malformed address
 * fails, with AE_ERROR_ILLPARAM; otherwise error is AE_OK and an object comes back.
 */
#include "platform/audio/cast/CreateCast.h"

#include "platform/audio/AudioErrors.h"
#include "platform/audio/cast/IcecastCast.h"
#include "platform/audio/cast/ServerAddress.h"
#include "platform/audio/cast/Shoutcast1Cast.h"
#include "platform/audio/cast/Shoutcast2Cast.h"

namespace vd::audio {

std::unique_ptr<TCast> CreateCast(const TCastParams& params, int& error) {
    TServerAddress address;
    if (!ParseServerAddress(params.Server, address)) {
        error = AE_ERROR_ILLPARAM;
        return nullptr;
    }
    error = AE_OK;
    switch (address.Protocol) {
    case TCastProtocol::Icecast:
        return std::make_unique<TIcecastCast>(params, address);
    case TCastProtocol::Shoutcast2:
        return std::make_unique<TShoutcast2Cast>(params, address);
    case TCastProtocol::Shoutcast1:
        // Shoutcast v1, like any protocol value not listed, is built after the switch, so every
        // parsed address yields a cast.
        break;
    }
    return std::make_unique<TShoutcast1Cast>(params, address);
}

} // namespace vd::audio
