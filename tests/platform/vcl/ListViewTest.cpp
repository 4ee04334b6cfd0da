/*
 * Tests for the list view control. Each test builds a list view on a shown form, fills it through
 * the fixture helpers, then drives it with window messages, synthesized mouse and keyboard input
 * or direct property calls. Results are checked against header, scroll and item geometry. Report
 * must run after SetUp, because it starts the spy on the list view's handle before the view style
 * changes. Owner-data tests count OnData calls to show which items a paint, a click or a find
 * actually fetches.
 */
#include "tests/support/KeyScript.h"
#include "tests/support/VclFixture.h"

#include "platform/vcl/Application.h"
#include "platform/vcl/ComCtrls.h"

#include <stdexcept>

namespace vd::test {
namespace {

class ListViewTest : public VclTest {
protected:
    // The form sits at 100,100 and the list view at 10,10 inside it, 300 by 200.
    // KeyboardAndMouseSelection and PixelsOfTheSelectedRowUnderTheHeader hard-code the offsets 100
    // and 10, so changing these bounds breaks their coordinates.
    void SetUp() override {
        VclTest::SetUp();
        form = NewForm({100, 100, 600, 500});
        lv = new TListView(form);
        lv->SetParent(form);
        lv->SetBounds(10, 10, 300, 200);
        form->Show();
        // Pumping lets the messages from showing the form be handled before a test starts counting
        // or spying.
        Pump();
    }
    // Switches to report style with three 100-pixel columns, so the header spans 0 to 300. Then it
    // adds items captioned "item<i>", each with one subitem i*10, inside a single
    // BeginUpdate/EndUpdate pair.
    void Report(int items) {
        // Watching starts before SetViewStyle so the header's creation is in the log; the first
        // test looks for it among the list view's WM_PARENTNOTIFY messages.
        spy.Watch(lv->Handle());
        lv->SetViewStyle(vsReport);
        for (const char* c : {"Name", "Size", "Type"}) {
            TListColumn* col = lv->Columns().Add();
            col->SetCaption(c);
            col->SetWidth(100);
        }
        lv->Items().BeginUpdate();
        for (int i = 0; i < items; ++i) {
            TListItem* it = lv->Items().Add();
            it->SetCaption("item" + std::to_string(i));
            it->SubItems().Add(std::to_string(i * 10));
        }
        lv->Items().EndUpdate();
    }
    // Asks for every scroll field (SIF_ALL) of the given bar; SB_VERT and SB_HORZ are the only
    // bars the tests pass.
    SCROLLINFO Info(int bar) {
        SCROLLINFO si;
        si.fMask = SIF_ALL;
        GetScrollInfo(lv->Handle(), bar, si);
        return si;
    }
    // Converts an x offset along the header into a screen point 3 pixels below the header's top,
    // the same height the hit tests use in header coordinates.
    TPoint OnHeader(int x) {
        TRect r;
        GetWindowRect(lv->HeaderHandle(), r);
        return {r.Left + x, r.Top + 3};
    }

    TForm* form = nullptr;
    TListView* lv = nullptr;
    MessageSpy spy;
};

TEST_F(ListViewTest, ReportHeaderIsAChildWindowHostsCanSubclass) {
    Report(5);
    HWND header = lv->HeaderHandle();
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(GetClassName(header), "SysHeader32");
    EXPECT_EQ(GetParent(header), lv->Handle());
    bool created = false;
    for (const auto& e : spy.Of(lv->Handle(), WM_PARENTNOTIFY))
        created |= LoWord(e.wParam) == WM_CREATE && reinterpret_cast<HWND>(e.lParam) == header;
    EXPECT_TRUE(created) << "the header's creation reaches the list view";
    int painted = 0;
    // The hook captures old by reference and chains every message to it, so old must exist before
    // SetWindowProc assigns the saved procedure to it.
    WNDPROC old;
    old = SetWindowProc(header, MakeWndProc([&](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
                            if (m == WM_PAINT) ++painted;
                            return CallWindowProc(old, h, m, w, l);
                        }));
    // Invalidating and pumping forces a WM_PAINT through the hook, proving the subclass sees the
    // header's own messages.
    InvalidateRect(header, nullptr, TRUE);
    Pump();
    EXPECT_GT(painted, 0);
    TRect r;
    // With three 100-pixel columns, column 1 spans 100 to 200.
    SendMessage(header, HDM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&r));
    EXPECT_EQ(r.Left, 100);
    EXPECT_EQ(r.Right, 200);
    // Hit cases along y=3, with dividers at 100, 200 and 300. Both 99 and 102 count as the divider
    // of item 0, which ends at 100. 298 is item 2's right divider, and 350, past the last column,
    // is nowhere with item -1.
    struct {
        int x;
        UINT flags;
        int item;
    } hits[] = {{50, HHT_ONHEADER, 0},  {99, HHT_ONDIVIDER, 0},  {102, HHT_ONDIVIDER, 0},
                {150, HHT_ONHEADER, 1}, {298, HHT_ONDIVIDER, 2}, {350, HHT_NOWHERE, -1}};
    for (const auto& h : hits) {
        HDHITTESTINFO info;
        info.pt = {h.x, 3};
        SendMessage(header, HDM_HITTEST, 0, reinterpret_cast<LPARAM>(&info));
        EXPECT_EQ(info.flags, h.flags) << h.x;
        EXPECT_EQ(info.iItem, h.item) << h.x;
    }
    // The saved procedure is restored before the lambda's captured locals go out of scope.
    SetWindowProc(header, old);
}

TEST_F(ListViewTest, HeaderDividerDragResizesAndItemDragReorders) {
    Report(3);
    // Dragging the divider at 100 to 140 widens column 0 to 140, so the horizontal range grows to
    // 140 + 100 + 100 = 340.
    hb->ButtonDown(RawButton::Left, OnHeader(100));
    hb->MouseMove(OnHeader(140));
    hb->ButtonUp(RawButton::Left, OnHeader(140));
    Pump();
    EXPECT_EQ(lv->Columns().Items(0)->Width(), 140);
    EXPECT_EQ(Info(SB_HORZ).nMax, 340) << "content width follows";
    // A drag that starts at 20, inside column 0, and drops at 200 puts column 0 after column 1,
    // giving the order 1, 0, 2.
    hb->ButtonDown(RawButton::Left, OnHeader(20));
    hb->MouseMove(OnHeader(200));
    hb->ButtonUp(RawButton::Left, OnHeader(200));
    Pump();
    EXPECT_EQ(lv->ColumnOrder(), (std::vector<int>{1, 0, 2}));
    // With FullDrag off, a drag from 20 to 320 must leave the order as it was.
    lv->FullDrag = false;
    hb->ButtonDown(RawButton::Left, OnHeader(20));
    hb->MouseMove(OnHeader(320));
    hb->ButtonUp(RawButton::Left, OnHeader(320));
    Pump();
    EXPECT_EQ(lv->ColumnOrder(), (std::vector<int>{1, 0, 2})) << "the owner refused the move";
    lv->SetColumnOrder({2, 1, 0});
    EXPECT_EQ(lv->ColumnOrder(), (std::vector<int>{2, 1, 0}));
    // {0, 0, 1} repeats 0, so it is not a permutation and the previous order stays.
    lv->SetColumnOrder({0, 0, 1});
    EXPECT_EQ(lv->ColumnOrder(), (std::vector<int>{2, 1, 0})) << "not a permutation: refused";
}

TEST_F(ListViewTest, ScrollStatePerViewStyle) {
    Report(40);
    const int rows = lv->CountPerPage();
    // Rows per page are the 200-pixel client height less the header, divided by the row height and
    // rounded down.
    EXPECT_EQ(rows, (200 - lv->HeaderHeight()) / lv->RowHeight());
    EXPECT_EQ(SendMessage(lv->Handle(), LVM_GETCOUNTPERPAGE, 0, 0), rows);
    SCROLLINFO v = Info(SB_VERT), h = Info(SB_HORZ);
    // In report view the vertical range counts items: 40 items give nMax 39, and the page is the
    // row count.
    EXPECT_EQ(v.nMax, 39);
    EXPECT_EQ(v.nPage, static_cast<UINT>(rows));
    EXPECT_EQ(h.nMax, 300);
    // LVM_SCROLL takes pixels here; three row heights move the top item to 3. That makes item 4
    // the second visible row, one row below the header.
    SendMessage(lv->Handle(), LVM_SCROLL, 0, lv->RowHeight() * 3);
    EXPECT_EQ(Info(SB_VERT).nPos, 3);
    EXPECT_EQ(lv->TopItem()->Index(), 3);
    TRect r;
    SendMessage(lv->Handle(), LVM_GETITEMRECT, 4, reinterpret_cast<LPARAM>(&r));
    EXPECT_EQ(r.Top, lv->HeaderHeight() + lv->RowHeight());
    // SB_BOTTOM leaves the last full page showing, so the position is 40 minus rows.
    SendMessage(lv->Handle(), WM_VSCROLL, MakeScrollWParam(SB_BOTTOM, 0), 0);
    EXPECT_EQ(Info(SB_VERT).nPos, 40 - rows);

    lv->SetViewStyle(vsList);
    for (int i = 40; i < 200; ++i)
        lv->Items().Add()->SetCaption("item" + std::to_string(i));
    EXPECT_EQ(lv->HeaderHandle(), nullptr);
    h = Info(SB_HORZ);
    // With no header, each column holds 200 / row height items, and the column count is rounded
    // up. For example, a row height of 17 gives 11 per column and (200 + 10) / 11 = 19 columns, so
    // nMax is 18.
    const int perColumn = 200 / lv->RowHeight();
    const int columns = (200 + perColumn - 1) / perColumn;
    EXPECT_EQ(h.nMax, columns - 1);
    const int first = lv->TopItem()->Index();
    // In list view one horizontal line moves the top item by a whole column of items.
    SendMessage(lv->Handle(), WM_HSCROLL, MakeScrollWParam(SB_LINERIGHT, 0), 0);
    EXPECT_EQ(lv->TopItem()->Index(), first + perColumn) << "one column per line";
    SendMessage(lv->Handle(), WM_HSCROLL, MakeScrollWParam(SB_LINELEFT, 0), 0);
    EXPECT_EQ(lv->TopItem()->Index(), first);

    lv->SetViewStyle(vsIcon);
    // In icon view the vertical range is in pixels: the page equals the client height and the
    // range covers the laid-out content.
    v = Info(SB_VERT);
    EXPECT_EQ(v.nPage, static_cast<UINT>(lv->ClientHeight()));
    EXPECT_GT(v.nMax, lv->ClientHeight()) << "content extent in pixels";
}

TEST_F(ListViewTest, OwnerDataFetchesOnDemandAndFinds) {
    lv->SetViewStyle(vsReport);
    lv->Columns().Add()->SetWidth(120);
    // Owner data is switched on before the count is set, so items exist only as OnData fills them
    // in on request.
    lv->SetOwnerData(true);
    int fetched = 0;
    lv->OnData = [&](TObject*, TListItem* item) {
        ++fetched;
        item->SetCaption("row " + std::to_string(item->Index()));
        item->SubItems().Add("sub");
    };
    // Text that starts with "row " parses to its number, or to start if that is larger; any other
    // text gives -1. For example, "row 42" from start 0 finds 42.
    lv->OnDataFind = [](TObject*, const String& text, int start, int& index) {
        index = text.rfind("row ", 0) == 0 ? std::max(start, std::stoi(text.substr(4))) : -1;
    };
    lv->Items().SetCount(100000);
    EXPECT_EQ(lv->Items().Count(), 100000);
    // Item(99999) has no stored item, so it is filled by OnData as "row 99999".
    EXPECT_EQ(lv->Items().Item(99999)->Caption(), "row 99999");
    EXPECT_EQ(lv->Items().Item(5)->SubItems().Strings(0), "sub");
    EXPECT_EQ(lv->FindCaption(0, "row 42", false), 42);
    // In owner-data mode, Add returns nullptr.
    EXPECT_EQ(lv->Items().Add(), nullptr) << "owner data has no items of its own";
    // Resetting the counter before pumping isolates the paint: only the visible rows of 100000
    // should be fetched.
    fetched = 0;
    Pump();
    EXPECT_LT(fetched, 200) << "painting fetches the rows on screen only";
    lv->Items().Item(7)->SetSelected(true);
    EXPECT_EQ(lv->SelCount(), 1);
    EXPECT_EQ(lv->Selected()->Index(), 7);
    lv->OnData = nullptr; // the tear-down paints the list again, after fetched is gone
}

// A long owner-data list in every view style: after the captions are measured once, a paint
// fetches the items whose cells meet the window and a click the item under it, never the whole
// list (the list and small-icon views measured every caption for every cell they placed).
TEST_F(ListViewTest, ALongOwnerDataListFetchesWhatShowsInEveryViewStyle) {
    constexpr int kItems = 4000;
    std::vector<String> reported;
    // Exceptions thrown from OnData go to Application->OnException and are collected in reported.
    // A fetch past the limit then shows as an entry rather than stopping the test mid-paint. Reset
    // clears the handler on every exit, including a failed ASSERT.
    Application->OnException = [&](TObject*, const std::exception& e) { reported.push_back(e.what()); };
    struct Reset {
        ~Reset() { Application->OnException = nullptr; }
    } reset;
    int fetched = 0, limit = 2 * kItems; // over the limit a fetch fails, so a slow layout ends soon
    lv->SetOwnerData(true);
    lv->OnData = [&](TObject*, TListItem* item) {
        if (++fetched > limit) throw std::runtime_error("fetched more than the window shows");
        item->SetCaption("track " + std::to_string(item->Index()) + ".mp3");
    };
    // List style with the count set and a pump measures the captions once, under the looser limit
    // of twice the item count.
    lv->SetViewStyle(vsList);
    lv->Items().SetCount(kItems);
    Pump();
    for (TViewStyle style : {vsList, vsSmallIcon, vsIcon, vsReport}) {
        SCOPED_TRACE(static_cast<int>(style));
        if (style == vsReport) lv->Columns().Add()->SetWidth(120);
        // Switching style may measure every caption once, so the limit during the switch is the
        // item count.
        fetched = 0;
        limit = kItems;
        lv->SetViewStyle(style);
        // Cells of the size of the first one, with one more line and column partly shown.
        const TRect cell = lv->ItemRect(0);
        // The estimate is (cells across + 2) × (cells down + 2), and std::max keeps a zero-sized
        // cell from dividing by zero. For example, a 300 by 200 client with 100 by 17 cells gives
        // (3 + 2) × (11 + 2) = 65.
        const int shows = (lv->ClientWidth() / std::max(1, cell.Width()) + 2) *
                          (lv->ClientHeight() / std::max(1, cell.Height()) + 2);
        fetched = 0;
        limit = shows;
        lv->Invalidate();
        Pump();
        EXPECT_GT(fetched, 0) << "a paint";
        EXPECT_LE(fetched, shows);
        const TRect third = lv->ItemRect(2);
        fetched = 0;
        // The hit test and the click may fetch at most 4 items; a fifth fetch throws and is
        // reported.
        limit = 4;
        EXPECT_EQ(lv->GetItemAt(third.Left + 3, third.Top + 3)->Index(), 2);
        const LPARAM at = MakeLParam(third.Left + 3, third.Top + 3);
        lv->Perform(WM_LBUTTONDOWN, MK_LBUTTON, at); // the input alone; the repaint comes after
        lv->Perform(WM_LBUTTONUP, 0, at);
        EXPECT_LE(fetched, 4) << "a click fetches the item under it";
        limit = shows;
        // The click must move focus to the item under it, item 2.
        ASSERT_NE(lv->ItemFocused(), nullptr);
        EXPECT_EQ(lv->ItemFocused()->Index(), 2);
        Pump();
    }
    lv->OnData = nullptr;
    // An empty list means no phase fetched past its limit in any style.
    EXPECT_EQ(reported, std::vector<String>{});
}

TEST_F(ListViewTest, KeyboardAndMouseSelection) {
    Report(30);
    int notices = 0;
    // Only selection gains are counted. Clicking item 2, two Downs and End give 4, since each move
    // selects one new item.
    lv->OnSelectItem = [&](TObject*, TListItem*, bool selected) { notices += selected; };
    const TRect r = lv->ItemRect(2);
    // The screen point adds the form's 100 and the list view's 10, then goes 20 pixels into the
    // first column and 2 pixels below row 2's top.
    hb->Click(RawButton::Left, {100 + 10 + 20, 100 + 10 + r.Top + 2});
    Pump();
    ASSERT_NE(lv->Selected(), nullptr);
    EXPECT_EQ(lv->Selected()->Index(), 2);
    EXPECT_TRUE(lv->Focused());
    TypeKeys(hb, "{Down}{Down}{End}");
    Pump();
    EXPECT_EQ(lv->Selected()->Index(), 29);
    EXPECT_EQ(lv->SelCount(), 1);
    // End selects item 29 and scrolls it into view as the last row, so the top item is 30 minus
    // the rows per page.
    EXPECT_EQ(lv->TopItem()->Index(), 30 - lv->CountPerPage()) << "the focused item is scrolled into view";
    EXPECT_EQ(notices, 4);
}

TEST_F(ListViewTest, PixelsOfTheSelectedRowUnderTheHeader) {
    Report(5);
    lv->SetFocus();
    lv->SetSelected(lv->Items().Item(2));
    Pump();
    const COLORREF hl = GetSysColor(COLOR_HIGHLIGHT);
    // Counts highlight pixels in the first 100 pixels of a row, which is the caption column. The
    // 10 added to each coordinate is the list view's offset in the form.
    auto count = [&](int index) {
        const TRect r = lv->ItemRect(index);
        int n = 0;
        for (int x = r.Left; x < r.Left + 100; ++x)
            for (int y = r.Top; y < r.Bottom; ++y)
                n += GetWindowPixel(form->Handle(), 10 + x, 10 + y) == hl;
        return n;
    };
    EXPECT_GT(count(2), 100) << "the caption cell of the selected row";
    EXPECT_EQ(count(1), 0);
    // The point 50,2 of the list view falls on the header, which must be painted over the rows in
    // button-face colour.
    EXPECT_EQ(GetWindowPixel(form->Handle(), 10 + 50, 10 + 2), GetSysColor(COLOR_BTNFACE))
        << "the header on top";
}

TEST_F(ListViewTest, LabelEditingAndImageLists) {
    Report(3);
    lv->SetFocus();
    lv->SetSelected(lv->Items().Item(1));
    // OnEdited rewrites the accepted text, so typing "renamed" stores "[renamed]".
    lv->OnEdited = [](TObject*, TListItem*, String& s) { s = "[" + s + "]"; };
    // F2 starts label editing on the selected item, item 1.
    TypeKeys(hb, "{F2}");
    Pump();
    ASSERT_TRUE(lv->IsEditing());
    TypeKeys(hb, "renamed{Enter}");
    Pump();
    EXPECT_FALSE(lv->IsEditing());
    EXPECT_EQ(lv->Items().Item(1)->Caption(), "[renamed]");
    TImageList small(nullptr), large(nullptr);
    // LVM_SETIMAGELIST returns the previous list; none was set, so 0.
    EXPECT_EQ(
        SendMessage(lv->Handle(), LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(small.Handle())),
        0);
    SendMessage(lv->Handle(), LVM_SETIMAGELIST, LVSIL_NORMAL, reinterpret_cast<LPARAM>(large.Handle()));
    // Image lists set through the raw message are reported back as the TImageList objects that own
    // those handles.
    EXPECT_EQ(lv->SmallImages(), &small);
    EXPECT_EQ(lv->LargeImages(), &large);
    // Both lists are cleared before small and large are destroyed at the end of the test.
    lv->SetSmallImages(nullptr);
    lv->SetLargeImages(nullptr);
}

} // namespace
} // namespace vd::test
