#include "platform/audio/pulse/PulseCapture.h"

#include "platform/audio/AudioErrors.h"
#include "platform/audio/CaptureSource.h"
#include "platform/audio/pulse/PulseServerCheck.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <pulse/context.h>
#include <pulse/error.h>
#include <pulse/mainloop.h>
#include <pulse/stream.h>

namespace vd::audio {
namespace {

using TClock = std::chrono::steady_clock;

constexpr int OpenTimeoutMs = PulseAnswerTimeoutMs;
constexpr int FarewellTimeoutMs = 500; // for a stream's end to reach the server

// 16-bit interleaved samples, as the capture channel takes them.
pa_sample_spec SampleFormat(unsigned rate, unsigned channels) {
    return {PA_SAMPLE_S16LE, rate, static_cast<std::uint8_t>(channels)};
}

// The server's own main loop, run by whoever reads (one thread at a time): each block costs
// one wake-up of the reading thread, with no thread of the library handing it over.
class TPulseCapture final : public TCaptureSource {
public:
    TPulseCapture(std::string server, std::string source)
        : FServer(std::move(server)), FSource(std::move(source)) {}
    ~TPulseCapture() override { Release(); }

    // Connects to the server: AE_OK, AE_ERROR_TIMEOUT when it does not answer within timeoutMs,
    // AE_ERROR_DRIVER when it is not there.
    int Open(int timeoutMs);
    int Configure(unsigned rate, unsigned channels, unsigned periodMs) override;
    std::size_t PeriodFrames() const override { return FPeriod; }
    std::size_t BufferFrames() const override { return FBuffer; }
    long Read(std::int16_t* buffer, std::size_t frames, int timeoutMs) override;
    void Halt() override { DropStream(); }
    void Release() override;
    bool Released() const override { return FReleased.load(std::memory_order_acquire); }

private:
    // One poll of the loop, at most until the deadline, and what it brings; false on a fault of
    // the loop itself.
    bool Iterate(TClock::time_point deadline);
    // Connects to the server, if not connected yet, and waits for it until the deadline: 1 once
    // connected, 0 while still connecting at the deadline, else the negative code that Read
    // gives for the failure.
    long ConnectUntil(TClock::time_point deadline);
    // The same for the stream: connects, then sets the stream up on that connection (held, not
    // started, when `held`).
    long SetUpStreamUntil(TClock::time_point deadline, bool held = false);
    // Drops the failed stream, and the connection when it failed too (the next Read makes both
    // anew); the code Read gives for the failure.
    long DropAfterFailure();
    // Copies what the stream holds, up to `frames` frames; -1 on a fault of the stream.
    long Take(std::int16_t* buffer, std::size_t frames);
    void DropStream();
    void DropConnection();

    const std::string FServer, FSource;
    pa_mainloop* FLoop = nullptr;
    pa_context* FContext = nullptr;
    pa_stream* FStream = nullptr;
    // The fragment being read (data null for a gap the server reports), till it is used up.
    const void* FFragment = nullptr;
    std::size_t FFragmentSize = 0, FFragmentUsed = 0;
    bool FPeeked = false;
    bool FHeld = false; // set up and not started yet
    std::atomic<bool> FReleased{false};
    std::size_t FPeriod = 1024;
    std::size_t FBuffer = 0; // as the server granted it
    unsigned FRate = 44100, FChannels = 2, FPeriodMs = 80;
};

bool TPulseCapture::Iterate(TClock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::microseconds>(deadline - TClock::now()).count();
    if (pa_mainloop_prepare(FLoop, static_cast<int>(std::clamp<long long>(left, 0, 10'000'000))) < 0)
        return false;
    return pa_mainloop_poll(FLoop) >= 0 && pa_mainloop_dispatch(FLoop) >= 0;
}

int TPulseCapture::Open(int timeoutMs) {
    FLoop = pa_mainloop_new();
    if (!FLoop) return AE_ERROR_MEM;
    const long connected = ConnectUntil(TClock::now() + std::chrono::milliseconds(timeoutMs));
    return connected == 1 ? AE_OK : connected == 0 ? AE_ERROR_TIMEOUT : AE_ERROR_DRIVER;
}

int TPulseCapture::Configure(unsigned rate, unsigned channels, unsigned periodMs) {
    if (Released()) return AE_ERROR_DEVICE;
    const pa_sample_spec format = SampleFormat(rate, channels);
    if (!pa_sample_spec_valid(&format)) return rate > PA_RATE_MAX ? AE_ERROR_FREQ : AE_ERROR_FORMAT;
    DropStream();
    FRate = rate;
    FChannels = channels;
    FPeriodMs = std::max(periodMs, 1u);
    FPeriod = std::max<std::size_t>(1, static_cast<std::size_t>(rate) * FPeriodMs / 1000);
    // The stream is set up now, held until the first read, so that a source that is not there
    // fails the start, not the capture that follows.
    const long ready = SetUpStreamUntil(TClock::now() + std::chrono::milliseconds(OpenTimeoutMs), true);
    if (ready == 1) {
        const pa_buffer_attr* granted = pa_stream_get_buffer_attr(FStream);
        FBuffer = granted ? granted->maxlength / pa_frame_size(&format) : 0;
        return AE_OK;
    }
    DropStream();
    return ready == -AE_ERROR_DEVICE ? AE_ERROR_DEVICE : AE_ERROR_DRIVER;
}

long TPulseCapture::ConnectUntil(TClock::time_point deadline) {
    if (!FContext) {
        // At the open, or after the server went away: the reads that follow go on waiting.
        FContext = pa_context_new(pa_mainloop_get_api(FLoop), program_invocation_short_name);
        if (!FContext) return -AE_ERROR_MEM;
        if (pa_context_connect(FContext, FServer.empty() ? nullptr : FServer.c_str(), PA_CONTEXT_NOFLAGS,
                               nullptr) < 0)
            return DropAfterFailure();
    }
    while (pa_context_get_state(FContext) != PA_CONTEXT_READY) {
        if (!PA_CONTEXT_IS_GOOD(pa_context_get_state(FContext))) return DropAfterFailure();
        if (TClock::now() >= deadline) return 0;
        if (!Iterate(deadline)) return DropAfterFailure();
    }
    return 1;
}

long TPulseCapture::SetUpStreamUntil(TClock::time_point deadline, bool held) {
    if (const long connected = ConnectUntil(deadline); connected <= 0) return connected;
    if (!FStream) {
        const pa_sample_spec format = SampleFormat(FRate, FChannels);
        FStream = pa_stream_new(FContext, "Capture", &format, nullptr);
        if (!FStream) return DropAfterFailure();
        const std::size_t frameBytes = pa_frame_size(&format);
        const auto bytes = [&](unsigned ms) {
            return static_cast<std::uint32_t>(FRate * ms / 1000 * frameBytes);
        };
        pa_buffer_attr attr{};
        attr.maxlength = bytes(CaptureBufferMs(FPeriodMs));
        attr.fragsize = bytes(FPeriodMs); // one block a period, and the source's latency set to it
        attr.tlength = attr.prebuf = attr.minreq = static_cast<std::uint32_t>(-1);
        // A source the user named is recorded or none: the server would otherwise move the
        // stream to another input when it goes away.
        const auto flags = static_cast<pa_stream_flags_t>(PA_STREAM_ADJUST_LATENCY |
                                                          (FSource.empty() ? 0 : PA_STREAM_DONT_MOVE) |
                                                          (held ? PA_STREAM_START_CORKED : 0));
        FHeld = held;
        if (pa_stream_connect_record(FStream, FSource.empty() ? nullptr : FSource.c_str(), &attr, flags) < 0)
            return DropAfterFailure();
    }
    while (pa_stream_get_state(FStream) != PA_STREAM_READY) {
        if (!PA_STREAM_IS_GOOD(pa_stream_get_state(FStream))) return DropAfterFailure();
        if (TClock::now() >= deadline) return 0;
        if (!Iterate(deadline)) return DropAfterFailure();
    }
    return 1;
}

long TPulseCapture::DropAfterFailure() {
    // A source that is not there is gone for good; anything else (the server gone, the stream
    // killed with its source) is tried again by the next read, as a recovered fault.
    const int error = FContext ? pa_context_errno(FContext) : PA_ERR_CONNECTIONTERMINATED;
    DropStream();
    if (FContext && !PA_CONTEXT_IS_GOOD(pa_context_get_state(FContext))) DropConnection();
    if (error == PA_ERR_NOENTITY) return -AE_ERROR_DEVICE;
    return -AE_ERROR_BUFLOST;
}

long TPulseCapture::Take(std::int16_t* buffer, std::size_t frames) {
    const std::size_t frameBytes = FChannels * sizeof(std::int16_t);
    std::size_t got = 0;
    while (got < frames) {
        if (!FPeeked) {
            if (pa_stream_readable_size(FStream) == 0) break;
            if (pa_stream_peek(FStream, &FFragment, &FFragmentSize) < 0) return -1;
            if (FFragmentSize == 0) break;
            FPeeked = true;
            FFragmentUsed = 0;
        }
        const std::size_t n = std::min((FFragmentSize - FFragmentUsed) / frameBytes, frames - got);
        auto* to = reinterpret_cast<unsigned char*>(buffer + got * FChannels);
        if (FFragment)
            std::memcpy(to, static_cast<const unsigned char*>(FFragment) + FFragmentUsed, n * frameBytes);
        else
            std::memset(to, 0, n * frameBytes); // what the server lost is heard as silence
        FFragmentUsed += n * frameBytes;
        got += n;
        if (FFragmentSize - FFragmentUsed < frameBytes) {
            FPeeked = false;
            if (pa_stream_drop(FStream) < 0) return -1;
        }
    }
    return static_cast<long>(got);
}

long TPulseCapture::Read(std::int16_t* buffer, std::size_t frames, int timeoutMs) {
    if (Released() || !FLoop) return -AE_ERROR_DEVICE;
    const auto deadline = TClock::now() + std::chrono::milliseconds(timeoutMs);
    if (const long ready = SetUpStreamUntil(deadline); ready <= 0) return ready;
    if (FHeld) {
        if (pa_operation* start = pa_stream_cork(FStream, 0, nullptr, nullptr)) pa_operation_unref(start);
        FHeld = false;
    }
    // A whole period, as ALSA gives it: the server sends what its source has as it comes, in
    // pieces as small as the shortest latency another client asked of the source, and each
    // block costs a round of every encoder.
    std::size_t got = 0;
    for (;;) {
        const long took = Take(buffer + got * FChannels, frames - got);
        if (took < 0) return DropAfterFailure();
        got += static_cast<std::size_t>(took);
        if (got == frames) return static_cast<long>(got);
        if (!PA_STREAM_IS_GOOD(pa_stream_get_state(FStream)) ||
            !PA_CONTEXT_IS_GOOD(pa_context_get_state(FContext)))
            return DropAfterFailure();
        if (TClock::now() >= deadline) return static_cast<long>(got);
        if (!Iterate(deadline)) return DropAfterFailure();
    }
}

void TPulseCapture::DropStream() {
    if (!FStream) return;
    if (FPeeked && PA_STREAM_IS_GOOD(pa_stream_get_state(FStream))) pa_stream_drop(FStream);
    FPeeked = false;
    if (PA_STREAM_IS_GOOD(pa_stream_get_state(FStream))) pa_stream_disconnect(FStream);
    pa_stream_unref(FStream);
    FStream = nullptr;
    // The stream's end goes out now: nobody may run the loop again for a long time, and the
    // server would go on recording for it meanwhile.
    const auto deadline = TClock::now() + std::chrono::milliseconds(FarewellTimeoutMs);
    while (FContext && PA_CONTEXT_IS_GOOD(pa_context_get_state(FContext)) &&
           pa_context_is_pending(FContext) && TClock::now() < deadline)
        if (!Iterate(deadline)) break;
}

void TPulseCapture::DropConnection() {
    if (!FContext) return;
    pa_context_disconnect(FContext);
    pa_context_unref(FContext);
    FContext = nullptr;
}

void TPulseCapture::Release() {
    DropStream();
    DropConnection();
    if (FLoop) pa_mainloop_free(FLoop);
    FLoop = nullptr;
    FReleased.store(true, std::memory_order_release);
}

} // namespace

std::unique_ptr<TCaptureSource> OpenPulseCapture(const std::string& server, const std::string& source,
                                                 int* error) {
    // A server that stays silent is asked once with the deadline; until it answers again, each
    // open after that fails at once instead of waiting for it again.
    const TServerAnswer answer = AskPulseServer(server, OpenTimeoutMs);
    auto capture = std::make_unique<TPulseCapture>(server, source);
    const int code = answer == TServerAnswer::saSilent ? AE_ERROR_TIMEOUT
                     : answer == TServerAnswer::saGone ? AE_ERROR_DRIVER
                                                       : capture->Open(OpenTimeoutMs);
    if (error) *error = code;
    if (code != AE_OK) return nullptr;
    return capture;
}

} // namespace vd::audio
