/*
 * Keeps one service pointer in a held link that both calls reach by reference.
 */
#include "ui/game/IShopPurchases.h"

#include "platform/engine/ServiceSet.h"

namespace Zorvo {

IShopPurchases* IShopPurchases::Current() { return engine::HeldLink<IShopPurchases>(); }
void IShopPurchases::SetCurrent(IShopPurchases* service) { engine::HeldLink<IShopPurchases>() = service; }

}  // namespace Zorvo
