// The connector, listener poll, title sending and the tick's state machine against a real
// icecast2, with real lame started on the fixture capture channel.
#include <cstdio>
#include <gtest/gtest.h>

#include "app/core/ConsoleSettings.h"
#include "app/core/Engine.h"
#include "app/core/Language.h"
#include "app/core/Log.h"
#include "app/core/StationList.h"
#include "app/streams/Connector.h"
#include "app/streams/EncoderLine.h"
#include "app/streams/Listeners.h"
#include "app/streams/Mailer.h"
#include "app/streams/StreamConsole.h"
#include "app/streams/StreamTexts.h"
#include "app/streams/Titles.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/AudioErrors.h"
#include "platform/audio/cast/CastApi.h"
#include "platform/audio/cast/CreateCast.h"
#include "platform/net/HttpClient.h"
#include "tests/app/streams/FailedAttempt.h"
#include "tests/platform/audio/AudioFixture.h"
#include "tests/platform/audio/cast/IcecastServer.h"
#include "tests/support/TempDir.h"

#include "ScopedPath.h"

#include <atomic>
#include <filesystem>
#include <thread>

using namespace vd;
using vd::testkit::WaitUntil;

namespace {

class ConnectorTest : public ::testing::Test {
protected:
    void SetUp() override {
        audio::test::InstallAlsaFixture();
        Run.Limit = ~0ull;
        ASSERT_TRUE(audio::test::StartFixtureCapture(Run)); // paused: lame waits for input
        ASSERT_TRUE(Server.Start());
        Station = std::make_shared<TStationRecord>();
        TStationConfig c;
        c.Mode = smIcecast;
        c.URL = "127.0.0.1";
        c.Port = Server.Port();
        c.ID = "console.mp3";
        c.Password = "hackme";
        c.Title = stmUtf8;
        c.Bitrate = 128;
        Station->SetConfig(c);
        StationList.Add(Station);
    }
    void TearDown() override {
        for (auto& s : StationList.Snapshot())
            StopStationEncoder(*s);
        audio::test::EndFixtureCapture(Run);
    }
    bool MountListed() {
        return Server.PublicGet("/status-json.xsl").find("/console.mp3") != std::string::npos;
    }
    // The line one failed attempt leaves in the log ("" when it left none).
    std::string FailedAttemptLine() { return test::FailedAttemptLine(Connector, Language, *Station, Mail); }
    void SetServer(const std::string& host, const std::string& mount, const std::string& password) {
        TStationConfig c = Station->Config();
        c.URL = host;
        c.ID = mount;
        c.Password = password;
        Station->SetConfig(c);
    }
    // The failed start's code and cause, for a start that should have gone online.
    std::string WhyNotOnline() const {
        const std::int32_t code = Station->LastError;
        return std::to_string(code) + " (" + Station->ErrorCause(code) + ")";
    }
    std::vector<std::string> LogLines() {
        std::vector<std::string> lines;
        for (int i = Station->Log().Count() - 1; i >= 0; --i)
            lines.push_back(Station->Log().Items(i).Text);
        return lines;
    }

    audio::test::TCaptureRun Run;
    vd::testkit::TIcecastServer Server;
    TStationList StationList;
    TStationPtr Station;
    TLanguage Language{"vendrill.", "/nonexistent"}; // no language file: the texts' defaults
    TMailQueue Mail;                                 // what the tick would queue
    TConsoleSettings Settings;                       // the defaults
    TConnector Connector{StationList, Language, Settings, [this] { return Run.Handle; }};
};

// The ADTS frames that follow each other from the first sync where three do, with the header
// fields of the first: profile 1 is AAC-LC, rate index 4 is 44100 Hz.
struct TAdtsRun {
    int Frames = 0, Profile = -1, RateIndex = -1, Channels = -1;
};

TAdtsRun ReadAdtsFrames(const std::string& data) {
    auto p = reinterpret_cast<const unsigned char*>(data.data());
    for (std::size_t start = 0; start + 7 <= data.size(); ++start) {
        TAdtsRun r;
        for (std::size_t at = start; at + 7 <= data.size();) {
            const unsigned char* h = p + at;
            if (h[0] != 0xFF || (h[1] & 0xF6) != 0xF0) break; // sync word, layer 0
            const std::size_t length = std::size_t((h[3] & 3) << 11 | h[4] << 3 | h[5] >> 5);
            const int profile = h[2] >> 6, rate = (h[2] >> 2) & 0xF, channels = (h[2] & 1) << 2 | h[3] >> 6;
            if (length < 7 || at + length > data.size()) break;
            if (r.Frames == 0)
                r = {0, profile, rate, channels};
            else if (profile != r.Profile || rate != r.RateIndex || channels != r.Channels)
                break;
            ++r.Frames;
            at += length;
        }
        if (r.Frames >= 3) return r;
    }
    return {};
}

std::string Probe(const std::string& ffprobe, const std::string& file) {
    const std::string command = ffprobe +
                                " -v error -show_entries stream=codec_name,profile,sample_rate,channels"
                                " -of default=nw=1 '" +
                                file + "'";
    std::string out;
    if (FILE* f = ::popen(command.c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, f))
            out += buffer;
        ::pclose(f);
    }
    return out;
}

} // namespace

// Without enc_aacPlus (PATH holds only ffmpeg): AAC streams run ffmpeg's AAC-LC encoder, and a
// listener of the icecast2 mount receives ADTS frames that ffprobe reads back as the stream's
// rate and channels; AAC+ stops at once with a log line that names the missing program.
TEST_F(ConnectorTest, AacThroughFfmpegWithoutEncAacPlus) {
    const std::string ffmpeg = test::TScopedPath::Which("ffmpeg"),
                      ffprobe = test::TScopedPath::Which("ffprobe");
    ASSERT_FALSE(ffmpeg.empty()) << "ffmpeg is a peer of this test (deps/apt/audio.txt)";
    ASSERT_FALSE(ffprobe.empty());
    test::TTempDir dir;
    std::filesystem::create_directory(dir.File("bin"));
    std::filesystem::create_symlink(ffmpeg, dir.File("bin/ffmpeg"));
    test::TScopedPath path(dir.File("bin"));

    TStationConfig c = Station->Config();
    c.Type = scAacPlus;
    Station->SetConfig(c);
    OnPlay(*Station, MillisecondClock());
    Connector.ConnectStation(*Station, MillisecondClock());
    EXPECT_EQ(Station->State, ssStop);
    EXPECT_EQ(Station->Encoder, 0u);
    EXPECT_EQ(Station->LastError, EncoderMissingError("enc_aacPlus"));
    EXPECT_NE(Station->MailDeadline, 0u) << "the error notification is armed";
    std::array<String, 7> row;
    ShowStation(*Language.Texts(), *Station, MillisecondClock() + 1000, row, Mail);
    ASSERT_EQ(LogLines().size(), 1u);
    EXPECT_NE(LogLines()[0].find("enc_aacPlus"), std::string::npos) << LogLines()[0];

    bool playing = false;
    for (const int channels : {2, 1}) {
        SCOPED_TRACE(channels);
        const std::string mount = "/console" + std::to_string(channels) + ".aac";
        c.Type = scAac;
        c.Bitrate = 64;
        c.Channels = channels == 1 ? 1 : 0;
        c.ID = mount.substr(1);
        Station->SetConfig(c);
        OnPlay(*Station, MillisecondClock());
        Connector.ConnectStation(*Station, MillisecondClock());
        ASSERT_EQ(Station->State, ssOnline) << WhyNotOnline();
        std::string heard;
        // The listener ends once it has its bytes; its time-out outlasts the wait for it below and
        // a busy machine's start of ffmpeg and its first frames.
        std::thread listener([&] {
            heard = vd::net::HttpGet("127.0.0.1", static_cast<std::uint16_t>(Server.Port()), mount, "", 60000,
                                     12000)
                        .Body;
        });
        // Checked, not asserted, while the listener runs; it ends by itself within its time-out.
        const bool listening = WaitUntil(
            [&] {
                const char* stats =
                    audio::AE_Encode_CastGetStats(Station->Encoder, audio::AE_ENCODE_STATS_ICECAST, nullptr);
                return stats && std::string(stats).find("<Listeners>1</Listeners>") != std::string::npos;
            },
            20000);
        if (listening && !playing) playing = audio::AE_ChannelPlay(Run.Handle, false);
        listener.join();
        ASSERT_TRUE(listening);
        ASSERT_TRUE(playing) << audio::AE_ErrorGetCode();
        // The server's statistics follow the source a moment later on a busy machine.
        std::string page;
        EXPECT_TRUE(WaitUntil(
            [&] {
                page = Server.PublicGet("/status-json.xsl");
                return page.find("audio/aacp") != std::string::npos;
            },
            5000))
            << page;
        const TAdtsRun adts = ReadAdtsFrames(heard);
        EXPECT_GE(adts.Frames, 20) << heard.size() << " bytes heard";
        EXPECT_EQ(adts.Profile, 1) << "AAC-LC";
        EXPECT_EQ(adts.RateIndex, 4) << "44100 Hz";
        EXPECT_EQ(adts.Channels, channels);
        dir.Write("heard.aac", heard);
        EXPECT_EQ(Probe(ffprobe, dir.File("heard.aac")),
                  "codec_name=aac\nprofile=LC\nsample_rate=44100\nchannels=" + std::to_string(channels) +
                      "\n");
        OnStop(*Language.Texts(), *Station);
    }
}

// A stream whose encoder program is not on PATH stops at once, and its log line names the program
// it needs: each type with a PATH that holds every encoder but its own.
TEST_F(ConnectorTest, AMissingEncoderProgramIsNamedInTheLog) {
    struct Case {
        std::int32_t type;
        const char* program;
    } cases[] = {{scMp3, "lame"}, {scOgg, "oggenc"}, {scAac, "ffmpeg"}, {scAacPlus, "enc_aacPlus"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.program);
        test::TTempDir dir;
        std::filesystem::create_directory(dir.File("bin"));
        for (const char* other : {"lame", "oggenc", "ffmpeg"}) {
            const std::string file = test::TScopedPath::Which(other);
            ASSERT_FALSE(file.empty()) << other << " is a peer of this test (deps/apt/audio.txt)";
            if (std::string(other) != k.program)
                std::filesystem::create_symlink(file, dir.File("bin/") + other);
        }
        test::TScopedPath path(dir.File("bin"));
        TStationConfig c = Station->Config();
        c.Type = k.type;
        Station->SetConfig(c);
        Station->Log().Clear();
        OnPlay(*Station, MillisecondClock());
        Connector.ConnectStation(*Station, MillisecondClock());
        EXPECT_EQ(Station->State, ssStop);
        EXPECT_EQ(Station->Encoder, 0u);
        std::array<String, 7> row;
        ShowStation(*Language.Texts(), *Station, MillisecondClock() + 1000, row, Mail);
        ASSERT_EQ(LogLines().size(), 1u);
        EXPECT_NE(LogLines()[0].find(k.program), std::string::npos) << LogLines()[0];
        EXPECT_EQ(LogLines()[0].find("Can't open"), std::string::npos) << LogLines()[0];
    }
}

TEST_F(ConnectorTest, OnlineTitlesListenersThenServerLossAndReturn) {
    // The cast takes its time-outs with its parameters: the engine's settings stay as they were.
    const std::uint32_t net = audio::AE_GetConfig(audio::AE_CONFIG_NET_TIMEOUT);
    const std::uint32_t send = audio::AE_GetConfig(audio::AE_CONFIG_ENCODE_CAST_TIMEOUT);
    audio::AE_SetConfig(audio::AE_CONFIG_NET_TIMEOUT, 4321);
    audio::AE_SetConfig(audio::AE_CONFIG_ENCODE_CAST_TIMEOUT, 4321);
    OnPlay(*Station, MillisecondClock());
    Connector.ConnectStation(*Station, MillisecondClock());
    EXPECT_EQ(audio::AE_GetConfig(audio::AE_CONFIG_NET_TIMEOUT), 4321u);
    EXPECT_EQ(audio::AE_GetConfig(audio::AE_CONFIG_ENCODE_CAST_TIMEOUT), 4321u);
    audio::AE_SetConfig(audio::AE_CONFIG_NET_TIMEOUT, net);
    audio::AE_SetConfig(audio::AE_CONFIG_ENCODE_CAST_TIMEOUT, send);
    ASSERT_EQ(Station->State, ssOnline) << WhyNotOnline();
    EXPECT_TRUE(WaitUntil([&] { return MountListed(); }, 5000));
    std::array<String, 7> row;
    ShowStation(*Language.Texts(), *Station, MillisecondClock() + 1000, row, Mail);
    EXPECT_EQ(LogLines(), std::vector<std::string>{"Stream started successfully"});
    EXPECT_EQ(row[6], "Online");

    // Title: handed over by the tick, sent by the sender.
    Station->PendingTitle.Set("Console title");
    TTitleSender sender(StationList);
    EXPECT_TRUE(sender.TitleSender(*Station, MillisecondClock()));
    EXPECT_TRUE(Station->PendingTitle.Empty());

    // The listener count of the stream's own mount.
    std::thread listener([&] {
        vd::net::HttpGet("127.0.0.1", static_cast<std::uint16_t>(Server.Port()), "/console.mp3", "", 3000,
                         100);
    });
    EXPECT_TRUE(WaitUntil(
        [&] {
            Station->NextPoll = 0;
            TListeners::PollStation(*Station, MillisecondClock());
            return Station->Listeners == 1;
        },
        3000));
    listener.join();
    EXPECT_EQ(Station->MaxListeners, 1);

    // The server goes: Online -> Delay (1 s) -> Connect -> (refused: Delay) ... -> Online.
    Server.Stop();
    ASSERT_TRUE(WaitUntil([&] { return Station->Lost.load(); }, 5000));
    std::uint64_t now = MillisecondClock();
    ShowStation(*Language.Texts(), *Station, now, row, Mail); // the tick writes what the engine left pending
    DriverConnection(*Station, now);
    EXPECT_EQ(Station->State, ssDelay);
    DriverConnection(*Station, now + 500);
    EXPECT_EQ(Station->State, ssDelay);
    DriverConnection(*Station, now + 1000);
    EXPECT_EQ(Station->State, ssConnect);
    Connector.ConnectStation(*Station, now + 1000);
    EXPECT_EQ(Station->State, ssDelay);
    EXPECT_EQ(Station->LastError, audio::AE_ERROR_FILEFORM) << "nothing listens: the server is down";
    EXPECT_EQ(Station->Encoder, 0u) << "a failed attempt leaves no encoder running";
    EXPECT_LE(Station->ReconnectTime, MillisecondClock()) << "no back-off after the first refusal";
    ShowStation(*Language.Texts(), *Station, now + 1000, row, Mail);
    ASSERT_TRUE(Server.Start());
    auto t0 = std::chrono::steady_clock::now();
    ASSERT_TRUE(WaitUntil(
        [&] {
            std::uint64_t t = MillisecondClock();
            DriverConnection(*Station, t);
            if (Station->State == ssConnect) Connector.ConnectStation(*Station, t);
            return Station->State == ssOnline;
        },
        10000));
    auto back = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0);
    std::printf("server back -> Online: %lld ms (aim < 1500)\n", static_cast<long long>(back.count()));
    ShowStation(*Language.Texts(), *Station, MillisecondClock() + 2000, row, Mail);
    auto lines = LogLines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[1], " 258. \xD0\xA1onnection died");
    EXPECT_EQ(lines[2], " 41. Server down or unsupported file format (127.0.0.1:" +
                            std::to_string(Server.Port()) + ": Connection refused)");
    EXPECT_EQ(lines[3], "Stream started successfully");
}

TEST_F(ConnectorTest, BackOffAndWrongPasswordAndStop) {
    TStationConfig c = Station->Config();
    c.Password = "wrong";
    Station->SetConfig(c);
    OnPlay(*Station, MillisecondClock());
    // The wait counts from the refusal, which comes at some moment of the attempt: on a loaded
    // machine the attempt itself takes seconds.
    for (const std::uint64_t wait : {0u, 5000u, 10000u}) {
        SCOPED_TRACE(wait);
        Station->ReconnectTime = 0;
        Station->State = ssConnect;
        const std::uint64_t before = MillisecondClock();
        Connector.ConnectStation(*Station, MillisecondClock());
        const std::uint64_t after = MillisecondClock();
        EXPECT_EQ(Station->State, ssDelay);
        EXPECT_GE(Station->ReconnectTime, before + wait);
        EXPECT_LE(Station->ReconnectTime, after + wait);
    }
    EXPECT_EQ(Station->LastError, audio::AE_ERROR_ILLPARAM);
    EXPECT_NE(Station->MailDeadline, 0u) << "the error notification is armed";

    OnStop(*Language.Texts(), *Station);
    EXPECT_EQ(Station->State, ssStop);
    EXPECT_EQ(Station->MailDeadline, 0u);
    EXPECT_EQ(Station->RetryCount, 0);
    EXPECT_TRUE(CanDelete(*Station));
    std::array<String, 7> row;
    ShowStation(*Language.Texts(), *Station, MillisecondClock() + 1000, row, Mail);
    EXPECT_EQ(LogLines().back(), "Stream stopped by user");
}

// The usual server problems, each against the real icecast2: the code whose text fits, and the
// cause the user can act on.
TEST_F(ConnectorTest, ServerProblemsAreLoggedWithTheirCause) {
    const std::string where = "127.0.0.1:" + std::to_string(Server.Port());
    audio::TCastParams holder;
    holder.Server = where + "/busy.mp3";
    holder.Password = "hackme";
    holder.ContentType = "audio/mpeg";
    int error = 0;
    auto busy = audio::CreateCast(holder, error);
    ASSERT_TRUE(busy->Start(error)) << error;
    test::TTempDir dir;
    std::filesystem::copy_file(VD_ENGLISH_LNG, dir.File("vendrill.English.lng"));
    TLanguage english("vendrill.", dir.Path());
    ASSERT_TRUE(english.SelectFile("English.lng"));
    struct Case {
        const char* host;
        const char* mount;
        const char* password;
        bool serverDown;
        std::string line;
    } cases[] = {
        {"127.0.0.1", "console.mp3", "wrong", false,
         " 20. An illegal parameter was specified (the server answered \"401 Authentication Required\")"},
        {"127.0.0.1", "busy.mp3", "hackme", false,
         " 2. Can't open the stream (the server answered \"403 Forbidden: Mountpoint in use\")"},
        {"nosuch.invalid", "console.mp3", "hackme", false,
         " 20. An illegal parameter was specified (the server name \"nosuch.invalid\" is not known)"},
        {"127.0.0.1", "console.mp3", "hackme", true,
         " 41. Server down or unsupported file format (" + where + ": Connection refused)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        if (c.serverDown) {
            busy.reset();
            Server.Stop();
        }
        SetServer(c.host, c.mount, c.password);
        OnPlay(*Station, MillisecondClock());
        EXPECT_EQ(FailedAttemptLine(), c.line);
        // With the program's own texts and a month of retries, the log keeps the line whole.
        const int code = Station->LastError;
        const String line = StationErrorText(*english.Texts(), code, Station->ErrorCause(code), 99999);
        TLog log;
        log.Add(line);
        EXPECT_EQ(log.Items(0).Text, line);
    }
}

// While the program retries, the log says so: a line for each new cause, the same line again
// after 2, 4, 8, ... failed starts in a row (a day of retries leaves a dozen lines), and the
// count starts afresh after a start that worked.
TEST_F(ConnectorTest, RetriesAreLoggedWhenTheCauseChangesAndThenSeldom) {
    const std::string where = "127.0.0.1:" + std::to_string(Server.Port());
    const std::string wrongPassword =
        " 20. An illegal parameter was specified (the server answered \"401 Authentication Required\")";
    const std::string unknownHost =
        " 20. An illegal parameter was specified (the server name \"nosuch.invalid\" is not known)";
    SetServer("127.0.0.1", "console.mp3", "wrong");
    OnPlay(*Station, MillisecondClock());
    std::vector<std::string> lines;
    for (int attempt = 1; attempt <= 9; ++attempt)
        lines.push_back(FailedAttemptLine());
    EXPECT_EQ(lines, (std::vector<std::string>{wrongPassword, wrongPassword + ", attempt 2", "",
                                               wrongPassword + ", attempt 4", "", "", "",
                                               wrongPassword + ", attempt 8", ""}));
    // The same code with another cause is a new line.
    SetServer("nosuch.invalid", "console.mp3", "hackme");
    EXPECT_EQ(FailedAttemptLine(), unknownHost + ", attempt 10");
    EXPECT_EQ(FailedAttemptLine(), "");

    SetServer("127.0.0.1", "console.mp3", "hackme");
    Station->ReconnectTime = 0;
    Station->State = ssConnect;
    Connector.ConnectStation(*Station, MillisecondClock());
    ASSERT_EQ(Station->State, ssOnline) << WhyNotOnline();
    std::array<String, 7> row;
    ShowStation(*Language.Texts(), *Station, MillisecondClock(), row, Mail);
    EXPECT_EQ(LogLines().back(), "Stream started successfully");
    StopStationEncoder(*Station, true);
    Server.Stop();
    EXPECT_EQ(FailedAttemptLine(),
              " 41. Server down or unsupported file format (" + where + ": Connection refused)");
}

TEST_F(ConnectorTest, StopDuringTheAttemptLeavesNothingRunning) {
    // The cast connects to a port that never answers; Stop is pressed while it waits.
    vd::net::TListenSocket silent;
    std::string error;
    ASSERT_TRUE(silent.Listen("127.0.0.1", 0, 4, error));
    TStationConfig c = Station->Config();
    c.Port = silent.Port();
    Station->SetConfig(c);
    OnPlay(*Station, MillisecondClock());
    std::thread attempt([&] { Connector.ConnectStation(*Station, MillisecondClock()); });
    // Checked, not asserted, until the attempt is joined: Stop also ends an attempt that hangs.
    const bool encoderStarted = WaitUntil([&] { return Station->Encoder != 0; }, 5000);
    OnStop(*Language.Texts(), *Station);
    attempt.join();
    ASSERT_TRUE(encoderStarted);
    EXPECT_EQ(Station->State, ssStop);
    EXPECT_EQ(Station->Encoder, 0u);
    EXPECT_FALSE(Station->LogPending);
}

// Stop pressed while a failed attempt records its failure, round after round with the two
// started together and a varying head start: whatever the interleaving, no mail stays armed for
// the stopped stream (Stop clears the mail, and an attempt that comes after must not arm it anew).
TEST(FailedAttempt, AStopInTheMiddleLeavesNoMailArmed) {
    const TLanguageTexts none;
    TAppSettings settings;
    settings.TimeRestore = 30;
    TStationRecord s;
    TStationConfig c;
    c.Mode = smIcecast;
    c.URL = "127.0.0.1";
    c.Port = 8000;
    c.ID = "live.mp3";
    s.SetConfig(c);
    constexpr int Rounds = 20000;
    const auto pause = [](int spins) { // a head start of a few hundred nanoseconds at most
        std::atomic<int> count{0};
        while (count.fetch_add(1, std::memory_order_relaxed) < spins) {
        }
    };
    std::atomic<int> started{0}, finished{0};
    std::thread attempt([&] {
        for (int round = 1; round <= Rounds; ++round) {
            while (started.load() < round)
                std::this_thread::yield();
            pause(round % 97);
            RecordFailedAttempt(s, 1000, audio::AE_ERROR_ILLPARAM, "the server answered \"401\"", settings,
                                none);
            finished = round;
        }
    });
    int armed = 0, firstArmed = 0;
    for (int round = 1; round <= Rounds; ++round) {
        OnPlay(s, 0);
        s.LastError = 0;
        started = round;
        pause(round * 7 % 89);
        OnStop(none, s);
        while (finished.load() < round)
            std::this_thread::yield();
        if (s.MailDeadline != 0 && armed++ == 0) firstArmed = round;
    }
    attempt.join();
    EXPECT_EQ(armed, 0) << "a mail armed for a stopped stream in " << armed << " of " << Rounds
                        << " rounds, first in round " << firstArmed;
}

TEST_F(ConnectorTest, ThreadStartsStreamsInConnectAndRestartStreams) {
    Connector.Start();
    OnPlay(*Station, MillisecondClock());
    // The tick's step runs meanwhile, as in the program: a mount the server has not yet seen its
    // last source leave refuses the new one, and the stream waits in Delay until the tick moves it.
    const auto online = [&] {
        DriverConnection(*Station, MillisecondClock());
        return Station->State == ssOnline;
    };
    ASSERT_TRUE(WaitUntil(online, 20000));
    RestartStreams(StationList.Snapshot(), MillisecondClock());
    EXPECT_NE(Station->State, ssOnline);
    ASSERT_TRUE(WaitUntil(online, 20000));
    Connector.Terminate();
    Connector.WaitFor();
    EXPECT_FALSE(Connector.Running());
}

TEST_F(ConnectorTest, OwnPortStreamCountsItsAllowedListeners) {
    TStationConfig c;
    c.Mode = smDirect;
    c.Port = vd::testkit::FreePort();
    c.Buffer = 64;
    c.Bitrate = 128;
    c.AllowIP = "127.0.0.1";
    Station->SetConfig(c);
    OnPlay(*Station, MillisecondClock());
    Connector.ConnectStation(*Station, MillisecondClock());
    ASSERT_EQ(Station->State, ssOnline) << WhyNotOnline();
    vd::net::TNetError e;
    auto listener = vd::net::TSocket::Connect("127.0.0.1", static_cast<std::uint16_t>(c.Port), 2000, e);
    listener.SendAll("GET / HTTP/1.0\r\n\r\n", 1000);
    std::string head;
    ASSERT_TRUE(vd::net::ReadHttpHeadText(listener, head, 4096, 3000, nullptr));
    EXPECT_EQ(head.rfind("HTTP/1.0 200", 0), 0u) << head;
    EXPECT_EQ(Station->Listeners, 1);
    EXPECT_EQ(Station->MaxListeners, 1);

    c.AllowIP = "10.*.*.*";
    Station->SetConfig(c);
    auto refused = vd::net::TSocket::Connect("127.0.0.1", static_cast<std::uint16_t>(c.Port), 2000, e);
    refused.SendAll("GET / HTTP/1.0\r\n\r\n", 1000);
    ASSERT_TRUE(vd::net::ReadHttpHeadText(refused, head, 4096, 3000, nullptr));
    EXPECT_EQ(head.rfind("HTTP/1.0 403", 0), 0u) << head;
    EXPECT_EQ(Station->Listeners, 1);

    OnStop(*Language.Texts(), *Station);
    EXPECT_EQ(Station->Listeners, 0) << "the listener's leave came with the stop";
    TListeners::PollStation(*Station, MillisecondClock() + 20000);
    EXPECT_EQ(Station->MaxListeners, 1) << "own-port counts are not the listener thread's";
}

// The device restarted between reading the capture channel and starting the encoder on it: the
// stream waits in Connect for the new channel instead of stopping for good.
TEST(ConnectorRestart, AStreamWhoseChannelWentAwayStaysInConnect) {
    int reads = 0;
    const std::uint32_t gone = 0x7FFFFFF0; // a handle the engine does not know (any more)
    TStationList stations;
    const TLanguage language("vendrill.", "/nonexistent");
    const TConsoleSettings settings;
    TConnector connector(stations, language, settings, [&] { return reads++ == 0 ? gone : 0u; });
    TStationRecord s;
    TStationConfig c;
    c.URL = "127.0.0.1";
    c.Port = 1;
    c.Bitrate = 128;
    s.SetConfig(c);
    OnPlay(s, MillisecondClock());
    connector.ConnectStation(s, MillisecondClock());
    EXPECT_EQ(s.State, ssConnect);
    EXPECT_EQ(s.LastError, 0);
    EXPECT_FALSE(s.LogPending);
    EXPECT_EQ(s.Encoder, 0u);
}
