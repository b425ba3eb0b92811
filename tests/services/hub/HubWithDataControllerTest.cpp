#include <gtest/gtest.h>

#include "core/data/DataController.h"
#include "core/data/PlayerSecret.h"
#include "core/data/storage/JsonRecords.h"
#include "core/event/EventList.h"
#include "core/data/storage/SecurePrefsModule.h"
#include "tests/services/ServicesTestSupport.h"

using namespace Zorvo;

// The data controller sits before the hub, so its awake stage is the hub's first caller.
TEST(HubWithDataController, TheDataControllerBindsTheHubAndItsSaveCarriesTheHubRecord) {
    coretest::ResetCoreStatics();
    svctest::ScopedPrefs prefs;
    engine::Runtime rt;
    ServicesController* hub = nullptr;
    rt.LoadScene("s", [&](engine::Scene& s) {
        engine::GameObject& statics = s.CreateRoot("StaticObjects");
        engine::GameObject& controllers = statics.AddChild("Controllers");
        statics.AddComponent<StaticObjectsContainer>().staticControllersParent = &controllers;
        controllers.AddChild("Data").AddComponent<DataController>();
        hub = &controllers.AddChild("Services").AddComponent<ServicesController>();
        hub->config = std::make_shared<ServicesConfig>();
        hub->secureStoreParams = svctest::ShippedParams();
        s.CreateRoot("EventController").AddComponent<EventController>();
    });
    ASSERT_TRUE(hub->isInit());
    ASSERT_NE(Pool::Get<PlayerSecret>(), nullptr);

    rt.Step(0.02f);
    JsonModule json;
    SecurePrefsModule store(json, svctest::ShippedParams());
    hub->GetServiceData().isNoAdsReward = true;
    EventController::RaiseEvent(EventList::SAVE_DATA);
    EXPECT_FALSE(store.GetObject("ServiceData", ServiceData{}).isNoAdsReward);  // saved at the frame's end
    rt.Step(0.02f);
    EXPECT_TRUE(store.GetObject("ServiceData", ServiceData{}).isNoAdsReward);
    EXPECT_TRUE(store.HasKey("PlayerData"));
    coretest::ResetCoreStatics();
}
