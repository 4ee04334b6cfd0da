/*
 * Turns a skinned panel into a tool bar: it centres plain children vertically and passes flat
 * style, skin, image changes and captions on to its speed buttons and bevels. With CanScroll set,
 * content wider than the bar becomes a horizontally scrolled strip with two arrow buttons in the
 * non-client area. SetBounds measures how much the bar grew and calls UpdateScrollRange, which
 * decides the range and whether ShowButtons is needed. ShowButtons forces a frame recalculation,
 * and WndProc's WM_NCCALCSIZE then takes ButtonSize pixels off each side. Presses on the strips go
 * through NcMessage and start a timer, and every WM_TIMER calls ScrollStep, which moves all
 * children by the change between FPosition and FLastPosition.
 */
#include "skin/controls/SkinToolBar.h"

#include "platform/gfx/Gdi.h"
#include "platform/vcl/ImageList.h"
#include "platform/win/MouseMessage.h"
#include "skin/controls/SkinBevel.h"
#include "skin/controls/SkinPaint.h"
#include "skin/controls/SkinSpeedButton.h"
#include "skin/core/SkinCompose.h"
#include "skin/core/SkinData.h"
#include "skin/core/SkinGeometry.h"
#include "skin/core/SkinGlyphs.h"
#include "skin/store/SkinBitmap.h"
#include "skin/store/SkinControlRecords.h"

#include <algorithm>

namespace vd {

// The result is H centred in the bar's adjusted client rect. For example, with r.Top 2, r.Height()
// 21 and H 16, the result is 2 + 10 - 8 = 4.
int SkinToolBarTop(const TControl* control, int Top, int H) {
    auto* bar = dynamic_cast<TskSkinToolBar*>(control->Parent());
    if (!bar || !bar->AdjustControls()) return Top;
    const TRect r = GetAdjustedClientRect(bar);
    return r.Top + r.Height() / 2 - H / 2;
}

// The record name is "toolpanel", and the bar starts 25 pixels high with no bevel border.
TskSkinToolBar::TskSkinToolBar(TComponent* AOwner) : TskSkinPanel(AOwner) {
    FForceBackground = false;
    SetSkinDataName("toolpanel");
    FDefaultHeight = 0;
    SetHeight(25);
    SetBorderStyle(bvNone);
}

// Only speed buttons that are children now are changed; other children keep their style.
void TskSkinToolBar::SetFlat(bool Value) {
    FFlat = Value;
    for (int i = 0; i < ControlCount(); ++i)
        if (auto* b = dynamic_cast<TskSkinSpeedButton*>(Controls(i))) b->SetFlat(Value);
}

// The buttons are repainted so they draw from the new list; the hot and disabled setters below
// only store their list.
void TskSkinToolBar::SetImages(TCustomImageList* Value) {
    FImages = Value;
    for (int i = 0; i < ControlCount(); ++i)
        if (auto* b = dynamic_cast<TskSkinSpeedButton*>(Controls(i))) b->Repaint();
}

void TskSkinToolBar::SetHotImages(TCustomImageList* Value) {
    FHotImages = Value;
}

void TskSkinToolBar::SetDisabledImages(TCustomImageList* Value) {
    FDisabledImages = Value;
}

// Buttons switch captions only under AutoShowHideCaptions, and the width swaps only when both
// widths are non-zero.
void TskSkinToolBar::SetShowCaptions(bool Value) {
    if (Value == FShowCaptions) return;
    FShowCaptions = Value;
    if (AutoShowHideCaptions)
        for (int i = 0; i < ControlCount(); ++i)
            if (auto* b = dynamic_cast<TskSkinSpeedButton*>(Controls(i))) b->SetShowCaption(Value);
    if (WidthWithCaptions != 0 && WidthWithoutCaptions != 0)
        SetWidth(Value ? WidthWithCaptions : WidthWithoutCaptions);
}

// The panel takes the skin first; then each speed button and bevel child gets the same skin, and
// other children are left alone.
void TskSkinToolBar::SetSkinData(TskSkinData* Value) {
    TskSkinPanel::SetSkinData(Value);
    for (int i = 0; i < ControlCount(); ++i) {
        TControl* c = Controls(i);
        if (auto* g = dynamic_cast<TskSkinSpeedButton*>(c))
            g->SetSkinData(Value);
        else if (auto* b = dynamic_cast<TskSkinBevel*>(c))
            b->SetSkinData(Value);
    }
}

// oldWidth is taken before the base call so that the growth can be measured afterwards.
void TskSkinToolBar::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    const int oldWidth = Width();
    TskSkinPanel::SetBounds(ALeft, ATop, AWidth, AHeight);
    if (FAdjustControls)
        for (int i = 0; i < ControlCount(); ++i) {
            TControl* c = Controls(i);
            // Re-applies each child's present bounds so that the child's own SetBounds runs again
            // against the new bar size.
            c->SetBounds(c->Left(), c->Top(), c->Width(), c->Height());
        }
    if (FAdjustControls) CenterControls();
    if (!CanScroll) return;
    // Growth counts only when the bar widened from a non-zero width: 200 to 260 gives 60, while a
    // shrink or the first sizing gives 0. UpdateScrollRange uses it to pull scrolled content back.
    FGrowth = Width() > oldWidth && oldWidth != 0 ? Width() - oldWidth : 0;
    UpdateScrollRange();
    // Centred again because showing or hiding the buttons changes the Top and Bottom of the
    // adjusted client rect.
    CenterControls();
}

void TskSkinToolBar::CenterControls() {
    const TRect r = GetAdjustedClientRect(this);
    for (int i = 0; i < ControlCount(); ++i) {
        TControl* c = Controls(i);
        // Skinned controls of both kinds and aligned children keep their own vertical placement.
        if (dynamic_cast<TskSkinControl*>(c) || dynamic_cast<TskGraphicSkinControl*>(c)) continue;
        if (c->Align() != alNone) continue;
        c->SetTop(r.Top + r.Height() / 2 - c->Height() / 2);
    }
}

void TskSkinToolBar::SetScrollOffset(int Value) {
    if (Value >= 0) FScrollOffset = Value;
}

void TskSkinToolBar::SetScrollTimerInterval(int Value) {
    if (Value > 0) FScrollTimerInterval = Value;
}

void TskSkinToolBar::GetSkinData() {
    TskSkinPanel::GetSkinData();
    // The old record is dropped first so that a skin without "resizebutton", or no skin at all,
    // leaves the buttons on their plain drawing.
    FResizeButton.reset();
    if (FSkinIndex == -1) return;
    const int i = FSkinData->IndexOfControlRecord("resizebutton");
    // Used only when it really is a button record with a picture; else the plain buttons.
    auto* r = i == -1 ? nullptr : dynamic_cast<const TskDataSkinButtonControl*>(FSkinData->ControlRecord(i));
    if (r && FSkinData->ActivePicture(r->pictureindex)) FResizeButton = *r;
}

void TskSkinToolBar::AdjustClientRect(TRect& Rect) {
    TskSkinPanel::AdjustClientRect(Rect);
    // With the buttons hidden, the panel's rect stands as it is.
    if (!FButtons[0].Visible) return;
    const int cw = ClientWidth(), ch = ClientHeight();
    // The rect starts at -FPosition and is at least as wide as the scroll range, so aligned
    // children lay out in scrolled coordinates. For example, with FPosition 40, FScrollMax 300 and
    // a client width of 176, the rect runs from -40 to 260.
    Rect = {-FPosition, 0, -FPosition + std::max(FScrollMax, cw), ch};
    // Unskinned or at design time the rect is inset one pixel at top and bottom. Otherwise it
    // takes the skin's client rows, except for a borderless face of resize kind 1, which keeps
    // rows 0 to ch.
    if (FSkinIndex == -1 || Designing()) {
        Rect.Top = 1;
        Rect.Bottom = ch - 1;
    } else if (!(FBorderStyle == bvNone && FFace.SkinResizeKind == 1)) {
        Rect.Top = FFace.CurClientRect.Top;
        Rect.Bottom = FFace.CurClientRect.Bottom;
    }
}

// A positive D moves every child left; a negative one moves them right. Zero returns without a
// repaint.
void TskSkinToolBar::ScrollContent(int D) {
    if (D == 0) return;
    for (int i = 0; i < ControlCount(); ++i) {
        TControl* c = Controls(i);
        c->SetBounds(c->Left() - D, c->Top(), c->Width(), c->Height());
    }
    Repaint();
}

void TskSkinToolBar::ShowButtons(bool Show) {
    if (FButtons[0].Visible == Show) return;
    FButtons[0].Visible = FButtons[1].Visible = Show;
    // The non-client strips change: the client area is computed again.
    if (HandleAllocated())
        SetWindowPos(WindowHandle(), nullptr, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    // The rects are in window coordinates and cover the full height, one at each outer edge.
    FButtons[0].R = {0, 0, ButtonSize, Height()};
    FButtons[1].R = {Width() - ButtonSize, 0, Width(), Height()};
}

void TskSkinToolBar::CreateControlSkinImage(TBitmap& Bitmap) {
    // Only a shown-button bar with a three-part picture face (resize kind 2) is drawn differently
    // here.
    if (!ScrollButtonsShown() || FFace.SkinResizeKind != 2 || !FFace.HasPicture()) {
        TskSkinPanel::CreateControlSkinImage(Bitmap);
        return;
    }
    const TRect& s = FFace.skinrect;
    TskBitmap face;
    // Only the face's middle is laid across the whole width, so the end caps do not sit under
    // content that runs past the edges. The right cap width is the skin width minus
    // righttoppoint.X.
    ComposeHorzSkinPictureMiddleOnly(FFace.lefttoppoint.X, s.Width() - FFace.righttoppoint.X, face,
                                     FFace.stretcheffect, Width(), s, *FFace.SkinBitmap);
    DrawSkin(Bitmap.Canvas(), 0, 0, face);
}

void TskSkinToolBar::UpdateScrollRange() {
    // An unsized bar has no range to work out yet.
    if (Width() == 0) return;
    int e = 0;
    for (int i = 0; i < ControlCount(); ++i)
        if (Controls(i)->Visible()) e = std::max(e, Controls(i)->Left() + Controls(i)->Width());
    if (e != 0 && ClientWidth() < e + FPosition) {
        ShowButtons(true);
        // m is the last pixel index of the content.
        const int m = e + FPosition - 1;
        const int cw = ClientWidth();
        // The bar widened while scrolled, and the content now ends inside the client: scroll back
        // by the growth, capped at FPosition. For example, with FPosition 30, growth 50, e 150 and
        // cw 170, the growth becomes 30, FPosition becomes 0 and the children move right by 30.
        if (FPosition >= 1 && e < cw && FGrowth >= 1) {
            FGrowth = std::min(FGrowth, FPosition);
            FScrollMax = m;
            FPosition -= FGrowth;
            FScrollPage = cw;
            ScrollContent(-FGrowth);
            FLastPosition = FPosition;
            return;
        }
        // The content shrank with no growth and now ends inside the client: FPosition drops by cw
        // - e, so the right edge lands on the client edge. For example, with e 150 and cw 170, the
        // children shift right by 20.
        if (FGrowth == 0 && m < FScrollMax && FPosition >= 1 && e < cw) {
            FScrollMax = m;
            FPosition += e - cw;
            FScrollPage = cw;
            ScrollContent(e - cw);
        } else {
            FScrollMax = m;
            FScrollPage = cw;
        }
        FLastPosition = FPosition;
        FGrowth = 0;
        return;
    }
    // Everything fits again: the children go back to their unscrolled places, all scroll state is
    // zeroed and the buttons hide.
    if (FPosition > 0) ScrollContent(-FPosition);
    FGrowth = FScrollMax = FPosition = FScrollPage = FLastPosition = 0;
    ShowButtons(false);
}

void TskSkinToolBar::ScrollStep(int Direction) {
    // With a zero ScrollOffset, one step is a whole client width.
    const int step = FScrollOffset != 0 ? FScrollOffset : ClientWidth();
    // Direction 1 lowers FPosition, which shows content further left, and stops at 0. Any other
    // direction raises it up to FScrollMax - FScrollPage + 1, the start of the last page; for
    // example, 299 - 176 + 1 = 124.
    if (Direction == 1)
        FPosition = std::max(0, FPosition - step);
    else
        FPosition = std::min(FPosition + step, FScrollMax - FScrollPage + 1);
    // An unchanged position means an end was reached, so holding a button stops there and the
    // timer ends.
    if (FPosition == FLastPosition) {
        StopScrollTimer();
        return;
    }
    ScrollContent(FPosition - FLastPosition);
    FLastPosition = FPosition;
}

void TskSkinToolBar::StartScrollTimer() {
    // The old timer is killed first so that a restart never leaves two timers running.
    KillTimer(Handle(), 1);
    SetTimer(Handle(), 1, unsigned(FScrollTimerInterval));
}

void TskSkinToolBar::StopScrollTimer() {
    if (HandleAllocated()) KillTimer(WindowHandle(), 1);
    // The mode is cleared even without a handle, so a later WM_TIMER takes no step.
    FScrollMode = 0;
}

void TskSkinToolBar::DrawScrollButton(TCanvas& c, int Index) {
    const ScrollButton& b = FButtons[Index];
    const int w = b.R.Width(), h = b.R.Height();
    // The button is drawn into its own bitmap at the origin, so the rects here are local.
    TRect inner{0, 0, w, h};
    TColor arrow = clBtnText;
    // The button counts as pressed when it is held with the mouse over it, or simply hovered under
    // HotScroll.
    const bool pressed = (b.Down && b.MouseIn) || (b.MouseIn && HotScroll);
    GetSkinData();
    if (FResizeButton) {
        const TskDataSkinButtonControl* r = &*FResizeButton;
        TRect src = r->skinrect;
        arrow = r->fontcolor;
        // The down picture takes priority when pressed, then the active one when hovered, and the
        // font colour follows the chosen picture.
        if (!IsEmptySkinRect(r->downskinrect) && pressed) {
            src = r->downskinrect;
            arrow = r->downfontcolor;
        } else if (b.MouseIn && !IsEmptySkinRect(r->activeskinrect)) {
            src = r->activeskinrect;
            arrow = r->activefontcolor;
        }
        const TskSkinCorners old{r->lefttoppoint, r->righttoppoint, r->leftbottompoint, r->rightbottompoint,
                                 r->clientrect};
        TskBitmap face;
        // The record's picture is fitted to the button size by moving its right and bottom
        // corners.
        ComposeSkinPicture(
            old, FitSkinCorners(old, src, w, h), face, *FSkinData->ActivePicture(r->pictureindex), src, w, h,
            true, {r->leftstretch, r->topstretch, r->rightstretch, r->bottomstretch}, r->stretcheffect);
        DrawSkin(c, 0, 0, face);
    } else {
        // Without a record, the button is a framed box, and the arrow is drawn inside a one-pixel
        // inset.
        FrameAndFill(c, inner, pressed || b.MouseIn ? clskNavy : clBtnShadow,
                     pressed     ? clskPressedFill
                     : b.MouseIn ? clskHotFill
                                 : clBtnFace);
        inner = {1, 1, w - 1, h - 1};
    }
    DrawArrowGlyph(c.Handle(), inner, arrow, Index == 0 ? 1 : 2);
}

void TskSkinToolBar::PaintScrollButtons() {
    if (!CanScroll || !FButtons[0].Visible || !HandleAllocated()) return;
    // The window DC is used because the buttons lie outside the client area.
    HDC dc = GetWindowDC(WindowHandle());
    for (int i = 0; i < 2; ++i) {
        const TRect& r = FButtons[i].R;
        // A zero-sized rect is skipped, since there would be no bitmap to draw into.
        if (r.Width() <= 0 || r.Height() <= 0) continue;
        TBitmap b(r.Width(), r.Height());
        DrawScrollButton(b.Canvas(), i);
        BitBlt(dc, r.Left, r.Top, r.Width(), r.Height(), b.Canvas().Handle(), 0, 0, SRCCOPY);
    }
    ReleaseDC(WindowHandle(), dc);
}

// Only a visible hovered button is unhovered. A running hot-scroll stops with it, and there is one
// repaint at the end.
void TskSkinToolBar::ClearHot() {
    bool cleared = false;
    for (ScrollButton& b : FButtons)
        if (b.MouseIn && b.Visible) {
            if (FScrollMode != 0) StopScrollTimer();
            b.MouseIn = false;
            cleared = true;
        }
    if (cleared) PaintScrollButtons();
}

// Returns true only when the message is fully handled and must not reach the panel.
bool TskSkinToolBar::NcMessage(TMessage& Message) {
    const int hit = int(Message.WParam);
    switch (Message.Msg) {
    case WM_NCHITTEST: {
        if (Designing()) return false;
        const TPoint screen = TMouseMessage(Message).Point();
        const TPoint p = ScreenToClient(screen);
        // Points left of the client area, or past ClientWidth, lie on the strips and get the bar's
        // own hit codes.
        if (p.X < 0 && FButtons[0].Visible) {
            Message.Result = HitLeft;
            return true;
        }
        if (p.X > ClientWidth() && FButtons[1].Visible) {
            Message.Result = HitRight;
            return true;
        }
        return false;
    }
    case WM_NCMOUSEMOVE: {
        const int i = hit == HitLeft ? 0 : hit == HitRight ? 1 : -1;
        // Acts only on the change into a button: the other button loses its hover, and under
        // HotScroll hovering alone starts scrolling.
        if (i == -1 || FButtons[i].MouseIn) return false;
        FButtons[i].MouseIn = true;
        FButtons[1 - i].MouseIn = false;
        PaintScrollButtons();
        if (HotScroll) {
            FScrollMode = i + 1;
            StartScrollTimer();
        }
        return false;
    }
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK: {
        const int i = hit == HitLeft ? 0 : hit == HitRight ? 1 : -1;
        if (i == -1) return false;
        FButtons[i].Down = true;
        PaintScrollButtons();
        // The mode value i + 1 matches ScrollStep's direction numbers, so the timer scrolls toward
        // the pressed button.
        FScrollMode = i + 1;
        StartScrollTimer();
        return true;
    }
    case WM_NCLBUTTONUP: {
        const int i = hit == HitLeft ? 0 : hit == HitRight ? 1 : -1;
        if (i == -1) return false;
        FButtons[i].Down = false;
        PaintScrollButtons();
        // One more step after the timer stops means a quick click still scrolls once.
        StopScrollTimer();
        ScrollStep(i + 1);
        return true;
    }
    default:
        return false;
    }
}

void TskSkinToolBar::WndProc(TMessage& Message) {
    switch (Message.Msg) {
    case WM_NCCALCSIZE:
        // Never passed on: the scroll strips are the only non-client area.
        if (CanScroll && Message.LParam) {
            auto* p = reinterpret_cast<NCCALCSIZE_PARAMS*>(Message.LParam);
            if (FButtons[0].Visible) p->rgrc[0].Left += ButtonSize;
            if (FButtons[1].Visible) p->rgrc[0].Right -= ButtonSize;
        }
        return;
    case WM_NCPAINT:
        PaintScrollButtons();
        return;
    case WM_SETCURSOR: {
        const int ht = TMouseMessage(Message).HitCode();
        if (CanScroll && (ht == HitLeft || ht == HitRight))
            Message.LParam = WithHitCode(Message.LParam, HTCLIENT);
        break;
    }
    case WM_TIMER:
        TskSkinPanel::WndProc(Message);
        // The panel handles the timer first, then one scroll step follows for each tick.
        if (CanScroll && FScrollMode != 0) ScrollStep(FScrollMode);
        return;
    case WM_SIZE:
        TskSkinPanel::WndProc(Message);
        if (CanScroll && FButtons[0].Visible) {
            // The button rects are refreshed to the new size before they are painted.
            FButtons[0].R = {0, 0, ButtonSize, Height()};
            FButtons[1].R = {Width() - ButtonSize, 0, Width(), Height()};
            PaintScrollButtons();
        }
        return;
    case WM_MOUSEMOVE:
        // A mouse move in the client area means the pointer has left the strips.
        if (CanScroll) ClearHot();
        break;
    case CM_MOUSELEAVE:
        TskSkinPanel::WndProc(Message);
        if (!Designing() && CanScroll) {
            TPoint p;
            // Leaving the client area can mean moving onto this window's own strips, so hover is
            // cleared only when another window is under the cursor.
            GetCursorPos(p);
            if (WindowFromPoint(p) != WindowHandle()) ClearHot();
        }
        return;
    default:
        if (CanScroll && NcMessage(Message)) return;
        break;
    }
    TskSkinPanel::WndProc(Message);
}

} // namespace vd
