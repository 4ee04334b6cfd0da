/*
 * Builds the open-file window in code and runs its browsing. The constructor builds the tool bar
 * first, because BuildMiddle links the look-in combo made there to the file list made last. The
 * list's path, selection, double-click and key events lead to FolderChanged, ItemChanged and
 * OpenClick. FHistory keeps each distinct folder visited so that Back can step back, and a shell
 * rename listener keeps those entries and the name edit current. Closing with mrOk always follows
 * setting FResultPath.
 */
#include "skin/extra/shell/SkinOpenDlgForm.h"

#include "platform/rtl/FileUtils.h"
#include "platform/vcl/Menus.h"
#include "platform/win/WinTypes.h"
#include "skin/boxes/SkinEdit.h"
#include "skin/controls/SkinBevel.h"
#include "skin/controls/SkinButton.h"
#include "skin/controls/SkinMenuLink.h"
#include "skin/controls/SkinMenuSpeedButton.h"
#include "skin/controls/SkinPanel.h"
#include "skin/controls/SkinScrollBar.h"
#include "skin/controls/SkinStdLabel.h"
#include "skin/controls/SkinToolBar.h"
#include "skin/extra/shell/SkinDialogGlyphs.h"
#include "skin/extra/shell/SkinDialogParts.h"
#include "skin/extra/shell/SkinFileCtrl.h"
#include "skin/extra/shell/SkinOpenDialogRules.h"
#include "skin/extra/shell/SkinShellComboBox.h"
#include "skin/extra/shell/SkinShellListView.h"

namespace vd {

TskOpenDlgForm::TskOpenDlgForm(TComponent* AOwner, TskSkinData* CtrlSkinData, bool SaveMode)
    : TForm(AOwner), FSaveMode(SaveMode), FRenames([this](const ItemIdList& Old, const ItemIdList& New) {
          for (ItemIdList& visited : FHistory)
              FollowShellRename(visited, Old, New);
          // The selected file renamed: the name edit shows what Open would answer.
          const String selected = FileList ? FileList->GetSelectedPath() : String();
          if (!selected.empty() && selected == ShellNamespace().FileSystemPath(New))
              FileNameEdit->SetText(ExtractFileName(selected));
      }),
      FCtrlSkinData(CtrlSkinData) {
    SetKeyPreview(true);
    SetPosition(poScreenCenter);
    // Must come before the Build calls, because BuildBottom places its controls from ClientWidth.
    // The size is the same 450 by 290 that the dialog falls back to.
    SetClientWidth(450);
    SetClientHeight(290);
    BuildToolBar();
    BuildBottom();
    BuildMiddle();
    // Focus needs a visible window.
    OnShow = [this](TObject*) { SetActiveControl(FileNameEdit); };
}

void TskOpenDlgForm::BuildToolBar() {
    ToolBar = new TskSkinToolBar(this);
    ToolBar->SetName("ToolBar");
    ToolBar->SetParent(this);
    ToolBar->SetAlign(alTop);
    ToolBar->SetBorderStyle(bvNone);
    ToolBar->SetDefaultHeight(25);
    ToolBar->SetHeight(25);
    ToolBar->SetSkinDataName("toolpanel");

    // Left to right; each aligned control goes after the ones placed before it.
    int left = 0;
    auto place = [&](TControl* c, int width, TAlign align) {
        c->SetBounds(left, 0, width, 25);
        left += width;
        c->SetAlign(align);
        c->SetParent(ToolBar);
    };
    auto spacer = [&](const char* name, TAlign align, int width = 10) {
        auto* b = new TskSkinBevel(this);
        b->SetName(name);
        b->SetShape(bsSpacer);
        place(b, width, align);
    };
    spacer("LeftSpacer", alLeft);
    LookInLabel = new TskSkinStdLabel(this);
    LookInLabel->SetName("LookInLabel");
    LookInLabel->SetCaption(DialogText(FCtrlSkinData, "FLV_LOOKIN", "Look in: "));
    LookInLabel->SetLayout(tlCenter);
    place(LookInLabel, 60, alLeft);
    LookInLabel->SetAutoSize(true);
    spacer("LabelSpacer", alLeft, 6); // the label's text does not touch the combo

    LookInCombo = new TskSkinShellComboBox(this);
    LookInCombo->SetName("LookInCombo");
    LookInCombo->SetDropDownCount(10);
    place(LookInCombo, 190, alClient);

    // Back starts at 1000, Up at 1027, New Folder at 1054, the spacer at 1081 and the view button
    // at 1091, so their order holds while they align to the right.
    left = 1000; // the right-hand group, in order
    auto speed = [&](const char* name, const char* glyph, const char* key, const char* hint) {
        auto* b = new TskSkinSpeedButton(this);
        b->SetName(name);
        b->SetDefaultWidth(27);
        b->SetDefaultHeight(25);
        b->SetSkinDataName("toolbutton");
        TBitmap picture;
        LoadDialogGlyph(glyph, picture);
        b->SetGlyph(picture);
        b->SetHint(DialogText(FCtrlSkinData, key, hint));
        b->SetShowHint(true);
        place(b, 27, alRight);
        return b;
    };
    BackButton = speed("BackButton", "SK_BACK", "MSG_BTN_BACK_HINT", "Go To Last Folder Visited");
    BackButton->OnClick = [this](TObject*) { BackClick(); };
    UpButton = speed("UpButton", "SK_UP", "MSG_BTN_UP_HINT", "Up One Level");
    UpButton->OnClick = [this](TObject*) { UpClick(); };
    NewFolderButton = speed("NewFolderButton", "SK_NEWFOLDER", "MSG_BTN_NEWFOLDER_HINT", "Create New Folder");
    NewFolderButton->OnClick = [this](TObject*) { NewFolderClick(); };
    spacer("RightSpacer", alRight);

    ViewMenu = new TskSkinPopupMenu(this);
    ViewMenu->SetName("ViewMenu");
    struct Item {
        const char* Key;
        const char* Text;
        int Style;
    };
    const Item items[] = {{"MSG_LV_ICON", "Large icons", 0},
                          {"MSG_LV_SMALLICON", "Small icons", 1},
                          {"MSG_LV_LIST", "List", 2},
                          {"MSG_LV_DETAILS", "Details", 3}};
    // RadioItem in GroupIndex 1 makes the four items exclusive. Each lambda captures its own
    // style, and the index i equals that style.
    for (int i = 0; i < 4; ++i) {
        auto* item = new TMenuItem(this);
        item->SetCaption(DialogText(FCtrlSkinData, items[i].Key, items[i].Text));
        item->RadioItem = true;
        item->GroupIndex = 1;
        const int style = items[i].Style;
        item->OnClick = [this, style](TObject*) { SetViewStyle(style); };
        ViewMenu->Items()->Add(item);
        // SetViewStyle indexes ViewItems without checks, so it must not run before BuildToolBar
        // fills all four entries.
        ViewItems[i] = item;
    }
    ViewButton = new TskSkinMenuSpeedButton(this);
    ViewButton->SetName("ViewButton");
    ViewButton->SetDefaultWidth(37);
    ViewButton->SetDefaultHeight(25);
    ViewButton->SetSkinDataName("toolmenubutton");
    TBitmap picture;
    LoadDialogGlyph("SK_LVSTYLE", picture);
    ViewButton->SetGlyph(picture);
    ViewButton->SetHint(DialogText(FCtrlSkinData, "MSG_BTN_VIEWMENU_HINT", "View Menu"));
    ViewButton->SetShowHint(true);
    ViewButton->SetSkinPopupMenu(ViewMenu);
    place(ViewButton, 37, alRight);
}

void TskOpenDlgForm::BuildBottom() {
    BottomPanel = new TskSkinPanel(this);
    BottomPanel->SetName("BottomPanel");
    BottomPanel->SetParent(this);
    BottomPanel->SetAlign(alBottom);
    BottomPanel->SetBorderStyle(bvNone);
    BottomPanel->SetHeight(80);
    // Read once: with the client width of 450, the edit and the box are 290 wide and the buttons
    // sit at left 370. The anchors then keep them in step as the window is resized.
    const int width = ClientWidth();

    auto label = [&](const char* name, int top, const char* key, const char* text) {
        auto* l = new TskSkinStdLabel(this);
        l->SetName(name);
        l->SetCaption(DialogText(FCtrlSkinData, key, text));
        l->SetAutoSize(true);
        l->SetLeft(10);
        l->SetTop(top);
        l->SetParent(BottomPanel);
        return l;
    };
    FileNameLabel = label("FileNameLabel", 10, "MSG_FILENAME", "File name:");
    FileTypeLabel = label("FileTypeLabel", 45, "MSG_FILETYPE", "File type:");

    FileNameEdit = new TskSkinEdit(this);
    FileNameEdit->SetName("FileNameEdit");
    FileNameEdit->SetDefaultHeight(21);
    FileNameEdit->SetBounds(70, 10, width - 160, 21);
    FileNameEdit->SetAnchors(akLeft | akTop | akRight);
    FileNameEdit->SetParent(BottomPanel);
    FileNameEdit->OnKeyPress = [this](TObject*, TKeyChar& Key) { FileNameKeyPress(Key); };

    FileTypeBox = new TskSkinFilterComboBox(this);
    FileTypeBox->SetName("FileTypeBox");
    FileTypeBox->SetDefaultHeight(21);
    FileTypeBox->SetBounds(70, 45, width - 160, 21);
    FileTypeBox->SetAnchors(akLeft | akTop | akRight);
    FileTypeBox->SetParent(BottomPanel);
    FileTypeBox->OnChange = [this](TObject*) {
        // The list is created only in BuildMiddle, so a change that comes before it exists is
        // skipped.
        if (FileList) FileList->SetMask(FileTypeBox->Mask());
    };

    auto button = [&](const char* name, int top, String caption) {
        auto* b = new TskSkinButton(this);
        b->SetName(name);
        b->SetCaption(caption);
        b->SetDefaultHeight(25);
        b->SetBounds(width - 80, top, 70, 25);
        b->SetAnchors(akTop | akRight);
        b->SetTabStop(true);
        b->SetParent(BottomPanel);
        return b;
    };
    OpenButton = button("OpenButton", 10,
                        FSaveMode ? DialogText(FCtrlSkinData, "MSG_BTN_SAVE", "&Save")
                                  : DialogText(FCtrlSkinData, "MSG_BTN_OPEN", "&Open"));
    // Open has no ModalResult of its own; OpenClick decides whether the window closes.
    OpenButton->OnClick = [this](TObject*) { OpenClick(); };
    CancelButton = button("CancelButton", 45, DialogText(FCtrlSkinData, "MSG_BTN_CANCEL", "Cancel"));
    // Cancel closes with mrCancel, and Cancel = true lets the Escape key press it.
    CancelButton->ModalResult = mrCancel;
    CancelButton->Cancel = true;
}

void TskOpenDlgForm::BuildMiddle() {
    MiddlePanel = new TskSkinPanel(this);
    MiddlePanel->SetName("MiddlePanel");
    MiddlePanel->SetParent(this);
    MiddlePanel->SetAlign(alClient);
    MiddlePanel->SetBorderStyle(bvFrame);

    HScrollBar = new TskSkinScrollBar(this);
    HScrollBar->SetName("HScrollBar");
    HScrollBar->SetKind(sbHorizontal);
    HScrollBar->SetDefaultHeight(19);
    HScrollBar->SetHeight(19);
    HScrollBar->SetBothMarkerWidth(19);
    HScrollBar->SetEnabled(false);
    HScrollBar->SetSkinDataName("hscrollbar");
    HScrollBar->SetAlign(alBottom);
    HScrollBar->SetParent(MiddlePanel);

    VScrollBar = new TskSkinScrollBar(this);
    VScrollBar->SetName("VScrollBar");
    VScrollBar->SetKind(sbVertical);
    VScrollBar->SetDefaultWidth(19);
    VScrollBar->SetWidth(19);
    VScrollBar->SetEnabled(false);
    VScrollBar->SetSkinDataName("vscrollbar");
    VScrollBar->SetAlign(alRight);
    VScrollBar->SetParent(MiddlePanel);

    FileList = new TskSkinFileListView(this);
    FileList->SetName("FileList");
    FileList->SetParent(MiddlePanel);
    FileList->SetAlign(alClient);
    // Starts in list view, the same as style 2, the component's default ViewStyle.
    FileList->SetViewStyle(vsList);
    FileList->SetShowColumnHeaders(true);
    FileList->SetHScrollBar(HScrollBar);
    FileList->SetVScrollBar(VScrollBar);
    FileList->HideSelection = false;
    // Lets the look-in combo follow and steer the folder this list shows.
    LookInCombo->SetShellListView(FileList);
    FileList->OnPathChange = [this](TObject*) { FolderChanged(); };
    FileList->OnSelectItem = [this](TObject*, TListItem*, bool) { ItemChanged(); };
    FileList->OnDblClick = [this](TObject*) { ListDblClick(); };
    FileList->OnKeyDown = [this](TObject*, Word& Key, TShiftState) { ListKeyDown(Key); };
}

String TskOpenDlgForm::ListedFolder() const {
    // No folder, or a virtual folder, gives an empty path. The rules and New Folder treat an empty
    // path as "nowhere on disk".
    TskShellFolder* f = FileList->Folder();
    return f ? f->FileSystemPath() : String();
}

void TskOpenDlgForm::SetViewStyle(int Style) {
    // Style indexes this table. Any value outside 0 to 3 falls back to 2, the list view; for
    // example, 7 gives the list.
    static constexpr TViewStyle kStyles[4] = {vsIcon, vsSmallIcon, vsList, vsReport};
    if (Style < 0 || Style > 3) Style = 2;
    FileList->SetViewStyle(kStyles[Style]);
    for (int i = 0; i < 4; ++i)
        ViewItems[i]->Checked = i == Style;
}

int TskOpenDlgForm::ViewStyle() const {
    // The inverse of SetViewStyle; any view style not in the table reads as 2.
    switch (FileList->ViewStyle()) {
    case vsIcon:
        return 0;
    case vsSmallIcon:
        return 1;
    case vsReport:
        return 3;
    default:
        return 2;
    }
}

void TskOpenDlgForm::BackClick() {
    // The last entry is the folder being shown, so going back needs at least one entry before it.
    if (FHistory.size() < 2) return;
    // The flag keeps FolderChanged from recording the folder being returned to. The current entry
    // is popped only after SetFolder succeeds, and the flag is reset if SetFolder throws so that
    // later visits are recorded. Example: history A, B, C goes back to B and becomes A, B.
    FGoingBack = true;
    const ItemIdList previous = FHistory[FHistory.size() - 2];
    try {
        FileList->SetFolder(previous);
    } catch (...) {
        FGoingBack = false;
        throw;
    }
    FHistory.pop_back();
    FGoingBack = false;
}

void TskOpenDlgForm::UpClick() {
    FileList->GoUp();
}

void TskOpenDlgForm::NewFolderClick() {
    const String folder = ListedFolder();
    // A virtual folder (the computer, the desktop) has nowhere to put one.
    if (folder.empty()) return;
    const String name = JoinFileName(folder, DialogText(FCtrlSkinData, "MSG_NEWFOLDER", "New Folder"));
    // The name is fixed and carries no number, so a second click in the same folder does nothing.
    if (IsExistingFolder(name)) return;
    CreateNewFolder(name);
    // Refresh makes the new folder appear in the list.
    FileList->Refresh();
}

void TskOpenDlgForm::FolderChanged() {
    // A folder is recorded only outside Back and only when the list has one. An entry equal to the
    // last one is not added again, so showing the same folder twice keeps the history one long.
    if (!FGoingBack && FileList->Folder()) {
        const ItemIdList& now = FileList->Folder()->AbsoluteIdList();
        if (FHistory.empty() || !SameItemIdList(FHistory.back(), now)) FHistory.push_back(now);
    }
    if (FileList->Items().Count() > 0) FileList->SetItemFocused(FileList->Items().Item(0));
    FolderChangeEvent();
}

void TskOpenDlgForm::ItemChanged() {
    // When the selection clears, the name is empty and the edit keeps whatever was typed.
    const String name = ExtractFileName(FileList->GetSelectedPath());
    if (!name.empty()) FileNameEdit->SetText(name);
    FolderChangeEvent();
}

void TskOpenDlgForm::FolderChangeEvent() {
    if (OnFolderChange) OnFolderChange(this);
}

void TskOpenDlgForm::ListDblClick() {
    // Closes with the selected path as it is, without going through OpenClickResult.
    const String path = FileList->GetSelectedPath();
    if (path.empty()) return;
    FResultPath = path;
    SetModalResult(mrOk);
}

void TskOpenDlgForm::ListKeyDown(Word& Key) {
    // Enter with a selection acts as Open. Setting Key to 0 stops the list from handling the key
    // as well.
    if (Key == VK_RETURN && !FileList->GetSelectedPath().empty()) {
        Key = 0;
        OpenClick();
    }
}

void TskOpenDlgForm::FileNameKeyPress(TKeyChar& Key) {
    // Only Enter acts. Text with '*', such as "*.txt", refilters the list and leaves the dialog
    // open.
    if (Key != '\r') return;
    Key = 0;
    const String text = FileNameEdit->Text();
    if (text.find('*') != String::npos) {
        FileList->SetMask(text);
        return;
    }
    // Text with '/' that names an existing folder opens that folder. Example: "docs/" in /home/u
    // goes to /home/u/docs. A relative text counts only when the listed folder is real, and a
    // SetPath failure falls through to Open.
    if (text.find('/') != String::npos) {
        const String path = text[0] == '/' ? text : JoinFileName(ListedFolder(), text);
        if ((text[0] == '/' || !ListedFolder().empty()) && IsExistingFolder(path)) {
            try {
                FileList->SetPath(path);
                return;
            } catch (const EskShellError&) {
            }
        }
    }
    OpenClick();
}

void TskOpenDlgForm::OpenClick() {
    // Gathers the edit, the selection and the listed folder so that OpenClickResult can decide
    // without touching the window.
    TOpenClickState state;
    state.CheckExists = CheckExists;
    state.SaveMode = FSaveMode;
    state.Typed = FileNameEdit->Text();
    state.Selected = FileList->GetSelectedPath();
    state.Folder = ListedFolder();
    const auto result = OpenClickResult(state);
    if (!result) {
        // A refused Open clears any earlier path, so a later close cannot read a stale path.
        FResultPath.clear();
        return;
    }
    FResultPath = *result;
    SetModalResult(mrOk);
}

} // namespace vd
