// Form resources: the skinned controls' published properties by name, and their classes.
#include "platform/rtl/Exception.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Bitmap.h"
#include "platform/vcl/FormReader.h"
#include "platform/vcl/ImageList.h"
#include "platform/vcl/PropertyTable.h"
#include "skin/controls/SkinBevel.h"
#include "skin/controls/SkinButton.h"
#include "skin/controls/SkinCheckRadioBox.h"
#include "skin/controls/SkinControlsClasses.h"
#include "skin/controls/SkinGauge.h"
#include "skin/controls/SkinGroups.h"
#include "skin/controls/SkinLabel.h"
#include "skin/controls/SkinLinkLabel.h"
#include "skin/controls/SkinListView.h"
#include "skin/controls/SkinMenuSpeedButton.h"
#include "skin/controls/SkinPanel.h"
#include "skin/controls/SkinPropertyReaders.h"
#include "skin/controls/SkinScrollBar.h"
#include "skin/controls/SkinSpeedButton.h"
#include "skin/controls/SkinSplitter.h"
#include "skin/controls/SkinStatusBar.h"
#include "skin/controls/SkinStatusPanel.h"
#include "skin/controls/SkinStdLabel.h"
#include "skin/controls/SkinToolBar.h"
#include "skin/controls/SkinTreeView.h"
#include "skin/core/SkinData.h"

namespace vd {

using namespace props;
using namespace skinprops;

namespace {

// The skin of the controls that do not come from the skinned bases.
template <class C> const TPropertyTable<C>& SkinLinkProperties() {
    // One static table per instantiation, built on first call. The bevel, standard label and
    // splitter tables open with it and add their own entries; TskGraphicSkinControl uses it alone.
    static const TPropertyTable<C> table{
        {"SkinDataName", Call(&C::SetSkinDataName, AsText)},
        {"SkinData", Link<TskSkinData>(&C::SetSkinData)},
    };
    return table;
}

// Only the record name is here; the "SkinData" link of the windowed base is answered by the
// component-property table in the base template.
const TPropertyTable<TskSkinControl>& SkinControlProperties() {
    static const TPropertyTable<TskSkinControl> table{
        {"SkinDataName", Call(&TskSkinControl::SetSkinDataName, AsText)},
    };
    return table;
}

using Label = TskSkinLabel;
// Call entries convert the resource value with the named reader and pass it to a setter; Store
// entries name a field directly, as UseSkinSize and UseSkinFontColor do.
const TPropertyTable<Label>& LabelProperties() {
    static const TPropertyTable<Label> table{
        {"Alignment", Call(&Label::SetAlignment, ReadAlignment)},
        {"AutoSize", Call(&Label::SetAutoSize, AsBool)},
        {"BorderStyle", Call(&Label::SetBorderStyle, ReadBorderStyle)},
        {"UseSkinSize", Store(&Label::UseSkinSize, AsBool)},
        {"UseSkinFontColor", Store(&Label::UseSkinFontColor, AsBool)},
    };
    return table;
}

using StatusPanel = TskSkinStatusPanel;
// ImageList goes through Link because it refers to another component, the way "SkinData" does.
const TPropertyTable<StatusPanel>& StatusPanelProperties() {
    static const TPropertyTable<StatusPanel> table{
        {"Glyph", GlyphSetter()},
        {"NumGlyphs", Call(&StatusPanel::SetNumGlyphs, AsInt)},
        {"ImageIndex", Call(&StatusPanel::SetImageIndex, AsInt)},
        {"ImageList", Link<TCustomImageList>(&StatusPanel::SetImageList)},
    };
    return table;
}

using Panel = TskSkinPanel;
const TPropertyTable<Panel>& PanelProperties() {
    // Alignment and DefaultAlignment both call SetDefaultAlignment, so either name in a resource
    // sets the same value. CaptionImageList is the one component link in this table.
    static const TPropertyTable<Panel> table{
        {"Alignment", Call(&Panel::SetDefaultAlignment, ReadAlignment)},
        {"DefaultAlignment", Call(&Panel::SetDefaultAlignment, ReadAlignment)},
        {"BorderStyle", Call(&Panel::SetBorderStyle, ReadBorderStyle)},
        {"CaptionMode", Call(&Panel::SetCaptionMode, AsBool)},
        {"DefaultCaptionHeight", Call(&Panel::SetDefaultCaptionHeight, AsInt)},
        {"Glyph", GlyphSetter()},
        {"NumGlyphs", Call(&Panel::SetNumGlyphs, AsInt)},
        {"Spacing", Call(&Panel::SetSpacing, AsInt)},
        {"CheckedMode", Call(&Panel::SetCheckedMode, AsBool)},
        {"Checked", Call(&Panel::SetChecked, AsBool)},
        {"AutoEnabledControls", Store(&Panel::AutoEnabledControls, AsBool)},
        {"CaptionImageIndex", Call(&Panel::SetCaptionImageIndex, AsInt)},
        {"RollUpMode", Call(&Panel::SetRollUpMode, AsBool)},
        {"RollUpState", Call(&Panel::SetRollUpState, AsBool)},
        {"RealHeight", Call(&Panel::SetRealHeight, AsInt)},
        {"CaptionImageList", Link<TCustomImageList>(&Panel::SetCaptionImageList)},
    };
    return table;
}

using Gauge = TskSkinGauge;
const TPropertyTable<Gauge>& GaugeProperties() {
    // UseSkinSize is the only plain field here; the other seven entries go through setters.
    static const TPropertyTable<Gauge> table{
        {"MinValue", Call(&Gauge::SetMinValue, AsInt)},
        {"MaxValue", Call(&Gauge::SetMaxValue, AsInt)},
        {"Value", Call(&Gauge::SetValue, AsInt)},
        {"Vertical", Call(&Gauge::SetVertical, AsBool)},
        {"ProgressText", Call(&Gauge::SetProgressText, AsText)},
        {"ShowProgressText", Call(&Gauge::SetShowProgressText, AsBool)},
        {"ShowPercent", Call(&Gauge::SetShowPercent, AsBool)},
        {"UseSkinSize", Store(&Gauge::UseSkinSize, AsBool)},
    };
    return table;
}

using ToolBar = TskSkinToolBar;
const TPropertyTable<ToolBar>& ToolBarProperties() {
    // The three image lists are component links. AutoShowHideCaptions, the two caption widths,
    // CanScroll and HotScroll are plain fields. The rest go through setters.
    static const TPropertyTable<ToolBar> table{
        {"AdjustControls", Call(&ToolBar::SetAdjustControls, AsBool)},
        {"Flat", Call(&ToolBar::SetFlat, AsBool)},
        {"ShowCaptions", Call(&ToolBar::SetShowCaptions, AsBool)},
        {"AutoShowHideCaptions", Store(&ToolBar::AutoShowHideCaptions, AsBool)},
        {"WidthWithCaptions", Store(&ToolBar::WidthWithCaptions, AsInt)},
        {"WidthWithoutCaptions", Store(&ToolBar::WidthWithoutCaptions, AsInt)},
        {"CanScroll", Store(&ToolBar::CanScroll, AsBool)},
        {"HotScroll", Store(&ToolBar::HotScroll, AsBool)},
        {"ScrollOffset", Call(&ToolBar::SetScrollOffset, AsInt)},
        {"ScrollTimerInterval", Call(&ToolBar::SetScrollTimerInterval, AsInt)},
        {"Images", Link<TCustomImageList>(&ToolBar::SetImages)},
        {"HotImages", Link<TCustomImageList>(&ToolBar::SetHotImages)},
        {"DisabledImages", Link<TCustomImageList>(&ToolBar::SetDisabledImages)},
    };
    return table;
}

const TPropertyTable<TskSkinStatusBar>& StatusBarProperties() {
    static const TPropertyTable<TskSkinStatusBar> table{
        {"SizeGrip", Call(&TskSkinStatusBar::SetSizeGrip, AsBool)},
    };
    return table;
}

using ScrollBar = TskSkinScrollBar;
const TPropertyTable<ScrollBar>& ScrollBarProperties() {
    static const TPropertyTable<ScrollBar> table{
        {"Kind",
         [](ScrollBar& b, const TPropValue& v) {
             // Kind is read by name: ReadNamed matches the resource's identifier against the two
             // listed pairs, and the matching value is passed to SetKind.
             b.SetKind(
                 ReadNamed<TScrollBarKind>(v, {{"sbHorizontal", sbHorizontal}, {"sbVertical", sbVertical}}));
         }},
        {"Min", Call(&ScrollBar::SetMin, AsInt)},
        {"Max", Call(&ScrollBar::SetMax, AsInt)},
        {"Position", Call(&ScrollBar::SetPosition, AsInt)},
        {"SmallChange", Call(&ScrollBar::SetSmallChange, AsInt)},
        {"LargeChange", Call(&ScrollBar::SetLargeChange, AsInt)},
        {"PageSize", Call(&ScrollBar::SetPageSize, AsInt)},
        {"Both", Call(&ScrollBar::SetBoth, AsBool)},
        {"BothMarkerWidth", Call(&ScrollBar::SetBothMarkerWidth, AsInt)},
        {"BothSkinDataName", Store(&ScrollBar::BothSkinDataName, AsText)},
        {"CanFocused", Call(&ScrollBar::SetCanFocused, AsBool)},
    };
    return table;
}

const TPropertyTable<TskSkinBevel>& BevelProperties() {
    // The bevel's table opens with SkinLinkProperties, as the standard label and splitter do, and
    // adds DividerMode.
    static const TPropertyTable<TskSkinBevel> table{
        SkinLinkProperties<TskSkinBevel>(),
        {
            {"DividerMode", Call(&TskSkinBevel::SetDividerMode, AsBool)},
        }};
    return table;
}

using StdLabel = TskSkinStdLabel;
const TPropertyTable<StdLabel>& StdLabelProperties() {
    // The font entry is given only the member; the view tables below also hand FontFieldsCopy a
    // setter.
    static const TPropertyTable<StdLabel> table{
        SkinLinkProperties<StdLabel>(),
        {
            {"UseSkinFont", Store(&StdLabel::UseSkinFont, AsBool)},
            {"UseSkinColor", Store(&StdLabel::UseSkinColor, AsBool)},
            {"DefaultFont.", FontFields("DefaultFont", &StdLabel::DefaultFont)},
        }};
    return table;
}

using LinkLabel = TskSkinLinkLabel;
const TPropertyTable<LinkLabel>& LinkLabelProperties() {
    // URL and DefaultActiveFontColor are stored straight into fields; UseUnderLine goes through
    // its setter.
    static const TPropertyTable<LinkLabel> table{
        {"URL", Store(&LinkLabel::URL, AsText)},
        {"UseUnderLine", Call(&LinkLabel::SetUseUnderLine, AsBool)},
        {"DefaultActiveFontColor", Store(&LinkLabel::DefaultActiveFontColor, ReadColor)},
    };
    return table;
}

using Splitter = TskSkinSplitter;
const TPropertyTable<Splitter>& SplitterProperties() {
    // Transparent goes through a setter, while DefaultSize and ResizeStyle are written as fields.
    static const TPropertyTable<Splitter> table{SkinLinkProperties<Splitter>(),
                                                {
                                                    {"Transparent", Call(&Splitter::SetTransparent, AsBool)},
                                                    {"DefaultSize", Store(&Splitter::DefaultSize, AsInt)},
                                                    {"ResizeStyle",
                                                     [](Splitter& s, const TPropValue& v) {
                                                         // ReadNamed maps one of the four listed identifiers
                                                         // to its value, which is assigned to the field with
                                                         // no setter called.
                                                         s.ResizeStyle = ReadNamed<TResizeStyle>(
                                                             v, {{"rsNone", rsNone},
                                                                 {"rsLine", rsLine},
                                                                 {"rsUpdate", rsUpdate},
                                                                 {"rsPattern", rsPattern}});
                                                     }},
                                                }};
    return table;
}

// The tree and list views share their skin properties.
template <class View> const TPropertyTable<View>& ViewProperties() {
    // Shared by both view tables through the template. SkinData and the two scroll bars are
    // component links to other objects in the resource.
    static const TPropertyTable<View> table{
        {"SkinDataName", Call(&View::SetSkinDataName, AsText)},
        {"DefaultColor", Call(&View::SetDefaultColor, ReadColor)},
        {"UseSkinFont", Store(&View::UseSkinFont, AsBool)},
        {"DefaultFont.", FontFieldsCopy("DefaultFont", &View::DefaultFont, &View::SetDefaultFont)},
        {"SkinData", Link<TskSkinData>(&View::SetSkinData)},
        {"VScrollBar", Link<TskSkinScrollBar>(&View::SetVScrollBar)},
        {"HScrollBar", Link<TskSkinScrollBar>(&View::SetHScrollBar)},
    };
    return table;
}

// The class library's view settings kept in plain fields: stored, then shown.
template <class View, class Member, class Read> auto StoreShown(Member member, Read read) {
    // The lambda copies member and read, so each table entry keeps its own pointer and reader.
    return [=](View& v, const TPropValue& value) {
        // std::invoke on a member pointer yields that field of v, so this assigns the control's
        // own field. Invalidate then asks for the redraw that the bare assignment does not cause.
        std::invoke(member, v) = std::invoke(read, value);
        v.Invalidate();
    };
}

using Tree = TskSkinCustomTreeView;
const TPropertyTable<Tree>& TreeViewProperties() {
    // The display flags go through StoreShown so a loaded value shows at once; ReadOnly uses plain
    // Store and gets no redraw.
    static const TPropertyTable<Tree> table{
        ViewProperties<Tree>(),
        {
            {"ShowButtons", StoreShown<Tree>(&Tree::ShowButtons, AsBool)},
            {"ShowLines", StoreShown<Tree>(&Tree::ShowLines, AsBool)},
            {"ShowRoot", StoreShown<Tree>(&Tree::ShowRoot, AsBool)},
            {"ReadOnly", Store(&Tree::ReadOnly, AsBool)},
            {"HideSelection", StoreShown<Tree>(&Tree::HideSelection, AsBool)},
            {"Indent", StoreShown<Tree>(&Tree::Indent, AsInt)},
        }};
    return table;
}

using ListView = TskSkinCustomListView;
const TPropertyTable<ListView>& ListViewProperties() {
    // HeaderSkinDataName, MultiSelect and ReadOnly are plain fields without a redraw;
    // HideSelection is stored and shown as in the tree's table.
    static const TPropertyTable<ListView> table{
        ViewProperties<ListView>(),
        {
            {"HeaderSkinDataName", Store(&ListView::HeaderSkinDataName, AsText)},
            {"ViewStyle", Call(&ListView::SetViewStyle,
                               [](const TPropValue& v) {
                                   // The reader lambda turns one of the four style identifiers
                                   // into its value for SetViewStyle.
                                   return ReadNamed<TViewStyle>(v, {{"vsIcon", vsIcon},
                                                                    {"vsSmallIcon", vsSmallIcon},
                                                                    {"vsList", vsList},
                                                                    {"vsReport", vsReport}});
                               })},
            {"ShowColumnHeaders", Call(&ListView::SetShowColumnHeaders, AsBool)},
            {"MultiSelect", Store(&ListView::MultiSelect, AsBool)},
            {"ReadOnly", Store(&ListView::ReadOnly, AsBool)},
            {"HideSelection", StoreShown<ListView>(&ListView::HideSelection, AsBool)},
        }};
    return table;
}

} // namespace

// Each binding ties a class to its table, and the second argument is the class the entries build
// on. The status panel sits over the label, and the tool bar and status bar over the panel. The
// bevel, labels, splitter and views sit over class-library bases.
VD_TABLE_PROPERTY(TskSkinControl, TCustomControl, SkinControlProperties)

VD_TABLE_PROPERTY(TskGraphicSkinControl, TGraphicControl, SkinLinkProperties<TskGraphicSkinControl>)

VD_TABLE_PROPERTY(TskSkinLabel, TskSkinCustomControl, LabelProperties)

VD_TABLE_PROPERTIES(TskSkinStatusPanel, TskSkinLabel, StatusPanelProperties)

VD_TABLE_PROPERTIES(TskSkinPanel, TskSkinCustomControl, PanelProperties)

VD_TABLE_PROPERTY(TskSkinGauge, TskSkinCustomControl, GaugeProperties)

VD_TABLE_PROPERTIES(TskSkinToolBar, TskSkinPanel, ToolBarProperties)

VD_TABLE_PROPERTY(TskSkinStatusBar, TskSkinPanel, StatusBarProperties)

VD_TABLE_PROPERTY(TskSkinScrollBar, TskSkinCustomControl, ScrollBarProperties)

VD_TABLE_PROPERTIES(TskSkinBevel, TBevel, BevelProperties)

VD_TABLE_PROPERTIES(TskSkinStdLabel, TCustomLabel, StdLabelProperties)

VD_TABLE_PROPERTY(TskSkinLinkLabel, TskSkinStdLabel, LinkLabelProperties)

VD_TABLE_PROPERTIES(TskSkinSplitter, TSplitter, SplitterProperties)

VD_TABLE_PROPERTIES(TskSkinCustomTreeView, TCustomTreeView, TreeViewProperties)

VD_TABLE_PROPERTIES(TskSkinCustomListView, TCustomListView, ListViewProperties)

void RegisterSkinControlsClasses() {
    // Each class is registered under its own name, the string a form resource gives. The tree and
    // list views are registered as TskSkinTreeView and TskSkinListView, while their tables above
    // are bound to TskSkinCustomTreeView and TskSkinCustomListView.
    Register<TskSkinBevel>("TskSkinBevel");
    Register<TskSkinButton>("TskSkinButton");
    Register<TskSkinCheckRadioBox>("TskSkinCheckRadioBox");
    Register<TskSkinGauge>("TskSkinGauge");
    Register<TskSkinRadioGroup>("TskSkinRadioGroup");
    Register<TskSkinCheckGroup>("TskSkinCheckGroup");
    Register<TskSkinLabel>("TskSkinLabel");
    Register<TskSkinLinkLabel>("TskSkinLinkLabel");
    Register<TskSkinListView>("TskSkinListView");
    Register<TskSkinMenuSpeedButton>("TskSkinMenuSpeedButton");
    Register<TskSkinPanel>("TskSkinPanel");
    Register<TskSkinGroupBox>("TskSkinGroupBox");
    Register<TskSkinScrollBar>("TskSkinScrollBar");
    Register<TskSkinSpeedButton>("TskSkinSpeedButton");
    Register<TskSkinSplitter>("TskSkinSplitter");
    Register<TskSkinStatusBar>("TskSkinStatusBar");
    Register<TskSkinStatusPanel>("TskSkinStatusPanel");
    Register<TskSkinStdLabel>("TskSkinStdLabel");
    Register<TskSkinToolBar>("TskSkinToolBar");
    Register<TskSkinTreeView>("TskSkinTreeView");
}

} // namespace vd
