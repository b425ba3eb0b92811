/*
 * Defines the shared ad results and the kind names used in log lines.
 */
#include "services/ads/AdsEventArgs.h"

#include "services/ads/AdsEnum.h"

namespace Zorvo {

const AdsEventArgs AdsEventArgs::FAIL{false, ""};
const AdsEventArgs AdsEventArgs::FAIL_NO_ID{false, "Empty ads ID"};
const AdsEventArgs AdsEventArgs::FAIL_NOT_LOADED{false, "Empty ads ID"};
// Only DONE_NO_SKIP passes IsEarned: the two-argument constructor leaves isSkip at true, so DONE
// is a success that earns nothing.
const AdsEventArgs AdsEventArgs::DONE{true, ""};
const AdsEventArgs AdsEventArgs::DONE_SKIP{true, "", true};
const AdsEventArgs AdsEventArgs::DONE_NO_SKIP{true, "", false};

const char* AdsEnumName(AdsEnum kind) {
    switch (kind) {
        case AdsEnum::BANNER_TOP: return "BANNER_TOP";
        case AdsEnum::BANNER_BOTTOM: return "BANNER_BOTTOM";
        case AdsEnum::INTERSTITIAL: return "INTERSTITIAL";
        case AdsEnum::REWARD: return "REWARD";
    }
    return "UNKNOWN";
}

}  // namespace Zorvo
