/*
 * Turns requests for ads into calls on the hub's ad service, giving each full-screen request a
 * callback that counts the ad and then runs the caller's actions. ShowFullAdsWithTime and the
 * rewarded fallback both go through ShowFullAds, so interstitials are counted and the timer
 * restarted in one place. The result callbacks may run late: they hold the hub through a Ref and
 * ask it again before touching the hub or this gate.
 */
#include "services/hub/AdsGate.h"

#include <any>
#include <string>

#include "core/base/Pool.h"
#include "core/event/EventController.h"
#include "core/event/EventList.h"
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "services/ads/AdsEventArgs.h"
#include "services/ads/IAdsService.h"
#include "services/hub/ServicesController.h"
#include "services/revenue/ServiceData.h"
#include "ui/toast/ToastGroup.h"
#include "ui/toast/ToastNotify.h"

namespace Zorvo {

namespace {

// Same text as AnalyticsFanOut::SHOW_FULL_AD and SHOW_REWARD_AD, which that class compares event
// names with to run the ad milestones, so both places must change together.
constexpr std::string_view SHOW_FULL_AD = "show_full_ad";
constexpr std::string_view SHOW_REWARD_AD = "show_reward_ad";

// Callers may leave any action empty, and calling an empty std::function throws.
void Call(const AdsGate::Action& action) {
    if (action) action();
}

bool IsEditor() { return engine::Application::Get().isEditor; }

}  // namespace

float AdsGate::RealTimeNow() { return static_cast<float>(engine::Time::Get().realtimeSinceStartup); }

bool AdsGate::IsAdsOff() { return m_Hub.config->IsNoAds || m_Hub.GetServiceData().isNoAds; }

// A negative time means no ad has started the timer yet. With the last ad at 100 and a condition
// of 30, this is false at 129 and true from 130 on.
bool AdsGate::IsTimeConditionMet(float timeCondition) const {
    return m_lastFullAdsTime < 0 || RealTimeNow() - m_lastFullAdsTime >= timeCondition;
}

bool AdsGate::IsCanShowFullAds() { return m_Hub.Ads().IsLoaded(AdsEnum::INTERSTITIAL); }

bool AdsGate::IsCanShowFullAdsWithTime(float timeCondition) {
    return IsTimeConditionMet(timeCondition) && IsCanShowFullAds();
}

// With ads off only closeCallback runs. Otherwise canShowCallback or cantShowCallback runs first
// and closeCallback follows in both cases.
void AdsGate::ShowFullAds(Action closeCallback, Action canShowCallback, Action cantShowCallback,
                          std::string_view position) {
    m_Hub.Init();
    if (IsAdsOff()) {
        engine::Log::Info("show full ads");
        Call(closeCallback);
        return;
    }
    engine::Ref<ServicesController> self(&m_Hub);
    // The position is copied into a string because the view may point to text that is gone when
    // the result arrives.
    m_Hub.Ads().Show(AdsEnum::INTERSTITIAL, [self, gate = this, pos = std::string(position),
                                             close = std::move(closeCallback), canShow = std::move(canShowCallback),
                                             cantShow = std::move(cantShowCallback)](const AdsEventArgs& result) {
        if (result.isSuccess) {
            // A hub gone meanwhile (and its gate with it) cannot count the ad, but the caller still
            // hears the outcome.
            if (ServicesController* hub = self.get()) {
                hub->PushEvent(SHOW_FULL_AD, pos, 1.0f, nullptr);
                gate->m_lastFullAdsTime = RealTimeNow();
                // Read after the push above. Counts 1 to 99 raise the event with the count
                // attached; the 100th and later ones raise nothing.
                int32_t count = hub->GetEventCount(SHOW_FULL_AD);
                if (count >= 1 && count <= 99)
                    EventController::RaiseEvent(EventList::Service::PUSH_SHOW_INTER,
                                                EventParam(std::any(hub), std::any(static_cast<int64_t>(count))));
            }
            Call(canShow);
        } else {
            Call(cantShow);
        }
        Call(close);
    });
}

// True means the request was passed on, not that an ad appeared. No cantShowCallback is given, so
// the caller learns of a failed ad through closeCallback alone.
bool AdsGate::ShowFullAdsWithTime(float timeCondition, Action closeCallback, Action canShowCallback,
                                  std::string_view position) {
    m_Hub.Init();
    if (!IsAdsOff() && IsTimeConditionMet(timeCondition)) {
        ShowFullAds(std::move(closeCallback), std::move(canShowCallback), nullptr, position);
        return true;
    }
    Call(closeCallback);
    return false;
}

void AdsGate::ShowRewardAds(Action closeCallback, Action skipCallback, bool isResetInterCD) {
    m_Hub.Init();
    ServiceData* registered = Pool::Get<ServiceData>();
    // These cases answer without an ad as if the reward was earned, since closeCallback is the
    // earned path. The saved isNoAds switch is not asked here, so it leaves rewarded ads on.
    if (IsEditor() || m_Hub.config->IsNoAds || (registered && registered->isNoAdsReward)) {
        Call(closeCallback);
        return;
    }
    IAdsService& ads = m_Hub.Ads();
    const bool isFallback = m_Hub.GetServiceData().isInterFallbackForReward;
    // With the fallback switched on, a ready interstitial is as good as a ready rewarded ad; only when
    // neither can show does the player get the notice.
    if (!IsRewardLoaded() && !(isFallback && ads.IsLoaded(AdsEnum::INTERSTITIAL))) {
        ShowAdsNotReady();
        return;
    }
    engine::Log::Info("Show reward ads");
    if (ads.IsLoaded(AdsEnum::REWARD)) {
        engine::Ref<ServicesController> self(&m_Hub);
        ads.Show(AdsEnum::REWARD, [self, gate = this, isResetInterCD, close = std::move(closeCallback),
                                   skip = std::move(skipCallback)](const AdsEventArgs& result) {
            if (result.isSuccess) {
                if (ServicesController* hub = self.get()) {
                    if (isResetInterCD) gate->m_lastFullAdsTime = RealTimeNow();
                    hub->PushEvent(SHOW_REWARD_AD, 1.0f);
                    int32_t n = hub->GetEventCount(SHOW_REWARD_AD);
                    // Every fifth count below 100 gets an event of its own: 5 pushes "reward_5"
                    // and 95 pushes "reward_95", while 12 and 100 push none.
                    if (n > 0 && n < 100 && n % 5 == 0) hub->PushEvent("reward_" + std::to_string(n), 1.0f);
                }
            }
            // Counting above follows isSuccess, but the caller's outcome follows IsEarned: a
            // successful result that was not earned is counted and still runs skip.
            Call(result.IsEarned() ? close : skip);
        });
        return;
    }
    if (isFallback) {
        // The earned path goes in as canShowCallback and skip as cantShowCallback. The close slot
        // stays empty because it would run after either outcome. A shown interstitial restarts the
        // timer here whatever isResetInterCD says.
        ShowFullAds(nullptr, std::move(closeCallback), std::move(skipCallback), {});
        return;
    }
    Call(skipCallback);
}

bool AdsGate::IsRewardLoaded() {
    if (IsEditor()) return m_IsRewardLoaded;
    return m_Hub.Ads().IsLoaded(AdsEnum::REWARD);
}

void AdsGate::ActiveNoAds(bool isActive) {
    // Must be set before SetActiveBanner, which reads it and refuses to show a banner while it is
    // true.
    m_Hub.GetServiceData().isNoAds = isActive;
    m_Hub.SaveData();
    SetActiveBanner(AdsEnum::BANNER_BOTTOM, !isActive);
}

void AdsGate::SetActiveBanner(AdsEnum bannerType, bool isActive) {
    if (isActive && m_Hub.GetServiceData().isNoAds) return;
    if (isActive)
        m_Hub.Ads().Show(bannerType, nullptr);
    else
        m_Hub.Ads().Hide(bannerType);
}

void AdsGate::ShowAdsNotReady() {
    ToastGroup* toasts = Pool::Get<ToastGroup>();
    if (ToastNotify* notify = toasts ? toasts->Notify() : nullptr) {
        notify->ShowAdsNotReady();
        return;
    }
    // A scene without the toast group still leaves a trace of the refusal.
    engine::Log::Warning(std::string(ToastNotify::ADS_NOT_READY) + " (no toast to show it)");
}

}  // namespace Zorvo
