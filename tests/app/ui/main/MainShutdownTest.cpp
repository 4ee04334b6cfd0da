// The ordered shut-down: what is stopped before what, and that no silent peer holds the close.
#include "MainWindowFixture.h"

#include "app/core/ConsoleSettings.h"
#include "app/core/Engine.h"
#include "app/streams/Mailer.h"
#include "app/ui/main/ConsoleRuntime.h"
#include "platform/net/Socket.h"
#include "skin/extra/dialogs/SkinProgressDialog.h"
#include "tests/support/WaitUntil.h"

#include <chrono>

namespace vd::test {
namespace {

using Clock = std::chrono::steady_clock;

std::uint16_t FreePort() {
    net::TListenSocket probe;
    std::string error;
    if (!probe.Listen("127.0.0.1", 0, 1, error)) return 0;
    return probe.Port();
}

class MainShutdownTest : public MainWindowTest {
protected:
    // The window with its workers running and the title port open, as after the first tick.
    TFVendrill* OpenRunning() {
        TFVendrill* w = Open();
        TConsoleSettings& settings = w->Runtime().Settings();
        TAppSettings s = settings.Copy();
        s.TitleMode = 1;
        s.TitlePort = FreePort();
        settings.Assign(s);
        EXPECT_NE(s.TitlePort, 0);
        w->Runtime().StartWorkers();
        EXPECT_TRUE(w->Runtime().TitleSource().ServePort(MillisecondClock(), settings.AppSettings).empty());
        EXPECT_TRUE(w->Runtime().TitleSource().PortActive());
        return w;
    }
};

TEST_F(MainShutdownTest, ThreadsStopBeforeTheListsAreFreedAndTheTitlePortFirst) {
    WriteSettings("[Stream001]\nURL=127.0.0.1\n");
    TFVendrill* w = OpenRunning();
    // A title client that says nothing: the port must not wait for it.
    net::TNetError error{};
    net::TSocket silent = net::TSocket::Connect(
        "127.0.0.1", static_cast<std::uint16_t>(w->Runtime().Settings().AppSettings.TitlePort), 2000, error);
    ASSERT_TRUE(silent.Valid());
    // Greeted first, so the close below meets a client the port has taken, not one still queued.
    std::string greeting;
    ASSERT_TRUE(silent.RecvLine(greeting, 256, 5000));

    struct Seen {
        String step;
        bool portOpen, listeners, connector, mailer, stations, dialog;
        int progress;
    };
    std::vector<Seen> seen;
    w->Runtime().OnStopStep = [&](const char* step) {
        TConsoleRuntime& p = w->Runtime();
        seen.push_back({step, p.TitleSource().PortActive(),
                        p.Listeners() != nullptr && p.Listeners()->Running(),
                        p.Connector() != nullptr && p.Connector()->Running(),
                        p.Emailer() != nullptr && p.Emailer()->Running(), p.StationList().Count() > 0,
                        w->SPDClose->Shown(), w->SPDClose->Value()});
    };
    const auto start = Clock::now();
    w->Close();
    Pump();
    const auto took = Clock::now() - start;
    EXPECT_LT(took, std::chrono::seconds(2));
    ASSERT_TRUE(Application->Terminated());

    const std::vector<String> order = {"TitlePort", "Listeners", "Connector", "Encoders", "Capture", "Lists"};
    ASSERT_EQ(seen.size(), order.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        EXPECT_EQ(seen[i].step, order[i]);
    // The port goes while every thread still runs; the listener and mailer threads end before
    // the connector; the streams are freed last of all.
    EXPECT_FALSE(seen[0].portOpen);
    EXPECT_TRUE(seen[0].listeners && seen[0].connector && seen[0].mailer);
    EXPECT_FALSE(seen[1].listeners || seen[1].mailer);
    EXPECT_TRUE(seen[1].connector);
    for (std::size_t i = 2; i < seen.size(); ++i)
        EXPECT_FALSE(seen[i].listeners || seen[i].connector || seen[i].mailer);
    for (std::size_t i = 0; i + 1 < seen.size(); ++i)
        EXPECT_TRUE(seen[i].stations) << seen[i].step;
    EXPECT_FALSE(seen.back().stations);
    // The progress dialog is up while the threads stop, with the language's text, and goes after.
    EXPECT_FALSE(seen[0].dialog);
    EXPECT_TRUE(seen[1].dialog);
    EXPECT_GE(seen[1].progress, 30);
    EXPECT_LE(seen[1].progress, 70);
    EXPECT_FALSE(seen[2].dialog);
    EXPECT_EQ(w->SPDClose->LabelCaption, "Closing the program, please wait");
    // The silent client was let go.
    char byte;
    EXPECT_LE(silent.Recv(&byte, 1, 2000), 0);
    w->Free();
}

// The runtime's own stop, with the window's dialog and without one (a window freed without its
// close): what is still up at each step it logs, and the progress the dialog shows then.
TEST_F(MainShutdownTest, TheRuntimeStopsItsPartsInOrderWithTheProgressRising) {
    struct Step {
        const char* name;
        bool listenersAndMailer, connector, titleSender, plugins, stations; // titleSender: not yet freed
        int progressFrom, progressTo;
        bool dialog;
    };
    const Step expected[] = {
        {"TitlePort", true, true, true, true, true, 0, 0, false},
        {"Listeners", false, true, true, true, true, 30, 70, true},
        {"Connector", false, false, false, true, true, 90, 90, false},
        {"Encoders", false, false, false, true, true, 90, 90, false},
        {"Capture", false, false, false, true, true, 100, 100, false},
        {"Lists", false, false, false, false, false, 100, 100, false},
    };
    for (const bool withDialog : {true, false}) {
        SCOPED_TRACE(withDialog ? "with the dialog" : "without a dialog");
        WriteSettings("[Plugins]\nPath=" VD_TEST_DSP_DIR "\nFile1=dsp_half.so\n[Stream001]\nURL=127.0.0.1\n");
        TFVendrill* w = OpenRunning();
        TConsoleRuntime& runtime = w->Runtime();
        ASSERT_EQ(runtime.Plugins().LoadedCount(), 1);
        const auto running = [](auto* worker) { return worker != nullptr && worker->Running(); };
        ASSERT_TRUE(WaitUntil([&] {
            return running(runtime.Listeners()) && running(runtime.Emailer()) &&
                   running(runtime.Connector()) && runtime.TitleSender() != nullptr;
        }));
        std::vector<String> log;
        runtime.OnStopStep = [&](const char* name) {
            const Step* want = nullptr;
            for (const Step& e : expected)
                if (String(e.name) == name) want = &e;
            ASSERT_NE(want, nullptr) << name;
            log.push_back(name);
            SCOPED_TRACE(name);
            EXPECT_EQ(running(runtime.Listeners()) || running(runtime.Emailer()), want->listenersAndMailer);
            EXPECT_EQ(running(runtime.Connector()), want->connector);
            EXPECT_EQ(runtime.TitleSender() != nullptr, want->titleSender);
            EXPECT_EQ(runtime.Plugins().LoadedCount() > 0, want->plugins);
            EXPECT_EQ(runtime.StationList().Count() > 0, want->stations);
            if (!withDialog) return;
            EXPECT_GE(w->SPDClose->Value(), want->progressFrom);
            EXPECT_LE(w->SPDClose->Value(), want->progressTo);
            EXPECT_EQ(w->SPDClose->Shown(), want->dialog);
        };
        runtime.Stop(withDialog ? w->SPDClose : nullptr);
        runtime.Stop(withDialog ? w->SPDClose : nullptr); // once only
        std::vector<String> order;
        for (const Step& e : expected)
            order.push_back(e.name);
        EXPECT_EQ(log, order);
        EXPECT_TRUE(runtime.Stopped());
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
