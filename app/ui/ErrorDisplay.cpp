#include "app/ui/ErrorDisplay.h"

#include "app/core/Language.h"
#include "platform/vcl/Application.h"

#include <cstdio>

namespace vd {

void ShowUnansweredErrors() {
    Application->OnException = [](TObject*, const std::exception& E) {
        // An error inside the box's own message loop (a paint that keeps failing, say) would
        // stack boxes without end: it goes to standard error instead.
        static bool showing = false;
        if (showing) {
            std::fprintf(stderr, "Tarvolin Vendrill: %s\n", E.what());
            return;
        }
        struct Showing {
            Showing() { showing = true; }
            ~Showing() { showing = false; }
        } scope;
        AppMessageBox()(E.what(), DialogTypeError, DialogButtonOK);
    };
}

} // namespace vd
