/*
 * Buttoned edits that open a skinned dialog and take its result as their text. The constructor
 * turns the edit into a button edit, creates the dialog with the edit as its owner and routes the
 * button to ButtonClick. ButtonClick seeds the dialog from the text, hands over both skin-data
 * values, and writes the result back only when the dialog is confirmed. SetProperty passes
 * "Dialog."-prefixed names on to the dialog, and the property table adds the two skin-data links.
 * The template is instantiated here for the directory dialog and the open dialog.
 */
#include "skin/extra/shell/SkinDialogEdits.h"

#include "platform/vcl/PropValue.h"
#include "platform/vcl/PropertyTable.h"
#include "skin/core/SkinData.h"
#include "skin/extra/shell/SkinOpenDialog.h"
#include "skin/extra/shell/SkinSelectDirDialog.h"

namespace vd {

template <class TDialog>
TskSkinDialogEdit<TDialog>::TskSkinDialogEdit(TComponent* AOwner) : TskSkinEdit(AOwner) {
    SetButtonMode(true);
    SetSkinDataName("buttonedit");
    // Notification clears FDialog when this dialog is removed.
    FDialog = new TDialog(this);
    OnButtonClick = [this](TObject*) { ButtonClick(); };
}

template <class TDialog> TskSkinDialogEdit<TDialog>::~TskSkinDialogEdit() {
    SetDlgSkinData(nullptr);
    SetDlgCtrlSkinData(nullptr);
}

template <class TDialog> void TskSkinDialogEdit<TDialog>::SetDlgSkinData(TskSkinData* Value) {
    FDlgSkinData = Value;
}

template <class TDialog> void TskSkinDialogEdit<TDialog>::SetDlgCtrlSkinData(TskSkinData* Value) {
    FDlgCtrlSkinData = Value;
}

template <class TDialog>
void TskSkinDialogEdit<TDialog>::Notification(TComponent* AComponent, TOperation Operation) {
    TskSkinEdit::Notification(AComponent, Operation);
    if (Operation != opRemove) return;
    if (AComponent == FDialog) FDialog = nullptr;
}

template <class TDialog>
bool TskSkinDialogEdit<TDialog>::SetProperty(const String& name, const TPropValue& v) {
    // rfind at position 0 is a prefix test, and 7 is the length of "Dialog.". For example,
    // "Dialog.Filter" gives "Filter", while "Text" has no prefix and stays equal to name.
    const String inner = name.rfind("Dialog.", 0) == 0 ? name.substr(7) : name;
    // The title can be reached as "DialogTitle" or as "Dialog.Title".
    if (name == "DialogTitle" || inner == "Title") {
        FDialog->SetTitle(v.AsString());
        return true;
    }
    // Any other prefixed name goes to the dialog without its prefix, and the dialog's answer is
    // returned.
    if (inner != name) return FDialog->SetProperty(inner, v);
    return TskSkinEdit::SetProperty(name, v);
}

namespace {

template <class TDialog> const TPropertyTable<TskSkinDialogEdit<TDialog>>& DialogEditLinks() {
    using namespace props;
    using Edit = TskSkinDialogEdit<TDialog>;
    static const TPropertyTable<Edit> table{
        {"DlgSkinData", LinkOrNone<TskSkinData>(&Edit::SetDlgSkinData)},
        {"DlgCtrlSkinData", LinkOrNone<TskSkinData>(&Edit::SetDlgCtrlSkinData)},
    };
    return table;
}

} // namespace

template <class TDialog>
VD_TABLE_COMPONENT_PROPERTY(TskSkinDialogEdit<TDialog>, TskSkinEdit, DialogEditLinks<TDialog>)

template class TskSkinDialogEdit<TskSkinSelectDirectoryDialog>;
template class TskSkinDialogEdit<TskSkinOpenDialog>;

void TskSkinDirectoryEdit::ButtonClick() {
    FDialog->Directory = Text();
    FDialog->SetSkinData(FDlgSkinData);
    FDialog->SetCtrlSkinData(FDlgCtrlSkinData);
    // The text changes only when ShowSelectForm returns true, so a cancelled dialog leaves the
    // edit as it was.
    if (FDialog->ShowSelectForm()) SetText(FDialog->Directory);
}

const String& TskSkinFileEdit::Filter() const {
    return FDialog->Filter;
}

void TskSkinFileEdit::SetFilter(const String& Value) {
    FDialog->Filter = Value;
}

void TskSkinFileEdit::ButtonClick() {
    FDialog->SetFileName(Text());
    FDialog->SetSkinData(FDlgSkinData);
    FDialog->SetCtrlSkinData(FDlgCtrlSkinData);
    FDialog->LVHeaderSkinDataName = LVHeaderSkinDataName;
    // As with the directory edit, the text is replaced only on a confirmed choice.
    if (FDialog->ShowOpenForm()) SetText(FDialog->FileName());
}

// The dialog's file settings by their own names too; the names never meet the shared ones.
bool TskSkinFileEdit::SetProperty(const String& name, const TPropValue& v) {
    if (name == "Filter" || name == "InitialDir" || name == "FilterIndex" || name == "DefaultExt" ||
        name == "CheckFileExists")
        return FDialog->SetProperty(name, v);
    if (name == "LVHeaderSkinDataName") {
        LVHeaderSkinDataName = v.AsString();
        return true;
    }
    // Prefixed names and the title still reach the dialog through the shared handling.
    return TskSkinDialogEdit::SetProperty(name, v);
}

} // namespace vd
