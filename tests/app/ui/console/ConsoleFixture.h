/*
 * Gives each console test a form that owns every control it needs. It has a log grid with a first
 * column 111 wide and stream tool-bar buttons. Two hidden lime and red glyph holders stand for
 * Play and Stop. The timer is off. SetUp builds everything before any test body runs. AddStation,
 * Select and Column let tests feed StationList and read grids by data row, skipping the header
 * row.
 */
#pragma once
// A main window's worth of components built in code, a stream list and settings of the test's
// own, a manual clock installed and the settings file in a folder of the test's own.
#include "app/core/ConsoleSettings.h"
#include "app/core/Engine.h"
#include "app/core/Language.h"
#include "app/core/ManualClock.h"
#include "app/core/SettingsChanges.h"
#include "app/core/StationList.h"
#include "app/core/StationRecord.h"
#include "app/plugins/VDPlugIns.h"
#include "app/ui/console/StreamActions.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Timer.h"
#include "skin/controls/SkinLabel.h"
#include "skin/controls/SkinSpeedButton.h"
#include "skin/controls/SkinStatusPanel.h"
#include "skin/extra/grids/SkinDrawGrid.h"
#include "tests/support/TempDir.h"

#include "tests/support/VclFixture.h"

namespace vd::test {

class ConsoleTest : public VclTest {
protected:
    void SetUp() override {
        VclTest::SetUp();

        // Every control below is created with Form as owner, so Form must exist first.
        Form = NewForm({0, 0, 800, 600});
        Led = new TImage(Form);
        Led->SetParent(Form);
        Led->SetBounds(10, 10, 250, 40);
        LabDevice = new TskSkinLabel(Form);
        LabDevice->SetParent(Form);
        LabDevice->SetBounds(300, 10, 200, 20);
        StatusPan = new TskSkinStatusPanel(Form);
        StatusPan->SetParent(Form);
        StatusPan->SetBounds(300, 40, 200, 20);
        // The rect's Right and Bottom go to SetBounds as width and height, so {10, 120, 701, 200}
        // is a 701 x 200 grid at (10, 120).
        SGStreams = NewGrid(7, {10, 120, 701, 200});
        SGLog = NewGrid(2, {10, 330, 701, 200});
        SGLog->SetColWidths(0, 111);
        Buttons.Add = NewButton(10, 70);
        Buttons.Edit = NewButton(40, 70);
        Buttons.Delete = NewButton(70, 70);
        Buttons.PlayStop = NewButton(100, 70);
        Buttons.Play = NewGlyphHolder(clLime);
        Buttons.Stop = NewGlyphHolder(clRed);
        Timer = new TTimer(Form);
        // A disabled timer fires nothing by itself, so only the test decides when timer work runs.
        Timer->SetEnabled(false);
        Form->Show();
        Pump();
    }
    void TearDown() override { VclTest::TearDown(); }

    TskSkinStringGrid* NewGrid(int cols, TRect bounds) {
        auto* g = new TskSkinStringGrid(Form);
        g->SetParent(Form);
        g->SetBounds(bounds.Left, bounds.Top, bounds.Right, bounds.Bottom);
        g->SetColCount(cols);
        // One fixed header row plus one empty data row; readers start at FixedRows() to skip the
        // header.
        g->SetRowCount(2);
        g->SetFixedCols(0);
        g->SetFixedRows(1);
        g->SetDefaultRowHeight(18);
        // goRowSelect is added to the existing options, not set in their place.
        g->SetOptions(g->Options() | goRowSelect);
        return g;
    }
    TskSkinSpeedButton* NewButton(int x, int y) {
        auto* b = new TskSkinSpeedButton(Form);
        b->SetParent(Form);
        b->SetBounds(x, y, 25, 25);
        return b;
    }
    // A hidden button whose glyph is a 16 x 16 square of one colour.
    TskSkinSpeedButton* NewGlyphHolder(TColor color) {
        auto* b = new TskSkinSpeedButton(Form);
        b->SetParent(Form);
        b->SetVisible(false);
        // The glyph is filled whole, so any pixel tells the holder's colour.
        TBitmap glyph(16, 16);
        glyph.Canvas().Brush().Color = color;
        glyph.Canvas().FillRect({0, 0, 16, 16});
        b->SetGlyph(glyph);
        return b;
    }
    static TColor GlyphColor(TskSkinSpeedButton* b) {
        // (8, 8) is the centre of the 16 x 16 glyph; a button without a glyph reads as clNone.
        return b->Glyph().Empty() ? clNone : b->Glyph().Canvas().Pixel(8, 8);
    }

    // Type and bitrate are fixed at MP3 and 128, so tests vary only URL, port, mode and state.
    TStationPtr AddStation(const String& url, int port, TStationMode mode, TStationState state) {
        auto s = std::make_shared<TStationRecord>();
        TStationConfig c;
        c.URL = url;
        c.Port = port;
        c.Mode = mode;
        c.Type = scMp3;
        c.Bitrate = 128;
        s->SetConfig(c);
        s->State = state;
        StationList.Add(s);
        return s;
    }
    // Index 0 is the first data row, grid row 1 behind the header.
    void Select(int index) { SGStreams->SetCurrentRow(index + SGStreams->FixedRows()); }
    std::vector<String> Column(TskSkinStringGrid* g, int col) {
        std::vector<String> out;
        for (int r = g->FixedRows(); r < g->RowCount(); ++r)
            out.push_back(g->GetCellText(col, r));
        return out;
    }

    TTempDir Dir;
    // Dir is declared above, so it is built before this initializer calls Dir.File.
    const String SettingsFile = Dir.File("vendrill.ini"); // a Delete rewrites it
    TManualClock Clock{1000000};
    TStationList StationList;                        // the runtime's streams
    TLanguage Language{"vendrill.", "/nonexistent"}; // no language file: every text its default
    TSettingsChanges Changes;                        // the runtime's restart flags
    TPluginHost Plugins;                             // the runtime's plug-in host
    TConsoleSettings Settings;
    TForm* Form = nullptr;
    TImage* Led = nullptr;
    TskSkinLabel* LabDevice = nullptr;
    TskSkinStatusPanel* StatusPan = nullptr;
    TskSkinStringGrid* SGStreams = nullptr;
    TskSkinStringGrid* SGLog = nullptr;
    TStreamButtons Buttons;
    TTimer* Timer = nullptr;
};

} // namespace vd::test
