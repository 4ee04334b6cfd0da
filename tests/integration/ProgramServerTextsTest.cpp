// What a listener reads on the server, with the program itself: the real binary under a private
// Xvfb, capturing from a paced PulseAudio source and casting to a real icecast2. The station's
// name, genre and description and the title from the title file are checked on the server's
// status page, per mount type, after the first connect and again after the server came back.
#include "app/core/Engine.h"
#include "tests/platform/audio/PulseServer.h"
#include "tests/platform/audio/cast/IcecastServer.h"
#include "tests/platform/win/x11/Xvfb.h"

#include <gtest/gtest.h>

// Xlib's macros (None, Bool, Status) after the test framework.
#include "tests/integration/ProgramDriver.h"

#include <string>

namespace vd::test {
namespace {

using testkit::TIcecastServer;

// A string field of one mount's entry in the status page's JSON (status-json.xsl), decoded;
// "(absent)" when the mount or the field is not there.
std::string MountField(const std::string& json, int port, const std::string& mount, const std::string& key) {
    const std::string url = "\"listenurl\":\"http://127.0.0.1:" + std::to_string(port) + mount + "\"";
    const std::size_t at = json.find(url);
    if (at == std::string::npos) return "(absent)";
    // A mount's entry holds no nested object.
    const std::size_t begin = json.rfind('{', at), end = json.find('}', at);
    const std::string entry = json.substr(begin, end - begin);
    const std::size_t field = entry.find("\"" + key + "\":\"");
    if (field == std::string::npos) return "(absent)";
    std::string value;
    for (std::size_t i = field + key.size() + 4; i < entry.size() && entry[i] != '"'; ++i) {
        if (entry[i] != '\\' || i + 1 >= entry.size()) {
            value += entry[i];
        } else if (entry[++i] == 'u' && i + 4 < entry.size()) {
            const auto cp = static_cast<unsigned>(std::stoul(entry.substr(i + 1, 4), nullptr, 16));
            i += 4;
            if (cp < 0x80) {
                value += static_cast<char>(cp);
            } else if (cp < 0x800) {
                value += static_cast<char>(0xC0 | cp >> 6);
                value += static_cast<char>(0x80 | (cp & 0x3F));
            } else {
                value += static_cast<char>(0xE0 | cp >> 12);
                value += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
                value += static_cast<char>(0x80 | (cp & 0x3F));
            }
        } else {
            value += entry[i];
        }
    }
    return value;
}

class ProgramServerTexts : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(X.Running()) << "no X server could be started (Xvfb missing?)";
        ASSERT_TRUE(Pulse.Running()) << "no PulseAudio server could be started";
        ASSERT_TRUE(Icecast.Start()) << "icecast2 did not start";
        ASSERT_TRUE(PlayNoise()) << "aplay could not play into the PulseAudio sink";
    }
    std::string Field(const std::string& mount, const std::string& key) {
        return MountField(Icecast.PublicGet("/status-json.xsl"), Icecast.Port(), mount, key);
    }
    // Waits (bounded) for the field to show; what it reads then, or "(absent)".
    std::string WaitField(const std::string& mount, const std::string& key, int timeoutMs) {
        std::string seen;
        (void)WaitUntil([&] { return (seen = Field(mount, key)) != "(absent)"; }, timeoutMs);
        return seen;
    }

    // Noise into the sink the program captures from: a silent Ogg stream makes a page only every
    // few tens of seconds, and the server takes a new title into the stream at its next page.
    bool PlayNoise() {
        testkit::WriteFile(Pulse.Dir() + "/noise.conf",
                           "pcm.vdnoise {\n type pulse\n server \"unix:" + Pulse.Dir() +
                               "/native\"\n device \"vdnull\"\n}\n");
        std::vector<std::string> env = Pulse.Environment();
        for (std::string& e : env)
            if (e.rfind("ALSA_CONFIG_PATH=", 0) == 0) e = "ALSA_CONFIG_PATH=" + Pulse.Dir() + "/noise.conf";
        return Noise.Start({"/usr/bin/aplay", "-q", "-D", "vdnoise", "-f", "cd", "-t", "raw", "/dev/urandom"},
                           env) &&
               Noise.Running();
    }

    XvfbServer X;
    audio::test::TPulseServer Pulse;
    TIcecastServer Icecast;
    testkit::TChildProcess Noise;
};

struct TMountCase {
    const char* Mount;
    const char* Stream; // the settings file's section body: kind, codec and title mode
    bool Latin1;        // an MP3 or AAC mount: the server keeps ISO-8859-1
    bool Titled;
    bool Utf8Mount = false; // set to read UTF-8: only the UTF-8 title mode's titles show intact
};

// As typed; "€" and "–" are beyond ISO-8859-1, the rest of these is in it.
const std::string Name = "Ünïcødé Radio €", Genre = "Jazz – Blues", Description = "Straße, Café und Ära";
const std::string Title = "Ünïcødé – Title €";

// What ISO-8859-1 cannot hold comes as its closest readable stand-in.
std::string OnLatin1Mount(std::string text) {
    for (const auto& [wide, standIn] : {std::pair<std::string, std::string>{"€", "EUR"}, {"–", "-"}})
        for (std::size_t at; (at = text.find(wide)) != std::string::npos;)
            text.replace(at, wide.size(), standIn);
    return text;
}

TEST_F(ProgramServerTexts, StationTextsAndTitleShowAsTypedAfterEveryConnect) {
    // Mode 2 Icecast, 0 Shoutcast v1 (its socket feeds /sc.mp3); Type 0 MP3, 1 OGG, 2 AAC;
    // Title 0 Disable (the editor's default), 1 ANSI, 2 UTF-8 (for a server set to read it).
    const TMountCase cases[] = {
        {"/disabled.mp3", "Mode=2\nID=disabled.mp3\nType=0\nTitle=0\n", true, false},
        {"/sc.mp3", "Mode=0\nType=0\nTitle=0\n", true, false},
        {"/titles.mp3", "Mode=2\nID=titles.mp3\nType=0\nTitle=1\n", true, true},
        {"/titles.ogg", "Mode=2\nID=titles.ogg\nType=1\nTitle=1\n", false, true},
        {"/titles.aac", "Mode=2\nID=titles.aac\nType=2\nTitle=1\n", true, true},
        {"/utf8.mp3", "Mode=2\nID=utf8.mp3\nType=0\nTitle=2\n", false, true, true},
    };
    TProgram program(X.Display());
    std::string ini = "[Setting]\nLanguage=English\nDevice=0\nDeviceName=" +
                      std::string(audio::test::TPulseServer::DeviceName) +
                      "\nSample=44100\nPosX=40\nPosY=30\nPosW=510\nPosH=420\nTitleMode=0\nTitleFile=" +
                      program.Dir().File("title.txt") + "\nInfoName=" + Name + "\nInfoGenre=" + Genre +
                      "\nInfoDesc=" + Description + "\nInfoURL=http://radio.example/\n";
    int n = 0;
    for (const TMountCase& c : cases)
        ini += "[Stream00" + std::to_string(++n) + "]\n" + c.Stream +
               "URL=127.0.0.1\nPort=" + std::to_string(Icecast.Port()) +
               "\nPassword=" + ScramblePassword(Icecast.SourcePassword()) +
               "\nBitrate=64\nChannels=0\nAuto=1\n";
    program.Dir().Write("vendrill.ini", ini);
    // The title is there before the program starts, and the file does not change again.
    program.Dir().Write("title.txt", Title + "\n");
    program.Start(Pulse.Environment());

    auto checkServer = [&](const char* when) {
        SCOPED_TRACE(when);
        for (const TMountCase& c : cases) {
            SCOPED_TRACE(c.Mount);
            auto shown = [&](const std::string& typed) { return c.Latin1 ? OnLatin1Mount(typed) : typed; };
            if (c.Utf8Mount) { // the station texts go in ISO-8859-1 unless the settings say UTF-8
                EXPECT_EQ(WaitField(c.Mount, "title", 30000), Title);
                continue;
            }
            // The stream is up once its name shows; the rest came with it.
            EXPECT_EQ(WaitField(c.Mount, "server_name", 30000), shown(Name))
                << program.Dir().Read("run0.log");
            EXPECT_EQ(Field(c.Mount, "genre"), shown(Genre));
            EXPECT_EQ(Field(c.Mount, "server_description"), shown(Description));
            // An Ogg mount shows a title once the stream's pages carry it.
            if (c.Titled) {
                EXPECT_EQ(WaitField(c.Mount, "title", 20000), shown(Title));
            }
        }
        for (const TMountCase& c : cases) {
            if (c.Titled) continue;
            EXPECT_EQ(Field(c.Mount, "title"), "(absent)") << c.Mount << ": Disable sends none";
        }
    };
    checkServer("first connect");
    EXPECT_TRUE(Noise.Running()) << "the noise played throughout";
    if (HasFailure()) return;

    // The server goes and comes back: every stream connects again and shows its texts and the
    // title, though the title file did not change.
    Icecast.Stop();
    ASSERT_TRUE(Icecast.Start());
    checkServer("after the server came back");
}

} // namespace
} // namespace vd::test
