/*
 * Answers the hub's questions about its configuration: which version entry and A/B tests apply, in
 * what order the eCPM ads come and which remote configs exist. Some answers change the stored
 * lists in place.
 */
#include "services/hub/ServicesConfig.h"

#include <algorithm>
#include <cctype>

namespace Zorvo {

const ServicesConfig::VersionConfig& ServicesConfig::GetPlatformVersion(std::string_view platformName) const {
    std::string lower(platformName);
    // The unsigned char parameter matters: std::tolower is undefined for negative char values.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower == "ios" ? versionIOS : versionAndroid;
}

std::vector<std::shared_ptr<ABTestConfig>> ServicesConfig::GetListAbTestConfig() const {
    std::vector<std::shared_ptr<ABTestConfig>> list;
    for (const auto& test : abTestConfigs)
        if (test && (!isVersionByPlatform || test->IsPlatform(platform))) list.push_back(test);
    return list;
}

void ServicesConfig::SetActiveAbByVersion() {
    // Without the platform switch each test keeps the IsActive value it already has.
    if (!isVersionByPlatform) return;
    const std::string& abTest = GetPlatformVersion().abTest;
    for (const auto& test : abTestConfigs)
        if (test) test->IsActive = test->KeyName == abTest;
}

const std::vector<EcpmAdConfig>& ServicesConfig::GetEcpmAdsWaterfall() {
    auto& list = EcpmAds;
    if (m_IsWaterfallSorted && !list.empty()) return list;
    // Not a stable sort: eCPMs A=1, B=1, C=2 come out as C, B, A.
    m_IsWaterfallSorted = true;
    // Exchange sort, so equal eCPMs keep the order this sort has always given them.
    for (size_t i = 0; i + 1 < list.size(); ++i)
        for (size_t j = i + 1; j < list.size(); ++j)
            if (list[i].Ecpm < list[j].Ecpm) std::swap(list[i], list[j]);
    return list;
}

std::vector<std::shared_ptr<RemoteConfigData>>& ServicesConfig::GetRemoteConfigs() {
    if (!remoteConfigs) remoteConfigs = std::make_shared<std::vector<std::shared_ptr<RemoteConfigData>>>();
    // Compares pointers, not key names, so an equal copy would be added again. The loader shares
    // the pointer for this reason.
    if (remoteCustomEventFirebase &&
        std::find(remoteConfigs->begin(), remoteConfigs->end(), remoteCustomEventFirebase) == remoteConfigs->end())
        remoteConfigs->push_back(remoteCustomEventFirebase);
    return *remoteConfigs;
}

}  // namespace Zorvo
