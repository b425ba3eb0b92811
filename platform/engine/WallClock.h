#pragma once
// Where DateTime reads the current instant and the local time zone from.
//
//   engine::ScopedWallClock clock(std::make_shared<engine::FrameWallClock>(runtime.clock(), start, 3600));
//   runtime.StepSeconds(90);      // DateTime::Now() is now 90 s later
//
// Policy: one wall clock for the process, the system's unless another is installed. The frame clock
// follows an IClock (the runtime's virtual clock in tests and headless runs) from a given start.
// Thread: installing and reading the installed clock are safe from any thread; a FrameWallClock reads its
// IClock, so it belongs to the thread that steps that clock (the main thread), and must not outlive it.
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/engine/DateTime.h"
#include "platform/engine/Time.h"

namespace engine {

class IWallClock {
public:
    virtual ~IWallClock() = default;
    // The current instant, as UTC ticks.
    virtual int64_t UtcTicksNow() const = 0;
    // Seconds the local zone is ahead of UTC at the given UTC instant (daylight saving included).
    virtual int64_t LocalOffsetSeconds(int64_t utcTicks) const = 0;
};

// The system clock and the system's time zone.
class SystemWallClock final : public IWallClock {
public:
    int64_t UtcTicksNow() const override;
    int64_t LocalOffsetSeconds(int64_t utcTicks) const override;
};

// Starts at `startUtc` and moves with `clock`. With an offset, the local zone is that fixed offset;
// without one, the system's zone.
class FrameWallClock final : public IWallClock {
public:
    FrameWallClock(const IClock& clock, DateTime startUtc, std::optional<int64_t> localOffsetSeconds = std::nullopt);
    int64_t UtcTicksNow() const override;
    int64_t LocalOffsetSeconds(int64_t utcTicks) const override;

private:
    const IClock& m_clock;
    double m_clockAtStart;
    int64_t m_startTicks;
    std::optional<int64_t> m_offset;
};

// Installs `clock` (null: the system's) and returns the one it replaces.
std::shared_ptr<const IWallClock> SetWallClock(std::shared_ptr<const IWallClock> clock);
std::shared_ptr<const IWallClock> CurrentWallClock();

// Installs a clock for as long as it lives, then puts the previous one back.
class ScopedWallClock {
public:
    explicit ScopedWallClock(std::shared_ptr<const IWallClock> clock) : m_previous(SetWallClock(std::move(clock))) {}
    ~ScopedWallClock() { SetWallClock(std::move(m_previous)); }
    ScopedWallClock(const ScopedWallClock&) = delete;
    ScopedWallClock& operator=(const ScopedWallClock&) = delete;

private:
    std::shared_ptr<const IWallClock> m_previous;
};

}  // namespace engine
