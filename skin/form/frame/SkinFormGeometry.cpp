/*
 * Gathers, for the non-client hit test, a snapshot of the frame as it is now: its state flags, the
 * visible caption objects and its dimensions. When skinned, the dimensions come from the
 * geometry's last layout; in the plain look, from the live form. The hit test reads only this
 * value, so it never touches the parts directly.
 */
#include "skin/form/frame/SkinForm.h"

#include "platform/gfx/Gdi.h"
#include "platform/rtl/Exception.h"
#include "platform/vcl/Screen.h"
#include "platform/vcl/Timer.h"
#include "skin/controls/SkinMenuLink.h"
#include "skin/controls/SkinStatusBar.h"
#include "skin/core/SkinData.h"
#include "skin/core/SkinGeometry.h"
#include "skin/core/SkinPlatform.h"
#include "skin/form/frame/SkinFormMDI.h"
#include "skin/form/frame/SkinTrayIcon.h"
#include "skin/form/frame/objects/FrameObjects.h"
#include "skin/form/frame/objects/SkinCaptionObject.h"
#include "skin/form/frame/objects/SkinFormHelpers.h"
#include "skin/form/frame/objects/SkinFormObjects.h"
#include "skin/form/frame/parts/FrameGeometry.h"
#include "skin/form/frame/parts/FrameStates.h"
#include "skin/form/menus/SkinHintWindow.h"
#include "skin/form/menus/SkinMenu.h"

#include <algorithm>

namespace vd {

using namespace frameparts;

// ---- sizes and geometry

TskFrameHitInput TskSkinForm::HitInput() const {
    TskFrameHitInput in;
    in.Skinned = FSkinInUse;
    in.Minimized = FStates->WindowState() == skwsMinimized;
    in.Maximized = FStates->WindowState() == skwsMaximized;
    in.RolledUp = FStates->RolledUp();
    in.Sizeable = IsSizeableForm(FForm);
    in.InSizeMove = FStates->InSizeMove();
    const TskActiveSkinObject* hot = FObjects->HotObject();
    in.HotObject = hot != nullptr;
    // HotButton is set only when the hot object is something other than the caption object itself.
    in.HotButton = hot && !IsCaptionObject(hot);
    // Hidden objects are left out, so the hit test can never land on them.
    for (const TskActiveSkinObject* o : FObjects->List())
        if (o->Visible) in.Objects.push_back({o->ObjectRect, IsCaptionObject(o), o->Enabled});
    // When skinned, the size is the geometry's last measured one, not the form's, so hits match
    // what was painted; Masked tells whether the skin carries a mask.
    if (FSkinInUse) {
        in.Width = FGeometry->Width();
        in.Height = FGeometry->Height();
        in.Metrics = FGeometry->Metrics();
        in.BorderWidth = FSkinData->borderwidth;
        in.Masked = !FSkinData->Mask.Empty();
        in.Shape = FGeometry->Shape();
    } else {
        in.Width = FForm->Width();
        in.Height = FForm->Height();
        in.CaptionHeight = FrameCaptionHeight(FForm);
        in.PlainCaption = FObjects->DefaultCaptionRect();
    }
    return in;
}

} // namespace vd
