/*
 * Tests the status bar's size grip and how it passes its skin to its panels, then the menu speed
 * button. FakePopup and FakeImages record each PopupFromRect call and return Opens, so a test can
 * let the menu open or fail. The MenuButtons fixture logs the button's events in order, and tests
 * compare that log. The paint tests compare form pixels around a button before and after, because
 * the button draws directly onto the form.
 */
#include "SkinFixture.h"
#include "skin/controls/SkinMenuLink.h"
#include "skin/controls/SkinMenuSpeedButton.h"
#include "skin/controls/SkinStatusBar.h"
#include "skin/controls/SkinStatusPanel.h"

namespace vd::test {
namespace {

// The bar docks at the bottom with height 21. Turning on the grip takes 21 pixels off the client
// width, and the grip covers the last 19 columns.
TEST_F(SkinTest, StatusBarLeavesRoomForItsGrip) {
    auto* bar = new TskSkinStatusBar(Form);
    bar->SetParent(Form);
    Show();
    const int W = bar->Width();
    EXPECT_EQ(bar->Align(), alBottom);
    EXPECT_EQ(bar->Height(), 21);
    EXPECT_EQ(GetAdjustedClientRect(bar), (TRect{0, 0, W, 21})) << "no grip by default";
    bar->SetSizeGrip(true);
    EXPECT_EQ(GetAdjustedClientRect(bar), (TRect{0, 0, W - 21, 21}));
    EXPECT_EQ(bar->GripRect(), (TRect{W - 19, 0, W, 19}));
    // The grip's ridges: at offsets 3, 6, 9, 12 and 15 from its left edge the bottom row holds a
    // shadow pixel followed by a highlight pixel.
    for (int o : {3, 6, 9, 12, 15}) {
        EXPECT_EQ(Probe(bar, W - 19 + o, 19), ColorToRGB(clBtnShadow)) << o;
        EXPECT_EQ(Probe(bar, W - 19 + o + 1, 19), ColorToRGB(clBtnHighlight)) << o;
    }
    EXPECT_EQ(Probe(bar, W - 1, 19), ColorToRGB(clBtnFace)) << "a sixth pair does not fit";
    auto hit = [&](int x, int y) {
        const TPoint s = bar->ClientToScreen({x, y});
        // Builds the WM_NCHITTEST lParam from screen coordinates, x in the low 16 bits and y in
        // the high 16. Masking each coordinate keeps a negative one to its own half.
        return bar->Perform(WM_NCHITTEST, 0, LPARAM((s.Y & 0xFFFF) << 16 | (s.X & 0xFFFF)));
    };
    EXPECT_EQ(hit(W - 10, 10), HTBOTTOMRIGHT);
    EXPECT_EQ(hit(W - 19, 0), HTBOTTOMRIGHT) << "edges included";
    EXPECT_EQ(hit(10, 10), HTCLIENT);
    bar->SetGripVisible(false);
    // Hiding the grip gives the 21 pixels back to the client rect.
    EXPECT_EQ(GetAdjustedClientRect(bar), (TRect{0, 0, W, 21})) << "maximized: the room goes back";
}

TEST_F(SkinTest, StatusBarPassesItsSkinToItsPanels) {
    auto* bar = new TskSkinStatusBar(Form);
    bar->SetParent(Form);
    auto* panel = new TskSkinStatusPanel(Form);
    panel->SetParent(bar);
    bar->SetSkinData(Skin);
    // The panel gets the bar's skin object without being given one itself.
    EXPECT_EQ(panel->SkinData(), Skin);
}

// Stand-ins for the form frame's menus, which are not part of this library: they record the
// calls and open (or not) as told.
class FakePopup : public TskSkinPopupMenu {
public:
    explicit FakePopup(TComponent* o) : TskSkinPopupMenu(o) {}
    // Records who asked and where, then returns Opens, so a test decides whether the menu
    // "opened".
    bool PopupFromRect(TControl* c, const TRect& r, int flag) override {
        ++Calls;
        Opener = c;
        Where = r;
        (void)flag;
        return Opens;
    }
    bool Opens = true;
    int Calls = 0;
    TControl* Opener = nullptr;
    TRect Where;
};

class FakeImages : public TskImagesMenuLink {
public:
    explicit FakeImages(TComponent* o) : TskImagesMenuLink(o) {}
    // Counts calls and returns Opens, the same way FakePopup does.
    bool PopupFromRect(const TRect&) override {
        ++Calls;
        return Opens;
    }
    bool Opens = true;
    int Calls = 0;
};

class MenuButtons : public SkinTest {
protected:
    // The default bounds are 60 x 25. Each event handler appends its name to Log, so a test can
    // check which events fired and in what order.
    TskSkinMenuSpeedButton* Button(TRect r = {10, 10, 70, 35}) {
        auto* b = new TskSkinMenuSpeedButton(Form);
        b->SetParent(Form);
        b->SetBoundsRect(r);
        b->OnClick = [this](TObject*) { Log.push_back("click"); };
        b->OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int, int) { Log.push_back("down"); };
        b->OnShowTrackMenu = [this](TObject*) { Log.push_back("show"); };
        b->OnHideTrackMenu = [this](TObject*) { Log.push_back("hide"); };
        return b;
    }
    std::vector<std::string> Log;
};

// A press on a button with a popup opens the menu at once. It fires only OnShowTrackMenu, and the
// button stays down until WM_SKINMENUCLOSED arrives.
TEST_F(MenuButtons, PressOpensTheMenuAndTheCloseReportReleases) {
    auto* b = Button();
    auto* menu = new FakePopup(Form);
    b->SetSkinPopupMenu(menu);
    Show();
    hb->Click(RawButton::Left, At(b, 5, 5));
    Pump();
    EXPECT_EQ(Log, (std::vector<std::string>{"show"}))
        << "no OnMouseDown, no OnClick; the release is ignored";
    EXPECT_TRUE(b->MenuOpen());
    EXPECT_TRUE(b->Down());
    EXPECT_EQ(menu->Opener, b);
    // The menu is asked to open at the button's bounds shifted by 100 on each axis.
    EXPECT_EQ(menu->Where, (TRect{110, 110, 170, 135}));
    b->Perform(WM_SKINMENUCLOSED, 0, 0);
    EXPECT_FALSE(b->MenuOpen());
    EXPECT_FALSE(b->Down());
    EXPECT_EQ(Log.back(), "hide");
}

// When PopupFromRect returns false, the button does not stay down: it logs show and then hide
// right away, and a later press asks the menu again.
TEST_F(MenuButtons, MenuThatDoesNotOpenLeavesTheButtonUp) {
    auto* b = Button();
    auto* menu = new FakePopup(Form);
    menu->Opens = false; // no form frame to show it
    b->SetSkinPopupMenu(menu);
    Show();
    hb->Click(RawButton::Left, At(b, 5, 5));
    Pump();
    EXPECT_FALSE(b->MenuOpen());
    EXPECT_FALSE(b->Down());
    EXPECT_EQ(Log, (std::vector<std::string>{"show", "hide"}));
    hb->Advance(1000);
    hb->Click(RawButton::Left, At(b, 5, 5));
    Pump();
    EXPECT_EQ(menu->Calls, 2) << "the next press opens again";
}

// In track mode only the rightmost 15 pixels (x 45..59 of 60) open a menu. A press at x 44 is an
// ordinary click.
TEST_F(MenuButtons, TrackModeOpensOnlyFromTheStrip) {
    auto* b = Button();
    b->SetTrackButtonMode(true);
    auto* menu = new FakePopup(Form);
    auto* images = new FakeImages(Form);
    b->SetSkinPopupMenu(menu);
    Show();
    hb->Click(RawButton::Left, At(b, 60 - 16, 5));
    Pump();
    EXPECT_EQ(Log, (std::vector<std::string>{"down", "click"})) << "left of the strip: an ordinary click";
    EXPECT_EQ(menu->Calls, 0);
    Log.clear();
    b->SetSkinImagesMenu(images);
    hb->Advance(1000);
    hb->ButtonDown(RawButton::Left, At(b, 60 - 15, 5)); // the strip's left edge
    Pump();
    // With an images menu linked as well, a press on the strip asks the popup first and then the
    // images menu, logging show for each.
    EXPECT_EQ(Log, (std::vector<std::string>{"show", "show"})) << "both menus asked, popup first";
    EXPECT_EQ(menu->Calls, 1);
    EXPECT_EQ(images->Calls, 1);
    ASSERT_TRUE(images->OnInternalMenuClose);
    // The images menu's close callback, installed by the button, is what lifts the button.
    images->OnInternalMenuClose(images);
    EXPECT_FALSE(b->Down());
    hb->ButtonUp(RawButton::Left, At(b, 60 - 15, 5));
}

// The images menu outlives the buttons that link it and keeps their callbacks: a close or a
// changed choice after a button was freed reaches no button.
TEST_F(MenuButtons, ImagesMenuCallbacksOutliveNoButton) {
    auto* images = new FakeImages(Form);
    auto* freed = Button();
    freed->SetSkinImagesMenu(images);
    Show();
    hb->Click(RawButton::Left, At(freed, 5, 5));
    Pump();
    ASSERT_TRUE(freed->MenuOpen());
    ASSERT_TRUE(images->OnInternalMenuClose && images->OnInternalChange);
    freed->Free();
    Pump();
    images->OnInternalMenuClose(images);
    images->OnInternalChange(images);
    EXPECT_EQ(Log, (std::vector<std::string>{"show"})) << "no hide from a freed button";
}

// A button narrower than its track part, or skinned from a record of another shape, paints
// within its own bounds in every state: it draws straight into the form's pixels.
TEST_F(MenuButtons, NarrowAndOddlySkinnedButtonsPaintSafely) {
    // Each record is paired with new-style and track-mode settings. Each combination is tried at
    // widths 4, 14 and 40, which includes widths narrower than a 15-pixel strip.
    struct Case {
        const char* Record;
        bool NewStyle, TrackMode;
    };
    const Case cases[] = {{"toolbutton", false, true},
                          {"resizebutton", false, true},
                          {"resizetoolbutton", true, true},
                          {"toolmenubutton", false, true},
                          {"bevel", false, false}};
    Show();
    const TRect around{0, 0, 70, 50};
    std::vector<TColor> before;
    // Compares the form's pixels around the button with those before it came, outside R.
    auto outsideChanged = [&](const TRect& r) {
        const std::vector<TColor> now = FormPixels(around);
        int changed = 0;
        for (int y = around.Top; y < around.Bottom; ++y)
            for (int x = around.Left; x < around.Right; ++x) {
                const std::size_t i =
                    std::size_t(y - around.Top) * around.Width() + std::size_t(x - around.Left);
                const bool inside = x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom;
                changed += !inside && now[i] != before[i];
            }
        return changed;
    };
    for (const Case& c : cases)
        for (int w : {4, 14, 40}) {
            const TRect r{10, 10, 10 + w, 30};
            // The snapshot is taken before each button exists, so any pixel it leaves outside its
            // bounds shows as a change.
            before = FormPixels(around);
            auto* b = Button(r);
            b->SetNewStyle(c.NewStyle);
            // Only old-style buttons take a record name; new-style ones are left on their default
            // record.
            if (!c.NewStyle) b->SetSkinDataName(c.Record);
            b->SetTrackButtonMode(c.TrackMode);
            b->SetSkinPopupMenu(new FakePopup(Form));
            b->SetSkinData(Skin);
            // Read after SetSkinData, because the skin's resize kind may change the button's size.
            const TRect placed = b->BoundsRect();
            Pump();
            EXPECT_EQ(outsideChanged(placed), 0) << c.Record << " " << w << " up";
            hb->MouseMove(At(b, 1, 1));
            Pump();
            EXPECT_EQ(outsideChanged(placed), 0) << c.Record << " " << w << " hot";
            // The press lands in the rightmost column, on the track strip wherever there is one.
            hb->ButtonDown(RawButton::Left, At(b, w - 1, 2));
            Pump();
            EXPECT_EQ(outsideChanged(placed), 0) << c.Record << " " << w << " pressed";
            hb->ButtonUp(RawButton::Left, At(b, w - 1, 2));
            // The menu is closed before freeing so the button is back up when it goes.
            b->Perform(WM_SKINMENUCLOSED, 0, 0);
            Pump();
            b->Free();
        }
}

// The button paints on the form: freed, it must not leave its picture there.
TEST_F(MenuButtons, FreedButtonLeavesTheFormAsItWas) {
    Show();
    const TRect r{10, 10, 70, 35};
    const std::vector<TColor> before = FormPixels(r);
    auto* b = Button(r);
    b->SetSkinData(Skin);
    // Guards the test: if the button drew nothing, the comparison after freeing would prove
    // nothing.
    ASSERT_NE(FormPixels(r), before) << "the button is drawn";
    b->Free();
    EXPECT_EQ(FormPixels(r), before);
}

// A 20 x 20 track-mode button on its own record: pressing the track part opens the menu. Only that
// part shows the pressed face, and the rest shows the active face.
TEST_F(MenuButtons, OwnKindRecordPressesOnlyTheTrackPart) {
    auto* b = Button({10, 10, 30, 30});
    b->SetTrackButtonMode(true);
    b->SetSkinPopupMenu(new FakePopup(Form));
    b->SetSkinData(Skin);
    Show();
    hb->MouseMove(At(b, 16, 10));
    hb->ButtonDown(RawButton::Left, At(b, 16, 10));
    Pump();
    EXPECT_TRUE(b->MenuOpen());
    EXPECT_EQ(Probe(b, 8, 10), kClient[1]) << "the main part active";
    EXPECT_EQ(Probe(b, 15, 10), kClient[2]) << "the track part pressed";
    hb->ButtonUp(RawButton::Left, At(b, 16, 10));
    b->Perform(WM_SKINMENUCLOSED, 0, 0);
}

// On a face that stretches in width only, the pressed track part is still cut from the record's
// own track rect of the down face; only where it lands moves with the width.
TEST_F(MenuButtons, StretchedOwnKindFaceCutsThePressedTrackFromTheRecord) {
    // Adds "htoolmenubutton", which stretches in width only: only the left and right top points
    // are given. Its track rect 14..20 overlaps the client (4..16) by 14..16, and the right edge
    // covers 16..20.
    std::string ini = TestSkinIni();
    ini.replace(ini.find("count=31\r\n"), 10, "count=32\r\n31=htoolmenubutton:menubutton\r\n");
    ini += "[htoolmenubutton]\r\npictureindex=0\r\nskinrect=0,0,20,20\r\nactiveskinrect=20,0,40,20\r\n"
           "downskinrect=40,0,60,20\r\nlefttoppoint=4,0\r\nrighttoppoint=16,0\r\nclientrect=4,0,16,20\r\n"
           "trackbuttonrect=14,0,20,20\r\n";
    auto stored = TestStoredSkin(ini);
    Skin->LoadStoredSkin(stored.get());
    ASSERT_FALSE(Skin->Empty()) << Skin->LastLoadError();
    auto* b = Button({10, 10, 50, 30});
    b->SetSkinDataName("htoolmenubutton");
    b->SetTrackButtonMode(true);
    b->SetSkinPopupMenu(new FakePopup(Form));
    b->SetSkinData(Skin);
    Show();
    ASSERT_EQ(b->SkinResizeKind(), 2);
    // The track rect moves with the extra width of 20 (40 - 20): 14..20 becomes 34..40.
    EXPECT_EQ(b->GetTrackButtonRect(), (TRect{34, 0, 40, 20}));
    hb->MouseMove(At(b, 36, 10));
    hb->ButtonDown(RawButton::Left, At(b, 36, 10));
    Pump();
    ASSERT_TRUE(b->MenuOpen());
    // The pressed track part is the down face's 14..20 drawn at 34..40. Columns 34..35 come from
    // its client and 36..39 from its right edge, so x 35 and x 38 show different pieces.
    EXPECT_EQ(Probe(b, 35, 10), kClient[2]) << "the down face's client, left of its right edge";
    EXPECT_EQ(Probe(b, 38, 10), kEdge[2]) << "the down face's right edge";
    hb->ButtonUp(RawButton::Left, At(b, 36, 10));
    b->Perform(WM_SKINMENUCLOSED, 0, 0);
}

} // namespace
} // namespace vd::test
