#pragma once
// The combo box's drop-down list window; the combo box drives it (SkinComboBox.h).
#include "skin/boxes/SkinListBox.h"

namespace vd {

class TskSkinCustomComboBox;

// The drop-down list: a skinned list box in a pop-up window that never takes the focus.
class TskPopupListBox : public TskSkinListBox {
public:
    explicit TskPopupListBox(TskSkinCustomComboBox* AOwner);
    ~TskPopupListBox() override;
    void Hide();
    void Show(TPoint P);
    // The window's present constant alpha (255 without a layered window).
    int CurrentAlpha() const { return FCurrentAlpha; }
    bool AlphaApplied() const { return FAlphaApplied; }
    void Dispatch(TMessage& Message) override;

protected:
    void CreateParams(TCreateParams& Params) override;

private:
    TskSkinCustomComboBox* FCombo;
    bool FAlphaApplied = false;
    int FCurrentAlpha = 0;
    int FFadeAlpha = 0;
};

} // namespace vd
