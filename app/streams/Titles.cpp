#include "app/streams/Titles.h"

#include "app/core/Engine.h"
#include "app/core/StationList.h"
#include "app/streams/StreamConsole.h"
#include "app/streams/TitleSession.h"
#include "platform/audio/cast/CastApi.h"
#include "platform/rtl/SmallFile.h"
#include "platform/rtl/Utf8.h"

namespace vd {

namespace {

// The file said to be UTF-8 is read as UTF-8 only: a byte that starts no character shows as the
// replacement character (which the server gets as '?'), not as an ISO-8859-1 letter.
String StrictUtf8(const String& text) {
    if (IsValidUtf8(text)) return text;
    String out;
    for (std::size_t pos = 0; pos < text.size();) {
        std::size_t size = 0;
        const char32_t cp = Utf8Decode(text, pos, &size);
        if (size == 0) break;
        if (cp == 0xFFFD && size == 1)
            out += Utf8Encode(0xFFFD);
        else
            out.append(text, pos, size);
        pos += size;
    }
    return out;
}

} // namespace

TTitleSource::TTitleSource() = default;
TTitleSource::~TTitleSource() {
    FServer.Stop();
}

void TTitleSource::SetTitle(const String& title) {
    std::lock_guard<std::mutex> g(FLock);
    FCurrent = title;
    FNew = true;
}

bool TTitleSource::TakeNewTitle(String& title) {
    std::lock_guard<std::mutex> g(FLock);
    if (!FNew) return false;
    FNew = false;
    title = FCurrent;
    return true;
}

String TTitleSource::CurrentTitle() const {
    std::lock_guard<std::mutex> g(FLock);
    return FCurrent;
}

void TTitleSource::CheckUpdateTitle(std::uint64_t now, const TAppSettings& settings) {
    // No file named: nothing to open (an open that fails keeps the title just the same).
    if (now < FNextFileCheck || settings.TitleFile.empty()) return;
    FNextFileCheck = now + 500;
    // Never blocks the GUI thread: a pipe or device in the file's place is no title file, and a
    // file that cannot be read keeps the current title. A few bytes more than the title holds
    // show whether the cut falls inside a character.
    String text;
    if (ReadFileHead(settings.TitleFile, text, TitleFileBytes + 3) != 0) return;
    text = Utf8CutBytes(text.substr(0, text.find_first_of(String("\r\n\0", 3))), TitleFileBytes);
    // Unless the settings say the file is UTF-8, one that is not valid UTF-8 is ISO-8859-1 (the
    // cast reads it so).
    if (settings.TextUTF8) text = StrictUtf8(text);
    std::lock_guard<std::mutex> g(FLock);
    if (text != FCurrent) {
        FCurrent = text;
        FNew = true;
    }
}

String TTitleSource::ServePort(std::uint64_t now, const TAppSettings& settings) {
    {
        // Every tick: a connection that comes later takes the settings of its time, so a changed
        // password holds at once and the old one stops working.
        std::lock_guard<std::mutex> g(FLock);
        FPassword = settings.TitlePass;
        FAsString = settings.TitleAsString;
        FIpOnly = settings.TitleIPOnly;
        FIp = settings.TitleIP;
    }
    if (FServer.Active() && FOpenPort == settings.TitlePort) return String();
    if (FServer.Active()) FServer.Stop(); // the port changed
    if (now < FNextPortTry) return String();
    FNextPortTry = now + 3000;
    String error;
    net::TTcpServerOptions o;
    o.Port = static_cast<std::uint16_t>(settings.TitlePort);
    o.MaxClients = kMaxClients;
    o.MinServeMs = kMinServeMs;
    bool ok = settings.TitlePort > 0 && settings.TitlePort <= 65535 &&
              FServer.Start(
                  o, [this](net::TSocket& c) { ServeClient(c); }, error);
    if (ok) {
        FOpenPort = settings.TitlePort;
        FLastFailure.clear();
        return String();
    }
    String text =
        "Title port " + std::to_string(settings.TitlePort) + ": " + (error.empty() ? "invalid" : error);
    if (text == FLastFailure) return String(); // logged once per kind of failure
    FLastFailure = text;
    return text;
}

void TTitleSource::ServeClient(net::TSocket& client) {
    String password, ip;
    bool asString, ipOnly;
    {
        std::lock_guard<std::mutex> g(FLock);
        password = FPassword;
        asString = FAsString;
        ipOnly = FIpOnly;
        ip = FIp;
    }
    if (ipOnly && client.LocalAddress() != ip) return;
    TTitleSession session(password, asString);
    const int timeout = FClientTimeoutMs;
    // One deadline for the whole exchange: a client trickling a byte at a time gets no longer.
    net::TDeadlineScope whole(timeout);
    if (!client.SendAll(TTitleSession::Greeting(), timeout)) return;
    char buf[1024];
    for (;;) {
        long n = client.Recv(buf, sizeof buf, timeout);
        if (n <= 0) return;
        String reply;
        auto r = session.Feed(buf, static_cast<std::size_t>(n), reply);
        if (!reply.empty() && !client.SendAll(reply, timeout)) return;
        if (r == TTitleSession::TResult::Close) return;
        if (r == TTitleSession::TResult::Done) break;
    }
    if (!session.Title().empty()) SetTitle(session.Title());
}

void SendToStation(const std::vector<TStationPtr>& stations, const String& title,
                   const std::function<void(TStationRecord&, const String&)>& logLine) {
    String cut = CutText(title, StationTextLength);
    for (const TStationPtr& s : stations) {
        if (s->State != ssOnline) continue;
        s->PendingTitle.Set(cut);
        if (s->Config().Title == stmDisable) continue;
        s->TitledConnect = s->Connects; // this connection has the newest title now
        if (logLine) logLine(*s, "Title: " + cut);
    }
}

void SendTitleOnConnect(const std::vector<TStationPtr>& stations, const String& title,
                        const TLanguageTexts& texts,
                        const std::function<void(TStationRecord&, const String&)>& logLine) {
    const String cut = CutText(title, StationTextLength);
    for (const TStationPtr& s : stations) {
        if (s->State != ssOnline) continue;
        // With titles off the server keeps no title of ours: turned on, the stream gets the
        // current one at once, on the connection it has.
        if (s->Config().Title == stmDisable) {
            s->TitledConnect = 0;
            continue;
        }
        const std::uint32_t connects = s->Connects;
        if (s->TitledConnect == connects) continue;
        s->TitledConnect = connects;
        if (cut.empty()) continue;
        s->PendingTitle.Set(cut);
        SynhroLog(texts, *s); // the start's own line comes first
        if (logLine) logLine(*s, "Title: " + cut);
    }
}

bool TTitleSender::TitleSender(TStationRecord& s, std::uint64_t now) {
    String title = s.PendingTitle.Get();
    if (title.empty()) return true;
    {
        std::lock_guard<std::mutex> g(FLock);
        auto it = FRetryAt.find(&s);
        if (it != FRetryAt.end() && now < it->second) return false;
    }
    bool done = true;
    if (s.Config().Title != stmDisable) {
        std::uint32_t encoder = s.Encoder;
        // The UTF-8 title mode: the server reads this stream's titles in UTF-8, whatever its type.
        const std::uint32_t flags = s.Config().Title == stmUtf8 ? audio::AE_ENCODE_CAST_UTF8 : 0;
        done = encoder != 0 && audio::AE_Encode_CastSetTitle(encoder, title.c_str(), nullptr, flags);
    }
    std::lock_guard<std::mutex> g(FLock);
    if (!done) {
        FRetryAt[&s] = now + kRetryMs;
        return false;
    }
    FRetryAt.erase(&s);
    s.PendingTitle.ClearIf(title); // a newer title, set by the tick meanwhile, stays pending
    return true;
}

void TTitleSender::Pass() {
    std::uint64_t now = MillisecondClock();
    auto list = FStations.Snapshot();
    for (const TStationPtr& s : list)
        if (s->State == ssOnline && !s->Lost) TitleSender(*s, now);
    std::lock_guard<std::mutex> g(FLock);
    for (auto it = FRetryAt.begin(); it != FRetryAt.end();) { // forget streams that are gone
        bool present = false;
        for (const TStationPtr& s : list)
            present = present || s.get() == it->first;
        it = present ? std::next(it) : FRetryAt.erase(it);
    }
}

} // namespace vd
