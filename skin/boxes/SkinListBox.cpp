/*
 * Builds the skinned list box: a frame control with three caption buttons that owns a TskListBox
 * and creates skinned scroll bars on demand. Setters pass their values to the inner list and then
 * call UpdateScrollBars. It reads the inner window's own scroll range and shows, sets or frees the
 * skin bars, and AdjustListRect places the bars and the list inside the default or skinned client
 * area. The inner list calls back through the ListBox hooks. ChangeSkinData keeps a copy of the
 * record and sets the item height and bar names, and FInChangeSkinData holds back text measuring
 * until the layout is done.
 */
#include "skin/boxes/SkinListBox.h"

#include "platform/gfx/Gdi.h"
#include "platform/vcl/FontFaces.h"
#include "platform/vcl/PropValue.h"
#include "platform/vcl/PropertyTable.h"
#include "skin/boxes/BoxPaint.h"
#include "skin/controls/SkinKeptRecord.h"
#include "skin/controls/SkinPaint.h"
#include "skin/controls/SkinScrollBar.h"
#include "skin/core/SkinCompose.h"
#include "skin/core/SkinData.h"
#include "skin/core/SkinGdi.h"
#include "skin/core/SkinGeometry.h"
#include "skin/core/SkinGlyphs.h"
#include "skin/store/SkinBitmap.h"
#include "skin/store/SkinControlRecords.h"
#include "skin/store/SkinWindowRecords.h"

#include <algorithm>

namespace vd {

namespace {

// An empty string passes this test, so callers check for it separately.
bool AllDigits(const String& s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

// At most 10 entries are read. An empty, non-digit or 10-or-more-character entry gives 0, so
// positions stay aligned: "40","x","120" gives 40, 0, 120. The length limit keeps stoi within int
// range.
std::vector<int> ParseTabWidths(const TStrings& TabWidths) {
    std::vector<int> stops;
    const int n = std::min(TabWidths.Count(), 10);
    for (int i = 0; i < n; ++i) {
        const String s = TabWidths.Strings(i);
        int v = 0;
        if (!s.empty() && AllDigits(s) && s.size() < 10) v = std::stoi(s);
        stops.push_back(v);
    }
    return stops;
}

// The skinned list box.

TskSkinCustomListBox::TskSkinCustomListBox(TComponent* AOwner, const TInnerListFactory& MakeInner)
    : TskButtonBox(AOwner, 3, // up, down and check: up and down repeat unless their event is set
                   {.Repaint = [this] { Repaint(); },
                    .Repeats = [this](int I) { return I != 2 && !CaptionButtonEvent(I); },
                    .Step = [this](int I) { CaptionButtonStep(I); },
                    .Released = [this](int I, bool Over) { CaptionButtonUp(I, Over); }}) {
    // FForceBackground and FDrawBackground are set here for the base control's background
    // handling.
    FControlStyle = csAcceptsControls | csCaptureMouse | csClickEvents | csOpaque | csDoubleClicks;
    FForceBackground = true;
    FDrawBackground = false;
    SetDefaultFace(FDefaultCaptionFont);
    // The caption font shows only while unskinned in caption mode, so only then does a change
    // repaint.
    FDefaultCaptionFont.OnChange = [this](TObject*) {
        if (FSkinIndex == -1 && FCaptionMode) Repaint();
    };
    SetDefaultFace(FFont);
    FFont.SetColor(clWindowText);
    SetSkinDataName("listbox");
    SetBounds(0, 0, 120, 120);
    // A factory lets a subclass supply its own inner list. OwnerList is set before the list gets a
    // parent, so hooks fired while its window is made reach this control.
    FListBox = MakeInner ? MakeInner(this) : new TskListBox(this);
    FListBox->OwnerList = this;
    FListBox->SetItemHeight(FDefaultItemHeight);
    FListBox->SetParent(this);
    FListBox->SetVisible(true);
    AdjustListRect();
}

TskSkinCustomListBox::~TskSkinCustomListBox() {
    // The repeat timer stops first, so no caption-button step fires during teardown.
    KillButtonTimer();
    // The inner list goes after this object: it no longer calls back.
    if (FListBox) FListBox->OwnerList = nullptr;
    Destroying();
}

void TskSkinCustomListBox::Notification(TComponent* AComponent, TOperation Operation) {
    TskSkinCustomControl::Notification(AComponent, Operation);
    if (Operation != opRemove) return;
    // Components freed elsewhere clear their pointers, so later calls find no bar or list.
    if (AComponent == FVScrollBar) FVScrollBar = nullptr;
    if (AComponent == FHScrollBar) FHScrollBar = nullptr;
    if (AComponent == FListBox) FListBox = nullptr;
}

void TskSkinCustomListBox::CreateParams(TCreateParams& Params) {
    TskSkinCustomControl::CreateParams(Params);
    // Without the redraw class styles, resizing does not repaint everything; WM_SIZE in Dispatch
    // lays the children out again.
    Params.ClassStyle &= ~(CS_HREDRAW | CS_VREDRAW);
}

void TskSkinCustomListBox::SetItems(const TStrings& Value) {
    FListBox->Items().Assign(Value);
    UpdateScrollBars();
}

void TskSkinCustomListBox::SetTopIndex(int Value) {
    FListBox->SetTopIndex(Value);
    UpdateScrollBars();
}

void TskSkinCustomListBox::Clear() {
    FListBox->Clear();
    UpdateScrollBars();
}

void TskSkinCustomListBox::SetSorted(bool Value) {
    // The vertical bar is dropped before sorting and rebuilt from the list's new range.
    HideVScrollBar();
    FListBox->SetSorted(Value);
    UpdateScrollBars();
}

void TskSkinCustomListBox::SetColumns(int Value) {
    FListBox->SetColumns(Value);
    UpdateScrollBars();
}

void TskSkinCustomListBox::SetTabWidths(const TStrings& Value) {
    FTabWidths.Assign(Value);
    // The list is invalidated only when any tab widths are given.
    if (FTabWidths.Count() > 0) FListBox->Invalidate();
}

void TskSkinCustomListBox::SetHorizontalExtent(bool Value) {
    FHorizontalExtent = Value;
    UpdateScrollBars();
}

void TskSkinCustomListBox::SetRowCount(int Value) {
    FRowCount = Value;
    // A RowCount of 0 leaves the height free; otherwise the height fits exactly that many rows.
    if (Value != 0) SetHeight(RowCountHeight(Value));
    UpdateScrollBars();
}

void TskSkinCustomListBox::SetImages(TCustomImageList* Value) {
    FImages = Value;
    FListBox->Repaint();
}

void TskSkinCustomListBox::SetImageIndex(int Value) {
    FImageIndex = Value;
    FListBox->Repaint();
}

void TskSkinCustomListBox::SetDefaultItemHeight(int Value) {
    FDefaultItemHeight = Value;
    // While skinned with the skin item height on, ChangeSkinData sets the item height instead.
    if (FSkinIndex == -1 || !FUseSkinItemHeight) FListBox->SetItemHeight(Value);
}

void TskSkinCustomListBox::SetDefaultCaptionHeight(int Value) {
    FDefaultCaptionHeight = Value;
    if (FSkinIndex == -1 && FCaptionMode) {
        AdjustListRect();
        Repaint();
    }
}

void TskSkinCustomListBox::SetCaptionMode(bool Value) {
    FCaptionMode = Value;
    if (FSkinIndex == -1) {
        AdjustListRect();
        Repaint();
    }
}

void TskSkinCustomListBox::SetGlyph(const TBitmap& Value) {
    FGlyph.Assign(Value);
    Repaint();
}

void TskSkinCustomListBox::SetNumGlyphs(int Value) {
    if (Value == FNumGlyphs) return;
    FNumGlyphs = Value;
    Repaint();
}

void TskSkinCustomListBox::SetSpacing(int Value) {
    if (Value == FSpacing) return;
    FSpacing = Value;
    Repaint();
}

void TskSkinCustomListBox::SetAlignment(TAlignment Value) {
    if (Value == FAlignment) return;
    FAlignment = Value;
    if (FCaptionMode) Repaint();
}

void TskSkinCustomListBox::DefaultFontChanged() {
    if (FSkinIndex == -1) FFont.Assign(FDefaultFont);
}

void TskSkinCustomListBox::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    TskSkinCustomControl::SetBounds(ALeft, ATop, AWidth, AHeight);
    if (FSkinIndex == -1) Repaint();
}

int TskSkinCustomListBox::RowCountHeight(int N) {
    const int ih = FListBox->ItemHeight();
    // Example, unskinned: 5 rows of 16 plus 4 for the border plus a 20-pixel caption gives 104.
    // Skinned, the frame's vertical margins (skinrect height minus clientrect height) replace the
    // 4 and the caption. A horizontal bar adds its height in both cases.
    int h = FSkinIndex == -1 ? N * ih + 4 + (FCaptionMode ? FDefaultCaptionHeight : 0)
                             : N * ih + FFace.skinrect.Height() - FFace.clientrect.Height();
    if (FHScrollBar) h += FHScrollBar->Height();
    return h;
}

void TskSkinCustomListBox::AdjustListRect() {
    if (!FListBox) return;
    const bool skinned = FSkinIndex != -1;
    // Unskinned, the list starts below the caption in caption mode and 1 pixel down otherwise.
    const int c = !skinned ? (FCaptionMode ? FDefaultCaptionHeight : 1) : 0;
    // The list's bounds are the inner list's own; only the client piece at this size is worked out.
    TRect sc, list;
    // The skin client area grows with the control. Example: skinrect 100x100 with clientrect
    // (5,5,95,95) in a 150x200 control gives (5,5,145,195).
    if (skinned)
        sc = {FFace.clientrect.Left, FFace.clientrect.Top,
              FFace.clientrect.Right + Width() - FFace.skinrect.Width(),
              FFace.clientrect.Bottom + Height() - FFace.skinrect.Height()};
    const int cols = Columns();
    int hb = 0;
    // A horizontal bar exists only in single-column mode; hb is the height it takes from the
    // bottom.
    if (cols == 0 && FHScrollBar) {
        if (!skinned) {
            FHScrollBar->SetBounds(1, Height() - 20, Width() - 2, 19);
            hb = FHScrollBar->Height() - 1;
        } else {
            FHScrollBar->SetBounds(sc.Left, sc.Bottom - FHScrollBar->Height(), sc.Width(),
                                   FHScrollBar->Height());
            hb = FHScrollBar->Height();
        }
    }
    if (FVScrollBar) {
        TskSkinScrollBar* v = FVScrollBar;
        // In multi-column mode FVScrollBar was made horizontal, so it lies along the bottom
        // instead of the right edge.
        if (!skinned && cols == 0) {
            v->SetBounds(Width() - 20, c, 19, Height() - 1 - c - hb);
            list = {2, c + 1, v->Left(), Height() - 2 - hb};
        } else if (!skinned) {
            v->SetBounds(1, Height() - 20, Width() - 2, 19);
            list = {2, c + 1, Width() - 2, v->Top()};
        } else if (cols == 0) {
            v->SetBounds(sc.Right - v->Width(), sc.Top, v->Width(), sc.Height() - hb);
            list = {sc.Left, sc.Top, sc.Right - v->Width(), sc.Bottom - hb};
        } else {
            v->SetBounds(sc.Left, sc.Bottom - v->Height(), sc.Width(), v->Height());
            list = {sc.Left, sc.Top, sc.Right, sc.Bottom - v->Height()};
        }
    } else {
        list = !skinned ? TRect{2, c + 1, Width() - 2, Height() - 2 - hb}
                        : TRect{sc.Left, sc.Top, sc.Right, sc.Bottom - hb};
    }
    FListBox->SetBoundsRect(list);
}

void TskSkinCustomListBox::SkinScrollBarNames() {
    const bool skinned = FSkinIndex != -1;
    if (FVScrollBar) {
        // Unskinned bars get an empty name. Skinned, the vertical bar uses the vertical bar record
        // in single-column mode and the horizontal one when it runs across.
        FVScrollBar->SetSkinDataName(!skinned         ? String()
                                     : Columns() == 0 ? Record().vscrollbarname
                                                      : Record().hscrollbarname);
        FVScrollBar->SetSkinData(FSkinData);
    }
    if (FHScrollBar) {
        if (!skinned) {
            FHScrollBar->SetSkinDataName("");
            if (FVScrollBar) {
                FHScrollBar->SetBothMarkerWidth(19);
                FHScrollBar->SetBoth(true);
            }
        } else if (FVScrollBar) {
            FHScrollBar->BothSkinDataName = Record().bothhscrollbarname;
            FHScrollBar->SetSkinDataName(Record().bothhscrollbarname);
            FHScrollBar->SetBoth(true);
        } else {
            FHScrollBar->BothSkinDataName = Record().hscrollbarname;
            FHScrollBar->SetSkinDataName(Record().hscrollbarname);
            FHScrollBar->SetBoth(false);
        }
        FHScrollBar->SetSkinData(FSkinData);
    }
}

void TskSkinCustomListBox::ShowVScrollBar() {
    // Does nothing if the bar already exists, so UpdateScrollBars can call this on every pass.
    if (FVScrollBar) return;
    auto* v = new TskSkinScrollBar(this);
    FVScrollBar = v;
    v->SetKind(Columns() == 0 ? sbVertical : sbHorizontal);
    v->SetBounds(0, 0, 20, 100);
    // A placeholder range, replaced by UpdateScrollBars right after.
    v->SetRange({.Min = 0, .Max = 100, .Position = 0, .PageSize = 0});
    v->OnChange = [this](TObject*) {
        if (!FVScrollBar || !FListBox) return;
        // Moving the bar scrolls the inner list by a thumb-position message, vertical in
        // single-column mode and horizontal across columns.
        SendMessage(FListBox->Handle(), Columns() == 0 ? WM_VSCROLL : WM_HSCROLL,
                    MakeScrollWParam(SB_THUMBPOSITION, FVScrollBar->Position()), 0);
    };
    SkinScrollBarNames();
    v->SetParent(this);
    AdjustListRect();
    v->SetVisible(true);
    Repaint();
}

void TskSkinCustomListBox::ShowHScrollBar() {
    if (FHScrollBar) return;
    auto* h = new TskSkinScrollBar(this);
    FHScrollBar = h;
    h->SetKind(sbHorizontal);
    h->OnChange = [this](TObject*) {
        if (!FHScrollBar || !FListBox) return;
        // Horizontal scrolling is done by the inner list's HorizontalOffset when it paints, not by
        // its window scroll.
        FListBox->HorizontalOffset = FHScrollBar->Position();
        FListBox->Repaint();
    };
    SkinScrollBarNames();
    h->SetParent(this);
    h->SetVisible(true);
    AdjustListRect();
    Repaint();
}

void TskSkinCustomListBox::HideVScrollBar() {
    if (!FVScrollBar) return;
    TskSkinScrollBar* v = FVScrollBar;
    // The pointer is cleared before the bar is freed, so its OnChange and Notification find no
    // bar.
    FVScrollBar = nullptr;
    v->SetVisible(false);
    v->Free();
    AdjustListRect();
}

void TskSkinCustomListBox::HideHScrollBar() {
    if (!FHScrollBar) return;
    // The offset returns to 0, so the text is no longer shifted once the bar is gone.
    FListBox->HorizontalOffset = 0;
    TskSkinScrollBar* h = FHScrollBar;
    FHScrollBar = nullptr;
    h->SetVisible(false);
    h->Free();
    AdjustListRect();
    FListBox->Repaint();
}

void TskSkinCustomListBox::UpdateScrollBars() {
    // The scroll range is read from the inner window, so nothing happens before it exists.
    if (!FListBox || !FListBox->HandleAllocated()) return;
    HWND lb = FListBox->WindowHandle();
    const int ih = std::max(1, FListBox->ItemHeight());
    const int count = FListBox->Count();
    if (Columns() == 0) {
        // Text is not measured during ChangeSkinData; ChangeSkinData calls this again after the
        // layout is done.
        if (FHorizontalExtent && !FInChangeSkinData) {
            TCanvas& c = FListBox->Canvas();
            const int w = WidestItemText(c);
            const int t = TextAreaWidth();
            // Example: widest text 300 in a text area of 200 gives a bar range of 0..300 with page
            // 200. Each step is the width of "0", at least 1.
            if (t < w) {
                ShowHScrollBar();
                FHScrollBar->SetRange(
                    {.Min = 0, .Max = w, .Position = FHScrollBar->Position(), .PageSize = t});
                const int step = std::max(1, c.TextWidth("0"));
                FHScrollBar->SetSmallChange(step);
                FHScrollBar->SetLargeChange(step);
            } else {
                HideHScrollBar();
            }
        } else {
            HideHScrollBar();
        }
        // When RowCount equals the item count every row fits, so no vertical bar is shown.
        if (!(FRowCount > 0 && count == FRowCount)) {
            int mn = 0, mx = 0;
            GetScrollRange(lb, SB_VERT, &mn, &mx);
            const int pos = GetScrollPos(lb, SB_VERT);
            const int v = FListBox->Height() / ih;
            // The bar shows only for a real range that holds the position and when fewer whole
            // rows fit than there are items. Example: height 100 and item height 16 give 6 rows;
            // 20 items show the bar with page 6.
            if (mn < mx && mx >= pos && v < count) {
                ShowVScrollBar();
                FVScrollBar->SetRange({.Min = mn, .Max = mx, .Position = pos, .PageSize = v});
                FVScrollBar->SetLargeChange(std::max(1, v));
                // Returning here skips the hide at the end.
                return;
            }
        }
    } else {
        int mn = 0, mx = 0;
        GetScrollRange(lb, SB_HORZ, &mn, &mx);
        const int pos = GetScrollPos(lb, SB_HORZ);
        // Across columns, the bar shows when the window reports a horizontal range and the rows
        // that fit, times the columns, hold fewer items than the list has.
        if (mn < mx && mx >= pos && mx >= Columns() && (FListBox->Height() / ih) * Columns() < count) {
            ShowVScrollBar();
            FVScrollBar->SetRange({.Min = mn, .Max = mx, .Position = pos, .PageSize = Columns()});
            return;
        }
    }
    // Reached whenever no vertical bar is needed.
    HideVScrollBar();
}

void TskSkinCustomListBox::GetSkinData() {
    TskSkinCustomControl::GetSkinData();
    // A copy of the found record is kept; unskinned, null is passed.
    KeepFound(FSkinIndex != -1 ? SkinRecord() : nullptr);
}

void TskSkinCustomListBox::KeepFound(const TskDataSkinControl* Found) {
    KeepRecord(Found, FRecord);
}

TskButtonPictures TskSkinCustomListBox::CaptionPictures(int I) const {
    const TskDataSkinListBox& r = Record();
    switch (I) {
    case 0:
        return {r.upbuttonrect, r.activeupbuttonrect, r.downupbuttonrect};
    case 1:
        return {r.downbuttonrect, r.activedownbuttonrect, r.downdownbuttonrect};
    default:
        return {r.checkbuttonrect, r.activecheckbuttonrect, r.downcheckbuttonrect};
    }
}

void TskSkinCustomListBox::ChangeSkinData() {
    TskSkinCustomControl::ChangeSkinData();
    FInChangeSkinData = true;
    if (FSkinIndex == -1) {
        FListBox->SetItemHeight(FDefaultItemHeight);
        FFont.Assign(FDefaultFont);
    } else if (FUseSkinItemHeight && Record().itemrect.Height() > 0) {
        FListBox->SetItemHeight(Record().itemrect.Height());
    }
    SkinScrollBarNames();
    // The frame's margins may differ in the new skin, so a fixed row count is turned into a height
    // again.
    if (FRowCount != 0) SetHeight(RowCountHeight(FRowCount));
    AdjustListRect();
    FInChangeSkinData = false;
    UpdateScrollBars();
    FListBox->Repaint();
}

// Items.

int TskSkinCustomListBox::WidestItemText(TCanvas& c) {
    // Measures with the font the items are drawn in: the skin font while skinned and in use, or
    // the list's font.
    if (FSkinIndex != -1 && FUseSkinFont) {
        SetSkinFontFace(c.Font(), Record());
    } else {
        c.Font().Assign(FListBox->Font());
    }
    int w = 0;
    for (int i = 0; i < FListBox->Count(); ++i)
        w = std::max(w, GetItemTextWidth(i, c));
    return w;
}

int TskSkinCustomListBox::TextAreaWidth() const {
    // Skinned, the item rect's margins around its text rect are taken from the list's width; an
    // image list takes away its width plus 4.
    int t = FSkinIndex == -1 ? FListBox->Width() - 4
                             : FListBox->Width() + Record().itemtextrect.Width() - Record().itemrect.Width();
    if (FImages) t -= FImages->Width() + 4;
    return t;
}

int TskSkinCustomListBox::WidthForItems() {
    // The frame, margins and scroll bar around the text stay as they are; the text area grows.
    TBitmap measure(1, 1); // the list may have no window yet to draw on
    // Example: widest text 180 in a control 150 wide with a text area of 120 gives 210.
    return WidestItemText(measure.Canvas()) + Width() - TextAreaWidth();
}

int TskSkinCustomListBox::GetItemTextWidth(int Index, TCanvas& Canvas) {
    return Canvas.TextWidth(Items().Strings(Index));
}

void TskSkinCustomListBox::Dispatch(TMessage& Message) {
    // The base control handles the message first; on WM_SIZE the list and bars are laid out again
    // for the new size.
    TskButtonBox::Dispatch(Message);
    if (Message.Msg == WM_SIZE) {
        AdjustListRect();
        UpdateScrollBars();
        if (FVScrollBar) FVScrollBar->Repaint();
    } else if (Message.Msg == CM_TEXTCHANGED && FCaptionMode) {
        Repaint();
    }
}

// Hooks: each fires the matching event with this control as the sender.

void TskSkinCustomListBox::ListBoxMouseDown(TMouseButton MouseButton, TShiftState Shift, int X, int Y) {
    if (OnListBoxMouseDown) OnListBoxMouseDown(this, MouseButton, Shift, X, Y);
}
void TskSkinCustomListBox::ListBoxMouseMove(TShiftState Shift, int X, int Y) {
    if (OnListBoxMouseMove) OnListBoxMouseMove(this, Shift, X, Y);
}
void TskSkinCustomListBox::ListBoxMouseUp(TMouseButton MouseButton, TShiftState Shift, int X, int Y) {
    if (OnListBoxMouseUp) OnListBoxMouseUp(this, MouseButton, Shift, X, Y);
}
void TskSkinCustomListBox::ListBoxClick() {
    if (OnListBoxClick) OnListBoxClick(this);
}
void TskSkinCustomListBox::ListBoxDblClick() {
    if (OnListBoxDblClick) OnListBoxDblClick(this);
}
void TskSkinCustomListBox::ListBoxKeyDown(Word& Key, TShiftState Shift) {
    if (OnListBoxKeyDown) OnListBoxKeyDown(this, Key, Shift);
}
void TskSkinCustomListBox::ListBoxKeyUp(Word& Key, TShiftState Shift) {
    if (OnListBoxKeyUp) OnListBoxKeyUp(this, Key, Shift);
}
void TskSkinCustomListBox::ListBoxKeyPress(TKeyChar& Key) {
    if (OnListBoxKeyPress) OnListBoxKeyPress(this, Key);
}

} // namespace vd
