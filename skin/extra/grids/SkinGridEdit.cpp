// The grid's side of editing: when the in-place editor shows, which cell it shows, and how its
// text goes back to the cell.
#include "skin/controls/SkinPaint.h"
#include "skin/extra/grids/SkinGrid.h"
#include "skin/extra/grids/SkinInplaceEdit.h"

#include "platform/rtl/Exception.h"
#include "platform/vcl/Application.h"

namespace vd {

TskSkinInplaceEdit* TskSkinCustomGrid::NewInplaceEditor() {
    return new TskSkinInplaceEdit(this);
}

bool TskSkinCustomGrid::EditorMayShow() {
    return (FOptions & goEditing) && !(FOptions & goRowSelect) && FEditMode && !Designing() &&
           HandleAllocated() && ((FOptions & goAlwaysShowEditor) || IsActiveGrid());
}

void TskSkinCustomGrid::EnterEditMode() {
    FEditMode = true;
    PlaceEditor();
}

void TskSkinCustomGrid::LeaveEditMode() {
    FEditMode = false;
    CloseEditor();
}

void TskSkinCustomGrid::SetEditMode(bool v) {
    if (!v) {
        LeaveEditMode();
        return;
    }
    EnterEditMode();
    if (FEditor) FEditor->CaretToEnd();
}

void TskSkinCustomGrid::EnterEditModeWithChar(TKeyChar C) {
    EnterEditMode();
    if (FEditor && FEditor->HandleAllocated())
        PostMessage(FEditor->Handle(), WM_CHAR, static_cast<WPARAM>(C), 0);
}

void TskSkinCustomGrid::ReloadEditor() {
    FEditorCol = FEditorRow = -1;
    PlaceEditor();
}

void TskSkinCustomGrid::PlaceEditor() {
    if (!EditorMayShow()) return;
    if (!FEditor) {
        FEditor = NewInplaceEditor();
        FEditor->SetGrid(this);
        FEditor->SetParent(this);
        LoadEditor();
    } else if (FEditorCol != FCurrent.X || FEditorRow != FCurrent.Y) {
        CloseEditor();
        LoadEditor();
    }
    if (FEditor && EditorMayShow()) FEditor->MoveTo(CellBounds(FCurrent.X, FCurrent.Y), true);
}

void TskSkinCustomGrid::LoadEditor() {
    FEditorCol = FCurrent.X;
    FEditorRow = FCurrent.Y;
    GetSkinData();
    if (FSkinIndex == -1) {
        FEditor->SetColor(clWindow);
        FEditor->Font().Assign(Font());
    } else {
        FEditor->SetColor(FRecord.bgcolor);
        if (FUseSkinFont) {
            SetSkinFont(FEditor->Font(), FRecord, FRecord.fontcolor);
        } else {
            FEditor->Font().Assign(Font());
            FEditor->Font().SetColor(FRecord.fontcolor);
        }
        ApplySkinCharSet(FEditor->Font());
    }
    FEditor->LoadContents();
    FEditorOpenText = QueryEditText(FEditorCol, FEditorRow);
    // A limit of -1 makes the cell read-only.
    FModifyAllowed = QueryEditLimit() != -1;
    FEditor->SelectAll();
}

void TskSkinCustomGrid::StoreEditorText() {
    if (FEditor && FEditorCol != -1 && FEditorRow != -1)
        StoreEditText(FEditorCol, FEditorRow, FEditor->Text());
}

bool TskSkinCustomGrid::EditorMayClose() {
    if (!FEditor || FEditorCol == -1 || FEditorRow == -1 || !FEditor->IsMasked()) return true;
    // Told once per attempt: a focus change asks twice (the grid's focus loss and its exit).
    if (FEditorRefusing || FRefocusPending) return false;
    try {
        FEditor->ValidateEdit();
        return true;
    } catch (const EDBEditError& e) {
        // Noted first: whatever runs while the refusal is reported is the same attempt. The
        // refocus is posted after it, so a message box's own loop cannot take it.
        FRefocusPending = true;
        FEditorRefusing = true;
        try {
            if (Application) Application->HandleException(e);
        } catch (...) {
            FEditorRefusing = FRefocusPending = false;
            throw;
        }
        FEditorRefusing = false;
        // Posted: the refusal may come in the middle of a change of focus.
        if (!HandleAllocated() || !PostMessage(Handle(), WM_REFOCUSEDITOR, 0, 0)) FRefocusPending = false;
        return false;
    }
}

void TskSkinCustomGrid::RefocusEditor() {
    FRefocusPending = false;
    if (!FEditor || FEditorCol == -1) return;
    // A refused cell scrolled out of view comes back into it: the user sees what is refused, and
    // Escape reaches the editor.
    if (FEditorCol == FCurrent.X && FEditorRow == FCurrent.Y && FEditMode && HandleAllocated()) {
        ScrollIntoView(FCurrent);
        FEditor->MoveTo(CellBounds(FCurrent.X, FCurrent.Y), false);
    }
    if (FEditor->HandleAllocated() && IsWindowVisible(FEditor->Handle()) && GetFocus() != FEditor->Handle() &&
        FEditor->CanFocus())
        FEditor->SetFocus();
}

void TskSkinCustomGrid::RestoreEditorText() {
    if (!FEditor || FEditorCol == -1 || FEditorRow == -1 || !FEditor->IsMasked()) return;
    const int col = FEditorCol, row = FEditorRow;
    FEditor->SetText(FEditorOpenText);
    FEditor->SetModified(false);
    // The editor's reading of the text may differ from it (blanks, literals): the cell takes its
    // own text back.
    StoreEditText(col, row, FEditorOpenText);
    FEditor->SelectAll();
}

void TskSkinCustomGrid::CloseEditor() {
    if (!FEditor) return;
    try {
        // Every change already reached the cell; a masked editor's own reading of a text it did
        // not change (an empty cell read as blanks) must not replace it.
        if (!FEditor->IsMasked() || FEditor->Modified()) StoreEditorText();
    } catch (...) {
        FEditorCol = FEditorRow = -1;
        FEditor->HideBox();
        throw;
    }
    FEditorCol = FEditorRow = -1;
    FEditor->HideBox();
}

} // namespace vd
