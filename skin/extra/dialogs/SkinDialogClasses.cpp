// Form resources: the dialog components' published properties and their skin references.
#include "skin/extra/dialogs/SkinDialogClasses.h"

#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/PropertyTable.h"
#include "skin/controls/SkinPropertyReaders.h"
#include "skin/core/SkinData.h"
#include "skin/extra/dialogs/SkinFramedDialog.h"
#include "skin/extra/dialogs/SkinInputDialog.h"
#include "skin/extra/dialogs/SkinMessage.h"
#include "skin/extra/dialogs/SkinProgressDialog.h"

namespace vd {

namespace {

using namespace props;
using skinprops::FontFields;

// "SkinData" skins the dialog's window, "CtrlSkinData" its controls.
using Dialog = TskSkinDialogComponent;
// One table per class, each built on its first use. Every entry here gives only how the value is
// read. SkinData and CtrlSkinData go through their setters instead of being stored. Names ending
// in a dot pair that prefix with FontFields for one font field.
const TPropertyTable<Dialog>& DialogProperties() {
    static const TPropertyTable<Dialog> table{
        {"AlphaBlend", Store(&Dialog::AlphaBlend, AsBool)},
        {"AlphaBlendAnimation", Store(&Dialog::AlphaBlendAnimation, AsBool)},
        {"AlphaBlendValue", Store(&Dialog::AlphaBlendValue, AsByte)},
        {"SkinData", Link<TskSkinData>(&Dialog::SetSkinData)},
        {"CtrlSkinData", Link<TskSkinData>(&Dialog::SetCtrlSkinData)},
        {"ButtonSkinDataName", Store(&Dialog::ButtonSkinDataName, AsText)},
        {"DefaultButtonFont.", FontFields("DefaultButtonFont", &Dialog::DefaultButtonFont)},
        {"UseSkinFont", Store(&Dialog::UseSkinFont, AsBool)},
    };
    return table;
}

using Framed = TskSkinFramedDialog;
const TPropertyTable<Framed>& FramedProperties() {
    static const TPropertyTable<Framed> table{
        {"LabelSkinDataName", Store(&Framed::LabelSkinDataName, AsText)},
        {"DefaultLabelFont.", FontFields("DefaultLabelFont", &Framed::DefaultLabelFont)},
    };
    return table;
}

using Message = TskSkinMessage;
const TPropertyTable<Message>& MessageProperties() {
    static const TPropertyTable<Message> table{
        {"ShowAgainFlag", Store(&Message::ShowAgainFlag, AsBool)},
        {"ShowAgainFlagValue", Store(&Message::ShowAgainFlagValue, AsBool)},
        {"MessageLabelSkinDataName", Store(&Message::MessageLabelSkinDataName, AsText)},
        {"DefaultFont.", FontFields("DefaultFont", &Message::DefaultFont)},
    };
    return table;
}

using Progress = TskSkinProgressDialog;
const TPropertyTable<Progress>& ProgressProperties() {
    static const TPropertyTable<Progress> table{
        {"ShowType",
         [](Progress& d, const TPropValue& v) {
             // ShowType is read by name, from the two identifiers listed with their enum values.
             d.ShowType = ReadNamed<TskPDShowType>(v, {{"stStayOnTop", stStayOnTop}, {"stModal", stModal}});
         }},
        {"ShowCancelButton", Store(&Progress::ShowCancelButton, AsBool)},
        {"ShowCloseButton", Store(&Progress::ShowCloseButton, AsBool)},
        {"ShowPercent", Store(&Progress::ShowPercent, AsBool)},
        {"Caption", Store(&Progress::Caption, AsText)},
        {"LabelCaption", Store(&Progress::LabelCaption, AsText)},
        {"MinValue", Store(&Progress::MinValue, AsInt)},
        {"MaxValue", Store(&Progress::MaxValue, AsInt)},
        {"Value", Call(&Progress::SetValue, AsInt)},
        {"GaugeSkinDataName", Store(&Progress::GaugeSkinDataName, AsText)},
        {"DefaultGaugeFont.", FontFields("DefaultGaugeFont", &Progress::DefaultGaugeFont)},
    };
    return table;
}

using Input = TskSkinInputDialog;
const TPropertyTable<Input>& InputProperties() {
    static const TPropertyTable<Input> table{
        {"EditSkinDataName", Store(&Input::EditSkinDataName, AsText)},
        {"DefaultEditFont.", FontFields("DefaultEditFont", &Input::DefaultEditFont)},
    };
    return table;
}

} // namespace

// Each class is tied to its table and a named base. The message class uses TskSkinDialogComponent,
// and the progress and input dialogs use TskSkinFramedDialog.
VD_TABLE_PROPERTIES(TskSkinDialogComponent, TComponent, DialogProperties)

VD_TABLE_PROPERTY(TskSkinFramedDialog, TskSkinDialogComponent, FramedProperties)

VD_TABLE_PROPERTY(TskSkinMessage, TskSkinDialogComponent, MessageProperties)

VD_TABLE_PROPERTY(TskSkinProgressDialog, TskSkinFramedDialog, ProgressProperties)

VD_TABLE_PROPERTY(TskSkinInputDialog, TskSkinFramedDialog, InputProperties)

void RegisterSkinDialogClasses() {
    using skinprops::Register;
    // Only these three classes are registered by name for form reading; TskSkinDialogComponent and
    // TskSkinFramedDialog are not.
    Register<TskSkinMessage>("TskSkinMessage");
    Register<TskSkinProgressDialog>("TskSkinProgressDialog");
    Register<TskSkinInputDialog>("TskSkinInputDialog");
}

} // namespace vd
