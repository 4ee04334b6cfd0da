/*
 * Template bodies shared by the windowed and windowless skinned bases, compiled here for
 * TCustomControl and TGraphicControl. GetSkinData resolves FSkinIndex from FSkinDataName.
 * SkinRecord turns that index into a record. Paint runs the lookup before choosing the default or
 * the skin image.
 */
#include "skin/controls/SkinControlBase.h"

#include "platform/vcl/Bitmap.h"
#include "platform/vcl/PropertyTable.h"
#include "skin/core/SkinData.h"

namespace vd {

template <class TBase> void TskSkinControlBase<TBase>::SetSkinData(TskSkinData* Value) {
    FSkinData = Value;
    // At design time the skin is stored but not applied.
    if (Value && !Value->Empty() && !Designing()) ChangeSkinData();
}

template <class TBase> void TskSkinControlBase<TBase>::GetSkinData() {
    if (!FSkinData || FSkinData->Empty())
        FSkinIndex = -1;
    else
        FSkinIndex = FSkinData->IndexOfControlRecord(FSkinDataName);
}

template <class TBase> TskDataSkinControl* TskSkinControlBase<TBase>::SkinRecord() const {
    if (FSkinIndex == -1 || !FSkinData) return nullptr;
    return FSkinData->ControlRecord(FSkinIndex);
}

template <class TBase> void TskSkinControlBase<TBase>::ChangeSkinData() {
    GetSkinData();
    this->Repaint();
}

template <class TBase> void TskSkinControlBase<TBase>::Paint() {
    const int w = this->Width(), h = this->Height();
    // Returns before a zero-sized bitmap would be created.
    if (w <= 0 || h <= 0) return;
    GetSkinData();
    TBitmap b(w, h);
    if (FSkinIndex == -1)
        CreateControlDefaultImage(b);
    else
        CreateControlSkinImage(b);
    this->Canvas().Draw(0, 0, &b);
}

namespace {

template <class TBase> const TPropertyTable<TskSkinControlBase<TBase>>& SkinDataLink() {
    using namespace props;
    using C = TskSkinControlBase<TBase>;
    // Built once per instantiation, on first use.
    static const TPropertyTable<C> table{
        {"SkinData", Link<TskSkinData>(&C::SetSkinData)},
    };
    return table;
}

} // namespace

template <class TBase>
VD_TABLE_COMPONENT_PROPERTY(TskSkinControlBase<TBase>, TBase, SkinDataLink<TBase>)

template class TskSkinControlBase<TCustomControl>;
// These match the extern declarations in the header, so other units reuse these instantiations.
template class TskSkinControlBase<TGraphicControl>;

} // namespace vd
