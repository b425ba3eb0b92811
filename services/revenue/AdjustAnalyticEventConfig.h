#pragma once
// The revenue and analytics event sheet: one row per event name with its Adjust token and switches,
// per platform.
#include <string>
#include <vector>

namespace Zorvo {

struct AdjustAnalyticEventConfig {
    struct PlatformParam {
        std::string adjustEventId;
        bool isPushEventFirebase = false;
        bool isAdjustRev = false;
    };
    struct Param {
        std::string gameEvent;
        PlatformParam android;
        PlatformParam iOS;
    };

    std::string adjustEventConfigUrl;
    std::vector<Param> listData;
};

}  // namespace Zorvo
