/*
 * Runs the plug-in chooser: the dialog builds itself from the "Fr_Filters" form resource, then
 * translates and fills itself from the settings and the plug-in host. Changing the folder rescans
 * it through the host. Adding a plug-in loads it at once, and removing one unloads it once no
 * entry of that name is left. The folder edit stays disabled while any plug-in is in use. OK
 * copies the folder and the in-use list into the settings under their lock and writes them to the
 * settings file; the window frees itself when closed.
 */
#include "app/ui/plugins/PluginsWindow.h"

#include "app/core/ConsoleSettings.h"
#include "app/core/Language.h"
#include "app/core/ProgramPaths.h"
#include "app/core/SettingsFile.h"
#include "app/plugins/VDPlugIns.h"
#include "app/ui/AppSkin.h"
#include "app/ui/FormEvents.h"
#include "app/ui/FormResource.h"
#include "app/ui/Translation.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Application.h"
#include "skin/boxes/SkinEdit.h"
#include "skin/boxes/SkinListBox.h"
#include "skin/controls/SkinPanel.h"
#include "skin/controls/SkinSpeedButton.h"
#include "skin/controls/SkinStdLabel.h"
#include "skin/extra/dialogs/SkinMessage.h"
#include "skin/extra/shell/SkinDialogEdits.h"
#include "skin/extra/shell/SkinSelectDirDialog.h"
#include "skin/form/frame/SkinForm.h"

#include <algorithm>

namespace vd {

namespace {

void AssignLines(TStrings& target, const TStrings& lines) {
    target.Assign(lines);
}

// Clears and refills between BeginUpdate and EndUpdate, so the list box redraws once rather than
// once per line.
void AssignLines(TStrings& target, const std::vector<String>& lines) {
    target.BeginUpdate();
    target.Clear();
    for (const String& line : lines)
        target.Add(line);
    target.EndUpdate();
}

// Case-sensitive, unlike the SameText check that guards adding.
bool HasExactName(const TStrings& lines, const String& name) {
    for (int i = 0; i < lines.Count(); ++i)
        if (lines[i] == name) return true;
    return false;
}

} // namespace

TFr_Filters::TFr_Filters(TComponent* AOwner, const TLanguage& language, TConsoleSettings& settings,
                         const TProgramPaths& paths, TPluginHost& plugins, TskSkinData* skin)
    : TForm(AOwner), FLanguage(language), FSettings(settings), FPaths(paths), FPlugins(plugins), FSkin(skin) {
    SetName("Fr_Filters"); // the language file's section
    // The handlers are bound by name before the resource is read, so that the resource can attach
    // each event it names as it creates the components.
    TFormEvents events;
    events.Notify("DEPluginsChange", this, &TFr_Filters::DEPluginsChange);
    events.Notify("SBFilterAddClick", this, &TFr_Filters::SBFilterAddClick);
    events.Notify("SBFilterDelClick", this, &TFr_Filters::SBFilterDelClick);
    events.Notify("LBUsePluginDblClick", this, &TFr_Filters::LBUsePluginDblClick);
    events.Notify("SBOkClick", this, &TFr_Filters::SBOkClick);
    events.Notify("PanCResize", this, &TFr_Filters::PanCResize);
    events.Notify("PanTResize", this, &TFr_Filters::PanTResize);
    events.Close("FormClose", [this](TObject* sender, TCloseAction& action) { FormClose(sender, action); });
    ReadFormResource(this, "Fr_Filters", events.Binder());
    skSkinForm1 = FormComponent<TskSkinForm>(this, "skSkinForm1");
    PanMsg = FormComponent<TskSkinPanel>(this, "PanMsg");
    Lab_Warning = FormComponent<TskSkinStdLabel>(this, "Lab_Warning");
    PanTC = FormComponent<TskSkinPanel>(this, "PanTC");
    PanT = FormComponent<TskSkinPanel>(this, "PanT");
    Lab_Path = FormComponent<TskSkinStdLabel>(this, "Lab_Path");
    DEPlugins = FormComponent<TskSkinDirectoryEdit>(this, "DEPlugins");
    PanL = FormComponent<TskSkinPanel>(this, "PanL");
    LBPlugin = FormComponent<TskSkinListBox>(this, "LBPlugin");
    PanC = FormComponent<TskSkinPanel>(this, "PanC");
    SBFilterAdd = FormComponent<TskSkinSpeedButton>(this, "SBFilterAdd");
    SBFilterDel = FormComponent<TskSkinSpeedButton>(this, "SBFilterDel");
    SBOk = FormComponent<TskSkinSpeedButton>(this, "SBOk");
    PanUse = FormComponent<TskSkinPanel>(this, "PanUse");
    LBUsePlugin = FormComponent<TskSkinListBox>(this, "LBUsePlugin");
    // With no skin data, the window and its folder dialog keep their default look.
    if (FSkin) {
        AssignSkinData(this, FSkin);
        DEPlugins->SetDlgSkinData(FSkin);
        DEPlugins->SetDlgCtrlSkinData(FSkin);
    }
    HandleNeeded(); // the client size depends on the frame the window gets
    SetClientWidth(488);
    SetClientHeight(565);
    FormCreate(this);
}

void TFr_Filters::FormCreate(TObject*) {
    TranslateForm(FLanguage, this);
    if (const String title = FLanguage.GetDialogText("SelectFolder"); !title.empty())
        DEPlugins->Dialog()->SetTitle(title);
    FillParm();
}

void TFr_Filters::FillParm() {
    // The warning panel shows for any sample rate other than 44100, e.g. 48000.
    PanMsg->SetVisible(FSettings.AppSettings.Sample != 44100);
    DEPlugins->SetText(FSettings.AppSettings.Path); // scans the folder through DEPluginsChange
    AssignLines(LBPlugin->Items(), FPlugins.AvailablePlugins());
    AssignLines(LBUsePlugin->Items(), FSettings.PluginFiles);
}

String TFr_Filters::PluginFolder() const {
    String folder = DEPlugins->Text();
    // No folder is no folder: a slash alone would scan and load from the root.
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

void TFr_Filters::DEPluginsChange(TObject*) {
    FPlugins.ScanPlugins(PluginFolder());
    AssignLines(LBPlugin->Items(), FPlugins.AvailablePlugins());
}

void TFr_Filters::SBFilterAddClick(TObject*) {
    const int selected = LBPlugin->ItemIndex();
    // Nothing is selected (-1) or the index is stale: no change.
    if (selected < 0 || selected >= LBPlugin->Items().Count()) return;
    const String name = LBPlugin->Items()[selected];
    TStrings& inUse = LBUsePlugin->Items();
    // Duplicates are compared without case, so "Echo" is not added next to "echo".
    for (int i = 0; i < inUse.Count(); ++i)
        if (SameText(inUse[i], name)) return;
    inUse.Add(name);
    // One that fails to load is listed all the same, so that Save keeps it; the user is told.
    if (!FPlugins.LoadPlugin(PluginFolder(), name)) ReportNotRunning(PluginFolder() + name);
    // Any plug-in now in use locks the folder, since the loaded plug-ins came from it.
    CheckChangePath();
}

void TFr_Filters::ReportNotRunning(const String& file) {
    const String message = FLanguage.GetMessage("PlugErrorLoad");
    // Falls back to an English text when the language file has no "PlugErrorLoad" entry; the file
    // name is appended after a space.
    const String text = (message.empty() ? String("Can't load the plugin") : message) + " " + file;
    // The log is told first; the box then waits for the user.
    if (OnLog) OnLog(text);
    ShowError(text);
}

void TFr_Filters::ShowError(const String& text) {
    TskSkinMessage box(nullptr);
    box.SetSkinData(FSkin);
    box.SetCtrlSkinData(FSkin);
    box.ShowMessageDialog(text, skmtError, SkBtn(skmbOK), 0);
}

void TFr_Filters::SBFilterDelClick(TObject*) {
    TStrings& inUse = LBUsePlugin->Items();
    const int selected = LBUsePlugin->ItemIndex();
    if (selected < 0 || selected >= inUse.Count()) return;
    const String name = inUse[selected];
    // The entry is removed before the name check, so the check sees only the entries that remain.
    inUse.Delete(selected);
    // Entries find their plug-in by name; the record goes with the last entry of that name.
    if (!HasExactName(inUse, name)) FPlugins.UnloadPluginByName(name);
    CheckChangePath();
}

void TFr_Filters::LBUsePluginDblClick(TObject*) {
    const int selected = LBUsePlugin->ItemIndex();
    if (selected < 0 || selected >= LBUsePlugin->Items().Count()) return;
    FPlugins.ConfigurePluginByName(LBUsePlugin->Items()[selected]);
}

// Deleting the last entry enables the folder edit again.
void TFr_Filters::CheckChangePath() {
    DEPlugins->SetEnabled(LBUsePlugin->Items().Count() == 0);
}

void TFr_Filters::ApplyFilters() {
    // Stores the edit's text as typed, without the trailing '/' that PluginFolder adds.
    FSettings.AppSettings.Path = DEPlugins->Text();
    FSettings.PluginFiles.clear();
    const TStrings& inUse = LBUsePlugin->Items();
    for (int i = 0; i < inUse.Count(); ++i)
        FSettings.PluginFiles.push_back(inUse[i]);
}

void TFr_Filters::SBOkClick(TObject*) {
    {
        // Only the in-memory copy is changed under the lock; the file write that follows runs
        // outside it.
        std::lock_guard<std::mutex> lock(FSettings.Lock());
        ApplyFilters();
    }
    if (!WritePlugins(FPaths, FSettings))
        ShowError("The settings could not be saved: " + FPaths.SettingsFile());
    // The dialog closes with mrOk even when the write failed; the settings in memory already hold
    // the new list.
    SetModalResult(mrOk);
}

void TFr_Filters::PanCResize(TObject*) {
    // The buttons are centred across the panel and stacked by eighths of its height: at a client
    // height of 160, eighth is 20, so Add sits at top 40 and Delete at top 60.
    const int left = (PanC->ClientWidth() - SBFilterAdd->Width()) / 2;
    const int eighth = PanC->ClientHeight() / 8;
    SBFilterAdd->SetLeft(left);
    SBFilterAdd->SetTop(2 * eighth);
    SBFilterDel->SetLeft(left);
    SBFilterDel->SetTop(2 * eighth + eighth);
}

void TFr_Filters::PanTResize(TObject*) {
    // Keeps a 4-pixel right margin and never goes below zero on a narrow panel.
    DEPlugins->SetWidth(std::max(0, PanT->ClientWidth() - DEPlugins->Left() - 4));
}

void TFr_Filters::FormClose(TObject*, TCloseAction& Action) {
    // caFree makes the window free itself on close, so ShowPluginsWindow never deletes it.
    Action = caFree;
}

void ShowPluginsWindow(const TLanguage& language, TConsoleSettings& settings, const TProgramPaths& paths,
                       TPluginHost& plugins, TskSkinData* skin, TPluginLog log) {
    auto* window = new TFr_Filters(Application, language, settings, paths, plugins, skin);
    // OnLog is set before ShowModal because load failures can be reported from the first add.
    window->OnLog = std::move(log);
    window->ShowModal();
}

} // namespace vd
