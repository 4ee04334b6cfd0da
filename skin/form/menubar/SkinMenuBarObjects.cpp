// The pieces of the main menu bar: the items and the maximized child's buttons, their looks and
// their mouse behaviour.
#include "platform/gfx/Gdi.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/Graphics.h"
#include "skin/controls/SkinPaint.h"
#include "skin/core/SkinCompose.h"
#include "skin/core/SkinData.h"
#include "skin/core/SkinGdi.h"
#include "skin/core/SkinGeometry.h"
#include "skin/core/SkinGlyphs.h"
#include "skin/form/frame/SkinForm.h"
#include "skin/form/frame/parts/FrameMenuMode.h"
#include "skin/form/frame/parts/FrameStates.h"
#include "skin/form/frame/parts/FrameSystemMenu.h"
#include "skin/form/menubar/SkinMainMenuBar.h"
#include "skin/form/menus/SkinMenu.h"
#include "skin/store/SkinDraw.h"
#include "skin/store/SkinEffectBmp.h"
#include "skin/store/SkinObjectRecords.h"

#include <algorithm>

namespace vd {

// ---- TskMenuBarObject

TskMenuBarObject::TskMenuBarObject(TskSkinMainMenuBar* bar, const TskDataSkinObject* record)
    : TskStripObject(bar->Strip(), record, bar->SkinData()), OwnerBar(bar) {}

// A pressed object that has a down face shows that face as it is, with no morph toward it.
bool TskMenuBarObject::IsMorphing() const {
    if (Pressed && !IsEmptySkinRect(downrect)) return false;
    return TskStripObject::IsMorphing();
}

// ---- TskSkinMainMenuBarButton

TskSkinMainMenuBarButton::TskSkinMainMenuBarButton(TskSkinMainMenuBar* bar,
                                                   const TskDataSkinStdButton* record)
    : TskMenuBarObject(bar, record) {
    // Without a record, command keeps its default of 0. A record command outside the four mapped
    // ones gives -1, which the bar replaces with the command of the button's place.
    HasSkinRecord = record != nullptr;
    if (!record) return;
    command = record->command == cmClose      ? 0
              : record->command == cmMaximize ? 1
              : record->command == cmMinimize ? 2
              : record->command == cmSysMenu  ? 3
                                              : -1;
    downrect = record->downrect;
    disabledrect = record->disableskinrsect;
    restorerect = record->restorerect;
    restoreactiverect = record->restoreactiverect;
    restoredownrect = record->restoredownrect;
}

// The glyph is drawn about 10 by 8 pixels around the centre and moves by one pixel when pressed.
// With a 16 by 14 rectangle at the origin, gx is 3 and gy is 3, or 4 and 4 when down. Command 3,
// and any other value, draws the tray glyph.
void TskSkinMainMenuBarButton::DrawPlain(TCanvas& Canvas) {
    const TRect& r = ObjectRect;
    const int w = r.Width(), h = r.Height();
    if (w <= 0 || h <= 0) return;
    const bool down = Pressed && MouseInside;
    if (down)
        FrameAndFill(Canvas, r, clskNavy, clskPressedFill);
    else if (MouseInside && Enabled)
        FrameAndFill(Canvas, r, clskNavy, clskHotFill);
    else
        FillColor(Canvas, r, clBtnFace);
    const int d = down ? 1 : 0;
    const int gx = r.Left + w / 2 - 5 + d, gy = r.Top + h / 2 - 4 + d;
    const TskColor color = TskColor(RgbOf(Enabled ? clBtnText : clBtnShadow));
    HDC dc = Canvas.Handle();
    switch (command) {
    case 0:
        DrawCloseGlyph(dc, gx, gy, color);
        break;
    case 1:
        DrawRestoreGlyph(dc, gx, gy, color);
        break;
    case 2:
        DrawMinimizeGlyph(dc, gx, gy, color);
        break;
    default:
        DrawTrayGlyph(dc, gx, gy, color);
        break;
    }
}

// Without a record or a picture, the plain look is drawn. The face is chosen in this order:
// disabled, pressed with the mouse inside, mid-morph between normal and hot, hot, then normal. An
// empty face rectangle draws nothing.
void TskSkinMainMenuBarButton::Draw(TCanvas& Canvas) {
    if (!HasSkinRecord || !ObjectPicture) {
        DrawPlain(Canvas);
        return;
    }
    const int w = ObjectRect.Width(), h = ObjectRect.Height();
    if (w <= 0 || h <= 0) return;
    // The child is maximized while its buttons show: the maximize button shows its restore face.
    const bool restore = command == 1 && !IsEmptySkinRect(restorerect);
    const TRect normal = restore ? restorerect : skinrect;
    const TRect hot = restore ? restoreactiverect : activeskinrect;
    const TRect down = restore ? restoredownrect : downrect;
    TRect src = normal;
    if (!Enabled && !IsEmptySkinRect(disabledrect)) {
        src = disabledrect;
    } else if (Pressed && MouseInside && !IsEmptySkinRect(down)) {
        src = down;
    } else if (CanMorph() && !IsEmptySkinRect(hot) &&
               ((IsActive && MorphFactor < 1) || (!IsActive && MorphFactor > 0))) {
        // Both faces are cut from the picture at the button's size and blended by MorphFactor. The
        // result goes straight onto the canvas at ObjectRect, with no stretch.
        TskEffectBmp a = TskEffectBmp::CreateFromBitmap(PicturePart(ObjectPicture, normal, w, h));
        const TskEffectBmp b = TskEffectBmp::CreateFromBitmap(PicturePart(ObjectPicture, hot, w, h));
        a.MorphByKind(static_cast<int>(morphkind), b, MorphFactor);
        DrawEffectBmp(Canvas.Handle(), ObjectRect.Left, ObjectRect.Top, a);
        return;
    } else if (IsActive && !IsEmptySkinRect(hot)) {
        src = hot;
    }
    if (IsEmptySkinRect(src)) return;
    StretchSkinPiece(Canvas, ObjectRect, *ObjectPicture, src);
}

// Acts on the maximized child form only and does nothing without one. Commands 0 to 2 close,
// restore or minimize it. Any other command opens the child's system menu at the button through
// the bar frame's menu engine.
void TskSkinMainMenuBarButton::RunCommand() {
    TskSkinForm* child = GetMaximizedChildSkinForm();
    if (!child) return;
    switch (command) {
    case 0:
        child->Form()->Close();
        break;
    case 1:
        child->States().SetWindowState(skwsNormal);
        break;
    case 2:
        child->States().SetWindowState(skwsMinimized);
        break;
    default: {
        TskSkinForm* frame = OwnerBar->SkinForm();
        if (!frame || !frame->Menus().SkinMenu()) return;
        TMenuItem* items = child->SystemMenu().Items();
        if (!items || items->Count() == 0) return;
        // The bar is repainted first so the pressed button shows while the menu is up.
        OwnerBar->Repaint();
        frame->Menus().Open();
        const TPoint tl = OwnerBar->ClientToScreen(ObjectRect.TopLeft());
        const TPoint br = OwnerBar->ClientToScreen(ObjectRect.BottomRight());
        // The button's rectangle is passed in screen coordinates. If the popup shows, the engine
        // keeps its menu grab; if it fails, Close undoes the earlier Open.
        if (frame->Menus().SkinMenu()->Popup(OwnerBar, OwnerBar->MenuSkin(), 0, {tl.X, tl.Y, br.X, br.Y},
                                             items, OwnerBar->PopupToUp))
            frame->Menus().HoldMenuGrab();
        else
            frame->Menus().Close();
        break;
    }
    }
}

// Only a left press on an enabled button that is not already pressed counts. With a down face,
// MorphFactor 1 ends any morph at once. The system-menu button acts on the press; the others wait
// for the release.
void TskSkinMainMenuBarButton::MouseDown(int X, int Y, TMouseButton Button) {
    (void)X, (void)Y;
    if (!Enabled || Button != mbLeft || Pressed) return;
    Pressed = true;
    if (CanMorph() && !IsEmptySkinRect(downrect)) MorphFactor = 1;
    Repaint();
    if (command == 3) RunCommand();
}

void TskSkinMainMenuBarButton::MouseUp(int X, int Y, TMouseButton Button) {
    (void)X, (void)Y;
    if (!Enabled || Button != mbLeft) return;
    // The system-menu button acted on the press, so the release leaves it as it is.
    if (command == 3) return;
    Pressed = false;
    if (CanMorph())
        ReDraw();
    else
        Repaint();
    // Closing, restoring or minimizing the child may rebuild the bar: nothing of this object
    // is used afterwards.
    if (IsActive) RunCommand();
}

// A double click on the system-menu button closes any open engine menu and then closes the child
// form. The child was looked up before the menu closed.
void TskSkinMainMenuBarButton::DblClick() {
    if (command != 3) return;
    TskSkinForm* child = GetMaximizedChildSkinForm();
    if (TskSkinForm* frame = OwnerBar->SkinForm(); frame && frame->Menus().SkinMenu()) {
        frame->Menus().SkinMenu()->CloseMenu();
        frame->Menus().Close();
    }
    if (child) child->Form()->Close();
}

// A pressed button that the pointer re-enters shows its down face again; the system-menu button is
// not repainted.
void TskSkinMainMenuBarButton::MouseEnter() {
    if (!Pressed) {
        TskMenuBarObject::MouseEnter();
        return;
    }
    MouseInside = IsActive = true;
    if (command != 3) Repaint();
}

// A pressed button that the pointer leaves drops its down face. The system-menu button instead
// keeps MorphFactor 1 and is not repainted.
void TskSkinMainMenuBarButton::MouseLeave() {
    if (!Pressed) {
        TskMenuBarObject::MouseLeave();
        return;
    }
    MouseInside = IsActive = false;
    if (command == 3) {
        if (CanMorph()) MorphFactor = 1;
        return;
    }
    Repaint();
}

// ---- TskSkinMainMenuBarItem

TskSkinMainMenuBarItem::TskSkinMainMenuBarItem(TskSkinMainMenuBar* bar, const TskDataSkinMainMenuItem* record,
                                               TMenuItem* item)
    : TskMenuBarObject(bar, record), MenuItem(bar) {
    // Enabled comes from the menu item and is also kept in SavedEnabled. Without a menu item, the
    // object stays as the base class made it.
    MenuItem = item;
    HasSkinRecord = record != nullptr;
    if (item) {
        IDName = item->Name();
        Enabled = item->Enabled;
    }
    SavedEnabled = Enabled;
    if (!record) return;
    Record = *record;
    downrect = record->downrect;
    // An empty down face falls back to the hot face, then to the normal one, so a pressed item
    // always has a face to show.
    if (IsEmptySkinRect(downrect)) downrect = IsEmptySkinRect(activeskinrect) ? skinrect : activeskinrect;
}

// Only visible sub-items count. An item whose sub-items are all hidden acts as a command in
// MouseDown.
bool TskSkinMainMenuBarItem::HasSubItems() const {
    if (!MenuItem) return false;
    for (int i = 0; i < MenuItem->Count(); ++i)
        if (MenuItem->Items(i)->Visible) return true;
    return false;
}

// Animation needs a record, at least one frame, a non-empty animation strip and effects on. If any
// of these is missing, the item falls back to morphing or plain faces.
bool TskSkinMainMenuBarItem::CanAnimate() const {
    return HasSkinRecord && Record.framecount > 0 && !IsEmptySkinRect(Record.animateskinrect) &&
           OwnerBar->EffectsOn();
}

void TskSkinMainMenuBarItem::SelectFont(TCanvas& Canvas) const {
    if (HasSkinRecord && OwnerBar->UseSkinFont)
        SetSkinFont(Canvas.Font(), Record.fontname, Record.fontheight, Record.fontstyle, clBtnText);
    else
        Canvas.Font().Assign(OwnerBar->DefItemFont());
    // The charset comes from the skin data and the default item font in both cases.
    Canvas.Font().SetCharset(SkinCharSet(OwnerBar->SkinData(), OwnerBar->DefItemFont()));
}

int TskSkinMainMenuBarItem::MeasureWidth(TCanvas& c) const {
    SelectFont(c);
    HDC dc = c.Handle();
    // The font has to be selected into the DC so that DT_CALCRECT measures with it.
    SelectObject(dc, reinterpret_cast<HGDIOBJ>(c.Font().Handle()));
    TRect r{0, 0, 0, 0};
    DrawTextWide(dc, MenuItem ? MenuItem->Caption() : String(), r, DT_CALCRECT | DT_CENTER | DT_SINGLELINE);
    const int tw = r.Width();
    // A text band wider than the item's picture must not give a negative width.
    if (HasSkinRecord)
        return std::max(0, WidthOfRect(skinrect) + Record.textrect.Left - Record.textrect.Right + tw + 2);
    return tw + 12;
}

// Frames run top to bottom when the animation strip is taller than the item's face, and left to
// right otherwise. K counts from 1. With a strip 200 wide and 4 frames, s is 50 and frame 2 covers
// Left+50 to Left+100. Any remainder of the division is never used.
TRect TskSkinMainMenuBarItem::AnimationFrameRect(int K) const {
    const TRect& ar = Record.animateskinrect;
    const int n = std::max(1, Record.framecount);
    if (HeightOfRect(skinrect) < HeightOfRect(ar)) {
        const int s = HeightOfRect(ar) / n;
        return {ar.Left, ar.Top + s * (K - 1), ar.Right, ar.Top + s * K};
    }
    const int s = WidthOfRect(ar) / n;
    return {ar.Left + s * (K - 1), ar.Top, ar.Left + s * K, ar.Bottom};
}

void TskSkinMainMenuBarItem::ComposeFace(TskBitmap& Out, const TRect& Src, bool Active) const {
    // Stretching effects apply only to active faces.
    ComposeHorzSkinPicture(Record.itemleftoffset, Record.itemrightoffset, Out, Active && Record.stretcheffect,
                           ObjectRect.Width(), Src, *ObjectPicture);
}

// Nothing is drawn without a face, a text band and a picture. The face is chosen in this order:
// pressed, a current animation frame, mid-morph, hot, then normal. The item is composed on a
// bitmap of its own size and then copied to the bar canvas at ObjectRect.
void TskSkinMainMenuBarItem::DrawSkinned(TCanvas& Canvas) {
    if (IsEmptySkinRect(skinrect) || IsEmptySkinRect(Record.textrect) || !ObjectPicture) return;
    const int w = ObjectRect.Width(), h = ObjectRect.Height();
    if (w <= 0 || h <= 0) return;
    TskBitmap face;
    TskColor color = MenuItem && MenuItem->Enabled ? Record.fontcolor : Record.unenabledfontcolor;
    bool morphed = false;
    TskEffectBmp morph;
    if (Pressed) {
        ComposeFace(face, downrect, true);
        color = Record.downfontcolor;
    } else if (CanAnimate() && AnimationFrame >= 1 && AnimationFrame <= Record.framecount) {
        ComposeFace(face, AnimationFrameRect(AnimationFrame), true);
        color = Record.activefontcolor;
    } else if (CanMorph() && ((IsActive && MorphFactor < 1) || (!IsActive && MorphFactor > 0))) {
        TskBitmap normal, active;
        ComposeFace(normal, skinrect, false);
        ComposeFace(active, activeskinrect, true);
        morph = TskEffectBmp::CreateFromBitmap(normal);
        morph.MorphByKind(static_cast<int>(morphkind), TskEffectBmp::CreateFromBitmap(active), MorphFactor);
        morphed = true;
        // The caption changes to the hot colour once the morph is halfway or more.
        if (MorphFactor >= 0.5) color = Record.activefontcolor;
    } else if (IsActive && !IsEmptySkinRect(activeskinrect)) {
        ComposeFace(face, activeskinrect, true);
        color = Record.activefontcolor;
    } else {
        ComposeFace(face, skinrect, false);
    }
    TBitmap b(w, h);
    TCanvas& c = b.Canvas();
    FillColor(c, {0, 0, w, h}, clBtnFace);
    if (morphed)
        DrawEffectBmp(c.Handle(), 0, 0, morph);
    else if (!face.Empty())
        DrawSkin(c, 0, 0, face);
    c.Brush().Style = bsClear;
    SelectFont(c);
    c.Font().SetColor(static_cast<TColor>(color));
    HDC dc = c.Handle();
    SelectObject(dc, reinterpret_cast<HGDIOBJ>(c.Font().Handle()));
    SetTextColor(dc, static_cast<COLORREF>(ColorToRGB(c.Font().Color())));
    SetBkMode(dc, TRANSPARENT);
    const String caption = MenuItem ? MenuItem->Caption() : String();
    // The measured rectangle starts at the band's top-left corner, so the caption sits at
    // textrect.Left. MeasureWidth made the band wide enough for the caption plus 2.
    TRect t{Record.textrect.Left, Record.textrect.Top, Record.textrect.Left, Record.textrect.Top};
    DrawTextWide(dc, caption, t, DT_CALCRECT | DT_CENTER | DT_SINGLELINE);
    t.Right += 2;
    // Centred in the item's text band, whatever the font's height.
    const int band = HeightOfRect(Record.textrect), th = t.Height();
    // Example: a band 20 high and text 14 high gives an offset of (20-14)/2 = 3. Text taller than
    // the band stays at the band's top.
    if (band > th)
        t = {t.Left, Record.textrect.Top + (band - th) / 2, t.Right,
             Record.textrect.Top + (band - th) / 2 + th};
    DrawTextWide(dc, caption, t, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    Canvas.Draw(ObjectRect.Left, ObjectRect.Top, &b);
}

void TskSkinMainMenuBarItem::DrawPlain(TCanvas& Canvas) {
    const int w = ObjectRect.Width(), h = ObjectRect.Height();
    if (w <= 0 || h <= 0) return;
    TBitmap b(w, h);
    TCanvas& c = b.Canvas();
    if (Pressed)
        FrameAndFill(c, {0, 0, w, h}, clskNavy, clskPressedFill);
    else if (MouseInside || IsActive)
        FrameAndFill(c, {0, 0, w, h}, clskNavy, clskHotFill);
    else
        FillColor(c, {0, 0, w, h}, clBtnFace);
    c.Brush().Style = bsClear;
    c.Font().Assign(OwnerBar->DefItemFont());
    c.Font().SetCharset(SkinCharSet(OwnerBar->SkinData(), OwnerBar->DefItemFont()));
    if (MenuItem && !MenuItem->Enabled) c.Font().SetColor(clBtnShadow);
    HDC dc = c.Handle();
    SelectObject(dc, reinterpret_cast<HGDIOBJ>(c.Font().Handle()));
    SetTextColor(dc, static_cast<COLORREF>(ColorToRGB(c.Font().Color())));
    SetBkMode(dc, TRANSPARENT);
    const String caption = MenuItem ? MenuItem->Caption() : String();
    TRect m{0, 0, 0, 0};
    DrawTextWide(dc, caption, m, DT_CALCRECT | DT_CENTER | DT_SINGLELINE);
    const int d = Pressed ? 1 : 0;
    // Vertical centring: with h 22 and text 13 high, top is 11 - 6 = 5. A pressed item moves one
    // pixel right and down.
    const int top = h / 2 - m.Height() / 2 + d;
    TRect t{d, top, w + d, top + m.Height()};
    DrawTextWide(dc, caption, t, DT_CENTER | DT_SINGLELINE);
    Canvas.Draw(ObjectRect.Left, ObjectRect.Top, &b);
}

void TskSkinMainMenuBarItem::Draw(TCanvas& Canvas) {
    // Items hidden by the overflow draw nothing.
    if (!ShownOnBar) return;
    if (HasSkinRecord)
        DrawSkinned(Canvas);
    else
        DrawPlain(Canvas);
}

void TskSkinMainMenuBarItem::ReDraw() {
    // An animated item starts the strip's timer at the record's interval instead of redrawing;
    // AnimationStep then advances it.
    if (CanAnimate()) {
        Strip().StartAnimationTimer(Record.animateinterval);
        return;
    }
    TskMenuBarObject::ReDraw();
}

bool TskSkinMainMenuBarItem::AnimationStep() {
    if (!CanAnimate()) return false;
    // A hot item counts up to framecount+1 and an item that is not hot counts down to 0. At either
    // end nothing moves and the result is false.
    if (IsActive && AnimationFrame <= Record.framecount) {
        ++AnimationFrame;
    } else if (!IsActive && AnimationFrame > 0) {
        --AnimationFrame;
    } else {
        return false;
    }
    Repaint();
    return true;
}

void TskSkinMainMenuBarItem::SetPressed(bool Value) {
    // The down face is painted before the menu opens. If the engine opens nothing, the menu is
    // closed but the keyboard mode is kept.
    if (Value) {
        Pressed = true;
        MorphFactor = 1;
        Repaint();
        if (!OwnerBar->PopupItemMenu(this)) OwnerBar->CloseMenuKeepMode();
        return;
    }
    // Releasing clears both pressed and hot. With an inactive animation, the item starts from
    // framecount+1 and counts down. Without one, it jumps to frame 0. A morphing item goes from
    // factor 1 back toward its normal face.
    Pressed = false;
    IsActive = false;
    if (CanAnimate()) {
        if (Record.inactiveanimation) {
            AnimationFrame = Record.framecount + 1;
            ReDraw();
        } else {
            AnimationFrame = 0;
            Repaint();
        }
    } else if (CanMorph()) {
        MorphFactor = 1;
        ReDraw();
    } else {
        Repaint();
    }
}

void TskSkinMainMenuBarItem::MouseEnter() {
    TskSkinMainMenuBarItem* pressed = OwnerBar->PressedItem();
    if (pressed && pressed != this) {
        // The user slides from menu to menu: the open one closes as this one opens.
        pressed->SetPressed(false);
        IsActive = MouseInside = true;
        if (CanMorph()) MorphFactor = 1;
        SetPressed(true);
        return;
    }
    // Every other item loses its hot look first, so only one item is highlighted. The hint changes
    // only when it differs, and the event receives the menu item, which may be null.
    OwnerBar->LeaveOtherItems(this);
    IsActive = MouseInside = true;
    ReDraw();
    if (OwnerBar->OnItemMouseEnter) OwnerBar->OnItemMouseEnter(MenuItem);
    if (MenuItem && OwnerBar->Hint() != MenuItem->Hint) OwnerBar->SetHint(MenuItem->Hint);
}

void TskSkinMainMenuBarItem::MouseLeave() {
    IsActive = MouseInside = false;
    // Without an inactive animation, the item drops straight to frame 0.
    if (CanAnimate() && !Record.inactiveanimation) {
        AnimationFrame = 0;
        Repaint();
    }
    // A pressed item stays pressed when the pointer leaves, so its open menu stays up.
    if (Pressed && IsMorphing()) MorphFactor = 0;
    ReDraw();
    if (OwnerBar->OnItemMouseLeave) OwnerBar->OnItemMouseLeave(MenuItem);
}

void TskSkinMainMenuBarItem::MouseDown(int X, int Y, TMouseButton Button) {
    (void)X, (void)Y;
    TskSkinForm* frame = OwnerBar->SkinForm();
    // Needs a left press, an enabled item, a frame and a menu item.
    if (Button != mbLeft || !Enabled || !frame || !MenuItem) return;
    if (HasSubItems()) {
        if (Pressed) {
            // A click on the item whose menu is open closes it.
            frame->Menus().LeaveMenuBarMode();
            return;
        }
        // Keyboard mode is set before the menu opens, so the arrow keys drive the bar while it is
        // up.
        OwnerBar->SetKeyboardMode(true);
        SetPressed(true);
        return;
    }
    // A command: the menu mode ends before it runs, as after choosing it from a menu.
    TMenuItem* item = MenuItem;
    if (frame->Menus().MenuBarMode()) frame->Menus().LeaveMenuBarMode();
    if (frame->Menus().SkinMenu() && frame->Menus().SkinMenu()->MenuVisible())
        frame->Menus().SkinMenu()->CloseMenu();
    if (frame->Menus().MenuOpen()) frame->Menus().Close();
    Repaint();
    // With a parent menu, the item's command goes through that menu's dispatch; otherwise the
    // item's Click runs it.
    if (TMenu* menu = item->GetParentMenu())
        menu->DispatchCommand(item->Command());
    else
        item->Click();
}

} // namespace vd
