#include "app/streams/Mailer.h"

#include <algorithm>

#include "app/core/Engine.h"
#include "app/core/Log.h"
#include "app/streams/StreamTexts.h"
#include "platform/net/SmtpClient.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/Utf8.h"

namespace vd {

void TMailQueue::Append(const String& text) {
    std::lock_guard<std::mutex> g(FLock);
    FItems.push_back({FNextId++, text, false});
}

void TMailQueue::AddTest(const String& text) {
    std::lock_guard<std::mutex> g(FLock);
    auto at = FItems.begin();
    while (at != FItems.end() && at->Test)
        ++at;
    FItems.insert(at, {FNextId++, text, true});
}

void TMailQueue::Clear() {
    std::lock_guard<std::mutex> g(FLock);
    FItems.clear();
}

bool TMailQueue::Front(String& text, std::uint64_t& id, bool* test) const {
    std::lock_guard<std::mutex> g(FLock);
    if (FItems.empty()) return false;
    id = FItems.front().Id;
    text = FItems.front().Text;
    if (test) *test = FItems.front().Test;
    return true;
}

void TMailQueue::Remove(std::uint64_t id) {
    std::lock_guard<std::mutex> g(FLock);
    for (auto it = FItems.begin(); it != FItems.end(); ++it) {
        if (it->Id == id) {
            FItems.erase(it);
            return;
        }
    }
}

int TMailQueue::Count() const {
    std::lock_guard<std::mutex> g(FLock);
    return static_cast<int>(FItems.size());
}

void TMailStatus::Set(const String& text, bool test) {
    std::lock_guard<std::mutex> g(FLock);
    TSlot& slot = test ? FTest : FNotice;
    slot.Text = text;
    slot.Changed = true;
}

bool TMailStatus::Take(TSlot& slot, String& text) {
    std::lock_guard<std::mutex> g(FLock);
    if (!slot.Changed) return false;
    slot.Changed = false;
    text = slot.Text;
    return true;
}

String MailStreamText(const TLanguageTexts& texts, const TStationRecord& station, const String& name,
                      std::size_t room) {
    const String place = StationPlaceText(texts, station);
    const String whole = name.empty() ? place : place + " (" + name + ")";
    if (Utf8Length(whole) <= room) return whole;
    const std::size_t placeChars = Utf8Length(place);
    constexpr std::size_t Brackets = 3; // " (" and ")"
    if (!name.empty() && placeChars + Brackets < room)
        return place + " (" + Utf8Left(name, room - placeChars - Brackets) + ")";
    return Utf8Left(place, room);
}

void ComposeMailText(const TLanguageTexts& texts, const String& message, TStationRecord& station,
                     const String& name) {
    const String date = FormatDateTime(texts.GetConstant("FormatDateTime", "HH:NN:SS DD.MM.YY"), Now());
    // The message and the stream share what the date and the two separators leave. The cause is
    // what the mail is for: it stays whole (as long as a log line) and the stream gives way, its
    // name first; only an address too long to leave the cause its floor takes from the cause.
    const std::size_t fixed = Utf8Length(date) + 2;
    const std::size_t room = fixed < StationTextLength ? StationTextLength - fixed : 0;
    const String cause = Utf8Left(message, TLog::MaxTextLength);
    const std::size_t causeLength = Utf8Length(cause);
    const std::size_t floor = std::min({causeLength, MailCauseMinLength, room});
    const std::size_t place = std::min(Utf8Length(StationPlaceText(texts, station)), room - floor);
    const String stream = MailStreamText(texts, station, name, room - std::min(causeLength, room - place));
    const String text = date + "\r" + Utf8Left(cause, room - Utf8Length(stream)) + "\r" + stream;
    station.MailText.Set(CutText(text, StationTextLength));
}

namespace {

// The error notification's step; the caller holds the stream's MailLock.
void ArmFailureMail(TStationRecord& s, std::uint64_t now, const TAppSettings& settings,
                    const TLanguageTexts& texts, const String& message) {
    if (s.MailErrorState) return;
    s.MailErrorState = true;
    if (s.MailDeadline != 0) {
        s.MailDeadline = 0; // the restore notification had not gone yet: neither goes
    } else if (settings.TimeRestore >= 1) {
        // The error notification waits TimeRestore: a quick recovery cancels it.
        ComposeMailText(texts, message, s, settings.InfoName);
        s.MailDeadline = now + static_cast<std::uint64_t>(settings.TimeRestore) * 1000;
    }
}

} // namespace

void ScheduleFailureMail(TStationRecord& s, std::uint64_t now, const TAppSettings& settings,
                         const TLanguageTexts& texts, const String& message) {
    std::lock_guard<std::mutex> lock(s.MailLock);
    ArmFailureMail(s, now, settings, texts, message);
}

void ScheduleMail(TStationRecord& s, std::uint64_t now, const TAppSettings& settings,
                  const TLanguageTexts& texts, bool unlessStopped) {
    const int code = s.LastError;
    std::lock_guard<std::mutex> lock(s.MailLock);
    // Stop sets the state before it clears the mail under this lock: seen here, the clear has
    // come or will come after, and nothing armed now may outlive it.
    if (unlessStopped && s.State == ssStop) return;
    if (code != 0 && !s.MailErrorState) {
        // The cause as the log line has it, without the attempt count.
        ArmFailureMail(s, now, settings, texts, StationErrorLine(texts, code, s.ErrorCause(code), 1));
    } else if (code == 0 && s.MailErrorState) {
        s.MailErrorState = false;
        if (s.MailDeadline != 0) {
            s.MailDeadline = 0;
        } else if (settings.TimeError >= 1) {
            ComposeMailText(texts, "Restore stream", s, settings.InfoName);
            s.MailDeadline = now + static_cast<std::uint64_t>(settings.TimeError) * 1000;
        }
    }
}

bool TakeDueMail(TStationRecord& s, std::uint64_t now, String& text) {
    const std::uint64_t armed = s.MailDeadline;
    if (armed == 0 || now < armed) return false; // the usual tick: nothing due, no lock
    std::lock_guard<std::mutex> lock(s.MailLock);
    const std::uint64_t deadline = s.MailDeadline;
    if (deadline == 0 || now < deadline) return false; // cancelled or armed anew meanwhile
    s.MailDeadline = 0;
    text = s.MailText.Get();
    return !text.empty();
}

bool SendMail(const String& text, const TAppSettings& settings, TMailStatus& status, bool test) {
    if (!settings.EMail) return true;
    if (settings.SendTo.empty()) {
        // A notification goes nowhere and is dropped; a test says so, or an earlier test's
        // success would stand for one that was never sent.
        if (test) status.Set(MailNoRecipientText, true);
        return true;
    }
    net::TMailMessage m;
    m.FromName = "Vendrill";
    m.FromAddress = settings.From;
    m.To = settings.SendTo;
    int parts = CountTokens(text, '\r');
    m.Subject = parts >= 3 ? GetToken(text, 3, '\r') : String("Vendrill notification");
    for (int i = 1; i <= parts; ++i)
        m.BodyLines.push_back(GetToken(text, i, '\r')); // the code page is UTF-8
    net::TSmtpSettings smtp;
    smtp.Host = settings.Host;
    smtp.Port = static_cast<std::uint16_t>(settings.Port);
    smtp.Ssl = settings.SSL;
    smtp.Auth = settings.Auth;
    smtp.User = settings.User;
    smtp.Password = settings.Password;
    status.Set("Connect", test);
    String error;
    net::TSmtpClient client;
    bool sent = client.Send(smtp, m, error, [&] { status.Set("Sending", test); });
    if (sent)
        status.Set(test ? "The test message sended. Check EMail" : "", test);
    else
        status.Set(client.ConnectTimedOut() ? String("Timeout") : "Error: " + error, test);
    return sent || test; // a test message is never retried
}

void TEmailer::Pass() {
    String text;
    std::uint64_t id = 0;
    bool test = false;
    if (!FQueue.Front(text, id, &test)) return;
    if (test) {
        SendMail(text, FSettings.Copy(), FStatus, true); // tried once, whatever the outcome
        FQueue.Remove(id);
        return;
    }
    if (MillisecondClock() < NextTry) return;
    if (SendMail(text, FSettings.Copy(), FStatus)) {
        FQueue.Remove(id);
        FAttempt = 0;
        NextTry = 0;
    } else {
        if (FAttempt < 7) ++FAttempt;
        NextTry = MillisecondClock() + static_cast<std::uint64_t>(kWaits[FAttempt]) * 1000;
    }
}

} // namespace vd
