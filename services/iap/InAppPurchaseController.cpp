/*
 * Requests go down to the hub's purchase service, looked up afresh on each call, and results come
 * back up through the callback set in BehaviourAwake. With no hub running, a purchase or a restore
 * still answers with a failure, so its caller is not left waiting.
 */
#include "services/iap/InAppPurchaseController.h"

#include <string>

#include "core/base/Controllers.h"
#include "core/event/EventList.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "services/hub/ServicesController.h"
#include "services/iap/IInAppPurchaseService.h"
#include "ui/game/ScreenShopTest.h"
#include "ui/screen/UIGroup.h"

namespace Zorvo {

namespace {
const char* BoolText(bool b) { return b ? "True" : "False"; }
}  // namespace

InAppPurchaseController::~InAppPurchaseController() { Unregister(); }

void InAppPurchaseController::OnDestroy() { Unregister(); }

void InAppPurchaseController::Unregister() {
    // Reached from both OnDestroy and the destructor, so it must be harmless to repeat. The check
    // keeps an old controller from clearing the slot once another one has taken it.
    if (IShopPurchases::Current() == this) IShopPurchases::SetCurrent(nullptr);
}

void InAppPurchaseController::LocateController() {
    Controllers::Add<InAppPurchaseController>(this);
    IShopPurchases::SetCurrent(this);
}

bool InAppPurchaseController::IsActive() const { return gameObject() && gameObject()->activeSelf(); }

void InAppPurchaseController::OnEventRaise(std::string_view gameEvent, const EventParam&) {
    if (gameEvent.empty()) return;
    if (gameEvent == EventList::NONE) engine::Log::Info("event none");
}

void InAppPurchaseController::BehaviourAwake() {
    // The hub has to be running by now: this is the only place here that sets the purchase
    // callback, and without a service the shop's step below is skipped too.
    IInAppPurchaseService* iap = Service("the purchase callback");
    if (!iap) return;
    // The service may keep this callback longer than the controller lives, so it goes through a
    // Ref and drops the result once get() gives null.
    engine::Ref<InAppPurchaseController> self(this);
    iap->SetPurchaseCallback([self](std::string_view productId, bool isSuccess, bool isRestore) {
        if (InAppPurchaseController* controller = self.get())
            controller->PurchaseProductResult(productId, isSuccess, isRestore);
    });
    // The screens registered themselves before any awake stage.
    UIGroup* ui = UI();
    if (Zorvo::ScreenShopTest* shop = ui ? ui->ScreenShopTest() : nullptr) shop->SetCallbackIAP();
}

void InAppPurchaseController::PurchaseProductResult(std::string_view productId, bool isSuccess, bool isRestore) {
    engine::Log::Warning("PurchaseProductResult " + std::string(productId) + " , " + BoolText(isSuccess) + " , " +
                         BoolText(isRestore));
    if (m_ResultListener) {
        ResultCallback listener = m_ResultListener;  // may be replaced from inside
        listener(productId, isSuccess, isRestore);
    }
}

IInAppPurchaseService* InAppPurchaseController::Service(std::string_view what) {
    if (ServicesController* hub = Services()) return &hub->IAP();
    engine::Log::Error("InAppPurchaseController: no services hub running for " + std::string(what));
    return nullptr;
}

// Without a hub the failure takes the same path as a real result, so the result listener hears
// (productId, false, false) before this call returns.
void InAppPurchaseController::PurchaseProduct(std::string_view productId) {
    if (IInAppPurchaseService* iap = Service("a purchase of \"" + std::string(productId) + "\""))
        iap->PurchaseProduct(productId);
    else
        PurchaseProductResult(productId, false, false);
}

void InAppPurchaseController::SetReceiveProductCallback(std::string_view productId, ReceiveProduct callback) {
    if (IInAppPurchaseService* iap = Service("the callback of \"" + std::string(productId) + "\""))
        iap->SetReceiveProductCallback(productId, std::move(callback));
}

void InAppPurchaseController::RestorePurchase(RestoreCallback onRestoreDone) {
    // The callback is moved away only when there is a service, so the branch below still holds it
    // and can answer false.
    if (IInAppPurchaseService* iap = Service("a restore"))
        iap->RestorePurchase(std::move(onRestoreDone));
    else if (onRestoreDone)
        onRestoreDone(false);
}

bool InAppPurchaseController::IsProductPurchased(std::string_view productId) {
    IInAppPurchaseService* iap = Service("the ownership of \"" + std::string(productId) + "\"");
    // False also when no hub runs; only the log tells that apart from a product that is not owned.
    return iap && iap->IsProductPurchased(productId);
}

}  // namespace Zorvo
