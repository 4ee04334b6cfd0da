#pragma once
// TskStripObject: one piece of an object strip (a caption button, a menu-bar item): where it
// lies, its pictures' rectangles, whether it is enabled, shown, under the pointer, hot or
// pressed, and its morph between the normal and the hot look. The strip routes the mouse to it;
// its user's subclasses draw it and act on the mouse.
#include "platform/gfx/GdiTypes.h"
#include "platform/rtl/String.h"
#include "platform/vcl/VclTypes.h"
#include "skin/core/Forward.h"
#include "skin/store/Forward.h"
#include "skin/store/SkinTypes.h"

namespace vd {

class TskObjectStrip;

class TskStripObject {
public:
    // Copies what it needs of Record (null: an object without a record, the plain look) and
    // takes its picture from Skin.
    TskStripObject(TskObjectStrip& Strip, const TskDataSkinObject* Record, const TskSkinData* Skin);
    virtual ~TskStripObject() = default;
    TskStripObject(const TskStripObject&) = delete;
    TskStripObject& operator=(const TskStripObject&) = delete;

    virtual void MouseDown(int X, int Y, TMouseButton Button) { (void)X, (void)Y, (void)Button; }
    virtual void MouseUp(int X, int Y, TMouseButton Button) { (void)X, (void)Y, (void)Button; }
    virtual void MouseMove(int X, int Y) { (void)X, (void)Y; }
    virtual void DblClick() {}
    // Under the pointer and hot, or neither, and redrawn.
    virtual void MouseEnter();
    virtual void MouseLeave();
    // Still on its way to the hot look (or back).
    virtual bool IsMorphing() const;
    // Starts the strip's morph when the object can morph, else repaints it now.
    virtual void ReDraw();
    // One tick of the strip's animation timer; true while the object still moves.
    virtual bool AnimationStep() { return false; }
    // A pressed object holds the mouse capture, where the strip captures at all.
    virtual bool CapturesMouse() const { return true; }
    // Gives the point up to any other object under it (a caption strip below its buttons).
    virtual bool Underlay() const { return false; }

    bool CanMorph() const;
    // One morph step toward the hot look (or away from it), then a repaint.
    void DoMorph();
    void SetMorphFactor(double K);
    void Repaint();
    TskObjectStrip& Strip() const { return FStrip; }

    String IDName;
    TRect skinrect, activeskinrect, downrect;
    TRect ObjectRect;
    const TskBitmap* ObjectPicture = nullptr;
    double MorphFactor = 0;
    bool MorphEnabled = false;
    TskMorphKind morphkind = mkDefault;
    bool MouseInside = false;
    bool IsActive = false;
    bool Pressed = false;
    bool Enabled = true;
    bool Visible = true;

private:
    TskObjectStrip& FStrip;
};

} // namespace vd
