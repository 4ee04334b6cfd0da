/*
 * Helpers shared by the skinned shell dialogs. DialogText takes a text from the control skin's
 * string table, or the built-in one when it is missing. SkinDialogControls hands one skin to every
 * skinnable control under a root. MakeDialogFrame builds the skin form frame from the settings.
 * SizeDialog sets the client area from a remembered size or a default, raised to the frame's
 * minimum when a skin is loaded. CreateNewFolder turns a failed folder creation into an exception.
 */
#include "skin/extra/shell/SkinDialogParts.h"

#include "platform/rtl/Exception.h"
#include "platform/rtl/FileUtils.h"
#include "platform/shell/FileSystem.h"
#include "platform/vcl/Form.h"
#include "skin/boxes/SkinEdit.h"
#include "skin/controls/SkinBevel.h"
#include "skin/controls/SkinControl.h"
#include "skin/controls/SkinGraphicControl.h"
#include "skin/controls/SkinListView.h"
#include "skin/controls/SkinStdLabel.h"
#include "skin/controls/SkinTreeView.h"
#include "skin/core/SkinData.h"
#include "skin/core/SkinStrings.h"
#include "skin/form/frame/SkinForm.h"
#include "skin/form/frame/parts/FrameFade.h"
#include "skin/form/frame/parts/FrameMenuMode.h"
#include "skin/form/frame/parts/FrameStates.h"

#include <algorithm>

namespace vd {

// The built-in text is used when there is no control skin or no string table, or when the lookup
// gives an empty string.
String DialogText(const TskSkinData* CtrlSkin, const char* Key, const char* BuiltIn) {
    const TskResourceStrData* table = CtrlSkin ? CtrlSkin->ResourceStrData() : nullptr;
    if (!table) return BuiltIn;
    String text = table->LookupResString(Key);
    return text.empty() ? String(BuiltIn) : text;
}

namespace {
// The first matching kind is skinned, and a control of none of these kinds is left as it is.
void SkinOne(TControl* c, TskSkinData* Skin) {
    if (auto* s = dynamic_cast<TskSkinControl*>(c))
        s->SetSkinData(Skin);
    else if (auto* g = dynamic_cast<TskGraphicSkinControl*>(c))
        g->SetSkinData(Skin);
    else if (auto* e = dynamic_cast<TskSkinCustomEdit*>(c))
        e->SetSkinData(Skin);
    else if (auto* t = dynamic_cast<TskSkinCustomTreeView*>(c))
        t->SetSkinData(Skin);
    else if (auto* l = dynamic_cast<TskSkinCustomListView*>(c))
        l->SetSkinData(Skin);
    else if (auto* label = dynamic_cast<TskSkinStdLabel*>(c))
        label->SetSkinData(Skin);
    else if (auto* b = dynamic_cast<TskSkinBevel*>(c))
        b->SetSkinData(Skin);
}
} // namespace

// The walk is depth-first: a windowed control is skinned first, then all of its descendants, not
// only its direct children.
void SkinDialogControls(TWinControl* Root, TskSkinData* Skin) {
    for (int i = 0; i < Root->ControlCount(); ++i) {
        TControl* c = Root->Controls(i);
        SkinOne(c, Skin);
        if (auto* w = dynamic_cast<TWinControl*>(c)) SkinDialogControls(w, Skin);
    }
}

// The frame is created with Form as its owner argument, and it has no border icons.
TskSkinForm* MakeDialogFrame(TCustomForm* Form, const TDialogFrameSettings& Settings) {
    auto* frame = new TskSkinForm(Form);
    frame->SetBorderIcons(0);
    frame->SetSkinData(Settings.SkinData);
    frame->Menus().SetMenusSkinData(Settings.MenusSkinData);
    frame->MinWidth = Settings.MinWidth;
    frame->MinHeight = Settings.MinHeight;
    frame->Fade().SetAlphaBlend(Settings.AlphaBlend);
    frame->AlphaBlendAnimation = Settings.AlphaBlendAnimation;
    frame->Fade().SetAlphaBlendValue(Settings.AlphaBlendValue);
    return frame;
}

// A positive remembered size wins over the default, and the minimum applies only with a loaded
// skin. With Remembered 0, Default 400 and Minimum 450 under a skin, the result is 450. With
// Remembered 300 and no skin, it is 300.
int DialogClientExtent(int Remembered, int Default, bool SkinLoaded, int Minimum) {
    const int extent = Remembered > 0 ? Remembered : Default;
    return SkinLoaded ? std::max(extent, Minimum) : extent;
}

void CreateNewFolder(const String& Path) {
    // A nonzero result from MakeFolder is an error code, which becomes an EInOutError carrying the
    // system message.
    if (const int err = MakeFolder(Path)) throw EInOutError(SysErrorMessage(err));
}

void SizeDialog(TCustomForm* Form, TskSkinForm* Frame, int Width, int Height, int DefaultWidth,
                int DefaultHeight) {
    const TskSkinData* skin = Frame->SkinData();
    // A skin that is present but empty counts as not loaded, so the frame's minima are ignored.
    const bool loaded = skin && !skin->Empty();
    Form->SetClientWidth(
        DialogClientExtent(Width, DefaultWidth, loaded, loaded ? Frame->States().MinWidth() : 0));
    Form->SetClientHeight(
        DialogClientExtent(Height, DefaultHeight, loaded, loaded ? Frame->States().MinHeight() : 0));
}

} // namespace vd
