/*
 * Keeps the ad revenue totals and, for each milestone event, a mark: the total at which it was
 * last pushed. OnAdRevenue adds to the totals and pushes the cumulative events itself, while
 * AdMilestones reads and moves the per-class marks through the functions below. Amounts are the
 * present total minus the mark, so moving a mark is what starts a new period. Init has to run
 * before revenue arrives, since it builds the milestone thresholds from the marks and sets the
 * push action.
 */
#include "services/revenue/ServiceData.h"

#include <cmath>

#include "core/data/storage/NumberText.h"
#include "platform/engine/Log.h"
#include "platform/engine/PlayerPrefs.h"
#include "services/revenue/AdjustAnalyticEventConfig.h"

namespace Zorvo {

namespace {

std::string Amount(float value) { return NumberText::Float(value); }

}  // namespace

std::vector<RevMilestone> ServiceData::DefaultMilestones() {
    return {RevMilestone("rev_all_ad_1_cent", 0.01f), RevMilestone("rev_all_ad_5_cent", 0.05f),
            RevMilestone("rev_all_ad_10_cent", 0.1f), RevMilestone("rev_all_ad_50_cent", 0.5f),
            RevMilestone("rev_all_ad_100_cent", 1.0f)};
}

void ServiceData::Init(const AdjustAnalyticEventConfig* config, PushEventAction pushEventAction) {
    InitRevMilestone(config);
    m_PushEventAction = std::move(pushEventAction);
}

void ServiceData::InitRevMilestone(const AdjustAnalyticEventConfig* config) {
    // The list is replaced on each call, but the marks stay in dictMilestoneCentRev. The defaults
    // stand in only for a null config; a sheet without cent rows gives no cumulative milestones.
    ListRevMilestones = config ? config->GetListRevAllAdCentMilestone() : DefaultMilestones();
    for (RevMilestone& milestone : ListRevMilestones) {
        // A step new to this player starts from 0: its first event carries all revenue so far.
        const float mark = dictMilestoneCentRev.try_emplace(milestone.step, 0.0f).first->second;
        // With a mark of 0.12 and a step of 0.05, the next threshold becomes 0.15.
        milestone.InitRev(mark);
    }
}

void ServiceData::OnAdRevenue(AdsEnum adType, float revenue) {
    // Two finite floats can add up to infinity, so the sum is tested too. All tests come before
    // the first addition, so a refused amount leaves every total untouched.
    if (!std::isfinite(revenue) || revenue < 0 || !std::isfinite(revTotalAd + revenue)) {
        engine::Log::Error("Ad revenue of " + Amount(revenue) + " for " + AdsEnumName(adType) +
                           " refused: not an amount of 0 dollars or more; the totals stay at " + Amount(revTotalAd));
        return;
    }
    revTotalAd += revenue;
    if (adType == AdsEnum::INTERSTITIAL) {
        revInterAd += revenue;
        revInterNReward += revenue;
        engine::Log::Info("Rev Inter:" + Amount(revInterAd));
        engine::Log::Info("Rev Reward & Inter:" + Amount(revInterNReward));
    } else if (adType == AdsEnum::REWARD) {
        revRewardAd += revenue;
        revInterNReward += revenue;
        engine::Log::Info("Rev Reward:" + Amount(revRewardAd));
        engine::Log::Info("Rev Reward & Inter:" + Amount(revInterNReward));
    } else {
        // Every ad type other than the two above is counted as banner revenue.
        revBannerAd += revenue;
        engine::Log::Info("Rev Banner:" + Amount(revBannerAd));
    }
    engine::Log::Info("Total Rev:" + Amount(revTotalAd));

    // Each milestone has its own mark, so one amount can be reported by several events: a first
    // revenue of 0.07 pushes both the 1-cent and the 5-cent event with 0.07 each.
    for (RevMilestone& milestone : ListRevMilestones) {
        if (!milestone.IsEnoughRev(revTotalAd)) continue;
        float& mark = dictMilestoneCentRev[milestone.step];
        const float amount = milestone.RaiseRev(revTotalAd, mark);
        // The mark moves after the amount is taken and before the push, so the record is already
        // up to date when the action runs.
        mark = revTotalAd;
        if (m_PushEventAction) m_PushEventAction(milestone.eventName, amount, nullptr);
    }
}

std::string_view ServiceData::GetPrefixEvent(RevAdType type) {
    switch (type) {
        case RevAdType::INTER: return "rev_inter_";
        case RevAdType::REWARD: return "rev_reward_";
        case RevAdType::INTER_N_REWARD: return "rev_inter_n_reward_";
        case RevAdType::BANNER: break;
    }
    // Banner and values outside the enum both end here. GetRevAd and GetDictMilestoneAd fall back
    // the same way, so prefix, total and marks belong to the same class.
    return "rev_banner_";
}

float ServiceData::GetRevAd(RevAdType type) const {
    switch (type) {
        case RevAdType::INTER: return revInterAd;
        case RevAdType::REWARD: return revRewardAd;
        case RevAdType::INTER_N_REWARD: return revInterNReward;
        case RevAdType::BANNER: break;
    }
    return revBannerAd;
}

std::map<int32_t, float>& ServiceData::GetDictMilestoneAd(RevAdType type) {
    switch (type) {
        case RevAdType::INTER: return dictMilestoneInter;
        case RevAdType::REWARD: return dictMilestoneReward;
        case RevAdType::INTER_N_REWARD: return dictMilestoneRewardNInter;
        case RevAdType::BANNER: break;
    }
    return dictMilestoneBanner;
}

float ServiceData::GetValueToSumRevAd(RevAdType type, int32_t milestone) {
    // Not a pure read: a number seen for the first time gets a mark of 0, so its first event
    // carries all of the class's revenue so far.
    const float mark = GetDictMilestoneAd(type).try_emplace(milestone, 0.0f).first->second;
    return GetRevAd(type) - mark;
}

void ServiceData::SetValueToSumRevAd(RevAdType type, int32_t milestone) {
    // If the class stood at 0.03 at the last push and stands at 0.08 now, the event carried 0.05
    // and the next one counts from 0.08.
    GetDictMilestoneAd(type)[milestone] = GetRevAd(type);
}

float ServiceData::GetRevFBPurchaseValueToSum() {
    engine::Log::Info("Last Rev For Purchase:" + Amount(lastRevFBPurchase));
    const float amount = revTotalAd - lastRevFBPurchase;
    // Reading the amount uses it up: a second call without new revenue returns 0.
    lastRevFBPurchase = revTotalAd;
    engine::Log::Info("Value to sum purchase:" + Amount(amount));
    return amount;
}

float ServiceData::GetValueToSum(engine::PlayerPrefs& prefs) {
    // Takes over a mark stored under the preference key before the amount is worked out, so this
    // call already counts from it.
    if (prefs.HasKey(LAST_TOTAL_REV)) {
        // Read as the record's own value when the row holds no number, so nothing is made up.
        const float old = prefs.GetFloat(LAST_TOTAL_REV, lastRevFBPurchase);
        if (std::isfinite(old)) {
            lastRevFBPurchase = old;
            engine::Log::Info(std::string(LAST_TOTAL_REV) + " " + Amount(old) + " moved into the hub's record");
        } else {
            engine::Log::Error(std::string(LAST_TOTAL_REV) + " holds no amount (" + Amount(old) + "); dropped");
        }
        // Deleted whether or not the value was usable; a key left behind would overwrite the newer
        // mark on the next call.
        prefs.DeleteKey(LAST_TOTAL_REV);
    }
    return GetRevFBPurchaseValueToSum();
}

void ServiceData::SetDictEventParam(std::string_view eventName, ParamProvider provider) {
    // An empty provider is ignored and does not remove the one already registered for the event.
    if (!provider) return;
    dictCustomParams.insert_or_assign(std::string(eventName), std::move(provider));
}

}  // namespace Zorvo
