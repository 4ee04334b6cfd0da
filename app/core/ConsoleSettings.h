#pragma once
// The settings of the run: the record and the plug-ins in use. The console's runtime owns one and
// passes it to every part that reads or writes them. The GUI thread is the record's only writer
// and reads it directly; it writes under Lock() (or through Assign), and other threads read
// through Copy().
#include "app/core/AppSettings.h"
#include "platform/rtl/String.h"

#include <mutex>
#include <vector>

namespace vd {

class TConsoleSettings {
public:
    TAppSettings AppSettings;
    // File names (without folder) of the plug-ins in use, in chain order; GUI thread only.
    std::vector<String> PluginFiles;

    std::mutex& Lock() const { return FLock; }
    // Any thread.
    TAppSettings Copy() const;
    // GUI thread.
    void Assign(const TAppSettings& settings);

private:
    mutable std::mutex FLock;
};

} // namespace vd
