#include "platform/audio/cast/Cast.h"

#include <algorithm>
#include <chrono>

#include "platform/audio/AudioErrors.h"
#include "platform/audio/cast/CastConfig.h"
#include "platform/audio/cast/CastFault.h"

namespace vd::audio {

namespace {

// "audio/ogg", "application/ogg", "video/ogg", with or without parameters.
bool OggContent(const std::string& contentType) {
    std::string type = contentType.substr(0, contentType.find(';'));
    for (char& c : type)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return type.find("/ogg") != std::string::npos;
}

// How long the server has to read a stream header the cast has sent before a title may follow.
constexpr std::int64_t HeaderSettleMs = 500;

std::int64_t SteadyMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

TCast::TCast(TCastParams params, TServerAddress address)
    : FParams(std::move(params)), FAddress(std::move(address)), FLoop(TIoLoop::Shared()) {
    // Room for twice the stall the cast time-out allows, at the stream's rate, at least 64 KB.
    // It holds from the start: what the encoder makes while the cast connects waits for it.
    const std::size_t perSecond = static_cast<std::size_t>(std::max(8, FParams.Bitrate)) * 125;
    FQueueCap = std::max<std::size_t>(perSecond * static_cast<std::size_t>(SendTimeoutMs()) / 500, 64 * 1024);
    FScanHeader = OggContent(FParams.ContentType);
}

TCast::~TCast() {
    Stop();
}

std::string TCast::Where(std::uint16_t port) const {
    return FAddress.Host + ":" + std::to_string(port);
}

net::TSocket TCast::ConnectTo(std::uint16_t port, int& error) {
    net::TNetError e = net::TNetError::None;
    net::TConnectFault fault;
    net::TSocket socket = net::TSocket::Connect(FAddress.Host, port, NetTimeoutMs(), e, &fault);
    if (!socket.Valid())
        error = ConnectFaultCode(e, fault, FAddress.Host, Where(port), NetTimeoutMs(), FCause);
    return socket;
}

int TCast::NetErrorCode(net::TNetError e, std::uint16_t port) {
    return HandshakeFaultCode(e, Where(port ? port : FAddress.Port), NetTimeoutMs(), FCause);
}

int TCast::RefusalCode(int status, const std::string& startLine, const std::string& body) {
    return HttpRefusalCode(status, startLine, body, FCause);
}

int TCast::NetTimeoutMs() const {
    return CastTimeoutMs(FParams.NetTimeoutMs, CastNetTimeoutMs());
}

int TCast::SendTimeoutMs() const {
    return CastTimeoutMs(FParams.SendTimeoutMs, CastSendTimeoutMs());
}

void TCast::Frame(const std::uint8_t* data, std::size_t size, std::string& out) {
    out.assign(reinterpret_cast<const char*>(data), size);
}

bool TCast::Start(int& error) {
    error = AE_OK;
    FCause.clear();
    net::TSocket socket;
    bool opened;
    {
        net::TCancelScope cancel(FCancel.ReadFd());
        // The whole handshake, every step of it, within one network time-out: the connector
        // starts every stream's attempt on one thread.
        net::TDeadlineScope deadline(NetTimeoutMs());
        opened = Open(socket, error);
    }
    if (!opened) {
        if (error == AE_OK) error = AE_ERROR_FILEFORM;
        return false;
    }
    // Under the lock: a Stop on another thread either comes first and nothing starts, or
    // finds the sender to end and join.
    std::lock_guard<std::mutex> g(FLock);
    if (FStopping) {
        error = AE_ERROR_FILEFORM; // stopped while connecting: nothing may keep running
        return false;
    }
    FSocket = std::move(socket);
    FAlive = true;
    FStarted = true;
    FLoop.Post([this] { Attach(); });
    return true;
}

void TCast::SetNotify(TNotify notify) {
    unsigned dead;
    {
        std::lock_guard<std::mutex> g(FLock);
        FNotify = notify;
        dead = FDeadStatus;
    }
    if (dead && notify) notify(dead);
}

void TCast::Deliver(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return;
    {
        std::lock_guard<std::mutex> g(FLock);
        // Before the handshake is done the stream's start is kept: an Ogg stream is nothing to a
        // listener without its first pages.
        if (FStopping || FOverflow || FDeadStatus != 0 || (FStarted && !FAlive)) return;
        Frame(data, size, FFramed);
        if (FQueue.size() + FUnsent.load(std::memory_order_acquire) + FFramed.size() > FQueueCap) {
            FOverflow = true; // the loop reports it and ends the cast
        } else {
            FQueue += FFramed;
            FQueuedTotal += FFramed.size();
            if (FScanHeader && !FHeaderScan.Complete() && !FHeaderScan.Failed() &&
                FHeaderScan.Feed(data, size))
                FHeaderEnd = FQueuedTotal;
        }
    }
    FPending.store(true, std::memory_order_release);
    FLoop.Wake();
}

bool TCast::StreamHeaderSent() const {
    {
        std::lock_guard<std::mutex> g(FLock);
        if (!FScanHeader || FHeaderScan.Failed()) return true;
    }
    // Sent is not yet read: the server's source thread gets a moment for the last pages, as a
    // busy machine may keep it from them while the title's request is served.
    const std::int64_t out = FHeaderOutMs.load(std::memory_order_acquire);
    return out >= 0 && SteadyMs() - out >= HeaderSettleMs;
}

void TCast::Attach() {
    // While idle the socket is still watched: a server that hung up is noticed at once.
    FWatched = FLoop.Watch(FSocket.Fd(), kIoRead | kIoHangup, this);
    FLoop.AddWakeHandler(this);
    FPending.store(true, std::memory_order_release);
    OnWake();
}

void TCast::Detach() {
    if (FWatched) FLoop.Unwatch(FSocket.Fd());
    FWatched = false;
    FDone = true;
    FLoop.RemoveWakeHandler(this);
    FLoop.CancelTimer(this);
}

void TCast::OnWake() {
    if (FDone || !FPending.exchange(false, std::memory_order_acq_rel)) return;
    bool overflow;
    {
        std::lock_guard<std::mutex> g(FLock);
        if (FStopping) return;
        overflow = FOverflow;
        if (FOutPos == FOut.size()) {
            FOut.clear();
            FOutPos = 0;
            FLastProgress = TClock::now(); // the wait for the server starts now
        }
        FOut += FQueue;
        FQueue.clear();
        FUnsent.store(FOut.size() - FOutPos, std::memory_order_release);
    }
    if (overflow) return Die(AE_ENCODE_NOTIFY_SERVER_SPACE);
    Flush();
}

void TCast::OnIo(int /*fd*/, std::uint32_t events) {
    if (FDone) return;
    if (events & kIoError) return Die(AE_ENCODE_NOTIFY_CAST);
    if (events & (kIoRead | kIoHangup)) {
        char buf[512];
        for (int i = 0; i < 16; ++i) { // whatever the server says is read and dropped
            bool wouldBlock = false;
            const long n = FSocket.RecvNow(buf, sizeof buf, wouldBlock);
            if (n > 0) continue;
            if (!wouldBlock) return Die(AE_ENCODE_NOTIFY_CAST);
            break;
        }
    }
    if (events & kIoWrite) Flush();
}

void TCast::Flush() {
    bool progress = false;
    while (FOutPos < FOut.size()) {
        net::TNetError e = net::TNetError::None;
        const long n = FSocket.SendNow(FOut.data() + FOutPos, FOut.size() - FOutPos, &e);
        if (n < 0) return Die(AE_ENCODE_NOTIFY_CAST);
        if (n == 0) break;
        FOutPos += static_cast<std::size_t>(n);
        FBytesSent += static_cast<std::uint64_t>(n);
        progress = true;
    }
    const std::uint64_t headerEnd = FHeaderEnd.load(std::memory_order_acquire);
    if (progress && headerEnd != 0 && FHeaderOutMs.load(std::memory_order_relaxed) < 0 &&
        FBytesSent >= headerEnd)
        FHeaderOutMs.store(SteadyMs(), std::memory_order_release);
    const auto now = TClock::now();
    if (progress) FLastProgress = now;
    const bool more = FOutPos < FOut.size();
    if (!more) {
        FOut.clear();
        FOutPos = 0;
    }
    FUnsent.store(FOut.size() - FOutPos, std::memory_order_release);
    if (more != FWantsRoom) {
        FWantsRoom = more;
        FLoop.Modify(FSocket.Fd(), kIoRead | kIoHangup | (more ? kIoWrite : 0));
    }
    // A server that takes nothing for the cast time-out has stalled.
    if (more)
        FLoop.SetTimer(this, FLastProgress + std::chrono::milliseconds(SendTimeoutMs()));
    else
        FLoop.CancelTimer(this);
}

void TCast::OnTimer() {
    if (FDone || FOutPos == FOut.size()) return;
    if (TClock::now() - FLastProgress >= std::chrono::milliseconds(SendTimeoutMs()))
        return Die(AE_ENCODE_NOTIFY_CAST_TIMEOUT);
    FLoop.SetTimer(this, FLastProgress + std::chrono::milliseconds(SendTimeoutMs()));
}

void TCast::Die(unsigned status) {
    if (FDone) return;
    FDone = true;
    if (FWatched) FLoop.Unwatch(FSocket.Fd()); // the socket itself stays until Stop
    FWatched = false;
    FLoop.CancelTimer(this);
    TNotify notify;
    {
        std::lock_guard<std::mutex> g(FLock);
        FQueue.clear();
        if (FStopping) return; // ended on purpose: nothing to report
        FDeadStatus = status;
        notify = FNotify;
    }
    FAlive = false;
    if (notify) notify(status);
}

void TCast::Abandon() {
    {
        std::lock_guard<std::mutex> g(FLock);
        FStopping = true;
        FQueue.clear();
        FSocket.Shutdown(); // the loop sees the end; a handshake's wait is woken below
    }
    FCancel.Wake();
}

void TCast::Stop() {
    Abandon();
    bool started;
    {
        std::lock_guard<std::mutex> g(FLock);
        started = FStarted;
    }
    if (started) FLoop.Call([this] { Detach(); });
    std::lock_guard<std::mutex> g(FLock); // an Abandon from the encoder may come at any time
    FSocket.Close();
    FAlive = false;
}

} // namespace vd::audio
