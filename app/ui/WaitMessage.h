#pragma once
// The wait window's one state for its user (the device starter): Show puts the text into the
// window (made on the first call) and answers false, once and without showing anything, when
// the user closed the window since the last call; Close takes it away. GUI thread only.
#include "platform/rtl/String.h"
#include "skin/core/Forward.h"

namespace vd {

class TFShowMSG;

class TWaitMessage {
public:
    TWaitMessage() = default;
    ~TWaitMessage();
    TWaitMessage(const TWaitMessage&) = delete;
    TWaitMessage& operator=(const TWaitMessage&) = delete;

    bool Show(const String& text);
    void Close();
    // 0 no window, 1 shown, -1 closed by the user (the next Show reports it).
    int State() const { return FState; }
    // The window while one is shown, else nullptr.
    TFShowMSG* Window() const { return FWindow; }
    // The stored skin a window made from now on loads; nullptr: unskinned.
    void SetSkin(const TskCompressedStoredSkin* skin) { FSkin = skin; }
    const TskCompressedStoredSkin* Skin() const { return FSkin; }

private:
    friend class TFShowMSG; // tells its state
    void Created() { FState = 1; }
    void ClosedByUser() { FState = -1; }
    void Closing(TFShowMSG* window);
    void Gone(TFShowMSG* window);

    int FState = 0;
    TFShowMSG* FWindow = nullptr;
    const TskCompressedStoredSkin* FSkin = nullptr;
};

} // namespace vd
