/*
 * Holds what the skinned list and tree views share, built here for both. The skin record named at
 * construction is applied by ApplySkinRecord, while the derived class supplies ChangeSkinData,
 * UpdateScrollBars and BarChange. External skinned scroll bars are hooked up by AttachBar, whose
 * OnChange calls BarChange. FUpdating keeps WndProc from updating the bars again while the view
 * itself changes their visibility or asks its parent to realign.
 */
#include "skin/controls/SkinViewBase.h"

#include "platform/vcl/FontFaces.h"
#include "platform/vcl/WinControl.h"
#include "skin/controls/SkinPaint.h"
#include "skin/controls/SkinScrollBar.h"
#include "skin/core/SkinData.h"
#include "skin/store/SkinControlRecords.h"

namespace vd {

template <class TBase, class TRecord>
TskSkinViewBase<TBase, TRecord>::TskSkinViewBase(TComponent* AOwner, const char* ARecordName)
    : TBase(AOwner), SkinDataName(ARecordName) {
    // The default face is set up first and then copied, so an unskinned view starts in the default
    // font.
    SetDefaultFace(FDefaultFont);
    this->FFont.Assign(FDefaultFont);
}

template <class TBase, class TRecord> TskSkinViewBase<TBase, TRecord>::~TskSkinViewBase() {
    this->Destroying();
    // The bars outlive us on their form: they must not call back into a freed view.
    for (TskSkinScrollBar* bar : {FVScrollBar.Get(), FHScrollBar.Get()})
        if (bar) bar->OnChange = nullptr;
}

template <class TBase, class TRecord>
void TskSkinViewBase<TBase, TRecord>::CreateParams(TCreateParams& Params) {
    TBase::CreateParams(Params);
    // The native bars are removed because the attached skinned bars take their place.
    Params.Style &= ~(WS_HSCROLL | WS_VSCROLL);
}

template <class TBase, class TRecord> void TskSkinViewBase<TBase, TRecord>::SetSkinData(TskSkinData* Value) {
    FSkinData = Value;
    // A null or empty skin, or design time, stores the link without applying anything.
    if (Value && !Value->Empty() && !Designing()) ChangeSkinData();
}

template <class TBase, class TRecord>
void TskSkinViewBase<TBase, TRecord>::SetDefaultFont(const TFont& Value) {
    FDefaultFont.Assign(Value);
    // While a record is in use, the default font is only kept, ready for when the skin goes.
    if (FSkinIndex == -1) this->FFont.Assign(Value);
}

template <class TBase, class TRecord> void TskSkinViewBase<TBase, TRecord>::SetDefaultColor(TColor Value) {
    FDefaultColor = Value;
    // As with the font, a record in use keeps its own colour.
    if (FSkinIndex == -1) this->SetColor(Value);
}

template <class TBase, class TRecord> void TskSkinViewBase<TBase, TRecord>::Loaded() {
    TBase::Loaded();
    // The skin is applied after the streamed properties are in place.
    ChangeSkinData();
}

template <class TBase, class TRecord> void TskSkinViewBase<TBase, TRecord>::ApplySkinRecord() {
    FSkinIndex = SkinUsable(FSkinData) ? FSkinData->IndexOfControlRecord(SkinDataName) : -1;
    if (FSkinIndex == -1) {
        this->SetColor(FDefaultColor);
        this->FFont.Assign(FDefaultFont);
    } else if (auto* r = dynamic_cast<const TRecord*>(FSkinData->ControlRecord(FSkinIndex))) {
        // Built aside, so that the view hears of one font change only.
        TFont font;
        font.Assign(this->FFont);
        if (UseSkinFont) {
            SetSkinFontFace(font, *r);
        } else {
            font.Assign(FDefaultFont);
        }
        // The record's font colour applies even when UseSkinFont is off.
        font.SetColor(static_cast<TColor>(r->fontcolor));
        this->FFont.Assign(font);
        this->SetColor(static_cast<TColor>(r->bgcolor));
    }
    // The charset is set in every case, skinned or not.
    this->FFont.SetCharset(SkinCharSet(FSkinData, FDefaultFont));
}

template <class TBase, class TRecord> void TskSkinViewBase<TBase, TRecord>::RealignBars() {
    UpdateScrollBars();
    // Setting a bar's own Align again makes its parent lay it out anew.
    for (TskSkinScrollBar* bar : {FVScrollBar.Get(), FHScrollBar.Get()})
        if (bar) bar->SetAlign(bar->Align());
}

template <class TBase, class TRecord>
void TskSkinViewBase<TBase, TRecord>::AttachBar(TComponentLink<TskSkinScrollBar>& Field,
                                                TskSkinScrollBar* Value, bool Vertical) {
    // The old bar is unhooked only when a different bar replaces it.
    if (Field && Field != Value) Field->OnChange = nullptr;
    Field = Value;
    if (!Value) return;
    Value->SetEnabled(true);
    // A new bar starts enabled but hidden until UpdateScrollBars decides whether it shows.
    Value->SetVisible(false);
    Value->OnChange = [this, Vertical](TObject*) { BarChange(Vertical); };
    UpdateScrollBars();
}

template <class TBase, class TRecord>
bool TskSkinViewBase<TBase, TRecord>::SetBarVisible(TskSkinScrollBar* Bar, bool Visible) {
    // Returns whether the visibility changed, so callers can tell FinishBars.
    if (Bar->Visible() == Visible) return false;
    FUpdating = true;
    Bar->SetVisible(Visible);
    FUpdating = false;
    return true;
}

template <class TBase, class TRecord> void TskSkinViewBase<TBase, TRecord>::FinishBars(bool Changed) {
    if (FVScrollBar && FHScrollBar && FHScrollBar->Both() != FVScrollBar->Visible())
        FHScrollBar->SetBoth(FVScrollBar->Visible());
    // A layout pass is needed only for an aligned view with a parent and a bar that came or went.
    if (this->Align() != alNone && Changed && this->Parent()) {
        FUpdating = true;
        this->Parent()->Realign();
        FUpdating = false;
    }
}

template <class TBase, class TRecord> void TskSkinViewBase<TBase, TRecord>::WndProc(TMessage& Message) {
    TBase::WndProc(Message);
    switch (Message.Msg) {
    case WM_SIZE:
    case WM_PAINT:
        // FUpdating skips the update while the view's own bar changes cause sizing or painting.
        if (!FUpdating) UpdateScrollBars();
        break;
    case WM_KEYDOWN:
    case WM_LBUTTONUP:
        // Keys and mouse releases can scroll the view, so the bars always follow them.
        UpdateScrollBars();
        break;
    default:
        break;
    }
}

template <class TBase, class TRecord> void TskSkinViewBase<TBase, TRecord>::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case WM_NCCALCSIZE:
    case WM_NCPAINT:
        return; // the whole window is client area; nothing native is drawn around it
    case CM_VISIBLECHANGED:
        // The base runs first, so Visible() already holds the new state for the bars.
        TBase::Dispatch(Message);
        for (TskSkinScrollBar* bar : {FVScrollBar.Get(), FHScrollBar.Get()})
            if (bar) bar->SetVisible(this->Visible());
        return;
    default:
        TBase::Dispatch(Message);
    }
}

template class TskSkinViewBase<TCustomListView, TskDataSkinListView>;
template class TskSkinViewBase<TCustomTreeView, TskDataSkinTreeView>;

} // namespace vd
