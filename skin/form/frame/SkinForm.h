#pragma once
// TskSkinForm: the component that turns the form owning it into a skinned window. It takes over
// the form's window procedure and routes each message to the part that owns what it changes:
// the geometry (metrics, hit tests, region), the caption objects (tracking, timers, layout), the
// window states (minimized strip, maximized, rolled up, magnetic edges), the fade-in, the menu
// mode, the system menu, the multiple-document side and the painter. Callers name the part
// they mean (Frame.States().SetWindowState(...)); each part is made with the frame's host
// interface (FrameHost.h) and the sibling parts it needs, and never sees the frame. The
// published settings and events (FrameOptions.h), the skin change and the re-skin walk are
// the frame's own.
#include "platform/vcl/Component.h"
#include "platform/vcl/ComponentLink.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/Forward.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Menus.h"
#include "skin/controls/Forward.h"
#include "skin/controls/SkinReskin.h"
#include "skin/core/Forward.h"
#include "skin/core/SkinCompose.h"
#include "skin/core/SkinRegion.h"
#include "skin/form/frame/base/CaptionHost.h"
#include "skin/form/frame/base/FrameHost.h"
#include "skin/form/frame/base/FrameLayout.h"
#include "skin/form/frame/base/FrameOptions.h"
#include "skin/store/SkinBitmap.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace vd {

class TskTrayIcon;
class TskSkinMenu;
class TskActiveSkinObject;
class TskStripObject;
class TskSkinButtonObject;
class TskSkinCaptionObject;
class TskSkinHint;
class TskSkinMDITabsBar;
class TskMenuBarLink;
class TskFrameMDI;
class TskFrameMenuMode;
class TskFrameSystemMenu;
class TskFrameStates;
class TskFrameFade;
class TskFrameObjects;
class TskFrameGeometry;
class TskFramePainter;

class TskSkinForm : public TComponent,
                    public TskFrameOptions,
                    public TskFrameHost,
                    public TskCaptionHost,
                    public TskFramePartsSource {
public:
    // AOwner must be a form; anything else raises EInvalidCast.
    explicit TskSkinForm(TComponent* AOwner);
    ~TskSkinForm() override;

    TCustomForm* Form() const { return FForm; }

    // The parts; callers name the one they mean.
    TskFrameFade& Fade() const { return *FFade; }
    TskFrameStates& States() const { return *FStates; }
    TskFrameGeometry& Geometry() const { return *FGeometry; }
    TskFramePainter& Painter() const { return *FPainter; }
    TskFrameSystemMenu& SystemMenu() const { return *FSystemMenu; }
    TskFrameMenuMode& Menus() const { return *FMenuMode; }
    TskFrameMDI& MDI() const { return *FMDI; }
    TskFrameObjects& Objects() const { return *FObjects; }

    // Shows the caption objects' hints when ShowObjectHint is on.
    TskSkinHint* SkinHint() const override { return FSkinHint; }
    void SetSkinHint(TskSkinHint* Value);

    TskSkinStatusBar* StatusBar() const override { return FStatusBar; }
    void SetStatusBar(TskSkinStatusBar* Value);
    bool ShowIcon() const override { return FShowIcon; }
    void SetShowIcon(bool Value);
    TskTrayIcon* TrayIcon() const { return FTrayIcon; }
    void SetTrayIcon(TskTrayIcon* Value);
    TskSkinData* SkinData() const override { return FSkinData; }
    void SetSkinData(TskSkinData* Value);
    TskBorderIcons BorderIcons() const override { return FBorderIcons; }
    void SetBorderIcons(TskBorderIcons Value);

    bool IsFormActive() const override;
    bool SkinInUse() const override { return FSkinInUse; }

    // Painting and region.
    void FrameRepaint() override;
    TCustomForm* MainForm() const override;
    void CaptionTracking(bool On) override;

    // Window states.
    void MinimizeToTray() override;
    void RestoreFromTray() override;
    bool MinimizesToTray() const override;
    // The application, which the parts reach only through these (SkinFormStates.cpp).
    void MinimizeApplication() override;
    HICON ApplicationIcon() const override;
    bool AddAppMessageHook(std::function<void(MSG& Msg, bool& Handled)> Hook) override;
    void RemoveAppMessageHook() override;

    // Skin changes.
    void ChangeSkinData();

    bool SetProperty(const String& name, const TPropValue& value) override;
    bool SetComponentProperty(const String& name, TComponent* value) override;
    void GetProperties(TPropList& out) const override;

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;
    void Loaded() override;

private:
    TCustomForm& HostForm() const override { return *FForm; }
    TComponent& HostComponent() override { return *this; }
    const TskFrameOptions& HostOptions() const override { return *this; }
    TskFrameParts FrameParts() override;
    bool IsMDIForm() const { return FForm && IsMDIMainForm(*FForm); }
    bool IsMDIChild() const { return FForm && IsMDIChildForm(*FForm); }

    // TskCaptionHost (SkinFormCaption.cpp): each command of the caption objects to its part.
    int WindowState() const override;
    bool RolledUp() const override;
    bool InSizeMove() const override;
    HICON SmallFormIcon() const override;
    TSize SmallIconSize() const override;
    const TskFrameMetrics& FrameMetrics() const override;
    TRect MapSkinRect(const TRect& R) const override;
    const TFont& CaptionFont() const override;
    String CaptionText() const override;
    TMenuItem* SystemMenuItems() const override;
    void RunCommand(int Command) override;
    void PopupObjectMenu(TMenuItem* Item, const TRect& ScreenRect, bool Upward) override;
    void PopupSystemMenu(int X, int Y) override;
    bool EndSizeMoveOnPress() override;
    void CaptionDblClick() override;
    void DrawObject(TskActiveSkinObject& Object) override;
    void ObjectMouseDown(const TskActiveSkinObject& O, int X, int Y, TMouseButton Button) override;
    void ObjectMouseUp(const TskActiveSkinObject& O, int X, int Y, TMouseButton Button) override;
    void ObjectMouseMove(const TskActiveSkinObject& O, int X, int Y) override;
    void ObjectMouseEnter(const TskActiveSkinObject& O) override;
    void ObjectMouseLeave(const TskActiveSkinObject& O) override;
    void ObjectPaint(const TskActiveSkinObject& O, HDC DC) override;

    // The window procedure: message hooks, then a handler per message (SkinFormMessages.cpp).
    using TMessageHandler = bool (*)(TskSkinForm&, TMessage&);
    static TMessageHandler FindHandler(UINT Msg);
    void FormWndProc(TMessage& Message);
    void CallDefault(TMessage& Message) override;
    bool WMCreate(TMessage& Message);
    bool WMDestroy();
    bool WMActivate(TMessage& Message);
    bool WMSetText(TMessage& Message);
    bool WMEraseBkgnd(TMessage& Message);
    bool WMSetCursor(TMessage& Message);
    bool WMMouseActivate();
    bool WMNcHitTest(TMessage& Message);
    // What the hit test reads of the frame now.
    TskFrameHitInput HitInput() const;
    bool WMNcPaint();
    bool WMSyncPaint(TMessage& Message);
    bool WMSysCommand(TMessage& Message);
    bool WMEnterSizeMove();
    bool WMExitSizeMove();
    bool WMFramePaint(TMessage& Message);
    // Non-client mouse messages reach the caption objects.
    void RouteNcMouse(TMessage& Message);
    void PreWndProc(TMessage& Message);
    void NcCalcSize(TMessage& Message);
    void WMSize(TMessage& Message);
    void WMSizing(TMessage& Message);
    void WMGetMinMaxInfo(TMessage& Message);
    void WMShowWindow(TMessage& Message);
    void WMNcActivate(TMessage& Message);
    void SkinMessage(TMessage& Message);
    void ApplyMinimumSize();
    // The frame laid out for the size it took: metrics, caption objects, region; plain, the
    // default buttons. The only place layout runs.
    void Relayout();
    // The same after a new size (WM_SIZE, WM_SIZING), which below the minimum size only measures.
    void LayOutForSize();
    void ReskinWalk(TControl* control, TskSkinData* skin, bool reset);

    TCustomForm* FForm = nullptr;
    TWndMethod FSavedWindowProc;
    bool FHooked = false;
    bool FSkinInUse = false;
    bool FFrameActive = false;

    TComponentLink<TskSkinStatusBar> FStatusBar{this};
    TComponentLink<TskSkinHint> FSkinHint{this};
    bool FShowIcon = false;
    TComponentLink<TskTrayIcon> FTrayIcon{this};
    TComponentLink<TskSkinData> FSkinData{this};
    TskBorderIcons FBorderIcons = skbiSystemMenu | skbiMinimize | skbiMaximize | skbiRollUp;

    // The caption objects come first: other parts hold them.
    std::unique_ptr<TskFrameObjects> FObjects;
    std::unique_ptr<TskFrameMDI> FMDI;
    std::unique_ptr<TskFrameMenuMode> FMenuMode;
    std::unique_ptr<TskFrameSystemMenu> FSystemMenu;
    std::unique_ptr<TskFrameStates> FStates;
    std::unique_ptr<TskFrameFade> FFade;
    std::unique_ptr<TskFrameGeometry> FGeometry;
    std::unique_ptr<TskFramePainter> FPainter;
};

// The form's frame, found as FramePartsOf finds it; null for none or no form.
TskSkinForm* GetSkinForm(const TComponent* form);
TskSkinForm* GetMaximizedChildSkinForm();
TskSkinForm* GetActiveChildSkinForm();

// Form resources: TskSkinForm, TskTrayIcon, TskSkinFrame and TskSkinPopupMenu by class name.
void RegisterSkinFormClasses();

} // namespace vd
