/*
 * A fake caption and frame host for testing the caption objects on their own, plus a gtest fixture
 * that builds them on a real shown form. FakeFrame answers both host interfaces with fixed or
 * settable values and records each request that matters as a string in Events, so a test compares
 * that log against the expected sequence. The fixture shows the form first, then builds the fake
 * and the objects over it, and routes non-client mouse messages straight into the objects with
 * window-relative points.
 */
#pragma once
// A frame of flat values for the caption objects' part and the parts beside it: it writes what
// they ask of it into its log. FrameObjectsHostTest makes the objects against it, with no other
// part.
#include "platform/vcl/Forms.h"
#include "platform/vcl/Menus.h"
#include "skin/form/frame/base/CaptionHost.h"
#include "skin/form/frame/base/FrameHost.h"
#include "skin/form/frame/objects/FrameObjects.h"
#include "skin/form/frame/objects/SkinFormObjects.h"
#include "tests/support/VclFixture.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vd::test {

using Log = std::vector<std::string>;

// A frame of flat values that writes what the objects ask of it into its log.
class FakeFrame final : public TskFrameHost, public TskCaptionHost {
public:
    // The form is passed as owner of the menu item and of its one child, and the default
    // destructor frees neither, so the system menu has a non-empty item list for the fake's whole
    // life.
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
    // The fake's own form is also the main form, so a part that compares against the main form
    // treats this form as the application's.
    TCustomForm* MainForm() const override { return &Form; }
    void CaptionTracking(bool) override {}
    void MinimizeApplication() override { Events.push_back("minimize application"); }
    HICON ApplicationIcon() const override { return AppIcon; }
    // The hook is kept in AppHook, not installed anywhere, so a test can call it directly with a
    // built MSG; adding always reports success.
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
    // Identity mapping, so object rects stay in plain caption coordinates.
    TRect MapSkinRect(const TRect& R) const override { return R; }
    const TFont& CaptionFont() const override { return Font; }
    String CaptionText() const override { return Form.Caption(); }
    TskSkinHint* SkinHint() const override { return nullptr; }
    TMenuItem* SystemMenuItems() const override { return SysMenu; }
    void RunCommand(int Command) override { Events.push_back("command " + std::to_string(Command)); }
    void PopupObjectMenu(TMenuItem* Item, const TRect&, bool) override {
        // The system menu is recognised by pointer identity with SysMenu; any other item logs as
        // another menu.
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
    // Every default button is allowed at first; a test that narrows this must reapply border icons
    // and relayout the objects.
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
    // The form is shown and pumped before the fake is built so its window exists; the same fake
    // serves as both hosts, and buttons are created before they are laid out.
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
        // The objects go first, since they were built over references to the fake.
        Objects.reset();
        Frame.reset();
        VclTest::TearDown();
    }
    // A non-client message at a point of the frame, as the window system sends it.
    void Send(UINT Msg, TPoint P) {
        TRect wr;
        GetWindowRect(Form->WindowHandle(), wr);
        // Points are relative to the window's top-left, as the objects lay out buttons, and become
        // screen coordinates here.
        const int x = wr.Left + P.X, y = wr.Top + P.Y;
        TMessage m{};
        m.Msg = Msg;
        m.WParam = HTOBJECT;
        // The y coordinate goes in the high word and x in the low word, each cut to 16 bits; for a
        // window at (100,100) and point (10,5), x=110 and y=105.
        m.LParam = LPARAM((unsigned(y) & 0xFFFF) << 16 | (unsigned(x) & 0xFFFF));
        Objects->RouteMouse(m);
    }
    TPoint CentreOf(const char* Name) {
        TskActiveSkinObject* o = Objects->FindObject(Name);
        EXPECT_NE(o, nullptr) << Name;
        // A missing object records a failure and yields the origin, so the test goes on without
        // dereferencing null.
        return o ? TPoint{(o->ObjectRect.Left + o->ObjectRect.Right) / 2,
                          (o->ObjectRect.Top + o->ObjectRect.Bottom) / 2}
                 : TPoint{};
    }
    void Click(TPoint P) {
        // The move comes first so the objects know which button is under the pointer before the
        // press and release.
        Send(WM_NCMOUSEMOVE, P);
        Send(WM_NCLBUTTONDOWN, P);
        Send(WM_NCLBUTTONUP, P);
    }

    TForm* Form = nullptr;
    std::unique_ptr<FakeFrame> Frame;
    std::unique_ptr<TskFrameObjects> Objects;
};

} // namespace vd::test
