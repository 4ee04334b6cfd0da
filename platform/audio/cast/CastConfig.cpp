/*
 * Reads the engine's cast time-outs afresh on each call and clamps them to 100–600000 ms.
 * CastTimeoutMs clamps a positive own value the same way and otherwise passes the engine's value
 * through unchanged.
 */
#include "platform/audio/cast/CastConfig.h"

#include "platform/audio/AudioEngine.h"

namespace vd::audio {

namespace {
int Clamp(std::uint32_t v) {
    return v < 100 ? 100 : v > 600000 ? 600000 : static_cast<int>(v);
}
} // namespace

int CastNetTimeoutMs() {
    return Clamp(AE_GetConfig(AE_CONFIG_NET_TIMEOUT));
}
int CastSendTimeoutMs() {
    return Clamp(AE_GetConfig(AE_CONFIG_ENCODE_CAST_TIMEOUT));
}
int CastTimeoutMs(int own, int engine) {
    return own > 0 ? Clamp(static_cast<std::uint32_t>(own)) : engine;
}

} // namespace vd::audio
