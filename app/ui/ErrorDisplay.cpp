#include "app/ui/ErrorDisplay.h"

#include "platform/vcl/Application.h"

#include <cstdio>
#include <memory>

namespace vd {

void ShowUnansweredErrors(TMessageBoxProc show) {
    if (!show) show = StandardErrorBox;
    // An error inside the box's own message loop (a paint that keeps failing, say) would stack
    // boxes without end: it goes to standard error instead.
    auto showing = std::make_shared<bool>(false);
    Application->OnException = [show = std::move(show), showing](TObject*, const std::exception& E) {
        if (*showing) {
            std::fprintf(stderr, "Tarvolin Vendrill: %s\n", E.what());
            return;
        }
        struct Showing {
            bool& Flag;
            explicit Showing(bool& flag) : Flag(flag) { Flag = true; }
            ~Showing() { Flag = false; }
        } scope(*showing);
        const TMessageBoxProc box = show; // the handler may be replaced while its box is up
        box(E.what(), DialogTypeError, DialogButtonOK);
    };
}

} // namespace vd
