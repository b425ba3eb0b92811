#pragma once
// The part of the purchase service the test shop screen uses. The purchase service lives with the
// services hub, above the screens; it registers itself here (or an adapter to itself) while it runs.
#include <functional>
#include <string_view>

namespace Zorvo {

class IShopPurchases {
public:
    // Called on a successful purchase of one product, with whether it was a restore.
    using ReceiveProduct = std::function<void(bool isRestore)>;

    virtual ~IShopPurchases() = default;

    virtual void SetReceiveProductCallback(std::string_view productId, ReceiveProduct callback) = 0;
    virtual void PurchaseProduct(std::string_view productID) = 0;

    // The registered service, or null. The registration belongs to the live engine runtime (with
    // none: to the process, platform/engine/ServiceSet.h).
    static IShopPurchases* Current();
    // Null clears it; an owner clears its own registration before it goes.
    static void SetCurrent(IShopPurchases* service);
};

}  // namespace Zorvo
