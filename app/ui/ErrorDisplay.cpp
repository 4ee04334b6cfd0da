#include "app/ui/ErrorDisplay.h"

#include "app/core/Language.h"
#include "platform/vcl/Application.h"

namespace vd {

void ShowUnansweredErrors() {
    Application->OnException = [](TObject*, const std::exception& E) {
        AppMessageBox()(E.what(), DialogTypeError, DialogButtonOK);
    };
}

} // namespace vd
