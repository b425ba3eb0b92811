#pragma once
// How the stand-in ad network behaves: where it places the device, how soon it answers, how often a
// load finds an ad, what an impression pays and how long a full-screen ad runs. The same settings
// and the same calls give the same notices at the same moments, so tests and scripted runs repeat.
#include <cstdint>
#include <string>

#include "platform/sdk/ads/AdNetworkSdk.h"

namespace sdk::ads {

struct StandInAdSettings {
    std::string countryCode = "US";
    ConsentDialogState consentDialogState = ConsentDialogState::DoesNotApply;
    // From a call to its notice: the start-up, a load, a banner refresh's load.
    double noticeDelaySeconds = 0.5;
    // Share of loads that find an ad, 0 to 1; drawn from `seed`. With no network every load fails.
    double fillRate = 1.0;
    uint64_t seed = 1;
    // US dollars per impression.
    double bannerRevenue = 0.0004;
    double interstitialRevenue = 0.012;
    double rewardedRevenue = 0.025;
    float interstitialCountdownSeconds = 5;
    float rewardedCountdownSeconds = 15;
    // A shown banner loads its next ad this long after the last one.
    double bannerRefreshSeconds = 60;
    std::string networkName = "StandIn Exchange";
    // Pixels per density-independent unit; 0: the device's, its dots per inch / 160.
    float screenDensity = 0;
};

}  // namespace sdk::ads
