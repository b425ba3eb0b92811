#pragma once
// Where purchase results reach the game: at awake it takes the purchase service's one result
// callback and lets the test shop register its product callback. It is also the purchase service
// the screens see (IShopPurchases), and offers restore and ownership to the rest of the services.
#include <functional>
#include <string_view>

#include "core/base/_BaseBehaviour.h"
#include "core/event/EventInterfaces.h"
#include "ui/game/IShopPurchases.h"

namespace Zorvo {

class IInAppPurchaseService;

class InAppPurchaseController : public _BaseBehaviour,
                                public IController,
                                public IEventListener,
                                public IEventAwake,
                                public IEventStart,
                                public IShopPurchases {
public:
    using RestoreCallback = std::function<void(bool isSuccess)>;
    // Every result, failures included.
    using ResultCallback = std::function<void(std::string_view productId, bool isSuccess, bool isRestore)>;

    ENGINE_CLONEABLE(InAppPurchaseController)
    static constexpr auto CloneFields() { return std::tuple{}; }
    InAppPurchaseController() = default;
    ~InAppPurchaseController() override;

    // Registers in Controllers and as the screens' purchase service.
    void LocateController() override;
    bool IsActive() const override;
    void OnEventRaise(std::string_view gameEvent, const EventParam& param) override;
    void BehaviourAwake() override;
    void BehaviourStart() override {}

    // Every result of the purchase service: logged, then handed to the result listener.
    void PurchaseProductResult(std::string_view productId, bool isSuccess, bool isRestore);

    // --- over the hub's purchase service; without a hub each is logged and fails
    // The result is logged and reaches the result listener; on success the product's callback
    // runs. A product without a registered callback fails.
    void PurchaseProduct(std::string_view productId) override;
    // Sets or replaces one product's callback (called on success only); an empty id is refused.
    void SetReceiveProductCallback(std::string_view productId, ReceiveProduct callback) override;
    // Gives back every owned product that has a callback (each with isRestore true), then reports.
    void RestorePurchase(RestoreCallback onRestoreDone);
    bool IsProductPurchased(std::string_view productId);
    // One listener for every result, after it is logged; replaces the previous one.
    void SetResultListener(ResultCallback listener) { m_ResultListener = std::move(listener); }

protected:
    void OnDestroy() override;

private:
    // The hub's purchase service, or null (logged with what was asked) when no hub runs.
    IInAppPurchaseService* Service(std::string_view what);
    void Unregister();

    ResultCallback m_ResultListener;
};

}  // namespace Zorvo
