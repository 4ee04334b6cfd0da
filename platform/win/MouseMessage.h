#pragma once
// A mouse message read one way: the point its LParam packs, the hit code and the button it
// concerns. Handlers read these through `TMouseMessage` rather than unpacking words themselves.
#include "platform/win/Messages.h"

#include <cstdint>
#include <optional>

namespace vd {

enum TMouseButton { mbLeft, mbRight, mbMiddle };

// HTLEFT to HTBOTTOMRIGHT: the borders and corners a drag sizes the window by.
inline bool IsSizingHit(int hit) {
    return hit >= HTLEFT && hit <= HTBOTTOMRIGHT;
}

// WM_SETCURSOR's LParam with another hit code, the mouse message in its high word kept.
inline LPARAM WithHitCode(LPARAM l, int hit) {
    const auto bits = static_cast<std::uintptr_t>(l);
    return static_cast<LPARAM>((bits & ~std::uintptr_t(0xFFFF)) |
                               (static_cast<std::uintptr_t>(hit) & 0xFFFF));
}

class TMouseMessage {
public:
    TMouseMessage(UINT Msg, WPARAM WParam, LPARAM LParam) : FMsg(Msg), FWParam(WParam), FLParam(LParam) {}
    explicit TMouseMessage(const TMessage& Message)
        : TMouseMessage(Message.Msg, Message.WParam, Message.LParam) {}

    // Signed x and y: client coordinates for a client message, screen ones for a non-client
    // message and WM_NCHITTEST.
    TPoint Point() const { return LParamToPoint(FLParam); }

    // A non-client message carries it in WParam, WM_SETCURSOR in the low word of LParam;
    // HTNOWHERE for any other message.
    int HitCode() const {
        if (FMsg == WM_SETCURSOR) return GetXLParam(FLParam);
        if (FMsg >= WM_NCMOUSEMOVE && FMsg <= WM_NCMBUTTONDBLCLK) return static_cast<int>(FWParam);
        return HTNOWHERE;
    }

    // The button a press, release or double click concerns, client or non-client; none for
    // any other message (a move, the wheel).
    std::optional<TMouseButton> Button() const {
        UINT m = FMsg;
        if (m >= WM_NCLBUTTONDOWN && m <= WM_NCMBUTTONDBLCLK)
            m = m - WM_NCLBUTTONDOWN + WM_LBUTTONDOWN;
        else if (m < WM_LBUTTONDOWN || m > WM_MBUTTONDBLCLK)
            return std::nullopt;
        // Each button has three messages in a row: down, up, double click.
        return static_cast<TMouseButton>((m - WM_LBUTTONDOWN) / 3);
    }

private:
    UINT FMsg;
    WPARAM FWParam;
    LPARAM FLParam;
};

} // namespace vd
