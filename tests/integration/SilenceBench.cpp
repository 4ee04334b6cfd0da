// Digital silence after sound, as between items, from the paced source: each encoder's CPU on a
// tone and then on the silence that follows it (aim: at most 1.25 times the tone's), and how
// long a listener who joins during the silence waits for the first audio, on every kind of mount
// through a real icecast2 and on the own port (aim: about a second). Each encoder runs the
// program's command line; VD_BENCH_SECONDS (default 30) per phase.
#include <benchmark/benchmark.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <future>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

#include "platform/audio/AudioEngine.h"
#include "platform/audio/cast/CastApi.h"
#include "tests/integration/BenchKit.h"
#include "tests/platform/audio/AudioFixture.h"

namespace vd::audio {
namespace {

using bench::ProcessCpu;
using bench::Setup;

constexpr const char* AacLine =
    "ffmpeg -hide_banner -nostdin -loglevel error -f s16le -ar 44100 -ac 2 -i - -c:a aac "
    "-b:a 128k -f adts -flush_packets 1 -";

struct TStreamCase {
    const char* Name;
    const char* Line;
    const char* Content;
    const char* Mount; // on icecast2; null for the own port
};

const TStreamCase Streams[] = {
    {"MP3 8", "lame -r  -s 44100 --cbr -b 8 -", "audio/mpeg", "/s8.mp3"},
    {"MP3 128", "lame -r  -s 44100 --cbr -b 128 -", "audio/mpeg", "/s128.mp3"},
    {"MP3 320", "lame -r  -s 44100 --cbr -b 320 -", "audio/mpeg", "/s320.mp3"},
    {"OGG 48", "oggenc -r -R 44100 -b 48   -", "audio/ogg", "/s48.ogg"},
    {"OGG 128", "oggenc -r -R 44100 -b 128   -", "audio/ogg", "/s128.ogg"},
    {"AAC 128", AacLine, "audio/aacp", "/s128.aac"},
    {"MP3 128 own port", "lame -r  -s 44100 --cbr -b 128 -", "audio/mpeg", nullptr},
    {"OGG 128 own port", "oggenc -r -R 44100 -b 128   -", "audio/ogg", nullptr},
    {"AAC 128 own port", AacLine, "audio/aacp", nullptr},
};
constexpr std::size_t StreamCount = std::size(Streams);

bool IsOgg(const TStreamCase& c) {
    return std::strcmp(c.Content, "audio/ogg") == 0;
}

// Where an Ogg stream's first page of audio begins (its header pages have granule position 0),
// or npos while the bytes do not yet hold one whole.
std::size_t FirstOggAudioPage(const std::string& body) {
    std::size_t at = 0;
    while (at + 27 <= body.size()) {
        if (body.compare(at, 4, "OggS") != 0) {
            ++at;
            continue;
        }
        const std::size_t segments = static_cast<std::uint8_t>(body[at + 26]);
        if (at + 27 + segments > body.size()) return std::string::npos;
        std::size_t size = 27 + segments;
        for (std::size_t i = 0; i < segments; ++i)
            size += static_cast<std::uint8_t>(body[at + 27 + i]);
        std::uint64_t granule = 0;
        std::memcpy(&granule, body.data() + at + 6, 8);
        if (granule != 0) return at;
        at += size;
    }
    return std::string::npos;
}

// Seconds from the connect to the first byte of audio a new listener gets; -1 when none comes
// within the deadline.
double FirstAudioSeconds(int port, const std::string& path, bool ogg, double deadlineSeconds = 10) {
    const auto t0 = std::chrono::steady_clock::now();
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<std::uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    double seconds = -1;
    const std::string request = "GET " + path + " HTTP/1.0\r\n\r\n";
    if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        ::send(fd, request.data(), request.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(request.size())) {
        std::string got;
        for (;;) {
            const double spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            if (spent >= deadlineSeconds) break;
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, static_cast<int>((deadlineSeconds - spent) * 1000) + 1) <= 0) break;
            char buffer[16384];
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0) break;
            got.append(buffer, static_cast<std::size_t>(n));
            const std::size_t head = got.find("\r\n\r\n");
            if (head == std::string::npos) continue;
            const std::string body = got.substr(head + 4);
            if (ogg ? FirstOggAudioPage(body) != std::string::npos : !body.empty()) {
                seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
                break;
            }
        }
    }
    ::close(fd);
    return seconds;
}

struct TStream {
    HENCODE Encoder = 0;
    int Port = 0; // where a listener connects
    std::string Path = "/";
};

// Each encoder's CPU over VD_BENCH_SECONDS, in % of a core.
std::vector<double> EncoderCpu(const std::vector<TStream>& streams) {
    std::vector<double> cpu;
    for (const TStream& s : streams)
        cpu.push_back(-ProcessCpu(AE_Encode_GetPid(s.Encoder)));
    const auto t0 = std::chrono::steady_clock::now();
    bench::Wait(bench::Seconds());
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    for (std::size_t i = 0; i < streams.size(); ++i)
        cpu[i] = (cpu[i] + ProcessCpu(AE_Encode_GetPid(streams[i].Encoder))) / wall * 100;
    return cpu;
}

// A new listener on each stream at once: seconds to its first audio each.
std::vector<double> FirstAudio(const std::vector<TStream>& streams) {
    std::vector<std::future<double>> listeners;
    for (std::size_t i = 0; i < streams.size(); ++i)
        listeners.push_back(std::async(std::launch::async, FirstAudioSeconds, streams[i].Port,
                                       streams[i].Path, IsOgg(Streams[i]), 10.0));
    std::vector<double> seconds;
    for (auto& l : listeners)
        seconds.push_back(l.get());
    return seconds;
}

bool StartStreams(HRECORD channel, std::vector<TStream>& streams) {
    for (const TStreamCase& c : Streams) {
        TStream s;
        s.Encoder = AE_Encode_Start(channel, c.Line, 0x40001, nullptr, nullptr);
        if (s.Encoder == 0) return false;
        streams.push_back(s);
        TStream& added = streams.back();
        added.Port = c.Mount ? Setup().Icecast.Port() : testkit::FreePort();
        const std::string address = "127.0.0.1:" + std::to_string(added.Port);
        if (c.Mount) {
            added.Path = c.Mount;
            if (!AE_Encode_CastInit(added.Encoder, (address + c.Mount).c_str(), "hackme", c.Content, "Bench",
                                    "", "Bench", "Bench", nullptr, 128, false))
                return false;
        } else if (!AE_Encode_ServerInit(added.Encoder, address.c_str(), 65536, 65536, AE_ENCODE_SERVER_META,
                                         nullptr, nullptr)) {
            return false;
        }
    }
    return true;
}

void SilenceAfterTone(benchmark::State& state) {
    Setup();
    std::vector<double> tone, silence, toneFirstAudio, firstAudio;
    for (auto _ : state) {
        bench::TTone playing(true);
        if (!playing.Playing() || !test::ChooseDevice(test::TPulseServer::DeviceName)) break;
        const HRECORD channel = AE_RecordStart(
            44100, 2, AE_RECORD_PAUSE, [](HRECORD, const void*, std::uint32_t, void*) { return true; },
            nullptr);
        std::vector<TStream> streams;
        const bool started = StartStreams(channel, streams) && AE_ChannelPlay(channel, false);
        if (started) {
            bench::Wait(3); // past the start-up
            tone = EncoderCpu(streams);
            toneFirstAudio = FirstAudio(streams);
            playing.Stop();
            bench::Wait(3); // the encoders' own tails
            silence = EncoderCpu(streams);
            firstAudio = FirstAudio(streams);
        }
        for (const TStream& s : streams) {
            AE_Encode_CastFree(s.Encoder);
            AE_Encode_Stop(s.Encoder);
        }
        AE_ChannelStop(channel);
        AE_RecordFree();
    }
    if (firstAudio.size() != StreamCount) {
        state.SkipWithError("the tone, paced capture, an encoder, icecast2 or the own port did not run");
        return;
    }
    std::printf("%-18s %10s %14s %7s %22s\n", "stream", "tone CPU %", "silence CPU %", "ratio",
                "first audio s: tone, silence");
    for (std::size_t i = 0; i < StreamCount; ++i) {
        const double ratio = tone[i] > 0 ? silence[i] / tone[i] : -1;
        std::printf("%-18s %10.2f %14.2f %7.2f %14.2f %7.2f\n", Streams[i].Name, tone[i], silence[i], ratio,
                    toneFirstAudio[i], firstAudio[i]);
        state.counters[std::string(Streams[i].Name) + " ratio"] = ratio;
        state.counters[std::string(Streams[i].Name) + " first audio s"] = firstAudio[i];
    }
    std::printf(
        "aims: silence CPU <= 1.25 x the tone's; first audio within about a second (-1: none in 10 s)\n");
    std::fflush(stdout);
}

BENCHMARK(SilenceAfterTone)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace
} // namespace vd::audio
