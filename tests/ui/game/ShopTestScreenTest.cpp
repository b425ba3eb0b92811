/*
 * Checks the shop test screen with a purchase service and without one. SetCallbackIAP hands the
 * screen's receiver to the current service, a tap buys the product, the service answers through
 * that receiver, and the tests read the result from the log. The service must therefore exist
 * before SetCallbackIAP is called.
 */
#include <gtest/gtest.h>

#include <map>

#include "tests/ui/game/GameScreensTestSupport.h"
#include "ui/game/IShopPurchases.h"

using namespace Zorvo;

namespace {

// Buys every product at once, as the local store mock does, and answers the product's receiver.
class InstantShop final : public IShopPurchases {
public:
    InstantShop() { SetCurrent(this); }
    ~InstantShop() override {
        // Clears the slot only while it still points here, so a service registered later stays
        // current. Without this the slot would keep a pointer to a destroyed shop.
        if (Current() == this) SetCurrent(nullptr);
    }
    std::vector<std::string> purchases;
    std::map<std::string, ReceiveProduct> receivers;

    void SetReceiveProductCallback(std::string_view productId, ReceiveProduct callback) override {
        receivers[std::string(productId)] = std::move(callback);
    }
    void PurchaseProduct(std::string_view productID) override {
        purchases.emplace_back(productID);
        auto it = receivers.find(std::string(productID));
        // The answer comes inside the purchase call, so a test can check the log right after the
        // tap. A product without a receiver is still recorded as bought.
        if (it != receivers.end() && it->second) it->second(false);
    }
};

class ShopTestScreen : public gamescreenstest::GameScreensTest {
protected:
    void ShowShop() {
        UIGroup* ui = Pool::Get<UIGroup>();
        // A failed ASSERT leaves only this helper; the calling test runs on.
        ASSERT_EQ(ui->ScreenShopTest(), screens.shopTest);
        ui->ShowScreen(screens.shopTest);
        Advance(0.3, 0.05f);
    }
    static constexpr const char* RECEIVED = "ReceivePurchaseItem com.zorvo.test.product False";
};

}  // namespace

TEST_F(ShopTestScreen, TheButtonBuysTheTestProductAndTheResultIsLogged) {
    InstantShop shop;
    screens.shopTest->SetCallbackIAP();
    ASSERT_EQ(shop.receivers.count(std::string(ScreenShopTest::TEST_PRODUCT_ID)), 1u);
    int otherHandler = 0;
    screens.shopTest->btnTestPurchase->onClick.AddListener([&] { ++otherHandler; });
    ShowShop();

    for (int press = 1; press <= 2; ++press) {
        ASSERT_TRUE(Tap(screens.shopTest->btnTestPurchase.get()).clicked);
        EXPECT_EQ(log.Count(engine::LogType::Warning, RECEIVED), press);
    }
    EXPECT_EQ(shop.purchases, (std::vector<std::string>{"com.zorvo.test.product", "com.zorvo.test.product"}));
    EXPECT_EQ(otherHandler, 2) << "the purchase handler is added beside the scene's own";
}

TEST_F(ShopTestScreen, WithoutAPurchaseServiceItLogsAndBuysNothing) {
    // Registration merely warns, and the later tap logs an error; the button itself stays
    // pressable.
    screens.shopTest->SetCallbackIAP();
    EXPECT_EQ(log.Count(engine::LogType::Warning,
                        "ScreenShopTest: no purchase service is registered; test product results are not received"),
              1);
    ShowShop();
    EXPECT_TRUE(Tap(screens.shopTest->btnTestPurchase.get()).clicked);
    EXPECT_EQ(log.Count(engine::LogType::Error,
                        "ScreenShopTest: no purchase service is registered; the test product cannot be bought"),
              1);
}

TEST_F(ShopTestScreen, ARestoredPurchaseIsLoggedAsOne) {
    // The receiver is called directly, since InstantShop only ever answers with false.
    screens.shopTest->ReceivePurchaseItem(true);
    EXPECT_EQ(log.Count(engine::LogType::Warning, "ReceivePurchaseItem com.zorvo.test.product True"), 1);
}
