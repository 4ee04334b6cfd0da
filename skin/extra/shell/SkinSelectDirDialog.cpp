/*
 * Builds and shows the select-folder window each time ShowSelectForm runs. The form is created,
 * framed in the dialog's skins, its controls skinned and given the default font, and its tree is
 * placed at the starting folder before the modal showing. TShowing names the window in FForm only
 * while the showing runs and frees it on every way out, exceptions included. The dialog's two
 * properties are read from form resources through a table of their own.
 */
#include "skin/extra/shell/SkinSelectDirDialog.h"

#include "platform/vcl/Application.h"
#include "platform/vcl/PropValue.h"
#include "platform/vcl/PropertyTable.h"
#include "skin/controls/SkinButton.h"
#include "skin/controls/SkinPropertyReaders.h"
#include "skin/extra/shell/SkinDialogParts.h"
#include "skin/extra/shell/SkinFileCtrl.h"
#include "skin/extra/shell/SkinSelDirForm.h"
#include "skin/extra/shell/SkinShellTreeView.h"
#include "skin/form/frame/SkinForm.h"

namespace vd {

TskSkinSelectDirectoryDialog::TskSkinSelectDirectoryDialog(TComponent* AOwner)
    : TskSkinShellDialog(AOwner, "Select folder", 200) {}

bool TskSkinSelectDirectoryDialog::ShowSelectForm() {
    auto* form = new TskSelDirDlgForm(Application, ShowToolBar, CtrlSkinData());
    TShowing<TskSelDirDlgForm> showing(FForm, form);
    form->Frame = FrameForm(form);
    SkinDialogControls(form, CtrlSkinData());
    form->Tree->SetDefaultFont(DefaultFont());
    form->OKButton->SetDefaultFont(DefaultFont());
    form->CancelButton->SetDefaultFont(DefaultFont());
    form->HandleNeeded();

    // A folder that is gone starts the dialog at the computer.
    bool started = false;
    // An empty Directory never reaches SetPath, and a shell error thrown by SetPath is swallowed,
    // so the tree falls back to the computer instead of failing the showing.
    if (!Directory.empty() && IsExistingFolder(Directory)) {
        try {
            form->Tree->SetPath(Directory);
            started = true;
        } catch (const EskShellError&) {
        }
    }
    if (!started) form->Tree->SelectMyComputer();
    // Brings the form in line with the starting selection before the window is shown.
    form->TreeChange();

    // The two 280s are the sizes taken when DialogWidth or DialogHeight is 0 or less.
    SizeDialog(form, form->Frame, DialogWidth, DialogHeight, 280, 280);

    // Cancel or any other result leaves Directory as it was and fires no event; ShowForm has
    // already kept the window's client size either way.
    if (ShowForm(form) != mrOk) return false;
    Directory = form->SelectedFolder();
    if (OnFolderSelected) OnFolderSelected(this);
    return true;
}

namespace {

using Dialog = TskSkinSelectDirectoryDialog;
const TPropertyTable<Dialog>& SelectDirectoryProperties() {
    using namespace props;
    static const TPropertyTable<Dialog> table{
        {"Directory", Store(&Dialog::Directory, AsText)},
        {"ShowToolBar", Store(&Dialog::ShowToolBar, AsBool)},
    };
    return table;
}

} // namespace

VD_TABLE_PROPERTY(TskSkinSelectDirectoryDialog, TskSkinShellDialog, SelectDirectoryProperties)

} // namespace vd
