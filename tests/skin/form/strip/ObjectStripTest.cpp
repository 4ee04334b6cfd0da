// The object strip's state machine without a skin: which object a point makes hot, the hot and
// pressed transitions, the capture a press takes, the morph and animation timers, and objects
// that leave the list while one of them runs.
#include "skin/form/strip/ObjectStrip.h"
#include "platform/vcl/Forms.h"
#include "skin/form/strip/StripHost.h"
#include "tests/support/VclFixture.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vd::test {
namespace {

using Log = std::vector<std::string>;

// Records what the strip asks of its host.
class FakeHost : public TskStripHost {
public:
    // Window stays null except in the capture test, which sets it to the owner form's handle so
    // GetCapture can be compared with it.
    HWND StripWindow() const override { return Window; }
    bool StripEffectsOn() const override { return Effects; }
    // Every repaint request is logged, so the step tables can check where a paint falls among the
    // enter, leave, entered and left calls.
    void StripRepaint(TskStripObject& Object) override { Events.push_back("paint " + Object.IDName); }
    // Counts track-timer ticks so the track-timer test can see one tick fire and then no more once
    // the timers stop.
    void StripTrackTick() override { ++TrackTicks; }
    // The NotTracking step turns this off for one Track call, and that call must change neither
    // the hot object nor the log.
    bool StripTracking() const override { return Tracking; }
    void StripHotLeft(TskStripObject& Old) override { Events.push_back("left " + Old.IDName); }
    void StripHotEntered(TskStripObject& Hot) override { Events.push_back("entered " + Hot.IDName); }

    HWND Window = nullptr;
    // Effects is on by default, so MouseEnter starts the morph timer; a test that switches it off
    // gets an immediate repaint instead.
    bool Effects = true;
    bool Tracking = true;
    int TrackTicks = 0;
    Log Events;
};

// An object that writes its mouse calls into the host's log.
class FakeObject : public TskStripObject {
public:
    // IDName is the text the log entries use, and ObjectRect is the area HitIndex tests points
    // against.
    FakeObject(TskObjectStrip& Strip, FakeHost& Host, const char* Name, TRect R)
        : TskStripObject(Strip, nullptr, nullptr), FHost(Host) {
        IDName = Name;
        ObjectRect = R;
    }
    // Freed lets a test see the moment the strip deletes this object.
    ~FakeObject() override {
        if (Freed) *Freed = true;
    }
    // The press is logged first, then OnDown runs, so a test can act on the strip while it is
    // still inside this call.
    void MouseDown(int, int, TMouseButton) override {
        FHost.Events.push_back("down " + IDName);
        if (OnDown) OnDown();
    }
    void MouseUp(int, int, TMouseButton) override { FHost.Events.push_back("up " + IDName); }
    void MouseMove(int, int) override { FHost.Events.push_back("move " + IDName); }
    void DblClick() override { FHost.Events.push_back("dblclick " + IDName); }
    // The entry is logged before the base class runs, so "enter a" comes before the "paint a" that
    // the base asks for.
    void MouseEnter() override {
        FHost.Events.push_back("enter " + IDName);
        TskStripObject::MouseEnter();
    }
    void MouseLeave() override {
        FHost.Events.push_back("leave " + IDName);
        TskStripObject::MouseLeave();
    }
    // Returns true, and counts down, while StepsLeft is positive; at 0 it returns false. A start
    // of 2 gives true, true, false.
    bool AnimationStep() override { return StepsLeft > 0 && --StepsLeft >= 0; }
    // Captures defaults to true; the capture test turns it off to show that this object then takes
    // no capture.
    bool CapturesMouse() const override { return Captures; }
    bool Underlay() const override { return IsUnderlay; }

    // Underlay objects are hit only where no enabled, visible object lies over the point.
    bool IsUnderlay = false;
    bool Captures = true;
    int StepsLeft = 0;
    bool* Freed = nullptr;
    std::function<void()> OnDown;

private:
    FakeHost& FHost;
};

class ObjectStripTest : public VclTest {
protected:
    void SetUp() override {
        VclTest::SetUp();
        Owner = NewForm();
        // The third argument is the strip-wide capture switch, which the capture test varies case
        // by case.
        Strip = std::make_unique<TskObjectStrip>(*Owner, Host, true);
    }
    void TearDown() override {
        // The strip and its objects are freed before the fixture's own teardown runs.
        Strip.reset();
        VclTest::TearDown();
    }
    // The strip owns the object once it is moved in, so the returned pointer is valid only until
    // the strip frees it.
    FakeObject* Add(const char* Name, TRect R) {
        auto o = std::make_unique<FakeObject>(*Strip, Host, Name, R);
        FakeObject* raw = o.get();
        Strip->Add(std::move(o));
        return raw;
    }
    // The static_cast holds only because every object these tests add is a FakeObject.
    FakeObject* Obj(int i) const { return static_cast<FakeObject*>(Strip->At(i)); }
    // An underlay across the row, then a, a disabled b, a hidden c and d side by side.
    void Row() {
        // Indexes: 0 is the underlay over 0..50; 1 is a at 0..10; 2 is b at 20..30 (disabled); 3
        // is c at 30..40 (hidden); 4 is d at 40..50.
        Add("under", {0, 0, 50, 10})->IsUnderlay = true;
        Add("a", {0, 0, 10, 10});
        Add("b", {20, 0, 30, 10})->Enabled = false;
        Add("c", {30, 0, 40, 10})->Visible = false;
        Add("d", {40, 0, 50, 10});
    }

    TForm* Owner = nullptr;
    FakeHost Host;
    std::unique_ptr<TskObjectStrip> Strip;
};

TEST_F(ObjectStripTest, HitPrefersObjectsToTheUnderlayAndSkipsDisabledAndHidden) {
    Row();
    const struct {
        TPoint p;
        int hit;
    } cases[] = {
        {{5, 5}, 1},  {{0, 0}, 1},  {{9, 9}, 1},   {{10, 5}, 0},  {{25, 5}, 0},  {{35, 5}, 0},
        {{45, 5}, 4}, {{49, 9}, 4}, {{50, 5}, -1}, {{5, 10}, -1}, {{-1, 5}, -1},
    };
    // Right and bottom edges are outside an object. (10, 5) misses a and lands on the underlay,
    // and (50, 5) or (5, 10) hit nothing. Over the disabled b or the hidden c the underlay is hit.
    for (const auto& c : cases)
        EXPECT_EQ(Strip->HitIndex(c.p), c.hit) << c.p.X << "," << c.p.Y;
}

TEST_F(ObjectStripTest, TrackMovesTheHotObjectAndTellsBothSides) {
    Row();
    // With effects off, each hot change repaints at once and logs leave, paint, left for the old
    // object, then enter, paint, entered for the new one.
    Host.Effects = false;
    // TrackRefused passes false as Track's third argument and drops the hot object even over a.
    // TrackKeep passes true, true: the hot object stays when the point is over nothing.
    enum Action { Track, TrackRefused, TrackKeep, Press, Release, NotTracking };
    const struct {
        Action action;
        int x, y;
        int hot;
        Log events;
    } steps[] = {
        {Track, 5, 5, 1, {"enter a", "paint a", "entered a"}},
        {Track, 6, 6, 1, {}},
        {Track, 45, 5, 4, {"leave a", "paint a", "left a", "enter d", "paint d", "entered d"}},
        {Track, 15, 5, 0, {"leave d", "paint d", "left d", "enter under", "paint under", "entered under"}},
        {TrackRefused, 5, 5, -1, {"leave under", "paint under", "left under"}},
        {Track, 45, 5, 4, {"enter d", "paint d", "entered d"}},
        // The keyboard's choice stays over nothing, not over another object.
        {TrackKeep, 60, 5, 4, {}},
        {TrackKeep, 5, 5, 1, {"leave d", "paint d", "left d", "enter a", "paint a", "entered a"}},
        // While a is pressed nothing else becomes hot; leaving a makes nothing hot.
        {Press, 5, 5, 1, {"down a"}},
        {Track, 45, 5, -1, {"leave a", "paint a", "left a"}},
        {Track, 5, 5, 1, {"enter a", "paint a", "entered a"}},
        {Release, 5, 5, 1, {"up a"}},
        {Track, 45, 5, 4, {"leave a", "paint a", "left a", "enter d", "paint d", "entered d"}},
        {NotTracking, 5, 5, 4, {}},
    };
    int n = 0;
    for (const auto& s : steps) {
        // The log is cleared before each step, so each row compares only that step's own calls.
        Host.Events.clear();
        switch (s.action) {
        case Track:
            Strip->Track(s.x, s.y);
            break;
        case TrackRefused:
            Strip->Track(s.x, s.y, false);
            break;
        case TrackKeep:
            Strip->Track(s.x, s.y, true, true);
            break;
        case Press:
            Strip->Track(s.x, s.y);
            // The point is tracked first, so the object PressHot presses is the one made hot
            // there.
            Strip->PressHot(s.x, s.y, mbLeft);
            break;
        case Release:
            Strip->Release(s.x, s.y, mbLeft);
            break;
        case NotTracking:
            Host.Tracking = false;
            Strip->Track(s.x, s.y);
            // Tracking is restored at once, so only this one call runs with the host not tracking.
            Host.Tracking = true;
            break;
        }
        EXPECT_EQ(Strip->HotIndex(), s.hot) << "step " << n;
        EXPECT_EQ(Host.Events, s.events) << "step " << n;
        ++n;
    }
    // The Release step has already ended the press, so nothing is left pressed.
    EXPECT_EQ(Strip->PressedIndex(), -1);
}

TEST_F(ObjectStripTest, APressCapturesTheMouseAndItsReleaseGivesItBack) {
    // Capture needs a real window, so the form is shown and pumped before its handle is given to
    // the host.
    Owner->Show();
    Pump();
    ASSERT_TRUE(Owner->HandleAllocated());
    Host.Window = Owner->WindowHandle();
    const struct {
        bool stripCaptures, objectCaptures, captured;
    } cases[] = {{true, true, true}, {true, false, false}, {false, true, false}};
    for (const auto& c : cases) {
        // Assigning a new strip frees the previous one together with its object, so each case
        // starts with a single object at index 0.
        Strip = std::make_unique<TskObjectStrip>(*Owner, Host, c.stripCaptures);
        Add("a", {0, 0, 10, 10})->Captures = c.objectCaptures;
        Host.Events.clear();
        Strip->Track(5, 5);
        // Passing true as the fourth argument makes the press a double click as well: the log
        // shows "dblclick a" right after "down a".
        ASSERT_EQ(Strip->PressHot(5, 5, mbLeft, true), Strip->At(0));
        EXPECT_EQ(Strip->PressedIndex(), 0);
        EXPECT_EQ(GetCapture() == Host.Window, c.captured) << c.stripCaptures << c.objectCaptures;
        Strip->Move(7, 7);
        Strip->Release(7, 7, mbLeft);
        // The release gives the capture back in every case, including the ones that never took it.
        EXPECT_EQ(GetCapture(), nullptr);
        EXPECT_EQ(Strip->PressedIndex(), -1);
        const Log expected{"enter a", "paint a", "entered a", "down a", "dblclick a", "move a", "up a"};
        EXPECT_EQ(Host.Events, expected);
    }
    // A press over nothing presses and captures nothing.
    Strip->Track(60, 5);
    EXPECT_EQ(Strip->PressHot(60, 5, mbLeft), nullptr);
    EXPECT_EQ(Strip->PressedIndex(), -1);
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(ObjectStripTest, MorphStepsAFifthPerTickAndItsTimerStops) {
    FakeObject* a = Add("a", {0, 0, 10, 10});
    a->MorphEnabled = true;
    hb->SetAutoAdvance(false);
    // With effects on and MorphEnabled set, entering starts the morph timer instead of repainting
    // at once.
    a->MouseEnter();
    EXPECT_TRUE(Strip->MorphTimerRunning());
    std::vector<double> factors;
    for (int i = 0; i < 7; ++i) {
        hb->Advance(TskObjectStrip::MorphInterval);
        Pump();
        factors.push_back(a->MorphFactor);
    }
    // The factor rises by 0.2 per tick and holds at 1.0; by the seventh tick the timer has
    // stopped.
    const std::vector<double> up{0.2, 0.4, 0.6, 0.8, 1.0, 1.0, 1.0};
    for (size_t i = 0; i < up.size(); ++i)
        EXPECT_NEAR(factors[i], up[i], 1e-9) << i;
    EXPECT_FALSE(Strip->MorphTimerRunning());
    // Leaving runs the factor back down; five direct ticks bring it to 0 within 1e-9, but not
    // exactly to 0.
    a->MouseLeave();
    for (int i = 0; i < 5; ++i)
        Strip->MorphTick();
    EXPECT_NEAR(a->MorphFactor, 0.0, 1e-9);
    // The steps back leave a rounding residue that one more tick clamps.
    for (int i = 0; i < 2; ++i)
        Strip->MorphTick();
    EXPECT_EQ(a->MorphFactor, 0.0);
    EXPECT_FALSE(Strip->MorphTimerRunning());
    // Without effects the look changes at once: a repaint, no timer.
    Host.Effects = false;
    Host.Events.clear();
    a->MouseEnter();
    EXPECT_FALSE(Strip->MorphTimerRunning());
    // Without effects the base MouseEnter asks for one repaint right away.
    EXPECT_EQ(Host.Events, (Log{"enter a", "paint a"}));
    hb->SetAutoAdvance(true);
}

TEST_F(ObjectStripTest, AnimationTimerRunsWhileAnyObjectMoves) {
    // a needs two steps and b needs four, so the timer must stay on until b stops.
    Add("a", {0, 0, 10, 10})->StepsLeft = 2;
    Add("b", {10, 0, 20, 10})->StepsLeft = 4;
    Strip->StartAnimationTimer(40);
    int ticks = 0;
    // The cap of 10 ends the loop even if the timer never stopped.
    while (Strip->AnimationTimerRunning() && ticks < 10) {
        Strip->AnimationTick();
        ++ticks;
    }
    // Four ticks move b (a stops after two), the fifth finds nothing moving.
    EXPECT_EQ(ticks, 5);
    EXPECT_EQ(Obj(0)->StepsLeft, 0);
    EXPECT_EQ(Obj(1)->StepsLeft, 0);
}

TEST_F(ObjectStripTest, ObjectsThatGoWhileOneRunsLiveUntilItReturns) {
    bool freedA = false, freedB = false;
    FakeObject* a = Add("a", {0, 0, 10, 10});
    a->Freed = &freedA;
    Add("b", {10, 0, 20, 10})->Freed = &freedB;
    bool aliveDuringCall = false;
    // The strip is cleared while PressHot is still inside a's MouseDown. The lambda records
    // whether a and b were both still alive at that moment.
    a->OnDown = [&] {
        Strip->Clear();
        aliveDuringCall = !freedA && !freedB;
    };
    Strip->Track(5, 5);
    Strip->PressHot(5, 5, mbLeft);
    EXPECT_TRUE(aliveDuringCall);
    // Both objects are freed once the call returns, and the hot and pressed indexes are reset to
    // -1.
    EXPECT_TRUE(freedA);
    EXPECT_TRUE(freedB);
    EXPECT_EQ(Strip->Count(), 0);
    EXPECT_EQ(Strip->HotIndex(), -1);
    EXPECT_EQ(Strip->PressedIndex(), -1);
    // Outside a call they go at once; Remove takes a range.
    bool freedC = false;
    Add("c", {0, 0, 10, 10});
    // Freed here points at freedC, so it is d, at index 1, that is watched.
    Add("d", {0, 0, 10, 10})->Freed = &freedC;
    Add("e", {0, 0, 10, 10});
    // Remove(1, 1) takes one object starting at index 1, so only d goes and c, e remain.
    Strip->Remove(1, 1);
    EXPECT_TRUE(freedC);
    ASSERT_EQ(Strip->Count(), 2);
    EXPECT_EQ(Strip->At(1)->IDName, "e");
    // Inserting at 0 puts f before c and e, and Find returns the object with that IDName, or null
    // when there is none.
    Strip->Insert(0, std::make_unique<FakeObject>(*Strip, Host, "f", TRect{}));
    EXPECT_EQ(Strip->Find("f"), Strip->At(0));
    EXPECT_EQ(Strip->Find("x"), nullptr);
    Log names;
    // ObjectsAs walks the objects in list order.
    for (FakeObject* o : Strip->ObjectsAs<FakeObject>())
        names.push_back(o->IDName);
    EXPECT_EQ(names, (Log{"f", "c", "e"}));
}

TEST_F(ObjectStripTest, TheTrackTimerAsksTheHost) {
    hb->SetAutoAdvance(false);
    // One TrackInterval after the timer is enabled, the host gets exactly one StripTrackTick.
    Strip->EnableTrackTimer(true);
    EXPECT_TRUE(Strip->TrackTimerRunning());
    hb->Advance(TskObjectStrip::TrackInterval);
    Pump();
    EXPECT_EQ(Host.TrackTicks, 1);
    Strip->StopTimers();
    // After StopTimers, another interval adds no tick.
    EXPECT_FALSE(Strip->TrackTimerRunning());
    hb->Advance(TskObjectStrip::TrackInterval);
    Pump();
    EXPECT_EQ(Host.TrackTicks, 1);
    hb->SetAutoAdvance(true);
}

} // namespace
} // namespace vd::test
