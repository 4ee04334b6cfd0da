/*
 * Keeps a list view in step with two external skinned scroll bars and paints its report-view
 * column header from the skin. UpdateScrollBars reads the native scroll info and sets each bar's
 * range, page and steps according to the view style. BarChange goes the other way and scrolls the
 * list by the distance a bar moved, with FScrolling keeping the list's own bar update out while it
 * does. WndProc catches the header child as it is created and subclasses it. HeaderWndProc then
 * paints the header, swallows its background erases and, after the native handling, records which
 * section the left button pressed. The header skin is read afresh at every paint.
 */
#include "skin/controls/SkinListView.h"

#include "platform/gfx/Gdi.h"
#include "platform/vcl/Bitmap.h"
#include "platform/vcl/Canvas.h"
#include "platform/win/CommCtrl.h"
#include "skin/controls/SkinPaint.h"
#include "skin/controls/SkinScrollBar.h"
#include "skin/core/SkinData.h"
#include "skin/core/SkinGdi.h"
#include "skin/core/SkinGeometry.h"
#include "skin/store/SkinBitmap.h"
#include "skin/store/SkinControlRecords.h"

#include <algorithm>

namespace vd {

TskSkinCustomListView::TskSkinCustomListView(TComponent* AOwner) : TskSkinViewBase(AOwner, "listview") {
    // The header hook is a procedure bound to this object; it is made once and reused for each
    // header that gets hooked.
    FHeaderProc = MakeWndProc([this](HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
        return HeaderWndProc(wnd, msg, wParam, lParam);
    });
}

TskSkinCustomListView::~TskSkinCustomListView() {
    // UnhookHeader restores the header's previous procedure while the window still exists, so the
    // header stops calling into this object.
    Destroying();
    UnhookHeader();
}

void TskSkinCustomListView::ChangeSkinData() {
    ApplySkinRecord();
    ItemsChanged(); // rows and cells follow the font
    RealignBars();
    // Only the report view shows the header, so only there does a skin change repaint it.
    if (FViewStyle == vsReport && FHookedHeader) InvalidateRect(FHookedHeader, nullptr, TRUE);
}

int TskSkinCustomListView::Item0Height() {
    // The first row's size stands for every row when bar steps are turned into pixels; with no
    // items it is 0.
    return FItems.Count() > 0 ? ItemRect(0).Height() : 0;
}

int TskSkinCustomListView::Item0Width() {
    return FItems.Count() > 0 ? ItemRect(0).Width() : 0;
}

// The bar scrolls the list by the distance it moved; the list's own update of the bars waits
// until it stands at the new place.
void TskSkinCustomListView::BarChange(bool Vertical) {
    TskSkinScrollBar* bar = Vertical ? FVScrollBar : FHScrollBar;
    if (!bar || !HandleAllocated()) return;
    // Set for the whole scroll, so UpdateScrollBars, which returns early while it is set, leaves
    // the bars alone while the list moves.
    FScrolling = true;
    const int pos = bar->Position();
    if (Vertical) {
        const int diff = pos - FLastVPos;
        // In list and report views the bar counts rows: moving from 3 to 5 with 17-pixel rows
        // scrolls 34 pixels. Icon views scroll by pixels.
        const int dy = FViewStyle == vsList || FViewStyle == vsReport ? diff * Item0Height() : diff;
        SendMessage(FHandle, LVM_SCROLL, 0, dy);
        FLastVPos = pos;
    } else {
        // A list view's columns scroll by line messages, one per bar step, sent left or right
        // according to the direction.
        if (FViewStyle == vsList) {
            const bool left = pos < FLastHPos;
            for (int n = std::abs(pos - FLastHPos); n > 0; --n)
                SendMessage(FHandle, WM_HSCROLL, MakeScrollWParam(left ? SB_LINELEFT : SB_LINERIGHT, 0), 0);
        } else {
            // The difference goes through a 32-bit unsigned value, so a leftward (negative)
            // distance keeps its bit pattern in WPARAM.
            SendMessage(FHandle, LVM_SCROLL, static_cast<WPARAM>(static_cast<std::uint32_t>(pos - FLastHPos)),
                        0);
        }
        FLastHPos = pos;
    }
    FScrolling = false;
}

void TskSkinCustomListView::UpdateIconBars(bool& Changed) {
    // Icon views step by half a row, at least 1 pixel: 40-pixel items step 20.
    const int step = std::max(1, Item0Height() / 2);
    SCROLLINFO si;
    si.fMask = SIF_RANGE | SIF_POS;
    if (FVScrollBar) {
        GetScrollInfo(FHandle, SB_VERT, si);
        // The bar shows only while the content range exceeds the control's height and the control
        // is visible; its page is the control's size in pixels.
        const bool show = Height() < si.nMax && Visible();
        Changed |= SetBarVisible(FVScrollBar, show);
        if (show) {
            FVScrollBar->SetSmallChange(step);
            FVScrollBar->SetLargeChange(step);
            FVScrollBar->SetRange(
                {.Min = si.nMin, .Max = si.nMax, .Position = si.nPos, .PageSize = Height()});
            // Remembers where the bar stands, so the next BarChange scrolls only by new movement.
            FLastVPos = FVScrollBar->Position();
        }
    }
    if (FHScrollBar) {
        GetScrollInfo(FHandle, SB_HORZ, si);
        const bool show = Width() < si.nMax && Visible();
        Changed |= SetBarVisible(FHScrollBar, show);
        if (show) {
            FHScrollBar->SetSmallChange(step);
            FHScrollBar->SetLargeChange(step);
            FHScrollBar->SetRange({.Min = si.nMin, .Max = si.nMax, .Position = si.nPos, .PageSize = Width()});
            FLastHPos = FHScrollBar->Position();
        }
    }
}

void TskSkinCustomListView::UpdateListBars(bool& Changed) {
    // A list view only scrolls sideways, so its vertical bar is hidden.
    if (FVScrollBar) Changed |= SetBarVisible(FVScrollBar, false);
    if (!FHScrollBar) return;
    SCROLLINFO si;
    si.fMask = SIF_RANGE | SIF_POS;
    GetScrollInfo(FHandle, SB_HORZ, si);
    int w = Item0Width();
    // At least 1, so the page division below never divides by zero.
    if (w <= 0) w = 1;
    // Shown when fewer items fit on a page than the list holds.
    const bool show = Perform(LVM_GETCOUNTPERPAGE) < FItems.Count() && Visible();
    Changed |= SetBarVisible(FHScrollBar, show);
    if (show) {
        // The page is how many item widths fit: 300 wide with 100-wide items gives 3.
        FHScrollBar->SetRange({.Min = si.nMin, .Max = si.nMax, .Position = si.nPos, .PageSize = Width() / w});
        FHScrollBar->SetSmallChange(1);
        FHScrollBar->SetLargeChange(1);
        FLastHPos = FHScrollBar->Position();
    }
}

void TskSkinCustomListView::UpdateReportBars(bool& Changed) {
    SCROLLINFO si;
    si.fMask = SIF_RANGE | SIF_POS;
    if (FVScrollBar) {
        GetScrollInfo(FHandle, SB_VERT, si);
        const int page = static_cast<int>(Perform(LVM_GETCOUNTPERPAGE));
        // nMax is the last row index, so there are nMax+1 rows. With 10 rows (nMax 9) and 7 per
        // page the bar shows with page 7.
        const bool show = page < si.nMax + 1 && Visible();
        Changed |= SetBarVisible(FVScrollBar, show);
        if (show) {
            FVScrollBar->SetRange({.Min = si.nMin, .Max = si.nMax, .Position = si.nPos, .PageSize = page});
            FLastVPos = FVScrollBar->Position();
            FVScrollBar->SetSmallChange(1);
            FVScrollBar->SetLargeChange(std::max(1, page));
        }
    }
    if (FHScrollBar) {
        GetScrollInfo(FHandle, SB_HORZ, si);
        const bool show = Width() < si.nMax && Visible();
        Changed |= SetBarVisible(FHScrollBar, show);
        if (show) {
            FHScrollBar->SetRange({.Min = si.nMin, .Max = si.nMax, .Position = si.nPos, .PageSize = Width()});
            FLastHPos = FHScrollBar->Position();
        }
    }
}

void TskSkinCustomListView::UpdateScrollBars() {
    // Skipped without a window, while BarChange sets the positions itself, while either side is 5
    // pixels or less, while loading, and inside an update batch.
    if (!HandleAllocated() || FScrolling || Width() <= 5 || Height() <= 5) return;
    if ((ComponentState() & csLoading) || FUpdating) return;
    bool changed = false;
    switch (FViewStyle) {
    case vsIcon:
    case vsSmallIcon:
        UpdateIconBars(changed);
        break;
    case vsList:
        UpdateListBars(changed);
        break;
    case vsReport:
        UpdateReportBars(changed);
        break;
    }
    FinishBars(changed);
}

// Messages.

void TskSkinCustomListView::WndProc(TMessage& Message) {
    // A child window announces its creation through WM_PARENTNOTIFY, with WM_CREATE in the low
    // word and its handle in LParam.
    if (Message.Msg == WM_PARENTNOTIFY && LoWord(Message.WParam) == WM_CREATE && Message.LParam) {
        const HWND child = reinterpret_cast<HWND>(Message.LParam);
        // Only a header-class child is hooked, and only while column headers are shown; any
        // earlier hook is dropped first, so one header is hooked at a time.
        if (GetClassName(child).substr(0, 80) == WC_HEADER && ShowColumnHeaders()) {
            UnhookHeader();
            HookHeader(child);
        }
    }
    TskSkinViewBase::WndProc(Message);
}

// The header.

void TskSkinCustomListView::HookHeader(HWND Header) {
    FHookedHeader = Header;
    // Keeps the previous procedure to forward the messages that are not handled here, and to
    // restore it on unhook.
    FHeaderPrevProc = SetWindowProc(Header, FHeaderProc);
    FPressedSection = -1;
    FMouseDown = false;
}

void TskSkinCustomListView::UnhookHeader() {
    if (!FHookedHeader) return;
    // Restores the previous procedure only while the window still exists; the press state is reset
    // either way.
    if (IsWindow(FHookedHeader)) SetWindowProc(FHookedHeader, FHeaderPrevProc);
    FHookedHeader = nullptr;
    FHeaderPrevProc.reset();
    FPressedSection = -1;
    FMouseDown = false;
}

LRESULT TskSkinCustomListView::HeaderWndProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
    switch (Msg) {
    case WM_WINDOWPOSCHANGING:
        // Each header size change is widened by 4 pixels, and the native procedure never sees this
        // message.
        if (LParam) reinterpret_cast<WINDOWPOS*>(LParam)->cx += 4;
        return 0;
    case WM_PAINT:
        // A paint with a DC in WParam draws into that DC; otherwise the usual BeginPaint/EndPaint
        // pair is used.
        if (WParam) {
            PaintHeader(reinterpret_cast<HDC>(WParam));
        } else {
            PAINTSTRUCT ps;
            BeginPaint(Wnd, ps);
            PaintHeader(ps.hdc);
            EndPaint(Wnd, ps);
        }
        return 0;
    case WM_ERASEBKGND:
        // Reports the background as erased without drawing anything; PaintHeader fills every
        // section and the rest of the client.
        return 1;
    default:
        break;
    }
    const WNDPROC prev = FHeaderPrevProc; // the call below may unhook
    const LRESULT result = CallWindowProc(prev, Wnd, Msg, WParam, LParam);
    // If the native handling unhooked or replaced this header, the press state is left untouched.
    if (Wnd != FHookedHeader) return result;
    if (Msg == WM_LBUTTONDOWN) {
        const TPoint p = LParamToPoint(LParam);
        FPressedSection = -1;
        const int count = static_cast<int>(SendMessage(Wnd, HDM_GETITEMCOUNT));
        for (int i = 0; i < count; ++i) {
            const TRect r = SectionRect(i);
            if (r.Contains(p)) {
                FPressedSection = i;
                break;
            }
        }
        HDHITTESTINFO hit;
        hit.pt = p;
        SendMessage(Wnd, HDM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit));
        // A press on a divider starts a column resize rather than a section press, so no section
        // draws pressed.
        FMouseDown = (hit.flags & HHT_ONDIVIDER) == 0;
        RedrawWindow(Wnd, nullptr, RDW_INVALIDATE);
    } else if (Msg == WM_LBUTTONUP) {
        FMouseDown = false;
        FPressedSection = -1;
        RedrawWindow(Wnd, nullptr, RDW_INVALIDATE);
    }
    return result;
}

bool TskSkinCustomListView::HeaderSkinned() {
    return ReadHeaderSkin().Skinned;
}

TRect TskSkinCustomListView::SectionRect(int Index) {
    TRect r;
    if (!FHookedHeader) return r;
    int item = Index;
    // With FullDrag the columns can be reordered, so the display position maps to the header item
    // through the order array. An out-of-range index, or an array that cannot be read, is used as
    // is.
    if (FullDrag) {
        const int count = FColumns.Count();
        if (Index >= 0 && Index < count) {
            std::vector<int> order(static_cast<std::size_t>(count));
            if (SendMessage(FHookedHeader, HDM_GETORDERARRAY, order.size(),
                            reinterpret_cast<LPARAM>(order.data())))
                item = order[static_cast<std::size_t>(Index)];
        }
    }
    SendMessage(FHookedHeader, HDM_GETITEMRECT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&r));
    return r;
}

// Read at every paint: a record that is not a button record, or has no picture, gives the plain
// header.
TskSkinCustomListView::HeaderSkin TskSkinCustomListView::ReadHeaderSkin() {
    HeaderSkin s;
    // An unusable skin gives the default HeaderSkin: plain, with no picture.
    if (!SkinUsable(FSkinData)) return s;
    const int index = FSkinData->IndexOfControlRecord(HeaderSkinDataName);
    const auto* r = index == -1
                        ? nullptr
                        : dynamic_cast<const TskDataSkinButtonControl*>(FSkinData->ControlRecord(index));
    if (!r) return s;
    s.Picture = FSkinData->ActivePicture(r->pictureindex);
    // Skinned needs both a picture and a non-empty face rect; a record missing either still fills
    // Record but draws plain.
    s.Skinned = s.Picture != nullptr && !IsEmptySkinRect(r->skinrect);
    s.Record = r->Resolved();
    return s;
}

void TskSkinCustomListView::PaintHeader(HDC DC) {
    if (!FHookedHeader || !IsWindow(FHookedHeader)) return;
    const HeaderSkin skin = ReadHeaderSkin();
    TCanvas canvas;
    // The canvas only wraps the paint DC and is detached from it at the end.
    canvas.SetHandle(DC);
    const int count = static_cast<int>(SendMessage(FHookedHeader, HDM_GETITEMCOUNT));
    int right = 0;
    for (int i = 0; i < count; ++i) {
        const TRect r = SectionRect(i);
        // The column shown at this position, so that a reordered header keeps each caption over
        // its own column.
        int column = i;
        if (FullDrag) {
            const std::vector<int> order = ColumnOrder();
            if (i < static_cast<int>(order.size())) column = order[static_cast<std::size_t>(i)];
        }
        DrawSection(canvas, skin, column, r, FMouseDown && i == FPressedSection);
        // right tracks the furthest section edge, so the strip past the last section is painted
        // separately.
        right = std::max(right, r.Right);
    }
    const TRect c = ::vd::GetClientRect(FHookedHeader);
    DrawHeaderRest(canvas, skin, {right, 0, c.Right + 1, c.Bottom});
    canvas.SetHandle(nullptr);
}

void TskSkinCustomListView::DrawHeaderRest(TCanvas& Canvas, const HeaderSkin& s, const TRect& R) {
    const int w = R.Width(), h = R.Height();
    if (w <= 0 || h <= 0) return;
    if (!s.Skinned) {
        FrameAndFill(Canvas, R, clBtnShadow, clBtnFace);
        return;
    }
    TskBitmap piece;
    // A record with a left-bottom point set is a four-corner face. Otherwise it is a horizontal
    // strip of left, middle and right parts, stretched to the height.
    if (s.Record.leftbottompoint.X != 0 || s.Record.leftbottompoint.Y != 0) {
        const TskSkinCorners old = s.Corners();
        ComposeSkinPictureOpenRight(old, FitSkinCorners(old, s.Record.skinrect, w, h), piece, *s.Picture,
                                    s.Record.skinrect, w, h, true, s.Stretch(), s.Record.stretcheffect);
        DrawSkin(Canvas, R.Left, R.Top, piece);
    } else {
        // The right part's width is the skin width minus the right-top X: a 60-wide skinrect with
        // righttoppoint.X 52 leaves 8 pixels.
        ComposeHorzSkinPictureOpenRight(s.Record.lefttoppoint.X,
                                        s.Record.skinrect.Width() - s.Record.righttoppoint.X, piece,
                                        s.Record.stretcheffect, w, s.Record.skinrect, *s.Picture);
        StretchSkinPiece(Canvas, R, piece, {0, 0, piece.Width(), piece.Height()});
    }
}

void TskSkinCustomListView::DrawSection(TCanvas& Canvas, const HeaderSkin& s, int Column, const TRect& R,
                                        bool Pressed) {
    const int w = R.Width(), h = R.Height();
    if (w <= 0 || h <= 0) return;
    // Drawn in an off-screen bitmap of the section's size and copied at the end, so nothing spills
    // into neighbouring sections.
    TBitmap bmp(w, h);
    TCanvas& c = bmp.Canvas();
    TRect b{0, 0, w, h};
    TColor textColor = clBtnText;
    if (!s.Skinned) {
        FrameAndFill(c, b, Pressed ? clskNavy : clBtnShadow, Pressed ? clskPressedFill : clBtnFace);
        // The plain face's 1-pixel frame is kept out of the text area.
        b = {1, 1, w - 1, h - 1};
    } else {
        const TRect src = Pressed ? s.Record.downskinrect : s.Record.skinrect;
        textColor = Pressed ? s.Record.downfontcolor : s.Record.fontcolor;
        TskBitmap face;
        if (s.Record.leftbottompoint.X != 0 || s.Record.leftbottompoint.Y != 0) {
            const TskSkinCorners old = s.Corners();
            ComposeSkinPicture(old, FitSkinCorners(old, s.Record.skinrect, w, h), face, *s.Picture, src, w, h,
                               true, s.Stretch(), s.Record.stretcheffect);
            DrawSkin(c, 0, 0, face);
        } else {
            ComposeHorzSkinPicture(s.Record.lefttoppoint.X, src.Width() - s.Record.righttoppoint.X, face,
                                   s.Record.stretcheffect, w, src, *s.Picture);
            StretchSkinPiece(c, b, face, {0, 0, face.Width(), face.Height()});
        }
    }
    c.Font().Assign(FFont);
    c.Font().SetColor(textColor);
    c.Brush().Style = bsClear;
    const TRect t{b.Left + 5, b.Top, b.Right - 5, b.Bottom};
    // A section with no matching column draws an empty, left-aligned caption with no image.
    const TListColumn* col = Column < FColumns.Count() ? FColumns.Items(Column) : nullptr;
    String text = col ? col->Caption() : String();
    const TAlignment align = col ? col->Alignment() : taLeftJustify;
    const int image = col ? col->ImageIndex() : -1;
    TCustomImageList* images = FSmallImages;
    if (images && image >= 0 && image < images->Count()) {
        const String whole = text;
        // The caption is cut to leave room for the image and a 10-pixel gap.
        FitTextToWidth(c.Handle(), text, t.Width() - images->Width() - 10);
        const int tw = c.TextWidth(text);
        int ix = t.Left;
        // Only a caption that fitted uncut is aligned; a shortened one starts at the left. Right
        // alignment in t 5..95 with a 16-pixel image and 40-pixel text puts the image at
        // 95-40-16-10 = 29 and the text at 55.
        if (text == whole) {
            if (align == taRightJustify)
                ix = t.Right - tw - images->Width() - 10;
            else if (align == taCenter)
                ix = t.Left + t.Width() / 2 - (tw + images->Width() + 10) / 2;
        }
        const int tx = ix + images->Width() + 10;
        const int iy = t.Top + t.Height() / 2 - images->Height() / 2;
        const int ty = t.Top + t.Height() / 2 - c.TextHeight(text) / 2;
        images->Draw(c, ix, iy, image, true);
        c.TextRect(t, tx, ty, text);
    } else {
        FitTextToWidth(c.Handle(), text, t.Width());
        const int tw = c.TextWidth(text);
        const int ty = t.Top + t.Height() / 2 - c.TextHeight(text) / 2;
        int tx = t.Left;
        if (align == taRightJustify)
            tx = t.Right - tw - 10;
        else if (align == taCenter)
            tx = t.Width() / 2 - tw / 2;
        c.TextRect(t, tx, ty, text);
    }
    // The finished section is copied onto the header at the section's place.
    Canvas.Draw(R.Left, R.Top, &bmp);
}

} // namespace vd
