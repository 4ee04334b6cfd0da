/*
 * Sets up the peers a test forks: arms the parent-death signal in the child, gives up root for the
 * nobody account, and ends a running peer with SIGTERM, then SIGKILL. NobodyIds runs before the
 * fork, since getpwnam is not async-signal-safe, and DropRootTo runs before DieWithParent.
 */
#include "tests/support/DieWithParent.h"

#include "tests/support/WaitUntil.h"

#include <csignal>
#include <cstdio>
#include <grp.h>
#include <pwd.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vd::test {

void DieWithParent(pid_t parent) noexcept {
    if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0) ::_exit(126);
    // The parent may have died between the fork and the prctl: the signal would never come.
    if (::getppid() != parent) ::_exit(126);
}

bool DropRootTo(uid_t uid, gid_t gid) noexcept {
    // Without root there is nothing to give up, and setgroups would fail, so this counts as
    // success.
    if (::getuid() != 0) return true;
    // Groups go first: after setuid the process may no longer change them.
    return ::setgroups(0, nullptr) == 0 && ::setgid(gid) == 0 && ::setuid(uid) == 0;
}

bool NobodyIds(uid_t& uid, gid_t& gid) {
    const passwd* pw = ::getpwnam("nobody");
    if (!pw) return false;
    uid = pw->pw_uid;
    gid = pw->pw_gid;
    return true;
}

bool EndPeer(pid_t pid, int graceMs) {
    if (pid <= 0) return true;
    ::kill(pid, SIGTERM);
    pid_t r = 0;
    // waitpid with WNOHANG gives 0 while the peer runs, so the wait ends on its exit or on an
    // error; only r == pid counts as ended on the request.
    if (WaitUntil([&] { return (r = ::waitpid(pid, nullptr, WNOHANG)) != 0; }, graceMs)) return r == pid;
    std::fprintf(stderr, "peer %d did not end on SIGTERM within %d ms: killed\n", int(pid), graceMs);
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    return false;
}

} // namespace vd::test
