/*
 * Times tone bursts where they enter and where they come out, then measures the gap. TPcmBurstScan
 * marks onsets in 16-bit stereo PCM by amplitude after quiet. TMp3BurstScan locks onto MPEG-1
 * layer III frames and marks a frame whose granule gain rises after quiet frames. TStreamListener
 * and TBurstRecorder each run a scanner on their own thread, which reads an HTTP stream or a
 * command's output; a lock guards the scanner against the copies that Onsets takes. BurstDelaysMs
 * pairs reference onsets with heard ones, and Median summarises the result.
 */
#include "tests/integration/DelayProbe.h"

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

// Passed to posix_spawnp so that the spawned shell inherits this process's environment, PATH
// included.
extern char** environ;

namespace vd::audio::bench {
namespace {

// All PCM here is interleaved stereo at this rate, 4 bytes per frame.
constexpr unsigned Rate = 44100;
// A burst is a new one after this much quiet: longer than a burst, shorter than their spacing.
constexpr std::size_t QuietFramesBeforeBurst = Rate * 3 / 10;
// An MPEG-1 layer III frame holds 1152 samples, about 26.1 ms at 44100 Hz, so 12 frames make about
// 313 ms.
constexpr int QuietMp3FramesBeforeBurst = 12; // about 0.3 s
// A frame is loud when either channel reaches this; ToneBurst peaks at 30000.
constexpr int LoudSample = 3000;
// A granule's global gain (its quantizer's step) follows the level: up to about 141 for the
// engine's noise at the lowest bit and for the bursts' steady tone, 160 and more for the frame
// that carries a burst's start.
constexpr unsigned SoundingGain = 155;

// Reads bits most significant first across byte boundaries; the caller must make sure the bytes it
// reads exist.
class TBitReader {
public:
    explicit TBitReader(const std::uint8_t* p) : FData(p) {}
    // For example, Take(3) on a first byte of 0b101xxxxx returns 5 and leaves the position at bit
    // 3.
    unsigned Take(int bits) {
        unsigned v = 0;
        for (int i = 0; i < bits; ++i, ++FPos)
            v = v << 1 | ((FData[FPos / 8] >> (7 - FPos % 8)) & 1u);
        return v;
    }

private:
    const std::uint8_t* FData;
    // Bit offset from FData, kept between calls.
    std::size_t FPos = 0;
};

// The length of the MPEG-1 layer III frame that starts at p, or 0 when none starts there.
std::size_t FrameLength(const std::uint8_t* p) {
    static const unsigned kbps[16] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0};
    static const unsigned rates[4] = {44100, 48000, 32000, 0};
    // The low bit of the second byte (the CRC flag) is masked out, so frames with or without a CRC
    // both match.
    if (p[0] != 0xFF || (p[1] & 0xFE) != 0xFA) return 0; // sync, MPEG-1, layer III
    // The bitrate index is the top four bits of the third byte; the sample-rate index is bits 2
    // and 3.
    const unsigned bitrate = kbps[p[2] >> 4], rate = rates[(p[2] >> 2) & 3];
    // The free-format and reserved indexes map to 0 and are rejected.
    if (bitrate == 0 || rate == 0) return 0;
    // For example, 128 kbit/s at 44100 Hz gives 144000 * 128 / 44100 = 417 bytes, or 418 with the
    // padding bit.
    return 144000 * bitrate / rate + ((p[2] >> 1) & 1);
}

// The largest global gain of the frame's granules that carry any data (a silent side channel
// carries none).
unsigned FrameGain(const std::uint8_t* frame) {
    // Channel mode 3 is mono.
    const int channels = (frame[3] >> 6) == 3 ? 1 : 2;
    // Side information follows the 4-byte header, or follows the 2-byte CRC when the protection
    // bit is 0.
    TBitReader side(frame + 4 + ((frame[1] & 1) ? 0 : 2));
    // For stereo: 9 + 3 + 8 = 20 bits.
    side.Take(9 + (channels == 1 ? 5 : 3) + 4 * channels); // reservoir, private bits, scfsi
    unsigned gain = 0;
    // Each granule and channel has 59 bits of side information: 12 of length, 9 of big values, 8
    // of global gain and 30 more.
    for (int granule = 0; granule < 2 * channels; ++granule) {
        const unsigned bits = side.Take(12);
        side.Take(9); // big values
        const unsigned global = side.Take(8);
        side.Take(30);
        // A zero length means the entry codes nothing, so its gain is ignored.
        if (bits > 0) gain = std::max(gain, global);
    }
    return gain;
}

} // namespace

// Samples are interleaved left and right; FQuietFrames carries the quiet run over from earlier
// calls.
void TPcmBurstScan::Feed(const std::int16_t* samples, std::size_t frames, TClock::time_point at) {
    for (std::size_t i = 0; i < frames; ++i) {
        if (std::abs(samples[2 * i]) < LoudSample && std::abs(samples[2 * i + 1]) < LoudSample) {
            ++FQuietFrames;
            continue;
        }
        if (FQuietFrames >= QuietFramesBeforeBurst)
            FOnsets.push_back(at - std::chrono::microseconds((frames - i) * 1000000 / Rate));
        // Reset on every loud frame, so a steady tone marks only its start.
        FQuietFrames = 0;
    }
}

// Bytes pile up in FPending between reads; a frame is taken only when the header after it is also
// valid.
void TMp3BurstScan::Feed(const std::uint8_t* data, std::size_t size, TClock::time_point at) {
    FPending.insert(FPending.end(), data, data + size);
    std::size_t pos = 0;
    // A header needs 4 bytes.
    while (FPending.size() - pos >= 4) {
        const std::size_t length = FrameLength(&FPending[pos]);
        if (length == 0) {
            ++pos; // not in step with the frames yet (HTTP headers, a stream joined midway)
            continue;
        }
        // Leaves pos where it is; the incomplete tail stays for the next read.
        if (FPending.size() - pos < length + 4) break; // whole, with the next header to confirm it
        // Rejects a sync pattern found by chance inside audio data.
        if (FrameLength(&FPending[pos + length]) == 0) {
            ++pos;
            continue;
        }
        Frame(&FPending[pos], length, at);
        pos += length;
    }
    // Drops the frames consumed and the bytes skipped.
    FPending.erase(FPending.begin(), FPending.begin() + static_cast<std::ptrdiff_t>(pos));
}

// at is the arrival time of the read that completed the next header, so an onset can be no finer
// than that read.
void TMp3BurstScan::Frame(const std::uint8_t* frame, std::size_t, TClock::time_point at) {
    ++FFrames;
    if (FrameGain(frame) < SoundingGain) {
        ++FQuietFrames;
        return;
    }
    // A sounding frame marks an onset only after at least 12 quiet frames.
    if (FQuietFrames >= QuietMp3FramesBeforeBurst) FOnsets.push_back(at);
    FQuietFrames = 0;
}

// The thread starts Run as soon as the object is constructed.
TStreamListener::TStreamListener(int port, const std::string& path)
    : FThread([this, port, path] { Run(port, path); }) {}

// Run checks FStop at least every 50 ms, so the join waits about that long at most.
TStreamListener::~TStreamListener() {
    FStop = true;
    FThread.join();
}

// Returns a copy made under the lock, because the reader thread keeps appending.
std::vector<TClock::time_point> TStreamListener::Onsets() {
    std::lock_guard lock(FLock);
    return FScan.Onsets();
}

std::size_t TStreamListener::Frames() {
    std::lock_guard lock(FLock);
    return FScan.Frames();
}

// If the connection or the request fails, the thread ends with no frames and FConnected stays
// unset.
void TStreamListener::Run(int port, std::string path) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<std::uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const std::string request = "GET " + path + " HTTP/1.0\r\nUser-Agent: delay-probe\r\n\r\n";
    if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
        ::send(fd, request.data(), request.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(request.size())) {
        ::close(fd);
        return;
    }
    FConnected = true;
    std::vector<std::uint8_t> buffer(65536);
    while (!FStop.load()) {
        pollfd p{fd, POLLIN, 0};
        // The 50 ms timeout lets a stop request be noticed; timeouts and poll errors simply loop
        // again.
        if (::poll(&p, 1, 50) <= 0) continue;
        const ssize_t n = ::recv(fd, buffer.data(), buffer.size(), 0);
        // The server closed the connection or the receive failed, so reading ends.
        if (n <= 0) break;
        // Taken before the lock, so waiting for the lock does not shift the timestamp.
        const auto at = TClock::now();
        std::lock_guard lock(FLock);
        FScan.Feed(buffer.data(), static_cast<std::size_t>(n), at);
    }
    ::close(fd);
}

// A 1 kHz sine at amplitude 30000 on both channels; 100 ms gives 4410 frames, or 8820 samples.
std::vector<std::int16_t> ToneBurst(int ms) {
    const std::size_t frames = Rate * static_cast<unsigned>(ms) / 1000;
    std::vector<std::int16_t> pcm(frames * 2);
    for (std::size_t i = 0; i < frames; ++i)
        pcm[2 * i] = pcm[2 * i + 1] =
            static_cast<std::int16_t>(30000 * std::sin(2 * M_PI * 1000.0 * i / Rate));
    return pcm;
}

// heard must be sorted. Each reference takes the first heard onset strictly after it, within 1 s;
// unmatched references are dropped, and one heard onset may serve two references.
std::vector<double> BurstDelaysMs(const std::vector<TClock::time_point>& reference,
                                  const std::vector<TClock::time_point>& heard) {
    std::vector<double> delays;
    for (const auto r : reference) {
        const auto h = std::upper_bound(heard.begin(), heard.end(), r);
        if (h != heard.end() && *h - r < std::chrono::seconds(1))
            delays.push_back(std::chrono::duration<double, std::milli>(*h - r).count());
    }
    // Sorted so that front and back are the minimum and maximum, as Median expects.
    std::sort(delays.begin(), delays.end());
    return delays;
}

// Expects a sorted input and gives -1 when it is empty; {1, 2, 3, 4} gives 2.5.
double Median(const std::vector<double>& sorted) {
    if (sorted.empty()) return -1;
    const std::size_t n = sorted.size();
    return n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
}

// The pipes are close-on-exec, so only the copies made by dup2 on descriptors 0 and 1 reach the
// child.
TPipedCommand::TPipedCommand(const std::string& command, bool feedInput, bool readOutput) {
    int in[2] = {-1, -1}, out[2] = {-1, -1};
    if ((feedInput && ::pipe2(in, O_CLOEXEC) != 0) || (readOutput && ::pipe2(out, O_CLOEXEC) != 0)) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (feedInput) posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    if (readOutput) posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    // exec makes the shell become the command, so FPid is the command's own process and SIGTERM
    // reaches it; its stderr is discarded.
    const std::string shell = "exec " + command + " 2>/dev/null";
    const char* argv[] = {"sh", "-c", shell.c_str(), nullptr};
    pid_t pid = -1;
    // FPid is set only when the spawn succeeds.
    if (::posix_spawnp(&pid, "sh", &actions, nullptr, const_cast<char**>(argv), environ) == 0) FPid = pid;
    posix_spawn_file_actions_destroy(&actions);
    // The parent closes the child's ends, so end-of-file arrives when the other side closes.
    if (feedInput) ::close(in[0]);
    if (readOutput) ::close(out[1]);
    FIn = in[1];
    FOut = out[0];
}

TPipedCommand::~TPipedCommand() {
    End();
    if (FOut >= 0) ::close(FOut);
}

// Input is closed first, so a command that reads it sees the end; it is then terminated and
// reaped.
void TPipedCommand::End() {
    CloseInput();
    if (FPid > 0) ::kill(FPid, SIGTERM);
    Wait();
}

// Can be called more than once; only the first call closes anything.
void TPipedCommand::CloseInput() {
    if (FIn >= 0) ::close(FIn);
    FIn = -1;
}

// Reaps the child and clears FPid, so End and the destructor do nothing more afterwards.
void TPipedCommand::Wait() {
    if (FPid > 0) ::waitpid(FPid, nullptr, 0);
    FPid = -1;
}

TBurstRecorder::TBurstRecorder(const std::string& command)
    : FCommand(command, false, true), FThread([this] {
          std::vector<std::uint8_t> bytes(16384);
          // Holds the bytes left from a frame that a read split.
          std::size_t kept = 0; // the start of a frame that a read split
          ssize_t n = 0;
          while ((n = ::read(FCommand.Output(), bytes.data() + kept, bytes.size() - kept)) > 0) {
              const auto at = TClock::now();
              // For example, kept 0 and n = 16382 give 4095 frames, leaving 2 bytes for the next
              // read.
              const std::size_t size = kept + static_cast<std::size_t>(n), frames = size / 4;
              std::vector<std::int16_t> pcm(frames * 2);
              std::memcpy(pcm.data(), bytes.data(), frames * 4);
              {
                  std::lock_guard lock(FLock);
                  FScan.Feed(pcm.data(), frames, at);
              }
              kept = size - frames * 4;
              // Moves the partial frame to the front, ahead of the next read.
              std::memmove(bytes.data(), bytes.data() + frames * 4, kept);
          }
      }) {}

TBurstRecorder::~TBurstRecorder() {
    FCommand.End(); // the end of its output ends the reads
    FThread.join();
}

std::vector<TClock::time_point> TBurstRecorder::Onsets() {
    std::lock_guard lock(FLock);
    return FScan.Onsets();
}

// Burst b is written at start + b * spacing, so the first comes one spacing in; the tail lets the
// last burst play out before the player ends.
void PlayBursts(const std::string& command, int bursts, std::chrono::milliseconds spacing,
                std::chrono::milliseconds tail) {
    TPipedCommand player(command, true, false);
    const std::vector<std::int16_t> burst = ToneBurst(100);
    const auto start = TClock::now();
    for (int b = 1; b <= bursts; ++b) {
        std::this_thread::sleep_until(start + spacing * b);
        [[maybe_unused]] auto n = ::write(player.Input(), burst.data(), burst.size() * sizeof burst[0]);
    }
    std::this_thread::sleep_for(tail);
}

std::vector<double> LameLookaheadMs(const std::string& commandLine, int bursts) {
    TPipedCommand lame(commandLine, true, true);
    if (!lame.Running()) return {};
    TMp3BurstScan scan;
    // The scanner has no lock because only this thread touches it until the join.
    std::thread reader([&] {
        std::vector<std::uint8_t> buffer(65536);
        ssize_t n = 0;
        while ((n = ::read(lame.Output(), buffer.data(), buffer.size())) > 0)
            scan.Feed(buffer.data(), static_cast<std::size_t>(n), TClock::now());
    });
    // Real time in 10 ms pieces, a 100 ms burst each second after the first.
    const std::vector<std::int16_t> burst = ToneBurst(100);
    // 441 frames, or 10 ms.
    constexpr std::size_t Piece = Rate / 100;
    // Holds bursts + 2 seconds of audio, with burst b at second b; 16 bursts take 18 s.
    std::vector<std::int16_t> pcm(static_cast<std::size_t>(bursts + 2) * Rate * 2);
    for (std::size_t b = 1; b <= static_cast<std::size_t>(bursts); ++b)
        std::copy(burst.begin(), burst.end(), pcm.begin() + static_cast<std::ptrdiff_t>(b * Rate * 2));
    std::vector<TClock::time_point> reference;
    const auto start = TClock::now();
    for (std::size_t frame = 0; frame + Piece <= pcm.size() / 2; frame += Piece) {
        std::this_thread::sleep_until(start + std::chrono::microseconds(frame * 1000000 / Rate));
        const auto* p = reinterpret_cast<const char*>(&pcm[frame * 2]);
        std::size_t left = Piece * 4;
        while (left > 0) {
            const ssize_t n = ::write(lame.Input(), p, left);
            if (n <= 0) break;
            p += n, left -= static_cast<std::size_t>(n);
        }
        // 44100 is a multiple of 441, so a piece starts at every whole second; the reference is
        // taken once the piece that starts a burst has been written.
        if (frame % Rate == 0 && frame > 0 && frame <= static_cast<std::size_t>(bursts) * Rate)
            reference.push_back(TClock::now());
    }
    // Closing the input lets lame flush and exit, which ends the reader's loop before the join and
    // the reap.
    lame.CloseInput();
    reader.join();
    lame.Wait();
    return BurstDelaysMs(reference, scan.Onsets());
}

} // namespace vd::audio::bench
