/*
 * Sends the test button's press to the purchase service and logs the result that comes back. The
 * two directions are wired apart: results arrive only if SetCallbackIAP ran while a service was
 * registered.
 */
#include "ui/game/ScreenShopTest.h"

#include <string>

#include "platform/engine/Log.h"
#include "platform/engine/ui/Button.h"
#include "ui/game/IShopPurchases.h"

namespace Zorvo {

void ScreenShopTest::SetCallbackIAP() {
    IShopPurchases* shop = IShopPurchases::Current();
    if (!shop) {
        engine::Log::Warning(
            "ScreenShopTest: no purchase service is registered; test product results are not received");
        return;
    }
    // The service may keep this callback longer than the screen lives, so it checks a Ref before
    // calling in.
    engine::Ref<ScreenShopTest> self(this);
    shop->SetReceiveProductCallback(TEST_PRODUCT_ID, [self](bool isRestore) {
        if (self) self->ReceivePurchaseItem(isRestore);
    });
}

void ScreenShopTest::ReceivePurchaseItem(bool isRestore) {
    engine::Log::Warning("ReceivePurchaseItem " + std::string(TEST_PRODUCT_ID) + " " + (isRestore ? "True" : "False"));
}

void ScreenShopTest::WireButton(engine::ui::Button& button) {
    button.onClick.AddListener([] {
        // Looked up at the press, not when the button is wired, so a service registered in between
        // is found.
        if (IShopPurchases* shop = IShopPurchases::Current())
            shop->PurchaseProduct(TEST_PRODUCT_ID);
        else
            engine::Log::Error("ScreenShopTest: no purchase service is registered; the test product cannot be bought");
    });
}

ScreenShopTest& ScreenShopTest::Build(engine::GameObject& parent) {
    using P = GameScreensBuilder::Palette;
    return BuildOn<ScreenShopTest>(parent, "ScreenShopTest", "SHOP TEST", P::TEXT_DARK, "BtnTestPurchase",
                                   "BUY TEST PRODUCT", P::PURCHASE);
}

}  // namespace Zorvo
