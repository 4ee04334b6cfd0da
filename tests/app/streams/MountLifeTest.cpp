// Mounts on a real icecast2 fed by the connector from a paced PulseAudio source (a tone played
// into its sink, or nothing: digital silence), with the title from a file sent as the console
// sends it, and a listener that must hear decodable audio at about real time: an Ogg mount
// after connect upon connect, and every kind of mount through a silence longer than the
// server's source time-out.
#include <gtest/gtest.h>

#include "app/core/ConsoleSettings.h"
#include "app/core/Engine.h"
#include "app/core/Language.h"
#include "app/core/StationList.h"
#include "app/streams/Connector.h"
#include "app/streams/StreamConsole.h"
#include "app/streams/Titles.h"
#include "platform/audio/AudioEngine.h"
#include "platform/net/HttpClient.h"
#include "tests/platform/audio/AudioFixture.h"
#include "tests/platform/audio/EncodedOutput.h"
#include "tests/platform/audio/PulseServer.h"
#include "tests/platform/audio/cast/IcecastServer.h"
#include "tests/support/TempDir.h"

#include <atomic>
#include <chrono>
#include <thread>

using namespace vd;
using vd::testkit::WaitUntil;
using Clock = std::chrono::steady_clock;

namespace {

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// Seconds of audio in what a listener heard: MPEG frames or ADTS frames counted, Ogg decoded.
double HeardSeconds(TStationCodec type, const std::string& heard) {
    const std::vector<std::uint8_t> bytes(heard.begin(), heard.end());
    if (type == scOgg) {
        const audio::test::TDecoded pcm = audio::test::DecodeOgg(bytes);
        return pcm.Channels && pcm.Rate ? double(pcm.Samples.size()) / pcm.Channels / pcm.Rate : 0.0;
    }
    if (type == scMp3) {
        const audio::test::TMp3Scan scan = audio::test::ScanMp3(bytes);
        return scan.SampleRate ? scan.Frames * 1152.0 / scan.SampleRate : 0.0;
    }
    // ADTS: frames of 1024 samples from the first run of consistent headers.
    const auto* p = reinterpret_cast<const unsigned char*>(heard.data());
    for (std::size_t start = 0; start + 7 <= heard.size(); ++start) {
        int frames = 0;
        std::size_t at = start;
        while (at + 7 <= heard.size() && p[at] == 0xFF && (p[at + 1] & 0xF6) == 0xF0) {
            const std::size_t length = std::size_t((p[at + 3] & 3) << 11 | p[at + 4] << 3 | p[at + 5] >> 5);
            if (length < 7 || at + length > heard.size()) break;
            ++frames;
            at += length;
        }
        if (frames >= 3) return frames * 1024.0 / 44100.0;
    }
    return 0.0;
}

bool CountBlock(audio::HRECORD, const void*, std::uint32_t, void* user) {
    static_cast<std::atomic<int>*>(user)->fetch_add(1);
    return true;
}

class MountLife : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Pulse.Running()) << "no PulseAudio server could be started";
        Pulse.UseInThisProcess();
        ASSERT_TRUE(audio::test::ChooseDevice(audio::test::TPulseServer::DeviceName));
        Channel = audio::AE_RecordStart(44100, 2, 0, CountBlock, &Blocks);
        ASSERT_NE(Channel, 0u) << audio::AE_ErrorGetCode();
        // The server's first blocks take a moment; the streams start once they flow.
        ASSERT_TRUE(WaitUntil([&] { return Blocks.load() >= 5; }, 10000));
        ASSERT_TRUE(Server.Start());
        Dir.Write("title.txt", "Ünïcødé – Title €\r\nnext line\r\n");
        TAppSettings s;
        s.InfoName = "Unattended Radio";
        s.TitleMode = 0;
        s.TitleFile = Dir.File("title.txt");
        s.TextUTF8 = true;
        Settings.Assign(s);
        Sender.Start();
    }
    void TearDown() override {
        Sender.Terminate();
        Sender.WaitFor();
        for (auto& s : Stations.Snapshot())
            StopStationEncoder(*s);
        if (Channel) audio::AE_ChannelStop(Channel);
        audio::AE_RecordFree();
    }
    TStationPtr AddStation(TStationCodec type, int bitrate, const std::string& mount) {
        auto s = std::make_shared<TStationRecord>();
        TStationConfig c;
        c.Mode = smIcecast;
        c.URL = "127.0.0.1";
        c.Port = Server.Port();
        c.ID = mount.substr(1);
        c.Password = Server.SourcePassword();
        c.Title = stmUtf8;
        c.Type = type;
        c.Bitrate = bitrate;
        s->SetConfig(c);
        Stations.Add(s);
        return s;
    }
    // What the console's tick does for the streams, the connector's pass included.
    void Tick() {
        const std::uint64_t now = MillisecondClock();
        const auto list = Stations.Snapshot();
        Titles.CheckUpdateTitle(now, Settings.Copy());
        String title;
        if (Titles.TakeNewTitle(title)) SendToStation(list, title, nullptr);
        SendTitleOnConnect(list, Titles.CurrentTitle(), *Language.Texts(), nullptr);
        UpdateStation(list, now, [this] { Sender.Wake(); });
        for (const TStationPtr& s : list)
            if (s->State == ssConnect) Connector.ConnectStation(*s, now);
    }
    std::string Stats(const std::string& mount) { return Server.AdminGet("/admin/stats?mount=" + mount); }
    bool Playing(const std::string& mount) {
        return Server.PublicGet("/status-json.xsl")
                   .find("\"listenurl\":\"http://127.0.0.1:" + std::to_string(Server.Port()) + mount) !=
               std::string::npos;
    }
    bool Tone(bool on) {
        const std::string server = "unix:" + Pulse.Dir() + "/native";
        return on ? audio::test::RunProgram({"pactl", "-s", server, "load-module", "module-sine",
                                             "sink=vdnull", "frequency=440"}) == 0
                  : audio::test::RunProgram({"pactl", "-s", server, "unload-module", "module-sine"}) == 0;
    }
    std::string Listen(const std::string& mount, int ms) {
        return net::HttpGet("127.0.0.1", static_cast<std::uint16_t>(Server.Port()), mount, "", ms, 16 << 20)
            .Body;
    }

    audio::test::TPulseServer Pulse;
    std::atomic<int> Blocks{0};
    audio::HRECORD Channel = 0;
    vd::testkit::TIcecastServer Server;
    test::TTempDir Dir;
    TConsoleSettings Settings;
    TStationList Stations;
    TLanguage Language{"vendrill.", "/nonexistent"};
    TTitleSource Titles;
    TTitleSender Sender{Stations};
    TConnector Connector{Stations, Language, Settings, [this] { return Channel; }};
};

// An Ogg mount connect upon connect, as the console makes them: by Play and by the server coming
// back after an outage, at the bit rates a user picks (the stream editor's default first), with a
// tone and in silence. Each ends online with the title from the file on the mount and a listener
// that hears decodable audio at about real time. Nothing here puts the title's request between
// the parts of a split stream header (they pass with the title's hold and the unbuffered encoder
// output both taken away), so they do not guard that fault: a title sent while the header is
// half on its way is OggTitle's (platform/audio/cast/OggTitleTest.cpp), oggenc's header held
// back in its output buffer EncoderTiming's (platform/audio/EncoderTimingTest.cpp).
class OggConnects : public MountLife {
protected:
    struct TConnect {
        int Kbps;
        bool Outage; // the connect is the server's return, not Play
    };
    void Run(bool tone, const std::vector<TConnect>& connects) {
        const std::string mount = "/life.ogg";
        const TStationPtr station = AddStation(scOgg, 128, mount);
        if (tone) {
            ASSERT_TRUE(Tone(true));
        }
        int round = 0;
        for (const TConnect& k : connects) {
            SCOPED_TRACE("connect " + std::to_string(++round) + " at " + std::to_string(k.Kbps) + " kbit/s" +
                         (k.Outage ? " after an outage" : ""));
            TStationConfig c = station->Config();
            c.Bitrate = k.Kbps;
            station->SetConfig(c);
            OnPlay(*station, MillisecondClock());
            if (k.Outage) {
                ASSERT_TRUE(WaitUntil([&] { return Tick(), station->State == ssOnline; }, 10000));
                Server.Stop();
                ASSERT_TRUE(WaitUntil([&] { return Tick(), station->State != ssOnline; }, 10000));
                ASSERT_TRUE(Server.Start());
            }
            const auto connected = Clock::now();
            std::string stats;
            const bool titled = WaitUntil(
                [&] {
                    Tick();
                    stats = Stats(mount);
                    return station->State == ssOnline && stats.find("<title>") != std::string::npos;
                },
                10000);
            EXPECT_TRUE(titled) << stats;
            // The server writes what is beyond ASCII as character references.
            EXPECT_NE(stats.find("<title>&#xDC;n&#xEF;c&#xF8;d&#xE9; &#x2013; Title &#x20AC;</title>"),
                      std::string::npos)
                << stats;
            constexpr int ListenMs = 5000;
            const std::string heard = Listen(mount, ListenMs);
            const double seconds = HeardSeconds(scOgg, heard);
            const double since = Seconds(Clock::now() - connected);
            std::printf("connect %d: %zu bytes, %.2f s of audio heard in %.1f s (%.2f s since the connect)\n",
                        round, heard.size(), seconds, ListenMs / 1000.0, since);
            // From the stream's start (the server's burst) to about now; a page of a pure tone
            // holds some 3 s.
            EXPECT_GT(seconds, std::max(1.5, ListenMs / 1000.0 - 3.5)) << heard.size() << " bytes heard";
            EXPECT_LT(seconds, since + 1.0);
            EXPECT_EQ(station->State, ssOnline);
            OnStop(*Language.Texts(), *station);
            ASSERT_TRUE(WaitUntil([&] { return !Playing(mount); }, 5000));
        }
    }
};

} // namespace

TEST_F(OggConnects, WithATone) {
    // The stream editor's default bit rate: most connects there.
    Run(true, {{128, false}, {128, true}, {128, false}, {192, false}});
}

TEST_F(OggConnects, InSilence) {
    Run(false, {{128, false}, {128, true}, {96, false}, {192, false}});
}

// A station is silent between items: with nothing playing, each kind of mount stays up through
// more than the server's source time-out (10 s), the stream never reconnects, and its listener
// is kept and hears the silence at about real time.
TEST_F(MountLife, ASilentInputKeepsEveryMountAndItsListeners) {
    struct TMount {
        TStationCodec Type;
        int Kbps;
        std::string Mount;
        TStationPtr Station;
        std::string Heard;
        Clock::duration Listened{};
    };
    TMount mounts[] = {{scMp3, 128, "/quiet.mp3", {}, {}, {}},
                       {scOgg, 128, "/quiet.ogg", {}, {}, {}},
                       {scOgg, 48, "/quiet48.ogg", {}, {}, {}},
                       {scAac, 64, "/quiet.aac", {}, {}, {}}};
    for (TMount& m : mounts) {
        m.Station = AddStation(m.Type, m.Kbps, m.Mount);
        OnPlay(*m.Station, MillisecondClock());
    }
    ASSERT_TRUE(WaitUntil(
        [&] {
            Tick();
            for (TMount& m : mounts)
                if (m.Station->State != ssOnline || !Playing(m.Mount)) return false;
            return true;
        },
        10000));
    // The listeners come once every mount has had a few seconds of audio.
    const auto flowing = Clock::now() + std::chrono::seconds(4);
    (void)WaitUntil([&] { return Tick(), Clock::now() >= flowing; }, 10000);
    constexpr int ListenMs = 14000;
    std::vector<std::thread> listeners;
    for (TMount& m : mounts)
        listeners.emplace_back([&m, this] {
            const auto from = Clock::now();
            m.Heard = Listen(m.Mount, ListenMs);
            m.Listened = Clock::now() - from;
        });
    const auto end = Clock::now() + std::chrono::milliseconds(ListenMs);
    (void)WaitUntil([&] { return Tick(), Clock::now() >= end; }, ListenMs + 5000);
    for (std::thread& t : listeners)
        t.join();
    for (TMount& m : mounts) {
        SCOPED_TRACE(m.Mount);
        const double seconds = HeardSeconds(m.Type, m.Heard);
        std::printf("%s: listened %.1f s, %zu bytes, %.2f s of audio\n", m.Mount.c_str(), Seconds(m.Listened),
                    m.Heard.size(), seconds);
        EXPECT_GT(Seconds(m.Listened), ListenMs / 1000.0 - 0.5) << "the listener was kept";
        EXPECT_GT(seconds, ListenMs / 1000.0 - 3.0);
        EXPECT_EQ(m.Station->State, ssOnline);
        EXPECT_EQ(m.Station->Connects.load(), 1u) << "the stream never reconnected";
    }
}
