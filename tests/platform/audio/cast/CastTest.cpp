/*
 * Checks the cast code: server address strings parsed into protocol, host, port and mount or
 * stream id; Ultravox framing and its XTEA cipher; the heads Icecast and Shoutcast v1 sources
 * send; station texts fitted to Latin-1; and failures against local fake peers that stall, close
 * or trickle their answers. The CastFailures fixture shortens the engine-wide time-outs in SetUp
 * and puts them back in TearDown. Its StartIcecast creates and starts a cast, then routes its
 * notify into the shared atomic Status, which the tests poll for the first failure reported.
 */
#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <thread>

#include "platform/audio/AudioEngine.h"
#include "platform/audio/AudioErrors.h"
#include "platform/audio/IoLoop.h"
#include "platform/audio/cast/Cast.h"
#include "platform/audio/cast/CastFault.h"
#include "platform/audio/cast/CastText.h"
#include "platform/audio/cast/CreateCast.h"
#include "platform/audio/cast/IcecastCast.h"
#include "platform/audio/cast/Shoutcast1Cast.h"
#include "platform/audio/cast/Ultravox.h"
#include "platform/rtl/Utf8.h"
#include "tests/platform/audio/cast/StallPeer.h"
#include "tests/platform/audio/cast/TricklePeer.h"
#include "tests/platform/audio/cast/XteaReference.h"
#include "tests/platform/net/TestKit.h"

using namespace vd::audio;
using vd::testkit::TStallPeer;
using vd::testkit::WaitUntil;

// The shape of the string alone picks the protocol: "host:port" is Shoutcast v1, a path after the
// port is Icecast with that mount, and ",id" is Shoutcast v2 with that stream id. The same port
// 65535 fails as v1 but passes with a mount, because only v1 needs the next port too.
TEST(ServerAddress, FormSaysTheProtocol) {
    struct Case {
        const char* text;
        bool ok;
        TCastProtocol protocol;
        const char* host;
        int port;
        const char* extra;
    } cases[] = {
        {"radio.example.org:8000", true, TCastProtocol::Shoutcast1, "radio.example.org", 8000, ""},
        {"10.0.0.1:8000/live.mp3", true, TCastProtocol::Icecast, "10.0.0.1", 8000, "/live.mp3"},
        {"h:8000,3", true, TCastProtocol::Shoutcast2, "h", 8000, "3"},
        {"h:65535", false, TCastProtocol::Shoutcast1, "", 0, ""}, // no room for the v1 source port
        {"h:65535/m", true, TCastProtocol::Icecast, "h", 65535, "/m"},
        {"h:0", false, {}, "", 0, ""},
        {"h:99999", false, {}, "", 0, ""},
        {":8000", false, {}, "", 0, ""},
        {"h", false, {}, "", 0, ""},
        {"h:8000/", false, {}, "", 0, ""},
        {"h:8000/a b", false, {}, "", 0, ""},
        {"h:8000,", false, {}, "", 0, ""},
        {"h:8000,x1", false, {}, "", 0, ""},
        {"h:8000x", false, {}, "", 0, ""},
    };
    for (const auto& c : cases) {
        TServerAddress a;
        ASSERT_EQ(ParseServerAddress(c.text, a), c.ok) << c.text;
        // For rejected forms only the return value is checked; whatever the parser left in `a` is
        // not looked at.
        if (!c.ok) continue;
        EXPECT_EQ(a.Protocol, c.protocol) << c.text;
        EXPECT_EQ(a.Host, c.host);
        EXPECT_EQ(a.Port, c.port);
        // Icecast keeps its path in Mount, both Shoutcast forms their id in StreamId, so v1 rows
        // expect an empty StreamId.
        EXPECT_EQ(a.Protocol == TCastProtocol::Icecast ? a.Mount : a.StreamId, c.extra);
    }
    // An address that does not parse stops CreateCast itself, which returns null with
    // AE_ERROR_ILLPARAM instead of a cast that would fail only at Start.
    int error = 0;
    TCastParams p;
    p.Server = "nonsense";
    EXPECT_EQ(CreateCast(p, error), nullptr);
    EXPECT_EQ(error, AE_ERROR_ILLPARAM);
}

TEST(Ultravox, FramesParseBackAndXteaRoundTrips) {
    std::string msg = uvox::Message(uvox::kAuthenticate, "2.1:1:abc");
    // A 9-byte payload gives a 16-byte message, so the framing adds 7 bytes around it.
    ASSERT_EQ(msg.size(), 7u + 9u);
    EXPECT_EQ(static_cast<unsigned char>(msg[0]), 0x5A);
    EXPECT_EQ(msg[2], 0x10);
    EXPECT_EQ(msg[3], 0x01);
    std::string buffer = msg + uvox::Message(uvox::kDataMp3, std::string(3, '\xFF'));
    uvox::TMessage m;
    // Each successful Parse takes one whole message off the front of `buffer` and returns 1; after
    // both messages the buffer is left empty.
    ASSERT_EQ(uvox::Parse(buffer, m), 1);
    EXPECT_EQ(m.Payload, "2.1:1:abc");
    ASSERT_EQ(uvox::Parse(buffer, m), 1);
    EXPECT_EQ(m.Type, uvox::kDataMp3);
    EXPECT_TRUE(buffer.empty());
    std::string partial = msg.substr(0, 8);
    // Eight of the sixteen bytes: 0 means wait for more, not an error.
    EXPECT_EQ(uvox::Parse(partial, m), 0);
    std::string bad = "\x5B" + msg.substr(1);
    // A wrong first byte, or below a wrong last byte, gives -1: both ends of the frame are
    // checked.
    EXPECT_EQ(uvox::Parse(bad, m), -1);
    std::string badEnd = msg;
    badEnd.back() = 'x';
    EXPECT_EQ(uvox::Parse(badEnd, m), -1);
    for (const char* text : {"", "u", "password", "a longer password!"}) {
        std::string hex = uvox::XteaEncryptHex(text, "0123456789abcdef");
        // The hex text always comes in whole 8-byte blocks of 16 hex digits, and decrypting gives
        // back the exact text, so padding added on the way in is removed on the way out.
        EXPECT_EQ(hex.size() % 16, 0u);
        EXPECT_EQ(uvox::XteaDecryptHex(hex, "0123456789abcdef"), text);
    }
    // Different keys must give different ciphertexts for the same text, so the key really takes
    // part.
    EXPECT_NE(uvox::XteaEncryptHex("secret", "k1"), uvox::XteaEncryptHex("secret", "k2"));
}

namespace {

// Builds a string byte by byte from int values, for keys and plain texts that cannot be typed as
// literals.
std::string Bytes(std::initializer_list<int> values) {
    std::string s;
    for (int v : values)
        s += static_cast<char>(v);
    return s;
}

} // namespace

// The cipher's published test vectors (big-endian words): the program's cipher and the tests'
// own reference, which the fake v2 server deciphers with, must both give them.
TEST(Ultravox, XteaGivesThePublishedVectors) {
    const std::string counting = Bytes({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15});
    const std::string zeros(16, '\0');
    struct Case {
        std::string key, plain;
        const char* cipher;
    } cases[] = {
        {counting, "ABCDEFGH", "497df3d072612cb5"},
        {counting, "AAAAAAAA", "e78f2d13744341d8"},
        {counting, Bytes({0x5a, 0x5b, 0x6e, 0x27, 0x89, 0x48, 0xd7, 0x7f}), "4141414141414141"},
        {zeros, "ABCDEFGH", "a0390589f8b8efa5"},
        {zeros, "AAAAAAAA", "ed23375a821a8c2d"},
        {zeros, Bytes({0x70, 0xe1, 0x22, 0x5d, 0x6e, 0x4e, 0x76, 0x55}), "4141414141414141"},
    };
    // Each vector is checked three ways: the program enciphers it, deciphers it back, and the test
    // reference deciphers it too.
    for (const auto& c : cases) {
        EXPECT_EQ(uvox::XteaEncryptHex(c.plain, c.key), c.cipher);
        EXPECT_EQ(uvox::XteaDecryptHex(c.cipher, c.key), c.plain) << c.cipher;
        EXPECT_EQ(vd::testkit::XteaReferenceDecryptHex(c.cipher, c.key), c.plain) << c.cipher;
    }
    // A text longer than a block: each block on its own, the last one padded with zeros.
    EXPECT_EQ(uvox::XteaEncryptHex("ABCDEFGHAAAAAAAA", counting), "497df3d072612cb5e78f2d13744341d8");
    // A 2-byte text enciphered under a 16-character key and deciphered by the reference comes back
    // as just those 2 bytes, so the reference drops the padding the program adds.
    EXPECT_EQ(vd::testkit::XteaReferenceDecryptHex(uvox::XteaEncryptHex("dj", "FakeKey012345678"),
                                                   "FakeKey012345678"),
              "dj");
}

TEST(CastHeads, StationTextsAndExtraHeaders) {
    TCastParams p;
    p.Server = "h:8000/live";
    p.Password = "pw";
    p.ContentType = "audio/mpeg";
    // The CR LF inside the name must not reach the head, where it would end the header line early;
    // the expectation below shows it removed.
    p.Name = "My\r\nRadio";
    // Url is set, even though empty, while Genre is never set: the head tells the two apart.
    p.Url = "";
    p.Bitrate = 128;
    p.Public = true;
    TServerAddress a;
    ASSERT_TRUE(ParseServerAddress(p.Server, a));
    std::string head = TIcecastCast(p, a).RequestHead("PUT");
    EXPECT_EQ(head.rfind("PUT /live HTTP/1.1\r\n", 0), 0u);
    EXPECT_NE(head.find("Authorization: Basic c291cmNlOnB3\r\n"), std::string::npos); // source:pw
    EXPECT_NE(head.find("ice-name: MyRadio\r\n"), std::string::npos);
    EXPECT_NE(head.find("ice-url: \r\n"), std::string::npos) << "the URL always goes, even empty";
    EXPECT_EQ(head.find("ice-genre"), std::string::npos) << "absent texts are not announced";
    EXPECT_NE(head.find("ice-public: 1\r\n"), std::string::npos);
    EXPECT_NE(head.find("ice-bitrate: 128\r\n"), std::string::npos);

    // `p` still carries the name, bitrate and the rest from above; only the server changes, and
    // `a` is parsed again for the v1 form.
    p.Server = "h:8000";
    // Extra headers with an empty line between them: the block keeps both lines right after icy-br
    // and drops the empty one.
    p.Headers = "icy-icq:123\r\n\r\nicy-aim:x\r\n";
    ASSERT_TRUE(ParseServerAddress(p.Server, a));
    std::string block = TShoutcast1Cast(p, a).HeaderBlock();
    EXPECT_NE(block.find("icy-br:128\r\nicy-icq:123\r\nicy-aim:x\r\n\r\n"), std::string::npos) << block;
    EXPECT_EQ(block.find("\r\n\r\n"), block.size() - 4) << "one blank line, at the end";
}

// What ISO-8859-1 cannot hold goes as its closest readable stand-in, '?' only where none exists;
// the user's word that the server reads UTF-8 sends the text intact on any mount.
TEST(CastText, StandInsForWhatIso88591CannotHold) {
    struct Case {
        const char* typed;
        const char* latin1; // as UTF-8, for reading
    } cases[] = {
        {"Jazz \xE2\x80\x93 Blues \xE2\x80\x94 Soul", "Jazz - Blues - Soul"}, // en and em dash
        {"5 \xE2\x82\xAC", "5 EUR"},
        {"\xE2\x80\x9CLive\xE2\x80\x9D \xE2\x80\x98now\xE2\x80\x99\xE2\x80\xA6", "\"Live\" 'now'..."},
        {"\xC5\x81\xC3\xB3"
         "d\xC5\xBA \xC5\x92uvre \xEF\xAC\x81n",
         "L\xC3\xB3"
         "dz OEuvre fin"}, // marks, ligatures
        {"\xD0\xA0\xD0\xB0\xD0\xB4\xD0\xB8\xD0\xBE \xD0\xA9\xD1\x83\xD0\xBA\xD0\xB0", "Radio Shchuka"},
        {"Caf\xC3\xA9 \xC2\xBD", "Caf\xC3\xA9 \xC2\xBD"},      // in the set already
        {"\xE4\xB8\xAD\xE6\x96\x87 \xF0\x9F\x8E\xB5", "?? ?"}, // nothing near
        {"a\xE2\x80\x8B"
         "b",
         "ab"}, // a zero-width space shows nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Three views of each text: what Latin-1 can carry, given as UTF-8; the Latin-1 bytes
        // themselves, matched against the expectation converted by Utf8ToLatin1; and, with UTF-8
        // declared for the server, the typed bytes unchanged.
        EXPECT_EQ(Utf8CarriedBy(c.typed, TTextSet::Latin1), c.latin1);
        EXPECT_EQ(TextInSet(c.typed, TTextSet::Latin1), vd::Utf8ToLatin1(c.latin1));
        EXPECT_EQ(TextInSet(c.typed, StreamTextSet("audio/mpeg", true)), c.typed);
    }
    // Without the user's word, MPEG and AAC+ streams take Latin-1, while an Ogg type keeps UTF-8
    // even with a parameter after the semicolon.
    EXPECT_EQ(StreamTextSet("audio/mpeg"), TTextSet::Latin1);
    EXPECT_EQ(StreamTextSet("audio/aacp"), TTextSet::Latin1);
    EXPECT_EQ(StreamTextSet("application/ogg; x=1"), TTextSet::Utf8);

    // The head carries the station texts in the set the settings say.
    TCastParams p;
    p.Server = "h:8000/live";
    p.ContentType = "audio/mpeg";
    p.Name = "\xD0\xA0\xD0\xB0\xD0\xB4\xD0\xB8\xD0\xBE \xE2\x82\xAC";
    TServerAddress a;
    ASSERT_TRUE(ParseServerAddress(p.Server, a));
    // In Latin-1 the name goes as the expected "Radio EUR"; once Utf8Texts is set, the same bytes
    // go unchanged in both the Icecast head and the v1 header block.
    EXPECT_NE(TIcecastCast(p, a).RequestHead("PUT").find("ice-name: Radio EUR\r\n"), std::string::npos);
    p.Utf8Texts = true;
    EXPECT_NE(TIcecastCast(p, a).RequestHead("PUT").find("ice-name: " + *p.Name + "\r\n"), std::string::npos);
    p.Server = "h:8000";
    ASSERT_TRUE(ParseServerAddress(p.Server, a));
    EXPECT_NE(TShoutcast1Cast(p, a).HeaderBlock().find("icy-name:" + *p.Name + "\r\n"), std::string::npos);
}

namespace {

class CastFailures : public ::testing::Test {
protected:
    void SetUp() override {
        // A 2 s network time-out and a 300 ms send time-out make failures show quickly. These are
        // settings of the engine, shared by every test in the process, so TearDown writes 10000
        // back to both.
        AE_SetConfig(AE_CONFIG_NET_TIMEOUT, 2000);
        AE_SetConfig(AE_CONFIG_ENCODE_CAST_TIMEOUT, 300);
    }
    void TearDown() override {
        AE_SetConfig(AE_CONFIG_NET_TIMEOUT, 10000);
        AE_SetConfig(AE_CONFIG_ENCODE_CAST_TIMEOUT, 10000);
    }
    // Start failing is only an EXPECT, so the test goes on and its own checks report what follows.
    // The notify is set after Start.
    std::unique_ptr<TCast> StartIcecast(int port, int bitrate) {
        TCastParams p;
        p.Server = "127.0.0.1:" + std::to_string(port) + "/m";
        p.ContentType = "audio/mpeg";
        p.Bitrate = bitrate;
        int error = 0;
        auto cast = CreateCast(p, error);
        EXPECT_TRUE(cast->Start(error)) << error;
        cast->SetNotify([this](unsigned s) { Status = s; });
        return cast;
    }
    // Zero means no notify yet. The notify callback writes it and the test body polls it, hence
    // atomic; every cast made by StartIcecast writes this same member.
    std::atomic<unsigned> Status{0};
};

} // namespace

TEST_F(CastFailures, StalledServerTimesOutWithoutBlockingTheEncoder) {
    // A stall long beside what a loaded machine adds to a call that does not wait.
    constexpr int StallMs = 3000;
    // Raised from the fixture's 300 ms so that the stall is long next to any scheduling delay.
    AE_SetConfig(AE_CONFIG_ENCODE_CAST_TIMEOUT, StallMs);
    TStallPeer peer("HTTP/1.0 200 OK\r\n\r\n", TStallPeer::TThen::Stall);
    auto cast = StartIcecast(peer.Port(), 60000); // a queue that outlasts the time-out
    std::string block(16 * 1024, 'x');
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    std::chrono::steady_clock::duration slowest{};
    // 16 KiB every 20 ms is about 800 KiB/s. The peer reads nothing after its answer, so the
    // socket and then the queue fill, until the send time-out raises a notify or 60 s pass.
    while (Status == 0 && std::chrono::steady_clock::now() < deadline) {
        auto t0 = std::chrono::steady_clock::now();
        cast->Deliver(reinterpret_cast<const std::uint8_t*>(block.data()), block.size());
        slowest = std::max(slowest, std::chrono::steady_clock::now() - t0);
        std::this_thread::sleep_for(std::chrono::milliseconds(20)); // the encoder's pace
    }
    // A Deliver that waited for the network would take the whole stall.
    EXPECT_LT(slowest, std::chrono::milliseconds(StallMs / 2));
    // Exactly the time-out notify, and the cast counts itself dead afterwards.
    EXPECT_EQ(Status, AE_ENCODE_NOTIFY_CAST_TIMEOUT);
    EXPECT_FALSE(cast->Alive());
}

// Casts are served by the engine's I/O loop: they add no thread, and a server that hangs up is
// noticed while no data flows, without costing the other casts theirs.
TEST_F(CastFailures, CastsAddNoThreadAndAHangUpIsNoticedWhileIdle) {
    std::vector<std::unique_ptr<TStallPeer>> peers;
    for (int i = 0; i < 4; ++i)
        peers.push_back(std::make_unique<TStallPeer>(
            "HTTP/1.0 200 OK\r\n\r\n", i == 0 ? TStallPeer::TThen::Close : TStallPeer::TThen::Stall));
    // Called before counting, so anything the shared loop starts on first use is already in
    // `before` and not charged to the casts.
    TIoLoop::Shared();
    auto threads = [] {
        int n = 0;
        // On Linux each entry under /proc/self/task is one thread of this process.
        for ([[maybe_unused]] const auto& t : std::filesystem::directory_iterator("/proc/self/task"))
            ++n;
        return n;
    };
    const int before = threads();
    std::vector<std::unique_ptr<TCast>> casts;
    for (auto& peer : peers)
        casts.push_back(StartIcecast(peer->Port(), 128));
    EXPECT_EQ(threads(), before);
    // No data is delivered here, so the close must be noticed while idle. Only peer 0 closes, so
    // the one notify must be the generic cast one, while the stalled casts stay alive.
    ASSERT_TRUE(WaitUntil([&] { return Status != 0; }, 3000));
    EXPECT_EQ(Status, AE_ENCODE_NOTIFY_CAST);
    EXPECT_FALSE(casts[0]->Alive());
    for (std::size_t i = 1; i < casts.size(); ++i)
        EXPECT_TRUE(casts[i]->Alive()) << i;
}

TEST_F(CastFailures, FloodOverrunsTheQueue) {
    TStallPeer peer("HTTP/1.0 200 OK\r\n\r\n", TStallPeer::TThen::Stall);
    auto cast = StartIcecast(peer.Port(), 128);
    std::string block(64 * 1024, 'x');
    // Up to 200 blocks of 64 KiB, about 12.5 MiB, far more than a 128 kbit/s queue holds; the loop
    // stops early once a notify arrives.
    for (int i = 0; i < 200 && Status == 0; ++i)
        cast->Deliver(reinterpret_cast<const std::uint8_t*>(block.data()), block.size());
    ASSERT_TRUE(WaitUntil([&] { return Status != 0; }, 5000));
    EXPECT_EQ(Status, AE_ENCODE_NOTIFY_SERVER_SPACE);
}

TEST_F(CastFailures, DeathBeforeTheNotifyIsReportedWhenItIsSet) {
    TStallPeer peer("HTTP/1.0 200 OK\r\n\r\n", TStallPeer::TThen::Close);
    TCastParams p;
    p.Server = "127.0.0.1:" + std::to_string(peer.Port()) + "/m";
    int error = 0;
    // Created and started by hand, so no notify is set while the cast dies.
    auto cast = CreateCast(p, error);
    ASSERT_TRUE(cast->Start(error));
    std::string block(4096, 'x');
    // Each Deliver keeps data flowing toward the closed peer until the cast sees that the peer is
    // gone.
    ASSERT_TRUE(WaitUntil(
        [&] {
            cast->Deliver(reinterpret_cast<const std::uint8_t*>(block.data()), block.size());
            return !cast->Alive();
        },
        5000));
    cast->SetNotify([this](unsigned s) { Status = s; });
    // Read straight after SetNotify returns, with no wait: the earlier death must be reported
    // within that call.
    EXPECT_EQ(Status, AE_ENCODE_NOTIFY_CAST);
}

TEST_F(CastFailures, StopEndsAStalledSendQuietly) {
    // A 60 s send time-out, and 40 blocks of 256 KiB, 10 MiB, queued against a stalled peer: only
    // Stop can end the send within 15 s.
    AE_SetConfig(AE_CONFIG_ENCODE_CAST_TIMEOUT, 60000);
    TStallPeer peer("HTTP/1.0 200 OK\r\n\r\n", TStallPeer::TThen::Stall);
    auto cast = StartIcecast(peer.Port(), 20000);
    std::string block(256 * 1024, 'x');
    for (int i = 0; i < 40; ++i)
        cast->Deliver(reinterpret_cast<const std::uint8_t*>(block.data()), block.size());
    auto t0 = std::chrono::steady_clock::now();
    cast->Stop();
    EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(15)) << "far below the time-out";
    // Zero: a stop asked for by the caller raises no failure notify.
    EXPECT_EQ(Status, 0u);
}

TEST_F(CastFailures, HandshakeAnswersGiveTheirCodesAndCauses) {
    struct Case {
        const char* server; // %d: the peer's port
        const char* answer;
        int code;
        const char* cause; // %d: the peer's port
    } cases[] = {
        {"127.0.0.1:%d/m", "HTTP/1.0 401 Authentication Required\r\n\r\nYou need to authenticate\r\n",
         AE_ERROR_ILLPARAM, "the server answered \"401 Authentication Required\""},
        {"127.0.0.1:%d/m", "HTTP/1.0 403 Forbidden\r\nConnection: Close\r\n\r\nMountpoint in use",
         AE_ERROR_FILEOPEN, "the server answered \"403 Forbidden: Mountpoint in use\""},
        // The status line alone where the whole answer would not fit a log line with its count.
        {"127.0.0.1:%d/m", "HTTP/1.0 403 Forbidden\r\n\r\nContent-type not supported", AE_ERROR_FILEFORM,
         "the server answered \"403 Forbidden\""},
        {"127.0.0.1:%d/m", "HTTP/1.0 500 Internal Server Error\r\n\r\n", AE_ERROR_FILEFORM,
         "the server answered \"500 Internal Server Error\""},
        {"127.0.0.1:%d/m", "garbage\x01\r\n\r\n", AE_ERROR_FILEFORM, "the server answered \"garbage\""},
        {"127.0.0.1:%d/m", "", AE_ERROR_TIMEOUT, "127.0.0.1:%d: no answer within 1 s"},
        {"127.0.0.1:%d", "invalid password\r\n", AE_ERROR_ILLPARAM,
         "the server answered \"invalid password\""},
    };
    // Only the empty answer waits for the time-out; the others answer at once.
    AE_SetConfig(AE_CONFIG_NET_TIMEOUT, 500);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        TStallPeer peer(c.answer, TStallPeer::TThen::Stall);
        char server[64], cause[160];
        // A Shoutcast v1 source talks to the port after the one it is given.
        const bool v1 = std::string(c.server).find('/') == std::string::npos;
        std::snprintf(server, sizeof server, c.server, peer.Port() - (v1 ? 1 : 0));
        std::snprintf(cause, sizeof cause, c.cause, peer.Port());
        TCastParams p;
        p.Server = server;
        int error = 0;
        auto cast = CreateCast(p, error);
        // Codes by answer: 401 and v1's "invalid password" are ILLPARAM, a mount in use is
        // FILEOPEN, other 403s, 500 and garbage are FILEFORM, and silence is TIMEOUT.
        EXPECT_FALSE(cast->Start(error));
        EXPECT_EQ(error, c.code);
        EXPECT_EQ(cast->Cause(), cause);
    }
    // Nothing listens; a name that does not exist.
    const int port = vd::testkit::FreePort();
    const struct {
        std::string server;
        int code;
        std::string cause;
    } unreachable[] = {
        {"127.0.0.1:" + std::to_string(port) + "/m", AE_ERROR_FILEFORM,
         "127.0.0.1:" + std::to_string(port) + ": Connection refused"},
        {"nosuch.invalid:8000/m", AE_ERROR_ILLPARAM, "the server name \"nosuch.invalid\" is not known"},
    };
    for (const auto& c : unreachable) {
        TCastParams p;
        p.Server = c.server;
        int error = 0;
        auto cast = CreateCast(p, error);
        EXPECT_FALSE(cast->Start(error));
        EXPECT_EQ(error, c.code) << c.server;
        EXPECT_EQ(cast->Cause(), c.cause);
    }
}

// A server name that does not resolve: a long one is cut with "…", and the resolver's words are
// capped as a server's answer is, so that a log line keeps room for its attempt count.
TEST(CastFault, NamesAndResolverWordsKeepToTheirLength) {
    // name32 is 32 characters and name33 one more; the longer one is cut back to the first 32 plus
    // an ellipsis.
    const std::string name32 = "radio-station-of-the-next-town.o", name33 = name32 + "r";
    const std::string resolver = "Temporary failure in name resolution";
    const struct {
        vd::net::TConnectFault::TKind kind;
        std::string host, text;
        int code;
        std::string cause;
    } cases[] = {
        {vd::net::TConnectFault::UnknownHost, name32, "", AE_ERROR_ILLPARAM,
         "the server name \"" + name32 + "\" is not known"},
        {vd::net::TConnectFault::UnknownHost, name33, "", AE_ERROR_ILLPARAM,
         "the server name \"" + name32 + "\xE2\x80\xA6\" is not known"},
        {vd::net::TConnectFault::LookupFailed, "radio.nosuch.invalid", resolver, AE_ERROR_NONET,
         "the server name \"radio.nosuch.invalid\" could not be looked up: " + resolver},
        {vd::net::TConnectFault::LookupFailed, name33, resolver + " (and then some more)\nsecond line",
         AE_ERROR_NONET,
         "the server name \"" + name32 +
             "\xE2\x80\xA6\" could not be looked up: " + (resolver + " (and").substr(0, 40)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cause);
        vd::net::TConnectFault fault;
        fault.Kind = c.kind;
        fault.Text = c.text;
        std::string cause;
        // An unknown host is ILLPARAM, a lookup that failed is NONET; the cause is written into
        // the last argument.
        EXPECT_EQ(ConnectFaultCode(vd::net::TNetError::Resolve, fault, c.host, c.host + ":8000", 1000, cause),
                  c.code);
        EXPECT_EQ(cause, c.cause);
    }
}

// A cast's own time-outs hold whatever the engine's setting says, so one caller's choice never
// changes another's casts.
TEST_F(CastFailures, ACastKeepsItsOwnTimeOut) {
    // The engine says 20 s, but this cast's own NetTimeoutMs of 300 ms must decide when Start
    // gives up.
    AE_SetConfig(AE_CONFIG_NET_TIMEOUT, 20000);
    TStallPeer peer("", TStallPeer::TThen::Stall); // accepts, never answers
    TCastParams p;
    p.Server = "127.0.0.1:" + std::to_string(peer.Port()) + "/m";
    p.NetTimeoutMs = 300;
    int error = 0;
    auto cast = CreateCast(p, error);
    const auto t0 = std::chrono::steady_clock::now();
    EXPECT_FALSE(cast->Start(error));
    EXPECT_EQ(error, AE_ERROR_TIMEOUT);
    EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(5))
        << "the engine's 20 s, not its own";
}

TEST_F(CastFailures, StopEndsAConnectionAttemptUnderWay) {
    // A 30 s time-out: ending within 5 s can only come from Stop.
    AE_SetConfig(AE_CONFIG_NET_TIMEOUT, 30000);
    TStallPeer peer("", TStallPeer::TThen::Stall); // accepts, never answers
    TCastParams p;
    p.Server = "127.0.0.1:" + std::to_string(peer.Port()) + "/m";
    int error = 0;
    auto cast = CreateCast(p, error);
    // `started` begins true, so the test passes only if Start actually returned false.
    std::atomic<bool> started{true}, done{false};
    std::thread attempt([&] {
        int e = 0;
        started = cast->Start(e);
        done = true;
    });
    auto t0 = std::chrono::steady_clock::now();
    cast->Stop(); // before or during the handshake's wait: either way the attempt ends
    attempt.join();
    EXPECT_FALSE(started);
    EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(5));
    EXPECT_FALSE(cast->Alive());
}

// One connector thread starts every stream's attempt: a server that answers slowly enough to
// pass every read's own time-out must still not hold it longer than the network time-out.
TEST_F(CastFailures, HandshakeEndsWithinTheNetworkTimeOutInTotal) {
    // The total budget for the whole handshake, which is not the same as the time-out of any
    // single read.
    const int timeoutMs = 2000;
    AE_SetConfig(AE_CONFIG_NET_TIMEOUT, timeoutMs);
    struct Case {
        const char* what;
        const char* server; // %d: the peer's port (Shoutcast v1: the server port is one below)
        int portOffset;
        std::string answer;
        int delayMs, gapMs;
    } cases[] = {
        {"Shoutcast v2 trickling its cipher key", "127.0.0.1:%d,1", 0,
         uvox::Message(uvox::kCipherKey, "ACK:0123456789abcdef"), 0, 1000},
        {"Icecast: a late 100 Continue, then nothing", "127.0.0.1:%d/m", 0, "HTTP/1.1 100 Continue\r\n\r\n",
         1500, 0},
        {"Shoutcast v1 trickling its OK2", "127.0.0.1:%d", -1, "OK2\r\n", 0, 1000},
    };
    for (const auto& c : cases) {
        // delayMs and gapMs set the peer's pacing, so each read gets some bytes within its own
        // time-out while the whole answer takes longer than the budget.
        vd::testkit::TTricklePeer peer(c.answer, c.delayMs, c.gapMs);
        char server[64];
        std::snprintf(server, sizeof server, c.server, peer.Port() + c.portOffset);
        TCastParams p;
        p.Server = server;
        p.Password = "pw";
        int error = 0;
        auto cast = CreateCast(p, error);
        ASSERT_NE(cast, nullptr) << server;
        auto t0 = std::chrono::steady_clock::now();
        EXPECT_FALSE(cast->Start(error)) << c.what;
        auto took =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0);
        EXPECT_EQ(error, AE_ERROR_TIMEOUT) << c.what;
        // 2000 ms plus 900 ms of slack: 2900 ms for the handshake in total, however the answer is
        // paced.
        EXPECT_LT(took.count(), timeoutMs + 900) << c.what;
    }
}
