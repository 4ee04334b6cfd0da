#pragma once
// TskSkinMainMenuBar: the top-level items of a form's main menu as a skinned bar. Each item
// opens its sub-menu through the form frame's menu engine; the frame's keyboard menu mode (Alt,
// arrows, accelerators) drives the bar through TskMenuBarLink. On a multiple-document main form
// the active child's main menu is merged into the bar and, while a child is maximized, the
// child's system-menu, minimize, restore and close buttons sit at the bar's ends. Items that do
// not fit are hidden and reachable through a small overflow mark at the right end.
#include "platform/vcl/Font.h"
#include "platform/vcl/Forward.h"
#include "platform/vcl/Menus.h"
#include "skin/controls/SkinControl.h"
#include "skin/form/frame/base/SkinMenuBarLink.h"
#include "skin/form/menubar/SkinMainMenuBarButton.h"
#include "skin/form/menubar/SkinMainMenuBarItem.h"
#include "skin/form/strip/ObjectStrip.h"
#include "skin/form/strip/StripHost.h"
#include "skin/store/Forward.h"
#include "skin/store/SkinControlRecords.h"
#include "skin/store/SkinTypes.h"

#include <functional>
#include <memory>
#include <vector>

namespace vd {

class TskSkinForm;
class TskSkinMainMenuBar;

using TskItemEnterEvent = std::function<void(TMenuItem* MenuItem)>;
using TskItemLeaveEvent = TskItemEnterEvent;

class TskSkinMainMenuBar : public TskSkinControl, public TskMenuBarLink, private TskStripHost {
public:
    explicit TskSkinMainMenuBar(TComponent* AOwner);
    ~TskSkinMainMenuBar() override;

    bool ScrollMenu = true;
    bool UseSkinFont = true;
    bool PopupToUp = false;
    TFont& DefItemFont() { return FDefItemFont; }
    void SetDefItemFont(const TFont& Value);
    int DefaultWidth() const { return FDefaultWidth; }
    void SetDefaultWidth(int Value);
    int DefaultHeight() const { return FDefaultHeight; }
    void SetDefaultHeight(int Value);
    TskSkinForm* SkinForm() const { return FSkinForm; }
    // The frame whose menu engine and menu mode the bar uses; a frame without a menu bar of its
    // own takes this one.
    void SetSkinForm(TskSkinForm* Value);
    TMainMenu* MainMenu() const { return FMainMenu; }
    void SetMainMenu(TMainMenu* Value);
    // A child menu merged into the bar whatever the form is; null: the active child's.
    TMainMenu* ChildMenuAssigned() const { return FChildMenuAssigned; }
    void SetChildMenuAssigned(TMainMenu* Value);

    TskItemEnterEvent OnItemMouseEnter;
    TskItemLeaveEvent OnItemMouseLeave;

    // TskMenuBarLink: what the form frame calls.
    void EnterMenuMode() override;
    void LeaveMenuMode() override;
    void MenuClosed() override;
    void SelectNextItem() override;
    void SelectPreviousItem() override;
    bool OpenHotItem() override;
    bool AcceleratorKey(unsigned Key) override;
    void ShowChildButtons() override;
    void HideChildButtons() override;
    void UpdateItems() override;
    TMainMenu* BarMainMenu() const override { return FMainMenu; }
    TMainMenu* BarChildMenu() const override { return FChildMenu; }
    bool HasChildMenu() const override { return FChildMenu != nullptr; }
    bool ChildButtonsVisible() const override { return FChildButtonsShown; }

    // The pieces: the child buttons first, then the items.
    const TskObjectStrip& Strip() const { return FStrip; }
    TskObjectStrip& Strip() { return FStrip; }
    int ObjectCount() const { return FStrip.Count(); }
    TskMenuBarObject* Object(int Index) const;
    int ItemCount() const { return ObjectCount() - FChildButtonCount; }
    TskSkinMainMenuBarItem* Item(int Index) const;
    TskSkinMainMenuBarItem* FindItem(const TMenuItem* MenuItem) const;
    TskSkinMainMenuBarButton* ChildButton(int Command) const;
    int ChildButtonCount() const { return FChildButtonCount; }
    bool KeyboardMode() const { return FKeyboardMode; }
    void SetKeyboardMode(bool Value) { FKeyboardMode = Value; }
    bool Overflow() const { return FOverflow; }
    bool MarkHot() const { return FMarkHot; }
    bool MergedWithChild() const { return FMergedWithChild; }
    int HotIndex() const { return FStrip.HotIndex(); }
    int PressedIndex() const { return FStrip.PressedIndex(); }
    const TRect& ItemArea() const { return FItemArea; }
    // The overflow mark's rectangle in client coordinates, and whether the bar uses it.
    TRect MarkRect() const;
    bool MarkInUse() const;
    // Whether a skin record is in use.
    bool SkinRecordInUse() const { return FSkinIndex != -1; }
    // The "mainmenubar" record in use (its defaults while none is).
    const TskDataSkinMainMenuBar& Record() const { return FRecord; }

    // Places the buttons and items for the current size (the painting does it too).
    void CalcItemArea();
    void LayoutObjects();
    void RebuildItems();
    void TrackMouse(int X, int Y);
    // Opens the hidden items in a menu at the overflow mark.
    void OpenOverflowMenu();
    // Redraws one object at once.
    void DrawObject(TskStripObject* Object);

    // Used by the objects.
    bool EffectsOn() const;
    TskSkinData* MenuSkin() const;
    // The menu of Item is open through the frame's engine; false when nothing opened.
    bool PopupItemMenu(TskSkinMainMenuBarItem* Item);
    // Closes the engine's menu and keeps the keyboard menu mode.
    void CloseMenuKeepMode();
    // Item (or null) loses the hot look of every other item.
    void LeaveOtherItems(const TskMenuBarObject* Except);
    TskSkinMainMenuBarItem* PressedItem() const;

    void GetSkinData() override;
    void ChangeSkinData() override;
    void ResetSkinIndex() override;
    void CreateControlDefaultImage(TBitmap& Bitmap) override;
    void CreateControlSkinImage(TBitmap& Bitmap) override;
    void WndProc(TMessage& Message) override;
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;

    bool SetProperty(const String& name, const TPropValue& value) override;
    bool SetComponentProperty(const String& name, TComponent* value) override;
    void GetProperties(TPropList& out) const override;

protected:
    void CreateParams(TCreateParams& Params) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void Notification(TComponent* AComponent, TOperation Operation) override;
    void Resize() override;

private:
    static const TPropertyTable<TskSkinMainMenuBar>& Properties();
    void FreeObjects();
    void CreateChildButtons();
    void SetChildButtonsEnabled();
    TMainMenu* FindChildMenu() const;
    void PaintBar(TBitmap& Bitmap);
    void DrawMark(TCanvas& Canvas);
    void ResetIndexes() { FStrip.ResetTracking(); }
    void RemoveChildButtons();
    // The next (Step 1) or previous (-1) enabled item shown on the bar, from From; -1 for none.
    int StepItem(int From, int Step) const;
    void SelectItem(int Step);
    // TskStripHost: the bar's objects in its client area.
    HWND StripWindow() const override;
    bool StripEffectsOn() const override { return EffectsOn(); }
    void StripRepaint(TskStripObject& Object) override { DrawObject(&Object); }
    void StripTrackTick() override;

    TskObjectStrip FStrip{*this, *this, false};
    int FChildButtonCount = 0;
    bool FChildButtonsShown = false;
    TRect FItemArea;
    bool FKeyboardMode = false;
    bool FOverflow = false;
    bool FMarkHot = false;
    TComponentLink<TMainMenu> FChildMenuAssigned{this};
    TComponentLink<TMainMenu> FChildMenu{this};
    bool FMergedWithChild = false;
    TFont FDefItemFont;
    int FDefaultWidth = 0, FDefaultHeight = 22;
    TComponentLink<TskSkinForm> FSkinForm{this};
    TComponentLink<TMainMenu> FMainMenu{this};

    // A copy of the "mainmenubar" record and its picture; Picture is null without a usable one.
    TskDataSkinMainMenuBar FRecord{String()};
    const TskBitmap* FPicture = nullptr;
};

// Form resources: TskSkinMainMenuBar by class name.
void RegisterMainMenuBarClass();

} // namespace vd
