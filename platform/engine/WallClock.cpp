/*
 * Supplies the process's current instant and zone offset from one mutex-guarded slot, which falls
 * back to the system clock while it is empty. The system clock converts time since the Unix epoch
 * to ticks, and the frame clock adds the elapsed time of an IClock to a fixed start.
 */
#include "platform/engine/WallClock.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <mutex>

namespace engine {
namespace {

struct Installed {
    std::mutex mutex;
    std::shared_ptr<const IWallClock> clock;
};

// Never destroyed: log lines and late destructors may still ask for the time at exit.
Installed& TheInstalled() {
    static auto* installed = new Installed();
    return *installed;
}

const std::shared_ptr<const IWallClock>& SystemClock() {
    static const auto* system = new std::shared_ptr<const IWallClock>(std::make_shared<SystemWallClock>());
    return *system;
}

}  // namespace

int64_t SystemWallClock::UtcTicksNow() const {
    using namespace std::chrono;
    const auto sinceEpoch = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
    // A tick is 100 ns, so 1500 ns past the epoch adds 15 ticks.
    return DateTime::UNIX_EPOCH_TICKS + sinceEpoch / 100;
}

int64_t SystemWallClock::LocalOffsetSeconds(int64_t utcTicks) const {
    const int64_t sinceEpoch = utcTicks - DateTime::UNIX_EPOCH_TICKS;
    auto seconds = static_cast<std::time_t>(sinceEpoch / DateTime::TICKS_PER_SECOND);
    // Division truncates toward zero, so half a second before the epoch would give second 0; the
    // decrement makes it -1, the second that holds the instant.
    if (sinceEpoch < 0 && sinceEpoch % DateTime::TICKS_PER_SECOND != 0) --seconds;
    std::tm local{};
    if (!localtime_r(&seconds, &local)) return 0;
    return local.tm_gmtoff;
}

FrameWallClock::FrameWallClock(const IClock& clock, DateTime startUtc, std::optional<int64_t> localOffsetSeconds)
    : m_clock(clock),
      m_clockAtStart(clock.Now()),
      m_startTicks(startUtc.ToUniversal().ticks()),
      m_offset(localOffsetSeconds) {}

int64_t FrameWallClock::UtcTicksNow() const {
    const double elapsed = (m_clock.Now() - m_clockAtStart) * static_cast<double>(DateTime::TICKS_PER_SECOND);
    const double ticks = static_cast<double>(m_startTicks) + std::round(elapsed);
    // Written as a negation so that NaN ends here too.
    if (!(ticks > 0)) return 0;
    if (ticks >= static_cast<double>(DateTime::MAX_TICKS)) return DateTime::MAX_TICKS;
    // Clamping comes first because rounding an out-of-range double to an integer is not defined.
    // The sum is redone in integers because a double cannot hold every single tick at present-day
    // dates.
    return m_startTicks + static_cast<int64_t>(std::llround(elapsed));
}

int64_t FrameWallClock::LocalOffsetSeconds(int64_t utcTicks) const {
    return m_offset ? *m_offset : SystemWallClock().LocalOffsetSeconds(utcTicks);
}

std::shared_ptr<const IWallClock> SetWallClock(std::shared_ptr<const IWallClock> clock) {
    Installed& installed = TheInstalled();
    std::lock_guard lock(installed.mutex);
    // After the swap the parameter holds the previous clock. It is null if the system's was in
    // use, and passing that null back restores it.
    std::swap(installed.clock, clock);
    return clock;
}

std::shared_ptr<const IWallClock> CurrentWallClock() {
    Installed& installed = TheInstalled();
    std::lock_guard lock(installed.mutex);
    // The caller gets its own reference, so the clock stays alive even if another thread replaces
    // it meanwhile.
    return installed.clock ? installed.clock : SystemClock();
}

}  // namespace engine
