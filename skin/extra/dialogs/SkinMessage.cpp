/*
 * Builds and runs the skinned message box. One table maps each button kind, by its bit index, to a
 * component name, a string-table key, a built-in caption and a modal result; a second maps each
 * message type to a caption key, a built-in caption and a system icon. The caption functions
 * prefer the control skin's string table. BuildSkinMessageForm lays out the label, icon, optional
 * check box and button row on a framed TskMessageForm, sizing it from the label, the row and the
 * frame's width limits. ShowMessageDialog shows that form modally, reads the check box back into
 * ShowAgainFlagValue and frees the form on normal and exceptional exit.
 */
#include "skin/extra/dialogs/SkinMessage.h"

#include "platform/vcl/Application.h"
#include "platform/vcl/Bitmap.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/FontFaces.h"
#include "platform/vcl/Screen.h"
#include "skin/controls/SkinButton.h"
#include "skin/controls/SkinCheckRadioBox.h"
#include "skin/controls/SkinStdLabel.h"
#include "skin/core/SkinData.h"
#include "skin/core/SkinStrings.h"
#include "skin/form/frame/SkinForm.h"
#include "skin/form/frame/parts/FrameStates.h"
#include "skin/store/SkinControlRecords.h"

#include <algorithm>

namespace vd {

namespace {
struct KindInfo {
    const char* Name;
    const char* Key;
    const char* Text;
    int Result;
};
// Indexed by TskMsgDlgBtn, so the order must match that enum: entry k is the kind whose bit in a
// button set is 1u << k.
const KindInfo kKinds[] = {{"Yes", "MSG_BTN_YES", "&Yes", mrYes},
                           {"No", "MSG_BTN_NO", "&No", mrNo},
                           {"OK", "MSG_BTN_OK", "OK", mrOk},
                           {"Cancel", "MSG_BTN_CANCEL", "Cancel", mrCancel},
                           {"Abort", "MSG_BTN_ABORT", "&Abort", mrAbort},
                           {"Retry", "MSG_BTN_RETRY", "&Retry", mrRetry},
                           {"Ignore", "MSG_BTN_IGNORE", "&Ignore", mrIgnore},
                           {"All", "MSG_BTN_ALL", "&All", mrAll},
                           {"NoToAll", "MSG_BTN_NOTOALL", "N&oToAll", mrNoToAll},
                           {"YesToAll", "MSG_BTN_YESTOALL", "&YesToAll", mrYesToAll},
                           {"Help", "MSG_BTN_HELP", "&Help", 0}};
// Must equal the number of kKinds entries; the bounds checks and the button loop use it rather
// than the array size.
constexpr int kKindCount = 11;

struct TypeInfo {
    const char* Key;
    const char* Text;
    int Icon;
};
// Indexed by TskMsgDlgType 0 to 3; skmtCustom and any other value have no entry, so every user
// checks the range first.
const TypeInfo kTypes[] = {{"MSG_CAP_WARNING", "Warning", IDI_EXCLAMATION},
                           {"MSG_CAP_ERROR", "Error", IDI_HAND},
                           {"MSG_CAP_INFORMATION", "Information", IDI_ASTERISK},
                           {"MSG_CAP_CONFIRM", "Confirm", IDI_QUESTION}};

// A null skin gives no table, and callers then fall back to the built-in texts.
const TskResourceStrData* Table(const TskSkinData* skin) {
    return skin ? skin->ResourceStrData() : nullptr;
}

// The width of the show-again text in the font the box draws it with: the skin's font name and
// height when the box has a record and uses the skin font, else its default font.
int ShowAgainTextWidth(TskSkinCheckRadioBox& box, const String& text) {
    // The 1 by 1 bitmap only supplies a canvas to measure text on; nothing is drawn.
    TBitmap measure(1, 1);
    TFont& font = measure.Canvas().Font();
    font.Assign(box.DefaultFont());
    const auto* record = box.Skinned() && box.UseSkinFont() && box.SkinData()
                             ? dynamic_cast<const TskDataSkinCheckRadioControl*>(
                                   box.SkinData()->ControlRecord(box.SkinIndex()))
                             : nullptr;
    // A record of another type fails the cast above and leaves the default font in place.
    if (record) {
        font.SetName(record->fontname);
        font.SetHeight(record->fontheight);
    }
    return measure.Canvas().TextWidth(text);
}

} // namespace

String GetMessageCaption(int DlgType, const TskSkinData* CtrlSkin) {
    // Types outside 0 to 3, including skmtCustom (4), take the application title, or an empty text
    // when there is no Application.
    if (DlgType < 0 || DlgType > 3) return Application ? Application->Title() : String();
    if (const TskResourceStrData* t = Table(CtrlSkin)) return t->LookupResString(kTypes[DlgType].Key);
    return kTypes[DlgType].Text;
}

String GetMessageButtonCaption(int Kind, const TskSkinData* CtrlSkin) {
    // Kinds outside the table give an empty caption here and a result of 0 in MessageButtonResult,
    // the same result as Help.
    if (Kind < 0 || Kind >= kKindCount) return String();
    if (const TskResourceStrData* t = Table(CtrlSkin)) return t->LookupResString(kKinds[Kind].Key);
    return kKinds[Kind].Text;
}

int MessageButtonResult(int Kind) {
    return Kind >= 0 && Kind < kKindCount ? kKinds[Kind].Result : 0;
}

TskMessageForm::TskMessageForm(TComponent* AOwner) : TForm(AOwner) {
    // Centred and dialog-bordered; KeyPreview lets the form see keys before its focused control
    // does.
    SetPosition(poScreenCenter);
    SetBorderStyle(bsDialog);
    SetKeyPreview(true);
    // The frame is owned by the form, so it goes away when the form is freed.
    FFrame = new TskSkinForm(this);
    FFrame->SetBorderIcons(0);
}

TskSkinMessage::TskSkinMessage(TComponent* AOwner) : TskSkinDialogComponent(AOwner) {
    SetDefaultFace(FDefaultFont);
}

TskMessageForm* TskSkinMessage::BuildSkinMessageForm(const String& Msg, int DlgType,
                                                     TskMsgDlgButtons Buttons) {
    // Owned by Application, yet freed explicitly by the catch below on failure and by
    // ShowMessageDialog after showing.
    auto* f = new TskMessageForm(Application);
    try {
        TskSkinForm* frame = f->Frame();
        SkinFrame(frame);
        // The frame's borders decide the client area: sizes are set on the framed window.
        f->HandleNeeded();

        // 25 pixels unless the control skin has a button record with a positive picture height;
        // e.g. a skinrect 23 high makes every button 23 high.
        int buttonHeight = 25;
        if (FCtrlSkinData && !FCtrlSkinData->Empty()) {
            const int i = FCtrlSkinData->IndexOfControlRecord(ButtonSkinDataName);
            if (auto* rec = dynamic_cast<TskDataSkinButtonControl*>(FCtrlSkinData->ControlRecord(i)))
                if (rec->skinrect.Height() > 0) buttonHeight = rec->skinrect.Height();
        }
        // The help kind is never shown; the row counts the others only.
        std::vector<int> kinds;
        for (int k = 0; k < kKindCount; ++k)
            if (k != skmbHelp && (Buttons & (1u << k))) kinds.push_back(k);
        const int n = static_cast<int>(kinds.size());
        // 70-pixel buttons with 10-pixel gaps: two buttons make a row of 2 * 70 + 10 = 150 pixels,
        // and no buttons make 0.
        const int rowWidth = n > 0 ? n * 70 + (n - 1) * 10 : 0;

        // Centred using the form's size before the client area is set further down.
        f->SetLeft(Screen->Width() / 2 - f->Width() / 2);
        f->SetTop(Screen->Height() / 2 - f->Height() / 2);
        f->SetCaption(DlgType == skmtCustom ? (Application ? Application->Title() : String())
                                            : GetMessageCaption(DlgType, FCtrlSkinData));

        auto* label = new TskSkinStdLabel(f);
        label->SetName("Message");
        label->SetParent(f);
        label->Font().Assign(FDefaultFont);
        label->SetDefaultFont(FDefaultFont);
        label->UseSkinFont = UseSkinFont;
        label->SkinDataName = MessageLabelSkinDataName;
        label->SetSkinData(FCtrlSkinData);
        label->SetAutoSize(true);
        label->SetShowAccelChar(false); // a message is shown as written
        label->SetCaption(Msg);
        // Left 50 leaves room for the 32-pixel icon placed at x 5.
        label->SetLeft(50);
        label->SetTop(15);
        f->MessageLabel = label;
        // Read after AutoSize and the caption have set the label's width.
        const int labelRight = label->Left() + label->Width();

        if (DlgType >= 0 && DlgType <= 3) {
            auto* image = new TImage(f);
            image->SetName("Image");
            image->SetParent(f);
            image->SetIcon(LoadIcon(nullptr, kTypes[DlgType].Icon));
            // The icon's centre follows the label's vertical centre, but its top is never above
            // 10; a 13-pixel label at top 15 gives 15 + 6 - 16 = 5, which is raised to 10.
            const int t = std::max(10, label->Top() + label->Height() / 2 - 16);
            image->SetBounds(5, t, 32, 32);
        }

        // The label plus the buttons plus 50 pixels of margins.
        f->SetClientHeight(buttonHeight + label->Height() + 50);
        // The wider of the label's right edge and the button row, plus 40; e.g. labelRight 300 and
        // a 150-pixel row give 340.
        f->SetClientWidth(rowWidth < labelRight ? labelRight + 40 : rowWidth + 40);

        if (ShowAgainFlag) {
            // 40 more pixels for the check box, whose top ends up 40 pixels above the buttons'
            // top.
            f->SetClientHeight(f->ClientHeight() + 40);
            auto* box = new TskSkinCheckRadioBox(f);
            box->SetName("checkbox");
            box->SetDefaultHeight(30);
            box->SetChecked(!ShowAgainFlagValue);
            box->SetParent(f);
            box->SetDefaultFont(FDefaultFont);
            box->SetUseSkinFont(UseSkinFont);
            box->SetSkinData(FCtrlSkinData);
            String text;
            if (const TskResourceStrData* t = Table(FCtrlSkinData))
                text = t->LookupResString("MSG_CAP_SHOWFLAG");
            // An empty lookup, from a missing key or from no table, falls back to the built-in
            // text.
            if (text.empty()) text = "Do not display this message again";
            box->SetCaption(text);
            const int top = f->ClientHeight() - buttonHeight - 50;
            // 30 pixels are added to the text width for the check mark; the box, at left 5 and w +
            // 25 wide, ends at w + 30, so the form is widened to fit exactly that.
            const int w = ShowAgainTextWidth(*box, text) + 30;
            if (f->ClientWidth() < w + 30) f->SetClientWidth(w + 30);
            box->SetBounds(5, top, w + 25, box->DefaultHeight());
            f->CheckBox = box;
        }

        // The frame's limits clamp the outer width: a positive MaxWidth smaller than the form caps
        // it, otherwise MinWidth raises it, and only one of the two applies.
        const int maxW = frame->States().MaxWidth();
        if (maxW > 0 && maxW < f->Width())
            f->SetWidth(maxW);
        else if (f->Width() < frame->States().MinWidth())
            f->SetWidth(frame->States().MinWidth());

        // The default (Enter) button is OK, else Yes, else Retry; when the chosen kind is not in
        // the set, no button is default.
        const int defKind = (Buttons & SkBtn(skmbOK))    ? skmbOK
                            : (Buttons & SkBtn(skmbYes)) ? skmbYes
                                                         : skmbRetry;
        // The cancel (Esc) button is Cancel, else No, else OK, with the same rule when that kind
        // is absent.
        const int cancelKind = (Buttons & SkBtn(skmbCancel)) ? skmbCancel
                               : (Buttons & SkBtn(skmbNo))   ? skmbNo
                                                             : skmbOK;
        // The row is centred in the final client width; each button advances 80 pixels, its 70
        // width plus the 10 gap.
        int x = (f->ClientWidth() - rowWidth) / 2;
        for (int k : kinds) {
            auto* b = new TskSkinButton(f);
            b->SetName(kKinds[k].Name);
            b->SetCanFocused(true);
            b->SetCaption(GetMessageButtonCaption(k, FCtrlSkinData));
            b->ModalResult = kKinds[k].Result;
            b->SetDefault(k == defKind);
            b->Cancel = k == cancelKind;
            b->SetDefaultHeight(buttonHeight);
            b->SetParent(f);
            // Each button's bottom sits 10 pixels above the client edge.
            b->SetBounds(x, f->ClientHeight() - buttonHeight - 10, 70, buttonHeight);
            b->SetDefaultFont(FButtonFont);
            b->SetUseSkinFont(UseSkinFont);
            b->SetSkinDataName(ButtonSkinDataName);
            b->SetSkinData(FCtrlSkinData);
            x += 80;
        }
    } catch (...) {
        // The half-built form is freed before rethrowing, so a failing step does not leave it
        // behind.
        f->Free();
        throw;
    }
    return f;
}

int TskSkinMessage::ShowMessageDialog(const String& Msg, int DlgType, TskMsgDlgButtons Buttons, int HelpCtx) {
    TskMessageForm* f = BuildSkinMessageForm(Msg, DlgType, Buttons);
    f->HelpContext = HelpCtx;
    int result = mrNone;
    try {
        result = f->ShowModal();
    } catch (...) {
        // The check box state is read back even when ShowModal throws, before the form and its box
        // are freed.
        if (f->CheckBox) ShowAgainFlagValue = !f->CheckBox->Checked();
        f->Free();
        throw;
    }
    if (f->CheckBox) ShowAgainFlagValue = !f->CheckBox->Checked();
    f->Free();
    return result;
}

} // namespace vd
