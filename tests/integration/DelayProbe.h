#pragma once
// Timing tone bursts through a broadcast chain, for the added-delay benchmark: when a burst
// starts in the raw sound (PCM), and when the first MP3 frame that carries it arrives at a
// listener (read from the frames' side information: the granules' global gain, which follows the
// level of what they carry).
#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace vd::audio::bench {

using TClock = std::chrono::steady_clock;

// Start times of bursts in 16-bit stereo PCM that arrives in pieces.
class TPcmBurstScan {
public:
    // `at` is when the piece's last frame arrived.
    void Feed(const std::int16_t* samples, std::size_t frames, TClock::time_point at);
    std::vector<TClock::time_point> Onsets() const { return FOnsets; }

private:
    std::vector<TClock::time_point> FOnsets;
    std::size_t FQuietFrames = 0;
};

// Arrival times of the first sounding frame after a silent stretch in an MP3 byte stream
// (MPEG-1 layer III; whatever comes before the first frame, such as HTTP headers, is skipped).
class TMp3BurstScan {
public:
    void Feed(const std::uint8_t* data, std::size_t size, TClock::time_point at);
    std::vector<TClock::time_point> Onsets() const { return FOnsets; }
    std::size_t Frames() const { return FFrames; }

private:
    void Frame(const std::uint8_t* frame, std::size_t size, TClock::time_point at);

    std::vector<std::uint8_t> FPending;
    std::vector<TClock::time_point> FOnsets;
    std::size_t FFrames = 0;
    int FQuietFrames = 0;
};

// A plain HTTP listener on loopback that scans the stream it gets, on a thread of its own.
class TStreamListener {
public:
    TStreamListener(int port, const std::string& path);
    ~TStreamListener(); // ends the thread
    bool Connected() const { return FConnected.load(); }
    std::vector<TClock::time_point> Onsets();
    std::size_t Frames();

private:
    void Run(int port, std::string path);

    std::atomic<bool> FStop{false};
    std::atomic<bool> FConnected{false};
    std::mutex FLock;
    TMp3BurstScan FScan;
    std::thread FThread;
};

// A command run by the shell with our end of a pipe to its stdin and/or from its stdout (-1
// where not asked for); ended (SIGTERM) and reaped on destruction unless Wait reaped it first.
class TPipedCommand {
public:
    TPipedCommand(const std::string& command, bool feedInput, bool readOutput);
    ~TPipedCommand();
    TPipedCommand(const TPipedCommand&) = delete;
    TPipedCommand& operator=(const TPipedCommand&) = delete;
    bool Running() const { return FPid > 0; }
    int Input() const { return FIn; }
    int Output() const { return FOut; }
    void CloseInput();
    void Wait(); // after CloseInput: the program ends on its own
    void End();  // SIGTERM, then reaped

private:
    int FPid = -1;
    int FIn = -1;
    int FOut = -1;
};

// Records a command's raw PCM output (16-bit stereo) on a thread and scans it for bursts.
class TBurstRecorder {
public:
    explicit TBurstRecorder(const std::string& command);
    ~TBurstRecorder(); // ends the command, then the thread
    std::vector<TClock::time_point> Onsets();

private:
    TPipedCommand FCommand;
    std::mutex FLock;
    TPcmBurstScan FScan;
    std::thread FThread;
};

// Writes `bursts` tone bursts to a command's stdin (a player), one every spacing; returns once
// the last one had `tail` to go through whatever listens.
void PlayBursts(const std::string& command, int bursts, std::chrono::milliseconds spacing,
                std::chrono::milliseconds tail);

// PCM of a burst: `ms` of a 1 kHz tone near full scale, 44.1 kHz stereo.
std::vector<std::int16_t> ToneBurst(int ms);

// The delay from each reference onset to the first onset after it at the listener, within a
// second; unmatched bursts are left out. Milliseconds, sorted.
std::vector<double> BurstDelaysMs(const std::vector<TClock::time_point>& reference,
                                  const std::vector<TClock::time_point>& heard);
double Median(const std::vector<double>& sorted);

// lame alone, fed in real time in 10 ms pieces: from a burst's first sample on its stdin to the
// frame that carries it on its stdout; the floor of any chain with lame in it. Sorted delays.
std::vector<double> LameLookaheadMs(const std::string& commandLine, int bursts);

} // namespace vd::audio::bench
