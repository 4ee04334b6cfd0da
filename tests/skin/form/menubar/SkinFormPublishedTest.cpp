// Every published property of the frame, its menus, hint, tray icon and bars reads from a form
// resource, and a name no class takes is reported with the class.
#include "platform/vcl/FormReader.h"
#include "platform/vcl/ImageList.h"
#include "platform/vcl/Menus.h"
#include "skin/controls/SkinControlsClasses.h"
#include "skin/controls/SkinMenuLink.h"
#include "skin/controls/SkinSpeedButton.h"
#include "skin/controls/SkinStatusBar.h"
#include "skin/core/SkinData.h"
#include "skin/core/SkinProperties.h"
#include "skin/form/frame/SkinForm.h"
#include "skin/form/frame/SkinMDITabsBar.h"
#include "skin/form/frame/SkinTrayIcon.h"
#include "skin/form/frame/parts/FrameFade.h"
#include "skin/form/frame/parts/FrameMDI.h"
#include "skin/form/frame/parts/FrameMenuMode.h"
#include "skin/form/frame/parts/FramePainter.h"
#include "skin/form/frame/parts/FrameSystemMenu.h"
#include "skin/form/menubar/SkinMainMenuBar.h"
#include "skin/form/menus/SkinHintWindow.h"
#include "skin/form/menus/SkinImagesMenu.h"
#include "skin/form/menus/SkinMenu.h"
#include "tests/support/PublishedProperties.h"
#include "tests/support/VclFixture.h"

#include <string>
#include <vector>

namespace vd::test {
namespace {

// Fixture shared by both tests below: each test starts with the skin core, controls, form and main
// menu bar classes registered, so form text can name them by class, as in "object Skin:
// TskSkinData".
class SkinFormPublished : public VclTest {
protected:
    // The base fixture's SetUp runs before any class registration, so the VCL test state exists
    // before the skin classes are added to it.
    void SetUp() override {
        VclTest::SetUp();
        RegisterSkinCoreClasses();
        RegisterSkinControlsClasses();
        RegisterSkinFormClasses();
        RegisterMainMenuBarClass();
    }

    // A form with the components the properties refer to, then the text read into it. A form
    // holds one frame: the object under test is it when it is a frame.
    TForm* Read(const std::string& objects) {
        // The search includes the colon and the newline, so only an object header line of class
        // TskSkinForm matches. A property line such as "SkinForm = SF" does not match. For
        // example, a TskSkinMainMenuBar row reads "SkinForm = SF", frameUnderTest is false, and
        // the stock SF frame is added so that reference resolves.
        const bool frameUnderTest = objects.find(": TskSkinForm\n") != std::string::npos;
        // Every component a row refers to is declared ahead of the row's objects: Skin, IL, PM,
        // MM, SB, TI, HT, MB, MT, GM, and SF unless the row brings its own frame. References such
        // as "StatusBar = SB" and "Images = IL" therefore find a sibling of that name. When the
        // row declares its own frame, the stock SF is left out, so the form never holds two
        // frames. TI is read with IconVisible = False.
        return ReadTestForm("  object Skin: TskSkinData\n  end\n"
                            "  object IL: TImageList\n  end\n"
                            "  object PM: TskSkinPopupMenu\n  end\n"
                            "  object MM: TMainMenu\n  end\n"
                            "  object SB: TskSkinStatusBar\n  end\n"
                            "  object TI: TskTrayIcon\n    IconVisible = False\n  end\n"
                            "  object HT: TskSkinHint\n  end\n"
                            "  object MB: TskSkinMainMenuBar\n  end\n"
                            "  object MT: TskSkinMDITabsBar\n  end\n"
                            "  object GM: TskSkinImagesMenu\n  end\n" +
                            std::string(frameUnderTest ? "" : "  object SF: TskSkinForm\n  end\n") + objects);
    }
};

using Frame = TskSkinForm;
using Bar = TskSkinMainMenuBar;
using Tabs = TskSkinMDITabsBar;
using Tray = TskTrayIcon;
using Hint = TskSkinHint;
using Grid = TskSkinImagesMenu;

// One field of a font that one of the frame's parts keeps.
template <class Font, class Field, class V> TArrived PartFontIs(Font font, Field field, V want) {
    // font is called on the frame to reach the part's TFont. std::invoke then applies field, a
    // member function pointer such as &TFont::Name or &TFont::Height, to that font. The result is
    // compared with want. The lambda copies font, field and want by value, so the check can run
    // after this helper has returned.
    return IsBy<Frame>([=](Frame& f) { return std::invoke(field, font(f)) == want; }, true);
}

// A component one of the frame's parts refers to is the one of that name.
template <class F> TArrived PartNames(F access, std::string name) {
    // Checks a reference the frame keeps inside one of its parts, such as the menu part's main
    // menu bar or the MDI part's tabs bar, rather than in a frame getter.
    return IsBy<Frame>(
        [=](Frame& f) {
            // access may return null when the property was not read into the part.
            const TComponent* linked = access(f);
            // The && stops at a null pointer, so an unset reference fails the row instead of
            // calling Name() on null.
            return linked && linked->Name() == name;
        },
        true);
}

// Each row holds the class of the object under test, one property line written as it appears in a
// form resource, and the check to run on the object after reading. The vector is a function-local
// static: it is built on the first call and the same vector is returned by reference afterwards.
const std::vector<TPublished>& PublishedRows() {
    // Names rows check that a reference resolves to the sibling of that name. Is rows compare a
    // getter with the value, and IsBy rows compute the value in a lambda. Several frame rows look
    // inside a part where the frame keeps the value. For example, "MaxMenuItemsInWindow = 7" is
    // checked through f.Menus().MaxItemsInWindow(), and "AlphaBlendValue = 150" through
    // f.Fade().AlphaBlendValue(). Byte(150) and Byte(9) give the expected value the same type as
    // the getter. The tray row "MinimizeToTray = False" is checked through MinimizeToTrayFlag.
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
        {"TskSkinForm", "MainMenuBar = MB",
         PartNames([](Frame& f) { return f.Menus().MainMenuBar(); }, "MB")},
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
        {"TskSkinMainMenuBar", "ScrollMenu = False", Is(&Bar::ScrollMenu, false)},
        {"TskSkinMainMenuBar", "UseSkinFont = False", Is(&Bar::UseSkinFont, false)},
        {"TskSkinMainMenuBar", "DefItemFont.Name = 'Serif'",
         FontIs(&Bar::DefItemFont, &TFont::Name, "Serif")},
        {"TskSkinMainMenuBar", "DefItemFont.Height = 20", FontIs(&Bar::DefItemFont, &TFont::Height, 20)},
        {"TskSkinMainMenuBar", "DefItemFont.Style = [fsBold]",
         FontIs(&Bar::DefItemFont, &TFont::Style, TFontStyles(fsBold))},
        {"TskSkinMainMenuBar", "DefItemFont.Color = clRed", FontIs(&Bar::DefItemFont, &TFont::Color, clRed)},
        {"TskSkinMainMenuBar", "DefaultWidth = 90", Is(&Bar::DefaultWidth, 90)},
        {"TskSkinMainMenuBar", "DefaultHeight = 30", Is(&Bar::DefaultHeight, 30)},
        {"TskSkinMainMenuBar", "PopupToUp = True", Is(&Bar::PopupToUp, true)},
        {"TskSkinMainMenuBar", "SkinForm = SF", Names(&Bar::SkinForm, "SF")},
        {"TskSkinMainMenuBar", "MainMenu = MM", Names(&Bar::MainMenu, "MM")},
        {"TskSkinMainMenuBar", "SkinDataName = 'x'", Is(&TskSkinControl::SkinDataName, "x")},
        {"TskSkinMainMenuBar", "Align = alBottom", Is(&TControl::Align, alBottom)},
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
    // Every call returns the same static vector, so the rows are built only once per run.
    return rows;
}

// CheckPublished receives the rows and a callback that reads a row's text into a fresh form
// through the fixture's Read. It returns one message per row that failed. An empty result means
// every row passed.
TEST_F(SkinFormPublished, EveryPublishedPropertyIsRead) {
    // Each message is reported with ADD_FAILURE, which does not stop the loop. One run therefore
    // lists every failing row, not just the first.
    for (const std::string& f :
         CheckPublished(PublishedRows(), [this](const std::string& text) { return Read(text); }))
        ADD_FAILURE() << f;
}

// An unknown name says which class lacks it, whether its value looks like a component's name
// or not; a known reference to a missing component says that instead.
TEST_F(SkinFormPublished, AnUnknownNameNamesTheClassAndTheProperty) {
    // Each case gives property lines that go inside the TskSkinHint object C, and the message
    // expected after the line prefix.
    const struct {
        const char* Lines;
        // The first three cases use the unknown name Foo with a boolean, a number, and a word that
        // is a real component's name (Skin); all three must give the same "has no property"
        // message. The last two use the known SkinData: one names no component, the other names
        // IL, whose class is TImageList.
        const char* Message;
    } cases[] = {
        {"    Foo = False\n", "TskSkinHint has no property Foo"},
        {"    Foo = 1\n", "TskSkinHint has no property Foo"},
        {"    Foo = Skin\n", "TskSkinHint has no property Foo"},
        {"    SkinData = Nowhere\n", "Component Nowhere not found for SkinData"},
        {"    SkinData = IL\n", "TskSkinHint.SkinData cannot refer to IL, a TImageList"},
    };
    // Each case creates its own form and frees it at the end of the iteration.
    for (const auto& c : cases) {
        // The case's lines are attached to any failure inside this iteration, so a failure shows
        // which input caused it.
        SCOPED_TRACE(c.Lines);
        // The form is created with Application as owner and named F, matching the root header
        // "object F: TForm" in the text read into it.
        auto* form = new TForm(Application);
        form->SetName("F");
        // Every case must end in EReadError. A read that returns normally falls through to the
        // failure on the next line.
        try {
            TFormReader::ReadRoot(std::string("object F: TForm\n"
                                              "  object Skin: TskSkinData\n  end\n"
                                              "  object IL: TImageList\n  end\n"
                                              "  object C: TskSkinHint\n") +
                                      c.Lines + "  end\nend\n",
                                  form);
            // Reached only when ReadRoot returned without throwing.
            ADD_FAILURE() << "read without an error";
        } catch (const EReadError& e) {
            // The whole message is compared, so both the line number prefix and the wording after
            // it must match exactly.
            EXPECT_EQ(e.Message(), String("Form resource line 7: ") + c.Message);
        }
        // Runs after the try block on both paths, when the read threw EReadError and when it
        // returned normally, so each case's form is freed.
        form->Free();
    }
}

} // namespace
} // namespace vd::test
