/*
 * Tests the spin edit: typed text is parsed, clamped and rewritten on leaving; unparsable float
 * text is ignored; arrow keys and buttons step the value; OnChange may set the value again; an
 * integer type rounds its increment; huge values show; the plain, skinned and hovered looks
 * differ. Spin builds each control at the same bounds with focus in its edit and counts OnChange
 * from zero. Tests move the focus to Other to make the control leave the edit and rewrite its
 * text.
 */
#include "BoxesFixture.h"
#include "platform/rtl/FloatText.h"
#include "skin/boxes/SkinSpinEdit.h"

namespace vd::test {
namespace {

class SpinEdits : public BoxTest {
public:
    // Order matters: the range is set before Show so the first value is clamped, and Changes is
    // zeroed last so events from setup and focusing are not counted.
    TskSkinSpinEdit* Spin(double mn, double mx, TskSkinData* skin = nullptr) {
        auto* s = Put<TskSkinSpinEdit>({10, 10, 130, 30}, skin);
        s->SetMinValue(mn);
        s->SetMaxValue(mx);
        s->OnChange = [this](TObject*) { ++Changes; };
        Show();
        // Made once per fixture; loop tests call Spin again after freeing the previous spin edit
        // and reuse the same second edit.
        if (!Other) Other = Put<TEdit>({10, 200, 100, 220});
        s->Edit()->SetFocus();
        Pump();
        Changes = 0;
        return s;
    }
    int Changes = 0;
    TEdit* Other = nullptr;
};

TEST_F(SpinEdits, TypedTextIsParsedClampedAndRewrittenWhenItCannotComeBack) {
    struct Case {
        double Min, Max;
        const char* Typed;
        double Value;
        const char* Shown;
        const char* AfterExit;
    };
    // Shown is the text right after typing and AfterExit is the text after focus leaves. Text
    // above Max is replaced at once ("70000" shows "65535"), but text below Min stays as typed
    // ("0" shows "0" with value 1) and is only rewritten on exit. With Min 5 and Max 1 no clamping
    // happens, so -42 stays.
    const Case cases[] = {
        {1, 65535, "70000", 65535, "65535", "65535"},
        {1, 65535, "0", 1, "0", "1"},
        {1, 65535, "99999999999", 65535, "65535", "65535"},
        {10, 100, "5", 10, "5", "10"},
        {0, 0, "42", 0, "0", "0"},
        {5, 1, "-42", -42, "-42", "-42"},
        {-10, 10, "-5", -5, "-5", "-5"},
        {-10, 10, "5-", 5, "5-", "5"},
    };
    for (const Case& c : cases) {
        auto* s = Spin(c.Min, c.Max);
        // Starts each case from an in-range value, then selects all so the typed text replaces it
        // rather than joining it.
        s->SetValue(s->ClampValue(0));
        s->Edit()->SelectAll();
        // Covers "99999999999", which must clamp to Max rather than throw.
        EXPECT_NO_THROW(Type(c.Typed)) << c.Typed;
        EXPECT_EQ(s->Value(), c.Value) << c.Typed;
        EXPECT_EQ(s->Edit()->Text(), c.Shown) << c.Typed;
        // Moving the focus away is what rewrites text that is still out of range.
        Other->SetFocus();
        Pump();
        EXPECT_EQ(s->Edit()->Text(), c.AfterExit) << c.Typed;
        // Freed so the next case's control can take the same place and reuse Other.
        s->Free();
    }
}

TEST_F(SpinEdits, FloatTextsThatDoNotParseAreIgnored) {
    auto* s = Spin(-100, 100);
    s->SetValueType(vtFloat);
    s->SetValue(3);
    EXPECT_EQ(s->Edit()->Text(), "3.00");
    s->Edit()->SelectAll();
    // "-." is not yet a number, so the value keeps 3. One more "5" makes the text "-.5", which
    // parses to -0.5.
    EXPECT_NO_THROW(Type("-."));
    EXPECT_EQ(s->Value(), 3) << "\"-.\" is no number yet";
    Type("5");
    EXPECT_EQ(s->Value(), -0.5);
    EXPECT_FALSE(s->IsValidText(".5"));
    EXPECT_TRUE(s->IsValidText("0.5"));
    EXPECT_FALSE(s->IsValidText("--5"));
    EXPECT_FALSE(s->IsValidText("-"));
}

// Up, up, down from 0 gives 1, and each step counts as a change. The edit's key-down handler never
// sees the arrow keys.
TEST_F(SpinEdits, ArrowKeysStepWithoutTheKeyEvent) {
    auto* s = Spin(0, 10);
    int keyDowns = 0;
    s->OnEditKeyDown = [&](TObject*, Word&, TShiftState) { ++keyDowns; };
    Key(VK_UP);
    Key(VK_UP);
    Key(VK_DOWN);
    EXPECT_EQ(s->Value(), 1);
    EXPECT_EQ(Changes, 3);
    EXPECT_EQ(keyDowns, 0);
    s->SetEditorEnabled(false);
    Type("7");
    EXPECT_EQ(s->Value(), 1) << "with the editor off typing does nothing";
    Key(VK_UP);
    EXPECT_EQ(s->Value(), 2) << "but the keys still step";
}

// The handler's SetValue(50) is shown but fires no second OnChange. The next call sets 50 again
// and still fires once.
TEST_F(SpinEdits, SettingValueInsideOnChangeShowsItWithoutFiringAgain) {
    auto* s = Spin(0, 100);
    s->OnChange = [&](TObject*) {
        ++Changes;
        s->SetValue(50);
    };
    s->SetValue(7);
    EXPECT_EQ(Changes, 1);
    EXPECT_EQ(s->Value(), 50);
    EXPECT_EQ(s->Edit()->Text(), "50");
    s->SetValue(50);
    EXPECT_EQ(Changes, 2) << "OnChange fires for an unchanged value";
}

// Going back to the integer type rounds the increment: 0.4 becomes 1.0 and 2.5 becomes 2.
TEST_F(SpinEdits, IntegerTypeRoundsTheIncrement) {
    auto* s = Spin(0, 100);
    s->SetValueType(vtFloat);
    s->SetIncrement(0.4);
    s->SetValueType(vtInteger);
    EXPECT_EQ(s->Increment(), 1.0);
    s->SetValueType(vtFloat);
    s->SetIncrement(2.5);
    s->SetValueType(vtInteger);
    EXPECT_EQ(s->Increment(), 2.0) << "halves to the even neighbour";
    s->SetMaxValue(1e300);
    s->SetValue(1e300);
    // In the integer type a value of 1e300 is shown as the clamped text asserted here, not the
    // float's digits.
    EXPECT_EQ(s->ValueText(1e300), "9200000000000000000") << "a huge value is shown clamped";
}

// A float value beyond the 64-bit range shows itself, and leaving the edit keeps it.
TEST_F(SpinEdits, AHugeFloatShowsItsOwnValue) {
    // Each value lies beyond the signed 64-bit range, since 9.3e18 is above about 9.22e18. ffFixed
    // with precision 15 then falls back to the exponent form, hence the expected "E".
    for (double v : {1e20, -3.5e25, 9.3e18}) {
        auto* s = Spin(0, 1e300);
        s->SetMinValue(-1e300);
        s->SetValueType(vtFloat);
        s->SetValue(v);
        const String shown = FloatToStrF(v, TFloatFormat::ffFixed, 15, s->Decimal);
        EXPECT_EQ(s->Edit()->Text(), shown) << v;
        EXPECT_NE(s->Edit()->Text().find("E"), String::npos) << v;
        Other->SetFocus();
        Pump();
        EXPECT_EQ(s->Value(), v);
        EXPECT_EQ(s->Edit()->Text(), shown) << v;
        s->Free();
    }
}

// The up button covers y 2..10 and the down button y 10..18, both at x 103..118.
TEST_F(SpinEdits, ButtonsRepeatWithTheClockAndStepOnRelease) {
    hb->SetAutoAdvance(false);
    auto* s = Spin(0, 100);
    EXPECT_EQ(s->Buttons(0).R, (TRect{103, 2, 118, 10}));
    EXPECT_EQ(s->Buttons(1).R, (TRect{103, 10, 118, 18}));
    Press(s, 110, 5);
    // Holding the up button for 1000 ms brings the value to 5.
    Advance(1000);
    EXPECT_EQ(s->Value(), 5);
    // With the pointer off the button, repeating pauses and the value stays 5. Back on it, one
    // more step comes after 60 ms.
    MoveTo(s, 110, 40);
    Advance(300);
    EXPECT_EQ(s->Value(), 5);
    MoveTo(s, 110, 5);
    Advance(60);
    EXPECT_EQ(s->Value(), 6);
    // Releasing steps once more, to 7, and a click on the down button then takes it to 6.
    Release(s, 110, 5);
    EXPECT_EQ(s->Value(), 7);
    Click(s, 110, 15);
    EXPECT_EQ(s->Value(), 6);
}

// Without a skin the control has a shadow edge at x 0 and a button-face button. With one, the
// height comes from the skin (20) and the buttons sit at the right edge: a record's 17..20 becomes
// 117..120 in a 120-wide control.
TEST_F(SpinEdits, PlainAndSkinnedLooks) {
    auto* plain = Spin(0, 10);
    EXPECT_EQ(Probe(plain, 0, 5), Rgb(clBtnShadow));
    EXPECT_EQ(Probe(plain, 104, 4), Rgb(clBtnFace)) << "a plain button";
    auto* skinned = Spin(0, 10, Skin);
    EXPECT_EQ(skinned->Height(), 20);
    EXPECT_EQ(skinned->Buttons(0).R, (TRect{117, 0, 120, 10})) << "a right-side button moves with the width";
    EXPECT_EQ(Probe(skinned, 1, 1), kRed);
    EXPECT_EQ(Probe(skinned, 60, 1), kEdge[1]) << "focused: the active face";
    EXPECT_EQ(skinned->Edit()->Font().Color(), 0) << "the skin's active colour (none given: black)";
}

// Hovering switches the text to the active colour also when the skin has no active face.
TEST_F(SpinEdits, HoverTakesTheActiveFontColourWithoutAnActiveFace) {
    // Registers one more record, "plainspin", by raising the count from 11 to 12. The record has a
    // normal face but no active face, a font colour of 255 and an active font colour of 65280.
    std::string ini = BoxSkinIni();
    ini.replace(ini.find("count=11\r\n"), 10, "count=12\r\n11=plainspin:spinedit\r\n");
    ini +=
        "[plainspin]\r\npictureindex=0\r\nskinrect=0,0,20,20\r\n" + std::string(kBoxPoints) +
        "upbuttonrect=17,0,20,10\r\ndownbuttonrect=17,10,20,20\r\nfontcolor=255\r\nactivefontcolor=65280\r\n";
    auto stored = TestStoredSkin(ini);
    Skin->LoadStoredSkin(stored.get());
    ASSERT_FALSE(Skin->Empty()) << Skin->LastLoadError();
    auto* s = Spin(0, 10);
    s->SetSkinDataName("plainspin");
    s->SetSkinData(Skin);
    // Focus goes to Other and the pointer is parked on the form, so the colour checked first is
    // the normal one and not the focused or hovered one.
    Other->SetFocus();
    hb->MouseMove({5, 5});
    Pump();
    ASSERT_EQ(s->Edit()->Font().Color(), 255);
    s->Perform(CM_MOUSEENTER, 0, 0);
    EXPECT_EQ(s->Edit()->Font().Color(), 65280) << "hovered";
    s->Perform(CM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(s->Edit()->Font().Color(), 255) << "left";
}

} // namespace
} // namespace vd::test
