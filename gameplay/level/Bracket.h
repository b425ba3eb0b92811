#pragma once
// The root of a board template: its rolls in board order. Generation, shuffle, the shuffle's undo
// record and level play all index rolls by their place in `listToiletRolls`.
//
// A board is authored as a set of marker box colliders under the bracket; the authoring operations
// turn the markers into rolls. They are tools (the asset loader runs them), never run at play time.
#include <vector>

#include "core/base/BaseBehaviour.h"
#include "platform/engine/Object.h"

namespace engine {
class BoxCollider;
}

namespace Zorvo {

class ToiletRoll;

class Bracket : public BaseBehaviour {
public:
    ENGINE_CLONEABLE(Bracket)

    // The roll cloned by CreateRolls; a template outside the board, so board copies keep pointing at it.
    engine::Ref<ToiletRoll> templateToiletRoll;
    // The board's rolls in board order.
    std::vector<engine::Ref<ToiletRoll>> listToiletRolls;

    static constexpr auto CloneFields() {
        return std::tuple{engine::Field{"templateToiletRoll", &Bracket::templateToiletRoll},
                          engine::Field{"listToiletRolls", &Bracket::listToiletRolls}};
    }

    // --- authoring
    // `listToiletRolls` = every roll under the bracket, inactive ones included, depth first.
    void UpdateRolls();
    // One copy of `templateToiletRoll` under the bracket per marker, placed at the marker's centre, in
    // marker order. Returns how many rolls were made (0, logged, without a template).
    int CreateRolls();
    // Runs UpdateRolls when the list is empty, then moves roll i to marker i.
    void UpdateRollsPositions();

    // Marker colliders under the bracket in scene order, inactive ones included. A roll's own tap
    // collider is not a marker.
    void FindMarkers(std::vector<engine::BoxCollider*>& out) const;
};

}  // namespace Zorvo
