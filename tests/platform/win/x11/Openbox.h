#pragma once
// A real window manager (openbox) on a test's private X server, started by the test and ended
// with it. Its configuration is the test's own: click to focus and raise, and the keys that do
// what a user's desktop binds to the window manager (Alt+F10 toggles maximize, Alt+F9 iconifies,
// Alt+Space shows the window menu).
#include <string>
#include <sys/types.h>

namespace vd::test {

class OpenboxServer {
public:
    // Starts openbox on the display and waits (with a deadline) until it frames a new window.
    explicit OpenboxServer(const std::string& display);
    ~OpenboxServer();
    OpenboxServer(const OpenboxServer&) = delete;
    OpenboxServer& operator=(const OpenboxServer&) = delete;
    bool Running() const { return FPid > 0; }
    pid_t Pid() const { return FPid; }

private:
    pid_t FPid = -1;
    std::string FConfig; // the configuration file, removed at the end
};

} // namespace vd::test
