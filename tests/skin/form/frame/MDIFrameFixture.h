/*
 * Provides a test fixture for a multiple-document main form carrying a skin frame, optionally
 * loaded from the synthetic frame skin, plus its child forms. MakeMain must run first, because
 * NewChild reads the Skin it sets and offsets each child by how many are already in Children.
 * Children records every child still alive, so Free and FreeMain can release them and keep the
 * list in step. Each helper pumps messages before returning, so the tests see a settled state.
 */
#pragma once
// A multiple-document main form with a frame, skinned from the synthetic frame skin or not, and
// its children, each with a frame of its own.
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls/Edit.h"
#include "skin/core/SkinParentBackground.h"
#include "skin/form/frame/SkinMDITabsBar.h"
#include "skin/form/frame/parts/FrameMDI.h"
#include "skin/form/frame/parts/FrameMenuMode.h"
#include "skin/form/frame/parts/FrameStates.h"
#include "skin/form/menus/SkinMenu.h"
#include "tests/skin/form/frame/FrameFixture.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace vd::test {

class MDIFrameTest : public FrameTest {
protected:
    // A multiple-document main form with a frame, skinned from the frame skin when Skinned.
    void MakeMain(bool Skinned, const std::string& extraForm = "") {
        Main = new TForm(Application);
        Main->SetName("MainForm");
        Main->SetCaption("Main");
        Main->SetFormStyle(fsMDIForm);
        Main->SetBoundsRect({50, 50, 650, 500});
        Application->SetMainForm(Main);
        MainFrame = new TskSkinForm(Main);
        // Cleared when unskinned, so NewChild gives the children no skin data either.
        Skin = nullptr;
        if (Skinned) {
            Skin = new TskSkinData(Main);
            Stored = FrameStoredSkin(FrameSkinIni(extraForm));
            Skin->LoadStoredSkin(Stored.get());
            EXPECT_FALSE(Skin->Empty()) << Skin->LastLoadError();
            MainFrame->SetSkinData(Skin);
        }
        Main->Show();
        Pump();
    }
    void FreeMain() {
        // Children go before the main form, and the list is emptied, so no entry outlives its
        // form.
        for (TForm* c : Children)
            c->Free();
        Children.clear();
        Main->Free();
        Main = nullptr;
        Pump();
    }
    TForm* NewChild(const String& name, const String& caption, bool show = true) {
        auto* c = new TForm(Application);
        c->SetName(name);
        c->SetCaption(caption);
        c->SetFormStyle(fsMDIChild);
        // Each child sits 20 pixels right of the one before: the third child (size 2) lands at
        // left 50, top 10.
        c->SetBounds(10 + 20 * int(Children.size()), 10, 240, 170);
        auto* f = new TskSkinForm(c);
        if (Skin) f->SetSkinData(Skin);
        Children.push_back(c);
        if (show) {
            c->Show();
            Pump();
        }
        return c;
    }
    TForm* Active() const { return dynamic_cast<TForm*>(Main->ActiveMDIChild()); }
    void Activate(TForm* c) {
        // Activation is asked of the client window, which is the window that handles
        // WM_MDIACTIVATE for its children.
        SendMessage(Main->ClientHandle(), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(c->Handle()), 0);
        Pump();
    }
    // A pixel of the client window, by its own client coordinates.
    COLORREF ClientPixel(int x, int y) {
        Pump();
        TPoint p{x, y};
        // Client point to screen, then relative to the main window's corner: client (5,5) at
        // screen (60,80) with the window at (50,50) reads window pixel (10,30).
        ClientToScreen(Main->ClientHandle(), p);
        const TRect w = GetWindowRect(Main->Handle());
        return GetWindowPixel(Main->Handle(), p.X - w.Left, p.Y - w.Top);
    }
    void Free(TForm* c) {
        // c must be one of Children.
        Children.erase(std::find(Children.begin(), Children.end(), c));
        c->Free();
        Pump();
    }
    std::vector<String> ItemNames(TMenuItem* menu) const {
        std::vector<String> out;
        for (int i = 0; i < menu->Count(); ++i)
            out.push_back(menu->Items(i)->Name());
        return out;
    }

    TForm* Main = nullptr;
    TskSkinForm* MainFrame = nullptr;
    std::vector<TForm*> Children;
};

inline COLORREF Rgb(TColor c) {
    // Keeps only the low 24 bits, so a system colour compares equal to a plain pixel value.
    return COLORREF(ColorToRGB(c)) & 0xFFFFFF;
}

} // namespace vd::test
