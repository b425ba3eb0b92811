#pragma once
// A services hub that holds only the stores (the real plain and protected modules over the game's
// PlayerPrefs), and one "start of the application" over a data folder: the prefs file opened, the
// hub made current, a runtime with the event bus and a DataController, stepped into its first frame.
#include <functional>
#include <memory>
#include <string>

#include "core/data/DataController.h"
#include "core/data/IServicesHub.h"
#include "core/data/PlayerSecret.h"
#include "core/data/storage/JsonModule.h"
#include "core/data/storage/PrefsModule.h"
#include "core/data/storage/SecurePrefsModule.h"
#include "core/event/EventController.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Runtime.h"
#include "tests/core/CoreTestSupport.h"
#include "tests/core/data/storage/StorageTestSupport.h"

namespace datatest {

class TestServicesHub final : public Zorvo::IServicesHub {
public:
    TestServicesHub() : m_Normal(m_Json), m_Secure(m_Json, storage_test::ShippedParams()) { SetCurrent(this); }
    ~TestServicesHub() override {
        if (Current() == this) SetCurrent(nullptr);
    }

    Zorvo::IDataService& DataNormal() override { return m_Normal; }
    Zorvo::IDataService& DataSecure() override { return m_Secure; }
    Zorvo::IJsonService& Json() override { return m_Json; }
    // As the real hub: its own record, then both flushes.
    void SaveData() override {
        ++saveCount;
        m_Secure.SetInt(SERVICE_DATA_KEY, saveCount);
        m_Normal.Save();
        lastSaveOk = m_Secure.Save();
    }
    static constexpr const char* SERVICE_DATA_KEY = "ServiceData";

    // No ads and no analytics here: nothing is ever ready, nothing is shown.
    bool IsCanShowFullAds() override { return false; }
    bool IsCanShowFullAdsWithTime(float) override { return false; }
    void ShowFullAds(Action, Action, Action cantShowCallback, std::string_view) override {
        if (cantShowCallback) cantShowCallback();
    }
    bool ShowFullAdsWithTime(float, Action, Action, std::string_view) override { return false; }
    void ShowRewardAds(Action, Action skipCallback, bool) override {
        if (skipCallback) skipCallback();
    }
    bool IsRewardLoaded() override { return false; }
    void ResetTimeShowFullAds() override {}
    bool IsConfigNoAds() override { return false; }
    void ActiveNoAds(bool) override {}
    void PushEvent(std::string_view, std::string_view, float, const Zorvo::ParamMap*) override {}
    void SetUserProperty(std::string_view, std::string_view) override {}
    bool IsNewInstall() const override { return false; }

    Zorvo::SecurePrefsModule& secure() { return m_Secure; }

    int saveCount = 0;
    bool lastSaveOk = false;

private:
    Zorvo::JsonModule m_Json;
    Zorvo::PrefsModule m_Normal;
    Zorvo::SecurePrefsModule m_Secure;
};

// One run of the application over `dataDir`. Ends (quit notice, everything torn down, the file
// closed) when destroyed, unless Crash()ed.
class AppRun {
public:
    // `extra` adds participants under the bus before the scene wakes.
    explicit AppRun(const std::string& dataDir, const std::function<void(engine::GameObject& bus)>& extra = {}) {
        coretest::ResetCoreStatics();
        opened = engine::PlayerPrefs::Open(dataDir);
        hub = std::make_unique<TestServicesHub>();
        rt = std::make_unique<engine::Runtime>();
        rt->LoadScene("game", [&](engine::Scene& s) {
            engine::GameObject& bus = s.CreateRoot("EventController");
            bus.AddComponent<Zorvo::EventController>();
            data = &bus.AddChild("DataController").AddComponent<Zorvo::DataController>();
            if (extra) extra(bus);
        });
        rt->Step(1.0f / 60.0f);
    }
    ~AppRun() {
        if (rt) rt->SendQuit();
        rt.reset();
        hub.reset();
        engine::PlayerPrefs::SetInstance(nullptr);
        coretest::ResetCoreStatics();
    }
    AppRun(const AppRun&) = delete;
    AppRun& operator=(const AppRun&) = delete;

    Zorvo::PlayerSecret& player() { return *Zorvo::Pool::Get<Zorvo::PlayerSecret>(); }
    void Frame() { rt->Step(1.0f / 60.0f); }

    bool opened = false;
    std::unique_ptr<TestServicesHub> hub;
    std::unique_ptr<engine::Runtime> rt;
    Zorvo::DataController* data = nullptr;
};

}  // namespace datatest
