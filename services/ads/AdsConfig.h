#pragma once
// Ad-network ids as authored in the services config: one set per platform.
#include <string>

namespace Zorvo {

struct AdsPlatformConfig {
    std::string appID;
    std::string interstitialID;
    std::string bannerID;
    std::string rewardID;
};

struct AdsConfig {
    AdsPlatformConfig android;
    AdsPlatformConfig ios;
};

using AmazonConfig = AdsConfig;

struct OguryAdsPlatformConfig : AdsPlatformConfig {
    std::string thumbnailID;
};

struct OguryAdsConfig {
    OguryAdsPlatformConfig android;
    OguryAdsPlatformConfig ios;
};

struct EcpmAdConfig {
    AdsConfig Config;
    double Ecpm = 0;  // expected earnings per thousand impressions
};

}  // namespace Zorvo
