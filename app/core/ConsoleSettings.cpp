#include "app/core/ConsoleSettings.h"

namespace vd {

TAppSettings TConsoleSettings::Copy() const {
    std::lock_guard<std::mutex> lock(FLock);
    return AppSettings;
}

void TConsoleSettings::Assign(const TAppSettings& settings) {
    std::lock_guard<std::mutex> lock(FLock);
    AppSettings = settings;
}

} // namespace vd
