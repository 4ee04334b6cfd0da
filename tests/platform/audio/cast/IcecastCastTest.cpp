// Casts against a real icecast2 on loopback: Icecast source (PUT) and, through its
// shoutcast-compat socket, a real Shoutcast v1 peer.
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

#include "platform/audio/AudioEngine.h"
#include "platform/audio/AudioErrors.h"
#include "platform/audio/cast/CreateCast.h"
#include "platform/net/HttpClient.h"
#include "tests/platform/audio/cast/IcecastServer.h"

using namespace vd::audio;
using namespace vd::testkit;

namespace {

// Feeds the MP3 fixture at about its own rate from a thread of its own, as an encoder would.
class TPacedFeeder {
public:
    // The thread starts in the constructor, so Run may use FSink and FMp3 at once; FThread is
    // declared after them and is therefore built last.
    TPacedFeeder(TEncodedSink& sink, const std::string& mp3) : FSink(sink), FMp3(mp3) {
        FThread = std::thread([this] { Run(); });
    }
    // The feeder must go before the cast it feeds. Each test declares it after the cast, so it is
    // destroyed first.
    ~TPacedFeeder() {
        FStop = true;
        FThread.join();
    }

private:
    void Run() {
        std::size_t at = 0;
        // 4000 bytes × 8 / 128000 bit/s = 0.25 s of audio.
        const std::size_t block = 4000; // a quarter second at 128 kbit/s
        while (!FStop) {
            // It wraps to the start rather than sending a short block, so a tail shorter than a
            // block is never sent.
            if (at + block > FMp3.size()) at = 0;
            FSink.Deliver(reinterpret_cast<const std::uint8_t*>(FMp3.data() + at), block);
            at += block;
            // 4000 bytes every 240 ms is about 133 kbit/s, a touch above the stream's rate, so the
            // sink never runs dry.
            std::this_thread::sleep_for(std::chrono::milliseconds(240));
        }
    }
    TEncodedSink& FSink;
    std::string FMp3;
    std::atomic<bool> FStop{false};
    std::thread FThread;
};

class IcecastCastTest : public ::testing::Test {
protected:
    // One server and one fixture serve every test in the suite, so each test uses its own mount.
    static void SetUpTestSuite() {
        Server = new TIcecastServer;
        ASSERT_TRUE(Server->Start());
        Mp3 = new std::string(MakeMp3Fixture(*FixtureDir(), 6));
        // Six seconds at 44.1 kHz, with 1152 samples per MPEG-1 layer III frame, gives about 229
        // frames.
        ASSERT_GT(CountMp3Frames(*Mp3), 100);
    }
    static void TearDownTestSuite() {
        delete Server;
        delete Mp3;
        Server = nullptr;
    }
    // A function-local static keeps the folder alive until the program ends, past
    // TearDownTestSuite.
    static TTempDir* FixtureDir() {
        static TTempDir dir;
        return &dir;
    }
    // An empty suffix names no mount. RefusalsAreToldWithTheServersWords shows that such a cast
    // reaches the shoutcast-compat socket on Port()+1. The default password matches the server's
    // configured source password.
    TCastParams Params(const std::string& suffix, const std::string& password = "hackme") {
        TCastParams p;
        p.Server = "127.0.0.1:" + std::to_string(Server->Port()) + suffix;
        p.Password = password;
        p.ContentType = "audio/mpeg";
        p.Name = "Test Radio";
        p.Genre = "Test";
        p.Description = "Loopback";
        p.Url = "http://example.org/";
        p.Bitrate = 128;
        return p;
    }
    // Reads from a mount for a while as a listener; the bytes read.
    std::string Listen(const std::string& mount, std::size_t bytes) {
        // An 8000 ms timeout and at most `bytes` bytes of body.
        auto r =
            vd::net::HttpGet("127.0.0.1", static_cast<std::uint16_t>(Server->Port()), mount, "", 8000, bytes);
        // Any status other than 200 gives an empty string, which counts as zero frames.
        return r.Status == 200 ? r.Body : std::string();
    }
    static TIcecastServer* Server;
    static std::string* Mp3;
};

TIcecastServer* IcecastCastTest::Server = nullptr;
std::string* IcecastCastTest::Mp3 = nullptr;

} // namespace

TEST_F(IcecastCastTest, IcecastSourceReachesAListenerWithTitleAndCount) {
    int error = 0;
    auto cast = CreateCast(Params("/live.mp3"), error);
    ASSERT_TRUE(cast->Start(error)) << error;
    TPacedFeeder feeder(*cast, *Mp3);
    // The server fills a new mount's statistics a moment after it lists it.
    std::string status;
    EXPECT_TRUE(WaitUntil(
        [&] {
            status = Server->PublicGet("/status-json.xsl");
            return status.find("\"server_name\":\"Test Radio\"") != std::string::npos;
        },
        5000))
        << status;
    EXPECT_NE(status.find("\"genre\":\"Test\""), std::string::npos) << status;

    std::atomic<bool> listening{true};
    std::string heard;
    // 24000 bytes is about 1.5 s at 128 kbit/s. The listener reads on its own thread while the
    // main thread checks the cast's own listener count.
    std::thread listener([&] {
        heard = Listen("/live.mp3", 24000);
        listening = false;
    });
    EXPECT_TRUE(WaitUntil(
        [&] { return cast->GetStats().find("<Listeners>1</Listeners>") != std::string::npos; }, 8000))
        << cast->GetStats();
    listener.join();
    // A 128 kbit/s frame at 44.1 kHz is 417 or 418 bytes, so 24000 bytes holds about 57 frames.
    // The floor of 20 allows for a start in mid-frame.
    EXPECT_GE(CountMp3Frames(heard), 20) << heard.size() << " bytes heard";

    // A two-byte UTF-8 letter and an ampersand must both reach the status page unchanged.
    const std::string title = "Artist - Song \xC3\xBC & more";
    ASSERT_TRUE(cast->SetTitle(title, false));
    EXPECT_TRUE(WaitUntil(
        [&] { return Server->PublicGet("/status-json.xsl").find(title) != std::string::npos; }, 3000))
        << Server->PublicGet("/status-json.xsl");
    EXPECT_GT(cast->BytesSent(), 0u);
}

TEST_F(IcecastCastTest, RefusalsAreToldWithTheServersWords) {
    int error = 0;
    auto wrong = CreateCast(Params("/refused.mp3", "nope"), error);
    EXPECT_FALSE(wrong->Start(error));
    // A wrong password (401) maps to AE_ERROR_ILLPARAM.
    EXPECT_EQ(error, AE_ERROR_ILLPARAM);
    EXPECT_EQ(wrong->Cause(), "the server answered \"401 Authentication Required\"");

    auto first = CreateCast(Params("/busy.mp3"), error);
    // `first` stays alive, holding /busy.mp3 while `second` tries the same mount.
    ASSERT_TRUE(first->Start(error));
    auto second = CreateCast(Params("/busy.mp3"), error);
    EXPECT_FALSE(second->Start(error));
    EXPECT_EQ(error, AE_ERROR_FILEOPEN) << "the mount is taken";
    EXPECT_EQ(second->Cause(), "the server answered \"403 Forbidden: Mountpoint in use\"");

    // The shoutcast-compat socket hangs up on a wrong password without a word.
    auto v1 = CreateCast(Params("", "nope"), error);
    EXPECT_FALSE(v1->Start(error));
    EXPECT_EQ(error, AE_ERROR_ILLPARAM);
    EXPECT_EQ(v1->Cause(), "127.0.0.1:" + std::to_string(Server->Port() + 1) +
                               " closed the connection after the password");
}

TEST_F(IcecastCastTest, ShoutcastV1SourceThroughCompatSocket) {
    auto p = Params("");
    p.Headers = "icy-irc:#radio\r\n";
    int error = 0;
    auto cast = CreateCast(p, error);
    ASSERT_TRUE(cast->Start(error)) << error;
    TPacedFeeder feeder(*cast, *Mp3);
    // /sc.mp3 is the mount the server's configuration gives to the shoutcast-compat socket.
    ASSERT_TRUE(WaitUntil(
        [&] { return Server->PublicGet("/status-json.xsl").find("/sc.mp3") != std::string::npos; }, 5000));
    EXPECT_GE(CountMp3Frames(Listen("/sc.mp3", 16000)), 10);
    ASSERT_TRUE(cast->SetTitle("V1 title", false));
    EXPECT_TRUE(WaitUntil(
        [&] { return Server->PublicGet("/status-json.xsl").find("V1 title") != std::string::npos; }, 3000));
}

TEST_F(IcecastCastTest, ServerGoingAwayIsNoticedAndCastWorksAgainAfterItsReturn) {
    // A short cast timeout lets the loss be noticed within the 8000 ms wait below.
    AE_SetConfig(AE_CONFIG_ENCODE_CAST_TIMEOUT, 2000);
    int error = 0;
    auto cast = CreateCast(Params("/again.mp3"), error);
    ASSERT_TRUE(cast->Start(error));
    std::atomic<unsigned> status{0};
    cast->SetNotify([&](unsigned s) { status = s; });
    {
        // The feeder lives only in this block, so its thread has stopped before the checks that
        // follow.
        TPacedFeeder feeder(*cast, *Mp3);
        // Stop keeps the ports bound but not listening, so the next connect is refused rather than
        // taken by another test's server.
        Server->Stop();
        EXPECT_TRUE(WaitUntil([&] { return status != 0; }, 8000));
    }
    EXPECT_TRUE(status == AE_ENCODE_NOTIFY_CAST || status == AE_ENCODE_NOTIFY_CAST_TIMEOUT) << status;
    auto down = CreateCast(Params("/again.mp3"), error);
    EXPECT_FALSE(down->Start(error));
    // A refused connection maps to AE_ERROR_FILEFORM, unlike the server refusals above.
    EXPECT_EQ(error, AE_ERROR_FILEFORM) << "nothing listens: the server is down";
    EXPECT_EQ(down->Cause(), "127.0.0.1:" + std::to_string(Server->Port()) + ": Connection refused");
    // Start after Stop reuses the same ports, so Params still points at this server.
    ASSERT_TRUE(Server->Start());
    auto back = CreateCast(Params("/again.mp3"), error);
    EXPECT_TRUE(back->Start(error)) << error << " " << back->Cause();
    // This restores the timeout for the tests after this one.
    AE_SetConfig(AE_CONFIG_ENCODE_CAST_TIMEOUT, 10000);
}
