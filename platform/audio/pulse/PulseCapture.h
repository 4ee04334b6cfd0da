#pragma once
// PulseAudio: a capture source read straight from the sound server, on the reading thread
// itself. Only this folder sees the PulseAudio headers.
#include <memory>
#include <string>

namespace vd::audio {

class TCaptureSource;

// Connects to the server ("" for the default one) to record the source ("" for the server's
// default source, followed when the default changes). A named source that goes away ends the
// capture: nothing else is recorded in its place. Null with an AudioError code in *error when
// the server cannot be reached: AE_ERROR_TIMEOUT when it is there and does not answer (stopped),
// AE_ERROR_DRIVER when it is not there.
std::unique_ptr<TCaptureSource> OpenPulseCapture(const std::string& server, const std::string& source,
                                                 int* error);

} // namespace vd::audio
