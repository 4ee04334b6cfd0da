#pragma once
// TskFrameObjects: the live caption objects of a frame (buttons, animations, the caption strip,
// user areas) on an object strip, which holds the hot and the pressed one, the capture a pressed
// button takes and the timers that track the pointer and run morphs and animations; the part is
// the strip's host and adds what only a caption has: making the objects from the skin, border
// icons, hints, where each object goes in the caption, the non-client mouse messages.
#include "platform/vcl/Forward.h"
#include "platform/win/Messages.h"
#include "skin/form/frame/base/CaptionHost.h"
#include "skin/form/frame/base/FrameHost.h"
#include "skin/form/frame/objects/SkinFormObjects.h"
#include "skin/form/strip/ObjectStrip.h"
#include "skin/form/strip/StripHost.h"

#include <memory>
#include <vector>

namespace vd {

class TskSkinForm;

class TskFrameObjects : private TskStripHost {
public:
    using TObjectList = TskObjectStrip::TObjectList;

    TskFrameObjects(TskFrameHost& Host, TskCaptionHost& Caption);
    ~TskFrameObjects() override;
    TskFrameObjects(const TskFrameObjects&) = delete;
    TskFrameObjects& operator=(const TskFrameObjects&) = delete;

    TskObjectStrip& Strip() { return FStrip; }
    // The objects, each a caption object.
    int Count() const { return FStrip.Count(); }
    TskActiveSkinObject* At(int Index) const { return ObjectAt(Index); }
    TskStripView<TskActiveSkinObject> List() const { return FStrip.ObjectsAs<TskActiveSkinObject>(); }
    TskActiveSkinObject* HotObject() const { return ObjectAt(FStrip.HotIndex()); }
    int HotIndex() const { return FStrip.HotIndex(); }
    int PressedIndex() const { return FStrip.PressedIndex(); }
    TskActiveSkinObject* FindObject(const String& IDName) const;
    // No object hot or pressed any more.
    void ResetTracking() { FStrip.ResetTracking(); }
    // A child maximized: the button under the pointer went with its frame.
    void ClearHot() { FStrip.ClearHot(); }
    void Clear();

    // The skin's objects, or the default buttons without a skin; then the border icons and hints.
    void CreateFromSkin();
    void CreateDefaultButtons();
    void ApplyBorderIcons();
    void UpdateHints();
    // Where each object goes in the caption: the skin's rectangles moved to the frame's size, or
    // the default buttons along the form's width. The frame calls these when the size or
    // anything else they read changes; paint and the hit test only read the rectangles.
    void Layout();
    void LayoutDefaultButtons();
    // How many times the caption was laid out, either way.
    int LayoutCount() const { return FLayouts; }
    TRect DefaultCaptionRect() const;
    // Over the caption strip and over no enabled button.
    bool OverCaption(TPoint p) const;
    // Draws the visible objects above (Top) or below the client area, moved up by Dy.
    void DrawOn(HDC dc, int Dy, bool Top) const;

    void Track(int X, int Y, bool Allow);
    void ResetStates();
    void SetActiveState(bool Animate);
    // The frame's mouse messages: non-client ones reach the objects, a release ends a press.
    void RouteMouse(TMessage& Message);
    // The system-menu button's rectangle in the frame; false without an enabled one.
    bool SysMenuButtonRect(TRect& R) const;
    // A menu opened from an object closed: the object shows released again.
    void MenuClosed();

    bool TrackTimerRunning() const { return FStrip.TrackTimerRunning(); }
    void EnableTrackTimer(bool On) { FStrip.EnableTrackTimer(On); }
    void StartMorphTimer() { FStrip.StartMorphTimer(); }
    void StartAnimationTimer() { FStrip.StartAnimationTimer(); }
    void StopTimers() { FStrip.StopTimers(); }
    void TrackTimerTick() { StripTrackTick(); }
    void MorphTimerTick() { FStrip.MorphTick(); }
    void AnimationTimerTick() { FStrip.AnimationTick(); }

    // The objects' events, raised by the objects: the frame's OnMouse...Event and OnPaintEvent.
    void ObjectMouseDown(const TskActiveSkinObject& o, int X, int Y, TMouseButton Button);
    void ObjectMouseUp(const TskActiveSkinObject& o, int X, int Y, TMouseButton Button);
    void ObjectMouseMove(const TskActiveSkinObject& o, int X, int Y);
    void ObjectMouseEnter(const TskActiveSkinObject& o);
    void ObjectMouseLeave(const TskActiveSkinObject& o);
    void ObjectPaint(const TskActiveSkinObject& o, HDC dc);

private:
    // TskStripHost: the caption lies in the form's non-client area and tracks while it is active.
    HWND StripWindow() const override;
    bool StripEffectsOn() const override;
    void StripRepaint(TskStripObject& Object) override;
    void StripTrackTick() override;
    bool StripTracking() const override;
    void StripHotLeft(TskStripObject& Old) override;
    void StripHotEntered(TskStripObject& Hot) override;

    TCustomForm* Form() const;
    TskActiveSkinObject* ObjectAt(int Index) const;
    std::vector<TskActiveSkinObject*> ButtonRow(TskActiveSkinObject*& SysMenu) const;
    void NcLButtonDown(TPoint p, int ht);
    void NcLButtonDblClk(TPoint p, int ht);
    void NcRButtonDown(TPoint p, int ht, bool Popup);

    const TskFrameOptions& Options() const { return FHost.HostOptions(); }

    TskFrameHost& FHost;
    TskCaptionHost& FCaption;
    TskObjectStrip FStrip;
    int FLayouts = 0;
};

} // namespace vd
