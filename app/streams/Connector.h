#pragma once
// The connector thread: starts every stream in Connect whose reconnect time has come (encoder,
// then the server cast or the own port), with a back-off after failures. Also the engine's
// callbacks for a running stream and the routine that stops a stream's encoder.
#include <cstdint>
#include <functional>

#include "app/core/AppSettings.h"
#include "app/core/LanguageTexts.h"
#include "app/core/StationList.h"
#include "app/core/StationRecord.h"
#include "app/streams/WorkerThread.h"
#include "platform/rtl/String.h"

namespace vd {

class TConsoleSettings;
class TLanguage;

class TConnector {
public:
    // Tells the capture channel (0 while capture does not run).
    using TChannelSource = std::function<std::uint32_t()>;

    // A pass walks a snapshot of stations; the language gives the texts of the mails a failure or
    // a recovery arms; the settings are read through copies. All outlive the connector.
    TConnector(const TStationList& stations, const TLanguage& language, const TConsoleSettings& settings,
               TChannelSource channel)
        : FStations(stations), FLanguage(language), FSettings(settings), FChannel(std::move(channel)),
          FWorker(std::chrono::milliseconds(250), [this] { Pass(); }) {}

    void Start() { FWorker.Start(); } // the first tick resumes the thread
    // The tick wakes it when a stream in Connect is due, so the thread sleeps while none is.
    void Wake() { FWorker.Wake(); }
    void Terminate() { FWorker.Terminate(); }
    void WaitFor() { FWorker.WaitFor(); }
    bool Running() const { return FWorker.Running(); }

    // One connection attempt; public for the tests (the thread calls it for streams in Connect).
    void ConnectStation(TStationRecord& station, std::uint64_t now);
    static void ScheduleReconnect(TStationRecord& station);

private:
    void Pass();
    bool StartCast(TStationRecord& station, std::uint32_t encoder, const TStationConfig& config,
                   const String& contentType);
    void Fail(TStationRecord& station, std::uint64_t now, bool encoderStarted);

    const TStationList& FStations;
    const TLanguage& FLanguage;
    const TConsoleSettings& FSettings;
    TChannelSource FChannel;
    TWorkerThread FWorker; // last: stopped before the members its passes use go
};

// A failed attempt's code and cause, kept for the stream's log line, and its error mail; nothing
// for a stream the user stopped, also when Stop comes in the middle: the mail step reads the
// state again under the lock that Stop clears the mail under.
void RecordFailedAttempt(TStationRecord& station, std::uint64_t now, int code, const String& cause,
                         const TAppSettings& settings, const TLanguageTexts& texts);

// Stops the stream's encoder (its cast or own port first, so that every listener's leave is
// counted) and clears the reconnect group. keepBackOff keeps ReconnectTime and RetryCount.
void StopStationEncoder(TStationRecord& station, bool keepBackOff = false);

// The engine's callbacks; user is the station record.
void EncoderCallback(std::uint32_t handle, std::uint32_t channel, const void* buffer, std::uint32_t length,
                     void* user);
void NotifyCallback(std::uint32_t handle, std::uint32_t status, void* user);
bool ServerClientCallback(std::uint32_t handle, bool connect, const char* client, const char* headers,
                          void* user);

} // namespace vd
