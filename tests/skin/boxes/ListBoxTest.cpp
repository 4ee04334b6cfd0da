/*
 * Tests a skinned list box. The wrapper holds an inner ListBox and creates or removes vertical and
 * horizontal scroll bars as the content needs them. It can also show a caption band with a glyph
 * and step buttons. The ListBoxes fixture places a list, counts its click and double-click events,
 * records the click sender, and Fill adds items named "Item 0" onward. CaptionLists rewrites the
 * shared box skin's ini to add a "captionlist" record and reloads it before each of its tests.
 * Checks probe pixels of the wrapper or of the inner list after pumping messages, so layout and
 * repainting have finished.
 */
#include "BoxesFixture.h"
#include "skin/boxes/SkinListBox.h"
#include "skin/controls/SkinScrollBar.h"

#include <algorithm>
#include <vector>

namespace vd::test {
namespace {

class ListBoxes : public BoxTest {
protected:
    // The default bounds give a 120-pixel square, whose plain two-pixel frame leaves a list
    // rectangle of 2..118.
    TskSkinListBox* List(TskSkinData* skin = nullptr, TRect r = {10, 10, 130, 130}) {
        auto* l = Put<TskSkinListBox>(r, skin);
        l->OnListBoxClick = [this](TObject* s) {
            ++Clicks;
            Sender = s;
        };
        l->OnListBoxDblClick = [this](TObject*) { ++DblClicks; };
        Show();
        return l;
    }
    static void Fill(TskSkinListBox* l, int n) {
        for (int i = 0; i < n; ++i)
            l->Items().Add("Item " + std::to_string(i));
    }
    int Clicks = 0, DblClicks = 0;
    TObject* Sender = nullptr;
};

// 116 pixels hold five 20-pixel rows, so a sixth item brings the bar. The bar takes x 100..119,
// the list shrinks to 100, and PageSize counts the five whole rows. Deleting the item removes the
// bar again.
TEST_F(ListBoxes, TheVerticalBarComesWithItemsBeyondTheRowsAndGoes) {
    auto* l = List();
    EXPECT_EQ(l->ListRect(), (TRect{2, 2, 118, 118}));
    Fill(l, 5);
    Pump();
    EXPECT_EQ(l->VScrollBar(), nullptr) << "five rows of 20 fit into 116 pixels";
    l->Items().Add("six");
    Pump();
    ASSERT_NE(l->VScrollBar(), nullptr);
    EXPECT_EQ(l->VScrollBar()->Kind(), sbVertical);
    EXPECT_EQ(l->VScrollBar()->BoundsRect(), (TRect{100, 1, 119, 119}));
    EXPECT_EQ(l->ListRect().Right, 100) << "the list gives way to the bar";
    EXPECT_EQ(l->VScrollBar()->PageSize(), 5);
    l->Items().Delete(5);
    Pump();
    EXPECT_EQ(l->VScrollBar(), nullptr);
    EXPECT_EQ(l->ListRect().Right, 118);
}

TEST_F(ListBoxes, RowCountSizesTheControlAndExactlyThatManyItemsNeedNoBar) {
    auto* l = List();
    // The height is 5 rows of 20 plus 4 for the two-pixel frame on both sides.
    l->SetRowCount(5);
    EXPECT_EQ(l->Height(), 5 * 20 + 4);
    Fill(l, 5);
    Pump();
    EXPECT_EQ(l->VScrollBar(), nullptr);
    l->Items().Add("six");
    Pump();
    EXPECT_NE(l->VScrollBar(), nullptr);
}

TEST_F(ListBoxes, WheelScrollsOneLineMoreAndTheBarFollowsTheKeyboard) {
    auto* l = List();
    Fill(l, 30);
    l->ListBox()->SetFocus();
    Pump();
    // One wheel notch down (-120) scrolls the list's own three lines and the wrapper adds one
    // more, giving TopIndex 4. After End, item 29 is the last of five visible rows, 25..29.
    hb->Wheel(-120, At(l->ListBox(), 10, 10));
    Pump();
    EXPECT_EQ(l->TopIndex(), 4) << "the list's own three lines and one more";
    ASSERT_NE(l->VScrollBar(), nullptr);
    EXPECT_EQ(l->VScrollBar()->Position(), 4);
    Key(VK_END);
    EXPECT_EQ(l->ItemIndex(), 29);
    EXPECT_EQ(l->VScrollBar()->Position(), l->TopIndex());
    EXPECT_EQ(l->TopIndex(), 25);
    l->VScrollBar()->SetPosition(10);
    Pump();
    EXPECT_EQ(l->TopIndex(), 10) << "moving the bar scrolls the list";
}

TEST_F(ListBoxes, SelectionEventsComeFromTheListWithTheControlAsSender) {
    auto* l = List();
    Fill(l, 4);
    // With 20-pixel rows, y 25 is row 1, y 45 is row 2 and y 65 is row 3. y 95 lies below the
    // fourth and last item, so ItemAtPos returns -1.
    Click(l->ListBox(), 10, 25);
    EXPECT_EQ(l->ItemIndex(), 1);
    EXPECT_EQ(Clicks, 1);
    EXPECT_EQ(Sender, l);
    Key(VK_DOWN);
    EXPECT_EQ(l->ItemIndex(), 2);
    EXPECT_EQ(Clicks, 2);
    hb->Click(RawButton::Left, At(l->ListBox(), 10, 45));
    hb->Click(RawButton::Left, At(l->ListBox(), 10, 45));
    Pump();
    EXPECT_EQ(DblClicks, 1);
    EXPECT_EQ(l->ItemAtPos({10, 65}, true), 3);
    EXPECT_EQ(l->ItemAtPos({10, 95}, true), -1);
    // Setting the index from code must not fire OnListBoxClick.
    l->SetItemIndex(0);
    EXPECT_EQ(Clicks, 3) << "setting the index from code is no click";
}

TEST_F(ListBoxes, TabWidthsTakeDigitsOnlyAndTheFirstTen) {
    TStringList w;
    for (const char* s : {"40", "x", "100", "", "7a", "1", "2", "3", "4", "5", "6"})
        w.Add(s);
    // Entries that are not all digits ("x", "7a" and "") become 0, and only the first ten entries
    // are kept.
    EXPECT_EQ(ParseTabWidths(w), (std::vector<int>{40, 0, 100, 0, 0, 1, 2, 3, 4, 5}));
    TStringList big;
    big.Add("99999999999");
    // A value too large for an int yields 0.
    EXPECT_EQ(ParseTabWidths(big), std::vector<int>{0}) << "no overflow from a long entry";
}

TEST_F(ListBoxes, PlainItemsAndTheBackgroundBelowThem) {
    auto* l = List();
    Fill(l, 3);
    l->SetItemIndex(1);
    Pump();
    // With the selection on row 1, y 25 falls in the highlighted row, while y 5 (row 0) and y 100
    // (below the third item) keep the window colour.
    EXPECT_EQ(Probe(l, 0, 0), Rgb(clBtnShadow)) << "the plain frame";
    EXPECT_EQ(Probe(l->ListBox(), 100, 25), Rgb(clHighlight)) << "the selected row";
    EXPECT_EQ(Probe(l->ListBox(), 100, 5), Rgb(clWindow));
    EXPECT_EQ(Probe(l->ListBox(), 100, 100), Rgb(clWindow)) << "below the last item";
}

TEST_F(ListBoxes, SkinnedItemsAndTilesBelowThem) {
    auto* l = List(Skin);
    Fill(l, 3);
    l->SetItemIndex(1);
    ::vd::SetFocus(Form->Handle());
    Pump();
    EXPECT_EQ(l->ListBox()->ItemHeight(), 12) << "the skin's item height";
    // The skin's frame is four pixels, and items are 12 high, so row 1 covers y 12..24 and y 18
    // lies inside it.
    EXPECT_EQ(l->ListRect(), (TRect{4, 4, 116, 116}));
    EXPECT_EQ(Probe(l, 1, 1), kRed) << "the frame's corner";
    EXPECT_EQ(Probe(l->ListBox(), 50, 18), kClient[1]) << "the selected item's piece";
    EXPECT_EQ(Probe(l->ListBox(), 50, 6), kClient[0]);
    EXPECT_EQ(Probe(l->ListBox(), 50, 100), kClient[0]) << "the client piece tiled below";
    l->ListBox()->SetFocus();
    EXPECT_EQ(Probe(l->ListBox(), 50, 18), kClient[2]) << "focused and selected";
}

TEST_F(ListBoxes, AnEmptyClientPieceLeavesThePlainFill) {
    auto* l = Put<TskSkinListBox>({10, 10, 130, 130});
    // The "emptylist" record has an empty client piece, so the plain clWindow fill shows through.
    l->SetSkinDataName("emptylist");
    l->SetSkinData(Skin);
    Show();
    EXPECT_EQ(Probe(l->ListBox(), 5, 5), Rgb(clWindow));
}

// An empty list paints its background into a context it is given; a list with items leaves the
// request to its own procedure.
TEST_F(ListBoxes, AnEmptyListPaintsItsBackgroundIntoAGivenContextOnRequest) {
    // Only an empty list answers WM_PAINTBACKGROUNDINTO, and only with PAINTINTO_MAGIC. Once an
    // item is added, the request returns 0.
    auto* l = List(Skin);
    EXPECT_EQ(PaintInto(l->ListBox(), WM_PAINTBACKGROUNDINTO, PAINTINTO_MAGIC, 50, 50),
              std::make_pair(LRESULT(PAINTINTO_MAGIC), kClient[0]))
        << "the client piece";
    EXPECT_EQ(PaintInto(l->ListBox(), WM_PAINTBACKGROUNDINTO, 1, 50, 50).first, 0);
    Fill(l, 1);
    EXPECT_EQ(PaintInto(l->ListBox(), WM_PAINTBACKGROUNDINTO, PAINTINTO_MAGIC, 50, 50).first, 0);
}

// The caption's glyph count and spacing show at once, without another repaint. Right-justified
// with no text, the glyph ends at the caption's right edge (66) less the spacing.
TEST_F(ListBoxes, GlyphCountAndSpacingRepaintTheCaption) {
    auto* l = List();
    l->SetCaptionMode(true);
    l->SetAlignment(taRightJustify);
    // A 16 by 8 strip of two 8-pixel frames, red then blue, each with a magenta pixel in its
    // bottom-left corner.
    TBitmap strip(16, 8);
    const TColor frames[2] = {kRed, kBlue};
    for (int i = 0; i < 2; ++i) {
        strip.Canvas().Brush().Color = frames[i];
        strip.Canvas().FillRect({i * 8, 0, i * 8 + 8, 8});
        strip.Canvas().SetPixel(i * 8, 7, kMagenta);
    }
    l->SetGlyph(strip);
    EXPECT_EQ(Probe(l, 60, 9), kBlue) << "one glyph of the whole strip at 48..64";
    l->SetNumGlyphs(2);
    EXPECT_EQ(Probe(l, 60, 9), kRed) << "the first of two glyphs at 56..64";
    l->SetSpacing(12);
    EXPECT_EQ(Probe(l, 50, 9), kRed) << "moved left by the spacing, to 46..54";
    EXPECT_NE(Probe(l, 60, 9), kRed);
}

TEST_F(ListBoxes, CaptionButtonsStepRepeatAndActAlsoOnAReleaseAway) {
    // With auto-advance off, time moves only through Advance, so the button's repeat can be timed
    // exactly.
    hb->SetAutoAdvance(false);
    auto* l = List();
    l->SetCaptionMode(true);
    Fill(l, 4);
    l->SetItemIndex(1);
    Pump();
    const TRect up = l->CaptionButtons(0).R, down = l->CaptionButtons(1).R;
    // The up button sits in the caption band at the right edge. The down button's rectangle comes
    // from CaptionButtons(1).
    EXPECT_EQ(up, (TRect{101, 2, 118, 18}));
    Click(l, down.Left + 3, down.Top + 3);
    EXPECT_EQ(l->ItemIndex(), 2);
    // Holding down on item 3, the last, keeps repeating without moving past it.
    Press(l, down.Left + 3, down.Top + 3);
    Advance(800);
    EXPECT_EQ(l->ItemIndex(), 3) << "held at the last item it repeats without moving";
    Release(l, down.Left + 3, down.Top + 3);
    EXPECT_EQ(l->ItemIndex(), 3);
    Press(l, up.Left + 3, up.Top + 3);
    MoveTo(l, 10, 60);
    Release(l, 10, 60);
    EXPECT_EQ(l->ItemIndex(), 2) << "a release away from the button still steps";
    int ups = 0;
    // Once OnUpButtonClick is set, a hold fires the event once and the button neither steps nor
    // repeats. A release away from the button skips the event but still runs the step, from 2 to
    // 1.
    l->OnUpButtonClick = [&](TObject*) { ++ups; };
    Press(l, up.Left + 3, up.Top + 3);
    Advance(1000);
    Release(l, up.Left + 3, up.Top + 3);
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(l->ItemIndex(), 2) << "with its event the button neither repeats nor moves";
    Press(l, up.Left + 3, up.Top + 3);
    MoveTo(l, 10, 60);
    Release(l, 10, 60);
    EXPECT_EQ(ups, 1) << "away from the button the event does not fire";
    EXPECT_EQ(l->ItemIndex(), 1) << "but the button's own step runs";
}

// The caption's text goes where its alignment says: ink is whatever differs from the band
// without a caption.
TEST_F(ListBoxes, TheCaptionFollowsItsAlignment) {
    auto* l = List();
    l->SetCaptionMode(true);
    Pump();
    // Collects the band's pixels row by row, x 2..99 and y 2..17, so index i maps back to x = 2 +
    // i % 98.
    auto band = [&] {
        std::vector<TColor> pixels;
        for (int y = 2; y < 18; ++y)
            for (int x = 2; x < 100; ++x)
                pixels.push_back(Probe(l, x, y));
        return pixels;
    };
    const std::vector<TColor> empty = band();
    l->SetCaption("WW");
    auto firstInk = [&](TAlignment a) {
        l->SetAlignment(a);
        Pump();
        const std::vector<TColor> now = band();
        // 1000 marks "no ink found". The ASSERT below rejects it for left alignment.
        int first = 1000;
        for (std::size_t i = 0; i < now.size(); ++i)
            if (now[i] != empty[i]) first = std::min(first, 2 + int(i % 98));
        return first;
    };
    const int left = firstInk(taLeftJustify), centre = firstInk(taCenter), right = firstInk(taRightJustify);
    ASSERT_LT(left, 1000) << "the caption is drawn";
    EXPECT_LT(left, centre);
    EXPECT_LT(centre, right);
}

// A list record with a caption band (y 2..14, above the top points, stretching with the width)
// and three caption buttons stacked at its right end, whose hot and pressed pieces are colours no
// face has.
class CaptionLists : public ListBoxes {
protected:
    // The replace swaps exactly the 10 characters of "count=11\r\n" for a count of 12 plus a line
    // mapping record 11, captionlist, to listbox. The new section then supplies the caption
    // rectangle and each button's plain, active and down rectangles.
    void SetUp() override {
        ListBoxes::SetUp();
        std::string ini = BoxSkinIni();
        ini.replace(ini.find("count=11\r\n"), 10, "count=12\r\n11=captionlist:listbox\r\n");
        ini += "[captionlist]\r\npictureindex=0\r\nskinrect=0,0,20,20\r\nlefttoppoint=4,14\r\n"
               "righttoppoint=16,14\r\nleftbottompoint=4,16\r\nrightbottompoint=16,16\r\n"
               "clientrect=4,14,16,16\r\nitemrect=4,4,16,16\r\ncaptionrect=4,2,16,14\r\n"
               "captionfontheight=10\r\ncaptionfontcolor=16777215\r\n"
               "upbuttonrect=17,2,20,6\r\nactiveupbuttonrect=20,20,23,24\r\ndownupbuttonrect=44,30,47,34\r\n"
               "downbuttonrect=17,6,20,10\r\nactivedownbuttonrect=32,20,35,24\r\n"
               "downdownbuttonrect=54,20,57,24\r\ncheckbuttonrect=17,10,20,14\r\n"
               "activecheckbuttonrect=44,20,47,24\r\ndowncheckbuttonrect=54,26,57,30\r\n";
        Stored = TestStoredSkin(ini);
        Skin->LoadStoredSkin(Stored.get());
        // Stops the test with the loader's message if the rewritten ini does not load.
        ASSERT_FALSE(Skin->Empty()) << Skin->LastLoadError();
    }
    // Selects the captionlist record, then applies the skin and caption mode, then adds four items
    // with item 1 selected.
    TskSkinListBox* CaptionList() {
        auto* l = List();
        l->SetSkinDataName("captionlist");
        l->SetSkinData(Skin);
        l->SetCaptionMode(true);
        Fill(l, 4);
        l->SetItemIndex(1);
        Pump();
        return l;
    }
    // The caption band's pixels, left of the buttons.
    std::vector<TColor> Band(TControl* l) {
        // The band covers the caption rectangle's rows, y 2..13, from x 4 up to 109, which keeps
        // it left of the buttons.
        std::vector<TColor> pixels;
        for (int y = 2; y < 14; ++y)
            for (int x = 4; x < 110; ++x)
                pixels.push_back(Probe(l, x, y));
        return pixels;
    }
};

TEST_F(CaptionLists, TheSkinnedCaptionDrawsItsTextAndGlyph) {
    auto* l = CaptionList();
    const std::vector<TColor> empty = Band(l);
    l->SetCaption("WW");
    Pump();
    EXPECT_NE(Band(l), empty) << "the caption's text is drawn";
    l->SetCaption("");
    TBitmap glyph(8, 8);
    glyph.Canvas().Brush().Color = kBlue;
    glyph.Canvas().FillRect({0, 0, 8, 8});
    glyph.Canvas().SetPixel(0, 7, kMagenta);
    l->SetGlyph(glyph);
    Pump();
    // Left-justified: the glyph 2 pixels into the caption rect, centred in its height.
    EXPECT_EQ(Probe(l, 9, 8), kBlue);
    EXPECT_EQ(Probe(l, 7, 11), kBlue);
    EXPECT_NE(Probe(l, 15, 8), kBlue);
}

TEST_F(CaptionLists, EachCaptionButtonShowsItsHotAndPressedPiece) {
    hb->SetAutoAdvance(false);
    auto* l = CaptionList();
    struct Case {
        int Index;
        TColor Hot, Pressed;
    };
    const Case cases[] = {{0, kCheck, kMarker}, {1, kUncheck, kGripper}, {2, kThumb, kActiveThumb}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Index);
        const TRect r = l->CaptionButtons(c.Index).R;
        // The skin's button rectangles are 3 pixels wide, and each is anchored to the control's
        // right edge, so it moves with the width.
        ASSERT_EQ(r.Width(), 3);
        EXPECT_EQ(r.Left, l->Width() - 3) << "moved with the width";
        const int x = r.Left + 1, y = r.Top + 2;
        MoveTo(l, x, y);
        EXPECT_EQ(Probe(l, x, y), c.Hot);
        Press(l, x, y);
        EXPECT_EQ(Probe(l, x, y), c.Pressed);
        Release(l, x, y);
        // Moving the pointer away returns the button to its plain piece.
        MoveTo(l, 50, 60);
        EXPECT_NE(Probe(l, x, y), c.Hot) << "left: the plain piece";
    }
}

TEST_F(ListBoxes, HorizontalExtentShowsABarForWideItems) {
    auto* l = List();
    l->SetHorizontalExtent(true);
    // Sixty 'W's are wider than the list, so the horizontal bar appears. Its page is the inner
    // list's width less 4, and its position becomes the list's HorizontalOffset.
    l->Items().Add(String(60, 'W'));
    Pump();
    ASSERT_NE(l->HScrollBar(), nullptr);
    EXPECT_EQ(l->HScrollBar()->PageSize(), l->ListBox()->Width() - 4);
    l->HScrollBar()->SetPosition(30);
    EXPECT_EQ(l->ListBox()->HorizontalOffset, 30);
    // Replacing the wide item with a narrow one removes the bar and resets the offset to 0.
    l->Items().Clear();
    l->Items().Add("w");
    Pump();
    EXPECT_EQ(l->HScrollBar(), nullptr);
    EXPECT_EQ(l->ListBox()->HorizontalOffset, 0);
}

} // namespace
} // namespace vd::test
