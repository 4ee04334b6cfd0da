#pragma once
// A recording device as the capture channel sees it; the ALSA and PulseAudio back ends implement it.
#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace vd::audio {

// A device's buffer holds four blocks, and never less than 480 ms: a short period (for a short
// delay) keeps the margin against overruns that the long one had.
constexpr unsigned MinCaptureBufferMs = 480;
constexpr unsigned CaptureBufferMs(unsigned periodMs) {
    return std::max(4 * periodMs, MinCaptureBufferMs);
}

class TCaptureSource {
public:
    virtual ~TCaptureSource() = default;
    // 16-bit interleaved at exactly this rate and channel count, in blocks of about periodMs;
    // 0 or an AudioError code.
    virtual int Configure(unsigned rate, unsigned channels, unsigned periodMs) = 0;
    virtual std::size_t PeriodFrames() const = 0;
    // The frames the device's buffer holds, as the last Configure got it.
    virtual std::size_t BufferFrames() const = 0;
    // Up to `frames` frames; 0 when nothing came within timeoutMs. On failure a negative
    // AudioError: -AE_ERROR_DEVICE when the device is gone for good, any other code when the
    // source recovered and the next Read may work again.
    virtual long Read(std::int16_t* buffer, std::size_t frames, int timeoutMs) = 0;
    // Stops the device and drops what it holds; the next Read starts it again.
    virtual void Halt() = 0;
    // Closes the device and gives back what it holds (a sound server's connection, its
    // buffers); from then on Read fails with -AE_ERROR_DEVICE. Called by the reading thread.
    virtual void Release() = 0;
    virtual bool Released() const = 0;
};

} // namespace vd::audio
