#pragma once
// The plain message shown when the program cannot start (no language file).
#include "platform/rtl/String.h"

#include <functional>

namespace vd {

using TStartupMessageProc = std::function<void(const String& text)>;

// Shows the text as a plain error message: on standard error, and in the box the program's
// start installs once the display is open. The caller reports the failure to its own caller,
// which ends the program with a non-zero status.
void ShowFatalStartupMessage(const String& text);
// The box (GUI thread); empty: standard error only.
void SetFatalStartupMessageProc(TStartupMessageProc show);

} // namespace vd
