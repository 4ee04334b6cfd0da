// The skinned edit's frame in the non-client area: its picture and the button's messages.
#include "platform/gfx/Gdi.h"
#include "platform/win/Messages.h"
#include "platform/win/MouseMessage.h"
#include "skin/boxes/BoxPaint.h"
#include "skin/boxes/SkinEdit.h"
#include "skin/controls/SkinPaint.h"
#include "skin/core/SkinCompose.h"
#include "skin/core/SkinGdi.h"
#include "skin/core/SkinGeometry.h"
#include "skin/store/SkinBitmap.h"

namespace vd {

namespace {

// Private hit-test codes. WM_NCHITTEST returns them, and the non-client mouse messages carry them
// back in WParam, which is how the later cases recognise a press on the button.
constexpr LRESULT kHitButton = 6, kHitFrame = 7;

} // namespace

// Frame painting into DC (window coordinates), the text area left out.
void TskSkinCustomEdit::PaintFrame(HDC DC) {
    const int w = Width(), h = Height();
    // An empty window has no frame to paint, and the bitmap below needs a positive size.
    if (w <= 0 || h <= 0) return;
    GetSkinData();
    CalcRects();
    TBitmap b(w, h);
    TCanvas& c = b.Canvas();
    // The frame shows its active face while the pointer is over it or the edit has the focus.
    const bool hot = FMouseIn || (HandleAllocated() && Focused());
    if (FSkinIndex == -1) {
        // Unskinned, the border stops at the button's left edge in button mode, and the plain
        // button is drawn to its right.
        const TRect r{0, 0, FButtonMode ? FButtonArea.Left : w, h};
        FrameColor(c, r, clBtnShadow);
        FrameColor(c, {1, 1, r.Right - 1, h - 1}, clBtnFace);
        FillColor(c, {2, 2, r.Right - 2, h - 2}, FDefaultColor);
        if (FButtonMode)
            DrawPlainSmallButton(c, FButtonArea, FButtonDown && FButtonActive, FButtonActive, true);
    } else if (FUseSkinFont) {
        TskBitmap face;
        ComposeHorzSkinPicture(FRecord.lefttoppoint.X, FRecord.skinrect.Width() - FRecord.righttoppoint.X,
                               face, FRecord.stretcheffect, w,
                               hot ? FRecord.activeskinrect : FRecord.skinrect, *FPicture);
        DrawSkin(c, 0, 0, face);
        if (FButtonMode) {
            TRect piece;
            // The button's picture is chosen in this order: the disabled piece if the record has
            // one, then the pressed piece while pressed and still over the button, then the hover
            // piece. With none of these, the face's own button area shows unchanged.
            if (!Enabled() && !IsEmptySkinRect(FRecord.unenabledbuttonrect))
                piece = FRecord.unenabledbuttonrect;
            else if (FButtonDown && FButtonActive)
                piece = FRecord.downbuttonrect;
            else if (FButtonActive)
                piece = FRecord.activebuttonrect;
            if (!IsEmptySkinRect(piece)) StretchSkinPiece(c, FButtonArea, *FPicture, piece);
        }
    } else {
        // Without the skin font, the whole face is stretched over both dimensions, and the button
        // comes from the named button records through DrawSkinResizeButton.
        TskBitmap face(w, h);
        StretchSkinPicture(face, *FPicture, hot ? FRecord.activeskinrect : FRecord.skinrect,
                           FRecord.clientrect, false);
        DrawSkin(c, 0, 0, face);
        if (FButtonMode)
            DrawSkinResizeButton(c, FSkinData, {"editbutton", "resizebutton"}, FButtonArea,
                                 FButtonDown && FButtonActive, FButtonActive, 0);
    }
    // The guard restores the DC's state, so the excluded text area does not stay clipped for later
    // painting.
    SaveGuard save(DC);
    // The client text area is left out, so the copy does not paint over the edit's text.
    ExcludeClipRect(DC, FTextArea.Left, FTextArea.Top, FTextArea.Right, FTextArea.Bottom);
    BitBlt(DC, 0, 0, w, h, c.Handle(), 0, 0, SRCCOPY);
}

// The frame's messages: its size and picture, and the button's hit test, hover, press and
// click. False for a message the edit handles as any other.
bool TskSkinCustomEdit::ButtonFrameMessage(TMessage& Message) {
    const bool designing = (ComponentState() & csDesigning) != 0;
    // At design time the button stays inert, so the designer gets plain mouse handling.
    const bool buttons = FButtonMode && !designing;
    switch (Message.Msg) {
    case WM_NCCALCSIZE: {
        GetSkinData();
        auto* p = reinterpret_cast<NCCALCSIZE_PARAMS*>(Message.LParam);
        if (!p) return true;
        TRect& r = p->rgrc[0];
        // Unskinned: a 2-pixel border on each side, plus a square button as wide as the window is
        // high. Example: a window 22 high loses 2 at the left, top and bottom, and 24 at the
        // right.
        if (FSkinIndex == -1) {
            const int h = r.Height();
            r.Left += 2;
            r.Top += 2;
            r.Bottom -= 2;
            r.Right -= FButtonMode ? h + 2 : 2;
        } else {
            // Skinned: the left and top margins come from clientrect, and the right and bottom
            // margins are the gaps between clientrect and skinrect. Example: skinrect 120 wide
            // with clientrect.Right 110 gives a right margin of 10.
            r.Left += FRecord.clientrect.Left;
            r.Top += FRecord.clientrect.Top;
            r.Right -= FRecord.skinrect.Width() - FRecord.clientrect.Right;
            r.Bottom -= FRecord.skinrect.Height() - FRecord.clientrect.Bottom;
        }
        Message.Result = 0;
        return true;
    }
    case WM_NCPAINT: {
        HDC dc = GetWindowDC(Handle());
        PaintFrame(dc);
        ReleaseDC(Handle(), dc);
        Message.Result = 0;
        return true;
    }
    case WM_PAINTFRAMEINTO:
        if (Message.LParam == PAINTINTO_MAGIC) {
            // A zero WParam paints nothing, but the magic result still reports the message as
            // handled.
            if (Message.WParam) PaintFrame(reinterpret_cast<HDC>(Message.WParam));
            Message.Result = PAINTINTO_MAGIC;
            return true;
        }
        return false;
    case WM_NCHITTEST:
        if (buttons) {
            // Converted to client coordinates and then moved by the client area's origin, giving
            // the window coordinates that FButtonArea and FTextArea use.
            TPoint p = ScreenToClient(TMouseMessage(Message).Point());
            p.X += FSkinIndex == -1 ? 2 : FRecord.clientrect.Left;
            p.Y += FSkinIndex == -1 ? 2 : FRecord.clientrect.Top;
            CalcRects();
            if (FButtonArea.Contains(p.X, p.Y)) {
                Message.Result = kHitButton;
                return true;
            }
            if (!FTextArea.Contains(p.X, p.Y)) {
                Message.Result = kHitFrame;
                return true;
            }
        }
        return false;
    case WM_NCMOUSEMOVE:
        if (buttons) {
            // The frame is redrawn only when the hover state changes, not on every move.
            if (static_cast<LRESULT>(Message.WParam) == kHitButton) {
                if (!FButtonActive) {
                    FButtonActive = true;
                    RedrawFrame();
                    Invalidate();
                }
                // Moves over the button are consumed; moves elsewhere fall through to the edit's
                // own handling.
                return true;
            }
            if (FButtonActive) {
                FButtonActive = false;
                RedrawFrame();
                Invalidate();
            }
        }
        return false;
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
        // A double click counts as a press, so quick repeated clicks each press the button.
        if (buttons && static_cast<LRESULT>(Message.WParam) == kHitButton) {
            FButtonDown = true;
            RedrawFrame();
            return true;
        }
        return false;
    case WM_NCLBUTTONUP:
        if (buttons) {
            // A release over the button clicks it, also after a press that began elsewhere.
            const bool click = static_cast<LRESULT>(Message.WParam) == kHitButton;
            // The pressed look is cleared on any release, wherever it happens.
            if (FButtonDown) {
                FButtonDown = false;
                RedrawFrame();
            }
            if (click) {
                // The edit takes the focus before the click handler runs.
                if (!Focused() && CanFocus()) SetFocus();
                if (OnButtonClick) OnButtonClick(this);
                return true;
            }
        }
        return false;
    default:
        return false;
    }
}

} // namespace vd
