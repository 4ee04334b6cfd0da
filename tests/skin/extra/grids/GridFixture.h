/*
 * Base fixture for the grid tests: SetUp creates one form, and the helpers create borderless
 * string grids and skinned scroll bars on it, show it, send scroll messages and turn client points
 * into screen points for mouse input. Show and Scroll pump the message queue, so what they cause
 * has been handled before the test checks it.
 */
#pragma once
// A form with string grids on the headless back end; the grids have no border, so their client
// area is their bounds.
#include "platform/vcl/Application.h"
#include "skin/controls/SkinScrollBar.h"
#include "skin/extra/grids/SkinDrawGrid.h"
#include "skin/extra/grids/SkinInplaceEdit.h"
#include "tests/skin/controls/SkinFixture.h"

namespace vd::test {

class GridTest : public VclTest {
protected:
    void SetUp() override {
        VclTest::SetUp();
        Form = NewForm({100, 100, 600, 500});
    }
    TskSkinStringGrid* MakeGrid(TRect r, int cols, int rows, TGridOptions options) {
        auto* g = new TskSkinStringGrid(Form);
        g->SetParent(Form);
        g->SetBorderStyle(gbsNone);
        g->SetBoundsRect(r);
        g->SetColCount(cols);
        g->SetRowCount(rows);
        g->SetOptions(options);
        return g;
    }
    void Show() {
        Form->Show();
        Pump();
    }
    TskSkinScrollBar* MakeBar(TScrollBarKind kind, TRect r) {
        auto* b = new TskSkinScrollBar(Form);
        b->SetParent(Form);
        b->SetKind(kind);
        b->SetBoundsRect(r);
        return b;
    }
    // The code is sent as WM_HSCROLL or WM_VSCROLL; pos is packed with it and only matters for the
    // thumb codes.
    void Scroll(TskSkinCustomGrid* g, bool horizontal, int code, int pos = 0) {
        SendMessage(g->Handle(), horizontal ? WM_HSCROLL : WM_VSCROLL, MakeScrollWParam(code, pos), 0);
        Pump();
    }
    // The mouse input calls take screen coordinates, so points given in a control's client area go
    // through ClientToScreen.
    TPoint At(TControl* c, int x, int y) const { return c->ClientToScreen({x, y}); }
    TForm* Form = nullptr;
};

} // namespace vd::test
