#pragma once
// TskUserObject: a piece of the caption the program paints itself.
#include "skin/form/frame/objects/SkinActiveObject.h"

namespace vd {

// A piece of the frame the program draws itself (OnPaintEvent).
class TskUserObject : public TskActiveSkinObject {
public:
    using TskActiveSkinObject::TskActiveSkinObject;
    void Draw(HDC dc, bool UpdateNow) override;
};

} // namespace vd
