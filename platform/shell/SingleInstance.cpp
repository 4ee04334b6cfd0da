/*
 * Keeps one running copy per user and program. Claim first takes a non-blocking exclusive flock on
 * the settings lock file, then binds an abstract Unix socket whose name SocketName derives from
 * the uid and a hash of the executable's resolved path. A start that loses either race sends the
 * fixed request text to the winner over that socket and reports ShownOther or Locked. The winner's
 * constructor starts a listener thread that polls the socket together with a stop pipe. Serve
 * checks the peer's uid and the exact request bytes, then runs the handler, or marks the request
 * pending under FLock until SetOnShow supplies one.
 */
#include "platform/shell/SingleInstance.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace vd {

namespace {

// Sent by a later start and matched byte for byte by Serve. The terminating zero is never sent, so
// both sides use sizeof minus one, which is five bytes.
constexpr char ShowRequest[] = "show\n";

// FNV-1a: the name must be the same in every build of the program, unlike std::hash.
std::uint64_t Fnv1a(const std::string& text) {
    std::uint64_t h = 14695981039346656037ull;
    // Bytes are hashed as unsigned values, so names with high bytes hash the same whether char is
    // signed or not.
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

// Resolving links and relative parts makes two paths to one executable give one socket name. When
// realpath fails, the text is used unchanged, and the name then depends on how the program was
// started.
std::string RealPath(const std::string& path) {
    char buffer[PATH_MAX];
    return ::realpath(path.c_str(), buffer) ? std::string(buffer) : path;
}

// The name follows a leading zero byte with no terminator, so the returned length alone marks its
// end. Longer names are cut to fit. With uid 1000, SocketName gives 30 bytes and the length is
// offsetof(sun_path) + 31.
socklen_t AbstractAddress(const std::string& name, sockaddr_un& addr) {
    std::memset(&addr, 0, sizeof addr);
    addr.sun_family = AF_UNIX;
    const size_t n = std::min(name.size(), sizeof addr.sun_path - 1);
    std::memcpy(addr.sun_path + 1, name.data(), n); // sun_path[0] stays 0: an abstract name
    return socklen_t(offsetof(sockaddr_un, sun_path) + 1 + n);
}

bool SameUser(int fd) {
    ucred cred{};
    socklen_t len = sizeof cred;
    // The peer's uid comes from the kernel, not from the peer. A getsockopt failure counts as
    // another user, so requests are neither sent to nor accepted from other accounts.
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) == 0 && cred.uid == ::getuid();
}

// Asks the copy listening on Name to show itself; false when none of this user answers.
bool AskToShow(const std::string& name) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    sockaddr_un addr;
    const socklen_t len = AbstractAddress(name, addr);
    bool shown = false;
    // The request is sent only after the listener is confirmed as this user's. A short send counts
    // as failure, and MSG_NOSIGNAL keeps a listener that closed early from raising SIGPIPE here.
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), len) == 0 && SameUser(fd))
        shown =
            ::send(fd, ShowRequest, sizeof ShowRequest - 1, MSG_NOSIGNAL) == ssize_t(sizeof ShowRequest - 1);
    ::close(fd);
    return shown;
}

// The copy holding the lock may not listen yet: it locks first, then binds.
bool AskToShowWithin(const std::string& name, std::chrono::milliseconds limit) {
    // The loop retries every 20 ms. An attempt always runs before the deadline check, so a zero
    // limit still tries once.
    const auto end = std::chrono::steady_clock::now() + limit;
    for (;;) {
        if (AskToShow(name)) return true;
        if (std::chrono::steady_clock::now() >= end) return false;
        ::poll(nullptr, 0, 20);
    }
}

// Returns the listening descriptor, or -1. inUse is set only when the name is already bound
// elsewhere. Other failures leave it false, so Claim goes on as First without a listener.
int ListenOn(const std::string& name, bool& inUse) {
    inUse = false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    sockaddr_un addr;
    const socklen_t len = AbstractAddress(name, addr);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), len) == 0 && ::listen(fd, 8) == 0) return fd;
    // errno is read before close, which may change it.
    inUse = errno == EADDRINUSE;
    ::close(fd);
    return -1;
}

} // namespace

// Example: uid 1000 and hash 0x1 give "vendrill-1000-0000000000000001". %016llx always writes 16
// digits, which with the terminator fill the 17-byte buffer.
std::string TSingleInstance::SocketName(const std::string& ExecutablePath) {
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016llx",
                  static_cast<unsigned long long>(Fnv1a(RealPath(ExecutablePath))));
    return "vendrill-" + std::to_string(::getuid()) + "-" + hash;
}

std::unique_ptr<TSingleInstance> TSingleInstance::Claim(const std::string& ExecutablePath,
                                                        const std::string& SettingsPath, TClaim& Result) {
    const std::string name = SocketName(ExecutablePath);
    // A folder we cannot write leaves nothing to lock; the socket still keeps one copy.
    const std::string lockPath = SettingsPath + ".lock";
    const int lockFd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    // LOCK_NB turns a held lock into an immediate failure instead of a wait. The holder may still
    // be between flock and bind, hence the two-second retry.
    if (lockFd >= 0 && ::flock(lockFd, LOCK_EX | LOCK_NB) != 0) {
        ::close(lockFd);
        // Locked means the settings are held but no listener of this user answered in time, for
        // example a copy started from another executable path that shares these settings.
        Result = AskToShowWithin(name, std::chrono::seconds(2)) ? TClaim::ShownOther : TClaim::Locked;
        return nullptr;
    }
    bool inUse = false;
    const int listenFd = ListenOn(name, inUse);
    // A copy with other settings, or a name another user took: only our own user's copy counts.
    if (listenFd < 0 && inUse && AskToShow(name)) {
        if (lockFd >= 0) ::close(lockFd);
        Result = TClaim::ShownOther;
        return nullptr;
    }
    Result = TClaim::First;
    // The lock path is passed only when the file was opened, so RemoveLockFile unlinks only a file
    // this copy holds.
    return std::unique_ptr<TSingleInstance>(
        new TSingleInstance(listenFd, lockFd, lockFd >= 0 ? lockPath : ""));
}

TSingleInstance::TSingleInstance(int ListenFd, int LockFd, std::string LockPath)
    : FListenFd(ListenFd), FLockFd(LockFd), FLockPath(std::move(LockPath)) {
    // The thread starts only when both the socket and the stop pipe exist. Otherwise the instance
    // just holds the lock, and no request ever reaches the handler.
    if (FListenFd >= 0 && ::pipe2(FStop, O_CLOEXEC) == 0) FThread = std::thread([this] { Listen(); });
}

void TSingleInstance::RemoveLockFile() {
    // The descriptor stays open, so the flock lasts until destruction even with the path gone.
    // Clearing FLockPath makes a second call do nothing.
    if (!FLockPath.empty()) ::unlink(FLockPath.c_str());
    FLockPath.clear();
}

TSingleInstance::~TSingleInstance() {
    if (FThread.joinable()) {
        const char stop = 0;
        // One byte on the pipe wakes the poll in Listen. EINTR is retried, because a lost wakeup
        // would leave join waiting.
        while (::write(FStop[1], &stop, 1) < 0 && errno == EINTR) {
        }
        FThread.join();
    }
    // By now the listener has ended, so no Serve uses these descriptors. Closing FLockFd releases
    // the flock. Entries still -1 are skipped.
    for (int fd : {FStop[0], FStop[1], FListenFd, FLockFd})
        if (fd >= 0) ::close(fd);
}

void TSingleInstance::SetOnShow(std::function<void()> Handler) {
    std::function<void()> deliver;
    {
        // The handler is copied out and run after the mutex is released, so a handler that calls
        // SetOnShow cannot deadlock on FLock.
        std::lock_guard<std::mutex> guard(FLock);
        FOnShow = std::move(Handler);
        // A pending request is consumed once. Setting an empty handler leaves it pending.
        if (FPending && FOnShow) {
            FPending = false;
            deliver = FOnShow;
        }
    }
    if (deliver) deliver();
}

void TSingleInstance::Listen() {
    for (;;) {
        pollfd fds[2] = {{FListenFd, POLLIN, 0}, {FStop[0], POLLIN, 0}};
        // Waits without a timeout. Any poll error other than EINTR ends the thread.
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        // The stop end wins: once the destructor asks, a waiting connection is left unserved.
        if (fds[1].revents) return;
        const int client = ::accept4(FListenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) continue;
        // Clients are served one at a time on this thread, and each connection is closed here,
        // whatever Serve decided.
        Serve(client);
        ::close(client);
    }
}

// One request at a time: a client that sends nothing costs half a second, never the listener.
void TSingleInstance::Serve(int Client) {
    // Connections from other users are closed without reading.
    if (!SameUser(Client)) return;
    // One deadline covers the whole request, so a client trickling bytes cannot hold the listener
    // longer either.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
    char buffer[sizeof ShowRequest - 1];
    size_t got = 0;
    while (got < sizeof buffer) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        pollfd p{Client, POLLIN, 0};
        // Example: 120 ms left gives poll a 120 ms timeout. A timeout (0) or an error ends the
        // request unserved.
        if (left.count() <= 0 || ::poll(&p, 1, int(left.count())) <= 0) return;
        const ssize_t n = ::recv(Client, buffer + got, sizeof buffer - got, 0);
        // recv returning 0 means the client closed before all five bytes came.
        if (n <= 0) return;
        got += size_t(n);
    }
    // Only these exact bytes count. Anything sent after them is never read.
    if (std::memcmp(buffer, ShowRequest, sizeof buffer) != 0) return;
    std::function<void()> handler;
    {
        std::lock_guard<std::mutex> guard(FLock);
        // Without a handler the request is remembered for SetOnShow. The flag is a bool, so
        // several early requests lead to one call.
        if (FOnShow)
            handler = FOnShow;
        else
            FPending = true;
    }
    if (handler) handler();
}

} // namespace vd
