#include "platform/audio/posix/ChildProcess.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <mutex>
#include <spawn.h>
#include <sys/uio.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace vd::audio {
namespace {

struct TPipe {
    int fd[2] = {-1, -1};
    ~TPipe() {
        for (int f : fd)
            if (f >= 0) ::close(f);
    }
    int Take(int i) {
        const int f = fd[i];
        fd[i] = -1;
        return f;
    }
};

void CloseFd(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

// The file posix_spawnp would run for a program name; empty when there is none.
std::string FindProgram(const std::string& name) {
    if (name.find('/') != std::string::npos) return ::access(name.c_str(), X_OK) == 0 ? name : std::string();
    const char* path = std::getenv("PATH");
    const std::string dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
    for (std::size_t start = 0; start <= dirs.size();) {
        std::size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        const std::string file =
            (end > start ? dirs.substr(start, end - start) : std::string(".")) + "/" + name;
        if (::access(file.c_str(), X_OK) == 0) return file;
        start = end + 1;
    }
    return std::string();
}

// A file the system can run: a binary or a script with its interpreter line.
bool Runnable(const std::string& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    char magic[4] = {};
    const bool read = ::read(fd, magic, sizeof magic) == static_cast<ssize_t>(sizeof magic);
    ::close(fd);
    return read && ((magic[0] == 0x7F && magic[1] == 'E' && magic[2] == 'L' && magic[3] == 'F') ||
                    (magic[0] == '#' && magic[1] == '!'));
}

} // namespace

void TChildProcess::IgnoreSigPipe() {
    static std::once_flag once;
    std::call_once(once, [] { ::signal(SIGPIPE, SIG_IGN); });
}

int TChildProcess::Start(const std::vector<std::string>& args, bool unbufferedOutput) {
    if (args.empty() || args[0].empty()) return ENOENT;
    IgnoreSigPipe();
    // stdbuf runs the program in its place (same pid) with the buffering changed. Only for a
    // program that the system can run: one that is missing or no program still fails here, not
    // later as an exit of stdbuf.
    std::vector<std::string> line;
    if (unbufferedOutput && Runnable(FindProgram(args[0]))) {
        const std::string stdbuf = FindProgram("stdbuf");
        if (!stdbuf.empty()) line = {stdbuf, "-o0"};
    }
    line.insert(line.end(), args.begin(), args.end());
    TPipe in, out;
    // Close-on-exec so that no other child inherits our ends; dup2 in the child clears it.
    if (::pipe2(in.fd, O_CLOEXEC) != 0 || ::pipe2(out.fd, O_CLOEXEC) != 0) return errno;

    std::vector<char*> argv;
    for (const auto& a : line)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in.fd[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out.fd[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // Nothing else reaches the encoder, not even descriptors that libraries opened without
    // close-on-exec: another encoder's stdin held open here would never see its end.
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);

    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    pid_t pid = 0;
    const int rc = ::posix_spawnp(&pid, argv[0], &actions, &attr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    if (rc != 0) return rc;

    FPid = pid;
    FIn = in.Take(1);
    ::fcntl(FIn, F_SETFL, ::fcntl(FIn, F_GETFL) | O_NONBLOCK);
    FOut = out.Take(0);
    ::fcntl(FOut, F_SETFL, ::fcntl(FOut, F_GETFL) | O_NONBLOCK);
    return 0;
}

long TChildProcess::WriteNow(const void* first, std::size_t firstSize, const void* second,
                             std::size_t secondSize) {
    if (FIn < 0) return -1;
    iovec parts[2] = {{const_cast<void*>(first), firstSize}, {const_cast<void*>(second), secondSize}};
    for (;;) {
        const ssize_t n = ::writev(FIn, parts, secondSize > 0 ? 2 : 1);
        if (n >= 0) return static_cast<long>(n);
        if (errno == EINTR) continue;
        return errno == EAGAIN ? 0 : -1;
    }
}

void TChildProcess::CloseInput() {
    CloseFd(FIn);
}

void TChildProcess::CloseOutput() {
    CloseFd(FOut);
}

long TChildProcess::ReadNow(void* buffer, std::size_t size, bool& wouldBlock) {
    wouldBlock = false;
    for (;;) {
        if (FOut < 0) return 0;
        const ssize_t n = ::read(FOut, buffer, size);
        if (n >= 0) return static_cast<long>(n);
        if (errno == EINTR) continue;
        wouldBlock = errno == EAGAIN;
        return -1;
    }
}

bool TChildProcess::TryReap() {
    std::lock_guard lock(FLock);
    if (FPid <= 0 || FReaped) return true;
    int status = 0;
    pid_t r;
    while ((r = ::waitpid(FPid, &status, WNOHANG)) < 0 && errno == EINTR) {
    }
    if (r != FPid) return false;
    FStatus = status;
    FReaped = true;
    return true;
}

int TChildProcess::WaitExit() {
    if (FPid <= 0) return 0;
    {
        std::lock_guard lock(FLock);
        if (FReaped) return FStatus;
    }
    // Wait without reaping, so that Signal never races with the pid being reused.
    siginfo_t info{};
    while (::waitid(P_PID, static_cast<id_t>(FPid), &info, WEXITED | WNOWAIT) != 0 && errno == EINTR) {
    }
    std::lock_guard lock(FLock);
    if (!FReaped) {
        while (::waitpid(FPid, &FStatus, 0) < 0 && errno == EINTR) {
        }
        FReaped = true;
    }
    return FStatus;
}

bool TChildProcess::HasExited() const {
    std::lock_guard lock(FLock);
    return FPid <= 0 || FReaped;
}

void TChildProcess::Signal(int sig) {
    std::lock_guard lock(FLock);
    if (FPid > 0 && !FReaped) ::kill(FPid, sig);
}

TChildProcess::~TChildProcess() {
    CloseFd(FIn);
    if (FPid > 0 && !HasExited()) {
        Signal(SIGKILL);
        WaitExit();
    }
    CloseFd(FOut);
}

} // namespace vd::audio
