// Form resources: the published properties of the skinned bases, buttons, boxes and groups.
#include "platform/vcl/ImageList.h"
#include "platform/vcl/PropertyTable.h"
#include "skin/controls/SkinButton.h"
#include "skin/controls/SkinCheckRadioBox.h"
#include "skin/controls/SkinCustomControl.h"
#include "skin/controls/SkinGraphicCustomControl.h"
#include "skin/controls/SkinGroups.h"
#include "skin/controls/SkinMenuLink.h"
#include "skin/controls/SkinMenuSpeedButton.h"
#include "skin/controls/SkinPropertyReaders.h"
#include "skin/controls/SkinSpeedButton.h"

namespace vd {

using namespace props;
using namespace skinprops;

namespace {

// The windowed and the graphic skinned bases publish the same.
template <class C> const TPropertyTable<C>& CustomControlProperties() {
    // A function-local static: it is built on the first call for each C and shared by every
    // control of that class. The key ending in a dot stands for a group of font fields under that
    // name.
    static const TPropertyTable<C> table{
        {"DefaultFont.", FontFields("DefaultFont", &C::DefaultFont)},
        {"DefaultWidth", Call(&C::SetDefaultWidth, AsInt)},
        {"DefaultHeight", Call(&C::SetDefaultHeight, AsInt)},
        {"UseSkinFont", Call(&C::SetUseSkinFont, AsBool)},
    };
    return table;
}

using Button = TskSkinButton;
// The windowed button's table.
const TPropertyTable<Button>& ButtonProperties() {
    // Call entries go through a setter, which may clamp or repaint (SetNumGlyphs clamps to 1..4).
    // Store entries write the public field directly, with no repaint.
    static const TPropertyTable<Button> table{
        {"Glyph", GlyphSetter()},
        {"NumGlyphs", Call(&Button::SetNumGlyphs, AsInt)},
        {"Margin", Call(&Button::SetMargin, AsInt)},
        {"GroupIndex", Call(&Button::SetGroupIndex, AsInt)},
        {"Down", Call(&Button::SetDown, AsBool)},
        {"Default", Call(&Button::SetDefault, AsBool)},
        {"CanFocused", Call(&Button::SetCanFocused, AsBool)},
        {"ImageIndex", Call(&Button::SetImageIndex, AsInt)},
        {"Layout", Call(&Button::SetLayout, ReadLayout)},
        {"Spacing", Call(&Button::SetSpacing, AsInt)},
        {"AllowAllUp", Store(&Button::AllowAllUp, AsBool)},
        {"RepeatMode", Store(&Button::RepeatMode, AsBool)},
        {"RepeatInterval", Store(&Button::RepeatInterval, AsInt)},
        {"Cancel", Store(&Button::Cancel, AsBool)},
        {"ModalResult", Store(&Button::ModalResult, AsInt)},
        {"UseSkinSize", Store(&Button::UseSkinSize, AsBool)},
        {"UseSkinFontColor", Store(&Button::UseSkinFontColor, AsBool)},
        {"ImageList", Link<TCustomImageList>(&Button::SetImageList)},
    };
    return table;
}

using SpeedButton = TskSkinSpeedButton;
// The windowless speed button's table.
const TPropertyTable<SpeedButton>& SpeedButtonProperties() {
    // Here GroupIndex is written straight to the field, while the windowed button sets it through
    // SetGroupIndex.
    static const TPropertyTable<SpeedButton> table{
        {"ShowCaption", Call(&SpeedButton::SetShowCaption, AsBool)},
        {"Glyph", GlyphSetter()},
        {"NumGlyphs", Call(&SpeedButton::SetNumGlyphs, AsInt)},
        {"Layout", Call(&SpeedButton::SetLayout, ReadLayout)},
        {"Margin", Call(&SpeedButton::SetMargin, AsInt)},
        {"Spacing", Call(&SpeedButton::SetSpacing, AsInt)},
        {"GroupIndex", Store(&SpeedButton::GroupIndex, AsInt)},
        {"AllowAllUp", Store(&SpeedButton::AllowAllUp, AsBool)},
        {"Down", Call(&SpeedButton::SetDown, AsBool)},
        {"Flat", Call(&SpeedButton::SetFlat, AsBool)},
        {"Transparent", Call(&SpeedButton::SetTransparent, AsBool)},
        {"WidthWithCaption", Store(&SpeedButton::WidthWithCaption, AsInt)},
        {"WidthWithoutCaption", Store(&SpeedButton::WidthWithoutCaption, AsInt)},
        {"ImageIndex", Call(&SpeedButton::SetImageIndex, AsInt)},
        {"RepeatMode", Store(&SpeedButton::RepeatMode, AsBool)},
        {"RepeatInterval", Store(&SpeedButton::RepeatInterval, AsInt)},
        {"UseSkinSize", Store(&SpeedButton::UseSkinSize, AsBool)},
        {"UseSkinFontColor", Store(&SpeedButton::UseSkinFontColor, AsBool)},
        {"ImageList", Link<TCustomImageList>(&SpeedButton::SetImageList)},
    };
    return table;
}

using MenuSpeedButton = TskSkinMenuSpeedButton;
// The menu speed button's table.
const TPropertyTable<MenuSpeedButton>& MenuSpeedButtonProperties() {
    // The track position is read by name; only "sktpRight" and "sktpBottom" are mapped.
    static const TPropertyTable<MenuSpeedButton> table{
        {"UseImagesMenuImage", Store(&MenuSpeedButton::UseImagesMenuImage, AsBool)},
        {"UseImagesMenuCaption", Store(&MenuSpeedButton::UseImagesMenuCaption, AsBool)},
        {"TrackButtonMode", Call(&MenuSpeedButton::SetTrackButtonMode, AsBool)},
        {"NewStyle", Call(&MenuSpeedButton::SetNewStyle, AsBool)},
        {"TrackPosition",
         [](MenuSpeedButton& b, const TPropValue& v) {
             // The name is turned into its value and passed to SetTrackPosition.
             b.SetTrackPosition(
                 ReadNamed<TskTrackPosition>(v, {{"sktpRight", sktpRight}, {"sktpBottom", sktpBottom}}));
         }},
        {"SkinPopupMenu", Link<TskSkinPopupMenu>(&MenuSpeedButton::SetSkinPopupMenu)},
        {"SkinImagesMenu", Link<TskImagesMenuLink>(&MenuSpeedButton::SetSkinImagesMenu)},
    };
    return table;
}

using CheckRadioBox = TskSkinCheckRadioBox;
// The check and radio box table.
const TPropertyTable<CheckRadioBox>& CheckRadioBoxProperties() {
    // The check state can arrive as Checked, a bool, or as State, one of three names; each goes
    // through its own setter.
    static const TPropertyTable<CheckRadioBox> table{
        {"Checked", Call(&CheckRadioBox::SetChecked, AsBool)},
        {"State",
         [](CheckRadioBox& b, const TPropValue& v) {
             b.SetState(ReadNamed<TCheckBoxState>(
                 v, {{"cbUnchecked", cbUnchecked}, {"cbChecked", cbChecked}, {"cbGrayed", cbGrayed}}));
         }},
        {"AllowGrayed", Call(&CheckRadioBox::SetAllowGrayed, AsBool)},
        {"Radio", Call(&CheckRadioBox::SetRadio, AsBool)},
        {"Flat", Call(&CheckRadioBox::SetFlat, AsBool)},
        {"CanFocused", Call(&CheckRadioBox::SetCanFocused, AsBool)},
        {"GroupIndex", Store(&CheckRadioBox::GroupIndex, AsInt)},
        {"ImageIndex", Call(&CheckRadioBox::SetImageIndex, AsInt)},
        {"Images", Link<TCustomImageList>(&CheckRadioBox::SetImages)},
    };
    return table;
}

// Items arrive either as a list value, one string per entry, or as a single text that SetText
// splits into lines. SetItems then receives the whole list at once.
void SetGroupItems(TskSkinButtonGroup& group, const TPropValue& v) {
    TStringList items;
    if (v.Kind == TPropValue::vkList) {
        for (const TPropValue& line : v.List)
            items.Add(line.AsString());
    } else {
        items.SetText(v.AsString());
    }
    group.SetItems(items);
}

} // namespace

// The table sits in a member so that ItemIndex can reach the check group's index.
const TPropertyTable<TskSkinButtonGroup>& TskSkinButtonGroup::Properties() {
    using Group = TskSkinButtonGroup;
    static const TPropertyTable<Group> table{
        {"Items", SetGroupItems},
        {"Items.Strings", SetGroupItems},
        {"Columns", Call(&Group::SetColumns, AsInt)},
        {"ItemIndex",
         [](Group& g, const TPropValue& v) {
             // A radio group takes ItemIndex through its own setter. Any other group has the
             // number written straight into FItemIndex.
             if (auto* radio = dynamic_cast<TskSkinRadioGroup*>(&g))
                 radio->SetItemIndex(AsInt(v));
             else
                 g.FItemIndex = AsInt(v);
         }},
        {"ButtonSkinDataName", Call(&Group::SetButtonSkinDataName, AsText)},
        {"ButtonDefaultFont.",
         FontFieldsCopy("ButtonDefaultFont", &Group::ButtonDefaultFont, &Group::SetButtonDefaultFont)},
        {"Images", Link<TCustomImageList>(&Group::SetImages)},
    };
    return table;
}

// Each entry ties a class to its base class and to its table. The two skinned bases use the same
// template table, instantiated once for each class.
VD_TABLE_PROPERTY(TskSkinCustomControl, TskSkinControl, CustomControlProperties<TskSkinCustomControl>)

VD_TABLE_PROPERTY(TskGraphicSkinCustomControl, TskGraphicSkinControl,
                  CustomControlProperties<TskGraphicSkinCustomControl>)

VD_TABLE_PROPERTIES(TskSkinButton, TskSkinCustomControl, ButtonProperties)

VD_TABLE_PROPERTIES(TskSkinSpeedButton, TskGraphicSkinCustomControl, SpeedButtonProperties)

VD_TABLE_PROPERTIES(TskSkinMenuSpeedButton, TskSkinSpeedButton, MenuSpeedButtonProperties)

VD_TABLE_PROPERTIES(TskSkinCheckRadioBox, TskSkinCustomControl, CheckRadioBoxProperties)

VD_TABLE_PROPERTIES(TskSkinButtonGroup, TskSkinGroupBox, Properties)

} // namespace vd
