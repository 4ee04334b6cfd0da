/*
 * Holds the non-template helpers shared by the list and tree views. They paint a view's background
 * and its label colours on a raw context, report a failed label commit through the application,
 * and take the label editor down.
 */
#include "platform/vcl/ComCtrls/ItemViewParts.h"

#include "platform/gfx/Gdi.h"
#include "platform/vcl/Application.h"

namespace vd {

void PaintViewBackground(HDC dc, const TRect& client, TColor color, TFont& font) {
    // The brush is released when back goes out of scope, after the fill.
    UniqueBrush back(CreateSolidBrush(static_cast<COLORREF>(ColorToRGB(color))));
    FillRect(dc, &client, back.Get());
    SelectObject(dc, reinterpret_cast<HGDIOBJ>(font.Handle()));
    SetBkMode(dc, TRANSPARENT);
}

void SetLabelColors(HDC dc, const TRect& label, bool selected, TColor fontColor) {
    if (selected) {
        UniqueBrush hl(CreateSolidBrush(GetSysColor(COLOR_HIGHLIGHT)));
        FillRect(dc, &label, hl.Get());
    }
    SetTextColor(dc,
                 selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : static_cast<COLORREF>(ColorToRGB(fontColor)));
}

void CommitLabelEdit(const std::function<void()>& commit) {
    try {
        commit();
    } catch (const std::exception& e) {
        // Without an Application the failure is swallowed.
        if (Application) Application->HandleException(e);
    }
}

String CloseLabelEditor(TWinControl* view, TCustomEdit*& editor) {
    TCustomEdit* edit = editor;
    String text = edit->Text();
    editor = nullptr;
    // The handlers are cleared before focus moves and the edit hides; otherwise OnExit would fire
    // and call the view's EndEdit a second time.
    edit->OnExit = nullptr;
    edit->OnKeyDown = nullptr;
    // Focus returns to the view only when the edit held it and the view can take it.
    if (edit->Focused() && view->CanFocus()) view->SetFocus();
    edit->Hide();
    edit->DeferFree(); // it may be inside its own key handler
    return text;
}

} // namespace vd
