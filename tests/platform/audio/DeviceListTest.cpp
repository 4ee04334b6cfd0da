// The capture device list on an ALSA configuration of the test's own: the default device first,
// a running sound server (a real PulseAudio), then the user's own capture PCM; plug-ins that wrap
// another device, a sink, a sound server that is not running and JACK are left out, and the
// listing writes nothing to standard error. No sound card
// exists here, so the card walk adds nothing.
#include "platform/audio/CaptureSource.h"
#include "platform/audio/alsa/AlsaCapture.h"
#include "tests/platform/audio/AudioFixture.h"
#include "tests/platform/audio/PulseServer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace vd::audio {
namespace {

const char* const kConfig = R"conf(
pcm.vdrate {
    @args [ SLAVE ]
    @args.SLAVE { type string default "vdmic" }
    type rate
    slave { pcm $SLAVE rate 48000 }
    hint { show on description "Rate Converter Plugin" }
}
pcm.vdmic {
    type plug
    slave.pcm {
        type file
        slave.pcm { type null }
        file "/dev/null"
        infile "@DIR@/mic.raw"
        format "raw"
    }
    hint { show on description "Studio Mic
Line In" }
}
pcm.vdsink { type null hint { show on description "Discard all samples" } }
pcm.vdstopped { type pulse server "unix:@DIR@/no-server" hint { show on description "Stopped Sound Server" } }
pcm.vdjack {
    type jack
    capture_ports { 0 system:capture_1 1 system:capture_2 }
    hint { show on description "JACK Audio Connection Kit" }
}
pcm.!default { type plug slave.pcm "vdmic" hint { show on description "Default ALSA Output (currently Vendrill Mixer)" } }
)conf";

TEST(AlsaDeviceList, InputsOnlyDefaultFirstAndStableNumbers) {
    test::TPulseServer pulse;
    ASSERT_TRUE(pulse.Running());
    pulse.UseInThisProcess();
    const std::string dir = test::TempDir();
    const std::vector<std::int16_t> silence(44100, 0);
    test::WriteFile(dir + "/mic.raw", silence.data(), silence.size() * sizeof(std::int16_t));
    std::string conf = kConfig;
    for (std::size_t at; (at = conf.find("@DIR@")) != std::string::npos;)
        conf.replace(at, 5, dir);
    test::WriteFile(dir + "/asound.conf", conf.data(), conf.size());
    ::setenv("ALSA_CONFIG_PATH", (dir + "/asound.conf:" + pulse.AlsaConfig()).c_str(), 1);

    // Listing asks the running server and the stopped one, but neither JACK (which would start
    // or probe a server of its own) nor anything that writes to standard error.
    test::TStderrCapture err(dir + "/stderr.txt");
    const std::vector<TAlsaDevice> devices = ListAlsaCaptureDevices();
    EXPECT_EQ(err.Restore(), "");
    std::vector<std::string> names, drivers;
    for (const TAlsaDevice& d : devices) {
        names.push_back(d.Name);
        drivers.push_back(d.Driver);
    }
    // The default device is named as an input, with the server ALSA says it leads to.
    EXPECT_EQ(names, (std::vector<std::string>{"Default input (Vendrill Mixer)",
                                               test::TPulseServer::DeviceName, "Studio Mic, Line In"}));
    EXPECT_EQ(drivers, (std::vector<std::string>{"default", "vdpulse", "vdmic"}));
    ASSERT_FALSE(devices.empty());
    EXPECT_TRUE(devices[0].IsDefault);

    for (const TAlsaDevice& d : devices) {
        int error = -1;
        EXPECT_NE(OpenAlsaCapture(d.Driver, &error), nullptr) << d.Driver << " records";
    }
    // Nothing plugged in between: the same list, so a device chosen by number stays the same.
    const std::vector<TAlsaDevice> again = ListAlsaCaptureDevices();
    ASSERT_EQ(again.size(), devices.size());
    for (std::size_t i = 0; i < again.size(); ++i)
        EXPECT_EQ(again[i].Driver, devices[i].Driver) << i;
}

// Which PCMs are read from their PulseAudio server directly, and from where: a PCM that is of the
// plug-in's type as ALSA opens it by its name alone, its aliases followed and its arguments'
// defaults and functions worked out as ALSA works them out.
TEST(AlsaDeviceList, PulsePcmsAreFoundWithTheirServerAndSource) {
    const std::string dir = test::TempDir();
    const std::string conf = R"conf(
pcm.vdnamed { type pulse server "unix:/run/vd/native" device "mic.monitor" }
pcm.vdplain { type pulse }
pcm.vdargs {
    @args [ DEV ]
    @args.DEV { type string default "mic" }
    type pulse
    device $DEV
}
pcm.vddebian {
    @args [ DEVICE ]
    @args.DEVICE { type string default "" }
    type pulse
    device $DEVICE
}
pcm.vdserverarg {
    @args [ SERVER DEV ]
    @args.SERVER { type string default "unix:/run/vd/native" }
    @args.DEV { type string default "mic" }
    type pulse
    server $SERVER
    device $DEV
}
pcm.vdnodefault {
    @args [ DEV ]
    @args.DEV { type string }
    type pulse
    device $DEV
}
pcm.vdcomputeddefault {
    @args [ DEV ]
    @args.DEV { type string default { @func getenv vars [ VD_NO_SUCH_VARIABLE ] default "mic" } }
    type pulse
    device $DEV
}
pcm.vdundeclared { type pulse device $DEV }
pcm.vdcomputed { type pulse device { @func getenv vars [ VD_NO_SUCH_VARIABLE ] default "mic" } }
pcm.vdplug { type plug slave.pcm "vdnamed" }
pcm.vdalias vdnamed
)conf";
    test::WriteFile(dir + "/asound.conf", conf.data(), conf.size());
    ::setenv("ALSA_CONFIG_PATH", (dir + "/asound.conf").c_str(), 1);

    struct Case {
        const char* pcm;
        std::optional<TPulsePcm> want;
    } cases[] = {
        {"vdnamed", TPulsePcm{"unix:/run/vd/native", "mic.monitor"}},
        {"vdplain", TPulsePcm{"", ""}},
        {"vdargs", TPulsePcm{"", "mic"}},
        {"vddebian", TPulsePcm{"", ""}},
        {"vdserverarg", TPulsePcm{"unix:/run/vd/native", "mic"}},
        {"vdnodefault", TPulsePcm{"", ""}}, // the argument unset: no field, as ALSA opens it
        {"vdcomputeddefault", TPulsePcm{"", "mic"}},
        {"vdundeclared", TPulsePcm{"", "$DEV"}}, // as the plug-in would be given it
        {"vdcomputed", TPulsePcm{"", "mic"}},
        {"vdalias", TPulsePcm{"unix:/run/vd/native", "mic.monitor"}},
        {"vdplug", std::nullopt},
        {"vdmissing", std::nullopt},
        {"hw:0", std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<TPulsePcm> got = FindPulsePcm(c.pcm);
        ASSERT_EQ(got.has_value(), c.want.has_value()) << c.pcm;
        if (!got) continue;
        EXPECT_EQ(got->Server, c.want->Server) << c.pcm;
        EXPECT_EQ(got->Source, c.want->Source) << c.pcm;
    }
}

} // namespace
} // namespace vd::audio
