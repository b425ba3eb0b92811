/*
 * Ownership is a flag in the data service under the product id, while the callback map decides
 * what can be bought. A purchase sets and flushes the flag before Report runs, so the callbacks
 * already find the product owned. All of it happens inside the caller's own call.
 */
#include "services/iap/InAppPurchaseMock.h"

#include <algorithm>
#include <cctype>

#include "core/data/storage/IDataService.h"
#include "platform/engine/Log.h"

namespace Zorvo {

namespace {
// True for "" as well as "  ", since all_of holds on an empty range. The unsigned char parameter
// matters: isspace is undefined for negative values.
bool IsBlank(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c); });
}
}  // namespace

bool InAppPurchaseMock::IsProductPurchased(std::string_view productID) const {
    if (IsBlank(productID)) return false;
    return m_DataService.GetBool(productID, false);
}

void InAppPurchaseMock::SetReceiveProductCallback(std::string_view productId, ProductCallback callback) {
    if (IsBlank(productId)) {
        engine::Log::Warning("InAppPurchaseMock: product callback for an empty product id ignored");
        return;
    }
    // An empty callback takes the product off the list: buying it then fails.
    if (!callback) {
        if (auto it = recieveProductActions.find(productId); it != recieveProductActions.end())
            recieveProductActions.erase(it);
        return;
    }
    recieveProductActions[std::string(productId)] = std::move(callback);
}

void InAppPurchaseMock::PurchaseProduct(std::string_view productID) {
    const std::string id(productID);
    if (IsBlank(productID) || !recieveProductActions.contains(productID)) {
        engine::Log::Error("InAppPurchaseMock: purchase of unknown product \"" + id +
                           "\" failed: no product callback is registered for it");
        Report(id, false, false);
        return;
    }
    m_DataService.SetBool(productID, true);
    // A failed flush does not fail the purchase: the flag is already set, so success is still
    // reported.
    if (!m_DataService.Save())
        engine::Log::Error("InAppPurchaseMock: purchase of \"" + id + "\" is kept only until the next save");
    Report(id, true, false);
}

void InAppPurchaseMock::RestorePurchase(RestoreCallback onRestoreDone) {
    if (onRestoreDone) onRestoreDone(true);
}

void InAppPurchaseMock::Report(const std::string& productId, bool isSuccess, bool isRestore) {
    if (purchaseResultAction) {
        PurchaseCallback action = purchaseResultAction;  // may be replaced from inside
        action(productId, isSuccess, isRestore);
    }
    if (!isSuccess) return;
    // Looked up only after the purchase callback has run, because that callback may add, replace
    // or remove this product's entry.
    auto it = recieveProductActions.find(productId);
    if (it == recieveProductActions.end()) return;
    // Run from a copy, so the callback can replace or remove its own entry while it executes.
    ProductCallback action = it->second;
    action(isRestore);
}

}  // namespace Zorvo
