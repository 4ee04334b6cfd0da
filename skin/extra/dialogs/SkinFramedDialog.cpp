/*
 * Gives the skinned dialog components their shared setup. The base component pushes its window
 * skin, control skin and blending settings onto a TskSkinForm frame. The framed dialog adds
 * helpers that put that frame on a form, measure the form's dialog units, and create the prompt
 * label and buttons. A caller runs FrameWindow first and passes the units it returns to AddLabel
 * and PlaceButton, so every size scales with the form's font. NewButton creates a button that
 * PlaceButton later parents, sizes and skins.
 */
#include "skin/extra/dialogs/SkinFramedDialog.h"

#include "platform/vcl/FontFaces.h"
#include "skin/controls/SkinButton.h"
#include "skin/controls/SkinStdLabel.h"
#include "skin/core/SkinData.h"
#include "skin/core/SkinStrings.h"
#include "skin/extra/dialogs/SkinDialogUnits.h"
#include "skin/form/frame/SkinForm.h"
#include "skin/form/frame/parts/FrameFade.h"
#include "skin/form/frame/parts/FrameMenuMode.h"

namespace vd {

TskSkinDialogComponent::TskSkinDialogComponent(TComponent* AOwner) : TComponent(AOwner) {
    // The button font starts with the default face; the framed dialog does the same for its label
    // font below.
    SetDefaultFace(FButtonFont);
}

void TskSkinDialogComponent::SetSkinData(TskSkinData* v) {
    FSkinData = v;
}

void TskSkinDialogComponent::SetCtrlSkinData(TskSkinData* v) {
    FCtrlSkinData = v;
}

void TskSkinDialogComponent::SkinFrame(TskSkinForm* frame) {
    frame->SetSkinData(FSkinData);
    frame->Menus().SetMenusSkinData(FCtrlSkinData);
    // Blending on and its level go through the frame's fade part, while the animation flag is set
    // on the frame itself.
    frame->Fade().SetAlphaBlend(AlphaBlend);
    frame->AlphaBlendAnimation = AlphaBlendAnimation;
    frame->Fade().SetAlphaBlendValue(AlphaBlendValue);
}

TskSkinFramedDialog::TskSkinFramedDialog(TComponent* AOwner) : TskSkinDialogComponent(AOwner) {
    SetDefaultFace(FLabelFont);
}

TDialogUnits TskSkinFramedDialog::FrameWindow(TForm* f, bool hideCaptionButtons) {
    auto* frame = new TskSkinForm(f);
    frame->SetBorderIcons(0);
    frame->HideCaptionButtons = hideCaptionButtons;
    SkinFrame(frame);
    f->HandleNeeded();

    const TDialogUnits du = MeasureDialogUnits(f->Font());
    // 180 horizontal dialog units wide, so the width follows the font: the label's 8-unit left
    // margin plus its 164-unit maximum width leaves 8 units on the right.
    f->SetClientWidth(du.X(180));
    return du;
}

TskSkinStdLabel* TskSkinFramedDialog::AddLabel(TForm* f, const TDialogUnits& du, const String& name,
                                               const String& caption) {
    auto* label = new TskSkinStdLabel(f);
    if (!name.empty()) label->SetName(name);
    label->SetParent(f);
    label->SetLeft(du.X(8));
    label->SetTop(du.Y(8));
    label->Constraints().MaxWidth = du.X(164);
    // With wrapping off the caption stays on one line, and MaxWidth bounds how wide the label can
    // grow.
    label->SetWordWrap(false);
    label->SetDefaultFont(FLabelFont);
    label->Font().Assign(FLabelFont);
    label->UseSkinFont = UseSkinFont;
    label->SkinDataName = LabelSkinDataName;
    label->SetSkinData(FCtrlSkinData);
    label->SetCaption(caption);
    return label;
}

TskSkinButton* TskSkinFramedDialog::NewButton(TForm* f, const String& name, const char* key, const char* text,
                                              int result) {
    auto* b = new TskSkinButton(f);
    if (!name.empty()) b->SetName(name);
    b->SetDefaultFont(FButtonFont);
    b->SetUseSkinFont(UseSkinFont);
    const TskResourceStrData* t = FCtrlSkinData ? FCtrlSkinData->ResourceStrData() : nullptr;
    // When the control skin has a string table, the key's lookup result is used as it is; the
    // built-in text is used only when there is no control skin or no table.
    b->SetCaption(t ? t->LookupResString(key) : String(text));
    b->ModalResult = result;
    return b;
}

void TskSkinFramedDialog::PlaceButton(TForm* f, TskSkinButton* b, const TDialogUnits& du, int left, int top) {
    b->SetParent(f);
    b->SetDefaultHeight(du.Y(14));
    // Buttons are 50 by 14 dialog units at the caller's position, and the default height is kept
    // equal to the height actually set.
    b->SetBounds(left, top, du.X(50), du.Y(14));
    b->SetSkinDataName(ButtonSkinDataName);
    b->SetSkinData(FCtrlSkinData);
}

} // namespace vd
