#pragma once
// The lParam of a notification-area icon's callback message, shared by the tray hosts that post
// it and the icons that read it.
#include "platform/win/WinTypes.h"

#include <cstdint>

namespace vd {

// A notification-area icon's callback: the mouse message in the low 32 bits (UINT(lParam) is
// the message) and, when the tray host knows it, the screen point of the event above them, 15
// bits a coordinate. The pointer may reach the icon without crossing a window of ours, so only
// the event tells where it was.
inline LPARAM MakeTrayCallbackLParam(UINT mouse, TPoint screen) {
    const std::uint64_t x = std::uint64_t(screen.X) & 0x7FFF, y = std::uint64_t(screen.Y) & 0x7FFF;
    return static_cast<LPARAM>((std::uint64_t(1) << 62) | (y << 47) | (x << 32) | mouse);
}
inline UINT TrayCallbackMessage(LPARAM l) {
    return static_cast<UINT>(l);
}
inline bool TrayCallbackPoint(LPARAM l, TPoint& screen) {
    const auto v = static_cast<std::uint64_t>(l);
    if (!(v >> 62 & 1)) return false;
    // Sign-extended from 15 bits.
    const auto coordinate = [](std::uint64_t bits) { return int(bits & 0x3FFF) - int(bits & 0x4000); };
    screen = {coordinate(v >> 32), coordinate(v >> 47)};
    return true;
}

} // namespace vd
