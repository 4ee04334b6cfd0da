#include "platform/audio/CaptureChannel.h"

#include "platform/audio/AudioErrors.h"
#include "platform/audio/CaptureSource.h"
#include "platform/audio/Encoder.h"

#include "platform/audio/ThreadName.h"

#include <algorithm>
#include <chrono>

namespace vd::audio {
namespace {
constexpr int ReadTimeoutMs = 200; // how soon a stalled device notices Stop
// Failed reads in a row: the first pauses 10 ms, each next one twice as long up to half a
// second; after this many (about 2 s of nothing but failures) the device counts as lost.
constexpr int MaxFailedReads = 10;
constexpr int FirstPauseMs = 10, LongestPauseMs = 500;
// A device that delivers nothing for ten times its buffer is lost as well: a stopped sound
// server fails no read, it just never answers, and far beyond any scheduling stall.
constexpr unsigned StalledBuffers = 10;
constexpr std::size_t MaxListSize = 64;
} // namespace

TCaptureChannel::TCaptureChannel(HRECORD handle, std::shared_ptr<TCaptureSource> source, unsigned rate,
                                 unsigned channels, RECORDPROC proc, void* user)
    : FHandle(handle), FSource(std::move(source)), FRate(rate), FChannels(channels), FProc(proc), FUser(user),
      FBuffer(FSource->PeriodFrames() * channels), FNoise(channels),
      FSparseNoise(channels, ENoiseShape::Sparse), FNoisy(FBuffer.size()), FSparse(FBuffer.size()) {
    // Reserved up front so that adding a hook or an encoder never moves memory the capture
    // thread is walking, and the walk itself never allocates.
    FDsps.reserve(MaxListSize);
    FEncoders.reserve(MaxListSize);
}

TCaptureChannel::~TCaptureChannel() {
    Stop();
}

bool TCaptureChannel::Play() {
    if (FRunning.load(std::memory_order_acquire)) return true;
    if (FLost.load(std::memory_order_acquire)) return false; // released: it reads no more
    if (FThread.joinable()) FThread.join();                  // ended by itself
    FQuit.store(false, std::memory_order_release);
    FRunning.store(true, std::memory_order_release);
    FThread = std::thread([this] { Run(); });
    return true;
}

void TCaptureChannel::Stop() {
    {
        std::lock_guard lock(FPauseLock);
        FQuit.store(true, std::memory_order_release);
    }
    FPauseWake.notify_all();
    if (FThread.joinable()) FThread.join();
    FSource->Halt();
}

HDSP TCaptureChannel::AddDsp(HDSP id, DSPPROC proc, void* user, int priority) {
    std::lock_guard lock(FDspLock);
    if (FDsps.size() >= MaxListSize) return 0;
    // Higher priority runs first; equal priorities keep their order of arrival.
    auto at = std::find_if(FDsps.begin(), FDsps.end(), [&](const TDsp& d) { return d.Priority < priority; });
    FDsps.insert(at, TDsp{id, proc, user, priority});
    return id;
}

bool TCaptureChannel::RemoveDsp(HDSP id) {
    std::lock_guard lock(FDspLock);
    auto it = std::find_if(FDsps.begin(), FDsps.end(), [&](const TDsp& d) { return d.Id == id; });
    if (it == FDsps.end()) return false;
    FDsps.erase(it);
    return true;
}

void TCaptureChannel::AddEncoder(std::shared_ptr<TEncoder> encoder) {
    std::lock_guard lock(FEncoderLock);
    FEncoders.push_back(std::move(encoder));
}

void TCaptureChannel::RemoveEncoder(const TEncoder* encoder) {
    std::lock_guard lock(FEncoderLock);
    std::erase_if(FEncoders, [&](const auto& e) { return e.get() == encoder; });
}

std::vector<std::shared_ptr<TEncoder>> TCaptureChannel::TakeEncoders() {
    std::lock_guard lock(FEncoderLock);
    std::vector<std::shared_ptr<TEncoder>> all;
    all.swap(FEncoders);
    FEncoders.reserve(MaxListSize);
    return all;
}

bool TCaptureChannel::PauseAfterFailure(int failures) {
    const int shift = std::min(failures - 1, 10);
    const auto pause = std::chrono::milliseconds(std::min(FirstPauseMs << shift, LongestPauseMs));
    std::unique_lock lock(FPauseLock);
    return !FPauseWake.wait_for(lock, pause, [this] { return FQuit.load(std::memory_order_acquire); });
}

void TCaptureChannel::Run() {
    SetThreadName("vd-capture");
    const std::size_t frames = FSource->PeriodFrames();
    FThreadId.store(std::this_thread::get_id());
    const unsigned periodMs = static_cast<unsigned>(frames * 1000 / std::max(FRate, 1u));
    const auto stallLimit = std::chrono::milliseconds(StalledBuffers * CaptureBufferMs(periodMs));
    auto lastBlock = std::chrono::steady_clock::now();
    int failures = 0;
    while (!FQuit.load(std::memory_order_acquire)) {
        const long got = FSource->Read(FBuffer.data(), frames, ReadTimeoutMs);
        if (got <= 0) {
            // A device that keeps failing is given up and released, never retried at full
            // speed: a sound server gone from under its plug-in fails each read at once.
            const bool stalled = std::chrono::steady_clock::now() - lastBlock >= stallLimit;
            if (got == 0 && !stalled) continue;
            if (got < 0 && !stalled && got != -AE_ERROR_DEVICE && ++failures < MaxFailedReads) {
                if (!PauseAfterFailure(failures)) break;
                continue;
            }
            FSource->Release();
            FLost.store(true, std::memory_order_release);
            break;
        }
        failures = 0;
        const auto arrived = std::chrono::steady_clock::now();
        lastBlock = arrived;
        const auto bytes = static_cast<std::uint32_t>(got * FChannels * sizeof(std::int16_t));
        if (FProc && !FProc(FHandle, FBuffer.data(), bytes, FUser)) break;
        {
            std::lock_guard lock(FDspLock);
            for (const TDsp& d : FDsps)
                d.Proc(d.Id, FHandle, FBuffer.data(), bytes, d.User);
        }
        {
            std::lock_guard lock(FEncoderLock);
            // Silence gets its noise only for the encoders that want it, each shape made once.
            const bool silent = FNoise.Flat(FBuffer.data(), bytes);
            const std::int16_t* held = nullptr;
            const std::int16_t* sparse = nullptr;
            for (const auto& e : FEncoders) {
                const std::int16_t* block = FBuffer.data();
                const auto shape = e->SilenceNoise(silent);
                if (shape == ENoiseShape::Held) {
                    if (!held) held = FNoise.Apply(FBuffer.data(), bytes, FNoisy.data());
                    block = held;
                } else if (shape == ENoiseShape::Sparse) {
                    if (!sparse) sparse = FSparseNoise.Apply(FBuffer.data(), bytes, FSparse.data());
                    block = sparse;
                }
                e->PushBlock(block, bytes, arrived);
            }
            // One wake for every encoder: the loop writes to each pipe what it takes.
            TIoLoop* woken = nullptr;
            for (const auto& e : FEncoders)
                if (&e->Loop() != woken) {
                    woken = &e->Loop();
                    woken->Wake();
                }
        }
        FBlocks.fetch_add(1, std::memory_order_relaxed);
    }
    FThreadId.store(std::thread::id{});
    FRunning.store(false, std::memory_order_release);
}

} // namespace vd::audio
