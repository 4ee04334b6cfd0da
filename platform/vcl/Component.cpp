/*
 * Gives components ownership and reference tracking. An owner keeps FComponents and frees them
 * during its own teardown. Free notifications are kept as pairs listed on both sides in
 * FFreeNotifies, and component links held by a component are cleared when their target is removed.
 * Teardown runs through BeforeDestroy once, whether it is reached from Free, the destructor or the
 * deferred queue emptied by ProcessDeferredFrees. BeginLoading marks the whole owned tree as
 * loading, and EndLoading runs Loaded children first.
 */
#include "platform/vcl/Component.h"

#include "platform/vcl/ComponentLink.h"

#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>

namespace vd {
namespace {

std::vector<TComponent*>& DeferredList() {
    // One process-wide queue shared by DeferFree, BeforeDestroy and ProcessDeferredFrees.
    static std::vector<TComponent*> list;
    return list;
}

void Erase(std::vector<TComponent*>& v, TComponent* c) {
    v.erase(std::remove(v.begin(), v.end(), c), v.end());
}

} // namespace

TComponent::TComponent(TComponent* AOwner) {
    if (AOwner) AOwner->InsertComponent(this);
}

TComponent::~TComponent() {
    BeforeDestroy();
}

void TComponent::Destroying() {}

void TComponent::BeforeDestroy() {
    // Free runs this and then delete runs it again from ~TComponent; the flag makes the second
    // call do nothing.
    if (FBeforeDestroyDone) return;
    FBeforeDestroyDone = true;
    FComponentState |= csDestroying;
    // A component freed some other way leaves the queue, so ProcessDeferredFrees never reaches it
    // afterwards.
    Erase(DeferredList(), this);
    // Tell those holding references while we are still whole.
    while (!FFreeNotifies.empty()) {
        TComponent* c = FFreeNotifies.back();
        FFreeNotifies.pop_back();
        // Both sides of the pair are erased before the holder is told, so the loop shrinks every
        // turn and a handler cannot find the pair again.
        Erase(c->FFreeNotifies, this);
        c->NotifyHolder(this, opRemove);
    }
    // Owned components go first, then this one leaves its owner, which lets siblings hear of its
    // removal.
    DestroyComponents();
    if (FOwner) FOwner->RemoveComponent(this);
}

void TComponent::Free() {
    Destroying();
    BeforeDestroy();
    delete this;
}

void TComponent::DeferFree() {
    auto& list = DeferredList();
    // Repeated requests keep one entry.
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void ProcessDeferredFrees() {
    auto& list = DeferredList();
    while (!list.empty()) {
        TComponent* c = list.front();
        // Taken off the queue before Free, which may itself queue or unqueue other components; the
        // list is re-read each turn.
        list.erase(list.begin());
        c->Free();
    }
}

bool HasDeferredFrees() {
    return !DeferredList().empty();
}

void TComponent::SetName(const String& value) {
    if (value == FName) return;
    // Names are unique per owner, case-insensitively, through FindComponent. Empty names never
    // clash, and a change in case only is allowed because the match is this component.
    if (FOwner && !value.empty()) {
        TComponent* other = FOwner->FindComponent(value);
        if (other && other != this) throw Exception("A component named " + value + " already exists");
    }
    FName = value;
}

int TComponent::ComponentIndex() const {
    if (!FOwner) return -1;
    auto& v = FOwner->FComponents;
    auto it = std::find(v.begin(), v.end(), this);
    return it == v.end() ? -1 : static_cast<int>(it - v.begin());
}

TComponent* TComponent::FindComponent(const String& name) const {
    if (name.empty()) return nullptr;
    for (TComponent* c : FComponents)
        if (SameText(c->FName, name)) return c;
    return nullptr;
}

void TComponent::InsertComponent(TComponent* AComponent) {
    // Moving to a new owner removes the component from the old one first, which notifies the old
    // owner's other components.
    if (!AComponent || AComponent->FOwner == this) return;
    if (AComponent->FOwner) AComponent->FOwner->RemoveComponent(AComponent);
    AComponent->FOwner = this;
    FComponents.push_back(AComponent);
    Notification(AComponent, opInsert);
}

void TComponent::RemoveComponent(TComponent* AComponent) {
    if (!AComponent || AComponent->FOwner != this) return;
    // Notification goes out while AComponent is still listed; the relay skips AComponent itself.
    NotifyHolder(AComponent, opRemove);
    Erase(FComponents, AComponent);
    AComponent->FOwner = nullptr;
}

void TComponent::DestroyComponents() {
    while (!FComponents.empty()) {
        TComponent* c = FComponents.back();
        // Removed before Free so the child's BeforeDestroy finds no owner. Freed from the back, so
        // the last inserted goes first.
        RemoveComponent(c);
        c->Free();
    }
}

void TComponent::FreeNotification(TComponent* AComponent) {
    // The pair is recorded on both sides, without duplicates; a component never registers with
    // itself.
    if (!AComponent || AComponent == this) return;
    if (std::find(FFreeNotifies.begin(), FFreeNotifies.end(), AComponent) == FFreeNotifies.end())
        FFreeNotifies.push_back(AComponent);
    if (std::find(AComponent->FFreeNotifies.begin(), AComponent->FFreeNotifies.end(), this) ==
        AComponent->FFreeNotifies.end())
        AComponent->FFreeNotifies.push_back(this);
}

void TComponent::RemoveFreeNotification(TComponent* AComponent) {
    if (!AComponent) return;
    Erase(FFreeNotifies, AComponent);
    Erase(AComponent->FFreeNotifies, this);
}

// An owner hears of every insertion and removal and passes it to what it owns, so siblings
// that refer to each other learn of it too.
void TComponent::Notification(TComponent* AComponent, TOperation Operation) {
    if (Operation == opRemove && AComponent) RemoveFreeNotification(AComponent);
    // A copy is walked because handlers may change the list; entries removed in the meantime are
    // skipped.
    auto copy = FComponents;
    for (TComponent* c : copy)
        if (c != AComponent && std::find(FComponents.begin(), FComponents.end(), c) != FComponents.end())
            c->NotifyHolder(AComponent, Operation);
}

void TComponent::NotifyHolder(TComponent* AComponent, TOperation Operation) {
    Notification(AComponent, Operation);
    if (Operation != opRemove || !AComponent) return;
    // Dropped runs only after FTarget is null, so the link already reads empty when its owner
    // reacts.
    auto links = FLinks; // a link's owner may reset other links from Dropped()
    for (TComponentLinkBase* link : links)
        if (link->FTarget == AComponent && std::find(FLinks.begin(), FLinks.end(), link) != FLinks.end()) {
            link->FTarget = nullptr;
            link->Dropped();
        }
}

TComponentLinkBase::TComponentLinkBase(TComponent* AHolder) : FHolder(AHolder) {
    // Registering here lets NotifyHolder find the link when its target goes away.
    FHolder->FLinks.push_back(this);
}

// A link goes with its holder, whose destruction tells the target and unlinks both: keeping the
// notification until then lets the target hear of the holder's end even when it is deleted
// rather than freed (members go before ~TComponent).
TComponentLinkBase::~TComponentLinkBase() {
    auto& links = FHolder->FLinks;
    links.erase(std::remove(links.begin(), links.end(), this), links.end());
}

void TComponentLinkBase::Retarget(TComponent* ATarget) {
    TComponent* old = FTarget;
    if (old == ATarget) return;
    FTarget = ATarget;
    // The new pair is registered before the old one is considered.
    if (ATarget) ATarget->FreeNotification(FHolder);
    if (!old) return;
    // The old pair stays while another link of this holder still targets the old component, or the
    // old component holds a link back to this holder; only when neither is true is it removed.
    for (TComponentLinkBase* link : FHolder->FLinks)
        if (link->FTarget == old) return;
    // The pair is registered once for both sides: a link back from the old target needs it too.
    for (TComponentLinkBase* link : old->FLinks)
        if (link->FTarget == FHolder) return;
    old->RemoveFreeNotification(FHolder);
}

bool TComponent::SetComponentProperty(const String& name, TComponent* value) {
    (void)name;
    (void)value;
    return false;
}

bool TComponent::SetProperty(const String& name, const TPropValue& value) {
    // Only Tag is known here; anything else returns false.
    if (name == "Tag") {
        Tag = static_cast<int>(value.AsInt());
        return true;
    }
    return false;
}

void TComponent::GetProperties(TPropList& out) const {
    // Tag is written out only when it is nonzero.
    if (Tag != 0) out.emplace_back("Tag", TPropValue::FromInt(Tag));
}

void TComponent::GetReadChildren(std::vector<TComponent*>& out, const TComponent* root) const {
    // Only the root lists its children, skipping those nested elsewhere.
    if (this != root) return;
    for (TComponent* c : FComponents)
        if (!c->IsNestedElsewhere()) out.push_back(c);
}

void TComponent::Loaded() {
    FComponentState &= ~(csLoading | csReading);
}

void TComponent::SetComponentState(unsigned bits, bool on) {
    if (on)
        FComponentState |= bits;
    else
        FComponentState &= ~bits;
}

void TComponent::SetLoadingTree(bool on) {
    SetComponentState(csLoading, on);
    // Marks every component in the owned tree, recursively.
    for (TComponent* c : FComponents)
        c->SetLoadingTree(on);
}

void TComponent::BeginLoading() {
    SetLoadingTree(true);
}

void TComponent::LoadedTree() {
    auto copy = FComponents;
    // Children run first, so every owned component is loaded before its owner's Loaded. Only
    // components still marked csLoading get Loaded, and the copy keeps the walk steady if Loaded
    // changes the list.
    for (TComponent* c : copy)
        c->LoadedTree();
    if (FComponentState & csLoading) Loaded();
}

void TComponent::EndLoading() {
    LoadedTree();
}

} // namespace vd
