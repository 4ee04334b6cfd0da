// The ordered shut-down: what is stopped before what, whichever way, the progress shown while
// the threads are awaited, and that no silent peer holds the close.
#include "MainWindowFixture.h"

#include "app/core/ConsoleSettings.h"
#include "app/core/Engine.h"
#include "app/core/StationList.h"
#include "app/streams/Connector.h"
#include "app/streams/Mailer.h"
#include "app/ui/console/DeviceStarter.h"
#include "app/ui/main/ConsoleRuntime.h"
#include "platform/net/Socket.h"
#include "platform/rtl/Thread.h"
#include "skin/extra/dialogs/SkinProgressDialog.h"
#include "tests/platform/audio/AudioFixture.h"
#include "tests/support/WaitUntil.h"

#include <sys/syscall.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

namespace vd::test {
namespace {

using Clock = std::chrono::steady_clock;

std::uint16_t FreePort() {
    net::TListenSocket probe;
    std::string error;
    if (!probe.Listen("127.0.0.1", 0, 1, error)) return 0;
    return probe.Port();
}

// Whether a thread of this process sleeps in the kernel on the lock's word, as a thread does that
// waits for a lock another holds.
bool AThreadWaitsFor(const std::mutex& lock) {
    const auto word = reinterpret_cast<std::uintptr_t>(&lock);
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", error)) {
        std::ifstream in(task.path() / "syscall");
        long call = -1;
        std::string first;
        if (in >> call >> first && call == SYS_futex && std::stoull(first, nullptr, 16) == word) return true;
    }
    return false;
}

// Holds the settings' lock on a thread of its own, so that the connector's pass that reads them
// stays in it while the close awaits the connector; lets go once the close's progress (read on
// the GUI thread) stands above `above`, or after five seconds without.
class TConnectorHold {
public:
    TConnectorHold(const TConsoleSettings& settings, std::function<int()> progress, int above)
        : FSettings(settings), FProgress(std::move(progress)), FAbove(above) {}
    ~TConnectorHold() { End(); }
    // Takes the lock, then lets `station` connect and waits for the connector to wait for it.
    [[nodiscard]] bool Begin(TStationRecord& station, TConnector& connector) {
        FThread = std::thread([this] { Hold(); });
        if (!WaitUntil([&] { return FLocked.load(); })) return false;
        station.ReconnectTime = 0;
        connector.Wake();
        return WaitUntil([&] { return AThreadWaitsFor(FSettings.Lock()); });
    }
    // The progress rose above `above` while the lock was held.
    bool Rose() const { return FRose; }
    void End() {
        if (!FThread.joinable()) return;
        EXPECT_TRUE(WaitUntil([&] { return FDone.load(); }, 10000, [] { TThread::CheckSynchronize(); }));
        FThread.join();
    }

private:
    void Hold() {
        std::lock_guard<std::mutex> lock(FSettings.Lock());
        FLocked = true;
        FRose = WaitUntil(
            [&] {
                int shown = 0;
                TThread::Synchronize([&] { shown = FProgress(); });
                return shown > FAbove;
            },
            5000);
        FDone = true;
    }

    const TConsoleSettings& FSettings;
    std::function<int()> FProgress;
    int FAbove;
    std::thread FThread;
    std::atomic<bool> FLocked{false}, FDone{false}, FRose{false};
};

class MainShutdownTest : public MainWindowTest {
protected:
    static void SetUpTestSuite() { audio::test::InstallAlsaFixture(); }
    // The window with its workers running and the title port open, as after the first tick. Its
    // streams do not connect until a test lets them.
    TFVendrill* OpenRunning() {
        TFVendrill* w = Open();
        TConsoleSettings& settings = w->Runtime().Settings();
        TAppSettings s = settings.Copy();
        s.TitleMode = 1;
        s.TitlePort = FreePort();
        settings.Assign(s);
        EXPECT_NE(s.TitlePort, 0);
        for (const TStationPtr& station : w->Runtime().StationList().Snapshot())
            station->ReconnectTime = UINT64_MAX;
        w->Runtime().StartWorkers();
        EXPECT_TRUE(w->Runtime().TitleSource().ServePort(MillisecondClock(), settings.AppSettings).empty());
        EXPECT_TRUE(w->Runtime().TitleSource().PortActive());
        return w;
    }
};

// The console goes down in one order whichever way it is stopped: the window's close, the
// runtime's Stop with the window's dialog, and without one (a window freed without its close).
// At each step it tells, what is still up and the progress the dialog shows; with a dialog, the
// connector is held in a pass so that the close awaits it, and the progress must rise meanwhile.
TEST_F(MainShutdownTest, TheConsoleStopsItsPartsInOrderWhicheverWayItStops) {
    struct Step {
        const char* name;
        bool listeners, mailer, connector, titleSender, capture, plugins,
            stations; // titleSender: not yet freed
        int progressFrom, progressTo;
        bool dialog;
    };
    const Step expected[] = {
        {"TitlePort", true, true, true, true, true, true, true, 0, 0, false},
        {"Listeners", false, false, true, true, true, true, true, 30, 70, true},
        {"Connector", false, false, false, false, true, true, true, 90, 90, false},
        {"Encoders", false, false, false, false, true, true, true, 90, 90, false},
        {"Capture", false, false, false, false, false, true, true, 100, 100, false},
        {"Lists", false, false, false, false, false, false, false, 100, 100, false},
    };
    enum class TWay { Close, StopWithDialog, StopWithoutDialog };
    for (const TWay way : {TWay::Close, TWay::StopWithDialog, TWay::StopWithoutDialog}) {
        const bool withDialog = way != TWay::StopWithoutDialog;
        SCOPED_TRACE(way == TWay::Close ? "the window's close"
                     : withDialog       ? "Stop with the dialog"
                                        : "Stop without a dialog");
        Application->ResetTerminated();
        WriteSettings("[Setting]\nDeviceName=Vendrill Test Capture\n[Plugins]\nPath=" VD_TEST_DSP_DIR
                      "\nFile1=dsp_half.so\n[Stream001]\nURL=127.0.0.1\nAuto=1\n");
        TFVendrill* w = OpenRunning();
        TConsoleRuntime& runtime = w->Runtime();
        ASSERT_EQ(runtime.Plugins().LoadedCount(), 1);
        ASSERT_NE(runtime.Device().Capture().CaptureChannel.load(), 0u) << "the capture runs";
        const auto running = [](auto* worker) { return worker != nullptr && worker->Running(); };
        ASSERT_TRUE(WaitUntil([&] {
            return running(runtime.Listeners()) && running(runtime.Emailer()) &&
                   running(runtime.Connector()) && runtime.TitleSender() != nullptr;
        }));
        // A title client that says nothing: the port must not wait for it. Greeted first, so the
        // close meets a client the port has taken, not one still queued.
        net::TNetError error{};
        net::TSocket silent = net::TSocket::Connect(
            "127.0.0.1", static_cast<std::uint16_t>(runtime.Settings().AppSettings.TitlePort), 2000, error);
        ASSERT_TRUE(silent.Valid());
        std::string greeting;
        ASSERT_TRUE(silent.RecvLine(greeting, 256, 5000));

        TConnectorHold hold(
            runtime.Settings(), [w] { return w->SPDClose->Value(); }, 70);
        const auto holdTheConnector = [&] {
            EXPECT_TRUE(hold.Begin(*runtime.StationList().Items(0), *runtime.Connector()))
                << "the connector waits for the settings";
        };
        std::vector<String> log;
        runtime.OnStopStep = [&](const char* name) {
            const Step* want = nullptr;
            for (const Step& e : expected)
                if (String(e.name) == name) want = &e;
            ASSERT_NE(want, nullptr) << name;
            log.push_back(name);
            SCOPED_TRACE(name);
            EXPECT_FALSE(runtime.TitleSource().PortActive());
            EXPECT_EQ(running(runtime.Listeners()), want->listeners);
            EXPECT_EQ(running(runtime.Emailer()), want->mailer);
            EXPECT_EQ(running(runtime.Connector()), want->connector);
            EXPECT_EQ(runtime.TitleSender() != nullptr, want->titleSender);
            EXPECT_EQ(runtime.Device().Capture().CaptureChannel.load() != 0, want->capture);
            EXPECT_EQ(runtime.Plugins().LoadedCount() > 0, want->plugins);
            EXPECT_EQ(runtime.StationList().Count() > 0, want->stations);
            if (!withDialog) return;
            EXPECT_GE(w->SPDClose->Value(), want->progressFrom);
            EXPECT_LE(w->SPDClose->Value(), want->progressTo);
            EXPECT_EQ(w->SPDClose->Shown(), want->dialog);
        };
        const auto start = Clock::now();
        if (way == TWay::Close) {
            // The stream is not stopped: the close asks first, and the answer comes once the
            // window's position is written (under the lock the connector is then held on).
            w->AppMessageBox = [&](const String&, int, unsigned) {
                holdTheConnector();
                return mrYes;
            };
            w->Close();
            Pump();
            ASSERT_TRUE(Application->Terminated());
        } else {
            if (withDialog) holdTheConnector();
            runtime.Stop(withDialog ? w->SPDClose : nullptr);
        }
        runtime.Stop(withDialog ? w->SPDClose : nullptr); // once only
        EXPECT_LT(Clock::now() - start, std::chrono::seconds(2));
        hold.End();
        if (withDialog) {
            EXPECT_TRUE(hold.Rose()) << "the progress stood still while the connector was awaited";
            EXPECT_EQ(w->SPDClose->LabelCaption, "Closing the program, please wait");
        }
        std::vector<String> order;
        for (const Step& e : expected)
            order.push_back(e.name);
        EXPECT_EQ(log, order);
        EXPECT_TRUE(runtime.Stopped());
        // The silent client was let go.
        char byte;
        EXPECT_LE(silent.Recv(&byte, 1, 2000), 0);
        runtime.OnStopStep = nullptr;
        w->Free();
        Pump();
    }
}

TEST_F(MainShutdownTest, AMailServerThatSaysNothingDoesNotHoldTheClose) {
    net::TListenSocket server; // accepts through the backlog and never answers
    std::string listenError;
    ASSERT_TRUE(server.Listen("127.0.0.1", 0, 4, listenError)) << listenError;
    TFVendrill* w = OpenRunning();
    TAppSettings s = w->Runtime().Settings().Copy();
    s.EMail = true;
    s.Host = "127.0.0.1";
    s.Port = static_cast<std::int16_t>(server.Port());
    s.SendTo = "someone@example.org";
    s.From = "vendrill@example.org";
    w->Runtime().Settings().Assign(s);
    TMailQueue& queue = w->Runtime().MailQueue();
    queue.Append("Stream down\rnow\rtest");
    // The mailer is connecting or waits for the server's greeting.
    String status;
    ASSERT_TRUE(WaitUntil([&] {
        String text;
        if (w->Runtime().MailStatus().TakeChanged(text)) status = text;
        return status == "Connect" || status == "Sending";
    })) << "mailer status: "
        << status << ", queued " << queue.Count();
    const auto start = Clock::now();
    w->Close();
    Pump();
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(2));
    EXPECT_TRUE(Application->Terminated());
    w->Free();
}

} // namespace
} // namespace vd::test
