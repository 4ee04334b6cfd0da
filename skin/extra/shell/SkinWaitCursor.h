#pragma once
// The hourglass while a view reads a folder, which can take a while for a long one; the cursor
// before it afterwards (the plain pointer when none was set).
#include "platform/vcl/Screen.h"
#include "platform/win/Windows.h"

namespace vd {

class TShellWaitCursor {
public:
    TShellWaitCursor() {
        if (!Screen) return;
        FSaved = Screen->Cursor();
        Screen->SetCursor(crHourGlass);
    }
    ~TShellWaitCursor() {
        if (!Screen) return;
        Screen->SetCursor(FSaved);
        if (FSaved == crDefault) SetCursorShape(CursorShape::Arrow);
    }
    TShellWaitCursor(const TShellWaitCursor&) = delete;
    TShellWaitCursor& operator=(const TShellWaitCursor&) = delete;

private:
    TCursor FSaved = crDefault;
};

} // namespace vd
