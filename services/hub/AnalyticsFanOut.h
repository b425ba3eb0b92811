#pragma once
// The hub's analytics pipeline: every pushed event is counted, given the parameters every event
// carries, handed to each analytics module in the order they were added, and, after a shown ad, checked
// against the ad-count milestones and the purchase report to Facebook.
//
//   AnalyticsFanOut fanOut(dataNormal, timeServer);
//   fanOut.Add(std::make_unique<AnalyticEventMock>());
//   fanOut.Push("show_full_ad", "level_end", 1, &param, serviceData);   // param now holds "count", ...
//
// Policy, per push: first every module flushes its cache; then the map (the caller's own, enriched in
// place, or a fresh one) gets "count" (stored before any module sees it, so the first push carries 1),
// "Dx" and "Dy" from the retention module, "cumulative_revenue", "position" when one is given (else a
// position the caller set stays), and the event's custom parameters, each replacing a key of the same
// name; then the modules get it in list order. After "show_full_ad" / "show_reward_ad" the milestone
// hook runs for the interstitial (or rewarded) count and for both together, and when both together are
// a multiple of ten Facebook gets the revenue since its last report as a purchase. A milestone event
// pushed from the hook runs this whole pipeline before the outer push returns.
// The milestone check and the revenue to report belong to the revenue record: until their hooks are
// set, no milestone is checked and no purchase is reported. Failure: none of its own; each module
// reports its own. Thread: main thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "core/base/ParamMap.h"
#include "services/revenue/ServiceData.h"
#include "services/sdk/OutsideSdks.h"

namespace Zorvo {

class IAnalyticEvent;
class IDataService;
class ITimeServer;
class EventCountModule;
class RetentionModule;

class AnalyticsFanOut {
public:
    static constexpr std::string_view SHOW_FULL_AD = "show_full_ad";
    static constexpr std::string_view SHOW_REWARD_AD = "show_reward_ad";
    static constexpr int32_t ADS_PER_PURCHASE_REPORT = 10;
    static constexpr std::string_view PURCHASE_CURRENCY = "USD";

    // The revenue record's ad-count milestone check (PushEventMilestoneAd).
    using MilestoneAdHook = std::function<void(RevAdType adType, int32_t count)>;
    // The ad revenue earned since the previous purchase report (GetValueToSum); asked only when a
    // report goes out.
    using ValueToSumHook = std::function<float()>;

    // `timeServer` must outlive the fan-out.
    AnalyticsFanOut(IDataService& counterStore, const ITimeServer& timeServer);
    ~AnalyticsFanOut();
    AnalyticsFanOut(const AnalyticsFanOut&) = delete;
    AnalyticsFanOut& operator=(const AnalyticsFanOut&) = delete;

    void Add(std::unique_ptr<IAnalyticEvent> module);
    // Init() on every module, in the order added.
    void InitAll();
    // `param` may be null.
    void Push(std::string_view eventName, std::string_view position, float value, ParamMap* param,
              const ServiceData& serviceData);
    void PushCachedEvents();
    void SetUserProperty(std::string_view name, std::string_view property);
    int32_t GetCount(std::string_view eventName) const;
    // The ad revenue since the last report, to Facebook as a purchase in USD; nothing while Facebook
    // is not initialized (the next report then covers the whole gap).
    void PushFBLogPurchase();

    RetentionModule& Retention() { return *m_Retention; }
    // The SDK that purchase reports go to.
    void SetFacebookSdk(std::shared_ptr<IFacebookSdk> sdk) { m_FacebookSdk = std::move(sdk); }

    MilestoneAdHook pushEventMilestoneAd;
    ValueToSumHook getValueToSum;

private:
    void AfterAdShown(std::string_view eventName);

    std::unique_ptr<EventCountModule> m_EventCount;
    std::unique_ptr<RetentionModule> m_Retention;
    std::vector<std::unique_ptr<IAnalyticEvent>> m_ListAnalytics;
    std::shared_ptr<IFacebookSdk> m_FacebookSdk;
};

}  // namespace Zorvo
