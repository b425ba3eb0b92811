/*
 * Keeps the player record's counters and times consistent: it repairs loaded values, records
 * version labels and moves the save times on. A loaded record should pass through
 * ClampToValidRange before its counts are used, as AddLevel checks only the upper limit.
 */
#include "core/data/PlayerSecret.h"

#include <algorithm>
#include <limits>

namespace Zorvo {

int32_t PlayerSecret::LevelSessionCount() const {
    // Counts both ends: session 7 with a start at 5 gives 3. The 64-bit sum cannot overflow before
    // it is clamped.
    const int64_t count = int64_t{session} - sessionStartLevel + 1;
    return static_cast<int32_t>(
        std::clamp<int64_t>(count, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

std::string PlayerSecret::ClampToValidRange() {
    std::string changed;
    auto clamp = [&changed](const char* name, auto& value, auto low, auto high) {
        const auto valid = std::clamp<std::remove_reference_t<decltype(value)>>(value, low, high);
        if (valid == value) return;
        if (!changed.empty()) changed += ", ";
        changed += std::string(name) + " " + std::to_string(value) + " -> " + std::to_string(valid);
        value = valid;
    };
    clamp("level", level, 1, MAX_LEVEL);
    clamp("levelTracking", levelTracking, 1, MAX_LEVEL);
    clamp("levelFirstTime", levelFirstTime, 0, MAX_LEVEL);
    clamp("session", session, 0, MAX_COUNT);
    clamp("countPlayLevel", countPlayLevel, 0, MAX_COUNT);
    clamp("sessionStartLevel", sessionStartLevel, 0, MAX_COUNT);
    clamp("lastTickPlayTime", lastTickPlayTime, int64_t{0}, MAX_TICKS);
    clamp("startTickPlayTime", startTickPlayTime, int64_t{0}, MAX_TICKS);
    return changed;
}

void PlayerSecret::AddUserVersion(std::string_view version, std::string_view abVersion, bool isForceSet) {
    if (isForceSet)
        dictUserVersion.insert_or_assign(std::string(version), std::string(abVersion));
    else
        dictUserVersion.try_emplace(std::string(version), abVersion);
}

void PlayerSecret::SaveLastPlayTime() {
    // The latest save time must move here before the next line overwrites it. With times 100 and
    // 200 and a clock set back to 150, both become 200; at 300 they become 200 and 300.
    lastTickPlayTime = std::max(lastTickPlayTime, startTickPlayTime);
    startTickPlayTime = std::max(lastTickPlayTime, DateTime::Now().ticks);
}

DateTime PlayerSecret::GetLastPlayDateTime() const {
    return lastTickPlayTime != 0 ? DateTime::FromTicks(lastTickPlayTime) : DateTime::Now();
}

}  // namespace Zorvo
