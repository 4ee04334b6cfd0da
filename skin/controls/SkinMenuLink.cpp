/*
 * Shows skinned popup menus through one show route held for the whole program and set by
 * SetShowRoute. Every popup variant funnels into Show. Show first calls OnPopup, so the handler
 * can still change the items, records the top-left point and then calls the route. With no route
 * set, OnPopup still runs but nothing shows and false is returned. SkinData can also be set by
 * name through a case-insensitive property table.
 */
#include "skin/controls/SkinMenuLink.h"

#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/PropertyTable.h"
#include "skin/core/SkinData.h"

namespace vd {

namespace {

TskSkinPopupMenu::TShowRoute& Route() {
    // A function-local static: made on first use and shared by every menu.
    static TskSkinPopupMenu::TShowRoute route;
    return route;
}

} // namespace

TskSkinPopupMenu::TskSkinPopupMenu(TComponent* AOwner) : TPopupMenu(AOwner) {
    // Stays at -1,-1 until the first Show.
    FPopupPoint = {-1, -1};
}

void TskSkinPopupMenu::SetShowRoute(TShowRoute Route_) {
    Route() = std::move(Route_);
}

void TskSkinPopupMenu::SetSkinData(TskSkinData* Value) {
    FSkinData = Value;
}

void TskSkinPopupMenu::SetPopupForm(TCustomForm* Value) {
    FPopupForm = Value;
}

bool TskSkinPopupMenu::Show(TControl* Opener, const TRect& R, bool Above, bool NeedsSkin) {
    // The handler may still change the items.
    if (OnPopup) OnPopup(this);
    FPopupPoint = R.TopLeft();
    if (!Route()) return false;
    return Route()(*this, Opener, R, Above, NeedsSkin);
}

void TskSkinPopupMenu::Popup(int X, int Y) {
    // Plain Popup has no opener, asks for no skin and drops the result.
    Show(nullptr, {X, Y, X, Y}, false, false);
}

bool TskSkinPopupMenu::PopupAtControl(TControl* Control, int X, int Y) {
    return Show(Control, {X, Y, X, Y}, false, true);
}

bool TskSkinPopupMenu::PopupFromRect(TControl* Control, const TRect& R, int Flag) {
    // Any nonzero Flag opens the menu above the rectangle.
    return Show(Control, R, Flag != 0, false);
}

bool TskSkinPopupMenu::PopupAtRect(const TRect& R, bool Above) {
    return Show(nullptr, R, Above, false);
}

bool TskSkinPopupMenu::SetProperty(const String& name, const TPropValue& value) {
    return TPopupMenu::SetProperty(name, value);
}

namespace {

const TPropertyTable<TskSkinPopupMenu>& PopupMenuLinks() {
    using namespace props;
    static const TPropertyTable<TskSkinPopupMenu> table{
        TNameMatch::IgnoreCase, {{"SkinData", LinkAny<TskSkinData>(&TskSkinPopupMenu::SetSkinData)}}};
    return table;
}

} // namespace

VD_TABLE_COMPONENT_PROPERTY(TskSkinPopupMenu, TPopupMenu, PopupMenuLinks)

} // namespace vd
