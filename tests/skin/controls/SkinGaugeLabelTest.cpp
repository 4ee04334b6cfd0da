/*
 * Tests of the skinned gauge, labels, status panels and link labels, each built on the Form that
 * SkinTest provides and checked by reading pixels with Probe after Show(). The Gauges fixture
 * makes 100 by 20 gauges and counts coloured columns. Labels measures text on a scratch bitmap so
 * that expected widths follow the control's own font. LinkLabels puts a recording xdg-open script
 * first on PATH in SetUp and puts the old PATH back in TearDown, so a click on a link leaves its
 * arguments in a file that the test reads back.
 */
#include "SkinFixture.h"
#include "platform/vcl/ImageList.h"
#include "skin/controls/SkinGauge.h"
#include "skin/controls/SkinLabel.h"
#include "skin/controls/SkinLinkLabel.h"
#include "skin/controls/SkinPaint.h"
#include "skin/controls/SkinStatusPanel.h"
#include "skin/controls/SkinStdLabel.h"
#include "tests/support/TempDir.h"
#include "tests/support/WaitUntil.h"

#include <chrono>
#include <climits>
#include <cstdlib>
#include <filesystem>

namespace vd::test {
namespace {

class Gauges : public SkinTest {
protected:
    // Owned by and parented to Form, so the fixture's teardown frees it; the default bounds give a
    // 100 by 20 gauge.
    TskSkinGauge* Gauge(TRect r = {10, 10, 110, 30}) {
        auto* g = new TskSkinGauge(Form);
        g->SetParent(Form);
        g->SetBoundsRect(r);
        return g;
    }
    // Columns of the control in the colour, counted along row Y.
    int Run(TControl* c, int y, TColor colour, int from = 0) {
        // Scans columns from `from` to Width()-1 on the one row, so a horizontal fill of 32 pixels
        // counts as 32.
        int n = 0;
        for (int x = from; x < c->Width(); ++x)
            if (Probe(c, x, y) == colour) ++n;
        return n;
    }
    // The gauge of the default size, full, skinned and shown: its progress area is
    // (4, 4, 96, 16), the ends 5 wide, the middle tiled.
    void ExpectSkinnedFullFill(TskSkinGauge* g) {
        // Value 100 fills the whole area, x 4 to 95: x 5 falls in the begin end (4..8), x 94 in
        // the end part (91..95), and x 50 in the tiled middle.
        g->SetValue(100);
        g->SetSkinData(Skin);
        Show();
        EXPECT_EQ(Probe(g, 5, 10), kProgBegin);
        EXPECT_EQ(Probe(g, 50, 10), kProgMiddle);
        EXPECT_EQ(Probe(g, 94, 10), kProgEnd);
    }
};

TEST_F(Gauges, PlainFillIsTruncatedNotRounded) {
    auto* g = Gauge();
    g->SetMaxValue(3);
    g->SetValue(1);
    Show();
    // The fill is 98 pixels wide; 98 / 3 = 32.67, which is cut to 32, while Percent gives 100 / 3
    // = 33.
    EXPECT_EQ(Run(g, 10, clskHotFill), 32) << "a third of 98 pixels";
    EXPECT_EQ(g->Percent(1), 33);
    // The outer corner is the shadow-coloured frame, outside the fill.
    EXPECT_EQ(Probe(g, 0, 0), ColorToRGB(clBtnShadow));
}

TEST_F(Gauges, RatioStaysInsideTheBarForAnyBounds) {
    struct Case {
        int Min, Max, Value;
        int Percent;
    };
    // The expected percentage of each case. For INT_MIN..INT_MAX with value 0, the span is 2^32 -
    // 1 and the offset 2^31, which is 50%.
    const Case cases[] = {
        {0, 100, 50, 50},
        {7, 7, 7, 0},              // an empty range
        {100, 0, 100, 100},        // MinValue above MaxValue: Value ends at 0, drawn full, not above
        {INT_MIN, INT_MAX, 0, 50}, // the span needs 64 bits
        {INT_MIN, INT_MAX, INT_MAX, 100},
    };
    for (const Case& c : cases) {
        auto* g = Gauge();
        g->SetMinValue(c.Min);
        g->SetMaxValue(c.Max);
        g->SetValue(c.Value);
        // Checks Value() as read back rather than c.Value, because the setters may move the value,
        // as in the reversed range.
        EXPECT_EQ(g->Percent(g->Value()), c.Percent) << c.Min << ".." << c.Max;
        // Whatever the bounds, the progress rect must lie within the 98-pixel inner rect and never
        // have a negative width.
        const TRect p = g->CalcProgressRect({1, 1, 99, 19}, g->Value());
        EXPECT_GE(p.Width(), 0);
        EXPECT_LE(p.Width(), 98);
        // Freed at once, so the next case starts from a fresh gauge.
        g->Free();
    }
    auto* g = Gauge();
    g->SetShowProgressText(true);
    g->SetProgressText("Done ");
    g->SetShowPercent(true);
    // The progress text comes first and the percentage with its sign after it.
    EXPECT_EQ(g->ProgressCaption(50), "Done 50%");
}

TEST_F(Gauges, VerticalFillsFromTheBottom) {
    auto* g = Gauge({10, 10, 30, 110});
    g->SetVertical(true);
    g->SetValue(50);
    Show();
    // On the 20 by 100 gauge, half filled, a point near the bottom shows the fill and one near the
    // top shows the window colour.
    EXPECT_EQ(Probe(g, 10, 95), clskHotFill);
    EXPECT_EQ(Probe(g, 10, 5), ColorToRGB(clWindow));
}

TEST_F(Gauges, SkinnedFillTilesItsMiddleAndKeepsItsEnds) {
    ExpectSkinnedFullFill(Gauge({10, 10, 110, 30}));
}

TEST_F(Gauges, TheRecordsDirectionOverridesVertical) {
    // A horizontal record: Vertical set on the control changes nothing while skinned.
    auto* g = Gauge({10, 10, 110, 30});
    g->SetVertical(true);
    ExpectSkinnedFullFill(g);
    g->SetValue(50);
    // Value 50 now fills only the left half of the horizontal area.
    EXPECT_EQ(Probe(g, 30, 10), kProgMiddle);
    EXPECT_EQ(Probe(g, 70, 10), kClient[0]) << "the right half stays empty";
    // Unskinned, Vertical is what decides.
    g->SetSkinData(nullptr);
    // Without the skin the plain, vertical look is drawn, and the probes below check it: the lower
    // row is filled and the upper one is not.
    g->Invalidate();
    EXPECT_EQ(Probe(g, 50, 15), clskHotFill) << "the plain look fills from the bottom";
    EXPECT_EQ(Probe(g, 50, 4), ColorToRGB(clWindow));
}

TEST_F(Gauges, SkinWithoutAMiddleStillDrawsTheEndsAndTheText) {
    auto* g = Gauge({10, 10, 110, 30});
    // The "zeromiddle" record has no middle part to tile, so only the ends and the face remain.
    g->SetSkinDataName("zeromiddle");
    g->SetValue(100);
    g->SetShowPercent(true);
    g->SetSkinData(Skin);
    Show();
    EXPECT_EQ(Probe(g, 5, 10), kProgBegin);
    EXPECT_EQ(Probe(g, 94, 10), kProgEnd);
    // The face shows between the ends, beside the text.
    for (int x : {12, 25, 75, 88})
        EXPECT_EQ(Probe(g, x, 10), kClient[0]) << x;
    // The scan covers x 30..69 and y 4..15, the middle of the progress area where the centred text
    // falls.
    int text = 0; // the text is smoothed: ink is what differs from the face
    for (int x = 30; x < 70; ++x)
        for (int y = 4; y < 16; ++y)
            if (Probe(g, x, y) != kClient[0]) ++text;
    EXPECT_GT(text, 0) << "the percentage is drawn";
}

class Labels : public SkinTest {
protected:
    int TextWidth(const String& s, const TFont& f) {
        // A 1 by 1 bitmap is enough, since only the font metrics are used.
        TBitmap b(1, 1);
        b.Canvas().Font().Assign(f);
        return b.Canvas().TextWidth(s);
    }
};

TEST_F(Labels, AutoSizedPlainLabelFitsItsWholeCaption) {
    auto* l = new TskSkinLabel(Form);
    l->SetParent(Form);
    l->SetCaption("A fairly long caption");
    l->SetAutoSize(true);
    const int tw = TextWidth("A fairly long caption", l->DefaultFont());
    EXPECT_EQ(l->Width(), tw + 6) << "3 pixels of inset on each side";
    l->SetCaption("Short");
    EXPECT_EQ(l->Width(), TextWidth("Short", l->DefaultFont()) + 6) << "shrinks as well";
    l->SetAlign(alTop);
    const int w = l->Width();
    l->SetCaption("Much longer caption than before");
    // alTop makes the width the form's client width, whatever the caption needs.
    EXPECT_EQ(l->Width(), Form->ClientWidth()) << "an aligned label keeps the width its alignment gives";
    (void)w;
}

TEST_F(Labels, StatusPanelCountsItsPicture) {
    auto* p = new TskSkinStatusPanel(Form);
    p->SetParent(Form);
    TCustomImageList images(nullptr);
    images.SetSize(12, 12);
    TBitmap img(12, 12);
    images.Add(img);
    p->SetImageList(&images);
    p->SetImageIndex(0);
    p->SetCaption("Device");
    p->SetAutoSize(true);
    // The expected width: the text, the 12-pixel image, 3 pixels more, and the 6 pixels of inset.
    EXPECT_EQ(p->Width(), TextWidth("Device", p->DefaultFont()) + 12 + 3 + 6);
    // Cleared before the local image list goes out of scope, while the panel lives on with Form.
    p->SetImageList(nullptr);
}

// A skinned, auto-sized status panel keeps room for its glyph when it is resized, not only for
// its caption.
TEST_F(Labels, AutoSizedSkinnedStatusPanelKeepsItsGlyphOnResize) {
    auto* p = new TskSkinStatusPanel(Form);
    p->SetParent(Form);
    TBitmap glyph(16, 12);
    p->SetGlyph(glyph);
    p->SetCaption("Device");
    p->SetSkinData(Skin);
    ASSERT_TRUE(p->Skinned());
    p->SetAutoSize(true);
    const int fitted = p->Width();
    EXPECT_EQ(p->CalcWidthOffset(), 0) << "caption and glyph fit after the auto size";
    // Both sizes are narrower than the fitted width, and each must snap back to it.
    for (int asked : {30, fitted - 5}) {
        p->SetBounds(p->Left(), p->Top(), asked, p->Height());
        EXPECT_EQ(p->Width(), fitted) << "asked for " << asked;
    }
}

TEST_F(Labels, FixedSizeSkinSwitchesAutoSizeOff) {
    auto* l = new TskSkinLabel(Form);
    l->SetParent(Form);
    // This record has a fixed face size: skinning turns auto size off and keeps 20 pixels whatever
    // the caption.
    l->SetSkinDataName("fixedlabel");
    l->SetAutoSize(true);
    l->SetSkinData(Skin);
    EXPECT_FALSE(l->AutoSize());
    EXPECT_EQ(l->Width(), 20);
    l->SetCaption("A caption far wider than the face");
    EXPECT_EQ(l->Width(), 20);
}

TEST_F(Labels, AlignmentPlacesTheCaption) {
    for (TAlignment a : {taLeftJustify, taRightJustify, taCenter}) {
        auto* l = new TskSkinLabel(Form);
        l->SetParent(Form);
        l->SetBounds(10, 10, 200, 21);
        l->SetBorderStyle(bvNone);
        l->SetCaption("WW");
        l->SetAlignment(a);
        Show();
        int first = -1, last = -1;
        // For each column the rows 3..17 are searched for ink. The break stops at the first ink
        // found in a column, so first is the leftmost column with ink and last the rightmost.
        for (int x = 0; x < 200; ++x)
            for (int y = 3; y < 18; ++y)
                if (Probe(l, x, y) != ColorToRGB(clBtnFace)) {
                    if (first == -1) first = x;
                    last = x;
                    break;
                }
        const int tw = TextWidth("WW", l->DefaultFont());
        // With 3 pixels of inset inside 200, the text area is 194 wide. For tw = 20, centred gives
        // 3 + 97 - 10 = 90 and right-justified gives 177.
        const int want = a == taLeftJustify ? 3 : a == taRightJustify ? 197 - tw : 3 + 194 / 2 - tw / 2;
        EXPECT_NEAR(first, want, 2) << a;
        EXPECT_LE(last, 197);
        l->Free();
    }
}

TEST_F(Labels, StatusPanelPrefersItsGlyph) {
    auto* p = new TskSkinStatusPanel(Form);
    p->SetParent(Form);
    p->SetBounds(10, 10, 120, 21);
    TCustomImageList images(nullptr);
    images.SetSize(8, 8);
    TBitmap img(8, 8);
    img.Canvas().Brush().Color = kBlue;
    img.Canvas().FillRect({0, 0, 8, 8});
    // The magenta corner is the list's mask colour; probes at (5, 10) fall on the blue fill, not
    // on it.
    img.Canvas().SetPixel(0, 7, kMagenta);
    images.Add(img, kMagenta);
    p->SetImageList(&images);
    p->SetImageIndex(0);
    Show();
    EXPECT_EQ(Probe(p, 5, 10), kBlue) << "the image";
    TBitmap glyph(8, 8);
    glyph.Canvas().Brush().Color = kGreen;
    glyph.Canvas().FillRect({0, 0, 8, 8});
    glyph.Canvas().SetPixel(0, 7, kMagenta);
    p->SetGlyph(glyph);
    EXPECT_EQ(Probe(p, 5, 10), kGreen) << "a glyph wins over the image list";
    p->SetImageList(nullptr);
}

TEST_F(Labels, SkinnedLabelDrawsItsFace) {
    auto* l = new TskSkinLabel(Form);
    l->SetParent(Form);
    l->SetBounds(10, 10, 80, 30);
    l->SetSkinData(Skin);
    Show();
    // The test skin's face has red at its top-left corner and yellow at its bottom-right.
    EXPECT_EQ(Probe(l, 0, 0), kRed);
    EXPECT_EQ(Probe(l, 79, 29), kYellow);
}

TEST_F(Labels, StdLabelTakesTheSkinColour) {
    auto* l = new TskSkinStdLabel(Form);
    l->SetParent(Form);
    l->SetBounds(10, 10, 100, 20);
    l->SetCaption("WWWW");
    l->SetSkinData(Skin);
    Show();
    int red = 0;
    for (int x = 0; x < l->Width(); ++x)
        for (int y = 0; y < l->Height(); ++y)
            if (Probe(l, x, y) == kRed) ++red;
    // Any red pixel is enough to show that the text took the record's font colour.
    EXPECT_GT(red, 0) << "the record's fontcolor";
}

// A recording opener put first on PATH: a fake of the desktop's handler, which a test cannot run.
class LinkLabels : public SkinTest {
protected:
    void SetUp() override {
        SkinTest::SetUp();
        Log = Dir.File("args.txt");
        // The script appends each argument it gets as a line of its own to args.txt, so spaces and
        // shell characters are kept as they were passed.
        Dir.Write("xdg-open",
                  "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" + Log + "'; done\n");
        // The file must be executable to be found on PATH.
        std::filesystem::permissions(Dir.File("xdg-open"), std::filesystem::perms::owner_all);
        OldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
        ::setenv("PATH", (Dir.Path() + ":" + OldPath).c_str(), 1);
    }
    void TearDown() override {
        ::setenv("PATH", OldPath.c_str(), 1);
        SkinTest::TearDown();
    }
    // Polls until args.txt has content. An empty string means nothing was logged before the
    // deadline.
    std::string ReadLog(std::chrono::milliseconds deadline) {
        std::string all;
        if (!test::WaitUntil([&] { return !(all = Dir.Read("args.txt")).empty(); },
                             static_cast<int>(deadline.count())))
            return {};
        return all;
    }
    test::TTempDir Dir;
    std::string Log;
    std::string OldPath;
};

TEST_F(LinkLabels, OpensTheAddressAsOneArgumentAndRefusesOptions) {
    auto* l = new TskSkinLinkLabel(Form);
    l->SetParent(Form);
    l->SetBounds(10, 10, 100, 20);
    l->SetCaption("Home page");
    int clicks = 0;
    l->OnClick = [&](TObject*) { ++clicks; };
    Show();
    l->URL = "--help";
    // The click still fires OnClick, but the option-like address must not reach the opener.
    hb->Click(RawButton::Left, At(l, 5, 5));
    Pump();
    EXPECT_EQ(clicks, 1);
    l->URL = "http://example.org/a b;$(x)";
    hb->Advance(1000);
    hb->Click(RawButton::Left, At(l, 5, 5));
    Pump();
    EXPECT_EQ(clicks, 2);
    // The log must hold exactly one line, the second address as a single argument.
    EXPECT_EQ(ReadLog(std::chrono::seconds(10)), "http://example.org/a b;$(x)\n")
        << "one argument, untouched by a shell; the option-like address never ran";
}

TEST_F(LinkLabels, HoverChangesTheColour) {
    auto* l = new TskSkinLinkLabel(Form);
    l->SetParent(Form);
    l->SetBounds(10, 10, 100, 20);
    l->SetCaption("WWWW");
    Show();
    hb->MouseMove(At(l, 3, 3));
    Pump();
    // The pointer at (3, 3) lies within the label, so it counts as hovered.
    EXPECT_TRUE(l->MouseIn());
    int blue = 0;
    for (int x = 0; x < l->Width(); ++x)
        for (int y = 0; y < l->Height(); ++y)
            if (Probe(l, x, y) == ColorToRGB(clBlue)) ++blue;
    EXPECT_GT(blue, 10);
}

// A skin change re-fits an auto-sized standard label; a link label only repaints, also when the
// change reaches it through the standard label's interface (as the form frame's does).
TEST_F(Labels, SkinChangeRefitsOnlyTheStandardLabel) {
    struct Case {
        TskSkinStdLabel* Label;
        bool Refits;
    };
    // The link label is held through a TskSkinStdLabel pointer, so ChangeSkinData goes through the
    // standard label's interface.
    const Case cases[] = {{new TskSkinStdLabel(Form), true}, {new TskSkinLinkLabel(Form), false}};
    for (const Case& c : cases) {
        c.Label->SetParent(Form);
        c.Label->SetAutoSize(true);
        c.Label->SetCaption("Some text");
        // A width of 300 is far wider than "Some text" needs, so a refit shows up as a changed
        // width.
        c.Label->SetWidth(300);
        c.Label->SetSkinData(Skin);
        EXPECT_EQ(c.Label->Width() != 300, c.Refits) << c.Label->ClassName() << " on SetSkinData";
        c.Label->SetWidth(300);
        c.Label->ChangeSkinData();
        EXPECT_EQ(c.Label->Width() != 300, c.Refits) << c.Label->ClassName() << " on ChangeSkinData";
    }
}

} // namespace
} // namespace vd::test
