/*
 * Tests the skinned password edit by feeding it simulated keys and by sampling the pixels it
 * paints. The Passwords fixture places one focused edit and counts its OnChange calls. Chord holds
 * a modifier down around one key press. Each test builds an edit with Edit() and drives it with
 * Type, Key or Chord. It then reads back text, caret and selection, or probes colours inside the
 * edit rect.
 */
#include "BoxesFixture.h"
#include "skin/boxes/SkinPasswordEdit.h"

#include <algorithm>
#include <vector>

namespace vd::test {
namespace {

class Passwords : public BoxTest {
public:
    // Pumping after SetFocus lets the focus change be handled before a test starts typing. The
    // default nullptr hands Put no skin data, and only SkinnedGlyphsTakeTheRecordsColours passes
    // one.
    TskSkinPasswordEdit* Edit(TskSkinData* skin = nullptr) {
        auto* e = Put<TskSkinPasswordEdit>({10, 10, 131, 31}, skin);
        e->OnChange = [this](TObject*) { ++Changes; };
        Show();
        e->SetFocus();
        Pump();
        return e;
    }
    // The modifier is released after the key, so Shift+End and Ctrl+V reach the edit as chords. A
    // ch of 0 sends the key with no character. The closing Pump lets queued messages run before
    // the caller reads state.
    void Chord(int modifier, int vk, char32_t ch = 0) {
        hb->KeyDown(modifier);
        hb->KeyPress(vk, ch);
        hb->KeyUp(modifier);
        Pump();
    }
    // Shared by every edit made through Edit(), so tests compare it against exact running totals.
    int Changes = 0;
};

TEST_F(Passwords, TypingEditingAndTheCaret) {
    auto* e = Edit();
    Type("secret");
    EXPECT_EQ(e->Text(), "secret");
    EXPECT_EQ(e->CaretPosition(), 6);
    // One change per typed character: six for "secret".
    EXPECT_EQ(Changes, 6);
    Key(VK_LEFT);
    // The caret moves from 6 to 5, which puts it before 't'. Backspace then removes the 'e' at
    // index 4, giving "secrt" with the caret at 4.
    Key(VK_BACK, 8);
    EXPECT_EQ(e->Text(), "secrt");
    EXPECT_EQ(e->CaretPosition(), 4);
    Key(VK_HOME);
    Key(VK_BACK, 8);
    EXPECT_EQ(e->Text(), "secrt") << "backspace at 0 changes nothing";
    EXPECT_EQ(e->CaretPosition(), 0);
    // Delete at caret 0 removes the character after the caret, the leading 's'.
    Key(VK_DELETE);
    EXPECT_EQ(e->Text(), "ecrt");
    // From caret 0, Shift+End selects all four characters of "ecrt".
    Chord(VK_SHIFT, VK_END);
    EXPECT_EQ(e->SelStart(), 0);
    EXPECT_EQ(e->SelLength(), 4);
    // Typing replaces the whole selection.
    Type("x");
    EXPECT_EQ(e->Text(), "x");
}

TEST_F(Passwords, MaxLengthRefusalDropsTheSelection) {
    auto* e = Edit();
    e->MaxLength = 3;
    Type("abcd");
    // With MaxLength 3 the fourth character 'd' is refused.
    EXPECT_EQ(e->Text(), "abc");
    Chord(VK_SHIFT, VK_LEFT);
    EXPECT_EQ(e->SelLength(), 1);
    e->SetCaretPosition(0);
    e->SetSelLength(0);
    // The text is already full, so even at caret 0 with nothing selected the 'z' is refused and
    // the selection stays empty.
    Type("z");
    EXPECT_EQ(e->Text(), "abc");
    EXPECT_EQ(e->SelLength(), 0);
}

TEST_F(Passwords, PasteStopsAtTheLineBreakAndReadOnlyRefuses) {
    auto* e = Edit();
    ClipboardSetText("pa\tss\r\nword");
    // Character 22 is the control character that Ctrl+V produces. The expected "pass" shows the
    // tab dropped and everything from the line break on left out.
    Chord(VK_CONTROL, 'V', 22);
    EXPECT_EQ(e->Text(), "pass");
    e->ReadOnly = true;
    // Shift+Insert, typing and backspace are all refused while ReadOnly is set.
    Chord(VK_SHIFT, VK_INSERT);
    Type("q");
    Key(VK_BACK, 8);
    EXPECT_EQ(e->Text(), "pass");
    Key(VK_HOME);
    EXPECT_EQ(e->CaretPosition(), 0) << "the caret still moves";
}

// A shorter text set from code leaves no caret or selection past its end: the next key acts on
// the new text instead of failing inside the window procedure.
TEST_F(Passwords, KeysAfterAShorterTextActOnTheNewText) {
    // One scenario: Select acts on "abcdef" with the caret at the end, then SetText("abc")
    // shortens the text, and Vk/Ch is the key sent next.
    struct Case {
        const char* Name;
        std::function<void(TskSkinPasswordEdit*)> Select; // on "abcdef", caret at the end
        int Vk;
        char32_t Ch;
        const char* Expected;
    };
    // The expected results are "abcx" after selecting 'f' and typing, "ab" after selecting "ef"
    // and pressing backspace, and "abc" unchanged after a code selection of 4..6 and Delete.
    const Case cases[] = {
        {"typing over a selected last character", [this](TskSkinPasswordEdit*) { Chord(VK_SHIFT, VK_LEFT); },
         0, U'x', "abcx"},
        {"backspace over a selection past the new end",
         [this](TskSkinPasswordEdit*) {
             Chord(VK_SHIFT, VK_LEFT);
             Chord(VK_SHIFT, VK_LEFT);
         },
         VK_BACK, 8, "ab"},
        {"delete after a selection made from code",
         [](TskSkinPasswordEdit* e) {
             e->SetSelStart(4);
             e->SetSelLength(2);
         },
         VK_DELETE, 0, "abc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        auto* e = Edit();
        std::vector<std::string> failures;
        // Exceptions raised while messages are handled are collected here, so a throw from the
        // window procedure shows up as a listed failure.
        Application->OnException = [&](TObject*, const std::exception& x) { failures.push_back(x.what()); };
        Type("abcdef");
        c.Select(e);
        e->SetText("abc");
        Key(c.Vk, c.Ch);
        // Reset before the expectations, so no later code reports into this case's vector.
        Application->OnException = nullptr;
        EXPECT_EQ(failures, std::vector<std::string>{});
        EXPECT_EQ(e->Text(), c.Expected);
        // After the key, the selection must end at or before the new text's length.
        EXPECT_LE(e->SelStart() + e->SelLength(), static_cast<int>(e->Text().size()));
        // Each case frees its edit, and the next case builds a new one with Edit().
        e->Free();
    }
}

TEST_F(Passwords, ALongTextKeepsTheCaretCellVisible) {
    auto* e = Edit();
    // Forty characters are wider than the edit, so FirstVisible moves past 1. The caret's x must
    // lie inside the last cell before the edit rect's right edge.
    Type(std::string(40, 'a'));
    const int cw = e->CellWidth();
    EXPECT_GT(e->FirstVisible(), 1);
    EXPECT_LE(e->CharX(e->CaretPosition()), e->GetEditRect().Right);
    EXPECT_GE(e->CharX(e->CaretPosition()), e->GetEditRect().Right - cw);
    Key(VK_HOME);
    // FirstVisible counts from 1, so Home brings it back to 1.
    EXPECT_EQ(e->FirstVisible(), 1);
}

TEST_F(Passwords, TextFromCodeAndCharCase) {
    auto* e = Edit();
    e->SetText("abc");
    // SetText fires OnChange once when the text differs.
    EXPECT_EQ(Changes, 1);
    e->SetText("abc");
    EXPECT_EQ(Changes, 1) << "the same text fires nothing";
    e->SetCharCase(ecUpperCase);
    EXPECT_EQ(e->Text(), "ABC");
    e->SetText("abc");
    EXPECT_EQ(e->Text(), "ABC");
    // The count of 3 is one change for the case switch and one for the later SetText, even though
    // the text reads "ABC" before and after.
    EXPECT_EQ(Changes, 3);
}

TEST_F(Passwords, RightAlignedGlyphsEndAtTheRightEdge) {
    auto* e = Edit();
    e->SetText("ab");
    ::vd::SetFocus(Form->Handle());
    e->SetTextAlignment(taRightJustify);
    Pump();
    const TRect r = e->GetEditRect();
    const int cw = e->CellWidth(), mid = r.Top + r.Height() / 2;
    // Right-justified "ab" leaves the leftmost cell in the window colour and puts the last glyph
    // in the final cell before r.Right.
    EXPECT_EQ(Probe(e, r.Left + cw / 2, mid), Rgb(clWindow))
        << "nothing where the first glyph would be on the left";
    EXPECT_EQ(Probe(e, r.Right - cw + cw / 2, mid), 0) << "the last glyph at the right edge";
}

TEST_F(Passwords, GlyphsAndTheSelectionOnlyWhileFocused) {
    auto* e = Edit();
    e->SetText("ab");
    e->SelectAll();
    Pump();
    const int cw = e->CellWidth();
    const int mid = e->GetEditRect().Top + e->GetEditRect().Height() / 2;
    // The probe x positions take the first cell to start at x 2.
    EXPECT_EQ(Probe(e, 2 + cw / 2, mid), Rgb(clHighlightText)) << "a selected glyph";
    EXPECT_EQ(Probe(e, 3, mid), Rgb(clHighlight)) << "the selection fill";
    // Five pixels past the two cells is plain background.
    EXPECT_EQ(Probe(e, 2 + 2 * cw + 5, mid), Rgb(clWindow));
    ::vd::SetFocus(Form->Handle());
    Pump();
    EXPECT_EQ(Probe(e, 3, mid), Rgb(clWindow)) << "hidden while unfocused";
    EXPECT_EQ(Probe(e, 2 + cw / 2, mid), 0) << "the default font's colour";
    // The corner pixel is the border.
    EXPECT_EQ(Probe(e, 0, 0), Rgb(clBtnShadow));
}

// Each kind draws its own shape in the glyph's cell: the rectangle fills its bounding box, the
// triangle stands on a full base with a narrow top.
TEST_F(Passwords, EachKindDrawsItsShape) {
    auto* e = Edit();
    e->SetText("a");
    ::vd::SetFocus(Form->Handle());
    Pump();
    // Left/Top/Right/Bottom start at sentinels that the first drawn pixel replaces, so they end as
    // the bounding box of drawn pixels. On keeps the per-pixel grid, and Row counts the drawn
    // pixels of row y inside that box.
    struct Shape {
        int Left = 1 << 30, Top = 1 << 30, Right = -1, Bottom = -1, Filled = 0;
        std::vector<std::vector<bool>> On;
        bool At(int x, int y) const { return On[y][x]; }
        int Row(int y) const {
            int n = 0;
            for (int x = Left; x <= Right; ++x)
                n += At(x, y);
            return n;
        }
    };
    // Switches the kind, repaints, then scans the first glyph's cell over the full edit-rect
    // height. A pixel of colour 0 counts as drawn.
    auto shape = [&](TskPasswordKind kind) {
        e->SetPasswordKind(kind);
        Pump();
        const TRect r = e->GetEditRect();
        const int x0 = e->CharX(0), cw = e->CellWidth();
        Shape s;
        s.On.assign(r.Height(), std::vector<bool>(cw, false));
        for (int y = 0; y < r.Height(); ++y)
            for (int x = 0; x < cw; ++x)
                if (Probe(e, x0 + x, r.Top + y) == 0) {
                    s.On[y][x] = true;
                    ++s.Filled;
                    s.Left = std::min(s.Left, x), s.Right = std::max(s.Right, x);
                    s.Top = std::min(s.Top, y), s.Bottom = std::max(s.Bottom, y);
                }
        return s;
    };
    const Shape rect = shape(pkRect), round = shape(pkRoundRect), triangle = shape(pkTriangle);
    // More than four pixels are required so that the bounding-box checks below mean something.
    for (const Shape* s : {&rect, &round, &triangle})
        ASSERT_GT(s->Filled, 4);
    // Bounding-box area. For the rectangle the filled count must equal it exactly.
    const int box = (rect.Right - rect.Left + 1) * (rect.Bottom - rect.Top + 1);
    EXPECT_EQ(rect.Filled, box) << "a full rectangle";
    EXPECT_TRUE(rect.At(rect.Left, rect.Top) && rect.At(rect.Right, rect.Bottom));
    // At this size the rounded corners are below a pixel: the round rectangle is the box.
    EXPECT_GT(round.Filled, box / 2);
    // The triangle has at most 3 pixels in its top row and a bottom row as wide as its box. It
    // fills under three quarters of that box.
    EXPECT_LE(triangle.Row(triangle.Top), 3) << "a point at the top";
    EXPECT_EQ(triangle.Row(triangle.Bottom), triangle.Right - triangle.Left + 1) << "a full base";
    EXPECT_LT(triangle.Filled,
              (triangle.Right - triangle.Left + 1) * (triangle.Bottom - triangle.Top + 1) * 3 / 4);
}

TEST_F(Passwords, SkinnedGlyphsTakeTheRecordsColours) {
    // The skinned edit is 121 x 21 (131-10 by 31-10), and its edit rect comes from the skin face.
    auto* e = Edit(Skin);
    e->SetText("ab");
    e->SetSelLength(0);
    e->SetCaretPosition(2);
    Pump();
    const TRect r = e->GetEditRect();
    EXPECT_EQ(r, (TRect{4, 4, 117, 17})) << "the face's client rect at 121 x 21";
    // The glyph pixel takes the colour that the skin's record gives while focused, and the corner
    // pixel takes the skin frame's colour.
    EXPECT_EQ(Probe(e, 4 + e->CellWidth() / 2, 10), 65280) << "the active colour while focused";
    EXPECT_EQ(Probe(e, 1, 1), kRed);
}

} // namespace
} // namespace vd::test
