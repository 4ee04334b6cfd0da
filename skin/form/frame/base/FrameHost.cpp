#include "skin/form/frame/base/FrameHost.h"

#include "platform/vcl/Form.h"
#include "platform/vcl/Menus.h"
#include "skin/core/SkinPlatform.h"

#include <algorithm>

namespace vd {

TskFrameParts FramePartsOf(const TComponent* form) {
    if (!dynamic_cast<const TCustomForm*>(form)) return {};
    for (int i = 0; i < form->ComponentCount(); ++i)
        if (auto* source = dynamic_cast<TskFramePartsSource*>(form->Components(i)))
            return source->FrameParts();
    return {};
}

TCustomForm* TskFrameHost::MDIMainForm() const {
    return vd::MDIMainForm(MainForm());
}

TRect TskFrameHost::MDIClientArea() const {
    return vd::MDIClientArea(MainForm());
}

TRect FormWorkArea(const TCustomForm* form, bool WorkArea) {
    TRect r;
    DesktopWorkArea(WorkArea, r);
    if (form && form->HandleAllocated()) WindowWorkArea(form->WindowHandle(), WorkArea, r);
    return r;
}

TRect FrameToScreenRect(const TCustomForm* form, const TRect& r) {
    if (!form || !form->HandleAllocated()) return r;
    TRect wr;
    GetWindowRect(form->WindowHandle(), wr);
    return {r.Left + wr.Left, r.Top + wr.Top, r.Right + wr.Left, r.Bottom + wr.Top};
}

TPoint ScreenToFramePoint(const TCustomForm* form, TPoint screen) {
    if (!form || !form->HandleAllocated()) return screen;
    TRect wr;
    GetWindowRect(form->WindowHandle(), wr);
    return {screen.X - wr.Left, screen.Y - wr.Top};
}

TCustomForm* MDIMainForm(TCustomForm* main) {
    if (!main || main->FormStyle() != fsMDIForm || (main->ComponentState() & csDestroying)) return nullptr;
    return main;
}

TMainMenu* ActiveChildMainMenu(const TCustomForm* main) {
    TCustomForm* child = main ? main->ActiveMDIChild() : nullptr;
    if (!child || (child->ComponentState() & csDestroying)) return nullptr;
    for (int i = 0; i < child->ComponentCount(); ++i)
        if (auto* m = dynamic_cast<TMainMenu*>(child->Components(i));
            m && !(m->ComponentState() & csDestroying))
            return m;
    return nullptr;
}

TRect MDIClientArea(const TCustomForm* main) {
    if (!main) return TRect();
    TRect r{0, 0, main->ClientWidth(), main->ClientHeight()};
    int left = 0, top = 0, right = r.Right, bottom = r.Bottom;
    for (int i = 0; i < main->ControlCount(); ++i) {
        TControl* c = main->Controls(i);
        if (!c->Visible()) continue;
        switch (c->Align()) {
        case alLeft:
            left = std::max(left, c->Left() + c->Width());
            break;
        case alTop:
            top = std::max(top, c->Top() + c->Height());
            break;
        case alRight:
            right = std::min(right, c->Left());
            break;
        case alBottom:
            bottom = std::min(bottom, c->Top());
            break;
        default:
            break;
        }
    }
    return {left, top, right, bottom};
}

} // namespace vd
