/*
 * Runs the modal settings window. The constructor binds the handlers by name, loads the form
 * resource, finds the controls and calls FormCreate, which skins and translates the window and
 * fills the controls from the shared AppSettings through FillParms. While FFilling is set, the
 * handlers that would act at once (start-with-login entry, SSL port, language) do nothing. OK runs
 * StoreSetting, which builds a copy of AppSettings from the controls, refuses without a device or
 * a rate, assigns the copy back, raises the restart flags and then writes the file. The e-mail
 * test instead writes the mail fields straight into the live settings under their lock, queues a
 * message and lets a timer show its status.
 */
#include "app/ui/settings/SettingsWindow.h"

#include "app/core/ConsoleSettings.h"
#include "app/core/Language.h"
#include "app/core/ProgramPaths.h"
#include "app/core/SettingsChanges.h"
#include "app/core/SettingsFile.h"
#include "app/streams/Mailer.h"
#include "app/ui/AppSkin.h"
#include "app/ui/FormEvents.h"
#include "app/ui/FormResource.h"
#include "app/ui/Translation.h"
#include "platform/audio/AudioEngine.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Utf8.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Timer.h"
#include "skin/boxes/SkinBoxes.h"
#include "skin/controls/SkinCheckRadioBox.h"
#include "skin/controls/SkinGroups.h"
#include "skin/controls/SkinLabel.h"
#include "skin/controls/SkinPanel.h"
#include "skin/controls/SkinSpeedButton.h"
#include "skin/controls/SkinStdLabel.h"
#include "skin/core/SkinData.h"
#include "skin/extra/dialogs/SkinMessage.h"
#include "skin/extra/shell/SkinDialogEdits.h"
#include "skin/extra/shell/SkinOpenDialog.h"
#include "skin/form/frame/SkinForm.h"

#include <algorithm>
#include <cmath>

namespace vd {

namespace {

// Uses the injected source when there is one. Otherwise it walks the audio engine's recording
// devices from 0 until AE_RecordGetDeviceInfo fails, so item i is device i. A null name becomes an
// empty item, which keeps that numbering aligned.
std::vector<String> DeviceNames(const TSettingsServices& services) {
    if (services.DeviceNames) return services.DeviceNames();
    std::vector<String> names;
    audio::AE_DEVICEINFO info{};
    for (std::uint32_t i = 0; audio::AE_RecordGetDeviceInfo(i, &info); ++i)
        names.emplace_back(info.name ? info.name : "");
    return names;
}

// The device in use shows selected: a device plugged in or out since it was chosen moves it in
// a fresh list, where its number would select another one.
int DeviceItem(const TStrings& items, int device, const String& name) {
    // Example: items A, B, C, device 1, name C. Item 1 is B, so the search finds C and 2 is
    // selected. A stored number outside the list gives -1 (nothing selected), even when the name
    // is in the list. A name found nowhere keeps the number, and an empty name keeps it too.
    const int count = items.Count();
    if (device < 0 || device >= count) return -1;
    if (items[device] == name || name.empty()) return device;
    for (int i = 0; i < count; ++i)
        if (items[i] == name) return i;
    return device;
}

// A spin edit's value as the settings hold it; the window's ranges keep it far from overflow.
int SpinValue(const TskSkinSpinEdit* edit) {
    // Truncates toward zero, so 12.7 stores as 12 and -3.5 as -3.
    return static_cast<int>(std::trunc(edit->Value()));
}

// The value a spin edit shows for a setting: clamped to the edit's range, when it has one.
int ShownValue(const TskSkinSpinEdit* edit, int value) {
    // A maximum below the minimum means the edit has no range, and the value shows as it is.
    // Otherwise 90 in a range of 0..60 shows as 60.
    if (edit->MaxValue() < edit->MinValue()) return value;
    return static_cast<int>(std::clamp<double>(value, edit->MinValue(), edit->MaxValue()));
}

// Reports whether the field took a new value, so StoreSetting can OR the results into one changed
// flag. An equal value leaves the field untouched.
bool StoreText(String& field, const String& value) {
    if (field == value) return false;
    field = value;
    return true;
}

} // namespace

TFSettings::TFSettings(TComponent* AOwner, TSettingsServices services)
    : TForm(AOwner), FServices(std::move(services)) {
    SetName("FSettings"); // the language file's section
    // The handler names are registered before the resource is read, since the resource refers to
    // its handlers by these names.
    TFormEvents events;
    events.Notify("UTFileClick", this, &TFSettings::UTFileClick);
    events.Notify("UTPortClick", this, &TFSettings::UTPortClick);
    events.Notify("UTOnlyIPClick", this, &TFSettings::UTOnlyIPClick);
    events.Notify("CBSHowPassClick", this, &TFSettings::CBSHowPassClick);
    events.Notify("EPassViewChange", this, &TFSettings::EPassViewChange);
    events.Notify("CBAutoStartClick", this, &TFSettings::CBAutoStartClick);
    events.Notify("CBSMTPUseSSLClick", this, &TFSettings::CBSMTPUseSSLClick);
    events.Notify("CB_LanguageChange", this, &TFSettings::CB_LanguageChange);
    events.Notify("SBOKClick", this, &TFSettings::SBOKClick);
    events.Notify("SBCancelClick", this, &TFSettings::SBCancelClick);
    events.Notify("SBEMailTestClick", this, &TFSettings::SBEMailTestClick);
    events.Notify("StatusTimerTimer", this, &TFSettings::StatusTimerTimer);
    events.Close("FormClose", [this](TObject* sender, TCloseAction& action) { FormClose(sender, action); });
    ReadFormResource(this, "FSettings", events.Binder());
    // The control members stay nullptr until this lookup, which only works once the resource read
    // has created the controls. FormCreate comes after it because it uses them.
    FindComponents();
    HandleNeeded(); // the client size depends on the frame the window gets
    SetClientWidth(369);
    SetClientHeight(308);
    FormCreate(this);
}

TFSettings::~TFSettings() = default;

// Looks up each control the resource created under its name and keeps it in the matching member,
// for FillParms, StoreSetting and the handlers.
void TFSettings::FindComponents() {
    SKSD = FormComponent<TskSkinData>(this, "SKSD");
    skSkinForm1 = FormComponent<TskSkinForm>(this, "skSkinForm1");
    sMsg = FormComponent<TskSkinMessage>(this, "sMsg");
    StatusTimer = FormComponent<TTimer>(this, "StatusTimer");
    PanBtn = FormComponent<TskSkinPanel>(this, "PanBtn");
    SBOK = FormComponent<TskSkinSpeedButton>(this, "SBOK");
    SBCancel = FormComponent<TskSkinSpeedButton>(this, "SBCancel");
    Pages = FormComponent<TskSkinPageControl>(this, "Pages");
    TabMain = FormComponent<TskSkinTabSheet>(this, "TabMain");
    TabInfo = FormComponent<TskSkinTabSheet>(this, "TabInfo");
    TabTitle = FormComponent<TskSkinTabSheet>(this, "TabTitle");
    TabEMail = FormComponent<TskSkinTabSheet>(this, "TabEMail");
    CB_Language = FormComponent<TskSkinComboBox>(this, "CB_Language");
    RGDevice = FormComponent<TskSkinRadioGroup>(this, "RGDevice");
    CBDevice = FormComponent<TskSkinComboBox>(this, "CBDevice");
    CBDevice->ListBoxFitsItems = true; // device names outgrow the box
    CBFreq = FormComponent<TskSkinComboBox>(this, "CBFreq");
    CBTray = FormComponent<TskSkinCheckRadioBox>(this, "CBTray");
    CBAutoStart = FormComponent<TskSkinCheckRadioBox>(this, "CBAutoStart");
    ETimeError = FormComponent<TskSkinSpinEdit>(this, "ETimeError");
    ETimeRestore = FormComponent<TskSkinSpinEdit>(this, "ETimeRestore");
    EIName = FormComponent<TskSkinEdit>(this, "EIName");
    EIDesc = FormComponent<TskSkinEdit>(this, "EIDesc");
    EIURL = FormComponent<TskSkinEdit>(this, "EIURL");
    EIGenre = FormComponent<TskSkinEdit>(this, "EIGenre");
    EIAIM = FormComponent<TskSkinEdit>(this, "EIAIM");
    EIIRC = FormComponent<TskSkinEdit>(this, "EIIRC");
    EIICQ = FormComponent<TskSkinEdit>(this, "EIICQ");
    RBInfoUTF8 = FormComponent<TskSkinCheckRadioBox>(this, "RBInfoUTF8");
    UTFile = FormComponent<TskSkinCheckRadioBox>(this, "UTFile");
    UTPort = FormComponent<TskSkinCheckRadioBox>(this, "UTPort");
    LabFile = FormComponent<TskSkinStdLabel>(this, "LabFile");
    EFileName = FormComponent<TskSkinFileEdit>(this, "EFileName");
    CB_TextUTF8 = FormComponent<TskSkinCheckRadioBox>(this, "CB_TextUTF8");
    LPort = FormComponent<TskSkinStdLabel>(this, "LPort");
    EPort = FormComponent<TskSkinSpinEdit>(this, "EPort");
    UTOnlyIP = FormComponent<TskSkinCheckRadioBox>(this, "UTOnlyIP");
    EHost = FormComponent<TskSkinEdit>(this, "EHost");
    LPass = FormComponent<TskSkinStdLabel>(this, "LPass");
    EPass = FormComponent<TskSkinPasswordEdit>(this, "EPass");
    EPassView = FormComponent<TskSkinEdit>(this, "EPassView");
    CBSHowPass = FormComponent<TskSkinCheckRadioBox>(this, "CBSHowPass");
    CBTitle_String = FormComponent<TskSkinCheckRadioBox>(this, "CBTitle_String");
    GBEMail = FormComponent<TskSkinGroupBox>(this, "GBEMail");
    ESMTPSend = FormComponent<TskSkinEdit>(this, "ESMTPSend");
    ESMTPHost = FormComponent<TskSkinEdit>(this, "ESMTPHost");
    ESMTPFrom = FormComponent<TskSkinEdit>(this, "ESMTPFrom");
    ESMTPUser = FormComponent<TskSkinEdit>(this, "ESMTPUser");
    ESMTPPass = FormComponent<TskSkinPasswordEdit>(this, "ESMTPPass");
    ESMTPPort = FormComponent<TskSkinSpinEdit>(this, "ESMTPPort");
    CBSMTPAuth = FormComponent<TskSkinCheckRadioBox>(this, "CBSMTPAuth");
    CBSMTPUseSSL = FormComponent<TskSkinCheckRadioBox>(this, "CBSMTPUseSSL");
    SBEMailTest = FormComponent<TskSkinSpeedButton>(this, "SBEMailTest");
    EMailRes = FormComponent<TskSkinLabel>(this, "EMailRes");
}

void TFSettings::FormCreate(TObject*) {
    // Stays set until the controls are filled, so the checks and selections made here do not write
    // the login entry, change the SMTP port or switch the language.
    FFilling = true;
    // Without a stored skin the window stays unskinned.
    if (FServices.Skin) SKSD->LoadStoredSkin(FServices.Skin);
    TranslateForm(FServices.Language, this);
    // The window's own skin strings (its message box, the file dialog) speak the active language.
    TranslateResStrings(FServices.Language, SKSD->ResourceStrData());
    // The file edit's dialog keeps its own title when the language has no OpenFile text.
    if (const String title = FServices.Language.GetDialogText("OpenFile"); !title.empty())
        EFileName->Dialog()->SetTitle(title);
    // The combo lists the languages in the language object's order, so its item index is what
    // IndexOfLanguage returns and what SelectByIndex and FileNameByIndex take later. An unknown
    // stored language gives -1, and nothing is selected.
    CB_Language->Items().Clear();
    std::vector<String> names;
    FServices.Language.GetLanguageNames(names);
    for (const String& name : names)
        CB_Language->Items().Add(name);
    CB_Language->SetItemIndex(FServices.Language.IndexOfLanguage(FServices.Settings.AppSettings.Language));
    Pages->SetActivePageIndex(0);
    // Filled in SampleRates order, so item i stands for SampleRates[i]. FillParms and StoreSetting
    // rely on that.
    CBFreq->Items().Clear();
    for (int rate : SampleRates)
        CBFreq->Items().Add(IntToStr(rate));
    FillParms();
    FFilling = false;
    String stale;
    FServices.MailStatus.TakeTestChanged(stale); // an earlier window's test: over with it
    // Started only after the stale status was taken, so its ticks show only what changes from now
    // on.
    StatusTimer->SetEnabled(true);
}

void TFSettings::FillParms() {
    // Saves and restores the flag rather than clearing it, so a call from FormCreate, where the
    // flag is already set, does not end the filling early.
    const bool filling = FFilling;
    FFilling = true;
    const TAppSettings& s = FServices.Settings.AppSettings;
    CBDevice->Items().Clear();
    // The device list is read afresh on each fill, so a device plugged in since the last window
    // shows.
    for (const String& name : DeviceNames(FServices))
        CBDevice->Items().Add(name);
    CBDevice->SetItemIndex(DeviceItem(CBDevice->Items(), s.Device, s.DeviceName));
    RGDevice->SetItemIndex(s.WaitMode ? 1 : 0);
    // A stored rate not in SampleRates, say 32000, leaves -1. No rate is then selected, and
    // StoreSetting refuses to save until one is picked.
    int rate = -1;
    for (std::size_t i = 0; i < SampleRates.size(); ++i)
        if (SampleRates[i] == s.Sample) rate = static_cast<int>(i);
    CBFreq->SetItemIndex(rate);
    EIName->SetText(s.InfoName);
    EIDesc->SetText(s.InfoDesc);
    EIURL->SetText(s.InfoURL);
    EIGenre->SetText(s.InfoGenre);
    EIAIM->SetText(s.InfoAIM);
    EIIRC->SetText(s.InfoIRC);
    EIICQ->SetText(s.InfoICQ);
    RBInfoUTF8->SetChecked(s.InfoUTF8);
    CBAutoStart->SetChecked(ReadAutoStart(FServices.Paths));
    CBTray->SetChecked(s.ToTray);
    // A TitleMode other than 0 or 1 leaves both boxes unchecked and, through ShowModeTitleUpdate,
    // hides both sets of title controls.
    UTFile->SetChecked(s.TitleMode == 0);
    UTPort->SetChecked(s.TitleMode == 1);
    EPort->SetValue(s.TitlePort);
    UTOnlyIP->SetChecked(s.TitleIPOnly);
    EHost->SetText(s.TitleIP);
    EPass->SetText(s.TitlePass);
    EFileName->SetText(s.TitleFile);
    CBTitle_String->SetChecked(s.TitleAsString);
    CB_TextUTF8->SetChecked(s.TextUTF8);
    // Runs after the checks above, since it reads UTOnlyIP and CBSHowPass to decide which host and
    // password edits show.
    ShowModeTitleUpdate(s.TitleMode);
    // Each field sets the delay of the mail its label names; the stored keys are crossed over
    // (TimeRestore holds the error mail's delay, TimeError the restore mail's).
    ETimeError->SetValue(s.TimeRestore);
    ETimeRestore->SetValue(s.TimeError);
    GBEMail->SetChecked(s.EMail);
    CBSMTPAuth->SetChecked(s.Auth);
    ESMTPSend->SetText(s.SendTo);
    ESMTPHost->SetText(s.Host);
    ESMTPFrom->SetText(s.From);
    ESMTPUser->SetText(s.User);
    ESMTPPass->SetText(s.Password);
    // Set before the port. With FFilling on, the SSL handler does not replace the stored port with
    // 465 or 25.
    CBSMTPUseSSL->SetChecked(s.SSL);
    ESMTPPort->SetValue(s.Port);
    FFilling = filling;
}

void TFSettings::ShowModeTitleUpdate(int Mode) {
    // Mode 0 shows the file controls and mode 1 the port controls; any other value hides both.
    const bool file = Mode == 0, port = Mode == 1;
    LabFile->SetVisible(file);
    EFileName->SetVisible(file);
    CB_TextUTF8->SetVisible(file);
    LPort->SetVisible(port);
    EPort->SetVisible(port);
    UTOnlyIP->SetVisible(port);
    LPass->SetVisible(port);
    CBSHowPass->SetVisible(port);
    CBTitle_String->SetVisible(port);
    EHost->SetVisible(port && UTOnlyIP->Checked());
    EPass->SetVisible(port && !CBSHowPass->Checked());
    EPassView->SetVisible(port && CBSHowPass->Checked());
    // The file label and edit take the row of the port label and edit, so whichever mode is shown
    // occupies the same place.
    LabFile->SetTop(LPort->Top());
    EFileName->SetTop(EPort->Top());
    // EPassView lies exactly over EPass but keeps its own height, so toggling the show-password
    // box swaps the two in place.
    EPassView->SetBounds(EPass->Left(), EPass->Top(), EPass->Width(), EPassView->Height());
}

// Shows the text as given, with an error icon and a single OK button, and returns what the dialog
// returns.
int TFSettings::ShowError(const String& text) {
    return sMsg->ShowMessageDialog(text, skmtError, SkBtn(skmbOK), 0);
}

bool TFSettings::StoreSetting() {
    // Both checks run before anything is copied, so a refusal leaves AppSettings and the flags as
    // they were.
    if (CBDevice->ItemIndex() < 0) {
        ShowError("Please select input device");
        return false;
    }
    // The upper bound guards the SampleRates lookup below should the combo hold more items than
    // the array.
    if (CBFreq->ItemIndex() < 0 || CBFreq->ItemIndex() >= static_cast<int>(SampleRates.size())) {
        ShowError("Please select sample frequence");
        return false;
    }
    // Works on a copy, which Assign puts back in one step at the end.
    TAppSettings s = FServices.Settings.AppSettings;
    bool deviceChanged = false, infoChanged = false;
    // With no language selected the stored one stays. Otherwise the chosen language's file name,
    // cut by Utf8Left to 64, is stored.
    if (CB_Language->ItemIndex() >= 0)
        s.Language = Utf8Left(FServices.Language.FileNameByIndex(CB_Language->ItemIndex()), 64);

    const int device = CBDevice->ItemIndex();
    const String deviceName = CBDevice->Items()[device];
    // Either the number or the name moving counts as a device change, since DeviceItem may have
    // matched the name at another number. Example: a stored device 1 named C, now found at 2,
    // raises the flag.
    if (device != s.Device || deviceName != s.DeviceName) deviceChanged = true;
    s.Device = device;
    s.DeviceName = deviceName;
    s.WaitMode = RGDevice->ItemIndex() == 1;
    const int rate = SampleRates[static_cast<std::size_t>(CBFreq->ItemIndex())];
    // A new sample rate raises the same device flag.
    if (rate != s.Sample) deviceChanged = true;
    s.Sample = rate;

    // Texts are trimmed before comparing, so added spaces alone do not count as a station change.
    infoChanged |= StoreText(s.InfoName, Trim(EIName->Text()));
    infoChanged |= StoreText(s.InfoDesc, Trim(EIDesc->Text()));
    infoChanged |= StoreText(s.InfoURL, Trim(EIURL->Text()));
    infoChanged |= StoreText(s.InfoGenre, Trim(EIGenre->Text()));
    infoChanged |= StoreText(s.InfoAIM, Trim(EIAIM->Text()));
    infoChanged |= StoreText(s.InfoIRC, Trim(EIIRC->Text()));
    infoChanged |= StoreText(s.InfoICQ, Trim(EIICQ->Text()));

    // The box changes the set the servers get the station texts in: a station change too.
    if (s.InfoUTF8 != RBInfoUTF8->Checked()) infoChanged = true;
    s.InfoUTF8 = RBInfoUTF8->Checked();
    s.ToTray = CBTray->Checked();
    // With neither title box checked, the stored mode stays.
    if (UTFile->Checked()) s.TitleMode = 0;
    if (UTPort->Checked()) s.TitleMode = 1;
    s.TitleFile = EFileName->Text();
    // An empty port field keeps the stored port instead of storing the edit's value.
    if (!EPort->Edit()->Text().empty()) s.TitlePort = SpinValue(EPort);
    s.TitleIPOnly = UTOnlyIP->Checked();
    s.TitleIP = Trim(EHost->Text());
    s.TitlePass = Trim(EPass->Text());
    s.TitleAsString = CBTitle_String->Checked();
    s.TimeRestore = SpinValue(ETimeError);
    s.TimeError = SpinValue(ETimeRestore);
    s.TextUTF8 = CB_TextUTF8->Checked();
    s.EMail = GBEMail->Checked();
    // The mail fields come from the same helper the e-mail test uses.
    ReadMailServer(s);

    // Only now does the shared AppSettings change. The flags below are only ever set here, never
    // cleared, so an earlier unconsumed change stays flagged.
    FServices.Settings.Assign(s);
    if (deviceChanged) FServices.Changes.DeviceChanged = true;
    if (infoChanged) FServices.Changes.StreamInfoChanged = true;
    return true;
}

// Each radio box passes its own mode, so the layout follows the click without reading TitleMode,
// which only a Save changes.
void TFSettings::UTFileClick(TObject*) {
    ShowModeTitleUpdate(0);
}

void TFSettings::UTPortClick(TObject*) {
    ShowModeTitleUpdate(1);
}

void TFSettings::UTOnlyIPClick(TObject*) {
    // Reads only the check and not the mode; the box itself is visible only in port mode.
    EHost->SetVisible(UTOnlyIP->Checked());
}

void TFSettings::CBSHowPassClick(TObject*) {
    // The edit about to show takes the other's text, so a password typed in either survives the
    // switch.
    const bool show = CBSHowPass->Checked();
    EPassView->SetVisible(show);
    EPass->SetVisible(!show);
    if (show)
        EPassView->SetText(EPass->Text());
    else
        EPass->SetText(EPassView->Text());
}

void TFSettings::EPassViewChange(TObject*) {
    // Keeps EPass in step while the plain edit is shown, since StoreSetting reads only EPass.
    EPass->SetText(EPassView->Text());
}

void TFSettings::CBAutoStartClick(TObject*) {
    // The login entry is written at the click, not on Save, so Cancel does not undo it. It is
    // skipped while filling, when the check only mirrors the entry.
    if (FFilling) return;
    WriteAutoStart(FServices.Paths, CBAutoStart->Checked());
}

void TFSettings::CBSMTPUseSSLClick(TObject*) {
    if (FFilling) return;
    // Switches to 465 with SSL and 25 without, replacing any port typed before the click. It is
    // skipped while filling so the stored port stands.
    ESMTPPort->SetValue(CBSMTPUseSSL->Checked() ? 465 : 25);
}

void TFSettings::CB_LanguageChange(TObject*) {
    // Switches the language at once, while the window is open. FFilling keeps the initial
    // selection from doing so.
    if (FFilling || FTranslating) return;
    const int index = CB_Language->ItemIndex();
    if (index < 0) return;
    // Translating rewrites texts of this window, which must not come back here.
    FTranslating = true;
    FServices.Language.SelectByIndex(index);
    TranslateForm(FServices.Language, this);
    // The skin's strings are translated only when the skin has any.
    if (SKSD->ResourceStrData()) TranslateResStrings(FServices.Language, SKSD->ResourceStrData());
    FTranslating = false;
}

void TFSettings::SBOKClick(TObject*) {
    // A refusal keeps the window open for correction.
    if (!StoreSetting()) return;
    if (!WriteSettings(FServices.Paths, FServices.Settings))
        ShowError("The settings could not be saved: " + FServices.Paths.SettingsFile()); // kept for this run
    SetModalResult(mrOk);
}

void TFSettings::SBCancelClick(TObject*) {
    // Cancel leaves active the language the combo shows, which CB_LanguageChange has already
    // switched to. The settings keep their stored language.
    if (CB_Language->ItemIndex() >= 0) FServices.Language.SelectByIndex(CB_Language->ItemIndex());
    // -1 differs from mrOk, so ShowSettings reports false.
    SetModalResult(-1);
}

// The mail server's fields, as both a confirmation and a test mail take them.
void TFSettings::ReadMailServer(TAppSettings& s) const {
    // These texts are taken untrimmed, unlike the station texts.
    s.Auth = CBSMTPAuth->Checked();
    s.SendTo = ESMTPSend->Text();
    s.Host = ESMTPHost->Text();
    s.From = ESMTPFrom->Text();
    s.User = ESMTPUser->Text();
    s.Password = ESMTPPass->Text();
    // A port typed into the file beyond the field's range shows clamped; left as it shows, the
    // port stays what the file says.
    const int port = SpinValue(ESMTPPort);
    if (port != ShownValue(ESMTPPort, s.Port)) s.Port = static_cast<std::int16_t>(port);
    s.SSL = CBSMTPUseSSL->Checked();
}

void TFSettings::SBEMailTestClick(TObject*) {
    {
        // Writes into the live settings rather than a copy, under their lock, so the test uses the
        // fields as typed without a Save. A later Cancel leaves them there.
        std::lock_guard<std::mutex> lock(FServices.Settings.Lock());
        TAppSettings& s = FServices.Settings.AppSettings;
        s.EMail = true; // stays on for the rest of the run, unsaved
        ReadMailServer(s);
    }
    // Ahead of the notifications, which keep their places; queued before the mailer is woken,
    // so that a waiting notification cannot go first.
    FServices.MailQueue.AddTest(MailTestText);
    // Without the callback, the message is only queued.
    if (FServices.MailTestStarted) FServices.MailTestStarted();
}

void TFSettings::StatusTimerTimer(TObject*) {
    // Only the test's own status: a notification's goes to the main window's status bar.
    String text;
    // TakeTestChanged yields text only when the status changed since the last take, so the label
    // is not rewritten on every tick.
    if (FServices.MailStatus.TakeTestChanged(text)) EMailRes->SetCaption(text);
}

void TFSettings::FormClose(TObject*, TCloseAction& Action) {
    // The timer stops before the window goes away.
    StatusTimer->SetEnabled(false);
    // caFree frees the window once it closes, so ShowSettings does not delete it.
    Action = caFree;
}

bool ShowSettings(TSettingsServices services) {
    // The window frees itself through FormClose, and the pointer is not used after ShowModal
    // returns.
    auto* window = new TFSettings(Application, std::move(services));
    return window->ShowModal() == mrOk;
}

} // namespace vd
