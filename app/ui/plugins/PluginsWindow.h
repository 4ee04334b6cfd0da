#pragma once
// The plug-in chooser: the plug-in folder, the plug-ins found there and the ones in use in chain
// order. Adding and removing act on the running chain at once; Save writes the folder and the
// list into the settings file.
#include "app/core/ProgramPaths.h"
#include "platform/rtl/String.h"
#include "platform/vcl/Form.h"
#include "skin/controls/Forward.h"

#include <functional>

namespace vd {

class TConsoleSettings;
class TLanguage;
class TPluginHost;
class TskSkinData;
class TskSkinDirectoryEdit;
class TskSkinForm;
class TskSkinListBox;

// Where the window reports what the user must know beyond it: the main log.
using TPluginLog = std::function<void(const String& text)>;

class TFr_Filters : public TForm {
public:
    // The language translates the window and gives its messages; Save stores the folder and the
    // plug-ins in use into the settings and writes them to the file.
    // OK writes the plug-ins to the settings file of paths. Adding and removing load and unload in
    // the console's plug-in host.
    TFr_Filters(TComponent* AOwner, const TLanguage& language, TConsoleSettings& settings,
                const TProgramPaths& paths, TPluginHost& plugins, TskSkinData* skin);

    TPluginLog OnLog;

    TskSkinForm* skSkinForm1 = nullptr;
    TskSkinPanel* PanMsg = nullptr;
    TskSkinStdLabel* Lab_Warning = nullptr;
    TskSkinPanel* PanTC = nullptr;
    TskSkinPanel* PanT = nullptr;
    TskSkinStdLabel* Lab_Path = nullptr;
    TskSkinDirectoryEdit* DEPlugins = nullptr;
    TskSkinPanel* PanL = nullptr;
    TskSkinListBox* LBPlugin = nullptr;
    TskSkinPanel* PanC = nullptr;
    TskSkinSpeedButton* SBFilterAdd = nullptr;
    TskSkinSpeedButton* SBFilterDel = nullptr;
    TskSkinSpeedButton* SBOk = nullptr;
    TskSkinPanel* PanUse = nullptr;
    TskSkinListBox* LBUsePlugin = nullptr;

    void FormCreate(TObject* Sender);
    void FillParm();
    void CheckChangePath();
    void ApplyFilters();
    // The folder as the plug-in host wants it: with a trailing '/'.
    String PluginFolder() const;

    void DEPluginsChange(TObject* Sender);
    void SBFilterAddClick(TObject* Sender);
    void SBFilterDelClick(TObject* Sender);
    void LBUsePluginDblClick(TObject* Sender);
    void SBOkClick(TObject* Sender);
    void PanCResize(TObject* Sender);
    void PanTResize(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);

private:
    // A plug-in that stays in the list without running: said in the log and in a box here.
    void ReportNotRunning(const String& file);
    void ShowError(const String& text);

    const TLanguage& FLanguage;
    TConsoleSettings& FSettings;
    const TProgramPaths FPaths;
    TPluginHost& FPlugins;
    TskSkinData* FSkin; // the main window's; nullptr leaves the window and its boxes unskinned
};

// Shows the chooser modally; `log` gets the lines for the main log.
void ShowPluginsWindow(const TLanguage& language, TConsoleSettings& settings, const TProgramPaths& paths,
                       TPluginHost& plugins, TskSkinData* skin, TPluginLog log = {});

} // namespace vd
