/*
 * Implements actions, the links that tie clients to them, and the action list. Setting a link adds
 * it to its action's FClients, and resetting or destroying it takes it out. Each TCustomAction
 * setter calls Change only when the value really differs, and Change runs every link's callback.
 * An action joins a list's FActions through SetActionList. Either side's destructor clears the
 * other's pointer, so no pointer to a freed object is kept.
 */
#include "platform/vcl/ActnList.h"

#include "platform/vcl/ImageList.h"
#include "platform/vcl/PropValue.h"
#include "platform/vcl/PropertyTable.h"
#include "platform/vcl/ShortCuts.h"

#include <algorithm>

namespace vd {

// Links.

TActionLink::~TActionLink() {
    SetAction(nullptr);
}

void TActionLink::SetAction(TBasicAction* action) {
    // Setting the same action again does nothing, so the link is never pushed twice into FClients
    // and the callback does not run again.
    if (action == FAction) return;
    if (FAction) {
        auto& c = FAction->FClients;
        c.erase(std::remove(c.begin(), c.end(), this), c.end());
    }
    FAction = action;
    if (FAction) {
        FAction->FClients.push_back(this);
        // The callback runs as soon as the link attaches, so the client picks up the action's
        // current state.
        if (FChanged) FChanged(FAction);
    }
}

bool TActionLink::Execute() {
    return FAction && FAction->Execute();
}

// Actions.

TBasicAction::~TBasicAction() {
    // Clients keep working without the action; their links forget it.
    for (TActionLink* link : std::vector<TActionLink*>(FClients))
        link->FAction = nullptr;
    FClients.clear();
}

bool TBasicAction::Execute() {
    if (!OnExecute) return false;
    OnExecute(this);
    return true;
}

bool TBasicAction::Update() {
    if (!OnUpdate) return false;
    OnUpdate(this);
    return true;
}

void TBasicAction::Change() {
    // The loop walks a copy of FClients, so a callback that links or unlinks a client cannot
    // invalidate it.
    for (TActionLink* link : std::vector<TActionLink*>(FClients))
        if (link->FChanged) link->FChanged(this);
}

TCustomAction::~TCustomAction() {
    // Leaving the list here keeps FActions from holding a freed action.
    SetActionList(nullptr);
}

void TCustomAction::SetCaption(const String& v) {
    if (v == FCaption) return;
    FCaption = v;
    Change();
}

void TCustomAction::SetEnabled(bool v) {
    if (v == FEnabled) return;
    FEnabled = v;
    Change();
}

void TCustomAction::SetChecked(bool v) {
    if (v == FChecked) return;
    FChecked = v;
    Change();
}

void TCustomAction::SetHint(const String& v) {
    if (v == FHint) return;
    FHint = v;
    Change();
}

void TCustomAction::SetImageIndex(int v) {
    if (v == FImageIndex) return;
    FImageIndex = v;
    Change();
}

void TCustomAction::SetVisible(bool v) {
    if (v == FVisible) return;
    FVisible = v;
    Change();
}

void TCustomAction::SetShortCut(TShortCut v) {
    if (v == FShortCut) return;
    FShortCut = v;
    Change();
}

void TCustomAction::SetActionList(TActionList* list) {
    if (list == FActionList) return;
    if (FActionList) {
        auto& a = FActionList->FActions;
        a.erase(std::remove(a.begin(), a.end(), this), a.end());
    }
    FActionList = list;
    if (list) list->FActions.push_back(this);
}

bool TCustomAction::Execute() {
    // A disabled action returns false without calling OnExecute, even when a handler is set.
    return FEnabled && TBasicAction::Execute();
}

namespace {

const TPropertyTable<TCustomAction>& ActionProperties() {
    using namespace props;
    using C = TCustomAction;
    // The table is built once, on first call, and shared by every action.
    static const TPropertyTable<C> table{
        {"Caption", Call(&C::SetCaption, AsText)},         {"Enabled", Call(&C::SetEnabled, AsBool)},
        {"Checked", Call(&C::SetChecked, AsBool)},         {"Hint", Call(&C::SetHint, AsText)},
        {"ImageIndex", Call(&C::SetImageIndex, AsInt)},    {"Visible", Call(&C::SetVisible, AsBool)},
        {"ShortCut", Call(&C::SetShortCut, ReadShortCut)},
    };
    return table;
}

} // namespace

VD_TABLE_PROPERTY(TCustomAction, TBasicAction, ActionProperties)

// The list.

TActionList::~TActionList() {
    // Only the back pointers are cleared; the actions themselves are not freed here.
    for (TCustomAction* a : std::vector<TCustomAction*>(FActions))
        a->FActionList = nullptr;
}

void TActionList::UpdateActions() {
    for (TCustomAction* a : std::vector<TCustomAction*>(FActions))
        a->Update();
}

bool TActionList::IsShortCut(TShortCut key) {
    // The first enabled action in list order with a matching shortcut wins, and key 0 never
    // matches. Update runs first so OnUpdate can disable the action. In that case the method
    // returns false and no later action is tried.
    for (TCustomAction* a : std::vector<TCustomAction*>(FActions))
        if (a->ShortCut() == key && key != 0 && a->Enabled()) {
            a->Update();
            return a->Enabled() && a->Execute();
        }
    return false;
}

namespace {

const TPropertyTable<TActionList>& ActionListProperties() {
    using namespace props;
    static const TPropertyTable<TActionList> table{
        {"Images", Link<TCustomImageList>([](TActionList& l, TCustomImageList* v) { l.Images = v; })},
    };
    return table;
}

} // namespace

VD_TABLE_COMPONENT_PROPERTY(TActionList, TComponent, ActionListProperties)

void TActionList::InsertReadChild(TComponent* child) {
    // Only children that are TCustomAction join the list; other children are ignored here.
    if (auto* a = dynamic_cast<TCustomAction*>(child)) a->SetActionList(this);
}

} // namespace vd
