// Painting: grid lines, fixed, plain, selected and focused cells, the row focus rectangle and the
// area beyond the last cell, plain or from the skin record "grid".
#include "platform/gfx/Gdi.h"
#include "platform/vcl/Bitmap.h"
#include "skin/controls/SkinPaint.h"
#include "skin/core/SkinCompose.h"
#include "skin/core/SkinData.h"
#include "skin/core/SkinGeometry.h"
#include "skin/extra/grids/SkinGrid.h"
#include "skin/store/SkinBitmap.h"
#include "skin/store/SkinWindowRecords.h"

#include <algorithm>
#include <vector>

namespace vd {

namespace {
// Sets of strokes drawn in one call: two points per stroke.
struct Strokes {
    // Points and Counts are the parallel arrays PolyPolyline takes: each count of 2 uses the next
    // two points as one stroke.
    std::vector<TPoint> Points;
    std::vector<DWord> Counts;
    void Add(TPoint a, TPoint b) {
        Points.push_back(a);
        Points.push_back(b);
        Counts.push_back(2);
    }
};

void DrawStrokes(TCanvas& c, const Strokes& s, TColor color, int width) {
    // With no strokes, nothing is drawn and the canvas pen is left as it is.
    if (s.Counts.empty()) return;
    c.Pen().Color = color;
    c.Pen().Width = 1;
    c.Pen().Style = psSolid;
    c.Pen().Mode = pmCopy;
    HDC dc = c.Handle();
    // A width above 1 needs a geometric pen with flat end caps so the ends do not run past the
    // cell edges. That pen is created here and deleted once the previous pen is selected back.
    if (width > 1) {
        LOGBRUSH lb;
        lb.lbColor = RgbOf(color);
        HPEN pen = ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_FLAT, static_cast<DWord>(width), &lb, 0,
                                nullptr);
        HGDIOBJ old = SelectObject(dc, pen);
        PolyPolyline(dc, s.Points.data(), s.Counts.data(), static_cast<DWord>(s.Counts.size()));
        SelectObject(dc, old);
        DeleteObject(pen);
    } else {
        HGDIOBJ old = SelectObject(dc, c.Pen().Handle());
        PolyPolyline(dc, s.Points.data(), s.Counts.data(), static_cast<DWord>(s.Counts.size()));
        SelectObject(dc, old);
    }
}
} // namespace

void TskSkinCustomGrid::PaintLines(TCanvas& C, const TGridLayout& L) {
    // Skinned grids take the line colour from the skin record; otherwise FGridLineColor is used.
    TColor lineColor = FSkinIndex != -1 ? FRecord.linescolor : FGridLineColor;
    if (RgbOf(Color()) == 0xC0C0C0) lineColor = 0x808080;
    auto area = [&](bool horzLines, bool vertLines, int firstCol, int firstRow, TRect b, TColor on,
                    TColor off) {
        if (b.IsEmpty()) return;
        // One set: lines after each cell from the first, on the heap and ending at the last cell,
        // so zero extents cannot make the set grow without bound.
        auto set = [&](bool vertical, bool drawn) {
            // Vertical lines separate columns, so they are spaced by the horizontal axis;
            // horizontal lines use the vertical axis.
            const TGridAxisLayout& a = vertical ? L.Horz : L.Vert;
            const int lw = a.LineWidth;
            if (lw <= 0) return;
            Strokes s;
            const int first = vertical ? firstCol : firstRow;
            const int startBound = vertical ? b.Left : b.Top;
            const int endBound = vertical ? b.Right : b.Bottom;
            // Each line is centred in the gap after a cell. For example, a left bound of 0, line
            // width 1 and a first cell 64 wide put the first line at 64, and a next cell 64 wide
            // puts the second at 64 + 64 + 1 = 129.
            long long pos = startBound + lw / 2 + static_cast<long long>(a.Extent(first));
            for (int i = first; i < a.CellCount && pos <= static_cast<long long>(endBound) + lw;) {
                const int p = static_cast<int>(pos);
                if (vertical)
                    s.Add({p, b.Top}, {p, b.Bottom});
                else
                    s.Add({b.Left, p}, {b.Right, p});
                ++i;
                if (i >= a.CellCount) break;
                pos += static_cast<long long>(a.Extent(i)) + lw;
            }
            // Lines the options turn off are still drawn, in the area's background colour, so any
            // earlier line pixels in the gaps are covered.
            DrawStrokes(C, s, drawn ? on : off, FGridLineWidth);
        };
        // The set that is switched on is drawn second, so its crossings lie on top of any
        // background-coloured set.
        if (horzLines) {
            set(true, vertLines);
            set(false, horzLines);
        } else {
            set(false, horzLines);
            set(true, vertLines);
        }
    };
    const bool fh = FOptions & goFixedHorzLine, fv = FOptions & goFixedVertLine;
    const int hf = L.Horz.FixedEnd, vf = L.Vert.FixedEnd, hg = L.Horz.GridEnd, vg = L.Vert.GridEnd;
    // There are four regions: the fixed corner, the fixed rows (scrolled from the top-left
    // column), the fixed columns (scrolled from the top-left row) and the scrolling cells. Fixed
    // regions follow the goFixed options, the rest follow goHorzLine and goVertLine.
    area(fh, fv, 0, 0, {0, 0, hf, vf}, lineColor, FFixedColor);
    area(fh, fv, FTopLeft.X, 0, {hf, 0, hg, vf}, lineColor, FFixedColor);
    area(fh, fv, 0, FTopLeft.Y, {0, vf, hf, vg}, lineColor, FFixedColor);
    area(FOptions & goHorzLine, FOptions & goVertLine, FTopLeft.X, FTopLeft.Y, {hf, vf, hg, vg}, lineColor,
         Color());
}

void TskSkinCustomGrid::ApplySkinCharSet(TFont& F) const {
    F.SetCharset(SkinCharSet(FSkinData, Font()));
}

// The font comes from the skin record's fields. Fixed cells use the fixed font set; otherwise the
// focused and then the selected state only change the colour.
void TskSkinCustomGrid::SetCellFont(TCanvas& C, TGridDrawState State) {
    TFont& f = C.Font();
    String name = FRecord.fontname;
    int height = FRecord.fontheight;
    TskFontStyles style = FRecord.fontstyle;
    TColor color = FRecord.fontcolor;
    if (State & gdFixed) {
        name = FRecord.fixedfontname;
        height = FRecord.fixedfontheight;
        style = FRecord.fixedfontstyle;
        color = FRecord.fixedfontcolor;
    } else if ((State & gdFocused) || (FOptions & goRowSelect)) {
        color = FRecord.focusfontcolor;
    } else if (State & gdSelected) {
        color = FRecord.selectfontcolor;
    }
    // Without the skin font, the control's own font is used but keeps the colour chosen from the
    // record.
    if (FUseSkinFont) {
        SetSkinFont(f, name, height, style, color);
    } else {
        f.Assign(Font());
        f.SetColor(color);
    }
    ApplySkinCharSet(f);
}

int TskSkinCustomGrid::CellWidthFor(const String& Text) {
    // GetSkinData comes first so that FSkinIndex and FRecord reflect the present skin before they
    // are read.
    GetSkinData();
    TBitmap b(1, 1);
    TFont& f = b.Canvas().Font();
    if (FSkinIndex != -1 && FUseSkinFont) {
        SetSkinFont(f, FRecord, FRecord.fontcolor);
        ApplySkinCharSet(f);
    } else {
        f.Assign(Font());
    }
    // Asking for the text rectangle of a wide probe cell gives the cell's horizontal insets as the
    // width it loses. For example, a text rect 992 wide means an inset of 8, so text 40 wide needs
    // 40 + 3 + 8 = 51.
    constexpr int kProbe = 1000;
    const TRect r = GetCellTextRect({0, 0, kProbe, DefaultRowHeight()}, 0);
    // Text starts 2 pixels into its rectangle; one more keeps its last column off the line.
    return b.Canvas().TextWidth(Text) + 3 + (kProbe - r.Width());
}

void TskSkinCustomGrid::PaintSkinCell(TBitmap& Bitmap, TGridDrawState State, int W, int H) {
    const TRect* rect = nullptr;
    int lo = FRecord.cellleftoffset, ro = FRecord.cellrightoffset;
    bool stretch = FRecord.cellstretcheffect;
    if (State & gdFixed) {
        rect = &FRecord.fixedcellrect;
        lo = FRecord.fixedcellleftoffset;
        ro = FRecord.fixedcellrightoffset;
        stretch = FRecord.fixedcellstretcheffect;
    } else if ((State & gdFocused) || (FOptions & goRowSelect)) {
        rect = &FRecord.focuscellrect;
    } else if (State & gdSelected) {
        rect = &FRecord.selectcellrect;
    }
    // With FUseSkinCellHeight the bitmap takes the skin piece's own height, not the cell's.
    const int h = FUseSkinCellHeight && rect ? rect->Height() : H;
    Bitmap.SetSize(std::max(W, 0), std::max(h, 0));
    // The skin strip is composed to the cell width from the state's rect and offsets. An empty
    // rect, no picture or zero width leaves the bitmap unpainted and the font untouched.
    if (rect && FPicture && !IsEmptySkinRect(*rect) && W > 0) {
        TskBitmap strip;
        ComposeHorzSkinPicture(lo, ro, strip, stretch, W, *rect, *FPicture);
        if (FUseSkinCellHeight)
            DrawSkin(Bitmap.Canvas(), 0, 0, strip);
        else
            StretchSkinPiece(Bitmap.Canvas(), {0, 0, W, H}, strip, {0, 0, strip.Width(), strip.Height()});
        SetCellFont(Bitmap.Canvas(), State);
    }
    // The focus rectangle is drawn onto the cell bitmap only for a skinned grid with showfocus; in
    // row-select mode Paint draws one around the whole selection instead.
    if (FRecord.showfocus && (State & gdFocused) && !(FOptions & goRowSelect) && FSkinIndex != -1) {
        TCanvas& c = Bitmap.Canvas();
        c.Brush().Color = FSkinData ? TColor(FSkinData->SkinColors().cbtnface) : clBtnFace;
        c.Brush().Style = bsSolid;
        c.DrawFocusRect({0, 0, Bitmap.Width(), Bitmap.Height()});
        c.Brush().Style = bsClear;
    }
}

void TskSkinCustomGrid::PaintCells(TCanvas& C, const TGridLayout& L) {
    const TGridRect sel = GetSelectionRect();
    const bool active = IsActiveGrid();
    const bool skinned = FSkinIndex != -1;
    auto area = [&](int firstCol, int firstRow, int startX, int startY, int stopX, int stopY, TColor color,
                    TGridDrawState base) {
        // Positions are summed in 64 bits, so large row heights or column widths cannot overflow
        // before the stop bound ends the loop.
        long long top = startY;
        for (int row = firstRow; top < stopY && row < FRowCount; ++row) {
            const long long bottom = top + GetRowHeights(row);
            long long left = startX;
            for (int col = firstCol; left < stopX && col < FColCount; ++col) {
                const long long right = left + GetColWidths(col);
                const TRect where{static_cast<int>(left), static_cast<int>(top), static_cast<int>(right),
                                  static_cast<int>(bottom)};
                // Zero-width (hidden) cells and cells outside the clip region are skipped, but the
                // position still advances past them.
                if (right > left && RectVisible(C.Handle(), &where)) {
                    TGridDrawState state = base;
                    // A cell counts as focused only while the grid is active, so an inactive grid
                    // draws its current cell as merely selected or plain.
                    const bool focused = active && col == FCurrent.X && row == FCurrent.Y;
                    if (focused) state |= gdFocused;
                    if (CellInRange(col, row, sel)) state |= gdSelected;
                    if (focused && (FOptions & goEditing) && FEditMode && !Designing()) {
                        // The editor covers it.
                    } else {
                        if (FDefaultDrawing || Designing()) {
                            if (!skinned) {
                                C.Font().Assign(Font());
                                // For unskinned cells, the focused cell is only highlighted when
                                // goDrawFocusSelected or goRowSelect asks for it; otherwise it
                                // stays plain and gets the focus rectangle below.
                                const bool highlight = (state & gdSelected) &&
                                                       (!(state & gdFocused) ||
                                                        (FOptions & (goDrawFocusSelected | goRowSelect)));
                                if (highlight && !(state & gdFixed)) {
                                    C.Brush().Color = clHighlight;
                                    C.Brush().Style = bsSolid;
                                    C.Font().SetColor(clHighlightText);
                                    C.FillRect(where);
                                } else {
                                    C.Brush().Color = color;
                                    C.Brush().Style = bsSolid;
                                    C.FillRect(where);
                                    if (state & gdFixed) DrawFrame3D(C, where, clBtnHighlight, clBtnShadow);
                                }
                            } else if (state & (gdSelected | gdFocused | gdFixed)) {
                                TBitmap b(1, 1);
                                PaintSkinCell(b, state, where.Width(), where.Height());
                                C.Draw(where.Left, where.Top, &b);
                                // The canvas takes the font the skin cell set up, so DrawCell
                                // writes its text in the state's font.
                                C.Font().Assign(b.Canvas().Font());
                            } else {
                                if (FUseSkinFont) {
                                    SetSkinFont(C.Font(), FRecord, FRecord.fontcolor);
                                } else {
                                    C.Font().Assign(Font());
                                    C.Font().SetColor(FRecord.fontcolor);
                                }
                                ApplySkinCharSet(C.Font());
                                C.Brush().Color = FRecord.bgcolor;
                                C.Brush().Style = bsSolid;
                                C.FillRect(where);
                            }
                        }
                        // DrawCell runs whether or not default drawing is on; default drawing only
                        // decides whether the background is painted first.
                        DrawCell(col, row, where, state);
                        if (!skinned && FDefaultDrawing && !Designing() && (state & gdFocused) &&
                            !((FOptions & goEditing) && (FOptions & goAlwaysShowEditor)) &&
                            !(FOptions & goRowSelect))
                            C.DrawFocusRect(where);
                    }
                }
                // The next cell starts after this cell's grid line, which matches the spacing
                // PaintLines uses.
                left = right + L.Horz.LineWidth;
            }
            top = bottom + L.Vert.LineWidth;
        }
    };
    const int hf = L.Horz.FixedEnd, vf = L.Vert.FixedEnd, hg = L.Horz.GridEnd, vg = L.Vert.GridEnd;
    area(0, 0, 0, 0, hf, vf, FFixedColor, gdFixed);
    // Scrolling areas start FColOffset pixels left of the fixed edge, which shifts a one-column
    // grid by its pixel offset.
    area(FTopLeft.X, 0, hf - FColOffset, 0, hg, vf, FFixedColor, gdFixed);
    area(0, FTopLeft.Y, 0, vf, hf, vg, FFixedColor, gdFixed);
    area(FTopLeft.X, FTopLeft.Y, hf - FColOffset, vf, hg, vg, Color(), 0);
}

void TskSkinCustomGrid::Paint() {
    if (Width() <= 0 || Height() <= 0) return;
    GetSkinData();
    TCanvas& c = Canvas();
    const TGridLayout l = CalcLayout();
    // Lines are painted before cells; each cell fills only its own rectangle, so the lines in the
    // gaps are kept.
    if (l.Horz.LineWidth > 0 || l.Vert.LineWidth > 0) PaintLines(c, l);
    PaintCells(c, l);
    // In row-select mode, one focus rectangle surrounds the selected range rather than a single
    // cell.
    if (!Designing() && (FOptions & goRowSelect) && FDefaultDrawing && Focused()) {
        const TRect r = CellRangeRect(GetSelectionRect(), false, l);
        if (FSkinIndex == -1 || FRecord.showfocus) {
            c.Brush().Color = FSkinIndex == -1 || !FSkinData ? clBtnHighlight
                                                             : TColor(FSkinData->SkinColors().cbtnhighlight);
            c.Brush().Style = bsSolid;
            if (!r.IsEmpty()) c.DrawFocusRect(r);
        }
    }
    // The area to the right of and below the last cell is filled with the skin record's background
    // colour, or the control's colour when unskinned.
    c.Brush().Color = FSkinIndex != -1 ? FRecord.bgcolor : Color();
    c.Brush().Style = bsSolid;
    if (l.Horz.GridEnd < l.Horz.ClientExtent)
        c.FillRect({l.Horz.GridEnd, 0, l.Horz.ClientExtent + 1, l.Vert.GridEnd});
    if (l.Vert.GridEnd < l.Vert.ClientExtent)
        c.FillRect({0, l.Vert.GridEnd, l.Horz.ClientExtent, l.Vert.ClientExtent});
}

} // namespace vd
