/*
 * Runs the purchase controllers inside a small scene with the services hub, the shop screen and an
 * event probe. A purchase goes from the shop's button through InAppPurchaseController to the hub's
 * store, and its result comes back through the listener, the log and the protected data. The
 * store's connection travels the other way: the hub asks for it at its start stage and raises an
 * event on the main thread once the store answers. Tests that need the full scene call Build
 * first, then step a frame so that the start stage runs.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "core/event/EventList.h"
#include "platform/engine/ui/Button.h"
#include "services/iap/IInAppPurchaseService.h"
#include "services/iap/InAppPurchaseController.h"
#include "services/iap/RestorePurchaseController.h"
#include "tests/services/ServicesTestSupport.h"
#include "ui/game/IShopPurchases.h"
#include "ui/game/ScreenShopTest.h"
#include "ui/screen/UIGroup.h"

using namespace Zorvo;

namespace {

// Serves both as the product id and as the key under which the purchase is found in the protected
// data.
constexpr const char* TEST_PRODUCT = "com.zorvo.test.product";

// A store that answers the connection when the test says, from whichever thread.
class ConnectingStore final : public IInAppPurchaseService {
public:
    // Kept instead of called, so a test picks the moment and the thread of the answer.
    InitCallback connected;
    int connects = 0;
    void ConnectInit(InitCallback cb) override {
        ++connects;
        connected = std::move(cb);
    }
    bool IsProductPurchased(std::string_view) const override { return false; }
    bool IsProductSubscriptionActive(std::string_view) const override { return false; }
    bool IsProductCanFreeTrialSubscription(std::string_view) const override { return false; }
    void SetPurchaseCallback(PurchaseCallback) override {}
    void SetReceiveProductCallback(std::string_view, ProductCallback) override {}
    void PurchaseProduct(std::string_view) override {}
    void RestorePurchase(RestoreCallback) override {}
    std::optional<LocalizePriceInfo> GetLocalizePrice(std::string_view, bool) const override { return std::nullopt; }
    // Turns true as soon as a connection is asked for, even before the stored callback has run.
    bool IsInitialized() const override { return connects > 0; }
};

// StaticObjects/Controllers/{Services, IAP, Restore, Probe}, UI/Shop, EventController: awake has run.
class PurchaseControllers : public svctest::HubTest {
protected:
    // Called by the tests themselves and not from a SetUp, because one of them needs a scene
    // without the hub.
    void Build() {
        rt.LoadScene("s", [&](engine::Scene& s) {
            engine::GameObject& controllers = AddStaticServices(s, MakeConfig());
            iap = &controllers.AddChild("IAP").AddComponent<InAppPurchaseController>();
            restore = &controllers.AddChild("Restore").AddComponent<RestorePurchaseController>();
            probe = &controllers.AddChild("Probe").AddComponent<svctest::EventProbe>();
            engine::GameObject& ui = s.CreateRoot("UI");
            ui.AddComponent<UIGroup>();
            engine::GameObject& shopObject = ui.AddChild("Shop");
            shop = &shopObject.AddComponent<ScreenShopTest>();
            // The field is set after the shop has been added, which is early enough because the
            // shop reads it only when it starts.
            shop->btnTestPurchase = &shopObject.AddChild("Buy").AddComponent<engine::ui::Button>();
            s.CreateRoot("EventController").AddComponent<EventController>();
        });
    }
    InAppPurchaseController* iap = nullptr;
    RestorePurchaseController* restore = nullptr;
    ScreenShopTest* shop = nullptr;
    // Counts how often the test product was delivered, told apart by whether it came from a
    // restore. The count covers the whole test, so a later check sees earlier deliveries too.
    int Received(bool isRestore) const {
        return log.Count(engine::LogType::Warning,
                         std::string("ReceivePurchaseItem com.zorvo.test.product ") + (isRestore ? "True" : "False"));
    }
};

}  // namespace

// The shop's button buys through the controller; the product reaches the shop's own callback.
TEST_F(PurchaseControllers, TheShopBuysThroughTheControllerAndHearsItsProduct) {
    Build();
    ASSERT_EQ(IShopPurchases::Current(), iap);
    std::vector<std::string> heard;
    iap->SetResultListener([&](std::string_view id, bool ok, bool restored) {
        heard.push_back(std::string(id) + (ok ? " ok" : " fail") + (restored ? " restore" : ""));
    });
    rt.Step(0.02f);  // the shop wires its button when it starts

    // One click has to leave four traces: the result line, one delivery marked as not restored,
    // the stored flag, and the controller's own answer about ownership.
    shop->btnTestPurchase->onClick.Invoke();
    EXPECT_EQ(log.Count(engine::LogType::Warning, "PurchaseProductResult com.zorvo.test.product , True , False"), 1);
    EXPECT_EQ(Received(false), 1);
    EXPECT_TRUE(hub->DataSecure().GetBool(TEST_PRODUCT, false));
    EXPECT_TRUE(iap->IsProductPurchased(TEST_PRODUCT));

    // An id with no product behind it still gets a result, marked as failed, so a caller isn't
    // left waiting.
    iap->PurchaseProduct("com.zorvo.unknown");
    EXPECT_EQ(log.Count(engine::LogType::Warning, "PurchaseProductResult com.zorvo.unknown , False , False"), 1);

    bool restoredOk = false;
    iap->RestorePurchase([&](bool ok) { restoredOk = ok; });
    EXPECT_TRUE(restoredOk);
    // Still 1, the delivery from the purchase above: the restore reported success without handing
    // the product out again.
    EXPECT_EQ(Received(false), 1);
    EXPECT_EQ(Received(true), 0);  // a restore replays nothing
    EXPECT_EQ(heard, (std::vector<std::string>{"com.zorvo.test.product ok", "com.zorvo.unknown fail"}));

    // Gone with its object: the screens no longer find a purchase service.
    rt.DestroyImmediate(iap->gameObject());
    EXPECT_EQ(IShopPurchases::Current(), nullptr);
}

TEST_F(PurchaseControllers, BothControllersRegisterAndOnlyThePurchaseOneLogsTheNoneEvent) {
    Build();
    EXPECT_EQ(Controllers::Get<InAppPurchaseController>(), iap);
    EXPECT_EQ(Controllers::Get<RestorePurchaseController>(), restore);
    rt.Step(0.02f);
    EventController::RaiseEvent(EventList::NONE);
    EventController::RaiseEvent(EventList::GamePlay::NEW_GAME);
    // Two events were raised with two controllers alive, yet one line is expected: NEW_GAME logs
    // nothing, and the restore controller doesn't log NONE.
    EXPECT_EQ(log.Count(engine::LogType::Log, "event none"), 1);

    // An inactive controller stops hearing events, so the total stays at 1 after another NONE. The
    // restore controller sits on a sibling object and stays active.
    iap->gameObject()->SetActive(false);
    EventController::RaiseEvent(EventList::NONE);
    EXPECT_EQ(log.Count(engine::LogType::Log, "event none"), 1);
    EXPECT_TRUE(restore->IsActive());
}

TEST_F(PurchaseControllers, TheMockStoreNeverConnectsSoNoInitEventIsRaised) {
    Build();
    // Several frames carry the hub past its start stage, where it asks for the connection, and
    // leave time for an event to show up.
    rt.StepFrames(5);
    EXPECT_EQ(probe->Count(EventList::Service::INIT_IAP_DONE), 0);
    EXPECT_FALSE(hub->IAP().IsInitialized());
}

TEST_F(PurchaseControllers, AStoreThatConnectsRaisesTheInitEventOnTheMainThreadWithTheHubAsSender) {
    Build();
    auto owned = std::make_unique<ConnectingStore>();
    // Taken before the move below, which hands ownership to the hub; the pointer is good only
    // while the hub keeps this store.
    ConnectingStore* store = owned.get();
    // The store has to be swapped in before the first step, since the hub connects at its start
    // stage.
    hub->SetIAPService(std::move(owned));
    EXPECT_EQ(store->connects, 0);  // connected at the start stage, not before
    rt.Step(0.02f);
    ASSERT_EQ(store->connects, 1);

    // Joining at once means the callback has finished on the other thread before the count is
    // read. A count of zero then shows that the event was held back, not that the thread was slow.
    std::thread([cb = store->connected] { cb(); }).join();
    EXPECT_EQ(probe->Count(EventList::Service::INIT_IAP_DONE), 0);  // waits for the main thread
    rt.Step(0.02f);
    // Fatal, because the search below would otherwise return the end iterator, which must not be
    // dereferenced.
    ASSERT_EQ(probe->Count(EventList::Service::INIT_IAP_DONE), 1);
    const auto& heard = probe->heard;
    auto it = std::find_if(heard.begin(), heard.end(),
                           [](const auto& h) { return h.name == EventList::Service::INIT_IAP_DONE; });
    // The cast also checks the type: it throws unless the sender was stored as exactly a
    // ServicesController pointer.
    EXPECT_EQ(std::any_cast<ServicesController*>(it->param.sender), hub);
}

TEST_F(PurchaseControllers, WithoutAHubAPurchaseFailsWithALogLine) {
    // A scene with the controller alone, so there is no hub to pass the purchase on to.
    rt.LoadScene("bare", [&](engine::Scene& s) { iap = &s.CreateRoot("IAP").AddComponent<InAppPurchaseController>(); });
    // Starts false and turns true only if the listener is called with a failure; a listener that
    // is never called fails the check.
    bool failed = false;
    iap->SetResultListener([&](std::string_view, bool ok, bool) { failed = !ok; });
    iap->PurchaseProduct(TEST_PRODUCT);
    EXPECT_TRUE(failed);
    EXPECT_EQ(
        log.Count(engine::LogType::Error,
                  "InAppPurchaseController: no services hub running for a purchase of \"com.zorvo.test.product\""),
        1);
    // Starts true for the same reason: only a callback that reports false can clear it.
    bool restored = true;
    iap->RestorePurchase([&](bool ok) { restored = ok; });
    EXPECT_FALSE(restored);
}
