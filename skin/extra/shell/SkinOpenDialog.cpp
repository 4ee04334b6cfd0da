/*
 * Binds the open dialog's property names to its members, so that a name and a value given from
 * outside reach a field or a setter. Each entry pairs a name with a reader (AsText, AsInt, AsBool,
 * AsByte) and with either Store, which writes the member, or Call, which passes the value to a
 * method.
 */
#include "skin/extra/shell/SkinOpenDialog.h"

#include "platform/vcl/PropValue.h"
#include "platform/vcl/PropertyTable.h"
#include "skin/controls/SkinPropertyReaders.h"

namespace vd {

TskSkinOpenDialog::TskSkinOpenDialog(TComponent* AOwner) : TskSkinShellDialog(AOwner, "Open file", 225) {}

namespace {

using OpenDlg = TskSkinOpenDialog;
const TPropertyTable<OpenDlg>& OpenDialogProperties() {
    using namespace props;
    // A function-local static: it is built on the first call and then shared by every open dialog.
    static const TPropertyTable<OpenDlg> table{
        {"Filter", Store(&OpenDlg::Filter, AsText)},
        {"InitialDir", Store(&OpenDlg::InitialDir, AsText)},
        {"FileName", Call(&OpenDlg::SetFileName, AsText)},
        {"FilterIndex", Store(&OpenDlg::FilterIndex, AsInt)},
        {"DefaultExt", Store(&OpenDlg::DefaultExt, AsText)},
        {"CheckFileExists", Store(&OpenDlg::CheckFileExists, AsBool)},
        {"MultiSelection", Store(&OpenDlg::MultiSelection, AsBool)},
        {"LVHeaderSkinDataName", Store(&OpenDlg::LVHeaderSkinDataName, AsText)},
        {"CtrlAlphaBlend", Store(&OpenDlg::CtrlAlphaBlend, AsBool)},
        {"CtrlAlphaBlendAnimation", Store(&OpenDlg::CtrlAlphaBlendAnimation, AsBool)},
        {"CtrlAlphaBlendValue", Store(&OpenDlg::CtrlAlphaBlendValue, AsByte)},
    };
    return table;
}

} // namespace

VD_TABLE_PROPERTY(TskSkinOpenDialog, TskSkinShellDialog, OpenDialogProperties)

} // namespace vd
