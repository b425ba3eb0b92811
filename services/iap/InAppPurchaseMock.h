#pragma once
// The local stand-in for a store: every purchase of a known product succeeds at once and is kept in
// the protected store under the product id, so ownership survives restarts. A product is known once
// a product callback is registered for it.
#include <map>
#include <string>

#include "services/iap/IInAppPurchaseService.h"

namespace Zorvo {

class IDataService;

class InAppPurchaseMock final : public IInAppPurchaseService {
public:
    // `dataService` (the protected store) must outlive the mock.
    explicit InAppPurchaseMock(IDataService& dataService) : m_DataService(dataService) {}

    // There is no store to connect to: the callback is never called.
    void ConnectInit(InitCallback) override {}
    bool IsProductPurchased(std::string_view productID) const override;
    bool IsProductSubscriptionActive(std::string_view) const override { return false; }
    bool IsProductCanFreeTrialSubscription(std::string_view) const override { return false; }
    void SetPurchaseCallback(PurchaseCallback callback) override { purchaseResultAction = std::move(callback); }
    void SetReceiveProductCallback(std::string_view productId, ProductCallback callback) override;
    // Stored and flushed at once (a bought product is never lost to a crash), then reported to the
    // purchase callback and the product's callback. An unknown product fails: logged and reported, so
    // a caller waiting for the answer gets one (a silently dropped purchase would leave it waiting).
    void PurchaseProduct(std::string_view productID) override;
    // There is no store to restore from: only says the restore is done, `onRestoreDone(true)`; owned
    // products are read with IsProductPurchased.
    void RestorePurchase(RestoreCallback onRestoreDone) override;
    std::optional<LocalizePriceInfo> GetLocalizePrice(std::string_view, bool) const override { return std::nullopt; }
    bool IsInitialized() const override { return false; }

private:
    void Report(const std::string& productId, bool isSuccess, bool isRestore);

    IDataService& m_DataService;
    PurchaseCallback purchaseResultAction;
    std::map<std::string, ProductCallback, std::less<>> recieveProductActions;
};

}  // namespace Zorvo
