#pragma once
// The saved player record, stored as JSON under "PlayerData" in the protected store. The member
// list below is also the stored form: members in this order, then the two read-only values.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>

#include "core/base/IData.h"
#include "core/data/DateTime.h"
#include "core/data/storage/Fields.h"

namespace Zorvo {

class PlayerSecret : public IData {
public:
    int64_t lastTickPlayTime = 0;   // ticks of the save before the latest one
    int64_t startTickPlayTime = 0;  // ticks of the latest save
    std::string lastVersion;
    int32_t session = 0;  // starts of the application; 1 during the first
    bool isNoAds = false;
    int32_t gold = 0;
    int32_t level = 1;
    int32_t levelTracking = 1;
    int32_t levelFirstTime = 0;
    int32_t countPlayLevel = 0;
    int32_t sessionStartLevel = 0;
    std::map<std::string, std::string> dictUserVersion;  // application version -> A/B version label
    bool isAddedSlot = false;

    // Levels count from 1 and never run out (the level table repeats its last rows). A million is
    // years of play beyond anyone's progress, and keeps every step past it clear of overflow.
    static constexpr int32_t MAX_LEVEL = 1'000'000;
    // Starts and plays stop counting here, far below where adding one would overflow.
    static constexpr int32_t MAX_COUNT = 1'000'000'000;
    // The last tick of the year 9999, the end of the calendar the ticks count in.
    static constexpr int64_t MAX_TICKS = 3'155'378'975'999'999'999;

    bool IsFirstTime() const { return session == 1; }
    int32_t LevelSessionCount() const;

    // Stays at MAX_LEVEL once there.
    void AddLevel() {
        if (level < MAX_LEVEL) ++level;
    }
    // Puts every saved value that is out of its range (a level below 1, a negative count, ...) at
    // the nearest valid one. Returns what was changed, as "level 0 -> 1, session -4 -> 0"; empty
    // when everything was in range.
    std::string ClampToValidRange();
    // Without `isForceSet` an existing label is never changed.
    void AddUserVersion(std::string_view version, std::string_view abVersion, bool isForceSet);
    // Moves the two save times on to now; neither ever goes backwards when the clock does.
    void SaveLastPlayTime();
    // The time of the save before the latest one, or now when there was none.
    DateTime GetLastPlayDateTime() const;

    static constexpr auto Fields() {
        using R = PlayerSecret;
        return std::tuple{Field{"lastTickPlayTime", &R::lastTickPlayTime},
                          Field{"startTickPlayTime", &R::startTickPlayTime},
                          Field{"lastVersion", &R::lastVersion},
                          Field{"session", &R::session},
                          Field{"isNoAds", &R::isNoAds},
                          Field{"gold", &R::gold},
                          Field{"level", &R::level},
                          Field{"levelTracking", &R::levelTracking},
                          Field{"levelFirstTime", &R::levelFirstTime},
                          Field{"countPlayLevel", &R::countPlayLevel},
                          Field{"sessionStartLevel", &R::sessionStartLevel},
                          Field{"dictUserVersion", &R::dictUserVersion},
                          Field{"isAddedSlot", &R::isAddedSlot}};
    }
    static constexpr auto Properties() {
        return std::tuple{Property{"IsFirstTime", &PlayerSecret::IsFirstTime},
                          Property{"LevelSessionCount", &PlayerSecret::LevelSessionCount}};
    }
};

}  // namespace Zorvo
