/*
 * Steps each stream's state machine and applies the tool bar's actions to stream records. The tick
 * calls UpdateStation to step every stream and ConnectDue to learn whether the connector has work.
 * It calls ShowStation for each stream to write its pending log line, queue a due mail and refresh
 * its grid row at most every 500 ms. State, Lost and LogPending are also changed by other threads.
 * So a state move based on a value read earlier goes through compare-exchange, and OnStop sets the
 * state before it undoes the stream's work.
 */
#include "app/streams/StreamConsole.h"

#include "app/core/Engine.h"
#include "app/core/StationList.h"
#include "app/core/StationStore.h"
#include "app/streams/Connector.h"
#include "app/streams/Mailer.h"
#include "app/streams/StreamTexts.h"

namespace vd {

void DriverConnection(TStationRecord& s, std::uint64_t now, const std::function<void()>& wakeTitles) {
    // State is loaded once, so each case acts on the value seen at that moment.
    switch (s.State.load()) {
    case ssStop:
        s.NextPoll = 0;
        break;
    case ssConnect:
        break;
    case ssDelay:
        // In Delay, an encoder still present is stopped on every step until the reconnect time
        // comes.
        if (s.Encoder != 0) StopStationEncoder(s, true);
        if (now >= s.ReconnectTime) {
            TStationState expected = ssDelay;
            // Compare-exchange rather than a store: if another thread moved the stream on
            // meanwhile (Stop, say), its new state stands.
            s.State.compare_exchange_strong(expected, ssConnect);
        }
        break;
    case ssOnline:
        // exchange(false) takes and clears Lost in one step. The stream then waits 1000 ms in
        // Delay: lost at now = 5000, it moves to Connect on the first step at 6000 or later.
        if (s.Lost.exchange(false)) {
            s.ReconnectTime = now + 1000;
            TStationState expected = ssOnline;
            s.State.compare_exchange_strong(expected, ssDelay);
        } else if (wakeTitles && !s.PendingTitle.Empty()) {
            wakeTitles(); // titles go out from the sender's thread, never from here
        }
        break;
    }
}

void UpdateStation(const std::vector<TStationPtr>& stations, std::uint64_t now,
                   const std::function<void()>& wakeTitles) {
    for (const TStationPtr& s : stations)
        DriverConnection(*s, now, wakeTitles);
}

bool ConnectDue(const std::vector<TStationPtr>& stations, std::uint64_t now) {
    for (const TStationPtr& s : stations)
        if (s->State == ssConnect && now >= s->ReconnectTime) return true;
    return false;
}

void RestartStreams(const std::vector<TStationPtr>& stations, std::uint64_t now) {
    for (const TStationPtr& s : stations) {
        if (s->State != ssOnline) continue;
        // The stream goes straight to Connect with a reconnect time of now and skips Delay, so the
        // next ConnectDue reports it at once.
        StopStationEncoder(*s);
        s->State = ssConnect;
        s->ClearReconnect();
        s->ReconnectTime = now;
    }
}

void OutLog(const String& text, TLog& log) {
    if (!text.empty()) log.Add(text);
}

void SynhroLog(const TLanguageTexts& texts, TStationRecord& s) {
    // exchange(false) hands the pending line over once, so two calls never write it twice.
    if (!s.LogPending.exchange(false)) return;
    int code = s.LastError;
    OutLog(code != 0 ? StationErrorLine(texts, code, s.ErrorCause(code), s.FailedStarts)
                     : StreamMessageText(texts, "StreamStartSucc", "Stream started successfully"),
           s.Log());
}

bool ShowStation(const TLanguageTexts& texts, TStationRecord& s, std::uint64_t now,
                 std::array<String, 7>& row, TMailQueue& mail) {
    SynhroLog(texts, s);
    String text;
    // A due mail is taken before the refresh check, so it is queued on every tick, not only when
    // the row is refreshed.
    if (TakeDueMail(s, now, text)) mail.Append(text);
    if (now < s.NextRefresh) return false;
    s.NextRefresh = now + 500;
    row = StationRowTexts(texts, s);
    return true;
}

void OnPlay(TStationRecord& s, std::uint64_t now) {
    s.ClearReconnect();
    s.ReconnectTime = now;
    s.State = ssConnect;
    s.ClearMail();
}

void OnStop(const TLanguageTexts& texts, TStationRecord& s) {
    // State first: a connection attempt under way sees it and undoes what it started.
    s.State = ssStop;
    StopStationEncoder(s);
    s.ClearMail();
    OutLog(StreamMessageText(texts, "ManualStop", "Stream stopped by user"), s.Log());
    // LastError and LogPending are cleared after the manual-stop line, so a line the connector
    // left pending is not written after it.
    s.LastError = 0;
    s.LogPending = false;
}

void ApplyStationEdit(TStationRecord& s, const TStationConfig& config) {
    bool changed = !(s.Config() == config);
    s.SetConfig(config);
    if (changed && s.State == ssOnline) s.Lost = true; // Lost := Lost or Changed
}

bool CanDelete(const TStationRecord& s) {
    return s.State == ssStop;
}

bool DeleteStream(const String& iniPath, TStationList& stations, int index) {
    TStationPtr s = stations.Items(index);
    // A null record from Items, or a stream not in Stop, leaves the list and the settings file
    // untouched and returns false.
    if (!s || !CanDelete(*s)) return false;
    StopStationEncoder(*s);
    return DeleteStation(iniPath, stations, index);
}

} // namespace vd
