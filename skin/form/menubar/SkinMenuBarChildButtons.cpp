// A maximized child's caption buttons at the ends of the bar.
#include "skin/core/SkinData.h"
#include "skin/form/frame/SkinForm.h"
#include "skin/form/menubar/SkinMainMenuBar.h"
#include "skin/store/SkinObjectRecords.h"

namespace vd {

void TskSkinMainMenuBar::CreateChildButtons() {
    // Buttons of an earlier showing go first.
    RemoveChildButtons();
    const bool skinned = SkinRecordInUse();
    struct ButtonPlace {
        String name;
        int command;
    };
    // Made in this order, each put in front: the list reads system menu, close, maximize, minimize.
    const ButtonPlace places[] = {{skinned ? FRecord.minbutton : String("MinButton"), 2},
                                  {skinned ? FRecord.maxbutton : String("MaxButton"), 1},
                                  {skinned ? FRecord.closebutton : String("CloseButton"), 0},
                                  {skinned ? FRecord.sysmenubutton : String("SysMenuButton"), 3}};
    for (const ButtonPlace& s : places) {
        const TskDataSkinStdButton* record = nullptr;
        if (FSkinData && !FSkinData->Empty() && !s.name.empty()) {
            const int i = FSkinData->IndexOfObjectRecord(s.name);
            record = i >= 0 ? dynamic_cast<const TskDataSkinStdButton*>(FSkinData->ObjectRecord(i)) : nullptr;
        }
        auto b = std::make_unique<TskSkinMainMenuBarButton>(this, record);
        b->IDName = s.name;
        // A missing record, or one without a button command, would turn the button into a close
        // button: each keeps the command of its place instead.
        if (!skinned || !record || b->command < 0) b->command = s.command;
        FStrip.Insert(0, std::move(b));
    }
    FChildButtonCount = 4;
}

void TskSkinMainMenuBar::SetChildButtonsEnabled() {
    TskSkinForm* child = GetMaximizedChildSkinForm();
    const TskBorderIcons icons = child ? child->BorderIcons() : ~TskBorderIcons(0);
    for (int i = 0; i < FChildButtonCount; ++i) {
        auto* b = static_cast<TskSkinMainMenuBarButton*>(Object(i));
        b->Enabled =
            !((b->command == 2 && !(icons & skbiMinimize)) || (b->command == 3 && !(icons & skbiSystemMenu)));
    }
}

void TskSkinMainMenuBar::ShowChildButtons() {
    if (FChildButtonsShown) {
        SetChildButtonsEnabled();
        Invalidate();
        return;
    }
    FChildButtonsShown = true;
    ResetIndexes();
    CreateChildButtons();
    SetChildButtonsEnabled();
    LayoutObjects();
    Invalidate();
}

void TskSkinMainMenuBar::HideChildButtons() {
    if (GetMaximizedChildSkinForm()) {
        SetChildButtonsEnabled();
        Invalidate();
        return;
    }
    if (!FChildButtonsShown) return;
    FChildButtonsShown = false;
    RemoveChildButtons();
    ResetIndexes();
    LayoutObjects();
    Invalidate();
}

void TskSkinMainMenuBar::RemoveChildButtons() {
    FStrip.Remove(0, FChildButtonCount);
    FChildButtonCount = 0;
}

} // namespace vd
