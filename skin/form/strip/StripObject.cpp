/*
 * Builds an object from its skin record and keeps its morph between the normal and hot look:
 * MouseEnter and MouseLeave set IsActive and call ReDraw, which either starts the strip's morph
 * timer or repaints at once, and each morph tick moves MorphFactor one MorphStep toward the end
 * IsActive points to, then repaints.
 */
#include "skin/form/strip/StripObject.h"

#include "skin/core/SkinData.h"
#include "skin/core/SkinGeometry.h"
#include "skin/form/strip/ObjectStrip.h"
#include "skin/store/SkinObjectRecords.h"

namespace vd {

TskStripObject::TskStripObject(TskObjectStrip& Strip, const TskDataSkinObject* Record,
                               const TskSkinData* Skin)
    : FStrip(Strip) {
    // A null record leaves every field at its default.
    if (!Record) return;
    IDName = Record->IDName;
    skinrect = Record->skinrect;
    activeskinrect = Record->activeskinrect;
    // The pressed look starts as the hot one.
    downrect = activeskinrect;
    MorphEnabled = Record->morphing;
    morphkind = Record->morphkind;
    if (Skin) ObjectPicture = Skin->ActivePicture(Record->activepictureindex);
    // Without a hot look there is nothing to morph to.
    if (IsEmptySkinRect(activeskinrect)) MorphEnabled = false;
    ObjectRect = skinrect;
}

bool TskStripObject::CanMorph() const {
    return MorphEnabled && FStrip.EffectsOn();
}

bool TskStripObject::IsMorphing() const {
    // True while the factor has not yet reached the end IsActive points to.
    return (IsActive && MorphFactor < 1) || (!IsActive && MorphFactor > 0);
}

void TskStripObject::ReDraw() {
    if (CanMorph())
        FStrip.StartMorphTimer();
    else
        Repaint();
}

void TskStripObject::Repaint() {
    FStrip.Repaint(*this);
}

void TskStripObject::DoMorph() {
    SetMorphFactor(MorphFactor + (IsActive ? TskObjectStrip::MorphStep : -TskObjectStrip::MorphStep));
    Repaint();
}

void TskStripObject::SetMorphFactor(double K) {
    // Clamped to 0..1, e.g. 0.9 + 0.2 gives 1.
    MorphFactor = K < 0 ? 0 : K > 1 ? 1 : K;
}

void TskStripObject::MouseEnter() {
    MouseInside = true;
    IsActive = true;
    ReDraw();
}

void TskStripObject::MouseLeave() {
    MouseInside = false;
    IsActive = false;
    ReDraw();
}

} // namespace vd
