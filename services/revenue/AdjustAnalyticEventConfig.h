#pragma once
// The revenue and analytics event sheet: one row per event name with its Adjust token and switches,
// per platform.
#include <string>
#include <tuple>
#include <vector>

#include "core/data/storage/Fields.h"

namespace Zorvo {

struct AdjustAnalyticEventConfig {
    struct PlatformParam {
        std::string adjustEventId;
        bool isPushEventFirebase = false;
        bool isAdjustRev = false;

        static constexpr auto Fields() {
            return std::tuple{Field{"adjustEventId", &PlatformParam::adjustEventId},
                              Field{"isPushEventFirebase", &PlatformParam::isPushEventFirebase},
                              Field{"isAdjustRev", &PlatformParam::isAdjustRev}};
        }
    };
    struct Param {
        std::string gameEvent;
        PlatformParam android;
        PlatformParam iOS;

        static constexpr auto Fields() {
            return std::tuple{Field{"gameEvent", &Param::gameEvent}, Field{"android", &Param::android},
                              Field{"iOS", &Param::iOS}};
        }
    };

    std::string adjustEventConfigUrl;
    std::vector<Param> listData;

    static constexpr auto Fields() {
        return std::tuple{Field{"adjustEventConfigUrl", &AdjustAnalyticEventConfig::adjustEventConfigUrl},
                          Field{"listData", &AdjustAnalyticEventConfig::listData}};
    }
};

}  // namespace Zorvo
