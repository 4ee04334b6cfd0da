#pragma once
// Tests whose subject needs a process of its own: privileges given up, namespaces entered. The
// body runs in a forked child; its failures are reported by the test that forked it, which never
// passes on a child that could not be set up.
#include <functional>
#include <string>

namespace vd::test {

// Runs Prepare, then Body, in a forked child. Prepare answers what the system refused (empty
// when nothing): the test then fails with that, naming it. The child's failures are the
// caller's; a child that dies or exits otherwise fails the test too.
void RunInChild(const std::function<std::string()>& Prepare, const std::function<void()>& Body);

// For Prepare: the process gives up every capability, so that even root meets the permissions
// of files and folders as any user does. Empty on success, else what was refused.
std::string GiveUpCapabilities();

} // namespace vd::test
