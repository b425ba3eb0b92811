/*
 * Declares the stateless implementation of the timer text interface.
 */
#pragma once
#include "services/time/ITimeService.h"

namespace Zorvo {

class TimeModule final : public ITimeService {
public:
    std::string FormatDuration(double seconds) const override;
};

}  // namespace Zorvo
