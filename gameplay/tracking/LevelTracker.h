#pragma once
// The tracker the game flow pushes a level's events through: each call of ILevelTracking becomes
// its catalogue event, pushed through the live services hub. While it lives it is the registered
// tracker (the most recent one made wins); it gives its registration up when it goes.
//
// The milestone lists come from the attribution event configuration, which the services hub owns:
// the hub hands them over with SetMilestoneLists before the game flow starts.
#include <optional>
#include <utility>

#include "gameplay/play/ILevelTracking.h"

namespace Zorvo {

class LevelTracker final : public ILevelTracking {
public:
    // Name of the analytics user property that carries the level first played.
    static constexpr std::string_view USER_PROPERTY_LEVEL = "Level";

    LevelTracker();
    ~LevelTracker() override;
    LevelTracker(const LevelTracker&) = delete;
    LevelTracker& operator=(const LevelTracker&) = delete;

    // No lists: no attribution event configuration.
    void SetMilestoneLists(std::optional<LevelMilestoneLists> lists) { m_Lists = std::move(lists); }

    bool GetMilestoneLists(LevelMilestoneLists& out) override;
    void OnLevelFirstTime() override;
    void OnLevelStart() override;
    void OnNamedEvent(std::string_view eventName) override;
    void OnLevelProperty(int32_t level) override;
    void OnLevelResult(std::string_view result) override;
    void OnGameOver() override;

private:
    std::optional<LevelMilestoneLists> m_Lists;
};

}  // namespace Zorvo
