/*
 * Implements the combo box's behaviour: building and tearing down its pop-up list and optional
 * inner edit, selection, mouse, keyboard, type-ahead and message handling. The constructor creates
 * a TskPopupListBox and routes its window procedure and mouse moves back into the combo, so the
 * combo drives the list rather than the list taking focus. The edit style adds a TskCustomEdit
 * whose messages pass through EditWindowProc before its saved original procedure. Selections end
 * in the list's item index; SelectItem copies the item's text into the combo's Text, and
 * FQuietText keeps OnChange from firing for selections the program makes. Dispatch handles size,
 * timer, focus, cancel-mode and text-change messages, closing the list when focus or mode moves
 * outside the combo's own parts, and the destructor restores both saved procedures before freeing
 * the list.
 */
#include "skin/boxes/SkinComboBox.h"

#include "platform/gfx/Gdi.h"
#include "platform/rtl/Utf8.h"
#include "platform/vcl/FontFaces.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/PropValue.h"
#include "platform/vcl/PropertyTable.h"
#include "skin/boxes/BoxPaint.h"
#include "skin/controls/SkinPaint.h"
#include "skin/controls/SkinScrollBar.h"
#include "skin/core/SkinCompose.h"
#include "skin/core/SkinData.h"
#include "skin/core/SkinGdi.h"
#include "skin/core/SkinGeometry.h"
#include "skin/core/SkinGlyphs.h"
#include "skin/core/SkinPlatform.h"
#include "skin/store/SkinBitmap.h"
#include "skin/store/SkinControlRecords.h"
#include "skin/store/SkinWindowRecords.h"

#include <algorithm>

namespace vd {

namespace {

// Id of the timer set on the combo's own window; on each tick Dispatch steps the selection one
// item up while FScrollDirection is 1, or one item down while it is 2.
constexpr std::uintptr_t kScrollTimer = 1;

} // namespace

TskSkinCustomComboBox::TskSkinCustomComboBox(TComponent* AOwner) : TskSkinEditBox(AOwner) {
    SetTabStop(true);
    FControlStyle = csAcceptsControls | csCaptureMouse | csOpaque | csDoubleClicks;
    SetDefaultFace(FFont);
    FFont.SetColor(clWindowText);
    SetBounds(0, 0, 120, 20);
    FListBox = new TskPopupListBox(this);
    FListBox->ListBox()->OnMouseMove = [this](TObject*, TShiftState, int X, int Y) { ListMouseMove(X, Y); };
    // The list's original procedure is saved before it is replaced, so the destructor can put it
    // back.
    FOldListProc = FListBox->ListBox()->WindowProc;
    FListBox->ListBox()->WindowProc = [this](TMessage& m) { ListWindowProc(m); };
    // The list's check button accepts the current choice, as Enter does.
    FListBox->OnCheckButtonClick = [this](TObject*) { CloseUp(true); };
    CalcRects();
    SetSkinDataName("combobox");
}

TskSkinCustomComboBox::~TskSkinCustomComboBox() {
    // The timer lives only on a real window, so it is killed only when a handle exists.
    if (HandleAllocated()) KillTimer(WindowHandle(), kScrollTimer);
    // The edit and the list call back into this object: unhook them while it is whole. The list
    // has no parent, so it would otherwise outlive this destructor.
    if (FEdit) {
        FEdit->WindowProc = FOldEditProc;
        FEdit->OnChange = nullptr;
        FEdit->OnCancelMode = nullptr;
        FEdit->OnPaintBackground = nullptr;
        FEdit->OnKeyDown = FEdit->OnKeyUp = nullptr;
        FEdit->OnKeyPress = nullptr;
    }
    if (FListBox) {
        TskPopupListBox* list = FListBox;
        // FListBox is cleared before the list is freed, so Notification, Hot and Dispatch (which
        // treats a null list as the combo going away) never reach a list that is half destroyed.
        FListBox = nullptr;
        list->ListBox()->WindowProc = FOldListProc;
        list->ListBox()->OnMouseMove = nullptr;
        list->OnCheckButtonClick = nullptr;
        list->Free();
    }
    // Destroying runs only after every hook into this object has been removed.
    Destroying();
}

void TskSkinCustomComboBox::Notification(TComponent* AComponent, TOperation Operation) {
    TskSkinCustomControl::Notification(AComponent, Operation);
    if (Operation != opRemove) return;
    // Either part may be freed elsewhere; the pointers are cleared so later null checks (Hot,
    // Dispatch, ApplyEditFont) see it.
    if (AComponent == FListBox) FListBox = nullptr;
    if (AComponent == FEdit) FEdit = nullptr;
}

bool TskSkinCustomComboBox::Hot() const {
    // Hot drives ApplyEditFont's choice of the active font colour; a combo whose list is gone is
    // never hot.
    if (!FListBox) return false;
    return FMouseIn || (HandleAllocated() && Focused()) ||
           (FEdit && FEdit->HandleAllocated() && FEdit->Focused());
}

void TskSkinCustomComboBox::SetItemIndex(int Value) {
    SelectItem(Value, false);
}

// A program's selection shows the item's text without OnChange, so that a handler that reacts to
// the user's choice (a language switch) does not run when the window fills itself; the keys and
// type-ahead select on the user's behalf and keep it.
void TskSkinCustomComboBox::SelectItem(int Value, bool ByUser) {
    // The index is read back from the list rather than taken from Value; with no items or no
    // selection (-1) the shown text is left as it was.
    FListBox->SetItemIndex(Value);
    const int i = FListBox->ItemIndex();
    if (FListBox->Items().Count() > 0 && i != -1) {
        // The previous FQuietText is restored afterwards, so a call made while another is running
        // keeps the outer call's setting; CM_TEXTCHANGED reads it during SetText.
        const bool quiet = FQuietText;
        FQuietText = !ByUser;
        SetText(FListBox->Items().Strings(i));
        FQuietText = quiet;
    }
    // The remembered index is what ShownIndex paints while the list is open and its highlight
    // moves on.
    FRememberedIndex = i;
    // Without an inner edit the closed box paints the item itself, so it needs repainting now.
    if (!FEdit) Repaint();
    // No Click or Change while the component is loading or being designed.
    if (!(ComponentState() & (csLoading | csDesigning))) {
        Click();
        Change();
    }
}

void TskSkinCustomComboBox::SetCharCase(TEditCharCase Value) {
    FCharCase = Value;
    if (FEdit) FEdit->SetCharCase(Value);
}

void TskSkinCustomComboBox::SetDefaultColor(TColor Value) {
    FDefaultColor = Value;
    // The default colour shows only when no skin is in use.
    if (FSkinIndex == -1) {
        Invalidate();
        if (FEdit) FEdit->SetColor(Value);
    }
}

void TskSkinCustomComboBox::SetImages(TCustomImageList* Value) {
    FListBox->SetImages(Value);
    Repaint();
}

void TskSkinCustomComboBox::SetImageIndex(int Value) {
    FListBox->SetImageIndex(Value);
    Repaint();
}

// Style and the inner edit.

void TskSkinCustomComboBox::SetStyle(TskSkinCustomComboBoxStyle Value) {
    // At design time setting the same style again does nothing; at run time the rest still runs,
    // so the text is copied and the window is recreated.
    if ((ComponentState() & csDesigning) && Value == FStyle) return;
    FStyle = Value;
    if (Value == skcbEditStyle) {
        // Set again, the one inner edit stays as it is, tab stop included.
        const bool made = !FEdit;
        if (made) CreateEdit();
        if (made && !(ComponentState() & csDesigning)) {
            // A tab stop moves from the combo to the new edit, so tabbing lands in the edit rather
            // than on the box around it.
            if (TabStop()) {
                SetTabStop(false);
                FEdit->SetTabStop(true);
            } else {
                FEdit->SetTabStop(TabStop());
            }
        }
        // The edit starts with the combo's text whether it was just made or already there.
        FEdit->SetText(Text());
        if (HandleAllocated() && Focused()) FEdit->SetFocus();
    } else if (FEdit) {
        FreeEdit();
    }
    CalcRects();
    if (HandleAllocated()) RecreateWnd();
    Repaint();
}

void TskSkinCustomComboBox::CreateEdit() {
    auto* e = new TskCustomEdit(this);
    FEdit = e;
    e->SetParent(this);
    e->SetColor(FDefaultColor);
    e->SetAutoSize(false);
    e->SetHideSelection(HideSelection);
    e->SetVisible(true);
    e->OnChange = [this](TObject*) { EditChange(); };
    FOldEditProc = e->WindowProc;
    e->WindowProc = [this](TMessage& m) { EditWindowProc(m); };
    // A cancel mode coming from any control other than the combo's own parts closes the list
    // without accepting.
    e->OnCancelMode = [this](TObject* sender) {
        if (!OwnSender(sender)) CloseUp(false);
    };
    // The edit's key events are passed to the combo's own handlers with the combo as sender.
    e->OnKeyDown = [this](TObject*, Word& k, TShiftState s) {
        if (OnKeyDown) OnKeyDown(this, k, s);
    };
    e->OnKeyUp = [this](TObject*, Word& k, TShiftState s) {
        if (OnKeyUp) OnKeyUp(this, k, s);
    };
    e->OnKeyPress = [this](TObject*, TKeyChar& k) {
        if (OnKeyPress) OnKeyPress(this, k);
    };
    e->OnPaintBackground = [this](TObject*, HDC dc, const TRect& r) { PaintEditBackground(dc, r); };
    e->SetCharCase(FCharCase);
    // The font goes first because CalcRects sizes the edit by the font's cell height.
    ApplyEditFont();
    CalcRects();
}

void TskSkinCustomComboBox::FreeEdit() {
    TskCustomEdit* e = FEdit;
    // FEdit is cleared before the edit is freed, so code that runs while it is being freed sees no
    // edit.
    FEdit = nullptr;
    e->SetVisible(false);
    e->Free();
}

void TskSkinCustomComboBox::ApplyEditFont() {
    if (!FEdit) return;
    TFont& f = FEdit->Font();
    // Three font sources: the skin font, the default font in the skin's font colour, or the
    // combo's own font when unskinned.
    if (FSkinIndex != -1 && FUseSkinFont) {
        SetSkinFont(f, FRecord, FRecord.fontcolor);
    } else if (FSkinIndex != -1) {
        f.Assign(FDefaultFont);
        f.SetColor(FRecord.fontcolor);
    } else {
        f.SetName(FFont.Name());
        f.SetStyle(FFont.Style());
        f.SetHeight(FFont.Height());
        f.SetColor(FFont.Color());
    }
    // The active colour applies only when the skin has an active picture and the combo is hot.
    if (FSkinIndex != -1 && !IsEmptySkinRect(FRecord.activeskinrect) && Hot())
        f.SetColor(FRecord.activefontcolor);
    f.SetCharset(SkinCharSet(FSkinData, FDefaultFont));
    // The disabled colour is set last so that it overrides every other colour choice.
    if (!Enabled()) f.SetColor(DisabledFontColor());
    FEdit->SetEditTransparent(FSkinIndex != -1);
}

void TskSkinCustomComboBox::EditChange() {
    // FEditChange tells CM_TEXTCHANGED that this text came from the edit, so it is not copied back
    // and Change is called.
    FEditChange = true;
    const String t = FEdit->Text();
    if (!t.empty()) {
        HWND lb = FListBox->ListBox()->Handle();
        const auto found =
            SendMessage(lb, LB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(t.c_str()));
        if (found >= 0)
            SendMessage(lb, AutoComplete ? LB_SETCURSEL : LB_SETTOPINDEX, static_cast<WPARAM>(found), 0);
    }
    SetText(t);
    FEditChange = false;
}

// Who sent a cancel mode: the combo's own parts keep the list open.
bool TskSkinCustomComboBox::OwnSender(TObject* Sender) const {
    // A cancel mode without a sender never counts as the combo's own, so the list closes.
    if (!Sender) return false;
    return Sender == this || Sender == FListBox || Sender == FListBox->ListBox() ||
           (FListBox->VScrollBar() && Sender == FListBox->VScrollBar()) ||
           (FListBox->HScrollBar() && Sender == FListBox->HScrollBar());
}

// Mouse.

void TskSkinCustomComboBox::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TskSkinCustomControl::MouseDown(Button, Shift, X, Y);
    // In the fixed style the combo takes the focus itself; in the edit style the focus stays with
    // the edit.
    if (!FEdit && CanFocus() && !Focused()) SetFocus();
    if (Button != mbLeft) return;
    // A left press on the button, on a button already hot, or anywhere on the shown item when
    // there is no edit, opens a closed list or closes an open one.
    if (FButtonHot || FButtonRect.Contains(X, Y) || (FItemRect.Contains(X, Y) && !FEdit)) {
        FButtonHot = FButtonRect.Contains(X, Y) || FButtonHot;
        FButtonPressed = true;
        Repaint();
        if (!FListBox->Visible()) {
            // FPressed sends later moves to TrackCapturedMouse; FTracking starts false, and
            // MouseUp closes the list only once it is true.
            FTracking = false;
            FPressed = true;
            DropDown();
        } else {
            CloseUp(false);
        }
    } else if (FListBox->Visible()) {
        CloseUp(false);
    }
}

void TskSkinCustomComboBox::MouseMove(TShiftState Shift, int X, int Y) {
    TskSkinCustomControl::MouseMove(Shift, X, Y);
    // While a drop-down press is held, moves go to tracking and the button's hot state is not
    // updated.
    if (FPressed) {
        TrackCapturedMouse();
        return;
    }
    const bool hot = FButtonRect.Contains(X, Y);
    if (hot != FButtonHot) {
        FButtonHot = hot;
        Repaint();
    }
}

void TskSkinCustomComboBox::StartScrollTimer() {
    // Killing first restarts the 25 ms timer instead of setting a second one.
    KillTimer(Handle(), kScrollTimer);
    SetTimer(Handle(), kScrollTimer, 25);
}

void TskSkinCustomComboBox::StopScrollTimer() {
    if (HandleAllocated()) KillTimer(WindowHandle(), kScrollTimer);
    // With the direction reset to 0, a tick still pending steps nothing.
    FScrollDirection = 0;
}

void TskSkinCustomComboBox::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    // After a tracked drag the choice is accepted only if the cursor is released over the list's
    // window; releasing anywhere else closes the list without accepting.
    if (FPressed && FTracking) {
        ReleaseCapture();
        FPressed = false;
        TPoint p;
        GetCursorPos(p);
        CloseUp(WindowFromPoint(p) == FListBox->ListBox()->WindowHandle());
    } else {
        FPressed = false;
    }
    TskSkinCustomControl::MouseUp(Button, Shift, X, Y);
    if (FButtonPressed) {
        FButtonPressed = false;
        Repaint();
    }
}

// Keyboard.

void TskSkinCustomComboBox::SelectListIndex(int Index, bool Events) {
    // With Events the item is fully selected (text, Click, Change); without it only the list's
    // highlight moves.
    if (Events)
        SelectItem(Index, true);
    else
        FListBox->SetItemIndex(Index);
    if (FListBox->Visible()) {
        // The new index is scrolled into view: top 5, 8 rows, index 14 is at or past 13, so the
        // top becomes 14 - 8 + 1 = 7; rows is at least 1.
        const int top = FListBox->TopIndex(), rows = std::max(1, FListBox->RowCount());
        if (Index < top) FListBox->SetTopIndex(Index);
        if (Index >= top + rows) FListBox->SetTopIndex(Index - rows + 1);
    }
}

void TskSkinCustomComboBox::ItemUp(bool Events) {
    // At the first or last item ItemUp and ItemDown do nothing.
    if (ItemIndex() > 0) SelectListIndex(ItemIndex() - 1, Events);
}

void TskSkinCustomComboBox::ItemDown(bool Events) {
    if (ItemIndex() < FListBox->Items().Count() - 1) SelectListIndex(ItemIndex() + 1, Events);
}

void TskSkinCustomComboBox::KeyDown(Word& Key, TShiftState Shift) {
    TskSkinCustomControl::KeyDown(Key, Shift);
    // While the list is open, keys only move its highlight (Events false); when it is closed they
    // select straight away.
    const bool open = FListBox->Visible(), alt = (Shift & ssAlt) != 0;
    const int count = FListBox->Items().Count();
    switch (Key) {
    case VK_RETURN:
        if (open) CloseUp(true);
        break;
    case VK_ESCAPE:
        if (open) CloseUp(false);
        break;
    case VK_PRIOR:
        // Page up jumps by the drop-down count plus one and stops at 0: from index 20 with a count
        // of 8 it goes to 11.
        if (count > 0) SelectListIndex(std::max(0, ItemIndex() - FDropDownCount - 1), !open);
        break;
    case VK_NEXT:
        // Page down jumps by the drop-down count minus one and stops at the last item: from 20
        // with a count of 8 it goes to 27.
        if (count > 0) SelectListIndex(std::min(count - 1, ItemIndex() + FDropDownCount - 1), !open);
        break;
    case VK_LEFT:
    case VK_UP:
        // Alt with up closes an open list and Alt with down opens a closed one; left and right act
        // as up and down.
        if (!alt)
            ItemUp(!open);
        else if (open)
            CloseUp(false);
        break;
    case VK_RIGHT:
    case VK_DOWN:
        if (!alt)
            ItemDown(!open);
        else if (!open)
            DropDown();
        break;
    default:
        return;
    }
}

void TskSkinCustomComboBox::KeyPress(TKeyChar& Key) {
    TskSkinCustomControl::KeyPress(Key);
    // Only printable characters, codes 32 and up, feed type-ahead.
    if (Key >= 32) TypeAhead(Key);
}

void TskSkinCustomComboBox::TypeAhead(char32_t C) {
    String search;
    if (AutoComplete) {
        const DWord now = GetWindowTickCount();
        // A pause of 500 ms or more starts a new prefix, so quick keys build up a longer search.
        if (now - FLastKeyTime >= 500) FPrefix.clear();
        FLastKeyTime = now;
        FPrefix += Utf8Encode(C);
        search = FPrefix;
    } else {
        search = Utf8Encode(C);
    }
    if (search.empty()) return;
    HWND lb = FListBox->ListBox()->Handle();
    // A one-character search starts after the current item, so pressing the same letter again
    // moves through the items that begin with it; with no selection (-1), and for longer prefixes,
    // it starts from the top.
    const WPARAM from = Utf8Length(search) == 1 ? static_cast<WPARAM>(ItemIndex()) : static_cast<WPARAM>(-1);
    const auto found = SendMessage(lb, LB_FINDSTRING, from, reinterpret_cast<LPARAM>(search.c_str()));
    if (found >= 0) SelectItem(static_cast<int>(found), true);
}

// The inner edit of the edit style.

void TskSkinCustomComboBox::SelectPrior(bool Update) {
    if (ItemIndex() <= 0) return;
    // SelectItem already sets the text; Update then selects all of the edit's text and fires Click
    // again.
    SelectItem(ItemIndex() - 1, true);
    if (Update) {
        SetText(FListBox->Items().Strings(ItemIndex()));
        if (FEdit) FEdit->SelectAll();
        Click();
    }
}

void TskSkinCustomComboBox::SelectNext(bool Update) {
    if (ItemIndex() >= FListBox->Items().Count() - 1) return;
    // Only the list's index moves here; the text and Click follow only with Update.
    FListBox->SetItemIndex(ItemIndex() + 1);
    if (Update) {
        SetText(FListBox->Items().Strings(ItemIndex()));
        if (FEdit) FEdit->SelectAll();
        Click();
    }
}

void TskSkinCustomComboBox::DoAutoComplete() {
    if (!FListBox || !FEdit) return;
    const DWord now = GetWindowTickCount();
    // Completion runs at most once per 200 ms, and it shares FLastKeyTime with TypeAhead.
    if (now - FLastKeyTime < 200) return;
    FLastKeyTime = now;
    const String old = Text();
    if (old.empty()) return;
    const WPARAM from = Utf8Length(old) == 1 ? static_cast<WPARAM>(ItemIndex()) : static_cast<WPARAM>(-1);
    const auto found = SendMessage(FListBox->ListBox()->Handle(), LB_FINDSTRING, from,
                                   reinterpret_cast<LPARAM>(old.c_str()));
    if (found < 0) return;
    SelectItem(static_cast<int>(found), true);
    // Once SelectItem has put in the whole item, the completed tail after the typed part is
    // selected so further typing replaces it: typed "ap" becomes "apple" with the last three
    // characters selected.
    FEdit->SetSelStart(static_cast<int>(old.size()));
    FEdit->SetSelLength(static_cast<int>(Text().size() - old.size()));
}

void TskSkinCustomComboBox::EditWindowProc(TMessage& Message) {
    const bool open = FListBox->Visible();
    switch (Message.Msg) {
    case WM_SETFOCUS:
        // Focus changes switch the edit between the active and normal font colours when the skin
        // has an active picture.
        if (FSkinIndex != -1 && !IsEmptySkinRect(FRecord.activeskinrect)) {
            FEdit->Font().SetColor(FRecord.activefontcolor);
            Invalidate();
        }
        break;
    case WM_KILLFOCUS:
        if (open) CloseUp(false);
        if (FSkinIndex != -1 && !IsEmptySkinRect(FRecord.activeskinrect)) {
            FEdit->Font().SetColor(FRecord.fontcolor);
            Invalidate();
        }
        break;
    case WM_CANCELMODE:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
        if (open) CloseUp(false);
        break;
    case WM_MOUSEWHEEL:
        // The sign of WParam as a 32-bit value sets the direction; the wheel is used here and not
        // passed to the edit.
        if (static_cast<std::int32_t>(Message.WParam) > 0)
            SelectPrior(!open);
        else
            SelectNext(!open);
        return;
    case WM_KEYDOWN:
        switch (Message.WParam) {
        case VK_RETURN:
            if (open) CloseUp(true);
            break;
        case VK_ESCAPE:
            if (open) CloseUp(false);
            break;
        case VK_PRIOR:
            // Page keys move the list's highlight only while the list is open.
            if (open) FListBox->SetItemIndex(std::max(0, ItemIndex() - FDropDownCount - 1));
            break;
        case VK_NEXT:
            if (open)
                FListBox->SetItemIndex(
                    std::min(FListBox->Items().Count() - 1, ItemIndex() + FDropDownCount - 1));
            break;
        case VK_UP:
            // Up and down return without reaching the edit, so its caret does not move.
            SelectPrior(true);
            return;
        case VK_DOWN:
            SelectNext(true);
            return;
        default:
            break;
        }
        break;
    case WM_KEYUP:
    case WM_SYSKEYUP:
        // Key-up messages are handed to EditKeyUp, which forwards them itself.
        EditKeyUp(Message);
        return;
    default:
        break;
    }
    FOldEditProc(Message);
}

// With a double-byte character set the composed text arrives with key codes of any value, so
// every key but the deleting ones drops the completed tail and completes again.
void TskSkinCustomComboBox::EditKeyUp(TMessage& Message) {
    const Byte charset = SkinCharSet(FSkinData, FDefaultFont);
    // For these character sets, each non-deleting key clears the selected tail before the edit
    // handles it; delete and backspace skip completion so the user can remove the tail.
    if (charset == 128 || charset == 134 || charset == 136) {
        const bool deleting = Message.WParam == VK_DELETE || Message.WParam == VK_BACK;
        if (!deleting) FEdit->ClearSelection();
        FOldEditProc(Message);
        if (!deleting && AutoComplete) DoAutoComplete();
        return;
    }
    FOldEditProc(Message);
    // Otherwise only WM_KEYUP with key codes of 48 or more completes.
    if (Message.Msg == WM_KEYUP && Message.WParam >= 48 && AutoComplete) DoAutoComplete();
}

// Messages.

void TskSkinCustomComboBox::Dispatch(TMessage& Message) {
    // Once the destructor has cleared FListBox, every message goes straight to the base class.
    if (!FListBox) { // going away
        TskSkinCustomControl::Dispatch(Message);
        return;
    }
    switch (Message.Msg) {
    case WM_SIZE:
        TskSkinCustomControl::Dispatch(Message);
        CalcRects();
        return;
    case WM_TIMER:
        TskSkinCustomControl::Dispatch(Message);
        // The base class sees every timer; only the scroll timer steps the selection.
        if (Message.WParam != kScrollTimer) return;
        if (FScrollDirection == 1 && ItemIndex() > 0) SelectListIndex(ItemIndex() - 1, false);
        if (FScrollDirection == 2 && ItemIndex() < FListBox->Items().Count() - 1)
            SelectListIndex(ItemIndex() + 1, false);
        return;
    case WM_GETDLGCODE:
        // The dialog is asked to leave arrows and characters to the combo, so they reach KeyDown
        // and KeyPress.
        Message.Result = DLGC_WANTARROWS | DLGC_WANTCHARS;
        return;
    case CM_WANTSPECIALKEY:
        TskSkinCustomControl::Dispatch(Message);
        // The range VK_LEFT through VK_DOWN covers the four arrow keys, which the combo claims.
        if (Message.WParam >= VK_LEFT && Message.WParam <= VK_DOWN) Message.Result = 1;
        return;
    case WM_MOUSEWHEEL:
        // The wheel is handled here only in the fixed style; with an inner edit the message goes
        // no further in this function.
        if (!FEdit) {
            const bool open = FListBox->Visible();
            if (static_cast<std::int32_t>(Message.WParam) <= 0)
                ItemDown(!open);
            else
                ItemUp(!open);
            Message.Result = 1;
            return;
        }
        break;
    case CM_CANCELMODE:
        TskSkinCustomControl::Dispatch(Message);
        // LParam carries the sender; the list closes unless the sender is one of the combo's own
        // parts.
        if (!OwnSender(reinterpret_cast<TObject*>(Message.LParam))) CloseUp(false);
        return;
    case WM_CANCELMODE:
        TskSkinCustomControl::Dispatch(Message);
        CloseUp(false);
        return;
    case CM_TEXTCHANGED:
        TskSkinCustomControl::Dispatch(Message);
        // Text set by the program is copied into the edit; text that came from the edit is not
        // copied back.
        if (FEdit && !FEditChange && FEdit->Text() != Text()) FEdit->SetText(Text());
        if (OnChange && !FQuietText) OnChange(this);
        if (FEditChange) Change();
        return;
    case WM_SETFOCUS:
        if (FEdit) {
            // With an inner edit, focus passes straight to the edit and the base class does not
            // handle the message.
            if (FEdit->CanFocus()) FEdit->SetFocus();
            return;
        }
        TskSkinCustomControl::Dispatch(Message);
        Repaint();
        return;
    case WM_KILLFOCUS:
        TskSkinCustomControl::Dispatch(Message);
        // In the fixed style, losing the focus closes the list.
        if (!FEdit && FListBox->Visible()) CloseUp(false);
        Repaint();
        return;
    case CM_MOUSEENTER:
        TskSkinCustomControl::Dispatch(Message);
        // FMouseIn feeds Hot, so the edit's font colour is reapplied on enter and leave.
        FMouseIn = true;
        ApplyEditFont();
        Invalidate();
        return;
    case CM_MOUSELEAVE:
        TskSkinCustomControl::Dispatch(Message);
        FMouseIn = false;
        if (FButtonHot) {
            FButtonHot = false;
            Repaint();
        }
        ApplyEditFont();
        Invalidate();
        return;
    case CM_ENABLEDCHANGED:
        TskSkinCustomControl::Dispatch(Message);
        if (FEdit) {
            // The inner edit follows the combo's enabled state, and its font takes the disabled
            // colour.
            FEdit->SetEnabled(Enabled());
            ApplyEditFont();
        }
        Repaint();
        return;
    default:
        TskSkinCustomControl::Dispatch(Message);
    }
}

} // namespace vd
