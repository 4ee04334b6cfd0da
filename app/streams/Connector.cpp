#include "app/streams/Connector.h"

#include <algorithm>

#include "app/core/ConsoleSettings.h"
#include "app/core/Engine.h"
#include "app/core/Language.h"
#include "app/core/StationList.h"
#include "app/core/StationStore.h"
#include "app/streams/EncoderLine.h"
#include "app/streams/Mailer.h"
#include "app/streams/StreamErrors.h"
#include "app/streams/StreamTexts.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/cast/CastApi.h"

namespace vd {

using namespace vd::audio;

namespace {
// Every cast's network and send time-outs: its own, passed with its parameters, so that no
// process-wide setting is written from this thread.
constexpr std::uint32_t kNetTimeoutMs = 10000;
constexpr std::uint32_t kCastTimeoutMs = 10000;
// Raw PCM in, and the encoder ends with the capture channel it was started on.
constexpr std::uint32_t kEncoderFlags = AE_ENCODE_AUTOFREE | AE_ENCODE_NOHEAD;
} // namespace

void TConnector::Pass() {
    std::uint64_t now = MillisecondClock();
    // A snapshot: a record deleted meanwhile stays alive until this pass is done.
    for (const TStationPtr& station : FStations.Snapshot())
        if (station->State == ssConnect) ConnectStation(*station, now);
}

void TConnector::ScheduleReconnect(TStationRecord& s) {
    std::int32_t retry = std::clamp<std::int32_t>(s.RetryCount, 0, 6);
    s.ReconnectTime = MillisecondClock() + static_cast<std::uint64_t>(retry) * 5000;
    s.RetryCount = retry + 1;
}

namespace {

void RecordError(TStationRecord& s, int code, const String& cause) {
    const std::uint32_t failures = s.FailedStarts.fetch_add(1) + 1;
    const bool causeChanged = s.SetErrorCause(code, cause);
    const bool codeChanged = s.LastError.exchange(code) != code;
    // A line for each new code or cause; the same one again after 2, 4, 8, ... failed starts in
    // a row, so that the log shows the retries going on and a day of them leaves a dozen lines.
    if (codeChanged || causeChanged || (failures & (failures - 1)) == 0) s.LogPending = true;
}

} // namespace

void RecordFailedAttempt(TStationRecord& s, std::uint64_t now, int code, const String& cause,
                         const TAppSettings& settings, const TLanguageTexts& texts) {
    if (s.State == ssStop) return;
    RecordError(s, code, cause);
    // Stop may come between the check above and the mail's lock: checked again under it.
    ScheduleMail(s, now, settings, texts, true);
}

void TConnector::Fail(TStationRecord& s, std::uint64_t now, bool encoderStarted) {
    const int code = AE_ErrorGetCode();
    RecordFailedAttempt(s, now, code == 0 ? AE_ERROR_UNKNOWN : code,
                        StationCastCause(s.Config(), AE_ErrorGetCause()), FSettings.Copy(),
                        *FLanguage.Texts());
    if (encoderStarted) StopStationEncoder(s, true);
    TStationState expected = ssConnect;
    if (encoderStarted) {
        if (s.State.load() == ssConnect) ScheduleReconnect(s);
        s.State.compare_exchange_strong(expected, ssDelay); // a Stop pressed meanwhile stays
    }
}

bool TConnector::StartCast(TStationRecord& s, std::uint32_t encoder, const TStationConfig& c,
                           const String& contentType) {
    if (c.Mode == smDirect) {
        // The last server's listeners all left when it was freed: counting starts afresh.
        s.Listeners = 0;
        s.MaxListeners = 0;
        std::uint32_t buffer = static_cast<std::uint32_t>(std::max(1, c.Buffer)) * 1024;
        return AE_Encode_ServerInit(encoder, std::to_string(c.Port).c_str(), buffer, buffer,
                                    AE_ENCODE_SERVER_META, ServerClientCallback, &s) != 0;
    }
    TAppSettings settings = FSettings.Copy();
    // The station texts go whatever the title mode: that decides titles only. They are UTF-8
    // here; the cast gives each server the set it reads, UTF-8 when the settings say so.
    String headers = ShoutcastHeaders(c, settings);
    return AE_Encode_CastInit(encoder, StationServerAddress(s).c_str(), StationServerPassword(s).c_str(),
                              contentType.c_str(), settings.InfoName.c_str(), settings.InfoURL.c_str(),
                              settings.InfoGenre.c_str(), settings.InfoDesc.c_str(),
                              headers.empty() ? nullptr : headers.c_str(),
                              static_cast<std::uint32_t>(std::max(0, c.Bitrate)), c.Public, kNetTimeoutMs,
                              kCastTimeoutMs, settings.InfoUTF8 ? AE_ENCODE_CAST_UTF8 : 0);
}

void TConnector::ConnectStation(TStationRecord& s, std::uint64_t now) {
    std::uint32_t channel = FChannel ? FChannel() : 0;
    if (channel == 0 || now < s.ReconnectTime) return;
    TStationConfig c = s.Config();
    TAppSettings settings = FSettings.Copy();
    TEncoderLine line = EncoderCommandLine(c, settings.Sample);
    s.NextPoll = now + 10000;
    s.NextRefresh = now + 500;
    s.BytesSent = 0;
    // A missing encoder program stops the stream like a failed start, with a log line naming it.
    const bool runnable = line.MissingProgram.empty();
    std::uint32_t encoder =
        runnable ? AE_Encode_Start(channel, line.CommandLine.c_str(), kEncoderFlags, EncoderCallback, &s) : 0;
    if (runnable && encoder == 0 && AE_ErrorGetCode() == AE_ERROR_HANDLE &&
        (FChannel ? FChannel() : 0) != channel)
        return; // the capture restarted meanwhile: the stream stays in Connect for the new channel
    if (encoder == 0) {
        RecordError(s, runnable ? AE_ErrorGetCode() : EncoderMissingError(line.MissingProgram), String());
        s.LogPending = true;
        TStationState expected = ssConnect;
        s.State.compare_exchange_strong(expected, ssStop);
        ScheduleMail(s, now, settings, *FLanguage.Texts());
        return;
    }
    s.Encoder = encoder;
    s.Channel = channel; // before Online: a loss of this capture found meanwhile still finds it
    bool started;
    try {
        started = s.State == ssConnect && StartCast(s, encoder, c, line.ContentType);
    } catch (...) {
        // What this attempt started ends with it; the stream tries again after its back-off.
        StopStationEncoder(s, true);
        TStationState expected = ssConnect;
        if (s.State.compare_exchange_strong(expected, ssDelay)) ScheduleReconnect(s);
        throw;
    }
    if (!started) {
        Fail(s, now, true);
        return;
    }
    s.ClearReconnect();
    s.NextRefresh = now + 250;
    s.NextPoll = now + 10000;
    s.SetErrorCause(0, String());
    s.LastError = 0;
    s.LogPending = true;
    ScheduleMail(s, now, settings, *FLanguage.Texts());
    AE_Encode_SetNotify(encoder, NotifyCallback, &s);
    s.Connects.fetch_add(1); // before Online: the tick gives this connection the current title
    TStationState expected = ssConnect;
    if (!s.State.compare_exchange_strong(expected, ssOnline)) {
        // Stop was pressed while we connected: nothing may keep running.
        StopStationEncoder(s);
        s.LogPending = false;
        return;
    }
    // A cast that died before the notify was set is not lost on us.
    if (!AE_Encode_CastIsAlive(encoder)) NotifyCallback(encoder, AE_ENCODE_NOTIFY_CAST, &s);
}

void StopStationEncoder(TStationRecord& s, bool keepBackOff) {
    std::uint32_t encoder = s.Encoder.exchange(0);
    if (encoder != 0) {
        AE_Encode_CastFree(encoder);
        AE_Encode_Stop(encoder);
    }
    if (!keepBackOff) s.ClearReconnect();
}

void EncoderCallback(std::uint32_t, std::uint32_t, const void*, std::uint32_t length, void* user) {
    auto* s = static_cast<TStationRecord*>(user);
    if (s->State == ssOnline) s->BytesSent += length;
}

void NotifyCallback(std::uint32_t, std::uint32_t status, void* user) {
    int code;
    switch (status) {
    case AE_ENCODE_NOTIFY_ENCODER:
        code = seErrorInEncoder;
        break;
    case AE_ENCODE_NOTIFY_CAST:
        code = seConnectionDied;
        break;
    case AE_ENCODE_NOTIFY_CAST_TIMEOUT:
        code = seCastTimeout;
        break;
    case AE_ENCODE_NOTIFY_SERVER_SPACE:
        code = seQueueOutSpace;
        break;
    case AE_ENCODE_NOTIFY_FREE:
        code = seEncoderFreed;
        break;
    default:
        return;
    }
    auto* s = static_cast<TStationRecord*>(user);
    if (s->State != ssOnline) return;
    s->LastError = code;
    s->LogPending = true;
    s->Lost = true;
}

bool ServerClientCallback(std::uint32_t, bool connect, const char* client, const char*, void* user) {
    auto* s = static_cast<TStationRecord*>(user);
    if (!connect) {
        s->Listeners.fetch_sub(1);
        return true;
    }
    if (!MatchAllowedAddress(client ? client : "", s->Config().AllowIP)) return false;
    std::int32_t now = s->Listeners.fetch_add(1) + 1;
    std::int32_t max = s->MaxListeners.load();
    while (now > max && !s->MaxListeners.compare_exchange_weak(max, now)) {
    }
    return true;
}

} // namespace vd
