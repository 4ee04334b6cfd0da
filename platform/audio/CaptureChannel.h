#pragma once
// The capture channel: one thread reads device periods, runs the record callback and the DSP
// hooks on each block, then queues the block to every running encoder.
#include "platform/audio/AudioTypes.h"
#include "platform/audio/SilenceNoise.h"

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace vd::audio {

class TCaptureSource;
class TEncoder;

class TCaptureChannel {
public:
    TCaptureChannel(HRECORD handle, std::shared_ptr<TCaptureSource> source, unsigned rate, unsigned channels,
                    RECORDPROC proc, void* user);
    ~TCaptureChannel(); // stops the thread
    TCaptureChannel(const TCaptureChannel&) = delete;
    TCaptureChannel& operator=(const TCaptureChannel&) = delete;

    bool Play(); // starts the capture thread (again, after it ended by itself)
    void Stop(); // joins the capture thread; not from a callback

    HDSP AddDsp(HDSP id, DSPPROC proc, void* user, int priority);
    bool RemoveDsp(HDSP id);

    void AddEncoder(std::shared_ptr<TEncoder> encoder);
    void RemoveEncoder(const TEncoder* encoder);
    std::vector<std::shared_ptr<TEncoder>> TakeEncoders();

    HRECORD Handle() const { return FHandle; }
    unsigned Rate() const { return FRate; }
    unsigned Channels() const { return FChannels; }
    const TCaptureSource* Source() const { return FSource.get(); }
    bool Running() const { return FRunning.load(std::memory_order_acquire); }
    // The capture ended because its device failed and kept failing, or delivered nothing for ten
    // times its buffer (a stalled sound server); the device is released.
    bool Lost() const { return FLost.load(std::memory_order_acquire); }
    // True on the capture thread itself (inside the record or DSP callback).
    bool OnCaptureThread() const { return std::this_thread::get_id() == FThreadId.load(); }
    // Blocks delivered since the start, for tests and benchmarks.
    std::uint64_t Blocks() const { return FBlocks.load(std::memory_order_relaxed); }

private:
    struct TDsp {
        HDSP Id;
        DSPPROC Proc;
        void* User;
        int Priority;
    };
    void Run();
    // After a failed read: waits longer the more reads failed in a row; false when Stop came.
    bool PauseAfterFailure(int failures);

    HRECORD FHandle;
    std::shared_ptr<TCaptureSource> FSource;
    unsigned FRate;
    unsigned FChannels;
    RECORDPROC FProc;
    void* FUser;
    std::vector<std::int16_t> FBuffer; // one period, allocated once
    // Capture thread only: the period with each shape of noise, for the encoders that want it.
    TSilenceNoise FNoise;
    TSilenceNoise FSparseNoise;
    std::vector<std::int16_t> FNoisy;
    std::vector<std::int16_t> FSparse;

    std::mutex FDspLock; // held while the hooks run, so a removed hook is not running
    std::vector<TDsp> FDsps;
    std::mutex FEncoderLock;
    std::vector<std::shared_ptr<TEncoder>> FEncoders;

    std::atomic<bool> FQuit{false};
    std::mutex FPauseLock; // with FPauseWake: Stop ends a pause at once
    std::condition_variable FPauseWake;
    std::atomic<bool> FRunning{false};
    std::atomic<bool> FLost{false};
    std::atomic<std::uint64_t> FBlocks{0};
    std::atomic<std::thread::id> FThreadId{};
    std::thread FThread;
};

} // namespace vd::audio
