#pragma once
// A PulseAudio server of the test's own: a null sink whose monitor is a source paced by the
// server's clock (silence at 44.1 kHz stereo), and an ALSA configuration in which that source is
// the only capture device ("Vendrill Paced Capture", PCM "vdpulse"). Benchmarks and the program's
// end-to-end test capture from it in real time, as from a sound card.
#include "tests/platform/net/TestKit.h"

#include <atomic>
#include <functional>
#include <string>
#include <vector>

namespace vd::audio::test {

class TPulseServer {
public:
    static constexpr const char* DeviceName = "Vendrill Paced Capture";

    TPulseServer(); // starts the server and waits (with a deadline) for its socket
    ~TPulseServer() { Resume(); }
    bool Running() { return FReady && FProc.Running(); }
    const std::string& Dir() const { return FDir.Path(); }
    std::string AlsaConfig() const { return FDir.File("asound.conf"); }
    // What a process capturing from it needs: ALSA_CONFIG_PATH, HOME and XDG_RUNTIME_DIR.
    std::vector<std::string> Environment() const;
    // Points this process at it (for captures made in the test program itself).
    void UseInThisProcess() const;
    // The server dies at once (SIGKILL), as a crashed or restarted sound server does.
    void Kill();
    // The server stops (SIGSTOP) and goes on (SIGCONT): stopped, it still takes connections
    // and answers none. A stopped server is let go on before it is ended.
    void Pause();
    void Resume();
    // Runs `call` on this thread and gives the milliseconds it took, or -1 when it had not
    // returned within boundMs: the stopped server is then let go on, so that a call waiting for
    // it returns and the test fails instead of hanging.
    long long TimeCall(const std::function<void()>& call, int boundMs);
    // A new server on the same socket, with the same sink.
    bool Restart();
    // The null sink (and with it the capture device's source) goes away, or comes back.
    bool UnloadSink() const;
    bool LoadSink() const;
    // How many recording streams the server serves now; -1 when it cannot be asked.
    int CaptureStreams() const;
    // The connections its socket holds that the server has not taken yet (a stopped server takes
    // none), as the kernel counts them; -1 when they cannot be counted.
    int QueuedConnections() const;
    // Another null sink, whose monitor "NAME.monitor" is a source of its own.
    bool LoadNamedSink(const std::string& name) const;
    // The sources the recording streams read now, by name ("vdnull.monitor").
    std::vector<std::string> RecordedSources() const;
    // An ALSA PCM definition capturing `source` of this server, listed as `description`.
    std::string PcmDefinition(const std::string& pcm, const std::string& source,
                              const std::string& description) const;
    // Writes into `dir` an ALSA configuration shaped as Debian's stock one and points this process
    // at it and at this server as the default one: "default" an alias of a card's PCM
    // (`cardPcm`) until the PulseAudio hook, loaded from a folder of snippets, has run and found
    // the server there; the card's PCM listed of its own as "vdcard"; and a "pulse" PCM of the
    // default server.
    void UseStockAlsaConfig(const std::string& dir, const std::string& cardPcm) const;

private:
    void Start();

    testkit::TTempDir FDir;
    testkit::TChildProcess FProc;
    bool FReady = false;
    std::atomic<bool> FPaused{false};
};

} // namespace vd::audio::test
