/*
 * Gives the storage tests small records that list their own members, so generic code can write and
 * read them. Fields() pairs each name with a member pointer in output order, and Properties()
 * pairs names with const methods whose results are written but not read back. The defaults matter
 * as well, since a member missing from the text keeps them. A new data member needs an entry in
 * Fields() too, or it takes part in comparison without ever being written.
 */
#pragma once
// Records shaped like the saved ones, described the way every record describes itself.
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "core/data/storage/Fields.h"

namespace storage_test {

// The player record's shape: thirteen members, then two read-only properties.
struct PlayerShaped {
    int64_t lastTickPlayTime = 0;
    int64_t startTickPlayTime = 0;
    std::string lastVersion;
    int32_t session = 0;
    bool isNoAds = false;
    int32_t gold = 0;
    // Starts at 1, so a test can tell a kept default from a member that was merely set to zero.
    int32_t level = 1;
    int32_t levelTracking = 1;
    int32_t levelFirstTime = 0;
    int32_t countPlayLevel = 0;
    int32_t sessionStartLevel = 0;
    // Sorted by key, which makes the written text independent of insertion order.
    std::map<std::string, std::string> dictUserVersion;
    bool isAddedSlot = false;

    // True for session 1 alone: a new record, still at session 0, answers false.
    bool IsFirstTime() const { return session == 1; }
    // Counts both ends: session 5 with a start at 3 gives 3, and a new record gives 0 - 0 + 1 = 1.
    int32_t LevelSessionCount() const { return session - sessionStartLevel + 1; }

    static constexpr auto Fields() {
        using R = PlayerShaped;
        // The order here is the order in the text, and tests compare that text whole. Renaming an
        // entry makes the old name unknown to the reader, so the member would keep its default
        // when older text is read.
        return std::tuple{Zorvo::Field{"lastTickPlayTime", &R::lastTickPlayTime},
                          Zorvo::Field{"startTickPlayTime", &R::startTickPlayTime},
                          Zorvo::Field{"lastVersion", &R::lastVersion},
                          Zorvo::Field{"session", &R::session},
                          Zorvo::Field{"isNoAds", &R::isNoAds},
                          Zorvo::Field{"gold", &R::gold},
                          Zorvo::Field{"level", &R::level},
                          Zorvo::Field{"levelTracking", &R::levelTracking},
                          Zorvo::Field{"levelFirstTime", &R::levelFirstTime},
                          Zorvo::Field{"countPlayLevel", &R::countPlayLevel},
                          Zorvo::Field{"sessionStartLevel", &R::sessionStartLevel},
                          Zorvo::Field{"dictUserVersion", &R::dictUserVersion},
                          Zorvo::Field{"isAddedSlot", &R::isAddedSlot}};
    }
    static constexpr auto Properties() {
        // These point to const methods, so a reader has nothing to assign to and passes over their
        // names.
        return std::tuple{Zorvo::Property{"IsFirstTime", &PlayerShaped::IsFirstTime},
                          Zorvo::Property{"LevelSessionCount", &PlayerShaped::LevelSessionCount}};
    }
    bool operator==(const PlayerShaped&) const = default;
};

// The numbers are what gets written, so renumbering would change the meaning of text already
// stored.
enum class Mode { Off = 0, Local = 1, Server = 2 };

// A record nested in another one: its own Fields() lets a vector of it be written as an array of
// objects.
struct Milestone {
    float step = 0;
    float value = 0;
    std::string eventName;
    static constexpr auto Fields() {
        return std::tuple{Zorvo::Field{"step", &Milestone::step}, Zorvo::Field{"value", &Milestone::value},
                          Zorvo::Field{"eventName", &Milestone::eventName}};
    }
    bool operator==(const Milestone&) const = default;
};

// Every member kind the saved records use.
struct AllKinds {
    bool flag = false;
    // The default is not the zero value, so a rejected value can be told from one read as 0.
    Mode mode = Mode::Local;
    float revenue = 0;
    int64_t ticks = 0;
    // Number keys become object names in the text, such as "-1" and "0.25", and a name that is not
    // a number drops its entry.
    std::map<int32_t, float> byCount;
    std::map<float, float> byStep;
    std::vector<Milestone> milestones;
    // Not empty, so that an empty text read from JSON differs from an absent one.
    std::string note = "default";
    static constexpr auto Fields() {
        using R = AllKinds;
        return std::tuple{Zorvo::Field{"flag", &R::flag},
                          Zorvo::Field{"mode", &R::mode},
                          Zorvo::Field{"revenue", &R::revenue},
                          Zorvo::Field{"ticks", &R::ticks},
                          Zorvo::Field{"byCount", &R::byCount},
                          Zorvo::Field{"byStep", &R::byStep},
                          Zorvo::Field{"milestones", &R::milestones},
                          Zorvo::Field{"note", &R::note}};
    }
    bool operator==(const AllKinds&) const = default;
};

}  // namespace storage_test
