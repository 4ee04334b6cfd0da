// The program as a user runs it, under a private Xvfb: the time from its start to the first paint
// of its main window (aim: under 250 ms); its resident memory after a run of 4 streams cast from a
// paced PulseAudio source to a real icecast2 (aim: under 40 MB; VD_BENCH_SECONDS, default 60, of
// casting here; the hour-long run is made by hand with a larger value); the CPU its GUI thread and
// the whole process (the encoders are other processes) take while 2 or 4 streams run at the
// default window size (aims: GUI 0.4 % of a core with 2; program 1.2 % with 2, 2 % with 4;
// VD_BENCH_CPU_SECONDS, default 30, measured); and the time from the release of a button to the
// first paint of the window it opens (aim: under 80 ms). The program and its language file are
// taken from the benchmark's own folder unless VD_E2E_PROGRAM_DIR names another.
#include <benchmark/benchmark.h>

#include "app/core/Engine.h"
#include "tests/platform/audio/PulseServer.h"
#include "tests/platform/audio/cast/IcecastServer.h"
#include "tests/platform/win/x11/Xvfb.h"

// Xlib's macros after the benchmark's headers.
#include "tests/integration/ProgramDriver.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace vd::test {
namespace {

double EnvSeconds(const char* name, double fallback) {
    const char* s = std::getenv(name);
    return s && std::atof(s) > 0 ? std::atof(s) : fallback;
}

double Seconds() {
    return EnvSeconds("VD_BENCH_SECONDS", 60.0);
}

// The program beside the benchmark, wherever it is run from.
bool FindProgramBeside() {
    if (std::getenv("VD_E2E_PROGRAM_DIR")) return true;
    std::error_code ec;
    const fs::path dir = fs::read_symlink("/proc/self/exe", ec).parent_path();
    if (ec || !fs::exists(dir / "vendrill")) return false;
    ::setenv("VD_E2E_PROGRAM_DIR", dir.c_str(), 1);
    return true;
}
[[maybe_unused]] const bool ProgramFound = FindProgramBeside();

struct TSetup {
    XvfbServer X;
    audio::test::TPulseServer Pulse;
    testkit::TIcecastServer Icecast;
    bool IcecastUp = Icecast.Start();
    TDesktop Desktop{X.Display()};
};

TSetup& Setup() {
    static TSetup s;
    return s;
}

std::string SettingsWithStreams(int streams) {
    TSetup& s = Setup();
    std::string ini =
        "[Setting]\nDevice=0\nDeviceName=" + std::string(audio::test::TPulseServer::DeviceName) +
        "\nPosX=0\nPosY=0\nPosW=510\nPosH=420\n";
    for (int i = 0; i < streams; ++i)
        ini += "[Stream00" + std::to_string(i + 1) +
               "]\nMode=2\nURL=127.0.0.1\nPort=" + std::to_string(s.Icecast.Port()) +
               "\nPassword=" + ScramblePassword(s.Icecast.SourcePassword()) + "\nID=bench" +
               std::to_string(i) + ".mp3\nType=0\nBitrate=128\nAuto=1\n";
    return ini;
}

bool MainPainted(TTopWindow& main) {
    const auto found = Setup().Desktop.WindowsStartingWith(MainTitle);
    if (found.size() != 1 || found.front().Width < 300) return false;
    main = found.front();
    return Setup().Desktop.Painted(main);
}

// Kilobytes of the process's resident set (VmRSS), 0 when unknown.
long ResidentKb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    return 0;
}

// CPU time of the whole process (every thread, dead ones too; children not) and of its main
// thread, in seconds.
struct TCpu {
    double Process = 0, Gui = 0;
};

double StatSeconds(const std::string& path) {
    std::ifstream in(path);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto close = text.rfind(')');
    if (close == std::string::npos) return 0;
    std::istringstream fields(text.substr(close + 2));
    std::string f;
    unsigned long long utime = 0, stime = 0;
    // Fields after the name start at the state (3); utime and stime are 14 and 15.
    for (int i = 3; i <= 15 && fields >> f; ++i) {
        if (i == 14) utime = std::stoull(f);
        if (i == 15) stime = std::stoull(f);
    }
    return double(utime + stime) / double(::sysconf(_SC_CLK_TCK));
}

TCpu CpuOf(pid_t pid) {
    const std::string dir = "/proc/" + std::to_string(pid);
    TCpu cpu;
    cpu.Process = StatSeconds(dir + "/stat");
    // The scheduler's nanoseconds where the kernel keeps them: finer than clock ticks.
    std::ifstream sched(dir + "/task/" + std::to_string(pid) + "/schedstat");
    unsigned long long ns = 0;
    if (sched >> ns)
        cpu.Gui = double(ns) / 1e9;
    else
        cpu.Gui = StatSeconds(dir + "/task/" + std::to_string(pid) + "/stat");
    return cpu;
}

bool StreamsOnline(int streams) {
    const std::string page = Setup().Icecast.PublicGet("/status-json.xsl");
    for (int i = 0; i < streams; ++i)
        if (page.find("/bench" + std::to_string(i) + ".mp3\"") == std::string::npos) return false;
    return true;
}

void CpuWithStreams(benchmark::State& state) {
    TSetup& s = Setup();
    const int streams = static_cast<int>(state.range(0));
    if (!s.X.Running() || !s.Pulse.Running() || !s.IcecastUp) {
        state.SkipWithError("no Xvfb, PulseAudio or icecast2");
        return;
    }
    const double seconds = EnvSeconds("VD_BENCH_CPU_SECONDS", 30.0);
    double gui = 0, process = 0;
    for (auto _ : state) {
        TProgram program(s.X.Display());
        program.Dir().Write("vendrill.ini", SettingsWithStreams(streams));
        const pid_t pid = program.Start(s.Pulse.Environment());
        TTopWindow main;
        const bool online = WaitUntil([&] { return StreamsOnline(streams) && MainPainted(main); }, 30000);
        if (!online) {
            ::kill(pid, SIGTERM);
            TProgram::WaitExit(pid, 15000);
            state.SkipWithError("the streams did not go online");
            return;
        }
        // Past the start and the connections, into the steady state.
        std::this_thread::sleep_for(std::chrono::seconds(2));
        const TCpu a = CpuOf(pid);
        const auto t0 = std::chrono::steady_clock::now();
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
        const TCpu b = CpuOf(pid);
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        gui = 100 * (b.Gui - a.Gui) / wall;
        process = 100 * (b.Process - a.Process) / wall;
        ::kill(pid, SIGTERM);
        TProgram::WaitExit(pid, 15000);
    }
    state.counters["gui_pct"] = gui;
    state.counters["program_pct"] = process;
    std::printf("%d streams, %.0f s: GUI thread %.2f %% of a core (aim <= 0.4 with 2), program %.2f %% "
                "(aim <= %s)\n",
                streams, seconds, gui, process, streams <= 2 ? "1.2" : "2");
}
BENCHMARK(CpuWithStreams)->Arg(1)->Arg(2)->Arg(4)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// The client area's origin in the main window: the frame is as wide at the sides as below.
TFrame FrameOf(const TTopWindow& main) {
    TFrame f;
    f.Left = (main.Width - 510) / 2;
    f.Top = main.Height - 420 - f.Left;
    return f;
}

struct TDialogCase {
    const char* Name;
    int Streams;          // a stream to select and delete for the question
    int X, Y;             // the button, in client coordinates
    int SelectX, SelectY; // a row clicked first (0: none)
};
const TDialogCase DialogCases[] = {
    {"Settings", 0, 456, 40, 0, 0},
    {"plug-in chooser", 0, 488, 40, 0, 0},
    {"stream editor", 0, 108, 133, 0, 0},
    {"message box", 1, 252, 133, 100, 178},
};

// A window that was not there before, once it is painted.
bool NewWindowPainted(const std::set<::Window>& before, TTopWindow& out) {
    for (const TTopWindow& w : Setup().Desktop.Windows())
        if (!before.count(w.Id) && Setup().Desktop.Painted(w)) {
            out = w;
            return true;
        }
    return false;
}

std::string DialogSettings(int streams) {
    std::string ini = SettingsWithStreams(streams);
    for (std::string::size_type at; (at = ini.find("Auto=1")) != std::string::npos;)
        ini.replace(at, 6, "Auto=0");
    return ini;
}

void DialogOpen(benchmark::State& state) {
    TSetup& s = Setup();
    const TDialogCase& c = DialogCases[state.range(0)];
    state.SetLabel(c.Name);
    if (!s.X.Running() || !s.Pulse.Running()) {
        state.SkipWithError("no Xvfb or PulseAudio");
        return;
    }
    for (auto _ : state) {
        TProgram program(s.X.Display());
        program.Dir().Write("vendrill.ini", DialogSettings(c.Streams));
        const pid_t pid = program.Start(s.Pulse.Environment());
        TTopWindow main;
        bool ok = WaitUntil([&] { return MainPainted(main); }, 30000);
        const TFrame f = FrameOf(main);
        if (ok && c.SelectX) s.Desktop.Click(main, f.Left + c.SelectX, f.Top + c.SelectY);
        // Settled: the start's paints are done before the clock starts.
        unsigned long last = 0;
        int same = 0;
        if (ok)
            (void)WaitUntil([&] {
                const unsigned long now = s.Desktop.Checksum(main);
                same = now == last ? same + 1 : 0;
                last = now;
                return same >= 5;
            });
        std::set<::Window> before;
        for (const TTopWindow& w : s.Desktop.Windows())
            before.insert(w.Id);
        const TCpu cpu0 = CpuOf(pid);
        s.Desktop.Click(main, f.Left + c.X, f.Top + c.Y);
        const auto t0 = std::chrono::steady_clock::now();
        TTopWindow dialog;
        ok = ok && WaitUntil([&] { return NewWindowPainted(before, dialog); }, 10000,
                             [] { std::this_thread::sleep_for(std::chrono::milliseconds(1)); });
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        // The GUI thread's own work: on a loaded machine the wall time also holds the waits for a core.
        const double guiMs = 1000 * (CpuOf(pid).Gui - cpu0.Gui);
        ::kill(pid, SIGTERM);
        TProgram::WaitExit(pid, 15000);
        if (!ok) {
            state.SkipWithError("the window did not open");
            return;
        }
        state.SetIterationTime(ms / 1000);
        state.counters["gui_cpu_ms"] = guiMs;
        std::printf(
            "%s ('%s'): %.1f ms from the click to its first paint (aim < 80), GUI thread CPU %.1f ms\n",
            c.Name, dialog.Title.c_str(), ms, guiMs);
    }
}
BENCHMARK(DialogOpen)->DenseRange(0, 3)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

void StartToFirstPaint(benchmark::State& state) {
    TSetup& s = Setup();
    if (!s.X.Running() || !s.Pulse.Running()) {
        state.SkipWithError("no Xvfb or PulseAudio");
        return;
    }
    for (auto _ : state) {
        TProgram program(s.X.Display());
        program.Dir().Write("vendrill.ini", SettingsWithStreams(0));
        const auto t0 = std::chrono::steady_clock::now();
        const pid_t pid = program.Start(s.Pulse.Environment());
        TTopWindow main;
        // Polled every 2 ms: the poll's own step is small beside the aim.
        const bool painted = WaitUntil([&] { return MainPainted(main); }, 30000,
                                       [] { std::this_thread::sleep_for(std::chrono::milliseconds(2)); });
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        // Every thread's CPU up to the paint (a little after): the wall time also holds the waits
        // for a core on a loaded machine.
        const double cpuMs = 1000 * CpuOf(pid).Process;
        ::kill(pid, SIGTERM);
        TProgram::WaitExit(pid, 15000);
        if (!painted) {
            state.SkipWithError("the main window was not painted");
            return;
        }
        state.SetIterationTime(ms / 1000);
        state.counters["cpu_ms"] = cpuMs;
        std::printf("start to first paint: %.1f ms (aim < 250), program CPU %.1f ms\n", ms, cpuMs);
    }
}
BENCHMARK(StartToFirstPaint)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

void ResidentAfterFourStreams(benchmark::State& state) {
    TSetup& s = Setup();
    if (!s.X.Running() || !s.Pulse.Running() || !s.IcecastUp) {
        state.SkipWithError("no Xvfb, PulseAudio or icecast2");
        return;
    }
    long kb = 0;
    for (auto _ : state) {
        TProgram program(s.X.Display());
        program.Dir().Write("vendrill.ini", SettingsWithStreams(4));
        const pid_t pid = program.Start(s.Pulse.Environment());
        TTopWindow main;
        const bool online = WaitUntil([&] { return StreamsOnline(4) && MainPainted(main); }, 30000);
        if (!online) {
            ::kill(pid, SIGTERM);
            TProgram::WaitExit(pid, 15000);
            state.SkipWithError("the 4 streams did not go online");
            return;
        }
        std::this_thread::sleep_for(std::chrono::duration<double>(Seconds()));
        kb = ResidentKb(pid);
        ::kill(pid, SIGTERM);
        TProgram::WaitExit(pid, 15000);
    }
    state.counters["resident_mb"] = kb / 1024.0;
    std::printf("resident memory after %.0f s of 4 streams: %.1f MB (aim < 40)\n", Seconds(), kb / 1024.0);
}
BENCHMARK(ResidentAfterFourStreams)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace
} // namespace vd::test
