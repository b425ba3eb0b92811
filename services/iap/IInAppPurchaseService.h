#pragma once
// The purchase service the hub binds, whichever store stands behind it. Results reach the game
// through two callbacks: the one purchase callback (every result) and one callback per product
// (successes only).
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "services/iap/LocalizePriceInfo.h"

namespace Zorvo {

class IInAppPurchaseService {
public:
    using InitCallback = std::function<void()>;
    using PurchaseCallback = std::function<void(std::string_view productId, bool isSuccess, bool isRestore)>;
    using ProductCallback = std::function<void(bool isRestore)>;
    using RestoreCallback = std::function<void(bool isSuccess)>;

    virtual ~IInAppPurchaseService() = default;

    // Connects to the store; `initializedCallback` runs once the store is ready.
    virtual void ConnectInit(InitCallback initializedCallback) = 0;
    virtual bool IsProductPurchased(std::string_view productID) const = 0;
    virtual bool IsProductSubscriptionActive(std::string_view productID) const = 0;
    virtual bool IsProductCanFreeTrialSubscription(std::string_view productID) const = 0;
    // Replaces the one callback that hears every result.
    virtual void SetPurchaseCallback(PurchaseCallback callback) = 0;
    // Sets or replaces one product's callback; called on success only.
    virtual void SetReceiveProductCallback(std::string_view productId, ProductCallback callback) = 0;
    virtual void PurchaseProduct(std::string_view productID) = 0;
    virtual void RestorePurchase(RestoreCallback onRestoreDone) = 0;
    // None when the store has no price for the product.
    virtual std::optional<LocalizePriceInfo> GetLocalizePrice(std::string_view productID, bool isNewFormat) const = 0;
    virtual bool IsInitialized() const = 0;
};

}  // namespace Zorvo
