#pragma once
// What an open of a device on a stopped PulseAudio server must do, for the tests that stop one.
#include "platform/audio/AudioEngine.h"
#include "platform/audio/pulse/PulseServerCheck.h"
#include "tests/platform/audio/PulseServer.h"
#include "tests/support/WaitUntil.h"

#include <gtest/gtest.h>

namespace vd::audio::test {

// Room for a loaded machine past the deadline a silent server is given once.
constexpr int FirstAnswerBoundMs = PulseAnswerTimeoutMs + 4000;
// A question asked again while the server still does not answer: far below that deadline.
constexpr int LaterAnswerBoundMs = PulseAnswerTimeoutMs / 2;

// With the server stopped, the first device's open fails with a time-out within the deadline,
// and again without asking the server anew; once it goes on, the device opens.
inline void ExpectOpensTimeOutWhileStopped(TPulseServer& pulse) {
    pulse.Pause();
    for (int attempt = 0; attempt < 2; ++attempt) {
        bool opened = true;
        int code = AE_OK;
        const long long took = pulse.TimeCall(
            [&] {
                opened = AE_RecordInit(0);
                code = AE_ErrorGetCode();
            },
            FirstAnswerBoundMs);
        ASSERT_GE(took, 0) << "the open waited for the stopped server";
        EXPECT_FALSE(opened);
        EXPECT_EQ(code, AE_ERROR_TIMEOUT);
        if (attempt > 0) {
            EXPECT_LT(took, LaterAnswerBoundMs) << "an open asked again";
        }
    }
    pulse.Resume();
    EXPECT_TRUE(vd::test::WaitUntil([&] { return AE_RecordInit(0); }, 10000)) << AE_ErrorGetCode();
}

} // namespace vd::audio::test
