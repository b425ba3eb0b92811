#include "services/revenue/ServiceData.h"

namespace Zorvo {

std::vector<RevMilestone> ServiceData::DefaultMilestones() {
    return {RevMilestone("rev_all_ad_1_cent", 0.01f), RevMilestone("rev_all_ad_5_cent", 0.05f),
            RevMilestone("rev_all_ad_10_cent", 0.1f), RevMilestone("rev_all_ad_50_cent", 0.5f),
            RevMilestone("rev_all_ad_100_cent", 1.0f)};
}

void ServiceData::Init(const AdjustAnalyticEventConfig*, PushEventAction pushEventAction) {
    m_PushEventAction = std::move(pushEventAction);
}

void ServiceData::SetDictEventParam(std::string_view eventName, ParamProvider provider) {
    if (!provider) return;
    dictCustomParams.insert_or_assign(std::string(eventName), std::move(provider));
}

}  // namespace Zorvo
