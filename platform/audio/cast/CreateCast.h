#pragma once
// The protocol's cast for a stream's server text.
#include <memory>

#include "platform/audio/cast/Cast.h"
#include "platform/audio/cast/CastParams.h"

namespace vd::audio {

// Picks the protocol from the server address; null with AE_ERROR_ILLPARAM when it is malformed.
std::unique_ptr<TCast> CreateCast(const TCastParams& params, int& error);

} // namespace vd::audio
