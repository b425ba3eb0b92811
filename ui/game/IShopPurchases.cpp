#include "ui/game/IShopPurchases.h"

namespace Zorvo {

namespace {
IShopPurchases* s_Current = nullptr;
}

IShopPurchases* IShopPurchases::Current() { return s_Current; }
void IShopPurchases::SetCurrent(IShopPurchases* service) { s_Current = service; }

}  // namespace Zorvo
