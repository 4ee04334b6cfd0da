// Caption objects in use: the hover morph, an animated button's frames, the plain buttons' looks, the
// restore picture of a button whose command is in force, tracking only while the form is active, the close
// button on a form that frees itself, object hints, Alt+Space and the alpha settings without layered windows.
#include "FrameFixture.h"

#include "skin/form/frame/parts/FrameFade.h"
#include "skin/form/frame/parts/FrameMenuMode.h"
#include "skin/form/frame/parts/FrameStates.h"
#include "skin/form/menus/SkinHintWindow.h"
#include "skin/form/menus/SkinMenu.h"
#include "skin/form/menus/SkinPopupWindow.h"

#include <functional>

namespace vd::test {
namespace {

TEST_F(FrameTest, HoverMorphTakesFiveTicksEachWay) {
    TForm* f = NewFrameForm(false);
    Skin = new TskSkinData(f);
    std::string ini = FrameSkinIni();
    ini.replace(ini.find("[closebutton]\r\n"), 15, "[closebutton]\r\nmorphing=1\r\n");
    Stored = FrameStoredSkin(ini);
    Skin->LoadStoredSkin(Stored.get());
    Frame->SetSkinData(Skin);
    hb->SetAutoAdvance(false);
    ShowForm(f);
    TskActiveSkinObject* close = Frame->Objects().FindObject("closebutton");
    ASSERT_NE(close, nullptr);
    ASSERT_TRUE(close->CanMorph());
    hb->MouseMove(ScreenOf(f, 285, 12));
    Pump();
    ASSERT_TRUE(close->IsActive);
    std::vector<double> steps;
    TColor between = 0;
    for (int i = 0; i < 8; ++i) {
        hb->Advance(25);
        Pump();
        steps.push_back(close->MorphFactor);
        if (i == 0) between = Pixel(f, 285, 12);
    }
    EXPECT_NEAR(steps[0], 0.2, 1e-9);
    // A fifth of the way: each channel between the normal picture's and the hot one's.
    for (int shift : {0, 8, 16}) {
        const auto channel = [shift](TColor c) { return (c >> shift) & 0xFF; };
        EXPECT_GT(channel(between), channel(kBtnNormal)) << shift;
        EXPECT_LT(channel(between), channel(kBtnHot)) << shift;
    }
    EXPECT_NEAR(steps[3], 0.8, 1e-9);
    EXPECT_NEAR(steps[4], 1.0, 1e-9);
    EXPECT_NEAR(steps[7], 1.0, 1e-9);
    EXPECT_EQ(Pixel(f, 285, 12), kBtnHot);
    // Away from it: back to the normal picture in five ticks.
    hb->MouseMove(ScreenOf(f, 150, 100));
    for (int i = 0; i < 10; ++i) {
        hb->Advance(25);
        Pump();
    }
    hb->SetAutoAdvance(true);
    EXPECT_FALSE(close->IsActive);
    EXPECT_NEAR(close->MorphFactor, 0.0, 1e-9);
    EXPECT_EQ(Pixel(f, 285, 12), kBtnNormal);
}

// An animated button steps one frame per tick while the pointer is on it and stops on its last
// frame; the animation timer stops on the tick after.
TEST_F(FrameTest, AnimatedButtonStepsToItsLastFrameAndStops) {
    TForm* f = NewFrameForm(false);
    Skin = new TskSkinData(f);
    std::string ini = FrameSkinIni();
    ini.replace(ini.find("count=6"), 7, "count=7");
    ini.replace(ini.find("[caption]"), 9,
                "6=anim:animate\r\n[anim]\r\nactivepictureindex=0\r\nskinrect=20,4,36,20\r\n"
                "activeskinrect=0,0,16,16\r\ncountframes=3\r\nbuttonstyle=1\r\ntimerinterval=25\r\n"
                "[caption]");
    Stored = FrameStoredSkin(ini);
    Skin->LoadStoredSkin(Stored.get());
    // An object without a command works only when the program says so.
    Frame->OnActivateCustomObject = [](const String&, bool& Enabled) { Enabled = true; };
    Frame->SetSkinData(Skin);
    hb->SetAutoAdvance(false);
    ShowForm(f);
    auto* anim = dynamic_cast<TskSkinAnimateObject*>(Frame->Objects().FindObject("anim"));
    ASSERT_NE(anim, nullptr);
    const TRect r = anim->ObjectRect;
    Frame->Objects().Track((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2, true);
    ASSERT_EQ(Frame->Objects().HotObject(), anim);
    ASSERT_TRUE(Frame->Objects().Strip().AnimationTimerRunning());
    std::vector<int> frames;
    for (int i = 0; i < 4; ++i) {
        hb->Advance(25);
        Pump();
        frames.push_back(anim->FrameIndex);
    }
    hb->SetAutoAdvance(true);
    EXPECT_EQ(frames, (std::vector<int>{2, 3, 3, 3}));
    EXPECT_FALSE(anim->IsActive);
    EXPECT_FALSE(Frame->Objects().Strip().AnimationTimerRunning());
    EXPECT_EQ(Pixel(f, r.Left + 2, r.Top + 2), kBtnDown);
}

TEST_F(FrameTest, PlainButtonsHoverAndPressLooks) {
    TForm* f = NewFrameForm(false, {100, 100, 400, 300});
    ShowForm(f);
    TskActiveSkinObject* close = Frame->Objects().FindObject("closebutton");
    ASSERT_NE(close, nullptr);
    // The default row: close at the right edge, 17 pixels, 4 from the top.
    EXPECT_EQ(close->ObjectRect, (TRect{280, 4, 297, 21}));
    EXPECT_EQ(Pixel(f, 281, 5), ColorToRGB(clBtnFace));
    hb->MouseMove(ScreenOf(f, 288, 12));
    Pump();
    EXPECT_EQ(Pixel(f, 281, 5), TColor(0xD2BDB6));
    EXPECT_EQ(Pixel(f, 280, 4), TColor(0x800000));
    hb->ButtonDown(RawButton::Left, ScreenOf(f, 288, 12));
    Pump();
    EXPECT_EQ(Pixel(f, 281, 5), TColor(0xB59385));
    hb->ButtonUp(RawButton::Left, ScreenOf(f, 288, 12));
    Pump();
    // The plain close button closed (hid) the form.
    EXPECT_FALSE(f->Visible());
}

// A button whose command is in force (the form maximized, minimized, rolled up) shows its restore
// picture, and its own picture again once the form is back.
TEST_F(FrameTest, AButtonWhoseCommandIsInForceShowsItsRestorePicture) {
    const struct {
        const char* button;
        std::function<void(TskFrameStates&, bool)> apply;
    } cases[] = {
        {"maxbutton", [](TskFrameStates& s, bool on) { s.SetWindowState(on ? skwsMaximized : skwsNormal); }},
        {"minbutton", [](TskFrameStates& s, bool on) { s.SetWindowState(on ? skwsMinimized : skwsNormal); }},
        {"rollupbutton", [](TskFrameStates& s, bool on) { s.RollUp(on); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        TForm* f = NewFrameForm(true);
        ShowForm(f);
        hb->MouseMove({0, 0});
        TskActiveSkinObject* button = Frame->Objects().FindObject(c.button);
        ASSERT_NE(button, nullptr);
        auto look = [&] {
            Pump();
            const TRect r = button->ObjectRect;
            return Pixel(f, r.Left + 2, r.Top + 2);
        };
        EXPECT_EQ(look(), kBtnNormal);
        c.apply(Frame->States(), true);
        EXPECT_EQ(look(), kRestoreNormal);
        c.apply(Frame->States(), false);
        EXPECT_EQ(look(), kBtnNormal);
    }
}

// Only an active form's caption objects take the pointer: with another form in front its buttons
// stay dark, and once it is active again the one under the pointer lights up.
TEST_F(FrameTest, OnlyAnActiveFormsObjectsTakeThePointer) {
    TForm* f = NewFrameForm(false, {100, 100, 400, 300});
    ShowForm(f);
    TskActiveSkinObject* close = Frame->Objects().FindObject("closebutton");
    ASSERT_NE(close, nullptr);
    TForm* other = NewForm({500, 100, 700, 300});
    other->Show();
    Pump();
    ASSERT_FALSE(Frame->IsFormActive());
    Frame->Objects().Track(288, 12, true);
    EXPECT_EQ(Frame->Objects().HotObject(), nullptr);
    EXPECT_FALSE(close->IsActive);
    hb->Click(RawButton::Left, ScreenOf(f, 150, 150));
    Pump();
    ASSERT_TRUE(Frame->IsFormActive());
    Frame->Objects().Track(288, 12, true);
    EXPECT_EQ(Frame->Objects().HotObject(), close);
    EXPECT_TRUE(close->IsActive);
}

// The pointer-tracking timer runs only while there is a caption to track: a form that another
// window deactivates, or that hides (to the tray, say), stops it, though the pointer never left
// the button.
TEST_F(FrameTest, TrackingStopsOnceTheFormIsInactiveOrHidden) {
    for (const bool hide : {false, true}) {
        SCOPED_TRACE(hide ? "hidden" : "another window active");
        TForm* f = NewFrameForm(false, {100, 100, 400, 300});
        ShowForm(f);
        hb->MouseMove(ScreenOf(f, 288, 12));
        Pump();
        ASSERT_TRUE(Frame->Objects().TrackTimerRunning());
        TForm* other = nullptr;
        if (hide) {
            f->Hide();
        } else {
            other = NewForm({500, 100, 700, 300});
            other->Show();
        }
        Pump();
        ASSERT_FALSE(Frame->IsFormActive());
        hb->SetAutoAdvance(false);
        for (int i = 0; i < 4; ++i) {
            hb->Advance(50);
            Pump();
        }
        hb->SetAutoAdvance(true);
        EXPECT_FALSE(Frame->Objects().TrackTimerRunning());
        // Active again under the pointer: the button lights up and tracking runs again.
        if (other) other->Free();
        ShowForm(f);
        hb->MouseMove(ScreenOf(f, 289, 12));
        Pump();
        EXPECT_TRUE(Frame->Objects().TrackTimerRunning());
        EXPECT_TRUE(Frame->Objects().FindObject("closebutton")->IsActive);
        f->Free();
        Pump();
    }
}

TEST_F(FrameTest, CloseButtonOfAFormThatFreesItself) {
    TForm* f = NewFrameForm(true);
    f->OnClose = [](TObject*, TCloseAction& a) { a = caFree; };
    ShowForm(f);
    std::vector<String> events;
    Frame->OnMouseUpEvent = [&](const String& id, int, int, const TRect&, TMouseButton) {
        events.push_back(id);
    };
    const int forms = Screen->FormCount();
    hb->MouseMove(ScreenOf(f, 285, 12));
    Pump();
    hb->Click(RawButton::Left, ScreenOf(f, 285, 12));
    Pump();
    // The event came before the close, and the form went only after the routing unwound.
    EXPECT_EQ(events, (std::vector<String>{"closebutton"}));
    EXPECT_EQ(Screen->FormCount(), forms - 1);
}

TEST_F(FrameTest, ObjectHintsThroughTheSkinHint) {
    TForm* f = NewFrameForm(true);
    ShowForm(f);
    auto* hint = new TskSkinHint(f);
    Frame->SetSkinHint(hint);
    Frame->ShowObjectHint = true;
    hb->MouseMove(ScreenOf(f, 285, 12));
    Pump();
    EXPECT_TRUE(hint->HintPending());
    hb->MouseMove(ScreenOf(f, 150, 100));
    hb->Advance(60);
    Pump();
    EXPECT_FALSE(hint->HintPending());
    hint->Free();
    EXPECT_EQ(Frame->SkinHint(), nullptr);
}

TEST_F(FrameTest, AltSpaceOpensTheSystemMenuBelowItsButton) {
    TForm* f = NewFrameForm(true);
    ShowForm(f);
    TMessage key{WM_SYSKEYDOWN, VK_SPACE, 0, 0};
    bool handled = false;
    hb->KeyDown(VK_MENU);
    Pump();
    Frame->Menus().HandleShortCut(key, handled);
    EXPECT_TRUE(handled);
    TskSkinMenu* engine = Frame->Menus().SkinMenu();
    ASSERT_TRUE(engine->MenuVisible());
    // Its first level hangs from the button's bottom-left corner.
    const TskActiveSkinObject* button = Frame->Objects().FindObject("sysmenubutton");
    ASSERT_NE(button, nullptr);
    const TRect level = GetWindowRect(engine->Level(0)->Handle());
    EXPECT_EQ(level.TopLeft(), ScreenOf(f, button->ObjectRect.Left, button->ObjectRect.Bottom));
    engine->CloseMenu();
    // Another key with Alt is the form's own business.
    handled = false;
    TMessage other{WM_SYSKEYDOWN, 'X', 0, 0};
    Frame->Menus().HandleShortCut(other, handled);
    EXPECT_FALSE(handled);
    hb->KeyUp(VK_MENU);
    Pump();
}

TEST_F(FrameTest, AlphaSettingsWithoutLayeredWindows) {
    hb->SetLayeredAvailable(false);
    TForm* f = NewFrameForm(true);
    Frame->Fade().SetAlphaBlend(true);
    Frame->AlphaBlendAnimation = true;
    ShowForm(f);
    Byte alpha = 0;
    EXPECT_FALSE(GetLayeredAlpha(f->Handle(), alpha));
    hb->SetLayeredAvailable(true);
}

} // namespace
} // namespace vd::test
