/*
 * Implements three windowless controls: a bevel, an image and a splitter. Their setters repaint on
 * change and each one's Paint draws it on its canvas. Each type has a static property table that
 * maps streamed property names to setters or fields, with readers that throw EReadError on values
 * they cannot use. VD_TABLE_PROPERTY links each table to that type's SetProperty. On a left press
 * the splitter finds the sibling aligned to its side and records the start. Dragging resizes that
 * sibling relative to the press point on screen, and OnMoved fires on release.
 */
#include "platform/vcl/ExtCtrls.h"

#include "platform/rtl/Exception.h"
#include "platform/vcl/BevelLines.h"
#include "platform/vcl/PropertyTable.h"
#include "platform/vcl/WinControl.h"

#include <algorithm>

namespace vd {

TBevel::TBevel(TComponent* AOwner) : TGraphicControl(AOwner) {
    // Starts at 50 by 50.
    FControlStyle |= csReplicatable;
    FWidth = 50;
    FHeight = 50;
}

void TBevel::SetShape(TBevelShape v) {
    if (v == FShape) return;
    FShape = v;
    Invalidate();
}

void TBevel::SetStyle(TBevelStyle v) {
    if (v == FStyle) return;
    FStyle = v;
    Invalidate();
}

namespace {

TBevelShape ReadShape(const TPropValue& v) {
    // The index in this list becomes the enum value, so the order must match the TBevelShape
    // declaration. An unknown name throws with the raw text.
    static const char* shapes[] = {"bsBox",      "bsFrame",     "bsTopLine", "bsBottomLine",
                                   "bsLeftLine", "bsRightLine", "bsSpacer"};
    for (int i = 0; i < 7; ++i)
        if (v.AsIdent() == shapes[i]) return static_cast<TBevelShape>(i);
    throw EReadError("Invalid property value " + v.Str);
}

TBevelStyle ReadBevelStyle(const TPropValue& v) {
    // Only these two names are accepted; anything else throws.
    if (v.AsIdent() != "bsLowered" && v.AsIdent() != "bsRaised")
        throw EReadError("Invalid property value " + v.Str);
    return v.AsIdent() == "bsRaised" ? bsRaised : bsLowered;
}

const TPropertyTable<TBevel>& BevelProperties() {
    // A function-local static is built once, on first use.
    static const TPropertyTable<TBevel> table{
        {"Shape", props::Call(&TBevel::SetShape, ReadShape)},
        {"Style", props::Call(&TBevel::SetStyle, ReadBevelStyle)},
    };
    return table;
}

} // namespace

VD_TABLE_PROPERTY(TBevel, TGraphicControl, BevelProperties)

void TBevel::Paint() {
    // A spacer draws nothing and only takes up room.
    if (FShape == bsSpacer) return;
    TCanvas& c = Canvas();
    // Lowered puts the shadow on the top and left and the highlight on the bottom and right;
    // raised swaps them.
    const TColor first = FStyle == bsLowered ? clBtnShadow : clBtnHighlight;
    const TColor second = FStyle == bsLowered ? clBtnHighlight : clBtnShadow;
    const int w = FWidth, h = FHeight;
    auto line = [&](TColor color, int x1, int y1, int x2, int y2) {
        DrawBevelStroke(c, color, x1, y1, x2, y2);
    };
    switch (FShape) {
    case bsBox:
    case bsFrame:
        line(first, 0, h - 1, 0, 0);
        line(first, 0, 0, w - 1, 0);
        line(second, w - 1, 0, w - 1, h - 1);
        line(second, w - 1, h - 1, -1, h - 1);
        // The frame adds a second outline one pixel inside the first, with the colours swapped.
        if (FShape == bsFrame) {
            line(second, 1, h - 2, 1, 1);
            line(second, 1, 1, w - 2, 1);
            line(first, w - 2, 1, w - 2, h - 2);
            line(first, w - 2, h - 2, 0, h - 2);
        }
        break;
    default:
        // Every shape other than box and frame is drawn by DrawBevelLines.
        DrawBevelLines(c, FShape, w, h, first, second);
        break;
    }
}

TImage::TImage(TComponent* AOwner) : TGraphicControl(AOwner), FPicture(new TBitmap) {
    FControlStyle |= csReplicatable;
    FWidth = 105;
    FHeight = 105;
    // Loading or changing the bitmap repaints the control.
    FPicture->OnChange = [this](TObject*) { Invalidate(); };
}

TImage::~TImage() {
    delete FPicture;
}

namespace {

void ReadPicture(TImage& image, const TPropValue& v) {
    // Picture.Data must be binary and must load; otherwise EReadError is thrown.
    if (v.Kind != TPropValue::vkBinary || !image.Picture().LoadFromMemory(v.Binary.data(), v.Binary.size()))
        throw EReadError("Invalid picture");
}

const TPropertyTable<TImage>& ImageProperties() {
    using namespace props;
    static const TPropertyTable<TImage> table{
        {"Stretch", Store(&TImage::Stretch, AsBool)},
        {"Center", Store(&TImage::Center, AsBool)},
        {"Transparent", Store(&TImage::Transparent, AsBool)},
        {"Picture.Data", ReadPicture},
    };
    return table;
}

} // namespace

VD_TABLE_PROPERTY(TImage, TGraphicControl, ImageProperties)

void TImage::SetIcon(HICON icon) {
    // While the icon is set, Paint draws it instead of the picture.
    FIcon.SetHandle(icon);
    Invalidate();
}

void TImage::Paint() {
    if (!FIcon.Empty()) {
        const int w = FIcon.Width(), h = FIcon.Height();
        // Stretch wins over Center. Centring uses integer halves: in a 105-pixel control a
        // 32-pixel icon starts at 36. A larger icon gets a negative offset and overhangs both
        // edges.
        const TRect r = Stretch  ? ClientRect()
                        : Center ? Bounds((FWidth - w) / 2, (FHeight - h) / 2, w, h)
                                 : Bounds(0, 0, w, h);
        FIcon.Draw(Canvas(), r);
        return;
    }
    if (FPicture->Empty()) return;
    // Transparent is re-applied on every paint, so changing the field takes effect on the next
    // repaint.
    FPicture->SetTransparent(Transparent);
    TRect r = Bounds(0, 0, FPicture->Width(), FPicture->Height());
    if (Stretch) {
        r = ClientRect();
    } else if (Center) {
        r = Bounds((FWidth - FPicture->Width()) / 2, (FHeight - FPicture->Height()) / 2, FPicture->Width(),
                   FPicture->Height());
    }
    // StretchDraw is always used. With a rectangle the size of the bitmap, it draws at natural
    // size.
    Canvas().StretchDraw(r, FPicture);
}

TSplitter::TSplitter(TComponent* AOwner) : TGraphicControl(AOwner) {
    // Defaults to a 3-pixel bar aligned left, with the split cursor.
    FAlign = alLeft;
    FWidth = 3;
    FHeight = 100;
    FCursor = crHSplit;
    FColor = clBtnFace;
}

namespace {

const TPropertyTable<TSplitter>& SplitterProperties() {
    using namespace props;
    static const TPropertyTable<TSplitter> table{
        {"MinSize", Store(&TSplitter::MinSize, AsInt)},
        {"Beveled", Store(&TSplitter::Beveled, AsBool)},
        {"AutoSnap", Store(&TSplitter::AutoSnap, AsBool)},
    };
    return table;
}

} // namespace

VD_TABLE_PROPERTY(TSplitter, TGraphicControl, SplitterProperties)

// The control on the splitter's aligned side that touches it.
TControl* TSplitter::FindResizeControl() const {
    if (!FParent) return nullptr;
    // Probes one pixel past the edge facing the control. A left splitter at (120,0) probes
    // (119,0), which a left-aligned panel spanning 0 to 120 contains.
    TPoint p{FLeft, FTop};
    switch (FAlign) {
    case alLeft:
        p.X -= 1;
        break;
    case alRight:
        p.X += FWidth;
        break;
    case alTop:
        p.Y -= 1;
        break;
    case alBottom:
        p.Y += FHeight;
        break;
    default:
        return nullptr;
    }
    for (int i = 0; i < FParent->ControlCount(); ++i) {
        TControl* c = FParent->Controls(i);
        // Only visible siblings with the same alignment count, and the first match in list order
        // wins.
        if (c == this || !c->Visible() || c->Align() != FAlign) continue;
        const TRect r = c->BoundsRect();
        if (r.Contains(p)) return c;
        // A control ending exactly at the splitter's edge counts too.
        if ((FAlign == alLeft && r.Right == FLeft) || (FAlign == alTop && r.Bottom == FTop) ||
            (FAlign == alRight && r.Left == FLeft + FWidth) ||
            (FAlign == alBottom && r.Top == FTop + FHeight))
            return c;
    }
    return nullptr;
}

void TSplitter::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    // The base call comes first so OnMouseDown still fires.
    TGraphicControl::MouseDown(Button, Shift, X, Y);
    if (Button != mbLeft) return;
    FControl = FindResizeControl();
    // The press is stored in screen coordinates, because the splitter itself moves as the
    // neighbour resizes.
    FDownPos = ClientToScreen({X, Y});
    FOldSize = FControl ? (Horizontal() ? FControl->Width() : FControl->Height()) : 0;
    // A drag starts only if a neighbour was found.
    FDragging = FControl != nullptr;
}

void TSplitter::MouseMove(TShiftState Shift, int X, int Y) {
    TGraphicControl::MouseMove(Shift, X, Y);
    if (!FDragging || !FControl) return;
    const TPoint p = ClientToScreen({X, Y});
    int delta = Horizontal() ? p.X - FDownPos.X : p.Y - FDownPos.Y;
    // For right or bottom splitters, moving toward the control must shrink it: size 200 dragged 30
    // pixels left on alRight gives delta 30 and size 230.
    if (FAlign == alRight || FAlign == alBottom) delta = -delta;
    // MinSize is the only lower bound here. OnCanResize may change the size or veto this step, and
    // the control's own constraints still apply in SetBounds.
    int size = std::max(FOldSize + delta, MinSize);
    bool accept = true;
    if (OnCanResize) OnCanResize(this, size, accept);
    if (!accept) return;
    // A control right of or below the splitter keeps its far edge, so it stays in its place among
    // the controls aligned to that side (a log above a status bar).
    const TRect r = FControl->BoundsRect();
    if (FAlign == alRight)
        FControl->SetBounds(r.Right - size, r.Top, size, r.Height());
    else if (FAlign == alBottom)
        FControl->SetBounds(r.Left, r.Bottom - size, r.Width(), size);
    else if (Horizontal())
        FControl->SetWidth(size);
    else
        FControl->SetHeight(size);
}

void TSplitter::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TGraphicControl::MouseUp(Button, Shift, X, Y);
    // OnMoved fires only after a drag that found a neighbour.
    if (!FDragging) return;
    FDragging = false;
    if (OnMoved) OnMoved(this);
}

void TSplitter::Paint() {
    TCanvas& c = Canvas();
    c.Brush().Color = FColor;
    c.FillRect(ClientRect());
    // The highlight goes on the leading edge and the shadow on the trailing edge. OnPaint runs
    // after the splitter's own drawing.
    if (Beveled) {
        c.Pen().Color = clBtnHighlight;
        c.MoveTo(0, 0);
        c.LineTo(Horizontal() ? 0 : FWidth, Horizontal() ? FHeight : 0);
        c.Pen().Color = clBtnShadow;
        c.MoveTo(Horizontal() ? FWidth - 1 : 0, Horizontal() ? 0 : FHeight - 1);
        c.LineTo(FWidth - (Horizontal() ? 1 : 0), FHeight - (Horizontal() ? 0 : 1));
    }
    if (OnPaint) OnPaint(this);
}

} // namespace vd
