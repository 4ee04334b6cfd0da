// A title for an Ogg mount of a real icecast2, in the order that killed the mount: the cast has
// sent the first 4,096 bytes of oggenc's output (made while it connected), which complete the
// first page (the Vorbis identification header) but not the second (comment and setup). The
// title must wait until the whole header is sent; then the server takes it and a listener hears
// the stream.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <thread>

#include "platform/audio/cast/CreateCast.h"
#include "platform/audio/cast/OggHeaderScan.h"
#include "platform/net/HttpClient.h"
#include "tests/platform/audio/EncodedOutput.h"
#include "tests/platform/audio/cast/IcecastServer.h"

using namespace vd::audio;
using namespace vd::testkit;

namespace {

// Ten seconds of two tones over noise, encoded by the real oggenc at 128 kbit/s as the console
// runs it: pages come every fraction of a second, as with music.
std::string MakeOgg(const TTempDir& dir) {
    std::string pcm;
    std::uint32_t noise = 1;
    for (int i = 0; i < 44100 * 10; ++i) {
        noise = noise * 1664525u + 1013904223u;
        const double v = 6000 * std::sin(2 * M_PI * 440 * i / 44100.0) +
                         4000 * std::sin(2 * M_PI * 1234 * i / 44100.0) + static_cast<double>(noise >> 20) -
                         2048.0;
        const auto s = static_cast<std::int16_t>(v);
        for (int ch = 0; ch < 2; ++ch) {
            pcm += static_cast<char>(s & 0xFF);
            pcm += static_cast<char>((s >> 8) & 0xFF);
        }
    }
    WriteFile(dir.File("in.raw"), pcm);
    if (Shell("oggenc --quiet -r -R 44100 -b 128 -o '" + dir.File("out.ogg") + "' '" + dir.File("in.raw") +
              "'") != 0)
        return {};
    return ReadFile(dir.File("out.ogg"));
}

// Where the stream's header ends.
std::size_t HeaderBytes(const std::string& ogg) {
    TOggHeaderScan scan;
    for (std::size_t i = 0; i < ogg.size(); ++i)
        if (scan.Feed(reinterpret_cast<const std::uint8_t*>(ogg.data()) + i, 1)) return i + 1;
    return 0;
}

} // namespace

TEST(OggTitle, WaitsUntilTheServerHasTheWholeHeaderAndTheMountLives) {
    TIcecastServer server;
    ASSERT_TRUE(server.Start());
    TTempDir dir;
    const std::string ogg = MakeOgg(dir);
    const std::size_t header = HeaderBytes(ogg);
    ASSERT_GT(header, 4096u) << "the header runs past oggenc's first 4 KB";
    const std::string mount = "/title.ogg";
    TCastParams p;
    p.Server = "127.0.0.1:" + std::to_string(server.Port()) + mount;
    p.Password = server.SourcePassword();
    p.ContentType = "audio/ogg";
    p.Name = "Ogg Radio";
    p.Bitrate = 128;
    int error = 0;
    std::unique_ptr<TCast> cast = CreateCast(p, error);
    ASSERT_TRUE(cast);
    // oggenc's first 4 KB, written while the cast still connects: they go first once it has.
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(ogg.data());
    cast->Deliver(bytes, 4096);
    ASSERT_TRUE(cast->Start(error)) << error;
    ASSERT_TRUE(WaitUntil([&] { return cast->BytesSent() == 4096; }, 3000));
    // The server takes a title once it has the first page; that one must not go.
    EXPECT_FALSE(WaitUntil([&] { return cast->SetTitle("Too Early", false); }, 1500))
        << "a title went before the header";

    // The rest at the stream's own rate, as the encoder makes it.
    const double seconds = 10.0;
    const std::size_t perTick = static_cast<std::size_t>(ogg.size() / seconds / 10);
    std::atomic<bool> stop{false};
    std::thread feeder([&] {
        for (std::size_t at = 4096; at < ogg.size() && !stop; at += perTick) {
            cast->Deliver(bytes + at, std::min(perTick, ogg.size() - at));
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    });
    // Sent is not yet read by the server: it gets a moment (half a second) first.
    const bool sent = WaitUntil([&] { return cast->BytesSent() >= header; }, 3000);
    EXPECT_TRUE(sent);
    if (sent) {
        EXPECT_FALSE(cast->SetTitle("Just Sent", false));
    }
    EXPECT_TRUE(WaitUntil([&] { return cast->SetTitle("Whole Header", false); }, 5000));
    std::string stats;
    EXPECT_TRUE(WaitUntil(
        [&] {
            stats = server.AdminGet("/admin/stats?mount=" + mount);
            return stats.find("<title>Whole Header</title>") != std::string::npos;
        },
        3000))
        << stats;
    const std::string heard =
        vd::net::HttpGet("127.0.0.1", static_cast<std::uint16_t>(server.Port()), mount, "", 3000, 1 << 22)
            .Body;
    stop = true;
    feeder.join();
    const test::TDecoded pcm = test::DecodeOgg(std::vector<std::uint8_t>(heard.begin(), heard.end()));
    const double heardSeconds = pcm.Rate ? double(pcm.Samples.size()) / pcm.Channels / pcm.Rate : 0.0;
    std::printf("%zu bytes, %.2f s of audio heard in 3 s\n", heard.size(), heardSeconds);
    EXPECT_GT(heardSeconds, 1.5) << heard.size() << " bytes heard";
    cast->Stop();
}
