#pragma once
// How a skinned control keeps the record it read: a copy, not a pointer, because the skin can be
// freed or reloaded before the control hears of it.
#include "skin/store/SkinControlRecords.h"

namespace vd {

// Copies Found into Into, with its fallbacks filled in where R has a Resolved(), when Found is an
// R; else leaves Into as it was and says so.
template <class R> bool KeepRecord(const TskDataSkinControl* Found, R& Into) {
    const auto* r = dynamic_cast<const R*>(Found);
    if (!r) return false;
    if constexpr (requires { r->Resolved(); })
        Into = r->Resolved();
    else
        Into = *r;
    return true;
}

} // namespace vd
