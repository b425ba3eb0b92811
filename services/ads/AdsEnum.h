/*
 * Kinds are plain numbers; the two banner kinds share IsBanner, since they differ only in
 * position.
 */
#pragma once
// The kinds of advertisement.
#include <cstdint>

namespace Zorvo {

enum class AdsEnum : int32_t { BANNER_TOP = 0, BANNER_BOTTOM = 1, INTERSTITIAL = 2, REWARD = 3 };

inline bool IsBanner(AdsEnum kind) { return kind == AdsEnum::BANNER_TOP || kind == AdsEnum::BANNER_BOTTOM; }
const char* AdsEnumName(AdsEnum kind);

}  // namespace Zorvo
