#pragma once
// What a multiple-document main form's frame asks of its tabs bar. The bar is a control that
// reaches the frame, so the frame's parts know it only through this interface: the children's
// frames add, remove and mark their tabs.
#include "platform/vcl/Forward.h"

namespace vd {

class TskMDITabsLink {
public:
    virtual ~TskMDITabsLink() = default;

    virtual void AddTab(TCustomForm* Child) = 0;
    virtual void DeleteTab(TCustomForm* Child) = 0;
    virtual void UpdateActiveTab() = 0;
    // Redraws the child's tab (its caption changed).
    virtual void DrawMDITab(TCustomForm* Child) = 0;
    // The index of the child's tab, or -1.
    virtual int TabIndexOf(const TCustomForm* Child) const = 0;
};

} // namespace vd
