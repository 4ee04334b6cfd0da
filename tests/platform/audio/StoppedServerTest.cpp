// A PulseAudio server that is stopped (SIGSTOP), not gone: it takes every connection and answers
// none. The device list and the open of its devices must still return, within the deadline that
// a server has to answer, and later questions must not wait that long again; once the server
// goes on, its device is listed again.
#include "platform/audio/AudioEngine.h"
#include "platform/audio/pulse/PulseServerCheck.h"
#include "tests/platform/audio/AudioFixture.h"
#include "tests/platform/audio/PulseServer.h"
#include "tests/platform/audio/StoppedServerChecks.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace vd::audio {
namespace {

using test::FirstAnswerBoundMs;
using test::LaterAnswerBoundMs;

class StoppedServer : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Pulse.Running()) << "no PulseAudio server could be started";
        Pulse.UseInThisProcess();
        Dir = test::TempDir();
        const std::vector<std::int16_t> silence(44100 * 2, 0);
        test::WriteFile(Dir + "/mic.raw", silence.data(), silence.size() * sizeof(std::int16_t));
    }
    // The server's device beside a file-backed device of the user's own, and `extra` PCMs.
    void WriteConfig(const std::string& extra) {
        const std::string conf =
            "pcm.vdmic { type plug slave.pcm { type file slave.pcm { type null } "
            "file \"/dev/null\" infile \"" +
            Dir + "/mic.raw\" format \"raw\" } hint { show on description \"Studio Mic\" } }\n" + extra;
        test::WriteFile(Dir + "/asound.conf", conf.data(), conf.size());
        ::setenv("ALSA_CONFIG_PATH", (Pulse.AlsaConfig() + ":" + Dir + "/asound.conf").c_str(), 1);
    }
    std::vector<std::string> DeviceNames() {
        std::vector<std::string> names;
        AE_DEVICEINFO info{};
        for (std::uint32_t i = 0; AE_RecordGetDeviceInfo(i, &info); ++i)
            names.emplace_back(info.name ? info.name : "");
        return names;
    }

    test::TPulseServer Pulse;
    std::string Dir;
};

TEST_F(StoppedServer, TheDeviceListLeavesItOutWithinTheDeadlineAndListsItWhenItGoesOn) {
    WriteConfig("");
    const std::vector<std::string> running = DeviceNames();
    ASSERT_EQ(running, (std::vector<std::string>{test::TPulseServer::DeviceName, "Studio Mic"}));

    Pulse.Pause();
    std::vector<std::string> names;
    const long long first = Pulse.TimeCall([&] { names = DeviceNames(); }, FirstAnswerBoundMs);
    ASSERT_GE(first, 0) << "the listing waited for the stopped server";
    EXPECT_EQ(names, std::vector<std::string>{"Studio Mic"});
    // The lost-device wait lists every 3 s and the settings window at each open: the server that
    // did not answer is not waited for again.
    for (int i = 0; i < 3; ++i) {
        const long long again = Pulse.TimeCall([&] { names = DeviceNames(); }, FirstAnswerBoundMs);
        EXPECT_GE(again, 0);
        EXPECT_LT(again, LaterAnswerBoundMs) << "listing " << i + 2;
        EXPECT_EQ(names, std::vector<std::string>{"Studio Mic"});
    }

    Pulse.Resume();
    EXPECT_TRUE(test::WaitUntil([&] { return DeviceNames() == running; }, 10000));
}

// The device opened is the server's by way of ALSA's default PCM, which is always listed: read
// from the server directly when its fields are plain, through ALSA's plug-in when computed. Either
// open fails with a time-out while the server is stopped, and opens once it goes on.
TEST_F(StoppedServer, OpeningItsDeviceFailsWithATimeOutAndWorksWhenItGoesOn) {
    const std::string server = "unix:" + Pulse.Dir() + "/native";
    struct Case {
        const char* what;
        std::string pcm;
    } cases[] = {
        {"plain", "pcm.!default { type pulse server \"" + server +
                      "\" device \"vdnull.monitor\" hint { show on description \"Server Default\" } }\n"},
        {"computed", "pcm.!default { type pulse server \"" + server +
                         "\" device { @func getenv vars [ VD_NO_SUCH_VARIABLE ] default \"vdnull.monitor\" } "
                         "hint { show on description \"Server Default\" } }\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteConfig(c.pcm);
        ASSERT_FALSE(DeviceNames().empty());
        ASSERT_NO_FATAL_FAILURE(test::ExpectOpensTimeOutWhileStopped(Pulse));
        EXPECT_TRUE(AE_RecordFree());
    }
}

} // namespace
} // namespace vd::audio
