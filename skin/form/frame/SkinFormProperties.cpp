// Form resources: the frame's published properties by name.
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/FormReader.h"
#include "platform/vcl/PropReaders.h"
#include "platform/vcl/PropertyTable.h"
#include "skin/controls/SkinMenuLink.h"
#include "skin/controls/SkinPropertyReaders.h"
#include "skin/controls/SkinStatusBar.h"
#include "skin/core/SkinData.h"
#include "skin/form/frame/SkinForm.h"
#include "skin/form/frame/SkinMDITabsBar.h"
#include "skin/form/frame/SkinTrayIcon.h"
#include "skin/form/frame/base/SkinComponent.h"
#include "skin/form/frame/parts/FrameFade.h"
#include "skin/form/frame/parts/FrameMDI.h"
#include "skin/form/frame/parts/FrameMenuMode.h"
#include "skin/form/frame/parts/FramePainter.h"
#include "skin/form/frame/parts/FrameSystemMenu.h"
#include "skin/form/menus/SkinHintWindow.h"
#include "skin/form/menus/SkinImagesMenu.h"

namespace vd {

namespace {

// Each pair maps a streamed set-member name to a border icon bit. ReadBorderIcons and
// WriteBorderIcons both use this one table, so a name added here is read and written alike.
const std::pair<const char*, TskBorderIcons> kIcons[] = {{"biSystemMenu", skbiSystemMenu},
                                                         {"biMinimize", skbiMinimize},
                                                         {"biMaximize", skbiMaximize},
                                                         {"biRollUp", skbiRollUp},
                                                         {"biMinimizeToTray", skbiMinimizeToTray}};

// The array index is the TskPositionInMonitor value. ReadPosition casts the matching index to the
// enum, and the writer indexes this array with the enum, so the names must stay in enum order.
const char* const kPositions[] = {"skpDefault", "skpScreenCenter", "skpDesktopCenter"};

// Compares the identifier without regard to case. For example, "skpscreencenter" matches index 1
// and gives TskPositionInMonitor(1). The bound 3 is the length of kPositions, so it has to change
// along with that array.
TskPositionInMonitor ReadPosition(const TskSkinForm& frame, const TPropValue& v) {
    const String& name = v.AsIdent();
    for (int i = 0; i < 3; ++i)
        if (SameText(name, kPositions[i])) return TskPositionInMonitor(i);
    return frame.PositionInMonitor; // an unknown position leaves it as it is
}

// Names it does not know are left out.
TskBorderIcons ReadBorderIcons(const TPropValue& v) {
    // Starts from no icons and adds one bit per recognised name. [biMinimize, biFoo] gives only
    // skbiMinimize, and an empty set clears every icon.
    TskBorderIcons icons = 0;
    for (const String& m : v.Set)
        for (const auto& [n, bit] : kIcons)
            if (SameText(m, n)) icons |= bit;
    return icons;
}

TPropValue WriteBorderIcons(TskBorderIcons icons) {
    // Passes the same kIcons table that the reader matches against, so the names it writes are
    // ones ReadBorderIcons accepts.
    return NamedSetValue(icons, kIcons);
}

using Frame = TskSkinForm;

// The frame's names are taken in any case, its font fields too.
constexpr TNameMatch kAnyCase = TNameMatch::IgnoreCase;

// Built once, as a function-local static on the first call, and shared by the reader registered
// through VD_TABLE_PROPERTIES and by GetProperties. Entries with a third element can write their
// value back. Entries with only a reader are loaded from a form but never written.
// PositionInMonitor, Magnetic, AlphaBlend and the other conditional writers skip their default
// value, while BorderIcons is always written.
const TPropertyTable<Frame>& FrameProperties() {
    using namespace props;
    constexpr auto FromBool = &TPropValue::FromBool;
    constexpr auto FromInt = &TPropValue::FromInt;
    static const TPropertyTable<Frame> table{
        kAnyCase,
        {
            // Written when not the default, in this order.
            {"PositionInMonitor",
             [](Frame& f, const TPropValue& v) { f.PositionInMonitor = ReadPosition(f, v); },
             Unless(&Frame::PositionInMonitor, skpDefault,
                    [](TskPositionInMonitor p) { return TPropValue::FromIdent(kPositions[p]); })},
            {"BorderIcons", Call(&Frame::SetBorderIcons, ReadBorderIcons),
             Always(&Frame::BorderIcons, WriteBorderIcons)},
            {"Magnetic", Store(&Frame::Magnetic, AsBool), Unless(&Frame::Magnetic, false, FromBool)},
            {"AlphaBlend", Call([](Frame& f, bool v) { f.Fade().SetAlphaBlend(v); }, AsBool),
             Unless([](const Frame& f) { return f.Fade().AlphaBlend(); }, false, FromBool)},
            {"AlphaBlendAnimation", Store(&Frame::AlphaBlendAnimation, AsBool),
             Unless(&Frame::AlphaBlendAnimation, false, FromBool)},
            {"AlphaBlendValue", Call([](Frame& f, Byte v) { f.Fade().SetAlphaBlendValue(v); }, AsByte),
             Unless([](const Frame& f) { return f.Fade().AlphaBlendValue(); }, Byte(200), FromInt)},
            {"ShowIcon", Call(&Frame::SetShowIcon, AsBool), Unless(&Frame::ShowIcon, false, FromBool)},
            {"SkinData", LinkAny<TskSkinData>(&Frame::SetSkinData),
             [](const Frame& f) { return LinkName(f.SkinData()); }},
            {"MainMenuBar",
             LinkAny<TComponent>([](Frame& f, TComponent* bar) { f.Menus().SetMainMenuBar(bar); }),
             [](const Frame& f) { return LinkName(f.Menus().MainMenuBar()); }},
            // Only read.
            {"DefCaptionFont.",
             skinprops::FontFields(
                 "DefCaptionFont", [](Frame& f) -> TFont& { return f.Painter().CaptionFont(); }, kAnyCase)},
            {"DefInActiveCaptionFont.",
             skinprops::FontFields(
                 "DefInActiveCaptionFont",
                 [](Frame& f) -> TFont& { return f.Painter().InactiveCaptionFont(); }, kAnyCase)},
            // The menu engine keeps its own copy of the font.
            {"DefMenuItemFont.",
             skinprops::FontFieldsCopy(
                 "DefMenuItemFont", [](Frame& f) -> const TFont& { return f.Menus().DefItemFont(); },
                 [](Frame& f, const TFont& font) { f.Menus().SetDefItemFont(font); }, kAnyCase)},
            {"LogoBitMap",
             [](Frame& f, const TPropValue& v) {
                 // The logo changes only if ReadGlyph calls back with a bitmap. The callback
                 // captures the frame by reference and is used only inside this call.
                 skinprops::ReadGlyph(v, [&](const TBitmap& logo) { f.Painter().Logo().Assign(logo); });
             }},
            {"UseFormCursorInNCArea", Store(&Frame::UseFormCursorInNCArea, AsBool)},
            {"AlwaysShowInTray", Store(&Frame::AlwaysShowInTray, AsBool)},
            {"LogoBitMapTransparent", Store(&Frame::LogoBitMapTransparent, AsBool)},
            {"AlwaysMinimizeToTray", Store(&Frame::AlwaysMinimizeToTray, AsBool)},
            {"MaximizeOnFullScreen", Store(&Frame::MaximizeOnFullScreen, AsBool)},
            {"ShowObjectHint", Store(&Frame::ShowObjectHint, AsBool)},
            {"UseDefaultObjectHint", Store(&Frame::UseDefaultObjectHint, AsBool)},
            {"MenusAlphaBlend", Call([](Frame& f, bool v) { f.Menus().SetAlphaBlend(v); }, AsBool)},
            {"MenusAlphaBlendAnimation",
             Call([](Frame& f, bool v) { f.Menus().SetAlphaBlendAnimation(v); }, AsBool)},
            {"UseDefaultSysMenu", Store(&Frame::UseDefaultSysMenu, AsBool)},
            {"HideCaptionButtons", Store(&Frame::HideCaptionButtons, AsBool)},
            {"ClientWidth", Store(&Frame::ClientWidth, AsInt)},
            {"ClientHeight", Store(&Frame::ClientHeight, AsInt)},
            {"MinHeight", Store(&Frame::MinHeight, AsInt)},
            {"MinWidth", Store(&Frame::MinWidth, AsInt)},
            {"MaxHeight", Store(&Frame::MaxHeight, AsInt)},
            {"MaxWidth", Store(&Frame::MaxWidth, AsInt)},
            {"MagneticSize", Store(&Frame::MagneticSize, AsByte)},
            {"MenusAlphaBlendValue", Call([](Frame& f, Byte v) { f.Menus().SetAlphaBlendValue(v); }, AsByte)},
            {"MaxMenuItemsInWindow", Call([](Frame& f, int v) { f.Menus().SetMaxItemsInWindow(v); }, AsInt)},
            {"UseSkinFontInMenu", Call([](Frame& f, bool v) { f.Menus().SetUseSkinFont(v); }, AsBool)},
            {"DefMenuItemHeight", Call([](Frame& f, int v) { f.Menus().SetDefItemHeight(v); }, AsInt)},
            {"MenusSkinData",
             LinkAny<TskSkinData>([](Frame& f, TskSkinData* s) { f.Menus().SetMenusSkinData(s); })},
            {"SystemMenu",
             LinkAny<TPopupMenu>([](Frame& f, TPopupMenu* m) { f.SystemMenu().SetUserMenu(m); })},
            {"TrayIcon", LinkAny<TskTrayIcon>(&Frame::SetTrayIcon)},
            {"StatusBar", LinkAny<TskSkinStatusBar>(&Frame::SetStatusBar)},
            {"SkinHint", LinkAny<TskSkinHint>(&Frame::SetSkinHint)},
            {"MDITabsBar",
             LinkAny<TskSkinMDITabsBar>([](Frame& f, TskSkinMDITabsBar* t) { f.MDI().SetTabsBar(t); })},
        }};
    // The same static instance is returned on every call, so both readers and writers see one
    // table.
    return table;
}

using TabsBar = TskSkinMDITabsBar;
// Unlike the frame table, this one is built without the kAnyCase argument. None of its entries has
// a writer, so the tabs bar's own properties here are read only.
const TPropertyTable<TabsBar>& TabsBarProperties() {
    using namespace props;
    static const TPropertyTable<TabsBar> table{
        {"TabKind",
         Call(&TabsBar::SetTabKind,
              [](const TPropValue& v) {
                  // Only these two identifiers map to a tab kind. The result goes through
                  // SetTabKind, which repaints only when the kind actually changes and a skin
                  // record is in use.
                  return ReadNamed<TskSkinMDITabKind>(v, {{"sktkTab", sktkTab}, {"sktkButton", sktkButton}});
              })},
        {"SupportChildMenus", Store(&TabsBar::SupportChildMenus, AsBool)},
        {"UseSkinSize", Store(&TabsBar::UseSkinSize, AsBool)},
        {"UseSkinFont", Store(&TabsBar::UseSkinFont, AsBool)},
        {"MoveTabs", Store(&TabsBar::MoveTabs, AsBool)},
        {"DefaultHeight", Call(&TabsBar::SetDefaultHeight, AsInt)},
        {"DefaultFont.",
         skinprops::FontFieldsCopy("DefaultFont", &TabsBar::DefaultFont, &TabsBar::SetDefaultFont)},
        {"DefaultTabWidth", Store(&TabsBar::DefaultTabWidth, AsInt)},
        {"SkinForm", Link<TskSkinForm>(&TabsBar::SetSkinForm)},
    };
    return table;
}

} // namespace

// Binds TabsBarProperties to TskSkinMDITabsBar, naming TskSkinControl as the class above it.
VD_TABLE_PROPERTIES(TskSkinMDITabsBar, TskSkinControl, TabsBarProperties)

VD_TABLE_PROPERTIES(TskSkinForm, TComponent, FrameProperties)

void TskSkinForm::GetProperties(TPropList& out) const {
    // The inherited TComponent properties are listed first, so they come ahead of the frame's own
    // entries in the output.
    TComponent::GetProperties(out);
    FrameProperties().Get(*this, out);
}

// Maps each streamed class name to a factory that constructs the component with the given owner,
// so the form reader can create these seven classes by name.
void RegisterSkinFormClasses() {
    TFormReader::RegisterClass("TskSkinForm",
                               [](TComponent* owner) -> TComponent* { return new TskSkinForm(owner); });
    TFormReader::RegisterClass("TskTrayIcon",
                               [](TComponent* owner) -> TComponent* { return new TskTrayIcon(owner); });
    TFormReader::RegisterClass("TskSkinFrame",
                               [](TComponent* owner) -> TComponent* { return new TskSkinFrame(owner); });
    TFormReader::RegisterClass("TskSkinPopupMenu",
                               [](TComponent* owner) -> TComponent* { return new TskSkinPopupMenu(owner); });
    TFormReader::RegisterClass("TskSkinHint",
                               [](TComponent* owner) -> TComponent* { return new TskSkinHint(owner); });
    TFormReader::RegisterClass("TskSkinMDITabsBar",
                               [](TComponent* owner) -> TComponent* { return new TskSkinMDITabsBar(owner); });
    TFormReader::RegisterClass("TskSkinImagesMenu",
                               [](TComponent* owner) -> TComponent* { return new TskSkinImagesMenu(owner); });
}

} // namespace vd
