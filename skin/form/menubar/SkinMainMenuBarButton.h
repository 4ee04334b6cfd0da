#pragma once
// TskSkinMainMenuBarButton: one of a maximized child's caption buttons at the ends of the bar.
#include "skin/form/menubar/SkinMenuBarObject.h"

namespace vd {

// One of the maximized child's caption buttons.
class TskSkinMainMenuBarButton : public TskMenuBarObject {
public:
    // Command: 0 close, 1 restore, 2 minimize, 3 system menu.
    TskSkinMainMenuBarButton(TskSkinMainMenuBar* bar, const TskDataSkinStdButton* record);

    void Draw(TCanvas& Canvas) override;
    void MouseDown(int X, int Y, TMouseButton Button) override;
    void MouseUp(int X, int Y, TMouseButton Button) override;
    void DblClick() override;
    void MouseEnter() override;
    void MouseLeave() override;

    void RunCommand();

    bool HasSkinRecord = false;
    int command = 0;
    TRect disabledrect, restorerect, restoreactiverect, restoredownrect;

private:
    void DrawPlain(TCanvas& Canvas);
};

} // namespace vd
