/*
 * Builds the fixture signal as interleaved stereo PCM, writes it with an ALSA configuration into a
 * scratch folder and points ALSA_CONFIG_PATH there, so the engine's device lookup sees the fixture
 * device. A capture run hands each block to a callback that counts bytes and blocks and, when
 * asked, keeps the samples until a byte limit ends the run. StartFixtureCapture installs the
 * fixture before choosing the device, because the configuration must be in place before ALSA is
 * first used. The other helpers run programs without a shell, send standard error to a file, and
 * read process CPU time, per-thread CPU time and thread names from /proc.
 */
#include "tests/platform/audio/AudioFixture.h"

#include "platform/audio/AudioEngine.h"
#include "tests/support/TempDir.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <spawn.h>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace vd::audio::test {

const TFixtureSignal& FixtureSignal() {
    // A function-local static holding the struct's default values, built once and shared by every
    // caller.
    static const TFixtureSignal signal;
    return signal;
}

std::vector<std::int16_t> FixtureSamples() {
    const TFixtureSignal& s = FixtureSignal();
    // With the defaults, 44100 * 3.0 gives 132300 frames, so the vector holds 264600 samples, left
    // then right.
    const auto frames = static_cast<std::size_t>(s.Rate * s.Seconds);
    std::vector<std::int16_t> pcm(frames * 2);
    for (std::size_t i = 0; i < frames; ++i) {
        // Both channels use one sine value and differ only in amplitude, 16000 and 8000 by
        // default, both well inside the int16 range.
        const double v = std::sin(2.0 * M_PI * s.Hz * static_cast<double>(i) / s.Rate);
        pcm[2 * i] = static_cast<std::int16_t>(std::lround(v * s.LeftAmplitude));
        pcm[2 * i + 1] = static_cast<std::int16_t>(std::lround(v * s.RightAmplitude));
    }
    return pcm;
}

namespace {
// Scratch folders go when the test program ends.
struct TScratch {
    std::mutex Lock;
    std::vector<std::unique_ptr<vd::test::TTempDir>> Dirs;
};
TScratch& Scratch() {
    static TScratch scratch;
    return scratch;
}
} // namespace

std::string TempDir() {
    // The lock lets several threads ask for folders at once; the path is read while the lock is
    // still held.
    std::lock_guard lock(Scratch().Lock);
    Scratch().Dirs.push_back(std::make_unique<vd::test::TTempDir>());
    return Scratch().Dirs.back()->Path();
}

void WriteFile(const std::string& path, const void* data, std::size_t size) {
    std::ofstream out(path, std::ios::binary);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    // The stream's failure flag persists, so this one check catches both a failed open and a short
    // write.
    if (!out) throw std::runtime_error("cannot write " + path);
}

std::vector<std::uint8_t> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A missing or unreadable file gives an empty vector, not an error.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void InstallAlsaFixture() {
    static std::once_flag once;
    // call_once makes any concurrent first callers wait until both files and the environment
    // variable are in place.
    std::call_once(once, [] {
        const std::string dir = TempDir();
        const auto pcm = FixtureSamples();
        WriteFile(dir + "/fixture.raw", pcm.data(), pcm.size() * sizeof(std::int16_t));
        std::ifstream in(VD_AUDIO_FIXTURE_DIR "/asound-fixture.conf");
        std::stringstream text;
        text << in.rdbuf();
        std::string conf = text.str();
        // Replaces every occurrence of the placeholder; 10 is the length of "@PCM_FILE@".
        for (std::size_t at; (at = conf.find("@PCM_FILE@")) != std::string::npos;)
            conf.replace(at, 10, dir + "/fixture.raw");
        // The environment variable is set only after both files exist.
        WriteFile(dir + "/asound.conf", conf.data(), conf.size());
        ::setenv("ALSA_CONFIG_PATH", (dir + "/asound.conf").c_str(), 1);
    });
}

int FindDevice(const std::string& name) {
    // Indices are tried from 0 until the engine reports no device at one; the first matching name
    // wins.
    AE_DEVICEINFO info{};
    for (std::uint32_t i = 0; AE_RecordGetDeviceInfo(i, &info); ++i)
        if (name == info.name) return static_cast<int>(i);
    return -1;
}

namespace {
bool CaptureRunCallback(HRECORD, const void* buffer, std::uint32_t length, void* user) {
    auto& run = *static_cast<TCaptureRun*>(user);
    // The sum is checked before anything is kept, so a block that crosses the limit is refused
    // whole and returning false ends the capture; for example, with Limit 1000, Bytes 900 and a
    // 200-byte block, the total of 1100 is rejected.
    const std::uint64_t total = run.Bytes.load() + length;
    if (total > run.Limit) return false;
    if (run.Keep) {
        const auto* p = static_cast<const std::int16_t*>(buffer);
        // length counts bytes, so length / 2 int16 samples are appended.
        run.Seen.insert(run.Seen.end(), p, p + length / 2);
    }
    run.Blocks.fetch_add(1);
    run.Bytes.store(total);
    return true;
}
} // namespace

bool ChooseDevice(const std::string& name) {
    const int device = FindDevice(name);
    // Init runs only for a found device, and SetDevice only after Init succeeds.
    return device >= 0 && AE_RecordInit(device) && AE_RecordSetDevice(static_cast<std::uint32_t>(device));
}

bool StartFixtureCapture(TCaptureRun& run, unsigned rate) {
    InstallAlsaFixture();
    if (!ChooseDevice("Vendrill Test Capture")) return false;
    // Reserving room for Limit bytes of samples lets the capture thread append without
    // reallocating.
    if (run.Keep) run.Seen.reserve(run.Limit / 2 + 1);
    run.Handle = AE_RecordStart(rate, 2, AE_RECORD_PAUSE, CaptureRunCallback, &run);
    return run.Handle != 0;
}

void EndFixtureCapture(TCaptureRun& run) {
    // AE_RecordFree runs even when no channel was started.
    if (run.Handle) AE_ChannelStop(run.Handle);
    run.Handle = 0;
    AE_RecordFree();
}

double Rms(const std::vector<std::int16_t>& samples, int first, int step, std::size_t skipFrames) {
    double sum = 0;
    std::size_t n = 0;
    // skip counts samples: skipFrames frames of step samples each. For example, with 10 samples,
    // first 1, step 2 and skipFrames 1, skip is 2 and i takes 3, 5 and 7, so n is 3.
    const std::size_t skip = skipFrames * static_cast<std::size_t>(step);
    for (std::size_t i = skip + first; i + skip < samples.size(); i += step, ++n)
        sum += static_cast<double>(samples[i]) * samples[i];
    // Gives 0 when no sample lies in range, rather than dividing by zero.
    return n ? std::sqrt(sum / n) : 0.0;
}

int RunProgram(const std::vector<std::string>& args, const std::string& inputFile,
               const std::string& outputFile) {
    std::vector<char*> argv;
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // These descriptors are reopened only in the child; its standard error always goes to
    // /dev/null.
    posix_spawn_file_actions_addopen(&actions, 0, inputFile.empty() ? "/dev/null" : inputFile.c_str(),
                                     O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outputFile.empty() ? "/dev/null" : outputFile.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    // posix_spawnp searches PATH for argv[0] and passes this process's environment.
    const int rc = ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return -1;
    int status = 0;
    // waitpid is retried after any failure, such as an interruption by a signal.
    while (::waitpid(pid, &status, 0) < 0) {
    }
    // A child killed by a signal gives -1, the same as a failed spawn.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace vd::audio::test

namespace vd::audio::test {

TStderrCapture::TStderrCapture(const std::string& file) : FFile(file) {
    // Flushing first sends text already buffered to the old target.
    std::fflush(stderr);
    // If the file cannot be opened, standard error stays where it was, but Restore still reads the
    // file.
    FSaved = ::dup(2);
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd >= 0) {
        ::dup2(fd, 2);
        ::close(fd);
    }
}

std::string TStderrCapture::Restore() {
    // Setting FSaved to -1 means a second Restore, such as the destructor's after an explicit
    // call, only re-reads the file.
    if (FSaved >= 0) {
        std::fflush(stderr);
        ::dup2(FSaved, 2);
        ::close(FSaved);
        FSaved = -1;
    }
    const std::vector<std::uint8_t> bytes = ReadFile(FFile);
    return std::string(bytes.begin(), bytes.end());
}

std::multiset<std::string> ThreadNames() {
    std::multiset<std::string> names;
    DIR* dir = ::opendir("/proc/self/task");
    if (!dir) return names;
    while (const dirent* entry = ::readdir(dir)) {
        // Skips the "." and ".." entries.
        if (entry->d_name[0] == '.') continue;
        std::ifstream comm(std::string("/proc/self/task/") + entry->d_name + "/comm");
        std::string name;
        std::getline(comm, name);
        // A multiset, because several threads may share one name.
        names.insert(name);
    }
    ::closedir(dir);
    return names;
}

double ProcessCpuSeconds() {
    timespec ts{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

double ThreadCpuSeconds(const std::string& name) {
    double total = -1;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream comm(task.path() / "comm");
        std::string threadName;
        if (!std::getline(comm, threadName) || threadName != name) continue;
        double seconds = 0;
        std::ifstream schedstat(task.path() / "schedstat");
        std::uint64_t ns = 0;
        // schedstat's first field is run time in nanoseconds; when it cannot be read, the tick
        // counts in stat are used.
        if (schedstat >> ns) {
            seconds = static_cast<double>(ns) / 1e9;
        } else {
            // utime and stime are the 14th and 15th fields, counted after the name's ')'.
            std::ifstream stat(task.path() / "stat");
            std::string text;
            std::getline(stat, text);
            // rfind is used because the name in parentheses may itself contain ')'; the + 2 skips
            // ") ", so the stream starts at field 3.
            std::istringstream rest(text.substr(text.rfind(')') + 2));
            std::string field;
            long ticks = 0;
            for (int i = 3; i <= 15 && rest >> field; ++i)
                if (i >= 14) ticks += std::stol(field);
            seconds = static_cast<double>(ticks) / static_cast<double>(::sysconf(_SC_CLK_TCK));
        }
        // total stays -1 when no thread matches; the first match lifts it to 0 before adding.
        total = std::max(total, 0.0) + seconds;
    }
    return total;
}

} // namespace vd::audio::test
