#pragma once
// TskFrameHost: what the parts of a form frame ask of the frame, and no more: the form it
// dresses, the component that owns the parts' menus and timers and sends their events, the
// published settings, the skin, the form's default procedure, a repaint and the little they need
// of the application. A part gets its siblings by reference when it is made; another form's
// frame it finds with FramePartsOf.
#include "platform/rtl/Types.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/Forward.h"
#include "platform/win/Messages.h"
#include "skin/controls/Forward.h"
#include "skin/core/Forward.h"
#include "skin/form/frame/base/FrameOptions.h"

#include <functional>

namespace vd {

class TskFrameHost;
class TskFrameStates;
class TskFrameMenuMode;
class TskFrameMDI;
class TskFrameSystemMenu;

class TskFrameHost {
public:
    virtual TCustomForm& HostForm() const = 0;
    // Owner of the parts' menus and timers, and the sender of their events.
    virtual TComponent& HostComponent() = 0;
    virtual const TskFrameOptions& HostOptions() const = 0;
    // The frame's skin link (null or empty for the plain frame), and whether it is drawn from it.
    virtual TskSkinData* SkinData() const = 0;
    virtual bool SkinInUse() const = 0;
    virtual TskBorderIcons BorderIcons() const = 0;
    virtual TskSkinStatusBar* StatusBar() const = 0;
    // Active as the frame shows it (a multiple-document form's by its own activation).
    virtual bool IsFormActive() const = 0;
    // Hides the application in the notification area (through the frame's tray icon).
    virtual void MinimizeToTray() = 0;
    virtual void RestoreFromTray() = 0;
    // A minimize hides the application in the notification area (the tray icon's flag is on).
    virtual bool MinimizesToTray() const { return false; }
    // The form's own procedure, which the frame took over.
    virtual void CallDefault(TMessage& Message) = 0;
    // The frame again, through WM_NCPAINT.
    virtual void FrameRepaint() = 0;
    // The caption objects track the pointer again, or stop and drop the hot one (a child
    // maximizes: the button under the pointer goes with its frame).
    virtual void CaptionTracking(bool On) = 0;
    // The application's main form; null before there is one.
    virtual TCustomForm* MainForm() const = 0;
    // The main form when it is a multiple-document main form that is not going away, and where
    // its children go: the area of its client window, as the form itself gives it.
    TCustomForm* MDIMainForm() const;
    TRect MDIClientArea() const;
    // The application as a whole: minimizing the main form minimizes it; its icon (null for
    // none) stands in for a form's own; an open menu hooks every message it takes before
    // dispatch (one hook per frame, false without an application to hook).
    virtual void MinimizeApplication() = 0;
    virtual HICON ApplicationIcon() const = 0;
    virtual bool AddAppMessageHook(std::function<void(MSG& Msg, bool& Handled)> Hook) = 0;
    virtual void RemoveAppMessageHook() = 0;

protected:
    ~TskFrameHost() = default;
};

// The parts of one frame that other frames reach: a multiple-document main form and its
// children, the minimized forms' rows, the menus a child shows through the main form, the system
// menu a tab opens.
struct TskFrameParts {
    TskFrameHost* Host = nullptr;
    TskFrameStates* States = nullptr;
    TskFrameMenuMode* Menus = nullptr;
    TskFrameMDI* MDI = nullptr;
    TskFrameSystemMenu* SystemMenu = nullptr;
    explicit operator bool() const { return Host != nullptr; }
};

// A frame tells its parts by this; FramePartsOf asks it of the form's first frame.
class TskFramePartsSource {
public:
    virtual TskFrameParts FrameParts() = 0;

protected:
    ~TskFramePartsSource() = default;
};

// The parts of the form's frame; empty for no form or a form without one.
TskFrameParts FramePartsOf(const TComponent* form);

// The work area (or the monitor with WorkArea false) of the form's monitor.
TRect FormWorkArea(const TCustomForm* form, bool WorkArea);
// A frame rectangle or point and the screen, by the form's window rectangle.
TRect FrameToScreenRect(const TCustomForm* form, const TRect& r);
TPoint ScreenToFramePoint(const TCustomForm* form, TPoint screen);

// The frame's border by the form's border style: any at all, sizing edges, and the plain
// caption's height and its buttons' size (smaller for tool windows).
inline bool HasFrameBorder(const TCustomForm* form) {
    return form && form->BorderStyle() != bsNone;
}
inline bool IsSizeableForm(const TCustomForm* form) {
    return form && (form->BorderStyle() == bsSizeable || form->BorderStyle() == bsSizeToolWin);
}
inline bool IsToolWindowForm(const TCustomForm* form) {
    return form && (form->BorderStyle() == bsToolWindow || form->BorderStyle() == bsSizeToolWin);
}
inline int FrameCaptionHeight(const TCustomForm* form) {
    return IsToolWindowForm(form) ? 15 : 19;
}
inline int FrameButtonSize(const TCustomForm* form) {
    return IsToolWindowForm(form) ? 13 : 17;
}

inline bool IsMDIMainForm(const TCustomForm& form) {
    return form.FormStyle() == fsMDIForm;
}
inline bool IsMDIChildForm(const TCustomForm& form) {
    return form.FormStyle() == fsMDIChild;
}

// Between a multiple-document main form and its children (no parameters): a maximized child fits
// itself to the client area again; a child was maximized; a child was restored, minimized or
// destroyed.
inline constexpr UINT WM_SKINMDIFIT = 1230;
inline constexpr UINT WM_SKINMDIMAXIMIZED = 1231;
inline constexpr UINT WM_SKINMDIRESTORED = 1232;
// Window-menu items of child forms are named after the child with this suffix.
inline constexpr const char* skChildItemSuffix = "_SKFCHILDITEM";

// Main when it is a multiple-document main form that is not going away.
TCustomForm* MDIMainForm(TCustomForm* main);

// The first main menu of the main form's active child, neither going away: the one the menu bar
// merges with its own. Null for no main form, no child or no menu.
TMainMenu* ActiveChildMainMenu(const TCustomForm* main);

} // namespace vd
