#pragma once
// One cumulative-revenue milestone: its event fires when the total reaches `value`, the next multiple
// of `step` (dollars).
#include <string>
#include <tuple>

#include "core/data/storage/Fields.h"

namespace Zorvo {

struct RevMilestone {
    float step = 0;
    float value = 0;
    std::string eventName;

    RevMilestone() = default;
    RevMilestone(std::string name, float step_) : step(step_), value(step_), eventName(std::move(name)) {}

    static constexpr auto Fields() {
        return std::tuple{Field{"step", &RevMilestone::step}, Field{"value", &RevMilestone::value},
                          Field{"eventName", &RevMilestone::eventName}};
    }
};

}  // namespace Zorvo
