#pragma once
// The run's game settings: level timing, difficulty and booster unlocks, tuned by the applied A/B
// test. Lives in memory only (a fresh one per run and per applied test); never saved.
#include <cstdint>
#include <tuple>

#include "core/base/IData.h"
#include "core/data/DateTime.h"
#include "core/data/storage/Fields.h"

namespace Zorvo {

enum class LevelType : int32_t { Normal = 0 };
enum class Difficult : int32_t { Easy = 0, Medium = 1, Hard = 2 };

class Game : public IData {
public:
    bool isDebugReset = false;  // saved data is being wiped: while set, nothing is saved
    int32_t emptyData = 0;
    int32_t abVersion = 0;
    float timeDelayFullAds = 0;  // seconds
    DateTime timeStartLevel;     // not set until a level starts
    DateTime timeEndLevel;
    LevelType levelType = LevelType::Normal;
    int32_t levelDifficult = 2;
    int32_t numberRoll = 15;
    int32_t maxLayerPerRoll = 4;
    int32_t numberColor = 10;
    int32_t numberPerColor = 2;
    int32_t levelUnlockUndo = 4;
    int32_t levelUnlockShuffle = 8;
    int32_t levelUnlockExtraSlot = 1;

    void SetTimeStartLevel() { timeStartLevel = DateTime::Now(); }
    void SetTimeEndLevel() { timeEndLevel = DateTime::Now(); }
    // Whole seconds from the level's start to its end; 0 while either is not recorded.
    int32_t TimeFinishLevel() const;
    Difficult difficult() const { return static_cast<Difficult>(levelDifficult); }

    // The tunable settings, for the developer menu's field group. The two level times are run
    // state, set by the game flow, and have no text form.
    static constexpr auto Fields() {
        using R = Game;
        return std::tuple{Field{"isDebugReset", &R::isDebugReset},
                          Field{"emptyData", &R::emptyData},
                          Field{"abVersion", &R::abVersion},
                          Field{"timeDelayFullAds", &R::timeDelayFullAds},
                          Field{"levelType", &R::levelType},
                          Field{"levelDifficult", &R::levelDifficult},
                          Field{"numberRoll", &R::numberRoll},
                          Field{"maxLayerPerRoll", &R::maxLayerPerRoll},
                          Field{"numberColor", &R::numberColor},
                          Field{"numberPerColor", &R::numberPerColor},
                          Field{"levelUnlockUndo", &R::levelUnlockUndo},
                          Field{"levelUnlockShuffle", &R::levelUnlockShuffle},
                          Field{"levelUnlockExtraSlot", &R::levelUnlockExtraSlot}};
    }
};

}  // namespace Zorvo
