#pragma once
// A real icecast2 started on 127.0.0.1 with a configuration of its own: a normal listen port and,
// on the next port, a shoutcast-compat source socket (a real Shoutcast v1 peer), mount /sc.mp3,
// unless it is made without one (the next port then stays closed).
// Mount /utf8.mp3 reads its texts in UTF-8 (as a station whose names need it sets its server).
#include <cstdint>
#include <string>

#include "tests/platform/net/TestKit.h"

namespace vd::testkit {

// A TCP port on 127.0.0.1 bound without listening: connections to it are refused, and nobody
// else binds it until Close.
class TPortHold {
public:
    TPortHold() = default;
    ~TPortHold() { Close(); }
    TPortHold(const TPortHold&) = delete;
    TPortHold& operator=(const TPortHold&) = delete;
    bool Hold(const std::string& address, std::uint16_t port);
    void Close();

private:
    int FFd = -1;
};

class TIcecastServer {
public:
    explicit TIcecastServer(bool shoutcastSocket = true) : FShoutcastSocket(shoutcastSocket) {}
    ~TIcecastServer() { FProc.Stop(); }
    // Picks free ports the first time; Start after Stop reuses them (a server coming back), which
    // nobody else can take in between.
    bool Start();
    void Stop();
    int Port() const { return FPort; }
    int Pid() const { return FProc.Pid(); }
    const std::string& Dir() const { return FDir.Path(); }
    std::string SourcePassword() const { return "hackme"; }
    std::string AdminGet(const std::string& path); // body of an admin page, as the admin user
    std::string PublicGet(const std::string& path);

private:
    bool StartOnce();
    std::string Token() const; // in the status page: this server's, not another test's
    TTempDir FDir;
    TPortHold FHeld[2]; // the ports while the server is down
    TChildProcess FProc;
    bool FShoutcastSocket;
    int FPort = 0;
};

// Writes a few seconds of a 440 Hz tone as a 128 kbit/s MP3 (real lame) and returns its bytes.
std::string MakeMp3Fixture(const TTempDir& dir, int seconds);
// Number of consecutive valid MPEG audio frames from the first sync found (0 when none).
int CountMp3Frames(const std::string& data);

} // namespace vd::testkit
