#pragma once
// What a confirmed settings window changed that the running console must act on: raised by the
// settings window, taken by the main tick (and cleared by the device starter's restart). The
// console's runtime owns one and passes it to each. GUI thread; atomic as the flags always were.
#include <atomic>

namespace vd {

struct TSettingsChanges {
    std::atomic<bool> DeviceChanged{false};     // device index, name or rate: capture restarts
    std::atomic<bool> StreamInfoChanged{false}; // station texts: online streams connect again
};

} // namespace vd
