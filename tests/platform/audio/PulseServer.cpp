/*
 * Runs a private PulseAudio server inside a temporary folder and lets tests drive it. The
 * constructor writes a startup script (an anonymous unix socket in the folder plus a null sink)
 * and an ALSA configuration whose PCM reads that sink's monitor, then Start launches the server
 * and polls with pactl until the monitor source is listed. Kill, Pause and Resume act on the
 * process by signals. The other methods run pactl or ss against the same socket, write each
 * listing to a file in the folder and parse it. FPaused is shared by the TimeCall watchdog thread
 * and the test thread.
 */
#include "tests/platform/audio/PulseServer.h"

#include "tests/platform/audio/AudioFixture.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <sstream>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace vd::audio::test {

namespace {
// Shared by the startup script and LoadSink; UnloadSink finds this module by "sink_name=vdnull "
// with a trailing space, so the name must stay first and be followed by a space.
const char* const SinkArgs = "sink_name=vdnull rate=44100 channels=2";
} // namespace

TPulseServer::TPulseServer() {
    const std::string d = FDir.Path();
    // The script that "-F" runs at start: its socket path is the one every pactl call and the ALSA
    // PCM use.
    testkit::WriteFile(FDir.File("default.pa"),
                       "load-module module-native-protocol-unix auth-anonymous=1 socket=" + d +
                           "/native\nload-module module-null-sink " + std::string(SinkArgs) + "\n");
    // The PCM captures the null sink's monitor and is hinted with DeviceName, so device listings
    // show it under that name.
    testkit::WriteFile(AlsaConfig(), "pcm.vdpulse {\n type pulse\n server \"unix:" + d +
                                         "/native\"\n device \"vdnull.monitor\"\n hint { show on "
                                         "description \"" +
                                         std::string(DeviceName) + "\" }\n}\n");
    Start();
}

void TPulseServer::Start() {
    ::unlink(FDir.File("native").c_str()); // a killed server leaves its socket behind
    // Its output would only fill a pipe nobody reads; it logs to standard error.
    FProc.Start({"/usr/bin/pulseaudio", "-n", "-F", FDir.File("default.pa"), "--daemonize=no",
                 "--exit-idle-time=-1", "--use-pid-file=no", "--log-target=stderr", "--log-level=error"},
                Environment());
    // The socket's file is there from its bind, before the server listens and, on a loaded
    // machine, before its sink is loaded: ready once a client is answered and told of the source.
    const std::string sources = FDir.File("ready.txt");
    // Set as a side effect of answers, because the wait below can also end on a dead process.
    bool ready = false;
    const auto answers = [&] {
        ready = RunProgram({"pactl", "-s", "unix:" + FDir.File("native"), "list", "short", "sources"}, {},
                           sources) == 0 &&
                testkit::ReadFile(sources).find("vdnull.monitor") != std::string::npos;
        return ready;
    };
    // The predicate is also true once the process has exited, so the wait's result alone could
    // mark a dead server ready; "&& ready" keeps FReady only for a server that answered within the
    // 10 s.
    FReady = testkit::WaitUntil([&] { return answers() || !FProc.Running(); }, 10000) && ready;
}

std::vector<std::string> TPulseServer::Environment() const {
    // All three point into the temporary folder, so a client started with them reads this ALSA
    // configuration.
    return {"ALSA_CONFIG_PATH=" + AlsaConfig(), "HOME=" + FDir.Path(), "XDG_RUNTIME_DIR=" + FDir.Path()};
}

void TPulseServer::Kill() {
    // Clears FPaused and continues the process first, so the flag never outlives the process it
    // was set for.
    Resume();
    if (FProc.Pid() > 0) ::kill(FProc.Pid(), SIGKILL);
    FProc.Stop(); // reaps it
    FReady = false;
}

void TPulseServer::Pause() {
    // FPaused is set only when the signal went out, so Resume sends SIGCONT only after a
    // successful stop.
    if (FProc.Pid() > 0 && ::kill(FProc.Pid(), SIGSTOP) == 0) FPaused = true;
}

void TPulseServer::Resume() {
    // exchange checks and clears in one step, so when the watchdog and the test thread both call
    // Resume, only one of them sends SIGCONT.
    if (FPaused.exchange(false) && FProc.Pid() > 0) ::kill(FProc.Pid(), SIGCONT);
}

long long TPulseServer::TimeCall(const std::function<void()>& call, int boundMs) {
    std::atomic<bool> done{false}, rescued{false};
    // Example: with boundMs 500 and a call blocked 2 s on a stopped server, the watchdog gives up
    // waiting at 500 ms, marks rescued and resumes the server so the call can return; the result
    // is then -1.
    std::thread watchdog([&] {
        if (testkit::WaitUntil([&] { return done.load(); }, boundMs)) return;
        rescued = true;
        Resume();
    });
    const auto start = std::chrono::steady_clock::now();
    call();
    const auto took = std::chrono::steady_clock::now() - start;
    // Setting done before the join ends the watchdog's wait at once after a quick call.
    done = true;
    watchdog.join();
    return rescued ? -1 : std::chrono::duration_cast<std::chrono::milliseconds>(took).count();
}

bool TPulseServer::Restart() {
    Kill();
    Start();
    // True only if Start's readiness check passed and the new process still runs.
    return Running();
}

bool TPulseServer::LoadSink() const {
    return RunProgram({"pactl", "-s", "unix:" + Dir() + "/native", "load-module", "module-null-sink",
                       SinkArgs}) == 0;
}

int TPulseServer::CaptureStreams() const {
    const std::string out = Dir() + "/source-outputs.txt";
    if (RunProgram({"pactl", "-s", "unix:" + Dir() + "/native", "list", "short", "source-outputs"}, {},
                   out) != 0)
        return -1;
    // Each stream is one line of the short listing, so counting newline bytes gives the stream
    // count, and an empty listing gives 0.
    int lines = 0;
    for (std::uint8_t c : ReadFile(out))
        lines += c == '\n';
    return lines;
}

int TPulseServer::QueuedConnections() const {
    const std::string socket = Dir() + "/native", out = Dir() + "/listening.txt";
    // The socket path is compared below, so an empty listing or another socket's line gives -1
    // rather than a count.
    if (RunProgram({"ss", "-xlnH", "src", socket}, {}, out) != 0) return -1;
    // "u_str LISTEN <queued> <limit> <path> ...": the one line of the server's socket.
    std::istringstream line(testkit::ReadFile(out));
    std::string kind, state, path;
    int queued = -1, limit = 0;
    if (!(line >> kind >> state >> queued >> limit >> path) || path != socket) return -1;
    return queued;
}

bool TPulseServer::LoadNamedSink(const std::string& name) const {
    return RunProgram({"pactl", "-s", "unix:" + Dir() + "/native", "load-module", "module-null-sink",
                       "sink_name=" + name, "rate=44100", "channels=2"}) == 0;
}

namespace {
// The lines of a short pactl listing, split at tabs.
std::vector<std::vector<std::string>> Rows(const std::vector<std::uint8_t>& text) {
    // Each newline opens a fresh row, so newline-terminated text leaves one empty row at the end,
    // which pop_back removes. Empty text gives no rows.
    std::vector<std::vector<std::string>> rows(1);
    std::string field;
    for (std::uint8_t c : text) {
        if (c == '\t' || c == '\n') {
            rows.back().push_back(field);
            field.clear();
            if (c == '\n') rows.emplace_back();
        } else {
            field += static_cast<char>(c);
        }
    }
    rows.pop_back();
    return rows;
}
} // namespace

// The short module listing has the index, the name and the arguments in its first three fields.
// Sinks from LoadNamedSink with longer names fail the match because of the trailing space.
bool TPulseServer::UnloadSink() const {
    // Only this sink's module: the sinks a test loaded beside it stay.
    const std::string server = "unix:" + Dir() + "/native", modules = Dir() + "/modules.txt";
    if (RunProgram({"pactl", "-s", server, "list", "short", "modules"}, {}, modules) != 0) return false;
    for (const auto& row : Rows(ReadFile(modules)))
        if (row.size() > 2 && row[1] == "module-null-sink" &&
            row[2].find("sink_name=vdnull ") != std::string::npos)
            return RunProgram({"pactl", "-s", server, "unload-module", row[0]}) == 0;
    // Returned when no module matches or the listing fails.
    return false;
}

std::vector<std::string> TPulseServer::RecordedSources() const {
    const std::string server = "unix:" + Dir() + "/native";
    const std::string outputs = Dir() + "/outputs.txt", sources = Dir() + "/sources.txt";
    std::vector<std::string> names;
    if (RunProgram({"pactl", "-s", server, "list", "short", "source-outputs"}, {}, outputs) != 0 ||
        RunProgram({"pactl", "-s", server, "list", "short", "sources"}, {}, sources) != 0)
        return names;
    // A recording stream's second field is its source's number, a source's second its name.
    const auto sourceRows = Rows(ReadFile(sources));
    // Gives one name per stream, in stream order, so two streams on one source give its name
    // twice.
    for (const auto& output : Rows(ReadFile(outputs)))
        for (const auto& source : sourceRows)
            if (output.size() > 1 && source.size() > 1 && source[0] == output[1]) names.push_back(source[1]);
    return names;
}

std::string TPulseServer::PcmDefinition(const std::string& pcm, const std::string& source,
                                        const std::string& description) const {
    // The same shape as the constructor's "vdpulse" PCM, with any PCM name, source and
    // description.
    return "pcm." + pcm + " {\n type pulse\n server \"unix:" + Dir() + "/native\"\n device \"" + source +
           "\"\n hint { show on description \"" + description + "\" }\n}\n";
}

void TPulseServer::UseStockAlsaConfig(const std::string& dir, const std::string& cardPcm) const {
    const std::string snippets = dir + "/conf.d";
    ::mkdir(snippets.c_str(), 0700);
    testkit::WriteFile(dir + "/asound.conf",
                       "pcm.default cards.pcm.default\ncards.pcm.default " + cardPcm + "\npcm.vdcard " +
                           cardPcm +
                           "\npcm.pulse {\n @args [ DEVICE ]\n @args.DEVICE { type string default \"\" }\n"
                           " type pulse\n device $DEVICE\n hint { show { @func refer name "
                           "defaults.namehint.basic } description \"PulseAudio Sound Server\" }\n}\n"
                           "defaults.namehint.basic on\n"
                           "@hooks [ { func load files [ \"" +
                           snippets + "\" ] errors false } ]\n");
    // The hook loads pulse-alsa.conf only while a server is running; "errors false" ignores a
    // missing file or a failed load.
    testkit::WriteFile(snippets + "/99-pulse.conf",
                       "hook_func.pulse_load_if_running {\n lib \"libasound_module_conf_pulse.so\"\n"
                       " func \"conf_pulse_hook_load_if_running\"\n}\n"
                       "@hooks [ { func pulse_load_if_running files [ \"" +
                           dir + "/pulse-alsa.conf\" ] errors false } ]\n");
    // The "!" overrides the earlier "default" alias, once the hook has loaded this file.
    testkit::WriteFile(dir + "/pulse-alsa.conf",
                       "pcm.!default { type pulse hint { show on description \"Playback/recording "
                       "through the PulseAudio sound server\" } }\nctl.!default { type pulse }\n");
    // Runs first so the ALSA_CONFIG_PATH set below replaces the one Environment gives;
    // PULSE_SERVER makes this server the default one.
    UseInThisProcess();
    ::setenv("ALSA_CONFIG_PATH", (dir + "/asound.conf").c_str(), 1);
    ::setenv("PULSE_SERVER", ("unix:" + Dir() + "/native").c_str(), 1);
}

void TPulseServer::UseInThisProcess() const {
    for (const std::string& e : Environment()) {
        // Splits at the first '='; every entry from Environment has one.
        const auto eq = e.find('=');
        ::setenv(e.substr(0, eq).c_str(), e.substr(eq + 1).c_str(), 1);
    }
}

} // namespace vd::audio::test
