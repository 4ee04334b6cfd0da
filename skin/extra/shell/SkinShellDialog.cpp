#include "skin/extra/shell/SkinShellDialog.h"

#include "platform/vcl/FontFaces.h"
#include "platform/vcl/PropValue.h"
#include "platform/vcl/PropertyTable.h"
#include "skin/controls/SkinPropertyReaders.h"
#include "skin/core/SkinData.h"
#include "skin/extra/shell/SkinDialogParts.h"
#include "skin/extra/shell/SkinShellConfirm.h"
#include "skin/form/frame/SkinForm.h"

namespace vd {

TskSkinShellDialog::TskSkinShellDialog(TComponent* AOwner, const String& ATitle, Byte AAlphaBlendValue)
    : TComponent(AOwner), AlphaBlendValue(AAlphaBlendValue), FTitle(ATitle) {
    SetDefaultFace(FDefaultFont);
}

TskSkinShellDialog::~TskSkinShellDialog() {
    SetSkinData(nullptr);
    SetCtrlSkinData(nullptr);
}

void TskSkinShellDialog::SetSkinData(TskSkinData* Value) {
    FSkinData = Value;
}

void TskSkinShellDialog::SetCtrlSkinData(TskSkinData* Value) {
    FCtrlSkinData = Value;
}

TskSkinForm* TskSkinShellDialog::FrameForm(TCustomForm* Form) const {
    Form->SetCaption(FTitle);
    return MakeDialogFrame(Form, {FSkinData, FCtrlSkinData, DialogMinWidth, DialogMinHeight, AlphaBlend,
                                  AlphaBlendAnimation, AlphaBlendValue});
}

TModalResult TskSkinShellDialog::ShowForm(TCustomForm* Form) {
    TShellDeleteConfirmScope confirm(FSkinData, FCtrlSkinData);
    const TModalResult result = Form->ShowModal();
    DialogWidth = Form->ClientWidth();
    DialogHeight = Form->ClientHeight();
    return result;
}

namespace {

using Dialog = TskSkinShellDialog;
const TPropertyTable<Dialog>& ShellDialogProperties() {
    using namespace props;
    static const TPropertyTable<Dialog> table{
        {"Title", Call(&Dialog::SetTitle, AsText)},
        {"DialogWidth", Store(&Dialog::DialogWidth, AsInt)},
        {"DialogHeight", Store(&Dialog::DialogHeight, AsInt)},
        {"DialogMinWidth", Store(&Dialog::DialogMinWidth, AsInt)},
        {"DialogMinHeight", Store(&Dialog::DialogMinHeight, AsInt)},
        {"AlphaBlend", Store(&Dialog::AlphaBlend, AsBool)},
        {"AlphaBlendAnimation", Store(&Dialog::AlphaBlendAnimation, AsBool)},
        {"AlphaBlendValue", Store(&Dialog::AlphaBlendValue, AsByte)},
        {"DefaultFont.",
         skinprops::FontFieldsCopy("DefaultFont", &Dialog::DefaultFont, &Dialog::SetDefaultFont)},
        {"SkinData", LinkOrNone<TskSkinData>(&Dialog::SetSkinData)},
        {"CtrlSkinData", LinkOrNone<TskSkinData>(&Dialog::SetCtrlSkinData)},
    };
    return table;
}

} // namespace

VD_TABLE_PROPERTIES(TskSkinShellDialog, TComponent, ShellDialogProperties)

} // namespace vd
