/*
 * Sends one mail over SMTP. Send connects, wraps the socket in a plain or TLS transport, and
 * drives the greeting, EHLO or HELO, optional AUTH LOGIN, MAIL FROM, one RCPT TO per address,
 * DATA, the message and QUIT through TConversation, which writes each command and reads one reply
 * of an expected class. ComposeMail builds the headers and the dot-stuffed body, and
 * ParseAddressList extracts the bare addresses used both for RCPT TO and for the To header.
 */
#include "platform/net/SmtpClient.h"

#include <ctime>
#include <unistd.h>

#include "platform/net/SmtpReply.h"
#include "platform/net/SmtpTransport.h"
#include "platform/net/TextCodec.h"

namespace vd::net {

namespace {

bool IsAscii(const std::string& s) {
    // Control characters count as not plain too, so such a value is encoded rather than sent raw.
    for (unsigned char c : s)
        if (c >= 0x80 || c < 0x20) return false;
    return true;
}

// A header value: plain when it is printable ASCII, else an RFC 2047 encoded word.
std::string HeaderText(const std::string& s) {
    return IsAscii(s) ? s : "=?UTF-8?B?" + Base64Encode(s) + "?=";
}

class TConversation {
public:
    explicit TConversation(TSmtpTransport& t) : FT(t) {}

    // Reads one reply; true when its code is one of the expected class (2 or 3).
    bool Expect(int klass, std::string& error) {
        // Lines accumulate until Feed reports Done, so a multi-line reply counts as one.
        FReply.Reset();
        std::string line;
        for (;;) {
            if (!FT.ReadLine(line, error)) return false;
            auto r = FReply.Feed(line);
            if (r == TSmtpReply::TFeed::Bad) {
                error = "unexpected server reply: " + line.substr(0, 80);
                return false;
            }
            if (r == TSmtpReply::TFeed::Done) break;
        }
        // The class is the hundreds digit, e.g. 354 after DATA is class 3.
        if (FReply.Code() / 100 != klass) {
            error = std::to_string(FReply.Code()) + " " + FReply.Text();
            return false;
        }
        return true;
    }
    bool Command(const std::string& cmd, int klass, std::string& error) {
        // The reply is read before the next command is written, keeping commands and replies in
        // step.
        return FT.Write(cmd + "\r\n", error) && Expect(klass, error);
    }
    const TSmtpReply& Reply() const { return FReply; }

private:
    TSmtpTransport& FT;
    TSmtpReply FReply;
};

std::string DateHeaderNow() {
    char buf[64];
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    ::localtime_r(&t, &tm);
    std::strftime(buf, sizeof buf, "%a, %d %b %Y %H:%M:%S %z", &tm);
    return buf;
}

std::string LocalHostName() {
    char buf[256] = {};
    // One byte is held back so the buffer stays terminated even if the name is cut short.
    if (::gethostname(buf, sizeof buf - 1) != 0 || !buf[0]) return "localhost";
    return OneLine(buf);
}

} // namespace

// Commas and semicolons outside double quotes separate entries, and text inside angle brackets
// wins over a display name, e.g. "\"Sales, EU\" <s@x>; k@y" gives s@x and k@y.
std::vector<std::string> ParseAddressList(const std::string& list) {
    std::vector<std::string> out;
    std::string item;
    auto flush = [&] {
        std::string a = TrimSpaces(item);
        item.clear();
        auto lt = a.find('<');
        if (lt != std::string::npos) {
            auto gt = a.find('>', lt);
            a = TrimSpaces(a.substr(lt + 1, gt == std::string::npos ? std::string::npos : gt - lt - 1));
        }
        a = OneLine(a);
        if (!a.empty()) out.push_back(a);
    };
    bool quoted = false;
    for (char c : list) {
        // The quote character itself is still kept in item.
        if (c == '"') quoted = !quoted;
        if (!quoted && (c == ',' || c == ';'))
            flush();
        else
            item += c;
    }
    flush();
    return out;
}

std::string ComposeMail(const TMailMessage& m, const std::string& dateHeader) {
    std::string from = OneLine(m.FromAddress);
    std::string s;
    s += "From: " + (m.FromName.empty() ? "" : HeaderText(OneLine(m.FromName)) + " ") + "<" + from + ">\r\n";
    s += "Sender: <" + from + ">\r\n";
    std::string to;
    for (const auto& a : ParseAddressList(m.To))
        to += (to.empty() ? "" : ", ") + std::string("<") + a + ">";
    s += "To: " + to + "\r\n";
    s += "Subject: " + HeaderText(OneLine(m.Subject)) + "\r\n";
    s += "Date: " + OneLine(dateHeader) + "\r\n";
    s += "MIME-Version: 1.0\r\n";
    s += "Content-Type: text/plain; charset=utf-8\r\n";
    s += "Content-Transfer-Encoding: 8bit\r\n\r\n";
    for (const auto& raw : m.BodyLines) {
        // A body part may hold line breaks of its own: each becomes a line, dot-stuffed.
        std::string line;
        // Running to raw.size() inclusive flushes the last line even without a final break; an
        // empty part still yields one empty line.
        for (std::size_t i = 0; i <= raw.size(); ++i) {
            if (i < raw.size() && raw[i] != '\r' && raw[i] != '\n') {
                line += raw[i];
                continue;
            }
            // A leading dot is doubled so the server does not take the line as the end of data.
            if (!line.empty() && line[0] == '.') line.insert(0, ".");
            s += line + "\r\n";
            line.clear();
            // CR LF counts as one break; a lone CR or LF also breaks, and two breaks in a row give
            // an empty line.
            if (i + 1 < raw.size() && raw[i] == '\r' && raw[i + 1] == '\n') ++i;
        }
    }
    s += ".\r\n";
    return s;
}

bool TSmtpClient::Send(const TSmtpSettings& cfg, const TMailMessage& message, std::string& error,
                       const std::function<void()>& onConnected) {
    // Reset on each call so ConnectTimedOut describes only this attempt.
    FConnectTimedOut = false;
    auto rcpts = ParseAddressList(message.To);
    if (rcpts.empty()) {
        error = "no recipient";
        return false;
    }
    TNetError netError = TNetError::None;
    TSocket socket = TSocket::Connect(cfg.Host, cfg.Port, cfg.ConnectTimeoutMs, netError);
    if (!socket.Valid()) {
        FConnectTimedOut = netError == TNetError::Timeout;
        // Short: the settings window shows it in a small field beside the host and port it is about.
        error = NetErrorText(netError);
        return false;
    }
    if (onConnected) onConnected();
    std::unique_ptr<TSmtpTransport> transport =
        cfg.Ssl ? MakeTlsTransport(std::move(socket), cfg.Host, cfg.ReadTimeoutMs, error)
                : MakePlainTransport(std::move(socket), cfg.ReadTimeoutMs);
    // A null transport ends the send; only the TLS factory is given error to fill.
    if (!transport) return false;

    TConversation c(*transport);
    // The server's greeting must be class 2 before anything is sent.
    if (!c.Expect(2, error)) return false;
    if (!c.Command("EHLO " + LocalHostName(), 2, error)) {
        if (!c.Command("HELO " + LocalHostName(), 2, error)) return false;
    }
    if (cfg.Auth) {
        // User name and password each go base64-encoded in answer to a class 3 prompt; the
        // password must then bring class 2.
        if (!c.Command("AUTH LOGIN", 3, error) || !c.Command(Base64Encode(cfg.User), 3, error) ||
            !c.Command(Base64Encode(cfg.Password), 2, error)) {
            error = "login refused: " + error;
            return false;
        }
    }
    if (!c.Command("MAIL FROM:<" + OneLine(message.FromAddress) + ">", 2, error)) return false;
    for (const auto& r : rcpts)
        if (!c.Command("RCPT TO:<" + r + ">", 2, error)) return false;
    if (!c.Command("DATA", 3, error)) return false;
    // The composed text already ends with the lone-dot line, so the reply read next is the
    // server's verdict on the message.
    if (!transport->Write(ComposeMail(message, DateHeaderNow()), error) || !c.Expect(2, error)) return false;
    std::string ignored;
    // The message is already accepted, so a failed QUIT does not change the result.
    c.Command("QUIT", 2, ignored);
    return true;
}

} // namespace vd::net
