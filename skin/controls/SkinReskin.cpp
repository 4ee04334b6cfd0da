#include "skin/controls/SkinReskin.h"

#include "skin/controls/SkinBevel.h"
#include "skin/controls/SkinControl.h"
#include "skin/controls/SkinGraphicControl.h"
#include "skin/controls/SkinLinkLabel.h"
#include "skin/controls/SkinListView.h"
#include "skin/controls/SkinSplitter.h"
#include "skin/controls/SkinStdLabel.h"
#include "skin/controls/SkinTreeView.h"

namespace vd {

namespace {

// The classes of this library come first, in this order: a link label is a standard label with
// a re-skin of its own, so it is asked before one. Function-local, so the list exists whenever
// the first control of another class registers.
std::vector<TskReskinHandler>& Handlers() {
    static std::vector<TskReskinHandler> handlers = [] {
        TskReskinHandler control = ChangeSkinDataHandler<TskSkinControl>();
        control.Reset = [](TControl* Control, TskSkinData* Skin) {
            auto* c = dynamic_cast<TskSkinControl*>(Control);
            if (!c) return false;
            if (!Skin || c->SkinData() == Skin) c->ResetSkinIndex();
            return true;
        };
        return std::vector<TskReskinHandler>{control,
                                             ChangeSkinDataHandler<TskGraphicSkinControl>(),
                                             ChangeSkinDataHandler<TskSkinLinkLabel>(),
                                             ChangeSkinDataHandler<TskSkinStdLabel>(),
                                             ChangeSkinDataHandler<TskSkinCustomTreeView>(),
                                             ChangeSkinDataHandler<TskSkinBevel>(),
                                             ChangeSkinDataHandler<TskSkinCustomListView>(),
                                             ChangeSkinDataHandler<TskSkinSplitter>()};
    }();
    return handlers;
}

} // namespace

void RegisterReskinHandler(TskReskinHandler handler) {
    Handlers().push_back(std::move(handler));
}

const std::vector<TskReskinHandler>& ReskinHandlers() {
    return Handlers();
}

} // namespace vd
