#pragma once
// TskFrameOptions: a form frame's published settings and events, which the frame's parts read
// (and raise) without seeing the frame. The frame is one; callers set them on it by name.
#include "platform/rtl/Object.h"
#include "platform/rtl/String.h"
#include "platform/rtl/Types.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/Forward.h"
#include "platform/vcl/VclTypes.h"

#include <functional>

namespace vd {

enum TskPositionInMonitor { skpDefault, skpScreenCenter, skpDesktopCenter };

using TskBorderIcons = unsigned;
inline constexpr TskBorderIcons skbiSystemMenu = 1;
inline constexpr TskBorderIcons skbiMinimize = 2;
inline constexpr TskBorderIcons skbiMaximize = 4;
inline constexpr TskBorderIcons skbiRollUp = 8;
inline constexpr TskBorderIcons skbiMinimizeToTray = 16;

// Window states of the frame's own bookkeeping.
inline constexpr int skwsNormal = 0, skwsMinimized = 1, skwsMaximized = 2;

using TskMouseUpEvent =
    std::function<void(const String& IDName, int X, int Y, const TRect& ObjectRect, TMouseButton Button)>;
using TskMouseDownEvent = TskMouseUpEvent;
using TskMouseMoveEvent = std::function<void(const String& IDName, int X, int Y, const TRect& ObjectRect)>;
using TskMouseEnterEvent = std::function<void(const String& IDName)>;
using TskMouseLeaveEvent = TskMouseEnterEvent;
using TskPaintEvent = std::function<void(const String& IDName, TCanvas* Canvas, const TRect& ObjectRect)>;
using TskActivateCustomObjectEvent = std::function<void(const String& IDName, bool& Enabled)>;

struct TskFrameOptions {
    // Published settings without a setter of their own.
    TskPositionInMonitor PositionInMonitor = skpDefault;
    bool UseFormCursorInNCArea = false;
    int ClientWidth = 0;
    int ClientHeight = 0;
    bool AlwaysShowInTray = false;
    bool LogoBitMapTransparent = false;
    bool AlwaysMinimizeToTray = false;
    bool MaximizeOnFullScreen = false;
    bool AlphaBlendAnimation = false;
    bool ShowObjectHint = false;
    bool UseDefaultObjectHint = true;
    bool UseDefaultSysMenu = true;
    int MinHeight = 0, MinWidth = 0, MaxHeight = 0, MaxWidth = 0;
    bool Magnetic = false;
    Byte MagneticSize = 5;
    bool HideCaptionButtons = false;

    // Events; the sender is the frame.
    TNotifyEvent OnChangeSkinData, OnBeforeChangeSkinData, OnAfterChangeSkinData;
    TskMouseUpEvent OnMouseUpEvent;
    TskMouseDownEvent OnMouseDownEvent;
    TskMouseMoveEvent OnMouseMoveEvent;
    TskMouseEnterEvent OnMouseEnterEvent;
    TskMouseLeaveEvent OnMouseLeaveEvent;
    TskPaintEvent OnPaintEvent;
    TNotifyEvent OnActivate, OnDeActivate;
    TNotifyEvent OnSkinMenuOpen, OnSkinMenuClose, OnMainMenuEnter, OnMainMenuExit;
    TNotifyEvent OnChangeRollUpState, OnMinimizeToTray, OnRestoreFromTray, OnMinimize, OnRestore, OnMaximize;
    TskActivateCustomObjectEvent OnActivateCustomObject;
    TShortCutEvent OnShortCut;
};

} // namespace vd
