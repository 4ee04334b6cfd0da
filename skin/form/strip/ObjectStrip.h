#pragma once
// TskObjectStrip: a row of live objects in a window (a frame's caption buttons, a menu bar's
// items) and their interaction, written once for every user: the object list, which object is
// hot (under the pointer) and which is pressed, the mouse capture a press takes, the timers
// that follow the pointer, step the morphs and run the animations. What depends on the user
// goes through its TskStripHost.
//
// Rules: the hot object is the first enabled, shown object under the point, an underlay only
// where nothing else is; while one object is pressed no other becomes hot; a morph moves 0.2 per
// tick of 25 ms; objects that go while one of them runs (under a Hold) live until it returns.
#include "platform/rtl/String.h"
#include "platform/vcl/ComponentLink.h"
#include "platform/vcl/Forward.h"
#include "platform/vcl/VclTypes.h"
#include "skin/form/strip/StripObject.h"

#include <memory>
#include <vector>

namespace vd {

class TskStripHost;

// A strip's objects as their user's own class: each user puts only its own kind on its strip.
template <class T> class TskStripView {
public:
    using TList = std::vector<std::unique_ptr<TskStripObject>>;
    class iterator {
    public:
        explicit iterator(TList::const_iterator I) : FI(I) {}
        T* operator*() const { return static_cast<T*>(FI->get()); }
        iterator& operator++() {
            ++FI;
            return *this;
        }
        bool operator!=(const iterator& Other) const { return FI != Other.FI; }

    private:
        TList::const_iterator FI;
    };
    explicit TskStripView(const TList& List) : FList(List) {}
    iterator begin() const { return iterator(FList.begin()); }
    iterator end() const { return iterator(FList.end()); }

private:
    const TList& FList;
};

class TskObjectStrip {
public:
    using TObjectList = std::vector<std::unique_ptr<TskStripObject>>;
    static constexpr double MorphStep = 0.2;
    static constexpr unsigned TrackInterval = 50, MorphInterval = 25, AnimationInterval = 25;

    // The timers belong to TimerOwner. CaptureOnPress: a press captures the mouse for the host's
    // window (a control that captures on its own press passes false).
    TskObjectStrip(TComponent& TimerOwner, TskStripHost& Host, bool CaptureOnPress);
    ~TskObjectStrip();
    TskObjectStrip(const TskObjectStrip&) = delete;
    TskObjectStrip& operator=(const TskObjectStrip&) = delete;

    TskStripHost& Host() const { return FHost; }

    // The list.
    const TObjectList& Objects() const { return FObjects; }
    template <class T> TskStripView<T> ObjectsAs() const { return TskStripView<T>(FObjects); }
    int Count() const { return static_cast<int>(FObjects.size()); }
    TskStripObject* At(int Index) const;
    TskStripObject* Find(const String& IDName) const;
    void Add(std::unique_ptr<TskStripObject> Object);
    void Insert(int Index, std::unique_ptr<TskStripObject> Object);
    // Objects leave the list (and nothing is hot or pressed after Clear); they are freed at once,
    // or when the last hold ends.
    void Clear();
    void Remove(int First, int N);

    // Keeps the objects that leave the list alive while it lives.
    class THold {
    public:
        explicit THold(TskObjectStrip& Strip) : FStrip(Strip) { ++FStrip.FHolds; }
        ~THold();
        THold(const THold&) = delete;
        THold& operator=(const THold&) = delete;

    private:
        TskObjectStrip& FStrip;
    };
    template <class F> void Call(F&& f) {
        THold hold(*this);
        f();
    }

    // Hot and pressed.
    int HotIndex() const { return FHotIndex; }
    int PressedIndex() const { return FPressedIndex; }
    TskStripObject* HotObject() const { return At(FHotIndex); }
    TskStripObject* PressedObject() const { return At(FPressedIndex); }
    // The object the point would make hot; -1 for none.
    int HitIndex(TPoint P) const;
    // Moves the hot object to the one under (X, Y) (none unless Allow); KeepHot: the hot object
    // stays when the point is over none.
    void Track(int X, int Y, bool Allow = true, bool KeepHot = false);
    // No object hot any more, none left either (a window brought back under the pointer).
    void ClearHot() { FHotIndex = -1; }
    void ResetTracking() { FHotIndex = FPressedIndex = -1; }
    // The hot object is pressed: its MouseDown (and DblClick), then the capture; null when none.
    TskStripObject* PressHot(int X, int Y, TMouseButton Button, bool Double = false);
    // The press ends without a release (a press on a caption moves the window instead).
    void CancelPress() { FPressedIndex = -1; }
    // The press ends: the capture goes, then the object's MouseUp.
    void Release(int X, int Y, TMouseButton Button);
    // The pointer moved: the pressed object hears it, else the hot one.
    void Move(int X, int Y);
    // Gives the capture back when the host's window holds it.
    void DropCapture();

    // Timers and the morph.
    bool EffectsOn() const;
    void Repaint(TskStripObject& Object);
    bool TrackTimerRunning() const;
    bool MorphTimerRunning() const;
    bool AnimationTimerRunning() const;
    void EnableTrackTimer(bool On);
    void StartMorphTimer();
    void StartAnimationTimer();
    void StartAnimationTimer(int Interval);
    void StopTimers();
    void MorphTick();
    void AnimationTick();

private:
    void TrackTick();
    void Retire(TObjectList::iterator First, TObjectList::iterator Last);

    TskStripHost& FHost;
    bool FCaptureOnPress;
    TObjectList FObjects;
    TObjectList FRetired;
    int FHolds = 0;
    int FHotIndex = -1, FPressedIndex = -1;
    TComponentLink<TTimer> FTrackTimer;
    TComponentLink<TTimer> FMorphTimer;
    TComponentLink<TTimer> FAnimationTimer;
};

} // namespace vd
