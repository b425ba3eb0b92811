#pragma once
// The services hub as tests stand it in: it records every analytics call in order, answers ads the
// way the test says, and keeps its stores in memory or in the game's preferences. It registers itself
// as the live hub of the current runtime while it lives, so make it after the test's Runtime.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/data/IServicesHub.h"
#include "core/data/storage/JsonModule.h"
#include "core/data/storage/PrefsModule.h"
#include "core/data/storage/SecurePrefsModule.h"
#include "support/MemoryStore.h"
#include "support/ShippedAssets.h"

namespace support {

struct PushedEvent {
    std::string name;
    std::string position;
    float value = 0.0f;
    bool hadParams = false;
    Zorvo::ParamMap params;

    std::vector<std::string> Keys() const {
        std::vector<std::string> keys;
        for (const auto& [key, v] : params) keys.push_back(key);
        return keys;
    }
};

// How a rewarded ad ends. Reward: the close callback at once; Skip: the skip callback; NotReady: no
// ad, nothing called back (onNotReady runs, as the hub tells the player); Later: the close callback
// is kept in pendingReward for the test to call.
enum class AdOutcome { Reward, Skip, NotReady, Later };

class FakeHub final : public Zorvo::IServicesHub {
public:
    // Memory: two maps. GamePrefs: the real plain and protected stores over the game's PlayerPrefs,
    // with the shipped store parameters.
    enum class Stores { Memory, GamePrefs };

    explicit FakeHub(Stores stores = Stores::Memory) {
        if (stores == Stores::GamePrefs) {
            m_normal = std::make_unique<Zorvo::PrefsModule>(m_json);
            auto secure = std::make_unique<Zorvo::SecurePrefsModule>(m_json, ShippedParams());
            m_securePrefs = secure.get();
            m_secure = std::move(secure);
        } else {
            m_normal = std::make_unique<MemoryStore>();
            m_secure = std::make_unique<MemoryStore>();
        }
        SetCurrent(this);
    }
    ~FakeHub() override {
        if (Current() == this) SetCurrent(nullptr);
    }
    FakeHub(const FakeHub&) = delete;
    FakeHub& operator=(const FakeHub&) = delete;

    // --- what the test decides
    AdOutcome outcome = AdOutcome::Reward;
    // Interstitials close at once; false: none is shown, the can't-show callback runs.
    bool interstitialShown = true;
    bool configNoAds = false;
    // Called before each push is recorded, with the event name.
    std::function<void(std::string_view)> onPush;
    std::function<void()> onNotReady;

    // --- what it was asked
    std::vector<PushedEvent> events;
    std::vector<std::pair<std::string, std::string>> userProperties;
    int saves = 0;
    bool lastSaveOk = false;  // both stores written at the last SaveData
    int rewardRequests = 0;
    bool lastHadSkip = true;  // starts true so a check that no skip callback was passed can fail
    bool lastResetInterCD = false;
    Action pendingReward;

    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const PushedEvent& e : events) names.push_back(e.name);
        return names;
    }
    const PushedEvent* Find(const std::string& name) const {
        for (const PushedEvent& e : events)
            if (e.name == name) return &e;
        return nullptr;
    }
    // The protected store over the preferences; null with memory stores.
    Zorvo::SecurePrefsModule* secure() { return m_securePrefs; }

    // --- storage
    Zorvo::IDataService& DataNormal() override { return *m_normal; }
    Zorvo::IDataService& DataSecure() override { return *m_secure; }
    Zorvo::IJsonService& Json() override { return m_json; }
    // As the real hub: its own record, then both flushes.
    void SaveData() override {
        ++saves;
        m_secure->SetInt(SERVICE_DATA_KEY, saves);
        const bool normal = m_normal->Save();
        lastSaveOk = m_secure->Save() && normal;
    }
    static constexpr const char* SERVICE_DATA_KEY = "ServiceData";

    // --- ads
    bool IsCanShowFullAds() override { return interstitialShown; }
    bool IsCanShowFullAdsWithTime(float) override { return interstitialShown; }
    void ShowFullAds(Action closeCallback, Action, Action cantShowCallback, std::string_view) override {
        Action& answer = interstitialShown ? closeCallback : cantShowCallback;
        if (answer) answer();
    }
    bool ShowFullAdsWithTime(float, Action closeCallback, Action, std::string_view) override {
        if (interstitialShown && closeCallback) closeCallback();
        return false;
    }
    void ShowRewardAds(Action closeCallback, Action skipCallback, bool isResetInterCD) override {
        ++rewardRequests;
        lastHadSkip = static_cast<bool>(skipCallback);
        lastResetInterCD = isResetInterCD;
        switch (outcome) {
            case AdOutcome::Reward:
                if (closeCallback) closeCallback();
                break;
            case AdOutcome::Skip:
                if (skipCallback) skipCallback();
                break;
            case AdOutcome::NotReady:
                if (onNotReady) onNotReady();
                break;
            case AdOutcome::Later: pendingReward = std::move(closeCallback); break;
        }
    }
    bool IsRewardLoaded() override { return outcome != AdOutcome::NotReady; }
    void ResetTimeShowFullAds() override {}
    bool IsConfigNoAds() override { return configNoAds; }
    void ActiveNoAds(bool) override {}

    // --- analytics
    void PushEvent(std::string_view eventName, std::string_view position, float value,
                   Zorvo::ParamMap* param) override {
        if (onPush) onPush(eventName);
        PushedEvent e{std::string(eventName), std::string(position), value, param != nullptr, {}};
        if (param) e.params = *param;
        events.push_back(std::move(e));
    }
    void SetUserProperty(std::string_view name, std::string_view property) override {
        userProperties.emplace_back(std::string(name), std::string(property));
    }
    bool IsNewInstall() const override { return false; }

private:
    Zorvo::JsonModule m_json;
    std::unique_ptr<Zorvo::IDataService> m_normal;
    std::unique_ptr<Zorvo::IDataService> m_secure;
    Zorvo::SecurePrefsModule* m_securePrefs = nullptr;
};

}  // namespace support
