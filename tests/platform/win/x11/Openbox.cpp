/*
 * Starts an openbox window manager on a test's X display with a configuration written to a
 * temporary file, and waits until it really manages windows. The constructor writes the file, then
 * forks and execs openbox with its output silenced. It then waits up to 15 s for the root's
 * check-window property (Managing) and after that for openbox to frame a probe window (Framing).
 * FPid is set only when both checks pass; otherwise the child is killed and reaped. The destructor
 * ends the child and removes the file.
 */
#include "Openbox.h"

#include "tests/support/DieWithParent.h"
#include "tests/support/WaitUntil.h"

#include <X11/Xlib.h>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vd::test {

namespace {

// One desktop, new windows take the focus, a click focuses and raises, and three Alt key bindings
// for the tests to press.
const char* const Config = R"(<?xml version="1.0"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <focus><focusNew>yes</focusNew><followMouse>no</followMouse></focus>
  <desktops><number>1</number></desktops>
  <keyboard>
    <keybind key="A-F10"><action name="ToggleMaximize"/></keybind>
    <keybind key="A-F9"><action name="Iconify"/></keybind>
    <keybind key="A-space"><action name="ShowMenu"><menu>client-menu</menu></action></keybind>
  </keyboard>
  <mouse>
    <context name="Client">
      <mousebind button="Left" action="Press"><action name="Focus"/><action name="Raise"/></mousebind>
    </context>
  </mouse>
</openbox_config>
)";

// Openbox says it is ready when the root names its check window.
bool Managing(const std::string& display) {
    ::Display* d = XOpenDisplay(display.c_str());
    if (!d) return false;
    Atom type = 0;
    int format = 0;
    unsigned long n = 0, after = 0;
    unsigned char* data = nullptr;
    // Only one item is asked for, and the window manager counts as ready only when exactly one
    // comes back.
    const bool set =
        XGetWindowProperty(d, DefaultRootWindow(d), XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", False), 0, 1,
                           False, AnyPropertyType, &type, &format, &n, &after, &data) == Success &&
        n == 1;
    if (data) XFree(data);
    XCloseDisplay(d);
    return set;
}

// Openbox names its check window before it takes the first windows: a window mapped in between
// may never be managed. Ready once it frames a window of ours; the probe is mapped again each
// second until then.
bool Framing(const std::string& display) {
    ::Display* d = XOpenDisplay(display.c_str());
    if (!d) return false;
    const ::Window root = DefaultRootWindow(d);
    const ::Window probe = XCreateSimpleWindow(d, root, 0, 0, 10, 10, 0, 0, 0);
    bool framed = false;
    // The loop makes at most 15 tries of 1000 ms each, so a window manager that never frames fails
    // after about 15 s.
    for (int attempt = 0; attempt < 15 && !framed; ++attempt) {
        // Unmapping first makes a new map request, so openbox sees the probe again if it missed
        // the earlier map.
        XUnmapWindow(d, probe);
        XMapWindow(d, probe);
        XSync(d, False);
        framed = WaitUntil(
            [&] {
                ::Window r = 0, parent = 0, *kids = nullptr;
                unsigned n = 0;
                if (!XQueryTree(d, probe, &r, &parent, &kids, &n)) return false;
                if (kids) XFree(kids);
                XWindowAttributes a{};
                // Framed means reparented away from the root and viewable.
                return parent != root && XGetWindowAttributes(d, probe, &a) && a.map_state == IsViewable;
            },
            1000);
    }
    XDestroyWindow(d, probe);
    XCloseDisplay(d);
    return framed;
}

} // namespace

OpenboxServer::OpenboxServer(const std::string& display) {
    char path[] = "/tmp/vd-openbox-XXXXXX";
    // mkstemp writes the real file name into path in place of the Xs.
    const int fd = mkstemp(path);
    if (fd < 0) return;
    FConfig = path;
    const std::string text = Config;
    const bool written = write(fd, text.data(), text.size()) == ssize_t(text.size());
    close(fd);
    // If the write falls short, FConfig is already set, so the destructor still removes the file.
    if (!written) return;
    const std::string displayEnv = "DISPLAY=" + display;
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid < 0) return;
    if (pid == 0) {
        DieWithParent(parent);
        const int devnull = open("/dev/null", O_RDWR);
        if (devnull >= 0) {
            dup2(devnull, 1);
            dup2(devnull, 2);
        }
        // putenv keeps the pointer instead of copying the string, and displayEnv outlives the
        // exec.
        putenv(const_cast<char*>(displayEnv.c_str()));
        execlp("openbox", "openbox", "--sm-disable", "--config-file", FConfig.c_str(),
               static_cast<char*>(nullptr));
        // 127 is the exit status when openbox cannot be started.
        _exit(127);
    }
    bool ended = false;
    // waitpid runs first, so a child that has already exited ends the wait, and ended stops a
    // second kill or reap.
    if (WaitUntil([&] { return (ended = waitpid(pid, nullptr, WNOHANG) == pid) || Managing(display); },
                  15000) &&
        !ended && Framing(display)) {
        FPid = pid;
        return;
    }
    // A child that is still running is killed and reaped, so no zombie is left behind.
    if (!ended) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
}

OpenboxServer::~OpenboxServer() {
    // Under load openbox has been seen not to end on SIGTERM: it is killed after a while.
    if (FPid > 0) EndPeer(FPid);
    if (!FConfig.empty()) unlink(FConfig.c_str());
}

} // namespace vd::test
