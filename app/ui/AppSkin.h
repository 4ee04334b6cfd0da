#pragma once
// Skin helpers for the program's windows.
#include "platform/vcl/Forward.h"
#include "skin/core/Forward.h"

namespace vd {

// Gives every skinned component that Owner owns the skin object Skin.
void AssignSkinData(TComponent* Owner, TskSkinData* Skin);

} // namespace vd
