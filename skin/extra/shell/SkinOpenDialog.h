#pragma once
// The open-file dialog: a framed modal window built each time it is shown, with the look-in
// folder combo, Back, Up, New Folder and the view menu, the shell file list, the file name edit,
// the file-type box and Open and Cancel. The component keeps the window's size, the view style
// and the chosen file type between showings.
#include "platform/rtl/StringList.h"
#include "skin/extra/shell/SkinShellDialog.h"

namespace vd {

class TskOpenDlgForm;

class TskSkinOpenDialog : public TskSkinShellDialog {
public:
    explicit TskSkinOpenDialog(TComponent* AOwner);

    // DialogWidth and DialogHeight 0 or less: 450 by 290.
    String DefaultExt;
    // When the listed folder or the selection changes.
    TNotifyEvent OnFolderChange;
    bool CheckFileExists = true;
    bool MultiSelection = false;
    String LVHeaderSkinDataName = "resizebutton";
    // After OK chose a file.
    TNotifyEvent OnFileSelected;
    String InitialDir;
    String Filter = "All files|*.*";
    const String& FileName() const { return FFileName; }
    // Also fills the shown window's file name edit.
    void SetFileName(const String& Value);
    // 1-based.
    int FilterIndex = 1;
    bool CtrlAlphaBlend = false, CtrlAlphaBlendAnimation = false;
    Byte CtrlAlphaBlendValue = 225;
    // The paths of every selected file after OK.
    const TStringList& Files() const { return FFiles; }
    // Save mode: Save in place of Open, a typed name needs not exist.
    bool SaveMode = false;
    // 0 large icons, 1 small icons, 2 list, 3 details.
    int ViewStyle = 2;

    // Shows the window modally; true when it was closed with OK (FileName then holds the file).
    bool ShowOpenForm();
    // The window while ShowOpenForm runs.
    TskOpenDlgForm* DialogForm() const { return FForm; }

    bool SetProperty(const String& name, const TPropValue& value) override;

private:
    String FFileName;
    TStringList FFiles;
    TskOpenDlgForm* FForm = nullptr;
};

} // namespace vd
