// The caption objects' part against a fake frame, with no other part: without a skin it makes the
// default buttons the border icons allow and lays them out on the plain caption; a click on a
// button hands the frame its command, the system-menu button opens the frame's system menu, and
// the buttons show what the frame tells them of its state. The other parts reach the application
// only through the same fake: minimizing the main form, the menu-bar mode's message hook, the
// icon of a form without one.
#include "skin/form/frame/base/FrameHost.h"
#include "../../../../platform/vcl/VclFixture.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Menus.h"
#include "skin/form/frame/base/CaptionHost.h"
#include "skin/form/frame/objects/FrameObjects.h"
#include "skin/form/frame/objects/SkinFormObjects.h"
#include "skin/form/frame/parts/FrameGeometry.h"
#include "skin/form/frame/parts/FrameMenuMode.h"
#include "skin/form/frame/parts/FramePainter.h"
#include "skin/form/frame/parts/FrameStates.h"
#include "skin/form/frame/parts/FrameSystemMenu.h"

#include <functional>

#include <string>
#include <vector>

namespace vd::test {
namespace {

using Log = std::vector<std::string>;

// A frame of flat values that writes what the objects ask of it into its log.
class FakeFrame final : public TskFrameHost, public TskCaptionHost {
public:
    explicit FakeFrame(TCustomForm& AForm) : Form(AForm), SysMenu(new TMenuItem(&AForm)) {
        SysMenu->Add(new TMenuItem(&AForm));
    }
    virtual ~FakeFrame() = default;

    // TskFrameHost
    TCustomForm& HostForm() const override { return Form; }
    TComponent& HostComponent() override { return Form; }
    const TskFrameOptions& HostOptions() const override { return Options; }
    TskSkinData* SkinData() const override { return nullptr; }
    bool SkinInUse() const override { return false; }
    TskBorderIcons BorderIcons() const override { return Icons; }
    TskSkinStatusBar* StatusBar() const override { return nullptr; }
    bool IsFormActive() const override { return true; }
    void MinimizeToTray() override { Events.push_back("tray"); }
    void RestoreFromTray() override {}
    void CallDefault(TMessage&) override {}
    void FrameRepaint() override {}
    TCustomForm* MainForm() const override { return &Form; }
    void CaptionTracking(bool) override {}
    void MinimizeApplication() override { Events.push_back("minimize application"); }
    HICON ApplicationIcon() const override { return AppIcon; }
    bool AddAppMessageHook(std::function<void(MSG&, bool&)> H) override {
        Events.push_back("hook");
        AppHook = std::move(H);
        return true;
    }
    void RemoveAppMessageHook() override {
        Events.push_back("unhook");
        AppHook = nullptr;
    }

    // TskCaptionHost
    int WindowState() const override { return State; }
    bool RolledUp() const override { return false; }
    bool InSizeMove() const override { return false; }
    bool ShowIcon() const override { return false; }
    HICON SmallFormIcon() const override { return nullptr; }
    TSize SmallIconSize() const override { return {16, 16}; }
    const TskFrameMetrics& FrameMetrics() const override { return Metrics; }
    TRect MapSkinRect(const TRect& R) const override { return R; }
    const TFont& CaptionFont() const override { return Font; }
    String CaptionText() const override { return Form.Caption(); }
    TskSkinHint* SkinHint() const override { return nullptr; }
    TMenuItem* SystemMenuItems() const override { return SysMenu; }
    void RunCommand(int Command) override { Events.push_back("command " + std::to_string(Command)); }
    void PopupObjectMenu(TMenuItem* Item, const TRect&, bool) override {
        Events.push_back(Item == SysMenu ? "system menu" : "other menu");
    }
    void PopupSystemMenu(int, int) override { Events.push_back("caption menu"); }
    bool EndSizeMoveOnPress() override { return false; }
    void CaptionDblClick() override { Events.push_back("caption double click"); }
    void DrawObject(TskActiveSkinObject&) override {}
    void ObjectMouseDown(const TskActiveSkinObject& O, int, int, TMouseButton) override {
        Events.push_back("down " + O.IDName);
    }
    void ObjectMouseUp(const TskActiveSkinObject& O, int, int, TMouseButton) override {
        Events.push_back("up " + O.IDName);
    }
    void ObjectMouseMove(const TskActiveSkinObject&, int, int) override {}
    void ObjectMouseEnter(const TskActiveSkinObject&) override {}
    void ObjectMouseLeave(const TskActiveSkinObject&) override {}
    void ObjectPaint(const TskActiveSkinObject&, HDC) override {}

    TCustomForm& Form;
    TskFrameOptions Options;
    TskBorderIcons Icons = skbiSystemMenu | skbiMinimize | skbiMaximize | skbiRollUp | skbiMinimizeToTray;
    int State = skwsNormal;
    TskFrameMetrics Metrics;
    TFont Font;
    TMenuItem* SysMenu;
    HICON AppIcon = nullptr;
    std::function<void(MSG&, bool&)> AppHook;
    Log Events;
};

class FrameObjectsHostTest : public VclTest {
protected:
    void SetUp() override {
        VclTest::SetUp();
        Form = NewForm({100, 100, 400, 300});
        Form->SetBorderStyle(bsSizeable);
        Form->Show();
        Pump();
        Frame = std::make_unique<FakeFrame>(*Form);
        Objects = std::make_unique<TskFrameObjects>(*Frame, *Frame);
        Objects->CreateDefaultButtons();
        Objects->LayoutDefaultButtons();
    }
    void TearDown() override {
        Objects.reset();
        Frame.reset();
        VclTest::TearDown();
    }
    // A non-client message at a point of the frame, as the window system sends it.
    void Send(UINT Msg, TPoint P) {
        TRect wr;
        GetWindowRect(Form->WindowHandle(), wr);
        const int x = wr.Left + P.X, y = wr.Top + P.Y;
        TMessage m{};
        m.Msg = Msg;
        m.WParam = HTOBJECT;
        m.LParam = LPARAM((unsigned(y) & 0xFFFF) << 16 | (unsigned(x) & 0xFFFF));
        Objects->RouteMouse(m);
    }
    TPoint CentreOf(const char* Name) {
        TskActiveSkinObject* o = Objects->FindObject(Name);
        EXPECT_NE(o, nullptr) << Name;
        return o ? TPoint{(o->ObjectRect.Left + o->ObjectRect.Right) / 2,
                          (o->ObjectRect.Top + o->ObjectRect.Bottom) / 2}
                 : TPoint{};
    }
    void Click(TPoint P) {
        Send(WM_NCMOUSEMOVE, P);
        Send(WM_NCLBUTTONDOWN, P);
        Send(WM_NCLBUTTONUP, P);
    }

    TForm* Form = nullptr;
    std::unique_ptr<FakeFrame> Frame;
    std::unique_ptr<TskFrameObjects> Objects;
};

TEST_F(FrameObjectsHostTest, AClickOnAButtonHandsTheFrameItsCommand) {
    const std::string close = "command " + std::to_string(cmClose);
    // The close button runs its command after its release event: closing may free the form.
    const struct {
        const char* name;
        Log events;
    } buttons[] = {{"closebutton", {"up closebutton", close}},
                   {"maxbutton", {"command " + std::to_string(cmMaximize), "up maxbutton"}},
                   {"minbutton", {"command " + std::to_string(cmMinimize), "up minbutton"}},
                   {"rollupbutton", {"command " + std::to_string(cmRollUp), "up rollupbutton"}},
                   {"traybutton", {"command " + std::to_string(cmMinimizeToTray), "up traybutton"}}};
    for (const auto& b : buttons) {
        Frame->Events.clear();
        Click(CentreOf(b.name));
        EXPECT_EQ(Frame->Events, b.events) << b.name;
    }
}

TEST_F(FrameObjectsHostTest, APressReleasedElsewhereRunsNothing) {
    Send(WM_NCMOUSEMOVE, CentreOf("maxbutton"));
    Send(WM_NCLBUTTONDOWN, CentreOf("maxbutton"));
    // The track timer's tick finds the pointer off the button.
    Objects->Track(150, 100, true);
    Send(WM_NCLBUTTONUP, {150, 100});
    EXPECT_EQ(Frame->Events, Log{});
}

TEST_F(FrameObjectsHostTest, TheSystemMenuButtonOpensTheFramesSystemMenuAndADoubleClickCloses) {
    Click(CentreOf("sysmenubutton"));
    EXPECT_EQ(Frame->Events, (Log{"system menu", "up sysmenubutton"}));
    Objects->MenuClosed();
    Frame->Events.clear();
    Send(WM_NCLBUTTONDBLCLK, CentreOf("sysmenubutton"));
    ASSERT_FALSE(Frame->Events.empty());
    EXPECT_EQ(Frame->Events.back(), "command " + std::to_string(cmClose));
}

// The buttons follow the border icons the frame gives, and lie right to left from the close
// button on the plain caption, the system-menu button at the left.
TEST_F(FrameObjectsHostTest, TheBorderIconsChooseTheButtonsAndTheirPlaces) {
    Frame->Icons = skbiSystemMenu | skbiMaximize;
    Objects->ApplyBorderIcons();
    Objects->LayoutDefaultButtons();
    auto visible = [&](const char* name) {
        TskActiveSkinObject* o = Objects->FindObject(name);
        return o && o->Visible && o->Enabled;
    };
    EXPECT_TRUE(visible("closebutton"));
    EXPECT_TRUE(visible("maxbutton"));
    EXPECT_FALSE(visible("minbutton"));
    EXPECT_FALSE(visible("rollupbutton"));
    EXPECT_FALSE(visible("traybutton"));
    const TRect close = Objects->FindObject("closebutton")->ObjectRect;
    const TRect max = Objects->FindObject("maxbutton")->ObjectRect;
    EXPECT_EQ(close.Right, Form->Width() - 3);
    EXPECT_EQ(max.Right, close.Left);
    EXPECT_EQ(Objects->FindObject("sysmenubutton")->ObjectRect.Left, 3);
    // A hidden button is no target.
    Frame->Events.clear();
    Click(CentreOf("minbutton"));
    EXPECT_EQ(Frame->Events, Log{});
}

// The parts that need the application, made with the fake as the real frame makes them.
class FramePartsHostTest : public FrameObjectsHostTest {
protected:
    void SetUp() override {
        FrameObjectsHostTest::SetUp();
        States = std::make_unique<TskFrameStates>(*Frame);
        Geometry = std::make_unique<TskFrameGeometry>(*Frame, *States);
        Painter = std::make_unique<TskFramePainter>(*Frame, *Objects, *Geometry, *States);
        SystemMenu = std::make_unique<TskFrameSystemMenu>(*Frame, *States);
        Menus = std::make_unique<TskFrameMenuMode>(*Frame, *Objects, *SystemMenu);
    }
    void TearDown() override {
        Menus.reset();
        SystemMenu.reset();
        Painter.reset();
        Geometry.reset();
        States.reset();
        FrameObjectsHostTest::TearDown();
    }

    std::unique_ptr<TskFrameStates> States;
    std::unique_ptr<TskFrameGeometry> Geometry;
    std::unique_ptr<TskFramePainter> Painter;
    std::unique_ptr<TskFrameSystemMenu> SystemMenu;
    std::unique_ptr<TskFrameMenuMode> Menus;
};

// The fake's form is the main form: minimizing it minimizes the application and nothing else (the
// form's own OnMinimize stays quiet: the application's tells of it), and the frame keeps its
// state and its place.
TEST_F(FramePartsHostTest, MinimizingTheMainFormMinimizesTheApplicationThroughTheFrame) {
    const TRect bounds = Form->BoundsRect();
    Frame->Options.OnMinimize = [this](TObject*) { Frame->Events.push_back("form minimized"); };
    States->SetWindowState(skwsMinimized);
    EXPECT_EQ(Frame->Events, Log{"minimize application"});
    EXPECT_EQ(States->WindowState(), skwsNormal);
    EXPECT_EQ(Form->BoundsRect(), bounds);
}

// The menu-bar mode sees the application's messages through the hook it gave the frame: the wheel
// is dropped, Escape leaves the mode, and the hook goes with it.
TEST_F(FramePartsHostTest, MenuBarModeHooksTheApplicationsMessagesThroughTheFrame) {
    Menus->EnterMenuBarMode(nullptr);
    ASSERT_EQ(Frame->Events, Log{"hook"});
    ASSERT_TRUE(Frame->AppHook);
    // A copy: the hook takes itself away while it runs.
    const std::function<void(MSG&, bool&)> hook = Frame->AppHook;
    MSG wheel{};
    wheel.message = WM_MOUSEWHEEL;
    bool handled = false;
    hook(wheel, handled);
    EXPECT_TRUE(handled);
    EXPECT_TRUE(Menus->MenuBarMode());
    MSG escape{};
    escape.message = WM_KEYDOWN;
    escape.wParam = VK_ESCAPE;
    handled = false;
    hook(escape, handled);
    EXPECT_TRUE(handled);
    EXPECT_FALSE(Menus->MenuBarMode());
    EXPECT_EQ(Frame->Events, (Log{"hook", "unhook"}));
    EXPECT_FALSE(Frame->AppHook);
}

// A form without an icon of its own shows the application's, as the frame gives it, else the
// system's.
TEST_F(FramePartsHostTest, AFormWithoutAnIconShowsTheApplicationsIconFromTheFrame) {
    Frame->AppIcon = LoadIcon(nullptr, IDI_QUESTION);
    EXPECT_EQ(Painter->SmallFormIcon(), Frame->AppIcon);
    Frame->AppIcon = nullptr;
    EXPECT_EQ(Painter->SmallFormIcon(), LoadIcon(nullptr, IDI_APPLICATION));
}

} // namespace
} // namespace vd::test
