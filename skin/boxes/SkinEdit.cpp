/*
 * Skinned single-line edits. TskCustomEdit is a borderless masked edit that builds a fresh context
 * menu on each request from the form's skin strings, blocks editing messages when read-only, and
 * sends Enter and Esc to its form as dialog keys. TskSkinNumEdit filters typed characters for
 * numbers and turns the Up and Down keys into events. TskSkinCustomEdit looks up an edit record
 * named FSkinDataName in its skin data, and FSkinIndex of -1 means the plain look. GetSkinData
 * must run before CalcRects, painting and sizing use FRecord, and hover and focus switch the font
 * colours and the painted face.
 */
#include "skin/boxes/SkinEdit.h"

#include "platform/gfx/Gdi.h"
#include "platform/rtl/FloatText.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/FontFaces.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/PropValue.h"
#include "platform/vcl/PropertyTable.h"
#include "skin/boxes/BoxPaint.h"
#include "skin/controls/SkinMenuLink.h"
#include "skin/controls/SkinPaint.h"
#include "skin/controls/SkinReskin.h"
#include "skin/controls/SkinToolBar.h"
#include "skin/core/SkinCompose.h"
#include "skin/core/SkinData.h"
#include "skin/core/SkinGdi.h"
#include "skin/core/SkinGeometry.h"
#include "skin/core/SkinStrings.h"
#include "skin/form/frame/base/FrameHost.h"
#include "skin/store/SkinBitmap.h"
#include "skin/store/SkinControlRecords.h"

#include <algorithm>

namespace vd {

namespace {

// Edits take a loaded skin with the other controls of their form (font, colour, height).
void RegisterEditReskin() {
    // The static initialiser runs the registration once per process, on the first edit
    // constructed; the comma expression turns the void call into a bool.
    static const bool done = (RegisterReskinHandler(ChangeSkinDataHandler<TskSkinCustomEdit>()), true);
    (void)done;
}

// Empty until SetEditMenuPopup assigns it; while empty, ContextMenu shows a skinned menu itself.
TskEditMenuPopup& MenuPopup() {
    static TskEditMenuPopup popup;
    return popup;
}

// Empty until SetEditMenuFactory assigns it; while empty, each menu is a TskSkinPopupMenu.
TskEditMenuFactory& MenuFactory() {
    static TskEditMenuFactory factory;
    return factory;
}

// The skin strings of a control's form: the string table of its frame's skin object, or null.
const TskResourceStrData* FormStrings(TControl* control) {
    // A null at any step, a missing frame host or skin, gives null, and the menu then uses its
    // built-in English captions.
    const TskFrameHost* frame = FramePartsOf(GetParentForm(control)).Host;
    TskSkinData* skin = frame ? frame->SkinData() : nullptr;
    return skin ? skin->ResourceStrData() : nullptr;
}

} // namespace

void SetEditMenuPopup(TskEditMenuPopup Popup) {
    // Assigning an empty function brings back the built-in popup path.
    MenuPopup() = std::move(Popup);
}

void SetEditMenuFactory(TskEditMenuFactory Factory) {
    MenuFactory() = std::move(Factory);
}

// The inner edit.

TskCustomEdit::TskCustomEdit(TComponent* AOwner) : TCustomMaskEdit(AOwner) {
    FControlStyle |= csOpaque;
}

TskCustomEdit::~TskCustomEdit() {
    // FreeContextMenu does nothing on a second call, so freeing here and again in Destroying frees
    // the menu once.
    FreeContextMenu();
    Destroying();
}

void TskCustomEdit::Destroying() {
    FreeContextMenu();
    TCustomMaskEdit::Destroying();
}

void TskCustomEdit::FreeContextMenu() {
    if (!FSkinContextMenu) return;
    TPopupMenu* m = FSkinContextMenu;
    // The pointer is cleared before Free, so a call that comes back in during Free finds no menu.
    FSkinContextMenu = nullptr;
    m->Free();
}

void TskCustomEdit::CreateParams(TCreateParams& Params) {
    TCustomMaskEdit::CreateParams(Params);
    Params.Style &= ~WS_BORDER;
    Params.ExStyle &= ~WS_EX_CLIENTEDGE;
}

void TskCustomEdit::CreateWnd() {
    TCustomMaskEdit::CreateWnd();
    // A 2-pixel left margin and a 0 right margin.
    SendMessage(FHandle, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MakeLParam(2, 0));
}

void TskCustomEdit::SetReadOnly(bool Value) {
    TCustomMaskEdit::SetReadOnly(Value);
}

void TskCustomEdit::SetEditTransparent(bool Value) {
    FEditTransparent = Value;
    SetTransparent(Value);
    Invalidate();
}

void TskCustomEdit::CreateSkinContextMenu() {
    FreeContextMenu();
    // A factory that returns null falls back to a plain TPopupMenu.
    TPopupMenu* menu = MenuFactory() ? MenuFactory()(this) : new TskSkinPopupMenu(this);
    if (!menu) menu = new TPopupMenu(this);
    FSkinContextMenu = menu;
    // The menu opens through the frame of the edit's form, however deep the edit sits in its
    // host (a spin edit's or combo box's inner edit); a child form's menus go through the main
    // form's frame.
    if (auto* skinned = dynamic_cast<TskSkinPopupMenu*>(menu)) {
        TCustomForm* form = GetParentForm(this);
        // MDI children hand their menus to the application's main form.
        if (form && form->FormStyle() == fsMDIChild && Application) form = Application->MainForm();
        skinned->SetPopupForm(form);
    }
    const TskResourceStrData* strings = FormStrings(this);
    // With a string table, every caption comes from its key and the built-in text is ignored.
    auto text = [strings](const char* key, const char* builtIn) {
        return strings ? strings->LookupResString(key) : String(builtIn);
    };
    const bool selection = SelLength() > 0;
    // Empty text counts as all selected (start 0, length 0, size 0), so Select All is then
    // disabled.
    const bool all = SelStart() == 0 && SelLength() == static_cast<int>(Text().size());
    struct Entry {
        const char* Key;
        const char* BuiltIn;
        bool Enabled;
        std::function<void()> Action;
    };
    // Separators have no key and no action. Enabled states are read once, when the menu is built.
    const Entry entries[] = {
        {"EDIT_UNDO", "Undo", CanUndo(), [this] { Undo(); }},
        {nullptr, "-", true, nullptr},
        {"EDIT_CUT", "Cut", selection && !ReadOnly(), [this] { CutToClipboard(); }},
        {"EDIT_COPY", "Copy", selection, [this] { CopyToClipboard(); }},
        {"EDIT_PASTE", "Paste", ClipboardHasText() && !ReadOnly(), [this] { PasteFromClipboard(); }},
        {"EDIT_DELETE", "Delete", selection && !ReadOnly(), [this] { ClearSelection(); }},
        {nullptr, "-", true, nullptr},
        {"EDIT_SELECTALL", "Select All", !all, [this] { SelectAll(); }},
    };
    for (const Entry& e : entries) {
        auto* item = new TMenuItem(menu);
        item->SetCaption(e.Key ? text(e.Key, e.BuiltIn) : String("-"));
        item->Enabled = e.Enabled;
        // The action is copied into the handler, because entries ends when this method returns.
        if (e.Action) item->OnClick = [action = e.Action](TObject*) { action(); };
        menu->Items()->Add(item);
    }
}

void TskCustomEdit::ContextMenu(TMessage& Message) {
    // An assigned PopupMenu takes precedence and gets the default handling.
    if (PopupMenu()) {
        TCustomMaskEdit::WndProc(Message);
        return;
    }
    CreateSkinContextMenu();
    // The point arrives in screen coordinates; the keyboard gives -1, -1.
    TPoint p = LParamToPoint(Message.LParam);
    // The menu key and Shift+F10 give no point: the menu opens at the edit's centre.
    if (p.X < 0 || p.Y < 0) {
        p = ClientToScreen({0, 0});
        p.X += Width() / 2;
        p.Y += Height() / 2;
    }
    // The hook receives the menu, the edit and the screen point. Otherwise a skinned menu pops up
    // from an empty rectangle at that point.
    if (MenuPopup())
        MenuPopup()(FSkinContextMenu, this, p);
    else if (auto* skinned = dynamic_cast<TskSkinPopupMenu*>(FSkinContextMenu))
        skinned->PopupFromRect(this, {p.X, p.Y, p.X, p.Y}, 0);
}

void TskCustomEdit::WndProc(TMessage& Message) {
    switch (Message.Msg) {
    case WM_CHAR: {
        const auto ch = static_cast<char32_t>(Message.WParam);
        // Codes 13 and 27 are Enter and Esc.
        if (ch == 13 || ch == 27) {
            // Enter and Esc are dialog keys: the form's default and cancel buttons act.
            TKeyChar copy = ch;
            // OnKeyPress sees a copy, so any change it makes to the key is ignored. The character
            // itself never reaches the edit.
            if (OnKeyPress) OnKeyPress(this, copy);
            if (TCustomForm* form = GetParentForm(this)) form->Perform(CM_DIALOGKEY, ch, Message.LParam);
            return;
        }
        // A read-only edit drops every other character, control characters such as Backspace
        // included.
        if (ReadOnly()) return;
        break;
    }
    case WM_KEYDOWN:
        // The Delete key is blocked too, since WM_CHAR never sees it.
        if (ReadOnly() && Message.WParam == VK_DELETE) return;
        break;
    case WM_CUT:
    case WM_PASTE:
    case WM_CLEAR:
    case WM_UNDO:
        if (ReadOnly()) return;
        break;
    case WM_LBUTTONDOWN:
        TCustomMaskEdit::WndProc(Message);
        FLeftButtonDown = true;
        return;
    case WM_LBUTTONUP:
        TCustomMaskEdit::WndProc(Message);
        FLeftButtonDown = false;
        return;
    case WM_SETFOCUS:
        TCustomMaskEdit::WndProc(Message);
        if (AutoSelect()) SelectAll();
        return;
    case CM_CANCELMODE:
        TCustomMaskEdit::WndProc(Message);
        // LParam carries an object pointer, which is passed on to OnCancelMode.
        if (OnCancelMode) OnCancelMode(reinterpret_cast<TObject*>(Message.LParam));
        return;
    case WM_CONTEXTMENU:
        ContextMenu(Message);
        return;
    case WM_SKINMENUCOMMAND:
        // A chosen menu command frees the menu; the next request builds a new one.
        FreeContextMenu();
        return;
    default:
        break;
    }
    TCustomMaskEdit::WndProc(Message);
}

// The spin edit's inner edit.

TskSkinNumEdit::TskSkinNumEdit(TComponent* AOwner) : TskCustomEdit(AOwner) {}

bool TskSkinNumEdit::IsValidChar(char32_t C) {
    // The unsigned char cast keeps a separator above 127 from sign-extending.
    const char32_t sep = static_cast<unsigned char>(DecimalSeparator);
    // Allowed are the minus sign, digits, the separator when Float is set, and control characters
    // other than Enter.
    bool ok = C == U'-' || (C >= U'0' && C <= U'9') || (C < 32 && C != 13) || (Float && C == sep);
    // With EditorEnabled off, digits, the minus, the separator and Backspace (8) are refused,
    // while other control characters such as Ctrl+C (3) pass.
    if (!EditorEnabled && ok && (C >= 32 || C == 8)) ok = false;
    if (ok && Float && C == sep && Text().find(DecimalSeparator) != String::npos) ok = false;
    // A second separator or minus is refused, wherever the caret is.
    if (ok && C == U'-' && Text().find('-') != String::npos) ok = false;
    return ok;
}

void TskSkinNumEdit::KeyDown(Word& Key, TShiftState Shift) {
    if (Key == VK_UP) {
        if (OnUpKey) OnUpKey(this);
        // Zeroing the key keeps the edit from also handling the arrow.
        Key = 0;
        return;
    }
    if (Key == VK_DOWN) {
        if (OnDownKey) OnDownKey(this);
        Key = 0;
        return;
    }
    TskCustomEdit::KeyDown(Key, Shift);
}

void TskSkinNumEdit::KeyPress(TKeyChar& Key) {
    // A refused key becomes 0 and is not passed on.
    if (!IsValidChar(Key)) Key = 0;
    if (Key != 0) TskCustomEdit::KeyPress(Key);
}

// The skinned edit.

TskSkinCustomEdit::TskSkinCustomEdit(TComponent* AOwner) : TskCustomEdit(AOwner) {
    RegisterEditReskin();
    FAutoSize = false;
    SetDefaultFace(FFont);
    FFont.SetColor(clBlack);
    FHeight = 20;
    FDefaultFont.Assign(FFont);
    // Changes to the default font reach FFont only while the plain look is in use.
    FDefaultFont.OnChange = [this](TObject*) {
        if (FSkinIndex == -1) FFont.Assign(FDefaultFont);
    };
    FEditTransparent = true;
    FTransparent = true;
    // The background of the text area is painted from the skin, or in FDefaultColor.
    OnPaintBackground = [this](TObject*, HDC dc, const TRect&) { PaintTextBackground(dc); };
}

void TskSkinCustomEdit::Loaded() {
    TskCustomEdit::Loaded();
    // After loading, the charset follows the skin's string table when there is one.
    if (FSkinData && FSkinData->ResourceStrData()) FFont.SetCharset(FSkinData->ResourceStrData()->CharSet());
}

void TskSkinCustomEdit::CreateParams(TCreateParams& Params) {
    TskCustomEdit::CreateParams(Params);
    Params.ExStyle &= ~WS_EX_TRANSPARENT;
    Params.Style &= ~WS_BORDER;
}

void TskSkinCustomEdit::SetSkinData(TskSkinData* Value) {
    FSkinData = Value;
    // Empty skin data, or design time, leaves the current look unchanged.
    if (Value && !Value->Empty() && !(ComponentState() & csDesigning)) ChangeSkinData();
}

void TskSkinCustomEdit::SetDefaultColor(TColor Value) {
    FDefaultColor = Value;
    if (FSkinIndex == -1) Invalidate();
}

void TskSkinCustomEdit::SetDefaultFont(const TFont& Value) {
    FDefaultFont.Assign(Value);
    if (FSkinIndex == -1) FFont.Assign(Value);
}

void TskSkinCustomEdit::SetDefaultWidth(int Value) {
    FDefaultWidth = Value;
    if (FSkinIndex == -1 && Value > 0) SetWidth(Value);
}

void TskSkinCustomEdit::SetDefaultHeight(int Value) {
    FDefaultHeight = Value;
    // The height is applied directly only in the plain look with FUseSkinFont; otherwise
    // AdjustEditHeight sizes the edit.
    if (FSkinIndex == -1 && Value > 0 && FUseSkinFont)
        SetHeight(Value);
    else
        AdjustEditHeight();
}

void TskSkinCustomEdit::SetButtonMode(bool Value) {
    FButtonMode = Value;
    // At design time, once loading is over, the record name follows the mode.
    if ((ComponentState() & csDesigning) && !(ComponentState() & csLoading))
        FSkinDataName = Value ? "buttonedit" : "edit";
    if (HandleAllocated()) {
        // SWP_FRAMECHANGED makes Windows recompute the frame before it is redrawn.
        SetWindowPos(WindowHandle(), nullptr, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        RedrawFrame();
    }
}

void TskSkinCustomEdit::GetSkinData() {
    // FSkinIndex ends at -1 when the skin is unusable, when no record has the name, when the
    // record is not an edit record, or when it has no picture. FRecord is meaningful only when
    // FSkinIndex is not -1.
    if (!SkinUsable(FSkinData)) {
        FSkinIndex = -1;
        return;
    }
    FSkinIndex = FSkinData->IndexOfControlRecord(FSkinDataName);
    auto* r = FSkinIndex != -1 ? dynamic_cast<TskDataSkinEditControl*>(FSkinData->ControlRecord(FSkinIndex))
                               : nullptr;
    FPicture = r ? FSkinData->ActivePicture(r->pictureindex) : nullptr;
    // A record of another kind or without a picture is no record: the plain look.
    if (!r || !FPicture) {
        FSkinIndex = -1;
        return;
    }
    FRecord = r->Resolved();
}

void TskSkinCustomEdit::CalcRects() {
    const int w = Width(), h = Height();
    if (FSkinIndex == -1) {
        if (FButtonMode) {
            // The plain look puts a square h wide at the right. With w 120 and h 20, the button is
            // {100,0,120,20} and the text {2,2,98,18}.
            FButtonArea = {w - h, 0, w, h};
            FTextArea = {2, 2, FButtonArea.Left - 2, h - 2};
        } else {
            FButtonArea = {};
            FTextArea = {2, 2, w - 2, h - 2};
        }
        return;
    }
    // The skinned areas stretch with the width. With a skin 100 wide, clientrect {3,3,97,17} and w
    // 150, dw is 50 and the text is {3,3,147,17}. A button starting at or past righttoppoint moves
    // 50 right.
    const int dw = w - FRecord.skinrect.Width();
    FTextArea = {FRecord.clientrect.Left, FRecord.clientrect.Top, FRecord.clientrect.Right + dw,
                 FRecord.clientrect.Bottom};
    FButtonArea = FRecord.buttonrect;
    if (FButtonArea.Left >= FRecord.righttoppoint.X) FButtonArea = FButtonArea.Offset(dw, 0);
    if (!FUseSkinFont) {
        // Without the skin font the height can differ from the skin's, so both areas grow by that
        // difference.
        const int dh = h - FRecord.skinrect.Height();
        FTextArea.Bottom += dh;
        FButtonArea.Bottom += dh;
    }
}

int TskSkinCustomEdit::CalcEditHeight() {
    HDC dc = CreateCompatibleDC(nullptr);
    SelectObject(dc, reinterpret_cast<HGDIOBJ>(FFont.Handle()));
    TEXTMETRICA tm;
    GetTextMetricsA(dc, &tm);
    DeleteDC(dc);
    // The font height plus 4 in the plain look, or plus the skin's frame height. With tmHeight 13,
    // skinrect height 21 and clientrect height 15, the result is 19.
    return tm.tmHeight + (FSkinIndex == -1 ? 4 : FRecord.skinrect.Height() - FRecord.clientrect.Height());
}

void TskSkinCustomEdit::RedrawFrame() {
    if (Parent() && HandleAllocated()) SendMessage(WindowHandle(), WM_NCPAINT, 0, 0);
}

void TskSkinCustomEdit::Invalidate() {
    if (Parent() && HandleAllocated()) RedrawWindow(WindowHandle(), nullptr, RDW_ERASE | RDW_INVALIDATE);
}

void TskSkinCustomEdit::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    GetSkinData();
    // Only a real size change forces the height: to the font's height without the skin font, or to
    // the skin's height with it. The plain look with FUseSkinFont keeps the requested height, and
    // the width is never changed.
    if (!(AWidth == Width() && AHeight == Height()) && !(FSkinIndex == -1 && FUseSkinFont)) {
        if (!FUseSkinFont)
            AHeight = CalcEditHeight();
        else if (FSkinIndex != -1)
            AHeight = FRecord.skinrect.Height();
    }
    // Only an aligned edit is centred in a tool bar; a placed one keeps the top it was given.
    if (Align() != alNone) ATop = SkinToolBarTop(this, ATop, AHeight);
    TskCustomEdit::SetBounds(ALeft, ATop, AWidth, AHeight);
    Invalidate();
    RedrawFrame();
}

void TskSkinCustomEdit::UpdateFontColor(bool Hot) {
    if (FSkinIndex == -1) return;
    FFont.SetColor(Hot ? FRecord.activefontcolor : FRecord.fontcolor);
}

void TskSkinCustomEdit::ChangeSkinData() {
    GetSkinData();
    // There are three cases: the plain look takes the default font and sizes; the skin font takes
    // the skin's height and face; otherwise the default font is used inside the skin.
    if (FSkinIndex == -1) {
        FFont.Assign(FDefaultFont);
        if (FDefaultWidth > 0) SetWidth(FDefaultWidth);
        if (FDefaultHeight > 0) SetHeight(FDefaultHeight);
    } else if (FUseSkinFont) {
        SetHeight(FRecord.skinrect.Height());
        SetSkinFontFace(FFont, FRecord);
    } else {
        FFont.Assign(FDefaultFont);
    }
    FFont.SetCharset(SkinCharSet(FSkinData, FDefaultFont));
    if (HandleAllocated()) RecreateWnd();
    if (FSkinIndex == -1)
        FFont.SetColor(FDefaultFont.Color());
    else
        FFont.SetColor(HandleAllocated() && Focused() ? FRecord.activefontcolor : FRecord.fontcolor);
    if (!FUseSkinFont) AdjustEditHeight();
    RedrawFrame();
}

// The text area's background into DC (client coordinates).
void TskSkinCustomEdit::PaintTextBackground(HDC DC) {
    GetSkinData();
    CalcRects();
    const int w = FTextArea.Width(), h = FTextArea.Height();
    // An edit narrower or lower than its frame leaves the area empty, and nothing is painted.
    if (w <= 0 || h <= 0) return;
    TBitmap b(w, h);
    TCanvas& c = b.Canvas();
    if (FSkinIndex == -1) {
        FillColor(c, {0, 0, w, h}, FDefaultColor);
    } else {
        // The face is hot while the pointer is over the edit or the edit has the focus.
        const bool hot = FMouseIn || (HandleAllocated() && Focused());
        const TRect base = hot ? FRecord.activeskinrect : FRecord.skinrect;
        const TRect src{base.Left + FRecord.clientrect.Left, base.Top + FRecord.clientrect.Top,
                        base.Left + FRecord.clientrect.Left + FRecord.clientrect.Width(),
                        base.Top + FRecord.clientrect.Top + FRecord.clientrect.Height()};
        TskBitmap face;
        // The edge widths are clamped to 0, and the face is composed to exactly w wide from the
        // client part of the chosen skin rect.
        ComposeHorzSkinPicture(std::max(0, FRecord.lefttoppoint.X - FRecord.clientrect.Left),
                               std::max(0, FRecord.clientrect.Right - FRecord.righttoppoint.X), face,
                               FRecord.stretcheffect, w, src, *FPicture);
        // With the skin font the face is drawn at its own height; otherwise it is stretched to the
        // text area's height.
        if (FUseSkinFont)
            DrawSkin(c, 0, 0, face);
        else if (!face.Empty())
            StretchSkinBitmap(c.Handle(), {0, 0, w, h}, face, {0, 0, face.Width(), face.Height()});
    }
    BitBlt(DC, 0, 0, w, h, c.Handle(), 0, 0, SRCCOPY);
}

void TskSkinCustomEdit::PaintDisabledText(HDC DC) {
    PaintTextBackground(DC);
    TCanvas c;
    c.SetHandle(DC);
    TFont& f = c.Font();
    // The skin font with its disabled colour, or the default font in the skin's disabled colour or
    // in clGrayText.
    if (FSkinIndex != -1 && FUseSkinFont)
        SetSkinFont(f, FRecord, FRecord.disabledfontcolor);
    else {
        f.Assign(FDefaultFont);
        f.SetColor(FSkinIndex == -1 ? clGrayText : FRecord.disabledfontcolor);
    }
    f.SetCharset(SkinCharSet(FSkinData, FDefaultFont));
    c.Brush().Style = bsClear;
    const TRect r{0, 0, FTextArea.Width(), FTextArea.Height()};
    const int tw = c.TextWidth(Text());
    // With a width of 100 and text 40 wide, x is 2 for left, 59 for right and 30 for centred
    // alignment.
    const int x = Alignment() == taLeftJustify    ? r.Left + 2
                  : Alignment() == taRightJustify ? r.Right - tw - 1
                                                  : r.Left + r.Width() / 2 - tw / 2;
    c.TextRect(r, x, r.Top, Text());
    // The canvas is detached from DC before it goes out of scope.
    c.SetHandle(nullptr);
}

void TskSkinCustomEdit::Dispatch(TMessage& Message) {
    // ButtonFrameMessage may consume the message before anything else sees it.
    if (ButtonFrameMessage(Message)) return;
    const bool designing = (ComponentState() & csDesigning) != 0;
    switch (Message.Msg) {
    case WM_MOUSEMOVE:
        TskCustomEdit::Dispatch(Message);
        if (FButtonActive) {
            FButtonActive = false;
            RedrawFrame();
        }
        return;
    case WM_PAINT:
        if (!Enabled()) {
            PAINTSTRUCT ps;
            HDC dc = reinterpret_cast<HDC>(Message.WParam);
            // WM_PAINT may carry its own DC in WParam; BeginPaint and EndPaint are used only when
            // it does not.
            if (!dc) {
                BeginPaint(Handle(), ps);
                dc = ps.hdc;
            }
            PaintDisabledText(dc);
            if (!Message.WParam) EndPaint(Handle(), ps);
            return;
        }
        break;
    case WM_SIZE:
        TskCustomEdit::Dispatch(Message);
        RedrawFrame();
        return;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        TskCustomEdit::Dispatch(Message);
        RedrawFrame();
        Invalidate();
        // While the pointer is still over the edit, the hover colour stays.
        if (!FMouseIn) UpdateFontColor(Message.Msg == WM_SETFOCUS);
        return;
    case CM_MOUSEENTER:
        FMouseIn = true;
        // A focused edit already shows the hot look, so only an unfocused one changes.
        if (!Focused() && FSkinIndex != -1) {
            UpdateFontColor(true);
            RedrawFrame();
            Invalidate();
        }
        TskCustomEdit::Dispatch(Message);
        return;
    case CM_MOUSELEAVE:
        FMouseIn = false;
        if (!Focused() && FSkinIndex != -1) {
            UpdateFontColor(false);
            RedrawFrame();
            Invalidate();
        }
        // Leaving the edit also releases a pressed or highlighted button.
        if (FButtonDown || FButtonActive) {
            FButtonDown = FButtonActive = false;
            RedrawFrame();
            Invalidate();
        }
        TskCustomEdit::Dispatch(Message);
        return;
    case CM_FONTCHANGED:
        TskCustomEdit::Dispatch(Message);
        // Without the skin font the height follows the font, except while loading at design time;
        // the plain look also recreates the window.
        if (!FUseSkinFont && !((ComponentState() & csLoading) && designing)) {
            AdjustEditHeight();
            if (FSkinIndex == -1 && HandleAllocated()) RecreateWnd();
        }
        return;
    case CM_ENABLEDCHANGED:
        TskCustomEdit::Dispatch(Message);
        Invalidate();
        RedrawFrame();
        return;
    default:
        break;
    }
    TskCustomEdit::Dispatch(Message);
}

} // namespace vd
