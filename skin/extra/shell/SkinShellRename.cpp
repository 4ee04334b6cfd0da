/*
 * Keeps one shared list of rename listeners for the whole program. Each listener adds itself when
 * it is made and removes itself when it is destroyed. NotifyShellRename calls each listener that
 * is still registered.
 */
#include "skin/extra/shell/SkinShellRename.h"

#include <algorithm>
#include <vector>

namespace vd {
namespace {

std::vector<TShellRenameListener*>& Listeners() {
    static std::vector<TShellRenameListener*> listeners;
    return listeners;
}

} // namespace

TShellRenameListener::TShellRenameListener(TShellRenameEvent Event) : FEvent(std::move(Event)) {
    Listeners().push_back(this);
}

TShellRenameListener::~TShellRenameListener() {
    auto& all = Listeners();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

void NotifyShellRename(const ItemIdList& Old, const ItemIdList& New) {
    // The loop runs over a copy because a handler may create or destroy listeners while the loop
    // is running.
    const std::vector<TShellRenameListener*> told = Listeners();
    for (TShellRenameListener* l : told) {
        const auto& alive = Listeners();
        if (std::find(alive.begin(), alive.end(), l) != alive.end() && l->FEvent) l->FEvent(Old, New);
    }
}

bool FollowShellRename(ItemIdList& List, const ItemIdList& Old, const ItemIdList& New) {
    if (Old.empty() || Old.size() != New.size() || List.size() < Old.size() ||
        !std::equal(Old.begin(), Old.end(), List.begin()))
        return false;
    // For example, Old [a,b], New [a,c] and List [a,b,d] give [a,c,d].
    std::copy(New.begin(), New.end(), List.begin());
    return true;
}

} // namespace vd
