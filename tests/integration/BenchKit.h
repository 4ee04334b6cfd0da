#pragma once
// What the casting benchmarks share: their peers (a paced PulseAudio source and a real
// icecast2, started once per run), the tone they play into the source, and CPU readings.
#include "tests/platform/audio/PulseServer.h"
#include "tests/platform/audio/cast/IcecastServer.h"

#include <string>

namespace vd::audio::bench {

// VD_BENCH_SECONDS (default 30): how long each figure is measured.
double Seconds();
// CPU seconds so far: RUSAGE_SELF or RUSAGE_CHILDREN; a running process by its id.
double CpuSeconds(int who);
double ProcessCpu(int pid);
// Sleeps for that many seconds of wall time.
void Wait(double seconds);

struct TSetup {
    unsigned long FileLimit; // raised first: a thousand listeners need descriptors
    test::TPulseServer Pulse;
    testkit::TIcecastServer Icecast;
    TSetup();
};
TSetup& Setup();

// A 440 Hz sine played into the paced source's sink while it lives, when asked to, or until Stop.
class TTone {
public:
    explicit TTone(bool play);
    ~TTone() { Stop(); }
    TTone(const TTone&) = delete;
    TTone& operator=(const TTone&) = delete;
    bool Asked() const { return FAsked; }
    bool Playing() const { return FPlaying; }
    void Stop();

private:
    std::string FServer;
    bool FAsked;
    bool FPlaying;
};

} // namespace vd::audio::bench
