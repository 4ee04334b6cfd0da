#pragma once
// The plain message shown when the program cannot start (no language file).
#include "platform/rtl/String.h"

namespace vd {

// Shows the text as a plain error message (standard error for now). The caller reports the
// failure to its own caller, which ends the program with a non-zero status.
void ShowFatalStartupMessage(const String& text);

} // namespace vd
