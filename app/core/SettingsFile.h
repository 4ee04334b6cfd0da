#pragma once
// Reading and writing the console settings (the record and the plug-ins in use) from and to the
// settings file. GUI thread.
#include "app/core/ProgramPaths.h"
#include "platform/rtl/String.h"
#include "platform/rtl/Types.h"

#include <functional>

namespace vd {

class TConsoleSettings;

// Scans the plug-in folder for plug-ins; the settings reader calls it right after reading it.
using TPluginScan = std::function<void(const String& folder)>;

// The file is the settings file of paths; the plug-in folder defaults to the program's.
// Reads every setting into settings; the screen size gives the default window position.
void ReadSettings(const TProgramPaths& paths, TConsoleSettings& settings, TSize screen,
                  const TPluginScan& scanPlugins = {});
void ReadSettings(const TProgramPaths& paths, TConsoleSettings& settings);
// The writers return false when the file could not be saved.
// Writes [Setting] and [E-mail] (not the window position, not [Plugins]).
bool WriteSettings(const TProgramPaths& paths, const TConsoleSettings& settings);
// Keeps the position in settings too.
bool WriteWindowPos(const TProgramPaths& paths, TConsoleSettings& settings, int x, int y, int w, int h);
// Rewrites [Plugins]: Path, then File1..FileN from PluginFiles.
bool WritePlugins(const TProgramPaths& paths, const TConsoleSettings& settings);

// The start-with-login entry of this program (written at once, independent of Save).
bool ReadAutoStart(const TProgramPaths& paths);
bool WriteAutoStart(const TProgramPaths& paths, bool on);

} // namespace vd
