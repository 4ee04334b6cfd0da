// Maximized and minimized children of a multiple-document main form: a maximized child has no
// frame, the main form is told (1231, 1232) and shows its caption, the child fits the client area
// again when it or the skin changes, and minimized children are parked again.
#include "tests/skin/form/frame/MDIFrameFixture.h"

namespace vd::test {
namespace {

TEST_F(MDIFrameTest, AMaximizedChildLosesItsFrameAndTheMainFormShowsItsCaption) {
    for (bool skinned : {false, true}) {
        SCOPED_TRACE(skinned ? "skinned" : "plain");
        MakeMain(skinned);
        TForm* a = NewChild("ChildA", "Alpha");
        TForm* b = NewChild("ChildB", "Beta");
        TskSkinForm* fa = GetSkinForm(a);
        // The client rectangle is read once, after both children exist; every frameless step below
        // expects child A to fill it exactly, as {0, 0, area.Width(), area.Height()}.
        const TRect area = GetClientRect(Main->ClientHandle());
        // Returns the text of the first caption object in the main frame's object list, or "-"
        // when there is none, so a missing caption object shows up as a failed comparison.
        auto captionText = [&]() -> String {
            for (TskActiveSkinObject* o : MainFrame->Objects().List())
                if (auto* c = dynamic_cast<TskSkinCaptionObject*>(o)) return c->CaptionText();
            return "-";
        };
        struct Step {
            const char* what;
            std::function<void()> act;
            bool childMaximized; // the main form's flag
            bool framed;         // the child has its own frame
        } steps[] = {
            {"maximize", [&] { fa->States().SetWindowState(skwsMaximized); }, true, false},
            {"restore", [&] { fa->States().SetWindowState(skwsNormal); }, false, true},
            {"maximize again", [&] { fa->States().SetWindowState(skwsMaximized); }, true, false},
            {"minimize", [&] { fa->States().SetWindowState(skwsMinimized); }, false, true},
            {"maximize from minimized", [&] { fa->States().SetWindowState(skwsMaximized); }, true, false},
            {"hide", [&] { a->Hide(); }, false, false},
            {"show again", [&] { a->Show(); }, true, false},
        };
        for (const Step& s : steps) {
            SCOPED_TRACE(s.what);
            s.act();
            Pump();
            EXPECT_EQ(MainFrame->MDI().ChildMaximized(), s.childMaximized);
            EXPECT_EQ(GetMaximizedChildSkinForm() != nullptr, s.childMaximized);
            // A hidden child is skipped, so the hide step's framed value is never compared; only
            // its flag and the maximized-child lookup are checked.
            if (!a->Visible()) continue;
            const TRect client = GetClientRect(a->Handle());
            // A framed child's client rectangle is narrower than its window by the borders; a
            // frameless one is as wide as its window, so the comparison yields false.
            EXPECT_EQ(client.Width() < a->Width(), s.framed);
            if (!s.framed) {
                EXPECT_EQ(a->BoundsRect(), (TRect{0, 0, area.Width(), area.Height()}));
                // With no frame, a point one pixel inside the client origin must hit-test as
                // client rather than as a border or caption part.
                EXPECT_EQ(SendMessage(a->Handle(), WM_NCHITTEST, 0,
                                      MakeLParam(a->ClientOrigin().X + 1, a->ClientOrigin().Y + 1)),
                          HTCLIENT);
            }
            if (skinned) {
                // The main caption gains " - [Alpha]" only while A is maximized; after restore,
                // minimize or hide it is plain "Main" again.
                EXPECT_EQ(captionText(), s.childMaximized ? "Main - [Alpha]" : "Main");
            }
        }
        // A maximized child that goes takes the caption with it.
        Free(a);
        EXPECT_FALSE(MainFrame->MDI().ChildMaximized());
        if (skinned) {
            EXPECT_EQ(captionText(), "Main");
        }
        (void)b;
        FreeMain();
    }
}

TEST_F(MDIFrameTest, AMaximizedChildFollowsTheClientArea) {
    MakeMain(true);
    TForm* a = NewChild("ChildA", "Alpha");
    GetSkinForm(a)->States().SetWindowState(skwsMaximized);
    Pump();
    // Two different main form bounds: after each resize the maximized child is expected at the
    // origin with exactly the client window's new size.
    for (TRect bounds : {TRect{50, 50, 750, 560}, TRect{40, 40, 500, 400}}) {
        Main->SetBoundsRect(bounds);
        Pump();
        const TRect area = GetClientRect(Main->ClientHandle());
        EXPECT_EQ(a->BoundsRect(), (TRect{0, 0, area.Width(), area.Height()}));
    }
    // A tabs bar on top makes the client area lower: the child follows.
    auto* bar = new TskSkinMDITabsBar(Main);
    bar->SetParent(Main);
    bar->SetAlign(alTop);
    Pump();
    const TRect area = GetClientRect(Main->ClientHandle());
    // The top-aligned bar takes its height out of the client window, so the child must shrink to
    // the lower area as well.
    EXPECT_EQ(area.Height(), Main->ClientHeight() - bar->Height());
    EXPECT_EQ(a->BoundsRect(), (TRect{0, 0, area.Width(), area.Height()}));
}

// The caption button under the pointer goes with the frame of a child that maximizes; the
// restored child tracks the pointer again.
TEST_F(MDIFrameTest, AMaximizingChildDropsItsHotButtonAndTracksAgainWhenRestored) {
    MakeMain(true);
    TForm* a = NewChild("ChildA", "Alpha");
    Pump();
    TskSkinForm* frame = GetSkinForm(a);
    TskActiveSkinObject* close = frame->Objects().FindObject("closebutton");
    ASSERT_NE(close, nullptr);
    const TRect r = close->ObjectRect;
    // Tracking at the midpoint of the close button's rectangle makes that button the hot object,
    // which is what maximizing must then clear.
    frame->Objects().Track((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2, true);
    ASSERT_EQ(frame->Objects().HotObject(), close);
    frame->States().SetWindowState(skwsMaximized);
    EXPECT_EQ(frame->Objects().HotObject(), nullptr);
    EXPECT_FALSE(frame->Objects().TrackTimerRunning());
    frame->States().SetWindowState(skwsNormal);
    // Restoring the window state alone restarts the track timer; no new pointer movement is sent.
    EXPECT_TRUE(frame->Objects().TrackTimerRunning());
}

TEST_F(MDIFrameTest, MinimizedChildrenAreParkedAgainWhenTheClientAreaChanges) {
    MakeMain(false);
    TForm* a = NewChild("ChildA", "Alpha");
    TForm* b = NewChild("ChildB", "Beta");
    GetSkinForm(a)->States().SetWindowState(skwsMinimized);
    GetSkinForm(b)->States().SetWindowState(skwsMinimized);
    Pump();
    auto bottom = [&] { return GetClientRect(Main->ClientHandle()).Height(); };
    // Parked children sit on the client window's bottom edge: top plus height equals the client
    // height, and their different lefts place them side by side.
    EXPECT_EQ(a->Top() + a->Height(), bottom());
    EXPECT_EQ(b->Top() + b->Height(), bottom());
    EXPECT_NE(a->Left(), b->Left());
    // Growing the main form by 60 raises the client height, so both bottoms must move down to the
    // new edge.
    Main->SetHeight(Main->Height() + 60);
    Pump();
    EXPECT_EQ(a->Top() + a->Height(), bottom());
    EXPECT_EQ(b->Top() + b->Height(), bottom());
    EXPECT_NE(a->Left(), b->Left());
}

TEST_F(MDIFrameTest, TheMainFormsSkinMessagesFitAMaximizedChildAgain) {
    MakeMain(true);
    TskSkinData* other = new TskSkinData(Main);
    TForm* a = NewChild("ChildA", "Alpha");
    GetSkinForm(a)->States().SetWindowState(skwsMaximized);
    Pump();
    const TRect area = GetClientRect(Main->ClientHandle());
    const TRect fitted{0, 0, area.Width(), area.Height()};
    struct Case {
        const char* what;
        UINT msg;
        TskSkinData* skin;
        bool refits;
    } cases[] = {
        {"its own skin settled", WM_SKINSETTLED, Skin, true},
        {"another skin settled", WM_SKINSETTLED, other, false},
        {"fit asked of the child", WM_SKINMDIFIT, nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case first moves the child to 5,5 at 300x200, so the bounds can equal the fitted
        // rectangle only if the message refit it.
        a->SetBounds(5, 5, 300, 200);
        Pump();
        // The settled message goes to the main form with a skin in WParam; the fit request goes
        // straight to the child.
        const HWND to = c.msg == WM_SKINMDIFIT ? a->Handle() : Main->Handle();
        SendMessage(to, c.msg, reinterpret_cast<WPARAM>(c.skin), 1000);
        Pump();
        // Only a settled message naming the main form's own skin, or the direct fit request, puts
        // the child back to the client size.
        EXPECT_EQ(a->BoundsRect() == fitted, c.refits);
    }
    // A child that is not maximized stays where it is.
    GetSkinForm(a)->States().SetWindowState(skwsNormal);
    a->SetBounds(5, 5, 300, 200);
    SendMessage(a->Handle(), WM_SKINMDIFIT, 0, 0);
    // SetBounds takes a width and height, so 5,5 with 300x200 is the rectangle {5, 5, 305, 205},
    // unchanged by the fit request.
    EXPECT_EQ(a->BoundsRect(), (TRect{5, 5, 305, 205}));
}

} // namespace
} // namespace vd::test
