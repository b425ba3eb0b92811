#pragma once
// The revenue classes the ad-count milestones are kept for.
#include <cstdint>

namespace Zorvo {

// INTER_N_REWARD: interstitials and rewarded ads together.
enum class RevAdType : int32_t { BANNER = 0, INTER = 1, REWARD = 2, INTER_N_REWARD = 3 };

// "BANNER", "INTER", "REWARD", "INTER_N_REWARD"; "?" for any other value.
const char* RevAdTypeName(RevAdType type);

}  // namespace Zorvo
