// The main menu bar's published properties read from a form resource, and the frame's link to
// its bar.
#include "skin/form/menubar/SkinMainMenuBar.h"
#include "tests/skin/form/frame/FramePublishedFixture.h"

namespace vd::test {
namespace {

// Fixture for reading the bar from a form resource: after the base set-up it registers the bar's
// class and adds an object "MB" of that class to the text that each check reads, so the frame's
// "MainMenuBar = MB" row has an object to name.
class MainMenuBarPublished : public SkinFormPublished {
protected:
    void SetUp() override {
        SkinFormPublished::SetUp();
        // Registered after the base SetUp and before any read, so the reader knows the class name
        // TskSkinMainMenuBar that ExtraObjects uses.
        RegisterMainMenuBarClass();
        ExtraObjects = "  object MB: TskSkinMainMenuBar\n  end\n";
    }
};

using Bar = TskSkinMainMenuBar;

// Each row gives the class that owns the property, one property line in resource syntax and the
// check run on the result; inherited properties are checked through TskSkinControl and TControl
// member pointers. The vector is a function-local static, so it is built once and shared by every
// call.
const std::vector<TPublished>& PublishedRows() {
    static const std::vector<TPublished> rows{
        {"TskSkinForm", "MainMenuBar = MB",
         PartNames([](Frame& f) { return f.Menus().MainMenuBar(); }, "MB")},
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
    };
    return rows;
}

// CheckPublished returns one message per failing row, and each becomes its own failure, so one bad
// property does not hide the others.
TEST_F(MainMenuBarPublished, EveryPublishedPropertyIsRead) {
    for (const std::string& f :
         CheckPublished(PublishedRows(), [this](const std::string& text) { return Read(text); }))
        ADD_FAILURE() << f;
}

} // namespace
} // namespace vd::test
