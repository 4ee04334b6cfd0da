// The cost of casting, from a paced source (a PulseAudio null sink of the benchmark's own, read
// through ALSA's pulse device): one MP3 128 kbit/s stream to a real icecast2 for VD_BENCH_SECONDS
// (default 30) through our pipeline (this process plus its lame) and through DarkIce, side by
// side, on a tone and on the silence that follows one; then the console's own CPU with 4 streams
// cast at once (encoders excluded).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <netinet/in.h>
#include <sstream>
#include <sys/epoll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "platform/audio/AudioEngine.h"
#include "platform/audio/FileLimit.h"
#include "platform/audio/cast/CastApi.h"
#include "tests/integration/BenchKit.h"
#include "tests/integration/DelayProbe.h"
#include "tests/platform/audio/AudioFixture.h"
#include "tests/platform/audio/PulseServer.h"
#include "tests/platform/audio/cast/IcecastServer.h"

namespace vd::audio {
namespace {

// CPU seconds of this process's threads with that name (the I/O loop).
double ThreadsCpu(const std::string& name) {
    double total = 0;
    std::string task = "/proc/self/task";
    for (auto& entry : std::filesystem::directory_iterator(task)) {
        std::ifstream c(entry.path() / "comm");
        std::string comm;
        std::getline(c, comm);
        if (comm != name) continue;
        std::ifstream f(entry.path() / "stat");
        std::string stat((std::istreambuf_iterator<char>(f)), {});
        std::istringstream rest(stat.substr(stat.rfind(')') + 2));
        std::string field;
        for (int i = 3; i <= 15 && rest >> field; ++i)
            if (i == 14 || i == 15)
                total += std::atof(field.c_str()) / static_cast<double>(::sysconf(_SC_CLK_TCK));
    }
    return total;
}

using bench::CpuSeconds;
using bench::ProcessCpu;
using bench::Seconds;
using bench::Setup;
using bench::TTone;

// Silence after sound: a tone plays through the start-up for this long, then stops.
constexpr double LeadInSeconds = 5;

// Waits past the start-up (2 s), after the lead-in tone when there is one, which it stops.
void PastStartUp(TTone& leadIn) {
    if (leadIn.Playing()) {
        bench::Wait(LeadInSeconds);
        leadIn.Stop();
    }
    bench::Wait(2);
}

// Our pipeline for one run: CPU of this process and of its lame processes, per audio second.
// toneFirst: silence measured after a tone (-1 when the tone did not start).
double OurPipeline(int streams, bool withEncoders, double* castCpu = nullptr, double* encoderCpu = nullptr,
                   bool toneFirst = false) {
    TTone leadIn(toneFirst);
    if (leadIn.Asked() && !leadIn.Playing()) return -1;
    if (!test::ChooseDevice(test::TPulseServer::DeviceName)) return -1;
    HRECORD ch = AE_RecordStart(
        44100, 2, AE_RECORD_PAUSE, [](HRECORD, const void*, std::uint32_t, void*) { return true; }, nullptr);
    std::vector<HENCODE> encs;
    for (int i = 0; i < streams; ++i) {
        HENCODE e = AE_Encode_Start(ch, "lame -r  -s 44100 --cbr -b 128 -", 0x40001, nullptr, nullptr);
        std::string server =
            "127.0.0.1:" + std::to_string(Setup().Icecast.Port()) + "/ours" + std::to_string(i) + ".mp3";
        AE_Encode_CastInit(e, server.c_str(), "hackme", "audio/mpeg", "Bench", "", "Bench", "Bench", nullptr,
                           128, false);
        encs.push_back(e);
    }
    AE_ChannelPlay(ch, false);
    PastStartUp(leadIn);
    double self0 = CpuSeconds(RUSAGE_SELF), enc0 = 0, cast0 = ThreadsCpu("vd-io");
    for (HENCODE e : encs)
        enc0 += ProcessCpu(AE_Encode_GetPid(e));
    auto t0 = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::duration<double>(Seconds()));
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    double cpu = CpuSeconds(RUSAGE_SELF) - self0;
    if (castCpu) *castCpu = (ThreadsCpu("vd-io") - cast0) / wall * 100;
    double enc = -enc0;
    for (HENCODE e : encs)
        enc += ProcessCpu(AE_Encode_GetPid(e));
    if (encoderCpu) *encoderCpu = enc / wall * 100;
    if (withEncoders) cpu += enc;
    for (HENCODE e : encs) {
        AE_Encode_CastFree(e);
        AE_Encode_Stop(e);
    }
    AE_ChannelStop(ch);
    AE_RecordFree();
    return cpu / wall * 100;
}

// DarkIce's CPU over the same stretch as ours: past its start-up (and the lead-in tone, when
// asked), for VD_BENCH_SECONDS.
double DarkIce(bool toneFirst) {
    TTone leadIn(toneFirst);
    if (leadIn.Asked() && !leadIn.Playing()) return -1;
    testkit::TTempDir dir;
    const int seconds = static_cast<int>(Seconds() + (toneFirst ? LeadInSeconds : 0)) + 4;
    testkit::WriteFile(
        dir.File("darkice.cfg"),
        "[general]\nduration = " + std::to_string(seconds) +
            "\nbufferSecs = 1\nreconnect = no\n"
            "[input]\ndevice = vdpulse\nsampleRate = 44100\nbitsPerSample = 16\nchannel = 2\n"
            "[icecast2-0]\nbitrateMode = cbr\nformat = mp3\nbitrate = 128\nserver = 127.0.0.1\nport = " +
            std::to_string(Setup().Icecast.Port()) +
            "\npassword = hackme\nmountPoint = darkice.mp3\nname = Bench\n");
    testkit::TChildProcess darkice;
    if (!darkice.Start({"/usr/bin/darkice", "-c", dir.File("darkice.cfg")})) return -1;
    PastStartUp(leadIn);
    const double cpu0 = ProcessCpu(darkice.Pid());
    const auto t0 = std::chrono::steady_clock::now();
    bench::Wait(Seconds());
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    const double cpu = ProcessCpu(darkice.Pid()) - cpu0;
    const bool ran = darkice.Running();
    darkice.Stop();
    return ran ? cpu / wall * 100 : -1;
}

// Both pipelines on the same input: silence that follows a tone (as between items), or a tone.
// Beyond lame: what each costs besides its MP3 encoding, DarkIce's taken as ours (the same lame at
// the same settings).
void OursAgainstDarkIce(benchmark::State& state, bool tone) {
    Setup();
    const TTone playing(tone);
    if (playing.Asked() && !playing.Playing()) {
        state.SkipWithError("the tone did not start");
        return;
    }
    double ours = 0, theirs = 0, cast = 0, lame = 0;
    for (auto _ : state) {
        ours = OurPipeline(1, true, &cast, &lame, !tone);
        theirs = DarkIce(!tone);
    }
    if (ours < 0 || theirs <= 0) {
        state.SkipWithError("paced capture, the tone, icecast2 or darkice did not run");
        return;
    }
    const double beyond = theirs > lame ? (ours - lame) / (theirs - lame) : -1;
    state.counters["ours_cpu_percent"] = ours;
    state.counters["darkice_cpu_percent"] = theirs;
    state.counters["ratio"] = ours / theirs;
    state.counters["beyond_lame_ratio"] = beyond;
    state.counters["lame_cpu_percent"] = lame;
    state.counters["io_loop_cpu_percent"] = cast;
    std::printf("%s: ours %.2f %% of a core (lame %.2f, I/O loop %.3f, the rest capture and engine), "
                "DarkIce %.2f %%, ratio %.3f, beyond lame %.3f (aim <= 0.75 and <= 0.5)\n",
                tone ? "tone" : "silence after a tone", ours, lame, cast, theirs, ours / theirs, beyond);
    std::fflush(stdout);
}

void ConsoleWithFourStreams(benchmark::State& state) {
    Setup();
    double cpu = 0, casts = 0;
    for (auto _ : state)
        cpu = OurPipeline(4, false, &casts);
    state.counters["console_cpu_percent"] = cpu;
    state.counters["io_loop_cpu_percent"] = casts;
    std::printf("console with 4 casts: %.3f %% of a core (encoders excluded; capture path included), "
                "of it the I/O loop (4 encoders' pipes and 4 casts) %.3f %%\n",
                cpu, casts);
    std::fflush(stdout);
}

int ThreadCount() {
    int n = 0;
    for ([[maybe_unused]] const auto& t : std::filesystem::directory_iterator("/proc/self/task"))
        ++n;
    return n;
}

// Loopback listeners in a child process of their own, so that their reading is not counted as
// the console's. The child uses nothing but system calls and static storage (it is forked from a
// process with threads). Closing Control ends it; it then reports how many listeners got data.
class TListenerCrowd {
public:
    static constexpr int kMax = 2048;
    TListenerCrowd(std::uint16_t port, int count) {
        int control[2], result[2];
        if (::pipe2(control, O_CLOEXEC) != 0 || ::pipe2(result, O_CLOEXEC) != 0) return;
        FPid = ::fork();
        if (FPid == 0) {
            ::close(control[1]);
            ::close(result[0]);
            Serve(port, count < kMax ? count : kMax, control[0], result[1]);
        }
        ::close(control[0]);
        ::close(result[1]);
        FControl = control[1];
        FResult = result[0];
    }
    // Ends the crowd: how many listeners got at least minBytes each.
    int Finish(std::uint64_t minBytes, std::uint64_t* total) {
        if (FPid <= 0) return -1;
        std::uint64_t report[2] = {0, 0};
        [[maybe_unused]] auto w = ::write(FControl, &minBytes, sizeof minBytes);
        ::close(FControl);
        std::size_t got = 0;
        while (got < sizeof report) {
            ssize_t n = ::read(FResult, reinterpret_cast<char*>(report) + got, sizeof report - got);
            if (n <= 0) break;
            got += static_cast<std::size_t>(n);
        }
        ::close(FResult);
        ::waitpid(FPid, nullptr, 0);
        FPid = 0;
        if (total) *total = report[1];
        return static_cast<int>(report[0]);
    }
    ~TListenerCrowd() {
        if (FPid > 0) {
            ::kill(FPid, SIGKILL);
            ::waitpid(FPid, nullptr, 0);
        }
    }

private:
    [[noreturn]] static void Serve(std::uint16_t port, int count, int control, int result) {
        static int fds[kMax];
        static bool asked[kMax];
        static std::uint64_t bytes[kMax];
        static char buffer[65536];
        static const char request[] = "GET / HTTP/1.0\r\n\r\n";
        const int ep = ::epoll_create1(0);
        epoll_event ev{};
        ev.events = EPOLLIN;
        ev.data.u64 = kMax;
        ::epoll_ctl(ep, EPOLL_CTL_ADD, control, &ev);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(port);
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        for (int i = 0; i < count; ++i) {
            fds[i] = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
            ::connect(fds[i], reinterpret_cast<sockaddr*>(&a), sizeof a);
            ev.events = EPOLLOUT | EPOLLIN;
            ev.data.u64 = static_cast<std::uint64_t>(i);
            ::epoll_ctl(ep, EPOLL_CTL_ADD, fds[i], &ev);
        }
        epoll_event events[256];
        for (;;) {
            const int n = ::epoll_wait(ep, events, 256, -1);
            for (int k = 0; k < n; ++k) {
                const std::uint64_t i = events[k].data.u64;
                if (i == kMax) { // the benchmark is done: report and go
                    std::uint64_t minBytes = 0;
                    [[maybe_unused]] auto r = ::read(control, &minBytes, sizeof minBytes);
                    std::uint64_t report[2] = {0, 0};
                    for (int j = 0; j < count; ++j) {
                        report[0] += bytes[j] >= minBytes;
                        report[1] += bytes[j];
                    }
                    [[maybe_unused]] auto w = ::write(result, report, sizeof report);
                    ::_exit(0);
                }
                if (!asked[i] && (events[k].events & EPOLLOUT)) {
                    asked[i] = true;
                    ::send(fds[i], request, sizeof request - 1, MSG_NOSIGNAL);
                    ev.events = EPOLLIN;
                    ev.data.u64 = i;
                    ::epoll_ctl(ep, EPOLL_CTL_MOD, fds[i], &ev);
                }
                if (events[k].events & (EPOLLIN | EPOLLHUP | EPOLLERR)) {
                    const ssize_t got = ::recv(fds[i], buffer, sizeof buffer, MSG_DONTWAIT);
                    if (got > 0) {
                        bytes[i] += static_cast<std::uint64_t>(got);
                    } else if (got == 0 || (errno != EAGAIN && errno != EINTR)) {
                        ::epoll_ctl(ep, EPOLL_CTL_DEL, fds[i], nullptr);
                        ::close(fds[i]);
                    }
                }
            }
        }
    }

    pid_t FPid = -1;
    int FControl = -1;
    int FResult = -1;
};

std::atomic<int> Listeners{0};

bool CountListener(HENCODE, bool connect, const char*, const char*, void*) {
    Listeners.fetch_add(connect ? 1 : -1);
    return true;
}

// One MP3 stream on the own port: the console's CPU without listeners, then with 1,000.
void OwnPortThousandListeners(benchmark::State& state) {
    Setup();
    constexpr int Count = 1000;
    double idle = 0, crowded = 0, perListener = 0;
    int threadsBefore = 0, threadsAfter = 0, joined = 0, fed = -1;
    for (auto _ : state) {
        if (!test::ChooseDevice(test::TPulseServer::DeviceName)) break;
        HRECORD ch = AE_RecordStart(
            44100, 2, AE_RECORD_PAUSE, [](HRECORD, const void*, std::uint32_t, void*) { return true; },
            nullptr);
        HENCODE e = AE_Encode_Start(ch, "lame -r  -s 44100 --cbr -b 128 -", 0x40001, nullptr, nullptr);
        const int port = testkit::FreePort();
        Listeners = 0;
        if (!AE_Encode_ServerInit(e, ("127.0.0.1:" + std::to_string(port)).c_str(), 65536, 65536,
                                  AE_ENCODE_SERVER_META, CountListener, nullptr))
            break;
        AE_ChannelPlay(ch, false);
        bench::Wait(2); // past the start-up
        auto measure = [] {
            const double cpu0 = CpuSeconds(RUSAGE_SELF);
            const auto t0 = std::chrono::steady_clock::now();
            std::this_thread::sleep_for(std::chrono::duration<double>(Seconds()));
            const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            return (CpuSeconds(RUSAGE_SELF) - cpu0) / wall * 100;
        };
        idle = measure();
        threadsBefore = ThreadCount();
        {
            TListenerCrowd crowd(static_cast<std::uint16_t>(port), Count);
            // Measured with those that joined in time; the report says how many.
            (void)testkit::WaitUntil([&] { return Listeners.load() >= Count; }, 30000);
            joined = Listeners.load();
            threadsAfter = ThreadCount();
            crowded = measure();
            std::uint64_t total = 0;
            // At 128 kbit/s each listener gets about 16 KB a second.
            fed = crowd.Finish(static_cast<std::uint64_t>(Seconds() * 8000), &total);
        }
        perListener = (crowded - idle) / Count;
        AE_Encode_CastFree(e);
        AE_Encode_Stop(e);
        AE_ChannelStop(ch);
        AE_RecordFree();
    }
    state.counters["console_cpu_percent_no_listeners"] = idle;
    state.counters["console_cpu_percent_1000_listeners"] = crowded;
    state.counters["cpu_percent_per_listener"] = perListener;
    state.counters["threads_before"] = threadsBefore;
    state.counters["threads_after"] = threadsAfter;
    std::printf(
        "own port, one MP3 stream: console %.3f %% of a core without listeners, %.3f %% with %d of %d "
        "joined (%d fed the whole time); %.5f %% of a core per listener; threads %d before, %d with "
        "the listeners\n",
        idle, crowded, joined, Count, fed, perListener, threadsBefore, threadsAfter);
    std::fflush(stdout);
}

// The delay the chain adds to the sound: tone bursts played into the paced source, timed where
// the source delivers them (a low-latency recording of it, the reference) and where the first
// MP3 frame carrying them reaches a listener of the own port and one through icecast2; lame fed
// alone in real time gives the floor. VD_BENCH_BURSTS (default 16) bursts, a second and a half
// apart. Medians in milliseconds.
int BurstCount() {
    const char* s = std::getenv("VD_BENCH_BURSTS");
    return s && std::atoi(s) > 0 ? std::atoi(s) : 16;
}

void AddedDelay(benchmark::State& state) {
    Setup();
    const int bursts = BurstCount();
    std::vector<double> own, server, lame;
    for (auto _ : state) {
        lame = bench::LameLookaheadMs("stdbuf -o0 lame -r -s 44100 --cbr -b 128 - -", bursts);
        if (!test::ChooseDevice(test::TPulseServer::DeviceName)) break;
        HRECORD ch = AE_RecordStart(
            44100, 2, AE_RECORD_PAUSE, [](HRECORD, const void*, std::uint32_t, void*) { return true; },
            nullptr);
        HENCODE cast = AE_Encode_Start(ch, "lame -r  -s 44100 --cbr -b 128 -", 0x40001, nullptr, nullptr);
        HENCODE served = AE_Encode_Start(ch, "lame -r  -s 44100 --cbr -b 128 -", 0x40001, nullptr, nullptr);
        const int port = testkit::FreePort();
        const std::string mount = "127.0.0.1:" + std::to_string(Setup().Icecast.Port()) + "/delay.mp3";
        AE_Encode_CastInit(cast, mount.c_str(), "hackme", "audio/mpeg", "Bench", "", "Bench", "Bench",
                           nullptr, 128, false);
        AE_Encode_ServerInit(served, ("127.0.0.1:" + std::to_string(port)).c_str(), 65536, 65536, 0, nullptr,
                             nullptr);
        AE_ChannelPlay(ch, false);
        const std::string format = " -s unix:" + Setup().Pulse.Dir() +
                                   "/native --raw --format=s16le --rate=44100 --channels=2 --latency-msec=";
        {
            bench::TBurstRecorder reference("parec -d vdnull.monitor" + format + "5");
            std::this_thread::sleep_for(std::chrono::seconds(2)); // the cast on the server
            bench::TStreamListener ownListener(port, "/"),
                serverListener(Setup().Icecast.Port(), "/delay.mp3");
            (void)testkit::WaitUntil(
                [&] { return ownListener.Frames() > 20 && serverListener.Frames() > 20; });
            bench::PlayBursts("pacat -d vdnull" + format + "20", bursts, std::chrono::milliseconds(1500),
                              std::chrono::seconds(2));
            const auto heard = reference.Onsets();
            own = bench::BurstDelaysMs(heard, ownListener.Onsets());
            server = bench::BurstDelaysMs(heard, serverListener.Onsets());
            std::printf("bursts: %zu at the source, %zu at the own port, %zu through icecast2\n",
                        heard.size(), own.size(), server.size());
            for (const std::vector<double>* delays : {&own, &server, &lame}) {
                for (double d : *delays)
                    std::printf(" %.0f", d);
                std::printf(" ms\n");
            }
        }
        AE_Encode_CastFree(cast);
        AE_Encode_Stop(cast);
        AE_Encode_Stop(served);
        AE_ChannelStop(ch);
        AE_RecordFree();
    }
    if (own.empty() || server.empty() || lame.empty()) {
        state.SkipWithError("no burst came through (PulseAudio, icecast2, parec, pacat or lame)");
        return;
    }
    state.counters["own_port_delay_ms"] = bench::Median(own);
    state.counters["server_delay_ms"] = bench::Median(server);
    state.counters["lame_lookahead_ms"] = bench::Median(lame);
    state.counters["own_port_delay_max_ms"] = own.back();
    state.counters["server_delay_max_ms"] = server.back();
    std::printf("added delay, median of %zu / %zu bursts: own port %.1f ms (%.1f-%.1f, aim <= 200), through "
                "icecast2 %.1f ms (%.1f-%.1f, aim <= 250); lame alone %.1f ms (%.1f-%.1f)\n",
                own.size(), server.size(), bench::Median(own), own.front(), own.back(), bench::Median(server),
                server.front(), server.back(), bench::Median(lame), lame.front(), lame.back());
    std::fflush(stdout);
}

BENCHMARK_CAPTURE(OursAgainstDarkIce, silence, false)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK_CAPTURE(OursAgainstDarkIce, tone, true)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(ConsoleWithFourStreams)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(OwnPortThousandListeners)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(AddedDelay)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace
} // namespace vd::audio
