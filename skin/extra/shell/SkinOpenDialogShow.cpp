// Showing the open-file dialog: its window is built, set from the component, shown modally and
// read back into the component.
#include "platform/rtl/FileUtils.h"
#include "platform/vcl/Application.h"
#include "skin/boxes/SkinEdit.h"
#include "skin/controls/SkinButton.h"
#include "skin/extra/shell/SkinDialogParts.h"
#include "skin/extra/shell/SkinFileCtrl.h"
#include "skin/extra/shell/SkinOpenDialog.h"
#include "skin/extra/shell/SkinOpenDialogRules.h"
#include "skin/extra/shell/SkinOpenDlgForm.h"
#include "skin/extra/shell/SkinShellComboBox.h"
#include "skin/extra/shell/SkinShellListView.h"
#include "skin/form/frame/SkinForm.h"
#include "skin/form/frame/parts/FrameMenuMode.h"

namespace vd {

void TskSkinOpenDialog::SetFileName(const String& Value) {
    FFileName = Value;
    // Only the file part goes into the edit, while FFileName keeps the whole value, whose folder
    // OpenDialogStartFolder later tries.
    if (FForm) FForm->FileNameEdit->SetText(ExtractFileName(Value));
}

bool TskSkinOpenDialog::ShowOpenForm() {
    // A fresh window is built for each showing; `showing` ties FForm to it for this call, so
    // SetFileName and DialogForm reach it only while the call runs.
    auto* form = new TskOpenDlgForm(Application, CtrlSkinData(), SaveMode);
    TShowing<TskOpenDlgForm> showing(FForm, form);
    form->OnFolderChange = OnFolderChange;
    form->CheckExists = CheckFileExists;
    form->Frame = FrameForm(form);
    form->Frame->Menus().SetAlphaBlend(CtrlAlphaBlend);
    form->Frame->Menus().SetAlphaBlendAnimation(CtrlAlphaBlendAnimation);
    form->Frame->Menus().SetAlphaBlendValue(CtrlAlphaBlendValue);
    for (TskSkinCustomComboBox* combo : {static_cast<TskSkinCustomComboBox*>(form->LookInCombo),
                                         static_cast<TskSkinCustomComboBox*>(form->FileTypeBox)}) {
        combo->AlphaBlend = CtrlAlphaBlend;
        combo->AlphaBlendAnimation = CtrlAlphaBlendAnimation;
        combo->AlphaBlendValue = CtrlAlphaBlendValue;
    }
    form->OpenButton->SetDefaultFont(DefaultFont());
    form->CancelButton->SetDefaultFont(DefaultFont());
    form->LookInCombo->SetDefaultFont(DefaultFont());
    form->FileList->SetDefaultFont(DefaultFont());
    form->SetViewStyle(ViewStyle);
    // The mask before the folder: each of them reads the listed folder again.
    form->FileTypeBox->SetFilter(Filter);
    // An out-of-range index leaves the box's own choice. For example, FilterIndex 3 with two
    // filters is ignored.
    if (FilterIndex >= 1 && FilterIndex <= form->FileTypeBox->Items().Count())
        form->FileTypeBox->SetItemIndex(FilterIndex - 1);
    form->FileList->SetMask(form->FileTypeBox->Mask());

    // SetRoot can throw EskShellError, for example when no home folder is known; the list then
    // stays where it was.
    try {
        form->FileList->SetRoot(
            OpenDialogStartFolder(FFileName, InitialDir, ShellNamespace().Environment().Home));
    } catch (const EskShellError&) {
        // No home to start at: the list stays at the desktop.
    }
    form->FolderChanged(); // the start folder is where Back ends

    form->FileList->HeaderSkinDataName = LVHeaderSkinDataName;
    form->FileList->MultiSelect = MultiSelection;
    SkinDialogControls(form, CtrlSkinData());
    form->LookInCombo->SetSkinDataName("combobox");
    form->HandleNeeded();

    SizeDialog(form, form->Frame, DialogWidth, DialogHeight, 450, 290);
    if (form->FileList->Items().Count() > 0) form->FileList->SetItemFocused(form->FileList->Items().Item(0));
    form->FileNameEdit->SetText(ExtractFileName(FFileName));

    const TModalResult result = ShowForm(form);
    // Read back on every close, Cancel included, so the next showing reuses the file type and the
    // view style. If ItemIndex is -1, FilterIndex becomes 0, and the next showing ignores it.
    FilterIndex = form->FileTypeBox->ItemIndex() + 1;
    ViewStyle = form->ViewStyle();
    if (result != mrOk) return false;

    // Only OpenClick and a list double-click close with mrOk, and both set ResultPath first.
    FFileName = form->ResultPath();
    // Uses the mask chosen when the window closed, not the mask from the start.
    if (SaveMode) FFileName = SaveFileName(FFileName, form->FileTypeBox->Mask(), DefaultExt);
    // Files is filled only after OK; a cancelled showing leaves the previous list.
    form->FileList->GetSelectedPaths(FFiles);
    if (OnFileSelected) OnFileSelected(this);
    return true;
}

} // namespace vd
