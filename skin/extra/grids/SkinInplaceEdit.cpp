/*
 * Implements the grid's in-place text editor: a borderless multiline mask edit, hidden until the
 * grid places it with MoveTo or hides it with HideBox. Navigation keys, key-up, double clicks and
 * key checks go to its grid. Each change to the text asks the grid through MayModify first. Its
 * context menu is built on each request through a replaceable factory, with captions from the
 * grid's skin strings. The menu is freed when a menu command message arrives, on the next build,
 * or on destruction.
 */
#include "skin/extra/grids/SkinInplaceEdit.h"

#include "platform/vcl/Forms.h"
#include "platform/vcl/Menus.h"
#include "skin/controls/SkinMenuLink.h"
#include "skin/core/SkinData.h"
#include "skin/core/SkinStrings.h"
#include "skin/extra/grids/SkinGrid.h"

namespace vd {

namespace {
TskEditMenuFactory& MenuFactory() {
    // The static is created on first use. SetInplaceEditMenuFactory replaces it for every later
    // BuildContextMenu of every editor.
    static TskEditMenuFactory f;
    return f;
}
} // namespace

void SetInplaceEditMenuFactory(TskEditMenuFactory Factory) {
    MenuFactory() = std::move(Factory);
}

TskSkinInplaceEdit::TskSkinInplaceEdit(TComponent* AOwner) : TCustomMaskEdit(AOwner) {
    SetTabStop(false);
    SetAutoSelect(false);
    SetVisible(false);
}

TskSkinInplaceEdit::~TskSkinInplaceEdit() {
    FreeContextMenu();
}

void TskSkinInplaceEdit::CreateParams(TCreateParams& Params) {
    TCustomMaskEdit::CreateParams(Params);
    // The multiline style matters because EM_SETRECTNP in FitTextArea is processed only by
    // multiline edit controls.
    Params.Style |= ES_MULTILINE;
    Params.Style &= ~WS_BORDER;
    Params.ExStyle &= ~WS_EX_CLIENTEDGE;
}

bool TskSkinInplaceEdit::MayModify() {
    // Without a grid, every change is allowed.
    return FGrid ? FGrid->EditorMayModify() : true;
}

void TskSkinInplaceEdit::CaretToEnd() {
    // Nothing selected, the caret after the text.
    SetSelStart(static_cast<int>(Text().size()));
    SetSelLength(0);
}

void TskSkinInplaceEdit::InvalidateArea() {
    if (!HandleAllocated()) return;
    // Validating first drops any pending partial paint, so the whole editor and the grid area
    // under it are repainted. The grid area is repainted without erasing.
    ValidateRect(Handle(), nullptr);
    InvalidateRect(Handle(), nullptr, TRUE);
    if (FGrid && FGrid->HandleAllocated()) {
        TRect r = GetClientRect();
        TPoint pts[2] = {{r.Left, r.Top}, {r.Right, r.Bottom}};
        MapWindowPoints(Handle(), FGrid->Handle(), pts, 2);
        r = {pts[0].X, pts[0].Y, pts[1].X, pts[1].Y};
        ValidateRect(FGrid->Handle(), &r);
        InvalidateRect(FGrid->Handle(), &r, FALSE);
    }
}

void TskSkinInplaceEdit::HideBox() {
    // Without a visible window, only the Visible flag is cleared.
    if (!HandleAllocated() || !IsWindowVisible(Handle())) {
        SetVisible(false);
        return;
    }
    InvalidateArea();
    // The focus goes to the grid before the window hides, so that the grid sees it come from its
    // editor (hiding the focused window would leave the focus nowhere).
    if (GetFocus() == Handle() && FGrid && FGrid->HandleAllocated()) vd::SetFocus(FGrid->Handle());
    SetWindowPos(Handle(), nullptr, 0, 0, 0, 0,
                 SWP_HIDEWINDOW | SWP_NOREDRAW | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE);
    SetVisible(false);
}

void TskSkinInplaceEdit::MoveTo(const TRect& R, bool ForceRedraw) {
    if (R.IsEmpty()) {
        HideBox();
        return;
    }
    HandleNeeded();
    // This must be read before the window is shown, because afterwards it is always visible.
    const bool redraw = ForceRedraw || !IsWindowVisible(Handle());
    InvalidateArea();
    SetBounds(R.Left, R.Top, R.Width(), R.Height());
    SetVisible(true);
    // SWP_NOREDRAW leaves painting to the InvalidateArea calls around it.
    SetWindowPos(Handle(), nullptr, R.Left, R.Top, R.Width(), R.Height(),
                 SWP_SHOWWINDOW | SWP_NOREDRAW | SWP_NOZORDER);
    FitTextArea();
    if (redraw) InvalidateArea();
    // If the grid had the focus, it passes to the editor.
    if (FGrid && FGrid->HandleAllocated() && GetFocus() == FGrid->Handle()) vd::SetFocus(Handle());
}

void TskSkinInplaceEdit::FitTextArea() {
    if (!HandleAllocated()) return;
    // The text area is inset 2 pixels on the left, top and right, and keeps the full height.
    const TRect r{2, 2, Width() - 2, Height()};
    SendMessage(Handle(), EM_SETRECTNP, 0, reinterpret_cast<LPARAM>(&r));
    SendMessage(Handle(), EM_SCROLLCARET, 0, 0);
}

void TskSkinInplaceEdit::LoadContents() {
    if (!FGrid) return;
    // The text is emptied before the new mask is set, then filled from the grid.
    SetText(String());
    SetEditMask(FGrid->QueryEditMask(FGrid->EditorCol(), FGrid->EditorRow()));
    SetText(FGrid->QueryEditText(FGrid->EditorCol(), FGrid->EditorRow()));
    const int limit = FGrid->QueryEditLimit();
    // A negative grid limit becomes 0.
    SetMaxLength(limit < 0 ? 0 : limit);
}

void TskSkinInplaceEdit::KeyDown(Word& Key, TShiftState Shift) {
    if (!FGrid) {
        TCustomMaskEdit::KeyDown(Key, Shift);
        return;
    }
    const bool forward = (FGrid->Options() & goAlwaysShowEditor) != 0;
    const int len = static_cast<int>(Text().size());
    const int start = SelStart();
    const int end = start + SelLength();
    // For example, with a 5-character text, the selection 0..5 counts as both atLeft and atRight,
    // while a caret at 0 counts only as atLeft.
    const bool atLeft = start == 0 && (end == 0 || end == len);
    const bool atRight = (start == 0 || end == start) && end == len;
    auto toGrid = [&] {
        FGrid->KeyDown(Key, Shift);
        Key = 0;
    };
    switch (Key) {
    case VK_ESCAPE: // the grid puts the cell's text back
    case VK_UP:
    case VK_DOWN:
    case VK_PRIOR:
    case VK_NEXT:
        // toGrid sets Key to 0, so the steps after the switch skip these keys.
        toGrid();
        break;
    case VK_TAB:
        if (!(Shift & ssAlt)) toGrid();
        break;
    case VK_INSERT:
        // Insert with no modifiers goes to the grid. Shift+Insert is dropped when the grid forbids
        // changes.
        if ((Shift & (ssShift | ssCtrl | ssAlt)) == 0)
            toGrid();
        else if ((Shift & (ssShift | ssCtrl | ssAlt)) == ssShift && !MayModify())
            Key = 0;
        break;
    case VK_LEFT:
    case VK_HOME:
        // Only with goAlwaysShowEditor, and only at the text's edge or with Ctrl, does the caret
        // leave the editor.
        if (forward && ((Shift & ssCtrl) || atLeft)) toGrid();
        break;
    case VK_RIGHT:
    case VK_END:
        if (forward && ((Shift & ssCtrl) || atRight)) toGrid();
        break;
    case VK_F2:
        // The grid's OnKeyDown may change Key. If it is still F2, the caret goes to the end and
        // nothing else runs.
        if (FGrid->OnKeyDown) FGrid->OnKeyDown(FGrid, Key, Shift);
        if (Key == VK_F2) {
            CaretToEnd();
            Key = 0;
            return;
        }
        break;
    default:
        break;
    }
    if (Key == VK_DELETE && !MayModify()) Key = 0;
    if (Key != 0) {
        // The remaining keys reach the grid's OnKeyDown before the edit control, and either one
        // may cancel the key by zeroing it.
        if (FGrid->OnKeyDown) FGrid->OnKeyDown(FGrid, Key, Shift);
        if (Key != 0) TCustomMaskEdit::KeyDown(Key, Shift);
    }
}

void TskSkinInplaceEdit::KeyUp(Word& Key, TShiftState Shift) {
    // With a grid, the base KeyUp never runs.
    if (FGrid)
        FGrid->KeyUp(Key, Shift);
    else
        TCustomMaskEdit::KeyUp(Key, Shift);
}

void TskSkinInplaceEdit::KeyPress(TKeyChar& Key) {
    if (FGrid) {
        FGrid->KeyPress(Key);
        // The grid sees the key first. A printable key it refuses is dropped with a beep.
        if (Key >= 32 && !FGrid->AcceptsEditorKey(Key)) {
            Key = 0;
            MessageBeep(0);
        }
    }
    switch (Key) {
    case 9:
    case 27:
        Key = 0;
        break;
    // A first press selects the whole text, and a second leaves the caret at the end.
    case 13: {
        const int len = static_cast<int>(Text().size());
        if (SelStart() == 0 && SelLength() == len)
            CaretToEnd();
        else
            SelectAll();
        Key = 0;
        break;
    }
    case 8:
    case 22:
    case 24:
        // Codes 8, 22 and 24 pass only when the grid allows changes.
        if (!MayModify()) Key = 0;
        break;
    default:
        if (Key >= 32 && !MayModify()) Key = 0;
        break;
    }
    if (Key != 0) TCustomMaskEdit::KeyPress(Key);
}

void TskSkinInplaceEdit::DblClick() {
    if (FGrid) FGrid->DblClick();
}

void TskSkinInplaceEdit::FreeContextMenu() {
    delete FMenu.Get();
    FMenu = nullptr;
}

void TskSkinInplaceEdit::BuildContextMenu() {
    FreeContextMenu();
    // A factory that returns null means no menu is shown.
    FMenu = MenuFactory() ? MenuFactory()(this) : new TskSkinPopupMenu(this);
    if (!FMenu) return;
    // The editor's owner is the grid, not a form: the menu is told which frame shows it.
    if (auto* skinned = dynamic_cast<TskSkinPopupMenu*>(FMenu.Get()))
        skinned->SetPopupForm(GetParentForm(this));
    const TskResourceStrData* table =
        FGrid && FGrid->SkinData() ? FGrid->SkinData()->ResourceStrData() : nullptr;
    auto caption = [&](const char* key, const char* fallback) {
        // Without the grid's skin string table, the English fallback captions are used.
        return table ? table->LookupResString(key) : String(fallback);
    };
    const int start = SelStart(), len = SelLength();
    const bool hasSel = len > 0;
    const int textLen = static_cast<int>(Text().size());
    auto add = [&](const String& text, bool enabled, std::function<void()> action) {
        auto* item = new TMenuItem(FMenu);
        item->SetCaption(text);
        item->Enabled = enabled;
        if (action) item->OnClick = [action](TObject*) { action(); };
        FMenu->Items()->Add(item);
    };
    // Each item's enabled state is fixed when the menu is built. Select All is disabled when the
    // whole text is already selected.
    add(caption("EDIT_UNDO", "Undo"), CanUndo(), [this] { Undo(); });
    add("-", true, nullptr);
    add(caption("EDIT_CUT", "Cut"), hasSel && !ReadOnly(), [this] { CutToClipboard(); });
    add(caption("EDIT_COPY", "Copy"), hasSel, [this] { CopyToClipboard(); });
    add(caption("EDIT_PASTE", "Paste"), ClipboardHasText() && !ClipboardGetText().empty() && !ReadOnly(),
        [this] { PasteFromClipboard(); });
    add(caption("EDIT_DELETE", "Delete"), hasSel && !ReadOnly(), [this] { ClearSelection(); });
    add("-", true, nullptr);
    add(caption("EDIT_SELECTALL", "Select All"), !(start == 0 && len == textLen), [this] { SelectAll(); });
}

void TskSkinInplaceEdit::ShowContextMenu(TMessage& Message) {
    // An assigned PopupMenu takes precedence and is left to the base handling.
    if (PopupMenu()) {
        TCustomMaskEdit::Dispatch(Message);
        return;
    }
    BuildContextMenu();
    if (!FMenu) return;
    TPoint p = LParamToPoint(Message.LParam);
    // Negative coordinates open the menu at the editor's centre in screen coordinates.
    if (p.X < 0 || p.Y < 0) p = ClientToScreen({Width() / 2, Height() / 2});
    FMenu->SetPopupComponent(this);
    // Opened on behalf of the editor, which hears of a carried-out command (1229) and frees it.
    if (auto* skinned = dynamic_cast<TskSkinPopupMenu*>(FMenu.Get()))
        skinned->PopupAtControl(this, p.X, p.Y);
    else
        FMenu->Popup(p.X, p.Y);
    Message.Result = 0;
}

void TskSkinInplaceEdit::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case CM_SHOWINGCHANGED:
        return; // the grid alone shows and hides the editor
    case WM_GETDLGCODE:
        TCustomMaskEdit::Dispatch(Message);
        // With goTabs, the editor asks for Tab so it can pass it to the grid.
        if (FGrid && (FGrid->Options() & goTabs)) Message.Result |= DLGC_WANTTAB;
        return;
    case WM_PASTE:
    case WM_CLEAR:
    case WM_CUT:
        // These messages are dropped when the grid forbids changes.
        if (MayModify()) TCustomMaskEdit::Dispatch(Message);
        return;
    case WM_CONTEXTMENU:
        ShowContextMenu(Message);
        return;
    case WM_SKINMENUCOMMAND:
        FreeContextMenu();
        return;
    default:
        TCustomMaskEdit::Dispatch(Message);
    }
}

void TskSkinInplaceEdit::WndProc(TMessage& Message) {
    switch (Message.Msg) {
    case WM_SETFOCUS: {
        // The form keeps the grid as its focused control while the editor has the focus.
        TCustomForm* form = GetParentForm(this);
        if (form && FGrid) {
            // Default handling runs only if the form accepts the grid as its focused control. The
            // base WndProc is skipped either way.
            if (form->SetFocusedControl(FGrid)) DefaultHandler(Message);
            return;
        }
        break;
    }
    case WM_LBUTTONDOWN: {
        // Unsigned difference: right across the wrap of the message clock.
        const std::uint32_t now = static_cast<std::uint32_t>(GetMessageTime());
        // A button-down within the double-click time of the stored FLastClick is turned into a
        // double-click. The stored time is cleared on every button-down.
        if (FLastClick && now - *FLastClick < GetDoubleClickTime()) Message.Msg = WM_LBUTTONDBLCLK;
        FLastClick.reset();
        break;
    }
    default:
        break;
    }
    TCustomMaskEdit::WndProc(Message);
}

} // namespace vd
