/*
 * Drives a skinned edit box through simulated keys and mouse input, context-menu messages and
 * pixel probes, then checks its text, selection, menu items and colours. The Edits fixture places
 * an edit on the shared box form, counts its OnChange calls and focuses it. Chord presses a key
 * while a modifier is held, and WatchDialogKeys records the CM_DIALOGKEY messages that reach the
 * form. Each test pumps messages after acting so that focus, painting and events settle before it
 * checks anything. The menu hooks SetEditMenuPopup and SetEditMenuFactory are installed for a
 * single message and reset to nullptr right after it, so later tests see the default behaviour.
 */
#include "BoxesFixture.h"
#include "skin/boxes/SkinEdit.h"
#include "skin/controls/SkinMenuLink.h"
#include "skin/controls/SkinPaint.h"
#include "skin/controls/SkinToolBar.h"

namespace vd::test {
namespace {

class Edits : public BoxTest {
public:
    // Without a skin the edit is plain. OnChange feeds Changes, and the final pump lets the focus
    // arrive before the caller types.
    TskSkinEdit* Edit(TskSkinData* skin = nullptr, TRect r = {10, 10, 130, 30}) {
        auto* e = Put<TskSkinEdit>(r, skin);
        e->OnChange = [this](TObject*) { ++Changes; };
        Show();
        e->SetFocus();
        Pump();
        return e;
    }
    // ch is the character the combination produces, as the cases use it: 24 with Ctrl+X, 22 with
    // Ctrl+V, 26 with Ctrl+Z.
    void Chord(int modifier, int vk, char32_t ch = 0) {
        hb->KeyDown(modifier);
        hb->KeyPress(vk, ch);
        hb->KeyUp(modifier);
        Pump();
    }
    // The form's dialog keys, as its default and cancel buttons would see them.
    void WatchDialogKeys() {
        // The wrapper records the key and then hands every message to the previous procedure, so
        // the form's own handling is unchanged. A second call would chain a second recorder.
        auto old = Form->WindowProc;
        Form->WindowProc = [this, old](TMessage& m) {
            if (m.Msg == CM_DIALOGKEY) DialogKeys.push_back(static_cast<int>(m.WParam));
            old(m);
        };
    }
    // Tests reset this to 0 just before the step they measure, so that setup changes such as
    // SetText are not counted.
    int Changes = 0;
    std::vector<int> DialogKeys;
};

TEST_F(Edits, KeySequencesEditTheText) {
    struct Case {
        const char* What;
        std::function<void(Edits*)> Keys;
        const char* Text;
        int SelStart, SelLength;
    };
    const Case cases[] = {
        {"typing", [](Edits* t) { t->Type("abc"); }, "abc", 3, 0},
        {"backspace at the end",
         [](Edits* t) {
             t->Type("abc");
             t->Key(VK_BACK, 8);
         },
         "ab", 2, 0},
        {"delete at the end does nothing",
         [](Edits* t) {
             t->Type("ab");
             t->Key(VK_DELETE);
         },
         "ab", 2, 0},
        {"home then delete",
         [](Edits* t) {
             t->Type("ab");
             t->Key(VK_HOME);
             t->Key(VK_DELETE);
         },
         "b", 0, 0},
        {"shift+home selects",
         [](Edits* t) {
             t->Type("abc");
             t->Chord(VK_SHIFT, VK_HOME);
         },
         "abc", 0, 3},
        {"ctrl+x then ctrl+v",
         [](Edits* t) {
             // Trace: "abc" with Shift+Left selects "c". Ctrl+X leaves "ab", Home puts the caret
             // at 0, and Ctrl+V inserts "c", giving "cab" with the caret at 1.
             t->Type("abc");
             t->Chord(VK_SHIFT, VK_LEFT);
             t->Chord(VK_CONTROL, 'X', 24);
             t->Key(VK_HOME);
             t->Chord(VK_CONTROL, 'V', 22);
         },
         "cab", 1, 0},
        {"ctrl+z undoes the typing",
         [](Edits* t) {
             t->Type("ab");
             t->Chord(VK_CONTROL, 'Z', 26);
         },
         "", 0, 0},
        {"ctrl+enter inserts no line break",
         [](Edits* t) {
             t->Type("a");
             t->Chord(VK_CONTROL, VK_RETURN, 10);
         },
         "a", 1, 0},
        {"a paste stops at the line break",
         [](Edits* t) {
             // The pasted text keeps "x" and "y" but neither the tab nor anything from the line
             // break on, giving "xy".
             ClipboardSetText("x\ty\r\nz");
             t->Chord(VK_SHIFT, VK_INSERT);
         },
         "xy", 2, 0},
    };
    // Each case gets a fresh, empty edit with AutoSelect off and frees it afterwards, so no text
    // or selection carries over to the next case.
    for (const Case& c : cases) {
        auto* e = Edit();
        e->SetAutoSelect(false);
        c.Keys(this);
        EXPECT_EQ(e->Text(), c.Text) << c.What;
        EXPECT_EQ(e->SelStart(), c.SelStart) << c.What;
        EXPECT_EQ(e->SelLength(), c.SelLength) << c.What;
        e->Free();
    }
}

// Even though the handler clears each key to 0, the form still receives Enter (13) and Escape (27)
// as dialog keys, and the text and change count stay as they were.
TEST_F(Edits, EnterAndEscapeGoToTheFormAfterOnKeyPress) {
    auto* e = Edit();
    WatchDialogKeys();
    std::vector<int> pressed;
    e->OnKeyPress = [&](TObject*, TKeyChar& k) {
        pressed.push_back(static_cast<int>(k));
        k = 0;
    };
    e->SetText("ab");
    Changes = 0;
    Key(VK_RETURN, 13);
    Key(VK_ESCAPE, 27);
    EXPECT_EQ(e->Text(), "ab");
    EXPECT_EQ(Changes, 0);
    EXPECT_EQ(pressed, (std::vector<int>{13, 27}));
    EXPECT_EQ(DialogKeys, (std::vector<int>{13, 27})) << "a handler clearing the key changes nothing";
}

// Every editing path is tried (typed text, Backspace, Delete, Shift+Insert, Ctrl+V, Ctrl+X and the
// WM_PASTE, WM_CLEAR and WM_UNDO messages). Home followed by Shift+End still selects all three
// characters.
TEST_F(Edits, ReadOnlyRefusesEveryMutationButCaretAndCopyWork) {
    auto* e = Edit();
    e->SetText("abc");
    e->SetReadOnly(true);
    Changes = 0;
    ClipboardSetText("zz");
    Key(VK_END);
    Type("x");
    Key(VK_BACK, 8);
    Key(VK_HOME);
    Key(VK_DELETE);
    Chord(VK_SHIFT, VK_INSERT);
    Chord(VK_CONTROL, 'V', 22);
    Chord(VK_SHIFT, VK_END);
    Chord(VK_CONTROL, 'X', 24);
    SendMessage(e->Handle(), WM_PASTE, 0, 0);
    SendMessage(e->Handle(), WM_CLEAR, 0, 0);
    SendMessage(e->Handle(), WM_UNDO, 0, 0);
    EXPECT_EQ(e->Text(), "abc");
    EXPECT_EQ(Changes, 0);
    EXPECT_EQ(e->SelLength(), 3) << "the selection still moves";
    e->CopyToClipboard();
    EXPECT_EQ(ClipboardGetText(), "abc");
}

TEST_F(Edits, ContextMenuItemsFollowSelectionReadOnlyAndClipboard) {
    auto* e = Edit();
    // The menu is rebuilt on each call, so the enabled states reflect the edit's state at that
    // moment.
    auto enabled = [&] {
        e->CreateSkinContextMenu();
        std::vector<bool> out;
        TMenuItem* items = e->SkinContextMenu()->Items();
        for (int i = 0; i < items->Count(); ++i)
            out.push_back(items->Items(i)->Enabled);
        return out;
    };
    ClipboardSetText("");
    // Undo, -, Cut, Copy, Paste, Delete, -, Select All
    EXPECT_EQ(enabled(), (std::vector<bool>{false, true, false, false, false, false, true, false}))
        << "an empty edit has everything selected";
    e->SetText("abc");
    e->SetSelStart(1);
    e->SetSelLength(1);
    ClipboardSetText("q");
    // With "b" selected in "abc" and "q" on the clipboard, every item is enabled except Undo,
    // since no typing has happened yet.
    EXPECT_EQ(enabled(), (std::vector<bool>{false, true, true, true, true, true, true, true}));
    e->SetReadOnly(true);
    // Read-only leaves only Copy, Select All and the separators enabled.
    EXPECT_EQ(enabled(), (std::vector<bool>{false, true, false, true, false, false, true, true}));
    e->SetReadOnly(false);
    e->SelectAll();
    EXPECT_EQ(enabled().back(), false) << "everything selected";
    EXPECT_EQ(e->SkinContextMenu()->Items()->Items(0)->Caption(), "Undo");
    EXPECT_EQ(e->SkinContextMenu()->Items()->Items(7)->Caption(), "Select All");
    // Item 5 is Delete. After SelectAll it removes the whole text.
    e->SkinContextMenu()->Items()->Items(5)->Click();
    EXPECT_EQ(e->Text(), "") << "Delete clears the selection";
    TMenuItem* undo = nullptr;
    // A rebuilt menu shows Undo enabled after the delete, and clicking it brings "abc" back.
    e->CreateSkinContextMenu();
    undo = e->SkinContextMenu()->Items()->Items(0);
    EXPECT_TRUE(undo->Enabled);
    undo->Click();
    EXPECT_EQ(e->Text(), "abc");
    SendMessage(e->Handle(), WM_SKINMENUCOMMAND, 0, 0);
    EXPECT_EQ(e->SkinContextMenu(), nullptr) << "a carried-out command frees the menu";
}

// Sending WM_CONTEXTMENU with the point (-1, -1), as the keyboard does, places the menu at half
// the width and half the height from the client origin.
TEST_F(Edits, TheKeyboardMenuOpensAtTheCentre) {
    auto* e = Edit();
    TPoint at{-5, -5};
    SetEditMenuPopup([&](TPopupMenu*, TControl*, TPoint p) { at = p; });
    SendMessage(e->Handle(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(e->Handle()), MakeLParam(-1, -1));
    SetEditMenuPopup(nullptr);
    const TPoint origin = e->ClientToScreen({0, 0});
    EXPECT_EQ(at, (TPoint{origin.X + e->Width() / 2, origin.Y + e->Height() / 2}));
}

// AutoSelect is left at its default here. Taking the focus from another edit selects all five
// characters of "hello".
TEST_F(Edits, FocusSelectsAllWhenAutoSelect) {
    auto* e = Edit();
    auto* other = Put<TskSkinEdit>({10, 40, 100, 60});
    e->SetText("hello");
    other->SetFocus();
    Pump();
    e->SetFocus();
    Pump();
    EXPECT_EQ(e->SelLength(), 5);
}

// The plain frame is two pixels wide: one pixel at -2 in the shadow colour and one at -1 in the
// face colour. Button coordinates are in window space, so client x 103 lies at window x 105,
// inside the button area 100..120.
TEST_F(Edits, PlainFrameAndButton) {
    auto* e = Edit(nullptr, {10, 10, 130, 30});
    EXPECT_EQ(Probe(e, -2, -2), Rgb(clBtnShadow)) << "the outer frame";
    EXPECT_EQ(Probe(e, -1, -1), Rgb(clBtnFace)) << "the inner frame";
    int clicks = 0;
    e->OnButtonClick = [&](TObject*) { ++clicks; };
    e->SetButtonMode(true);
    Pump();
    e->CalcRects();
    EXPECT_EQ(e->ButtonArea(), (TRect{100, 0, 120, 20}));
    const TPoint button = e->ClientToScreen({100 - 2 + 5, 5 - 2});
    // The button answers hit-testing as HTHSCROLL. The later WM_NCLBUTTONUP passes that same code,
    // 6, as its wParam.
    EXPECT_EQ(SendMessage(e->Handle(), WM_NCHITTEST, 0, MakeLParam(button.X, button.Y)), HTHSCROLL);
    hb->MouseMove(button);
    Pump();
    EXPECT_EQ(Probe(e, 100 - 2 + 5, 5 - 2), clskHotFill);
    hb->Click(RawButton::Left, button);
    Pump();
    EXPECT_EQ(clicks, 1);
    // A press in the text that is released over the button gives no click.
    hb->ButtonDown(RawButton::Left, At(e, 10, 5));
    hb->MouseMove(button);
    hb->ButtonUp(RawButton::Left, button);
    Pump();
    EXPECT_EQ(clicks, 1) << "a release that did not start on the button";
    SendMessage(e->Handle(), WM_NCLBUTTONUP, 6, MakeLParam(button.X, button.Y));
    EXPECT_EQ(clicks, 2) << "a release over the button clicks, wherever the press began";
}

// The skin fixes the height at 20. The face behind the text switches between kClient[0] and
// kClient[1], and the font colour switches between the skin's two values, as focus and hover come
// and go.
TEST_F(Edits, SkinnedFrameFollowsHoverAndFocus) {
    auto* e = Edit(Skin, {10, 10, 130, 40});
    EXPECT_EQ(e->Height(), 20) << "the skin's height";
    EXPECT_EQ(Probe(e, -4, -4), kRed);
    EXPECT_EQ(Probe(e, 10, 5), kClient[1]) << "focused: the active face behind the text";
    e->SetButtonMode(true);
    auto* other = Put<TskSkinEdit>({10, 60, 100, 80});
    other->SetFocus();
    Pump();
    EXPECT_EQ(Probe(e, 10, 5), kClient[0]);
    EXPECT_EQ(e->Font().Color(), 255) << "the skin's font colour";
    hb->MouseMove(At(e, 10, 5));
    Pump();
    EXPECT_EQ(Probe(e, 10, 5), kClient[1]);
    EXPECT_EQ(e->Font().Color(), 65280);
}

// The frame paints into a context it is given, a request only with the protocol's lParam.
TEST_F(Edits, TheFramePaintsIntoAGivenContextOnRequest) {
    // PaintInto returns the message result and a probed pixel. A frame request succeeds only when
    // lParam is PAINTINTO_MAGIC, and then the result echoes it. Any other value, such as 1,
    // returns 0.
    auto* e = Edit(Skin, {10, 10, 130, 40});
    EXPECT_EQ(PaintInto(e, WM_PAINTFRAMEINTO, PAINTINTO_MAGIC, 1, 1),
              std::make_pair(LRESULT(PAINTINTO_MAGIC), kRed))
        << "the skin's corner";
    EXPECT_EQ(PaintInto(e, WM_PAINTFRAMEINTO, 1, 1, 1).first, 0);
}

TEST_F(Edits, TheNumberFilter) {
    auto* n = Put<TskSkinNumEdit>({10, 10, 100, 30});
    struct Case {
        bool Float, Editor;
        const char* Text;
        char32_t C;
        bool Valid;
    };
    // An integer edit accepts digits and Backspace (8), and refuses '.', '+', Enter (13) and a
    // second '-'. A float edit accepts only one '.'. With the editor disabled, digits and
    // Backspace are refused but 3 still passes.
    const Case cases[] = {
        {false, true, "", U'5', true},    {false, true, "", U'.', false}, {false, true, "", U'+', false},
        {false, true, "-1", U'-', false}, {false, true, "", 8, true},     {false, true, "", 13, false},
        {true, true, "1.5", U'.', false}, {true, true, "1", U'.', true},  {false, false, "", U'5', false},
        {false, false, "", 8, false},     {false, false, "", 3, true},
    };
    // The same control is reused, and every case sets all three inputs, so no state carries over
    // between cases.
    for (const Case& c : cases) {
        n->Float = c.Float;
        n->EditorEnabled = c.Editor;
        n->SetText(c.Text);
        EXPECT_EQ(n->IsValidChar(c.C), c.Valid) << c.Text << " + " << static_cast<int>(c.C);
    }
}

// A skinned popup menu class stands in for the form frame's.
class RecordingMenu : public TskSkinPopupMenu {
public:
    using TskSkinPopupMenu::TskSkinPopupMenu;
    // Records the control and the rectangle instead of showing anything. Returning true reports
    // that the menu opened.
    bool PopupFromRect(TControl* Control, const TRect& R, int) override {
        Opener = Control;
        At = R;
        return true;
    }
    TControl* Opener = nullptr;
    TRect At;
};

// The click point from lParam becomes a zero-sized rectangle at 150, 120. The factory's menu still
// gets the standard eight items.
TEST_F(Edits, AnInstalledSkinnedMenuClassOpensAtTheClick) {
    auto* e = Edit();
    SetEditMenuFactory([](TComponent* o) { return new RecordingMenu(o); });
    SendMessage(e->Handle(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(e->Handle()), MakeLParam(150, 120));
    SetEditMenuFactory(nullptr);
    auto* menu = dynamic_cast<RecordingMenu*>(e->SkinContextMenu());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->Opener, e);
    EXPECT_EQ(menu->At, (TRect{150, 120, 150, 120}));
    EXPECT_EQ(menu->Items()->Count(), 8);
}

// In a tool bar that adjusts its controls only an aligned edit is centred; a placed one keeps
// the top it was given.
TEST_F(Edits, AToolBarCentresOnlyAlignedEdits) {
    auto* bar = Put<TskSkinToolBar>({0, 0, 300, 40});
    struct Case {
        TAlign Align;
        bool Centred;
    };
    for (const Case c : {Case{alNone, false}, Case{alLeft, true}}) {
        auto* e = new TskSkinEdit(Form);
        e->SetParent(bar);
        e->SetBounds(10, 3, 100, 20);
        e->SetAlign(c.Align);
        // Setting the top to 3 again after SetAlign means only the tool bar's adjustment can move
        // the edit. A centred top is r.Top + r.Height()/2 - Height()/2.
        e->SetBounds(e->Left(), 3, e->Width(), e->Height());
        const TRect r = GetAdjustedClientRect(bar);
        EXPECT_EQ(e->Top(), c.Centred ? r.Top + r.Height() / 2 - e->Height() / 2 : 3) << int(c.Align);
        e->Free();
    }
}

} // namespace
} // namespace vd::test
