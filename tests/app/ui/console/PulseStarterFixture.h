#pragma once
// The device starter on the console's components, over a real PulseAudio server that this
// process uses; the test writes the ALSA configuration, then makes the starter. Tick is what
// the main tick does with the device, at the manual clock's time.
#include "app/ui/console/DeviceStarter.h"
#include "app/ui/console/LogView.h"
#include "app/ui/console/MeterView.h"
#include "tests/platform/audio/AudioFixture.h"
#include "tests/platform/audio/PulseServer.h"

#include "ConsoleFixture.h"

#include <functional>
#include <memory>

namespace vd::test {

class PulseStarterTest : public ConsoleTest {
protected:
    void SetUp() override {
        ConsoleTest::SetUp();
        ASSERT_TRUE(Pulse.Running()) << "no PulseAudio server could be started";
        Pulse.UseInThisProcess();
        Meter = std::make_unique<TMeterView>(Led);
        Logs = std::make_unique<TLogView>(SGLog, Language);
    }
    void TearDown() override {
        Starter.reset();
        ConsoleTest::TearDown();
    }
    void MakeStarter() { MakeStarter(Clock); }
    void MakeStarter(const TClockSource& clock) {
        Starter = std::make_unique<TDeviceStarter>(Timer, LabDevice, *Meter, *Logs, Language, Settings,
                                                   StationList, Changes, Plugins, clock, [this] { Tick(); });
        Starter->SetWaitWindow({[](const String&) { return true; }, [] {}});
    }
    void Tick() {
        Starter->WatchDevice(Clock.Milliseconds());
        Starter->RetryIfDue(Clock.Milliseconds());
    }
    // Ticks (one retry's time of the manual clock each) until the condition holds or 20 s passed.
    [[nodiscard]] bool TickUntil(const std::function<bool()>& done) {
        return audio::test::WaitUntil(
            [&] {
                Clock.Advance(TDeviceStarter::LostRetryMs);
                Tick();
                return done();
            },
            20000);
    }

    audio::test::TPulseServer Pulse;
    std::unique_ptr<TMeterView> Meter;
    std::unique_ptr<TLogView> Logs;
    std::unique_ptr<TDeviceStarter> Starter;
};

} // namespace vd::test
