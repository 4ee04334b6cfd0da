/*
 * Free helpers over forms for the frame host: finding another form's frame parts, the
 * multiple-document main form and its active child's menu, the form's work area, and moving
 * between frame and screen coordinates by the window rectangle. Each accepts a null form, or one
 * without a window handle, and then returns an empty or unchanged value.
 */
#include "skin/form/frame/base/FrameHost.h"

#include "platform/vcl/Form.h"
#include "platform/vcl/Menus.h"
#include "skin/core/SkinPlatform.h"

namespace vd {

TskFrameParts FramePartsOf(const TComponent* form) {
    // Only a form's own components are searched, and the first one that is a parts source answers,
    // so a second frame on the same form is never asked.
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
    const TCustomForm* main = MainForm();
    return main ? main->GetMDIClientArea() : TRect();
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
    // Frame coordinates start at the window's top-left corner: with the window at (100, 50), {2,
    // 3, 10, 12} becomes {102, 53, 110, 62}.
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

} // namespace vd
