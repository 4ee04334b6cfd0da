#pragma once
// Published properties of the frame and of the components it refers to, read from a form
// resource into a form that holds one of each.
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
#include "skin/form/menus/SkinHintWindow.h"
#include "skin/form/menus/SkinImagesMenu.h"
#include "skin/form/menus/SkinMenu.h"
#include "tests/support/PublishedProperties.h"
#include "tests/support/VclFixture.h"

#include <functional>
#include <string>
#include <vector>

namespace vd::test {

class SkinFormPublished : public VclTest {
protected:
    void SetUp() override {
        VclTest::SetUp();
        RegisterSkinCoreClasses();
        RegisterSkinControlsClasses();
        RegisterSkinFormClasses();
    }

    // Components of a floor above the frame's that the rows of a test there refer to.
    std::string ExtraObjects;

    // A form with the components the properties refer to, then the text read into it. A form
    // holds one frame: the object under test is it when it is a frame.
    TForm* Read(const std::string& objects) {
        const bool frameUnderTest = objects.find(": TskSkinForm\n") != std::string::npos;
        return ReadTestForm("  object Skin: TskSkinData\n  end\n"
                            "  object IL: TImageList\n  end\n"
                            "  object PM: TskSkinPopupMenu\n  end\n"
                            "  object MM: TMainMenu\n  end\n"
                            "  object SB: TskSkinStatusBar\n  end\n"
                            "  object TI: TskTrayIcon\n    IconVisible = False\n  end\n"
                            "  object HT: TskSkinHint\n  end\n"
                            "  object MT: TskSkinMDITabsBar\n  end\n"
                            "  object GM: TskSkinImagesMenu\n  end\n" +
                            ExtraObjects +
                            std::string(frameUnderTest ? "" : "  object SF: TskSkinForm\n  end\n") + objects);
    }
};

using Frame = TskSkinForm;
using Tabs = TskSkinMDITabsBar;
using Tray = TskTrayIcon;
using Hint = TskSkinHint;
using Grid = TskSkinImagesMenu;

// One field of a font that one of the frame's parts keeps.
template <class Font, class Field, class V> TArrived PartFontIs(Font font, Field field, V want) {
    return IsBy<Frame>([=](Frame& f) { return std::invoke(field, font(f)) == want; }, true);
}

// A component one of the frame's parts refers to is the one of that name.
template <class F> TArrived PartNames(F access, std::string name) {
    return IsBy<Frame>(
        [=](Frame& f) {
            const TComponent* linked = access(f);
            return linked && linked->Name() == name;
        },
        true);
}

} // namespace vd::test
