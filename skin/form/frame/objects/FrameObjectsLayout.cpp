// Making the caption objects from the skin (or the default buttons), their border icons and
// hints, and where each goes in the caption.
#include "platform/gfx/Handle.h"
#include "skin/core/SkinData.h"
#include "skin/core/SkinGeometry.h"
#include "skin/core/SkinStrings.h"
#include "skin/form/frame/objects/FrameObjects.h"
#include "skin/form/frame/objects/SkinCaptionObject.h"
#include "skin/form/frame/objects/SkinFormHelpers.h"
#include "skin/store/SkinObjectRecords.h"

namespace vd {

using namespace frameparts;

void TskFrameObjects::CreateFromSkin() {
    // Without skin data the strip stays empty.
    FStrip.Clear();
    if (!FHost.SkinData()) return;
    for (const auto& r : FHost.SkinData()->ObjectRecords()) {
        const TskDataSkinObject* rec = r.get();
        // Menu item and menu bar button records make no caption object.
        if (dynamic_cast<const TskDataSkinMainMenuItem*>(rec) ||
            dynamic_cast<const TskDataSkinMenuItem*>(rec) ||
            dynamic_cast<const TskDataSkinMainMenuBarButton*>(rec))
            continue;
        // The first matching cast wins, so a record that matches several types gets the earliest
        // kind in this chain. Records of any other type make no object.
        if (auto* s = dynamic_cast<const TskDataSkinStdButton*>(rec))
            FStrip.Add(std::make_unique<TskSkinStdButtonObject>(FHost, FCaption, FStrip, s));
        else if (auto* b = dynamic_cast<const TskDataSkinButton*>(rec))
            FStrip.Add(std::make_unique<TskSkinButtonObject>(FHost, FCaption, FStrip, b));
        else if (auto* c = dynamic_cast<const TskDataSkinCaption*>(rec))
            FStrip.Add(std::make_unique<TskSkinCaptionObject>(FHost, FCaption, FStrip, c));
        else if (auto* a = dynamic_cast<const TskDataSkinAnimate*>(rec))
            FStrip.Add(std::make_unique<TskSkinAnimateObject>(FHost, FCaption, FStrip, a));
        else if (dynamic_cast<const TskDataUserObject*>(rec))
            FStrip.Add(std::make_unique<TskUserObject>(FHost, FCaption, FStrip, rec));
    }
}

void TskFrameObjects::CreateDefaultButtons() {
    FStrip.Clear();
    // Six standard buttons, each with its name and command. ApplyBorderIcons then decides which
    // stay enabled and visible.
    const std::pair<const char*, TskStdCommand> buttons[] = {
        {"closebutton", cmClose},   {"maxbutton", cmMaximize},    {"minbutton", cmMinimize},
        {"rollupbutton", cmRollUp}, {"sysmenubutton", cmSysMenu}, {"traybutton", cmMinimizeToTray}};
    for (const auto& [name, cmd] : buttons)
        FStrip.Add(std::make_unique<TskSkinStdButtonObject>(FHost, FCaption, FStrip, name, cmd));
    ApplyBorderIcons();
}

void TskFrameObjects::ApplyBorderIcons() {
    // With no objects the hints are not refreshed either.
    if (FStrip.Count() == 0) return;
    for (TskActiveSkinObject* o : List()) {
        const int cmd = o->Command();
        // Objects without a command are left as they are.
        if (cmd < 0) continue;
        const bool row = o->skinrectinapicture;
        // Hiding caption buttons disables every command object but hides only those drawn from a
        // picture row (skinrectinapicture).
        if (Options().HideCaptionButtons) {
            o->Enabled = false;
            if (row) o->Visible = false;
            continue;
        }
        if (cmd == cmDefault) {
            // A custom object stays disabled unless OnActivateCustomObject sets its flag to true.
            bool enable = false;
            if (Options().OnActivateCustomObject) Options().OnActivateCustomObject(o->IDName, enable);
            o->Enabled = enable;
            continue;
        }
        // cmClose needs no icon, so it is never disabled here. For example, with BorderIcons 3
        // (system menu and minimize), maximize needs 4, 3 & 4 is 0, so maximize is disabled and,
        // if it is in a row, hidden.
        TskBorderIcons need = 0;
        switch (cmd) {
        case cmRollUp:
            need = skbiRollUp;
            break;
        case cmMaximize:
            need = skbiMaximize;
            break;
        case cmMinimize:
            need = skbiMinimize;
            break;
        case cmSysMenu:
            need = skbiSystemMenu;
            break;
        case cmMinimizeToTray:
            need = skbiMinimizeToTray;
            break;
        default:
            break;
        }
        // A button whose icon is present keeps whatever Enabled and Visible it already had: this
        // only turns objects off.
        if (need && !(FHost.BorderIcons() & need)) {
            o->Enabled = false;
            if (row) o->Visible = false;
        }
    }
    UpdateHints();
}

void TskFrameObjects::UpdateHints() {
    // Nothing changes when default hints are off or there is no skin data.
    if (!Options().UseDefaultObjectHint || !FHost.SkinData()) return;
    const TskResourceStrData* strings = FHost.SkinData()->ResourceStrData();
    for (TskActiveSkinObject* o : List()) {
        const char* key = nullptr;
        const char* text = nullptr;
        switch (o->Command()) {
        case cmClose:
            key = "CLOSEBUTTON_HINT", text = "Close";
            break;
        case cmMaximize:
            key = "MAXBUTTON_HINT", text = "Maximize";
            break;
        case cmMinimize:
            key = "MINBUTTON_HINT", text = "Minimize";
            break;
        case cmSysMenu:
            key = "MENUBUTTON_HINT", text = "System menu";
            break;
        case cmRollUp:
            key = "ROLLUPBUTTON_HINT", text = "Roll Up";
            break;
        case cmMinimizeToTray:
            key = "TRAYBUTTON_HINT", text = "Minimize to Tray";
            break;
        default:
            break;
        }
        // The skin's resource strings give the text by key; without them the English text is used.
        // Objects without a standard command keep their HintText.
        if (key) o->HintText = strings ? strings->LookupResString(key) : String(text);
    }
}

// The button row: close, maximize, minimize, roll-up, tray, then the custom ones; the
// system-menu button apart.
std::vector<TskActiveSkinObject*> TskFrameObjects::ButtonRow(TskActiveSkinObject*& SysMenu) const {
    // Row members are visible objects from a picture row that carry a command.
    std::vector<TskActiveSkinObject*> row;
    auto rowMember = [](TskActiveSkinObject* o) {
        return o->skinrectinapicture && o->Visible && o->Command() >= 0;
    };
    // Only the first object of each standard command joins, in the fixed order close, maximize,
    // minimize, roll-up, tray. Custom objects follow in list order.
    for (int cmd : {int(cmClose), int(cmMaximize), int(cmMinimize), int(cmRollUp), int(cmMinimizeToTray)})
        for (TskActiveSkinObject* o : List())
            if (rowMember(o) && o->Command() == cmd) {
                row.push_back(o);
                break;
            }
    for (TskActiveSkinObject* o : List())
        if (rowMember(o) && o->Command() == cmDefault) row.push_back(o);
    SysMenu = nullptr;
    for (TskActiveSkinObject* o : List())
        if (rowMember(o) && o->Command() == cmSysMenu) {
            SysMenu = o;
            break;
        }
    return row;
}

void TskFrameObjects::Layout() {
    // The default path counts its own layout, so FLayouts rises once per call either way.
    if (!FHost.SkinInUse()) {
        LayoutDefaultButtons();
        return;
    }
    ++FLayouts;
    const TskFrameMetrics& m = FCaption.FrameMetrics();
    TskSkinCaptionObject* caption = nullptr;
    TskActiveSkinObject* sysMenu = nullptr;
    for (TskActiveSkinObject* o : List()) {
        if (!caption)
            if (auto* c = dynamic_cast<TskSkinCaptionObject*>(o)) caption = c;
        // Objects outside a picture row just take their skin rectangle mapped to the frame's size.
        if (!o->skinrectinapicture) o->ObjectRect = FCaption.MapSkinRect(o->skinrect);
    }
    std::vector<TskActiveSkinObject*> row = ButtonRow(sysMenu);
    const bool useButtons = !IsEmptySkinRect(m.ButtonsRect);
    const TRect area = useButtons ? m.ButtonsRect : m.CaptionRect;
    // With both the buttons area and the caption area empty, row objects keep their old
    // rectangles.
    if (IsEmptySkinRect(area)) return;
    auto sizeOf = [this](TskActiveSkinObject* o) {
        // The system-menu button takes the small icon size when the icon is shown.
        if (o->Command() == cmSysMenu && FCaption.ShowIcon()) return FCaption.SmallIconSize();
        return TSize{o->skinrect.Width(), o->skinrect.Height()};
    };
    if (!m.ButtonsInLeft) {
        int x = area.Right;
        TskActiveSkinObject* last = nullptr;
        for (TskActiveSkinObject* o : row) {
            const TSize sz = sizeOf(o);
            // Placement runs right to left, top-aligned, with ButtonsOffset between buttons. For
            // example, with Right 200, two 16-wide buttons and an offset of 2, the first is
            // 184..200 and the second 166..182.
            o->ObjectRect = {x - sz.cx, area.Top, x, area.Top + sz.cy};
            x -= sz.cx + m.ButtonsOffset;
            last = o;
        }
        // When buttons share the caption area, the caption strip ends at the last (leftmost)
        // button.
        if (!useButtons && caption && last) caption->ObjectRect.Right = last->ObjectRect.Left;
        if (sysMenu) {
            const TSize sz = sizeOf(sysMenu);
            // The system-menu button is centred vertically at the caption's left. For example,
            // caption Top 4, height 20 and an icon 16 high give top 4 + 10 - 8 = 6.
            const int top = m.CaptionRect.Top + m.CaptionRect.Height() / 2 - sz.cy / 2;
            sysMenu->ObjectRect = {m.CaptionRect.Left, top, m.CaptionRect.Left + sz.cx, top + sz.cy};
            if (caption) caption->ObjectRect.Left = sysMenu->ObjectRect.Right;
        }
    } else {
        // Without a separate buttons area, the system-menu button joins the row at its end.
        if (!useButtons && sysMenu) row.push_back(sysMenu);
        int x = area.Left;
        TskActiveSkinObject* last = nullptr;
        for (TskActiveSkinObject* o : row) {
            const TSize sz = sizeOf(o);
            o->ObjectRect = {x, area.Top, x + sz.cx, area.Top + sz.cy};
            x += sz.cx + m.ButtonsOffset;
            last = o;
        }
        if (!useButtons && caption && last)
            caption->ObjectRect.Left = last->ObjectRect.Right + 2 * m.ButtonsOffset;
    }
}

void TskFrameObjects::LayoutDefaultButtons() {
    ++FLayouts;
    const int w = Form()->Width(), bs = FrameButtonSize(Form());
    // Buttons are bs-square, placed leftward from 3 pixels inside the right edge at y 4, with no
    // gap. For example, width 400 and bs 18 give close 379..397 and maximize 361..379.
    int x = w - 3;
    for (int cmd : {int(cmClose), int(cmMaximize), int(cmMinimize), int(cmRollUp), int(cmMinimizeToTray)})
        for (TskActiveSkinObject* o : List())
            if (o->Visible && o->Command() == cmd) {
                o->ObjectRect = {x - bs, 4, x, 4 + bs};
                x -= bs;
                break;
            }
    for (TskActiveSkinObject* o : List())
        if (o->Command() == cmSysMenu) {
            // The system-menu button sits at the left; its Visible flag is not checked.
            const int sw = FCaption.ShowIcon() ? FCaption.SmallIconSize().cx : bs,
                      sh = FCaption.ShowIcon() ? FCaption.SmallIconSize().cy : bs;
            o->ObjectRect = {3, 4, 3 + sw, 4 + sh};
            break;
        }
}

TRect TskFrameObjects::DefaultCaptionRect() const {
    TRect r{3, 3, Form()->Width() - 3, FrameCaptionHeight(Form())};
    for (TskActiveSkinObject* o : List()) {
        if (!o->Visible) continue;
        // The left edge moves past a visible system-menu button. The right edge moves to the
        // leftmost visible command object in the right half. For example, width 400 and a button
        // at 361 (more than 200) give Right 361.
        if (o->Command() == cmSysMenu)
            r.Left = IntMax(r.Left, o->ObjectRect.Right);
        else if (o->Command() >= 0 && o->ObjectRect.Left > Form()->Width() / 2)
            r.Right = IntMin(r.Right, o->ObjectRect.Left);
    }
    return r;
}

bool TskFrameObjects::OverCaption(TPoint p) const {
    bool caption = false;
    for (TskActiveSkinObject* o : List()) {
        // Hidden objects and objects not containing the point are ignored.
        if (!o->Visible || !o->ObjectRect.Contains(p)) continue;
        // A button drawn over the caption strip takes the point: it must stay pressable.
        if (!dynamic_cast<TskSkinCaptionObject*>(o)) {
            // Any enabled non-caption object, even one without a command, takes the point;
            // disabled ones do not block it.
            if (o->Enabled) return false;
        } else {
            caption = true;
        }
    }
    return caption;
}

void TskFrameObjects::DrawOn(HDC dc, int Dy, bool Top) const {
    const int clientTop = FCaption.FrameMetrics().ClientRect.Top;
    for (TskActiveSkinObject* o : List()) {
        if (!o->Visible) continue;
        // Objects ending at or above the client top belong to the top band.
        const bool inTop = o->ObjectRect.Bottom <= clientTop;
        if (inTop != Top) continue;
        // Each object is drawn inside its own SaveGuard scope with the viewport shifted up by Dy,
        // and with UpdateNow false.
        SaveGuard save(dc);
        SetViewportOrgEx(dc, 0, -Dy, nullptr);
        o->Draw(dc, false);
    }
}

} // namespace vd
