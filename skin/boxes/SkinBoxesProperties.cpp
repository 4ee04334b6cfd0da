// Form resources: the published properties of the edits, lists and combo boxes by name.
#include "platform/rtl/StringList.h"
#include "platform/vcl/ImageList.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/PropValue.h"
#include "platform/vcl/PropertyTable.h"
#include "skin/boxes/SkinBoxes.h"
#include "skin/controls/SkinPropertyReaders.h"
#include "skin/core/SkinData.h"

namespace vd {

using namespace props;
using namespace skinprops;

namespace {

// Turns the character-case names found in resources into the enum through ReadNamed. The combo box
// and the password edit share it.
TEditCharCase ReadCharCase(const TPropValue& v) {
    return ReadNamed<TEditCharCase>(
        v, {{"ecNormal", ecNormal}, {"ecUpperCase", ecUpperCase}, {"ecLowerCase", ecLowerCase}});
}

// A number may come as a float or an integer. A float is taken as it is, and any other kind goes
// through AsInt, so an integer 5 becomes 5.0. The spin edit's values use it because they may be
// fractional.
double ReadNumber(const TPropValue& v) {
    return v.Kind == TPropValue::vkFloat ? v.Float : static_cast<double>(v.AsInt());
}

} // namespace

// Lists.

const TPropertyTable<TskSkinCustomListBox>& CustomListBoxProperties() {
    using C = TskSkinCustomListBox;
    // Built on first use as a function-local static and shared by every list box. Keys ending in a
    // dot go with FontFields for the properties nested under a font.
    static const TPropertyTable<C> table{
        {"Items", StringsFields("Items", &C::Items)},
        {"ItemIndex", Call(&C::SetItemIndex, AsInt)},
        {"RowCount", Call(&C::SetRowCount, AsInt)},
        {"CaptionMode", Call(&C::SetCaptionMode, AsBool)},
        {"UseSkinItemHeight", Call(&C::SetUseSkinItemHeight, AsBool)},
        {"DefaultItemHeight", Call(&C::SetDefaultItemHeight, AsInt)},
        {"Sorted", Call(&C::SetSorted, AsBool)},
        {"Columns", Call(&C::SetColumns, AsInt)},
        {"TabWidths",
         [](C& c, const String& name, const TPropValue& v) {
             // The widths are read into a local list and handed over whole, so a value that is not
             // lines leaves the current tab widths untouched.
             TStringList widths;
             // This entry checks the name itself, like StringsFields, so it answers to both
             // TabWidths and TabWidths.Strings and returns false for anything else.
             if (name != "TabWidths" && name != "TabWidths.Strings") return false;
             if (!ReadStringsProperty(widths, v)) return false;
             c.SetTabWidths(widths);
             return true;
         }},
        {"Alignment", Call(&C::SetAlignment, ReadAlignment)},
        {"Glyph", GlyphSetter()},
        {"NumGlyphs", Call(&C::SetNumGlyphs, AsInt)},
        {"Spacing", Call(&C::SetSpacing, AsInt)},
        {"DefaultCaptionHeight", Call(&C::SetDefaultCaptionHeight, AsInt)},
        {"DefaultCaptionFont.", FontFields("DefaultCaptionFont", &C::DefaultCaptionFont)},
        {"MultiSelect", Call(&C::SetMultiSelect, AsBool)},
        {"ExtandedSelect", [](C& c, const TPropValue& v) { c.ListBox()->SetExtendedSelect(AsBool(v)); }},
        {"ImageIndex", Call(&C::SetImageIndex, AsInt)},
        {"Images", Link<TCustomImageList>(&C::SetImages)},
        {"AutoComplete", [](C& c, const TPropValue& v) { c.ListBox()->AutoComplete = AsBool(v); }},
        {"ListBoxFont.", FontFields("ListBoxFont", [](C& c) -> TFont& { return c.ListBox()->Font(); })},
        {"ListBoxTabOrder", [](C& c, const TPropValue& v) { c.ListBox()->SetTabOrder(AsInt(v)); }},
        {"ListBoxTabStop", [](C& c, const TPropValue& v) { c.ListBox()->SetTabStop(AsBool(v)); }},
        {"ListBoxPopupMenu", Link<TPopupMenu>([](C& c, TPopupMenu* m) { c.ListBox()->SetPopupMenu(m); })},
    };
    return table;
}

// Joins the custom list box, its base TskSkinCustomControl and the table above.
VD_TABLE_PROPERTIES(TskSkinCustomListBox, TskSkinCustomControl, CustomListBoxProperties)

namespace {

// The check list does without a horizontal extent.
const TPropertyTable<TskSkinListBox>& ListBoxProperties() {
    using C = TskSkinListBox;
    // Only TskSkinListBox gets HorizontalExtent, read as a bool. The check list box, also a custom
    // list box, has no such entry.
    static const TPropertyTable<C> table{
        {"HorizontalExtent", Call(&C::SetHorizontalExtent, AsBool)},
    };
    return table;
}

} // namespace

VD_TABLE_PROPERTY(TskSkinListBox, TskSkinCustomListBox, ListBoxProperties)

// The combo box, with the names it passes on to its drop-down list.

namespace {

using Combo = TskSkinCustomComboBox;

// Short form for the combo's drop-down list. It dereferences ListBox() without a check, so every
// entry that uses it needs the list to exist when properties are read.
TskPopupListBox& List(Combo& c) {
    return *c.ListBox();
}

const TPropertyTable<Combo>& ComboBoxProperties() {
    using C = Combo;
    // Names starting with ListBox are passed on to the drop-down list rather than kept on the
    // combo. Sorted and HorizontalExtent also go to the list, under their plain names.
    static const TPropertyTable<C> table{
        {"Items", StringsFields("Items", &C::Items)},
        {"ItemIndex", Call(&C::SetItemIndex, AsInt)},
        {"DropDownCount", Call(&C::SetDropDownCount, AsInt)},
        {"Style",
         [](C& c, const TPropValue& v) {
             // The style name is resolved to one of the two combo styles before SetStyle runs.
             c.SetStyle(ReadNamed<TskSkinCustomComboBoxStyle>(
                 v, {{"skcbEditStyle", skcbEditStyle}, {"skcbFixedStyle", skcbFixedStyle}}));
         }},
        {"ListBoxWidth", Store(&C::ListBoxWidth, AsInt)},
        {"AutoComplete", Store(&C::AutoComplete, AsBool)},
        {"Sorted", [](C& c, const TPropValue& v) { List(c).SetSorted(AsBool(v)); }},
        {"AlphaBlend", Store(&C::AlphaBlend, AsBool)},
        {"AlphaBlendAnimation", Store(&C::AlphaBlendAnimation, AsBool)},
        {"AlphaBlendValue", Store(&C::AlphaBlendValue, AsInt)},
        {"HideSelection",
         [](C& c, const TPropValue& v) {
             // The flag is always kept on the combo. It reaches the inner edit only when there is
             // one; with no edit yet, only the stored flag changes.
             c.HideSelection = AsBool(v);
             if (c.Edit()) c.Edit()->SetHideSelection(c.HideSelection);
         }},
        {"CharCase", Call(&C::SetCharCase, ReadCharCase)},
        {"DefaultColor", Call(&C::SetDefaultColor, ReadColor)},
        {"ImageIndex", Call(&C::SetImageIndex, AsInt)},
        {"Images", Link<TCustomImageList>(&C::SetImages)},
        {"HorizontalExtent", [](C& c, const TPropValue& v) { List(c).SetHorizontalExtent(AsBool(v)); }},
        {"ListBoxCaption", [](C& c, const TPropValue& v) { List(c).SetText(AsText(v)); }},
        {"ListBoxCaptionMode", [](C& c, const TPropValue& v) { List(c).SetCaptionMode(AsBool(v)); }},
        {"ListBoxCaptionAlignment",
         [](C& c, const TPropValue& v) { List(c).SetAlignment(ReadAlignment(v)); }},
        {"ListBoxDefaultItemHeight",
         [](C& c, const TPropValue& v) { List(c).SetDefaultItemHeight(AsInt(v)); }},
        {"ListBoxUseSkinFont", [](C& c, const TPropValue& v) { List(c).SetUseSkinFont(AsBool(v)); }},
        {"ListBoxUseSkinItemHeight",
         [](C& c, const TPropValue& v) { List(c).SetUseSkinItemHeight(AsBool(v)); }},
        {"ListBoxDefaultFont.",
         FontFields("ListBoxDefaultFont", [](C& c) -> TFont& { return List(c).DefaultFont(); })},
        {"ListBoxDefaultCaptionFont.",
         FontFields("ListBoxDefaultCaptionFont",
                    [](C& c) -> TFont& { return List(c).DefaultCaptionFont(); })},
    };
    return table;
}

} // namespace

// UseSkinSize is the edit box's.
VD_TABLE_PROPERTIES(TskSkinCustomComboBox, TskSkinEditBox, ComboBoxProperties)

// The boxes round an inner edit.

const TPropertyTable<TskSkinEditBox>& TskSkinEditBox::Properties() {
    // Store writes the field directly instead of calling a setter.
    static const TPropertyTable<TskSkinEditBox> table{
        {"UseSkinSize", Store(&TskSkinEditBox::FUseSkinSize, AsBool)},
    };
    return table;
}

// Edit boxes get this single entry over TskSkinCustomControl. The combo box and the spin edit name
// TskSkinEditBox as their base.
VD_TABLE_PROPERTY(TskSkinEditBox, TskSkinCustomControl, Properties)

namespace {

const TPropertyTable<TskSkinSpinEdit>& SpinEditProperties() {
    using C = TskSkinSpinEdit;
    // The limits, value and increment go through ReadNumber, so a fractional value from the
    // resource is kept. Decimal is stored directly into its field.
    static const TPropertyTable<C> table{
        {"MinValue", Call(&C::SetMinValue, ReadNumber)},
        {"MaxValue", Call(&C::SetMaxValue, ReadNumber)},
        {"Value", Call(&C::SetValue, ReadNumber)},
        {"Increment", Call(&C::SetIncrement, ReadNumber)},
        {"ValueType",
         [](C& c, const TPropValue& v) {
             // ValueType accepts only the two names vtInteger and vtFloat.
             c.SetValueType(ReadNamed<TskValueType>(v, {{"vtInteger", vtInteger}, {"vtFloat", vtFloat}}));
         }},
        {"Decimal", Store(&C::Decimal, AsInt)},
        {"EditorEnabled", Call(&C::SetEditorEnabled, AsBool)},
        {"MaxLength", Call(&C::SetMaxLength, AsInt)},
        {"DefaultColor", Call(&C::SetDefaultColor, ReadColor)},
    };
    return table;
}

} // namespace

VD_TABLE_PROPERTY(TskSkinSpinEdit, TskSkinEditBox, SpinEditProperties)

const TPropertyTable<TskSkinUpDown>& TskSkinUpDown::Properties() {
    using C = TskSkinUpDown;
    // Position and UseSkinSize are written straight into their fields. Increment, Min and Max go
    // through their setters.
    static const TPropertyTable<C> table{
        {"Increment", Call(&C::SetIncrement, AsInt)},
        {"Position", Store(&C::FPosition, AsInt)},
        {"Min", Call(&C::SetMin, AsInt)},
        {"Max", Call(&C::SetMax, AsInt)},
        {"UseSkinSize", Store(&C::FUseSkinSize, AsBool)},
        {"Orientation",
         [](C& c, const TPropValue& v) {
             // The orientation name is resolved to horizontal or vertical before SetOrientation
             // runs.
             c.SetOrientation(
                 ReadNamed<TUDOrientation>(v, {{"udHorizontal", udHorizontal}, {"udVertical", udVertical}}));
         }},
    };
    return table;
}

VD_TABLE_PROPERTY(TskSkinUpDown, TskSkinCustomControl, Properties)

// The edits.

namespace {

const TPropertyTable<TskSkinCustomEdit>& EditProperties() {
    using C = TskSkinCustomEdit;
    // SkinDataName is read as text, and SkinData as a link to a skin data component named in the
    // resource.
    static const TPropertyTable<C> table{
        {"ButtonMode", Call(&C::SetButtonMode, AsBool)},
        {"UseSkinFont", Call(&C::SetUseSkinFont, AsBool)},
        {"DefaultWidth", Call(&C::SetDefaultWidth, AsInt)},
        {"DefaultHeight", Call(&C::SetDefaultHeight, AsInt)},
        {"DefaultColor", Call(&C::SetDefaultColor, ReadColor)},
        {"DefaultFont.", FontFields("DefaultFont", &C::DefaultFont)},
        {"Alignment", Call(&C::SetAlignment, ReadAlignment)},
        {"ReadOnly", Call(&C::SetReadOnly, AsBool)},
        // The frame is the skin's: there is no 3D border to follow.
        {"ParentCtl3D", Ignored},
        {"SkinDataName", Call(&C::SetSkinDataName, AsText)},
        {"SkinData", Link<TskSkinData>(&C::SetSkinData)},
    };
    return table;
}

} // namespace

// The edit entries sit over TskCustomEdit, not over the custom control base the boxes use.
VD_TABLE_PROPERTIES(TskSkinCustomEdit, TskCustomEdit, EditProperties)

namespace {

const TPropertyTable<TskSkinPasswordEdit>& PasswordEditProperties() {
    using C = TskSkinPasswordEdit;
    // Text goes through SetText, while MaxLength, ReadOnly and AutoSelect are stored straight into
    // their fields.
    static const TPropertyTable<C> table{
        {"Text", Call(&C::SetText, AsText)},
        {"MaxLength", Store(&C::MaxLength, AsInt)},
        {"ReadOnly", Store(&C::ReadOnly, AsBool)},
        {"AutoSelect", Store(&C::AutoSelect, AsBool)},
        {"PasswordKind",
         [](C& c, const TPropValue& v) {
             // The three mask shapes are named pkRoundRect, pkRect and pkTriangle.
             c.SetPasswordKind(ReadNamed<TskPasswordKind>(
                 v, {{"pkRoundRect", pkRoundRect}, {"pkRect", pkRect}, {"pkTriangle", pkTriangle}}));
         }},
        {"DefaultColor", Call(&C::SetDefaultColor, ReadColor)},
        {"CharCase", Call(&C::SetCharCase, ReadCharCase)},
        {"TextAlignment", Call(&C::SetTextAlignment, ReadAlignment)},
        {"HideSelection", Call(&C::SetHideSelection, AsBool)},
        // Every character is a mask glyph: no input method takes part.
        {"ImeMode", Ignored},
        {"ImeName", Ignored},
    };
    return table;
}

} // namespace

// The password edit names TskSkinCustomControl as its base, not the skinned edit class.
VD_TABLE_PROPERTY(TskSkinPasswordEdit, TskSkinCustomControl, PasswordEditProperties)

} // namespace vd
