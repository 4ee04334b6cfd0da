#pragma once
// TskStripHost: what an object strip asks of its user (a frame's caption, a menu bar): where it
// lies on the screen, whether effects run, how to repaint one object, what follows the pointer
// while no mouse message comes, and the hot object's coming and going.
#include "platform/win/WinTypes.h"

namespace vd {

class TskStripObject;

class TskStripHost {
public:
    virtual ~TskStripHost() = default;

    // The window a press captures the mouse for; null while it has no handle.
    virtual HWND StripWindow() const = 0;
    // Morphs run only on a skin with its effects on.
    virtual bool StripEffectsOn() const = 0;
    // Draws one object at once (or invalidates its rectangle).
    virtual void StripRepaint(TskStripObject& Object) = 0;
    // The track timer's tick: the host reads the pointer and tracks, or stops the timer.
    virtual void StripTrackTick() = 0;
    // Objects take the pointer only while this holds (a frame: while its form is active).
    virtual bool StripTracking() const { return true; }
    // The hot object changed: Old lost the pointer (called even when it was disabled meanwhile),
    // then Hot took it.
    virtual void StripHotLeft(TskStripObject& Old) { (void)Old; }
    virtual void StripHotEntered(TskStripObject& Hot) { (void)Hot; }
};

} // namespace vd
