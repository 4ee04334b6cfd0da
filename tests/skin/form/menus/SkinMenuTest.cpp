// The skinned menu engine's levels: their sizes and places against the work area, what they
// paint in the plain and skinned looks (marks, glyphs, morphing and animated items, the fade-in),
// merged menus, and skins whose values do not fit their pictures.
#include "MenuFixture.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Timer.h"

namespace vd::test {
namespace {

// DrawText with DT_CALCRECT only measures: it widens r to the caption's width in the given font.
// The 1x1 bitmap just supplies a canvas for that font.
int TextWidth(const String& text, const TFont& font) {
    TBitmap b(1, 1);
    b.Canvas().Font().Assign(font);
    TRect r{0, 0, 0, 0};
    b.Canvas().DrawText(text, r, DT_CALCRECT | DT_SINGLELINE);
    return r.Width();
}

// Plain look: items are 20 high, the separator 4, and the frame 4. Item 1's rect {2, 22, w-2, 26}
// shows a 2-pixel inset and the separator starting right after the first item's 20 pixels.
TEST_F(MenuTest, PlainLevelIsSizedFromItsItems) {
    Add("Open");
    Add("-");
    Add("A longer caption");
    ASSERT_TRUE(Menu->Popup(nullptr, nullptr, 0, {200, 200, 200, 200}, Popup->Items(), false));
    TskSkinPopupWindow* level = Level(0);
    ASSERT_NE(level, nullptr);
    EXPECT_FALSE(level->Skinned());
    EXPECT_EQ(level->Height(), 20 + 4 + 20 + 4);
    const int a = TextWidth("A longer caption", Menu->DefaultItemFont()) + 2;
    // The width is the widest caption plus 2, with 19 pixels on each side and 10 more.
    EXPECT_EQ(level->Width(), 19 + a + 19 + 10);
    // The anchor is an empty rect at 200,200, so the level opens exactly at that point.
    EXPECT_EQ(level->ShowPos(), (TPoint{200, 200}));
    EXPECT_TRUE(IsWindowVisible(level->Handle()));
    EXPECT_EQ(level->Item(1)->ItemRect, (TRect{2, 22, level->Width() - 2, 26}));
}

// The skinned height takes 20 from the height of skinrect and 8 from dividerrect (48 minus 40).
// The frame is the popup picture's 40 less the 30 of its items rect.
TEST_F(MenuTest, SkinnedLevelTakesItsSizesFromTheRecords) {
    LoadSkin();
    Add("Open");
    Add("-");
    Add("Exit");
    ASSERT_TRUE(Menu->Popup(nullptr, Skin, 0, {200, 200, 200, 200}, Popup->Items(), false));
    TskSkinPopupWindow* level = Level(0);
    ASSERT_TRUE(level->Skinned());
    // Items 20 (skinrect) and 8 (dividerrect) high, plus the picture's 10 pixels of frame.
    EXPECT_EQ(level->Height(), 20 + 8 + 20 + 10);
    const int a =
        std::max(TextWidth("Open", Menu->DefaultItemFont()), TextWidth("Exit", Menu->DefaultItemFont())) + 2;
    // The skinned width adds 4 and the part of the 20-pixel skinrect to the right of textrect's
    // right edge (20 minus 16) to the plain columns. The frame adds 40 minus 30, and the fitted
    // items rect keeps the 5-pixel margins on every side.
    const int item = 19 + a + 19 + 4 + (20 - 16);
    EXPECT_EQ(level->Width(), item + (40 - 30));
    EXPECT_EQ(level->FittedItemsRect(), (TRect{5, 5, level->Width() - 5, level->Height() - 5}));
}

// Popup returns false and opens no level in three cases: no items, a start index past the last
// item, or no visible item from the start.
TEST_F(MenuTest, PopupWithoutChildrenShowsNothing) {
    EXPECT_FALSE(Menu->Popup(nullptr, nullptr, 0, {10, 10, 10, 10}, Popup->Items(), false));
    Add("One");
    EXPECT_FALSE(Menu->Popup(nullptr, nullptr, 1, {10, 10, 10, 10}, Popup->Items(), false))
        << "start past the end";
    Popup->Items()->Items(0)->Visible = false;
    EXPECT_FALSE(Menu->Popup(nullptr, nullptr, 0, {10, 10, 10, 10}, Popup->Items(), false))
        << "nothing visible";
    EXPECT_FALSE(Menu->MenuVisible());
    EXPECT_EQ(Menu->LevelCount(), 0);
}

// From the six items only One, a separator and Two are listed. The leading separator, the trailing
// one and one of the doubled pair are dropped. Level item 1 maps to menu item 2, and every
// TMenuItem keeps Visible true.
TEST_F(MenuTest, LineReductionHidesRedundantSeparatorsWithoutTouchingTheMenu) {
    Add("-");
    Add("One");
    Add("-");
    Add("-");
    Add("Two");
    Add("-");
    ASSERT_TRUE(Menu->Popup(nullptr, nullptr, 0, {10, 10, 10, 10}, Popup->Items(), false));
    ASSERT_EQ(Level(0)->ItemCount(), 3);
    EXPECT_EQ(Level(0)->Item(1)->MenuItem, Popup->Items()->Items(2));
    for (int i = 0; i < Popup->Items()->Count(); ++i)
        EXPECT_TRUE(Popup->Items()->Items(i)->Visible);
}

TEST_F(MenuTest, MaxItemsInWindowLimitsTheLevelAndScrolls) {
    for (int i = 0; i < 5; ++i)
        Add("Item " + IntToStr(i));
    Menu->MaxItemsInWindow = 3;
    ASSERT_TRUE(Menu->Popup(nullptr, nullptr, 0, {10, 10, 10, 10}, Popup->Items(), false));
    TskSkinPopupWindow* level = Level(0);
    // Three 20-pixel items plus the 4-pixel frame plus 20 for the scroll bands. Item 0 starts at 2
    // + 10, so each band is 10 high.
    EXPECT_EQ(level->Height(), 3 * 20 + 4 + 20);
    EXPECT_TRUE(level->Scrolling());
    EXPECT_TRUE(level->LimitedByCount());
    EXPECT_EQ(level->ShownCount(), 3);
    EXPECT_EQ(level->Item(0)->ItemRect.Top, 2 + 10) << "below the up band";
    EXPECT_FALSE(level->Item(3)->Shown);
}

// 60 items of 20 pixels are far above the 740-pixel work area set in SetUp. The level therefore
// takes the full 740 at y 0 and scrolls, limited by height rather than by MaxItemsInWindow, with x
// one past the anchor's right edge.
TEST_F(MenuTest, MenuTallerThanTheWorkAreaTakesItsHeightAtItsTop) {
    for (int i = 0; i < 60; ++i)
        Add("Item " + IntToStr(i));
    const TRect anchor{300, 400, 340, 420};
    ASSERT_TRUE(Menu->Popup(nullptr, nullptr, 0, anchor, Popup->Items(), false));
    TskSkinPopupWindow* level = Level(0);
    EXPECT_EQ(level->Height(), 740);
    EXPECT_TRUE(level->Scrolling());
    EXPECT_FALSE(level->LimitedByCount());
    EXPECT_EQ(level->ShowPos(), (TPoint{anchor.Right + 1, 0})) << "beside the anchor";
    EXPECT_LT(level->ShownCount(), 60);
}

// Calls CalcMenuShowPosition directly with no windows. Every case uses a level 100 wide and 200
// high, ItemsTop 5, and a 1000 by 700 work area.
TEST(MenuPlacement, FollowsTheRulesAgainstTheWorkArea) {
    const TRect wa{0, 0, 1000, 700};
    // The fields are: anchor is the rect the level opens against; sub marks a sub-level; above
    // asks for the level above the anchor; full marks a level as tall as the work area.
    struct Case {
        const char* what;
        TRect anchor;
        bool sub, above, full;
        TPoint want;
    } cases[] = {
        {"below", {100, 100, 150, 120}, false, false, false, {100, 120}},
        {"below, no room, upper half: pinned to the bottom, beside",
         {100, 300, 150, 520},
         false,
         false,
         false,
         {151, 500}},
        {"below, no room, lower half: above", {100, 600, 150, 620}, false, false, false, {100, 400}},
        {"above with room", {100, 600, 150, 620}, false, true, false, {100, 400}},
        {"above without room, upper half: below", {100, 50, 150, 70}, false, true, false, {100, 70}},
        {"past the right edge: moved left", {950, 100, 990, 120}, false, false, false, {900, 120}},
        {"left of the work area", {-50, 100, 0, 120}, false, false, false, {0, 120}},
        {"sub-level lines its first item up", {100, 100, 300, 120}, true, false, false, {301, 95}},
        {"sub-level past the right edge opens left", {800, 100, 950, 120}, true, false, false, {699, 95}},
        {"sub-level past the bottom, lower half", {100, 600, 300, 620}, true, false, false, {301, 425}},
        {"full height", {100, 300, 150, 320}, false, false, true, {151, 0}},
    };
    // Worked cases. Past the right edge, 950 + 100 exceeds 1000, so x becomes 900. A sub-level
    // sits at anchor right + 1 = 301 with y 100 - 5 = 95. Opening left gives 800 - 100 - 1 = 699.
    // Below with no room in the lower half gives 600 - 200 = 400. In the upper half the level is
    // pinned to 700 - 200 = 500 beside the anchor at 151. A sub-level past the bottom gives 620 -
    // 200 + 5 = 425.
    for (const Case& c : cases) {
        TskMenuPlacement p;
        p.Anchor = c.anchor;
        p.WorkArea = wa;
        p.Width = 100;
        p.Height = 200;
        p.ItemsTop = 5;
        p.SubLevel = c.sub;
        p.Above = c.above;
        p.FullHeight = c.full;
        EXPECT_EQ(CalcMenuShowPosition(p), c.want) << c.what;
    }
}

TEST_F(MenuTest, SubLevelPastTheRightEdgeOpensLeftOfItsItem) {
    TMenuItem* parent = Add("More");
    Add(parent, "Deeper");
    // The anchor at x 1000 leaves too little of the 1024-pixel work area for the sub-level on the
    // right.
    ASSERT_TRUE(Menu->Popup(nullptr, nullptr, 0, {1000, 100, 1000, 100}, Popup->Items(), false));
    TskSkinPopupWindow* top = Level(0);
    top->ProcessKey(VK_RIGHT);
    ASSERT_EQ(Menu->LevelCount(), 2);
    TskSkinPopupWindow* sub = Level(1);
    const int itemLeft = top->ShowPos().X + top->Item(0)->ItemRect.Left;
    // The sub-level instead ends one pixel left of its parent item's screen left edge.
    EXPECT_EQ(sub->ShowPos().X, itemLeft - sub->Width() - 1);
    EXPECT_TRUE(top->Item(0)->Down);
}

// Item 0 is hot on opening. Probes 2 pixels above its bottom and 4 from the right check the fill.
// Probes on item 1 check the glyph-column colour and the window colour.
TEST_F(MenuTest, PlainLevelPaintsFramesColumnsAndTheHotItem) {
    Add("One");
    Add("Two");
    ASSERT_TRUE(Menu->Popup(nullptr, nullptr, 0, {100, 100, 100, 100}, Popup->Items(), false));
    TskSkinPopupWindow* level = Level(0);
    const int w = level->Width();
    EXPECT_EQ(Probe(level, 0, 0), ColorToRGB(clBtnShadow)) << "outer frame";
    EXPECT_EQ(Probe(level, 1, 30), ColorToRGB(clWindow)) << "inner frame";
    // Item 1 (not hot): glyph column then window colour; item 0 (hot): navy frame, blue fill.
    const TRect r1 = level->Item(1)->ItemRect;
    EXPECT_EQ(Probe(level, r1.Left + 5, r1.Bottom - 2), ColorToRGB(clBtnFace));
    EXPECT_EQ(Probe(level, w - 4, r1.Bottom - 2), ColorToRGB(clWindow));
    const TRect r0 = level->Item(0)->ItemRect;
    EXPECT_EQ(Probe(level, r0.Left, r0.Top), TColor(0x800000));
    EXPECT_EQ(Probe(level, w - 4, r0.Bottom - 2), TColor(0xD2BDB6));
}

// The corner and top-edge probes show the popup picture stretched by its corner points. Item faces
// come from activeskinrect for the hot item and skinrect otherwise. The divider probes are its
// first and last columns.
TEST_F(MenuTest, SkinnedLevelPaintsFromThePopupPictureAndTheItemFaces) {
    LoadSkin();
    Add("One");
    Add("-");
    Add("Two");
    ASSERT_TRUE(Menu->Popup(nullptr, Skin, 0, {100, 100, 100, 100}, Popup->Items(), false));
    TskSkinPopupWindow* level = Level(0);
    const int w = level->Width(), h = level->Height();
    EXPECT_EQ(Probe(level, 1, 1), kPopCorner);
    EXPECT_EQ(Probe(level, w - 1, h - 1), kPopCorner);
    EXPECT_EQ(Probe(level, w / 2, 2), kPopEdge);
    // Item 0 is hot (face B), item 2 normal (face A); the divider is the progress strip.
    const TRect r0 = level->Item(0)->ItemRect, r2 = level->Item(2)->ItemRect, r1 = level->Item(1)->ItemRect;
    EXPECT_EQ(Probe(level, r0.Right - 2, r0.Top + 10), kEdge[1]);
    EXPECT_EQ(Probe(level, r2.Right - 2, r2.Top + 10), kEdge[0]);
    EXPECT_EQ(Probe(level, r1.Left + 1, r1.Top + 1), kProgBegin);
    EXPECT_EQ(Probe(level, r1.Right - 1, r1.Top + 1), kProgEnd);
    // Down moves the highlight to item 2, skipping the divider, so the two faces swap.
    Menu->ProcessKey(VK_DOWN);
    EXPECT_EQ(Probe(level, r0.Right - 2, r0.Top + 10), kEdge[0]);
    EXPECT_EQ(Probe(level, r2.Right - 2, r2.Top + 10), kEdge[1]);
}

// The popup picture alone does not give the skinned look: without a menu-item record the level is
// plain, 20 + 4 high with the plain outer frame.
TEST_F(MenuTest, SkinWithoutAMenuItemRecordGivesThePlainLook) {
    LoadSkin(false);
    Add("One");
    ASSERT_TRUE(Menu->Popup(nullptr, Skin, 0, {100, 100, 100, 100}, Popup->Items(), false));
    TskSkinPopupWindow* level = Level(0);
    EXPECT_FALSE(level->Skinned());
    EXPECT_EQ(level->Height(), 20 + 4);
    EXPECT_EQ(Probe(level, 0, 0), ColorToRGB(clBtnShadow));
}

// Only the first level is faded. It starts at alpha 0, and each 6 ms tick adds 10 up to
// AlphaBlendValue: steps 1 to 9 give 10 to 90 and the tenth tick gives 95. The sub-level opens
// already at 95.
TEST_F(MenuTest, FirstLevelFadesInFromATimerSubLevelsDoNot) {
    hb->SetLayeredAvailable(true);
    Menu->AlphaBlend = true;
    Menu->AlphaBlendAnimation = true;
    Menu->AlphaBlendValue = 95;
    TMenuItem* parent = Add("More");
    Add(parent, "Deeper");
    ASSERT_TRUE(Menu->Popup(nullptr, nullptr, 0, {100, 100, 100, 100}, Popup->Items(), false));
    Byte alpha = 255;
    ASSERT_TRUE(GetLayeredAlpha(Level(0)->Handle(), alpha));
    EXPECT_EQ(alpha, 0);
    for (int step = 1; step <= 9; ++step) {
        hb->Advance(6);
        Pump();
        ASSERT_TRUE(GetLayeredAlpha(Level(0)->Handle(), alpha));
        EXPECT_EQ(alpha, std::min(10 * step, 95)) << step;
    }
    hb->Advance(6);
    Pump();
    GetLayeredAlpha(Level(0)->Handle(), alpha);
    EXPECT_EQ(alpha, 95);
    Menu->ProcessKey(VK_RIGHT);
    ASSERT_EQ(Menu->LevelCount(), 2);
    GetLayeredAlpha(Level(1)->Handle(), alpha);
    EXPECT_EQ(alpha, 95) << "only the first level fades";
}

TEST_F(MenuTest, PlainItemsDrawMarksArrowsAndTheNamedGlyphs) {
    Add("Zero");
    Add("Checked")->Checked = true;
    TMenuItem* parent = Add("Parent");
    Add(parent, "Child");
    Add("Disabled")->Enabled = false;
    Add("Maximize")->SetName("SKF_MAXITEM");
    ASSERT_TRUE(Menu->Popup(nullptr, nullptr, 0, {100, 100, 100, 100}, Popup->Items(), false));
    TskSkinPopupWindow* level = Level(0);
    // Counts the pixels of one colour in an area given relative to the item's rect, after pending
    // paints have run.
    auto count = [&](int item, TRect area, TColor colour) {
        const TRect r = level->Item(item)->ItemRect;
        Pump();
        int n = 0;
        for (int y = r.Top + area.Top; y < r.Top + area.Bottom; ++y)
            for (int x = r.Left + area.Left; x < r.Left + area.Right; ++x)
                n += TColor(GetWindowPixel(level->Handle(), x, y)) == colour;
        return n;
    };
    const TColor text = ColorToRGB(clWindowText);
    EXPECT_GT(count(1, {3, 2, 14, 18}, text), 10) << "check mark in the glyph column";
    EXPECT_EQ(count(0, {3, 2, 14, 18}, text), 0) << "no mark on an unchecked item";
    const int w = level->Item(2)->ItemRect.Width();
    // The arrow covers columns w-9 to w-6 and rows 5 to 13 of the item. It is expected to hold 8,
    // 6, 4 and 2 text-coloured pixels, 20 in all.
    EXPECT_EQ(count(2, {w - 2 - 7, 5, w - 2 - 3, 14}, text), 8 + 6 + 4 + 2) << "the sub-menu arrow";
    EXPECT_GT(count(3, {20, 2, w - 20, 18}, ColorToRGB(clBtnShadow)), 3) << "disabled text";
    EXPECT_EQ(count(3, {20, 2, w - 20, 18}, text), 0);
    // The item named SKF_MAXITEM gets a glyph even though Checked is false.
    EXPECT_GT(count(4, {3, 2, 14, 18}, text), 10) << "the maximize glyph, though not checked";
}

// With morphing=1 each 20 ms tick moves an item's MorphFactor by 0.2 toward its target. After five
// ticks the hot item reaches 1.0 and shows face B.
TEST_F(MenuTest, SkinnedItemMorphsInFiveStepsEachWay) {
    LoadSkin(true, "", "morphing=1\r\n");
    Add("One");
    Add("Two");
    ASSERT_TRUE(Menu->Popup(nullptr, Skin, 0, {100, 100, 100, 100}, Popup->Items(), false));
    TskSkinPopupWindow* level = Level(0);
    TskSkinMenuItem* one = level->Item(0);
    TskSkinMenuItem* two = level->Item(1);
    EXPECT_EQ(one->MorphFactor, 0.0);
    for (int step = 1; step <= 5; ++step) {
        hb->Advance(20);
        Pump();
        EXPECT_NEAR(one->MorphFactor, 0.2 * step, 1e-9) << step;
    }
    EXPECT_EQ(Probe(level, one->ItemRect.Right - 2, one->ItemRect.Top + 10), kEdge[1]);
    // After Down, one tick takes item 0 from 1.0 to 0.8 and item 1 from 0 to 0.2. The probe then
    // reads a colour between the two faces.
    Menu->ProcessKey(VK_DOWN);
    hb->Advance(20);
    Pump();
    EXPECT_NEAR(one->MorphFactor, 0.8, 1e-9);
    EXPECT_NEAR(two->MorphFactor, 0.2, 1e-9);
    const TColor midway = Probe(level, one->ItemRect.Right - 2, one->ItemRect.Top + 10);
    EXPECT_NE(midway, kEdge[0]);
    EXPECT_NE(midway, kEdge[1]);
    for (int i = 0; i < 6; ++i) {
        hb->Advance(20);
        Pump();
    }
    // Six more ticks settle both factors at 0 and 1, and the effect timer is disabled once neither
    // item is changing.
    EXPECT_EQ(one->MorphFactor, 0.0);
    EXPECT_EQ(two->MorphFactor, 1.0);
    EXPECT_FALSE(level->EffectTimer()->Enabled()) << "the timer stops when nothing moves";
}

// The effect timer takes animateinterval as its period. Item 0, hot from the start, steps
// AnimFrame 1, 2, 3, 4 on each 30 ms tick and then holds at 4.
TEST_F(MenuTest, AnimatedItemRunsItsFramesForwardAndBack) {
    // Three 20-pixel frames side by side: faces A, B, C.
    LoadSkin(true, "",
             "animateskinrect=0,0,60,20\r\nframecount=3\r\nanimateinterval=30\r\ninactiveanimation=1\r\n");
    Add("One");
    Add("Two");
    ASSERT_TRUE(Menu->Popup(nullptr, Skin, 0, {100, 100, 100, 100}, Popup->Items(), false));
    TskSkinPopupWindow* level = Level(0);
    TskSkinMenuItem* one = level->Item(0);
    EXPECT_EQ(level->EffectTimer()->Interval(), 30u);
    std::vector<int> frames;
    for (int i = 0; i < 5; ++i) {
        hb->Advance(30);
        Pump();
        frames.push_back(one->AnimFrame);
    }
    EXPECT_EQ(frames, (std::vector<int>{1, 2, 3, 4, 4}));
    // Once the item is no longer hot, AnimFrame counts back 3, 2, 1, 0 and holds at 0, which shows
    // face A again.
    Menu->ProcessKey(VK_DOWN);
    EXPECT_EQ(one->AnimFrame, 4) << "leaving restarts from the last frame";
    frames.clear();
    for (int i = 0; i < 5; ++i) {
        hb->Advance(30);
        Pump();
        frames.push_back(one->AnimFrame);
    }
    EXPECT_EQ(frames, (std::vector<int>{3, 2, 1, 0, 0}));
    EXPECT_EQ(Probe(level, one->ItemRect.Right - 2, one->ItemRect.Top + 10), kEdge[0]);
}

// PopupMerged treats the two item lists as one run, A0 A1 A2 B0 B1, and applies the start index to
// that run. Index 1 gives four items, index 4 only B1, and index 5 is past the end, so the call
// returns false and the menu is then not visible.
TEST_F(MenuTest, MergedLevelListsBothMenusFromTheStartIndex) {
    Add("A0");
    Add("A1");
    Add("A2");
    auto* second = new TPopupMenu(Form);
    for (const char* c : {"B0", "B1"}) {
        auto* item = new TMenuItem(second);
        item->SetCaption(c);
        second->Items()->Add(item);
    }
    auto captions = [&] {
        std::vector<String> out;
        for (int i = 0; i < Level(0)->ItemCount(); ++i)
            out.push_back(Level(0)->Item(i)->MenuItem->Caption());
        return out;
    };
    ASSERT_TRUE(
        Menu->PopupMerged(nullptr, nullptr, 1, {10, 10, 10, 10}, Popup->Items(), second->Items(), false));
    EXPECT_EQ(captions(), (std::vector<String>{"A1", "A2", "B0", "B1"}));
    EXPECT_EQ(Level(0)->Height(), 4 * 20 + 6) << "a merged plain level has two more pixels";
    ASSERT_TRUE(
        Menu->PopupMerged(nullptr, nullptr, 4, {10, 10, 10, 10}, Popup->Items(), second->Items(), false));
    EXPECT_EQ(captions(), (std::vector<String>{"B1"}));
    EXPECT_FALSE(
        Menu->PopupMerged(nullptr, nullptr, 5, {10, 10, 10, 10}, Popup->Items(), second->Items(), false));
    EXPECT_FALSE(Menu->MenuVisible());
}

// Skins with rectangles that do not fit their pictures: the menu opens, paints and closes
// without reading outside a picture.
TEST_F(MenuTest, LyingSkinRectanglesNeitherCrashNorHang) {
    // The popup sections are: an items rect larger than the 40-pixel picture with the same picture
    // as mask, an inverted items rect with corner points outside the picture, and a picture index
    // past the two pictures the skin holds.
    const char* popups[] = {
        "[POPUPWINDOW]\r\nwindowpictureindex=1\r\nitemsrect=0,0,500,500\r\nmaskpictureindex=1\r\n",
        ("[POPUPWINDOW]\r\nwindowpictureindex=1\r\nitemsrect=30,30,10,10\r\nlefttoppoint=90,90\r\n"
         "rightbottompoint=-5,-5\r\n"),
        "[POPUPWINDOW]\r\nwindowpictureindex=9\r\n",
    };
    // The menu-item key sets are: empty and inverted rects, rects past the picture with offsets
    // too big or negative, an animation strip taller than the picture with a zero interval, and an
    // active picture index past the end.
    const char* items[] = {
        "skinrect=0,0,0,0\r\ndividerrect=50,50,10,10\r\n",
        ("skinrect=-10,-10,100,100\r\nactiveskinrect=60,60,200,90\r\ntextrect=50,50,-3,-3\r\n"
         "itemleftoffset=900\r\nitemrightoffset=-4\r\nimagerect=5,5,1,1\r\n"),
        "animateskinrect=0,0,60,2000\r\nframecount=7\r\nanimateinterval=0\r\nmorphing=1\r\n",
        "activepictureindex=5\r\n",
    };
    Add("One");
    Add("-");
    TMenuItem* parent = Add("Two");
    Add(parent, "Three")->Checked = true;
    // Each of the twelve combinations loads a fresh skin that must still be non-empty. The test
    // opens the menu with a sub-level and walks it with 30 ms ticks between keys. It then closes
    // the menu and frees the skin before the next combination.
    for (const char* popup : popups)
        for (const char* keys : items) {
            SCOPED_TRACE(std::string(popup) + keys);
            Skin = new TskSkinData(Form);
            Stored = MenuStoredSkin(true, popup, keys);
            Skin->LoadStoredSkin(Stored.get());
            ASSERT_FALSE(Skin->Empty());
            Menu->Popup(nullptr, Skin, 0, {100, 100, 100, 100}, Popup->Items(), false);
            Pump();
            for (int key : {VK_DOWN, VK_DOWN, VK_RIGHT, VK_UP, VK_LEFT}) {
                Menu->ProcessKey(key);
                hb->Advance(30);
                Pump();
            }
            Menu->CloseMenu();
            Pump();
            Skin->Free();
            Skin = nullptr;
        }
}

} // namespace
} // namespace vd::test
