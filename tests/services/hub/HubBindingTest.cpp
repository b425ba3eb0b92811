/*
 * Checks how the hub ties itself to its stored record: when it binds, what it does with a damaged
 * record, how other code finds it, and which calls write the record to disk. The fixture tests
 * work on one scene and its preferences. The last test restarts the hub several times over one
 * preferences file, so whatever carries over between runs must have been saved.
 */
#include <gtest/gtest.h>

#include "core/base/MainAccess.h"
#include "core/data/storage/JsonModule.h"
#include "core/data/storage/JsonRecords.h"
#include "core/data/storage/SecurePrefsModule.h"
#include "services/revenue/ServiceData.h"
#include "support/TempFolder.h"
#include "tests/services/ServicesTestSupport.h"

using namespace Zorvo;
using support::TempFolder;
using svctest::HubTest;

namespace {

// The hub's record as a fresh protected store over the current preferences reads it.
ServiceData ReadStoredRecord() {
    // The store works through this module, so it is declared first and destroyed last. A missing
    // record reads as the defaults, so a flag that is true must have been stored.
    JsonModule json;
    SecurePrefsModule store(json, svctest::ShippedParams());
    return store.GetObject(ServicesController::SERVICE_DATA_KEY, ServiceData{});
}

}  // namespace

TEST_F(HubTest, FirstAccessorBindsOnceAndTheAwakeStageDoesNotReloadTheRecord) {
    // A record stored by an earlier run.
    {
        ServiceData saved;
        saved.isNoAdsReward = true;
        saved.revTotalAd = 0.25f;
        JsonModule json;
        SecurePrefsModule(json, svctest::ShippedParams()).SetObject("ServiceData", saved);
    }
    auto& go = rt.activeScene().CreateRoot("Services");
    go.SetActive(false);  // not awake: nothing runs until asked
    auto& services = go.AddComponent<ServicesController>();
    services.config = MakeConfig();
    // These must be the parameters the record was stored with, and they must be set before the
    // first accessor, which opens the store.
    services.secureStoreParams = svctest::ShippedParams();
    EXPECT_FALSE(services.isInit());

    services.DataNormal().SetInt("k", 3);
    EXPECT_TRUE(services.isInit());
    ServiceData* record = Pool::Get<ServiceData>();
    // The pool gives out the hub's own record, not a copy, so both ways of reaching it see the
    // same changes.
    EXPECT_EQ(record, &services.GetServiceData());
    EXPECT_TRUE(record->isNoAdsReward);
    EXPECT_FLOAT_EQ(record->revTotalAd, 0.25f);

    // A change made before the awake stage survives it: the record is not read again.
    record->isNoAds = true;
    go.SetActive(true);
    // Runs the awake stage explicitly, so the checks below do not depend on whether activation
    // already did.
    services.BehaviourAwake();
    EXPECT_EQ(Pool::Get<ServiceData>(), record);
    EXPECT_TRUE(services.GetServiceData().isNoAds);
    EXPECT_EQ(services.DataNormal().GetInt("k", 0), 3);
}

TEST_F(HubTest, DamagedRecordLoadsFreshAndIsKeptAside) {
    engine::PlayerPrefs::Instance().SetString("unrelated", "x");
    {
        JsonModule json;
        // The cut-off JSON goes in through the protected store, so it is unprotected normally and
        // fails at parsing.
        SecurePrefsModule(json, svctest::ShippedParams()).SetString("ServiceData", "{\"isNoAds\": tru");
    }
    auto& services = BuildScene(MakeConfig());
    EXPECT_FALSE(services.GetServiceData().isNoAds);
    bool told = false;
    for (auto& [type, line] : log.lines)
        told |= type == engine::LogType::Error && line.find("\"ServiceData\"") != std::string::npos &&
                line.find("kept as \"PlayerPrefs.damaged.") != std::string::npos;
    EXPECT_TRUE(told);
}

TEST_F(HubTest, RegistersAsTheServicesAccessorAndTheCurrentHub) {
    auto& services = BuildScene(MakeConfig());
    EXPECT_EQ(MainAccess::Services(), &services);
    EXPECT_EQ(IServicesHub::Current(), &services);
    rt.DestroyImmediate(services.gameObject());
    EXPECT_EQ(IServicesHub::Current(), nullptr);
}

TEST(HubStore, SaveWritesTheRecordFlushesAndNewInstallHoldsUntilSaved) {
    TempFolder folder;
    // Each call plays one launch of the game with a new runtime and preferences opened from the
    // same file. The ASSERT leaves this lambda alone, so if the file does not open, the body is
    // skipped and the test goes on.
    auto run = [&](auto&& body) {
        engine::Runtime rt;
        auto prefs = std::make_unique<engine::PlayerPrefs>();
        ASSERT_TRUE(prefs->OpenFile(folder.path + "/prefs.sqlite"));
        engine::PlayerPrefs::SetInstance(std::move(prefs));
        auto& services = rt.activeScene().CreateRoot("Services").AddComponent<ServicesController>();
        services.config = std::make_shared<ServicesConfig>();
        services.secureStoreParams = svctest::ShippedParams();
        services.BehaviourAwake();
        body(services);
    };
    // A run that ends without a save leaves the next one a new install too.
    run([](ServicesController& s) { EXPECT_TRUE(s.IsNewInstall()); });
    run([](ServicesController& s) {
        EXPECT_TRUE(s.IsNewInstall());
        s.GetServiceData().isInterFallbackForReward = true;
        s.BehaviourPauseApp(false);  // a resume saves nothing
        EXPECT_TRUE(engine::PlayerPrefs::Instance().hasUnsavedChanges());
        s.SaveData();
        EXPECT_FALSE(engine::PlayerPrefs::Instance().hasUnsavedChanges());
    });
    run([](ServicesController& s) {
        EXPECT_FALSE(s.IsNewInstall());
        EXPECT_TRUE(s.GetServiceData().isInterFallbackForReward);
        EXPECT_TRUE(ReadStoredRecord().isInterFallbackForReward);
        s.GetServiceData().isNoAds = true;
        // Pausing must save by itself. The next run checks it by reading isNoAds as true.
        s.BehaviourPauseApp(true);
    });
    run([](ServicesController& s) {
        EXPECT_TRUE(s.GetServiceData().isNoAds);
        s.GetServiceData().isNoAds = false;
        s.BehaviourQuitApp();
    });
    // The previous run loaded true, so false here proves that quitting saved the change.
    run([](ServicesController& s) { EXPECT_FALSE(s.GetServiceData().isNoAds); });
}
