/*
 * A speed button with a drop-down menu part. A left press on the track part, or anywhere outside
 * track mode, opens the linked skin popup menu and/or images menu instead of clicking. FMenuOpen
 * is set on mouse down and cleared by MenuClosed, which runs on WM_SKINMENUCLOSED, on the images
 * menu's close callback, or at once when no menu opened. While it is set the button stays down and
 * mouse-up is ignored. Faces are drawn by record kind: a new-style resizable tool button, tool
 * buttons split into main and track parts, a menu button's own record with its track rect, or a
 * plain look without a skin.
 */
#include "skin/controls/SkinMenuSpeedButton.h"

#include "skin/controls/SkinButtonPictures.h"
#include "skin/controls/SkinKeptRecord.h"
#include "skin/controls/SkinMenuLink.h"
#include "skin/controls/SkinPaint.h"
#include "skin/core/SkinCompose.h"
#include "skin/core/SkinData.h"
#include "skin/core/SkinGeometry.h"
#include "skin/core/SkinGlyphs.h"
#include "skin/store/SkinBitmap.h"
#include "skin/store/SkinControlRecords.h"
#include "skin/store/SkinWindowRecords.h"

#include <algorithm>

namespace vd {

namespace {
bool IsOneOf(const String& s, std::initializer_list<const char*> names) {
    for (const char* n : names)
        if (s == n) return true;
    return false;
}
} // namespace

TskSkinMenuSpeedButton::TskSkinMenuSpeedButton(TComponent* AOwner) : TskSkinSpeedButton(AOwner) {
    FSkinDataName = "toolmenubutton";
}

void TskSkinMenuSpeedButton::SetSkinPopupMenu(TskSkinPopupMenu* Value) {
    FSkinPopupMenu = Value;
}

void TskSkinMenuSpeedButton::SetSkinImagesMenu(TskImagesMenuLink* Value) {
    TskSkinSpeedButton::SetSkinImagesMenu(Value);
}

void TskSkinMenuSpeedButton::SetTrackButtonMode(bool Value) {
    FTrackButtonMode = Value;
    if (!Skinned()) Repaint();
}

void TskSkinMenuSpeedButton::SetNewStyle(bool Value) {
    FNewStyle = Value;
    // Turning new style on selects the resizable tool button record; turning it off leaves the
    // record name as it is.
    if (Value) FSkinDataName = "resizetoolbutton";
}

void TskSkinMenuSpeedButton::SetTrackPosition(TskTrackPosition Value) {
    FTrackPosition = Value;
    Repaint();
}

void TskSkinMenuSpeedButton::GetSkinData() {
    TskSkinSpeedButton::GetSkinData();
    // When the record is not a menu-button record, FMenuRecord keeps its earlier contents.
    KeepRecord(SkinRecord(), FMenuRecord);
}

// True only for a skinned button using its own menu-kind record. The shared button kinds carry no
// track rect, so their track part is TrackStrip.
bool TskSkinMenuSpeedButton::OwnKindRecord() const {
    return Skinned() &&
           !IsOneOf(FSkinDataName, {"resizebutton", "resizetoolbutton", "toolbutton", "bigtoolbutton"});
}

TRect TskSkinMenuSpeedButton::GetTrackButtonRect() const {
    TRect r = FMenuRecord.trackbuttonrect;
    // Resize kind 2 keeps the track rect with the right edge: a button 20 wider than its skin face
    // shifts it 20 right. Kind 3 moves it down with the bottom in the same way.
    if (FFace.SkinResizeKind == 2) {
        const int d = Width() - FFace.skinrect.Width();
        r = {r.Left + d, r.Top, r.Right + d, r.Bottom};
    } else if (FFace.SkinResizeKind == 3) {
        const int d = Height() - FFace.skinrect.Height();
        r = {r.Left, r.Top + d, r.Right, r.Bottom + d};
    }
    return r;
}

TRect TskSkinMenuSpeedButton::TrackStrip() const {
    // Only new style can put the strip at the bottom; otherwise it runs down the right edge,
    // TrackSize wide.
    if (FNewStyle && FTrackPosition == sktpBottom) return {0, Height() - TrackSize, Width(), Height()};
    return {Width() - TrackSize, 0, Width(), Height()};
}

bool TskSkinMenuSpeedButton::IsTrackHit(int X, int Y) const {
    // With no menu linked nothing is a hit; outside track mode every point is.
    if (!FSkinPopupMenu && !FSkinImagesMenu) return false;
    if (!FTrackButtonMode) return true;
    const TRect r = OwnKindRecord() ? GetTrackButtonRect() : TrackStrip();
    return PointInRectIncl(r, {X, Y});
}

void TskSkinMenuSpeedButton::ShowTrackMenu() {
    const TPoint o = ClientToScreen({0, 0});
    const TRect r{o.X, o.Y, o.X + Width(), o.Y + Height()};
    bool opened = false;
    if (FSkinPopupMenu) {
        // Each menu opens from the button's screen rectangle; opened ends true if either menu
        // opened.
        opened = FSkinPopupMenu->PopupFromRect(this, r, 0) || opened;
        if (OnShowTrackMenu) OnShowTrackMenu(this);
    }
    if (FSkinImagesMenu) {
        // The images menu reports its close through this callback, which also clears the hot look.
        FSkinImagesMenu->OnInternalMenuClose = ImagesMenuCallback([this] { ImagesMenuClosed(); });
        opened = FSkinImagesMenu->PopupFromRect(r) || opened;
        if (OnShowTrackMenu) OnShowTrackMenu(this);
    }
    // A menu that did not open sends no close report: the button must not stay down waiting.
    if (!opened && FMenuOpen) MenuClosed();
}

void TskSkinMenuSpeedButton::MenuClosed() {
    FMenuOpen = false;
    SetDown(false);
    if (OnHideTrackMenu) OnHideTrackMenu(this);
}

void TskSkinMenuSpeedButton::ImagesMenuClosed() {
    MenuClosed();
    FHot = false;
    Repaint();
}

void TskSkinMenuSpeedButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (Button == mbLeft) {
        // Decided afresh on each left press: a press outside the track part clears it and falls
        // through to the normal button press.
        FMenuOpen = IsTrackHit(X, Y);
        FHot = true;
        if (FMenuOpen) {
            if (!FDown) SetDown(true);
            ShowTrackMenu();
            return;
        }
    }
    TskSkinSpeedButton::MouseDown(Button, Shift, X, Y);
}

void TskSkinMenuSpeedButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    // While the menu is open the release belongs to the menu; the button stays down until
    // MenuClosed.
    if (FMenuOpen) return;
    TskSkinSpeedButton::MouseUp(Button, Shift, X, Y);
}

void TskSkinMenuSpeedButton::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case WM_SKINMENUCLOSED:
        MenuClosed();
        return;
    case CM_MOUSEENTER:
    case CM_MOUSELEAVE:
        if (Designing()) return;
        // While the menu is open only FHot follows the mouse; the base's hover handling is
        // skipped.
        if (FMenuOpen) {
            FHot = Message.Msg == CM_MOUSEENTER;
            return;
        }
        break;
    default:
        break;
    }
    TskSkinSpeedButton::Dispatch(Message);
}

const TskDataSkinButtonControl* TskSkinMenuSpeedButton::ButtonRecord(const char* Name) const {
    if (!SkinUsable(FSkinData)) return nullptr;
    const int i = FSkinData->IndexOfControlRecord(Name);
    return i == -1 ? nullptr : dynamic_cast<const TskDataSkinButtonControl*>(FSkinData->ControlRecord(i));
}

void TskSkinMenuSpeedButton::DrawRecordFace(TCanvas& c, const TskDataSkinButtonControl* rec, const TRect& R,
                                            bool IsActive, bool IsDown) {
    const TskBitmap* picture = rec ? FSkinData->ActivePicture(rec->pictureindex) : nullptr;
    // A missing record or picture, or an empty target, draws nothing.
    if (!picture || R.Width() <= 0 || R.Height() <= 0) return;
    const TskDataSkinButtonControl r = rec->Resolved();
    // The down face needs both active and down; active alone gives the active face; anything else
    // gives the normal face.
    const TRect face = IsActive && IsDown ? r.downskinrect : IsActive ? r.activeskinrect : r.skinrect;
    // The corners come from the record as stored, while the face rects come from the resolved
    // copy.
    const TskSkinCorners old{rec->lefttoppoint, rec->righttoppoint, rec->leftbottompoint,
                             rec->rightbottompoint, rec->clientrect};
    TskBitmap out;
    ComposeSkinPicture(
        old, FitSkinCorners(old, face, R.Width(), R.Height()), out, *picture, face, R.Width(), R.Height(),
        true, {rec->leftstretch, rec->topstretch, rec->rightstretch, rec->bottomstretch}, rec->stretcheffect);
    DrawSkin(c, R.Left, R.Top, out);
}

void TskSkinMenuSpeedButton::DrawPartFace(TCanvas& c, int X, int W, const TRect& Face, bool Compose) {
    // A button narrower than the strip leaves an empty part: nothing to draw.
    if (W <= 0 || Height() <= 0 || IsEmptySkinRect(Face)) return;
    TskBitmap part(W, Height());
    if (Compose) {
        const TskSkinCorners old = FFace.Corners();
        ComposeSkinPicture(old, FitSkinCorners(old, Face, W, Height()), part, *FFace.SkinBitmap, Face, W,
                           Height(), true, FFace.Stretch(), FFace.stretcheffect);
    } else {
        StretchSkinPicture(part, *FFace.SkinBitmap, Face, FFace.clientrect, true);
    }
    DrawSkin(c, X, 0, part);
}

void TskSkinMenuSpeedButton::FaceFont(TCanvas& c, bool Pressed, bool IsActive) {
    if (FUseSkinFont)
        SetSkinFont(c.Font(), FRecord, FRecord.fontcolor);
    else
        c.Font().Assign(FDefaultFont);
    c.Font().SetCharset(SkinCharSet(FSkinData, FDefaultFont));
    // A disabled button always takes the record's disabled colour, whatever UseSkinFontColor says;
    // then pressed, active and plain follow in that order.
    if (!Enabled() || UseSkinFontColor)
        c.Font().SetColor(!Enabled() ? FRecord.disabledfontcolor
                          : Pressed  ? FRecord.downfontcolor
                          : IsActive ? FRecord.activefontcolor
                                     : FRecord.fontcolor);
    else
        c.Font().SetColor(FDefaultFont.Color());
}

void TskSkinMenuSpeedButton::DrawMarker(TCanvas& c, TRect R, bool IsActive, bool Moved, TColor Colour) {
    if (Moved) {
        R.Left += 2;
        R.Top += 2;
    }
    // Without a marker picture in the record a small arrow is drawn, in the down colour while the
    // menu is open.
    if (IsEmptySkinRect(FRecord.menumarkerrect))
        DrawSmallDownArrow(c.Handle(), R, FMenuOpen ? FRecord.downfontcolor : Colour);
    else
        DrawMenuMarker(c, R, IsActive, Moved, false);
}

void TskSkinMenuSpeedButton::ToolButtonFace(TBitmap& Bitmap, bool IsDown, bool IsActive, bool Compose) {
    TCanvas& c = Bitmap.Canvas();
    const auto faces =
        TskButtonPictures::Chained(FFace.skinrect, FRecord.activeskinrect, FRecord.downskinrect);
    const TRect normal = faces.Plain, active = faces.Hot, down = faces.Pressed;
    bool pressed = false;
    // The main part is the width less the track strip, never negative, and the track part is never
    // wider than the button. Width 30 with TrackSize 12 gives 18 and 12; width 8 gives 0 and 8.
    const int mainW = std::max(0, Width() - TrackSize), trackW = std::min(TrackSize, Width());
    if (FTrackButtonMode) {
        TRect m, t;
        // With the menu open the main part shows hot and the track part pressed; a flat button at
        // rest gets no face.
        if (FMenuOpen) {
            m = active;
            t = down;
        } else if (IsDown && IsActive) {
            m = t = down;
            pressed = true;
        } else if (IsActive) {
            m = t = active;
        } else if (!FFlat) {
            m = t = normal;
        }
        DrawPartFace(c, 0, mainW, m, Compose);
        DrawPartFace(c, Width() - trackW, trackW, t, Compose);
    } else {
        TRect f;
        if (IsDown && IsActive) {
            f = down;
            pressed = true;
        } else if (IsActive) {
            f = active;
        } else if (!FFlat) {
            f = normal;
        }
        DrawPartFace(c, 0, Width(), f, Compose);
    }
    FaceFont(c, pressed, IsActive);
    // Content always goes in the main part and the marker in the track strip, even outside track
    // mode.
    DrawContent(c, {0, 0, mainW, Height()}, pressed, IsDown, IsActive, IsActive || IsDown);
    DrawMarker(c, {Width() - TrackSize, 0, Width(), Height()}, IsActive, (IsDown && IsActive) || FMenuOpen,
               c.Font().Color());
}

void TskSkinMenuSpeedButton::NewStyleFace(TBitmap& Bitmap, bool IsDown, bool IsActive) {
    TCanvas& c = Bitmap.Canvas();
    const bool bottom = FTrackPosition == sktpBottom;
    const TRect t = TrackStrip();
    const TRect rest = bottom ? TRect{0, 0, Width(), std::max(0, Height() - TrackSize)}
                              : TRect{0, 0, std::max(0, Width() - TrackSize), Height()};
    // Falls back to the plain resizable button record; with neither present nothing is drawn.
    const TskDataSkinButtonControl* main = ButtonRecord("resizetoolbutton");
    if (!main) main = ButtonRecord("resizebutton");
    if (!main) return;
    TRect m = IsActive && FTrackButtonMode ? rest : TRect{0, 0, Width(), Height()};
    const TskDataSkinButtonControl* track = main;
    // Active in track mode, a dedicated track record (htrack for bottom, vtrack for right) lets
    // the main record cover the whole button under the track face; without one, the main record
    // covers only the rest.
    if (IsActive && FTrackButtonMode) {
        if (const TskDataSkinButtonControl* own =
                ButtonRecord(bottom ? "htracktoolbutton" : "vtracktoolbutton")) {
            track = own;
            m = {0, 0, Width(), Height()};
        }
    }
    // With the menu open in track mode the main part is not pressed; the track part is drawn down
    // instead.
    const bool pressed = IsActive && IsDown && !(FTrackButtonMode && FMenuOpen);
    DrawRecordFace(c, main, m, IsActive, pressed);
    if (IsActive && FTrackButtonMode) DrawRecordFace(c, track, t, IsActive, FMenuOpen);
    FaceFont(c, pressed, IsActive);
    DrawContent(c, rest, pressed, IsDown, IsActive, IsActive || IsDown);
    const bool moved = FTrackButtonMode ? FMenuOpen : IsActive && IsDown;
    TRect mr = t;
    if (moved) {
        // DrawMarker adds 2 to a moved marker, so the net shift here is 1 pixel right and down.
        mr.Left -= 1;
        mr.Top -= 1;
    }
    DrawMarker(c, mr, IsActive, moved, c.Font().Color());
}

void TskSkinMenuSpeedButton::CreateButtonImage(TBitmap& Bitmap, const TRect& SourceRect, bool IsDown,
                                               bool IsActive) {
    // The record name picks the painter; every name other than the shared button kinds is a menu
    // button's own record.
    if (FNewStyle && FSkinDataName == "resizetoolbutton") {
        NewStyleFace(Bitmap, IsDown, IsActive);
    } else if (IsOneOf(FSkinDataName, {"toolbutton", "bigtoolbutton"})) {
        ToolButtonFace(Bitmap, IsDown, IsActive, false);
    } else if (!IsOneOf(FSkinDataName, {"resizebutton", "resizetoolbutton"})) {
        const TRect track = GetTrackButtonRect();
        // With the menu open in track mode and both rects present, the whole face draws active and
        // the track rect is overlaid from the down face.
        if (FMenuOpen && FTrackButtonMode && !IsEmptySkinRect(track) &&
            !IsEmptySkinRect(FRecord.downskinrect)) {
            TskSkinSpeedButton::CreateButtonImage(Bitmap, FRecord.activeskinrect, false, true);
            // The source is the record's own rect: only the destination follows the stretched width.
            const TRect& own = FMenuRecord.trackbuttonrect;
            // The track rect is offset into the down face: own (40,0,52,20) in a down face
            // starting at (0,60) gives (40,60,52,80).
            const TRect src{own.Left + FRecord.downskinrect.Left, own.Top + FRecord.downskinrect.Top,
                            own.Right + FRecord.downskinrect.Left, own.Bottom + FRecord.downskinrect.Top};
            StretchSkinPiece(Bitmap.Canvas(), track, *FFace.SkinBitmap, src);
        } else {
            TskSkinSpeedButton::CreateButtonImage(Bitmap, SourceRect, IsDown, IsActive);
        }
    } else {
        ToolButtonFace(Bitmap, IsDown, IsActive, true);
    }
}

void TskSkinMenuSpeedButton::CreateControlDefaultImage(TBitmap& Bitmap) {
    TCanvas& c = Bitmap.Canvas();
    const TRect all{0, 0, Width(), Height()};
    const TRect t = TrackStrip();
    const TRect rest = FNewStyle && FTrackPosition == sktpBottom ? TRect{0, 0, Width(), Height() - TrackSize}
                                                                 : TRect{0, 0, Width() - TrackSize, Height()};
    bool pressed = false;
    // Split frames only in track mode, and in new style only while hot; otherwise one frame covers
    // the button.
    if (FTrackButtonMode && (!FNewStyle || FHot)) {
        if (FMenuOpen) {
            FrameAndFill(c, rest, clskNavy, clskHotFill);
            FrameAndFill(c, t, clskNavy, clskPressedFill);
        } else if (FDown && FHot) {
            FrameAndFill(c, rest, clskNavy, clskPressedFill);
            // New style keeps the track part hot while the main part shows pressed.
            FrameAndFill(c, t, clskNavy, FNewStyle ? clskHotFill : clskPressedFill);
            pressed = true;
        } else if (FHot) {
            FrameAndFill(c, rest, clskNavy, clskHotFill);
            FrameAndFill(c, t, clskNavy, clskHotFill);
        } else {
            FrameAndFill(c, rest, FFlat ? clBtnFace : clBtnShadow, clBtnFace);
            FrameAndFill(c, t, FFlat ? clBtnFace : clBtnShadow, clBtnFace);
        }
    } else if (FDown && FHot) {
        FrameAndFill(c, all, clskNavy, clskPressedFill);
        pressed = true;
    } else if (FHot) {
        FrameAndFill(c, all, clskNavy, clskHotFill);
    } else {
        FrameAndFill(c, all, FFlat ? clBtnFace : clBtnShadow, clBtnFace);
    }
    SetPlainFont(c.Font());
    DrawContent(c, rest, pressed, FDown, FHot, FHot || FDown);
    TRect m = t;
    // In new-style track mode only an open menu moves the marker; otherwise a hot press does as
    // well.
    const bool moved = FNewStyle && FTrackButtonMode ? FMenuOpen : (FDown && FHot) || FMenuOpen;
    if (moved) {
        m.Left += 2;
        m.Top += 2;
    }
    DrawSmallDownArrow(c.Handle(), m, clBtnText);
}

void TskSkinMenuSpeedButton::Paint() {
    GetSkinData();
    // Only an idle transparent button paints here, as content and marker with no face; every other
    // state uses the base paint.
    if (FHot || FDown || FMenuOpen || !Transparent()) {
        TskSkinSpeedButton::Paint();
        return;
    }
    TCanvas& c = Canvas();
    const bool own = OwnKindRecord();
    // An own-kind record places the content in its client rect; otherwise the content is the
    // button less the track strip.
    const TRect content = own ? FFace.CurClientRect
                          : FNewStyle && FTrackPosition == sktpBottom
                              ? TRect{0, 0, Width(), Height() - TrackSize}
                              : TRect{0, 0, Width() - TrackSize, Height()};
    if (Skinned() && FUseSkinFont) {
        SetSkinFontFace(c.Font(), FRecord);
    } else {
        c.Font().Assign(FDefaultFont);
    }
    c.Font().SetCharset(SkinCharSet(FSkinData, FDefaultFont));
    const TColor text = Skinned() ? FSkinData->SkinColors().cbtntext : clBtnText;
    if (!Enabled())
        c.Font().SetColor(clBtnShadow);
    else if (Skinned())
        c.Font().SetColor(UseSkinFontColor ? text : FDefaultFont.Color());
    DrawContent(c, content, false, FDown, FHot, false);
    // An own-kind marker fills the space right of the content rect.
    const TRect marker = own ? TRect{content.Right, content.Top, Width(), content.Bottom}
                         : FNewStyle && FTrackPosition == sktpBottom
                             ? TRect{0, Height() - TrackSize, content.Width(), Height()}
                             : TRect{Width() - TrackSize, 0, Width(), content.Bottom};
    // A flat marker picture in the skin is used when present; otherwise a small arrow is drawn in
    // the text colour.
    if (Skinned() && !IsEmptySkinRect(FRecord.menumarkerflatrect))
        DrawMenuMarker(c, marker, false, false, true);
    else
        DrawSmallDownArrow(c.Handle(), marker, text);
}

} // namespace vd
