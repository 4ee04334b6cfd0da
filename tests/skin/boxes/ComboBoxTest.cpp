/*
 * Checks the combo box on the boxes fixture: the button and item areas, where and how big the
 * drop-down list opens, near the work area's edges too, mouse and keyboard selection with the
 * order of their events, type-ahead timed by the test clock, cancel mode, the edit style with its
 * completion, the fade-in, the pixels of the plain and skinned faces, and freeing while open.
 * Combo builds, shows and focuses a combo that appends each change, click and close-up to Log;
 * tests clear Log before the steps whose events they check.
 */
#include "BoxesFixture.h"
#include "skin/boxes/SkinComboBox.h"
#include "skin/controls/SkinScrollBar.h"
#include "skin/core/SkinPlatform.h"

namespace vd::test {
namespace {

class Combos : public BoxTest {
public:
    // Defaults to a 120 by 20 combo at 10,10 on the fixture's form.
    TskSkinComboBox* Combo(int items, TskSkinData* skin = nullptr, TRect r = {10, 10, 130, 30}) {
        auto* c = Put<TskSkinComboBox>(r, skin);
        for (int i = 0; i < items; ++i)
            c->Items().Add("Item " + std::to_string(i));
        c->OnChange = [this](TObject*) { Log += "change "; };
        c->OnClick = [this](TObject*) { Log += "click "; };
        c->OnCloseUp = [this](TObject*) { Log += "closeup "; };
        Show();
        c->SetFocus();
        Pump();
        return c;
    }
    std::string Log;
};

TEST_F(Combos, PlainLayoutAndRowsOfTheList) {
    auto* c = Combo(3);
    // The plain button is 17 pixels wide inside a 2-pixel frame, and the item area stops one pixel
    // to its left.
    EXPECT_EQ(c->ButtonRect(), (TRect{101, 2, 118, 18}));
    EXPECT_EQ(c->ItemRect(), (TRect{2, 2, 100, 18}));
    c->DropDown();
    Pump();
    EXPECT_TRUE(c->DroppedDown());
    EXPECT_EQ(c->ListBox()->RowCount(), 3);
    // Three rows of 20 pixels plus 4 for the frame; the list opens at the combo's left edge, just
    // under its 20-pixel height.
    EXPECT_EQ(c->ListBox()->Height(), 3 * 20 + 4);
    EXPECT_EQ(c->ListBox()->Left(), c->ClientToScreen({0, 0}).X);
    EXPECT_EQ(c->ListBox()->Top(), c->ClientToScreen({0, 20}).Y);
    c->CloseUp(false);
    for (int i = 3; i < 20; ++i)
        c->Items().Add("More " + std::to_string(i));
    c->DropDown();
    EXPECT_EQ(c->ListBox()->RowCount(), 8);
    c->CloseUp(false);
    c->SetDropDownCount(0);
    EXPECT_EQ(c->DropDownCount(), 8) << "0 is ignored";
    auto* empty = Combo(0);
    int drops = 0;
    empty->OnDropDown = [&](TObject*) { ++drops; };
    // With no items DropDown opens nothing and does not call OnDropDown.
    empty->DropDown();
    EXPECT_FALSE(empty->DroppedDown());
    EXPECT_EQ(drops, 0);
}

TEST_F(Combos, TheListOpensAboveNearTheWorkAreaBottom) {
    TRect work;
    DesktopWorkArea(true, work);
    // The form sits 60 pixels above the work area's bottom, so the list has no room below and must
    // open above the combo.
    Form->SetBounds(100, work.Bottom - 60, 300, 50);
    auto* c = Combo(5);
    c->DropDown();
    Pump();
    const TPoint top = c->ClientToScreen({0, 0});
    EXPECT_EQ(c->ListBox()->Top(), top.Y - c->ListBox()->Height());
    EXPECT_EQ(c->ListBox()->Left(), top.X) << "never moved sideways";
}

// Near the work area's right edge a list of the combo's width stays under the combo even when it
// passes the edge; a list widened past the combo moves left by at most its extra width.
TEST_F(Combos, NearTheRightEdgeOnlyAWidenedListMovesLeft) {
    TRect work;
    DesktopWorkArea(true, work);
    struct Case {
        const char* What;
        int PastEdge;  // how far the combo's right edge lies past the work area's
        int ListWidth; // 0: the combo's own
        int Shift;     // how far left of the combo the list opens
    };
    const Case cases[] = {
        {"the combo's width, inside", -20, 0, 0},
        {"the combo's width, past the edge", 30, 0, 0},
        {"widened, room enough", -100, 200, 0},
        {"widened, moved to end at the edge", -20, 200, 60},
        {"widened, moved by its extra width at most", 30, 200, 80},
    };
    for (const Case& k : cases) {
        Form->SetBounds(work.Right - 300, 100, 200, 80);
        auto* c = Combo(5, nullptr, {70, 10, 190, 30});
        // Moves the form so the combo's right edge lands PastEdge pixels past the work area's
        // right edge. With a 120-pixel combo and a 200-pixel list the extra width is 80: at -20
        // the list would end 60 past the edge, so it moves 60; at 30 it would need 110 but moves
        // only 80; at -100 it ends 20 inside, so it stays.
        Form->SetLeft(Form->Left() + work.Right + k.PastEdge - c->ClientToScreen({c->Width(), 0}).X);
        Pump();
        c->ListBoxWidth = k.ListWidth;
        c->DropDown();
        Pump();
        const TPoint left = c->ClientToScreen({0, 0});
        EXPECT_EQ(c->ListBox()->Left(), left.X - k.Shift) << k.What;
        c->CloseUp(false);
        // Each case frees its combo, so the next starts with a fresh one.
        c->Free();
    }
}

TEST_F(Combos, PressDragReleaseSelectsReleaseOutsideRestores) {
    auto* c = Combo(5);
    c->SetItemIndex(1);
    Log.clear();
    // x 110 lies in the plain button (101 to 118); the press alone opens the list.
    Press(c, 110, 10);
    ASSERT_TRUE(c->DroppedDown());
    Release(c, 110, 10);
    EXPECT_TRUE(c->DroppedDown()) << "a click on the button leaves the list open";
    Click(c, 110, 10);
    EXPECT_FALSE(c->DroppedDown());
    Press(c, 110, 10);
    // With 20-pixel rows, y 65 on the inner list is row 3 and y 5 row 0; dragging there selects
    // before any release.
    hb->MouseMove(At(c->ListBox()->ListBox(), 20, 65));
    Pump();
    EXPECT_EQ(c->ItemIndex(), 3);
    hb->ButtonUp(RawButton::Left, At(c->ListBox()->ListBox(), 20, 65));
    Pump();
    EXPECT_FALSE(c->DroppedDown());
    EXPECT_EQ(c->ItemIndex(), 3);
    EXPECT_EQ(c->Text(), "Item 3");
    // A release on a row selects it and fires change, click, then close-up.
    EXPECT_EQ(Log, "change click closeup ");
    Log.clear();
    Press(c, 110, 10);
    hb->MouseMove(At(c->ListBox()->ListBox(), 20, 5));
    Pump();
    EXPECT_EQ(c->ItemIndex(), 0);
    // A release left of the combo closes the list and goes back to index 3, the one remembered at
    // the press, with no events.
    hb->MouseMove(At(c, -50, 10));
    hb->ButtonUp(RawButton::Left, At(c, -50, 10));
    Pump();
    EXPECT_FALSE(c->DroppedDown());
    EXPECT_EQ(c->ItemIndex(), 3) << "a release outside restores the remembered index";
    EXPECT_EQ(Log, "");
}

TEST_F(Combos, KeysOnTheOpenListAndEscapeRestores) {
    auto* c = Combo(30);
    c->SetItemIndex(20);
    c->DropDown();
    Log.clear();
    // From 20, PgUp moves 9 to 11; from 0, PgDn below moves 7 to 7, with the drop-down count at 8.
    Key(VK_PRIOR);
    EXPECT_EQ(c->ItemIndex(), 11) << "PgUp moves DropDownCount + 1";
    Key(VK_DOWN);
    EXPECT_EQ(c->ItemIndex(), 12);
    EXPECT_EQ(Log, "") << "the open list moves without events";
    // Escape closes and returns to index 20, the one held when the list opened.
    Key(VK_ESCAPE);
    EXPECT_FALSE(c->DroppedDown());
    EXPECT_EQ(c->ItemIndex(), 20);
    c->SetItemIndex(0);
    Log.clear();
    Key(VK_NEXT);
    EXPECT_EQ(c->ItemIndex(), 7) << "PgDn moves DropDownCount - 1";
    // On the closed list a key move fires change then click.
    EXPECT_EQ(Log, "change click ");
    // Alt is held down around the Down press, so the combo sees Alt+Down.
    hb->KeyDown(VK_MENU);
    hb->KeyPress(VK_DOWN);
    hb->KeyUp(VK_MENU);
    Pump();
    EXPECT_TRUE(c->DroppedDown()) << "Alt+Down opens";
    Key(VK_DOWN);
    Key(VK_RETURN);
    EXPECT_FALSE(c->DroppedDown());
    EXPECT_EQ(c->ItemIndex(), 8);
    EXPECT_EQ(c->Text(), "Item 8");
}

TEST_F(Combos, TypeAheadWithTheClock) {
    // With auto-advance off the clock moves only by Advance, so the gaps between typed keys are
    // exact.
    hb->SetAutoAdvance(false);
    auto* c = Put<TskSkinComboBox>({10, 10, 130, 30});
    for (const char* s : {"apple", "banana", "berry", "blue", "boat"})
        c->Items().Add(s);
    Show();
    c->SetFocus();
    Pump();
    // b picks banana; 600 ms later b steps on to berry; 600 ms later b gives blue and 100 ms later
    // o makes the prefix bo, which finds boat at 4. Without auto-complete, b then b from 0 give
    // banana then berry.
    Type("b");
    EXPECT_EQ(c->ItemIndex(), 1);
    hb->Advance(600);
    Type("b");
    EXPECT_EQ(c->ItemIndex(), 2) << "the same letter steps from the current item";
    hb->Advance(600);
    Type("b");
    hb->Advance(100);
    Type("o");
    EXPECT_EQ(c->ItemIndex(), 4) << "a prefix searches the whole list";
    c->AutoComplete = false;
    c->SetItemIndex(0);
    Type("b");
    Type("b");
    EXPECT_EQ(c->ItemIndex(), 2) << "without auto-complete every key searches for itself";
}

TEST_F(Combos, CancelModeClosesUnlessTheSenderIsTheCombosOwn) {
    auto* c = Combo(20);
    c->DropDown();
    ASSERT_NE(c->ListBox()->VScrollBar(), nullptr);
    // A cancel whose sender is the drop-down, its scroll bar or its inner list keeps the list
    // open; a zero sender closes it.
    c->Perform(CM_CANCELMODE, 0, reinterpret_cast<LPARAM>(c->ListBox()));
    c->Perform(CM_CANCELMODE, 0, reinterpret_cast<LPARAM>(c->ListBox()->VScrollBar()));
    c->Perform(CM_CANCELMODE, 0, reinterpret_cast<LPARAM>(c->ListBox()->ListBox()));
    EXPECT_TRUE(c->DroppedDown());
    c->Perform(CM_CANCELMODE, 0, 0);
    EXPECT_FALSE(c->DroppedDown());
}

TEST_F(Combos, APressOnAFrameClosesTheOpenList) {
    // A form apart from the fixture's; the click 5 pixels under its window rect's top lands in its
    // caption.
    auto* framed = new TForm(Application);
    framed->SetBounds(50, 50, 300, 200);
    auto* c = new TskSkinComboBox(framed);
    c->SetParent(framed);
    c->SetBounds(10, 10, 120, 20);
    c->Items().Add("a");
    c->Items().Add("b");
    framed->Show();
    c->SetFocus();
    Pump();
    c->DropDown();
    ASSERT_TRUE(c->DroppedDown());
    const TRect wr = GetWindowRect(framed->Handle());
    hb->Click(RawButton::Left, {wr.Left + 60, wr.Top + 5});
    Pump();
    EXPECT_FALSE(c->DroppedDown()) << "the caption press cancels the focused combo's mode";
}

TEST_F(Combos, ItemIndexMinusOneKeepsTheTextAndStillFires) {
    auto* c = Combo(3);
    c->SetItemIndex(2);
    Log.clear();
    // -1 clears the index but keeps the last text, and fires only click.
    c->SetItemIndex(-1);
    EXPECT_EQ(c->Text(), "Item 2");
    EXPECT_EQ(Log, "click ");
    EXPECT_EQ(c->ItemIndex(), -1);
}

TEST_F(Combos, TheProgramsSelectionFiresNoChangeTheUsersDoes) {
    // In both styles, an index set by the program fires click only, while a key press fires change
    // then click.
    for (const auto style : {skcbFixedStyle, skcbEditStyle}) {
        SCOPED_TRACE(style == skcbFixedStyle ? "fixed" : "edit");
        auto* c = Combo(3);
        c->SetStyle(style);
        Log.clear();
        c->SetItemIndex(1);
        EXPECT_EQ(c->Text(), "Item 1");
        EXPECT_EQ(Log, "click ") << "a window filling its combo must not run its change handler";
        c->SetFocus();
        Log.clear();
        Key(VK_DOWN);
        EXPECT_EQ(c->ItemIndex(), 2);
        EXPECT_EQ(Log, "change click ") << "a key press is the user's change";
    }
}

TEST_F(Combos, OpeningAtTheFirstItemShowsItSelected) {
    auto* c = Combo(5);
    c->SetItemIndex(0);
    c->DropDown();
    EXPECT_EQ(c->ListBox()->TopIndex(), 0);
    EXPECT_EQ(c->ListBox()->ItemIndex(), 0);
}

TEST_F(Combos, TheFadeInEndsAtTheAlphaValue) {
    // Right after DropDown the layered alpha is still under 200; 300 ms of 10-ms steps bring it to
    // 200. Without animation the value is used at once, so 0 leaves the list fully transparent.
    hb->SetAutoAdvance(false);
    auto* c = Combo(3);
    c->AlphaBlend = true;
    c->AlphaBlendAnimation = true;
    c->AlphaBlendValue = 200;
    c->DropDown();
    Byte alpha = 255;
    ASSERT_TRUE(GetLayeredAlpha(c->ListBox()->Handle(), alpha));
    EXPECT_LT(alpha, 200);
    Advance(300);
    ASSERT_TRUE(GetLayeredAlpha(c->ListBox()->Handle(), alpha));
    EXPECT_EQ(alpha, 200);
    c->CloseUp(false);
    c->AlphaBlendAnimation = false;
    c->AlphaBlendValue = 0;
    c->DropDown();
    ASSERT_TRUE(GetLayeredAlpha(c->ListBox()->Handle(), alpha));
    EXPECT_EQ(alpha, 0) << "value 0 opens a fully transparent list";
}

TEST_F(Combos, PlainAndSkinnedPixels) {
    auto* c = Combo(3);
    c->SetItemIndex(1);
    ::vd::SetFocus(Form->Handle());
    Pump();
    EXPECT_EQ(Probe(c, 0, 0), Rgb(clBtnShadow));
    EXPECT_EQ(Probe(c, 102, 3), Rgb(clBtnFace)) << "the plain button";
    EXPECT_EQ(Probe(c, 90, 10), Rgb(clWindow)) << "the item on the default colour";
    c->SetFocus();
    EXPECT_EQ(Probe(c, 90, 10), Rgb(clHighlight)) << "focused: the highlight";
    // The skinned record's client margins are 4 pixels, so in this 160-pixel combo the button
    // piece (12 to 16 in the 20-pixel record) maps to 152 to 156 and the item area runs from 4 up
    // to 152.
    auto* s = Combo(3, Skin, {10, 60, 170, 80});
    EXPECT_EQ(s->ButtonRect(), (TRect{152, 4, 156, 16})) << "the button moves with the width";
    EXPECT_EQ(s->ItemRect(), (TRect{4, 4, 152, 16})) << "up to the button";
    EXPECT_EQ(Probe(s, 1, 1), kRed);
}

TEST_F(Combos, TheEditStyleTypesCompletesAndStepsThroughTheList) {
    hb->SetAutoAdvance(false);
    auto* c = Combo(0);
    for (const char* s : {"alpha", "beta", "bravo", "charlie"})
        c->Items().Add(s);
    c->SetStyle(skcbEditStyle);
    ASSERT_NE(c->Edit(), nullptr);
    // Setting the style again must not add a second inner edit, so the component count stays 2.
    c->SetStyle(skcbEditStyle);
    EXPECT_EQ(c->ComponentCount(), 2) << "one inner edit however often the style is set";
    EXPECT_FALSE(c->TabStop()) << "the edit takes the combo's tab stop";
    EXPECT_TRUE(c->Edit()->TabStop());
    c->Edit()->SetFocus();
    Pump();
    hb->Advance(300);
    // b then r type br, which completes to bravo at index 2 with the added tail avo selected from
    // position 2.
    Key('B', U'b');
    hb->Advance(300);
    Key('R', U'r');
    EXPECT_EQ(c->ItemIndex(), 2);
    EXPECT_EQ(c->Text(), "bravo") << "the typed prefix is completed";
    EXPECT_EQ(c->Edit()->Text(), "bravo");
    EXPECT_EQ(c->Edit()->SelStart(), 2) << "and the completed tail selected";
    EXPECT_EQ(c->Edit()->SelLength(), 3);
    Key(VK_DOWN);
    EXPECT_EQ(c->Text(), c->Items().Strings(c->ItemIndex())) << "Down selects the next item into the edit";
    const int before = c->ItemIndex();
    // Up moves back one item from wherever Down left it.
    Key(VK_UP);
    EXPECT_EQ(c->ItemIndex(), before - 1);
    c->DropDown();
    ASSERT_TRUE(c->DroppedDown());
    Key(VK_ESCAPE);
    EXPECT_FALSE(c->DroppedDown()) << "Esc in the edit closes the list";
    c->SetStyle(skcbFixedStyle);
    EXPECT_EQ(c->Edit(), nullptr);
}

// With a double-byte character set every key-up but Delete and Backspace completes the text;
// otherwise only character keys do.
TEST_F(Combos, KeyUpCompletesByTheCharacterSet) {
    hb->SetAutoAdvance(false);
    auto* c = Combo(0);
    for (const char* s : {"alpha", "beta", "brave", "bravo"})
        c->Items().Add(s);
    c->SetStyle(skcbEditStyle);
    ASSERT_NE(c->Edit(), nullptr);
    struct Case {
        Byte Charset;
        WPARAM Key;
        const char* Want;
    };
    // Charsets 128, 134 and 136 stand for double-byte sets and 0 for none. With 0, a Space key-up
    // leaves br while R completes it; with the others any key-up but Back and Delete completes.
    // brave is the first item starting with br.
    const Case cases[] = {{0, VK_SPACE, "br"},  {0, 'R', "brave"},      {128, VK_SPACE, "brave"},
                          {134, VK_BACK, "br"}, {136, VK_DELETE, "br"}, {136, 229, "brave"}};
    for (const Case& k : cases) {
        c->DefaultFont().SetCharset(k.Charset);
        // Each case starts from index -1 and br with the caret at its end; the key-up is sent
        // straight to the edit after a 300 ms advance.
        c->SetItemIndex(-1);
        c->Edit()->SetText("br");
        c->Edit()->SetSelStart(2);
        hb->Advance(300);
        SendMessage(c->Edit()->Handle(), WM_KEYUP, k.Key, 0);
        EXPECT_EQ(c->Edit()->Text(), k.Want) << int(k.Charset) << " key " << k.Key;
    }
    // A completed tail is dropped before completing again, so the search is for what was typed.
    c->DefaultFont().SetCharset(128);
    c->SetItemIndex(-1);
    // Selecting vo of bravo leaves bra as the typed part; dropping the tail first makes the search
    // find brave, the first item starting with bra.
    c->Edit()->SetText("bravo");
    c->Edit()->SetSelStart(3);
    c->Edit()->SetSelLength(2);
    hb->Advance(300);
    SendMessage(c->Edit()->Handle(), WM_KEYUP, 229, 0);
    EXPECT_EQ(c->Edit()->Text(), "brave") << "completed from bra, not from bravo";
}

TEST_F(Combos, SkinnedHotAndButtonPieces) {
    auto* s = Combo(3, Skin, {10, 60, 170, 80});
    ::vd::SetFocus(Form->Handle());
    Pump();
    EXPECT_EQ(Probe(s, 60, 1), kEdge[0]) << "the normal face";
    EXPECT_EQ(Probe(s, 153, 10), kClient[0]) << "no plain button piece: the face";
    // At x 153, inside the 152 to 156 button, the normal and hovered faces show their client
    // colour; only hovering the button itself shows its hot piece, and pressing it the pressed
    // piece.
    MoveTo(s, 60, 10);
    EXPECT_EQ(Probe(s, 60, 1), kEdge[1]) << "the mouse over it: the active face";
    EXPECT_EQ(Probe(s, 153, 10), kClient[1]) << "the button is not hot";
    MoveTo(s, 153, 10);
    EXPECT_EQ(Probe(s, 153, 10), kCheck) << "the hot button piece";
    Press(s, 153, 10);
    EXPECT_EQ(Probe(s, 153, 10), kUncheck) << "pressed";
    Release(s, 153, 10);
    // The press opened the list, so it is closed before the test ends.
    s->CloseUp(false);
}

TEST_F(Combos, FreedWhileItsListIsOpenAndItsEditFocused) {
    auto* c = Combo(5);
    c->SetStyle(skcbEditStyle);
    c->Edit()->SetFocus();
    c->DropDown();
    Pump();
    ASSERT_TRUE(c->DroppedDown());
    HWND list = c->ListBox()->Handle();
    // Freed with its list open and its inner edit focused; the pop-up's window must be destroyed
    // with it.
    c->Free();
    Pump();
    EXPECT_FALSE(IsWindow(list)) << "the pop-up list goes with its combo";
}

} // namespace
} // namespace vd::test
