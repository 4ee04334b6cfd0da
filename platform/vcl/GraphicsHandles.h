#pragma once
// Shared by the drawing objects' sources only: freeing a handle that may be null.
#include "platform/gfx/Color.h"
#include "platform/gfx/Gdi.h"

namespace vd::vclgfx {

inline void Drop(HGDIOBJ& h) {
    if (h) DeleteObject(h);
    h = nullptr;
}

} // namespace vd::vclgfx
