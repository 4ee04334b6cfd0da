/*
 * Tests the skinned bevel, a bevel placed in a skinned tool bar, and the skinned splitter. Each
 * test builds the control on the fixture's form, attaches the shared skin, shows the form and
 * reads pixels back with Probe. The bevel takes its light and dark colours from the skin and goes
 * back to the system highlight once the skin is removed. The splitter's thickness comes from the
 * skin record, the align side and transparency, and the record also decides what the splitter
 * paints.
 */
#include "SkinFixture.h"
#include "skin/controls/SkinBevel.h"
#include "skin/controls/SkinSplitter.h"
#include "skin/controls/SkinToolBar.h"

namespace vd::test {
namespace {

TEST_F(SkinTest, BevelTakesTheSkinColoursAndDrawsADivider) {
    auto* b = new TskSkinBevel(Form);
    b->SetParent(Form);
    b->SetBounds(10, 10, 40, 30);
    b->SetShape(bsLeftLine);
    b->SetStyle(bsLowered);
    b->SetSkinData(Skin);
    EXPECT_EQ(b->LightColor(), kRed);
    EXPECT_EQ(b->DarkColor(), kGreen);
    b->SetDividerMode(true);
    Show();
    // With a width of 40 the divider covers x 19 and 20: the dark pixel (green) is at 19 and the
    // light pixel (red) is at 20.
    EXPECT_EQ(Probe(b, 40 / 2 - 1, 15), kGreen) << "a vertical line in the middle, dark first";
    EXPECT_EQ(Probe(b, 40 / 2, 15), kRed);
    EXPECT_NE(Probe(b, 0, 15), kGreen) << "not at the left edge";
    b->SetSkinData(nullptr);
    EXPECT_EQ(b->LightColor(), clBtnHighlight);
}

TEST_F(SkinTest, BevelInAToolBarIsCentred) {
    auto* bar = new TskSkinToolBar(Form);
    bar->SetParent(Form);
    bar->SetBounds(0, 0, 200, 40);
    auto* b = new TskSkinBevel(Form);
    b->SetParent(bar);
    b->SetBounds(10, 0, 4, 20);
    // The bar is 40 high and the bevel 20, so centring puts the bevel's top at (40 - 20) / 2 = 10,
    // even though SetBounds asked for 0.
    EXPECT_EQ(b->Top(), 10);
}

TEST_F(SkinTest, SplitterThicknessAndLook) {
    struct Case {
        const char* Record;
        TAlign Align;
        bool Transparent;
        int Thickness;
    };
    const Case cases[] = {
        {"vsplitter", alTop, false, 20},  // the skin rect's height
        {"vsplitter", alLeft, false, 20}, // its width
        {"vsplitter", alTop, true, 10},   // transparent: the default size
        {"no such record", alLeft, false, 10},
        {"nopicsplitter", alTop, false, 20}, // a record without a picture still gives the size
    };
    for (const Case& c : cases) {
        auto* s = new TskSkinSplitter(Form);
        s->SetSkinDataName(c.Record);
        s->SetParent(Form);
        s->SetAlign(c.Align);
        s->SetTransparent(c.Transparent);
        s->SetSkinData(Skin);
        // A top-aligned splitter is measured by its height and a left-aligned one by its width,
        // which matches how each case's Thickness is read.
        EXPECT_EQ(c.Align == alTop ? s->Height() : s->Width(), c.Thickness)
            << c.Record << " " << c.Transparent;
        s->Free();
    }
    auto* s = new TskSkinSplitter(Form);
    s->SetParent(Form);
    s->SetAlign(alTop);
    s->SetSkinData(Skin);
    Show();
    EXPECT_EQ(Probe(s, 0, 0), kRed);
    EXPECT_EQ(Probe(s, s->Width() / 2, 10), kGripper) << "the gripper in the middle";
    s->SetSkinDataName("nopicsplitter");
    s->Repaint();
    EXPECT_NE(Probe(s, 0, 0), kRed) << "without a picture the plain splitter paints";
}

} // namespace
} // namespace vd::test
