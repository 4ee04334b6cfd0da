#pragma once
// TskCaptionHost: what the caption objects and their part read of their frame and ask it to do,
// beyond the frame host. They read values (the window state, the icon and its size, the
// metrics, the caption's font and text) and hand over commands (a button's command, a menu to
// open, the objects' events); the frame turns each command into the call of the part it
// concerns, so the objects know no part of the frame.
#include "platform/gfx/GdiTypes.h"
#include "platform/rtl/String.h"
#include "platform/rtl/Types.h"
#include "platform/vcl/Forward.h"
#include "platform/vcl/VclTypes.h"
#include "skin/form/frame/base/FrameLayout.h"

namespace vd {

class TskSkinHint;
class TskActiveSkinObject;

class TskCaptionHost {
public:
    // The frame's state as the buttons show it.
    virtual int WindowState() const = 0;
    virtual bool RolledUp() const = 0;
    virtual bool InSizeMove() const = 0;
    // Whether the system-menu button shows the form's icon, the icon and its size.
    virtual bool ShowIcon() const = 0;
    virtual HICON SmallFormIcon() const = 0;
    virtual TSize SmallIconSize() const = 0;
    // The metrics the frame measured for its current size before it laid the objects out.
    virtual const TskFrameMetrics& FrameMetrics() const = 0;
    virtual TRect MapSkinRect(const TRect& R) const = 0;
    // The unskinned caption's font, whose character set a skin without one keeps.
    virtual const TFont& CaptionFont() const = 0;
    // The caption as shown: the form's, and a maximized child's in brackets.
    virtual String CaptionText() const = 0;
    virtual TskSkinHint* SkinHint() const = 0;
    virtual TMenuItem* SystemMenuItems() const = 0;

    // A caption button's command: close, maximize/restore, minimize/restore, roll-up, tray.
    virtual void RunCommand(int Command) = 0;
    virtual void PopupObjectMenu(TMenuItem* Item, const TRect& ScreenRect, bool Upward) = 0;
    virtual void PopupSystemMenu(int X, int Y) = 0;
    // A press that ends a size-move loop goes no further.
    virtual bool EndSizeMoveOnPress() = 0;
    virtual void CaptionDblClick() = 0;
    // An object drawn again on the frame.
    virtual void DrawObject(TskActiveSkinObject& Object) = 0;

    // The objects' events, raised by the objects: the frame's OnMouse...Event and OnPaintEvent.
    virtual void ObjectMouseDown(const TskActiveSkinObject& O, int X, int Y, TMouseButton Button) = 0;
    virtual void ObjectMouseUp(const TskActiveSkinObject& O, int X, int Y, TMouseButton Button) = 0;
    virtual void ObjectMouseMove(const TskActiveSkinObject& O, int X, int Y) = 0;
    virtual void ObjectMouseEnter(const TskActiveSkinObject& O) = 0;
    virtual void ObjectMouseLeave(const TskActiveSkinObject& O) = 0;
    virtual void ObjectPaint(const TskActiveSkinObject& O, HDC DC) = 0;

protected:
    ~TskCaptionHost() = default;
};

} // namespace vd
