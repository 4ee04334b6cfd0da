/*
 * Gives the caption's skinned objects their shared behaviour. TskActiveSkinObject takes the
 * normal, hot and inactive rectangles from the skin record and passes mouse events to the caption
 * host. It draws by copying or stretching picture parts, fading between looks by MorphFactor.
 * Buttons add down and disabled looks and an optional popup menu that keeps them pressed. Standard
 * buttons add restore looks for a maximized, minimized or rolled-up window, and without a skin
 * record they paint a plain face with a glyph. User objects leave painting to the caption host.
 */
#include "skin/form/frame/objects/SkinFormObjects.h"

#include "skin/form/frame/base/CaptionHost.h"
#include "skin/form/frame/base/FrameHost.h"

#include "platform/gfx/Gdi.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/Menus.h"
#include "skin/core/SkinCompose.h"
#include "skin/core/SkinData.h"
#include "skin/core/SkinGdi.h"
#include "skin/core/SkinGeometry.h"
#include "skin/core/SkinGlyphs.h"
#include "skin/form/strip/ObjectStrip.h"
#include "skin/store/SkinDraw.h"
#include "skin/store/SkinEffectBmp.h"
#include "skin/store/SkinObjectRecords.h"

namespace vd {

namespace {

// Src of Picture into Dst of the context: a plain copy when the sizes agree.
void DrawPicturePart(HDC dc, const TRect& dst, const TskBitmap& picture, const TRect& src) {
    if (IsEmptySkinRect(dst) || IsEmptySkinRect(src) || picture.Empty()) return;
    // Equal sizes take a plain copy of the part; any other size is stretched.
    if (dst.Width() == src.Width() && dst.Height() == src.Height()) {
        TskBitmap part(src.Width(), src.Height());
        CopyRect(part, {0, 0, src.Width(), src.Height()}, picture, src);
        DrawSkinBitmap(dc, dst.Left, dst.Top, part);
        return;
    }
    StretchSkinBitmap(dc, dst, picture, src);
}

} // namespace

// ---- TskActiveSkinObject

TskActiveSkinObject::TskActiveSkinObject(TskFrameHost& host, TskCaptionHost& parts, TskObjectStrip& strip,
                                         const TskDataSkinObject* record)
    : TskStripObject(strip, record, host.SkinData()), OwnerHost(host), OwnerParts(parts) {
    Skin = host.SkinData();
    if (!record) return;
    HintText = record->hint;
    skinrectinapicture = record->skinrectinapicture;
    inactiveskinrect = record->inactiveskinrect;
    // The frame picture supplies the normal look when the record says the look is not inside the
    // object's picture.
    if (Skin) FramePicture = &Skin->Picture;
    // Without its active picture the object has no hot look; the skin's record stays as it is.
    if (!ObjectPicture) {
        activeskinrect = TRect();
        MorphEnabled = false;
    }
}

void TskActiveSkinObject::MouseDown(int X, int Y, TMouseButton Button) {
    OwnerParts.ObjectMouseDown(*this, X, Y, Button);
}

void TskActiveSkinObject::MouseUp(int X, int Y, TMouseButton Button) {
    // A release is passed on only while the pointer is over the object.
    if (MouseInside) OwnerParts.ObjectMouseUp(*this, X, Y, Button);
}

void TskActiveSkinObject::MouseMove(int X, int Y) {
    OwnerParts.ObjectMouseMove(*this, X, Y);
}

void TskActiveSkinObject::MouseEnter() {
    MouseInside = true;
    IsActive = true;
    // Objects without a hot look skip the redraw on hover.
    if (!IsEmptySkinRect(activeskinrect)) ReDraw();
    OwnerParts.ObjectMouseEnter(*this);
}

void TskActiveSkinObject::MouseLeave() {
    MouseInside = false;
    IsActive = false;
    if (!IsEmptySkinRect(activeskinrect)) ReDraw();
    OwnerParts.ObjectMouseLeave(*this);
}

void TskActiveSkinObject::CopyPicture(HDC dc, const TskBitmap* picture, const TRect& src) const {
    if (picture) DrawPicturePart(dc, ObjectRect, *picture, src);
}

void TskActiveSkinObject::DrawMorph(HDC dc, const TskBitmap* normalPicture, const TRect& normal,
                                    const TskBitmap* hotPicture, const TRect& hot) const {
    const int w = ObjectRect.Width(), h = ObjectRect.Height();
    if (w <= 0 || h <= 0) return;
    // Both looks are cut to the object's size, then mixed: MorphFactor 0 shows the normal look and
    // 1 the hot one.
    TskEffectBmp a = TskEffectBmp::CreateFromBitmap(PicturePart(normalPicture, normal, w, h));
    const TskEffectBmp b = TskEffectBmp::CreateFromBitmap(PicturePart(hotPicture, hot, w, h));
    a.MorphByKind(morphkind, b, MorphFactor);
    a.Draw(dc, ObjectRect.Left, ObjectRect.Top);
}

void TskActiveSkinObject::BaseDraw(HDC dc, bool UpdateNow) {
    // An enabled object on an inactive form shows its inactive look first, when it has one.
    if (Enabled && !OwnerHost.IsFormActive() && !IsEmptySkinRect(inactiveskinrect)) {
        CopyPicture(dc, ObjectPicture, inactiveskinrect);
        return;
    }
    const TskBitmap* normal = skinrectinapicture ? ObjectPicture : FramePicture;
    if (CanMorph() && ((IsActive && MorphFactor != 1) || (!IsActive && MorphFactor != 0))) {
        DrawMorph(dc, normal, skinrect, ObjectPicture, activeskinrect);
        return;
    }
    if (!IsActive || IsEmptySkinRect(activeskinrect)) {
        // A normal look cut from the frame picture is drawn only when UpdateNow is set.
        if (!UpdateNow && !skinrectinapicture) return;
        CopyPicture(dc, normal, skinrect);
        return;
    }
    CopyPicture(dc, ObjectPicture, activeskinrect);
}

void TskActiveSkinObject::Draw(HDC dc, bool UpdateNow) {
    BaseDraw(dc, UpdateNow);
}

bool TskActiveSkinObject::InRestoredState() const {
    const int command = Command();
    // True when the command's own state is on, which is when the skin's restore looks apply.
    return (command == cmMaximize && OwnerParts.WindowState() == skwsMaximized) ||
           (command == cmMinimize && OwnerParts.WindowState() == skwsMinimized) ||
           (command == cmRollUp && OwnerParts.RolledUp());
}

// ---- TskUserObject

void TskUserObject::Draw(HDC dc, bool UpdateNow) {
    (void)UpdateNow;
    OwnerParts.ObjectPaint(*this, dc);
}

// ---- TskSkinButtonObject

TskSkinButtonObject::TskSkinButtonObject(TskFrameHost& host, TskCaptionHost& parts, TskObjectStrip& strip,
                                         const TskDataSkinButton* record)
    : TskActiveSkinObject(host, parts, strip, record) {
    if (!record) return;
    downrect = record->downrect;
    disableskinrsect = record->disableskinrsect;
}

bool TskSkinButtonObject::IsMorphing() const {
    // No fade while this button's menu is open.
    if (MenuOpenFromHere()) return false;
    return TskActiveSkinObject::IsMorphing();
}

void TskSkinButtonObject::ButtonDraw(HDC dc, bool UpdateNow) {
    // The order is disabled look, then the down look while pressed with the pointer inside, then
    // the base looks.
    if (!Enabled && !IsEmptySkinRect(disableskinrsect)) {
        CopyPicture(dc, ObjectPicture, disableskinrsect);
        return;
    }
    if (Pressed && MouseInside && !IsEmptySkinRect(downrect)) {
        CopyPicture(dc, ObjectPicture, downrect);
        return;
    }
    BaseDraw(dc, UpdateNow);
}

void TskSkinButtonObject::Draw(HDC dc, bool UpdateNow) {
    ButtonDraw(dc, UpdateNow);
}

void TskSkinButtonObject::SetPressed(bool Value) {
    Pressed = Value;
    // Pressing while hot pins MorphFactor at 1, so the down look is not mixed with a half-faded
    // one.
    if (CanMorph() && IsActive) MorphFactor = 1;
    Repaint();
    if (CanMorph() && !Pressed) ReDraw();
}

void TskSkinButtonObject::TrackMenu() {
    if (!PopupItem || PopupItem->Count() == 0) return;
    OwnerParts.PopupObjectMenu(PopupItem, FrameToScreenRect(&OwnerHost.HostForm(), ObjectRect), OpenUpward);
}

void TskSkinButtonObject::MouseDown(int X, int Y, TMouseButton Button) {
    if (!Enabled) return;
    if (Button == mbLeft && !Pressed) {
        SetPressed(true);
        TrackMenu();
    }
    TskActiveSkinObject::MouseDown(X, Y, Button);
}

void TskSkinButtonObject::MouseUp(int X, int Y, TMouseButton Button) {
    if (!Enabled) return;
    // A button with a menu stays pressed on release, so MenuOpenFromHere holds until something
    // else clears it.
    if (Button == mbLeft && !PopupItem && Pressed) SetPressed(false);
    TskActiveSkinObject::MouseUp(X, Y, Button);
}

void TskSkinButtonObject::MouseEnter() {
    MouseInside = true;
    IsActive = true;
    if (!IsEmptySkinRect(downrect) && Pressed) {
        if (CanMorph()) MorphFactor = 1;
        Repaint();
    } else if (!IsEmptySkinRect(activeskinrect) || !ObjectPicture) {
        // The plain buttons have a hover look of their own.
        ReDraw();
    }
    OwnerParts.ObjectMouseEnter(*this);
}

void TskSkinButtonObject::MouseLeave() {
    MouseInside = false;
    IsActive = false;
    // With this button's menu open, leaving keeps the current picture.
    if (!MenuOpenFromHere()) {
        Repaint();
        ReDraw();
    }
    OwnerParts.ObjectMouseLeave(*this);
}

// ---- TskSkinStdButtonObject

TskSkinStdButtonObject::TskSkinStdButtonObject(TskFrameHost& host, TskCaptionHost& parts,
                                               TskObjectStrip& strip, const TskDataSkinStdButton* record)
    : TskSkinButtonObject(host, parts, strip, record) {
    // Without a skin record, Draw falls back to DrawDefault.
    HasSkinRecord = record != nullptr;
    if (record) Record = *record;
}

TskSkinStdButtonObject::TskSkinStdButtonObject(TskFrameHost& host, TskCaptionHost& parts,
                                               TskObjectStrip& strip, const String& name, TskStdCommand cmd)
    : TskSkinButtonObject(host, parts, strip, nullptr) {
    IDName = name;
    Record.command = cmd;
    skinrectinapicture = true; // a button of the row, never part of a frame picture
}

bool TskSkinStdButtonObject::ShowsFormIcon() const {
    return Record.command == cmSysMenu && OwnerParts.ShowIcon();
}

bool TskSkinStdButtonObject::IsMorphing() const {
    if (ShowsFormIcon() && skinrectinapicture) return false;
    return TskSkinButtonObject::IsMorphing();
}

void TskSkinStdButtonObject::DrawDefault(HDC dc) {
    const TRect& r = ObjectRect;
    const int w = r.Width(), h = r.Height();
    if (w <= 0 || h <= 0) return;
    if (ShowsFormIcon()) {
        if (HICON icon = OwnerParts.SmallFormIcon())
            DrawIconEx(dc, r.Left, r.Top, icon, OwnerParts.SmallIconSize().cx, OwnerParts.SmallIconSize().cy,
                       0, nullptr, DI_NORMAL);
        return;
    }
    const bool down = Pressed && MouseInside;
    {
        // Pressed, hover and normal each get their own fill, and only pressed or hover get the
        // outline.
        UniqueBrush fill(CreateSolidBrush(down ? 0xB59385 : MouseInside ? 0xD2BDB6 : RgbOf(clBtnFace)));
        FillRect(dc, &r, fill.Get());
        if (down || MouseInside) {
            UniqueBrush frame(CreateSolidBrush(0x800000));
            FrameRect(dc, &r, frame.Get());
        }
    }
    // The glyph moves one pixel right and down when pressed: for a 16 by 14 button, gx goes from
    // Left+3 to Left+4 and gy from Top+3 to Top+4.
    const int gx = r.Left + (down ? w / 2 - 4 : w / 2 - 5);
    const int gy = r.Top + (down ? h / 2 - 3 : h / 2 - 4);
    const TskColor color = TskColor(RgbOf(Enabled ? clBtnText : clBtnShadow));
    switch (Record.command) {
    case cmClose:
        DrawCloseGlyph(dc, gx, gy, color);
        break;
    case cmMaximize:
        if (OwnerParts.WindowState() == skwsMaximized)
            DrawRestoreGlyph(dc, gx, gy, color);
        else
            DrawMaximizeGlyph(dc, gx, gy, color);
        break;
    case cmMinimize:
        if (OwnerParts.WindowState() == skwsMinimized)
            DrawRestoreGlyph(dc, gx, gy, color);
        else
            DrawMinimizeGlyph(dc, gx, gy, color);
        break;
    case cmSysMenu:
        DrawTrayGlyph(dc, gx, gy, color);
        break;
    case cmRollUp:
        if (OwnerParts.RolledUp())
            DrawDownArrowGlyph(dc, gx, gy, color);
        else
            DrawUpArrowGlyph(dc, gx, gy, color);
        break;
    case cmDefault:
        break;
    default:
        DrawSquareGlyph(dc, gx, gy, color);
        break;
    }
}

void TskSkinStdButtonObject::Draw(HDC dc, bool UpdateNow) {
    if (!HasSkinRecord) {
        DrawDefault(dc);
        return;
    }
    // A system-menu button that shows the form's icon draws only the icon.
    if (ShowsFormIcon() && skinrectinapicture) {
        if (HICON icon = OwnerParts.SmallFormIcon())
            DrawIconEx(dc, ObjectRect.Left, ObjectRect.Top, icon, OwnerParts.SmallIconSize().cx,
                       OwnerParts.SmallIconSize().cy, 0, nullptr, DI_NORMAL);
        // Holding MorphFactor at 0 keeps the icon from fading.
        MorphFactor = 0;
        return;
    }
    // Restore looks follow the same order as the usual ones: inactive form, down, fade, hot, then
    // normal.
    if (Enabled && InRestoredState() && !IsEmptySkinRect(Record.restorerect)) {
        if (!OwnerHost.IsFormActive() && !IsEmptySkinRect(Record.restoreinactiverect))
            CopyPicture(dc, ObjectPicture, Record.restoreinactiverect);
        else if (Pressed && MouseInside && !IsEmptySkinRect(Record.restoredownrect))
            CopyPicture(dc, ObjectPicture, Record.restoredownrect);
        else if (CanMorph() && ((IsActive && MorphFactor != 1) || (!IsActive && MorphFactor != 0)))
            DrawMorph(dc, ObjectPicture, Record.restorerect, ObjectPicture, Record.restoreactiverect);
        else if (IsActive && !IsEmptySkinRect(Record.restoreactiverect))
            CopyPicture(dc, ObjectPicture, Record.restoreactiverect);
        else
            CopyPicture(dc, ObjectPicture, Record.restorerect);
        return;
    }
    ButtonDraw(dc, UpdateNow);
}

void TskSkinStdButtonObject::DblClick() {
    if (Record.command == cmSysMenu) OwnerParts.RunCommand(cmClose);
}

void TskSkinStdButtonObject::ExecuteCommand() {
    // The system menu opens on press instead, and cmDefault has nothing to run.
    if (Record.command == cmSysMenu || Record.command == cmDefault) return;
    OwnerParts.RunCommand(Record.command);
}

void TskSkinStdButtonObject::MouseDown(int X, int Y, TMouseButton Button) {
    (void)X;
    (void)Y;
    // Only the first left press of an enabled button counts; later presses while pressed do
    // nothing.
    if (!Enabled || Button != mbLeft || Pressed) return;
    SetPressed(true);
    if (Record.command == cmSysMenu) {
        PopupItem = OwnerParts.SystemMenuItems();
        TrackMenu();
    }
}

void TskSkinStdButtonObject::MouseUp(int X, int Y, TMouseButton Button) {
    // Whether to run is decided before any release handling; for every command but close, the
    // command runs before the button is released.
    const bool run = IsActive && Button == mbLeft;
    if (Record.command == cmClose) {
        TskSkinButtonObject::MouseUp(X, Y, Button);
        // Closing may free the form (and this object) only after the routing has unwound:
        // the frame's close goes through the form's own close, which hides or releases.
        if (run) ExecuteCommand();
        return;
    }
    if (run) ExecuteCommand();
    TskSkinButtonObject::MouseUp(X, Y, Button);
}

} // namespace vd
