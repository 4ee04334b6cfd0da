// The buffer each back end asks its device for: four periods, and never less than the minimum,
// whatever the period (a short one is chosen for a short delay). Read back from what the device
// granted: ALSA's file device (which takes any size) and a real PulseAudio server.
#include "platform/audio/AudioErrors.h"
#include "platform/audio/CaptureSource.h"
#include "platform/audio/alsa/AlsaCapture.h"
#include "platform/audio/pulse/PulseCapture.h"
#include "tests/platform/audio/AudioFixture.h"
#include "tests/platform/audio/PulseServer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace vd::audio {
namespace {

TEST(CaptureBuffer, EachBackEndHoldsFourPeriodsAndNeverLessThanTheMinimum) {
    test::InstallAlsaFixture();
    test::TPulseServer pulse;
    ASSERT_TRUE(pulse.Running()) << "no PulseAudio server could be started";
    const std::string server = "unix:" + pulse.Dir() + "/native";
    struct BackEnd {
        const char* name;
        std::function<std::unique_ptr<TCaptureSource>(int*)> open;
    } backEnds[] = {
        {"ALSA", [](int* error) { return OpenAlsaCapture("vdfixture", error); }},
        {"PulseAudio", [&](int* error) { return OpenPulseCapture(server, "vdnull.monitor", error); }},
    };
    constexpr unsigned rate = 44100;
    for (const BackEnd& b : backEnds) {
        for (const unsigned periodMs : {5u, 80u, 200u}) {
            SCOPED_TRACE(std::string(b.name) + ", period " + std::to_string(periodMs) + " ms");
            int error = AE_OK;
            const std::unique_ptr<TCaptureSource> source = b.open(&error);
            ASSERT_NE(source, nullptr) << error;
            ASSERT_EQ(source->Configure(rate, 2, periodMs), AE_OK);
            const unsigned wantMs = periodMs == 200 ? 800 : 480;
            // The device rounds to its own sizes: within a millisecond.
            EXPECT_GE(source->BufferFrames(), rate * (wantMs - 1) / 1000);
            source->Release();
        }
    }
}

} // namespace
} // namespace vd::audio
