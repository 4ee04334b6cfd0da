#pragma once
// The caption-font keys most skin records share, with the defaults a section without them gives.
#include "platform/rtl/String.h"
#include "skin/store/SkinTypes.h"

namespace vd {

struct TskSkinFontKeys {
    String fontname = "Arial";
    int fontheight = 14;
    TskFontStyles fontstyle = 0;
    TskColor fontcolor = 0;
};

} // namespace vd
