#pragma once
// How the time server is asked: never (device time), always (its real answer), or asked but never
// blocking on it.
#include <cstdint>

namespace Zorvo {

enum class TimeCheckType : int32_t { AllOffline = 0, AllOnline = 1, Mix = 2 };

}  // namespace Zorvo
