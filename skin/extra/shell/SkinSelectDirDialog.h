#pragma once
// The select-folder dialog: a framed modal window built each time it is shown, with the folder
// tree, an optional tool bar (path edit and new-folder button) and OK and Cancel. The component
// keeps the chosen folder and the window's size between showings. OK stays disabled while the
// selected folder has no file-system path (the computer, the desktop), so the answer is always
// a real folder.
#include "skin/extra/shell/SkinShellDialog.h"

namespace vd {

class TskSelDirDlgForm;

class TskSkinSelectDirectoryDialog : public TskSkinShellDialog {
public:
    explicit TskSkinSelectDirectoryDialog(TComponent* AOwner);

    // DialogWidth and DialogHeight 0 or less: 280.
    // In: the folder to start at; out: the chosen folder.
    String Directory;
    bool ShowToolBar = false;
    // After OK chose a folder.
    TNotifyEvent OnFolderSelected;

    // Shows the window modally; true when OK closed it (Directory then holds the folder).
    bool ShowSelectForm();
    // The window while ShowSelectForm runs.
    TskSelDirDlgForm* DialogForm() const { return FForm; }

    bool SetProperty(const String& name, const TPropValue& value) override;

private:
    TskSelDirDlgForm* FForm = nullptr;
};

} // namespace vd
