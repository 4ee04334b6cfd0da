/*
 * Drives the standard controls and the extra controls on a form built by the fixture. Each test
 * parents controls to that form, shows it, and calls Pump so that queued messages and simulated
 * input are handled before the checks. The checks cover label sizing, label accelerators, splitter
 * drags and bevel pixels. The local Edit class stands in wherever a test needs a control that can
 * take the focus or fill an aligned slot.
 */
#include "tests/support/VclFixture.h"

#include "platform/gfx/Gdi.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

namespace vd::test {
namespace {

// Adds only a tab stop to the base custom control. That makes it focusable while giving it no
// behaviour of its own to disturb the checks.
class Edit : public TCustomControl {
public:
    explicit Edit(TComponent* o) : TCustomControl(o) { SetTabStop(true); }
};

// Setting a caption resizes the label to its text. A left-aligned label keeps Left at 10, while a
// right-aligned label keeps its right edge at 10 + 200 = 210.
TEST_F(VclTest, LabelSizesToItsTextKeepingTheAnchoredEdge) {
    TForm* form = NewForm();
    auto* left = new TLabel(form);
    left->SetParent(form);
    left->SetBounds(10, 10, 200, 20);
    left->SetCaption("Hello");
    auto* right = new TLabel(form);
    right->SetParent(form);
    right->SetAlignment(taRightJustify);
    right->SetBounds(10, 40, 200, 20);
    right->SetCaption("Hello");
    EXPECT_EQ(left->Left(), 10);
    // The width must shrink well below the 200 that was set, yet stay wider than a trivial box for
    // five characters.
    EXPECT_GT(left->Width(), 10);
    EXPECT_LT(left->Width(), 100);
    EXPECT_EQ(right->Left() + right->Width(), 210) << "a right-aligned label keeps its right edge";
    // Single-line height, kept as a baseline for the multi-line and accelerator checks below.
    const int oneLine = left->Height();
    left->SetCaption("Hello\nWorld");
    EXPECT_GT(left->Height(), oneLine);
    // A doubled mark is measured as a visible character, so the label must keep some width.
    left->SetCaption("&&");
    const int amp = left->Width();
    // A lone mark leaves no visible text, but the height must not collapse below one line.
    left->SetCaption("&");
    EXPECT_EQ(left->Height(), oneLine) << "a lone accelerator mark keeps the line height";
    EXPECT_GT(amp, 0);
}

TEST_F(VclTest, LabelAcceleratorFocusesItsControl) {
    TForm* form = NewForm();
    auto* edit = new Edit(form);
    edit->SetParent(form);
    edit->SetBounds(100, 10, 50, 20);
    auto* other = new Edit(form);
    other->SetParent(form);
    other->SetBounds(100, 40, 50, 20);
    auto* label = new TLabel(form);
    label->SetParent(form);
    label->SetCaption("&Name");
    label->SetFocusControl(edit);
    form->Show();
    Pump();
    // The focus is moved to the other edit first, so that the check below shows the accelerator
    // moved the focus and not the initial state.
    other->SetFocus();
    // Alt held around N fires the label's "&Name" accelerator.
    hb->KeyDown(VK_MENU);
    hb->KeyPress('N', 'n');
    hb->KeyUp(VK_MENU);
    Pump();
    EXPECT_TRUE(edit->Focused());
    // Freeing the focus control must clear the label's reference to it.
    edit->Free();
    EXPECT_EQ(label->FocusControl(), nullptr);
}

TEST_F(VclTest, SplitterResizesTheControlItSitsBeside) {
    TForm* form = NewForm({0, 0, 400, 200});
    auto* panel = new Edit(form);
    panel->SetParent(form);
    panel->SetWidth(100);
    // With the panel aligned left and 100 wide, the alLeft splitter placed at 150 is laid out
    // right after it, at 100.
    panel->SetAlign(alLeft);
    auto* splitter = new TSplitter(form);
    splitter->SetParent(form);
    splitter->SetLeft(150);
    splitter->SetAlign(alLeft);
    splitter->MinSize = 60;
    int moved = 0;
    splitter->OnMoved = [&](TObject*) { ++moved; };
    form->Show();
    Pump();
    ASSERT_EQ(splitter->Left(), 100);
    // The grab lands one pixel inside the splitter. Moving 40 pixels right gives a panel width of
    // 100 + 40 = 140, and the splitter moves with it.
    hb->ButtonDown(RawButton::Left, {101, 50});
    hb->MouseMove({141, 50});
    Pump();
    EXPECT_EQ(panel->Width(), 140);
    EXPECT_EQ(splitter->Left(), 140);
    // Dragging to x = 0 would make the panel about -1 wide, so MinSize clamps it to 60.
    hb->MouseMove({0, 50});
    hb->ButtonUp(RawButton::Left, {0, 50});
    Pump();
    EXPECT_EQ(panel->Width(), 60) << "never below MinSize";
    // Across the whole drag, made of two moves and a release, OnMoved fires exactly once.
    EXPECT_EQ(moved, 1);
}

// Below (or right of) its splitter a control grows towards the splitter: it keeps its far edge
// and its place beside another control aligned to the same side.
TEST_F(VclTest, ASplitterBesideAControlKeepsItNextToTheOuterBar) {
    // Runs the same scenario on a bottom-aligned stack and a right-aligned stack.
    for (const TAlign side : {alBottom, alRight}) {
        SCOPED_TRACE(side == alBottom ? "bottom" : "right");
        const bool vertical = side == alBottom;
        TForm* form = NewForm({0, 0, 400, 300});
        auto* bar = new Edit(form);
        bar->SetParent(form);
        bar->SetBounds(300, 200, 20, 20);
        // Aligned first, the 20-pixel bar sits at the far edge. The 50-pixel panel, aligned next,
        // stacks inside it at far - 70.
        bar->SetAlign(side);
        auto* panel = new Edit(form);
        panel->SetParent(form);
        panel->SetBounds(250, 150, 50, 50);
        panel->SetAlign(side);
        auto* splitter = new TSplitter(form);
        splitter->SetParent(form);
        splitter->SetBounds(100, 100, 3, 3);
        splitter->SetAlign(side);
        form->Show();
        Pump();
        const int far = vertical ? form->ClientHeight() : form->ClientWidth();
        auto start = [&](TControl* c) { return vertical ? c->Top() : c->Left(); };
        auto size = [&](TControl* c) { return vertical ? c->Height() : c->Width(); };
        ASSERT_EQ(start(bar), far - 20);
        ASSERT_EQ(start(panel), far - 70);
        const TPoint grab = vertical ? TPoint{50, splitter->Top() + 1} : TPoint{splitter->Left() + 1, 50};
        // Dragging 100 pixels towards the near side grows the panel from 50 to 150 without moving
        // the bar.
        const TPoint to = vertical ? TPoint{grab.X, grab.Y - 100} : TPoint{grab.X - 100, grab.Y};
        hb->ButtonDown(RawButton::Left, grab);
        hb->MouseMove(to);
        hb->ButtonUp(RawButton::Left, to);
        Pump();
        EXPECT_EQ(size(panel), 150);
        EXPECT_EQ(start(panel) + size(panel), start(bar)) << "still beside the bar";
        EXPECT_EQ(start(bar), far - 20);
        // The splitter must end up directly before the panel's new near edge.
        EXPECT_EQ(start(splitter) + size(splitter), start(panel));
        // Each side gets a fresh form, so the second pass does not inherit the first layout.
        form->Free();
    }
}

// A default bevel on a white form draws the shadow colour at its left column (10) and the
// highlight colour at its right column (10 + 30 - 1 = 39). The inside pixel at x = 20 stays white.
TEST_F(VclTest, BevelDrawsItsLines) {
    TForm* form = NewForm({0, 0, 100, 100});
    form->SetColor(clWhite);
    auto* bevel = new TBevel(form);
    bevel->SetParent(form);
    bevel->SetBounds(10, 10, 30, 20);
    form->Show();
    Pump();
    const HWND h = form->Handle();
    EXPECT_EQ(GetWindowPixel(h, 10, 15), static_cast<COLORREF>(ColorToRGB(clBtnShadow)));
    EXPECT_EQ(GetWindowPixel(h, 39, 15), static_cast<COLORREF>(ColorToRGB(clBtnHighlight)));
    EXPECT_EQ(GetWindowPixel(h, 20, 15), RGB(255, 255, 255));
}

} // namespace
} // namespace vd::test
