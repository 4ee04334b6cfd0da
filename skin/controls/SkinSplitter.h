#pragma once
// A splitter whose bar is a three-part skin picture with an optional centred gripper, its
// thickness taken from the skin.
#include "platform/rtl/String.h"
#include "platform/vcl/ExtCtrls.h"
#include "skin/core/Forward.h"
#include "skin/store/SkinControlRecords.h"
#include "skin/store/SkinTypes.h"

namespace vd {

class TskSkinSplitter : public TSplitter {
public:
    explicit TskSkinSplitter(TComponent* AOwner);
    bool SetProperty(const String& name, const TPropValue& value) override;
    bool SetComponentProperty(const String& name, TComponent* value) override;

    TskSkinData* SkinData() const { return FSkinData; }
    void SetSkinData(TskSkinData* Value);
    // The name the lookup searches the skin's control records for.
    const String& SkinDataName() const { return FSkinDataName; }
    void SetSkinDataName(const String& Value) { FSkinDataName = Value; }
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool Value);
    int DefaultSize = 10;
    bool Skinned() const { return FSkinIndex != -1; }

    void GetSkinData();
    void ChangeSkinData();

protected:
    void Paint() override;

private:
    TComponentLink<TskSkinData> FSkinData{this};
    bool FTransparent = false;
    int FSkinIndex = -1;
    String FSkinDataName = "vsplitter";
    const TskBitmap* FSkinBitmap = nullptr;
    // The record as read.
    TskDataSkinSplitterControl FRecord;
};

} // namespace vd
