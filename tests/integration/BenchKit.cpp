/*
 * Starts the benchmarks' shared peers once per process and gives them timing helpers. Setup builds
 * a single TSetup, which raises the open-file limit, starts PulseAudio and icecast2, and may set
 * the engine's capture period. TTone loads a sine module into that PulseAudio server through
 * pactl.
 */
#include "tests/integration/BenchKit.h"

#include "platform/audio/AudioEngine.h"
#include "platform/audio/FileLimit.h"
#include "tests/platform/audio/AudioFixture.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>

namespace vd::audio::bench {

double Seconds() {
    const char* s = std::getenv("VD_BENCH_SECONDS");
    // Unset, unparsable or non-positive values give 30; "5" gives 5.
    return s && std::atof(s) > 0 ? std::atof(s) : 30.0;
}

double CpuSeconds(int who) {
    rusage u{};
    ::getrusage(who, &u);
    // Sums user and system time, adding the two microsecond parts before scaling them to seconds.
    return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

double ProcessCpu(int pid) {
    std::ifstream f("/proc/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(f)), {});
    // Parsing starts after the last ')', since the command name may hold spaces or parentheses;
    // the stream then begins at field 3, and fields 14 and 15 are user and system time in clock
    // ticks.
    std::istringstream rest(stat.substr(stat.rfind(')') + 2));
    std::string field;
    double ticks = 0;
    for (int i = 3; i <= 15 && rest >> field; ++i)
        if (i == 14 || i == 15) ticks += std::atof(field.c_str());
    return ticks / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

void Wait(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

// FileLimit is declared first, so the limit is raised before Pulse and Icecast are constructed.
TSetup::TSetup() : FileLimit(RaiseOpenFileLimit()) {
    Pulse.UseInThisProcess();
    Icecast.Start();
    // VD_BENCH_PERIOD_MS sets the engine's capture period, to compare one with another.
    if (const char* s = std::getenv("VD_BENCH_PERIOD_MS"); s && std::atoi(s) > 0)
        AE_SetConfig(AE_CONFIG_RECORD_PERIOD, static_cast<std::uint32_t>(std::atoi(s)));
}

TSetup& Setup() {
    // Built on the first call and kept until the process exits.
    static TSetup s;
    return s;
}

// FServer is declared before FPlaying, so it is set when pactl uses it; FPlaying is true only when
// the tone is asked for and pactl exits with 0.
TTone::TTone(bool play)
    : FServer("unix:" + Setup().Pulse.Dir() + "/native"), FAsked(play),
      FPlaying(play && test::RunProgram({"pactl", "-s", FServer, "load-module", "module-sine", "sink=vdnull",
                                         "frequency=440"}) == 0) {}

void TTone::Stop() {
    if (FPlaying) test::RunProgram({"pactl", "-s", FServer, "unload-module", "module-sine"});
    // Cleared so that later calls, the destructor's among them, do nothing.
    FPlaying = false;
}

} // namespace vd::audio::bench
