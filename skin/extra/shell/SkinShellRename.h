#pragma once
// What a rename of a shell item means to the places that hold its name as a value (a dialog's
// Back history, a remembered path, the texts of a combo): each keeps a listener that is told,
// after the rename, the old and the new item list. User-interface thread only.
#include "platform/shell/namespace/ItemIdList.h"

#include <functional>

namespace vd {

using TShellRenameEvent = std::function<void(const ItemIdList& Old, const ItemIdList& New)>;

class TShellRenameListener {
public:
    explicit TShellRenameListener(TShellRenameEvent Event);
    ~TShellRenameListener();
    TShellRenameListener(const TShellRenameListener&) = delete;
    TShellRenameListener& operator=(const TShellRenameListener&) = delete;

private:
    friend void NotifyShellRename(const ItemIdList& Old, const ItemIdList& New);
    TShellRenameEvent FEvent;
};

// Tells every listener alive (one that goes away meanwhile is not told).
void NotifyShellRename(const ItemIdList& Old, const ItemIdList& New);

// List moved to the new name when it lies at or below Old; whether it did.
bool FollowShellRename(ItemIdList& List, const ItemIdList& Old, const ItemIdList& New);

} // namespace vd
