#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/data/storage/JsonModule.h"
#include "core/data/storage/SecurePrefsModule.h"
#include "platform/engine/PlayerPrefs.h"
#include "services/iap/InAppPurchaseMock.h"
#include "support/TempFolder.h"
#include "tests/services/ServicesTestSupport.h"

using namespace Zorvo;

namespace {

constexpr const char* TEST_PRODUCT = "com.zorvo.test.product";
constexpr const char* OTHER_PRODUCT = "com.zorvo.other";

// The mock over a protected store in a file of its own, so a "restart" can open the file afresh.
class PurchaseMock : public ::testing::Test {
protected:
    void SetUp() override { Restart(); }
    // What a new run of the game sees: the store file read back, nothing of memory kept.
    void Restart() {
        mock.reset();
        store.reset();
        auto prefs = std::make_unique<engine::PlayerPrefs>();
        ASSERT_TRUE(prefs->OpenFile(folder / engine::PlayerPrefs::FILE_NAME));
        engine::PlayerPrefs::SetInstance(std::move(prefs));
        store = std::make_unique<SecurePrefsModule>(json, svctest::ShippedParams());
        mock = std::make_unique<InAppPurchaseMock>(*store);
        mock->SetPurchaseCallback([this](std::string_view id, bool ok, bool restore) {
            results.push_back(std::string(id) + (ok ? " ok" : " fail") + (restore ? " restore" : ""));
        });
    }
    void Register(const char* id) {
        mock->SetReceiveProductCallback(id, [this, id](bool restore) {
            received.push_back(std::string(id) + (restore ? " restore" : " bought"));
        });
    }

    support::TempFolder folder;  // outlives the runtime, whose store keeps a file in it
    engine::Runtime rt;          // the game's store of this test alone
    support::LogCapture log;
    JsonModule json;
    std::unique_ptr<SecurePrefsModule> store;
    std::unique_ptr<InAppPurchaseMock> mock;
    std::vector<std::string> results, received;
};

using Lines = std::vector<std::string>;

}  // namespace

TEST_F(PurchaseMock, BuyingStoresTheProductAtOnceAndReportsItEveryTime) {
    Register(TEST_PRODUCT);
    EXPECT_FALSE(mock->IsProductPurchased(TEST_PRODUCT));
    mock->PurchaseProduct(TEST_PRODUCT);
    mock->PurchaseProduct(TEST_PRODUCT);
    EXPECT_EQ(results, (Lines{"com.zorvo.test.product ok", "com.zorvo.test.product ok"}));
    EXPECT_EQ(received, (Lines{"com.zorvo.test.product bought", "com.zorvo.test.product bought"}));
    EXPECT_TRUE(mock->IsProductPurchased(TEST_PRODUCT));
    EXPECT_TRUE(store->GetBool(TEST_PRODUCT, false));

    // No save of the game came after the purchase: it is on disk all the same.
    Restart();
    EXPECT_TRUE(mock->IsProductPurchased(TEST_PRODUCT));
    EXPECT_FALSE(mock->IsProductPurchased(OTHER_PRODUCT));
}

TEST_F(PurchaseMock, UnknownProductFailsWithALogLineAndStoresNothing) {
    Register(TEST_PRODUCT);
    for (const char* id : {OTHER_PRODUCT, "", "  "}) {
        SCOPED_TRACE(id);
        log.lines.clear();
        mock->PurchaseProduct(id);
        EXPECT_EQ(log.Count(engine::LogType::Error, std::string("InAppPurchaseMock: purchase of unknown product \"") +
                                                        id + "\" failed: no product callback is registered for it"),
                  1);
        EXPECT_FALSE(mock->IsProductPurchased(id));
    }
    EXPECT_EQ(results, (Lines{"com.zorvo.other fail", " fail", "   fail"}));
    EXPECT_TRUE(received.empty());

    // Taking a product's callback away makes it unknown again; a blank id is refused.
    mock->SetReceiveProductCallback(TEST_PRODUCT, nullptr);
    mock->PurchaseProduct(TEST_PRODUCT);
    EXPECT_FALSE(mock->IsProductPurchased(TEST_PRODUCT));
    mock->SetReceiveProductCallback(" ", [](bool) { FAIL() << "blank id registered"; });
    EXPECT_EQ(
        log.Count(engine::LogType::Warning, "InAppPurchaseMock: product callback for an empty product id ignored"), 1);
    mock->PurchaseProduct(" ");
}

TEST_F(PurchaseMock, RestoreOnlyReportsItIsDoneAndOwnershipStaysReadable) {
    Register(TEST_PRODUCT);
    Register(OTHER_PRODUCT);
    mock->PurchaseProduct(TEST_PRODUCT);

    Restart();  // a new run: the callbacks are registered again, nothing bought yet this run
    Register(TEST_PRODUCT);
    Register(OTHER_PRODUCT);
    results.clear();
    received.clear();
    std::vector<bool> done;
    mock->RestorePurchase([&](bool ok) { done.push_back(ok); });
    EXPECT_EQ(done, (std::vector<bool>{true}));
    // No purchase is replayed as restored.
    EXPECT_TRUE(results.empty());
    EXPECT_TRUE(received.empty());
    EXPECT_TRUE(mock->IsProductPurchased(TEST_PRODUCT));
    EXPECT_FALSE(mock->IsProductPurchased(OTHER_PRODUCT));
}

TEST_F(PurchaseMock, TheMockHasNoStoreBehindIt) {
    bool connected = false;
    mock->ConnectInit([&] { connected = true; });
    EXPECT_FALSE(connected);
    EXPECT_FALSE(mock->IsInitialized());
    EXPECT_FALSE(mock->IsProductSubscriptionActive(TEST_PRODUCT));
    EXPECT_FALSE(mock->IsProductCanFreeTrialSubscription(TEST_PRODUCT));
    EXPECT_FALSE(mock->GetLocalizePrice(TEST_PRODUCT, true).has_value());
}
