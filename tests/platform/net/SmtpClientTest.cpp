// Mail against a real SMTP server (aiosmtpd) on loopback, with a throw-away certificate authority.
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <thread>

#include "platform/net/SmtpClient.h"
#include "platform/net/SmtpReply.h"
#include "platform/net/Socket.h"
#include "platform/net/WakePipe.h"
#include "tests/platform/net/TestKit.h"

using namespace vd::net;
using namespace vd::testkit;

namespace {

// A CA, a server certificate for localhost/127.0.0.1 signed by it, and one for another name.
void MakeCertificates(const TTempDir& d) {
    // Both server certificates come from the same key and signing request and differ only in
    // subjectAltName. other.pem therefore fails the name check for localhost, while srv.pem passes
    // for both localhost and 127.0.0.1. A failing ASSERT_EQ only returns from this helper.
    std::string p = d.Path();
    std::string cmd =
        "cd '" + p +
        "' && "
        "openssl req -x509 -newkey rsa:2048 -nodes -keyout ca.key -out ca.pem -days 2 -subj /CN=TestCA "
        "2>/dev/null && "
        "openssl req -newkey rsa:2048 -nodes -keyout srv.key -out srv.csr -subj /CN=localhost 2>/dev/null && "
        "printf 'subjectAltName=DNS:localhost,IP:127.0.0.1\\n' > san.ext && "
        "openssl x509 -req -in srv.csr -CA ca.pem -CAkey ca.key -CAcreateserial -out srv.pem -days 2 "
        "-extfile san.ext 2>/dev/null && "
        "printf 'subjectAltName=DNS:other.example\\n' > other.ext && "
        "openssl x509 -req -in srv.csr -CA ca.pem -CAkey ca.key -CAcreateserial -out other.pem -days 2 "
        "-extfile other.ext 2>/dev/null";
    ASSERT_EQ(Shell(cmd), 0);
}

class SmtpServer {
public:
    // Starts the Python server with the mail directory as its first argument and appends the extra
    // flags. It then waits for a first line "READY <port>" and parses the port from the text after
    // that 6-character prefix. The directory is created before launch so the server can write into
    // it.
    bool Start(const TTempDir& d, std::vector<std::string> extra) {
        std::vector<std::string> argv{"/usr/bin/python3", SourceDir() + "/tests/platform/net/smtp_server.py",
                                      d.File("mail")};
        std::filesystem::create_directories(d.File("mail"));
        argv.insert(argv.end(), extra.begin(), extra.end());
        if (!FProc.Start(argv)) return false;
        std::string line;
        // rfind(..., 0) == 0 is a prefix test. A missing or different first line counts as a
        // failed start.
        if (!FProc.ReadLine(line, SmtpReadyTimeoutMs) || line.rfind("READY ", 0) != 0) return false;
        Port = static_cast<std::uint16_t>(std::atoi(line.c_str() + 6));
        return true;
    }
    // Waits for the server to print this line.
    bool WaitLine(const std::string& want, int timeoutMs) {
        std::string line;
        // Lines that don't match are discarded. Each read may wait the full timeout, so the total
        // wait can exceed it while other lines keep arriving.
        while (FProc.ReadLine(line, timeoutMs))
            if (line == want) return true;
        return false;
    }
    // Stays 0 until Start has read the READY line.
    std::uint16_t Port = 0;

private:
    TChildProcess FProc;
};

TSmtpSettings Settings(const char* host, std::uint16_t port, bool ssl, bool auth, const char* user = "",
                       const char* pass = "") {
    TSmtpSettings s;
    s.Host = host;
    s.Port = port;
    s.Ssl = ssl;
    s.Auth = auth;
    s.User = user;
    s.Password = pass;
    return s;
}

TMailMessage Notification() {
    TMailMessage m;
    m.FromName = "Vendrill";
    m.FromAddress = "console@example.org";
    m.To = "Ops <ops@example.org>; second@example.org";
    m.Subject = "radio.example.org:8000";
    // The body carries a non-ASCII character and a line starting with ".", so the delivered text
    // shows both 8-bit content and dot stuffing.
    m.BodyLines = {"12:00:01 10.12.26", "Connection lost – Verbindung verloren", ".radio.example.org:8000"};
    return m;
}

class SmtpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The tests rely on the client taking its trust store from SSL_CERT_FILE, so the test CA
        // is trusted and later tests can swap the store.
        MakeCertificates(Dir);
        ::setenv("SSL_CERT_FILE", Dir.File("ca.pem").c_str(), 1);
    }
    void TearDown() override { ::unsetenv("SSL_CERT_FILE"); }
    // The server stores the nth received message as mail/<n>.eml. Polling stops after 5 seconds,
    // and an empty string makes the caller's find fail.
    std::string WaitMail(int n) {
        std::string path = Dir.File("mail/" + std::to_string(n) + ".eml");
        if (!WaitUntil([&] { return std::filesystem::exists(path); }, 5000)) return {};
        return ReadFile(path);
    }
    TTempDir Dir;
    TSmtpClient Client;
};

} // namespace

TEST_F(SmtpClientTest, PlainWithLoginDeliversUtf8Message) {
    SmtpServer server;
    ASSERT_TRUE(server.Start(Dir, {"--auth", "user", "secret"}));
    TSmtpSettings s = Settings("127.0.0.1", server.Port, false, true, "user", "secret");
    std::string error;
    ASSERT_TRUE(Client.Send(s, Notification(), error)) << error;
    std::string mail = WaitMail(1);
    EXPECT_NE(mail.find("X-Envelope-From: console@example.org"), std::string::npos) << mail;
    // Display names are stripped from the To list, and the bare addresses are joined by commas.
    EXPECT_NE(mail.find("X-Envelope-To: ops@example.org,second@example.org"), std::string::npos);
    EXPECT_NE(mail.find("From: Vendrill <console@example.org>"), std::string::npos);
    EXPECT_NE(mail.find("Sender: <console@example.org>"), std::string::npos);
    EXPECT_NE(mail.find("Subject: radio.example.org:8000"), std::string::npos);
    EXPECT_NE(mail.find("charset=utf-8"), std::string::npos);
    EXPECT_NE(mail.find("Connection lost \xE2\x80\x93 Verbindung verloren\r\n"), std::string::npos);
    // The dot-stuffed line arrives as written.
    EXPECT_NE(mail.find("\r\n.radio.example.org:8000"), std::string::npos);
}

TEST_F(SmtpClientTest, WrongPasswordIsALoginError) {
    SmtpServer server;
    ASSERT_TRUE(server.Start(Dir, {"--auth", "user", "secret"}));
    TSmtpSettings s = Settings("127.0.0.1", server.Port, false, true, "user", "wrong");
    std::string error;
    EXPECT_FALSE(Client.Send(s, Notification(), error));
    EXPECT_NE(error.find("login refused"), std::string::npos) << error;
    // The error text must carry both a readable reason and the server's reply code.
    EXPECT_NE(error.find("535"), std::string::npos) << error;
}

TEST_F(SmtpClientTest, ImplicitTlsWithTrustedCertificate) {
    SmtpServer server;
    ASSERT_TRUE(server.Start(Dir, {"--tls", Dir.File("srv.pem"), Dir.File("srv.key"), "--auth", "u", "p"}));
    // The certificate must match both a DNS name and an IP literal. The two sends produce message
    // files 1 and 2.
    for (const char* host : {"localhost", "127.0.0.1"}) {
        TSmtpSettings s = Settings(host, server.Port, true, true, "u", "p");
        std::string error;
        EXPECT_TRUE(Client.Send(s, Notification(), error)) << host << ": " << error;
    }
    EXPECT_NE(WaitMail(2).find("Verbindung"), std::string::npos);
}

TEST_F(SmtpClientTest, TlsRefusesWrongNameAndUnknownAuthority) {
    SmtpServer other;
    // other.pem is signed by the trusted CA with the same key, so only the name check can refuse
    // it.
    ASSERT_TRUE(other.Start(Dir, {"--tls", Dir.File("other.pem"), Dir.File("srv.key")}));
    TSmtpSettings s = Settings("localhost", other.Port, true, false);
    std::string error;
    EXPECT_FALSE(Client.Send(s, Notification(), error));
    EXPECT_NE(error.find("certificate refused"), std::string::npos) << error;

    ::setenv("SSL_CERT_FILE", Dir.File("srv.pem").c_str(), 1); // a store without our CA
    SmtpServer good;
    ASSERT_TRUE(good.Start(Dir, {"--tls", Dir.File("srv.pem"), Dir.File("srv.key")}));
    TSmtpSettings g = Settings("localhost", good.Port, true, false);
    EXPECT_FALSE(Client.Send(g, Notification(), error));
    EXPECT_NE(error.find("certificate refused"), std::string::npos) << error;
}

TEST_F(SmtpClientTest, UnreachableServerAndPlainClientOnTlsPortFail) {
    // Nothing listens on the free port, so the connect is refused at once. The 1-second read
    // timeout keeps the second case, with no greeting, short.
    TSmtpSettings s = Settings("127.0.0.1", static_cast<std::uint16_t>(FreePort()), false, false);
    s.ReadTimeoutMs = 1000;
    std::string error;
    EXPECT_FALSE(Client.Send(s, Notification(), error));
    EXPECT_EQ(error, "connection refused");
    SmtpServer tls;
    ASSERT_TRUE(tls.Start(Dir, {"--tls", Dir.File("srv.pem"), Dir.File("srv.key")}));
    s.Port = tls.Port;
    EXPECT_FALSE(Client.Send(s, Notification(), error)); // waits for a greeting that never comes
    EXPECT_FALSE(error.empty());
}

// A TLS peer that goes silent, in the handshake or after the greeting: another thread's cancel
// and the exchange's deadline scope end the send at once, not after the (long) read time-out.
TEST_F(SmtpClientTest, SilentTlsPeerHoldsNeitherCancelNorDeadline) {
    using Clock = std::chrono::steady_clock;
    SmtpServer greeter;
    ASSERT_TRUE(
        greeter.Start(Dir, {"--tls", Dir.File("srv.pem"), Dir.File("srv.key"), "--silent-after-greeting"}));
    // Port 0 lets the kernel choose the port, and the backlog is 10.
    TListenSocket mute; // the kernel takes the connection; nobody ever says a word
    std::string listenError;
    ASSERT_TRUE(mute.Listen("127.0.0.1", 0, 10, listenError)) << listenError;
    struct TCase {
        const char* Name;
        std::uint16_t Port;
        bool Greets;
    } cases[] = {{"silent in the handshake", mute.Port(), false},
                 {"silent after the greeting", greeter.Port, true}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TSmtpSettings s = Settings("localhost", c.Port, true, false);
        // A 20-second read timeout is far beyond the 3-second and 4.5-second limits checked below,
        // so meeting them shows the cancel or deadline ended the send.
        s.ReadTimeoutMs = 20000;
        TWakePipe cancel;
        std::atomic<bool> done{false};
        std::string error;
        std::thread sender([&] {
            // The scope is opened on the sending thread, so Send there watches the pipe that
            // cancel.Wake() makes readable.
            TCancelScope scope(cancel.ReadFd());
            EXPECT_FALSE(Client.Send(s, Notification(), error));
            done = true;
        });
        if (c.Greets) {
            // The server prints EHLO when it receives it, so the cancel lands after the greeting,
            // in the phase this case tests.
            EXPECT_TRUE(greeter.WaitLine("EHLO", 10000));
        }
        auto t0 = Clock::now();
        cancel.Wake();
        EXPECT_TRUE(WaitUntil([&] { return done.load(); }, 3000)) << "the cancel is held";
        sender.join();
        EXPECT_LT(Clock::now() - t0, std::chrono::seconds(3));

        t0 = Clock::now();
        {
            // The 1.5-second deadline covers the whole Send. The 4.5-second limit leaves slack,
            // and the error must say it timed out.
            TDeadlineScope whole(1500);
            EXPECT_FALSE(Client.Send(s, Notification(), error));
        }
        EXPECT_LT(Clock::now() - t0, std::chrono::milliseconds(4500)) << "the deadline is held";
        EXPECT_NE(error.find("timed out"), std::string::npos) << error;
    }
}

TEST(SmtpAddressList, SplitsAndStripsNames) {
    struct Case {
        const char* list;
        std::vector<std::string> want;
    } cases[] = {
        {"a@b.c", {"a@b.c"}},
        {" A <a@b.c> , d@e.f;g@h.i ", {"a@b.c", "d@e.f", "g@h.i"}},
        {"\"Last, First\" <x@y.z>", {"x@y.z"}},
        {"", {}},
        {"evil@x\r\nRCPT TO:<y@z>", {"y@z"}},
        {"evil@x\r\nDATA", {"evil@xDATA"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseAddressList(c.list), c.want) << c.list;
}

TEST(SmtpCompose, EncodesNonAsciiSubjectAndStuffsDots) {
    TMailMessage m;
    m.FromAddress = "f@x";
    m.To = "t@x";
    m.Subject = "Störung";
    m.BodyLines = {".", "a\rb"};
    // A fixed date string keeps the composed text the same on every run.
    std::string s = ComposeMail(m, "Thu, 10 Dec 2026 12:00:00 +0000");
    // A non-ASCII subject becomes a UTF-8 base64 encoded word.
    EXPECT_NE(s.find("Subject: =?UTF-8?B?U3TDtnJ1bmc=?=\r\n"), std::string::npos) << s;
    // A blank line ends the headers. A body line "." is doubled to "..", a bare CR splits a line
    // into two CRLF-ended lines, and the message ends with a lone ".".
    EXPECT_NE(s.find("\r\n\r\n..\r\na\r\nb\r\n.\r\n"), std::string::npos) << s;
}

TEST(SmtpReply, GathersMultiLineRepliesAndRejectsGarbage) {
    TSmtpReply r;
    // A hyphen after the code marks a continuation line and a space marks the last line, which
    // completes the reply.
    EXPECT_EQ(r.Feed("250-mail.example Hello"), TSmtpReply::TFeed::More);
    EXPECT_EQ(r.Feed("250-AUTH PLAIN LOGIN"), TSmtpReply::TFeed::More);
    EXPECT_EQ(r.Feed("250 8BITMIME"), TSmtpReply::TFeed::Done);
    EXPECT_EQ(r.Code(), 250);
    // Extension keywords and their parameters match regardless of case.
    EXPECT_TRUE(r.HasExtension("auth", "login"));
    EXPECT_FALSE(r.HasExtension("auth", "cram-md5"));
    EXPECT_TRUE(r.HasExtension("8bitmime"));
    // Rejected in turn: an empty line, a code of two digits, a non-numeric code, a code not
    // followed by a separator, and codes starting with 9 or 0.
    const char* bad[] = {"", "25", "abc text", "250x", "999 x", "099 y"};
    for (const char* b : bad) {
        TSmtpReply x;
        EXPECT_EQ(x.Feed(b), TSmtpReply::TFeed::Bad) << b;
    }
    TSmtpReply mixed;
    mixed.Feed("250-a");
    // A continuation line whose code differs from the first line makes the reply bad.
    EXPECT_EQ(mixed.Feed("251 b"), TSmtpReply::TFeed::Bad);
    TSmtpReply bare;
    // A bare three-digit code with no text is a complete one-line reply.
    EXPECT_EQ(bare.Feed("220"), TSmtpReply::TFeed::Done);
}
