#include "app/core/StartupMessage.h"

#include <cstdio>

namespace vd {

namespace {
TStartupMessageProc& ShowProc() {
    static TStartupMessageProc show;
    return show;
}
} // namespace

void SetFatalStartupMessageProc(TStartupMessageProc show) {
    ShowProc() = std::move(show);
}

void ShowFatalStartupMessage(const String& text) {
    // Message texts break lines with CR; a terminal wants LF.
    String shown = text;
    for (char& c : shown)
        if (c == '\r') c = '\n';
    std::fprintf(stderr, "Tarvolin Vendrill: %s\n", shown.c_str());
    if (ShowProc()) ShowProc()(text);
}

} // namespace vd
