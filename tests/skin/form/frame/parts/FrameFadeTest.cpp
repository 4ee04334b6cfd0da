// The fade-in: alpha rises from a window timer, a blend value keeps the window layered, and
// the form's own timers still reach it meanwhile.
#include "tests/skin/form/frame/FrameFixture.h"

#include "skin/form/frame/parts/FrameFade.h"

#include <algorithm>

namespace vd::test {
namespace {

TEST_F(FrameTest, FadeInRisesTenAStepFromATimer) {
    TForm* f = NewFrameForm(true);
    Frame->AlphaBlendAnimation = true;
    hb->SetAutoAdvance(false);
    f->Show();
    Pump();
    Byte alpha = 255;
    ASSERT_TRUE(GetLayeredAlpha(f->Handle(), alpha));
    std::vector<int> steps;
    for (int i = 0; i < 40 && GetLayeredAlpha(f->Handle(), alpha); ++i) {
        hb->Advance(6);
        Pump();
        if (GetLayeredAlpha(f->Handle(), alpha) && (steps.empty() || steps.back() != alpha))
            steps.push_back(alpha);
    }
    hb->SetAutoAdvance(true);
    ASSERT_GE(steps.size(), 3u);
    EXPECT_EQ(steps[0], 10);
    EXPECT_EQ(steps[1], 20);
    // Opaque at the end: the layered style is gone.
    EXPECT_FALSE(GetLayeredAlpha(f->Handle(), alpha));
    EXPECT_EQ(GetWindowLong(f->Handle(), GWL_EXSTYLE) & WS_EX_LAYERED, 0);
}

TEST_F(FrameTest, AlphaBlendValueStaysLayered) {
    TForm* f = NewFrameForm(true);
    Frame->Fade().SetAlphaBlendValue(120);
    Frame->Fade().SetAlphaBlend(true);
    hb->SetAutoAdvance(false);
    f->Show();
    Pump();
    hb->Advance(5);
    Pump();
    hb->SetAutoAdvance(true);
    Byte alpha = 0;
    ASSERT_TRUE(GetLayeredAlpha(f->Handle(), alpha));
    EXPECT_EQ(alpha, 120);
    Frame->Fade().SetAlphaBlend(false);
    EXPECT_FALSE(GetLayeredAlpha(f->Handle(), alpha));
}

// A form's own window timers reach it whatever their ids, during a fade-in too, and the fade
// still ends.
class TimerForm : public TForm {
public:
    using TForm::TForm;
    std::vector<WPARAM> Ticks;

protected:
    void WndProc(TMessage& Message) override {
        if (Message.Msg == WM_TIMER) Ticks.push_back(Message.WParam);
        TForm::WndProc(Message);
    }
};

TEST_F(FrameTest, TheFormsOwnTimersReachItDuringAFade) {
    auto* f = new TimerForm(Application);
    f->SetBoundsRect({100, 100, 400, 300});
    Frame = new TskSkinForm(f);
    Frame->AlphaBlendAnimation = true;
    hb->SetAutoAdvance(false);
    f->Show();
    Pump();
    for (std::uintptr_t id : {1, 2, 3})
        SetTimer(f->Handle(), id, 10);
    Byte alpha = 0;
    for (int i = 0; i < 60 && GetLayeredAlpha(f->Handle(), alpha); ++i) {
        hb->Advance(6);
        Pump();
    }
    hb->Advance(10);
    Pump();
    hb->SetAutoAdvance(true);
    for (std::uintptr_t id : {1, 2, 3})
        KillTimer(f->Handle(), id);
    EXPECT_FALSE(GetLayeredAlpha(f->Handle(), alpha)) << "the fade ended";
    for (WPARAM id : {1, 2, 3})
        EXPECT_GE(std::count(f->Ticks.begin(), f->Ticks.end(), id), 2) << "timer " << id;
}

} // namespace
} // namespace vd::test
