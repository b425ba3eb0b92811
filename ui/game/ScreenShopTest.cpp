#include "ui/game/ScreenShopTest.h"

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/ui/Button.h"
#include "ui/game/GameScreensBuilder.h"
#include "ui/game/IShopPurchases.h"

namespace Zorvo {

void ScreenShopTest::RemapReferences(const engine::CloneMap& map) {
    ScreenUI::RemapReferences(map);
    map.Remap(btnTestPurchase);
}

void ScreenShopTest::SetCallbackIAP() {
    IShopPurchases* shop = IShopPurchases::Current();
    if (!shop) {
        engine::Log::Warning("ScreenShopTest: no purchase service is registered; test product results are not received");
        return;
    }
    engine::Ref<ScreenShopTest> self(this);
    shop->SetReceiveProductCallback(TEST_PRODUCT_ID, [self](bool isRestore) {
        if (self) self->ReceivePurchaseItem(isRestore);
    });
}

void ScreenShopTest::ReceivePurchaseItem(bool isRestore) {
    engine::Log::Warning("ReceivePurchaseItem " + std::string(TEST_PRODUCT_ID) + " " + (isRestore ? "True" : "False"));
}

void ScreenShopTest::Start() {
    if (m_IsWired || !btnTestPurchase) return;
    m_IsWired = true;
    // Added beside whatever else the scene put on the button.
    btnTestPurchase->onClick.AddListener([] {
        if (IShopPurchases* shop = IShopPurchases::Current())
            shop->PurchaseProduct(TEST_PRODUCT_ID);
        else
            engine::Log::Error("ScreenShopTest: no purchase service is registered; the test product cannot be bought");
    });
}

ScreenShopTest& ScreenShopTest::Build(engine::GameObject& parent) {
    using B = GameScreensBuilder;
    B::Dialog d = B::BuildDialog(parent, "ScreenShopTest", "SHOP TEST", B::Palette::TEXT_DARK, "BtnTestPurchase",
                                 "BUY TEST PRODUCT", B::Palette::PURCHASE);
    ScreenShopTest& screen = d.root->AddComponent<ScreenShopTest>();
    screen.btnTestPurchase = d.button;
    return screen;
}

}  // namespace Zorvo
