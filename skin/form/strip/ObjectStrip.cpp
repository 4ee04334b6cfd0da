/*
 * Owns a strip's objects and routes the pointer to them: Track picks the hot object by hit test
 * and sends MouseLeave and MouseEnter, PressHot and Release bracket a press and its mouse capture,
 * and Move forwards motion. Hot and pressed are indexes into the list, so At turns -1 or a stale
 * index into null. Track, PressHot and Release run handlers under a THold, and objects removed
 * meanwhile wait in FRetired until the last hold ends. The morph and animation timers switch
 * themselves off on a tick where nothing moves.
 */
#include "skin/form/strip/ObjectStrip.h"

#include "platform/vcl/Timer.h"
#include "platform/win/Windows.h"
#include "skin/form/strip/StripHost.h"

namespace vd {

TskObjectStrip::TskObjectStrip(TComponent& TimerOwner, TskStripHost& Host, bool CaptureOnPress)
    : FHost(Host), FCaptureOnPress(CaptureOnPress), FTrackTimer(&TimerOwner), FMorphTimer(&TimerOwner),
      FAnimationTimer(&TimerOwner) {
    auto makeTimer = [this, &TimerOwner](unsigned interval, void (TskObjectStrip::*tick)()) {
        auto* t = new TTimer(&TimerOwner);
        t->SetEnabled(false);
        t->SetInterval(interval);
        t->SetOnTimer([this, tick](TObject*) { (this->*tick)(); });
        return t;
    };
    FTrackTimer = makeTimer(TrackInterval, &TskObjectStrip::TrackTick);
    FMorphTimer = makeTimer(MorphInterval, &TskObjectStrip::MorphTick);
    FAnimationTimer = makeTimer(AnimationInterval, &TskObjectStrip::AnimationTick);
}

TskObjectStrip::~TskObjectStrip() {
    // The timers belong to TimerOwner and their callbacks capture this, so they are stopped before
    // the strip goes.
    StopTimers();
}

TskObjectStrip::THold::~THold() {
    // The last hold to end frees every object retired while holds were open.
    if (--FStrip.FHolds == 0) FStrip.FRetired.clear();
}

// ---- the list

TskStripObject* TskObjectStrip::At(int Index) const {
    // Out of range, including -1 for no hot or pressed object, gives null.
    return Index >= 0 && Index < Count() ? FObjects[size_t(Index)].get() : nullptr;
}

TskStripObject* TskObjectStrip::Find(const String& IDName) const {
    for (auto& o : FObjects)
        if (o->IDName == IDName) return o.get();
    return nullptr;
}

void TskObjectStrip::Add(std::unique_ptr<TskStripObject> Object) {
    FObjects.push_back(std::move(Object));
}

void TskObjectStrip::Insert(int Index, std::unique_ptr<TskStripObject> Object) {
    FObjects.insert(FObjects.begin() + Index, std::move(Object));
}

// Ownership moves to FRetired first, so an object removed from inside its own handler outlives
// that call; erase then drops the emptied slots.
void TskObjectStrip::Retire(TObjectList::iterator First, TObjectList::iterator Last) {
    for (auto i = First; i != Last; ++i)
        FRetired.push_back(std::move(*i));
    FObjects.erase(First, Last);
    if (FHolds == 0) FRetired.clear();
}

void TskObjectStrip::Clear() {
    ResetTracking();
    Retire(FObjects.begin(), FObjects.end());
}

void TskObjectStrip::Remove(int First, int N) {
    Retire(FObjects.begin() + First, FObjects.begin() + First + N);
}

// ---- hot and pressed

int TskObjectStrip::HitIndex(TPoint P) const {
    int underlay = -1;
    for (int i = 0; i < Count(); ++i) {
        const TskStripObject& o = *FObjects[size_t(i)];
        if (!o.Enabled || !o.Visible || !o.ObjectRect.Contains(P)) continue;
        // A non-underlay wins at once; an underlay stands only when no later object is hit, e.g.
        // an underlay caption at 0 and a button at 1 both under P give 1.
        if (!o.Underlay()) return i;
        if (underlay < 0) underlay = i;
    }
    return underlay;
}

void TskObjectStrip::Track(int X, int Y, bool Allow, bool KeepHot) {
    if (FObjects.empty() || !FHost.StripTracking()) return;
    int next = Allow ? HitIndex({X, Y}) : -1;
    // KeepHot holds the old hot object only while its index is still inside the list.
    if (next < 0 && KeepHot && HotObject()) next = FHotIndex;
    // While a press lasts only the pressed object may be hot; any other choice becomes none.
    if (FPressedIndex >= 0 && next != FPressedIndex) next = -1;
    if (next == FHotIndex) return;
    const int previous = FHotIndex;
    FHotIndex = next;
    // Handlers may remove objects; the hold keeps them alive until Track returns.
    THold hold(*this);
    if (TskStripObject* old = At(previous)) {
        // A hidden or disabled old object gets no MouseLeave, but the host still hears that it
        // left.
        if (old->Enabled && old->Visible) old->MouseLeave();
        FHost.StripHotLeft(*old);
    }
    if (TskStripObject* hot = HotObject(); hot && hot->Enabled) {
        hot->MouseEnter();
        FHost.StripHotEntered(*hot);
    }
}

TskStripObject* TskObjectStrip::PressHot(int X, int Y, TMouseButton Button, bool Double) {
    TskStripObject* o = HotObject();
    if (!o) return nullptr;
    FPressedIndex = FHotIndex;
    THold hold(*this);
    o->MouseDown(X, Y, Button);
    if (Double) o->DblClick();
    if (FCaptureOnPress && o->CapturesMouse())
        if (HWND w = FHost.StripWindow()) SetCapture(w);
    return o;
}

void TskObjectStrip::Release(int X, int Y, TMouseButton Button) {
    TskStripObject* o = PressedObject();
    // Cleared before MouseUp so the handler sees no press, and cleared even when no object is
    // found at the index.
    FPressedIndex = -1;
    if (!o) return;
    THold hold(*this);
    if (FCaptureOnPress && o->CapturesMouse()) DropCapture();
    o->MouseUp(X, Y, Button);
}

void TskObjectStrip::Move(int X, int Y) {
    if (TskStripObject* o = PressedObject())
        o->MouseMove(X, Y);
    else if (TskStripObject* hot = HotObject())
        hot->MouseMove(X, Y);
}

void TskObjectStrip::DropCapture() {
    if (HWND w = FHost.StripWindow(); w && GetCapture() == w) ReleaseCapture();
}

// ---- timers and the morph

void TskObjectStrip::TrackTick() {
    FHost.StripTrackTick();
}

bool TskObjectStrip::EffectsOn() const {
    return FHost.StripEffectsOn();
}

void TskObjectStrip::Repaint(TskStripObject& Object) {
    FHost.StripRepaint(Object);
}

bool TskObjectStrip::TrackTimerRunning() const {
    return FTrackTimer && FTrackTimer->Enabled();
}

bool TskObjectStrip::MorphTimerRunning() const {
    return FMorphTimer && FMorphTimer->Enabled();
}

bool TskObjectStrip::AnimationTimerRunning() const {
    return FAnimationTimer && FAnimationTimer->Enabled();
}

void TskObjectStrip::EnableTrackTimer(bool On) {
    if (FTrackTimer) FTrackTimer->SetEnabled(On);
}

void TskObjectStrip::StartMorphTimer() {
    if (FMorphTimer) FMorphTimer->SetEnabled(true);
}

void TskObjectStrip::StartAnimationTimer() {
    if (FAnimationTimer) FAnimationTimer->SetEnabled(true);
}

void TskObjectStrip::StartAnimationTimer(int Interval) {
    if (!FAnimationTimer) return;
    FAnimationTimer->SetInterval(unsigned(Interval < 1 ? 1 : Interval));
    FAnimationTimer->SetEnabled(true);
}

void TskObjectStrip::StopTimers() {
    for (TTimer* t : {FTrackTimer.Get(), FMorphTimer.Get(), FAnimationTimer.Get()})
        if (t) t->SetEnabled(false);
}

void TskObjectStrip::MorphTick() {
    bool any = false;
    for (size_t i = 0; i < FObjects.size(); ++i) {
        TskStripObject* o = FObjects[i].get();
        if (o->CanMorph() && o->IsMorphing()) {
            o->DoMorph();
            any = true;
        }
    }
    // The timer stops itself on the first tick with nothing moving: going from 0 to 1 at 0.2 a
    // step takes five ticks, and the sixth stops it.
    if (!any && FMorphTimer) FMorphTimer->SetEnabled(false);
}

void TskObjectStrip::AnimationTick() {
    bool any = false;
    for (size_t i = 0; i < FObjects.size(); ++i)
        any = FObjects[i]->AnimationStep() || any;
    if (!any && FAnimationTimer) FAnimationTimer->SetEnabled(false);
}

} // namespace vd
