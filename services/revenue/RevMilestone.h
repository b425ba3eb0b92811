#pragma once
// One cumulative-revenue milestone: its event fires when the total reaches `value`, the next multiple
// of `step` (dollars) above the total at which it last fired.
//
//   RevMilestone cent("rev_all_ad_1_cent", 0.01f);
//   cent.InitRev(lastPushedTotal);                 // value = the next multiple of 0.01 above it
//   if (cent.IsEnoughRev(total)) Push(cent.eventName, cent.RaiseRev(total, lastPushedTotal));
//
// Policy: totals are sums of 32-bit floats, so five revenues of 0.01 add up to 0.049999997. A total
// that falls short of a multiple of the step by no more than float noise (a ten-thousandth of a step,
// plus a millionth of the multiple) counts as that multiple: the fifth cent reaches 0.05, and the
// thresholds land on the multiples themselves (0.12 moves the 1-cent threshold to 0.13, not 0.12).
// A jump over several multiples fires once and moves the threshold past all of them.
// Failure: a step that is not above 0 is never reached. Thread: main thread (log lines).
#include <string>
#include <tuple>

#include "core/data/storage/Fields.h"

namespace Zorvo {

struct RevMilestone {
    float step = 0;
    float value = 0;
    std::string eventName;

    RevMilestone() = default;
    // `value` starts at the step: the first event fires at one step.
    RevMilestone(std::string name, float step_) : step(step_), value(step_), eventName(std::move(name)) {}

    // value = the first multiple of the step above `savedRev`, the total at which the event last fired.
    void InitRev(float savedRev);
    // False while `revCheck` is below `value`; otherwise moves `value` to the next multiple of the step
    // above `revCheck` and returns true.
    bool IsEnoughRev(float revCheck);
    // The revenue since the last push: `rev` - `lastRev` (logged with `lastRev`).
    float RaiseRev(float rev, float lastRev) const;

    static constexpr auto Fields() {
        return std::tuple{Field{"step", &RevMilestone::step}, Field{"value", &RevMilestone::value},
                          Field{"eventName", &RevMilestone::eventName}};
    }
};

}  // namespace Zorvo
