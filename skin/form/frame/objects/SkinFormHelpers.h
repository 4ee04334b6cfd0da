#pragma once
// Small helpers the frame's parts share.
#include "skin/core/SkinData.h"
#include "skin/form/frame/base/FrameLayout.h"
#include "skin/form/frame/objects/SkinCaptionObject.h"

#include <cstdint>

namespace vd::frameparts {

inline TPoint PointFromLParam(LPARAM l) {
    const auto v = static_cast<std::uintptr_t>(l);
    return {static_cast<std::int16_t>(v & 0xFFFF), static_cast<std::int16_t>((v >> 16) & 0xFFFF)};
}

inline bool IsCaptionObject(const TskStripObject* o) {
    return dynamic_cast<const TskSkinCaptionObject*>(o) != nullptr;
}

} // namespace vd::frameparts
