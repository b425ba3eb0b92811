#pragma once
// Duration text for timers shown to the player.
#include <string>

namespace Zorvo {

class ITimeService {
public:
    virtual ~ITimeService() = default;
    // "m:ss" below an hour, "h:mm:ss" below a day, "d:hh:mm:ss" above; negative counts as 0.
    virtual std::string FormatDuration(double seconds) const = 0;
};

}  // namespace Zorvo
