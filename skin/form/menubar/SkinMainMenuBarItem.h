#pragma once
// TskSkinMainMenuBarItem: one top-level menu item on the bar, its looks and its menu.
#include "platform/vcl/ComponentLink.h"
#include "platform/vcl/Menus.h"
#include "skin/form/menubar/SkinMenuBarObject.h"
#include "skin/store/SkinObjectRecords.h"
#include "skin/store/SkinTypes.h"

namespace vd {

// One top-level menu item on the bar.
class TskSkinMainMenuBarItem : public TskMenuBarObject {
public:
    TskSkinMainMenuBarItem(TskSkinMainMenuBar* bar, const TskDataSkinMainMenuItem* record, TMenuItem* item);

    void ReDraw() override;
    void Draw(TCanvas& Canvas) override;
    void MouseDown(int X, int Y, TMouseButton Button) override;
    void MouseEnter() override;
    void MouseLeave() override;
    // One step of the item's animation; false when it did not move.
    bool AnimationStep() override;

    // Pressing opens the item's menu; releasing returns it to the hot or normal look.
    void SetPressed(bool Value);
    bool CanAnimate() const;
    bool HasSubItems() const;
    // The width the item takes on the bar for its caption in the current font.
    int MeasureWidth(TCanvas& Canvas) const;

    bool HasSkinRecord = false;
    bool SavedEnabled = true;
    bool ShownOnBar = true;
    TComponentLink<TMenuItem> MenuItem; // held by the bar
    // The skin's record, kept whole: the skin can go before the bar hears of it.
    TskDataSkinMainMenuItem Record{""};
    int AnimationFrame = 0;

private:
    void SelectFont(TCanvas& Canvas) const;
    void DrawSkinned(TCanvas& Canvas);
    void DrawPlain(TCanvas& Canvas);
    // The item's face from Src of its picture at its own size.
    void ComposeFace(TskBitmap& Out, const TRect& Src, bool Active) const;
    TRect AnimationFrameRect(int K) const;
};

} // namespace vd
