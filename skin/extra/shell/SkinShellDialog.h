#pragma once
// What the open-file and select-folder dialog components share: the frame and control skins,
// the title, the default font, the window's size kept between showings and the frame's
// blending, with their form-resource properties; and one showing of the window: framed in the
// skins, shown modally with the shell's delete confirmations in those skins, its size read back.
#include "platform/vcl/Font.h"
#include "platform/vcl/Form.h"
#include "skin/core/Forward.h"

namespace vd {

class TskSkinForm;

class TskSkinShellDialog : public TComponent {
public:
    ~TskSkinShellDialog() override;

    // The client size of the last showing; 0 or less: the dialog's own default.
    int DialogWidth = 0, DialogHeight = 0;
    int DialogMinWidth = 0, DialogMinHeight = 0;
    TskSkinData* SkinData() const { return FSkinData; }
    void SetSkinData(TskSkinData* Value);
    TskSkinData* CtrlSkinData() const { return FCtrlSkinData; }
    void SetCtrlSkinData(TskSkinData* Value);
    TFont& DefaultFont() { return FDefaultFont; }
    void SetDefaultFont(const TFont& Value) { FDefaultFont.Assign(Value); }
    const String& Title() const { return FTitle; }
    void SetTitle(const String& Value) { FTitle = Value; }
    bool AlphaBlend = false, AlphaBlendAnimation = false;
    Byte AlphaBlendValue;

    bool SetProperty(const String& name, const TPropValue& value) override;
    bool SetComponentProperty(const String& name, TComponent* value) override;

protected:
    TskSkinShellDialog(TComponent* AOwner, const String& ATitle, Byte AAlphaBlendValue);

    // Form's caption and frame from the dialog's title, skins, minimum size and blending.
    TskSkinForm* FrameForm(TCustomForm* Form) const;
    // Shows Form modally, the shell's delete confirmations asking in the dialog's skins, and
    // keeps its client size for the next showing.
    TModalResult ShowForm(TCustomForm* Form);

    // The window of one showing: Slot names it while the showing runs; it is freed after.
    template <class F> struct TShowing {
        F*& Slot;
        F* Form;
        TShowing(F*& slot, F* form) : Slot(slot), Form(form) { Slot = form; }
        TShowing(const TShowing&) = delete;
        TShowing& operator=(const TShowing&) = delete;
        ~TShowing() {
            Slot = nullptr;
            Form->Free();
        }
    };

private:
    TComponentLink<TskSkinData> FSkinData{this};
    TComponentLink<TskSkinData> FCtrlSkinData{this};
    TFont FDefaultFont;
    String FTitle;
};

} // namespace vd
