/*
 * Gives both shell dialogs their shared showing steps. FrameForm sets the caption and wraps the
 * form in a frame made from the skins, minimum size and blending; ShowForm runs the modal loop
 * inside a scope that gives the shell's delete confirmations the same skins, then stores the
 * client size for the next showing. The shared properties are read from form resources through one
 * table.
 */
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
    // The default font starts with the default face; form resources may change it afterwards.
    SetDefaultFace(FDefaultFont);
}

TskSkinShellDialog::~TskSkinShellDialog() {
    // Both skin links are cleared before the component goes.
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
    // The size is read after ShowModal returns, for OK and Cancel alike, so the next showing opens
    // at the size the window was left at.
    DialogWidth = Form->ClientWidth();
    DialogHeight = Form->ClientHeight();
    return result;
}

namespace {

using ShellDlg = TskSkinShellDialog;
const TPropertyTable<ShellDlg>& ShellDialogProperties() {
    using namespace props;
    // Title goes through SetTitle, the sizes and blend settings are stored straight into the
    // public fields, AlphaBlendValue is read as a byte, and the two skin entries are component
    // links rather than values.
    static const TPropertyTable<ShellDlg> table{
        {"Title", Call(&ShellDlg::SetTitle, AsText)},
        {"DialogWidth", Store(&ShellDlg::DialogWidth, AsInt)},
        {"DialogHeight", Store(&ShellDlg::DialogHeight, AsInt)},
        {"DialogMinWidth", Store(&ShellDlg::DialogMinWidth, AsInt)},
        {"DialogMinHeight", Store(&ShellDlg::DialogMinHeight, AsInt)},
        {"AlphaBlend", Store(&ShellDlg::AlphaBlend, AsBool)},
        {"AlphaBlendAnimation", Store(&ShellDlg::AlphaBlendAnimation, AsBool)},
        {"AlphaBlendValue", Store(&ShellDlg::AlphaBlendValue, AsByte)},
        {"DefaultFont.",
         skinprops::FontFieldsCopy("DefaultFont", &ShellDlg::DefaultFont, &ShellDlg::SetDefaultFont)},
        {"SkinData", LinkOrNone<TskSkinData>(&ShellDlg::SetSkinData)},
        {"CtrlSkinData", LinkOrNone<TskSkinData>(&ShellDlg::SetCtrlSkinData)},
    };
    return table;
}

} // namespace

VD_TABLE_PROPERTIES(TskSkinShellDialog, TComponent, ShellDialogProperties)

} // namespace vd
