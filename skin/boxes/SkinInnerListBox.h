#pragma once
// The inner list of the skinned list box (SkinListBox.h).
#include "platform/vcl/StdCtrls/ListBox.h"

namespace vd {

class TskSkinCustomListBox;

// The inner list: no border, no visible system bars; paints its background and items through its
// owner and forwards its input to the owner's hooks.
class TskListBox : public TListBox {
public:
    explicit TskListBox(TComponent* AOwner);

    int HorizontalOffset = 0;
    TskSkinCustomListBox* OwnerList = nullptr;

    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
    void WndProc(TMessage& Message) override;
    void Dispatch(TMessage& Message) override;
    void PaintBackground(HDC DC);
    // odSelected for ItemIndex (plus odFocused with the focus) or a selected item of a multiple
    // selection.
    TOwnerDrawState ItemDrawState(int Index) const;
    void DoClick() { Click(); }

protected:
    void CreateParams(TCreateParams& Params) override;
    void CreateWnd() override;
    void PaintWindow(std::uintptr_t DC) override;
    void DrawItem(int Index, const TRect& Rect, TOwnerDrawState State) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void KeyDown(Word& Key, TShiftState Shift) override;
    void KeyUp(Word& Key, TShiftState Shift) override;
    void KeyPress(TKeyChar& Key) override;
    void Click() override;
};

} // namespace vd
