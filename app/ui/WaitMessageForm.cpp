/*
 * Builds the wait window from its form resource, binding the close button and the close event by
 * name, and keeps its TWaitMessage owner told of its life. The owner gets Created when the window
 * is made, ClosedByUser from the button, Closing on any close and Gone on destruction. After
 * Detach, every one of these calls is skipped.
 */
#include "app/ui/WaitMessageForm.h"

#include "app/ui/FormEvents.h"
#include "app/ui/FormResource.h"
#include "app/ui/WaitMessage.h"
#include "platform/vcl/Application.h"
#include "skin/controls/SkinButton.h"
#include "skin/controls/SkinLabel.h"
#include "skin/controls/SkinPanel.h"
#include "skin/core/SkinData.h"
#include "skin/form/frame/SkinForm.h"

namespace vd {

TFShowMSG::TFShowMSG(TComponent* AOwner, TWaitMessage* owner) : TForm(AOwner), FOwner(owner) {
    SetName("FShowMSG"); // the language file's section
    TFormEvents events;
    events.Notify("BTNCloseClick", [this](TObject* s) { BTNCloseClick(s); });
    events.Close("FormClose", [this](TObject* s, TCloseAction& a) { FormClose(s, a); });
    // The handlers are registered before the resource is read, so the binder can attach them by
    // the names the resource gives.
    ReadFormResource(this, "FShowMSG", events.Binder());
    SKFD = FormComponent<TskSkinData>(this, "SKFD");
    Frame = FormComponent<TskSkinForm>(this, "SKF");
    TopPanel = FormComponent<TskSkinPanel>(this, "TopPanel");
    BottomPanel = FormComponent<TskSkinPanel>(this, "BottomPanel");
    Txt = FormComponent<TskSkinLabel>(this, "Txt");
    BTNClose = FormComponent<TskSkinButton>(this, "BTNClose");
    HandleNeeded(); // the client size depends on the frame the window gets
    SetClientWidth(521);
    SetClientHeight(126);
    // FormCreate is called only after every component has been looked up, so SKFD exists when the
    // stored skin loads.
    FormCreate(this);
}

TFShowMSG::~TFShowMSG() {
    if (FOwner) FOwner->Gone(this);
}

void TFShowMSG::FormCreate(TObject*) {
    if (FOwner) FOwner->Created();
    if (const TskCompressedStoredSkin* stored = FOwner ? FOwner->Skin() : nullptr)
        SKFD->LoadStoredSkin(stored);
}

void TFShowMSG::BTNCloseClick(TObject*) {
    if (FOwner) FOwner->ClosedByUser();
    Close();
}

void TFShowMSG::FormClose(TObject*, TCloseAction& Action) {
    if (FOwner) FOwner->Closing(this);
    // caFree destroys the window after it closes. Closing has already cleared the owner's pointer,
    // and the destructor's Gone then finds nothing left to clear.
    Action = caFree;
}

} // namespace vd
