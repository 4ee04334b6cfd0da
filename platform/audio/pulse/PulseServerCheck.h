#pragma once
// Whether a PulseAudio server answers, asked with a deadline. A server that is stopped (not gone)
// accepts a connection and never answers it: ALSA's plug-in, and any wait without a deadline,
// would hang on it for as long as it stays stopped.
#include <string>

namespace vd::audio {

enum class TServerAnswer { saAnswers, saGone, saSilent };

// The server's answer to a new connection ("" for the default server), waited for at most
// `timeoutMs`. A server that stays silent keeps that connection pending: the next question looks
// at it without waiting, so a stopped server costs the deadline once, however long it stays
// stopped, and answers again as soon as it runs. Safe from any thread.
TServerAnswer AskPulseServer(const std::string& server, int timeoutMs);

// Whether a server that did not answer before still does not: its pending connection is looked
// at without waiting, and no new one is made (a stopped server queues every connection it is
// offered, up to its limit). False when no question to it is pending. Safe from any thread.
bool PulseServerStaysSilent(const std::string& server);

// How long a server may take to answer a new connection.
constexpr int PulseAnswerTimeoutMs = 3000;

} // namespace vd::audio
