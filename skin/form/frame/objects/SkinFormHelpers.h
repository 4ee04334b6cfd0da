#pragma once
// Small helpers the frame's parts share.
#include "skin/core/SkinData.h"
#include "skin/form/frame/base/FrameLayout.h"
#include "skin/form/frame/objects/SkinCaptionObject.h"

namespace vd::frameparts {

inline bool IsCaptionObject(const TskStripObject* o) {
    return dynamic_cast<const TskSkinCaptionObject*>(o) != nullptr;
}

} // namespace vd::frameparts
