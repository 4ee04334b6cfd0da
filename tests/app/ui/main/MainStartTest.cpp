// The console's start: its steps in order, what each has done by the time it is told, and a
// start without a language file, which does nothing past the language.
#include "MainWindowFixture.h"

#include "app/ui/console/DeviceStarter.h"
#include "skin/controls/SkinSpeedButton.h"
#include "skin/extra/grids/SkinDrawGrid.h"
#include "tests/platform/audio/AudioFixture.h"

#include <functional>

namespace vd::test {
namespace {

class MainStartTest : public MainWindowTest {
protected:
    static void SetUpTestSuite() { audio::test::InstallAlsaFixture(); }
    // The window, with `watch` given the window before its runtime starts.
    TFVendrill* OpenWatching(const std::function<void(TFVendrill&)>& watch) {
        auto* w = new TFVendrill(Application, Paths, {}, watch);
        Application->SetMainForm(w);
        return w;
    }
};

// Each step leaves its mark; when a step is told, the marks of every step before it and its own
// are there and none of a later step's. A step with no mark of its own (nullptr) is held by its
// place in the order alone.
TEST_F(MainStartTest, TheConsoleStartsItsPartsInOrder) {
    Dir.Write("vendrill.Other.lng", "[Constants]\nLanguage=Other\nMSG.InitProg=Started\n"
                                    "[FVendrill]\nSBSetting.Hint=Settings (other)\n");
    WriteSettings("[Setting]\nLanguage=Other.lng\nPosX=200\nPosY=100\nPosW=700\nPosH=500\n"
                  "DeviceName=Vendrill Test Capture\n"
                  "[Plugins]\nPath=" VD_TEST_DSP_DIR "\nFile1=dsp_half.so\n"
                  "[Stream001]\nURL=stream.example\nAuto=0\n");
    using TMark = std::function<bool(TFVendrill&)>;
    struct Step {
        const char* name;
        TMark done;
    };
    const Step steps[] = {
        {"Language", [](TFVendrill& w) { return !w.Runtime().Language().FileName().empty(); }},
        {"Window",
         [](TFVendrill& w) {
             return w.Caption().rfind("Tarvolin Vendrill ", 0) == 0 && Application->OnMinimize != nullptr;
         }},
        {"Views", [](TFVendrill& w) { return w.Runtime().Logs().MainLog().Count() > 0; }},
        {"Plugins", nullptr},
        {"Settings",
         [](TFVendrill& w) {
             return w.Runtime().Settings().AppSettings.PosX == 200 &&
                    w.Runtime().Plugins().AvailablePlugins().Count() > 0;
         }},
        {"Streams", [](TFVendrill& w) { return w.Runtime().StationList().Count() == 1; }},
        {"Translation", [](TFVendrill& w) { return w.SBSetting->Hint() == "Settings (other)"; }},
        {"Workers",
         [](TFVendrill& w) { return w.Runtime().Tick() != nullptr && w.Runtime().Connector() != nullptr; }},
        {"Placement", [](TFVendrill& w) { return w.Left() == 200 && w.ClientWidth() == 700; }},
        {"Rows", [](TFVendrill& w) { return !w.SGStreams->GetCellText(1, 1).empty(); }},
        {"PluginChain", [](TFVendrill& w) { return w.Runtime().Plugins().LoadedCount() == 1; }},
        {"Device", [](TFVendrill& w) { return w.Runtime().Device().Mode() == TDeviceMode::dmRunning; }},
        {"MainLog", nullptr},
    };
    std::vector<String> told;
    TFVendrill* w = OpenWatching([&](TFVendrill& window) {
        window.Runtime().OnStartStep = [&](const char* name) {
            told.push_back(name);
            SCOPED_TRACE(name);
            const std::size_t at = told.size() - 1;
            for (std::size_t i = 0; i < std::size(steps); ++i) {
                if (!steps[i].done) continue;
                EXPECT_EQ(steps[i].done(window), i <= at) << "the mark of " << steps[i].name;
            }
        };
    });
    ASSERT_TRUE(w->Created());
    std::vector<String> order;
    for (const Step& s : steps)
        order.push_back(s.name);
    EXPECT_EQ(told, order);
    w->Runtime().OnStartStep = nullptr;
    w->Free();
}

// The start stops at the language: no step is told, nothing is read or made, and the window ends
// the program.
TEST_F(MainStartTest, WithoutALanguageFileNothingPastTheLanguageStarts) {
    ASSERT_EQ(::unlink(Dir.File("vendrill.English.lng").c_str()), 0);
    WriteSettings("[Plugins]\nPath=" VD_TEST_DSP_DIR
                  "\nFile1=dsp_half.so\n[Stream001]\nURL=stream.example\n");
    std::vector<String> told;
    TFVendrill* w = OpenWatching([&](TFVendrill& window) {
        window.Runtime().OnStartStep = [&](const char* name) { told.push_back(name); };
    });
    EXPECT_FALSE(w->Created());
    EXPECT_TRUE(told.empty());
    EXPECT_FALSE(Application->OnMinimize) << "the window's handlers wait for a language";
    TConsoleRuntime& runtime = w->Runtime();
    EXPECT_EQ(runtime.Logs().MainLog().Count(), 0);
    EXPECT_EQ(runtime.Plugins().AvailablePlugins().Count(), 0);
    EXPECT_EQ(runtime.StationList().Count(), 0);
    EXPECT_EQ(runtime.Tick(), nullptr);
    EXPECT_EQ(runtime.Device().Mode(), TDeviceMode::dmOff);
    Pump();
    EXPECT_TRUE(Application->Terminated());
    w->Free();
}

} // namespace
} // namespace vd::test
