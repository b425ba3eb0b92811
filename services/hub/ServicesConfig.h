#pragma once
// The services hub's configuration asset: ad switches and ids, analytics and attribution settings,
// the A/B version of this build and the support addresses.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "services/abtest/ABTestConfig.h"
#include "services/ads/AdsConfig.h"
#include "services/iap/IapConfig.h"
#include "services/revenue/AdjustAnalyticEventConfig.h"

namespace Zorvo {

struct RemoteConfigData {
    std::string keyName;
    std::string remoteKeyAndroid;
    std::string remoteKeyIOS;
    std::string testValue;
};

class ServicesConfig {
public:
    struct VersionConfig {
        std::string version = "1.0.0";
        std::string abTest = "AB_20220414";
    };
    struct PlatformConfig {
        std::string androidID;
        std::string iosID;
    };

    // The asset's name, for log lines.
    std::string name = "ServicesConfig";

    std::string projectChecklistUrl;
    int32_t bundleVersion = 0;
    bool isVersionByPlatform = false;
    std::string platform = "android";
    VersionConfig versionAndroid;
    VersionConfig versionIOS;
    std::vector<std::shared_ptr<ABTestConfig>> abTestConfigs;  // oldest first
    bool IsTestNoAnalytic = false;
    bool IsNoAds = false;
    bool IsEditorAdsLoaded = false;
    AdsConfig AppodealConfig;
    std::vector<EcpmAdConfig> EcpmAds;
    AdsConfig ApplovinConfig;
    AdsConfig IronSourceConfig;
    OguryAdsConfig OguryConfig;
    Zorvo::AmazonConfig AmazonConfig;
    bool IapTestFree = false;
    Zorvo::IapConfig IapConfig;  // not read by the purchase mock
    std::string DtaAppId;
    std::string SecretKey;
    bool IsLoginOldNick = false;
    PlatformConfig kochavaConfig;
    PlatformConfig adjustConfig;
    std::shared_ptr<AdjustAnalyticEventConfig> adjustEventConfig;  // may be absent
    std::shared_ptr<RemoteConfigData> remoteCustomEventFirebase;   // may be absent
    bool isTestRemoteConfig = false;
    std::shared_ptr<std::vector<std::shared_ptr<RemoteConfigData>>> remoteConfigs;  // may be absent
    std::string emailSupport;
    std::string privacyPolicy;
    std::string firebaseSDKVersion;
    std::string firebaseRemoteSDKVersion;
    std::string GDPR_KEY = "Gdpr";

    // versionIOS when `platform` (any case) is "ios", else versionAndroid.
    const VersionConfig& GetPlatformVersion() const { return GetPlatformVersion(platform); }
    const VersionConfig& GetPlatformVersion(std::string_view platformName) const;
    // The tests the A/B controller chooses from: all of them, or with isVersionByPlatform only those
    // of this platform (a test for no platform in particular always counts).
    std::vector<std::shared_ptr<ABTestConfig>> GetListAbTestConfig() const;
    // With isVersionByPlatform, exactly the tests named by this platform's version entry are active.
    void SetActiveAbByVersion();
    // EcpmAds, sorted in place by descending eCPM on first use.
    const std::vector<EcpmAdConfig>& GetEcpmAdsWaterfall();
    // Creates the list when absent and adds the Firebase remote switch once.
    std::vector<std::shared_ptr<RemoteConfigData>>& GetRemoteConfigs();

private:
    bool m_IsWaterfallSorted = false;
};

}  // namespace Zorvo
