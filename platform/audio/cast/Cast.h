#pragma once
// A source connection to a streaming server. Start connects and does the handshake on the
// caller's thread (within one network time-out in all); then the engine's I/O loop drains a
// bounded queue into the socket as fast as the server takes it, so Deliver never blocks the
// encoder. Titles and statistics are separate, blocking admin requests on the caller's thread.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "platform/audio/EncodedSink.h"
#include "platform/audio/IoLoop.h"
#include "platform/audio/cast/CastParams.h"
#include "platform/audio/cast/OggHeaderScan.h"
#include "platform/audio/cast/ServerAddress.h"
#include "platform/net/Socket.h"
#include "platform/net/WakePipe.h"

namespace vd::audio {

// The User-Agent line of a request to a Shoutcast server's admin page: it answers only clients
// that look like a browser.
inline constexpr char kShoutcastAdminAgent[] = "User-Agent: Mozilla/5.0 (compatible; Vendrill/1.0)\r\n";

class TCast : public TEncodedSink, private TIoHandler {
public:
    using TNotify = std::function<void(unsigned status)>;

    ~TCast() override;
    TCast(const TCast&) = delete;
    TCast& operator=(const TCast&) = delete;

    // Connects and announces the stream; false with an AudioError code in error, and Cause()
    // says why in words the user can act on.
    bool Start(int& error);
    // Why the last Start failed (the server's answer, the system's words); empty when nothing
    // more than the code is known. The thread that called Start reads it.
    const std::string& Cause() const { return FCause; }
    // Where failures go (AE_ENCODE_NOTIFY_*). A cast that died before this call reports at once.
    void SetNotify(TNotify notify);
    void Deliver(const std::uint8_t* data, std::size_t size) override;
    // The encoder stopped: a handshake under way and the sending end at once, quietly.
    void Abandon() override;
    // Ends the connection (or the connection attempt under way on another thread) without a
    // notification; once it returns the loop no longer serves the cast. Not from the loop.
    void Stop();

    // utf8: the user said the server reads UTF-8 titles on this stream, whatever its type.
    virtual bool SetTitle(const std::string& title, bool utf8) = 0;
    // The server's statistics for this stream as text; empty when there are none.
    virtual std::string GetStats() = 0;

    std::uint64_t BytesSent() const { return FBytesSent; }
    // The server has been sent the stream's header (an Ogg stream's first pages; any other
    // stream has none to wait for).
    bool StreamHeaderSent() const;
    bool Alive() const { return FAlive; }
    const TServerAddress& Address() const { return FAddress; }

protected:
    TCast(TCastParams params, TServerAddress address);
    // Connects and does the protocol's handshake; the socket is ready for stream data after it.
    virtual bool Open(net::TSocket& socket, int& error) = 0;
    // The bytes that carry one block of stream data (Shoutcast v2 frames it).
    virtual void Frame(const std::uint8_t* data, std::size_t size, std::string& out);

    // Connects to the server's host on port; a failure gives its code in error and its cause.
    net::TSocket ConnectTo(std::uint16_t port, int& error);
    // Error code for a failed read or write during the handshake with port (0: the server's
    // own), with its cause.
    int NetErrorCode(net::TNetError e, std::uint16_t port = 0);
    // Error code for an answer that refuses the stream, with the server's words as the cause.
    int RefusalCode(int status, const std::string& startLine, const std::string& body);
    void SetCause(std::string cause) { FCause = std::move(cause); }
    // "host:port" of the server, for causes.
    std::string Where(std::uint16_t port) const;
    // The time-outs of this cast: its parameters', else the engine's.
    int NetTimeoutMs() const;
    int SendTimeoutMs() const;

    const TCastParams FParams;
    const TServerAddress FAddress;

private:
    std::string FCause; // Start's thread
    using TClock = std::chrono::steady_clock;
    // Loop thread.
    void Attach();
    void Detach();
    void OnIo(int fd, std::uint32_t events) override;
    void OnWake() override;
    void OnTimer() override;
    void Flush();
    void Die(unsigned status);

    TIoLoop& FLoop;
    mutable std::mutex FLock;
    std::string FQueue; // framed, waiting for the loop
    std::string FFramed;
    std::size_t FQueueCap = 0;
    bool FOverflow = false;
    std::uint64_t FQueuedTotal = 0; // framed bytes ever queued
    bool FScanHeader = false;       // an Ogg stream: its header is followed
    TOggHeaderScan FHeaderScan;
    // In FQueuedTotal's count: the header is out once this much is sent; 0 while unknown.
    std::atomic<std::uint64_t> FHeaderEnd{0};
    bool FStopping = false;
    bool FStarted = false; // the loop serves it
    unsigned FDeadStatus = 0;
    TNotify FNotify;
    net::TSocket FSocket;
    net::TWakePipe FCancel; // woken by Stop: ends a handshake under way
    std::atomic<bool> FAlive{false};
    std::atomic<bool> FPending{false};
    std::atomic<std::size_t> FUnsent{0}; // taken by the loop, not yet in the socket
    std::atomic<std::uint64_t> FBytesSent{0};
    std::atomic<std::int64_t> FHeaderOutMs{-1}; // steady clock, when the header's last byte went

    // Loop thread only.
    std::string FOut;
    std::size_t FOutPos = 0;
    bool FWatched = false;
    bool FWantsRoom = false;
    bool FDone = false;
    TClock::time_point FLastProgress;
};

} // namespace vd::audio
