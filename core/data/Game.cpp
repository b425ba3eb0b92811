#include "core/data/Game.h"

#include <algorithm>
#include <limits>

namespace Zorvo {

int32_t Game::TimeFinishLevel() const {
    // An unset time would make the span the age of the calendar.
    if (!timeStartLevel.isSet() || !timeEndLevel.isSet()) return 0;
    const int64_t seconds = timeEndLevel.SecondsSince(timeStartLevel);
    return static_cast<int32_t>(
        std::clamp<int64_t>(seconds, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace Zorvo
