#pragma once
// TskMenuBarObject: a piece of the main menu bar (an item or a child button) on the bar's object
// strip, drawn onto the bar's canvas.
#include "platform/vcl/Forward.h"
#include "skin/form/strip/StripObject.h"
#include "skin/store/Forward.h"

namespace vd {

class TskSkinMainMenuBar;

// One piece of the bar: an item or a child button, drawn onto the bar's canvas.
class TskMenuBarObject : public TskStripObject {
public:
    // Copies what it needs of Record; null makes an object without a record (the plain look).
    TskMenuBarObject(TskSkinMainMenuBar* bar, const TskDataSkinObject* record);

    virtual void Draw(TCanvas& Canvas) { (void)Canvas; }
    // A pressed object with a down look does not morph.
    bool IsMorphing() const override;

    TskSkinMainMenuBar* OwnerBar;
};

} // namespace vd
