// Every published property of the frame, its menus, hint, tray icon and tabs bar reads from a
// form resource, and a name no class takes is reported with the class.
#include "tests/skin/form/frame/FramePublishedFixture.h"

namespace vd::test {
namespace {

// Builds the table once and hands out the same vector on every call. Each row names a class, gives
// one property line as it would appear in a form resource, and pairs it with a checker. The
// checker comes from Is, Names, IsBy, FontIs, PartFontIs or PartNames and reads the value back
// from the created object or from one of its parts.
const std::vector<TPublished>& PublishedRows() {
    // A function-local static, so the vector is built on the first call only. The rows are grouped
    // by class: frame, tabs bar, popup menu, tray icon, hint, images menu and menu speed button.
    // Several rows reach past the frame into its parts (menus, painter, fade, MDI, system menu),
    // so a property is covered where it actually lands.
    static const std::vector<TPublished> rows{
        {"TskSkinForm", "PositionInMonitor = skpScreenCenter",
         Is(&Frame::PositionInMonitor, skpScreenCenter)},
        {"TskSkinForm", "StatusBar = SB", Names(&Frame::StatusBar, "SB")},
        {"TskSkinForm", "UseFormCursorInNCArea = True", Is(&Frame::UseFormCursorInNCArea, true)},
        {"TskSkinForm", "MaxMenuItemsInWindow = 7",
         IsBy<Frame>([](Frame& f) { return f.Menus().MaxItemsInWindow(); }, 7)},
        {"TskSkinForm", "ClientWidth = 300", Is(&Frame::ClientWidth, 300)},
        {"TskSkinForm", "ClientHeight = 200", Is(&Frame::ClientHeight, 200)},
        {"TskSkinForm", "HideCaptionButtons = True", Is(&Frame::HideCaptionButtons, true)},
        {"TskSkinForm", "AlwaysShowInTray = True", Is(&Frame::AlwaysShowInTray, true)},
        {"TskSkinForm",
         "LogoBitMap = "
         "{424D3E0000000000000036000000280000000200000001000000010018000000000008000000000000000000000000"
         "000000000000000000FF00FF000000}",
         IsBy<Frame>([](Frame& f) { return f.Painter().Logo().Width(); }, 2)},
        {"TskSkinForm", "LogoBitMapTransparent = True", Is(&Frame::LogoBitMapTransparent, true)},
        {"TskSkinForm", "AlwaysMinimizeToTray = True", Is(&Frame::AlwaysMinimizeToTray, true)},
        {"TskSkinForm", "UseSkinFontInMenu = False",
         IsBy<Frame>([](Frame& f) { return f.Menus().UseSkinFont(); }, false)},
        {"TskSkinForm", "ShowIcon = True", Is(&Frame::ShowIcon, true)},
        {"TskSkinForm", "MaximizeOnFullScreen = True", Is(&Frame::MaximizeOnFullScreen, true)},
        {"TskSkinForm", "AlphaBlend = True",
         IsBy<Frame>([](Frame& f) { return f.Fade().AlphaBlend(); }, true)},
        {"TskSkinForm", "AlphaBlendAnimation = True", Is(&Frame::AlphaBlendAnimation, true)},
        {"TskSkinForm", "AlphaBlendValue = 150",
         IsBy<Frame>([](Frame& f) { return f.Fade().AlphaBlendValue(); }, Byte(150))},
        {"TskSkinForm", "SkinHint = HT", Names(&Frame::SkinHint, "HT")},
        {"TskSkinForm", "ShowObjectHint = True", Is(&Frame::ShowObjectHint, true)},
        {"TskSkinForm", "UseDefaultObjectHint = False", Is(&Frame::UseDefaultObjectHint, false)},
        // The menu engine gets them, not just the frame.
        {"TskSkinForm", "MenusAlphaBlend = True",
         IsBy<Frame>([](Frame& f) { return f.Menus().SkinMenu()->AlphaBlend; }, true)},
        {"TskSkinForm", "MenusAlphaBlendAnimation = True",
         IsBy<Frame>([](Frame& f) { return f.Menus().SkinMenu()->AlphaBlendAnimation; }, true)},
        {"TskSkinForm", "MenusAlphaBlendValue = 150",
         IsBy<Frame>([](Frame& f) { return f.Menus().SkinMenu()->AlphaBlendValue; }, Byte(150))},
        {"TskSkinForm", "DefCaptionFont.Name = 'Serif'",
         PartFontIs([](Frame& f) -> const TFont& { return f.Painter().CaptionFont(); }, &TFont::Name,
                    "Serif")},
        {"TskSkinForm", "DefCaptionFont.Height = 20",
         PartFontIs([](Frame& f) -> const TFont& { return f.Painter().CaptionFont(); }, &TFont::Height, 20)},
        {"TskSkinForm", "DefCaptionFont.Style = [fsItalic]",
         PartFontIs([](Frame& f) -> const TFont& { return f.Painter().CaptionFont(); }, &TFont::Style,
                    TFontStyles(fsItalic))},
        {"TskSkinForm", "DefCaptionFont.Color = clWhite",
         PartFontIs([](Frame& f) -> const TFont& { return f.Painter().CaptionFont(); }, &TFont::Color,
                    clWhite)},
        {"TskSkinForm", "DefCaptionFont.Charset = 204",
         PartFontIs([](Frame& f) -> const TFont& { return f.Painter().CaptionFont(); }, &TFont::Charset,
                    Byte(204))},
        {"TskSkinForm", "DefInActiveCaptionFont.Name = 'Serif'",
         PartFontIs([](Frame& f) -> const TFont& { return f.Painter().InactiveCaptionFont(); }, &TFont::Name,
                    "Serif")},
        {"TskSkinForm", "DefMenuItemHeight = 30",
         IsBy<Frame>([](Frame& f) { return f.Menus().DefItemHeight(); }, 30)},
        {"TskSkinForm", "DefMenuItemFont.Name = 'Serif'",
         PartFontIs([](Frame& f) -> const TFont& { return f.Menus().DefItemFont(); }, &TFont::Name, "Serif")},
        {"TskSkinForm", "DefMenuItemFont.Height = 20",
         PartFontIs([](Frame& f) -> const TFont& { return f.Menus().DefItemFont(); }, &TFont::Height, 20)},
        // The frame takes its names in any case, a font's fields too.
        {"TskSkinForm", "defcaptionfont.NAME = 'Serif'",
         PartFontIs([](Frame& f) -> const TFont& { return f.Painter().CaptionFont(); }, &TFont::Name,
                    "Serif")},
        {"TskSkinForm", "DEFMENUITEMFONT.height = 20",
         PartFontIs([](Frame& f) -> const TFont& { return f.Menus().DefItemFont(); }, &TFont::Height, 20)},
        {"TskSkinForm", "TrayIcon = TI", Names(&Frame::TrayIcon, "TI")},
        {"TskSkinForm", "UseDefaultSysMenu = False", Is(&Frame::UseDefaultSysMenu, false)},
        {"TskSkinForm", "MDITabsBar = MT", PartNames([](Frame& f) { return f.MDI().TabsBar(); }, "MT")},
        {"TskSkinForm", "SystemMenu = PM",
         PartNames([](Frame& f) { return f.SystemMenu().UserMenu(); }, "PM")},
        {"TskSkinForm", "SkinData = Skin", Names(&Frame::SkinData, "Skin")},
        {"TskSkinForm", "MenusSkinData = Skin",
         PartNames([](Frame& f) { return f.Menus().MenusSkinData(); }, "Skin")},
        {"TskSkinForm", "MinHeight = 50", Is(&Frame::MinHeight, 50)},
        {"TskSkinForm", "MinWidth = 50", Is(&Frame::MinWidth, 50)},
        {"TskSkinForm", "MaxHeight = 500", Is(&Frame::MaxHeight, 500)},
        {"TskSkinForm", "MaxWidth = 500", Is(&Frame::MaxWidth, 500)},
        {"TskSkinForm", "Magnetic = True", Is(&Frame::Magnetic, true)},
        {"TskSkinForm", "MagneticSize = 9", Is(&Frame::MagneticSize, Byte(9))},
        {"TskSkinForm", "BorderIcons = [biSystemMenu]",
         Is(&Frame::BorderIcons, TskBorderIcons(skbiSystemMenu))},
        {"TskSkinMDITabsBar", "TabKind = sktkButton", Is(&Tabs::TabKind, sktkButton)},
        {"TskSkinMDITabsBar", "SkinForm = SF", Names(&Tabs::SkinForm, "SF")},
        {"TskSkinMDITabsBar", "SupportChildMenus = False", Is(&Tabs::SupportChildMenus, false)},
        {"TskSkinMDITabsBar", "UseSkinSize = False", Is(&Tabs::UseSkinSize, false)},
        {"TskSkinMDITabsBar", "UseSkinFont = False", Is(&Tabs::UseSkinFont, false)},
        {"TskSkinMDITabsBar", "MoveTabs = False", Is(&Tabs::MoveTabs, false)},
        {"TskSkinMDITabsBar", "DefaultHeight = 30", Is(&Tabs::DefaultHeight, 30)},
        {"TskSkinMDITabsBar", "DefaultFont.Name = 'Serif'",
         FontIs(&Tabs::DefaultFont, &TFont::Name, "Serif")},
        {"TskSkinMDITabsBar", "DefaultFont.Height = 20", FontIs(&Tabs::DefaultFont, &TFont::Height, 20)},
        {"TskSkinMDITabsBar", "DefaultTabWidth = 80", Is(&Tabs::DefaultTabWidth, 80)},
        {"TskSkinMDITabsBar", "PopupMenu = PM", Names(&TControl::PopupMenu, "PM")},
        {"TskSkinMDITabsBar", "SkinData = Skin", Names(&Tabs::SkinData, "Skin")},
        {"TskSkinPopupMenu", "SkinData = Skin", Names(&TskSkinPopupMenu::SkinData, "Skin")},
        {"TskSkinPopupMenu", "Images = IL", Names(&TMenu::Images, "IL")},
        {"TskSkinPopupMenu", "AutoPopup = False", Is(&TPopupMenu::AutoPopup, false)},
        {"TskTrayIcon", "Enabled = False", Is(&Tray::Enabled, false)},
        {"TskTrayIcon", "IconVisible = False", Is(&Tray::IconVisible, false)},
        {"TskTrayIcon", "Hint = 'h'", Is(&Tray::Hint, "h")},
        {"TskTrayIcon", "ShowHint = False", Is(&Tray::ShowHint, false)},
        {"TskTrayIcon", "PopupMenu = PM", Names(&Tray::PopupMenu, "PM")},
        {"TskTrayIcon", "PopupByLeftButton = True", Is(&Tray::PopupByLeftButton, true)},
        {"TskTrayIcon", "MinimizedOnStart = True", Is(&Tray::MinimizedOnStart, true)},
        {"TskTrayIcon", "MinimizeToTray = False", Is(&Tray::MinimizeToTrayFlag, false)},
        {"TskTrayIcon", "IconList = IL", Names(&Tray::IconList, "IL")},
        {"TskTrayIcon", "CycleIcons = True", Is(&Tray::CycleIcons, true)},
        {"TskTrayIcon", "AnimateTimerInterval = 500", Is(&Tray::AnimateTimerInterval, 500u)},
        {"TskTrayIcon", "DesignPreview = True", Is(&Tray::DesignPreview, true)},
        {"TskSkinHint", "Active = False", Is(&Hint::Active, false)},
        {"TskSkinHint", "SkinData = Skin", Names(&Hint::SkinData, "Skin")},
        {"TskSkinHint", "AlphaBlend = True", Is(&Hint::AlphaBlend, true)},
        {"TskSkinHint", "AlphaBlendValue = 150", Is(&Hint::AlphaBlendValue, Byte(150))},
        {"TskSkinHint", "DefaultFont.Name = 'Serif'",
         IsBy<Hint>([](Hint& h) { return h.DefaultFont().Name(); }, "Serif")},
        {"TskSkinHint", "DefaultFont.Height = 20",
         IsBy<Hint>([](Hint& h) { return h.DefaultFont().Height(); }, 20)},
        {"TskSkinHint", "DefaultFont.Style = [fsBold]",
         IsBy<Hint>([](Hint& h) { return h.DefaultFont().Style(); }, TFontStyles(fsBold))},
        {"TskSkinHint", "DefaultFont.Color = clRed",
         IsBy<Hint>([](Hint& h) { return h.DefaultFont().Color(); }, clRed)},
        {"TskSkinHint", "UseSkinFont = False", Is(&Hint::UseSkinFont, false)},
        {"TskSkinImagesMenu", "ColumnsCount = 4", Is(&Grid::ColumnsCount, 4)},
        {"TskSkinImagesMenu", "ShowSelectedItem = False", Is(&Grid::ShowSelectedItem, false)},
        {"TskSkinImagesMenu", "ShowHints = False", Is(&Grid::ShowHints, false)},
        {"TskSkinImagesMenu", "ItemIndex = 2", Is(&Grid::ItemIndex, 2)},
        {"TskSkinImagesMenu", "AlphaBlend = True", Is(&Grid::AlphaBlend, true)},
        {"TskSkinImagesMenu", "AlphaBlendAnimation = True", Is(&Grid::AlphaBlendAnimation, true)},
        {"TskSkinImagesMenu", "AlphaBlendValue = 150", Is(&Grid::AlphaBlendValue, Byte(150))},
        {"TskSkinImagesMenu", "UseSkinFont = False", Is(&Grid::UseSkinFont, false)},
        {"TskSkinImagesMenu", "DefaultFont.Name = 'Serif'",
         FontIs(&Grid::DefaultFont, &TFont::Name, "Serif")},
        {"TskSkinImagesMenu", "DefaultFont.Height = 20", FontIs(&Grid::DefaultFont, &TFont::Height, 20)},
        {"TskSkinImagesMenu", "SkinData = Skin", Names(&Grid::SkinData, "Skin")},
        {"TskSkinImagesMenu", "SkinHint = HT", Names(&Grid::SkinHint, "HT")},
        {"TskSkinImagesMenu", "Images = IL", Names(&Grid::Images, "IL")},
        // The menu speed button opens the image grid this library provides.
        {"TskSkinMenuSpeedButton", "SkinImagesMenu = GM", Names(&TskSkinSpeedButton::SkinImagesMenu, "GM")},
    };
    // The reference stays valid after return because it points at the static vector, which lives
    // until the program ends.
    return rows;
}

// CheckPublished takes the rows and a reader and returns one string per row that did not hold.
// Each string becomes its own non-fatal failure, so one bad property does not hide the others.
TEST_F(SkinFormPublished, EveryPublishedPropertyIsRead) {
    // The lambda captures this so that every row's text goes through the fixture's Read.
    for (const std::string& f :
         CheckPublished(PublishedRows(), [this](const std::string& text) { return Read(text); }))
        ADD_FAILURE() << f;
}

// An unknown name says which class lacks it, whether its value looks like a component's name
// or not; a known reference to a missing component says that instead.
TEST_F(SkinFormPublished, AnUnknownNameNamesTheClassAndTheProperty) {
    // Each case pairs the property lines placed inside the hint object with the message the reader
    // must raise for them.
    const struct {
        // Text inserted between the hint object's header and its end, already indented and ending
        // in a newline, so it forms one whole line of the resource.
        const char* Lines;
        const char* Message;
    } cases[] = {
        {"    Foo = False\n", "TskSkinHint has no property Foo"},
        {"    Foo = 1\n", "TskSkinHint has no property Foo"},
        {"    Foo = Skin\n", "TskSkinHint has no property Foo"},
        {"    SkinData = Nowhere\n", "Component Nowhere not found for SkinData"},
        {"    SkinData = IL\n", "TskSkinHint.SkinData cannot refer to IL, a TImageList"},
    };
    // Each case reads into a fresh form, so components created by an earlier read cannot satisfy
    // or clash with the next one.
    for (const auto& c : cases) {
        // Labels every failure in this iteration with the case's property line, so it is clear
        // which of the five cases broke.
        SCOPED_TRACE(c.Lines);
        // The form is created here and freed explicitly at the end of the iteration, not left to
        // the fixture.
        auto* form = new TForm(Application);
        // Matches the root object's name "F" in the resource text that follows.
        form->SetName("F");
        // A successful read counts as a failure. Only EReadError is caught here.
        try {
            // Skin and IL are declared before C, so a reference to either resolves by name.
            // "Nowhere" names no component, which gives the not-found message. IL exists but is a
            // TImageList, which gives the message that SkinData cannot refer to it. The three Foo
            // lines (False, 1, Skin) give the same unknown-property message whether the value
            // looks like a boolean, a number or a component's name.
            TFormReader::ReadRoot(std::string("object F: TForm\n"
                                              "  object Skin: TskSkinData\n  end\n"
                                              "  object IL: TImageList\n  end\n"
                                              "  object C: TskSkinHint\n") +
                                      c.Lines + "  end\nend\n",
                                  form);
            // Reached only when ReadRoot returns normally, that is, when the bad line was
            // accepted.
            ADD_FAILURE() << "read without an error";
        } catch (const EReadError& e) {
            EXPECT_EQ(e.Message(), String("Form resource line 7: ") + c.Message);
        }
        // Sits after the try/catch, so the form is freed both after an EReadError and after an
        // unexpected successful read.
        form->Free();
    }
}

} // namespace
} // namespace vd::test
