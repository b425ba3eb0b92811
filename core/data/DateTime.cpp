/*
 * Turns calendar dates and the current time into ticks through the engine's date type, with a
 * replaceable source for Now().
 */
#include "core/data/DateTime.h"

#include <utility>

#include "platform/engine/DateTime.h"
#include "platform/engine/ServiceSet.h"

namespace Zorvo {

namespace {

struct ClockSource {
    std::function<DateTime()> now;
};

std::function<DateTime()>& NowSource() { return engine::Held<ClockSource>().now; }

}  // namespace

DateTime DateTime::FromLocal(int year, int month, int day, int hour, int minute, int second) {
    // A date outside the calendar is no date at all.
    const auto local =
        engine::DateTime::FromCalendar(year, month, day, hour, minute, second, engine::DateTimeKind::Local);
    // Zero ticks is the unset value, so callers can detect a bad date with isSet().
    return DateTime{local ? local->ticks() : 0};
}

DateTime DateTime::Now() {
    const auto& source = NowSource();
    // An empty function, as after SetNowSource(nullptr), falls through to the engine's clock.
    return source ? source() : DateTime{engine::DateTime::Now().ticks()};
}

void DateTime::SetNowSource(std::function<DateTime()> source) { NowSource() = std::move(source); }

}  // namespace Zorvo
