// The main menu bar's items: their layout in the plain and skinned looks, hiding what does not
// fit and the overflow menu, their hot, pressed, morphing and animated pictures, a bar read from
// a form resource, merged menus' order, the active child's menu merged on a multiple-document
// main form, a freed item and skins with odd values.
#include "MenuBarFixture.h"
#include "tests/skin/form/frame/MDIFrameFixture.h"

#include "platform/vcl/FormReader.h"
#include "skin/form/frame/parts/FrameMenuMode.h"
#include "skin/form/frame/parts/FrameStates.h"

#include <cstring>

namespace vd::test {
namespace {

// One recorded bar event: "enter" or "leave", and the menu item it was raised for, so the order of
// the events can be checked afterwards.
struct TItemEvent {
    String what;
    TMenuItem* item;
};

TEST_F(MenuBarTest, PlainItemsSitSideBySideInTheItemArea) {
    TForm* f = NewBarForm(false);
    Add("&File", {"Open"});
    Add("Hidden")->Visible = false;
    Add("&Edit", {"Copy"});
    Add("&Help");
    Bar->SetMainMenu(Menu);
    ShowForm(f);
    // A bar without a skinned record uses the plain look, 22 pixels high and as wide as the form's
    // client area.
    EXPECT_FALSE(Bar->SkinRecordInUse());
    EXPECT_EQ(Bar->Height(), 22);
    EXPECT_EQ(Bar->Width(), f->ClientWidth());
    // Invisible menu items get no place on the bar.
    ASSERT_EQ(Captions(), (std::vector<String>{"&File", "&Edit", "&Help"}));
    // The item area is the bar inset by 2 on every side: for the 22-pixel bar that is y 2..20.
    EXPECT_EQ(Bar->ItemArea(), (TRect{2, 2, Bar->Width() - 2, 20}));
    int left = 2;
    for (int i = 0; i < Bar->ItemCount(); ++i) {
        SCOPED_TRACE(i);
        const TRect r = Bar->Item(i)->ObjectRect;
        // A plain item is its caption's text width plus 12, and items abut. If "&File" measured 20
        // pixels, it would be {2,2,34,20} and "&Edit" would start at 34.
        EXPECT_EQ(r, (TRect{left, 2, left + TextWidth(Bar->Item(i)->MenuItem->Caption()) + 12, 20}));
        EXPECT_TRUE(Bar->Item(i)->ShownOnBar);
        left = r.Right;
    }
    EXPECT_FALSE(Bar->Overflow());
    // A bigger default font widens the plain items at once.
    const int before = Bar->Item(0)->ObjectRect.Width();
    TFont big;
    big.Assign(Bar->DefItemFont());
    big.SetHeight(24);
    Bar->SetDefItemFont(big);
    EXPECT_GT(Bar->Item(0)->ObjectRect.Width(), before);
    // The new width still follows the text width + 12 rule, now measured with the larger font.
    EXPECT_EQ(Bar->Item(0)->ObjectRect.Width(), TextWidth("&File") + 12);
    // Plain look: the bar face, the items on it.
    EXPECT_EQ(BarPixel(Bar->Width() - 10, 10), ColorToRGB(clBtnFace));
    EXPECT_EQ(BarPixel(Bar->Item(0)->ObjectRect.Left + 1, 3), ColorToRGB(clBtnFace));
}

// With a skinned record the bar's height, item area and item pictures come from the skin's
// records, not from the font.
TEST_F(MenuBarTest, SkinnedItemsTakeTheRecordsSizesAndPictures) {
    TForm* f = NewBarForm(true);
    Add("&File", {"Open"});
    Add("&Edit", {"Copy"});
    Bar->SetMainMenu(Menu);
    ShowForm(f);
    ASSERT_TRUE(Bar->SkinRecordInUse());
    // The bar is as high as its record's picture; the item area follows "itemsrect".
    EXPECT_EQ(Bar->Height(), 24);
    EXPECT_EQ(Bar->ItemArea(), (TRect{2, 2, Bar->Width() - 2, 22}));
    // A skinned bar keeps its record's height whatever is asked.
    Bar->SetBounds(Bar->Left(), Bar->Top(), Bar->Width(), 40);
    EXPECT_EQ(Bar->Height(), 24);
    // Width: the record's margins around the text ("skinrect" 20 wide, "textrect" 4..16) + 2.
    int left = 2;
    for (int i = 0; i < Bar->ItemCount(); ++i) {
        const TRect r = Bar->Item(i)->ObjectRect;
        SCOPED_TRACE(i);
        EXPECT_EQ(r.Left, left);
        EXPECT_EQ(r.Height(), 20);
        // With no text the width would be 20 - 12 + 2 = 10, so any caption that is not empty must
        // give more than that.
        EXPECT_GT(r.Width(), 20 - 12 + 2);
        left = r.Right;
    }
    // The spot near the bar's right end, past every item, shows the bar's own picture; the first
    // item's corner shows the item's normal picture.
    EXPECT_EQ(BarPixel(Bar->Width() - 10, 12), kBarFace);
    EXPECT_EQ(BarPixel(Bar->Item(0)->ObjectRect.Left + 1, 3), kItemNormal);
}

// Shrinks and widens the form and checks which items stay on the bar and that hidden ones come
// back with their own enabled state.
TEST_F(MenuBarTest, ItemsThatDoNotFitHideAndComeBackAsTheyWere) {
    TForm* f = NewBarForm(false, {100, 100, 700, 300});
    // Wide enough that two items outgrow the frame's smallest width.
    for (const char* c : {"First menu", "Second menu", "Third menu", "Fourth menu", "Fifth menu"})
        Add(c, {"x"});
    // Item 4 is disabled, so it must stay disabled even when it is shown on the bar.
    Menu->Items()->Items(4)->Enabled = false;
    Bar->SetMainMenu(Menu);
    ShowForm(f);
    ASSERT_FALSE(Bar->Overflow());
    const int fourRight = Bar->Item(3)->ObjectRect.Right;
    const int twoRight = Bar->Item(1)->ObjectRect.Right;
    // Widths that leave 5, 4 and 2 items on the bar (the mark takes 5 pixels at the right).
    struct Case {
        int width;
        int shown;
    } cases[] = {{fourRight + 2 + 5 - 1, 3},
                 {Bar->Item(4)->ObjectRect.Right + 7, 5},
                 {twoRight + 7, 2},
                 {fourRight + 7, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        f->SetClientWidth(c.width);
        Pump();
        ASSERT_EQ(Bar->Width(), c.width);
        int shown = 0;
        for (int i = 0; i < Bar->ItemCount(); ++i) {
            const TskSkinMainMenuBarItem* item = Bar->Item(i);
            // Items hide only from the right: the first c.shown items are on the bar and the rest
            // are not.
            EXPECT_EQ(item->ShownOnBar, i < c.shown) << i;
            if (item->ShownOnBar) ++shown;
            // Hidden items cannot be hot; shown ones have their own state back.
            EXPECT_EQ(item->Enabled, item->ShownOnBar && i != 4) << i;
        }
        EXPECT_EQ(shown, c.shown);
        // The bar overflows exactly when fewer than all five items fit.
        EXPECT_EQ(Bar->Overflow(), c.shown < 5);
    }
    // The mark at the right end, in the plain look's colour.
    f->SetClientWidth(twoRight + 7);
    Pump();
    const TRect m = Bar->MarkRect();
    // The mark is the last 5 pixels of the item area, with the same top and bottom as the items
    // (2..20).
    EXPECT_EQ(m, (TRect{Bar->ItemArea().Right - 5, 2, Bar->ItemArea().Right, 20}));
    bool glyph = false;
    for (int x = m.Left; x < m.Right; ++x)
        for (int y = m.Top; y < m.Bottom; ++y)
            glyph = glyph || BarPixel(x, y) == ColorToRGB(clBtnShadow);
    EXPECT_TRUE(glyph);
}

// The overflow menu must list the items hidden from the bar, counted among visible items only.
TEST_F(MenuBarTest, TheOverflowMenuStartsAtTheFirstHiddenItem) {
    TForm* f = NewBarForm(false, {100, 100, 700, 300});
    // Invisible items before the hidden ones must not shift the start.
    Add("One", {"x"});
    Add("Ghost")->Visible = false;
    Add("Two", {"x"});
    Add("Three", {"x"});
    TMenuItem* four = Add("Four");
    Bar->SetMainMenu(Menu);
    ShowForm(f);
    // The bar's items skip "Ghost", so Item(1) is "Two". Cutting just after it hides "Three" and
    // "Four"; the overflow menu must start at "Three", not at "Ghost".
    f->SetClientWidth(Bar->Item(1)->ObjectRect.Right + 7);
    Pump();
    ASSERT_TRUE(Bar->Overflow());
    ASSERT_FALSE(Bar->Item(2)->ShownOnBar);
    int clicks = 0;
    four->OnClick = [&](TObject*) { ++clicks; };
    const TRect m = Bar->MarkRect();
    // A point inside the mark, halfway down, turned into screen coordinates for the fake pointer.
    const TPoint mark = Bar->ClientToScreen({m.Left + 2, (m.Top + m.Bottom) / 2});
    hb->MouseMove(mark);
    Pump();
    // Hovering the mark makes it hot before any click.
    EXPECT_TRUE(Bar->MarkHot());
    hb->Click(RawButton::Left, mark);
    Pump();
    EXPECT_EQ(OpenMenu(), (std::vector<String>{"Three", "Four"}));
    EXPECT_TRUE(Frame->Menus().MenuOpen());
    // Escape closes it; choosing from it runs the item and closes the menu.
    Key(VK_ESCAPE);
    EXPECT_FALSE(Frame->Menus().MenuOpen());
    EXPECT_FALSE(Frame->Menus().SkinMenu()->MenuVisible());
    // The mark is clicked again to reopen the menu. Only "Four" counts clicks, so Down and Return
    // must land on it, and choosing must close the menu as Escape did.
    hb->Click(RawButton::Left, Bar->ClientToScreen({m.Left + 3, (m.Top + m.Bottom) / 2}));
    Pump();
    Key(VK_DOWN);
    Key(VK_RETURN);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(Frame->Menus().MenuOpen());
    EXPECT_FALSE(Frame->Menus().SkinMenu()->MenuVisible());
    // With a merged child menu the mark is off for good.
    auto* child = new TMainMenu(f);
    Add("Child", {"y"}, nullptr, child);
    Bar->SetChildMenuAssigned(child);
    EXPECT_FALSE(Bar->ScrollMenu);
    EXPECT_FALSE(Bar->MarkInUse());
    Bar->SetChildMenuAssigned(nullptr);
    EXPECT_FALSE(Bar->ScrollMenu);
}

// An item's picture goes normal, then hot on hover, then down on click.
TEST_F(MenuBarTest, SkinnedItemsShowTheirHotAndDownPictures) {
    TForm* f = NewBarForm(true);
    Add("&File", {"Open"});
    Add("&Edit", {"Copy"});
    Bar->SetMainMenu(Menu);
    ShowForm(f);
    const TRect r = Bar->Item(1)->ObjectRect;
    EXPECT_EQ(BarPixel(r.Left + 1, r.Top + 1), kItemNormal);
    hb->MouseMove(ItemCenter(1));
    Pump();
    EXPECT_EQ(BarPixel(r.Left + 1, r.Top + 1), kItemHot);
    hb->Click(RawButton::Left, ItemCenter(1));
    Pump();
    EXPECT_EQ(BarPixel(r.Left + 1, r.Top + 1), kItemDown);
    // The first Escape closes the open menu but leaves the item hot; the second leaves menu-bar
    // mode and the item is normal again.
    Key(VK_ESCAPE);
    EXPECT_EQ(BarPixel(r.Left + 1, r.Top + 1), kItemHot);
    Key(VK_ESCAPE);
    EXPECT_EQ(BarPixel(r.Left + 1, r.Top + 1), kItemNormal);
}

// Table of merges: each case lists the form's items and the child's items with their group
// indices, and the merged order the bar must show.
TEST_F(MenuBarTest, MergedMenusSortByGroupStably) {
    TForm* f = NewBarForm(false);
    auto* child = new TMainMenu(f);
    struct Case {
        std::vector<std::pair<const char*, int>> own, child;
        std::vector<String> merged;
    } cases[] = {
        // The child's group replaces the form's group of the same index.
        {{{"File", 0}, {"Edit", 1}, {"Window", 5}},
         {{"Doc", 1}, {"Format", 2}},
         {"File", "Doc", "Format", "Window"}},
        // Equal groups keep their order: the form's first, then the child's, each as given.
        {{{"A", 0}, {"B", 3}, {"C", 3}}, {{"X", 2}, {"Y", 2}, {"Z", 4}}, {"A", "X", "Y", "B", "C", "Z"}},
        {{{"A", 7}, {"B", 7}}, {{"X", 0}}, {"X", "A", "B"}},
        // A child menu that takes every group leaves only its own items.
        {{{"A", 1}}, {{"X", 1}, {"Y", 1}}, {"X", "Y"}},
    };
    // Each case rebuilds both menus from scratch and unassigns the child at the end, so the next
    // case starts from an unmerged bar.
    for (const Case& c : cases) {
        Menu->Items()->Clear();
        child->Items()->Clear();
        for (auto [caption, group] : c.own)
            Add(caption)->GroupIndex = group;
        for (auto [caption, group] : c.child)
            Add(caption, {}, nullptr, child)->GroupIndex = group;
        Bar->SetMainMenu(Menu);
        Bar->SetChildMenuAssigned(child);
        // After assigning, the bar reports the merge and names the child menu as its child.
        EXPECT_TRUE(Bar->MergedWithChild());
        EXPECT_EQ(Bar->BarChildMenu(), child);
        EXPECT_EQ(Captions(), c.merged);
        Bar->SetChildMenuAssigned(nullptr);
    }
    ShowForm(f);
    // The child's items run through the child's menu.
    int ran = 0;
    Menu->Items()->Clear();
    child->Items()->Clear();
    Add("Own");
    TMenuItem* theirs = Add("Theirs", {}, nullptr, child);
    theirs->GroupIndex = 1;
    theirs->OnClick = [&](TObject*) { ++ran; };
    Bar->SetChildMenuAssigned(child);
    hb->Click(RawButton::Left, ItemCenter(1));
    Pump();
    EXPECT_EQ(ran, 1);
    // Freeing the child menu takes its items off the bar.
    child->Free();
    EXPECT_FALSE(Bar->MergedWithChild());
    EXPECT_EQ(Captions(), (std::vector<String>{"Own"}));
}

TEST_F(MenuBarTest, AFreedMenuItemLeavesTheBarWithoutHarm) {
    TForm* f = NewBarForm(false);
    Add("&File", {"Open"});
    TMenuItem* edit = Add("&Edit", {"Copy"});
    Add("&Help", {"About"});
    Bar->SetMainMenu(Menu);
    ShowForm(f);
    hb->MouseMove(ItemCenter(1));
    Pump();
    // The hot item is freed, and the next pointer move must not track the item that is gone: the
    // bar shows only the two items that remain.
    edit->Free();
    hb->MouseMove(ItemCenter(0));
    Pump();
    EXPECT_EQ(Captions(), (std::vector<String>{"&File", "&Help"}));
    // The main menu going takes every item.
    Menu->Free();
    EXPECT_EQ(Bar->ItemCount(), 0);
    EXPECT_EQ(Bar->MainMenu(), nullptr);
    // Queued messages run against the now empty bar.
    Pump();
}

// The frame, the menu and the bar are built by the form reader from resource text, and the
// references between them are resolved by name.
TEST_F(MenuBarTest, BarFromAFormResource) {
    RegisterSkinFormClasses();
    RegisterMainMenuBarClass();
    auto* f = new TForm(Application);
    TFormReader::ReadRoot(R"(object Main: TForm
  Left = 50
  Top = 50
  Width = 400
  Height = 200
  object skSkinForm1: TskSkinForm
    MainMenuBar = Bar
  end
  object Menu1: TMainMenu
    object File1: TMenuItem
      Caption = '&File'
      object Open1: TMenuItem
        Caption = 'Open'
      end
    end
  end
  object Bar: TskSkinMainMenuBar
    SkinForm = skSkinForm1
    MainMenu = Menu1
    PopupToUp = True
    DefaultHeight = 26
  end
end
)",
                          f);
    // The bar is found by the object name "Bar" from the resource; the cast fails if the reader
    // made some other class.
    auto* bar = dynamic_cast<TskSkinMainMenuBar*>(f->FindComponent("Bar"));
    ASSERT_NE(bar, nullptr);
    TskSkinForm* frame = GetSkinForm(f);
    EXPECT_EQ(frame->Menus().MainMenuBar(), bar);
    EXPECT_EQ(bar->SkinForm(), frame);
    EXPECT_TRUE(bar->PopupToUp);
    EXPECT_EQ(bar->Height(), 26);
    // The resource gives no Align, yet the bar ends up aligned to the top.
    EXPECT_EQ(bar->Align(), alTop);
    ASSERT_EQ(bar->ItemCount(), 1);
    EXPECT_EQ(bar->Item(0)->MenuItem->Caption(), "&File");
    // Written back by name.
    auto has = [](const TComponent* c, const char* name, const char* ident) {
        TPropList props;
        c->GetProperties(props);
        for (const auto& [n, v] : props)
            if (n == name) return v.AsIdent() == ident;
        return false;
    };
    EXPECT_TRUE(has(frame, "MainMenuBar", "Bar"));
    EXPECT_TRUE(has(bar, "SkinForm", "skSkinForm1"));
    EXPECT_TRUE(has(bar, "MainMenu", "Menu1"));
    // Freeing the bar leaves the frame without one.
    bar->Free();
    EXPECT_EQ(frame->Menus().MainMenuBar(), nullptr);
    EXPECT_EQ(frame->Menus().MenuBar(), nullptr);
}

// With "morphing=1" in the item record, a hot item fades from its normal picture to its hot one
// over time.
TEST_F(MenuBarTest, HotItemsMorphTowardTheirHotPicture) {
    TForm* f = NewBarForm(true, {100, 100, 500, 300}, WithItemKeys("morphing=1\r\n"));
    Add("&File", {"Open"});
    Add("&Edit", {"Copy"});
    Bar->SetMainMenu(Menu);
    ShowForm(f);
    TskSkinMainMenuBarItem* item = Bar->Item(1);
    ASSERT_TRUE(item->CanMorph());
    std::vector<TItemEvent> events;
    Bar->OnItemMouseEnter = [&](TMenuItem* m) { events.push_back({"enter", m}); };
    Bar->OnItemMouseLeave = [&](TMenuItem* m) { events.push_back({"leave", m}); };
    Menu->Items()->Items(1)->Hint = "Edit the text";
    hb->MouseMove(ItemCenter(1));
    Pump();
    EXPECT_EQ(Bar->Hint(), "Edit the text");
    // Hovering starts the morph at factor 0; only the timer moves it on.
    EXPECT_EQ(item->MorphFactor, 0);
    // Five steps of 25 ms take it all the way.
    for (int i = 1; i <= 5; ++i) {
        hb->Advance(25);
        Pump();
        EXPECT_NEAR(item->MorphFactor, 0.2 * i, 1e-9) << i;
    }
    EXPECT_EQ(BarPixel(item->ObjectRect.Left + 1, 3), kItemHot);
    hb->MouseMove(ItemCenter(0));
    Pump();
    // Six 25 ms steps, more than the five needed, bring the factor back to 0 after the pointer
    // leaves.
    for (int i = 0; i < 6; ++i) {
        hb->Advance(25);
        Pump();
    }
    EXPECT_EQ(item->MorphFactor, 0);
    EXPECT_EQ(BarPixel(item->ObjectRect.Left + 1, 3), kItemNormal);
    // Expected order: enter "Edit", leave "Edit", then an event for "File", the item the pointer
    // moved to.
    ASSERT_GE(events.size(), 3u);
    EXPECT_EQ(events[0].what, "enter");
    EXPECT_EQ(events[0].item, Menu->Items()->Items(1));
    EXPECT_EQ(events[1].what, "leave");
    EXPECT_EQ(events[2].item, Menu->Items()->Items(0));
    // Without skin effects there is no morph: the hot picture at once.
    Skin->EnableSkinEffects = false;
    hb->MouseMove(ItemCenter(1));
    Pump();
    EXPECT_EQ(BarPixel(Bar->Item(1)->ObjectRect.Left + 1, 3), kItemHot);
}

// With "framecount=2" and "animateinterval=40", the strip 0,48..40,68 holds the frames shown on
// hover, before the hot picture.
TEST_F(MenuBarTest, AnimatedItemsRunTheirFramesForwardAndJumpBack) {
    TForm* f =
        NewBarForm(true, {100, 100, 500, 300},
                   WithItemKeys("animateskinrect=0,48,40,68\r\nframecount=2\r\nanimateinterval=40\r\n"));
    Add("&File", {"Open"});
    Bar->SetMainMenu(Menu);
    ShowForm(f);
    TskSkinMainMenuBarItem* item = Bar->Item(0);
    ASSERT_TRUE(item->CanAnimate());
    const int x = item->ObjectRect.Left + 1;
    hb->MouseMove(ItemCenter(0));
    Pump();
    // Each 40 ms step shows the next picture: frame 1, frame 2, then the hot picture, which leaves
    // AnimationFrame at 3.
    const TColor expected[] = {kFrame1, kFrame2, kItemHot};
    for (TColor c : expected) {
        hb->Advance(40);
        Pump();
        EXPECT_EQ(BarPixel(x, 3), c);
    }
    EXPECT_EQ(item->AnimationFrame, 3);
    // Leaving without "inactiveanimation" jumps back to the normal picture.
    hb->MouseMove(Bar->ClientToScreen({Bar->Width() - 5, 100}));
    Pump();
    // One 60 ms step, more than one interval, is enough for the frame to drop back to 0.
    hb->Advance(60);
    Pump();
    EXPECT_EQ(item->AnimationFrame, 0);
    EXPECT_EQ(BarPixel(x, 3), kItemNormal);
}

// Skins that give odd or broken values: the bar lays out, paints, tracks and opens menus
// without reading outside a picture or dividing by nothing.
TEST_F(MenuBarTest, OddSkinValuesNeverBreakTheBar) {
    // Each case names a piece of the stock skin text and what replaces it.
    struct Case {
        const char* what;
        const char* from;
        const char* to;
    } cases[] = {
        {"empty items rect", "itemsrect=2,2,58,22", "itemsrect=0,0,0,0"},
        {"empty bar rect", "[mainmenubar]\r\npictureindex=1\r\nskinrect=0,0,60,24",
         "[mainmenubar]\r\npictureindex=1\r\nskinrect=0,0,0,0"},
        {"bar picture missing", "[mainmenubar]\r\npictureindex=1", "[mainmenubar]\r\npictureindex=9"},
        {"bar rect past the picture", "[mainmenubar]\r\npictureindex=1\r\nskinrect=0,0,60,24",
         "[mainmenubar]\r\npictureindex=1\r\nskinrect=50,40,400,300"},
        {"item picture missing", "[baritem]\r\nactivepictureindex=1", "[baritem]\r\nactivepictureindex=-1"},
        {"item rect past the picture", "skinrect=0,24,20,44\r\nactiveskinrect",
         "skinrect=70,60,300,200\r\nactiveskinrect"},
        {"text rect wider than the item", "textrect=4,2,16,18", "textrect=-50,2,900,18"},
        {"empty text rect", "textrect=4,2,16,18", "textrect=0,0,0,0"},
        {"huge offsets", "itemleftoffset=2\r\nitemrightoffset=2",
         "itemleftoffset=500\r\nitemrightoffset=-40"},
        {"many frames in a small strip", "[baritem]\r\n",
         "[baritem]\r\nanimateskinrect=0,48,3,68\r\nframecount=1000\r\nanimateinterval=0\r\n"},
        {"negative frame count", "[baritem]\r\n",
         "[baritem]\r\nanimateskinrect=0,48,40,68\r\nframecount=-5\r\nmorphing=1\r\nmorphkind=99\r\n"},
        {"button rect past the picture", "[barclose]\r\nactivepictureindex=0\r\nskinrect=0,0,16,16",
         "[barclose]\r\nactivepictureindex=0\r\nskinrect=60,60,200,90"},
        {"no item record", "menubaritem=baritem", "menubaritem=nothing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string ini = MenuBarSkinIni();
        const size_t at = ini.find(c.from);
        // The piece must occur in the skin text; otherwise the case would run on the unchanged
        // skin and prove nothing.
        ASSERT_NE(at, std::string::npos);
        ini.replace(at, std::strlen(c.from), c.to);
        // A fresh form per case, freed at the end, so no case inherits state from the one before.
        TForm* f = NewBarForm(true, {100, 100, 420, 300}, ini);
        // Seven items on a 320-pixel form, which can push some behind the mark.
        for (const char* caption : {"&File", "&Edit", "&View", "&Streams", "&Tools", "&Window", "&Help"})
            Add(caption, {"One", "Two"});
        Bar->SetMainMenu(Menu);
        ShowForm(f);
        // The child buttons are asked for with no maximized child, so their records are used as
        // well.
        Bar->ShowChildButtons();
        Pump();
        // Each shown item is hovered for 30 ms so morph and animation timers run with the odd
        // values.
        for (int i = 0; i < Bar->ItemCount(); ++i) {
            if (!Bar->Item(i)->ShownOnBar) continue;
            hb->MouseMove(ItemCenter(i));
            hb->Advance(30);
            Pump();
        }
        // Opening a menu, moving right to the next one and leaving with two Escapes covers
        // keyboard tracking.
        hb->Click(RawButton::Left, ItemCenter(0));
        Pump();
        Key(VK_RIGHT);
        Key(VK_ESCAPE);
        Key(VK_ESCAPE);
        // The overflow menu is opened only when the bar overflows and the mark is in use.
        if (Bar->Overflow() && Bar->MarkInUse()) {
            const TRect m = Bar->MarkRect();
            hb->Click(RawButton::Left, Bar->ClientToScreen({m.Left + 1, (m.Top + m.Bottom) / 2}));
            Pump();
            Key(VK_ESCAPE);
        }
        // Narrowing to 150 forces one more layout before the form is freed.
        f->SetClientWidth(150);
        Pump();
        f->Free();
        Pump();
    }
}

// On a multiple-document main form the bar must follow the active child's menu and show the
// child's buttons only while it is maximized.
TEST_F(MDIFrameTest, TheMenuBarMergesTheActiveChildsMenuAndTakesAMaximizedChildsButtons) {
    MakeMain(false);
    auto* menu = new TMainMenu(Main);
    // Adds a named item whose caption is its name, so the bar's captions read as the names, with
    // the given group index.
    auto item = [](TMenu* m, const char* name, int group) {
        auto* i = new TMenuItem(m);
        i->SetName(name);
        i->SetCaption(name);
        i->GroupIndex = group;
        m->Items()->Add(i);
    };
    item(menu, "File", 0);
    item(menu, "Window", 9);
    auto* bar = new TskSkinMainMenuBar(Main);
    bar->SetParent(Main);
    bar->SetAlign(alTop);
    bar->SetSkinForm(MainFrame);
    bar->SetMainMenu(menu);
    // The frame is told about the bar as well, so both ends of the link are set.
    MainFrame->Menus().SetMainMenuBar(bar);
    TForm* plain = NewChild("Plain", "No menu");
    TForm* withMenu = NewChild("WithMenu", "Own menu", false);
    auto* childMenu = new TMainMenu(withMenu);
    item(childMenu, "Edit", 1);
    withMenu->Show();
    Pump();
    auto captions = [&] {
        std::vector<String> out;
        for (int i = 0; i < bar->ItemCount(); ++i)
            out.push_back(bar->Item(i)->MenuItem->Caption());
        return out;
    };
    // Steps run in order and each relies on the state left by the one before. The child's "Edit"
    // (group 1) always sits between "File" (0) and "Window" (9).
    struct Step {
        const char* what;
        std::function<void()> act;
        std::vector<String> items;
        bool buttons;
    } steps[] = {
        {"a child with a menu shown last", [] {}, {"File", "Edit", "Window"}, false},
        {"a child without one activated", [&] { Activate(plain); }, {"File", "Window"}, false},
        {"the one with a menu again", [&] { Activate(withMenu); }, {"File", "Edit", "Window"}, false},
        {"maximized",
         [&] { GetSkinForm(withMenu)->States().SetWindowState(skwsMaximized); },
         {"File", "Edit", "Window"},
         true},
        {"restored",
         [&] { GetSkinForm(withMenu)->States().SetWindowState(skwsNormal); },
         {"File", "Edit", "Window"},
         false},
        {"maximized and closed",
         [&] {
             // The child is maximized before it is freed, so freeing must both drop its menu and
             // take its buttons off the bar.
             GetSkinForm(withMenu)->States().SetWindowState(skwsMaximized);
             Free(withMenu);
         },
         {"File", "Window"},
         false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        Pump();
        EXPECT_EQ(captions(), s.items);
        EXPECT_EQ(bar->ChildButtonsVisible(), s.buttons);
    }
}

} // namespace
} // namespace vd::test
