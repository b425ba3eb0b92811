#include <gtest/gtest.h>

#include "core/data/DataController.h"
#include "core/data/Game.h"
#include "core/data/PlayerSecret.h"
#include "core/data/storage/JsonRecords.h"
#include "core/data/storage/SecurePrefsModule.h"
#include "core/event/EventList.h"
#include "support/TempFolder.h"
#include "tests/services/ServicesTestSupport.h"

using namespace Zorvo;

namespace {

// The hub over a preferences file of its own.
class HubOverAFile : public svctest::HubTest {
protected:
    void SetUp() override {
        HubTest::SetUp();
        auto prefs = std::make_unique<engine::PlayerPrefs>();
        ASSERT_TRUE(prefs->OpenFile(file));
        engine::PlayerPrefs::SetInstance(std::move(prefs));
    }
    support::TempFolder dir;
    const std::string file = dir.path + "/" + engine::PlayerPrefs::FILE_NAME;
};

}  // namespace

// The data controller sits before the hub, so its awake stage is the hub's first caller.
TEST(HubWithDataController, TheDataControllerBindsTheHubAndItsSaveCarriesTheHubRecord) {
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
}

namespace {

// The hub's record as the file holds it now, read through a connection of its own.
ServiceData ServiceDataOnDisk(const std::string& file) {
    engine::PlayerPrefs disk;
    EXPECT_TRUE(disk.OpenFile(file));
    auto codec = SecureCodec::For(svctest::ShippedParams());
    SecureCodec::Decoded d = codec->Decode(disk.GetString(codec->PreferenceName("ServiceData")));
    EXPECT_EQ(d.failure, SecureCodec::Failure::None);
    return JsonModule().FromJson<ServiceData>(d.text).value_or(ServiceData{});
}

}  // namespace

// The player's no-ads switch is on disk as soon as it is set, and while the developer menu wipes
// saved data the hub's own pause and quit saves write nothing either.
TEST_F(HubOverAFile, NoAdsReachesTheDiskAtOnceAndADebugResetStopsTheHubsOwnSaves) {
    BuildScene(MakeConfig());
    rt.Step(0.02f);
    hub->ActiveNoAds(true);
    EXPECT_TRUE(ServiceDataOnDisk(file).isNoAds);

    Pool::Get<Zorvo::Game>()->isDebugReset = true;
    hub->GetServiceData().isNoAdsReward = true;
    hub->ActiveNoAds(false);
    rt.SendPause(true);
    rt.SendQuit();
    EXPECT_FALSE(engine::PlayerPrefs::Instance().hasUnsavedChanges());
    ServiceData onDisk = ServiceDataOnDisk(file);
    EXPECT_TRUE(onDisk.isNoAds);
    EXPECT_FALSE(onDisk.isNoAdsReward);
}
