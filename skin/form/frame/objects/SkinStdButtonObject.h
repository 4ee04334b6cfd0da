#pragma once
// TskSkinStdButtonObject: a caption button that runs one of the frame's commands (close,
// maximize, minimize, roll-up, system menu, tray), with restore looks; also the plain default
// buttons.
#include "skin/form/frame/objects/SkinButtonObject.h"
#include "skin/store/SkinObjectRecords.h"

namespace vd {

class TskSkinStdButtonObject : public TskSkinButtonObject {
public:
    TskSkinStdButtonObject(TskFrameHost& host, TskCaptionHost& parts, TskObjectStrip& strip,
                           const TskDataSkinStdButton* record);
    // One of the frame's default buttons (no skin in use).
    TskSkinStdButtonObject(TskFrameHost& host, TskCaptionHost& parts, TskObjectStrip& strip,
                           const String& name, TskStdCommand cmd);

    bool IsMorphing() const override;
    void Draw(HDC dc, bool UpdateNow) override;
    void DblClick() override;
    void MouseDown(int X, int Y, TMouseButton Button) override;
    void MouseUp(int X, int Y, TMouseButton Button) override;
    int Command() const override { return Record.command; }

    void ExecuteCommand();
    // Maximize while maximized, minimize while minimized, roll-up while rolled up.

    // The skin's record, kept whole (the default buttons: the command alone).
    TskDataSkinStdButton Record{""};
    bool HasSkinRecord = false;

private:
    void DrawDefault(HDC dc);
    bool ShowsFormIcon() const;
};

} // namespace vd
