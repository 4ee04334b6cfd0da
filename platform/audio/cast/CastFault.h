#pragma once
// Why a cast could not start: the engine's error code whose text fits, and the cause in words the
// user can act on (the server's own answer, the system's words for a failed connection, the
// name that did not resolve).
#include <string>

#include "platform/net/Socket.h"

namespace vd::audio {

// A connection to where ("host:port") that could not be opened.
int ConnectFaultCode(net::TNetError error, const net::TConnectFault& fault, const std::string& host,
                     const std::string& where, int timeoutMs, std::string& cause);
// A send or receive of the handshake that failed once the connection stood.
int HandshakeFaultCode(net::TNetError error, const std::string& where, int timeoutMs, std::string& cause);
// An HTTP answer that refuses the stream: its start line and what its body begins with.
int HttpRefusalCode(int status, const std::string& startLine, const std::string& body, std::string& cause);
// The server's answer on one short printable line (40 characters at most): the start line without
// its protocol word, then the first line of the body when both fit ("401 Authentication
// Required", "403 Forbidden: Mountpoint in use").
std::string ServerAnswerText(const std::string& startLine, const std::string& body);

} // namespace vd::audio
