// Every published property of the grids, the message box, the dialogs and the shell controls
// reads from a form resource.
#include "ShellDialogFixture.h"
#include "platform/vcl/FormReader.h"
#include "platform/vcl/StdCtrls/Edit.h"
#include "skin/controls/SkinControlsClasses.h"
#include "skin/controls/SkinScrollBar.h"
#include "skin/core/SkinData.h"
#include "skin/core/SkinProperties.h"
#include "skin/extra/dialogs/SkinDialogClasses.h"
#include "skin/extra/dialogs/SkinInputDialog.h"
#include "skin/extra/dialogs/SkinMessage.h"
#include "skin/extra/dialogs/SkinProgressDialog.h"
#include "skin/extra/grids/SkinDrawGrid.h"
#include "skin/extra/shell/SkinDialogEdits.h"
#include "skin/extra/shell/SkinFileCtrl.h"
#include "skin/extra/shell/SkinOpenDialog.h"
#include "skin/extra/shell/SkinSelectDirDialog.h"
#include "skin/extra/shell/SkinShellClasses.h"
#include "skin/extra/shell/SkinShellComboBox.h"
#include "skin/extra/shell/SkinShellListView.h"
#include "skin/extra/shell/SkinShellNotifier.h"
#include "skin/extra/shell/SkinShellTreeView.h"
#include "tests/support/PublishedProperties.h"

#include <string>
#include <vector>

namespace vd::test {
namespace {

// Reads property lines into real forms: every class group is registered before each test, and Read
// gives each text a form that already holds the components the rows refer to by name.
class ExtraPublished : public ShellDialogTest {
protected:
    // Registration runs in every SetUp, since a resource naming a class can be read only once that
    // class is registered.
    void SetUp() override {
        // The shell fixture's own setup runs before the registrations.
        ShellDialogTest::SetUp();
        // Core classes come first, among them TskSkinData for the Skin component Read declares.
        RegisterSkinCoreClasses();
        RegisterSkinControlsClasses();
        RegisterSkinGridClasses();
        RegisterSkinDialogClasses();
        RegisterSkinShellClasses();
    }

    // A form with the components the properties refer to, then the text read into it.
    TForm* Read(const std::string& objects) {
        // Declares first every component a row refers to, so a reference such as "HScrollBar = SB"
        // finds the TskSkinScrollBar named SB and "FileList = Files" the file list box; the rows'
        // objects follow these seven.
        return ReadTestForm("  object Skin: TskSkinData\n  end\n"
                            "  object SB: TskSkinScrollBar\n  end\n"
                            "  object ED: TEdit\n  end\n"
                            "  object Tree: TskSkinDirTreeView\n  end\n"
                            "  object List: TskSkinFileListView\n  end\n"
                            "  object Combo: TskSkinShellComboBox\n  end\n"
                            "  object Files: TskSkinFileListBox\n  end\n" +
                            objects);
    }
};

using Grid = TskSkinCustomGrid;
using Message = TskSkinMessage;
using Progress = TskSkinProgressDialog;
using Input = TskSkinInputDialog;
using Framed = TskSkinFramedDialog;
using Dialog = TskSkinDialogComponent;
using Tree = TskCustomShellTreeView;
using List = TskCustomShellListView;
using Combo = TskCustomShellComboBox;
using Notifier = TskCustomShellChangeNotifier;
using SelectDir = TskSkinSelectDirectoryDialog;
using Open = TskSkinOpenDialog;
using DirEdit = TskSkinDirectoryEdit;
using FileEdit = TskSkinFileEdit;
using FileList = TskSkinFileListBox;
using Filter = TskSkinFilterComboBox;

// Rows for what each of the three dialog components shares.
void AddDialogRows(std::vector<TPublished>& rows, const char* cls) {
    // Appends nine rows for the given class, checked through the accessors of
    // TskSkinDialogComponent, so one set of rows serves each class built on it; the fonts are
    // checked property by property, Name and then Height.
    rows.insert(rows.end(), {
                                {cls, "AlphaBlend = True", Is(&Dialog::AlphaBlend, true)},
                                {cls, "AlphaBlendAnimation = True", Is(&Dialog::AlphaBlendAnimation, true)},
                                {cls, "AlphaBlendValue = 150", Is(&Dialog::AlphaBlendValue, Byte(150))},
                                {cls, "SkinData = Skin", Names(&Dialog::SkinData, "Skin")},
                                {cls, "CtrlSkinData = Skin", Names(&Dialog::CtrlSkinData, "Skin")},
                                {cls, "ButtonSkinDataName = 'x'", Is(&Dialog::ButtonSkinDataName, "x")},
                                {cls, "DefaultButtonFont.Name = 'Serif'",
                                 FontIs(&Dialog::DefaultButtonFont, &TFont::Name, "Serif")},
                                {cls, "DefaultButtonFont.Height = 20",
                                 FontIs(&Dialog::DefaultButtonFont, &TFont::Height, 20)},
                                {cls, "UseSkinFont = False", Is(&Dialog::UseSkinFont, false)},
                            });
}

// Each row names the concrete class to read, one property line as it appears in a resource, and
// the check on the object read; the accessor may sit on a base class, as TskSkinStringGrid is read
// but checked through TskSkinCustomGrid. Home feeds the Root rows, so each root names the
// fixture's folder.
std::vector<TPublished> PublishedRows(const std::string& home) {
    // List values are read by index from zero: ColWidths = (10 20 30 40 50) gives column 2 a width
    // of 30, and RowHeights = (11 21 31 41 51) gives row 3 a height of 41. Set values differ by
    // kind: ObjectTypes and NotifyFilters shift 1 by each enum value, while FileType or's
    // skftHidden and skftDirectory as they are. The grid's bsNone in the resource is checked as
    // gbsNone.
    std::vector<TPublished> rows{
        {"TskSkinStringGrid", "ColCount = 7", Is(&Grid::ColCount, 7)},
        {"TskSkinStringGrid", "RowCount = 9", Is(&Grid::RowCount, 9)},
        {"TskSkinStringGrid", "FixedCols = 2", Is(&Grid::FixedCols, 2)},
        {"TskSkinStringGrid", "FixedRows = 0", Is(&Grid::FixedRows, 0)},
        {"TskSkinStringGrid", "DefaultColWidth = 40", Is(&Grid::DefaultColWidth, 40)},
        {"TskSkinStringGrid", "DefaultRowHeight = 30", Is(&Grid::DefaultRowHeight, 30)},
        {"TskSkinStringGrid", "DefaultCellHeight = 30", Is(&Grid::DefaultCellHeight, 30)},
        {"TskSkinStringGrid", "GridLineWidth = 2", Is(&Grid::GridLineWidth, 2)},
        {"TskSkinStringGrid", "Options = [goRowSelect]", Is(&Grid::Options, TGridOptions(goRowSelect))},
        {"TskSkinStringGrid", "UseSkinFont = False", Is(&Grid::UseSkinFont, false)},
        {"TskSkinStringGrid", "UseSkinCellHeight = False", Is(&Grid::UseSkinCellHeight, false)},
        {"TskSkinStringGrid", "DefaultDrawing = False", Is(&Grid::DefaultDrawing, false)},
        {"TskSkinStringGrid", "BorderStyle = bsNone", Is(&Grid::BorderStyle, gbsNone)},
        {"TskSkinStringGrid", "GridLineColor = clRed", Is(&Grid::GridLineColor, clRed)},
        {"TskSkinStringGrid", "FixedColor = clRed", Is(&Grid::FixedColor, clRed)},
        {"TskSkinStringGrid", "SkinDataName = 'x'", Is(&TskSkinControl::SkinDataName, "x")},
        {"TskSkinStringGrid", "HScrollBar = SB", Names(&Grid::HScrollBar, "SB")},
        {"TskSkinDrawGrid", "VScrollBar = SB", Names(&Grid::VScrollBar, "SB")},
        {"TskSkinDrawGrid", "ColWidths = (10 20 30 40 50)",
         IsBy<Grid>([](Grid& g) { return g.GetColWidths(2); }, 30)},
        {"TskSkinDrawGrid", "RowHeights = (11 21 31 41 51)",
         IsBy<Grid>([](Grid& g) { return g.GetRowHeights(3); }, 41)},
        {"TskSkinMessage", "ShowAgainFlag = True", Is(&Message::ShowAgainFlag, true)},
        {"TskSkinMessage", "ShowAgainFlagValue = True", Is(&Message::ShowAgainFlagValue, true)},
        {"TskSkinMessage", "MessageLabelSkinDataName = 'x'", Is(&Message::MessageLabelSkinDataName, "x")},
        {"TskSkinMessage", "DefaultFont.Name = 'Serif'",
         FontIs(&Message::DefaultFont, &TFont::Name, "Serif")},
        {"TskSkinMessage", "DefaultFont.Height = 20", FontIs(&Message::DefaultFont, &TFont::Height, 20)},
        {"TskSkinMessage", "DefaultFont.Style = [fsBold]",
         FontIs(&Message::DefaultFont, &TFont::Style, TFontStyles(fsBold))},
        {"TskSkinMessage", "DefaultFont.Color = clRed", FontIs(&Message::DefaultFont, &TFont::Color, clRed)},
        {"TskSkinProgressDialog", "ShowType = stModal", Is(&Progress::ShowType, stModal)},
        {"TskSkinProgressDialog", "ShowCancelButton = False", Is(&Progress::ShowCancelButton, false)},
        {"TskSkinProgressDialog", "ShowCloseButton = False", Is(&Progress::ShowCloseButton, false)},
        {"TskSkinProgressDialog", "Caption = 'c'", Is(&Progress::Caption, "c")},
        {"TskSkinProgressDialog", "LabelCaption = 'l'", Is(&Progress::LabelCaption, "l")},
        {"TskSkinProgressDialog", "ShowPercent = False", Is(&Progress::ShowPercent, false)},
        {"TskSkinProgressDialog", "MinValue = 5", Is(&Progress::MinValue, 5)},
        {"TskSkinProgressDialog", "MaxValue = 50", Is(&Progress::MaxValue, 50)},
        {"TskSkinProgressDialog", "Value = 30", Is(&Progress::Value, 30)},
        {"TskSkinProgressDialog", "LabelSkinDataName = 'x'", Is(&Framed::LabelSkinDataName, "x")},
        {"TskSkinProgressDialog", "GaugeSkinDataName = 'x'", Is(&Progress::GaugeSkinDataName, "x")},
        {"TskSkinProgressDialog", "DefaultLabelFont.Name = 'Serif'",
         FontIs(&Framed::DefaultLabelFont, &TFont::Name, "Serif")},
        {"TskSkinProgressDialog", "DefaultGaugeFont.Name = 'Serif'",
         FontIs(&Progress::DefaultGaugeFont, &TFont::Name, "Serif")},
        {"TskSkinProgressDialog", "DefaultGaugeFont.Height = 20",
         FontIs(&Progress::DefaultGaugeFont, &TFont::Height, 20)},
        {"TskSkinInputDialog", "LabelSkinDataName = 'x'", Is(&Framed::LabelSkinDataName, "x")},
        {"TskSkinInputDialog", "EditSkinDataName = 'x'", Is(&Input::EditSkinDataName, "x")},
        {"TskSkinInputDialog", "DefaultLabelFont.Height = 20",
         FontIs(&Framed::DefaultLabelFont, &TFont::Height, 20)},
        {"TskSkinInputDialog", "DefaultEditFont.Name = 'Serif'",
         FontIs(&Input::DefaultEditFont, &TFont::Name, "Serif")},
        {"TskSkinDirTreeView", "Root = '" + home + "'", Is(&Tree::Root, home)},
        {"TskSkinDirTreeView", "ObjectTypes = [otFolders, otHidden]",
         Is(&Tree::ObjectTypes, TShellObjectTypes((1u << otFolders) | (1u << otHidden)))},
        {"TskSkinDirTreeView", "AutoContextMenus = False", Is(&Tree::AutoContextMenus, false)},
        {"TskSkinDirTreeView", "UseShellImages = False", Is(&Tree::UseShellImages, false)},
        {"TskSkinDirTreeView", "AutoRefresh = True", Is(&Tree::AutoRefresh, true)},
        {"TskSkinDirTreeView", "ShellComboBox = Combo", Names(&Tree::ShellComboBox, "Combo")},
        {"TskSkinDirTreeView", "ShellListView = List", Names(&Tree::ShellListView, "List")},
        {"TskSkinFileListView", "Root = '" + home + "'", Is(&List::Root, home)},
        {"TskSkinFileListView", "Mask = '*.txt'", Is(&List::Mask, "*.txt")},
        {"TskSkinFileListView", "ObjectTypes = [otFolders]",
         Is(&List::ObjectTypes, TShellObjectTypes(1u << otFolders))},
        {"TskSkinFileListView", "Sorted = False", Is(&List::Sorted, false)},
        {"TskSkinFileListView", "AutoRefresh = True", Is(&List::AutoRefresh, true)},
        {"TskSkinFileListView", "AutoNavigate = False", Is(&List::AutoNavigate, false)},
        {"TskSkinFileListView", "AutoContextMenus = False", Is(&List::AutoContextMenus, false)},
        {"TskSkinFileListView", "ShellComboBox = Combo", Names(&List::ShellComboBox, "Combo")},
        {"TskSkinFileListView", "ShellTreeView = Tree", Names(&List::ShellTreeView, "Tree")},
        {"TskSkinFileListView", "HeaderSkinDataName = 'x'", Is(&List::HeaderSkinDataName, "x")},
        {"TskSkinFileListView", "SkinData = Skin", Names(&List::SkinData, "Skin")},
        {"TskSkinFileListView", "VScrollBar = SB", Names(&List::VScrollBar, "SB")},
        {"TskSkinFileListView", "ViewStyle = vsReport", Is(&List::ViewStyle, vsReport)},
        {"TskSkinShellComboBox", "Root = '" + home + "'", Is(&Combo::Root, home)},
        {"TskSkinShellComboBox", "ObjectTypes = [otFolders, otNonFolders]",
         Is(&Combo::ObjectTypes, TShellObjectTypes((1u << otFolders) | (1u << otNonFolders)))},
        {"TskSkinShellComboBox", "UseShellImages = False", Is(&Combo::UseShellImages, false)},
        {"TskSkinShellComboBox", "ShellTreeView = Tree", Names(&Combo::ShellTreeView, "Tree")},
        {"TskSkinShellComboBox", "ShellListView = List", Names(&Combo::ShellListView, "List")},
        {"TskShellChangeNotifier", "Root = '" + home + "'", Is(&Notifier::Root, home)},
        {"TskShellChangeNotifier", "WatchSubTree = False", Is(&Notifier::WatchSubTree, false)},
        {"TskShellChangeNotifier", "NotifyFilters = [nfSizeChange]",
         Is(&Notifier::NotifyFilters, TNotifyFilters(1u << nfSizeChange))},
        {"TskSkinFileListBox", "Mask = '*.txt'", Is(&FileList::Mask, "*.txt")},
        {"TskSkinFileListBox", "FileType = [skftHidden, skftDirectory]",
         Is(&FileList::FileType, TskFileType(skftHidden | skftDirectory))},
        {"TskSkinFileListBox", "FileEdit = ED", Names(&FileList::FileEdit, "ED")},
        {"TskSkinFilterComboBox", "Filter = 'Text|*.txt'", Is(&Filter::Filter, "Text|*.txt")},
        {"TskSkinFilterComboBox", "FileList = Files", Names(&Filter::FileList, "Files")},
        {"TskSkinSelectDirectoryDialog", "Title = 't'", Is(&SelectDir::Title, "t")},
        {"TskSkinSelectDirectoryDialog", "Directory = '/tmp'", Is(&SelectDir::Directory, "/tmp")},
        {"TskSkinSelectDirectoryDialog", "DialogWidth = 300", Is(&SelectDir::DialogWidth, 300)},
        {"TskSkinSelectDirectoryDialog", "DialogHeight = 300", Is(&SelectDir::DialogHeight, 300)},
        {"TskSkinSelectDirectoryDialog", "DialogMinWidth = 200", Is(&SelectDir::DialogMinWidth, 200)},
        {"TskSkinSelectDirectoryDialog", "DialogMinHeight = 200", Is(&SelectDir::DialogMinHeight, 200)},
        {"TskSkinSelectDirectoryDialog", "ShowToolBar = True", Is(&SelectDir::ShowToolBar, true)},
        {"TskSkinSelectDirectoryDialog", "AlphaBlend = True", Is(&SelectDir::AlphaBlend, true)},
        {"TskSkinSelectDirectoryDialog", "AlphaBlendAnimation = True",
         Is(&SelectDir::AlphaBlendAnimation, true)},
        {"TskSkinSelectDirectoryDialog", "AlphaBlendValue = 150", Is(&SelectDir::AlphaBlendValue, Byte(150))},
        {"TskSkinSelectDirectoryDialog", "DefaultFont.Name = 'Serif'",
         FontIs(&SelectDir::DefaultFont, &TFont::Name, "Serif")},
        {"TskSkinSelectDirectoryDialog", "SkinData = Skin", Names(&SelectDir::SkinData, "Skin")},
        {"TskSkinSelectDirectoryDialog", "CtrlSkinData = Skin", Names(&SelectDir::CtrlSkinData, "Skin")},
        {"TskSkinOpenDialog", "Title = 't'", Is(&Open::Title, "t")},
        {"TskSkinOpenDialog", "Filter = 'Text|*.txt'", Is(&Open::Filter, "Text|*.txt")},
        {"TskSkinOpenDialog", "InitialDir = '/tmp'", Is(&Open::InitialDir, "/tmp")},
        {"TskSkinOpenDialog", "FileName = 'a.txt'", Is(&Open::FileName, "a.txt")},
        {"TskSkinOpenDialog", "FilterIndex = 2", Is(&Open::FilterIndex, 2)},
        {"TskSkinOpenDialog", "DefaultExt = 'txt'", Is(&Open::DefaultExt, "txt")},
        {"TskSkinOpenDialog", "CheckFileExists = False", Is(&Open::CheckFileExists, false)},
        {"TskSkinOpenDialog", "MultiSelection = True", Is(&Open::MultiSelection, true)},
        {"TskSkinOpenDialog", "LVHeaderSkinDataName = 'x'", Is(&Open::LVHeaderSkinDataName, "x")},
        {"TskSkinOpenDialog", "DialogWidth = 300", Is(&Open::DialogWidth, 300)},
        {"TskSkinOpenDialog", "DialogHeight = 300", Is(&Open::DialogHeight, 300)},
        {"TskSkinOpenDialog", "DialogMinWidth = 200", Is(&Open::DialogMinWidth, 200)},
        {"TskSkinOpenDialog", "DialogMinHeight = 200", Is(&Open::DialogMinHeight, 200)},
        {"TskSkinOpenDialog", "AlphaBlend = True", Is(&Open::AlphaBlend, true)},
        {"TskSkinOpenDialog", "AlphaBlendAnimation = True", Is(&Open::AlphaBlendAnimation, true)},
        {"TskSkinOpenDialog", "AlphaBlendValue = 150", Is(&Open::AlphaBlendValue, Byte(150))},
        {"TskSkinOpenDialog", "CtrlAlphaBlend = True", Is(&Open::CtrlAlphaBlend, true)},
        {"TskSkinOpenDialog", "CtrlAlphaBlendAnimation = True", Is(&Open::CtrlAlphaBlendAnimation, true)},
        {"TskSkinOpenDialog", "CtrlAlphaBlendValue = 150", Is(&Open::CtrlAlphaBlendValue, Byte(150))},
        {"TskSkinOpenDialog", "DefaultFont.Name = 'Serif'",
         FontIs(&Open::DefaultFont, &TFont::Name, "Serif")},
        {"TskSkinOpenDialog", "SkinData = Skin", Names(&Open::SkinData, "Skin")},
        {"TskSkinOpenDialog", "CtrlSkinData = Skin", Names(&Open::CtrlSkinData, "Skin")},
        {"TskSkinDirectoryEdit", "DlgSkinData = Skin", Names(&DirEdit::DlgSkinData, "Skin")},
        {"TskSkinDirectoryEdit", "DlgCtrlSkinData = Skin", Names(&DirEdit::DlgCtrlSkinData, "Skin")},
        {"TskSkinFileEdit", "DlgSkinData = Skin", Names(&FileEdit::DlgSkinData, "Skin")},
        {"TskSkinFileEdit", "DlgCtrlSkinData = Skin", Names(&FileEdit::DlgCtrlSkinData, "Skin")},
        {"TskSkinFileEdit", "LVHeaderSkinDataName = 'x'", Is(&FileEdit::LVHeaderSkinDataName, "x")},
        {"TskSkinFileEdit", "Filter = 'Text|*.txt'", Is(&FileEdit::Filter, "Text|*.txt")},
    };
    // Adds the shared rows once for each of the three dialog classes, 27 rows in all, after the
    // rows of their own properties.
    for (const char* cls : {"TskSkinMessage", "TskSkinProgressDialog", "TskSkinInputDialog"})
        AddDialogRows(rows, cls);
    // Returned by value, built afresh for the Home given.
    return rows;
}

// Each string CheckPublished returns is reported as a failure of its own without ending the test,
// so every property that failed to read shows in one run.
TEST_F(ExtraPublished, EveryPublishedPropertyIsRead) {
    // The lambda captures this because Read is a fixture member; it turns each property text into
    // a form holding the referenced components.
    for (const std::string& f :
         CheckPublished(PublishedRows(Home), [this](const std::string& text) { return Read(text); }))
        ADD_FAILURE() << f;
}

} // namespace
} // namespace vd::test
