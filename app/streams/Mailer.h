#pragma once
// E-mail notifications: arming them per stream, the queue, and the mailer thread that sends
// the queue's head over SMTP with growing waits after failures.
#include <atomic>
#include <cstdint>
#include <deque>
#include <mutex>

#include "app/core/AppSettings.h"
#include "app/core/ConsoleSettings.h"
#include "app/core/LanguageTexts.h"
#include "app/core/StationRecord.h"
#include "app/streams/WorkerThread.h"
#include "platform/rtl/String.h"

namespace vd {

// Notifications appended by the tick, the settings window's tests put first; taken by the
// mailer. Each text has an id, so the mailer removes the one it sent even when the queue changed
// meanwhile.
class TMailQueue {
public:
    void Append(const String& text);
    // The settings window's test message: ahead of every notification (behind earlier tests), so
    // it goes at once, and never tried twice; the notifications keep their places.
    void AddTest(const String& text);
    void Clear();
    bool Front(String& text, std::uint64_t& id, bool* test = nullptr) const;
    void Remove(std::uint64_t id);
    int Count() const;

private:
    struct TItem {
        std::uint64_t Id;
        String Text;
        bool Test;
    };
    mutable std::mutex FLock;
    std::deque<TItem> FItems;
    std::uint64_t FNextId = 1;
};

// The mailer's last status for the GUI side, one for each kind of mail: a notification's goes
// to the main window's status bar, the e-mail test's to the settings window's result field, so
// that neither overwrites the other.
class TMailStatus {
public:
    void Set(const String& text, bool test = false);
    // The notifications' text when it changed since the last call.
    bool TakeChanged(String& text) { return Take(FNotice, text); }
    // The test's text when it changed since the last call.
    bool TakeTestChanged(String& text) { return Take(FTest, text); }

private:
    struct TSlot {
        String Text;
        bool Changed = false;
    };
    bool Take(TSlot& slot, String& text);

    std::mutex FLock;
    TSlot FNotice;
    TSlot FTest;
};

// The stream a mail is about: where it goes (the server's address with the mount, or the own
// port) and, when there is one, its name in brackets: "radio.example.org:8000/live.mp3 (Radio)".
// At most room characters, cut at its end: the name in brackets gives way first, then the address.
String MailStreamText(const TLanguageTexts& texts, const TStationRecord& station, const String& name,
                      std::size_t room);
// What a mail's cause keeps beside a stream whose address alone would leave it less.
inline constexpr std::size_t MailCauseMinLength = 60;
// Date (in the texts' "FormatDateTime"), message and the stream (the mail's subject), joined by
// CR, into MailText: at most 255 characters. The message stays whole up to a log line's length
// (longer is cut there); the stream gives way to it at its end, the name in brackets first. The
// address with its mount stays whole unless it leaves the message less than MailCauseMinLength.
void ComposeMailText(const TLanguageTexts& texts, const String& message, TStationRecord& station,
                     const String& name);
// After each connection attempt: arms, or cancels, the error or restore notification. An error
// notification says what the log line says (the code's text and the cause); both name the
// stream with the settings' station name. With unlessStopped, a stream the user stopped gets
// none: the state is read under the lock that Stop clears the notification under.
void ScheduleMail(TStationRecord& station, std::uint64_t now, const TAppSettings& settings,
                  const TLanguageTexts& texts, bool unlessStopped = false);
// A failure that took the stream off air (message says what failed): the error notification is
// armed, or an armed restore notification cancelled, as for a failed connection attempt. The
// next successful attempt arms the restore notification. Any thread, any state of the stream.
void ScheduleFailureMail(TStationRecord& station, std::uint64_t now, const TAppSettings& settings,
                         const TLanguageTexts& texts, const String& message);
// The tick: the notification whose deadline has come, taken off the stream in one step with
// the connector's arming and cancelling (under the stream's MailLock, as each of them is).
bool TakeDueMail(TStationRecord& station, std::uint64_t now, String& text);

// The test's status when "Send to" is empty.
inline constexpr const char* MailNoRecipientText = "No recipient: \"Send to\" is empty";
// Sends one queued text; true when it is done with (sent, dropped because mail is off or has no
// recipient, or a test message whatever happened), false when it must be tried again. The status
// (the test's for a test) reads "Timeout" for a server that did not take the connection in time,
// else "Error: " and the reason; a test without a recipient says so.
bool SendMail(const String& text, const TAppSettings& settings, TMailStatus& status, bool test = false);

class TEmailer {
public:
    static constexpr int kWaits[8] = {1, 5, 10, 15, 20, 30, 45, 60}; // seconds, by attempt

    // The queue, the status and the settings are the console runtime's; they outlive the mailer,
    // which reads the settings through copies.
    TEmailer(TMailQueue& queue, TMailStatus& status, const TConsoleSettings& settings)
        : FQueue(queue), FStatus(status), FSettings(settings),
          FWorker(std::chrono::milliseconds(250), [this] { Pass(); }) {}
    void Start() { FWorker.Start(); }
    void Wake() { FWorker.Wake(); }
    void Terminate() { FWorker.Terminate(); }
    void WaitFor() { FWorker.WaitFor(); }
    bool Running() const { return FWorker.Running(); }
    // The head notification's next try (0: at once). A test message does not wait for it and
    // leaves it, and the attempt count, to the notifications; the test button, once its message
    // is queued, resets it, so a waiting notification is tried right after the test.
    std::atomic<std::uint64_t> NextTry{0};

private:
    void Pass();

    TMailQueue& FQueue;
    TMailStatus& FStatus;
    const TConsoleSettings& FSettings;
    int FAttempt = 0;      // the worker thread's own
    TWorkerThread FWorker; // last: stopped before the members its passes use go
};

} // namespace vd
