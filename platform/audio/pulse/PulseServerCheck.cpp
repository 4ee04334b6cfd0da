#include "platform/audio/pulse/PulseServerCheck.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <pulse/context.h>
#include <pulse/mainloop.h>

namespace vd::audio {
namespace {

using TClock = std::chrono::steady_clock;

// A pending connection that stirs is given this long to finish: a running server answers each
// step of it within a few milliseconds.
constexpr int PendingLookMs = 50;

// libpulse gives up on a connection that has had no answer for 30 s; a new one would then queue
// behind it on the stopped server, one more each time. With the loop's timers off the connection
// waits for as long as it is kept, and the one who asks keeps the deadline. (The loop's own table
// is changed: libpulse checks that its events' callbacks come from the table it was given.)
void TurnTimersOff(pa_mainloop_api* api) {
    static const auto timeNew = api->time_new; // the same functions for every pa_mainloop
    static const auto timeRestart = api->time_restart;
    api->time_new = [](pa_mainloop_api* a, const timeval*, pa_time_event_cb_t cb, void* user) {
        return timeNew(a, nullptr, cb, user);
    };
    api->time_restart = [](pa_time_event* e, const timeval*) { timeRestart(e, nullptr); };
}

// One connection to a server on a main loop of its own, driven only by whoever asks.
class TServerCall {
public:
    explicit TServerCall(const std::string& server) : FLoop(pa_mainloop_new()) {
        if (!FLoop) return;
        pa_mainloop_api* api = pa_mainloop_get_api(FLoop);
        TurnTimersOff(api);
        FContext = pa_context_new(api, program_invocation_short_name);
        if (FContext && pa_context_connect(FContext, server.empty() ? nullptr : server.c_str(),
                                           PA_CONTEXT_NOFLAGS, nullptr) < 0)
            DropContext();
    }
    ~TServerCall() {
        DropContext();
        if (FLoop) pa_mainloop_free(FLoop);
    }
    TServerCall(const TServerCall&) = delete;
    TServerCall& operator=(const TServerCall&) = delete;

    TServerAnswer Await(int timeoutMs) {
        const auto deadline = TClock::now() + std::chrono::milliseconds(timeoutMs);
        for (;;) {
            if (!FContext) return TServerAnswer::saGone;
            const pa_context_state_t state = pa_context_get_state(FContext);
            if (state == PA_CONTEXT_READY) return TServerAnswer::saAnswers;
            if (!PA_CONTEXT_IS_GOOD(state)) return TServerAnswer::saGone;
            const auto left =
                std::chrono::duration_cast<std::chrono::microseconds>(deadline - TClock::now()).count();
            if (left <= 0) return TServerAnswer::saSilent;
            if (pa_mainloop_prepare(FLoop, static_cast<int>(std::min<long long>(left, 10'000'000))) < 0 ||
                pa_mainloop_poll(FLoop) < 0 || pa_mainloop_dispatch(FLoop) < 0)
                return TServerAnswer::saGone;
        }
    }

    // What came on a pending connection, taken without waiting; only when something came (the
    // server runs again) is the rest waited for, so a server that stays silent costs nothing.
    TServerAnswer Look(int timeoutMs) {
        if (!FContext) return TServerAnswer::saGone;
        const int dispatched = pa_mainloop_iterate(FLoop, 0, nullptr);
        if (dispatched < 0) return TServerAnswer::saGone;
        return Await(dispatched > 0 ? timeoutMs : 0);
    }

private:
    void DropContext() {
        if (!FContext) return;
        pa_context_disconnect(FContext);
        pa_context_unref(FContext);
        FContext = nullptr;
    }

    pa_mainloop* FLoop;
    pa_context* FContext = nullptr;
};

// The connections to servers that have not answered yet, by server.
struct TPendingCalls {
    std::mutex Lock;
    std::map<std::string, std::unique_ptr<TServerCall>> Calls;
};

TPendingCalls& PendingServerCalls() {
    static TPendingCalls pending;
    return pending;
}

} // namespace

bool PulseServerStaysSilent(const std::string& server) {
    TPendingCalls& pending = PendingServerCalls();
    std::lock_guard lock(pending.Lock);
    const auto it = pending.Calls.find(server);
    if (it == pending.Calls.end()) return false;
    if (it->second->Look(PendingLookMs) == TServerAnswer::saSilent) return true;
    pending.Calls.erase(it);
    return false;
}

TServerAnswer AskPulseServer(const std::string& server, int timeoutMs) {
    TPendingCalls& pending = PendingServerCalls();
    std::lock_guard lock(pending.Lock);
    if (auto it = pending.Calls.find(server); it != pending.Calls.end()) {
        const TServerAnswer answer = it->second->Look(std::min(timeoutMs, PendingLookMs));
        if (answer == TServerAnswer::saSilent) return answer;
        pending.Calls.erase(it);
        if (answer == TServerAnswer::saAnswers) return answer;
        // Gone meanwhile: another server may listen there now.
    }
    auto call = std::make_unique<TServerCall>(server);
    const TServerAnswer answer = call->Await(timeoutMs);
    if (answer == TServerAnswer::saSilent) pending.Calls[server] = std::move(call);
    return answer;
}

} // namespace vd::audio
