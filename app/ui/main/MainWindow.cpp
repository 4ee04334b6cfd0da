#include "app/ui/main/MainWindow.h"

#include "app/core/ConsoleSettings.h"
#include "app/core/Language.h"
#include "app/core/ProgramPaths.h"
#include "app/core/VersionInfo.h"
#include "app/ui/AppSkin.h"
#include "app/ui/ErrorDisplay.h"
#include "app/ui/FormEvents.h"
#include "app/ui/FormResource.h"
#include "app/ui/GridHelpers.h"
#include "app/ui/Translation.h"
#include "app/ui/main/ConsoleRuntime.h"
#include "app/ui/main/WindowPlacement.h"
#include "app/ui/plugins/PluginsWindow.h"
#include "app/ui/settings/SettingsWindow.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Canvas.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/Screen.h"
#include "platform/vcl/Timer.h"
#include "skin/controls/SkinBevel.h"
#include "skin/controls/SkinLabel.h"
#include "skin/controls/SkinMenuLink.h"
#include "skin/controls/SkinPanel.h"
#include "skin/controls/SkinSpeedButton.h"
#include "skin/controls/SkinSplitter.h"
#include "skin/controls/SkinStatusBar.h"
#include "skin/controls/SkinStatusPanel.h"
#include "skin/controls/SkinToolBar.h"
#include "skin/core/SkinData.h"
#include "skin/core/SkinStoredSkin.h"
#include "skin/core/SkinStrings.h"
#include "skin/core/SkinWindowSystem.h"
#include "skin/extra/dialogs/SkinMessage.h"
#include "skin/extra/dialogs/SkinProgressDialog.h"
#include "skin/extra/grids/SkinDrawGrid.h"
#include "skin/form/frame/SkinForm.h"
#include "skin/form/frame/SkinTrayIcon.h"
#include "skin/form/menus/SkinHintWindow.h"

#include <algorithm>
#include <functional>

namespace vd {

namespace {

const char* const ProductName = "Tarvolin Vendrill";

} // namespace

TFVendrill::TFVendrill(TComponent* AOwner, const TProgramPaths& paths, std::string_view storedSkin,
                       const std::function<void(TFVendrill&)>& beforeStart)
    : TForm(AOwner) {
    SetName("FVendrill");
    ReadComponents();
    FRuntime = std::make_unique<TConsoleRuntime>(ConsoleComponents(), paths);
    // The layout handlers wait for the runtime: resizes while the resource is read do nothing.
    LayOut();
    LoadSkin(storedSkin);
    if (beforeStart) beforeStart(*this);
    FormCreate(this);
}

TFVendrill::~TFVendrill() {
    FRuntime.reset();
}

void TFVendrill::Destroying() {
    // A window freed without its close (a failed start, tests) still takes the console down,
    // in the same order but without the dialog and without answering messages meanwhile. The
    // components are still there: they go after this.
    if (FCreated && !FClosed) {
        FClosed = true;
        TakeConsoleDown(nullptr);
    }
    FRuntime.reset();
    if (Application->OnMinimize || Application->OnRestore) {
        Application->OnMinimize = nullptr;
        Application->OnRestore = nullptr;
    }
    TForm::Destroying();
}

void TFVendrill::ReadComponents() {
    RegisterConsoleClasses();
    const TFormEvents events = Events();
    ReadFormResource(this, "FVendrill", events.Binder());
    FindComponents();
    // A grid's linked bar takes its strip from the grid alone, the panel keeps its size: the
    // columns follow the grid's own width (the first time at the first paint).
    SGStreams->OnResize = [this](TObject* sender) { Pan_StreamsResize(sender); };
    SGLog->OnResize = [this](TObject* sender) { Pan_LogResize(sender); };
    // Splitter and bevels take no skin from the resource; the splitter lies across the window.
    Splitter->SetSkinDataName("hsplitter");
    Splitter->SetSkinData(skSkinData1);
    SBevel_L->SetSkinData(skSkinData1);
    SBevel_R->SetSkinData(skSkinData1);
}

TConsoleComponents TFVendrill::ConsoleComponents() const {
    return TConsoleComponents{
        .Led = Led,
        .LabDevice = LabDevice,
        .Timer = Timer,
        .SGStreams = SGStreams,
        .SGLog = SGLog,
        .Buttons = {SBAdd, SBEdit, SBDelete, SBPlayStop, SBPlay, SBStop},
        .MSG = MSG,
        .StatusPan = StatusPan,
        .TrayIcon = TrayIcon,
    };
}

TFormEvents TFVendrill::Events() {
    TFormEvents events;
    events.Notify("FormResize", this, &TFVendrill::FormResize);
    events.Notify("Pan_StreamsResize", this, &TFVendrill::Pan_StreamsResize);
    events.Notify("Pan_LogResize", this, &TFVendrill::Pan_LogResize);
    events.Notify("Pan_WorkResize", this, &TFVendrill::Pan_WorkResize);
    events.Notify("PanLedResize", this, &TFVendrill::PanLedResize);
    events.Notify("TB_StreamsResize", this, &TFVendrill::TB_StreamsResize);
    events.Notify("SBSettingClick", this, &TFVendrill::SBSettingClick);
    events.Notify("SBPluginsClick", this, &TFVendrill::SBPluginsClick);
    events.Notify("Restore1Click", this, &TFVendrill::Restore1Click);
    events.Notify("Exit1Click", this, &TFVendrill::Exit1Click);
    // The views' handlers: the runtime is made after the resource is read.
    events.Notify("LedClick", [this](TObject*) { FRuntime->Device().LedClick(); })
        .Notify("LabDeviceClick", [this](TObject*) { FRuntime->Logs().ShowMainLog(); })
        .Notify("SGStreamsClick", [this](TObject*) { FRuntime->Actions().SGStreamsClick(); })
        .Notify("SBAddClick", [this](TObject*) { FRuntime->Actions().SBAddClick(); })
        .Notify("SBEditClick", [this](TObject*) { FRuntime->Actions().SBEditClick(); })
        .Notify("SBDeleteClick", [this](TObject*) { FRuntime->Actions().SBDeleteClick(); })
        .Notify("SBPlayStopClick", [this](TObject*) { FRuntime->Actions().SBPlayStopClick(); });
    events.Close("FormClose", std::bind_front(&TFVendrill::FormClose, this))
        .ConstrainedResize("FormConstrainedResize", std::bind_front(&TFVendrill::FormConstrainedResize, this))
        .ConstrainedResize("Pan_StreamsConstrainedResize",
                           std::bind_front(&TFVendrill::Pan_StreamsConstrainedResize, this))
        .ConstrainedResize("Pan_LogConstrainedResize",
                           std::bind_front(&TFVendrill::Pan_LogConstrainedResize, this))
        .SplitterCanResize("SplitterCanResize", std::bind_front(&TFVendrill::SplitterCanResize, this));
    return events;
}

void TFVendrill::FindComponents() {
    Pan_Work = FormComponent<TskSkinPanel>(this, "Pan_Work");
    LabDevice = FormComponent<TskSkinLabel>(this, "LabDevice");
    PanLed = FormComponent<TskSkinPanel>(this, "PanLed");
    Led = FormComponent<TImage>(this, "Led");
    SBSetting = FormComponent<TskSkinSpeedButton>(this, "SBSetting");
    SBPlugins = FormComponent<TskSkinSpeedButton>(this, "SBPlugins");
    Pan_Streams = FormComponent<TskSkinPanel>(this, "Pan_Streams");
    TB_Streams = FormComponent<TskSkinToolBar>(this, "TB_Streams");
    SBAdd = FormComponent<TskSkinSpeedButton>(this, "SBAdd");
    SBEdit = FormComponent<TskSkinSpeedButton>(this, "SBEdit");
    SBDelete = FormComponent<TskSkinSpeedButton>(this, "SBDelete");
    SBevel_R = FormComponent<TskSkinBevel>(this, "SBevel_R");
    SBPlayStop = FormComponent<TskSkinSpeedButton>(this, "SBPlayStop");
    SBevel_L = FormComponent<TskSkinBevel>(this, "SBevel_L");
    SBPlay = FormComponent<TskSkinSpeedButton>(this, "SBPlay");
    SBStop = FormComponent<TskSkinSpeedButton>(this, "SBStop");
    SGStreams = FormComponent<TskSkinStringGrid>(this, "SGStreams");
    Splitter = FormComponent<TskSkinSplitter>(this, "Splitter");
    Pan_Log = FormComponent<TskSkinPanel>(this, "Pan_Log");
    SGLog = FormComponent<TskSkinStringGrid>(this, "SGLog");
    skSkinStatusBar1 = FormComponent<TskSkinStatusBar>(this, "skSkinStatusBar1");
    StatusPan = FormComponent<TskSkinStatusPanel>(this, "StatusPan");
    Timer = FormComponent<TTimer>(this, "Timer");
    TrayIcon = FormComponent<TskTrayIcon>(this, "TrayIcon");
    skSkinPopupMenu1 = FormComponent<TskSkinPopupMenu>(this, "skSkinPopupMenu1");
    Restore1 = FormComponent<TMenuItem>(this, "Restore1");
    N1 = FormComponent<TMenuItem>(this, "N1");
    Exit1 = FormComponent<TMenuItem>(this, "Exit1");
    SPDClose = FormComponent<TskSkinProgressDialog>(this, "SPDClose");
    MSG = FormComponent<TskSkinMessage>(this, "MSG");
    skSkinData1 = FormComponent<TskSkinData>(this, "skSkinData1");
    skCompressedStoredSkin1 = FormComponent<TskCompressedStoredSkin>(this, "skCompressedStoredSkin1");
    skResStrData = FormComponent<TskResourceStrData>(this, "skResStrData");
    skSkinHint1 = FormComponent<TskSkinHint>(this, "skSkinHint1");
    skSkinForm1 = FormComponent<TskSkinForm>(this, "skSkinForm1");
}

void TFVendrill::LoadSkin(std::string_view storedSkin) {
    if (storedSkin.empty()) return;
    skCompressedStoredSkin1->ReadCompressedData(
        {reinterpret_cast<const Byte*>(storedSkin.data()), storedSkin.size()});
    skSkinData1->LoadStoredSkin(skCompressedStoredSkin1);
    FRuntime->SetStoredSkin(skCompressedStoredSkin1);
}

void TFVendrill::FormCreate(TObject*) {
    const TConsoleStartHooks window{
        .Open = [this] { OpenWindow(); },
        .Translate = [this] { Language_Change(); },
        .Place = [this] { PlaceWindow(); },
    };
    // Without a language file there is nothing to show, and the program ends.
    if (!FRuntime->Start(window)) {
        Application->Terminate();
        return;
    }
    // From now on the program's questions and errors show in the skinned box.
    AppMessageBox = [this](const String& text, int type, unsigned buttons) {
        return MSG->ShowMessageDialog(text, type, buttons, 0);
    };
    ShowUnansweredErrors([this](const String& text, int type, unsigned buttons) {
        return ShowMessageBox(text, type, buttons);
    });
    FCreated = true;
}

void TFVendrill::OpenWindow() {
    SystemShutdown = false;
    Application->OnMinimize = [this](TObject* s) { AppOnMinimize(s); };
    Application->OnRestore = [this](TObject* s) { AppOnRestore(s); };
    // The caption carries the version (before the translation, which may replace it).
    SetCaption(VersionCaption(ProductName, TrpVersionInfo()));
}

int TFVendrill::ShowMessageBox(const String& text, int type, unsigned buttons) {
    const TMessageBoxProc box = AppMessageBox; // the box may replace itself (a close while it is up)
    return box ? box(text, type, buttons) : StandardErrorBox(text, type, buttons);
}

void TFVendrill::SizeStreamColumns() {
    // The widths the columns are laid out for, widened where the skin's font or the language
    // needs more room for a title.
    TCanvas& canvas = SGStreams->Canvas();
    canvas.Font().Assign(SGStreams->Font());
    for (int c = 1; c < TStreamGridView::ColumnCount && c < SGStreams->ColCount(); ++c) {
        const int title = canvas.TextWidth(SGStreams->GetCellText(c, 0)) + 12;
        SGStreams->SetColWidths(c, std::max(TStreamGridView::FixedWidths[c], title));
    }
}

void TFVendrill::PlaceWindow() {
    const TAppSettings& settings = FRuntime->Settings().AppSettings;
    const TSize screen{Screen->Width(), Screen->Height()};
    const TWindowPlacement p =
        ClampWindowPlacement({settings.PosX, settings.PosY, settings.PosW, settings.PosH}, screen);
    SetLeft(p.Left);
    SetTop(p.Top);
    SetClientWidth(p.Width);
    if (Width() > screen.cx) SetWidth(screen.cx);
    SetClientHeight(p.Height);
    if (Height() > screen.cy) SetHeight(screen.cy);
}

void TFVendrill::Language_Change() {
    TranslateForm(FRuntime->Language(), this);
    // The label shows the running device's name or the device message, not the file's text.
    FRuntime->Device().ReapplyDeviceLabel();
    SizeStreamColumns();
    FRuntime->Streams().AutoSizeColumns(); // the first column takes what the titles left
    TranslateResStrings(FRuntime->Language(), skResStrData);
    // The frames read their caption-button hints from the strings only when told.
    skSkinData1->BroadcastSkinMessage(WM_SKINSTRINGSCHANGED);
}

void TFVendrill::SBSettingClick(TObject*) {
    FRuntime->CancelStartHide();
    if (ShowSettings(FRuntime->SettingsServices())) FRuntime->Device().SettingsConfirmed();
    Language_Change();
}

void TFVendrill::SBPluginsClick(TObject*) {
    ShowPluginsWindow(FRuntime->Language(), FRuntime->Settings(), FRuntime->Paths(), FRuntime->Plugins(),
                      skSkinData1, [this](const String& text) { FRuntime->Logs().WriteMainLog(text); });
}

// ---- layout

void TFVendrill::LayOut() {
    Pan_WorkResize(this);
    PanLedResize(this);
    TB_StreamsResize(this);
    Pan_StreamsResize(this);
    Pan_LogResize(this);
    FormResize(this);
}

void TFVendrill::FormConstrainedResize(TObject*, int& MinWidth, int& MinHeight, int&, int&) {
    // The panels are laid out for a client area of this size; the frame comes on top.
    MinWidth = MinClientWidth + Width() - ClientWidth();
    MinHeight = MinClientHeight + Height() - ClientHeight();
}

void TFVendrill::FormResize(TObject*) {
    if (!FRuntime) return;
    // A smaller window takes its height from the log: the streams keep room for their rows (90
    // pixels of client) between the device panel and the splitter. The log's bottom stays on the
    // status bar, so the bottom panels keep their order.
    const int streamsFrame = Pan_Streams->Height() - Pan_Streams->ClientHeight();
    const int streamsBottom = Pan_Work->Top() + Pan_Work->Height() + streamsFrame + 90;
    const int logBottom = Pan_Log->Top() + Pan_Log->Height();
    const int room = logBottom - streamsBottom - Splitter->Height();
    if (Pan_Log->Height() > room) {
        const int h = std::max(55, room);
        Pan_Log->SetBounds(Pan_Log->Left(), logBottom - h, Pan_Log->Width(), h);
    }
}

void TFVendrill::Pan_StreamsConstrainedResize(TObject*, int& MinWidth, int& MinHeight, int&, int&) {
    MinHeight = 60;
    MinWidth = MinClientWidth;
}

void TFVendrill::Pan_LogConstrainedResize(TObject*, int&, int& MinHeight, int&, int&) {
    MinHeight = 55;
}

void TFVendrill::SplitterCanResize(TObject*, int& NewSize, bool& Accept) {
    if (!FRuntime) return;
    Accept = Pan_Streams->Top() + 90 < ClientHeight() - NewSize;
}

void TFVendrill::Pan_StreamsResize(TObject*) {
    if (!FRuntime) return;
    FRuntime->Streams().AutoSizeColumns();
}

void TFVendrill::Pan_LogResize(TObject*) {
    if (!FRuntime) return;
    static constexpr int Percentages[] = {0, 100};
    AutoSizeGridColumns(SGLog, Percentages);
}

void TFVendrill::Pan_WorkResize(TObject*) {
    if (!FRuntime) return;
    const int right = Pan_Work->ClientWidth();
    SBPlugins->SetLeft(right - SBPlugins->Width() - 4);
    SBSetting->SetLeft(SBPlugins->Left() - SBSetting->Width() - 4);
    LabDevice->SetWidth(std::max(0, SBSetting->Left() - 4 - LabDevice->Left()));
    PanLed->SetWidth(std::max(0, SBPlugins->Left() + SBPlugins->Width() - PanLed->Left()));
}

void TFVendrill::PanLedResize(TObject*) {
    if (!FRuntime) return;
    const int w = std::max(0, PanLed->ClientWidth() - 2 * Led->Left());
    const int h = std::max(0, PanLed->ClientHeight() - 2 * Led->Top());
    Led->SetBounds(Led->Left(), Led->Top(), w, h);
    FRuntime->Device().ResizeMeter(w, h);
}

void TFVendrill::TB_StreamsResize(TObject*) {
    if (!FRuntime) return;
    // Left to right: a spacer, Add, Edit, Delete, a spacer, then Play/Stop to 2 pixels before the end.
    const int w = TB_Streams->ClientWidth() / 7;
    int x = 0;
    for (TControl* c : std::initializer_list<TControl*>{SBevel_L, SBAdd, SBEdit, SBDelete, SBevel_R}) {
        c->SetBounds(x, c->Top(), w, c->Height());
        x += w;
    }
    SBPlayStop->SetBounds(x, SBPlayStop->Top(), std::max(0, TB_Streams->ClientWidth() - 2 - x),
                          SBPlayStop->Height());
}

} // namespace vd
