// Form resources: the menu bar's published properties by name.
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/FormReader.h"
#include "platform/vcl/PropertyTable.h"
#include "skin/controls/SkinPropertyReaders.h"
#include "skin/core/SkinData.h"
#include "skin/form/frame/SkinForm.h"
#include "skin/form/menubar/SkinMainMenuBar.h"

namespace vd {

// Builds the table once, on first call, and every bar shares it. Names match without regard to
// case. Each entry gives a property name, how a read value reaches the bar (Store sets the field
// directly, Call goes through the setter), and how the value is read back. The Unless defaults are
// the same values the header gives the members: ScrollMenu and UseSkinFont true, PopupToUp false,
// DefaultWidth 0, DefaultHeight 22.
const TPropertyTable<TskSkinMainMenuBar>& TskSkinMainMenuBar::Properties() {
    using namespace props;
    using C = TskSkinMainMenuBar;
    constexpr auto FromInt = &TPropValue::FromInt;
    constexpr auto FromBool = &TPropValue::FromBool;
    static const TPropertyTable<C> table{
        TNameMatch::IgnoreCase,
        {
            {"ScrollMenu", Store(&C::ScrollMenu, AsBool), Unless(&C::ScrollMenu, true, FromBool)},
            {"UseSkinFont", Store(&C::UseSkinFont, AsBool), Unless(&C::UseSkinFont, true, FromBool)},
            {"PopupToUp", Store(&C::PopupToUp, AsBool), Unless(&C::PopupToUp, false, FromBool)},
            {"DefaultWidth", Call(&C::SetDefaultWidth, AsInt), Unless(&C::FDefaultWidth, 0, FromInt)},
            {"DefaultHeight", Call(&C::SetDefaultHeight, AsInt), Unless(&C::FDefaultHeight, 22, FromInt)},
            {"SkinDataName", Call(&C::SetSkinDataName, AsText),
             Unless(&C::FSkinDataName, String("mainmenubar"), &TPropValue::FromString)},
            {"DefItemFont.", skinprops::FontFieldsCopy("DefItemFont", &C::DefItemFont, &C::SetDefItemFont)},
            {"SkinForm", LinkAny<TskSkinForm>(&C::SetSkinForm),
             [](const C& c) { return LinkName(c.SkinForm()); }},
            {"MainMenu", LinkAny<TMainMenu>(&C::SetMainMenu),
             [](const C& c) { return LinkName(c.MainMenu()); }},
            // The base class reads it; the menu bar writes it.
            {"SkinData", Link<TskSkinData>(&C::SetSkinData),
             [](const C& c) { return LinkName(c.SkinData()); }},
        }};
    return table;
}

VD_TABLE_PROPERTIES(TskSkinMainMenuBar, TskSkinControl, Properties)

void TskSkinMainMenuBar::GetProperties(TPropList& out) const {
    // The base control's properties go into out first, then this table's, so out holds both sets.
    TskSkinControl::GetProperties(out);
    Properties().Get(*this, out);
}

void RegisterMainMenuBarClass() {
    // Registering only when the name is still free lets this be called more than once. The factory
    // makes a bar owned by the component the reader passes in.
    if (!TFormReader::IsRegistered("TskSkinMainMenuBar"))
        TFormReader::RegisterClass("TskSkinMainMenuBar", [](TComponent* owner) -> TComponent* {
            return new TskSkinMainMenuBar(owner);
        });
}

} // namespace vd
