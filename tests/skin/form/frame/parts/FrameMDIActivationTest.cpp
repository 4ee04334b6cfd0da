// Which child of a multiple-document main form is active: the children's frames follow it, a
// click activates an inactive child, and clicks on the main form close its controls' drop-downs.
#include "tests/skin/form/frame/MDIFrameFixture.h"

namespace vd::test {
namespace {

TEST_F(MDIFrameTest, ChildFramesFollowActivation) {
    MakeMain(true);
    TForm* a = NewChild("ChildA", "Alpha");
    TForm* b = NewChild("ChildB", "Beta");
    TskSkinForm* fa = GetSkinForm(a);
    TskSkinForm* fb = GetSkinForm(b);
    struct Step {
        const char* what;
        std::function<void()> act;
        bool aActive, bActive;
    } steps[] = {
        {"the last shown child is active", [] {}, false, true},
        {"another child activated", [&] { Activate(a); }, true, false},
        // The main form's caption going inactive takes the active child's with it.
        {"main form inactive", [&] { SendMessage(Main->Handle(), WM_NCACTIVATE, FALSE, 0); }, false, false},
        {"a click on the active child", [&] { SendMessage(a->Handle(), WM_MOUSEACTIVATE, 0, 0); }, true,
         false},
        {"main form inactive again", [&] { SendMessage(Main->Handle(), WM_NCACTIVATE, FALSE, 0); }, false,
         false},
        {"main form active", [&] { SendMessage(Main->Handle(), WM_NCACTIVATE, TRUE, 0); }, true, false},
        {"the active child closed", [&] { Free(a); }, false, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        Pump();
        if (std::find(Children.begin(), Children.end(), a) != Children.end()) {
            EXPECT_EQ(fa->IsFormActive(), s.aActive);
        }
        EXPECT_EQ(fb->IsFormActive(), s.bActive);
    }
}

// A click anywhere on an inactive child switches to it: its caption, its client area, a control
// on it; the control takes the click too.
TEST_F(MDIFrameTest, AClickOnAnInactiveChildActivatesIt) {
    MakeMain(true);
    TForm* a = NewChild("ChildA", "Alpha");
    TForm* b = NewChild("ChildB", "Beta");
    b->SetBounds(300, 10, 240, 170);
    auto* edit = new TEdit(a);
    edit->SetParent(a);
    edit->SetBounds(10, 40, 80, 20);
    Pump();
    auto at = [](TForm* c, int x, int y) {
        const TRect r = GetWindowRect(c->Handle());
        return TPoint{r.Left + x, r.Top + y};
    };
    struct Case {
        const char* where;
        TPoint a, b; // the window points of each child clicked
    } cases[] = {
        {"caption", {100, 12}, {100, 12}},
        {"client area", {150, 120}, {150, 120}},
        {"a control", {4 + 10 + 5, 24 + 40 + 5}, {150, 120}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        Activate(b);
        ASSERT_EQ(Active(), b);
        hb->Click(RawButton::Left, at(a, c.a.X, c.a.Y));
        Pump();
        EXPECT_EQ(Active(), a);
        EXPECT_TRUE(GetSkinForm(a)->IsFormActive());
        EXPECT_FALSE(GetSkinForm(b)->IsFormActive());
        hb->Click(RawButton::Left, at(b, c.b.X, c.b.Y));
        Pump();
        EXPECT_EQ(Active(), b);
    }
    // The control's own click arrived: it has the focus once its child is active.
    Activate(b);
    hb->Click(RawButton::Left, at(a, 4 + 10 + 5, 24 + 40 + 5));
    Pump();
    EXPECT_EQ(GetFocus(), edit->Handle());
    Free(a);
    Free(b);
}

// Counts the cancel-mode requests its form sends, with the sender.
class TCancelRecorder : public TCustomEdit {
public:
    using TCustomEdit::TCustomEdit;
    void WndProc(TMessage& Message) override {
        if (Message.Msg == CM_CANCELMODE) Senders.push_back(reinterpret_cast<TObject*>(Message.LParam));
        TCustomEdit::WndProc(Message);
    }
    std::vector<TObject*> Senders;
};

TEST_F(MDIFrameTest, ClicksOnTheMainFormCloseItsControlsDropDowns) {
    for (bool mdi : {true, false}) {
        SCOPED_TRACE(mdi ? "multiple-document main form" : "plain form");
        TForm* f = nullptr;
        if (mdi) {
            MakeMain(false);
            f = Main;
        } else {
            f = NewFrameForm(false);
            ShowForm(f);
        }
        auto edit = [&](int x, bool visible, bool enabled) {
            auto* e = new TCancelRecorder(f);
            e->SetParent(f);
            e->SetBounds(x, 4, 40, 20);
            e->SetVisible(visible);
            e->SetEnabled(enabled);
            return e;
        };
        TCancelRecorder* shown = edit(0, true, true);
        TCancelRecorder* hidden = edit(50, false, true);
        TCancelRecorder* disabled = edit(100, true, false);
        Pump();
        for (TCancelRecorder* e : {shown, hidden, disabled})
            e->Senders.clear();
        for (UINT msg : {UINT(WM_CANCELMODE), UINT(WM_MOUSEACTIVATE), UINT(WM_SETTEXT)})
            SendMessage(f->Handle(), msg, 0, msg == WM_SETTEXT ? reinterpret_cast<LPARAM>("x") : 0);
        // Closing messages only: the cancel and the activation, not the text.
        const std::vector<TObject*> expected = mdi ? std::vector<TObject*>{f, f} : std::vector<TObject*>{};
        EXPECT_EQ(shown->Senders, expected);
        EXPECT_TRUE(hidden->Senders.empty());
        EXPECT_TRUE(disabled->Senders.empty());
        if (mdi) FreeMain();
    }
}

} // namespace
} // namespace vd::test
