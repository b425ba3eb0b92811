#pragma once
// A services hub whose rewarded ad ends the way a test says, installed as the live hub while it
// lives. Pushes and stores go to a recording hub; interstitials close at once.
#include <functional>
#include <string_view>
#include <utility>

#include "tests/gameplay/tracking/RecordingHub.h"

namespace trackingtest {

// Reward: the close callback at once; Skip: the skip callback; NotReady: no ad, nothing called
// back; Later: the close callback is kept in pendingReward for the test to call.
enum class AdOutcome { Reward, Skip, NotReady, Later };

class AdHub final : public Zorvo::IServicesHub {
public:
    AdHub() { SetCurrent(this); }
    ~AdHub() override {
        if (Current() == this) SetCurrent(nullptr);
    }
    AdHub(const AdHub&) = delete;
    AdHub& operator=(const AdHub&) = delete;

    AdOutcome outcome = AdOutcome::Reward;
    int rewardRequests = 0;
    // Starts true so a check that no skip callback was passed can fail.
    bool lastHadSkip = true;
    bool lastResetInterCD = false;
    Action pendingReward;
    // Called before each push is recorded, with the event name.
    std::function<void(std::string_view)> onPush;
    // Called when a rewarded ad is asked for while none is ready, as the hub tells the player.
    std::function<void()> onNotReady;
    RecordingHub record;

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
            case AdOutcome::Later:
                pendingReward = std::move(closeCallback);
                break;
        }
    }
    bool IsRewardLoaded() override { return outcome != AdOutcome::NotReady; }
    void PushEvent(std::string_view eventName, std::string_view position, float value,
                   const Zorvo::ParamMap* param) override {
        if (onPush) onPush(eventName);
        record.PushEvent(eventName, position, value, param);
    }
    void SetUserProperty(std::string_view name, std::string_view property) override {
        record.SetUserProperty(name, property);
    }
    bool IsNewInstall() const override { return false; }

    Zorvo::IDataService& DataNormal() override { return record.DataNormal(); }
    Zorvo::IDataService& DataSecure() override { return record.DataSecure(); }
    Zorvo::IJsonService& Json() override { return record.Json(); }
    void SaveData() override { record.SaveData(); }

    bool IsCanShowFullAds() override { return false; }
    bool IsCanShowFullAdsWithTime(float) override { return false; }
    void ShowFullAds(Action closeCallback, Action, Action, std::string_view) override {
        if (closeCallback) closeCallback();
    }
    bool ShowFullAdsWithTime(float, Action closeCallback, Action, std::string_view) override {
        if (closeCallback) closeCallback();
        return false;
    }
    void ResetTimeShowFullAds() override {}
    bool IsConfigNoAds() override { return false; }
    void ActiveNoAds(bool) override {}
};

}  // namespace trackingtest
