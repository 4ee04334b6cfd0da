/*
 * Tests tab geometry, hit testing, selection by mouse and keyboard, scrolling, and the page
 * control. The fixture places a 300×200 tab control with seven fixed 60×20 tabs on a form at
 * screen position (100,100), and it counts OnChange calls in changes. TabPoint turns a tab's
 * client rectangle into the screen point at the tab's centre, which is where simulated clicks
 * land.
 */
#include "tests/support/KeyScript.h"
#include "tests/support/VclFixture.h"

#include "platform/vcl/ComCtrls.h"

namespace vd::test {
namespace {

class TabControlTest : public VclTest {
protected:
    void SetUp() override {
        VclTest::SetUp();
        form = NewForm({100, 100, 500, 400});
        tabs = new TTabControl(form);
        tabs->SetParent(form);
        tabs->SetBounds(10, 10, 300, 200);
        tabs->SetTabHeight(20);
        tabs->SetTabWidth(60);
        for (const char* s : {"one", "two", "three", "four", "five", "six", "seven"})
            tabs->Tabs().Add(s);
        tabs->OnChange = [this](TObject*) { ++changes; };
        form->Show();
        Pump();
    }
    TPoint TabPoint(int i) {
        const TRect r = tabs->TabRect(i);
        // Adds the form origin (100) and the control offset (10) to the tab's centre. For example,
        // tab 2 at {120,0,180,20} gives (260,120).
        return {100 + 10 + (r.Left + r.Right) / 2, 100 + 10 + (r.Top + r.Bottom) / 2};
    }
    TForm* form = nullptr;
    TTabControl* tabs = nullptr;
    int changes = 0;
};

// The first visible tab starts at 0, and earlier tabs get negative offsets: with first = 2, tab 1
// lies at -60..0. The display rectangle is the control minus the 20-pixel strip on the chosen
// edge.
TEST_F(TabControlTest, RectanglesAlongEachEdgeUnderAFirstVisibleTab) {
    struct {
        TTabPosition pos;
        int first, index;
        TRect tab, display;
    } cases[] = {
        {tpTop, 0, 0, {0, 0, 60, 20}, {0, 20, 300, 200}},
        {tpTop, 0, 2, {120, 0, 180, 20}, {0, 20, 300, 200}},
        {tpTop, 2, 1, {-60, 0, 0, 20}, {0, 20, 300, 200}}, // before the first visible: ends at 0
        {tpBottom, 0, 1, {60, 180, 120, 200}, {0, 0, 300, 180}},
        {tpLeft, 0, 1, {0, 60, 20, 120}, {20, 0, 300, 200}},
        {tpRight, 1, 2, {280, 60, 300, 120}, {0, 0, 280, 200}},
    };
    for (const auto& c : cases) {
        // Packs position, first visible tab and index into one number for the failure trace.
        SCOPED_TRACE(static_cast<int>(c.pos) * 100 + c.first * 10 + c.index);
        tabs->SetTabPosition(c.pos);
        tabs->SetFirstVisible(c.first);
        EXPECT_EQ(tabs->TabRect(c.index), c.tab);
        EXPECT_EQ(tabs->DisplayRect(), c.display);
        const TRect r = c.tab;
        // Tabs before the first visible one lie at negative coordinates, so they cannot be hit.
        if (r.Left >= 0 && r.Top >= 0) {
            EXPECT_EQ(tabs->IndexOfTabAt(r.Left + 1, r.Top + 1), c.index);
        }
    }
}

TEST_F(TabControlTest, CaptionWidthWhenNoFixedWidth) {
    // A width of 0 sizes each tab to its caption, and tab 1 starts exactly where tab 0 ends.
    tabs->SetTabWidth(0);
    const int wOne = tabs->TabRect(0).Width();
    const int wThree = tabs->TabRect(2).Width();
    EXPECT_GT(wThree, wOne) << "a longer caption makes a wider tab";
    EXPECT_EQ(tabs->TabRect(1).Left, wOne);
}

TEST_F(TabControlTest, ClickSelectsUnlessVetoedAndBringsTabsIntoView) {
    bool allow = false;
    int asked = 0;
    tabs->OnChanging = [&](TObject*, bool& ok) {
        ++asked;
        ok = allow;
    };
    // OnChanging is asked once and refuses. TabIndex stays 0, and OnChange does not fire.
    hb->Click(RawButton::Left, TabPoint(2));
    Pump();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(tabs->TabIndex(), 0) << "vetoed";
    EXPECT_EQ(changes, 0);
    allow = true;
    hb->Click(RawButton::Left, TabPoint(2));
    Pump();
    EXPECT_EQ(tabs->TabIndex(), 2);
    EXPECT_EQ(changes, 1);
    tabs->SetFocus();
    // From tab 2, the six Rights stop at tab 6, the last one. Seven 60-pixel tabs need 420 of the
    // 300 pixels, so the strip must scroll.
    TypeKeys(hb, "{Right}{Right}{Right}{Right}{Right}{Right}");
    Pump();
    EXPECT_EQ(tabs->TabIndex(), 6) << "no wrap at the end";
    EXPECT_LE(tabs->TabRect(6).Right, 300) << "the selected tab is scrolled into view";
    EXPECT_GT(tabs->FirstVisible(), 0);
    // A thumb position sets the first visible tab directly.
    SendMessage(tabs->Handle(), WM_HSCROLL, MakeScrollWParam(SB_THUMBPOSITION, 1), 0);
    EXPECT_EQ(tabs->FirstVisible(), 1);
    // Ctrl+Tab wraps from the last tab to the first, unlike Right.
    TypeKeys(hb, "{C-Tab}");
    Pump();
    EXPECT_EQ(tabs->TabIndex(), 0) << "Ctrl+Tab cycles";
    tabs->SetTabIndex(3);
    // One click, four Rights (to 3, 4, 5 and 6) and one Ctrl+Tab give 6 changes; SetTabIndex adds
    // none.
    EXPECT_EQ(changes, 6) << "setting TabIndex from code fires nothing";
}

TEST_F(TabControlTest, PageControlMapsVisibleTabsToPages) {
    auto* pc = new TPageControl(form);
    pc->SetParent(form);
    pc->SetBounds(10, 220, 300, 150);
    pc->SetTabHeight(20);
    std::vector<TTabSheet*> pages;
    for (const char* s : {"A", "B", "C"}) {
        auto* p = new TTabSheet(form);
        p->SetCaption(s);
        p->SetPageControl(pc);
        pages.push_back(p);
    }
    Pump();
    EXPECT_EQ(pc->ActivePage(), pages[0]);
    // Hiding B removes its tab. C keeps page index 2 but now has tab index 1, and B has none (-1).
    pages[1]->SetTabVisible(false);
    EXPECT_EQ(pc->Tabs().Count(), 2);
    EXPECT_EQ(pages[2]->TabIndex(), 1);
    EXPECT_EQ(pages[1]->TabIndex(), -1);
    int changed = 0;
    pc->OnChange = [&](TObject*) { ++changed; };
    const TRect r = pc->TabRect(1);
    // The page control sits at (10,220) on a form at (100,100).
    hb->Click(RawButton::Left, {100 + 10 + r.Left + 5, 100 + 220 + r.Top + 5});
    Pump();
    EXPECT_EQ(pc->ActivePage(), pages[2]);
    EXPECT_EQ(pc->ActivePageIndex(), 2);
    EXPECT_EQ(pc->TabIndex(), 1);
    EXPECT_EQ(changed, 1);
    EXPECT_TRUE(pages[2]->Visible());
    EXPECT_FALSE(pages[0]->Visible());
    EXPECT_EQ(pages[2]->BoundsRect(), pc->DisplayRect());
    pages[2]->Free();
    EXPECT_EQ(pc->ActivePage(), pages[0]) << "freeing the active page activates the next";
}

} // namespace
} // namespace vd::test
