#pragma once
// The casts' time-outs, as set with AE_SetConfig (AE_CONFIG_NET_TIMEOUT,
// AE_CONFIG_ENCODE_CAST_TIMEOUT), read fresh for every connection and send.

namespace vd::audio {

int CastNetTimeoutMs();
int CastSendTimeoutMs();
// A cast's own time-out where it has one (non-zero), else the engine's; kept in range.
int CastTimeoutMs(int own, int engine);

} // namespace vd::audio
