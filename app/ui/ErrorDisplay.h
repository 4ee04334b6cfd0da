#pragma once
// Where the errors go that reach the application with nobody up the stack to answer them.
#include "app/core/Language.h"

namespace vd {

// From now on such an error (a rename the file list refuses, a masked edit left incomplete) is
// shown in `show` (empty: on standard error, as before any window can answer): the user learns
// why the action failed. The main window gives its own box while it runs.
void ShowUnansweredErrors(TMessageBoxProc show);

} // namespace vd
