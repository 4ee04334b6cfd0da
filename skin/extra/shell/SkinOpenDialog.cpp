#include "skin/extra/shell/SkinOpenDialog.h"

#include "platform/vcl/PropValue.h"
#include "platform/vcl/PropertyTable.h"
#include "skin/controls/SkinPropertyReaders.h"

namespace vd {

TskSkinOpenDialog::TskSkinOpenDialog(TComponent* AOwner) : TskSkinShellDialog(AOwner, "Open file", 225) {}

namespace {

using Dialog = TskSkinOpenDialog;
const TPropertyTable<Dialog>& OpenDialogProperties() {
    using namespace props;
    static const TPropertyTable<Dialog> table{
        {"Filter", Store(&Dialog::Filter, AsText)},
        {"InitialDir", Store(&Dialog::InitialDir, AsText)},
        {"FileName", Call(&Dialog::SetFileName, AsText)},
        {"FilterIndex", Store(&Dialog::FilterIndex, AsInt)},
        {"DefaultExt", Store(&Dialog::DefaultExt, AsText)},
        {"CheckFileExists", Store(&Dialog::CheckFileExists, AsBool)},
        {"MultiSelection", Store(&Dialog::MultiSelection, AsBool)},
        {"LVHeaderSkinDataName", Store(&Dialog::LVHeaderSkinDataName, AsText)},
        {"CtrlAlphaBlend", Store(&Dialog::CtrlAlphaBlend, AsBool)},
        {"CtrlAlphaBlendAnimation", Store(&Dialog::CtrlAlphaBlendAnimation, AsBool)},
        {"CtrlAlphaBlendValue", Store(&Dialog::CtrlAlphaBlendValue, AsByte)},
    };
    return table;
}

} // namespace

VD_TABLE_PROPERTY(TskSkinOpenDialog, TskSkinShellDialog, OpenDialogProperties)

} // namespace vd
