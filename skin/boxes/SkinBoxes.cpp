/*
 * Makes each skinned box class known to the form reader under its class name. Each name is paired
 * with a factory that builds the control with the component it is handed as owner. The names must
 * match the class names written in form resources, or those objects cannot be made.
 */
#include "skin/boxes/SkinBoxes.h"

#include "platform/vcl/FormReader.h"
#include "platform/vcl/PropValue.h"

namespace vd {

void RegisterSkinBoxesClasses() {
    TFormReader::RegisterClass("TskSkinEdit", [](TComponent* o) { return new TskSkinEdit(o); });
    TFormReader::RegisterClass("TskSkinPasswordEdit",
                               [](TComponent* o) { return new TskSkinPasswordEdit(o); });
    TFormReader::RegisterClass("TskSkinSpinEdit", [](TComponent* o) { return new TskSkinSpinEdit(o); });
    TFormReader::RegisterClass("TskSkinUpDown", [](TComponent* o) { return new TskSkinUpDown(o); });
    TFormReader::RegisterClass("TskSkinComboBox", [](TComponent* o) { return new TskSkinComboBox(o); });
    TFormReader::RegisterClass("TskSkinListBox", [](TComponent* o) { return new TskSkinListBox(o); });
    // The check list box has its own name, separate from TskSkinListBox, so a resource gets the
    // class it names and the property table that goes with it.
    TFormReader::RegisterClass("TskSkinCheckListBox",
                               [](TComponent* o) { return new TskSkinCheckListBox(o); });
    TFormReader::RegisterClass("TskSkinPageControl", [](TComponent* o) { return new TskSkinPageControl(o); });
    TFormReader::RegisterClass("TskSkinTabSheet", [](TComponent* o) { return new TskSkinTabSheet(o); });
    TFormReader::RegisterClass("TskSkinTabControl", [](TComponent* o) { return new TskSkinTabControl(o); });
}

} // namespace vd
