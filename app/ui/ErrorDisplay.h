#pragma once
// Where the errors go that reach the application with nobody up the stack to answer them.

namespace vd {

// From now on such an error (a rename the file list refuses, a masked edit left incomplete) is
// shown in the program's message box (AppMessageBox): the user learns why the action failed.
void ShowUnansweredErrors();

} // namespace vd
