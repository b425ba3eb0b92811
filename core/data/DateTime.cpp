#include "core/data/DateTime.h"

#include <chrono>
#include <ctime>
#include <utility>

#include "platform/engine/ServiceSet.h"

namespace Zorvo {

namespace {

struct ClockSource {
    std::function<DateTime()> now;
};

std::function<DateTime()>& NowSource() { return engine::Held<ClockSource>().now; }

// Days from 1970-01-01 to the given civil date (negative before it).
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

DateTime SystemNow() {
    using namespace std::chrono;
    const int64_t sinceEpoch = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count() / 100;
    std::time_t seconds = static_cast<std::time_t>(sinceEpoch / DateTime::TICKS_PER_SECOND);
    std::tm local{};
    int64_t offset = 0;
    if (localtime_r(&seconds, &local)) offset = local.tm_gmtoff;
    return DateTime{DateTime::UNIX_EPOCH_TICKS + sinceEpoch + offset * DateTime::TICKS_PER_SECOND};
}

}  // namespace

DateTime DateTime::FromLocal(int year, int month, int day, int hour, int minute, int second) {
    const int64_t days = DaysFromCivil(year, month, day);
    const int64_t secs = days * 86400 + int64_t{hour} * 3600 + int64_t{minute} * 60 + second;
    return DateTime{UNIX_EPOCH_TICKS + secs * TICKS_PER_SECOND};
}

DateTime DateTime::Now() {
    const auto& source = NowSource();
    return source ? source() : SystemNow();
}

void DateTime::SetNowSource(std::function<DateTime()> source) { NowSource() = std::move(source); }

}  // namespace Zorvo
