#pragma once
// TskFrameFade: the window's translucency and its fade-in when shown. Layered only while it
// must be: a fade that ends fully opaque gives the window its plain style back.
#include "platform/rtl/Types.h"
#include "platform/win/Messages.h"
#include "skin/form/frame/base/FrameHost.h"

namespace vd {

class TskFrameFade {
public:
    explicit TskFrameFade(TskFrameHost& Host) : FHost(Host) {}
    TskFrameFade(const TskFrameFade&) = delete;
    TskFrameFade& operator=(const TskFrameFade&) = delete;

    bool AlphaBlend() const { return FAlphaBlend; }
    void SetAlphaBlend(bool Value);
    Byte AlphaBlendValue() const { return FAlphaBlendValue; }
    void SetAlphaBlendValue(Byte Value);
    // Translucent at rest: a size change redraws the whole frame.
    bool Translucent() const { return FAlphaBlend && FAlphaBlendValue != 255; }

    void Start();
    // A timer of the form's window; false when it is not one of the fade's (the form's own).
    bool Timer(WPARAM Id);
    void Hidden();

private:
    void Step();

    TCustomForm& Form() const { return FHost.HostForm(); }
    bool Loading() const;

    TskFrameHost& FHost;
    bool FAlphaBlend = false;
    Byte FAlphaBlendValue = 200;
    int FAlpha = 0;
    int FTarget = 255;
};

} // namespace vd
