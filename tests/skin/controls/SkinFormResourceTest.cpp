// Every published property of the skinned controls reads from a form resource.
#include "SkinFixture.h"
#include "platform/vcl/FormReader.h"
#include "platform/vcl/ImageList.h"
#include "skin/controls/SkinBevel.h"
#include "skin/controls/SkinButton.h"
#include "skin/controls/SkinCheckRadioBox.h"
#include "skin/controls/SkinControlsClasses.h"
#include "skin/controls/SkinGauge.h"
#include "skin/controls/SkinGroups.h"
#include "skin/controls/SkinLabel.h"
#include "skin/controls/SkinLinkLabel.h"
#include "skin/controls/SkinListView.h"
#include "skin/controls/SkinMenuLink.h"
#include "skin/controls/SkinMenuSpeedButton.h"
#include "skin/controls/SkinPanel.h"
#include "skin/controls/SkinScrollBar.h"
#include "skin/controls/SkinSpeedButton.h"
#include "skin/controls/SkinSplitter.h"
#include "skin/controls/SkinStatusBar.h"
#include "skin/controls/SkinStatusPanel.h"
#include "skin/controls/SkinStdLabel.h"
#include "skin/controls/SkinToolBar.h"
#include "skin/controls/SkinTreeView.h"
#include "skin/core/SkinProperties.h"
#include "tests/support/PublishedProperties.h"

#include <string>
#include <vector>

namespace vd::test {
namespace {

// Reads skinned controls from form resource text, with no skin loaded into them; each test builds
// its own form through Read.
class SkinFormResource : public VclTest {
protected:
    void SetUp() override {
        VclTest::SetUp();
        // Both registrations run before each test, so every class name that appears in the
        // resource text below, such as TskSkinButton, has been registered before any Read.
        RegisterSkinCoreClasses();
        RegisterSkinControlsClasses();
    }

    // A form with the components the properties refer to, then the text read into it.
    TForm* Read(const std::string& objects) {
        // Every form read here starts with a TskSkinData object named Skin, and the callback adds
        // IL, SB and PM. Together these are the four names the property rows refer to, as in
        // SkinData = Skin, ImageList = IL, VScrollBar = SB and SkinPopupMenu = PM.
        return ReadTestForm("  object Skin: TskSkinData\n  end\n" + objects, [](TForm& form) {
            new TImageList(&form);
            // The name goes to component 0, so the image list has to be the first component the
            // callback creates; anything created before it would take the name IL instead.
            form.Components(0)->SetName("IL");
            // SB is the target of the tree and list views' VScrollBar and HScrollBar rows.
            auto* bar = new TskSkinScrollBar(&form);
            bar->SetName("SB");
            // PM is the target of the SkinPopupMenu row of the menu speed button and of the tree
            // view's PopupMenu row.
            auto* menu = new TskSkinPopupMenu(&form);
            menu->SetName("PM");
        });
    }
};

using Button = TskSkinButton;
using Speed = TskSkinSpeedButton;
using MenuSpeed = TskSkinMenuSpeedButton;
using Box = TskSkinCheckRadioBox;
using Group = TskSkinButtonGroup;
using Gauge = TskSkinGauge;
using Panel = TskSkinPanel;
using ToolBar = TskSkinToolBar;
using Label = TskSkinLabel;
using ScrollBar = TskSkinScrollBar;
using Bevel = TskSkinBevel;
using Splitter = TskSkinSplitter;
using StdLabel = TskSkinStdLabel;
using LinkLabel = TskSkinLinkLabel;
using Tree = TskSkinCustomTreeView;
using List = TskSkinCustomListView;

// A 2 x 1 picture as the bytes of a BMP file.
constexpr const char* kGlyph =
    "Glyph = {424D3E000000000000003600000028000000020000000100000001001800000000000800"
    "0000000000000000000000000000000000000000FF00FF000000}";

// Builds a check that reads Glyph().Width() from the control the reader made, so a row passes only
// when the bitmap bytes were decoded into a picture; the rows pair it with kGlyph and expect a
// width of 2.
template <class C> TArrived GlyphWidth(int want) {
    return IsBy<C>([](C& c) { return c.Glyph().Width(); }, want);
}

// One row per published property (events, drag and dock, and right-to-left layout aside).
const std::vector<TPublished>& PublishedRows() {
    // Built once, on the first call, and kept for the whole run. Each row gives a class name, the
    // property text written inside an object of that class, and the check run on the control read
    // from it. Names rows give the component name a reference should point at. Where one value
    // rests on another property, the row writes that property first in the same text: GroupIndex
    // before Down, AllowGrayed before State, Max before Position and PageSize, Items before
    // ItemIndex, CheckedMode before Checked, RollUpMode before RollUpState. Radio and check group
    // rows use member pointers of TskSkinButtonGroup, and group box rows use TskSkinPanel members.
    static const std::vector<TPublished> rows{
        {"TskSkinButton", "SkinData = Skin", Names(&Button::SkinData, "Skin")},
        {"TskSkinButton", "SkinDataName = 'x'", Is(&TskSkinControl::SkinDataName, "x")},
        {"TskSkinButton", "DefaultFont.Name = 'Serif'", FontIs(&Button::DefaultFont, &TFont::Name, "Serif")},
        {"TskSkinButton", "DefaultFont.Height = 20", FontIs(&Button::DefaultFont, &TFont::Height, 20)},
        {"TskSkinButton", "DefaultFont.Style = [fsBold]",
         FontIs(&Button::DefaultFont, &TFont::Style, TFontStyles(fsBold))},
        {"TskSkinButton", "DefaultFont.Color = clRed", FontIs(&Button::DefaultFont, &TFont::Color, clRed)},
        {"TskSkinButton", "DefaultFont.Charset = 204",
         FontIs(&Button::DefaultFont, &TFont::Charset, Byte(204))},
        {"TskSkinButton", "DefaultWidth = 80", Is(&Button::DefaultWidth, 80)},
        {"TskSkinButton", "DefaultHeight = 30", Is(&Button::DefaultHeight, 30)},
        {"TskSkinButton", "UseSkinFont = False", Is(&Button::UseSkinFont, false)},
        {"TskSkinButton", kGlyph, GlyphWidth<Button>(2)},
        {"TskSkinButton", "NumGlyphs = 2", Is(&Button::NumGlyphs, 2)},
        {"TskSkinButton", "ImageList = IL", Names(&Button::ImageList, "IL")},
        {"TskSkinButton", "ImageIndex = 1", Is(&Button::ImageIndex, 1)},
        {"TskSkinButton", "Layout = blGlyphTop", Is(&Button::Layout, blGlyphTop)},
        {"TskSkinButton", "Margin = 2", Is(&Button::Margin, 2)},
        {"TskSkinButton", "Spacing = 3", Is(&Button::Spacing, 3)},
        {"TskSkinButton", "GroupIndex = 1\n    Down = True", Is(&Button::Down, true)},
        {"TskSkinButton", "GroupIndex = 1", Is(&Button::GroupIndex, 1)},
        {"TskSkinButton", "AllowAllUp = True", Is(&Button::AllowAllUp, true)},
        {"TskSkinButton", "RepeatMode = True", Is(&Button::RepeatMode, true)},
        {"TskSkinButton", "RepeatInterval = 50", Is(&Button::RepeatInterval, 50)},
        {"TskSkinButton", "Default = True", Is(&Button::Default, true)},
        {"TskSkinButton", "Cancel = True", Is(&Button::Cancel, true)},
        {"TskSkinButton", "ModalResult = 2", Is(&Button::ModalResult, 2)},
        {"TskSkinButton", "CanFocused = False", Is(&Button::CanFocused, false)},
        {"TskSkinButton", "UseSkinSize = False", Is(&Button::UseSkinSize, false)},
        {"TskSkinButton", "UseSkinFontColor = False", Is(&Button::UseSkinFontColor, false)},
        {"TskSkinSpeedButton", "SkinData = Skin", Names(&Speed::SkinData, "Skin")},
        {"TskSkinSpeedButton", "SkinDataName = 'x'", Is(&TskGraphicSkinControl::SkinDataName, "x")},
        {"TskSkinSpeedButton", "DefaultFont.Name = 'Serif'",
         FontIs(&Speed::DefaultFont, &TFont::Name, "Serif")},
        {"TskSkinSpeedButton", "DefaultWidth = 80", Is(&Speed::DefaultWidth, 80)},
        {"TskSkinSpeedButton", "DefaultHeight = 30", Is(&Speed::DefaultHeight, 30)},
        {"TskSkinSpeedButton", "UseSkinFont = False", Is(&Speed::UseSkinFont, false)},
        {"TskSkinSpeedButton", "ShowCaption = False", Is(&Speed::ShowCaption, false)},
        {"TskSkinSpeedButton", "WidthWithCaption = 60", Is(&Speed::WidthWithCaption, 60)},
        {"TskSkinSpeedButton", "WidthWithoutCaption = 30", Is(&Speed::WidthWithoutCaption, 30)},
        {"TskSkinSpeedButton", kGlyph, GlyphWidth<Speed>(2)},
        {"TskSkinSpeedButton", "NumGlyphs = 2", Is(&Speed::NumGlyphs, 2)},
        {"TskSkinSpeedButton", "ImageList = IL", Names(&Speed::ImageList, "IL")},
        {"TskSkinSpeedButton", "ImageIndex = 1", Is(&Speed::ImageIndex, 1)},
        {"TskSkinSpeedButton", "Layout = blGlyphTop", Is(&Speed::Layout, blGlyphTop)},
        {"TskSkinSpeedButton", "Margin = 2", Is(&Speed::Margin, 2)},
        {"TskSkinSpeedButton", "Spacing = 3", Is(&Speed::Spacing, 3)},
        {"TskSkinSpeedButton", "GroupIndex = 1\n    Down = True", Is(&Speed::Down, true)},
        {"TskSkinSpeedButton", "GroupIndex = 1", Is(&Speed::GroupIndex, 1)},
        {"TskSkinSpeedButton", "AllowAllUp = True", Is(&Speed::AllowAllUp, true)},
        {"TskSkinSpeedButton", "RepeatMode = True", Is(&Speed::RepeatMode, true)},
        {"TskSkinSpeedButton", "RepeatInterval = 50", Is(&Speed::RepeatInterval, 50)},
        {"TskSkinSpeedButton", "Flat = True", Is(&Speed::Flat, true)},
        {"TskSkinSpeedButton", "Transparent = True", Is(&Speed::Transparent, true)},
        {"TskSkinSpeedButton", "UseSkinSize = False", Is(&Speed::UseSkinSize, false)},
        {"TskSkinSpeedButton", "UseSkinFontColor = False", Is(&Speed::UseSkinFontColor, false)},
        {"TskSkinMenuSpeedButton", "SkinPopupMenu = PM", Names(&MenuSpeed::SkinPopupMenu, "PM")},
        {"TskSkinMenuSpeedButton", "UseImagesMenuImage = True", Is(&MenuSpeed::UseImagesMenuImage, true)},
        {"TskSkinMenuSpeedButton", "UseImagesMenuCaption = True", Is(&MenuSpeed::UseImagesMenuCaption, true)},
        {"TskSkinMenuSpeedButton", "TrackButtonMode = True", Is(&MenuSpeed::TrackButtonMode, true)},
        {"TskSkinMenuSpeedButton", "NewStyle = True", Is(&MenuSpeed::NewStyle, true)},
        {"TskSkinMenuSpeedButton", "TrackPosition = sktpBottom", Is(&MenuSpeed::TrackPosition, sktpBottom)},
        {"TskSkinCheckRadioBox", "AllowGrayed = True", Is(&Box::AllowGrayed, true)},
        {"TskSkinCheckRadioBox", "AllowGrayed = True\n    State = cbGrayed", Is(&Box::State, cbGrayed)},
        {"TskSkinCheckRadioBox", "Checked = True", Is(&Box::Checked, true)},
        {"TskSkinCheckRadioBox", "Radio = True", Is(&Box::Radio, true)},
        {"TskSkinCheckRadioBox", "GroupIndex = 1", Is(&Box::GroupIndex, 1)},
        {"TskSkinCheckRadioBox", "Images = IL", Names(&Box::Images, "IL")},
        {"TskSkinCheckRadioBox", "ImageIndex = 1", Is(&Box::ImageIndex, 1)},
        {"TskSkinCheckRadioBox", "Flat = False", Is(&Box::Flat, false)},
        {"TskSkinCheckRadioBox", "CanFocused = False", Is(&Box::CanFocused, false)},
        {"TskSkinRadioGroup", "Images = IL", Names(&Group::Images, "IL")},
        {"TskSkinRadioGroup", "ButtonSkinDataName = 'x'", Is(&Group::ButtonSkinDataName, "x")},
        {"TskSkinRadioGroup", "ButtonDefaultFont.Name = 'Serif'",
         FontIs(&Group::ButtonDefaultFont, &TFont::Name, "Serif")},
        {"TskSkinRadioGroup", "ButtonDefaultFont.Height = 20",
         FontIs(&Group::ButtonDefaultFont, &TFont::Height, 20)},
        {"TskSkinRadioGroup", "Columns = 2", Is(&Group::Columns, 2)},
        {"TskSkinRadioGroup", "Items.Strings = ('a' 'b')",
         IsBy<Group>([](Group& g) { return g.Items().Count(); }, 2)},
        {"TskSkinRadioGroup", "Items.Strings = ('a' 'b')\n    ItemIndex = 1", Is(&Group::ItemIndex, 1)},
        {"TskSkinCheckGroup", "Images = IL", Names(&Group::Images, "IL")},
        {"TskSkinCheckGroup", "ButtonSkinDataName = 'x'", Is(&Group::ButtonSkinDataName, "x")},
        {"TskSkinCheckGroup", "ButtonDefaultFont.Name = 'Serif'",
         FontIs(&Group::ButtonDefaultFont, &TFont::Name, "Serif")},
        {"TskSkinCheckGroup", "Columns = 2", Is(&Group::Columns, 2)},
        {"TskSkinCheckGroup", "Items.Strings = ('a' 'b')",
         IsBy<Group>([](Group& g) { return g.Items().Count(); }, 2)},
        {"TskSkinGauge", "UseSkinSize = False", Is(&Gauge::UseSkinSize, false)},
        {"TskSkinGauge", "MinValue = 1", Is(&Gauge::MinValue, 1)},
        {"TskSkinGauge", "MaxValue = 9", Is(&Gauge::MaxValue, 9)},
        {"TskSkinGauge", "Value = 5", Is(&Gauge::Value, 5)},
        {"TskSkinGauge", "Vertical = True", Is(&Gauge::Vertical, true)},
        {"TskSkinGauge", "ProgressText = 'p'", Is(&Gauge::ProgressText, "p")},
        {"TskSkinGauge", "ShowProgressText = True", Is(&Gauge::ShowProgressText, true)},
        {"TskSkinGauge", "ShowPercent = True", Is(&Gauge::ShowPercent, true)},
        {"TskSkinPanel", "CaptionMode = True", Is(&Panel::CaptionMode, true)},
        {"TskSkinPanel", "DefaultCaptionHeight = 30", Is(&Panel::DefaultCaptionHeight, 30)},
        {"TskSkinPanel", "DefaultAlignment = taCenter", Is(&Panel::DefaultAlignment, taCenter)},
        {"TskSkinPanel", "BorderStyle = bvNone", Is(&Panel::BorderStyle, bvNone)},
        {"TskSkinPanel", kGlyph, GlyphWidth<Panel>(2)},
        {"TskSkinPanel", "NumGlyphs = 2", Is(&Panel::NumGlyphs, 2)},
        {"TskSkinPanel", "Spacing = 7", Is(&Panel::Spacing, 7)},
        {"TskSkinPanel", "CaptionImageList = IL", Names(&Panel::CaptionImageList, "IL")},
        {"TskSkinPanel", "CaptionImageIndex = 1", Is(&Panel::CaptionImageIndex, 1)},
        {"TskSkinPanel", "CheckedMode = True", Is(&Panel::CheckedMode, true)},
        {"TskSkinPanel", "CheckedMode = True\n    Checked = True", Is(&Panel::Checked, true)},
        {"TskSkinPanel", "AutoEnabledControls = False", Is(&Panel::AutoEnabledControls, false)},
        {"TskSkinPanel", "RollUpMode = True", Is(&Panel::RollUpMode, true)},
        {"TskSkinPanel", "RollUpMode = True\n    RollUpState = True", Is(&Panel::RollUpState, true)},
        {"TskSkinPanel", "RealHeight = 40", Is(&Panel::RealHeight, 40)},
        {"TskSkinGroupBox", "CaptionMode = False", Is(&Panel::CaptionMode, false)},
        {"TskSkinGroupBox", "CheckedMode = True", Is(&Panel::CheckedMode, true)},
        {"TskSkinToolBar", "AdjustControls = False", Is(&ToolBar::AdjustControls, false)},
        {"TskSkinToolBar", "CanScroll = True", Is(&ToolBar::CanScroll, true)},
        {"TskSkinToolBar", "HotScroll = True", Is(&ToolBar::HotScroll, true)},
        {"TskSkinToolBar", "ScrollOffset = 10", Is(&ToolBar::ScrollOffset, 10)},
        {"TskSkinToolBar", "ScrollTimerInterval = 30", Is(&ToolBar::ScrollTimerInterval, 30)},
        {"TskSkinToolBar", "Flat = True", Is(&ToolBar::Flat, true)},
        {"TskSkinToolBar", "ShowCaptions = True", Is(&ToolBar::ShowCaptions, true)},
        {"TskSkinToolBar", "AutoShowHideCaptions = True", Is(&ToolBar::AutoShowHideCaptions, true)},
        {"TskSkinToolBar", "WidthWithCaptions = 200", Is(&ToolBar::WidthWithCaptions, 200)},
        {"TskSkinToolBar", "WidthWithoutCaptions = 100", Is(&ToolBar::WidthWithoutCaptions, 100)},
        {"TskSkinToolBar", "Images = IL", Names(&ToolBar::Images, "IL")},
        {"TskSkinToolBar", "HotImages = IL", Names(&ToolBar::HotImages, "IL")},
        {"TskSkinToolBar", "DisabledImages = IL", Names(&ToolBar::DisabledImages, "IL")},
        {"TskSkinStatusBar", "SizeGrip = True", Is(&TskSkinStatusBar::SizeGrip, true)},
        {"TskSkinLabel", "Alignment = taCenter", Is(&Label::Alignment, taCenter)},
        {"TskSkinLabel", "AutoSize = True", Is(&Label::AutoSize, true)},
        {"TskSkinLabel", "BorderStyle = bvNone", Is(&Label::BorderStyle, bvNone)},
        {"TskSkinLabel", "UseSkinSize = False", Is(&Label::UseSkinSize, false)},
        {"TskSkinLabel", "UseSkinFontColor = False", Is(&Label::UseSkinFontColor, false)},
        {"TskSkinStatusPanel", kGlyph, GlyphWidth<TskSkinStatusPanel>(2)},
        {"TskSkinStatusPanel", "NumGlyphs = 2", Is(&TskSkinStatusPanel::NumGlyphs, 2)},
        {"TskSkinStatusPanel", "ImageList = IL", Names(&TskSkinStatusPanel::ImageList, "IL")},
        {"TskSkinStatusPanel", "ImageIndex = 1", Is(&TskSkinStatusPanel::ImageIndex, 1)},
        {"TskSkinScrollBar", "Kind = sbVertical", Is(&ScrollBar::Kind, sbVertical)},
        {"TskSkinScrollBar", "Min = 1", Is(&ScrollBar::Min, 1)},
        {"TskSkinScrollBar", "Max = 9", Is(&ScrollBar::Max, 9)},
        {"TskSkinScrollBar", "Max = 9\n    Position = 5", Is(&ScrollBar::Position, 5)},
        {"TskSkinScrollBar", "SmallChange = 2", Is(&ScrollBar::SmallChange, 2)},
        {"TskSkinScrollBar", "LargeChange = 3", Is(&ScrollBar::LargeChange, 3)},
        {"TskSkinScrollBar", "Max = 9\n    PageSize = 2", Is(&ScrollBar::PageSize, 2)},
        {"TskSkinScrollBar", "Both = True", Is(&ScrollBar::Both, true)},
        {"TskSkinScrollBar", "BothMarkerWidth = 10", Is(&ScrollBar::BothMarkerWidth, 10)},
        {"TskSkinScrollBar", "BothSkinDataName = 'x'", Is(&ScrollBar::BothSkinDataName, "x")},
        {"TskSkinScrollBar", "CanFocused = True", Is(&ScrollBar::CanFocused, true)},
        {"TskSkinBevel", "SkinData = Skin", Names(&Bevel::SkinData, "Skin")},
        {"TskSkinBevel", "SkinDataName = 'x'", Is(&Bevel::SkinDataName, "x")},
        {"TskSkinBevel", "DividerMode = True", Is(&Bevel::DividerMode, true)},
        {"TskSkinBevel", "Shape = bsTopLine", Is(&Bevel::Shape, bsTopLine)},
        {"TskSkinBevel", "Style = bsRaised", Is(&Bevel::Style, bsRaised)},
        {"TskSkinSplitter", "SkinData = Skin", Names(&Splitter::SkinData, "Skin")},
        {"TskSkinSplitter", "SkinDataName = 'x'", Is(&Splitter::SkinDataName, "x")},
        {"TskSkinSplitter", "Transparent = True", Is(&Splitter::Transparent, true)},
        {"TskSkinSplitter", "DefaultSize = 6", Is(&Splitter::DefaultSize, 6)},
        {"TskSkinSplitter", "AutoSnap = False", Is(&Splitter::AutoSnap, false)},
        {"TskSkinSplitter", "Beveled = True", Is(&Splitter::Beveled, true)},
        {"TskSkinSplitter", "MinSize = 20", Is(&Splitter::MinSize, 20)},
        {"TskSkinSplitter", "ResizeStyle = rsUpdate", Is(&Splitter::ResizeStyle, rsUpdate)},
        {"TskSkinStdLabel", "SkinData = Skin", Names(&StdLabel::SkinData, "Skin")},
        {"TskSkinStdLabel", "SkinDataName = 'x'", Is(&StdLabel::SkinDataName, "x")},
        {"TskSkinStdLabel", "DefaultFont.Name = 'Serif'",
         FontIs(&StdLabel::DefaultFont, &TFont::Name, "Serif")},
        {"TskSkinStdLabel", "UseSkinFont = False", Is(&StdLabel::UseSkinFont, false)},
        {"TskSkinStdLabel", "UseSkinColor = False", Is(&StdLabel::UseSkinColor, false)},
        {"TskSkinStdLabel", "Alignment = taCenter", Is(&StdLabel::Alignment, taCenter)},
        {"TskSkinStdLabel", "AutoSize = False", Is(&StdLabel::AutoSize, false)},
        {"TskSkinStdLabel", "Layout = tlCenter", Is(&StdLabel::Layout, tlCenter)},
        {"TskSkinStdLabel", "ShowAccelChar = False", Is(&StdLabel::ShowAccelChar, false)},
        {"TskSkinStdLabel", "WordWrap = True", Is(&StdLabel::WordWrap, true)},
        {"TskSkinLinkLabel", "SkinData = Skin", Names(&LinkLabel::SkinData, "Skin")},
        {"TskSkinLinkLabel", "SkinDataName = 'x'", Is(&LinkLabel::SkinDataName, "x")},
        {"TskSkinLinkLabel", "URL = 'http://localhost/'", Is(&LinkLabel::URL, "http://localhost/")},
        {"TskSkinLinkLabel", "UseUnderLine = False", Is(&LinkLabel::UseUnderLine, false)},
        {"TskSkinLinkLabel", "DefaultActiveFontColor = clRed", Is(&LinkLabel::DefaultActiveFontColor, clRed)},
        {"TskSkinLinkLabel", "DefaultFont.Name = 'Serif'",
         FontIs(&LinkLabel::DefaultFont, &TFont::Name, "Serif")},
        {"TskSkinLinkLabel", "UseSkinFont = False", Is(&LinkLabel::UseSkinFont, false)},
        {"TskSkinTreeView", "SkinData = Skin", Names(&Tree::SkinData, "Skin")},
        {"TskSkinTreeView", "SkinDataName = 'x'", Is(&Tree::SkinDataName, "x")},
        {"TskSkinTreeView", "DefaultFont.Name = 'Serif'", FontIs(&Tree::DefaultFont, &TFont::Name, "Serif")},
        {"TskSkinTreeView", "DefaultColor = clRed", Is(&Tree::DefaultColor, clRed)},
        {"TskSkinTreeView", "UseSkinFont = False", Is(&Tree::UseSkinFont, false)},
        {"TskSkinTreeView", "VScrollBar = SB", Names(&Tree::VScrollBar, "SB")},
        {"TskSkinTreeView", "HScrollBar = SB", Names(&Tree::HScrollBar, "SB")},
        {"TskSkinTreeView", "Images = IL", Names(&Tree::Images, "IL")},
        {"TskSkinTreeView", "StateImages = IL", Names(&Tree::StateImages, "IL")},
        {"TskSkinTreeView", "ShowButtons = False", Is(&Tree::ShowButtons, false)},
        {"TskSkinTreeView", "ShowLines = False", Is(&Tree::ShowLines, false)},
        {"TskSkinTreeView", "ShowRoot = False", Is(&Tree::ShowRoot, false)},
        {"TskSkinTreeView", "ReadOnly = True", Is(&Tree::ReadOnly, true)},
        {"TskSkinTreeView", "HideSelection = False", Is(&Tree::HideSelection, false)},
        {"TskSkinTreeView", "Indent = 30", Is(&Tree::Indent, 30)},
        {"TskSkinTreeView", "PopupMenu = PM", Names(&TControl::PopupMenu, "PM")},
        {"TskSkinListView", "SkinData = Skin", Names(&List::SkinData, "Skin")},
        {"TskSkinListView", "SkinDataName = 'x'", Is(&List::SkinDataName, "x")},
        {"TskSkinListView", "DefaultFont.Name = 'Serif'", FontIs(&List::DefaultFont, &TFont::Name, "Serif")},
        {"TskSkinListView", "DefaultColor = clRed", Is(&List::DefaultColor, clRed)},
        {"TskSkinListView", "UseSkinFont = False", Is(&List::UseSkinFont, false)},
        {"TskSkinListView", "VScrollBar = SB", Names(&List::VScrollBar, "SB")},
        {"TskSkinListView", "HScrollBar = SB", Names(&List::HScrollBar, "SB")},
        {"TskSkinListView", "HeaderSkinDataName = 'x'", Is(&List::HeaderSkinDataName, "x")},
        {"TskSkinListView", "ViewStyle = vsReport", Is(&List::ViewStyle, vsReport)},
        {"TskSkinListView", "ShowColumnHeaders = False", Is(&List::ShowColumnHeaders, false)},
        {"TskSkinListView", "MultiSelect = True", Is(&List::MultiSelect, true)},
        {"TskSkinListView", "ReadOnly = True", Is(&List::ReadOnly, true)},
        {"TskSkinListView", "HideSelection = False", Is(&List::HideSelection, false)},
        {"TskSkinListView", "LargeImages = IL", Names(&List::LargeImages, "IL")},
        {"TskSkinListView", "SmallImages = IL", Names(&List::SmallImages, "IL")},
    };
    // Returns the same static vector on every call, so callers can keep the reference for as long
    // as they need it.
    return rows;
}

// CheckPublished returns one text per row that failed; each one becomes a separate non-fatal
// failure, so a single bad row does not hide the rows after it, and an empty list passes.
TEST_F(SkinFormResource, EveryPublishedPropertyIsRead) {
    // Each row's text goes through this fixture's Read, so every row is read with the Skin, IL, SB
    // and PM components present.
    for (const std::string& f :
         CheckPublished(PublishedRows(), [this](const std::string& text) { return Read(text); }))
        ADD_FAILURE() << f;
}

// Values reach the controls, and a radio group's ItemIndex written before its Items survives.
TEST_F(SkinFormResource, ValuesReachTheControls) {
    // One form holding three objects. G writes ItemIndex = 1 before its Items, which is the order
    // under test, and the items use the multi-line list form with three strings.
    TForm* form = Read("  object B: TskSkinButton\n    ModalResult = 2\n    Cancel = True\n"
                       "    RepeatMode = True\n    RepeatInterval = 40\n    DefaultFont.Name = 'Serif'\n"
                       "    DefaultFont.Height = 20\n  end\n"
                       "  object T: TskSkinToolBar\n    CanScroll = True\n    ScrollOffset = 12\n"
                       "    Images = IL\n  end\n"
                       "  object G: TskSkinRadioGroup\n    ItemIndex = 1\n"
                       "    Items.Strings = (\n      'a'\n      'b'\n      'c')\n  end\n");
    // dynamic_cast gives null both when the name is missing and when the class differs; the ASSERT
    // stops before any dereference.
    auto* b = dynamic_cast<TskSkinButton*>(form->FindComponent("B"));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->ModalResult, 2);
    EXPECT_TRUE(b->Cancel);
    EXPECT_TRUE(b->RepeatMode);
    EXPECT_EQ(b->RepeatInterval, 40);
    // DefaultFont is read as a call here, while the checks above read fields directly.
    EXPECT_EQ(b->DefaultFont().Name(), "Serif");
    EXPECT_EQ(b->DefaultFont().Height(), 20);
    auto* t = dynamic_cast<TskSkinToolBar*>(form->FindComponent("T"));
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->CanScroll);
    EXPECT_EQ(t->ScrollOffset(), 12);
    // Compared by pointer, so this passes only when the reference resolved to the IL component the
    // callback created.
    EXPECT_EQ(t->Images(), form->FindComponent("IL"));
    auto* g = dynamic_cast<TskSkinRadioGroup*>(form->FindComponent("G"));
    ASSERT_NE(g, nullptr);
    // The index written before the items is still 1 after they arrived.
    EXPECT_EQ(g->ItemIndex(), 1);
    // One button per string: three strings give three buttons.
    ASSERT_EQ(g->ButtonCount(), 3);
    // Button 1 is the second one, for 'b'; its being checked shows that the index reached the
    // buttons as well as the group.
    EXPECT_TRUE(g->Buttons(1)->Checked());
    // Reached only if every ASSERT above passed; a fatal failure returns early, before the form is
    // freed.
    form->Free();
}

// A bad value names the property instead of crashing or being ignored.
TEST_F(SkinFormResource, BadValuesAreRefusedWithTheirName) {
    // Four lines the reader is expected to refuse: an unknown enumeration name, a quoted string
    // where CanScroll takes a boolean, sktpLeft for TrackPosition, and a property name the class
    // does not have.
    const struct {
        const char* Class;
        const char* Line;
    } bad[] = {{"TskSkinButton", "Layout = blNowhere"},
               {"TskSkinToolBar", "CanScroll = 'yes'"},
               {"TskSkinMenuSpeedButton", "TrackPosition = sktpLeft"},
               {"TskSkinButton", "Nonsense = 1"}};
    for (const auto& p : bad) {
        // Uses the same layout as the rows: two spaces before object and end, and four before the
        // property line.
        const std::string text = std::string("  object C: ") + p.Class + "\n    " + p.Line + "\n  end\n";
        // Each line gets its own form read, and the line itself is streamed into the message so a
        // failure shows which one was let through.
        EXPECT_THROW(Read(text), EReadError) << p.Line;
    }
}

} // namespace
} // namespace vd::test
