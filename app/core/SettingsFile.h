#pragma once
// Reading and writing AppSettings and PluginFiles from and to the settings file.
#include "platform/rtl/String.h"
#include "platform/rtl/Types.h"

#include <functional>

namespace vd {

// Scans the plug-in folder for plug-ins; the settings reader calls it right after reading it.
using TPluginScan = std::function<void(const String& folder)>;

// Reads every setting; the screen size gives the default window position.
void ReadSettings(TSize screen, const TPluginScan& scanPlugins = {});
void ReadSettings();
// The writers return false when the file could not be saved.
// Writes [Setting] and [E-mail] (not the window position, not [Plugins]).
bool WriteSettings();
bool WriteWindowPos(int x, int y, int w, int h);
// Rewrites [Plugins]: Path, then File1..FileN from PluginFiles.
bool WritePlugins();

// The start-with-login entry of this program (written at once, independent of Save).
bool ReadAutoStart();
bool WriteAutoStart(bool on);

} // namespace vd
