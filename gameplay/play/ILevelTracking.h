#pragma once
// The level's tracking events as the game flow sees them. The event catalogue and the analytics
// pipeline sit with the services hub, above gameplay: the hub registers the real tracker here, and
// until it does every call goes to a tracker that does nothing.
//
// The game flow decides when each event is due and in which order (Current() is called at the
// moment of each push); a tracker only pushes.
#include <cstdint>
#include <string_view>
#include <vector>

namespace Zorvo {

// The milestone numbers of the attribution event configuration.
struct LevelMilestoneLists {
    std::vector<int32_t> playLevel;           // levels that also push "play_level_<n>"
    std::vector<int32_t> playLevelFirstTime;  // levels that push "play_level_first_time_<n>"
    std::vector<int32_t> inter;               // interstitial counts that push "inter_<n>"
};

class ILevelTracking {
public:
    virtual ~ILevelTracking() = default;

    // Fills `out` and returns true when an attribution event configuration exists.
    virtual bool GetMilestoneLists(LevelMilestoneLists& /*out*/) { return false; }

    // "play_level_first_time": the first start of the level being played.
    virtual void OnLevelFirstTime() {}
    // "play_level": every start of a level.
    virtual void OnLevelStart() {}
    // An event pushed by name alone, value 1, no parameters ("play_level_12", "inter_5", ...).
    virtual void OnNamedEvent(std::string_view /*eventName*/) {}
    // The analytics user property "Level", set at the first start of a level.
    virtual void OnLevelProperty(int32_t /*level*/) {}
    // "prm_play_level_detail" with its result, "win" or "lose".
    virtual void OnLevelResult(std::string_view /*result*/) {}
    // "game_over", right after the result.
    virtual void OnGameOver() {}

    // The registered tracker, or the one that does nothing. Never null. The registration belongs to
    // the live engine runtime (with none: to the process, platform/engine/ServiceSet.h).
    static ILevelTracking& Current();
    // Null puts the do-nothing tracker back. The owner clears its registration before it goes.
    static void SetCurrent(ILevelTracking* tracking);
    static bool IsRegistered();
};

}  // namespace Zorvo
