#pragma once
// Authoring aid for one row of rolls on a board; the game does not read it.
#include <vector>

#include "core/base/BaseBehaviour.h"
#include "platform/engine/Object.h"

namespace Zorvo {

class ToiletRoll;

class BracketLine : public BaseBehaviour {
public:
    ENGINE_CLONEABLE(BracketLine)

    std::vector<engine::Ref<ToiletRoll>> listToiletRolls;

    static constexpr auto CloneFields() {
        return std::tuple{engine::Field{"listToiletRolls", &BracketLine::listToiletRolls}};
    }

    // The roll of each direct child, in child order; children without one are skipped.
    void UpdateRolls();
};

}  // namespace Zorvo
