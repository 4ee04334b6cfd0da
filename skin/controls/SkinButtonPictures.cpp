/*
 * Chooses the hot or pressed picture of a small button inside a control and stretches it over the
 * button. Missing pictures are filled from earlier ones, and the plain state draws nothing.
 */
#include "skin/controls/SkinButtonPictures.h"

#include "skin/controls/SkinPaint.h"
#include "skin/core/SkinGeometry.h"

namespace vd {

namespace {
TRect Or(const TRect& r, const TRect& fallback) {
    return IsEmptySkinRect(r) ? fallback : r;
}
} // namespace

// Example: with Hot and Pressed both empty, both become Plain. With only Pressed empty, it becomes
// Hot.
TskButtonPictures TskButtonPictures::Chained(const TRect& Plain, const TRect& Hot, const TRect& Pressed) {
    const TRect hot = Or(Hot, Plain);
    return {Plain, hot, Or(Pressed, hot)};
}

// Down without the pointer over the button yields an empty rectangle, so the button then looks
// plain.
TRect TskButtonPictures::For(bool Down, bool MouseIn) const {
    if (Down && MouseIn) return Pressed;
    return MouseIn ? Hot : TRect{};
}

void TskButtonPictures::Draw(TCanvas& Canvas, const TRect& R, const TskBitmap& Picture, bool Down,
                             bool MouseIn) const {
    const TRect src = For(Down, MouseIn);
    if (!IsEmptySkinRect(src)) StretchSkinPiece(Canvas, R, Picture, src);
}

} // namespace vd
