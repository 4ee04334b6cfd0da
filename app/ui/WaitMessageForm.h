#pragma once
// The small window that tells the user the program is waiting (for the recording device to
// appear). Its owner (`TWaitMessage`) follows it: shown, closed by the user, gone.
#include "platform/rtl/String.h"
#include "platform/vcl/Form.h"
#include "skin/controls/Forward.h"
#include "skin/core/Forward.h"

namespace vd {

class TskSkinForm;
class TWaitMessage;

class TFShowMSG : public TForm {
public:
    // owner: told of the window's state until it lets the window go (Detach).
    TFShowMSG(TComponent* AOwner, TWaitMessage* owner);
    ~TFShowMSG() override;

    TskSkinData* SKFD = nullptr;
    TskSkinForm* Frame = nullptr;
    TskSkinPanel* TopPanel = nullptr;
    TskSkinPanel* BottomPanel = nullptr;
    TskSkinLabel* Txt = nullptr;
    TskSkinButton* BTNClose = nullptr;

    void FormCreate(TObject* Sender);
    void BTNCloseClick(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    // The owner goes first: the window lives on as any window of the application.
    void Detach() { FOwner = nullptr; }

private:
    TWaitMessage* FOwner;
};

} // namespace vd
