/*
 * Loads a skin's custom-control record into a face and lays the face out at any size. Load copies
 * the record's geometry and pictures and derives the resize kind from which corner points are set.
 * CalcSize, MapSkinRect and CreateResizedSkinImage all branch on that kind: to fix the size
 * allowed and move the current corners and client rect, to move a sub-rectangle, or to compose the
 * picture.
 */
#include "skin/controls/SkinFace.h"

#include "skin/core/SkinData.h"
#include "skin/core/SkinGeometry.h"
#include "skin/store/SkinBitmap.h"
#include "skin/store/SkinControlRecords.h"
#include "skin/store/SkinDraw.h"

namespace vd {

namespace {

// The order of the tests decides. A right-bottom point with both coordinates set means both
// directions, whatever else is set. After that, any nonzero right-top coordinate means width only,
// any nonzero left-bottom coordinate means height only, and no point set means a fixed face.
int ResizeKindOf(const TskSkinFace& f) {
    if (IsEmptySkinRect(f.skinrect)) return -1;
    if (f.rightbottompoint.X != 0 && f.rightbottompoint.Y != 0) return 1;
    if (f.righttoppoint.X != 0 || f.righttoppoint.Y != 0) return 2;
    if (f.leftbottompoint.X != 0 || f.leftbottompoint.Y != 0) return 3;
    return 0;
}

} // namespace

bool TskSkinFace::Load(const TskDataSkinControl* record, const TskSkinData& skin) {
    // Only a custom-control record carries the corner geometry; any other record resets the face
    // to kind 0 with no pictures and returns false.
    const auto* c = dynamic_cast<const TskDataSkinCustomControl*>(record);
    if (!c) {
        SkinResizeKind = 0;
        SkinBitmap = MaskBitmap = nullptr;
        return false;
    }
    // Copied before the kind is derived, since ResizeKindOf reads these same fields.
    TskDataSkinCustomControl::operator=(*c);
    SkinBitmap = skin.ActivePicture(c->pictureindex);
    MaskBitmap = skin.ActivePicture(c->maskpictureindex);
    SkinResizeKind = ResizeKindOf(*this);
    return HasPicture();
}

void TskSkinFace::CalcSize(int& w, int& h) {
    // Kind -1 leaves both the size and the current geometry untouched.
    if (SkinResizeKind == -1) return;
    // A fixed face forces the skin rect's size, whatever was asked.
    if (SkinResizeKind == 0) {
        w = skinrect.Width();
        h = skinrect.Height();
        CurClientRect = clientrect;
        return;
    }
    // Example: a 100 x 20 skin rect asked at 150 x 30 gives dw 50 and dh 10. Kind 1 moves the
    // right-top point 50 right, the left-bottom point 10 down and the right-bottom point by both,
    // and grows the client rect by both. Kind 2 keeps the height at 20 instead.
    const int dw = w - skinrect.Width(), dh = h - skinrect.Height();
    CurLeftTopPoint = lefttoppoint;
    switch (SkinResizeKind) {
    case 1:
        CurRightTopPoint = righttoppoint.Offset(dw, 0);
        CurLeftBottomPoint = leftbottompoint.Offset(0, dh);
        CurRightBottomPoint = rightbottompoint.Offset(dw, dh);
        CurClientRect = {clientrect.Left, clientrect.Top, clientrect.Right + dw, clientrect.Bottom + dh};
        break;
    case 2:
        h = skinrect.Height();
        CurRightTopPoint = righttoppoint.Offset(dw, 0);
        CurClientRect = {clientrect.Left, clientrect.Top, clientrect.Right + dw, clientrect.Bottom};
        break;
    // Reached by kind 3: the width snaps back to the skin's, and only the left-bottom point and
    // the client bottom move.
    default:
        w = skinrect.Width();
        CurLeftBottomPoint = leftbottompoint.Offset(0, dh);
        CurClientRect = {clientrect.Left, clientrect.Top, clientrect.Right, clientrect.Bottom + dh};
        break;
    }
}

TRect TskSkinFace::MapSkinRect(const TRect& r, int w, int h) const {
    const int dw = w - skinrect.Width(), dh = h - skinrect.Height();
    TRect out = r;
    if (SkinResizeKind == 2) {
        // Example with a 100-wide skin rect, right-top X 80 and w 150: {85,2,95,10} lies right of
        // the stretched span and moves to {135,2,145,10}. A rect starting at or before left-top X
        // and ending at or past 80 widens by 50; any other rect stays.
        if (r.Left <= lefttoppoint.X && r.Right >= righttoppoint.X)
            out.Right += dw;
        else if (r.Left >= righttoppoint.X && r.Right > righttoppoint.X)
            out = r.Offset(dw, 0);
    } else if (SkinResizeKind == 3) {
        if (r.Top <= lefttoppoint.Y && r.Bottom >= leftbottompoint.Y)
            out.Bottom += dh;
        else if (r.Top >= leftbottompoint.Y && r.Bottom > leftbottompoint.Y)
            out = r.Offset(0, dh);
    } else if (SkinResizeKind == 1) {
        // The skin rect is cut into four corner blocks at the corner points. A rect wholly inside
        // one block moves with that corner. A rect whose top-left and bottom-right fall in two
        // different blocks stretches across the gap between them, and any other rect comes back
        // unchanged.
        const int sw = skinrect.Width(), sh = skinrect.Height();
        const TRect tl{0, 0, lefttoppoint.X, lefttoppoint.Y};
        const TRect tr{righttoppoint.X, 0, sw, righttoppoint.Y};
        const TRect bl{0, leftbottompoint.Y, leftbottompoint.X, sh};
        const TRect br{rightbottompoint.X, rightbottompoint.Y, sw, sh};
        const TPoint a = r.TopLeft(), b = r.BottomRight();
        if (RectInsideRect(r, tl)) return r;
        if (RectInsideRect(r, tr)) return r.Offset(dw, 0);
        if (RectInsideRect(r, bl)) return r.Offset(0, dh);
        if (RectInsideRect(r, br)) return r.Offset(dw, dh);
        if (tl.Contains(a) && br.Contains(b)) {
            out.Right += dw;
            out.Bottom += dh;
        } else if (tl.Contains(a) && tr.Contains(b)) {
            out.Right += dw;
        } else if (bl.Contains(a) && br.Contains(b)) {
            out.Right += dw;
            out = out.Offset(0, dh);
        } else if (tl.Contains(a) && bl.Contains(b)) {
            out.Bottom += dh;
        } else if (tr.Contains(a) && br.Contains(b)) {
            out = out.Offset(dw, 0);
            out.Bottom += dh;
        }
    }
    return out;
}

TskSkinCorners TskSkinFace::Corners() const {
    return {lefttoppoint, righttoppoint, leftbottompoint, rightbottompoint, clientrect};
}

TskStretchFlags TskSkinFace::Stretch() const {
    return {leftstretch, topstretch, rightstretch, bottomstretch};
}

void TskSkinFace::CreateResizedSkinImage(TskBitmap& dest, const TskBitmap& source, const TRect& sourceRect,
                                         int w, int h) {
    switch (SkinResizeKind) {
    case 0:
        // A fixed face is copied at its own size; w and h are not used.
        dest.SetSize(sourceRect.Width(), sourceRect.Height());
        CopyRect(dest, {0, 0, sourceRect.Width(), sourceRect.Height()}, source, sourceRect);
        break;
    case 1: {
        const TskSkinCorners neu = FitSkinCorners(Corners(), sourceRect, w, h);
        ComposeSkinPicture(Corners(), neu, dest, source, sourceRect, w, h, true, Stretch(), stretcheffect);
        break;
    }
    // The fixed ends are the part left of the left-top point and the part right of the right-top
    // point, measured on the skin rect rather than on sourceRect.
    case 2:
        ComposeHorzSkinPicture(lefttoppoint.X, skinrect.Width() - righttoppoint.X, dest, stretcheffect, w,
                               sourceRect, source);
        break;
    case 3:
        ComposeVertSkinPicture(lefttoppoint.Y, skinrect.Height() - leftbottompoint.Y, dest, stretcheffect, h,
                               sourceRect, source);
        break;
    default:
        break;
    }
}

} // namespace vd
